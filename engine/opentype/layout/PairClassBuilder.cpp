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

// Members in insertion order, without repeats.
struct Members {
    std::vector<uint32_t> order;
    std::unordered_set<uint32_t> present;
    void add(uint32_t m)
    {
        if (present.insert(m).second)
            order.push_back(m);
    }
    bool has(uint32_t m) const { return present.count(m) != 0; }
    void remove(const std::unordered_set<uint32_t>& gone)
    {
        order.erase(std::remove_if(order.begin(), order.end(),
                                   [&](uint32_t m) { return gone.count(m) != 0; }),
                    order.end());
        for (uint32_t m : gone)
            present.erase(m);
    }
};

using ValueGroups = std::map<GPosPair, Members, PairLess>;
using Groups = std::map<uint32_t, ValueGroups>;
using Row = std::vector<std::pair<uint16_t, GPosPair>>;

struct Refinement {
    std::map<uint32_t, Row> rows;
    std::map<uint16_t, std::vector<uint32_t>> classes;
};

class Refiner {
public:
    Refiner(Groups& groups, Refinement& out) : groups_(groups), out_(out) {}

    void run()
    {
        size_t threshold = 1;
        while (!groups_.empty()) {
            size_t smallest = std::numeric_limits<size_t>::max();
            const std::vector<uint32_t>* chosen = nullptr;
            for (auto& key : groups_) {
                for (auto& group : key.second) {
                    const size_t size = group.second.order.size();
                    if (size <= threshold) {
                        chosen = &group.second.order;
                        break;
                    }
                    smallest = std::min(smallest, size);
                }
                if (chosen)
                    break;
            }
            if (!chosen) {
                threshold = smallest;
                continue;
            }
            threshold = chosen->size();
            makeClasses(std::vector<uint32_t>(*chosen));
        }
    }

private:
    void makeClasses(std::vector<uint32_t> pending)
    {
        while (!pending.empty()) {
            const uint32_t seed = pending.front();
            // Candidates by their position in the list; false once gone.
            std::unordered_map<uint32_t, size_t> position;
            std::vector<bool> candidate(pending.size(), true);
            for (size_t i = 1; i < pending.size(); ++i)
                position.emplace(pending[i], i);
            candidate[0] = false;
            size_t remaining = pending.size() - 1;
            std::vector<size_t> restPositions;
            std::vector<std::pair<Groups::iterator, ValueGroups::iterator>> notes;
            for (auto key = groups_.begin(); key != groups_.end(); ++key)
                for (auto group = key->second.begin(); group != key->second.end(); ++group) {
                    const Members& members = group->second;
                    if (members.has(seed)) {
                        notes.emplace_back(key, group);
                        continue;
                    }
                    if (!remaining)
                        continue;
                    std::vector<size_t> hit;
                    if (members.order.size() < remaining) {
                        for (uint32_t m : members.order) {
                            auto found = position.find(m);
                            if (found != position.end() && candidate[found->second])
                                hit.push_back(found->second);
                        }
                        std::sort(hit.begin(), hit.end());
                    } else {
                        for (size_t i = 1; i < pending.size(); ++i)
                            if (candidate[i] && members.has(pending[i]))
                                hit.push_back(i);
                    }
                    for (size_t i : hit) {
                        candidate[i] = false;
                        restPositions.push_back(i);
                    }
                    remaining -= hit.size();
                }
            std::vector<uint32_t> cls{seed};
            for (size_t i = 1; i < pending.size(); ++i) {
                if (!candidate[i])
                    continue;
                bool joins = true;
                for (const auto& note : notes)
                    if (!note.second->second.has(pending[i])) {
                        joins = false;
                        break;
                    }
                if (joins)
                    cls.push_back(pending[i]);
                else
                    restPositions.push_back(i);
            }
            if (out_.classes.size() >= 0xFFFF)
                throw LayoutAssertException("too many pair classes", 1);
            const uint16_t number = uint16_t(out_.classes.size() + 1);
            const std::unordered_set<uint32_t> gone(cls.begin(), cls.end());
            for (const auto& note : notes) {
                out_.rows[note.first->first].emplace_back(number, note.second->first);
                note.second->second.remove(gone);
            }
            // Emptied groups and keys go once every note is done with them.
            std::vector<uint32_t> keys;
            for (const auto& note : notes) {
                keys.push_back(note.first->first);
                if (note.second->second.order.empty())
                    note.first->second.erase(note.second);
            }
            for (uint32_t k : keys) {
                auto key = groups_.find(k);
                if (key != groups_.end() && key->second.empty())
                    groups_.erase(key);
            }
            out_.classes.emplace(number, std::move(cls));
            std::vector<uint32_t> rest;
            for (size_t i : restPositions)
                rest.push_back(pending[i]);
            pending = std::move(rest);
        }
    }

    Groups& groups_;
    Refinement& out_;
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
