#include "engine/curves/Numerics.h"

#include <array>
#include <climits>
#include <cmath>

#include "engine/model/font/Zone.h"

namespace sx {

int solveQuadratic(double a, double b, double c, double roots[2])
{
    roots[0] = 0;
    roots[1] = 0;
    if (a != 0) {
        const double disc = b * b - 4 * a * c;
        if (disc < 0)
            return 0;
        if (disc == 0) {
            roots[0] = -b / (2 * a);
            return 1;
        }
        // The root of larger size first, the other from the product of the
        // roots: no cancellation when a is tiny beside b (a quadratic curve
        // written as a cubic has such an equation for its extrema).
        const double q = -0.5 * (b + std::copysign(std::sqrt(disc), b));
        const double r0 = q / a, r1 = c / q;
        roots[0] = std::fmin(r0, r1);
        roots[1] = std::fmax(r0, r1);
        return 2;
    }
    if (b != 0) {
        roots[0] = -c / b;
        return 1;
    }
    return 0;
}

int solveQuadraticIn01(double a, double b, double c, double roots[2])
{
    int count = solveQuadratic(a, b, c, roots);
    auto inside = [](double t) { return t >= 0 && t <= 1; };
    if (count == 2 && !inside(roots[1]))
        --count;
    if (count > 0 && !inside(roots[0])) {
        if (count == 2)
            roots[0] = roots[1];
        --count;
    }
    return count;
}

namespace {

// The standard 256-entry table of the reflected polynomial, built once at
// compile time.
constexpr std::array<std::uint32_t, 256> makeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

}  // namespace

std::uint32_t crc32(const void* bytes, std::size_t count)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < count; ++i)
        crc = (crc >> 8) ^ kCrcTable[(crc ^ p[i]) & 0xFF];
    return crc;
}

std::uint32_t crc32(std::string_view bytes)
{
    return crc32(bytes.data(), bytes.size());
}

std::size_t escapedExtraLength(std::string_view bytes)
{
    std::size_t extra = 0;
    for (unsigned char c : bytes) {
        switch (c) {
        case 8: case 9: case 10: case 12: case 13: case '"': case '\\':
            extra += 1;
            break;
        default:
            if (c < 32)
                extra += 5;
        }
    }
    return extra;
}

double roundedHalfAway(double v)
{
    return v > 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5);
}

int roundHalfAway(double v)
{
    const double r = roundedHalfAway(v);
    if (std::isnan(r))
        return 0;
    if (r >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (r <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(r);
}

RoundedZone roundZone(double position, double width)
{
    return {roundHalfAway(position), roundHalfAway(std::fabs(width))};
}

RoundedZone roundZone(const Zone& zone)
{
    return roundZone(zone.position, zone.width);
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace sx
