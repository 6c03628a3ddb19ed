/*
 * Checks FormatValue and FormatFixed against exact expected strings, run once with each separator
 * style. Both round an exact half away from zero, and neither ever uses an exponent.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/input/ValueFormat.h"

namespace plandor {
namespace {

// The first field is the decimal separator; the second never shows in any expected text, not even
// 12345678.
const TNumberFormat kPoint{".", ","};
const TNumberFormat kComma{",", "."};

TEST(FormatValue, AtMostFourDecimalsTrailingZerosDropped) {
    const std::pair<float, const char*> cases[] = {
        {2.5f, "2.5"},          {3.0f, "3"},
        {0.00004f, "0"},        {76.2f, "76.2"},
        {0.03125f, "0.0313"},  // an exact half rounds away from zero
        {-0.03125f, "-0.0313"}, {0.1f, "0.1"},
        {1.23456f, "1.2346"},   {-2.5f, "-2.5"},
        {-0.00004f, "0"},       {0.0f, "0"},
        {-0.0f, "0"},           {12345678.0f, "12345678"},
        {0.9999999f, "1"},      {0.5f, "0.5"},
        {1e-4f, "0.0001"},      {3.4e38f, "339999995214436424907732413799364296704"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatValue(value, kPoint), text) << value;
        // The comma format must give the same text with only the decimal point swapped.
        std::string comma = text;
        for (char& c : comma)
            if (c == '.') c = ',';
        EXPECT_EQ(FormatValue(value, kComma), comma) << value;
    }
    EXPECT_EQ(FormatValue(std::numeric_limits<float>::infinity(), kPoint), "INF");
}

TEST(FormatFixed, PrintfStyleFormats) {
    // "%2f" means two decimals and "%8.1f" one, right-aligned in eight characters.
    EXPECT_EQ(FormatFixed(12.0, 2, kPoint, 2), "12.00");
    EXPECT_EQ(FormatFixed(3.14159, 2, kComma, 2), "3,14");
    // The last argument is a minimum width: "60.0" is padded on the left with four spaces.
    EXPECT_EQ(FormatFixed(60.0, 1, kPoint, 8), "    60.0");
    EXPECT_EQ(FormatFixed(11.25, 1, kPoint, 8), "    11.3");  // exact half away from zero
    EXPECT_EQ(FormatFixed(0.125, 2, kComma), "0,13");
    EXPECT_EQ(FormatFixed(-0.125, 2, kPoint), "-0.13");
    EXPECT_EQ(FormatFixed(0.124999, 2, kPoint), "0.12");
    // Rounding to zero drops the minus sign.
    EXPECT_EQ(FormatFixed(-0.001, 2, kPoint), "0.00");
    EXPECT_EQ(FormatFixed(90.0, 0, kPoint), "90");
    // 301 integer digits, the point and two decimals make 304 characters.
    EXPECT_EQ(FormatFixed(1e300, 2, kPoint).size(), 304u);
}

}  // namespace
}  // namespace plandor
