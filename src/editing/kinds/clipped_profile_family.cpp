// The clipped profile family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "core/selection_kind_ids.h"
#include "editing/selection/selection_family_ops.h"

namespace clipped_profile_family {

using namespace family_rows;

constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_PROFILE_POINT_CLIPPED, F::ClippedProfile, kMoveablePoint, M::Ref3, P::None,
             At::Point, V::ProfilePoints, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default}},
    {.row = {SEL_PROFILE_SEGMENT_CLIPPED, F::ClippedProfile, 0, M::SegmentRef3, P::None, At::Point,
             V::ProfileLines, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default}},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::ClippedProfile},
    .defaults = {.name = sf::ClippedProfileName,
                 .prompt = sf::ClippedProfilePrompt,
                 .toolTip = sf::ClippedProfileTip,
                 .page = sf::ClippedProfilePage},
    .kinds = kKinds,
};

}  // namespace clipped_profile_family

const s_SelectionFamily& ClippedProfileFamily() { return clipped_profile_family::kFamily; }
