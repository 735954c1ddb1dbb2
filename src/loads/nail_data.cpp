/*
 * Reads and writes the nail data of a data set and turns them into reinforcement lines. Reading
 * goes in a fixed order, property sets, then layouts, then individual nails, because the later
 * parts are checked against the number of sets. Layouts name their set from 1, with 0 for an
 * unused slot, while individual nails name it from 0. Generation asks for units first, works from
 * either the layouts or the individual nails, and brings both through AddNailLine before the lines
 * are transferred to the list.
 */
#include "loads/nail_data.h"

#include <algorithm>
#include <cmath>

#include "core/echo_lines.h"
#include "core/exact_numbers.h"
#include "core/format_text.h"
#include "core/geometry.h"
#include "core/preferences.h"
#include "core/units.h"
#include "graphics/line.h"
#include "loads/data_lines.h"
#include "loads/generation_dialogs.h"
#include "loads/nail_force_distribution.h"
#include "loads/nail_geogrid_dialogs.h"
#include "loads/reinforcement_line.h"
#include "loads/reinforcement_transfer.h"
#include "loads/unit_values.h"

using loads::ReadUnitValue;
using loads::ReadValues;

namespace {

const char* const kNailReadError = "Error in reading data for nails";

int LengthDecimals() { return Cpp_KlivenSettings::LengthDecimals(); }

// The way the slope faces where it crosses a level, from the crossing segment's angle: +1 right
// (open ground on the +x side: the line falls from left to right), -1 left, 0 for a level
// stretch. A vertical stretch faces right when it falls along a line drawn from left to right
// (rightToLeft: the line is drawn the other way).
int FaceDirection(double angle, bool rightToLeft) {
    // The sign of dx * dy does not depend on the way the line is drawn: a face falling to the
    // right has dx > 0 and dy < 0 drawn one way, dx < 0 and dy > 0 drawn the other, and both give
    // 1.
    const double dy = std::sin(angle);
    if (dy == 0.0) return 0;
    const double dx = std::cos(angle);
    // The cosine of a right angle comes out as a tiny number rather than zero, so its sign means
    // nothing and the drawing direction has to decide. With dy < 0 the answer is 1 on a line drawn
    // left to right and -1 on one drawn right to left.
    if (std::fabs(dx) < 1e-12) return (dy < 0.0) != rightToLeft ? 1 : -1;
    return dx * dy < 0.0 ? 1 : -1;
}

// Where a nail at level y is driven into the slope: of the level's crossings with the slope line
// that face the way the nails come from (right for facing 1, left for facing 0), the outermost
// one on that side. Crossings of ground facing the other way (the natural ground behind a cut,
// the far side of a valley) are not the face. False when the level meets no such face.
bool NailFaceCrossing(const Cpp_Line& slope, double y, int facing, double& x) {
    // The two arrays run in parallel: angles[k] belongs to the segment crossed at xs[k].
    std::vector<double> xs, angles;
    const int count = slope.XValuesAtY(y, xs, angles);
    if (count == 0) return false;
    const bool rightToLeft = slope.LastPoint()->X() < slope.FirstPoint()->X();
    const int wanted = facing == 1 ? 1 : -1;
    bool found = false;
    for (int i = 0; i < count; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (FaceDirection(angles[k], rightToLeft) != wanted) continue;
        // The first match is taken without comparing, because x holds nothing useful until then.
        // With matching crossings at 10 and 40, facing 1 ends with 40 and facing 0 with 10.
        if (!found || (facing == 1 ? xs[k] > x : xs[k] < x)) x = xs[k];
        found = true;
    }
    return found;
}

// The first point, from the head, where the nail from (x0, y0) to (x1, y1) crosses the slope
// line strictly inside both; false when the nail stays on its side of the slope.
bool NailLeavesTheSoil(const Cpp_Line& slope, double x0, double y0, double x1, double y1,
                       double& cx, double& cy) {
    const Cpp_PointXY head(x0, y0), end(x1, y1);
    // A distance is never negative, so -1 doubles as the mark that no crossing has been found.
    double nearest = -1.0;
    // Segments are tested in drawing order, which need not be the order along the nail, so the
    // nearest crossing is kept instead of the first one met. A slope of no points or one point
    // gives no segment and so no crossing.
    for (const Cpp_PointXY* s = slope.FirstPoint(); s && s->Next(); s = s->Next()) {
        Cpp_PointXY crossing;
        if (!SegmentsIntersect(head, end, *s, *s->Next(), 1e-6, crossing)) continue;
        const double d = std::hypot(crossing.X() - x0, crossing.Y() - y0);
        if (nearest < 0.0 || d < nearest) {
            nearest = d;
            cx = crossing.X();
            cy = crossing.Y();
        }
    }
    return nearest >= 0.0;
}

}  // namespace

// Reads a nail from two data lines, the layout that WriteKLIVEN4InputDataFile writes. A failure on
// the second line leaves the first line's values in the nail, so the caller must discard it, as
// ReadIndividualNails does.
bool Cpp_IndividualNail::ReadInput(std::FILE* input, std::FILE* echoFile, int position) {
    const std::string header =
        FormatText("--------------- Nail No. %ld  ---------------", static_cast<long>(position));
    // Echoed before anything is read, so the listing shows which nail was being read when an error
    // follows.
    echo::Write(echoFile, loads::FramedHeader(header));
    loads::s_DataLine line;
    if (!loads::ReadDataLine(input, line)) {
        ShowErrorMessage(
            "Input Error",
            FormatText("Not able to read 1st line of input for nail no. %1d.", position));
        return false;
    }
    // The count must be checked before the values are taken by index; values beyond the fifth are
    // ignored.
    if (line.Count() < 5) {
        ShowErrorMessage("Input Error",
                         FormatText("Not enough values on 1st line of input for nail "
                                    "no. %1d.",
                                    position));
        return false;
    }
    nailType = line.Int(0);
    facing = line.Int(1);
    horizontalSpacing = line.values[2];
    length = line.values[3];
    inclination = line.values[4];
    const int ld = LengthDecimals();
    echo::Write(echoFile,
                FormatText("Nail type: %d\n%s\nHorizontal nail spacing: %.*f\nNail length: %.*f\n"
                           "Nail inclination (degrees): %.*f\n",
                           nailType,
                           facing == 0 ? "Slope faces to the left." : "Slope faces to the right.",
                           ld, horizontalSpacing, ld, length, Cpp_KlivenSettings::AngleDecimals(),
                           inclination));
    // The same line object is filled again, which is why the first line's values were copied into
    // the nail before this.
    if (!loads::ReadDataLine(input, line)) {
        ShowErrorMessage(
            "Input Error",
            FormatText("Not able to read 2nd line of input for nail no. %1d.", position));
        return false;
    }
    if (line.Count() < 4) {
        ShowErrorMessage("Input Error",
                         FormatText("Not enough values on 2nd line of input for nail "
                                    "no. %1d.",
                                    position));
        return false;
    }
    // The embedded end is kept, echoed and written back, but GenerateForIndividualNails works from
    // the head, the inclination and the length, so changing endX or endY does not move a generated
    // line.
    headX = line.values[0];
    headY = line.values[1];
    endX = line.values[2];
    endY = line.values[3];
    const int cd = Cpp_KlivenSettings::CoordinateDecimals();
    echo::Write(echoFile, FormatText("Nail head coordinates - X: %.*f     Y: %.*f\n"
                                     "Embedded end of nail - X: %.*f     Y: %.*f\n",
                                     cd, headX, cd, headY, cd, endX, cd, endY));
    return true;
}

// The order of the fields must stay that of ReadInput, which takes them by position: five values
// on the first line, the head and end coordinates on the second. Coordinates use the decimals of
// reinforcement coordinates, not those of lengths.
void Cpp_IndividualNail::WriteKLIVEN4InputDataFile(std::FILE* file) const {
    const int ld = LengthDecimals();
    const int ad = Cpp_KlivenSettings::AngleDecimals();
    const int n = ReinforcementCoordinateDecimals();
    std::fputs(
        ("          " + SeparatedField(FormatText("%10d", nailType)) +
         SeparatedField(FormatText("%10d", facing)) +
         SeparatedField(
             ExactNumberText(FormatText("%20.*f", ld, horizontalSpacing), horizontalSpacing)) +
         SeparatedField(ExactNumberText(FormatText("%20.*f", ld, length), length)) +
         SeparatedField(ExactNumberText(FormatText("%10.*f", ad, inclination), inclination)) + "\n")
            .c_str(),
        file);
    std::fputs(("          " +
                SeparatedField(ExactNumberText(FormatText("%20.*f", n, headX), headX)) +
                SeparatedField(ExactNumberText(FormatText("%20.*f", n, headY), headY)) +
                SeparatedField(ExactNumberText(FormatText("%20.*f", n, endX), endX)) +
                SeparatedField(ExactNumberText(FormatText("%20.*f", n, endY), endY)) + "\n")
                   .c_str(),
               file);
}

// The list owns the nail through a unique_ptr, so the returned pointer stays good while the list
// grows and ends when the nail is deleted.
Cpp_IndividualNail* Cpp_IndividualNailList::AddEmptyNail() {
    nails_.push_back(std::make_unique<Cpp_IndividualNail>());
    return nails_.back().get();
}

// The head's X and the embedded end are not set here and keep their initial values; the type
// counts property sets from 0.
Cpp_IndividualNail* Cpp_IndividualNailList::AddNail(double headY, double length, double inclination,
                                                    double spacing, int type, int facing) {
    Cpp_IndividualNail* n = AddEmptyNail();
    n->headY = headY;
    n->length = length;
    n->inclination = inclination;
    n->horizontalSpacing = spacing;
    n->nailType = type;
    n->facing = facing;
    return n;
}

// Nails are compared by address, not by content, so a pointer that is not in the list gives false.
// After true the caller's pointer is dead.
bool Cpp_IndividualNailList::DeleteNail(const Cpp_IndividualNail* nail) {
    const auto it = std::find_if(nails_.begin(), nails_.end(),
                                 [nail](const auto& n) { return n.get() == nail; });
    if (it == nails_.end()) return false;
    nails_.erase(it);
    return true;
}

void Cpp_IndividualNailList::RemoveLast() {
    if (!nails_.empty()) nails_.pop_back();
}

// These are starting values; GenerateReinforcementLines has both replaced through
// EditGenerationUnits before it uses them.
Cpp_NailData::Cpp_NailData() {
    generationLengthUnit = GetUnitSystem() == UnitSystemSI ? LengthMeters : LengthFeet;
    generationForceUnit = ForcePounds;
}

// An index outside 0 to the number of sets less one gives a default set instead of failing. The
// result is a copy, so changing it does not change the stored set.
Cpp_NailProperties Cpp_NailData::GetNailProperties(int i) const {
    if (i < 0 || i >= NumberOfPropertySets()) return {};
    return properties_[static_cast<size_t>(i)];
}

// The window works on a copy, so a cancel changes nothing. Layouts and nails that name a set
// removed here are not adjusted, which is why generation checks the set numbers again.
bool Cpp_NailData::EditProperties() {
    std::vector<Cpp_NailProperties> types = properties_;
    if (!NailGeogridDialogs().EditNailProperties(types)) return false;
    properties_ = std::move(types);
    return true;
}

// Every slot gets a page, used or not, so page i always goes back to slot i. The names are passed
// in set order, and a layout's propertySet counts them from 1.
bool Cpp_NailData::ShowLayoutInformation() {
    std::array<s_NailLayoutPage, MaximumLayouts> pages;
    for (int i = 0; i < MaximumLayouts; ++i)
        pages[static_cast<size_t>(i)] = layouts_[static_cast<size_t>(i)].ToDialogData();
    std::vector<std::string> names;
    for (const Cpp_NailProperties& set : properties_) names.push_back(set.name);
    if (!NailGeogridDialogs().EditNailLayouts(pages, names)) return false;
    for (int i = 0; i < MaximumLayouts; ++i)
        layouts_[static_cast<size_t>(i)].FromDialogData(pages[static_cast<size_t>(i)]);
    return true;
}

int Cpp_NailData::ActiveLayoutCount() const {
    return static_cast<int>(std::count_if(layouts_.begin(), layouts_.end(),
                                          [](const Cpp_NailLayout& l) { return l.IsActive(); }));
}

// Takes the name line and then six lines of numbers, stopping with false at the first that is
// short or not accepted. The set may then be half filled; ReadInput drops it.
bool Cpp_NailData::ReadPropertySet(std::FILE* input, Cpp_NailProperties& set) {
    std::string name;
    if (!loads::ReadTextLine(input, name)) return false;
    set.name = name;
    loads::s_DataLine line;
    if (!ReadValues(input, line, 3)) return false;
    set.capacityOption = line.Int(0);
    set.pulloutOption = line.Int(1);
    set.barTypeIndex = line.Int(2);
    // Each quantity takes two places on its line, so a second one starts at index 2 and, on the
    // line of six values, a third at index 4.
    if (!ReadValues(input, line, 4) || !ReadUnitValue(line, 0, loads::QuantityArea, set.barArea) ||
        !ReadUnitValue(line, 2, loads::QuantityLength, set.barDiameter))
        return false;
    if (!ReadValues(input, line, 4) ||
        !ReadUnitValue(line, 0, loads::QuantityStress, set.barYieldStress) ||
        !ReadUnitValue(line, 2, loads::QuantityForce, set.barYieldForce))
        return false;
    if (!ReadValues(input, line, 2) ||
        !ReadUnitValue(line, 0, loads::QuantityForce, set.nailHeadStrength))
        return false;
    if (!ReadValues(input, line, 6) ||
        !ReadUnitValue(line, 0, loads::QuantityLength, set.holeDiameter) ||
        !ReadUnitValue(line, 2, loads::QuantityStress, set.bondStress) ||
        !ReadUnitValue(line, 4, loads::QuantityForcePerLength, set.resistancePerLength))
        return false;
    if (!ReadValues(input, line, 4)) return false;
    set.alphaF = line.values[0];
    set.alphaN = line.values[1];
    set.alphaQ = line.values[2];
    set.supplementalFactorOfSafety = line.values[3];
    return true;
}

// Reads the lines of one layout in fixed order. The property sets must have been read already,
// since their number limits propertySet: with 3 sets, 3 is accepted and 4 fails the whole layout.
bool Cpp_NailData::ReadLayout(std::FILE* input, Cpp_NailLayout& layout, int number) {
    loads::s_DataLine line;
    if (!ReadValues(input, line, 1)) return false;
    layout.propertySet = line.Int(0);
    // A layout must name one of the property sets read (0 leaves the slot unused).
    if (layout.propertySet > NumberOfPropertySets()) return false;
    if (!ReadValues(input, line, 1)) return false;
    layout.facing = line.Int(0);
    if (!ReadValues(input, line, 2)) return false;
    // Only 1 means true; the horizontal spacing must be on the line even when it is the same as
    // the vertical.
    layout.sameAsVertical = line.Int(0) == 1;
    layout.horizontalSpacing = line.values[1];
    if (!ReadValues(input, line, 1)) return false;
    layout.verticalOption = line.Int(0);
    if (!ReadValues(input, line, 1)) return false;
    layout.numberOfNails = line.Int(0);
    if (!ReadValues(input, line, 5)) return false;
    layout.verticalSpacing = line.values[0];
    layout.topOfSlope = line.values[1];
    layout.distanceFromTop = line.values[2];
    layout.bottomOfSlope = line.values[3];
    layout.distanceFromBottom = line.values[4];
    // Two values are enough here; the third, the unit, is optional, and without it lengthUnit
    // becomes -1.
    if (!ReadValues(input, line, 2)) return false;
    layout.inclination = line.values[0];
    layout.nailLength = line.values[1];
    // The unit of the layout's lengths follows the nail length; a layout without one is in the
    // problem's unit. A number there that names no length unit (another program's, or one
    // typed in) is left out with a warning, and the layout stays in the problem's unit.
    layout.lengthUnit =
        line.Count() >= 3
            ? loads::ReadLayoutLengthUnit(input, line, 2,
                                          FormatText("the nail length of nail layout %d", number),
                                          "the layout")
            : -1;
    return true;
}

// Appends to the nails already in the list. When nail 3 of 5 is bad, nails 1 and 2 stay and the
// answer is false. A count of zero or less reads nothing and succeeds.
bool Cpp_NailData::ReadIndividualNails(std::FILE* input, std::FILE* echoFile) {
    for (const auto& nail : nails_.Nails()) nail->selected = false;
    loads::s_DataLine line;
    if (!ReadValues(input, line, 1)) {
        ShowErrorMessage("ERROR", kNailReadError);
        return false;
    }
    const int count = line.Int(0);
    for (int i = 1; i <= count; ++i) {
        // The nail joins the list before it is filled, so both failures below must take it out
        // again.
        Cpp_IndividualNail* nail = nails_.AddEmptyNail();
        if (!nail->ReadInput(input, echoFile, i)) {
            nails_.RemoveLast();
            ShowErrorMessage("ERROR", kNailReadError);
            return false;
        }
        // Types count from 0: with 2 property sets, 0 and 1 are accepted and 2 is not.
        if (nail->nailType < 0 || nail->nailType >= NumberOfPropertySets()) {
            // The message is built before RemoveLast because that call destroys the nail whose
            // type it prints.
            ShowErrorMessage("Input Error",
                             FormatText("Nail type %1d of nail no. %1d is not one of the nail "
                                        "property sets.",
                                        nail->nailType, i));
            nails_.RemoveLast();
            ShowErrorMessage("ERROR", kNailReadError);
            return false;
        }
    }
    return true;
}

bool Cpp_NailData::ReadInput(std::FILE* input, std::FILE* echoFile) {
    // The old sets go first, so the checks of layouts and nails compare with what this input
    // defines.
    properties_.clear();
    loads::s_DataLine line;
    int sets = 0;
    // A missing or empty line, or a negative number, counts as no property sets; any layout or
    // nail that names a set then fails its check.
    if (loads::ReadDataLine(input, line) && line.Count() >= 1) sets = std::max(0, line.Int(0));
    for (int i = 0; i < sets; ++i) {
        Cpp_NailProperties set;
        if (!ReadPropertySet(input, set)) {
            ShowErrorMessage("ERROR", kNailReadError);
            ShowErrorMessage("ERROR", kNailReadError);
            return false;
        }
        properties_.push_back(std::move(set));
    }
    // Zero marks a slot unused. Without this, reading 2 layouts over older data would leave the
    // older layouts active in the later slots.
    for (Cpp_NailLayout& l : layouts_) l.propertySet = 0;
    if (loads::ReadDataLine(input, line)) {
        // The upper limit is tested before the loop, which stores into a fixed number of slots.
        if (line.Count() < 1 || line.Int(0) > MaximumLayouts) {
            ShowErrorMessage("ERROR", kNailReadError);
            return false;
        }
        const int m = line.Int(0);
        for (int i = 0; i < m; ++i) {
            // Read into a local object, so a layout that fails partway never reaches its slot.
            Cpp_NailLayout layout;
            if (!ReadLayout(input, layout, i + 1)) {
                ShowErrorMessage("ERROR", "Error in reading data for nail layout");
                ShowErrorMessage("ERROR", kNailReadError);
                return false;
            }
            layouts_[static_cast<size_t>(i)] = layout;
        }
    }
    return ReadIndividualNails(input, echoFile);
}

// With no property sets nothing is written, not even nails that exist, since no layout or nail
// could name a set.
bool Cpp_NailData::WriteKLIVEN4InputDataFile(std::FILE* file) const {
    if (properties_.empty()) return true;
    std::fprintf(file, "NAIl data follow -\n");
    std::fprintf(file, "     %1d = Number of sets of nail properties.\n", NumberOfPropertySets());
    for (const Cpp_NailProperties& set : properties_) set.WriteKLIVEN4InputDataFile(file);
    // The count must equal the number of layouts written below, because ReadInput reads exactly
    // that many. Unused slots are skipped, so layouts in slots 2 and 4 come back in slots 1 and 2.
    std::fprintf(file, "     %1d = Number of nail layouts.\n", ActiveLayoutCount());
    for (const Cpp_NailLayout& l : layouts_)
        if (l.IsActive()) l.WriteKLIVEN4InputDataFile(file);
    std::fprintf(file, "     %1d = Number of individual nails.\n", nails_.Count());
    for (const auto& nail : nails_.Nails()) nail->WriteKLIVEN4InputDataFile(file);
    return true;
}

// The choices go into local variables first, so a cancel keeps the stored units, and it also ends
// the generation that asked.
bool Cpp_NailData::EditGenerationUnits() {
    // The window opens with the units of the unit system, as the geogrids' does.
    int length = 0, force = 0;
    UnitSystemGenerationUnits(length, force);
    if (!ReinforcementGenerationDialogs().EditNailGenerationUnits(length, force)) return false;
    generationLengthUnit = length;
    generationForceUnit = force;
    return true;
}

// The checks that need no answer from the user come before the units window. True means the lines
// were handed on, not that every nail made one: errors of single layouts or nails are shown and
// skipped.
bool Cpp_NailData::GenerateReinforcementLines(Cpp_ReinforcementLineList& list,
                                              const Cpp_Line& slope, WindowHandle parent) {
    if (properties_.empty()) {
        ShowErrorMessage("ERROR", "No nail properties - cannot generate reinforcement lines.  "
                                  "Enter nail properties first");
        return false;
    }
    const int a = ActiveLayoutCount();
    const int b = nails_.Count();
    if (a > 0 && b > 0) {
        ShowErrorMessage("ERROR", "Both nail layouts and individual nails exist - cannot generate "
                                  "reinforcement for both.");
        return false;
    }
    if (a == 0 && b == 0) {
        ShowErrorMessage("ERROR", "No nail layouts or individual nails to generate reinforcement "
                                  "for.");
        return false;
    }
    if (!EditGenerationUnits()) return false;
    // The nail forces are worked out per unit width, so the chosen pair must have a
    // force-per-length unit; a negative index says that it has none.
    if (ForcePerLengthUnitIndex(generationLengthUnit, generationForceUnit) < 0) {
        s_UnitType length, force;
        length.SetUnit(generationLengthUnit);
        force.SetUnit(generationForceUnit);
        ShowErrorMessage("ERROR", FormatText("Length units (= %s) and force units (= %s) are not "
                                             "compatible.",
                                             length.LengthWord(), force.ForceWord()));
        return false;
    }
    // The checks above leave exactly one of the two counts above zero, so testing a is enough.
    const auto lines = a > 0 ? GenerateForLayouts(slope) : GenerateForIndividualNails();
    TransferGeneratedLines(list, lines, parent);
    return true;
}

// The common last step of both ways of generating. The caller must have checked propertySet,
// counted from 0, because it is used as an index unchecked; inclination is in radians. On false a
// message has been shown and nothing added. The words in what and which serve the messages.
bool Cpp_NailData::AddNailLine(std::vector<s_GeneratedReinforcementLine>& lines, int propertySet,
                               double sh, double x0, double y0, int facing, double inclination,
                               double length, const char* what, int which) {
    if (facing != 0 && facing != 1) {
        ShowErrorMessage("ERROR", FormatText("Error for %s number %1d.  The facing of the slope "
                                             "(= %1d) must be 0 (left) or 1 (right).",
                                             what, which, facing));
        return false;
    }
    // A nail of no length, or one pointing out of the slope, makes no reinforcement.
    if (!(length > 0.0)) {
        // The negated test also brings a length that is not a number here, which a plain
        // comparison with zero would let through.
        ShowErrorMessage("ERROR", FormatText("Error for %s number %1d.  Nail length = %1.3f must "
                                             "be greater than zero.",
                                             what, which, length));
        return false;
    }
    double P = 0.0, Th = 0.0, T = 0.0;
    const Cpp_NailProperties& set = properties_[static_cast<size_t>(propertySet)];
    if (!set.DesignValuesPerWidth(generationLengthUnit, generationForceUnit, sh, P, Th, T)) {
        ShowErrorMessage("ERROR",
                         FormatText("Error for %s number %1d.  Horizontal spacing = %1.3f "
                                    "and factor of safety = %1.3f must be greater than zero.",
                                    what, which, sh, set.supplementalFactorOfSafety));
        return false;
    }
    s_GeneratedReinforcementLine line;
    // Numbers follow the lines made so far, so they run on from layout to layout and a refused
    // nail leaves no gap: after 3 nails of layout 1, layout 2 starts at 4.
    line.number = static_cast<int>(lines.size()) + 1;
    line.description = FormatText("Nail number %1ld", static_cast<long>(line.number));
    for (const s_NailLinePoint& p : NailLinePoints(x0, y0, facing, inclination, length, P, Th, T))
        line.points.push_back({p.x, p.y, p.force, 0.0});
    lines.push_back(std::move(line));
    return true;
}

// Goes through the slots, places each row of nails on the slope face from the top down and adds
// one line per nail. An error drops that layout or the rest of its row, and the next slot is still
// tried.
std::vector<s_GeneratedReinforcementLine> Cpp_NailData::GenerateForLayouts(const Cpp_Line& slope) {
    std::vector<s_GeneratedReinforcementLine> lines;
    // One step in the last coordinate decimal, 0.01 with two decimals.
    const double delta = std::pow(10.0, -Cpp_KlivenSettings::CoordinateDecimals());
    for (int slot = 1; slot <= MaximumLayouts; ++slot) {
        // The layout's lengths in the units the lines are generated in.
        const Cpp_NailLayout layout =
            layouts_[static_cast<size_t>(slot - 1)].InLengthUnit(generationLengthUnit);
        if (!layout.IsActive()) continue;
        // The layout counts sets from 1 and the vector from 0. The set may be gone since the
        // layout was read, as EditProperties can shorten the list.
        const int set = layout.propertySet - 1;
        if (set >= NumberOfPropertySets()) {
            ShowErrorMessage("ERROR",
                             FormatText("Error for layout number %1d.  Nail property set %1d "
                                        "does not exist.",
                                        slot, layout.propertySet));
            continue;
        }
        double s = 0.0, y = 0.0;
        int n = 0;
        if (!layout.GetSpacingAndCount(s, n) || !layout.GetTopNailElevation(y)) {
            ShowErrorMessage("ERROR",
                             FormatText("Error for layout number %1d.  The elevations, "
                                        "spacing and number of nails do not define a row of "
                                        "nails.",
                                        slot));
            continue;
        }
        // A single nail sits at the top elevation and needs no spacing; with more, a zero or
        // negative spacing would stack them or send them upward.
        if (n > 1 && s <= 0.0) {
            ShowErrorMessage("ERROR",
                             FormatText("Error for layout number %1d.  Vertical spacing = "
                                        "%1.3f (%1.6e) is not allowed whenmore than one nail.",
                                        slot, s, s));
            continue;
        }
        // The direction from the face into the soil: a slope facing right has its soil on the
        // left, so x decreases along the nail.
        const double e = layout.facing == 1 ? -1.0 : 1.0;
        const double theta = layout.GetInclination();
        for (int j = 0; j < n; ++j) {
            // With the top nail at 100 and a spacing of 5, three nails come at 100, 95 and 90.
            const double yj = y - j * s;
            double face = 0.0;
            // The break gives up the lower nails of this layout too, but those already added stay.
            if (!NailFaceCrossing(slope, yj, layout.facing, face)) {
                ShowErrorMessage("ERROR", "Nail does not intersect the slope face");
                break;
            }
            // The head just inside the face; the nail must stay in the soil to its end.
            const double x0 = face + e * delta;
            // A positive inclination points down. Facing right with the face at 50, a delta of
            // 0.01, a length of 20 and 15 degrees, the head is at 49.99 and the end at about
            // 30.67, some 5.18 below it.
            const double x1 = x0 + e * layout.nailLength * std::cos(theta);
            const double y1 = yj - layout.nailLength * std::sin(theta);
            double cx = 0.0, cy = 0.0;
            if (NailLeavesTheSoil(slope, x0, yj, x1, y1, cx, cy)) {
                ShowErrorMessage("ERROR",
                                 FormatText("Nail intersects the slope multiple times - unable to "
                                            "generate reinforcement lines.  Nail %1d of layout %1d "
                                            "(head at X = %1.3f, Y = %1.3f) crosses the slope "
                                            "surface again at X = %1.3f, Y = %1.3f.",
                                            j + 1, slot, face, yj, cx, cy));
                break;
            }
            if (!AddNailLine(lines, set, layout.GetHorizontalSpacing(), x0, yj, layout.facing,
                             theta, layout.nailLength, "layout", slot))
                break;
        }
    }
    return lines;
}

// Uses the heads as they were entered: no slope is passed in, so unlike the layouts these nails
// are not checked against the face.
std::vector<s_GeneratedReinforcementLine> Cpp_NailData::GenerateForIndividualNails() {
    std::vector<s_GeneratedReinforcementLine> lines;
    int position = 0;
    for (const auto& nail : nails_.Nails()) {
        // Counted before the test, so the messages give a nail's place in the list even after
        // others were skipped.
        ++position;
        if (nail->nailType < 0 || nail->nailType >= NumberOfPropertySets()) {
            ShowErrorMessage("ERROR",
                             FormatText("Error for nail number %1d.  Nail type %1d is not one "
                                        "of the nail property sets.",
                                        position, nail->nailType));
            continue;
        }
        // The answer is not needed, since AddNailLine has shown the error and the next nail does
        // not depend on this one. The arctangent of 1 is an eighth of a turn, so dividing by 45
        // converts degrees to radians: 15 becomes about 0.262.
        AddNailLine(lines, nail->nailType, nail->horizontalSpacing, nail->headX, nail->headY,
                    nail->facing, nail->inclination * std::atan(1.0) / 45.0, nail->length, "nail",
                    position);
    }
    return lines;
}
