#include "porepressure/exact_predicates.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace exact {
namespace {

// An expansion: doubles of increasing magnitude that do not overlap; their exact sum is the
// value, and the sign of the largest one is its sign.
using Expansion = std::vector<double>;

inline void TwoSum(double a, double b, double& x, double& y) {
    x = a + b;
    const double bv = x - a;
    const double av = x - bv;
    y = (a - av) + (b - bv);
}

inline void TwoProduct(double a, double b, double& x, double& y) {
    x = a * b;
    y = std::fma(a, b, -x);
}

// The number of significant bits of v: 0 for 0, 53 for a number below the normal range (which
// only the careful test takes).
inline int SignificantBits(double v) {
    std::uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    constexpr std::uint64_t kFraction = (std::uint64_t{1} << 52) - 1;
    if (((u >> 52) & 0x7FF) == 0) return (u & kFraction) == 0 ? 0 : 53;
    return 53 - std::countr_zero((u & kFraction) | (kFraction + 1));
}

// Whether x, the rounded a * b, is the product exactly. Factors of few significant bits (the
// small differences of a grid's points) tell it without the fused multiply-add.
inline bool ProductIsExact(double a, double b, double x) {
    if (SignificantBits(a) + SignificantBits(b) <= 53 && std::fabs(x) >= DBL_MIN &&
        std::fabs(x) <= DBL_MAX)
        return true;
    return std::fma(a, b, -x) == 0.0;
}

// Rounded operations that note whether any of them rounded.
class ExactCheck {
public:
    double Diff(double a, double b) {
        double x, y;
        TwoSum(a, -b, x, y);
        exact_ = exact_ && y == 0.0;
        return x;
    }
    double Add(double a, double b) {
        double x, y;
        TwoSum(a, b, x, y);
        exact_ = exact_ && y == 0.0;
        return x;
    }
    double Mul(double a, double b) {
        const double x = a * b;
        exact_ = exact_ && ProductIsExact(a, b, x);
        return x;
    }
    bool Exact() const { return exact_; }

private:
    bool exact_ = true;
};

Expansion Difference(double a, double b) {
    double x, y;
    TwoSum(a, -b, x, y);
    Expansion e;
    if (y != 0.0) e.push_back(y);
    if (x != 0.0) e.push_back(x);
    return e;
}

// e + b, keeping the expansion form (zero components dropped).
Expansion Grow(const Expansion& e, double b) {
    Expansion h;
    h.reserve(e.size() + 1);
    double q = b;
    for (double c : e) {
        double x, y;
        TwoSum(q, c, x, y);
        if (y != 0.0) h.push_back(y);
        q = x;
    }
    if (q != 0.0 || h.empty()) h.push_back(q);
    if (h.size() == 1 && h[0] == 0.0) h.clear();
    return h;
}

Expansion Sum(Expansion e, const Expansion& f) {
    for (double c : f) e = Grow(e, c);
    return e;
}

Expansion Negate(Expansion e) {
    for (double& c : e) c = -c;
    return e;
}

Expansion Scale(const Expansion& e, double b) {
    Expansion r;
    for (double c : e) {
        double x, y;
        TwoProduct(c, b, x, y);
        r = Grow(r, y);
        r = Grow(r, x);
    }
    return r;
}

Expansion Product(const Expansion& e, const Expansion& f) {
    Expansion r;
    for (double c : f) r = Sum(r, Scale(e, c));
    return r;
}

int Sign(const Expansion& e) {
    for (auto it = e.rbegin(); it != e.rend(); ++it)
        if (*it != 0.0) return *it > 0.0 ? 1 : -1;
    return 0;
}

int Sign(double v) { return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0); }

}  // namespace

int Orientation(double ax, double ay, double bx, double by, double cx, double cy) {
    const double left = (ax - cx) * (by - cy);
    const double right = (ay - cy) * (bx - cx);
    const double det = left - right;
    const double bound = kOrientBound * (std::fabs(left) + std::fabs(right));
    if (det > bound || -det > bound) return Sign(det);
    // Differences without rounding (points of a grid, for one): two exact products.
    {
        double acx, acxe, bcy, bcye, acy, acye, bcx, bcxe;
        TwoSum(ax, -cx, acx, acxe);
        TwoSum(by, -cy, bcy, bcye);
        TwoSum(ay, -cy, acy, acye);
        TwoSum(bx, -cx, bcx, bcxe);
        if (acxe == 0.0 && bcye == 0.0 && acye == 0.0 && bcxe == 0.0) {
            // Both products exact: their comparison is the sign.
            const double pl = acx * bcy, pr = acy * bcx;
            if (ProductIsExact(acx, bcy, pl) && ProductIsExact(acy, bcx, pr))
                return pl > pr ? 1 : (pl < pr ? -1 : 0);
            double l, le, r, re;
            TwoProduct(acx, bcy, l, le);
            TwoProduct(acy, bcx, r, re);
            // (l + le) - (r + re) exactly, as an expansion of four terms at most.
            double e[4];
            int n = 0;
            for (double c : {le, -re, l, -r}) {
                double q = c;
                int m = 0;
                for (int i = 0; i < n; ++i) {
                    double x, y;
                    TwoSum(q, e[i], x, y);
                    if (y != 0.0) e[m++] = y;
                    q = x;
                }
                if (q != 0.0) e[m++] = q;
                n = m;
            }
            return n == 0 ? 0 : Sign(e[n - 1]);
        }
    }
    const Expansion acx = Difference(ax, cx), bcy = Difference(by, cy);
    const Expansion acy = Difference(ay, cy), bcx = Difference(bx, cx);
    return Sign(Sum(Product(acx, bcy), Negate(Product(acy, bcx))));
}

int InCircle(double ax, double ay, double bx, double by, double cx, double cy, double dx,
             double dy) {
    double bound = 0.0;
    const double det = InCircleApprox(ax, ay, bx, by, cx, cy, dx, dy, bound);
    if (det > bound || -det > bound) return Sign(det);
    // Every operation without rounding (small coordinates of a grid, for one): the rounded
    // value is the exact one.
    {
        ExactCheck e;
        const double adx = e.Diff(ax, dx), ady = e.Diff(ay, dy);
        const double bdx = e.Diff(bx, dx), bdy = e.Diff(by, dy);
        const double cdx = e.Diff(cx, dx), cdy = e.Diff(cy, dy);
        const double alift = e.Add(e.Mul(adx, adx), e.Mul(ady, ady));
        const double blift = e.Add(e.Mul(bdx, bdx), e.Mul(bdy, bdy));
        const double clift = e.Add(e.Mul(cdx, cdx), e.Mul(cdy, cdy));
        const double bc = e.Diff(e.Mul(bdx, cdy), e.Mul(cdx, bdy));
        const double ca = e.Diff(e.Mul(cdx, ady), e.Mul(adx, cdy));
        const double ab = e.Diff(e.Mul(adx, bdy), e.Mul(bdx, ady));
        const double value = e.Add(e.Add(e.Mul(alift, bc), e.Mul(blift, ca)), e.Mul(clift, ab));
        if (e.Exact()) return Sign(value);
    }
    const Expansion adx = Difference(ax, dx), ady = Difference(ay, dy);
    const Expansion bdx = Difference(bx, dx), bdy = Difference(by, dy);
    const Expansion cdx = Difference(cx, dx), cdy = Difference(cy, dy);
    const Expansion alift = Sum(Product(adx, adx), Product(ady, ady));
    const Expansion blift = Sum(Product(bdx, bdx), Product(bdy, bdy));
    const Expansion clift = Sum(Product(cdx, cdx), Product(cdy, cdy));
    const Expansion bc = Sum(Product(bdx, cdy), Negate(Product(cdx, bdy)));
    const Expansion ca = Sum(Product(cdx, ady), Negate(Product(adx, cdy)));
    const Expansion ab = Sum(Product(adx, bdy), Negate(Product(bdx, ady)));
    return Sign(Sum(Sum(Product(alift, bc), Product(blift, ca)), Product(clift, ab)));
}

}  // namespace exact
