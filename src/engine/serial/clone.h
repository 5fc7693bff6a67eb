#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/serial/archive.h"

namespace engine {

/// Copies the described fields of a group of objects into their fresh counterparts.
///
/// A handle to an object of the group then leads to its counterpart. What an object owns through a `Shared` joins the
/// group, unless that is `Unclonable`. Every other handle is kept as it is. Listeners, injected members and whatever
/// else is not described stay behind.
class Cloner {
 public:
  /// Room for that many pairs, for a caller who knows how many it will add.
  void Reserve(size_t count) { _pairs.reserve(count); }
  void Add(Object& original, Object& copy) { _pairs.push_back({&original, &copy}); }
  void CopyFields();

 private:
  friend class CloneRecorder;

  struct Pair {
    Object* original;
    Object* copy;
  };

  std::vector<Pair> _pairs;
};

/// An object that copies of its owners go on sharing.
class Unclonable {
 public:
  /// An asset that was written in place, inside its owner, belongs to that owner and is copied with it.
  virtual bool IsSharedByCopies() const { return true; }
  /// Lets a copy take over what no `Describe` lists.
  virtual void OnCopiedFrom(const Object& original) {}

 protected:
  ~Unclonable() = default;
};

/// Whether a `Shared` of this object is a link, not ownership: the object is `Unclonable` or part of a scene.
bool IsSharedByCopies(const Object& object);

/// A deep copy of an object whose class has a TORVANE_TYPE. Scene objects go through `Instantiate`.
Shared<Object> CloneObject(const Object& original);

template <class T, bool Owning>
Shared<T> Clone(const Handle<T, Owning>& original) {
  if (!original.GetObject()) return nullptr;
  return CloneObject(*original.GetObject()).template Cast<T>();
}

/// For a `Describe` while cloning: copies a record with its own copy assignment, in place of field by field.
template <class T>
void CopyWhole(Archive& archive, T& record) {
  struct Box final : Object, Unclonable {
    explicit Box(const T& original) : value(original) {}
    T value;
  };
  Shared<Box> box = archive.IsReading() ? nullptr : New<Box>(record);
  archive.Value(box);
  if (archive.IsReading()) record = box->value;
}

}  // namespace engine
