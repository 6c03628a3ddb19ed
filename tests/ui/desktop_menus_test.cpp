/*
 * Drives the main window's menus, shortcuts and buttons as a user would, with file dialogs that
 * answer from a queue of scripted paths and a viewer that records what it is asked to open. Each
 * test gets a new temporary folder and a new window from init; cleanup closes the window before
 * the folder is removed. A queued answer is taken by the next dialog the window opens, one per
 * dialog, so each test queues its answers just before the action that asks for them. The tests
 * then check the files, window title, fields, messages and viewer calls that result.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "WindowFixture.h"
#include "app/FileDialogs.h"
#include "app/AppState.h"
#include "app/Surfaces.h"
#include "ui/MainWindow.h"

using namespace plandor;

namespace {
// Answers the window's dialogs with scripted paths, as a user would type them.
class ScriptedDialogs : public FileDialogs {
  public:
    // Ignores the caption, folder and filter and hands back the next queued path.
    std::string OpenFile(const std::string&, const std::string&, const std::string&) override {
        return Next();
    }
    std::string SaveFile(const std::string&, const std::string&, const std::string&, const std::string&,
                         bool overwritePrompt) override {
        // Kept so a test can check that saving asked the dialog to confirm overwriting; each call
        // replaces the value from the call before.
        prompted = overwritePrompt;
        return Next();
    }
    QStringList answers;
    bool prompted = false;

  private:
    // Taking the first answer means every dialog consumes exactly one; with nothing queued the
    // dialog answers with an empty string.
    std::string Next() { return answers.isEmpty() ? std::string() : answers.takeFirst().toStdString(); }
};
// Records each path instead of opening it, so the PDF and manual tests can see what would have
// been shown.
class RecordingViewer : public SystemViewer {
  public:
    void Open(const std::string& path) override { opened << QString::fromStdString(path); }
    QStringList opened;
};
}  // namespace

class DesktopMenusTest : public TWindowFixture {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void menusCarryTheirCaptionsAndShortcuts();
    void resizingBelow400Gives410();
    void saveClearAndLoadALayoutThroughTheMenus();
    void f2Calculates();
    void exportsWriteTheFilesTheDialogNames();
    void mouseUpLetsEditsCountAgain();
    void quitClosesTheWindowAndWritesTheSettingsFile();
    void manualPdfOpensTheManualOrSaysWhereItLooked();
    void dimensionFileOfSpiralListsItsCuttingSizes();

  private:
    QAction* Action(const char* name) { return window->findChild<QAction*>(name); }
    QString Text(const char* name) { return window->findChild<QLineEdit*>(name)->text(); }

    // Held by pointer so each init makes a fresh folder and cleanup can delete it only after the
    // window is gone.
    std::unique_ptr<QTemporaryDir> folder;
    // The dialogs and viewer outlive every window and are shared by all tests, which is why init
    // empties them.
    ScriptedDialogs dialogs;
    RecordingViewer viewer;
};

void DesktopMenusTest::init() {
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    // Clearing here keeps an answer left over from an earlier test from being taken by this test's
    // first dialog.
    dialogs.answers.clear();
    viewer.opened.clear();
    OpenWindow([this] {
        // The trailing slash is needed because file names are appended straight to this folder, as
        // in the manual and settings paths checked below.
        window->Files().AppFolder = folder->path().toStdString() + "/";
        window->SetFileDialogs(dialogs);
        window->SetSystemViewer(viewer);
    });
}

void DesktopMenusTest::cleanup() {
    CloseWindow();
    folder.reset();
}

void DesktopMenusTest::menusCarryTheirCaptionsAndShortcuts() {
    QStringList menus;
    // Removing '&' drops the mnemonic markers, so "&File" compares as "File".
    for (QAction* a : window->menuBar()->actions()) menus << a->text().remove('&');  // without mnemonics
    QCOMPARE(menus, (QStringList{"File", "View", "Help"}));

    struct Item {
        const char* name;
        const char* caption;
        QKeySequence keys;
    };
    const Item items[] = {
        {"SaveDefinitionItem", "Save Definition", QKeySequence::Save},
        {"LoadDefinitionItem", "Load Definition", QKeySequence::Open},
        {"Save3DCadItem", "Save 3D CAD", {}},
        {"SaveFlatPdfItem", "Save Flat Pattern PDF", QKeySequence::Print},
        {"SaveFlatCadItem", "Save Flat Pattern CAD", {}},
        {"PrintDataSheetItem", "Print Data Sheet", {}},
        {"DimensionFileItem", "Dimension File", {}},
        {"SettingsItem", "Settings", {}},
        {"QuitItem", "Quit", QKeySequence::Quit},
        {"CalculateItem", "Calculate", QKeySequence(Qt::Key_F2)},
        {"ResetViewItem", "Reset View", QKeySequence(Qt::Key_F3)},
        {"TopViewItem", "Top View", {}},
        {"FrontViewItem", "Front View", {}},
        {"ClearDataItem", "Clear Data", {}},
        {"MenuHelp", "Index", QKeySequence(Qt::Key_F1)},
        {"MenuManualPdf", "Manual (PDF)", {}},
        {"MenuAbout", "About", {}},
    };
    for (const Item& item : items) {
        QAction* a = Action(item.name);
        QVERIFY2(a, item.name);
        QCOMPARE(a->text().remove('&'), QString(item.caption));
        QCOMPARE(a->shortcut(), item.keys);
    }
    QVERIFY(Action("QuitItem")->isEnabled());
    QVERIFY(Action("ClearDataItem")->isEnabled());
}

// Each side is raised to 410 on its own when it is too small: 300 by 300 becomes 410 by 410, while
// 600 by 350 keeps its width and becomes 600 by 410. QTRY waits because the resize reaches the
// window asynchronously.
void DesktopMenusTest::resizingBelow400Gives410() {
    window->resize(300, 300);
    QTRY_COMPARE(window->size(), QSize(410, 410));
    window->resize(600, 350);
    QTRY_COMPARE(window->size(), QSize(600, 410));
}

void DesktopMenusTest::saveClearAndLoadALayoutThroughTheMenus() {
    Commit("ConeTopDiameter", "10");
    Commit("ConeBottomDiameter", "20");
    Commit("ConeHeight", "10");
    const QString path = folder->path() + "/pump";
    // Given without an extension, the name comes back as pump.layout on disk and in the title.
    dialogs.answers = {path};
    Action("SaveDefinitionItem")->trigger();
    QVERIFY(dialogs.prompted);
    QVERIFY(QFile::exists(path + ".layout"));
    QCOMPARE(window->windowTitle(), QString("Plandor [pump.layout]"));

    Action("ClearDataItem")->trigger();
    QCOMPARE(Text("ConeTopDiameter"), QString());
    QCOMPARE(Text("ConeHeight"), QString());
    // Clearing must leave edits counting; otherwise the typed side length below would be ignored.
    QVERIFY(!app->Form.ChangeSuppressed);
    Commit("SideLength", "12");  // edits count again at once, with no mouse-up in between
    QCOMPARE(app->Cone.Side_Length, 12.0f);

    dialogs.answers = {path + ".layout"};
    // The unsaved-changes question is answered No, so the load goes ahead and the typed values are
    // dropped.
    messages->answer = mrNo;  // the cleared and typed fields are unsaved edits: discard them
    Action("LoadDefinitionItem")->trigger();
    QCOMPARE(Text("ConeTopDiameter"), QString("10"));
    QCOMPARE(Text("ConeBottomDiameter"), QString("20"));
    QCOMPARE(Text("ConeHeight"), QString("10"));
    QVERIFY(!window->findChild<QWidget*>("RegularDataDisplay")->isHidden());  // the quiet calculation ran
    // Top 10, bottom 20, height 10 give a slant of sqrt(5² + 10²) = 11.1803; scaled by 10 / (10 −
    // 5) that is the large radius 22.3607.
    QCOMPARE(window->findChild<QLabel*>("LargeRadius")->text(), QString("22.3607"));
}

void DesktopMenusTest::f2Calculates() {
    Commit("ConeTopDiameter", "10");
    Commit("ConeBottomDiameter", "20");
    Commit("ConeHeight", "10");
    // The results panel stays hidden until a calculation runs, which is what makes it proof that
    // F2 worked.
    QVERIFY(window->findChild<QWidget*>("RegularDataDisplay")->isHidden());
    QTest::keyClick(window->findChild<QLineEdit*>("ConeHeight"), Qt::Key_F2);
    QVERIFY(!window->findChild<QWidget*>("RegularDataDisplay")->isHidden());
    QCOMPARE(window->findChild<QLabel*>("LargeRadius")->text(), QString("22.3607"));
}

void DesktopMenusTest::exportsWriteTheFilesTheDialogNames() {
    Commit("ConeTopDiameter", "10");
    Commit("ConeBottomDiameter", "20");
    Commit("ConeHeight", "10");
    Action("CalculateItem")->trigger();
    const QString base = folder->path() + "/";
    auto startsWith = [](const QString& path, const QByteArray& head) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) && f.read(head.size()) == head;
    };
    dialogs.answers = {base + "flat"};
    Action("SaveFlatCadItem")->trigger();
    QVERIFY(dialogs.prompted);
    // Either form of the DXF header is accepted, with or without spaces before the group code.
    QVERIFY(startsWith(base + "flat.dxf", "  0\nSECTION") || startsWith(base + "flat.dxf", "0\nSECTION"));

    dialogs.answers = {base + "sheet.cdl"};
    QTest::mouseClick(window->findChild<QPushButton*>("SheetSaveCadButton"), Qt::LeftButton);
    // A name given with an extension (sheet.cdl, wire.igs) is kept; bare names get .dxf, .txt or
    // .pdf.
    QVERIFY(QFileInfo(base + "sheet.cdl").size() > 0);

    dialogs.answers = {base + "wire.igs"};
    Action("Save3DCadItem")->trigger();
    QVERIFY(QFileInfo(base + "wire.igs").size() > 0);

    dialogs.answers = {base + "dims"};
    Action("DimensionFileItem")->trigger();
    QVERIFY(QFileInfo(base + "dims.txt").size() > 0);

    // The element count is taken before the PDF export so the count afterwards shows the on-screen
    // pattern was restored.
    const int shown = surfaces->CadDraw1.Elements().Count();
    dialogs.answers = {base + "pattern"};
    Action("SaveFlatPdfItem")->trigger();
    QVERIFY(startsWith(base + "pattern.pdf", "%PDF-"));
    QCOMPARE(viewer.opened, QStringList{base + "pattern.pdf"});
    // The window's pattern is not left in its print form.
    QCOMPARE(surfaces->CadDraw1.Elements().Count(), shown);
    QVERIFY(!window->findChild<QWidget*>("RegularDataDisplay")->isHidden());
}

void DesktopMenusTest::mouseUpLetsEditsCountAgain() {
    app->Form.ChangeSuppressed = true;
    // Releasing the mouse over any field ends the suppression of edits.
    QTest::mouseRelease(window->findChild<QLineEdit*>("SideLength"), Qt::LeftButton);
    QVERIFY(!app->Form.ChangeSuppressed);
}

void DesktopMenusTest::quitClosesTheWindowAndWritesTheSettingsFile() {
    const QString settings = folder->path() + "/Plandor.ini";
    // Checked first so the file found afterwards can only have been written by Quit.
    QVERIFY(!QFile::exists(settings));
    Action("QuitItem")->trigger();
    QVERIFY(!window->isVisible());
    QFile file(settings);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The settings are written into the application folder, beginning with the section and the
    // units.
    QVERIFY(file.readAll().startsWith("[Plandor]\nUnits=0\n"));
}

void DesktopMenusTest::manualPdfOpensTheManualOrSaysWhereItLooked() {
    const QString manual = folder->path() + "/PlandorHelp.pdf";
    Action("MenuManualPdf")->trigger();
    // With no manual anywhere, exactly one message is shown and nothing is opened.
    QCOMPARE(messages->messages.size(), size_t(1));
    QCOMPARE(QString::fromStdString(messages->messages[0].title), QString("Can't Find Help File "));
    // Every place looked at: the application folder, beside the program, its installation.
    const QString programDir = QCoreApplication::applicationDirPath();
    QCOMPARE(QString::fromStdString(messages->messages[0].body),
             manual + "\n" + programDir + "/PlandorHelp.pdf\n" +
                 QDir::cleanPath(programDir + "/../share/doc/plandor/PlandorHelp.pdf"));
    QVERIFY(viewer.opened.isEmpty());

    // Only a file in the application folder is needed; the second call opens it and adds no
    // message, so the count stays at one.
    QFile pdf(manual);
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();
    Action("MenuManualPdf")->trigger();
    QCOMPARE(viewer.opened, QStringList{manual});
    QCOMPARE(messages->messages.size(), size_t(1));
}

void DesktopMenusTest::dimensionFileOfSpiralListsItsCuttingSizes() {
    window->SelectLayoutType(kLayoutSpiral);
    Commit("SpiralODEdit", "21");
    Commit("SpiralIDEdit", "8");
    Commit("SpiralPitchEdit", "12");
    QTest::mouseClick(window->findChild<QPushButton*>("SpiralCalculateButton"), Qt::LeftButton);
    // Earlier messages are dropped so the check below sees only what the dimension file produced.
    messages->messages.clear();
    // The answer already ends in .txt and the file is read back under that same name.
    dialogs.answers = {folder->path() + "/dims.txt"};
    Action("DimensionFileItem")->trigger();
    QVERIFY(messages->messages.empty());
    QVERIFY(dialogs.answers.isEmpty());  // the save dialog was asked
    QFile file(folder->path() + "/dims.txt");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    QVERIFY(lines.size() > 4);
    QCOMPARE(lines[1], QString("Spiral Flight Cutting Dimensions"));
    // Lines are counted from zero after splitting on newlines.
    QCOMPARE(lines[4], QString("Outer Radius = 11.12"));
}

int main(int argc, char** argv) {
    return RunWidgetTests<DesktopMenusTest>(argc, argv);
}
#include "desktop_menus_test.moc"
