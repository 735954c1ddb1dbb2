#include "support/fake_services.h"

#include "platform/data_error_report.h"

#include "loads/load_drawing_support.h"

#include <algorithm>
#include <functional>
#include <sstream>

namespace testsupport {

namespace {
// Takes the next scripted answer. An empty queue and a queued nullopt look the same to the caller,
// so a test can cancel the second of three dialogs by queueing nullopt between two values.
template <typename T>
std::optional<T> PopAnswer(std::deque<std::optional<T>>& queue) {
    if (queue.empty()) return std::nullopt;
    auto answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}
}  // namespace

// The order matters: the request is stored first, so onShow already finds it in `requests`, and
// the queue is read only after onShow has run, so an answer pushed there can serve this very box.
platform::BoxResult FakeMessageBoxes::Show(const platform::MessageBoxRequest& request) {
    requests.push_back(request);
    if (onShow) onShow(request);
    if (answers.empty()) return request.defaultButton;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

std::vector<std::string> FakeMessageBoxes::Texts() const {
    std::vector<std::string> out;
    for (const auto& r : requests) out.push_back(r.text);
    return out;
}

std::optional<std::filesystem::path>
FakeFileDialogs::GetOpenFileName(const platform::FileDialogRequest& r) {
    openRequests.push_back(r);
    return PopAnswer(openAnswers);
}

std::optional<std::filesystem::path>
FakeFileDialogs::GetSaveFileName(const platform::FileDialogRequest& r) {
    saveRequests.push_back(r);
    return PopAnswer(saveAnswers);
}

std::optional<std::filesystem::path>
FakeFileDialogs::BrowseForFolder(const std::string& title, const std::filesystem::path& initial) {
    folderRequests.emplace_back(title, initial);
    return PopAnswer(folderAnswers);
}

std::optional<std::string> FakeProfile::GetString(const std::string& section,
                                                  const std::string& key) const {
    auto it = values.find({section, key});
    // An entry set to an empty string reads as absent, though it stays in `values` where a test
    // can still see it.
    if (it == values.end() || it->second.empty()) return std::nullopt;
    return it->second;
}

void FakeProfile::SetString(const std::string& section, const std::string& key,
                            const std::string& value) {
    values[{section, key}] = value;
}

bool FakeProfile::Flush() {
    ++flushes;
    return flushResult;
}

int FakeProcesses::Start(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workingDirectory) {
    starts.push_back({program, args, workingDirectory});
    // A refused start is still in `starts` but uses up no handle. 0 can mean failure because next_
    // begins at 1.
    if (!startSucceeds) return 0;
    const int handle = next_++;
    running.insert(handle);
    return handle;
}

bool FakeProcesses::IsRunning(int handle) { return running.count(handle) != 0; }

// The handle is noted even when no such process is running; erasing an unknown one changes
// nothing.
void FakeProcesses::Terminate(int handle) {
    terminated.push_back(handle);
    running.erase(handle);
}

// Releasing only notes the handle: the process stays in `running` until Terminate or Finish.
void FakeProcesses::Release(int handle) { released.push_back(handle); }

void FakeStatusLine::SetText(const std::string& t) {
    text = t;
    history.push_back(t);
}

void FakeStatusLine::SetPaneText(int pane, const std::string& t) { panes[pane] = t; }

platform::InfoItem FakeInfoWindow::AddItem(platform::InfoItem parent, const std::string& label,
                                           const std::string& text) {
    // A window that is hidden or not initialized takes no line and uses up no id. AddLines
    // recognises this by the kInfoRoot returned.
    if (!IsVisible()) return platform::kInfoRoot;
    Line line{next_++, parent, label, text};
    lines.push_back(line);
    return line.id;
}

platform::InfoItem FakeInfoWindow::AddLines(platform::InfoItem parent, const std::string& label,
                                            const std::string& text, int count,
                                            platform::InfoRowFunction rows) {
    const platform::InfoItem id = AddItem(parent, label, text);
    // Without a line of its own there is no parent to hang the rows on, so the row function is
    // dropped.
    if (id != platform::kInfoRoot) lazy.push_back({id, count, std::move(rows)});
    return id;
}

int FakeInfoWindow::MadeOnDemand(platform::InfoItem parent) const {
    for (const auto& l : lazy)
        if (l.parent == parent) return l.count;
    return 0;
}

platform::InfoRow FakeInfoWindow::Row(platform::InfoItem parent, int row) const {
    for (const auto& l : lazy) {
        if (l.parent != parent) continue;
        // Valid rows run from 0 to count - 1. Others give an empty row and leave rowsMade as it
        // was.
        if (row < 0 || row >= l.count) return {};
        ++rowsMade;
        return l.rows(row);
    }
    return {};
}

platform::InfoItem FakeInfoWindow::FirstOnDemandParent() const {
    return lazy.empty() ? platform::kInfoRoot : lazy.front().parent;
}

// Stored lines come first, in the order added, then the rows made on demand. Nothing is cached:
// with 3 such rows, two calls raise rowsMade by 6.
std::vector<FakeInfoWindow::Line> FakeInfoWindow::Children(platform::InfoItem parent) const {
    std::vector<Line> out;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
                 [parent](const Line& l) { return l.parent == parent; });
    const int count = MadeOnDemand(parent);
    for (int row = 0; row < count; ++row) {
        platform::InfoRow made = Row(parent, row);
        out.push_back({kMadeRow, parent, std::move(made.label), std::move(made.text)});
    }
    return out;
}

std::string FakeInfoWindow::Dump() const {
    std::ostringstream out;
    // A std::function rather than a plain lambda variable, because the walk has to call itself by
    // name. A line at depth 2 gets 4 blanks.
    std::function<void(platform::InfoItem, int)> walk = [&](platform::InfoItem parent, int depth) {
        for (const auto& line : Children(parent)) {
            out << std::string(2 * static_cast<std::size_t>(depth), ' ') << line.label;
            if (!line.label.empty() && !line.text.empty()) out << ' ';
            out << line.text << '\n';
            // Rows made on demand all carry kMadeRow as id, so the walk goes no deeper there
            // unless a test added items under that id.
            walk(line.id, depth + 1);
        }
    };
    walk(platform::kInfoRoot, 0);
    return out.str();
}

void FakeDataErrors::DisplayDataErrors(const std::filesystem::path& logFile) {
    logFiles.push_back(logFile);
    messages = platform::DataErrorMessagesFor(logFile);
    shown = true;
}

std::optional<platform::LoadScaling>
FakeLoadScaling::GetLoadScaling(int type, const std::string& title,
                                const platform::LoadScaling& current) {
    requests.push_back({type, title, current});
    return PopAnswer(answers);
}

namespace {

class FakePrintJob final : public platform::PrintJob {
public:
    // The first page is made at once, so Page() has a context to return before any NewPage. The
    // job keeps a reference to its owner, which must outlive it.
    explicit FakePrintJob(FakePrinting& owner) : owner_(owner) { AddPage(); }
    ~FakePrintJob() override {
        // A job dropped without End still counts in jobsEnded; one already ended is not counted
        // again here.
        if (!ended_) End();
    }
    platform::DeviceContext& Page() override { return *owner_.pages.back(); }
    bool NewPage() override {
        AddPage();
        return true;
    }
    bool End() override {
        ended_ = true;
        ++owner_.jobsEnded;
        return true;
    }

private:
    void AddPage() {
        auto dc = std::make_shared<platform::RecordingDeviceContext>();
        dc->SetPrinting(true);
        dc->SetPixelsPerInch(owner_.pixelsPerInch, owner_.pixelsPerInch);
        // The sheet turns when the job asks the orientation it does not have.
        platform::DeviceRect page = owner_.pageRect, sheet = owner_.sheetRect;
        // Goes by the newest request, so BeginPrint must have stored one before a page is made,
        // and a later BeginPrint changes what further pages of this job follow.
        const auto asked = owner_.requests.back().orientation;
        const bool wide = sheet.Width() > sheet.Height();
        // With the default sheet, 5100 wide and 6600 high, a landscape request swaps the axes: the
        // page becomes 6300 by 4800 and the sheet 6600 by 5100, its offsets still -150. A portrait
        // request leaves both alone.
        if ((asked == platform::PageOrientation::Landscape && !wide) ||
            (asked == platform::PageOrientation::Portrait && wide)) {
            page = {page.top, page.left, page.bottom, page.right};
            sheet = {sheet.top, sheet.left, sheet.bottom, sheet.right};
        }
        dc->SetPageRect(page);
        dc->SetPhysicalPageRect(sheet);
        owner_.pages.push_back(std::move(dc));
    }
    FakePrinting& owner_;
    bool ended_ = false;
};

}  // namespace

std::unique_ptr<platform::PrintJob> FakePrinting::BeginPrint(const platform::PrintRequest& r) {
    // Stored before the cancel check, so a cancelled print is recorded too, and before the job is
    // made, whose first page reads it.
    requests.push_back(r);
    if (cancel) return nullptr;
    return std::make_unique<FakePrintJob>(*this);
}

FakeServices::FakeServices() {
    auto& s = platform::Services();
    s.SetMessageBoxes(&messageBoxes);
    s.SetFileDialogs(&fileDialogs);
    s.SetProfile(&profile);
    s.SetProcesses(&processes);
    s.SetStatusLine(&statusLine);
    s.SetClipboard(&clipboard);
    s.SetHelp(&help);
    s.SetInfoWindow(&infoWindow);
    s.SetDataErrors(&dataErrors);
    // Load scaling has a slot outside platform::Services(), which is why the destructor resets two
    // places.
    loads::LoadScalingDialogSlot().Set(&loadScaling);
    s.SetGraphWindow(&graphWindow);
    s.SetPrinting(&printing);
    s.SetKeyboard(&keyboard);
}

// Runs before the members are destroyed, so the registries are reset while the fakes they point to
// still exist.
FakeServices::~FakeServices() {
    platform::Services().Reset();
    loads::LoadScalingDialogSlot().Reset();
}

namespace {

// The window handed to the caller. It shares its record with FakeGraphWindow::windows, so a test
// can still inspect the contents after the caller has destroyed the window.
class RecordedGraphWindow final : public platform::GraphWindow {
public:
    explicit RecordedGraphWindow(std::shared_ptr<FakeGraphWindow::Window> w) : w_(std::move(w)) {}
    ~RecordedGraphWindow() override {
        w_->closed = true;
        w_->shown = false;
    }
    platform::GraphRect GetDialogWindowRectangle() const override { return w_->rect; }
    void Initialize(int graphs, int, const std::string& title,
                    std::optional<platform::GraphRect> rectangle) override {
        w_->calls.push_back("Initialize");
        w_->graphs = graphs;
        w_->title = title;
        // `given` keeps what the caller passed, even nothing, while `rect` keeps the size set by
        // Create unless a rectangle came.
        w_->given = rectangle;
        if (rectangle) w_->rect = *rectangle;
        w_->shown = true;
    }
    void InitializeGraph(int graph, const platform::GraphSetup& setup) override {
        w_->calls.push_back("InitializeGraph " + std::to_string(graph));
        // A second setup of the same graph replaces the first here, but both remain in `calls`;
        // the tables, axes and data sets below behave alike.
        w_->setups[graph] = setup;
    }
    void InitializeDataTable(int graph, const platform::GraphDataTable& table) override {
        w_->calls.push_back("InitializeDataTable " + std::to_string(graph));
        w_->tables[graph] = table;
    }
    void InitializeAxis(int graph, platform::GraphAxisId axis,
                        const platform::GraphAxisInfo& info) override {
        w_->calls.push_back("InitializeAxis " + std::to_string(graph) + " " +
                            std::to_string(static_cast<int>(axis)));
        w_->axes[{graph, axis}] = info;
    }
    void InitializeGraphData(int graph, int set, const std::string& name,
                             const std::vector<platform::GraphPoint>& points) override {
        w_->calls.push_back("InitializeGraphData " + std::to_string(graph) + " " +
                            std::to_string(set));
        w_->names[{graph, set}] = name;
        w_->data[{graph, set}] = points;
    }
    void SetGraphDataParameters(int graph, int set,
                                const platform::GraphDataParameters& p) override {
        w_->calls.push_back("SetGraphDataParameters " + std::to_string(graph) + " " +
                            std::to_string(set));
        w_->parameters[{graph, set}] = p;
    }
    // This call and the two after it leave no entry in `calls`; they show only in their own
    // counter or flag.
    void InvalidateGraphs() override { ++w_->invalidated; }
    void ShowGraphWindow(bool show) override { w_->shown = show; }
    void BringWindowToTop() override { ++w_->raised; }

private:
    std::shared_ptr<FakeGraphWindow::Window> w_;
};

}  // namespace

std::unique_ptr<platform::GraphWindow> FakeGraphWindow::Create() {
    auto window = std::make_shared<Window>();
    // Copied at creation, so changing `size` later affects only windows made afterwards.
    window->rect = size;
    windows.push_back(window);
    return std::make_unique<RecordedGraphWindow>(window);
}

// Searches from the newest back: with two windows made and the second closed, it gives the first.
// The record belongs to `windows`, so the pointer must not be deleted.
FakeGraphWindow::Window* FakeGraphWindow::Open() const {
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (!(*it)->closed) return it->get();
    return nullptr;
}

}  // namespace testsupport
