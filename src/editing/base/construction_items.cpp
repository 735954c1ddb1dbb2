/*
 * Keeps the program's one list of construction lines and one of construction circles, and moves
 * them to and from the CON block of the document. Reading runs from the registered block reader
 * through the count line to the line part and then the circle part; writing follows the same
 * order. Empty lines are the only marks that close a list, so the readers, the skipping helpers
 * and the writers depend on one layout and have to change together. Besides this, the code derives
 * a circle's radius from its rule, picks circles and snaps coordinates to construction points.
 */
#include "editing/base/construction_items.h"

#include "graphics/graphics.h"

#include "graphics/pick.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "core/echo_writer.h"
#include "core/exact_numbers.h"
#include "core/format_text.h"
#include "core/input_lines.h"
#include "core/integer_power.h"
#include "core/output_table.h"
#include "core/point_xy.h"
#include "core/preferences.h"
#include "core/text_formats.h"
#include "graphics/prompts.h"
#include "model/program_state.h"
#include "profile/profile_messages.h"
#include "registry/block_readers.h"
#include "registry/block_writers.h"

namespace {

// The list is made at the first call, so its users do not depend on the order in which static
// objects of different source files are initialised.
Cpp_ConstructionLineList& LineList() {
    static Cpp_ConstructionLineList list;
    return list;
}

Cpp_ConstructionCircleList& CircleList() {
    static Cpp_ConstructionCircleList list;
    return list;
}

// A number from the file that is to become an int: it must lie in the range of an int.
bool ToInt(double value, int& out) {
    // Tested before the cast, because converting a double outside the range of int is undefined.
    // The limits lie one beyond the range since the cast drops the fraction: 2147483647.9 passes
    // and becomes 2147483647, while 2147483648.0 is refused. On refusal `out` keeps its value.
    if (!std::isfinite(value) || value <= static_cast<double>(INT_MIN) - 1.0 ||
        value >= static_cast<double>(INT_MAX) + 1.0)
        return false;
    out = static_cast<int>(value);  // truncated toward zero
    return true;
}

void NoteOutOfRange(std::FILE* listing, const std::string& line) {
    if (!listing) return;
    SetOutputFileOnly(listing);
    PrintNewLine();
    PrintIndent();
    PrintText("A number of the construction data is out of range:", true);
    PrintIndent();
    PrintText(line, true);
}

// Reads on to the empty line that closes the current list (points or circles).
void SkipToEmptyLine(std::FILE* input) {
    s_InputLineType rec;
    rec.maxValues = 0;
    // The end of the input ends the loop too, so a block that lacks its closing line cannot hang
    // the reader.
    while (ReadNumberLine(input, rec))
        if (rec.blankLine) return;
}

// Reads on to the end of a line part: an empty line where a line number is expected.
void SkipLinePart(std::FILE* input, bool insidePoints) {
    // Empty lines have two meanings in this part: one closes the points of a line, and one
    // standing where the next line number is expected closes the part. A failure among the points
    // therefore has to pass the first kind before it can look for the second; otherwise the end of
    // the points would be taken for the end of the part.
    if (insidePoints) SkipToEmptyLine(input);
    s_InputLineType rec;
    rec.maxValues = 0;
    while (ReadNumberLine(input, rec)) {
        if (rec.blankLine) return;
        SkipToEmptyLine(input);  // the points of a further line
    }
}

void PrintTitle(const std::string& title) {
    PrintNewLine();
    PrintIndent();
    PrintRepeatedChar(static_cast<int>(title.size()), '-');
    PrintNewLine();
    PrintIndent();
    PrintText(title, true);
    PrintIndent();
    PrintRepeatedChar(static_cast<int>(title.size()), '-');
    PrintNewLine();
    PrintNewLine();
}

// The points of one construction line, to the empty line after them. insidePoints tells the
// caller, on failure, whether the closing empty line is still to come.
bool ReadConstructionLinePoints(Cpp_Line& line, std::FILE* input, std::FILE* listing,
                                bool& insidePoints) {
    insidePoints = true;
    SetOutputFileOnly(listing);
    if (listing) {
        PrintTitle("--------------- Construction Line No. " + std::to_string(line.GetNumber()) +
                   "  ---------------");
        PrintIndent();
        PrintText("Point        X           Y", true);
        PrintNewLine();
    }
    const int decimals = Cpp_KlivenSettings::CoordinateDecimals();
    long count = 0;
    s_InputLineType rec;
    rec.maxValues = 0;
    for (;;) {
        if (!ReadNumberLine(input, rec)) {
            // At the end of the input there is no closing line left to look for. The two other
            // failures below leave the flag set, because the rest of the points still follows.
            insidePoints = false;
            Cpp_ProfileMessages::BadPointLine2010(line.GetNumber());
            return false;
        }
        // A line without numbers either closes the points, when it is blank, or is text that has
        // no place here and ends the reading with an error.
        if (rec.numValues == 0) {
            if (rec.blankLine) {
                insidePoints = false;
                return true;
            }
            Cpp_ProfileMessages::BadPointTerminator2110(line.GetNumber(), rec.text);
            return false;
        }
        // One input line may hold several points. With 5 values the loop stores (values 0, 1) and
        // (values 2, 3) and stops at i = 4; the odd value left over is reported after the loop,
        // when the complete pairs are already in the line.
        for (int i = 0; i + 1 < rec.numValues; i += 2) {
            line.AddPoint(rec.values[i], rec.values[i + 1]);
            ++count;
            if (listing) {
                SetOutputFileOnly(listing);
                PrintIndent();
                PrintInteger(count, 4);
                PrintDouble(rec.values[i], 12, decimals);
                PrintDouble(rec.values[i + 1], 12, decimals, true);
            }
        }
        if (rec.numValues % 2 != 0) {
            Cpp_ProfileMessages::OddNumberOfValues2020(line.GetNumber(), rec.text);
            return false;
        }
        // Text after the numbers is only reported; the points before it count and reading goes on.
        if (!rec.rest.empty()) Cpp_ProfileMessages::IgnoredText2090(rec.rest, rec.text);
    }
}

// The echo table that a part of the block begins with: 62 for the lines, 63 for the circles.
void StartNewLineDataTable(std::FILE* listing, long table) {
    Cpp_OutputTable output(listing);
    Cpp_OutputTable::SetTitleLine(1, "NEW LINE DATA");
    Cpp_OutputTable::StartTable(table, 0, '*', true);
}

bool ReadConstructionLines(std::FILE* input, std::FILE* listing, bool echo) {
    if (echo && listing) StartNewLineDataTable(listing, 62);
    Cpp_ConstructionLineList& list = LineList();
    // Lines from an earlier block stay in the list but lose the mark, so that afterwards only
    // lines read by this call carry it.
    for (const auto& line : list.Lines()) line->SetEnteredInCurrentTable(false);
    s_InputLineType rec;
    rec.maxValues = 0;
    for (;;) {
        if (!ReadNumberLine(input, rec)) return false;
        if (rec.numValues == 0) {
            if (!rec.blankLine) {
                SkipLinePart(input, false);
                return false;
            }
            // A line keeps the number the file gives it, 0 and below too, so that the saved
            // document reads back as the same lines.
            list.NumberAllPoints();
            return true;
        }
        int number = 0;
        if (!ToInt(rec.values[0], number)) {
            NoteOutOfRange(listing, rec.text);
            // The points of the refused line still follow in the input, so the skip starts as if
            // inside them.
            SkipLinePart(input, true);
            return false;
        }
        // The line joins the list before its points are read, so after a failure it stays there
        // with the points read so far.
        Cpp_Line* line = list.NewLine();
        line->SetNumber(number);
        line->SetEnteredInCurrentTable(true);
        bool insidePoints = false;
        if (!ReadConstructionLinePoints(*line, input, listing, insidePoints)) {
            SkipLinePart(input, insidePoints);
            return false;
        }
    }
}

// One circle's value line.
bool ReadCircleValues(Cpp_ConstructionCircle& circle, std::FILE* input, std::FILE* listing,
                      bool echo) {
    s_InputLineType rec;
    rec.maxValues = 0;
    // The values are the centre x and y, the type and one or two numbers for the rule. Four are
    // the least that can define a circle; the rule through a point needs the fifth, which is
    // tested once the type is known.
    if (!ReadNumberLine(input, rec) || rec.numValues < 4) return false;
    int type = 0;
    if (!ToInt(rec.values[2], type)) {
        NoteOutOfRange(listing, rec.text);
        return false;
    }
    const double x = rec.values[0], y = rec.values[1];
    if (type < 0 || type > 3 || (type == CircleThroughPoint && rec.numValues < 5)) return false;
    // Defined before the echo, so the listing can show the radius derived from the rule. A missing
    // fifth value becomes 0, which only the rule through a point would use, and that rule has
    // already been refused without it.
    circle.Define(x, y, type, rec.values[3], rec.numValues > 4 ? rec.values[4] : 0.0);
    if (echo && listing) {
        SetOutputFileOnly(listing);
        std::fprintf(listing, "%14.4f %13.4f", x, y);
        std::fprintf(listing, "%13.4f", circle.GetRadius());
        double v1 = 0.0, v2 = 0.0;
        circle.GetDefinitionPoint(v1, v2);
        switch (type) {
        case CircleGivenRadius:
            std::fprintf(listing, "  Designated radius = %1.4f\n", circle.GetRadius());
            break;
        case CircleThroughPoint:
            std::fprintf(listing, "  Through point at x = %1.4f, y = %1.4f\n", v1, v2);
            break;
        case CircleTangentHorizontal:
            std::fprintf(listing, "  Tangent to horizontal line at y = %1.4f\n", v1);
            break;
        // Only type 3 can arrive here, since the range test above has refused everything outside 0
        // to 3.
        default: std::fprintf(listing, "  Tangent to vertical line at x = %1.4f\n", v1); break;
        }
    }
    return true;
}

bool ReadConstructionCircles(std::FILE* input, std::FILE* listing, bool echo) {
    if (echo && listing) StartNewLineDataTable(listing, 63);
    if (listing) {
        SetOutputFileOnly(listing);
        PrintTitle("------------------------- Construction Circle Data  -------------------------");
        PrintIndent();
        PrintText("Circle     X-Center      Y-Center       Radius        Radius Definition", true);
        PrintNewLine();
    }
    Cpp_ConstructionCircleList& list = CircleList();
    // As with the lines, only circles read by this call keep the mark afterwards.
    for (const auto& circle : list.Circles()) circle->SetEnteredFlag(false);
    s_InputLineType rec;
    rec.maxValues = 0;
    for (;;) {
        if (!ReadNumberLine(input, rec)) return false;
        if (rec.numValues == 0) {
            if (rec.blankLine) return true;
            SkipToEmptyLine(input);
            return false;
        }
        int number = 0;
        if (!ToInt(rec.values[0], number)) {
            NoteOutOfRange(listing, rec.text);
            SkipToEmptyLine(input);
            return false;
        }
        // This starts the table row without ending it; ReadCircleValues adds the rest of the row
        // and the line break.
        if (echo && listing) std::fprintf(listing, "%5d", number);
        // The values go into a temporary circle first, so a bad value line adds nothing to the
        // list.
        Cpp_ConstructionCircle probe;
        if (!ReadCircleValues(probe, input, listing, echo)) {
            if (listing) {
                SetOutputFileOnly(listing);
                PrintNewLine();
                PrintIndent();
                PrintText("Bad value line for construction circle " + std::to_string(number) +
                              "; the circles after it are not read.",
                          true);
            }
            SkipToEmptyLine(input);
            return false;
        }
        Cpp_ConstructionCircle* circle = list.AddReadCircle();
        *circle = probe;
        // Set after the copy, which brings the temporary circle's cleared flags with it and would
        // wipe a mark set earlier.
        circle->SetNumber(number);
        circle->SetEnteredFlag(true);
    }
}

// A number in its field of 20 with the decimals, exact in the document. Each number keeps a blank
// before it, so wide ones never run together.
std::string ConstructionField(double value, int decimals) {
    return SeparatedField(ExactNumberText(Cpp_Strings::FormatNumber(value, 20, decimals), value));
}

}  // namespace

void Cpp_ConstructionLineList::ResetFlags() {
    showLines_ = showPoints_ = true;
    selectLines_ = selectPoints_ = true;
}

bool Cpp_ConstructionLineList::WriteInput(std::FILE* file) const {
    // Nothing is written, not even a closing empty line: the count line then says 0 and the reader
    // does not look for this part.
    if (IsEmpty()) return true;
    const int decimals = Cpp_KlivenSettings::CoordinateDecimals();
    std::string format;
    for (const auto& line : Lines()) {
        if (!Cpp_Strings::MakeNumberFormat(1, 20, decimals, format)) return false;
        std::fprintf(file, "     %1d\n", line->GetNumber());
        for (const Cpp_PointXY* p = line->FirstPoint(); p; p = p->Next())
            std::fprintf(file, "          %s%s\n", ConstructionField(p->X(), decimals).c_str(),
                         ConstructionField(p->Y(), decimals).c_str());
        // Closes the points of this line. The one written after the loop stands where the reader
        // expects another line number and so closes the whole part; without it the reader would
        // run on into the circles.
        std::fputs("\n", file);
    }
    std::fputs("\n", file);
    return true;
}

void Cpp_ConstructionCircle::Define(double x, double y, int type, double value1, double value2) {
    x_ = x;
    y_ = y;
    type_ = type;
    // Cleared first, so that a circle defined anew keeps no values of its former rule. A given
    // radius goes straight into radius_, and the definition point then stays (0, 0).
    value1_ = value2_ = 0.0;
    switch (type) {
    case CircleGivenRadius: radius_ = value1; break;
    case CircleThroughPoint:
        value1_ = value1;
        value2_ = value2;
        // For example, centre (3, 4) through the point (0, 0) gives the root of 9 + 16, a radius
        // of 5.
        radius_ = std::sqrt(IntegerPower(x - value1, 2) + IntegerPower(y - value2, 2));
        break;
    case CircleTangentHorizontal:
        value1_ = value1;
        // The distance from the centre to the line: with y = 4 and a line at y = -2 the radius is
        // 6, whichever side the line lies on.
        radius_ = std::fabs(y - value1);
        break;
    case CircleTangentVertical:
        value1_ = value1;
        radius_ = std::fabs(x - value1);
        break;
    default: radius_ = 0.0; break;
    }
}

bool Cpp_ConstructionCircle::WriteInput(std::FILE* file) const {
    if (!HasWritableDefinition()) return false;
    const int coordinate = Cpp_KlivenSettings::CoordinateDecimals();
    // The radius gets at least as many decimals as the coordinates: with 2 for coordinates and 3
    // for lengths it is written with 3, with 4 and 1 it is written with 4.
    const int radius = std::max(coordinate, Cpp_KlivenSettings::LengthDecimals());
    std::string a, b;
    // Both checks come before any output, so a failure here does not leave half a circle in the
    // file.
    if (!Cpp_Strings::MakeNumberFormat(1, 20, coordinate, a) ||
        !Cpp_Strings::MakeNumberFormat(1, 20, radius, b))
        return false;
    const auto field = ConstructionField;
    std::string text = "          " + field(x_, coordinate) + field(y_, coordinate);
    char typeText[32];
    std::snprintf(typeText, sizeof typeText, "%5d     ", type_);
    text += typeText;
    // What is written is the rule, not the derived radius, because the reader passes these values
    // to Define again. The two tangent types share the default branch and write one value, which
    // makes the four that ReadCircleValues demands.
    switch (type_) {
    case CircleGivenRadius: text += field(radius_, radius); break;
    case CircleThroughPoint: text += field(value1_, coordinate) + field(value2_, coordinate); break;
    default: text += field(value1_, coordinate); break;
    }
    std::fprintf(file, "          %1d = circle number\n%s\n", GetNumber(), text.c_str());
    return true;
}

Cpp_ConstructionCircle* Cpp_ConstructionCircleList::NewCircle(double x, double y, int type,
                                                              double value1, double value2) {
    Cpp_ConstructionCircle* circle = AddReadCircle();
    circle->Define(x, y, type, value1, value2);
    return circle;
}

Cpp_ConstructionCircle* Cpp_ConstructionCircleList::AddReadCircle() {
    // Each circle is allocated on its own, so the returned pointer stays valid while the list
    // grows and ends only with the circle itself.
    circles_.push_back(std::make_unique<Cpp_ConstructionCircle>());
    return circles_.back().get();
}

int Cpp_ConstructionCircleList::WritableCount() const {
    return static_cast<int>(std::count_if(circles_.begin(), circles_.end(), [](const auto& c) {
        return c->HasWritableDefinition();
    }));
}

bool Cpp_ConstructionCircleList::WriteInput(std::FILE* file) const {
    int written = 0, left = 0;
    for (const auto& circle : circles_) {
        if (!circle->HasWritableDefinition()) {
            ++left;
            continue;
        }
        if (!circle->WriteInput(file)) return false;
        ++written;
    }
    // Without a written circle there is no closing line either, which matches a circle count of 0:
    // the reader then skips the part altogether.
    if (written > 0) std::fputs("\n", file);
    // Circles left out do not make the write fail; the user only gets the notice.
    if (left > 0)
        SetStatusText(true, std::to_string(left) +
                                " construction circle(s) without a radius rule were not saved.");
    return true;
}

Cpp_ConstructionLineList& GetConstructionLineList() { return LineList(); }
Cpp_ConstructionCircleList& GetConstructionCircleList() { return CircleList(); }
// The tolerance follows the scale of the drawing, so it has to be asked for at each pick and not
// kept.
double GetConstructionSnapTolerance() { return Cpp_Graphics::PixelsToWorldLengthX(5); }

bool SnapToConstructionPoint(double& x, double& y) {
    return SnapToConstructionPoint(x, y, GetConstructionSnapTolerance());
}

bool SnapToConstructionPoint(double& x, double& y, double tolerance) {
    s_PickType pick;
    pick.x = x;
    pick.y = y;
    pick.tolerance = tolerance;
    Cpp_Line* line = nullptr;
    const Cpp_PointXY* p = LineList().FindNearestLinePoint(pick, line);
    // Nothing near enough: the caller's coordinates have not been touched yet.
    if (!p) return false;
    x = p->X();
    y = p->Y();
    return true;
}

void DeleteAllConstructionLines() { LineList().Clear(); }
void DeleteAllConstructionCircles() { CircleList().DeleteAll(); }
void DeleteAllConstructionItems() {
    DeleteAllConstructionLines();
    DeleteAllConstructionCircles();
}

// Lines are taken from the front one by one, so they keep their order. Ownership passes to the
// result: if the caller drops it without putting it back, the items are destroyed.
s_KeptConstructionItems TakeConstructionItems() {
    s_KeptConstructionItems kept;
    Cpp_ConstructionLineList& lines = LineList();
    kept.lines.reserve(static_cast<std::size_t>(lines.Count()));
    while (!lines.IsEmpty()) kept.lines.push_back(lines.TakeLine(lines.LineAt(0)));
    kept.circles = CircleList().TakeAll();
    // Makes sure the list is empty without relying on the state that a move leaves behind.
    CircleList().DeleteAll();
    return kept;
}

void PutBackConstructionItems(s_KeptConstructionItems&& kept) {
    // What the lists hold now is destroyed first, so the kept items replace it and are not mixed
    // with it.
    DeleteAllConstructionItems();
    for (auto& line : kept.lines) LineList().Append(std::move(line));
    // The loop has moved the lines out and left null pointers, which are removed so that nobody
    // finds them in `kept`.
    kept.lines.clear();
    CircleList().PutBack(std::move(kept.circles));
    kept.circles.clear();
}

namespace {
// The lists join the program-wide reset, so what one test enters is gone for the next.
const bool g_constructionItemsResetAdded =
    (AddProgramStateReset(&DeleteAllConstructionItems), true);
}  // namespace

bool WriteConstructionData(std::FILE* file) {
    const Cpp_ConstructionLineList& lines = LineList();
    const Cpp_ConstructionCircleList& circles = CircleList();
    // The count line has to agree with what the circle list really writes. With 5 circles, one of
    // them undefined, it says 4.
    const int circleCount = circles.WritableCount();
    if (lines.IsEmpty() && circleCount == 0) {
        // With no circle to write, this call puts nothing into the file and serves only to show
        // the status text about circles left out.
        if (!circles.IsEmpty()) circles.WriteInput(file);  // only the notice
        return true;
    }
    std::fputs("CONstruction line data follow -\n", file);
    std::fprintf(file, "     %1d       %1d = number of lines and circles\n", lines.Count(),
                 circleCount);
    if (!lines.WriteInput(file)) return false;
    return circles.WriteInput(file);
}

bool ReadConstructionData(std::FILE* input, std::FILE* listing, bool echo) {
    s_InputLineType rec;
    rec.maxValues = 0;
    if (!ReadNumberLine(input, rec)) return false;
    if (rec.numValues != 2) {
        // Without the counts the parts cannot be told apart: read on to the first empty line.
        if (listing) {
            SetOutputFileOnly(listing);
            PrintNewLine();
            PrintIndent();
            PrintText("The construction data do not begin with the two counts of lines and "
                      "circles:",
                      true);
            PrintIndent();
            PrintText(rec.text, true);
        }
        // If the line read as the count line was itself blank, the block has already ended;
        // skipping further would swallow lines that belong to the next one.
        if (!rec.blankLine) SkipToEmptyLine(input);
        return false;
    }
    // Only the sign of a count matters (a part is read to its closing empty line).
    const bool hasLines = rec.values[0] >= 1.0;
    const bool hasCircles = rec.values[1] >= 1.0;
    bool ok = true;
    // A part announced as 0 must not be looked for, since the writer gives it no closing line. A
    // failure here does not stop the circles from being read: the line reader has already skipped
    // to the end of its own part.
    if (hasLines && !ReadConstructionLines(input, listing, echo)) ok = false;
    if (hasCircles && !ReadConstructionCircles(input, listing, echo)) ok = false;
    return ok;
}

void RegisterConstructionBlocks() {
    RegisterBlockReader("CON", [](s_BlockReadContext& c) {
        return ReadConstructionData(c.input, c.listing, c.echo);
    });
    RegisterDefaultBlockWriter(
        e_WriterBlock::ConstructionLines,
        [](Cpp_Kliven4DataSet&, std::FILE* f, int, const s_BlockWrite& write) {
            // For any write other than the document, leaving the block out counts as success.
            return write.Document() ? WriteConstructionData(f) : true;
        });
}

bool Cpp_ConstructionCircle::HitTest(s_PickType& pick, bool& onCircumference) const {
    onCircumference = false;
    const double dx = pick.x - x_, dy = pick.y - y_;
    // The centre is tested with a square box, not a disc: at tolerance 1 a pick off by 1 in both
    // directions still hits, with a squared distance of 2.
    if (std::fabs(dx) <= pick.tolerance && std::fabs(dy) <= pick.tolerance) {
        const double d = dx * dx + dy * dy;
        // `pick` carries the best result so far from one item to the next, so a hit has to beat
        // what earlier items found. If the centre does not, the circumference below still gets its
        // chance.
        if (!pick.found || d < pick.bestDistanceSquared) {
            pick.bestDistanceSquared = d;
            pick.found = 1;
            return true;
        }
    }
    // The gap is negative inside the circle and positive outside. With radius 4.8 and a pick 3 and
    // 4 away from the centre the distance is 5, the gap 0.2 and the rank 0.04, comparable with the
    // squared distances of centres.
    const double e = std::sqrt(dx * dx + dy * dy) - radius_;
    if (std::fabs(e) <= pick.tolerance && (!pick.found || e * e < pick.bestDistanceSquared)) {
        pick.bestDistanceSquared = e * e;
        pick.found = 1;
        onCircumference = true;
        return true;
    }
    return false;
}

Cpp_ConstructionCircle* Cpp_ConstructionCircleList::HitTest(s_PickType& pick,
                                                            int& onCircumference) const {
    Cpp_ConstructionCircle* hit = nullptr;
    for (const auto& c : circles_) {
        bool flag = false;
        // All circles share the one `pick`, and each hit tightens it, so the last hit is also the
        // nearest. The caller's `onCircumference` stays as it was when nothing is hit.
        if (c->HitTest(pick, flag)) {
            hit = c.get();
            onCircumference = flag ? 1 : 0;
        }
    }
    return hit;
}

bool Cpp_ConstructionCircleList::DeleteCircle(const Cpp_ConstructionCircle* circle) {
    // Compares addresses only and never reads through the pointer given. Erasing destroys the
    // circle, so pointers to it held elsewhere must be dropped.
    const auto it = std::find_if(circles_.begin(), circles_.end(),
                                 [circle](const auto& c) { return c.get() == circle; });
    if (it == circles_.end()) return false;
    circles_.erase(it);
    return true;
}
