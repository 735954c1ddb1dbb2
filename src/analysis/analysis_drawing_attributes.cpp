/*
 * Builds the pens and symbols of the analysis items from two helpers that fill in the common
 * values, so an item states little more than its layer, colour and size. Pens are function-local
 * statics, built at the first call and handed out by const reference; symbols are built anew and
 * returned by value. Code that needs another colour, as for erasing, changes its own copy.
 */
#include "analysis/analysis_drawing_attributes.h"

namespace analysis_look {
namespace {

// Pen() and Symbol() copy this object, so calling them from a global initialiser in another source
// file could read it before it is built.
const s_LineWidthType kOnePoint(static_cast<short>(1));

// A null layer name becomes an empty one, since a string cannot be assigned from a null pointer.
s_LinePenType Pen(const char* layer, int colour) {
    s_LinePenType p;
    p.width = kOnePoint;
    p.style = 0;
    p.colour = s_ColorType(colour, 7);
    p.layerName = layer ? layer : "";
    p.lineTypeName = "CONTINUOUS";
    return p;
}

s_SymbolAttributesType Symbol(const char* layer, int colour, short marker, int style) {
    s_SymbolAttributesType s;
    s.markerSize = s_MarkerSizeType(marker);
    s.penWidth = kOnePoint;
    s.style = style;
    s.colour = s_ColorType(colour, 7);
    s.layerName = layer ? layer : "";
    return s;
}

}  // namespace

const s_LinePenType& CentreLinePen() {
    static const s_LinePenType pen = Pen("Initial_Slip_Surface_Center", kGrey);
    return pen;
}
s_SymbolAttributesType CentreSymbol(bool singleCentre) {
    return Symbol("Initial_Slip_Surface_Center", kGrey, singleCentre ? 25 : 5, 16);
}
// DrawCenter asks this before drawing radius lines; false would drop the lines and keep the centre
// symbols.
bool RadiusLinesShown() { return true; }

const s_LinePenType& SlipSurfaceLinePen() {
    static const s_LinePenType pen = Pen("Initial_Slip_Surface_Line", kGrey);
    return pen;
}
s_SymbolAttributesType SlipSurfacePointSymbol() {
    return Symbol("Initial_Slip_Surface_Points", kGrey, 5, 1);
}

const s_LineWidthType& SearchPointWidth() { return kOnePoint; }
s_ColorType SearchPointColour() { return s_ColorType(kDarkRed, 7); }

const s_LinePenType& SearchGridPen() {
    static const s_LinePenType pen = Pen("Search_Grid", kGrey);
    return pen;
}
const s_LinePenType& FixedSearchGridPen() {
    // The wider line is set on a local copy before the static is initialised, because the finished
    // pen is const.
    static const s_LinePenType pen = [] {
        s_LinePenType p = Pen("Search_Grid", kNavy);
        p.width = s_LineWidthType(static_cast<short>(2));
        return p;
    }();
    return pen;
}

s_SymbolAttributesType RadiusPointSymbol() { return Symbol("Radius Definition", kDarkRed, 15, 16); }
const s_LineWidthType& RadiusLineWidth() { return kOnePoint; }
s_ColorType RadiusColour() { return s_ColorType(kDarkRed, 7); }
const char* RadiusLayer() { return "Radius Definition"; }

const s_LinePenType& TangentLinePen() {
    static const s_LinePenType pen = Pen("Tangent Line", kDarkRed);
    return pen;
}
s_SymbolAttributesType TangentPointSymbol() { return Symbol("Tangent Line", kDarkRed, 5, 1); }

// Line width and colour come from the pen, the rest from the symbol. The layer names are not
// passed on.
s_DrawAttributesType SlipSurfaceDisplayAttributes() {
    const s_SymbolAttributesType p = SlipSurfacePointSymbol();
    return s_DrawAttributesType(SlipSurfaceLinePen().width, SlipSurfaceLinePen().colour, p.penWidth,
                                p.markerSize, p.style, p.colour);
}
s_DrawAttributesType TangentLineDisplayAttributes() {
    const s_SymbolAttributesType p = TangentPointSymbol();
    return s_DrawAttributesType(TangentLinePen().width, TangentLinePen().colour, p.penWidth,
                                p.markerSize, p.style, p.colour);
}

}  // namespace analysis_look
