/*
 * Parses YAML text into a tree of YamlNode values and offers ways to query, edit and merge them.
 * Parse drives the yaml-cpp parser, whose events YamlBuilder turns into nodes: Start creates one,
 * Finish records its anchor and Attach hands it to the innermost open list or map, or makes it the
 * root. A finished node is not changed again; With, Without and Merged build new maps that share
 * the untouched children. Nodes carry file, line and key, so that Fail can say where the trouble
 * is.
 */
#include "engine/serial/yaml.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/mark.h>
#include <yaml-cpp/parser.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <ranges>
#include <sstream>

#include "engine/base/checked.h"
#include "engine/base/strings.h"
#include "engine/serial/clone.h"

namespace engine {

// Which of text, items and entries is in use depends on kind. An alias shares this data with the
// anchored node, so changing it in place would change both.
struct YamlNode::Data {
  Kind kind = Kind::Null;
  bool quoted = false;
  int line = 0;
  std::shared_ptr<const std::string> file;
  /// The nearest key that the node stands under.
  std::string key;

  std::string text;
  std::vector<YamlNode> items;
  std::vector<Entry> entries;
};

/// Turns the parser's events into nodes. The library's own tree is several times slower to build and to walk.
///
/// Content keeps what it parses for as long as the game runs, and often parses it in the middle of a room, among what
/// the room frees when it ends. So the children of the open lists and maps wait on two stacks of the builder's own,
/// and a node that closes takes exactly its own: no list grows by doubling, to leave its spare room in the node and
/// the buffers it outgrew as holes among the room's.
class YamlBuilder final : public YAML::EventHandler {
 public:
  YamlBuilder(std::string_view file, int firstLine)
      : _file(std::make_shared<const std::string>(file)), _firstLine(firstLine) {}

  YamlNode root;

  void OnDocumentStart(const YAML::Mark& mark) override {
    if (_started) YamlNode(Start(YamlNode::Kind::Null, mark)).Fail("a file holds only one document");
    _started = true;
  }
  void OnDocumentEnd() override {}

  void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    auto data = Start(YamlNode::Kind::Null, mark);
    // The parser places an empty value at whatever follows it.
    if (!_open.empty() && _open.back().key) data->line = _open.back().key->_data->line;
    Finish(std::move(data), anchor);
  }

  void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    const auto found = _anchors.find(anchor);
    // An anchor is recorded only when its node is finished, so in "&x [*x]" the alias comes while
    // the list is still open and finds nothing.
    if (found == _anchors.end()) YamlNode(Start(YamlNode::Kind::Null, mark)).Fail("an alias inside its own anchor");
    Attach(found->second);
  }

  void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                const std::string& value) override {
    auto data = Start(YamlNode::Kind::Scalar, mark);
    // yaml-cpp gives a quoted scalar the tag "!" and a plain one "?".
    data->quoted = tag == "!";
    data->text = value;
    Finish(std::move(data), anchor);
  }

  void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                       YAML::EmitterStyle::value) override {
    _open.push_back({Start(YamlNode::Kind::List, mark), anchor, std::nullopt, _items.size()});
  }
  void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  YAML::EmitterStyle::value) override {
    _open.push_back({Start(YamlNode::Kind::Map, mark), anchor, std::nullopt, _entries.size()});
  }
  void OnSequenceEnd() override { Close(); }
  void OnMapEnd() override { Close(); }

 private:
  struct Open {
    std::shared_ptr<YamlNode::Data> data;
    YAML::anchor_t anchor;
    /// In a map, the key whose value comes next.
    std::optional<YamlNode> key;
    /// Where its children begin on `_items` or `_entries`.
    size_t firstChild = 0;
  };

  std::shared_ptr<YamlNode::Data> Start(YamlNode::Kind kind, const YAML::Mark& mark) const {
    auto data = std::make_shared<YamlNode::Data>();
    data->kind = kind;
    // yaml-cpp counts lines from 0, so with a first line of 1 the top line is reported as 1.
    data->line = mark.line + _firstLine;
    data->file = _file;
    // A map's value stands under its pending key. List items and the keys themselves inherit the
    // key of what encloses them, so both items of "speeds: [1, two]" report "speeds".
    if (!_open.empty()) data->key = _open.back().key ? _open.back().key->Text() : _open.back().data->key;
    return data;
  }

  void Close() {
    Open closed = std::move(_open.back());
    // The node must leave _open before Finish, or Attach would take it for its own parent.
    _open.pop_back();
    if (closed.data->kind == YamlNode::Kind::List) {
      TakeChildren(_items, closed.firstChild, closed.data->items);
    } else {
      TakeChildren(_entries, closed.firstChild, closed.data->entries);
    }
    Finish(std::move(closed.data), closed.anchor);
  }

  template <class Child>
  static void TakeChildren(std::vector<Child>& stack, size_t first, std::vector<Child>& children) {
    // With a, b and c on the stack and a first of 1, the closing node takes b and c, and a stays
    // for the list around it.
    const auto begin = stack.begin() + static_cast<std::ptrdiff_t>(first);
    children.assign(std::make_move_iterator(begin), std::make_move_iterator(stack.end()));
    stack.erase(begin, stack.end());
  }

  void Finish(std::shared_ptr<YamlNode::Data> data, YAML::anchor_t anchor) {
    YamlNode node(std::move(data));
    if (anchor != YAML::NullAnchor) _anchors[anchor] = node;
    Attach(std::move(node));
  }

  void Attach(YamlNode node) {
    if (_open.empty()) {
      root = std::move(node);
      return;
    }
    Open& parent = _open.back();
    if (parent.data->kind == YamlNode::Kind::List) {
      _items.push_back(std::move(node));
    } else if (parent.key) {
      // In a map, nodes arrive by turns as key and value. Clearing the pending key makes the next
      // node a key again.
      _entries.push_back({parent.key->Text(), std::move(node)});
      parent.key.reset();
    } else {
      if (!node.IsScalar()) node.Fail("a key must be a plain text");
      const auto siblings =
          std::ranges::subrange(_entries.begin() + static_cast<std::ptrdiff_t>(parent.firstChild), _entries.end());
      // Only entries from firstChild on belong to this map, so "a: {a: 1}" is allowed while "{a:
      // 1, a: 2}" fails.
      if (std::ranges::find(siblings, node.Text(), &YamlNode::Entry::key) != siblings.end()) {
        node.Fail(fmt::format("'{}' is given twice", node.Text()));
      }
      parent.key = std::move(node);
    }
  }

  std::shared_ptr<const std::string> _file;
  int _firstLine;
  bool _started = false;
  std::vector<Open> _open;
  /// The children of the open lists and of the open maps, the innermost's last.
  std::vector<YamlNode> _items;
  std::vector<YamlNode::Entry> _entries;
  std::map<YAML::anchor_t, YamlNode> _anchors;
};

YamlNode YamlNode::Parse(std::string_view text, std::string_view file, int firstLine) {
  std::istringstream stream{std::string(text)};
  YamlBuilder builder(file, firstLine);
  try {
    YAML::Parser parser(stream);
    while (parser.HandleNextDocument(builder)) {
    }
  } catch (const YAML::Exception& error) {
    // An error without a position has line -1, which is raised to 0 and so reported at the first
    // line.
    throw ContentError(fmt::format("{}:{}: {}", file, std::max(error.mark.line, 0) + firstLine, error.msg));
  }
  if (builder.root._data) return builder.root;
  // Text without a document triggers no node events. The null node returned for it still knows its
  // file and line, for later errors.
  return YamlNode(std::make_shared<Data>(Data{.line = firstLine, .file = std::make_shared<const std::string>(file)}));
}

std::shared_ptr<YamlNode::Data> YamlNode::Sibling(Kind kind) const {
  if (!_data) return std::make_shared<Data>(Data{.kind = kind});
  // A node made from another takes over its place, so errors about the new one point to the source
  // text.
  return std::make_shared<Data>(Data{.kind = kind, .line = _data->line, .file = _data->file, .key = _data->key});
}

YamlNode YamlNode::MakeScalar(std::string text) const {
  auto data = Sibling(Kind::Scalar);
  data->text = std::move(text);
  return YamlNode(std::move(data));
}

YamlNode YamlNode::MakeList(std::vector<YamlNode> items) const {
  auto data = Sibling(Kind::List);
  data->items = std::move(items);
  return YamlNode(std::move(data));
}

YamlNode YamlNode::MakeMap(std::vector<Entry> entries) const {
  auto data = Sibling(Kind::Map);
  data->entries = std::move(entries);
  return YamlNode(std::move(data));
}

YamlNode::Kind YamlNode::GetKind() const { return _data ? _data->kind : Kind::Null; }

bool YamlNode::IsQuoted() const { return _data && _data->quoted; }

// Null reads as empty text, just as Items and Entries give an empty list for it; any other wrong
// kind throws. The reference points into the node's data, so a node that holds it must outlive its
// use.
const std::string& YamlNode::Text() const {
  static const std::string kEmpty;
  if (IsNull()) return kEmpty;
  if (!IsScalar()) Fail("expected a single value");
  return _data->text;
}

const std::vector<YamlNode>& YamlNode::Items() const {
  static const std::vector<YamlNode> kEmpty;
  if (IsNull()) return kEmpty;
  if (!IsList()) Fail("expected a list");
  return _data->items;
}

const std::vector<YamlNode::Entry>& YamlNode::Entries() const {
  static const std::vector<Entry> kEmpty;
  if (IsNull()) return kEmpty;
  if (!IsMap()) Fail("expected keys with values");
  return _data->entries;
}

const YamlNode* YamlNode::Find(std::string_view key) const {
  if (!IsMap()) return nullptr;
  const auto found = std::ranges::find(_data->entries, key, &Entry::key);
  return found == _data->entries.end() ? nullptr : &found->value;
}

const YamlNode& YamlNode::At(std::string_view key) const {
  const YamlNode* value = Find(key);
  if (!value) Fail(fmt::format("'{}' is missing", key));
  return *value;
}

// Works on a copy of the entries, so this node and others that share its data stay the same. A
// replaced value keeps its position and a new key goes last. A null node acts as an empty map.
YamlNode YamlNode::With(std::string_view key, YamlNode value) const {
  std::vector<Entry> entries = Entries();
  const auto found = std::ranges::find(entries, key, &Entry::key);
  if (found == entries.end()) {
    entries.push_back({std::string(key), std::move(value)});
  } else {
    found->value = std::move(value);
  }
  return MakeMap(std::move(entries));
}

YamlNode YamlNode::Without(std::string_view key) const {
  if (!Find(key)) return *this;
  std::vector<Entry> entries = Entries();
  std::erase_if(entries, [&](const Entry& entry) { return entry.key == key; });
  return MakeMap(std::move(entries));
}

YamlNode YamlNode::Merged(const YamlNode& over) const {
  // Only two maps are merged; otherwise the overriding node wins whole, be it a list or a null.
  // "{hp: 10, pos: {x: 1, y: 2}}" with "{pos: {y: 5}}" over it gives "{hp: 10, pos: {x: 1, y:
  // 5}}".
  if (!IsMap() || !over.IsMap()) return over;
  std::vector<Entry> entries = Entries();
  for (const Entry& entry : over.Entries()) {
    const auto found = std::ranges::find(entries, entry.key, &Entry::key);
    if (found == entries.end()) {
      entries.push_back(entry);
      continue;
    }
    // An inner object that is given another class starts afresh.
    const YamlNode* oldType = found->value.Find("type");
    const YamlNode* newType = entry.value.Find("type");
    // Both sides must name a type for this. "{type: Bow}" over "{type: Sword, edge: 3}" drops the
    // edge, while an override without a type is merged into the Sword.
    const bool replaced = oldType && newType && oldType->Text() != newType->Text();
    found->value = replaced ? entry.value : found->value.Merged(entry.value);
  }
  // The merged map reports the place of the override; its children keep their own.
  return over.MakeMap(std::move(entries));
}

void YamlNode::AllowOnly(std::initializer_list<std::string_view> keys) const {
  for (const Entry& entry : Entries()) {
    // Failing on the value, not on the map, makes the message name the offending key and its line.
    if (!Contains(keys, entry.key)) entry.value.Fail(fmt::format("unknown key; there are {}", Join(", ", keys)));
  }
}

std::string_view YamlNode::File() const { return _data && _data->file ? std::string_view(*_data->file) : "YAML"; }

std::string YamlNode::Where() const {
  if (!_data) return std::string(File());
  return fmt::format("{}:{}{}{}", File(), _data->line, _data->key.empty() ? "" : ": ", _data->key);
}

void YamlNode::Fail(std::string_view message) const { throw ContentError(fmt::format("{}: {}", Where(), message)); }

void Describe(Archive& archive, YamlNode& node) {
  // Takes the node as it stands, without interpreting it. AnimationCurve relies on this to see
  // whether "smooth" was given before it reads any points.
  if (const YamlNode* written = archive.Node()) node = *written;
  if (archive.Is(Dialect::Clone)) CopyWhole(archive, node);
}

}  // namespace engine
