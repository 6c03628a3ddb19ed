/*
 * Adds the pipe layout's results to its record through NumberJson, so a figure that is not finite
 * becomes null. It also lists the element lengths in the order PipeElementLengths returns them.
 */
#include "cli/CliPipeJson.h"

#include "app/PipeLayout.h"
#include "cli/CliJson.h"

namespace plandor {

void AddPipeResultsJson(const TAppState& state, nlohmann::ordered_json& pipe) {
    const T3DPipe& r = state.Pipe;
    pipe["Pipe_Angle"] = NumberJson(r.Pipe_Angle);
    pipe["Flat_Width_X"] = NumberJson(r.Flat_Width_X);
    pipe["Shortest_Element"] = NumberJson(r.Shortest_Element);
    pipe["Longest_Element"] = NumberJson(r.Longest_Element);
    pipe["Flat_Area"] = NumberJson(r.Flat_Area);
}

nlohmann::ordered_json PipeElementLengthsJson(const TAppState& state) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    // The lengths are pushed as plain doubles, not through NumberJson.
    for (double length : PipeElementLengths(state)) out.push_back(length);
    return out;
}

}  // namespace plandor
