#pragma once
// The edit field a text cell opens over itself. It ends on Tab, Enter, Escape (which puts the
// old text back), on the arrow and page keys when the edit was started by typing (or with Ctrl
// held), and when it loses the focus; then it reports its text and the key to the grid once
// and closes. A text the cell refuses (a floating-point cell's "80,5") is not reported when a
// key (Escape aside) ends the edit or the grid takes the focus: the reason is shown and the
// editor stays open with its text selected. It grows to the right as the text outgrows it. A click
// into it while its whole text is selected, as a click on the cell opened it, keeps the text
// selected, so that typing replaces it; a double click places the caret.

#include "gridctrl/grid_window.h"

#include <QLineEdit>

namespace gridctrl {

class GridCtrlWidget;

class InPlaceEdit final : public QLineEdit, public InPlaceEditor {
    Q_OBJECT
public:
    InPlaceEdit(GridCtrlWidget& grid, const TextEditorRequest& request);
    void EndEdit() override { End(); }
    void SendChar(unsigned ch) override;
    bool IsTextEdit() const override { return true; }
    void Paste(const std::string& text) override;
    // Ends the edit as the focus going to the grid does; false when the text is refused (the
    // editor stays open).
    bool EndUnlessRefused() {
        End(true);
        return ended_;
    }
    // Whether a refusal was shown in the event being handled now.
    bool RefusedJustNow() const { return refusedJustNow_; }
    // The grid is going: close without reporting.
    void Abandon() { ended_ = true; }
    unsigned ExitKey() const { return exitKey_; }
    // The caret at the point (in the editor's pixels), nothing selected.
    void PlaceCaretAt(QPoint point);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    // Ends the edit; an edit that may go on is kept open when the cell refuses its text.
    void End(bool mayGoOn = false);
    // Whether the cell refuses the text; then the reason is shown and the editor keeps the focus.
    bool Refused();
    void Grow();

    GridCtrlWidget& grid_;
    int row_;
    int col_;
    QString initial_;
    unsigned exitKey_ = 0;
    bool exitsOnNavigation_;
    bool shift_ = false;
    bool ended_ = false;
    bool refusedJustNow_ = false;
};

}  // namespace gridctrl
