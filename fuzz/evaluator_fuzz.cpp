// Any text through the evaluator, the value format and both field readers, under both decimal
// separators. Besides crashes and sanitizer reports, it traps on a broken promise: a result code
// outside the table, a non-zero value with an error code, or a value that is not finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/AppState.h"
#include "core/input/Evaluator.h"
#include "app/FieldReaders.h"
#include "core/input/ValueFormat.h"

namespace {
void Check(bool ok) {
    if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const plandor::TNumberFormat formats[] = {{".", ","}, {",", "."}};
    double first = 0;
    for (const auto& format : formats) {
        const plandor::TEvalResult r = plandor::EvaluateExpression(text, format);
        switch (r.Code) {
            case 1:
            case 2:
                Check(std::isfinite(r.Value));
                break;
            case 0:
            case 5:
            case 6:
            case 9:
                Check(r.Value == 0);
                break;
            default:
                Check(false);
        }
        // The locale must not change the value.
        if (&format == formats) {
            first = r.Value;
        } else {
            Check(r.Value == first);
        }
        (void)plandor::FormatValue(static_cast<float>(r.Value), format);
        (void)plandor::FormatFixed(r.Value, 2, format, 8);

        // One state per format for the whole run: building the form state costs more than the
        // evaluation being fuzzed.
        static plandor::RecordingMessenger messages;
        static plandor::TAppState states[] = {plandor::TAppState(messages, formats[0]),
                                              plandor::TAppState(messages, formats[1])};
        plandor::TAppState& app = states[&format - formats];
        messages.messages.clear();
        for (const char* field : {"ConeHeight", "ConeTopXShift", "ConeTopAngle"}) {
            app.Form[field].text = std::string(text);
            Check(std::isfinite(plandor::ReadFieldOnEdit(app, field)));
            const auto v = plandor::ReadFieldForCalculation(app, field);
            if (v) Check(std::isfinite(*v));
        }
    }
    return 0;
}
