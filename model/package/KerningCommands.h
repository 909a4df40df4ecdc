#pragma once

// Undoable changes of the current master's kerning pairs: set one pair,
// adjust many by an amount or a percentage with optional rounding, remove
// pairs, assign a set of pairs, and replace the whole kerning record. Each
// command reads the current master's kerning afresh whenever it runs and
// announces what changed through the items notices.

#include "model/package/Command.h"
#include "model/package/GlyphCommands.h"
#include "model/package/Package.h"

#include "engine/model/kerning/Kerning.h"

#include <QList>

class commSetKerningValueImpl : public CommandImpl {
public:
    commSetKerningValueImpl(const bxPackage& package, const sx::KerningObjectPair& pair, double value);
    void execute() override;
    void undo() override;

private:
    bxPackage m_package;
    KerningPairRecord m_pair;
    double m_oldValue = 0;       // the value that applied, directly or through groups
    bool m_existed = false;      // some pair applied
    double m_exactValue = 0;     // the explicit pair's own value
    bool m_exactExisted = false; // an explicit pair was stored
};

// How commSetKerningValues changes a value.
struct KerningAdjustment {
    double positiveChange = 0;  // for positive values and zero
    double negativeChange = 0;
    bool positiveInUnits = true;  // false: a percentage of the value
    bool negativeInUnits = true;
    bool rounding = false;
    double roundingStep = 1;  // used as a whole number
    bool allowSignChange = false;  // false: reaching zero or crossing it removes the pair

    double adjustValue(double value) const;
    // Half away from zero to a multiple of the step; unchanged when rounding
    // is off or the step is below 1.
    double roundValue(double value) const;
};

class commSetKerningValuesImpl : public CommandImpl {
public:
    // The all-pairs form.
    commSetKerningValuesImpl(const bxPackage& package, const KerningAdjustment& adjustment);
    // The given pairs, each with the value to adjust from.
    commSetKerningValuesImpl(const bxPackage& package, const sx::Kerning::PairMap& pairs,
                             const KerningAdjustment& adjustment);
    void execute() override;
    void undo() override;

private:
    bxPackage m_package;
    sx::Kerning::PairMap m_given;
    sx::Kerning::PairMap m_backup;
    KerningAdjustment m_adjustment;
    bool m_allPairs = false;
};

class commRemoveKerningImpl : public CommandImpl {
public:
    // Every pair (groups stay).
    explicit commRemoveKerningImpl(const bxPackage& package);
    commRemoveKerningImpl(const bxPackage& package, const QList<KerningPairRecord>& pairs);
    void execute() override;
    void undo() override;

    // From this many listed pairs on, one general notice replaces the
    // notice per pair.
    static constexpr int kPairNoticeLimit = 50;

private:
    bxPackage m_package;
    QList<KerningPairRecord> m_pairs;
    bool m_allPairs = false;
    sx::Kerning::PairMap m_backup;  // all pairs, or the listed pairs that were stored
};

class commAssignKerningImpl : public CommandImpl {
public:
    commAssignKerningImpl(const bxPackage& package, const sx::Kerning::PairMap& pairs);
    void execute() override;
    void undo() override;

private:
    bxPackage m_package;
    sx::Kerning::PairMap m_given;
    sx::Kerning::PairMap m_backup;
};

class commReplaceKerningImpl : public CommandImpl {
public:
    commReplaceKerningImpl(const bxPackage& package, const sx::Kerning& replacement);
    void execute() override;
    void undo() override;

private:
    void install(const sx::Kerning& record) const;

    bxPackage m_package;
    sx::Kerning m_backup;
    sx::Kerning m_replacement;
};

class commSetKerningValue : public bxCommand {
public:
    commSetKerningValue(const bxPackage& package, const sx::KerningObjectPair& pair, double value);
};

class commSetKerningValues : public bxCommand {
public:
    commSetKerningValues(const bxPackage& package, const KerningAdjustment& adjustment);
    commSetKerningValues(const bxPackage& package, const sx::Kerning::PairMap& pairs,
                         const KerningAdjustment& adjustment);
};

class commRemoveKerning : public bxCommand {
public:
    explicit commRemoveKerning(const bxPackage& package);
    commRemoveKerning(const bxPackage& package, const QList<KerningPairRecord>& pairs);
};

class commAssignKerning : public bxCommand {
public:
    commAssignKerning(const bxPackage& package, const sx::Kerning::PairMap& pairs);
};

class commReplaceKerning : public bxCommand {
public:
    commReplaceKerning(const bxPackage& package, const sx::Kerning& replacement);
};
