// What the window shows after a calculation: no figure of an earlier part, views that fit what
// they hold, figures with their units, and a window that fits small and scaled screens.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "WindowFixture.h"
#include "app/AppState.h"
#include "app/Surfaces.h"
#include "ui/SettingsForm.h"

using namespace plandor;

namespace {

using Typed = QList<QPair<QString, QString>>;

// Every label of the results that holds a figure of the part.
const char* const kFigureLabels[] = {"LargeRadius",     "SmallRadius",    "AngleA",          "WidthX",
                                     "HeightY",         "InnerCord",      "OuterCord",       "ShortestElement",
                                     "LongestElement",  "BoundingBoxLabel", "BendAngleLabel", "SheetLabel",
                                     "ConveyorLabel"};

}  // namespace

class ViewsWindowTest : public TWindowFixture {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void stoppedCalculationLeavesNoFigureOfTheEarlierPart_data();
    void stoppedCalculationLeavesNoFigureOfTheEarlierPart();
    void recalculationFitsTheZoomedView();
    void zoomAllAndResetViewFitTheWholeDrawing_data();
    void zoomAllAndResetViewFitTheWholeDrawing();
    void unitChangeKeepsTheDrawingFillingTheView();
    void resultFiguresCarryTheirUnits();
    void flatViewWritesTheFiguresBesideTheLetters();
    void windowWorksAtSmallSizes_data();
    void windowWorksAtSmallSizes();
    void firstWindowFitsTheScreen();
    void firstWindowFitsTheScreenAtDoubleScale();

  private:
    QTabWidget* Tabs() { return window->findChild<QTabWidget*>("DisplayTabControl"); }
    // Shows a display page and lets its layout settle.
    void ShowPage(int page) {
        Tabs()->setCurrentIndex(page);
        QTest::qWait(50);
    }
    QString Label(const char* name) { return window->findChild<QLabel*>(name)->text(); }
    void SelectLayout(int type) { window->findChild<QComboBox*>("LayoutComboBox")->setCurrentIndex(type); }
    // Types each text over its field as a user does; an empty text deletes what the field held.
    void Type(const Typed& typed) {
        for (const auto& [field, text] : typed) {
            if (!text.isEmpty()) {
                Commit(qPrintable(field), text);
                continue;
            }
            auto* edit = window->findChild<QLineEdit*>(field);
            QVERIFY2(edit, qPrintable(field));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClick(edit, Qt::Key_Return);
        }
    }
    void PressF2() { QTest::keyClick(window.get(), Qt::Key_F2); }
    void Shot(const QString& name) {
        const QString shots = qEnvironmentVariable("PLANDOR_SCREENSHOTS");
        if (!shots.isEmpty()) QVERIFY(window->grab().save(shots + "/" + name));
    }
    // The box of the pixels a view paints brighter than its black background.
    QRect LitBox(const char* viewName) {
        const QImage shown = window->findChild<QWidget*>(viewName)->grab().toImage();
        QRect box;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (qGray(shown.pixel(x, y)) > 40) box |= QRect(x, y, 1, 1);
        return box;
    }
    // The whole drawing lies inside the view, clear of its edges, and fills it one way at least.
    void VerifyFits(const char* viewName, const char* when) {
        const QWidget* view = window->findChild<QWidget*>(viewName);
        const QRect box = LitBox(viewName);
        const QString what = QString("%1 %2: drawing %3,%4 %5x%6 in a view %7x%8")
                                 .arg(when, viewName)
                                 .arg(box.x())
                                 .arg(box.y())
                                 .arg(box.width())
                                 .arg(box.height())
                                 .arg(view->width())
                                 .arg(view->height());
        QVERIFY2(!box.isEmpty(), qPrintable(what));
        QVERIFY2(box.left() > 0 && box.top() > 0 && box.right() < view->width() - 1 &&
                     box.bottom() < view->height() - 1,
                 qPrintable(what));
        // The view fits the drawing's larger extent into the square of its shorter side.
        const int side = std::min(view->width(), view->height());
        QVERIFY2(box.width() > 0.8 * side || box.height() > 0.8 * side, qPrintable(what));
    }
    void WheelIn(const char* viewName, int notches) {
        QWidget* view = window->findChild<QWidget*>(viewName);
        const QPointF at(view->width() * 0.7, view->height() * 0.3);
        QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        QTest::qWait(200);  // the wheel has rested
    }
    // Sets the unit system in the settings window as a user does, and closes it with OK.
    void ChooseUnits(int index) {
        TSettingsForm* form = window->SettingsForm();
        bool ran = false;
        QTimer::singleShot(0, form, [&] {
            QTRY_VERIFY(form->isVisible());
            form->findChild<QComboBox*>("UnitsComboBox")->setCurrentIndex(index);
            auto* ok = form->findChild<QPushButton*>("Button1");
            QVERIFY(ok);
            QTest::mouseClick(ok, Qt::LeftButton);
            ran = true;
        });
        window->findChild<QAction*>("SettingsItem")->trigger();
        QVERIFY(ran);
    }
    // No two visible widgets side by side in one parent cover each other.
    void VerifyNothingOverlaps(const QString& where) {
        for (QWidget* parent : window->findChildren<QWidget*>()) {
            if (!parent->isVisible()) continue;
            QList<QWidget*> shown;
            for (QObject* child : parent->children())
                if (auto* w = qobject_cast<QWidget*>(child); w && w->isVisible() && !w->isWindow()) shown << w;
            for (int i = 0; i < shown.size(); ++i)
                for (int j = i + 1; j < shown.size(); ++j)
                    QVERIFY2(!shown[i]->geometry().intersects(shown[j]->geometry()),
                             qPrintable(QString("%1: %2 (%3) over %4 (%5) in %6")
                                            .arg(where, shown[i]->objectName(), shown[i]->metaObject()->className(),
                                                 shown[j]->objectName(), shown[j]->metaObject()->className(),
                                                 parent->objectName())));
        }
    }
};

void ViewsWindowTest::init() {
    OpenWindow();
}

void ViewsWindowTest::cleanup() {
    CloseWindow();
}

void ViewsWindowTest::stoppedCalculationLeavesNoFigureOfTheEarlierPart_data() {
    QTest::addColumn<int>("layout");
    QTest::addColumn<Typed>("good");
    QTest::addColumn<Typed>("bad");
    const Typed cone = {{"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "20"}, {"ConeHeight", "10"},
                        {"SheetWidth", "48"},      {"SheetHeight", "96"}};
    QTest::newRow("cone, top larger") << 0 << cone << Typed{{"ConeTopDiameter", "30"}};
    QTest::newRow("cone, bad number") << 0 << cone << Typed{{"ConeHeight", "abc"}};
    QTest::newRow("cylinder, ends cross")
        << 0 << Typed{{"ConeTopDiameter", "80"}, {"ConeBottomDiameter", "80"}, {"ConeHeight", "20"}}
        << Typed{{"ConeHeight", "2"}, {"ConeTopAngle", "50"}, {"BottomAngle", "-50"}};
    QTest::newRow("square, no top")
        << 1 << Typed{{"SquareTopDiameter", "10"}, {"SquareWidth", "20"}, {"SquareHeight", "10"}}
        << Typed{{"SquareTopDiameter", ""}};
    QTest::newRow("spiral, no pitch")
        << 2 << Typed{{"SpiralODEdit", "10"}, {"SpiralIDEdit", "2"}, {"SpiralPitchEdit", "8"}, {"SpiralLengthEdit", "40"}}
        << Typed{{"SpiralPitchEdit", ""}};
    QTest::newRow("pipe, one diameter")
        << 3 << Typed{{"BigPipeDiaEdit", "10"}, {"SmallPipeDiaEdit", "4"}} << Typed{{"SmallPipeDiaEdit", ""}};
}

// Regression: a calculation that stopped left the panel, the weight, sheet and bend-angle labels
// with the previous part's figures.
void ViewsWindowTest::stoppedCalculationLeavesNoFigureOfTheEarlierPart() {
    QFETCH(int, layout);
    QFETCH(Typed, good);
    QFETCH(Typed, bad);
    app->Form["ConeBendLinesCheckBox"].checked = true;  // the bends panel and its angle on show
    SelectLayout(layout);
    Type(good);
    PressF2();
    ShowPage(2);
    QVERIFY(!Label("WidthX").isEmpty());
    QVERIFY2(Label("WeightLabel").startsWith("Area "), qPrintable(Label("WeightLabel")));

    Type(bad);
    PressF2();
    QVERIFY(!messages->messages.empty() || !Label("StatusLabel").isEmpty());  // it did stop
    for (const char* name : kFigureLabels)
        QVERIFY2(Label(name).isEmpty() || Label(name) == "---", qPrintable(QString("%1: %2").arg(name, Label(name))));
    QCOMPARE(Label("WeightLabel"), QString("---"));
    for (QLabel* unit : window->findChildren<QLabel*>(QRegularExpression("ResultUnit$")))
        QVERIFY2(!unit->isVisible(), qPrintable(unit->objectName()));
    // Neither view shows the old part: both surfaces are empty and the flat view is black.
    for (const TElement& e : surfaces->CadDraw1.Elements().Items()) QVERIFY(e.Deleted());
    QVERIFY(LitBox("CadDraw1").isEmpty());
    QVERIFY(surfaces->Solid.Mesh1.vertices.empty());
}

// Regression: the flat view kept a wheel zoom through the next calculation.
void ViewsWindowTest::recalculationFitsTheZoomedView() {
    Type({{"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "20"}, {"ConeHeight", "10"}});
    PressF2();
    ShowPage(2);
    VerifyFits("CadDraw1", "calculated");
    WheelIn("CadDraw1", 4);
    Type({{"ConeHeight", "12"}});
    PressF2();
    VerifyFits("CadDraw1", "recalculated after a zoom");
}

void ViewsWindowTest::zoomAllAndResetViewFitTheWholeDrawing_data() {
    QTest::addColumn<int>("layout");
    QTest::addColumn<Typed>("typed");
    QTest::newRow("regular cone") << 0
                                  << Typed{{"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "20"}, {"ConeHeight", "10"}};
    QTest::newRow("cone, wide segment")
        << 0 << Typed{{"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "40"}, {"ConeHeight", "3"}};
    QTest::newRow("modified cone") << 0
                                   << Typed{{"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "20"},
                                            {"ConeHeight", "10"},      {"ConeTopXShift", "3"}};
    QTest::newRow("cylinder, tilted top")
        << 0 << Typed{{"ConeTopDiameter", "12"}, {"ConeBottomDiameter", "12"}, {"ConeHeight", "20"}, {"ConeTopAngle", "30"}};
    QTest::newRow("square to round")
        << 1 << Typed{{"SquareTopDiameter", "10"}, {"SquareWidth", "20"}, {"SquareHeight", "10"}};
    QTest::newRow("spiral") << 2 << Typed{{"SpiralODEdit", "10"}, {"SpiralIDEdit", "2"}, {"SpiralPitchEdit", "8"}};
    QTest::newRow("pipe") << 3 << Typed{{"BigPipeDiaEdit", "10"}, {"SmallPipeDiaEdit", "4"}};
}

// Zoom All and Reset View (F3) bring back the whole drawing, its dimension marks and letters too.
void ViewsWindowTest::zoomAllAndResetViewFitTheWholeDrawing() {
    QFETCH(int, layout);
    QFETCH(Typed, typed);
    SelectLayout(layout);
    Type(typed);
    PressF2();
    QVERIFY(messages->messages.empty());
    ShowPage(2);
    VerifyFits("CadDraw1", "calculated");
    const double fitted = surfaces->CadDraw1.ViewSize();
    WheelIn("CadDraw1", 5);
    QVERIFY(surfaces->CadDraw1.ViewSize() != fitted);
    QTest::mouseClick(window->findChild<QPushButton*>("FlatZoomAllButton"), Qt::LeftButton);
    VerifyFits("CadDraw1", "Zoom All");
    QCOMPARE(surfaces->CadDraw1.ViewSize(), fitted);

    WheelIn("CadDraw1", -6);
    QTest::keyClick(window.get(), Qt::Key_F3);
    QCOMPARE(surfaces->CadDraw1.ViewSize(), fitted);
    ShowPage(2);
    VerifyFits("CadDraw1", "F3");
}

// Regression: a cut cylinder shrank to a speck after a unit change, and stayed one.
void ViewsWindowTest::unitChangeKeepsTheDrawingFillingTheView() {
    Type({{"ConeTopDiameter", "12"}, {"ConeBottomDiameter", "12"}, {"ConeHeight", "20"}, {"ConeTopAngle", "30"}});
    PressF2();
    ShowPage(2);
    VerifyFits("CadDraw1", "in inches");
    ChooseUnits(2);  // millimetres
    QCOMPARE(app->Units, 2);
    ShowPage(2);
    VerifyFits("CadDraw1", "in millimetres");
    Shot("cut-cylinder-mm.png");
    PressF2();
    VerifyFits("CadDraw1", "recalculated in millimetres");
}

void ViewsWindowTest::resultFiguresCarryTheirUnits() {
    Type({{"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "20"}, {"ConeHeight", "10"}, {"SheetWidth", "48"},
          {"SheetHeight", "96"}, {"SegmentAngleEdit", "90"}});
    PressF2();
    ShowPage(2);
    auto unitOf = [&](const char* value) {
        auto* unit = window->findChild<QLabel*>(QString(value) + "ResultUnit");
        return unit && unit->isVisible() ? unit->text() : QString();
    };
    QCOMPARE(Label("LargeRadius"), QString("22.3607"));
    QCOMPARE(unitOf("LargeRadius"), QString("in"));
    QCOMPARE(unitOf("WidthX"), QString("in"));
    QCOMPARE(unitOf("AngleA"), QString("deg"));
    // The unit sits right of its figure, on the figure's row.
    const QWidget* figure = window->findChild<QWidget*>("LargeRadius");
    const QWidget* unit = window->findChild<QWidget*>("LargeRadiusResultUnit");
    QVERIFY(unit->geometry().left() >= figure->geometry().right());
    QVERIFY(qAbs(unit->geometry().center().y() - figure->geometry().center().y()) <= 2);

    // Without a thickness there is no weight, and the line says what it needs.
    QVERIFY2(Label("WeightLabel") == "Area 526.8611 sq in; enter a thickness for weight (Steel)",
             qPrintable(Label("WeightLabel")));
    QVERIFY(!Label("WeightLabel").contains(" lb"));
    // Both ways round on the sheet, one a line.
    const QStringList counts = Label("SheetLabel").split('\n');
    QCOMPARE(counts.size(), 2);
    QVERIFY(counts[0].startsWith("Sheet: 48 X 96 = ") && counts[1].startsWith("Sheet: 96 X 48 = "));

    app->Form["ThicknessCheckBox"].checked = true;
    window->RefreshFromState();
    Commit("ThicknessEdit", "0.1");
    QVERIFY2(Label("WeightLabel").contains(" lb each Steel") && !Label("WeightLabel").contains("enter"),
             qPrintable(Label("WeightLabel")));

    ChooseUnits(2);
    ShowPage(2);
    QCOMPARE(unitOf("LargeRadius"), QString("mm"));
    QVERIFY2(Label("WeightLabel").contains(" kg each Steel"), qPrintable(Label("WeightLabel")));
    Shot("result-units.png");
}

// The width, height and angle figures stand beside their letters on screen; the surface that
// prints and exports keeps the letters alone.
void ViewsWindowTest::flatViewWritesTheFiguresBesideTheLetters() {
    Type({{"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "20"}, {"ConeHeight", "10"}});
    PressF2();
    ShowPage(2);
    const QImage shown = window->findChild<QWidget*>("CadDraw1")->grab().toImage();
    QStringList placed;
    for (const TPatternLetter& letter : surfaces->FlatLetters) {
        const TPixel at = surfaces->CadDraw1.ToPixel(letter.x, letter.y, 0);
        const double half = std::abs(surfaces->CadDraw1.ToPixel(letter.x + letter.size, letter.y, 0).x - at.x);
        // Cyan text in a strip right of the letter, or left of it where the right has no room;
        // the marks themselves leave both black.
        auto cyanIn = [&](int from, int to) {
            int cyan = 0;
            for (int x = std::max(from, 0); x < to && x < shown.width(); ++x)
                for (int y = int(at.y) - 6; y <= int(at.y) + 6; ++y) {
                    const QColor c = shown.pixelColor(x, y);
                    cyan += c.green() > 100 && c.blue() > 100 && c.red() < 100;
                }
            return cyan;
        };
        const int right = int(at.x + half + 4), left = int(at.x - half - 4);
        if (cyanIn(right, right + 60) > 15 || cyanIn(left - 60, left) > 15) placed << QString(letter.letter);
    }
    placed.sort();
    QCOMPARE(placed.join(""), QString("AXY"));
    Shot("main-window.png");
    for (const TElement& e : surfaces->CadDraw1.Elements().Items()) QVERIFY(e.Etype() != etText);
}

void ViewsWindowTest::windowWorksAtSmallSizes_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1600x1000") << QSize(1600, 1000);
    QTest::newRow("1024x700") << QSize(1024, 700);
    QTest::newRow("800x600") << QSize(800, 600);
}

// The window takes the size asked for: the inputs and results scroll, the drawing takes the rest,
// and no control is drawn over another on any page.
void ViewsWindowTest::windowWorksAtSmallSizes() {
    QFETCH(QSize, size);
    app->Form["ConeBendLinesCheckBox"].checked = true;
    app->Form["SeamLineCheckBox"].checked = true;
    app->Form["SideCutsCheckBox"].checked = true;
    app->Form["ThicknessCheckBox"].checked = true;
    Type({{"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "20"}, {"ConeHeight", "10"}, {"SheetWidth", "48"},
          {"SheetHeight", "96"}, {"ThicknessEdit", "0.1"}});
    PressF2();
    window->resize(size);
    QTest::qWait(100);
    QCOMPARE(window->size(), size);
    const char* const pages[] = {"dimensions", "solid", "flat", "sheet"};
    for (int page = 0; page < 4; ++page) {
        Tabs()->setCurrentIndex(page);
        QTest::qWait(50);
        VerifyNothingOverlaps(QString("%1x%2 %3").arg(size.width()).arg(size.height()).arg(pages[page]));
        if (page == 2) {
            // The drawing has the room the panels leave, and the panels are all within reach.
            QVERIFY(window->findChild<QWidget*>("CadDraw1")->width() >= 150);
            VerifyFits("CadDraw1", "resized");
        }
        Shot(QString("window-%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(pages[page]));
    }
    for (int layout : {1, 2, 3}) {
        SelectLayout(layout);
        QTest::qWait(20);
        VerifyNothingOverlaps(QString("%1x%2 layout %3").arg(size.width()).arg(size.height()).arg(layout));
    }
}

// The first window is made no larger than the screen's free area.
void ViewsWindowTest::firstWindowFitsTheScreen() {
    const QRect free = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    QVERIFY2(frame.width() <= free.width() && frame.height() <= free.height(),
             qPrintable(QString("%1x%2 on %3x%4").arg(frame.width()).arg(frame.height()).arg(free.width()).arg(free.height())));
    VerifyNothingOverlaps("first window");
    Shot(QString("first-window-x%1.png").arg(window->devicePixelRatio()));
}

// At twice the scale, on a 1600x1000 screen (800x500 in the window's units), the first window fits.
void ViewsWindowTest::firstWindowFitsTheScreenAtDoubleScale() {
    const QString xvfb = QStandardPaths::findExecutable("xvfb-run");
    if (xvfb.isEmpty()) QSKIP("xvfb-run is needed for a screen of a known size");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_SCALE_FACTOR", "2");
    env.insert("QT_QPA_PLATFORM", "xcb");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(xvfb, {"-a", "-s", "-screen 0 1600x1000x24", QCoreApplication::applicationFilePath(),
                       "firstWindowFitsTheScreen"});
    QVERIFY(child.waitForFinished(60000));
    const QString said = QString::fromLocal8Bit(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(said));
    QVERIFY2(said.contains("PASS   : ViewsWindowTest::firstWindowFitsTheScreen()"), qPrintable(said));
}

int main(int argc, char** argv) {
    return RunWidgetTests<ViewsWindowTest>(argc, argv);
}
#include "views_window_test.moc"
