/*
 * Turns YAML nodes into typed values, guided by the runtime type of the target. `Read` switches on
 * the kind of the value and comes back to itself for what lists, maps, optionals and records hold;
 * `RecordReader` stands between a record's `describe` and the node that feeds its fields. Text in
 * a handle becomes a scene object, an asset or a new instance, and scene objects are looked up
 * around `bindingObject`. A `BindingScope` sets that object, so it must exist before a node is
 * read whose handles name objects of a prefab. Mistakes leave through `Fail`, which does not
 * return.
 */
#include "engine/assets/content_reader.h"

#include <limits>

#include "engine/assets/asset.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/content_check.h"
#include "engine/base/date_time.h"
#include "engine/base/guid.h"
#include "engine/base/strings.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/elements.h"
#include "engine/serial/json.h"

namespace engine {
namespace {

using detail::AddElement;
using detail::ClearElements;

// Null outside a scope: names then reach no scene objects, and a `Ref` that content leaves out
// stays unbound.
SceneObject* bindingObject = nullptr;

void Read(const YamlNode& node, ValueRef value, const FieldOptions& options);

std::string_view Bare(std::string_view name) { return name.substr(name.starts_with('_') ? 1 : 0); }

/// Content may leave out a field's underscore, and begin it with a small letter.
bool IsSameName(std::string_view written, std::string_view field) {
  // `_maxSpeed`, `maxSpeed` and `MaxSpeed` are one name, but `maxspeed` is another, since case is
  // ignored in the first letter alone. Emptiness is tested before `substr(1)`, which throws on an
  // empty view.
  written = Bare(written);
  field = Bare(field);
  return written.size() == field.size() && !field.empty() && written.substr(1) == field.substr(1) &&
         AsciiToLower(written[0]) == AsciiToLower(field[0]);
}

AssetType ClassOf(ValueRef handle) { return {handle.type->id, handle.type->handle->pointerType}; }

/// The descendants, nearest first.
std::vector<SceneObject*> Descendants(const SceneObject& object) {
  // The result serves as its own queue: with children B and C, and D under B, it grows to B, C, D.
  // The loop goes by index because `push_back` may move the elements while it runs.
  std::vector<SceneObject*> found;
  const auto addChildren = [&](const SceneObject& parent) {
    for (const Shared<SceneObject>& child : parent.GetTransform()->ChildObjects()) found.push_back(child.Get());
  };
  addChildren(object);
  for (size_t i = 0; i < found.size(); ++i) addChildren(*found[i]);
  return found;
}

SceneObject* ParentOf(const SceneObject& object) {
  const Ref<Transform>& parent = object.GetTransform()->Parent();
  return parent ? parent->GetSceneObject().Get() : nullptr;
}

/// The part on the object, or else on its nearest descendant that has one.
Object* FindPartWithin(SceneObject& object, AssetType type) {
  if (Object* part = FindPart(object, type)) return part;
  for (SceneObject* descendant : Descendants(object)) {
    if (Object* part = FindPart(*descendant, type)) return part;
  }
  return nullptr;
}

/// Each step of a path is a descendant at any depth, "." or "..".
SceneObject* Follow(SceneObject& start, std::string_view path) {
  SceneObject* object = &start;
  // `../Panel/Icon` goes to the parent, then to a descendant `Panel`, then to an `Icon` below
  // that. A step that leads nowhere leaves null, and the loop must stop before the next step
  // dereferences it.
  for (const std::string& step : Split(path, '/')) {
    if (step == "..") {
      object = ParentOf(*object);
    } else if (step != ".") {
      const Ref<Transform> found = object->GetTransform()->FindDescendant(step);
      object = found ? found->GetSceneObject().Get() : nullptr;
    }
    if (!object) break;
  }
  return object;
}

/// Looks under the object being read, and then under each of its ancestors.
SceneObject* FindNearby(std::string_view path) {
  // The innermost scope wins: of a `Title` under the object and one elsewhere under its parent,
  // the first is taken. Within a scope, what lies below goes before the scope itself. Without a
  // binding object the answer is null.
  for (SceneObject* scope = bindingObject; scope; scope = ParentOf(*scope)) {
    if (SceneObject* found = Follow(*scope, path)) return found;
    if (scope->name == path) return scope;
  }
  return nullptr;
}

/// The descendant of the field's name; or else, as for `_animator`, the object's own component of that name.
Object* FindForField(std::string_view field, AssetType type) {
  for (SceneObject* descendant : Descendants(*bindingObject)) {
    Object* part = IsSameName(descendant->name, field) ? FindPartWithin(*descendant, type) : nullptr;
    if (part) return part;
  }
  // The object's own part needs a fitting name as well. Otherwise a `Ref<Transform>` called
  // `_target` that finds no descendant would quietly take the transform of its own object.
  Object* own = FindPart(*bindingObject, type);
  const bool namesIt =
      own && (ContainsIgnoreCase(own->TypeName(), Bare(field)) || ContainsIgnoreCase(type.id->Name(), Bare(field)) ||
              IsSameName(bindingObject->name, field));
  return namesIt ? own : nullptr;
}

// Counts what a record's `describe` hands over. It goes as a writer and drops the values, so that
// nothing is read into the record.
class FieldCounter final : public Archive {
 public:
  FieldCounter() : Archive(Dialect::Content, ArchiveDirection::Write) {}
  void Value(ValueRef, const FieldOptions&) override { ++count; }

  int count = 0;

 private:
  void Visit(std::string_view, ValueRef, const FieldOptions&) override { ++count; }
};

/// Reads a record from a map by name, or from a list or a single value by position.
class RecordReader final : public Archive {
 public:
  // Node and options are kept by reference and must outlive the reader. A map gets one flag per
  // entry in `_used`; for a list or a single value `_position` keeps the count instead.
  RecordReader(const YamlNode& node, const FieldOptions& outer)
      : Archive(Dialect::Content, ArchiveDirection::Read),
        _node(node),
        _outer(outer),
        _used(node.IsMap() ? node.Entries().size() : 0) {}

  /// The first field's value, for a record that stands under it as a key.
  const YamlNode* firstField = nullptr;
  bool reportsUnbound = false;

  void ReadRecord(ValueRef record) {
    record.type->describe(record.address, *this);
    // A record read as one value, or one whose own reading took the node, leaves nothing over.
    if (_readWhole || (_nodeSeen && (_fields.empty() || _node.IsScalar()))) return;
    FailOnLeftovers();
  }

  void Value(ValueRef value, const FieldOptions& options) override {
    // A key kind of the record's own goes first. Without one, the options of the field that holds
    // the record apply, so a record that wraps a string is still checked as a key.
    _readWhole = true;
    Read(_node, value, options.keyKind.empty() ? _outer : options);
  }

  bool Has(std::string_view name) const override {
    return _node.IsMap() &&
           std::ranges::any_of(_node.Entries(), [&](auto& entry) { return IsSameName(entry.key, name); });
  }

  const YamlNode* Node() const override {
    // Remembered although the method is const: a record that asks for the node reads it by itself,
    // so a single value is no longer handed to a field by position.
    _nodeSeen = true;
    return &_node;
  }

  void Fail(std::string_view message) const override { _node.Fail(message); }

 private:
  void Visit(std::string_view name, ValueRef value, const FieldOptions& options) override {
    _fields.emplace_back(name);
    // The exchange empties `firstField`, so just the first field described gets the key. The
    // fields after it read `_node` from its start.
    if (const YamlNode* key = std::exchange(firstField, nullptr)) return Read(*key, value, options);
    const bool given = _node.IsMap() ? ReadByName(name, value, options) : ReadByPosition(value, options);
    // A `Ref` written as `~` counts as given and stays null, and one that already holds an object
    // keeps it.
    if (!given && value.type->kind == ValueKind::Ref && bindingObject && !value.GetObject()) Bind(name, value, options);
    // A name left out keeps the one that its class gives, which must name something all the same.
    if (!given && !options.keyKind.empty() && value.type->kind == ValueKind::String && _node.IsMap())
      ContentCheck::ExpectKey(options.keyKind, value.As<std::string>(),
                              fmt::format("{}: {} by default", _node.Where(), Bare(name)));
  }

  /// Values past the last field, and keys that name none.
  void FailOnLeftovers() const {
    // `[1, 2, 3]` for a record of two fields gives 3 values against a position of 2, and fails. A
    // map gives 0 here and is judged by its flags below.
    const size_t given = _node.IsList() ? _node.Items().size() : _node.IsScalar() ? 1 : 0;
    if (given > _position) Fail(fmt::format("too many values for the fields: {}", Join(", ", _fields)));
    for (size_t i = 0; i < _used.size(); ++i) {
      if (!_used[i]) _node.Entries()[i].value.Fail(fmt::format("unknown field; there are: {}", Join(", ", _fields)));
    }
  }

  /// A base and its extension may spell one field in two ways: both are read, in order.
  bool ReadByName(std::string_view name, ValueRef value, const FieldOptions& options) {
    bool given = false;
    for (size_t i = 0; i < _used.size(); ++i) {
      const YamlNode::Entry& entry = _node.Entries()[i];
      // An exact spelling is read whatever its flag says, a loose one while no field has taken the
      // entry. For the field `_speed`, the entries `_speed: 1` and `Speed: 2` are both read, and 2
      // stays.
      if (entry.key != name && (_used[i] || !IsSameName(entry.key, name))) continue;
      _used[i] = given = true;
      Read(entry.value, value, options);
    }
    return given;
  }

  bool ReadByPosition(ValueRef value, const FieldOptions& options) {
    const size_t count = _node.IsList() ? _node.Items().size() : _node.IsScalar() && !_nodeSeen ? 1 : 0;
    if (_position >= count) return false;
    const size_t position = _position++;
    Read(_node.IsList() ? _node.Items()[position] : _node, value, options);
    return true;
  }

  void Bind(std::string_view name, ValueRef handle, const FieldOptions& options) {
    Object* found = FindForField(name, ClassOf(handle));
    handle.SetObject(found);
    if (found || options.optional || !reportsUnbound || !ContentCheck::Current()) return;
    ContentCheck::Current()->Report(
        _node.Where(), fmt::format("{} is unbound: no descendant '{}' has a {} (write `{}: ~` if none is meant)", name,
                                   Bare(name), handle.type->id->Name(), name));
  }

  const YamlNode& _node;
  const FieldOptions& _outer;
  std::vector<bool> _used;
  std::vector<std::string> _fields;
  size_t _position = 0;
  bool _readWhole = false;
  mutable bool _nodeSeen = false;
};

template <class T>
T Parsed(const YamlNode& node, const std::optional<T>& value, std::string_view expected) {
  if (!value) node.Fail(fmt::format("expected {}, not '{}'", expected, node.Text()));
  return *value;
}

double ReadNumber(const YamlNode& node) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  if (node.Text() == ".inf") return kInfinity;
  if (node.Text() == "-.inf") return -kInfinity;
  return Parsed(node, TryParseDouble(node.Text()), "a number");
}

/// A list of an enumeration's members stands for those flags together.
int64_t ReadInteger(const YamlNode& node, const ValueType& type) {
  if (!type.names) return Parsed(node, TryParseInt64(node.Text()), "a whole number");
  if (node.IsList()) {
    // With members `Fire` = 1 and `Ice` = 4, `[Fire, Ice]` gives 5. An empty list gives 0.
    int64_t flags = 0;
    for (const YamlNode& flag : node.Items()) flags |= ReadInteger(flag, type);
    return flags;
  }
  const EnumInfo& names = type.names();
  // The exact spelling is tried first, so that a member that differs from another in case alone is
  // found by its own.
  for (const bool ignoreCase : {false, true}) {
    if (const std::optional<int64_t> value = names.TryParse(node.Text(), ignoreCase)) return *value;
  }
  std::vector<std::string_view> choices;
  for (const EnumInfo::Member& member : names.Members()) choices.push_back(member.name);
  node.Fail(fmt::format("'{}' is not one of: {}", node.Text(), Join(", ", choices)));
}

TimeSpan ReadSpan(const YamlNode& node) {
  // A bare number is tried first: `90` means 90 seconds, as `00:01:30` does.
  if (const std::optional<double> seconds = TryParseDouble(node.Text())) return TimeSpan::FromSeconds(*seconds);
  return Parsed(node, TimeSpan::TryParse(node.Text()), "seconds or hh:mm:ss");
}

Json ReadJson(const YamlNode& node) {
  if (node.IsNull()) return {};
  // Quotes keep text as text: `"5"` stays a string, while `5` becomes a number. Unquoted text that
  // is no JSON, such as `hello`, becomes a string too.
  if (node.IsScalar()) return node.IsQuoted() ? Json(node.Text()) : Json::TryParse(node.Text()).value_or(node.Text());
  if (node.IsList()) {
    Json list = Json(Json::Array());
    for (const YamlNode& item : node.Items()) list.Add(ReadJson(item));
    return list;
  }
  Json map = Json(Json::Object());
  for (const auto& [key, value] : node.Entries()) map[key] = ReadJson(value);
  return map;
}

/// In `{Damage: 3, Speed: 2}` for a list of records, each key is a record's first field. The value is its second
/// field if it has only two, and else the rest of it.
void ReadKeyedRecord(const YamlNode::Entry& entry, ValueRef record, const FieldOptions& options) {
  if (record.type->kind != ValueKind::Record) entry.value.Fail("expected a list");
  FieldCounter counter;
  record.type->describe(record.address, counter);
  const YamlNode key = entry.value.MakeScalar(entry.key);
  // With two fields the value is wrapped in a list, so that it fills the second field as a whole
  // even if it is a list or a map itself. `Damage: 3` gives the key to the first field and 3, at
  // position 0, to the second. With three fields, `Damage: [3, 4]` spreads 3 and 4 over the other
  // two.
  const YamlNode rest = counter.count == 2 ? entry.value.MakeList({entry.value}) : entry.value;
  RecordReader reader(rest, options);
  reader.firstField = &key;
  reader.ReadRecord(record);
}

/// A single value stands for a list of one.
std::vector<YamlNode> ItemsOf(const YamlNode& node) { return node.IsScalar() ? std::vector{node} : node.Items(); }

/// What ends a path that stands for the children of what it names: "slots/*" for those of `slots`.
constexpr std::string_view kChildren = "/*";

void BindChildren(const YamlNode& node, ValueRef list) {
  std::string_view path = node.Text();
  path.remove_suffix(kChildren.size());
  const SceneObject* parent = FindNearby(path);
  if (!parent) node.Fail(fmt::format("no object is named '{}'", path));
  size_t index = 0;
  for (const Shared<SceneObject>& child : parent->GetTransform()->ChildObjects()) {
    AddElement(list, index++, [&](const ValueRef*, ValueRef item) {
      // A child stands for the part on it or, failing that, on its nearest descendant. A list of
      // something other than handles finds no part and fails below.
      Object* part = item.type->handle ? FindPartWithin(*child, ClassOf(item)) : nullptr;
      if (!part) node.Fail(fmt::format("'{}' has nothing that this list can hold", child->name));
      item.SetObject(part);
    });
  }
}

void ReadList(const YamlNode& node, ValueRef list, const FieldOptions& options) {
  // Content replaces a list and does not append to it, so what the list held by default goes
  // first.
  ClearElements(list);
  if (bindingObject && node.IsScalar() && node.Text().ends_with(kChildren)) return BindChildren(node, list);
  const std::vector<YamlNode> items = node.IsMap() ? std::vector<YamlNode>() : ItemsOf(node);
  const size_t count = node.IsMap() ? node.Entries().size() : items.size();
  for (size_t i = 0; i < count; ++i) {
    // `AddElement` refuses when the holder is full: with room for three, the fourth value has
    // index 3, and the message says 3.
    const bool fits = AddElement(list, i, [&](const ValueRef*, ValueRef item) {
      node.IsMap() ? ReadKeyedRecord(node.Entries()[i], item, options) : Read(items[i], item, options);
    });
    if (!fits) node.Fail(fmt::format("there is room for only {} values", i));
  }
}

void ReadMap(const YamlNode& node, ValueRef map, const FieldOptions& options) {
  ClearElements(map);
  for (const YamlNode::Entry& entry : node.Entries()) {
    // The key is read first and goes through `Read` like a value, so it may be an integer or an
    // enumeration. It gets empty options, because the field's key kind is meant for the values.
    AddElement(map, 0, [&](const ValueRef* key, ValueRef value) {
      Read(entry.value.MakeScalar(entry.key), *key, {});
      Read(entry.value, value, options);
    });
  }
}

/// An object of the prefab, an asset, or (for an owner) a class with all its defaults.
Shared<Object> FindNamed(const YamlNode& node, ValueRef handle) {
  // Nearby objects hide assets of the same name, and assets hide classes. A nearby object without
  // a fitting part does not end the search, but it changes the last message.
  const AssetType type = ClassOf(handle);
  const std::string& name = node.Text();
  SceneObject* nearby = FindNearby(name);
  if (Object* part = nearby ? FindPartWithin(*nearby, type) : nullptr) return part;
  try {
    if (Shared<Object> asset = AssetLibrary::Find(name, type, node.File())) return asset;
  } catch (const ContentError& error) {
    // A mistake inside the other asset already tells its own place.
    if (!std::string_view(error.what()).starts_with('\'')) throw;
    node.Fail(error.what());
  }
  if (handle.type->kind == ValueKind::Shared && TypeRegistry::Find(name)) return CreateNamedClass(node, type);
  node.Fail(fmt::format("'{}' {} {}", name, nearby ? "has no" : "names no", type.id->Name()));
}

void ReadObjectInPlace(const YamlNode& node, ValueRef handle) {
  // A `Ref` does not own what it points to, so an object made here would have nobody to keep it.
  if (handle.type->kind == ValueKind::Ref) node.Fail("expected the name of an object or the key of an asset");
  const YamlNode fields = AssetLibrary::Flatten(node);
  Shared<Object> object = handle.GetObject();
  // A written `type` replaces the object that is there. Without it, an existing object stays and
  // has its fields overlaid, and an empty handle gets an instance of the class that it is declared
  // with.
  if (const YamlNode* type = fields.Find("type")) {
    object = CreateNamedClass(*type, ClassOf(handle));
  } else if (!object) {
    object = CreateNamedClass(node.MakeScalar(std::string(handle.type->id->Name())), ClassOf(handle));
  } else if (IsSharedByCopies(*object) && TypeRegistry::Of(*object)) {
    // Copies of the holder share this object, so a clone takes the new fields; otherwise they
    // would show in the other copies too.
    object = CloneObject(*object);
  }
  handle.SetObject(object.Get());
  fields.Without("type").Read(*object);
  if (const Shared<Asset> asset = object.As<Asset>()) asset->OnLoaded();
}

void ReadHandle(const YamlNode& node, ValueRef handle) {
  if (node.IsMap() || node.IsList()) return ReadObjectInPlace(node, handle);
  handle.SetObject(node.Text().empty() ? nullptr : FindNamed(node, handle).Get());
}

// The options go down with the value through lists, maps and optionals, so the key kind of a list
// of strings is applied to the strings in it.
void Read(const YamlNode& node, ValueRef value, const FieldOptions& options) {
  switch (value.type->kind) {
    case ValueKind::Bool:
      value.As<bool>() = Parsed(node, TryParseBool(node.Text()), "true or false");
      return;
    case ValueKind::Integer:
    case ValueKind::Enum:
      if (!value.SetInteger(ReadInteger(node, *value.type))) node.Fail("the number is out of range");
      return;
    case ValueKind::Float:
      value.As<float>() = static_cast<float>(ReadNumber(node));
      return;
    case ValueKind::Double:
      value.As<double>() = ReadNumber(node);
      return;
    case ValueKind::String:
      value.As<std::string>() = node.Text();
      if (!options.keyKind.empty()) ContentCheck::ExpectKey(options.keyKind, node.Text(), node.Where());
      return;
    case ValueKind::Date:
      value.As<DateTime>() = Parsed(node, DateTime::TryParse(node.Text()), "a date");
      return;
    case ValueKind::Span:
      value.As<TimeSpan>() = ReadSpan(node);
      return;
    case ValueKind::Guid:
      value.As<Guid>() = Parsed(node, Guid::TryParse(node.Text()), "a GUID");
      return;
    case ValueKind::Json:
      value.As<Json>() = ReadJson(node);
      return;
    case ValueKind::Optional:
      if (node.IsNull()) return ClearElements(value);
      AddElement(value, 0, [&](const ValueRef*, ValueRef element) { Read(node, element, options); });
      return;
    case ValueKind::List:
      return ReadList(node, value, options);
    case ValueKind::Map:
      return ReadMap(node, value, options);
    case ValueKind::Record:
      return RecordReader(node, options).ReadRecord(value);
    case ValueKind::Shared:
    case ValueKind::Ref:
      return ReadHandle(node, value);
  }
}

}  // namespace

void YamlNode::Read(ValueRef value, const FieldOptions& options) const { engine::Read(*this, value, options); }

// The outer object is saved here and put back by the destructor, so scopes nest, also when a
// mistake throws through them. They must end in reverse order, as locals do.
BindingScope::BindingScope(SceneObject* object) : _outer(std::exchange(bindingObject, object)) {}

BindingScope::~BindingScope() { bindingObject = _outer; }

void ReadComponent(const YamlNode& fields, Object& component) {
  if (!fields.IsMap() && !fields.IsNull()) fields.Fail("expected the component's fields, as {name: value}");
  const FieldOptions options;
  // `~` becomes an empty map, so that the fields are still visited by name: left-out `Ref`s get
  // bound, and default keys are checked, which happens for maps alone.
  const YamlNode map = fields.IsNull() ? fields.MakeMap({}) : fields;
  RecordReader reader(map, options);
  reader.reportsUnbound = true;
  reader.ReadRecord(component);
}

Shared<Object> CreateNamedClass(const YamlNode& name, AssetType base) {
  const TypeInfo* type = TypeRegistry::Find(name.Text());
  if (!type) name.Fail(fmt::format("no class '{}' has a TORVANE_TYPE", name.Text()));
  if (!IsDerivedFrom(*type->type, PointeeOf(*base.pointerType))) {
    name.Fail(fmt::format("{} is not a {}", name.Text(), base.id->Name()));
  }
  return type->create();
}

Object* FindPart(SceneObject& object, AssetType type) {
  // The object goes before its components, so it is the answer when both fit the type. Of several
  // fitting components the first wins, and null entries are skipped.
  if (CastObject(object, *type.pointerType)) return &object;
  for (const Shared<Component>& component : object.Components()) {
    if (component && CastObject(*component, *type.pointerType)) return component.Get();
  }
  return nullptr;
}

}  // namespace engine
