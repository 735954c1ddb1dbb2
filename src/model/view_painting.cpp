#include "model/view_painting.h"

#include "model/analysis_layers.h"

#include "graphics/axes.h"
#include "graphics/graphic_grid.h"
#include "graphics/graphics.h"
#include "graphics/label_areas.h"
#include "graphics/level_of_detail.h"
#include "graphics/line_styles.h"
#include "graphics/palette.h"
#include "graphics/print_header_footer.h"
#include "graphics/render_context.h"
#include "model/data_set.h"
#include "model/exception_report.h"
#include "model/load_drawing_layers.h"
#include "model/subsystem_registration.h"
#include "model/view_layers.h"
#include "profile/material_table_drawing.h"
#include "registry/view_preparations.h"

#include <algorithm>

namespace {

// Parts of the page drawn alone, each strictly inside the frame (off its lines).
bool StripsInsideFrame(const platform::DeviceRect& frame) {
    const std::vector<platform::DeviceRect>& strips = UncoveredStripRects();
    const platform::DeviceRect f = frame.Normalized();
    return !strips.empty() &&
           std::all_of(strips.begin(), strips.end(), [&f](const platform::DeviceRect& r) {
               const platform::DeviceRect n = r.Normalized();
               return n.left > f.left && n.right <= f.right && n.top > f.top &&
                      n.bottom <= f.bottom;
           });
}

}  // namespace

void InitializeViewDrawing() {
    RegisterDrawingLayers();
    Cpp_WindowsPalette::Create();
    Cpp_GraphicInit::InitializeLineStyles();
    Cpp_PrintHeaderFooter::InitializeDefaults();
    try {
        Cpp_GraphicGrid::ExchangeSettings(true);
        Cpp_GraphicGrid::InitializeGridSettings();
    } catch (...) {}
    if (!Cpp_Graphics::StartupFlag()) {
        Cpp_Graphics::SetWindow(0, 1000, 0, 1000);
        Cpp_Graphics::InvalidateScale();
    }
}

void PaintProblemViewLayers(platform::DeviceContext& dc, Cpp_Graphics::ViewMapping& mapping,
                            const platform::DeviceRect& rect, Cpp_Kliven4DataSet* dataSet,
                            int outputMode, int unitSystem, e_ViewLayers layers) {
    // The picture is drawn with its own mapping, fitted here to the rectangle.
    const RenderContext rc(dc, mapping, outputMode);
    const label_areas::OneDrawing labels;
    try {
        if (Cpp_GraphicInit::StyleCount() == 0) Cpp_GraphicInit::InitializeLineStyles();
        const int ppiX = Cpp_Graphics::PixelsPerInch(&dc, true);
        const int ppiY = Cpp_Graphics::PixelsPerInch(&dc, false);
        Cpp_Graphics::SetScaleToFit(mapping, unitSystem, rect.left, rect.right, rect.bottom,
                                    rect.top, ppiX, ppiY);
        Cpp_Graphics::SetPrintRects(mapping, rect.left, rect.top, rect.right, rect.bottom);
        if (mapping.stale) return;
        if (layers == e_ViewLayers::Placement) {
            if (dataSet) RunViewPreparations(rc, *dataSet);
            return;
        }
        const bool screen = outputMode == Cpp_Graphics::kOutputScreen;
        if (screen) dc.SetBrushOrigin(rc.PatternOrigin());
        if (layers != e_ViewLayers::Marks) {
            if (screen)
                Cpp_GraphicGrid::ComputeGridPositions(rc, rect.left, rect.top, rect.right,
                                                      rect.bottom);
            if (dataSet) RunViewPreparations(rc, *dataSet);
            const platform::DeviceRect frame = Cpp_Axes::AxesShown() ? Cpp_Axes::Frame() : rect;
            // The axes lie on and outside the frame: a page confined within it (the rectangles
            // of a change of the data) meets none of them.
            const bool axesDrawn = Cpp_Axes::AxesShown() && !StripsInsideFrame(frame);
            if (axesDrawn) Cpp_Axes::DrawAxes(rc, rect.left, rect.top, rect.right, rect.bottom);
            // The data are drawn within the frame: a page that misses it (a strip of the axes
            // drawn alone) gets no data.
            const bool dataOnPage = frame.Meets(dc.PageRect());
            // The lowest y shown is that of the frame's bottom, below the fitted area by its
            // margin: the lowest material's fill reaches the frame wherever the window's bottom
            // lies, so a picture moved up by a scroll has no unfilled band above the strip
            // drawn below it.
            const double lowestShown =
                std::min(rc.VisibleYMin(), rc.PixelToY(frame.Normalized().bottom));
            if (dataSet && dataOnPage)
                dataSet->Draw(rc, lowestShown, true, frame.left, frame.top, frame.right,
                              frame.bottom);
            {
                platform::ScopedDcState state(dc);
                RunAfterDataDrawings(e_AfterDataStep::ConstructionItems, rc, dataSet);
            }
            if (screen && dataOnPage) {
                platform::ScopedDcState state(dc);
                dc.SetClipRect(frame);
                Cpp_GraphicGrid::DrawGrid(rc);
                // The material tables lie on their opaque boxes over the grid too, so that no
                // grid line runs through their text.
                if (dataSet)
                    DrawMaterialTables(rc, dataSet->MaterialData(), dataSet->IsMultiStage(), frame);
            }
            // The fills reach the frame (the lowest material's to its bottom) and the clip to
            // it holds its lines' inner half: the frame is drawn whole over them.
            if (axesDrawn && dataOnPage) Cpp_Axes::DrawFrame(rc);
        }
        if (screen && layers != e_ViewLayers::Data) {
            for (e_AfterDataStep step :
                 {e_AfterDataStep::SelectionMarks, e_AfterDataStep::NavigationFigures,
                  e_AfterDataStep::ToolFeedback}) {
                platform::ScopedDcState state(dc);
                RunAfterDataDrawings(step, rc, dataSet);
            }
        }
    } catch (...) {
        // What was drawn stays; the failure is reported like that of any entry point.
        ReportEntryPointException("DrawView");
    }
}

void PaintProblemView(platform::DeviceContext& dc, Cpp_Graphics::ViewMapping& mapping,
                      const platform::DeviceRect& rect, Cpp_Kliven4DataSet* dataSet, int outputMode,
                      int unitSystem) {
    PaintProblemViewLayers(dc, mapping, rect, dataSet, outputMode, unitSystem, e_ViewLayers::All);
}

void PaintProblemView(platform::DeviceContext& dc, const platform::DeviceRect& rect,
                      Cpp_Kliven4DataSet* dataSet, int outputMode, int unitSystem) {
    PaintProblemView(dc, Cpp_Graphics::ViewMappingInUse(), rect, dataSet, outputMode, unitSystem);
}

void ZoomToExtents(double xmin, double xmax, double ymin, double ymax) {
    Cpp_Graphics::SetDataRangeX(xmin, xmax);
    Cpp_Graphics::SetDataRangeY(ymin, ymax);
    UpdateLoadScaleMaxima();
    UpdateSliceScaleMaxima();
    Cpp_Graphics::WindowToDataExtents();
}
