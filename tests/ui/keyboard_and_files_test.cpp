/*
 * Drives the main window by keyboard, menus and scripted file dialogs: Enter in a field commits
 * and calculates, focused buttons respond to Return, Enter and Space, bad numbers are reported,
 * Quit and Open ask about unsaved edits, a layout file reopens on its own page, and the File menu
 * lists recent layouts. It also checks that menu items have their own mnemonics, that saves name
 * their file on the status line, and that the save question offers three buttons. ScriptedDialogs
 * stands in for the file dialogs: each Open or Save returns the next queued path and records what
 * it was asked, while the fixture's messages records each message and returns a preset answer.
 * Screenshot writes pictures only when PLANDOR_SCREENSHOTS names a folder.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QPainter>
#include <QPixmap>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <set>

#include "WindowFixture.h"
#include "app/FileDialogs.h"
#include "app/KeyboardCommands.h"
#include "app/UnsavedLayout.h"
#include "ui/QtMessenger.h"
#include "ui/TMy.h"

using namespace plandor;

namespace {
// Answers the window's dialogs with scripted paths and keeps the names they proposed.
class ScriptedDialogs : public FileDialogs {
  public:
    // Counts calls, so a test can show that a cancelled question never reached the dialog.
    std::string OpenFile(const std::string&, const std::string&, const std::string&) override {
        ++opens;
        return Next();
    }
    // Keeps the proposed name so a test can check what the window suggested.
    std::string SaveFile(const std::string&, const std::string&, const std::string&, const std::string& proposed,
                         bool) override {
        proposals << QString::fromStdString(proposed);
        return Next();
    }
    QStringList answers, proposals;
    int opens = 0;

  private:
    // Takes answers from the front of the queue; once the queue is used up it returns an empty
    // string, the answer a test uses for a cancelled dialog.
    std::string Next() { return answers.isEmpty() ? std::string() : answers.takeFirst().toStdString(); }
};
}  // namespace

class KeyboardAndFilesTest : public TWindowFixture {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void enterInAFieldCommitsItAndCalculates();
    void enterOrSpaceOnAFocusedButtonPressesIt_data();
    void enterOrSpaceOnAFocusedButtonPressesIt();
    void enterWithABadNumberReportsItOnce();
    void quitWithUnsavedEditsAsksSaveDiscardOrCancel_data();
    void quitWithUnsavedEditsAsksSaveDiscardOrCancel();
    void loadingOverUnsavedEditsAsksFirst();
    void aLayoutFileOpensOnItsOwnPage();
    void recentLayoutsOnTheFileMenu();
    void everyMenuAndItemHasAMnemonicOfItsOwn();
    void savesNameTheirFileOnTheStatusLine();
    void theSaveQuestionOffersSaveDiscardAndCancel();

  private:
    QAction* Action(const char* name) { return window->findChild<QAction*>(name); }
    QString Text(const char* name) { return window->findChild<QLineEdit*>(name)->text(); }
    QString Status() { return window->findChild<QLabel*>("StatusLabel")->text(); }
    // A shown results panel is the sign that a calculation ran.
    bool ResultsShown() { return !window->findChild<QWidget*>("RegularDataDisplay")->isHidden(); }
    // Commits the three cone fields without calculating; enterInAFieldCommitsItAndCalculates
    // checks that the results stay hidden afterwards.
    void TypeCone() {
        Commit("ConeTopDiameter", "10");
        Commit("ConeBottomDiameter", "20");
        Commit("ConeHeight", "10");
    }
    // Opens a menu of the menu bar as a user does (Alt and its letter) and answers the popup.
    QMenu* PopUp(Qt::Key key) {
        QTest::keyClick(window.get(), key, Qt::AltModifier);
        // Waits up to 2 seconds for a popup and returns null if none opens.
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000)) return nullptr;
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());  // null fails the caller
    }
    void CloseMenus() {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
    void Screenshot(const QString& name) {
        // PLANDOR_SCREENSHOTS=<folder> keeps a picture of the screen for a person to look at.
        // The window with the menus and message windows open over it, each drawn as it renders.
        const QString shots = qEnvironmentVariable("PLANDOR_SCREENSHOTS");
        if (shots.isEmpty()) return;
        // The window is grabbed first, then each other visible top-level widget is drawn over it
        // at its offset from the window, so open menus and message windows appear where they are
        // on screen.
        QPixmap shot = window->grab();
        QPainter painter(&shot);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != window.get() && top->isVisible())
                painter.drawPixmap(top->geometry().topLeft() - window->geometry().topLeft(), top->grab());
        painter.end();
        QVERIFY(shot.save(shots + "/" + name));
    }

    std::unique_ptr<QTemporaryDir> folder;
    // One test object serves every test function, so init empties the queue, the proposals and the
    // open count before each one.
    ScriptedDialogs dialogs;
};

void KeyboardAndFilesTest::init() {
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    dialogs.answers.clear();
    dialogs.proposals.clear();
    dialogs.opens = 0;
    OpenWindow([this] {
        window->Files().AppFolder = folder->path().toStdString() + "/";
        window->SetFileDialogs(dialogs);
    });
}

void KeyboardAndFilesTest::cleanup() {
    CloseMenus();
    CloseWindow();
    folder.reset();
}

void KeyboardAndFilesTest::enterInAFieldCommitsItAndCalculates() {
    TypeCone();
    QVERIFY(!ResultsShown());  // Tab commits without calculating
    // "2*5" is evaluated and rewritten as 10. The two radii fit twice the slant with radii 5 and
    // 10: 2·√(5²+10²) = 22.3607, and with height 20, 2·√(5²+20²) = 41.2311.
    CommitAndCalculate("ConeHeight", "2*5");
    QCOMPARE(Text("ConeHeight"), QString("10"));  // committed: read and rewritten
    QVERIFY(ResultsShown());
    QCOMPARE(window->findChild<QLabel*>("LargeRadius")->text(), QString("22.3607"));
    // Enter on a new value calculates the new part.
    CommitAndCalculate("ConeHeight", "20");
    QCOMPARE(window->findChild<QLabel*>("LargeRadius")->text(), QString("41.2311"));
    QVERIFY(messages->messages.empty());
}

void KeyboardAndFilesTest::enterOrSpaceOnAFocusedButtonPressesIt_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// Runs once for each of Return, Enter and Space, on the cone's Calculate button and then on the
// square page's plus button.
void KeyboardAndFilesTest::enterOrSpaceOnAFocusedButtonPressesIt() {
    QFETCH(int, key);
    TypeCone();
    auto* calculate = window->findChild<QPushButton*>("ConeCalculateButton");
    calculate->setFocus();
    QTest::keyClick(calculate, Qt::Key(key));
    QVERIFY(ResultsShown());

    // The counter of the square page steps by its focused buttons too.
    window->SelectLayoutType(kLayoutSquareToRound);
    auto* plus = window->findChild<QPushButton*>("PlusButton");
    plus->setFocus();
    QTest::keyClick(plus, Qt::Key(key));
    // One press of the focused plus button leaves the counter at 5.
    QCOMPARE(window->findChild<QLabel*>("NumberOfBendsLabel")->text(), QString("5"));
}

void KeyboardAndFilesTest::enterWithABadNumberReportsItOnce() {
    Commit("ConeTopDiameter", "10");
    Commit("ConeBottomDiameter", "20");
    // "10+" cannot be read, so exactly one Bad Number message appears, the text stays as typed and
    // nothing is calculated.
    CommitAndCalculate("ConeHeight", "10+");
    QCOMPARE(messages->messages.size(), size_t(1));
    QVERIFY(QString::fromStdString(messages->messages[0].title).startsWith("Bad Number"));
    QCOMPARE(Text("ConeHeight"), QString("10+"));
    QVERIFY(!ResultsShown());
    // Enter again on the same text: the calculation reads it and says so, once.
    QTest::keyClick(window->findChild<QLineEdit*>("ConeHeight"), Qt::Key_Return);
    QCOMPARE(messages->messages.size(), size_t(2));
}

// The answer is the preset reply to the save question. No edits means no question at all, and a
// Save whose dialog is cancelled keeps the window open.
void KeyboardAndFilesTest::quitWithUnsavedEditsAsksSaveDiscardOrCancel_data() {
    QTest::addColumn<bool>("edit");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("savedAs");  // the save dialog's answer; empty: cancelled
    QTest::addColumn<bool>("closes");
    QTest::newRow("no edits") << false << int(mrNone) << QString() << true;
    QTest::newRow("Cancel") << true << int(mrCancel) << QString() << false;
    QTest::newRow("Discard") << true << int(mrNo) << QString() << true;
    QTest::newRow("Save") << true << int(mrYes) << QString("pump") << true;
    QTest::newRow("Save, dialog cancelled") << true << int(mrYes) << QString() << false;
}

void KeyboardAndFilesTest::quitWithUnsavedEditsAsksSaveDiscardOrCancel() {
    QFETCH(bool, edit);
    QFETCH(int, answer);
    QFETCH(QString, savedAs);
    QFETCH(bool, closes);
    auto* height = window->findChild<QLineEdit*>("ConeHeight");
    if (edit) {
        // Typed, not yet committed: Quit takes what the field shows.
        height->setFocus();
        QTest::keyClicks(height, "36");
    }
    messages->answer = answer;
    // An empty savedAs queues an empty path, which stands for a cancelled save dialog.
    dialogs.answers = {savedAs.isEmpty() ? QString() : folder->path() + "/" + savedAs};
    // Ctrl+Q is sent to the field, so the shortcut works while it is being edited.
    QTest::keyClick(height, Qt::Key_Q, Qt::ControlModifier);

    QCOMPARE(messages->messages.size(), size_t(edit ? 1 : 0));
    if (edit) {
        QCOMPARE(QString::fromStdString(messages->messages[0].title), QString("Save changes to the layout?"));
        // The same type that theSaveQuestionOffersSaveDiscardAndCancel shows its three-button
        // question with.
        QCOMPARE(messages->messages[0].type, 7);
    }
    QCOMPARE(window->isVisible(), !closes);
    QCOMPARE(QFile::exists(folder->path() + "/Plandor.ini"), closes);  // settings kept only on the way out
    QCOMPARE(QFile::exists(folder->path() + "/pump.layout"), !savedAs.isEmpty());
    QCOMPARE(height->text(), QString(edit ? "36" : ""));  // a window that stays keeps the edit
}

void KeyboardAndFilesTest::loadingOverUnsavedEditsAsksFirst() {
    TypeCone();
    // Given without an extension; the check below shows the save adds .layout.
    dialogs.answers = {folder->path() + "/pump"};
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QFile::exists(folder->path() + "/pump.layout"));
    Commit("ConeHeight", "12");

    // Cancel on the question stops Open before the file dialog, so the edit to 12 stays.
    messages->answer = mrCancel;
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(messages->messages.size(), size_t(1));
    QCOMPARE(QString::fromStdString(messages->messages[0].title), QString("Save changes to pump.layout?"));
    QCOMPARE(dialogs.opens, 0);  // nothing was opened
    QCOMPARE(Text("ConeHeight"), QString("12"));

    messages->answer = mrNo;
    dialogs.answers = {folder->path() + "/pump.layout"};
    // Discard lets Open run, and loading pump.layout brings the height back to the saved 10.
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(dialogs.opens, 1);
    QCOMPARE(Text("ConeHeight"), QString("10"));
    // Loaded: nothing unsaved any more, so Quit asks nothing.
    QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
    // The count stays at 2 because Quit asked nothing.
    QCOMPARE(messages->messages.size(), size_t(2));
    QVERIFY(!window->isVisible());
}

// Saved from the square-to-round page, then the cone page is shown. Opening the file must switch
// the combo box and the stacked page back to square-to-round and calculate there.
void KeyboardAndFilesTest::aLayoutFileOpensOnItsOwnPage() {
    window->SelectLayoutType(kLayoutSquareToRound);
    Commit("SquareTopDiameter", "10");
    Commit("SquareWidth", "20");
    Commit("SquareHeight", "10");
    dialogs.answers = {folder->path() + "/transition"};
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);

    window->findChild<QComboBox*>("LayoutComboBox")->setCurrentIndex(kLayoutCone);
    QCOMPARE(window->findChild<QStackedWidget*>("DimTabControl")->currentWidget()->objectName(),
             QString("ConeInput"));
    dialogs.answers = {folder->path() + "/transition.layout"};
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(window->findChild<QComboBox*>("LayoutComboBox")->currentIndex(), int(kLayoutSquareToRound));
    QCOMPARE(window->findChild<QStackedWidget*>("DimTabControl")->currentWidget()->objectName(),
             QString("SquareInput"));
    QCOMPARE(Text("SquareTopDiameter"), QString("10"));
    QVERIFY(surfaces->CadDraw1.Elements().Count() > 0);  // calculated as the page it belongs to
    QVERIFY(messages->messages.empty());
}

void KeyboardAndFilesTest::recentLayoutsOnTheFileMenu() {
    const QString first = folder->path() + "/first.layout", second = folder->path() + "/second.layout";
    TypeCone();
    dialogs.answers = {first};
    Action("SaveDefinitionItem")->trigger();
    Commit("ConeHeight", "30");
    dialogs.answers = {second};
    Action("SaveDefinitionItem")->trigger();

    // Alt+F, R opens the recent layouts, the latest first; 2 picks the first file saved.
    QMenu* file = PopUp(Qt::Key_F);
    QVERIFY(file);
    QCOMPARE(file->objectName(), QString("FileMenu"));
    QTest::keyClick(file, Qt::Key_R);
    QTRY_COMPARE(QApplication::activePopupWidget()->objectName(), QString("RecentMenu"));
    auto* recent = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QStringList captions;
    for (QAction* a : recent->actions()) captions << a->text();
    QCOMPARE(captions, (QStringList{"&1 second.layout", "&2 first.layout"}));
    // The wait lets the menu finish drawing before the screenshot.
    QVERIFY(QTest::qWaitForWindowExposed(recent));
    QTest::qWait(100);
    Screenshot("recent-layouts-menu.png");
    QTest::keyClick(recent, Qt::Key_2);
    QTRY_COMPARE(Text("ConeHeight"), QString("10"));
    QCOMPARE(window->windowTitle(), QString("Plandor [first.layout]"));
    QVERIFY(ResultsShown());

    // A file that has gone since is taken off the list, and the status line says so.
    QVERIFY(QFile::remove(second));
    // Opening first.layout moved it to the top of the list, so 2 now picks second.layout, which
    // was just deleted; the list keeps only first and the form is unchanged.
    QVERIFY(PopUp(Qt::Key_F));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_R);
    QTRY_COMPARE(QApplication::activePopupWidget()->objectName(), QString("RecentMenu"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_2);
    QTRY_COMPARE(Status(), "Layout file " + second + " is gone; it was taken off the recent layouts");
    QCOMPARE(window->Files().RecentLayouts, std::vector<std::string>{first.toStdString()});
    QCOMPARE(Text("ConeHeight"), QString("10"));
}

void KeyboardAndFilesTest::everyMenuAndItemHasAMnemonicOfItsOwn() {
    // Walks each menu recursively; MnemonicOf gives 0 for a text without one, and each letter may
    // appear only once per menu. Separators and the items of RecentMenu are not checked.
    std::function<void(const QList<QAction*>&, const QString&)> check = [&](const QList<QAction*>& actions,
                                                                           const QString& where) {
        std::set<char> seen;
        for (QAction* a : actions) {
            if (a->isSeparator()) continue;
            const char m = MnemonicOf(a->text().toStdString());
            QVERIFY2(m != 0, qPrintable(where + ": " + a->text()));
            QVERIFY2(seen.insert(m).second, qPrintable(where + ": " + a->text() + " repeats its letter"));
            if (a->menu() && a->menu()->objectName() != "RecentMenu") check(a->menu()->actions(), a->text());
        }
    };
    check(window->menuBar()->actions(), "menu bar");

    // Each menu-bar letter must open the menu with that object name.
    const std::pair<Qt::Key, const char*> menus[] = {
        {Qt::Key_F, "FileMenu"}, {Qt::Key_V, "ViewMenu"}, {Qt::Key_H, "HelpMenu"}};
    for (const auto& [key, name] : menus) {
        QMenu* menu = PopUp(key);
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QString(name));
        CloseMenus();
    }
    // An item by its letter: Alt+V, C calculates.
    TypeCone();
    QMenu* view = PopUp(Qt::Key_V);
    QVERIFY(view);
    QTest::keyClick(view, Qt::Key_C);
    QTRY_VERIFY(ResultsShown());
}

void KeyboardAndFilesTest::savesNameTheirFileOnTheStatusLine() {
    TypeCone();
    CommitAndCalculate("ConeHeight", "10");
    // Saved without an extension, so the status line names hopper.layout.
    dialogs.answers = {folder->path() + "/hopper"};
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(Status(), "Saved " + folder->path() + "/hopper.layout");

    // Save 3D CAD proposes the layout's name with "-3d"; taking it writes that file.
    dialogs.answers = {folder->path() + "/hopper-3d.igs"};
    Action("Save3DCadItem")->trigger();
    // The proposal keeps the layout's name with "-3d" added and a .dxf ending, while the answer's
    // .igs is the file written.
    QCOMPARE(dialogs.proposals.last(), folder->path() + "/hopper-3d.dxf");
    QCOMPARE(Status(), "Saved " + folder->path() + "/hopper-3d.igs");

    dialogs.answers = {folder->path() + "/hopper-dims"};
    Action("DimensionFileItem")->trigger();
    QCOMPARE(Status(), "Saved " + folder->path() + "/hopper-dims.txt");

    // A failure keeps saying why.
    QVERIFY(QDir(folder->path()).mkdir("taken.dxf"));
    dialogs.answers = {folder->path() + "/taken.dxf"};
    Action("SaveFlatCadItem")->trigger();
    QVERIFY2(Status().startsWith("Could not write " + folder->path()), qPrintable(Status()));
}

void KeyboardAndFilesTest::theSaveQuestionOffersSaveDiscardAndCancel() {
    TypeCone();
    // A real messenger, so the buttons of the question window itself can be inspected.
    TQtMessenger messenger(window.get());
    const std::pair<int, int> clicks[] = {{1, mrYes}, {2, mrNo}, {3, mrCancel}};
    for (const auto& [button, result] : clicks) {
        QStringList shown;
        // Fires inside ShowMessageWindow's modal loop. It records the three button texts (empty
        // for a hidden button) and the title, then clicks button 1, 2 or 3, which must give mrYes,
        // mrNo or mrCancel in turn.
        QTimer::singleShot(0, [&, button = button] {
            auto* box = qobject_cast<TMy*>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (int i = 1; i <= 3; ++i) shown << (box->Button(i)->isVisible() ? box->Button(i)->text() : "");
            shown << box->TitleLabel->text();
            if (button == 1) {
                QCOMPARE(box->FocusedButton(), box->Button1);  // Enter saves
                QVERIFY(QTest::qWaitForWindowExposed(box));
                QTest::qWait(100);
                Screenshot("save-question.png");
            }
            QTest::mouseClick(box->Button(button), Qt::LeftButton);
        });
        QCOMPARE(messenger.ShowMessageWindow(UnsavedQuestion(window->Files()), kUnsavedBody, 7), result);
        QCOMPARE(shown, (QStringList{"Save", "Discard", "Cancel", "Save changes to the layout?"}));
    }
}

int main(int argc, char** argv) {
    return RunWidgetTests<KeyboardAndFilesTest>(argc, argv);
}
#include "keyboard_and_files_test.moc"
