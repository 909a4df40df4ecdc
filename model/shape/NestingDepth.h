#pragma once

// Shape data nests inside builders and included shapes; a damaged file could
// nest them without end. Walks through that nesting stop past this depth.
constexpr int kMaxShapeNesting = 64;

// Counts one level of such a walk on the given counter while it lives.
class NestingDepth {
public:
    explicit NestingDepth(int& depth) : m_depth(depth) { ++m_depth; }
    ~NestingDepth() { --m_depth; }
    NestingDepth(const NestingDepth&) = delete;
    NestingDepth& operator=(const NestingDepth&) = delete;

    bool tooDeep() const { return m_depth > kMaxShapeNesting; }

private:
    int& m_depth;
};
