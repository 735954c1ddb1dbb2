#pragma once
// The drawing view: everything is drawn through the device context into an image the size of
// the view (white background), which the view then shows. The view keeps the picture of the
// data (axes, data set, construction items, grid) between paints; a paint copies it and draws the
// selection marks, navigation figures and tool feedback over the copy. Redraw draws the data
// again (every change of the data, of the display selections or of the mapping comes with one);
// a zoom by the wheel shows the kept picture scaled at once and the exact drawing right after,
// and a scroll moves the kept picture and draws only what it uncovered (Scrolled). Rubber bands
// and outlines are drawn in XOR into the shown image between paints (DrawOverlay), so drawing
// one twice erases it; only the touched rectangle is shown again.

#include "editing/input/view_input.h"
#include "graphics/graphics.h"
#include "platform/device_context.h"

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

class DrawingView : public QWidget {
    Q_OBJECT
public:
    explicit DrawingView(QWidget* parent = nullptr);
    ~DrawingView() override;

    // What a paint draws after the white background: the picture of the data, which the view
    // keeps. A handler set here draws the whole picture (no marks are drawn over it).
    using PaintHandler = std::function<void(platform::DeviceContext&)>;
    void SetPaintHandler(PaintHandler handler) {
        paintHandler_ = std::move(handler);
        marksHandler_ = nullptr;
        placementHandler_ = nullptr;
        Redraw();
    }

    // Draws onto what is shown now, without a full repaint (rubber bands, marks): the device
    // context starts in the XOR raster mode and is clipped to `touched` (client pixels), and
    // only that rectangle of the widget is updated. A picture waiting for its repaint is
    // rendered first, so the drawing lands on what the next paint shows. False when the
    // drawing failed (reported as any failed call) or `touched` misses the view.
    bool DrawOverlay(const platform::DeviceRect& touched, const Cpp_Graphics::OverlayDrawing& draw);
    // Draws a change of the data on the kept picture (copy raster mode, clipped to where the
    // data are drawn), and shows again the pixels the drawing answers, with the marks over
    // them. False, calling nothing, when the picture is not up to date (it is drawn again whole
    // at the next paint anyway).
    bool DrawOnPicture(const Cpp_Graphics::PictureDrawing& draw);
    // Draws the picture of the data again within the rectangles (client pixels) only, on the
    // kept picture, exactly as a whole drawing draws it there (a change of the data drawn on
    // the rectangles it touched); the view shows them with the marks at the next paint. False,
    // drawing nothing, when the picture is not up to date.
    bool RepaintOnPicture(const std::vector<platform::DeviceRect>& rects);
    // The kept picture of the data.
    const QImage& Picture() const { return picture_; }
    // How many times the kept picture was drawn whole.
    int WholePictures() const { return wholePictures_; }

    // Draws the whole picture again, data included, at the next paint.
    void Redraw();
    // How many times a picture kept from another size of the view was taken up again (a bar
    // that went as it came).
    int PicturesTakenUp() const { return picturesTakenUp_; }
    // Draws the marks over the kept picture again at the next paint (the picture is kept).
    void MarksChanged();
    // Moves what the view shows by dx, dy pixels (the world moves with the picture); see
    // Scrolled.
    void ScrollBy(int dx, int dy);
    // The mapping was moved by whole pixels (a scroll): the next paint moves the kept picture
    // and draws only what the move uncovered and the axes; the exact picture (the labels placed
    // again for the new window) follows once the scrolling pauses.
    void Scrolled();
    // How long the scrolling must pause before the exact picture is drawn.
    static constexpr int kExactAfterScrollMs = 150;
    // The picture shown is a moved, scaled or kept one whose exact drawing is still to come
    // (its pause not yet over, or the scaled picture's drawing not yet run).
    bool ExactPictureToCome() const { return exactAfterScroll_->isActive() || exactPending_; }

    // The interpolation display message: the interpolation tool's value labels shown or not,
    // and the view drawn again.
    void OnInterpolationDisplayMessage(bool showValues);

    // The image last shown.
    const QImage& Image() const { return imageIsPicture_ ? picture_ : image_; }

    // What the status line says while the view cannot be drawn (the memory for its pictures, or
    // for the window's own, ran out); the view tries again every kPaintAgainMs until a paint
    // draws, whatever it shows meanwhile (another document opened, a read under way). Until then
    // the status line keeps saying so: what the program says there meanwhile is kept, and said
    // once the view draws (what it said before, when nothing was said).
    static constexpr const char* kCannotDraw =
        "Not enough memory to draw the view: it is drawn again as soon as there is.";
    static constexpr int kPaintAgainMs = 500;
    bool CannotDraw() const { return cannotDraw_; }

    // The view's own mapping between world and pixels, which its paints draw with and its input
    // converts with.
    const Cpp_Graphics::ViewMapping& Mapping() const { return mapping_; }

    // The view as the drawing state sees it: client rectangle and resolution.
    Cpp_Graphics::ViewWindow* ViewWindow() { return &window_; }

    // Called with the world point under the cursor when the mouse moves (without an input host).
    std::function<void(double x, double y)> onCursorMoved;

    // Where the mouse and the keys go (the frame's), and what a click that changed the
    // document calls. Without a host the view only reports the cursor and zooms by the wheel.
    void SetInputHost(ViewInputHost* host, std::function<void()> documentModified);
    ViewInputHost* InputHost() const { return input_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QRect DataArea() const;
    class Window final : public Cpp_Graphics::ViewWindow {
    public:
        explicit Window(DrawingView& view) : view_(view) {}
        platform::DeviceRect ClientRect() const override;
        int PixelsPerInchX() const override;
        int PixelsPerInchY() const override;
        bool DrawOverlay(const platform::DeviceRect& touched,
                         const Cpp_Graphics::OverlayDrawing& draw) override {
            return view_.DrawOverlay(touched, draw);
        }
        bool DrawOnPicture(const Cpp_Graphics::PictureDrawing& draw) override {
            return view_.DrawOnPicture(draw);
        }
        bool RepaintOnPicture(const std::vector<platform::DeviceRect>& rects) override {
            return view_.RepaintOnPicture(rects);
        }

    private:
        DrawingView& view_;
    };
    // The scales and offsets of the mapping.
    struct Transform {
        double xScale = 0, yScale = 0, xOffset = 0, yOffset = 0;
        friend bool operator==(const Transform&, const Transform&) = default;
    };
    static Transform CurrentTransform();
    // The same scales but for the last bits of their arithmetic.
    static bool SameScale(const Transform& a, const Transform& b);
    // The same mapping but for the last bits of its arithmetic.
    static bool NearTransform(const Transform& a, const Transform& b);
    // How far a pixel of `from` lies in `to` when both have one scale and their offsets differ
    // by whole pixels; nothing otherwise.
    static std::optional<QPoint> WholePixelMove(const Transform& from, const Transform& to);
    // The view's mapping set to exactly the transform, the axes laid out on it.
    void TakeTransform(const Transform& t);
    void RenderImage();
    // Whether the marks draw anything now (drawn on a device that only records).
    bool MarksToDraw();
    // The kept picture copied into the image the marks are drawn on.
    void CopyPictureToImage();
    // The data layers drawn into the kept picture, within area (client pixels), in one pass.
    void RenderPicture(const QRegion& area);
    // The kept picture scaled to the mapping when the wheel zoomed it since it was drawn; false
    // (nothing done) otherwise.
    bool ShowScaledPicture();
    // The kept picture moved to the mapping when a scroll moved it by whole pixels since it was
    // drawn, and what the move uncovered drawn; false (nothing done) otherwise.
    bool MovePicture();
    // The axes laid out for the whole view on the current mapping.
    void FitAxes();
    // After a bar appeared or went (barResize_): the kept picture moved into a picture of the
    // view's new size and what the view uncovered drawn, with the axes, the exact picture
    // following once the view pauses; false (the picture to be drawn again whole) when the
    // mapping did not keep the picture's scale.
    bool ResizePicture();
    // The kept picture is the exact whole picture of the mapping in use (whatever its size).
    bool PictureShowsMapping() const;
    // Draws the picture again whole at the next paint, keeping the picture of another size
    // (the exact drawing once the view pauses: the data are those both pictures show).
    void DrawExactAgain();
    // The region of a change of the data drawn on the kept picture: the picture of the other
    // size is to have it drawn too when taken up.
    void NoteChangeForOtherSize(const QRegion& region);
    // After a bar's resize: the picture the view kept when it last had this size and mapping,
    // taken up again with what is placed for the window placed for it and the changes since
    // drawn on it (the picture it replaces kept in its place); false when there is none.
    bool TakeUpOtherPicture();
    // The picture in use kept as the one of the other size (the bar's resize moves it away),
    // exact or waiting for its exact drawing.
    void KeepPictureAsOther();
    // Draws the region (client pixels within the data) on the kept picture in one pass, as a
    // whole drawing draws it there.
    void DrawRegionOnPicture(const QRegion& region);
    // DrawRegionOnPicture, and then where the labels the drawing placed differ from those the
    // picture had (outside the data area's inside, `data`, none are drawn); what was drawn in all.
    QRegion DrawRegionAndMovedLabels(const QRegion& region, const QRect& data);
    // The kept picture's area shown again with the marks over it at the next paint.
    void ShowPictureArea(const QRect& area);
    // The areas of the picture changed since the image was made, copied into it with the marks
    // drawn over them again.
    void ShowPendingArea();
    void LeftButtonDown(QMouseEvent* event);
    // The paint drew nothing: the images it needed could not be had (windowStore: the window's
    // own, which is made again before the next try). Frees the view's pictures, says so and tries
    // again later.
    void NotDrawn(bool windowStore);
    // The next try: the window's image made again when it was missing, then a paint.
    void PaintAgain();
    // A paint drew after paints that could not.
    void DrawnAgain();
    // Stands in for the status line while the view cannot draw.
    class StatusHold;
    bool cannotDraw_ = false;
    bool remakeWindowStore_ = false;
    bool dataNotDrawn_ = false;  // the drawing of the data on the picture failed (its memory)
    std::unique_ptr<StatusHold> statusHold_;
    QTimer* paintAgain_;
    ViewInputHost* input_ = nullptr;
    // The view's own mapping between world and pixels: drawing and input use it while the view
    // lives (a printed page and a clipboard picture draw on copies of their own).
    Cpp_Graphics::ViewMapping mapping_;
    std::function<void()> documentModified_;
    Window window_{*this};
    PaintHandler paintHandler_;
    PaintHandler marksHandler_;
    PaintHandler placementHandler_;   // lays out what the drawings place for the window
    platform::DeviceRect paintRect_;  // the client rectangle, moved while a strip is drawn
    QImage picture_;                  // the data layers as last drawn
    QImage stripPart_;                // the image the last strips were drawn in
    QImage regionPage_;               // the page the last rectangles of a change were drawn on
    QImage otherRegionPage_;          // and the one of the view's other size
    Transform pictureTransform_;      // the mapping they were drawn with
    bool pictureStale_ = true;
    bool exactPending_ = false;  // a scaled picture is shown; the exact one follows
    QTimer* exactAfterScroll_;   // draws the exact picture once a scroll pauses
    QImage image_;
    QImage otherImage_;            // the image shown at the view's other size, its memory kept
    bool imageIsPicture_ = false;  // no marks: the kept picture is what is shown
    QRect pendingArea_;            // of the picture, changed since the image was made
    bool stale_ = true;
    int wholePictures_ = 0;
    // The frame's size and the view's top-left corner in it at the last resize: a resize inside
    // a frame of the same size comes from a bar that appeared or went.
    QSize frameSize_;
    QPoint corner_;
    // A bar appeared or went since the picture was drawn: the mapping the picture moves to and
    // how far the view's corner moved on the screen.
    struct BarResize {
        Transform transform;
        QPoint move;
    };
    std::optional<BarResize> barResize_;
    // The exact picture of the view's other size (before a bar appeared or went), its mapping,
    // and the region (its own pixels) of the changes of the data drawn since on the picture in
    // use: a bar that goes as it came takes it up again instead of drawing what it uncovers.
    struct OtherPicture {
        QImage image;
        Transform transform;
        QRegion changed;
        bool approximate = false;   // waiting for its exact drawing when it was left
        std::vector<QRect> labels;  // where its labels stand
    };
    std::optional<OtherPicture> other_;
    bool approximate_ = false;  // what is placed for the window waits for the exact picture
    // Where the picture's labels stand (contour values, material numbers), as its last pass over
    // the data placed them.
    std::vector<QRect> pictureLabels_;
    // Takes the labels of the pass over the data a drawing on the picture made (if it made one),
    // on a mapping moved by `offset` pixels.
    void NoteLabelsDrawn(std::uint64_t passesBefore, QPoint offset);
    int picturesTakenUp_ = 0;
};

}  // namespace app
