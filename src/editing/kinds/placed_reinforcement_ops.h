#pragma once
// The operations the geogrid and nail families share: the item (a geogrid or a nail, in ref1) is
// one of its list in the data set, shows its values in its bar and takes them back from it, is
// deleted whole, and a drag moves the part of it its kind's row names. A family gives the calls
// that differ in a type of its own:
//   Item, Values, kBar                the item, its bar's values and its bar
//   Show(bars, item)                  fills the bar from the item
//   Held(ds, item), Delete(ds, item)  whether the data set's list holds it; takes it out
//   ReadBar(bars, values)             the bar's values, false when one is out of range
//   Assign(item, values, slope)       sets the item from them, true when it changed
//   StartDrag(context, item, part)    starts the drag of a part

#include "editing/bars/tool_dialog_bars.h"
#include "editing/input/tool.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_kinds.h"
#include "editing/selection/selection_names.h"
#include "model/data_set.h"

#include <string>

template <class Family>
struct PlacedReinforcementOps {
    using Item = typename Family::Item;

// The kind's name format, with the item's number.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    static void Name(const Cpp_Selection& item, std::string& text) {
        if (const auto* placed = item.Ref1<const Item>())
            selection_names::Format(text, FindSelectionKind(item.GetType())->nameFormat,
                                    placed->GetNumber());
    }
#pragma GCC diagnostic pop

    static bool Bar(const Cpp_Selection& item, ToolDialogBars& bars) {
        const s_SelectionReferences& r = item.GetItemReferences();
        bars.Show(Family::kBar, true, 2);
        if (r.ref1) Family::Show(bars, *r.ref1.Get<const Item>());
        return true;
    }

    static bool TargetExists(const Cpp_Selection& item) {
        Cpp_Kliven4DataSet* ds = item.GetDataSet();
        return ds && Family::Held(*ds, item.GetItemReferences().ref1.Get<const Item>());
    }

    static SelectionRef TargetLine(const Cpp_Selection& item) {
        return item.GetItemReferences().ref1;
    }

    static bool DeleteEntireLine(const Cpp_Selection& item, bool& /*repaint*/) {
        return Family::Delete(*item.GetDataSet(), item.Ref1<Item>());
    }

    static bool ApplyToolBarValues(Cpp_Selection& item, const ToolContext& context,
                                   bool& /*clearSelection*/, bool& repaint, bool& modified) {
        typename Family::Values v;
        ToolDialogBars& bars = context.Bars();
        if (!bars.IsVisible(Family::kBar) || !Family::ReadBar(bars, v)) return true;
        if (Family::Assign(*item.Ref1<Item>(), v, item.GetDataSet()->SlopeGeometry()))
            modified = repaint = true;
        return true;
    }

    static bool ChangeValue(const Cpp_Selection& item, const ToolContext& context, int /*x*/,
                            int /*y*/) {
        Family::StartDrag(context, item.Ref1<Item>(), FindSelectionKind(item.GetType())->dragPart);
        return true;
    }
};
