#pragma once

#include "engine/serial/value_type.h"

// Lambdas over the containers of value_type.h, for the archives.
namespace engine::detail {

template <class F>
class LambdaVisitor final : public ElementVisitor {
 public:
  explicit LambdaVisitor(F& function) : _function(function) {}
  void Visit(const ValueRef* key, ValueRef value) override { _function(key, value); }

 private:
  F& _function;
};

template <class F>
void ForEachElement(ValueRef container, F function) {
  LambdaVisitor<F> visitor(function);
  container.type->container->forEach(container.address, visitor);
}

template <class F>
bool AddElement(ValueRef container, size_t index, F fill) {
  LambdaVisitor<F> visitor(fill);
  return container.type->container->add(container.address, index, visitor);
}

inline void ClearElements(ValueRef container) { container.type->container->clear(container.address); }

/// An object as the record that its `Describe` makes of it.
inline ValueRef AsRecord(Object& object) { return object; }

}  // namespace engine::detail
