// The status-line prompt of a selected item (select mode), by its kind.
#include "editing/selection/selection.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/noncircular_shear_surface.h"
#include "analysis/radius_definition.h"
#include "analysis/tangent_line.h"
#include "core/format_text.h"
#include "core/point_xy.h"
#include "core/preferences.h"
#include "core/text_formats.h"
#include "editing/base/construction_items.h"
#include "editing/selection/selection_kinds.h"
#include "editing/selection/selection_texts.h"
#include "graphics/line.h"
#include "loads/distributed_load_data.h"
#include "loads/line_load.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/piezometric_line.h"
#include "profile/profile_line.h"

#include <cmath>
#include <cstdlib>

namespace selection_texts {

// 0 stands for no line, so callers can print the number without a null check.
long LineNumber(const Cpp_Line* line) { return line ? line->GetNumber() : 0; }

// Profile, piezometric and other derived lines are read through their base class; a reference to
// something that is no line becomes null and gives 0.
long LineNumber(const SelectionRef& line) { return LineNumber(line.Get<const Cpp_Line>()); }

long NodeNumber(const SelectionRef& node) {
    const auto* point = node.Get<const Cpp_PointXY>();
    return point ? point->Number() : 0;
}

std::string Fixed(double value, int decimals) {
    return Cpp_Strings::FormatFixed(value, decimals, false);
}

// Passes 40 as the limit for the description; without an item the text is empty.
std::string DescriptionLine(const Cpp_ListItem* item) {
    std::string text;
    if (item) item->DescriptionPrefix(text, 40);
    return text;
}

// Multi-stage data always shows the stage. Otherwise the item's family picks the evidence:
// distributed loads look for a second set of loads, and all other kinds, unknown ones included,
// look for second-stage piezometric lines.
bool SecondStageShown(const Cpp_Selection& item) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    if (!ds) return false;
    if (ds->IsMultiStage()) return true;
    const s_SelectionKindRow* row = FindSelectionKind(item.GetType());
    if (row && row->family == e_SelectionFamily::DistributedLoad)
        return ds->DistributedLoads(2)->Count() > 0;
    return ds->PiezometricLines(2)->HasLines();
}

std::string Coordinate(double value) {
    return Fixed(value, Cpp_KlivenSettings::CoordinateDecimals());
}

// Without a data set the mode reads 0.
int AnalysisMode(const Cpp_Selection& item) {
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    return ds ? ds->Analysis().GetMode() : 0;
}

}  // namespace selection_texts

// The fixed text of the kind's table row wins over its prompt function, which runs only when the
// row has no text. Every path sets or falls back to some wording, and the result is always true.
bool Cpp_Selection::GetPromptText(std::string& text) const {
    using selection_texts::SecondStageShown;
    const s_SelectionKindRow* row = FindSelectionKind(type_);
    const SelectionTextOp prompt = SelectionKindOps(type_).prompt;
    if (row && row->prompt)
        text = row->prompt;
    else if (prompt)
        prompt(*this, text);
    else
        text = "Unrecognized selection";

    // The suffix is added after either source of text, so prompt functions of kinds with this flag
    // need not add the stage themselves. For stage 2 it appends " - (Stage 2)".
    if (row && (row->flags & selection_flags::kStageSuffix) && SecondStageShown(*this))
        text += FormatText(" - (Stage %1d)", stage_);
    return true;
}
