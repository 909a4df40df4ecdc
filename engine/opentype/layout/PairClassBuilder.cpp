// Class derivation by refinement: value groups (a key and a value pair with
// the members that have it) are taken smallest first; the first member of a
// group seeds a class, and the other members join it only when they share
// every group of the seed. Each class made leaves a row entry (class, value
// pair) under every key it had.

#include "engine/opentype/layout/PairClassBuilder.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/opentype/LayoutExceptions.h"

namespace otl {

void expandClassPair(const LpPairFormat2Impl& from, const GPosClassPair& p, LpPairFormat1Impl& to)
{
    GPosSpecificPair pair;
    pair.first = p.first;
    pair.second = p.second;
    for (uint32_t g1 : from.classDef1.glyphsOf(p.class1))
        for (uint32_t g2 : from.classDef2.glyphsOf(p.class2)) {
            pair.glyph1 = g1;
            pair.glyph2 = g2;
            to.pairs.push_back(pair);
        }
}

void expandClassPairs(const LpPairFormat2Impl& from, LpPairFormat1Impl& to)
{
    for (const GPosClassPair& p : from.pairs)
        if (!(p.first.isEmpty() && p.second.isEmpty()))
            expandClassPair(from, p, to);
}

namespace {

struct PairLess {
    bool operator()(const GPosPair& a, const GPosPair& b) const { return a.less(b); }
};

// Members in insertion order, without repeats. A member that leaves stays
// in `order` until the list is read again with live().
struct Members {
    std::vector<uint32_t> order;
    std::unordered_set<uint32_t> present;
    void add(uint32_t m)
    {
        if (present.insert(m).second)
            order.push_back(m);
    }
    size_t size() const { return present.size(); }
    std::vector<uint32_t> live() const
    {
        std::vector<uint32_t> out;
        out.reserve(present.size());
        for (uint32_t m : order)
            if (present.count(m))
                out.push_back(m);
        return out;
    }
};

using ValueGroups = std::map<GPosPair, Members, PairLess>;
using Groups = std::map<uint32_t, ValueGroups>;
using Row = std::vector<std::pair<uint16_t, GPosPair>>;

struct Refinement {
    std::map<uint32_t, Row> rows;
    std::map<uint16_t, std::vector<uint32_t>> classes;
};

// The sizes of the groups by rank, with the first rank whose size is at
// most a bound; an emptied group counts as infinitely large.
class SizeTree {
public:
    static constexpr size_t kNone = std::numeric_limits<size_t>::max();

    explicit SizeTree(const std::vector<size_t>& sizes)
    {
        while (leaves_ < sizes.size())
            leaves_ *= 2;
        tree_.assign(2 * leaves_, kNone);
        for (size_t i = 0; i < sizes.size(); ++i)
            tree_[leaves_ + i] = sizes[i] ? sizes[i] : kNone;
        for (size_t i = leaves_ - 1; i > 0; --i)
            tree_[i] = std::min(tree_[2 * i], tree_[2 * i + 1]);
    }
    size_t smallest() const { return tree_[1]; }
    void set(size_t rank, size_t size)
    {
        size_t i = leaves_ + rank;
        tree_[i] = size ? size : kNone;
        for (i /= 2; i > 0; i /= 2)
            tree_[i] = std::min(tree_[2 * i], tree_[2 * i + 1]);
    }
    // kNone when every group is larger.
    size_t firstAtMost(size_t bound) const
    {
        if (tree_[1] > bound)
            return kNone;
        size_t i = 1;
        while (i < leaves_)
            i = tree_[2 * i] <= bound ? 2 * i : 2 * i + 1;
        return i - leaves_;
    }

private:
    size_t leaves_ = 1;
    std::vector<size_t> tree_;
};

// Groups are ranked in key order, then value order; a glyph's list of the
// groups it is in never changes until it joins a class, when it leaves them
// all (its class shares exactly the seed's groups).
class Refiner {
public:
    Refiner(Groups& groups, Refinement& out) : out_(out), sizes_(rank(groups)) {}

    // The first group (by rank) of at most the size of the group taken last
    // (1 at the start, raised to the smallest size when none is that small)
    // is taken until every group is empty.
    void run()
    {
        size_t threshold = 1;
        while (sizes_.smallest() != SizeTree::kNone) {
            const size_t chosen = sizes_.firstAtMost(threshold);
            if (chosen == SizeTree::kNone) {
                threshold = sizes_.smallest();
                continue;
            }
            threshold = groups_[chosen].members->size();
            makeClasses(groups_[chosen].members->live());
        }
    }

private:
    struct Group {
        uint32_t key;
        const GPosPair* value;
        Members* members;
    };

    std::vector<size_t> rank(Groups& groups)
    {
        std::vector<size_t> sizes;
        for (auto& key : groups)
            for (auto& group : key.second) {
                const uint32_t r = uint32_t(groups_.size());
                groups_.push_back({key.first, &group.first, &group.second});
                sizes.push_back(group.second.size());
                for (uint32_t m : group.second.order)
                    groupsOf_[m].push_back(r);
            }
        inSeed_.assign(groups_.size(), false);
        return sizes;
    }

    // The seed (first pending glyph) and the pending glyphs in exactly its
    // groups make a class. The others stay pending: first those in a group
    // without the seed, by the first such group and then by position, then
    // the rest by position.
    void makeClasses(std::vector<uint32_t> pending)
    {
        while (!pending.empty()) {
            const uint32_t seed = pending.front();
            const std::vector<uint32_t>& notes = groupsOf_[seed];
            for (uint32_t r : notes)
                inSeed_[r] = true;
            std::vector<std::pair<uint32_t, size_t>> hits;  // (first group without the seed, position)
            std::vector<size_t> others;
            std::vector<uint32_t> cls{seed};
            for (size_t i = 1; i < pending.size(); ++i) {
                const std::vector<uint32_t>& own = groupsOf_[pending[i]];
                size_t shared = 0;
                bool hit = false;
                for (uint32_t r : own) {
                    if (!inSeed_[r]) {
                        hits.emplace_back(r, i);
                        hit = true;
                        break;
                    }
                    ++shared;
                }
                if (hit)
                    continue;
                if (shared == notes.size())
                    cls.push_back(pending[i]);
                else
                    others.push_back(i);
            }
            for (uint32_t r : notes)
                inSeed_[r] = false;
            std::stable_sort(hits.begin(), hits.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });

            if (out_.classes.size() >= 0xFFFF)
                throw LayoutAssertException("too many pair classes", 1);
            const uint16_t number = uint16_t(out_.classes.size() + 1);
            for (uint32_t r : notes) {
                const Group& group = groups_[r];
                out_.rows[group.key].emplace_back(number, *group.value);
                for (uint32_t m : cls)
                    group.members->present.erase(m);
                sizes_.set(r, group.members->size());
            }
            out_.classes.emplace(number, std::move(cls));
            std::vector<uint32_t> rest;
            rest.reserve(hits.size() + others.size());
            for (const auto& h : hits)
                rest.push_back(pending[h.second]);
            for (size_t i : others)
                rest.push_back(pending[i]);
            pending = std::move(rest);
        }
    }

    Refinement& out_;
    std::vector<Group> groups_;
    std::unordered_map<uint32_t, std::vector<uint32_t>> groupsOf_;
    std::vector<bool> inSeed_;
    SizeTree sizes_;
};

} // namespace

void PairClassBuilder::buildClasses(const LpPairFormat1Impl& from, LpPairFormat2Impl& to)
{
    Groups firstPass;
    std::set<std::pair<uint32_t, uint32_t>> seen;
    for (const GPosSpecificPair& p : from.pairs)
        if (seen.emplace(p.glyph1, p.glyph2).second)
            firstPass[p.glyph1][p].add(p.glyph2);
    Refinement seconds;
    Refiner(firstPass, seconds).run();

    Groups secondPass;
    for (const auto& row : seconds.rows)
        for (const auto& entry : row.second)
            secondPass[entry.first][entry.second].add(row.first);
    Refinement firsts;
    Refiner(secondPass, firsts).run();

    for (const auto& cls : seconds.classes)
        for (uint32_t glyph : cls.second)
            to.classDef2.addGlyph(glyph, cls.first);
    for (const auto& cls : firsts.classes)
        for (uint32_t glyph : cls.second)
            to.classDef1.addGlyph(glyph, cls.first);
    for (const auto& row : firsts.rows)
        for (const auto& entry : row.second) {
            GPosClassPair pair;
            pair.class1 = entry.first;
            pair.class2 = uint16_t(row.first);
            pair.first = entry.second.first;
            pair.second = entry.second.second;
            to.pairs.push_back(pair);
        }
    to.pairs.sort([](const GPosClassPair& a, const GPosClassPair& b) {
        return a.class1 != b.class1 ? a.class1 < b.class1 : a.class2 < b.class2;
    });
}

} // namespace otl
