/*
 * Keeps the saved views in one fixed array and moves them between the graphics state, the document
 * and the dialog. AssignView takes a record from the current graphics state and GoToView puts one
 * back. WriteViews and ReadViews share a layout of a count, then for each view its number and
 * three rows of four values. Callers count views from 1, while the array counts from 0.
 */
#include "graphics/views.h"

#include "core/exact_numbers.h"
#include "core/format_text.h"
#include "core/input_lines.h"
#include "graphics/graphics.h"
#include "platform/services.h"
#include "platform/state_reset.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace {

s_ViewRecordType g_views[kNumberOfViews];

class CancellingSetViewsDialog final : public SetViewsDialogWindow {
public:
    bool Run(s_SetViewsChoice&) override { return false; }
};

bool InRange(int n) { return n >= 1 && n <= kNumberOfViews; }

// ReadViews accepts whatever numbers the document holds, so the mapping is checked before use.
// Elements 1 and 3 are the scales; with a scale of zero, pixels could not be converted back to
// world coordinates.
bool UsableMapping(const s_ViewRecordType& v) {
    for (double d : v.mapping)
        if (!std::isfinite(d)) return false;
    return v.mapping[1] != 0.0 && v.mapping[3] != 0.0;
}

}  // namespace

// An unassigned view also returns its record, so callers must look at `defined`.
const s_ViewRecordType* GetView(int n) { return InRange(n) ? &g_views[n - 1] : nullptr; }

bool AssignView(int n) {
    if (!InRange(n)) return false;
    // A view already stored under this number is overwritten without a question.
    Cpp_Graphics::GetViewRecord(g_views[n - 1]);
    g_views[n - 1].defined = true;
    return true;
}

void ClearViews() {
    // The numbers stay in the records; dropping the flag is enough for GoToView and WriteViews to
    // pass over them.
    for (auto& v : g_views) v.defined = false;
}

std::array<s_ViewRecordType, kNumberOfViews> AllViews() {
    std::array<s_ViewRecordType, kNumberOfViews> views;
    std::copy(std::begin(g_views), std::end(g_views), views.begin());
    return views;
}

void SetAllViews(const std::array<s_ViewRecordType, kNumberOfViews>& views) {
    std::copy(views.begin(), views.end(), std::begin(g_views));
}

void ResetViews() {
    for (auto& v : g_views) v = s_ViewRecordType{};
    SetViewsDialogSlot().Reset();
}
const platform::StateReset g_viewsReset(platform::ResetPhase::Graphics, &ResetViews);

// Gives 0 when all are taken; SetViewsDialog then proposes view 1.
int FirstUndefinedView() {
    for (int i = 0; i < kNumberOfViews; ++i)
        if (!g_views[i].defined) return i + 1;
    return 0;
}

bool GoToView(int n) {
    if (!InRange(n)) return false;
    const s_ViewRecordType& v = g_views[n - 1];
    // A defined view with an unusable mapping is treated like a missing one and leads to the
    // question below.
    if (v.defined && UsableMapping(v)) {
        Cpp_Graphics::SetScaleState(v.world[0], v.world[1], v.world[2], v.world[3], v.mapping[0],
                                    v.mapping[1], v.mapping[2], v.mapping[3], v.visible[0],
                                    v.visible[1], v.visible[2], v.visible[3]);
        Cpp_Graphics::SetAskedWindow({v.world[0], v.world[1], v.world[2], v.world[3]});
        return true;
    }
    char text[200];
    std::snprintf(text, sizeof text,
                  "View number %1d does not exist.  Do you want to assign the current view as "
                  "view number %1d?",
                  n, n);
    platform::MessageBoxRequest box;
    box.caption = "View";
    box.text = text;
    box.buttons = platform::BoxButtons::YesNo;
    box.icon = platform::BoxIcon::Question;
    box.defaultButton = platform::BoxResult::Yes;
    // The result is false even after Yes: the current view was stored, but the display did not go
    // anywhere.
    if (platform::Services().MessageBoxes().Show(box) == platform::BoxResult::Yes) AssignView(n);
    return false;
}

DialogSlot<SetViewsDialogWindow>& SetViewsDialogSlot() {
    static DialogSlot<SetViewsDialogWindow> slot("set views dialog",
                                                 std::make_unique<CancellingSetViewsDialog>());
    return slot;
}

bool SetViewsDialog() {
    s_SetViewsChoice choice;
    choice.view = FirstUndefinedView();
    if (choice.view == 0) choice.view = 1;
    if (!SetViewsDialogSlot().Get().Run(choice)) return false;
    if (choice.clearAll)
        ClearViews();
    else
        AssignView(choice.view);
    return true;
}

void WriteViews(std::ostream& out) {
    const Cpp_DocumentNumbers exact;  // views are kept by the document only
    // The count goes out before the groups because ReadViews uses it to know how many to expect.
    int count = 0;
    for (const auto& v : g_views)
        if (v.defined) ++count;
    char buffer[160];
    out << "VIEw data follow -\n";
    std::snprintf(buffer, sizeof buffer, "%1d = Number of views\n", count);
    out << buffer;
    for (int i = 0; i < kNumberOfViews; ++i) {
        const s_ViewRecordType& v = g_views[i];
        if (!v.defined) continue;
        std::snprintf(buffer, sizeof buffer, "%1d = View number\n", i + 1);
        out << buffer;
        for (const double* row : {v.world, v.mapping, v.visible}) {
            for (int k = 0; k < 4; ++k)
                out << (k == 0 ? "" : " ")
                    << ExactNumberText(FormatText("%20.10f", row[k]), row[k]);
            out << "\n";
        }
    }
}

bool ReadViews(std::FILE* file) {
    s_InputLineType rec;
    rec.maxValues = 0;
    if (!ReadNumberLine(file, rec)) {
        ClearViews();
        return false;
    }
    // Cleared before the groups are read, so views missing from the block do not survive from
    // before. If a later line fails, the groups already read stay defined.
    ClearViews();
    if (rec.numValues != 1) return false;
    const double countValue = rec.values[0];
    // A count of zero is a sound, empty block; the negated test sends NaN the same way.
    if (!(countValue >= 1)) return true;
    // The cap keeps the cast within an int; with too few lines the loop leaves at the first failed
    // read.
    const int count = countValue > 1e6 ? 1000000 : static_cast<int>(countValue);
    int number = count;
    bool sound = true;
    for (int g = 0; g < count; ++g) {
        s_InputLineType head;
        head.maxValues = 0;
        if (!ReadNumberLine(file, head)) return false;
        // The limit keeps the cast in range and rejects NaN. An unusable number line leaves
        // `number` from the group before, or the count in the first group, and marks the block as
        // damaged.
        if (head.numValues == 1 && std::fabs(head.values[0]) < 1e9)
            number = static_cast<int>(head.values[0]);
        else
            sound = false;
        s_ViewRecordType* view = InRange(number) ? &g_views[number - 1] : nullptr;
        if (view)
            view->defined = true;
        else
            sound = false;  // read and ignored
        // The three lines are consumed even for an ignored view, or the next group would start on
        // the wrong line. A line without exactly four values leaves its target unchanged.
        for (int part = 0; part < 3; ++part) {
            s_InputLineType line;
            line.maxValues = 0;
            if (!ReadNumberLine(file, line)) return false;
            if (line.numValues != 4) {
                sound = false;
                continue;
            }
            if (!view) continue;
            double* target = part == 0 ? view->world : part == 1 ? view->mapping : view->visible;
            for (int k = 0; k < 4; ++k) target[k] = line.values[k];
        }
    }
    return sound;
}
