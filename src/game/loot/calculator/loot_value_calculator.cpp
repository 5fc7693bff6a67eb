/*
 * Turns a loot expression into a float by rewriting its text until plain arithmetic is left, then
 * handing that to the infix evaluator. Parameter names give way to their values, then word tests,
 * powers and calls are resolved, and the result is cached under the text as first given. While
 * rewriting, each parameter or call that was found is noted with the expression that used it, so a
 * later change to a parameter can drop just the results built on it. EvaluateExpression,
 * EvaluateOrThrow and TryEvaluate share these steps and differ in how they treat failure.
 */
#include "game/loot/calculator/loot_value_calculator.h"

#include <cmath>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "game/core/logging/log_facade.h"
#include "game/core/vantoric_cheat.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/loot/calculator/expression_evaluator.h"
#include "game/loot/calculator/expression_rewriting.h"
#include "game/loot/calculator/loot_constants.h"

namespace torvane {

namespace {

/// Reads back as the very same float.
constexpr char kExactPattern[] = "R";

/// Evaluates the values of a call's groups. One that is no expression, such as an item's key, stays as written.
std::string EvaluateFunctionParams(const std::string& call) {
  ExpressionRewriting::Groups groups(call);
  for (auto& [key, value] : groups.Values) {
    if (const std::optional<ExpressionValue> evaluated = TryEvaluateInfix(value)) value = evaluated->ToString();
  }
  return groups.ToString();
}

}  // namespace

LootValueCalculator::LootValueCalculator(Shared<ParametersDataCollection> parameters)
    : _parametersDataCollection(std::move(parameters)) {
  if (!_parametersDataCollection) throw std::invalid_argument("parameters");
  // The collection is shared with the caller, who therefore sees the list of granted loot change
  // as chests are resolved.
  _parametersDataCollection->SetString(LootString, "");
  if (VantoricCheat::Get()->ShowChestLootParameters()) DebugLogParams();
}

float LootValueCalculator::EvaluateExpression(const std::string& expression) {
  // A failure names the text as given, or as it stood before its last power was expanded, with the values in it.
  std::string named = expression;
  try {
    return EvaluateOrThrow(expression, named);
  } catch (const std::exception& error) {
    FirebaseAnalyticsWrapper::LogException(error);
    FirebaseAnalyticsWrapper::LogError("Can't resolve expression " + named);
    // This 0 is not cached, so asking again evaluates and logs the text again.
    return 0;
  }
}

float LootValueCalculator::EvaluateOrThrow(const std::string& expression) {
  std::string named;
  return EvaluateOrThrow(expression, named);
}

std::optional<float> LootValueCalculator::TryEvaluate(const std::string& expression) {
  if (const std::optional<float> known = Known(expression)) return known;
  std::string named;
  const std::optional<ExpressionValue> value = TryEvaluateInfix(Rewrite(expression, named));
  if (!value) return std::nullopt;
  const auto number = static_cast<float>(value->Number);
  // Infinity and NaN stay out of the cache, so Known can return what it finds there unchecked.
  if (!std::isfinite(number)) return std::nullopt;
  return _expressionCache[expression] = number;
}

float LootValueCalculator::EvaluateOrThrow(const std::string& expression, std::string& named) {
  if (const std::optional<float> known = Known(expression)) return *known;
  const auto value = static_cast<float>(EvaluateInfix(Rewrite(expression, named)).Number);
  if (!std::isfinite(value)) throw ExpressionError("The result is too large");
  return _expressionCache[expression] = value;
}

std::optional<float> LootValueCalculator::Known(const std::string& expression) {
  if (const float* cached = TryGet(_expressionCache, expression)) return *cached;
  const std::optional<float> number = PlainNumber(expression);
  if (number) return _expressionCache[expression] = *number;
  return std::nullopt;
}

std::optional<float> LootValueCalculator::PlainNumber(const std::string& text) {
  // `0,25` reads as 0.25 and `1,000` as 1, since a comma is a decimal mark here, not a separator
  // of thousands.
  const std::optional<float> number = TryParseFloat(Replace(text, ",", "."));
  return number && std::isfinite(*number) ? number : std::nullopt;
}

std::string LootValueCalculator::Rewrite(const std::string& expression, std::string& named) {
  std::string text = expression;
  // Parameters go first, so the later steps see values instead of names. Calls go last, with their
  // groups already filled in: with p at 4, `f{Level=p+1}` becomes `f{Level=4+1}`, and the function
  // gets a Level of 5.
  ReplaceParams(text, expression);
  ExpressionRewriting::ResolveWordTests(text);
  std::ranges::replace(text, ',', '.');
  ExpressionRewriting::ReplacePow(text, named);
  ReplaceFunctions(text, expression);
  return text;
}

void LootValueCalculator::RemoveParamFromCache(const std::string& key) {
  const auto dependents = _paramToCacheDictionary.extract(key);
  if (!dependents) return;
  // An expression may also stand under other parameters; erasing it again from there does nothing.
  // Evaluating it anew records its dependencies once more.
  for (const std::string& expression : dependents.mapped()) _expressionCache.erase(expression);
  LogInfo("---{}", key);
}

void LootValueCalculator::ReplaceParams(std::string& text, const std::string& keyForCache) {
  const auto substitute = [&](const std::string& name, const auto& value) {
    // Names are matched anywhere in the text, so the order within the collection counts: if Level,
    // at 3, came before LevelMax, the latter would turn into `3Max`.
    if (text.find(name) == text.npos) return;
    text = Replace(text, name, FormatArgument(value).ToString(kExactPattern));
    AddToCache(name, keyForCache);
  };
  const ParametersDataCollection& parameters = *_parametersDataCollection;
  for (const auto& parameter : parameters.Floats()) substitute(parameter->Key, parameter->Value);
  for (const auto& parameter : parameters.Integers()) substitute(parameter->Key, parameter->Value);
  for (const auto& parameter : parameters.Strings()) substitute(parameter->Key, parameter->Value);
  for (const auto& [name, words] : *parameters.StringArrays) substitute(name, words);
}

void LootValueCalculator::ReplaceFunctions(std::string& text, const std::string& keyForCache) {
  for (const auto& [pattern, function] : _parametersDataCollection->FunctionArray) {
    if (text.find(FunctionBeginSymbol) == text.npos) return;
    if (!function) continue;
    for (const std::string& call :
         ExpressionRewriting::FindCalls(text, Replace(pattern, LootConstants::ParamsPattern, ""))) {
      // The text is searched for the call as written, while the function gets it with its groups
      // evaluated.
      text = Replace(text, call, FormatNumber(function(EvaluateFunctionParams(call)), kExactPattern));
      AddToCache(call, keyForCache);
    }
  }
}

void LootValueCalculator::DebugLogParams() const {
  const auto log = [](const auto& parameters) {
    for (const auto& parameter : parameters) {
      if (LootConstants::IsParamToLog(parameter->Key)) LogInfo("[AutoBalance] Parameter {} ", parameter->ToString());
    }
  };
  log(_parametersDataCollection->Floats());
  log(_parametersDataCollection->Integers());
  log(_parametersDataCollection->Strings());
}

}  // namespace torvane
