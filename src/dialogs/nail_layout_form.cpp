/*
 * Decides which fields of a nail layout page count, whether their values are in range, and whether
 * a spacing gives a whole number of nails. NailLayoutRangeError asks NailLayoutFieldStates first,
 * so a greyed field is never refused. CheckNailLayoutPage fills the choice that ApplyNailCount
 * later turns into a count and a spacing.
 */
#include "dialogs/nail_layout_form.h"

#include <cmath>

namespace dialogs {

s_NailLayoutFieldStates NailLayoutFieldStates(const s_NailLayoutPage& page) {
    s_NailLayoutFieldStates s;
    const bool typed = page.nailType > 0;
    s.face = s.sameAsVertical = s.option = typed;
    s.number = s.topY = s.topDistance = s.bottomY = s.bottomDistance = s.verticalSpacing = typed;
    s.length = s.inclination = typed;
    s.horizontalSpacing = typed && !page.sameAsVertical;
    if (!typed) return s;
    // Everything was switched on above, so each option only switches off what follows from its
    // other fields.
    switch (page.option) {
    case Cpp_NailLayout::ByTopCountSpacing: s.bottomY = s.bottomDistance = false; break;
    case Cpp_NailLayout::ByBottomCountSpacing: s.topY = s.topDistance = false; break;
    case Cpp_NailLayout::ByTopBottomCount: s.verticalSpacing = false; break;
    case Cpp_NailLayout::ByTopBottomSpacing: s.number = false; break;
    default: break;
    }
    return s;
}

std::optional<s_NailLayoutRefusal> NailLayoutRangeError(const s_NailLayoutPage& page) {
    const s_NailLayoutFieldStates on = NailLayoutFieldStates(page);
    const auto refuse = [](const char* field, const char* message) {
        return std::optional<s_NailLayoutRefusal>(s_NailLayoutRefusal{field, message});
    };
    if (page.nailType <= 0) return std::nullopt;
    // Written as a negated comparison so that a NaN is refused too.
    if (on.horizontalSpacing && !(page.horizontalSpacing > 0.0))
        return refuse("horizontalSpacing",
                      "Horizontal spacing between nails must be greater than 0.");
    if (on.number && page.numberOfNails < 1)
        return refuse("number", "Number of nails (vertically) must be at least 1.");
    // One nail needs no vertical spacing, unless the horizontal spacing is taken from it; the
    // option by both elevations and a spacing refuses its spacing when the page is left.
    if (on.verticalSpacing && page.option != Cpp_NailLayout::ByTopBottomSpacing &&
        (page.verticalSpacing < 0.0 ||
         (page.verticalSpacing == 0.0 && (page.numberOfNails > 1 || page.sameAsVertical))))
        return refuse("verticalSpacing", "Vertical spacing between nails must be greater than 0.");
    if (on.topDistance && page.topDistance < 0.0)
        return refuse("topDistance",
                      "Vertical distance from top to highest nail must not be negative.");
    if (on.bottomDistance && page.bottomDistance < 0.0)
        return refuse("bottomDistance",
                      "Vertical distance from bottom to lowest nail must not be negative.");
    // Both elevations are entered only when neither is derived from a count and spacing. Equal
    // heights pass.
    if (on.topY && on.bottomY && page.topY - page.topDistance < page.bottomY + page.bottomDistance)
        return refuse("topY", "Top of slope (Y) less the distance to the highest nail lies below "
                              "Bottom of slope (Y) plus the distance to the lowest nail.");
    if (on.length && !(page.length > 0.0))
        return refuse("length", "Nail lengths must be greater than 0.");
    if (on.inclination && !(page.inclination >= 0.0 && page.inclination <= 90.0))
        return refuse("inclination", "Nail inclination downward from horizontal (degrees) must "
                                     "be between 0 and 90.");
    return std::nullopt;
}

e_NailLayoutLeave CheckNailLayoutPage(const s_NailLayoutPage& page, s_NailCountChoice& choice) {
    if (page.nailType <= 0 || page.option != Cpp_NailLayout::ByTopBottomSpacing)
        return e_NailLayoutLeave::Leave;
    // This comes before the division below, which needs a spacing above 0.
    if (!(page.verticalSpacing > 0.0)) return e_NailLayoutLeave::SpacingRefused;
    // The height runs from the lowest to the highest nail, and n nails have n - 1 gaps. A height
    // of 10 at spacing 3 gives n = 4.33, so 4 or 5 nails are offered.
    const double h = (page.topY - page.topDistance) - (page.bottomY + page.bottomDistance);
    const double n = h / page.verticalSpacing + 1.0;
    // A count that misses a whole number only by rounding passes as that number.
    if (std::abs(n - std::round(n)) <= 1e-9) return e_NailLayoutLeave::Leave;
    const double whole = std::floor(n);
    // The tolerance works upward only: 4.005 passes, while 3.995 has the floor 3 and asks for 3 or
    // 4.
    if (n - whole <= 0.01) return e_NailLayoutLeave::Leave;
    choice.fewer = static_cast<int>(whole);
    choice.more = choice.fewer + 1;
    choice.height = h;
    return e_NailLayoutLeave::CountAsked;
}

void ApplyNailCount(s_NailLayoutPage& page, const s_NailCountChoice& choice, int count) {
    page.numberOfNails = count;
    // For a height of 10, 4 nails give a spacing of 3.33 and 5 give 2.5. A single nail has no gap,
    // and the test also keeps the divisor from being 0.
    page.verticalSpacing = count >= 2 ? choice.height / (count - 1) : 0.0;
}

}  // namespace dialogs
