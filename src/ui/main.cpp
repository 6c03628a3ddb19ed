#include <QApplication>

#include "core/AppState.h"
#include "core/Surfaces.h"
#include "ui/MainWindow.h"
#include "ui/QtMessenger.h"
#include "ui/SystemNumberFormat.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Plandor");

    plandor::TQtMessenger messenger(nullptr);
    plandor::TAppState app(messenger, plandor::SystemNumberFormat());
    plandor::TSurfaces surfaces;
    plandor::TMainWindow window(app, surfaces);
    messenger.SetParent(&window);
    window.SelectLayoutType(app.LayoutType);
    window.show();
    window.activateWindow();  // without a window manager (xvfb) nothing else would, and calculations wait for it
    return application.exec();
}
