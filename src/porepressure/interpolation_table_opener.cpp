// The opener of the interpolation point table: one kind's points of the stage and its file
// choice into the table, and back after OK.
#include "porepressure/interpolation_data.h"
#include "porepressure/interpolation_table_dialog.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class CancellingInterpolationTable final : public InterpolationGridDialog {
public:
    bool Run(s_InterpolationTable&) override { return false; }
};

}  // namespace

DialogSlot<InterpolationGridDialog>& InterpolationGridDialogSlot() {
    static DialogSlot<InterpolationGridDialog> slot(
        "interpolation point table", std::make_unique<CancellingInterpolationTable>());
    return slot;
}

DialogSlot<InterpolationGridDialog>& InterpolationListDialogSlot() {
    static DialogSlot<InterpolationGridDialog> slot(
        "interpolation point list", std::make_unique<CancellingInterpolationTable>());
    return slot;
}

bool Cpp_InterpolationData::EditWithGridDialog(int kind) { return EditPoints(kind, false); }

bool Cpp_InterpolationData::EditWithInputDialog(int kind) { return EditPoints(kind, true); }

bool Cpp_InterpolationData::EditPoints(int kind, bool list) {
    s_InterpolationTable table;
    table.kind = kind;
    table.stage = stage_;
    s_SourceRecord& source = Source(RecordOfKind(kind));
    const bool pressures = kind == 1;
    table.source = pressures ? std::max(source.source, 0) : (source.source == 1 ? 1 : 0);
    // The recorded file shows in the group it came from (other kinds: the generic group only).
    const int group = source.source - 1;
    if (group >= 0 && group < s_InterpolationTable::kGroups && (pressures || group == 0)) {
        table.import[static_cast<std::size_t>(group)] = true;
        table.read[static_cast<std::size_t>(group)] = source.importToPreprocessor;
        table.fileName[static_cast<std::size_t>(group)] = source.fileName;
    }
    std::size_t count = 0;
    for (const auto& set : sets_)
        if (set->Kind() == kind) count += set->Points().size();
    table.points.reserve(count);
    for (const auto& set : sets_) {
        if (set->Kind() != kind) continue;
        for (const Cpp_InterpolationPoint& p : set->Points())
            table.points.push_back({p.X(), p.Y(), p.Value(), set->Material()});
    }
    // The list shows the pressures loaded from the data with no known source.
    if (list && pressures) table.source = -1;
    // What the table showed, to tell points typed from an OK on the points as they were.
    const std::vector<InterpolationPtType> shown = table.points;
    if (!(list ? InterpolationListDialogSlot() : InterpolationGridDialogSlot()).Get().Run(table))
        return false;
    const bool typed = !std::equal(
        shown.begin(), shown.end(), table.points.begin(), table.points.end(),
        [](const InterpolationPtType& a, const InterpolationPtType& b) {
            return a.x == b.x && a.y == b.y && a.value == b.value && a.material == b.material;
        });

    // The data sets shown as heads are shown as heads again, the heads taken from the pressures
    // of the table (unchanged pressures give the heads they had).
    std::vector<int> heads;
    for (const auto& set : sets_)
        if (set->Kind() == kind && set->GetOptionFlag()) heads.push_back(set->Material());
    const auto headsAgain = [&] {
        for (const auto& set : sets_)
            if (set->Kind() == kind &&
                std::find(heads.begin(), heads.end(), set->Material()) != heads.end())
                set->SetOptionFlag(true);
    };
    s_SourceRecord chosen;
    chosen.source = 0;
    for (int g = 0; g < s_InterpolationTable::kGroups; ++g) {
        if (!table.import[static_cast<std::size_t>(g)] || (!pressures && g > 0)) continue;
        chosen.source = g + 1;
        chosen.fileName = table.fileName[static_cast<std::size_t>(g)];
        chosen.importToPreprocessor = table.read[static_cast<std::size_t>(g)];
        break;
    }
    const s_SourceRecord before = source;
    const bool sameSource = before.source == chosen.source && before.fileName == chosen.fileName &&
                            before.importToPreprocessor == chosen.importToPreprocessor;
    source = chosen;
    if (typed) {
        // Points typed where a file holds the kind's points (the file chosen, or one the points
        // came from) are kept only as the problem's own: the user is asked first. Yes makes
        // them so (no record names the file any more); No leaves the kind as it was before the
        // window opened: its record, its file and its points.
        if (!MayEditPoints(kind)) {
            source = before;
            SayPointsNotChanged(kind);
            return true;
        }
    } else {
        // The file the record named may have brought points of other kinds too: once no
        // record names it, they are the problem's own.
        if (!sameSource) KeepPointsOfFilesNoLongerNamed();
        // A file to be read into the program is read now, as the next opening would read it.
        if (ReadKindFromChosenFile(kind, before)) {
            headsAgain();
            return true;
        }
        // The points as they were stay as they are, the file they came from with them.
        if (sameSource) return true;
    }
    DeleteDataSetsOfKind(kind);
    for (const InterpolationPtType& p : table.points) {
        Cpp_InterpolationDataSet* receiving = nullptr;
        AddPointToDataSet(kind, p.material, p.x, p.y, p.value, 0.0, 0.0, receiving);
    }
    RebuildAllBackLinks();
    TriangulateAll(nullptr);
    ComputeAllBoundaries();
    headsAgain();
    return true;
}
