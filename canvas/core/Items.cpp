#include "canvas/core/Items.h"

#include "model/workspace/HistoryController.h"

namespace {
bxItems* hub = nullptr;
}

bxItems* bxItems::instance()
{
    // Never deleted: listeners may hold connections while the process ends.
    if (!hub)
        hub = new bxItems;
    return hub;
}

bool bxItems::exists()
{
    return hub != nullptr;
}

void bxItems::processProgress(int value)
{
    emit instance()->signalProgressValue(value);
}

bxItems::bxItems()
{
    // Signal to signal: listeners here hear the model's reports as they are
    // made, with the same arguments.
    auto* notices = bxItemsNotices::instance();
    connect(notices, &bxItemsNotices::kerningValueChanged, this, &bxItems::kerningChanged);
    connect(notices, &bxItemsNotices::kerningPairsValuesChanged, this, &bxItems::kerningPairsChanged);
    connect(notices, &bxItemsNotices::kerningPairDeleted, this, &bxItems::kerningDeleted);
    connect(notices, &bxItemsNotices::packageFeaturesChanged, this, &bxItems::featuresChanged);
    connect(notices, &bxItemsNotices::packageGlyphsUpdated, this, &bxItems::glyphsUpdated);
    // Command requests are recorded and run by the history controller.
    bxHistoryController::instance()->connectHub(this);
}
