#include "engine/serial/clone.h"

#include <algorithm>
#include <cstring>

#include "engine/base/date_time.h"
#include "engine/base/guid.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_member.h"
#include "engine/serial/elements.h"
#include "engine/serial/json.h"

// A copy takes two passes. The first records the originals' fields on a tape, and makes a counterpart for each owned
// object that it meets. The second plays the tape into the copies, by when every counterpart is known.
namespace engine {
namespace {

/// One value. Those inside it follow, up to `end`.
struct Token {
  uint32_t name = 0;
  uint32_t end = 0;
  /// The value itself, or its index in one of the tape's lists.
  uint64_t bits = 0;
};

/// The copy of each original, in one list sorted by the original's address, where a hash map would make a block for
/// each object of the tree and throw them all away when the copy is done.
class Counterparts {
 public:
  /// The pairs given to the cloner, all at once.
  template <class Pairs>
  void Fill(const Pairs& pairs) {
    _entries.reserve(pairs.size());
    for (const auto& pair : pairs) _entries.push_back({pair.original, Shared<Object>(pair.copy)});
    std::ranges::sort(_entries, {}, &Entry::original);
  }
  void Add(const Object& original, Shared<Object> copy) {
    _entries.insert(std::ranges::lower_bound(_entries, &original, {}, &Entry::original), {&original, std::move(copy)});
  }
  /// Empty where the original has no copy.
  Object* Find(const Object* original) const {
    const auto found = std::ranges::lower_bound(_entries, original, {}, &Entry::original);
    return found != _entries.end() && found->original == original ? found->copy.Get() : nullptr;
  }

 private:
  struct Entry {
    const Object* original;
    Shared<Object> copy;
  };
  std::vector<Entry> _entries;
};

struct Tape {
  std::vector<Token> tokens;
  std::vector<std::string> texts;
  std::vector<Json> documents;
  std::vector<Shared<Object>> objects;
  Counterparts counterparts;
};

uint32_t HashName(std::string_view name) { return static_cast<uint32_t>(std::hash<std::string_view>()(name)); }

/// The size of a value that is copied as bytes, or 0.
size_t PlainSize(const ValueType& type) {
  switch (type.kind) {
    case ValueKind::Bool:
      return sizeof(bool);
    case ValueKind::Integer:
    case ValueKind::Enum:
      return type.size;
    case ValueKind::Float:
      return sizeof(float);
    case ValueKind::Double:
    case ValueKind::Date:
    case ValueKind::Span:
      static_assert(sizeof(DateTime) == sizeof(double) && sizeof(TimeSpan) == sizeof(double));
      return sizeof(double);
    default:
      return 0;
  }
}

template <class T>
uint64_t Append(std::vector<T>& list, T value) {
  list.push_back(std::move(value));
  return list.size() - 1;
}

class ClonePlayer final : public Archive {
 public:
  explicit ClonePlayer(Tape& tape) : Archive(Dialect::Clone, ArchiveDirection::Read), _tape(tape) {}

  void Play(uint32_t index, ValueRef value) {
    const Token& token = _tape.tokens[index];
    if (const size_t size = PlainSize(*value.type)) {
      std::memcpy(value.address, &token.bits, size);
      return;
    }
    switch (value.type->kind) {
      case ValueKind::String:
        value.As<std::string>() = std::move(_tape.texts[token.bits]);
        return;
      case ValueKind::Guid:
        value.As<Guid>() = Guid::TryParse(_tape.texts[token.bits]).value();
        return;
      case ValueKind::Json:
        value.As<Json>() = std::move(_tape.documents[token.bits]);
        return;
      case ValueKind::Record:
        return PlayRecord(index, value);
      case ValueKind::Shared:
      case ValueKind::Ref:
        return PlayHandle(_tape.objects[token.bits].Get(), value);
      default:
        return PlayElements(index, value);
    }
  }

  void Value(ValueRef value, const FieldOptions& options) override { Visit({}, value, options); }

 private:
  struct Cursor {
    uint32_t record = 0;
    uint32_t next = 0;
  };

  void PlayRecord(uint32_t index, ValueRef record) {
    const Cursor outer = std::exchange(_cursor, {index, index + 1});
    record.type->describe(record.address, *this);
    _cursor = outer;
  }

  void PlayHandle(Object* original, ValueRef handle) {
    Object* const counterpart = original ? _tape.counterparts.Find(original) : nullptr;
    handle.SetObject(counterpart ? counterpart : original);
  }

  void PlayElements(uint32_t index, ValueRef container) {
    detail::ClearElements(container);
    uint32_t next = index + 1;
    for (size_t count = 0; next < _tape.tokens[index].end; ++count) {
      detail::AddElement(container, count, [&](const ValueRef* key, ValueRef value) {
        if (key) Play(std::exchange(next, _tape.tokens[next].end), *key);
        Play(std::exchange(next, _tape.tokens[next].end), value);
      });
    }
  }

  // Fields come back in the order in which they were recorded, unless a Describe skips some in one direction.
  void Visit(std::string_view name, ValueRef value, const FieldOptions&) override {
    const uint32_t hash = HashName(name);
    for (uint32_t i = _cursor.next; i < _tape.tokens[_cursor.record].end; i = _tape.tokens[i].end) {
      if (_tape.tokens[i].name != hash) continue;
      _cursor.next = _tape.tokens[i].end;
      return Play(i, value);
    }
  }

  Tape& _tape;
  Cursor _cursor;
};

/// Finds out whether an object stores anything.
class FieldDetector final : public Archive {
 public:
  FieldDetector() : Archive(Dialect::Clone, ArchiveDirection::Write) {}
  void Value(ValueRef, const FieldOptions&) override { found = true; }

  bool found = false;

 private:
  void Visit(std::string_view, ValueRef, const FieldOptions&) override { found = true; }
};

/// Sprites, meshes and the like: nothing to describe, and no way to make another.
bool IsOpaqueResource(Object& object) {
  if (TypeRegistry::Of(object)) return false;
  FieldDetector detector;
  object.Describe(detector);
  return !detector.found;
}

}  // namespace

class CloneRecorder final : public Archive {
 public:
  CloneRecorder(Cloner& cloner, Tape& tape)
      : Archive(Dialect::Clone, ArchiveDirection::Write), _cloner(cloner), _tape(tape) {}

  void Record(uint32_t name, ValueRef value) {
    const size_t index = _tape.tokens.size();
    _tape.tokens.emplace_back();
    const uint64_t bits = RecordContents(value);
    _tape.tokens[index] = {name, static_cast<uint32_t>(_tape.tokens.size()), bits};
  }

  void Value(ValueRef value, const FieldOptions& options) override { Visit({}, value, options); }

 private:
  void Visit(std::string_view name, ValueRef value, const FieldOptions&) override { Record(HashName(name), value); }

  uint64_t RecordContents(ValueRef value) {
    if (const size_t size = PlainSize(*value.type)) {
      uint64_t bits = 0;
      std::memcpy(&bits, value.address, size);
      return bits;
    }
    switch (value.type->kind) {
      case ValueKind::String:
        return Append(_tape.texts, value.As<std::string>());
      case ValueKind::Guid:
        return Append(_tape.texts, value.As<Guid>().ToString());
      case ValueKind::Json:
        return Append(_tape.documents, value.As<Json>());
      case ValueKind::Record:
        value.type->describe(value.address, *this);
        return 0;
      case ValueKind::Shared:
        if (Object* owned = value.GetObject()) Adopt(*owned);
        [[fallthrough]];
      case ValueKind::Ref:
        return Append(_tape.objects, Shared<Object>(value.GetObject()));
      default:
        detail::ForEachElement(value, [this](const ValueRef* key, ValueRef element) {
          if (key) Record(0, *key);
          Record(0, element);
        });
        return 0;
    }
  }

  void Adopt(Object& owned) {
    if (_tape.counterparts.Find(&owned) || IsSharedByCopies(owned) || IsOpaqueResource(owned)) return;
    const Shared<Object> copy = TypeRegistry::CreateLike(owned);
    _tape.counterparts.Add(owned, copy);
    _cloner.Add(owned, *copy);
  }

  Cloner& _cloner;
  Tape& _tape;
};

void Cloner::CopyFields() {
  // Room for what a typical object records, so that copying a prefab makes one block for each list, not a row of
  // ever larger ones for the allocator to fit the copy's own blocks around.
  constexpr size_t kTypicalFieldCount = 24;
  constexpr size_t kTypicalTextCount = 2;
  constexpr size_t kTypicalHandleCount = 2;
  Tape tape;
  tape.tokens.reserve(_pairs.size() * kTypicalFieldCount);
  tape.texts.reserve(_pairs.size() * kTypicalTextCount);
  tape.objects.reserve(_pairs.size() * kTypicalHandleCount);
  tape.counterparts.Fill(_pairs);

  // Recording adds pairs.
  const size_t given = _pairs.size();
  CloneRecorder recorder(*this, tape);
  std::vector<uint32_t> starts;
  starts.reserve(given);
  for (size_t i = 0; i < _pairs.size(); ++i) {
    starts.push_back(static_cast<uint32_t>(tape.tokens.size()));
    recorder.Record(0, detail::AsRecord(*_pairs[i].original));
  }

  // Owned objects come after their owners in the list; they are filled in first, so that an owner finds them whole.
  ClonePlayer player(tape);
  const auto play = [&](size_t i) {
    if (auto* asset = dynamic_cast<Unclonable*>(_pairs[i].copy)) asset->OnCopiedFrom(*_pairs[i].original);
    player.Play(starts[i], detail::AsRecord(*_pairs[i].copy));
  };
  for (size_t i = _pairs.size(); i > given; --i) play(i - 1);
  for (size_t i = 0; i < given; ++i) play(i);
  _pairs.clear();
}

bool IsSharedByCopies(const Object& object) {
  if (dynamic_cast<const SceneMember*>(&object)) return true;
  const auto* unclonable = dynamic_cast<const Unclonable*>(&object);
  return unclonable && unclonable->IsSharedByCopies();
}

Shared<Object> CloneObject(const Object& original) {
  const Shared<Object> copy = TypeRegistry::CreateLike(original);
  Cloner cloner;
  cloner.Add(const_cast<Object&>(original), *copy);
  cloner.CopyFields();
  return copy;
}

}  // namespace engine
