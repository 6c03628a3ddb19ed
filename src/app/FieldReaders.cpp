#include "app/FieldReaders.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "app/AppState.h"
#include "app/FieldHelp.h"
#include "core/input/Evaluator.h"
#include "core/input/Units.h"
#include "core/input/ValueFormat.h"

namespace plandor {

namespace {
// The largest value a field takes (about 3.4E38, the range fields have always had): anything
// beyond it is a typing error, and squares of it (areas, weights) must stay finite.
constexpr double kLargestFieldValue = std::numeric_limits<float>::max();

bool InFieldRange(double v) {
    return std::fabs(v) <= kLargestFieldValue;
}

void ReplaceAll(std::string& text, char from, char to) {
    std::replace(text.begin(), text.end(), from, to);
}
}  // namespace

bool IsSignedField(std::string_view field) {
    return field == "ConeTopXShift" || field == "SquareTopXShift" || field == "SquareTopYShift" ||
           field == "PipeOffsetEdit";
}

bool IsTiltField(std::string_view field) {
    return field == "ConeTopAngle" || field == "BottomAngle" || field == "SquareTopAngle";
}

namespace {

// The edit reader's last report waits in a label of its own, as "<field>\n<text>", until a
// calculation shows it.
constexpr const char* kReadingNote = "FieldReadNote";

void ReportReading(TAppState& app, std::string_view field, const std::string& text) {
    app.Form.SetStatus(text);
    app.Form[kReadingNote].text = std::string(field) + "\n" + text;
}

// A field read again has nothing left to report from its earlier text.
void ForgetReadingNote(TAppState& app, std::string_view field) {
    std::string& note = app.Form[kReadingNote].text;
    if (note.rfind(std::string(field) + "\n", 0) == 0) note.clear();
}

}  // namespace

void ShowReadingNote(TAppState& app) {
    std::string& note = app.Form[kReadingNote].text;
    if (note.empty()) return;
    if (app.Form.Status().empty()) app.Form.SetStatus(note.substr(note.find('\n') + 1));
    note.clear();
}

double ReadFieldOnEdit(TAppState& app, std::string_view field) {
    const std::string& shown = app.Form[field].text;
    std::string text = shown.empty() ? "0" : shown;
    ReplaceAll(text, ',', '.');
    const TEvalResult r = EvaluateExpression(text, app.Format);
    if (r.Code == kEvalSyntaxError || r.Code == kEvalMathError || !InFieldRange(r.Value)) {
        app.Messages.ShowMessageWindow("Bad Number in " + FieldCaption(field), shown, 0);
        return 0;
    }
    // What the reading rules did to the text is said on the status line, and again by the next
    // calculation, so no value is changed behind the user's back.
    ForgetReadingNote(app, field);
    if (r.Code == kEvalMulDivMathError) {
        ReportReading(app, field, "Mathematical error in " + FieldCaption(field) + ": " + shown + " reads as 0");
        return 0;
    }
    double v = r.Value;
    if (IsTiltField(field)) {
        v = std::clamp(v, -30.0, 30.0);
    } else if (!IsSignedField(field) && v < 0.01 && v != 0) {
        v = 0.01;  // a negative or tiny size becomes the smallest one
    }
    if (v != r.Value) {
        const std::string used = FormatValue(v, app.Format);
        ReportReading(app, field,
                      FieldCaption(field) + ": " + shown +
                          (IsTiltField(field) ? " limited to " + used + " deg"
                                              : " raised to the smallest size, " + used + " " +
                                                    std::string(UnitShortLabel(app.Units))));
    }
    return v;
}

namespace {

// The field's text evaluated, or no value after the bad-number message. A value that is not a
// finite number (1E309, 1/0, 0/0) is as bad as a typing error: read as 0 it would pass for an
// empty field.
std::optional<TEvalResult> EvaluateForCalculation(TAppState& app, std::string_view field, std::string text) {
    ReplaceAll(text, ',', '.');
    const TEvalResult r = EvaluateExpression(text, app.Format);
    const bool mathError = r.Code == kEvalMathError || r.Code == kEvalMulDivMathError;
    if (r.Code == kEvalSyntaxError || mathError || !InFieldRange(r.Value)) {
        app.Messages.ShowMessageWindow("Bad number in " + FieldCaption(field), app.Form[field].text, 0);
        return std::nullopt;
    }
    return r;
}

}  // namespace

bool FieldReadsAsNumber(TAppState& app, std::string_view field) {
    return EvaluateForCalculation(app, field, app.Form[field].text).has_value();
}

std::optional<double> ReadFieldForCalculation(TAppState& app, std::string_view field) {
    Component& component = app.Form[field];
    std::string text = component.text;
    const std::string& decimal = app.Format.DecimalSeparator;
    if (decimal == "," && text.find('.') != std::string::npos) ReplaceAll(text, '.', ',');
    if (decimal == "." && text.find(',') != std::string::npos) ReplaceAll(text, ',', '.');
    component.text = text;

    const auto evaluated = EvaluateForCalculation(app, field, text);
    if (!evaluated) return std::nullopt;
    const TEvalResult r = *evaluated;
    const double value = r.Value;
    if (r.Code == kEvalValidMulDiv) component.text = FormatValue(value, app.Format);
    return value;
}

}  // namespace plandor
