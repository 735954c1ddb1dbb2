/*
 * Writes DXF entities as group pairs to a stream that it borrows and does not own, so the caller
 * must keep the stream alive from Open to Close. Each entity method first tests for the stream,
 * then sends its type, layer, colour and geometry through Group, the one place that writes. The
 * stream and the stage number are shared by the whole program and are returned to closed and 1 by
 * the reset below.
 */
#include "graphics/dxf_output.h"

#include "core/text_exception.h"
#include "platform/state_reset.h"

#include <cstdio>
#include <ostream>

std::ostream* Cpp_DxfFileOutput::out_ = nullptr;
int Cpp_DxfFileOutput::stage_ = 1;
namespace {
const platform::StateReset g_dxfOutputReset(platform::ResetPhase::Graphics, [] {
    Cpp_DxfFileOutput::Close();
    Cpp_DxfFileOutput::SetStage(1);
});
}  // namespace

void Cpp_DxfFileOutput::Group(int code, const std::string& value) {
    // Callers that write their own groups rely on this test; without a stream the group is dropped
    // silently.
    if (!out_) return;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%3d", code);
    *out_ << buffer << '\n' << value << '\n';
}

// Reals are padded to 20 characters with 10 decimals, so 1.5 is written as 1.5000000000 after
// eight blanks.
void Cpp_DxfFileOutput::GroupReal(int code, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%20.10f", value);
    Group(code, buffer);
}

void Cpp_DxfFileOutput::GroupInt(int code, int value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%3d", value);
    Group(code, buffer);
}

bool Cpp_DxfFileOutput::OutputArc(const std::string& layer, int colour, double x, double y,
                                  double radius, double startAngle, double endAngle) {
    if (!out_) return false;
    Group(0, "ARC");
    Group(8, layer);
    GroupInt(62, colour);
    GroupReal(10, x);
    GroupReal(20, y);
    GroupReal(40, radius);
    // DXF takes both angles in degrees, counter-clockwise from the x axis; they are written as
    // given, so the caller converts.
    GroupReal(50, startAngle);
    GroupReal(51, endAngle);
    return true;
}

bool Cpp_DxfFileOutput::OutputCircle(const std::string& layer, int colour, double x, double y,
                                     double radius) {
    if (!out_) return false;
    Group(0, "CIRCLE");
    Group(8, layer);
    GroupInt(62, colour);
    GroupReal(10, x);
    GroupReal(20, y);
    GroupReal(40, radius);
    return true;
}

bool Cpp_DxfFileOutput::OutputLine(const std::string& layer, int colour, double x1, double y1,
                                   double x2, double y2) {
    if (!out_) return false;
    Group(0, "LINE");
    Group(8, layer);
    GroupInt(62, colour);
    GroupReal(10, x1);
    GroupReal(20, y1);
    GroupReal(11, x2);
    GroupReal(21, y2);
    return true;
}

bool Cpp_DxfFileOutput::OutputAlignedText(const std::string& text, double x1, double y1, double x2,
                                          double y2, int horizontal, int vertical, double rotation,
                                          const std::string& layer, int colour, double height) {
    // The alignment is checked before the stream, so a bad pair throws even when no DXF output is
    // open. Horizontal 3 to 5 are DXF's aligned, middle and fit modes, which go only with vertical
    // 0, the baseline.
    if (horizontal > 5 || horizontal < 0)
        throw Cpp_TextException("EXCEPTION: Cpp_DxfFileOutput::OutputAlignedText (?)");
    if (horizontal >= 3 && vertical != 0)
        throw Cpp_TextException("EXCEPTION: Cpp_DxfFileOutput::OutputAlignedText (H)");
    if (vertical < 0 || vertical > 3)
        throw Cpp_TextException("EXCEPTION: Cpp_DxfFileOutput::OutputAlignedText (V)");
    if (!out_) return false;
    Group(0, "TEXT");
    Group(8, layer);
    Group(6, "CONTINUOUS");
    GroupInt(62, colour);
    GroupReal(40, height);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, " %10.4f", rotation);
    Group(50, buffer);
    GroupInt(72, horizontal);
    GroupInt(73, vertical);
    GroupReal(10, x1);
    GroupReal(20, y1);
    // The second point is the alignment point, which DXF readers use in place of the first when
    // either alignment code is not 0.
    GroupReal(11, x2);
    GroupReal(21, y2);
    Group(1, text);
    return true;
}

std::string Cpp_DxfFileOutput::LayerName(const std::string& name) {
    // The stage is read at the call, so SetStage must come before: "Loads" at stage 2 gives
    // "Loads@2".
    return name + '@' + std::to_string(stage_);
}
