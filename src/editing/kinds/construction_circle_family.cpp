// The construction circle family: a circle of the construction items (ref2), with its texts,
// highlight, information, bar and edit.

#include "editing/kinds/families.h"

#include "core/format_text.h"
#include "core/preferences.h"
#include "core/selection_kind_ids.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/construction_items.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_information.h"
#include "editing/selection/selection_page.h"
#include "editing/tools/construction_tool.h"
#include "graphics/point_symbols.h"

namespace construction_circle_family {

namespace {

// Describes and edits a selected circle that lives in the shared construction item list and is
// reached through the item's ref2. The text and drawing functions only read the circle, and leave
// out its values when the reference is null. Editing is a round trip through the construction bar:
// one function shows the bar and loads the circle into it, and a later one writes the bar's values
// back and reports the change through flags. The tables at the end hand these functions out as
// family defaults, since the single kind defines no operations of its own.
void ConstructionCircleName(const Cpp_Selection& item, std::string& text) {
    if (const auto* circle = item.Ref2<const Cpp_ConstructionCircle>())
        text = FormatText("Construction circle %1ld", static_cast<long>(circle->GetNumber()));
}

void ConstructionCirclePrompt(const Cpp_Selection& item, std::string& text) {
    // Without a circle the caller's text is left as it was.
    if (const auto* circle = item.Ref2<const Cpp_ConstructionCircle>())
        text = FormatText(
            "Selected Construction Circle - X-Center: %1.2f, Y-Center: %1.2f, Radius: %1.2f",
            circle->CentreX(), circle->CentreY(), circle->GetRadius());
}

bool ConstructionCircleTip(const Cpp_Selection& item, std::string& text) {
    const auto* circle = item.Ref2<const Cpp_ConstructionCircle>();
    // False says there is no tip, and the text is then untouched.
    if (!circle) return false;
    // The tip gives three decimals where the prompt gives two: a radius of 12.3456 reads 12.346
    // here and 12.35 there.
    text = FormatText("Const. circle\nX-center: %1.3f, Y-center: %1.3f\nRadius: %1.3f",
                      circle->CentreX(), circle->CentreY(), circle->GetRadius());
    return true;
}

bool ConstructionCirclePage(const Cpp_Selection& item, selection_page::Page& page,
                            Cpp_NameValueList&) {
    page.Title("Construction Circle");
    const auto* circle = item.Ref2<const Cpp_ConstructionCircle>();
    // The title is already set, so an item without a circle still yields a page, and the result
    // stays true.
    if (!circle) return true;
    page.Value("Center-X:", page.F().coordinate, circle->CentreX());
    page.Value("Center-Y:", page.F().coordinate, circle->CentreY());
    page.Value("Radius:", page.F().length, circle->GetRadius());
    return true;
}

void ConstructionCircleInformation(const Cpp_Selection& item, platform::InfoWindowService& info) {
    using namespace selection_info;
    // Earlier contents go first, since the calls below only add rows.
    info.Clear();
    // The decimals are read from the settings at each call, so a changed preference shows the next
    // time the information is built.
    const std::string c = Fixed(Cpp_KlivenSettings::CoordinateDecimals());
    const auto* circle = item.Ref2<const Cpp_ConstructionCircle>();
    info.AddText(platform::kInfoRoot, "Construction circle selected");
    if (!circle) return;
    info.AddItem(platform::kInfoRoot, "X-Center: ", Value(c, circle->CentreX()));
    info.AddItem(platform::kInfoRoot, "Y-Center: ", Value(c, circle->CentreY()));
    info.AddItem(platform::kInfoRoot, "Radius: ",
                 Value(Fixed(Cpp_KlivenSettings::LengthDecimals()), circle->GetRadius()));
}

// The highlight is a point mark at the centre; the circumference is not redrawn here.
void ConstructionCircleHighlight(const Cpp_Selection& item, const RenderContext& rc) {
    if (const auto* circle = item.Ref2<const Cpp_ConstructionCircle>())
        DrawPointMark(rc, circle->CentreX(), circle->CentreY());
}

bool ConstructionCircleBar(const Cpp_Selection& item, ToolDialogBars& bars) {
    const s_SelectionReferences& r = item.GetItemReferences();
    // The bar is shown whether or not there is a circle; only the loading of its values depends on
    // ref2.
    bars.Show(BarConstruction, true, 2);
    if (r.ref2)
        bars.construction.SetFromConstructionCircle(*r.ref2.Get<const Cpp_ConstructionCircle>());
    return true;
}

bool ConstructionCircleTargetExists(const Cpp_Selection& item) {
    const s_SelectionReferences& r = item.GetItemReferences();
    // The reference is looked up in the current circle list, so a reference that is merely set
    // does not count as an existing target.
    return selection_edit::Holds(GetConstructionCircleList().Circles(),
                                 r.ref2.Get<const Cpp_ConstructionCircle>());
}

SelectionRef ConstructionCircleTargetLine(const Cpp_Selection& item) {
    // For a circle the target is the circle itself, held in ref2, where a construction line item
    // keeps its line in ref1.
    return item.GetItemReferences().ref2;
}

bool ConstructionCircleApplyToolBarValues(Cpp_Selection& item, const ToolContext& context,
                                          bool& /*clearSelection*/, bool& repaint, bool& modified) {
    // The item must hold a circle, as ref2 is dereferenced here. Both flags are raised together
    // when the bar's values were taken over; otherwise they keep what the caller put in them. The
    // function returns true either way.
    if (DefineSelectedConstructionCircle(context.Bars().construction,
                                         *item.Ref2<Cpp_ConstructionCircle>()))
        modified = repaint = true;
    return true;
}

}  // namespace

using namespace family_rows;

// The kind marks by family, which is why the family's row below has to supply a highlight
// function.
constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_CONSTRUCTION_CIRCLE, F::ConstructionCircle, kKeep, M::ByFamily, P::None, At::Point,
             V::None, D::ConstructionCircle, 0, nullptr, nullptr, Mn::None, Pe::Default}},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::ConstructionCircle, .highlight = ConstructionCircleHighlight},
    .defaults = {.name = ConstructionCircleName,
                 .prompt = ConstructionCirclePrompt,
                 .toolTip = ConstructionCircleTip,
                 .page = ConstructionCirclePage,
                 .information = ConstructionCircleInformation,
                 .bar = ConstructionCircleBar,
                 .targetExists = ConstructionCircleTargetExists,
                 .targetLine = ConstructionCircleTargetLine,
                 .applyToolBarValues = ConstructionCircleApplyToolBarValues},
    .kinds = kKinds,
};

}  // namespace construction_circle_family

const s_SelectionFamily& ConstructionCircleFamily() { return construction_circle_family::kFamily; }
