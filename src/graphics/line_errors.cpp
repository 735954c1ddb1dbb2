/*
 * Turns a finding of the line checks into one numbered message: the line kind picks the number,
 * the severity and the wording, and the caller's numbers and coordinates fill in the rest. Each
 * message takes the same path through the shared static output: BeginCheck with number and
 * severity, then the text lines in reading order, then Finish, whose result is returned. Where a
 * check has no message for a line kind, the answer is true with nothing written, so the return
 * value does not tell whether a message went out. The out-of-order checks share one helper, and
 * the segment checks share the description of the two segments.
 */
#include "graphics/line_errors.h"

#include <string>

#include "core/data_error_output.h"
#include "core/format_text.h"
#include "core/text_exception.h"

namespace {

using Out = Cpp_DataErrorOutput;

// What opens an out-of-order message, chosen in one place so that number, severity and wording
// stay matched.
struct FirstLine {
    long number = 0;
    int kind = 0;  // 0 error, 1 warning, 2 notice
    std::string text;
    // Stays false in the default value returned for a line kind without such a message; OutOfOrder
    // then writes nothing.
    bool known = false;
};

std::string Numbered(const char* format, long line) { return FormatText(format, line); }

// The variant indexes the number tables directly, so it must be 0, 1 or 2. For example, line kind
// 3 with variant 2 gives number 4550 as a warning, and with variant 1 number 4540 as an error.
FirstLine OutOfOrderLine(int lineKind, long line, int variant) {
    // variant 0 out of order, 1 not reversed, 2 reversed
    static const long profile[] = {2260, 2270, 2280}, piezo[] = {4530, 4540, 4550},
                      slope[] = {5180, 5190, 5200}, reinf[] = {5880, 5890, 5900},
                      noncirc[] = {7410, 7420, 7430};
    // Only a successful reversal is a mere warning; the other two variants leave the points out of
    // order and are errors.
    const int kind = variant == 2 ? 1 : 0;
    switch (lineKind) {
    case 2:
        return {
            profile[variant], kind,
            Numbered("The following points are out of order for profile line number: %1ld", line),
            true};
    case 3:
        return {piezo[variant], kind,
                Numbered("The following points are out of order for piezometric line number: "
                         "%1ld",
                         line),
                true};
    // The texts for kinds 4 and 6 name no line number, so line is ignored for them.
    case 4:
        return {slope[variant], kind, "The following points are out of order for slope line.",
                true};
    case 5:
        return {reinf[variant], kind,
                Numbered("The following points are out of order for reinforcement line "
                         "number: %1ld",
                         line),
                true};
    case 6:
        return {noncirc[variant], kind,
                "The following points are out of order for noncircular shear surface", true};
    default: return {};
    }
}

// The opening is looked up before BeginCheck, so an unsupported line kind returns without having
// begun a message that nobody finishes.
bool OutOfOrder(int lineKind, long lineNumber, long point, double x1, double y1, double x2,
                double y2, int variant) {
    FirstLine first = OutOfOrderLine(lineKind, lineNumber, variant);
    if (!first.known) return true;
    Out::BeginCheck(first.number, first.kind);
    // The line number is already in the text, so it goes in as a plain string and is not formatted
    // a second time.
    Out::AddString(first.text);
    // The point passed in is the number of the first of the pair, and the second is taken to be
    // its successor: 3 is reported as points 3 and 4.
    Out::AddLine("Point: %1ld, X: %1.2f, Y: %1.2f", point, x1, y1);
    Out::AddLine("Point: %1ld, X: %1.2f, Y: %1.2f", point + 1, x2, y2);
    // Variant 0 adds neither sentence; its message ends with the coordinates.
    if (variant == 1) Out::AddString("Points could not be reversed to achieve proper order.");
    if (variant == 2) Out::AddString("Points were successfully reversed.");
    return Out::Finish();
}

// Adds four lines to a message already begun: the caller must call BeginCheck before it and Finish
// after it. Coordinates 1 and 2 are the ends of the first segment, 3 and 4 those of the second.
void SegmentLines(long line1, long segment1, double x1, double y1, double x2, double y2, long line2,
                  long segment2, double x3, double y3, double x4, double y4) {
    Out::AddLine("Line number %1ld, segment %1ld, with the following end point coordinates:", line1,
                 segment1);
    Out::AddLine("X1: %1.2f, Y1: %1.2f; X2: %1.2f, Y2: %1.2f", x1, y1, x2, y2);
    Out::AddLine("Line number %1ld, segment %1ld, with the following end point coordinates:", line2,
                 segment2);
    Out::AddLine("X1: %1.2f, Y1: %1.2f; X2: %1.2f, Y2: %1.2f", x3, y3, x4, y4);
}

}  // namespace

// Reports duplicates as errors for kinds 2, 3 and 4. Kind 5 falls to the default and stays silent,
// while kind 6 is refused with an exception.
bool Cpp_LineErrors::DuplicatePoints(int lineKind, long lineNumber) {
    switch (lineKind) {
    case 2:
        Out::BeginCheck(2210, 0);
        Out::AddLine("Duplicate points for profile line number: %1ld", lineNumber);
        break;
    case 3:
        Out::BeginCheck(4560, 0);
        Out::AddLine("Duplicate points for piezometric line number: %1ld", lineNumber);
        break;
    case 4:
        Out::BeginCheck(5110, 0);
        Out::AddString("Duplicate points for slope line.");
        break;
    // Thrown before any BeginCheck, so this call leaves no half-built message in the shared
    // output.
    case 6: throw Cpp_TextException("EXCEPTION: Cpp_LineErrors::DuplicatePoints");
    default: return true;
    }
    return Out::Finish();
}

// Only reports the deletion; no point is touched here. These are warnings, and kind 6 has a
// message here although DuplicatePoints throws for it.
bool Cpp_LineErrors::DuplicatePointDeleted(int lineKind, long lineNumber, long first, double x1,
                                           double y1, long second, double x2, double y2) {
    switch (lineKind) {
    case 2:
        Out::BeginCheck(2200, 1);
        Out::AddLine("Duplicate points for profile line number: %1ld", lineNumber);
        break;
    case 3:
        Out::BeginCheck(4570, 1);
        Out::AddLine("Duplicate points for piezometric line number: %1ld", lineNumber);
        break;
    case 4:
        Out::BeginCheck(5120, 1);
        Out::AddString("Duplicate points for slope line.");
        break;
    case 6:
        Out::BeginCheck(7320, 1);
        Out::AddString("Duplicate points for noncircular shear surface.");
        break;
    default: return true;
    }
    Out::AddLine("First point number : %1ld; X: %1.2f, Y: %1.2f", first, x1, y1);
    Out::AddLine("Second point number: %1ld; X: %1.2f, Y: %1.2f", second, x2, y2);
    Out::AddString("Second point was deleted.");
    return Out::Finish();
}

// Kinds 2 to 6 are errors and any other kind is silent. The line number appears only for kinds 2,
// 3 and 5, so callers with kind 4 or 6 may pass any value.
bool Cpp_LineErrors::NoPoints(int lineKind, long lineNumber) {
    switch (lineKind) {
    case 2:
        Out::BeginCheck(2230, 0);
        Out::AddLine("No points for profile line number: %1ld", lineNumber);
        break;
    case 3:
        Out::BeginCheck(4510, 0);
        Out::AddLine("No points for piezometric line number: %1ld", lineNumber);
        break;
    case 4:
        Out::BeginCheck(5140, 0);
        Out::AddString("No points for slope line.");
        break;
    case 5:
        Out::BeginCheck(5860, 0);
        Out::AddLine("No points for reinforcement line number: %1ld", lineNumber);
        break;
    case 6:
        Out::BeginCheck(7380, 0);
        Out::AddString("No points for noncircular shear surface.");
        break;
    default: return true;
    }
    return Out::Finish();
}

// Works like NoPoints under numbers of its own: a reinforcement line gives 5870 here and 5860
// there.
bool Cpp_LineErrors::OnlyOnePoint(int lineKind, long lineNumber) {
    switch (lineKind) {
    case 2:
        Out::BeginCheck(2250, 0);
        Out::AddLine("Only one point for profile line number: %1ld", lineNumber);
        break;
    case 3:
        Out::BeginCheck(4520, 0);
        Out::AddLine("Only one point for piezometric line number: %1ld", lineNumber);
        break;
    case 4:
        Out::BeginCheck(5170, 0);
        Out::AddString("Only one point for slope line");
        break;
    case 5:
        Out::BeginCheck(5870, 0);
        Out::AddLine("Only one point for reinforcement line number: %1ld", lineNumber);
        break;
    case 6:
        Out::BeginCheck(7390, 0);
        Out::AddString("Only one point for noncircular shear surface");
        break;
    default: return true;
    }
    return Out::Finish();
}

// Variant 0 reports the pair alone, for a profile line under 2260.
bool Cpp_LineErrors::PointsOutOfOrder(int lineKind, long lineNumber, long point, double x1,
                                      double y1, double x2, double y2) {
    return OutOfOrder(lineKind, lineNumber, point, x1, y1, x2, y2, 0);
}

// Variant 1 is still an error and adds that the reversal failed, for a profile line under 2270.
bool Cpp_LineErrors::PointsOutOfOrderNotReversed(int lineKind, long lineNumber, long point,
                                                 double x1, double y1, double x2, double y2) {
    return OutOfOrder(lineKind, lineNumber, point, x1, y1, x2, y2, 1);
}

// Variant 2 is a warning and adds that the reversal worked, for a profile line under 2280.
bool Cpp_LineErrors::PointsOutOfOrderReversed(int lineKind, long lineNumber, long point, double x1,
                                              double y1, double x2, double y2) {
    return OutOfOrder(lineKind, lineNumber, point, x1, y1, x2, y2, 2);
}

// The heading and severity follow the line kind: profile lines give an error, reinforcement lines
// a notice. No geometry is tested here; the caller has already found the overlap.
bool Cpp_LineErrors::SegmentsCoincide(int lineKind, long line1, long segment1, double x1, double y1,
                                      double x2, double y2, long line2, long segment2, double x3,
                                      double y3, double x4, double y4, bool notice) {
    if (lineKind == 2) {
        Out::BeginCheck(2300, 0);
        Out::AddString("The following two profile line segments coincide:");
    } else if (lineKind == 5) {
        Out::BeginCheck(5920, 2);
        Out::AddString("The following two reinforcement line segments coincide:");
    } else {
        // Any other kind still gets a message, unlike in the point checks, but without a heading,
        // so the first segment's description opens it.
        Out::BeginCheck(1580, 0);
    }
    SegmentLines(line1, segment1, x1, y1, x2, y2, line2, segment2, x3, y3, x4, y4);
    // The flag adds only this closing sentence. The severity was already fixed by the line kind in
    // BeginCheck, so a profile message keeps severity 0 with or without it.
    if (notice) Out::AddString("Notice Only - not fatal");
    return Out::Finish();
}

// Built like SegmentsCoincide, with the crossing point added after both segments. The point xi, yi
// is printed as given and not checked against the segments.
bool Cpp_LineErrors::SegmentsIntersect(int lineKind, long line1, long segment1, double x1,
                                       double y1, double x2, double y2, long line2, long segment2,
                                       double x3, double y3, double x4, double y4, double xi,
                                       double yi, bool notice) {
    if (lineKind == 2) {
        Out::BeginCheck(2310, 0);
        Out::AddString("The following two profile line segments intersect:");
    } else if (lineKind == 5) {
        Out::BeginCheck(5930, 2);
        Out::AddString("The following two reinforcement line segments intersect:");
    } else {
        // Other kinds use 1570 without a heading, as 1580 does for coinciding segments.
        Out::BeginCheck(1570, 0);
    }
    SegmentLines(line1, segment1, x1, y1, x2, y2, line2, segment2, x3, y3, x4, y4);
    Out::AddLine("Intersection point - X: %1.2f, Y: %1.2f", xi, yi);
    if (notice) Out::AddString("Notice Only - not fatal");
    return Out::Finish();
}
