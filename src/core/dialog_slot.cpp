/*
 * Keeps the program-wide list of dialog slots, which each slot enters when made and leaves when
 * destroyed, so a reset reaches live slots only.
 */
#include "core/dialog_slot.h"
#include "platform/state_reset.h"

#include <algorithm>

namespace {

std::vector<DialogSlotBase*>& List() {
    // Made on first use, so a slot constructed during static initialization finds the list ready.
    static std::vector<DialogSlotBase*> slots;
    return slots;
}

}  // namespace

DialogSlotBase::DialogSlotBase(std::string name) : name_(std::move(name)) {
    List().push_back(this);
}

DialogSlotBase::~DialogSlotBase() {
    auto& slots = List();
    slots.erase(std::remove(slots.begin(), slots.end(), this), slots.end());
}

const std::vector<DialogSlotBase*>& DialogSlots() { return List(); }

void ResetDialogSlots() {
    for (DialogSlotBase* slot : List()) slot->Reset();
}
const platform::StateReset g_dialogSlotReset(platform::ResetPhase::Services, &ResetDialogSlots);

bool RunDialogCommand(const DialogSlotBase& slot, const std::function<bool()>& run) {
    return slot.IsRegistered() && run();
}
