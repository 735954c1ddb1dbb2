#pragma once
// A drawing tool of the view: the object behind one or more edit modes. It says what the view's
// inputs do while no step is under way (cursor mode 0), owns the rows of its own steps, and
// answers the frame when it is chosen (enter, may refuse) or left (exit, may refuse), when the
// wheel turns or Delete is pressed in its steps, when the view is painted, and which prompt and
// dialog bar it shows. Its services (the bars, the selection, the data set, the view) come from
// the ToolContext it is given, also to its operations (s_InputCall::context), never from the
// frame or the program-wide accessors.
//
//     const s_ToolButton kRulerButton[] = {
//         {ID_ENTER_RULER, EditModeRuler, 175, "Ru", "Ruler", "Measure distances\nRuler"}};
//
//     class RulerTool final : public Tool {
//     public:
//         RulerTool() : Tool(EditModeRuler, EditModeRuler, "Ruler", kRulerButton) {}
//         s_ToolInputs Inputs(int) const override {
//             return {R(RulerClick), N, N, R(ShowViewMenu)};
//         }
//         void Prompt(const s_ToolPrompt& p) const override { SetStatusTextFromId(p.view, 1390); }
//     };
//     std::unique_ptr<Tool> MakeRulerTool() { return std::make_unique<RulerTool>(); }
//
// and one row in the table (tools/tool_table.cpp, which declares the factory): its button, its
// command and its place on the tool bar follow from it. Tests build a context in one line:
// `ToolContext context(&host);`.

#include "core/command_ids.h"
#include "editing/input/view_dispatch.h"
#include "graphics/prompts.h"

#include <optional>
#include <span>
#include <string>
#include <typeinfo>

class Cpp_Kliven4DataSet;
class Cpp_SelectionList;
class Tool;
class ViewInputState;
struct ToolDialogBars;
namespace platform {
class ServiceRegistry;
}

// The world-to-pixel mapping of the view as the tools use it: the view's own mapping, read as it
// is at the time of each conversion (the view refits it while it lives).
class ToolMapping {
public:
    explicit ToolMapping(const Cpp_Graphics::ViewMapping& mapping) : mapping_(&mapping) {}
    // The mapping of a view, as its context has it: the graphics' screen mapping without one.
    static ToolMapping Of(const ViewInputHost* view);

    s_tagTypePointXY ToWorld(s_PixelPoint device) const;
    s_PixelPoint ToDevice(const s_tagTypePointXY& world) const;
    int XToPixel(double x) const { return Conversions().XToPixel(x); }
    int YToPixel(double y) const { return Conversions().YToPixel(y); }
    double PixelToX(double px) const { return Conversions().PixelToX(px); }
    double PixelToY(double py) const { return Conversions().PixelToY(py); }
    double PixelsToWorldLength(double d) const { return Conversions().PixelsToWorldLength(d); }
    double PixelsToWorldLengthX(double n) const { return Conversions().PixelsToWorldLengthX(n); }
    double PixelsToWorldLengthY(double n) const { return Conversions().PixelsToWorldLengthY(n); }
    int WorldLengthToPixelsX(double d) const { return Conversions().WorldLengthToPixelsX(d); }
    int WorldLengthToPixelsY(double d) const { return Conversions().WorldLengthToPixelsY(d); }
    // The pick tolerance of the view (5 pixels) as a world length.
    double PickTolerance() const;
    const Cpp_Graphics::ViewMapping& View() const { return *mapping_; }
    RenderContext Conversions() const { return RenderContext::Conversions(*mapping_); }

private:
    const Cpp_Graphics::ViewMapping* mapping_;
};

// Snaps a point of a press: a construction point within 5 pixels of the view's mapping when the
// view's construction snap is on, else the grid when its snap is on. True when the point moved.
class ToolSnapper {
public:
    explicit ToolSnapper(const ToolMapping& mapping) : mapping_(&mapping) {}
    bool SnapPress(const ViewInputHost& view, s_tagTypePointXY& point) const;
    // The grid alone (a mouse move; `force` snaps although the grid snap is off).
    bool SnapMove(s_tagTypePointXY& point, bool force) const;

private:
    const ToolMapping* mapping_;
};

// Where the tools find the data set they work on; the program's own (ProgramDataSets) reads
// the list of data sets, a test may give a set of its own.
class ToolDataSets {
public:
    virtual ~ToolDataSets() = default;
    // The current data set, or null.
    virtual Cpp_Kliven4DataSet* Current() const = 0;
    // The current data set, made when there is none.
    virtual Cpp_Kliven4DataSet& Made() const = 0;
    // The stage the tools edit (1 or 2); the program's reads the stage current in the program.
    virtual int Stage() const;
};
const ToolDataSets& ProgramDataSets();

// The program's tools, one per tool class (editing/input/tool_table.h says more).
std::span<Tool* const> AllTools();

// What a tool may use: the view and frame, the tool dialog bars, the current selection, the data
// set and stage, the view's mapping and cursor mode, the snapper, the platform services and the
// tools themselves (a tool's operations find their tool's state through it). It holds the
// references it is given; made with the view alone it holds the program's bars, selection, data
// sets, cursor mode, services and tools:
//
//     ToolContext context(&host);                          // the program's services
//     ToolContext context(&host, bars, selection, sets);   // services of the caller's own
//     LineLoadTool tool;                                    // a tool of the caller's own too
//     Tool* tools[] = {&tool};
//     ToolContext context(&host, bars, selection, sets, tools);
//     CursorModeState modes;                                // and a cursor mode of its own
//     context.UseCursor(modes);
//     context.Tool<LineLoadTool>().EditToolOptions();
//
// The mapping and the view input's state are the view's (ViewInputHost::Mapping, InputState),
// the graphics' screen mapping and the program's state without a view.
class ToolContext {
public:
    explicit ToolContext(ViewInputHost* view);
    ToolContext(ViewInputHost* view, ToolDialogBars& bars, Cpp_SelectionList& selection,
                const ToolDataSets& dataSets)
        : ToolContext(view, bars, selection, dataSets, AllTools()) {}
    ToolContext(ViewInputHost* view, ToolDialogBars& bars, Cpp_SelectionList& selection,
                const ToolDataSets& dataSets, std::span<::Tool* const> tools);
    ToolContext(const ToolContext& other);
    ToolContext& operator=(const ToolContext&) = delete;

    ViewInputHost* View() const { return view_; }
    ToolDialogBars& Bars() const { return bars_; }
    Cpp_SelectionList& Selection() const { return selection_; }
    // The current data set, or null; DataSetMade makes one when there is none.
    Cpp_Kliven4DataSet* DataSet() const { return dataSets_.Current(); }
    Cpp_Kliven4DataSet& DataSetMade() const { return dataSets_.Made(); }
    // Where the data set comes from, for a step that reads it again later.
    const ToolDataSets& DataSets() const { return dataSets_; }
    int Stage() const { return dataSets_.Stage(); }
    const ToolMapping& Mapping() const { return mapping_; }
    const ToolSnapper& Snapper() const { return snapper_; }
    platform::ServiceRegistry& Services() const { return *services_; }
    // The cursor mode of the view's input: the step of a running tool (core/cursor_mode.h).
    CursorModeState& Cursor() const { return *cursor_; }
    int CursorMode() const { return cursor_->Mode(); }
    void SetCursorMode(int mode) const { cursor_->Set(mode); }
    // What the view's input keeps between inputs (editing/input/view_input_state.h).
    ViewInputState& InputState() const { return *input_; }
    // The tool of class T among the context's tools (a context without one is a fault of the
    // program: it throws).
    template <class T>
    T& Tool() const;
    std::span<::Tool* const> Tools() const { return tools_; }

    // A cursor mode of the caller's own in place of the view's.
    ToolContext& UseCursor(CursorModeState& cursor) {
        cursor_ = &cursor;
        return *this;
    }

private:
    ViewInputHost* view_ = nullptr;
    ToolDialogBars& bars_;
    Cpp_SelectionList& selection_;
    const ToolDataSets& dataSets_;
    std::span<::Tool* const> tools_;
    ToolMapping mapping_;
    ToolSnapper snapper_;
    CursorModeState* cursor_;
    platform::ServiceRegistry* services_;
    ViewInputState* input_;
};

// The inputs at cursor mode 0: the left button, Enter, the move (after the coordinate tool tip,
// before the drag check) and the right button.
struct s_ToolInputs {
    s_InputCell left, enter, move, right;
};

// What the standard prompt of a tool depends on besides its edit mode. The tool says what: its
// PromptContext fills the fields in and its Prompt reads them (tests may hand them in through
// SetToolPrompt in editing/input/tool_table.h).
struct s_ToolPromptContext {
    // The prompt and the type code of the last item in the current selection.
    bool itemPicked = false;
    std::string pickedPrompt;
    int pickedType = 0;
    // The state of the tool itself, in its own terms: a mode, an alternative within it, a text.
    int mode = 0;
    bool alternative = false;
    std::string text;
};

// What a prompt is shown for: `view` tells whether the frame's status line shows it at once,
// `editMode` is the tool's mode (tools with several), `context` what it depends on.
struct s_ToolPrompt {
    bool view = true;
    int editMode = 0;
    const s_ToolPromptContext& context;
};

// A button of a tool on the main tool bar: the command it carries out (core/command_ids.h),
// which sets `editMode`, its place on the bar among the frame's own buttons (heading, stages,
// zoom, help and the separators of app/main_menu.cpp; the smaller first), its image's text, its
// name and its tip ("status line text\ntool tip"). Shift or Ctrl on it carries out another
// command instead of switching the tool, the Data-menu command of the kind's table (e.g.
// ID_LINE_LOADS_STAGE1: stage 1 current, then its table); 0: the tool is switched.
struct s_ToolButton {
    int command = 0;
    int editMode = 0;
    int position = 0;
    const char* icon = "";
    const char* name = "";
    const char* tip = "";
    int shift = 0;
    int control = 0;
};

class Tool {
public:
    // `buttons`: one per edit mode set from the tool bar (static data of the tool's file).
    Tool(int firstMode, int lastMode, const char* name, std::span<const s_ToolButton> buttons = {})
        : firstMode_(firstMode), lastMode_(lastMode), name_(name), buttons_(buttons) {}
    virtual ~Tool() = default;
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    int FirstMode() const { return firstMode_; }
    int LastMode() const { return lastMode_; }
    bool Serves(int editMode) const { return firstMode_ <= editMode && editMode <= lastMode_; }
    // The tool's name.
    const char* Name() const { return name_; }
    // Its buttons on the main tool bar, in the order of their edit modes.
    std::span<const s_ToolButton> Buttons() const { return buttons_; }

    // The inputs at cursor mode 0 in one of its edit modes.
    virtual s_ToolInputs Inputs(int editMode) const = 0;
    // The rows of the steps it runs (cursor modes), reached from any edit mode.
    virtual std::span<const s_CursorModeRow> Steps() const { return {}; }

    // Chosen in `editMode` (its bar is shown already); false refuses.
    virtual bool Enter(ToolContext& context, int editMode) {
        (void)context;
        (void)editMode;
        return true;
    }
    // Chosen with its button, after the switch: its start (the bar filled for a new item) and
    // its standard prompt.
    virtual void Chosen(ToolContext& context, int editMode);
    // Left for another edit mode, before the bars change; false refuses and the tool stays.
    virtual bool Exit(ToolContext& context, int editMode) {
        (void)context;
        (void)editMode;
        return true;
    }
    // A tool whose exit may refuse keeps its bar shown until it has left.
    virtual bool ExitMayRefuse() const { return false; }
    // A step of the tool still under way ends and nothing of it is kept: when any tool is
    // chosen, a document is opened or made new, or the stage changes.
    virtual void Reset(ToolContext& context) { (void)context; }

    // Escape at cursor mode 0 in its edit mode: the select tool is chosen.
    virtual void EscapeAtRest(ToolContext& context);
    // The left button released (a press no step took) at cursor mode 0 in its edit mode, or in
    // one of its steps.
    virtual void ButtonUp(ToolContext& context, int cursorMode, const s_ViewInput& in) {
        (void)context;
        (void)cursorMode;
        (void)in;
    }
    // A move at cursor mode 0: whether the tool tip shows the cursor's coordinates, and whether
    // a press held long enough drags (the selection, or a band).
    virtual bool ShowsCoordinates() const { return true; }
    virtual bool DragsFromRest() const { return true; }

    // The edit-mode action (its hot key): true when the tool had one and it changed something.
    virtual bool Action(ToolContext& context) {
        (void)context;
        return false;
    }

    // The wheel (delta in 120ths of a notch): at cursor mode 0 in its edit mode, or in one of
    // its steps (`cursorMode`). Nothing: the tool leaves the wheel to the view; otherwise
    // whether the wheel was taken.
    virtual std::optional<bool> Wheel(ToolContext& context, int cursorMode, int delta, bool shift,
                                      bool control) {
        (void)context;
        (void)cursorMode;
        (void)delta;
        (void)shift;
        (void)control;
        return std::nullopt;
    }
    // Delete in one of its steps; nothing: the selection's Delete follows; otherwise whether
    // the key was taken.
    virtual std::optional<bool> Delete(ToolContext& context, int cursorMode) {
        (void)context;
        (void)cursorMode;
        return std::nullopt;
    }
    // The view's generic line point entry (cursor mode 13) running in one of the tool's edit
    // modes. A move with Shift: the cursor's point (rounded) goes to the tool's bar; by default
    // nowhere.
    virtual void EntryPointToBar(ToolContext& context, const s_tagTypePointXY& point) {
        (void)context;
        (void)point;
    }
    // Enter: by default what Enter does at cursor mode 0 in the edit mode.
    virtual void EntryEnter(s_InputCall& call);
    // The right button: the tool makes its item of the entered points; by default nothing.
    virtual void EntryFinish(s_InputCall& call) { (void)call; }

    // Zoom Window starts during one of its steps: the step erases its band and says whether it
    // is taken back when the view is drawn again after the zoom; by default it is not.
    virtual bool PauseForZoom(ToolContext& context, int cursorMode) {
        (void)context;
        (void)cursorMode;
        return false;
    }

    // Adds what the tool draws over the data while it runs to the painting of the view (a
    // second call adds nothing).
    virtual void RegisterDrawing() const {}
    // What its standard prompt in `editMode` depends on now (the last selected item, the mode of
    // the computations, the crack bar's kind): the prompt it shows when chosen is the prompt it
    // shows at rest after any step.
    virtual s_ToolPromptContext PromptContext(ToolContext& context, int editMode) const {
        (void)context;
        (void)editMode;
        return {};
    }
    // Its standard prompt on the status line.
    virtual void Prompt(const s_ToolPrompt& prompt) const { SetStatusText(prompt.view, ""); }
    // The tool dialog bar shown in `editMode` (e_ToolBar), or -1 for none.
    virtual int Bar(int editMode) const {
        (void)editMode;
        return -1;
    }

private:
    int firstMode_;
    int lastMode_;
    const char* name_;
    std::span<const s_ToolButton> buttons_;
};

// The tool of class T among tools; throws when there is none.
[[noreturn]] void ThrowMissingTool(const char* type);
template <class T>
T& FindTool(std::span<Tool* const> tools) {
    for (Tool* tool : tools)
        if (auto* found = dynamic_cast<T*>(tool)) return *found;
    ThrowMissingTool(typeid(T).name());
}

template <class T>
T& ToolContext::Tool() const {
    return FindTool<T>(tools_);
}

// Cells of the rows, for the tools' tables.
namespace tool_cells {
inline constexpr s_InputCell N{e_InputCell::Nothing};
inline constexpr s_InputCell D{e_InputCell::Default};
inline constexpr s_InputCell H{e_InputCell::NotHandled};
inline constexpr s_InputCell X{e_InputCell::Delete};
constexpr s_InputCell R(InputOperation op) { return {e_InputCell::Run, op}; }
}  // namespace tool_cells
