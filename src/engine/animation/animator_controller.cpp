/*
 * Builds a controller from YAML, replacing the names of parameters and states by their positions
 * in lists, so that an animator need not search for them as it plays. Parameters and clips are
 * read before the layers, which refer to both. Each layer is then read in passes over the same
 * nodes: first its states, then the transitions into them, and last a list for each state of the
 * transitions that can leave it. `Animator::TakeTransitions` walks that list in order, so the
 * order of the passes decides which transition wins.
 */
#include "engine/animation/animator_controller.h"

#include "engine/animation/animator.h"
#include "engine/base/strings.h"
#include "engine/base/type_registry.h"
#include "engine/serial/archive.h"
#include "engine/serial/yaml.h"

namespace engine {
namespace {

using Condition = AnimatorTransition::Condition;
using Test = AnimatorTransition::Test;

/// "trigger", "bool", "int" or "float"; or a float's default value; or "true".
AnimatorParameter ReadParameter(const std::string& name, const YamlNode& kind) {
  using enum AnimatorParameterType;
  const int hash = Animator::StringToHash(name);
  const std::string& text = kind.Text();
  if (text == "trigger") return {name, hash, Trigger};
  if (text == "bool" || text == "true") return {name, hash, Bool, text == "true" ? 1.f : 0.f};
  if (text == "int") return {name, hash, Int};
  // Any other text has to be a number, so "1" declares a float that starts at 1, not an int.
  return {name, hash, Float, text == "float" ? 0 : kind.As<float>()};
}

// A missing or null node gives an empty list, and a lone value a list of one.
std::vector<YamlNode> OneOrMany(const YamlNode* node) {
  if (!node || node->IsNull()) return {};
  return node->IsList() ? node->Items() : std::vector{*node};
}

template <class Items>
int IndexByName(const Items& items, std::string_view name, const YamlNode& where, std::string_view kind) {
  const auto found = std::ranges::find(items, name, &Items::value_type::name);
  if (found == items.end()) where.Fail(fmt::format("no {} is named '{}'", kind, name));
  return static_cast<int>(found - items.begin());
}

class LayerReader {
 public:
  explicit LayerReader(const AnimatorController& controller) : _controller(controller) {}

  AnimatorLayer Read(const std::string& name, const YamlNode& node) {
    node.AllowOnly({"weight", "states"});
    _layer = {name, node.Get("weight", 1.f)};
    // As `Animator::SetLayerWeight` keeps it: beyond, the layer would push its tracks past their clips' values.
    if (!(_layer.weight >= 0 && _layer.weight <= 1)) node.Fail("a layer's weight is from 0 to 1");
    const auto& states = node.At("states").Entries();
    if (states.empty()) node.Fail("a layer needs a state");
    // The first state written gets index 0, the one that `Animator::Reset` enters. All states are
    // read before any transition, so that `from` and `next` can name a state further down.
    for (const auto& [stateName, state] : states) ReadState(stateName, state);
    for (const auto& [stateName, state] : states) ReadEntries(StateIndex(stateName, state), state);
    // An animator enters by the first way that is allowed, so urgent transitions move ahead of the
    // others, and both groups keep their written order. Those of `next` are appended after this
    // and are weighed last. `ListWaysOut` stores positions in this list, so nothing may reorder it
    // afterwards.
    std::ranges::stable_partition(_layer.transitions, &AnimatorTransition::urgent);
    for (const auto& [stateName, state] : states) ReadNext(StateIndex(stateName, state), state);
    ListWaysOut();
    return _layer;
  }

 private:
  int StateIndex(std::string_view name, const YamlNode& where) const {
    return IndexByName(_layer.states, name, where, "state");
  }

  int ParameterIndex(std::string_view name, const YamlNode& where) const {
    // Trimmed because conditions are cut at their sign: "Speed > 0.1" leaves "Speed " with a
    // space.
    return IndexByName(_controller.parameters, Trim(name), where, "parameter");
  }

  void ReadState(const std::string& name, const YamlNode& node) {
    node.AllowOnly({"clip", "speed", "speedBy", "minSpeed", "hold", "final", "next", "when", "from", "after", "fade",
                    "urgent", "restart"});
    // Without `clip`, a state plays the clip that shares its name, if there is one. In a state
    // with no clip, `Animator::Allows` does not wait for `hold` or `after`.
    AnimatorState& state =
        _layer.states.emplace_back(name, node.Get("clip", _controller.clips.contains(name) ? name : ""));
    if (!state.clip.empty() && !_controller.clips.contains(state.clip))
      node.Fail(fmt::format("no clip is named '{}'", state.clip));
    state.speed = node.Get("speed", state.speed);
    state.minSpeed = node.Get("minSpeed", state.minSpeed);
    state.hold = node.Get("hold", state.hold);
    state.isFinal = node.Get("final", state.isFinal);
    if (const YamlNode* parameter = node.Find("speedBy"))
      state.speedParameter = ParameterIndex(parameter->Text(), *parameter);
  }

  /// Each of `when` is a way into the state. One written as a map has options of its own.
  void ReadEntries(int state, const YamlNode& node) {
    for (const YamlNode& way : OneOrMany(node.Find("when"))) {
      if (way.IsMap()) way.AllowOnly({"if", "from", "after", "fade", "urgent", "restart"});
      // The state's own options serve all its ways in, and a map is merged with them.
      const YamlNode options = way.IsMap() ? node.Merged(way) : node;
      AnimatorTransition transition{.to = state};
      for (const YamlNode& from : OneOrMany(options.Find("from")))
        transition.from.push_back(StateIndex(from.Text(), from));
      // All the parts between '&' must hold together; alternatives are written as separate items
      // of `when`.
      for (const std::string& text : Split((way.IsMap() ? way.At("if") : way).Text(), '&')) {
        transition.conditions.push_back(ReadCondition(text, way));
      }
      transition.after = options.Get("after", transition.after);
      transition.fade = options.Get("fade", transition.fade);
      transition.urgent = options.Get("urgent", transition.urgent);
      transition.restart = options.Get("restart", transition.restart);
      _layer.transitions.push_back(transition);
    }
  }

  /// An animator weighs every frame only the transitions that can lead from the state it plays.
  void ListWaysOut() {
    _layer.waysOut.resize(_layer.states.size());
    for (int index = 0; index < std::ssize(_layer.transitions); ++index) {
      const AnimatorTransition& transition = _layer.transitions[index];
      for (int state = 0; state < std::ssize(_layer.states); ++state) {
        const AnimatorState& from = _layer.states[state];
        // Without `from`, a transition leaves every state that is not final, its own target
        // included. Naming a final state in `from` still leads out of it.
        const bool leaves = transition.from.empty() ? !from.isFinal : std::ranges::count(transition.from, state) > 0;
        // Both limits are in lengths of the clip, and the later one counts: a hold of 0.8 and an
        // `after` of 0.5 give 0.8. An urgent transition, or one back into the same state, passes
        // over the hold but still waits for `after`, here 0.5.
        const float hold = transition.urgent || transition.to == state ? 0 : from.hold;
        if (leaves)
          _layer.waysOut[state].push_back({index, std::max(hold, transition.after), NeededTrigger(transition)});
      }
    }
  }

  // Finds the first trigger that has to be set, so that an animator can skip the way on one look
  // at its value, before it tests the conditions. "not Attack" tests for equality and so never
  // counts.
  std::optional<int> NeededTrigger(const AnimatorTransition& transition) const {
    const auto isSet = [this](const Condition& condition) {
      return _controller.parameters[condition.parameter].type == AnimatorParameterType::Trigger &&
             condition.test == Test::NotEqual && condition.value == 0;
    };
    const auto found = std::ranges::find_if(transition.conditions, isSet);
    return found == transition.conditions.end() ? std::nullopt : std::optional(found->parameter);
  }

  void ReadNext(int state, const YamlNode& node) {
    if (const YamlNode* next = node.Find("next")) {
      // Waits for the clip to have played once, or longer if the state's hold is above 1.
      _layer.transitions.push_back({.from = {state}, .to = StateIndex(next->Text(), *next), .after = 1});
    }
  }

  /// "Attack", "not Attack", or a comparison such as "Speed > 0.1".
  Condition ReadCondition(const std::string& untrimmed, const YamlNode& where) const {
    static constexpr std::pair<std::string_view, Test> kSigns[] = {
        {"!=", Test::NotEqual}, {"=", Test::Equal}, {">", Test::Greater}, {"<", Test::Less}};
    constexpr std::string_view kNot = "not ";

    const std::string text(Trim(untrimmed));
    if (text.starts_with(kNot)) return {ParameterIndex(text.substr(kNot.size()), where), Test::Equal};
    // "!=" has to be tried before "=", which it contains: otherwise "Combo != 2" would be cut into
    // "Combo !" and "2". There is no ">=" either: "Speed >= 1" is cut at "=", and the name looked
    // up is "Speed >".
    for (const auto& [sign, test] : kSigns) {
      const size_t at = text.find(sign);
      if (at == std::string::npos) continue;
      const std::optional<float> value = TryParseFloat(Trim(text.substr(at + sign.size())));
      if (!value) where.Fail(fmt::format("'{}' does not compare with a number", text));
      return {ParameterIndex(text.substr(0, at), where), test, *value};
    }
    // A bare name keeps the default test and value of `Condition`.
    return {ParameterIndex(text, where)};
  }

  const AnimatorController& _controller;
  AnimatorLayer _layer;
};

}  // namespace

TORVANE_TYPE(AnimatorController);

void AnimatorController::Describe(Archive& archive) {
  if (!archive.Is(Dialect::Content)) return;
  YamlNode parameterKinds, layerNodes;
  archive.Field("parameters", parameterKinds);
  TORVANE_FIELDS(archive, clips);
  archive.Field("layers", layerNodes);

  // `LayerReader` looks names up in this controller, so every parameter must be in place before
  // the first layer is read.
  for (const auto& [name, kind] : parameterKinds.Entries()) parameters.push_back(ReadParameter(name, kind));
  for (const auto& [name, layer] : layerNodes.Entries()) layers.push_back(LayerReader(*this).Read(name, layer));
}

}  // namespace engine
