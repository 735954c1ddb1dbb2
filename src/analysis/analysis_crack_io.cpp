// The crack and the water in the crack in the analysis/computation block: reading (CRA, WAT)
// and writing.

#include <cctype>
#include <ostream>

#include "analysis/analysis_block_reader.h"
#include "analysis/analysis_messages.h"
#include "analysis/analysis_settings.h"
#include "analysis/number_text.h"
#include "core/echo_lines.h"
#include "core/echo_writer.h"

using E = Cpp_AnalysisDataErrors;

// Reads the depth of the crack, or of the water in it, from input lines, and writes both back in
// the same layout. A line with one number gives a constant depth (option 1) or elevation (option
// 2). Any other count of numbers leads to a list of points, where the letter D or E picks option 3
// or 4 and a blank line ends the points. The isCrack flag picks which half of the Cpp_Crack data
// is filled. An error returns false at once, and what was stored before it stays.
bool AnalysisBlockReader::ReadCrackOrWaterDepth(bool isCrack) {
    Cpp_Crack& crack = a_.crack_;
    const int cd = analysis_settings::CoordinateDecimals();
    const int ld = analysis_settings::LengthDecimals();
    s_InputLineType rec;
    if (!Number(rec)) return E::Error6090(), false;
    a_.SetGiven(isCrack ? e_AnalysisGroup::Crack : e_AnalysisGroup::CrackWater);
    // The test ignores case, while the error shows the letter as typed. The cast to unsigned char
    // is needed because toupper is undefined for negative char values. An empty rest gives '\0',
    // which matches neither D nor E and so ends in the error.
    const char letter =
        rec.rest.empty() ? '\0'
                         : static_cast<char>(std::toupper(static_cast<unsigned char>(rec.rest[0])));
    auto bad = [&]() {
        const char shown = rec.rest.empty() ? '\0' : rec.rest[0];
        return isCrack ? E::Error6850(shown, rec.text) : E::Error6860(shown, rec.text);
    };
    if (rec.numValues == 1) {
        int option = 1;
        // With older_ set, a single number is a depth whatever text follows it. Otherwise the text
        // must start with D or E: "elevation" gives option 2, and no text at all is an error.
        if (!older_) {
            if (letter == 'D')
                option = 1;
            else if (letter == 'E')
                option = 2;
            else
                return bad(), false;
        }
        echo::Blank();
        if (isCrack) {
            crack.SetCrackOption(option);
            crack.SetCrackConstant(rec.values[0]);
            if (option == 1) {
                echo::Value("Depth of crack: ", crack.CrackDepth(0.0), ld);
            } else {
                double y = 0.0;
                if (crack.CrackBottomElevation(0.0, y))
                    echo::Value("Elevation of bottom of crack: ", y, cd);
            }
        } else {
            crack.SetWaterOption(option);
            crack.SetWaterConstant(rec.values[0]);
            if (option == 1) {
                echo::Value("Depth of water (or other fluid) in crack: ", crack.WaterDepth(0.0),
                            ld);
            } else {
                double y = 0.0;
                if (crack.WaterSurfaceElevation(0.0, y))
                    echo::Value("Elevation of water (or other fluid) in crack: ", y, ld);
            }
        }
        return true;
    }
    int option = 0;
    if (letter == 'D')
        option = 3;
    else if (letter == 'E')
        option = 4;
    else
        return bad(), false;
    Cpp_CrackPointList& list = isCrack ? crack.CrackPointList() : crack.WaterPointList();
    // The letter is checked before this, so a bad one leaves the old points in place. After this
    // the old list is gone, and an error further down leaves the points read up to then.
    list.DeleteAllPoints();
    if (isCrack)
        crack.SetCrackOption(option);
    else
        crack.SetWaterOption(option);
    const char* heading =
        isCrack
            ? (option == 3 ? "Depth of crack varies as follows -     X       Depth"
                           : "Elevation of crack varies as follows -     X       Elevation")
            : (option == 3
                   ? "Depth of water (or other fluid) in crack varies as follows -     X       Depth"
                   : "Elevation of water (or other fluid) surface in crack varies as follows -     X       Elevation");
    const int blanks = isCrack ? (option == 3 ? 32 : 38) : (option == 3 ? 42 : 48);
    if (echo_) {
        echo::Line(heading);
        echo::Blank();
    }
    // Only a blank line ends the list with success. One straight after the first line gives an
    // empty list and still returns true.
    while (true) {
        s_InputLineType p;
        if (!Number(p)) return E::Error6240(), false;
        if (p.blankLine) break;
        if (p.numValues == 0) return E::Error6570(p.text), false;
        if (p.numValues == 1) return E::Error6690(p.numValues, p.text), false;
        // One line may carry several pairs. With 5 values i takes 0 and 2, so two points are
        // added, and the odd fifth value is reported after the loop with those points already in
        // the list.
        for (int i = 0; i + 1 < p.numValues; i += 2) {
            list.AddPoint(p.values[i], p.values[i + 1]);
            PrintSpaces(blanks);
            PrintDouble(p.values[i], 10, cd);
            PrintDouble(p.values[i + 1], 10, ld, true);
        }
        if (p.numValues % 2 != 0) return E::Error6940(p.numValues, p.text), false;
    }
    list.Renumber();
    return true;
}

void Cpp_AnalysisComputationData::WriteCrack(std::ostream& out) const {
    using analysis_text::Exact;
    using analysis_text::ExactField;
    const int cd = analysis_settings::CoordinateDecimals();
    const int ld = analysis_settings::LengthDecimals();
    // The empty line after the last point ends the list for ReadCrackOrWaterDepth, so it is
    // written even when there are no points.
    auto points = [&](const Cpp_CrackPointList& list) {
        for (const Cpp_CrackPoint* p = list.Head(); p; p = p->Next())
            out << "          " << ExactField(p->X(), 15, cd) << "     "
                << ExactField(p->Value(), 15, ld) << "\n";
        out << "\n";
    };
    auto write = [&](const char* heading, int option, double constant,
                     const Cpp_CrackPointList& list, int elevationDecimals) {
        // An option outside 1 to 4 writes nothing, not even the heading.
        if (option < 1 || option > 4) return;
        out << "     " << heading << "\n";
        switch (option) {
        // The number stands before the word because the reader takes its letter from the text
        // after the number. Options 3 and 4 write the word alone: "Depth" then reads as no number
        // and the letter D, which is option 3 again.
        case 1: out << "          " << Exact(constant, ld) << "     Depth\n"; break;
        case 2:
            out << "          " << Exact(constant, elevationDecimals) << "     Elevation\n";
            break;
        case 3:
            out << "          Depth\n";
            points(list);
            break;
        case 4:
            out << "          Elevation\n";
            points(list);
            break;
        }
    };
    write("CRAck depth information follows:", crack_.GetCrackOption(), crack_.GetCrackConstant(),
          crack_.CrackPointList(), ld);
    write("WATer depth information follows:", crack_.GetWaterOption(), crack_.GetWaterConstant(),
          crack_.WaterPointList(), cd);
    // The weight is written only when it differs from the general setting. The comparison is
    // exact, so even a tiny difference writes it.
    if (crack_.GetUnitWeightOfWater() != analysis_settings::UnitWeightOfWater())
        out << "     UNIt weight of water in crack follows:\n"
            << "          "
            << Exact(crack_.GetUnitWeightOfWater(), analysis_settings::UnitWeightDecimals())
            << "\n";
}
