#include "app/read_ending.h"

#include "core/read_progress.h"
#include "core/setup_progress.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace app {

int OpenUnderWay::depth_ = 0;

bool ReadUnderWay() {
    return OpenUnderWay::Active() || Cpp_ReadProgress::Reading() || Cpp_SetUpProgress::Active();
}

bool StopReadForEnding() {
    if (!ReadUnderWay()) return false;
    Cpp_ReadProgress::Stop();
    Cpp_SetUpProgress::Stop();
    // Every box or dialog up now waits inside the open, whether the read, the setting up or
    // what follows them showed it: each answers as by Escape, and the open goes on to its next
    // step, where it stops.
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
