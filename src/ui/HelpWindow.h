#pragma once

// The user manual in a window of its own: the contents (every page and its sections) beside the
// page, back, forward and contents buttons, and a search over every page. The pages are compiled
// into the program (ui/ManualPages.h), so the manual opens without a file or a viewer.
#include <QWidget>

class QLabel;
class QLineEdit;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace plandor {

class THelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit THelpWindow(QWidget* parent = nullptr);

    // The help window of `owner` (made on first use, kept afterwards) shown and raised, at the
    // front page the first time and where the user left it afterwards.
    static THelpWindow* ShowFor(QWidget* owner);

    QTextBrowser* Browser() const { return FBrowser; }

    // Finds `text` after the selection on the page shown, then from the start of each following
    // page (around to the page shown); shows the page and selects the text. False when no page has it.
    bool Find(const QString& text);

  private:
    void Follow(const QUrl& url);
    void MarkContents(const QUrl& url);
    void SearchTyped();

    QTreeWidget* FContents = nullptr;
    QTextBrowser* FBrowser = nullptr;
    QLineEdit* FSearch = nullptr;
    QLabel* FSearchNote = nullptr;
    QToolButton* FBack = nullptr;
    QToolButton* FForward = nullptr;
};

}  // namespace plandor
