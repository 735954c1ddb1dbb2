/*
 * Builds the view's pop-up menus as plain entry lists, choosing commands from the state of the
 * selection without running any of them. For the edit menu, the first selected item is looked up
 * in the selection kinds table, and the menu shape found there picks a branch of one switch. The
 * other items count only through how many there are, whether they are of one type and whether
 * their lines can be joined. Command ids become entries through a single text table, while the
 * sub-menus are built by small helpers. Nothing is kept between calls except that constant table.
 */
#include "editing/input/view_menus.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/noncircular_shear_surface.h"
#include "analysis/tangent_line.h"
#include "core/command_ids.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_kinds.h"
#include "editing/selection/selection_list.h"
#include "graphics/line.h"
#include "loads/distributed_load_data.h"
#include "model/data_set.h"
#include "porepressure/interpolation_data.h"

#include <algorithm>
#include <initializer_list>
#include <map>

MenuList ViewMenu(bool withStageEntry) {
    MenuList menu{{ID_REDRAW, "Redraw"},
                  {ID_POPUP_ZOOM_ALL, "Zoom All"},
                  {ID_POPUP_ZOOM_WINDOW, "Zoom Window"}};
    if (withStageEntry) {
        // The empty entry is the separator, added only together with the stage entry so that the
        // menu never ends in one.
        menu.push_back({});
        menu.push_back({ID_STAGE1_TO_STAGE2_PROPERTIES, "Stage 1 -> Stage 2 Properties"});
    }
    return menu;
}

namespace {

// The edit commands with their menu texts.
const std::map<int, const char*>& EditCommandTexts() {
    // Built at the first call and kept, so the text pointers handed to the entries stay valid.
    static const std::map<int, const char*> texts{
        {32887, "Add Point at End"},
        {32895, "Move (\"Drag\") Item"},
        {32926, "Edit/Compute Distance"},
        {32925, "Edit Values"},
        {32997, "Compute Overburden Pressure"},
        {33000, "Compute Pore Water Pressure"},
        {32842, "Snap Vertically"},
        {32843, "Snap Horizontally"},
        {32844, "Snap to Point"},
        {32845, "Extend to Line"},
        {32846, "Extend to Line Segment"},
        {32847, "Move to Line Parallel"},
        {32848, "Move to Line Perpendicular"},
        {32852, "Delete Entire Line"},
        {33068, "Delete Point"},
        {32988, "Delete All"},
        {33016, "Join Lines"},
        {32849, "Insert Point"},
        {32850, "Delete Line Segment"},
        {32853, "Split Line at Segment"},
        {32855, "Split Line with New Point"},
        {33009, "Change Length of Segment"},
        {32856, "Change Slope of Segment"},
        {32876, "Make Parallel to Line"},
        {32877, "Make Perpendicular to Line"},
        {33011, "Get Information"},
        {33012, "Change Line Load"},
        {32989, "Delete Interval or Segment"},
        {32892, "Change radius"},
        {32893, "Change Elevation of Horiz. Tangent Line"},
        {33006, "Delete Entire Item"},
        {32854, "Split Line at Point"},
    };
    return texts;
}

// The lookup with at() throws std::out_of_range for an id without a text, so an id newly used in
// EditContextMenu needs its row in the table first.
s_MenuEntry Command(int id) { return {id, EditCommandTexts().at(id)}; }

// The parent entry has id 0 because only its sub-entries stand for commands; the two flags are
// enabled and not checked.
s_MenuEntry MovePointADistance() {
    return {0,
            "Move Point a Distance",
            true,
            false,
            {{32867, "Horizontally"},
             {32868, "Vertically"},
             {32994, "Horizontally from Point"},
             {32995, "Vertically from Point"},
             {32888, "Horizontally from Line"},
             {32889, "Vertically from Line"},
             {32891, "Perpendicular from Line"}}};
}

s_MenuEntry SpacePointsEvenly() {
    return {0,
            "Space Points Evenly",
            true,
            false,
            {{32878, "Horizontally"}, {32879, "Vertically"}, {32880, "Along Line"}}};
}

// "Set Constraint for Shifting" of a point of a noncircular search surface, the point's
// constraint checked.
s_MenuEntry ShiftConstraints(const Cpp_Selection& item) {
    int index = 0;
    const Cpp_NoncircularShearSurface* surface = selection_edit::NoncircularOf(item, index);
    // The index is used only when a surface was found, and it is not range-checked here. Without a
    // surface the point is null and the checks below all come out false.
    const Cpp_NoncircularShearSurfacePoint* p =
        surface ? &surface->Points()[static_cast<std::size_t>(index)] : nullptr;
    // The first three checks exclude one another: a point that is not moveable checks "Fixed", and
    // a moveable one checks either the computed or the set direction. For any point found, exactly
    // one of these is checked.
    return {0,
            "Set Constraint for Shifting",
            true,
            false,
            {{ID_CONSTRAINT_FIXED, "Fixed", true, p && !p->IsMoveable()},
             {ID_CONSTRAINT_DIRECTION_COMPUTED, "Moveable - Direction Computed", true,
              p && p->IsMoveable() && p->IsShiftDirectionComputed()},
             {ID_CONSTRAINT_SET_DIRECTION, "Moveable - Set Direction", true,
              p && p->IsMoveable() && !p->IsShiftDirectionComputed()},
             {ID_CONSTRAINT_PARALLEL_TO_LINE, "Moveable - Set Parallel to Line"}}};
}

// An item without a data set counts as no such search, which keeps the constraint sub-menu away.
bool NoncircularSearch(const Cpp_Selection& item) {
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    return ds && ds->AnalysisMode() == Cpp_AnalysisComputationData::kSearchType1;
}

}  // namespace

s_MenuEntry HeadsMenuEntry(int id, const Cpp_InterpolationDataSet* set) {
    // All three conditions must hold for the pressures text; a null set gets the heads text.
    const bool heads = set && set->Kind() == 1 && set->GetOptionFlag();
    return {id, heads ? "Display / Edit Pressures" : "Display / Edit Heads"};
}

MenuList EditContextMenu(const Cpp_SelectionList& current) {
    // Positions in the list count from 1, so a null here means an empty selection.
    const Cpp_Selection* first = current.GetNth(1);
    if (!first) return {};
    const s_SelectionKindRow* row = FindSelectionKind(first->GetType());
    if (!row) return {};
    const e_EditMenu shape = row->menu;
    const bool one = current.HasOneItem();
    MenuList menu;
    // Appends in the order given, so the order of the calls below is the order of the menu.
    const auto add = [&](std::initializer_list<int> ids) {
        for (int id : ids) menu.push_back(Command(id));
    };
    using enum e_EditMenu;
    switch (shape) {
    case LinePoint:
    case LinePointDeleteAll:
    case LinePointSplit: {
        // For three points of one type with shape LinePoint, this branch gives eight plain
        // commands, "Join Lines" if the lines allow it, then both sub-menus: ten or eleven
        // entries.
        const bool end = IsLineEnd(*first);
        if (one && end) add({32887});
        add({32895});
        if (one) add({32926, 32997, 33000});
        add({32842, 32843, 32844});
        if (one) add({32845, 32846});
        add({32847, 32848, 32852, 33068});
        if (shape != LinePoint) add({32988});
        // An end point is left out because there is no line beyond it to split off; it gets "Add
        // Point at End" instead.
        if (one && shape == LinePointSplit && !end) add({32854});
        if (current.SelectedLinesAreJoinable()) add({33016});
        menu.push_back(MovePointADistance());
        // Even spacing is offered for exactly three items, all of the same type.
        if (current.HasThreeItems() && current.AllOfOneType()) menu.push_back(SpacePointsEvenly());
        // The type is tested before the data set is asked for its search type, since other line
        // points share this branch.
        if (one && first->GetType() == SEL_NONCIRCULAR_POINT && NoncircularSearch(*first))
            menu.push_back(ShiftConstraints(*first));
        break;
    }
    case LineSegment:
    case LineSegmentDeleteAll:
    case LineSegmentSplit:
        add({32849, 32850, 32852});
        if (shape != LineSegment) add({32988});
        // With one segment of the split shape the menu has ten commands, with several it has
        // eight, as both splits need a single segment.
        if (one && shape == LineSegmentSplit) add({32853, 32855});
        add({33009, 32856, 32876, 32877});
        break;
    // With several items selected nothing is added and the menu comes back empty, as it also does
    // for Information, SearchGridCentre and TangentLine.
    case CircleRadius:
        if (one) add({32892});
        break;
    case InterpolationPoint:
    case InterpolationHeads:
        add({32895});
        if (one) add({32926, 32925});
        add({32842, 32843, 32844, 32847, 32848, 33068, 32988});
        // The text depends on the set of the first item alone, even when several points are
        // selected.
        if (shape == InterpolationHeads)
            menu.push_back(HeadsMenuEntry(32921, selection_edit::InterpolationSetOf(*first)));
        break;
    case Information:
        if (one) add({33011});
        break;
    case LoadPoint:
        if (one && IsLineEnd(*first)) add({32887});
        add({32895, 32842, 32843, 32844, 32847, 32848, 33068, 32988});
        menu.push_back(MovePointADistance());
        break;
    case LoadSegment: add({32849, 32989, 32988}); break;
    case CirclePoint:
    case RadiusPoint:
        add({32895, 32842, 32843, 32844, 32847, 32848});
        menu.push_back(MovePointADistance());
        if (shape == RadiusPoint) add({32988});
        break;
    case ReinforcementPoint:
        add({32895});
        if (one) add({32926});
        add({32842, 32843, 32844});
        if (one) add({32845, 32846});
        add({32847, 32848, 33006});
        break;
    case GeogridLine: add({32852, 32895}); break;
    case NailLine: add({33006, 32895}); break;
    case SearchGridCentre:
        if (one) add({32895, 32842, 32843, 32844});
        break;
    case TangentLine:
        if (one) add({32893});
        break;
    case LineLoadPoint: add({32895, 32842, 32843, 32844, 32988}); break;
    case LineLoad: add({33012, 32988}); break;
    // Unlike CircleRadius, this shape keeps "Delete All" for several items, so its menu is never
    // empty.
    case RadiusDefinition:
        if (one) add({32892});
        add({32988});
        break;
    case TangentElevation:
        if (one) add({32893});
        add({32988});
        break;
    case None: break;
    }
    return menu;
}
