#pragma once
// Printing: a job hands out a device context per page; the printer or a PDF file receives it.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/device_context.h"

namespace platform {

class PrintJob {
public:
    virtual ~PrintJob() = default;
    // The page being drawn.
    virtual DeviceContext& Page() = 0;
    // Ends the page and starts the next; false when the printer failed.
    virtual bool NewPage() = 0;
    // Ends the job and sends it; false when it could not be finished. A job destroyed without
    // End is ended all the same. A job that prints into a file writes it beside the file and
    // puts it in the file's place whole, or leaves the file as it was.
    virtual bool End() = 0;
    // The file the job prints into; empty for a printer.
    virtual std::filesystem::path File() const { return {}; }
    // Why End could not write the file, in the system's words ("No space left on device");
    // empty when it could or when the system gave no reason.
    virtual std::string FailureReason() const { return {}; }
};

// The orientation of the paper a job asks for: Any leaves the printer's as it is.
enum class PageOrientation { Any, Portrait, Landscape };

struct PrintRequest {
    std::string documentName;
    // Set: print into this PDF file without asking. Empty: the print dialog chooses.
    std::filesystem::path pdfFile;
    // The orientation the drawing suits; the printer takes it unless the user chose one in the
    // printer set-up (the print dialog still offers to change it).
    PageOrientation orientation = PageOrientation::Any;
    // The file the print dialog offers when the user prints to a file (beside the document);
    // empty: the dialog's own default.
    std::filesystem::path suggestedFile{};
};

class PrintService {
public:
    virtual ~PrintService() = default;
    // Starts a job; null when the user cancelled or no printer could be opened.
    virtual std::unique_ptr<PrintJob> BeginPrint(const PrintRequest& request) = 0;
    // The printer set-up dialog ("Print Setup"); false when cancelled. Its paper and
    // orientation, once accepted, hold over what later jobs and previews ask for.
    virtual bool PrintSetup() = 0;
    // The print preview ("Print Preview"): the page `draw` draws on a device context of the
    // paper a job started now would print on (the printer set-up's size and orientation, else
    // the request's orientation). Its print button starts a job as BeginPrint does and hands it
    // to `print`; the preview closes once that printed. False when no preview was shown.
    virtual bool Preview(const PrintRequest& request,
                         const std::function<void(DeviceContext& page)>& draw,
                         const std::function<void(std::unique_ptr<PrintJob> job)>& print) {
        (void)request;
        (void)draw;
        (void)print;
        return false;
    }
};

}  // namespace platform
