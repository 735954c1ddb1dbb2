#pragma once
// The families of selected items, one file each in this folder (<family>_family.cpp, the snake
// case of its e_SelectionFamily value). A family's file holds its row (what all its kinds share:
// the highlight, the clip), its default operations (the functions its kinds share) and its
// kinds' rows, each with the operations in which that kind differs from the family's defaults.
// families.cpp lists the families and merges them, once, into the table the selection reads
// (SelectionKindTable, editing/selection/selection_kinds.h), which RegisterSelectionKinds gives
// the selection.
//
// Adding a kind to a family: its number in core/selection_kind_ids.h and its row in the family's
// file. Adding a family: an e_SelectionFamily value, its file here with its function below, and
// its place in the list of families.cpp.

#include "editing/input/tool.h"
#include "editing/selection/selection_kinds.h"

#include <span>
#include <string>

// One kind as its family's file lists it: what the kind is, and the operations in which it
// differs from its family's defaults (an operation left null takes the family's).
struct s_SelectionKind {
    s_SelectionKindRow row;
    s_SelectionKindOps ops = {};  // its kind number is the row's (left 0 here)
};

// One family as its file gives it. An operation goes into the defaults only where every kind of
// the family has it; a kind that must have none keeps it out of the defaults.
struct s_SelectionFamily {
    s_SelectionFamilyOps row;
    s_SelectionKindOps defaults = {};  // its kind number is left 0
    std::span<const s_SelectionKind> kinds;
};

namespace selection_family {
// Leaves the text as it is (a kind whose name or prompt is its row's fixed text).
inline void NoText(const Cpp_Selection& /*item*/, std::string& /*text*/) {}
}  // namespace selection_family

// The short names the families' rows are written with.
namespace family_rows {
using namespace selection_flags;
using F = e_SelectionFamily;
using M = e_SelectionMark;
using P = e_SelectionPoint;
using At = e_SelectionPosition;
using V = e_DisplaySwitch;
using D = e_DeleteKey;
using Mn = e_EditMenu;
using Pe = e_SelectPromptEnd;
namespace sf = selection_family;
inline constexpr unsigned kKeep = kKeepsReferences;
// A kind's row with the data its family's functions read: its name format and its page title.
constexpr s_SelectionKindRow WithTexts(s_SelectionKindRow row, const char* nameFormat,
                                       const char* title = nullptr) {
    row.nameFormat = nameFormat;
    row.title = title;
    return row;
}
}  // namespace family_rows

// Every family, in the order of e_SelectionFamily (the unrecognized kind's family included).
std::span<const s_SelectionFamily* const> SelectionFamilies();

// Merges the families into the kinds table and gives it to the selection (start-up, tests,
// benchmarks; again is harmless). Before it, the selection has no kinds to read.
void RegisterSelectionKinds();

// The families, one function each, defined in the family's file.
const s_SelectionFamily& UnnamedFamily();
const s_SelectionFamily& ClippedProfileFamily();
const s_SelectionFamily& ProfileLineFamily();
const s_SelectionFamily& PiezometricLineFamily();
const s_SelectionFamily& ConstructionLineFamily();
const s_SelectionFamily& ConstructionCircleFamily();
const s_SelectionFamily& SlopeLineFamily();
const s_SelectionFamily& DistributedLoadFamily();
const s_SelectionFamily& LineLoadFamily();
const s_SelectionFamily& ReinforcementFamily();
const s_SelectionFamily& NailFamily();
const s_SelectionFamily& GeogridFamily();
const s_SelectionFamily& CircleDefinitionFamily();
const s_SelectionFamily& SlipSurfaceFamily();
const s_SelectionFamily& RadiusDefinitionFamily();
const s_SelectionFamily& IrregularTangentFamily();
const s_SelectionFamily& ComputedCrackFamily();
const s_SelectionFamily& VariableCrackFamily();
const s_SelectionFamily& InterpolationFamily();
const s_SelectionFamily& ResultsFamily();
const s_SelectionFamily& MaterialTableFamily();
