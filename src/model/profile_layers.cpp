// The profile, the slope and the material tables at their layers of the data set's drawing,
// and the placing of the material labels before each paint. (The tension crack belongs to the
// analysis data, whose drawing registers its layer.)

#include "model/profile_layers.h"

#include "graphics/graphics.h"
#include "graphics/level_of_detail.h"
#include "model/data_set.h"
#include "profile/material_properties.h"
#include "profile/material_table_drawing.h"
#include "profile/profile_drawing.h"
#include "profile/profile_line.h"
#include "profile/slope_drawing.h"
#include "profile/slope_geometry.h"
#include "registry/data_set_drawing.h"
#include "registry/view_preparations.h"

#include <cmath>

namespace {

// The floor of the regions: the lowest visible y when it is below the profile, stepped by
// the visible height so a pan keeps it (and the region polygons with it).
double RegionFloor(const RenderContext& rc, const Cpp_ProfileLineList& list,
                   double lowestVisibleY) {
    const double dataFloor = list.RegionFloor(1e300);
    // A view that ends at or above the profile's floor needs no step.
    if (lowestVisibleY >= dataFloor) return dataFloor;
    const auto v = rc.VisibleWindow();
    const double h = v.ymax - v.ymin;
    // Written as a negation so that a NaN height is caught along with zero and negative ones; the
    // division below needs a positive height.
    if (!(h > 0)) return lowestVisibleY;
    // Rounds the distance below the profile up to whole view heights. With a floor of 0 and a
    // height of 10, a lowest visible y of -3 gives -10, and so does -8 after a pan; -12 gives -20.
    // A zoom changes the height and with it the steps.
    return dataFloor - std::ceil((dataFloor - lowestVisibleY) / h) * h;
}

// Draws the filled regions with the colours and patterns of this data set's materials, which the
// drawing code fetches by material number through a lookup installed only for the length of the
// call. The early return comes before the lookup is set, so it has nothing to undo.
void Regions(Cpp_Kliven4DataSet& ds, const s_DrawContextType& c) {
    const Cpp_ProfileLineList& list = ds.ProfileLines();
    if (!list.GetShowMaterialFill() || list.IsEmpty()) return;
    const Cpp_MaterialPropertyData& materials = ds.MaterialData();
    // The lookup holds a reference to the data set's materials, not a copy, so it must not outlast
    // this draw. For a number without a material it returns false and leaves the appearance
    // untouched.
    SetMaterialAppearanceLookup([&materials](int number, s_MaterialAppearanceType& m) {
        const Cpp_MaterialProperties* p = materials.GetMaterialList().FindMaterialConst(number);
        if (!p) return false;
        m.hasOwnColour = p->HasOwnColour();
        m.colour = p->GetColour();
        m.fillPattern = p->GetFillPattern();
        return true;
    });
    try {
        DrawMaterialRegions(c.rc, list, 1, RegionFloor(c.rc, list, c.lowestVisibleY));
    } catch (...) {
        // Clears the lookup on the way out of a failed draw too; otherwise it would stay installed
        // with a reference to materials that may since have been deleted.
        SetMaterialAppearanceLookup(nullptr);
        throw;
    }
    SetMaterialAppearanceLookup(nullptr);
}

void ProfileLines(Cpp_Kliven4DataSet& ds, const s_DrawContextType& c) {
    const Cpp_ProfileLineList& list = ds.ProfileLines();
    if (list.GetShowPoints()) DrawProfilePoints(c.rc, list);
    if (list.GetShowLines()) DrawProfileLines(c.rc, list);
}

// Above the labels, so a line number never hides where the check found a fault.
void CheckMarks(Cpp_Kliven4DataSet& ds, const s_DrawContextType& c) {
    const Cpp_ProfileLineList& list = ds.ProfileLines();
    if (list.GetShowCheckMarks()) DrawProfileCheckMarks(c.rc, list);
}

void MaterialNumbers(Cpp_Kliven4DataSet& ds, const s_DrawContextType& c) {
    Cpp_ProfileLineList& list = ds.ProfileLines();
    if (list.GetShowMaterialNumbers()) DrawMaterialNumbers(c.rc, list);
}

void Slope(Cpp_Kliven4DataSet& ds, const s_DrawContextType& c) {
    const Cpp_SlopeGeometry& g = ds.SlopeGeometry();
    // The two show flags live in the slope line, while the drawing takes the whole geometry.
    if (g.GetSlopeLine().GetShowSlopePoints()) DrawSlopePoints(c.rc, g);
    if (g.GetSlopeLine().GetShowSlopeLine()) DrawSlopeLine(c.rc, g);
}

void ProfileLabels(Cpp_Kliven4DataSet& ds, const s_DrawContextType& c) {
    Cpp_ProfileLineList& list = ds.ProfileLines();
    if (list.GetShowLineNumbers()) DrawProfileLineNumbers(c.rc, list);
    if (list.GetShowPointCoordinates()) DrawProfilePointCoordinates(c.rc, list);
}

// Tests no show flag itself; ApplyProfileFlags has stored the flags in the material data and the
// table layouts that are passed on here.
void MaterialTables(Cpp_Kliven4DataSet& ds, const s_DrawContextType& c) {
    DrawMaterialTables(c.rc, ds.MaterialData(), ds.IsMultiStage(), c.rect);
}

void PlaceLabels(const RenderContext& rc, Cpp_Kliven4DataSet& ds) {
    // While only uncovered strips are drawn, the labels keep the places they were given earlier;
    // placing them anew could put them elsewhere than in the part of the picture that is kept.
    if (DrawingUncoveredStrips()) return;
    const auto v = rc.VisibleWindow();
    ds.ProfileLines().PlaceMaterialLabels(v.xmin, v.xmax, v.ymin, v.ymax);
}

// Copies the display record into the objects that the layer functions question when they draw: the
// line list, the slope line, the slope geometry and the material data. The check-mark flag is not
// among those set here.
void ApplyProfileFlags(Cpp_Kliven4DataSet& ds, const s_DisplayFlagsType& f) {
    Cpp_ProfileLineList& list = ds.ProfileLines();
    list.SetShowLines(f.profileLines);
    list.SetShowPoints(f.profilePoints);
    list.SetShowLineNumbers(f.profileNumbers);
    list.SetShowMaterialFill(f.materialFill);
    list.SetShowMaterialNumbers(f.materialNumbers);
    list.SetShowPointCoordinates(f.profileCoordinates);
    Cpp_SlopeGeometry& g = ds.SlopeGeometry();
    g.GetSlopeLine().SetShowSlopeLine(f.slopeLine);
    g.GetSlopeLine().SetShowSlopePoints(f.slopePoints);
    g.SetDisplayFlag(f.slopeGeometry[0]);
    g.SetShowCrackWater(f.slopeGeometry[1]);
    Cpp_MaterialPropertyData& materials = ds.MaterialData();
    for (int stage : {1, 2}) {
        materials.SetShowTable(stage, f.materialTable[stage - 1]);
        // The table's flag is kept twice, in the material data and in the stage's layout, and both
        // are set together so that they agree.
        materials.TableLayout(stage).SetShown(f.materialTable[stage - 1]);
    }
}

void ApplyProfileDefaults(const s_DisplayFlagsType& f) {
    // The argument order differs from that of the setters above: material numbers come before
    // material fill.
    Cpp_ProfileLineList::SetDefaultDisplayFlags(f.profileLines, f.profilePoints, f.profileNumbers,
                                                f.materialNumbers, f.materialFill);
    Cpp_SlopeLine::SetDefaultDisplayFlags(f.slopeLine, f.slopePoints);
    Cpp_SlopeGeometry::SetDefaultDisplayFlags(f.slopeGeometry[0], f.slopeGeometry[1]);
    for (int stage : {1, 2})
        Cpp_MaterialPropertyData::SetDefaultShowTable(stage, f.materialTable[stage - 1]);
}

}  // namespace

void RegisterProfileDrawingLayers() {
    Cpp_DisplaySelections::RegisterOwner(&ApplyProfileFlags, &ApplyProfileDefaults);
    Cpp_DataSetDrawing::Register(e_DrawLayer::MaterialRegions, "material regions", &Regions);
    Cpp_DataSetDrawing::Register(e_DrawLayer::ProfileLines, "profile lines", &ProfileLines);
    Cpp_DataSetDrawing::Register(e_DrawLayer::MaterialNumbers, "material numbers",
                                 &MaterialNumbers);
    Cpp_DataSetDrawing::Register(e_DrawLayer::Slope, "slope", &Slope);
    Cpp_DataSetDrawing::Register(e_DrawLayer::ProfileLabels, "profile line numbers",
                                 &ProfileLabels);
    Cpp_DataSetDrawing::Register(e_DrawLayer::CheckMarks, "check marks", &CheckMarks);
    Cpp_DataSetDrawing::Register(e_DrawLayer::MaterialTables, "material tables", &MaterialTables);
    // The label places depend on the visible window, so they are worked out as a view preparation
    // rather than inside a layer.
    RegisterViewPreparation(&PlaceLabels);
}
