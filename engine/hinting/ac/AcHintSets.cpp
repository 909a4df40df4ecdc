// The AC core's hint points and hint sets: adding a point with its repeat
// and conflict tests, the ghost form, the replacement sets along the path
// and the output iteration that turns sets into hint records.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/hinting/ac/AcCore.h"

namespace sx::ac {

namespace {

constexpr int32_t kGhostTop = 20 * 256;
constexpr int32_t kGhostBottom = 21 * 256;
// Records the iteration may hold before it stops adding.
constexpr size_t kRecordLimit = 65436;

bool usesY(char letter)
{
    return letter == 'b' || letter == 'v';
}

void edgesOf(const AcHintPoint& p, int32_t& lo, int32_t& hi)
{
    const int32_t a = usesY(p.letter) ? p.y0 : p.x0;
    const int32_t b = usesY(p.letter) ? p.y1 : p.x1;
    lo = std::min(a, b);
    hi = std::max(a, b);
}

// 0: can be added; 1: repeats a point of the set; 2: conflicts with one.
int testPoint(const std::vector<AcHintPoint>& set, const AcHintPoint& p, std::vector<size_t>* conflicts = nullptr)
{
    int32_t lo, hi;
    edgesOf(p, lo, hi);
    int result = 0;
    for (size_t i = 0; i < set.size(); ++i) {
        if (set[i].letter != p.letter)
            continue;
        int32_t l, h;
        edgesOf(set[i], l, h);
        if (l == lo && h == hi)
            return 1;
        const int32_t half = AcCore::kConflictMargin / 2;
        if (hi >= l - half && h + half >= lo) {
            result = 2;
            if (conflicts)
                conflicts->push_back(i);
        }
    }
    return result;
}

} // namespace

void AcCore::addHintPoint(int32_t x0, int32_t y0, int32_t x1, int32_t y1, char letter, int e0, int e1)
{
    if (letter != 'b' && letter != 'y' && letter != 'v' && letter != 'm') {
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, "Illegal character in point list in %s.\n", glyphName_.c_str());
        log(buffer, 2, 1);
    }
    if (hintSets_.empty())
        startHintSet();
    AcHintPoint p;
    p.x0 = x0, p.y0 = y0, p.x1 = x1, p.y1 = y1;
    p.letter = letter;
    p.e0 = e0, p.e1 = e1;
    std::vector<AcHintPoint>& set = hintSets_[currentSet_];
    if (testPoint(set, p) != 0)
        return;
    allocate(sizeof(AcHintPoint));
    set.insert(set.begin(), p);
}

namespace {

// The point a value stands for ('b' or 'v' horizontal, 'y' or 'm' vertical).
AcHintPoint pointOf(const AcValue& v, char letter, const std::vector<AcSegment>& segs)
{
    AcHintPoint p;
    p.letter = letter;
    const int e1 = v.seg1 >= 0 ? segs[size_t(v.seg1)].element : -1;
    const int e2 = v.seg2 >= 0 ? segs[size_t(v.seg2)].element : -1;
    if (!usesY(letter)) {
        const int32_t a = v.loc1 * 2, b = v.loc2 * 2;
        p.x0 = std::min(a, b), p.x1 = std::max(a, b);
        p.e0 = a <= b ? e1 : e2, p.e1 = a <= b ? e2 : e1;
        return p;
    }
    const int32_t a = -2 * v.loc1, b = -2 * v.loc2;
    const int32_t lower = std::min(a, b), upper = std::max(a, b);
    const int lowerElement = a <= b ? e1 : e2, upperElement = a <= b ? e2 : e1;
    if (v.flags & AcValue::kGhost) {
        if (v.seg1 >= 0 && segs[size_t(v.seg1)].kind == 3) {
            p.y0 = upper, p.y1 = upper - kGhostTop;
            p.e0 = upperElement;
        } else {
            p.y0 = lower + kGhostBottom, p.y1 = lower;
            p.e1 = lowerElement;
        }
        return p;
    }
    p.y0 = lower, p.y1 = upper;
    p.e0 = lowerElement, p.e1 = upperElement;
    return p;
}

} // namespace

void AcCore::hintPointFromValue(const AcValue& v, char letter)
{
    const AcHintPoint p = pointOf(v, letter, hSegments_);
    addHintPoint(p.x0, p.y0, p.x1, p.y1, letter, p.e0, p.e1);
}

void AcCore::nearestHorizontalHint(int element)
{
    if (hFinal_.empty())
        return;
    const int32_t y = endPoint(element).y;
    const AcValue* pick = nullptr;
    int32_t nearest = 0;
    for (const AcValue& v : hFinal_) {
        const int32_t lo = std::min(v.loc1, v.loc2), hi = std::max(v.loc1, v.loc2);
        if (y >= lo && y <= hi) {
            pick = &v;
            break;
        }
        const int32_t d = std::min(std::abs(y - lo), std::abs(y - hi));
        if (!pick || d < nearest)
            pick = &v, nearest = d;
    }
    hintPointFromValue(*pick, 'b');
}

void AcCore::startHintSet()
{
    if (hintSets_.size() == hintSets_.capacity())
        hintSets_.reserve(hintSets_.size() + kHintSetGrowth);
    hintSets_.emplace_back();
    currentSet_ = hintSets_.size() - 1;
}

void AcCore::buildHintSets()
{
    if (!replacement_)
        return;
    // Which values have an edge on each element.
    std::vector<std::vector<std::pair<const AcValue*, char>>> onElement(elements_.size());
    const auto index = [&](const std::vector<AcValue>& values, const std::vector<AcSegment>& segs, char letter) {
        for (const AcValue& v : values)
            for (int s : {v.seg1, v.seg2})
                if (s >= 0 && segs[size_t(s)].element >= 0) {
                    auto& list = onElement[size_t(segs[size_t(s)].element)];
                    if (std::find(list.begin(), list.end(), std::make_pair(&v, letter)) == list.end())
                        list.emplace_back(&v, letter);
                }
    };
    index(hFinal_, hSegments_, 'b');
    index(vFinal_, vSegments_, 'y');

    // The walk rebuilds the sets: set 0 holds what the path needs until a
    // point needs a hint that conflicts with it; then a new set starts, at
    // the start of the subpath when nothing since then needed the hints
    // it drops.
    hintSets_.clear();
    startHintSet();
    std::vector<int> lastUse;
    int setStart = first_;
    int subpathStart = first_;
    int subpathOrder = 0;
    int order = 0;
    for (int e = first_; e >= 0; e = elements_[size_t(e)].next, ++order) {
        if (elements_[size_t(e)].kind == kMoveTo)
            subpathStart = e, subpathOrder = order;
        auto& here = onElement[size_t(e)];
        std::stable_sort(here.begin(), here.end(), [](const auto& a, const auto& b) { return a.first->value > b.first->value; });
        for (const auto& [value, letter] : here) {
            const AcHintPoint p = pointOf(*value, letter, letter == 'b' ? hSegments_ : vSegments_);
            std::vector<AcHintPoint>& set = hintSets_[currentSet_];
            std::vector<size_t> conflicts;
            const int test = testPoint(set, p, &conflicts);
            if (test == 1) {
                for (size_t i = 0; i < set.size(); ++i) {
                    int32_t a, b, c, d;
                    edgesOf(set[i], a, b);
                    edgesOf(p, c, d);
                    if (set[i].letter == p.letter && a == c && b == d)
                        lastUse[i] = order;
                }
                continue;
            }
            if (test == 0) {
                allocate(sizeof(AcHintPoint));
                set.insert(set.begin(), p);
                lastUse.insert(lastUse.begin(), order);
                continue;
            }
            // A hint this element (or the set it starts) already needs is
            // stronger: the new one stays out.
            bool neededHere = setStart == e;
            for (size_t i : conflicts)
                neededHere = neededHere || lastUse[i] == order;
            if (neededHere)
                continue;
            bool droppedSinceSubpath = false;
            for (size_t i : conflicts)
                droppedSinceSubpath = droppedSinceSubpath || lastUse[i] >= subpathOrder;
            const int at = !droppedSinceSubpath && subpathStart != setStart ? subpathStart : e;
            std::vector<AcHintPoint> carried;
            std::vector<int> carriedUse;
            for (size_t i = 0; i < set.size(); ++i)
                if (std::find(conflicts.begin(), conflicts.end(), i) == conflicts.end()) {
                    carried.push_back(set[i]);
                    carriedUse.push_back(lastUse[i]);
                }
            startHintSet();
            allocate(sizeof(AcHintPoint) * (carried.size() + 1));
            hintSets_[currentSet_] = std::move(carried);
            hintSets_[currentSet_].insert(hintSets_[currentSet_].begin(), p);
            lastUse = std::move(carriedUse);
            lastUse.insert(lastUse.begin(), order);
            elements_[size_t(at)].hintSet = int16_t(currentSet_);
            setStart = at;
        }
    }
}

void AcCore::convertSet(size_t index)
{
    if (index >= hintSets_.size())
        return;
    std::vector<AcHintPoint>& set = hintSets_[index];
    for (AcHintPoint& p : set)
        p.done = false;
    const size_t first = records_.size();
    const auto rank = [](char letter) { return letter == 'y' ? 4 : letter == 'v' ? 3 : letter == 'm' ? 2 : 1; };
    for (size_t n = 0; n < set.size(); ++n) {
        AcHintPoint* pick = nullptr;
        for (AcHintPoint& p : set) {
            if (p.done)
                continue;
            if (!pick || rank(p.letter) > rank(pick->letter)) {
                pick = &p;
                continue;
            }
            if (rank(p.letter) == rank(pick->letter)) {
                int32_t lo, hi, plo, phi;
                edgesOf(p, lo, hi);
                edgesOf(*pick, plo, phi);
                if (lo < plo)
                    pick = &p;
            }
        }
        pick->done = true;
        AcHintRecord r;
        if (usesY(pick->letter)) {
            r.position = pick->y0 >> 8;
            r.width = (pick->y1 - pick->y0) >> 8;
        } else {
            r.vertical = 1;
            r.position = pick->x0 >> 8;
            r.width = (pick->x1 - pick->x0) >> 8;
        }
        records_.push_back(r);
    }
    if (records_.size() > first)
        records_[first].count = int16_t(records_.size() - first);
}

bool AcCore::nextHintedElement(AcOutputStep& step)
{
    step = AcOutputStep();
    if (iterator_ == -2) {
        iterator_ = first_;
        if (first_ < 0)
            return false;
        records_.clear();
        step.kind = -1;
        step.firstNewRecord = 0;
        convertSet(0);
        return true;
    }
    if (iterator_ < 0)
        return false;
    const AcElement& el = elements_[size_t(iterator_)];
    step.kind = el.kind;
    step.tag = el.tag;
    step.firstNewRecord = records_.size();
    if (el.hintSet != 0 && records_.size() <= kRecordLimit) {
        const size_t before = records_.size();
        convertSet(size_t(el.hintSet));
        const size_t added = records_.size() - before;
        if (added > 0 && before > 0) {
            bool equal = before >= added && records_[before - added].count == int16_t(added);
            for (size_t i = 0; equal && i < added; ++i) {
                const AcHintRecord& a = records_[before - added + i];
                const AcHintRecord& b = records_[before + i];
                equal = a.vertical == b.vertical && a.position == b.position && a.width == b.width;
            }
            if (equal)
                records_.resize(before);
            else
                records_[before].changed = 1;
        }
    }
    const auto unit = [](int32_t x, int32_t y) { return AcPoint{(x * 2) >> 8, (y * -2) >> 8}; };
    if (el.kind == kCurveTo) {
        step.points[0] = unit(el.x1, el.y1);
        step.points[1] = unit(el.x2, el.y2);
        step.points[2] = unit(el.x3, el.y3);
    } else {
        step.points[0] = unit(el.x, el.y);
    }
    iterator_ = el.next;
    if (iterator_ < 0)
        iterator_ = -1;
    return true;
}

} // namespace sx::ac
