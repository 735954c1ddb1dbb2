/*
 * Holds the shared machinery of the bars: reading and writing control texts, the in-memory
 * controls and the routing of keys and button presses. A bar's DoDataExchange names its fields
 * once, and UpdateData or ReadQuietly runs it with a BarExchange that fixes the direction and
 * whether refusals are shown. The exchange reaches the controls through Controls(), so the same
 * code serves an attached window and the memory copy. A refusal sets the exchange's failed state,
 * which turns its remaining steps into no-ops. SetKeyControls has to run before OnInitDialog,
 * EnableFinishButton and RouteKey can act on its lists and button.
 */
#include "editing/bars/dialog_bar.h"

#include "core/exact_numbers.h"
#include "core/input_lines.h"
#include "platform/message_box.h"
#include "platform/services.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The whole trimmed text must convert, so "12 m" is refused, and "3.0" is refused for an int
// because conversion stops at the point. On failure out keeps its value.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    const std::string s = Trimmed(text);
    if (s.empty()) return false;
    const char* first = s.data();
    // from_chars takes no leading plus sign, so one is skipped here to let "+5" read as 5.
    if (*first == '+') ++first;
    T value{};
    auto [end, ec] = std::from_chars(first, s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    // from_chars also converts "inf" and "nan", which no field may hold.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return false;
    }
    out = value;
    return true;
}

// Id 0 stands for a control without a number, so it never matches, even if a list contained 0.
bool Contains(const std::vector<int>& ids, int id) {
    return id != 0 && std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

std::string BarNumberText(double value) { return ShortestNumber(value); }

bool BarShowsValue(double read, double value) {
    return BarNumberText(read) == BarNumberText(value);
}

// ---------------------------------------------------------------------------------------------
// Controls kept in memory

MemoryBarControls::MemoryBarControls(const std::vector<s_BarControl>& layout) {
    for (const s_BarControl& c : layout) {
        // Plain labels and row breaks carry id 0 and cannot be addressed, so they get no state.
        if (c.id == 0) continue;
        State state;
        if (c.kind != e_BarControlKind::Edit) state.text = c.text;
        state.items = c.items;
        // Check boxes and radio buttons start unchecked at 0; the rest keep -1, no selection.
        if (c.kind == e_BarControlKind::Check || c.kind == e_BarControlKind::Radio) state.index = 0;
        states_.emplace_back(c.id, state);
    }
}

// The pointer stays valid because states_ grows only in the constructor. An unknown id gives null,
// which setters ignore and getters answer with an empty text or list, -1 or false.
MemoryBarControls::State* MemoryBarControls::Find(int id) {
    for (auto& [key, state] : states_)
        if (key == id) return &state;
    return nullptr;
}

const MemoryBarControls::State* MemoryBarControls::Find(int id) const {
    for (const auto& [key, state] : states_)
        if (key == id) return &state;
    return nullptr;
}

std::string MemoryBarControls::Text(int id) const {
    const State* s = Find(id);
    return s ? s->text : std::string();
}

void MemoryBarControls::SetText(int id, const std::string& text) {
    if (State* s = Find(id)) s->text = text;
}

int MemoryBarControls::Index(int id) const {
    const State* s = Find(id);
    return s ? s->index : -1;
}

void MemoryBarControls::SetIndex(int id, int index) {
    State* s = Find(id);
    if (!s) return;
    // A control without items, such as a check box, takes the index as it is. In a list of three
    // entries, 0 to 2 are kept and 3 becomes -1; a valid choice also becomes the control's text.
    s->index =
        s->items.empty() || (index >= 0 && index < static_cast<int>(s->items.size())) ? index : -1;
    if (!s->items.empty() && s->index >= 0) s->text = s->items[static_cast<std::size_t>(index)];
}

std::vector<std::string> MemoryBarControls::Items(int id) const {
    const State* s = Find(id);
    return s ? s->items : std::vector<std::string>();
}

void MemoryBarControls::SetItems(int id, const std::vector<std::string>& items) {
    if (State* s = Find(id)) {
        s->items = items;
        // The old index would point into the replaced list, so the selection is dropped.
        s->index = -1;
    }
}

bool MemoryBarControls::IsEnabled(int id) const {
    const State* s = Find(id);
    return s && s->enabled;
}

void MemoryBarControls::Enable(int id, bool enable) {
    if (State* s = Find(id)) s->enabled = enable;
}

bool MemoryBarControls::IsShown(int id) const {
    const State* s = Find(id);
    return s && s->shown;
}

void MemoryBarControls::Show(int id, bool show) {
    if (State* s = Find(id)) s->shown = show;
}

// ---------------------------------------------------------------------------------------------
// Data exchange

void BarExchange::Refuse(int id, const char* message) {
    // A quiet exchange returns before failed_ is set, so one unreadable field does not keep the
    // later ones from being read.
    if (quiet_) return;
    failed_ = true;
    platform::MessageBoxRequest request;
    request.caption = "ERROR";
    request.text = message;
    request.icon = platform::BoxIcon::Stop;
    platform::Services().MessageBoxes().Show(request);
    controls_.Focus(id);
}

void BarExchange::Text(int id, std::string& value) {
    if (failed_) return;
    if (save_)
        value = controls_.Text(id);
    else
        controls_.SetText(id, value);
}

void BarExchange::Number(int id, double& value) {
    if (failed_) return;
    if (!save_) {
        controls_.SetText(id, BarNumberText(value));
        return;
    }
    ReadNumber(id, value);
}

// The decimals affect writing only; reading takes whatever digits were typed.
void BarExchange::Number(int id, double& value, int decimals) {
    if (failed_) return;
    if (!save_) {
        controls_.SetText(id, ShownNumberWithDecimals(decimals, value));
        return;
    }
    ReadNumber(id, value);
}

void BarExchange::ReadNumber(int id, double& value) {
    double read = 0;
    if (ParseWhole(controls_.Text(id), read))
        value = read;
    else
        Refuse(id, kEnterANumber);
}

void BarExchange::InRange(int id, double value, e_ValueRange range, const std::string& field) {
    // Only a loud, saving exchange checks ranges. After an earlier refusal the check is skipped,
    // so the user gets one message per run.
    if (failed_ || !save_ || quiet_) return;
    if (const auto refusal = ValueRangeRefusal(field, value, range)) Refuse(id, refusal->c_str());
}

void BarExchange::Integer(int id, int& value) {
    if (failed_) return;
    if (!save_) {
        controls_.SetText(id, std::to_string(value));
        return;
    }
    int read = 0;
    if (ParseWhole(controls_.Text(id), read))
        value = read;
    else
        Refuse(id, "Enter an integer.");
}

void BarExchange::Check(int id, int& value) {
    if (failed_) return;
    if (save_)
        value = controls_.Index(id) != 0 ? 1 : 0;
    else
        controls_.SetIndex(id, value != 0 ? 1 : 0);
}

void BarExchange::Choice(int id, int& index) {
    if (failed_) return;
    if (save_)
        index = controls_.Index(id);
    else
        controls_.SetIndex(id, index);
}

// Reading takes the first checked button in the order of ids.
void BarExchange::Radio(const std::vector<int>& ids, int& index) {
    if (failed_) return;
    if (save_) {
        index = -1;
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (controls_.Index(ids[i]) != 0) {
                index = static_cast<int>(i);
                break;
            }
        return;
    }
    // The other buttons are cleared before the chosen one is set: with three ids and index 1, the
    // first and third go to 0, then the second to 1. An index of -1 leaves the group with none
    // checked.
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (static_cast<int>(i) != index) controls_.SetIndex(ids[i], 0);
    if (index >= 0 && index < static_cast<int>(ids.size()))
        controls_.SetIndex(ids[static_cast<std::size_t>(index)], 1);
}

// ---------------------------------------------------------------------------------------------
// The bar

CmDialogBar::~CmDialogBar() = default;

BarControls& CmDialogBar::Controls() {
    if (window_) return *window_;
    // Built on first use, not in the constructor, because Layout() is virtual and the derived bar
    // does not exist yet at that point. Attaching a window copies no state either way.
    if (!memory_) memory_ = std::make_unique<MemoryBarControls>(Layout());
    return *memory_;
}

void CmDialogBar::OnInitDialog() {
    Write();
    // The remembered state is applied again because new controls know nothing of earlier
    // EnableFinishButton calls; it starts as disabled.
    if (finishButton_ >= 1) Controls().Enable(finishButton_, finishEnabled_);
}

void CmDialogBar::OnControl(int id) {
    for (const s_BarControl& c : Layout()) {
        // The layout decides what counts as a push button, so a handler registered under the id of
        // another kind of control is not run from here.
        if (c.id != id || c.kind != e_BarControlKind::Button) continue;
        auto it = buttons_.find(id);
        if (it != buttons_.end() && it->second) it->second();
        return;
    }
}

void CmDialogBar::SetButtonHandler(int id, std::function<void()> handler) {
    if (handler)
        buttons_[id] = std::move(handler);
    else
        buttons_.erase(id);
}

// Fields exchanged before a refused one already hold their new values when this answers false, so
// callers must not take the fields as unchanged.
bool CmDialogBar::UpdateData(bool save) {
    BarExchange dx(Controls(), save);
    DoDataExchange(dx);
    return !dx.Failed();
}

bool CmDialogBar::ValueInRange(int id, double value, e_ValueRange range, const std::string& field) {
    // The exchange is a saving one only because InRange ignores a writing one; no control is read.
    BarExchange dx(Controls(), true);
    dx.InRange(id, value, range, field);
    return !dx.Failed();
}

void CmDialogBar::ReadQuietly() {
    BarExchange dx(Controls(), true, true);
    DoDataExchange(dx);
}

void CmDialogBar::Enable(std::initializer_list<int> ids, bool enable) {
    for (int id : ids) Controls().Enable(id, enable);
}

void CmDialogBar::Show(std::initializer_list<int> ids, bool show) {
    for (int id : ids) Controls().Show(id, show);
}

void CmDialogBar::SetKeyControls(const std::vector<int>& enter, const std::vector<int>& escape,
                                 int finishButton) {
    // The count is cut to the list's size or 20, whichever is smaller, so a list of 25 keeps its
    // first 20 and a short one is not read past its end.
    enter_.assign(enter.begin(), enter.begin() + std::min<std::size_t>(enter.size(), 20));
    escape_.assign(escape.begin(), escape.begin() + std::min<std::size_t>(escape.size(), 20));
    finishButton_ = finishButton;
}

void CmDialogBar::EnableFinishButton(bool enable) {
    // Without a finish button the request is dropped and not remembered for a button named later.
    if (finishButton_ < 1) return;
    Controls().Enable(finishButton_, enable);
    finishEnabled_ = enable;
}

s_BarKeyRoute CmDialogBar::RouteKey(int control, e_BarKey key, bool shift) const {
    s_BarKeyRoute route;
    switch (key) {
    case e_BarKey::Enter:
        if (Contains(enter_, control)) route = {true, e_BarMessage::EnterKey, 0};
        break;
    case e_BarKey::Escape:
        // Escape never reaches the control.
        route.consumed = true;
        if (Contains(escape_, control)) route = {true, e_BarMessage::EscapeKey, shift ? 1 : 0};
        break;
    case e_BarKey::Left:
    case e_BarKey::Up:
    case e_BarKey::Right:
    case e_BarKey::Down:
        if (Contains(escape_, control)) {
            // Indexed by e_BarKey: Enter and Escape fill the two unused first places, so Left,
            // with value 2, gives 37. Reordering the enum would send wrong codes.
            static constexpr int codes[] = {0, 0, 37, 38, 39, 40};
            route = {true, e_BarMessage::ArrowKey, codes[static_cast<int>(key)]};
        }
        break;
    }
    return route;
}
