#pragma once
// Distributed loads of one stage: normal and shear stresses at points of the slope surface,
// varying linearly between neighbouring points, either entered or generated from a
// piezometric line of the stage; the DIS block and the check against the slope line.

#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "graphics/drawing_attributes.h"
#include "graphics/render_context.h"

#include "core/point_xy.h"
#include "graphics/pick.h"
#include "platform/info_window.h"

struct s_DistributedLoadTable;

class Cpp_Line;

struct s_DistributedLoadPoint {
    double x = 0.0;
    double y = 0.0;
    double normal = 0.0;
    double shear = 0.0;
};

// How load points run in x: the first step to a smaller x (its lower index, -1 when x never
// decreases) and whether any step goes to a greater x. Points run one way when x never
// decreases, or never increases (entered right to left: the check turns them round).
struct s_LoadPointOrder {
    int firstDecrease = -1;
    bool increases = false;
    bool OneWay() const { return firstDecrease < 0 || !increases; }
};
s_LoadPointOrder LoadPointOrder(const std::vector<s_DistributedLoadPoint>& points);
// The refusal of points that do not run one way, naming them by number (1 the first); empty when
// they do.
std::string LoadPointOrderError(const std::vector<s_DistributedLoadPoint>& points);

class Cpp_DistributedLoadPoint : public Cpp_PointXY {
public:
    class Exc_NotAValidSegment {};

    Cpp_DistributedLoadPoint() = default;
    Cpp_DistributedLoadPoint(double x, double y, double normal, double shear);

    Cpp_DistributedLoadPoint* NextPoint() const {
        return static_cast<Cpp_DistributedLoadPoint*>(Next());
    }
    void SetValues(double x, double y, double normal, double shear);
    s_DistributedLoadPoint GetPointRecord() const { return {X(), Y(), normalStress, shearStress}; }

    double normalStress = 0.0;
    double shearStress = 0.0;
    // Outer edges of the diagrams last drawn over the segment to the next point.
    s_tagTypePointXY normalDiagram[2];
    s_tagTypePointXY shearDiagram[2];

    // Drawing and picking (distributed_load_drawing.cpp).
    bool DrawSegment(const RenderContext& rc, bool normal, bool resultant, bool hatch,
                     bool outline);
    static bool SetDrawingAttributes(const RenderContext& rc, const s_LineWidthType& width,
                                     const s_ColorType& colour, double arrowheadInches,
                                     double spacingInches, bool normal, bool resultant);
    static void ReleaseDrawingAttributes();
    double DistanceToDiagramLine(double x, double y, bool normal) const;
    void DrawHighlighted(const RenderContext& rc, bool normal) const;
};

class Cpp_DistributedLoadData {
public:
    Cpp_DistributedLoadData() = default;
    ~Cpp_DistributedLoadData();
    Cpp_DistributedLoadData(const Cpp_DistributedLoadData&) = delete;
    Cpp_DistributedLoadData& operator=(const Cpp_DistributedLoadData&) = delete;

    // Stores the stage and takes the stage's display defaults.
    void InitForStage(int stage);
    int Stage() const { return stage_; }
    void ReloadDisplayFlags();
    static void GetDefaultDisplayFlags(int stage, bool& points, bool& normal, bool& shear);
    static void SetDefaultDisplayFlags(int stage, bool points, bool normal, bool shear);

    Cpp_DistributedLoadPoint* GetFirstListItem() const { return first_; }
    int Count() const { return count_; }
    // Appends a point numbered with the new count.
    Cpp_DistributedLoadPoint* AddPoint(double x, double y, double normal, double shear);
    void DeleteAllPoints();
    std::vector<s_DistributedLoadPoint> GetPoints() const;
    // Replaces the points by the records, numbered 1 to n.
    void SetPoints(const std::vector<s_DistributedLoadPoint>& points);
    double GetMaxValue() const;

    bool UsesPiezometricLine() const { return usesPiezometricLine_; }
    int PiezometricLineNumber() const { return piezometricLine_; }
    void ClearPiezometricLine();
    // Asks before discarding existing points; false (nothing changed) for a number below 1 or
    // when the user keeps the points.
    bool SetPiezometricLine(int number);
    // The stage's table ("Distributed Loads - Stage N", load_table_dialogs.h); `defaultLineNumber`
    // is the line proposed when the loads name none (the stage's smallest piezometric line, or
    // 0). On OK the points are replaced, or the loads come from the chosen line and have no
    // points; true. Cancel changes nothing.
    bool EditInTable(int defaultLineNumber);
    // The same record and result through the list-style window of data-entry style 1
    // ("Distributed Load Input Data", load_list_dialogs.h).
    bool EditInDialog(int defaultLineNumber);

    // The DIS block.
    bool ReadInput(std::FILE* input, std::FILE* echoFile, bool echo);
    bool WriteKLIVEN4InputDataFile(std::FILE* file) const;
    // Echo table 27 (stage 1) or 28 (stage 2) of the loads generated from piezometric line n.
    void PrintData(int lineNumber, std::FILE* echoFile) const;
    // The data check against the slope line (may be null or without points). Points that run
    // right to left are turned round (warning 5460); points whose x turns back are an error
    // (5470). The points are then numbered 1 to n in their order, as a save and a reopen number
    // them, and the messages name them so.
    bool Check(const Cpp_Line* slope, std::FILE* echoFile);

    bool ShowPoints() const { return showPoints; }
    void SetShowPoints(bool on) { showPoints = on; }
    bool ShowLabels() const { return showLabels; }
    void SetShowLabels(bool on) { showLabels = on; }
    bool ShowNormalStress() const { return showNormalStress; }
    void SetShowNormalStress(bool on) { showNormalStress = on; }
    bool ShowShearStress() const { return showShearStress; }
    void SetShowShearStress(bool on) { showShearStress = on; }

    // Drawing, scaling, picking, tool tip and information (distributed_load_drawing.cpp).
    bool DrawPointSymbols(const RenderContext& rc) const;
    bool DrawPointLabels(const RenderContext& rc) const;
    bool DrawDiagrams(const RenderContext& rc, bool showNormal, bool showShear);
    static bool DrawSegmentDiagram(const RenderContext& rc, const s_DistributedLoadPoint& a,
                                   const s_DistributedLoadPoint& b, int stage, bool normal,
                                   bool resultant, bool colour);
    bool PrepareDiagramAttributes(const RenderContext& rc, bool background, bool normal) const;
    Cpp_DistributedLoadPoint* HitTestSegment(s_PickType& pick) const;
    Cpp_DistributedLoadPoint* HitTestDiagramLine(s_PickType& pick, bool normal) const;
    static bool GetSelectionFilterA(int stage);  // 36 load points
    static bool GetSelectionFilterD(int stage);  // 37 load segments
    static bool GetSelectionFilterB(int stage);  // 38 normal-stress diagrams
    static bool GetSelectionFilterC(int stage);  // 39 shear-stress diagrams
    static void SetSelectionFilters(int stage, bool points, bool segments, bool normal, bool shear);
    static void SetLargestValue(double value);
    // The largest value set for scaling, or 0 when none is.
    static double LargestValue();
    // The scale on a mapping (the one being fitted); the form without one on the view's.
    static bool ComputeLoadScale(const Cpp_Graphics::ViewMapping& mapping, int unitSystem);
    static bool ComputeLoadScale(int unitSystem) {
        return ComputeLoadScale(Cpp_Graphics::ViewMappingInUse(), unitSystem);
    }
    static double ScaleValue(double stress);
    static bool ScaleNeedsLargestValue(int unitSystem);
    bool EnsureLoadScale();
    static void SaveLoadScale();
    static void RestoreLoadScale();
    static bool ScaleDialog();
    static void ReadWriteProfileSettings(Cpp_DistributedLoadData* stage1,
                                         Cpp_DistributedLoadData* stage2, bool read);
    static std::string ShowValuesToolTip(double x, double y, double normal, double shear);
    // The outline of a segment's normal-stress diagram in world coordinates: segment start,
    // segment end, outer end, outer start. A segment whose two stresses are 0 gives the bare
    // segment (the outer corners on the segment's own).
    static std::array<s_tagTypePointXY, 4> DiagramOutline(const s_DistributedLoadPoint& a,
                                                          const s_DistributedLoadPoint& b);
    // One point's symbol in the stage's look, or in the background colour (erase).
    static void DrawPointSymbol(const RenderContext& rc, double x, double y, int stage, bool erase);
    // kind: 36 point, 37 to 39 segment; item: the point, or the first point of the segment.
    bool AddInformation(platform::InfoWindowService& info, int kind,
                        const Cpp_DistributedLoadPoint* item, bool multiStage) const;

    // A new node after previous (first when null), numbered 0.
    Cpp_DistributedLoadPoint* LinkPoint(Cpp_DistributedLoadPoint* previous,
                                        const s_DistributedLoadPoint& p);
    // Unlinks and frees the node; false when it is not in the list.
    bool RemovePoint(Cpp_DistributedLoadPoint* node);
    // The points deleted and the loads taken from piezometric line `number`, without asking.
    void UsePiezometricLine(int number);
    Cpp_DistributedLoadPoint* GetLastListItem() const { return last_; }
    // The node's neighbours in the list (null at the ends); false for a node not in the list.
    bool FindNeighbours(const Cpp_DistributedLoadPoint* node, Cpp_DistributedLoadPoint*& previous,
                        Cpp_DistributedLoadPoint*& next) const;

    bool showPoints = true;
    bool showLabels = false;
    bool showNormalStress = true;
    bool showShearStress = true;

private:
    // Fills the record of the table or list window, runs it and takes it back after OK.
    bool EditRecord(int defaultLineNumber, const std::function<bool(s_DistributedLoadTable&)>& run);
    void ReverseOrder();
    void EchoRow(std::FILE* echoFile, long count, const Cpp_DistributedLoadPoint& p) const;

    Cpp_DistributedLoadPoint* first_ = nullptr;
    Cpp_DistributedLoadPoint* last_ = nullptr;
    int count_ = 0;
    int stage_ = 1;
    bool usesPiezometricLine_ = false;
    int piezometricLine_ = 0;
};
