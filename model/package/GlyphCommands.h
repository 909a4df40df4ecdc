#pragma once

// Undoable adding and deleting of glyphs. Deleting a glyph also deletes, in
// every master, the kerning pairs in which the glyph itself is a side (pairs
// through a group stay); undo brings the glyph and those pairs back. Two
// flavours: application glyphs, through the package's glyph operations, and
// engine glyphs, for callers working on the engine font directly.
//
// Engine glyphs taken out of the font are not destroyed while a command
// holds them: each command keeps one engine reference per glyph, dropped
// when the command goes.

#include "model/glyph/Glyph.h"
#include "model/package/Command.h"
#include "model/package/Package.h"

#include "engine/model/base/Object.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/kerning/KerningObject.h"

#include <QList>
#include <QMap>
#include <QString>

namespace sx {
struct FontFace;
}

// One kerning pair with its value, as the pair map holds it.
struct KerningPairRecord {
    sx::KerningObjectPair pair;
    double value = 0;
};

// Per master name, the saved pairs in pair-map order.
using SavedKerningPairs = QMap<QString, QList<KerningPairRecord>>;

using SxGlyphRefs = QList<sx::Ref<sx::Glyph>>;

class commAddGlyphImpl : public CommandImpl {
public:
    commAddGlyphImpl(const bxGlyph& glyph, const bxPackage& package);
    void execute() override;
    void undo() override;
    bool affectsGlyphs() const override { return true; }

private:
    bxGlyph m_glyph;
    bxPackage m_package;
};

class commAddBxGlyphsImpl : public CommandImpl {
public:
    commAddBxGlyphsImpl(const QList<bxGlyph>& glyphs, const bxPackage& package);
    void execute() override;
    void undo() override;
    bool affectsGlyphs() const override { return true; }

private:
    QList<bxGlyph> m_glyphs;
    bxPackage m_package;
};

class commAddGlyphsImpl : public CommandImpl {
public:
    commAddGlyphsImpl(const QList<sx::Glyph*>& glyphs, const bxPackage& package);
    void execute() override;
    void undo() override;
    bool affectsGlyphs() const override { return true; }

private:
    SxGlyphRefs m_glyphs;
    bxPackage m_package;
};

class commDeleteGlyphImpl : public CommandImpl {
public:
    commDeleteGlyphImpl(const bxGlyph& glyph, const bxPackage& package);
    void execute() override;
    void undo() override;
    bool affectsGlyphs() const override { return true; }

    const SavedKerningPairs& savedPairs() const { return m_saved; }

private:
    bxGlyph m_glyph;
    bxPackage m_package;
    SavedKerningPairs m_saved;
};

class commDeleteGlyphsImpl : public CommandImpl {
public:
    commDeleteGlyphsImpl(const QList<sx::Glyph*>& glyphs, const bxPackage& package);
    void execute() override;
    void undo() override;
    bool affectsGlyphs() const override { return true; }

    const SavedKerningPairs& savedPairs() const { return m_saved; }

private:
    SxGlyphRefs m_glyphs;
    bxPackage m_package;
    SavedKerningPairs m_saved;
};

class commAddGlyph : public bxCommand {
public:
    // The application glyph of the engine glyph and the package of the
    // engine package.
    commAddGlyph(sx::Glyph* sxGlyph, sx::FontFace* sxPackage);
    commAddGlyph(const bxGlyph& glyph, const bxPackage& package);
};

class commAddGlyphs : public bxCommand {
public:
    commAddGlyphs(const QList<sx::Glyph*>& glyphs, sx::FontFace* sxPackage);
    commAddGlyphs(const QList<bxGlyph>& glyphs, const bxPackage& package);
};

class commDeleteGlyph : public bxCommand {
public:
    commDeleteGlyph(sx::Glyph* sxGlyph, sx::FontFace* sxPackage);
    commDeleteGlyph(const bxGlyph& glyph, const bxPackage& package);
};

class commDeleteGlyphs : public bxCommand {
public:
    commDeleteGlyphs(const QList<sx::Glyph*>& glyphs, sx::FontFace* sxPackage);
};
