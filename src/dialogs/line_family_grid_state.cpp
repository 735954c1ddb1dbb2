/*
 * Keeps working copies of one family's lines and moves the current one between `table_`, `fields`
 * and the point grid. SelectLine loads a copy into the fields and the grid, and SaveGridToLine
 * checks both and writes them back. NewLine, SwitchTo and Finish save before they move on, while
 * deleting a line discards its edits. Initialize must run before the other steps, since it sets up
 * the grid columns that loading and saving use. `current_` is -1 while no line is current, and
 * `shown_` then tells typed fields from leftover ones.
 */
#include "dialogs/line_family_grid_state.h"

#include "core/message_boxes.h"
#include "core/preferences.h"
#include "dialogs/table_grid.h"
#include "gridctrl/grid_ctrl_kdx.h"
#include "platform/services.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <set>

namespace dialogs {

namespace {

constexpr int kInitialRows = 11;  // the heading and 10 data rows
constexpr int kLineFamilyAutomaticRows = 10;

// What differs by kind: texts and the string ids of the messages.
struct s_KindTexts {
    const char* caption;
    const char* description;  // with the line number
    int errorCaptionId;
    int lineNumberTextId;
};

// A kind other than piezometric or reinforcement gets the profile texts. The statics are built
// once, so the returned reference stays valid after the call.
const s_KindTexts& TextsOf(int kind) {
    static const s_KindTexts profile{"Profile Lines", "Profile line %d", 5110, 15110};
    static const s_KindTexts piezometric{"Piezometric Lines", "Piezometric line %d", 5310, 15340};
    static const s_KindTexts reinforcement{"Reinforcement Lines", "Reinforcement line %d", 5710,
                                           15705};
    switch (kind) {
    case s_LineFamilyTable::Piezometric: return piezometric;
    case s_LineFamilyTable::Reinforcement: return reinforcement;
    default: return profile;
    }
}

// The format must hold exactly one int conversion. snprintf cuts the result at 95 characters plus
// the terminator, so a longer text is shortened rather than written past the buffer.
std::string WithNumber(const char* format, int number) {
    char text[96];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

}  // namespace

CmLineFamilyGridState::CmLineFamilyGridState(const s_LineFamilyTable& table,
                                             gridctrl::CGridCtrlKDX& grid, void* window)
    : fields(table.fields), table_(table), grid_(grid), window_(window) {}

std::string CmLineFamilyGridState::Caption() const {
    std::string caption = TextsOf(table_.kind).caption;
    if (table_.kind == s_LineFamilyTable::Piezometric)
        caption += table_.stage == 1   ? " - Stage 1"
                   : table_.stage == 2 ? " - Stage 2"
                                       : " - Stage ??";
    return caption;
}

std::string CmLineFamilyGridState::DisplayCaption() const {
    return "Display Selections for " + Caption();
}

void CmLineFamilyGridState::Initialize() {
    const std::string coordinate = CoordinateFormat();
    const bool reinforcement = table_.kind == s_LineFamilyTable::Reinforcement;
    std::vector<std::string> titles = {"Item", "X", "Y"};
    std::vector<gridctrl::CGridColumnDescriptor> columns = {
        {}, DoubleColumn(coordinate), DoubleColumn(coordinate)};
    if (reinforcement) {
        const std::string force = FixedFormat(Cpp_KlivenSettings::ForceDecimals());
        titles = {"Item", TitleWithUnit("X", Quantity::Length),
                  TitleWithUnit("Y", Quantity::Length),
                  TitleWithUnit("Long. Force", Quantity::ForcePerLength),
                  TitleWithUnit("Trans. Force", Quantity::ForcePerLength)};
        columns.insert(columns.end(), {DoubleColumn(force), DoubleColumn(force)});
    }
    // The column count includes the "Item" heading column: 3 for profile and piezometric lines, 5
    // for reinforcement lines. `columns` must keep one entry per title, which is why it starts
    // with an empty descriptor for "Item".
    grid_.SetupTable(static_cast<int>(titles.size()), kInitialRows, false, titles, "Point", {},
                     columns, 0, reinforcement ? 100 : 150, -1, kLineFamilyAutomaticRows);
    SelectLine(table_.lines.empty() ? -1 : 0);
}

std::vector<std::string> CmLineFamilyGridState::ListTexts() const {
    if (table_.lines.empty()) return {kNoLineItem};
    std::vector<std::string> texts;
    for (const s_LineFamilyLine& line : table_.lines) texts.push_back(std::to_string(line.number));
    return texts;
}

// Loads a line without saving the one shown before, so callers that want its edits call
// SaveGridToLine first. An index outside the list, including -1, leaves no line current, the cell
// texts cleared and the fields as they were.
void CmLineFamilyGridState::SelectLine(int index) {
    grid_.ClearCellTexts();
    current_ = index < 0 || index >= LineCount() ? -1 : index;
    if (current_ < 0) {
        // The fields keep what they show.
        shown_ = fields;
        return;
    }
    const s_LineFamilyLine& line = table_.lines[current_];
    fields.number = line.number;
    fields.description = line.description;
    // The kind's own attributes are loaded; the other attribute fields keep their earlier values,
    // and SaveGridToLine leaves them out in turn.
    switch (table_.kind) {
    case s_LineFamilyTable::Profile: fields.materialNumber = line.materialNumber; break;
    case s_LineFamilyTable::Piezometric: fields.unitWeight = line.unitWeight; break;
    default:
        fields.maximumRotation = line.maximumRotation;
        fields.forceOption = line.forceOption;
        break;
    }
    shown_ = fields;
    // Every point becomes a row, however long the line.
    gridctrl::TableValues rows(line.points.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const s_LineFamilyPoint& p = line.points[i];
        rows[i][0].number = p.x;
        rows[i][1].number = p.y;
        rows[i][2].number = p.longitudinalForce;
        rows[i][3].number = p.transverseForce;
    }
    grid_.SetTableValues(rows);
}

// Reports the first failing check alone, in the order number, then the kind's attribute. Writing
// the unit weight test as !(x > 0.0) also refuses a NaN, which x <= 0.0 would let through.
bool CmLineFamilyGridState::CheckFields(const s_LineFamilyLine& line) const {
    const s_KindTexts& texts = TextsOf(table_.kind);
    int failed = 0;
    if (line.number <= 0)
        failed = texts.lineNumberTextId;
    else if (table_.kind == s_LineFamilyTable::Profile && line.materialNumber <= 0)
        failed = 15120;
    else if (table_.kind == s_LineFamilyTable::Piezometric && !(line.unitWeight > 0.0))
        failed = 15360;
    if (failed == 0) return true;
    ShowErrorFromStringIds(window_, failed, texts.errorCaptionId);
    return false;
}

// The checks run on a local `line`, and `table_` is written in the last step, so a refusal leaves
// the copy untouched. The number comes from the caller because SwitchTo and NewLine take it from
// different places.
bool CmLineFamilyGridState::SaveGridToLine(int index, int number) {
    if (index < 0 || index >= LineCount()) return false;
    int last = 0;
    if (!grid_.ValidateTableData(&last, 2, -1)) return false;
    s_LineFamilyLine line = fields;
    line.number = number;
    if (!CheckFields(line)) return false;
    gridctrl::TableValues rows;
    if (!grid_.GetTableValues(rows, 2, -1)) return false;
    if (line.description.empty())
        line.description = WithNumber(TextsOf(table_.kind).description, number);
    // Only the kind's own attributes change; the others keep what the line had.
    const s_LineFamilyLine& old = table_.lines[index];
    if (table_.kind != s_LineFamilyTable::Profile) line.materialNumber = old.materialNumber;
    if (table_.kind != s_LineFamilyTable::Piezometric) line.unitWeight = old.unitWeight;
    if (table_.kind != s_LineFamilyTable::Reinforcement) {
        line.maximumRotation = old.maximumRotation;
        line.forceOption = old.forceOption;
    }
    line.points.clear();
    const bool forces = table_.kind == s_LineFamilyTable::Reinforcement;
    for (const gridctrl::TableRow& row : rows)
        line.points.push_back({row[0].number, row[1].number, forces ? row[2].number : 0.0,
                               forces ? row[3].number : 0.0});
    table_.lines[index] = std::move(line);
    return true;
}

int CmLineFamilyGridState::NextFreeLineNumber() const {
    std::set<int> used;
    for (const s_LineFamilyLine& line : table_.lines) used.insert(line.number);
    int number = 1;
    while (used.count(number)) ++number;
    return number;
}

int CmLineFamilyGridState::NextFreeMaterialNumber() const {
    std::set<int> used;
    for (const s_LineFamilyLine& line : table_.lines) used.insert(line.materialNumber);
    int number = 1;
    while (used.count(number)) ++number;
    return number;
}

std::string CmLineFamilyGridState::DefaultDescription(int number) const {
    return WithNumber(TextsOf(table_.kind).description, number);
}

bool CmLineFamilyGridState::NewLine() {
    // The current line is stored whatever its number says, so its edits are never dropped; a
    // number that cannot be stored is reported and no line is made.
    if (current_ >= 0 && !SaveGridToLine(current_, fields.number)) return false;
    // With no line current the fields were typed for this line: what was typed stays.
    const bool typedFor = current_ < 0;
    const bool profile = table_.kind == s_LineFamilyTable::Profile;
    s_LineFamilyLine line;
    line.number = NextFreeLineNumber();
    line.materialNumber = profile ? NextFreeMaterialNumber() : 0;
    // Comparing with `shown_` separates typed values from leftovers: after deleting the last line
    // with material 3 the field still shows 3, so the new line gets the smallest free material, 1,
    // but a typed 7 is kept.
    if (profile && typedFor && fields.materialNumber > 0 &&
        fields.materialNumber != shown_.materialNumber)
        line.materialNumber = fields.materialNumber;
    line.description =
        typedFor && !fields.description.empty() && fields.description != shown_.description
            ? fields.description
            : DefaultDescription(line.number);
    // The unit weight, rotation and force option fields keep their values for the new line.
    line.unitWeight = fields.unitWeight;
    line.maximumRotation = fields.maximumRotation;
    line.forceOption = fields.forceOption;
    // Copied into the fields before the push_back below moves `line` away, after which its
    // description can no longer be relied on.
    fields.number = line.number;
    fields.materialNumber = line.materialNumber;
    fields.description = line.description;
    table_.lines.push_back(std::move(line));
    current_ = LineCount() - 1;
    shown_ = fields;
    // Without clearing, the previous line's points stay in the grid for the new line.
    if (table_.clearCoordinatesWhenNew) grid_.ClearCellTexts();
    return true;
}

void CmLineFamilyGridState::DeleteLine() {
    if (current_ < 0) return;
    table_.lines.erase(table_.lines.begin() + current_);
    // The erased line's successor now sits at the same index, so `current_` stays right unless the
    // last line went: with three lines and index 2 erased, min(2, 1) selects index 1.
    SelectLine(table_.lines.empty() ? -1 : std::min(current_, LineCount() - 1));
}

void CmLineFamilyGridState::DeleteAllLines() {
    if (table_.lines.empty()) return;
    table_.lines.clear();
    SelectLine(-1);
}

bool CmLineFamilyGridState::SwitchTo(int index) {
    if (index < 0 || index >= LineCount()) return false;
    if (index == current_) return true;
    // The stored number is used here, not fields.number, so switching lines cannot change a line's
    // number.
    if (current_ >= 0 && !SaveGridToLine(current_, table_.lines[current_].number)) return false;
    SelectLine(index);
    return true;
}

void CmLineFamilyGridState::ShowNotice(void* window, const std::string& text) {
    platform::MessageBoxRequest request;
    request.caption = "Notice";
    request.text = text;
    request.icon = platform::BoxIcon::Information;
    request.owner = platform::BoxOwner::Window;
    request.window = window;
    platform::Services().MessageBoxes().Show(request);
}

// The checks go from the text to the table, each failure showing a notice and leaving the number
// unchanged. A 0 passes here and is refused by CheckFields when the line is stored or at Finish.
bool CmLineFamilyGridState::RenumberItem(int item, const std::string& text) {
    // The "<None>" item stands for no line: there is nothing to renumber.
    if (item < 0 || item >= LineCount()) return false;
    if (text.empty()) {
        ShowNotice(window_, "Line number cannot be blank");
        return false;
    }
    for (char c : text)
        if (c < '0' || c > '9') {
            ShowNotice(window_, std::string("Line number cannot contain \"") + c +
                                    "\" - enter the digits 0 to 9 only");
            return false;
        }
    int value = 0;
    // Only digits reach this call, so what can still fail is the range: "99999999999" does not fit
    // an int. Leading zeros are accepted, so "007" becomes 7.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        ShowNotice(window_, "Line number " + text + " is too large");
        return false;
    }
    for (int i = 0; i < LineCount(); ++i)
        if (i != item && table_.lines[i].number == value) {
            ShowNotice(window_, WithNumber("Line number %1d already exists", value));
            return false;
        }
    table_.lines[item].number = value;
    // NewLine and Finish store the current line under fields.number; without this step they would
    // bring the old number back.
    if (item == current_) fields.number = value;
    return true;
}

bool CmLineFamilyGridState::Finish() {
    if (current_ >= 0 && !SaveGridToLine(current_, fields.number)) return false;
    // Lines never made current keep what they were copied with: they are checked too, so the
    // opener stores every line the table shows.
    std::set<int> numbers;
    for (int i = 0; i < LineCount(); ++i) {
        const s_LineFamilyLine& line = table_.lines[i];
        bool ok = CheckFields(line);
        // insert reports false for a number already seen, so with two lines numbered 4 the later
        // one is reported and made current.
        if (ok && !numbers.insert(line.number).second) {
            ShowErrorWithCaptionId(window_, TextsOf(table_.kind).errorCaptionId,
                                   WithNumber("Line number %1d already exists", line.number));
            ok = false;
        }
        if (!ok) {
            // The current line was stored at the top, so loading another one here loses no edits.
            SelectLine(i);
            return false;
        }
    }
    return true;
}

}  // namespace dialogs
