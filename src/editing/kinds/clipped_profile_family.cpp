// The clipped profile family: a point or segment of a profile line as the clipping of the profile
// lines left it (the clipped line in ref2, its point in ref3); names and prompts only.

#include "editing/kinds/families.h"

#include "core/format_text.h"
#include "core/point_xy.h"
#include "core/selection_kind_ids.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_texts.h"

namespace clipped_profile_family {

namespace {

using selection_texts::LineNumber;
using selection_texts::NodeNumber;

// Builds the names and prompts for points and segments of profile lines after clipping, and gives
// the family an empty tip and page. The wording depends on two facts: whether ref2 holds a clipped
// line, and whether a point's number is 0, which marks a point added by the clipping. The line
// number is read from ref1 throughout, so the texts refer to the original profile line. The tables
// at the end tie the functions to the two kinds.
void ClippedPointName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    const long point = NodeNumber(r.ref3);
    if (point == 0)
        text = FormatText("New (clipped) profile pt. (prof. line %1ld)", LineNumber(r.ref1));
    else
        text = FormatText("Profile pt. %1ld (orig. line %1ld)", point, LineNumber(r.ref1));
}

// Names the segment by the number of its first point, but only when both ends are original points.
void ClippedSegmentName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    const auto* first = r.ref3.Get<const Cpp_PointXY>();
    if (first && first->Number() != 0 && first->Next() && first->Next()->Number() != 0)
        text = FormatText("Clipped profile line %1ld (segment %1ld)", LineNumber(r.ref1),
                          static_cast<long>(first->Number()));
    else
        text = FormatText("Profile line %1ld", LineNumber(r.ref1));
}

// A sub-line made by clipping (ref2) may hold new points (number 0).
void ClippedPointPrompt(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    const long line = LineNumber(r.ref1);
    const auto* clipped = r.ref3.Get<const Cpp_PointXY>();
    // Without a point there are no coordinates to show, so the caller's text is kept.
    if (!clipped) return;
    // An empty ref2 means the line was not split, and the plain wording is used. This is tested
    // before the number, so such a point is never called new.
    if (!r.ref2)
        text = FormatText("Selected Point %1ld on Profile Line %1ld - X: %1.2f, Y: %1.2f",
                          static_cast<long>(clipped->Number()), line, clipped->X(), clipped->Y());
    else if (clipped->Number() == 0)
        text =
            FormatText("Selected New Point Added on Clipped Profile Line %1ld - X: %1.2f, Y: %1.2f",
                       line, clipped->X(), clipped->Y());
    else
        text = FormatText("Selected Point %1ld on Original Profile Line %1ld - X: %1.2f, Y: %1.2f",
                          static_cast<long>(clipped->Number()), line, clipped->X(), clipped->Y());
}

// Sorts the segment into three cases: on an unsplit line, original within a clipped line, or new
// because an end was added.
void ClippedSegmentPrompt(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    const long line = LineNumber(r.ref1);
    const auto* first = r.ref3.Get<const Cpp_PointXY>();
    if (!first) return;
    const Cpp_PointXY* second = first->Next();
    if (!r.ref2)
        text = FormatText("Profile Line %1ld, Segment no. %1ld.", line,
                          static_cast<long>(first->Number()));
    else if (first->Number() != 0 && second && second->Number() != 0)
        text = FormatText("Selected Profile Line %1ld - Original segment number %1ld", line,
                          static_cast<long>(first->Number()));
    else
        text = FormatText("Selected New Segmment on Clipped Profile Line %1ld (at least one end "
                          "point added)",
                          line);
}

// Clipped profile lines have no tip.
bool ClippedProfileTip(const Cpp_Selection&, std::string&) { return true; }

// Clipped profile lines have an empty page.
bool ClippedProfilePage(const Cpp_Selection&, selection_page::Page&, Cpp_NameValueList&) {
    return true;
}

}  // namespace

using namespace family_rows;

// Both names are null because they depend on the point numbers and come from the name functions.
// The rows stop after Pe::Default, leaving the remaining members to their default values.
constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_PROFILE_POINT_CLIPPED, F::ClippedProfile, kMoveablePoint, M::Ref3, P::None,
             At::Point, V::ProfilePoints, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = {.name = ClippedPointName, .prompt = ClippedPointPrompt}},
    {.row = {SEL_PROFILE_SEGMENT_CLIPPED, F::ClippedProfile, 0, M::SegmentRef3, P::None, At::Point,
             V::ProfileLines, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = {.name = ClippedSegmentName, .prompt = ClippedSegmentPrompt}},
};

// Tip and page are set once here for both kinds, since neither row gives its own.
constexpr s_SelectionFamily kFamily{
    .row = {.family = F::ClippedProfile},
    .defaults = {.toolTip = ClippedProfileTip, .page = ClippedProfilePage},
    .kinds = kKinds,
};

}  // namespace clipped_profile_family

// Gives other code access to the table, which has internal linkage as a constexpr object and lasts
// for the whole run.
const s_SelectionFamily& ClippedProfileFamily() { return clipped_profile_family::kFamily; }
