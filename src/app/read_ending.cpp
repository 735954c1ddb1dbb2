#include "app/read_ending.h"

#include "core/read_progress.h"
#include "core/setup_progress.h"
#include "platform/services.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace app {

bool StopReadForEnding() {
    // The progress control is shown for the user's read only; the read that puts the problem
    // back runs without it.
    const bool usersRead = platform::Services().Progress().IsActive();
    if (!usersRead) return Cpp_ReadProgress::Reading() || Cpp_SetUpProgress::Active();
    Cpp_ReadProgress::Stop();
    Cpp_SetUpProgress::Stop();
    // Every box or dialog up now waits inside the read: each answers as by Escape, and the read
    // goes on to its next line, where it stops.
    for (int i = 0; i < 16; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) break;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
    return true;
}

}  // namespace app
