// What a selected item does through its kind's row: whether its entity is still there, its
// deletes, its moves and edits, the start of its point tools and the loading of its bar. Where a
// kind has no operation for a request, the answer here is the default.

#include "editing/selection/selection.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/radius_definition.h"
#include "core/summary_window.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/construction_items.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_kinds.h"
#include "graphics/graphics.h"
#include "graphics/line.h"
#include "loads/line_load.h"
#include "model/data_check.h"
#include "model/data_set.h"
#include "porepressure/interpolation_data.h"
#include "profile/slope_geometry.h"

// For a kind that stands on a line, the line must still be in the list it belongs to, and the
// point node in ref2, when set, must still be on that line. Other kinds ask their own function,
// and a kind without one counts as there.
bool Cpp_Selection::TargetExists() const {
    const s_SelectionReferences& r = refs_;
    Cpp_Kliven4DataSet* ds = dataSet_;
    if (Cpp_Line* line = selection_edit::LineOf(*this)) {
        // The slope line is in no list: the data set holds the one object, so it is compared by
        // address.
        if (FindSelectionKind(type_)->family == e_SelectionFamily::SlopeLine) {
            if (!ds || line != &ds->SlopeGeometry().GetSlopeLine()) return false;
        } else {
            Cpp_LineList* list = selection_edit::LineListOf(*this);
            if (!list || list->IndexOf(line) < 0) return false;
        }
        return !r.ref2 || line->ContainsPoint(r.ref2.Get<const Cpp_PointXY>());
    }
    if (const auto op = SelectionKindOps(type_).targetExists) return op(*this);
    return true;
}

// The kind's own function is asked only when LineOf finds no line for the item.
SelectionRef Cpp_Selection::TargetLine() const {
    if (Cpp_Line* line = selection_edit::LineOf(*this)) return line;
    if (const auto op = SelectionKindOps(type_).targetLine) return op(*this);
    return nullptr;
}

bool Cpp_Selection::DeleteAll() const {
    if (const auto op = SelectionKindOps(type_).deleteAll) return op(*this);
    return false;
}

bool Cpp_Selection::DeleteEntireLine(bool& repaint) const {
    // Set first, so that the early answers below leave it defined.
    repaint = false;
    if (!TargetExists()) return false;
    if (const auto op = SelectionKindOps(type_).deleteEntireLine) return op(*this, repaint);
    return false;
}

bool Cpp_Selection::DeleteSegment() const {
    if (!TargetExists()) return false;
    if (const auto op = SelectionKindOps(type_).deleteSegment) return op(*this);
    return false;
}

bool Cpp_Selection::DeletePoint() const {
    if (!TargetExists()) return false;
    if (const auto op = SelectionKindOps(type_).deletePoint) return op(*this);
    return false;
}

bool Cpp_Selection::DeleteLineLoad() const {
    Cpp_LineLoad* load = selection_edit::LineLoadOf(*this);
    // The list is asked for only once a load was found; an item without one answers false.
    return load && selection_edit::LineLoadsOf(*this)->DeleteLoad(load);
}

bool Cpp_Selection::DeleteRadiusDefinition() const {
    const int n = selection_edit::RadiusDefinitionNumber(*this);
    // Definitions count from 1, so 0 stands for an item that has none. RemoveNth takes the same
    // count.
    if (n == 0) return false;
    return dataSet_->AnalysisComputationData()->GetRadiusDefinitionList().RemoveNth(n);
}

bool Cpp_Selection::DeleteConstructionCircle() const {
    // The kind is tested first because ref2 is read as a construction circle below, which holds
    // for this kind only.
    if (type_ != SEL_CONSTRUCTION_CIRCLE || !TargetExists()) return false;
    return GetConstructionCircleList().DeleteCircle(refs_.ref2.Get<const Cpp_ConstructionCircle>());
}

bool Cpp_Selection::DeleteTrianglesOutsideMaterial() const {
    Cpp_InterpolationDataSet* set = selection_edit::InterpolationSetOf(*this);
    if (!set || !dataSet_) return false;
    // The leading :: reaches the free function; without it the name would find this member. A
    // stage other than 2 is handled as stage 1.
    return ::DeleteTrianglesOutsideMaterial(*dataSet_, *set, stage_ == 2 ? 2 : 1);
}

bool Cpp_Selection::MoveToXY(double x, double y, bool keepMarked) const {
    (void)keepMarked;  // the view draws the selection marks again with the item
    // This runs ahead of the checks, so it takes effect also when the answer is then false.
    Cpp_Graphics::ExtendDataRange(x, y);
    if (!TargetExists()) return false;
    if (const auto op = SelectionKindOps(type_).moveToXY) return op(*this, x, y);
    return false;
}

// Unlike MoveToXY this goes straight to the kind's function, with no existence check and no call
// for the data range. A kind without the function ignores the call.
void Cpp_Selection::SetPointXY(double x, double y) const {
    if (const auto op = SelectionKindOps(type_).setPointXY) return op(*this, x, y);
}

bool Cpp_Selection::Nudge(ToolDialogBars& bars, double dx, double dy, bool& repaint) {
    repaint = false;
    if (!TargetExists()) return false;
    const s_tagTypePointXY at = GetItemPosition();
    // The target is passed to the kind's function by reference, so the function may change it. An
    // item at (10, 5) with a step of (0.5, 0) starts with the target (10.5, 5).
    s_tagTypePointXY to{at.x + dx, at.y + dy};
    const SelectionNudgeOp nudge = SelectionKindOps(type_).nudge;
    if (!nudge) return false;
    // A family answers at once, or leaves the item moved to "to".
    if (const std::optional<bool> done = nudge(*this, bars, dx, dy, repaint, to)) return *done;
    Cpp_Graphics::ExtendDataRange(to.x, to.y);
    UpdateToolBars(bars);
    return true;
}

// ApplyToolBarValues reads the context's bars, so it stays with the tools.

bool Cpp_Selection::WheelEdit(const ToolContext& context, int delta, bool control, bool& repaint) {
    repaint = false;
    if (!TargetExists()) return false;
    if (const auto op = SelectionKindOps(type_).wheelEdit)
        return op(*this, context, delta, control, repaint);
    return false;
}

// An item that is gone, or a kind without an operation, answers true here and in the two starts of
// point tools below, while the deletes and moves answer false.
bool Cpp_Selection::ChangeValue(const ToolContext& context, int x, int y) const {
    if (!TargetExists()) return true;
    // The drag is tried first; the kind's own change of value runs only when no drag started.
    if (StartLineDrag(context, x, y)) return true;
    if (const auto op = SelectionKindOps(type_).changeValue) return op(*this, context, x, y);
    return true;
}

bool Cpp_Selection::StartAddPointAtEnd(const ToolContext& context) const {
    if (!TargetExists()) return true;
    if (const auto op = SelectionKindOps(type_).startAddPointAtEnd) return op(*this, context);
    return true;
}

bool Cpp_Selection::StartInsertPoint(const ToolContext& context) const {
    if (!TargetExists()) return true;
    // The kind's function returns nothing, so the answer is true whether or not an insert started.
    if (const auto op = SelectionKindOps(type_).startInsertPoint) op(*this, context);
    return true;
}

// There is no existence check here; ChangeValue makes it before calling.
bool Cpp_Selection::StartLineDrag(const ToolContext& context, int x, int y) const {
    const auto op = SelectionKindOps(type_).startLineDrag;
    return op && op(*this, context, x, y);
}

bool Cpp_Selection::UpdateToolBars(ToolDialogBars& bars) const {
    if (const SelectionBarOp bar = SelectionKindOps(type_).bar) return bar(*this, bars);
    HideCurrentToolBar();
    return false;
}

bool Cpp_Selection::RetriangulateDataSet() const {
    Cpp_InterpolationDataSet* set = selection_edit::InterpolationSetOf(*this);
    if (!set) return false;
    // The contours go before the new triangulation, so none made from the former triangles remain.
    set->GetContours().DeleteAll();
    set->Triangulate(static_cast<short>(stage_ == 2 ? 2 : 1));
    return true;
}

// In contrast to Nudge and WheelEdit, repaint is not reset here: the caller gives it a value
// before the call, and it keeps that value unless the kind's function changes it.
bool Cpp_Selection::MoveByDistance(const s_PendingMove& move, bool& repaint) {
    if (!TargetExists()) return false;
    if (const auto op = SelectionKindOps(type_).moveByDistance) return op(*this, move, repaint);
    return false;
}

bool Cpp_Selection::MoveFromReferencePoint(const s_tagTypePointXY& reference, double distance,
                                           int mode) {
    const s_tagTypePointXY at = GetItemPosition();
    // Mode 5 sets x and keeps y, mode 6 sets y and keeps x, and another mode moves nothing. With
    // the reference at (100, 20), a distance of -5 and the item at (90, 30), mode 5 gives (95, 30)
    // and mode 6 gives (90, 15). The sign of the distance picks the side.
    if (mode == 5) return MoveToXY(reference.x + distance, at.y, true);
    if (mode == 6) return MoveToXY(at.x, reference.y + distance, true);
    return false;
}

bool Cpp_Selection::SnapToPickedItem(const s_tagTypePointXY& point) {
    if (!TargetExists()) return false;
    if (const auto op = SelectionKindOps(type_).snapToPickedItem) return op(*this, point);
    return false;
}
