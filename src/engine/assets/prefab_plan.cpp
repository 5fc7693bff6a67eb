/*
 * Works out what a prefab consists of before objects are made of it. `Expand` puts the layers in
 * order, bases in front and overrides behind, fills in their parameters, and has a `Planner` lay
 * them on the plan one after another, so that a later layer wins. Children are plans of their own,
 * expanded by the same function one level deeper. A plan keeps its layers, since an override that
 * changes a parameter or the base has to start over from them.
 */
#include "engine/assets/prefab_plan.h"

#include <algorithm>

#include "engine/assets/asset_library.h"
#include "engine/assets/content.h"
#include "engine/base/checked.h"
#include "engine/base/strings.h"
#include "engine/scene/component.h"

namespace engine {
namespace {

constexpr std::string_view kObjectKeys[] = {"active", "layer", "tag"};
constexpr std::string_view kPoseKeys[] = {"position", "rotation", "scale"};
constexpr std::string_view kStructureKeys[] = {"use", "extends", "params", "variants"};

const YamlNode* BaseOf(const YamlNode& layer) {
  const YamlNode* use = layer.Find("use");
  return use ? use : layer.Find("extends");
}

/// `$style.size` reads inside a parameter that is a map. A parameter that is `~` has no members, and is left out.
YamlNode ParameterValue(const YamlNode& mention, std::string_view path, const YamlNode& arguments) {
  const std::vector<std::string> steps = Split(path, '.');
  const YamlNode* value = arguments.Find(steps.front());
  if (!value) mention.Fail(fmt::format("there is no parameter '{}'", steps.front()));
  // For `style.size` the first step has found the parameter `style`, and the loop goes into it. A
  // null on the way ends the loop and is the answer, which makes `Substitute` drop the key that
  // mentions it.
  for (size_t i = 1; i < steps.size() && !value->IsNull(); ++i) {
    const YamlNode* member = value->IsMap() ? value->Find(steps[i]) : nullptr;
    if (!member)
      mention.Fail(fmt::format("the parameter '{}' has no '{}'", Join(".", std::span(steps).first(i)), steps[i]));
    value = member;
  }
  return *value;
}

YamlNode SubstituteText(const YamlNode& node, const YamlNode& arguments) {
  std::string text = node.Text();
  // A mention that is the whole text gives the parameter as it is, which may be a list, a map or
  // null. The test for a letter leaves a price such as `$5` as text.
  if (text.size() > 1 && text[0] == '$' && IsAsciiLetter(text[1])) {
    return ParameterValue(node, std::string_view(text).substr(1), arguments);
  }
  constexpr std::string_view kOpen = "${";
  if (!Contains(text, kOpen)) return node;
  for (size_t open = 0; (open = text.find(kOpen, open)) != text.npos;) {
    const size_t close = text.find('}', open);
    if (close == text.npos) node.Fail("a ${ is never closed");
    const size_t name = open + kOpen.size();
    const std::string value = ParameterValue(node, text.substr(name, close - name), arguments).Text();
    text.replace(open, close + 1 - open, value);
    // In `hp ${n}!` with 25 for `n`, `open` is 3 and `close` is 6: four characters give way to
    // two, and the search goes on at 5. It skips the inserted text, so a `${` inside a value is
    // not filled in again.
    open += value.size();
  }
  return node.MakeScalar(std::move(text));
}

/// A key or an item whose parameter is null is left out.
YamlNode Substitute(const YamlNode& node, const YamlNode& arguments) {
  if (node.IsScalar()) return SubstituteText(node, arguments);
  if (node.IsList()) {
    std::vector<YamlNode> items;
    for (const YamlNode& item : node.Items()) {
      YamlNode value = Substitute(item, arguments);
      // A `~` that the definition itself contains stays in the list; a null that comes from a
      // parameter goes.
      if (item.IsNull() || !value.IsNull()) items.push_back(std::move(value));
    }
    return node.MakeList(std::move(items));
  }
  if (!node.IsMap()) return node;
  std::vector<YamlNode::Entry> entries;
  for (const auto& [key, written] : node.Entries()) {
    YamlNode value = Substitute(written, arguments);
    if (written.IsNull() || !value.IsNull()) entries.push_back({key, std::move(value)});
  }
  return node.MakeMap(std::move(entries));
}

/// The layers of the variants that the arguments choose.
std::vector<YamlNode> ChosenVariants(const YamlNode& variants, const YamlNode& arguments) {
  std::vector<YamlNode> chosen;
  for (const auto& [parameter, choices] : variants.Entries()) {
    const YamlNode argument = ParameterValue(choices, parameter, arguments);
    if (argument.IsNull()) continue;
    // Without a choice for it, `true` or `false` adds no layer, so a switch may describe one of
    // its two states alone.
    if (const YamlNode* choice = choices.Find(argument.Text())) {
      chosen.push_back(Substitute(*choice, arguments));
    } else if (argument.Text() != "true" && argument.Text() != "false") {
      std::vector<std::string_view> names;
      for (const YamlNode::Entry& entry : choices.Entries()) names.push_back(entry.key);
      argument.Fail(fmt::format("'{}' is not one of: {}", argument.Text(), Join(", ", names)));
    }
  }
  return chosen;
}

/// Gives the first layer's parameters the values that later layers have for them, and takes those out of the layers.
void BindParameters(std::vector<YamlNode>& layers, std::vector<std::string>& parameters) {
  // This is a copy, because `declared` and `variants` point into it while the front layer is
  // overwritten below.
  const YamlNode definition = layers.front();
  const YamlNode* declared = definition.Find("params");
  if (!declared) return;

  YamlNode arguments = *declared;
  for (const YamlNode::Entry& parameter : declared->Entries()) {
    parameters.push_back(parameter.key);
    for (size_t i = 1; i < layers.size(); ++i) {
      if (const YamlNode* argument = layers[i].Find(parameter.key)) {
        // The layers are gone through in order, so the last value wins. It leaves its layer, or
        // the planner would take the parameter's name for a component or a descendant.
        arguments = arguments.With(parameter.key, *argument);
        layers[i] = layers[i].Without(parameter.key);
      }
    }
  }
  layers.front() = Substitute(definition.Without("params").Without("variants"), arguments);
  if (const YamlNode* variants = definition.Find("variants")) {
    const std::vector<YamlNode> chosen = ChosenVariants(*variants, arguments);
    // The choices go right behind the definition: `[base, derived]` becomes `[base, choice,
    // derived]`. They override the definition and yield to the layers after it.
    layers.insert(layers.begin() + 1, chosen.begin(), chosen.end());
  }
}

/// How many levels below the plan its nearest descendant of a name is; 0 when there is none.
int DepthOf(const PrefabPlan& plan, std::string_view name) {
  int nearest = 0;
  for (const PrefabPlan& child : plan.children) {
    if (child.name == name) return 1;
    const int below = DepthOf(child, name);
    if (below > 0 && (nearest == 0 || below + 1 < nearest)) nearest = below + 1;
  }
  return nearest;
}

/// The child that is, or holds, the nearest descendant of a name.
PrefabPlan* ChildTowards(PrefabPlan& plan, std::string_view name) {
  // At equal depth the first child in order wins. At depth 0 neither test below can hold, and the
  // answer is null.
  const int depth = DepthOf(plan, name);
  for (PrefabPlan& child : plan.children) {
    if (depth == 1 ? child.name == name : depth > 1 && DepthOf(child, name) == depth - 1) return &child;
  }
  return nullptr;
}

/// Lays the keys of one layer after another on a plan.
class Planner {
 public:
  Planner(PrefabPlan& plan, int depth) : _plan(plan), _depth(depth) {}

  /// An override that touches a parameter or the base has the object worked out again.
  void Override(const YamlNode& layer) {
    // The layer is noted even when it can be applied directly, because a later override may expand
    // the plan again.
    _plan.layers.push_back(layer);
    const auto isParameter = [&](const YamlNode::Entry& entry) { return Contains(_plan.parameters, entry.key); };
    if (!BaseOf(layer) && std::ranges::none_of(layer.Entries(), isParameter)) return ApplyLayer(layer);
    // Expanding again may name the plan after another base. Paths find the object by the name that
    // it had, so that one is put back unless the layer gives a new one.
    const std::string name = _plan.name;
    _plan = PrefabPlan::Expand(_plan.layers, _depth);
    if (!layer.Find("name")) _plan.name = name;
  }

  void ApplyLayer(const YamlNode& layer) {
    // Removal goes first, so one layer can remove something and add its successor under the same
    // name.
    if (const YamlNode* removed = layer.Find("remove")) {
      for (const std::string& name : removed->As<std::vector<std::string>>()) Remove(name, *removed);
    }
    for (const auto& [key, value] : layer.Entries()) {
      if (key != "remove" && !Contains(kStructureKeys, key)) ApplyKey(key, value);
    }
  }

 private:
  void ApplyKey(const std::string& key, const YamlNode& value) {
    // The order of the tests settles what a key means when several could claim it: fixed keys,
    // then shorthands, component classes and at last descendants. A leading slash marks a
    // descendant, even one that is called like a class.
    const Shorthand* shorthand = FindRegisteredShorthand(key);
    if (key == "name") {
      _plan.name = value.Text();
    } else if (key == "children") {
      AddChildren(value);
    } else if (Contains(kObjectKeys, key)) {
      _plan.objectFields = _plan.objectFields.With(key, value);
    } else if (Contains(kPoseKeys, key)) {
      _plan.pose = _plan.pose.With(key, value);
    } else if (shorthand) {
      AddShorthand(*shorthand, value);
    } else if (!AddComponent(key, value)) {
      OverrideDescendant(TrimStart(key, "/"), value);
    }
  }

  void AddChildren(const YamlNode& list) {
    for (const YamlNode& child : list.Items()) _plan.children.push_back(PrefabPlan::Expand({child}, _depth + 1));
  }

  void AddShorthand(const Shorthand& shorthand, YamlNode value) {
    if (shorthand.holdsChildren && value.IsList()) {
      AddChildren(value);
      value = value.MakeMap({});
    } else if (const YamlNode* children = shorthand.holdsChildren ? value.Find("children") : nullptr) {
      AddChildren(*children);
      value = value.Without("children");
    }
    for (auto& [known, knownValue] : _plan.shorthands) {
      if (known != &shorthand) continue;
      knownValue = knownValue.Merged(value);
      return;
    }
    _plan.shorthands.emplace_back(&shorthand, value);
  }

  /// A class takes the place of its base class, and a base class's name reaches the class that has taken its place.
  bool AddComponent(const std::string& key, const YamlNode& written) {
    // `Collider#left` splits into the class `Collider` and the tag `#left`. Without a `#`, `find`
    // gives `npos`, and the minimum leaves the tag empty.
    const size_t hash = std::min(key.find('#'), key.size());
    const TypeInfo* type = TypeRegistry::Find(std::string_view(key).substr(0, hash));
    if (!type || !IsDerivedFrom(*type->type, typeid(Component))) return false;

    const YamlNode fields = written.IsNull() ? written.MakeMap({}) : written;
    const std::string tag = key.substr(hash);
    for (PrefabPlan::PlannedComponent& known : _plan.components) {
      // If the plan has a `Collider`, the key `BoxCollider` takes over its entry along with its
      // fields. If it has a `BoxCollider`, the key `Collider` adds fields and leaves the class.
      // Different tags keep two of a class apart.
      const bool refines = IsDerivedFrom(*type->type, *known.type->type);
      if (known.tag != tag || (!refines && !IsDerivedFrom(*known.type->type, *type->type))) continue;
      if (refines) known.type = type;
      known.fields = known.fields.Merged(fields);
      return true;
    }
    _plan.components.push_back({type, tag, fields});
    return true;
  }

  /// The override travels down child by child, so that each object on the way remembers it as a layer.
  void OverrideDescendant(const std::string& path, const YamlNode& value) {
    const std::string first = path.substr(0, path.find('/'));
    PrefabPlan* child = ChildTowards(_plan, first);
    if (!child) {
      const std::string parameters = _plan.parameters.empty() ? "none" : Join(", ", _plan.parameters);
      value.Fail(fmt::format("'{}' is no component, shorthand, descendant or parameter ({})", first, parameters));
    }
    // For `Panel/Icon`, the child `Panel` gets `Icon` as the rest, while a child that merely holds
    // `Panel` gets the whole path. The minimum covers a path that ends here: for `Panel` it gives
    // 5 instead of 6, at which `substr` would throw.
    const std::string rest = child->name != first ? path : path.substr(std::min(first.size() + 1, path.size()));
    Planner planner(*child, _depth + 1);
    if (!rest.empty()) {
      planner.Override(value.MakeMap({{"/" + rest, value}}));
    } else {
      planner.Override(value.IsList() ? value.MakeMap({{"children", value}}) : value);
    }
  }

  void Remove(const std::string& name, const YamlNode& where) {
    const auto isComponent = [&](const auto& component) { return component.type->name + component.tag == name; };
    if (std::erase_if(_plan.components, isComponent) > 0) return;
    PrefabPlan* child = ChildTowards(_plan, name);
    if (child && child->name == name) {
      _plan.children.erase(_plan.children.begin() + (child - _plan.children.data()));
    } else if (child) {
      // Handed down as a layer, so that the child still lacks the object after it has been
      // expanded again.
      Planner(*child, _depth + 1).Override(where.MakeMap({{"remove", where.MakeScalar(name)}}));
    } else if (std::erase_if(_plan.shorthands, [&](const auto& entry) { return entry.first->key == name; }) == 0) {
      where.Fail(fmt::format("there is no '{}' to remove", name));
    }
  }

  PrefabPlan& _plan;
  int _depth;
};

}  // namespace

PrefabPlan PrefabPlan::Expand(std::vector<YamlNode> layers, int depth) {
  // Children expand one level deeper than their parent, so a prefab among its own descendants
  // reaches this limit instead of recursing without end.
  if (depth > kMaxDefinitionDepth) layers.front().Fail("this prefab contains itself");
  PrefabPlan plan;
  // Stored before `BindParameters` takes the arguments out of the layers, so that `Override` can
  // expand them again in full.
  plan.layers = layers;
  BindParameters(layers, plan.parameters);

  // An override may swap the base. Each base then goes in front, until one has none.
  std::optional<YamlNode> base;
  for (const YamlNode& layer : layers) {
    if (const YamlNode* named = BaseOf(layer)) base = *named;
  }
  for (int bases = 0; base; ++bases) {
    if (bases > kMaxDefinitionDepth) base->Fail("this prefab extends itself");
    const std::string key = AssetLibrary::KeyOfBase(*base);
    if (plan.name.empty()) plan.name = Content::NameOf(key);
    layers.insert(layers.begin(), Content::Definition(key));
    // `BindParameters` treats the front layer as the definition, so the base must be in place by
    // now; its arguments come from the layers behind it. Its own base is looked up afterwards, and
    // may therefore be given by a parameter.
    BindParameters(layers, plan.parameters);
    const YamlNode* next = BaseOf(layers.front());
    base = next ? std::optional(*next) : std::nullopt;
  }

  Planner planner(plan, depth);
  for (const YamlNode& layer : layers) planner.ApplyLayer(layer);
  if (plan.name.empty()) plan.name = "object";
  return plan;
}

}  // namespace engine
