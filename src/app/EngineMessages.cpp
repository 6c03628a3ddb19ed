#include "app/EngineMessages.h"

namespace plandor {

bool ShowEngineMessage(TAppState& state, const TEngineMessage& message) {
    switch (message.channel) {
        case TEngineMessage::Channel::None:
            return true;
        case TEngineMessage::Channel::StatusLine:
            state.Form.SetStatus(message.text);
            break;
        case TEngineMessage::Channel::MessageWindow:
            state.Messages.ShowMessageWindow(message.text, "", 0);
            break;
    }
    return false;
}

void ShowEngineMessages(TAppState& state, const std::vector<TEngineMessage>& messages) {
    for (const TEngineMessage& m : messages) ShowEngineMessage(state, m);
}

}  // namespace plandor
