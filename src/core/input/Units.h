#pragma once

#include <cstdint>
#include <string_view>

namespace plandor {

// Unit systems of the `Units` setting. Lengths are held in inches; these convert at the edges.
enum : int32_t { kUnitsInches = 0, kUnitsCentimeters = 1, kUnitsMillimeters = 2 };

// An index outside the table (a negative one from a settings file, say) means inches.
int32_t ValidUnits(int32_t units);

double ToInternal(double displayValue, int32_t units);  // display unit -> inches
double ToDisplay(double inches, int32_t units);         // inches -> display unit

std::string_view UnitShortLabel(int32_t units);  // "in", "cm", "mm"
std::string_view UnitLongName(int32_t units);    // "Inches", "Centimeters", "Millimeters"

}  // namespace plandor
