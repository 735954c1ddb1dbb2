// The tool tip of the item under the cursor, by its kind.
#include "editing/selection/selection.h"

#include "editing/selection/selection_kinds.h"

bool Cpp_Selection::GetToolTipText(std::string& text) const {
    const SelectionTipOp tip = SelectionKindOps(type_).toolTip;
    return tip && tip(*this, text);
}
