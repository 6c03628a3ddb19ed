/*
 * Opens a layout named on the command line once the window is ready for calculations. If the form
 * state is already ready, the file opens at once. Otherwise a helper object, parented to the
 * window, waits for the window's first activation, opens the file and then deletes itself.
 */
#include "ui/CommandLineLayout.h"

#include <QEvent>
#include <QMetaObject>
#include <QObject>

#include "app/AppState.h"
#include "app/WindowProgram.h"
#include "ui/MainWindow.h"

namespace plandor {

namespace {

// Every open refreshes the widgets from the changed state afterwards.
void Open(TMainWindow& window, TAppState& app, TSurfaces& surfaces, const std::string& path) {
    OpenCommandLineLayout(app, surfaces, window.Files(), path);
    window.RefreshFromState();
}

// Waits for the window's first activation, then opens the file after the window has handled it.
class TLayoutOpener : public QObject {
  public:
    TLayoutOpener(TMainWindow& window, TAppState& app, TSurfaces& surfaces, std::string path)
        : QObject(&window), FWindow(window), FApp(app), FSurfaces(surfaces), FPath(std::move(path)) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &FWindow && event->type() == QEvent::WindowActivate) {
            // The filter is removed at once, so later activations do nothing. The open is queued,
            // so it runs after TMainWindow::event has handled this activation and set the form
            // ready.
            FWindow.removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    Open(FWindow, FApp, FSurfaces, FPath);
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        // The event is never consumed, because the window must still see its activation.
        return false;
    }

  private:
    TMainWindow& FWindow;
    TAppState& FApp;
    TSurfaces& FSurfaces;
    std::string FPath;
};

}  // namespace

void OpenLayoutWhenActive(TMainWindow& window, TAppState& app, TSurfaces& surfaces, const std::string& path) {
    if (app.Form.Ready)
        Open(window, app, surfaces, path);
    else
        new TLayoutOpener(window, app, surfaces, path);
}

}  // namespace plandor
