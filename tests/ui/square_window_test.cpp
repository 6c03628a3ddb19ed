// The square-to-round page driven as a user drives it: the layout picked, the sizes typed,
// Calculate pressed, the bends counter and the half-pattern box, and what each display tab shows.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "WindowFixture.h"
#include "core/square/SquareTable.h"
#include "ui/SolidView.h"

using namespace plandor;

namespace {

// Pixels of the solid view's pure blue (the bend-line overlay and the bottom outline).
int BluePixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += qBlue(p) > 180 && qRed(p) < 60 && qGreen(p) < 60;
        }
    return n;
}

}  // namespace

class SquareWindowTest : public TWindowFixture {
    Q_OBJECT
  private slots:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }
    void squareToRoundFromTheWindow();

  private:
    int BendLines() {
        int n = 0;
        for (const TElement& e : surfaces->CadDraw1.Elements().Items())
            n += !e.Deleted() && e.Layer() == 4 && e.Etype() == etLine;
        return n;
    }
    QString Label(const char* name) { return window->findChild<QLabel*>(name)->text(); }
    void Calculate() {
        QTest::mouseClick(window->findChild<QPushButton*>("SquareCalculateButton"), Qt::LeftButton);
    }
};

void SquareWindowTest::squareToRoundFromTheWindow() {
    window->findChild<QComboBox*>("LayoutComboBox")->setCurrentIndex(kLayoutSquareToRound);
    QCOMPARE(app->LayoutType, kLayoutSquareToRound);
    Commit("SquareTopDiameter", "10");
    Commit("SquareWidth", "20");
    Commit("SquareLength", "16");
    Commit("SquareHeight", "10");
    Calculate();
    QVERIFY(messages->messages.empty());
    QCOMPARE(BendLines(), 16);

    auto* tabs = window->findChild<QTabWidget*>("DisplayTabControl");
    tabs->setCurrentIndex(2);  // "Flat Shape"
    QVERIFY(window->findChild<QWidget*>("RegularDataDisplay")->isVisible());
    QCOMPARE(Label("RegularDataTitle"), QString("Square to Round Dimensions"));
    QCOMPARE(Label("WidthX"), QString::fromStdString(app->Form["WidthX"].text));
    QVERIFY(!Label("WidthX").isEmpty());
    QVERIFY2(Label("WeightLabel").startsWith("Area "), qPrintable(Label("WeightLabel")));
    QVERIFY(!window->findChild<QWidget*>("LargeRadius")->isVisible());

    // The counter re-runs the calculation with its new value.
    QTest::mouseClick(window->findChild<QPushButton*>("PlusButton"), Qt::LeftButton);
    QCOMPARE(Label("NumberOfBendsLabel"), QString("5"));
    QCOMPARE(BendLines(), 20);

    // Half a centred transition; a shifted top is always developed whole, and the status line says why.
    auto* half = window->findChild<QCheckBox*>("HalfPatternCheckBox");
    QTest::mouseClick(half, Qt::LeftButton, {}, QPoint(8, half->height() / 2));
    Calculate();
    QCOMPARE(BendLines(), 10);
    Commit("SquareTopXShift", "2");
    Commit("SquareTopAngle", "12");
    Calculate();
    QCOMPARE(BendLines(), 20);
    QVERIFY(!half->isChecked());
    QCOMPARE(Label("StatusLabel"), QString(kHalfPatternOff));

    // The solid with its blue bend lines.
    tabs->setCurrentIndex(1);
    auto* solid = window->findChild<TSolidView*>("Viewport3D1");
    QVERIFY2(solid, "this machine gave no OpenGL context; the solid view cannot be tested here");
    QTest::qWait(100);
    const int blue = BluePixels(solid->grabFramebuffer());
    QVERIFY2(blue > 500, qPrintable(QString::number(blue)));

    // PLANDOR_SCREENSHOTS=<folder> keeps each tab for a person to look at.
    const QString shots = qEnvironmentVariable("PLANDOR_SCREENSHOTS");
    if (shots.isEmpty()) return;
    const char* const pages[] = {"dimensions", "solid", "flat", "sheet"};
    for (int page = 0; page < 4; ++page) {
        tabs->setCurrentIndex(page);
        QTest::qWait(100);
        QVERIFY(window->grab().save(QString("%1/square-%2.png").arg(shots, pages[page])));
    }
}

int main(int argc, char** argv) {
    return RunWidgetTests<SquareWindowTest>(argc, argv);
}
#include "square_window_test.moc"
