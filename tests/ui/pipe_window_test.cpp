// The pipe intersection page driven through the window as a user does: choose the layout, type the
// branch, Calculate, look at the four display tabs, and write its files through the File menu.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "WindowFixture.h"
#include "app/FileDialogs.h"
#include "app/SolidViewCommands.h"
#include "ui/DimensionsPicture.h"
#include "ui/SolidView.h"

using namespace plandor;

namespace {
// Answers the window's save dialogs with scripted paths, as a user would type them.
class ScriptedDialogs : public FileDialogs {
  public:
    // Both dialog kinds ignore their arguments and return the next scripted answer.
    std::string OpenFile(const std::string&, const std::string&, const std::string&) override { return Next(); }
    std::string SaveFile(const std::string&, const std::string&, const std::string&, const std::string&,
                         bool) override {
        return Next();
    }
    // The answers are used front first, one per dialog; a dialog opened after they run out gets an
    // empty string.
    QStringList answers;

  private:
    // takeFirst removes the answer, so each one is used once.
    std::string Next() { return answers.isEmpty() ? std::string() : answers.takeFirst().toStdString(); }
};
}  // namespace

// Uses window, app, messages and surfaces from TWindowFixture.
class PipeWindowTest : public TWindowFixture {
    Q_OBJECT
  private slots:
    // Each test gets a fresh temporary folder and an empty answer queue. OpenWindow gets a
    // callback that installs the scripted dialogs on the window.
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        dialogs.answers.clear();
        OpenWindow([this] { window->SetFileDialogs(dialogs); });
    }
    // The window is closed before the temporary folder and its files are deleted.
    void cleanup() {
        CloseWindow();
        folder.reset();
    }
    void typedBranchIsCalculatedAndShownOnEveryTab();
    void fileMenuWritesTheBranchesFiles();
    void refusedAngleSaysSoAndDrawsNothing();

  private:
    // ChoosePipe picks the pipe layout with Down keys, as a user would. It then checks that the
    // app state took the layout and that the angle field appeared.
    void ChoosePipe() {
        auto* combo = window->findChild<QComboBox*>("LayoutComboBox");
        QVERIFY(combo);
        combo->setFocus();
        while (combo->currentIndex() != kLayoutPipe) QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(app->LayoutType, int(kLayoutPipe));
        QVERIFY(window->findChild<QWidget*>("PipeAngleEdit")->isVisible());
    }
    // TypeBranch sets a 12 main pipe, a 6 branch and an offset of 1; only the angle varies, and an
    // empty angle leaves that field blank.
    void TypeBranch(const QString& angle) {
        Commit("BigPipeDiaEdit", "12");
        Commit("SmallPipeDiaEdit", "6");
        Commit("PipeOffsetEdit", "1");
        Commit("PipeAngleEdit", angle);
    }
    void Calculate() { QTest::mouseClick(window->findChild<QPushButton*>("PipeCalculateButton"), Qt::LeftButton); }
    QString Label(const char* name) { return window->findChild<QLabel*>(name)->text(); }
    QTabWidget* Tabs() { return window->findChild<QTabWidget*>("DisplayTabControl"); }
    void Shot(const char* name) {
        const QString shots = qEnvironmentVariable("PLANDOR_SCREENSHOTS");
        if (!shots.isEmpty()) QVERIFY(window->grab().save(shots + "/" + name));
    }
    // Pixels of the image brighter than the background.
    static int Lit(const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) > 100;
        return n;
    }
    QString Read(const QString& path) {
        QFile f(path);
        // A file that cannot be opened reads as an empty string, so the checks that follow fail
        // instead of stopping the run.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    std::unique_ptr<QTemporaryDir> folder;
    ScriptedDialogs dialogs;
};

void PipeWindowTest::typedBranchIsCalculatedAndShownOnEveryTab() {
    ChoosePipe();
    // Clearing first means only messages raised from here on are counted.
    messages->messages.clear();
    TypeBranch("60");
    // Typing alone calculates nothing.
    QCOMPARE(app->Pipe.Pipe_Big_OD, 0.0f);
    QCOMPARE(surfaces->CadDraw1.Elements().Count(), 0);

    Calculate();
    QVERIFY(messages->messages.empty());
    QCOMPARE(app->Pipe.Pipe_Angle, 60.0f);
    QCOMPARE(Label("RegularDataTitle"), QString("Pipe Intersection Dimensions"));
    // 18.8496 equals 6 × π, the circumference of the 6 branch.
    QCOMPARE(Label("WidthX"), QString("18.8496"));
    QVERIFY(Label("WeightLabel").startsWith("Area "));

    Tabs()->setCurrentIndex(0);  // "Dimensions": the pipe's picture, with the branch angle
    auto* picture = window->findChild<TDimensionsPicture*>();
    QVERIFY(picture && picture->isVisible());
    QVERIFY(picture->Source().contains("pipe"));
    Shot("pipe-dimensions.png");

    Tabs()->setCurrentIndex(2);  // "Flat Shape": the stretch-out and its results
    // The Flat Shape tab shows only the results that apply to a pipe branch and hides the ones
    // that do not.
    for (const char* shown : {"RegularDataDisplay", "WidthX", "ShortestElement", "LongestElement"})
        QVERIFY2(window->findChild<QWidget*>(shown)->isVisible(), shown);
    for (const char* hidden : {"LargeRadius", "HeightY", "SegmentAngleEdit", "Overlap"})
        QVERIFY2(!window->findChild<QWidget*>(hidden)->isVisible(), hidden);
    QWidget* flat = window->findChild<QWidget*>("CadDraw1");
    const QImage stretchOut = flat->grab().toImage();
    // The stretch-out passes with more lit pixels than two full rows of the grab.
    QVERIFY2(Lit(stretchOut) > stretchOut.width() * 2, "the stretch-out is drawn");
    Shot("pipe-flat.png");

    Tabs()->setCurrentIndex(kSolidDisplayPage);  // "Solid": the branch on the upright main pipe
    auto* view = window->findChild<TSolidView*>("Viewport3D1");
    // A null view means no OpenGL context was available, and the message says so in the test
    // output.
    QVERIFY2(view, "this machine gave no OpenGL context; the solid view cannot be tested here");
    QTRY_VERIFY(view->isVisible());
    // QTRY waits until the layout has sized the view to fill its parent before the frame is
    // grabbed.
    QTRY_COMPARE(view->size(), view->parentWidget()->size());
    const QImage solid = view->grabFramebuffer();
    // On a 400 × 300 frame, this needs more than 3000 lit pixels.
    QVERIFY2(Lit(solid) > solid.width() * solid.height() / 40, "the lit main pipe and branch are drawn");
    QVERIFY(surfaces->Solid.SpiralPipe.visible);
    Shot("pipe-solid.png");

    Tabs()->setCurrentIndex(3);  // "Sheet": a branch is not nested
    QVERIFY(!window->findChild<QWidget*>("SheetDataDisplay")->isVisible());
    QCOMPARE(surfaces->CadDraw2.Elements().Count(), 0);
    Shot("pipe-sheet.png");
}

void PipeWindowTest::fileMenuWritesTheBranchesFiles() {
    ChoosePipe();
    // Even with the angle left blank, the calculation must raise no message.
    TypeBranch("");
    Calculate();
    QVERIFY(messages->messages.empty());
    const QString base = folder->path() + "/tee";
    // One answer per action: each save dialog takes the path for the file it writes.
    dialogs.answers = {base + ".dxf"};
    window->findChild<QAction*>("Save3DCadItem")->trigger();
    const QString wire = Read(base + ".dxf");
    // The wireframe must hold 41 + 2 × 40 = 121 LINE entities, each starting a line of its own.
    QCOMPARE(wire.count("\nLINE"), 41 + 2 * 40);

    dialogs.answers = {base + ".txt"};
    window->findChild<QAction*>("DimensionFileItem")->trigger();
    const QString dims = Read(base + ".txt");
    QVERIFY2(dims.contains("\nPipe Branch Ordinates\nInches\n"), qPrintable(dims));
    // One ordinate line of the branch table, checked exactly.
    QVERIFY2(dims.contains("\n0, 0.00, 0.00, 6.08\n"), qPrintable(dims));
    QVERIFY(messages->messages.empty());
}

void PipeWindowTest::refusedAngleSaysSoAndDrawsNothing() {
    ChoosePipe();
    TypeBranch("14.9");
    messages->messages.clear();
    Calculate();
    // 14.9 is just below the 15 degree lower limit, so exactly one error is shown and nothing is
    // calculated.
    QCOMPARE(int(messages->messages.size()), 1);
    QCOMPARE(QString::fromStdString(messages->messages[0].title),
             QString("Error: Branch angle must be from 15 to 90 degrees"));
    QCOMPARE(surfaces->CadDraw1.Elements().Count(), 0);
    // The solid stays hidden as well as the flat drawing.
    QVERIFY(!surfaces->Solid.SpiralPipe.visible);
    Tabs()->setCurrentIndex(2);
    // The result panel stays hidden on the Flat Shape tab after a refused calculation.
    QVERIFY(!window->findChild<QWidget*>("RegularDataDisplay")->isVisible());
}

int main(int argc, char** argv) {
    return RunWidgetTests<PipeWindowTest>(argc, argv);
}
#include "pipe_window_test.moc"
