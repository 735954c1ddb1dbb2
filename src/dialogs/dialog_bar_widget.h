#pragma once
// The window of a tool dialog bar: its controls laid out from left to right as the bar lists
// them, each named "c<number>". It is the bar's BarControls while it lives, hands clicks and
// list choices to the bar (and says so once the bar has taken them), and turns the keys of the
// bar's listed fields into signals: Enter, Escape (with Shift) and the arrow keys; the wheel
// either edits the running tool's value (the distributed-load bar) or goes on to the drawing
// view.

#include "editing/bars/dialog_bar.h"

#include <QLineEdit>
#include <QWidget>

#include <map>

class QButtonGroup;
class QLabel;
class QShowEvent;
class QWheelEvent;

namespace dialogs {

// A field of a bar. While it is not being edited, a value too long for it shows its beginning
// and an ellipsis, with the whole value as its tool tip; being edited, it shows the whole text
// as any field does.
class BarLineEdit final : public QLineEdit {
    Q_OBJECT
public:
    explicit BarLineEdit(QWidget* parent);
    // The text as the field shows it now: whole, or cut at its end with an ellipsis.
    QString ShownText() const;
    // The room the field draws its text in.
    QRect TextRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The tool tip holds the whole value while the field shows less of it.
    void FollowShownText();
};

class DialogBarWidget final : public QWidget, public BarControls {
    Q_OBJECT
public:
    // Builds the controls, attaches itself to the bar and lets the bar initialise them.
    DialogBarWidget(CmDialogBar& bar, QWidget* parent);
    ~DialogBarWidget() override;

    CmDialogBar& Bar() const { return bar_; }
    QWidget* Control(int id) const;

    std::string Text(int id) const override;
    void SetText(int id, const std::string& text) override;
    int Index(int id) const override;
    void SetIndex(int id, int index) override;
    std::vector<std::string> Items(int id) const override;
    void SetItems(int id, const std::vector<std::string>& items) override;
    bool IsEnabled(int id) const override;
    void Enable(int id, bool enable) override;
    bool IsShown(int id) const override;
    void Show(int id, bool show) override;
    void Focus(int id) override;

signals:
    // A list choice made, a check box or radio button clicked, a button pressed: before the bar
    // takes it, and after (once any window a button opens has closed).
    void controlToBeUsed(int id);
    void controlUsed(int id);
    void enterKey();
    void escapeKey(bool shift);
    void arrowKey(int key);
    // The wheel over the distributed-load bar: the delta (120 a notch).
    void wheelEdit(int delta);
    // The wheel over any other bar, for the drawing view.
    void wheelToView(QWheelEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The bar takes a click or a list choice of one of its controls.
    void Use(int id);
    // The unit words after the edits of dimensioned values, as the bar gives them now.
    void ShowUnitWords();

    CmDialogBar& bar_;
    std::map<int, QWidget*> controls_;
    std::map<int, QButtonGroup*> groups_;
    std::map<int, QLabel*> units_;
};

}  // namespace dialogs
