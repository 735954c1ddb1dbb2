/*
 * Holds the slope surface and derives the crack bottom and the water level in the crack from it.
 * The slope is typed into a dialog, read from an input file or generated as the upper envelope of
 * the profile lines, and each way ends by rebuilding the crack lines through SlopeChanged. The
 * order there is fixed: the bottom is made from a copy of the slope, then the water from a copy of
 * the bottom. The entered_ flag marks a slope supplied by the user, and only such a slope is
 * written back to the input file. The rest checks, prints and displays the slope and snaps points
 * to it.
 */
#include "profile/slope_geometry.h"

#include "core/data_error_output.h"
#include "core/echo_writer.h"
#include "core/exact_numbers.h"
#include "core/format_text.h"
#include "core/geometry.h"
#include "core/input_lines.h"
#include "core/kliven4_messages.h"
#include "core/message_boxes.h"
#include "core/output_settings.h"
#include "core/output_table.h"
#include "core/text_formats.h"
#include "graphics/line_table_dialogs.h"
#include "platform/state_reset.h"
#include "profile/profile_line.h"
#include "profile/profile_sweep.h"
#include "profile/slope_messages.h"

#include <algorithm>
#include <cmath>

namespace {

// Shared by the whole program. The display defaults are copied into an object when it is created
// or when ApplyDefaultDisplayFlags is called, so changing them leaves existing objects as they
// are.
bool g_slopeLineDefault = true;
bool g_slopePointsDefault = true;
bool g_slopePickFilters[2] = {true, true};
bool g_showCrackDefault = true;
bool g_showWaterDefault = true;

double FirstToLastDistance(const Cpp_Line& line) {
    const Cpp_PointXY* first = line.FirstPoint();
    const Cpp_PointXY* last = line.LastPoint();
    return first && last ? first->Distance(*last) : 0.0;
}

// Inserts a point at x when x lies strictly inside a segment, farther than e from both ends.
void InsertInside(Cpp_Line& line, double x, double y, double e) {
    for (const Cpp_PointXY* p = line.FirstPoint(); p && p->Next(); p = p->Next()) {
        const Cpp_PointXY* q = p->Next();
        // The ends are ordered first, so segments running left count too. An x at or within e of a
        // vertex inserts nothing, which avoids nearly coincident points, and a vertical segment
        // never qualifies.
        if (std::min(p->X(), q->X()) + e < x && x < std::max(p->X(), q->X()) - e) {
            line.InsertPointSortedByX(x, y);
            return;
        }
    }
}

// An indexable copy of the linked points, which the binary searches below need.
struct SlopeVertex {
    double x, y;
};

// The order counts as monotone when x never decreases, so vertical segments are allowed. When it
// is false the callers scan every segment instead of searching.
std::vector<SlopeVertex> SlopeVerticesOf(const Cpp_Line& line, bool& monotone) {
    std::vector<SlopeVertex> v;
    monotone = true;
    for (const Cpp_PointXY* p = line.FirstPoint(); p; p = p->Next()) {
        if (!v.empty() && p->X() < v.back().x) monotone = false;
        v.push_back({p->X(), p->Y()});
    }
    return v;
}

// Every point of line strictly inside a segment of reference (farther than e from both ends)
// takes the reference's elevation at its x (on the first such segment).
void TakeElevationsInside(Cpp_Line& line, const Cpp_Line& reference, double e) {
    bool monotone = true;
    const std::vector<SlopeVertex> r = SlopeVerticesOf(reference, monotone);
    if (r.size() < 2) return;
    for (Cpp_PointXY* p = line.FirstPoint(); p; p = p->Next()) {
        const double x = p->X();
        size_t from = 0, to = r.size() - 1;
        if (monotone) {
            // Only the segments whose x range holds x can qualify.
            const auto it = std::upper_bound(
                r.begin(), r.end(), x - e, [](double v, const SlopeVertex& w) { return v < w.x; });
            // One step back, to the vertex where the segment holding x begins: with vertices at 0,
            // 10, 20 and x = 15 the search finds 20 and the scan starts at 10.
            from = it == r.begin() ? 0 : static_cast<size_t>(it - r.begin()) - 1;
        }
        for (size_t k = from; k < to; ++k) {
            const SlopeVertex& a = r[k];
            const SlopeVertex& b = r[k + 1];
            if (monotone && a.x > x) break;
            // Points at a vertex of the reference, or outside its range, keep the elevation they
            // have. Only segments running from left to right can match.
            if (a.x + e < x && x < b.x - e) {
                p->SetY(ElevationOnSegment(a.x, a.y, b.x, b.y, x));
                break;
            }
        }
    }
}

// The target is emptied first, so both arguments must be different lines.
void CopyPoints(const Cpp_Line& from, Cpp_Line& to) {
    to.DeleteDescriptionAndPoints();
    Cpp_PointXY* last = nullptr;
    for (const Cpp_PointXY* p = from.FirstPoint(); p; p = p->Next())
        last = to.InsertPointAfter(last, p->X(), p->Y());
}

// Takes no file, so the caller has to set the output file beforehand.
void EchoPoint(int number, double x, double y, int decimals) {
    PrintSpaces(5);
    PrintInteger(number, 4);
    PrintDouble(x, 12, decimals);
    PrintDouble(y, 12, decimals, true);
}

// Must restore the same values as the initializers above; a new file-level default has to be added
// here as well.
void ResetSlopeGeometryDefaults() {
    g_slopeLineDefault = g_slopePointsDefault = true;
    g_slopePickFilters[0] = g_slopePickFilters[1] = true;
    g_showCrackDefault = g_showWaterDefault = true;
}
const platform::StateReset g_slopeGeometryReset(platform::ResetPhase::Profile,
                                                &ResetSlopeGeometryDefaults);

}  // namespace

void Cpp_SlopeLine::SetDefaultDisplayFlags(bool line, bool points) {
    g_slopeLineDefault = line;
    g_slopePointsDefault = points;
}

void Cpp_SlopeLine::ApplyDefaultDisplayFlags() {
    showLine_ = g_slopeLineDefault;
    showPoints_ = g_slopePointsDefault;
}

// Kind 0 turns on both filters, 10 only the first and 11 only the second; any other kind turns
// both off. GetPickFilter counts them from 1.
void Cpp_SlopeLine::SetPickFilter(int kind) {
    g_slopePickFilters[0] = kind == 0 || kind == 10;
    g_slopePickFilters[1] = kind == 0 || kind == 11;
}

bool Cpp_SlopeLine::GetPickFilter(int filter) {
    return (filter == 1 || filter == 2) && g_slopePickFilters[filter - 1];
}

Cpp_SlopeGeometry::Cpp_SlopeGeometry() { ApplyDefaultDisplayFlags(); }

void Cpp_SlopeGeometry::SetDefaultDisplayFlags(bool crack, bool water) {
    g_showCrackDefault = crack;
    g_showWaterDefault = water;
}

void Cpp_SlopeGeometry::ApplyDefaultDisplayFlags() {
    showCrack_ = g_showCrackDefault;
    showWater_ = g_showWaterDefault;
    slopeLine_.ApplyDefaultDisplayFlags();
}

void Cpp_SlopeGeometry::Transform(double a, double b, double c, double d) {
    for (Cpp_Line* line : {static_cast<Cpp_Line*>(&slopeLine_), &crackBottom_, &crackWater_}) {
        // All three lines take the same factors, so the crack lines keep fitting the slope without
        // being computed again. Cached slopes belong to the old coordinates and are dropped.
        line->Rescale(a, b, c, d);
        line->ClearSlopeCache();
    }
}

// Also clears entered_, so a caller that supplies new points has to set the flag after this call.
void Cpp_SlopeGeometry::DeleteAll() {
    slopeLine_.DeleteDescriptionAndPoints();
    crackBottom_.DeleteDescriptionAndPoints();
    crackWater_.DeleteDescriptionAndPoints();
    entered_ = false;
}

bool Cpp_SlopeGeometry::EnterPoints() {
    s_XYLineTable table;
    table.caption = "Enter points for slope geometry";
    slopeLine_.CopyToXYArray(table.points);
    // Kept for comparison, because the dialog edits the table in place.
    const std::vector<s_tagTypePointXY> shown = table.points;
    if (!SimpleXYLineGridDialogSlot().Get().Run(table)) return false;
    // The points left as they were change nothing: a slope made from the profile lines goes on
    // following them.
    const auto same = [](const s_tagTypePointXY& a, const s_tagTypePointXY& b) {
        return a.x == b.x && a.y == b.y;
    };
    // The lengths are compared too, so an added or removed row counts as a change.
    if (std::equal(shown.begin(), shown.end(), table.points.begin(), table.points.end(), same))
        return true;
    DeleteAll();
    for (const s_tagTypePointXY& p : table.points) slopeLine_.AddPoint(p.x, p.y);
    slopeLine_.NumberPoints();
    // An emptied table leaves no slope and the flag off; the crack lines are already gone, so
    // nothing has to be rebuilt.
    entered_ = !table.points.empty();
    if (entered_) SlopeChanged();
    return true;
}

// Rebuilds both crack lines after any change of the slope. They are emptied before anything else,
// so that without a crack or a slope no lines of the earlier state remain.
bool Cpp_SlopeGeometry::SlopeChanged(std::FILE* file) {
    const Cpp_Crack* crack = crackSource_ ? crackSource_() : nullptr;
    crackBottom_.DeleteDescriptionAndPoints();
    crackWater_.DeleteDescriptionAndPoints();
    if (!crack || !slopeLine_.HasPoints()) return true;
    // Both results are taken before they are combined, so a failure of the bottom does not skip
    // the water. The water needs the bottom's points and therefore comes second.
    const bool bottom = ComputeCrackBottom(*crack, file);
    const bool water = ComputeCrackWaterLevels(*crack);
    return bottom && water;
}

// Makes the slope from the highest profile line in each interval of the sweep. Errors in the
// profile data return before the old slope is touched. The entered_ flag is not set here, so a
// generated slope does not become input data by itself.
bool Cpp_SlopeGeometry::Generate(const Cpp_ProfileLineList& profile, bool echo, std::FILE* file) {
    Cpp_Errors errors(file);
    SetOutputFile(file);
    if (profile.IsEmpty()) return Cpp_SlopeMessages::NoProfileData5150();
    if (!profile.CheckEnoughPointsAndOrder(file)) {
        Cpp_SlopeMessages::BadProfileData5100();
        return false;
    }
    const Cpp_ProfileLineList::Sweep& s = profile.GetSweep();
    if (s.x.size() < 2) return Cpp_SlopeMessages::TooFewProfilePoints5210();

    Cpp_Line& slope = slopeLine_;
    slope.DeleteDescriptionAndPoints();
    Cpp_PointXY* last = nullptr;  // the tail, so that appending stays linear
    for (int i = 0; i < s.Intervals(); ++i) {
        int winner = -1;
        double best = 0.0;
        for (int li = 0; li < static_cast<int>(s.lines.size()); ++li) {
            const auto& cover = s.lines[li];
            if (!cover.Covers(i)) continue;
            // The elevation at the middle decides for the whole interval, which relies on lines
            // not crossing inside one. On a tie the earlier line wins.
            if (winner < 0 || cover.Middle(i) > best) {
                winner = li;
                best = cover.Middle(i);
            }
        }
        // A gap in the profile lines ends the work, and the part built so far is removed rather
        // than left as a truncated slope.
        if (winner < 0) {
            slope.DeleteDescriptionAndPoints();
            Cpp_SlopeMessages::NoSurfaceElevation5220(s.Midpoint(i));
            return false;
        }
        const double xl = s.x[i], xr = s.x[i + 1];
        const double yl = s.lines[winner].Left(i), yr = s.lines[winner].Right(i);
        // The left end is added only when it differs from the last point. If the surface ends at
        // (10, 5) and the next interval begins at (10, 8), both are kept and form a vertical step
        // of 3; if it begins at (10, 5), the point is shared.
        if (!last || !(last->X() == xl && last->Y() == yl))
            last = slope.InsertPointAfter(last, xl, yl);
        if (last->X() != xr) last = slope.InsertPointAfter(last, xr, yr);
    }
    slope.NumberPoints();
    if (echo) {
        PrintText("Slope Geometry Generated from Profile Lines", true);
        for (const Cpp_PointXY* p = slope.FirstPoint(); p; p = p->Next())
            PrintText(FormatText("X: %15.5f,     Y: %15.5f", p->X(), p->Y()), true);
    }
    // The result is not passed on: a crack that cannot be fitted does not make the generated slope
    // a failure.
    SlopeChanged(file);
    return true;
}

// Starts from the slope's own points and lowers them by the crack option. Option 0 leaves the line
// empty and succeeds; false means the slope has no segment or the finished bottom crosses it.
bool Cpp_SlopeGeometry::ComputeCrackBottom(const Cpp_Crack& crack, std::FILE* file) {
    Cpp_Errors errors(file);
    Cpp_Line& bottom = crackBottom_;
    bottom.DeleteDescriptionAndPoints();
    if (!slopeLine_.HasSegment()) return false;
    const int option = crack.GetCrackOption();
    if (option == 0) return true;
    CopyPoints(slopeLine_, bottom);
    // The tolerance grows with the size of the slope: from (0, 0) to (300, 40) the distance is
    // about 302.7 and e about 0.000003.
    const double e = 1e-8 * FirstToLastDistance(slopeLine_);
    if (option == 1) {
        // Works only at the slope's points and adds none.
        for (Cpp_PointXY* p = bottom.FirstPoint(); p; p = p->Next())
            p->SetY(p->Y() - crack.CrackDepth(p->X()));
    } else if (option == 2) {
        // One level, read at x = 0, is used to find where the slope passes through it.
        double level = 0.0;
        crack.CrackBottomElevation(0.0, level);
        for (Cpp_PointXY* p = bottom.FirstPoint(); p && p->Next(); p = p->Next()) {
            const Cpp_PointXY* q = p->Next();
            // Positive only when the level lies strictly between the two ends, so their elevations
            // differ and the division below has no zero divisor. From (0, 0) to (20, 10) with
            // level 4 the product is 24 and the new point lies at x = 0 + 4 * 20 / 10 = 8.
            if ((p->Y() - level) * (level - q->Y()) > 0.0) {
                const double x = p->X() == q->X() ? p->X()
                                                  : p->X() + (level - p->Y()) * (q->X() - p->X()) /
                                                                 (q->Y() - p->Y());
                p = bottom.InsertPointAfter(p, x, level);
            }
        }
        // Cuts off what stands above the level; lower points stay on the slope. The points
        // inserted above put the bend exactly where the slope meets the level.
        for (Cpp_PointXY* p = bottom.FirstPoint(); p; p = p->Next()) {
            double y = 0.0;
            if (crack.CrackBottomElevation(p->X(), y) && p->Y() > y) p->SetY(y);
        }
    } else if (option == 3 || option == 4) {
        // The crack's own points become vertices, so the bottom can bend there. Their zero
        // elevation is a placeholder that the next step replaces with the slope's elevation, which
        // must happen before the points are lowered.
        for (const Cpp_CrackPoint* c = crack.CrackPointList().Head(); c; c = c->Next())
            InsertInside(bottom, c->X(), 0.0, e);
        TakeElevationsInside(bottom, slopeLine_, e);
        for (Cpp_PointXY* p = bottom.FirstPoint(); p; p = p->Next()) {
            if (option == 3) {
                p->SetY(p->Y() - crack.CrackDepth(p->X()));
            } else {
                double y = 0.0;
                // The entered bottom counts only where it lies below the slope: with the slope at
                // 20, an entered 16 gives 16, while an entered 23 leaves 20.
                if (crack.CrackBottomElevation(p->X(), y) && p->Y() > y) p->SetY(y);
            }
        }
    }
    bottom.NumberPoints();
    bool monotone = true;
    const std::vector<SlopeVertex> sv = SlopeVerticesOf(slopeLine_, monotone);
    std::vector<const Cpp_PointXY*> nodes;
    // Runs parallel to sv: the same index gives the coordinates for the search and the point for
    // the test and the message.
    for (const Cpp_PointXY* s = slopeLine_.FirstPoint(); s; s = s->Next()) nodes.push_back(s);
    for (const Cpp_PointXY* b = bottom.FirstPoint(); b && b->Next(); b = b->Next()) {
        const double lo = std::min(b->X(), b->Next()->X());
        const double hi = std::max(b->X(), b->Next()->X());
        size_t first = 0;
        if (monotone) {
            const auto it = std::lower_bound(
                sv.begin(), sv.end(), lo, [](const SlopeVertex& w, double v) { return w.x < v; });
            // Starts one segment early, because the segment that reaches lo begins at the vertex
            // before it. For a bottom piece from 12 to 18 over slope vertices at 0, 10, 20, the
            // scan starts at 10.
            first = it == sv.begin() ? 0 : static_cast<size_t>(it - sv.begin()) - 1;
        }
        for (size_t l = first; l + 1 < nodes.size(); ++l) {
            if (monotone && sv[l].x > hi) break;
            const Cpp_PointXY* s = nodes[l];
            Cpp_PointXY point;
            if (SegmentsIntersect(*b, *b->Next(), *s, *s->Next(), e, point)) {
                // Points are numbered from 1 in the message. The first crossing ends the check,
                // and the computed bottom keeps its points.
                const int i = static_cast<int>(l) + 1;
                Cpp_SlopeMessages::CrackBottomIntersectsSlope5230(
                    i, i + 1, s->X(), s->Y(), s->Next()->X(), s->Next()->Y(), b->X(), b->Y(),
                    b->Next()->X(), b->Next()->Y());
                return false;
            }
        }
    }
    return true;
}

// Builds the water line on top of crackBottom_, so the bottom must have been computed for the same
// slope and crack. No crack or no water leaves the line empty and succeeds.
bool Cpp_SlopeGeometry::ComputeCrackWaterLevels(const Cpp_Crack& crack) {
    Cpp_Line& water = crackWater_;
    water.DeleteDescriptionAndPoints();
    if (!slopeLine_.HasSegment()) return false;
    const int option = crack.GetWaterOption();
    if (crack.GetCrackOption() == 0 || option == 0) return true;
    if (!crackBottom_.HasPoints()) return false;
    CopyPoints(crackBottom_, water);
    if (option == 1) {
        // The depth is measured up from the crack bottom: a slope at 20 with a crack depth of 4
        // and a water depth of 1.5 gives a bottom at 16 and water at 17.5.
        for (Cpp_PointXY* p = water.FirstPoint(); p; p = p->Next())
            p->SetY(p->Y() + crack.WaterDepth(p->X()));
    } else if (option == 2) {
        // The elevation is taken as given, without comparing it with the bottom; the drawing
        // hatches only where the water is higher.
        for (Cpp_PointXY* p = water.FirstPoint(); p; p = p->Next()) {
            double y = 0.0;
            if (crack.WaterSurfaceElevation(p->X(), y)) p->SetY(y);
        }
    } else if (option == 3 || option == 4) {
        const double e = 1e-8 * FirstToLastDistance(slopeLine_);
        const Cpp_CrackPoint* head = crack.WaterPointList().Head();
        for (const Cpp_CrackPoint* c = head; c; c = c->Next()) InsertInside(water, c->X(), 0.0, e);
        // Adds a vertex wherever the entered water line crosses the crack bottom, so that the
        // water surface can begin and end there and not at the nearest existing point.
        for (const Cpp_CrackPoint* c = head; c && c->Next(); c = c->Next()) {
            const Cpp_PointXY a(c->X(), c->Value()), b(c->Next()->X(), c->Next()->Value());
            for (const Cpp_PointXY* p = crackBottom_.FirstPoint(); p && p->Next(); p = p->Next()) {
                Cpp_PointXY point;
                if (SegmentsIntersect(a, b, *p, *p->Next(), e, point))
                    InsertInside(water, point.X(), point.Y(), e);
            }
        }
        if (head) InsertInside(water, head->X(), 0.0, e);
        // Puts the inserted points on the crack bottom first; option 3 then adds its depth to that
        // elevation.
        TakeElevationsInside(water, crackBottom_, e);
        for (Cpp_PointXY* p = water.FirstPoint(); p; p = p->Next()) {
            if (option == 3) {
                p->SetY(p->Y() + crack.WaterDepth(p->X()));
            } else {
                double y = 0.0;
                // Below the bottom the water line follows the bottom: with the bottom at 5, a
                // surface at 8 gives 8, while a surface at 3 leaves 5.
                if (crack.WaterSurfaceElevation(p->X(), y) && y > p->Y()) p->SetY(y);
            }
        }
    }
    water.NumberPoints();
    return true;
}

// Reads x, y pairs, several to a line if need be, until a blank line. After an error the points
// read so far stay in the slope and false is returned.
bool Cpp_SlopeGeometry::ReadInput(std::FILE* in, std::FILE* echoFile, bool echo) {
    Cpp_Errors errors(echoFile);
    SetOutputFile(echoFile);
    if (echo && echoFile) {
        Cpp_OutputTable table(echoFile);
        Cpp_OutputTable::SetTitleLine(1, "NEW SLOPE GEOMETRY DATA");
        Cpp_OutputTable::StartTable(10, 0, '*', true);
        PrintBlankLines(1);
    }
    DeleteAll();
    // Set after DeleteAll, which clears it. It stays set even when no points follow, but the
    // writer also asks for points.
    entered_ = true;
    const int decimals = CurrentOutputSettings().coordinateDecimals;
    int count = 0;
    Cpp_PointXY* tail = nullptr;
    bool ok = true;
    for (;;) {
        s_InputLineType line;
        line.maxValues = 0;
        // The end of the file is an error here, because the data must be closed by a blank line.
        if (!ReadNumberLine(in, line)) {
            Cpp_SlopeMessages::EndOfFile5030();
            ok = false;
            break;
        }
        if (line.numValues == 0) {
            if (line.blankLine || IsBlankLine(line.text)) break;
            Cpp_SlopeMessages::NonBlankTermination5000(line.text);
            ok = false;
            break;
        }
        // With an odd count the complete pairs are still stored before the error below: five
        // values give two points and then the message.
        const int pairs = line.numValues / 2;
        for (int k = 0; k < pairs; ++k) {
            // The heading waits for the first point, so an empty block prints none.
            if (echo && count == 0) {
                PrintSpaces(5);
                PrintText("Point       X           Y", true);
                PrintBlankLines(1);
            }
            const double x = line.values[2 * k], y = line.values[2 * k + 1];
            tail = slopeLine_.InsertPointAfter(tail, x, y);
            tail->SetNumber(++count);
            if (echo) EchoPoint(count, x, y, decimals);
        }
        if (line.numValues % 2 != 0) {
            Cpp_SlopeMessages::OddNumberOfValues5020(line.numValues, line.text);
            ok = false;
            break;
        }
    }
    // A block without points is valid input and means that the earlier slope is withdrawn.
    if (ok && count == 0 && echo)
        PrintText("All slope data have been deleted (\"cancelled\") and will be re-generated.",
                  true);
    // Also done after an error, so that the crack lines match the points that were kept. The
    // result of the read does not depend on it.
    SlopeChanged(echoFile);
    return ok;
}

bool Cpp_SlopeGeometry::CheckData(std::FILE* file) {
    Cpp_Errors errors(file);
    SetOutputFile(file);
    if (!slopeLine_.HasPoints()) return true;
    slopeLine_.SetOption(2, false);
    slopeLine_.SetOption(3, false);
    bool ok = slopeLine_.CheckDuplicatePoints(LINEKIND_SLOPE, true);
    // Duplicates are dealt with first, so the order and the number of points are judged on what
    // remains. After a failed check the next one runs only when the message status is not 0.
    if (ok || Cpp_KLIVEN4Messages::GetStatus() != 0) {
        if (!slopeLine_.CheckPointOrder(LINEKIND_SLOPE, true)) ok = false;
        if ((ok || Cpp_KLIVEN4Messages::GetStatus() != 0) &&
            !slopeLine_.CheckEnoughPoints(LINEKIND_SLOPE))
            ok = false;
    }
    const bool deleted = slopeLine_.DuplicatePointsDeleted();
    const bool reversed = slopeLine_.PointsReversed();
    if (file && (deleted || reversed)) {
        Cpp_OutputTable table(file);
        Cpp_OutputTable::SetTitleLine(1, "SLOPE GEOMETRY DATA - (Revised Data");
        Cpp_OutputTable::SetTitleLine(2, " with Points Reversed and/or Deleted)");
        Cpp_OutputTable::StartTable(22, 0, '*', true);
        PrintBlankLines(1);
        if (deleted && reversed)
            PrintText("Duplicate points have been deleted and points reversed.", true);
        else if (deleted)
            PrintText("Duplicate points have been deleted from the following.", true);
        else
            PrintText("The order of the following points has been reversed", true);
        PrintBlankLines(1);
        const int decimals = CurrentOutputSettings().coordinateDecimals;
        int n = 0;
        for (const Cpp_PointXY* p = slopeLine_.FirstPoint(); p; p = p->Next()) {
            PrintInteger(++n, 3);
            PrintDouble(p->X(), 12, decimals);
            PrintDouble(p->Y(), 12, decimals, true);
        }
    }
    // The checks can remove or reverse points, so the crack lines are rebuilt, whether or not a
    // file is given for the revised table.
    if (deleted || reversed) SlopeChanged(file);
    return ok;
}

// A slope that was not entered is skipped without an error, since it comes from the profile lines.
bool Cpp_SlopeGeometry::WriteInputDataFile(std::FILE* out) const {
    if (!entered_ || !slopeLine_.HasPoints()) return true;
    std::string format;
    std::fputs("SLOpe geometry data follow -\n", out);
    if (!Cpp_Strings::MakeNumberFormat(1, 20, CurrentOutputSettings().coordinateDecimals, format))
        return false;
    for (const Cpp_PointXY* p = slopeLine_.FirstPoint(); p; p = p->Next()) {
        std::fputs("     ", out);
        std::fputs(SeparatedField(ExactNumber(format, p->X())).c_str(), out);
        std::fputs(SeparatedField(ExactNumber(format, p->Y())).c_str(), out);
        std::fputs("\n", out);
    }
    // The blank line ends the block; ReadInput reports an error without it.
    std::fputs("\n", out);
    return true;
}

// Prints the title and column heading only; the rows come from PrintPoints, in the same columns.
void Cpp_SlopeGeometry::PrintComputedHeader(std::FILE* file, bool header) const {
    if (!file) return;
    Cpp_OutputTable table(file);
    Cpp_OutputTable::SetTitleLine(1, "NEW, COMPUTED SLOPE GEOMETRY DATA");
    Cpp_OutputTable::StartTable(26, 0, '*', header);
    PrintText("These slope geometry were generated from the Profile Lines.", true);
    PrintBlankLines(1);
    PrintSpaces(5);
    PrintText("Point       X           Y", true);
    PrintBlankLines(1);
}

void Cpp_SlopeGeometry::PrintPoints(std::FILE* file, int decimals) const {
    if (!file) return;
    SetOutputFile(file);
    int n = 0;
    for (const Cpp_PointXY* p = slopeLine_.FirstPoint(); p; p = p->Next())
        EchoPoint(++n, p->X(), p->Y(), decimals);
}

// Kind 1 moves the point horizontally, 2 vertically, 3 to the nearest perpendicular foot, and 4 to
// a nearby slope point or else to that foot. True does not mean that the point moved; snapped
// tells that. The warned flag keeps the message about a missing slope from appearing again.
bool Cpp_SlopeGeometry::SnapToSlope(void* window, int kind, double& x, double& y, bool& warned,
                                    double maxDistance, bool& snapped, double pickTolerance) const {
    snapped = false;
    if (!slopeLine_.HasSegment()) {
        if (kind == 0) return true;
        if (!warned)
            ShowErrorOnWindow(window, "ERROR",
                              "Unable to snap point to slope - there is no slope data.");
        warned = true;
        return false;
    }
    if (kind < 1 || kind > 4) return true;
    double nx = x, ny = y;
    // Tries the foot on every segment and keeps the nearest. For the point (3, 5) and the segment
    // (0, 0) to (10, 0), q is (3, 15), the foot (3, 0) and the distance 5. The outputs stay
    // unchanged when no foot falls on a segment.
    auto perpendicular = [&](double& fx, double& fy) {
        bool found = false;
        double best = 0.0;
        const Cpp_PointXY p(x, y);
        for (const Cpp_PointXY* a = slopeLine_.FirstPoint(); a->Next(); a = a->Next()) {
            const Cpp_PointXY* b = a->Next();
            const double dx = b->X() - a->X(), dy = b->Y() - a->Y();
            // The line through the point, perpendicular to the segment.
            const Cpp_PointXY q(x - dy, y + dx);
            Cpp_PointXY foot;
            if (!LineCrossesSegment(p, q, *a, *b, 0.0, foot)) continue;
            const double d = Distance(x, y, foot.X(), foot.Y());
            if (!found || d < best) {
                found = true;
                best = d;
                fx = foot.X();
                fy = foot.Y();
            }
        }
        return found;
    };
    if (kind == 1) {
        std::vector<double> xs, angles;
        // A slope that never reaches this elevation is no error: the point stays and no message is
        // shown.
        if (slopeLine_.XValuesAtY(y, xs, angles) == 0) return true;
        nx = xs[0];
        for (double v : xs)
            if (std::fabs(v - x) < std::fabs(nx - x)) nx = v;
    } else if (kind == 2) {
        bool outside = false;
        ny = slopeLine_.YLine(x, 3, outside);
        if (outside) {
            ShowErrorOnWindow(window, "ERROR", "Unable to snap point to slope.");
            return false;
        }
    } else if (kind == 3) {
        if (!perpendicular(nx, ny)) {
            ShowErrorOnWindow(window, "ERROR", "Unable to snap point to slope.");
            return false;
        }
    } else {
        s_PickType pick{x, y, pickTolerance};
        // A slope point within the pick tolerance takes precedence, even when a perpendicular foot
        // is closer.
        if (const Cpp_PointXY* p = slopeLine_.FindNearestPoint(pick)) {
            nx = p->X();
            ny = p->Y();
        } else if (!perpendicular(nx, ny)) {
            ShowErrorOnWindow(window, "ERROR",
                              "Unable to snap point to point on slope or segment of slope.");
            return false;
        }
    }
    const double moved = Distance(x, y, nx, ny);
    // A limit of zero or less means no limit. A point that would move as far as the limit or
    // farther stays where it is, and the call still returns true.
    if (maxDistance <= 0.0 || moved < maxDistance) {
        x = nx;
        y = ny;
        snapped = true;
    }
    return true;
}
