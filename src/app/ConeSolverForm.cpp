/*
 * Runs the cone solver and sizers on state.Cone and copies what they give into the form. Messages
 * go to the engine-message helpers, the worked-out side angle and side length go into their
 * fields, and the field colours mark which values were used and which were computed. Text the
 * program writes into fields is written with the change-suppression flag set.
 */
#include "app/ConeSolverForm.h"

#include <string>

#include "app/EngineMessages.h"
#include "app/FieldReaders.h"
#include "app/UnitFields.h"
#include "core/input/ValueFormat.h"

namespace plandor {

namespace {

// Runs fn with the change-suppression flag set, so the window ignores the text the system writes.
template <typename Fn>
void Suppressed(TAppState& state, Fn fn) {
    // The previous flag value is restored rather than cleared, so a call inside an outer
    // suppression keeps it.
    const bool was = state.Form.ChangeSuppressed;
    state.Form.ChangeSuppressed = true;
    fn();
    state.Form.ChangeSuppressed = was;
}

// The "####.####" pattern: up to four decimals, no forced integer digit (0.5 is ".5").
std::string FormatNoLeadingZero(double value, const TNumberFormat& format) {
    std::string text = FormatValue(value, format);
    // A zero shows as an empty field.
    if (text == "0") return "";
    // "0.5" becomes ".5", and "-0.5" becomes "-.5" below.
    if (text.rfind("0" + format.DecimalSeparator, 0) == 0) return text.substr(1);
    if (text.rfind("-0" + format.DecimalSeparator, 0) == 0) return "-" + text.substr(2);
    return text;
}

}  // namespace

bool SolveCone(TAppState& state) {
    const TSolveOutcome outcome = SolveCone(state.Cone, state.Format.DecimalSeparator, state.Units);
    ShowEngineMessages(state, outcome.messages);
    return outcome.solved;
}

void ColourConeFields(TAppState& state) {
    const T3DCone& c = state.Cone;
    const std::pair<const char*, bool> fields[] = {{"ConeBottomDiameter", c.Bot_Dia_Used},
                                                   {"ConeTopDiameter", c.Top_Dia_Used},
                                                   {"ConeHeight", c.Cone_Height_Used},
                                                   {"SideAngle", c.Side_Angle_Used},
                                                   {"SideLength", c.Side_Length_Used}};
    for (const auto& [name, used] : fields)
        state.Form[name].color = used ? kFieldUsedColor : kFieldComputedColor;
}

double ReadSegmentAngle(TAppState& state) {
    double s = ReadFieldOnEdit(state, "SegmentAngleEdit");
    // A value above 350 becomes 0: 400 gives a full cone; a negative value passes through
    // unchanged.
    if (!(s <= 350)) s = 0;  // also catches a value that is not a number
    state.Cone.segment_angle = s;
    return s;
}

bool ValidateCylinder(TAppState& state) {
    state.Form.SetStatus(state.Form.Status(), true);
    // A cylinder has no top shift, so the field is set to 0.
    Suppressed(state, [&] { state.Form["ConeTopXShift"].text = "0"; });
    const TEngineMessage stop = SizeCylinder(state.Cone, [&] {
        ColourConeFields(state);
        return ReadSegmentAngle(state);
    });
    return ShowEngineMessage(state, stop);
}

bool ValidateCone(TAppState& state) {
    auto sides = [&] {
        const T3DCone& c = state.Cone;
        state.Form.ChangeSuppressed = true;
        // The angle is shown as is; the length is converted to display units first.
        state.Form["SideAngle"].text = FormatNoLeadingZero(c.Side_Angle, state.Format);
        state.Form["SideLength"].text = FormatNoLeadingZero(ToDisplay(state, c.Side_Length), state.Format);
        state.Form.ChangeSuppressed = false;
    };
    const TEngineMessage stop = SizeCone(state.Cone, sides, [&] { return ReadSegmentAngle(state); });
    // The fields are coloured only when the sizing ended without a stop.
    if (!ShowEngineMessage(state, stop)) return false;
    ColourConeFields(state);
    return true;
}

}  // namespace plandor
