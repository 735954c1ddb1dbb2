// Joining selected lines of one family (profile, piezometric of one stage, reinforcement):
// two selected ends end to end, or every selected line that chains through end points that
// coincide exactly. The joined line takes the number and properties of the first selected
// item's line; the lines it was made of are gone and the selection is emptied.

#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_kinds.h"
#include "editing/selection/selection_list.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "porepressure/piezometric_line.h"
#include "profile/profile_line.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The family of a line item: 1 piezometric, 2 profile, 3 reinforcement, 0 none.
int Family(int kind) {
    const s_SelectionKindRow* row = FindSelectionKind(kind);
    // The flag is tested before the family, so a kind of one of the three families that lacks it
    // still answers 0.
    if (!row || !(row->flags & selection_flags::kJoinable)) return 0;
    switch (row->family) {
    case e_SelectionFamily::PiezometricLine: return 1;
    case e_SelectionFamily::ProfileLine: return 2;
    case e_SelectionFamily::Reinforcement: return 3;
    default: return 0;
    }
}

// The forces stay 0 for points that are not reinforcement points. SamePlace compares without a
// tolerance: ends at x = 10 and x = 10.000001 do not touch.
struct s_JoinPoint {
    double x = 0, y = 0;
    double longitudinal = 0, transverse = 0;
    bool SamePlace(const s_JoinPoint& o) const { return x == o.x && y == o.y; }
};
using Chain = std::vector<s_JoinPoint>;

// The points are copied by value because MakeJoinedLine removes the source lines before it adds
// the points to the new one.
Chain JoinPointsOf(const Cpp_Line& line) {
    Chain points;
    for (const Cpp_PointXY* p = line.FirstPoint(); p; p = p->Next()) {
        s_JoinPoint j{p->X(), p->Y()};
        if (const auto* r = dynamic_cast<const Cpp_ReinforcementPoint*>(p)) {
            j.longitudinal = r->longitudinalForce;
            j.transverse = r->transverseForce;
        }
        points.push_back(j);
    }
    return points;
}

// Appends the points; where the first coincides with the chain's last it is dropped and the
// kept point takes the mean forces.
void AppendJoined(Chain& chain, const Chain& points) {
    // Two lines of three points give five points when they touch and six when they do not; in that
    // case the new line runs straight across the gap. Forces of 100 and 60 at a shared point
    // become 80.
    size_t from = 0;
    if (!chain.empty() && !points.empty() && chain.back().SamePlace(points.front())) {
        chain.back().longitudinal = (chain.back().longitudinal + points.front().longitudinal) / 2;
        chain.back().transverse = (chain.back().transverse + points.front().transverse) / 2;
        from = 1;
    }
    chain.insert(chain.end(), points.begin() + static_cast<long>(from), points.end());
}

// The chain is taken by value, so the caller's own copy keeps its order.
Chain Reversed(Chain c) {
    std::reverse(c.begin(), c.end());
    return c;
}

// The lines of the join with the line whose number and properties the new line takes.
struct s_Join {
    Cpp_LineList* list = nullptr;
    int family = 0;
    // This line is also one of those removed, so it must not be read after the removal.
    const Cpp_Line* first = nullptr;
    std::vector<const Cpp_Line*> removed;
};

// Removes the joined lines and makes the new line with the first line's number and
// properties and the chain's points, numbered 1 to n.
void MakeJoinedLine(const s_Join& join, const Chain& chain) {
    const Cpp_Line& a = *join.first;
    // Whatever the new line takes from the first line is copied before the removal. The old lines
    // go before the new one is created, so the number is no longer held by one of them when it is
    // used again.
    const int number = a.GetNumber();
    const std::string description = a.HasDescription() ? a.Description() : std::string();
    Cpp_Line* made = nullptr;
    // The casts of the line and of the list rest on the family alone, so the family, the list and
    // the first line must belong together. Both join functions take them from the same first item.
    if (join.family == 1) {
        const double unitWeight = static_cast<const Cpp_PiezometricLine&>(a).UnitWeight();
        for (const Cpp_Line* line : join.removed) join.list->RemoveLine(line);
        made = static_cast<Cpp_PiezometricLineList*>(join.list)->CreateLine(number, unitWeight,
                                                                            description);
    } else if (join.family == 2) {
        const int material = static_cast<const Cpp_ProfileLine&>(a).GetMaterialNumber();
        for (const Cpp_Line* line : join.removed) join.list->RemoveLine(line);
        made =
            static_cast<Cpp_ProfileLineList*>(join.list)->CreateLine(number, material, description);
    } else {
        const auto& r = static_cast<const Cpp_ReinforcementLine&>(a);
        const double angle = r.GetAngle();
        const int option = r.GetForceOption();
        for (const Cpp_Line* line : join.removed) join.list->RemoveLine(line);
        auto* line = static_cast<Cpp_ReinforcementLineList*>(join.list)->AddNewLine(
            number, description.c_str(), angle, option);
        // Reinforcement points carry forces, so this branch adds its own points and returns before
        // the common loop, which passes x and y only.
        for (const s_JoinPoint& p : chain) line->AddPoint(p.x, p.y, p.longitudinal, p.transverse);
        line->NumberPoints();
        return;
    }
    for (const s_JoinPoint& p : chain) made->AddPoint(p.x, p.y);
    made->NumberPoints();
}

// The line of a live item of the family, in the list of the first item; null otherwise.
const Cpp_Line* LiveLine(const Cpp_SelectionList& list, const Cpp_Selection& item,
                         const Cpp_LineList* familyList, int family) {
    // IsLive comes first, so the item's kind and references are read only for an item that passed
    // it.
    if (!list.IsLive(&item) || Family(item.GetType()) != family || !item.TargetExists())
        return nullptr;
    const Cpp_Line* line = selection_edit::LineOf(item);
    // The line must be in the first item's list, because MakeJoinedLine removes every line from
    // that one list.
    return line && familyList->IndexOf(line) >= 0 ? line : nullptr;
}

}  // namespace

bool Cpp_SelectionList::SelectedLinesAreJoinable() const {
    const Cpp_Selection* first = GetNth(1);
    // Items count from 1, and GetNth gives null past the last, which also ends the loop below.
    if (Count() < 2 || !first) return false;
    const int family = Family(first->GetType());
    if (family == 0) return false;
    std::vector<SelectionRef> lines;
    for (int n = 1; const Cpp_Selection* s = GetNth(n); ++n) {
        if (Family(s->GetType()) != family) return false;
        // A join works within one list, so piezometric lines of different stages are refused.
        if (family == 1 && s->GetStage() != first->GetStage()) return false;
        const SelectionRef& line = s->GetItemReferences().ref1;
        // Each line counts once however many of its items are selected. Three points of one line
        // and one of another give two lines; three points of one line alone give one, which is
        // refused.
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
    }
    // Two distinct lines at least: the ends of one line join nothing.
    return lines.size() >= 2;
}

bool Cpp_SelectionList::JoinLinesCommand() {
    if (!SelectedLinesAreJoinable()) return false;
    // Exactly two selected line ends are joined even when they lie apart. Another selection, such
    // as one with a segment or a middle point, needs end points that coincide.
    if (Count() == 2 && IsLineEnd(*GetNth(1)) && IsLineEnd(*GetNth(2))) return JoinLines();
    return JoinLinesByPoints();
}

bool Cpp_SelectionList::JoinLines() {
    const Cpp_Selection* item1 = GetNth(1);
    const Cpp_Selection* item2 = GetNth(2);
    if (!item1 || !item2) return false;
    const int kind = item1->GetType();
    // Only the point kinds are accepted, since ref2 must name the selected end.
    if (kind != SEL_PIEZOMETRIC_POINT && kind != SEL_PROFILE_POINT &&
        kind != SEL_REINFORCEMENT_POINT)
        return false;
    s_Join join;
    join.family = Family(kind);
    join.list = selection_edit::LineListOf(*item1);
    if (!join.list) return false;
    const Cpp_Line* a = LiveLine(*this, *item1, join.list, join.family);
    const Cpp_Line* b = LiveLine(*this, *item2, join.list, join.family);
    if (!a || !b || a == b) return false;

    // A point that is not the line's first is taken as its last, so both items must be line ends.
    // JoinLinesCommand checks this before calling.
    const bool aStart = item1->GetItemReferences().ref2 == a->FirstPoint();
    const bool bStart = item2->GetItemReferences().ref2 == b->FirstPoint();
    const Chain pa = JoinPointsOf(*a), pb = JoinPointsOf(*b);
    Chain chain;
    // The two selected ends must meet in the middle, and line a keeps its direction in all four
    // cases. With a = A1 A2 and b = B1 B2, two starts give B2 B1 A1 A2, only a's start gives B1 B2
    // A1 A2, only b's start gives A1 A2 B1 B2, and two last points give A1 A2 B2 B1.
    if (aStart && bStart) {
        chain = Reversed(pb);
        AppendJoined(chain, pa);
    } else if (aStart) {
        chain = pb;
        AppendJoined(chain, pa);
    } else if (bStart) {
        chain = pa;
        AppendJoined(chain, pb);
    } else {
        chain = pa;
        AppendJoined(chain, Reversed(pb));
    }
    join.first = a;
    join.removed = {a, b};
    MakeJoinedLine(join, chain);
    // The selected items still refer to the removed lines, so the selection is emptied before the
    // change is noted.
    Clear();
    NoteModelChange();
    return true;
}

bool Cpp_SelectionList::JoinLinesByPoints() {
    const Cpp_Selection* item1 = GetNth(1);
    if (!item1) return false;
    s_Join join;
    join.family = Family(item1->GetType());
    join.list = selection_edit::LineListOf(*item1);
    if (join.family == 0 || !join.list) return false;

    // The distinct live lines in list order.
    std::vector<const Cpp_Line*> lines;
    for (int n = 1; const Cpp_Selection* s = GetNth(n); ++n) {
        const Cpp_Line* line = LiveLine(*this, *s, join.list, join.family);
        if (line && std::find(lines.begin(), lines.end(), line) == lines.end())
            lines.push_back(line);
    }
    // Runs parallel to lines: the same index gives a line and its points.
    std::vector<Chain> points;
    for (const Cpp_Line* line : lines) points.push_back(JoinPointsOf(*line));
    const auto touch = [](const Chain& p, const Chain& q) {
        // An empty chain has no front or back to read, so it touches nothing.
        if (p.empty() || q.empty()) return false;
        return p.front().SamePlace(q.front()) || p.front().SamePlace(q.back()) ||
               p.back().SamePlace(q.front()) || p.back().SamePlace(q.back());
    };

    // The first touching pair.
    size_t j = 0, k = 0;
    bool found = false;
    for (j = 0; j < lines.size() && !found; ++j)
        for (k = j + 1; k < lines.size() && !found; ++k) found = touch(points[j], points[k]);
    if (!found) return false;
    // Both loop counters step once more after the find, before the conditions end the loops. A
    // pair found at 0 and 1 leaves j = 1 and k = 2, and these steps bring them back.
    --j;
    --k;

    std::vector<bool> joined(lines.size(), false);
    bool reversed = false;
    Chain chain = points[j];
    Chain b = points[k];
    // The chain grows only at its back, so it is turned when its front is the end that touches.
    // The reversed flag records whether the chain now runs against line j.
    if (chain.front().SamePlace(b.front()) || chain.front().SamePlace(b.back())) {
        chain = Reversed(chain);
        reversed = true;
    }
    if (chain.back().SamePlace(b.back())) b = Reversed(b);
    AppendJoined(chain, b);
    joined[j] = joined[k] = true;

    // Passes repeat until one adds nothing, because a line may touch only after a later one has
    // joined. With A-B, D-E, B-C and C-D in this order, the start is A-B-C, the first pass skips
    // D-E and adds C-D, and the second adds D-E. A line joins once at most, so the loop ends.
    for (bool more = true; more;) {
        more = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (joined[i] || points[i].empty()) continue;
            Chain line = points[i];
            const bool atFirst =
                line.front().SamePlace(chain.front()) || line.back().SamePlace(chain.front());
            const bool atLast =
                line.front().SamePlace(chain.back()) || line.back().SamePlace(chain.back());
            if (!atFirst && !atLast) continue;
            joined[i] = true;
            more = true;
            // A line that touches both ends of the chain is attached once, at the front, which the
            // turn makes the back.
            if (atFirst) {
                chain = Reversed(chain);
                reversed = !reversed;
            }
            // The line is turned so that its front meets the chain's back, which lets AppendJoined
            // merge the shared point.
            if (line.back().SamePlace(chain.back())) line = Reversed(line);
            AppendJoined(chain, line);
        }
    }
    // After an odd number of turns the chain runs backwards; one more gives line j its own
    // direction again.
    if (reversed) chain = Reversed(chain);

    // This is the earliest of the collected lines that touches another. Selected lines outside its
    // chain are not removed and stay as they are.
    join.first = lines[j];
    for (size_t i = 0; i < lines.size(); ++i)
        if (joined[i]) join.removed.push_back(lines[i]);
    MakeJoinedLine(join, chain);
    Clear();
    NoteModelChange();
    return true;
}
