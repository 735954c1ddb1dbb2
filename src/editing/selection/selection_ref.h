#pragma once
// A typed reference of a picked item to one model entity: a line, a point node, a load, a
// definition, an interpolation data set, vertex or triangle, ... It remembers the entity's type,
// so a reader asks for the type it expects and gets null where the record holds another one
// (never a pointer reinterpreted as the wrong class).
//
// Get<T>() answers the entity as T when the held entity is a T: the same class, a class derived
// from T (a profile line read as a line, a load point read as a point node), or, for the line
// and point node classes, a base pointer whose object is a T. The classes a reference can hold
// are the alternatives of Entity; Get is made for each of them in selection_ref.cpp.

#include <cstddef>
#include <type_traits>
#include <variant>

class Cpp_ConstructionCircle;
class Cpp_CrackPoint;
class Cpp_DistributedLoadPoint;
class Cpp_Geogrid;
class Cpp_IndividualNail;
class Cpp_InterpolationDataSet;
class Cpp_Line;
class Cpp_LineLoad;
class Cpp_NoncircularShearSurface;
class Cpp_NoncircularShearSurfacePoint;
class Cpp_PiezometricLine;
class Cpp_PointXY;
class Cpp_ProfileLine;
class Cpp_RadiusDefinition;
class Cpp_ReinforcementLine;
class Cpp_ReinforcementPoint;
class Cpp_SlopeLine;
class Cpp_TangentLine;
class Cpp_Triangle;
class Cpp_VERTEX;

class SelectionRef {
public:
    using Entity = std::variant<
        std::nullptr_t, Cpp_Line*, Cpp_ProfileLine*, Cpp_PiezometricLine*, Cpp_ReinforcementLine*,
        Cpp_SlopeLine*, Cpp_PointXY*, Cpp_ReinforcementPoint*, Cpp_DistributedLoadPoint*,
        Cpp_LineLoad*, Cpp_CrackPoint*, Cpp_ConstructionCircle*, Cpp_Geogrid*, Cpp_IndividualNail*,
        Cpp_InterpolationDataSet*, Cpp_VERTEX*, Cpp_Triangle*, Cpp_NoncircularShearSurface*,
        Cpp_NoncircularShearSurfacePoint*, Cpp_RadiusDefinition*, Cpp_TangentLine*>;

    SelectionRef() = default;
    SelectionRef(std::nullptr_t) {}
    // Any entity pointer of the alternatives (a class derived from one is held as that one).
    template <class T>
    requires std::is_constructible_v<Entity, T*> SelectionRef(T* entity) : entity_(entity) {}

    // The entity as T (const or not), or null: nothing held, or an entity of another class.
    template <class T>
    T* Get() const {
        return As<std::remove_const_t<T>>();
    }

    explicit operator bool() const { return !IsNull(); }

    // The same entity (a null pointer of any class equals an empty reference).
    bool operator==(const SelectionRef& other) const;
    template <class T>
    bool operator==(const T* entity) const {
        return Get<const T>() == entity;
    }

private:
    bool IsNull() const;
    template <class T>
    T* As() const;

    Entity entity_ = nullptr;
};
