#pragma once
// Printing the drawing and copying it to the clipboard: the helpers the view's commands call.
// The drawing itself is handed in as a function that draws the whole view on a device context
// fitted into a rectangle (the view's paint routine).

#include "graphics/graphics.h"
#include "platform/device_context.h"
#include "platform/picture_copy.h"
#include "platform/printing.h"

#include <functional>
#include <memory>
#include <string>

using DrawViewFunction = platform::DrawViewFunction;

// Draws the whole view on a picture's device context with the picture's own mapping, which the
// drawing fits into the rectangle (the view's paint routine on a mapping of its own).
using PictureDrawFunction =
    std::function<void(platform::DeviceContext& dc, Cpp_Graphics::ViewMapping& mapping,
                       const platform::DeviceRect& rect)>;

// The world window a page shows, given the page's device context, the page's mapping (its
// world window the one asked for, not fitted yet) and the area between header and footer that
// the drawing takes: where the window asked for is Zoom All's, the data's extents with what the
// drawing puts around them at the page's own scale (the view's shell measures them).
using PageWindowFunction = std::function<Cpp_Graphics::WorldRect(
    platform::DeviceContext& page, const Cpp_Graphics::ViewMapping& mapping,
    const platform::DeviceRect& area)>;

// The world window a printed page shows: the one asked for (the open, Zoom All, a zoom, Set
// Display Bounds), not what the shape of the view's window adds around it.
Cpp_Graphics::WorldRect PrintedWindow();
// The orientation of the paper that the printed window suits: for Zoom All's window that of the
// data's extents, which no window's shape changes.
platform::PageOrientation PrintedOrientation();
// The orientation of the paper that a world window suits: landscape when it is wider than tall,
// portrait otherwise; Any for an empty window.
platform::PageOrientation SuitedOrientation(const Cpp_Graphics::WorldRect& window);
// The part of a page's area (inside margins, header and footer) that the drawing of the world
// window takes at the scale of the fit: the whole area along the side that decides the scale,
// and along the other what the window fills, with the axis band and the fit's margin, centred.
platform::DeviceRect PageAreaOfDrawing(const platform::DeviceRect& area,
                                       const Cpp_Graphics::WorldRect& window, int ppiX, int ppiY);

// Prints one page through the print service (the print dialog, or a PDF file when the request
// names one): margins, header with the heading, footer with date, file name and time, frame;
// the drawing is fitted between header and footer, on the page's own mapping (the world window
// asked for, fitted again): the view's mapping and arrow scales stay as they were. A request that
// asks no orientation asks the one the printed window suits. False when the job could not
// be started or finished; a file that could not be written is named in a box with the reason.
bool PrintDrawing(const platform::PrintRequest& request, const std::string& heading,
                  const std::string& fileName, const PictureDrawFunction& draw,
                  const PageWindowFunction& window = {});
// The same on a job already started (the print preview's own print button): the page drawn,
// the job ended, a file that could not be written named in a box; false for no job.
bool PrintDrawingOn(std::unique_ptr<platform::PrintJob> job, const std::string& heading,
                    const std::string& fileName, const PictureDrawFunction& draw,
                    const PageWindowFunction& window = {});
// One printed page on its device context: margins, header, footer and the drawing, on the page's
// own mapping (PrintDrawing, the print preview), which shows the window `window` gives (none:
// the window asked for).
void DrawPrintedPage(platform::DeviceContext& page, const std::string& heading,
                     const std::string& fileName, const PictureDrawFunction& draw,
                     const PageWindowFunction& window = {});

// Copies the drawing of the view's client area (width x height pixels at ppi) to the clipboard
// as a vector picture with a bitmap, built in memory; no file is written: the picture copy
// service (platform::Services().PictureCopy()), which the user interface registers. The picture
// is drawn on a mapping of its own, a copy of the view's: the view's stays as it was. False when
// the size is empty or nothing could be made.
bool CopyDrawingToClipboard(int width, int height, int ppi, const PictureDrawFunction& draw);
