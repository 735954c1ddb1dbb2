#pragma once
// The unit words after the dimensioned fields of the tool bars, in the current unit system:
// coordinates, radii, depths, elevations and lengths in lengths, distributed loads and pore water
// pressures in stresses, the water's unit weight as a unit weight, line loads and reinforcement
// forces per unit width; a line load given by magnitude and inclination and a noncircular
// point's shift direction have their angles in degrees, a total head is a length.

#include <optional>
#include <string>

class CmDialogBar;

namespace dialogs {

// The word after the bar's edit `id` as the bar stands now; nothing for a field without unit.
std::optional<std::string> BarUnitWord(const CmDialogBar& bar, int id);

}  // namespace dialogs
