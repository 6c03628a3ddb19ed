/*
 * Drives the main window as a user would, with simulated keys, clicks and wheel events, and checks
 * both the widgets and the application state behind them. Before each test function the fixture
 * opens a fresh window, and after it the window is closed. Tests type and commit values through
 * the fixture's Commit helper. They then read the results from three places: the app record (Cone,
 * Spiral, Pipe, Form, LayoutType), the drawing surfaces (CadDraw1, CadDraw2, ResultInputs), and
 * the recording messenger's message list. Functions with a _data twin run once per row, and QFETCH
 * picks up that row's columns.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "WindowFixture.h"
#include "app/AppState.h"
#include "app/Surfaces.h"
#include "app/UnitFields.h"
#include "core/input/Units.h"
#include "ui/MainWindow.h"

using namespace plandor;

class MainWindowTest : public TWindowFixture {
    Q_OBJECT
  private slots:
    // Qt Test calls init before and cleanup after every test function, so each test starts from a
    // newly opened window.
    void init();
    void cleanup();
    void titleSelectorAndDisplayTabs();
    void everyInputPageShowsItsCaptionsHintsAndUnits_data();
    void everyInputPageShowsItsCaptionsHintsAndUnits();
    void selectorSwitchesTheInputPage();
    void committedEditStoresAndRewritesTheField();
    void keystrokesAloneChangeNothing();
    void badNumberShowsOneMessageAndKeepsTheText();
    void spiralAndPipeFieldsWaitForACalculation();
    void bendsCounterButtonsStayWithinFourToTen();
    void calculateFillsTheResultPanel();
    void calculateWithTooFewDimensionsSaysSo();
    void closingWithAnUncommittedEditLeavesTheEngineAlone();
    void commandsRunOnTheValueBeingTyped();
    void sheetPageShowsTheNestedSegments();
    void smallerPartAfterALargerOneFillsTheView();
    void dimensionSideRadioSetsTheSide();
    void windowMirrorsTheFormState();
    void firstActivationSetsTheReadyFlag();
    void everyPagesCalculateButtonCalculatesItsLayout();
    void bendAndSeamSpinBoxesRedrawThePattern();
    void thicknessEditRecalculates();
    void zoomAllButtonsFitTheDrawing();
    void everyConeKindDevelops_data();
    void everyConeKindDevelops();

  private:
    // Looks the edit up by object name anywhere under the window; findChild returns null when no
    // such edit exists, and callers dereference the result directly.
    QLineEdit* Field(const char* name) { return window->findChild<QLineEdit*>(name); }
    // Selecting all first makes the typed digits replace the current value instead of being
    // appended to it; Return then commits the spin box.
    void CommitSpin(const char* name, int value) {
        auto* spin = window->findChild<QSpinBox*>(name);
        QVERIFY(spin);
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, QString::number(value));
        QTest::keyClick(spin, Qt::Key_Return);
    }
    // The 10/20/10 cone used by several checks: its slant is sqrt(5^2 + 10^2) = 11.1803, so the
    // pattern radii are 22.3607 and 11.1803.
    void CalculateCone() {
        Commit("ConeTopDiameter", "10");
        Commit("ConeBottomDiameter", "20");
        Commit("ConeHeight", "10");
        QTest::mouseClick(window->findChild<QPushButton*>("ConeCalculateButton"), Qt::LeftButton);
    }
    // Counts the live elements of the flat view on one layer; a negative layer counts every layer,
    // e.g. FlatElements(-1) gives the total of all drawn elements.
    int FlatElements(int layer) {
        int n = 0;
        for (const TElement& e : surfaces->CadDraw1.Elements().Items())
            n += !e.Deleted() && (layer < 0 || e.Layer() == layer);
        return n;
    }
    // findChildren searches recursively by default, so labels nested in group boxes are included.
    QStringList LabelTexts(QWidget* parent) {
        QStringList texts;
        for (auto* l : parent->findChildren<QLabel*>()) texts << l->text();
        return texts;
    }
};

void MainWindowTest::init() {
    OpenWindow();
}

void MainWindowTest::cleanup() {
    CloseWindow();
}

// The item order fixes the index-to-layout mapping (0 cone, 1 square to round, 2 spiral, 3 pipe)
// that later tests rely on when they select by index.
void MainWindowTest::titleSelectorAndDisplayTabs() {
    QCOMPARE(window->windowTitle(), QString("Plandor by Varnel Software"));
    auto* combo = window->findChild<QComboBox*>("LayoutComboBox");
    QVERIFY(combo);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    QCOMPARE(items, (QStringList{"Cone", "Square to Round", "Spiral Flight", "Pipe Intersection"}));
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY(LabelTexts(window.get()).contains("Layout Type:"));

    auto* tabs = window->findChild<QTabWidget*>("DisplayTabControl");
    QVERIFY(tabs);
    QStringList pages;
    for (int i = 0; i < tabs->count(); ++i) pages << tabs->tabText(i);
    QCOMPARE(pages, (QStringList{"Dimensions", "Solid", "Flat Shape", "Sheet"}));
    QVERIFY(window->findChild<QLabel*>("StatusLabel"));
    // On opening, the keyboard focus must land on the first cone field.
    QCOMPARE(QApplication::focusWidget(), Field("ConeTopDiameter"));
}

// Each row names an input page, the edits it must contain, and label texts it must show; the
// square row's "4" is the initial bends count.
void MainWindowTest::everyInputPageShowsItsCaptionsHintsAndUnits_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("cone") << "ConeInput"
                          << QStringList{"ConeTopDiameter", "ConeBottomDiameter", "ConeHeight",
                                         "ConeTopXShift",   "ConeTopAngle",       "BottomAngle",
                                         "TopEllipseWidth", "BottomEllipseWidth", "SideLength",
                                         "SideAngle"}
                          << QStringList{"Top Diameter:",
                                         "Bottom Diameter:",
                                         "Height:",
                                         "Top Shift:",
                                         "Top Angle:",
                                         "Bottom Angle:",
                                         "Top Ellipse Short Axis:",
                                         "Bot Ellipse Short Axis:",
                                         "Side Length:",
                                         "Side Angle:",
                                         "Irregular Cone",
                                         "Enter Modifiers",
                                         "Requires One Diameter and Two Other Dims."};
    // The square page reuses shared captions such as "Height:", which the cone row already covers,
    // so only its own captions are listed.
    QTest::newRow("square") << "SquareInput"
                            << QStringList{"SquareTopDiameter", "SquareWidth",     "SquareLength",
                                           "SquareHeight",      "SquareTopXShift", "SquareTopYShift",
                                           "SquareTopAngle"}
                            << QStringList{"Bottom Width:",
                                           "Bottom Length:",
                                           "Top X Shift:",
                                           "Top Y Shift:",
                                           "4",
                                           "Requires Top Dia. Width, Height"};
    QTest::newRow("spiral") << "SpiralInput" << QStringList{"SpiralODEdit", "SpiralIDEdit", "SpiralPitchEdit"}
                            << QStringList{"Outside Diameter:", "Inside Diameter:", "Pitch:",
                                           "Requires ID, OD and Pitch"};
    QTest::newRow("pipe") << "PipeInput"
                          << QStringList{"BigPipeDiaEdit", "SmallPipeDiaEdit", "PipeOffsetEdit", "PipeAngleEdit"}
                          << QStringList{"Main Pipe Dia:", "Small Pipe Dia:", "Offset Dist:", "Branch Angle:",
                                         "Requires Both Pipe Diameters. Optional Offset."};
}

// Checks one page per data row: its edits, its label texts, a unit label for each length field,
// and exactly one Calculate button.
void MainWindowTest::everyInputPageShowsItsCaptionsHintsAndUnits() {
    QFETCH(QString, page);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, texts);
    auto* pageWidget = window->findChild<QWidget*>(page);
    QVERIFY(pageWidget);
    for (const QString& f : fields) QVERIFY2(pageWidget->findChild<QLineEdit*>(f), qPrintable(f));
    const QStringList shown = LabelTexts(pageWidget);
    for (const QString& t : texts) QVERIFY2(shown.contains(t), qPrintable(t));
    // Every length field of the page has a unit label showing the unit system.
    for (const auto& name : LengthFieldNames()) {
        // Length names shared by several pages are skipped here when this page has no such edit,
        // so only the page's own fields need unit labels.
        if (!pageWidget->findChild<QLineEdit*>(QString::fromUtf8(name.data(), int(name.size())))) continue;
        auto* unit = pageWidget->findChild<QLabel*>(QString::fromStdString(UnitLabelName(name)));
        QVERIFY2(unit, name.data());
        // A freshly opened window works in inches.
        QCOMPARE(unit->text(), QString("in"));
    }
    QList<QPushButton*> calculate;
    for (auto* b : pageWidget->findChildren<QPushButton*>())
        if (b->text() == "Calculate") calculate << b;
    // Exactly one button per page may read "Calculate", so that a second, stray one would fail the
    // test.
    QCOMPARE(calculate.size(), 1);
}

// Covers both keyboard selection and programmatic selection, and the side effects of changing the
// layout: a page switch, a quiet calculation and a replaced status.
void MainWindowTest::selectorSwitchesTheInputPage() {
    auto* combo = window->findChild<QComboBox*>("LayoutComboBox");
    auto* stack = window->findChild<QStackedWidget*>("DimTabControl");
    app->Form.SetStatus("old report");
    // Choose with the keyboard, as a person would.
    combo->setFocus();
    // From index 0, one Down key moves the selector to index 1, the square-to-round layout.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(app->LayoutType, int(kLayoutSquareToRound));
    QCOMPARE(stack->currentWidget()->objectName(), QString("SquareInput"));
    QVERIFY(surfaces->ResultInputs);  // the quiet calculation of the new layout ran
    // The first recorded input line names the layout type that the calculation ran for.
    QCOMPARE(QString::fromStdString(surfaces->ResultInputs->front()), QString("LayoutType=1"));
    QVERIFY(window->findChild<QLabel*>("StatusLabel")->text() != "old report");
    QVERIFY(Field("SquareHeight")->isVisible());
    QVERIFY(!Field("ConeHeight")->isVisible());

    // Setting the index programmatically must switch the page too, so the switch is driven by the
    // index change and not only by key handling.
    combo->setCurrentIndex(3);
    QCOMPARE(stack->currentWidget()->objectName(), QString("PipeInput"));
    QCOMPARE(app->LayoutType, int(kLayoutPipe));
}

// A commit evaluates the expression, stores the result in the matching record, clears the status,
// and writes the evaluated number back to both the edit and the form.
void MainWindowTest::committedEditStoresAndRewritesTheField() {
    app->Form.SetStatus("old report");
    window->RefreshFromState();
    // "3*2.5" is evaluated to 7.5 before it is stored.
    Commit("ConeHeight", "3*2.5");
    QCOMPARE(window->findChild<QLabel*>("StatusLabel")->text(), QString());
    QCOMPARE(app->Cone.Cone_Height, 7.5f);
    QCOMPARE(Field("ConeHeight")->text(), QString("7.5"));
    QCOMPARE(QString::fromStdString(app->Form["ConeHeight"].text), QString("7.5"));

    // The typed 45 is stored and shown as 30, so the committed value and the rewritten text both
    // follow the stored number.
    Commit("ConeTopAngle", "45");
    QCOMPARE(app->Cone.CONE_TOP_ANGLE, 30.0f);
    QCOMPARE(Field("ConeTopAngle")->text(), QString("30"));

    Commit("ConeTopXShift", "-2");  // signed: stays negative
    QCOMPARE(app->Cone.Cone_X_Top_Shift, -2.0f);
    QCOMPARE(Field("ConeTopXShift")->text(), QString("-2"));

    // The same shared tag on the square page goes to the square-to-round record, in millimetres.
    app->Units = kUnitsMillimeters;
    RefreshUnitLabels(*app);
    // Selecting the layout after the unit change shows the square page with "mm" unit labels.
    window->SelectLayoutType(kLayoutSquareToRound);
    QCOMPARE(window->findChild<QLabel*>(QString::fromStdString(UnitLabelName("SquareHeight")))->text(),
             QString("mm"));
    const double coneHeight = app->Cone.Cone_Height;
    // 254 mm divided by 25.4 gives the stored 10 inches, while the edit keeps showing 254 in
    // display units; the cone's own height stays as it was.
    Commit("SquareHeight", "254");
    QCOMPARE(app->Cone.square_height, 10.0f);
    QCOMPARE(app->Cone.Cone_Height, coneHeight);
    QCOMPARE(Field("SquareHeight")->text(), QString("254"));
}

void MainWindowTest::keystrokesAloneChangeNothing() {
    // Regression: acting on every keystroke rewrote "1." to "1" under the user's fingers.
    QLineEdit* edit = Field("ConeBottomDiameter");
    edit->setFocus();
    // Typing alone must leave both the text and the stored value untouched.
    QTest::keyClicks(edit, "1.");
    QCOMPARE(edit->text(), QString("1."));
    QCOMPARE(app->Cone.Cone_Bottom_Diameter, 0.0f);
    QTest::keyClicks(edit, "5");
    Field("ConeHeight")->setFocus();  // leaving the field commits it
    // Focus-out is delivered through the event loop, so the check polls until the commit lands.
    QTRY_COMPARE(app->Cone.Cone_Bottom_Diameter, 1.5f);
    QCOMPARE(edit->text(), QString("1.5"));
}

void MainWindowTest::badNumberShowsOneMessageAndKeepsTheText() {
    app->Cone.Cone_Height = 4;
    // "1.000,5" cannot be parsed as a number, so nothing is stored and the old height of 4 must
    // survive.
    Commit("ConeHeight", "1.000,5");
    // Leaving the field afterwards must not commit the same text a second time.
    Field("ConeTopDiameter")->setFocus();
    // Delivers the focus-out so that any second commit would have happened before the message
    // count is checked.
    QApplication::processEvents();
    QCOMPARE(messages->messages.size(), size_t(1));
    // The title carries the field's caption and the body echoes the rejected text.
    QCOMPARE(QString::fromStdString(messages->messages[0].title), QString("Bad Number in Height"));
    QCOMPARE(QString::fromStdString(messages->messages[0].body), QString("1.000,5"));
    QCOMPARE(Field("ConeHeight")->text(), QString("1.000,5"));
    QCOMPARE(app->Cone.Cone_Height, 4.0f);
}

// Spiral and pipe commits keep only the form text; the record values stay 0 until a calculation
// reads them, and no message is raised even for an expression.
void MainWindowTest::spiralAndPipeFieldsWaitForACalculation() {
    window->SelectLayoutType(kLayoutSpiral);
    Commit("SpiralODEdit", "2*10");
    window->SelectLayoutType(kLayoutPipe);
    Commit("PipeOffsetEdit", "-3");
    QCOMPARE(app->Spiral.Spiral_OD, 0.0f);
    QCOMPARE(app->Pipe.Pipe_Offset, 0.0f);
    QCOMPARE(Field("SpiralODEdit")->text(), QString("2*10"));
    QCOMPARE(QString::fromStdString(app->Form["SpiralODEdit"].text), QString("2*10"));
    QVERIFY(messages->messages.empty());
}

void MainWindowTest::bendsCounterButtonsStayWithinFourToTen() {
    window->SelectLayoutType(kLayoutSquareToRound);
    auto* plus = window->findChild<QPushButton*>("PlusButton");
    auto* minus = window->findChild<QPushButton*>("MinusButton");
    auto* bends = window->findChild<QLabel*>("NumberOfBendsLabel");
    // The count starts at 4 and the lower bound holds, so minus at 4 leaves it at 4.
    QCOMPARE(bends->text(), QString("4"));
    QTest::mouseClick(minus, Qt::LeftButton);
    QCOMPARE(bends->text(), QString("4"));
    // Eight clicks from 4 would reach 12, but the upper bound of 10 holds the last two clicks.
    for (int i = 0; i < 8; ++i) QTest::mouseClick(plus, Qt::LeftButton);
    QCOMPARE(bends->text(), QString("10"));
    QCOMPARE(QString::fromStdString(app->Form["NumberOfBendsLabel"].text), QString("10"));

    // Each click calculates the square-to-round as if the user had asked: empty inputs are reported,
    // and with dimensions the calculation takes the new count.
    QVERIFY(!messages->messages.empty());
    QCOMPARE(QString::fromStdString(messages->messages.back().title), QString("Not Enough Dimensions"));
    // With a top diameter, a width and a height, the calculation has enough dimensions and raises
    // no message.
    Commit("SquareTopDiameter", "10");
    Commit("SquareWidth", "20");
    Commit("SquareHeight", "10");
    messages->messages.clear();
    // Clearing the messages first ensures that any message found afterwards came from this click.
    QTest::mouseClick(minus, Qt::LeftButton);
    QCOMPARE(bends->text(), QString("9"));
    // The decremented count reaches the record, not just the label.
    QCOMPARE(app->Cone.Bends_Per_Corner, 9);
    QVERIFY(messages->messages.empty());

    auto* half = window->findChild<QCheckBox*>("HalfPatternCheckBox");
    // After clicking the check box, its new state must reach the form.
    QTest::mouseClick(half, Qt::LeftButton, {}, QPoint(8, half->height() / 2));  // on the box
    QVERIFY(app->Form["HalfPatternCheckBox"].checked);
}

// A complete cone calculation must fill the results panel, write the solved values back in blue,
// paint the flat pattern, and let the wheel zoom it.
void MainWindowTest::calculateFillsTheResultPanel() {
    Commit("ConeTopDiameter", "10");
    Commit("ConeBottomDiameter", "20");
    Commit("ConeHeight", "10");
    QTest::mouseClick(window->findChild<QPushButton*>("ConeCalculateButton"), Qt::LeftButton);
    QVERIFY(messages->messages.empty());
    window->findChild<QTabWidget*>("DisplayTabControl")->setCurrentIndex(2);  // "Flat Shape"
    QVERIFY(window->findChild<QWidget*>("RegularDataDisplay")->isVisible());
    QCOMPARE(window->findChild<QLabel*>("RegularDataTitle")->text(), QString("Regular Cone Dimensions"));
    // Slant 11.1803 of a 10/20 cone 10 high: the pattern's radii are twice and once the slant.
    QCOMPARE(window->findChild<QLabel*>("LargeRadius")->text(), QString("22.3607"));
    QCOMPARE(window->findChild<QLabel*>("SmallRadius")->text(), QString("11.1803"));
    // The side length and angle the solver found are written back into their empty fields.
    QCOMPARE(Field("SideLength")->text(), QString("11.1803"));
    // ... in blue; what the user typed stays black.
    QCOMPARE(Field("SideLength")->palette().color(QPalette::Text), QColor(0, 0, 255));
    QCOMPARE(Field("SideAngle")->palette().color(QPalette::Text), QColor(0, 0, 255));
    QCOMPARE(Field("ConeTopDiameter")->palette().color(QPalette::Text), QColor(0, 0, 0));

    // The flat pattern is painted in the view (white outline on black), and the wheel zooms it.
    auto* view = window->findChild<QWidget*>("CadDraw1");
    QVERIFY(view && view->isVisible());
    // Bright pixels (grey above 128) are counted; more than 300 means an outline was actually
    // painted, not just the black background.
    const QImage shown = view->grab().toImage();
    int lit = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) lit += qGray(shown.pixel(x, y)) > 128;
    QVERIFY2(lit > 300, qPrintable(QString::number(lit)));
    // PLANDOR_SCREENSHOTS=<folder> keeps a picture of the window, as calculated, for a person to look at.
    const QString shots = qEnvironmentVariable("PLANDOR_SCREENSHOTS");
    QTest::qWait(50);  // the results column takes its width
    // A screenshot is saved only when the variable is set, so an ordinary run writes no files.
    if (!shots.isEmpty()) QVERIFY(window->grab().save(shots + "/main-window.png"));
    const double viewSize = surfaces->CadDraw1.ViewSize();
    const QPointF middle(view->width() / 2.0, view->height() / 2.0);
    // An angle delta of 120 is one wheel notch, sent at the view's centre.
    QWheelEvent wheel(middle, view->mapToGlobal(middle), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    // Any change in view size shows that the wheel reached the drawing.
    QVERIFY(surfaces->CadDraw1.ViewSize() != viewSize);
}

// Destroying the window while an edit is pending must not commit it, so the height stays 0 and the
// form text stays empty.
void MainWindowTest::closingWithAnUncommittedEditLeavesTheEngineAlone() {
    // Regression: the focused field committed itself while the window was being destroyed.
    QLineEdit* edit = Field("ConeHeight");
    edit->setFocus();
    QTest::keyClicks(edit, "5");
    window.reset();
    QCOMPARE(app->Cone.Cone_Height, 0.0f);
    QVERIFY(app->Form["ConeHeight"].text.empty());
}

void MainWindowTest::commandsRunOnTheValueBeingTyped() {
    // Regression: F2 pressed while a field was being edited calculated the old value, and the
    // field then went back to it.
    CalculateCone();
    QCOMPARE(window->findChild<QLabel*>("LargeRadius")->text(), QString("22.3607"));
    QLineEdit* edit = Field("ConeHeight");
    edit->setFocus();
    edit->selectAll();
    // With the text selected, "20" replaces 10 while the field keeps focus, and F2 is pressed
    // before any commit.
    QTest::keyClicks(edit, "20");
    QVERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_F2);
    QCOMPARE(app->Cone.Cone_Height, 20.0f);
    QCOMPARE(edit->text(), QString("20"));
    // Slant of a 10/20 cone 20 high: sqrt(5^2 + 20^2) = 20.6155, twice that is the large radius.
    QCOMPARE(window->findChild<QLabel*>("LargeRadius")->text(), QString("41.2311"));

    // The same through the page's Calculate button, clicked with the field still focused.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "10");
    auto* button = window->findChild<QPushButton*>("ConeCalculateButton");
    button->setFocusPolicy(Qt::NoFocus);  // as a click that does not take the focus first
    QTest::mouseClick(button, Qt::LeftButton);
    // Back at height 10, the large radius returns to 22.3607 and no message is raised.
    QCOMPARE(window->findChild<QLabel*>("LargeRadius")->text(), QString("22.3607"));
    QVERIFY(messages->messages.empty());
}

// Sheet nesting needs a segment angle and sheet dimensions in addition to the cone; the nested
// segments then land in the second drawing surface.
void MainWindowTest::sheetPageShowsTheNestedSegments() {
    Commit("ConeTopDiameter", "10");
    Commit("ConeBottomDiameter", "20");
    Commit("ConeHeight", "10");
    Commit("SegmentAngleEdit", "90");
    Commit("SheetWidth", "48");
    Commit("SheetHeight", "96");
    QTest::mouseClick(window->findChild<QPushButton*>("ConeCalculateButton"), Qt::LeftButton);
    window->findChild<QTabWidget*>("DisplayTabControl")->setCurrentIndex(3);  // "Sheet"
    QVERIFY(window->findChild<QWidget*>("SheetDataDisplay")->isVisible());
    QVERIFY(!window->findChild<QLabel*>("SheetLabel")->text().isEmpty());
    QVERIFY(surfaces->CadDraw2.Elements().Count() > 0);
    const QString shots = qEnvironmentVariable("PLANDOR_SCREENSHOTS");
    if (!shots.isEmpty()) QVERIFY(window->grab().save(shots + "/sheet.png"));
}

// Regression: the view fitted the extents the surface had collected since the start, so a small
// cone calculated after a large one was drawn as a speck in the corner of the old part's box.
void MainWindowTest::smallerPartAfterALargerOneFillsTheView() {
    // Builds the bounding box of all bright pixels by uniting 1x1 rects into an initially empty
    // QRect, and returns it with the image size.
    auto litBox = [&] {
        const QImage shown = window->findChild<QWidget*>("CadDraw1")->grab().toImage();
        QRect box;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (qGray(shown.pixel(x, y)) > 128) box |= QRect(x, y, 1, 1);
        return std::pair{box, shown.size()};
    };
    auto calculate = [&](const char* top, const char* bottom, const char* height) {
        Commit("ConeTopDiameter", top);
        Commit("ConeBottomDiameter", bottom);
        Commit("ConeHeight", height);
        QTest::mouseClick(window->findChild<QPushButton*>("ConeCalculateButton"), Qt::LeftButton);
    };
    // The second cone is the first one scaled down to a tenth, so a view fitted to its own extents
    // should draw both at a similar size.
    calculate("100", "200", "100");
    const auto [large, size] = litBox();
    calculate("10", "20", "10");
    const auto [small, same] = litBox();
    // Both fill the view alike: the small cone is not a tenth of the large one's drawing. The view
    // may change its width a little when the results column takes the new figures, so each box is
    // measured against the view it was drawn in.
    const double wide = double(small.width()) / same.width(), wideBefore = double(large.width()) / size.width();
    const double tall = double(small.height()) / same.height(), tallBefore = double(large.height()) / size.height();
    // Passes if either proportion keeps at least 80% of the large cone's, e.g. a large drawing
    // filling 0.9 of the width needs the small one above 0.72.
    QVERIFY2(wide > wideBefore * 0.8 || tall > tallBefore * 0.8,
             qPrintable(QString("%1x%2 after %3x%4")
                            .arg(small.width())
                            .arg(small.height())
                            .arg(large.width())
                            .arg(large.height())));
    window->findChild<QTabWidget*>("DisplayTabControl")->setCurrentIndex(2);  // "Flat Shape"
    const QString shots = qEnvironmentVariable("PLANDOR_SCREENSHOTS");
    if (!shots.isEmpty()) QVERIFY(window->grab().save(shots + "/small-after-large.png"));
}

// Only one diameter and one other dimension are given, one short of the two other dimensions
// required.
void MainWindowTest::calculateWithTooFewDimensionsSaysSo() {
    Commit("ConeBottomDiameter", "20");
    Commit("ConeHeight", "10");
    QTest::mouseClick(window->findChild<QPushButton*>("ConeCalculateButton"), Qt::LeftButton);
    QCOMPARE(messages->messages.size(), size_t(1));
    QCOMPARE(QString::fromStdString(messages->messages[0].title),
             QString("Must have at least one dia and two other dims."));
    // A failed calculation must leave the results panel hidden.
    QVERIFY(window->findChild<QWidget*>("RegularDataDisplay")->isHidden());
}

void MainWindowTest::dimensionSideRadioSetsTheSide() {
    // The thickness panel is made visible through the form, and the refresh carries that into the
    // widgets.
    app->Form["ThicknessDisplay"].visible = true;
    window->RefreshFromState();
    window->findChild<QTabWidget*>("DisplayTabControl")->setCurrentIndex(2);
    auto* outside = window->findChild<QRadioButton*>("OutsideRadio");
    QVERIFY(outside && outside->isVisible());
    // Middle is the default side before any click.
    QVERIFY(window->findChild<QRadioButton*>("MiddleRadio")->isChecked());
    QTest::mouseClick(outside, Qt::LeftButton, {}, QPoint(8, outside->height() / 2));
    // Choosing Outside stores side 1 and is mirrored into the form, with Middle cleared there too.
    QCOMPARE(app->Cone.dim_side, 1);
    QVERIFY(app->Form["OutsideRadio"].checked);
    QVERIFY(!app->Form["MiddleRadio"].checked);
}

// A refresh copies the form's text, colour, visibility and status into the widgets without
// treating any of them as a user edit.
void MainWindowTest::windowMirrorsTheFormState() {
    app->Form["ConeTopDiameter"].text = "12.5";
    app->Form["ConeTopDiameter"].color = 0xFF0000FF;  // a solved value's colour
    app->Form["SideAngle"].visible = false;
    app->Form.SetStatus("Cone treated as a cylinder");
    window->RefreshFromState();
    QCOMPARE(Field("ConeTopDiameter")->text(), QString("12.5"));
    // The form colour 0xFF0000FF is read as ARGB: alpha FF, red 00, green 00, blue FF, hence pure
    // blue.
    QCOMPARE(Field("ConeTopDiameter")->palette().color(QPalette::Text), QColor(0, 0, 255));
    QVERIFY(Field("SideAngle")->isHidden());
    QCOMPARE(window->findChild<QLabel*>("StatusLabel")->text(), QString("Cone treated as a cylinder"));
    // The refresh itself is no edit: nothing was read or stored.
    QCOMPARE(app->Cone.Cone_Top_Diameter, 0.0f);
}

// Uses its own state, messenger and surfaces so the check is unaffected by the fixture's
// already-active window.
void MainWindowTest::firstActivationSetsTheReadyFlag() {
    RecordingMessenger m;
    TAppState fresh(m);
    TSurfaces freshSurfaces;
    TMainWindow second(fresh, freshSurfaces);
    QVERIFY(!fresh.Form.Ready);
    second.show();
    second.activateWindow();
    // Activation is asynchronous; waiting for it ensures the activation handler has run before
    // Ready is checked.
    QVERIFY(QTest::qWaitForWindowActive(&second));
    QVERIFY(fresh.Form.Ready);
}

// The button names are ordered by layout type, so index N must produce a calculation for layout N.
void MainWindowTest::everyPagesCalculateButtonCalculatesItsLayout() {
    const char* buttons[] = {"ConeCalculateButton", "SquareCalculateButton", "SpiralCalculateButton",
                             "PipeCalculateButton"};
    for (int type = 0; type < 4; ++type) {
        window->SelectLayoutType(type);
        // Clearing the last result first keeps an earlier calculation from satisfying the check.
        surfaces->ResultInputs.reset();
        auto* button = window->findChild<QPushButton*>(buttons[type]);
        QVERIFY2(button && button->isVisible(), buttons[type]);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY2(surfaces->ResultInputs, buttons[type]);  // a calculation ran, for this layout type
        QCOMPARE(QString::fromStdString(surfaces->ResultInputs->front()), QString("LayoutType=%1").arg(type));
    }
}

// Bend lines and the seam are enabled, and their panels shown, through the form before
// calculating, so that the spin boxes are visible and drawn from.
void MainWindowTest::bendAndSeamSpinBoxesRedrawThePattern() {
    app->Form["ConeBendLinesCheckBox"].checked = app->Form["SeamLineCheckBox"].checked = true;
    app->Form["BendDisplay"].visible = app->Form["SeamDisplay"].visible = true;
    CalculateCone();
    window->findChild<QTabWidget*>("DisplayTabControl")->setCurrentIndex(2);  // "Flat Shape"
    auto* angle = window->findChild<QLabel*>("BendAngleLabel");

    CommitSpin("BendConeSpinBox", 3);
    // Three bends give no angle ("---") and no lines on the bend layer, 4.
    QCOMPARE(angle->text(), QString("---"));
    QCOMPARE(FlatElements(4), 0);
    CommitSpin("BendConeSpinBox", 5);
    QCOMPARE(angle->text().trimmed(), QString("60.0"));
    // Five bends produce a 60.0 angle and five elements on layer 4.
    QCOMPARE(FlatElements(4), 5);  // one bend line each

    const int drawn = FlatElements(-1);
    CommitSpin("SeamSpinBox", 90);
    QCOMPARE(app->Cone.Seam_Angle, 90.0f);
    // Setting a seam angle adds exactly one element across all layers.
    QCOMPARE(FlatElements(-1), drawn + 1);  // the seam line
    QVERIFY(messages->messages.empty());
}

void MainWindowTest::thicknessEditRecalculates() {
    app->Form["ThicknessCheckBox"].checked = true;  // "Use Thickness"
    CalculateCone();
    window->findChild<QTabWidget*>("DisplayTabControl")->setCurrentIndex(2);
    QVERIFY(window->findChild<QWidget*>("ThicknessDisplay")->isVisible());
    auto* weight = window->findChild<QLabel*>("WeightLabel");
    // Without a thickness, the weight label shows only the area followed by a prompt.
    QVERIFY2(weight->text().endsWith("sq in; enter a thickness for weight (Steel)"), qPrintable(weight->text()));
    Commit("ThicknessEdit", "0.25");
    // Lateral area of the 10/20/10 frustum, pi * 15 * 11.1803, times 0.25 in of steel.
    QVERIFY2(weight->text().startsWith("Area 526.86") && weight->text().contains(" = 37.31"),
             qPrintable(weight->text()));
}

// For each view, the fitted size is recorded, the wheel is used to zoom away from it, and the Zoom
// All button must restore that exact size.
void MainWindowTest::zoomAllButtonsFitTheDrawing() {
    Commit("SheetWidth", "48");
    Commit("SheetHeight", "96");
    CalculateCone();
    // Pairs each display tab with its view widget, its Zoom All button and the surface that holds
    // its view size.
    struct View {
        int tab;
        const char* view;
        const char* button;
        TCadDraw* draw;
    } views[] = {{2, "CadDraw1", "FlatZoomAllButton", &surfaces->CadDraw1},
                 {3, "CadDraw2", "SheetZoomAllButton", &surfaces->CadDraw2}};
    for (const View& v : views) {
        window->findChild<QTabWidget*>("DisplayTabControl")->setCurrentIndex(v.tab);
        QWidget* view = window->findChild<QWidget*>(v.view);
        QVERIFY(view && view->isVisible());
        // The fit is taken directly on the surface first, so that the button is compared against a
        // known fitted size.
        v.draw->ZoomAll();
        const double fitted = v.draw->ViewSize();
        const QPointF at(view->width() / 3.0, view->height() / 3.0);
        // Two notches (240), off centre at a third of the view, so the zoom changes the view size.
        QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        QVERIFY2(v.draw->ViewSize() != fitted, v.view);
        QTest::mouseClick(window->findChild<QPushButton*>(v.button), Qt::LeftButton);
        QCOMPARE(v.draw->ViewSize(), fitted);
    }
}

// The columns hold the typed top, bottom, height and top shift; an empty shift commits an empty
// field, and an empty title skips the title check.
void MainWindowTest::everyConeKindDevelops_data() {
    QTest::addColumn<QStringList>("typed");  // top, bottom, height, top shift
    QTest::addColumn<QString>("title");
    QTest::newRow("regular-cone") << QStringList{"10", "20", "10", ""} << "Regular Cone Dimensions";
    QTest::newRow("modified-cone") << QStringList{"10", "20", "10", "3"} << "";
    QTest::newRow("cylinder") << QStringList{"10", "10", "10", ""} << "";
}

void MainWindowTest::everyConeKindDevelops() {
    QFETCH(QStringList, typed);
    QFETCH(QString, title);
    // Each row commits all four fields, even an empty shift, so every kind starts from the same
    // sequence of steps.
    Commit("ConeTopDiameter", typed[0]);
    Commit("ConeBottomDiameter", typed[1]);
    Commit("ConeHeight", typed[2]);
    Commit("ConeTopXShift", typed[3]);
    QTest::mouseClick(window->findChild<QPushButton*>("ConeCalculateButton"), Qt::LeftButton);
    QVERIFY(messages->messages.empty());
    auto* tabs = window->findChild<QTabWidget*>("DisplayTabControl");
    tabs->setCurrentIndex(2);  // "Flat Shape"
    QVERIFY(window->findChild<QWidget*>("RegularDataDisplay")->isVisible());
    if (!title.isEmpty()) QCOMPARE(window->findChild<QLabel*>("RegularDataTitle")->text(), title);
    // Layer 1 holds the pattern outline, which every kind must draw.
    QVERIFY(FlatElements(1) > 0);  // the outline
    const QImage shown = window->findChild<QWidget*>("CadDraw1")->grab().toImage();
    int lit = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) lit += qGray(shown.pixel(x, y)) > 128;
    QVERIFY2(lit > 300, qPrintable(QString::number(lit)));

    // PLANDOR_SCREENSHOTS=<folder> keeps each tab of each kind for a person to look at.
    const QString shots = qEnvironmentVariable("PLANDOR_SCREENSHOTS");
    // Without a screenshot folder the test ends here; the rest only saves pictures.
    if (shots.isEmpty()) return;
    const char* const pages[] = {"dimensions", "solid", "flat", "sheet"};
    for (int page = 0; page < 4; ++page) {
        tabs->setCurrentIndex(page);
        QTest::qWait(100);
        // Files are named by data tag and tab, e.g. "cylinder-flat.png".
        QVERIFY(
            window->grab().save(QString("%1/%2-%3.png").arg(shots, QTest::currentDataTag(), pages[page])));
    }
}

// The fixture's runner sets up the widget application and runs every private slot of this class.
int main(int argc, char** argv) {
    return RunWidgetTests<MainWindowTest>(argc, argv);
}
#include "main_window_test.moc"
