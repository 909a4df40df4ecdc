// Glyph composition from recipes: accents placed on a base, ligatures set
// side by side with their kerning, suffixed variants copied from their base.
#include <cstdlib>
#include <cstring>

#include "engine/fontinfo/EncodingRegistry.h"
#include "engine/fontinfo/GlyphCase.h"
#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/model/font/StyleMetrics.h"

namespace sx {

namespace {

// Characters skipped between the names of a recipe, and those ending a name,
// when checking that its components exist.
const char kRecipeSkip[] = "+_^~<>| \t%-0123456789";
const char kRecipeNameEnd[] = "+_^~<>| \t%";

bool isOneOf(char c, const char* set)
{
    return c != '\0' && std::strchr(set, c) != nullptr;
}

enum class Align { Centre, Left, Right, None };
enum class Vertical { Auto, Raise, Keep, Lower };

struct RecipePart {
    char op = 0; // 0 first component, '+' mark, '_' ligature part
    std::string name;
    Align align = Align::Centre;
    long offset = 0; // thousandths of the em
    Vertical vertical = Vertical::Auto;
    long scalePercent = 100;
    bool scaled = false;
};

struct Recipe {
    std::vector<RecipePart> parts;
    bool decompose = false;
};

// A signed decimal integer at i, if any.
long readInteger(const std::string& text, size_t& i)
{
    size_t j = i;
    if (j < text.size() && (text[j] == '-' || text[j] == '+'))
        ++j;
    const size_t digits = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9' && j - digits < 9)
        ++j;
    if (j == digits)
        return 0;
    const long value = std::strtol(text.substr(i, j - i).c_str(), nullptr, 10);
    i = j;
    return value;
}

void readModifiers(const std::string& text, size_t& i, RecipePart& part)
{
    while (i < text.size()) {
        const char c = text[i];
        if (c == '<' || c == '>' || c == '|' || c == ':') {
            part.align = c == '<' ? Align::Left : c == '>' ? Align::Right : c == '|' ? Align::None : Align::Centre;
            ++i;
            part.offset = readInteger(text, i);
        } else if (c == '^' || c == '~' || c == ',') {
            part.vertical = c == '^' ? Vertical::Raise : c == '~' ? Vertical::Keep : Vertical::Lower;
            ++i;
        } else if (c == '*') {
            ++i;
            size_t j = i;
            while (j < text.size() && text[j] >= '0' && text[j] <= '9' && j - i < 9)
                ++j;
            if (j > i) {
                part.scalePercent = std::strtol(text.substr(i, j - i).c_str(), nullptr, 10);
                part.scaled = true;
            }
            i = j;
        } else if (c == '%') {
            ++i;
        } else {
            break;
        }
    }
}

std::string readName(const std::string& text, size_t& i)
{
    std::string name;
    if (i < text.size() && text[i] == '\'') {
        const size_t close = text.find('\'', i + 1);
        const size_t end = close == std::string::npos ? text.size() : close;
        name = text.substr(i + 1, end - i - 1);
        i = close == std::string::npos ? end : close + 1;
    } else {
        const size_t end = std::min(text.find_first_of("+_=%", i), text.size());
        name = text.substr(i, end - i);
        i = end;
    }
    if (name.size() > kMaxRecipeComponentName)
        name.resize(kMaxRecipeComponentName);
    return name;
}

Recipe parseRecipe(const std::string& text)
{
    Recipe recipe;
    size_t i = 0;
    char op = 0;
    for (;;) {
        RecipePart part;
        part.op = op;
        if (op == '+')
            readModifiers(text, i, part);
        part.name = readName(text, i);
        recipe.parts.push_back(std::move(part));
        bool next = false, stop = false;
        while (i < text.size() && !next && !stop) {
            const char c = text[i++];
            if (c == '+' || c == '_') {
                op = c;
                next = true;
            } else if (c == '=') {
                stop = true;
            } else if (c == '%') {
                recipe.decompose = true;
            } // anything else (after a quoted name) is passed over
        }
        if (!next)
            break;
    }
    return recipe;
}

Matrix translation(double dx, double dy)
{
    return Matrix(1, 0, 0, 1, dx, dy);
}

} // namespace

Rect Font::componentBox(const GlyphBoxCallback& box, const Glyph& glyph, const Matrix& matrix,
                        const std::string& layerName) const
{
    if (box)
        return box(*this, glyph, matrix, layerName);
    SarnixData* data = glyph.sarnixData();
    if (!data)
        return Rect();
    const Layer* layer = layerName.empty() ? data->activeLayer() : data->layerByName(layerName, true);
    if (!layer)
        return Rect();
    return layer->boundingBox(GlyphsR(this), matrix, false);
}

bool Font::recipeComponentsExist(const std::string& recipe, bool bySynonyms) const
{
    if (recipe.empty())
        return false;
    size_t i = 0;
    while (i < recipe.size()) {
        while (i < recipe.size() && isOneOf(recipe[i], kRecipeSkip))
            ++i;
        if (i >= recipe.size())
            break;
        size_t end = i;
        while (end < recipe.size() && !isOneOf(recipe[end], kRecipeNameEnd))
            ++end;
        const std::string name = recipe.substr(i, end - i);
        if (!(bySynonyms ? glyphByNameOrSynonym(name) : glyphByName(name)))
            return false;
        i = end;
    }
    return true;
}

bool Font::findRecipe(const std::string& glyphName, std::string& text, size_t maxLength, bool bySynonyms) const
{
    const EncodingRegistry& registry = EncodingRegistry::global();
    for (int32_t i = registry.findAlias(glyphName, 0, bySynonyms); i >= 0;
         i = registry.findAlias(glyphName, i + 1, bySynonyms)) {
        const std::string& recipe = registry.aliases()[static_cast<size_t>(i)].expression;
        if (recipeComponentsExist(recipe, bySynonyms)) {
            text = recipe.substr(0, maxLength);
            return true;
        }
    }
    return false;
}

bool Font::findRecipeAnyMatch(const std::string& glyphName, std::string& text, size_t maxLength) const
{
    return findRecipe(glyphName, text, maxLength, false) || findRecipe(glyphName, text, maxLength, true);
}

bool Font::copyGlyphAs(void* owner, Glyph* newGlyph, const std::string& newName, const Glyph* source,
                       const GlyphPlaceCallback& place, const std::string& layerName) const
{
    if (!newGlyph || !source)
        return false;
    Glyph* src = const_cast<Glyph*>(source);
    if (place) {
        if (!place(owner, newGlyph, *source, nullptr, 0, 0, layerName))
            return false;
        newGlyph->setName(newName);
        const_cast<Font*>(this)->assignUnicodeFromName(newGlyph);
        newGlyph->setWidth(src->getWidth(layerName), layerName);
        newGlyph->setHeight(src->getHeight(layerName), layerName);
        newGlyph->width = source->width;
        newGlyph->height = source->height;
        return true;
    }
    newGlyph->copyFrom(*source, true);
    newGlyph->setName(newName);
    // The copy must not claim the source's Unicode values.
    const_cast<Font*>(this)->assignUnicodeFromName(newGlyph);
    return true;
}

Glyph* Font::composeGlyph(void* owner, const std::string& nameOrRecipe, const std::string& targetName,
                          const std::string& layerName, const FontDimensions& dimensions,
                          const GlyphBoxCallback& box, const GlyphPlaceCallback& place, bool rightToLeft,
                          int flags)
{
    if (nameOrRecipe.empty())
        return nullptr;
    std::string work = nameOrRecipe.substr(0, kMaxRecipeLength);

    std::string newName = targetName;
    const size_t equals = work.find('=');
    if (equals != std::string::npos) {
        if (newName.empty())
            newName = work.substr(equals + 1);
        work.resize(equals);
    } else if (newName.empty()) {
        newName = work;
    }
    Ref<Glyph> glyph = Ref<Glyph>::adopt(new Glyph(newName));
    assignUnicodeFromName(glyph.get());
    const double upm = dimensions.upm;

    auto hasAny = [&](const char* chars) { return work.find_first_of(chars) != std::string::npos; };
    // Places a glyph whole into the new glyph: a reference, the callback or
    // a copy of its shapes.
    auto put = [&](const Glyph& part, const Matrix& m, bool asReference, int position) {
        if (asReference)
            glyph->components.emplace_back(part.name, m);
        else if (place)
            place(owner, glyph.get(), part, m.isIdentity() ? nullptr : &m, position, flags, layerName);
        else
            Glyph::appendLayer(glyph.get(), &part, layerName, m);
    };
    auto finish = [&](double w) {
        glyph->setWidth(w, layerName);
        glyph->width = w;
        return glyph.take();
    };

    if (!hasAny("+")) {
        Glyph* existing = glyphByNameOrSynonym(work);
        bool recipeTaken = false;
        if (!existing || (flags & RecipeEvenWhenExisting)) {
            std::string recipe;
            if (findRecipeAnyMatch(work, recipe, kMaxRecipeLength)) {
                work = recipe;
                recipeTaken = true;
            }
        }
        if (existing && (!recipeTaken || (!hasAny("+") && (flags & RecipeEvenWhenExisting)))) {
            if (newName == work)
                return nullptr;
            if (!copyGlyphAs(owner, glyph.get(), newName, existing, place, layerName))
                return nullptr;
            return glyph.take();
        }
    }

    // A suffixed variant copied from its base.
    if (!hasAny("+_")) {
        const size_t dot = work.rfind('.');
        if (dot != std::string::npos) {
            if (Glyph* base = glyphByName(work.substr(0, dot))) {
                put(*base, Matrix(), false, 0);
                return finish(base->getWidth(layerName));
            }
        }
    }

    const Recipe recipe = parseRecipe(work);
    Glyph* lastBase = nullptr;
    Point lastBasePosition;
    Glyph* previousPart = nullptr;
    double W = 0.0;
    int counter = 0;
    int placed = 0;
    for (const RecipePart& part : recipe.parts) {
        const int position = counter++;
        Glyph* g = glyphByNameOrSynonym(part.name);
        if (!g) {
            const size_t dot = part.name.find('.');
            if (dot != std::string::npos)
                g = glyphByNameOrSynonym(part.name.substr(0, dot));
        }
        if (!g)
            continue;
        const double gWidth = g->getWidth(layerName);
        const bool asReference = (flags & RecipeUseComponents) != 0;

        if (part.op == 0) {
            put(*g, Matrix(), asReference, position);
            W += gWidth;
            lastBase = g;
            lastBasePosition = Point();
            previousPart = g;
        } else if (part.op == '+') {
            const double s = part.scaled ? part.scalePercent / 100.0 : 1.0;
            const double o = static_cast<double>(static_cast<long>(part.offset * upm / 1000.0));
            double dx = 0.0, dy = 0.0;
            if (lastBase) {
                const Rect B = componentBox(box, *lastBase, Matrix(), layerName);
                const Rect M = componentBox(box, *g, Matrix(), layerName);
                const bool markBox = !M.empty && !M.isInverted();
                if (!markBox) {
                    dx = o;
                } else {
                    switch (part.align) {
                    case Align::Left: dx = B.xMin - M.xMin - o; break;
                    case Align::Right: dx = B.xMax - M.xMax + o; break;
                    case Align::None: dx = o; break;
                    case Align::Centre: dx = (lastBase->getWidth(layerName) - (M.xMin + M.xMax)) / 2; break;
                    }
                }
                switch (part.vertical) {
                case Vertical::Raise: dy = dimensions.capsHeight - dimensions.xHeight; break;
                case Vertical::Keep: dy = 0.0; break;
                case Vertical::Lower: dy = dimensions.descender; break;
                case Vertical::Auto:
                    if (markBox && isUppercaseGlyph(lastBase) && !isUppercaseGlyph(g)
                        && M.yMin > dimensions.xHeight / 2)
                        dy = dimensions.capsHeight - dimensions.xHeight;
                    break;
                }
                // On the part it follows (a later ligature part sits further right).
                dx += lastBasePosition.x;
                dy += lastBasePosition.y;
            }
            put(*g, Matrix(s, 0, 0, s, dx, dy), false, position);
            if (W == 0.0)
                W = gWidth * s;
        } else { // ligature part
            double k = 0.0;
            if (previousPart && !kerning.pairValue(previousPart->nameAtom, g->nameAtom, k))
                k = 0.0;
            if (!rightToLeft) {
                W += k;
                put(*g, translation(W, 0), asReference, position);
                lastBasePosition = Point(W, 0);
                W += gWidth;
            } else {
                // The earlier parts move right; the new part goes at the origin.
                const Matrix shift = translation(gWidth + k, 0);
                for (Component& c : glyph->components)
                    c.matrix.multiply(shift);
                if (SarnixData* data = glyph->sarnixData()) {
                    for (Layer& l : data->layers)
                        if (layerName.empty() ? &l == data->activeLayer() : l.name == layerName)
                            l.transform(shift, true);
                    data->resetBbox();
                }
                put(*g, Matrix(), asReference, position);
                lastBasePosition = Point();
                W += gWidth + k;
            }
            lastBase = g;
            previousPart = g;
        }
        ++placed;
    }
    // A recipe of nothing but missing components makes no glyph.
    if (placed == 0)
        return nullptr;
    if (recipe.decompose)
        glyph->decompose(GlyphsR(this));
    if (W == 0.0)
        W = upm * 0.25;
    Glyph* result = finish(W);
    assignUnicodeFromName(result);
    return result;
}

} // namespace sx
