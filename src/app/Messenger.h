#pragma once

#include <string>
#include <vector>

namespace plandor {

// Modal results, with the platform's standard values.
enum ModalResult : int { mrNone = 0, mrOK = 1, mrCancel = 2, mrYes = 6, mrNo = 7, mrHelp = 9 };

// The modal message window and the info window. Message types 0..6 select buttons and icon:
// 0 OK/warning, 1 Yes-No/question, 2 Yes-No-Cancel/question, 3 Yes-No/stop, 4 OK-Cancel/stop,
// 5 OK-Cancel/question, 6 Save-Cancel/question (Save answers mrHelp), 7 Save-Discard-Cancel/question
// (Save answers mrYes, Discard mrNo).
class Messenger {
  public:
    virtual ~Messenger() = default;
    virtual int ShowMessageWindow(const std::string& title, const std::string& body, int messageType,
                                  const std::string& caption = {}) = 0;
    virtual void ShowInfoWindow(const std::string& title, const std::string& body) = 0;
};

// Headless messenger for tests and the CLI: keeps every message and answers with a scripted
// result (OK, or the first button's result, unless told otherwise).
class RecordingMessenger : public Messenger {
  public:
    struct Message {
        std::string title;
        std::string body;
        int type = 0;
        bool info = false;
    };

    int ShowMessageWindow(const std::string& title, const std::string& body, int messageType,
                          const std::string& caption = {}) override;
    void ShowInfoWindow(const std::string& title, const std::string& body) override;

    std::vector<Message> messages;
    int answer = mrNone;  // mrNone: answer as the window's focused button would
};

}  // namespace plandor
