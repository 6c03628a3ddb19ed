#pragma once

#include <string>

#include "core/input/NumberFormat.h"

namespace plandor {

// The value format of fields and result labels, "0.####": at least one integer digit, at most
// four decimals, trailing zeros dropped, the locale decimal separator (2.5 -> "2.5", 3 -> "3").
std::string FormatValue(double value, const TNumberFormat& format);

// Fixed decimals, right-aligned to at least `width` characters: "%8.1f" is FormatFixed(v, 1, 8)
// and "%2f" is FormatFixed(v, 2, 2), two decimals being the default precision of those formats.
std::string FormatFixed(double value, int decimals, const TNumberFormat& format, int width = 0);

}  // namespace plandor
