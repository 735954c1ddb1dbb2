// Line loads drawn as arrows ending at the point where the load acts, their length the force
// times the line-load scale; picking by the tail, the tool tip and the information page.

#include "loads/line_load.h"

#include "core/exact_numbers.h"
#include "core/preferences.h"
#include "core/units.h"
#include "graphics/graphics.h"
#include "graphics/point_symbols.h"
#include "graphics/prompts.h"
#include "graphics/vector_arrow.h"
#include "loads/load_drawing_support.h"
#include "platform/state_reset.h"

#include <cmath>

namespace {

const s_ColorType kLineLoadColour(27, 7);
const s_LineWidthType kLineLoadWidth(static_cast<short>(1));
constexpr double kHeadInches = 0.25;

// Both stages share this one program-wide scale, and the name is bound to the object itself, so a
// reset or a dialog change made elsewhere shows here at once. Binding needs only the object's
// address, so the order in which the two files' statics are set up does not matter.
loads::s_ArrowScaleState& g_lineLoadScale = loads::LineLoadScale();
// Index 0 belongs to stage 1 and index 1 to stage 2.
bool g_lineLoadFilters[2] = {true, true};

void ResetLineLoadPickFilters() { g_lineLoadFilters[0] = g_lineLoadFilters[1] = true; }
const platform::StateReset g_lineLoadDrawingReset(platform::ResetPhase::Loads,
                                                  &ResetLineLoadPickFilters);

}  // namespace

// The scale must have been computed first: without it, as with no loads or an output that draws
// none, nothing is drawn, the result is still true and the stored tails keep their old values.
bool Cpp_LineLoadList::Draw(const RenderContext& rc) {
    if (loads_.empty() || !g_lineLoadScale.scaleSet) return true;
    if (!loads::DrawsOn(rc)) return true;
    const int w = kLineLoadWidth.DeviceWidth(rc.Dc());
    // The attributes are set once for all arrows and released after the loop, so a return added
    // between the two calls would skip the release.
    Cpp_Vector::SetDrawingAttributes(rc, kHeadInches, 0, true, true, w, w, 0, kLineLoadColour,
                                     stage_ == 2 ? "Line_Loads_2" : "Line_Loads_1");
    const double s = g_lineLoadScale.scale;
    for (const auto& load : loads_) {
        // The tail lies against the force, so the arrow points the way the load pushes. With a
        // scale of 0.01, a load at (100, 50) with horizontal 0 and vertical -3000 gets its tail at
        // (100, 50 + 30) = (100, 80). The tail is stored in the load because picking and
        // highlighting work from it.
        load->tailX = load->X() - s * load->horizontal;
        load->tailY = load->Y() - s * load->vertical;
        Cpp_Vector(load->X(), load->Y(), load->tailX, load->tailY).Draw(rc);
    }
    Cpp_Vector::DeleteDrawingObjects();
    return true;
}

// Marks the tail left by the last Draw and does not work it out again, so after a change of force
// or scale the list must be drawn before this mark fits.
void Cpp_LineLoad::DrawHighlighted(const RenderContext& rc) const {
    DrawPointMark(rc, tailX, tailY);
}

// A load is a candidate when its tail lies in the square of half-width tolerance around the pick,
// edges included. With a tolerance of 2 and a pick at (10, 10), a tail at (11.5, 9) is in and one
// at (12.5, 10) is out. Among candidates the load whose acting point is nearest wins. Null means
// no hit, and then pick is left untouched.
Cpp_LineLoad* Cpp_LineLoadList::HitTestLoad(s_PickType& pick) const {
    Cpp_LineLoad* best = nullptr;
    double bestDistance = 0.0;
    int position = 0;
    for (const auto& load : loads_) {
        ++position;
        if (std::fabs(pick.x - load->tailX) > pick.tolerance ||
            std::fabs(pick.y - load->tailY) > pick.tolerance)
            continue;
        // Measured to the point where the load acts and not to the tail, which separates loads
        // whose tails lie close together.
        const double d = std::hypot(pick.x - load->X(), pick.y - load->Y());
        // The strict comparison keeps the earlier load when two are equally far; the test of best
        // lets the first candidate in whatever its distance.
        if (best && !(d < bestDistance)) continue;
        best = load.get();
        bestDistance = d;
        pick.found = 1;
        pick.bestDistanceSquared = d * d;
        pick.secondaryDistanceSquared = d * d;
        // Counted from 1 over the whole list, loads outside the tolerance included, so it is the
        // place in the list and not among the candidates.
        pick.segmentNumber = position;
    }
    return best;
}

// The comparison serves as the index: stage 2 gives 1 and any other value gives 0, so no stage
// number can reach outside the array.
bool Cpp_LineLoadList::GetSelectionFilter(int stage) { return g_lineLoadFilters[stage == 2]; }
void Cpp_LineLoadList::SetSelectionFilters(bool stage1, bool stage2) {
    g_lineLoadFilters[0] = stage1;
    g_lineLoadFilters[1] = stage2;
}

// Only stores the value; the scale in use stays as it is until ComputeForceScale runs.
void Cpp_LineLoadList::SetLargestForce(double value) { g_lineLoadScale.SetLargest(value); }

// Must follow SetLargestForce when the record's option maps the largest force to a length, since
// an unset largest force counts as 0. The result is true in any case.
bool Cpp_LineLoadList::ComputeForceScale(const Cpp_Graphics::ViewMapping& mapping, int unitSystem) {
    g_lineLoadScale.Compute(mapping, unitSystem);
    return true;
}

double Cpp_LineLoadList::ForceScale() { return g_lineLoadScale.scale; }
bool Cpp_LineLoadList::ForceScaleSet() { return g_lineLoadScale.scaleSet; }

// The dialog edits the live record of the current unit system. The scale itself is not recomputed
// here, so accepted values show only after the next ComputeForceScale.
bool Cpp_LineLoadList::ScaleDialog() {
    return loads::EditScaleRecord(3, "Line Load Scale", g_lineLoadScale.Record(GetUnitSystem()));
}

// There is one saved copy, so a second save replaces the first. The largest force and the option
// records are not part of it.
void Cpp_LineLoadList::SaveForceScale() { g_lineLoadScale.Save(); }
void Cpp_LineLoadList::RestoreForceScale() { g_lineLoadScale.Restore(); }

// When writing, a list that exists gives its own display flag and a null one falls back on the
// default. When reading, only the defaults change: the display flags of the lists passed in are
// not touched.
void Cpp_LineLoadList::SavePreferences(const Cpp_LineLoadList* stage1,
                                       const Cpp_LineLoadList* stage2, bool read) {
    const std::string section = "LINE LOAD";
    const Cpp_LineLoadList* lists[2] = {stage1, stage2};
    for (int s = 1; s <= 2; ++s) {
        // Starting from the default matters for reading too: a missing key leaves flag alone, so
        // the default is then stored back unchanged.
        bool flag = GetDefaultDisplayFlag(s);
        if (lists[s - 1] && !read) flag = lists[s - 1]->display;
        loads::ExchangeFlag(section, "Display Vectors " + std::to_string(s), flag, read);
        if (read) SetDefaultDisplayFlag(s, flag);
    }
    // The order of the records, English, SI and other, is the one s_ArrowScaleState::Record picks
    // by; a swap here would load the scale of one unit system into another.
    loads::ExchangeRecord(section, "Line Load English Scale", g_lineLoadScale.records[0], read);
    loads::ExchangeRecord(section, "Line Load SI Scale", g_lineLoadScale.records[1], read);
    loads::ExchangeRecord(section, "Line Load Other Scale", g_lineLoadScale.records[2], read);
}

// The option decides which pair of values is shown: r and inclination for a load given by its
// resultant, h and v otherwise. The other pair is ignored.
std::string Cpp_LineLoadList::TooltipText(double x, double y, int option, double h, double v,
                                          double r, double inclination) {
    const std::string c = loads::FixedFormat(Cpp_KlivenSettings::CoordinateDecimals(), "%1.2f");
    const std::string f = loads::FixedFormat(Cpp_KlivenSettings::StressDecimals(), "%1.0f");
    const std::string a = loads::FixedFormat(Cpp_KlivenSettings::AngleDecimals(), "%1.2f");
    std::string text;
    if (option == Cpp_LineLoad::ByResultant)
        text = loads::FillTemplate(
            "X: %s  Y: %s\nForce: %s\nInclin: %s",
            {ShownNumber(c, x), ShownNumber(c, y), ShownNumber(f, r), ShownNumber(a, inclination)});
    else
        text = loads::FillTemplate(
            "X: %s  Y: %s\nHoriz: %s\nVert: %s",
            {ShownNumber(c, x), ShownNumber(c, y), ShownNumber(f, h), ShownNumber(f, v)});
    SetToolTipText(text);
    return text;
}

// False means that the window does not exist or nothing is selected, and the page then keeps its
// contents, since it is cleared only after that test.
bool Cpp_LineLoadList::AddInformation(platform::InfoWindowService& info,
                                      const Cpp_LineLoad* selected) const {
    if (!info.Exists() || !selected) return false;
    info.Clear();
    const std::string c = loads::FixedFormat(Cpp_KlivenSettings::CoordinateDecimals(), "%1.2f");
    const std::string f = loads::FixedFormat(Cpp_KlivenSettings::ForceDecimals(), "%1.0f");
    const std::string a = loads::FixedFormat(Cpp_KlivenSettings::AngleDecimals(), "%1.2f");
    auto C = [&](double v) { return ShownNumber(c, v); };
    auto F = [&](double v) { return ShownNumber(f, v); };
    auto A = [&](double v) { return ShownNumber(a, v); };
    const platform::InfoItem root = platform::kInfoRoot;
    info.AddText(root, "Line load");
    info.AddText(root, loads::FillTemplate("X: %s, Y: %s", {C(selected->X()), C(selected->Y())}));
    if (selected->option == Cpp_LineLoad::ByResultant) {
        info.AddText(root, "Defined by magnitude and inclination");
        info.AddItem(root, "Resultant: ", F(selected->resultant));
        info.AddItem(root, "Inclination from horizontal: ", A(selected->inclination));
    } else {
        info.AddText(root, "Defined by components");
        info.AddItem(root, "Horizontal component: ", F(selected->horizontal));
        info.AddItem(root, "Vertical component: ", F(selected->vertical));
    }
    // With a single load the list would only repeat what stands above it.
    if (loads_.size() > 1) {
        const platform::InfoItem all = info.AddText(root, "All line loads:");
        for (const auto& load : loads_) {
            // The selected load is recognised by its address, so a copy with equal values would
            // get no mark. An empty mark fills the last place of the template, which lets both
            // cases share one text.
            const std::string mark = load.get() == selected ? " - Selected load" : "";
            if (load->option == Cpp_LineLoad::ByResultant)
                info.AddText(all,
                             loads::FillTemplate("X: %s, Y: %s, Magnitude: %s, Inclination: %s %s",
                                                 {C(load->X()), C(load->Y()), F(load->resultant),
                                                  A(load->inclination), mark}));
            else
                info.AddText(
                    all, loads::FillTemplate("X: %s, Y: %s, Horiz. force: %s, Vert. force: %s %s",
                                             {C(load->X()), C(load->Y()), F(load->horizontal),
                                              F(load->vertical), mark}));
        }
    }
    return true;
}
