/*
 * A headless Messenger that records every window shown and answers either with a scripted result
 * or with the result of the button that would have focus.
 */
#include "app/Messenger.h"

namespace plandor {

namespace {
// The result of the focused button of each message type.
int FocusedResult(int type) {
    // Types 1–3 focus Yes and type 7 focuses Save, which answers mrYes; type 6's Save answers
    // mrHelp; types 0, 4 and 5 focus OK.
    switch (type) {
        case 1:
        case 2:
        case 3:
        case 7:
            return mrYes;
        case 6:
            return mrHelp;
        default:
            return mrOK;
    }
}
}  // namespace

int RecordingMessenger::ShowMessageWindow(const std::string& title, const std::string& body, int messageType,
                                          const std::string&) {
    messages.push_back({title, body, messageType, false});
    // A scripted answer other than mrNone applies to every message window alike.
    return answer != mrNone ? answer : FocusedResult(messageType);
}

void RecordingMessenger::ShowInfoWindow(const std::string& title, const std::string& body) {
    // Info windows are recorded with type 0 and the info flag set.
    messages.push_back({title, body, 0, true});
}

}  // namespace plandor
