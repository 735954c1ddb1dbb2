#include "app/draw_view.h"

#include "app/exception_report.h"
#include "core/units.h"
#include "editing/base/construction_items.h"
#include "graphics/axes.h"
#include "graphics/graphic_grid.h"
#include "graphics/label_areas.h"
#include "graphics/palette.h"
#include "graphics/print_header_footer.h"
#include "graphics/render_context.h"
#include "loads/distributed_load_data.h"
#include "loads/geogrid_data.h"
#include "loads/line_load.h"
#include "loads/nail_data.h"
#include "loads/reinforcement_line.h"
#include "model/analysis_layers.h"
#include "model/data_sets.h"
#include "model/load_drawing_layers.h"
#include "model/view_painting.h"
#include "platform/qt/picture_dc.h"
#include "registry/data_set_drawing.h"
#include "registry/view_preparations.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace app {

namespace {
bool initialized = false;
}  // namespace

bool ExtentsOfAllDataSets(Cpp_Graphics::WorldRect& r) {
    return Cpp_Kliven4Data::ExtentsOfAllDataSets(r.xmin, r.xmax, r.ymin, r.ymax);
}

void RefreshLargestValues() {
    Cpp_DistributedLoadData::SetLargestValue(Cpp_Kliven4Data::MaximumDistributedLoad());
    Cpp_LineLoadList::SetLargestForce(Cpp_Kliven4Data::MaximumLineLoad());
    Cpp_ReinforcementLineList::SetLargestForce(Cpp_Kliven4Data::MaximumReinforcementForce());
}

namespace {

// Widens the extents by a source that has some; the first source starts them.
void Merge(bool& have, Cpp_Graphics::WorldRect& r, double xmin, double xmax, double ymin,
           double ymax) {
    if (!have) {
        r = {xmin, xmax, ymin, ymax};
        have = true;
        return;
    }
    r.xmin = std::min(r.xmin, xmin);
    r.xmax = std::max(r.xmax, xmax);
    r.ymin = std::min(r.ymin, ymin);
    r.ymax = std::max(r.ymax, ymax);
}

// The rectangle the mapping fits the world window into: the client rectangle less the axis band
// (when the axes are shown) and a tenth of an inch on every side.
platform::DeviceRect FittedArea(const platform::DeviceRect& client, int ppiX, int ppiY) {
    int l = client.left, r = client.right, t = client.top, b = client.bottom;
    if (Cpp_Axes::AxesShown()) {
        const int mx = static_cast<int>(Cpp_Axes::AxisMarginInches() * ppiX);
        const int my = static_cast<int>(Cpp_Axes::AxisMarginInches() * ppiY);
        l += mx, r -= mx, t += my, b -= my;
    }
    const int gx = static_cast<int>(0.1 * ppiX);
    const int gy = static_cast<int>(0.1 * ppiY);
    return {l + gx, t + gy, r - gx, b - gy};
}

// The part of the world the mapping in use shows in an area of the view. The fit puts the
// visible window into the area it fits, but an explicit window (Set Display Bounds) fills the
// view without the fit's margin: only the pixels say what an area shows in either case.
Cpp_Graphics::WorldRect WorldShownIn(const platform::DeviceRect& area) {
    return {Cpp_Graphics::PixelToX(area.left), Cpp_Graphics::PixelToX(area.right),
            Cpp_Graphics::PixelToY(area.bottom), Cpp_Graphics::PixelToY(area.top)};
}

// The client rectangle less the axis band: the area a scroll step is a tenth of.
platform::DeviceRect InnerArea(const Cpp_Graphics::ViewWindow& window) {
    platform::DeviceRect r = window.ClientRect();
    if (Cpp_Axes::AxesShown()) {
        const int mx = static_cast<int>(Cpp_Axes::AxisMarginInches() * window.PixelsPerInchX());
        const int my = static_cast<int>(Cpp_Axes::AxisMarginInches() * window.PixelsPerInchY());
        r = {r.left + mx, r.top + my, r.right - mx, r.bottom - my};
    }
    return r;
}

}  // namespace

namespace {

// The extents that Zoom All shows: every data set, the construction lines and the current data
// set's nails and geogrids; false when none has any.
bool ExtentsToShow(Cpp_Graphics::WorldRect& extents) {
    bool have = ExtentsOfAllDataSets(extents);
    double a = 0, b = 0, c = 0, d = 0;
    for (const auto& line : GetConstructionLineList().Lines())
        if (line->GetExtents(a, b, c, d)) Merge(have, extents, a, b, c, d);
    if (Cpp_Kliven4DataSet* dataSet = Cpp_Kliven4Data::CurrentDataSetOrNull()) {
        if (dataSet->SoilNails()->GetBounds(a, b, c, d)) Merge(have, extents, a, b, c, d);
        if (dataSet->Geogrids()->GetBounds(a, b, c, d)) Merge(have, extents, a, b, c, d);
    }
    return have;
}

}  // namespace

namespace {

// The layers whose drawing reaches past the data's own points: the load diagrams and arrows,
// the reinforcement's forces, the nails and geogrids, the analysis items and the labels beside
// points. The material regions and the interpolation passes lie within their points (drawing a
// million of them once more would slow every Zoom All), and the material tables are placed on
// the screen, not in the world.
constexpr e_DrawLayer kLayersReachingOut[] = {
    e_DrawLayer::FirstResults,    e_DrawLayer::ProfileLines,     e_DrawLayer::PiezometricLines,
    e_DrawLayer::Slope,           e_DrawLayer::DistributedLoads, e_DrawLayer::LineLoads,
    e_DrawLayer::Reinforcement,   e_DrawLayer::GeogridsAndNails, e_DrawLayer::Crack,
    e_DrawLayer::Analysis,        e_DrawLayer::ProfileLabels,    e_DrawLayer::PiezometricLabels,
    e_DrawLayer::LoadCoordinates, e_DrawLayer::CheckMarks};

// The world point of a pixel on a mapping.
double MappedX(const Cpp_Graphics::ViewMapping& m, int px) { return (px - m.xOffset) / m.xScale; }
double MappedY(const Cpp_Graphics::ViewMapping& m, int py) { return (py - m.yOffset) / m.yScale; }

// Where the drawing around the data is measured: the view's client area at its resolution, or a
// printed page's area at the page's, on a mapping of the picture's own (its arrow scales).
struct s_MeasuredPicture {
    platform::DeviceRect client;
    int ppiX = 0, ppiY = 0;
    bool printing = false;
    Cpp_Graphics::ViewMapping mapping;
};

s_MeasuredPicture OnTheView(const Cpp_Graphics::ViewWindow& view) {
    return {view.ClientRect(),
            static_cast<int>(view.PixelsPerInchX() * Cpp_Graphics::ScreenMagnification()),
            static_cast<int>(view.PixelsPerInchY() * Cpp_Graphics::ScreenMagnification()), false,
            Cpp_Graphics::ViewMappingInUse()};
}

// The pixels that those layers cover on the picture fitted to the window, nothing cut off, and
// the mapping of that fit; false when nothing is drawn or the picture has no room.
bool DrawnBeside(const s_MeasuredPicture& picture, Cpp_Kliven4DataSet& dataSet,
                 const Cpp_Graphics::WorldRect& window, Cpp_Graphics::ViewMapping& mapping,
                 platform::DeviceRect& drawn) {
    const platform::DeviceRect& client = picture.client;
    mapping = picture.mapping;
    mapping.world = window;
    mapping.stale = true;
    if (!Cpp_Graphics::SetScaleToFit(mapping, GetUnitSystem(), client.left, client.right,
                                     client.bottom, client.top, picture.ppiX, picture.ppiY))
        return false;
    // The visible window is the window measured, not what the view's shape adds around it: a
    // line without ends (a horizontal tangent line) is drawn across the visible window, so it
    // spans the window and adds only the coordinate it fixes, whatever the view's shape and
    // however often Zoom All is pressed. What the drawing puts around the data is drawn where
    // the data put it, inside the window or beyond (the device context measures off its page
    // too), and the items drawn only while they are visible (a nail by its head) lie in the
    // window, which holds their points.
    mapping.visible = window;
    platform::qt::BoundsDeviceContext dc(client, picture.ppiX, picture.ppiY, picture.printing);
    {
        const RenderContext rc(dc, mapping,
                               picture.printing ? Cpp_Graphics::kOutputPrinter
                                                : Cpp_Graphics::kOutputScreen);
        const label_areas::OneDrawing labels;
        try {
            RunViewPreparations(rc, dataSet);
        } catch (...) {}
        Cpp_DataSetDrawing::DrawLayers(rc, dataSet, kLayersReachingOut, client);
    }
    const std::optional<platform::DeviceRect> bounds = dc.Bounds();
    if (!bounds) return false;
    drawn = *bounds;
    return true;
}

// The window widened until what the drawing puts around the data (arrows, diagrams, labels)
// lies in the area the fit fills, on the picture measured. Items drawn at a length in pixels
// grow in the world as the scale falls, so the window is measured again after each widening, a
// few times.
Cpp_Graphics::WorldRect WithWhatIsDrawnAround(Cpp_Graphics::WorldRect window,
                                              const s_MeasuredPicture& picture) {
    Cpp_Kliven4DataSet* dataSet = Cpp_Kliven4Data::CurrentDataSetOrNull();
    if (!dataSet) return window;
    for (int pass = 0; pass < 4; ++pass) {
        Cpp_Graphics::ViewMapping mapping;
        platform::DeviceRect drawn;
        if (!DrawnBeside(picture, *dataSet, window, mapping, drawn)) break;
        // Whole while it keeps within the window's own pixels and the fit's margin around them
        // (the symbols of the outermost points lie in that margin and ask for nothing), short
        // of the lines of the axes' frame that the margin ends at. The room the picture's shape
        // adds beside the window does not count: the page printed shows the window alone, and
        // the window is the same from a view of any shape. A side that reaches further is
        // widened to what is drawn there; the others stay.
        const platform::DeviceRect frame =
            Cpp_Axes::AxesShown() ? Cpp_Axes::Frame().Normalized() : picture.client;
        const platform::DeviceRect& fitted = mapping.drawingArea;
        const auto px = [&](double x) {
            return static_cast<int>(std::lround(mapping.xOffset + x * mapping.xScale));
        };
        const auto py = [&](double y) {
            return static_cast<int>(std::lround(mapping.yOffset + y * mapping.yScale));
        };
        // Two of the screen's pixels short of the frame's lines.
        const int off = picture.printing
                            ? static_cast<int>(std::lround(2.0 * picture.ppiX /
                                                           Cpp_Graphics::ScreenPixelsPerInch()))
                            : 2;
        const bool outLeft = drawn.left < px(window.xmin) - (fitted.left - frame.left) + off;
        const bool outRight = drawn.right > px(window.xmax) + (frame.right - fitted.right) - off;
        const bool outTop = drawn.top < py(window.ymax) - (fitted.top - frame.top) + off;
        const bool outBottom =
            drawn.bottom > py(window.ymin) + (frame.bottom - fitted.bottom) - off;
        if (!outLeft && !outRight && !outTop && !outBottom) break;
        if (outLeft) window.xmin = std::min(window.xmin, MappedX(mapping, drawn.left));
        if (outRight) window.xmax = std::max(window.xmax, MappedX(mapping, drawn.right));
        if (outBottom) window.ymin = std::min(window.ymin, MappedY(mapping, drawn.bottom));
        if (outTop) window.ymax = std::max(window.ymax, MappedY(mapping, drawn.top));
    }
    return window;
}

}  // namespace

void ZoomToExtents() {
    RefreshLargestValues();
    Cpp_Graphics::WorldRect extents;
    if (ExtentsToShow(extents)) {
        ::ZoomToExtents(extents.xmin, extents.xmax, extents.ymin, extents.ymax);
        const Cpp_Graphics::ViewWindow* view = Cpp_Graphics::WindowPointer();
        const Cpp_Graphics::WorldRect shown =
            view ? WithWhatIsDrawnAround(extents, OnTheView(*view)) : extents;
        Cpp_Graphics::SetWindow(shown.xmin, shown.xmax, shown.ymin, shown.ymax);
        // A printed page measures what is drawn around the data at its own scale.
        Cpp_Graphics::SetAskedFromExtents(extents);
        Cpp_Graphics::InvalidateScale();
        return;
    }
    // Without data the previous extents stay; empty extents would leave nothing to show.
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    Cpp_Graphics::GetDataExtents(xmin, xmax, ymin, ymax);
    if (xmin < xmax || ymin < ymax)
        Cpp_Graphics::WindowToDataExtents();
    else
        Cpp_Graphics::InvalidateScale();
}

bool ShowChangedData() {
    Cpp_Graphics::WorldRect extents;
    if (!ExtentsToShow(extents)) {
        RefreshLargestValues();
        return false;
    }
    // What the view shows: the fitted window once the view was drawn, else the window asked.
    const bool fitted = !Cpp_Graphics::ScaleIsStale() && Cpp_Graphics::XScale() > 0;
    const Cpp_Graphics::WorldRect shown =
        fitted ? Cpp_Graphics::GetVisibleWindow() : Cpp_Graphics::GetWindow();
    const bool inside = shown.xmin < shown.xmax && shown.ymin < shown.ymax &&
                        extents.xmin >= shown.xmin && extents.xmax <= shown.xmax &&
                        extents.ymin >= shown.ymin && extents.ymax <= shown.ymax;
    if (!inside) {
        ZoomToExtents();
        return true;
    }
    // The view stays; Zoom All and the scroll range know the new extents.
    Cpp_Graphics::SetDataRangeX(extents.xmin, extents.xmax);
    Cpp_Graphics::SetDataRangeY(extents.ymin, extents.ymax);
    RefreshLargestValues();
    UpdateLoadScaleMaxima();
    UpdateSliceScaleMaxima();
    // The same window is fitted again, so the arrow scales follow the new largest values.
    KeepShownWindow();
    Cpp_Graphics::InvalidateScale();
    // A printed page shows the window asked for: it takes in the data that the view shows (a
    // window of Zoom All's stays one, of the data's extents as they are now).
    Cpp_Graphics::WorldRect asked = Cpp_Graphics::GetAskedWindow();
    if (asked.xmin < asked.xmax && asked.ymin < asked.ymax) {
        Cpp_Graphics::WorldRect data;
        const bool ofExtents =
            Cpp_Graphics::AskedFromExtents(Cpp_Graphics::ViewMappingInUse(), data);
        asked = {std::min(asked.xmin, extents.xmin), std::max(asked.xmax, extents.xmax),
                 std::min(asked.ymin, extents.ymin), std::max(asked.ymax, extents.ymax)};
        Cpp_Graphics::SetAskedWindow(asked);
        if (ofExtents) Cpp_Graphics::SetAskedFromExtents(extents);
    }
    return false;
}

namespace {

// The area the next drawing fits at the scale kept, or nothing: before the first fit the whole
// window is fitted instead, and a view without room is fitted at its next size.
std::optional<platform::DeviceRect> AreaAtKeptScale(const Cpp_Graphics::ViewWindow& window) {
    if (Cpp_Graphics::ScaleIsStale() || !(Cpp_Graphics::XScale() > 0)) {
        Cpp_Graphics::InvalidateScale();
        return std::nullopt;
    }
    const platform::DeviceRect area =
        FittedArea(window.ClientRect(), window.PixelsPerInchX(), window.PixelsPerInchY());
    if (area.Width() <= 0 || area.Height() <= 0) return std::nullopt;
    return area;
}

}  // namespace

void KeepScaleAndCentre(const Cpp_Graphics::ViewWindow& window) {
    const auto area = AreaAtKeptScale(window);
    if (!area) return;
    const double s = Cpp_Graphics::XScale();
    const Cpp_Graphics::WorldRect shown = Cpp_Graphics::GetVisibleWindow();
    const double cx = (shown.xmin + shown.xmax) / 2;
    const double cy = (shown.ymin + shown.ymax) / 2;
    const double halfW = area->Width() / s / 2;
    const double halfH = area->Height() / s / 2;
    Cpp_Graphics::SetFittedWindow(cx - halfW, cx + halfW, cy - halfH, cy + halfH);
    Cpp_Graphics::InvalidateScale();
}

void KeepScaleAndCorner(const Cpp_Graphics::ViewWindow& window, int dx, int dy) {
    const auto area = AreaAtKeptScale(window);
    if (!area) return;
    const double s = Cpp_Graphics::XScale();
    // The fitted area keeps its place on the screen: its top-left corner now shows what the
    // pixel (dx, dy) away from it showed.
    const double left = Cpp_Graphics::PixelToX(area->left + dx);
    const double top = Cpp_Graphics::PixelToY(area->top + dy);
    Cpp_Graphics::SetFittedWindow(left, left + area->Width() / s, top - area->Height() / s, top);
    Cpp_Graphics::InvalidateScale();
}

void KeepShownWindow() {
    if (Cpp_Graphics::ScaleIsStale() || !(Cpp_Graphics::XScale() > 0)) return;
    // What the area the next fit fills shows now, so that the fit keeps the scale and the
    // place of the drawing.
    const Cpp_Graphics::ViewWindow* window = Cpp_Graphics::WindowPointer();
    const platform::DeviceRect area =
        window
            ? FittedArea(window->ClientRect(), window->PixelsPerInchX(), window->PixelsPerInchY())
            : platform::DeviceRect{};
    const Cpp_Graphics::WorldRect shown = area.Width() > 0 && area.Height() > 0
                                              ? WorldShownIn(area)
                                              : Cpp_Graphics::GetVisibleWindow();
    Cpp_Graphics::SetFittedWindow(shown.xmin, shown.xmax, shown.ymin, shown.ymax);
}

bool GetScrollLimits(double& xLow, double& xHigh, double& yLow, double& yHigh) {
    if (!Cpp_Kliven4Data::CurrentDataSetOrNull()) return false;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    Cpp_Graphics::GetDataExtents(xmin, xmax, ymin, ymax);
    const Cpp_Graphics::WorldRect shown = Cpp_Graphics::GetVisibleWindow();
    xLow = std::min(xmin, shown.xmin);
    xHigh = std::max(xmax, shown.xmax);
    yLow = std::min(ymin, shown.ymin);
    yHigh = std::max(ymax, shown.ymax);
    return true;
}

bool GetVisibleWindowSize(double& width, double& height) {
    if (!Cpp_Kliven4Data::CurrentDataSetOrNull()) return false;
    const Cpp_Graphics::WorldRect shown = Cpp_Graphics::GetVisibleWindow();
    width = shown.xmax - shown.xmin;
    height = shown.ymax - shown.ymin;
    return true;
}

bool ScrollView(const Cpp_Graphics::ViewWindow& window, int position, int horizontal,
                int vertical) {
    double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0, width = 0, height = 0;
    if (!GetScrollLimits(xLow, xHigh, yLow, yHigh) || !GetVisibleWindowSize(width, height))
        return false;
    const platform::DeviceRect inner = InnerArea(window);
    const double f = std::clamp(position / static_cast<double>(kScrollLimit), 0.0, 1.0);
    const Cpp_Graphics::WorldRect shown = Cpp_Graphics::GetVisibleWindow();
    const double s = Cpp_Graphics::XScale();
    const auto step = [&](int code, int size, double toTarget) {
        switch (code) {
        case 0: return size / 10;
        case 1: return -(size / 10);
        case 2: return size;
        case 3: return -size;
        case 5: return static_cast<int>(toTarget * s);
        default: return 0;
        }
    };
    const int dx =
        step(horizontal, inner.Width(), shown.xmin - (xLow + f * (xHigh - width - xLow)));
    int dy = 0;
    if (dx == 0)
        dy =
            step(vertical, inner.Height(), (yLow + (1 - f) * (yHigh - height - yLow)) - shown.ymin);
    if (dx == 0 && dy == 0) return false;
    Cpp_Graphics::ScrollPixels(dx, dy);
    KeepShownWindow();
    return true;
}

Cpp_Graphics::WorldRect PageWindow(platform::DeviceContext& page,
                                   const Cpp_Graphics::ViewMapping& mapping,
                                   const platform::DeviceRect& area,
                                   Cpp_Graphics::ViewWindow* window) {
    Cpp_Graphics::WorldRect data;
    if (!initialized || !Cpp_Graphics::AskedFromExtents(mapping, data)) return mapping.world;
    try {
        Cpp_Graphics::SetWindowPointer(window);
        s_MeasuredPicture picture{area, Cpp_Graphics::PixelsPerInch(&page, true),
                                  Cpp_Graphics::PixelsPerInch(&page, false), true, mapping};
        return WithWhatIsDrawnAround(data, picture);
    } catch (...) {
        ReportEntryPointException("PageWindow");
        return mapping.world;
    }
}

bool DrawView(platform::DeviceContext& dc, const platform::DeviceRect& rect,
              Cpp_Graphics::ViewWindow* window, bool printing) {
    return DrawView(dc, Cpp_Graphics::ViewMappingInUse(), rect, window, printing);
}

bool DrawView(platform::DeviceContext& dc, Cpp_Graphics::ViewMapping& mapping,
              const platform::DeviceRect& rect, Cpp_Graphics::ViewWindow* window, bool printing) {
    if (!initialized) return false;
    try {
        Cpp_Graphics::SetWindowPointer(window);
        PaintProblemView(dc, mapping, rect, Cpp_Kliven4Data::CurrentDataSetOrNull(),
                         printing ? Cpp_Graphics::kOutputPrinter : Cpp_Graphics::kOutputScreen,
                         GetUnitSystem());
        return true;
    } catch (...) {
        ReportEntryPointException("DrawView");
        return false;
    }
}

void InitializeView(Cpp_Graphics::ViewWindow* window) {
    Cpp_Graphics::SetWindowPointer(window);
    InitializeViewDrawing();
    if (!Cpp_Graphics::StartupFlag()) {
        Cpp_Graphics::SetDataRangeX(0, 1000);
        Cpp_Graphics::SetDataRangeY(0, 1000);
    }
    initialized = true;
}

bool ViewInitialized() { return initialized; }

void ResetView() { initialized = false; }

}  // namespace app
