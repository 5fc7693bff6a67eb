#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/archive.h"

namespace engine {

/// A mistake in content. Its text begins "file:line: key: ".
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A piece of YAML that knows where it was written. Nodes never change, and copies are cheap.
class YamlNode {
 public:
  enum class Kind { Null, Scalar, List, Map };
  struct Entry;

  /// A null from nowhere.
  YamlNode() = default;

  /// Throws ContentError.
  static YamlNode Parse(std::string_view text, std::string_view file = "YAML", int firstLine = 1);

  /// New nodes, for shorthands that expand to fields. Errors in them point to where this node stands.
  YamlNode MakeScalar(std::string text) const;
  YamlNode MakeList(std::vector<YamlNode> items) const;
  YamlNode MakeMap(std::vector<Entry> entries) const;

  Kind GetKind() const;
  bool IsNull() const { return GetKind() == Kind::Null; }
  bool IsScalar() const { return GetKind() == Kind::Scalar; }
  bool IsList() const { return GetKind() == Kind::List; }
  bool IsMap() const { return GetKind() == Kind::Map; }
  /// Whether a scalar was written in quotes or as a block.
  bool IsQuoted() const;

  /// Null counts as empty; any other kind fails.
  const std::string& Text() const;
  const std::vector<YamlNode>& Items() const;
  const std::vector<Entry>& Entries() const;

  /// The value under a key, or a null pointer when there is none or this is no map.
  const YamlNode* Find(std::string_view key) const;
  /// The value under a key that must be there.
  const YamlNode& At(std::string_view key) const;
  /// This map with one more entry, or with one fewer.
  YamlNode With(std::string_view key, YamlNode value) const;
  YamlNode Without(std::string_view key) const;
  /// This node with `over` laid on it: maps merge key by key, and anything else is replaced.
  YamlNode Merged(const YamlNode& over) const;

  /// Reads the node as any type that can be a field. What it doesn't mention keeps its value.
  void Read(ValueRef value, const FieldOptions& options = {}) const;
  template <class T>
  T As() const {
    T value{};
    Read(value);
    return value;
  }
  /// The value under a key, or the fallback.
  template <class T>
  T Get(std::string_view key, T fallback) const {
    if (const YamlNode* node = Find(key)) node->Read(fallback);
    return fallback;
  }
  /// Fails on a key of this map that is not listed.
  void AllowOnly(std::initializer_list<std::string_view> keys) const;

  /// "file:line: key".
  std::string Where() const;
  std::string_view File() const;
  [[noreturn]] void Fail(std::string_view message) const;

 private:
  friend class YamlBuilder;
  struct Data;

  explicit YamlNode(std::shared_ptr<const Data> data) : _data(std::move(data)) {}
  std::shared_ptr<Data> Sibling(Kind kind) const;

  std::shared_ptr<const Data> _data;
};

struct YamlNode::Entry {
  std::string key;
  YamlNode value;
};

/// A node may be a field: it keeps its part of the content unread, for later.
void Describe(Archive& archive, YamlNode& node);

}  // namespace engine
