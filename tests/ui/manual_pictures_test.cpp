// The pictures of the user manual (docs/manual/images/) are taken by this test from the real
// window, so they can be taken again whenever the window changes:
//   PLANDOR_MANUAL_IMAGES=docs/manual/images xvfb-run -a -s "-screen 0 1600x1200x24"
//       build/<preset>/tests/ui_manual_pictures_test
// Without the variable it drives the same states and checks that each one calculates and that
// every picture the manual shows has its recipe here (and no recipe is left without a picture).
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include "WindowFixture.h"
#include "ui/HelpWindow.h"
#include "ui/ManualPages.h"

using namespace plandor;

namespace {
enum Tab { kDimensionsTab = 0, kSolidTab = 1, kFlatTab = 2, kSheetTab = 3 };

struct TPictureRecipe {
    const char* picture;
    int layout;
    QList<QPair<const char*, const char*>> fields;  // typed in this order
    Tab tab;
    const char* title;  // the results panel's title once calculated
};

const QList<QPair<const char*, const char*>> kCone = {
    {"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "20"}, {"ConeHeight", "10"}};
const QList<QPair<const char*, const char*>> kTransition = {
    {"SquareTopDiameter", "10"}, {"SquareWidth", "20"}, {"SquareLength", "16"},
    {"SquareHeight", "10"},      {"SquareTopXShift", "2"}};
const QList<QPair<const char*, const char*>> kFlight = {
    {"SpiralODEdit", "21"}, {"SpiralIDEdit", "8"}, {"SpiralPitchEdit", "12"}, {"SpiralLengthEdit", "120"}};
const QList<QPair<const char*, const char*>> kLateral = {
    {"BigPipeDiaEdit", "12"}, {"SmallPipeDiaEdit", "6"}, {"PipeOffsetEdit", "1"}, {"PipeAngleEdit", "45"}};

const TPictureRecipe kRecipes[] = {
    {"main-window.png", kLayoutCone, kCone, kFlatTab, "Regular Cone Dimensions"},
    {"cone-dimensions.png", kLayoutCone, kCone, kDimensionsTab, "Regular Cone Dimensions"},
    {"cone-solid.png", kLayoutCone, kCone, kSolidTab, "Regular Cone Dimensions"},
    {"cone-sheet.png", kLayoutCone,
     kCone + QList<QPair<const char*, const char*>>{
                 {"SegmentAngleEdit", "90"}, {"SheetWidth", "48"}, {"SheetHeight", "96"}},
     kSheetTab, "Regular Cone Dimensions"},
    {"modified-cone-flat.png", kLayoutCone, kCone + QList<QPair<const char*, const char*>>{{"ConeTopXShift", "3"}},
     kFlatTab, "Modified Cone Dimensions"},
    {"cylinder-flat.png", kLayoutCone,
     {{"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "10"}, {"ConeHeight", "20"}}, kFlatTab,
     "Cylinder Dimensions"},
    {"square-dimensions.png", kLayoutSquareToRound, kTransition, kDimensionsTab, "Square to Round Dimensions"},
    {"square-flat.png", kLayoutSquareToRound, kTransition, kFlatTab, "Square to Round Dimensions"},
    {"square-solid.png", kLayoutSquareToRound, kTransition, kSolidTab, "Square to Round Dimensions"},
    {"spiral-dimensions.png", kLayoutSpiral, kFlight, kDimensionsTab, "Spiral Flight Dimensions"},
    {"spiral-flat.png", kLayoutSpiral, kFlight, kFlatTab, "Spiral Flight Dimensions"},
    {"pipe-dimensions.png", kLayoutPipe, kLateral, kDimensionsTab, "Pipe Intersection Dimensions"},
    {"pipe-flat.png", kLayoutPipe, kLateral, kFlatTab, "Pipe Intersection Dimensions"},
    {"pipe-solid.png", kLayoutPipe, kLateral, kSolidTab, "Pipe Intersection Dimensions"},
};
// Taken of the settings and help windows rather than of a calculated part.
const char* const kWindowPictures[] = {"settings.png", "help-window.png"};
}  // namespace

class ManualPicturesTest : public TWindowFixture {
    Q_OBJECT
  private slots:
    void cleanup() { CloseWindow(); }
    void everyPictureOfTheManualHasItsRecipe();
    void partsArePicturedAsCalculated();
    void settingsAndHelpWindowsArePictured();

  private:
    void Open() {
        OpenWindow([this] { window->resize(1100, 720); });
    }
    // Keeps `image` as the manual's picture `name` when pictures are being taken.
    void Keep(const QImage& image, const char* name) {
        QVERIFY2(image.width() > 200 && image.height() > 150, name);
        const QString folder = qEnvironmentVariable("PLANDOR_MANUAL_IMAGES");
        if (!folder.isEmpty()) QVERIFY2(image.save(folder + "/" + name), name);
    }
};

void ManualPicturesTest::everyPictureOfTheManualHasItsRecipe() {
    QStringList recipes;
    for (const TPictureRecipe& recipe : kRecipes) recipes << QString("images/") + recipe.picture;
    for (const char* picture : kWindowPictures) recipes << QString("images/") + picture;
    QStringList shown = ManualPictures();
    shown.sort();
    recipes.sort();
    QCOMPARE(shown, recipes);
}

void ManualPicturesTest::partsArePicturedAsCalculated() {
    for (const TPictureRecipe& recipe : kRecipes) {
        Open();
        window->SelectLayoutType(recipe.layout);
        auto* tabs = window->findChild<QTabWidget*>("DisplayTabControl");
        for (const auto& [field, text] : recipe.fields) {
            // Sheet fields are on the sheet tab, the segment angle on the flat one: shown before typing.
            if (QString(field).startsWith("Sheet")) tabs->setCurrentIndex(kSheetTab);
            if (QString(field) == "SegmentAngleEdit") tabs->setCurrentIndex(kFlatTab);
            Commit(field, text);
        }
        window->findChild<QAction*>("CalculateItem")->trigger();
        QVERIFY2(messages->messages.empty(), recipe.picture);
        QCOMPARE(window->findChild<QLabel*>("RegularDataTitle")->text(), QString(recipe.title));
        tabs->setCurrentIndex(recipe.tab);
        QTest::qWait(150);  // the solid view paints on its own schedule
        Keep(window->grab().toImage(), recipe.picture);
        CloseWindow();
    }
}

void ManualPicturesTest::settingsAndHelpWindowsArePictured() {
    Open();
    // The settings window is modal: it is pictured while File > Settings holds it open.
    bool pictured = false;
    QTimer::singleShot(200, this, [&] {
        auto* settings = window->findChild<QDialog*>("SettingsForm");
        if (!settings || !settings->isVisible()) return;
        const QImage image = settings->grab().toImage();
        settings->reject();
        Keep(image, "settings.png");
        pictured = true;
    });
    window->findChild<QAction*>("SettingsItem")->trigger();
    QVERIFY(pictured);

    window->activateWindow();  // no window manager gives it back after the dialog
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F1);
    auto* help = window->findChild<THelpWindow*>("HelpWindow");
    QVERIFY(help);
    help->resize(900, 600);
    help->Browser()->setSource(ManualUrl("cone.html"));
    QTest::qWait(100);
    Keep(help->grab().toImage(), "help-window.png");
}

int main(int argc, char** argv) {
    return RunWidgetTests<ManualPicturesTest>(argc, argv);
}
#include "manual_pictures_test.moc"
