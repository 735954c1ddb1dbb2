// The worked examples of docs/DEVELOPING.md, compiled as the guide prints them (the build takes
// the marked blocks out of the guide, tests/editing/guide_examples.cmake) and held to the code
// they describe: a change of the headers the guide does not follow fails to build here, and a
// guide whose tool or kind is no longer the program's fails these tests.

#include "core/selection_kind_ids.h"
#include "core/string_table.h"
#include "editing/base/edit_modes.h"
#include "editing/input/tool.h"
#include "editing/input/tool_table.h"
#include "editing/kinds/families.h"
#include "editing/selection/selection_kinds.h"
#include "graphics/prompts.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <tuple>

// The new tool: the material tool's file, less its includes.
namespace guide_tool {
#include "guide_tool.inc"
}  // namespace guide_tool

// The new kind of an existing family: the nail's midpoint, its number and its row.
namespace guide_kind {
enum e_GuideKind : int {
#include "guide_kind_id.inc"
};
using namespace family_rows;
constexpr s_SelectionKind kKinds[] = {
#include "guide_kind_row.inc"
};
}  // namespace guide_kind

namespace {

// A row's fields but its kind, name format and the part a drag moves.
auto NailRowFields(const s_SelectionKindRow& r) {
    return std::tie(r.family, r.flags, r.mark, r.point, r.position, r.display, r.deleteKey,
                    r.dataChange, r.name, r.prompt, r.menu, r.promptEnd, r.pickClass, r.pickFlag,
                    r.title);
}

std::string MaterialPromptOf(const Tool& tool) {
    const s_ToolPromptContext none;
    SetStatusText(false, "");
    tool.Prompt({.view = false, .editMode = EditModeMaterials, .context = none});
    return std::to_string(GetStatusTextId()) + " " + GetStatusText();
}

TEST(GuideExamples, TheGuidesToolIsTheProgramsMaterialTool) {
    const std::unique_ptr<Tool> guide = guide_tool::MakeMaterialTool();
    const Tool* program = ToolForEditMode(EditModeMaterials);
    ASSERT_NE(program, nullptr);
    EXPECT_STREQ(guide->Name(), program->Name());
    EXPECT_EQ(guide->FirstMode(), program->FirstMode());
    EXPECT_EQ(guide->LastMode(), program->LastMode());
    EXPECT_EQ(guide->Bar(EditModeMaterials), program->Bar(EditModeMaterials));
    EXPECT_EQ(guide->Steps().size(), program->Steps().size());

    ASSERT_EQ(guide->Buttons().size(), program->Buttons().size());
    for (std::size_t i = 0; i < guide->Buttons().size(); ++i) {
        const s_ToolButton &a = guide->Buttons()[i], &b = program->Buttons()[i];
        EXPECT_EQ(a.command, b.command);
        EXPECT_EQ(a.editMode, b.editMode);
        EXPECT_EQ(a.position, b.position);
        EXPECT_STREQ(a.icon, b.icon);
        EXPECT_STREQ(a.name, b.name);
        EXPECT_STREQ(a.tip, b.tip);
        EXPECT_EQ(a.shift, b.shift);
        EXPECT_EQ(a.control, b.control);
    }

    const s_ToolInputs in = guide->Inputs(EditModeMaterials);
    const s_ToolInputs want = program->Inputs(EditModeMaterials);
    const s_InputCell* cells[][2] = {{&in.left, &want.left},
                                     {&in.enter, &want.enter},
                                     {&in.move, &want.move},
                                     {&in.right, &want.right}};
    for (const auto& [a, b] : cells) {
        EXPECT_EQ(a->kind, b->kind);
        EXPECT_EQ(a->run, b->run);
    }

    FillStringTable({{1312, "Left-click on a profile line for its material"}});
    EXPECT_EQ(MaterialPromptOf(*guide), "1312 Left-click on a profile line for its material");
    EXPECT_EQ(MaterialPromptOf(*program), "1312 Left-click on a profile line for its material");
    ResetStringTable();
    ResetPrompts();
}

TEST(GuideExamples, TheGuidesKindIsANailPointThatDragsTheWholeNail) {
    ASSERT_EQ(std::size(guide_kind::kKinds), 1u);
    const s_SelectionKindRow& row = guide_kind::kKinds[0].row;
    EXPECT_EQ(row.kind, guide_kind::SEL_NAIL_MIDPOINT);
    // Its number is still free, so the example can be added as the guide says.
    EXPECT_EQ(FindSelectionKind(row.kind), nullptr);

    // Everything but its name and the part a drag moves is the nail head's; the part is the
    // bar's, the whole nail.
    const s_SelectionKindRow* head = FindSelectionKind(SEL_NAIL_HEAD);
    const s_SelectionKindRow* bar = FindSelectionKind(SEL_NAIL_BAR);
    ASSERT_NE(head, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(NailRowFields(row), NailRowFields(*head));
    EXPECT_EQ(row.family, e_SelectionFamily::Nail);
    EXPECT_STREQ(row.nameFormat, "Nail no. %1d midpoint");
    EXPECT_EQ(row.dragPart, bar->dragPart);
}

}  // namespace
