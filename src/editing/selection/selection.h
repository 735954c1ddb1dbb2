#pragma once
// One picked item of the drawing: its kind, the data set that owns it, its stage and its
// references into the model. The hit tests fill one record per candidate; the edit commands,
// highlights, information pages, prompts and tool tips dispatch on the kind.
//
// A record never owns what it points to and is valid only while those entities exist.
//
// Kind codes run from 2 to 150 (e_SelectionKind, core/selection_kind_ids.h); codes without a
// kind read "Unrecognized item".

#include "core/point_xy.h"
#include "core/selection_kind_ids.h"

#include "editing/selection/selection_ref.h"
#include <cstdint>

#include <string>

class Cpp_InterpolationDataSet;
class Cpp_Kliven4DataSet;
class Cpp_Line;
class Cpp_NameValueList;
class RenderContext;
class ToolContext;
class ViewInputHost;
struct ToolDialogBars;
struct s_PendingMove;
namespace platform {
class DeviceContext;
}

// The references of a record, read per kind:
// - ref1..ref3: entities (a line, a point node, a load, a definition, ...);
// - number1..number3: integer references where the kind names a number instead of an entity:
//   the circumference flag of kind 10 (number1); the slice of kinds 32, 66, 118, 120, 122,
//   128, 130 (number1); the definition number of kinds 93 to 97 (number1) and the tangent
//   line's point number of kinds 96 and 97 (number3, the tangent points are plain values); the
//   direction of kinds 102 (1) and 104 (0) (number2);
// - x, y (and radius for kind 28): the point of kinds 7, 28, 30, 40, 46, 52, 53;
//   index: the point index of kind 30, the corner index of kind 46;
// - removals: of an interpolation point picked on the view, the removal count of its set's
//   vertex list then (Cpp_VertexList::RemovalCount): while the count is the same the vertex is
//   still in the list; 0 when unknown.
struct s_SelectionReferences {
    SelectionRef ref1 = nullptr;
    SelectionRef ref2 = nullptr;
    SelectionRef ref3 = nullptr;
    long number1 = 0;
    long number2 = 0;
    long number3 = 0;
    double x = 0.0;
    double y = 0.0;
    double radius = 0.0;
    int index = 0;
    std::uint64_t removals = 0;
};

class Cpp_Selection {
public:
    class Exc_BadTypeOfPointSelection {};

    Cpp_Selection() = default;

    // Kinds 2 and 4 (profile lines picked through clipped sub-lines): ref1 line, ref2 sub-line,
    // ref3 the point node (kind 2) or the segment's first point node (kind 4); stage 0.
    void SetProfilePointItem(Cpp_Kliven4DataSet* dataSet, Cpp_PointXY* point, Cpp_Line* line,
                             Cpp_Line* subLine);
    void SetProfileLineItem(Cpp_Kliven4DataSet* dataSet, Cpp_PointXY* first, Cpp_Line* line,
                            Cpp_Line* subLine);
    // Point items 9, 54, 78, 84, 98, 132: ref1 first, ref2 second; other kinds throw.
    void SetPointItem(Cpp_Kliven4DataSet* dataSet, int stage, int kind, SelectionRef first,
                      SelectionRef second);
    // 8, 80, 86, 100, 102, 104, 134: ref1 first, ref2 second; 20, 24: ref1 second; 144: ref2
    // second; any other kind only data set, stage and kind.
    void SetSegmentItem(Cpp_Kliven4DataSet* dataSet, int stage, int kind, SelectionRef first,
                        SelectionRef second);
    // 37, 38, 39: ref1 the interval's first load point; others only data set, stage and kind.
    void SetDistributedLoadItem(Cpp_Kliven4DataSet* dataSet, int stage, int kind,
                                SelectionRef first);
    // 36, 62, 64: ref1; 142: ref2; other kinds throw.
    void SetLoadPointItem(Cpp_Kliven4DataSet* dataSet, int stage, int kind, SelectionRef reference);
    // 7, 30, 40, 46, 52: the found point (x, y); 30 and 46 also its index. Other kinds throw.
    void SetCircleItem(Cpp_Kliven4DataSet* dataSet, int kind, double x, double y, int index);
    // 32, 118, 120, 122: the slice number; stage := the stages of the analysis. Others throw.
    void SetTypedItem(Cpp_Kliven4DataSet* dataSet, int kind, int sliceNumber);
    // Any kind: the whole block for the kinds that keep one, otherwise only data set, stage
    // and kind.
    void SetFromValues(Cpp_Kliven4DataSet* dataSet, int stage, int kind,
                       const s_SelectionReferences& references);

    int GetType() const { return type_; }
    int GetStage() const { return stage_; }
    Cpp_Kliven4DataSet* GetDataSet() const { return dataSet_; }
    const s_SelectionReferences& GetItemReferences() const { return refs_; }
    // The block for the family edits that keep the item's own point up to date.
    s_SelectionReferences& EditItemReferences() { return refs_; }
    // The entities of the block as T, or null where the record holds none or another class.
    template <class T>
    T* Ref1() const {
        return refs_.ref1.Get<T>();
    }
    template <class T>
    T* Ref2() const {
        return refs_.ref2.Get<T>();
    }
    template <class T>
    T* Ref3() const {
        return refs_.ref3.Get<T>();
    }
    void SetValue(double value) { value_ = value; }
    double GetValue() const { return value_; }

    // Kind sets.
    static bool IsPointKind(int kind);
    static bool IsInterpolationKind(int kind);
    static bool IsJoinableKind(int kind);
    static bool IsSegmentKind(int kind);
    // The kinds whose whole reference block SetFromValues keeps.
    static bool KeepsReferenceBlock(int kind);

    bool IsPointItem() const { return IsPointKind(type_); }
    // ref1 (the interpolation data set) for the interpolation items, else null.
    Cpp_InterpolationDataSet* IsInterpolationItem() const {
        return IsInterpolationKind(type_) ? Ref1<Cpp_InterpolationDataSet>() : nullptr;
    }
    // ref1 (the line) for the line items, else null.
    Cpp_Line* IsJoinableType() const { return IsJoinableKind(type_) ? Ref1<Cpp_Line>() : nullptr; }

    // The item's point: the point node of a line point, the interpolation, load or crack point,
    // the stored point of an analysis point; false (point untouched) for kinds without one.
    bool GetPointXY(s_tagTypePointXY& point) const;
    // The two end points of a segment item (8, 55, 80, 86, 100, 134); false for other kinds.
    bool GetSegmentPoints(s_tagTypePointXY& first, s_tagTypePointXY& second) const;
    // Where the item stands: its point, the stored point of a centre or grid corner, the point
    // of application of a line load; (0, 0) for kinds without a position.
    s_tagTypePointXY GetItemPosition() const;

    // The one-line name of the item. Kinds without a text (44, 60, 110 and the conditional
    // kinds outside their conditions) leave text as the caller filled it. Always true.
    bool GetName(std::string& text) const;

    // The status-line description of the item in select mode ("Selected Point 3 on Profile
    // Line 2 - X: 10.00, Y: 5.00"). Kinds without one, and kinds whose text depends on a mode
    // or option that does not hold, leave text as the caller filled it. Always true.
    bool GetPromptText(std::string& text) const;
    // The tool tip of the item under the cursor, one fact a line. False (text untouched) for
    // kinds without one; true with an empty text where the kind has none in the current mode.
    bool GetToolTipText(std::string& text) const;

    // The information page of the item: ("ITEM SELECTED:", title) and the rows of its kind; a
    // kind without a page gives ("ITEM SELECTED:", "????? - Unknown item"). False (list left as
    // it was) when a number format cannot be made.
    bool GetInformation(Cpp_NameValueList& list) const;

    // The highlight of the item: inverting, so drawing it twice removes it. Marks show on the
    // screen output mode only. DrawHighlighted draws with the given context (its device context,
    // mapping and output mode); RedrawHighlighted (and Erase, the same call) on the view between
    // paints, on the view's mapping.
    void DrawHighlighted(const RenderContext& rc) const;
    bool RedrawHighlighted() const;
    bool Erase() const { return RedrawHighlighted(); }

    // Shows the tool dialog bar of the item's kind among bars with the entry option of a selected
    // point (2) or of a selected segment or item (3) and loads the item's values into it.
    // Interpolation nodes answer false and leave the bars as they are; a kind without a bar hides
    // the shown bar and answers false.
    bool UpdateToolBars(ToolDialogBars& bars) const;

    // Editing the item (editing/tools/selection_deletes.cpp, selection_item_edits.cpp and
    // selection_line_commands.cpp). Each operation is the function of the kind's row in the
    // kinds table (its family's file in editing/kinds/); a kind without that function does
    // nothing and answers false.
    //
    // Whether the entities the record refers to are still in the model (a line still in its
    // list and its point still in the line, a load still in its list, ...). Kinds that keep
    // only values answer true.
    bool TargetExists() const;
    // The entity the item stands for as a whole (its line, load, definition, ...), or null; two
    // records with the same target delete or edit the same thing.
    SelectionRef TargetLine() const;
    // Every item of the kind's whole list; true when the kind has a list to empty.
    bool DeleteAll() const;
    // The line of the item; repaint is set for reinforcement lines, whose removal the view
    // shows only by a repaint. True when something was removed.
    bool DeleteEntireLine(bool& repaint) const;
    // The segment that starts at the item's point (a short line goes whole).
    bool DeleteSegment() const;
    bool DeletePoint() const;
    bool DeleteLineLoad() const;
    bool DeleteRadiusDefinition() const;
    bool DeleteConstructionCircle() const;
    // The triangles of the item's interpolation data set outside its material; true when any
    // went.
    bool DeleteTrianglesOutsideMaterial() const;
    // Deletes the data set's contours and triangulates it again; false for other kinds.
    bool RetriangulateDataSet() const;
    // "Get Information": an interpolation triangle shows its centroid and circumcircle (true);
    // a material region shows nothing (true); other kinds, or a triangle that is gone, false.
    bool ShowTriangleInformation() const;

    // Moves the item's point to (x, y) after widening the data range; true when it moved
    // (a reinforcement point moves but answers false).
    bool MoveToXY(double x, double y, bool keepMarked = true) const;
    // The arrow-key step: repaint is set where the change reaches beyond the item, the item's
    // bar among bars shows its new place. False for kinds without a nudge.
    bool Nudge(ToolDialogBars& bars, double dx, double dy, bool& repaint);
    // Sets the point of kinds 9, 78, 84 and 98 (spacing); other kinds stay.
    void SetPointXY(double x, double y) const;
    // The values typed into its bar are given to the item by the view's input, which holds the
    // bars (ApplyToolBarValues, editing/input/selection_edit_commands.h).
    // A wheel step over the item (its bar among bars follows); true when the wheel was used
    // for it.
    bool WheelEdit(const ToolContext& context, int delta, bool control, bool& repaint);
    // Starts the drag of the item with the cursor at the client pixel (x, y): a line item's
    // drag (its kind's startLineDrag), else its kind's changeValue: nails and geogrids by their
    // head (part 0), end (1) or whole (2), a grid corner only in analysis mode 4, line loads,
    // circle centres, radii, the material table. A kind with neither does nothing. True. A band
    // the drag starts with is drawn on the view.
    bool ChangeValue(const ToolContext& context, int x, int y) const;
    // The point tools of the item's line (selection_line_commands.cpp): "Add Point at End" on a
    // line point, "Insert Point" on a segment (the bar of the kind takes the entry option of a
    // point being added), and the drag of a line point or a profile or construction segment
    // (false for kinds not held as line and point node). True.
    bool StartAddPointAtEnd(const ToolContext& context) const;
    bool StartInsertPoint(const ToolContext& context) const;
    bool StartLineDrag(const ToolContext& context, int x, int y) const;
    // The editing tools of the item's line and its moves onto a picked line are the tools'
    // (selected_item, editing/tools/selected_item_edits.h).

    // The moves of the two-step commands (two_step_edits.cpp). By the pending move of "Move
    // Point a Distance" (editing/input/pending_moves.h, of the tool that runs the step); repaint
    // where the change reaches beyond the item.
    bool MoveByDistance(const s_PendingMove& move, bool& repaint);
    // Horizontally (pending mode 5) or vertically (6) the distance from a reference point.
    bool MoveFromReferencePoint(const s_tagTypePointXY& reference, double distance, int mode);
    // Onto the point.
    bool SnapToPickedItem(const s_tagTypePointXY& point);

private:
    void Store(Cpp_Kliven4DataSet* dataSet, int stage, int kind) {
        dataSet_ = dataSet;
        stage_ = stage;
        type_ = kind;
    }

    int type_ = 0;
    Cpp_Kliven4DataSet* dataSet_ = nullptr;
    int stage_ = 0;
    s_SelectionReferences refs_;
    double value_ = 0.0;
};
