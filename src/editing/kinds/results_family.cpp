// The results family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "core/selection_kind_ids.h"
#include "editing/selection/selection_family_ops.h"

namespace results_family {

using namespace family_rows;

constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_RESULTS_FACTOR_TEXT, F::Results, kKeep, M::ByFamily, P::None, At::Point,
             V::AnswerText, D::None, 0, "Computed answer (factor of safety) text",
             "Computed answer (factor of safety) text", Mn::None, Pe::Default},
     .ops = {.name = sf::NoText, .prompt = sf::NoText, .page = sf::ResultsFactorTextPage}},
    {.row = {SEL_CRACK_WATER_FORCE, F::Results, kKeep, M::ByFamily, P::None, At::Point,
             V::CrackWaterForce, D::None, 0, "Water force in crack", nullptr, Mn::None,
             Pe::Default},
     .ops = {.name = sf::NoText, .prompt = sf::NoText, .page = sf::CrackWaterForcePage}},
    {.row = {SEL_EARTH_PRESSURE_FORCE, F::Results, kKeep, M::ByFamily, P::None, At::Point, V::None,
             D::None, 0, "Earth pressure force", nullptr, Mn::None, Pe::Default},
     .ops = {.name = sf::NoText, .prompt = sf::NoText, .page = sf::EarthPressureForcePage}},
    {.row = {SEL_CRITICAL_CENTRE, F::Results, kMoveablePoint | kKeep, M::ByFamily, P::None,
             At::Point, V::CriticalCircle, D::None, 0, "Critical circle center", nullptr, Mn::None,
             Pe::Default},
     .ops = {.name = sf::NoText,
             .prompt = sf::CriticalCentrePrompt,
             .page = sf::CriticalCentrePage}},
    {.row = {SEL_CRITICAL_POINT, F::Results, kMoveablePoint, M::ByFamily, P::None, At::Point,
             V::ShearSurfacePoints, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = {.name = sf::CriticalPointName,
             .prompt = sf::CriticalPointPrompt,
             .page = sf::CriticalPointPage}},
    {.row = {SEL_CRITICAL_SEGMENT, F::Results, 0, M::ByFamily, P::None, At::Point, V::ShearSurface,
             D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = {.name = sf::CriticalSegmentName,
             .prompt = sf::CriticalSegmentPrompt,
             .page = sf::CriticalSegmentPage}},
    {.row = {SEL_THRUST_LINE, F::Results, kKeep, M::ByFamily, P::None, At::Point, V::ThrustLine,
             D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = {.name = sf::ThrustLineName,
             .prompt = sf::ThrustLinePrompt,
             .page = sf::ThrustLinePage}},
    {.row = {SEL_SCALE_BAR, F::Results, kKeep, M::ByFamily, P::None, At::Point, V::None, D::None, 0,
             "Scale bar", nullptr, Mn::None, Pe::Default},
     .ops = {.name = sf::NoText, .prompt = sf::ScaleBarPrompt, .page = sf::ScaleBarPage}},
    {.row = {SEL_CONTOURS, F::Results, kKeep, M::ByFamily, P::None, At::Point, V::SearchContours,
             D::None, 0, "F. S. Contours from Search",
             "Selected Contours of Factor of Safety from Search", Mn::None, Pe::Default},
     .ops = {.name = sf::NoText, .prompt = sf::NoText, .page = sf::ContoursPage}},
    {.row = {SEL_SEARCH_TRIANGLES, F::Results, kKeep, M::ByFamily, P::None, At::Point,
             V::SearchTriangles, D::None, 0, "F. S. Triangles from Search",
             "Selected Triangle in Factor of Safety Triangulation", Mn::None, Pe::Default},
     .ops = {.name = sf::NoText, .prompt = sf::NoText, .page = sf::SearchTrianglesPage}},
    {.row = {SEL_TOTAL_STRESS, F::Results, 0, M::ByFamily, P::None, At::Point, V::TotalStress,
             D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = {.name = sf::TotalStressName, .prompt = sf::NoText, .page = sf::TotalStressPage}},
    {.row = {SEL_PORE_PRESSURE, F::Results, 0, M::ByFamily, P::None, At::Point, V::PorePressure,
             D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = {.name = sf::PorePressureName, .prompt = sf::NoText, .page = sf::PorePressurePage}},
    {.row = {SEL_EFFECTIVE_STRESS, F::Results, 0, M::ByFamily, P::None, At::Point,
             V::EffectiveStress, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = {.name = sf::EffectiveStressName,
             .prompt = sf::NoText,
             .page = sf::EffectiveStressPage}},
    {.row = {SEL_SLICE, F::Results, kKeep, M::ByFamily, P::None, At::Point, V::Slices, D::None, 0,
             nullptr, nullptr, Mn::None, Pe::Default},
     .ops = {.name = sf::SliceName, .prompt = sf::SlicePrompt, .page = sf::SlicePage}},
    {.row = {SEL_SLICE_BOUNDARY, F::Results, kKeep, M::ByFamily, P::None, At::Point, V::Slices,
             D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = {.name = sf::SliceBoundaryName, .prompt = sf::NoText, .page = sf::SliceBoundaryPage}},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::Results, .highlight = sf::ResultsHighlight},
    .defaults = {.toolTip = sf::ResultsTip},
    .kinds = kKinds,
};

}  // namespace results_family

const s_SelectionFamily& ResultsFamily() { return results_family::kFamily; }
