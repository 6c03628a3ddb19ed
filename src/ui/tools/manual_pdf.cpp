// plandor-manual-pdf OUTPUT.pdf: prints the user manual compiled into the program (the pages the
// help window shows) into one PDF. Run by the build with QT_QPA_PLATFORM=offscreen; exits 1 with
// the reason when a page or picture is missing, so a broken manual stops the build.
#include <QGuiApplication>
#include <iostream>

#include "ui/ManualPages.h"

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2) {
        std::cerr << "usage: plandor-manual-pdf OUTPUT.pdf\n";
        return 2;
    }
    QString error;
    if (!plandor::WriteManualPdf(args[1], error)) {
        std::cerr << "plandor-manual-pdf: " << error.toStdString() << '\n';
        return 1;
    }
    return 0;
}
