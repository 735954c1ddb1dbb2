/*
 * Draws the loads, reinforcement, nails and geogrids of a data set and keeps the scales of their
 * diagrams in step with the view. Registration hands the drawing functions, the two display-flag
 * functions, the scale participant and the scaling editor to the graphics side, which calls them
 * back later. What is drawn depends on flags stored in the load objects, so the flags must be
 * applied to a data set before its layers show a changed selection. The scales and their largest
 * values are static to the load classes and thus shared by all data sets, and g_maximaSet records
 * whether those largest values have been computed.
 */
#include "model/load_drawing_layers.h"

#include "graphics/graphics.h"
#include "loads/loads_data.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "platform/state_reset.h"
#include "registry/data_set_drawing.h"
#include "registry/display_selections.h"

namespace {

// Treats the three static scales as one participant, so distributed loads, line loads and
// reinforcement forces are recomputed, saved and restored together. A load class with a scale of
// its own has to be added to all three methods, or its scale would not follow a save and restore.
class LoadScales final : public Cpp_Graphics::ScaleParticipant {
public:
    bool RecomputeScale(const Cpp_Graphics::ViewMapping& mapping, int unitSystem) override {
        Cpp_DistributedLoadData::ComputeLoadScale(mapping, unitSystem);
        Cpp_LineLoadList::ComputeForceScale(mapping, unitSystem);
        Cpp_ReinforcementLineList::ComputeForceScale(mapping, unitSystem);
        return true;
    }
    void SaveScale() override {
        Cpp_DistributedLoadData::SaveLoadScale();
        Cpp_LineLoadList::SaveForceScale();
        Cpp_ReinforcementLineList::SaveForceScale();
    }
    void RestoreScale() override {
        Cpp_DistributedLoadData::RestoreLoadScale();
        Cpp_LineLoadList::RestoreForceScale();
        Cpp_ReinforcementLineList::RestoreForceScale();
    }
};
LoadScales g_loadScales;
// True once UpdateLoadScaleMaxima has run; it keeps a repeated registration from computing the
// maxima again.
bool g_maximaSet = false;

void DistributedLoads(Cpp_Kliven4DataSet& ds, const s_DrawContextType& context) {
    // The stages are walked twice so that the point symbols of both come before any diagram; in
    // one loop, the symbols of stage 2 would be drawn after the diagram of stage 1.
    for (int s = 1; s <= 2; ++s) {
        const Cpp_DistributedLoadData& d = ds.Loads().DistributedLoads(s);
        if (d.showPoints) d.DrawPointSymbols(context.rc);
    }
    for (int s = 1; s <= 2; ++s) {
        Cpp_DistributedLoadData& d = ds.Loads().DistributedLoads(s);
        // One call draws both kinds of diagram, with the two flags telling which are wanted; it is
        // skipped when neither is on.
        if (d.showNormalStress || d.showShearStress)
            d.DrawDiagrams(context.rc, d.showNormalStress, d.showShearStress);
    }
}

void LineLoads(Cpp_Kliven4DataSet& ds, const s_DrawContextType& context) {
    for (int s = 1; s <= 2; ++s) {
        Cpp_LineLoadList& list = ds.Loads().LineLoads(s);
        if (list.display) list.Draw(context.rc);
    }
}

void Reinforcement(Cpp_Kliven4DataSet& ds, const s_DrawContextType& context) {
    Cpp_ReinforcementLineList& list = ds.Loads().reinforcement;
    // These only fill the parameters of DrawForces; nothing here reads them afterwards.
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    // The second argument selects the force: true for longitudinal, false for transverse. Forces
    // are drawn first, then the lines, then the points, so the points end up on top.
    if (list.displayLongitudinalForce) list.DrawForces(context.rc, true, xmin, xmax, ymin, ymax);
    if (list.displayTransverseForce) list.DrawForces(context.rc, false, xmin, xmax, ymin, ymax);
    if (list.displayLines) list.Draw(context.rc);
    if (list.displayPoints) list.DrawPoints(context.rc);
}

void GeogridsAndNails(Cpp_Kliven4DataSet& ds, const s_DrawContextType& context) {
    const Cpp_LoadsData& loads = ds.Loads();
    if (loads.geogrids.GetDisplayGeogrids()) loads.geogrids.Draw(context.rc);
    if (loads.nails.GetDisplayNails()) loads.nails.Draw(context.rc);
}

// The labels have a layer of their own, apart from the symbols and diagrams, so their place in the
// drawing order is set independently.
void LoadCoordinates(Cpp_Kliven4DataSet& ds, const s_DrawContextType& context) {
    for (int s = 1; s <= 2; ++s) {
        const Cpp_DistributedLoadData& d = ds.Loads().DistributedLoads(s);
        if (d.showLabels) d.DrawPointLabels(context.rc);
    }
}

void ApplyLoadFlags(Cpp_Kliven4DataSet& ds, const s_DisplayFlagsType& f) {
    Cpp_LoadsData& loads = ds.Loads();
    for (int i = 0; i < 2; ++i) {
        // The flag arrays count from 0 and the stages from 1: f.loadPoints[0] belongs to stage 1
        // and f.loadPoints[1] to stage 2.
        Cpp_DistributedLoadData& d = loads.DistributedLoads(i + 1);
        d.showPoints = f.loadPoints[i];
        d.showNormalStress = f.loadDiagram[i];
        d.showShearStress = f.loadShear[i];
        d.showLabels = f.loadCoordinates[i];
        loads.LineLoads(i + 1).display = f.lineLoads[i];
    }
    // The four entries are, in order, lines, points, longitudinal force and transverse force;
    // ApplyLoadDefaults passes them on in the same order, so the two must change together.
    loads.reinforcement.displayLines = f.reinforcement[0];
    loads.reinforcement.displayPoints = f.reinforcement[1];
    loads.reinforcement.displayLongitudinalForce = f.reinforcement[2];
    loads.reinforcement.displayTransverseForce = f.reinforcement[3];
}

// Sets the static defaults of the load classes rather than the flags of one data set. The
// coordinate labels, nails and geogrids are not among them.
void ApplyLoadDefaults(const s_DisplayFlagsType& f) {
    for (int i = 0; i < 2; ++i) {
        Cpp_DistributedLoadData::SetDefaultDisplayFlags(i + 1, f.loadPoints[i], f.loadDiagram[i],
                                                        f.loadShear[i]);
        Cpp_LineLoadList::SetDefaultDisplayFlag(i + 1, f.lineLoads[i]);
    }
    Cpp_ReinforcementLineList::SetDefaultDisplayFlags(f.reinforcement[0], f.reinforcement[1],
                                                      f.reinforcement[2], f.reinforcement[3]);
}

// The scaling dialog of a selected load or force diagram.
class LoadScalingEditor final : public Cpp_Graphics::ScalingEditor {
public:
    bool Edit(Cpp_Graphics::e_LoadScaling diagrams) override {
        using S = Cpp_Graphics::e_LoadScaling;
        switch (diagrams) {
        case S::DistributedLoads: return Cpp_DistributedLoadData::ScaleDialog();
        case S::LineLoads: return Cpp_LineLoadList::ScaleDialog();
        case S::ReinforcementForces: return Cpp_ReinforcementLineList::ScaleDialog();
        case S::None: return false;
        }
        // Reached only by a value that is none of the enumerators; it is answered like None.
        return false;
    }
};
LoadScalingEditor g_scalingEditor;

}  // namespace

// Clears the flag alone, so that the next RegisterLoadDrawingLayers computes the maxima from the
// data again.
void ResetLoadScaleMaxima() { g_maximaSet = false; }
const platform::StateReset g_loadDrawingLayersReset(platform::ResetPhase::DataSetGlobals,
                                                    &ResetLoadScaleMaxima);

void UpdateLoadScaleMaxima() {
    Cpp_DistributedLoadData::SetLargestValue(Cpp_Kliven4Data::MaximumDistributedLoad());
    Cpp_LineLoadList::SetLargestForce(Cpp_Kliven4Data::MaximumLineLoad());
    Cpp_ReinforcementLineList::SetLargestForce(Cpp_Kliven4Data::MaximumReinforcementForce());
    g_maximaSet = true;
}

void RegisterLoadDrawingLayers() {
    Cpp_DisplaySelections::RegisterOwner(&ApplyLoadFlags, &ApplyLoadDefaults);
    Cpp_DataSetDrawing::Register(e_DrawLayer::DistributedLoads, "distributed loads",
                                 &DistributedLoads);
    Cpp_DataSetDrawing::Register(e_DrawLayer::LineLoads, "line loads", &LineLoads);
    Cpp_DataSetDrawing::Register(e_DrawLayer::Reinforcement, "reinforcement", &Reinforcement);
    Cpp_DataSetDrawing::Register(e_DrawLayer::GeogridsAndNails, "geogrids and nails",
                                 &GeogridsAndNails);
    Cpp_DataSetDrawing::Register(e_DrawLayer::LoadCoordinates, "load coordinates",
                                 &LoadCoordinates);
    // The graphics side receives the addresses of these two objects, which is why they are
    // file-level objects that last as long as the program.
    Cpp_Graphics::AddScaleParticipant(&g_loadScales);
    Cpp_Graphics::ScalingEditorSlot().Set(&g_scalingEditor);
    if (!g_maximaSet) UpdateLoadScaleMaxima();
}
