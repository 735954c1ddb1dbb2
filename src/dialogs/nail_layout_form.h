#pragma once
// The rules of one page of the nail layout sheet, without a window: which fields a page enables
// and what leaving a page laid out "By top and bottom elevation and vertical spacing" asks.

#include "loads/nail_layout.h"

#include <optional>
#include <string>

namespace dialogs {

struct s_NailLayoutFieldStates {
    bool face = false;
    bool sameAsVertical = false;
    bool option = false;
    bool horizontalSpacing = false;
    bool number = false;
    bool topY = false;
    bool topDistance = false;
    bool bottomY = false;
    bool bottomDistance = false;
    bool verticalSpacing = false;
    bool length = false;
    bool inclination = false;
};

// A page without a nail type greys everything but the type; with one, the option decides which
// of count, elevations, distances and spacing are entered.
s_NailLayoutFieldStates NailLayoutFieldStates(const s_NailLayoutPage& page);

enum class e_NailLayoutLeave {
    Leave,           // the page may be left
    SpacingRefused,  // "Error - Vertical spacing not allowed"
    CountAsked,      // the spacing gives no whole number of nails: ask for one
};

// The two whole numbers of nails offered when the spacing fits none, and the height they span.
struct s_NailCountChoice {
    int fewer = 0;
    int more = 0;
    double height = 0.0;
};

// A value of a page outside its range: the field (its control's name) and the message, which
// names the field by its label.
struct s_NailLayoutRefusal {
    const char* field = "";
    std::string message;
};

// The first value entered on a page with a nail type that lies outside its range, in the
// order of the page; only the fields the option enters are judged. Nothing for a page that may
// be stored.
std::optional<s_NailLayoutRefusal> NailLayoutRangeError(const s_NailLayoutPage& page);

e_NailLayoutLeave CheckNailLayoutPage(const s_NailLayoutPage& page, s_NailCountChoice& choice);
// The chosen count and the spacing that fits it (0 for fewer than two nails).
void ApplyNailCount(s_NailLayoutPage& page, const s_NailCountChoice& choice, int count);

}  // namespace dialogs
