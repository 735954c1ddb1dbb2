#include "editing/tools/tool_registration.h"

#include "editing/input/tool_table.h"

#include "editing/tools/circle_tool.h"
#include "editing/tools/construction_tool.h"
#include "editing/tools/crack_tool.h"
#include "editing/tools/distributed_load_tool.h"
#include "editing/tools/interpolation_tool.h"
#include "editing/tools/line_load_tool.h"
#include "editing/tools/nail_geogrid_tools.h"
#include "editing/tools/noncircular_tool.h"
#include "editing/tools/piezometric_tool.h"
#include "editing/tools/profile_tool.h"
#include "editing/tools/radius_tool.h"
#include "editing/tools/reinforcement_tool.h"
#include "editing/tools/select_tool.h"
#include "editing/tools/slope_tool.h"

#include <memory>

namespace {

template <class T>
std::unique_ptr<Tool> Make() {
    return std::make_unique<T>();
}

}  // namespace

// The tools whose class lives in their own .cpp alone.
std::unique_ptr<Tool> MakeMaterialTool();

namespace {

// One row per tool, in the order of their edit modes. Each tool brings its buttons on the main
// tool bar (Tool::Buttons), so a row is all the frame needs of a tool.
constexpr ToolMaker kTools[] = {
    Make<SelectTool>,           // 1
    Make<ConstructionTool>,     // 2
    Make<DistributedLoadTool>,  // 3
    Make<LineLoadTool>,         // 4
    MakeMaterialTool,           // 5
    Make<ProfileTool>,          // 6
    Make<PiezometricTool>,      // 7
    Make<InterpolationTool>,    // 8 to 11
    Make<SlopeTool>,            // 12
    Make<ReinforcementTool>,    // 13
    Make<CircleTool>,           // 14
    Make<NoncircularTool>,      // 15
    Make<RadiusTool>,           // 16
    Make<CrackTool>,            // 17, 18
    Make<NailTool>,             // 19
    Make<GeogridTool>,          // 20
};

}  // namespace

void RegisterTools() {
    SetToolTableSource({kTools, ViewOwnSteps()});
    SetToolBarHooks({ProgramToolBarsOwner, InterpolationHeadChecked, EditNailToolOptions,
                     EditGeogridToolOptions});
}
