/*
 * Keeps the program's data sets in one list that owns them, together with a plain pointer to the
 * current one. That pointer must be null or point at a set in the list, so the operations that
 * add, remove or hand over sets also maintain it. Sets leave from the back, each emptied with
 * Clear before it is destroyed. The remaining functions read through this list: some act on the
 * current set for a tool or dialog, others loop over the sets to find extents and display maxima.
 */
#include "model/data_sets.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "core/output_table.h"
#include "core/world_rect.h"
#include "model/data_check.h"
#include "platform/state_reset.h"
#include "porepressure/interpolation_data.h"
#include "registry/display_selections.h"

namespace {

struct DataSetList {
    std::vector<std::unique_ptr<Cpp_Kliven4DataSet>> sets;
    Cpp_Kliven4DataSet* current = nullptr;
};

DataSetList& TheDataSetList() {
    // Built on the first call, so code running during static initialization can use the list
    // whatever the order of the source files.
    static DataSetList list;
    return list;
}

// Echo tables print the heading of the current data set in their page header.
void InstallHeadingPrinter() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Cpp_OutputTable::SetHeadingPrinter([](std::FILE* file) {
        // The set is looked up when a header is printed, not when the printer is installed, so the
        // heading follows later changes of the current set. The OrNull form keeps printing from
        // creating a data set.
        if (Cpp_Kliven4DataSet* ds = Cpp_Kliven4Data::CurrentDataSetOrNull())
            ds->Heading().PrintLines(file);
    });
}

}  // namespace

Cpp_Kliven4DataSet* Cpp_Kliven4Data::NewDataSet(int number, bool keep) {
    InstallHeadingPrinter();
    std::unique_ptr<Cpp_Kliven4DataSet> set;
    try {
        set = std::make_unique<Cpp_Kliven4DataSet>(number);
    } catch (const std::bad_alloc&) {
        throw Exc_CannotAllocateMemory();
    }
    // The old sets go only after the new one has been built, so a failed allocation there leaves
    // the list and the current set untouched.
    if (!keep) DeleteAllDataSets();
    auto& list = TheDataSetList();
    list.sets.push_back(std::move(set));
    // Growing the vector moves the owning pointers, not the data sets, so addresses handed out
    // earlier stay valid.
    list.current = list.sets.back().get();
    return list.current;
}

Cpp_Kliven4DataSet* Cpp_Kliven4Data::CurrentDataSet() {
    // The list can hold sets and still have no current one. If the fourth of five sets is current
    // and the chain from it is deleted, three remain, and the next call here appends number 4.
    if (TheDataSetList().current == nullptr) NewDataSet(NumberOfDataSets() + 1, true);
    return TheDataSetList().current;
}

Cpp_Kliven4DataSet* Cpp_Kliven4Data::CurrentDataSetOrNull() { return TheDataSetList().current; }

bool Cpp_Kliven4Data::SetCurrentDataSet(Cpp_Kliven4DataSet* dataSet) {
    auto& sets = TheDataSetList().sets;
    auto it =
        std::find_if(sets.begin(), sets.end(), [&](const auto& p) { return p.get() == dataSet; });
    // The throw comes before the assignment, so the previous current set stays in force.
    if (dataSet == nullptr || it == sets.end()) throw Exc_IllegalDataSetToSetCurrent();
    TheDataSetList().current = dataSet;
    return true;
}

Cpp_Kliven4DataSet* Cpp_Kliven4Data::FirstDataSet() {
    return TheDataSetList().sets.empty() ? nullptr : TheDataSetList().sets.front().get();
}

int Cpp_Kliven4Data::NumberOfDataSets() { return static_cast<int>(TheDataSetList().sets.size()); }

void Cpp_Kliven4Data::DeleteDataSetChain(Cpp_Kliven4DataSet* dataSet) {
    auto& list = TheDataSetList();
    auto it = std::find_if(list.sets.begin(), list.sets.end(),
                           [&](const auto& p) { return p.get() == dataSet; });
    // A null or unknown pointer deletes nothing.
    if (it == list.sets.end()) return;
    // An index marks where the chain starts. With sets A, B, C, D and B given, it is 1, so D, C
    // and B go and A stays.
    const size_t first = static_cast<size_t>(it - list.sets.begin());
    // The last one first.
    while (list.sets.size() > first) {
        // Reset before the set is destroyed, so the pointer never outlives it. A current set ahead
        // of the chain stays current.
        if (list.sets.back().get() == list.current) list.current = nullptr;
        list.sets.back()->Clear();
        list.sets.pop_back();
    }
}

void Cpp_Kliven4Data::DeleteAllDataSets() {
    auto& list = TheDataSetList();
    while (!list.sets.empty()) {
        list.sets.back()->Clear();
        list.sets.pop_back();
    }
    list.current = nullptr;
}

Cpp_Kliven4Data::Kept& Cpp_Kliven4Data::Kept::operator=(Kept&& other) noexcept {
    if (this != &other) {
        // The sets held so far move into a local holder, whose destructor clears and deletes them
        // at the end of this block. Without the self-assignment test above, assigning a holder to
        // itself would delete its own sets.
        Kept gone(std::move(*this));
        sets_ = std::move(other.sets_);
        current_ = std::exchange(other.current_, nullptr);
        other.sets_.clear();
    }
    return *this;
}

Cpp_Kliven4Data::Kept::~Kept() {
    // As DeleteAllDataSets: the last one first.
    while (!sets_.empty()) {
        sets_.back()->Clear();
        sets_.pop_back();
    }
}

Cpp_Kliven4Data::Kept Cpp_Kliven4Data::TakeAllDataSets() {
    auto& list = TheDataSetList();
    Kept kept;
    kept.sets_ = std::move(list.sets);
    kept.current_ = std::exchange(list.current, nullptr);
    // A vector that has been moved from is only promised to be valid, so clearing it makes certain
    // the list is empty.
    list.sets.clear();
    return kept;
}

void Cpp_Kliven4Data::PutBackDataSets(Kept&& kept) {
    // Deleting first lets the present sets go through Clear; the vector assignment below would
    // destroy them without it.
    DeleteAllDataSets();
    auto& list = TheDataSetList();
    list.sets = std::move(kept.sets_);
    list.current = std::exchange(kept.current_, nullptr);
    // Leaves the holder with nothing, so its destructor cannot touch the sets now back in the
    // list.
    kept.sets_.clear();
}

// This object is needed for its constructor, which passes on the function that empties the list;
// no other code here names it.
const platform::StateReset g_dataSetsReset(platform::ResetPhase::DataSets,
                                           &Cpp_Kliven4Data::DeleteAllDataSets);

bool Cpp_Kliven4Data::ChangeSlipSurfaceShape(WindowHandle parent, bool circular) {
    // Creates a data set when there is none, and that set stays even if the change is refused.
    return CurrentDataSet()->AnalysisComputationData()->ChangeShape(parent, circular);
}

bool Cpp_Kliven4Data::CheckCircleDataForRadius(WindowHandle parent) {
    Cpp_Kliven4DataSet* ds = CurrentDataSetOrNull();
    if (ds != nullptr && ds->Analysis().HasData()) {
        if (ds->Analysis().IsCircular()) return true;
        ShowQuestionMessage(parent, "Notice",
                            "Current data are for noncircular slip surfaces.  Enter data for "
                            "circular slip surfaces (using the Circle Tool) before entering radius "
                            "data.");
        return false;
    }
    // Reached both without a data set and with one that has no analysis data.
    ShowQuestionMessage(parent, "Notice",
                        "There is currently no analysis/computation data.  Enter data for circular "
                        "slip surfaces (using the Circle Tool) before entering radius data.");
    return false;
}

bool Cpp_Kliven4Data::ExtentsOfAllDataSets(double& xmin, double& xmax, double& ymin, double& ymax) {
    Cpp_Extents extents;
    for (auto& set : TheDataSetList().sets) {
        double a = 0, b = 0, c = 0, d = 0;
        // Sets without extents are skipped, so their zeros cannot stretch the union to the origin.
        if (DataSetExtents(*set, a, b, c, d)) extents.Add(a, b, c, d);
    }
    return extents.Get(xmin, xmax, ymin, ymax);
}

double Cpp_Kliven4Data::MaximumDistributedLoad() {
    double largest = 0.0;
    for (auto& set : TheDataSetList().sets) {
        largest = std::max(largest, set->DistributedLoads(1)->GetMaxValue());
        // Stage 2 loads of a single-stage set are left out, even if it holds some.
        if (set->IsMultiStage())
            largest = std::max(largest, set->DistributedLoads(2)->GetMaxValue());
    }
    return largest;
}

double Cpp_Kliven4Data::MaximumSliceValue() {
    double largest = 0.0;
    for (auto& set : TheDataSetList().sets) {
        int side = 0;
        // Only the force is used; the other variables are there because the call fills them all.
        // Starting from zero keeps negative forces from lowering the result.
        double depth = 0, force = 0, x = 0, y = 0;
        set->Slices().GetCrackWaterForce(side, depth, force, x, y);
        largest = std::max(largest, force);
    }
    return largest;
}

double Cpp_Kliven4Data::MaximumSliceQuantity(int entity) {
    double largest = 0.0;
    for (auto& set : TheDataSetList().sets)
        if (set->ResultsDisplay().HasResults())
            largest = std::max(largest,
                               set->Slices().MaxAbsValue(entity, set->Analysis().NumberOfStages()));
    return largest;
}

double Cpp_Kliven4Data::MaximumLineLoad() {
    double largest = 0.0;
    for (auto& set : TheDataSetList().sets) {
        largest = std::max(largest, set->LineLoads(1)->GetMaxForce());
        if (set->IsMultiStage()) largest = std::max(largest, set->LineLoads(2)->GetMaxForce());
    }
    return largest;
}

double Cpp_Kliven4Data::MaximumReinforcementForce() {
    double largest = 0.0;
    for (auto& set : TheDataSetList().sets)
        largest = std::max(largest, set->ReinforcementLines()->GetMaxForce());
    return largest;
}

bool Cpp_Kliven4Data::EditDisplaySelections() {
    Cpp_Kliven4DataSet* ds = CurrentDataSetOrNull();
    // Without a data set the sheet still opens, with neither flags nor rows to work on.
    if (ds == nullptr) return Cpp_DisplaySelections::EditDisplaySelections(nullptr, nullptr);
    const auto& sets = ds->InterpolationData(1)->DataSets();
    std::vector<InterpolationDisplayType> rows;
    rows.reserve(sets.size());
    for (const auto& set : sets) rows.push_back({set->Kind(), set->Material(), set->IsDisplayed()});
    if (!Cpp_DisplaySelections::EditDisplaySelections(&ds->DisplayFlags(), &rows)) return false;
    // Rows and sets are matched by position alone, so the sheet must keep the number and order of
    // the rows. They are copies, which is why Cancel leaves the sets' own choices alone.
    for (std::size_t i = 0; i < sets.size(); ++i) sets[i]->SetDisplayed(rows[i].display);
    return true;
}
