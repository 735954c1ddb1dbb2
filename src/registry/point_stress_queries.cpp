/*
 * Holds one query of each kind for the whole program, where a plain registration replaces the
 * query in place and a default one fills only an empty place.
 */
#include "registry/point_stress_queries.h"

#include <utility>

namespace {

Cpp_PiezometricPressureQuery& PiezometricQuery() {
    static Cpp_PiezometricPressureQuery query;
    return query;
}

Cpp_InterpolatedValueQuery& InterpolationQuery() {
    static Cpp_InterpolatedValueQuery query;
    return query;
}

}  // namespace

void RegisterPiezometricPressureQuery(Cpp_PiezometricPressureQuery query) {
    PiezometricQuery() = std::move(query);
}

void RegisterInterpolatedValueQuery(Cpp_InterpolatedValueQuery query) {
    InterpolationQuery() = std::move(query);
}

void RegisterDefaultPiezometricPressureQuery(Cpp_PiezometricPressureQuery query) {
    if (!PiezometricQuery()) PiezometricQuery() = std::move(query);
}

void RegisterDefaultInterpolatedValueQuery(Cpp_InterpolatedValueQuery query) {
    if (!InterpolationQuery()) InterpolationQuery() = std::move(query);
}

// The reference is to the stored query itself, so it shows later registrations too. Test it before
// calling, since an empty std::function throws when called.
const Cpp_PiezometricPressureQuery& RegisteredPiezometricPressureQuery() {
    return PiezometricQuery();
}

const Cpp_InterpolatedValueQuery& RegisteredInterpolatedValueQuery() {
    return InterpolationQuery();
}
