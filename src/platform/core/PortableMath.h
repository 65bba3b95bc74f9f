#pragma once
// The single-precision trigonometry every build of the game computes alike, to the last bit.
//
// The C libraries the game is built against do not agree on these functions: glibc's sinf, cosf, tanf,
// atan2f, asinf, acosf and atanf return another last bit than emscripten's (musl's) for about 1 in 100
// arguments (tanf and asinf far more often), and glibc picks among versions by the processor at run time.
// A game played in the page then replays as another game on a desktop server. So the game defines these
// C functions itself (PortableMath.cpp), for its own code and for the physics library it links (on the
// desktop the program's definitions stand in for libm's in every shared library), computed in double
// precision with nothing but IEEE additions, multiplications, divisions, square roots, floor and fmod,
// which every build rounds the same way. Each result is within one unit in the last place of the exact
// value for arguments up to 2^19 in size; beyond that the trigonometry is still deterministic, only less
// accurate.
namespace dunk {

class PortableMath {
public:
    static double Sin(double x);
    static double Cos(double x);
    static double Tan(double x);
    static double Atan(double x);
    static double Atan2(double y, double x);
    static double Asin(double x);
    static double Acos(double x);
};

}  // namespace dunk
