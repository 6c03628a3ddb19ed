/*
 * Evaluates an arithmetic expression string. Spaces are dropped and commas become points, then a
 * one-pass operator-precedence parser pulls tokens from the scanner and reduces them on a
 * fixed-size stack. It handles numbers, + - * / ^, a single unary minus, brackets, and named
 * functions whose angles are in degrees. A syntax error stops parsing at once. A mathematical
 * error (division by zero, an argument out of range, a non-finite result) is only recorded, and at
 * the end it is reported with the value 0. The result code also records whether * or / appeared
 * anywhere.
 */
#include "core/input/Evaluator.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "cad/CadTypes.h"

namespace plandor {

namespace {

enum class Tok { Number, Function, Plus, Minus, Times, Divide, Power, Open, Close, Range, End, Error };
enum class Fn { Abs, Atan, Tan, Cotan, Cos, Exp, Ln, Round, Sin, Sqrt, Sqr, Trunc };

// Tried in this order, so ATAN is never taken for TAN and SQRT never for SQR.
constexpr std::pair<std::string_view, Fn> kFunctions[] = {
    {"ABS", Fn::Abs}, {"ATAN", Fn::Atan}, {"TAN", Fn::Tan}, {"COTAN", Fn::Cotan},
    {"COS", Fn::Cos}, {"EXP", Fn::Exp},   {"LN", Fn::Ln},   {"ROUND", Fn::Round},
    {"SIN", Fn::Sin}, {"SQRT", Fn::Sqrt}, {"SQR", Fn::Sqr}, {"TRUNC", Fn::Trunc},
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

struct Token {
    Tok kind = Tok::End;
    double number = 0;
    Fn fn = Fn::Abs;
};

// Parse-stack entries. Operators wait on the stack until an operator of lower precedence (or the
// end of a bracket) reduces them.
enum class Kind { Start, Operand, Add, Sub, Mul, Div, Pow, Neg, Open, Func };

struct Entry {
    Kind kind = Kind::Start;
    double value = 0;
    Fn fn = Fn::Abs;
};

int Precedence(Kind k) {
    switch (k) {
        case Kind::Add:
        case Kind::Sub:
            return 1;
        case Kind::Mul:
        case Kind::Div:
            return 2;
        case Kind::Pow:
            return 3;
        case Kind::Neg:
            return 4;  // -2^2 is (-2)^2
        default:
            return 0;
    }
}

class Parser {
  public:
    explicit Parser(std::string text) : FText(std::move(text)) {}

    // A syntax failure gives value 0 with kEvalSyntaxError. Otherwise the code is the valid or
    // valid-with-mul/div code, and a math error adds 4 to it and reports 0. After a successful
    // parse the stack holds exactly Start and one Operand, so FStack[1] is the result.
    TEvalResult Run() {
        if (!Parse()) return {0, kEvalSyntaxError};
        int16_t code = FMulDiv ? kEvalValidMulDiv : kEvalValid;
        if (FMathError) return {0, static_cast<int16_t>(code + 4)};
        return {FStack[1].value, code};
    }

  private:
    std::string FText;
    size_t FPos = 0;
    // Capacity is kEvalStackLimit. Push refuses beyond it, so input nested too deeply becomes a
    // syntax error.
    std::array<Entry, kEvalStackLimit> FStack{};
    int FSize = 0;
    bool FMathError = false;
    // Set by the scanner whenever it reads * or /, even when the parse later fails.
    bool FMulDiv = false;

    Token Next() {
        if (FPos >= FText.size()) return {Tok::End};
        const char c = FText[FPos];
        if (IsDigit(c) || c == '.') return ScanNumber();
        if (IsLetter(c)) {
            // Names match as a case-sensitive prefix. Lowercase letters pass IsLetter but match no
            // name, so "sin(30)" is a syntax error. Extra letters after a name, as in "SINX(",
            // leave a non-bracket token and so also fail.
            const std::string_view rest = std::string_view(FText).substr(FPos);
            for (const auto& [name, fn] : kFunctions) {
                if (rest.starts_with(name)) {
                    FPos += name.size();
                    return {Tok::Function, 0, fn};
                }
            }
            return {Tok::Error};
        }
        ++FPos;
        switch (c) {
            case '+':
                return {Tok::Plus};
            case '-':
                return {Tok::Minus};
            case '*':
                FMulDiv = true;
                return {Tok::Times};
            case '/':
                FMulDiv = true;
                return {Tok::Divide};
            case '^':
                return {Tok::Power};
            case '(':
                return {Tok::Open};
            case ')':
                return {Tok::Close};
            case ':':
                return {Tok::Range};
            default:
                return {Tok::Error};
        }
    }

    // Reads digits with at most one point. A second point ends the number, so "1.2.3" scans as 1.2
    // and then .3, and two operands in a row is a syntax error.
    Token ScanNumber() {
        const size_t start = FPos;
        bool point = false;
        size_t digits = 0;
        while (FPos < FText.size()) {
            const char c = FText[FPos];
            if (IsDigit(c)) {
                ++digits;
            } else if (c == '.' && !point) {
                point = true;
            } else {
                break;
            }
            ++FPos;
        }
        if (digits == 0) return {Tok::Error};  // a lone "."
        // The exponent takes an optional sign and at most three digits; a fourth digit is left for
        // the next token.
        if (FPos < FText.size() && (FText[FPos] == 'E' || FText[FPos] == 'e')) {
            ++FPos;
            if (FPos < FText.size() && (FText[FPos] == '+' || FText[FPos] == '-')) ++FPos;
            for (int i = 0; i < 3 && FPos < FText.size() && IsDigit(FText[FPos]); ++i) ++FPos;
        }
        // Converted independently of any locale; the separator was made "." before scanning.
        std::string number = FText[start] == '.' ? "0" : "";
        // The "0" put before a leading point makes ".5" convert as "0.5".
        number.append(FText, start, FPos - start);
        double value = 0;
        const auto [end, ec] =
            std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
        // from_chars must consume every character. "1E" with no exponent digits stops at the E,
        // and an overflow such as "1E999" sets an error code; both count as math errors with value
        // 0, not syntax errors.
        if (ec != std::errc() || end != number.data() + number.size()) {
            FMathError = true;
            value = 0;
        }
        return {Tok::Number, value};
    }

    bool Push(Entry e) {
        // Parse turns a refused push into a syntax error.
        if (FSize >= kEvalStackLimit) return false;
        FStack[FSize++] = e;
        return true;
    }

    double Checked(double v) {
        // An infinite or undefined result (COTAN(0), 1E300*1E300) is a mathematical error like
        // any other, so no infinity ever leaves the evaluator.
        if (!std::isfinite(v)) {
            FMathError = true;
            return 0;
        }
        return v;
    }

    double Fail() {
        FMathError = true;
        return 0;
    }

    double Binary(Kind op, double a, double b) {
        switch (op) {
            case Kind::Add:
                return Checked(a + b);
            case Kind::Sub:
                return Checked(a - b);
            case Kind::Mul:
                return Checked(a * b);
            case Kind::Div:
                // Only an exact zero divisor is refused; a tiny divisor whose quotient overflows
                // is caught by Checked.
                return b == 0 ? Fail() : Checked(a / b);
            case Kind::Pow: {
                // The power is computed as exp(b·ln a), so the base must be positive. Both 0^2 and
                // (-2)^2 are math errors, and since unary minus binds tighter than ^, so is -2^2.
                // The product b·ln a is capped at ±88 before exp.
                if (a <= 0) return Fail();
                const double exponent = b * std::log(a);
                if (exponent < -88 || exponent > 88) return Fail();
                return Checked(std::exp(exponent));
            }
            default:
                return Fail();
        }
    }

    // Exact halves go to the even neighbour. 2.5 floors to 2 with d = 0.5, and 2 is even, so the
    // result is 2. 3.5 gives 4. For -2.5, the floor is -3 with d = 0.5, and fmod(-3, 2) is -1, so
    // the result is -2.
    static double RoundHalfEven(double x) {
        const double f = std::floor(x);
        const double d = x - f;
        if (d > 0.5) return f + 1;
        if (d < 0.5) return f;
        return std::fmod(f, 2.0) == 0 ? f : f + 1;
    }

    // Angles for SIN, COS, TAN and COTAN are in degrees, and ATAN returns degrees. COTAN(0)
    // divides by a zero tangent and Checked reports it. ROUND and TRUNC refuse arguments beyond
    // ±1e9, and SQR beyond ±1e18.
    double Function(Fn fn, double x) {
        switch (fn) {
            case Fn::Abs:
                return std::fabs(x);
            case Fn::Atan:
                return Checked(std::atan(x) * kDegPerRad);
            case Fn::Tan:
                return Checked(std::tan(x / kDegPerRad));
            case Fn::Cotan:
                return Checked(1.0 / std::tan(x / kDegPerRad));
            case Fn::Cos:
                return Checked(std::cos(x / kDegPerRad));
            case Fn::Sin:
                return Checked(std::sin(x / kDegPerRad));
            case Fn::Exp:
                return x < -88 || x > 88 ? Fail() : Checked(std::exp(x));
            case Fn::Ln:
                return x <= 0 ? Fail() : Checked(std::log(x));
            case Fn::Round:
                return x < -1e9 || x > 1e9 ? Fail() : RoundHalfEven(x);
            case Fn::Sqrt:
                return x < 0 ? Fail() : Checked(std::sqrt(x));
            case Fn::Sqr:
                return x < -1e18 || x > 1e18 ? Fail() : Checked(x * x);
            case Fn::Trunc:
                return x < -1e9 || x > 1e9 ? Fail() : std::trunc(x);
        }
        return Fail();
    }

    // Applies every waiting operator that binds at least as tightly as an incoming operator of
    // the given precedence (0: all of them). "^" is right-associative, the others left.
    void Reduce(int incoming, bool rightAssociative) {
        // Stops at Start, Open or Func, which have precedence 0 and so act as barriers. For
        // "1-2-3", the second "-" has the same precedence as the waiting one, so 1-2 is reduced
        // first, giving -4. For "2^3^2", ^ is right-associative, so it waits and 3^2 is reduced
        // first, giving 2^9 = 512.
        while (FSize >= 2 && FStack[FSize - 1].kind == Kind::Operand) {
            const Entry& op = FStack[FSize - 2];
            const int p = Precedence(op.kind);
            if (p == 0 || p < incoming || (p == incoming && rightAssociative)) return;
            // Neg consumes only the operand above it; a binary operator consumes the operands on
            // both sides of it.
            if (op.kind == Kind::Neg) {
                const double v = -FStack[FSize - 1].value;
                FSize -= 2;
                FStack[FSize++] = {Kind::Operand, v};
            } else {
                const double v = Binary(op.kind, FStack[FSize - 3].value, FStack[FSize - 1].value);
                FSize -= 3;
                FStack[FSize++] = {Kind::Operand, v};
            }
        }
    }

    // Alternates between expecting an operand and expecting an operator or closing token. Any
    // token that does not fit the current state is a syntax error.
    bool Parse() {
        Push({Kind::Start});
        bool expectOperand = true;
        Token tok = Next();
        for (;;) {
            if (expectOperand) {
                switch (tok.kind) {
                    case Tok::Number:
                        if (!Push({Kind::Operand, tok.number})) return false;
                        expectOperand = false;
                        break;
                    case Tok::Minus:  // unary minus, once in a row
                        // "--2" is refused, while "-(-2)" is accepted.
                        if (FStack[FSize - 1].kind == Kind::Neg || !Push({Kind::Neg})) return false;
                        break;
                    case Tok::Open:
                        if (!Push({Kind::Open})) return false;
                        break;
                    case Tok::Function:  // the bracket must follow the name at once
                        // The "(" must come next; spaces are already gone, so "SIN (30)" still
                        // works. The Func entry then serves as that bracket's opener.
                        if (Next().kind != Tok::Open || !Push({Kind::Func, 0, tok.fn})) return false;
                        break;
                    default:
                        return false;
                }
                tok = Next();
                continue;
            }
            Kind op;
            switch (tok.kind) {
                case Tok::Plus:
                    op = Kind::Add;
                    break;
                case Tok::Minus:
                    op = Kind::Sub;
                    break;
                case Tok::Times:
                    op = Kind::Mul;
                    break;
                case Tok::Divide:
                    op = Kind::Div;
                    break;
                case Tok::Power:
                    op = Kind::Pow;
                    break;
                case Tok::Close: {
                    // Once the bracket's contents are reduced, the operand must sit directly on an
                    // Open or Func. If Start is below it instead, the ")" is unmatched and parsing
                    // fails. An empty "()" has already failed, because ")" arrives where an
                    // operand is expected.
                    Reduce(0, false);
                    const Entry bracket = FStack[FSize - 2];
                    if (bracket.kind != Kind::Open && bracket.kind != Kind::Func) return false;
                    double v = FStack[FSize - 1].value;
                    if (bracket.kind == Kind::Func) v = Function(bracket.fn, v);
                    FSize -= 2;
                    FStack[FSize++] = {Kind::Operand, v};
                    tok = Next();
                    continue;
                }
                case Tok::End:
                    Reduce(0, false);
                    // Exactly Start plus one operand must remain; an unclosed bracket leaves extra
                    // entries, so the parse fails.
                    return FSize == 2;
                default:
                    return false;
            }
            // Waiting operators that bind at least as tightly are applied before the new one is
            // pushed.
            Reduce(Precedence(op), op == Kind::Pow);
            if (!Push({op})) return false;
            expectOperand = true;
            tok = Next();
        }
    }
};

}  // namespace

// Spaces are removed anywhere, even inside numbers, so "1 2" reads as 12, and "1,5" reads as 1.5.
// Text that is empty after cleanup gives kEvalEmpty with value 0.
TEvalResult EvaluateExpression(std::string_view text, const TNumberFormat& /*format*/) {
    // Numbers are always scanned with "." and converted without the C locale, so the captured
    // format cannot change the value; it is taken so every conversion names the format it uses.
    std::string cleaned;
    cleaned.reserve(text.size());
    for (char c : text) {
        if (c == ' ') continue;
        cleaned.push_back(c == ',' ? '.' : c);
    }
    if (cleaned.empty()) return {0, kEvalEmpty};
    return Parser(std::move(cleaned)).Run();
}

double EvaluatePlain(std::string_view text, const TNumberFormat& format) {
    // Any error code is dropped, leaving the value 0 that every failure returns.
    return EvaluateExpression(text, format).Value;
}

float EvaluatePlainFloat(std::string_view text, const TNumberFormat& format) {
    const double v = EvaluatePlain(text, format);
    // A value beyond float range becomes 0 rather than infinity.
    return std::fabs(v) <= std::numeric_limits<float>::max() ? static_cast<float>(v) : 0.0f;
}

}  // namespace plandor
