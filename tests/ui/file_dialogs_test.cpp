/*
 * Checks that saving a layout through the real window, with Qt's own file dialog, asks before
 * replacing an existing file and then writes or keeps files according to the answer. Each row
 * writes a known pump.layout into a fresh temporary folder, fills the cone fields and triggers
 * SaveDefinitionItem. A zero-delay timer started just before that call drives the modal file
 * dialog from inside its event loop, and a nested timer answers the replace prompt from the
 * prompt's own loop. What the timers capture (dialog title, proposed name, prompt text) is checked
 * only after the trigger returns.
 */
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "WindowFixture.h"
#include "app/AppState.h"
#include "app/Surfaces.h"
#include "ui/MainWindow.h"
#include "ui/QtFileDialogs.h"

using namespace plandor;

namespace {

// The visible window of type T, or nullptr.
template <class T>
T* Shown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
}

// A missing or unreadable file gives an empty array, so a check against expected contents simply
// fails.
QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Drives Qt's own file dialog (the widget one; the platform's native dialog cannot be scripted) in
// the real window. Every wait has a timeout, and a watchdog closes whatever dialog is still up, so
// a missing dialog or prompt fails the test instead of hanging it.
class FileDialogsTest : public TWindowFixture {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void saveDefinitionAsksBeforeReplacing_data();
    void saveDefinitionAsksBeforeReplacing();

  private:
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<TQtFileDialogs> dialogs;
};

// Each row gets a new empty folder as the application folder. The dialogs are built with
// nativeDialogs false so that the widget dialog exists as child widgets that can be found and
// typed into.
void FileDialogsTest::init() {
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    OpenWindow([this] {
        window->Files().AppFolder = folder->path().toStdString() + "/";
        dialogs = std::make_unique<TQtFileDialogs>(window.get(), /*nativeDialogs=*/false);
        window->SetFileDialogs(*dialogs);
    });
}

// The window was handed a reference to dialogs, so it is closed before dialogs is destroyed; the
// folder goes last.
void FileDialogsTest::cleanup() {
    CloseWindow();
    dialogs.reset();
    folder.reset();
}

// Both "pump" rows collide with the file written by the test and differ only in the prompt's
// answer; "fresh" must save without any prompt.
void FileDialogsTest::saveDefinitionAsksBeforeReplacing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");  // the prompt's button; NoButton: no prompt expected
    QTest::newRow("existing, replace") << "pump" << int(QMessageBox::Yes);
    QTest::newRow("existing, keep") << "pump" << int(QMessageBox::No);
    QTest::newRow("new name") << "fresh" << int(QMessageBox::NoButton);
}

void FileDialogsTest::saveDefinitionAsksBeforeReplacing() {
    QFETCH(QString, typed);
    QFETCH(int, answer);
    const QString existing = folder->path() + "/pump.layout";
    // These old contents must survive a No answer or a new name byte for byte.
    const QByteArray old = "[DIMENSIONS]\nTopDiameter=99\n";
    {
        QFile f(existing);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    // The form texts are set directly, so the saved file must contain TopDiameter=10 from
    // ConeTopDiameter.
    app->Form["ConeTopDiameter"].text = "10";
    app->Form["ConeBottomDiameter"].text = "20";
    app->Form["ConeHeight"].text = "10";

    // Timers scheduled below die with this object, so none outlives the test function.
    QObject scope;
    bool timedOut = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [&] {
        timedOut = true;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    });
    watchdog.start(30000);

    QString prompt, proposed, title;
    bool driven = false;
    // A failed QVERIFY inside this lambda only returns from the lambda, so driven is set last to
    // show that the whole script ran.
    QTimer::singleShot(0, &scope, [&] {
        QFileDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = Shown<QFileDialog>()) != nullptr, 10000);
        title = dialog->windowTitle();
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        proposed = name->text();
        name->clear();
        QTest::keyClicks(name, typed);
        // Without this, the open completer popup would take the click meant for Save.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();  // the name completer
        if (answer != QMessageBox::NoButton) {
            // Scheduled before Save is clicked: the replace prompt runs its own modal loop inside
            // that click, and this timer fires from there. The QPointer notices if the file dialog
            // is destroyed while the prompt is answered.
            QTimer::singleShot(0, &scope, [&, dialog = QPointer<QFileDialog>(dialog)] {
                QMessageBox* box = nullptr;
                QTRY_VERIFY_WITH_TIMEOUT((box = Shown<QMessageBox>()) != nullptr, 10000);
                prompt = box->text();
                box->button(QMessageBox::StandardButton(answer))->click();
                // "No" leaves the file dialog open for another name; the user then cancels.
                if (answer == QMessageBox::No) {
                    // Lets the prompt close and control return to the file dialog before checking
                    // that it is still shown.
                    QTest::qWait(50);
                    QVERIFY(dialog && dialog->isVisible());
                    dialog->reject();
                }
            });
        }
        auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
        QVERIFY(buttons && buttons->button(QDialogButtonBox::Save));
        QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
        driven = true;
    });
    window->findChild<QAction*>("SaveDefinitionItem")->trigger();
    // trigger returns only after every modal loop has ended; stopping here keeps the watchdog from
    // firing into a later row.
    watchdog.stop();

    QVERIFY(!timedOut);
    QVERIFY(driven);
    QCOMPARE(title, QString("Save Layout File"));
    QCOMPARE(proposed, QString("layout.layout"));
    // New name: the window title shows the new file, and pump.layout is left untouched.
    if (answer == QMessageBox::NoButton) {
        QVERIFY(prompt.isEmpty());
        QVERIFY(Contents(folder->path() + "/fresh.layout").contains("TopDiameter=10\n"));
        QCOMPARE(window->windowTitle(), QString("Plandor [fresh.layout]"));
        QCOMPARE(Contents(existing), old);
        return;
    }
    QVERIFY2(prompt.contains("pump.layout") && prompt.contains("replace"), qPrintable(prompt));
    if (answer == QMessageBox::Yes) {
        QVERIFY(Contents(existing).contains("TopDiameter=10\n"));
        QCOMPARE(window->windowTitle(), QString("Plandor [pump.layout]"));
    } else {
        QCOMPARE(Contents(existing), old);
        // Nothing was saved, so the window keeps its title without a file name.
        QCOMPARE(window->windowTitle(), QString("Plandor by Varnel Software"));
    }
}

int main(int argc, char** argv) {
    return RunWidgetTests<FileDialogsTest>(argc, argv);
}
#include "file_dialogs_test.moc"
