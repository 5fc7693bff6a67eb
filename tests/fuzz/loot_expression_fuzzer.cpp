#include <cstdint>

#include "game/loot/calculator/expression_evaluator.h"
#include "game/loot/calculator/expression_rewriting.h"

// Loot expressions can come from the server: any text must give a value or an ExpressionError.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace torvane;
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    ExpressionRewriting::ResolveWordTests(text);
    std::string expanding = text;
    ExpressionRewriting::ReplacePow(text, expanding);
    for (const std::string& call : ExpressionRewriting::FindCalls(text, "F"))
      ExpressionRewriting::Groups(call).ToString();
    EvaluateInfix(text).ToString();
  } catch (const ExpressionError&) {
  }
  return 0;
}
