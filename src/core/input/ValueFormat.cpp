#include "core/input/ValueFormat.h"

#include <charconv>
#include <cmath>

namespace plandor {

namespace {
std::string NonFinite(double value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// Inserts the decimal point `decimals` places from the end of a digit string.
std::string WithPoint(std::string digits, int decimals) {
    if (decimals == 0) return digits;
    if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - decimals, 1, '.');
    return digits;
}

// `a` (not negative) with a fixed number of decimals, halves rounded away from zero: 11.25 with
// one decimal is 11.3. to_chars alone rounds exact halves to even.
std::string FixedDigits(double a, int decimals) {
    char buf[400];  // the widest double in fixed notation with 18 decimals fits
    // An exact half at the last decimal means a * 2^(decimals+1) is an odd whole number j; then
    // a * 10^decimals = j * 5^decimals / 2 and the value rounded away is (j * 5^decimals + 1) / 2.
    const double j = std::ldexp(a, decimals + 1);
    if (j == std::trunc(j) && std::fmod(j, 2.0) == 1.0) {
        double m = j;
        for (int i = 0; i < decimals; ++i) m *= 5;
        if (m < 9007199254740992.0) {  // exact below 2^53
            const auto res = std::to_chars(buf, buf + sizeof buf, (m + 1) / 2, std::chars_format::fixed, 0);
            return WithPoint(std::string(buf, res.ptr), decimals);
        }
    }
    const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, decimals);
    return std::string(buf, res.ptr);
}
}  // namespace

std::string FormatValue(double value, const TNumberFormat& format) {
    if (!std::isfinite(value)) return NonFinite(value);
    // Four decimals of the exact binary value, halves away from zero (1/32 in shows as 0.0313).
    std::string out = FixedDigits(std::fabs(value), 4);
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    if (out == "0") return out;
    const auto point = out.find('.');
    if (point != std::string::npos) out.replace(point, 1, format.DecimalSeparator);
    return value < 0 ? "-" + out : out;
}

std::string FormatFixed(double value, int decimals, const TNumberFormat& format, int width) {
    std::string out;
    if (!std::isfinite(value)) {
        out = NonFinite(value);
    } else {
        if (decimals < 0) decimals = 0;
        if (decimals > 18) decimals = 18;
        out = FixedDigits(std::fabs(value), decimals);
        if (value < 0 && out.find_first_not_of("0.") != std::string::npos) out.insert(0, 1, '-');
        const auto point = out.find('.');
        if (point != std::string::npos) out.replace(point, 1, format.DecimalSeparator);
    }
    if (static_cast<int>(out.size()) < width) out.insert(0, width - out.size(), ' ');
    return out;
}

}  // namespace plandor
