// The results family: what an analysis computed and the view shows (the answer text, the
// critical circle and slip surface, the slices and their stresses, the forces, the contours).
// Its row, its kinds' rows and everything a selected item of the family does.

#include "analysis/analysis_computation_data.h"
#include "analysis/circle.h"
#include "analysis/results_display.h"
#include "analysis/slices.h"
#include "core/format_text.h"
#include "core/selection_kind_ids.h"
#include "editing/kinds/families.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_page.h"
#include "editing/selection/selection_texts.h"
#include "model/data_set.h"
#include "profile/material_properties.h"

#include <utility>

namespace results_family {

using namespace family_rows;
using selection_page::Page;
using selection_page::s_Formats;

// Gives 0 when the item has no data set. The callers look only for 1, a single circle, and 3, the
// critical circle of a search, so 0 selects neither heading.
int AnalysisMode(const Cpp_Selection& item) {
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    return ds ? ds->Analysis().GetMode() : 0;
}

// The slice items have no fixed name: their kind's name format takes the slice number.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
void SliceNumberName(const Cpp_Selection& item, std::string& text) {
    // An unknown kind leaves the text unchanged. The row's format must hold one conversion for a
    // long, since number1 is passed straight on: with "Slice %1ld" and number 7 the name is "Slice
    // 7".
    if (const s_SelectionKindRow* row = FindSelectionKind(item.GetType()))
        text = FormatText(row->nameFormat, item.GetItemReferences().number1);
}
#pragma GCC diagnostic pop

void CriticalPointName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    // The index is cast because this format expects a long. The prompt and the tip of the same
    // point print it with %1d and pass it as it is.
    text = FormatText("Critical shear surface pt. %1ld", static_cast<long>(r.index));
}

// Boundary n lies between slice n and the next, so number1 = 4 reads "Slice boundary between
// slices 4 & 5".
void SliceBoundaryName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    text = FormatText("Slice boundary between slices %1ld & %1ld", r.number1, r.number1 + 1);
}

// The prompts read only the record. The computed stresses, side forces and crack water and
// earth-pressure forces read the slices of a computation, which the program does not hold: the
// text stays.
void CriticalCentrePrompt(const Cpp_Selection& item, std::string& text) {
    using selection_texts::Coordinate;
    const s_SelectionReferences& r = item.GetItemReferences();
    // The strings from Coordinate are temporaries that live until the end of this statement. Their
    // c_str() pointers are therefore valid while FormatText reads them, but must not be kept in
    // variables beyond it.
    text = FormatText("Critical circle center: X: %s, Y: %s, Radius: %s", Coordinate(r.x).c_str(),
                      Coordinate(r.y).c_str(), Coordinate(r.radius).c_str());
}

// The number and coordinates come from the record, so no data set is needed. The prompt shows two
// decimals, the tip of the same point three.
void CriticalPointPrompt(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    text = FormatText("Shear Surface Point %1d - X: %1.2f, Y: %1.2f", r.index, r.x, r.y);
}

void CriticalSegmentPrompt(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    text = FormatText("Shear Surface Line - Slice: %1d", static_cast<int>(r.number1));
}

void SlicePrompt(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    text = FormatText("Selected Slice Number %1ld", r.number1);
}

void ThrustLinePrompt(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    text = FormatText("Selected line of thrust across slice number %1ld", r.number1);
}

// The scale bar has no prompt.
void ScaleBarPrompt(const Cpp_Selection& /*item*/, std::string& text) {
    text = "Unrecognized selection";
}

// The tool tips show what the record itself holds. The kinds that read the slices of a
// computation have nothing to show while none is held.
bool CriticalCentreTip(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    // The mode chooses only the heading; the centre and radius are the record's own in both cases.
    // In any other mode the text is left as passed in, and the result is still true.
    const int mode = AnalysisMode(item);
    if (mode == 1)
        text = FormatText("Single circle\nX-Center: %1.3f\nY-Center: %1.3f\nRadius: %1.3f", r.x,
                          r.y, r.radius);
    else if (mode == 3)
        text = FormatText("Critical circle\nX-Center: %1.3f\nY-Center: %1.3f\nRadius: %1.3f", r.x,
                          r.y, r.radius);
    return true;
}

bool CriticalPointTip(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    text =
        FormatText("Critical slip surface\nPoint No. %1d\nX: %1.3f\nY: %1.3f", r.index, r.x, r.y);
    return true;
}

// The critical circle (the centre's kind); the other kinds draw no highlight.
void Highlight(const Cpp_Selection& item, const RenderContext& rc) {
    const s_SelectionReferences& r = item.GetItemReferences();
    // The circle is built from the record just for this call and is gone after it is drawn. The
    // test matters because every kind of the family is marked ByFamily and so belongs to this
    // function.
    if (item.GetType() == SEL_CRITICAL_CENTRE) Cpp_Circle(r.x, r.y, r.radius).DrawHighlighted(rc);
}

// The material of a slice's base in the data set's material list.
const Cpp_MaterialProperties* SliceMaterial(const Cpp_Kliven4DataSet* ds, const Cpp_Slice& slice) {
    // A missing data set gives a null material. The two pages that call this do so only with a
    // slice in hand, and a slice can only have come from a data set, so for them ds is set.
    return ds ? ds->MaterialData().GetMaterialList().FindMaterialConst(slice.materialNumber)
              : nullptr;
}

// The slices a results item reads: n is the slice number its record holds, slice that slice
// (null when the data set has no such slice).
struct s_PageSlices {
    // Each member is worked out from earlier ones: slices from ds, slice from slices and n.
    // Members are initialized in the order of their declaration, not in the order of this list, so
    // moving the fields below would make one read another before it has a value. Without a data
    // set both slice pointers are null and stages is 1.
    explicit s_PageSlices(const Cpp_Selection& item)
        : ds(item.GetDataSet()), n(static_cast<int>(item.GetItemReferences().number1)),
          slices(ds ? &ds->Slices() : nullptr), slice(slices ? slices->GetSlice(n) : nullptr),
          stages(ds ? ds->Analysis().NumberOfStages() : 1) {}
    // The pointers are borrowed from the item's data set, and the pages use the struct only as a
    // local variable. A slice that is not null implies that slices and ds are not null either, so
    // the pages test slice alone.
    const Cpp_Kliven4DataSet* ds;
    int n;
    const Cpp_Slices* slices;
    const Cpp_Slice* slice;
    // The pages pass this count on as the stage argument, so an analysis with 2 stages is asked
    // for its values at stage 2.
    int stages;
};

// The distribution of the normal stress on the slip surface: the title, then the slice's total
// stress, pore pressure and effective stress with the one the item shows (first) first.
void StressDistributionPage(const Cpp_Selection& item, Page& page, const char* title, int first) {
    // The title is set before the slice is looked up, so an item whose slice is not there shows a
    // page with a title and no rows.
    page.Title(title);
    const s_PageSlices s(item);
    if (!s.slice) return;
    // All three values are read once, in a fixed order; only the order of showing them depends on
    // the item.
    const std::pair<const char*, double> rows[3] = {
        {"Total normal stress:", s.slice->GetStageEntityValue(s.stages)},
        {"Pore water pressure:", s.slice->GetEntityValue(s.stages)},
        {"Effective normal stress:", s.slice->EffectiveNormalStress(s.stages)}};
    // Row k begins with k and keeps the other two in their usual order. For the pore pressure,
    // first = 1 picks {1, 0, 2}: pore pressure, total stress, effective stress. The value first
    // must be 0, 1 or 2, as it indexes this table directly.
    const int order[3][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}};
    for (int i : order[first]) page.Value(rows[i].first, page.F().stress, rows[i].second);
}

// The contours have an empty page.
bool ContoursPage(const Cpp_Selection& /*item*/, Page& /*page*/, Cpp_NameValueList& /*list*/) {
    // True with nothing written makes an empty page, which differs from the false that the scale
    // bar returns for having no page.
    return true;
}

// The page has a title only and reads nothing from the item, so it is the same with or without a
// data set.
bool FactorTextPage(const Cpp_Selection& /*item*/, Page& page, Cpp_NameValueList& /*list*/) {
    page.Title("Text for Computed Answer");
    return true;
}

bool SearchTrianglesPage(const Cpp_Selection& /*item*/, Page& page, Cpp_NameValueList& /*list*/) {
    page.Title("Triangle Used to Contour of Factors of Safety");
    return true;
}

// The scale bar has no page.
bool ScaleBarPage(const Cpp_Selection& /*item*/, Page& /*page*/, Cpp_NameValueList& /*list*/) {
    return false;
}

bool CrackWaterForcePage(const Cpp_Selection& item, Page& page, Cpp_NameValueList& /*list*/) {
    page.Title("Vector Representing Water Force in Tension Crack");
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    // The title is already set, so without a data set the page shows the title alone.
    if (!ds) return true;
    const s_Formats& f = page.F();
    int side = 0;
    // GetCrackWaterForce fills these through references. Its order is side, depth, force, x, y,
    // while the rows below show the force before the depth, so the two lists must not be matched
    // by position.
    double depth = 0, force = 0, x = 0, y = 0;
    ds->Slices().GetCrackWaterForce(side, depth, force, x, y);
    page.Int("Applied to slice number:", side);
    page.Value("Water force:", f.force, force);
    page.Value("Crack water depth:", f.length, depth);
    page.Value("X coordinate of slice boundary:", f.coordinate, x);
    page.Value("Y coordinate of water force on slice boundary:", f.coordinate, y);
    return true;
}

bool EarthPressureForcePage(const Cpp_Selection& item, Page& page, Cpp_NameValueList& /*list*/) {
    page.Title("Vector Representing Computed Earth Pressure Force");
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    if (!ds) return true;
    const s_Formats& f = page.F();
    // The stage is the item's own here, unlike the slice pages, which use the number of stages of
    // the analysis. The force and its point must be read for the same stage to belong together.
    const int stage = item.GetStage();
    const Cpp_ResultsDisplay& results = ds->ResultsDisplay();
    const Cpp_AnalysisComputationData& a = ds->Analysis();
    page.Value("Earth pressure force:", f.force, results.GetEarthPressureForce(stage));
    // The factor of safety and the inclination are values given to the analysis and come from its
    // data; the force and its position come from the results.
    page.Value("Specified factor of safety:", f.safety, a.GetSideForceValue());
    page.Value("Specified inclination:", f.angle, a.GetCorpsSideForceInclination());
    const s_tagTypePointXY p = results.GetEarthPressurePoint(stage);
    page.Value("X coordinate of force:", f.coordinate, p.x);
    page.Value("Y coordinate of force:", f.coordinate, p.y);
    return true;
}

bool CriticalCentrePage(const Cpp_Selection& item, Page& page, Cpp_NameValueList& /*list*/) {
    const int mode = AnalysisMode(item);
    // Only modes 1 and 3 set a title. The rows below do not depend on the mode and are written
    // whenever there is a data set.
    if (mode == 1) page.Title("Center of Individual Circular Slip Surface");
    if (mode == 3) page.Title("Center of Critical Slip Surface");
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    if (!ds) return true;
    const s_Formats& f = page.F();
    // The page takes the centre and radius from the data set's results, while the prompt, the tip
    // and the highlight use the values stored in the record. A change to where the circle is kept
    // has to consider both.
    const Cpp_ResultsDisplay& results = ds->ResultsDisplay();
    page.Value("X - Center:", f.coordinate, results.GetCriticalCircleCenter().x);
    page.Value("Y - Center:", f.coordinate, results.GetCriticalCircleCenter().y);
    // The radius uses the coordinate format, so that it has the same form as the two centre values
    // above it.
    page.Value("Radius:", f.coordinate, results.GetCriticalCircleRadius());
    return true;
}

// Everything shown comes from the record, so the page needs neither a data set nor slices.
bool CriticalPointPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList& /*list*/) {
    const s_SelectionReferences& r = item.GetItemReferences();
    page.Title("Point on Critical Slip Surface");
    page.Int("Point number:", r.index);
    page.XY("", r.x, r.y, page.F().coordinate);
    return true;
}

bool CriticalSegmentPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList& list) {
    const s_PageSlices s(item);
    page.Title("Segment of Critical Slip Surface");
    // A segment of the slip surface is the base of one slice, so one number serves for both. It
    // comes from the record and is shown even when the slice itself is not found.
    page.Int("Segment & slice number:", s.n);
    if (!s.slice) return true;
    const s_Formats& f = page.F();
    page.XY("First point - ", s.slice->bottomLeftX, s.slice->bottomLeftY, f.coordinate);
    page.XY("Second point - ", s.slice->GetBottomRightX(), s.slice->GetBottomRightY(),
            f.coordinate);
    // These rows go to the list, not through the page as the ones above do. The slices pointer
    // needs no test of its own, since a slice was found through it.
    s.slices->ShowSliceBaseInformation(s.n, SliceMaterial(s.ds, *s.slice), s.stages, list);
    return true;
}

bool ThrustLinePage(const Cpp_Selection& item, Page& page, Cpp_NameValueList& /*list*/) {
    const s_PageSlices s(item);
    page.Title("Line of Thrust");
    page.Int("Slice number:", s.n);
    // The title and slice number above come from the record alone; the rows below need the slice.
    if (!s.slice) return true;
    const s_Formats& f = page.F();
    page.Value("X (left):", f.coordinate, s.slice->bottomLeftX);
    page.Value("Y - line of thrust (left):", f.coordinate, s.slice->GetLineOfThrustLeft());
    // The fraction tells where the line of thrust crosses the side in relation to its height. It
    // is printed with the coordinate format, so its number of decimals follows that setting.
    page.Value("Fraction of height (left):", f.coordinate, s.slice->GetLineOfThrustFractionLeft());
    page.Value("X (right):", f.coordinate, s.slice->GetBottomRightX());
    page.Value("Y - line of thrust (right):", f.coordinate, s.slice->GetLineOfThrustRight());
    page.Value("Fraction of height (right):", f.coordinate,
               s.slice->GetLineOfThrustFractionRight());
    return true;
}

// The last argument picks the quantity that leads the page: 0 the total stress, 1 the pore
// pressure, 2 the effective stress. The three pages show the same values and differ only in title
// and order.
bool TotalStressPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList& /*list*/) {
    StressDistributionPage(item, page, "Distribution of Total Normal Stress on Slip Surface", 0);
    return true;
}

bool PorePressurePage(const Cpp_Selection& item, Page& page, Cpp_NameValueList& /*list*/) {
    StressDistributionPage(item, page, "Distribution of Pore Water Pressure on Slip Surface", 1);
    return true;
}

bool EffectiveStressPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList& /*list*/) {
    StressDistributionPage(item, page, "Distribution of Effective Normal Stress on Slip Surface",
                           2);
    return true;
}

bool SlicePage(const Cpp_Selection& item, Page& page, Cpp_NameValueList& list) {
    const s_PageSlices s(item);
    // The title uses the number from the record, so it is right even if the slice is not found;
    // the page then has no more than this title.
    page.Title(FormatText("Slice number %1d", s.n));
    if (s.slice) s.slices->ShowSliceInformation(s.n, SliceMaterial(s.ds, *s.slice), s.stages, list);
    return true;
}

bool SliceBoundaryPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList& /*list*/) {
    const s_PageSlices s(item);
    // Here the number counts boundaries, not slices, and starts at 0 for the left end. With 10
    // slices there are 11 boundaries, 0 to 10, and boundary n is the right side of slice n.
    const int n = s.n;
    const int count = s.slices ? s.slices->Count() : 0;
    // Zero is tested before the count. When there are no slices the count is 0 as well, and
    // boundary 0 then gets the title of the left end.
    if (n == 0)
        page.Title("Left-most Interslice Boundary - Left End of Slip Surface");
    else if (n == count)
        page.Title("Right-most Interslice Boundary - Right End of Slip Surface");
    else
        page.Title(FormatText("Selected Boundary Between Slices %1d and %1d", n, n + 1));
    // From here on slices is not null, because it is set whenever the data set is.
    if (!s.ds) return true;
    const int procedure = s.ds->Analysis().GetProcedure();
    // The resultant force is read for procedures 0 and 2 to 5. Any other, such as 1 or 6, gets the
    // text that it is not computed.
    if (procedure == 0 || (procedure >= 2 && procedure <= 5)) {
        // No slice lies to the left of boundary 0, so its force is the left one of slice 1. Every
        // other boundary takes the right force of the slice before it: n = 4 reads the right side
        // of slice 4, and with 10 slices n = 10 reads the right side of the last. A slice that
        // isn't found adds no row.
        const Cpp_Slice* boundary = s.slices->GetSlice(n == 0 ? 1 : n);
        if (boundary)
            page.Value("Resultant interslice force:", page.F().force,
                       n == 0 ? boundary->GetInterSliceForceLeft()
                              : boundary->GetInterSliceForceRight());
    } else {
        page.Text("Resultant interslice force:", "Not computed in procedure of slices used");
    }
    return true;
}

// The rows are filled by position, so the order of values must match the fields of the row type;
// fields left off at the end keep their defaults. WithTexts adds the name format that
// SliceNumberName needs, and a kind using that function must have one. Kinds with a fixed name in
// the row have sf::NoText as their name operation. None of the kinds has a delete key action or a
// menu, as these items are results and not input.
constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_RESULTS_FACTOR_TEXT, F::Results, kKeep, M::ByFamily, P::None, At::Point,
             V::AnswerText, D::None, 0, "Computed answer (factor of safety) text",
             "Computed answer (factor of safety) text", Mn::None, Pe::Default},
     .ops = {.name = sf::NoText, .prompt = sf::NoText, .page = FactorTextPage}},
    {.row = {SEL_CRACK_WATER_FORCE, F::Results, kKeep, M::ByFamily, P::None, At::Point,
             V::CrackWaterForce, D::None, 0, "Water force in crack", nullptr, Mn::None,
             Pe::Default},
     .ops = {.name = sf::NoText, .prompt = sf::NoText, .page = CrackWaterForcePage}},
    {.row = {SEL_EARTH_PRESSURE_FORCE, F::Results, kKeep, M::ByFamily, P::None, At::Point, V::None,
             D::None, 0, "Earth pressure force", nullptr, Mn::None, Pe::Default},
     .ops = {.name = sf::NoText, .prompt = sf::NoText, .page = EarthPressureForcePage}},
    {.row = {SEL_CRITICAL_CENTRE, F::Results, kMoveablePoint | kKeep, M::ByFamily, P::None,
             At::Point, V::CriticalCircle, D::None, 0, "Critical circle center", nullptr, Mn::None,
             Pe::Default},
     .ops = {.name = sf::NoText,
             .prompt = CriticalCentrePrompt,
             .toolTip = CriticalCentreTip,
             .page = CriticalCentrePage}},
    {.row = {SEL_CRITICAL_POINT, F::Results, kMoveablePoint, M::ByFamily, P::None, At::Point,
             V::ShearSurfacePoints, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = {.name = CriticalPointName,
             .prompt = CriticalPointPrompt,
             .toolTip = CriticalPointTip,
             .page = CriticalPointPage}},
    {.row = WithTexts({SEL_CRITICAL_SEGMENT, F::Results, 0, M::ByFamily, P::None, At::Point,
                       V::ShearSurface, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
                      "Critical shear surface segment (slice): %1ld"),
     .ops = {.name = SliceNumberName,
             .prompt = CriticalSegmentPrompt,
             .page = CriticalSegmentPage}},
    {.row = WithTexts({SEL_THRUST_LINE, F::Results, kKeep, M::ByFamily, P::None, At::Point,
                       V::ThrustLine, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
                      "Line of thrust - slice %1ld"),
     .ops = {.name = SliceNumberName, .prompt = ThrustLinePrompt, .page = ThrustLinePage}},
    {.row = {SEL_SCALE_BAR, F::Results, kKeep, M::ByFamily, P::None, At::Point, V::None, D::None, 0,
             "Scale bar", nullptr, Mn::None, Pe::Default},
     .ops = {.name = sf::NoText, .prompt = ScaleBarPrompt, .page = ScaleBarPage}},
    {.row = {SEL_CONTOURS, F::Results, kKeep, M::ByFamily, P::None, At::Point, V::SearchContours,
             D::None, 0, "F. S. Contours from Search",
             "Selected Contours of Factor of Safety from Search", Mn::None, Pe::Default},
     .ops = {.name = sf::NoText, .prompt = sf::NoText, .page = ContoursPage}},
    {.row = {SEL_SEARCH_TRIANGLES, F::Results, kKeep, M::ByFamily, P::None, At::Point,
             V::SearchTriangles, D::None, 0, "F. S. Triangles from Search",
             "Selected Triangle in Factor of Safety Triangulation", Mn::None, Pe::Default},
     .ops = {.name = sf::NoText, .prompt = sf::NoText, .page = SearchTrianglesPage}},
    {.row = WithTexts({SEL_TOTAL_STRESS, F::Results, 0, M::ByFamily, P::None, At::Point,
                       V::TotalStress, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
                      "Total stress distrib. (slice: %1ld)"),
     .ops = {.name = SliceNumberName, .prompt = sf::NoText, .page = TotalStressPage}},
    {.row = WithTexts({SEL_PORE_PRESSURE, F::Results, 0, M::ByFamily, P::None, At::Point,
                       V::PorePressure, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
                      "Pore pressure distrib. (slice: %1ld)"),
     .ops = {.name = SliceNumberName, .prompt = sf::NoText, .page = PorePressurePage}},
    {.row = WithTexts({SEL_EFFECTIVE_STRESS, F::Results, 0, M::ByFamily, P::None, At::Point,
                       V::EffectiveStress, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
                      "Effective stress distrib. (slice: %1ld)"),
     .ops = {.name = SliceNumberName, .prompt = sf::NoText, .page = EffectiveStressPage}},
    {.row = WithTexts({SEL_SLICE, F::Results, kKeep, M::ByFamily, P::None, At::Point, V::Slices,
                       D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
                      "Slice %1ld"),
     .ops = {.name = SliceNumberName, .prompt = SlicePrompt, .page = SlicePage}},
    {.row = {SEL_SLICE_BOUNDARY, F::Results, kKeep, M::ByFamily, P::None, At::Point, V::Slices,
             D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = {.name = SliceBoundaryName, .prompt = sf::NoText, .page = SliceBoundaryPage}},
};

// There are no defaults here, so each row names its own name, prompt and page functions, and a new
// kind must do the same. Only the critical centre and the critical points have a tip.
constexpr s_SelectionFamily kFamily{
    .row = {.family = F::Results, .highlight = Highlight},
    .kinds = kKinds,
};

}  // namespace results_family

// The reference is to a constant with static storage, so callers may keep it. The table itself is
// visible only in its own source file.
const s_SelectionFamily& ResultsFamily() { return results_family::kFamily; }
