#pragma once
// The drawing state of the program: the view's mapping between world coordinates (length
// units, y upwards) and device pixels (y downwards), which navigation moves and input converts
// mouse pixels with, the data extents, the arrow-scale participants and the view's settings.
// All members are static. Drawing itself converts with the RenderContext it is given
// (graphics/render_context.h): each picture has its own mapping.
//
// Lines are clipped in world coordinates to a padded viewport before they are converted
// (ClipSegment, WorldPolylineToPixels), so a line leaving the view at a high zoom keeps its
// direction; the clamp of a pixel coordinate to plus or minus 32000 is only a last guard.

#include "core/dialog_slot.h"
#include "core/world_rect.h"
#include "platform/device_context.h"

#include <functional>
#include <string>
#include <vector>

struct s_ViewRecordType;  // a saved view (graphics/views.h)
class RenderContext;      // graphics/render_context.h

class Cpp_Graphics {
public:
    class Exc_NULLDeviceContext {};
    class Exc_ScaleFactorNotSet {};
    class Exc_LargestValueNotSet {};

    static constexpr int kOutputScreen = 3;
    static constexpr int kOutputPrinter = 4;
    static constexpr int kOutputDxf = 5;
    static constexpr int kPixelClamp = 32000;

    using WorldRect = s_WorldRect;

    // The mapping between world coordinates and device pixels of one picture, with the part of
    // the world it shows and the state of its fit: a value each picture owns (the view its own,
    // a printed page and a clipboard picture theirs), so that drawing one never moves another.
    struct ViewMapping {
        WorldRect world;    // the world window fitted into the drawing area
        WorldRect visible;  // the part of the world the picture shows
        // The world window asked for (the open, Zoom All, a zoom, Set Display Bounds, a saved
        // view): a resize of the view keeps it, a scroll or a wheel zoom moves it with the view.
        // A printed page fits it to the paper, not what the screen's shape adds around it.
        WorldRect asked;
        double xScale = 1.0, yScale = 1.0, xOffset = 0.0, yOffset = 0.0;
        bool stale = false;  // refitted at the next drawing
        // The screen's pixels in one pixel of the picture, which the arrow and force scales are
        // computed in: 0, the picture's own pixels; a printed page gives the screen's pixels per
        // inch over its own, so that its diagrams take as much of the paper as of the screen,
        // whatever the shape of the view's window.
        double arrowPixelRatio = 0.0;
        // The data's extents that Zoom All (and the open) made the window asked for of, with
        // that window: while the window asked for is still that one, a printed page takes in
        // what the drawing puts around the data at its own scale, not at the view's.
        WorldRect allData, allAsked;
        double originX = 0.0, originY = 0.0;
        platform::DeviceRect drawingArea, pageRect, clipRect;
        friend bool operator==(const ViewMapping&, const ViewMapping&) = default;
    };

    // Drawing done on the view outside painting (DrawOverlay).
    using OverlayDrawing = std::function<void(platform::DeviceContext&)>;
    // The same with a context of the overlay's device context on the view's mapping (DrawOnView).
    using OverlayContextDrawing = std::function<void(const RenderContext&)>;
    // A change of the data drawn in place on the view's kept picture of the data; it answers
    // the client pixels it touched.
    using PictureDrawing = std::function<platform::DeviceRect(platform::DeviceContext&)>;
    // The same with a context of the picture's device context on the view's mapping.
    using PictureContextDrawing = std::function<platform::DeviceRect(const RenderContext&)>;

    // The window whose client area is drawn (the view); the shell registers it.
    class ViewWindow {
    public:
        virtual ~ViewWindow() = default;
        virtual platform::DeviceRect ClientRect() const = 0;
        virtual int PixelsPerInchX() const = 0;
        virtual int PixelsPerInchY() const = 0;
        // Draws on the picture the view shows now, between paints (selection marks, rubber
        // bands, tool feedback). The device context starts in the exclusive-or raster mode, so
        // inverting drawing done twice leaves the picture as it was. Only the client pixels in
        // `touched` are shown again now; everything drawn must lie inside it. Answers false,
        // drawing nothing, when the window cannot draw between paints (the default).
        virtual bool DrawOverlay(const platform::DeviceRect& touched, const OverlayDrawing& draw) {
            (void)touched;
            (void)draw;
            return false;
        }
        // Draws on the kept picture of the data instead of drawing it again whole: the device
        // context is in the copy raster mode and clipped to where the data are drawn; only the
        // client pixels the drawing answers are shown again now. Answers false, calling nothing,
        // when the window keeps no picture that is up to date (the default): the caller changes
        // its data without drawing and has the whole picture drawn again.
        virtual bool DrawOnPicture(const PictureDrawing& draw) {
            (void)draw;
            return false;
        }
        // Draws the picture of the data again on the kept picture within the client rectangles
        // only, each exactly as a whole drawing draws it there; they are shown at the next
        // paint. Answers false, drawing nothing, when the window keeps no picture that is up to
        // date (the default): the caller has the whole picture drawn again.
        virtual bool RepaintOnPicture(const std::vector<platform::DeviceRect>& rects) {
            (void)rects;
            return false;
        }
    };

    // A drawing source whose arrows are scaled with the mapping (loads, reinforcement forces,
    // result displays). Registered by their owners in the order of recomputation.
    class ScaleParticipant {
    public:
        virtual ~ScaleParticipant() = default;
        // The scale for the mapping being fitted.
        virtual bool RecomputeScale(const ViewMapping& mapping, int unitSystem) = 0;
        virtual void SaveScale() {}
        virtual void RestoreScale() {}
    };

    // The "Window Bounds" dialog: filled with the world window and the explicit-window mode,
    // answers false on Cancel. Its window is registered in WindowBoundsDialogSlot(); the
    // stand-in cancels.
    struct WindowBoundsRecord {
        double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        int mode = 0;
    };
    class WindowBoundsDialog {
    public:
        virtual ~WindowBoundsDialog() = default;
        virtual bool Run(WindowBoundsRecord& record) = 0;
    };
    static DialogSlot<WindowBoundsDialog>& WindowBoundsDialogSlot();

    // Set-up and state. There is no current device context or output mode: each picture (the
    // view's paint, an overlay, a printed page, a clipboard picture) makes its own RenderContext
    // and passes it to every drawing routine.
    static void SetWindowPointer(ViewWindow* window) { window_ = window; }
    static ViewWindow* WindowPointer() { return window_; }
    // DrawOverlay on the registered view: `draw` gets a context of the overlay's device context
    // on the view's mapping, for the screen. False without a view or when the view cannot draw
    // between paints.
    static bool DrawOnView(const platform::DeviceRect& touched, const OverlayContextDrawing& draw);
    // The same on a given window and its mapping.
    static bool DrawOnView(ViewWindow& window, const ViewMapping& mapping,
                           const platform::DeviceRect& touched, const OverlayContextDrawing& draw);
    // DrawOnPicture on the registered view: `draw` gets a context of the picture's device context
    // on the view's mapping, for the screen. False (draw not called) without a view or a picture
    // up to date.
    static bool DrawOnPicture(const PictureContextDrawing& draw);
    static void InvalidateScale() { mapping_->stale = true; }
    static bool ScaleIsStale() { return mapping_->stale; }
    // Fits a picture's own mapping (the view's, a printed page's, a clipboard picture's) to the
    // rectangle; the arrow scales are computed for it. The forms without a mapping fit the view's.
    static bool SetScaleToFit(ViewMapping& mapping, int unitSystem, double left, double right,
                              double bottom, double top, int ppiX, int ppiY);
    static bool SetScaleToFit(int unitSystem, double left, double right, double bottom, double top,
                              int ppiX, int ppiY) {
        return SetScaleToFit(*mapping_, unitSystem, left, right, bottom, top, ppiX, ppiY);
    }
    static bool SetWindowCoordinates(ViewWindow* window, double xmin, double xmax, double ymin,
                                     double ymax, int unitSystem);
    static bool SetDisplayBounds(ViewWindow* window, int unitSystem);
    static void SetExplicitWindowMode(int mode) { explicitMode_ = mode; }
    static int ExplicitWindowMode() { return explicitMode_; }
    // The world window asked for: the view's next fit takes it, and a printed page.
    static void SetWindow(double xmin, double xmax, double ymin, double ymax);
    // The world window of the view's next fit alone (the view keeps its scale through a resize
    // or a scroll); the window asked for stays.
    static void SetFittedWindow(double xmin, double xmax, double ymin, double ymax);
    static void SetAskedWindow(const WorldRect& window) { mapping_->asked = window; }
    static void SetWindowFromPixels(int px1, int py1, int px2, int py2);
    static WorldRect GetWindow() { return mapping_->world; }
    static WorldRect GetAskedWindow() { return mapping_->asked; }
    // Notes that the window asked for is Zoom All's, made of the data's extents.
    static void SetAskedFromExtents(const WorldRect& data) {
        mapping_->allData = data;
        mapping_->allAsked = mapping_->asked;
    }
    // The data's extents when the mapping's window asked for is still Zoom All's.
    static bool AskedFromExtents(const ViewMapping& mapping, WorldRect& data);
    static void WindowToDataExtents();
    static void SetDataRangeX(double min, double max);
    static void SetDataRangeY(double min, double max);
    static void ExtendDataRange(double x, double y);
    static void ExtendDataRangeAxis(double value, bool isX);
    static void GetDataRange(double& min, double& max, bool isX);
    static void GetDataExtents(double& xmin, double& xmax, double& ymin, double& ymax);
    static void GetVisibleRange(double& min, double& max, bool isX);
    static WorldRect GetVisibleWindow() { return mapping_->visible; }
    static double VisibleYMin() { return mapping_->visible.ymin; }
    static bool IsVisible(double x, double y);
    static platform::DeviceRect GetDrawingArea();
    static void SetPrintRects(ViewMapping& mapping, int left, int top, int right, int bottom);
    static void SetPrintRects(int left, int top, int right, int bottom) {
        SetPrintRects(*mapping_, left, top, right, bottom);
    }
    static platform::DeviceRect GetPageRect() { return mapping_->pageRect; }
    static platform::DeviceRect GetClipRect() { return mapping_->clipRect; }
    static bool BlackAndWhite() { return blackAndWhite_; }
    static void SetBlackAndWhite(bool on) { blackAndWhite_ = on; }
    static void SetStartupFlag(bool flag) { startup_ = flag; }
    static bool StartupFlag() { return startup_; }

    // The mapping itself.
    static double XScale() { return mapping_->xScale; }
    static double YScale() { return mapping_->yScale; }
    static double XOffset() { return mapping_->xOffset; }
    static double YOffset() { return mapping_->yOffset; }

    // Conversions on the view's mapping (input: mouse pixels of the view).
    static int XToPixel(double x);
    static int YToPixel(double y);
    static platform::DevicePoint WorldToPixel(double x, double y);
    // Where the view lays the cells of fill patterns from: the whole pixel at or before the
    // world's origin, brought within a cell (8 pixels) of the page's corner, so that the
    // patterns move with the data when the view is scrolled.
    static platform::DevicePoint PatternOrigin();
    static platform::DevicePoint WorldToPixelShort(double x, double y) {
        return WorldToPixel(x, y);
    }
    static double PixelToX(double px);
    static double PixelToY(double py);
    static void PixelToWorldPoint(double px, double py, double& x, double& y);
    static double PixelsToWorldLength(double d);
    static double PixelsToWorldLengthX(double n);
    static double PixelsToWorldLengthY(double n);
    static int WorldLengthToPixelsX(double d);
    static int WorldLengthToPixelsY(double d);
    static double InchesToPixelsOnDC(const platform::DeviceContext& dc, double inches);
    static double MillimetresToPixels(const platform::DeviceContext& dc, double mm);
    static int PixelsPerInch(const platform::DeviceContext* dc, bool horizontal);
    static int DisplayPixelsToDisplayInches(bool horizontal);
    static double ScreenMagnification() { return screenMagnification_; }
    // A printed page is drawn in proportion to the screen: what the view draws a number of its
    // pixels wide, long or large takes as much of the paper as of the screen. The screen's
    // pixels per inch are the view's (96 without one); ScreenPixelsOnDevice gives the pixels of
    // a device context that show so many of the screen's: the same on the screen and on a
    // picture of it, the pixels per inch of the page over the screen's as many on a page, and at
    // least one for one or more.
    static int ScreenPixelsPerInch();
    static int ScreenPixelsOnDevice(const platform::DeviceContext& dc, double pixels);

    // Clipping in world coordinates (RenderContext::ClipBox: a picture's page padded by
    // kClipPadPixels, as a world box).
    static constexpr int kClipPadPixels = 64;
    // Cuts the segment to the box; false when nothing of it lies inside. t0 and t1 receive the
    // segment parameters of the kept part.
    static bool ClipSegment(const WorldRect& box, double& x1, double& y1, double& x2, double& y2,
                            double* t0 = nullptr, double* t1 = nullptr);

    // Navigation.
    static void ZoomInAt(double x, double y);
    static void ZoomOutAt(double x, double y);
    static void ZoomAtPixel(bool zoomIn, double px, double py);
    static void PanWindow(double x1, double y1, double x2, double y2);
    static void ScrollPixels(int dx, int dy);
    // The view registers its own mapping, which the static conversions and navigation use from
    // then on; nullptr goes back to the program's own mapping (the one used before any view
    // exists). Printed pages and clipboard pictures never register theirs: they draw with a
    // RenderContext on their own copy.
    static void RegisterViewMapping(ViewMapping* mapping);
    // The view's mapping goes out of use when the view goes: the program's own mapping takes its
    // value, so what comes next starts from what it showed.
    static void ReleaseMapping(const ViewMapping* mapping);
    // The view's mapping (the program's own before a view exists), which navigation moves.
    static ViewMapping& ViewMappingInUse() { return *mapping_; }
    // The arrow scales of the scale participants, kept over a drawing on a mapping of its own.
    static void SaveArrowScales();
    static void RestoreArrowScales();
    static void GetViewRecord(s_ViewRecordType& view);
    static void SetScaleState(double xmin, double xmax, double ymin, double ymax, double xOffset,
                              double xScale, double yOffset, double yScale, double visXmin,
                              double visXmax, double visYmin, double visYmax);

    // The largest load or force value that arrows are scaled to: kind 2 distributed load, 3 line
    // load, 4 reinforcement force. The dialog gets the label and the value and answers false on
    // Cancel; its window is registered in LargestValueDialogSlot(), the stand-in cancels.
    class LargestValueDialog {
    public:
        virtual ~LargestValueDialog() = default;
        virtual bool Run(const std::string& label, double& value) = 0;
    };
    static DialogSlot<LargestValueDialog>& LargestValueDialogSlot();
    static bool GetLargestValueForScaling(int kind, double& value);
    // The scaling dialog of the load or force diagrams a selected item belongs to (its kind's
    // row says which), registered in ScalingEditorSlot() by the loads: true when it changed the
    // scaling, which makes the next paint refit. The stand-in changes nothing.
    enum class e_LoadScaling { None, DistributedLoads, LineLoads, ReinforcementForces };
    class ScalingEditor {
    public:
        virtual ~ScalingEditor() = default;
        virtual bool Edit(e_LoadScaling diagrams) = 0;
    };
    static DialogSlot<ScalingEditor>& ScalingEditorSlot();
    static bool EditScaling(e_LoadScaling diagrams);

    // Arrow scaling participants (loads, reinforcement, result displays).
    static void AddScaleParticipant(ScaleParticipant* participant);

    // Back to the state before the view's first set-up (tests).
    static void Reset();

private:
    static bool RecomputeArrowScales(const ViewMapping& mapping, int unitSystem);
    // A render context without a device context on the view's mapping (the conversions above).
    static RenderContext Now();

    static ViewWindow* window_;
    static WorldRect data_;
    static int explicitMode_;
    static ViewMapping ownMapping_;
    static ViewMapping* mapping_;
    static double zoomFactor_;
    static double screenMagnification_;
    static bool startup_;
    static bool blackAndWhite_;
    static std::vector<ScaleParticipant*> participants_;
};
