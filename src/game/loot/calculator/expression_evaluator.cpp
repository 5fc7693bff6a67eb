/*
 * Computes the value of an infix expression while reading it, with no tree in between. Each level
 * of precedence has a Read method that calls the next tighter one for its operands, from ReadOr
 * down to ReadOperand, which goes back to ReadOr inside parentheses. They share the scanner's
 * position, the nesting depth and the first error. Both entry points turn the text into upper case
 * first, because words are matched in that form.
 */
#include "game/loot/calculator/expression_evaluator.h"

#include <charconv>
#include <cmath>

#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/base/text_scanner.h"

namespace torvane {

namespace {

using namespace engine;

// Each open parenthesis costs a whole chain of nested calls, so the depth is capped to spare the
// stack.
constexpr int kMaxNesting = 200;

ExpressionValue Truth(bool value) { return {value ? 1.0 : 0.0, true}; }

/// A recursive-descent parser that computes as it reads. Its first failure is kept and ends the text, so that every
/// step unwinds at once with a value that nobody reads.
class Parser {
 public:
  explicit Parser(std::string_view upperCaseText) : _scanner(upperCaseText) {}

  std::optional<ExpressionValue> ReadAll() {
    const ExpressionValue value = ReadOr();
    SkipSpace();
    // Text left after a complete expression is a failure too: 1 < 2 < 3 stops at the second <,
    // since comparisons do not chain.
    if (!_scanner.AtEnd()) Fail("an operator");
    if (_error) return std::nullopt;
    return value;
  }

  /// What the first failure expected, and where.
  const std::optional<std::string>& Error() const { return _error; }

 private:
  ExpressionValue ReadOr() {
    ExpressionValue value = ReadAnd();
    while (SkipWord("OR")) {
      // The right side is read before it is combined. Inside the ||, a true left side would skip
      // the call and leave its text unread.
      const bool right = AsTruth(ReadAnd());
      value = Truth(AsTruth(value) || right);
    }
    return value;
  }

  ExpressionValue ReadAnd() {
    ExpressionValue value = ReadNot();
    while (SkipWord("AND")) {
      const bool right = AsTruth(ReadNot());
      value = Truth(AsTruth(value) && right);
    }
    return value;
  }

  ExpressionValue ReadNot() {
    int negations = 0;
    while (SkipWord("NOT")) ++negations;
    const ExpressionValue value = ReadComparison();
    // NOT NOT TRUE counts 2 negations and stays true; a single NOT flips the value. Without any, a
    // number passes through untouched.
    return negations == 0 ? value : Truth(AsTruth(value) == (negations % 2 == 0));
  }

  ExpressionValue ReadComparison() {
    const ExpressionValue left = ReadSum();
    // Reads the right-hand side, so it may run only once the operator has been skipped.
    const auto order = [&] {
      const ExpressionValue right = ReadSum();
      if (left.IsTruth != right.IsTruth) Fail("two values of one kind");
      return left.Number <=> right.Number;
    };
    // Longer symbols go first, or < would match the start of <= and leave the = behind.
    if (Skip("<>")) return Truth(std::is_neq(order()));
    if (Skip("<=")) return Truth(std::is_lteq(order()));
    if (Skip(">=")) return Truth(std::is_gteq(order()));
    if (Skip("<")) return Truth(std::is_lt(order()));
    if (Skip(">")) return Truth(std::is_gt(order()));
    if (Skip("=")) return Truth(std::is_eq(order()));
    return left;
  }

  ExpressionValue ReadSum() {
    ExpressionValue value = ReadProduct();
    while (const char sign = SkipAnyOf("+-")) {
      const double right = AsNumber(ReadProduct());
      // Folds from the left: 7 - 2 - 1 becomes 5, then 4.
      value = Finite(AsNumber(value) + (sign == '+' ? right : -right));
    }
    return value;
  }

  ExpressionValue ReadProduct() {
    ExpressionValue value = ReadSigned();
    while (const char operation = SkipAnyOf("*/%")) {
      const double left = AsNumber(value);
      const double right = AsNumber(ReadSigned());
      // A zero divisor gives an infinity or a NaN, so 5 / 0 and 5 % 0 both fail in Finite.
      value = Finite(operation == '*' ? left * right : operation == '/' ? left / right : std::fmod(left, right));
    }
    return value;
  }

  ExpressionValue ReadSigned() {
    // Stays empty without a sign, which lets a truth value pass. With one, even +TRUE fails, while
    // --3 gives 3.
    std::optional<double> factor;
    while (const char sign = SkipAnyOf("+-")) factor = factor.value_or(1) * (sign == '-' ? -1 : 1);
    const ExpressionValue value = ReadOperand();
    return factor ? Finite(*factor * AsNumber(value)) : value;
  }

  ExpressionValue ReadOperand() {
    if (SkipWord("TRUE")) return Truth(true);
    if (SkipWord("FALSE")) return Truth(false);
    if (!Skip("(")) return ReadNumber();

    if (++_nesting > kMaxNesting) {
      Fail("fewer parentheses");
      return {};
    }
    const ExpressionValue value = ReadOr();
    // Only depth counts; closed groups side by side do not add up.
    --_nesting;
    if (!Skip(")")) Fail("a closing parenthesis");
    return value;
  }

  ExpressionValue ReadNumber() {
    const std::string_view rest = _scanner.Rest();
    double number = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    if (error != std::errc()) {
      Fail("a number");
      return {};
    }
    _scanner.Skip(std::string_view(rest.data(), end));
    // from_chars also accepts INF and NAN, which are refused here.
    return Finite(number);
  }

  void SkipSpace() {
    while (kWhiteSpace.find(_scanner.Peek()) != kWhiteSpace.npos) _scanner.Take();
  }

  bool Skip(std::string_view symbol) {
    SkipSpace();
    return _scanner.Skip(symbol);
  }

  /// Gives the character that it skipped, or NUL.
  char SkipAnyOf(std::string_view symbols) {
    SkipSpace();
    return symbols.find(_scanner.Peek()) == symbols.npos ? '\0' : _scanner.Take();
  }

  bool SkipWord(std::string_view word) {
    SkipSpace();
    // Tries the word on a copy, so that ORE, which merely begins with OR, leaves the position
    // where it was.
    TextScanner after = _scanner;
    if (!after.Skip(word) || (after.Peek() >= 'A' && after.Peek() <= 'Z') || TextScanner::IsDigit(after.Peek()))
      return false;
    _scanner = after;
    return true;
  }

  double AsNumber(ExpressionValue value) {
    if (value.IsTruth) Fail("a number, not a truth value");
    return value.Number;
  }

  bool AsTruth(ExpressionValue value) {
    if (!value.IsTruth) Fail("a truth value, not a number");
    return value.Number != 0;
  }

  ExpressionValue Finite(double number) {
    if (std::isfinite(number)) return {number};
    Fail("a finite result");
    return {};
  }

  void Fail(std::string_view expected) {
    // The message quotes the remaining text, so it has to be built before that text is skipped.
    if (!_error) _error = Format("Expected {0} before \"{1}\"", expected, _scanner.Rest());
    _scanner.Skip(_scanner.Rest());
  }

  TextScanner _scanner;
  int _nesting = 0;
  std::optional<std::string> _error;
};

}  // namespace

std::string ExpressionValue::ToString() const { return IsTruth ? Format("{0}", Number != 0) : FormatNumber(Number); }

std::optional<ExpressionValue> TryEvaluateInfix(std::string_view expression) {
  const std::string text = ToUpper(expression);
  return Parser(text).ReadAll();
}

ExpressionValue EvaluateInfix(std::string_view expression) {
  // Needs a name of its own: the parser is given only a view, and a temporary would be gone before
  // ReadAll runs.
  const std::string text = ToUpper(expression);
  Parser parser(text);
  if (std::optional<ExpressionValue> value = parser.ReadAll()) return *value;
  throw ExpressionError(*parser.Error());
}

}  // namespace torvane
