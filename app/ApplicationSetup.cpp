#include "app/ApplicationSetup.h"

#include <QCoreApplication>

namespace braxel {

void setupApplication(QCoreApplication& app)
{
    app.setOrganizationName(QString::fromLatin1(kOrganisationName));
    app.setApplicationName(QString::fromLatin1(kApplicationName));
}

} // namespace braxel
