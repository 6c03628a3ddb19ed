#include "app/FieldRouting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "app/AppState.h"
#include "core/input/Evaluator.h"
#include "app/FieldReaders.h"
#include "app/UnitFields.h"
#include "core/input/Units.h"
#include "core/input/ValueFormat.h"

namespace plandor {

namespace {

enum class TRead {
    Length,      // edit reader, to inches
    HalfLength,  // edit reader, to inches, halved (the record holds the overlap on each side)
    Tilt,        // edit reader, degrees clamped to -30..30
    Plain,       // plain evaluation, no check and no message
};

struct TTagRoute {
    int tag;
    TRead read;
    TFieldTextAfterEdit text;
    double& (*target)(TAppState&);
};

using Text = TFieldTextAfterEdit;

// The fields shared by the cone and square-to-round pages store into the record of whichever
// layout's inputs are current.
double& HeightOf(TAppState& a) { return SquareInputsCurrent(a) ? a.Cone.square_height : a.Cone.Cone_Height; }
double& TopDiameterOf(TAppState& a) {
    return SquareInputsCurrent(a) ? a.Cone.square_top_dia : a.Cone.Cone_Top_Diameter;
}
double& TopAngleOf(TAppState& a) { return SquareInputsCurrent(a) ? a.Cone.Square_Top_Angle : a.Cone.CONE_TOP_ANGLE; }
double& TopXShiftOf(TAppState& a) {
    return SquareInputsCurrent(a) ? a.Cone.square_x_top_shift : a.Cone.Cone_X_Top_Shift;
}

constexpr std::array kRoutes = {
    TTagRoute{1, TRead::Length, Text::ValueRead, HeightOf},
    TTagRoute{2, TRead::Length, Text::ValueRead, TopDiameterOf},
    TTagRoute{3, TRead::Tilt, Text::StoredAngle, TopAngleOf},
    TTagRoute{4, TRead::Length, Text::ValueRead, [](TAppState& a) -> double& { return a.Cone.Cone_Bottom_Diameter; }},
    TTagRoute{5, TRead::Tilt, Text::StoredAngle, [](TAppState& a) -> double& { return a.Cone.CONE_BOTTOM_ANGLE; }},
    TTagRoute{7, TRead::Length, Text::ValueRead, [](TAppState& a) -> double& { return a.Cone.Top_Ellipse_Width; }},
    TTagRoute{8, TRead::Length, Text::ValueRead, [](TAppState& a) -> double& { return a.Cone.Bottom_Ellipse_Width; }},
    TTagRoute{9, TRead::Length, Text::ValueRead, [](TAppState& a) -> double& { return a.Cone.Side_Length; }},
    TTagRoute{10, TRead::Plain, Text::StoredAngle, [](TAppState& a) -> double& { return a.Cone.Side_Angle; }},
    TTagRoute{11, TRead::Length, Text::Unchanged, [](TAppState& a) -> double& { return a.Cone.X_Clearence; }},
    TTagRoute{12, TRead::Length, Text::Unchanged, [](TAppState& a) -> double& { return a.Cone.Y_Clearence; }},
    TTagRoute{13, TRead::Length, Text::Unchanged, [](TAppState& a) -> double& { return a.Cone.Sheet_Width; }},
    TTagRoute{14, TRead::Length, Text::Unchanged, [](TAppState& a) -> double& { return a.Cone.Sheet_Height; }},
    TTagRoute{15, TRead::HalfLength, Text::Unchanged,
              [](TAppState& a) -> double& { return a.Cone.Overlap_Side_Amount; }},
    TTagRoute{16, TRead::Length, Text::ValueRead, [](TAppState& a) -> double& { return a.Cone.square_Bottom_width; }},
    TTagRoute{17, TRead::Length, Text::ValueRead, [](TAppState& a) -> double& { return a.Cone.square_bottom_length; }},
    TTagRoute{18, TRead::Length, Text::ValueRead, TopXShiftOf},
    TTagRoute{19, TRead::Length, Text::ValueRead, [](TAppState& a) -> double& { return a.Cone.square_y_top_shift; }},
    TTagRoute{20, TRead::Tilt, Text::StoredAngle, TopAngleOf},
};

const TTagRoute* RouteOf(int tag) {
    auto it = std::find_if(kRoutes.begin(), kRoutes.end(), [tag](const TTagRoute& r) { return r.tag == tag; });
    return it == kRoutes.end() ? nullptr : &*it;
}

// Whether the edit reader will turn the field's text down. The reader reports a bad text only by
// its message and a 0, which a typed 0 also gives; a rejected text must neither be stored nor be
// overwritten by "0", so the same test is made here first.
bool EditReaderRejects(const TAppState& app, std::string_view field) {
    std::string text = app.Form[field].text;
    if (text.empty()) return false;
    std::replace(text.begin(), text.end(), ',', '.');
    const TEvalResult r = EvaluateExpression(text, app.Format);
    return r.Code == kEvalSyntaxError || r.Code == kEvalMathError ||
           !(std::fabs(r.Value) <= std::numeric_limits<float>::max());
}

// A plain evaluation beyond the range of a field reads as a bad text does: 0.
double PlainValue(const TAppState& app, std::string_view field) {
    const double v = EvaluatePlain(app.Form[field].text, app.Format);
    return std::fabs(v) <= std::numeric_limits<float>::max() ? v : 0.0;
}

}  // namespace

bool SquareInputsCurrent(const TAppState& app) { 
    return static_cast<int>(app.Form["DimTabControl"].value) == kLayoutSquareToRound;
}

bool FieldChangeRefuses(const TAppState& app, std::string_view fieldName) {
    if (app.Form.ChangeSuppressed) return false;
    const TTagRoute* route = RouteOf(app.Form[fieldName].tag);
    return route && route->read != TRead::Plain && EditReaderRejects(app, fieldName);
}

void FieldChange(TAppState& app, std::string_view fieldName) {
    if (app.Form.ChangeSuppressed) return;
    const TTagRoute* route = RouteOf(app.Form[fieldName].tag);
    if (!route) return;  // read only when a calculation needs it
    app.Form.ClearStatus();

    double& target = route->target(app);
    double read = 0;  // the value in display units (degrees for angles)
    if (route->read == TRead::Plain) {
        read = PlainValue(app, fieldName);
        target = read;
    } else {
        const bool rejected = EditReaderRejects(app, fieldName);
        read = ReadFieldOnEdit(app, fieldName);  // shows the bad-number message itself
        if (rejected) return;                    // the field keeps its text, the record its value
        switch (route->read) {
            case TRead::Length: target = ToInternal(app, read); break;
            case TRead::HalfLength: target = ToInternal(app, read) / 2; break;
            case TRead::Tilt: target = std::clamp(read, -30.0, 30.0); break;
            case TRead::Plain: break;
        }
    }

    std::string& text = app.Form[fieldName].text;
    switch (route->text) {
        case Text::ValueRead: text = FormatValue(read, app.Format); break;
        case Text::StoredAngle: text = FormatValue(target, app.Format); break;
        case Text::Unchanged: break;
    }
}

}  // namespace plandor
