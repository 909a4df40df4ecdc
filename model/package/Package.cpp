#include "model/package/Package.h"

#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/font/Style.h"

#include <QHash>

namespace {

// Engine package serial -> package (not counted). Main thread only.
QHash<qint32, PackageImpl*>& packageRegistry()
{
    static QHash<qint32, PackageImpl*> registry;
    return registry;
}

} // namespace

// --- PackageImpl --------------------------------------------------------------

PackageImpl::PackageImpl(sx::FontFace* sxPackage)
    : m_sxPackage(sxPackage)
{
    if (m_sxPackage && m_sxPackage->serial != 0)
        packageRegistry().insert(m_sxPackage->serial, this);
}

PackageImpl::~PackageImpl()
{
    if (m_sxPackage) {
        auto& registry = packageRegistry();
        const auto it = registry.find(m_sxPackage->serial);
        if (it != registry.end() && it.value() == this)
            registry.erase(it);
    }
}

void PackageImpl::registerSxPackage()
{
    // Serial 0 is never registered; a face that drew it takes another.
    if (m_sxPackage->serial == 0)
        m_sxPackage->renumber();
    packageRegistry().insert(m_sxPackage->serial, this);
}

sx::FontFace* PackageImpl::ensureSxPackage()
{
    if (!m_sxPackage) {
        sx::Ref<sx::Style> style = sx::Ref<sx::Style>::adopt(new sx::Style);
        sx::Ref<sx::Font> font = sx::Ref<sx::Font>::adopt(new sx::Font);
        m_ownSxPackage = std::make_unique<sx::FontFace>(style.get(), font.get());
        m_sxPackage = m_ownSxPackage.get();
        registerSxPackage();
    }
    return m_sxPackage;
}

double PackageImpl::upm() const
{
    if (m_sxPackage && m_sxPackage->style && m_sxPackage->style->metrics.upm > 0)
        return m_sxPackage->style->metrics.upm;
    return 1000.0;
}

PackageMaster* PackageImpl::findMaster(const QString& name) const
{
    for (const auto& m : m_masters) {
        if (m->name == name)
            return m.get();
    }
    return nullptr;
}

PackageMaster* PackageImpl::appendMaster(const PackageMaster& master)
{
    m_masters.push_back(std::make_unique<PackageMaster>(master));
    return m_masters.back().get();
}

PackageMaster* PackageImpl::currentMaster()
{
    if (m_currentMaster)
        return m_currentMaster;
    if (m_masters.empty())
        appendMaster(PackageMaster(QStringLiteral("Body")));
    m_currentMaster = findMaster(m_currentMasterName);
    if (!m_currentMaster) {
        m_currentMaster = m_masters.front().get();
        m_currentMasterName = m_currentMaster->name;
    }
    return m_currentMaster;
}

bool PackageImpl::setMaster(const QString& name)
{
    m_currentMasterName = name;
    m_currentMaster = nullptr;
    counterGuides = currentMaster()->guidelines.size();
    return true;
}

// --- bxPackage ----------------------------------------------------------------

bxPackage::bxPackage(const bxObject& object)
    : bxObject(dynamic_cast<PackageImpl*>(object.impl()))
{
}

bxPackage::bxPackage(PackageImpl* impl)
    : bxObject(impl)
{
}

bxPackage::bxPackage(sx::FontFace* sxPackage)
{
    if (!sxPackage || sxPackage->serial == 0)
        return;
    const bxPackage found = registered(sxPackage);
    *this = found.isValid() ? found : bxPackage(new PackageImpl(sxPackage));
    packageImpl()->initialize();
}

bxPackage bxPackage::create()
{
    bxPackage package(new PackageImpl);
    package.packageImpl()->initialize();
    return package;
}

bxPackage bxPackage::registered(const sx::FontFace* sxPackage)
{
    if (!sxPackage || sxPackage->serial == 0)
        return bxPackage();
    const bxPackage found(packageRegistry().value(sxPackage->serial));
    return found.isValid() ? found : bxPackage();
}

bxPackage bxPackage::registeredSerial(qint32 serial)
{
    if (serial == 0)
        return bxPackage();
    const bxPackage found(packageRegistry().value(serial));
    return found.isValid() ? found : bxPackage();
}

PackageImpl* bxPackage::packageImpl() const
{
    return isNull() ? nullptr : static_cast<PackageImpl*>(impl());
}

sx::FontFace* bxPackage::sxPackage() const
{
    PackageImpl* p = packageImpl();
    return p ? p->ensureSxPackage() : nullptr;
}

int bxPackage::sxId() const
{
    PackageImpl* p = packageImpl();
    return p && p->existingSxPackage() ? p->existingSxPackage()->serial : 0;
}

double bxPackage::upm() const
{
    PackageImpl* p = packageImpl();
    return p ? p->upm() : 1000.0;
}

QString bxPackage::master() const
{
    PackageImpl* p = packageImpl();
    return p ? p->currentMaster()->name : QString();
}

bool bxPackage::setMaster(const QString& name)
{
    PackageImpl* p = packageImpl();
    return p && p->setMaster(name);
}

QStringList bxPackage::masters() const
{
    QStringList names;
    if (PackageImpl* p = packageImpl()) {
        for (const auto& m : p->masterRecords())
            names << m->name;
    }
    return names;
}

bool bxPackage::hasMaster(const QString& name) const
{
    PackageImpl* p = packageImpl();
    return p && p->findMaster(name);
}

QString bxPackage::getLayerName() const
{
    PackageImpl* p = packageImpl();
    if (!p || !p->existingSxPackage())
        return QStringLiteral("Body");
    const QString name = p->currentMaster()->name;
    return name.isEmpty() ? QStringLiteral("Body") : name;
}

LayerViewState bxPackage::instanceAttributes() const
{
    const PackageImpl* p = packageImpl();
    return p ? p->instanceAttributes : PackageImpl::defaultInstanceAttributes();
}

void bxPackage::setInstanceAttributes(const LayerViewState& state)
{
    if (PackageImpl* p = packageImpl())
        p->instanceAttributes = state;
}

ProgressNotifier* bxPackage::progressNotifier() const
{
    PackageImpl* p = packageImpl();
    return p ? &p->progressNotifier : nullptr;
}

sx::Font* PackageImpl::existingSxFont() const
{
    return m_sxPackage ? m_sxPackage->font : nullptr;
}
