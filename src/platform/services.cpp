#include "platform/services.h"
#include "platform/state_reset.h"

#include <charconv>
#include <cmath>
#include <map>

namespace platform {

namespace {

class SilentMessageBoxes final : public MessageBoxService {
public:
    // Answers at once with the request's own default button, so code that asks a question goes on
    // without anyone to answer it.
    BoxResult Show(const MessageBoxRequest& request) override { return request.defaultButton; }
};

// Each dialog yields nullopt, so a caller has to handle the case of no path chosen.
class SilentFileDialogs final : public FileDialogService {
public:
    std::optional<std::filesystem::path> GetOpenFileName(const FileDialogRequest&) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> GetSaveFileName(const FileDialogRequest&) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> BrowseForFolder(const std::string&,
                                                         const std::filesystem::path&) override {
        return std::nullopt;
    }
};

// Without a registered profile the values live for the run only.
class MemoryProfile final : public ProfileService {
public:
    std::optional<std::string> GetString(const std::string& section,
                                         const std::string& key) const override {
        auto it = values_.find({section, key});
        // A stored empty string reads as missing. ListWithFirst relies on this: it blanks surplus
        // slots with empty text instead of erasing keys.
        if (it == values_.end() || it->second.empty()) return std::nullopt;
        return it->second;
    }
    void SetString(const std::string& section, const std::string& key,
                   const std::string& value) override {
        values_[{section, key}] = value;
    }
    // Reports success because there is no backing store to write to.
    bool Flush() override { return true; }
    void Clear() { values_.clear(); }

private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
};

class NoProcesses final : public ProcessService {
public:
    int Start(const std::filesystem::path&, const std::vector<std::string>&,
              const std::filesystem::path&) override {
        // Nothing is started, and IsRunning is false for any number, so a loop that waits for the
        // process to end finishes at once.
        return 0;
    }
    bool IsRunning(int) override { return false; }
    void Terminate(int) override {}
    void Release(int) override {}
};

class SilentStatusLine final : public StatusLineService {
public:
    // The text is kept so that Text() gives back what was last set, though nothing is displayed;
    // pane texts are dropped.
    void SetText(const std::string& text) override { text_ = text; }
    void SetPaneText(int, const std::string&) override {}
    std::string Text() const override { return text_; }

private:
    std::string text_;
};

class NoClipboard final : public ClipboardService {
public:
    void SetText(const std::string&) override {}
    void SetPicture(const std::string&, const std::string&) override {}
    // Stays empty even after SetText, since the text given there is not kept.
    std::string GetText() override { return {}; }
};

class NoHelp final : public HelpService {
public:
    bool ShowHelp(const std::filesystem::path&, const std::string&) override { return false; }
};

// Without a window nothing is shown and nothing is added.
class NoInfoWindow final : public InfoWindowService {
public:
    void Initialize(const std::string&, std::optional<DevicePoint>) override {}
    bool Exists() const override { return false; }
    void Show(bool) override {}
    bool IsVisible() const override { return false; }
    void Clear() override {}
    InfoItem AddItem(InfoItem, const std::string&, const std::string&) override {
        // The root item is returned in place of a new one, so the caller has an InfoItem value to
        // pass on to later calls.
        return kInfoRoot;
    }
    InfoItem AddLines(InfoItem, const std::string&, const std::string&, int,
                      InfoRowFunction) override {
        return kInfoRoot;
    }
    void ExpandOrCollapseAll() override {}
};

class NoDataErrors final : public DataErrorService {
public:
    void DisplayDataErrors(const std::filesystem::path&) override {}
    void Close() override {}
    bool IsShown() const override { return false; }
    bool HandlePageKey(int) override { return false; }
};

// A graph window that shows nothing.
class NoGraphWindowObject final : public GraphWindow {
public:
    GraphRect GetDialogWindowRectangle() const override { return {}; }
    void Initialize(int, int, const std::string&, std::optional<GraphRect>) override {}
    void InitializeGraph(int, const GraphSetup&) override {}
    void InitializeDataTable(int, const GraphDataTable&) override {}
    void InitializeAxis(int, GraphAxisId, const GraphAxisInfo&) override {}
    void InitializeGraphData(int, int, const std::string&,
                             const std::vector<GraphPoint>&) override {}
    void SetGraphDataParameters(int, int, const GraphDataParameters&) override {}
    void InvalidateGraphs() override {}
    void ShowGraphWindow(bool) override {}
    void BringWindowToTop() override {}
};

class NoGraphWindow final : public GraphWindowService {
public:
    std::unique_ptr<GraphWindow> Create() override {
        // A real object rather than null, so callers can set up and fill a graph without checking
        // for a window first.
        return std::make_unique<NoGraphWindowObject>();
    }
};

class NoPrinting final : public PrintService {
public:
    std::unique_ptr<PrintJob> BeginPrint(const PrintRequest&) override { return nullptr; }
    bool PrintSetup() override { return false; }
};

// No key is held without a window system.
class NoKeyboard final : public KeyboardService {
public:
    bool ShiftDown() const override { return false; }
    bool ControlDown() const override { return false; }
    bool AltDown() const override { return false; }
};

// Nothing is shown and nothing asks to stop.
class NoProgress final : public ProgressService {
public:
    void Begin(const std::string&, std::int64_t) override {}
    void Step(std::int64_t) override {}
    void End() override {}
    bool CancelRequested() const override { return false; }
    bool IsActive() const override { return false; }
};

class NoPromptBar final : public PromptBarService {
public:
    void Show(const std::string&) override {}
    void Hide() override {}
};

class NoToolBarWindows final : public ToolBarWindowService {
public:
    void ShowBarWindow(int, bool) override {}
};

class NoPictureCopy final : public PictureCopyService {
public:
    // Returns false without calling the draw function, so any side effects of drawing do not
    // happen either.
    bool CopyPicture(int, int, int, const DrawViewFunction&) override { return false; }
};

SilentMessageBoxes silentMessageBoxes;
SilentFileDialogs silentFileDialogs;
MemoryProfile memoryProfile;
NoProcesses noProcesses;
SilentStatusLine silentStatusLine;
NoClipboard noClipboard;
NoHelp noHelp;
NoInfoWindow noInfoWindow;
NoDataErrors noDataErrors;
NoGraphWindow noGraphWindow;
NoPrinting noPrinting;
NoKeyboard noKeyboard;
NoProgress noProgress;
NoPromptBar noPromptBar;
NoToolBarWindows noToolBarWindows;
NoPictureCopy noPictureCopy;

}  // namespace

MessageBoxService& ServiceRegistry::MessageBoxes() {
    return messageBoxes_ ? *messageBoxes_ : silentMessageBoxes;
}
FileDialogService& ServiceRegistry::FileDialogs() {
    return fileDialogs_ ? *fileDialogs_ : silentFileDialogs;
}
ProfileService& ServiceRegistry::Profile() { return profile_ ? *profile_ : memoryProfile; }
ProcessService& ServiceRegistry::Processes() { return processes_ ? *processes_ : noProcesses; }
StatusLineService& ServiceRegistry::StatusLine() {
    return statusLine_ ? *statusLine_ : silentStatusLine;
}
ClipboardService& ServiceRegistry::Clipboard() { return clipboard_ ? *clipboard_ : noClipboard; }
HelpService& ServiceRegistry::Help() { return help_ ? *help_ : noHelp; }
InfoWindowService& ServiceRegistry::InfoWindow() {
    return infoWindow_ ? *infoWindow_ : noInfoWindow;
}
DataErrorService& ServiceRegistry::DataErrors() {
    return dataErrors_ ? *dataErrors_ : noDataErrors;
}
GraphWindowService& ServiceRegistry::GraphWindow() {
    return graphWindow_ ? *graphWindow_ : noGraphWindow;
}
PrintService& ServiceRegistry::Printing() { return printing_ ? *printing_ : noPrinting; }
KeyboardService& ServiceRegistry::Keyboard() { return keyboard_ ? *keyboard_ : noKeyboard; }
ProgressService& ServiceRegistry::Progress() { return progress_ ? *progress_ : noProgress; }
PromptBarService& ServiceRegistry::PromptBar() { return promptBar_ ? *promptBar_ : noPromptBar; }
ToolBarWindowService& ServiceRegistry::ToolBarWindows() {
    return toolBarWindows_ ? *toolBarWindows_ : noToolBarWindows;
}
PictureCopyService& ServiceRegistry::PictureCopy() {
    return pictureCopy_ ? *pictureCopy_ : noPictureCopy;
}

void ServiceRegistry::Reset() {
    *this = ServiceRegistry{};
    // The in-memory profile lives outside the registry, so the assignment above does not touch it;
    // without this call, values from before the reset would still be read afterwards.
    memoryProfile.Clear();
}

ServiceRegistry& Services() {
    // Built on the first call, so initializers of static objects in other source files can reach
    // the registry whatever order they run in.
    static ServiceRegistry registry;
    return registry;
}

namespace {
// The lambda looks the registry up when it runs and captures nothing, so it holds no reference
// that could go stale.
const StateReset g_servicesReset(ResetPhase::Services, [] { Services().Reset(); });
}  // namespace

// Profile helpers: values are parsed strictly as decimals; anything else keeps the default.
std::optional<int> ProfileService::GetInt(const std::string& section,
                                          const std::string& key) const {
    auto text = GetString(section, key);
    if (!text) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    // Both tests are needed: ec catches empty text, a leading space or plus sign, and overflow
    // such as "99999999999", while the end test catches trailing characters, as in "12px", where
    // parsing stops after 12 without an error.
    if (ec != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

std::optional<double> ProfileService::GetDouble(const std::string& section,
                                                const std::string& key) const {
    auto text = GetString(section, key);
    if (!text) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value,
                                     std::chars_format::fixed | std::chars_format::scientific);
    // from_chars accepts "inf" and "nan" as numbers, hence the isfinite test. Parsing ignores the
    // locale: "1,5" stops at the comma and is refused by the end test.
    if (ec != std::errc() || end != text->data() + text->size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void ProfileService::AddToList(const std::string& section, const std::string& prefix, int length,
                               const std::string& value) {
    // ListWithFirst has read the whole old list before the first SetString. Writing while reading
    // would overwrite entry 1 before it could move down to entry 2.
    for (const auto& [key, text] : ListWithFirst(section, prefix, length, value))
        SetString(section, key, text);
}

// Computes the numbered keys of a most-recent-first list without storing them. With length 3 and
// entries a, b, c, adding b gives b, a, c, and adding d gives d, a, b, with c dropped. A length of
// zero or less gives no keys.
std::vector<std::pair<std::string, std::string>>
ProfileService::ListWithFirst(const std::string& section, const std::string& prefix, int length,
                              const std::string& value) const {
    std::vector<std::string> list{value};
    // Skipping entries equal to value moves a repeated one to the front instead of listing it
    // twice. Missing entries are skipped too, which closes gaps in the numbering.
    for (int i = 1; i <= length; ++i)
        if (auto entry = GetString(section, prefix + std::to_string(i)); entry && *entry != value)
            list.push_back(*entry);
    std::vector<std::pair<std::string, std::string>> keys;
    // Exactly length keys come out, so old slots beyond the new list are overwritten with empty
    // text. The list may hold length + 1 entries; the last is then left out.
    for (int i = 1; i <= length; ++i)
        keys.emplace_back(prefix + std::to_string(i),
                          i <= static_cast<int>(list.size()) ? list[i - 1] : std::string());
    return keys;
}

void ProfileService::SetInt(const std::string& section, const std::string& key, int value) {
    SetString(section, key, std::to_string(value));
}

void ProfileService::SetDouble(const std::string& section, const std::string& key, double value) {
    SetString(section, key, ProfileNumberText(value));
}

std::string ProfileNumberText(double value) {
    char buffer[64];
    // Without a format or precision, to_chars writes the shortest text that parses back to the
    // same double, so 0.1 becomes "0.1" and GetDouble restores a finite value exactly. That text
    // is far shorter than 64 characters, so ec can be ignored.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    return std::string(buffer, end);
}

}  // namespace platform
