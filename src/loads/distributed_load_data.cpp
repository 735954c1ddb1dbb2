/*
 * Keeps one stage's distributed load as a singly linked list of points it owns, or as the number
 * of a piezometric line to generate the points from. ReadInput fills one of the two from the input
 * block and WriteKLIVEN4InputDataFile writes it back in a form ReadInput accepts. Check puts the
 * points in left-to-right order where it can, renumbers them, and then compares their positions
 * and gradients with the slope line. Display defaults are shared by all objects of a stage and are
 * copied into an object by ReloadDisplayFlags.
 */
#include "loads/distributed_load_data.h"

#include <algorithm>
#include <cmath>

#include "core/data_error_output.h"
#include "core/echo_lines.h"
#include "core/exact_numbers.h"
#include "core/format_text.h"
#include "core/input_lines.h"
#include "core/message_boxes.h"
#include "core/preferences.h"
#include "graphics/line.h"
#include "loads/data_lines.h"
#include "loads/load_messages.h"
#include "platform/state_reset.h"

namespace {

struct s_StageDefaults {
    bool points = true;
    bool normal = true;
    bool shear = true;
};

s_StageDefaults& Defaults(int stage) {
    // Slot 1 belongs to stage 2 and slot 0 to every other stage number, so no argument can index
    // outside the array. The array is built on first use, so it is ready even when called during
    // static initialisation.
    static s_StageDefaults defaults[2];
    return defaults[stage == 2 ? 1 : 0];
}

const char* const kColumnHeads = "                                  Normal        Shear\n"
                                 "Point       X           Y        Pressure       Stress\n";

void ResetDistributedLoadDisplayDefaults() {
    Defaults(1) = s_StageDefaults{};
    Defaults(2) = s_StageDefaults{};
}
const platform::StateReset g_distributedLoadDataReset(platform::ResetPhase::Loads,
                                                      &ResetDistributedLoadDisplayDefaults);

}  // namespace

Cpp_DistributedLoadPoint::Cpp_DistributedLoadPoint(double x, double y, double normal, double shear)
    : Cpp_PointXY(x, y), normalStress(normal), shearStress(shear) {
    // Both diagrams start with no extent, their corners on the point itself, until a drawing sets
    // them.
    normalDiagram[0] = normalDiagram[1] = {x, y};
    shearDiagram[0] = shearDiagram[1] = {x, y};
}

// The point's number, its link and the stored diagram corners stay as they were.
void Cpp_DistributedLoadPoint::SetValues(double x, double y, double normal, double shear) {
    Set(x, y);
    normalStress = normal;
    shearStress = shear;
}

// Compares each neighbouring pair once. Equal x counts neither as a decrease nor as an increase,
// so vertical steps fit either direction. For x = 0, 5, 3, 8 the first decrease is at index 1 and
// increases is true, so the points do not run one way.
s_LoadPointOrder LoadPointOrder(const std::vector<s_DistributedLoadPoint>& points) {
    s_LoadPointOrder order;
    // Written as i + 1 < size because size - 1 would wrap round for an empty list. Lists of none
    // or one point leave the defaults, which count as one way.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        if (points[i + 1].x < points[i].x && order.firstDecrease < 0)
            order.firstDecrease = static_cast<int>(i);
        if (points[i + 1].x > points[i].x) order.increases = true;
    }
    return order;
}

std::string LoadPointOrderError(const std::vector<s_DistributedLoadPoint>& points) {
    const s_LoadPointOrder order = LoadPointOrder(points);
    if (order.OneWay()) return {};
    // Points that do not run one way have at least one decrease, so the index is not -1 here and i
    // + 1 is also in range.
    const auto i = static_cast<std::size_t>(order.firstDecrease);
    return FormatText("Error: Distributed load points must run one way in x, left to right or "
                      "right to left.  X decreases from point %d (X: %1.2f) to point %d (X: "
                      "%1.2f) and increases elsewhere.",
                      order.firstDecrease + 1, points[i].x, order.firstDecrease + 2,
                      points[i + 1].x);
}

Cpp_DistributedLoadData::~Cpp_DistributedLoadData() { DeleteAllPoints(); }

void Cpp_DistributedLoadData::InitForStage(int stage) {
    // The stage must be stored first, since the reload picks the defaults by it.
    stage_ = stage;
    ReloadDisplayFlags();
}

void Cpp_DistributedLoadData::ReloadDisplayFlags() {
    // Labels have no stage default, so showLabels keeps its value.
    const s_StageDefaults& d = Defaults(stage_);
    showPoints = d.points;
    showNormalStress = d.normal;
    showShearStress = d.shear;
}

void Cpp_DistributedLoadData::GetDefaultDisplayFlags(int stage, bool& points, bool& normal,
                                                     bool& shear) {
    const s_StageDefaults& d = Defaults(stage);
    points = d.points;
    normal = d.normal;
    shear = d.shear;
}

void Cpp_DistributedLoadData::SetDefaultDisplayFlags(int stage, bool points, bool normal,
                                                     bool shear) {
    // Objects that already exist keep their own flags until ReloadDisplayFlags is called on them.
    Defaults(stage) = {points, normal, shear};
}

// Appends in constant time through last_. The list keeps ownership of the returned node, so the
// pointer is good only until the point is removed or the list is emptied.
Cpp_DistributedLoadPoint* Cpp_DistributedLoadData::AddPoint(double x, double y, double normal,
                                                            double shear) {
    auto* node = new Cpp_DistributedLoadPoint(x, y, normal, shear);
    if (last_)
        last_->SetNext(node);
    else
        first_ = node;
    last_ = node;
    node->SetNumber(++count_);
    return node;
}

void Cpp_DistributedLoadData::DeleteAllPoints() {
    Cpp_PointXY* p = first_;
    while (p) {
        // The link is read before the node that holds it is freed.
        Cpp_PointXY* next = p->Next();
        delete p;
        p = next;
    }
    first_ = last_ = nullptr;
    // AddPoint numbers from this count, so the next point added is number 1 again.
    count_ = 0;
}

// Inserts without renumbering, so the new node and those after it do not carry their places as
// numbers until Check runs. A non-null previous must be a node of this list; that is not tested
// here.
Cpp_DistributedLoadPoint* Cpp_DistributedLoadData::LinkPoint(Cpp_DistributedLoadPoint* previous,
                                                             const s_DistributedLoadPoint& p) {
    auto* node = new Cpp_DistributedLoadPoint(p.x, p.y, p.normal, p.shear);
    // The follower is taken before previous is relinked, otherwise the rest of the list would be
    // lost.
    Cpp_DistributedLoadPoint* after = previous ? previous->NextPoint() : first_;
    node->SetNext(after);
    if (previous)
        previous->SetNext(node);
    else
        first_ = node;
    // With no follower the new node is the end, and AddPoint relies on last_ being right.
    if (!after) last_ = node;
    ++count_;
    return node;
}

bool Cpp_DistributedLoadData::RemovePoint(Cpp_DistributedLoadPoint* node) {
    Cpp_DistributedLoadPoint *previous = nullptr, *next = nullptr;
    // A singly linked node does not know its predecessor, so the search both finds it and proves
    // that the node belongs to this list before anything is freed.
    if (!node || !FindNeighbours(node, previous, next)) return false;
    if (previous)
        previous->SetNext(next);
    else
        first_ = next;
    // Removing the only point leaves previous null, so first_ and last_ both become null.
    if (!next) last_ = previous;
    --count_;
    delete node;
    return true;
}

bool Cpp_DistributedLoadData::FindNeighbours(const Cpp_DistributedLoadPoint* node,
                                             Cpp_DistributedLoadPoint*& previous,
                                             Cpp_DistributedLoadPoint*& next) const {
    previous = next = nullptr;
    // Only addresses are compared, so the node passed in is not read unless it is found in the
    // list. previous trails one step behind p and stays null when the first node matches.
    for (Cpp_DistributedLoadPoint* p = first_; p; previous = p, p = p->NextPoint())
        if (p == node) {
            next = p->NextPoint();
            return true;
        }
    // After a failed search previous points to the last node, so it is cleared to give the caller
    // null for both neighbours.
    previous = nullptr;
    return false;
}

std::vector<s_DistributedLoadPoint> Cpp_DistributedLoadData::GetPoints() const {
    std::vector<s_DistributedLoadPoint> points;
    for (const Cpp_DistributedLoadPoint* p = first_; p; p = p->NextPoint())
        points.push_back(p->GetPointRecord());
    return points;
}

// Replaces points only; the piezometric line setting is left as it is. Existing node pointers
// become invalid even when the records are the same.
void Cpp_DistributedLoadData::SetPoints(const std::vector<s_DistributedLoadPoint>& points) {
    DeleteAllPoints();
    for (const s_DistributedLoadPoint& p : points) AddPoint(p.x, p.y, p.normal, p.shear);
}

// The largest magnitude over both stresses, so a normal stress of -300 beside a shear stress of
// 120 gives 300. An empty list gives 0.
double Cpp_DistributedLoadData::GetMaxValue() const {
    double m = 0.0;
    for (const Cpp_DistributedLoadPoint* p = first_; p; p = p->NextPoint())
        m = std::max({m, std::fabs(p->normalStress), std::fabs(p->shearStress)});
    return m;
}

void Cpp_DistributedLoadData::ClearPiezometricLine() {
    usesPiezometricLine_ = false;
    piezometricLine_ = 0;
}

bool Cpp_DistributedLoadData::SetPiezometricLine(int number) {
    if (number < 1) {
        ShowErrorMessage("ERROR",
                         FormatText("Not a valid piezometric line number (= %d) for computing "
                                    "distributed loads.",
                                    number));
        return false;
    }
    // The question is asked only when there are points to lose. Answering no returns before either
    // the list or the line setting has been touched.
    if (count_ > 0 &&
        !AskYesNoOnMainWindow(
            "Discard distributed load points?",
            FormatText("There are already %d distributed load points that will be deleted if you "
                       "use a piezometric line to define the distributed loads.  Do you want to "
                       "delete the existing points and use a piezometric line to generate new "
                       "distributed loads?",
                       count_)))
        return false;
    UsePiezometricLine(number);
    return true;
}

void Cpp_DistributedLoadData::UsePiezometricLine(int number) {
    // Points and a line number are alternative sources of the load, so entered points go before
    // the line is set. The number is not checked here; SetPiezometricLine does that before
    // calling.
    DeleteAllPoints();
    piezometricLine_ = number;
    usesPiezometricLine_ = true;
}

void Cpp_DistributedLoadData::EchoRow(std::FILE* echoFile, long count,
                                      const Cpp_DistributedLoadPoint& p) const {
    const int cd = Cpp_KlivenSettings::CoordinateDecimals();
    const int sd = Cpp_KlivenSettings::StressDecimals();
    echo::Write(echoFile, FormatText("%4ld%12.*f%12.*f%13.*f%13.*f\n", count, cd, p.X(), cd, p.Y(),
                                     sd, p.normalStress, sd, p.shearStress));
}

// Reads until a blank line ends the block or a single number on the first line names a piezometric
// line. The old load is dropped before the first read, so after an error the object holds just
// what was read up to then. Error exits return the negated result of the message function.
bool Cpp_DistributedLoadData::ReadInput(std::FILE* input, std::FILE* echoFile, bool echo) {
    Cpp_Errors errors(echoFile);
    DeleteAllPoints();
    ClearPiezometricLine();
    if (echo && echoFile) {
        if (stage_ == 2)
            echo::StartTable(echoFile, 12, '2',
                             {"NEW DISTRIBUTED LOAD DATA - SECOND/THIRD-STAGE COMPUTATIONS"});
        else
            echo::StartTable(echoFile, 11, '*',
                             {"NEW DISTRIBUTED LOAD DATA - CONVENTIONAL/FIRST-STAGE COMPUTATIONS"});
        echo::Write(echoFile, kColumnHeads);
        echo::Write(echoFile, "\n");
    }
    bool firstLine = true;
    long count = 0;
    loads::s_DataLine line;
    for (;;) {
        // The block needs a closing blank line when it lists points, so running out of file here
        // is an error even after good points.
        if (!loads::ReadDataLine(input, line)) return !Cpp_LoadErrors::Error5300(stage_);
        if (line.values.empty()) {
            // A line without numbers is either text, which is an error, or blank, which ends the
            // block. A blank first line means the load was deleted on purpose, and that still
            // counts as success.
            if (!line.blank) return !Cpp_LoadErrors::Error5330(stage_, line.text);
            if (firstLine && echo)
                echo::Write(echoFile, "All Distributed Load Data Has Been Deleted - No Distributed "
                                      "Loads Currently Exist.\n");
            return true;
        }
        // One number names a piezometric line only on the first line. Later on, a lone number
        // falls through to the test for groups of four and is reported there.
        if (firstLine && line.Count() == 1) {
            const int number = line.Int(0);
            if (number < 1) return !Cpp_LoadErrors::Error5320(number, stage_, line.text);
            usesPiezometricLine_ = true;
            piezometricLine_ = number;
            echo::Write(echoFile,
                        FormatText("Distributed loads will be generated from piezometric line "
                                   "number %d\nSee Output Table number %d\n\n",
                                   number, stage_ == 2 ? 28 : 27));
            return true;
        }
        const int n = line.Count();
        // A line may hold several points of four numbers each: 8 numbers give two points. With 6
        // numbers the first four are added and echoed, and then the two left over cause the error
        // after the loop.
        for (int i = 0; i + 4 <= n; i += 4) {
            // A coordinate whose arithmetic would overflow is refused here.
            if (!IsUsableCoordinate(line.values[i]) || !IsUsableCoordinate(line.values[i + 1]))
                return !Cpp_LoadErrors::Error5300(stage_);
            Cpp_DistributedLoadPoint* p = AddPoint(line.values[i], line.values[i + 1],
                                                   line.values[i + 2], line.values[i + 3]);
            EchoRow(echoFile, ++count, *p);
        }
        if (n % 4 != 0) return !Cpp_LoadErrors::Error5380(stage_, n, line.text);
        firstLine = false;
    }
}

// The piezometric line takes precedence over the points. With neither, nothing is written, not
// even the heading, and the result is still true.
bool Cpp_DistributedLoadData::WriteKLIVEN4InputDataFile(std::FILE* file) const {
    if (usesPiezometricLine_) {
        std::fprintf(file, "DIStributed load data follow -\n");
        std::fprintf(file, "     %1ld = Piezometric line for generating distributed loads\n",
                     static_cast<long>(piezometricLine_));
        // No blank line is needed in this form, because ReadInput stops right after the single
        // number.
        return true;
    }
    if (!first_) return true;
    const int cd = Cpp_KlivenSettings::CoordinateDecimals();
    const int sd = Cpp_KlivenSettings::StressDecimals();
    std::fprintf(file, "DIStributed load data follow -\n");
    auto field = [](int decimals, double value) {
        return SeparatedField(ExactNumberText(FormatText("%15.*f", decimals, value), value));
    };
    for (const Cpp_DistributedLoadPoint* p = first_; p; p = p->NextPoint())
        std::fputs(("    " + field(cd, p->X()) + field(cd, p->Y()) + field(sd, p->normalStress) +
                    field(sd, p->shearStress) + "\n")
                       .c_str(),
                   file);
    // This blank line is what ends the list of points for ReadInput.
    std::fprintf(file, "\n");
    return true;
}

void Cpp_DistributedLoadData::PrintData(int lineNumber, std::FILE* echoFile) const {
    if (!echoFile) return;
    echo::StartTable(echoFile, stage_ == 2 ? 28 : 27, stage_ == 2 ? '2' : '*',
                     {stage_ == 2
                          ? "DISTRIBUTED LOADS GENERATED - SECOND/THIRD-STAGE COMPUTATIONS"
                          : "DISTRIBUTED LOADS GENERATED - CONVENTIONAL/FIRST-STAGE COMPUTATIONS",
                      FormatText("(Generated from piezometric line number %d)", lineNumber)});
    echo::Write(echoFile, kColumnHeads);
    echo::Write(echoFile, "\n");
    long count = 0;
    // Rows are numbered by their place in the list, not by the number stored in the point.
    for (const Cpp_DistributedLoadPoint* p = first_; p; p = p->NextPoint())
        EchoRow(echoFile, ++count, *p);
    if (count == 0)
        echo::Write(echoFile,
                    "No distributed loads - the piezometric line is nowhere above the slope.\n");
}

// Turns each link round in one pass, without allocating. For A, B, C the links become C to B to A,
// with first_ at C and last_ at A. Nodes keep their old numbers, so Check renumbers after this.
void Cpp_DistributedLoadData::ReverseOrder() {
    Cpp_DistributedLoadPoint* previous = nullptr;
    Cpp_DistributedLoadPoint* p = first_;
    // The old first node becomes the end; this must be saved before the loop because first_ is
    // overwritten afterwards.
    last_ = first_;
    while (p) {
        Cpp_DistributedLoadPoint* next = p->NextPoint();
        p->SetNext(previous);
        previous = p;
        p = next;
    }
    first_ = previous;
}

// May change the list's order and the points' numbers, even when it returns false. An empty list
// passes at once, and the last loop depends on that, since it reads first_->Next() without a test.
// Errors do not stop the check, so one run reports as much as it can.
bool Cpp_DistributedLoadData::Check(const Cpp_Line* slope, std::FILE* echoFile) {
    Cpp_DataErrorOutput::SetErrorFile(echoFile);
    if (!first_) return true;
    if (count_ == 1) Cpp_LoadErrors::Error5430(stage_);

    // Points entered right to left are turned round; points whose x turns back are reported and
    // left as they are. The messages then name the points by their places, the numbers a save
    // gives them.
    const std::vector<s_DistributedLoadPoint> points = GetPoints();
    const s_LoadPointOrder order = LoadPointOrder(points);
    bool ok = true;
    if (order.firstDecrease >= 0) {
        const auto i = static_cast<std::size_t>(order.firstDecrease);
        // Any decrease is reported. The first argument is 1 when x never increases and the list
        // can be reversed, and 0 when x turns back. For x = 8, 5, 2 it is 1 and the list becomes
        // 2, 5, 8; for x = 0, 5, 3 it is 0 and the result is false.
        Cpp_LoadErrors::Error5450(order.increases ? 0 : 1, stage_, static_cast<long>(i) + 1,
                                  points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
        if (order.increases)
            ok = false;
        else
            ReverseOrder();
    }
    long number = 0;
    // Done after the possible reversal, so that numbers match the final places in the messages
    // that follow.
    for (Cpp_DistributedLoadPoint* p = first_; p; p = p->NextPoint()) p->SetNumber(++number);

    // Without a slope line there is nothing to compare with, so only the order of the points
    // decides the result.
    if (!slope || !slope->HasPoints()) {
        Cpp_LoadErrors::Warning5420();
        return ok;
    }
    const double tolerance = 1.0;
    // A segment is named by the number of its first point.
    for (const Cpp_DistributedLoadPoint* p = first_; p; p = p->NextPoint()) {
        const double x = p->X(), y = p->Y();
        bool onSlope = false;
        // The search stops at the first slope segment that accepts the point. A point at a shared
        // vertex may fail on one segment and still pass on the next.
        for (const Cpp_PointXY* s = slope->FirstPoint(); s && s->Next() && !onSlope;
             s = s->Next()) {
            const Cpp_PointXY* t = s->Next();
            if (!(s->X() <= x && x <= t->X())) continue;
            if (t->X() != s->X()) {
                // Linear interpolation along the segment. From (0, 10) to (20, 20), x = 5 gives
                // 12.5, so a load point at y = 13 passes with a difference of 0.5 and one at y =
                // 14 fails with 1.5.
                const double ys = s->Y() + (t->Y() - s->Y()) * (x - s->X()) / (t->X() - s->X());
                onSlope = std::fabs(ys - y) < tolerance;
            } else {
                // On a vertical segment interpolation would divide by zero, and every y between
                // the line's lowest and highest at this x is on it. The tolerance is not applied
                // here.
                bool outside = false;
                const double lowest = slope->YLine(x, VERTICAL_LOWEST, outside);
                const double highest = slope->YLine(x, VERTICAL_HIGHEST, outside);
                onSlope = lowest <= y && y <= highest;
            }
        }
        if (!onSlope) {
            Cpp_LoadErrors::Error5440(p->Number(), stage_, x, y);
            ok = false;
        }
    }

    // Compares the gradient of each load segment with those of slope segments it overlaps in x.
    // The loop ends at the last point, which starts no segment.
    for (const Cpp_DistributedLoadPoint* p = first_; p->Next(); p = p->NextPoint()) {
        const Cpp_DistributedLoadPoint* q = p->NextPoint();
        const long segment = p->Number();
        // A segment with no stress at either end carries no load, so its shape does not matter.
        if (p->normalStress == 0.0 && p->shearStress == 0.0 && q->normalStress == 0.0 &&
            q->shearStress == 0.0)
            continue;
        const double a = p->X(), b = q->X();
        // A vertical load segment has no finite gradient.
        if (a == b) continue;
        const double loadSlope = (q->Y() - p->Y()) / (b - a);
        for (const Cpp_PointXY* s = slope->FirstPoint(); s && s->Next(); s = s->Next()) {
            const double s1 = s->X(), s2 = s->Next()->X();
            double overlap;
            // Takes the length in x shared by the two segments. For a load from 10 to 20, a slope
            // segment from 12 to 15 shares 3, one from 18 to 25 shares 2 and one from 5 to 14
            // shares 4.
            if (a <= s1 && s2 <= b)
                overlap = s2 - s1;
            else if (a <= s1 && s1 <= b)
                overlap = b - s1;
            else if (a <= s2 && s2 <= b)
                overlap = s2 - a;
            else
                continue;
            // Segments that merely touch at an end share no length and are not compared. The
            // second test keeps a vertical slope segment out of the division below.
            if (overlap <= 0.0001 || s1 == s2) continue;
            const double slopeSlope = (s->Next()->Y() - s->Y()) / (s2 - s1);
            // Gradients are compared as rise over run, so 0.5 against 0.5002 is already reported.
            if (std::fabs(slopeSlope - loadSlope) >= 0.0001) {
                Cpp_LoadErrors::Error5480(segment, stage_, p->Number(), p->X(), p->Y(), q->Number(),
                                          q->X(), q->Y());
                ok = false;
                // One mismatch is enough, so each load segment is reported once at most.
                break;
            }
        }
    }
    return ok;
}
