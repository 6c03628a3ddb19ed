#pragma once

#include <QString>
#include <utility>

#include "app/Messenger.h"

class QWidget;

namespace plandor {

// Shows messages in the modal message window TMy, centred on the given parent window.
class TQtMessenger : public Messenger {
public:
    explicit TQtMessenger(QWidget* parent, QString applicationTitle = "Plandor")
        : FParent(parent), FApplicationTitle(std::move(applicationTitle)) {}

    // The window the messages are centred on (it is created after the messenger it uses).
    void SetParent(QWidget* parent) { FParent = parent; }

    int ShowMessageWindow(const std::string& title, const std::string& body, int messageType,
                          const std::string& caption = {}) override;
    void ShowInfoWindow(const std::string& title, const std::string& body) override;

private:
    QWidget* FParent;
    QString FApplicationTitle;
};

}  // namespace plandor
