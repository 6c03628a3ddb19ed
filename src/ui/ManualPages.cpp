/*
 * Reads the user manual compiled into the resources, checks it, and prints it. The page list comes
 * from contents.txt through ManualPages, and every other function walks that list, fetching page
 * and picture bytes through ManualFile with paths made by ManualPathOf. Pages are parsed into
 * TManualDocument, whose loadResource takes pictures from the same folder and records each one it
 * cannot find. ManualProblems gathers the link, picture, heading and reachability checks, and
 * WriteManualPdf prints only when that list is empty: it joins all pages with ManualPrintDocument
 * and shrinks wide pictures before printing.
 */
#include "ui/ManualPages.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTextCursor>
#include <QDirIterator>
#include <QImage>
#include <QSet>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>

#include <algorithm>

namespace plandor {

namespace {
QString PageStem(const QString& page) {
    // The text before the first dot: "setup.html" gives "setup", and "a.b.html" gives "a".
    return page.section('.', 0, 0);
}

// The part of a page between <body> and </body> (the whole text when it has no body element).
QString BodyOf(const QString& html) {
    const qsizetype open = html.indexOf(QRegularExpression("<body[^>]*>", QRegularExpression::CaseInsensitiveOption));
    const qsizetype close = html.lastIndexOf("</body>", -1, Qt::CaseInsensitive);
    // With no body element, or a closing tag before the opening one, the whole text is kept.
    if (open < 0 || close < open) return html;
    // The opening tag may carry attributes, so the body begins after its first '>'; for "<body
    // class=x>Hi</body>" this gives "Hi".
    const qsizetype start = html.indexOf('>', open) + 1;
    return html.mid(start, close - start);
}
}  // namespace

QStringList ManualPages() {
    QStringList pages;
    // A missing contents file reads as empty, which gives an empty list.
    for (const QString& line : QString::fromUtf8(ManualFile("contents.txt")).split('\n')) {
        // "intro.html  # front page" becomes "intro.html"; blank and comment-only lines end up
        // empty and are skipped.
        const QString name = line.section('#', 0, 0).trimmed();
        if (!name.isEmpty()) pages << name;
    }
    return pages;
}

QUrl ManualUrl(const QString& page, const QString& anchor) {
    // "setup.html" with anchor "grid" gives qrc:/manual/setup.html#grid.
    QUrl url(QString(kManualUrlRoot) + page);
    if (!anchor.isEmpty()) url.setFragment(anchor);
    return url;
}

QByteArray ManualFile(const QString& path) {
    // An empty path stands for a URL outside the manual, so it is answered here and the manual's
    // folder itself is never opened.
    if (path.isEmpty()) return {};
    QFile file(QString(kManualResourceRoot) + path);
    // A file that is absent or cannot be opened gives an empty array, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

QString ManualPathOf(const QUrl& url, const QString& page) {
    QUrl full = url;
    // A relative URL is taken from the given page, or from the front page when none is given:
    // "pics/a.png" from "setup.html" becomes qrc:/manual/pics/a.png.
    if (url.isRelative()) full = ManualUrl(page.isEmpty() ? ManualPages().value(0) : page).resolved(url);
    if (full.scheme() != "qrc") return {};
    // Folding ".." here is what lets the prefix test reject "../x.png" from a page, whose path
    // becomes "/x.png".
    const QString path = QDir::cleanPath(full.path());
    const QString root = QString(kManualResourceRoot).mid(1);  // "/manual/"
    if (!path.startsWith(root)) return {};
    // "/manual/pics/a.png" gives "pics/a.png".
    return path.mid(root.size());
}

QVariant TManualDocument::loadResource(int type, const QUrl& name) {
    // Names are resolved against the document's base URL, so a picture written relative to a page
    // is looked up beside that page.
    const QByteArray data = ManualFile(ManualPathOf(baseUrl().resolved(name)));
    // A resource the manual does not hold is recorded by its name as written and answered with an
    // empty variant.
    if (data.isEmpty()) {
        Missing << name.toString();
        return {};
    }
    (void)type;
    return data;
}

std::unique_ptr<TManualDocument> ManualPageDocument(const QString& page) {
    auto document = std::make_unique<TManualDocument>();
    // The base URL is set before the HTML so that pictures named in the page resolve against it.
    document->setBaseUrl(ManualUrl(page));
    const QByteArray html = ManualFile(page);
    // An empty page is still parsed, giving an empty document, but the page is recorded as
    // missing.
    if (html.isEmpty()) document->Missing << page;
    document->setHtml(QString::fromUtf8(html));
    return document;
}

QList<TManualHeading> ManualHeadings(const QString& page) {
    QList<TManualHeading> headings;
    const auto document = ManualPageDocument(page);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        // Only levels 1 and 2 are kept; ordinary paragraphs have level 0 and are skipped.
        if (level < 1 || level > 2) continue;
        QString anchor;
        // The first anchor name among the heading's fragments becomes its anchor; the loop stops
        // once one is found.
        for (auto it = block.begin(); !it.atEnd() && anchor.isEmpty(); ++it)
            anchor = it.fragment().charFormat().anchorNames().value(0);
        headings.append({page, anchor, block.text().trimmed(), level});
    }
    return headings;
}

QList<TManualHeading> ManualHeadings() {
    QList<TManualHeading> headings;
    // Each page is parsed on its own, so headings follow the contents order.
    for (const QString& page : ManualPages()) headings += ManualHeadings(page);
    return headings;
}

namespace {
// Collects every anchor name set anywhere in the document, across all blocks and fragments.
QSet<QString> AnchorsOf(const QTextDocument& document) {
    QSet<QString> anchors;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            for (const QString& name : it.fragment().charFormat().anchorNames()) anchors.insert(name);
    return anchors;
}

// Every link and picture of a page, as written.
void LinksOf(const QTextDocument& document, QStringList& links, QStringList& pictures) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat()) pictures << format.toImageFormat().name();
            // Anchors without an href are targets, not links, so they are not listed.
            if (format.isAnchor() && !format.anchorHref().isEmpty()) links << format.anchorHref();
        }
}
}  // namespace

QStringList ManualLinkProblems(const QString& page, const QString& html) {
    QStringList problems;
    QTextDocument document;
    // The text checked is the one passed in, which need not match the compiled-in file.
    document.setHtml(html);
    QStringList links, pictures;
    LinksOf(document, links, pictures);
    const QStringList pages = ManualPages();
    for (const QString& link : links) {
        const QUrl url(link);
        // A link such as "#grid" has neither path nor scheme and points into this page;
        // "setup.html#grid" resolves to "setup.html".
        const bool samePage = url.path().isEmpty() && url.scheme().isEmpty();
        const QString target = samePage ? page : ManualPathOf(url.adjusted(QUrl::RemoveFragment), page);
        // Links to another scheme or out of the folder give an empty target, which is never a
        // listed page, so they are reported here too.
        if (!samePage && !pages.contains(target)) {
            problems << page + ": link to " + link + " leads to no page of the manual";
            continue;
        }
        if (!url.fragment().isEmpty()) {
            QTextDocument targetDocument;
            // The page being checked is searched in its given text; other pages are read from the
            // manual.
            targetDocument.setHtml(target == page ? html : QString::fromUtf8(ManualFile(target)));
            if (!AnchorsOf(targetDocument).contains(url.fragment()))
                problems << page + ": link to " + link + " names no anchor of " + target;
        }
    }
    for (const QString& picture : pictures) {
        const QByteArray data = ManualFile(ManualPathOf(QUrl(picture), page));
        // A picture must both exist and decode as an image.
        if (data.isEmpty() || QImage::fromData(data).isNull())
            problems << page + ": picture " + picture + " is not in the manual or cannot be read";
    }
    return problems;
}

QStringList ManualProblems() {
    QStringList problems;
    const QStringList pages = ManualPages();
    // Without contents nothing else can be checked, so that is the only problem reported.
    if (pages.isEmpty()) return {"the manual has no contents (contents.txt)"};
    // The contents file is read directly rather than shown by a page, so it counts as reached from
    // the start.
    QSet<QString> reached{"contents.txt"};
    for (const QString& page : pages) {
        const QByteArray html = ManualFile(page);
        if (html.isEmpty()) {
            problems << page + ": listed in the contents but not in the manual";
            // A missing page is reported once and skips the remaining checks for it.
            continue;
        }
        reached.insert(page);
        problems += ManualLinkProblems(page, QString::fromUtf8(html));
        const QList<TManualHeading> headings = ManualHeadings(page);
        // The page needs at least one heading, the first of level 1, and exactly one level 1
        // heading in all.
        if (headings.isEmpty() || headings.first().level != 1 ||
            std::count_if(headings.begin(), headings.end(), [](const auto& h) { return h.level == 1; }) != 1)
            problems << page + ": not one title heading (level 1) first";
        QTextDocument document;
        document.setHtml(QString::fromUtf8(html));
        QStringList links, pictures;
        LinksOf(document, links, pictures);
        // Pages reach only the pictures they show; a file that is merely linked is reached only if
        // the contents list it.
        for (const QString& picture : pictures) reached.insert(ManualPathOf(QUrl(picture), page));
    }
    for (QDirIterator it(QString(kManualResourceRoot).chopped(1), QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        // ":/manual/pics/a.png" becomes "pics/a.png", the same form ManualPathOf gives.
        const QString path = it.next().mid(QString(kManualResourceRoot).size());
        if (!reached.contains(path)) problems << path + ": in the manual but no page of the contents shows it";
    }
    return problems;
}

QStringList ManualPictures() {
    QStringList shown;
    for (const QString& page : ManualPages()) {
        QTextDocument document;
        // A missing page parses as empty and adds no pictures.
        document.setHtml(QString::fromUtf8(ManualFile(page)));
        QStringList links, pictures;
        LinksOf(document, links, pictures);
        for (const QString& picture : pictures)
            if (const QString path = ManualPathOf(QUrl(picture), page); !shown.contains(path)) shown << path;
    }
    return shown;
}

std::unique_ptr<TManualDocument> ManualPrintDocument() {
    const QStringList pages = ManualPages();
    // Links between pages become links within this document: to the anchor, or to the page's start.
    const QRegularExpression toAnchor(R"re(href="[A-Za-z0-9_-]+\.html#([^"]+)")re");
    // href="setup.html" becomes href="#page-setup", matching the anchor put into that page's title
    // below.
    const QRegularExpression toPage(R"re(href="([A-Za-z0-9_-]+)\.html")re");
    // Without a multiline option ^ matches only the start of the body, so only a title that opens
    // the body gets the anchor.
    const QRegularExpression firstHeading(R"re(^\s*<h1>)re");
    QString combined;
    for (const QString& page : pages) {
        QString body = BodyOf(QString::fromUtf8(ManualFile(page)));
        body.replace(toAnchor, R"re(href="#\1")re");
        body.replace(toPage, R"re(href="#page-\1")re");
        // Every page after the front page starts a new sheet.
        const QString breakBefore = combined.isEmpty() ? "" : " style=\"page-break-before: always\"";
        // For "setup.html" as a later page, the title becomes <h1 style="page-break-before:
        // always"><a name="page-setup"></a>.
        body.replace(firstHeading, "<h1" + breakBefore + "><a name=\"page-" + PageStem(page) + "\"></a>");
        combined += body;
    }
    auto document = std::make_unique<TManualDocument>();
    // Relative picture names resolve against the front page's folder.
    document->setBaseUrl(ManualUrl(pages.value(0)));
    document->setMetaInformation(QTextDocument::DocumentTitle, "Plandor User Manual");
    document->setHtml("<html><body>" + combined + "</body></html>");
    // The joined text no longer shows which page was empty, so each page is read again to record
    // it as missing.
    for (const QString& page : pages)
        if (ManualFile(page).isEmpty()) document->Missing << page;
    return document;
}

bool WriteManualPdf(const QString& path, QString& error) {
    // Nothing is printed while any problem is found; all of them are returned, one a line.
    if (const QStringList problems = ManualProblems(); !problems.isEmpty()) {
        error = problems.join("\n");
        return false;
    }
    const auto document = ManualPrintDocument();
    QPdfWriter writer(path);
    writer.setTitle("Plandor User Manual");
    writer.setCreator("Plandor");
    // Printing sets a 2 cm margin of its own round the text.
    const QPageLayout page(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                           QPageLayout::Millimeter);
    writer.setPageLayout(page);
    // Pictures are sized in screen pixels: none wider than the text between the margins.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    // A4 is 210 mm wide; less 40 mm of margins at 96 dpi this is 170 / 25.4 * 96, about 642.5
    // pixels.
    const qreal textWidth = (page.pageSize().size(QPageSize::Millimeter).width() - 40.0) / 25.4 * dpi;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextImageFormat picture = fragment.charFormat().toImageFormat();
            // Only pictures with a width set wider than the text are shrunk; an unset width reads
            // as 0 and is left alone.
            if (!picture.isValid() || picture.width() <= textWidth) continue;
            // The height is scaled with the old width before the width changes: 1000 by 500
            // becomes about 642.5 by 321.3; an unset height stays unset.
            if (picture.height() > 0) picture.setHeight(picture.height() * textWidth / picture.width());
            picture.setWidth(textWidth);
            // The new format is applied to exactly the fragment's range, which holds the picture.
            QTextCursor cursor(document.get());
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(picture);
        }
    document->print(&writer);
    // Pictures come in through loadResource as the document is laid out, so Missing is read only
    // after printing.
    if (!document->Missing.isEmpty()) {
        error = "missing from the manual: " + document->Missing.join(", ");
        return false;
    }
    // print reports nothing back, so the file's presence is what shows it was written.
    if (!QFile::exists(path)) {
        error = "could not write " + path;
        return false;
    }
    return true;
}

}  // namespace plandor
