/*
 * Shows a CGridCtrl in a Qt scroll area and carries calls both ways. Qt events become device
 * points, virtual keys and scroll codes for the grid, while the grid calls back through the window
 * functions here to repaint, set scroll bars, open editors, show tips and run its timer. Two flags
 * break the loops this could cause: syncing_ keeps scroll bar changes made for the grid from
 * coming back as scrolling, and resizing_ keeps a resize from starting another. editor_ holds the
 * editor opened last and pointer_ the latest mouse position. Input handlers of the grid run inside
 * Guarded, so their exceptions do not reach Qt's event loop.
 */
#include "gridctrl/grid_ctrl_widget.h"

#include "gridctrl/in_place_edit.h"
#include "gridctrl/in_place_list.h"
#include "gridctrl/title_tip.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <exception>

namespace gridctrl {

namespace {

DevicePoint ToPoint(const QPointF& p) { return {qRound(p.x()), qRound(p.y())}; }

// The virtual key of a Qt key, 0 for keys the grid does not know.
unsigned VirtualKey(int key, Qt::KeyboardModifiers mods) {
    // Qt reports Shift+Tab as Key_Backtab, so both map to VK_TAB and keyPressEvent adds the shift
    // again.
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_F2: return VK_F2;
    // Just the keypad's plus is a command key; the other one gives 0 and reaches the grid as a
    // character.
    case Qt::Key_Plus: return (mods & Qt::KeypadModifier) ? unsigned{VK_ADD} : 0u;
    default:
        // Qt's codes for A to Z are the ASCII capitals, which are also the virtual key codes.
        if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<unsigned>(key);
        return 0;
    }
}

// Runs an input handler of the grid; nothing that goes wrong there may end the program.
template <class F>
void Guarded(F f) {
    // An exception skips the rest of `f` but not the code after the Guarded call, which is why
    // flags such as resizing_ can be reset there.
    try {
        f();
    } catch (...) {}
}

}  // namespace

// Without a grid from the caller a plain CGridCtrl is made, so the other methods use grid_ without
// a null check. The tip, the timer and the scroll bar connections are set up before AttachWindow,
// because the grid can call back into this widget from then on.
GridCtrlWidget::GridCtrlWidget(QWidget* parent, std::unique_ptr<CGridCtrl> grid)
    : QAbstractScrollArea(parent), grid_(grid ? std::move(grid) : std::make_unique<CGridCtrl>()) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    // Both bars start hidden, and ApplyScrollBars turns them on when the grid asks, so Qt does not
    // decide by itself.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, Qt sends moves only while a button is held, and the grid could not react
    // to a pointer resting over a border.
    viewport()->setMouseTracking(true);
    viewport()->setAcceptDrops(true);
    viewport()->setAutoFillBackground(false);
    // Tells Qt not to clear the background before painting, so paintEvent has to cover the exposed
    // area itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    tip_ = new TitleTip(this);
    timer_.setSingleShot(false);
    connect(&timer_, &QTimer::timeout, this, [this] { Guarded([&] { grid_->OnTimer(); }); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int v) { OnBarValue(ScrollBar::Horizontal, v); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int v) { OnBarValue(ScrollBar::Vertical, v); });
    grid_->AttachWindow(this);
    grid_->SetWheelScrollLines(QApplication::wheelScrollLines());
    TakeSystemLook();
}

// Qt's base destructor deletes child widgets after the members of this class, grid_ among them,
// are gone. The timer is stopped and the editor abandoned and deleted here, while the grid still
// exists; the grid then lets go of the window.
GridCtrlWidget::~GridCtrlWidget() {
    timer_.stop();
    if (editor_) {
        if (auto* edit = dynamic_cast<InPlaceEdit*>(editor_.data())) edit->Abandon();
        if (auto* list = dynamic_cast<InPlaceList*>(editor_.data())) list->Abandon();
        delete editor_.data();
    }
    grid_->AttachWindow(nullptr);
}

QSize GridCtrlWidget::sizeHint() const { return {400, 250}; }

// Takes the present widths as the natural ones, so the columns must have their intended widths
// before this call. Until it is called, naturalWidths_ is empty and SpreadColumns does nothing.
void GridCtrlWidget::FillWidthWithColumns() {
    naturalWidths_.clear();
    for (int c = 0; c < grid_->GetColumnCount(); ++c)
        naturalWidths_.push_back(grid_->GetColumnWidth(c));
    SpreadColumns();
}

// Shares spare width among the columns that are not fixed. It starts from the recorded widths, not
// the current ones, so repeated resizing does not add up.
void GridCtrlWidget::SpreadColumns() {
    const int columns = grid_->GetColumnCount();
    const int fixed = grid_->GetFixedColumnCount();
    // Widths recorded for another number of columns no longer match; the columns then stay as they
    // are until FillWidthWithColumns records them anew.
    if (naturalWidths_.size() != static_cast<std::size_t>(columns) || columns <= fixed) return;
    int natural = 0;
    for (int w : naturalWidths_) natural += w;
    // The width of a vertical bar and one pixel are held back. When the natural widths already
    // fill the view, room is 0 and the columns keep those widths.
    const int room = std::max(0, ClientWidth() - VScrollWidth() - 1 - natural);
    const int shared = columns - fixed;
    for (int c = 0; c < columns; ++c) {
        int w = naturalWidths_[static_cast<std::size_t>(c)];
        // The last column takes the remainder: a room of 100 over three columns gives 33, 33 and
        // 34 extra pixels.
        if (c >= fixed) w += room / shared + (c == columns - 1 ? room % shared : 0);
        grid_->SetColumnWidth(c, w);
    }
    grid_->ResetScrollBars();
    grid_->Refresh();
}

// Hands the grid a copy of the current palette and font, which is why changeEvent calls this again
// when either changes.
void GridCtrlWidget::TakeSystemLook() {
    const QPalette pal = palette();
    GridSystemColours c;
    c.windowText = FromQColor(pal.color(QPalette::Text));
    c.window = FromQColor(pal.color(QPalette::Base));
    c.face = FromQColor(pal.color(QPalette::Button));
    c.shadow = FromQColor(pal.color(QPalette::Dark));
    c.light = FromQColor(pal.color(QPalette::Light));
    c.darkShadow = FromQColor(pal.color(QPalette::Shadow));
    c.highlight = FromQColor(pal.color(QPalette::Highlight));
    c.highlightText = FromQColor(pal.color(QPalette::HighlightedText));
    c.infoBackground = FromQColor(pal.color(QPalette::ToolTipBase));
    c.infoText = FromQColor(pal.color(QPalette::ToolTipText));
    grid_->SetSystemColours(c);
    grid_->SetFont(FromQFont(font()));
}

void GridCtrlWidget::changeEvent(QEvent* e) {
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange) TakeSystemLook();
}

// ---- GridWindow

int GridCtrlWidget::ClientWidth() const { return viewport()->width(); }
int GridCtrlWidget::ClientHeight() const { return viewport()->height(); }
// The style gives this extent whether or not the bar is showing, so SpreadColumns can allow for a
// bar that is hidden.
int GridCtrlWidget::VScrollWidth() const {
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}
int GridCtrlWidget::HScrollHeight() const {
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

// The earlier value of syncing_ is restored instead of false, because changing a policy can resize
// the viewport and lead back here; the inner call must not lift the outer one's guard.
void GridCtrlWidget::ApplyScrollBars(const ScrollBarState& s) {
    const bool was = syncing_;
    syncing_ = true;
    auto apply = [](QScrollBar* bar, int limit, int page, int pos) {
        // The range is set before the value, as a QScrollBar clamps its value to the range it has.
        // Setters are skipped when nothing changes.
        if (bar->maximum() != limit || bar->minimum() != 0) bar->setRange(0, limit);
        if (bar->pageStep() != std::max(1, page)) bar->setPageStep(std::max(1, page));
        if (bar->value() != pos) bar->setValue(pos);
    };
    apply(horizontalScrollBar(), s.hLimit, s.hPage, s.hPos);
    apply(verticalScrollBar(), s.vLimit, s.vPage, s.vPos);
    verticalScrollBar()->setSingleStep(grid_->GetDefaultCell(false, false)->GetHeight());
    horizontalScrollBar()->setSingleStep(grid_->GetDefaultCell(false, true)->GetWidth());
    const auto h = s.horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    const auto v = s.vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    // A policy change lays out the scroll area again and can trigger resizeEvent, so it is made
    // only when the bar really appears or disappears.
    if (horizontalScrollBarPolicy() != h) setHorizontalScrollBarPolicy(h);
    if (verticalScrollBarPolicy() != v) setVerticalScrollBarPolicy(v);
    syncing_ = was;
}

void GridCtrlWidget::OnBarValue(ScrollBar bar, int value) {
    if (syncing_) return;
    // Bar changes that do not come from ApplyScrollBars, by arrow, page click or dragging, are all
    // passed on as a thumb position, with `value` as the absolute place.
    Guarded([&] { grid_->OnScroll(bar, SB_THUMBTRACK, value); });
}

void GridCtrlWidget::Invalidate(const DeviceRect& r) {
    // The right and bottom of a DeviceRect lie just outside it: left 10 and right 30 make a width
    // of 20, pixels 10 to 29.
    viewport()->update(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
}

void GridCtrlWidget::InvalidateAll() { viewport()->update(); }

InPlaceEditor* GridCtrlWidget::OpenTextEditor(const TextEditorRequest& request) {
    auto* edit = new InPlaceEdit(*this, request);
    // Remembered so that the mouse handlers can end the editor or place its caret, and the
    // destructor can delete it.
    editor_ = edit;
    return edit;
}

InPlaceEditor* GridCtrlWidget::OpenListEditor(const ListEditorRequest& request) {
    auto* list = new InPlaceList(*this, request);
    editor_ = list;
    return list;
}

void GridCtrlWidget::ShowTitleTip(const TitleTipRequest& request) { tip_->Show(request); }

void GridCtrlWidget::HideTitleTip() { tip_->Hide(); }

void GridCtrlWidget::StartAutoScroll(int milliseconds) { timer_.start(milliseconds); }

void GridCtrlWidget::StopAutoScroll() { timer_.stop(); }

void GridCtrlWidget::SetCursorShape(GridCursor cursor) {
    switch (cursor) {
    case GridCursor::SizeWE: viewport()->setCursor(Qt::SizeHorCursor); break;
    case GridCursor::SizeNS: viewport()->setCursor(Qt::SizeVerCursor); break;
    default: viewport()->unsetCursor(); break;
    }
}

// A negative position removes the line, since paintEvent draws it from 0 upwards. The whole
// viewport is repainted, which also wipes the line from its former place.
void GridCtrlWidget::ShowSizingLine(bool vertical, int position) {
    sizingVertical_ = vertical;
    sizingLine_ = position;
    viewport()->update();
}

void GridCtrlWidget::ShowMenuAt(DevicePoint point) {
    std::vector<GridMenuItem> items;
    // If the handler throws, `items` stays empty and no menu opens.
    Guarded([&] { items = grid_->OnRButtonDown(point); });
    if (items.empty()) return;
    QMenu menu(this);
    for (const GridMenuItem& item : items)
        menu.addAction(QString::fromStdString(item.text))->setData(item.command);
    // The menu's top-left corner lies 4 pixels right of and 5 below the press.
    const QAction* chosen = menu.exec(viewport()->mapToGlobal(QPoint(point.x + 4, point.y + 5)));
    // exec waits for the choice and returns null when the menu is dismissed. The action belongs to
    // `menu`, so its command is read while the menu still exists.
    if (chosen) Guarded([&] { grid_->OnMenuCommand(chosen->data().toInt()); });
}

void GridCtrlWidget::TakeFocus() { setFocus(Qt::MouseFocusReason); }

// ---- Events

bool GridCtrlWidget::event(QEvent* e) {
    // Tab and Shift+Tab move between cells; with Ctrl held they move between controls.
    if (e->type() == QEvent::KeyPress) {
        // QWidget::event would use Tab to change the focus before keyPressEvent saw it, so the key
        // is caught here first.
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            !(k->modifiers() & Qt::ControlModifier)) {
            keyPressEvent(k);
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

bool GridCtrlWidget::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::Paint) {
        paintEvent(static_cast<QPaintEvent*>(e));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(e);
}

void GridCtrlWidget::paintEvent(QPaintEvent* e) {
    QPainter painter(viewport());
    QtGridPainter gp(painter, this);
    const QRect r = e->rect();
    // QRect::right and bottom name the last pixel inside, while the grid expects edges just
    // outside, hence the added 1.
    Guarded([&] { grid_->DrawGrid(gp, {r.left(), r.top(), r.right() + 1, r.bottom() + 1}); });
    if (sizingLine_ >= 0) {
        // Combining with white by exclusive-or inverts the pixels beneath, so the line shows on
        // light and dark cells alike. It is drawn after the cells, which would otherwise cover it.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        if (sizingVertical_)
            painter.fillRect(QRect(sizingLine_, 0, 2, viewport()->height()), Qt::white);
        else
            painter.fillRect(QRect(0, sizingLine_, viewport()->width(), 2), Qt::white);
    }
}

void GridCtrlWidget::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    // A scroll bar that the spreading shows or hides resizes the viewport from within: that
    // size is the spreading's own, and spreading again for it could show and hide the bar
    // without end, at a height where one row more or less needs it.
    if (resizing_) return;
    resizing_ = true;
    Guarded([&] {
        // The columns get their new widths first, so that OnSize works with the final layout.
        SpreadColumns();
        grid_->OnSize();
    });
    resizing_ = false;
}

void GridCtrlWidget::keyPressEvent(QKeyEvent* e) {
    tip_->Hide();
    const int key = e->key();
    // Enter and Escape belong to the dialog (its default and cancel buttons).
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        // An ignored key event goes on to the parent widget, which is how the dialog gets it.
        e->ignore();
        return;
    }
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool shift = (e->modifiers() & Qt::ShiftModifier) || key == Qt::Key_Backtab;
    const unsigned vk = VirtualKey(key, e->modifiers());
    Guarded([&] {
        if (vk) {
            // The grid gets the key twice, in this order: PreTranslateKeyDown may append rows, and
            // OnKeyDown then moves within the enlarged grid.
            grid_->PreTranslateKeyDown(vk);
            grid_->OnKeyDown(vk, ctrl, shift);
        }
        const QString text = e->text();
        // A key can give both calls: the letter A sends its virtual key and then its character.
        // With Ctrl held no character is sent, so shortcuts do not start typing.
        if (!ctrl && !text.isEmpty()) {
            const unsigned ch = text.at(0).unicode();
            // Backspace passes as a character; other control codes, such as Tab's, and 127 do not.
            if (ch == VK_BACK || (ch >= 32u && ch != 127u)) grid_->OnChar(ch, false);
        }
    });
    e->accept();
}

void GridCtrlWidget::mousePressEvent(QMouseEvent* e) {
    pointer_ = ToPoint(e->position());
    // A text editor still open at a press refused its text as the press took the focus (the
    // press is spent), or it had lost the focus before (to another window): then the press ends
    // it as the focus coming to the grid would, and goes on when it ends.
    if (auto* edit = qobject_cast<InPlaceEdit*>(editor_.data()))
        if (edit->RefusedJustNow() || !edit->EndUnlessRefused()) return;
    if (e->button() == Qt::RightButton) {
        ShowMenuAt(pointer_);
        return;
    }
    if (e->button() != Qt::LeftButton) return;
    Guarded([&] {
        grid_->OnLButtonDown(pointer_, e->modifiers() & Qt::ControlModifier,
                             e->modifiers() & Qt::ShiftModifier);
    });
}

void GridCtrlWidget::mouseReleaseEvent(QMouseEvent* e) {
    pointer_ = ToPoint(e->position());
    Guarded([&] {
        if (e->button() == Qt::LeftButton) {
            grid_->OnLButtonUp(pointer_);
            // A released capture is followed by a move at the same point: the grid finds
            // out again whether the pointer rests on a border.
            grid_->OnMouseMove(pointer_, false);
        } else if (e->button() == Qt::RightButton) {
            grid_->OnRButtonUp(pointer_);
        }
    });
}

void GridCtrlWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    pointer_ = ToPoint(e->position());
    if (e->button() == Qt::RightButton) {
        // Qt delivers a quick second right press as a double click, so the menu has to open from
        // here as well.
        ShowMenuAt(pointer_);
        return;
    }
    if (e->button() != Qt::LeftButton) return;
    Guarded([&] {
        // The second press of a double click is the double click itself: when it came as a
        // press too, that press is taken back first.
        const MouseMode mode = grid_->GetMouseMode();
        if (mode == MouseMode::SizingColumn || mode == MouseMode::SizingRow ||
            mode == MouseMode::SelectCells || mode == MouseMode::PrepareEdit) {
            // Ending the pending mode with a release and a move lets the double click start from
            // an idle grid.
            grid_->OnLButtonUp(pointer_);
            grid_->OnMouseMove(pointer_, false);
        }
        grid_->OnLButtonDblClk(pointer_);
        // A double click places the caret where it was made (the editor's first click had
        // selected the whole text).
        if (auto* edit = qobject_cast<InPlaceEdit*>(editor_.data()))
            edit->PlaceCaretAt(edit->mapFrom(viewport(), e->position().toPoint()));
    });
}

void GridCtrlWidget::mouseMoveEvent(QMouseEvent* e) {
    pointer_ = ToPoint(e->position());
    // The tip lies over a cell, so it goes as soon as the pointer leaves its hover area.
    if (tip_->isVisible() && !tip_->HoverContains(e->position().toPoint())) tip_->Hide();
    Guarded([&] { grid_->OnMouseMove(pointer_, e->buttons() & Qt::LeftButton); });
}

void GridCtrlWidget::wheelEvent(QWheelEvent* e) {
    const std::vector<int> requests = grid_->WheelScrollRequests(e->angleDelta().y());
    // Each scroll is queued and runs from the event loop after this handler returns. With `this`
    // as the context object, Qt drops calls still waiting when the widget is destroyed.
    for (int code : requests)
        QMetaObject::invokeMethod(
            this, [this, code] { Guarded([&] { grid_->OnScroll(ScrollBar::Vertical, code); }); },
            Qt::QueuedConnection);
    e->accept();
}

void GridCtrlWidget::dragEnterEvent(QDragEnterEvent* e) {
    Guarded([&] { grid_->OnDragEnter(ToPoint(e->position())); });
    // Taken, so that the moves that follow arrive; each move says whether a drop would go.
    e->accept();
}

void GridCtrlWidget::dragMoveEvent(QDragMoveEvent* e) {
    // Starts as None, so a move is refused if OnDragOver throws.
    DropEffect effect = DropEffect::None;
    Guarded([&] {
        effect = grid_->OnDragOver(ToPoint(e->position()), e->modifiers() & Qt::ControlModifier);
    });
    if (effect == DropEffect::None) {
        e->ignore();
        return;
    }
    e->setDropAction(effect == DropEffect::Copy ? Qt::CopyAction : Qt::MoveAction);
    e->accept();
}

void GridCtrlWidget::dragLeaveEvent(QDragLeaveEvent*) {
    Guarded([&] { grid_->OnDragLeave(); });
}

void GridCtrlWidget::dropEvent(QDropEvent* e) {
    Guarded([&] { grid_->OnDrop(ToPoint(e->position())); });
    // Whoever started the drag is told that no action took place, also when OnDrop has taken the
    // data, so the drag's result does not show whether anything was dropped.
    e->setDropAction(Qt::IgnoreAction);
    e->ignore();
}

// ---- Input passed on by the title tip

void GridCtrlWidget::TipMousePress(QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers mods,
                                   bool doubleClick) {
    // The tip covers part of the viewport and gets the mouse there. The point must already be in
    // viewport coordinates, since it goes to the grid unchanged, as in mousePressEvent.
    pointer_ = {point.x(), point.y()};
    activateWindow();
    if (button != Qt::LeftButton) return;
    Guarded([&] {
        if (doubleClick)
            grid_->OnLButtonDblClk(pointer_);
        else
            grid_->OnLButtonDown(pointer_, mods & Qt::ControlModifier, mods & Qt::ShiftModifier);
    });
}

void GridCtrlWidget::TipMouseRelease(QPoint point, Qt::MouseButton button) {
    pointer_ = {point.x(), point.y()};
    Guarded([&] {
        if (button == Qt::LeftButton) {
            grid_->OnLButtonUp(pointer_);
            // As in mouseReleaseEvent, a move without a button follows the release so that the
            // grid checks again what lies under the pointer.
            grid_->OnMouseMove(pointer_, false);
        } else if (button == Qt::RightButton) {
            grid_->OnRButtonUp(pointer_);
        }
    });
}

void GridCtrlWidget::TipMouseMove(QPoint point, Qt::MouseButtons buttons) {
    pointer_ = {point.x(), point.y()};
    Guarded([&] { grid_->OnMouseMove(pointer_, buttons & Qt::LeftButton); });
}

}  // namespace gridctrl
