/*
 * Keeps the state of a material properties dialog: the list of materials, the field values, which
 * controls show, and the text of the tables. Loading goes from a record into the fields
 * (ShowMaterial), then from the fields to controls, tables and graphs (ShowCurrentMaterial).
 * Storing goes back through ValidateFields and StoreMaterial. Both directions share the index of
 * the current material, the fields and any options set aside because the dialog cannot edit them.
 * The fields therefore have to be stored before another material is loaded over them.
 */
#include "profile/material_dialog_state.h"

#include "core/unit_words.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/exact_numbers.h"
#include "core/format_text.h"
#include "core/input_lines.h"
#include "core/preferences.h"
#include "core/string_table.h"
#include "core/text_formats.h"
#include "core/value_ranges.h"
#include "platform/services.h"
#include "profile/profile_line.h"

namespace {

using platform::BoxButtons;
using platform::BoxIcon;
using platform::BoxResult;

// Ids of texts in the string table, read through StringText. The caption also heads the refusals
// of strength values in ValidateFields.
constexpr int kCaptionMaterialError = 5150;
constexpr int kTextNegativeUnitWeight = 15160;
constexpr int kTextNoLateralUnitWeights = 15161;
constexpr int kTextZeroUnitWeight = 15165;

// The box is owned by the given window. The default button is Ok unless the caller names another,
// as the zero unit weight question does with Yes.
BoxResult ShowBox(void* window, const std::string& caption, const std::string& text,
                  BoxButtons buttons, BoxIcon icon, BoxResult defaultButton = BoxResult::Ok) {
    platform::MessageBoxRequest request;
    request.caption = caption;
    request.text = text;
    request.buttons = buttons;
    request.icon = icon;
    request.defaultButton = defaultButton;
    request.owner = platform::BoxOwner::Window;
    request.window = window;
    return platform::Services().MessageBoxes().Show(request);
}

// An id without a text gives an empty string, so a box still appears, only without those words.
std::string StringText(int id) { return LoadStringText(id).value_or(""); }

// The table messages: caption "ERROR", OK only, no icon.
void TableError(void* window, const std::string& text) {
    ShowBox(window, "ERROR", text, BoxButtons::Ok, BoxIcon::None);
}

// Only a cell with no characters is blank. One that holds just spaces counts as filled, so its row
// is treated as data and the cell goes on to the number check.
bool IsBlank(const std::string& text) { return text.empty(); }

// The number a cell's whole text is (blanks around it aside); "80,5", "1.5x", "inf", "nan" and
// hexadecimal digits are no numbers.
std::optional<double> ScanNumber(const std::string& text) {
    // An empty optional means "not a number", which keeps a typed 0 distinct from text that cannot
    // be read.
    double value = 0.0;
    if (!ParseDecimal(text, value)) return std::nullopt;
    return value;
}

// A value as the table's cell shows it: its decimals where they show it exactly, else its
// shortest exact text, so that a table left as it is gives back the values it was given.
std::string Format(const std::string& format, double value) { return ShownNumber(format, value); }

std::string MaterialCellFormat(int decimals) {
    std::string format;
    Cpp_Strings::MakeNumberFormat(1, 1, decimals, format);
    return format;
}

}  // namespace

// ---------------------------------------------------------------- tables

bool FindLastMaterialTableRow(void* window, const s_MaterialTableText& table, bool showMessage,
                              int& lastDataRow) {
    // Finds where the data end without parsing numbers, so it can run while a table is still being
    // typed. The result is the index of the first blank row, which equals the number of data rows:
    // three filled rows above two blank ones give 3.
    const int rows = static_cast<int>(table.rows.size());
    lastDataRow = -1;
    bool emptySeen = false;
    for (int r = 0; r < rows; ++r) {
        bool nonBlank = false, blankCell = false;
        // One pass notes whether the row has a filled cell and whether it has an empty one; both
        // are true for a half-filled row. A row without cells counts as blank.
        for (const auto& cell : table.rows[r]) (IsBlank(cell) ? blankCell : nonBlank) = true;
        if (!emptySeen) {
            if (!nonBlank) {
                emptySeen = true;
                lastDataRow = r;
            } else if (blankCell) {
                // A half-filled row is refused without a message even when messages are wanted,
                // since it is the normal state of a row being typed. Only data below a blank row
                // are reported.
                return false;
            }
        } else if (nonBlank) {
            if (showMessage)
                TableError(
                    window,
                    FormatText("Non-blank cells in row %1d of data follow blank line", r + 1));
            return false;
        }
    }
    // With no blank row, all rows are data and the count is the size of the table.
    if (!emptySeen) lastDataRow = rows;
    return true;
}

// The strict check before values are used. It tests the shape of the rows, then the text of each
// data cell, then the row count, and stops at the first failure with one message. A negative
// minimum or maximum switches that limit off. The count of data rows goes to the optional output
// on failure too, where it may still be -1.
bool ValidateMaterialTable(void* window, const s_MaterialTableText& table, int minimumRows,
                           int maximumRows, int* lastDataRowOut) {
    const int rows = static_cast<int>(table.rows.size());
    int lastDataRow = -1;
    // Each return passes through this helper so that the row count reaches the caller on success
    // and on refusal alike.
    auto done = [&](bool ok) {
        if (lastDataRowOut) *lastDataRowOut = lastDataRow;
        return ok;
    };
    bool emptySeen = false;
    for (int r = 0; r < rows; ++r) {
        bool nonBlank = false, blankCell = false;
        for (const auto& cell : table.rows[r]) (IsBlank(cell) ? blankCell : nonBlank) = true;
        if (!emptySeen) {
            if (!nonBlank) {
                emptySeen = true;
                lastDataRow = r;
            } else if (blankCell) {
                TableError(window, FormatText("Blank cells in row %1d of data", r + 1));
                return done(false);
            }
        } else if (nonBlank) {
            TableError(window, FormatText("Non-blank cells in row %1d of data follow one or more "
                                          "blank lines of data",
                                          r + 1));
            return done(false);
        }
    }
    if (!emptySeen) lastDataRow = rows;
    // Cells are checked column by column, so with bad cells in row 1 column 2 and in row 3 column
    // 1, the latter is reported first. Rows from the first blank one on are not parsed.
    for (int c = 0; c < table.DataColumns(); ++c)
        for (int r = 0; r < lastDataRow; ++r) {
            const std::string& text = table.rows[r][c];
            // The limit is on the characters of the cell: 79 still pass, 80 do not.
            if (text.size() >= 80) {
                TableError(window, "Input string is too long.");
                return done(false);
            }
            if (!ScanNumber(text)) {
                TableError(window, NotANumberInCellMessage(r + 1, c + 1));
                return done(false);
            }
        }
    // The limits come last, so a count is only compared once the cells it counts are known to be
    // numbers. An empty table has a count of 0 and fails a minimum of 1.
    if (minimumRows >= 0 && lastDataRow < minimumRows) {
        TableError(window,
                   FormatText("Not enough values (rows of data): %1d values entered, minimum "
                              "number required = %1d",
                              lastDataRow, minimumRows));
        return done(false);
    }
    if (maximumRows >= 0 && lastDataRow > maximumRows) {
        TableError(window, FormatText("Too many values (rows of data): %1d values entered, maximum "
                                      "number allowed = %1d",
                                      lastDataRow, maximumRows));
        return done(false);
    }
    return done(true);
}

// Validates and then parses, leaving the output untouched when the table is refused. On success
// the old contents are replaced, with one inner vector for each data row, in the order typed.
bool ReadMaterialTable(void* window, const s_MaterialTableText& table, int minimumRows,
                       int maximumRows, std::vector<std::vector<double>>& values) {
    int lastDataRow = 0;
    if (!ValidateMaterialTable(window, table, minimumRows, maximumRows, &lastDataRow)) return false;
    values.clear();
    for (int r = 0; r < lastDataRow; ++r) {
        std::vector<double> row;
        // Dereferencing without a test relies on the validation above having parsed the same
        // cells, so a row must have no more cells than DataColumns() reports.
        for (const auto& cell : table.rows[r]) row.push_back(*ScanNumber(cell));
        values.push_back(std::move(row));
    }
    return true;
}

// A selection sort in ascending order that moves whole rows, so the values of a point stay
// together. First values 3, 1, 2 become 1, 3, 2 after the first swap and 1, 2, 3 after the second.
// Every row needs at least one value.
void SortRowsByFirstValue(std::vector<std::vector<double>>& rows) {
    // Writing the bound as i + 1 < size keeps an empty vector from wrapping the unsigned
    // subtraction size - 1 to a huge number.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        size_t smallest = i;
        for (size_t j = i + 1; j < rows.size(); ++j)
            if (rows[j][0] < rows[smallest][0]) smallest = j;
        if (smallest != i) std::swap(rows[i], rows[smallest]);
    }
}

// ---------------------------------------------------------------- the state

MaterialDialogState::MaterialDialogState(int stage, bool singleMaterial,
                                         std::vector<DialogMaterialData> entries,
                                         std::vector<std::pair<int, int>> pairs)
    : stage_(stage), single_(singleMaterial), entries_(std::move(entries)),
      pairs_(std::move(pairs)) {}

MaterialDialogState::~MaterialDialogState() = default;

// The stage decides which strength options the combo box offers; options 11 and 12 exist in stage
// 2 only. Any other stage returns false before a material is shown. The order of the codes is the
// order of the combo box entries, so positions in this list are what strengthIndex means.
bool MaterialDialogState::Initialize() {
    if (stage_ == 1)
        codes_ = {1, 2, 3, 4, 5, 7, 9, 13};
    else if (stage_ == 2)
        codes_ = {1, 2, 3, 4, 5, 7, 9, 11, 12, 13};
    else
        return false;
    graphs_.Reset();
    if (entries_.empty()) {
        // With no materials the fields are given defaults rather than left unset, because the
        // controls are derived from them next.
        ShowMaterial(-1);
    } else {
        ShowMaterial(0);
        if (!single_) SetUsageText(entries_[0].number);
    }
    // Has to follow ShowMaterial, since the labels, tables and graphs are worked out from the
    // fields it has just loaded.
    ShowCurrentMaterial();
    graphs_.ExpectRaise();
    return true;
}

// ---- option maps

std::string MaterialDialogState::StrengthOptionName(int code) {
    // The empty first entry lets an option code index the table directly. Codes that the combo box
    // never offers, such as 6 or 10, are named too, so that a kept option can be shown by name.
    static const char* const names[] = {
        "",
        "Conventional linear Mohr-Coulomb envelope",
        "Linear increase in undrained strength with depth below profile line",
        "Linear increase in undrained strength with depth below a horizontal datum",
        "Constant c/p ratio",
        "Anisotropic shear strength",
        "Nonlinear envelope - Specified by phi-zero and delta-phi",
        "General nonlinear Mohr failure envelope",
        "Lateral variation in undrained strength, Su",
        "Interpolate values of undrained strength, Su",
        "Normalized soil properties (SHANSEP)",
        "Two-stage shear strength - Linear strength envelopes",
        "Two-stage shear strength - Nonlinear strength envelopes",
        "Very strong material (infinite strength)",
        "Trilinear envelope (special)",
        "Interpolated anisotropic strengths",
        "Interpolated c/p ratio",
    };
    return code >= 1 && code <= 16 ? names[code] : "";
}

std::vector<std::string> MaterialDialogState::StrengthOptionTexts() const {
    std::vector<std::string> texts;
    for (int code : codes_) texts.push_back(StrengthOptionName(code));
    return texts;
}

const std::vector<std::string>& MaterialDialogState::PorePressureOptionTexts() {
    static const std::vector<std::string> texts = {
        "No (zero) pore pressure",
        "Constant pore water pressure throughout material",
        "Constant pore pressure coefficient (r-sub-u)",
        "Piezometric line",
        "Interpolated from values of pore pressure",
        "Interpolated from values of pore pressure coefficient (r-sub-u)",
    };
    return texts;
}

// An index outside the list, including the -1 of no selection, gives the first code offered. The
// same index can mean different options in the two stages: index 7 is option 13 in stage 1 and
// option 11 in stage 2.
int MaterialDialogState::OptionFromComboIndex(int index) const {
    if (codes_.empty()) return 1;
    if (index < 0 || index >= static_cast<int>(codes_.size())) return codes_.front();
    return codes_[index];
}

// A result of -1 means the stage does not offer the option. ShowMaterial then sets the whole
// strength record aside; option 12 in stage 1 is such a case.
int MaterialDialogState::FindComboIndexOfOption(int code) const {
    const auto it = std::find(codes_.begin(), codes_.end(), code);
    return it == codes_.end() ? -1 : static_cast<int>(it - codes_.begin());
}

// The kept option has to be asked first, because OptionFromComboIndex would turn the -1 that marks
// it into the first code of the list.
int MaterialDialogState::SelectedStrengthOption() const {
    if (fields_.strengthIndex < 0 && keptStrength_) return keptStrength_->Option();
    return OptionFromComboIndex(fields_.strengthIndex);
}

std::string MaterialDialogState::KeptStrengthText() const {
    if (!keptStrength_) return "";
    const std::string name = StrengthOptionName(keptStrength_->Option());
    // A code outside the name table is shown by its number, so the user can still tell which
    // option is being preserved.
    return (name.empty() ? FormatText("Strength option %d", keptStrength_->Option()) : name) +
           " (kept)";
}

std::string MaterialDialogState::KeptPorePressureText() const {
    if (!keptPorePressure_) return "";
    return FormatText("Pore pressure option %d (kept)", keptPorePressure_->GetOption());
}

// Position i here is the meaning of fields_.strength[i], so labels, units, loading and storing
// must agree on the order. An empty label also hides its field. ValidateFields takes the name of a
// refused field from these labels.
std::array<std::string, 4> MaterialDialogState::StrengthFieldLabels(int code) {
    switch (code) {
    case 1: return {"Cohesion:", "Friction angle (degrees):", "", ""};
    case 2:
        return {"Shear strength at profile line:", "Rate of strength increase with depth:", "", ""};
    case 3:
        return {"Reference (datum) elevation:", "Shear strength at reference elevation (datum):",
                "Rate of strength increase with depth below datum:", ""};
    case 4:
        return {"\"c/p\" ratio:", "\"Intercept\" strength (c-zero)",
                "Minimum value of shear strength:", "Maxmum value of shear strength:"};
    case 9:
        return {"Minimum value of interpolated strength:",
                "Maximum value of interpolated strength:", "", ""};
    case 11:
        return {
            "Intercept (d) of Kc = 1 envelope:", "Slope (\"psi\") of Kc = 1 envelope - degrees:",
            "Intercept (d) of Kc = Kf envelope:", "Slope (\"psi\") of Kc = Kf envelope - degrees:"};
    default: return {"", "", "", ""};
    }
}

// Follows the labels position by position. In case 4 the first unit is empty because a c/p ratio
// has no dimension, although its field is shown.
std::array<std::string, 4> MaterialDialogState::StrengthFieldUnits(int code) {
    const std::string stress = UnitName(Quantity::Stress);
    // A strength that grows with depth: stress per length, the dimension of a unit weight.
    const std::string rate = UnitName(Quantity::UnitWeight);
    switch (code) {
    case 1: return {stress, "degrees", "", ""};
    case 2: return {stress, rate, "", ""};
    case 3: return {UnitName(Quantity::Length), stress, rate, ""};
    case 4: return {"", stress, stress, stress};
    case 9: return {stress, stress, "", ""};
    case 11: return {stress, "degrees", stress, "degrees"};
    default: return {"", "", "", ""};
    }
}

// ---- events

void MaterialDialogState::StrengthOptionChanged() {
    // Derives everything that depends on the strength option: labels, units, visible fields,
    // tables, graph and the pore pressure controls. It reads only the fields and the kept option,
    // so it can be run again after either changes.
    const int code = SelectedStrengthOption();
    // A kept option has no fields of its own: the fields are hidden while it is shown.
    const bool kept = fields_.strengthIndex < 0 && keptStrength_;
    controls_.strengthLabels = kept ? std::array<std::string, 4>{} : StrengthFieldLabels(code);
    controls_.strengthUnits = kept ? std::array<std::string, 4>{} : StrengthFieldUnits(code);
    for (int i = 0; i < 4; ++i) controls_.strengthShown[i] = !controls_.strengthLabels[i].empty();
    // Options 5, 7 and 12 are entered as tables of points, and 12 needs two of them, one for each
    // envelope. They are also the options that have a graph.
    const bool first = !kept && (code == 5 || code == 7 || code == 12);
    const bool second = !kept && code == 12;
    controls_.displayGraphsEnabled = first;
    if (first) {
        SetUpStrengthTables();
    } else {
        tables_[FirstStrengthTable].shown = false;
        graphs_.Hide();
    }
    tables_[SecondStrengthTable].shown = second;
    // These options take no pore pressure choice, so the selection is forced to the first entry,
    // zero pore pressure, and locked. The previous choice is not remembered for a later change of
    // option.
    if (!kept && (code == 2 || code == 3 || code == 9 || code == 13)) {
        fields_.porePressureIndex = 0;
        controls_.porePressureEnabled = false;
        controls_.negativeEnabled = false;
    } else {
        controls_.porePressureEnabled = true;
        // Set before the call below, which changes this flag only for an index from 0 to 5. With a
        // kept pore pressure option the index is -1 and the value given here stands.
        controls_.negativeEnabled = true;
        PorePressureOptionChanged();
    }
    // Needed for the locked options, whose index was just set to 0: it hides a value or line field
    // left over from the earlier choice.
    PorePressureOptionChanged();
}

void MaterialDialogState::PorePressureOptionChanged() {
    auto& c = controls_;
    // Value and line field are hidden first, so that each case only turns on what it needs and a
    // kept option, which matches no case, shows neither.
    c.valueShown = c.lineShown = false;
    switch (fields_.porePressureIndex) {
    case 0: c.negativeShown = c.negativeEnabled = false; break;
    case 1:
        c.valueShown = true;
        c.valueLabel = "Pore water pressure:";
        c.valueUnit = UnitName(Quantity::Stress);
        // For a constant pressure or coefficient, negative pressures are not chosen by the user;
        // StoreMaterial derives the permission from the sign of the value.
        c.negativeShown = c.negativeEnabled = false;
        break;
    case 2:
        c.valueShown = true;
        c.valueLabel = "Pore water pressure coefficient (r-sub-u):";
        c.valueUnit.clear();
        c.negativeShown = c.negativeEnabled = false;
        break;
    case 3:
        c.lineShown = true;
        c.lineLabel = "Piezometric line number:";
        c.negativeShown = c.negativeEnabled = true;
        break;
    case 4:
    case 5: c.negativeShown = c.negativeEnabled = true; break;
    default: break;
    }
}

void MaterialDialogState::VariableUnitWeightChanged() { UpdateUnitWeightFields(); }

void MaterialDialogState::UpdateUnitWeightFields() {
    controls_.unitWeightEnabled = !fields_.variableUnitWeight;
    // Turning the option on rebuilds the table from the stored record of the current material, so
    // text typed earlier but not stored is replaced. Turning it off only hides the table.
    if (fields_.variableUnitWeight)
        SetUpTable(UnitWeightTable, current_);
    else
        tables_[UnitWeightTable].shown = false;
}

void MaterialDialogState::ShowCurrentMaterial() {
    // The strength option comes first because it may force the pore pressure selection to 0, which
    // the next step then displays.
    StrengthOptionChanged();
    PorePressureOptionChanged();
    UpdateUnitWeightFields();
}

// ---- tables

void MaterialDialogState::SetUpStrengthTables() {
    const int code = SelectedStrengthOption();
    // The tables are filled before the graph is updated, because UpdateGraph reads its points from
    // the table text and not from the record.
    SetUpTable(FirstStrengthTable, current_);
    if (code == 12) SetUpTable(SecondStrengthTable, current_);
    if (fields_.displayGraphs) {
        graphs_.Create(code);
        UpdateGraph();
    }
}

void MaterialDialogState::DisplayGraphsChanged() {
    if (!fields_.displayGraphs) {
        graphs_.Hide();
        return;
    }
    // A negative index stands for a kept option, which has no table on show and so nothing to
    // draw.
    if (fields_.strengthIndex < 0) return;
    const int code = SelectedStrengthOption();
    if (code != 5 && code != 7 && code != 12) return;
    graphs_.Create(code);
    UpdateGraph();
}

void MaterialDialogState::StrengthTableEdited() {
    // Without the test for an existing graph, an edit would do the checks, and show their
    // messages, for a graph that is not there.
    if (fields_.displayGraphs && graphs_.Exists()) UpdateGraph();
}

// Redraws from the text in the tables, so it shows points that have not been stored yet. Whenever
// the input is not usable it returns early and leaves the graph as it was.
void MaterialDialogState::UpdateGraph() {
    if (fields_.strengthIndex < 0) return;
    const int code = SelectedStrengthOption();
    const auto& first = tables_[FirstStrengthTable];
    std::vector<std::vector<double>> rows;
    if (code == 5 || code == 7) {
        int last = 0;
        // The lenient row search comes before the strict read, so a half-typed row or a single
        // point ends the update quietly; a curve needs at least two points.
        if (!FindLastMaterialTableRow(window_, first, true, last) || last < 2) return;
        if (!ReadMaterialTable(window_, first, 2, -1, rows)) return;
        if (code == 5)
            graphs_.UpdateAnisotropic(rows);
        else
            graphs_.UpdateNonlinear(rows);
        return;
    }
    if (code != 12) return;
    const auto& second = tables_[SecondStrengthTable];
    int last1 = 0, last2 = 0;
    // The two envelopes are judged separately: with four points in one table and one in the other,
    // the update goes on and draws the first alone.
    if (!FindLastMaterialTableRow(window_, first, true, last1) ||
        !FindLastMaterialTableRow(window_, second, true, last2) || (last1 < 2 && last2 < 2))
        return;
    // A table that does not pass counts as empty.
    const bool use1 = last1 >= 2 && ValidateMaterialTable(window_, first, 2, -1);
    const bool use2 = last2 >= 2 && ValidateMaterialTable(window_, second, 2, -1);
    if (!use1 && !use2) return;
    std::vector<std::vector<double>> kcOne, kcKf;
    // A table that is not used leaves its vector empty, and that is how the graph learns that this
    // envelope is missing.
    if (use1 && !ReadMaterialTable(window_, first, 2, -1, kcOne)) return;
    if (use2 && !ReadMaterialTable(window_, second, 2, -1, kcKf)) return;
    graphs_.UpdateTwoStage(kcOne, kcKf);
}

namespace {

// A column title with the unit of its values on a line of its own under it.
std::string Titled(const std::string& title, Quantity quantity) {
    return title + "\n(" + UnitName(quantity) + ")";
}

}  // namespace

// Builds titles, formats and rows of one table from the stored record. An index outside the list
// gives no entry, and the table then gets blank rows to type in.
void MaterialDialogState::SetUpTable(TableId id, int index) {
    const DialogMaterialData* entry =
        index >= 0 && index < static_cast<int>(entries_.size()) ? &entries_[index] : nullptr;
    const int code = SelectedStrengthOption();
    s_MaterialTableText& t = tables_[id];
    t.shown = true;
    ++t.setUps;
    t.rowLabel = "Point";
    t.rows.clear();
    const std::string stress = MaterialCellFormat(Cpp_KlivenSettings::StressDecimals());
    const std::string angle = MaterialCellFormat(Cpp_KlivenSettings::AngleDecimals());
    auto emptyRows = [&](int count) {
        // Takes the column count from the formats, so these must be set before this is called.
        // There is one title more than there are formats, because the first title heads the column
        // of row labels.
        t.rows.assign(count, std::vector<std::string>(t.formats.size()));
    };
    if (id == UnitWeightTable) {
        t.titles = {"Item", Titled("X", Quantity::Length),
                    Titled("Unit Weight", Quantity::UnitWeight)};
        t.formats = {MaterialCellFormat(Cpp_KlivenSettings::CoordinateDecimals()),
                     MaterialCellFormat(Cpp_KlivenSettings::UnitWeightDecimals())};
        t.columnWidth = 100;
        const auto points =
            entry ? entry->record.GetLateralUnitWeights() : std::vector<s_LateralUnitWeight>{};
        for (const auto& p : points)
            t.rows.push_back({Format(t.formats[0], p.x), Format(t.formats[1], p.unitWeight)});
        if (points.empty()) emptyRows(5);
        return;
    }
    // The record is used only if its own option is the one selected. After a switch from option 7
    // to option 5, say, the table starts blank instead of asking the record for parameters of
    // another option.
    const Cpp_ShearStrength* strength = entry && entry->record.GetStrengthOption() == code
                                            ? &entry->record.GetShearStrengthRecord()
                                            : nullptr;
    if (code == 5) {
        t.titles = {"Item", "     Angle (degs.)     ",
                    Titled("     Cohesion     ", Quantity::Stress),
                    "     Friction Angle     \n(degs.)"};
        t.formats = {angle, stress, angle};
        t.columnWidth = 75;
        const auto points =
            strength ? strength->GetAnisotropicParameters() : std::vector<s_AnisotropicPtType>{};
        for (const auto& p : points)
            t.rows.push_back({Format(angle, p.angle), Format(stress, p.cohesion),
                              Format(angle, p.frictionAngle)});
        if (points.empty()) emptyRows(6);
    } else if (code == 7) {
        t.titles = {"Item", Titled("Normal Stress", Quantity::Stress),
                    Titled("Shear Stress", Quantity::Stress)};
        t.formats = {stress, stress};
        t.columnWidth = 150;
        const auto points =
            strength ? strength->GetNonlinearEnvelope() : std::vector<s_NonlinearPtType>{};
        for (const auto& p : points)
            t.rows.push_back({Format(stress, p.normalStress), Format(stress, p.shearStress)});
        if (points.empty()) emptyRows(5);
    } else if (code == 12) {
        const bool first = id == FirstStrengthTable;
        t.titles =
            first ? std::vector<std::string>{"Item", Titled(" Sigma (Kc = 1) ", Quantity::Stress),
                                             Titled(" Tau (Kc = 1) ", Quantity::Stress)}
                  : std::vector<std::string>{"Item", Titled(" Sigma (Kc = Kf) ", Quantity::Stress),
                                             Titled(" Tau (Kc = Kf) ", Quantity::Stress)};
        t.formats = {stress, stress};
        t.columnWidth = 75;
        const auto one =
            strength ? strength->GetTwoStageEnvelope(1) : std::vector<s_NonlinearPtType>{};
        const auto kf =
            strength ? strength->GetTwoStageEnvelope(2) : std::vector<s_NonlinearPtType>{};
        const auto& mine = first ? one : kf;
        // Both tables get the row count of the longer envelope. With 4 and 2 points each has 4
        // rows, and the shorter one ends in 2 blank rows, which the checks take as the end of its
        // data.
        const size_t rows = std::max(one.size(), kf.size());
        if (rows == 0) {
            emptyRows(5);
        } else {
            emptyRows(static_cast<int>(rows));
            for (size_t i = 0; i < mine.size(); ++i)
                t.rows[i] = {Format(stress, mine[i].normalStress),
                             Format(stress, mine[i].shearStress)};
        }
    }
}

// Meant for options 5, 7 and 12 alone: whatever is not 5 or 7 is stored as two envelopes. Each
// table is parsed completely before the record is given its points, and the result is false when a
// table is refused.
bool MaterialDialogState::StoreTables(DialogMaterialData& entry, int option) {
    auto& strength = entry.record.GetShearStrengthRecord();
    std::vector<std::vector<double>> rows;
    if (option == 5) {
        if (!ValidateMaterialTable(window_, tables_[FirstStrengthTable], -1, -1)) return false;
        if (!ReadMaterialTable(window_, tables_[FirstStrengthTable], 2, -1, rows)) return false;
        // Anisotropic points are put in order of angle, whatever order they were typed in. The
        // envelopes below keep the order of the table.
        SortRowsByFirstValue(rows);
        std::vector<s_AnisotropicPtType> points;
        for (const auto& r : rows) points.push_back({r[0], r[1], r[2]});
        strength.SetAnisotropicParameters(points);
        return true;
    }
    auto envelope = [](const std::vector<std::vector<double>>& rows) {
        std::vector<s_NonlinearPtType> points;
        for (const auto& r : rows) points.push_back({r[0], r[1]});
        return points;
    };
    if (option == 7) {
        if (!ValidateMaterialTable(window_, tables_[FirstStrengthTable], -1, -1)) return false;
        if (!ReadMaterialTable(window_, tables_[FirstStrengthTable], 2, -1, rows)) return false;
        strength.SetNonlinearEnvelope(envelope(rows));
        return true;
    }
    std::vector<std::vector<double>> second;
    if (!ValidateMaterialTable(window_, tables_[FirstStrengthTable], -1, -1)) return false;
    if (!ValidateMaterialTable(window_, tables_[SecondStrengthTable], -1, -1)) return false;
    // Both tables are read before the single call that stores them, so one envelope is never
    // stored without the other.
    if (!ReadMaterialTable(window_, tables_[FirstStrengthTable], 2, -1, rows)) return false;
    if (!ReadMaterialTable(window_, tables_[SecondStrengthTable], 2, -1, second)) return false;
    strength.SetTwoStageNonlinearEnvelopes(envelope(rows), envelope(second));
    return true;
}

// ---- materials

void MaterialDialogState::ShowMaterial(int index) {
    // What was set aside for the previous material must go first. Otherwise StoreMaterial could
    // write its kept options or pressure limit into this one.
    keptStrength_.reset();
    keptPorePressure_.reset();
    hasLimit_ = false;
    limitingValue_ = 0.0;
    if (index < 0 || index >= static_cast<int>(entries_.size())) {
        // An index outside the list means no material: the current index becomes -1, which the
        // other methods test for, and the fields get defaults.
        current_ = -1;
        fields_.description.clear();
        fields_.materialNumber = 0;
        fields_.unitWeight = 0.0;
        fields_.variableUnitWeight = false;
        fields_.strengthIndex = 0;
        fields_.strength = {};
        fields_.porePressureIndex = 0;
        fields_.porePressureValue = 0.0;
        fields_.piezometricLine = 1;
        return;
    }
    current_ = index;
    const DialogMaterialData& entry = entries_[index];
    const Cpp_MaterialStageData& record = entry.record;
    fields_.materialNumber = entry.number;
    switch (record.GetUnitWeightOption()) {
    case Cpp_MaterialStageData::UnitWeightConstant:
        fields_.variableUnitWeight = false;
        fields_.unitWeight = record.GetConstantUnitWeight();
        break;
    case Cpp_MaterialStageData::UnitWeightLateral:
        fields_.variableUnitWeight = true;
        // The constant value is loaded for a lateral unit weight too, so the field has a number to
        // show if the user switches back.
        fields_.unitWeight = record.GetConstantUnitWeight();
        break;
    default:
        fields_.variableUnitWeight = false;
        fields_.unitWeight = 0.0;
        break;
    }
    const Cpp_ShearStrength& s = record.GetShearStrengthRecord();
    fields_.strengthIndex = FindComboIndexOfOption(s.Option());
    // The whole record is copied, not just its code, because the fields cannot hold the parameters
    // of an option the dialog does not offer.
    if (fields_.strengthIndex < 0) keptStrength_ = s;
    fields_.description = entry.description.empty()
                              ? FormatText("Material number %1ld", static_cast<long>(entry.number))
                              : entry.description;
    auto& v = fields_.strength;
    // Cleared before the switch, since options 5, 7, 12, 13 and the kept ones may set none of the
    // four values and would show those of the previous material.
    v = {};
    switch (s.Option()) {
    case 1: v = {s.GetCohesion(), s.GetFrictionAngle(), 0.0, 0.0}; break;
    case 2: v = {s.GetStrengthAtProfileLine(), s.GetRateOfIncrease(), 0.0, 0.0}; break;
    case 3:
        v = {s.GetReferenceElevation(), s.GetStrengthAtReference(), s.GetRateOfIncrease(), 0.0};
        break;
    case 4: s.GetCOverPParameters(v[0], v[1], v[2], v[3]); break;
    case 9: s.GetInterpolationLimits(v[0], v[1]); break;
    case 11: s.GetTwoStageLinearParameters(v[0], v[1], v[2], v[3]); break;
    default: break;
    }
    const Cpp_PorePressure& p = record.GetPorePressureRecord();
    const int pp = p.GetOption();
    // Record options 2 to 7 map to the combo positions 0 to 5, so option 5, the piezometric line,
    // becomes 3. Anything outside that range gives -1 and is kept as a whole. StoreMaterial adds
    // the 2 back.
    fields_.porePressureIndex = pp >= 2 && pp <= 7 ? pp - 2 : -1;
    if (fields_.porePressureIndex < 0) keptPorePressure_ = p;
    fields_.negativeAllowed = p.GetNegativeAllowed();
    // A limit counts only while negative pressures are allowed; it is held outside the fields so
    // that StoreMaterial can hand it back.
    hasLimit_ = p.GetNegativeAllowed() && p.HasLimitingValue();
    limitingValue_ = hasLimit_ ? p.GetLimitingValue() : 0.0;
    fields_.porePressureValue = 0.0;
    fields_.piezometricLine = 0;
    if (pp == 3 || pp == 4) fields_.porePressureValue = p.GetValue();
    if (pp == 5) fields_.piezometricLine = p.GetPiezometricLineNumber();
}

// Checks the fields and tables without changing any record, in the order unit weight, strength
// values, tables. The first refusal shows its message and ends the check.
bool MaterialDialogState::ValidateFields() {
    // Stays -1 unless one of the four strength fields is refused, so a refused table or unit
    // weight does not point to a field.
    refusedStrengthField_ = -1;
    const std::string caption = StringText(kCaptionMaterialError);
    if (!fields_.variableUnitWeight) {
        if (fields_.unitWeight < 0.0) {
            ShowBox(window_, caption, StringText(kTextNegativeUnitWeight), BoxButtons::Ok,
                    BoxIcon::Stop);
            return false;
        }
        // Zero is allowed, but only if the user confirms it: any answer other than Yes refuses the
        // material.
        if (fields_.unitWeight == 0.0 &&
            ShowBox(window_, caption, StringText(kTextZeroUnitWeight), BoxButtons::YesNo,
                    BoxIcon::Question, BoxResult::Yes) != BoxResult::Yes)
            return false;
    } else if (!ValidateMaterialTable(window_, tables_[UnitWeightTable], 1,
                                      MaximumLateralUnitWeights)) {
        ShowBox(window_, caption, StringText(kTextNoLateralUnitWeights), BoxButtons::OkCancel,
                BoxIcon::Question);
        // The table check has already named the exact problem, and this second box adds the
        // general one. The material is refused whichever button is pressed.
        return false;
    }
    // A kept option has no fields or tables on show, so there is nothing further to check.
    if (fields_.strengthIndex < 0 && keptStrength_) return true;
    const int code = OptionFromComboIndex(fields_.strengthIndex);
    const auto refuse = [&](const std::string& text) {
        ShowBox(window_, caption, text, BoxButtons::Ok, BoxIcon::Stop);
        return false;
    };
    // Friction angles, and the slopes psi of the two-stage envelopes, lie in [0, 90).
    const std::vector<int> angleFields = code == 1    ? std::vector<int>{1}
                                         : code == 11 ? std::vector<int>{1, 3}
                                                      : std::vector<int>{};
    for (const int i : angleFields) {
        const std::string field = FieldNameOfLabel(StrengthFieldLabels(code)[i]);
        if (const auto refusal =
                ValueRangeRefusal(field, fields_.strength[i], e_ValueRange::AngleBelow90)) {
            refusedStrengthField_ = i;
            return refuse(*refusal);
        }
    }
    // Two points are the least that define a curve. StoreTables asks for the same minimum, so
    // tables that pass here pass there as well.
    if (code == 5 || code == 7 || code == 12) {
        if (!ValidateMaterialTable(window_, tables_[FirstStrengthTable], 2, -1)) return false;
        if (code == 12 && !ValidateMaterialTable(window_, tables_[SecondStrengthTable], 2, -1))
            return false;
    }
    if (code == 5) {
        std::vector<std::vector<double>> rows;
        if (!ReadMaterialTable(window_, tables_[FirstStrengthTable], 2, -1, rows)) return false;
        // A failure plane is inclined between -90 and 90 degrees.
        for (size_t i = 0; i < rows.size(); ++i) {
            const int point = static_cast<int>(i) + 1;
            if (const auto refusal = ValueRangeRefusal(FormatText("Angle of point %d", point),
                                                       rows[i][0], e_ValueRange::PlaneAngle))
                return refuse(*refusal);
            if (const auto refusal =
                    ValueRangeRefusal(FormatText("Friction angle of point %d", point), rows[i][2],
                                      e_ValueRange::AngleBelow90))
                return refuse(*refusal);
        }
    }
    return true;
}

// Writes the fields and tables into one entry under the given number. The fields always belong to
// the material on show, so callers pass the index of that one. False means the material was
// refused.
bool MaterialDialogState::StoreMaterial(int index, int number) {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return false;
    // Must come before the reset below: a material refused here keeps its former strength and pore
    // pressure.
    if (!ValidateFields()) return false;
    DialogMaterialData& entry = entries_[index];
    Cpp_MaterialStageData& record = entry.record;
    record.ResetStrengthAndPorePressure();
    entry.number = number;
    entry.description = fields_.description.empty()
                            ? FormatText("Material number %ld", static_cast<long>(number))
                            : fields_.description;
    if (fields_.variableUnitWeight) {
        record.SetUnitWeightOption(Cpp_MaterialStageData::UnitWeightLateral);
        std::vector<std::vector<double>> rows;
        // No maximum is given because ValidateFields has already held this table to
        // MaximumLateralUnitWeights. The rows are then sorted by x before they are stored.
        if (!ReadMaterialTable(window_, tables_[UnitWeightTable], 1, -1, rows)) return false;
        SortRowsByFirstValue(rows);
        std::vector<s_LateralUnitWeight> points;
        for (const auto& r : rows) points.push_back({r[0], r[1]});
        record.SetLateralUnitWeights(points);
    } else {
        record.SetUnitWeight(fields_.unitWeight);
    }

    auto& strength = record.GetShearStrengthRecord();
    if (fields_.strengthIndex < 0 && keptStrength_) {
        // The reset above cleared the record, so the kept copy has to be put back whole for the
        // option to survive.
        strength = *keptStrength_;
    } else {
        const int code = OptionFromComboIndex(fields_.strengthIndex);
        strength.SetStrengthOption(code);
        const auto& f = fields_.strength;
        switch (code) {
        // For these options the record takes the values in the order of the fields; unused ones go
        // in as they stand in the fields.
        case 1:
        case 2:
        case 4:
        case 9:
        case 11: strength.SetParameters({{f[0], f[1], f[2], f[3], 0.0}}); break;
        // The fields show the reference elevation first; the record takes it third.
        case 3: strength.SetParameters({{f[1], f[2], f[0], 0.0, 0.0}}); break;
        case 5:
        case 7:
        case 12:
            if (!StoreTables(entry, code)) return false;
            break;
        // Option 13, the infinitely strong material, ends here: it has no numbers to store.
        default: break;
        }
    }

    auto& pressure = record.GetPorePressureRecord();
    // As with the strength, an option the dialog cannot show is restored from its copy, and the
    // pressure fields are ignored.
    if (fields_.porePressureIndex < 0 && keptPorePressure_) {
        pressure = *keptPorePressure_;
        return true;
    }
    // Undoes the shift made when loading: combo position 3 becomes option 5, the piezometric line.
    const int option = fields_.porePressureIndex + 2;
    pressure.SetOption(option);
    auto storeNegative = [&](bool allowed) {
        // The lowest negative pressure has no field; one the record held stays with it.
        if (allowed && hasLimit_)
            pressure.SetNegativeAllowed(true, limitingValue_);
        else
            pressure.SetNegativeAllowedWithoutLimit(allowed);
    };
    switch (option) {
    case 2: pressure.SetNegativeAllowedWithoutLimit(false); break;
    case 3:
    case 4:
        pressure.SetValue(fields_.porePressureValue);
        // There is no separate choice for these two options, so the sign decides: a value of -50
        // allows negative pressures, while 0 or 50 does not.
        storeNegative(fields_.porePressureValue < 0.0);
        break;
    case 5:
        pressure.SetPiezometricLineNumber(fields_.piezometricLine);
        storeNegative(fields_.negativeAllowed);
        break;
    case 6:
    case 7: storeNegative(fields_.negativeAllowed); break;
    default: break;
    }
    return true;
}

bool MaterialDialogState::Ok() {
    // With no material on show there is nothing to store, and the dialog may close.
    if (current_ < 0) return true;
    return StoreMaterial(current_, fields_.materialNumber);
}

// ---- the list

std::vector<std::string> MaterialDialogState::ListItems() const {
    // The placeholder is only text for an empty list. SelectMaterial and RenameMaterial check the
    // index against the entries, so choosing it does nothing.
    if (entries_.empty()) return {"<None>"};
    std::vector<std::string> items;
    for (const auto& e : entries_) items.push_back(FormatText("%d", e.number));
    return items;
}

void MaterialDialogState::SetUsageText(int number) {
    bool more = false;
    fields_.usageText = Cpp_ProfileLineList::MaterialUsage(number, pairs_, more);
}

// Moves to another entry, but only after the current one has been stored. False covers both
// "nothing to do" and a refused store, and in either case the current material stays on show.
bool MaterialDialogState::SelectMaterial(int index) {
    if (index < 0 || index >= static_cast<int>(entries_.size()) || index == current_ ||
        current_ < 0)
        return false;
    // ShowMaterial overwrites the fields, so edits that were not stored by this point would be
    // lost.
    if (!StoreMaterial(current_, entries_[current_].number)) return false;
    ShowMaterial(index);
    SetUsageText(entries_[index].number);
    ShowCurrentMaterial();
    return true;
}

bool MaterialDialogState::ShowNotice(const std::string& text) const {
    ShowBox(window_, "Notice", text, BoxButtons::Ok, BoxIcon::Information);
    // Returning false each time lets RenameMaterial show its message and refuse in a single return
    // statement.
    return false;
}

bool MaterialDialogState::RenameMaterial(int index, const std::optional<std::string>& text) {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return false;
    if (!text || text->empty()) return ShowNotice("Material number cannot be blank");
    // Letting only digits through means the conversion below uses the whole text and cannot meet a
    // sign or a space. What can still fail is the size: with a 32-bit int, 2147483648 is refused.
    for (char c : *text)
        if (c < '0' || c > '9')
            return ShowNotice(
                FormatText("\"%1c\" is an invalid character for the material number", c));
    int number = 0;
    const auto result = std::from_chars(text->data(), text->data() + text->size(), number);
    if (result.ec != std::errc())
        return ShowNotice(FormatText("Material number %s is too large", text->c_str()));
    // Numbers are compared, not texts, so "007" clashes with an existing material 7. The entry
    // itself is left out, which lets it keep its own number.
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i)
        if (i != index && entries_[i].number == number)
            return ShowNotice(FormatText("Material number %1d already exists", number));
    entries_[index].number = number;
    if (index == current_) {
        // Ok and NewMaterial store under the number in the fields, so without this line they would
        // write the old number back over the new one.
        fields_.materialNumber = number;
        if (!single_) SetUsageText(number);
    }
    return true;
}

bool MaterialDialogState::NewMaterial() {
    // The current material is stored first; if it is refused, no entry is added and the list stays
    // as it was.
    if (current_ >= 0 && !StoreMaterial(current_, fields_.materialNumber)) return false;
    int number = 1;
    // Takes the lowest free number from 1 up: with 1, 2 and 4 in use the new material is 3. It is
    // still appended at the end, so the list need not be in numerical order.
    while (std::any_of(entries_.begin(), entries_.end(),
                       [number](const auto& e) { return e.number == number; }))
        ++number;
    DialogMaterialData entry;
    entry.number = number;
    entries_.push_back(std::move(entry));
    // Only the number and the usage text change here. The other fields keep what they showed and
    // go into the new entry when it is next stored.
    fields_.materialNumber = number;
    current_ = static_cast<int>(entries_.size()) - 1;
    SetUsageText(number);
    return true;
}

// Adds an entry for each material number that the line and material pairs use but the list lacks.
// It returns false if there are no pairs or the current material is refused, and true even when
// nothing was missing.
bool MaterialDialogState::AddMissing() {
    std::vector<int> numbers;
    for (const auto& [line, material] : pairs_)
        if (std::find(numbers.begin(), numbers.end(), material) == numbers.end())
            numbers.push_back(material);
    if (numbers.empty()) return false;
    if (current_ >= 0 && !StoreMaterial(current_, entries_[current_].number)) return false;
    for (int number : numbers) {
        if (std::any_of(entries_.begin(), entries_.end(),
                        [number](const auto& e) { return e.number == number; }))
            continue;
        DialogMaterialData entry;
        entry.number = number;
        entry.description = FormatText("Material number %1d", number);
        entry.record.SetUnitWeight(0.0);
        // The new entry starts with a linear envelope and no pore pressure (option 2), both of
        // which the dialog offers in either stage, so it can be edited at once.
        entry.record.GetShearStrengthRecord().SetStrengthOption(1);
        entry.record.GetShearStrengthRecord().SetParameters({});
        entry.record.GetPorePressureRecord().SetOption(2);
        entries_.push_back(std::move(entry));
    }
    // Only a list that was empty before needs this. Otherwise the material on show stays and the
    // new entries merely join the list.
    if (current_ < 0 && !entries_.empty()) {
        ShowMaterial(0);
        SetUsageText(entries_[0].number);
        ShowCurrentMaterial();
    }
    return true;
}

void MaterialDialogState::DeleteMaterial() {
    if (current_ >= 0) {
        entries_.erase(entries_.begin() + current_);
        // After the erase the index already points to the following entry. Only when the last one
        // was deleted does it step back: from index 2 of 3 to 1, and from a single entry to -1,
        // which makes ShowMaterial load the defaults.
        if (current_ >= static_cast<int>(entries_.size()))
            current_ = static_cast<int>(entries_.size()) - 1;
    }
    // The fields still hold the deleted material, so they are reloaded without being stored first.
    ShowMaterial(current_);
    if (current_ >= 0) SetUsageText(entries_[current_].number);
    ShowCurrentMaterial();
}

void MaterialDialogState::DeleteAll() {
    entries_.clear();
    current_ = -1;
    // Loads the defaults, so that no field or kept option of a deleted material remains to be
    // stored later.
    ShowMaterial(-1);
    ShowCurrentMaterial();
}
