#include "graphics/print_page.h"

#include "graphics/print_header_footer.h"
#include "graphics/render_context.h"
#include "platform/services.h"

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

void DrawPrintedPage(platform::DeviceContext& page, const std::string& heading,
                     const std::string& fileName, const PictureDrawFunction& draw) {
    // The page's own mapping: the view's world window, fitted to the page when it is drawn.
    Cpp_Graphics::ViewMapping mapping = Cpp_Graphics::ViewMappingInUse();
    mapping.stale = true;
    KeptArrowScales kept;
    Cpp_PrintHeaderFooter::ComputePrintMargins(page);
    Cpp_PrintHeaderFooter::DefaultText(RenderContext(page, mapping, Cpp_Graphics::kOutputPrinter),
                                       heading, fileName);
    if (draw) draw(page, mapping, Cpp_PrintHeaderFooter::CopyPrintMargins());
}

bool PrintDrawing(const platform::PrintRequest& request, const std::string& heading,
                  const std::string& fileName, const PictureDrawFunction& draw) {
    std::unique_ptr<platform::PrintJob> job = platform::Services().Printing().BeginPrint(request);
    if (!job) return false;
    bool ok = true;
    try {
        DrawPrintedPage(job->Page(), heading, fileName, draw);
    } catch (...) {
        ok = false;
    }
    if (!job->End()) ok = false;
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
