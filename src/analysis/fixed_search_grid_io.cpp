// Check and reading of the fixed search grid.

#include <string>

#include "analysis/analysis_messages.h"
#include "analysis/analysis_settings.h"
#include "analysis/fixed_search_grid.h"
#include "analysis/number_text.h"
#include "core/data_error_output.h"
#include "core/echo_lines.h"
#include "core/echo_writer.h"
#include "core/geometry.h"
#include "core/input_lines.h"

using analysis_convert::ToInt;

bool Cpp_FixedSearchGrid::Check(std::FILE* errorFile) const {
    Cpp_DataErrorOutput::SetErrorFile(errorFile);
    bool ok = true;
    // A failure here does not end the check, so a quadrilateral with too few points also has its
    // sides tested.
    if (across_ < 2 || up_ < 2) {
        Cpp_AnalysisDataErrors::Error7120(across_, up_);
        ok = false;
    }
    if (line_) return ok;
    for (int s = 1; s <= 3; ++s) {
        for (int t = 2; t <= 4; ++t) {
            // Side s runs from corner s to the next one, and the % 4 closes the ring: side 4 goes
            // from corners_[3] back to corners_[0].
            const s_tagTypePointXY a = corners_[s - 1], b = corners_[s % 4];
            const s_tagTypePointXY c = corners_[t - 1], d = corners_[t % 4];
            Cpp_PointXY crossing;
            if (SegmentsIntersect(Cpp_PointXY(a), Cpp_PointXY(b), Cpp_PointXY(c), Cpp_PointXY(d),
                                  1e-5, crossing)) {
                Cpp_AnalysisDataErrors::Error7110(s, t);
                ok = false;
            }
        }
    }
    return ok;
}

bool Cpp_FixedSearchGrid::ReadInput(std::FILE* file, std::FILE* echoFile, bool echo) {
    Cpp_DataErrorOutput::SetErrorFile(echoFile);
    const int d = analysis_settings::CoordinateDecimals();
    s_InputLineType rec;
    if (!ReadNumberLine(file, rec)) return Cpp_AnalysisDataErrors::Error6160(), false;
    // Both forms need at least two values, and this keeps the reads of the first two within what
    // the line supplied.
    if (rec.numValues < 2) return Cpp_AnalysisDataErrors::Error6630(rec.numValues, rec.text), false;
    int across = 0, up = 0;
    // Any other number of values from two up is taken as the counts across and up, with the rest
    // of the line ignored.
    if (rec.numValues == 5) {
        // A line: both end points and the number of positions along it.
        if (!ToInt(rec.values[4], across))
            return Cpp_AnalysisDataErrors::Error6630(rec.numValues, rec.text), false;
        line_ = 1;
        // Points kept for a change of shape belong to the grid being replaced, so they are given
        // up here.
        hasOther_ = false;
        // Both counts are set because Check tests both, even for a line.
        across_ = up_ = across;
        corners_[0] = {rec.values[0], rec.values[1]};
        corners_[1] = {rec.values[2], rec.values[3]};
        PrintIndent();
        PrintText("Grid is a line - Number of Points Along Line: " + std::to_string(across), true);
        // The summary above is printed whatever echo says; only the coordinates depend on it.
        if (echo) {
            PrintNewLine();
            for (int i = 0; i < 2; ++i) {
                PrintIndent();
                PrintText("Line End Point Number " + std::to_string(i + 1) +
                              " - X: " + analysis_text::Fixed(corners_[i].x, 1, d) +
                              "     Y: " + analysis_text::Fixed(corners_[i].y, 1, d),
                          true);
            }
        }
        return true;
    }
    if (!ToInt(rec.values[0], across) || !ToInt(rec.values[1], up))
        return Cpp_AnalysisDataErrors::Error6630(rec.numValues, rec.text), false;
    line_ = 0;
    hasOther_ = false;
    across_ = across;
    up_ = up;
    PrintIndent();
    PrintText("Number of Points Across Grid: " + std::to_string(across), true);
    PrintIndent();
    PrintText("Number of Points Up Grid: " + std::to_string(up), true);

    double values[8];
    int count = 0;
    while (count < 8) {
        s_InputLineType corner;
        if (!ReadNumberLine(file, corner)) return Cpp_AnalysisDataErrors::Error6170(), false;
        // A line without numbers ends the reading, and the message carries how many coordinates
        // had been collected.
        if (corner.numValues == 0)
            return Cpp_AnalysisDataErrors::Error6710(count, corner.text), false;
        // Coordinates are taken in sequence, not one corner per line: lines of 3, 3 and 2 values
        // fill the four corners. Values after the eighth are dropped.
        for (int i = 0; i < corner.numValues && count < 8; ++i) values[count++] = corner.values[i];
    }
    // The corners are stored only once all eight values are in, so a failed read leaves the
    // previous ones in place.
    for (int i = 0; i < 4; ++i) corners_[i] = {values[2 * i], values[2 * i + 1]};
    if (echo) {
        PrintNewLine();
        PrintText("Grid Corner", true);
        PrintText("   Number           X              Y", true);
        PrintNewLine();
        for (int i = 0; i < 4; ++i) {
            PrintIndent();
            PrintInteger(i + 1, 6);
            PrintDouble(corners_[i].x, 17, d);
            PrintDouble(corners_[i].y, 15, d, true);
        }
    }
    return true;
}
