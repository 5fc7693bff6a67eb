/*
 * Keeps a list of the values that were made on first use, and destroys them newest first.
 */
#include "engine/base/per_app.h"

#include <vector>

#include "engine/base/object.h"

namespace engine {
namespace {

struct Entry {
  void* holder;
  void (*reset)(void*);
};

std::vector<Entry>& Entries() {
  static auto& entries = *new std::vector<Entry>;
  return entries;
}

}  // namespace

void detail::RememberPerApp(void* holder, void (*reset)(void*)) { Entries().push_back({holder, reset}); }

void ResetPerAppState() {
  Object::FreeUnowned();
  while (!Entries().empty()) {
    const Entry entry = Entries().back();
    // Popped before the reset, because a destructor may make another value, which appends to the
    // list.
    Entries().pop_back();
    entry.reset(entry.holder);
    Object::FreeUnowned();
  }
}

}  // namespace engine
