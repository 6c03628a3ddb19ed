/*
 * Starts the windowed program: help and version are answered before Qt opens, then the arguments
 * Qt leaves are parsed, the messenger, application state, surfaces and main window are built, the
 * app folder is made under Documents, settings are loaded and the event loop runs. The messenger
 * starts without a parent and is pointed at the window once the window exists.
 */
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <iostream>
#include <system_error>

#include "app/AppState.h"
#include "app/Calculate.h"
#include "app/SettingsFileForm.h"
#include "app/Surfaces.h"
#include "app/WindowProgram.h"
#include "output/SettingsFile.h"
#include "ui/CommandLineLayout.h"
#include "ui/MainWindow.h"
#include "ui/QtMessenger.h"
#include "ui/SystemNumberFormat.h"

int main(int argc, char** argv) {
    // Help and version need no display: they are answered before the window system is opened.
    const plandor::TWindowArguments early = plandor::ParseWindowArguments({argv + 1, argv + argc});
    if (early.help) {
        std::cout << plandor::WindowHelpText();
        return 0;
    }
    if (early.version) {
        std::cout << "plandor " << PLANDOR_VERSION << '\n';
        return 0;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName("Plandor");
    QApplication::setApplicationVersion(PLANDOR_VERSION);
    QGuiApplication::setDesktopFileName("io.github.plandor.Plandor");
    // Qt has taken its own options out by now.
    std::vector<std::string> args;
    for (const QString& a : QApplication::arguments().mid(1)) args.push_back(a.toStdString());
    const plandor::TWindowArguments arguments = plandor::ParseWindowArguments(args);
    // A bad argument ends the program with code 2 before any window is built.
    if (!arguments.error.empty()) {
        std::cerr << "plandor: " << arguments.error << "\nTry 'plandor --help'.\n";
        return 2;
    }

    plandor::TQtMessenger messenger(nullptr);
    // Every text-number conversion uses the system locale's separators from here on.
    plandor::TAppState app(messenger, plandor::SystemNumberFormat());
    plandor::TSurfaces surfaces;
    plandor::TMainWindow window(app, surfaces);
    messenger.SetParent(&window);

    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a Documents location, the home folder holds the app folder.
    if (documents.isEmpty()) documents = QDir::homePath();
    // A failed folder creation is shown with the system error's text, and start-up carries on.
    if (const plandor::TFileResult made =
            plandor::MakeAppFolder(documents.toStdString(), window.Files().AppFolder);
        !made)
        messenger.ShowMessageWindow("Could not create the folder " + window.Files().AppFolder,
                                    std::generic_category().message(made.SystemError), 0);
    // The callback recalculates quietly (quiet is true) once settings are applied.
    plandor::LoadSettings(app, surfaces, window.Files(), [&] { plandor::Calculate(app, surfaces, true); });

    window.SelectLayoutType(app.LayoutType);
    // A layout file named on the command line is opened when the window becomes active.
    if (!arguments.layoutFile.empty()) plandor::OpenLayoutWhenActive(window, app, surfaces, arguments.layoutFile);
    window.show();
    window.activateWindow();  // without a window manager (xvfb) nothing else would, and calculations wait for it
    return application.exec();
}
