/*
 * Builds the square-to-round JSON section from DevelopSquareForOutput's table. It emits one object
 * per table point, then one bend angle per entry from SquareBendAngle. Both arrays stay empty when
 * the development yields nothing.
 */
#include "cli/CliSquareJson.h"

#include "app/SquareLayout.h"
#include "cli/CliJson.h"

namespace plandor {

nlohmann::ordered_json SquareJson(const TAppState& state) {
    using json = nlohmann::ordered_json;
    json lengths = json::array(), angles = json::array();
    const TSquareDevelopment d = DevelopSquareForOutput(state);
    // The development tests false when the record holds no transition, leaving both arrays empty.
    if (d) {
        const TSquareTable& t = d.table;
        auto point = [](const TPoint3D& p) {
            return json::array({FloatJson(p.x), FloatJson(p.y), FloatJson(p.z)});
        };
        for (const TSquarePoint& e : t.points)
            lengths.push_back({{"index", e.index},
                               {"top", point(e.top)},
                               {"corner", point(e.corner)},
                               {"length", FloatJson(e.length)}});
        // Indexes run from 1 through Count() inclusive, not from 0, which gives the file's angle
        // order.
        for (int i = 1; i <= t.Count(); ++i) angles.push_back(SquareBendAngle(t, i));
    }
    return {{"true_lengths", std::move(lengths)}, {"bend_angles", std::move(angles)}};
}

}  // namespace plandor
