/*
 * Shows messages and notices through the TMy window over the parent window.
 */
#include "ui/QtMessenger.h"

#include <QLineEdit>

#include "ui/TMy.h"

namespace plandor {

int TQtMessenger::ShowMessageWindow(const std::string& title, const std::string& body, int messageType,
                                    const std::string& caption) {
    // An empty caption falls back to the application title.
    const QString windowCaption = caption.empty() ? FApplicationTitle : QString::fromStdString(caption);
    TMy window(FParent, TMy::BodyMode::Memo, windowCaption);
    window.Edit1->hide();
    // The value Mess returns goes back to the caller.
    return window.Mess(QString::fromStdString(title), QString::fromStdString(body), messageType);
}

void TQtMessenger::ShowInfoWindow(const std::string& title, const std::string& body) {
    TMy window(FParent, TMy::BodyMode::Label, QString());
    // Shown as type 0 with no caption; the result is discarded.
    window.Mess(QString::fromStdString(title), QString::fromStdString(body), 0);
}

}  // namespace plandor
