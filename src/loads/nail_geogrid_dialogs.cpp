/*
 * Gives callers one shared access point to the nail and geogrid windows, which starts with an
 * implementation that answers false to every edit, as if the user had cancelled.
 */
#include "loads/nail_geogrid_dialogs.h"

namespace {

class CancellingNailGeogridDialogs final : public Cpp_NailGeogridDialogs {
public:
    bool EditNailProperties(std::vector<Cpp_NailProperties>&) override { return false; }
    bool EditNailLayouts(std::array<s_NailLayoutPage, 8>&,
                         const std::vector<std::string>&) override {
        return false;
    }
    bool EditGeogridProperties(s_GeogridPropertiesDialogData&) override { return false; }
    bool EditGeogridLayouts(s_GeogridLayoutsDialogData&) override { return false; }
    bool EditIndividualGeogrids(s_IndividualGeogridsDialogData&) override { return false; }
};

}  // namespace

DialogSlot<Cpp_NailGeogridDialogs>& NailGeogridDialogsSlot() {
    // Built on the first call, so the slot already holds its default even when another file's
    // static initialiser asks for it.
    static DialogSlot<Cpp_NailGeogridDialogs> slot(
        "nail and geogrid dialogs", std::make_unique<CancellingNailGeogridDialogs>());
    return slot;
}

Cpp_NailGeogridDialogs& NailGeogridDialogs() { return NailGeogridDialogsSlot().Get(); }
