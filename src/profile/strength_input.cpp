// Reading and echo of the strength lines of the material block: the option line and its value
// lines.

#include <cctype>
#include <functional>

#include "core/data_error_output.h"
#include "core/echo_writer.h"
#include "core/geometry.h"
#include "core/input_lines.h"
#include "core/preferences.h"
#include "profile/shear_strength.h"
#include "profile/strength_messages.h"

namespace {

using Msg = Cpp_StrengthMessages;

// The decimals are asked from the settings at each call and not kept, so an echo line follows the
// settings in force when it is printed.
int Stress() { return Cpp_KlivenSettings::StressDecimals(); }
int Angle() { return Cpp_KlivenSettings::AngleDecimals(); }

// Prints one labelled value of the echo. Without trailing text the last argument of PrintDouble is
// true and ends the line; with it the flag is false and the trailing text has to bring its own
// newline, as " (degrees)\n" does.
void EchoValue(bool echo, const char* label, double value, int decimals,
               const char* trailing = nullptr) {
    if (!echo) return;
    PrintText(label);
    PrintDouble(value, 1, decimals, trailing == nullptr);
    if (trailing) PrintText(trailing);
}

// One number line of a single-line option. False after its message.
bool ReadValues(std::FILE* input, s_InputLineType& record, int required, bool (*badLine)(long),
                const std::function<bool(int count, const std::string& line)>& tooFew,
                long material) {
    // Start from an empty record, so that the result depends on this line alone, whatever the
    // caller passed in.
    record = s_InputLineType{};
    record.maxValues = 0;
    // A line that cannot be read has no text worth showing, so badLine gets the material number
    // only. The results of both message functions are dropped: false is returned here whatever
    // they give.
    if (!ReadNumberLine(input, record)) {
        badLine(material);
        return false;
    }
    // Only too few values are refused. With required = 2, a line of 1 value fails, while a line of
    // 3 passes and its third value is not used.
    if (record.numValues < required) {
        tooFew(record.numValues, record.text);
        return false;
    }
    return true;
}

// A missing initial is held as '\0', which would end the message text early if it were printed
// with %c; a space keeps the line whole.
char ShownInitial(char c) { return c == '\0' ? ' ' : c; }

}  // namespace

// The reading steps of one material's strength lines after its option line (a friend of the
// record): the value line of a single-line option, or the number lines of a point option.
class Cpp_StrengthLinesReader {
public:
    // Keeps a reference to the record and the file pointer without owning them, so both must
    // outlive the reader. In the initialisers the name outside the parentheses is the member, the
    // one inside the parameter.
    Cpp_StrengthLinesReader(Cpp_ShearStrength& s, int n, std::FILE* input, bool echo)
        : s(s), n(n), input(input), echo(echo) {}

    // The value line of a single-line option, stored and echoed; false after its message.
    // Not handled when the option is not one of them.
    bool ReadSingleLine(bool& handled);
    // The number lines of a point option up to the blank line; false after a message (the
    // points read so far stay).
    bool ReadPointLines();

private:
    // A single-line option: the values its line needs, the messages of a bad line and of too
    // few values, and how the values are stored and echoed.
    struct s_SingleLineOption {
        // Compared with the record's option_ to find the row.
        int option;
        // The least number of values on the line; take reads exactly this many, so raising an
        // index there means raising this too.
        int values;
        // Plain function pointer: a message named here must keep the signature bool(long).
        bool (*badLine)(long material);
        // Wrapped in a lambda in each row, because the messages differ in their parameters: some
        // are given the required count, others have it in their text.
        bool (*tooFew)(int material, int count, const std::string& line);
        // Gets the values as typed, angles in degrees, and has to store them even when echo is
        // off.
        void (*take)(Cpp_ShearStrength& s, const double* v, bool echo);
    };
    static const s_SingleLineOption* SingleLineOption(int option);

    // Both Add functions store the complete points of a line before they report a leftover value,
    // so false does not mean that nothing was stored.
    bool AddAnisotropicPoints(const s_InputLineType& r);
    bool AddEnvelopePoints(const s_InputLineType& r);
    void EchoEnvelopeTitle();

    Cpp_ShearStrength& s;
    const int n;
    std::FILE* const input;
    const bool echo;
    // Points stored over all lines of the block, not just the current one; the limit is tested
    // against it and the envelope echo numbers its rows with it.
    int stored = 0;
    // Set once the envelope heading is printed, so that later lines of the block do not repeat it.
    bool titled = false;
};

// Finds the table row of a single-line option, or null for an option that is not in the table. The
// table is static, so the returned pointer stays valid after the call. The lambdas capture
// nothing, which lets them become function pointers, and being written inside this class they may
// reach the private fields of the record.
const Cpp_StrengthLinesReader::s_SingleLineOption*
Cpp_StrengthLinesReader::SingleLineOption(int option) {
    static constexpr s_SingleLineOption kOptions[] = {
        {1, 2, Msg::Message3040,
         [](int n, int c, const std::string& l) { return Msg::Message3240(n, c, 2, l); },
         [](Cpp_ShearStrength& s, const double* v, bool echo) {
             // The angle is stored in radians but echoed from v[1] in degrees: an input of 30 is
             // kept as about 0.5236 and printed as 30.
             s.cohesion_ = v[0];
             s.frictionAngle_ = DegreesToRadians(v[1]);
             if (!echo) return;
             PrintBlankLines(1);
             PrintText("CONVENTIONAL (ISOTROPIC) SHEAR STRENGTHS", true);
             EchoValue(echo, "Cohesion - - - - - - - - ", v[0], Stress());
             EchoValue(echo, "Friction angle - - - - - ", v[1], Angle(), " (degrees)\n");
         }},
        {2, 2, Msg::Message3050,
         [](int n, int c, const std::string& l) { return Msg::Message3250(n, c, 2, l); },
         [](Cpp_ShearStrength& s, const double* v, bool echo) {
             // Uses the same strength_ and rate_ fields as option 3, so their meaning depends on
             // the option: here they refer to the profile line, there to a fixed elevation.
             s.strength_ = v[0];
             s.rate_ = v[1];
             if (!echo) return;
             PrintBlankLines(1);
             PrintText("LINEAR STRENGTH INCREASE BELOW PROFILE LINE\n");
             EchoValue(echo, "Shear strength at profile line elevation(s) - - - - - - - - ", v[0],
                       Stress());
             EchoValue(echo, "Rate of increase in strength below profile line - - - - - - ", v[1],
                       Cpp_KlivenSettings::UnitWeightDecimals());
         }},
        {3, 3, Msg::Message3060,
         [](int n, int c, const std::string& l) { return Msg::Message3260(n, c, 3, l); },
         [](Cpp_ShearStrength& s, const double* v, bool echo) {
             // The elevation comes first on the line, which moves strength and rate one place
             // along compared with option 2.
             s.referenceElevation_ = v[0];
             s.strength_ = v[1];
             s.rate_ = v[2];
             if (!echo) return;
             PrintBlankLines(1);
             PrintText("LINEAR STRENGTH INCREASE BELOW HORIZONTAL REFERENCE", true);
             EchoValue(echo, "Elevation (Y) of horizontal reference - - - - - - - - ", v[0],
                       Cpp_KlivenSettings::CoordinateDecimals());
             EchoValue(echo, "Strength at reference elevation - - - - - - - - - - - ", v[1],
                       Stress());
             EchoValue(echo, "Increase in strength below horizontal reference - - - ", v[2],
                       Cpp_KlivenSettings::UnitWeightDecimals());
         }},
        {4, 4, Msg::Message3030,
         [](int n, int c, const std::string& l) { return Msg::Message3230(n, c, 4, l); },
         [](Cpp_ShearStrength& s, const double* v, bool echo) {
             // Ratio, intercept, minimum, maximum, in that order. The two limits are stored as
             // typed, without comparing them here.
             s.cOverP_ = v[0];
             s.cZero_ = v[1];
             s.minimum_ = v[2];
             s.maximum_ = v[3];
             if (!echo) return;
             PrintBlankLines(1);
             PrintText("SHEAR STRENGTHS COMPUTED FROM CONSTANT C-OVER-P RATIO\n");
             EchoValue(echo, "C/P ratio  - - - - - - - - - - - - - - - - - - ", v[0],
                       Cpp_KlivenSettings::CpRatioDecimals());
             EchoValue(echo, "C-zero (Intercept value) - - - - - - - - - - - ", v[1], Stress());
             EchoValue(echo, "Minimum strength - - - - - - - - - - - - - - - ", v[2], Stress());
             EchoValue(echo, "Maximum strength - - - - - - - - - - - - - - - ", v[3], Stress());
         }},
        {9, 2, Msg::Message3070Strengths,
         [](int n, int c, const std::string& l) { return Msg::Message3280(n, c, l); },
         [](Cpp_ShearStrength& s, const double* v, bool echo) {
             s.minimum_ = v[0];
             s.maximum_ = v[1];
             if (!echo) return;
             PrintBlankLines(1);
             PrintText("Shear Strengths Computed by Interpolating Shear Strength Values\n");
             // A minimum that is not below the maximum is echoed as no limits at all: 0 and 0
             // print the two "No ..." lines, 100 and 500 print the values. The fields hold the
             // typed numbers in both cases, so code using them has to make the same comparison to
             // agree with the echo.
             if (v[0] >= v[1]) {
                 PrintText("No Minimum Interpolated Strength Specified", true);
                 PrintText("No Maximum Interpolated Strength Specified", true);
                 PrintNewLine();
             } else {
                 EchoValue(echo, "Minimum interpolated strength allowed - - - - - - - - ", v[0],
                           Stress());
                 EchoValue(echo, "Maximum interpolated strength allowed - - - - - - - - ", v[1],
                           Stress());
             }
         }},
        {11, 4, Msg::Message3100,
         [](int n, int c, const std::string& l) { return Msg::Message3300(n, c, l); },
         [](Cpp_ShearStrength& s, const double* v, bool echo) {
             s.d1_ = v[0];
             s.psi1_ = DegreesToRadians(v[1]);
             s.d2_ = v[2];
             s.psi2_ = DegreesToRadians(v[3]);
             if (!echo) return;
             PrintBlankLines(1);
             PrintText("---- 2-STAGE STRENGTHS FOR SECOND STAGE OF COMPUTATIONS\n");
             PrintBlankLines(1);
             PrintText("Kc = 1 ENVELOPE:\n");
             EchoValue(echo, "     Intercept of envelope (\"d\") - - - - - - - - ", v[0], Stress());
             EchoValue(echo, "     Slope of envelope (\"psi\") - - - - - - - - - ", v[1], Angle(),
                       " (degrees)\n");
             PrintText("Kc = Kf ENVELOPE:\n");
             EchoValue(echo, "     Intercept of envelope (\"d\") - - - - - - - - ", v[2], Stress());
             EchoValue(echo, "     Slope of envelope (\"psi\") - - - - - - - - - ", v[3], Angle(),
                       " (degrees)\n");
         }},
    };
    for (const s_SingleLineOption& row : kOptions)
        if (row.option == option) return &row;
    return nullptr;
}

// Looks up the row, reads the line against the row's count and lets the row store and echo it.
// When handled comes back false, the false result is no error and no message was given, so the
// caller must test handled first.
bool Cpp_StrengthLinesReader::ReadSingleLine(bool& handled) {
    const s_SingleLineOption* row = SingleLineOption(s.option_);
    handled = row != nullptr;
    if (!row) return false;
    s_InputLineType r;
    // ReadValues knows nothing of the material number in its tooFew callback, so it is bound here.
    const auto tooFew = [this, row](int c, const std::string& l) { return row->tooFew(n, c, l); };
    if (!ReadValues(input, r, row->values, row->badLine, tooFew, n)) return false;
    row->take(s, r.values.data(), echo);
    return true;
}

// Takes the line as groups of three: orientation, cohesion, friction angle. With 7 values the
// points at i = 0 and i = 3 are stored, then 7 % 3 = 1 leads to message 3120 and false.
bool Cpp_StrengthLinesReader::AddAnisotropicPoints(const s_InputLineType& r) {
    const double* v = r.values.data();
    const int count = r.numValues;
    for (int i = 0; i + 3 <= count; i += 3) {
        // Tested before each point, so exactly MaximumStrengthPoints are accepted and the next one
        // is refused; those before it on the same line stay stored.
        if (stored >= MaximumStrengthPoints) {
            Msg::Message3400(n, MaximumStrengthPoints, r.text);
            return false;
        }
        s.AddAnisotropicPoint(v[i], v[i + 1], v[i + 2]);
        ++stored;
        if (echo) {
            PrintSpaces(5);
            PrintDouble(v[i], 10, Angle());
            PrintDouble(v[i + 1], 15, Stress());
            PrintDouble(v[i + 2], 11, Angle(), true);
        }
    }
    if (count % 3 != 0) {
        Msg::Message3120(n, count, 3, r.text);
        return false;
    }
    return true;
}

// Called for each line of envelope points but prints only the first time. A block that is ended by
// a blank line straight away therefore gets no heading.
void Cpp_StrengthLinesReader::EchoEnvelopeTitle() {
    if (!echo || titled) return;
    titled = true;
    PrintBlankLines(1);
    if (s.option_ == 7) {
        PrintText("---- GENERAL NONLINEAR SHEAR STRENGTH ENVELOPE ----", true);
        PrintText("     Point     Normal Stress     Shear Stress", true);
    } else {
        PrintText("---- 2-STAGE STRENGTHS FOR SECOND STAGE OF COMPUTATIONS ----\n");
        PrintText("--------------- NONLINEAR STRENGTH ENVELOPES ---------------\n");
        PrintText("          Normal Stress on     Kc = 1 Envelope    Kc = Kf Envelope\n");
        PrintText("          Failure Plane at\n");
        PrintText("           Consolidation\n");
    }
    PrintBlankLines(1);
}

bool Cpp_StrengthLinesReader::AddEnvelopePoints(const s_InputLineType& r) {
    const double* v = r.values.data();
    const int count = r.numValues;
    // Option 7 has a normal and a shear stress per point; the two-stage envelopes have one normal
    // stress and two strengths.
    const int per = s.option_ == 7 ? 2 : 3;
    EchoEnvelopeTitle();
    for (int i = 0; i + per <= count; i += per) {
        if (stored >= MaximumStrengthPoints) {
            if (s.option_ == 7)
                Msg::Message3410(n, MaximumStrengthPoints, r.text);
            else
                Msg::Message3430(n, MaximumStrengthPoints, r.text);
            return false;
        }
        // Counted before the echo, so that the printed point numbers start at 1.
        ++stored;
        if (s.option_ == 7) {
            s.AddNonlinearPoint(v[i], v[i + 1]);
            if (echo) {
                PrintSpaces(5);
                PrintInteger(stored, 3);
                PrintDouble(v[i], 20, Stress());
                PrintDouble(v[i + 1], 17, Stress(), true);
            }
        } else {
            // One normal stress serves both envelopes: 1000 600 800 gives the point (1000, 600)
            // for Kc = 1 and (1000, 800) for Kc = Kf.
            s.AddTwoStageNonlinearPoint(v[i], v[i + 1], v[i], v[i + 2]);
            if (echo) {
                PrintInteger(stored, 4);
                PrintDouble(v[i], 18, Stress());
                PrintDouble(v[i + 1], 21, Stress());
                PrintDouble(v[i + 2], 19, Stress(), true);
            }
        }
    }
    if (count % per != 0) {
        if (s.option_ == 7)
            Msg::Message3130(n, count, r.text);
        else
            Msg::Message3140(n, count, 3, r.text);
        return false;
    }
    return true;
}

bool Cpp_StrengthLinesReader::ReadPointLines() {
    for (;;) {
        // A new record for each line, so that no count or blank flag carries over from the line
        // before.
        s_InputLineType r;
        r.maxValues = 0;
        if (!ReadNumberLine(input, r)) {
            if (s.option_ == 5) Msg::Message3020(n);
            if (s.option_ == 7) Msg::Message3080(n);
            if (s.option_ == 12) Msg::Message3110(n);
            return false;
        }
        // Must come before the test for no values, or the blank line that properly ends the block
        // could be reported as bad termination. A block without points also returns true here.
        if (r.blankLine) return true;
        // Text without a number is neither a point nor the end of the block.
        if (r.numValues == 0) {
            if (s.option_ == 5) Msg::Message3200(n, r.text);
            if (s.option_ == 7) Msg::Message3210(n, r.text);
            if (s.option_ == 12) Msg::Message3220(n, r.text);
            return false;
        }
        if (!(s.option_ == 5 ? AddAnisotropicPoints(r) : AddEnvelopePoints(r))) return false;
    }
}

// Reads the option line, decodes its one or two initials, then lets the reader take the lines
// which that option needs. False means that a message was given; values or points stored before
// the failure may remain in the record.
bool read_strength_properties(Cpp_ShearStrength& s, int stage, int n, std::FILE* input,
                              std::FILE* echoFile, bool echo) {
    (void)stage;
    Cpp_Errors errors(echoFile);
    // The Print functions are given no file, so the output has to be set before the first echo.
    SetOutputFile(echoFile);

    std::string line;
    if (!ReadNextLine(input, line)) {
        Msg::Message3450();
        return false;
    }
    std::string initials;
    KeywordInitials(line, initials);
    auto upper = [](char c) {
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a signed char can hold.
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    };
    const char a = initials.size() > 0 ? upper(initials[0]) : '\0';
    const char b = initials.size() > 1 ? upper(initials[1]) : '\0';
    // Has to come before the reader is used, which picks its table row and its messages by
    // s.option_.
    if (!s.DecodeStrengthOption(a, b)) {
        Msg::Message3010(n, ShownInitial(a), ShownInitial(b), line);
        return false;
    }

    Cpp_StrengthLinesReader reader(s, n, input, echo);
    bool handled = false;
    const bool read = reader.ReadSingleLine(handled);
    if (handled) return read;
    switch (s.option_) {
    case 6:
        // Refused: the record keeps no option, so that it is not written back in a form that
        // fails again.
        s.Reset();
        Msg::Message3190(n);
        return false;
    // This option has no value lines, so it returns without reading further.
    case 13:
        if (echo) {
            PrintBlankLines(1);
            PrintText("SHEAR STRENGTH IS VERY LARGE (INFINITE)", true);
        }
        return true;
    // The anisotropic heading is printed here, before a data line is read; the envelope headings
    // wait for the first line of points.
    case 5:
        if (echo) {
            PrintBlankLines(1);
            PrintText("     ---- ANISOTROPIC SHEAR STRENGTHS ----", true);
            PrintText("     Failure Plane                Friction", true);
            PrintText("      Orientation     Cohesion     Angle", true);
            PrintText("       (degrees)                  (degrees)", true);
            PrintBlankLines(1);
        }
        break;
    default: break;
    }
    // Point options: number lines until a blank line.
    return reader.ReadPointLines();
}
