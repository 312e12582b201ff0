// expr/compile.cpp: the expression compiler. Four passes turn the typed text
// into postfix code: parenthesis balance, function names to one-letter codes,
// the minus rewrite, and the precedence conversion. The count check and the
// leading-operator repair follow. Every failure is the one Error 07, and no
// pass writes past the buffer it was given.
#include "expr/compile.h"

#include <cstring>

#include "expr/keyword_table.h"
#include "expr/operations.h"
#include "expr/postfix_code.h"
#include "expr/report.h"

namespace {

constexpr int prefix_precedence = 5;     // negation and the functions
constexpr int reference_precedence = 9;  // "#" and ":"

constexpr int keyword_length(const char* keyword) {
    int length = 0;
    while (keyword[length] != '\0') ++length;
    return length;
}

constexpr bool begins_with(const char* text, const char* start) {
    for (int i = 0; start[i] != '\0'; ++i) {
        if (text[i] != start[i]) return false;
    }
    return true;
}

// The lookup takes the first match, so a name must stand before the longer
// names it begins.
constexpr bool names_in_lookup_order() {
    for (int i = 0; i < operation_count; ++i) {
        for (int j = i + 1; j < operation_count; ++j) {
            const char* earlier = operation_rows[i].keyword;
            const char* later = operation_rows[j].keyword;
            if (earlier[0] != '\0' && begins_with(later, earlier)) return false;
        }
    }
    return true;
}
static_assert(names_in_lookup_order(), "a function name stands after one it begins");

constexpr std::size_t function_table_size() {
    std::size_t size = 1;  // the terminator
    for (const OperationRow& row : operation_rows) {
        if (row.keyword[0] != '\0') size += 1 + keyword_length(row.keyword) + 2;
    }
    return size;
}

// The keyword table of the function names (expr/keyword_table.h): each entry
// its length, the name, "=" and the code.
struct FunctionTable {
    char text[function_table_size()];
};

constexpr FunctionTable make_function_table() {
    FunctionTable table{};
    int at = 0;
    for (const OperationRow& row : operation_rows) {
        int length = keyword_length(row.keyword);
        if (length == 0) continue;
        table.text[at++] = static_cast<char>('0' + length + 2);
        for (int i = 0; i < length; ++i) table.text[at++] = row.keyword[i];
        table.text[at++] = '=';
        table.text[at++] = row.code;
    }
    table.text[at] = '\0';
    return table;
}

constexpr FunctionTable function_table = make_function_table();

// (operator, precedence) pairs, ended by a pair of zero bytes: the operations
// typed as operators, the parenthesis and the constant's ":".
constexpr std::size_t precedence_table_size() {
    std::size_t size = 3 * 2;  // "(", ":" and the end
    for (const OperationRow& row : operation_rows) {
        if (row.precedence != 0) size += 2;
    }
    return size;
}

struct PrecedenceTable {
    char pairs[precedence_table_size()];
};

constexpr PrecedenceTable make_precedence_table() {
    PrecedenceTable table{};
    int at = 0;
    for (const OperationRow& row : operation_rows) {
        if (row.precedence == 0) continue;
        table.pairs[at++] = row.code;
        table.pairs[at++] = static_cast<char>(row.precedence);
    }
    const char others[] = {'(', 0, ':', reference_precedence, 0, 0};
    for (char c : others) table.pairs[at++] = c;
    return table;
}

constexpr PrecedenceTable precedence_table = make_precedence_table();

char work_buffer[compile_work_size];

// The conversion's operator stack: never more entries than the text has
// characters, plus the sentinel. The passes do not nest, so one serves all.
struct OperatorEntry {
    char symbol;
    int precedence;
};
OperatorEntry operator_stack[compile_work_size + 1];

// Appends to a buffer of fixed size; what does not fit marks the output
// overflowed instead of being written.
struct Output {
    char* text;
    std::size_t size;
    std::size_t length;
    bool overflowed;

    void put(char c) {
        if (length + 1 >= size) {  // no room left before the terminator?
            overflowed = true;
            return;
        }
        text[length++] = c;
    }
    void put_run(const char* from, const char* to) {
        while (from < to) put(*from++);
    }
    // Terminates the text; true when everything fitted.
    bool finish() {
        text[length] = '\0';
        return !overflowed;
    }
};

// balance := every prefix holds at least as many "(" as ")", the whole text as many
bool parentheses_balanced(const char* text) {
    int depth = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '(') ++depth;
        if (*p == ')' && --depth < 0) return false;
    }
    return depth == 0;
}

// Function names become their codes; a run of letters that is not exactly a
// name ('sinx') and every sequence are copied unchanged.
bool replace_function_names(const char* text, const char* function_table, Output* out) {
    const char* p = text;
    while (*p != '\0') {
        if (is_lower(*p)) {
            const char* run = p;
            while (is_lower(*p)) ++p;
            int length = 0;
            char code = match_keyword(function_table, run, &length);
            if (code != 0 && length == p - run) {
                out->put(code);
            } else {
                out->put_run(run, p);
            }
        } else if (is_sequence_opening(*p)) {
            const char* end = find_sequence_end(p);
            if (end == nullptr) return false;  // a sequence that never closes
            out->put_run(p, end + 1);
            p = end + 1;
        } else {
            out->put(*p++);
        }
    }
    return out->finish();
}

// A minus is a subtraction when an operand ends just before it; "e" after a
// digit or "." is an exponent and takes the sign itself ('1e-5').
bool minus_is_binary(const char* text, const char* minus) {
    const char* before = minus - 1;
    while (before >= text && *before == ' ') --before;
    if (before < text) return false;  // the minus opens the text
    char c = *before;
    if (c == 'e' && before > text && (is_digit(before[-1]) || before[-1] == '.')) return false;
    return is_sequence_closing(c) || c == ')' || c == '!' || is_lower(c) || is_digit(c);
}

// Every subtraction becomes "+-", a plus and a negation; sequences are copied
// unchanged.
bool rewrite_minus_signs(const char* text, Output* out) {
    const char* p = text;
    while (*p != '\0') {
        if (is_sequence_opening(*p)) {
            const char* end = find_sequence_end(p);  // the name pass found one
            out->put_run(p, end + 1);
            p = end + 1;
            continue;
        }
        if (*p == '-' && minus_is_binary(text, p)) out->put('+');
        out->put(*p++);
    }
    return out->finish();
}

int look_up_precedence(const char* precedence_table, char symbol) {
    for (const char* pair = precedence_table; pair[0] != '\0'; pair += 2) {
        if (pair[0] == symbol) return pair[1];
    }
    return -1;
}

void put_token(Output* out, const char* from, const char* to) {
    out->put_run(from, to);
    out->put(' ');
}

void put_operator(Output* out, char symbol) {
    out->put(symbol);
    out->put(' ');
}

// The end of the number token at `p`: digits and "."; an "e" brings the
// character after it, whatever it is. nullptr when that is the terminator.
const char* find_number_end(const char* p) {
    ++p;
    for (;;) {
        if (is_digit(*p) || *p == '.') {
            ++p;
        } else if (*p == 'e') {
            if (p[1] == '\0') return nullptr;  // '2e': the exponent would be the terminator
            p += 2;
        } else {
            return p;
        }
    }
}

// Operator precedence from infix to postfix. Equal precedences go left to
// right, except the prefix operators, which wait for their operand: a prefix
// operator is pushed without popping anything, so '2^-1' is 2^(-1) and
// 'sin -x' is sin(-x).
bool convert_infix_to_postfix(const char* text, const char* precedence_table, Output* out) {
    int top = 0;
    operator_stack[0] = {'\0', 0};  // the sentinel: never output
    const char* p = text;
    while (*p != '\0') {
        char c = *p;
        if (c == ' ') {
            ++p;
        } else if (c == '(') {
            operator_stack[++top] = {'(', 0};
            ++p;
        } else if (c == ')') {
            while (top > 0 && operator_stack[top].symbol != '(') {
                put_operator(out, operator_stack[top--].symbol);
            }
            if (top == 0) return false;  // its "(" stood inside a sequence
            --top;
            ++p;
        } else if (c == '!') {
            put_token(out, p, p + 1);
            ++p;
        } else if (starts_number(c)) {
            const char* end = find_number_end(p);
            if (end == nullptr) return false;
            put_token(out, p, end);
            p = end;
        } else if (is_lower(c)) {
            const char* end = p;
            while (is_lower(*end)) ++end;
            put_token(out, p, end);
            p = end;
        } else if (is_sequence_opening(c)) {
            const char* end = find_sequence_end(p);
            if (end == nullptr) return false;
            put_token(out, p, end + 1);
            p = end + 1;
        } else {
            int precedence = look_up_precedence(precedence_table, c);
            if (precedence < 0) return false;  // '=', ',', a stray "]" ...
            bool prefix = precedence == prefix_precedence || precedence == reference_precedence;
            while (!prefix && top > 0 && operator_stack[top].precedence >= precedence) {
                put_operator(out, operator_stack[top--].symbol);
            }
            operator_stack[++top] = {c, precedence};
            ++p;
        }
    }
    for (; top > 0; --top) {
        if (operator_stack[top].symbol == '(') return false;  // its ")" stood inside a sequence
        put_operator(out, operator_stack[top].symbol);
    }
    return out->finish();
}

// ":" reads the constant named by the last letter of the token before it; a
// code where no letter stands there (':(2*p)' gives '2 p * : ') names none.
bool constants_named(const char* code) {
    const char* p = code;
    while (*p != '\0') {
        if (*p == ' ') {
            ++p;
            continue;
        }
        if (*p == ':') {
            const char* before = p - 1;
            while (before >= code && *before == ' ') --before;
            if (before < code || !is_lower(*before)) return false;
        }
        p = find_token_end(p);
    }
    return true;
}

}  // namespace

void convert_to_postfix(char* work, const char* text, char* code, std::size_t code_size,
                        const char* function_table, const char* precedence_table) {
    code[0] = '\0';
    if (!parentheses_balanced(text)) return;
    Output names = {code, code_size, 0, false};
    if (!replace_function_names(text, function_table, &names)) {
        code[0] = '\0';
        return;
    }
    Output minus = {work, compile_work_size, 0, false};
    bool rewritten = rewrite_minus_signs(code, &minus);
    code[0] = '\0';
    if (!rewritten) return;
    Output postfix = {code, code_size, 0, false};
    if (!convert_infix_to_postfix(work, precedence_table, &postfix)) code[0] = '\0';
}

int check_operand_count(const char* code) {
    int operands = 0;
    int binary_operators = 0;
    const char* p = code;
    while (*p != '\0') {
        if (*p == ' ') {
            ++p;
            continue;
        }
        const char* end = find_token_end(p);
        if (is_sequence_opening(*p)) {
            // a sequence counts whole, and must close with its own kind of bracket
            if (!is_sequence_closing(end[-1]) || (*p == '[') != (end[-1] == ']')) return 1;
            ++operands;
        } else {
            char last = end[-1];
            if (is_binary_operation_code(last)) {
                ++binary_operators;
            } else if (is_digit(last) || is_lower(last) || last == '.' ||
                       is_sequence_closing(last)) {
                ++operands;
            }
        }
        p = end;
    }
    return operands == binary_operators + 1 ? 0 : 1;
}

// '! 3 ' becomes '3!3 ' and '- x ' becomes 'x-x ': the first operand moves two
// places to the front and the character it passed stands after it.
void repair_leading_operator(char* code) {
    while (code[0] != '\0' && !starts_operand(code[0])) {
        char* operand = code;
        while (*operand != '\0' && !starts_operand(*operand)) ++operand;
        if (*operand == '\0' || operand - code < 2) return;  // the count check refuses these
        char passed = operand[-2];
        char* moved = operand - 2;
        std::size_t length = find_token_end(operand) - operand;
        std::memmove(moved, operand, length);
        moved[length] = passed;  // from the moved start: a one-character token has no length - 2
    }
}

int compile_expression(const char* text, char* code, std::size_t code_size) {
    convert_to_postfix(work_buffer, text, code, code_size, function_table.text,
                       precedence_table.pairs);
    if (code[0] == '\0' || check_operand_count(code) != 0) {
        report_error(Message::expression_syntax);
        return 0;
    }
    repair_leading_operator(code);
    if (!constants_named(code)) {
        report_error(Message::expression_syntax);
        return 0;
    }
    return 1;
}

const char* function_names() { return function_table.text; }
