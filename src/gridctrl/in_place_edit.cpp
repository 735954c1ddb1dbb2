/*
 * Runs one text edit over a grid cell in a QLineEdit on the grid's viewport. The constructor sets
 * the caret or selection by the key that started the edit, and added text widens the field through
 * Grow. Exit keys, a lost focus and EndEdit all lead to End, so exitKey_ and shift_ must be set
 * before that call. End may first ask Refused, which can keep the field open; otherwise it reports
 * to the grid and schedules the field's deletion.
 */
#include "gridctrl/in_place_edit.h"

#include "gridctrl/grid_ctrl_widget.h"
#include "gridctrl/qt_grid_painter.h"
#include "platform/qt/qt_text.h"
#include "platform/services.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace gridctrl {

using platform::qt::ToQString;
using platform::qt::ToStdString;

namespace {

// Gives 0 for any other key. Home and End are among those, so they move the caret inside the field
// instead of ending the edit.
unsigned NavigationKey(int key) {
    switch (key) {
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    default: return 0;
    }
}

}  // namespace

InPlaceEdit::InPlaceEdit(GridCtrlWidget& grid, const TextEditorRequest& r)
    : QLineEdit(grid.viewport()), grid_(grid), row_(r.row), col_(r.col),
      initial_(ToQString(r.text)),
      exitsOnNavigation_(r.firstChar != VK_LBUTTON && r.firstChar != VK_CLICK_EDIT) {
    setContextMenuPolicy(Qt::NoContextMenu);
    if (r.format & DT_RIGHT)
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    else if (r.format & DT_CENTER)
        setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    else
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFont(ToQFont(r.font));
    setTextMargins(0, 0, 0, 0);
    setText(initial_);
    setGeometry(r.rect.left, r.rect.top, r.rect.right - r.rect.left, r.rect.bottom - r.rect.top);
    show();
    setFocus(Qt::OtherFocusReason);
    switch (r.firstChar) {
    case VK_LBUTTON:
    case VK_RETURN: end(false); break;
    case VK_BACK:
        end(false);
        backspace();
        break;
    case VK_CLICK_EDIT:
    case VK_TAB:
    case ' ':
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: selectAll(); break;
    // The text is selected first so that the insert replaces it: A over 80 leaves A. A firstChar
    // of 0 inserts nothing and leaves the whole text selected.
    default:
        selectAll();
        SendChar(r.firstChar);
        break;
    }
}

// Codes below 32 other than Backspace are dropped. The upper bound keeps out VK_CLICK_EDIT,
// 0x110000, which is one past the last Unicode code point.
void InPlaceEdit::SendChar(unsigned ch) {
    if (ch == VK_BACK)
        backspace();
    else if (ch >= 32 && ch < VK_CLICK_EDIT)
        insert(QString::fromUcs4(reinterpret_cast<const char32_t*>(&ch), 1));
    Grow();
}

void InPlaceEdit::Paste(const std::string& text) {
    insert(ToQString(text));
    Grow();
}

// QWidget's own event handling uses Tab and Backtab to move the focus before keyPressEvent sees
// them, so they are passed on by hand.
bool InPlaceEdit::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    return QLineEdit::event(e);
}

void InPlaceEdit::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (key == Qt::Key_Escape) {
        // End reads the field, so the old text has to be back before the call.
        setText(initial_);
        exitKey_ = VK_ESCAPE;
        End();
        return;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        exitKey_ = VK_TAB;
        shift_ = key == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier);
        End(true);
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        exitKey_ = VK_RETURN;
        End(true);
        return;
    }
    if (const unsigned nav = NavigationKey(key); nav && (exitsOnNavigation_ || ctrl)) {
        exitKey_ = nav;
        End(true);
        return;
    }
    // The clipboard is the platform's service, here as in the grid.
    if (e->matches(QKeySequence::Paste)) {
        Paste(platform::Services().Clipboard().GetText());
        return;
    }
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut)) {
        if (hasSelectedText()) {
            platform::Services().Clipboard().SetText(ToStdString(selectedText()));
            if (e->matches(QKeySequence::Cut)) del();
        }
        return;
    }
    QLineEdit::keyPressEvent(e);
    if (!e->text().isEmpty()) Grow();
}

void InPlaceEdit::PlaceCaretAt(QPoint point) {
    deselect();
    setCursorPosition(cursorPositionAt(point));
}

void InPlaceEdit::mousePressEvent(QMouseEvent* e) {
    // In an empty field selectedText() equals text() as well, so the emptiness test lets that
    // press through to QLineEdit.
    if (e->button() == Qt::LeftButton && !text().isEmpty() && selectedText() == text()) {
        e->accept();
        return;
    }
    QLineEdit::mousePressEvent(e);
}

void InPlaceEdit::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QLineEdit::mouseDoubleClickEvent(e);
    PlaceCaretAt(e->position().toPoint());
    e->accept();
}

void InPlaceEdit::Grow() {
    // The field never shrinks and stops at the viewport's right edge. At x 100 and width 60, a
    // needed width of 90 in a viewport of 180 gives right = 180 and a new width of 80.
    const int needed = fontMetrics().horizontalAdvance(text() + "  ") + 6;
    if (needed <= width()) return;
    const int right = std::min(x() + needed, grid_.viewport()->width());
    if (right > x() + width()) resize(right - x(), height());
}

// The focus going to the grid (a click on another cell) may be refused like a key; going
// anywhere else (another field, a button of the dialog, another window) ends the edit, and the
// reading of the table names a text that is no number.
void InPlaceEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (e->reason() == Qt::PopupFocusReason) return;
    // Qt has already switched focusWidget() when this event arrives. It is null when no widget of
    // the application has the focus, and the edit then ends without the refusal check.
    QWidget* next = QApplication::focusWidget();
    End(next && (next == &grid_ || grid_.isAncestorOf(next)));
}

bool InPlaceEdit::Refused() {
    std::string reason;
    try {
        reason = grid_.Grid().RefusedCellText(row_, col_, ToStdString(text()));
    } catch (...) {}
    if (reason.empty()) return false;
    grid_.Grid().ShowGridMessage(reason);
    // The press that took the focus comes next, in this same turn of the event loop.
    refusedJustNow_ = true;
    QTimer::singleShot(0, this, [this] { refusedJustNow_ = false; });
    // The key is forgotten, or a later end by loss of focus would report the Tab or Enter that was
    // refused.
    exitKey_ = 0;
    shift_ = false;
    setFocus(Qt::OtherFocusReason);
    selectAll();
    return true;
}

// Ends once: a second end while one is under way (the focus leaving as the grid takes it
// back, or as the box of a refused text takes it) does nothing.
void InPlaceEdit::End(bool mayGoOn) {
    // Static, so the guard spans the class: while one editor is ending, End on another returns
    // too.
    static bool ending = false;
    if (ending || ended_) return;
    ending = true;
    if (mayGoOn && exitKey_ != VK_ESCAPE && Refused()) {
        ending = false;
        return;
    }
    // Set before the focus moves and before hide(), since both can bring focusOutEvent back here.
    ended_ = true;
    const std::string text = ToStdString(this->text());
    grid_.EditorClosed(this);
    if (hasFocus()) grid_.setFocus(Qt::OtherFocusReason);
    try {
        grid_.Grid().OnEndInPlaceEdit(row_, col_, text, exitKey_, shift_);
    } catch (...) {}
    ending = false;
    hide();
    // End is often called from this object's own event handlers, which are still on the stack, so
    // the deletion waits for the event loop.
    deleteLater();
}

}  // namespace gridctrl
