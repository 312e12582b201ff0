// expr/evaluate.cpp: the evaluator of postfix code. A code is first translated
// into steps (number tokens converted, variables and constants resolved), and
// the translations are kept in a small cache for each nesting depth, so a code
// that runs many times (a trace, a sum's body) pays only for its arithmetic.
// Translating reports nothing: every failure is reported when its step runs,
// so messages come in the order the code meets them.
#include "expr/evaluate.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "expr/math_errors.h"
#include "expr/report.h"
#include "expr/sequence.h"
#include "expr/workspace.h"

namespace {

enum class StepKind : char {
    number,            // push `number`
    number_too_large,  // a number token beyond the double range
    variable,          // push variable `index`
    constant,          // ":": drop one value, push constant `index`
    sequence,          // sum or product; the token starts at `index` in the code
    operation,         // an operator or function code, `symbol`
    unknown,           // a character outside the table: Error 93
};

struct Step {
    StepKind kind;
    char symbol;
    int index;
    double number;
};

// Codes come from compile_expression, whose destinations hold at most 255
// characters; every token is followed by a blank, so 128 steps hold any of them.
constexpr int code_text_size = 256;
constexpr int max_steps = 128;

struct Translation {
    char code[code_text_size];  // the text translated; "" at start, which needs no steps
    Step step[max_steps];
    int count;
};

// An evaluation at depth d uses only the entries of depth d; nested
// evaluations run one deeper, so no entry changes while its steps run.
constexpr int cached_depths = 8;
constexpr int codes_per_depth = 4;
Translation cache[cached_depths][codes_per_depth];
int next_replaced[cached_depths];
int depth = 0;  // evaluations running now

// Stored expressions under evaluation: a reference to one of them would never end.
bool slot_running[slot_count];

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

const char* skip_to_blank(const char* p) {
    while (*p != '\0' && *p != ' ') ++p;
    return p;
}

// The value of the longest prefix of the form digits ["." digits]
// ["e" [sign] digits] ('1.2.3' reads 1.2, "." alone reads 0).
double read_number(const char* token) {
    char text[code_text_size];
    int length = 0;
    const char* p = token;
    while (is_digit(*p)) ++p;
    if (*p == '.') {
        ++p;
        while (is_digit(*p)) ++p;
    }
    if (*p == 'e') {
        const char* exponent = p + 1;
        if (*exponent == '+' || *exponent == '-') ++exponent;
        if (is_digit(*exponent)) {
            p = exponent;
            while (is_digit(*p)) ++p;
        }
    }
    length = static_cast<int>(p - token);
    if (length >= code_text_size) length = code_text_size - 1;
    std::memcpy(text, token, length);
    text[length] = '\0';
    return std::strtod(text, nullptr);  // "." and "" read 0
}

void translate(const char* code, Translation* translation) {
    int count = 0;
    char previous_last = '\0';  // last character of the token before
    const char* p = code;
    while (*p != '\0') {
        if (*p == ' ') {
            ++p;
            continue;
        }
        Step& step = translation->step[count];
        if (count == max_steps - 1) {  // longer than any compiled code: stop here
            step = {StepKind::unknown, *p, 0, 0};
            ++count;
            break;
        }
        char c = *p;
        const char* end = p + 1;
        if (is_digit(c) || c == '.') {
            end = skip_to_blank(p);
            double number = read_number(p);
            step = {std::isinf(number) ? StepKind::number_too_large : StepKind::number, c, 0,
                    number};
        } else if (is_lower(c)) {
            end = skip_to_blank(p);
            step = {StepKind::variable, c, c - 'a', 0};
        } else if (c == '[' || c == '{') {
            // the token runs to its closing bracket; what a repaired leading
            // operator glued after it ('{i=1,3,,i}!') is ignored, as after a number
            end = p + 1;
            while (*end != '\0' && *end != ']' && *end != '}') ++end;
            end = skip_to_blank(end);
            step = {StepKind::sequence, c, static_cast<int>(p - code), 0};
        } else if (c == ':' && is_lower(previous_last)) {
            step = {StepKind::constant, c, previous_last - 'a', 0};
        } else if (std::strchr("+*/^%\\-NLHIJSCTEUVWAQ!#", c) != nullptr) {
            step = {StepKind::operation, c, 0, 0};
        } else {
            step = {StepKind::unknown, c, 0, 0};
        }
        previous_last = end[-1];
        ++count;
        p = end;
    }
    translation->count = count;
}

// The translation of `code` at the current depth: from the cache, or made
// now into the cache or, past the cached depths, into `local`.
const Translation* find_translation(const char* code, Translation* local) {
    if (depth >= cached_depths || std::strlen(code) >= code_text_size) {
        translate(code, local);
        return local;
    }
    Translation* entries = cache[depth];
    for (int i = 0; i < codes_per_depth; ++i) {
        if (std::strcmp(entries[i].code, code) == 0) return &entries[i];
    }
    Translation* entry = &entries[next_replaced[depth]];
    next_replaced[depth] = (next_replaced[depth] + 1) % codes_per_depth;
    std::strcpy(entry->code, code);
    translate(code, entry);
    return entry;
}

// Error 02: a result beyond the double range. It is silent while tracing,
// like every numeric error.
void report_too_large(const char* name, double a, double b) {
    report_math_error({math_overflow, name, a, b, HUGE_VAL});
}

// Compared with the largest double rather than tested for infinity, so that a
// sum held with excess precision (the x87 programs) is judged as it will be stored.
void push_finite(const char* name, double a, double b, double result) {
    if (!(std::fabs(result) <= DBL_MAX)) {
        report_too_large(name, a, b);
        return;
    }
    push_value(result);
}

// Pushes the result of a mathematical library function, unless it failed.
void push_checked(double result) {
    if (workspace.error) return;
    push_value(result);
}

void push_factorial(double b) {
    if (b < 0) {
        report_error(Message::factorial_out_of_domain);
        return;
    }
    double n = std::trunc(b);
    if (n > 170) {  // 171! is beyond the double range
        report_too_large("!", b, 0);
        return;
    }
    double product = 1.0;
    for (int k = static_cast<int>(n); k >= 1; --k) product *= k;
    push_value(product);
}

void push_reference(double b) {
    double n = std::trunc(b);
    if (n < 0 || n > 9) {
        report_error(Message::undefined_expression);
        return;
    }
    int slot = static_cast<int>(n);
    // a reference back to an expression under evaluation would never end
    if (workspace.expression[slot][0] == '\0' || slot_running[slot]) {
        report_error(Message::undefined_expression);
        return;
    }
    slot_running[slot] = true;
    double value = evaluate_code(workspace.compiled[slot]);
    slot_running[slot] = false;
    if (workspace.error) return;
    push_value(value);
}

// mod: both operands truncated to 32-bit integers, the remainder with the
// sign of a.
void push_remainder(double a, double b) {
    double ta = std::trunc(a);
    double tb = std::trunc(b);
    if (ta < -2147483648.0 || ta > 2147483647.0 || tb < -2147483648.0 || tb > 2147483647.0) {
        report_too_large("mod", a, b);
        return;
    }
    if (tb == 0) {  // as div: printed while tracing too
        report_error(Message::integer_division_by_zero);
        return;
    }
    long long dividend = static_cast<long long>(ta);
    long long divisor = static_cast<long long>(tb);
    push_value(static_cast<double>(dividend % divisor));
}

void push_binary(char symbol, double a, double b) {
    switch (symbol) {
        case '+':
            push_finite("+", a, b, a + b);
            break;
        case '*':
            push_finite("*", a, b, a * b);
            break;
        case '/':
            if (b == 0) {
                report_error(Message::division_by_zero);
                return;
            }
            push_finite("/", a, b, a / b);
            break;
        case '\\':
            if (b == 0) {
                report_error(Message::integer_division_by_zero);
                return;
            }
            push_finite("div", a, b, std::floor(a / b));
            break;
        case '%':
            push_remainder(a, b);
            break;
        default:  // '^'
            push_checked(checked_pow(a, b));
            break;
    }
}

void run_operation(char symbol) {
    double b = pop_value();
    if (workspace.error) return;
    switch (symbol) {
        case '-':
            push_value(-b);
            break;
        case 'A':
            push_value(std::fabs(b));
            break;
        case 'J':
            push_value(checked_tanh(b));
            break;
        case 'W':
            push_value(checked_atan(b));
            break;
        case 'N':
            push_checked(checked_log(b));
            break;
        case 'L':
            push_checked(checked_log10(b));
            break;
        case 'H':
            push_checked(checked_sinh(b));
            break;
        case 'I':
            push_checked(checked_cosh(b));
            break;
        case 'S':
            push_checked(checked_sin(b));
            break;
        case 'C':
            push_checked(checked_cos(b));
            break;
        case 'T':
            push_checked(checked_tan(b));
            break;
        case 'E':
            push_checked(checked_exp(b));
            break;
        case 'U':
            push_checked(checked_asin(b));
            break;
        case 'V':
            push_checked(checked_acos(b));
            break;
        case 'Q':
            push_checked(checked_sqrt(b));
            break;
        case '!':
            push_factorial(b);
            break;
        case '#':
            push_reference(b);
            break;
        default: {  // the binary operators "+", "*", "/", "^", "%" and "\"
            double a = pop_value();
            if (workspace.error) return;
            push_binary(symbol, a, b);
            break;
        }
    }
}

void run_step(const Step& step, const char* code) {
    switch (step.kind) {
        case StepKind::number:
            push_value(step.number);
            break;
        case StepKind::number_too_large:
            report_too_large("number", step.number, 0);
            break;
        case StepKind::variable:
            push_value(workspace.variable[step.index]);
            break;
        case StepKind::constant:
            pop_value();
            push_value(workspace.constant[step.index]);
            break;
        case StepKind::sequence:
            if (step.symbol == '[') {
                sum_sequence(code + step.index);
            } else {
                product_sequence(code + step.index);
            }
            break;
        case StepKind::operation:
            run_operation(step.symbol);
            break;
        case StepKind::unknown:
            report_error(Message::unknown_code);
            break;
    }
}

double run_translation(const Translation& translation, const char* code) {
    int base = evaluation_stack.top;  // the values of enclosing evaluations
    for (int i = 0; i < translation.count; ++i) {
        run_step(translation.step[i], code);
        if (workspace.error) return 0;
    }
    double value = pop_value();
    if (workspace.error) return 0;
    // A malformed code ('2e-x') can leave values behind; dropping them keeps a
    // trace that runs it again and again from filling the stack.
    if (evaluation_stack.top > base) evaluation_stack.top = base;
    return value;
}

}  // namespace

double evaluate_code(const char* code) {
    Translation local;
    const Translation* translation = find_translation(code, &local);
    ++depth;
    double value = run_translation(*translation, code);
    --depth;
    return value;
}
