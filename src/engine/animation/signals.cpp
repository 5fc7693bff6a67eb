/*
 * Keeps a table from method names to the functions that call them, one entry for each class that
 * registers the name. A signal tries every entry of its name on each component of the object, and
 * the cast in `Register` skips components of other classes.
 */
#include "engine/animation/signals.h"

#include <map>

#include "engine/assets/content_check.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

/// Filled before `main`, and never changed after.
auto& Receivers() {
  // Local to the function, so the first registration constructs it, whichever file's static
  // initialisers run first.
  static std::multimap<std::string, void (*)(Component&, const std::string&), std::less<>> receivers;
  return receivers;
}

TORVANE_KEY_KIND("signal", Signals::Exists);

}  // namespace

bool Signals::Exists(std::string_view method) { return Receivers().contains(method); }

void Signals::Send(const SceneObject& object, std::string_view method, const std::string& argument) {
  for (const Ref<Component>& component : object.GetComponents<Component>()) {
    for (auto [entry, last] = Receivers().equal_range(method); entry != last && component; ++entry) {
      Guarded([&] { entry->second(*component, argument); }, method);
    }
  }
}

void Signals::Add(std::string_view name, Receiver receiver) { Receivers().emplace(name, receiver); }

double Signals::ToNumber(const std::string& argument) { return argument.empty() ? 0 : ParseDouble(argument); }

}  // namespace engine
