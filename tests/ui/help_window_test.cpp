/*
 * Checks the help window: F1 and Ctrl+H open one THelpWindow child that shows the bundled manual,
 * every link and picture of the manual resolves, the link checker finds each kind of broken link,
 * the contents tree and the Home, Back and Forward buttons move between pages, and search
 * continues onto later pages. The helpers look the help window and its browser up by object name
 * on every call, so Help() stays null until a shortcut first creates the window. Page() reduces
 * the browser's source to a manual path without its fragment, so sections of one page compare
 * equal.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "WindowFixture.h"
#include "ui/HelpWindow.h"
#include "ui/ManualPages.h"

using namespace plandor;

class HelpWindowTest : public TWindowFixture {
    Q_OBJECT
  private slots:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }
    void f1OpensTheManualAtItsTitleWhileAFieldIsBeingEdited();
    void everyLinkAndPictureOfTheManualResolves();
    void brokenLinksAndPicturesAreFound();
    void contentsBackAndForwardMoveBetweenPages();
    void searchGoesOnToTheFollowingPages();

  private:
    // Null until the first help shortcut creates the window.
    THelpWindow* Help() { return window->findChild<THelpWindow*>("HelpWindow"); }
    QTextBrowser* Browser() { return Help()->findChild<QTextBrowser*>("HelpBrowser"); }
    // The fragment is removed, so pipe.html#section and pipe.html both give "pipe.html".
    QString Page() { return ManualPathOf(Browser()->source().adjusted(QUrl::RemoveFragment)); }
    // The first block of a manual page is its heading.
    static QString FirstLine(const QTextDocument* document) { return document->begin().text().trimmed(); }
    // Fails with the button's name if it is missing or disabled, instead of clicking nothing.
    void Press(const char* button) {
        auto* b = Help()->findChild<QToolButton*>(button);
        QVERIFY2(b && b->isEnabled(), button);
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

// F1 is pressed while "12" is still being typed into a field, so the shortcut has to reach the
// window from inside a line edit.
void HelpWindowTest::f1OpensTheManualAtItsTitleWhileAFieldIsBeingEdited() {
    QVERIFY(!Help());
    auto* field = window->findChild<QLineEdit*>("ConeTopDiameter");
    field->setFocus();
    QTest::keyClicks(field, "12");
    QTest::keyClick(field, Qt::Key_F1);
    QVERIFY(Help());
    QTRY_VERIFY(Help()->isVisible());
    QCOMPARE(FirstLine(Browser()->document()), QString("Plandor User Manual"));
    QCOMPARE(Browser()->document()->begin().blockFormat().headingLevel(), 1);
    QCOMPARE(Page(), QString("index.html"));
    // The front page's pictures and text are there, not an empty page or a "not found".
    QVERIFY(Browser()->document()->toPlainText().contains("Four layout types are offered"));
    QVERIFY(messages->messages.empty());

    // Again (and by the other shortcut) raises the same window where the reader left it.
    Browser()->setSource(ManualUrl("cone.html"));
    // Hidden, not closed: the Ctrl+H below must show this same window again, still on cone.html,
    // and the child count confirms that no second window was made.
    Help()->hide();
    window->activateWindow();
    // The shortcut is sent to the main window, which must be active to receive it.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY(Help()->isVisible());
    QCOMPARE(window->findChildren<THelpWindow*>().size(), qsizetype(1));
    QCOMPARE(Page(), QString("cone.html"));
}

// ManualProblems checks the whole manual; on failure the list is printed one problem per line.
void HelpWindowTest::everyLinkAndPictureOfTheManualResolves() {
    const QStringList problems = ManualProblems();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    // Each layout type has its chapter with its picture, and the contents reach every chapter.
    const QStringList pages = ManualPages();
    for (const char* page : {"getting-started.html", "cone.html", "square-to-round.html", "spiral.html", "pipe.html",
                             "menus.html", "settings.html", "files.html", "command-line.html",
                             "troubleshooting.html"})
        QVERIFY2(pages.contains(page), page);
    for (const char* page : {"cone.html", "square-to-round.html", "spiral.html", "pipe.html"})
        QVERIFY2(ManualFile(page).contains("<img src=\"images/"), page);
}

// Three good links and one good picture, then six bad ones: a missing anchor on this page, a
// missing page, a missing anchor on another page, an outside link, a missing picture and a picture
// that points at a page.
void HelpWindowTest::brokenLinksAndPicturesAreFound() {
    const QString fixture =
        "<h1><a name=\"top\">T</a></h1>"
        "<a href=\"#top\">fine</a> <a href=\"cone.html\">fine</a> <a href=\"index.html#contents\">fine</a>"
        "<img src=\"images/main-window.png\">"
        "<a href=\"#nowhere\">1</a> <a href=\"cones.html\">2</a> <a href=\"cone.html#nowhere\">3</a>"
        "<a href=\"https://example.com/\">4</a> <img src=\"images/none.png\"> <img src=\"index.html\">";
    const QStringList problems = ManualLinkProblems("fixture.html", fixture);
    // Each expected problem is matched by a piece of its text and must appear exactly once.
    QVERIFY2(problems.size() == 6, qPrintable(problems.join('\n')));
    for (const char* named : {"to #nowhere", "to cones.html", "to cone.html#nowhere", "https://example.com/",
                              "none.png", "picture index.html"})
        QVERIFY2(problems.filter(named).size() == 1, named);
}

void HelpWindowTest::contentsBackAndForwardMoveBetweenPages() {
    QTest::keyClick(window.get(), Qt::Key_F1);
    QTRY_VERIFY(Help() && Help()->isVisible());
    auto* contents = Help()->findChild<QTreeWidget*>("HelpContents");
    // The contents tree has one top-level item per manual page.
    QCOMPARE(contents->topLevelItemCount(), ManualPages().size());
    // A chapter of the contents, then a section of it.
    QTreeWidgetItem* pipe = contents->findItems("Pipe intersection", Qt::MatchExactly).value(0);
    QVERIFY(pipe);
    // Clicked at the item's centre on the viewport, as a user would click.
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualItemRect(pipe).center());
    QCOMPARE(Page(), QString("pipe.html"));
    QCOMPARE(FirstLine(Browser()->document()), QString("Pipe intersection"));
    QVERIFY(pipe->childCount() > 0);
    pipe->setExpanded(true);
    // The last section of the pipe chapter; the URL stored in its UserRole carries the fragment
    // the browser must land on.
    QTreeWidgetItem* section = pipe->child(pipe->childCount() - 1);
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualItemRect(section).center());
    QCOMPARE(Browser()->source().fragment(), section->data(0, Qt::UserRole).toUrl().fragment());

    // History so far: index, pipe.html, pipe.html#section. Home adds index again, so the three
    // Backs step to the section (page pipe.html), to pipe.html and then to the first index, where
    // Back is disabled.
    Press("HelpHome");
    QCOMPARE(Page(), QString("index.html"));
    Press("HelpBack");
    QCOMPARE(Page(), QString("pipe.html"));
    Press("HelpBack");
    Press("HelpBack");
    QCOMPARE(Page(), QString("index.html"));
    QVERIFY(!Help()->findChild<QToolButton*>("HelpBack")->isEnabled());
    // Alt+Right goes forward to pipe.html, and the contents tree follows the shown page.
    QTest::keyClick(Browser(), Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(Page(), QString("pipe.html"));
    QCOMPARE(contents->currentItem(), pipe);
}

void HelpWindowTest::searchGoesOnToTheFollowingPages() {
    QTest::keyClick(window.get(), Qt::Key_F1);
    QTRY_VERIFY(Help() && Help()->isVisible());
    auto* search = Help()->findChild<QLineEdit*>("HelpSearch");
    auto* note = Help()->findChild<QLabel*>("HelpSearchNote");
    // A word the front page does not have: the first page that has it is shown with it selected.
    QVERIFY(!ManualFile("index.html").contains("ordinate"));
    QTest::keyClicks(search, "ordinate");
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(Browser()->textCursor().selectedText().toLower(), QString("ordinate"));
    QString first;
    // The expected page is the first in ManualPages order whose file contains the word.
    for (const QString& page : ManualPages())
        if (first.isEmpty() && ManualFile(page).contains("ordinate")) first = page;
    QCOMPARE(Page(), first);
    QVERIFY(note->text().isEmpty());
    const int at = Browser()->textCursor().position();
    QTest::keyClick(search, Qt::Key_Return);
    // A second Return either moves later within the same page or goes on to another page.
    QVERIFY(Page() != first || Browser()->textCursor().position() > at);

    search->clear();
    QTest::keyClicks(search, "zqxj");
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(note->text(), QString("Not found"));
}

int main(int argc, char** argv) {
    return RunWidgetTests<HelpWindowTest>(argc, argv);
}
#include "help_window_test.moc"
