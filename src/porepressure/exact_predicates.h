#pragma once
// Orientation and in-circle signs that are always right: a floating-point evaluation with a
// bound on its rounding error, and exact expansion arithmetic (sums of non-overlapping doubles)
// when the rounded value is too close to zero to decide. The triangulation takes every decision
// that could otherwise contradict an earlier one from these signs, so that its loops end.

#include <cmath>

namespace exact {

// Positive when a, b, c turn counterclockwise, negative when clockwise, 0 when collinear.
int Orientation(double ax, double ay, double bx, double by, double cx, double cy);

// For a, b, c counterclockwise: positive when d lies inside their circle, negative outside,
// 0 on it (the signs swap for clockwise a, b, c). Exchanging two of the four points negates it.
int InCircle(double ax, double ay, double bx, double by, double cx, double cy, double dx,
             double dy);

// The relative error bounds of the rounded orientation and in-circle determinants.
inline constexpr double kEpsilon = 1.1102230246251565e-16;  // 2^-53
inline constexpr double kOrientBound = (3.0 + 16.0 * kEpsilon) * kEpsilon;
inline constexpr double kInCircleBound = (10.0 + 96.0 * kEpsilon) * kEpsilon;

// The rounded in-circle determinant itself, with its error bound (for tests against a band).
// Inline: the triangulation asks for it for every edge it tests.
inline double InCircleApprox(double ax, double ay, double bx, double by, double cx, double cy,
                             double dx, double dy, double& errorBound) {
    const double adx = ax - dx, ady = ay - dy;
    const double bdx = bx - dx, bdy = by - dy;
    const double cdx = cx - dx, cdy = cy - dy;
    const double bdxcdy = bdx * cdy, cdxbdy = cdx * bdy;
    const double cdxady = cdx * ady, adxcdy = adx * cdy;
    const double adxbdy = adx * bdy, bdxady = bdx * ady;
    const double alift = adx * adx + ady * ady;
    const double blift = bdx * bdx + bdy * bdy;
    const double clift = cdx * cdx + cdy * cdy;
    const double det =
        alift * (bdxcdy - cdxbdy) + blift * (cdxady - adxcdy) + clift * (adxbdy - bdxady);
    const double permanent = (std::fabs(bdxcdy) + std::fabs(cdxbdy)) * alift +
                             (std::fabs(cdxady) + std::fabs(adxcdy)) * blift +
                             (std::fabs(adxbdy) + std::fabs(bdxady)) * clift;
    errorBound = kInCircleBound * permanent;
    return det;
}

}  // namespace exact
