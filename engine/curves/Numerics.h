#pragma once
// Small numeric routines shared by the curve code and its neighbours:
// quadratic roots, the name checksum, escaped text lengths and zone rounding.
// Routines over points (point lists, polygon area, inflection coefficients)
// live in PointLists.h.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sx {

struct Zone;

// Real roots of a*t^2 + b*t + c = 0. Both outputs are set to 0 first; returns
// the number of roots (0, 1 or 2), two roots in ascending order. A degenerate
// equation (a = 0) is solved as the linear b*t + c = 0.
int solveQuadratic(double a, double b, double c, double roots[2]);

// As solveQuadratic, but keeps only the roots within [0, 1] (inclusive),
// those first and still in ascending order; returns their number.
int solveQuadraticIn01(double a, double b, double c, double roots[2]);

// CRC-32 with the reflected polynomial 0xEDB88320, started from 0 and
// returned without the final inversion (so it is NOT the zlib value):
// "abc" -> 0xCA6598D0, "123456789" -> 0x2DFD2D88, empty -> 0.
// Used to shorten long names; the stored names depend on these exact values.
std::uint32_t crc32(const void* bytes, std::size_t count);
std::uint32_t crc32(std::string_view bytes);

// Number of extra characters needed to escape the bytes as a C-style string:
// one for \b \t \n \f \r, '"' and '\\'; five (a six-character \uXXXX form)
// for any other byte below 32; none for the rest.
std::size_t escapedExtraLength(std::string_view bytes);

// The value of a hexadecimal digit (0-9, a-f, A-F), or -1 for any other
// character.
int hexDigitValue(char c);

// Rounds half away from zero (2.5 -> 3, -2.5 -> -3) to a 32-bit integer.
// Values beyond the int range are clamped to it and NaN gives 0, so the
// conversion is always defined. The one rounding rule of the engine and the
// layers above it.
int roundHalfAway(double v);
// The same rule kept as a double, without the int range (coordinates):
// floor(v + 0.5) for v > 0, else ceil(v - 0.5); NaN stays NaN.
double roundedHalfAway(double v);

// An alignment zone rounded for TrueType hint programs.
struct RoundedZone {
    int position = 0;
    int width = 0;  // the rounded absolute width, never negative
};

// Rounds a zone's position and the absolute value of its width, each half
// away from zero: (-2.5, -3.5) -> (-3, 4).
RoundedZone roundZone(double position, double width);
RoundedZone roundZone(const Zone& zone);

}  // namespace sx
