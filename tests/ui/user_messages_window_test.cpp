// What the window tells the user, driven as a user does: the status line after Tab and F2, the
// captions in messages, tooltips, the unit change's question and the material in Settings.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "WindowFixture.h"
#include "app/FieldHelp.h"
#include "ui/SettingsForm.h"

using namespace plandor;

class UserMessagesWindowTest : public TWindowFixture {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void changedValuesAreSaidOnTheStatusLine();
    void messagesNameFieldsByTheirCaptions();
    void everyFieldHasItsCaptionAndATooltip();
    void unitChangeAsksAndConvertsOnYes_data();
    void unitChangeAsksAndConvertsOnYes();
    void materialPickedInSettingsWeighsThePart();

  private:
    QLineEdit* Field(const char* name) { return window->findChild<QLineEdit*>(name); }
    QString Status() { return window->findChild<QLabel*>("StatusLabel")->text(); }
    void PressF2(QWidget* focus) { QTest::keyClick(focus, Qt::Key_F2); }
    // Opens Settings from its menu item, runs `inside` while it is up, then presses its OK.
    void InSettings(const std::function<void(TSettingsForm*)>& inside) {
        TSettingsForm* form = window->SettingsForm();
        bool ran = false;
        QTimer::singleShot(0, form, [&] {
            QTRY_VERIFY(form->isVisible());
            inside(form);
            QTest::mouseClick(form->findChild<QPushButton*>("Button1"), Qt::LeftButton);
            ran = true;
        });
        window->findChild<QAction*>("SettingsItem")->trigger();
        QVERIFY(ran);
    }

    std::unique_ptr<QTemporaryDir> folder;
};

void UserMessagesWindowTest::init() {
    folder = std::make_unique<QTemporaryDir>();
    OpenWindow([this] { window->Files().AppFolder = folder->path().toStdString() + "/"; });
}

void UserMessagesWindowTest::cleanup() {
    CloseWindow();
    folder.reset();
}

// Regression: "-250" became 0.01 and "1/0" became 0 on Tab without a word, and F2 then
// calculated on them.
void UserMessagesWindowTest::changedValuesAreSaidOnTheStatusLine() {
    Commit("ConeTopDiameter", "-250");
    QCOMPARE(Field("ConeTopDiameter")->text(), QString("0.01"));
    QCOMPARE(Status(), QString("Top Diameter: -250 raised to the smallest size, 0.01 in"));
    QVERIFY(messages->messages.empty());  // said, not a window in the way of the typing

    Commit("ConeBottomDiameter", "1/0");
    QCOMPARE(Field("ConeBottomDiameter")->text(), QString("0"));
    QCOMPARE(Status(), QString("Mathematical error in Bottom Diameter: 1/0 reads as 0"));

    // Typed and calculated at once with F2: the report stays beside the calculation's result.
    Commit("ConeBottomDiameter", "20");
    Commit("ConeHeight", "10");
    QLineEdit* top = Field("ConeTopDiameter");
    top->setFocus();
    top->selectAll();
    QTest::keyClicks(top, "-10");
    PressF2(top);
    QCOMPARE(Status(), QString("Top Diameter: -10 raised to the smallest size, 0.01 in"));
    QVERIFY(!window->findChild<QWidget*>("RegularDataDisplay")->isHidden());
    QVERIFY(messages->messages.empty());
}

void UserMessagesWindowTest::messagesNameFieldsByTheirCaptions() {
    Commit("SideLength", "12*");
    QCOMPARE(messages->messages.size(), size_t(1));
    QCOMPARE(QString::fromStdString(messages->messages[0].title), QString("Bad Number in Side Length"));

    // A calculation's message names the spiral's field as its page does.
    window->SelectLayoutType(kLayoutSpiral);
    Commit("SpiralODEdit", "21");
    Commit("SpiralIDEdit", "8");
    Commit("SpiralPitchEdit", "twelve");
    PressF2(Field("SpiralPitchEdit"));
    QCOMPARE(messages->messages.size(), size_t(2));
    QCOMPARE(QString::fromStdString(messages->messages[1].title), QString("Bad number in Pitch"));

    // A message that dimensions are missing says which to enter.
    QLineEdit* pitch = Field("SpiralPitchEdit");
    pitch->setFocus();
    pitch->selectAll();
    QTest::keyClick(pitch, Qt::Key_Delete);
    PressF2(pitch);
    QCOMPARE(QString::fromStdString(messages->messages.back().title), QString("Not Enough Dimensions"));
    QVERIFY2(QString::fromStdString(messages->messages.back().body).contains("Outside Diameter, the Inside Diameter and the Pitch"),
             messages->messages.back().body.c_str());
}

// Every input field of every page and panel shows the caption the messages use and a tooltip
// that names it, gives its unit in the unit system on show and says expressions are allowed.
void UserMessagesWindowTest::everyFieldHasItsCaptionAndATooltip() {
    for (const TFieldHelp& help : FieldHelpTable()) {
        const QString name = QString::fromUtf8(help.name.data(), qsizetype(help.name.size()));
        auto* edit = window->findChild<QLineEdit*>(name);
        QVERIFY2(edit, qPrintable(name));
        const QString caption = QString::fromStdString(FieldCaption(help.name));
        // The caption is the label to the field's left in its grid.
        QWidget* row = edit->parentWidget();
        QGridLayout* grid = nullptr;
        for (auto* g : row->findChildren<QGridLayout*>())
            if (g->indexOf(edit) >= 0) grid = g;
        if (!grid) grid = qobject_cast<QGridLayout*>(row->layout());
        QVERIFY2(grid, qPrintable(name));
        int r = 0, c = 0, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(edit), &r, &c, &rs, &cs);
        auto* label = qobject_cast<QLabel*>(grid->itemAtPosition(r, c - 1)->widget());
        QVERIFY2(label, qPrintable(name));
        QCOMPARE(label->text(), caption + ":");

        const QString tip = edit->toolTip();
        QVERIFY2(tip.startsWith(caption + ": ") && tip.contains("expression"), qPrintable(tip));
        QVERIFY2(tip.contains(help.kind == TFieldKind::Length ? "Inches (in)" : "degrees"), qPrintable(tip));
    }
    messages->answer = mrNo;
    InSettings([](TSettingsForm* form) { form->findChild<QComboBox*>("UnitsComboBox")->setCurrentIndex(2); });
    QVERIFY(Field("SheetWidth")->toolTip().contains("Millimeters (mm)"));
}

void UserMessagesWindowTest::unitChangeAsksAndConvertsOnYes_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("shown");  // top, bottom, height, sheet width, sheet height, X clearance
    QTest::newRow("Yes converts") << int(mrYes) << QStringList{"254", "508", "254", "1219.2", "2438.4", "6.35"};
    QTest::newRow("No keeps the numbers") << int(mrNo) << QStringList{"10", "20", "10", "48", "96", "0.25"};
}

// Regression: a 10 in part became a 10 mm one and a 48 x 96 sheet held no piece, without a word.
void UserMessagesWindowTest::unitChangeAsksAndConvertsOnYes() {
    QFETCH(int, answer);
    QFETCH(QStringList, shown);
    Commit("ConeTopDiameter", "10");
    Commit("ConeBottomDiameter", "20");
    Commit("ConeHeight", "10");
    Commit("SheetWidth", "48");
    Commit("SheetHeight", "96");
    Commit("XClearenceEdit", "0.25");
    PressF2(Field("ConeHeight"));
    QCOMPARE(window->findChild<QLabel*>("LargeRadius")->text().section(' ', 0, 0), QString("22.3607"));

    messages->answer = answer;
    InSettings([](TSettingsForm* form) { form->findChild<QComboBox*>("UnitsComboBox")->setCurrentIndex(2); });
    QCOMPARE(messages->messages.size(), size_t(1));
    QCOMPARE(QString::fromStdString(messages->messages[0].title),
             QString("Convert the entered dimensions to millimetres?"));
    QCOMPARE(messages->messages[0].type, 1);
    QStringList texts;
    for (const char* f : {"ConeTopDiameter", "ConeBottomDiameter", "ConeHeight", "SheetWidth", "SheetHeight",
                          "XClearenceEdit"})
        texts << Field(f)->text();
    QCOMPARE(texts, shown);
    QCOMPARE(window->findChild<QLabel*>("ConeHeightUnit")->text(), QString("mm"));
    // Converted, the part is the same: 22.36068 in is 567.9613 mm. Kept, it is 25.4 times smaller.
    const QString radius = window->findChild<QLabel*>("LargeRadius")->text().section(' ', 0, 0);
    QCOMPARE(radius, QString(answer == mrYes ? "567.9613" : "22.3607"));
    const QString shots = qEnvironmentVariable("PLANDOR_SCREENSHOTS");
    if (!shots.isEmpty() && answer == mrYes) QVERIFY(window->grab().save(shots + "/units-converted.png"));
}

void UserMessagesWindowTest::materialPickedInSettingsWeighsThePart() {
    Commit("ConeTopDiameter", "12");
    Commit("ConeBottomDiameter", "21");
    Commit("ConeHeight", "12");
    Commit("ThicknessEdit", "0.25");
    const QString shots = qEnvironmentVariable("PLANDOR_SCREENSHOTS");
    InSettings([&](TSettingsForm* form) {
        QTest::mouseClick(form->findChild<QCheckBox*>("ThicknessCheckBox"), Qt::LeftButton, {}, QPoint(8, 8));
        auto* material = form->findChild<QComboBox*>("MaterialComboBox");
        QVERIFY(material);
        QCOMPARE(material->count(), 5);
        QCOMPARE(material->currentIndex(), -1);
        QCOMPARE(material->placeholderText(), QString("Steel"));
        material->setCurrentIndex(material->findText("Aluminium"));
        if (!shots.isEmpty()) QVERIFY(form->grab().save(shots + "/settings-window.png"));
    });
    auto* weight = window->findChild<QLabel*>("WeightLabel");
    QVERIFY2(weight->text().endsWith(" = 16.1931 lb each Aluminium"), qPrintable(weight->text()));
    QFile file(folder->path() + "/Plandor.ini");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray ini = file.readAll();
    QVERIFY2(ini.contains("\nMaterialMass=0.0975\n") && ini.contains("\nMaterialName=Aluminium\n"), ini.constData());
}

int main(int argc, char** argv) {
    return RunWidgetTests<UserMessagesWindowTest>(argc, argv);
}
#include "user_messages_window_test.moc"
