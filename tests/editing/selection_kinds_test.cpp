// The kind table of selected items: what every row must hold so that a kind added as one row
// answers like the others (a name, a point to move, the flags the commands read), and the
// answers for a code that has no row.

#include "editing/kinds/families.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_kinds.h"
#include "graphics/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace selection_flags;

TEST(SelectionKindsTest, EveryRowIsCompleteForWhatItsFlagsPromise) {
    for (const s_SelectionKindRow& row : SelectionKindRows()) {
        SCOPED_TRACE("kind " + std::to_string(row.kind));
        EXPECT_EQ(SelectionFamilyOps(row.family).family, row.family);
        const s_SelectionKindOps& ops = SelectionKindOps(row.kind);
        // A kind that is listed gets a name, unless it is one of the kinds without texts.
        if (row.family != e_SelectionFamily::Unnamed &&
            row.family != e_SelectionFamily::Unrecognized) {
            EXPECT_TRUE(row.name || ops.name);
        }
        // A point kind can be moved and snapped to: its point is read from somewhere.
        if (row.flags & kPoint) {
            EXPECT_NE(row.point, e_SelectionPoint::None);
        }
        // A point is no segment; the line tools extend points and turn segments.
        EXPECT_FALSE((row.flags & kPoint) && (row.flags & kSegment));
        EXPECT_FALSE((row.flags & kLinePoint) && (row.flags & kLineSegment));
        if (row.flags & kSegment) {
            EXPECT_TRUE(row.flags & kLineSegment);
        }
        // A joinable line item refers to its line.
        if (row.flags & kJoinable) {
            EXPECT_TRUE(row.flags & kLineRef);
        }
        // A kind refreshed after its drop is one the mouse drags, and the refresh loads its bar.
        if (row.flags & kRefreshedOnDrop) {
            EXPECT_TRUE((row.flags & kMoveablePoint) || ops.changeValue);
            EXPECT_NE(ops.bar, nullptr);
        }
    }
}

TEST(SelectionKindsTest, CodesWithoutARowAnswerAsUnknown) {
    for (int code : {0, 1, 3, 5, 45, 151, 1000}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(FindSelectionKind(code), nullptr);
        Cpp_Selection item;
        s_SelectionReferences refs;
        item.SetFromValues(nullptr, 0, code, refs);
        std::string name = "before", prompt = "before", tip = "before";
        item.GetName(name);
        item.GetPromptText(prompt);
        EXPECT_EQ(name, "Unrecognized item");
        EXPECT_EQ(prompt, "Unrecognized selection");
        EXPECT_FALSE(item.GetToolTipText(tip));
        EXPECT_EQ(tip, "before");
        EXPECT_FALSE(item.IsPointItem());
        EXPECT_TRUE(item.TargetExists());
        s_tagTypePointXY point{7, 8};
        EXPECT_FALSE(item.GetPointXY(point));
        EXPECT_EQ(point.x, 7);
        const s_tagTypePointXY at = item.GetItemPosition();
        EXPECT_EQ(at.x, 0);
        EXPECT_EQ(at.y, 0);
    }
}

TEST(SelectionKindsTest, LookupFindsEachRowByItsKind) {
    for (const s_SelectionKindRow& row : SelectionKindRows())
        EXPECT_EQ(FindSelectionKind(row.kind), &row);
}

// Every kind against every operation: what the kind's row offers (its right-click menu, its Delete
// key, its flags) must have the function that does it, and an operation stays off the kinds it
// cannot apply to. A kind added without one of its functions fails here.
struct s_OperationCheck {
    const char* name;
    bool (*has)(const s_SelectionKindOps& ops);
    bool (*needed)(const s_SelectionKindRow& row);   // the row offers what the operation does
    bool (*allowed)(const s_SelectionKindRow& row);  // the operation may apply to the row
};

bool Any(const s_SelectionKindRow&) { return true; }
bool Never(const s_SelectionKindRow&) { return false; }
bool Flag(const s_SelectionKindRow& row, unsigned mask) { return (row.flags & mask) != 0; }
bool MenuIn(const s_SelectionKindRow& row, std::initializer_list<e_EditMenu> menus) {
    return std::find(menus.begin(), menus.end(), row.menu) != menus.end();
}
bool DeleteKeyIn(const s_SelectionKindRow& row, std::initializer_list<e_DeleteKey> keys) {
    return std::find(keys.begin(), keys.end(), row.deleteKey) != keys.end();
}
// An item that is not held as a line and point node: a load, a definition, a circle, a grid.
bool OwnsItsTarget(const s_SelectionKindRow& row) {
    return DeleteKeyIn(row, {e_DeleteKey::EntireLine, e_DeleteKey::LineLoad,
                             e_DeleteKey::RadiusDefinition, e_DeleteKey::ConstructionCircle}) ||
           Flag(row, kOwnPoints);
}

using Mn = e_EditMenu;
using Dk = e_DeleteKey;

#define OP(field) #field, [](const s_SelectionKindOps& ops) { return ops.field != nullptr; }

const s_OperationCheck kOperations[] = {
    // A kind that is listed gets a name, unless it is one of the kinds without texts; the
    // unrecognized kind has no texts at all.
    {OP(name),
     [](const s_SelectionKindRow& r) {
         return !r.name && r.family != e_SelectionFamily::Unrecognized;
     },
     [](const s_SelectionKindRow& r) { return r.family != e_SelectionFamily::Unrecognized; }},
    {OP(prompt), Never,
     [](const s_SelectionKindRow& r) { return r.family != e_SelectionFamily::Unrecognized; }},
    {OP(toolTip), Never,
     [](const s_SelectionKindRow& r) { return r.family != e_SelectionFamily::Unrecognized; }},
    {OP(page), [](const s_SelectionKindRow& r) { return r.family == e_SelectionFamily::Unnamed; },
     [](const s_SelectionKindRow& r) { return r.family != e_SelectionFamily::Unrecognized; }},
    {OP(information), Never,
     [](const s_SelectionKindRow& r) { return r.family != e_SelectionFamily::Unrecognized; }},
    {OP(bar),
     [](const s_SelectionKindRow& r) {
         return !MenuIn(r, {Mn::None, Mn::Information, Mn::LineSegment});
     },
     Any},
    {OP(targetExists),
     [](const s_SelectionKindRow& r) { return OwnsItsTarget(r) || Flag(r, kInterpolation); }, Any},
    {OP(targetLine), OwnsItsTarget, Any},
    {OP(deleteAll),
     [](const s_SelectionKindRow& r) {
         return MenuIn(r, {Mn::LinePointDeleteAll, Mn::LineSegmentDeleteAll, Mn::LoadPoint,
                           Mn::LoadSegment, Mn::InterpolationPoint, Mn::InterpolationHeads,
                           Mn::LineLoad, Mn::LineLoadPoint});
     },
     Any},
    {OP(deleteEntireLine),
     [](const s_SelectionKindRow& r) {
         return r.deleteKey == Dk::EntireLine || Flag(r, kLineRef | kOwnPoints);
     },
     Any},
    {OP(deleteSegment),
     [](const s_SelectionKindRow& r) {
         return r.deleteKey == Dk::Segment || Flag(r, kLineSegment);
     },
     Any},
    {OP(deletePoint), [](const s_SelectionKindRow& r) { return r.deleteKey == Dk::Point; },
     [](const s_SelectionKindRow& r) { return r.deleteKey == Dk::Point; }},
    // A walk's deletion finds an interpolation point again by its place.
    {OP(deletePointAt),
     [](const s_SelectionKindRow& r) { return Flag(r, kPoint) && Flag(r, kInterpolation); },
     [](const s_SelectionKindRow& r) { return Flag(r, kPoint) && Flag(r, kInterpolation); }},
    {OP(moveToXY),
     [](const s_SelectionKindRow& r) {
         return Flag(r, kLinePoint) || MenuIn(r, {Mn::InterpolationPoint, Mn::InterpolationHeads});
     },
     [](const s_SelectionKindRow& r) { return r.deleteKey == Dk::Point; }},
    {OP(setPointXY), Never,
     [](const s_SelectionKindRow& r) { return Flag(r, kPoint) && Flag(r, kLineRef); }},
    {OP(wheelEdit),
     [](const s_SelectionKindRow& r) {
         return MenuIn(r, {Mn::LoadPoint, Mn::LineLoadPoint, Mn::InterpolationHeads});
     },
     [](const s_SelectionKindRow& r) { return Flag(r, kMoveablePoint); }},
    {OP(changeValue),
     [](const s_SelectionKindRow& r) {
         return MenuIn(r, {Mn::ReinforcementPoint, Mn::GeogridLine, Mn::NailLine, Mn::LineLoad,
                           Mn::LineLoadPoint, Mn::CirclePoint, Mn::RadiusPoint, Mn::CircleRadius,
                           Mn::TangentLine, Mn::TangentElevation, Mn::SearchGridCentre,
                           Mn::RadiusDefinition});
     },
     Any},
    {OP(nudge),
     [](const s_SelectionKindRow& r) { return Flag(r, kMovable | kMovesToLine | kLinePoint); },
     Any},
    {OP(applyToolBarValues),
     [](const s_SelectionKindRow& r) {
         return Flag(r, kSnaps | kMovable) ||
                DeleteKeyIn(r, {Dk::Point, Dk::EntireLine, Dk::LineLoad, Dk::ConstructionCircle});
     },
     Any},
    {OP(startAddPointAtEnd), [](const s_SelectionKindRow& r) { return Flag(r, kLinePoint); },
     [](const s_SelectionKindRow& r) { return r.deleteKey == Dk::Point; }},
    {OP(startInsertPoint),
     [](const s_SelectionKindRow& r) { return Flag(r, kLinePoint | kLineSegment); }, Any},
    {OP(startLineDrag),
     [](const s_SelectionKindRow& r) { return Flag(r, kLinePoint | kLineSegment); }, Any},
    {OP(lineLook), [](const s_SelectionKindRow& r) { return Flag(r, kLine); },
     [](const s_SelectionKindRow& r) { return Flag(r, kLineRef); }},
    {OP(workingLine), [](const s_SelectionKindRow& r) { return Flag(r, kOwnPoints); },
     [](const s_SelectionKindRow& r) { return r.pickFlag != nullptr; }},
    {OP(moveByDistance), [](const s_SelectionKindRow& r) { return Flag(r, kDistanceReference); },
     [](const s_SelectionKindRow& r) { return Flag(r, kMoveablePoint); }},
    {OP(snapToPickedItem), [](const s_SelectionKindRow& r) { return Flag(r, kSnaps); },
     [](const s_SelectionKindRow& r) { return Flag(r, kMoveablePoint); }},
    {OP(moveToLine), [](const s_SelectionKindRow& r) { return Flag(r, kMovesToLine | kMovable); },
     [](const s_SelectionKindRow& r) { return Flag(r, kMovable); }},
    {OP(analysisRecord), [](const s_SelectionKindRow& r) { return r.pickFlag != nullptr; },
     [](const s_SelectionKindRow& r) { return r.pickFlag != nullptr; }},
    // "Split Line at Segment" and "Split Line with New Point" start on a segment held as line
    // and point node.
    {OP(startSplitLine),
     [](const s_SelectionKindRow& r) { return MenuIn(r, {Mn::LineSegmentSplit}); },
     [](const s_SelectionKindRow& r) { return Flag(r, kSegment) && Flag(r, kLineRef); }},
    // "Edit Values" names the value of an interpolation point, and its total head where the
    // menu offers "Display / Edit Heads".
    {OP(valueLabel),
     [](const s_SelectionKindRow& r) {
         return MenuIn(r, {Mn::InterpolationPoint, Mn::InterpolationHeads});
     },
     [](const s_SelectionKindRow& r) {
         return MenuIn(r, {Mn::InterpolationPoint, Mn::InterpolationHeads});
     }},
    {OP(headValueLabel),
     [](const s_SelectionKindRow& r) { return MenuIn(r, {Mn::InterpolationHeads}); },
     [](const s_SelectionKindRow& r) { return MenuIn(r, {Mn::InterpolationHeads}); }},
    // The scale key opens the scaling of load and force diagrams only.
    {OP(scale), Never,
     [](const s_SelectionKindRow& r) {
         return r.family == e_SelectionFamily::DistributedLoad ||
                r.family == e_SelectionFamily::LineLoad ||
                r.family == e_SelectionFamily::Reinforcement;
     }},
};

#undef OP

// One check per operation: an operation added to s_SelectionKindOps needs its row above.
static_assert(sizeof(s_SelectionKindOps) ==
                  alignof(s_SelectionKindOps) + std::size(kOperations) * sizeof(void*),
              "every operation of a kind has its check in kOperations");

TEST(SelectionKindsTest, EveryKindHasTheOperationsItsRowOffers) {
    const auto rows = SelectionKindRows();
    const auto ops = SelectionKindOpsRows();
    ASSERT_EQ(rows.size(), ops.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const s_SelectionKindRow& row = rows[i];
        ASSERT_EQ(ops[i].kind, row.kind);
        EXPECT_EQ(&SelectionKindOps(row.kind), &ops[i]);
        for (const s_OperationCheck& op : kOperations) {
            SCOPED_TRACE("kind " + std::to_string(row.kind) + ", " + op.name);
            const bool has = op.has(ops[i]);
            if (op.needed(row)) {
                EXPECT_TRUE(has) << "the row offers it, the kind has no function";
            }
            if (!op.allowed(row)) {
                EXPECT_FALSE(has) << "the kind cannot take this operation";
            }
        }
    }
}

// The scale key on a selected item opens the scaling of the diagrams the item belongs to: the
// distributed loads' points and intervals, the line loads, the reinforcement points, intervals
// and forces; no other kind opens one.
class RecordingScaling final : public Cpp_Graphics::ScalingEditor {
public:
    std::vector<Cpp_Graphics::e_LoadScaling> opened;
    bool Edit(Cpp_Graphics::e_LoadScaling diagrams) override {
        opened.push_back(diagrams);
        return false;
    }
};

TEST(SelectionKindsTest, TheScaleKeyOpensTheScalingOfTheItemsDiagrams) {
    using S = Cpp_Graphics::e_LoadScaling;
    const std::initializer_list<std::pair<int, S>> scaled = {
        {SEL_LOAD_POINT, S::DistributedLoads},
        {SEL_NORMAL_LOAD_INTERVAL, S::DistributedLoads},
        {SEL_SHEAR_LOAD_INTERVAL, S::DistributedLoads},
        {SEL_LINE_LOAD, S::LineLoads},
        {SEL_LINE_LOAD_DRAWN, S::LineLoads},
        {SEL_REINFORCEMENT_POINT, S::ReinforcementForces},
        {SEL_REINFORCEMENT_INTERVAL, S::ReinforcementForces},
        {SEL_LONGITUDINAL_FORCE, S::ReinforcementForces},
        {SEL_TRANSVERSE_FORCE, S::ReinforcementForces}};
    RecordingScaling recording;
    Cpp_Graphics::ScalingEditorSlot().Set(&recording);
    for (const s_SelectionKindRow& row : SelectionKindRows()) {
        const SelectionScaleOp scale = SelectionKindOps(row.kind).scale;
        const auto* expected = std::find_if(scaled.begin(), scaled.end(),
                                            [&](const auto& k) { return k.first == row.kind; });
        if (expected == scaled.end()) {
            EXPECT_EQ(scale, nullptr) << "kind " << row.kind;
            continue;
        }
        ASSERT_NE(scale, nullptr) << "kind " << row.kind;
        recording.opened.clear();
        EXPECT_FALSE(scale());
        EXPECT_EQ(recording.opened, std::vector<S>{expected->second}) << "kind " << row.kind;
    }
    Cpp_Graphics::ScalingEditorSlot().Reset();
}

// The families of editing/kinds/: each kind is listed in one family's file, under the family its
// row names; the table gives every listed kind once, in the order of the kind numbers, with the
// operations its family's defaults give it.
TEST(SelectionKindsTest, EachKindIsListedOnceUnderItsFamily) {
    const auto families = SelectionFamilies();
    ASSERT_EQ(families.size(), static_cast<size_t>(e_SelectionFamily::MaterialTable) + 1);
    std::map<int, int> times;
    size_t listed = 0;
    for (size_t f = 0; f < families.size(); ++f) {
        const s_SelectionFamily& family = *families[f];
        EXPECT_EQ(static_cast<size_t>(family.row.family), f);
        for (const s_SelectionKind& kind : family.kinds) {
            SCOPED_TRACE("kind " + std::to_string(kind.row.kind));
            ++times[kind.row.kind];
            ++listed;
            EXPECT_EQ(kind.row.family, family.row.family);
            const s_SelectionKindOps& ops = SelectionKindOps(kind.row.kind);
            for (const s_OperationCheck& op : kOperations) {
                if (op.has(family.defaults) || op.has(kind.ops)) {
                    EXPECT_TRUE(op.has(ops)) << op.name;
                }
            }
        }
    }
    const auto rows = SelectionKindRows();
    EXPECT_EQ(rows.size(), listed);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(times[rows[i].kind], 1) << "kind " << rows[i].kind;
        if (i > 0) {
            EXPECT_LT(rows[i - 1].kind, rows[i].kind);
        }
    }
}

TEST(SelectionKindsTest, CodesWithoutARowHaveNoOperations) {
    for (int code : {0, 1, 3, 45, 151}) {
        SCOPED_TRACE(code);
        const s_SelectionKindOps& ops = SelectionKindOps(code);
        for (const s_OperationCheck& op : kOperations) EXPECT_FALSE(op.has(ops)) << op.name;
    }
}

}  // namespace
