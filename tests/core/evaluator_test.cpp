#include "core/input/Evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace plandor {
namespace {

const TNumberFormat kPoint{".", ","};
const TNumberFormat kComma{",", "."};

struct Case {
    const char* text;
    double value;
    int code;
};

// Each case runs under both decimal separators: the evaluator must not depend on the locale.
void ExpectCases(std::initializer_list<Case> cases) {
    for (const auto& format : {kPoint, kComma}) {
        for (const auto& c : cases) {
            const TEvalResult r = EvaluateExpression(c.text, format);
            EXPECT_EQ(r.Code, c.code) << '"' << c.text << "\" decimal " << format.DecimalSeparator;
            EXPECT_NEAR(r.Value, c.value, 1e-12 * std::max(1.0, std::fabs(c.value)))
                << '"' << c.text << "\" decimal " << format.DecimalSeparator;
        }
    }
}

TEST(Evaluator, NumbersAndSeparators) {
    // clang-format off
    ExpectCases({
        {"12.5", 12.5, 1},
        {"1,5", 1.5, 1},
        {".5", 0.5, 1},
        {"5.", 5, 1},
        {"007", 7, 1},
        {"2.5E+2", 250, 1},
        {"2.5E2", 250, 1},
        {"25E-1", 2.5, 1},
        {"  1 2 ", 12, 1},     // spaces are removed before anything else
        {"", 0, 9},
        {"   ", 0, 9},
        {".", 0, 0},           // a lone point
        {"1.000,5", 0, 0},     // two numbers in a row
        {"1.2.3", 0, 0},
        {"2.5e2", 250, 1},     // an exponent in either case
        {"1E1234", 0, 0},      // at most three exponent digits, then another number
        {"1E", 0, 5},          // scanned as a number that does not convert
        {"1E+", 0, 5},
        {"1E999", 0, 5},       // beyond double range
        {"1E39", 1e39, 1},     // fits a double; the readers decide about floats
        {"\t1", 0, 0},         // only the space character is removed
        {"1:2", 0, 0},         // range token
        {"1#", 0, 0},
    });
    // clang-format on
}

TEST(Evaluator, OperatorsPrecedenceAndAssociativity) {
    // clang-format off
    ExpectCases({
        {"3*25.4", 76.2, 2},
        {"50+26.2", 76.2, 1},
        {"7-2-1", 4, 1},
        {"8/4/2", 1, 2},
        {"1+2*3", 7, 2},
        {"(1+2)*3", 9, 2},
        {"2*3^2", 18, 2},
        {"2^3^2", 512, 1},     // right-associative
        {"(2^3)^2", 64, 1},
        {"2^-2", 0.25, 1},
        {"3*-2", -6, 2},
        {"3--2", 5, 1},
        {"-3", -3, 1},
        {"-(-2)", 2, 1},
        {"-SQRT(4)", -2, 1},
        {"--2", 0, 0},         // unary minus once in a row
        {"+2", 0, 0},          // no unary plus
        {"2+", 0, 0},
        {"2*", 0, 0},
        {"()", 0, 0},
        {"(2", 0, 0},
        {"2)", 0, 0},
        {"2(3)", 0, 0},
        {"(2)(3)", 0, 0},
    });
    // clang-format on
}

TEST(Evaluator, Functions) {
    // clang-format off
    ExpectCases({
        {"SQRT(4)", 2, 1},
        {"SQRT (4)", 2, 1},    // the space goes first, so the bracket follows the name
        {"sqrt(4)", 0, 0},
        {"Sqrt(4)", 0, 0},
        {"SQR(3)", 9, 1},
        {"ABS(-2.5)", 2.5, 1},
        {"TAN(45)", std::tan(45 / 57.2957795131), 1},
        {"COTAN(45)", 1 / std::tan(45 / 57.2957795131), 1},
        {"COS(60)", std::cos(60 / 57.2957795131), 1},
        {"SIN(30)", std::sin(30 / 57.2957795131), 1},
        {"EXP(1)", std::exp(1.0), 1},
        {"LN(EXP(2))", 2, 1},
        {"ROUND(2.5)", 2, 1},  // halves go to the even neighbour
        {"ROUND(3.5)", 4, 1},
        {"ROUND(-2.5)", -2, 1},
        {"ROUND(2.6)", 3, 1},
        {"TRUNC(-2.7)", -2, 1},
        {"TRUNC(2.7)", 2, 1},
        {"SQRT(SQRT(16))*2", 4, 2},
        {"SQRT4", 0, 0},       // the bracket must follow the name
        {"SQRTX(4)", 0, 0},
        {"PI", 0, 0},
        {"SIN", 0, 0},
    });
    // clang-format on
    // 57.2957795131 degrees per radian, not the exact constant.
    EXPECT_DOUBLE_EQ(EvaluatePlain("ATAN(1)", kPoint), std::atan(1.0) * 57.2957795131);
    EXPECT_NE(EvaluatePlain("ATAN(1)", kPoint), 45.0);
}

TEST(Evaluator, MathematicalErrorsGiveZero) {
    // clang-format off
    ExpectCases({
        {"1/0", 0, 6},
        {"LN(0)", 0, 5},
        {"LN(-1)", 0, 5},
        {"SQRT(-1)", 0, 5},
        {"-2^2", 0, 5},        // unary minus binds tighter: (-2)^2 with a base that is not positive
        {"0^2", 0, 5},
        {"2^200", 0, 5},       // exponent beyond 88
        {"EXP(89)", 0, 5},
        {"EXP(-89)", 0, 5},
        {"ROUND(2E9)", 0, 5},
        {"TRUNC(-2E9)", 0, 5},
        {"SQR(2E18)", 0, 5},
        {"2*LN(0)", 0, 6},
        {"1+1/0*5", 0, 6},
        {"1/0+", 0, 0},        // a syntax error outweighs the mathematical error
    });
    // clang-format on
}

TEST(Evaluator, NoInfinityEverLeaves) {
    // Regression: COTAN(0) and overflowing products would otherwise come out as infinity.
    // clang-format off
    ExpectCases({
        {"COTAN(0)", 0, 5},
        {"1E300*1E300", 0, 6},
        {"1E300+1E308+1E308", 0, 5},
    });
    // clang-format on
}

TEST(Evaluator, ParseStackIsLimitedToTwentyEntries) {
    // Start, 18 brackets and the number fill the 20 entries exactly.
    const std::string ok = std::string(18, '(') + "1" + std::string(18, ')');
    const std::string deep = std::string(19, '(') + "1" + std::string(19, ')');
    ExpectCases({{ok.c_str(), 1, 1}, {deep.c_str(), 0, 0}});

    const std::string nested21 = std::string(21, '(') + "2" + std::string(21, ')');
    EXPECT_EQ(EvaluateExpression(nested21, kPoint).Code, 0);

    // Each pending "^" holds two entries; long left-associative chains hold none.
    std::string longSum = "1";
    for (int i = 0; i < 5000; ++i) longSum += "+1";
    EXPECT_EQ(EvaluateExpression(longSum, kPoint).Value, 5001);
    const std::string powers = "1^1^1^1^1^1^1^1^1^1^1";  // ten pending: 22 entries
    EXPECT_EQ(EvaluateExpression(powers, kPoint).Code, 0);
    EXPECT_EQ(EvaluateExpression("1^1^1^1^1^1^1^1^1^1", kPoint).Code, 1);
}

TEST(Evaluator, HugeInputsAreRejectedWithoutRecursion) {
    const std::string brackets(1 << 20, '(');
    EXPECT_EQ(EvaluateExpression(brackets, kPoint).Code, 0);
    const std::string digits(1 << 20, '9');
    EXPECT_EQ(EvaluateExpression(digits, kPoint).Code, 5);  // out of range
    const std::string minus = std::string(1 << 20, '-') + "1";
    EXPECT_EQ(EvaluateExpression(minus, kPoint).Code, 0);
}

TEST(Evaluator, PlainEvaluationDropsTheCode) {
    EXPECT_EQ(EvaluatePlain("3*25.4", kComma), EvaluateExpression("3*25.4", kComma).Value);
    EXPECT_EQ(EvaluatePlain("LN(0)", kPoint), 0);
    EXPECT_EQ(EvaluatePlain("abc", kPoint), 0);
    EXPECT_EQ(EvaluatePlain("1,5", kPoint), 1.5);
    // Regression: a plain value beyond the float range must not reach a record field as infinity.
    EXPECT_EQ(EvaluatePlainFloat("1E39", kPoint), 0.0f);
    EXPECT_EQ(EvaluatePlainFloat("-1E39", kComma), 0.0f);
    EXPECT_EQ(EvaluatePlainFloat("2,5*2", kComma), 5.0f);
}

}  // namespace
}  // namespace plandor
