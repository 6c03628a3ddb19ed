#pragma once

#include "core/input/NumberFormat.h"

class QLocale;

namespace plandor {

// The number format of a locale (the system locale at start-up) for every text-number conversion.
TNumberFormat NumberFormatOf(const QLocale& locale);
TNumberFormat SystemNumberFormat();

}  // namespace plandor
