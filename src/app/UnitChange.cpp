#include "app/UnitChange.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "app/AppState.h"
#include "app/FieldHelp.h"
#include "core/input/Evaluator.h"
#include "core/input/Units.h"

namespace plandor {

namespace {

// The lengths the user typed, as a number read from the field's text (no bound applied).
bool ReadsAsLength(const TAppState& app, std::string_view field, double& value) {
    std::string text = app.Form[field].text;
    if (text.empty()) return false;
    std::replace(text.begin(), text.end(), ',', '.');
    const TEvalResult r = EvaluateExpression(text, app.Format);
    if (r.Code != kEvalValid && r.Code != kEvalValidMulDiv) return false;
    if (!std::isfinite(r.Value)) return false;
    value = r.Value;
    return true;
}

// The value in plain decimals with the locale's separator: twelve significant digits, so the
// unit factors' last bits (253.99999999999997 for 10 in) do not show while a conversion there and
// back gives the typed number again, and no exponent, which the field's reader would not take.
std::string LengthText(double value, const TAppState& app) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.12g", value);
    std::string text = buffer;
    if (text.find('e') != std::string::npos) {
        std::snprintf(buffer, sizeof buffer, "%.15f", std::strtod(text.c_str(), nullptr));
        text = buffer;
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    if (app.Format.DecimalSeparator == ",") std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

}  // namespace

std::string ConvertUnitsQuestion(int32_t units) {
    static constexpr std::string_view kNames[] = {"inches", "centimetres", "millimetres"};
    return "Convert the entered dimensions to " + std::string(kNames[ValidUnits(units)]) + "?";
}

bool ConvertLengthFields(TAppState& app, int32_t from, int32_t to) {
    // The units' definitions: 25.4 mm to the inch, 10 mm to the centimetre.
    static constexpr double kMillimetresPer[] = {25.4, 10.0, 1.0};
    const double factor = kMillimetresPer[ValidUnits(from)] / kMillimetresPer[ValidUnits(to)];
    bool changed = false;
    for (std::string_view field : LengthInputFields()) {
        double value = 0;
        if (!ReadsAsLength(app, field, value)) continue;
        const std::string converted = LengthText(value * factor, app);
        std::string& text = app.Form[field].text;
        if (converted != text) {
            text = converted;
            changed = true;
        }
    }
    return changed;
}

bool AnyLengthEntered(const TAppState& app) {
    const auto fields = LengthInputFields();
    return std::any_of(fields.begin(), fields.end(), [&](std::string_view field) {
        double value = 0;
        return ReadsAsLength(app, field, value) && value != 0;
    });
}

void OfferLengthConversion(TAppState& app, int32_t from, int32_t to) {
    if (ValidUnits(from) == ValidUnits(to) || !AnyLengthEntered(app)) return;
    const std::string body =
        "Yes converts every length entered, the sheet size and the clearances included, from " +
        std::string(UnitLongName(from)) + " to " + std::string(UnitLongName(to)) +
        ". No keeps the numbers as they are, now read in " + std::string(UnitLongName(to)) + ".";
    if (app.Messages.ShowMessageWindow(ConvertUnitsQuestion(to), body, 1) == mrYes) ConvertLengthFields(app, from, to);
}

}  // namespace plandor
