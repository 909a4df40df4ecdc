#include "model/variations/Interpolation.h"

int prepareInterpolation(MatchContext& prepared, const QString& glyphName, const QList<bxPackage>& masters,
                         unsigned /*reserved*/, int option)
{
    if (masters.isEmpty())
        return 0;
    return buildMatchContext(prepared, glyphName, masters, option);
}

bool interpolateInstance(const mutatorNS::Location& instance, const MatchContext& prepared, sx::Layer& out)
{
    return blendMasterLayers(instance, prepared, out);
}

void instanceFromAxisMap(const QMap<QString, double>& axes, mutatorNS::Location& instance)
{
    instance.clear();
    for (auto it = axes.cbegin(); it != axes.cend(); ++it)
        instance.emplace(it.key().toLower().toStdString(), sx::AxisCoordinate(it.value()));
}
