#include "model/package/KerningCommands.h"

#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "model/core/ItemsNotices.h"

#include <cmath>

namespace {

// The engine font works from its own kerning record: a master's record is
// copied in; the font's own record is in place already.
void installKerning(const bxPackage& package, const sx::Kerning& kerning)
{
    sx::FontFace* face = package.sxPackage();
    if (face && face->font && &face->font->kerning != &kerning)
        face->font->setKerning(kerning);
}

void announceWhole(const bxPackage& package)
{
    bxItemsNotices::kerningChanged(package.sxId(), nullptr, 0);
}

// Puts the pair map in place, installs the record and announces it whole.
void installPairs(const bxPackage& package, sx::Kerning& kerning, const sx::Kerning::PairMap& pairs)
{
    kerning.setPairs(pairs);
    installKerning(package, kerning);
    announceWhole(package);
}

void announcePairs(const bxPackage& package, const sx::Kerning::PairMap& pairs)
{
    if (pairs.size() == 1) {
        const auto& [pair, value] = *pairs.begin();
        bxItemsNotices::kerningChanged(package.sxId(), &pair, value);
    } else if (pairs.size() > 1) {
        bxItemsNotices::kerningPairsChanged(package.sxId(), pairs);
    }
}


} // namespace

// ---- one pair ----

commSetKerningValueImpl::commSetKerningValueImpl(const bxPackage& package, const sx::KerningObjectPair& pair,
                                                 double value)
    : m_package(package), m_pair{pair, value}
{
    if (const sx::Kerning* kerning = m_package.kerning()) {
        m_existed = kerning->value(pair.left, pair.right, m_oldValue);
        m_exactExisted = kerning->exactValue(pair, m_exactValue);
    }
}

void commSetKerningValueImpl::execute()
{
    sx::Kerning* kerning = m_package.kerning();
    if (!kerning)
        return;
    kerning->setPair(m_pair.pair.left, m_pair.pair.right, m_pair.value, false);
    sx::Kerning::clearPairs(kerning->expandedPairs());
    bxItemsNotices::kerningChanged(m_package.sxId(), &m_pair.pair, m_pair.value);
}

// Puts back exactly what was stored: the explicit pair with its own value,
// or no explicit pair, so a value that came through a group comes through
// the group again.
void commSetKerningValueImpl::undo()
{
    sx::Kerning* kerning = m_package.kerning();
    if (!kerning)
        return;
    if (m_exactExisted)
        kerning->assignValue(m_pair.pair.left, m_pair.pair.right, m_exactValue);
    else
        kerning->remove(m_pair.pair.left, m_pair.pair.right);
    sx::Kerning::clearPairs(kerning->expandedPairs());
    if (m_existed)
        bxItemsNotices::kerningChanged(m_package.sxId(), &m_pair.pair, m_oldValue);
    else
        bxItemsNotices::kerningDeleted(m_package.sxId(), m_pair.pair);
}

// ---- adjusting ----

double KerningAdjustment::adjustValue(double value) const
{
    double d = 0;
    if (value == 0) {
        d = positiveInUnits ? positiveChange : 0;
        if (!allowSignChange && d == 0)
            return 0;
    } else if (value > 0) {
        d = value + (positiveInUnits ? positiveChange : value * positiveChange / 100);
        if (!allowSignChange && !(d > 0))
            return 0;
    } else {
        d = value + (negativeInUnits ? negativeChange : value * negativeChange / 100);
        if (!allowSignChange && !(d < 0))
            return 0;
    }
    return roundValue(d);
}

double KerningAdjustment::roundValue(double value) const
{
    const double step = std::trunc(std::fabs(roundingStep));
    if (!rounding || !(step >= 1) || !std::isfinite(value))
        return value;
    return step * std::round(value / step);
}

commSetKerningValuesImpl::commSetKerningValuesImpl(const bxPackage& package, const KerningAdjustment& adjustment)
    : m_package(package), m_adjustment(adjustment), m_allPairs(true)
{
    if (const sx::Kerning* kerning = m_package.kerning())
        m_backup = kerning->pairs();
}

commSetKerningValuesImpl::commSetKerningValuesImpl(const bxPackage& package, const sx::Kerning::PairMap& pairs,
                                                   const KerningAdjustment& adjustment)
    : m_package(package), m_given(pairs), m_adjustment(adjustment)
{
    if (const sx::Kerning* kerning = m_package.kerning())
        m_backup = kerning->pairs();
}

void commSetKerningValuesImpl::execute()
{
    sx::Kerning* kerning = m_package.kerning();
    if (!kerning)
        return;
    if (m_allPairs) {
        for (const auto& [pair, value] : m_backup) {
            const double adjusted = m_adjustment.adjustValue(value);
            if (adjusted != value)
                kerning->setPair(pair.left, pair.right, adjusted, true);
        }
        installKerning(m_package, *kerning);
        announceWhole(m_package);
        return;
    }
    // With no change at all the given values are written as they are
    // (pasting).
    const bool writeAll = m_adjustment.positiveChange == 0 && m_adjustment.negativeChange == 0;
    sx::Kerning::PairMap changed;
    for (const auto& [pair, value] : m_given) {
        const double adjusted = m_adjustment.adjustValue(value);
        if (adjusted == value && !writeAll)
            continue;
        kerning->setPair(pair.left, pair.right, adjusted, true);
        changed[pair] = adjusted;
    }
    sx::Kerning::clearPairs(kerning->expandedPairs());
    announcePairs(m_package, changed);
}

void commSetKerningValuesImpl::undo()
{
    sx::Kerning* kerning = m_package.kerning();
    if (!kerning)
        return;
    if (m_allPairs) {
        installPairs(m_package, *kerning, m_backup);
        return;
    }
    // Pairs that were not stored are removed again; the notice carries the
    // values that apply after the undo.
    sx::Kerning::PairMap restored;
    for (const auto& entry : m_given) {
        const sx::KerningObjectPair& pair = entry.first;
        const auto it = m_backup.find(pair);
        if (it != m_backup.end())
            kerning->assignValue(pair.left, pair.right, it->second);
        else
            kerning->remove(pair.left, pair.right);
        restored[pair] = it != m_backup.end() ? it->second : 0;
    }
    sx::Kerning::clearPairs(kerning->expandedPairs());
    announcePairs(m_package, restored);
}

// ---- removing ----

commRemoveKerningImpl::commRemoveKerningImpl(const bxPackage& package) : m_package(package), m_allPairs(true)
{
    if (const sx::Kerning* kerning = m_package.kerning())
        m_backup = kerning->pairs();
}

commRemoveKerningImpl::commRemoveKerningImpl(const bxPackage& package, const QList<KerningPairRecord>& pairs)
    : m_package(package), m_pairs(pairs)
{
    if (const sx::Kerning* kerning = m_package.kerning())
        for (const KerningPairRecord& r : m_pairs) {
            double value = 0;
            if (kerning->exactValue(r.pair, value))
                m_backup[r.pair] = value;
        }
}

void commRemoveKerningImpl::execute()
{
    sx::Kerning* kerning = m_package.kerning();
    if (!kerning)
        return;
    if (m_allPairs) {
        installPairs(m_package, *kerning, {});
        return;
    }
    const bool eachPair = m_pairs.size() < kPairNoticeLimit;
    for (const KerningPairRecord& r : m_pairs) {
        kerning->remove(r.pair.left, r.pair.right);
        if (eachPair)
            bxItemsNotices::kerningDeleted(m_package.sxId(), r.pair);
    }
    sx::Kerning::clearPairs(kerning->expandedPairs());
    if (!eachPair)
        announceWhole(m_package);
}

// The stored values come back exactly, explicit zeros included; pairs that
// were not stored stay away.
void commRemoveKerningImpl::undo()
{
    sx::Kerning* kerning = m_package.kerning();
    if (!kerning)
        return;
    if (m_allPairs) {
        installPairs(m_package, *kerning, m_backup);
        return;
    }
    const bool eachPair = m_pairs.size() < kPairNoticeLimit;
    for (const KerningPairRecord& r : m_pairs) {
        const auto it = m_backup.find(r.pair);
        if (it == m_backup.end())
            continue;
        kerning->assignValue(r.pair.left, r.pair.right, it->second);
        if (eachPair)
            bxItemsNotices::kerningChanged(m_package.sxId(), &r.pair, it->second);
    }
    sx::Kerning::clearPairs(kerning->expandedPairs());
    if (!eachPair)
        announceWhole(m_package);
}

// ---- assigning and replacing ----

commAssignKerningImpl::commAssignKerningImpl(const bxPackage& package, const sx::Kerning::PairMap& pairs)
    : m_package(package), m_given(pairs)
{
    if (const sx::Kerning* kerning = m_package.kerning())
        m_backup = kerning->pairs();
}

void commAssignKerningImpl::execute()
{
    sx::Kerning* kerning = m_package.kerning();
    if (!kerning)
        return;
    for (const auto& [pair, value] : m_given)
        kerning->setPair(pair.left, pair.right, value, true);
    installKerning(m_package, *kerning);
    announceWhole(m_package);
    sx::Kerning::clearPairs(kerning->expandedPairs());
}

void commAssignKerningImpl::undo()
{
    sx::Kerning* kerning = m_package.kerning();
    if (!kerning)
        return;
    installPairs(m_package, *kerning, m_backup);
}

commReplaceKerningImpl::commReplaceKerningImpl(const bxPackage& package, const sx::Kerning& replacement)
    : m_package(package), m_replacement(replacement)
{
    if (const sx::Kerning* kerning = m_package.kerning())
        m_backup = *kerning;
}

void commReplaceKerningImpl::execute() { install(m_replacement); }
void commReplaceKerningImpl::undo() { install(m_backup); }

void commReplaceKerningImpl::install(const sx::Kerning& record) const
{
    sx::Kerning* kerning = m_package.kerning();
    if (!kerning)
        return;
    *kerning = record;
    sx::Kerning::clearPairs(kerning->expandedPairs());
    installKerning(m_package, *kerning);
    announceWhole(m_package);
}

// ---- handles ----

commSetKerningValue::commSetKerningValue(const bxPackage& package, const sx::KerningObjectPair& pair, double value)
    : bxCommand(new commSetKerningValueImpl(package, pair, value))
{
}

commSetKerningValues::commSetKerningValues(const bxPackage& package, const KerningAdjustment& adjustment)
    : bxCommand(new commSetKerningValuesImpl(package, adjustment))
{
}

commSetKerningValues::commSetKerningValues(const bxPackage& package, const sx::Kerning::PairMap& pairs,
                                           const KerningAdjustment& adjustment)
    : bxCommand(new commSetKerningValuesImpl(package, pairs, adjustment))
{
}

commRemoveKerning::commRemoveKerning(const bxPackage& package) : bxCommand(new commRemoveKerningImpl(package)) {}

commRemoveKerning::commRemoveKerning(const bxPackage& package, const QList<KerningPairRecord>& pairs)
    : bxCommand(new commRemoveKerningImpl(package, pairs))
{
}

commAssignKerning::commAssignKerning(const bxPackage& package, const sx::Kerning::PairMap& pairs)
    : bxCommand(new commAssignKerningImpl(package, pairs))
{
}

commReplaceKerning::commReplaceKerning(const bxPackage& package, const sx::Kerning& replacement)
    : bxCommand(new commReplaceKerningImpl(package, replacement))
{
}
