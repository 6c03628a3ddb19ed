#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "WindowFixture.h"
#include "app/Messenger.h"
#include "ui/QtMessenger.h"
#include "ui/TMy.h"

using plandor::TMy;

class MessageWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void buttonsIconsFocusAndResults_data();
    void buttonsIconsFocusAndResults();
    void closeBoxAnswersCancel();
    void bodyGoesIntoTheControlOfItsMode();
    void messengerRunsTheWindowModallyAndReturnsTheClickedResult();
};

// buttons: "text=result" per button 1..3, "-" for a hidden one.
void MessageWindowTest::buttonsIconsFocusAndResults_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("focused");
    using I = TMy::Icon;
    QTest::newRow("0 OK") << 0 << QStringList{"-", "-", "OK=1"} << int(I::Warning) << 3;
    QTest::newRow("1 Yes-No") << 1 << QStringList{"-", "Yes=6", "No=7"} << int(I::Question) << 2;
    QTest::newRow("2 Yes-No-Cancel") << 2 << QStringList{"Yes=6", "No=7", "Cancel=2"} << int(I::Question)
                                     << 1;
    QTest::newRow("3 Yes-No stop") << 3 << QStringList{"-", "Yes=6", "No=7"} << int(I::Stop) << 2;
    QTest::newRow("4 OK-Cancel stop") << 4 << QStringList{"-", "OK=1", "Cancel=2"} << int(I::Stop) << 2;
    QTest::newRow("5 OK-Cancel") << 5 << QStringList{"-", "OK=1", "Cancel=2"} << int(I::Question) << 2;
    QTest::newRow("6 Save-Cancel") << 6 << QStringList{"-", "Save=9", "Cancel=2"} << int(I::Question) << 2;
}

void MessageWindowTest::buttonsIconsFocusAndResults() {
    QFETCH(int, type);
    QFETCH(QStringList, buttons);
    QFETCH(int, icon);
    QFETCH(int, focused);

    for (int i = 1; i <= 3; ++i) {
        const QString expected = buttons[i - 1];
        if (expected == "-") continue;
        // A fresh window per button: each click ends the window with that button's result.
        TMy window(nullptr, TMy::BodyMode::Memo, "Plandor");
        window.Prepare("Title", "Body", type);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        for (int j = 1; j <= 3; ++j) QCOMPARE(window.Button(j)->isVisible(), buttons[j - 1] != "-");
        QCOMPARE(int(window.ShownIcon()), icon);
        QCOMPARE(QApplication::focusWidget(), window.Button(focused));
        QCOMPARE(window.Button(i)->text(), expected.section('=', 0, 0));

        QTest::mouseClick(window.Button(i), Qt::LeftButton);
        QCOMPARE(window.result(), expected.section('=', 1, 1).toInt());
        QVERIFY(!window.isVisible());
    }
}

void MessageWindowTest::closeBoxAnswersCancel() {
    TMy window(nullptr, TMy::BodyMode::Memo, "Plandor");
    window.Prepare("Title", "Body", 1);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Escape);
    QCOMPARE(window.result(), int(plandor::mrCancel));
}

void MessageWindowTest::bodyGoesIntoTheControlOfItsMode() {
    struct Case {
        TMy::BodyMode mode;
        bool memo, label, edit;
    };
    for (const Case& c :
         {Case{TMy::BodyMode::Memo, true, false, false}, Case{TMy::BodyMode::Label, false, true, false},
          Case{TMy::BodyMode::Edit, false, false, true}}) {
        TMy window(nullptr, c.mode, "Caption");
        window.Prepare("Bad Number in ConeHeight", "1.000,5", 0);
        window.show();
        QCOMPARE(window.windowTitle(), QString("Caption"));
        QCOMPARE(window.TitleLabel->text(), QString("Bad Number in ConeHeight"));
        QCOMPARE(window.Memo1->isVisible(), c.memo);
        QCOMPARE(window.BodyLabel->isVisible(), c.label);
        QCOMPARE(window.Edit1->isVisible(), c.edit);
        const QString shown = c.memo    ? window.Memo1->toPlainText()
                              : c.label ? window.BodyLabel->text()
                                        : window.Edit1->text();
        QCOMPARE(shown, QString("1.000,5"));
        QCOMPARE(window.size(), QSize(393, 142));
    }
}

void MessageWindowTest::messengerRunsTheWindowModallyAndReturnsTheClickedResult() {
    plandor::TQtMessenger messenger(nullptr, "Plandor");
    QString seenCaption, seenBody;
    bool memoShown = false;
    // Answer the modal window from inside its event loop, as a person would: click "No".
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<TMy*>(QApplication::activeModalWidget());
        QVERIFY(window);
        seenCaption = window->windowTitle();
        seenBody = window->Memo1->toPlainText();
        memoShown = window->Memo1->isVisible() && !window->Edit1->isVisible();
        QTest::mouseClick(window->Button3, Qt::LeftButton);
    });
    const int result = messenger.ShowMessageWindow("Replace?", "pump.layout exists", 1);
    QCOMPARE(result, int(plandor::mrNo));
    QCOMPARE(seenCaption, QString("Plandor"));  // no caption given: the application's title
    QCOMPARE(seenBody, QString("pump.layout exists"));
    QVERIFY(memoShown);

    bool labelShown = false;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<TMy*>(QApplication::activeModalWidget());
        QVERIFY(window);
        labelShown = window->BodyLabel->isVisible() && window->BodyLabel->text() == "details" &&
                     window->windowTitle().isEmpty() && window->Button3->isVisible();
        QTest::mouseClick(window->Button3, Qt::LeftButton);
    });
    messenger.ShowInfoWindow("Info", "details");
    QVERIFY(labelShown);
}

int main(int argc, char** argv) {
    return plandor::RunWidgetTests<MessageWindowTest>(argc, argv);
}
#include "message_window_test.moc"
