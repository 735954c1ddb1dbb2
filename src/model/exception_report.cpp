/*
 * Turns whatever exception is being handled into a text and sends that text to the places its kind
 * calls for. Classify rethrows the current exception and matches it by type, so it and its callers
 * work only while a handler is active. Its result, an s_Failure, carries the kind that
 * ReportEntryPointException uses to choose between message box, listing, status line and standard
 * error. DescribeDrawingFailure uses the same classification but just returns the text.
 * HandlingOutOfMemory is a separate test that entry points can make before reporting.
 */
#include "model/exception_report.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/computation_errors.h"
#include "analysis/radius_definition.h"
#include "analysis/slices.h"
#include "analysis/tangent_line.h"
#include "core/data_error_output.h"
#include "core/file_io.h"
#include "core/kliven4_messages.h"
#include "core/message_boxes.h"
#include "core/output_table.h"
#include "core/point_xy.h"
#include "core/text_exception.h"
#include "graphics/line.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "platform/services.h"
#include "porepressure/pore_pressure.h"
#include "porepressure/triangle.h"
#include "porepressure/vertex.h"
#include "profile/crack.h"
#include "profile/material_properties.h"
#include "profile/shear_strength.h"

#include <cstdio>
#include <exception>
#include <new>

namespace {

// Without an open listing the line is dropped. The flush puts the line in the file at once, so it
// is kept even if the program ends soon after.
void ToListing(const std::string& line) {
    if (std::FILE* listing = Cpp_FileIO::OutputFile()) {
        std::fputs(line.c_str(), listing);
        std::fputc('\n', listing);
        std::fflush(listing);
    }
}

// A null where is printed as "?", since passing null to %s is undefined.
void ToUser(const char* where, const std::string& text) {
    std::fprintf(stderr, "dravonet: %s: %s\n", where ? where : "?", text.c_str());
    std::fflush(stderr);
    platform::Services().StatusLine().SetText(text);
}

// The kind decides where a failure is reported; the text alone does not tell a table row from the
// catch-all.
enum class e_FailureKind { Int, Text, TableRow, Other };

// An exception placed in the table: the text it is reported with and, for an int or a text,
// the text of the "KLIVEN Exception" box.
struct s_Failure {
    e_FailureKind kind;
    // Written to the listing and returned to the caller of ReportEntryPointException.
    std::string text;
    // Empty for TableRow and Other, which show no box; DescribeDrawingFailure relies on that to
    // choose its text.
    std::string boxText;
};

s_Failure TextFailure(const std::string& s) {
    // The prefix is 11 characters long, and ReportEntryPointException cuts exactly that many off
    // for the status line. Change both together.
    const std::string text = "EXCEPTION: " + s;
    return {e_FailureKind::Text, text, text};
}

// Call only inside a catch block.
s_Failure Classify(const char* where) {
    // Stays empty until a row of the table fills it. Rows assign and fall through to the return at
    // the end, while the other kinds return from their own handler.
    std::string text;
    try {
        // Rethrows the exception the caller is handling, so that its type can be matched here.
        // With no exception being handled, this ends the program through std::terminate.
        throw;
    } catch (int i) {
        // The number appears in the box text alone: a thrown 7 gives "i = 7" there, while the
        // listing and the returned text do not mention it.
        return {e_FailureKind::Int, "EXCEPTION:  Unknown Type or Source",
                "EXCEPTION: Unknown Type or Source - i = " + std::to_string(i)};
    } catch (const char* s) {
        // Catches thrown string literals. Null becomes an empty text because building a
        // std::string from null is undefined. A thrown std::string does not match and ends in the
        // last handler.
        return TextFailure(s ? s : "");
    } catch (const Cpp_TextException& e) {
        return TextFailure(e.Text());
    } catch (const Cpp_KLIVEN4Messages::Exc_BadErrorText&) {
        // From here on each handler is one row. Handlers are tried from top to bottom and the
        // first match wins, so a new row for a class derived from a listed one must stand above
        // it, and any row for a class derived from std::exception must stand above that handler.
        text = "EXCEPTION: Something is wrong with the KLIVEN4 error text.";
    } catch (const Cpp_KLIVEN4Messages::Exc_BadErrorTextLineNumber&) {
        text = "EXCEPTION: Bad line number for KLIVEN4 error text.";
    } catch (const Cpp_KLIVEN4Messages::Exc_CloseFilesAndQuit&) {
        text = "EXCEPTION: KLIVEN4 Error Exception Thrown.";
    } catch (const Cpp_VertexList::Exc_MemoryAllocationFailed&) {
        text = "EXCEPTION: Memory allocation failed for vertex list item.";
    } catch (const Cpp_TriangleList::Exc_MemoryAllocationFailed&) {
        // The vertex and triangle lists each have their own Exc_MemoryAllocationFailed; nested
        // classes of the same name are separate types and need separate rows.
        text = "EXCEPTION: Memory allocation failed for triangle list item.";
    } catch (const Cpp_Triangle::Exc_NullTriangleVertex&) {
        text = "EXCEPTION: NULL vertex for triangle.";
    } catch (const Cpp_Triangle::Exc_AdjacentTriangleMissing&) {
        text = "EXCEPTION: Adjacemt triangle missing.";
    } catch (const Cpp_Triangle::Exc_ErrorInCircumcircle&) {
        text = "EXCEPTION: Error in computing circumcircle for triangle.";
    } catch (const Cpp_Line::Exc_PreviousPointNotFound&) {
        text = "EXCEPTION: Unable to identify previous point in Cpp_Line.";
    } catch (const Cpp_Errors::Exc_CloseFilesAndQuit&) {
        // Also a different type from the class of the same name in Cpp_KLIVEN4Messages, and
        // reported with its own text.
        text = "Close files and quit exception.";
    } catch (const Cpp_Kliven4DataSet::Exc_IllegalStage&) {
        text = "Illegal stage for Cpp_Kliven4DataSet.";
    } catch (const Cpp_MaterialProperties::Exc_IllegalStage&) {
        text = "Illegal stage for Cpp_MaterialProperties.";
    } catch (const Cpp_OutputTable::Exc_NoFileForOutputTable&) {
        text = "No output file for printing output table.";
    } catch (const Cpp_PointXY::Exc_AttemptToUseSlopeBeyondSegment&) {
        text = "Attemp to use line slope beyond end of line.";
    } catch (const Cpp_PointXY::Exc_AttempToUseVerticalSlope&) {
        text = "Attempt to use slope of vertical line.";
    } catch (const Cpp_Slice::Exc_NoStrengthOption&) {
        text = "No strength option encountered for Cpp_Slice.";
    } catch (const Cpp_Slice::Exc_TwoStageStrengthsForFirstStage&) {
        text = "2 stage strengths for 1st stage in Cpp_Slice.";
    } catch (const Cpp_Slice::Exc_InterfacePropertiesNotImplemented&) {
        text = "Unimplemented interface property assignment attempted in Cpp_Slice.";
    } catch (const Cpp_Slice::Exc_BadPorePressure&) {
        text = "Bad pore water pressure value.";
    } catch (const Cpp_Slices::Exc_SlicesException&) {
        text = "EXCEPTION: Something wrong with slices object.";
    } catch (const Cpp_Slices::Exc_SliceOutOfBounds&) {
        text = "Slice out of bounds of slope.";
    } catch (const Cpp_ShearStrength::Exc_BadAccessOfFrictionAngle&) {
        text = "Bad access of friction angle - wrong strength option.";
    } catch (const Cpp_ShearStrength::Exc_BadAccessOfStrengthAtDepth&) {
        text = "Bad access of strength variation with depth - wrong strength option.";
    } catch (const Cpp_ShearStrength::Exc_BadAccessOfStrengthFromCOverP&) {
        text = "Bad access of strength from c/p ratio - wrong strength option.";
    } catch (const Cpp_ShearStrength::Exc_BadAccessOfAnisotropicStrengths&) {
        text = "Bad access of anisotropic strength - wrong strength option.";
    } catch (const Cpp_ShearStrength::Exc_BadAccessOfTwoStageStrengths&) {
        text = "Bad access of two-stage strengths - wrong strength option.";
    } catch (const Cpp_ShearStrength::Exc_BadCallTo2StageNonlinearEnvelopes&) {
        text = "Bad call to StrengthFromNonlinearTwoStageEnvelopes.";
    } catch (const Cpp_ShearStrength::Exc_SeriousErrorInStrengthFromNonlinearTwoStageEnvelopes&) {
        text = "Bad call to Serious Error In Strength From Nonlinear Two-Stage Envelopes.";
    } catch (const Cpp_PorePressure::Exc_BadAccessOfRSubU&) {
        text = "Bad access of r-sub-u - wrong strength option.";
    } catch (const Cpp_PorePressure::Exc_BadAccessOfPiezometricLine&) {
        text = "Bad access of piezometric line number - wrong strength option.";
    } catch (const Cpp_ReinforcementLineList::Exc_ReinforcementLineListProblem&) {
        text = "Reinforcement line list exception.";
    } catch (const Cpp_RadiusDefinition::Exc_RadiusDefinitionOptionNotTangentLine&) {
        text = "Cpp_RadiusDefinition EXCEPTION: Attempt to access tangent line when radius "
               "not defined by tangent line.";
    } catch (const Cpp_RadiusDefinition::Exc_RadiusDefinitionOptionNotFixedPoint&) {
        text = "Cpp_RadiusDefinition EXCEPTION: Attempt to access fixed point when radius not "
               "defined by fixed point.";
    } catch (const Cpp_RadiusDefinition::Exc_RadiusDefinitionOptionNotGivenRadius&) {
        text = "Cpp_RadiusDefinition EXCEPTION: Attempt to access given radius when radius "
               "not defined by given radius.";
    } catch (const Cpp_RadiusDefinition::Exc_BadRadiusDefinitionOption&) {
        text = "Cpp_RadiusDefinition EXCEPTION: Missing definition for critical radius search "
               "item.";
    } catch (const Cpp_NoncircularErrors::Exc_NoncircSlopeShiftFailed&) {
        text = "EXCEPTION: Something is seriously wrong.  A point on the shear surface has "
               "moved beyond the slope";
    } catch (const Cpp_AnalysisComputationData::Exc_AccessedCircleDataWhenNoncircular&) {
        text = "Attempted to access information for circle when shear surface was "
               "noncircular.";
    } catch (const Cpp_AnalysisComputationData::Exc_AccessedNoncircularDataWhenCircular&) {
        text = "Attempted to access information for noncircular shear when shear surface was "
               "circular.";
    } catch (const Cpp_TangentLine::Exc_MissingTangentLineOption&) {
        text = "EXCEPTION: No tangent line option when needed.";
    } catch (const Cpp_TangentLine::Exc_MissingPointsWhenCalcRadius&) {
        text = "Cpp_TangentLine EXCEPTION: Points for inclined tangent line were missing when "
               "GetRadius was called.";
    } catch (const Cpp_Crack::Exc_NoWaterDepthOption&) {
        text = "EXCEPTION: No option for water depth in crack.";
    } catch (const Cpp_ComputationErrors::Exc_BadInitialRadius&) {
        text = "Bad initial radius.";
    } catch (const std::bad_alloc&) {
        // Must come before std::exception, its base class, which would otherwise take it and
        // report what() instead.
        return {e_FailureKind::Other, "Out of memory.", ""};
    } catch (const std::exception& e) {
        // Takes standard exceptions and classes derived from them that no earlier row matched;
        // what() supplies the detail.
        return {e_FailureKind::Other, std::string("Unexpected error: ") + e.what(), ""};
    } catch (...) {
        // Classes outside the table: named by where they were caught.
        return {e_FailureKind::Other,
                std::string("Unexpected error in ") + (where ? where : "?") + ".", ""};
    }
    // Reached from the rows that only set the text. The empty box text marks that nothing is to be
    // shown in a box.
    return {e_FailureKind::TableRow, text, ""};
}

// Second listing line after an int or a text; table rows and the catch-all do not get it.
const char* const kNotify = "This should never occur - notify Kordel";

}  // namespace

bool HandlingOutOfMemory() noexcept {
    try {
        // The rethrow is caught within the function, so it does not break noexcept. As in
        // Classify, an exception must be in progress.
        throw;
    } catch (const Cpp_Kliven4Data::Exc_CannotAllocateMemory&) {
        return true;
    } catch (...) {
        // Called inside the handler, so the exception is still current and can be examined there
        // as well.
        return HandlingPointsOutOfMemory();
    }
}

std::string ReportEntryPointException(const char* where) noexcept {
    try {
        // Building the texts can itself throw, for instance when memory is short; the outer
        // handler then answers a fixed text, so no exception leaves this function that way.
        const s_Failure f = Classify(where);
        switch (f.kind) {
        case e_FailureKind::Int:
            // The box carries the number, the listing the general text. Standard error is not
            // written for this kind.
            ShowErrorMessage("KLIVEN Exception", f.boxText);
            ToListing(f.text);
            ToListing(kNotify);
            platform::Services().StatusLine().SetText("EXCEPTION: Unknown Type or Source");
            break;
        case e_FailureKind::Text:
            // The box first, then two lines in the listing.
            ShowErrorMessage("KLIVEN Exception", f.boxText);
            ToListing(f.text);
            ToListing(kNotify);
            // Drops "EXCEPTION: ", so "EXCEPTION: Bad file" shows as "Bad file". TextFailure
            // always puts the prefix there, so position 11 exists even for an empty text.
            platform::Services().StatusLine().SetText(f.text.substr(11));
            break;
        case e_FailureKind::TableRow:
            // A row of the table: one line in the listing, nothing shown.
            ToListing(f.text);
            // The status line is left alone for a table row; ToUser would overwrite it.
            std::fprintf(stderr, "dravonet: %s: %s\n", where ? where : "?", f.text.c_str());
            break;
        case e_FailureKind::Other:
            // The catch-all reaches the listing, standard error and the status line, but opens no
            // box.
            ToListing(f.text);
            ToUser(where, f.text);
            break;
        }
        // This is the listing text, so for an int the caller does not get the number.
        return f.text;
    } catch (...) {
        return "Unexpected error.";
    }
}

s_DrawFailure DescribeDrawingFailure() noexcept {
    try {
        const s_Failure f = Classify("drawing");
        // For an int or a text this is the box text, which for an int includes the number. For a
        // class outside the table the fixed name passed above yields "Unexpected error in
        // drawing."
        return {f.boxText.empty() ? f.text : f.boxText};
    } catch (...) {
        return {"Unexpected error."};
    }
}
