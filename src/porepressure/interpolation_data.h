#pragma once
// Interpolation data: values given at scattered points (pore-water pressures, r-sub-u values,
// undrained strengths, c/p ratios, unit weights) from which a value anywhere is taken by linear
// interpolation over a Delaunay triangulation of the points. Each computation stage owns one
// Cpp_InterpolationData, which holds one data set per kind of value and material.
//
// Kinds: 1 pore-water pressure, 2 r-sub-u, 3 undrained strength, 4 anisotropic strength (three
// values), 5 c/p ratio, 6 unit weight. Material 0 means all materials.
// Sources of a kind's data: -1 none yet, 0 points entered, 1 a generic point file, 2 a
// GMS/SEEP2D export, 3 a SEEP/W export (2 and 3 for pressures only).
//
// The point list of a data set is the store that is checked and written; the vertex list is
// what is triangulated. After a reading the vertex lists are rebuilt from the points, then
// triangulated:
//     data.ReportDuplicatePoints(listing) && data.RebuildAllBackLinks() &&
//     data.TriangulateAll(listing) && data.ComputeAllBoundaries();

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/digest.h"
#include "core/message_boxes.h"
#include "core/point_xy.h"
#include "porepressure/contours.h"
#include "porepressure/triangle.h"
#include "porepressure/triangulation_observer.h"
#include "porepressure/vertex.h"
#include "registry/block_writers.h"

#include <functional>

// A count of the edits of the points of interpolation data, in the program: a point changed,
// appended or removed, or a point list handed out to be changed. Together with the
// triangulations' count of vertices moved, linked or given values (DataCount) it tells whether
// the points a document writes may have changed since they were last measured.
namespace interpolation_edits {
inline std::uint64_t g_count = 0;
inline void Note() { ++g_count; }
inline std::uint64_t Count() { return g_count; }
}  // namespace interpolation_edits

// One point of a data set: x, y, its number, the values and the "new" mark of the latest read.
// A plain record (no list link, no slope cache): a big data set holds millions of them.
class Cpp_InterpolationPoint {
public:
    Cpp_InterpolationPoint(int number, double x, double y, double value, double value2,
                           double value3)
        : x_(x), y_(y), value_(value), value2_(value2), value3_(value3), number_(number) {}
    double X() const { return x_; }
    double Y() const { return y_; }
    s_tagTypePointXY XY() const { return {x_, y_}; }
    void Set(double x, double y) {
        x_ = x;
        y_ = y;
        interpolation_edits::Note();
    }
    // x := a x + b, y := c y + d.
    void Transform(double a, double b, double c, double d) {
        x_ = a * x_ + b;
        y_ = c * y_ + d;
        interpolation_edits::Note();
    }
    int Number() const { return number_; }
    void SetNumber(int number) {
        number_ = number;
        interpolation_edits::Note();
    }
    double Value() const { return value_; }
    double Value2() const { return value2_; }
    double Value3() const { return value3_; }
    void SetValue(double v) {
        value_ = v;
        interpolation_edits::Note();
    }
    bool IsNew() const { return (flags_ & 1u) != 0; }
    void SetNew(bool on) { flags_ = on ? (flags_ | 1u) : (flags_ & ~1u); }
    // Read by the import after opening: the document leaves it to the file it came from.
    bool IsImported() const { return (flags_ & 2u) != 0; }
    void SetImported(bool on) {
        flags_ = on ? (flags_ | 2u) : (flags_ & ~2u);
        interpolation_edits::Note();
    }

private:
    double x_;
    double y_;
    double value_;
    double value2_;
    double value3_;
    int number_;
    std::uint8_t flags_ = 0;
};

// A point as the point tables edit it.
struct InterpolationPtType {
    double x = 0.0;
    double y = 0.0;
    double value = 0.0;
    int material = 0;
};

// The texts and decimals that go with a kind.
struct s_InterpolationKindText {
    const char* column;  // column text of the echo tables
    const char* title;   // long title
    const char* header;  // kind header of the written block
};
const s_InterpolationKindText& InterpolationKindText(int kind);
// The preference decimals a kind's values are printed with.
int InterpolationKindDecimals(int kind);

class Cpp_InterpolationDataSet {
public:
    Cpp_InterpolationDataSet(int kind, int material) : kind_(kind), material_(material) {
        removalsKnown_ = vertices_.RemovalCount();
        interpolation_edits::Note();
    }
    ~Cpp_InterpolationDataSet();
    Cpp_InterpolationDataSet(const Cpp_InterpolationDataSet&) = delete;
    Cpp_InterpolationDataSet& operator=(const Cpp_InterpolationDataSet&) = delete;

    int Kind() const { return kind_; }
    int Material() const { return material_; }
    // Whether the table of where the vertices are is up to date, and, after edits of other
    // triangulations alone (another problem's freed), that it still is.
    bool PlacesUpToDate() const { return PlacesCurrent(); }
    void PlacesKeptAcrossOtherEdits() const { PlacesFollowed(true); }
    Cpp_TriangleList& GetTriangleList() { return triangles_; }
    Cpp_VertexList& GetVertexList() { return vertices_; }
    Cpp_VertexList& GetHullList() { return hull_; }
    Cpp_Contours& GetContours() { return contours_; }
    // The point list, first brought up to date with the vertices after edits of single points.
    const std::vector<Cpp_InterpolationPoint>& Points() const {
        SettlePoints();
        return points_;
    }
    // The same, to be changed (counted as an edit).
    std::vector<Cpp_InterpolationPoint>& EditablePoints() {
        SettlePoints();
        interpolation_edits::Note();
        return points_;
    }
    int CountPoints() const {
        return pointsFollow_ ? followCount_ : static_cast<int>(points_.size());
    }
    // Whether the point list is still to be made again from the vertices (an edit of a single
    // point left it so): the next Points() makes it.
    bool PointListFollowsVertices() const { return pointsFollow_.load(std::memory_order_acquire); }
    // The points as Points() lists them, read where they are held: f(x, y, value, imported) for
    // each in order, until f returns false (then false). A list that follows the vertices is not
    // made again: its points come from the vertices as it would be made of them (none
    // imported). Nothing of the set changes, so that a write at an ending, in any thread, reads
    // the points while the main thread draws them (and may make the list again meanwhile).
    template <class F>
    bool ForEachHeldPoint(F&& f) const;
    Cpp_InterpolationPoint* GetLastPoint() {
        SettlePoints();
        interpolation_edits::Note();
        return points_.empty() ? nullptr : &points_.back();
    }
    // Adds to digest the points the document writes of this set (those not left to the file
    // they were imported from when skipImported) as the writer takes them (x, y and the value),
    // with their count; nothing of the set is changed (the point list is not brought up to date
    // with the vertices: they are measured where they are). True when any point was added.
    bool AddWrittenPointsTo(Cpp_Digest& digest, bool skipImported) const;
    // What the document's digest of the interpolation data takes of the set's state apart from
    // its points: its kind, material, point count, where its points are held now, and the
    // make-up of its vertex list.
    void AddShapeTo(Cpp_Digest& digest) const;

    // Number 0 gives the point count + 1.
    Cpp_InterpolationPoint& AppendPoint(int number, double x, double y, double value,
                                        double value2 = 0.0, double value3 = 0.0);
    // A point entered with the tool: appended, and inserted into the triangulation at once; the
    // observer (when given) follows the insertion step by step.
    bool AddPoint(double x, double y, double value, TriangulationObserver* observer = nullptr);
    // No point has exactly these coordinates (found through the places of the vertices, in a
    // time that does not grow with the number of points).
    bool HasNoPointAt(double x, double y) const;
    // A vertex other than `except` has exactly these coordinates.
    bool HasOtherVertexAt(double x, double y, const Cpp_VERTEX* except) const;
    // The number of times the places of the vertices were made over all of them, in all sets
    // (the edits of single points keep them instead).
    static std::uint64_t PlacesMadeCount();

    // Duplicate points (exactly equal x and y): an equal-valued later point is deleted when
    // deleteEqual (4850), a conflicting pair is reported (4860) and makes the set inconsistent.
    // Returns the consistent flag; the vertex list is left to the caller.
    bool DeleteDuplicatePoints(short stage, std::FILE* echo, bool deleteEqual);
    bool DuplicatesTested() const { return tested_; }
    bool IsConsistent() const { return consistent_; }
    bool PointsDeleted() const { return pointsDeleted_; }
    // Duplicate check when not yet done, then the Delaunay triangulation of the vertices;
    // false with message 4980 when it fails, false without one for an inconsistent set.
    bool Triangulate(short stage = 0, std::FILE* echo = nullptr);
    // The value of the plane through the containing triangle (the head when useSecondValue);
    // start is where the search begins and becomes the triangle found. False and 0 outside.
    bool ValueAt(double x, double y, double& value, Cpp_Triangle*& start,
                 bool useSecondValue) const;
    // The hull list := the convex hull of the vertices.
    void ComputeBoundary();
    bool GetExtents(double& xmin, double& xmax, double& ymin, double& ymax) const;
    void PrintPoints(std::FILE* echo, int coordinateDecimals, int stressDecimals, int rSubUDecimals,
                     int cpDecimals) const;

    // Head mode of a pressure data set: values shown, edited and interpolated as total head.
    // Every vertex of a pressure set holds both its pressure (first value) and its total head
    // (second value); an edit keeps them together, and the pressure is what is stored, so a
    // pressure is taken from a head only when that head changed (or its point moved up or down).
    bool GetOptionFlag() const { return headMode_; }
    void SetOptionFlag(bool head);
    void ToggleOptionFlag() { SetOptionFlag(!headMode_); }
    bool IsDisplayed() const { return displayed_; }
    void SetDisplayed(bool on) { displayed_ = on; }
    // The whole path of the point file whose points came to the set (empty: none did); what the
    // set's phases of the import run out of memory for names it (point_file_memory.h).
    const std::filesystem::path& PointFile() const { return pointFile_; }
    void SetPointFile(const std::filesystem::path& file) { pointFile_ = file; }

    // The vertex list from the points (numbers 1, 2, ...), registered for the tolerance.
    // progressDone: the points of the open's phase before this set's (core/setup_progress.h).
    void RebuildVertices(std::int64_t progressDone = 0);
    // The point list from the vertices.
    void RebuildPoints();

    // Edits of one point through its vertex, each in a time that does not grow with the number
    // of points: the triangulation is repaired around the vertex (triangulation_repair.h, the
    // observer following it), and the point list is made again from the vertices (as
    // RebuildPoints) only when it is next read.
    // A move: when a triangle would turn over, `ask` decides (no: nothing moves; yes: the
    // triangles are repaired around the old and the new place, CheckForInvertedTriangles), the
    // vertex keeping its place in the list and so its number; moved up or down, a pressure
    // vertex keeps its head in head mode (its pressure follows), else its pressure (its head
    // follows). False only when a triangulation
    // of the whole set, where the repair does not apply, failed.
    bool MoveVertex(Cpp_VERTEX* v, double x, double y, const std::function<bool()>& ask,
                    TriangulationObserver* observer = nullptr);
    // A delete: the vertices after it are numbered one less (1, 2, ... in list order, as the
    // point list and the tables number them); v is null afterwards.
    void DeleteVertex(Cpp_VERTEX*& v, TriangulationObserver* observer = nullptr);
    // After the value of a vertex changed: the point list follows when next read.
    void PointsFollowVertices();
    // The number a vertex of this set shows (its point's number).
    int NumberOf(const Cpp_VERTEX& v) const;
    void Clear();
    // Expires when the set is destroyed: a reader kept past the set's edits (the information
    // window's lines) learns from it whether the set is still there before it touches it.
    std::weak_ptr<const void> LifeToken() const { return life_; }

private:
    int kind_;
    int material_;
    bool tested_ = false;
    bool consistent_ = false;
    bool pointsDeleted_ = false;
    bool headMode_ = false;
    bool displayed_ = true;
    std::filesystem::path pointFile_;
    // The point list made again from the vertices now, when an edit left that for later.
    void SettlePoints() const;
    // The number of vertices, walked.
    int CountVertices() const;
    // The vertices numbered 1, 2, ... in list order again; the numbers deleted are forgotten.
    void RenumberVertices();
    // Gives each vertex the number it shows and forgets the numbers deleted (the numbers keep
    // any gaps they have).
    void ApplyDeletedNumbers();

    mutable std::vector<Cpp_InterpolationPoint> points_;
    // The point list is to be made again from the vertices before it is read: while so, the
    // number of points is followCount_. Cleared only once the list is made (a reader in another
    // thread that finds it clear finds the list whole).
    mutable std::atomic<bool> pointsFollow_ = false;
    int followCount_ = 0;
    // The stored numbers of the vertices deleted since the vertices were last numbered, in
    // increasing order: a vertex shows its stored number less the count of those below it.
    std::vector<int> deletedNumbers_;
    // The vertex list's removal count when the numbers shown were last 1, 2, ... in list
    // order: while it is unchanged (but for the deletes above), they still are.
    std::uint64_t removalsKnown_ = 0;
    bool NumbersOrdinal() const { return vertices_.RemovalCount() == removalsKnown_; }
    // The vertices by their exact coordinates: an open-addressed table of their slot numbers
    // (0 empty), made when first asked and kept by the edits of single points above; made again
    // when anything else moved a vertex or linked one into or out of a list since (the place
    // count of triangulation_edits is not the one kept). Values, flags and triangles set, by a
    // redraw or a value edit, leave it as it is.
    struct s_Places {
        std::vector<std::uint32_t> table;
        std::size_t count = 0;
        std::uint64_t edits = 0;
        bool made = false;
    };
    mutable s_Places places_;
    bool PlacesCurrent() const {
        return places_.made && places_.edits == triangulation_edits::PlaceCount();
    }
    void MakePlaces() const;
    void PlaceVertex(const Cpp_VERTEX* v) const;
    void UnplaceVertex(const Cpp_VERTEX* v) const;
    // After an edit that kept the places (current: they were up to date before it).
    void PlacesFollowed(bool current) const;
    // The triangles and vertices in stores of their own, so that a big set goes at once.
    Cpp_TriangleList triangles_{Cpp_TriangleList::s_OwnStore{}};
    Cpp_VertexList vertices_{Cpp_VertexList::s_OwnStore{}};
    Cpp_VertexList hull_;
    Cpp_Contours contours_;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

template <class F>
bool Cpp_InterpolationDataSet::ForEachHeldPoint(F&& f) const {
    // One loop over either list, which calls f in one place (so that f is made inline there).
    // The list that follows the vertices is not touched: a save in the main thread may be
    // making it meanwhile.
    const bool fromVertices = pointsFollow_.load(std::memory_order_acquire);
    const Cpp_VERTEX* v = fromVertices ? vertices_.First() : nullptr;
    const Cpp_InterpolationPoint* p = nullptr;
    const Cpp_InterpolationPoint* last = nullptr;
    if (!fromVertices) {
        p = points_.data();
        last = p + points_.size();
    }
    for (;;) {
        double x = 0.0, y = 0.0, value = 0.0;
        bool imported = false;
        if (fromVertices) {
            // As SettlePoints makes them: every point of a vertex, in list order, none imported.
            if (v == nullptr) return true;
            x = v->X();
            y = v->Y();
            value = v->FirstValue();
            v = v->Next();
        } else {
            if (p == last) return true;
            x = p->X();
            y = p->Y();
            value = p->Value();
            imported = p->IsImported();
            ++p;
        }
        if (!f(x, y, value, imported)) return false;
    }
}

class Cpp_InterpolationData {
public:
    class Exc_BadStage {};

    // The external source of a kind's data.
    struct s_SourceRecord {
        int source = -1;
        std::string fileName;
        bool importToPreprocessor = false;
        // The INT block read the file in this opening (not kept in any file): the import after
        // opening does not read it a second time.
        bool readAtOpen = false;
    };
    // Source records: pressure, r-sub-u, strength (kinds 3 and 4), c/p, unit weight.
    enum { kPressure = 0, kRSubU = 1, kStrength = 2, kCOverP = 3, kUnitWeight = 4, kRecords = 5 };
    static int RecordOfKind(int kind);

    Cpp_InterpolationData() = default;
    Cpp_InterpolationData(const Cpp_InterpolationData&) = delete;
    Cpp_InterpolationData& operator=(const Cpp_InterpolationData&) = delete;

    // Pick filter of a stage (1 or 2; another stage answers false): points and triangles of
    // pressures (kind 1), r-sub-u values (2), strengths (3, 4) and of the remaining kinds; all
    // on at start. SetPickFilter sets the first six and turns the remaining kinds off.
    static void SetPickFilter(int stage, bool pressurePoints, bool pressureTriangles,
                              bool rSubUPoints, bool rSubUTriangles, bool strengthPoints,
                              bool strengthTriangles);
    static bool GetPickPoints(int stage, int kind);
    static bool GetPickTriangles(int stage, int kind);
    static bool GetPickPressurePoints(int stage) { return GetPickPoints(stage, 1); }
    static bool GetPickRSubUPoints(int stage) { return GetPickPoints(stage, 2); }
    static bool GetPickStrengthPoints(int stage) { return GetPickPoints(stage, 3); }
    static bool GetPickOtherPoints(int stage) { return GetPickPoints(stage, 5); }
    static bool GetPickPressureTriangles(int stage) { return GetPickTriangles(stage, 1); }
    static bool GetPickRSubUTriangles(int stage) { return GetPickTriangles(stage, 2); }
    static bool GetPickStrengthTriangles(int stage) { return GetPickTriangles(stage, 3); }
    static bool GetPickOtherTriangles(int stage) { return GetPickTriangles(stage, 5); }
    static void ResetPickFilter();

    short GetStage() const { return stage_; }
    // 1 or 2 (else Exc_BadStage); takes the stage's default display flags.
    void SetStage(short stage);
    void ApplyDefaultDisplayFlags();

    const std::vector<std::unique_ptr<Cpp_InterpolationDataSet>>& DataSets() const { return sets_; }
    Cpp_InterpolationPoint* AddPointToDataSet(int kind, int material, double x, double y,
                                              double value, double value2, double value3,
                                              Cpp_InterpolationDataSet*& receiving);
    Cpp_InterpolationDataSet* CreateDataSet(int kind, int material);
    // Exactly (kind, material), else the first data set of the kind, else null.
    Cpp_InterpolationDataSet* FindDataSet(int kind, int material) const;
    int CountPoints(int kind) const;
    int CountAllPoints() const;
    bool HasDataOfKind(int kind) const;
    void DeleteAllDataSets();
    // Every data set, the source records and the decimals seen.
    void ClearAll();
    void DeleteDataSetsOfKind(int kind);

    bool ReportDuplicatePoints(std::FILE* echo);
    bool Check(int stage, std::FILE* echo);
    bool RebuildAllBackLinks();
    bool TriangulateAll(std::FILE* echo);
    bool ComputeAllBoundaries();
    bool GetExtents(double& xmin, double& xmax, double& ymin, double& ymax) const;
    static double UnitWeightOfWater();
    // The pressure of a head at elevation y and the head of a pressure, by the unit weight of
    // water: gammaW (head - y) and y + pressure / gammaW. A pressure made from a head is kept to 12
    // significant digits, so that the head 31.4 at Y 20 gives 711.36 rather than the remainder of
    // the binary subtraction; with no unit weight of water a pressure has the head y.
    static double PressureFromHead(double head, double y);
    static double HeadFromPressure(double pressure, double y);

    s_SourceRecord& Source(int record) { return sources_[record]; }
    const s_SourceRecord& Source(int record) const { return sources_[record]; }
    // A kind's data come from a file (pressures: any of the three file sources).
    bool KindFromFile(int kind) const;
    bool PressureFromFile() const { return KindFromFile(1); }
    bool RSubUFromFile() const { return KindFromFile(2); }
    bool StrengthFromFile() const { return KindFromFile(3); }
    bool COverPFromFile() const { return KindFromFile(5); }
    bool PressureIsByMaterial() const { return PressureFromFile(); }
    bool RSubUIsByMaterial() const { return RSubUFromFile(); }
    bool StrengthIsByMaterial() const { return StrengthFromFile(); }
    bool COverPIsByMaterial() const { return COverPFromFile(); }
    // The point files that hold a kind's points in place of the problem, as the records name
    // them: the file the kind's record names (a saved problem keeps the name, not the points,
    // and so does the computation input) and each file the import after opening read points of
    // the kind from (those points are left to their file; its whole path where no record names
    // it). Empty: the problem keeps the kind's points itself.
    std::vector<std::string> FilesHoldingPoints(int kind) const;
    // The one gate of every change to a kind's points (a point added, moved, deleted or given a
    // value, all deleted, a table OKed, the coordinates rescaled): true at once when the problem
    // keeps them. Points a file holds would be lost at Save, so the user is asked whether the
    // problem is to keep them as its own from now on (KeepPointsQuestion): Yes makes them so
    // (KeepPointsAsOwn) and is true, after which no edit asks again; No changes nothing, says so
    // on the status line and is false.
    bool MayEditPoints(int kind);
    // Every point that came from the files holding the kind's points becomes the problem's own,
    // whatever its kind, and every record that names one of them names no file (the document
    // then writes those points, and so does the computation input).
    void KeepPointsAsOwn(int kind);
    static const char* KeepPointsCaption() { return "Keep interpolation points?"; }
    std::string KeepPointsQuestion(int kind) const;
    int LargestDecimalsSeen() const { return maxDecimals_; }
    void NoteDecimalsSeen(int decimals) {
        if (decimals > maxDecimals_) maxDecimals_ = decimals;
    }

    // The table of one kind's points of this stage (interpolation_table_dialog.h): on OK the
    // kind's data sets are replaced by the table's points, grouped by material, the chosen
    // point file is recorded for the next reading, and the stage is triangulated again; true.
    // Points typed where a file holds the kind's points are first put to MayEditPoints: Yes
    // keeps the table's points as the problem's own, No leaves the kind as it was before the
    // table opened (its record, its file and its points). Cancel changes nothing.
    bool EditWithGridDialog(int kind);
    // The same through the list-style window of data-entry style 1 ("Interpolation Data",
    // interpolation_table_dialog.h); the points of pressures are listed with an unknown source.
    bool EditWithInputDialog(int kind);

    // The INT block of this stage (the command line already read); false after a message.
    bool ReadInput(std::FILE* input, std::FILE* echo, bool echoFlag, WindowHandle parent = nullptr);
    // The document form: the points of the kinds whose data are entered (kinds read from files
    // come back through the external-file records), as writtenFor says. A save (Document) asks
    // "Use more decimals?" where points were imported with more decimals than the preferences
    // give. A write that may not ask (Recovery: at an ending, in any thread, while the main
    // thread may be drawing the points) takes the recommended answer, Yes, and changes nothing
    // of the data either: the points are read where they are held (ForEachHeldPoint), in the
    // document's exact numbers, and the text is a save's, byte for byte.
    bool WriteKLIVEN4InputDataFile(std::FILE* file,
                                   e_WrittenFor writtenFor = e_WrittenFor::Document);
    // The same block measured for the document's digest: one line "INTerpolation data digest
    // HEX" in place of the points (nothing where the block writes nothing), HEX a digest of
    // what the block writes: the points and the decimals they are written with. It asks
    // nothing and changes nothing. The measure of the points is kept while no interpolation
    // point, vertex, data set or source record of the program changed, so that a stage
    // unchanged since it was last measured costs nothing however many points it holds; the
    // decimals are taken at every call.
    bool WriteDocumentDigest(std::FILE* file) const;
    // How many times a stage's points were measured for that digest, in the program.
    static std::uint64_t DocumentDigestsMade();
    // Tests: while on, every reuse of a kept measure of the points is checked against a fresh
    // one; a measure that differs is counted (and the fresh one used). Off at start.
    static void SetKeptDigestCheck(bool on);
    static std::uint64_t KeptDigestMismatches();
    // The computation-input form: "FILE", "SEEP2D" and "SEEPW" lines for the kinds read from
    // files, the points of the others. The files are named so that the computation program finds
    // them from `folder`, the folder of the file written (empty: as they are named).
    bool WriteKLIVEN4InputDataFileWithFileNames(std::FILE* file,
                                                const std::filesystem::path& folder = {}) const;
    // The point files the computation-input form names ("FILE" lines, then the "SEEP2D" or
    // "SEEPW" file), as they are named.
    std::vector<std::string> NamedPointFiles() const;
    // The data check of those files: each that is not a regular file to be read (not found, a
    // folder, ...) is message 4770 with its whole path. False when one is.
    bool CheckNamedPointFiles() const;
    // The document is to lie in another folder: every point file named relative to the folder
    // `from` is named so that it is still the same file from the folder `to`, relative to it (or
    // by its whole path where no relative name reaches it). Names with their whole path stay.
    void KeepPointFilesFrom(const std::filesystem::path& from, const std::filesystem::path& to);
    // The name of a point file named `name` from the folder `from`, as it names the same file
    // from the folder `to`: relative to `to` where one reaches it, its whole path otherwise. A
    // name with its whole path, and any name when both folders are one, stays as it is.
    static std::string PointFileNameFrom(const std::string& name, const std::filesystem::path& from,
                                         const std::filesystem::path& to);
    // One stage's three external-file records (pressure, r-sub-u, strength).
    bool WriteExternalFileParameters(std::FILE* file) const;
    bool CheckExternalFileSources(std::FILE* input);
    bool ReadExternalSource(std::FILE* input, int record);
    // After a file was read: offers to read every file whose import flag is set, but for the
    // files the INT block read in this opening.
    bool ImportExternalFiles(std::FILE* echo, WindowHandle parent = nullptr);
    // The file chosen for a kind in a window, to be read into the program: read now (the kind's
    // points replaced by those of its kind in the file), as the next opening would read it, its
    // messages shown, the stage triangulated again. False (nothing done) when the kind's record
    // names no file to read. A read that runs out of memory frees what it made, puts back the
    // kind's data sets and its record as before (the record the window changed), says "Not
    // enough memory to read FILE" and is true; any other exception leaves them so too.
    bool ReadKindFromChosenFile(int kind, const s_SourceRecord& before);

    // What the readings of point files came to since the last BeginPointFileReports (each is
    // also put on the status line as it ends): "Stage 1: 20 interpolation points read from
    // seep.upp; line 23 could not be read (ERROR 4800: ...)."
    static void BeginPointFileReports();
    static const std::vector<std::string>& PointFileReports();

    // The point files.
    bool ReadSeep2dFile(const std::string& name, std::FILE* echo, bool echoFlag,
                        WindowHandle parent = nullptr);
    bool ReadSeepwFile(const std::string& name, std::FILE* echo, bool echoFlag,
                       WindowHandle parent = nullptr);
    bool ReadExternalFile(const std::string& name, std::FILE* echo, bool echoFlag,
                          WindowHandle parent = nullptr);
    // Opens a point file: a relative name in the folder of the current input file.
    static bool OpenExternalFile(const std::string& name, std::string& nameUsed, std::FILE*& file);
    // The whole path of the point file named so (a relative name in the folder of the input file).
    static std::filesystem::path PointFilePath(const std::string& name);
    // The folder in which relative names of point files are taken: the input file's (the current
    // folder while there is none).
    static std::filesystem::path PointFileFolder();
    static int CountDecimals(const std::string& line);

    // Display flags: the points, value labels, contours and triangles of a kind, and whether all
    // data sets of a kind are drawn.
    bool GetDisplayFlagByKind(int kind) const;
    void SetDisplayFlagByKind(int kind, bool on);
    static void GetDefaultDisplayFlags(int stage, bool flags[5]);
    static void SetDefaultDisplayFlags(int stage, const bool flags[5]);

private:
    // The table (list false) or the list window of one kind's points, with one result.
    bool EditPoints(int kind, bool list);
    // After a No to the question of MayEditPoints, on the status line: the kind's points were
    // not changed, and the files that hold them as they are now (none: the problem's own).
    void SayPointsNotChanged(int kind) const;
    // The points the import read from a file that no record names any more (a generic file
    // brings every kind it holds, so another kind's record may have named it) are the
    // problem's own: nothing else would keep them.
    void KeepPointsOfFilesNoLongerNamed();
    void MarkAllPointsOld();
    void MarkNewPointsImported();
    void PrintSummary() const;
    // Opens a point file, asking for another when it cannot be opened; false after 4720/4770.
    bool OpenWithQuestion(const std::string& name, int dialogKind, const std::string& inputLine,
                          WindowHandle parent, std::string& nameUsed, std::FILE*& file);
    // The kind sections of the INT block or of a generic point file, from file.
    enum class SectionMode { Block, FileLine, Import };
    // pending: a kind line already read from file, handled first; lineEnd (when given) follows
    // the position after each line read.
    // onlyKind: the kind whose sections are taken (0: every kind).
    bool ReadKindSections(std::FILE* file, bool echoFlag, SectionMode mode,
                          const std::string& fileName, const std::string* pending, int onlyKind,
                          long* lineEnd);
    // A named generic file's kind sections, with their report.
    bool ReadNamedFile(std::FILE* file, bool echoFlag, SectionMode mode,
                       const std::string& fileName, int onlyKind);
    bool ReadGenericFile(const std::string& name, std::FILE* echo, bool echoFlag,
                         WindowHandle parent, int onlyKind);
    bool ReadSeepageFile(bool seepw, const std::string& name, std::FILE* echo, bool echoFlag,
                         WindowHandle parent);
    // The points of an open GMS/SEEP2D or SEEP/W file (used: its name), counted in running.
    bool ReadSeepagePoints(bool seepw, const std::string& used, std::FILE* file, bool echoFlag,
                           long& running);
    // The file of a source record with its reader (points marked imported).
    bool ReadSourceFile(int record, std::FILE* echo, WindowHandle parent, int onlyKind);
    // The report of one point file: the points read, and the line that ends at badLineEnd (a
    // position of file; -1 none) or the first line left after the points' end (0 none).
    void ReportPointFile(const std::string& fileName, long points, std::FILE* file, long badLineEnd,
                         long lineLeft) const;
    // A point file whose read the system refused (the points it brought already taken back):
    // message 1260 names it with the system's reason, and its report says so too, with no point
    // read. False, as for any reading error.
    bool PointFileNotRead(const std::string& fileName, const std::string& reason) const;
    // skipImported: points read by the import after opening are left to their file. asHeld: the
    // points are read where they are held (ForEachHeldPoint), no point list made again; only
    // while the document's exact numbers are written.
    bool WritePointsOfKinds(std::FILE* file, const std::vector<int>& kinds, int coordinateDecimals,
                            bool skipImported, bool asHeld, bool& headerWritten) const;
    bool KindWrittenAsPoints(int kind) const;
    // The kinds the document's block writes as points.
    std::vector<int> DocumentKinds() const;
    // The measure of the points the document's block writes, kept against the counts of edits
    // and the shape of the stage (its sets and records) it was made at: their digest and the
    // kinds that write points (bit `kind`).
    struct s_DocumentDigest {
        bool made = false;
        std::uint64_t pointEdits = 0;
        std::uint64_t vertexEdits = 0;
        std::uint64_t shape = 0;
        unsigned writtenKinds = 0;
        std::uint64_t points = 0;
    };
    s_DocumentDigest MeasureDocumentPoints() const;
    mutable s_DocumentDigest documentDigest_;
    // What the computation-input form writes: the generic files named (each once), the
    // word of the "SEEP2D"/"SEEPW" line of the pressure file (empty: none) and the kinds written
    // as points.
    struct s_ComputationInputPlan {
        std::vector<std::string> genericFiles;
        std::string seepageKind;
        std::vector<int> pointKinds;
    };
    s_ComputationInputPlan PlanComputationInput() const;
    // Every point of the kind was read by the import after opening.
    bool KindImported(int kind) const;
    // The kinds whose sections a generic point file holds, as the computation program reads it
    // (none when it cannot be opened; nothing when the system refuses its read: not known).
    static std::optional<std::vector<int>> KindsInGenericFile(const std::string& name);

    short stage_ = 0;
    std::vector<std::unique_ptr<Cpp_InterpolationDataSet>> sets_;
    s_SourceRecord sources_[kRecords];
    int maxDecimals_ = 0;
    bool displayFlags_[5] = {true, true, true, true, true};
};
