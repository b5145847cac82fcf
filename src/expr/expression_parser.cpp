/*
 * Parses expression text into an ExprNode tree by recursive descent, with one method per grammar
 * level. parseSum calls parseProduct, which calls parseUnary, then parsePower and parsePrimary; a
 * group or a function call leads back to parseSum. All methods share one cursor, pos_, over the
 * text and one nesting counter, depth_, that enter raises and each caller lowers after its inner
 * parse. The first error throws ParseFailure from fail, which parseExpression catches and returns
 * as the ExprError of the result variant, so a failed parse yields no tree. Names resolve through
 * two fixed tables that also map the enums back to their names.
 */
#include "expr/expression_parser.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "textout/quoted.h"

namespace {

// A function's name, its enum, and the inclusive range of argument counts it accepts; log accepts
// 1 or 2 arguments and root exactly 2.
struct FunctionShape {
  std::string_view name;
  ExprFunction function;
  int minOperands;
  int maxOperands;
};

// Searched linearly by name in findFunction and by enum in exprFunctionName; the names are string
// literals, so data() returns a terminated C string.
constexpr std::array<FunctionShape, 19> kFunctions{{
    {"sqrt", ExprFunction::kSqrt, 1, 1},   {"cbrt", ExprFunction::kCbrt, 1, 1},
    {"exp", ExprFunction::kExp, 1, 1},     {"ln", ExprFunction::kLn, 1, 1},
    {"log", ExprFunction::kLog, 1, 2},     {"log2", ExprFunction::kLog2, 1, 1},
    {"log10", ExprFunction::kLog10, 1, 1}, {"sin", ExprFunction::kSin, 1, 1},
    {"cos", ExprFunction::kCos, 1, 1},     {"tan", ExprFunction::kTan, 1, 1},
    {"asin", ExprFunction::kAsin, 1, 1},   {"acos", ExprFunction::kAcos, 1, 1},
    {"atan", ExprFunction::kAtan, 1, 1},   {"sinh", ExprFunction::kSinh, 1, 1},
    {"cosh", ExprFunction::kCosh, 1, 1},   {"tanh", ExprFunction::kTanh, 1, 1},
    {"gamma", ExprFunction::kGamma, 1, 1}, {"zeta", ExprFunction::kZeta, 1, 1},
    {"root", ExprFunction::kRoot, 2, 2},
}};

struct ConstantShape {
  std::string_view name;
  ExprConstant constant;
};

// parseName looks up constants before functions, so a name present in both tables would be read as
// a constant.
constexpr std::array<ConstantShape, 5> kConstants{{
    {"pi", ExprConstant::kPi},
    {"e", ExprConstant::kE},
    {"phi", ExprConstant::kPhi},
    {"euler", ExprConstant::kEuler},
    {"catalan", ExprConstant::kCatalan},
}};

const FunctionShape* findFunction(std::string_view name) {
  for (const FunctionShape& shape : kFunctions) {
    if (shape.name == name) return &shape;
  }
  return nullptr;
}

const ConstantShape* findConstant(std::string_view name) {
  for (const ConstantShape& shape : kConstants) {
    if (shape.name == name) return &shape;
  }
  return nullptr;
}

// ASCII only: any other byte ends a number or a name and is reported through tokenText.
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isNameChar(char c) {
  return isLetter(c) || isDigit(c) || c == '_';
}

// Thrown inside the parser only, caught at its entry: the first error ends
// the parse.
struct ParseFailure {
  ExprError error;
};

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  // The whole text must form one sum. Anything left after it, such as the ")" in "1)", is reported
  // as unexpected where an operator or the end was expected.
  std::unique_ptr<ExprNode> parse() {
    skipBlanks();
    if (atEnd()) fail(column(), ExprMessage::kEmptyExpression);
    std::unique_ptr<ExprNode> root = parseSum();
    skipBlanks();
    if (!atEnd()) unexpected(ExprMessage::kUnexpectedExpectedOperator);
    return root;
  }

 private:
  // Left-associative: each operator wraps the tree built so far as its left operand, so "1-2-3"
  // becomes (1-2)-3.
  std::unique_ptr<ExprNode> parseSum() {
    std::unique_ptr<ExprNode> left = parseProduct();
    for (;;) {
      skipBlanks();
      if (atEnd() || (peek() != '+' && peek() != '-')) return left;
      const ExprKind kind = peek() == '+' ? ExprKind::kAdd : ExprKind::kSubtract;
      left = binary(kind, std::move(left), [&] { return parseProduct(); });
    }
  }

  std::unique_ptr<ExprNode> parseProduct() {
    std::unique_ptr<ExprNode> left = parseUnary();
    for (;;) {
      skipBlanks();
      if (atEnd() || (peek() != '*' && peek() != '/')) return left;
      // Catches "**" at the operator, before the second "*" would be reported as a missing
      // operand.
      if (peek() == '*' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') {
        fail(column(), ExprMessage::kDoubleStar);
      }
      const ExprKind kind = peek() == '*' ? ExprKind::kMultiply : ExprKind::kDivide;
      left = binary(kind, std::move(left), [&] { return parseUnary(); });
    }
  }

  // A leading "-" takes a whole unary, and a unary contains the power, so "-2^2" negates 2^2.
  std::unique_ptr<ExprNode> parseUnary() {
    skipBlanks();
    if (!atEnd() && peek() == '-') {
      auto node = makeNode(ExprKind::kNegate);
      ++pos_;
      // Each "-" nests one level, so a run of more minus signs than kMaxExpressionDepth fails with
      // kTooDeep before recursion grows further.
      enter(node->column);
      node->operands.push_back(parseUnary());
      --depth_;
      return node;
    }
    return parsePower();
  }

  std::unique_ptr<ExprNode> parsePower() {
    std::unique_ptr<ExprNode> base = parsePrimary();
    skipBlanks();
    if (atEnd() || peek() != '^') return base;
    auto node = makeNode(ExprKind::kPower);
    // The power node reports at its base's column, while a depth failure points at the "^" itself.
    node->column = base->column;
    const int32_t operatorColumn = column();
    ++pos_;
    enter(operatorColumn);
    node->operands.push_back(std::move(base));
    // The exponent is parsed as a unary, which may itself contain another "^". This makes "2^3^2"
    // equal 2^(3^2) and allows a signed exponent such as "2^-1".
    node->operands.push_back(parseUnary());
    --depth_;
    return node;
  }

  std::unique_ptr<ExprNode> parsePrimary() {
    skipBlanks();
    if (atEnd()) fail(column(), ExprMessage::kEndsEarly);
    const char c = peek();
    std::unique_ptr<ExprNode> node;
    if (isDigit(c) || c == '.') {
      node = parseNumber();
    } else if (isLetter(c)) {
      node = parseName();
    } else if (c == '(') {
      const int32_t open = column();
      ++pos_;
      enter(open);
      node = parseSum();
      // The node's column is moved to the parenthesis, so errors about the whole group point at
      // the "(".
      node->column = open;  // a group starts at its parenthesis
      expectClosing(open);
      --depth_;
    } else {
      unexpected(ExprMessage::kUnexpectedExpectedOperand);
    }
    // No implicit multiplication: an operand may not follow an operand.
    skipBlanks();
    // After any operand, a name character, a "." or a "(" means two operands in a row. For
    // example, in "2pi" the number stops at "p", which is then reported as a missing operator
    // before 'pi'.
    if (!atEnd() && (isNameChar(peek()) || peek() == '.' || peek() == '(')) {
      fail(column(), ExprMessage::kMissingOperator, {tokenText()});
    }
    return node;
  }

  // A number is digits with an optional "." and more digits, with at least one digit in total:
  // ".5" and "2." pass, while a lone "." fails. The text is stored as written, including any
  // exponent.
  std::unique_ptr<ExprNode> parseNumber() {
    auto node = makeNode(ExprKind::kNumber);
    const size_t start = pos_;
    bool digits = false;
    while (!atEnd() && isDigit(peek())) ++pos_, digits = true;
    if (!atEnd() && peek() == '.') {
      ++pos_;
      while (!atEnd() && isDigit(peek())) ++pos_, digits = true;
    }
    if (!digits) fail(node->column, ExprMessage::kNumberWithoutDigits);
    // "2e" followed by a digit or a sign and a digit is an exponent; any other
    // "e" after a number is the constant, written without an operator.
    if (!atEnd() && peek() == 'e') {
      size_t p = pos_ + 1;
      if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) ++p;
      if (p < text_.size() && isDigit(text_[p])) {
        const int32_t exponentColumn = static_cast<int32_t>(pos_) + 1;
        // Reading pos_ + 1 is in range because the check above found a digit at p, which is at
        // least pos_ + 1; a sign right after the "e" is skipped so the exponent starts at its
        // digits.
        const size_t exponentStart = pos_ + 1 + (text_[pos_ + 1] == '+' || text_[pos_ + 1] == '-');
        pos_ = p;
        while (!atEnd() && isDigit(peek())) ++pos_;
        // Leading zeros do not count; more than seven digits left is too large.
        std::string_view exponent = text_.substr(exponentStart, pos_ - exponentStart);
        while (exponent.size() > 1 && exponent.front() == '0') exponent.remove_prefix(1);
        // The length check keeps stoll's input to at most seven digits. The sign is not part of
        // the compared text, so the limit applies to |K|: "1e1000001" fails, at the column of its
        // "e".
        if (exponent.size() > 7 || std::stoll(std::string(exponent)) > kMaxLiteralExponent) {
          fail(exponentColumn, ExprMessage::kExponentOutOfRange,
               {quoted(text_.substr(start, pos_ - start)), std::to_string(kMaxLiteralExponent)});
        }
      }
    }
    node->literal = std::string(text_.substr(start, pos_ - start));
    return node;
  }

  // Takes the whole run of letters, digits and underscores first, so a name such as "log10" is
  // read in one piece and "Pi" is rejected as upper case before any lookup.
  std::unique_ptr<ExprNode> parseName() {
    const int32_t start = column();
    const size_t from = pos_;
    while (!atEnd() && isNameChar(peek())) ++pos_;
    const std::string_view name = text_.substr(from, pos_ - from);
    for (char c : name) {
      if (c >= 'A' && c <= 'Z') {
        fail(start, ExprMessage::kUpperCaseName, {quoted(name)});
      }
    }
    skipBlanks();
    // Blanks may separate a name from its "(", so "sin (1)" is a call.
    const bool call = !atEnd() && peek() == '(';
    if (const ConstantShape* constant = findConstant(name)) {
      if (call) fail(start, ExprMessage::kConstantCalled, {quoted(name)});
      auto node = makeNode(ExprKind::kConstant);
      node->column = start;
      node->constant = constant->constant;
      return node;
    }
    const FunctionShape* function = findFunction(name);
    if (function == nullptr) {
      // Whether a "(" follows picks the wording: "foo(1)" is an unknown function, while "foo"
      // alone is an unknown name.
      fail(start, call ? ExprMessage::kUnknownFunction : ExprMessage::kUnknownName, {quoted(name)});
    }
    if (!call) fail(start, ExprMessage::kNeedsParentheses, {quoted(name)});
    auto node = makeNode(ExprKind::kCall);
    node->column = start;
    node->function = function->function;
    const int32_t open = column();
    ++pos_;
    enter(open);
    // Arguments are sums separated by commas, so "log(8, 2)" has two arguments. The count is
    // checked only after the ")", so "sqrt(1,2" reports the unclosed parenthesis first.
    for (;;) {
      node->operands.push_back(parseSum());
      skipBlanks();
      if (atEnd() || peek() != ',') break;
      ++pos_;
    }
    expectClosing(open);
    --depth_;
    const int count = static_cast<int>(node->operands.size());
    // For example, "root(8)" gives "'root' takes 2 arguments, not 1", and "log(1,2,3)" gives
    // "'log' takes 1 or 2 arguments, not 3". Since fail never returns, the range message is the
    // only one a function with a range can give.
    if (count < function->minOperands || count > function->maxOperands) {
      const std::string least = std::to_string(function->minOperands);
      if (function->minOperands != function->maxOperands) {
        fail(start, ExprMessage::kTakesArgumentsRange,
             {quoted(name), least, std::to_string(function->maxOperands), std::to_string(count)});
      }
      fail(start,
           function->maxOperands == 1 ? ExprMessage::kTakesArgument : ExprMessage::kTakesArguments,
           {quoted(name), least, std::to_string(count)});
    }
    return node;
  }

  template <typename Next>
  std::unique_ptr<ExprNode> binary(ExprKind kind, std::unique_ptr<ExprNode> left, Next next) {
    auto node = makeNode(kind);
    node->column = left->column;
    ++pos_;
    node->operands.push_back(std::move(left));
    node->operands.push_back(next());
    return node;
  }

  // An unclosed group at the end of the text points at its "(", while any other token in place of
  // ")" is reported at that token.
  void expectClosing(int32_t open) {
    skipBlanks();
    if (atEnd()) fail(open, ExprMessage::kNeverClosed);
    if (peek() != ')') unexpected(ExprMessage::kUnexpectedExpectedClosing);
    ++pos_;
  }

  // Counts one level for each group, call, negation or power. A throw abandons the whole parser,
  // so the counter is never restored on failure.
  void enter(int32_t at) {
    if (++depth_ > kMaxExpressionDepth) {
      fail(at, ExprMessage::kTooDeep, {std::to_string(kMaxExpressionDepth)});
    }
  }

  // `expected`: one of the kUnexpected... messages, which name the token.
  [[noreturn]] void unexpected(ExprMessage expected) {
    // Every caller has a character at pos_, so peek here and in tokenText reads inside the text.
    if (peek() == '*' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') {
      fail(column(), ExprMessage::kDoubleStar);
    }
    fail(column(), expected, {tokenText()});
  }

  // The token at the position, as it appears in a message.
  std::string tokenText() const {
    // A name is shown up to 40 characters. Control bytes and bytes from 0x7f up, such as those of
    // a UTF-8 character, are shown as "byte 0x.." in hex, and any other character is quoted alone.
    const unsigned char c = static_cast<unsigned char>(peek());
    if (isNameChar(peek())) {
      size_t end = pos_;
      while (end < text_.size() && isNameChar(text_[end]) && end - pos_ < 40) ++end;
      return quoted(text_.substr(pos_, end - pos_));
    }
    if (c < 0x20 || c >= 0x7f) {
      char escaped[16];
      std::snprintf(escaped, sizeof escaped, "byte 0x%02x", c);
      return escaped;
    }
    return quoted(text_.substr(pos_, 1));
  }

  // The column is the cursor's, counted from 1; callers for operators and names overwrite it with
  // their operand's or name's start.
  std::unique_ptr<ExprNode> makeNode(ExprKind kind) const {
    auto node = std::make_unique<ExprNode>();
    node->kind = kind;
    node->column = column();
    return node;
  }

  [[noreturn]] static void fail(int32_t at, ExprMessage message,
                                std::vector<std::string> values = {}) {
    throw ParseFailure{ExprError{at, message, std::move(values)}};
  }

  void skipBlanks() {
    while (!atEnd() && (peek() == ' ' || peek() == '\t')) ++pos_;
  }
  bool atEnd() const { return pos_ >= text_.size(); }
  char peek() const { return text_[pos_]; }
  // Columns count bytes, so a multi-byte character advances the column by more than one.
  int32_t column() const { return static_cast<int32_t>(pos_) + 1; }

  std::string_view text_;
  size_t pos_ = 0;
  int depth_ = 0;
};

}  // namespace

// The reverse lookup through the same table; an enum value without an entry gives "?".
const char* exprFunctionName(ExprFunction function) {
  for (const FunctionShape& shape : kFunctions) {
    if (shape.function == function) return shape.name.data();
  }
  return "?";
}

const char* exprConstantName(ExprConstant constant) {
  for (const ConstantShape& shape : kConstants) {
    if (shape.constant == constant) return shape.name.data();
  }
  return "?";
}

ExprParseResult parseExpression(std::string_view text) {
  // Text longer than the limit is rejected before parsing, with column 0 because it concerns the
  // whole text; exactly kMaxExpressionBytes is still parsed.
  if (text.size() > kMaxExpressionBytes) {
    return ExprError{0, ExprMessage::kTooLong, {std::to_string(kMaxExpressionBytes)}};
  }
  try {
    return Parser(text).parse();
  } catch (const ParseFailure& failure) {
    return failure.error;
  }
}
