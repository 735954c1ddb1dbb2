#include "platform/qt/qt_status_line.h"

#include "platform/qt/qt_text.h"

#include <QLabel>
#include <QResizeEvent>

namespace platform::qt {

namespace {

// The room of the message in the status bar, the message's label filling it. A label's new text
// asks its parent's layout to be made again: here the parent has none, so a message that changes
// with every move of the cursor or of a point repaints the label alone, never the whole bar and
// the frame around it.
class MessageRoom final : public QWidget {
public:
    explicit MessageRoom(QWidget* parent) : QWidget(parent), label_(new QLabel(this)) {}
    QLabel* Label() const { return label_; }
    QSize sizeHint() const override { return {1, label_->sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {1, label_->minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        label_->setGeometry(QRect(QPoint(0, 0), event->size()));
        QWidget::resizeEvent(event);
    }

private:
    QLabel* label_;
};

}  // namespace

QtStatusLine::QtStatusLine(QStatusBar* bar) : bar_(bar) {
    if (!bar_) return;
    auto* room = new MessageRoom(bar_);
    room->setObjectName("statusMessageRoom");
    message_ = room->Label();
    message_->setObjectName("statusMessage");
    // The message takes the room the panes leave and never pushes them off: a long text is cut
    // at the pane, whole in the tool tip.
    room->setMinimumWidth(1);
    room->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar_->addWidget(room, 1);
}

void QtStatusLine::SetText(const std::string& text) {
    // What the program says now replaces a button's status tip still shown over the message (a
    // question box that a button's command asked came up while the pointer was on the button).
    if (bar_ && !bar_->currentMessage().isEmpty()) bar_->clearMessage();
    if (text == text_ && message_) return;
    text_ = text;
    if (bar_ && message_) {
        message_->setText(ToQString(text));
        message_->setToolTip(ToQString(text));
    }
}

void QtStatusLine::SetPaneText(int pane, const std::string& text) {
    if (pane == 0) {
        SetText(text);
        return;
    }
    if (!bar_) return;
    auto& label = panes_[pane];
    if (!label) {
        label = new QLabel(bar_);
        label->setObjectName(QString("statusPane%1").arg(pane));
        label->setFrameShape(QFrame::StyledPanel);
        label->setMinimumWidth(60);
        // Panes appear in the order of their numbers, after the message.
        int position = 1;
        for (const auto& [number, other] : panes_)
            if (number < pane && other) ++position;
        bar_->insertPermanentWidget(position, label);
    }
    label->setText(ToQString(text));
}

}  // namespace platform::qt
