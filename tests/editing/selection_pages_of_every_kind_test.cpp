// Every kind of the kinds table has its information page: a document holding one item of each
// kind, one record per kind made the way the hit tests make it, and the page's title row (or the
// single "Unknown item" row of the kinds without a page, or no row at all for the kinds whose
// page is empty). And the status text of every kind, picked on the bundled examples (or in that
// document where no example has one), names the item's own values: those its information window
// gives.

#include "editing/selection/selection.h"
#include "editing/selection/selection_kinds.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/fixed_search_grid.h"
#include "analysis/noncircular_shear_surface.h"
#include "analysis/radius_definition.h"
#include "analysis/tangent_line.h"
#include "editing/base/construction_items.h"
#include "editing/selection/selection_information.h"
#include "editing/selection/selection_list.h"
#include "graphics/drawing_attributes.h"
#include "graphics/graphics.h"
#include "graphics/line.h"
#include "graphics/render_context.h"
#include "loads/distributed_load_data.h"
#include "loads/line_load.h"
#include "loads/reinforcement_line.h"
#include "model/circle_end_points.h"
#include "model/data_check.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/derived_data.h"
#include "model/read_input_file.h"
#include "model/view_painting.h"
#include "platform/recording_dc.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/piezometric_line.h"
#include "porepressure/vertex.h"
#include "profile/crack.h"
#include "profile/material_properties.h"
#include "profile/profile_line.h"
#include "profile/slope_geometry.h"
#include "support/fake_services.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Row = std::pair<std::string, std::string>;
using Rows = std::vector<Row>;

// Copies the page into pairs that gtest can compare and print. GetInformation has to return true
// even for a page that is expected to be empty, so callers tell an empty page by its rows.
Rows PageRowsOf(const Cpp_Selection& s) {
    Cpp_NameValueList list;
    EXPECT_TRUE(s.GetInformation(list));
    Rows rows;
    for (int i = 0; i < list.Count(); ++i) rows.emplace_back(list.At(i).name, list.At(i).value);
    return rows;
}

// One item of every kind.
struct Document {
    // Declared first, so it is built before the constructor fills it and destroyed after the other
    // members. The raw pointers below to the profile, water, load, reinforcement, sets and crack
    // point lead to items created in it, and the selections made here keep its address. A Document
    // therefore has to outlive its selections, and a copy would still point into the original.
    Cpp_Kliven4DataSet ds{1};
    Cpp_ProfileLine* profile = nullptr;
    Cpp_PiezometricLine* water = nullptr;
    Cpp_Line construction;
    Cpp_ConstructionCircle circle;
    Cpp_Line crackBottom;  // the computed crack lines of the slope geometry
    // First of the two load points, which the interval kinds use as the start of their interval.
    Cpp_DistributedLoadPoint* load = nullptr;
    // Stands outside the data set; the line load records refer to it directly by address.
    Cpp_LineLoad lineLoad{1, 4, 5, 1, 10, 20};
    Cpp_ReinforcementLine* reinforcement = nullptr;
    std::map<int, Cpp_InterpolationDataSet*> sets;  // by interpolation kind
    Cpp_CrackPoint* crackPoint = nullptr;

    // Fills the document with small, round values that can be followed by eye in the expected
    // rows. Points are numbered after they are added, because the pages show their numbers. The
    // case functions may change the analysis data later, so this is only the starting state.
    Document() {
        // Line number 2 and material number 1 differ on purpose of the check: a page that mixed
        // them up would not match the expected rows.
        profile = ds.ProfileLines().CreateLine(2, 1, "clay");
        profile->AddPoint(0, 5);
        profile->AddPoint(10, 5);
        profile->NumberPoints();
        water = ds.PiezometricLines(1)->CreateLine(1, 62.4, "");
        water->AddPoint(0, 3);
        water->AddPoint(10, 4);
        water->NumberPoints();
        construction.SetNumber(1);
        construction.AddPoint(0, 0);
        // From (0, 0) to (3, 4) the segment is 5 long, with a slope of 4/3.
        construction.AddPoint(3, 4);
        construction.NumberPoints();
        circle.Define(1, 2, 1, 3, 0);
        crackBottom.AddPoint(2, 8);
        // The second point is needed by the segment kinds, whose records name only the first one.
        // Their page reads (2, 8) and then (3, 7).
        crackBottom.AddPoint(3, 7);
        crackBottom.NumberPoints();
        ds.SlopeGeometry().GetSlopeLine().AddPoint(0, 10);
        ds.SlopeGeometry().GetSlopeLine().AddPoint(20, 0);
        ds.SlopeGeometry().GetSlopeLine().NumberPoints();
        load = ds.DistributedLoads(1)->AddPoint(1, 10, 100, 5);
        // Closes the interval that begins at the load point kept above: from x = 1 to x = 5, with
        // 100 going to 200.
        ds.DistributedLoads(1)->AddPoint(5, 10, 200, 5);
        auto bar = std::make_unique<Cpp_ReinforcementLine>(3, "bar", 10, 1);
        bar->AddPoint(0, 6, 50, 0);
        bar->AddPoint(8, 6, 50, 0);
        bar->NumberPoints();
        // The plain pointer has to be taken before the move below, which leaves bar empty. The
        // object itself stays at the same address when its ownership passes to the list.
        reinforcement = bar.get();
        ds.ReinforcementLines()->Append(std::move(bar));
        // These are the interpolation kinds that the cases ask for by number: 1 for pressure, 2
        // for ru, 3 for strength, 5 for c/p and 6 for unit weight. A case with another number
        // would find no set in the map.
        for (int kind : {1, 2, 3, 5, 6}) {
            Cpp_InterpolationDataSet* set = ds.InterpolationData(1)->CreateDataSet(kind, 0);
            // The three points (0, 0), (10, 0) and (0, 10) do not lie on one line, so they span a
            // triangle. Their values 1, 2 and 3 differ, so a page that read the wrong point would
            // show it.
            set->AppendPoint(0, 0, 0, 1);
            set->AppendPoint(0, 10, 0, 2);
            set->AppendPoint(0, 0, 10, 3);
            // Done after the points are in, because the interpolation records take their reference
            // from the vertex list.
            set->RebuildVertices();
            sets[kind] = set;
        }
        Cpp_AnalysisComputationData& a = *ds.AnalysisComputationData();
        a.SetCircleCenter(5, 15);
        a.GetFixedSearchGrid().SetCorner(1, 0, 0);
        // The only definition of the list, which the cases fetch as number 1. It starts as a given
        // radius of 12, and the tangent and fixed point cases change it before they make their
        // record.
        a.GetRadiusDefinitionList().AddGivenRadius(12);
        a.GetCrack().SetCrackOption(4);
        // The first crack point is kept and the second follows it in the list, so a segment record
        // that starts here runs from (1, 9) to (2, 8).
        crackPoint = a.GetCrack().CrackPointList().AddPoint(1, 9);
        a.GetCrack().CrackPointList().AddPoint(2, 8);
        a.GetCrack().WaterPointList().AddPoint(1, 9.5);
        a.GetCrack().WaterPointList().AddPoint(2, 8.5);
    }

    Cpp_AnalysisComputationData& Analysis() { return *ds.AnalysisComputationData(); }

    // The point and segment helpers select at stage 1, the stage for which the document has its
    // piezometric line, loads and interpolation data.
    Cpp_Selection Point(int kind, SelectionRef line, SelectionRef point) {
        Cpp_Selection s;
        s.SetPointItem(&ds, 1, kind, line, point);
        return s;
    }
    Cpp_Selection Segment(int kind, SelectionRef line, SelectionRef first) {
        Cpp_Selection s;
        s.SetSegmentItem(&ds, 1, kind, line, first);
        return s;
    }
    // Makes a record straight from its references, for the kinds that have no setter of their own
    // in these tests. With empty references the page has only the kind, the stage and the data set
    // to go by.
    Cpp_Selection Values(int kind, const s_SelectionReferences& r, int stage = 1) {
        Cpp_Selection s;
        s.SetFromValues(&ds, stage, kind, r);
        return s;
    }
    // An interpolation item of the set of the interpolation kind: its data set and first vertex.
    Cpp_Selection Interpolation(int kind, int setKind) {
        // at() throws for a set number the document lacks, so a wrong number in the table fails
        // the test instead of adding a null set to the map.
        Cpp_InterpolationDataSet* set = sets.at(setKind);
        s_SelectionReferences r;
        r.ref1 = set;
        // The first vertex belongs to a set with the points numbered from 1, and the strength page
        // shows it as point 1 at (0, 0) with the value 1.0.
        r.ref2 = set->GetVertexList().First();
        return Values(kind, r);
    }
};

// The title row of each kind with a page; "" where the page is empty, and the kinds the
// program has no page for give the one "Unknown item" row.
const char* const kUnknown = "????? - Unknown item";

struct s_Case {
    // Decides which check the case gets: an empty title expects no rows, kUnknown expects that
    // single row, and other text has to equal the value of the title row.
    const char* title;
    // Runs only when a test calls it, on a document that it may change first. The selection it
    // returns points into that document.
    std::function<Cpp_Selection(Document&)> make;
};

// Builds the table of expected titles and record makers, keyed by kind. The small helpers below
// return functions, and these capture their arguments by value because they are called after this
// function has returned. A reference to one of its locals would be dangling by then. Each kind
// needs one entry of its own, since a map keeps a single entry for a repeated key.
std::map<int, s_Case> Cases() {
    using D = Document;
    // For kinds whose title, or lack of one, does not depend on a reference.
    auto none = [](int kind) { return [kind](D& d) { return d.Values(kind, {}); }; };
    // Gives a record with coordinates and an index but no object, for kinds that are told by their
    // place.
    auto point = [](double x, double y, int index = 0) {
        s_SelectionReferences r;
        r.x = x;
        r.y = y;
        r.index = index;
        return r;
    };
    // Refers to the document's radius definition twice: by its number 1 and by its address. The
    // point number is 0 for the kinds that do not select a point of a tangent, and 1 for the first
    // tangent point or segment.
    auto definition = [](D& d, int kind, int pointNumber) {
        s_SelectionReferences r;
        r.number1 = 1;
        r.ref2 = d.Analysis().GetRadiusDefinitionList().GetNth(1);
        r.number3 = pointNumber;
        r.x = 1;
        r.y = 2;
        return d.Values(kind, r);
    };
    auto tangentDefinition = [definition](int kind, int pointNumber) {
        return [definition, kind, pointNumber](D& d) {
            Cpp_RadiusDefinition* def = d.Analysis().GetRadiusDefinitionList().GetNth(1);
            // The document's definition is a given radius, so its option has to be changed before
            // the record is made, or the definition would not describe the tangent that the kind
            // selects.
            def->SetOption(Cpp_RadiusDefinition::kTangentLine);
            def->GetTangentLine()->ChangeOption(kind == SEL_DEFINITION_HORIZONTAL_TANGENT
                                                    ? Cpp_TangentLine::kHorizontal
                                                    : Cpp_TangentLine::kIrregular);
            // Adds (0, 1) and (9, 2), the two ends that the tangent segment page prints. A second
            // call on the same document would add points to the same line again, so a maker of
            // this sort is best run once per document.
            def->GetTangentLine()->AddPoint(0, 1);
            def->GetTangentLine()->AddPoint(9, 2);
            return definition(d, kind, pointNumber);
        };
    };
    // Prepares the analysis data and then makes the record, because the page of a kind can depend
    // on the analysis mode. The corner kind, for example, has rows in mode 4 and none in mode 1.
    // The changes stay in the document after the call.
    auto analysis = [point](int kind, int mode, bool circular = true) {
        return [point, kind, mode, circular](D& d) {
            d.Analysis().SetMode(mode);
            d.Analysis().SetCircular(circular);
            if (!circular) {
                // The segment from (0, 10) to (5, 2) falls 8 over 5, which gives the slope of
                // -1.60 and the angle of -57.99 degrees expected on its page.
                d.Analysis().GetNoncircularPointList().AddPoint(0, 10, 0, true, false);
                d.Analysis().GetNoncircularPointList().AddPoint(5, 2, 0, true, false);
            }
            // The coordinates repeat the circle centre set in the document's constructor; the
            // index 1 is replaced below for the tangent segment.
            s_SelectionReferences r = point(5, 15, 1);
            // Corner 1 is the one the document has placed, at (0, 0).
            if (kind == SEL_GRID_CORNER) r.number1 = 1;
            auto& points = d.Analysis().GetNoncircularPointList().Points();
            // Both kinds are listed in the table with circular set to false, so the two points
            // have been added by the time the first one is taken. A circular case must not get
            // here, because its list would have no first element.
            if (kind == SEL_NONCIRCULAR_POINT || kind == SEL_SLIP_SURFACE_SEGMENT) {
                r.ref1 = &d.Analysis().GetNoncircularPointList();
                r.ref2 = &points[0];
            }
            if (kind == SEL_TANGENT_SEGMENT) {
                r.ref1 = d.Analysis().GetTangentLine();
                // Segments of the tangent are counted from 0 here, so the 1 that came from point()
                // has to be overwritten.
                r.index = 0;
            }
            return d.Values(kind, r);
        };
    };
    auto crack = [](int kind) {
        return [kind](D& d) {
            s_SelectionReferences r;
            // The water kinds use the first point of the crack list as well, not one of the water
            // list. That is why the water point page is expected to show the elevation 9 and not
            // 9.5.
            r.ref1 = d.crackPoint;
            return d.Values(kind, r);
        };
    };
    // Sets mode 1 and selects number 1. For the slice kind this number appears in the title
    // itself, as "Slice number 1".
    auto slices = [](int kind) {
        return [kind](D& d) {
            d.Analysis().SetMode(1);
            s_SelectionReferences r;
            r.number1 = 1;
            return d.Values(kind, r);
        };
    };
    auto interpolation = [](int kind, int setKind) {
        return [kind, setKind](D& d) { return d.Interpolation(kind, setKind); };
    };
    // In this table the kind decides both the page and the way the references are filled. Some
    // kinds take the object in ref1 and others in ref2, and several kinds share one object and
    // differ in their title alone.
    return {
        {SEL_PROFILE_POINT_CLIPPED, {"", none(SEL_PROFILE_POINT_CLIPPED)}},
        {SEL_PROFILE_SEGMENT_CLIPPED, {"", none(SEL_PROFILE_SEGMENT_CLIPPED)}},
        {SEL_RESULTS_FACTOR_TEXT, {"Text for Computed Answer", none(SEL_RESULTS_FACTOR_TEXT)}},
        {SEL_PRESCRIBED_RADIUS,
         {"Tip of Constant Radius for Circles",
          [point](D& d) { return d.Values(SEL_PRESCRIBED_RADIUS, point(1, 2)); }}},
        {SEL_CONSTRUCTION_SEGMENT,
         {"Construction Line Segment",
          [](D& d) {
              return d.Segment(SEL_CONSTRUCTION_SEGMENT, &d.construction,
                               d.construction.FirstPoint());
          }}},
        {SEL_CONSTRUCTION_POINT,
         {"Construction Line Point",
          [](D& d) {
              return d.Point(SEL_CONSTRUCTION_POINT, &d.construction, d.construction.FirstPoint());
          }}},
        {SEL_CONSTRUCTION_CIRCLE,
         {"Construction Circle",
          [](D& d) {
              s_SelectionReferences r;
              // The circle goes into ref2, while most of the records for a single line or point
              // below use ref1.
              r.ref2 = &d.circle;
              return d.Values(SEL_CONSTRUCTION_CIRCLE, r);
          }}},
        {SEL_CP_NODE, {"c/p Ratio Interpolation Point", interpolation(SEL_CP_NODE, 5)}},
        {SEL_CP_POINT, {kUnknown, interpolation(SEL_CP_POINT, 5)}},
        {SEL_CP_TRIANGLE,
         {"Triangle for Interpolating c/p Ratios", interpolation(SEL_CP_TRIANGLE, 5)}},
        {SEL_CRACK_WATER_FORCE,
         {"Vector Representing Water Force in Tension Crack", none(SEL_CRACK_WATER_FORCE)}},
        {SEL_CRACK_BOTTOM,
         {"Segment of Line Defining Bottom of Tension Crack",
          [](D& d) { return d.Segment(SEL_CRACK_BOTTOM, nullptr, d.crackBottom.FirstPoint()); }}},
        {SEL_CRACK_POINT,
         {"Point Defining Bottom of Tension Crack",
          [](D& d) {
              s_SelectionReferences r;
              // The crack point is passed on its own, without the line it belongs to.
              r.ref1 = d.crackBottom.FirstPoint();
              return d.Values(SEL_CRACK_POINT, r);
          }}},
        {SEL_CRACK_WATER_SURFACE,
         {"Line Segment Defining Top Surface of Water in Crack",
          [](D& d) {
              // The document has no separate line for the water surface, so the crack bottom line
              // stands in as its two points. The line reference is null, as for the crack bottom.
              return d.Segment(SEL_CRACK_WATER_SURFACE, nullptr, d.crackBottom.FirstPoint());
          }}},
        {SEL_CRACK_WATER_POINT,
         {"Point Defining Water Surface in Crack",
          [](D& d) {
              s_SelectionReferences r;
              r.ref1 = d.crackBottom.FirstPoint();
              return d.Values(SEL_CRACK_WATER_POINT, r);
          }}},
        {SEL_EARTH_PRESSURE_FORCE,
         {"Vector Representing Computed Earth Pressure Force", none(SEL_EARTH_PRESSURE_FORCE)}},
        {SEL_CRITICAL_CENTRE,
         {"Center of Individual Circular Slip Surface", slices(SEL_CRITICAL_CENTRE)}},
        {SEL_CRITICAL_POINT,
         {"Point on Critical Slip Surface",
          [point](D& d) { return d.Values(SEL_CRITICAL_POINT, point(1, 2, 3)); }}},
        {SEL_CRITICAL_SEGMENT, {"Segment of Critical Slip Surface", slices(SEL_CRITICAL_SEGMENT)}},
        {SEL_LOAD_POINT,
         {"Distributed Load Point",
          [](D& d) {
              Cpp_Selection s;
              // A load point and a load interval start from the same object but are recorded
              // through different setters, so the kind and the setter have to be changed together.
              s.SetLoadPointItem(&d.ds, 1, SEL_LOAD_POINT, d.load);
              return s;
          }}},
        {SEL_LOAD_SEGMENT,
         {"Distributed Load Interval",
          [](D& d) {
              Cpp_Selection s;
              // The interval is given by its first point; the point after it in the load data is
              // its other end.
              s.SetDistributedLoadItem(&d.ds, 1, SEL_LOAD_SEGMENT, d.load);
              return s;
          }}},
        {SEL_NORMAL_LOAD_INTERVAL,
         {"Distributed Load Interval - Normal Stress Distribution",
          [](D& d) {
              Cpp_Selection s;
              // The normal and shear distributions are recorded exactly like the plain interval,
              // so their pages can differ only through the kind.
              s.SetDistributedLoadItem(&d.ds, 1, SEL_NORMAL_LOAD_INTERVAL, d.load);
              return s;
          }}},
        {SEL_SHEAR_LOAD_INTERVAL,
         {"Distributed Load Interval - Shear Stress Distribution",
          [](D& d) {
              Cpp_Selection s;
              s.SetDistributedLoadItem(&d.ds, 1, SEL_SHEAR_LOAD_INTERVAL, d.load);
              return s;
          }}},
        {SEL_FIXED_POINT,
         {"Fixed Point for Circles",
          [point](D& d) {
              // The analysis data and the record get the same point (1, 2), so the page agrees
              // whichever of them it reads.
              d.Analysis().SetThroughPoint(1, 2);
              return d.Values(SEL_FIXED_POINT, point(1, 2));
          }}},
        {SEL_GEOGRID_HEAD, {kUnknown, none(SEL_GEOGRID_HEAD)}},
        {SEL_GEOGRID_END, {kUnknown, none(SEL_GEOGRID_END)}},
        {SEL_GEOGRID_LAYER, {kUnknown, none(SEL_GEOGRID_LAYER)}},
        {44, {kUnknown, none(44)}},
        {SEL_GRID_CORNER,
         {"\"Floating\" Grid Corner Automatic Search with Circles", analysis(SEL_GRID_CORNER, 4)}},
        {SEL_SEARCH_GRID,
         {"\"Fixed\" Grid for Automatic Search with Circles", analysis(SEL_SEARCH_GRID, 4)}},
        {SEL_HORIZONTAL_TANGENT,
         {"Horizontal Tangent Line for Circles",
          [point](D& d) { return d.Values(SEL_HORIZONTAL_TANGENT, point(0, 3)); }}},
        {SEL_CIRCLE_CENTRE,
         {"Center of Initial Trial Slip Circle", analysis(SEL_CIRCLE_CENTRE, 3)}},
        {SEL_NONCIRCULAR_POINT,
         {"Point on Individual Noncircular Slip Surface",
          analysis(SEL_NONCIRCULAR_POINT, 1, false)}},
        {SEL_SLIP_SURFACE_SEGMENT,
         {"Segment of Initial Trial Noncircuklar Slip Surface",
          analysis(SEL_SLIP_SURFACE_SEGMENT, 3, false)}},
        {SEL_VARIABLE_CRACK_POINT,
         {"Point Defining Irregular Crack Depth", crack(SEL_VARIABLE_CRACK_POINT)}},
        {SEL_VARIABLE_CRACK_SEGMENT,
         {"Segment of Line Defining Irregular Crack Depth", crack(SEL_VARIABLE_CRACK_SEGMENT)}},
        {SEL_VARIABLE_WATER_POINT,
         {"Point Defining Irregular Crack Water Depth", crack(SEL_VARIABLE_WATER_POINT)}},
        {SEL_VARIABLE_WATER_SEGMENT,
         {"Segment of Line Defining Irregular Crack Water Depth",
          crack(SEL_VARIABLE_WATER_SEGMENT)}},
        {60, {kUnknown, none(60)}},
        {SEL_LINE_LOAD,
         {"Line Load",
          [](D& d) {
              Cpp_Selection s;
              // The same load is used for both line load kinds, which share the title "Line Load".
              s.SetLoadPointItem(&d.ds, 1, SEL_LINE_LOAD, &d.lineLoad);
              return s;
          }}},
        {SEL_LINE_LOAD_DRAWN,
         {"Line Load",
          [](D& d) {
              Cpp_Selection s;
              s.SetLoadPointItem(&d.ds, 1, SEL_LINE_LOAD_DRAWN, &d.lineLoad);
              return s;
          }}},
        {SEL_THRUST_LINE, {"Line of Thrust", slices(SEL_THRUST_LINE)}},
        {SEL_MATERIAL_LABEL,
         {"Profile Line Material Number (Label)",
          [](D& d) {
              s_SelectionReferences r;
              // The label is recorded through its profile line, from which the material number 1
              // can be read.
              r.ref1 = d.profile;
              return d.Values(SEL_MATERIAL_LABEL, r);
          }}},
        {SEL_TABLE_LINES, {"Grid Line in Material Property Table", none(SEL_TABLE_LINES)}},
        {SEL_TABLE_TEXT, {"Material Property Table", none(SEL_TABLE_TEXT)}},
        {SEL_MATERIAL_REGION,
         {"Material region beneath profile line",
          [](D& d) {
              s_SelectionReferences r;
              // The region refers to the profile line above it and not to a material, so its page
              // can give both numbers.
              r.ref1 = d.profile;
              return d.Values(SEL_MATERIAL_REGION, r);
          }}},
        {SEL_NAIL_HEAD, {kUnknown, none(SEL_NAIL_HEAD)}},
        {SEL_NAIL_END, {kUnknown, none(SEL_NAIL_END)}},
        {SEL_NAIL_BAR, {kUnknown, none(SEL_NAIL_BAR)}},
        {SEL_PIEZOMETRIC_POINT,
         {"Piezometric Line Point",
          [](D& d) { return d.Point(SEL_PIEZOMETRIC_POINT, d.water, d.water->FirstPoint()); }}},
        {SEL_PIEZOMETRIC_SEGMENT,
         {"Piezometric Line Segment",
          [](D& d) { return d.Segment(SEL_PIEZOMETRIC_SEGMENT, d.water, d.water->FirstPoint()); }}},
        {SEL_PIEZOMETRIC_LABEL,
         {"Piezometric Line number (label)",
          [](D& d) {
              s_SelectionReferences r;
              // The piezometric label refers to the whole line, unlike the point and segment
              // kinds, which also name a point.
              r.ref1 = d.water;
              return d.Values(SEL_PIEZOMETRIC_LABEL, r);
          }}},
        {SEL_PROFILE_POINT,
         {"Profile Line Point",
          [](D& d) { return d.Point(SEL_PROFILE_POINT, d.profile, d.profile->FirstPoint()); }}},
        {SEL_PROFILE_SEGMENT,
         {"Profile Line Segment",
          [](D& d) { return d.Segment(SEL_PROFILE_SEGMENT, d.profile, d.profile->FirstPoint()); }}},
        {SEL_PROFILE_LABEL,
         {"Profile Line Number (Label)",
          [](D& d) {
              s_SelectionReferences r;
              r.ref1 = d.profile;
              return d.Values(SEL_PROFILE_LABEL, r);
          }}},
        {SEL_PRESSURE_NODE, {"Pressure Interpolation Point", interpolation(SEL_PRESSURE_NODE, 1)}},
        {SEL_PRESSURE_TRIANGLE,
         {"Triangle for Interpolating Pore Water Pressure Values",
          interpolation(SEL_PRESSURE_TRIANGLE, 1)}},
        {SEL_PRESSURE_POINT,
         {"Pressure Interpolation Point", interpolation(SEL_PRESSURE_POINT, 1)}},
        {SEL_DEFINITION_RADIUS,
         {"Radius for Defining Radii for Search",
          [definition](D& d) { return definition(d, SEL_DEFINITION_RADIUS, 0); }}},
        {SEL_DEFINITION_FIXED_POINT,
         {"Fixed Point for Defining Radii for Search",
          [definition](D& d) {
              // Gives the definition its fixed point (3, 4) before the record is made, in place of
              // the given radius it starts with.
              d.Analysis().GetRadiusDefinitionList().GetNth(1)->SetFixedPoint(3, 4);
              return definition(d, SEL_DEFINITION_FIXED_POINT, 0);
          }}},
        {SEL_DEFINITION_HORIZONTAL_TANGENT,
         {"Horizontal Tangent for Defining Radii for Search",
          tangentDefinition(SEL_DEFINITION_HORIZONTAL_TANGENT, 0)}},
        {SEL_DEFINITION_TANGENT_POINT,
         {"Point on Inclined or Irregular Tangent for Defining Radii for Search",
          tangentDefinition(SEL_DEFINITION_TANGENT_POINT, 1)}},
        {SEL_DEFINITION_TANGENT_SEGMENT,
         {"Segment of Inclined or Irregular Tangent for Defining Radii for Search",
          tangentDefinition(SEL_DEFINITION_TANGENT_SEGMENT, 1)}},
        {SEL_REINFORCEMENT_POINT,
         {"Point on Reinforcement Line",
          [](D& d) {
              // Reinforcement points carry forces besides their coordinates, so the record takes
              // the line's own kind of first point.
              return d.Point(SEL_REINFORCEMENT_POINT, d.reinforcement,
                             d.reinforcement->FirstReinforcementPoint());
          }}},
        {SEL_REINFORCEMENT_INTERVAL,
         {"Reinforcement Line Segment",
          [](D& d) {
              return d.Segment(SEL_REINFORCEMENT_INTERVAL, d.reinforcement,
                               d.reinforcement->FirstReinforcementPoint());
          }}},
        {SEL_LONGITUDINAL_FORCE,
         {"Reinforcement Line Segment - Longitudinal Force Distribution",
          [](D& d) {
              // Both force distributions are recorded like the plain interval, from the first
              // reinforcement point on, and only the kind tells them apart.
              return d.Segment(SEL_LONGITUDINAL_FORCE, d.reinforcement,
                               d.reinforcement->FirstReinforcementPoint());
          }}},
        {SEL_TRANSVERSE_FORCE,
         {"Reinforcement Line Segment - TRansverse Force Distribution",
          [](D& d) {
              return d.Segment(SEL_TRANSVERSE_FORCE, d.reinforcement,
                               d.reinforcement->FirstReinforcementPoint());
          }}},
        {SEL_RSUBU_NODE,
         {"Pore Pressure Coefficient (ru) Interpolation Point", interpolation(SEL_RSUBU_NODE, 2)}},
        {SEL_RSUBU_POINT, {kUnknown, interpolation(SEL_RSUBU_POINT, 2)}},
        {SEL_RSUBU_TRIANGLE,
         {"Triangle for Interpolating Pore Pressure Coefficient (ru) Values",
          interpolation(SEL_RSUBU_TRIANGLE, 2)}},
        {SEL_RESULTS_ITEM, {"", none(SEL_RESULTS_ITEM)}},
        {111, {kUnknown, none(111)}},
        {SEL_SCALE_BAR, {kUnknown, none(SEL_SCALE_BAR)}},
        {SEL_CONTOURS, {"", none(SEL_CONTOURS)}},
        {SEL_SEARCH_TRIANGLES,
         {"Triangle Used to Contour of Factors of Safety", none(SEL_SEARCH_TRIANGLES)}},
        {SEL_TOTAL_STRESS,
         {"Distribution of Total Normal Stress on Slip Surface", slices(SEL_TOTAL_STRESS)}},
        {SEL_PORE_PRESSURE,
         {"Distribution of Pore Water Pressure on Slip Surface", slices(SEL_PORE_PRESSURE)}},
        {SEL_EFFECTIVE_STRESS,
         {"Distribution of Effective Normal Stress on Slip Surface", slices(SEL_EFFECTIVE_STRESS)}},
        {SEL_SLICE, {"Slice number 1", slices(SEL_SLICE)}},
        {SEL_SLICE_BOUNDARY,
         {"Left-most Interslice Boundary - Left End of Slip Surface",
          [](D& d) { return d.Values(SEL_SLICE_BOUNDARY, {}); }}},
        {SEL_SLOPE_POINT,
         {"Slope Geometry Point",
          [](D& d) {
              // The slope line lives inside the data set, so it is taken by reference; a copy
              // would leave the record pointing at a local that is gone after the return.
              Cpp_SlopeLine& slope = d.ds.SlopeGeometry().GetSlopeLine();
              return d.Point(SEL_SLOPE_POINT, &slope, slope.FirstPoint());
          }}},
        {SEL_SLOPE_SEGMENT,
         {"Slope Geometry Line Segment",
          [](D& d) {
              Cpp_SlopeLine& slope = d.ds.SlopeGeometry().GetSlopeLine();
              return d.Segment(SEL_SLOPE_SEGMENT, &slope, slope.FirstPoint());
          }}},
        {SEL_STRENGTH_NODE,
         {"Shear Strength (Su) Interpolation Point", interpolation(SEL_STRENGTH_NODE, 3)}},
        {SEL_STRENGTH_POINT,
         {"Undrained Shear Strength Interpolation Point", interpolation(SEL_STRENGTH_POINT, 3)}},
        {SEL_STRENGTH_TRIANGLE,
         {"Triangle for Interpolating Shear Strength (Su) Values",
          interpolation(SEL_STRENGTH_TRIANGLE, 3)}},
        {SEL_TANGENT_POINT,
         {"Point on Irregular Tangent Line for Circles",
          [point](D& d) { return d.Values(SEL_TANGENT_POINT, point(1, 2)); }}},
        {SEL_TANGENT_SEGMENT,
         {"Segment of Irregular Tangent Line for Circles", analysis(SEL_TANGENT_SEGMENT, 3)}},
        {SEL_UNIT_WEIGHT_NODE,
         {"Unit Weight Interpolation Point", interpolation(SEL_UNIT_WEIGHT_NODE, 6)}},
        {SEL_UNIT_WEIGHT_POINT,
         {"Unit Weight Interpolation Point", interpolation(SEL_UNIT_WEIGHT_POINT, 6)}},
        {SEL_UNIT_WEIGHT_TRIANGLE,
         {"Triangle for Interpolating Unit Weights", interpolation(SEL_UNIT_WEIGHT_TRIANGLE, 6)}},
    };
}

// Walks the program's own kinds table rather than the expected one, so a kind without a case here
// fails the test.
TEST(SelectionPagesOfEveryKind, EachKindOfTheTableShowsItsOwnPage) {
    const std::map<int, s_Case> cases = Cases();
    for (const s_SelectionKindRow& row : SelectionKindRows()) {
        // Adds the kind number to the failure messages of this turn, which would otherwise not
        // tell which kind failed.
        SCOPED_TRACE("kind " + std::to_string(row.kind));
        // The search result is checked before it is used: going through the end iterator would be
        // undefined, so the test stops at a kind without a case.
        const auto it = cases.find(row.kind);
        // A kind added to the table gets its page here too.
        ASSERT_NE(it, cases.end());
        // A fresh document for each kind, because the makers change the mode, the radius
        // definition and the point lists. With a shared one the result would depend on the order
        // of the kinds.
        Document d;
        const Rows rows = PageRowsOf(it->second.make(d));
        const std::string title = it->second.title;
        // The empty title is tested first. A kind with no rows must not fall through to the
        // branches that expect a title row.
        if (title.empty()) {
            EXPECT_TRUE(rows.empty());
        } else if (title == kUnknown) {
            EXPECT_EQ(rows, (Rows{{"ITEM SELECTED:", kUnknown}}));
        } else {
            // Ends the test on an empty page, since the next line reads the first row.
            ASSERT_FALSE(rows.empty());
            EXPECT_EQ(rows[0], (Row{"ITEM SELECTED:", title}));
            EXPECT_NE(rows[0].second, kUnknown);
        }
    }
}

// The pages built for the kinds that had none, row by row (the preferences print coordinates
// with 6 decimals, forces with 0, stresses with 1 and angles with 2).
TEST(SelectionPagesOfEveryKind, RowsOfTheNewPages) {
    // One document serves all the pages of this test, so changes made by one maker are still there
    // for the next. The order of the checks is part of the test: the corner page has to come
    // before the change to mode 1 near the end.
    Document d;
    const std::map<int, s_Case> cases = Cases();
    // Makes the record for a kind and reads its page at once; at() throws if the kind has no case.
    auto rows = [&](int kind) { return PageRowsOf(cases.at(kind).make(d)); };

    // The values come from the reinforcement line of the document: number 3, rotation 10, and its
    // first point at (0, 6) with the forces 50 and 0.
    EXPECT_EQ(rows(SEL_REINFORCEMENT_POINT),
              (Rows{{"ITEM SELECTED:", "Point on Reinforcement Line"},
                    {"Line number:", "3"},
                    {"Point number:", "1"},
                    {"Method of force application:", "To interslice boundaries and slip surface"},
                    {"Maximum  rotation of reinforcement (degrees):", "10.00"},
                    {"X:", "0.000000"},
                    {"Y:", "6.000000"},
                    {"Longitudinal force:", "50"},
                    {"Transverse force:", "0"}}));
    // The value 1.0 is that of the first interpolation point, printed with the single decimal of
    // stresses.
    EXPECT_EQ(rows(SEL_STRENGTH_POINT),
              (Rows{{"ITEM SELECTED:", "Undrained Shear Strength Interpolation Point"},
                    {"Material number:", "Used for any material"},
                    {"Point number:", "1"},
                    {"X:", "0.000000"},
                    {"Y:", "0.000000"},
                    {"Undrained shear strength:", "1.0"}}));
    // A triangle's page has no coordinates or point numbers, only the title and the usage row.
    EXPECT_EQ(rows(SEL_PRESSURE_TRIANGLE),
              (Rows{{"ITEM SELECTED:", "Triangle for Interpolating Pore Water Pressure Values"},
                    {"Usage:", "Used to interpolate values in any/all materials"}}));
    // The record names the first crack point only. The second pair of rows shows that the page
    // goes on to the next point of the list.
    EXPECT_EQ(rows(SEL_VARIABLE_CRACK_SEGMENT),
              (Rows{{"ITEM SELECTED:", "Segment of Line Defining Irregular Crack Depth"},
                    {"X:", "1.000000"},
                    {"Elevation (Y):", "9.000000"},
                    {"X:", "2.000000"},
                    {"Elevation (Y):", "8.000000"}}));
    // The water surface has no depth option of its own here.
    EXPECT_EQ(rows(SEL_VARIABLE_WATER_POINT)[2], (Row{"Y (?????"
                                                      "):",
                                                      "9.000000"}));
    EXPECT_EQ(rows(SEL_DEFINITION_TANGENT_SEGMENT),
              (Rows{{"ITEM SELECTED:",
                     "Segment of Inclined or Irregular Tangent for Defining Radii for Search"},
                    {"Radius definition number:", "1"},
                    {"First point - X:", "0.000000"},
                    {"First point - Y:", "1.000000"},
                    {"Second point - X:", "9.000000"},
                    {"Second point - Y:", "2.000000"}}));
    // The points are labelled with their own numbers, so the page depends on NumberPoints having
    // run for the crack line.
    EXPECT_EQ(rows(SEL_CRACK_BOTTOM),
              (Rows{{"ITEM SELECTED:", "Segment of Line Defining Bottom of Tension Crack"},
                    {"First point (pt. 1) - X:", "2.000000"},
                    {"First point (pt. 1) - Y:", "8.000000"},
                    {"Second point (pt. 2) - X:", "3.000000"},
                    {"Second point (pt. 2) - Y:", "7.000000"}}));
    // The slope is (2 - 10) / (5 - 0) = -1.60, and its arctangent is -57.99 degrees. Both keep the
    // sign, which the status text leaves out.
    EXPECT_EQ(rows(SEL_SLIP_SURFACE_SEGMENT),
              (Rows{{"ITEM SELECTED:", "Segment of Initial Trial Noncircuklar Slip Surface"},
                    {"First point - Number:", "1"},
                    {"First point - X:", "0.000000"},
                    {"First point - Y:", "10.000000"},
                    {"Second point - Number:", "2"},
                    {"Second point - X:", "5.000000"},
                    {"Second point - Y:", "2.000000"},
                    {"Slope of segment (dy/dx):", "-1.60"},
                    {"Slope of segment (degrees):", "-57.99"}}));
    // The rows name corner 1 and print its stored position; the record's own coordinates (5, 15)
    // are not shown.
    EXPECT_EQ(rows(SEL_GRID_CORNER),
              (Rows{{"ITEM SELECTED:", "\"Floating\" Grid Corner Automatic Search with Circles"},
                    {"Selected corner number:", "1"},
                    {"Corner 1 - X", "0.000000"},
                    {"Corner 1 - Y", "0.000000"}}));
    // Outside the fixed-grid mode the corner and the grid have an empty page.
    d.Analysis().SetMode(1);
    // The record is made by hand here, because the maker in the table would set mode 4 again and
    // the page would have rows.
    s_SelectionReferences corner;
    corner.number1 = 1;
    EXPECT_TRUE(PageRowsOf(d.Values(SEL_GRID_CORNER, corner)).empty());
    EXPECT_TRUE(PageRowsOf(d.Values(SEL_SEARCH_GRID, {})).empty());
}

// Reads the page of one selection before and after its material exists. The material number comes
// from the profile line and is shown either way; the property rows appear only once a material
// with that number is in the list.
TEST(SelectionPagesOfEveryKind, MaterialRegionShowsTheMaterialOfItsLine) {
    Document d;
    s_SelectionReferences r;
    r.ref1 = d.profile;
    const Cpp_Selection region = d.Values(SEL_MATERIAL_REGION, r);
    EXPECT_EQ(PageRowsOf(region), (Rows{{"ITEM SELECTED:", "Material region beneath profile line"},
                                        {"Material number:", "1"},
                                        {"Profile line number:", "2"}}));
    // Number 1 is the material number of the document's profile line, so the region now finds its
    // material.
    d.ds.MaterialData().GetMaterialList().Create(1);
    const Rows rows = PageRowsOf(region);
    // Guards the reads up to index 4. The page may be longer, as only the start of the properties
    // is checked.
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[1], (Row{"Material number:", "1"}));
    EXPECT_EQ(rows[2], (Row{"Profile line number:", "2"}));
    EXPECT_EQ(rows[3],
              (Row{"*** Material Properties ***", "***************************************"}));
    EXPECT_EQ(rows[4], (Row{"Stage:", "1"}));
}

// ---- The status text names the values of the information window

// A number as a text shows it: its magnitude (a sign is the text's wording: a slope's inclination
// is shown without one), half a unit of its last digit, and whether it is a measure (written
// with decimals or an exponent) rather than a whole number, which numbers an item or its points
// ("Point 3 on Piezometric Line 1", "2nd Pt.").
struct s_ShownNumber {
    // No sign is kept: the scan begins at the first digit, so "-1.60" gives 1.6.
    double value = 0;
    // Gives the range of values that could have been rounded to the text: 0.005 for "12.50", and
    // 50 for "1.2e+03".
    double halfUnit = 0;
    // Kept as written, so that a failure can name the number just as the status text shows it.
    std::string text;
    bool measure = false;
};

// Goes through the text once and jumps behind each number it has read. Signs, letters and
// punctuation are passed over, and a text without digits gives an empty list.
std::vector<s_ShownNumber> ShownNumbersOf(const std::string& text) {
    std::vector<s_ShownNumber> numbers;
    for (std::size_t i = 0; i < text.size();) {
        // A digit straight after a letter does not start a number. The casts matter because
        // std::isdigit and std::isalpha are undefined for negative char values, which characters
        // outside ASCII can have.
        const bool startsNumber =
            std::isdigit(static_cast<unsigned char>(text[i])) &&
            (i == 0 || !std::isalpha(static_cast<unsigned char>(text[i - 1])));
        if (!startsNumber) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        int decimals = 0;
        if (end + 1 < text.size() && text[end] == '.' &&
            std::isdigit(static_cast<unsigned char>(text[end + 1]))) {
            // Remembers the place of the point while moving past it. In "12.50" the point is at 2
            // and the end at 5, which gives 5 - 2 - 1 = 2 decimals.
            const std::size_t point = end++;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
            decimals = static_cast<int>(end - point - 1);
        }
        int exponent = 0;
        // Looks ahead before taking an "e" as an exponent, so that a letter that merely follows a
        // number is left in the text.
        if (end + 1 < text.size() && (text[end] == 'e' || text[end] == 'E') &&
            (text[end + 1] == '+' || text[end + 1] == '-' ||
             std::isdigit(static_cast<unsigned char>(text[end + 1])))) {
            std::size_t e = end + 1;
            if (text[e] == '+' || text[e] == '-') ++e;
            // A sign alone is not enough: without a digit after it, end stays where it was and the
            // number closes before the "e".
            if (e < text.size() && std::isdigit(static_cast<unsigned char>(text[e]))) {
                while (e < text.size() && std::isdigit(static_cast<unsigned char>(text[e]))) ++e;
                // The part handed over includes the sign, so "+03" gives 3 and "-05" gives -5.
                exponent = std::atoi(text.substr(end + 1, e - end - 1).c_str());
                end = e;
            }
        }
        const std::string shown = text.substr(i, end - i);
        // Judged by the text and not by the value: "50.0" is a measure although it is whole, and
        // "50" is not.
        const bool measure = shown.find_first_of(".eE") != std::string::npos;
        // The last digit stands for 10 to the power of exponent minus decimals. For "2.5e-03" this
        // is 10^-4, so half a unit is 0.00005.
        numbers.push_back({std::strtod(shown.c_str(), nullptr),
                           0.5 * std::pow(10.0, exponent - decimals), shown, measure});
        i = end;
    }
    return numbers;
}

// Every line of the information window that tells of the item, labels and texts, its lines made
// on demand too; the analysis data that every analysis item's window adds after them (its
// search, depths, spacings) are not the item's.
std::string InformationWindowText(const testsupport::FakeInfoWindow& info) {
    const std::string text = info.Dump();
    // When the heading is missing, find returns npos and substr keeps the whole text, so windows
    // of other items pass through uncut.
    return text.substr(0, text.find("Additional analysis/computation data"));
}

// The measures of the status text that the information window does not give for the item, to
// the decimals of either text; a whole number of the window (a force shown without decimals)
// gives only a measure that equals it.
std::vector<std::string> StatusNumbersNotInWindow(const std::string& status,
                                                  const std::string& window) {
    // The window is read once, as its numbers are compared with each measure of the status text.
    const std::vector<s_ShownNumber> given = ShownNumbersOf(window);
    std::vector<std::string> missing;
    for (const s_ShownNumber& s : ShownNumbersOf(status)) {
        // Whole numbers are left out, as they count items or points and may be worded differently
        // in the two texts.
        if (!s.measure) continue;
        bool found = false;
        // Two numbers agree when their rounding ranges meet. A status of "12.3" accepts "12.34",
        // as 0.04 is within 0.05 + 0.005. Against a whole "50" the status "50.4" fails, because
        // the window then adds no tolerance. The small relative term absorbs floating-point error
        // when the difference falls right on the limit.
        for (const s_ShownNumber& w : given)
            if (std::fabs(s.value - w.value) <=
                s.halfUnit + (w.measure ? w.halfUnit : 0.0) + 1e-9 * std::fabs(s.value)) {
                found = true;
                break;
            }
        if (!found) missing.push_back(s.text);
    }
    return missing;
}

// The status text and the information window of a selected item; "" when the window shows
// nothing for the kind (no writer), so nothing can be compared.
struct s_StatusAndWindow {
    std::string status;
    // Holds the part of the window that tells of the item, already cut before the additional
    // analysis data.
    std::string window;
};

s_StatusAndWindow StatusAndWindowOf(const Cpp_Selection& item, testsupport::FakeInfoWindow& info) {
    s_StatusAndWindow shown;
    item.GetPromptText(shown.status);
    // Takes no window as an argument, so the info passed in has to be the one the program writes
    // to. The text is read from it right afterwards, before another item is shown.
    ShowSelectionInformation(item);
    shown.window = InformationWindowText(info);
    return shown;
}

// Every item the full hit test finds on the drawing of the current data set: tested at every
// point the drawing passes through and at the middle of every stroke.
std::vector<std::unique_ptr<Cpp_Selection>> ItemsOnTheDrawing(Cpp_Kliven4DataSet& ds) {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    EXPECT_TRUE(DataSetExtents(ds, xmin, xmax, ymin, ymax));
    // Leaves a margin of a fifth of the size on each side, so items at the edge are drawn inside
    // the view. Extents from 0 to 100 become a view from -20 to 120.
    const double dx = (xmax - xmin) * 0.2, dy = (ymax - ymin) * 0.2;
    InitializeViewDrawing();
    ZoomToExtents(xmin - dx, xmax + dx, ymin - dy, ymax + dy);
    const platform::DeviceRect rect{0, 0, 1000, 700};
    // The recording context has the same 1000 by 700 size as the rectangle to paint, and it keeps
    // the drawing calls that the sweep reads back.
    platform::RecordingDeviceContext dc(1000, 700);
    PaintProblemView(dc, rect, &ds, Cpp_Graphics::kOutputScreen, 1);
    // As a set it drops the pixels that several strokes share, so each is tested once. It also
    // fixes the order of the sweep, by x and then by y.
    std::set<std::pair<int, int>> pixels;
    // Collects the points of a polyline and the middle of each piece, in whole pixels. The middle
    // is needed to find segments, because at an end the hit test may find the point instead. An
    // empty list adds nothing, and a single point adds only itself.
    const auto stroke = [&pixels](const std::vector<platform::DevicePoint>& points) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            pixels.insert({points[i].x, points[i].y});
            if (i + 1 < points.size())
                pixels.insert(
                    {(points[i].x + points[i + 1].x) / 2, (points[i].y + points[i + 1].y) / 2});
        }
    };
    for (const platform::DcRecord& r : dc.Records()) {
        // Fills are left out because their outlines are not strokes; items drawn only as filled
        // areas add no test pixels.
        if (r.kind == platform::DcRecordKind::FillPolygon ||
            r.kind == platform::DcRecordKind::FillRect)
            continue;
        // A record can hold its points directly or as several polylines, so both are collected.
        stroke(r.points);
        for (const auto& line : r.lines) stroke(line);
        // These shapes are recorded by their bounding rectangle. The corners are ordered so that
        // the middles are useful too: the two diagonals give the centre and the bottom side gives
        // its midpoint, where an ellipse touches the rectangle. A box from 0 to 10 adds (5, 5) and
        // (5, 10) to its corners.
        if (r.kind == platform::DcRecordKind::Ellipse ||
            r.kind == platform::DcRecordKind::Rectangle)
            stroke({{r.rect.left, r.rect.top},
                    {r.rect.right, r.rect.bottom},
                    {r.rect.left, r.rect.bottom},
                    {r.rect.right, r.rect.top}});
    }
    // Taken after the painting, so that pixels are turned back into world coordinates with the
    // mapping the drawing was made with.
    const RenderContext conversions = RenderContext::Conversions(Cpp_Graphics::ViewMappingInUse());
    std::vector<std::unique_ptr<Cpp_Selection>> items;
    // Counts the hits of each kind to keep at most three of them, which limits the comparisons on
    // large drawings. It is local to the call, so each data set starts again from zero.
    std::map<int, int> ofKind;
    for (const auto& [px, py] : pixels) {
        double x = 0, y = 0;
        conversions.PixelToWorldPoint(px, py, x, y);
        Cpp_SelectionList list;
        list.SelectItemAtPoint(conversions, &ds, x, y, true, false, false);
        // Items are numbered from 1, and a null pointer ends the loop. The selection is copied
        // because the list lives only for this pixel. Neighbouring pixels can hit the same item,
        // so the three kept for a kind need not be different ones.
        for (int n = 1; const Cpp_Selection* s = list.GetNth(n); ++n)
            if (ofKind[s->GetType()]++ < 3) items.push_back(std::make_unique<Cpp_Selection>(*s));
    }
    return items;
}

// Reads an example as File > Open sets it up: the slope, the crack, the circle's end points and
// the interpolation data.
Cpp_Kliven4DataSet* OpenExampleForPicking(const testsupport::TempDir& dir,
                                          const std::string& name) {
    // The example is read from a copy in the temporary folder, so whatever the program does beside
    // its input file leaves the examples folder alone.
    const std::filesystem::path file = dir.Path() / name;
    std::filesystem::copy_file(testsupport::ExamplesDir() / name, file);
    // A file that cannot be read gives a null pointer, which the caller has to check before use.
    if (!ReadInputDataFile(nullptr, file)) return nullptr;
    // The data set belongs to the program as its current one; the caller gets a plain pointer and
    // must not delete it.
    Cpp_Kliven4DataSet* ds = Cpp_Kliven4Data::CurrentDataSet();
    RenumberAllLinePoints(*ds);
    Cpp_SlopeGeometry& slope = ds->SlopeGeometry();
    // The slope is worked out from the profile lines only when the file gave none, so slope data
    // from the input is kept.
    if (!slope.HasSlopeData()) slope.Generate(ds->ProfileLines(), true, nullptr);
    // The crack bottom and then the water levels are computed on the slope geometry, so they have
    // to follow the step that makes sure a slope exists.
    slope.ComputeCrackBottom(ds->Analysis().GetCrack(), nullptr);
    slope.ComputeCrackWaterLevels(ds->Analysis().GetCrack());
    UpdateCircleEndPoints(*ds);
    ds->PrepareInterpolationData(nullptr);
    return ds;
}

// Works in two parts: it first compares the items found on the drawings of the examples, then
// fills the gaps with the made-up document. Both go through the same comparison, and the sets of
// kinds found and compared show at the end that the sweep did its work.
TEST(SelectionPagesOfEveryKind, TheStatusTextOfEachKindNamesTheValuesOfItsInformationWindow) {
    // Created first and kept for the whole test, since the information window that receives the
    // text is one of these fakes.
    testsupport::FakeServices fakes;
    fakes.infoWindow.Initialize("KLIVEN Preprocessor", std::nullopt);
    fakes.infoWindow.Show(true);
    // Holds the kinds whose window had text, as opposed to those that were merely found.
    std::set<int> compared;
    const auto compare = [&](const Cpp_Selection& item, const std::string& where) {
        const s_StatusAndWindow shown = StatusAndWindowOf(item, fakes.infoWindow);
        // A kind without window text is passed over without a failure and is not counted as
        // compared.
        if (shown.window.empty()) return;
        compared.insert(item.GetType());
        // Comparing with an empty list, rather than asking for emptiness, makes gtest print the
        // numbers that are missing.
        EXPECT_EQ(StatusNumbersNotInWindow(shown.status, shown.window), std::vector<std::string>{})
            << "kind " << item.GetType() << " on " << where << "\nstatus: " << shown.status
            << "\nwindow:\n"
            << shown.window;
    };
    std::set<int> onExamples;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::ExamplesDir())) {
        // Other files in the folder are not input files for this reader and are skipped.
        if (entry.path().extension() != ".preinput-kliven") continue;
        const std::string name = entry.path().filename().string();
        // A new folder for each example, so the copy does not meet a file of the same name, which
        // would make copy_file throw.
        testsupport::TempDir dir;
        Cpp_Kliven4DataSet* ds = OpenExampleForPicking(dir, name);
        // Ends the test on an unreadable example, because the pointer is dereferenced in the next
        // line.
        ASSERT_NE(ds, nullptr) << name;
        for (const auto& item : ItemsOnTheDrawing(*ds)) {
            // Noted before the comparison, so a kind found on an example is not tried again below,
            // even if its window was empty.
            onExamples.insert(item->GetType());
            compare(*item, name);
        }
    }
    // The kinds no example has, in the document holding one of each.
    const std::map<int, s_Case> cases = Cases();
    for (const s_SelectionKindRow& row : SelectionKindRows()) {
        // The document is used only for the kinds that the drawings did not give.
        if (onExamples.count(row.kind)) continue;
        const auto it = cases.find(row.kind);
        ASSERT_NE(it, cases.end()) << "kind " << row.kind;
        // Fresh for each kind, as the makers change it, and alive until the comparison is done,
        // because the selection points into it.
        Document d;
        compare(it->second.make(d), "the document of every kind");
    }
    // The sweep of the drawings finds the items of the examples, the fixed grid among them.
    EXPECT_EQ(onExamples.count(SEL_SEARCH_GRID), 1u);
    // Without such checks a sweep that found nothing would go unnoticed, as the document would
    // quietly take over all the kinds.
    EXPECT_EQ(onExamples.count(SEL_PRESCRIBED_RADIUS), 1u);
    // Being found is not enough: this shows that the grid's window had text and that its status
    // was really compared.
    EXPECT_EQ(compared.count(SEL_SEARCH_GRID), 1u);
}

}  // namespace
