#pragma once

// The main window under test with the state behind it, made and shown as the program does, and the
// main function every widget test shares.
#include <QApplication>
#include <QLineEdit>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/AppState.h"
#include "app/Messenger.h"
#include "app/Surfaces.h"
#include "ui/MainWindow.h"

namespace plandor {

class TWindowFixture : public QObject {
  protected:
    // Makes the state and the window, lets `configure` set it up (folders, scripted dialogs, size),
    // selects the cone, shows the window and gives it the focus (no window manager under xvfb does).
    void OpenWindow(const std::function<void()>& configure = {}) {
        messages = std::make_unique<RecordingMessenger>();
        app = std::make_unique<TAppState>(*messages, TNumberFormat{".", ","});
        surfaces = std::make_unique<TSurfaces>();
        window = std::make_unique<TMainWindow>(*app, *surfaces);
        if (configure) configure();
        window->SelectLayoutType(app->LayoutType);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void CloseWindow() {
        window.reset();
        surfaces.reset();
        app.reset();
        messages.reset();
    }
    // Types `text` into a field as a user does and commits it with Tab: the focus leaves the field.
    void Commit(const char* name, const QString& text) { Type(name, text, Qt::Key_Tab); }
    // Types `text` into a field and presses Return, which commits it and calculates.
    void CommitAndCalculate(const char* name, const QString& text) { Type(name, text, Qt::Key_Return); }
    void Type(const char* name, const QString& text, Qt::Key last) {
        auto* edit = window->findChild<QLineEdit*>(name);
        QVERIFY2(edit, name);
        // A user clicks into the field: the window is the active one before the field takes the focus.
        if (!window->isActiveWindow()) {
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
        }
        edit->setFocus();
        QVERIFY2(edit->hasFocus(), name);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, last);
    }

    std::unique_ptr<RecordingMessenger> messages;
    std::unique_ptr<TAppState> app;
    std::unique_ptr<TSurfaces> surfaces;
    std::unique_ptr<TMainWindow> window;
};

// Under xvfb there is no desktop session: without a bus address libdbus starts one itself, and its
// reader thread's buffer is reported as a leak at exit. The windows need no bus.
template <class Test>
int RunWidgetTests(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    QApplication application(argc, argv);
    QApplication::setApplicationVersion(PLANDOR_VERSION);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace plandor
