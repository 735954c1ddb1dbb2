#include "graphics/print_page.h"

#include "core/message_boxes.h"
#include "graphics/axes.h"
#include "graphics/print_header_footer.h"
#include "graphics/render_context.h"
#include "platform/services.h"

#include <algorithm>

namespace {

// The arrow scales computed for a picture's own mapping are the view's again after it.
class KeptArrowScales {
public:
    KeptArrowScales() { Cpp_Graphics::SaveArrowScales(); }
    ~KeptArrowScales() { Cpp_Graphics::RestoreArrowScales(); }
    KeptArrowScales(const KeptArrowScales&) = delete;
    KeptArrowScales& operator=(const KeptArrowScales&) = delete;
};

}  // namespace

Cpp_Graphics::WorldRect PrintedWindow() {
    const Cpp_Graphics::ViewMapping& view = Cpp_Graphics::ViewMappingInUse();
    const bool asked = view.asked.xmin < view.asked.xmax || view.asked.ymin < view.asked.ymax;
    return asked ? view.asked : view.world;
}

platform::PageOrientation PrintedOrientation() {
    Cpp_Graphics::WorldRect data;
    if (Cpp_Graphics::AskedFromExtents(Cpp_Graphics::ViewMappingInUse(), data))
        return SuitedOrientation(data);
    return SuitedOrientation(PrintedWindow());
}

platform::PageOrientation SuitedOrientation(const Cpp_Graphics::WorldRect& window) {
    const double width = window.xmax - window.xmin, height = window.ymax - window.ymin;
    if (!(width > 0) && !(height > 0)) return platform::PageOrientation::Any;
    return width > height ? platform::PageOrientation::Landscape
                          : platform::PageOrientation::Portrait;
}

platform::DeviceRect PageAreaOfDrawing(const platform::DeviceRect& area,
                                       const Cpp_Graphics::WorldRect& window, int ppiX, int ppiY) {
    const double width = window.xmax - window.xmin, height = window.ymax - window.ymin;
    if (!(width > 0) || !(height > 0) || ppiX <= 0 || ppiY <= 0) return area;
    // What the fit keeps free around the world window: the axis band and a tenth of an inch.
    int bandX = static_cast<int>(0.1 * ppiX), bandY = static_cast<int>(0.1 * ppiY);
    if (Cpp_Axes::AxesShown()) {
        bandX += static_cast<int>(Cpp_Axes::AxisMarginInches() * ppiX);
        bandY += static_cast<int>(Cpp_Axes::AxisMarginInches() * ppiY);
    }
    const int innerW = area.Width() - 2 * bandX, innerH = area.Height() - 2 * bandY;
    if (innerW <= 0 || innerH <= 0) return area;
    const double scale = std::min(innerW / width, innerH / height);
    // The side the scale came from keeps the whole area; the other one is cut to the window's
    // length at that scale (a pixel over, so that the fit takes the same side again), centred.
    platform::DeviceRect r = area;
    if (innerW / width <= innerH / height) {
        const int h = std::min(area.Height(), static_cast<int>(height * scale) + 1 + 2 * bandY);
        r.top = area.top + (area.Height() - h) / 2;
        r.bottom = r.top + h;
    } else {
        const int w = std::min(area.Width(), static_cast<int>(width * scale) + 1 + 2 * bandX);
        r.left = area.left + (area.Width() - w) / 2;
        r.right = r.left + w;
    }
    return r;
}

void DrawPrintedPage(platform::DeviceContext& page, const std::string& heading,
                     const std::string& fileName, const PictureDrawFunction& draw,
                     const PageWindowFunction& window) {
    // The page's own mapping: the world window asked for, fitted to the page when it is drawn,
    // with the load and force diagrams taking as much of the paper as of the screen.
    Cpp_Graphics::ViewMapping mapping = Cpp_Graphics::ViewMappingInUse();
    mapping.world = PrintedWindow();
    mapping.arrowPixelRatio = Cpp_Graphics::ScreenPixelsPerInch() /
                              static_cast<double>(Cpp_Graphics::PixelsPerInch(&page, true));
    mapping.stale = true;
    KeptArrowScales kept;
    // The fill patterns' cells as large on paper as on the screen.
    page.SetPatternScale(Cpp_Graphics::PixelsPerInch(&page, true) /
                         static_cast<double>(Cpp_Graphics::ScreenPixelsPerInch()));
    Cpp_PrintHeaderFooter::ComputePrintMargins(page);
    Cpp_PrintHeaderFooter::DefaultText(RenderContext(page, mapping, Cpp_Graphics::kOutputPrinter),
                                       heading, fileName);
    const platform::DeviceRect between = Cpp_PrintHeaderFooter::CopyPrintMargins();
    if (window) {
        mapping.world = window(page, mapping, between);
        mapping.stale = true;
    }
    // The drawing takes the part of the area between header and footer that the window fills
    // at the page's scale: the axes and the fills end where the view's picture ends, not at
    // the edge of the paper.
    const platform::DeviceRect area =
        PageAreaOfDrawing(between, mapping.world, Cpp_Graphics::PixelsPerInch(&page, true),
                          Cpp_Graphics::PixelsPerInch(&page, false));
    if (draw) draw(page, mapping, area);
}

bool PrintDrawing(const platform::PrintRequest& request, const std::string& heading,
                  const std::string& fileName, const PictureDrawFunction& draw,
                  const PageWindowFunction& window) {
    platform::PrintRequest asked = request;
    if (asked.orientation == platform::PageOrientation::Any)
        asked.orientation = PrintedOrientation();
    return PrintDrawingOn(platform::Services().Printing().BeginPrint(asked), heading, fileName,
                          draw, window);
}

bool PrintDrawingOn(std::unique_ptr<platform::PrintJob> job, const std::string& heading,
                    const std::string& fileName, const PictureDrawFunction& draw,
                    const PageWindowFunction& window) {
    if (!job) return false;
    bool ok = true;
    try {
        DrawPrintedPage(job->Page(), heading, fileName, draw, window);
    } catch (...) {
        ok = false;
    }
    if (!job->End()) {
        ok = false;
        // A file that could not be written whole is named with the system's reason, as a save
        // names its file; the file stays as it was.
        if (!job->File().empty()) {
            const std::string reason = job->FailureReason();
            ShowErrorMessage(
                "File I/O Error",
                "Unable to print to the file " + job->File().string() + " (" +
                    (reason.empty() ? std::string("the file could not be written") : reason) +
                    ").  The previous file, if any, was kept.");
        }
    }
    return ok;
}

bool CopyDrawingToClipboard(int width, int height, int ppi, const PictureDrawFunction& draw) {
    if (width <= 0 || height <= 0 || ppi <= 0) return false;
    // The picture's own mapping: a copy of the view's, fitted to the picture when it is drawn.
    Cpp_Graphics::ViewMapping mapping = Cpp_Graphics::ViewMappingInUse();
    KeptArrowScales kept;
    return platform::Services().PictureCopy().CopyPicture(
        width, height, ppi, [&](platform::DeviceContext& dc, const platform::DeviceRect& rect) {
            if (draw) draw(dc, mapping, rect);
        });
}
