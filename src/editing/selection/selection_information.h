#pragma once
// The information window for a selected item: emptied, then filled by the writer of the item's
// kind (analysis items, construction items, slope and crack, loads, materials, piezometric
// lines, profile lines, interpolation data, reinforcement). A kind without a writer leaves the
// window empty; a hidden window is left untouched.

#include "platform/info_window.h"

#include <string>

class Cpp_Selection;
class Cpp_SelectionList;

// False (nothing done) when the window does not exist or is hidden.
bool ShowSelectionInformation(const Cpp_Selection& item);
// After any change of the data or of the selection: the window shows the last item of the
// list (the current selection) as it is now, or is emptied when that item is gone (or nothing
// is selected).
void ShowCurrentSelectionInformation(Cpp_SelectionList& list);

// "Data Information Window": shows the window when hidden, hides it when shown; when it is then
// visible it shows the last item of the list (its live last record), or is emptied.
void ToggleInformationWindowForSelection(Cpp_SelectionList& list);

namespace selection_family {
// The information window of an analysis item (circles, radius definitions, tangent lines, slip
// surfaces, the variable crack): the analysis data's own entries for the item.
void AnalysisInformation(const Cpp_Selection& item, platform::InfoWindowService& info);
}  // namespace selection_family

// What the writers of the kinds share.
class Cpp_PointXY;
class SelectionRef;
namespace selection_info {
// The value format with the decimals given ("%1.2f" for a count out of range).
std::string Fixed(int decimals);
std::string Value(const std::string& format, double v);
// "X: <x><between>Y: <y>".
std::string Coordinates(const std::string& f, double x, double y, const char* between);
// Every point of a line under a parent "title", the selected ones marked.
void ListPoints(platform::InfoWindowService& info, const char* title, const Cpp_PointXY* first,
                const Cpp_PointXY* selected, bool segment, const char* firstMark,
                const char* secondMark);
const Cpp_PointXY* Node(const SelectionRef& ref);
// The length and slope of the segment from a to its next point.
void AddSegment(platform::InfoWindowService& info, const Cpp_PointXY* a);
}  // namespace selection_info

// The stage whose data the window shows for the item: 2 for the second stage's, else 1.
int InfoStage(const Cpp_Selection& item);
