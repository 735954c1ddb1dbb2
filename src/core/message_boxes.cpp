/*
 * Builds modal questions and error boxes from a caption and a text and turns the button pressed
 * into a bool or a small number. The public functions choose buttons, icon, default and owner,
 * then reach the platform service through the one local Show, which also counts the boxes. Forms
 * taking string ids look the texts up first and give up before Show if something is missing. The
 * main-window forms take no handle; they rely on the flag set by SetMainWindowExists.
 */
#include "core/message_boxes.h"

#include <optional>

#include "core/string_table.h"
#include "platform/services.h"
#include "platform/state_reset.h"

using platform::BoxButtons;
using platform::BoxIcon;
using platform::BoxOwner;
using platform::BoxResult;

namespace {

// Decides the owner of boxes that get no window handle; the reset puts it back to false.
bool g_mainWindow = false;
const platform::StateReset g_messageBoxesReset(platform::ResetPhase::Core,
                                               [] { g_mainWindow = false; });
// The reset above leaves this alone, so two readings can be compared across it.
int g_boxesShown = 0;

BoxResult Show(const std::string& caption, const std::string& text, BoxButtons buttons,
               BoxIcon icon, BoxResult defaultButton, BoxOwner owner) {
    platform::MessageBoxRequest request;
    request.caption = caption;
    request.text = text;
    request.buttons = buttons;
    request.icon = icon;
    request.defaultButton = defaultButton;
    request.owner = owner;
    // Counted before the call, so the number already includes a box that is still open.
    ++g_boxesShown;
    return platform::Services().MessageBoxes().Show(request);
}

// Folds a missing and an empty string into nullopt, so callers have one case to test.
std::optional<std::string> Text(int id) {
    auto text = LoadStringText(id);
    if (!text || text->empty()) return std::nullopt;
    return text;
}

}  // namespace

int MessageBoxesShown() { return g_boxesShown; }

void SetMainWindowExists(bool exists) { g_mainWindow = exists; }

// A null window still shows the box, only without an owner; the same holds for AskOkCancel,
// AskYesNo and AskYesNoCancel.
bool ShowQuestionMessage(WindowHandle window, const std::string& caption, const std::string& text) {
    return Show(caption, text, BoxButtons::Ok, BoxIcon::Question, BoxResult::Ok,
                window ? BoxOwner::Window : BoxOwner::None) == BoxResult::Ok;
}

bool AskOkCancel(WindowHandle window, const std::string& caption, const std::string& text) {
    return Show(caption, text, BoxButtons::OkCancel, BoxIcon::Question, BoxResult::Ok,
                window ? BoxOwner::Window : BoxOwner::None) == BoxResult::Ok;
}

bool AskOkCancelFromResources(WindowHandle window, int captionId, int textId) {
    auto caption = Text(captionId);
    auto text = Text(textId);
    // The window must be tested here, because AskOkCancel would show an unowned box for null. The
    // caller gets the same false for Cancel and for no box.
    if (window == nullptr || !caption || !text) return false;
    return AskOkCancel(window, *caption, *text);
}

bool AskYesNo(WindowHandle window, const std::string& caption, const std::string& text) {
    return Show(caption, text, BoxButtons::YesNo, BoxIcon::Question, BoxResult::Yes,
                window ? BoxOwner::Window : BoxOwner::None) == BoxResult::Yes;
}

bool AskYesNoFromResources(WindowHandle window, int captionId, int textId) {
    auto caption = Text(captionId);
    auto text = Text(textId);
    if (window == nullptr || !caption || !text) return false;
    return AskYesNo(window, *caption, *text);
}

bool AskYesNoWithCaptionId(WindowHandle window, int captionId, const std::string& text) {
    auto caption = Text(captionId);
    // An empty text from the caller suppresses the box too, whereas AskYesNo shows whatever it is
    // given.
    if (window == nullptr || !caption || text.empty()) return false;
    return AskYesNo(window, *caption, text);
}

bool AskYesNoOnMainWindow(const std::string& caption, const std::string& text) {
    return AskYesNoOnMainWindowEx(caption, text, true);
}

// yesDefault only moves the preselected button; the result is true for Yes alone, whichever button
// was the default.
bool AskYesNoOnMainWindowEx(const std::string& caption, const std::string& text, bool yesDefault) {
    return Show(caption, text, BoxButtons::YesNo, BoxIcon::Question,
                yesDefault ? BoxResult::Yes : BoxResult::No,
                g_mainWindow ? BoxOwner::MainWindow : BoxOwner::None) == BoxResult::Yes;
}

BoxResult AskYesNoCancel(WindowHandle window, const std::string& caption, const std::string& text) {
    return Show(caption, text, BoxButtons::YesNoCancel, BoxIcon::Question, BoxResult::Yes,
                window ? BoxOwner::Window : BoxOwner::None);
}

int AskYesNoCancelWithCaptionId(WindowHandle window, int captionId, const std::string& text) {
    auto caption = Text(captionId);
    // 0 is kept apart from the answers, so a caller can tell that nothing was asked from a Cancel,
    // which gives 3.
    if (window == nullptr || !caption || text.empty()) return 0;
    switch (AskYesNoCancel(window, *caption, text)) {
    case BoxResult::Yes: return 1;
    case BoxResult::No: return 2;
    // Takes Cancel and any other result that is neither Yes nor No.
    default: return 3;
    }
}

int ShowErrorOnWindow(WindowHandle window, const std::string& caption, const std::string& text) {
    if (window == nullptr) return 0;
    Show(caption, text, BoxButtons::Ok, BoxIcon::Stop, BoxResult::Ok, BoxOwner::Window);
    // The button result is dropped: 1 says the box was requested, not how it was closed.
    return 1;
}

// The text id comes before the caption id here, the reverse of the other functions; both are ints,
// so swapped arguments compile.
int ShowErrorFromStringIds(WindowHandle window, int textId, int captionId) {
    auto text = Text(textId);
    auto caption = Text(captionId);
    if (window == nullptr || !caption || !text) return 0;
    Show(*caption, *text, BoxButtons::Ok, BoxIcon::Stop, BoxResult::Ok, BoxOwner::Window);
    return 1;
}

int ShowErrorWithCaptionId(WindowHandle window, int captionId, const std::string& text) {
    auto caption = Text(captionId);
    if (window == nullptr || !caption || text.empty()) return 0;
    return ShowErrorOnWindow(window, *caption, text);
}

// True in both cases, since a missing main window changes only the owner and not whether the box
// is shown.
bool ShowErrorMessage(const std::string& caption, const std::string& text) {
    Show(caption, text, BoxButtons::Ok, BoxIcon::Stop, BoxResult::Ok,
         g_mainWindow ? BoxOwner::MainWindow : BoxOwner::None);
    return true;
}

bool ShowErrorOnMainWindow(const std::string& caption, const std::string& text) {
    if (!g_mainWindow) return false;
    Show(caption, text, BoxButtons::Ok, BoxIcon::Stop, BoxResult::Ok, BoxOwner::MainWindow);
    return true;
}

bool ShowMessageByKind(const std::string& caption, const std::string& text, int kind) {
    // The starting value serves each kind not tested below, such as 0, 2 or 8.
    BoxIcon icon = BoxIcon::Stop;
    if (kind == 3)
        icon = BoxIcon::Question;
    else if (kind == 4 || kind == 5)
        icon = BoxIcon::Exclamation;
    else if (kind == 6 || kind == 7)
        icon = BoxIcon::Information;
    return Show(caption, text, BoxButtons::Ok, icon, BoxResult::Ok,
                g_mainWindow ? BoxOwner::MainWindow : BoxOwner::None) == BoxResult::Ok;
}
