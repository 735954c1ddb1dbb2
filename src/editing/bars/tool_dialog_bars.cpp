/*
 * Holds the data entry bars of the drawing tools and keeps at most one of them current: shown_
 * names it, and visible_ records which bar windows are up. Showing a bar hides the previous one,
 * sets the entry option and then updates the controls. One set of bars serves the whole program;
 * it is built on first need and dropped at a program state reset. The owner hook is asked only
 * when that set is built, so it has to be in place before then.
 */
#include "editing/bars/tool_dialog_bars.h"

#include "editing/base/edit_modes.h"
#include "model/data_sets.h"
#include "model/program_state.h"
#include "platform/services.h"

#include <memory>
#include <utility>

const char* ToolBarCaption(int bar) {
    // Indexed by the bar number, so the order must follow the Bar constants. With too few entries
    // the last ones would be null pointers.
    static const char* const captions[BarCount] = {"Construction Line Data Entry",
                                                   "Profile Line Data Entry",
                                                   "Piezometric Line Data Entry",
                                                   "Interpolation Point Data Entry",
                                                   "Distributed Load Data Entry",
                                                   "Line Load Data Entry",
                                                   "Reinforcement Line Data Entry",
                                                   "Slope Data Entry",
                                                   "Circle Data Entry",
                                                   "Analysis/Computation Data Entry",
                                                   "Radius Criteria Data Entry",
                                                   "Crack and Crack Water Data Entry",
                                                   "Geogrid Layout Entry",
                                                   "Nail Layout Entry",
                                                   "Preprocessor Edit Options"};
    return bar >= 0 && bar < BarCount ? captions[bar] : "";
}

namespace {

s_ToolBarHooks& Hooks() {
    static s_ToolBarHooks hooks;
    return hooks;
}

}  // namespace

// Replaces the whole set, so a hook left empty in the argument is cleared.
void SetToolBarHooks(const s_ToolBarHooks& hooks) { Hooks() = hooks; }
const s_ToolBarHooks& ToolBarHooks() { return Hooks(); }

ToolDialogBars::ToolDialogBars(std::function<Cpp_Kliven4DataSet*()> dataSet, s_ToolBarsOwner owner)
    : dataSet_(std::move(dataSet)), owner_(std::move(owner)) {
    for (int bar = 0; bar < BarCount; ++bar)
        if (CmDialogBar* b = Bar(bar)) b->OnInitDialog();
    // The callback keeps this object's address, so the object must not be moved or copied while
    // the bar can call it. The hook is looked up at each call, so one set later still takes
    // effect.
    interpolation.onHeadChanged = [this](bool head) {
        if (ToolBarHooks().interpolationHeadChecked)
            ToolBarHooks().interpolationHeadChecked(*this, head);
    };
    radius.dataSet = dataSet_;
    // The main bar counts as visible from the start without a window call, so a later
    // SetVisible(BarEditingMain, true) does nothing until it has been hidden.
    visible_[BarEditingMain] = true;
}

CmDialogBar* ToolDialogBars::Bar(int bar) {
    switch (bar) {
    case BarConstruction: return &construction;
    case BarProfile: return &profile;
    case BarPiezometric: return &piezometric;
    case BarInterpolation: return &interpolation;
    case BarDistributedLoad: return &distributedLoad;
    case BarLineLoad: return &lineLoad;
    case BarReinforcement: return &reinforcement;
    case BarSlope: return &slope;
    case BarCircle: return &circle;
    case BarNoncircular: return &noncircular;
    case BarRadius: return &radius;
    case BarCrack: return &crack;
    case BarGeogrids: return &geogrids;
    case BarNails: return &nails;
    case BarEditingMain: return &editingMain;
    default: return nullptr;
    }
}

void ToolDialogBars::SetVisible(int bar, bool show) {
    // The number must lie in 0 to BarCount - 1, which Show() checks beforehand. An unchanged state
    // ends here, so the window and the bar hear of real changes only.
    if (visible_[bar] == show) return;
    // Stored before the window is told, so a nested call for the same bar and state returns at the
    // test above.
    visible_[bar] = show;
    platform::Services().ToolBarWindows().ShowBarWindow(bar, show);
    if (CmDialogBar* b = Bar(bar)) b->OnShowWindow(show);
}

bool ToolDialogBars::Show(int bar, bool show, int option) {
    if (bar < 0 || bar >= BarCount) return false;
    CmDialogBar* b = Bar(bar);
    if (show) {
        // The type lists name the property sets of the data set shown now.
        if (bar == BarNails) FillNailTypes(nails, DataSet());
        if (bar == BarGeogrids) FillGeogridTypes(geogrids, DataSet());
        if (shown_ != BarNone && shown_ != bar) SetVisible(shown_, false);
        if (!visible_[bar]) SetVisible(bar, true);
        if (b) b->SetEntryOption(option);
        shown_ = bar;
    } else {
        SetVisible(bar, false);
        // Option 0 makes the bar's getters and setters that test the option refuse, and
        // ActiveBar() answers null. The construction bar keeps its option while hidden.
        if (b && bar != BarConstruction) b->SetEntryOption(0);
        if (shown_ == bar) shown_ = BarNone;
    }
    if (b) b->UpdateData(false);
    return true;
}

void ToolDialogBars::HideCurrent() {
    // The main bar stays on screen, though shown_ is cleared for it too. Unlike Show(bar, false),
    // this leaves the entry option as it was.
    if (shown_ != BarNone && shown_ != BarEditingMain) SetVisible(shown_, false);
    shown_ = BarNone;
}

void ToolDialogBars::HideInactive() {
    if (!visible_[BarEditingMain]) SetVisible(BarEditingMain, true);
    // Stops before BarEditingMain, so the main bar made visible above is not hidden again.
    for (int bar = 0; bar < BarEditingMain; ++bar)
        if (bar != shown_ && visible_[bar]) SetVisible(bar, false);
}

namespace {

std::unique_ptr<ToolDialogBars>& ProgramBars() {
    static std::unique_ptr<ToolDialogBars> bars;
    // A local static is initialised once, so the reset is registered on the first call only,
    // however often the bars are dropped and rebuilt.
    static const bool registered = [] {
        AddProgramStateReset(&ResetToolBars);
        return true;
    }();
    (void)registered;
    return bars;
}

}  // namespace

ToolDialogBars& TheToolBars() {
    std::unique_ptr<ToolDialogBars>& bars = ProgramBars();
    // The data set is passed as a function, not as a pointer, so the bars can ask for the current
    // one each time. Without an owner hook an empty owner is used.
    if (!bars)
        bars = std::make_unique<ToolDialogBars>(
            &Cpp_Kliven4Data::CurrentDataSetOrNull,
            ToolBarHooks().programOwner ? ToolBarHooks().programOwner() : s_ToolBarsOwner{});
    return *bars;
}

// References and pointers obtained from TheToolBars() are invalid after this. The next call builds
// a new set with its start values.
void ResetToolBars() { ProgramBars().reset(); }

bool ShowToolBar(int bar, bool show, int option) { return TheToolBars().Show(bar, show, option); }

void HideCurrentToolBar() {
    // Looks at the pointer instead of calling TheToolBars(), so that hiding does not build a set
    // of bars. The two queries below do the same and answer BarNone and false without one.
    if (ToolDialogBars* bars = ProgramBars().get()) bars->HideCurrent();
}

void HideInactiveToolBars() { TheToolBars().HideInactive(); }

int ShownToolBar() {
    const ToolDialogBars* bars = ProgramBars().get();
    return bars ? bars->Shown() : BarNone;
}

bool IsToolBarVisible(int bar) {
    const ToolDialogBars* bars = ProgramBars().get();
    return bars && bars->IsVisible(bar);
}

namespace {
template <class Bar>
Bar* ActiveBar(Bar& bar) {
    const int option = bar.GetEntryOption();
    // Options 1 to 4 count as active; 0, which Show() sets on hiding, gives null.
    return option >= 1 && option <= 4 ? &bar : nullptr;
}
}  // namespace

CmDialogBarProfileTool* ActiveProfileBar(ToolDialogBars& bars) { return ActiveBar(bars.profile); }
CmDialogBarPiezometricTool* ActivePiezometricBar(ToolDialogBars& bars) {
    return ActiveBar(bars.piezometric);
}
CmDialogBarReinforcementTool* ActiveReinforcementBar(ToolDialogBars& bars) {
    return ActiveBar(bars.reinforcement);
}
CmDialogBarSlopeTool* ActiveSlopeBar(ToolDialogBars& bars) { return ActiveBar(bars.slope); }
CmDialogBarDistributedLoad* ActiveDistributedLoadBar(ToolDialogBars& bars) {
    return ActiveBar(bars.distributedLoad);
}
CmDialogBarNoncircularTool* ActiveNoncircularBar(ToolDialogBars& bars) {
    return ActiveBar(bars.noncircular);
}
CmDialogBarLineLoadTool* ActiveLineLoadBar(ToolDialogBars& bars) {
    CmDialogBarLineLoadTool& bar = bars.lineLoad;
    const int option = bar.GetEntryOption();
    // This bar has only options 1 and 2, so 3 and 4 give null here, unlike in ActiveBar().
    return option == 1 || option == 2 ? &bar : nullptr;
}
