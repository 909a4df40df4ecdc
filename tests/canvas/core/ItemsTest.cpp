#include "canvas/core/Items.h"
#include "model/package/Command.h"
#include "model/package/Package.h"
#include "model/workspace/HistoryController.h"

#include <gtest/gtest.h>

#include <QObject>

namespace {

TEST(ItemsHub, RelaysThePackageReportsOfTheModel)
{
    bxItems* hub = bxItems::instance();
    EXPECT_TRUE(bxItems::exists());
    EXPECT_EQ(bxItems::instance(), hub);

    QObject context;
    QStringList heard;
    QObject::connect(hub, &bxItems::kerningChanged, &context,
                     [&](int id, const sx::KerningObjectPair* pair, double value) {
                         heard << QStringLiteral("changed %1 %2 %3").arg(id).arg(pair ? int(pair->right.id) : -1).arg(value);
                     });
    QObject::connect(hub, &bxItems::kerningDeleted, &context, [&](int id, const sx::KerningObjectPair& pair) {
        heard << QStringLiteral("deleted %1 %2").arg(id).arg(pair.left.id);
    });
    QObject::connect(hub, &bxItems::kerningPairsChanged, &context, [&](int id, const sx::Kerning::PairMap& pairs) {
        heard << QStringLiteral("pairs %1 %2").arg(id).arg(pairs.size());
    });
    QObject::connect(hub, &bxItems::featuresChanged, &context, [&](int id) { heard << QStringLiteral("features %1").arg(id); });
    QObject::connect(hub, &bxItems::glyphsUpdated, &context, [&](int id, const QList<bxObject>& glyphs) {
        heard << QStringLiteral("glyphs %1 %2").arg(id).arg(glyphs.size());
    });
    QObject::connect(hub, &bxItems::signalProgressValue, &context, [&](int v) { heard << QStringLiteral("progress %1").arg(v); });

    const sx::KerningObjectPair pair(sx::KerningObject::glyph(7), sx::KerningObject::glyph(9));
    bxItemsNotices::kerningChanged(3, &pair, -40);
    bxItemsNotices::kerningChanged(3, nullptr, 0);
    bxItemsNotices::kerningDeleted(4, pair);
    bxItemsNotices::kerningPairsChanged(5, {{pair, 1.0}});
    bxItemsNotices::featuresChanged(6);
    bxItemsNotices::glyphsUpdated(8, {bxObject(), bxObject()});
    bxItems::processProgress(42);
    EXPECT_EQ(heard, QStringList({"changed 3 9 -40", "changed 3 -1 0", "deleted 4 7", "pairs 5 1", "features 6",
                                  "glyphs 8 2", "progress 42"}));
}

class RunCounter : public CommandImpl {
public:
    explicit RunCounter(int* runs) : m_runs(runs) {}
    void execute() override { ++*m_runs; }

private:
    int* m_runs;
};

TEST(ItemsHub, CommandRequestsReachTheHistoryController)
{
    bxItems::instance();  // the hub connects itself to the controller, once
    EXPECT_FALSE(bxHistoryController::instance()->connectHub(bxItems::instance()));
    int runs = 0;
    bxPackage package = bxPackage::create();
    emit bxItems::instance()->executeObjectCommandRequest("Add glyph", package, bxCommand(new RunCounter(&runs)));
    EXPECT_EQ(runs, 1);  // ran before the emission returned
    EXPECT_EQ(bxHistoryController::instance()->steps().back().second, QStringLiteral("Add glyph"));
    package.release();
}

} // namespace
