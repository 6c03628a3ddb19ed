/*
 * Builds the JSON printed by --json and written by --elements. Doubles whose value is not finite
 * become null, and floats are first cut to their shortest round-trip digits. Colours become eight
 * hex digits. ResultJson puts together the result code, the layout name, the units, the status,
 * the messages, the form's labels, fields and field colours, and the cone, spiral and pipe
 * records. It then adds the parts that only the current layout type has. JsonText prints any of
 * these values, replacing bytes that are not UTF-8.
 */
#include "cli/CliJson.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/AppState.h"
#include "app/FormReport.h"
#include "cad/Elements.h"
#include "cli/CliPipeJson.h"
#include "cli/CliSpiralJson.h"
#include "cli/CliSquareJson.h"
#include "core/input/Units.h"

namespace plandor {

namespace {

using json = nlohmann::ordered_json;

// PLANDOR_FIELD picks one of these overloads by the member's type: a double goes through
// NumberJson, so NaN becomes null. A TDPoint's doubles go in as they are, and a TPoint3D's floats
// go through FloatJson.
json ToJson(double v) {
    return NumberJson(v);
}
json ToJson(bool v) {
    return v;
}
json ToJson(int32_t v) {
    return v;
}
json ToJson(const TDPoint& p) {
    return json::array({p.x, p.y, p.z});
}
json ToJson(const TPoint3D& p) {
    return json::array({FloatJson(p.x), FloatJson(p.y), FloatJson(p.z)});
}

// The JSON key is the member's name exactly as spelled, so renaming a member renames the key that
// readers of the output use. The macro needs `out` and `r` in scope.
#define PLANDOR_FIELD(name) out[#name] = ToJson(r.name);

// Indexed by the layout type, so the order must follow the layout type numbers.
constexpr const char* kLayoutNames[] = {"cone", "square", "spiral", "pipe"};

}  // namespace

std::string ArgbHex(uint32_t color) {
    // Eight digits and the terminator. %08X pads on the left with zeros, so 0xFF gives "000000FF".
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(color));
    return buf;
}

json FloatJson(float value) {
    if (!std::isfinite(value)) return nullptr;  // JSON has no NaN or infinity
    char buf[32];
    // to_chars gives the shortest digits that read back as the same float. Reading those digits as
    // a double keeps the printed form short. Widening 0.1f straight to double would print
    // 0.10000000149011612 instead of 0.1.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    double d = 0;
    std::from_chars(buf, res.ptr, d);
    return d;
}

json NumberJson(double value) {
    if (!std::isfinite(value)) return nullptr;
    return value;  // the writer prints the shortest decimal that reads back as the same double
}

// Every field of the cone record is written whatever the layout type. The ordered JSON keeps the
// keys in the order written here.
json ConeJson(const TAppState& state) {
    const T3DCone& r = state.Cone;
    json out = json::object();
    PLANDOR_FIELD(CONE_TOP_ANGLE)
    PLANDOR_FIELD(CONE_BOTTOM_ANGLE)
    PLANDOR_FIELD(Cone_Top_Diameter)
    PLANDOR_FIELD(Cone_Bottom_Diameter)
    PLANDOR_FIELD(Cone_Height)
    PLANDOR_FIELD(Cone_X_Top_Shift)
    PLANDOR_FIELD(Seam_Angle)
    PLANDOR_FIELD(Side_Angle)
    PLANDOR_FIELD(Top_Ellipse_Width)
    PLANDOR_FIELD(Bottom_Ellipse_Width)
    PLANDOR_FIELD(Side_Length)
    PLANDOR_FIELD(Overlap_Side_Amount)
    PLANDOR_FIELD(Top_Dia_Used)
    PLANDOR_FIELD(Bot_Dia_Used)
    PLANDOR_FIELD(Cone_Height_Used)
    PLANDOR_FIELD(Side_Angle_Used)
    PLANDOR_FIELD(Side_Length_Used)
    PLANDOR_FIELD(Flat_Angle)
    PLANDOR_FIELD(Inner_Corner_X)
    PLANDOR_FIELD(Outer_Corner_X)
    PLANDOR_FIELD(Flat_Large_Radius)
    PLANDOR_FIELD(Flat_Small_Radius)
    PLANDOR_FIELD(Overlap_Cone_Width)
    PLANDOR_FIELD(Overlap_Cone_Height)
    PLANDOR_FIELD(Flat_Width_X)
    PLANDOR_FIELD(Flat_Height_Y)
    PLANDOR_FIELD(Inner_Cord)
    PLANDOR_FIELD(Outer_Cord)
    PLANDOR_FIELD(Overlap_Inner_Cord)
    PLANDOR_FIELD(Overlap_Outer_Cord)
    PLANDOR_FIELD(overlap_large_rad_point)
    PLANDOR_FIELD(overlap_small_rad_point)
    PLANDOR_FIELD(Sheet_Width)
    PLANDOR_FIELD(Sheet_Height)
    PLANDOR_FIELD(First_Sheet_Cones)
    PLANDOR_FIELD(Second_Sheet_Cones)
    PLANDOR_FIELD(Num_Segments)
    PLANDOR_FIELD(Y_Clearence)
    PLANDOR_FIELD(X_Clearence)
    PLANDOR_FIELD(Flat_eliptical_small_radius)
    PLANDOR_FIELD(flat_eliptical_big_radius)
    PLANDOR_FIELD(x_min_plot_extents)
    PLANDOR_FIELD(x_max_plot_extents)
    PLANDOR_FIELD(y_min_plot_extents)
    PLANDOR_FIELD(y_max_plot_extents)
    PLANDOR_FIELD(is_cylinder)
    PLANDOR_FIELD(top_seam_3d_point)
    PLANDOR_FIELD(bottom_seam_3d_point)
    PLANDOR_FIELD(seam_index)
    PLANDOR_FIELD(thickness)
    PLANDOR_FIELD(dim_side)
    PLANDOR_FIELD(Top_Cut_Width)
    PLANDOR_FIELD(Bot_Cut_Width)
    PLANDOR_FIELD(top_cut_angle)
    PLANDOR_FIELD(bot_cut_angle)
    PLANDOR_FIELD(Bends_Per_Corner)
    PLANDOR_FIELD(square_Bottom_width)
    PLANDOR_FIELD(square_bottom_length)
    PLANDOR_FIELD(square_x_top_shift)
    PLANDOR_FIELD(square_y_top_shift)
    PLANDOR_FIELD(Square_Top_Angle)
    PLANDOR_FIELD(square_height)
    PLANDOR_FIELD(square_top_dia)
    PLANDOR_FIELD(segment_angle)
    PLANDOR_FIELD(Full_Flat_Angle)
    return out;
}

json SpiralJson(const TAppState& state) {
    const T3DSpiral& r = state.Spiral;
    json out = json::object();
    PLANDOR_FIELD(Spiral_OD)
    PLANDOR_FIELD(Spiral_ID)
    PLANDOR_FIELD(Spiral_Pitch)
    PLANDOR_FIELD(Flat_Large_Radius)
    PLANDOR_FIELD(Flat_Small_Radius)
    PLANDOR_FIELD(Flat_Angle)
    PLANDOR_FIELD(Outer_Cord)
    PLANDOR_FIELD(Inner_Cord)
    PLANDOR_FIELD(Spiral_points)
    PLANDOR_FIELD(Spiral_Angle)
    PLANDOR_FIELD(Flat_Height_Y)
    PLANDOR_FIELD(Flat_Width_X)
    PLANDOR_FIELD(thickness)
    return out;
}

json PipeJson(const TAppState& state) {
    const T3DPipe& r = state.Pipe;
    json out = json::object();
    PLANDOR_FIELD(Pipe_Big_OD)
    PLANDOR_FIELD(Pipe_Small_OD)
    PLANDOR_FIELD(Pipe_Offset)
    PLANDOR_FIELD(thickness)
    return out;
}

#undef PLANDOR_FIELD

json ElementsJson(const TElements& elements) {
    json out = json::array();
    for (const TElement& e : elements.Items()) {
        json c = json::array();
        // An element's coordinates are numbered 1 to 6, and all six are written in that order.
        for (int i = 1; i <= 6; ++i) c.push_back(e.GetCoord(i));
        out.push_back({{"type", e.Etype()},
                       {"layer", e.Layer()},
                       {"color", ArgbHex(e.LineColor())},
                       {"linetype", e.linetype()},
                       {"view", e.view()},
                       {"deleted", e.Deleted()},
                       {"c", std::move(c)},
                       {"text", e.text()}});
    }
    return out;
}

json ResultJson(const TAppState& state, CalcResult result, const std::string& status,
                const std::vector<RecordingMessenger::Message>& messages, const TMaterialSettings& material) {
    json out = json::object();
    out["result"] = static_cast<int>(result);
    // The layout type is passed through ValidLayoutType before it indexes kLayoutNames.
    out["layout_type"] = kLayoutNames[ValidLayoutType(state.LayoutType)];
    out["units"] = std::string(UnitShortLabel(state.Units));
    out["status"] = status;
    json list = json::array();
    for (const auto& m : messages) list.push_back({{"title", m.title}, {"body", m.body}, {"type", m.type}});
    out["messages"] = std::move(list);
    const TFormReport form = ReportForm(state);
    out["panel_title"] = form.PanelTitle;
    json labels = json::object();
    // operator[] overwrites, so a name that appears twice keeps its last text.
    for (const auto& [name, text] : form.ResultLabels) labels[name] = text;
    out["labels"] = std::move(labels);
    json fields = json::object();
    for (const auto& [name, text] : form.Fields) fields[name] = text;
    out["fields"] = std::move(fields);
    json colors = json::object();
    for (const auto& [name, color] : form.SolvableFieldColors) colors[name] = ArgbHex(color);
    out["field_colors"] = std::move(colors);
    out["cone"] = ConeJson(state);
    out["spiral"] = SpiralJson(state);
    if (state.LayoutType == kLayoutSpiral)
        if (json conveyor = SpiralConveyorJson(state, material); !conveyor.is_null())
            out["spiral"]["conveyor"] = std::move(conveyor);
    out["pipe"] = PipeJson(state);
    if (state.LayoutType == kLayoutSquareToRound) out["square"] = SquareJson(state);
    // This must come after the "pipe" record is assigned: AddPipeResultsJson adds to that object,
    // and assigning it afterwards would drop the added results.
    if (state.LayoutType == kLayoutPipe) {
        AddPipeResultsJson(state, out["pipe"]);
        out["elements_lengths"] = PipeElementLengthsJson(state);
    }
    return out;
}

// An indent of -1 prints the whole value on one line.
std::string JsonText(const nlohmann::ordered_json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace plandor
