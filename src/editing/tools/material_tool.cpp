// The material tool: a click on a profile line opens the dialog of its material. The class lives
// here alone; the tool table knows it by its factory.

#include "editing/base/edit_modes.h"
#include "editing/input/tool.h"
#include "graphics/prompts.h"

#include <memory>

namespace {
using namespace tool_cells;
using namespace view_input_ops;

// The tool of edit mode 5.
class MaterialTool final : public Tool {
public:
    MaterialTool();
    s_ToolInputs Inputs(int editMode) const override;
    void Prompt(const s_ToolPrompt& prompt) const override;
};
}  // namespace

// The button on the main tool bar: command, mode, place, image, name, tip, Shift, Ctrl.
const s_ToolButton kMaterialToolButton[] = {
    {ID_ENTER_MATERIAL_PROPERTIES, EditModeMaterials, 50, "Mat", "Material properties",
     "Enter material properties\nMaterial properties", ID_MATERIALS_STAGE1, ID_MATERIALS_STAGE2},
};

MaterialTool::MaterialTool()
    : Tool(EditModeMaterials, EditModeMaterials, "Materials", kMaterialToolButton) {}

s_ToolInputs MaterialTool::Inputs(int) const {
    return {R(MaterialToolClick), H, N, R(ShowViewMenuWithStage)};
}

void MaterialTool::Prompt(const s_ToolPrompt& prompt) const {
    SetStatusTextFromId(prompt.view, 1312);
}

std::unique_ptr<Tool> MakeMaterialTool() { return std::make_unique<MaterialTool>(); }
