/*
 * Turns the pointer held in a reference back into the class a reader asks for, and compares two
 * references by the entity they point to. Both work by visiting the variant, so the compiler picks
 * the conversion for each pair of held and wanted class. The includes matter for this: the class
 * relations can be tested only on complete types, and with mere forward declarations related
 * classes would look unrelated. The reference does not own its entity and cannot tell when that
 * entity is deleted.
 */
#include "editing/selection/selection_ref.h"

#include "analysis/noncircular_shear_surface.h"
#include "analysis/radius_definition.h"
#include "analysis/tangent_line.h"
#include "core/point_xy.h"
#include "editing/base/construction_items.h"
#include "graphics/line.h"
#include "loads/distributed_load_data.h"
#include "loads/geogrid_data.h"
#include "loads/line_load.h"
#include "loads/nail_data.h"
#include "loads/reinforcement_line.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/piezometric_line.h"
#include "porepressure/triangle.h"
#include "porepressure/vertex.h"
#include "profile/crack.h"
#include "profile/profile_line.h"
#include "profile/slope_geometry.h"

namespace {

// The held pointer as T*: the same class or a base of it; a base of a class hierarchy with
// virtual functions (the lines, the point nodes) is asked whether its object is a T.
template <class T, class Held>
T* Convert(Held* held) {
    // The cheap cases are settled at compile time. A held Cpp_ProfileLine* wanted as Cpp_Line
    // converts directly, a held Cpp_Line* wanted as Cpp_ProfileLine needs the run-time check, and
    // unrelated classes give null.
    if constexpr (std::is_convertible_v<Held*, T*>)
        return held;
    else if constexpr (std::is_base_of_v<Held, T> && std::is_polymorphic_v<Held>)
        return dynamic_cast<T*>(held);
    else
        return nullptr;
}

}  // namespace

template <class T>
T* SelectionRef::As() const {
    return std::visit(
        [](auto held) -> T* {
            // The empty alternative needs its own compile-time branch, since Convert cannot deduce
            // a class from nullptr_t.
            if constexpr (std::is_same_v<decltype(held), std::nullptr_t>)
                return nullptr;
            else
                return held ? Convert<T>(held) : nullptr;
        },
        entity_);
}

// True for the empty alternative and equally for a typed pointer that is null.
bool SelectionRef::IsNull() const {
    return std::visit([](auto held) { return held == nullptr; }, entity_);
}

bool SelectionRef::operator==(const SelectionRef& other) const {
    // Settled before the visit so that null pointers of two unrelated classes still compare equal;
    // past this line both sides hold a real entity.
    if (IsNull() || other.IsNull()) return IsNull() && other.IsNull();
    return std::visit(
        [](auto a, auto b) -> bool {
            using A = std::remove_pointer_t<decltype(a)>;
            using B = std::remove_pointer_t<decltype(b)>;
            // Entities of related classes compare as the base class; others never match.
            constexpr bool entities =
                !std::is_null_pointer_v<decltype(a)> && !std::is_null_pointer_v<decltype(b)>;
            // The cast to the base class comes before the comparison, so one line held as
            // Cpp_ProfileLine* and as Cpp_Line* matches. Two sibling classes, neither derived from
            // the other, fall through to false.
            if constexpr (entities && std::is_convertible_v<A*, B*>)
                return static_cast<B*>(a) == b;
            else if constexpr (entities && std::is_convertible_v<B*, A*>)
                return a == static_cast<A*>(b);
            else
                return false;
        },
        entity_, other.entity_);
}

// Get is made for every class a reference can hold.
template Cpp_Line* SelectionRef::As<Cpp_Line>() const;
// The body of As exists only in this file, so a class newly added to Entity needs its own line
// here, or a Get of it from another file fails to link.
template Cpp_ProfileLine* SelectionRef::As<Cpp_ProfileLine>() const;
template Cpp_PiezometricLine* SelectionRef::As<Cpp_PiezometricLine>() const;
template Cpp_ReinforcementLine* SelectionRef::As<Cpp_ReinforcementLine>() const;
template Cpp_SlopeLine* SelectionRef::As<Cpp_SlopeLine>() const;
template Cpp_PointXY* SelectionRef::As<Cpp_PointXY>() const;
template Cpp_ReinforcementPoint* SelectionRef::As<Cpp_ReinforcementPoint>() const;
template Cpp_DistributedLoadPoint* SelectionRef::As<Cpp_DistributedLoadPoint>() const;
template Cpp_LineLoad* SelectionRef::As<Cpp_LineLoad>() const;
template Cpp_CrackPoint* SelectionRef::As<Cpp_CrackPoint>() const;
template Cpp_ConstructionCircle* SelectionRef::As<Cpp_ConstructionCircle>() const;
template Cpp_Geogrid* SelectionRef::As<Cpp_Geogrid>() const;
template Cpp_IndividualNail* SelectionRef::As<Cpp_IndividualNail>() const;
template Cpp_InterpolationDataSet* SelectionRef::As<Cpp_InterpolationDataSet>() const;
template Cpp_VERTEX* SelectionRef::As<Cpp_VERTEX>() const;
template Cpp_Triangle* SelectionRef::As<Cpp_Triangle>() const;
template Cpp_NoncircularShearSurface* SelectionRef::As<Cpp_NoncircularShearSurface>() const;
template Cpp_NoncircularShearSurfacePoint*
SelectionRef::As<Cpp_NoncircularShearSurfacePoint>() const;
template Cpp_RadiusDefinition* SelectionRef::As<Cpp_RadiusDefinition>() const;
// Get strips const before calling As, so this one instantiation serves both const and non-const
// readers.
template Cpp_TangentLine* SelectionRef::As<Cpp_TangentLine>() const;
