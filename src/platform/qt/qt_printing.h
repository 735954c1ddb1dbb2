#pragma once
// Printing through QPrinter: the print dialog picks the printer (or a PDF file is named).

#include "platform/printing.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QPrinter;
class QPrintPreviewDialog;

namespace platform::qt {

class QtPrinting final : public PrintService {
public:
    explicit QtPrinting(QWidget* owner = nullptr);
    ~QtPrinting() override;
    std::unique_ptr<PrintJob> BeginPrint(const PrintRequest& request) override;
    bool PrintSetup() override;
    bool Preview(const PrintRequest& request, const std::function<void(DeviceContext&)>& draw,
                 const std::function<void(std::unique_ptr<PrintJob>)>& print) override;

private:
    // The one printer of every job and preview, with the request's orientation where the user
    // chose none in the printer set-up.
    QPrinter& Printer(const PrintRequest& request);

    QPointer<QWidget> owner_;
    std::unique_ptr<QPrinter> printer_;  // keeps the user's choices between jobs
    bool orientationChosen_ = false;     // the printer set-up was accepted
};

// Starts a job on the printer after the print dialog, which offers the request's file to print
// into (beside the document): a job that prints into a PDF file makes the document in memory and
// writes it beside the file, then puts it in the file's place whole, as the saves write theirs;
// any other prints on the printer. Null when the dialog was cancelled or no job could start.
std::unique_ptr<PrintJob> BeginPrintOn(QPrinter& printer, QWidget* owner,
                                       const PrintRequest& request);

// Makes the print preview's own print button print as File > Print does: the job BeginPrintOn
// starts on the preview's printer goes to `print`, and the preview closes once it printed (a
// print dialog cancelled leaves it open). False when the preview has no such button.
bool PrintFromPreview(QPrintPreviewDialog& preview, QPrinter& printer, const PrintRequest& request,
                      const std::function<void(std::unique_ptr<PrintJob>)>& print);

}  // namespace platform::qt
