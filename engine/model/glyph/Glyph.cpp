#include "engine/model/glyph/Glyph.h"

#include "engine/model/base/EngineGlobals.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/model/glyph/TrueTypeData.h"
#include "engine/opentype/GlyphNameTable.h"

#include <algorithm>
#include <cmath>

namespace sx {

Glyph::Glyph() : id(takeGlyphId()) {}

Glyph::Glyph(const std::string& glyphName) : Glyph()
{
    setName(glyphName);
}

Glyph::Glyph(const Glyph& other) : Object()
{
    copyFrom(other, true);
}

Glyph::~Glyph()
{
    releaseAllData();
}

void Glyph::releaseAllData()
{
    for (auto& entry : data_) {
        if (entry.second) {
            entry.second->setParent(nullptr);
            entry.second->release();
        }
    }
    data_.clear();
}

void Glyph::copyFrom(const Glyph& other, bool deep)
{
    const bool different = &other != this;
    if (different)
        name = other.name;
    nameAtom = other.nameAtom;
    width = other.width;
    height = other.height;
    vsb = other.vsb;
    customData = other.customData;
    index = -1;
    mark = other.mark;
    if (different) {
        tags = other.tags;
        flags = other.flags;
        numbers = other.numbers;
        notes = other.notes;
    }
    unicodes = other.unicodes;
    if (different)
        components = other.components;
    carets = other.carets;
    otInfo = other.otInfo;
    kerningLeft = other.kerningLeft;
    kerningRight = other.kerningRight;
    modifiedTime = other.modifiedTime;
    id = takeGlyphId();
    if (deep && different) {
        releaseAllData();
        for (const auto& entry : other.data_) {
            if (!entry.second)
                continue;
            Object* copy = entry.second->clone();
            if (auto* copied = dynamic_cast<GlyphData*>(copy))
                data_[entry.first] = copied;
            else if (copy)
                copy->release();
        }
        for (auto& entry : data_)
            entry.second->setParent(this);
    }
}

void Glyph::renewId()
{
    id = takeGlyphId();
}

int32_t Glyph::peekNextId()
{
    return glyphIdCounter();
}

void Glyph::setName(const std::string& newName)
{
    name = newName;
    nameAtom = otl::GlyphNameTable::idOf(newName);
}

void Glyph::addUnicode(int32_t u)
{
    if (!hasUnicode(u))
        unicodes.push_back(u);
}

void Glyph::setUnicode(int32_t u)
{
    unicodes.clear();
    unicodes.push_back(u);
}

void Glyph::removeUnicode(int32_t u)
{
    auto it = std::find(unicodes.begin(), unicodes.end(), u);
    if (it != unicodes.end())
        unicodes.erase(it);
}

bool Glyph::hasUnicode(int32_t u) const
{
    return std::find(unicodes.begin(), unicodes.end(), u) != unicodes.end();
}

bool Glyph::isGeneratedName() const
{
    if (name.empty())
        return true;
    return name[0] == '_' && std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// ---------------------------------------------------------------- layers

Layer* Glyph::layerByName(const std::string& layerName)
{
    SarnixData* sarnix = sarnixData();
    return sarnix ? sarnix->layerByName(layerName, false) : nullptr;
}

Layer* Glyph::activeLayer()
{
    SarnixData* sarnix = sarnixData();
    return sarnix ? sarnix->activeLayer() : nullptr;
}

const Layer* Glyph::activeLayer() const
{
    const SarnixData* sarnix = sarnixData();
    return sarnix ? sarnix->activeLayer() : nullptr;
}

namespace {

// The layer that metrics of that layer name go to: the named layer, or the
// active one for an empty name.
Layer* metricsLayer(Glyph& glyph, const std::string& layerName)
{
    return layerName.empty() ? glyph.activeLayer() : glyph.layerByName(layerName);
}

} // namespace

double Glyph::getWidth(const std::string& layerName)
{
    const Layer* layer = metricsLayer(*this, layerName);
    return layer && layer->hasWidth ? layer->width : width;
}

void Glyph::setWidth(double value, const std::string& layerName)
{
    Layer* layer = metricsLayer(*this, layerName);
    if (layer) {
        layer->hasWidth = true;
        layer->width = value;
    } else {
        width = value;
    }
}

double Glyph::getHeight(const std::string& layerName)
{
    const Layer* layer = metricsLayer(*this, layerName);
    return layer && layer->hasHeight ? layer->height : height;
}

void Glyph::setHeight(double value, const std::string& layerName)
{
    Layer* layer = metricsLayer(*this, layerName);
    if (layer) {
        layer->hasHeight = true;
        layer->height = value;
    } else {
        height = value;
    }
}

double Glyph::getVsb() const
{
    const Layer* layer = activeLayer();
    return layer && layer->hasVsb ? layer->vsb : vsb;
}

void Glyph::setVsb(double value)
{
    if (Layer* layer = activeLayer()) {
        layer->hasVsb = true;
        layer->vsb = value;
    } else {
        vsb = value;
    }
}

// ------------------------------------------------------------------ data

bool Glyph::hasData(int32_t kind) const
{
    return data_.count(kind) != 0;
}

GlyphData* Glyph::data(int32_t kind) const
{
    auto it = data_.find(kind);
    return it == data_.end() ? nullptr : it->second;
}

void Glyph::setData(GlyphData* d)
{
    if (!d)
        return;
    GlyphData*& slot = data_[d->kind()];
    if (slot && slot != d)
        slot->release();
    slot = d;
}

GlyphData* Glyph::dataOfKind(int32_t kind)
{
    if (GlyphData* present = data(kind))
        return present;
    GlyphData* created = nullptr;
    if (kind == dtSarnix)
        created = new SarnixData;
    else if (kind == dtTrueType)
        created = new TrueTypeData;
    else
        return nullptr;
    data_[kind] = created;
    return created;
}

SarnixData* Glyph::sarnixData() const
{
    return static_cast<SarnixData*>(data(dtSarnix));
}

TrueTypeData* Glyph::trueTypeData() const
{
    return static_cast<TrueTypeData*>(data(dtTrueType));
}

SarnixData* Glyph::ensureSarnixData()
{
    return static_cast<SarnixData*>(dataOfKind(dtSarnix));
}

TrueTypeData* Glyph::ensureTrueTypeData()
{
    return static_cast<TrueTypeData*>(dataOfKind(dtTrueType));
}

bool Glyph::removeData(int32_t kind)
{
    if (kind == dtNone) {
        if (data_.empty())
            return false;
        releaseAllData();
        return true;
    }
    auto it = data_.find(kind);
    if (it == data_.end())
        return false;
    if (it->second)
        it->second->release();
    data_.erase(it);
    return true;
}

bool Glyph::keepData(int32_t kind)
{
    auto it = data_.find(kind);
    if (it == data_.end())
        return false;
    GlyphData* kept = it->second;
    data_.erase(it);
    releaseAllData();
    data_[kind] = kept;
    return true;
}

void Glyph::modified(int32_t kind)
{
    if (GlyphData* changed = data(kind))
        changed->updated();
    for (auto it = data_.begin(); it != data_.end();) {
        if (it->first != kind && it->second && it->second->modified()) {
            it->second->release();
            it = data_.erase(it);
        } else {
            ++it;
        }
    }
}

bool Glyph::hasContent(bool prepareExport) const
{
    if (!components.empty() && !prepareExport)
        return true;
    for (const auto& entry : data_)
        if (entry.second && entry.second->hasBody(prepareExport))
            return true;
    return false;
}

std::list<Component>::iterator Glyph::findComponent(const std::string& baseName)
{
    return std::find_if(components.begin(), components.end(),
                        [&](const Component& c) { return c.baseGlyph == baseName; });
}

void Glyph::transform(const Matrix& matrix, bool layerFlag)
{
    if (matrix.isIdentity())
        return;
    for (Component& component : components)
        component.matrix.multiply(matrix);
    for (auto& entry : data_)
        if (entry.second)
            entry.second->transform(matrix, layerFlag);
    Matrix linear = matrix;
    linear.xOffset = linear.yOffset = 0.0;
    width = Point(width, 0).transformed(linear).x;
    height = Point(0, height).transformed(linear).y;
}

} // namespace sx
