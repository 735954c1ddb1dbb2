/*
 * Rescales the model and the construction items with one linear map per coordinate, derived from
 * two points and the values the user gives them. The points come from two clicks, which step the
 * cursor mode, or both at once without any mode; either way Apply does the work. It settles which
 * coordinates can be rescaled, runs the dialog, transforms the data sets and then the construction
 * items, and refreshes the drawing's range. The data set given with the first point is kept
 * between the steps, and without it Apply does nothing.
 */
#include "editing/base/rescale_coordinates.h"

#include "core/cursor_mode.h"
#include "core/message_boxes.h"
#include "editing/base/construction_items.h"
#include "editing/base/cursor_modes.h"
#include "graphics/graphics.h"
#include "graphics/prompts.h"
#include "model/data_sets.h"
#include "model/derived_data.h"

#include <cmath>
#include <memory>

namespace {

class CancelledRescaleDialog final : public Cpp_RescaleDialog {
public:
    bool Run(s_RescaleValues&) override { return false; }
};

// One coordinate's map from two old and two new values; false when the old values are equal
// or the result is not finite.
bool LinearMap(double old1, double old2, double new1, double new2, double& scale, double& offset) {
    if (old1 == old2) return false;
    // Old values 10 and 20 with new values 100 and 300 give scale 20 and offset -100, so 10 maps
    // to 100 and 20 to 300.
    scale = (new2 - new1) / (old2 - old1);
    offset = new1 - scale * old1;
    // Old values that differ by very little pass the equality test but can still overflow the
    // quotient.
    return std::isfinite(scale) && std::isfinite(offset);
}

void TransformConstructionItems(double a, double b, double c, double d) {
    for (const auto& line : GetConstructionLineList().Lines()) {
        line->Rescale(a, b, c, d);
        // Slopes kept from the old coordinates no longer hold once x and y are scaled differently.
        line->ClearSlopeCache();
    }
    for (const auto& circle : GetConstructionCircleList().Circles()) {
        double v1 = 0.0, v2 = 0.0;
        circle->GetDefinitionPoint(v1, v2);
        switch (circle->GetDefinitionType()) {
        // A radius follows the scale only when both scales are equal: with -2 and -2 a radius of 5
        // becomes 10, with 2 and 3 it stays 5, as no single factor fits. The absolute value keeps
        // it positive when the map mirrors.
        case CircleGivenRadius: v1 *= a == c ? std::fabs(a) : 1.0; break;
        case CircleThroughPoint:
            v1 = a * v1 + b;
            v2 = c * v2 + d;
            break;
        // A horizontal tangent is held as a y value and so takes the y map; the vertical one below
        // takes the x map.
        case CircleTangentHorizontal: v1 = c * v1 + d; break;
        case CircleTangentVertical: v1 = a * v1 + b; break;
        default: break;
        }
        circle->Define(a * circle->CentreX() + b, c * circle->CentreY() + d,
                       circle->GetDefinitionType(), v1, v2);
    }
}

}  // namespace

bool RescaleCoefficients(const s_RescaleValues& v, double& a, double& b, double& c, double& d) {
    // Works on local values so that a failure leaves the caller's coefficients alone. A coordinate
    // that is not rescaled keeps scale 1 and offset 0.
    double ga = 1.0, gb = 0.0, gc = 1.0, gd = 0.0;
    if (v.rescaleX && !LinearMap(v.old1.x, v.old2.x, v.new1.x, v.new2.x, ga, gb)) return false;
    if (v.rescaleY && !LinearMap(v.old1.y, v.old2.y, v.new1.y, v.new2.y, gc, gd)) return false;
    a = ga;
    b = gb;
    c = gc;
    d = gd;
    return true;
}

std::string RescaleValuesProblem(const s_RescaleValues& v) {
    // The equal values are tested first because RescaleCoefficients also fails on them, without
    // telling which coordinate is at fault.
    if (v.rescaleX && v.old1.x == v.old2.x)
        return "Both old X values are the same; cannot re-scale X-coordinates.";
    if (v.rescaleY && v.old1.y == v.old2.y)
        return "Both old Y values are the same; cannot re-scale Y-coordinates.";
    double a, b, c, d;
    if (!RescaleCoefficients(v, a, b, c, d))
        return "These values give no finite scale; cannot re-scale.";
    return "";
}

DialogSlot<Cpp_RescaleDialog>& RescaleDialogSlot() {
    static DialogSlot<Cpp_RescaleDialog> slot("rescale coordinates dialog",
                                              std::make_unique<CancelledRescaleDialog>());
    return slot;
}

bool CoordinateRescaling::Start(CursorModeState& modes) {
    modes.Set(CursorModeRescaleFirstPoint);
    ShowPromptResource(1302);
    SetToolTipText("Select first point for rescaling");
    return true;
}

bool CoordinateRescaling::FirstPointClick(CursorModeState& modes, Cpp_Kliven4DataSet* dataSet,
                                          const s_tagTypePointXY& point) {
    // Without a data set the mode is not advanced, and the tool goes on waiting for the first
    // point.
    if (!dataSet) return false;
    dataSet_ = dataSet;
    first_ = point;
    modes.Set(CursorModeRescaleSecondPoint);
    ShowPromptResource(1303);
    SetToolTipText("Set second point for rescaling");
    return true;
}

bool CoordinateRescaling::SecondPointClick(CursorModeState& modes, const s_tagTypePointXY& point) {
    second_ = point;
    const bool done = Apply();
    // The step ends here whatever Apply returned, so after a cancelled dialog the user has to
    // start again from the first point.
    modes.Set(0);
    ClearPromptBar();
    ClearToolTip();
    return done;
}

bool CoordinateRescaling::StartWithPoints(Cpp_Kliven4DataSet* dataSet,
                                          const s_tagTypePointXY& first,
                                          const s_tagTypePointXY& second) {
    if (!dataSet) return false;
    dataSet_ = dataSet;
    first_ = first;
    second_ = second;
    return Apply();
}

bool CoordinateRescaling::Apply() {
    if (!dataSet_) return false;
    s_RescaleValues values{first_, second_, first_, second_, true, true};
    // Equal x values would make the x scale a division by zero, so the user may go on with y
    // alone; declining changes nothing.
    if (first_.x == second_.x) {
        if (!AskOkCancel(nullptr, "Notice",
                         "Cannot rescale X-coordinates when both points selected have the same "
                         "X; Rescale Y-coordinates only?"))
            return false;
        values.rescaleX = false;
    }
    if (first_.y == second_.y) {
        // X has already been ruled out above, so no coordinate is left to rescale.
        if (!values.rescaleX) {
            ShowErrorMessage("Error",
                             "Cannot rescale coordinates when both points have the same X,Y "
                             "values?");
            return false;
        }
        if (!AskOkCancel(nullptr, "Notice",
                         "Cannot rescale Y-coordinates when both points selected have the same "
                         "Y; Rescale X-coordinates only?"))
            return false;
        values.rescaleY = false;
    }
    if (!RescaleDialogSlot().Get().Run(values)) {
        dataSet_ = nullptr;
        return false;
    }
    double a = 1.0, b = 0.0, c = 1.0, d = 0.0;
    // The dialog may have changed the values, so they are checked again here. The construction
    // items follow only after the data set was rescaled, which keeps both in the same coordinates.
    if (!RescaleCoefficients(values, a, b, c, d) || !::RescaleCoordinates(*dataSet_, a, b, c, d))
        return false;
    TransformConstructionItems(a, b, c, d);
    double xmin, xmax, ymin, ymax;
    // When there are no extents, the data range and the window stay as they are.
    if (Cpp_Kliven4Data::ExtentsOfAllDataSets(xmin, xmax, ymin, ymax)) {
        Cpp_Graphics::SetDataRangeX(xmin, xmax);
        Cpp_Graphics::SetDataRangeY(ymin, ymax);
        Cpp_Graphics::WindowToDataExtents();
    }
    Cpp_Graphics::InvalidateScale();
    return true;
}

void CoordinateRescaling::ResetRescaling() {
    // With the data set dropped, Apply refuses to run until a first point or a pair of points
    // supplies one again.
    dataSet_ = nullptr;
    first_ = second_ = s_tagTypePointXY{};
}
