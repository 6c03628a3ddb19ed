#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <system_error>

#include "app/AppState.h"
#include "app/Calculate.h"
#include "app/SettingsFileForm.h"
#include "app/Surfaces.h"
#include "output/SettingsFile.h"
#include "ui/MainWindow.h"
#include "ui/QtMessenger.h"
#include "ui/SystemNumberFormat.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Plandor");
    QApplication::setApplicationVersion(PLANDOR_VERSION);

    plandor::TQtMessenger messenger(nullptr);
    plandor::TAppState app(messenger, plandor::SystemNumberFormat());
    plandor::TSurfaces surfaces;
    plandor::TMainWindow window(app, surfaces);
    messenger.SetParent(&window);

    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) documents = QDir::homePath();
    if (const plandor::TFileResult made =
            plandor::MakeAppFolder(documents.toStdString(), window.Files().AppFolder);
        !made)
        messenger.ShowMessageWindow("Could not create the folder " + window.Files().AppFolder,
                                    std::generic_category().message(made.SystemError), 0);
    plandor::LoadSettings(app, surfaces, window.Files(), [&] { plandor::Calculate(app, surfaces, true); });

    window.SelectLayoutType(app.LayoutType);
    window.show();
    window.activateWindow();  // without a window manager (xvfb) nothing else would, and calculations wait for it
    return application.exec();
}
