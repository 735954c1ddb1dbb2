/*
 * Collects clicks on lines of one kind and gives the lines their new numbers in a single step once
 * each has been clicked. Start records the data set, kind, stage and line count; each accepted
 * click adds an entry, draws its disc and either prompts for the next line or, at the last one,
 * applies the numbers and returns to idle. A data set pointer that is not null is what marks the
 * tool as active. Since no line is changed before the last click, giving up only has to forget the
 * entries.
 */
#include "editing/base/renumber_lines.h"

#include "core/cursor_mode.h"
#include "core/format_text.h"
#include "core/geometry.h"
#include "core/message_boxes.h"
#include "editing/base/cursor_modes.h"
#include "graphics/line_list.h"
#include "graphics/palette.h"
#include "graphics/prompts.h"
#include "graphics/render_context.h"
#include "model/data_set.h"
#include "porepressure/piezometric_line.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

const char* KindName(int kind) {
    switch (kind) {
    case RenumberLines::ProfileLines: return "Profile Line";
    case RenumberLines::PiezometricLines: return "Piezometric Line";
    default: return "Reinforcement Line";
    }
}

// The disc colour (palette index) of each kind.
int DiscColour(int kind) {
    switch (kind) {
    case RenumberLines::ProfileLines: return 9;
    case RenumberLines::PiezometricLines: return 13;
    default: return 15;
    }
}

// The line owning the nearest point within the tolerance (hit receives that point), else the
// line owning the nearest segment within it (hit is left as the click).
Cpp_Line* FindLine(const Cpp_LineList& list, const s_tagTypePointXY& at, double tolerance,
                   s_tagTypePointXY& hit) {
    // Points are searched before segments, so with a tolerance of 1 a point 0.9 away wins over a
    // segment 0.1 away. The strict comparison keeps the earlier line in the list when two are
    // equally near.
    Cpp_Line* best = nullptr;
    double nearest = std::numeric_limits<double>::infinity();
    for (const auto& line : list.Lines())
        for (const Cpp_PointXY* p = line->FirstPoint(); p; p = p->Next()) {
            const double d = Distance(at.x, at.y, p->X(), p->Y());
            if (d <= tolerance && d < nearest) {
                nearest = d;
                best = line.get();
                hit = {p->X(), p->Y()};
            }
        }
    if (best) return best;
    for (const auto& line : list.Lines())
        for (const Cpp_PointXY* p = line->FirstPoint(); p && p->Next(); p = p->Next()) {
            const double d = PointSegmentDistance(at.x, at.y, *p, *p->Next());
            if (d <= tolerance && d < nearest) {
                nearest = d;
                best = line.get();
            }
        }
    hit = at;
    return best;
}

}  // namespace

// Looked up again for each click instead of being stored. The null result while idle is what makes
// OnClick ignore a click that comes without a start.
Cpp_LineList* RenumberLines::KindList() const {
    if (!dataSet_) return nullptr;
    switch (kind_) {
    case ProfileLines: return &dataSet_->ProfileLines();
    case PiezometricLines: return dataSet_->PiezometricLines(stage_);
    case ReinforcementLines: return dataSet_->ReinforcementLines();
    default: return nullptr;
    }
}

void RenumberLines::Prompt(int number) const {
    // The format joins the kind's name and a plain letter s, which gives "Profile Lines".
    ShowPrompt(FormatText("Click on %ss in the order they are to be numbered - click on line %1d "
                          "now.",
                          KindName(kind_), number));
}

bool RenumberLines::Start(CursorModeState& modes, Cpp_Kliven4DataSet* dataSet, int kind,
                          int stage) {
    // Runs before the arguments are checked, so a refused start also drops a run in progress. It
    // must come before the assignments below, which it would otherwise wipe out.
    ResetRenumbering();
    if (!dataSet ||
        (kind != ProfileLines && kind != PiezometricLines && kind != ReinforcementLines))
        return false;
    dataSet_ = dataSet;
    kind_ = kind;
    stage_ = stage;
    discColour_ = DiscColour(kind);
    total_ = KindList()->Count();
    Prompt(1);
    modes.Set(CursorModeRenumberLines);
    return false;
}

bool RenumberLines::OnClick(CursorModeState& modes, const RenderContext& conversions,
                            const s_tagTypePointXY& world, double tolerance,
                            platform::DeviceContext* dc) {
    Cpp_LineList* list = KindList();
    if (!list) return false;
    // Starts as the click and is moved onto the line's point when one is hit, so the disc sits on
    // that point.
    s_tagTypePointXY at = world;
    Cpp_Line* line = FindLine(*list, world, tolerance, at);
    if (!line) {
        ShowErrorMessage("ERROR",
                         FormatText("You did not select a %s - try again.", KindName(kind_)));
        return false;
    }
    // Compares lines, not positions: a second click on another point of the same line is refused
    // too. Without this the count could reach the total while some line had no new number.
    if (std::any_of(entries_.begin(), entries_.end(),
                    [line](const s_Entry& e) { return e.line == line; })) {
        ShowErrorMessage(
            "ERROR", FormatText("This %s has already been selected - try again.", KindName(kind_)));
        return false;
    }
    entries_.push_back({conversions.XToPixel(at.x), conversions.YToPixel(at.y), at.x, at.y, line});
    const int clicked = static_cast<int>(entries_.size());
    // The entry is already in the list, so the first disc shows 1.
    if (dc) DrawNumbers(*dc, entries_.back().px, entries_.back().py, clicked);
    if (clicked < total_) {
        Prompt(clicked + 1);
        return false;
    }
    // Lines clicked in the order C, A, B become 1, 2 and 3. This must run before the reset, which
    // empties the entries.
    for (int i = 0; i < clicked; ++i) entries_[i].line->SetNumber(i + 1);
    ResetRenumbering();
    ClearPromptBar();
    modes.Set(0);
    return true;
}

void RenumberLines::DrawNumbers(platform::DeviceContext& dc, int px, int py, int number) const {
    platform::Font font;
    font.face = "Arial";
    // Converts 10 points to pixels at 72 points to the inch; at 96 pixels per inch the integer
    // division gives 13.
    font.height = dc.PixelsPerInchY() * 10 / 72;
    font.weight = 700;
    const platform::Font oldFont = dc.SetFont(font);
    // A fixed three-digit sample sets the radius, so the discs for 1 and 12 are equally large. It
    // is half the sample's diagonal plus 3: a box of 21 by 16 gives 13 + 3 = 16. The font must be
    // set before measuring.
    const platform::TextSize box = dc.GetTextExtent("890");
    const int r =
        static_cast<int>(std::sqrt(double(box.cx) * box.cx + double(box.cy) * box.cy) / 2.0) + 3;
    const platform::ColorRef colour = Cpp_WindowsPalette::Color(discColour_);
    const platform::Pen oldPen = dc.SetPen({platform::PenStyle::Solid, 1, colour});
    platform::Brush brush;
    brush.color = colour;
    const platform::Brush oldBrush = dc.SetBrush(brush);
    dc.Ellipse(px - r, py - r, px + r, py + r);
    const std::string text = FormatText("%1d", number);
    const platform::TextSize size = dc.GetTextExtent(text);
    const platform::ColorRef oldText = dc.SetTextColor(Cpp_WindowsPalette::Color(0));
    // An opaque background would paint a rectangle over the disc behind the digits.
    const platform::BackgroundMode oldMode = dc.SetBkMode(platform::BackgroundMode::Transparent);
    // The offsets of half the text size below centre the number only if the position means the
    // text's top left corner.
    const unsigned oldAlign = dc.SetTextAlign(platform::AlignLeft | platform::AlignTop);
    dc.TextOut(px - size.cx / 2, py - size.cy / 2, text);
    dc.SetTextAlign(oldAlign);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldText);
    dc.SetBrush(oldBrush);
    dc.SetPen(oldPen);
    dc.SetFont(oldFont);
}

void RenumberLines::End(CursorModeState& modes) {
    ResetRenumbering();
    ClearPromptBar();
    modes.Set(0);
}

bool RenumberLines::IsActive() const { return dataSet_ != nullptr; }

int RenumberLines::ClickedCount() const { return static_cast<int>(entries_.size()); }

void RenumberLines::ResetRenumbering() {
    dataSet_ = nullptr;
    kind_ = 0;
    stage_ = 1;
    entries_.clear();
    total_ = 0;
    discColour_ = 9;
}
