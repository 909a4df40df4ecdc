#include "engine/formats/webfonts/MtxAdaptiveHuffman.h"

#include <limits>

#include "engine/formats/webfonts/MtxBitWriter.h"

namespace mtx {

namespace {

constexpr int kRoot = 1;

}  // namespace

AdaptiveHuffman::AdaptiveHuffman(int range) : tree_(size_t(2 * range)), leafOf_(size_t(range))
{
    tree_[0].weight = std::numeric_limits<int64_t>::max();  // stops the search for equal weights
    for (int i = 2; i < 2 * range; ++i)
        tree_[size_t(i)].up = i / 2;
    for (int i = 1; i < range; ++i) {
        tree_[size_t(i)].left = 2 * i;
        tree_[size_t(i)].right = 2 * i + 1;
    }
    // A small alphabet starts flat at weight 3; the LZCOMP symbol alphabet
    // (literals, copy codes and the three repeat codes at its end) starts at
    // weight 1 with the first two copy codes and the repeat codes favoured.
    const bool symbolAlphabet = range > 256;
    for (int s = 0; s < range; ++s) {
        tree_[size_t(range + s)].symbol = s;
        tree_[size_t(range + s)].weight = symbolAlphabet ? 1 : 3;
        leafOf_[size_t(s)] = range + s;
    }
    if (range > 1)
        sumWeights(kRoot);
    if (symbolAlphabet) {
        update(leafOf_[256]);
        update(leafOf_[257]);
        for (int i = 0; i < 12; ++i)
            update(leafOf_[size_t(range - 3)]);
        for (int i = 0; i < 6; ++i)
            update(leafOf_[size_t(range - 2)]);
    }
}

int64_t AdaptiveHuffman::sumWeights(int node)
{
    Node& n = tree_[size_t(node)];
    if (n.left >= 0)
        n.weight = sumWeights(n.left) + sumWeights(n.right);
    return n.weight;
}

void AdaptiveHuffman::encode(int symbol, BitWriter& out)
{
    path_.clear();
    for (int a = leafOf_[size_t(symbol)]; a != kRoot;) {
        const int up = tree_[size_t(a)].up;
        path_.push_back(tree_[size_t(up)].right == a);
        a = up;
    }
    for (auto it = path_.rbegin(); it != path_.rend(); ++it)
        out.bit(*it);
    update(leafOf_[size_t(symbol)]);
}

void AdaptiveHuffman::swap(int a, int b)
{
    Node& na = tree_[size_t(a)];
    Node& nb = tree_[size_t(b)];
    std::swap(na.left, nb.left);
    std::swap(na.right, nb.right);
    std::swap(na.symbol, nb.symbol);
    std::swap(na.weight, nb.weight);
    for (int n : {a, b}) {
        const Node& node = tree_[size_t(n)];
        if (node.left >= 0) {
            tree_[size_t(node.left)].up = n;
            tree_[size_t(node.right)].up = n;
        } else {
            leafOf_[size_t(node.symbol)] = n;
        }
    }
}

void AdaptiveHuffman::update(int a)
{
    for (; a != kRoot; a = tree_[size_t(a)].up) {
        const int64_t weight = tree_[size_t(a)].weight;
        int b = a - 1;
        if (tree_[size_t(b)].weight == weight) {
            while (tree_[size_t(b - 1)].weight == weight)
                --b;
            if (b > kRoot) {
                swap(a, b);
                a = b;
            }
        }
        ++tree_[size_t(a)].weight;
    }
    ++tree_[size_t(a)].weight;
}

}  // namespace mtx
