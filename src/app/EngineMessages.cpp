/*
 * Turns engine messages into output the user reads. Each message either goes to the status line,
 * opens a message window, or is dropped. For a window, MessageBody derives the body from the
 * title. The cone solver's exact titles get cone-specific advice, any other title starting "Not
 * Enough" gets the entry list for the layout on show, and every other title gets an empty body.
 */
#include "app/EngineMessages.h"

namespace plandor {

namespace {

// The cone's entry rule, shared by the default case, the solver's short title and the
// unsolved-cone text.
const char* const kConeNeeds =
    "Enter a Top Diameter or a Bottom Diameter and two more of: the other diameter, Height, Side Length, "
    "Side Angle.";

std::string NotEnoughBody(const TAppState& state) {
    switch (state.LayoutType) {
        case kLayoutSquareToRound:
            return "Enter the Top Diameter, the Bottom Width and the Height, each above 0. The Bottom Length "
                   "is optional (empty for a square bottom).";
        case kLayoutSpiral:
            return "Enter the Outside Diameter, the Inside Diameter and the Pitch, each above 0.";
        case kLayoutPipe:
            return "Enter both the Main Pipe Dia and the Small Pipe Dia, each above 0. The Offset Dist and "
                   "the Branch Angle are optional.";
        default:
            return kConeNeeds;
    }
}

// Why the cone's solver found the values given too few, and what to enter instead.
std::string ConeNotSolvedBody(const TAppState& state) {
    const T3DCone& c = state.Cone;
    // An exact comparison, so only an angle of exactly 90 gets the cylinder explanation; any other
    // angle gets the generic text.
    if (c.Side_Angle == 90)
        return "A Side Angle of 90 is a cylinder, and a cylinder's height cannot be worked out from its "
               "angle and diameters. Enter the Height with one or both diameters.";
    return std::string("The dimensions given do not fix the cone. ") + kConeNeeds;
}

}  // namespace

std::string MessageBody(const TAppState& state, const std::string& title) {
    // The exact titles are tested before the prefix test; otherwise "Not Enough Data Input" would
    // fall into the layout's generic entry list.
    if (title == "Not Enough Data Input") return ConeNotSolvedBody(state);
    if (title == "Must have at least one dia and two other dims.") return kConeNeeds;
    // rfind from position 0 is a starts-with test: "Not Enough Top" matches, "Data Not Enough"
    // does not.
    if (title.rfind("Not Enough", 0) == 0) return NotEnoughBody(state);
    return {};
}

bool ShowEngineMessage(TAppState& state, const TEngineMessage& message) {
    switch (message.channel) {
        case TEngineMessage::Channel::None:
            // Only a message with nothing to show returns true; both shown kinds fall through to
            // false.
            return true;
        case TEngineMessage::Channel::StatusLine:
            state.Form.SetStatus(message.text);
            break;
        case TEngineMessage::Channel::MessageWindow:
            state.Messages.ShowMessageWindow(message.text, MessageBody(state, message.text), 0);
            break;
    }
    return false;
}

void ShowEngineMessages(TAppState& state, const std::vector<TEngineMessage>& messages) {
    // The per-message results are dropped, and messages are shown in order, so a later status text
    // replaces an earlier one.
    for (const TEngineMessage& m : messages) ShowEngineMessage(state, m);
}

}  // namespace plandor
