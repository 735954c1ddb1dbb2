// The profile line family: a point (ref2), segment (from ref2) or number label of a profile line
// (ref1), and the line's material number label and the material region beneath it, with their
// texts, highlight, information, bar, deletes, edits and point tools.

#include "editing/kinds/families.h"

#include "core/format_text.h"
#include "core/point_xy.h"
#include "core/preferences.h"
#include "core/selection_kind_ids.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/input/pending_moves.h"
#include "editing/kinds/line_items.h"
#include "editing/kinds/numbered_line_ops.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_information.h"
#include "editing/selection/selection_page.h"
#include "editing/selection/selection_texts.h"
#include "editing/tools/profile_tool.h"
#include "editing/tools/selection_item_edits.h"
#include "graphics/line.h"
#include "graphics/render_context.h"
#include "model/data_set.h"
#include "model/data_set_information.h"
#include "platform/device_context.h"
#include "profile/material_properties.h"
#include "profile/profile_drawing.h"
#include "profile/profile_line.h"

#include <cmath>

namespace profile_line_family {

namespace {

using platform::InfoWindowService;
using platform::kInfoRoot;
using selection_edit::LineOf;
using selection_edit::MoveLinePoint;
using selection_edit::PointOf;
using selection_texts::kDegreesPerRadian;
using selection_texts::LineNumber;
using selection_texts::NodeNumber;

// The result is null when ref2 holds nothing, so a caller must test it before use. For a segment
// it is only the first end; the second end comes from the point's Next(), which the last point of
// a line does not have.
const Cpp_PointXY* SelectedPoint(const Cpp_Selection& item) {
    return item.Ref2<const Cpp_PointXY>();
}

// Both numbers are looked up from the references when the name is asked for, so the name follows
// any renumbering of the line or its points. The text is replaced without a test of the references
// here; the helpers get them as they stand.
void ProfilePointName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    text = FormatText("Profile pt. %1ld (line %1ld)", NodeNumber(r.ref2), LineNumber(r.ref1));
}

void ProfileSegmentName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    text = FormatText("Profile line %1ld (segment %1ld)", LineNumber(r.ref1), NodeNumber(r.ref2));
}

void ProfileLabelName(const Cpp_Selection& item, std::string& text) {
    text =
        FormatText("Number label for profile line %1ld", LineNumber(item.GetItemReferences().ref1));
}

void MaterialLabelName(const Cpp_Selection& item, std::string& text) {
    text = FormatText("Mat'l number for profile line: %1ld",
                      LineNumber(item.GetItemReferences().ref1));
}

// A material number of 0 counts as none assigned and gives the shorter text. A missing line takes
// that branch too, so LineNumber is then called with a null pointer and has to accept one.
void MaterialRegionName(const Cpp_Selection& item, std::string& text) {
    const auto* line = item.Ref1<const Cpp_ProfileLine>();
    if (line && line->GetMaterialNumber() != 0)
        text = FormatText("Region of mat'l No. %1ld, for profile line: %1ld",
                          static_cast<long>(line->GetMaterialNumber()), LineNumber(line));
    else
        text = FormatText("Region of material for profile line: %1ld", LineNumber(line));
}

void ProfilePointPrompt(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    // Without a point the caller's text stays as it was. The casts keep the arguments matched to
    // the format: %1ld takes a long, while the point's number is an int.
    if (const Cpp_PointXY* point = SelectedPoint(item))
        text = FormatText("Selected Point %1ld on Profile Line %1ld - X: %1.2f, Y: %1.2f",
                          static_cast<long>(point->Number()), LineNumber(r.ref1), point->X(),
                          point->Y());
}

// Describes the stretch from the selected point to the next one. The last point of the line starts
// no segment, so there, as with no point at all, the text is left unchanged.
void ProfileSegmentPrompt(const Cpp_Selection& item, std::string& text) {
    const Cpp_PointXY* point = SelectedPoint(item);
    const Cpp_PointXY* next = point ? point->Next() : nullptr;
    if (!point || !next) return;
    const long line = LineNumber(item.GetItemReferences().ref1);
    const double dx = next->X() - point->X(), dy = next->Y() - point->Y();
    const long segment = point->Number();
    // The vertical and horizontal cases come first because the last branch divides by both dx and
    // dy. Two points at the same place have dx and dy of 0 and are reported as vertical. From (0,
    // 0) to (4, 2) the last branch gives slope 0.500, ratio 2.000 and 26.57 degrees; taken from
    // the other end the signs cancel and the figures are the same.
    if (dx == 0)
        text =
            FormatText("Profile Line %1ld, Segment no. %1ld: Segment is vertical.", line, segment);
    else if (dy == 0)
        text = FormatText("Profile Line %1ld, Segment no. %1ld: Segment is horizontal.", line,
                          segment);
    else
        text = FormatText("Profile Line %1ld, Segment no. %1ld: Slope (dy/dx): %1.3f, Ratio "
                          "(dx/dy): %1.3f, Slope (degrees): %1.2f",
                          line, segment, dy / dx, dx / dy, std::atan(dy / dx) * kDegreesPerRadian);
}

void ProfileLabelPrompt(const Cpp_Selection& item, std::string& text) {
    text = FormatText("Selected Number Label for Profile Line %1ld",
                      LineNumber(item.GetItemReferences().ref1));
}

void MaterialLabelPrompt(const Cpp_Selection& item, std::string& text) {
    text = FormatText("Selected Material Number for Profile Line: %1ld",
                      LineNumber(item.GetItemReferences().ref1));
}

void MaterialRegionPrompt(const Cpp_Selection& item, std::string& text) {
    const auto* line = item.Ref1<const Cpp_ProfileLine>();
    if (!line) return;
    // Only a positive number is shown as a material; 0 and below give the "Not Available" text.
    // Without a line the function has already returned and the text keeps its old content.
    if (line->GetMaterialNumber() > 0)
        text = FormatText("Selected Material No.: %1ld, Beneath Profile Line: %1ld",
                          static_cast<long>(line->GetMaterialNumber()), LineNumber(line));
    else
        text = FormatText(
            "Selected Material Beneath Profile Line: %1ld - Material Number Not Available",
            LineNumber(line));
}

// Returns false, with the text untouched, when there is no point to describe. Only the point is
// tested; the line number is read through LineNumber from ref1 itself. That helper yields a long,
// hence the cast to int for %1d.
bool ProfilePointToolTip(const Cpp_Selection& item, std::string& text) {
    const Cpp_PointXY* point = SelectedPoint(item);
    if (!point) return false;
    text = FormatText("Prof. Pt. No. %1d\nLine No. %1d\nX: %1.3f, Y: %1.3f", point->Number(),
                      static_cast<int>(LineNumber(item.GetItemReferences().ref1)), point->X(),
                      point->Y());
    return true;
}

bool ProfileSegmentToolTip(const Cpp_Selection& item, std::string& text) {
    const Cpp_PointXY* point = SelectedPoint(item);
    const auto* line = item.Ref1<const Cpp_ProfileLine>();
    // Both references are needed, since the tip joins the line's number, description and material
    // with the point's number as the segment number.
    if (!line || !point) return false;
    // The string from DescriptionLine is a temporary, and its c_str() stays valid only until this
    // whole statement ends. FormatText must therefore be done with it by then; do not move the
    // pointer into a variable of its own.
    text = FormatText("Prof. Line No. %1d\n%s\nSegment %1d\nMaterial: %1d", line->GetNumber(),
                      selection_texts::DescriptionLine(line).c_str(), point->Number(),
                      line->GetMaterialNumber());
    return true;
}

bool MaterialRegionToolTip(const Cpp_Selection& item, std::string& text) {
    const auto* line = item.Ref1<const Cpp_ProfileLine>();
    if (!line) return false;
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    const int stage = item.GetStage();
    const int number = line->GetMaterialNumber();
    // This return also keeps 0 and negative numbers away from the material lookup below.
    if (number <= 0) {
        text = FormatText("Mat'l: ??, Prof.Line: %1d", line->GetNumber());
        return true;
    }
    text = FormatText("Mat'l: %1d, Prof.Line: %1d", number, line->GetNumber());
    // A missing data set gives a null material just as an unknown number does, and the return that
    // follows covers both. That is why ds is used further down without another test.
    const Cpp_MaterialProperties* material =
        ds ? ds->MaterialData().GetMaterialList().FindMaterialConst(number) : nullptr;
    if (!material) {
        text += "\nMat'l properties missing";
        return true;
    }
    if (material->HasDescription()) text += "\n" + material->Description();
    // The stage row is added only for a multi-stage data set. The unit weight is asked for the
    // same stage in either case, so with several stages the row tells which one the value belongs
    // to.
    if (ds->IsMultiStage()) text += FormatText("\nStage: %1d", stage);
    std::string unitWeight;
    // The unit weight has its own string because its row is added only when the material reports
    // one; a false result leaves no empty row at the end of the tip.
    if (material->GetUnitWeightToolTip(stage, unitWeight)) text += "\n" + unitWeight;
    return true;
}

// The number label has an empty tip.
bool ProfileLabelToolTip(const Cpp_Selection& /*item*/, std::string& /*text*/) { return true; }

bool ProfilePointPage(const Cpp_Selection& item, selection_page::Page& page,
                      Cpp_NameValueList& /*list*/) {
    const auto* profile = item.Ref1<const Cpp_ProfileLine>();
    const Cpp_PointXY* point = SelectedPoint(item);
    page.Title("Profile Line Point");
    // The title is already written, so an item without its line or point still gives a titled page
    // with no rows, and the result is true all the same. The other profile pages keep to this
    // order too.
    if (!profile || !point) return true;
    page.Int("Point number:", point->Number());
    page.Int("Line number:", profile->GetNumber());
    page.Text("Material number:", selection_page::MaterialText(*profile));
    // The coordinates are written with a fixed six decimals, not with the page's own coordinate
    // format.
    page.XY("", point->X(), point->Y(), "%1.6f");
    return true;
}

bool ProfileSegmentPage(const Cpp_Selection& item, selection_page::Page& page,
                        Cpp_NameValueList& /*list*/) {
    const selection_page::s_Formats& f = page.F();
    const auto* profile = item.Ref1<const Cpp_ProfileLine>();
    const Cpp_PointXY* point = SelectedPoint(item);
    page.Title("Profile Line Segment");
    // A null next stands for both a missing point and a point at the end of the line, so testing
    // next below also covers the use of point.
    const Cpp_PointXY* next = point ? point->Next() : nullptr;
    if (!profile || !next) return true;
    page.Int("Line number:", profile->GetNumber());
    page.Text("Description:", profile->HasDescription() ? profile->Description() : "");
    page.Text("Material number:", selection_page::MaterialText(*profile));
    page.Int("Segment number::", point->Number());
    const double dx = next->X() - point->X(), dy = next->Y() - point->Y();
    // The same order of cases as in ProfileSegmentPrompt, for the same reason: neither quotient
    // may be formed before its divisor is known not to be 0. The angle comes from atan and so lies
    // between -90 and 90 degrees, whichever end is first.
    if (dx == 0)
        page.Text("Slope:", "Line is vertical");
    else if (dy == 0)
        page.Text("Slope:", "Line is horizontal");
    else {
        page.Value("Slope (dy/dx:", "%1.4f", dy / dx);
        page.Value("Ratio (dx/dy):", "%1.4f", dx / dy);
        page.Value("Slope (degrees):", f.angle,
                   std::atan(dy / dx) * selection_page::kRadiansToDegrees);
    }
    // The length stands outside the cases because it needs no division and holds for vertical and
    // horizontal segments as well: dx 3 and dy 4 give 5, dx 0 and dy 4 give 4.
    page.Value("Segment length:", f.length, std::hypot(dx, dy));
    page.Ends(*point, *next);
    return true;
}

bool ProfileLabelPage(const Cpp_Selection& item, selection_page::Page& page,
                      Cpp_NameValueList& /*list*/) {
    const auto* profile = item.Ref1<const Cpp_ProfileLine>();
    page.Title("Profile Line Number (Label)");
    if (profile) page.Int("Line number:", profile->GetNumber());
    return true;
}

bool MaterialLabelPage(const Cpp_Selection& item, selection_page::Page& page,
                       Cpp_NameValueList& /*list*/) {
    const auto* profile = item.Ref1<const Cpp_ProfileLine>();
    page.Title("Profile Line Material Number (Label)");
    if (!profile) return true;
    page.Int("Profile line number:", profile->GetNumber());
    // The number is written as it is stored, so an unassigned material shows as a plain 0 here,
    // while the point and segment pages pass through MaterialText.
    page.Int("Material number:", profile->GetMaterialNumber());
    return true;
}

// This page of the family is the one that writes into the name and value list: the two numbers go
// to the page, the heading of the material to the list.
bool MaterialRegionPage(const Cpp_Selection& item, selection_page::Page& page,
                        Cpp_NameValueList& list) {
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    const auto* profile = item.Ref1<const Cpp_ProfileLine>();
    page.Title("Material region beneath profile line");
    if (!profile) return true;
    // The material the line's number names, with its stage-1 heading and properties.
    const Cpp_MaterialProperties* material =
        ds ? ds->MaterialData().GetMaterialList().FindMaterialConst(profile->GetMaterialNumber())
           : nullptr;
    // Reached without a data set as well as for a number the list does not hold. The page then
    // shows the line's material as MaterialText words it and leaves the list alone.
    if (!material) {
        page.Text("Material number:", selection_page::MaterialText(*profile));
        page.Int("Profile line number:", profile->GetNumber());
        return true;
    }
    page.Int("Material number:", profile->GetMaterialNumber());
    page.Int("Profile line number:", profile->GetNumber());
    // The heading is asked for stage 1 whatever stage the item was selected in, unlike the tool
    // tip, which uses the item's own stage.
    material->PrintHeading(1, list);
    return true;
}

// The kinds marked by their family: the material region is filled, the number and material
// labels get their frames.
void ProfileLineHighlight(const Cpp_Selection& item, const RenderContext& rc) {
    platform::DeviceContext& dc = rc.Dc();
    const s_SelectionReferences& r = item.GetItemReferences();
    const int kind = item.GetType();
    // The region is handled before the on-screen test, so it is filled in other render contexts
    // too, while the label frames below are drawn on screen only. Moving the test up would take
    // the fill out of those contexts.
    if (kind == SEL_MATERIAL_REGION) {
        // FillMaterialRegion takes the line by reference, so ref1 must be set before it is
        // dereferenced. It also gets the whole set of profile lines and the lowest visible Y along
        // with the line itself.
        if (item.GetDataSet() && r.ref1)
            FillMaterialRegion(rc, dc, item.GetDataSet()->ProfileLines(), rc.VisibleYMin(),
                               *r.ref1.Get<const Cpp_ProfileLine>());
        return;
    }
    if (!rc.OnScreen()) return;
    // For a number label the labelled line is ref2 where that is set, otherwise ref1. For the
    // material label it is ref1 in every case, even when ref2 holds something.
    const SelectionRef& labelled = kind == SEL_PROFILE_LABEL && r.ref2 ? r.ref2 : r.ref1;
    const auto* line = labelled.Get<const Cpp_Line>();
    if (!line) return;
    if (kind == SEL_MATERIAL_LABEL) {
        // The material label's frame belongs to Cpp_ProfileLine, so the reference is read again as
        // that type; the number label's frame is found on the general Cpp_Line.
        if (const auto* profileLine = labelled.Get<const Cpp_ProfileLine>())
            line_items::LabelFrameHighlight(dc, line, profileLine->MaterialLabelFrame(), 1);
        return;
    }
    line_items::LabelFrameHighlight(dc, line, line->LabelFrame(), 1);
}

// The material label and region (68, 72).
void MaterialInformation(const Cpp_Selection& item, InfoWindowService& /*info*/) {
    const s_SelectionReferences& r = item.GetItemReferences();
    // Both are dereferenced in the call, so with either missing nothing is added. The window is
    // not cleared here, unlike in ProfileInformation.
    if (item.GetDataSet() && r.ref1)
        AddMaterialInformation(*item.GetDataSet(), item.GetType(),
                               *r.ref1.Get<const Cpp_ProfileLine>());
}

// The points, segments and number labels.
void ProfileInformation(const Cpp_Selection& item, InfoWindowService& info) {
    using namespace selection_info;
    const int kind = item.GetType();
    // The window is cleared before the line is looked up, so an item that has lost its line leaves
    // an empty window and not the rows of the selection before it.
    info.Clear();
    const auto* line = item.Ref1<const Cpp_ProfileLine>();
    if (!line) return;
    const Cpp_PointXY* point = SelectedPoint(item);
    const std::string c = Fixed(Cpp_KlivenSettings::CoordinateDecimals());
    // A line with no description and a line whose description is empty both show the question
    // marks, so the row is never blank after its caption.
    const std::string description =
        line->HasDescription() && !line->Description().empty() ? line->Description() : "?????";
    // Shared by the point and segment branches. The label branch does not use it, because its
    // heading already carries the line number and it adds the material row by itself.
    auto numbers = [&] {
        info.AddItem(kInfoRoot, "Profile line number: ", FormatText("%1d", line->GetNumber()));
        info.AddItem(kInfoRoot, "Material number: ", FormatText("%1d", line->GetMaterialNumber()));
    };
    if (kind == SEL_PROFILE_POINT) {
        info.AddText(kInfoRoot, "Profile line point selected");
        if (point) info.AddText(kInfoRoot, Coordinates(c, point->X(), point->Y(), " , "));
        info.AddText(kInfoRoot, "Line description: " + description);
        numbers();
    } else if (kind == SEL_PROFILE_SEGMENT) {
        info.AddText(kInfoRoot, "Profile line segment selected");
        info.AddText(kInfoRoot, "Line description: " + description);
        numbers();
        AddSegment(info, point);
    } else {
        info.AddText(kInfoRoot,
                     FormatText("Number label for profile line %1d selected", line->GetNumber()));
        info.AddItem(kInfoRoot, "Material number: ", FormatText("%1d", line->GetMaterialNumber()));
    }
    // The whole line is listed for each of the three kinds. A number label passes null for the
    // point, so no row is marked for it; for a segment the flag is true, which brings in the
    // second suffix for the other end.
    ListPoints(info, "Profile line coordinates", line->FirstPoint(),
               kind == SEL_PROFILE_LABEL ? nullptr : point, kind == SEL_PROFILE_SEGMENT,
               " - First selected point", " - Second selected point");
}

// What the profile line's point tools and bar differ in (numbered_line_ops.h).
struct ProfileLines {
    using Line = Cpp_ProfileLine;
    using Value = int;
    // These constants and functions are the whole interface NumberedLineOps is instantiated with
    // here; the table below uses it for bars, drags, splits and the look of the line. All are
    // static, so no ProfileLines object is needed.
    static constexpr int kLineKind = LINEKIND_PROFILE;
    static constexpr int kSplitMode = CursorModeSplitProfileLine;
    static constexpr int kEntryOption = 4;
    static constexpr e_ToolBar kBar = BarProfile;
    static constexpr const char* kName = "Profile";
    // The item is ignored: the attributes are the profile tool's own and so are the same for every
    // profile line.
    static s_DrawAttributesType Attributes(const Cpp_Selection& /*item*/) {
        return ProfileTool::GetDisplayAttributes();
    }
    static CmDialogBarProfileTool& Bar(ToolDialogBars& bars) { return bars.profile; }
    // Unlike Bar and SplitBar, which both give the one profile bar held in bars, this asks
    // ActiveProfileBar which bar to use. A pointer is returned, so test it before use; SplitBar's
    // points at a member and is not null.
    static CmDialogBarProfileTool* ActiveBar(ToolDialogBars& bars) {
        return ActiveProfileBar(bars);
    }
    static CmDialogBarProfileTool* SplitBar(ToolDialogBars& bars) { return &bars.profile; }
    // The value carried by a profile line is its material number. ValueOf and SetValue must stay a
    // matching pair, so that a value read from a line and written back leaves it unchanged.
    static int ValueOf(const Cpp_ProfileLine& line) { return line.GetMaterialNumber(); }
    static void SetValue(Cpp_ProfileLine& line, int material) { line.SetMaterialNumber(material); }
};
using Ops = NumberedLineOps<ProfileLines>;

// The line and the selected point are handed on without a null test, and the result is true
// whatever the tool does with them.
bool ProfileLineStartAddPointAtEnd(const Cpp_Selection& item, const ToolContext& context) {
    Cpp_Line* line = LineOf(item);
    Cpp_PointXY* point = PointOf(item);
    context.Tool<ProfileTool>().StartAddPointAtEnd(context, line, point);
    return true;
}

}  // namespace

using namespace family_rows;

// One entry for each kind, with the row's properties and the functions it supports; an operation
// not named keeps its member default. Designated initializers must follow the order in which the
// members are declared, so a new operation has to go into its place or the table does not compile.
// The three kinds marked M::ByFamily are those ProfileLineHighlight draws; points and segments are
// marked from ref2.
constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_MATERIAL_LABEL, F::ProfileLine, kKeep, M::ByFamily, P::None, At::Point,
             V::MaterialNumbers, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = {.name = MaterialLabelName,
             .prompt = MaterialLabelPrompt,
             .page = MaterialLabelPage,
             .information = MaterialInformation}},
    {.row = {SEL_MATERIAL_REGION, F::ProfileLine, kKeep, M::ByFamily, P::None, At::Point,
             V::MaterialFill, D::None, 0, nullptr, nullptr, Mn::Information, Pe::Default},
     .ops = {.name = MaterialRegionName,
             .prompt = MaterialRegionPrompt,
             .toolTip = MaterialRegionToolTip,
             .page = MaterialRegionPage,
             .information = MaterialInformation}},
    {.row = {SEL_PROFILE_POINT, F::ProfileLine,
             kMoveablePoint | kPoint | kLine | kJoinable | kKeep | kLineRef | kLinePoint |
                 kMovesToLine | kMovable | kSnaps | kDistanceReference | kRefreshedOnDrop,
             M::Ref2, P::NodeRef2, At::Point, V::ProfilePoints, D::Point, 2, nullptr, nullptr,
             Mn::LinePointSplit, Pe::RightClickOrEnter},
     .ops = {.name = ProfilePointName,
             .prompt = ProfilePointPrompt,
             .toolTip = ProfilePointToolTip,
             .page = ProfilePointPage,
             .information = ProfileInformation,
             .bar = Ops::PointBar,
             .deleteEntireLine = line_items::DeleteEntireLine,
             .deletePoint = line_items::DeletePoint,
             .moveToXY = line_items::MoveToXY,
             .setPointXY = line_items::SetPointXY,
             .nudge = sf::LinePointNudge,
             .applyToolBarValues = Ops::PointApplyToolBarValues,
             .startAddPointAtEnd = ProfileLineStartAddPointAtEnd,
             .startLineDrag = Ops::PointStartDrag,
             .lineLook = Ops::Look,
             .moveByDistance = line_items::MoveByDistance,
             .snapToPickedItem = line_items::SnapToPickedItem,
             .moveToLine = line_items::MoveToLine}},
    {.row = {SEL_PROFILE_SEGMENT, F::ProfileLine,
             kSegment | kLine | kJoinable | kKeep | kLineRef | kLineSegment, M::SegmentRef2,
             P::None, At::Point, V::ProfileLines, D::Segment, 2, nullptr, nullptr,
             Mn::LineSegmentSplit, Pe::RightClick},
     .ops = {.name = ProfileSegmentName,
             .prompt = ProfileSegmentPrompt,
             .toolTip = ProfileSegmentToolTip,
             .page = ProfileSegmentPage,
             .information = ProfileInformation,
             .bar = Ops::SegmentBar,
             .deleteEntireLine = line_items::DeleteEntireLine,
             .deleteSegment = line_items::DeleteSegment,
             .applyToolBarValues = Ops::SegmentApplyToolBarValues,
             .startLineDrag = Ops::SegmentStartDrag,
             .lineLook = Ops::Look,
             .startSplitLine = Ops::SegmentStartSplitLine}},
    {.row = {SEL_PROFILE_LABEL, F::ProfileLine, kKeep, M::ByFamily, P::None, At::Point,
             V::ProfileNumbers, D::None, 2, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = {.name = ProfileLabelName,
             .prompt = ProfileLabelPrompt,
             .toolTip = ProfileLabelToolTip,
             .page = ProfileLabelPage,
             .information = ProfileInformation}},
};

// Must follow kKinds, which it refers to. The insert-point start is set here once and not in the
// rows, as it does not differ between the kinds. The highlight is set on the family's row for the
// same reason.
constexpr s_SelectionFamily kFamily{
    .row = {.family = F::ProfileLine, .highlight = ProfileLineHighlight},
    .defaults = {.startInsertPoint = Ops::StartInsertPoint},
    .kinds = kKinds,
};

}  // namespace profile_line_family

// The table is built at compile time and has static storage, so the reference stays good for the
// whole run and every call gives the same object. It has internal linkage, which makes this
// function the way to it from other files.
const s_SelectionFamily& ProfileLineFamily() { return profile_line_family::kFamily; }
