#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mtx {

class BitWriter;

// The adaptive Huffman coder of the LZCOMP stream: a complete binary tree
// over `range` symbols whose codes follow the symbol counts as they grow (a
// node whose weight rises is first swapped with the earliest node of its old
// weight, which keeps the tree ordered). The decoder rebuilds the same tree
// from the same symbols, so the encoder must start and update it exactly as
// the decoder does; an alphabet of more than 256 symbols is taken to be the
// LZCOMP symbol alphabet, whose start is biased towards copies.
class AdaptiveHuffman {
public:
    explicit AdaptiveHuffman(int range);

    void encode(int symbol, BitWriter& out);

private:
    struct Node {
        int up = 0;
        int left = -1;   // children of an inner node; -1 on a leaf
        int right = -1;
        int symbol = -1;  // the symbol of a leaf
        int64_t weight = 0;
    };

    void update(int node);
    void swap(int a, int b);
    int64_t sumWeights(int node);

    std::vector<Node> tree_;      // index 1 is the root; 0 is a sentinel
    std::vector<int> leafOf_;     // symbol -> its leaf's index
    std::vector<bool> path_;      // scratch for the code of one symbol
};

}  // namespace mtx
