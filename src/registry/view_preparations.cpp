/*
 * Keeps the functions to run before and after the drawing of a data set and calls them in
 * registration order, going on to the next when one throws.
 */
#include "registry/view_preparations.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<ViewPreparation>& Preparations() {
    static std::vector<ViewPreparation> preparations;
    return preparations;
}

std::vector<AfterDataDrawing>& AfterDataDrawings(e_AfterDataStep step) {
    // The step's value is the array index, so kAfterDataStepCount must grow with the enum.
    static std::vector<AfterDataDrawing> drawings[kAfterDataStepCount];
    return drawings[static_cast<int>(step)];
}

}  // namespace

void RegisterViewPreparation(ViewPreparation preparation) {
    auto& p = Preparations();
    // Null is refused here, which lets the run loop call each pointer without a test.
    if (preparation && std::find(p.begin(), p.end(), preparation) == p.end())
        p.push_back(preparation);
}

void RunViewPreparations(const RenderContext& rc, Cpp_Kliven4DataSet& dataSet) {
    // Loops over the live list, so a preparation must not register another while it runs:
    // push_back could invalidate the iterators.
    for (ViewPreparation p : Preparations()) {
        try {
            p(rc, dataSet);
        } catch (...) {}
    }
}

void RegisterAfterDataDrawing(e_AfterDataStep step, AfterDataDrawing drawing) {
    auto& d = AfterDataDrawings(step);
    if (drawing && std::find(d.begin(), d.end(), drawing) == d.end()) d.push_back(drawing);
}

void RunAfterDataDrawings(e_AfterDataStep step, const RenderContext& rc,
                          Cpp_Kliven4DataSet* dataSet) {
    for (AfterDataDrawing d : AfterDataDrawings(step)) {
        try {
            d(rc, dataSet);
        } catch (...) {}
    }
}

void UnregisterAfterDataDrawing(e_AfterDataStep step, AfterDataDrawing drawing) {
    auto& d = AfterDataDrawings(step);
    // A drawing that is not in the list leaves it unchanged; the others keep their order.
    d.erase(std::remove(d.begin(), d.end(), drawing), d.end());
}
