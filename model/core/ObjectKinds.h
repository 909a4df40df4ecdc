#pragma once

// Kind ids of the shape objects, for code below their folder that must
// recognise them (the object writers, the write preparation) without
// including it.

constexpr int kShapeKind = 59;
constexpr int kShapeDataKind = 60;
