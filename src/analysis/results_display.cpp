/*
 * Stores what an analysis found and answers the drawing and picking questions about it. A
 * program-wide table holds the defaults of the eight switches; the constructor copies it into the
 * object, and a later change to the table reaches an existing object only through
 * ResetFromDefaults. The earth-pressure force and point depend on the result mode, whereas the hit
 * tests work on the stored coordinates without asking for the has-results flag. A reset object at
 * the end of the code ties the table to the analysis reset phase.
 */
#include "analysis/results_display.h"

#include "core/format_text.h"
#include "graphics/graphics.h"
#include "platform/device_context.h"
#include "platform/state_reset.h"
#include "porepressure/triangulation_drawing.h"

#include <algorithm>
#include <cmath>

namespace {

// Degrees per radian: an inclination stored as 0.5 is shown as 28.65.
constexpr double kDegrees = 57.29577951308232;

// Defaults of switches 0 to 7.
unsigned char g_resultsDisplayDefaults[Cpp_ResultsDisplay::kSwitches] = {1, 1, 1, 1, 1, 1, 0, 0};

// The "F_Triangulation" look: yellow (palette 6), 1 pt.
TriangulationDrawOptions TriangulationLook() {
    TriangulationDrawOptions o;
    o.triangleWidth = s_LineWidthType(static_cast<short>(1));
    o.triangleColour = s_ColorType(6, 2);
    o.triangleLayer = "F_Triangulation";
    return o;
}

bool EarthPressureValid(int mode) { return mode == 4 || mode == 5; }

}  // namespace

Cpp_ResultsDisplay::Cpp_ResultsDisplay() { ResetFromDefaults(); }

// The critical circle, the earth-pressure entries, the text box and the reference point also keep
// their values, so a new result has to overwrite them.
void Cpp_ResultsDisplay::Clear() {
    criticalSurfaceLine_.DeleteAllPoints();
    vertices_.DeleteAllVertices();
    triangles_.DeleteAll();
    vertices2_.DeleteAllVertices();
    triangles2_.DeleteAll();
    contours_.DeleteAll();
    searchGeometry_.Clear();
    searchGeometry2_.Clear();
}

void Cpp_ResultsDisplay::SetDefaultDisplayFlags(const unsigned char (&values)[6]) {
    // Maps the six packed values to their switches: values[3] sets switch 4, values[4] switch 6
    // and values[5] switch 7.
    const int switches[6] = {0, 1, 2, 4, 6, 7};
    for (int i = 0; i < 6; ++i) g_resultsDisplayDefaults[switches[i]] = values[i];
}

void Cpp_ResultsDisplay::ResetFromDefaults() {
    std::copy(g_resultsDisplayDefaults, g_resultsDisplayDefaults + kSwitches, switches_);
}

void Cpp_ResultsDisplay::SetEarthPressure(int k, const s_EarthPressure& entry) {
    if (k >= 1 && k <= 3) earthPressure_[k - 1] = entry;
}

void Cpp_ResultsDisplay::SetTextBox(double xmin, double xmax, double ymax, double ymin) {
    boxXmin_ = xmin;
    boxXmax_ = xmax;
    boxYmax_ = ymax;
    boxYmin_ = ymin;
}

bool Cpp_ResultsDisplay::GetCircleBounds(bool isCircular, double& xmin, double& xmax, double& ymin,
                                         double& ymax) const {
    // On false the four outputs are left as the caller had them. On true the radius plays no part,
    // so the extent is a single point.
    if (!hasResults_ || !isCircular || !switches_[1]) return false;
    xmin = xmax = criticalCircle_.CenterX();
    ymin = ymax = criticalCircle_.CenterY();
    return true;
}

bool Cpp_ResultsDisplay::IsInsideBox(double x, double y) const {
    // The comparisons are strict, so the initial box, with all sides 0, contains no point.
    return boxXmin_ < x && x < boxXmax_ && boxYmin_ < y && y < boxYmax_;
}

bool Cpp_ResultsDisplay::HitTestCorner(int k, double x, double y, double tolerance) const {
    if (k >= 1 && k <= 3) {
        const s_EarthPressure& e = earthPressure_[k - 1];
        if (std::fabs(x - e.x) < tolerance && std::fabs(y - e.y) < tolerance) return true;
    }
    // Reached for any k, so an index outside 1 to 3 still tests the reference point.
    return std::fabs(x - referenceX_) < tolerance && std::fabs(y - referenceY_) < tolerance;
}

bool Cpp_ResultsDisplay::HitTestPickGeometry(s_PickType& pick) const {
    int index = 0;
    return searchGeometry_.ContainsPoint(pick, index);
}

const Cpp_Triangle* Cpp_ResultsDisplay::FindTriangleAt(double x, double y) const {
    // The search needs a first triangle to start from, so an empty list is answered before First()
    // is called.
    if (triangles_.IsEmpty()) return nullptr;
    return triangles_.FindTriangleContaining(triangles_.First(), x, y);
}

bool Cpp_ResultsDisplay::HitTestCriticalCircle(s_PickType& pick, double& x, double& y) const {
    // A radius of exactly 0 counts as having no critical circle.
    if (criticalCircle_.Radius() == 0.0) return false;
    const double cx = criticalCircle_.CenterX(), cy = criticalCircle_.CenterY();
    if (std::fabs(pick.x - cx) > pick.tolerance || std::fabs(pick.y - cy) > pick.tolerance)
        return false;
    const double d = (pick.x - cx) * (pick.x - cx) + (pick.y - cy) * (pick.y - cy);
    // Distances are compared squared. A centre 1 off in both x and y has d = 2 and replaces an
    // earlier hit at 4; an equal distance leaves the earlier hit in place.
    if (pick.found && d >= pick.bestDistanceSquared) return false;
    pick.found = 1;
    pick.bestDistanceSquared = pick.secondaryDistanceSquared = d;
    x = cx;
    y = cy;
    return true;
}

double Cpp_ResultsDisplay::GetEarthPressureForce(int k) const {
    if (!EarthPressureValid(resultMode_) || k < 1 || k > 3) return 0.0;
    return earthPressure_[k - 1].force;
}

s_tagTypePointXY Cpp_ResultsDisplay::GetEarthPressurePoint(int k) const {
    if (!EarthPressureValid(resultMode_) || k < 1 || k > 3) return {0.0, 0.0};
    return {earthPressure_[k - 1].x, earthPressure_[k - 1].y};
}

bool Cpp_ResultsDisplay::GetEarthPressureText(int k, std::string& text) const {
    // An index out of range gets a default entry, so the text is still built, with zeros
    // throughout.
    const s_EarthPressure entry = k >= 1 && k <= 3 ? earthPressure_[k - 1] : s_EarthPressure();
    const s_tagTypePointXY p = GetEarthPressurePoint(k);
    text = FormatText(
        "Earth pressure force\nForce: %1.3f\nFactor of safety: %1.3f\nInclination: %1.2f\nX: "
        "%1.3f, Y: %1.3f",
        GetEarthPressureForce(k), entry.factorOfSafety, entry.inclination * kDegrees, p.x, p.y);
    return true;
}

int Cpp_ResultsDisplay::DrawFTriangulations(const RenderContext& rc) const {
    const TriangulationDrawOptions look = TriangulationLook();
    for (const Cpp_TriangleList* list : {&triangles_, &triangles2_}) {
        if (list->IsEmpty()) continue;
        if (Cpp_TriangleDrawing::BeginDrawing(rc, look)) Cpp_TriangleDrawing::DrawAll(rc, *list);
        // EndDrawing runs even when BeginDrawing returned false; only an empty list skips both.
        Cpp_TriangleDrawing::EndDrawing();
    }
    return 1;
}

void Cpp_ResultsDisplay::PlaceText(double x, double y) {
    textX_ = x;
    // Lowers y by half the box height: with a box from 2 to 6, a click at y = 10 stores 8. The
    // text box must therefore be set before this call.
    textY_ = y - 0.5 * (boxYmax_ - boxYmin_);
    textPlaced_ = true;
}

void Cpp_ResultsDisplay::ResetProgramWide() {
    // Must match the initialiser of g_resultsDisplayDefaults, or a reset would differ from a fresh
    // start.
    const unsigned char start[kSwitches] = {1, 1, 1, 1, 1, 1, 0, 0};
    std::copy(start, start + kSwitches, g_resultsDisplayDefaults);
}
const platform::StateReset g_resultsDisplayReset(platform::ResetPhase::Analysis,
                                                 &Cpp_ResultsDisplay::ResetProgramWide);
