#pragma once

#include <cstdint>

// The bits of 'glyf' point flags and composite component flags, shared by
// the glyph reader, the glyph writer and the compact glyph encoder.
namespace ot::glyfflags {

// Point flags of a simple glyph.
constexpr uint8_t kOnCurve = 0x01;
constexpr uint8_t kXShort = 0x02;
constexpr uint8_t kYShort = 0x04;
constexpr uint8_t kRepeat = 0x08;
constexpr uint8_t kXSame = 0x10;  // with kXShort: the delta is positive
constexpr uint8_t kYSame = 0x20;  // with kYShort: the delta is positive

// Component flags of a composite glyph.
constexpr uint16_t kArgsAreWords = 0x0001;
constexpr uint16_t kArgsAreXY = 0x0002;
constexpr uint16_t kRoundXY = 0x0004;
constexpr uint16_t kHaveScale = 0x0008;
constexpr uint16_t kMoreComponents = 0x0020;
constexpr uint16_t kXYScale = 0x0040;
constexpr uint16_t kTwoByTwo = 0x0080;
constexpr uint16_t kHaveInstructions = 0x0100;
constexpr uint16_t kUseMyMetrics = 0x0200;

}  // namespace ot::glyfflags
