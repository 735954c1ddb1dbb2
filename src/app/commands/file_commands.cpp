// The File menu: the documents, the computation input, the preferences, printing and the
// recent files.

#include "app/commands/command_table.h"
#include "app/commands/run_commands.h"
#include "app/draw_view.h"
#include "app/drawing_view.h"
#include "app/main_frame.h"
#include "app/preferences_startup.h"
#include "core/file_io.h"
#include "core/message_boxes.h"
#include "graphics/graphics.h"
#include "graphics/print_header_footer.h"
#include "graphics/print_page.h"
#include "model/data_sets.h"
#include "platform/services.h"

#include <filesystem>
#include <memory>
#include <utility>

namespace app {

namespace {

std::string HeadingLine() {
    Cpp_Kliven4DataSet* dataSet = Cpp_Kliven4Data::CurrentDataSetOrNull();
    if (!dataSet) return {};
    const std::string* line = dataSet->HeadingAddress()->FirstNonBlankLine();
    return line ? *line : std::string();
}

// A file of the document's name beside it, to print into; none for a document never saved.
std::filesystem::path PdfBesideTheDocument(const std::filesystem::path& document) {
    if (document.empty() || !document.has_filename()) return {};
    return std::filesystem::absolute(document).replace_extension(".pdf");
}

void PrintView(MainFrame& frame, bool preview) {
    const std::string heading = HeadingLine();
    const std::string fileName = Cpp_FileIO::GetInputFileName().string();
    const PictureDrawFunction draw = [&frame](platform::DeviceContext& dc,
                                              Cpp_Graphics::ViewMapping& mapping,
                                              const platform::DeviceRect& rect) {
        DrawView(dc, mapping, rect, frame.View()->ViewWindow(), true);
    };
    const PageWindowFunction window = [&frame](platform::DeviceContext& page,
                                               const Cpp_Graphics::ViewMapping& mapping,
                                               const platform::DeviceRect& area) {
        return PageWindow(page, mapping, area, frame.View()->ViewWindow());
    };
    // Both print the same way, on the one printer with its set-up: the print dialog offers the
    // file beside the document, and a print into a file writes it beside and puts it in its
    // place whole.
    platform::PrintRequest request;
    request.documentName = frame.Doc().Title();
    request.suggestedFile = PdfBesideTheDocument(frame.Doc().PathName());
    if (!preview) {
        PrintDrawing(request, heading, fileName, draw, window);
        frame.Redraw();
        return;
    }
    request.orientation = PrintedOrientation();
    // The preview's own print button prints through a job too, as File > Print does.
    platform::Services().Printing().Preview(
        request,
        [&](platform::DeviceContext& page) {
            DrawPrintedPage(page, heading, fileName, draw, window);
        },
        [&](std::unique_ptr<platform::PrintJob> job) {
            PrintDrawingOn(std::move(job), heading, fileName, draw, window);
        });
    frame.HideInactiveToolBars();
    frame.Redraw();
}

void SavePreferencesCommand(MainFrame&) {
    if (!SavePreferences())
        ShowErrorMessage("File I/O Error", PreferencesWriteFailure());
    else
        platform::Services().StatusLine().SetText("Preferences saved.");
}

}  // namespace

void AddFileCommands(CommandTable& table) {
    table.Add(ID_FILE_NEW, [](MainFrame& f) { f.FileNew(); });
    table.Add(ID_FILE_OPEN, [](MainFrame& f) { f.FileOpen(); });
    table.Add(ID_FILE_CLOSE, [](MainFrame& f) { f.FileClose(); });
    table.Add(ID_FILE_SAVE, [](MainFrame& f) { f.FileSave(); });
    table.Add(ID_FILE_SAVE_AS, [](MainFrame& f) { f.FileSaveAs(); });
    table.Add(ID_CREATE_KLIVEN_DATA_FILE, [](MainFrame& f) { WriteKlivenDataFile(f, true); });
    table.Add(ID_SAVE_PREFERENCES, SavePreferencesCommand);
    table.Add(ID_FILE_PRINT, [](MainFrame& f) { PrintView(f, false); });
    table.Add(ID_FILE_PRINT_PREVIEW, [](MainFrame& f) { PrintView(f, true); });
    table.Add(ID_FILE_PRINT_SETUP,
              [](MainFrame&) { platform::Services().Printing().PrintSetup(); });
    table.Add(ID_APP_EXIT, [](MainFrame& f) { f.close(); });
    for (int i = 0; i < kRecentFileCount; ++i)
        table.Add(ID_FILE_MRU_FILE1 + i, [i](MainFrame& f) { f.OpenRecentFile(i); });
}

}  // namespace app
