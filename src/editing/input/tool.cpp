// The parts of a tool and of its context that need no tool table: the default answers of the
// interface, the mapping and snapping of the view, and the program's own services.

#include "editing/input/tool.h"

#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/construction_items.h"
#include "editing/input/view_dispatch.h"
#include "editing/input/view_input_state.h"
#include "editing/selection/selection_list.h"
#include "graphics/graphic_grid.h"
#include "graphics/graphics.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "platform/services.h"

#include <stdexcept>
#include <string>

// Takes the Enter cell of the tool's own inputs for the view's current edit mode. A Nothing cell
// counts as handled although no operation runs; Default, NotHandled and Delete cells leave handled
// false. The flag is set before a Run cell's operation is called.
void Tool::EntryEnter(s_InputCall& call) {
    const s_InputCell enter = Inputs(call.view.EditMode()).enter;
    call.handled = enter.kind == e_InputCell::Run || enter.kind == e_InputCell::Nothing;
    if (enter.kind == e_InputCell::Run) enter.run(call);
}

void Tool::EscapeAtRest(ToolContext& context) {
    if (context.View()) context.View()->EnterSelectMode();
}

void ThrowMissingTool(const char* type) {
    throw std::logic_error(std::string("EXCEPTION: no tool of class ") + type + " in the context");
}

// ---------------------------------------------------------------------------------------------
// The context.

s_tagTypePointXY ToolMapping::ToWorld(s_PixelPoint device) const {
    s_tagTypePointXY w;
    Conversions().PixelToWorldPoint(device.x, device.y, w.x, w.y);
    return w;
}

s_PixelPoint ToolMapping::ToDevice(const s_tagTypePointXY& world) const {
    return {XToPixel(world.x), YToPixel(world.y)};
}

// The result keeps the address of the mapping, not a copy: refits of the view show up in later
// conversions, and the view has to outlive the result.
ToolMapping ToolMapping::Of(const ViewInputHost* view) {
    return ToolMapping(view ? view->Mapping() : Cpp_Graphics::ViewMappingInUse());
}

double ToolMapping::PickTolerance() const { return PickToleranceInWorld(Conversions()); }

// Not pure: a data set source of the caller's own that does not override it still reads the
// program-wide stage.
int ToolDataSets::Stage() const { return Cpp_Kliven4DataSet::CurrentStage(); }

namespace {
// The program's list of data sets.
class ProgramDataSetList final : public ToolDataSets {
public:
    Cpp_Kliven4DataSet* Current() const override { return Cpp_Kliven4Data::CurrentDataSetOrNull(); }
    Cpp_Kliven4DataSet& Made() const override { return *Cpp_Kliven4Data::CurrentDataSet(); }
};
}  // namespace

const ToolDataSets& ProgramDataSets() {
    static const ProgramDataSetList sets;
    return sets;
}

// The program's bars, selection and data sets: the one place the tools' services are taken from
// the program-wide accessors.
ToolContext::ToolContext(ViewInputHost* view)
    : ToolContext(view, TheToolBars(), GetCurrentSelection(), ProgramDataSets()) {}

// Members are initialised in the order of their declaration, so mapping_ must stay declared before
// snapper_, which keeps its address. The tools span owns nothing: the caller's array and tools
// must outlive the context and its copies.
ToolContext::ToolContext(ViewInputHost* view, ToolDialogBars& bars, Cpp_SelectionList& selection,
                         const ToolDataSets& dataSets, std::span<::Tool* const> tools)
    : view_(view), bars_(bars), selection_(selection), dataSets_(dataSets), tools_(tools),
      mapping_(ToolMapping::Of(view)), snapper_(mapping_),
      cursor_(view ? &view->CursorModes() : &ProgramCursorModes()),
      services_(&platform::Services()),
      input_(view ? &view->InputState() : &ProgramViewInputState()) {}

// The snapper refers to the copy's own mapping.
ToolContext::ToolContext(const ToolContext& other)
    : view_(other.view_), bars_(other.bars_), selection_(other.selection_),
      dataSets_(other.dataSets_), tools_(other.tools_), mapping_(other.mapping_),
      snapper_(mapping_), cursor_(other.cursor_), services_(other.services_), input_(other.input_) {
}

bool ToolSnapper::SnapPress(const ViewInputHost& view, s_tagTypePointXY& point) const {
    // A construction point wins over the grid. The reach is converted at the time of the press,
    // with the horizontal scale: at 0.02 world units per pixel, 5 pixels give 0.1.
    if (view.ConstructionPointSnapOn() &&
        SnapToConstructionPoint(point.x, point.y, mapping_->PixelsToWorldLengthX(5)))
        return true;
    // Also reached when the construction snap is on but finds no point within reach. With the grid
    // snap off too, the result is false and SnapToGrid is not called.
    return Cpp_GraphicGrid::SnapOn() && Cpp_GraphicGrid::SnapToGrid(point.x, point.y, false);
}

bool ToolSnapper::SnapMove(s_tagTypePointXY& point, bool force) const {
    return (Cpp_GraphicGrid::SnapOn() || force) &&
           Cpp_GraphicGrid::SnapToGrid(point.x, point.y, true);
}
