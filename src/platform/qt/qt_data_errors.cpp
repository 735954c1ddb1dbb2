/*
 * Shows the text of an error log in a tool window that is built on first display and then reused.
 * Closing hides the window rather than destroying it, and page keys scroll it while it is visible.
 * The text widget is a child of the dialog, so dialog_ is tested before text_ is used.
 */
#include "platform/qt/qt_data_errors.h"

#include "platform/data_error_report.h"
#include "platform/qt/qt_text.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace platform::qt {

// The owner may already have deleted the dialog as its child; the QPointer is then null and the
// delete does nothing.
QtDataErrors::~QtDataErrors() { delete dialog_.data(); }

void QtDataErrors::DisplayDataErrors(const std::filesystem::path& logFile) {
    if (!dialog_) {
        dialog_ = new QDialog(owner_, Qt::Tool);
        dialog_->setObjectName("dataErrorWindow");
        dialog_->setWindowTitle("Data Errors");
        text_ = new QPlainTextEdit(dialog_);
        text_->setReadOnly(true);
        text_->setLineWrapMode(QPlainTextEdit::NoWrap);
        text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog_);
        QObject::connect(buttons, &QDialogButtonBox::rejected, dialog_, &QDialog::hide);
        auto* layout = new QVBoxLayout(dialog_);
        layout->addWidget(text_);
        layout->addWidget(buttons);
        dialog_->resize(640, 420);
    }
    // The text is fetched again at each display, replacing what an open window showed.
    text_->setPlainText(ToQString(DataErrorText(logFile)));
    text_->moveCursor(QTextCursor::Start);
    dialog_->show();
    dialog_->raise();
}

void QtDataErrors::Close() {
    if (!dialog_) return;
    dialog_->hide();
    text_->clear();
}

bool QtDataErrors::IsShown() const { return dialog_ && dialog_->isVisible(); }

bool QtDataErrors::HandlePageKey(int key) {
    // False tells the caller that the key was not used here.
    if (!IsShown()) return false;
    QScrollBar* bar = text_->verticalScrollBar();
    switch (key) {
    case PageKeyPrior: bar->triggerAction(QAbstractSlider::SliderPageStepSub); return true;
    case PageKeyNext: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); return true;
    case PageKeyHome: bar->triggerAction(QAbstractSlider::SliderToMinimum); return true;
    case PageKeyEnd: bar->triggerAction(QAbstractSlider::SliderToMaximum); return true;
    default: return false;
    }
}

}  // namespace platform::qt
