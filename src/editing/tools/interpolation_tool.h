#pragma once
// The interpolation-point tools (edit modes 8, 9, 10: pressures, r-sub-u values, strengths of
// the current stage): points clicked or typed in the interpolation bar go into the data set of
// the bar's material, inserted into its triangulation at once; the right-click menu of the tools,
// their options and the mouse-wheel steps; and the point operations the selection uses (delete,
// move, wheel change), which repair the triangulation locally.
//
//     InterpolationTool& tool = context.Tool<InterpolationTool>();
//     tool.StartEntryTool(context, 1, stage);       // pressures
//     tool.AddPointFromTool(context, x, y, false);  // a click at (x, y)
//
// The bar and the data set are the context's, or those given. A point's delete and move (the
// selection's) hold no state of the tool: they say through their answer whether they were
// drawn in place.

#include "editing/input/tool.h"
#include "editing/input/view_input.h"

class Cpp_InterpolationData;
class Cpp_InterpolationDataSet;
class Cpp_Kliven4DataSet;
class Cpp_VERTEX;

// The tool of edit modes 8 to 11: interpolation points of pressures (8), r sub u (9) and
// strengths (10); 11 is never set.
class InterpolationTool final : public Tool {
public:
    // The running tool: its kind and stage, the material of the set it fills.
    struct s_State {
        bool active = false;
        int kind = 1;
        int stage = 1;
        int material = 0;  // of the receiving data set
    };
    // Wheel steps: pressure, total head, r-sub-u, undrained strength, c/p.
    struct s_WheelSteps {
        double pressure = 10.0, head = 1.0, rSubU = 0.05, strength = 10.0, cOverP = 0.05;
    };
    s_State state;
    s_WheelSteps steps;
    // Whether the last point added was drawn on the view's kept picture in place.
    bool drawnInPlace = false;

    // The tool of a kind (1 to 3) on a stage: the receiving data set is the kind's data set for
    // all materials (made when missing); the bar shows its next point number.
    void StartEntryTool(const ToolContext& context, int kind, int stage);
    // Leaving the tool.
    void ResetToolState();
    bool IsActive() const { return state.active; }
    int Kind() const { return state.kind; }
    // The set of the data set's interpolation data the tool enters points into (its kind and
    // material), null when none.
    Cpp_InterpolationDataSet* ReceivingDataSet(Cpp_Kliven4DataSet& dataSet) const;

    // A click (the point is then written to the bar) or Enter (the bar's point): the bar's
    // number, point, value and material. A point at the very place of one of the receiving
    // data set's points gives "This point has already been entered"; false then, and for a bar
    // field that holds no number.
    bool AddPointFromTool(const ToolContext& context, double x, double y, bool typed);

    // "Show Point Values": the data set's value labels of the tool's stage on or off; the new
    // state.
    bool ToggleShowPointValues(Cpp_Kliven4DataSet& dataSet) const;
    bool ShowPointValues(Cpp_Kliven4DataSet& dataSet) const;
    // The right-click menu of the tools ("Interpolation Data Entry").
    MenuList PopupMenu(Cpp_Kliven4DataSet& dataSet) const;
    // "Options" of the interpolation bar, for the data set; true after OK.
    bool ShowToolOptionsDialog(Cpp_Kliven4DataSet& dataSet);

    // The wheel step of a kind (the head step for pressures in head mode); 0 for kinds without
    // one.
    double WheelStep(int kind, bool head) const;
    // The bar's value by the tool kind's step (down for a negative delta); false when it does
    // not read.
    bool WheelChangeToolValue(const ToolContext& context, int delta) const;
    // A point's value (its head in head mode) by its kind's step, down for a delta below 1; the
    // interpolation bar of the bars shows it.
    bool WheelChangeValue(Cpp_Kliven4DataSet& dataSet, ToolDialogBars& bars,
                          Cpp_InterpolationDataSet& set, Cpp_VERTEX* vertex, int delta) const;
    // The value of a point as it is shown and typed: its total head when its pressure data set
    // is in head mode, else its value.
    static double ShownValue(const Cpp_InterpolationDataSet& set, const Cpp_VERTEX& vertex);
    // Stores a value typed or stepped for a point: a total head in head mode (the pressure then
    // the unit weight of water times the head less the point's elevation), else the value (a
    // pressure's head following). The points follow the vertex; the contours go. False (nothing
    // stored) when the set's points stay with their point file (MayChangePoints).
    static bool StoreShownValue(Cpp_Kliven4DataSet& dataSet, Cpp_InterpolationDataSet& set,
                                Cpp_VERTEX& vertex, double value);
    // The gate every change to the points of a set of the data set passes first: the set's
    // stage's Cpp_InterpolationData::MayEditPoints for its kind (which may ask the user).
    static bool MayChangePoints(Cpp_Kliven4DataSet& dataSet, const Cpp_InterpolationDataSet& set);
    // Deleting and moving a point of a set of the data set, the triangulation repaired around
    // it; the points follow the vertices. A move that would turn a triangle over asks first (No:
    // the point stays, and nothing is drawn). What is drawn in place follows the data set's
    // display flags; `drawnInPlace` (when given) and the selection's edit note say whether it
    // was. Neither changes a set whose points stay with their point file (MayChangePoints): a
    // delete is then false, a move true with the point where it was.
    static bool DeletePoint(Cpp_Kliven4DataSet& dataSet, Cpp_InterpolationDataSet& set,
                            Cpp_VERTEX* vertex, bool* drawnInPlace = nullptr);
    static bool MovePoint(Cpp_Kliven4DataSet& dataSet, Cpp_InterpolationDataSet& set,
                          Cpp_VERTEX* vertex, double x, double y, bool* drawnInPlace = nullptr);
    // Whether the last point added was drawn on the view's kept picture in place: step by step
    // (only the changed triangles and points), or with contours shown by drawing again the
    // rectangles the edit changed (its triangles, the contour lines that changed, the labels
    // that moved); false when the view must draw its picture again whole (value labels shown,
    // no picture up to date, a new triangulation of the whole set).
    bool DrawnInPlace() const { return drawnInPlace; }

    // The tooltip of a move with Shift or Ctrl: the value at the point in the receiving data
    // set ("U: %1.2f" and the like); Shift writes the point, Ctrl the value to the bar. False
    // outside the triangulation.
    bool GetToolToolTipText(const ToolContext& context, double x, double y, bool shift,
                            bool control, std::string& text) const;

    InterpolationTool();
    s_ToolInputs Inputs(int editMode) const override;
    bool Enter(ToolContext& context, int editMode) override;
    bool Exit(ToolContext& context, int editMode) override;
    std::optional<bool> Wheel(ToolContext& context, int cursorMode, int delta, bool shift,
                              bool control) override;
    void Prompt(const s_ToolPrompt& prompt) const override;
    int Bar(int editMode) const override;
    void Chosen(ToolContext& context, int editMode) override;
};
