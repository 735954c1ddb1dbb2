// The look of construction items and their drawing over the problem: lines and their points in
// colour 27, a construction point's number beside it, circles with their centre symbol.

#include "editing/base/construction_items.h"

#include "graphics/graphic_string.h"
#include "graphics/line.h"
#include "graphics/line_drawing.h"
#include "graphics/point_symbols.h"
#include "graphics/render_context.h"

namespace {

// Shared by the line pen, the point symbols and the circles, so the three change colour together;
// the numbers beside construction points take a colour of their own in the list's Draw.
const s_ColorType kConstructionColour(27, 7);

s_LinePenType ConstructionLinePen() {
    s_LinePenType pen;
    pen.width = s_LineWidthType(static_cast<short>(1));
    pen.style = 0;
    pen.colour = kConstructionColour;
    pen.layerName = "Construction_Lines";
    return pen;
}

s_SymbolAttributesType ConstructionPointAttributes() {
    s_SymbolAttributesType a;
    a.markerSize = s_MarkerSizeType(static_cast<short>(5));
    a.penWidth = s_LineWidthType(static_cast<short>(1));
    a.style = 3;
    a.colour = kConstructionColour;
    a.layerName = "Construction_Points";
    return a;
}

const s_FontType& ConstructionNumberFont() {
    static const s_FontType font("Arial", 8, 400);
    return font;
}

// The circles: 1-point solid line, centre symbol 16 of 11 points.
const s_LineWidthType kCircleWidth(static_cast<short>(1));
const s_MarkerSizeType kCentreSize(static_cast<short>(11));
constexpr int kCentreSymbol = 16;

}  // namespace

// Built from the same two helpers that Draw uses, so a change to either shows in both places. The
// pen style and the layer names do not travel with the result.
s_DrawAttributesType Cpp_ConstructionLineList::GetDrawAttributes() {
    const s_LinePenType pen = ConstructionLinePen();
    const s_SymbolAttributesType points = ConstructionPointAttributes();
    return s_DrawAttributesType(pen.width, pen.colour, points.penWidth, points.markerSize,
                                points.style, points.colour);
}

void Cpp_ConstructionLineList::Draw(const RenderContext& rc) {
    if (IsEmpty()) return;
    if (showLines_) {
        // One pen serves the whole pass and is deleted before the points set up pens of their own.
        CreateLinePen(rc, ConstructionLinePen());
        for (const auto& line : Lines()) DrawLine(rc, *line);
        DeletePenObject();
    }
    if (showPoints_) {
        // Drawn after the lines, so that the point symbols lie over them.
        SetupPointPensOnBackground(rc, ConstructionPointAttributes());
        for (const auto& line : Lines()) DrawLinePoints(rc, *line);
        DeletePointPens();
    }
    // A construction point (a line of one point) shows its line's number beside it.
    bool attributesSet = false;
    for (const auto& line : Lines()) {
        Cpp_PointXY* point = line->FirstPoint();
        // Only a line of exactly one point gets past this: without a first point the line is
        // empty, and a next point makes it a polyline.
        if (!point || point->Next()) continue;
        // Set up at the first construction point, so a list without one never touches the text
        // attributes; the flag then tells whether there is anything to release.
        if (!attributesSet)
            attributesSet = Cpp_GraphicString::SetDrawingAttributes(
                rc, ConstructionNumberFont(), 3, 0, 1, 0, false, s_ColorType(1, 7),
                "Construction Point Number");
        // Drawing writes to the stored data here: the point takes over its line's number.
        point->SetNumber(line->GetNumber());
        DrawNumberLabel(rc, point->X(), point->Y(), line->GetNumber(), false);
    }
    if (attributesSet) Cpp_GraphicString::ReleaseDrawingAttributes();
}

void Cpp_ConstructionCircle::Draw(const RenderContext& rc) const {
    platform::DeviceContext& dc = rc.Dc();
    // The radius is scaled along x and used for both half-axes, so the figure stays round on the
    // screen even where the two scales differ.
    const int r = rc.WorldLengthToPixelsX(radius_);
    const int cx = rc.XToPixel(x_), cy = rc.YToPixel(y_);
    const platform::Pen oldPen = dc.SetPen(platform::Pen{
        platform::PenStyle::Solid, kCircleWidth.DeviceWidth(dc), kConstructionColour.RGBColor()});
    const platform::Brush oldBrush = dc.SetBrush(platform::Brush{platform::BrushKind::Hollow});
    dc.Ellipse(cx - r, cy - r, cx + r, cy + r);
    dc.SetBrush(oldBrush);
    dc.SetPen(oldPen);
    DrawWithAttributes(rc, x_, y_, kCircleWidth, kConstructionColour, kCentreSize, kCentreSymbol);
}

void Cpp_ConstructionCircleList::Draw(const RenderContext& rc) const {
    if (!showCircles_) return;
    for (const auto& circle : circles_) circle->Draw(rc);
}
