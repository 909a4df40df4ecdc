#include "app/ApplicationSetup.h"
#include "app/MainWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    braxel::prepareInterfaceZoom();
    QApplication app(argc, argv);
    braxel::setupApplication(app);

    MainWindow window;
    window.show();
    return app.exec();
}
