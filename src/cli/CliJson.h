#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "app/Calculate.h"
#include "core/sheet/Weight.h"
#include "app/Messenger.h"

namespace plandor {

struct TAppState;
struct TSurfaces;
class TElements;

// Eight upper-case hex digits, alpha first: 0xFFFF0000 is "FFFF0000".
std::string ArgbHex(uint32_t color);

// A float as the shortest decimal that reads back as the same float (22.36068, not 22.3606796...).
nlohmann::ordered_json FloatJson(float value);
// A record figure as the shortest decimal that reads back as the same double; null when it is not finite.
nlohmann::ordered_json NumberJson(double value);

nlohmann::ordered_json ConeJson(const TAppState& state);
nlohmann::ordered_json SpiralJson(const TAppState& state);
nlohmann::ordered_json PipeJson(const TAppState& state);
nlohmann::ordered_json ElementsJson(const TElements& elements);

// The text of a JSON value and a line feed; indent -1 gives one line. Bytes of a string that are
// not UTF-8 (a field typed in another encoding) come out as U+FFFD instead of stopping the program.
std::string JsonText(const nlohmann::ordered_json& value, int indent);

// The result object printed by --json.
// A spiral flight's record carries its conveyor ("conveyor") when a conveyor length is given;
// `material` weighs it.
nlohmann::ordered_json ResultJson(const TAppState& state, CalcResult result, const std::string& status,
                                  const std::vector<RecordingMessenger::Message>& messages,
                                  const TMaterialSettings& material = {});

}  // namespace plandor
