/*
 * Stores selection records in one deque and, at the same index in a second deque, the model
 * generation each was taken in. Raising the shared counter makes all earlier records stale without
 * touching them, and code that follows a record's pointers into the model asks IsLive first. Band
 * and box selection turn pixel corners into a world-coordinate test and pass it to one common walk
 * over profile and reinforcement points. Two lists built on first use serve the whole program;
 * their reset also starts a new generation.
 */
#include "editing/selection/selection_list.h"

#include "core/point_xy.h"
#include "graphics/graphics.h"
#include "graphics/render_context.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "model/program_state.h"
#include "platform/device_context.h"
#include "profile/profile_line.h"
#include "registry/view_preparations.h"

#include <cmath>
#include <span>

unsigned long Cpp_SelectionList::generation_ = 0;

// Both deques must grow and shrink at the same end together, since IsLive pairs them by index.
void Cpp_SelectionList::PushBack(const Cpp_Selection& record) {
    nodes_.push_back(record);
    generations_.push_back(generation_);
}

void Cpp_SelectionList::PushFront(const Cpp_Selection& record) {
    nodes_.push_front(record);
    generations_.push_front(generation_);
}

Cpp_Selection* Cpp_SelectionList::Add(Cpp_Kliven4DataSet* dataSet, int stage, int kind,
                                      SelectionRef line, SelectionRef point) {
    // The record is filled before anything is pushed, so a rejected kind leaves the list unchanged
    // and gives null.
    Cpp_Selection record;
    try {
        record.SetPointItem(dataSet, stage, kind, line, point);
    } catch (const Cpp_Selection::Exc_BadTypeOfPointSelection&) {
        return nullptr;
    }
    PushBack(record);
    // A deque keeps its elements in place when it grows at either end, so this pointer survives
    // later additions and ends with the node's removal.
    return &nodes_.back();
}

Cpp_Selection* Cpp_SelectionList::AddItem(Cpp_Kliven4DataSet* dataSet, int stage, int kind,
                                          const s_SelectionReferences& references) {
    Cpp_Selection record;
    record.SetFromValues(dataSet, stage, kind, references);
    PushBack(record);
    return &nodes_.back();
}

bool Cpp_SelectionList::AddCopy(const Cpp_Selection& record) {
    PushBack(record);
    return true;
}

void Cpp_SelectionList::Clear() {
    nodes_.clear();
    generations_.clear();
}

void Cpp_SelectionList::ClearAndErase() {
    while (!nodes_.empty()) {
        // Liveness is tested before the pops, while the node still has its generation. A stale
        // record may point at a deleted entity, so it is dropped without erasing.
        if (IsLive(&nodes_.back())) nodes_.back().Erase();
        nodes_.pop_back();
        generations_.pop_back();
    }
}

Cpp_Selection* Cpp_SelectionList::GetLast() { return nodes_.empty() ? nullptr : &nodes_.back(); }

Cpp_Selection* Cpp_SelectionList::GetNth(int n) {
    // With three nodes, n = 4 gives null, which is what ends the loops that count up from 1.
    return n >= 1 && n <= Count() ? &nodes_[static_cast<size_t>(n - 1)] : nullptr;
}

const Cpp_Selection* Cpp_SelectionList::GetNth(int n) const {
    return n >= 1 && n <= Count() ? &nodes_[static_cast<size_t>(n - 1)] : nullptr;
}

bool Cpp_SelectionList::AllOfOneType() const {
    if (nodes_.empty()) return false;
    for (const Cpp_Selection& s : nodes_)
        if (s.GetType() != nodes_.front().GetType()) return false;
    return true;
}

// There is one saved value, so calls don't nest: with the filter on, a second call before
// RestoreOption saves false and the restore leaves it off.
bool Cpp_SelectionList::SaveOption() {
    const bool previous = kindFilter_;
    savedKindFilter_ = kindFilter_;
    kindFilter_ = false;
    return previous;
}

// Matches by address, so a copy of a record, or a node of another list, answers false.
bool Cpp_SelectionList::IsLive(const Cpp_Selection* node) const {
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (&nodes_[i] == node) return generations_[i] == generation_;
    return false;
}

// Band and box selection.

namespace {

struct s_Box {
    double xmin, xmax, ymin, ymax;
};

}  // namespace

// Appends without emptying the list or looking for duplicates. Points that are not displayed are
// skipped even when the kind filter is off.
void Cpp_SelectionList::AddInsidePoints(Cpp_Kliven4DataSet* dataSet,
                                        const std::function<bool(double, double)>& inside) {
    const Cpp_ProfileLineList& profile = dataSet->ProfileLines();
    if (profile.GetShowPoints() && (!kindFilter_ || Cpp_ProfileLineList::GetPickFilter(1))) {
        for (const auto& line : profile.Lines())
            for (Cpp_PointXY* p = line->FirstPoint(); p; p = p->Next())
                if (inside(p->X(), p->Y()))
                    if (Cpp_Selection* s = Add(dataSet, 0, SEL_PROFILE_POINT, line.get(), p))
                        s->RedrawHighlighted();
    }
    const Cpp_ReinforcementLineList& rein = *dataSet->ReinforcementLines();
    if (rein.GetDisplayPoints() &&
        (!kindFilter_ || Cpp_ReinforcementLineList::GetSelectionFilterD())) {
        for (const auto& line : rein.Lines())
            for (Cpp_PointXY* p = line->FirstPoint(); p; p = p->Next())
                if (inside(p->X(), p->Y()))
                    if (Cpp_Selection* s = Add(dataSet, 0, SEL_REINFORCEMENT_POINT, line.get(), p))
                        s->RedrawHighlighted();
    }
}

bool Cpp_SelectionList::SelectInBand(const RenderContext& conversions, Cpp_Kliven4DataSet* dataSet,
                                     const platform::DevicePoint corners[4]) {
    if (!dataSet) return false;
    std::vector<Cpp_PointXY> ring;
    // Five passes over four corners (0, 1, 2, 3, 0) repeat the first corner and close the ring.
    for (int i = 0; i <= 4; ++i) {
        double x = 0, y = 0;
        conversions.PixelToWorldPoint(corners[i % 4].x, corners[i % 4].y, x, y);
        ring.emplace_back(x, y);
    }
    AddInsidePoints(dataSet, [&ring](double x, double y) {
        return Cpp_PointXY(x, y).IsInsidePolygon(std::span<const Cpp_PointXY>(ring), 0.0) >= 0;
    });
    return true;
}

bool Cpp_SelectionList::SelectProfilePointsInBox(const RenderContext& conversions,
                                                 Cpp_Kliven4DataSet* dataSet, int x1, int y1,
                                                 int x2, int y2) {
    if (!dataSet) return false;
    s_Box box;
    box.xmin = conversions.PixelToX(std::min(x1, x2));
    box.xmax = conversions.PixelToX(std::max(x1, x2));
    // Pixel rows grow downwards while world y grows upwards, so the smaller row gives the larger
    // y: rows 300 and 100 give ymax from 100 and ymin from 300.
    box.ymax = conversions.PixelToY(std::min(y1, y2));
    box.ymin = conversions.PixelToY(std::max(y1, y2));
    AddInsidePoints(dataSet, [&box](double x, double y) {
        return box.xmin <= x && x <= box.xmax && box.ymin <= y && y <= box.ymax;
    });
    // True even when no point was inside.
    return true;
}

// The program-wide lists.

namespace {

struct s_Lists {
    Cpp_SelectionList current;
    Cpp_SelectionList picks;
};

s_Lists& Lists() {
    // The first call registers the reset and builds the lists, once. They are never deleted, so
    // they remain usable during static destruction at exit.
    static s_Lists* lists = [] {
        AddProgramStateReset(&ClearSelectionLists);
        return new s_Lists;
    }();
    return *lists;
}

}  // namespace

Cpp_SelectionList& GetCurrentSelection() { return Lists().current; }
Cpp_SelectionList& GetPickList() { return Lists().picks; }

void ClearSelectionLists() {
    for (Cpp_SelectionList* list : {&Lists().current, &Lists().picks}) {
        // Clear follows no record pointers, so this can run after the entities are gone.
        list->Clear();
        list->SetAddMode(false);
        list->SetKindFilter(false);
    }
    Cpp_SelectionList::NoteModelChange();
}

namespace {

void DrawCurrentSelection(const RenderContext& rc, Cpp_Kliven4DataSet*) {
    Cpp_SelectionList& list = GetCurrentSelection();
    for (int n = 1; const Cpp_Selection* s = list.GetNth(n); ++n)
        if (list.IsLive(s)) s->DrawHighlighted(rc);
}

}  // namespace

void RegisterSelectionDrawing() {
    RegisterAfterDataDrawing(e_AfterDataStep::SelectionMarks, &DrawCurrentSelection);
}

double PickToleranceInWorld(const RenderContext& conversions) {
    // At 0.02 world units per pixel this gives 0.1; zooming in shrinks it.
    return conversions.PixelsToWorldLength(5);
}
