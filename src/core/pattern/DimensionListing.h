#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/input/NumberFormat.h"

namespace plandor {

// The text of a dimension file, collected while a pattern is developed and written whole by the
// command that asked for it. Lines end with LF; the first is the layout's name.
class TDimensionListing {
public:
    TDimensionListing(std::string_view layoutName, int32_t units, TNumberFormat format);

    void Line(std::string_view text);
    // "%2f": at least two characters, two decimals, the captured decimal separator. A value that
    // is not a finite number is written as 0 so the file never carries "nan" or "inf".
    std::string Num(double value) const;
    // A length in inches, converted to the display unit first.
    std::string Len(double inches) const;

    // The cone and cylinder framing: "Flat Pattern Coordinates", the unit name, the rule and the
    // first edge's heading.
    void ConeHeader(std::string_view firstHeading);

    const std::string& Text() const { return FText; }
    int32_t Units() const { return FUnits; }

private:
    std::string FText;
    int32_t FUnits;
    TNumberFormat FFormat;
};

}  // namespace plandor
