/*
 * Draws the piezometric lines of a stage with their points, numbers and coordinates, picks among
 * them and describes what was picked. The drawing functions set one pen or text style for the
 * whole list, run over its lines and release the style; they do not look at the list's show
 * switches, so the caller decides which of them to run. Picking does obey those switches and, on
 * request, the pick filter, which is kept here once per stage and shared by all lists of that
 * stage. The kind, line and point of a hit are what AddPiezometricInformation needs to write its
 * page.
 */
#include "porepressure/piezometric_drawing.h"

#include "core/format_text.h"
#include "core/preferences.h"
#include "graphics/graphics.h"
#include "graphics/pick.h"
#include "platform/state_reset.h"
#include "porepressure/piezometric_line.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A stage other than 2 maps to index 0, so an unexpected stage number gets the look and filter of
// stage 1 and the pairs below are not read out of range.
int StageIndex(int stage) { return stage == 2 ? 1 : 0; }
int ListStage(const Cpp_PiezometricLineList& list) { return list.GetStage() == 2 ? 2 : 1; }

const char* const kLineLayers[2] = {"Piezometric_Lines_1", "Piezometric_Lines_2"};
const char* const kPointLayers[2] = {"Piezometric_Points_1", "Piezometric_Points_2"};
const char* const kNumberLayers[2] = {"Piezometric_Numbers_1", "Piezometric_Numbers_2"};
// Both pairs are indexed by StageIndex: stage 1 has colour 12 and symbol 6, stage 2 has colour 13
// and symbol 4.
const int kColours[2] = {12, 13};
const int kSymbols[2] = {6, 4};

// This is the filter itself, not a copy: PiezometricPickFlags hands out references into it.
s_PiezometricPickFlags g_pick[2];

// A fixed-point format with the decimals ("%1.2f" for a count out of range).
std::string PiezometricInfoFormat(int decimals) {
    if (decimals < 0 || decimals > 18) return "%1.2f";
    return "%1." + std::to_string(decimals) + "f";
}

std::string Number(const std::string& format, double value) {
    return platform::FormatNumber(format, value);
}

// The two pens differ in colour and layer name alone. PiezometricLinePen calls this once and keeps
// the result.
std::array<s_LinePenType, 2> MakeLinePens() {
    std::array<s_LinePenType, 2> p;
    for (int i = 0; i < 2; ++i) {
        p[i].width = s_LineWidthType(static_cast<short>(0));
        p[i].style = 0;
        p[i].colour = s_ColorType(kColours[i], 7);
        p[i].layerName = kLineLayers[i];
        p[i].lineTypeName = "CONTINUOUS";
    }
    return p;
}

// The entries are overwritten in place, so references obtained earlier from PiezometricPickFlags
// stay valid and show the default values afterwards.
void ResetPiezometricPickFlags() {
    for (auto& flags : g_pick) flags = s_PiezometricPickFlags{};
}
const platform::StateReset g_piezometricDrawingReset(platform::ResetPhase::PorePressure,
                                                     &ResetPiezometricPickFlags);

}  // namespace

s_ColorType PiezometricColour(int stage) { return s_ColorType(kColours[StageIndex(stage)], 7); }

// The pens are built on the first call and live until the program ends, so a caller may hold on to
// the reference.
const s_LinePenType& PiezometricLinePen(int stage) {
    static const std::array<s_LinePenType, 2> pens = MakeLinePens();
    return pens[StageIndex(stage)];
}

// Marker size and pen width are the same in both stages; symbol, colour and layer follow the
// stage.
s_SymbolAttributesType PiezometricPointAttributes(int stage) {
    s_SymbolAttributesType a;
    a.markerSize = s_MarkerSizeType(static_cast<short>(6));
    a.penWidth = s_LineWidthType(static_cast<short>(1));
    a.style = kSymbols[StageIndex(stage)];
    a.colour = PiezometricColour(stage);
    a.layerName = kPointLayers[StageIndex(stage)];
    return a;
}

const s_FontType& PiezometricLabelFont() {
    static const s_FontType font("Arial", 8, 400);
    return font;
}

const char* PiezometricNumberLayer(int stage) { return kNumberLayers[StageIndex(stage)]; }

// The values come from the same functions that the drawing uses, so a change of pen or symbol
// there shows here as well. Line width and colour go first, then the pen width, size, symbol and
// colour of the points.
s_DrawAttributesType GetPiezometricDisplayAttributes(int stage) {
    const s_SymbolAttributesType p = PiezometricPointAttributes(stage);
    return s_DrawAttributesType(PiezometricLinePen(stage).width, PiezometricColour(stage),
                                p.penWidth, p.markerSize, p.style, p.colour);
}

// An empty list counts as success and creates no pen. Otherwise one pen serves all the lines, and
// DeletePenObject has to follow the last of them.
bool DrawPiezometricLines(const RenderContext& rc, const Cpp_PiezometricLineList& list) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || list.IsEmpty()) return true;
    CreateLinePen(rc, PiezometricLinePen(ListStage(list)));
    for (const auto& line : list.Lines()) DrawLine(rc, *line);
    DeletePenObject();
    return true;
}

bool DrawPiezometricPoints(const RenderContext& rc, const Cpp_PiezometricLineList& list) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || list.IsEmpty()) return true;
    SetupPointPensOnBackground(rc, PiezometricPointAttributes(ListStage(list)));
    for (const auto& line : list.Lines()) DrawLinePoints(rc, *line);
    DeletePointPens();
    return true;
}

// False means that the text attributes could not be set; nothing is drawn then and there is
// nothing to release.
bool DrawPiezometricLineNumbers(const RenderContext& rc, Cpp_PiezometricLineList& list) {
    if (list.IsEmpty()) return true;
    const int stage = ListStage(list);
    if (!Cpp_GraphicString::SetCentredAttributes(rc, PiezometricLabelFont(), kPiezometricLabelFrame,
                                                 true, PiezometricColour(stage),
                                                 PiezometricNumberLayer(stage)))
        return false;
    // No other call here writes the numbers, so this one has to stay between setting and releasing
    // the attributes. It takes the list as non-const, which is why this function does too.
    ComputeLabelFrames(rc, list, 2, kPiezometricLabelFrame);
    Cpp_GraphicString::ReleaseDrawingAttributes();
    return true;
}

bool DrawPiezometricPointCoordinates(const RenderContext& rc, const Cpp_PiezometricLineList& list) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || list.IsEmpty()) return true;
    // The device context is shared with later drawing, so its background mode is saved here and
    // put back at the end; otherwise later text would be drawn with a transparent background too.
    const platform::BackgroundMode previous = dc->SetBkMode(platform::BackgroundMode::Transparent);
    // The coordinates of both stages go on one layer, and just the colour tells the stages apart.
    Cpp_GraphicString::SetDrawingAttributes(rc, PiezometricLabelFont(), 9, 2, 1, 0, false,
                                            PiezometricColour(ListStage(list)),
                                            "Profile_Coordinates");
    for (const auto& line : list.Lines()) DrawLinePointCoordinates(rc, *line, 1, false);
    Cpp_GraphicString::ReleaseDrawingAttributes();
    dc->SetBkMode(previous);
    return true;
}

// Writing through the returned reference changes the filter for the next filtered pick in that
// stage.
s_PiezometricPickFlags& PiezometricPickFlags(int stage) { return g_pick[StageIndex(stage)]; }

// All three switches are replaced at once. They have an effect only on picks made with
// usePickFilter.
void SetPiezometricPickFilter(int stage, bool points, bool segments, bool numbers) {
    g_pick[StageIndex(stage)] = {points, segments, numbers};
}

// An item can be picked only while it is shown; the filter can narrow this but cannot make a
// hidden item pickable. Numbers win over points, and points over segments. With nothing found, the
// hit keeps its default values.
s_PiezometricHit HitTestPiezometricLines(const Cpp_PiezometricLineList& list, s_PickType& pick,
                                         bool usePickFilter) {
    s_PiezometricHit hit;
    const s_PiezometricPickFlags& flags = PiezometricPickFlags(ListStage(list));
    const bool points = list.GetShowPoints() && (!usePickFilter || flags.points);
    const bool segments = list.GetShowLines() && (!usePickFilter || flags.segments);
    const bool numbers = list.GetShowLineNumbers() && (!usePickFilter || flags.numbers);
    if (points) {
        Cpp_Line* line = nullptr;
        if (Cpp_PointXY* p = list.FindNearestLinePoint(pick, line)) {
            // The list hands out its lines as Cpp_Line; this cast, like the two below, relies on
            // the list holding piezometric lines.
            hit = {PICK_PIEZOMETRIC_POINT, static_cast<Cpp_PiezometricLine*>(line), p};
        }
    }
    // Labels are tested even after a point was hit, with the same pick record, and a label found
    // replaces the point.
    if (numbers) {
        if (Cpp_Line* line = list.FindNearestLabel(pick))
            hit = {PICK_PIEZOMETRIC_NUMBER, static_cast<Cpp_PiezometricLine*>(line), nullptr};
    }
    // Segments are tried last and only without another hit, because a segment runs through its end
    // points and would compete with every point picked.
    if (segments && hit.kind == 0) {
        Cpp_Line* line = nullptr;
        if (Cpp_PointXY* p = list.FindNearestSegment(pick, line))
            hit = {PICK_PIEZOMETRIC_SEGMENT, static_cast<Cpp_PiezometricLine*>(line), p};
    }
    return hit;
}

// False means that the kind is none of the three handled here, and the window is left untouched. A
// missing window still gives true, with nothing written.
bool AddPiezometricInformation(platform::InfoWindowService& info, const Cpp_PiezometricLine& line,
                               int kind, const Cpp_PointXY* point, int stage, bool multiStage) {
    if (kind != PICK_PIEZOMETRIC_POINT && kind != PICK_PIEZOMETRIC_SEGMENT &&
        kind != PICK_PIEZOMETRIC_NUMBER)
        return false;
    if (!info.Exists()) return true;
    info.Clear();
    const std::string angle = PiezometricInfoFormat(Cpp_KlivenSettings::AngleDecimals());
    const std::string coordinate = PiezometricInfoFormat(Cpp_KlivenSettings::CoordinateDecimals());
    const std::string unitWeight = PiezometricInfoFormat(Cpp_KlivenSettings::UnitWeightDecimals());
    const std::string length = PiezometricInfoFormat(Cpp_KlivenSettings::LengthDecimals());
    const int number = line.GetNumber();
    // The point of a segment hit is its start, and the next point in the line is its end. This is
    // null for the other kinds and for the last point of a line, and the length and slope are then
    // left out.
    const Cpp_PointXY* second =
        (kind == PICK_PIEZOMETRIC_SEGMENT && point) ? point->Next() : nullptr;
    switch (kind) {
    case PICK_PIEZOMETRIC_POINT:
        info.AddText(platform::kInfoRoot,
                     multiStage
                         ? FormatText("Point on piezometric line %1d selected (Stage %1d data)",
                                      number, stage)
                         : FormatText("Point on piezometric line %1d selected", number));
        // Without a point the coordinates are left out, but the rest of the page is still written.
        if (point)
            info.AddText(platform::kInfoRoot, "X: " + Number(coordinate, point->X()) +
                                                  ", Y: " + Number(coordinate, point->Y()));
        break;
    case PICK_PIEZOMETRIC_SEGMENT:
        info.AddText(platform::kInfoRoot,
                     multiStage
                         ? FormatText("Segment on piezometric line %1d selected (Stage %1d data)",
                                      number, stage)
                         : FormatText("Segment on piezometric line %1d selected", number));
        if (point && second)
            info.AddLengthAndSlopeOfSegment(platform::kInfoRoot, point->X(), point->Y(),
                                            second->X(), second->Y(), coordinate, length, angle,
                                            true);
        break;
    // The check at the top has let three kinds through, so what remains here is the line's number.
    default:
        info.AddText(
            platform::kInfoRoot,
            multiStage
                ? FormatText("The number (text) for piezometric line %1d was "
                             "selected (Stage %1d data)",
                             number, stage)
                : FormatText("The number (text) for piezometric line %1d was selected", number));
        break;
    }
    info.AddReal(platform::kInfoRoot, "Unit weight of  fluid: ", line.UnitWeight(), unitWeight);
    // The heading's item is kept as the parent of the coordinate rows, which therefore hang below
    // it and not at the root.
    const platform::InfoItem points =
        info.AddText(platform::kInfoRoot, "Piezometric line coordinates");
    // Points are matched by address, so two points with equal coordinates are not confused. A null
    // second point matches no row, and a picked number marks none.
    for (const Cpp_PointXY* p = line.FirstPoint(); p; p = p->Next()) {
        std::string mark;
        if (kind == PICK_PIEZOMETRIC_POINT && p == point) mark = " - Selected point";
        if (kind == PICK_PIEZOMETRIC_SEGMENT && p == point) mark = " - First selected point";
        if (kind == PICK_PIEZOMETRIC_SEGMENT && p == second) mark = " - Second selected point";
        info.AddText(points, "X: " + Number(coordinate, p->X()) +
                                 " , Y: " + Number(coordinate, p->Y()) + " " + mark);
    }
    return true;
}

// Coordinates have three decimals here whatever the preferences say, unlike those on the
// information page.
std::string PiezometricPointToolTip(const Cpp_PiezometricLine& line, const Cpp_PointXY& point) {
    return FormatText("Piez. Pt. No. %1d\nLine No. %1d\nX: %1.3f, Y: %1.3f", point.Number(),
                      line.GetNumber(), point.X(), point.Y());
}

// A segment goes by the number of its start point: the one from point 3 to point 4 is shown as
// segment 3. The stage line appears only when multiStage is set.
std::string PiezometricSegmentToolTip(const Cpp_PiezometricLine& line, const Cpp_PointXY& start,
                                      int stage, bool multiStage) {
    if (multiStage)
        return FormatText(
            "Piezometric line no. %1d\nStage %1d\nSegment %1d\nFluid unit weight: %1.2f",
            line.GetNumber(), stage, start.Number(), line.UnitWeight());
    return FormatText("Piezometric line no. %1d\nSegment %1d\nFluid unit weight: %1.2f",
                      line.GetNumber(), start.Number(), line.UnitWeight());
}
