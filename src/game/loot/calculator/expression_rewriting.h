#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvane {

/// The text rewrites that turn the extra forms of loot expressions into plain infix. They throw `ExpressionError`.
namespace ExpressionRewriting {

/// `(aa bb Contains bb)` and `(aa bb NoContains bb)` become `(1>0)` or `(1<0)`. One-letter operands never match.
void ResolveWordTests(std::string& text);

/// `(x)^3` becomes `((x)*(x)*(x))`. The exponent is one digit. `expanding` is left as the text was before its last
/// expansion, which is what a failure names.
void ReplacePow(std::string& text, std::string& expanding);

/// The distinct texts of the form `name{...}{...}`, in order of appearance.
std::vector<std::string> FindCalls(std::string_view text, std::string_view name);

/// A key or a call with its `{key=value}` groups taken apart.
struct Groups {
  explicit Groups(std::string_view text);
  std::string ToString() const;

  std::string Name;
  std::vector<std::pair<std::string, std::string>> Values;
};

}  // namespace ExpressionRewriting

}  // namespace torvane
