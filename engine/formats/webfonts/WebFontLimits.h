#pragma once

#include <cstddef>

namespace webfonts {

// The largest sfnt a web-font wrapper may unpack to: far above any real
// font, far below what a forged size field could make the reader allocate.
constexpr size_t kMaxSfntSize = size_t(256) << 20;

}  // namespace webfonts
