// The material table family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "core/format_text.h"
#include "core/selection_kind_ids.h"
#include "editing/input/material_table_drag.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_names.h"
#include "editing/selection/selection_page.h"
#include "model/data_set.h"

namespace material_table_family {

namespace {

using selection_page::Page;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
// Takes the format from the row of the item's kind, so one function names both kinds: a text item
// of stage 2 reads "Mat'l prop. table text (stage 2)". The found kind is dereferenced directly, so
// the item's type must have a row. As the format is no literal, the compiler cannot check it; each
// nameFormat must hold one integer conversion, for the stage.
void MaterialTableName(const Cpp_Selection& item, std::string& text) {
    selection_names::Format(text, FindSelectionKind(item.GetType())->nameFormat, item.GetStage());
}
#pragma GCC diagnostic pop

// The stage is named here even for single-stage data; the page titles below leave it out then.
void TableLinesPrompt(const Cpp_Selection& item, std::string& text) {
    text = FormatText("Selected Material Property Table LINES for Stage: %d", item.GetStage());
}

void TableTextPrompt(const Cpp_Selection& item, std::string& text) {
    text = FormatText("Selected Material Property Table TEXT for Stage: %d", item.GetStage());
}

// An item without a data set counts as single-stage, so its page falls back to the title without a
// stage number.
bool MultiStage(const Cpp_Selection& item) {
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    return ds && ds->IsMultiStage();
}

// The page holds a title and a fixed note and reads nothing from the table itself, so the
// name-value list stays unused.
bool TableLinesPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    page.Title(MultiStage(item) ? FormatText("Grid Line in Material Property Table for Stage %1d",
                                             item.GetStage())
                                : "Grid Line in Material Property Table");
    page.Text("NOTE:", "Used to set line weight and color");
    return true;
}

bool TableTextPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    page.Title(MultiStage(item)
                   ? FormatText("Table of Material Properties for Stage %1d", item.GetStage())
                   : "Material Property Table");
    page.Text("NOTE:", "Used to set font information");
    return true;
}

// The material property table starts its drag.
bool MaterialTableChangeValue(const Cpp_Selection& item, const ToolContext& context, int x, int y) {
    // The item is passed on with the start position x, y; the result is true whatever the drag
    // does with them.
    StartMaterialTableDrag(context, item, x, y);
    return true;
}

}  // namespace

using namespace family_rows;

// The two kinds differ only in type, name format, prompt and page. The prompt in the row stays
// null because the text needs the stage, which the function in ops formats.
constexpr s_SelectionKind kKinds[] = {
    {.row = {.kind = SEL_TABLE_LINES,
             .family = F::MaterialTable,
             .flags = kKeep,
             .mark = M::ByFamily,
             .point = P::None,
             .position = At::Point,
             .display = V::MaterialTable,
             .deleteKey = D::None,
             .dataChange = 0,
             .name = nullptr,
             .prompt = nullptr,
             .menu = Mn::None,
             .promptEnd = Pe::Default,
             .nameFormat = "Mat'l prop. table lines (stage %d)"},
     .ops = {.prompt = TableLinesPrompt, .page = TableLinesPage}},
    {.row = {.kind = SEL_TABLE_TEXT,
             .family = F::MaterialTable,
             .flags = kKeep,
             .mark = M::ByFamily,
             .point = P::None,
             .position = At::Point,
             .display = V::MaterialTable,
             .deleteKey = D::None,
             .dataChange = 0,
             .name = nullptr,
             .prompt = nullptr,
             .menu = Mn::None,
             .promptEnd = Pe::Default,
             .nameFormat = "Mat'l prop. table text (stage %d)"},
     .ops = {.prompt = TableTextPrompt, .page = TableTextPage}},
};

// Name and drag are given once here as defaults, since neither kind sets them in its own ops.
constexpr s_SelectionFamily kFamily{
    .row = {.family = F::MaterialTable, .clipToView = true},
    .defaults = {.name = MaterialTableName, .changeValue = MaterialTableChangeValue},
    .kinds = kKinds,
};

}  // namespace material_table_family

// kFamily has internal linkage, so other files reach it through this function; the reference stays
// valid for the whole run.
const s_SelectionFamily& MaterialTableFamily() { return material_table_family::kFamily; }
