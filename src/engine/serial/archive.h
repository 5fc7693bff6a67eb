#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/serial/enum_names.h"
#include "engine/serial/maths_fields.h"
#include "engine/serial/value_type.h"

/// Lists stored fields under the names that they have in the code.
#define TORVANE_FIELDS(archive, ...) (archive).Fields(#__VA_ARGS__, {__VA_ARGS__})

/// Lists `Ref` fields that a prefab may leave unbound. The content check reports any other `Ref` left so.
#define TORVANE_OPTIONAL_FIELDS(archive, ...) (archive).Fields(#__VA_ARGS__, {__VA_ARGS__}, {.optional = true})

/// Lists texts (or lists of them) that must name something of one kind ("effect", "sound", "term"...) unless empty.
#define TORVANE_KEYS(archive, kind, ...) (archive).Fields(#__VA_ARGS__, {__VA_ARGS__}, {.keyKind = kind})

namespace engine {

class YamlNode;

/// The forms in which described fields are stored. Combine them with `|`.
enum class Dialect {
  /// JSON of plain records: declared order, enumerations as numbers, "u" dates, no nulls.
  Plain = 1,
  /// JSON with nulls, maps, ISO dates in UTC and, on request, "$type" tags.
  General = 2,
  /// JSON of the game server: names in snake case, 64-bit numbers as text, empty optionals left out.
  Server = 4,
  /// YAML assets and prefabs.
  Content = 8,
  /// Deep copies.
  Clone = 16,

  Json = Plain | General | Server,
  All = Json | Content | Clone,
};

constexpr Dialect operator|(Dialect a, Dialect b) { return Dialect(int(a) | int(b)); }

/// Whether an archive writes the fields out or fills them in.
enum class ArchiveDirection { Write, Read };

struct FieldOptions {
  /// The dialects that store the field.
  Dialect only = Dialect::All;
  /// Its name in general and server JSON, where that is not the usual one.
  std::string_view jsonName;
  /// The kind of thing that its text must name.
  std::string_view keyKind;
  /// A reference that may stay unbound.
  bool optional = false;
  /// A list that reads as empty, not as an error, when the JSON holds something else in its place.
  bool lenient = false;
};

/// Reads or writes the fields that a type lists in its one `Describe(Archive&)`; see docs/engine/serial.md.
///
/// A field may be a number, bool, string, enumeration, date, span, Json, maths type, `Shared`, `Ref`, optional, list,
/// array, set, map, pair, or a record with `Describe(Archive&)` as a member or `Describe(Archive&, T&)` beside it.
class Archive {
 public:
  virtual ~Archive() = default;

  /// Whether fields are being filled in, not written out.
  bool IsReading() const { return _reading; }
  bool Is(Dialect dialects) const { return (int(_dialect) & int(dialects)) != 0; }

  /// One field. The value may be a local variable: it is read or written before the call returns.
  void Field(std::string_view name, ValueRef value, const FieldOptions& options = {}) {
    if (Is(options.only)) Visit(name, value, options);
  }
  /// What the TORVANE_FIELDS macros call.
  void Fields(std::string_view commaSeparatedNames, std::initializer_list<ValueRef> values,
              const FieldOptions& options = {});

  /// Stores the whole record as this one value, not as an object: for wrappers such as a key or a list.
  /// Nothing else may be described beside it.
  virtual void Value(ValueRef value, const FieldOptions& options = {}) = 0;

  /// Whether the text being read gives this field.
  virtual bool Has(std::string_view name) const { return false; }

  /// While content is read, the YAML of the record being described; null otherwise. For types with a short form.
  /// A record that describes no field is taken to have read the node by itself.
  virtual const YamlNode* Node() const { return nullptr; }
  /// The text, when content gives the whole record as one scalar (`"#ffc53d"`).
  std::optional<std::string_view> Shorthand() const;

  /// Throws an error that tells where in its file the record stands.
  [[noreturn]] virtual void Fail(std::string_view message) const;

 protected:
  Archive(Dialect dialect, ArchiveDirection direction)
      : _dialect(dialect), _reading(direction == ArchiveDirection::Read) {}

  virtual void Visit(std::string_view name, ValueRef value, const FieldOptions& options) = 0;

 private:
  Dialect _dialect;
  bool _reading;
};

template <class A, class B>
void Describe(Archive& archive, std::pair<A, B>& pair) {
  archive.Field("Key", pair.first);
  archive.Field("Value", pair.second);
}

}  // namespace engine
