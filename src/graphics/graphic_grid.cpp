/*
 * Keeps one drawing grid as static state, turns it into pixel positions for the visible window,
 * draws them and rounds world points to the lattice. Defaults per unit system, exchanged with the
 * profile, feed the current settings through InitializeGridSettings, while the dialog and the
 * document block replace those settings directly. ComputeGridPositions has to run before DrawGrid,
 * which refuses to draw while valid_ is false; a new spacing or FreeGridArrays clears that flag.
 * Snapping uses only the spacing, its reciprocal and the grid zero, so it needs no computed
 * positions.
 */
#include "graphics/graphic_grid.h"

#include "core/exact_numbers.h"
#include "core/format_text.h"
#include "core/input_lines.h"
#include "core/text_exception.h"
#include "core/units.h"
#include "graphics/drawing_attributes.h"
#include "graphics/graphics.h"
#include "graphics/point_symbols.h"
#include "platform/services.h"
#include "platform/state_reset.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

// SetSpacing and Reset give both axes the same spacing and keep each reciprocal at 1 / spacing.
// SnapToGrid multiplies by the reciprocal, so a spacing changed alone would snap to a wrong
// lattice.
double Cpp_GraphicGrid::xSpacing_ = 20.0, Cpp_GraphicGrid::ySpacing_ = 20.0;
double Cpp_GraphicGrid::xReciprocal_ = 1.0 / 20.0, Cpp_GraphicGrid::yReciprocal_ = 1.0 / 20.0;
double Cpp_GraphicGrid::horizontalZero_ = 0.0, Cpp_GraphicGrid::verticalZero_ = 0.0;
int Cpp_GraphicGrid::pointsIncrement_ = 1;
int Cpp_GraphicGrid::linesIncrementX_ = 5, Cpp_GraphicGrid::linesIncrementY_ = 5;
bool Cpp_GraphicGrid::displayPoints_ = true, Cpp_GraphicGrid::displayLines_ = true,
     Cpp_GraphicGrid::snap_ = false;
// InitializeGridSettings copies these over the current flags. Points and lines start out
// displayed, but go off there unless the profile or the dialog has set these to true.
bool Cpp_GraphicGrid::appDisplayPoints_ = false, Cpp_GraphicGrid::appDisplayLines_ = false,
     Cpp_GraphicGrid::appSnap_ = false;
// Spacing, points increment and lines increment, indexed by UnitIndex. In the second entry lines
// fall every 4 * 0.25 = 1.0 units.
Cpp_GraphicGrid::Defaults Cpp_GraphicGrid::defaults_[3] = {{1.0, 1, 5}, {0.25, 1, 4}, {1.0, 1, 5}};
// True once the pixel positions have been computed for the current settings, even if the result
// was that there is nothing to draw.
bool Cpp_GraphicGrid::valid_ = false;
std::vector<int> Cpp_GraphicGrid::pointColumns_, Cpp_GraphicGrid::pointRows_,
    Cpp_GraphicGrid::verticalLines_, Cpp_GraphicGrid::horizontalLines_;
// The pixel ends shared by all vertical and by all horizontal lines. They are written only when
// lines are displayed; Reset leaves them alone because they mean nothing while the line vectors
// are empty.
int Cpp_GraphicGrid::verticalTop_ = 0, Cpp_GraphicGrid::verticalBottom_ = 0,
    Cpp_GraphicGrid::horizontalLeft_ = 0, Cpp_GraphicGrid::horizontalRight_ = 0;

namespace {

// Answers as if the user had cancelled, so that EditSettings ends at once instead of asking again.
class CancellingGridDialog final : public Cpp_GraphicGrid::SettingsDialog {
public:
    bool Run(s_GridSettingsType&) override { return false; }
};

}  // namespace

DialogSlot<Cpp_GraphicGrid::SettingsDialog>& Cpp_GraphicGrid::SettingsDialogSlot() {
    // A local static is built on first use, so the slot exists even if another static initializer
    // asks for it early.
    static DialogSlot<SettingsDialog> slot("grid settings dialog",
                                           std::make_unique<CancellingGridDialog>());
    return slot;
}

// Repeats the initial values of the definitions above; a default changed in one place has to be
// changed in the other too.
void Cpp_GraphicGrid::Reset() {
    SettingsDialogSlot().Reset();
    xSpacing_ = ySpacing_ = 20.0;
    xReciprocal_ = yReciprocal_ = 1.0 / 20.0;
    horizontalZero_ = verticalZero_ = 0.0;
    pointsIncrement_ = 1;
    linesIncrementX_ = linesIncrementY_ = 5;
    displayPoints_ = displayLines_ = true;
    snap_ = false;
    appDisplayPoints_ = appDisplayLines_ = appSnap_ = false;
    defaults_[0] = {1.0, 1, 5};
    defaults_[1] = {0.25, 1, 4};
    defaults_[2] = {1.0, 1, 5};
    FreeGridArrays();
}
const platform::StateReset g_graphicGridReset(platform::ResetPhase::Graphics,
                                              &Cpp_GraphicGrid::Reset);

namespace {

// The comparison alone would let infinity through; a NaN fails both tests.
bool ValidSpacing(double s) { return std::isfinite(s) && s > 0.0; }

}  // namespace

// Does not check its argument: callers pass a value that went through ValidSpacing or one that was
// already in use. Clearing valid_ here is also what invalidates the positions for the other
// settings that its callers change along with the spacing.
void Cpp_GraphicGrid::SetSpacing(double spacing) {
    xSpacing_ = ySpacing_ = spacing;
    xReciprocal_ = yReciprocal_ = 1.0 / spacing;
    valid_ = false;
}

// Maps 2 to 1 and 3 to 2; any other number, 0 included, falls to the first entry.
int Cpp_GraphicGrid::UnitIndex(int unitSystem) {
    if (unitSystem == 2) return 1;
    if (unitSystem == 3) return 2;
    return 0;
}

Cpp_GraphicGrid::Defaults Cpp_GraphicGrid::UnitDefaults(int unitSystem) {
    return defaults_[UnitIndex(unitSystem)];
}

// Starts the current settings afresh from the application defaults of the unit system in force,
// with the grid zero back at the origin. Changes made to defaults_ or the app flags by loading the
// profile reach the current grid only through this call.
void Cpp_GraphicGrid::InitializeGridSettings() {
    const int unitSystem = GetUnitSystem();
    if (unitSystem > 3)
        throw Cpp_TextException("EXCEPTION: Cpp_GraphicGrid::InitializeGridSettings");
    displayPoints_ = appDisplayPoints_;
    displayLines_ = appDisplayLines_;
    snap_ = appSnap_;
    horizontalZero_ = verticalZero_ = 0.0;
    const Defaults& d = defaults_[UnitIndex(unitSystem)];
    SetSpacing(ValidSpacing(d.spacing) ? d.spacing : 1.0);
    pointsIncrement_ = d.pointsIncrement;
    linesIncrementX_ = linesIncrementY_ = d.linesIncrement;
}

// Moves the application defaults between memory and the profile and leaves the current grid
// settings untouched.
void Cpp_GraphicGrid::ExchangeSettings(bool load) {
    static const char* const kSection = "GRAPHICS GRID";
    static const char* const kSpacing[3] = {"Grid Spacing English", "Grid Spacing SI",
                                            "Grid Spacing Other"};
    static const char* const kPoints[3] = {"Points Display Increment English",
                                           "Points Display Increment SI",
                                           "Points Display Increment Other"};
    static const char* const kLines[3] = {"Lines Display Increment English",
                                          "Lines Display Increment SI",
                                          "Lines Display Increment Other"};
    platform::ProfileService& profile = platform::Services().Profile();
    if (load) {
        for (int i = 0; i < 3; ++i) {
            // A missing or unusable entry keeps the default already in memory, so a partly filled
            // profile loads entry by entry. A stored spacing of 0 would otherwise reach the
            // division in SetSpacing.
            if (auto v = profile.GetDouble(kSection, kSpacing[i]); v && ValidSpacing(*v))
                defaults_[i].spacing = *v;
        }
        for (int i = 0; i < 3; ++i)
            if (auto v = profile.GetInt(kSection, kPoints[i]); v && *v >= 1)
                defaults_[i].pointsIncrement = *v;
        for (int i = 0; i < 3; ++i)
            if (auto v = profile.GetInt(kSection, kLines[i]); v && *v >= 1)
                defaults_[i].linesIncrement = *v;
        // The flags are stored as integers; any nonzero number counts as on, and a missing entry
        // leaves the flag as it is.
        if (auto v = profile.GetInt(kSection, "Display Grid Points")) appDisplayPoints_ = *v != 0;
        if (auto v = profile.GetInt(kSection, "Display Grid Lines")) appDisplayLines_ = *v != 0;
        if (auto v = profile.GetInt(kSection, "Grid Snap")) appSnap_ = *v != 0;
        return;
    }
    for (int i = 0; i < 3; ++i) profile.SetDouble(kSection, kSpacing[i], defaults_[i].spacing);
    for (int i = 0; i < 3; ++i) profile.SetInt(kSection, kPoints[i], defaults_[i].pointsIncrement);
    for (int i = 0; i < 3; ++i) profile.SetInt(kSection, kLines[i], defaults_[i].linesIncrement);
    profile.SetInt(kSection, "Display Grid Points", appDisplayPoints_ ? 1 : 0);
    profile.SetInt(kSection, "Display Grid Lines", appDisplayLines_ ? 1 : 0);
    profile.SetInt(kSection, "Grid Snap", appSnap_ ? 1 : 0);
}

s_GridSettingsType Cpp_GraphicGrid::CurrentSettings() {
    s_GridSettingsType s;
    s.spacing = xSpacing_;
    s.horizontalZero = horizontalZero_;
    s.verticalZero = verticalZero_;
    s.pointsIncrement = pointsIncrement_;
    // The dialog has a single lines increment, so the Y value stands for both axes.
    s.linesIncrement = linesIncrementY_;
    s.displayPoints = displayPoints_;
    s.displayLines = displayLines_;
    s.snap = snap_;
    s.applyToApplication = false;
    return s;
}

// Checks everything before the first assignment, so a refused set leaves no half-changed grid
// behind. The settings then go to the current grid and, on request, to the application defaults
// and the profile as well.
bool Cpp_GraphicGrid::ApplySettings(const s_GridSettingsType& s) {
    if (!ValidSpacing(s.spacing) || s.pointsIncrement < 1 || s.linesIncrement < 1 ||
        !std::isfinite(s.horizontalZero) || !std::isfinite(s.verticalZero)) {
        platform::MessageBoxRequest box;
        box.caption = "Grid Settings";
        box.text = "The grid spacing must be greater than zero and the display increments at "
                   "least 1.";
        box.icon = platform::BoxIcon::Exclamation;
        platform::Services().MessageBoxes().Show(box);
        return false;
    }
    SetSpacing(s.spacing);
    horizontalZero_ = s.horizontalZero;
    verticalZero_ = s.verticalZero;
    pointsIncrement_ = s.pointsIncrement;
    linesIncrementX_ = linesIncrementY_ = s.linesIncrement;
    displayPoints_ = s.displayPoints;
    displayLines_ = s.displayLines;
    snap_ = s.snap;
    // The grid zero is left out here: it belongs to the current grid only, and
    // InitializeGridSettings puts it back to 0.
    if (s.applyToApplication) {
        appDisplayPoints_ = s.displayPoints;
        appDisplayLines_ = s.displayLines;
        appSnap_ = s.snap;
        const int unitSystem = GetUnitSystem();
        // The three flags are common to all unit systems, but spacing and increments go only to
        // the entry of the current one. A number outside 0 to 3 changes no entry.
        if (unitSystem >= 0 && unitSystem <= 3) {
            Defaults& d = defaults_[UnitIndex(unitSystem)];
            d.pointsIncrement = s.pointsIncrement;
            d.spacing = s.spacing;
            d.linesIncrement = s.linesIncrement;
        }
        ExchangeSettings(false);
        platform::Services().Profile().Flush();
    }
    return true;
}

// After a refusal the dialog runs again on the same s, so the user's entries are still there to
// correct. Only Cancel or accepted settings end the loop.
bool Cpp_GraphicGrid::EditSettings() {
    s_GridSettingsType s = CurrentSettings();
    for (;;) {
        if (!SettingsDialogSlot().Get().Run(s)) return false;
        if (ApplySettings(s)) return true;
    }
}

// Doubles the spacing, 20 to 40 for example. A result that overflows to infinity is dropped and
// the old spacing stays.
void Cpp_GraphicGrid::IncreaseSpacing() {
    const double s = xSpacing_ * 2.0;
    if (ValidSpacing(s)) SetSpacing(s);
}

void Cpp_GraphicGrid::DecreaseSpacing() {
    // Repeated halving ends at 0 in floating point; the check keeps the last positive spacing
    // instead.
    const double s = xSpacing_ * 0.5;
    if (ValidSpacing(s)) SetSpacing(s);
}

namespace {

// The multiplier that leaves at most 1000 positions over the range with the given step.
double Multiplier(double range, double step) {
    // The number of positions that fit the range, counting one at the start: a range of 100 with
    // step 20 gives 6.
    const double n = std::trunc(range / step + 1.0);
    if (!(n > Cpp_GraphicGrid::kMaximumPositions)) return 1.0;
    // An estimate that the two loops correct. For range 5000 and step 1 it is 5; 4 would give 1251
    // positions, so the first loop stops at once. With 5 there are still 1001, so the second loop
    // goes to 6, which gives 834.
    double m = std::max(2.0, std::floor(range / (step * Cpp_GraphicGrid::kMaximumPositions)));
    // A few steps at most either way; at magnitudes where m + 1 == m the factor step keeps the
    // search finite.
    for (int i = 0;
         i < 8 && m > 2.0 &&
         std::trunc(range / (step * (m - 1.0)) + 1.0) <= Cpp_GraphicGrid::kMaximumPositions;
         ++i)
        m -= 1.0;
    for (int i = 0;
         i < 64 && std::trunc(range / (step * m) + 1.0) > Cpp_GraphicGrid::kMaximumPositions; ++i)
        m = std::max(m + 1.0, m * 1.001);
    return m;
}

// The first position at or after mn - tol that lies a whole number of steps from the grid zero,
// so that drawn points and lines sit where snapping puts points, whatever the window.
double FirstPosition(double zero, double mn, double tol, double step) {
    // With zero 2, mn 11 and step 5 the quotient 1.8 rounds up to 2 and the result is 12. The
    // tolerance keeps a position that rounding error has put just before mn, which ceil would
    // otherwise skip by a whole step.
    return zero + std::ceil((mn - zero - tol) / step) * step;
}

}  // namespace

// Fills the four position vectors from the visible window of rc; the four int parameters are not
// used. Nothing here notices a later change of the window or mapping, so the caller has to compute
// again before drawing with a new one.
bool Cpp_GraphicGrid::ComputeGridPositions(const RenderContext& rc, int, int, int, int) {
    const Cpp_Graphics::WorldRect v = rc.VisibleWindow();
    pointColumns_.clear();
    pointRows_.clear();
    verticalLines_.clear();
    horizontalLines_.clear();
    const double xr = v.xmax - v.xmin, yr = v.ymax - v.ymin;
    // The comparisons are written as negations so that a NaN range also ends here, before it
    // reaches the divisions below.
    if (!ValidSpacing(xSpacing_) || !ValidSpacing(ySpacing_) || !(xr > 0) || !(yr > 0) ||
        !std::isfinite(xr) || !std::isfinite(yr)) {
        valid_ = true;  // nothing to draw
        return true;
    }
    // Scaled to the window's diagonal so that it works at any zoom: a window of 300 by 400 has the
    // diagonal 500 and a tolerance of 0.0005.
    const double tol = 1e-6 * std::sqrt(xr * xr + yr * yr);
    const double p = std::max(1, pointsIncrement_);

    if (displayPoints_) {
        const double nx = std::trunc(xr / (p * xSpacing_) + 1.0);
        const double ny = std::trunc(yr / (p * ySpacing_) + 1.0);
        // The step is the spacing times the display increment, widened by the multiplier when the
        // window would hold too many positions. Zoomed far out, the grid therefore gets coarser
        // rather than stopping partway across the window.
        const double sx = xSpacing_ * Multiplier(xr, p * xSpacing_) * p;
        const double sy = ySpacing_ * Multiplier(yr, p * ySpacing_) * p;
        const double x0 = FirstPosition(horizontalZero_, v.xmin, tol, sx);
        const double y0 = FirstPosition(verticalZero_, v.ymin, tol, sy);
        // nx was counted with the step before widening, so it is only an upper bound; with a wider
        // step the test against xmax ends the loop first.
        for (int i = 0; i < kMaximumPositions && i < nx; ++i) {
            // Computed from the index rather than by adding sx repeatedly, which would pile up
            // rounding error across the window.
            const double x = x0 + i * sx;
            if (!(x < v.xmax)) break;
            pointColumns_.push_back(rc.XToPixel(x));
        }
        for (int i = 0; i < kMaximumPositions && i < ny; ++i) {
            const double y = y0 + i * sy;
            if (!(y < v.ymax)) break;
            pointRows_.push_back(rc.YToPixel(y));
        }
    }
    if (displayLines_) {
        const double lx = std::max(1, linesIncrementX_), ly = std::max(1, linesIncrementY_);
        const double nx = std::trunc(xr / (lx * xSpacing_) + 1.0);
        const double ny = std::trunc(yr / (ly * ySpacing_) + 1.0);
        const double sx = xSpacing_ * Multiplier(xr, lx * xSpacing_) * lx;
        const double sy = ySpacing_ * Multiplier(yr, ly * ySpacing_) * ly;
        double x0 = FirstPosition(horizontalZero_, v.xmin, tol, sx);
        double y0 = FirstPosition(verticalZero_, v.ymin, tol, sy);
        // A line on the lower edge of the window is skipped and the next one becomes the first. On
        // the upper edge the loops below do keep a line, within the same relative tolerance.
        if (std::fabs(x0 - v.xmin) <= 1e-6 * xr) x0 += sx;
        if (std::fabs(y0 - v.ymin) <= 1e-6 * yr) y0 += sy;
        for (int i = 0; i < kMaximumPositions && i < nx; ++i) {
            const double x = x0 + i * sx;
            if (!(x <= v.xmax + 1e-6 * xr)) break;
            verticalLines_.push_back(rc.XToPixel(x));
        }
        for (int i = 0; i < kMaximumPositions && i < ny; ++i) {
            const double y = y0 + i * sy;
            if (!(y <= v.ymax + 1e-6 * yr)) break;
            horizontalLines_.push_back(rc.YToPixel(y));
        }
        // The ends at the lower window limits are moved by one pixel; those at the upper limits
        // are taken as they are.
        verticalTop_ = rc.YToPixel(v.ymin) - 1;
        verticalBottom_ = rc.YToPixel(v.ymax);
        horizontalLeft_ = rc.XToPixel(v.xmin) + 1;
        horizontalRight_ = rc.XToPixel(v.xmax);
    }
    valid_ = true;
    return true;
}

// Draws the computed points, then the lines, then a symbol at the world origin. False means that
// positions have to be computed first; an empty grid still returns true.
bool Cpp_GraphicGrid::DrawGrid(const RenderContext& rc) {
    if (!valid_) return false;
    platform::DeviceContext& dc = rc.Dc();
    if (!pointColumns_.empty() && !pointRows_.empty()) {
        std::vector<platform::DevicePoint> points;
        // Each row is combined with each column, so the two limits of 1000 allow up to a million
        // points. They go to the device in one call.
        points.reserve(pointColumns_.size() * pointRows_.size());
        for (int y : pointRows_)
            for (int x : pointColumns_) points.push_back({x, y});
        dc.DrawPoints(points, 0x808080, 3);
    }
    if (!verticalLines_.empty() || !horizontalLines_.empty()) {
        std::vector<std::vector<platform::DevicePoint>> lines;
        lines.reserve(verticalLines_.size() + horizontalLines_.size());
        for (int x : verticalLines_) lines.push_back({{x, verticalTop_}, {x, verticalBottom_}});
        for (int y : horizontalLines_)
            lines.push_back({{horizontalLeft_, y}, {horizontalRight_, y}});
        platform::ScopedDcState state(dc);
        dc.SetPen({platform::PenStyle::Dot, 1, 0xC0C0C0});
        dc.PolyPolyline(lines);
    }
    // Marks the world origin, not the grid zero, and does so even when points and lines are
    // switched off.
    if (rc.IsVisible(0.0, 0.0)) {
        s_SymbolAttributesType a;
        a.markerSize = s_MarkerSizeType(static_cast<short>(10));
        a.penWidth = s_LineWidthType(static_cast<short>(1));
        a.style = 1;
        a.colour = s_ColorType::FromRGB(0x0000FF);
        a.backgroundFill = dc.GetBkColor();
        // DrawSymbol works with the pens set up here, so the three calls belong together in this
        // order.
        SetupPointPens(rc, a);
        DrawSymbol(rc, 0.0, 0.0);
        DeletePointPens();
    }
    return true;
}

namespace {

// Rounds to the nearest whole number, with an exact half going down: 2.5 gives 2, 2.6 gives 3 and
// -2.5 gives -3.
double Near(double t) {
    const double f = std::floor(t);
    return (t - f > 0.5) ? f + 1.0 : f;
}

}  // namespace

// Moves x and y to the nearest lattice point. When it returns false both are unchanged; force
// snaps even with the snap setting off.
bool Cpp_GraphicGrid::SnapToGrid(double& x, double& y, bool force) {
    if (!snap_ && !force) return false;
    if (!ValidSpacing(xSpacing_) || !ValidSpacing(ySpacing_)) return false;
    // With spacing 20 and zero 5, x = 36 gives 31 * 0.05 = 1.55, which rounds to 2 and puts x at
    // 45. Display increments play no part, so points also snap to positions that are not drawn.
    x = xSpacing_ * Near((x - horizontalZero_) * xReciprocal_) + horizontalZero_;
    y = ySpacing_ * Near((y - verticalZero_) * yReciprocal_) + verticalZero_;
    return true;
}

void Cpp_GraphicGrid::WriteKLIVEN4InputDataFile(std::ostream& out) {
    // Whole lines however wide the numbers, so that a far grid zero still reads back.
    // The grid is kept by the document only, every number exactly.
    const Cpp_DocumentNumbers exact;
    const auto number = [](double v) { return ExactNumberText(FormatText("%20.10f", v), v); };
    // The eight lines after this header have to keep their order, since ReadInput tells them apart
    // by position only and ignores the words.
    out << "GRId settings follow -\n";
    out << number(xSpacing_) << " = Grid spacing\n";
    out << number(horizontalZero_) << " = Horizontal grid zero\n";
    out << number(verticalZero_) << " = Vertical grid zero\n";
    out << FormatText("%10d = Points display increment\n", pointsIncrement_);
    out << FormatText("%10d = Lines display increment\n", linesIncrementY_);
    out << (displayPoints_ ? "1 = Display points\n" : "0 = Do not display points\n");
    out << (displayLines_ ? "1 = Display lines\n" : "0 = Do not display lines\n");
    out << (snap_ ? "1 = Snap\n" : "0 = Do not snap\n");
}

// Sets fallback values first, then replaces them line by line. If a line is missing or malformed,
// the values read before it stay in force together with the fallbacks for the rest.
bool Cpp_GraphicGrid::ReadInput(std::FILE* file) {
    const double previousSpacing = xSpacing_;
    SetSpacing(1.0);
    horizontalZero_ = verticalZero_ = 0.0;
    pointsIncrement_ = 1;
    linesIncrementX_ = 1;
    linesIncrementY_ = 5;
    displayPoints_ = displayLines_ = snap_ = false;
    bool spacingRefused = false;
    for (int line = 0; line < 8; ++line) {
        s_InputLineType rec;
        rec.maxValues = 0;
        if (!ReadNumberLine(file, rec) || rec.numValues != 1) {
            if (spacingRefused) SetSpacing(previousSpacing);
            return false;
        }
        const double v = rec.values[0];
        switch (line) {
        case 0:
            if (ValidSpacing(v)) {
                SetSpacing(v);
            } else {
                // A bad spacing does not stop the reading: the remaining lines are still consumed
                // and applied, the earlier spacing is kept, and the result is false at the end.
                spacingRefused = true;
                SetSpacing(previousSpacing);
            }
            break;
        case 1: horizontalZero_ = v; break;
        case 2: verticalZero_ = v; break;
        case 3: {
            // The limits keep the value within the range of int, as converting a larger double is
            // undefined. Fractions are cut off, so 2.7 becomes 2, and anything below 1 becomes 1.
            const int n = static_cast<int>(std::fmax(-1e9, std::fmin(1e9, v)));
            pointsIncrement_ = n >= 1 ? n : 1;
            break;
        }
        case 4: {
            const int n = static_cast<int>(std::fmax(-1e9, std::fmin(1e9, v)));
            linesIncrementX_ = linesIncrementY_ = n >= 1 ? n : 1;
            break;
        }
        // Only exactly 1 switches a flag on; any other number means off.
        case 5: displayPoints_ = v == 1.0; break;
        case 6: displayLines_ = v == 1.0; break;
        case 7: snap_ = v == 1.0; break;
        }
    }
    return !spacingRefused;
}

void Cpp_GraphicGrid::FreeGridArrays() {
    pointColumns_.clear();
    pointRows_.clear();
    verticalLines_.clear();
    horizontalLines_.clear();
    // clear keeps the capacity, so the memory is given back by a separate request.
    pointColumns_.shrink_to_fit();
    pointRows_.shrink_to_fit();
    verticalLines_.shrink_to_fit();
    horizontalLines_.shrink_to_fit();
    valid_ = false;
}
