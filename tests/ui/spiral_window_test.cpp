// The spiral flight page driven through the window as a user does: choose the layout, type the
// sizes, Calculate, and look at the four display tabs.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "WindowFixture.h"
#include "app/SolidViewCommands.h"
#include "ui/DimensionsPicture.h"
#include "ui/SolidView.h"

using namespace plandor;

// Before each test function init opens the window, and after each one cleanup closes it; the two
// tests below only read the app, messages and surfaces after driving the window themselves.
class SpiralWindowTest : public TWindowFixture {
    Q_OBJECT
  private slots:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }
    void typedFlightIsCalculatedAndShownOnEveryTab();
    void missingPitchSaysSoAndDrawsNothing();

  private:
    // Keeps pressing Down with the combo focused, as a keyboard user would, until the spiral
    // layout is current, then checks that the app state followed and the spiral inputs came into
    // view.
    void ChooseSpiral() {
        auto* combo = window->findChild<QComboBox*>("LayoutComboBox");
        QVERIFY(combo);
        combo->setFocus();
        while (combo->currentIndex() != kLayoutSpiral) QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(app->LayoutType, int(kLayoutSpiral));
        QVERIFY(window->findChild<QWidget*>("SpiralODEdit")->isVisible());
    }
    void Calculate() { QTest::mouseClick(window->findChild<QPushButton*>("SpiralCalculateButton"), Qt::LeftButton); }
    QString Label(const char* name) { return window->findChild<QLabel*>(name)->text(); }
    QTabWidget* Tabs() { return window->findChild<QTabWidget*>("DisplayTabControl"); }
    // Saves a grab only when PLANDOR_SCREENSHOTS names a folder; without it nothing is written and
    // nothing is checked.
    void Shot(const char* name) {
        const QString shots = qEnvironmentVariable("PLANDOR_SCREENSHOTS");
        if (!shots.isEmpty()) QVERIFY(window->grab().save(shots + "/" + name));
    }
    // Pixels of the widget brighter than the background.
    static int Lit(const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) > 100;
        return n;
    }
};

void SpiralWindowTest::typedFlightIsCalculatedAndShownOnEveryTab() {
    ChooseSpiral();
    // Cleared after the layout change, so the later empty check covers only what typing and
    // Calculate report.
    messages->messages.clear();
    Commit("SpiralODEdit", "21");
    Commit("SpiralIDEdit", "8");
    Commit("SpiralPitchEdit", "12");
    Commit("SpiralLengthEdit", "120");
    // Typing alone calculates nothing.
    QCOMPARE(app->Spiral.Flat_Large_Radius, 0.0f);
    QVERIFY(surfaces->CadDraw1.Elements().Count() == 0);

    Calculate();
    QVERIFY(messages->messages.empty());
    QCOMPARE(Label("RegularDataTitle"), QString("Spiral Flight Dimensions"));
    QCOMPARE(Label("LargeRadius"), QString("11.1175"));
    QCOMPARE(Label("AngleA"), QString("345.5847"));
    QCOMPARE(Label("WidthX"), QString("22.2349"));
    QVERIFY(Label("ConveyorLabel").startsWith("Conveyor: 10 flights, Area "));

    Tabs()->setCurrentIndex(0);  // "Dimensions": the spiral's picture
    auto* picture = window->findChild<TDimensionsPicture*>();
    QVERIFY(picture && picture->isVisible());
    QVERIFY(picture->Source().contains("spiral"));
    Shot("spiral-dimensions.png");

    Tabs()->setCurrentIndex(2);  // "Flat Shape": the ring and its results
    QVERIFY(window->findChild<QWidget*>("RegularDataDisplay")->isVisible());
    QVERIFY(window->findChild<QWidget*>("ConveyorLabel")->isVisible());
    QVERIFY(!window->findChild<QWidget*>("SegmentAngleEdit")->isVisible());
    QVERIFY(!window->findChild<QWidget*>("Overlap")->isVisible());
    QWidget* flat = window->findChild<QWidget*>("CadDraw1");
    const QImage ring = flat->grab().toImage();
    // The ring must light more pixels than twice the view's width: for a 400 pixel wide view, more
    // than 800.
    QVERIFY2(Lit(ring) > ring.width() * 2, "the ring is drawn");
    Shot("spiral-flat.png");

    Tabs()->setCurrentIndex(kSolidDisplayPage);  // "Solid": two turns on the shaft
    auto* view = window->findChild<TSolidView*>("Viewport3D1");
    // A missing viewport means no OpenGL context, and the test fails with that reason instead of
    // crashing on a null view.
    QVERIFY2(view, "this machine gave no OpenGL context; the solid view cannot be tested here");
    QTRY_VERIFY(view->isVisible());
    // The viewport takes the tab's size once the layout has run; the picture is taken after.
    QTRY_COMPARE(view->size(), view->parentWidget()->size());
    const QImage solid = view->grabFramebuffer();
    // At least a fortieth of the frame must be lit: for 800 by 600, more than 12000 pixels.
    QVERIFY2(Lit(solid) > solid.width() * solid.height() / 40, "the lit flight and shaft are drawn");
    QVERIFY(surfaces->Solid.SpiralPipe.visible);
    Shot("spiral-solid.png");

    Tabs()->setCurrentIndex(3);  // "Sheet": a flight is not nested
    QVERIFY(!window->findChild<QWidget*>("SheetDataDisplay")->isVisible());
    // A flight is not nested on the sheet, so the second surface holds no elements at all.
    QCOMPARE(surfaces->CadDraw2.Elements().Count(), 0);
    Shot("spiral-sheet.png");
}

void SpiralWindowTest::missingPitchSaysSoAndDrawsNothing() {
    ChooseSpiral();
    messages->messages.clear();
    Commit("SpiralODEdit", "21");
    Commit("SpiralIDEdit", "8");
    Calculate();
    // Only the inside and outside diameters are given, so Calculate must raise exactly one message
    // and must leave the flat surface empty.
    QCOMPARE(int(messages->messages.size()), 1);
    QCOMPARE(QString::fromStdString(messages->messages[0].title), QString("Not Enough Dimensions"));
    QCOMPARE(surfaces->CadDraw1.Elements().Count(), 0);
    Tabs()->setCurrentIndex(2);
    QVERIFY(!window->findChild<QWidget*>("RegularDataDisplay")->isVisible());
}

int main(int argc, char** argv) {
    return RunWidgetTests<SpiralWindowTest>(argc, argv);
}
#include "spiral_window_test.moc"
