#pragma once
// The ranges of the values the user types where the data have a meaning only within them, and
// the text that refuses a value outside its range, naming the field and the range. Windows, tool
// bars and tables refuse such a value when it is entered; the data check reports what a file
// brings.
//
//     if (auto refusal = ValueRangeRefusal("Friction angle (degrees)", 95.0,
//                                          e_ValueRange::AngleBelow90))
//         ... *refusal: "Friction angle (degrees) must be at least 0 and less than 90."

#include <cmath>
#include <optional>
#include <string>

enum class e_ValueRange {
    AngleBelow90,  // an angle from the horizontal, as a friction angle: 0 <= value < 90
    Positive,      // a length: value > 0
    NotNegative,   // a depth: value >= 0
    AngleTo90,     // an angle down from the horizontal, as a nail's inclination: 0 <= value <= 90
    PlaneAngle,    // the inclination of a plane, as a failure plane's: -90 <= value <= 90
};

inline bool InValueRange(double value, e_ValueRange range) {
    if (!std::isfinite(value)) return false;
    switch (range) {
    case e_ValueRange::AngleBelow90: return value >= 0.0 && value < 90.0;
    case e_ValueRange::Positive: return value > 0.0;
    case e_ValueRange::NotNegative: return value >= 0.0;
    case e_ValueRange::AngleTo90: return value >= 0.0 && value <= 90.0;
    case e_ValueRange::PlaneAngle: return value >= -90.0 && value <= 90.0;
    }
    return true;
}

// The name of a field from its label: "Length of Grid:" gives "Length of Grid".
inline std::string FieldNameOfLabel(std::string label) {
    while (!label.empty() && (label.back() == ':' || label.back() == ' ')) label.pop_back();
    return label;
}

// Empty when the value lies within its range.
inline std::optional<std::string> ValueRangeRefusal(const std::string& field, double value,
                                                    e_ValueRange range) {
    if (InValueRange(value, range)) return std::nullopt;
    switch (range) {
    case e_ValueRange::AngleBelow90: return field + " must be at least 0 and less than 90.";
    case e_ValueRange::Positive: return field + " must be greater than 0.";
    case e_ValueRange::NotNegative: return field + " must not be negative.";
    case e_ValueRange::AngleTo90: return field + " must be at least 0 and at most 90.";
    case e_ValueRange::PlaneAngle: return field + " must be at least -90 and at most 90.";
    }
    return std::nullopt;
}
