#pragma once
// What the editing operations of a selected item share: the live entity a record refers to,
// found again in the model (null, or -1, when it is gone).

#include "editing/selection/selection.h"

#include <algorithm>

class Cpp_CrackPoint;
class Cpp_CrackPointList;
class Cpp_DistributedLoadData;
class Cpp_InterpolationData;
class Cpp_Kliven4DataSet;
class Cpp_InterpolationDataSet;
class Cpp_Line;
class Cpp_LineList;
class Cpp_LineLoad;
class Cpp_LineLoadList;
class Cpp_NoncircularShearSurface;
class Cpp_PointXY;
class Cpp_RadiusDefinition;
class Cpp_Selection;
class Cpp_TangentLine;
struct s_tagTypePointXY;

namespace selection_edit {

// The list of the line of a construction, profile, piezometric or reinforcement item.
Cpp_LineList* LineListOf(const Cpp_Selection& item);
// The line and the point (segment start) of the line kinds held as line and point node
// (construction, profile, piezometric, reinforcement, slope).
Cpp_Line* LineOf(const Cpp_Selection& item);
Cpp_PointXY* PointOf(const Cpp_Selection& item);
// The same as their own classes (a profile line, a reinforcement point, ...); null where the
// item holds another class.
template <class T>
T* LineOf(const Cpp_Selection& item) {
    return LineOf(item) ? item.Ref1<T>() : nullptr;
}
template <class T>
T* PointOf(const Cpp_Selection& item) {
    return PointOf(item) ? item.Ref2<T>() : nullptr;
}
Cpp_InterpolationData* InterpolationOf(const Cpp_Selection& item);
Cpp_InterpolationDataSet* InterpolationSetOf(const Cpp_Selection& item);
// The record's vertex is still one of its set's: known at once while the set's removal count is
// the one the record kept, else looked for in the set's vertices.
bool InterpolationVertexHeld(const Cpp_Selection& item);
Cpp_DistributedLoadData* DistributedLoadsOf(const Cpp_Selection& item);
int LoadPointIndex(const Cpp_Selection& item);
Cpp_LineLoadList* LineLoadsOf(const Cpp_Selection& item);
Cpp_LineLoad* LineLoadOf(const Cpp_Selection& item);
Cpp_CrackPointList* CrackListOf(const Cpp_Selection& item);
Cpp_CrackPoint* CrackPointOf(const Cpp_Selection& item);
Cpp_RadiusDefinition* RadiusDefinitionOf(const Cpp_Selection& item);
int RadiusDefinitionNumber(const Cpp_Selection& item);
// The analysis data's noncircular surface and the index of the record's point.
Cpp_NoncircularShearSurface* NoncircularOf(const Cpp_Selection& item, int& index);
// The tangent line of the analysis data (142, 144) or of a radius definition (96, 97) and the
// index of the record's point.
Cpp_TangentLine* TangentLineOf(const Cpp_Selection& item, int& index);

// Deletes the point at `at` of its stage's distributed loads; false when no point is there.
bool DeleteLoadPointAt(const Cpp_Selection& item, const s_tagTypePointXY& at);

// The list of owning pointers holds the entity.
template <class List, class T>
bool Holds(const List& items, const T* wanted) {
    return std::any_of(items.begin(), items.end(),
                       [wanted](const auto& p) { return p.get() == wanted; });
}

}  // namespace selection_edit

// Whether a selected point is the first or last point of its line (the point kinds of lines
// held as a line and a point node: construction, piezometric, profile, reinforcement, slope).
bool IsLineEnd(const Cpp_Selection& item);
