/*
 * Acts as a writing archive, so that each describe hands over its fields, and unwraps containers,
 * records and handles until plain values reach the callback.
 */
#include "engine/serial/field_walk.h"

#include <set>

#include "engine/base/object.h"
#include "engine/serial/archive.h"
#include "engine/serial/elements.h"

namespace engine {
namespace {

class FieldWalker final : public Archive {
 public:
  explicit FieldWalker(const std::function<void(std::string_view, ValueRef)>& visit)
      : Archive(Dialect::Content, ArchiveDirection::Write), _visit(visit) {}

  void WalkObject(Object& object) {
    // Marked before descending, so a cycle ends: with A and B pointing at each other, the second
    // arrival at A stops.
    if (_seen.insert(&object).second) Walk({}, detail::AsRecord(object));
  }

  void Value(ValueRef value, const FieldOptions&) override { Walk(_name, value); }

 private:
  void Visit(std::string_view name, ValueRef value, const FieldOptions&) override { Walk(name, value); }

  void Walk(std::string_view name, ValueRef value) {
    switch (value.type->kind) {
      case ValueKind::Optional:
      case ValueKind::List:
      case ValueKind::Map:
        // Elements go by the container's field name, and map keys are dropped.
        detail::ForEachElement(value, [&](const ValueRef*, ValueRef element) { Walk(name, element); });
        return;
      case ValueKind::Record: {
        // Records nest, so the outer name is put back afterwards for any later Value call of the
        // enclosing describe.
        const std::string_view outer = std::exchange(_name, name);
        value.type->describe(value.address, *this);
        _name = outer;
        return;
      }
      case ValueKind::Shared:
      case ValueKind::Ref:
        // Null handles end here; a Ref is followed just like a Shared.
        if (Object* object = value.GetObject()) WalkObject(*object);
        return;
      default:
        _visit(name, value);
    }
  }

  const std::function<void(std::string_view, ValueRef)>& _visit;
  std::set<const Object*> _seen;
  /// The field that holds the record being described, for a record stored as one value.
  std::string_view _name;
};

}  // namespace

void WalkFields(Object& root, const std::function<void(std::string_view name, ValueRef value)>& visit) {
  FieldWalker(visit).WalkObject(root);
}

}  // namespace engine
