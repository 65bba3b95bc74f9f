#include "platform/core/PortableMath.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace dunk {

namespace {
constexpr double kPi = 3.141592653589793238462643383279502884;
constexpr double kHalfPi = kPi / 2.0;
constexpr double kTwoOverPi = 0.636619772367581343075535053490057448;
// pi/2 in two parts: the first has 33 significant bits, so k * kHalfPiHigh is exact for |k| < 2^20.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kLargestReduced = 524288.0;  // 2^19: above it the argument is first taken modulo 2 pi
constexpr double kTiny = 1.0 / 4096.0;          // 2^-12: below it sin x, tan x, atan x, asin x are x in floats
constexpr double kSqrt3 = 1.732050807568877293527446341505872367;
constexpr double kTanTwelfthPi = 0.267949192431122706472553658494127633;  // 2 - sqrt(3)

// Taylor series on |r| <= pi/4, in Horner form; the terms left out are below 5e-17.
double SinKernel(double r) {
    const double z = r * r;
    return r + r * z *
                   (-1.0 / 6.0 +
                    z * (1.0 / 120.0 +
                         z * (-1.0 / 5040.0 +
                              z * (1.0 / 362880.0 +
                                   z * (-1.0 / 39916800.0 + z * (1.0 / 6227020800.0 + z * (-1.0 / 1307674368000.0)))))));
}

double CosKernel(double r) {
    const double z = r * r;
    return 1.0 +
           z * (-1.0 / 2.0 +
                z * (1.0 / 24.0 +
                     z * (-1.0 / 720.0 +
                          z * (1.0 / 40320.0 +
                               z * (-1.0 / 3628800.0 +
                                    z * (1.0 / 479001600.0 + z * (-1.0 / 87178291200.0 + z * (1.0 / 20922789888000.0))))))));
}

// x = k * pi/2 + r with |r| <= pi/4 (a little more past 2^19); returns r and k modulo 4.
double Reduce(double x, int& quadrant) {
    if (std::fabs(x) > kLargestReduced) x = std::fmod(x, kTwoPi);
    const double k = std::floor(x * kTwoOverPi + 0.5);
    quadrant = static_cast<int>(static_cast<int64_t>(k) & 3);
    return (x - k * kHalfPiHigh) - k * kHalfPiLow;
}

// atan on [0, 1]: above tan(pi/12) by atan t = pi/6 + atan((t sqrt 3 - 1) / (t + sqrt 3)), then the series
// on |u| <= tan(pi/12), whose terms left out are below 1e-19.
double AtanUnit(double t) {
    double base = 0.0;
    if (t > kTanTwelfthPi) {
        t = (t * kSqrt3 - 1.0) / (t + kSqrt3);
        base = kPi / 6.0;
    }
    const double z = t * t;
    double sum = 0.0;
    for (int n = 29; n >= 3; n -= 2) sum = z * ((((n / 2) & 1) != 0 ? -1.0 : 1.0) / n + sum);
    return base + (t + t * sum);
}
}  // namespace

double PortableMath::Sin(double x) {
    if (!std::isfinite(x)) return x - x;
    if (std::fabs(x) < kTiny) return x;
    int q = 0;
    const double r = Reduce(x, q);
    switch (q) {
        case 0: return SinKernel(r);
        case 1: return CosKernel(r);
        case 2: return -SinKernel(r);
        default: return -CosKernel(r);
    }
}

double PortableMath::Cos(double x) {
    if (!std::isfinite(x)) return x - x;
    int q = 0;
    const double r = Reduce(x, q);
    switch (q) {
        case 0: return CosKernel(r);
        case 1: return -SinKernel(r);
        case 2: return -CosKernel(r);
        default: return SinKernel(r);
    }
}

double PortableMath::Tan(double x) {
    if (!std::isfinite(x)) return x - x;
    if (std::fabs(x) < kTiny) return x;
    int q = 0;
    const double r = Reduce(x, q);
    return (q & 1) == 0 ? SinKernel(r) / CosKernel(r) : -CosKernel(r) / SinKernel(r);
}

double PortableMath::Atan(double x) {
    if (std::isnan(x)) return x + x;
    const double a = std::fabs(x);
    if (a < kTiny) return x;
    const double v = a <= 1.0 ? AtanUnit(a) : kHalfPi - AtanUnit(1.0 / a);
    return std::signbit(x) ? -v : v;
}

double PortableMath::Atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    if (y == 0.0) return std::signbit(x) ? std::copysign(kPi, y) : y;
    if (x == 0.0) return std::copysign(kHalfPi, y);
    if (std::isinf(x)) {
        if (std::isinf(y)) return std::copysign(x > 0.0 ? kPi / 4.0 : 3.0 * kPi / 4.0, y);
        return x > 0.0 ? std::copysign(0.0, y) : std::copysign(kPi, y);
    }
    if (std::isinf(y)) return std::copysign(kHalfPi, y);
    const double ratio = std::fabs(y) / std::fabs(x);
    const double a = ratio <= 1.0 ? AtanUnit(ratio) : kHalfPi - AtanUnit(std::fabs(x) / std::fabs(y));
    return std::copysign(x < 0.0 ? kPi - a : a, y);
}

double PortableMath::Asin(double x) {
    if (std::isnan(x)) return x + x;
    if (std::fabs(x) > 1.0) return std::numeric_limits<double>::quiet_NaN();
    if (std::fabs(x) < kTiny) return x;
    const double c = std::sqrt((1.0 - x) * (1.0 + x));
    return c == 0.0 ? std::copysign(kHalfPi, x) : Atan(x / c);
}

double PortableMath::Acos(double x) {
    if (std::isnan(x)) return x + x;
    if (std::fabs(x) > 1.0) return std::numeric_limits<double>::quiet_NaN();
    if (x == -1.0) return kPi;
    return 2.0 * Atan(std::sqrt((1.0 - x) / (1.0 + x)));
}

}  // namespace dunk

// The C library's names, for the game's code, glm's and the physics library's alike.
extern "C" {
float sinf(float x) { return static_cast<float>(dunk::PortableMath::Sin(x)); }
float cosf(float x) { return static_cast<float>(dunk::PortableMath::Cos(x)); }
void sincosf(float x, float* s, float* c) {
    *s = static_cast<float>(dunk::PortableMath::Sin(x));
    *c = static_cast<float>(dunk::PortableMath::Cos(x));
}
float tanf(float x) { return static_cast<float>(dunk::PortableMath::Tan(x)); }
float atanf(float x) { return static_cast<float>(dunk::PortableMath::Atan(x)); }
float atan2f(float y, float x) { return static_cast<float>(dunk::PortableMath::Atan2(y, x)); }
float asinf(float x) { return static_cast<float>(dunk::PortableMath::Asin(x)); }
float acosf(float x) { return static_cast<float>(dunk::PortableMath::Acos(x)); }
}
