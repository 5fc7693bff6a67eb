/*
 * Converts values seen through ValueRef to Json and back. WriteJson recurses through Write, which
 * switches on a value's kind and gives a record to a RecordWriter, whose Visit calls Write again
 * for the fields. ReadJson mirrors this with one JsonReader for the document and a RecordReader
 * for each record. Writing carries a depth, which stops endless nesting; reading carries a path,
 * which ends up in error messages. Reading fills values in place, so a field without a JSON member
 * keeps what it had.
 */
#include <cmath>

#include "engine/base/date_time.h"
#include "engine/base/guid.h"
#include "engine/base/strings.h"
#include "engine/base/type_registry.h"
#include "engine/serial/clone.h"
#include "engine/serial/elements.h"
#include "engine/serial/json.h"

namespace engine::detail {
namespace {

constexpr std::string_view kTypeMember = "$type";
constexpr std::string_view kMapTypeName = "Dictionary";
// The root has depth 0, so 127 is the deepest level Write accepts. Objects that own each other in
// a ring end in a JsonError, not a stack overflow.
constexpr int kMaxDepth = 128;

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

/// "CurrentTimeUtc" and "_currentTimeUTC" both give "current_time_utc".
std::string SnakeCase(std::string_view name) {
  if (name.starts_with('_')) name.remove_prefix(1);
  std::string snake;
  for (size_t i = 0; i < name.size(); ++i) {
    const bool endsAcronym = i + 1 < name.size() && name[i + 1] >= 'a' && name[i + 1] <= 'z';
    // A capital starts a word after anything but a capital or underscore, or when a small letter
    // follows it. The S of "HTTPServer" comes before an e, which gives "http_server"; the B of
    // "Level2Boss" follows a digit, which gives "level2_boss".
    if (i > 0 && IsUpper(name[i]) && name[i - 1] != '_' && (!IsUpper(name[i - 1]) || endsAcronym)) snake += '_';
    snake += AsciiToLower(name[i]);
  }
  return snake;
}

// An explicit jsonName wins except in Plain, and Server does not convert it. Writer and reader
// both use this, so their names stay in step.
std::string MemberName(std::string_view name, const FieldOptions& options, Dialect dialect) {
  if (dialect != Dialect::Plain && !options.jsonName.empty()) return std::string(options.jsonName);
  return dialect == Dialect::Server ? SnakeCase(name) : std::string(name);
}

/// JSON holds what a record owns. What it merely points to is found again by other means.
bool IsLink(ValueRef value) {
  if (value.type->kind != ValueKind::Shared) return value.type->kind == ValueKind::Ref;
  const Object* object = value.GetObject();
  return object && IsSharedByCopies(*object);
}

template <class Number>
Json WriteNumber(Number number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  return number;
}

Json Write(ValueRef value, const JsonOptions& options, int depth);

class RecordWriter final : public Archive {
 public:
  RecordWriter(const JsonOptions& options, int depth)
      : Archive(options.dialect, ArchiveDirection::Write), _options(options), _depth(depth) {}

  Json WriteRecord(ValueRef record, std::string_view tag) {
    if (!tag.empty()) _members.emplace_back(kTypeMember, tag);
    record.type->describe(record.address, *this);
    return _whole ? std::move(*_whole) : Json(std::move(_members));
  }

  // A Describe that calls Value turns the record into that one value, as Gradient's does with its
  // keys. _whole then replaces the collected members, including any type tag.
  void Value(ValueRef value, const FieldOptions&) override { _whole = Write(value, _options, _depth + 1); }

 private:
  void Visit(std::string_view name, ValueRef value, const FieldOptions& options) override {
    if (IsLink(value)) return;
    Json json = Write(value, _options, _depth + 1);
    // Outside General a null member is left out. Reading the document back then leaves that field
    // as it was, since RecordReader::Visit passes over absent members.
    if (json.IsNull() && !Is(Dialect::General)) return;
    _members.emplace_back(MemberName(name, options, _options.dialect), std::move(json));
  }

  const JsonOptions& _options;
  int _depth;
  Json::Object _members;
  std::optional<Json> _whole;
};

Json WriteObject(ValueRef handle, const JsonOptions& options, int depth) {
  Object* object = handle.GetObject();
  if (!object) return {};
  const TypeInfo* registered = TypeRegistry::Of(*object);
  const bool isDeclaredClass = typeid(*object) == PointeeOf(*handle.type->handle->pointerType);
  // The root's class is the caller's business, so the root is tagged only on request.
  const bool tagged = options.typeTags || (!isDeclaredClass && depth > 0 && registered);
  // Without typeTags, only a registered class other than the handle's own is tagged: a handle to
  // Item at depth 1 that holds a registered Sword is tagged, the same handle at the root is not.
  const std::string tag = !tagged ? "" : registered ? registered->name : object->TypeName();
  return RecordWriter(options, depth).WriteRecord(AsRecord(*object), tag);
}

Json WriteMap(ValueRef map, const JsonOptions& options, int depth) {
  Json::Object members;
  if (options.typeTags) members.emplace_back(kTypeMember, kMapTypeName);
  ForEachElement(map, [&](const ValueRef* key, ValueRef value) {
    // A named enumeration gives its name as the key, though as a value it is written as a number.
    // Other keys are turned to text, because JSON member names are strings.
    std::string name =
        key->type->names ? key->type->names().NameOf(key->GetInteger()) : Write(*key, options, depth).AsString();
    members.emplace_back(std::move(name), Write(value, options, depth + 1));
  });
  return members;
}

Json Write(ValueRef value, const JsonOptions& options, int depth) {
  if (depth >= kMaxDepth) throw JsonError("The value is nested too deeply, or contains itself");
  switch (value.type->kind) {
    case ValueKind::Bool:
      return value.As<bool>();
    case ValueKind::Integer:
      // Many JSON readers hold numbers as doubles, which are exact only up to 2^53. As text, a
      // 64-bit integer keeps all its digits.
      if (options.dialect == Dialect::Server && value.type->size == sizeof(int64_t))
        return std::to_string(value.GetInteger());
      return value.GetInteger();
    case ValueKind::Enum:
      return value.GetInteger();
    case ValueKind::Float:
      return WriteNumber(value.As<float>());
    case ValueKind::Double:
      return WriteNumber(value.As<double>());
    case ValueKind::String:
      return value.As<std::string>();
    case ValueKind::Date:
      return options.dialect == Dialect::Plain ? value.As<DateTime>().ToString("u")
                                               : value.As<DateTime>().ToIsoString();
    case ValueKind::Span:
      return value.As<TimeSpan>().ToString();
    case ValueKind::Guid:
      return value.As<Guid>().ToString();
    case ValueKind::Json:
      return value.As<Json>();
    case ValueKind::Optional: {
      Json json;
      // An optional adds no level of depth. An empty one visits nothing, so the result stays null.
      ForEachElement(value, [&](const ValueRef*, ValueRef element) { json = Write(element, options, depth); });
      return json;
    }
    case ValueKind::List: {
      Json::Array items;
      ForEachElement(value, [&](const ValueRef*, ValueRef item) {
        // A link leaves a null in its place, so later items keep their index.
        items.push_back(IsLink(item) ? Json() : Write(item, options, depth + 1));
      });
      return items;
    }
    case ValueKind::Map:
      return WriteMap(value, options, depth);
    case ValueKind::Record: {
      std::string tag;
      if (options.typeTags) tag = value.type->id->Name();
      return RecordWriter(options, depth).WriteRecord(value, tag);
    }
    case ValueKind::Shared:
    case ValueKind::Ref:
      return WriteObject(value, options, depth);
  }
  return {};
}

/// Reads one document, and keeps the path to the member in hand for error messages.
class JsonReader {
 public:
  explicit JsonReader(const JsonOptions& options) : dialect(options.dialect) {}

  void Read(const Json& json, ValueRef value);
  void ReadMember(std::string_view name, const Json& json, ValueRef value) {
    const size_t length = path.size();
    if (length > 0) path += '.';
    path += name;
    Read(json, value);
    // An exception skips this line, so the path still names the member that failed, such as
    // "items.3.price", when ReadJson catches the error.
    path.resize(length);
  }

  const Dialect dialect;
  std::string path;

 private:
  void ReadInteger(const Json& json, ValueRef value);
  void ReadList(const Json& json, ValueRef list);
  void ReadMap(const Json& json, ValueRef map);
  void ReadObject(const Json& json, ValueRef handle);
};

class RecordReader final : public Archive {
 public:
  RecordReader(JsonReader& reader, const Json& json)
      : Archive(reader.dialect, ArchiveDirection::Read), _reader(reader), _json(json) {}

  void Value(ValueRef value, const FieldOptions& options) override {
    _reader.Read(options.lenient && !_json.IsArray() ? Json() : _json, value);
  }
  bool Has(std::string_view name) const override { return Find(MemberName(name, {}, _reader.dialect)) != nullptr; }
  void Fail(std::string_view message) const override { throw JsonError(std::string(message)); }

 private:
  const Json* Find(std::string_view name) const {
    // An exact match beats one that differs in case: with "score" and "Score" both present, a
    // field named Score gets the second.
    if (const Json* exact = _json.Find(name)) return exact;
    for (const auto& [key, value] : _json.Members()) {
      if (Is(Dialect::General) && EqualsIgnoreCase(key, name)) return &value;
    }
    return nullptr;
  }

  void Visit(std::string_view name, ValueRef value, const FieldOptions& options) override {
    const std::string member = MemberName(name, options, _reader.dialect);
    const Json* json = Find(member);
    // Absent members and links leave the field untouched. A null Shared handle is no link, so JSON
    // can still give it an object.
    if (!json || IsLink(value)) return;
    if (options.lenient && !json->IsArray()) {
      _reader.Read(Json(), value);
    } else {
      _reader.ReadMember(member, *json, value);
    }
  }

  JsonReader& _reader;
  const Json& _json;
};

template <class T>
void ReadText(const Json& json, T& value, std::string_view what) {
  const std::string text = json.AsString();
  const std::optional<T> parsed = text.empty() ? T() : T::TryParse(text);
  if (!parsed) throw JsonError(fmt::format("expected {}", what));
  value = *parsed;
}

void JsonReader::ReadInteger(const Json& json, ValueRef value) {
  std::optional<int64_t> number;
  if (json.IsString() && value.type->names) {
    const EnumInfo& names = value.type->names();
    number = names.TryParse(json.AsString(), true);
    if (!number) throw JsonError(fmt::format("'{}' is not a {}", json.AsString(), names.TypeName()));
  }
  // SetInteger reports a number that does not fit, so 300 for a uint8_t throws instead of wrapping
  // round.
  if (!value.SetInteger(number ? *number : json.AsInt64(value.GetInteger()))) {
    throw JsonError("the number is out of range");
  }
}

void JsonReader::ReadList(const Json& json, ValueRef list) {
  const Json::Array& items = json.Items();
  // ListOps::Clear does nothing to a fixed array, so its places beyond the end of a shorter JSON
  // list keep their old values.
  ClearElements(list);
  for (size_t i = 0; i < items.size(); ++i) {
    AddElement(list, i, [&](const ValueRef*, ValueRef item) { ReadMember(std::to_string(i), items[i], item); });
  }
}

void JsonReader::ReadMap(const Json& json, ValueRef map) {
  const Json::Object& members = json.Members();
  ClearElements(map);
  for (const auto& [name, member] : members) {
    if (name == kTypeMember) continue;
    // The key is read from the member's name as a JSON string. If two names give the same key,
    // MapOps::Add lets the later value win.
    AddElement(map, 0, [&](const ValueRef* key, ValueRef value) {
      ReadMember(name, name, *key);
      ReadMember(name, member, value);
    });
  }
}

void JsonReader::ReadObject(const Json& json, ValueRef handle) {
  if (json.IsNull()) {
    // Plain ignores a null and keeps the object; the other dialects empty the handle.
    if (dialect != Dialect::Plain) handle.SetObject(nullptr);
    return;
  }
  // A tag may carry a namespace before the name, and a module after it.
  const std::string tag = json.Get(kTypeMember).AsString();
  const std::string_view qualified = std::string_view(tag).substr(0, tag.find(','));
  // "Game.Items.Sword, Game" is cut at the comma, then after the last dot, which leaves "Sword".
  // With no dot, npos + 1 wraps to 0 and the whole text stays. An untagged object takes the
  // handle's class.
  const std::string_view name = tag.empty() ? handle.type->id->Name() : qualified.substr(qualified.rfind('.') + 1);
  const TypeInfo* type = TypeRegistry::Find(name);

  Shared<Object> object = handle.GetObject();
  // A kept object is filled in place, so its other holders see the change. Without a tag an
  // existing object is kept even if its class is a derived one.
  const bool keepsObject = object && (tag.empty() || object->TypeName() == name || TypeRegistry::Of(*object) == type);
  if (!keepsObject) {
    if (!type) throw JsonError(fmt::format("no class '{}' has a TORVANE_TYPE", name));
    if (!IsDerivedFrom(*type->type, PointeeOf(*handle.type->handle->pointerType))) {
      throw JsonError(fmt::format("{} is not a {}", name, handle.type->id->Name()));
    }
    object = type->create();
    handle.SetObject(object.Get());
  }
  Read(json, AsRecord(*object));
}

void JsonReader::Read(const Json& json, ValueRef value) {
  switch (value.type->kind) {
    case ValueKind::Bool:
      value.As<bool>() = json.AsBool(value.As<bool>());
      return;
    case ValueKind::Integer:
    case ValueKind::Enum:
      return ReadInteger(json, value);
    case ValueKind::Float:
      value.As<float>() = json.AsFloat(value.As<float>());
      return;
    case ValueKind::Double:
      value.As<double>() = json.AsDouble(value.As<double>());
      return;
    case ValueKind::String:
      value.As<std::string>() = json.AsString();
      return;
    case ValueKind::Date:
      return ReadText(json, value.As<DateTime>(), "a date");
    case ValueKind::Span:
      return ReadText(json, value.As<TimeSpan>(), "a time span");
    case ValueKind::Guid:
      return ReadText(json, value.As<Guid>(), "a GUID");
    case ValueKind::Json:
      value.As<Json>() = json;
      return;
    case ValueKind::Optional:
      if (json.IsNull()) return ClearElements(value);
      // OptionalOps::Add reuses a value that is already there, so a record inside it keeps the
      // fields that the JSON omits.
      AddElement(value, 0, [&](const ValueRef*, ValueRef element) { Read(json, element); });
      return;
    case ValueKind::List:
      return ReadList(json, value);
    case ValueKind::Map:
      return ReadMap(json, value);
    case ValueKind::Record: {
      RecordReader reader(*this, json);
      return value.type->describe(value.address, reader);
    }
    case ValueKind::Shared:
      return ReadObject(json, value);
    case ValueKind::Ref:
      // A handle that does not own is not pointed elsewhere: its present object is filled, and
      // with none the JSON is ignored.
      if (Object* object = value.GetObject()) Read(json, AsRecord(*object));
      return;
  }
}

}  // namespace

Json WriteJson(ValueRef value, const JsonOptions& options) { return Write(value, options, 0); }

void ReadJson(const Json& json, ValueRef value, const JsonOptions& options) {
  JsonReader reader(options);
  // Nothing is rolled back on an error, so the value keeps what was read before it. A message
  // reads like "save.json: items.3.price: the number is out of range".
  try {
    reader.Read(json, value);
  } catch (const JsonError& error) {
    throw JsonError(
        fmt::format("{}: {}{}{}", options.source, reader.path, reader.path.empty() ? "" : ": ", error.what()));
  }
}

}  // namespace engine::detail
