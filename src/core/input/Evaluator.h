#pragma once

#include <cstdint>
#include <string_view>

#include "core/input/NumberFormat.h"

namespace plandor {

// Result codes of the expression evaluator.
enum : int16_t {
    kEvalSyntaxError = 0,
    kEvalValid = 1,            // no "*" and no "/"
    kEvalValidMulDiv = 2,      // contains "*" or "/"
    kEvalMathError = 5,        // kEvalValid with a mathematical error; value 0
    kEvalMulDivMathError = 6,  // kEvalValidMulDiv with a mathematical error; value 0
    kEvalEmpty = 9,
};

struct TEvalResult {
    double Value = 0;
    int16_t Code = kEvalSyntaxError;
};

// Largest number of entries the parse stack may hold; deeper nesting is a syntax error.
inline constexpr int kEvalStackLimit = 20;

// Evaluates a number or a small arithmetic expression: + - * / ^, brackets, a unary minus and the
// functions ABS ATAN TAN COTAN COS EXP LN ROUND SIN SQRT SQR TRUNC (angles in degrees). Spaces are
// ignored and "," is read as ".". Works on a copy, keeps no state and never recurses, so any text
// is safe to give it.
TEvalResult EvaluateExpression(std::string_view text, const TNumberFormat& format);

// The value alone; a bad text gives 0.
double EvaluatePlain(std::string_view text, const TNumberFormat& format);

// The same for a float record field: a value beyond the float range reads as a bad text (0)
// instead of becoming infinity.
float EvaluatePlainFloat(std::string_view text, const TNumberFormat& format);

}  // namespace plandor
