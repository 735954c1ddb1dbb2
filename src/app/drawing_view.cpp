#include "app/drawing_view.h"

#include "editing/input/tool.h"
#include "editing/tools/interpolation_value_edit.h"

#include "app/guarded_call.h"
#include "platform/qt/image_dc.h"
#include "platform/recording_dc.h"
#include "platform/services.h"

#include "app/draw_view.h"
#include "core/units.h"
#include "core/vector_state.h"
#include "graphics/axes.h"
#include "graphics/label_areas.h"
#include "graphics/level_of_detail.h"
#include "graphics/views.h"
#include "model/data_sets.h"
#include "model/exception_report.h"
#include "model/view_layers.h"

#include <QBackingStore>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace app {

namespace {

// The given layers of the current data set on the screen (DrawView in parts).
void DrawLayers(platform::DeviceContext& dc, Cpp_Graphics::ViewMapping& mapping,
                const platform::DeviceRect& rect, Cpp_Graphics::ViewWindow* window,
                e_ViewLayers layers) {
    if (!ViewInitialized()) return;
    Cpp_Graphics::SetWindowPointer(window);
    PaintProblemViewLayers(dc, mapping, rect, Cpp_Kliven4Data::CurrentDataSetOrNull(),
                           Cpp_Graphics::kOutputScreen, GetUnitSystem(), layers);
}

}  // namespace

DrawingView::DrawingView(QWidget* parent)
    : QWidget(parent), mapping_(Cpp_Graphics::ViewMappingInUse()) {
    Cpp_Graphics::RegisterViewMapping(&mapping_);
    setObjectName("drawingView");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(200, 150);
    paintHandler_ = [this](platform::DeviceContext& dc) {
        DrawLayers(dc, mapping_, paintRect_, &window_, e_ViewLayers::Data);
    };
    marksHandler_ = [this](platform::DeviceContext& dc) {
        DrawLayers(dc, mapping_, window_.ClientRect(), &window_, e_ViewLayers::Marks);
    };
    placementHandler_ = [this](platform::DeviceContext& dc) {
        DrawLayers(dc, mapping_, window_.ClientRect(), &window_, e_ViewLayers::Placement);
    };
    exactAfterScroll_ = new QTimer(this);
    exactAfterScroll_->setSingleShot(true);
    exactAfterScroll_->setInterval(kExactAfterScrollMs);
    connect(exactAfterScroll_, &QTimer::timeout, this, [this] { DrawExactAgain(); });
    // Runs from the first paint that cannot draw to the first that draws.
    paintAgain_ = new QTimer(this);
    paintAgain_->setInterval(kPaintAgainMs);
    connect(paintAgain_, &QTimer::timeout, this, [this] { PaintAgain(); });
}

// The status line as the program sees it while the view cannot draw: the line itself keeps
// saying why, and the text the program gives it meanwhile is kept for when the view draws.
class DrawingView::StatusHold final : public platform::StatusLineService {
public:
    StatusHold() : line_(platform::Services().StatusLine()), kept_(line_.Text()) {
        line_.SetText(kCannotDraw);
        platform::Services().SetStatusLine(this);
    }
    // The line says the text kept, when it is still the program's status line.
    ~StatusHold() override {
        if (&platform::Services().StatusLine() != this) return;
        platform::Services().SetStatusLine(&line_);
        line_.SetText(kept_);
    }
    StatusHold(const StatusHold&) = delete;
    StatusHold& operator=(const StatusHold&) = delete;

    void SetText(const std::string& text) override { kept_ = text; }
    void SetPaneText(int pane, const std::string& text) override {
        if (pane == 0)
            SetText(text);
        else
            line_.SetPaneText(pane, text);
    }
    std::string Text() const override { return kept_; }

private:
    platform::StatusLineService& line_;
    std::string kept_;
};

DrawingView::~DrawingView() {
    statusHold_.reset();
    Cpp_Graphics::ReleaseMapping(&mapping_);
}

platform::DeviceRect DrawingView::Window::ClientRect() const {
    return {0, 0, view_.width(), view_.height()};
}
int DrawingView::Window::PixelsPerInchX() const { return view_.logicalDpiX(); }
int DrawingView::Window::PixelsPerInchY() const { return view_.logicalDpiY(); }

namespace {

s_ViewInput InputRecord(const QPointF& position, Qt::MouseButtons buttons,
                        Qt::KeyboardModifiers modifiers) {
    s_ViewInput in;
    in.device = {static_cast<int>(position.x()), static_cast<int>(position.y())};
    Cpp_Graphics::PixelToWorldPoint(in.device.x, in.device.y, in.world.x, in.world.y);
    if (buttons & Qt::LeftButton) in.buttons |= MouseButtonLeft;
    if (buttons & Qt::RightButton) in.buttons |= MouseButtonRight;
    if (buttons & Qt::MiddleButton) in.buttons |= MouseButtonMiddle;
    in.shift = modifiers & Qt::ShiftModifier;
    in.control = modifiers & Qt::ControlModifier;
    in.alt = modifiers & Qt::AltModifier;
    return in;
}

// The virtual key of the keys the view input handles, 0 for the others.
int ViewKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Backspace: return ViewKeyBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter: return ViewKeyEnter;
    case Qt::Key_Escape: return ViewKeyEscape;
    case Qt::Key_Left: return ViewKeyArrowLeft;
    case Qt::Key_Up: return ViewKeyArrowUp;
    case Qt::Key_Right: return ViewKeyArrowRight;
    case Qt::Key_Down: return ViewKeyArrowDown;
    case Qt::Key_Delete: return ViewKeyDelete;
    default: return 0;
    }
}

}  // namespace

void DrawingView::SetInputHost(ViewInputHost* host, std::function<void()> documentModified) {
    input_ = host;
    documentModified_ = std::move(documentModified);
}

void DrawingView::LeftButtonDown(QMouseEvent* event) {
    GuardedCall("DrawingView::mousePressEvent", [&] {
        bool redraw = false;
        const s_ViewInput in = InputRecord(event->position(), event->buttons(), event->modifiers());
        const bool modified = ViewLButtonDown(*input_, in, redraw);
        if (modified && documentModified_) documentModified_();
        if (redraw) Redraw();
    });
}

void DrawingView::mousePressEvent(QMouseEvent* event) {
    // A click on the drawing gives it the keys, whatever had them.
    setFocus(Qt::MouseFocusReason);
    if (!input_) return QWidget::mousePressEvent(event);
    event->accept();
    if (event->button() == Qt::LeftButton) {
        LeftButtonDown(event);
    } else if (event->button() == Qt::RightButton) {
        GuardedCall("DrawingView::mousePressEvent", [&] {
            bool redraw = false;
            const s_ViewInput in =
                InputRecord(event->position(), event->buttons(), event->modifiers());
            ViewRButtonDown(*input_, in, redraw);
            if (redraw) Redraw();
        });
    }
}

// The second press of a double click is a press like the first.
void DrawingView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!input_) return QWidget::mouseDoubleClickEvent(event);
    event->accept();
    if (event->button() == Qt::LeftButton) LeftButtonDown(event);
}

void DrawingView::mouseReleaseEvent(QMouseEvent* event) {
    if (!input_) return QWidget::mouseReleaseEvent(event);
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    GuardedCall("DrawingView::mouseReleaseEvent", [&] {
        const bool modified = ViewLButtonUp(
            *input_, InputRecord(event->position(), event->buttons(), event->modifiers()));
        if (modified && documentModified_) documentModified_();
    });
}

void DrawingView::mouseMoveEvent(QMouseEvent* event) {
    GuardedCall("DrawingView::mouseMoveEvent", [&] {
        if (input_) {
            ViewMouseMove(*input_,
                          InputRecord(event->position(), event->buttons(), event->modifiers()));
            return;
        }
        double x = 0, y = 0;
        Cpp_Graphics::PixelToWorldPoint(event->position().x(), event->position().y(), x, y);
        if (onCursorMoved) onCursorMoved(x, y);
    });
}

void DrawingView::wheelEvent(QWheelEvent* event) {
    event->accept();
    GuardedCall("DrawingView::wheelEvent", [&] {
        const QPoint angle = event->angleDelta();
        const int delta = angle.y() != 0 ? angle.y() : angle.x();
        if (delta == 0) return;
        if (!input_) {
            Cpp_Graphics::ZoomAtPixel(delta > 0, event->position().x(), event->position().y());
            KeepShownWindow();
            Redraw();
            return;
        }
        s_ViewInput in = InputRecord(event->position(), event->buttons(), event->modifiers());
        in.wheelSteps = delta > 0 ? 1 : -1;
        ViewMouseWheel(*input_, in);
        KeepShownWindow();
    });
}

void DrawingView::keyPressEvent(QKeyEvent* event) {
    const int key = ViewKey(event->key());
    if (!input_ || key == 0) return QWidget::keyPressEvent(event);
    event->accept();
    GuardedCall("DrawingView::keyPressEvent", [&] {
        bool redraw = false;
        ViewKeyDown(*input_, key, event->modifiers() & Qt::ShiftModifier, redraw);
        if (redraw) Redraw();
    });
}

// The right button is handled at its press; the menu key opens the menu of a right click at
// the cursor.
void DrawingView::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (!input_ || event->reason() == QContextMenuEvent::Mouse) return;
    GuardedCall("DrawingView::contextMenuEvent", [&] {
        bool redraw = false;
        const QPoint at = rect().contains(mapFromGlobal(QCursor::pos()))
                              ? mapFromGlobal(QCursor::pos())
                              : event->pos();
        ViewRButtonDown(*input_, InputRecord(at, Qt::RightButton, event->modifiers()), redraw);
        if (redraw) Redraw();
    });
}

DrawingView::Transform DrawingView::CurrentTransform() {
    return {Cpp_Graphics::XScale(), Cpp_Graphics::YScale(), Cpp_Graphics::XOffset(),
            Cpp_Graphics::YOffset()};
}

void DrawingView::RenderPicture(const QRegion& area) {
    const QRegion region = area & rect();
    const QRect r = region.boundingRect();
    if (r.isEmpty()) return;
    // The area is drawn into an image the size of its bounding rectangle on the mapping moved by
    // its corner, so that the drawing leaves out everything outside it; dense figures at the
    // detail a pixel shows. The rectangles of an area less than the whole view (what a scroll
    // uncovered) are drawn in that one pass, dense figures visiting only what lies near them.
    const bool strip = r != rect() || region.rectCount() > 1;
    // (The image of the strips is kept for the next ones: fresh memory of the view's size costs
    // more in page faults than the strips' drawing.)
    QImage part;
    if (strip && stripPart_.size() == r.size()) part = std::move(stripPart_);
    if (part.isNull()) part = QImage(r.size(), QImage::Format_RGB32);
    part.fill(Qt::white);
    s_ViewRecordType whole;
    Cpp_Graphics::GetViewRecord(whole);
    const auto setMapping = [](const s_ViewRecordType& v, double dx, double dy) {
        Cpp_Graphics::SetScaleState(v.world[0], v.world[1], v.world[2], v.world[3],
                                    v.mapping[0] - dx, v.mapping[1], v.mapping[2] - dy,
                                    v.mapping[3], v.visible[0], v.visible[1], v.visible[2],
                                    v.visible[3]);
    };
    if (strip) setMapping(whole, r.left(), r.top());
    paintRect_ = {-r.left(), -r.top(), width() - r.left(), height() - r.top()};
    {
        std::vector<platform::DeviceRect> rects;
        for (const QRect& q : region) {
            const QRect in = q.translated(-r.topLeft());
            rects.push_back({in.left(), in.top(), in.right() + 1, in.bottom() + 1});
        }
        std::optional<Cpp_UncoveredStrips> strips;
        if (strip) strips.emplace(std::move(rects));
        platform::qt::ImageDeviceContext dc(part, logicalDpiX(), logicalDpiY());
        Cpp_PixelDetail detail;
        const std::uint64_t passes = label_areas::DrawnPasses();
        if (paintHandler_)
            GuardedCall("DrawingView::paintEvent", [&] {
                try {
                    paintHandler_(dc);
                } catch (...) {
                    // Said on the status line while the view cannot be drawn.
                    if (!HandlingOutOfMemory()) throw;
                    dataNotDrawn_ = true;
                }
            });
        NoteLabelsDrawn(passes, strip ? r.topLeft() : QPoint(0, 0));
    }
    paintRect_ = window_.ClientRect();
    if (!strip) {
        picture_ = std::move(part);
        return;
    }
    // A strip is drawn only on a fitted mapping: the whole view's comes back, and the axes are
    // laid out for the whole view again.
    setMapping(whole, 0, 0);
    FitAxes();
    {
        QPainter painter(&picture_);
        for (const QRect& q : region)
            painter.drawImage(q.topLeft(), part, q.translated(-r.topLeft()));
    }
    stripPart_ = std::move(part);
}

void DrawingView::FitAxes() {
    const platform::DeviceRect client = window_.ClientRect();
    const int ppiX = static_cast<int>(logicalDpiX() * Cpp_Graphics::ScreenMagnification());
    const int ppiY = static_cast<int>(logicalDpiY() * Cpp_Graphics::ScreenMagnification());
    Cpp_Graphics::SetScaleToFit(mapping_, GetUnitSystem(), client.left, client.right, client.bottom,
                                client.top, ppiX, ppiY);
    Cpp_Graphics::SetPrintRects(mapping_, client.left, client.top, client.right, client.bottom);
}

bool DrawingView::ShowScaledPicture() {
    if (exactPending_ || picture_.size() != size() || Cpp_Graphics::ScaleIsStale()) return false;
    const Transform now = CurrentTransform();
    const double r = now.xScale / pictureTransform_.xScale;
    if ((r != 2.0 && r != 0.5) || now.yScale / pictureTransform_.yScale != r) return false;
    // The pixel p of the kept picture shows the world point the mapping now puts at
    // r (p - old offset) + new offset.
    QImage scaled(size(), QImage::Format_RGB32);
    scaled.fill(Qt::white);
    {
        QPainter painter(&scaled);
        painter.translate(now.xOffset - r * pictureTransform_.xOffset,
                          now.yOffset - r * pictureTransform_.yOffset);
        painter.scale(r, r);
        painter.drawImage(0, 0, picture_);
    }
    picture_ = std::move(scaled);
    pictureTransform_ = now;
    pictureStale_ = false;
    exactPending_ = true;
    other_.reset();
    QTimer::singleShot(0, this, [this] {
        if (!exactPending_) return;
        exactPending_ = false;
        Redraw();
    });
    return true;
}

bool DrawingView::MovePicture() {
    if (exactPending_ || picture_.size() != size()) return false;
    const Transform now = CurrentTransform();
    const Transform& was = pictureTransform_;
    if (now.xScale != was.xScale || now.yScale != was.yScale) return false;
    const double mx = now.xOffset - was.xOffset, my = now.yOffset - was.yOffset;
    if (mx != std::round(mx) || my != std::round(my)) return false;
    // Only the data move, within the axes' frame; the axes are drawn again. The frame's left and
    // top borders lie where the data are drawn: a vertical move keeps the left one where it is
    // (a line along the move), a horizontal move the top one; the other is drawn again.
    FitAxes();
    const platform::DeviceRect frame = Cpp_Axes::Frame();
    const int dx = static_cast<int>(mx), dy = static_cast<int>(my);
    const QRect data = QRect(frame.left, frame.top, frame.Width(), frame.Height())
                           .adjusted(dx != 0 ? 1 : 0, dy != 0 ? 1 : 0, 0, 0) &
                       rect();
    if (std::abs(dx) >= data.width() || std::abs(dy) >= data.height()) return false;
    const QRect kept = data & data.translated(dx, dy);
    {
        const QImage moving = picture_.copy(kept.translated(-dx, -dy));
        QPainter painter(&picture_);
        painter.drawImage(kept.topLeft(), moving);
    }
    // What the move uncovered where the data are drawn (the strips, an L after a move both
    // ways) is drawn in one pass, with the axes' rectangles its bounding rectangle holds; the
    // axes' rectangles beyond it, which hold no data, each in a pass of its own.
    const QRect frameArea(frame.left, frame.top, frame.Width(), frame.Height());
    QRegion withData;
    for (const QRect& r : QRegion(rect()) - QRegion(kept))
        if (r.intersects(frameArea)) withData += r;
    QRegion together = withData;
    std::vector<QRect> apart;
    for (const QRect& r : QRegion(rect()) - QRegion(kept)) {
        if (r.intersects(frameArea)) continue;
        if (withData.boundingRect().contains(r))
            together += r;
        else
            apart.push_back(r);
    }
    RenderPicture(together);
    for (const QRect& r : apart) RenderPicture(r);
    pictureTransform_ = now;
    approximate_ = true;
    other_.reset();
    exactAfterScroll_->start();
    return true;
}

void DrawingView::RenderImage() {
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (barResize_ && !ResizePicture()) pictureStale_ = true;
    if (picture_.size() != size) pictureStale_ = true;
    // A mapping moved since the picture was drawn: by a scroll, the picture moves with it;
    // otherwise it is drawn again.
    if (!pictureStale_ && !Cpp_Graphics::ScaleIsStale() &&
        !(CurrentTransform() == pictureTransform_) && !MovePicture())
        pictureStale_ = true;
    if (pictureStale_ && !ShowScaledPicture()) {
        exactAfterScroll_->stop();
        exactPending_ = false;
        picture_ = QImage(size, QImage::Format_RGB32);
        RenderPicture(rect());
        ++wholePictures_;
        pictureTransform_ = CurrentTransform();
        pictureStale_ = false;
        approximate_ = false;
    }
    stale_ = false;
    pendingArea_ = {};
    // Without marks (nothing selected, no figure of a tool) the picture is shown as it is.
    imageIsPicture_ = !MarksToDraw();
    if (imageIsPicture_) return;
    CopyPictureToImage();
    platform::qt::ImageDeviceContext dc(image_, logicalDpiX(), logicalDpiY());
    const QRect data = DataArea();
    dc.SetClipRect({data.left(), data.top(), data.right() + 1, data.bottom() + 1});
    GuardedCall("DrawingView::paintEvent", [&] { marksHandler_(dc); });
}

bool DrawingView::MarksToDraw() {
    if (!marksHandler_) return false;
    platform::RecordingDeviceContext probe(width(), height());
    const QRect data = DataArea();
    probe.SetClipRect({data.left(), data.top(), data.right() + 1, data.bottom() + 1});
    GuardedCall("DrawingView::paintEvent", [&] { marksHandler_(probe); });
    return !probe.Records().empty();
}

void DrawingView::CopyPictureToImage() {
    // Into the image's own memory when it has the size (fresh memory of the view's size costs
    // more in page faults than the copy); a bar that came and went finds the image of the other
    // size kept.
    if (image_.size() != picture_.size() && otherImage_.size() == picture_.size())
        std::swap(image_, otherImage_);
    if (image_.size() == picture_.size() && image_.format() == picture_.format() &&
        image_.bytesPerLine() == picture_.bytesPerLine()) {
        std::memcpy(image_.bits(), picture_.constBits(),
                    static_cast<std::size_t>(picture_.sizeInBytes()));
    } else {
        otherImage_ = std::move(image_);
        image_ = picture_.copy();
    }
}

// The data, the marks and the tools' figures are drawn within the axes' frame when the axes are
// shown, never over the rulers.
QRect DrawingView::DataArea() const {
    if (!Cpp_Axes::AxesShown()) return rect();
    const platform::DeviceRect frame = Cpp_Axes::Frame().Normalized();
    const QRect inside = QRect(frame.left, frame.top, frame.Width(), frame.Height()) & rect();
    return inside.isEmpty() ? rect() : inside;
}

void DrawingView::OnInterpolationDisplayMessage(bool showValues) {
    GuardedCall("DrawingView::OnInterpolationDisplayMessage", [&] {
        RedrawInterpolationDisplay(ToolContext(input_), showValues);
        Redraw();
    });
}

void DrawingView::Redraw() {
    // The data (or how they are shown) changed: the picture of the other size is gone with them.
    other_.reset();
    DrawExactAgain();
}

void DrawingView::DrawExactAgain() {
    pictureStale_ = true;
    stale_ = true;
    update();
}

void DrawingView::MarksChanged() {
    stale_ = true;
    update();
}

void DrawingView::ScrollBy(int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    Cpp_Graphics::ScrollPixels(dx, dy);
    Scrolled();
}

void DrawingView::Scrolled() {
    stale_ = true;
    update();
}

bool DrawingView::DrawOverlay(const platform::DeviceRect& touched,
                              const Cpp_Graphics::OverlayDrawing& draw) {
    bool drawn = false;
    GuardedCall("DrawingView::DrawOverlay", [&] {
        const platform::DeviceRect t = touched.Normalized();
        const QRect touchedArea = QRect(t.left, t.top, t.Width(), t.Height()) & rect();
        if (touchedArea.isEmpty() || !draw) return;
        if (stale_ || Image().size() != size()) RenderImage();
        ShowPendingArea();
        // The figure goes on an image of its own over the picture.
        if (imageIsPicture_) {
            CopyPictureToImage();
            imageIsPicture_ = false;
        }
        drawn = true;
        // A band to a point far outside is cut at the axes' frame.
        const QRect area = touchedArea & DataArea();
        if (area.isEmpty()) return;
        {
            platform::qt::ImageDeviceContext dc(image_, logicalDpiX(), logicalDpiY());
            dc.SetClipRect({area.left(), area.top(), area.right() + 1, area.bottom() + 1});
            dc.SetRop2(platform::RasterOp::XorPen);
            draw(dc);
        }
        update(area);
    });
    return drawn;
}

bool DrawingView::PictureShowsMapping() const {
    return !pictureStale_ && !exactPending_ && !picture_.isNull() &&
           !Cpp_Graphics::ScaleIsStale() && CurrentTransform() == pictureTransform_;
}

bool DrawingView::DrawOnPicture(const Cpp_Graphics::PictureDrawing& draw) {
    if (!draw || !PictureShowsMapping() || picture_.size() != size()) return false;
    platform::DeviceRect touched;
    {
        platform::qt::ImageDeviceContext dc(picture_, logicalDpiX(), logicalDpiY());
        dc.SetBrushOrigin(Cpp_Graphics::PatternOrigin());
        // The data are drawn within the axes' frame when the axes are shown, its lines left as
        // they are (a whole drawing draws them over the data).
        if (Cpp_Axes::AxesShown()) {
            const platform::DeviceRect f = Cpp_Axes::Frame().Normalized();
            dc.SetClipRect({f.left + 1, f.top + 1, f.right, f.bottom});
        } else {
            dc.SetClipRect(window_.ClientRect());
        }
        Cpp_PixelDetail detail;
        touched = draw(dc).Normalized();
    }
    // The picture of the other size has the whole change drawn, where this view shows it or not.
    const QRect all(touched.left, touched.top, touched.Width(), touched.Height());
    NoteChangeForOtherSize(all);
    const QRect area = all & rect();
    if (area.isEmpty()) return true;
    ShowPictureArea(area);
    return true;
}

void DrawingView::ShowPictureArea(const QRect& area) {
    if (stale_ || Image().size() != picture_.size()) {
        stale_ = true;
        update();
        return;
    }
    // The picture shown as it is: whether marks are to go over it now is seen at the paint.
    if (imageIsPicture_) {
        stale_ = true;
        update(area);
        return;
    }
    // The marks go over the changed part at the paint, as over the whole: a change is drawn in
    // the middle of an edit, when what is selected may not be there any more.
    pendingArea_ |= area;
    update(area);
}

void DrawingView::ShowPendingArea() {
    const QRect area = pendingArea_ & rect();
    pendingArea_ = {};
    if (area.isEmpty() || imageIsPicture_ || image_.size() != picture_.size()) return;
    {
        QPainter painter(&image_);
        painter.drawImage(area.topLeft(), picture_, area);
    }
    if (marksHandler_) {
        platform::qt::ImageDeviceContext dc(image_, logicalDpiX(), logicalDpiY());
        const QRect marks = area & DataArea();
        dc.SetClipRect({marks.left(), marks.top(), marks.right() + 1, marks.bottom() + 1});
        GuardedCall("DrawingView::paintEvent", [&] { marksHandler_(dc); });
    }
}

void DrawingView::NoteChangeForOtherSize(const QRegion& region) {
    if (!other_) return;
    // Both pictures have one scale; their offsets differ by how far the view's corner moved.
    const std::optional<QPoint> move = WholePixelMove(pictureTransform_, other_->transform);
    if (!move) {
        other_.reset();
        return;
    }
    other_->changed += region.translated(*move);
    // Many scattered changes: drawing the uncovered part costs less than drawing them again.
    if (other_->changed.rectCount() > 64) other_.reset();
}

bool DrawingView::RepaintOnPicture(const std::vector<platform::DeviceRect>& rects) {
    // The rectangles are pixels of the mapping in use now. A bar that appeared or went since the
    // last paint: the picture of the new size first, the change drawn on it (and noted for the
    // picture it leaves). A bar over the view moved the view's corner and the mapping with it:
    // the rectangles move by as much.
    const Transform reckoned = CurrentTransform();
    if (barResize_ && !ResizePicture()) pictureStale_ = true;
    if (!PictureShowsMapping() || picture_.size() != size()) return false;
    const std::optional<QPoint> shift = WholePixelMove(reckoned, pictureTransform_);
    if (!shift) return false;
    // Within the axes' frame, its lines left as they are. The picture of the other size has the
    // whole change drawn, where this view shows it or not (under the bar, beyond the axes).
    const QRect data = DataArea().adjusted(1, 1, -1, -1);
    QRegion region, whole;
    for (const platform::DeviceRect& r : rects) {
        const platform::DeviceRect n = r.Normalized();
        const QRect q = QRect(n.left, n.top, n.Width(), n.Height()).translated(*shift);
        whole += q;
        region += q & data;
    }
    NoteChangeForOtherSize(whole);
    if (region.isEmpty()) return true;
    ShowPictureArea(DrawRegionAndMovedLabels(region, data).boundingRect());
    return true;
}

void DrawingView::DrawRegionOnPicture(const QRegion& region) {
    if (region.isEmpty()) return;
    // The rectangles are drawn in one pass as the strips a scroll uncovers, dense figures
    // visiting only what lies near them, but on a page of the view's size and on the picture's
    // own mapping (what is placed for the whole window stays where the picture has it), so that
    // every figure meets the page's edges as in the whole picture and is drawn with the same
    // pixels.
    const QRect r = region.boundingRect();
    if (regionPage_.size() != size() && otherRegionPage_.size() == size())
        std::swap(regionPage_, otherRegionPage_);
    QImage part = std::move(regionPage_);
    if (part.size() != size()) {
        otherRegionPage_ = std::move(part);
        part = QImage(size(), QImage::Format_RGB32);
    }
    {
        const int m = platform::qt::ImageDeviceContext::kConfineMargin;
        QPainter painter(&part);
        painter.fillRect(r.adjusted(-m, -m, m, m), Qt::white);
    }
    {
        std::vector<platform::DeviceRect> strips;
        for (const QRect& q : region)
            strips.push_back({q.left(), q.top(), q.right() + 1, q.bottom() + 1});
        Cpp_UncoveredStrips near(std::move(strips));
        platform::qt::ImageDeviceContext dc(part, logicalDpiX(), logicalDpiY());
        dc.ConfineAround({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
        Cpp_PixelDetail detail;
        const std::uint64_t passes = label_areas::DrawnPasses();
        if (paintHandler_) GuardedCall("DrawingView::paintEvent", [&] { paintHandler_(dc); });
        NoteLabelsDrawn(passes, QPoint(0, 0));
    }
    {
        QPainter painter(&picture_);
        for (const QRect& q : region) painter.drawImage(q.topLeft(), part, q);
    }
    regionPage_ = std::move(part);
}

void DrawingView::paintEvent(QPaintEvent* event) {
    // What the raster engine's wide vector code leaves behind must not slow what comes next.
    struct ClearVectorState {
        ~ClearVectorState() { ClearUpperVectorState(); }
    } clearAfterPaint;
    bool outOfMemory = false;
    GuardedCall("DrawingView::paintEvent", [&] {
        try {
            // While a long task runs (a file being read) the data are half made: the picture shown
            // last stays until the task ends.
            // Before any picture, the page is blank meanwhile.
            const bool taskRunning = platform::Services().Progress().IsActive();
            QPainter painter(this);
            // The window's own image could not be had.
            if (!painter.isActive()) return NotDrawn(true);
            if (taskRunning && Image().isNull()) {
                painter.fillRect(event->rect(), Qt::white);
                return;
            }
            dataNotDrawn_ = false;
            if (!taskRunning && (stale_ || Image().size() != size())) RenderImage();
            if (!taskRunning) ShowPendingArea();
            // The pictures could not be had, or the data not drawn on them: nothing of them is
            // kept, and a later paint makes them again.
            if (Image().size() != size() || dataNotDrawn_) {
                painter.fillRect(event->rect(), Qt::white);
                return NotDrawn(false);
            }
            painter.drawImage(event->rect(), Image(), event->rect());
            if (cannotDraw_ && !taskRunning) DrawnAgain();
        } catch (...) {
            if (!HandlingOutOfMemory()) throw;
            outOfMemory = true;
        }
    });
    // The memory ran out in the middle of the drawing: what it drew is not kept either.
    if (outOfMemory) NotDrawn(false);
}

void DrawingView::NotDrawn(bool windowStore) {
    // What the view keeps goes, to leave the memory to the next try.
    picture_ = QImage();
    image_ = QImage();
    otherImage_ = QImage();
    stripPart_ = QImage();
    regionPage_ = QImage();
    otherRegionPage_ = QImage();
    other_.reset();
    imageIsPicture_ = false;
    pictureStale_ = true;
    stale_ = true;
    remakeWindowStore_ = remakeWindowStore_ || windowStore;
    if (!cannotDraw_) statusHold_ = std::make_unique<StatusHold>();
    cannotDraw_ = true;
    if (!paintAgain_->isActive()) paintAgain_->start();
}

void DrawingView::PaintAgain() {
    if (remakeWindowStore_) {
        remakeWindowStore_ = false;
        // The window keeps its image until its size changes: another size first makes it again,
        // and the whole window is drawn on it.
        if (QBackingStore* store = window()->backingStore()) {
            const QSize size = store->size();
            store->resize(QSize(1, 1));
            store->resize(size);
        }
        window()->update();
    }
    update();
}

void DrawingView::DrawnAgain() {
    cannotDraw_ = false;
    paintAgain_->stop();
    statusHold_.reset();
}

// Both keep the scale. A bar that appears or goes (the frame keeps its size) keeps the drawing
// where it is on the screen, so the point under the cursor stays there (the press held follows the
// view's corner), and the kept picture with it (ResizePicture); a resized window keeps the point at
// the centre and is drawn again.
void DrawingView::resizeEvent(QResizeEvent* event) {
    const QSize frameSize = window()->size();
    const QPoint corner = mapTo(window(), QPoint(0, 0));
    if (frameSize == frameSize_) {
        const QPoint move = corner - corner_;
        // The picture stays only when it shows the mapping in use, at its last size.
        const bool keep = !pictureStale_ && (barResize_ || PictureShowsMapping());
        if (keep) {
            if (!barResize_) barResize_.emplace(BarResize{pictureTransform_, {}});
            barResize_->move += move;
            barResize_->transform.xOffset -= move.x();
            barResize_->transform.yOffset -= move.y();
            stale_ = true;
            update();
        } else {
            Redraw();
        }
        KeepScaleAndCorner(window_, move.x(), move.y());
        ViewCornerMoved(move.x(), move.y());
    } else {
        Redraw();
        KeepScaleAndCentre(window_);
    }
    frameSize_ = frameSize;
    corner_ = corner;
    QWidget::resizeEvent(event);
}

bool DrawingView::SameScale(const Transform& a, const Transform& b) {
    return std::fabs(a.xScale - b.xScale) <= 1e-9 * std::fabs(b.xScale) &&
           std::fabs(a.yScale - b.yScale) <= 1e-9 * std::fabs(b.yScale);
}

std::optional<QPoint> DrawingView::WholePixelMove(const Transform& from, const Transform& to) {
    const double dx = to.xOffset - from.xOffset, dy = to.yOffset - from.yOffset;
    if (!SameScale(from, to) || std::fabs(dx - std::round(dx)) > 1e-6 ||
        std::fabs(dy - std::round(dy)) > 1e-6)
        return std::nullopt;
    return QPoint(static_cast<int>(std::round(dx)), static_cast<int>(std::round(dy)));
}

bool DrawingView::NearTransform(const Transform& a, const Transform& b) {
    return SameScale(a, b) && std::fabs(a.xOffset - b.xOffset) <= 1e-6 &&
           std::fabs(a.yOffset - b.yOffset) <= 1e-6;
}

void DrawingView::TakeTransform(const Transform& t) {
    mapping_.xScale = t.xScale;
    mapping_.yScale = t.yScale;
    mapping_.xOffset = t.xOffset;
    mapping_.yOffset = t.yOffset;
    FitAxes();
}

bool DrawingView::ResizePicture() {
    const BarResize was = *barResize_;
    barResize_.reset();
    if (pictureStale_ || exactPending_ || picture_.isNull()) return false;
    // The mapping is fitted again at the kept scale for the new size: it is the picture's moved
    // by the corner's move but for the last bits of its arithmetic, which would make the kept
    // pixels and the newly drawn ones disagree; the picture's own is taken exactly.
    FitAxes();
    const Transform now = CurrentTransform();
    const Transform& want = was.transform;
    if (!NearTransform(now, want)) return false;
    TakeTransform(want);
    if (TakeUpOtherPicture()) return true;
    // The axes' bands keep their widths: the data drew within the old view less the same bands.
    // A move of the corner moves the frame's top or left border, which is drawn again.
    const QRect data = DataArea();
    const QMargins bands(data.left(), data.top(), width() - 1 - data.right(),
                         height() - 1 - data.bottom());
    const QRect oldData = QRect(QPoint(0, 0), picture_.size()).marginsRemoved(bands);
    const QMargins border(was.move.x() != 0 ? 1 : 0, was.move.y() != 0 ? 1 : 0, 0, 0);
    const QRect kept =
        data.marginsRemoved(border) & oldData.marginsRemoved(border).translated(-was.move);
    QImage resized(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    if (!kept.isEmpty()) {
        QPainter painter(&resized);
        painter.drawImage(kept.topLeft(), picture_, kept.translated(was.move));
    }
    KeepPictureAsOther();
    picture_ = std::move(resized);
    RenderPicture(QRegion(rect()) - QRegion(kept));
    pictureTransform_ = CurrentTransform();
    // What is placed for the visible window (the material numbers, the contour labels) follows
    // once the view pauses, as after a scroll.
    approximate_ = true;
    exactAfterScroll_->start();
    return true;
}

void DrawingView::KeepPictureAsOther() {
    // A picture waiting for its exact drawing is kept too: taken up again, it waits for it again.
    // (Dropped, a bar that comes and goes before the view pauses would draw the strip it uncovers
    // at every resize, the exact picture of that size never made.)
    other_ = OtherPicture{
        std::move(picture_), pictureTransform_, {}, approximate_, std::move(pictureLabels_)};
    pictureLabels_.clear();
}

void DrawingView::NoteLabelsDrawn(std::uint64_t passesBefore, QPoint offset) {
    if (label_areas::DrawnPasses() == passesBefore) return;
    pictureLabels_.clear();
    for (const platform::DeviceRect& a : label_areas::Drawn()) {
        const platform::DeviceRect n = a.Normalized();
        pictureLabels_.emplace_back(QRect(n.left, n.top, n.Width(), n.Height()).translated(offset));
    }
}

bool DrawingView::TakeUpOtherPicture() {
    if (!other_ || other_->image.size() != size() ||
        !NearTransform(CurrentTransform(), other_->transform))
        return false;
    OtherPicture back = std::move(*other_);
    KeepPictureAsOther();
    picture_ = std::move(back.image);
    pictureLabels_ = std::move(back.labels);
    TakeTransform(back.transform);
    pictureTransform_ = CurrentTransform();
    approximate_ = back.approximate;
    if (approximate_)
        exactAfterScroll_->start();
    else
        exactAfterScroll_->stop();
    ++picturesTakenUp_;
    // What the drawings place for the window (the material numbers) was placed for the other
    // size since: placed for this one again, before the changes are drawn with it.
    if (placementHandler_) {
        QImage none(1, 1, QImage::Format_RGB32);
        platform::qt::ImageDeviceContext dc(none, logicalDpiX(), logicalDpiY());
        GuardedCall("DrawingView::paintEvent", [&] { placementHandler_(dc); });
    }
    const QRect data = DataArea().adjusted(1, 1, -1, -1);
    const QRegion changed = back.changed & data;
    if (!changed.isEmpty()) DrawRegionAndMovedLabels(changed, data);
    return true;
}

QRegion DrawingView::DrawRegionAndMovedLabels(const QRegion& region, const QRect& data) {
    // The labels are placed for the whole window: a change may move one far from it (a label left
    // out for one that now overlaps it, or drawn where one has gone). Where the labels of the
    // picture and those the change's drawing placed differ is drawn as well.
    const std::vector<QRect> before = pictureLabels_;
    DrawRegionOnPicture(region);
    QRegion moved;
    for (const QRect& q : before)
        if (std::find(pictureLabels_.begin(), pictureLabels_.end(), q) == pictureLabels_.end())
            moved += q;
    for (const QRect& q : pictureLabels_)
        if (std::find(before.begin(), before.end(), q) == before.end()) moved += q;
    const QRegion more = (moved & data) - region;
    DrawRegionOnPicture(more);
    return region + more;
}

}  // namespace app
