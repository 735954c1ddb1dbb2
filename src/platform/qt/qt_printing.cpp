#include "platform/qt/qt_printing.h"

#include "platform/qt/printer_dc.h"
#include "platform/qt/qt_text.h"
#include "platform/safe_output_file.h"

#include <QAction>
#include <QActionGroup>
#include <QBuffer>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <cstdio>
#include <optional>

namespace platform::qt {

namespace {

// A job on a printer.
class QtPrintJob final : public PrintJob {
public:
    explicit QtPrintJob(QPrinter& printer) : dc_(printer) {}
    ~QtPrintJob() override { End(); }
    bool Ok() const { return dc_.Ok(); }
    DeviceContext& Page() override { return dc_; }
    bool NewPage() override { return dc_.NewPage(); }
    bool End() override { return dc_.Finish(); }

private:
    PrinterDeviceContext dc_;
};

// A job that prints into a PDF file: the document is made in memory on the printer's paper,
// resolution and margins, then written beside the file and put in its place whole, as the
// saves are; a file that cannot be written whole stays as it was, and the reason is kept.
class QtPdfFileJob final : public PrintJob {
public:
    QtPdfFileJob(const QPrinter& settings, const std::filesystem::path& file,
                 const std::string& title)
        : file_(file) {
        buffer_.open(QIODevice::WriteOnly);
        writer_.emplace(&buffer_);
        writer_->setResolution(settings.resolution());
        writer_->setPageLayout(settings.pageLayout());
        writer_->setTitle(ToQString(title));
        dc_.emplace(*writer_);
    }
    ~QtPdfFileJob() override { End(); }
    bool Ok() const { return dc_->Ok(); }
    DeviceContext& Page() override { return *dc_; }
    bool NewPage() override { return dc_->NewPage(); }
    bool End() override {
        if (ended_) return written_;
        ended_ = true;
        if (!dc_->Finish()) {
            reason_ = "the document could not be made";
            return false;
        }
        written_ = Write();
        return written_;
    }
    std::filesystem::path File() const override { return file_; }
    std::string FailureReason() const override { return reason_; }

private:
    bool Write() {
        Cpp_SafeOutputFile out;
        if (!out.Open(file_)) return (reason_ = out.FailureReason(), false);
        const QByteArray& bytes = buffer_.data();
        if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), out.File()) !=
            static_cast<std::size_t>(bytes.size())) {
            // The system's reason where it refused the bytes (a full disk, a size limit).
            reason_ = out.WriteFailureReason();
            return false;
        }
        if (!out.Commit()) return (reason_ = out.FailureReason(), false);
        return true;
    }

    std::filesystem::path file_;
    QBuffer buffer_;
    std::optional<QPdfWriter> writer_;
    std::optional<PrinterDeviceContext> dc_;
    std::string reason_;
    bool ended_ = false;
    bool written_ = false;
};

void ApplyOrientation(QPrinter& printer, PageOrientation orientation) {
    if (orientation == PageOrientation::Any) return;
    printer.setPageOrientation(orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
}

// The print dialog's field of the file to print into (the dialog's own name for it).
void OfferFile(QPrintDialog& dialog, const std::filesystem::path& file) {
    if (file.empty()) return;
    if (auto* field = dialog.findChild<QLineEdit*>("filename"))
        field->setText(ToQString(file.string()));
}

}  // namespace

QtPrinting::QtPrinting(QWidget* owner) : owner_(owner) {}

QtPrinting::~QtPrinting() = default;

QPrinter& QtPrinting::Printer(const PrintRequest& request) {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!orientationChosen_) ApplyOrientation(*printer_, request.orientation);
    return *printer_;
}

std::unique_ptr<PrintJob> QtPrinting::BeginPrint(const PrintRequest& request) {
    QPrinter& printer = Printer(request);
    if (!request.pdfFile.empty()) {
        // On the printer's paper, as the print dialog's PDF file would be.
        auto job = std::make_unique<QtPdfFileJob>(printer, request.pdfFile, request.documentName);
        if (!job->Ok()) return nullptr;
        return job;
    }
    return BeginPrintOn(printer, owner_, request);
}

bool QtPrinting::Preview(const PrintRequest& request,
                         const std::function<void(DeviceContext&)>& draw,
                         const std::function<void(std::unique_ptr<PrintJob>)>& print) {
    QPrinter& printer = Printer(request);
    QPrintPreviewDialog dialog(&printer, owner_);
    dialog.setWindowTitle("Print Preview");
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* p) {
        PrinterDeviceContext page(*p);
        if (draw) draw(page);
    });
    // The preview's own print button prints through a job too, not on the printer it holds.
    PrintFromPreview(dialog, printer, request, print);
    dialog.exec();
    return true;
}

std::unique_ptr<PrintJob> BeginPrintOn(QPrinter& printer, QWidget* owner,
                                       const PrintRequest& request) {
    printer.setDocName(ToQString(request.documentName));
    QPrintDialog dialog(&printer, owner);
    OfferFile(dialog, request.suggestedFile);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    // Printing to a file: the file is written as the saves write theirs.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        auto job = std::make_unique<QtPdfFileJob>(printer, ToStdString(printer.outputFileName()),
                                                  request.documentName);
        if (!job->Ok()) return nullptr;
        return job;
    }
    auto job = std::make_unique<QtPrintJob>(printer);
    if (!job->Ok()) return nullptr;
    return job;
}

bool PrintFromPreview(QPrintPreviewDialog& preview, QPrinter& printer, const PrintRequest& request,
                      const std::function<void(std::unique_ptr<PrintJob>)>& print) {
    // The preview's own button (its print action, in a group of the preview's actions): it
    // would print on the printer it holds, straight into the file.
    QAction* button = nullptr;
    for (QActionGroup* group : preview.findChildren<QActionGroup*>())
        for (QAction* action : group->actions())
            if (action->text() == QStringLiteral("Print")) button = action;
    if (!button) return false;
    QObject::disconnect(button, &QAction::triggered, &preview, nullptr);
    QObject::connect(button, &QAction::triggered, &preview, [&preview, &printer, request, print] {
        std::unique_ptr<PrintJob> job = BeginPrintOn(printer, &preview, request);
        // A print dialog cancelled leaves the preview open; once printed, it closes.
        if (!job) return;
        print(std::move(job));
        preview.accept();
    });
    return true;
}

bool QtPrinting::PrintSetup() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPageSetupDialog dialog(printer_.get(), owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    orientationChosen_ = true;
    return true;
}

}  // namespace platform::qt
