// The irregular tangent family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "analysis/analysis_computation_data.h"
#include "core/selection_kind_ids.h"
#include "editing/kinds/circle_items.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_family_ops.h"

namespace irregular_tangent_family {

using namespace family_rows;

namespace {

// The radius bar's values for the tangent line's point.
bool TangentPointApplyToolBarValues(Cpp_Selection& item, bool& /*clearSelection*/, bool& repaint,
                                    bool& modified) {
    int index = -1;
    selection_edit::TangentLineOf(item, index);
    return circle_items::RadiusBarApply(item, index, repaint, modified);
}

}  // namespace

constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_TANGENT_POINT, F::IrregularTangent,
             kMoveablePoint | kKeep | kOwnPoints | kLinePoint | kMovesToLine | kMovable | kSnaps,
             M::PointXY, P::RecordXY, At::Point, V::None, D::Point, 9,
             "Irregular tangent line point", nullptr, Mn::LinePoint, Pe::Default,
             e_PickClass::Point, &Cpp_AnalysisComputationData::GetSelectionFilterD},
     .ops = {.bar = circle_items::RadiusToolBar,
             .deletePoint = sf::TangentLineDeletePoint,
             .moveToXY = sf::IrregularTangentMoveToXY,
             .nudge = sf::LinePointNudge,
             .applyToolBarValues = TangentPointApplyToolBarValues,
             .startAddPointAtEnd = circle_items::TangentLineStartAddPointAtEnd,
             .moveByDistance = sf::IrregularTangentMoveByDistance,
             .snapToPickedItem = sf::IrregularTangentSnapToPickedItem,
             .moveToLine = sf::IrregularTangentMoveToLine}},
    {.row = {SEL_TANGENT_SEGMENT, F::IrregularTangent, kKeep | kOwnPoints | kLineSegment,
             M::ByFamily, P::None, At::Point, V::None, D::None, 9, "Irregular tangent line segment",
             nullptr, Mn::LineSegment, Pe::Default, e_PickClass::Segment,
             &Cpp_AnalysisComputationData::GetSelectionFilterD},
     .ops = {.deleteSegment = sf::IrregularTangentDeleteSegment}},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::IrregularTangent, .highlight = sf::IrregularTangentHighlight},
    .defaults = {.prompt = sf::NoText,
                 .page = sf::IrregularTangentPage,
                 .information = sf::AnalysisInformation,
                 .targetExists = sf::IrregularTangentTargetExists,
                 .targetLine = sf::IrregularTangentTargetLine,
                 .deleteEntireLine = sf::IrregularTangentDeleteEntireLine,
                 .startInsertPoint = circle_items::TangentLineStartInsertPoint,
                 .startLineDrag = circle_items::TangentLineStartLineDrag,
                 .workingLine = circle_items::TangentLineWorkingLine,
                 .analysisRecord = sf::IrregularTangentAnalysisRecord},
    .kinds = kKinds,
};

}  // namespace irregular_tangent_family

const s_SelectionFamily& IrregularTangentFamily() { return irregular_tangent_family::kFamily; }
