// The information page of a selected item: label and value rows whose first row names the kind,
// numbers formatted with the decimals of the preferences.

#include "editing/selection/selection.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/circle.h"
#include "analysis/fixed_search_grid.h"
#include "analysis/noncircular_shear_surface.h"
#include "analysis/radius_definition.h"
#include "analysis/results_display.h"
#include "analysis/slices.h"
#include "analysis/tangent_line.h"
#include "core/format_text.h"
#include "core/point_xy.h"
#include "core/preferences.h"
#include "editing/base/construction_items.h"
#include "editing/selection/selection_family_ops.h"
#include "editing/selection/selection_kinds.h"
#include "editing/selection/selection_page.h"
#include "graphics/drawing_attributes.h"
#include "graphics/line.h"
#include "loads/distributed_load_data.h"
#include "loads/line_load.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/piezometric_line.h"
#include "porepressure/vertex.h"
#include "profile/crack.h"
#include "profile/material_properties.h"
#include "profile/profile_line.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace selection_page {

constexpr double kRadiansToDegrees = 57.29577951308232;

std::string Fixed(int decimals) { return FormatText("%%1.%df", decimals); }

bool MakeFormats(s_Formats& f) {
    const int d[] = {
        Cpp_KlivenSettings::AngleDecimals(),      Cpp_KlivenSettings::CoordinateDecimals(),
        Cpp_KlivenSettings::UnitWeightDecimals(), Cpp_KlivenSettings::FactorOfSafetyDecimals(),
        Cpp_KlivenSettings::ForceDecimals(),      Cpp_KlivenSettings::LengthDecimals(),
        Cpp_KlivenSettings::StressDecimals()};
    for (int v : d)
        if (v < 0 || v > 15) return false;
    f = {Fixed(d[0]), Fixed(d[1]), Fixed(d[2]), Fixed(d[3]), Fixed(d[4]), Fixed(d[5]), Fixed(d[6])};
    return true;
}

std::string MaterialText(const Cpp_ProfileLine& line) {
    return line.GetMaterialNumber() < 1 ? "Not available"
                                        : FormatText("%1d", line.GetMaterialNumber());
}

// Stage row of the loads and piezometric lines.
bool StageRowS1(const Cpp_Kliven4DataSet* ds) {
    return ds && (ds->IsMultiStage() || ds->PiezometricLines(2)->Count() > 0);
}

}  // namespace selection_page

using namespace selection_page;

namespace {

// The material of a slice's base in the data set's material list.
const Cpp_MaterialProperties* SliceMaterial(const Cpp_Kliven4DataSet* ds, const Cpp_Slice& slice) {
    return ds ? ds->MaterialData().GetMaterialList().FindMaterialConst(slice.materialNumber)
              : nullptr;
}

// The slices a results item reads: n is the slice number its record holds, slice that slice
// (null when the data set has no such slice).
struct s_PageSlices {
    explicit s_PageSlices(const Cpp_Selection& item)
        : ds(item.GetDataSet()), n(static_cast<int>(item.GetItemReferences().number1)),
          slices(ds ? &ds->Slices() : nullptr), slice(slices ? slices->GetSlice(n) : nullptr),
          stages(ds ? ds->Analysis().NumberOfStages() : 1) {}
    const Cpp_Kliven4DataSet* ds;
    int n;
    const Cpp_Slices* slices;
    const Cpp_Slice* slice;
    int stages;
};

// The distribution of the normal stress on the slip surface: the title, then the slice's total
// stress, pore pressure and effective stress with the one the item shows (first) first.
void StressDistributionPage(const Cpp_Selection& item, Page& page, const char* title, int first) {
    page.Title(title);
    const s_PageSlices s(item);
    if (!s.slice) return;
    const std::pair<const char*, double> rows[3] = {
        {"Total normal stress:", s.slice->GetStageEntityValue(s.stages)},
        {"Pore water pressure:", s.slice->GetEntityValue(s.stages)},
        {"Effective normal stress:", s.slice->EffectiveNormalStress(s.stages)}};
    const int order[3][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}};
    for (int i : order[first]) page.Value(rows[i].first, page.F().stress, rows[i].second);
}

}  // namespace

namespace selection_family {

namespace {

const Cpp_PointXY* Node(const SelectionRef& ref) { return ref.Get<const Cpp_PointXY>(); }

int ModeOf(const Cpp_Selection& item) {
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    return ds ? ds->Analysis().GetMode() : 0;
}

// The slope rows of a segment that is neither vertical nor horizontal.
double Degrees(double dx, double dy) { return std::atan(dy / dx) * kRadiansToDegrees; }

}  // namespace

bool ConstructionLinePage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const s_SelectionReferences& r = item.GetItemReferences();
    const auto* line = r.ref1.Get<const Cpp_Line>();
    const Cpp_PointXY* point = Node(r.ref2);
    if (item.GetType() == SEL_CONSTRUCTION_SEGMENT) {
        page.Title("Construction Line Segment");
        const Cpp_PointXY* next = point ? point->Next() : nullptr;
        if (!line || !next) return true;
        page.Int("Line number::", line->GetNumber());
        page.Int("Segment number::", point->Number());
        page.Ends(*point, *next);
        const double dx = next->X() - point->X(), dy = next->Y() - point->Y();
        page.Value("Length of segment:", page.F().length, std::hypot(dx, dy));
        if (dy == 0)
            page.Text("Slope of segment:", "Segnment is horizontal");
        else if (dx == 0)
            page.Text("Slope of segment:", "Segnment is vertical");
        else {
            page.Value("Slope (dy/dx):", "%1.3f", dy / dx);
            page.Value("Ratio (dx/dy)::", "%1.3f", dx / dy);
        }
        return true;
    }
    page.Title("Construction Line Point");
    if (!line || !point) return true;
    page.Int("Line number::", line->GetNumber());
    page.Int("Point number:", point->Number());
    page.Int("Line number:", line->GetNumber());
    page.XY("", point->X(), point->Y(), page.F().coordinate);
    return true;
}

bool ConstructionCirclePage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    page.Title("Construction Circle");
    const auto* circle = item.Ref2<const Cpp_ConstructionCircle>();
    if (!circle) return true;
    page.Value("Center-X:", page.F().coordinate, circle->CentreX());
    page.Value("Center-Y:", page.F().coordinate, circle->CentreY());
    page.Value("Radius:", page.F().length, circle->GetRadius());
    return true;
}

bool ProfilePointPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList& /*list*/) {
    const s_SelectionReferences& r = item.GetItemReferences();
    const auto* profile = r.ref1.Get<const Cpp_ProfileLine>();
    const Cpp_PointXY* point = Node(r.ref2);
    page.Title("Profile Line Point");
    if (!profile || !point) return true;
    page.Int("Point number:", point->Number());
    page.Int("Line number:", profile->GetNumber());
    page.Text("Material number:", MaterialText(*profile));
    page.XY("", point->X(), point->Y(), "%1.6f");
    return true;
}

bool ProfileSegmentPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList& /*list*/) {
    const s_Formats& f = page.F();
    const s_SelectionReferences& r = item.GetItemReferences();
    const auto* profile = r.ref1.Get<const Cpp_ProfileLine>();
    const Cpp_PointXY* point = Node(r.ref2);
    page.Title("Profile Line Segment");
    const Cpp_PointXY* next = point ? point->Next() : nullptr;
    if (!profile || !next) return true;
    page.Int("Line number:", profile->GetNumber());
    page.Text("Description:", profile->HasDescription() ? profile->Description() : "");
    page.Text("Material number:", MaterialText(*profile));
    page.Int("Segment number::", point->Number());
    const double dx = next->X() - point->X(), dy = next->Y() - point->Y();
    if (dx == 0)
        page.Text("Slope:", "Line is vertical");
    else if (dy == 0)
        page.Text("Slope:", "Line is horizontal");
    else {
        page.Value("Slope (dy/dx:", "%1.4f", dy / dx);
        page.Value("Ratio (dx/dy):", "%1.4f", dx / dy);
        page.Value("Slope (degrees):", f.angle, Degrees(dx, dy));
    }
    page.Value("Segment length:", f.length, std::hypot(dx, dy));
    page.Ends(*point, *next);
    return true;
}

bool ProfileLabelPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList& /*list*/) {
    const s_SelectionReferences& r = item.GetItemReferences();
    const auto* profile = r.ref1.Get<const Cpp_ProfileLine>();
    page.Title("Profile Line Number (Label)");
    if (profile) page.Int("Line number:", profile->GetNumber());
    return true;
}

bool MaterialLabelPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList& /*list*/) {
    const s_SelectionReferences& r = item.GetItemReferences();
    const auto* profile = r.ref1.Get<const Cpp_ProfileLine>();
    page.Title("Profile Line Material Number (Label)");
    if (!profile) return true;
    page.Int("Profile line number:", profile->GetNumber());
    page.Int("Material number:", profile->GetMaterialNumber());
    return true;
}

bool MaterialRegionPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList& list) {
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    const s_SelectionReferences& r = item.GetItemReferences();
    const auto* profile = r.ref1.Get<const Cpp_ProfileLine>();
    page.Title("Material region beneath profile line");
    if (!profile) return true;
    // The material the line's number names, with its stage-1 heading and properties.
    const Cpp_MaterialProperties* material =
        ds ? ds->MaterialData().GetMaterialList().FindMaterialConst(profile->GetMaterialNumber())
           : nullptr;
    if (!material) {
        page.Text("Material number:", MaterialText(*profile));
        page.Int("Profile line number:", profile->GetNumber());
        return true;
    }
    page.Int("Material number:", profile->GetMaterialNumber());
    page.Int("Profile line number:", profile->GetNumber());
    material->PrintHeading(1, list);
    return true;
}

bool PiezometricLinePage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const int kind = item.GetType();
    const s_SelectionReferences& r = item.GetItemReferences();
    const auto* water = r.ref1.Get<const Cpp_PiezometricLine>();
    const Cpp_PointXY* point = Node(r.ref2);
    page.Title(kind == SEL_PIEZOMETRIC_POINT     ? "Piezometric Line Point"
               : kind == SEL_PIEZOMETRIC_SEGMENT ? "Piezometric Line Segment"
                                                 : "Piezometric Line number (label)");
    if (StageRowS1(item.GetDataSet())) page.Int("Data are for stage:", item.GetStage());
    if (!water) return true;
    if (kind == SEL_PIEZOMETRIC_POINT && point) {
        page.Int("Point number:", point->Number());
        page.Int("Line number:", water->GetNumber());
        page.XY("", point->X(), point->Y(), "%1.2f");
        page.Value("Unit weight of fluid:", "%1.2f", water->UnitWeight());
    } else if (kind == SEL_PIEZOMETRIC_SEGMENT && point && point->Next()) {
        page.Int("Line number:", water->GetNumber());
        page.Int("Segment number:", point->Number());
        page.Value("Unit weight of fluid:", page.F().unitWeight, water->UnitWeight());
        page.Ends(*point, *point->Next());
    } else if (kind == SEL_PIEZOMETRIC_LABEL) {
        page.Int("Line number:", water->GetNumber());
    }
    return true;
}

bool SlopeLinePage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const Cpp_PointXY* point = Node(item.GetItemReferences().ref2);
    if (item.GetType() == SEL_SLOPE_POINT) {
        page.Title("Slope Geometry Point");
        if (point) page.XY("", point->X(), point->Y(), "%1.2f");
        return true;
    }
    page.Title("Slope Geometry Line Segment");
    const Cpp_PointXY* next = point ? point->Next() : nullptr;
    if (!next) return true;
    const double dx = next->X() - point->X(), dy = next->Y() - point->Y();
    if (dx == 0)
        page.Text("Slope (inclination) of line:", "Line is vertical");
    else if (dy == 0)
        page.Text("Slope (inclination) of line:", "Line is horizontal");
    else {
        page.Value("Slope  of line - Vertical:Horizontal (dy/dx):", "%1.4f", dy / dx);
        page.Value("Slope ratio of line - Horizontal:Vertical (dx/dy):", "%1.4f", dx / dy);
        page.Value("Slope angle from horizontal (degrees):", page.F().angle, Degrees(dx, dy));
    }
    return true;
}

bool PrescribedRadiusPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const s_Formats& f = page.F();
    const s_SelectionReferences& r = item.GetItemReferences();
    page.Title("Tip of Constant Radius for Circles");
    page.Value("X - radius tip:", f.coordinate, r.x);
    page.Value("Y - radius tip:", f.coordinate, r.y);
    return true;
}

bool FixedPointPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const s_Formats& f = page.F();
    const s_SelectionReferences& r = item.GetItemReferences();
    page.Title("Fixed Point for Circles");
    page.XY("", r.x, r.y, f.coordinate);
    return true;
}

bool HorizontalTangentPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const s_SelectionReferences& r = item.GetItemReferences();
    page.Title("Horizontal Tangent Line for Circles");
    page.Value("Elevation, Y:", "%1.6f", r.y);
    return true;
}

bool CircleCentrePage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    const s_Formats& f = page.F();
    const int mode = ModeOf(item);
    if (mode == 1) page.Title("Center of Individually Specified Circle");
    if (mode == 3) page.Title("Center of Initial Trial Slip Circle");
    if (!ds) return true;
    double x = 0, y = 0, radius = 0;
    ds->Analysis().GetInitialCircleValue(x, y, radius);
    page.Value("X - Center:", f.coordinate, x);
    page.Value("Y - Center:", f.coordinate, y);
    page.Value("Radius:", f.length, radius);
    return true;
}

bool GridCornerPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    const s_Formats& f = page.F();
    const s_SelectionReferences& r = item.GetItemReferences();
    const int mode = ModeOf(item);
    if (mode != 4 || !ds) return true;
    page.Title("\"Floating\" Grid Corner Automatic Search with Circles");
    const int corner = static_cast<int>(r.number1);
    page.Int("Selected corner number:", corner);
    const s_tagTypePointXY c = ds->Analysis().GetFixedSearchGrid().Corner(corner);
    page.Value(FormatText("Corner %1d - X", corner), f.coordinate, c.x);
    page.Value(FormatText("Corner %1d - Y", corner), f.coordinate, c.y);
    return true;
}

bool SearchGridPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    const s_Formats& f = page.F();
    const int mode = ModeOf(item);
    if (!ds) return true;
    const Cpp_AnalysisComputationData& a = ds->Analysis();
    if (mode == 3) {
        page.Title("\"Floating\" Grid for Automatic Search with Circles");
        double x = 0, y = 0, radius = 0;
        a.GetInitialCircleValue(x, y, radius);
        page.Value("X - Center of grid:", f.coordinate, x);
        page.Value("Y - Center of grid:", f.coordinate, y);
        page.Value("Minimum spacing between grid points:", f.length, a.GetMinimumGridSpacing());
    } else if (mode == 4) {
        page.Title("\"Fixed\" Grid for Automatic Search with Circles");
        const Cpp_FixedSearchGrid& grid = a.GetFixedSearchGrid();
        for (int i = 1; i <= 4; ++i) {
            const s_tagTypePointXY c = grid.Corner(i);
            page.XY(FormatText("Corner %1d - ", i), c.x, c.y, f.coordinate);
        }
        page.Int("Number of points across:", grid.PointsAcross());
        page.Int("Number of points up:", grid.PointsUp());
    }
    return true;
}

bool IrregularTangentPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const s_SelectionReferences& r = item.GetItemReferences();
    if (item.GetType() == SEL_TANGENT_POINT) {
        page.Title("Point on Irregular Tangent Line for Circles");
        page.XY("", r.x, r.y, page.F().coordinate);
        return true;
    }
    page.Title("Segment of Irregular Tangent Line for Circles");
    const auto* tangent = r.ref1.Get<const Cpp_TangentLine>();
    const int i = r.index;
    if (!tangent || i < 0 || i + 1 >= tangent->NumberOfPoints()) return true;
    const auto& p = tangent->Points();
    page.XY("First point - ", p[i].x, p[i].y, page.F().coordinate);
    page.XY("Second point - ", p[i + 1].x, p[i + 1].y, page.F().coordinate);
    return true;
}

bool SlipSurfacePage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    const s_Formats& f = page.F();
    const s_SelectionReferences& r = item.GetItemReferences();
    const int mode = ModeOf(item);
    const auto* slip = r.ref2.Get<const Cpp_NoncircularShearSurfacePoint>();
    if (item.GetType() == SEL_NONCIRCULAR_POINT) {
        if (mode == 1) page.Title("Point on Individual Noncircular Slip Surface");
        if (mode == 3) page.Title("Point on Initial Trial Noncircular Slip Surface");
        if (!slip) return true;
        page.Int("point number:", slip->Number());
        page.XY("", slip->X(), slip->Y(), f.coordinate);
        return true;
    }
    if (ds && ds->Analysis().IsCircular()) {
        if (mode == 1) page.Title("Individual Circular Slip Surface");
        if (mode == 3) page.Title("Initial Trial Slip Circle");
        double x = 0, y = 0, radius = 0;
        ds->Analysis().GetInitialCircleValue(x, y, radius);
        page.Value("X - Center:", f.coordinate, x);
        page.Value("Y - Center:", f.coordinate, y);
        page.Value("Radius:", f.coordinate, radius);
        return true;
    }
    if (mode == 1) page.Title("Individual Noncircular Slip Surface");
    if (mode == 3) page.Title("Segment of Initial Trial Noncircuklar Slip Surface");
    // The second point follows the first in the surface's own list.
    const auto* surface = r.ref1.Get<const Cpp_NoncircularShearSurface>();
    if (!surface || !slip) return true;
    const auto& points = surface->Points();
    const auto at = static_cast<size_t>(slip - points.data());
    if (slip < points.data() || at + 1 >= points.size()) return true;
    const Cpp_NoncircularShearSurfacePoint& next = points[at + 1];
    page.Int("First point - Number:", slip->Number());
    page.XY("First point - ", slip->X(), slip->Y(), f.coordinate);
    page.Int("Second point - Number:", slip->Number() + 1);
    page.XY("Second point - ", next.X(), next.Y(), f.coordinate);
    const double dx = next.X() - slip->X(), dy = next.Y() - slip->Y();
    if (dx != 0) {
        page.Value("Slope of segment (dy/dx):", f.angle, dy / dx);
        page.Value("Slope of segment (degrees):", f.angle, Degrees(dx, dy));
    }
    return true;
}

bool RadiusDefinitionPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const int kind = item.GetType();
    const s_Formats& f = page.F();
    const s_SelectionReferences& r = item.GetItemReferences();
    const auto* definition = r.ref2.Get<const Cpp_RadiusDefinition>();
    if (!definition) return true;
    const int number = static_cast<int>(r.number1);
    const Cpp_TangentLine& tangent = *definition->GetTangentLine();
    const auto title = [&](const char* text) {
        page.Title(text);
        page.Int("Radius definition number:", number);
    };
    switch (definition->GetOption()) {
    case Cpp_RadiusDefinition::kGivenRadius:
        title("Radius for Defining Radii for Search");
        page.Value("Radius", f.length, definition->RadiusForCenter(0, 0));
        return true;
    case Cpp_RadiusDefinition::kFixedPoint: {
        title("Fixed Point for Defining Radii for Search");
        const s_tagTypePointXY p = definition->GetFixedPoint();
        page.XY("", p.x, p.y, f.coordinate);
        return true;
    }
    case Cpp_RadiusDefinition::kTangentLine: break;
    default: return true;
    }
    if (tangent.GetOption() == Cpp_TangentLine::kHorizontal) {
        title("Horizontal Tangent for Defining Radii for Search");
        page.Value("Elevation, Y:", "%1.6f", tangent.GetElevation());
        return true;
    }
    if (tangent.GetOption() != Cpp_TangentLine::kIrregular) return true;
    // The tangent line's point number (1, 2, ...) of the point or of the segment's first point.
    const auto& p = tangent.Points();
    const int i = static_cast<int>(r.number3) - 1;
    if (kind == SEL_DEFINITION_TANGENT_POINT) {
        title("Point on Inclined or Irregular Tangent for Defining Radii for Search");
        page.XY("", r.x, r.y, f.coordinate);
    } else if (kind == SEL_DEFINITION_TANGENT_SEGMENT) {
        title("Segment of Inclined or Irregular Tangent for Defining Radii for Search");
        if (i < 0 || i + 1 >= static_cast<int>(p.size())) return true;
        page.XY("First point - ", p[static_cast<size_t>(i)].x, p[static_cast<size_t>(i)].y,
                f.coordinate);
        page.XY("Second point - ", p[static_cast<size_t>(i) + 1].x, p[static_cast<size_t>(i) + 1].y,
                f.coordinate);
    }
    return true;
}

bool CrackPointPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const int kind = item.GetType();
    const std::string& c = page.F().coordinate;
    const Cpp_PointXY* p = Node(item.GetItemReferences().ref1);
    page.Title(kind == SEL_CRACK_POINT ? "Point Defining Bottom of Tension Crack"
                                       : "Point Defining Water Surface in Crack");
    if (!p) return true;
    page.Int("Point number:", p->Number());
    page.XY("", p->X(), p->Y(), c);
    return true;
}

bool CrackBottomPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const std::string& c = page.F().coordinate;
    const Cpp_PointXY* p = Node(item.GetItemReferences().ref1);
    page.Title("Segment of Line Defining Bottom of Tension Crack");
    if (!p || !p->Next()) return true;
    const int n = p->Number();
    page.XY(FormatText("First point (pt. %1d) - ", n), p->X(), p->Y(), c);
    page.XY(FormatText("Second point (pt. %1d) - ", n + 1), p->Next()->X(), p->Next()->Y(), c);
    return true;
}

bool CrackWaterSurfacePage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const Cpp_PointXY* p = Node(item.GetItemReferences().ref1);
    page.Title("Line Segment Defining Top Surface of Water in Crack");
    if (p && p->Next()) page.Ends(*p, *p->Next());
    return true;
}

bool VariableCrackPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    static const char* const kTitles[] = {"Point Defining Irregular Crack Depth",
                                          "Segment of Line Defining Irregular Crack Depth",
                                          "Point Defining Irregular Crack Water Depth",
                                          "Segment of Line Defining Irregular Crack Water Depth"};
    const int kind = item.GetType();
    page.Title(kTitles[kind - SEL_VARIABLE_CRACK_POINT]);
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    const auto* p = item.Ref1<const Cpp_CrackPoint>();
    if (!ds || !p) return true;
    const Cpp_Crack& crack = ds->Analysis().GetCrack();
    const bool water = kind == SEL_VARIABLE_WATER_POINT || kind == SEL_VARIABLE_WATER_SEGMENT;
    const int option = water ? crack.GetWaterOption() : crack.GetCrackOption();
    const char* depth = option == 3 ? "Depth:" : option == 4 ? "Elevation (Y):" : "Y (????\?):";
    const bool segment = kind == SEL_VARIABLE_CRACK_SEGMENT || kind == SEL_VARIABLE_WATER_SEGMENT;
    const Cpp_CrackPoint* second = segment ? p->Next() : nullptr;
    for (const Cpp_CrackPoint* q : {p, second}) {
        if (!q) break;
        page.Value("X:", page.F().coordinate, q->X());
        page.Value(depth, page.F().coordinate, q->Value());
    }
    return true;
}

bool InterpolationPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    struct s_Page {
        int kind;
        const char* title;
        const char* usage;  // what the usage row names; null: no usage row
        const char* value;  // label of the value row; null: a triangle
        bool ownPoint;      // an interpolation point of its own (material row first)
    };
    static const s_Page kPages[] = {
        {SEL_CP_NODE, "c/p Ratio Interpolation Point", "c/p ratios", "c/p ratio", false},
        {SEL_CP_TRIANGLE, "Triangle for Interpolating c/p Ratios", "values", nullptr, false},
        {SEL_PRESSURE_NODE, "Pressure Interpolation Point", "pore water pressures",
         "Pore water pressure:", false},
        {SEL_PRESSURE_TRIANGLE, "Triangle for Interpolating Pore Water Pressure Values", "values",
         nullptr, false},
        {SEL_PRESSURE_POINT, "Pressure Interpolation Point", "pore water pressures",
         "Pore water pressure:", false},
        {SEL_RSUBU_NODE, "Pore Pressure Coefficient (ru) Interpolation Point",
         "pore water pressures", "Pore water pressure coefficient:", false},
        {SEL_RSUBU_TRIANGLE, "Triangle for Interpolating Pore Pressure Coefficient (ru) Values",
         "values", nullptr, false},
        {SEL_STRENGTH_NODE, "Shear Strength (Su) Interpolation Point", "shear strengths",
         "Undrained shear strength", false},
        {SEL_STRENGTH_POINT, "Undrained Shear Strength Interpolation Point", nullptr,
         "Undrained shear strength:", true},
        {SEL_STRENGTH_TRIANGLE, "Triangle for Interpolating Shear Strength (Su) Values", "values",
         nullptr, false},
        {SEL_UNIT_WEIGHT_NODE, "Unit Weight Interpolation Point", "unit weights",
         "Unit weight:", false},
        {SEL_UNIT_WEIGHT_POINT, "Unit Weight Interpolation Point", nullptr, "Unit weight:", true},
        {SEL_UNIT_WEIGHT_TRIANGLE, "Triangle for Interpolating Unit Weights", "values", nullptr,
         false},
    };
    const int kind = item.GetType();
    const s_Page* it = std::find_if(std::begin(kPages), std::end(kPages),
                                    [kind](const s_Page& p) { return p.kind == kind; });
    // The c/p and r-sub-u points of their own have no page.
    if (it == std::end(kPages)) return false;
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    const s_SelectionReferences& r = item.GetItemReferences();
    const auto* set = r.ref1.Get<const Cpp_InterpolationDataSet>();
    const auto* vertex = r.ref2.Get<const Cpp_VERTEX>();
    const int material = set ? set->Material() : 0;
    const auto usage = [&] {
        page.Text(
            "Usage:",
            material != 0
                ? FormatText("Used to interpolate %s in material %1d ONLY", it->usage, material)
                : FormatText("Used to interpolate %s in any/all materials", it->usage));
    };
    page.Title(it->title);
    if (!it->value) {
        if (ds && (ds->IsMultiStage() || !ds->InterpolationData(2)->DataSets().empty()))
            page.Int("Data are for stage:", item.GetStage());
        usage();
        return true;
    }
    if (it->ownPoint)
        page.Text("Material number:",
                  material != 0 ? FormatText("%1d", material) : "Used for any material");
    if (vertex) page.Int("Point number:", set ? set->NumberOf(*vertex) : vertex->Number());
    if (it->usage) usage();
    if (!vertex) return true;
    page.XY("", vertex->X(), vertex->Y(), page.F().coordinate);
    page.Value(it->value, page.F().stress, vertex->Value());
    return true;
}

// Clipped profile lines have an empty page.
bool ClippedProfilePage(const Cpp_Selection&, Page&, Cpp_NameValueList&) { return true; }

// The scale bar has no page.
bool ContoursPage(const Cpp_Selection& /*item*/, Page& /*page*/, Cpp_NameValueList& /*list*/) {
    return true;
}

bool ResultsFactorTextPage(const Cpp_Selection& /*item*/, Page& page, Cpp_NameValueList& /*list*/) {
    page.Title("Text for Computed Answer");
    return true;
}

bool SearchTrianglesPage(const Cpp_Selection& /*item*/, Page& page, Cpp_NameValueList& /*list*/) {
    page.Title("Triangle Used to Contour of Factors of Safety");
    return true;
}

bool ScaleBarPage(const Cpp_Selection& /*item*/, Page& /*page*/, Cpp_NameValueList& /*list*/) {
    return false;
}

bool CrackWaterForcePage(const Cpp_Selection& item, Page& page, Cpp_NameValueList& /*list*/) {
    page.Title("Vector Representing Water Force in Tension Crack");
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    if (!ds) return true;
    const s_Formats& f = page.F();
    int side = 0;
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
    const int stage = item.GetStage();
    const Cpp_ResultsDisplay& results = ds->ResultsDisplay();
    const Cpp_AnalysisComputationData& a = ds->Analysis();
    page.Value("Earth pressure force:", f.force, results.GetEarthPressureForce(stage));
    page.Value("Specified factor of safety:", f.safety, a.GetSideForceValue());
    page.Value("Specified inclination:", f.angle, a.GetCorpsSideForceInclination());
    const s_tagTypePointXY p = results.GetEarthPressurePoint(stage);
    page.Value("X coordinate of force:", f.coordinate, p.x);
    page.Value("Y coordinate of force:", f.coordinate, p.y);
    return true;
}

bool CriticalCentrePage(const Cpp_Selection& item, Page& page, Cpp_NameValueList& /*list*/) {
    const int mode = ModeOf(item);
    if (mode == 1) page.Title("Center of Individual Circular Slip Surface");
    if (mode == 3) page.Title("Center of Critical Slip Surface");
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    if (!ds) return true;
    const s_Formats& f = page.F();
    const Cpp_ResultsDisplay& results = ds->ResultsDisplay();
    page.Value("X - Center:", f.coordinate, results.GetCriticalCircleCenter().x);
    page.Value("Y - Center:", f.coordinate, results.GetCriticalCircleCenter().y);
    page.Value("Radius:", f.coordinate, results.GetCriticalCircleRadius());
    return true;
}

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
    page.Int("Segment & slice number:", s.n);
    if (!s.slice) return true;
    const s_Formats& f = page.F();
    page.XY("First point - ", s.slice->bottomLeftX, s.slice->bottomLeftY, f.coordinate);
    page.XY("Second point - ", s.slice->GetBottomRightX(), s.slice->GetBottomRightY(),
            f.coordinate);
    s.slices->ShowSliceBaseInformation(s.n, SliceMaterial(s.ds, *s.slice), s.stages, list);
    return true;
}

bool ThrustLinePage(const Cpp_Selection& item, Page& page, Cpp_NameValueList& /*list*/) {
    const s_PageSlices s(item);
    page.Title("Line of Thrust");
    page.Int("Slice number:", s.n);
    if (!s.slice) return true;
    const s_Formats& f = page.F();
    page.Value("X (left):", f.coordinate, s.slice->bottomLeftX);
    page.Value("Y - line of thrust (left):", f.coordinate, s.slice->GetLineOfThrustLeft());
    page.Value("Fraction of height (left):", f.coordinate, s.slice->GetLineOfThrustFractionLeft());
    page.Value("X (right):", f.coordinate, s.slice->GetBottomRightX());
    page.Value("Y - line of thrust (right):", f.coordinate, s.slice->GetLineOfThrustRight());
    page.Value("Fraction of height (right):", f.coordinate,
               s.slice->GetLineOfThrustFractionRight());
    return true;
}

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
    page.Title(FormatText("Slice number %1d", s.n));
    if (s.slice) s.slices->ShowSliceInformation(s.n, SliceMaterial(s.ds, *s.slice), s.stages, list);
    return true;
}

bool SliceBoundaryPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList& /*list*/) {
    const s_PageSlices s(item);
    const int n = s.n;
    const int count = s.slices ? s.slices->Count() : 0;
    if (n == 0)
        page.Title("Left-most Interslice Boundary - Left End of Slip Surface");
    else if (n == count)
        page.Title("Right-most Interslice Boundary - Right End of Slip Surface");
    else
        page.Title(FormatText("Selected Boundary Between Slices %1d and %1d", n, n + 1));
    if (!s.ds) return true;
    const int procedure = s.ds->Analysis().GetProcedure();
    if (procedure == 0 || (procedure >= 2 && procedure <= 5)) {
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

}  // namespace selection_family

bool Cpp_Selection::GetInformation(Cpp_NameValueList& list) const {
    s_Formats f;
    if (!MakeFormats(f)) return false;
    list.Clear();
    Page page(list, f);
    const SelectionPageOp fill = SelectionKindOps(type_).page;
    if (!fill || !fill(*this, page, list)) page.Title("????? - Unknown item");
    return true;
}
