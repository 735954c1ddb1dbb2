/*
 * Builds, copies, reads, writes and checks the point chain of a reinforcement line, whose nodes
 * each carry two forces. Nodes are allocated here and hung on the chain of the Cpp_Line base;
 * reading, copying and AddPoint all go through AddPointAfter, which sets the next and previous
 * links together. The loops follow Next(), and RebuildBackLinks can derive the previous links from
 * it again. The checks leave the line unchanged, report through Cpp_LoadErrors and return false
 * when they find an error.
 */
#include "loads/reinforcement_line.h"

#include <algorithm>
#include <cmath>

#include "core/data_error_output.h"
#include "core/echo_lines.h"
#include "core/exact_numbers.h"
#include "core/format_text.h"
#include "core/geometry.h"
#include "core/input_lines.h"
#include "core/preferences.h"
#include "loads/data_lines.h"
#include "loads/load_messages.h"

namespace {

// The forces of a node of a reinforcement line (a plain node, as line tools may insert, has
// none).
const Cpp_ReinforcementPoint* AsReinforcementPoint(const Cpp_PointXY* p) {
    return dynamic_cast<const Cpp_ReinforcementPoint*>(p);
}
// A plain node counts as force 0 here and in TransverseOf, so loops can run over a mixed chain
// without testing node types.
double LongitudinalOf(const Cpp_PointXY* p) {
    const auto* r = AsReinforcementPoint(p);
    return r ? r->longitudinalForce : 0.0;
}
double TransverseOf(const Cpp_PointXY* p) {
    const auto* r = AsReinforcementPoint(p);
    return r ? r->transverseForce : 0.0;
}

}  // namespace

// The setting can only raise the precision: a setting of 3 still gives 9, a setting of 12 gives
// 12.
int ReinforcementCoordinateDecimals() {
    return std::max(9, Cpp_KlivenSettings::CoordinateDecimals());
}

Cpp_ReinforcementPoint::Cpp_ReinforcementPoint(double x, double y, double longitudinal,
                                               double transverse)
    : Cpp_PointXY(x, y), longitudinalForce(longitudinal), transverseForce(transverse) {
    // All four corners start on the point itself, so until a diagram is drawn they describe one
    // without extent.
    longitudinalCornerHere = longitudinalCornerNext = {x, y};
    transverseCornerHere = transverseCornerNext = {x, y};
}

Cpp_ReinforcementLine::Cpp_ReinforcementLine(int number, const char* description,
                                             double angleDegrees, int option)
    : option_(option) {
    SetNumber(number);
    if (description) SetDescription(description);
    SetAngle(angleDegrees);
}

Cpp_ReinforcementLine::~Cpp_ReinforcementLine() = default;

Cpp_ReinforcementLine::Cpp_ReinforcementLine(const Cpp_ReinforcementLine& other)
    : Cpp_Line(other), option_(other.option_), angleDegrees_(other.angleDegrees_),
      angleRadians_(other.angleRadians_) {
    // Runs after the base copy and replaces whatever chain that left, so the nodes of the new line
    // are reinforcement points with their forces.
    CopyPointsOf(other);
}

Cpp_ReinforcementLine& Cpp_ReinforcementLine::operator=(const Cpp_ReinforcementLine& other) {
    // CopyPointsOf frees this line's points before it walks the other's, so without this test a
    // self-assignment would lose the chain.
    if (this != &other) {
        Cpp_Line::operator=(other);
        option_ = other.option_;
        angleDegrees_ = other.angleDegrees_;
        angleRadians_ = other.angleRadians_;
        CopyPointsOf(other);
    }
    return *this;
}

// Carrying the last node along keeps the copy linear in the number of points. Plain nodes of the
// other line become reinforcement points with zero forces.
void Cpp_ReinforcementLine::CopyPointsOf(const Cpp_ReinforcementLine& other) {
    FreeReinforcementPoints();
    Cpp_PointXY* last = nullptr;
    for (const Cpp_PointXY* p = other.FirstPoint(); p; p = p->Next()) {
        last = AddPointAfter(last, p->X(), p->Y(), LongitudinalOf(p), TransverseOf(p));
        // AddPointAfter takes no number, so the number is carried over separately.
        last->SetNumber(p->Number());
    }
}

void Cpp_ReinforcementLine::FreeReinforcementPoints() {
    // ReleasePoints detaches the chain and hands over its head, so from here on this function owns
    // the nodes and must delete each one.
    Cpp_PointXY* p = ReleasePoints();
    while (p) {
        // The link has to be read before the node that holds it is deleted.
        Cpp_PointXY* next = p->Next();
        delete p;
        p = next;
    }
}

Cpp_ReinforcementPoint* Cpp_ReinforcementLine::FirstReinforcementPoint() const {
    return static_cast<Cpp_ReinforcementPoint*>(FirstPoint());
}

Cpp_ReinforcementPoint* Cpp_ReinforcementLine::AddPoint(double x, double y, double longitudinal,
                                                        double transverse) {
    return AddPointAfter(LastPoint(), x, y, longitudinal, transverse);
}

Cpp_ReinforcementPoint* Cpp_ReinforcementLine::AddPointAfter(Cpp_PointXY* last, double x, double y,
                                                             double longitudinal,
                                                             double transverse) {
    auto* node = new Cpp_ReinforcementPoint(x, y, longitudinal, transverse);
    // With a last node the work is constant, whatever the length of the line. Passing a node that
    // is not the last would unhook the nodes behind it. After a plain node the cast gives null, so
    // the new point then has no previous link.
    if (last) {
        last->SetNext(node);
        node->previous = dynamic_cast<Cpp_ReinforcementPoint*>(last);
    } else {
        ReplacePoints(node);
    }
    return node;
}

Cpp_ReinforcementPoint* Cpp_ReinforcementLine::AddPointCopy(const Cpp_ReinforcementPoint& p) {
    return AddPoint(p.X(), p.Y(), p.longitudinalForce, p.transverseForce);
}

Cpp_ReinforcementPoint* Cpp_ReinforcementLine::InsertPoint(Cpp_ReinforcementPoint* after, double x,
                                                           double y, double longitudinal,
                                                           double transverse) {
    auto* node = new Cpp_ReinforcementPoint(x, y, longitudinal, transverse);
    Cpp_ReinforcementPoint* next = nullptr;
    if (after) {
        // The follower must be fetched before after->SetNext overwrites the only link to it.
        // Inserting B into A-C links B to C first, then A to B, and finally C back to B.
        next = after->NextPoint();
        node->SetNext(next);
        after->SetNext(node);
        node->previous = after;
    } else {
        // The old chain is taken off the line before the new node goes in, so it returns as the
        // tail of that node. On an empty line next is null and the node stands alone.
        next = static_cast<Cpp_ReinforcementPoint*>(ReleasePoints());
        node->SetNext(next);
        ReplacePoints(node);
    }
    if (next) next->previous = node;
    return node;
}

Cpp_ReinforcementPoint* Cpp_ReinforcementLine::GetLastPoint() const {
    // Null for an empty line, and also when the last node is a plain one.
    return dynamic_cast<Cpp_ReinforcementPoint*>(LastPoint());
}

Cpp_ReinforcementPoint*
Cpp_ReinforcementLine::GetPreviousPoint(const Cpp_ReinforcementPoint* point) const {
    // Searches along the next links instead of trusting point->previous, so it works while the
    // back links are stale. The first point, a point of another line and a point behind a plain
    // node all give null.
    Cpp_PointXY* previous = nullptr;
    for (Cpp_PointXY* p = FirstPoint(); p; p = p->Next()) {
        if (p == point) return dynamic_cast<Cpp_ReinforcementPoint*>(previous);
        previous = p;
    }
    return nullptr;
}

bool Cpp_ReinforcementLine::RebuildBackLinks() {
    Cpp_ReinforcementPoint* previous = nullptr;
    for (Cpp_PointXY* p = FirstPoint(); p; p = p->Next()) {
        auto* r = dynamic_cast<Cpp_ReinforcementPoint*>(p);
        if (r) r->previous = previous;
        // Behind a plain node r is null, so the point that follows it gets no previous link.
        previous = r;
    }
    return FirstPoint() != nullptr;
}

void Cpp_ReinforcementLine::DeleteAllPoints() {
    ClearDescription();
    FreeReinforcementPoints();
}

// Both units are stored and must change together, which is why the constructor also sets the angle
// through here: 90 degrees is kept with pi/2 radians.
void Cpp_ReinforcementLine::SetAngle(double degrees) {
    angleDegrees_ = degrees;
    angleRadians_ = degrees * GetPi() / 180.0;
}

// Compares magnitudes over both kinds of force, so a longitudinal -40 beside a transverse 25 gives
// 40. A line without points gives 0.
double Cpp_ReinforcementLine::GetMaxForce() const {
    double m = 0.0;
    for (const Cpp_PointXY* p = FirstPoint(); p; p = p->Next())
        m = std::max({m, std::fabs(LongitudinalOf(p)), std::fabs(TransverseOf(p))});
    return m;
}

int Cpp_ReinforcementLine::CopyPointsToArray(std::vector<s_ReinforcementLinePtType>& points) const {
    int n = 0;
    for (const Cpp_PointXY* p = FirstPoint(); p; p = p->Next(), ++n) {
        // The array grows but is not cut back: filling a vector of five from a line of three
        // points returns 3 and leaves the last two entries as they were. Callers must go by the
        // returned count, not by size().
        if (points.size() <= static_cast<size_t>(n)) points.resize(static_cast<size_t>(n) + 1);
        points[static_cast<size_t>(n)] = {p->X(), p->Y(), LongitudinalOf(p), TransverseOf(p)};
    }
    return n;
}

bool Cpp_ReinforcementLine::WriteInputData(std::FILE* file) const {
    const int angleDecimals = Cpp_KlivenSettings::AngleDecimals();
    const int coordinateDecimals = ReinforcementCoordinateDecimals();
    const int forceDecimals = Cpp_KlivenSettings::ForceDecimals();
    std::fprintf(file, "     %1d ", GetNumber());
    std::fputs(SeparatedField(ExactNumberText(FormatText("%10.*f", angleDecimals, angleDegrees_),
                                              angleDegrees_))
                   .c_str(),
               file);
    std::fprintf(file, "     %1d", option_);
    if (!Description().empty()) std::fprintf(file, " %s", Description().c_str());
    std::fprintf(file, "\n");
    // Each point takes one line of four fields, the grouping that ReadInput expects.
    for (const Cpp_PointXY* p = FirstPoint(); p; p = p->Next()) {
        auto field = [](int decimals, double value) {
            return SeparatedField(ExactNumberText(FormatText("%20.*f", decimals, value), value));
        };
        std::fputs(("          " + field(coordinateDecimals, p->X()) +
                    field(coordinateDecimals, p->Y()) + field(forceDecimals, LongitudinalOf(p)) +
                    field(forceDecimals, TransverseOf(p)) + "\n")
                       .c_str(),
                   file);
    }
    // ReadInput stops at this blank line; without it, reading would run on into whatever follows
    // the block.
    std::fprintf(file, "\n");
    return true;
}

s_ReinforcementLinePtType Cpp_ReinforcementLine::AsWritten(const s_ReinforcementLinePtType& point) {
    const auto rounded = [](double value, int decimals) {
        const double r = RoundThroughText(value, decimals);
        // Minus zero compares equal to 0.0, so a tiny negative value that rounds away, such as
        // -0.0001 at two decimals, comes out as plain zero.
        return r == 0.0 ? 0.0 : r;  // no minus zero
    };
    const int coordinateDecimals = ReinforcementCoordinateDecimals();
    const int forceDecimals = Cpp_KlivenSettings::ForceDecimals();
    return {rounded(point.x, coordinateDecimals), rounded(point.y, coordinateDecimals),
            rounded(point.longitudinalForce, forceDecimals),
            rounded(point.transverseForce, forceDecimals)};
}

bool Cpp_ReinforcementLine::ReadInput(std::FILE* input, bool echo) {
    std::FILE* echoFile = echo ? Cpp_DataErrorOutput::GetErrorFile() : nullptr;
    const int cd = Cpp_KlivenSettings::CoordinateDecimals();
    const int fd = Cpp_KlivenSettings::ForceDecimals();
    long count = 0;
    // New points go behind any the line already has. The end is looked up once and then carried
    // along in last.
    Cpp_PointXY* last = LastPoint();
    loads::s_DataLine line;
    for (;;) {
        if (!loads::ReadDataLine(input, line)) return !Cpp_LoadErrors::Error5720(GetNumber());
        // A line without numbers ends the block. If it holds text, message 5740 is issued, but the
        // points read so far stand and the result is still true.
        if (line.values.empty()) {
            if (!line.blank) Cpp_LoadErrors::Error5740(line.text);
            return true;
        }
        const int n = line.Count();
        if (n < 4) return !Cpp_LoadErrors::Error5770(GetNumber(), n, line.text);
        // One input line may hold several points: eight values give two, each as x, y,
        // longitudinal and transverse force.
        for (int i = 0; i + 4 <= n; i += 4) {
            // A coordinate whose arithmetic would overflow is refused here.
            if (!IsUsableCoordinate(line.values[i]) || !IsUsableCoordinate(line.values[i + 1]))
                return !Cpp_LoadErrors::Error5720(GetNumber());
            last = AddPointAfter(last, line.values[i], line.values[i + 1], line.values[i + 2],
                                 line.values[i + 3]);
            // Counts the points of this read from 1, so the echoed number differs from the
            // position in the line if points were there before.
            ++count;
            echo::Write(echoFile, FormatText("%3ld%13.*f%13.*f%14.*f%14.*f\n", count, cd,
                                             line.values[i], cd, line.values[i + 1], fd,
                                             line.values[i + 2], fd, line.values[i + 3]));
        }
        // Tested after the loop, so complete groups are already on the line when the error is
        // raised: ten values add two points and then report the two left over.
        if (n % 4 != 0) return !Cpp_LoadErrors::Error5810(GetNumber(), n, line.text);
    }
}

// Compares neighbours only, with exact equality; a line that returns to an earlier position later
// on is not reported. Equal forces give message 5840, differing forces 5850, and both make the
// check fail.
bool Cpp_ReinforcementLine::CheckDuplicatePoints() const {
    bool ok = true;
    const Cpp_PointXY* first = FirstPoint();
    int firstNumber = 1;
    const Cpp_PointXY* second = first ? first->Next() : nullptr;
    int secondNumber = 2;
    while (first && second) {
        if (first->X() == second->X() && first->Y() == second->Y()) {
            const double l1 = LongitudinalOf(first), t1 = TransverseOf(first);
            const double l2 = LongitudinalOf(second), t2 = TransverseOf(second);
            if (l1 == l2 && t1 == t2)
                Cpp_LoadErrors::Error5840(false, GetNumber(), firstNumber, first->X(), first->Y(),
                                          l1, t1, secondNumber, second->X(), second->Y(), l2, t2);
            else
                Cpp_LoadErrors::Error5850(GetNumber(), firstNumber, first->X(), first->Y(), l1, t1,
                                          secondNumber, second->X(), second->Y(), l2, t2);
            ok = false;
            // first stays put while duplicates follow, so each is reported against the start of
            // its run: if points 1, 2 and 3 coincide, the pairs are 1-2 and 1-3.
            second = second->Next();
            ++secondNumber;
        } else {
            first = second;
            firstNumber = secondNumber;
            second = second->Next();
            ++secondNumber;
        }
    }
    return ok;
}

bool Cpp_ReinforcementLine::CheckOptionAndForces() const {
    bool ok = true;
    if (option_ != ForcesOnSidesAndBase && option_ != ForcesOnBaseOnly) {
        Cpp_LoadErrors::Error5820(GetNumber());
        ok = false;
    }
    const Cpp_PointXY* first = FirstPoint();
    if (!first) return ok;
    // The loop starts at the second point and stops before the last, because zero forces at the
    // ends draw no notice. The notice does not change the result.
    long number = 2;
    for (const Cpp_PointXY* p = first->Next(); p && p->Next(); p = p->Next(), ++number)
        if (LongitudinalOf(p) == 0.0 && TransverseOf(p) == 0.0)
            Cpp_LoadErrors::Notice5940(GetNumber(), number);
    return ok;
}

bool Cpp_ReinforcementLine::CheckSlopeIntersection(const Cpp_Line& slope) const {
    if (!slope.HasSegment()) return true;
    bool ok = true;
    int i = 1;
    for (const Cpp_PointXY* r = FirstPoint(); r && r->Next(); r = r->Next(), ++i) {
        int j = 1;
        for (const Cpp_PointXY* s = slope.FirstPoint(); s && s->Next(); s = s->Next(), ++j) {
            Cpp_PointXY crossing;
            // Every pair of segments is tried, so one line can raise several messages. A crossing
            // of the line's second segment with the slope's first is reported as points 2-3 and
            // 1-2.
            if (SegmentsIntersect(*r, *r->Next(), *s, *s->Next(), 1e-6, crossing)) {
                Cpp_LoadErrors::Error5910(GetNumber(), i, i + 1, j, j + 1);
                ok = false;
            }
        }
    }
    return ok;
}

namespace {

// The highest point of the slope line at x (the top of a vertical stretch there); false where
// no segment spans x.
bool SurfaceAt(const Cpp_Line& slope, double x, double& y) {
    bool found = false;
    for (const Cpp_PointXY* s = slope.FirstPoint(); s && s->Next(); s = s->Next()) {
        const Cpp_PointXY* t = s->Next();
        const double x1 = s->X(), y1 = s->Y(), x2 = t->X(), y2 = t->Y();
        // Both ends count as inside, so a vertex is found through each segment that meets there.
        if (x < std::min(x1, x2) || x > std::max(x1, x2)) continue;
        // A vertical stretch is handled apart because the interpolation would divide by zero. On a
        // segment from (0,0) to (10,5), x = 4 gives 0 + 4 * 5 / 10 = 2.
        const double here = x1 == x2 ? std::max(y1, y2) : y1 + (x - x1) * (y2 - y1) / (x2 - x1);
        // Where several segments span x the highest wins. If none does, y is left untouched.
        if (!found || here > y) y = here;
        found = true;
    }
    return found;
}

}  // namespace

bool Cpp_ReinforcementLine::CheckInsideSoil(const Cpp_Line& slope, double tolerance,
                                            const Cpp_PointXY** outside) const {
    const Cpp_PointXY* first = nullptr;
    long firstNumber = 0, count = 0, number = 1, points = 0;
    for (const Cpp_PointXY* p = FirstPoint(); p; p = p->Next(), ++number, ++points) {
        double surface = 0.0;
        // With the surface at 2 and a tolerance of 0.1, a point at 2.05 passes and one at 2.2 is
        // counted.
        if (!SurfaceAt(slope, p->X(), surface) || p->Y() <= surface + tolerance) continue;
        if (!first) {
            first = p;
            firstNumber = number;
        }
        ++count;
    }
    // Written on success too, as null, so the caller need not preset it. The point still belongs
    // to the line.
    if (outside) *outside = first;
    if (!first) return true;
    // One message covers the whole line, so it waits until the loop has counted both the points
    // outside and the total.
    Cpp_LoadErrors::Error5970(GetNumber(), count, points, firstNumber, first->X(), first->Y());
    return false;
}
