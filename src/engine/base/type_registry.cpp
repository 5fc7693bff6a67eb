/*
 * Holds one process-wide table of creatable classes, filled by registrations that run before main
 * and then searched by name or by `type_info`. The second index points into the entries of the
 * first, which works because map nodes do not move and nothing is ever removed.
 */
#include "engine/base/type_registry.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/base/errors.h"

namespace engine {
namespace {

struct Tables {
  std::map<std::string, TypeInfo, std::less<>> byName;
  // The program is linked as one image, so each class has one `type_info` and its address will do as a key.
  std::unordered_map<const std::type_info*, const TypeInfo*> byType;
};

// Built on first use, so a registration finds it whatever order the static initialisers of the
// `.cpp` files run in.
Tables& TheTables() {
  static Tables tables;
  return tables;
}

}  // namespace

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  const auto& byName = TheTables().byName;
  const auto found = byName.find(name);
  return found == byName.end() ? nullptr : &found->second;
}

const TypeInfo* TypeRegistry::Of(const std::type_info& type) {
  const auto& byType = TheTables().byType;
  const auto found = byType.find(&type);
  return found == byType.end() ? nullptr : found->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> types;
  for (const auto& [name, type] : TheTables().byName) types.push_back(&type);
  return types;
}

Shared<Object> TypeRegistry::CreateLike(const Object& object) {
  const TypeInfo* type = Of(object);
  if (!type) throw RangeError(fmt::format("{} has no TORVANE_TYPE", object.TypeName()));
  return type->create();
}

const TypeInfo& TypeRegistry::Get(std::string_view name) {
  const TypeInfo* type = Find(name);
  if (!type) throw RangeError(fmt::format("Unknown type '{}'", name));
  return *type;
}

void TypeRegistry::Add(TypeInfo type) {
  Tables& tables = TheTables();
  // Registering the same class again under the same name changes nothing.
  const auto [entry, added] = tables.byName.try_emplace(type.name, type);
  if (!added && *entry->second.type != *type.type) {
    // This runs before main, where there is nobody to catch.
    fmt::print(stderr, "Two classes are registered as '{}'; give one a TORVANE_TYPE_NAMED\n", type.name);
    std::abort();
  }
  // A class with several names keeps the entry that came first, and `Of` reports that one.
  tables.byType.try_emplace(type.type, &entry->second);
}

std::string FullTypeName(const std::type_info& type) {
  // The demangler allocates with malloc, hence `free`. If it fails, the raw name is used.
  const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                         &std::free);
  return name ? name.get() : type.name();
}

// `Name` is a view into the temporary string, so it is copied before the statement ends.
std::string ShortTypeName(const std::type_info& type) { return std::string(TypeTag{FullTypeName(type)}.Name()); }

}  // namespace engine
