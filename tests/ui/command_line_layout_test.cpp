#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "WindowFixture.h"
#include "ui/CommandLineLayout.h"

using namespace plandor;

// `plandor FILE.layout`: the window opens the layout file named on its command line once it has
// been activated, as Load Definition would, and shows the calculated pattern.
class CommandLineLayoutTest : public TWindowFixture {
    Q_OBJECT
  private slots:
    void init() { QVERIFY(folder.isValid()); }
    void cleanup() { CloseWindow(); }
    void theLayoutFileIsLoadedAndCalculatedOnceTheWindowIsActive();
    void aFileThatIsNotThereIsNamedOnTheStatusLine();

  private:
    QString Text(const char* field) { return window->findChild<QLineEdit*>(field)->text(); }
    QTemporaryDir folder;
};

void CommandLineLayoutTest::theLayoutFileIsLoadedAndCalculatedOnceTheWindowIsActive() {
    const QString path = folder.path() + "/hopper.layout";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[DIMENSIONS]\nTopDiameter=10\nBottomDiameter=20\nConeHeight=10\nOverlap=0.5\n");
    file.close();

    OpenWindow([&] {
        OpenLayoutWhenActive(*window, *app, *surfaces, path.toStdString());
        // Before the window is active nothing is loaded: calculations wait for the activation.
        QCOMPARE(Text("ConeTopDiameter"), QString());
    });
    QTRY_COMPARE(Text("ConeTopDiameter"), QString("10"));
    QCOMPARE(Text("ConeBottomDiameter"), QString("20"));
    QCOMPARE(Text("SideLength"), QString("11.1803"));  // solved: the file was calculated
    QVERIFY(surfaces->CadDraw1.Elements().Count() > 0);
    QVERIFY(window->windowTitle().contains("hopper"));
    QVERIFY(messages->messages.empty());

    const QString shots = qEnvironmentVariable("PLANDOR_SCREENSHOTS");
    if (!shots.isEmpty()) QVERIFY(window->grab().save(shots + "/command-line-layout.png"));
}

void CommandLineLayoutTest::aFileThatIsNotThereIsNamedOnTheStatusLine() {
    const QString path = folder.path() + "/none.layout";
    OpenWindow([&] { OpenLayoutWhenActive(*window, *app, *surfaces, path.toStdString()); });
    auto* status = window->findChild<QLabel*>("StatusLabel");
    QVERIFY(status);
    QTRY_COMPARE(status->text(), "Could not open layout file " + path + ": No such file or directory; nothing was loaded");
    QCOMPARE(Text("ConeTopDiameter"), QString());
    QVERIFY(messages->messages.empty());
}

int main(int argc, char** argv) {
    return RunWidgetTests<CommandLineLayoutTest>(argc, argv);
}
#include "command_line_layout_test.moc"
