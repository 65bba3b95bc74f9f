// The game's own single-precision trigonometry: within one unit in the last place over the ranges the game
// and the physics use, the C library's special cases kept, and in force for the whole program: the names
// the physics library calls resolve to these definitions, not the C library's.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <limits>

#include "platform/core/PortableMath.h"

namespace dunk {
namespace {

// Called through pointers so that the compiler cannot fold or replace the calls.
float (*volatile sinOf)(float) = &sinf;
float (*volatile cosOf)(float) = &cosf;
float (*volatile tanOf)(float) = &tanf;
float (*volatile atanOf)(float) = &atanf;
float (*volatile asinOf)(float) = &asinf;
float (*volatile acosOf)(float) = &acosf;
float (*volatile atan2Of)(float, float) = &atan2f;

// One unit in the last place of the float nearest to `exact`.
long double Ulp(long double exact) {
    const float near = std::fabs(static_cast<float>(exact));
    return static_cast<long double>(std::nextafter(near, std::numeric_limits<float>::infinity())) - near;
}

TEST(PortableMath, WithinOneUlpOverTheGamesRanges) {
    const struct {
        const char* name;
        float low, high;
        float (*ours)(float);
        long double (*exact)(long double);
    } cases[] = {
        {"sinf", -100.0f, 100.0f, [](float x) { return sinOf(x); }, [](long double x) { return sinl(x); }},
        {"cosf", -100.0f, 100.0f, [](float x) { return cosOf(x); }, [](long double x) { return cosl(x); }},
        {"sinf large", 1e5f, 5e5f, [](float x) { return sinOf(x); }, [](long double x) { return sinl(x); }},
        {"tanf", -1.5f, 1.5f, [](float x) { return tanOf(x); }, [](long double x) { return tanl(x); }},
        {"atanf", -50.0f, 50.0f, [](float x) { return atanOf(x); }, [](long double x) { return atanl(x); }},
        {"asinf", -1.0f, 1.0f, [](float x) { return asinOf(x); }, [](long double x) { return asinl(x); }},
        {"acosf", -1.0f, 1.0f, [](float x) { return acosOf(x); }, [](long double x) { return acosl(x); }},
        {"atan2f", -3.0f, 3.0f, [](float x) { return atan2Of(x, 0.7f - x * x); },
         [](long double x) {
             const float f = static_cast<float>(x);  // the same float denominator as the call above
             return atan2l(x, static_cast<long double>(0.7f - f * f));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int worse = 0;
        const int steps = 50000;
        for (int i = 0; i <= steps; ++i) {
            const float x = c.low + (c.high - c.low) * static_cast<float>(i) / steps;
            const long double exact = c.exact(x);
            const float got = c.ours(x);
            if (std::fabs(static_cast<long double>(got) - exact) > Ulp(exact)) {
                if (++worse <= 3) ADD_FAILURE() << "x = " << x << ": " << got << ", exactly " << static_cast<double>(exact);
            }
        }
        EXPECT_EQ(worse, 0);
    }
}

TEST(PortableMath, SpecialCasesAsTheCLibrary) {
    const float inf = std::numeric_limits<float>::infinity();
    const float pi = static_cast<float>(M_PI);
    const struct {
        const char* what;
        float got, expected;
    } cases[] = {
        {"sinf(-0)", sinOf(-0.0f), -0.0f},
        {"cosf(0)", cosOf(0.0f), 1.0f},
        {"tanf(-0)", tanOf(-0.0f), -0.0f},
        {"sinf(1e-30)", sinOf(1e-30f), 1e-30f},
        {"atanf(inf)", atanOf(inf), pi / 2},
        {"atanf(-inf)", atanOf(-inf), -pi / 2},
        {"asinf(1)", asinOf(1.0f), pi / 2},
        {"acosf(-1)", acosOf(-1.0f), pi},
        {"acosf(1)", acosOf(1.0f), 0.0f},
        {"atan2f(0, -0)", atan2Of(0.0f, -0.0f), pi},
        {"atan2f(-0, -1)", atan2Of(-0.0f, -1.0f), -pi},
        {"atan2f(-0, 0)", atan2Of(-0.0f, 0.0f), -0.0f},
        {"atan2f(1, 0)", atan2Of(1.0f, 0.0f), pi / 2},
        {"atan2f(-inf, inf)", atan2Of(-inf, inf), -pi / 4},
        {"atan2f(inf, -inf)", atan2Of(inf, -inf), 3 * pi / 4},
        {"atan2f(1, -inf)", atan2Of(1.0f, -inf), pi},
        {"atan2f(-1, inf)", atan2Of(-1.0f, inf), -0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.expected);
        EXPECT_EQ(std::signbit(c.got), std::signbit(c.expected));
    }
    for (const float nan : {sinOf(inf), cosOf(-inf), tanOf(inf), asinOf(1.5f), acosOf(-1.01f),
                            atan2Of(std::nanf(""), 1.0f), atanOf(std::nanf(""))}) {
        EXPECT_TRUE(std::isnan(nan));
    }
}

// The physics library is a shared library on the desktop: its calls go to whatever the program's global
// scope holds first under these names, which must be the definitions above.
TEST(PortableMath, TheProgramsDefinitionsAreTheOnesEveryLibraryCalls) {
    const struct {
        const char* name;
        void* ours;
    } names[] = {{"sinf", reinterpret_cast<void*>(&sinf)},   {"cosf", reinterpret_cast<void*>(&cosf)},
                 {"tanf", reinterpret_cast<void*>(&tanf)},   {"atanf", reinterpret_cast<void*>(&atanf)},
                 {"asinf", reinterpret_cast<void*>(&asinf)}, {"acosf", reinterpret_cast<void*>(&acosf)},
                 {"atan2f", reinterpret_cast<void*>(&atan2f)}, {"sincosf", reinterpret_cast<void*>(&sincosf)}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(dlsym(RTLD_DEFAULT, n.name), n.ours);
    }
    float s = 0.0f, c = 0.0f;
    sincosf(0.5f, &s, &c);
    EXPECT_EQ(s, static_cast<float>(PortableMath::Sin(0.5)));
    EXPECT_EQ(c, static_cast<float>(PortableMath::Cos(0.5)));
}

}  // namespace
}  // namespace dunk
