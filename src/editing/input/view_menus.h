#pragma once
// The pop-up menus of the drawing view as plain lists of entries (command id, text, enabled,
// checked, sub-menu); the view turns a list into a toolkit menu at the click.

#include "editing/input/view_input.h"

// The view menu: "Redraw", "Zoom All", "Zoom Window"; with the stage entry (materials tool) a
// separator and "Stage 1 -> Stage 2 Properties" after them.
MenuList ViewMenu(bool withStageEntry);

class Cpp_SelectionList;
class Cpp_Selection;
class Cpp_InterpolationDataSet;

// The entry that switches a pressure data set between pressures and total heads: "Display /
// Edit Pressures" while the set shows heads, else "Display / Edit Heads".
s_MenuEntry HeadsMenuEntry(int id, const Cpp_InterpolationDataSet* set);

// The edit context menu of the current selection: the edit commands that fit the kind of its
// first item and the number of items, with the sub-menus "Move Point a Distance" and "Space
// Points Evenly". Empty when the list is empty or the kind has no menu.
MenuList EditContextMenu(const Cpp_SelectionList& current);
