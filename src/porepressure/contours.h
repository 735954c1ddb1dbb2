#pragma once
// Contours of an interpolation data set: contour values at an interval of 1, 2, 2.5 or 5 times
// a power of ten chosen for at most 20 contours, lines traced through the Delaunay triangles and
// kept until the data change, and drawn as polylines that carry one value label each, the line
// interrupted where its label sits. Straight segments inside single triangles serve the quick
// redraw while points are edited.
//
// The traced lines are a cache. Besides the explicit DeleteContourLines of every edit, Draw
// compares a signature of the vertices, values and triangles with the one it traced for, so a
// change made anywhere retraces at the next paint and an unchanged data set never does. An edit
// of one point told through RetraceAfterLocalEdit traces again only the lines near it.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/point_xy.h"
#include "core/world_rect.h"
#include "graphics/drawing_attributes.h"
#include "graphics/render_context.h"
#include "platform/device_context.h"
#include "porepressure/contour_control_points.h"

class Cpp_VertexList;
class Cpp_TriangleList;
class Cpp_Triangle;

class Cpp_ContourLabel {
public:
    // The text is the value formatted with the decimals.
    Cpp_ContourLabel(double x, double y, double angle, double value, int decimals);
    // The same with the text formatted already.
    Cpp_ContourLabel(double x, double y, double angle, double value, std::string text);

    // The label text of a value: with n decimals when they show something, else without.
    // At most 20 characters.
    static std::string FormatValue(double value, int decimals);

    double X() const { return x_; }
    double Y() const { return y_; }
    void SetCentre(double x, double y) { x_ = x, y_ = y; }
    double Angle() const { return angle_; }
    void SetAngle(double degrees) { angle_ = degrees; }
    double Value() const { return value_; }
    const std::string& Text() const { return text_; }
    // The rotated rectangle around the text, in world units (needs the label font; throws the
    // text "Cpp_ContourLabel::SetLabelRectangle - NULL Font" without it).
    void SetLabelRectangle(const RenderContext& rc);
    // The same with the text measured already: the width of " text " and the text height, in
    // pixels of the label font.
    void SetLabelRectangle(const RenderContext& rc, int textWidth, int textHeight);
    const std::array<s_tagTypePointXY, 4>& Corners() const { return corners_; }
    // The points of the line on either side of its gap: the pieces drawn up to the gap run
    // from them (the centre until the line is drawn).
    const std::array<s_tagTypePointXY, 2>& GapEnds() const { return gapEnds_; }
    void SetGapEnds(const s_tagTypePointXY& before, const s_tagTypePointXY& after) {
        gapEnds_ = {before, after};
    }
    // The filled and framed rectangle and the text (screen and printer only).
    void Draw(const RenderContext& rc) const;

private:
    double x_;
    double y_;
    double value_;
    double angle_;
    std::string text_;
    std::array<s_tagTypePointXY, 4> corners_;
    std::array<s_tagTypePointXY, 2> gapEnds_;
};

class Cpp_Contours {
public:
    Cpp_Contours() = default;
    Cpp_Contours(const Cpp_Contours&) = delete;
    Cpp_Contours& operator=(const Cpp_Contours&) = delete;

    // Minimum, maximum, interval and tolerance from the vertices' values (the second value
    // component when useSecond). False when there is no range to contour (no vertices, or every
    // value the same): nothing is drawn then.
    bool SetUpContourValues(Cpp_VertexList& vertices, bool useSecond);
    // The interval for at most n contours over max - min; throws the text
    // "Cpp_Contours::GetContourInterval - Failed to get contour interval" when none qualifies
    // (a range that is not a positive finite number).
    static bool GetContourInterval(double max, double min, int n, double& interval);

    // The first contour value at or above x and the one after the previous; false when the
    // value lies above the last value. The flags of the value come out with it.
    bool FirstContourValue(double x, double& value, bool& label, bool& major) const;
    bool NextContourValue(double& value, bool& label, bool& major) const;

    // Traces when no traced lines exist (or the data changed since), then draws them with gaps
    // for their labels. False with fewer than 3 vertices.
    bool Draw(const RenderContext& rc, Cpp_VertexList& vertices, Cpp_TriangleList& triangles,
              bool useSecond);
    // The tracing part of Draw alone: the lines are traced unless they are there for these
    // data already. False with fewer than 3 vertices.
    bool Prepare(Cpp_VertexList& vertices, Cpp_TriangleList& triangles, bool useSecond);
    // Whether the lines are traced and known to be of the data as they are now (no triangulation
    // edited since); after edits of other triangulations alone (another problem's freed), kept
    // known to be.
    bool TracedForDataNow() const;
    void TracedAcrossOtherEdits();
    // The labels of the last drawing.
    void DrawLabels(const RenderContext& rc) const;
    // Straight contour segments inside one triangle (the step-by-step redraw).
    void DrawTriangle(const RenderContext& rc, const Cpp_Triangle& triangle) const;
    // Traces every line anew.
    void TraceContourLines(Cpp_TriangleList& triangles);
    // Brings the traced lines up to date after a local edit of the triangulation (a point
    // added, moved or deleted): `region` holds every triangle that went or came with the edit
    // (before and after it), `gone` and `come` are the values of the vertices that left and
    // joined the set. Adds to `damage` the world rectangles whose picture changed: those of the
    // lines that went or came. Lines that were never traced stay so (the next drawing traces
    // them). The lines must have been current for the data before the edit.
    //
    // The lines that run through a triangle meeting the region, found by a walk over the
    // triangles near it, are traced again over a stretch around it (from the triangle past
    // where a line comes near to the one where it leaves), and the stretch takes the place of
    // the old points between its ends, so the time follows the size of the edit, not the
    // length of the lines. Where that is in doubt (a line closed near the edit, lines that
    // merge or split there, ends not found on one old line), the lines of the value with a
    // point in `region`, and those through a triangle meeting it, are traced again from end to
    // end; the others stay. Where such a line would meet a vertex lying on its value, every
    // line of that value is traced again over the whole list (lines through vertices take the
    // ways the order of a whole trace gives them). Every line is traced again (TraceCount counts
    // it), and the extents of all the lines before and after are damaged, when the contour values
    // change: an end of the value range went or was passed. The next drawing takes the lines
    // as they are when no other edit of a triangulation came between; after one it traces
    // them all again.
    void RetraceAfterLocalEdit(Cpp_VertexList& vertices, Cpp_TriangleList& triangles,
                               bool useSecond, const s_WorldRect& region,
                               std::span<const double> gone, std::span<const double> come,
                               std::vector<s_WorldRect>& damage);

    static bool UsesTracedLines() { return true; }
    void DeleteContourLines();
    void DeleteAll();

    // Drawing state, set before a drawing and released after it.
    static bool SetDrawingAttributes(const RenderContext& rc, const s_FontType& labelFont,
                                     int labelDecimals, const s_ColorType& colour,
                                     const s_LineWidthType& minorWidth,
                                     const s_LineWidthType& majorWidth,
                                     const std::string& layerName);
    static void ReleaseDrawingAttributes();
    static const platform::Pen& MinorPen();
    static const platform::Pen& MajorPen();

    // What the tests and the benchmark look at.
    const std::vector<std::unique_ptr<Cpp_ContourControlPointList>>& Lines() const {
        return lines_;
    }
    const std::vector<std::unique_ptr<Cpp_ContourLabel>>& Labels() const { return labels_; }
    bool IsSetUp() const { return setUp_ != 0; }
    double Interval() const { return interval_; }
    double Tolerance() const { return eps_; }
    double Minimum() const { return minimum_; }
    double LastValue() const { return lastValue_; }
    int TraceCount() const { return traceCount_; }
    // The triangles the last RetraceAfterLocalEdit met: those near the region and those of the
    // lines it traced (the walk that finds the region aside).
    std::int64_t LocalVisits() const { return localVisits_; }

private:
    void DrawContourLines(const RenderContext& rc);
    // far: the line comes near none of the parts of the page drawn alone, so only its label is
    // placed.
    // textHeight: the height of the label font's text in pixels.
    void DrawLabelledLine(const RenderContext& rc, const Cpp_ContourControlPointList& line,
                          bool far, int textHeight);
    // The text of a line's label and the width of " text " in pixels, measured once for the
    // device, the label font and the decimals of the drawing.
    struct s_LabelText {
        std::string text;
        int width = 0;
    };
    const s_LabelText& LabelText(platform::DeviceContext& dc, double value);
    // The text height of the label font for the labels of a drawing, and the texts kept for its
    // device, font and decimals made the ones LabelText reads (begun anew, in place of the
    // oldest, when no earlier drawing had them).
    int MeasureLabels(platform::DeviceContext& dc);
    static std::uint64_t Signature(Cpp_VertexList& vertices, Cpp_TriangleList& triangles);
    // The contour values in order, the first lifted off the minimum by `lift`.
    void TracedValues(std::vector<double>& values, double& lift) const;
    bool LabelledValue(double value, double lift) const;
    // The local part of RetraceAfterLocalEdit; false, with nothing changed, where every line is
    // to be traced again.
    bool RetraceNear(Cpp_TriangleList& triangles, const s_WorldRect& region,
                     std::span<const double> gone, std::span<const double> come,
                     std::vector<s_WorldRect>& damage);

    unsigned char setUp_ = 0;
    // By value; in tracing order within a value, those traced after a local edit last.
    std::vector<std::unique_ptr<Cpp_ContourControlPointList>> lines_;
    std::vector<std::unique_ptr<Cpp_ContourLabel>> labels_;
    int valueKind_ = 1;
    double interval_ = 0.0;
    double base_ = 0.0;
    double eps_ = 0.0;
    double labelInterval_ = 0.0;
    double lastValue_ = 0.0;
    double minimum_ = 0.0;
    int numberOfContours_ = 20;
    unsigned char labelsOn_ = 1;
    int labelEveryN_ = 1;  // one label per line, placed at its middle; no major lines

    // The value range the contour values were taken from, with the count of vertices at each
    // end, kept by the local edits.
    struct s_ValueRange {
        double min = 0.0;
        double max = 0.0;
        std::int64_t atMin = 0;
        std::int64_t atMax = 0;
    };
    s_ValueRange range_;

    bool traced_ = false;
    std::uint64_t signature_ = 0;
    // False after a local retrace: the lines are current for the count of edits kept below, but
    // signature_ is that of older data, so any later edit retraces (it cannot be compared).
    bool signatureKnown_ = true;
    std::int64_t localVisits_ = 0;
    // What the signature was taken of: the lists and the count of triangulation edits then
    // (every change of a vertex, its value or a triangle counts one), so that a drawing with
    // no edit since does not take it again.
    const Cpp_VertexList* signedVertices_ = nullptr;
    const Cpp_TriangleList* signedTriangles_ = nullptr;
    std::uint64_t signedEdits_ = 0;
    int traceCount_ = 0;

    struct s_LabelMeasure {
        const platform::DeviceContext* dc = nullptr;
        const std::type_info* dcType = nullptr;
        int ppiX = 0;
        int ppiY = 0;
        bool printing = false;
        platform::RasterOp rop = platform::RasterOp::CopyPen;
        platform::Font font;
        int decimals = 0;
        int height = 0;
        // By the bits of the value.
        std::unordered_map<std::uint64_t, s_LabelText> texts;
    };
    // The texts measured for the last few devices or fonts, and the one of the drawing.
    std::array<s_LabelMeasure, 4> measures_;
    std::size_t measure_ = 0;

    // What is kept of a line between drawings, for its revision: the boxes around its runs of
    // segments (for finding those near the parts of the page drawn alone), the angle of the
    // segment its label sits on, and the gap of its label for the label's width in world units.
    struct s_SegmentsBox {
        double xmin, ymin, xmax, ymax;
    };
    struct s_LabelGap {
        double radius = -1.0;  // none worked out yet
        std::size_t before = 0;
        std::size_t after = 0;
        double entryX = 0.0, entryY = 0.0;
        double exitX = 0.0, exitY = 0.0;
        bool entryFound = false;
        bool exitFound = false;
        double chordAngle = 0.0;  // the label's, in degrees
    };
    struct s_KeptLine {
        std::vector<s_SegmentsBox> boxes;  // of the segments kSegmentsPerBox * k onwards
        s_LabelGap gap;
        bool angled = false;
        double segmentAngle = 0.0;  // of the segment under the label's centre, in degrees
        std::int64_t drawing = 0;   // the last drawing that asked for it
    };
    s_KeptLine& Kept(const Cpp_ContourControlPointList& line);
    // The gap for a label of width 2 * radius whose centre (cx, cy) lies on segment `segment`
    // of the points w: where the line enters and leaves the circle of that radius around the
    // centre, the nodes kept on either side, and the angle of the chord between the two.
    static void FindLabelGap(const std::vector<Cpp_ContourControlPoint>& w, std::size_t segment,
                             double cx, double cy, double radius, s_LabelGap& gap);
    const std::vector<s_SegmentsBox>& SegmentsBoxes(const Cpp_ContourControlPointList& line,
                                                    s_KeptLine& kept);
    std::unordered_map<std::uint64_t, s_KeptLine> keptLines_;
    std::int64_t drawings_ = 0;
};
