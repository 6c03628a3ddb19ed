#pragma once

// The user manual as the program carries it: HTML pages and their pictures compiled in under
// qrc:/manual/ (from docs/manual/), read in the order of contents.txt. The help window shows the
// pages; the build prints the same pages into PlandorHelp.pdf.
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QUrl>
#include <memory>

class QPagedPaintDevice;

namespace plandor {

// The folder of the compiled-in manual, as a URL and as a resource path.
inline constexpr const char* kManualUrlRoot = "qrc:/manual/";
inline constexpr const char* kManualResourceRoot = ":/manual/";

// The pages' file names in reading order (contents.txt: one name a line, '#' starts a comment).
// The first page is the front page.
QStringList ManualPages();

// A page's URL, with `anchor` as its fragment when given.
QUrl ManualUrl(const QString& page, const QString& anchor = {});

// A compiled-in file of the manual (a page or a picture) by its path below the manual's folder;
// empty when there is none.
QByteArray ManualFile(const QString& path);

// The path below the manual's folder that `url` names (a qrc:/manual/ URL, or one relative to
// `page`); empty for a URL outside the manual (another scheme, or a folder above it).
QString ManualPathOf(const QUrl& url, const QString& page = {});

// The headings of one page (levels 1 and 2) or of the whole manual, in reading order; the anchor
// is the name set on the heading (<a name=...>), empty when it has none.
struct TManualHeading {
    QString page;
    QString anchor;
    QString text;
    int level = 0;
};
QList<TManualHeading> ManualHeadings(const QString& page);
QList<TManualHeading> ManualHeadings();

// A document that takes its pictures from the compiled-in manual; a picture that is not there is
// remembered in `Missing`.
class TManualDocument : public QTextDocument {
  public:
    using QTextDocument::QTextDocument;
    QStringList Missing;

  protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

// One page parsed with its pictures.
std::unique_ptr<TManualDocument> ManualPageDocument(const QString& page);

// The whole manual as one document to print: the pages in order, each from a new sheet, links
// between pages turned into links within the document.
std::unique_ptr<TManualDocument> ManualPrintDocument();

// What is wrong with the links and pictures of a page whose text is `html`: a link to a page that
// is not in the contents or to an anchor that page does not have, a picture that is not in the
// manual or cannot be read, a link out of the manual. Empty when every one resolves.
QStringList ManualLinkProblems(const QString& page, const QString& html);

// The same for every page of the contents, plus a page missing, a page or picture in the manual
// that nothing reaches, and a page without its one title heading (level 1) first.
QStringList ManualProblems();

// The pictures the pages of the contents show, as paths below the manual's folder, each once.
QStringList ManualPictures();

// Prints the whole manual to a PDF at `path` (A4, 20 mm margins). False with `error` set when a
// page or picture is missing or the file cannot be written.
bool WriteManualPdf(const QString& path, QString& error);

}  // namespace plandor
