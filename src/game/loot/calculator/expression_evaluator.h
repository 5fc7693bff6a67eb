#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace torvane {

/// An expression that is malformed, names something unknown, or mixes numbers with truth values.
class ExpressionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A number, or a truth value as 1 or 0.
struct ExpressionValue {
  /// "2.5", "True".
  std::string ToString() const;

  double Number = 0;
  bool IsTruth = false;
};

/// Evaluates infix arithmetic and logic over constants, for loot rows and shop criteria. From loosest to tightest:
/// `OR`; `AND`; `NOT`; `= <> < <= > >=`; `+ -`; `* / %`; a sign. Words (`TRUE` and `FALSE` too) may be in any case.
/// Division is real. Throws `ExpressionError`, naming what it expected and where, also for a result that is not finite.
ExpressionValue EvaluateInfix(std::string_view expression);
/// As `EvaluateInfix`, but a text that is no expression gives nothing.
std::optional<ExpressionValue> TryEvaluateInfix(std::string_view expression);

}  // namespace torvane
