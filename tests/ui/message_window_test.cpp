/*
 * Drives the TMy message window through QtTest as a user would. Each test builds a window from a
 * body mode and a caption, calls Prepare with a title, a body and a type number, and shows it. It
 * then checks which buttons, icon, focus and body control appear, or it clicks a button or presses
 * Escape and reads result(). The wrapping test checks that title and body are laid out whole
 * inside a window that fits the screen. The messenger test answers a modal window from a
 * zero-delay timer that runs inside the window's own event loop.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include "WindowFixture.h"
#include "app/Messenger.h"
#include "ui/QtMessenger.h"
#include "ui/TMy.h"

using plandor::TMy;

// Each slot ending in _data supplies rows to the QtTest slot of the same name without the suffix,
// which runs once per row.
class MessageWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void buttonsIconsFocusAndResults_data();
    void buttonsIconsFocusAndResults();
    void closeBoxAnswersCancel();
    void bodyGoesIntoTheControlOfItsMode();
    void messengerRunsTheWindowModallyAndReturnsTheClickedResult();
    void wholeTextShowsWrappedWithoutAnEmptyBox_data();
    void wholeTextShowsWrappedWithoutAnEmptyBox();
};

// buttons: "text=result" per button 1..3, "-" for a hidden one.
void MessageWindowTest::buttonsIconsFocusAndResults_data() {
    // type is Prepare's third argument, icon is a TMy::Icon stored as int, and focused is the
    // 1-based number of the button expected to hold focus.
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("focused");
    using I = TMy::Icon;
    // Type 0 shows only button 3, labelled OK, whose click gives result 1, with the warning icon
    // and focus on that same button.
    QTest::newRow("0 OK") << 0 << QStringList{"-", "-", "OK=1"} << int(I::Warning) << 3;
    QTest::newRow("1 Yes-No") << 1 << QStringList{"-", "Yes=6", "No=7"} << int(I::Question) << 2;
    // Type 2 is the only row with all three buttons visible, and the only one that focuses button
    // 1.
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

    // Buttons marked "-" are hidden and cannot be clicked, so they are skipped; the other buttons
    // each get their own run.
    for (int i = 1; i <= 3; ++i) {
        const QString expected = buttons[i - 1];
        if (expected == "-") continue;
        // A fresh window per button: each click ends the window with that button's result.
        TMy window(nullptr, TMy::BodyMode::Memo, "Plandor");
        window.Prepare("Title", "Body", type);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // All three buttons are checked on every pass, so a hidden button that turns visible fails
        // even when a different button is being clicked.
        for (int j = 1; j <= 3; ++j) QCOMPARE(window.Button(j)->isVisible(), buttons[j - 1] != "-");
        QCOMPARE(int(window.ShownIcon()), icon);
        QCOMPARE(QApplication::focusWidget(), window.Button(focused));
        QCOMPARE(window.Button(i)->text(), expected.section('=', 0, 0));

        QTest::mouseClick(window.Button(i), Qt::LeftButton);
        QCOMPARE(window.result(), expected.section('=', 1, 1).toInt());
        // The click must also hide the window; a result with the window still shown fails.
        QVERIFY(!window.isVisible());
    }
}

void MessageWindowTest::closeBoxAnswersCancel() {
    TMy window(nullptr, TMy::BodyMode::Memo, "Plandor");
    window.Prepare("Title", "Body", 1);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Type 1 has only Yes and No, yet Escape must still give mrCancel, not either button's result.
    QTest::keyClick(&window, Qt::Key_Escape);
    QCOMPARE(window.result(), int(plandor::mrCancel));
}

void MessageWindowTest::bodyGoesIntoTheControlOfItsMode() {
    struct Case {
        TMy::BodyMode mode;
        bool memo, label, edit;
    };
    // Each mode must show its own body control and hide the other two, as the three flags per case
    // state.
    for (const Case& c :
         {Case{TMy::BodyMode::Memo, true, false, false}, Case{TMy::BodyMode::Label, false, true, false},
          Case{TMy::BodyMode::Edit, false, false, true}}) {
        TMy window(nullptr, c.mode, "Caption");
        // Type 0 shows only the OK button. The body "1.000,5" must come back verbatim from
        // whichever control shows it.
        window.Prepare("Bad Number in Height", "1.000,5", 0);
        window.show();
        QCOMPARE(window.windowTitle(), QString("Caption"));
        QCOMPARE(window.TitleLabel->text(), QString("Bad Number in Height"));
        QCOMPARE(window.Memo1->isVisible(), c.memo);
        QCOMPARE(window.BodyLabel->isVisible(), c.label);
        QCOMPARE(window.Edit1->isVisible(), c.edit);
        const QString shown = c.memo    ? window.Memo1->toPlainText()
                              : c.label ? window.BodyLabel->text()
                                        : window.Edit1->text();
        QCOMPARE(shown, QString("1.000,5"));
        QVERIFY2(window.width() >= 393 && window.height() >= 142,  // the designed size is the least
                 qPrintable(QString("%1 x %2").arg(window.width()).arg(window.height())));
    }
}

// True when the label shows all of its (wrapped) text: its height holds the lines its width needs.
static bool ShowsWholeText(const QLabel* label) {
    return label->width() >= label->minimumSizeHint().width() && label->height() >= label->heightForWidth(label->width());
}

void MessageWindowTest::wholeTextShowsWrappedWithoutAnEmptyBox_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("shot");  // the screenshot's name, or empty
    // An empty QString body must hide all three body controls rather than show an empty box.
    QTest::newRow("long title, no body") << "Must have at least one dia and two other dims." << QString()
                                         << int(TMy::BodyMode::Memo) << "message-no-body";
    QTest::newRow("long title and body")
        << "Not Enough Data Input"
        << "A Side Angle of 90 is a cylinder, and a cylinder's height cannot be worked out from its angle and "
           "diameters. Enter the Height with one or both diameters."
        << int(TMy::BodyMode::Memo) << "message-body";
    // repeated(5) makes a five-sentence body to force wrapping in the label; the empty shot name
    // means no screenshot is saved for this row.
    QTest::newRow("long body in the label")
        << "Information" << QString("The manual could not be found in any of the folders searched. ").repeated(5)
        << int(TMy::BodyMode::Label) << "";
}

// Regression: the window was 393 x 142 whatever it held, so a long title was cut off ("have at
// least one dia and two other") and an empty body still showed its empty box.
void MessageWindowTest::wholeTextShowsWrappedWithoutAnEmptyBox() {
    QFETCH(QString, title);
    QFETCH(QString, body);
    QFETCH(int, mode);
    QFETCH(QString, shot);
    TMy window(nullptr, TMy::BodyMode(mode), "Plandor");
    window.Prepare(title, body, 0);
    window.show();
    // Waiting for exposure lets the layout settle before the geometries below are read.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.TitleLabel->text(), title);
    QVERIFY2(ShowsWholeText(window.TitleLabel),
             qPrintable(QString("title %1 x %2").arg(window.TitleLabel->width()).arg(window.TitleLabel->height())));
    // bottom() < top() means the title ends strictly above button 3, which is visible in type 0.
    QVERIFY(window.TitleLabel->geometry().bottom() < window.Button3->geometry().top());
    if (body.isEmpty()) {
        QVERIFY(!window.Memo1->isVisible() && !window.BodyLabel->isVisible() && !window.Edit1->isVisible());
    } else if (TMy::BodyMode(mode) == TMy::BodyMode::Memo) {
        QVERIFY(window.Memo1->isVisible());
        QCOMPARE(window.Memo1->toPlainText(), body);
        // The memo must be tall enough for the whole body, so its vertical scroll bar stays
        // hidden.
        QVERIFY(!window.Memo1->verticalScrollBar()->isVisible());  // the whole body, no scrolling
        QVERIFY(window.Memo1->geometry().bottom() < window.Button3->geometry().top());
    } else {
        QVERIFY(ShowsWholeText(window.BodyLabel));
        QVERIFY(window.BodyLabel->geometry().bottom() < window.Button3->geometry().top());
    }
    // Everything inside the window, which fits the screen.
    for (QWidget* w : window.findChildren<QWidget*>())
        if (w->isVisible() && w->parentWidget() == &window)
            QVERIFY2(window.rect().contains(w->geometry()), qPrintable(w->objectName()));
    // frameGeometry includes the window frame, so the whole window, frame included, must fit the
    // screen's available height.
    QVERIFY(window.screen()->availableGeometry().height() >= window.frameGeometry().height());

    // PLANDOR_SCREENSHOTS=<folder> keeps a picture per scale (run once more with QT_SCALE_FACTOR=2).
    const QString shots = qEnvironmentVariable("PLANDOR_SCREENSHOTS");
    if (!shots.isEmpty() && !shot.isEmpty())
        QVERIFY(window.grab().save(QString("%1/%2-%3x.png").arg(shots, shot).arg(window.devicePixelRatio())));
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
        // With type 1, button 3 is "No", so the click must make ShowMessageWindow return mrNo.
        QTest::mouseClick(window->Button3, Qt::LeftButton);
    });
    const int result = messenger.ShowMessageWindow("Replace?", "pump.layout exists", 1);
    QCOMPARE(result, int(plandor::mrNo));
    QCOMPARE(seenCaption, QString("Plandor"));  // no caption given: the application's title
    QCOMPARE(seenBody, QString("pump.layout exists"));
    QVERIFY(memoShown);

    bool labelShown = false;
    // A second timer answers the info window the same way. The body must sit in the label under an
    // empty window title, with button 3 shown.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<TMy*>(QApplication::activeModalWidget());
        QVERIFY(window);
        labelShown = window->BodyLabel->isVisible() && window->BodyLabel->text() == "details" &&
                     window->windowTitle().isEmpty() && window->Button3->isVisible();
        QTest::mouseClick(window->Button3, Qt::LeftButton);
    });
    // ShowInfoWindow's return value is not read; the test checks only what the window showed.
    messenger.ShowInfoWindow("Info", "details");
    QVERIFY(labelShown);
}

int main(int argc, char** argv) {
    return plandor::RunWidgetTests<MessageWindowTest>(argc, argv);
}
#include "message_window_test.moc"
