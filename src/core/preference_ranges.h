#pragma once
// The ranges of the number preferences. Reading keeps the default for a value outside its
// range (and notes the value refused in the debug file); the settings sheet refuses one.

#include <string>

// Decimals: enough for anything a double shows, few enough that every line written keeps
// within what the reader takes.
inline constexpr int kMinimumPreferenceDecimals = 0;
inline constexpr int kMaximumPreferenceDecimals = 20;
// Unit weights of water, tolerances, minimum weights and the maximum radius are above 0 and at
// most this.
inline constexpr double kMaximumPreferenceValue = 1e9;
bool PreferenceDecimalsInRange(int decimals);
bool PreferenceValueInRange(double value);
// Notes in the debug file a stored value refused: "Settings: [DECIMALS] Angles=-1 is not a
// whole number from 0 to 20; the default 2 is kept." Section and key are string-table ids.
void NotePreferenceRefused(int section, int key, const std::string& text, const std::string& range,
                           const std::string& kept);
