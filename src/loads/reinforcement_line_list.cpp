/*
 * Keeps the list of reinforcement lines: adds and replaces lines by number, reads and writes their
 * table in the input file, and checks their points, options and forces. Read and generated lines
 * both enter through AddNewLine, so a number given again replaces the line that held it. Check
 * runs its steps in a fixed order, with lines whose x falls turned round before lines are compared
 * with each other or with the slope. The display flags of a list are copies of defaults shared by
 * all lists, which sit in one static object with a reset function.
 */
#include <algorithm>
#include <cmath>

#include "core/data_error_output.h"
#include "core/echo_lines.h"
#include "core/format_text.h"
#include "core/geometry.h"
#include "core/kliven4_messages.h"
#include "core/preferences.h"
#include "core/world_rect.h"
#include "loads/data_lines.h"
#include "loads/load_messages.h"
#include "loads/reinforcement_line.h"
#include "platform/state_reset.h"

namespace {

// SetDefaultDisplayFlags fills this struct by position, so the order of the members must match the
// order of its arguments. All four are bool, and the compiler would not notice a swap.
struct s_DefaultFlags {
    bool lines = true;
    bool points = true;
    bool longitudinal = true;
    bool transverse = true;
};

// The object is built on the first call, so code that runs during static initialization can use it
// whatever the order of the source files.
s_DefaultFlags& Defaults() {
    static s_DefaultFlags flags;
    return flags;
}

// A status other than zero means go on. Check asks this after a failed step, once the messages of
// that step are out.
bool GoOnAfterError() { return Cpp_KLIVEN4Messages::GetStatus() != 0; }

// One segment of a line, for the checks between lines.
struct s_Segment {
    // Borrowed pointers into the list's lines and points: a segment is valid only while no line or
    // point is added, moved or removed.
    const Cpp_Line* line;
    int number;  // from 1 along the line
    const Cpp_PointXY* a;
    const Cpp_PointXY* b;
    // The box is already widened by the tolerance on every side, so box tests need no tolerance of
    // their own.
    double xmin;
    double xmax;
    double ymin;
    double ymax;
};

void ResetReinforcementDisplayDefaults() { Defaults() = s_DefaultFlags{}; }
const platform::StateReset g_reinforcementLineListReset(platform::ResetPhase::Loads,
                                                        &ResetReinforcementDisplayDefaults);

}  // namespace

Cpp_ReinforcementLineList::Cpp_ReinforcementLineList() : Cpp_LineList(LINEKIND_REINFORCEMENT) {
    ReloadDisplayFlags();
}

// Later changes of the defaults do not reach a list that exists until this is called on it again.
void Cpp_ReinforcementLineList::ReloadDisplayFlags() {
    displayLines = Defaults().lines;
    displayPoints = Defaults().points;
    displayLongitudinalForce = Defaults().longitudinal;
    displayTransverseForce = Defaults().transverse;
}

void Cpp_ReinforcementLineList::GetDefaultDisplayFlags(bool& lines, bool& points,
                                                       bool& longitudinal, bool& transverse) {
    lines = Defaults().lines;
    points = Defaults().points;
    longitudinal = Defaults().longitudinal;
    transverse = Defaults().transverse;
}

void Cpp_ReinforcementLineList::SetDefaultDisplayFlags(bool lines, bool points, bool longitudinal,
                                                       bool transverse) {
    Defaults() = {lines, points, longitudinal, transverse};
}

Cpp_ReinforcementLine* Cpp_ReinforcementLineList::AddNewLine(int number, const char* description,
                                                             double angleDegrees, int option) {
    // Runs until no line has the number, so duplicates go too. Pointers to a line that had this
    // number must not be used after the call.
    while (RemoveLineByNumber(number)) {}
    auto line = std::make_unique<Cpp_ReinforcementLine>(number, description, angleDegrees, option);
    return static_cast<Cpp_ReinforcementLine*>(Append(std::move(line)));
}

Cpp_ReinforcementLine* Cpp_ReinforcementLineList::AddEmptyLine() {
    // The free number is looked up before the new line joins the list, so the number the line
    // starts with cannot count as used.
    const int number = FirstUnusedNumber();
    auto* line = static_cast<Cpp_ReinforcementLine*>(NewLine());
    line->SetNumber(number);
    return line;
}

bool Cpp_ReinforcementLineList::GetExtents(double& xmin, double& xmax, double& ymin,
                                           double& ymax) const {
    Cpp_Extents extents;
    for (const auto& line : Lines()) {
        double a, b, c, d;
        // The four values are used only when the line reports extents; a line without them leaves
        // the total as it was.
        if (line->GetExtents(a, b, c, d)) extents.Add(a, b, c, d);
    }
    const s_WorldRect& r = extents.Rect();  // all zero when there is none
    xmin = r.xmin, xmax = r.xmax, ymin = r.ymin, ymax = r.ymax;
    return !extents.IsEmpty();
}

// Leaves y unchanged and returns false when no line has extents.
bool Cpp_ReinforcementLineList::GetLowestY(double& y) const {
    double xmin, xmax, ymin, ymax;
    if (!GetExtents(xmin, xmax, ymin, ymax)) return false;
    y = ymin;
    return true;
}

bool Cpp_ReinforcementLineList::DeletePoint(Cpp_Line* line, Cpp_PointXY* point) {
    if (!Cpp_LineList::DeletePoint(line, point)) return false;
    // The line is looked up in the list again before it is used, because the base call comes first
    // and the pointer is followed only if the line is still held. The links back to the previous
    // points must then be rebuilt to match the shortened chain.
    if (IndexOf(line) >= 0) static_cast<Cpp_ReinforcementLine*>(line)->RebuildBackLinks();
    return true;
}

// Gives 0 for an empty list, so numbering that continues from here starts at 1.
int Cpp_ReinforcementLineList::HighestNumber() const {
    int highest = 0;
    for (const auto& line : Lines()) highest = std::max(highest, line->GetNumber());
    return highest;
}

// The search starts from 0, so an empty list gives 0 and the result is never negative.
double Cpp_ReinforcementLineList::GetMaxForce() const {
    double m = 0.0;
    for (int i = 0; i < Count(); ++i) m = std::max(m, ReinforcementLineAt(i)->GetMaxForce());
    return m;
}

int Cpp_ReinforcementLineList::TotalPoints() const {
    int n = 0;
    for (const auto& line : Lines()) n += line->NumberOfPoints();
    return n;
}

void Cpp_ReinforcementLineList::AddGeneratedLines(
    const std::vector<s_GeneratedReinforcementLine>& lines, bool renumber) {
    int next = HighestNumber();
    for (const s_GeneratedReinforcementLine& g : lines) {
        const int number = renumber ? ++next : g.number;
        Cpp_ReinforcementLine* line = AddNewLine(number, g.description.c_str(), g.angle, g.option);
        Cpp_PointXY* last = nullptr;
        for (const s_ReinforcementLinePtType& computed : g.points) {
            // Each point goes through AsWritten before it is stored, so the list holds that form
            // and not the raw computed values.
            const s_ReinforcementLinePtType p = Cpp_ReinforcementLine::AsWritten(computed);
            last = line->AddPointAfter(last, p.x, p.y, p.longitudinalForce, p.transverseForce);
        }
    }
}

// Reads line after line until a blank data line ends the table, which is the only way to return
// true. A failure part way leaves the lines read so far in the list, and older lines they replaced
// are gone.
bool Cpp_ReinforcementLineList::ReadInput(std::FILE* input, std::FILE* echoFile, bool echo) {
    Cpp_Errors errors(echoFile);
    std::FILE* listing = echo ? echoFile : nullptr;
    if (listing) echo::StartTable(listing, 15, '*', {"NEW REINFORCEMENT LINE DATA"});
    // The flags tell lines of this table from older ones. A read that stopped early leaves some of
    // them set, so they are cleared before the first line.
    for (const auto& line : Lines()) line->SetEnteredInCurrentTable(false);
    const int ad = Cpp_KlivenSettings::AngleDecimals();

    loads::s_DataLine data;
    for (;;) {
        if (!loads::ReadDataLine(input, data)) return !Cpp_LoadErrors::Error5710();
        // A line without numbers ends the table only if it is blank; other text here is an error.
        if (data.values.empty()) {
            if (!data.blank) return !Cpp_LoadErrors::Error5740(data.text);
            long entered = 0, retained = 0;
            for (const auto& line : Lines()) {
                if (line->EnteredInCurrentTable())
                    ++entered;
                else
                    ++retained;
                line->SetEnteredInCurrentTable(false);
            }
            if (listing && retained > 0) {
                echo::Write(listing, FormatText("\nData entered for %1ld new reinforcement lines\n",
                                                entered));
                echo::Write(
                    listing,
                    FormatText("Data retained for %1ld old reinforcement lines - See earlier "
                               "input tables.\n",
                               retained));
            }
            return true;
        }
        const int number = data.Int(0);
        // Only the line number must be given: a missing angle counts as 0 and a missing option as
        // 1.
        const double angle = data.Count() >= 2 ? data.values[1] : 0.0;
        const int option = data.Count() >= 3 ? data.Int(2) : 1;
        if (listing) {
            echo::Write(listing,
                        FormatText("\n_________________ Reinforcement Line: %d _________________\n",
                                   number));
            if (!data.rest.empty())
                echo::Write(listing, FormatText("Description: %s\n", data.rest.c_str()));
            echo::Write(listing, FormatText("Maximum rotation angle: %1.*f degrees\n", ad, angle));
        }
        if (Cpp_Line* existing = FindLine(number)) {
            // A number may replace a line from an earlier table, but not one already read from
            // this table.
            if (existing->EnteredInCurrentTable()) return !Cpp_LoadErrors::Error5700(number);
            RemoveLineByNumber(number);
        }
        Cpp_ReinforcementLine* line = AddNewLine(number, data.rest.c_str(), angle, option);
        // Set before the points are read, so a repeat of the number further down is recognized.
        line->SetEnteredInCurrentTable(true);
        if (listing) {
            if (option == 1)
                echo::Write(listing, "Option 1 - Reinforcement forces are applied to both\n"
                                     "base of slice (slip surface) and sides of slices.\n");
            else if (option == 2)
                echo::Write(listing, "Option 2 - Reinforcement forces are applied to base\n"
                                     "           of slice (slip surface) only.\n");
            else
                echo::Write(listing, "UNRECOGNIZED OPTION FOR APPLYING REINFORCEMENT\n"
                                     "FORCES TO SLICES.\n");
            echo::Write(listing, "                               Longitudinal   Transverse\n"
                                 "Point      X            Y          Force         Force\n");
        }
        if (!line->ReadInput(input, listing != nullptr)) return false;
    }
}

bool Cpp_ReinforcementLineList::WriteKLIVEN4InputDataFile(std::FILE* file) const {
    // An empty list writes no heading, so the file then has no reinforcement block at all.
    if (IsEmpty()) return true;
    std::fprintf(file, "REInforcement line data follow -\n");
    for (int i = 0; i < Count(); ++i)
        if (!ReinforcementLineAt(i)->WriteInputData(file)) return false;
    // This blank line is what ReadInput takes as the end of the table.
    std::fprintf(file, "\n");
    return true;
}

// Returns true only if every step passed. A failed step ends the check at once unless the message
// status says to go on; the later steps then still run, but the result stays false. Lines may be
// reversed on the way, so the call can change the data.
bool Cpp_ReinforcementLineList::Check(double tolerance, const Cpp_Line* slope,
                                      std::FILE* echoFile) {
    Cpp_DataErrorOutput::SetErrorFile(echoFile);
    if (IsEmpty()) return true;
    // Without a positive tolerance it follows the size of the data: a longest line of 200 gives
    // 0.000002.
    const double tol = tolerance > 0.0 ? tolerance : 1e-8 * LongestLine();
    bool ok = true;
    auto stepFailed = [&](bool stepOk) {
        if (!stepOk) ok = false;
        return !stepOk && !GoOnAfterError();
    };

    // 1. Duplicate points.
    bool stepOk = true;
    // The &= form evaluates its right side even after a failure, so each line gets its turn to
    // report.
    for (int i = 0; i < Count(); ++i) stepOk &= ReinforcementLineAt(i)->CheckDuplicatePoints();
    if (stepFailed(stepOk)) return false;

    // 2. Point order, reversing lines whose x never increases.
    stepOk = true;
    for (int i = 0; i < Count(); ++i) {
        Cpp_ReinforcementLine* line = ReinforcementLineAt(i);
        const Cpp_PointXY* firstDecrease = nullptr;
        long pointNumber = 0;
        bool increases = false;
        long n = 1;
        for (const Cpp_PointXY* p = line->FirstPoint(); p && p->Next(); p = p->Next(), ++n) {
            if (p->Next()->X() < p->X() && !firstDecrease) {
                firstDecrease = p;
                pointNumber = n;
            }
            if (p->Next()->X() > p->X()) increases = true;
        }
        // Lines with fewer than two points, and lines whose x stays equal or only grows, need
        // nothing here.
        if (!firstDecrease) continue;
        // The coordinates are copied before the reversal, since the message must show the points
        // as they were entered.
        const double x1 = firstDecrease->X(), y1 = firstDecrease->Y();
        const double x2 = firstDecrease->Next()->X(), y2 = firstDecrease->Next()->Y();
        // x values 10, 5, 0 never grow, so the line is reversed to 0, 5, 10 and the step still
        // passes. With 0, 5, 3 the line turns back at point 2 after growing, which reversing
        // cannot cure, so the step fails.
        if (!increases) {
            line->ReversePoints();
            // Reversing changes which point comes before which, so the back links and point
            // numbers are made again before later steps use them.
            line->RebuildBackLinks();
            line->NumberPoints();
            line->SetOption(3, true);
            Cpp_LoadErrors::Error5890(true, line->GetNumber(), pointNumber, x1, y1, x2, y2);
        } else {
            Cpp_LoadErrors::Error5890(false, line->GetNumber(), pointNumber, x1, y1, x2, y2);
            stepOk = false;
        }
    }
    if (stepFailed(stepOk)) return false;

    // 3. Enough points.
    stepOk = true;
    for (const auto& line : Lines()) {
        const int n = line->NumberOfPoints();
        if (n == 0) {
            Cpp_LoadErrors::Error5860(line->GetNumber());
            stepOk = false;
        } else if (n == 1) {
            Cpp_LoadErrors::Error5870(line->GetNumber());
            stepOk = false;
        }
    }
    if (stepFailed(stepOk)) return false;

    // 4. Segments of different lines that cross or coincide (notices only).
    CheckSegmentsOfDifferentLines(tol);

    // 5. Option and forces.
    stepOk = true;
    for (int i = 0; i < Count(); ++i) stepOk &= ReinforcementLineAt(i)->CheckOptionAndForces();
    if (stepFailed(stepOk)) return false;

    // 6. Crossings of the slope line.
    if (slope && slope->HasSegment()) {
        stepOk = true;
        for (int i = 0; i < Count(); ++i)
            stepOk &= ReinforcementLineAt(i)->CheckSlopeIntersection(*slope);
        if (stepFailed(stepOk)) return false;

        // 7. Lines lying outside the soil, above the slope line.
        stepOk = true;
        for (int i = 0; i < Count(); ++i) {
            const Cpp_PointXY* outside = nullptr;
            // On false the call must have set the outside point, because it is marked without a
            // test for null.
            if (ReinforcementLineAt(i)->CheckInsideSoil(*slope, tol, &outside)) continue;
            AddPointMark(outside->X(), outside->Y());
            stepOk = false;
        }
        if (stepFailed(stepOk)) return false;
    }
    return ok;
}

// Compares only segments whose widened boxes meet, found by a sweep along x, and returns false if
// any two cross or coincide. Check ignores the result, so these notices never fail it.
bool Cpp_ReinforcementLineList::CheckSegmentsOfDifferentLines(double tolerance) {
    std::vector<s_Segment> segments;
    for (const auto& line : Lines()) {
        int n = 1;
        for (const Cpp_PointXY* p = line->FirstPoint(); p && p->Next(); p = p->Next(), ++n) {
            const Cpp_PointXY* q = p->Next();
            segments.push_back({line.get(), n, p, q, std::min(p->X(), q->X()) - tolerance,
                                std::max(p->X(), q->X()) + tolerance,
                                std::min(p->Y(), q->Y()) - tolerance,
                                std::max(p->Y(), q->Y()) + tolerance});
        }
    }
    // Pairs whose x ranges overlap, in the order of the lines and their segments.
    std::vector<size_t> order(segments.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Indices are sorted instead of the segments, because an index also records the place in the
    // list that the notices follow later.
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return segments[a].xmin < segments[b].xmin; });
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t i = 0; i < order.size(); ++i) {
        const s_Segment& a = segments[order[i]];
        // Sorted by xmin, the first segment that starts beyond a.xmax ends the inner loop: all
        // later ones start at least as far right.
        for (size_t j = i + 1; j < order.size() && segments[order[j]].xmin <= a.xmax; ++j) {
            const s_Segment& b = segments[order[j]];
            if (b.line == a.line || b.ymin > a.ymax || b.ymax < a.ymin) continue;
            // The smaller index goes first, so segments 3 and 0 are stored as (0, 3) and the line
            // earlier in the list comes first in the notice.
            pairs.emplace_back(std::min(order[i], order[j]), std::max(order[i], order[j]));
        }
    }
    std::sort(pairs.begin(), pairs.end());
    bool found = false;
    for (const auto& [i, j] : pairs) {
        const s_Segment& a = segments[i];
        const s_Segment& b = segments[j];
        s_tagTypePointXY first, second;
        double t1 = 0.0, t2 = 0.0;
        Cpp_PointXY crossing;
        // Overlap is tested before crossing, so segments lying on each other are reported as a
        // stretch and not as a single point. Collinear segments without overlap fall through to
        // the crossing test.
        if (SegmentsCollinear(*a.a, *a.b, *b.a, *b.b, tolerance, t1, t2) &&
            SegmentsOverlap(*a.a, *a.b, *b.a, *b.b, first, second)) {
            Cpp_LoadErrors::Notice5920(a.line->GetNumber(), a.number, a.a->X(), a.a->Y(), a.b->X(),
                                       a.b->Y(), b.line->GetNumber(), b.number, b.a->X(), b.a->Y(),
                                       b.b->X(), b.b->Y());
            AddSegmentMark(first.x, first.y, second.x, second.y);
            found = true;
        } else if (SegmentsIntersect(*a.a, *a.b, *b.a, *b.b, tolerance, crossing)) {
            Cpp_LoadErrors::Notice5930(a.line->GetNumber(), a.number, a.a->X(), a.a->Y(), a.b->X(),
                                       a.b->Y(), b.line->GetNumber(), b.number, b.a->X(), b.a->Y(),
                                       b.b->X(), b.b->Y(), crossing.X(), crossing.Y());
            AddPointMark(crossing.X(), crossing.Y());
            found = true;
        }
    }
    return !found;
}

// Reads none of its arguments and always passes.
bool Cpp_ReinforcementLineList::CheckAllInterfaces(int, const void*, int, std::FILE*) const {
    return true;
}
