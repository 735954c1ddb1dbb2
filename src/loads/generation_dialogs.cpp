/*
 * Supplies the dialogs for generating reinforcement, starting with a set that cancels each
 * request, and works out the units with which those windows open.
 */
#include "loads/generation_dialogs.h"

#include "core/units.h"

namespace {

class CancellingGenerationDialogs final : public Cpp_ReinforcementGenerationDialogs {
public:
    bool EditNailGenerationUnits(int&, int&) override { return false; }
    bool EditGeogridGenerationOptions(s_GeogridGenerationOptions&) override { return false; }
    bool ChooseXValue(const std::vector<double>&, int&) override { return false; }
};

}  // namespace

DialogSlot<Cpp_ReinforcementGenerationDialogs>& ReinforcementGenerationDialogsSlot() {
    // A local static is built on first use, so static objects elsewhere can already register their
    // dialogs here during start-up.
    static DialogSlot<Cpp_ReinforcementGenerationDialogs> slot(
        "reinforcement generation dialogs", std::make_unique<CancellingGenerationDialogs>());
    return slot;
}

Cpp_ReinforcementGenerationDialogs& ReinforcementGenerationDialogs() {
    return ReinforcementGenerationDialogsSlot().Get();
}

void UnitSystemGenerationUnits(int& lengthUnit, int& forceUnit) {
    switch (GetUnitSystem()) {
    case UnitSystemEnglish:
        lengthUnit = LengthFeet;
        forceUnit = ForcePounds;
        return;
    case UnitSystemSI:
        lengthUnit = LengthMeters;
        forceUnit = ForceNewtons;
        return;
    default: GetOtherUnits(lengthUnit, forceUnit); break;
    }
    // A negative index means that the two units form no force per length. The length is kept:
    // inches with an unsuitable force end up with pounds.
    if (ForcePerLengthUnitIndex(lengthUnit, forceUnit) < 0)
        forceUnit =
            lengthUnit == LengthFeet || lengthUnit == LengthInches ? ForcePounds : ForceNewtons;
}
