/*
 * Opens the settings and about dialogs through the main window's menu actions and checks their
 * controls. It also checks what closing them writes to Plandor.ini in a temporary folder created
 * for each test, and how the main window follows the new settings. WhileModal drives every dialog:
 * it queues the checks on a zero-delay timer, triggers the menu action whose modal dialog runs
 * them in its own event loop, and then checks that the block ran and the dialog is hidden again.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "WindowFixture.h"
#include "app/AppState.h"
#include "app/Surfaces.h"
#include "ui/MainWindow.h"
#include "ui/SettingsForm.h"

using namespace plandor;

class SettingsWindowTest : public TWindowFixture {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void controlsShowTheirTextsAndDefaults();
    void switchingToMillimetresChangesTheUnitLabelsAndWritesTheFile();
    void aboutShowsNameMakerAndVersion();
    void closingRecalculatesWhatTheDrawingDependsOn();

  private:
    // Runs `inside` once the modal window `dialog` is up, then triggers `item`.
    void WhileModal(QWidget* dialog, const char* item, std::function<void()> inside) {
        bool ran = false;
        // Using the dialog as the timer's context object means Qt drops the call if the dialog is
        // destroyed first.
        QTimer::singleShot(0, dialog, [&] {
            // QTRY_VERIFY polls until the modal dialog is shown, because the timer can fire before
            // the dialog is on screen.
            QTRY_VERIFY(dialog->isVisible());
            inside();
            ran = true;
        });
        // The checks below rely on trigger returning only once the modal dialog has closed.
        window->findChild<QAction*>(item)->trigger();
        QVERIFY(ran);
        QVERIFY(!dialog->isVisible());
    }

    std::unique_ptr<QTemporaryDir> folder;
};

void SettingsWindowTest::init() {
    folder = std::make_unique<QTemporaryDir>();
    // The trailing slash matters: the settings form shows the folder exactly as path plus "/".
    OpenWindow([this] { window->Files().AppFolder = folder->path().toStdString() + "/"; });
}

void SettingsWindowTest::cleanup() {
    CloseWindow();
    folder.reset();
}

void SettingsWindowTest::controlsShowTheirTextsAndDefaults() {
    TSettingsForm* form = window->SettingsForm();
    WhileModal(form, "SettingsItem", [&] {
        QCOMPARE(form->windowTitle(), QString("Settings"));
        auto* units = form->findChild<QComboBox*>("UnitsComboBox");
        QCOMPARE(units->currentText(), QString("Inches"));
        // Three unit choices; index 2 is the one the next test selects, and it gives millimetres.
        QCOMPARE(units->count(), 3);
        auto* paper = form->findChild<QComboBox*>("PDFCombo");
        QCOMPARE(paper->currentText(), QString("Letter"));
        QCOMPARE(paper->itemText(13), QString("11x17"));
        QVERIFY(form->findChild<QRadioButton*>("LineMedium")->isChecked());
        QVERIFY(form->findChild<QRadioButton*>("PortraitRadio")->isChecked());
        QStringList boxes;
        for (const char* name : {"LoadLastFileCheckBox", "ConeBendLinesCheckBox", "SeamLineCheckBox",
                                 "SideCutsCheckBox", "ThicknessCheckBox"}) {
            auto* box = form->findChild<QCheckBox*>(name);
            QVERIFY(!box->isChecked());
            boxes << box->text();
        }
        QCOMPARE(boxes, (QStringList{"Load Last File on Startup", "Show Cone Bend Lines",
                                     "Show Cone Seam Line", "Show Cone Side Cuts", "Use Thickness"}));
        QCOMPARE(form->findChild<QLabel*>("Label1")->text(),
                 QString("Printing at 1:1 scale requires a Unit System"));
        QCOMPARE(form->findChild<QLabel*>("Label4")->text(), folder->path() + "/");
        QVERIFY(form->findChild<QLabel*>("Label7")->text().toDouble() >= 1.0);
        form->reject();  // the close box: nothing is written
    });
    // Closing with reject leaves no Plandor.ini in the folder.
    QVERIFY(!QFile::exists(folder->path() + "/Plandor.ini"));
}

void SettingsWindowTest::switchingToMillimetresChangesTheUnitLabelsAndWritesTheFile() {
    TSettingsForm* form = window->SettingsForm();
    WhileModal(form, "SettingsItem", [&] {
        form->findChild<QComboBox*>("UnitsComboBox")->setCurrentIndex(2);
        // Button1 closes the form and, unlike reject, writes Plandor.ini and applies the units to
        // the main window.
        QTest::mouseClick(form->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    });
    QCOMPARE(app->Units, 2);
    QCOMPARE(window->findChild<QLabel*>("ConeTopDiameterUnit")->text(), QString("mm"));
    QCOMPARE(window->findChild<QLabel*>("SpiralODEditUnit")->text(), QString("mm"));
    QFile file(folder->path() + "/Plandor.ini");
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file must begin with the [Plandor] section and the new Units value.
    QVERIFY(file.readAll().startsWith("[Plandor]\nUnits=2\n"));
}

void SettingsWindowTest::aboutShowsNameMakerAndVersion() {
    QWidget* about = window->AboutBox();
    WhileModal(about, "MenuAbout", [&] {
        QCOMPARE(about->findChild<QLabel*>("Label1")->text(), QString("Plandor"));
        QCOMPARE(about->findChild<QLabel*>("Label2")->text(), QString("By Varnel Software"));
        // Two spaces separate "Ver." from the PLANDOR_VERSION build macro.
        QCOMPARE(about->findChild<QLabel*>("Label4")->text(), QString("Ver.  ") + PLANDOR_VERSION);
        QTest::mouseClick(about->findChild<QPushButton*>("CloseButton"), Qt::LeftButton);
    });
}

void SettingsWindowTest::closingRecalculatesWhatTheDrawingDependsOn() {
    // selectAll makes the typed text replace the old value, and Tab leaves the field so the value
    // is committed.
    auto commit = [&](const char* name, const QString& text) {
        auto* edit = window->findChild<QLineEdit*>(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);  // leaves the field: committed, not calculated
    };
    commit("ConeTopDiameter", "10");
    commit("ConeBottomDiameter", "20");
    commit("ConeHeight", "10");
    commit("ThicknessEdit", "0.25");
    // Radii 5 and 10 over a height of 10, calculated once before any setting changes.
    QTest::mouseClick(window->findChild<QPushButton*>("ConeCalculateButton"), Qt::LeftButton);
    window->findChild<QTabWidget*>("DisplayTabControl")->setCurrentIndex(2);  // "Flat Shape"
    // Thickness results stay hidden while "Use Thickness" is off, even though a thickness was
    // typed.
    QVERIFY(window->findChild<QWidget*>("ThicknessDisplay")->isHidden());

    // "Use Thickness": the weight of the part is worked out at once.
    TSettingsForm* form = window->SettingsForm();
    WhileModal(form, "SettingsItem", [&] {
        // The click lands at (8, 8), near the check box's left edge, instead of the default centre
        // of the widget.
        QTest::mouseClick(form->findChild<QCheckBox*>("ThicknessCheckBox"), Qt::LeftButton, {}, QPoint(8, 8));
        QTest::mouseClick(form->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    });
    QVERIFY(window->findChild<QWidget*>("ThicknessDisplay")->isVisible());
    auto* weight = window->findChild<QLabel*>("WeightLabel");
    // With thickness on, the weight label must read as an area followed by a steel weight in
    // pounds.
    QVERIFY2(weight->text().startsWith("Area ") && weight->text().endsWith(" lb each Steel"),
             qPrintable(weight->text()));

    // A height committed after the calculation: closing the window brings the results up to date.
    commit("ConeHeight", "20");
    // 22.3607 matches √(20² + 10²) = √500: with radii 5 and 10 over height 10, the sides meet 20
    // above the base.
    QCOMPARE(window->findChild<QLabel*>("LargeRadius")->text(), QString("22.3607"));
    WhileModal(form, "SettingsItem",
               [&] { QTest::mouseClick(form->findChild<QPushButton*>("Button1"), Qt::LeftButton); });
    // 41.2311 matches √(40² + 10²) = √1700, the same construction with height 20. Closing settings
    // with Button1 recalculated the cone with the new height.
    QCOMPARE(window->findChild<QLabel*>("LargeRadius")->text(), QString("41.2311"));
}

int main(int argc, char** argv) {
    return RunWidgetTests<SettingsWindowTest>(argc, argv);
}
#include "settings_window_test.moc"
