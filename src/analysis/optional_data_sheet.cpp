// The launcher of the optional analysis data: the sheet's record filled from the data and, after
// OK, stored back by the rows of the optional sub-command table (analysis_optional_fields.cpp).

#include "analysis/optional_data_sheet.h"

#include "analysis/analysis_optional_fields.h"
#include "core/message_boxes.h"

#include <memory>

namespace {

// Answers like a cancelled sheet: it returns false and leaves the record alone.
struct CancelOptionalDataSheet final : OptionalDataSheet {
    bool Run(s_OptionalDataType&) override { return false; }
};

}  // namespace

DialogSlot<OptionalDataSheet>& OptionalDataSheetSlot() {
    // A function-local static is built on the first call, so the slot also works when used during
    // the start-up of other source files.
    static DialogSlot<OptionalDataSheet> slot("optional analysis data sheet",
                                              std::make_unique<CancelOptionalDataSheet>());
    return slot;
}

bool Cpp_AnalysisComputationData::EditOptionalData(void* parent, bool& crackChanged,
                                                   bool& waterChanged, bool& noData) {
    if (!hasData_) {
        ShowQuestionMessage(parent, "Halt - Not Ready for This Input",
                            "There are no primary Analysis/Computation data - Enter primary data "
                            "first.");
        // Cancelling returns false too; noData tells the caller which of the two happened.
        noData = true;
        return false;
    }
    noData = false;
    // The sheet edits this record, and the members below are assigned only after OK.
    s_OptionalDataType r;
    r.circular = circular_;
    r.mode = mode_;
    r.problemType = typeOfProblem_;
    r.specifiedF = specifiedF_;
    const auto rows = AnalysisOptionalFields::Rows();
    for (const s_AnalysisOptionalField& row : rows)
        if (row.toSheet) row.toSheet(*this, r);

    if (!RunDialogCommand(OptionalDataSheetSlot(),
                          [&] { return OptionalDataSheetSlot().Get().Run(r); }))
        return false;

    // These two are stored before the rows run, so a fromSheet row already sees the new values.
    // The circular flag and the mode are not copied back here.
    typeOfProblem_ = r.problemType;
    specifiedF_ = r.specifiedF;
    s_OptionalSheetChanges changes;
    for (const s_AnalysisOptionalField& row : rows)
        if (row.fromSheet) row.fromSheet(*this, r, changes);
    // The change flags are written only after OK, so the caller must not read them from this call
    // when it returns false.
    crackChanged = changes.crack;
    waterChanged = changes.water;
    return true;
}
