/*
 * Keeps the mapping from world coordinates to client pixels, together with the data extents, and
 * does the fitting, navigation, input conversions and overlay drawing that rest on it. A mapping
 * changes in two ways. Centred zooms, pans and a return to the data extents change the world
 * window and mark it stale, and the next SetScaleToFit derives scale, offsets and visible part
 * from it. ScrollPixels and ZoomAtPixel change scale, offsets and visible part directly and need
 * no refit. A fit ends by letting the scale participants recompute, and the mapping stays stale if
 * one of them fails.
 */
#include "graphics/graphics.h"

#include "core/text_exception.h"
#include "core/unit_words.h"
#include "graphics/axes.h"
#include "graphics/label_areas.h"
#include "graphics/render_context.h"
#include "graphics/views.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "platform/state_reset.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

// Not owned. While it is null the drawing calls that need it answer false, ScreenPixelsPerInch
// falls back to 96 and DisplayPixelsToDisplayInches throws.
Cpp_Graphics::ViewWindow* Cpp_Graphics::window_ = nullptr;
Cpp_Graphics::WorldRect Cpp_Graphics::data_;
// Mode 0 takes the scale from the x range and derives ymax; mode 1 takes it from the y range and
// derives xmax. SetWindowCoordinates accepts no other value.
int Cpp_Graphics::explicitMode_ = 0;
// Used by ZoomInAt and ZoomOutAt; ZoomAtPixel has its own fixed factor of 2.
double Cpp_Graphics::zoomFactor_ = 2.0;
double Cpp_Graphics::screenMagnification_ = 1.0;
bool Cpp_Graphics::startup_ = false;
bool Cpp_Graphics::blackAndWhite_ = false;
// Pointers are not owned and there is no call to take one out, so a participant must live as long
// as mappings are fitted.
std::vector<Cpp_Graphics::ScaleParticipant*> Cpp_Graphics::participants_;
Cpp_Graphics::ViewMapping Cpp_Graphics::ownMapping_;
// Never null: RegisterViewMapping turns a null pointer into &ownMapping_, so the other functions
// use it without a check.
Cpp_Graphics::ViewMapping* Cpp_Graphics::mapping_ = &Cpp_Graphics::ownMapping_;

namespace {

// Answers as Cancel does, so SetDisplayBounds returns false and leaves the window as it was.
class CancellingBoundsDialog final : public Cpp_Graphics::WindowBoundsDialog {
public:
    bool Run(Cpp_Graphics::WindowBoundsRecord&) override { return false; }
};

class CancellingLargestValueDialog final : public Cpp_Graphics::LargestValueDialog {
public:
    bool Run(const std::string&, double&) override { return false; }
};

class NoScalingEditor final : public Cpp_Graphics::ScalingEditor {
public:
    bool Edit(Cpp_Graphics::e_LoadScaling) override { return false; }
};

}  // namespace

// The slot is built at the first call, so another file's static initialiser can register a dialog
// here whatever the order in which files are initialised.
DialogSlot<Cpp_Graphics::WindowBoundsDialog>& Cpp_Graphics::WindowBoundsDialogSlot() {
    static DialogSlot<WindowBoundsDialog> slot("window bounds dialog",
                                               std::make_unique<CancellingBoundsDialog>());
    return slot;
}

DialogSlot<Cpp_Graphics::LargestValueDialog>& Cpp_Graphics::LargestValueDialogSlot() {
    static DialogSlot<LargestValueDialog> slot("largest value dialog",
                                               std::make_unique<CancellingLargestValueDialog>());
    return slot;
}

DialogSlot<Cpp_Graphics::ScalingEditor>& Cpp_Graphics::ScalingEditorSlot() {
    static DialogSlot<ScalingEditor> slot("scaling editor", std::make_unique<NoScalingEditor>());
    return slot;
}

// The scale participants are registrations of the subsystems, not drawing state: they stay.
void Cpp_Graphics::Reset() {
    window_ = nullptr;
    WindowBoundsDialogSlot().Reset();
    LargestValueDialogSlot().Reset();
    ScalingEditorSlot().Reset();
    data_ = WorldRect{};
    explicitMode_ = 0;
    // Only the program's own mapping is cleared. A mapping a view has registered is let go by the
    // next line with its values untouched.
    ownMapping_ = ViewMapping{};
    mapping_ = &ownMapping_;
    startup_ = false;
    blackAndWhite_ = false;
    Cpp_Axes::Reset();
    label_areas::Clear();
}
// Hands Reset to the platform's state reset during static initialisation, under the Graphics
// phase.
const platform::StateReset g_graphicsReset(platform::ResetPhase::Graphics, &Cpp_Graphics::Reset);

// ---------------------------------------------------------------------------------------------
// Fitting

bool Cpp_Graphics::RecomputeArrowScales(const ViewMapping& mapping, int unitSystem) {
    bool ok = true;
    // The loop goes on after a failure so that the remaining participants still get the new
    // mapping; one failure is enough to make the answer false.
    for (ScaleParticipant* p : participants_) {
        if (!p->RecomputeScale(mapping, unitSystem)) ok = false;
    }
    return ok;
}

// A null pointer or a second registration is ignored; a duplicate would be recomputed, saved and
// restored twice. The order of registration is the order of recomputation.
void Cpp_Graphics::AddScaleParticipant(ScaleParticipant* participant) {
    if (participant &&
        std::find(participants_.begin(), participants_.end(), participant) == participants_.end())
        participants_.push_back(participant);
}

// Fits the world window into the rectangle with one scale for both directions and answers true
// only when a new fit was completed. Example without axes: a rectangle 1000 wide and 500 high at
// 100 pixels per inch leaves a drawing area of 980 by 480. A world of 0..10 by 0..10 gives sx = 98
// and sy = 48, so s = 48. The visible y range is 0..10, the visible x range about -5.2..15.2, and
// x = 0 falls on pixel 260, x = 10 on 740.
bool Cpp_Graphics::SetScaleToFit(ViewMapping& m, int unitSystem, double left, double right,
                                 double bottom, double top, int ppiX, int ppiY) {
    ViewMapping* const mapping = &m;
    const bool axes = Cpp_Axes::AxesShown();
    // A mapping that is not stale keeps its scale and offsets, which a scroll or wheel zoom may
    // have set. The axes are still laid out again, because they depend on those offsets.
    if (!mapping->stale) {
        if (axes) {
            platform::DeviceRect r{static_cast<int>(left), static_cast<int>(top),
                                   static_cast<int>(right), static_cast<int>(bottom)};
            Cpp_Axes::ComputeAxesLayout(r, ppiX, ppiY, mapping->xOffset, mapping->xScale,
                                        mapping->yOffset, mapping->yScale);
        }
        return false;
    }
    // A world window that is a single point gives no scale. The previous scale and offsets stay in
    // force, and clearing stale stops each later drawing from trying again. A window flat in one
    // direction only goes on and is fitted by the other.
    if (mapping->world.xmin == mapping->world.xmax && mapping->world.ymin == mapping->world.ymax) {
        mapping->stale = false;
        return false;
    }
    int l, r, t, b;
    if (axes) {
        const int mx = static_cast<int>(Cpp_Axes::AxisMarginInches() * ppiX);
        const int my = static_cast<int>(Cpp_Axes::AxisMarginInches() * ppiY);
        l = static_cast<int>(left + mx);
        r = static_cast<int>(right - mx);
        t = static_cast<int>(top + my);
        b = static_cast<int>(bottom - my);
    } else {
        l = static_cast<int>(left);
        r = static_cast<int>(right);
        t = static_cast<int>(top);
        b = static_cast<int>(bottom);
    }
    // A gap of a tenth of an inch on each side, inside the axis margin when axes are shown.
    const int gx = static_cast<int>(0.1 * ppiX);
    const int gy = static_cast<int>(0.1 * ppiY);
    mapping->drawingArea = {l + gx, t + gy, r - gx, b - gy};
    const double W = mapping->drawingArea.Width();
    const double H = mapping->drawingArea.Height();
    if (W <= 0 || H <= 0) return false;  // no room to draw in; stay stale

    const double dx = mapping->world.xmax - mapping->world.xmin;
    const double dy = mapping->world.ymax - mapping->world.ymin;
    double s;
    bool fromX;
    // A window without width takes its scale from the height alone, and the next branch does the
    // reverse; this avoids a division by zero.
    if (dx == 0) {
        s = H / dy;
        fromX = false;
    } else if (dy == 0) {
        s = W / dx;
        fromX = true;
    } else {
        const double sx = W / dx;
        const double sy = H / dy;
        // With the ends in order, the smaller scale is taken so that the world window fits both
        // ways. fromX records which direction fills the drawing area; the other one has room to
        // spare.
        fromX = sy >= sx;
        s = fromX ? sx : sy;
    }
    s = std::fabs(s);
    if (fromX) {
        mapping->visible.xmin = std::min(mapping->world.xmin, mapping->world.xmax);
        mapping->visible.xmax = std::max(mapping->world.xmin, mapping->world.xmax);
        // The spare room is shared equally on both sides of the window's middle. Taking ymax from
        // ymin plus H / s makes the visible height match the drawing area at this scale.
        mapping->visible.ymin = (mapping->world.ymin + mapping->world.ymax) / 2 - (H / s) / 2;
        mapping->visible.ymax = mapping->visible.ymin + H / s;
    } else {
        mapping->visible.ymin = std::min(mapping->world.ymin, mapping->world.ymax);
        mapping->visible.ymax = std::max(mapping->world.ymin, mapping->world.ymax);
        mapping->visible.xmin = (mapping->world.xmin + mapping->world.xmax) / 2 - (W / s) / 2;
        mapping->visible.xmax = mapping->visible.xmin + W / s;
    }
    mapping->xScale = s;
    // World y runs upwards and pixels run downwards, hence the minus sign. A pixel is offset plus
    // scale times world, so the offsets below put visible.xmin on the left edge of the drawing
    // area and visible.ymin on its bottom edge.
    mapping->yScale = -s;
    mapping->xOffset = mapping->drawingArea.left - mapping->visible.xmin * s;
    mapping->yOffset = mapping->drawingArea.bottom + mapping->visible.ymin * s;
    mapping->originX = mapping->visible.xmin;
    mapping->originY = mapping->visible.ymin;
    if (axes) {
        platform::DeviceRect rect{static_cast<int>(left), static_cast<int>(top),
                                  static_cast<int>(right), static_cast<int>(bottom)};
        Cpp_Axes::ComputeAxesLayout(rect, ppiX, ppiY, mapping->xOffset, mapping->xScale,
                                    mapping->yOffset, mapping->yScale);
    }
    // The participants compute their scales for the mapping fitted (at the scale it names).
    ViewMapping forArrows = *mapping;
    // Only the copy is rescaled; the mapping keeps its own scale for drawing. A page scale of 600
    // pixels per unit with a ratio of 0.16 reaches the participants as 96.
    if (mapping->arrowPixelRatio > 0) {
        forArrows.xScale = mapping->xScale * mapping->arrowPixelRatio;
        forArrows.yScale = -forArrows.xScale;
    }
    // When a participant fails, the scale and offsets above are already in place but stale stays
    // set, so the next drawing fits again.
    if (RecomputeArrowScales(forArrows, unitSystem)) {
        mapping->stale = false;
        return true;
    }
    return false;
}

// Sets the mapping at once instead of leaving it to the next fit. One range rules and the far end
// of the other is replaced to suit the shape of the rectangle. In mode 0, x from 0 to 20 on 1000
// by 500 pixels gives s = 50 and ymax = ymin + 10, whatever ymax was passed.
bool Cpp_Graphics::SetWindowCoordinates(ViewWindow* window, double xmin, double xmax, double ymin,
                                        double ymax, int unitSystem) {
    if (xmin == xmax) return false;
    if (explicitMode_ == 1 && ymin == ymax) return false;
    // A NaN passes the equality tests above, since it compares unequal to everything, so it has to
    // be caught here before it gets into the mapping.
    if (!std::isfinite(xmin) || !std::isfinite(xmax) || !std::isfinite(ymin) ||
        !std::isfinite(ymax))
        return false;
    if (xmin > xmax) std::swap(xmin, xmax);
    if (ymin > ymax) std::swap(ymin, ymax);
    // Without a window the bounds are worked out for a square of 1000 pixels at 96 pixels per
    // inch.
    int ppiX = 96, ppiY = 96;
    platform::DeviceRect r{0, 0, 1000, 1000};
    if (window) {
        ppiX = static_cast<int>(window->PixelsPerInchX() * screenMagnification_);
        ppiY = static_cast<int>(window->PixelsPerInchY() * screenMagnification_);
        r = window->ClientRect();
    }
    if (Cpp_Axes::AxesShown()) {
        const double m = Cpp_Axes::AxisMarginInches();
        r.left = static_cast<int>(r.left + m * ppiX);
        r.bottom = static_cast<int>(r.bottom - m * ppiY);
        r.right = static_cast<int>(r.right - m * ppiX);
        r.top = static_cast<int>(r.top + m * ppiY);
    }
    // Tested before mapping_ is written, so a window too small for its axis margins leaves the
    // current mapping alone.
    if (r.Width() <= 0 || r.Height() <= 0) return false;
    mapping_->world = {xmin, xmax, ymin, ymax};
    mapping_->drawingArea = r;
    double s;
    if (explicitMode_ == 0) {
        s = static_cast<double>(r.right - r.left) / (xmax - xmin);
        mapping_->world.ymax = ymin + (r.bottom - r.top) / s;
    } else if (explicitMode_ == 1) {
        s = static_cast<double>(r.bottom - r.top) / (ymax - ymin);
        mapping_->world.xmax = xmin + (r.right - r.left) / s;
    } else {
        return false;
    }
    // Taken after the derived end has been filled in, so the window asked for is the one really
    // shown.
    mapping_->asked = mapping_->world;
    mapping_->xScale = s;
    mapping_->yScale = -s;
    mapping_->visible = mapping_->world;
    mapping_->originX = mapping_->world.xmin;
    mapping_->originY = mapping_->world.ymin;
    mapping_->xOffset = r.left - s * mapping_->world.xmin;
    mapping_->yOffset = r.bottom + s * mapping_->world.ymin;
    if (RecomputeArrowScales(*mapping_, unitSystem)) {
        mapping_->stale = false;
        return true;
    }
    return false;
}

// The record starts from the current world window and is kept between rounds, so after the warning
// the dialog is run again on the values just entered. Cancel in any round changes nothing here.
bool Cpp_Graphics::SetDisplayBounds(ViewWindow* window, int unitSystem) {
    WindowBoundsRecord record{mapping_->world.xmin, mapping_->world.xmax, mapping_->world.ymin,
                              mapping_->world.ymax, explicitMode_};
    for (;;) {
        if (!WindowBoundsDialogSlot().Get().Run(record)) return false;
        // Only the pair that sets the scale in the chosen mode is tested, as equal ends there
        // would mean a division by zero.
        const bool equal =
            record.mode == 1 ? record.ymin == record.ymax : record.xmin == record.xmax;
        if (!equal) break;
        platform::MessageBoxRequest box;
        box.caption = "Window Bounds";
        box.text = record.mode == 1 ? "The minimum and maximum y values must differ."
                                    : "The minimum and maximum x values must differ.";
        box.icon = platform::BoxIcon::Exclamation;
        platform::Services().MessageBoxes().Show(box);
    }
    if (record.xmin > record.xmax) std::swap(record.xmin, record.xmax);
    if (record.ymin > record.ymax) std::swap(record.ymin, record.ymax);
    // Must come before the call below, which reads explicitMode_ to choose the ruling range.
    explicitMode_ = record.mode;
    SetWindowCoordinates(window, record.xmin, record.xmax, record.ymin, record.ymax, unitSystem);
    return true;
}

bool Cpp_Graphics::GetLargestValueForScaling(int kind, double& value) {
    std::string label;
    // The value's unit follows the document's unit system, as in every field.
    switch (kind) {
    case 2: label = WithUnit("Largest value for distributed load", Quantity::Stress); break;
    case 3: label = WithUnit("Largest value for line load", Quantity::ForcePerLength); break;
    case 4:
        label = WithUnit("Largest value for reinforcement force", Quantity::ForcePerLength);
        break;
    default: return false;
    }
    // The dialog works on a copy, so the caller's value is unchanged on Cancel even if the dialog
    // has altered its argument.
    double v = value;
    if (!LargestValueDialogSlot().Get().Run(label, v)) return false;
    value = v;
    return true;
}

// None is answered without opening the editor. A change marks the mapping stale because the
// participants recompute their scales only as part of a fit.
bool Cpp_Graphics::EditScaling(e_LoadScaling diagrams) {
    if (diagrams == e_LoadScaling::None || !ScalingEditorSlot().Get().Edit(diagrams)) return false;
    mapping_->stale = true;
    return true;
}

// Does not mark the mapping stale: SetScaleToFit ignores the new window until something calls
// InvalidateScale.
void Cpp_Graphics::SetWindow(double xmin, double xmax, double ymin, double ymax) {
    mapping_->world = mapping_->asked = {xmin, xmax, ymin, ymax};
}

bool Cpp_Graphics::AskedFromExtents(const ViewMapping& mapping, WorldRect& data) {
    const WorldRect& d = mapping.allData;
    // Extents need a width or a height to count. A zoom, pan or scroll changes asked, so the
    // comparison with allAsked then fails and data is left untouched.
    if (!(d.xmin < d.xmax || d.ymin < d.ymax) || !(mapping.asked == mapping.allAsked)) return false;
    data = d;
    return true;
}

void Cpp_Graphics::SetFittedWindow(double xmin, double xmax, double ymin, double ymax) {
    mapping_->world = {xmin, xmax, ymin, ymax};
}

// Pixel y grows downwards, so a py1 higher on the screen than py2 gives a ymin above ymax;
// SetScaleToFit orders the ends of the visible range with min and max. Stale is left to the
// caller.
void Cpp_Graphics::SetWindowFromPixels(int px1, int py1, int px2, int py2) {
    mapping_->world =
        mapping_->asked = {PixelToX(px1), PixelToX(px2), PixelToY(py1), PixelToY(py2)};
}

// Unlike SetWindow, this marks the mapping stale itself.
void Cpp_Graphics::WindowToDataExtents() {
    mapping_->world = mapping_->asked = data_;
    mapping_->stale = true;
}

// ---------------------------------------------------------------------------------------------
// Data extents and visible window

void Cpp_Graphics::SetDataRangeX(double min, double max) {
    data_.xmin = min;
    data_.xmax = max;
}

void Cpp_Graphics::SetDataRangeY(double min, double max) {
    data_.ymin = min;
    data_.ymax = max;
}

void Cpp_Graphics::ExtendDataRange(double x, double y) {
    ExtendDataRangeAxis(x, true);
    ExtendDataRangeAxis(y, false);
}

// At most one end moves in a call, so the range must start with min not above max, for instance
// both at the first value: 3..3 extended by 5 and then by 1 becomes 1..5. A NaN changes nothing.
void Cpp_Graphics::ExtendDataRangeAxis(double value, bool isX) {
    double& mn = isX ? data_.xmin : data_.ymin;
    double& mx = isX ? data_.xmax : data_.ymax;
    if (value < mn)
        mn = value;
    else if (value > mx)
        mx = value;
}

void Cpp_Graphics::GetDataRange(double& min, double& max, bool isX) {
    min = isX ? data_.xmin : data_.ymin;
    max = isX ? data_.xmax : data_.ymax;
}

void Cpp_Graphics::GetDataExtents(double& xmin, double& xmax, double& ymin, double& ymax) {
    xmin = data_.xmin;
    xmax = data_.xmax;
    ymin = data_.ymin;
    ymax = data_.ymax;
}

void Cpp_Graphics::GetVisibleRange(double& min, double& max, bool isX) {
    min = isX ? mapping_->visible.xmin : mapping_->visible.ymin;
    max = isX ? mapping_->visible.xmax : mapping_->visible.ymax;
}

bool Cpp_Graphics::IsVisible(double x, double y) { return Now().IsVisible(x, y); }

// The area belongs to the last completed fit, so it is refused while a new one is due.
platform::DeviceRect Cpp_Graphics::GetDrawingArea() {
    if (mapping_->stale) throw Exc_ScaleFactorNotSet();
    return mapping_->drawingArea;
}

// Reads drawingArea, so the mapping must be fitted first. The clip rectangle is that area with its
// lower edge held at or above the given bottom.
void Cpp_Graphics::SetPrintRects(ViewMapping& mapping, int left, int top, int right, int bottom) {
    mapping.pageRect = {left, top, right, bottom};
    mapping.clipRect = {mapping.drawingArea.left, mapping.drawingArea.top,
                        mapping.drawingArea.right, std::min(bottom, mapping.drawingArea.bottom)};
}

// ---------------------------------------------------------------------------------------------
// Conversions on the view's mapping (input): those of a render context of the view's mapping
// without a device context.

RenderContext Cpp_Graphics::Now() { return RenderContext(nullptr, *mapping_, kOutputScreen); }

// Each conversion makes a fresh context from mapping_, so it follows a scroll or zoom at once;
// pixels computed earlier must be converted again.
int Cpp_Graphics::XToPixel(double x) { return Now().XToPixel(x); }
int Cpp_Graphics::YToPixel(double y) { return Now().YToPixel(y); }
platform::DevicePoint Cpp_Graphics::WorldToPixel(double x, double y) {
    return Now().WorldToPixel(x, y);
}
double Cpp_Graphics::PixelToX(double px) { return Now().PixelToX(px); }
double Cpp_Graphics::PixelToY(double py) { return Now().PixelToY(py); }
void Cpp_Graphics::PixelToWorldPoint(double px, double py, double& x, double& y) {
    Now().PixelToWorldPoint(px, py, x, y);
}
double Cpp_Graphics::PixelsToWorldLength(double d) { return Now().PixelsToWorldLength(d); }
double Cpp_Graphics::PixelsToWorldLengthX(double n) { return Now().PixelsToWorldLengthX(n); }
double Cpp_Graphics::PixelsToWorldLengthY(double n) { return Now().PixelsToWorldLengthY(n); }
int Cpp_Graphics::WorldLengthToPixelsX(double d) { return Now().WorldLengthToPixelsX(d); }
int Cpp_Graphics::WorldLengthToPixelsY(double d) { return Now().WorldLengthToPixelsY(d); }
double Cpp_Graphics::InchesToPixelsOnDC(const platform::DeviceContext& dc, double inches) {
    return dc.PixelsPerInchX() * inches;
}
// Uses the horizontal resolution whatever direction the length runs in, and leaves the rounding to
// the caller.
double Cpp_Graphics::MillimetresToPixels(const platform::DeviceContext& dc, double mm) {
    return dc.PixelsPerInchX() * mm / 25.40005;
}

// The magnification applies to screen contexts only; a printer's resolution is given as it is.
// Without a context the view's window is asked, which throws if there is none.
int Cpp_Graphics::PixelsPerInch(const platform::DeviceContext* dc, bool horizontal) {
    if (!dc) return DisplayPixelsToDisplayInches(horizontal);
    const int ppi = horizontal ? dc->PixelsPerInchX() : dc->PixelsPerInchY();
    if (dc->IsPrinting()) return ppi;
    return static_cast<int>(ppi * screenMagnification_);
}

// Never less than 1, because ScreenPixelsOnDevice divides by it.
int Cpp_Graphics::ScreenPixelsPerInch() {
    const int ppi = window_ ? window_->PixelsPerInchX() : 0;
    return ppi > 0 ? std::max(1, static_cast<int>(ppi * screenMagnification_)) : 96;
}

// Example: on a page of 600 pixels per inch with a screen of 96, 2 pixels become 12.5 and round to
// 13. Off the printer the number is only cut to a whole one.
int Cpp_Graphics::ScreenPixelsOnDevice(const platform::DeviceContext& dc, double pixels) {
    if (!dc.IsPrinting()) return static_cast<int>(pixels);
    const double onPage =
        std::round(pixels * PixelsPerInch(&dc, true) / static_cast<double>(ScreenPixelsPerInch()));
    // Written as a negation so that a NaN also comes here and yields 0. Less than one pixel may
    // round to nothing, while one or more keeps at least one pixel below.
    if (!(pixels >= 1.0)) return static_cast<int>(std::max(0.0, onPage));
    // The upper limit keeps the conversion to int within range.
    return static_cast<int>(std::clamp(onPage, 1.0, 100000.0));
}

// Answers the view's magnified pixels per inch, and throws when there is no window or it reports
// no resolution.
int Cpp_Graphics::DisplayPixelsToDisplayInches(bool horizontal) {
    if (!window_)
        throw Cpp_TextException(
            "EXCEPTION: Cpp_Graphics::DisplayPixelsToDisplayInches - NULL CWnd Pointer");
    const int ppi = horizontal ? window_->PixelsPerInchX() : window_->PixelsPerInchY();
    if (ppi <= 0)
        throw Cpp_TextException(
            "EXCEPTION: Cpp_Graphics::DisplayPixelsToDisplayInches - NULL Device Context");
    return static_cast<int>(ppi * screenMagnification_);
}

// ---------------------------------------------------------------------------------------------
// Clipping in world coordinates

bool Cpp_Graphics::ClipSegment(const WorldRect& box, double& x1, double& y1, double& x2, double& y2,
                               double* t0out, double* t1out) {
    // Liang-Barsky.
    const double dx = x2 - x1, dy = y2 - y1;
    // The kept part runs from t0 to t1 along the segment, starting as the whole of it. Example:
    // box 0..10 both ways, segment (-5, 5) to (15, 5): the left side raises t0 to 0.25, the right
    // side lowers t1 to 0.75, and the ends become (0, 5) and (10, 5).
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    // The distance of the start point inside the left, right, bottom and top sides in turn; a
    // negative value means it lies outside that side.
    const double q[4] = {x1 - box.xmin, box.xmax - x1, y1 - box.ymin, box.ymax - y1};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side, so it is either wholly outside it or not limited
        // by it. This also keeps the division below from meeting zero.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment enters through this side, which can only raise t0;
        // otherwise it leaves and can only lower t1. Once the two would cross, nothing lies
        // inside, and the caller's points are still unchanged.
        if (p[i] < 0) {
            if (t > t1) return false;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return false;
            if (t < t1) t1 = t;
        }
    }
    const double ox = x1, oy = y1;
    // An end that was not cut keeps its exact coordinates instead of being recomputed with
    // rounding.
    if (t1 < 1.0) {
        x2 = ox + t1 * dx;
        y2 = oy + t1 * dy;
    }
    if (t0 > 0.0) {
        x1 = ox + t0 * dx;
        y1 = oy + t0 * dy;
    }
    if (t0out) *t0out = t0;
    if (t1out) *t1out = t1;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Navigation

namespace {

// The window of the same shape, f times as wide and high, centred on (x, y).
s_WorldRect ScaledAbout(const s_WorldRect& r, double f, double x, double y) {
    // Halved because w and h are measured from the centre: 0..10 with f = 0.5 about 2 becomes
    // -0.5..4.5.
    const double w = (r.xmax - r.xmin) * f / 2, h = (r.ymax - r.ymin) * f / 2;
    return {x - w, x + w, y - h, y + h};
}

// The window f times as wide and high, the point (x, y) where it was within it.
s_WorldRect ScaledAround(const s_WorldRect& r, double f, double x, double y) {
    // Each side's distance from the point is scaled separately: 0..10 with f = 0.5 around 2
    // becomes 1..6, and the point is still a fifth of the way along.
    return {x - (x - r.xmin) * f, x + (r.xmax - x) * f, y - (y - r.ymin) * f, y + (r.ymax - y) * f};
}

}  // namespace

// The window asked for is scaled from its own size, since it can differ from world. Scale and
// offsets stay as they are until the next fit.
void Cpp_Graphics::ZoomInAt(double x, double y) {
    mapping_->world = ScaledAbout(mapping_->world, 1 / zoomFactor_, x, y);
    mapping_->asked = ScaledAbout(mapping_->asked, 1 / zoomFactor_, x, y);
    mapping_->stale = true;
}

void Cpp_Graphics::ZoomOutAt(double x, double y) {
    mapping_->world = ScaledAbout(mapping_->world, zoomFactor_, x, y);
    mapping_->asked = ScaledAbout(mapping_->asked, zoomFactor_, x, y);
    mapping_->stale = true;
}

// Keeps the world point under the pixel in place. The world window and the arrow scales are not
// touched and stale is not set, so a later refit starts from the unzoomed world window unless the
// caller sets another.
void Cpp_Graphics::ZoomAtPixel(bool zoomIn, double px, double py) {
    // Both world coordinates must be read before the scale changes, because the conversions use
    // the mapping being altered.
    const double x0 = PixelToX(px);
    const double y0 = PixelToY(py);
    const double f = zoomIn ? 2.0 : 0.5;
    mapping_->xScale *= f;
    mapping_->yScale *= f;
    // Solves px = offset + scale * x0 for the offset. With scale 50, offset 100 and px 300, x0 is
    // 4; doubling the scale to 100 gives offset -100, and 4 still lands on 300.
    mapping_->xOffset = px - mapping_->xScale * x0;
    mapping_->yOffset = py - mapping_->yScale * y0;
    mapping_->visible.xmin = x0 - (x0 - mapping_->visible.xmin) / f;
    mapping_->visible.xmax = x0 + (mapping_->visible.xmax - x0) / f;
    mapping_->visible.ymin = y0 - (y0 - mapping_->visible.ymin) / f;
    mapping_->visible.ymax = y0 + (mapping_->visible.ymax - y0) / f;
    mapping_->asked = ScaledAround(mapping_->asked, 1 / f, x0, y0);
}

// The shift is from the second point to the first, so what was at the first point appears where
// the second was: a drag from x = 2 to x = 5 moves the window by -3.
void Cpp_Graphics::PanWindow(double x1, double y1, double x2, double y2) {
    const double dx = x1 - x2, dy = y1 - y2;
    for (WorldRect* r : {&mapping_->world, &mapping_->asked}) {
        r->xmin += dx;
        r->xmax += dx;
        r->ymin += dy;
        r->ymax += dy;
    }
    mapping_->stale = true;
}

platform::DevicePoint Cpp_Graphics::PatternOrigin() { return Now().PatternOrigin(); }

// Moves the picture by whole pixels at the same scale, so the arrow scales stay valid and no refit
// is needed. With xScale 50, dx = 100 shifts the visible x range by -2; with yScale -50, dy = 100
// shifts the y range by +2. The world window is not moved.
void Cpp_Graphics::ScrollPixels(int dx, int dy) {
    if (dx != 0) {
        mapping_->xOffset += dx;
        const double w = mapping_->visible.xmax - mapping_->visible.xmin;
        mapping_->visible.xmin -= dx / mapping_->xScale;
        // Rebuilt from the saved width so that many small scrolls do not change the width through
        // rounding.
        mapping_->visible.xmax = mapping_->visible.xmin + w;
        mapping_->asked.xmin -= dx / mapping_->xScale;
        mapping_->asked.xmax -= dx / mapping_->xScale;
    }
    if (dy != 0) {
        mapping_->yOffset += dy;
        const double h = mapping_->visible.ymax - mapping_->visible.ymin;
        mapping_->visible.ymin -= dy / mapping_->yScale;
        mapping_->visible.ymax = mapping_->visible.ymin + h;
        mapping_->asked.ymin -= dy / mapping_->yScale;
        mapping_->asked.ymax -= dy / mapping_->yScale;
    }
}

// The pointer is kept, not the value: the mapping must stay alive until ReleaseMapping or another
// registration replaces it.
void Cpp_Graphics::RegisterViewMapping(ViewMapping* mapping) {
    mapping_ = mapping != nullptr ? mapping : &ownMapping_;
}

void Cpp_Graphics::ReleaseMapping(const ViewMapping* mapping) {
    // A view that goes after another has registered its mapping must not take that one out of use.
    if (mapping == nullptr || mapping_ != mapping) return;
    // Copied before the switch, while the view's mapping is still alive.
    ownMapping_ = *mapping;
    mapping_ = &ownMapping_;
}

// SetScaleToFit recomputes the participants for whichever mapping it is given, so save before
// fitting a page or clipboard picture and restore afterwards to give the view its arrow scales
// back.
void Cpp_Graphics::SaveArrowScales() {
    for (ScaleParticipant* p : participants_) p->SaveScale();
}

void Cpp_Graphics::RestoreArrowScales() {
    for (ScaleParticipant* p : participants_) p->RestoreScale();
}

void Cpp_Graphics::GetViewRecord(s_ViewRecordType& view) {
    view.world[0] = mapping_->world.xmin;
    view.world[1] = mapping_->world.xmax;
    view.world[2] = mapping_->world.ymin;
    view.world[3] = mapping_->world.ymax;
    // Offset comes before scale for each axis, the same order in which SetScaleState takes them.
    view.mapping[0] = mapping_->xOffset;
    view.mapping[1] = mapping_->xScale;
    view.mapping[2] = mapping_->yOffset;
    view.mapping[3] = mapping_->yScale;
    view.visible[0] = mapping_->visible.xmin;
    view.visible[1] = mapping_->visible.xmax;
    view.visible[2] = mapping_->visible.ymin;
    view.visible[3] = mapping_->visible.ymax;
}

// Puts back what GetViewRecord stores. The window asked for, the drawing area and stale are not
// part of it; if stale is set, the next fit replaces the scale and offsets given here.
void Cpp_Graphics::SetScaleState(double xmin, double xmax, double ymin, double ymax, double xOffset,
                                 double xScale, double yOffset, double yScale, double visXmin,
                                 double visXmax, double visYmin, double visYmax) {
    mapping_->world = {xmin, xmax, ymin, ymax};
    mapping_->xOffset = xOffset;
    mapping_->xScale = xScale;
    mapping_->yOffset = yOffset;
    mapping_->yScale = yScale;
    mapping_->visible = {visXmin, visXmax, visYmin, visYmax};
}

bool Cpp_Graphics::DrawOnPicture(const PictureContextDrawing& draw) {
    // An empty function is refused here because calling it would throw.
    if (!window_ || !draw) return false;
    const ViewMapping& view = *mapping_;
    // The lambda refers to local variables and to draw, so the window must run it before its own
    // call returns and must not keep it.
    return window_->DrawOnPicture([&](platform::DeviceContext& dc) {
        // Declared ahead of the call so that it lasts until draw has finished.
        const label_areas::OneDrawing labels;
        return draw(RenderContext(dc, view, kOutputScreen));
    });
}

bool Cpp_Graphics::DrawOnView(const platform::DeviceRect& touched,
                              const OverlayContextDrawing& draw) {
    // The window is tested first, so the dereference on the right is reached only when there is
    // one.
    return window_ && DrawOnView(*window_, *mapping_, touched, draw);
}

bool Cpp_Graphics::DrawOnView(ViewWindow& window, const ViewMapping& mapping,
                              const platform::DeviceRect& touched,
                              const OverlayContextDrawing& draw) {
    if (!draw) return false;
    return window.DrawOverlay(touched, [&](platform::DeviceContext& dc) {
        const label_areas::OneDrawing labels;
        draw(RenderContext(dc, mapping, kOutputScreen));
    });
}
