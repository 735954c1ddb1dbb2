/*
 * Opens a painter on a printer or a PDF writer, starts pages on it, and gathers failures of
 * opening and ending in one flag.
 */
#include "platform/qt/printer_dc.h"

#include <QPdfWriter>
#include <QPrinter>

namespace platform::qt {

PrinterDeviceContext::PrinterDeviceContext(QPrinter& printer)
    : PrinterDeviceContext(printer, &printer, printer.resolution()) {}

PrinterDeviceContext::PrinterDeviceContext(QPdfWriter& writer)
    : PrinterDeviceContext(writer, nullptr, writer.resolution()) {}

PrinterDeviceContext::PrinterDeviceContext(QPagedPaintDevice& device, QPrinter* printer, int dpi)
    : device_(device), printer_(printer) {
    const QRect paint = device.pageLayout().paintRectPixels(dpi);
    const QRect full = device.pageLayout().fullRectPixels(dpi);
    // The sheet is measured from the printable area's corner: with margins of 100 pixels on a
    // sheet 5000 wide, left is -100 and right is 4900.
    sheet_ = {full.left() - paint.left(), full.top() - paint.top(),
              full.left() - paint.left() + full.width(), full.top() - paint.top() + full.height()};
    ok_ = Begin(&device, DeviceRect{0, 0, paint.width(), paint.height()}, dpi, dpi);
}

PrinterDeviceContext::~PrinterDeviceContext() { Finish(); }

bool PrinterDeviceContext::NewPage() { return ok_ && device_.newPage(); }

bool PrinterDeviceContext::Finish() {
    // A second call, such as the destructor's after an explicit Finish, returns the stored result.
    if (!Painter().isActive()) return ok_;
    const bool ended = Painter().end();
    ok_ = ok_ && ended && (!printer_ || printer_->printerState() != QPrinter::Error);
    return ok_;
}

}  // namespace platform::qt
