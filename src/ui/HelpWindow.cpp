/*
 * Shows the manual pages held in the program's resources and keeps three parts in step. Each
 * contents tree item stores its heading's URL. The browser reports every new source, and
 * MarkContents marks the matching page in the tree. The search field drives Find, which walks the
 * pages in order. Links from the browser, the tree and the Contents button all pass through
 * Follow, and ShowFor keeps one window per owner, found by its object name.
 */
#include "ui/HelpWindow.h"

#include <QAction>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/ManualPages.h"

namespace plandor {

namespace {
// The item data role under which each contents entry keeps its URL.
constexpr int kUrlRole = Qt::UserRole;

QToolButton* Button(const QString& text, const char* name, const QString& tip) {
    auto* button = new QToolButton;
    button->setText(text);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// Drops the #anchor, so a section's URL and its page's URL give the same page path.
QString PageOf(const QUrl& url) {
    return ManualPathOf(url.adjusted(QUrl::RemoveFragment));
}
}  // namespace

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("HelpWindow");
    setWindowTitle("Plandor Help");

    FBack = Button("◀ Back", "HelpBack", "Back (Alt+Left)");
    FForward = Button("Forward ▶", "HelpForward", "Forward (Alt+Right)");
    auto* home = Button("Contents", "HelpHome", "The manual's front page");
    FSearch = new QLineEdit;
    FSearch->setObjectName("HelpSearch");
    FSearch->setPlaceholderText("Search the manual");
    FSearch->setClearButtonEnabled(true);
    FSearch->setToolTip("Type a word and press Enter; Enter again finds the next place (Ctrl+F)");
    auto* findNext = Button("Find", "HelpFind", "Find the next place");
    FSearchNote = new QLabel;
    FSearchNote->setObjectName("HelpSearchNote");

    auto* bar = new QHBoxLayout;
    bar->addWidget(FBack);
    bar->addWidget(FForward);
    bar->addWidget(home);
    bar->addSpacing(12);
    bar->addWidget(FSearch, 1);
    bar->addWidget(findNext);
    bar->addWidget(FSearchNote);

    FContents = new QTreeWidget;
    FContents->setObjectName("HelpContents");
    FContents->setHeaderHidden(true);
    FContents->setColumnCount(1);
    QTreeWidgetItem* pageItem = nullptr;
    for (const TManualHeading& heading : ManualHeadings()) {
        // A level-1 heading links to the page itself and becomes a top-level entry. Every deeper
        // heading, whatever its level, links to its anchor and nests directly under the last
        // level-1 entry, or goes top-level if none has come yet.
        const QUrl url = ManualUrl(heading.page, heading.level == 1 ? QString() : heading.anchor);
        auto* entry = heading.level == 1 || !pageItem ? new QTreeWidgetItem(FContents) : new QTreeWidgetItem(pageItem);
        if (heading.level == 1) pageItem = entry;
        entry->setText(0, heading.text);
        entry->setData(0, kUrlRole, url);
    }

    FBrowser = new QTextBrowser;
    FBrowser->setObjectName("HelpBrowser");
    FBrowser->setOpenLinks(false);  // links are followed here: the manual's own, or the system's viewer
    // Relative image and link paths in the pages resolve against the manual's resource root.
    FBrowser->setSearchPaths({kManualResourceRoot});

    auto* splitter = new QSplitter;
    splitter->addWidget(FContents);
    splitter->addWidget(FBrowser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({230, 720});

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->addLayout(bar);
    column->addWidget(splitter, 1);

    connect(FBack, &QToolButton::clicked, FBrowser, &QTextBrowser::backward);
    connect(FForward, &QToolButton::clicked, FBrowser, &QTextBrowser::forward);
    connect(home, &QToolButton::clicked, this, [this] { Follow(ManualUrl(ManualPages().value(0))); });
    // Back and Forward follow the browser's history and are enabled only while it has somewhere to
    // go.
    connect(FBrowser, &QTextBrowser::backwardAvailable, FBack, &QToolButton::setEnabled);
    connect(FBrowser, &QTextBrowser::forwardAvailable, FForward, &QToolButton::setEnabled);
    connect(FBrowser, &QTextBrowser::anchorClicked, this, &THelpWindow::Follow);
    connect(FBrowser, &QTextBrowser::sourceChanged, this, &THelpWindow::MarkContents);
    // Both activating an entry and clicking it once go to the entry's URL.
    connect(FContents, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { Follow(item->data(0, kUrlRole).toUrl()); });
    connect(FContents, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { Follow(item->data(0, kUrlRole).toUrl()); });
    connect(FSearch, &QLineEdit::returnPressed, this, &THelpWindow::SearchTyped);
    connect(findNext, &QToolButton::clicked, this, &THelpWindow::SearchTyped);
    // Changing the search text clears the last "Not found" note.
    connect(FSearch, &QLineEdit::textChanged, FSearchNote, &QLabel::clear);

    // Each shortcut is an action on this window with window scope, so it works from whichever
    // child of the help window has focus.
    auto shortcut = [this](const QKeySequence& keys, auto slot) {
        auto* action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    };
    shortcut(QKeySequence::Back, [this] { FBrowser->backward(); });
    shortcut(QKeySequence::Forward, [this] { FBrowser->forward(); });
    shortcut(QKeySequence::Find, [this] {
        FSearch->setFocus();
        FSearch->selectAll();
    });
    // close() hides the window without deleting it, so ShowFor finds it again at the page the user
    // left.
    shortcut(QKeySequence(Qt::Key_Escape), [this] { close(); });

    // The buttons start disabled, because the first setSource leaves the browser with no history.
    FBack->setEnabled(false);
    FForward->setEnabled(false);
    FBrowser->setSource(ManualUrl(ManualPages().value(0)));
    resize(980, 720);
}

THelpWindow* THelpWindow::ShowFor(QWidget* owner) {
    // Only a direct child named "HelpWindow" is reused, so each owner gets at most one help window
    // from here.
    auto* help = owner->findChild<THelpWindow*>("HelpWindow", Qt::FindDirectChildrenOnly);
    if (!help) {
        help = new THelpWindow(owner);
        // Never larger than the screen's free area (a small screen or a 2x scale).
        if (const QScreen* screen = owner->screen()) {
            // The room is 90% of the free screen area. boundedTo shrinks only the dimensions that
            // exceed it: 980x720 on a 1280x720 free area becomes 980x648.
            const QSize room = screen->availableGeometry().size() * 0.9;
            help->resize(help->size().boundedTo(room));
        }
    }
    help->show();
    help->raise();
    help->activateWindow();
    return help;
}

void THelpWindow::Follow(const QUrl& url) {
    // A link out of the manual (a web address) goes to the system's browser.
    if (!url.isRelative() && url.scheme() != "qrc") {
        QDesktopServices::openUrl(url);
        return;
    }
    // A relative link resolves against the page shown; a qrc URL is shown as it is.
    FBrowser->setSource(url.isRelative() ? FBrowser->source().resolved(url) : url);
}

void THelpWindow::MarkContents(const QUrl& url) {
    const QString page = PageOf(url);
    for (int i = 0; i < FContents->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = FContents->topLevelItem(i);
        if (PageOf(item->data(0, kUrlRole).toUrl()) != page) continue;
        // Signals are blocked so that marking the page does not itself count as a choice in the
        // tree.
        const QSignalBlocker quiet(FContents);
        FContents->setCurrentItem(item);
        item->setExpanded(true);
        return;
    }
}

void THelpWindow::SearchTyped() {
    const QString text = FSearch->text().trimmed();
    // Blank or whitespace-only text does nothing and leaves the note as it was.
    if (text.isEmpty()) return;
    FSearchNote->setText(Find(text) ? QString() : "Not found");
}

bool THelpWindow::Find(const QString& text) {
    if (text.isEmpty()) return false;
    // QTextBrowser::find searches forward from the current selection, so pressing Enter again
    // moves to the next match on the page.
    if (FBrowser->find(text)) return true;
    // On to the following pages, around to the start of the page shown.
    const QStringList pages = ManualPages();
    // here is -1 when the page shown is not in the list, and step 1 then starts at the first page.
    // The loop checks each page once and ends with the page shown: with 5 pages and here=3 it
    // checks 4, 0, 1, 2, 3.
    const qsizetype here = pages.indexOf(PageOf(FBrowser->source()));
    for (qsizetype step = 1; step <= pages.size(); ++step) {
        const QString page = pages[(here + step) % pages.size()];
        // Each page's document is searched without being shown, and a page without the text is
        // skipped.
        if (ManualPageDocument(page)->find(text).isNull()) continue;
        if (page != PageOf(FBrowser->source())) FBrowser->setSource(ManualUrl(page));
        // Moving the cursor to the start makes find select the first occurrence on the page. When
        // the search wraps round to the page shown, that can be a match before the old selection.
        FBrowser->moveCursor(QTextCursor::Start);
        return FBrowser->find(text);
    }
    return false;
}

}  // namespace plandor
