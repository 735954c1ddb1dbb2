/*
 * Holds the materials of a problem, each with a unit weight, a strength and a pore pressure for
 * two stages, and takes them through reading, checking, writing and editing. The block reader
 * finds or creates a material for each number line and hands the following lines to its stage
 * record; reading and writing use the same order of parts, so they must change together. Checks
 * report through the numbered messages and return whether the data passes. Dialogs work on copies,
 * which are stored back only when the dialog returns true. Printing goes to the file last given to
 * SetOutputFile.
 */
#include "profile/material_properties.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/data_error_output.h"
#include "core/description_text.h"
#include "core/echo_writer.h"
#include "core/exact_numbers.h"
#include "core/format_text.h"
#include "core/input_lines.h"
#include "core/output_table.h"
#include "core/preferences.h"
#include "core/text_formats.h"
#include "profile/material_messages.h"

namespace {

using MaterialMsg = Cpp_MaterialMessages;

// One flag per stage, at index stage - 1, shared by the whole program and separate from the
// showTable_ flags of each data object.
bool defaultShowTable[2] = {false, false};

// The slot starts with this dialog. Its false counts as a cancel, so an edit leaves the materials
// as they are.
class CancellingGrid final : public MaterialGridDialog {
public:
    bool Run(int, const std::vector<std::pair<int, int>>&,
             std::vector<DialogMaterialData>&) override {
        return false;
    }
};
class CancellingSingle final : public MaterialDialog {
public:
    bool Run(int, const std::string&, DialogMaterialData&) override { return false; }
};

// What the dialogs start from where a record has no option yet.
void GiveDialogDefaults(Cpp_MaterialStageData& record, bool unitWeight) {
    // The table passes false and keeps an unset unit weight unset; the single dialog passes true
    // and starts from a constant weight of zero.
    if (unitWeight && record.GetUnitWeightOption() == Cpp_MaterialStageData::UnitWeightNone)
        record.SetUnitWeight(0.0);
    auto& strength = record.GetShearStrengthRecord();
    // Option 0 means that no strength has been chosen; it becomes option 1 with both parameters
    // zero.
    if (strength.Option() == 0) {
        strength.SetStrengthOption(1);
        strength.SetParameters({{0.0, 0.0}});
    }
    // The unset pore pressure is option 1, not 0 as for the other two parts, so the dialogs start
    // from 2.
    if (record.GetPorePressureOption() == 1) record.GetPorePressureRecord().SetOption(2);
}

// What the table gives back for a material it showed with the defaults above and the user left
// as it was: no unit weight, the conventional strength of zeros and the first pore-pressure
// option.
bool IsUntouchedDefault(const Cpp_MaterialStageData& record) {
    // Mirrors GiveDialogDefaults: if a default changes there, it must change here too, or a blank
    // row would be stored as data. Comparing with exactly 0.0 works because the zeros were
    // assigned, not computed.
    const auto& strength = record.GetShearStrengthRecord();
    const auto& pressure = record.GetPorePressureRecord();
    return record.GetUnitWeightOption() != Cpp_MaterialStageData::UnitWeightLateral &&
           record.GetConstantUnitWeight() == 0.0 && strength.Option() == 1 &&
           strength.GetCohesion() == 0.0 && strength.GetFrictionAngle() == 0.0 &&
           pressure.GetOption() == 2 && !pressure.GetNegativeAllowed();
}

}  // namespace

// ---------------------------------------------------------------- stage data

void Cpp_MaterialStageData::SetUnitWeight(double unitWeight) {
    // Lateral points already stored are not cleared; the option alone decides which of the two is
    // used.
    unitWeight_ = unitWeight;
    unitWeightOption_ = UnitWeightConstant;
}

// Keeps the points in the given order, without sorting, and drops those beyond the maximum without
// a message. The option is not touched.
void Cpp_MaterialStageData::SetLateralUnitWeights(const std::vector<s_LateralUnitWeight>& points) {
    points_.assign(points.begin(),
                   points.begin() + std::min<size_t>(points.size(), MaximumLateralUnitWeights));
}

// Points can remain from an earlier choice, so they are handed out only while the lateral option
// is set.
std::vector<s_LateralUnitWeight> Cpp_MaterialStageData::GetLateralUnitWeights() const {
    return unitWeightOption_ == UnitWeightLateral ? points_ : std::vector<s_LateralUnitWeight>{};
}

// Copies everything but the target's entered_ flag. That flag tells whether the block being read
// has given the material, so it belongs to the target's place and not to the data.
void Cpp_MaterialStageData::CopyTo(Cpp_MaterialStageData& target) const {
    const bool entered = target.entered_;
    target = *this;
    target.entered_ = entered;
}

// The unit weight and its option stay as they are.
void Cpp_MaterialStageData::ResetStrengthAndPorePressure() {
    strength_.Reset();
    porePressure_.Reset();
}

// A stage with a strength is written even while its pore pressure is still unset: the
// document must not lose the unit weight and strength the user entered (the unset pore
// pressure is written as a word that reads back as unset, and the data check keeps such a
// stage out of the computation input).
bool Cpp_MaterialStageData::HasData() const { return strength_.Option() != 0; }

// Gives the unit weight at x. False, with unitWeight left untouched, means that the record itself
// holds no value: the option is unset or interpolated.
bool Cpp_MaterialStageData::UnitWeightAt(double x, double& unitWeight) const {
    if (unitWeightOption_ == UnitWeightConstant) {
        unitWeight = unitWeight_;
        return true;
    }
    if (unitWeightOption_ != UnitWeightLateral) return false;
    if (points_.empty()) {
        unitWeight = 0.0;
        return true;
    }
    // Beyond either end the weight of the end point holds. With a single point these two tests
    // cover both sides, so the search below needs at least two points.
    if (x <= points_.front().x) {
        unitWeight = points_.front().unitWeight;
        return true;
    }
    if (x >= points_.back().x) {
        unitWeight = points_.back().unitWeight;
        return true;
    }
    double value = 0.0;
    // Linear between neighbours: with 100 at x = 0 and 120 at x = 10, x = 2.5 gives 100 + 20 * 2.5
    // / 10 = 105. This relies on points running from left to right, which Check tests.
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        const auto& a = points_[i];
        const auto& b = points_[i + 1];
        if (a.x <= x && x <= b.x) {
            if (a.x == b.x)
                value = 0.5 * (a.unitWeight + b.unitWeight);
            else
                value = a.unitWeight + (b.unitWeight - a.unitWeight) * (x - a.x) / (b.x - a.x);
        }
    }
    unitWeight = value;
    return true;
}

// Checks the unit weight only; strength and pore pressure have their own checks, called by the
// list.
bool Cpp_MaterialStageData::Check(int stage, int number) const {
    switch (unitWeightOption_) {
    case UnitWeightNone: MaterialMsg::Message3545(number, stage); return false;
    case UnitWeightConstant:
        // A weight of zero or less is only a warning, so the stage still passes.
        if (unitWeight_ <= 0.0) MaterialMsg::Message2800(number, stage);
        return true;
    case UnitWeightLateral:
        if (points_.empty()) {
            MaterialMsg::Message2830(number, stage);
            return false;
        }
        for (const auto& p : points_)
            if (p.unitWeight <= 0.0) MaterialMsg::Message2800(number, stage);
        // Stops at the first pair out of order. Equal x values pass. An i of 1 is reported as
        // point 2, with point 3 added by the message.
        for (size_t i = 0; i + 1 < points_.size(); ++i)
            if (points_[i].x > points_[i + 1].x) {
                MaterialMsg::Message2840(number, stage, static_cast<int>(i) + 1);
                return false;
            }
        return true;
    case UnitWeightInterpolated: return true;
    }
    return false;
}

bool Cpp_MaterialStageData::ReadUnitWeight(int stage, int number, std::FILE* input,
                                           std::FILE* echoFile, bool echo) {
    Cpp_Errors errors(echoFile);
    SetOutputFile(echoFile);
    const int unitWeightDecimals = Cpp_KlivenSettings::UnitWeightDecimals();
    s_InputLineType record;
    record.maxValues = 0;
    if (!ReadNumberLine(input, record)) {
        MaterialMsg::Message2620(number);
        return false;
    }
    if (record.numValues > 0) {
        unitWeight_ = record.values[0];
        unitWeightOption_ = UnitWeightConstant;
        if (echo) {
            PrintBlankLines(1);
            PrintDoubleWithText(unitWeight_, "Constant unit weight of soil (material): ", "\n", 1,
                                unitWeightDecimals);
        }
        return true;
    }
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    // An empty rest gives '\0', which ends as an unrecognized option.
    const char option =
        record.rest.empty()
            ? '\0'
            : static_cast<char>(std::toupper(static_cast<unsigned char>(record.rest.front())));
    if (option == 'V') {
        PrintText("Unit weights vary laterally as follows:", true);
        PrintText("     Point      X        Unit Weight", true);
        unitWeightOption_ = UnitWeightLateral;
        // Without this, points of an earlier reading would stay in front of the new ones and count
        // towards the maximum.
        points_.clear();
        const int coordinateDecimals = Cpp_KlivenSettings::CoordinateDecimals();
        for (;;) {
            s_InputLineType line;
            line.maxValues = 0;
            if (!ReadNumberLine(input, line)) {
                MaterialMsg::Message2625(number, stage);
                return false;
            }
            // A blank line is the normal end of the list, even before any point; Check then
            // reports the empty list. Other text without a number is an error.
            if (line.numValues == 0) {
                if (line.blankLine) return true;
                MaterialMsg::Message2635(number, stage, line.text);
                return false;
            }
            // Takes the values in pairs of x and weight, several pairs to a line. The bound i + 1
            // keeps a last single value from being read as a pair.
            for (int i = 0; i + 1 < line.numValues; i += 2) {
                const double x = line.values[i];
                const double w = line.values[i + 1];
                PrintSpaces(5);
                PrintInteger(static_cast<long>(points_.size()) + 1, 3);
                PrintDouble(x, 12, coordinateDecimals);
                PrintDouble(w, 12, unitWeightDecimals, true);
                // Tested after the point has been echoed, so the printed table ends with the point
                // that was too many.
                if (static_cast<int>(points_.size()) >= MaximumLateralUnitWeights) {
                    MaterialMsg::Message2680(number, stage, MaximumLateralUnitWeights, line.text);
                    return false;
                }
                points_.push_back({x, w});
            }
            // The whole pairs are already stored by now: five values add two points and then fail
            // here.
            if (line.numValues % 2 != 0) {
                MaterialMsg::Message2690Count(number, stage, line.text);
                return false;
            }
        }
    }
    if (option == 'I') {
        unitWeightOption_ = UnitWeightInterpolated;
        PrintText("Unit weight is interpolated", true);
        return true;
    }
    MaterialMsg::Message2690Option(number, stage, record.text);
    return false;
}

// Writes the stage in the form ReadStageData reads: unit weight, strength, then pore pressure.
bool Cpp_MaterialStageData::WriteInputData(std::FILE* file) {
    std::string xFormat, weightFormat;
    const int u = Cpp_KlivenSettings::UnitWeightDecimals();
    const int c = Cpp_KlivenSettings::CoordinateDecimals();
    // Both formats are made before anything is written, so a failure here leaves the file
    // untouched.
    if (!Cpp_Strings::MakeNumberFormat(1, u + 6, u, weightFormat) ||
        !Cpp_Strings::MakeNumberFormat(1, c + 10, c, xFormat))
        return false;
    std::string out(10, ' ');
    switch (unitWeightOption_) {
    // The reader knows this option by its leading V, and the empty line after the points ends its
    // list. Both must stay.
    case UnitWeightLateral:
        out += "Vary laterally (unit weights)\n";
        for (const auto& p : points_)
            out += std::string(10, ' ') + SeparatedField(ExactNumber(xFormat, p.x)) +
                   SeparatedField(ExactNumber(weightFormat, p.unitWeight)) + "\n";
        out += "\n";
        break;
    case UnitWeightInterpolated: out += "Interpolate unit weights\n"; break;
    // Also taken when no unit weight is set; the stored number is then written as a constant. The
    // number must come first, since the reader tells a constant by it.
    default: out += ExactNumber(weightFormat, unitWeight_) + " = unit weight\n"; break;
    }
    std::fputs(out.c_str(), file);
    if (!strength_.WriteStrengthProperties(file)) return false;
    // Strength option 13 has no pore pressure, and the reader expects no lines for it either.
    if (strength_.Option() != 13 && !porePressure_.WriteKLIVEN4InputDataFile(file)) return false;
    return true;
}

// ---------------------------------------------------------------- material

int Cpp_MaterialProperties::Index(int stage) {
    // Stages count from 1 and the array from 0; another stage throws before the array is touched.
    if (stage != 1 && stage != 2) throw Exc_IllegalStage();
    return stage - 1;
}

// Stage 3 uses the strength and pore pressure of stage 2. The unit weight functions go through
// Index instead and throw for stage 3.
int Cpp_MaterialProperties::StrengthIndex(int stage) {
    if (stage == 3) return 1;
    return Index(stage);
}

Cpp_MaterialStageData& Cpp_MaterialProperties::Stage(int stage) { return stages_[Index(stage)]; }
const Cpp_MaterialStageData& Cpp_MaterialProperties::Stage(int stage) const {
    return stages_[Index(stage)];
}

int Cpp_MaterialProperties::GetStrengthOption(int stage) const {
    return stages_[StrengthIndex(stage)].GetStrengthOption();
}
Cpp_ShearStrength& Cpp_MaterialProperties::GetShearStrengthRecord(int stage) {
    return stages_[StrengthIndex(stage)].GetShearStrengthRecord();
}
int Cpp_MaterialProperties::GetPorePressureOption(int stage) const {
    return stages_[StrengthIndex(stage)].GetPorePressureOption();
}
Cpp_PorePressure& Cpp_MaterialProperties::GetPorePressureRecord(int stage) {
    return stages_[StrengthIndex(stage)].GetPorePressureRecord();
}
int Cpp_MaterialProperties::GetUnitWeightOption(int stage) const {
    return Stage(stage).GetUnitWeightOption();
}
double Cpp_MaterialProperties::GetConstantUnitWeight(int stage) const {
    return Stage(stage).GetConstantUnitWeight();
}
bool Cpp_MaterialProperties::UnitWeight(int stage, double x, double& unitWeight) const {
    return Stage(stage).UnitWeightAt(x, unitWeight);
}

bool Cpp_MaterialProperties::HasStageData(int stage) const { return Stage(stage).HasData(); }

// Any part that differs from its unset value counts, 0 for unit weight and strength but 1 for pore
// pressure. This is wider than HasData, which looks at the strength alone.
bool Cpp_MaterialProperties::HasSecondStageData() const {
    const auto& s = stages_[1];
    return s.GetUnitWeightOption() != 0 || s.GetStrengthOption() != 0 ||
           s.GetPorePressureOption() != 1;
}

// Goes through CopyTo, so the entered flag of the stage survives.
void Cpp_MaterialProperties::SetStageData(int stage, const Cpp_MaterialStageData& data) {
    data.CopyTo(Stage(stage));
}

void Cpp_MaterialProperties::CopyStageData(int stage, Cpp_MaterialStageData& destination) const {
    Stage(stage).CopyTo(destination);
}

void Cpp_MaterialProperties::PrintData() const {
    PrintBlankLines(1);
    const int number = GetNumber();
    int digits = 1;
    // Digits of the number: 125 has a log10 of about 2.1, cut to 2, plus 1 gives 3. Zero and
    // negative numbers skip the logarithm, which has no finite value for them, and count as one
    // digit.
    if (number > 0) digits = std::max(1, static_cast<int>(std::log10(number)) + 1);
    // The title text around the number takes 65 characters, so the rules above and below match its
    // length: 68 for material 125. A change of the title needs a new count.
    const int width = digits + 65;
    PrintRepeatedChar(width, '-');
    PrintNewLine();
    PrintText("------------------- DATA FOR MATERIAL NUMBER ");
    PrintInteger(number, 1);
    PrintText(" -------------------", true);
    PrintRepeatedChar(width, '-');
    PrintNewLine();
    if (!Description().empty()) {
        PrintText("Description: ");
        PrintText(Description(), true);
    }
}

// Each part reads its own lines from the same input, so the order is fixed and the first failure
// ends the reading of the material.
bool Cpp_MaterialProperties::ReadStageData(int stage, std::FILE* input, std::FILE* echoFile,
                                           bool echo) {
    auto& record = Stage(stage);
    SetOutputFile(echoFile);
    if (echo) PrintData();
    if (!record.ReadUnitWeight(stage, GetNumber(), input, echoFile, echo)) return false;
    auto& strength = record.GetShearStrengthRecord();
    if (!read_strength_properties(strength, stage, GetNumber(), input, echoFile, echo))
        return false;
    // No pore pressure lines follow option 13. Reading on would take the next material's line for
    // them.
    if (strength.Option() == 13) {
        record.GetPorePressureRecord().SetNotApplicable();
        return true;
    }
    return record.GetPorePressureRecord().ReadInput(GetNumber(), strength.Option(), input, echoFile,
                                                    echo);
}

// A material 7 without a description gets the line "7 Material No. 7", so text always follows the
// number.
bool Cpp_MaterialProperties::WriteInputDataFile(std::FILE* file, int stage) {
    std::fprintf(file, "     %1d", GetNumber());
    if (!Description().empty())
        std::fprintf(file, " %s\n", Description().c_str());
    else
        std::fprintf(file, " Material No. %1d\n", GetNumber());
    return Stage(stage).WriteInputData(file);
}

// ---------------------------------------------------------------- list

Cpp_MaterialProperties* Cpp_MaterialPropertiesList::FindMaterial(int number) {
    for (auto& m : materials_)
        if (m->GetNumber() == number) return m.get();
    return nullptr;
}

const Cpp_MaterialProperties* Cpp_MaterialPropertiesList::FindMaterialConst(int number) const {
    for (const auto& m : materials_)
        if (m->GetNumber() == number) return m.get();
    return nullptr;
}

Cpp_MaterialProperties* Cpp_MaterialPropertiesList::FindOrCreate(int number) {
    if (auto* m = FindMaterial(number)) return m;
    return Create(number);
}

// Does not look for the number first. A second material with the same number would stay hidden
// behind the first in FindMaterial, so use FindOrCreate unless the number is known to be new.
Cpp_MaterialProperties* Cpp_MaterialPropertiesList::Create(int number) {
    materials_.push_back(std::make_unique<Cpp_MaterialProperties>(number));
    return materials_.back().get();
}

// The list remains the owner. The pointers stay good when materials are added, since each material
// has its own allocation, but not after EditMaterials removes the material.
std::vector<Cpp_MaterialProperties*> Cpp_MaterialPropertiesList::Materials() const {
    std::vector<Cpp_MaterialProperties*> list;
    for (const auto& m : materials_) list.push_back(m.get());
    return list;
}

bool Cpp_MaterialPropertiesList::HasSecondStageData() const {
    return std::any_of(materials_.begin(), materials_.end(),
                       [](const auto& m) { return m->HasSecondStageData(); });
}

bool Cpp_MaterialPropertiesList::CopyFirstStageToSecondStage() {
    for (auto& m : materials_) m->CopyFirstStageToSecondStage();
    return true;
}

// Checks stage 1, and stage 2 as well for multi-stage computations. An empty list fails at once.
bool Cpp_MaterialPropertiesList::Check(bool multiStage, const Cpp_PiezometricLineList* stage1Lines,
                                       const Cpp_PiezometricLineList* stage2Lines) {
    std::FILE* messageFile = Cpp_DataErrorOutput::GetErrorFile();
    if (materials_.empty()) {
        MaterialMsg::Message2820();
        return false;
    }
    // Errors are collected rather than returned at once, so one run reports the problems of all
    // materials.
    bool errors = false;
    const int lastStage = multiStage ? 2 : 1;
    for (const auto& m : materials_) {
        for (int stage = 1; stage <= lastStage; ++stage) {
            const int number = m->GetNumber();
            if (!m->CheckStage(stage, number)) errors = true;
            auto& record = m->Stage(stage);
            const int option = record.GetStrengthOption();
            // These options bring only a warning in the first stage of a multi-stage computation;
            // errors is not set.
            if (multiStage && stage == 1 &&
                (option == 2 || option == 3 || option == 4 || option == 9 || option == 11 ||
                 option == 12 || option == 15))
                MaterialMsg::Message2810(number);
            if (!record.GetShearStrengthRecord().Check(stage, number)) errors = true;
            // Each stage is checked against its own piezometric lines, and option 13 has no pore
            // pressure to check.
            if (option != 13 &&
                !record.GetPorePressureRecord().Check(stage == 1 ? stage1Lines : stage2Lines, stage,
                                                      number, messageFile))
                errors = true;
        }
    }
    return !errors;
}

// Writes the materials that have a strength for the stage. When there are none, the file gets
// neither heading nor closing line.
bool Cpp_MaterialPropertiesList::WriteInputDataFile(std::FILE* file, int stage) const {
    bool any = false;
    for (const auto& m : materials_) {
        if (!m->HasStageData(stage)) continue;
        if (!any) std::fputs("MATerial property data follow -\n", file);
        any = true;
        if (!m->WriteInputDataFile(file, stage)) return false;
    }
    // This blank line ends the block for the reader; without it, the next text would be taken for
    // a faulty material line.
    if (any) std::fputs("\n", file);
    return true;
}

// ---------------------------------------------------------------- block

bool Cpp_MaterialPropertyData::ReadInput(std::FILE* input, std::FILE* echoFile, int stage,
                                         bool echo) {
    Cpp_Errors errors(echoFile);
    SetOutputFile(echoFile);
    if (echo) {
        Cpp_OutputTable table(echoFile);
        if (stage == 1) {
            Cpp_OutputTable::SetTitleLine(
                1, "NEW MATERIAL PROPERTY DATA - CONVENTIONAL/FIRST-STAGE COMPUTATIONS");
            Cpp_OutputTable::StartTable(4, 0, '*', true);
        } else {
            Cpp_OutputTable::SetTitleLine(1,
                                          "NEW MATERIAL PROPERTY DATA - SECOND_STAGE COMPUTATIONS");
            Cpp_OutputTable::StartTable(5, 0, '2', true);
        }
    }
    // Clears the marks of this stage, so only a repeat within this block is an error. Data of
    // earlier blocks stays until its number comes again.
    for (auto* m : materials_.Materials()) m->SetEnteredInBlock(stage, false);

    for (;;) {
        s_InputLineType record;
        // Only the material number is wanted from this line; the text left after it becomes the
        // description.
        record.maxValues = 1;
        if (!ReadNumberLine(input, record)) {
            MaterialMsg::Message2610();
            return false;
        }
        if (record.numValues == 1) {
            const double value = record.values[0];
            // Converting a double outside the range of int is undefined, so it is refused first.
            // The negated comparison also catches a value that is not a number.
            if (!(std::fabs(value) < 2147483647.0)) {
                MaterialMsg::Message2630(record.text);
                return false;
            }
            // A fraction is cut off: 12.7 becomes material 12.
            const int number = static_cast<int>(value);
            auto* material = materials_.FindOrCreate(number);
            if (material->IsEnteredInBlock(stage)) {
                MaterialMsg::Message2600(number);
                return false;
            }
            // The old data must go before the new is read, or parts of it could remain under the
            // new input. The mark is set after the reset, so the reset cannot undo it.
            material->ResetStage(stage);
            material->SetEnteredInBlock(stage, true);
            material->SetDescription(DescriptionFromFile(
                record.rest, 2605, "material number " + std::to_string(number), record.text));
            if (!material->ReadStageData(stage, input, echoFile, echo)) return false;
            continue;
        }
        if (record.blankLine) {
            int entered = 0, kept = 0;
            // Sorts all materials of the list into those given in this block and those left from
            // before. With 5 materials and 2 given, it reports 2 new and 3 retained.
            for (auto* m : materials_.Materials()) (m->IsEnteredInBlock(stage) ? entered : kept)++;
            if (kept > 0) {
                SetOutputFile(echoFile);
                PrintBlankLines(1);
                PrintIntegerWithText(entered, "Data entered for ", " new materials\n", 1);
                PrintIntegerWithText(kept, "Data retained for ",
                                     " old materials - See earlier input tables.\n", 1);
            }
            return true;
        }
        MaterialMsg::Message2630(record.text);
        return false;
    }
}

// A stage other than 1 or 2 reads as false, and setting it does nothing; unlike Index, nothing is
// thrown.
bool Cpp_MaterialPropertyData::GetShowTable(int stage) const {
    return (stage == 1 || stage == 2) && showTable_[stage - 1];
}

void Cpp_MaterialPropertyData::SetShowTable(int stage, bool show) {
    if (stage == 1 || stage == 2) showTable_[stage - 1] = show;
}

bool Cpp_MaterialPropertyData::GetDefaultShowTable(int stage) {
    return (stage == 1 || stage == 2) && defaultShowTable[stage - 1];
}

void Cpp_MaterialPropertyData::SetDefaultShowTable(int stage, bool show) {
    if (stage == 1 || stage == 2) defaultShowTable[stage - 1] = show;
}

// ---------------------------------------------------------------- dialogs

DialogSlot<MaterialGridDialog>& MaterialGridDialogSlot() {
    // Made on the first call, so the slot is ready even for code that runs before main.
    static DialogSlot<MaterialGridDialog> slot("material table dialog",
                                               std::make_unique<CancellingGrid>());
    return slot;
}

DialogSlot<MaterialDialog>& MaterialDialogSlot() {
    static DialogSlot<MaterialDialog> slot("material dialog", std::make_unique<CancellingSingle>());
    return slot;
}

// Edits all materials of one stage in a table. A cancel returns false before anything is stored.
bool Cpp_MaterialPropertiesList::EditMaterials(const std::vector<std::pair<int, int>>& pairs,
                                               int stage) {
    std::vector<DialogMaterialData> entries;
    // Collected before the defaults are filled in, because afterwards each entry has a strength
    // option and looks as if it had data.
    std::vector<int> withoutData;  // the materials that have no data of the stage
    for (const auto& m : materials_) {
        if (!m->HasStageData(stage)) withoutData.push_back(m->GetNumber());
        DialogMaterialData entry;
        entry.number = m->GetNumber();
        entry.description = m->Description();
        m->CopyStageData(stage, entry.record);
        GiveDialogDefaults(entry.record, false);
        entries.push_back(std::move(entry));
    }
    // The table shows the materials by number; the order in the list itself does not change.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.number < b.number; });
    MaterialGridDialog& dialog = MaterialGridDialogSlot().Get();
    if (!dialog.Run(stage, pairs, entries)) return false;

    // Clears the stage everywhere first, so a material skipped in the loop below ends up without
    // data instead of keeping old parts.
    for (auto& m : materials_) m->ResetStage(stage);
    for (const auto& entry : entries) {
        // A number added in the table gets a new material here. It is not in withoutData, so it is
        // stored even with the default values.
        auto* m = FindOrCreate(entry.number);
        m->SetDescription(entry.description);
        // A material without data of the stage that the user left blank stays without: an OK
        // on an empty second-stage table stores nothing.
        if (std::ranges::find(withoutData, entry.number) != withoutData.end() &&
            IsUntouchedDefault(entry.record))
            continue;
        m->SetStageData(stage, entry.record);
    }
    // A material whose number is gone from the table is removed whole, with its data for the other
    // stage. This comes last, when every entry has its material.
    std::erase_if(materials_, [&entries](const auto& m) {
        return std::none_of(entries.begin(), entries.end(),
                            [&m](const auto& e) { return e.number == m->GetNumber(); });
    });
    return true;
}

// Edits one material of one stage; lines are the profile lines that use it, and many marks a list
// that does not name them all. Returns false on a cancel, with nothing changed.
bool Cpp_MaterialProperties::EditMaterial(int stage, const std::vector<int>& lines, bool many) {
    std::string usage;
    char buffer[64];
    if (lines.empty()) {
        usage = "Something is wrong - material not used";
    } else if (lines.size() == 1) {
        std::snprintf(buffer, sizeof buffer, "Used by Profile Line number %1d.", lines[0]);
        usage = buffer;
    } else if (many) {
        // The count is the length of the list, hence "more than": with many set and 10 lines
        // given, the text says more than 10.
        std::snprintf(buffer, sizeof buffer, "Material used by more than %1d Profile Lines.",
                      static_cast<int>(lines.size()));
        usage = buffer;
    } else {
        std::snprintf(buffer, sizeof buffer, "Used by Profile Line numbers: %1d", lines[0]);
        usage = buffer;
        for (size_t i = 1; i < lines.size(); ++i) {
            std::snprintf(buffer, sizeof buffer, ", %1d", lines[i]);
            usage += buffer;
        }
        usage += ".";
    }
    DialogMaterialData entry;
    entry.number = GetNumber();
    entry.description = Description();
    // The dialog gets a copy with defaults filled in, so a cancel does not leave those defaults in
    // the material.
    CopyStageData(stage, entry.record);
    GiveDialogDefaults(entry.record, true);
    MaterialDialog& dialog = MaterialDialogSlot().Get();
    if (!dialog.Run(stage, usage, entry)) return false;
    SetDescription(entry.description);
    SetStageData(stage, entry.record);
    return true;
}
