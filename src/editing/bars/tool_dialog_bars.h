#pragma once
// The tool dialog bars of the program, one of each, and which one is shown: the frame lays
// their windows out and the tools and the selection reach them here. The frame shows at most
// one tool bar at a time besides the edit-options bar; showing a bar gives it its entry option
// (editing/bars/dialog_bar.h), hiding it gives it 0.
//
//     bars.Show(BarProfile, true, 3);                  // a profile segment is selected
//     if (auto* bar = ActiveProfileBar(bars)) bar->SetLineData(2, 1, "Clay");

#include "editing/bars/circle_bars.h"
#include "editing/bars/dialog_bar.h"
#include "editing/bars/edit_options_bar.h"
#include "editing/bars/interpolation_bar.h"
#include "editing/bars/line_entry_bars.h"
#include "editing/bars/load_bars.h"
#include "editing/bars/nail_geogrid_bars.h"
#include "editing/bars/noncircular_crack_bars.h"

#include <functional>

class Cpp_Kliven4DataSet;
class Cpp_SelectionList;
class ViewInputHost;

// The tool dialog bars, in the order the frame creates them.
enum e_ToolBar : int {
    BarConstruction,
    BarProfile,
    BarPiezometric,
    BarInterpolation,
    BarDistributedLoad,
    BarLineLoad,
    BarReinforcement,
    BarSlope,
    BarCircle,
    BarNoncircular,
    BarRadius,
    BarCrack,
    BarGeogrids,
    BarNails,
    BarEditingMain,
    BarCount,
    BarNone = -1
};

// The bar's caption.
const char* ToolBarCaption(int bar);

// Whom a set of bars serves: the selection whose first item they show and the view drawn for
// them. A box of the bars that changes the data ("Head") acts on these; either may give null.
struct s_ToolBarsOwner {
    std::function<Cpp_SelectionList*()> selection;
    std::function<ViewInputHost*()> view;
};

struct ToolDialogBars {
    // `dataSet` gives the data set the bars show (the nail and geogrid type lists, the radius
    // criteria); without it they show none. `owner` gives the selection and view they serve;
    // without it their boxes change no data.
    explicit ToolDialogBars(std::function<Cpp_Kliven4DataSet*()> dataSet = {},
                            s_ToolBarsOwner owner = {});
    // The boxes' callbacks name the bars they were made with.
    ToolDialogBars(const ToolDialogBars&) = delete;
    ToolDialogBars& operator=(const ToolDialogBars&) = delete;
    // The bar, or null for BarNone and numbers outside the bars.
    CmDialogBar* Bar(int bar);
    // The data set the bars show, or null.
    Cpp_Kliven4DataSet* DataSet() const { return dataSet_ ? dataSet_() : nullptr; }
    // The selection and the view the bars serve, or null.
    Cpp_SelectionList* Selection() const { return owner_.selection ? owner_.selection() : nullptr; }
    ViewInputHost* View() const { return owner_.view ? owner_.view() : nullptr; }

    // Shows the bar with the entry option, hiding the one shown before, or hides it (option 0;
    // the construction bar keeps its option); then writes the bar's fields to its controls.
    // The edit-options bar is shown from the start.
    bool Show(int bar, bool show, int option);
    // Hides the shown bar (never the edit-options bar) and forgets it.
    void HideCurrent();
    // Shows the edit-options bar and hides every tool bar but the shown one.
    void HideInactive();
    int Shown() const { return shown_; }
    bool IsVisible(int bar) const { return bar >= 0 && bar < BarCount && visible_[bar]; }

    CmDialogBarConstructionTool construction;
    CmDialogBarProfileTool profile;
    CmDialogBarPiezometricTool piezometric;
    CmDialogBarInterpolationTool interpolation;
    CmDialogBarDistributedLoad distributedLoad;
    CmDialogBarLineLoadTool lineLoad;
    CmDialogBarReinforcementTool reinforcement;
    CmDialogBarSlopeTool slope;
    CmDialogBarCircleTool circle;
    CmDialogBarNoncircularTool noncircular;
    CmDialogBarRadiusTool radius;
    CmDialogBarCrackTool crack;
    CmDialogBarGeogridsTool geogrids;
    CmDialogBarNailsTool nails;
    CmDialogBarEditingMain editingMain;

private:
    void SetVisible(int bar, bool show);

    std::function<Cpp_Kliven4DataSet*()> dataSet_;
    s_ToolBarsOwner owner_;
    int shown_ = BarNone;
    bool visible_[BarCount] = {};
};

// What the bars run of the rooms above them, given once at the program's start by the tools
// (RegisterTools, editing/tools/tool_registration.h). Left empty, the program's bars have no
// owner and "Head" and "Options" do nothing.
struct s_ToolBarHooks {
    // The program's owner of its bars: its selection and its view window.
    s_ToolBarsOwner (*programOwner)() = nullptr;
    // "Head" of the bars' interpolation bar ticked or cleared (onHeadChanged of every bars).
    void (*interpolationHeadChecked)(ToolDialogBars& bars, bool head) = nullptr;
    // The options window of the nail and of the geogrid tool, run by "Options" of its bar.
    bool (*editNailOptions)() = nullptr;
    bool (*editGeogridOptions)() = nullptr;
};
void SetToolBarHooks(const s_ToolBarHooks& hooks);
const s_ToolBarHooks& ToolBarHooks();

// The bars of the program, at their start values with their key lists set; they show the
// current data set.
ToolDialogBars& TheToolBars();
// New bars at their start values; the shown bar forgotten. A bar's window is shown or hidden
// through platform::Services().ToolBarWindows() (the frame's docks).
void ResetToolBars();

// The same on the program's bars (ToolDialogBars::Show, HideCurrent, HideInactive, Shown,
// IsVisible).
bool ShowToolBar(int bar, bool show, int option);
void HideCurrentToolBar();
void HideInactiveToolBars();
int ShownToolBar();
bool IsToolBarVisible(int bar);

// The bar while it is in use (entry option 1 to 4), else null.
CmDialogBarProfileTool* ActiveProfileBar(ToolDialogBars& bars);
CmDialogBarPiezometricTool* ActivePiezometricBar(ToolDialogBars& bars);
CmDialogBarReinforcementTool* ActiveReinforcementBar(ToolDialogBars& bars);
CmDialogBarSlopeTool* ActiveSlopeBar(ToolDialogBars& bars);
CmDialogBarDistributedLoad* ActiveDistributedLoadBar(ToolDialogBars& bars);
CmDialogBarNoncircularTool* ActiveNoncircularBar(ToolDialogBars& bars);
// The line-load bar while its entry option is 1 or 2, else null.
CmDialogBarLineLoadTool* ActiveLineLoadBar(ToolDialogBars& bars);
