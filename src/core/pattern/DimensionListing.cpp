/*
 * Collects a dimension file's text line by line, starting with the layout's name. Numbers are
 * written with two decimals in the chosen display unit.
 */
#include "core/pattern/DimensionListing.h"

#include <cmath>
#include <utility>

#include "core/input/Units.h"
#include "core/input/ValueFormat.h"

namespace plandor {

TDimensionListing::TDimensionListing(std::string_view layoutName, int32_t units, TNumberFormat format)
    : FUnits(ValidUnits(units)), FFormat(std::move(format)) {
    Line(layoutName);
}

void TDimensionListing::Line(std::string_view text) {
    FText.append(text);
    FText.push_back('\n');
}

// A non-finite value becomes 0.0 before formatting, so 2.5 gives "2.50" and NaN gives "0.00", each
// with the captured separator.
std::string TDimensionListing::Num(double value) const {
    return FormatFixed(std::isfinite(value) ? value : 0.0, 2, FFormat, 2);
}

std::string TDimensionListing::Len(double inches) const {
    return Num(ToDisplay(inches, FUnits));
}

void TDimensionListing::ConeHeader(std::string_view firstHeading) {
    Line("Flat Pattern Coordinates");
    Line(UnitLongName(FUnits));
    Line("***************");
    Line(firstHeading);
}

}  // namespace plandor
