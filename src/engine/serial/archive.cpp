/*
 * Pairs the comma-separated names that the macros spell out with their values, turns enumeration
 * values into names and back, and reads or writes integers and object handles through a
 * `ValueRef`, by the type it carries. `Archive::Fields` and `EnumInfo` split their lists with the
 * same helper, one name for each value, so both lists must run in the same order. A setter returns
 * false for a value that does not fit, where parsing an enumeration throws. The casts at the end
 * rest on the type information of the Itanium C++ ABI.
 */
#include "engine/serial/archive.h"

#include <cxxabi.h>

#include <cstring>
#include <stdexcept>

#include "engine/base/strings.h"
#include "engine/serial/yaml.h"

namespace engine {
namespace {

/// Takes the first name off a list as the preprocessor spells it.
std::string_view TakeName(std::string_view& names) {
  // Without a comma this is `npos`: the rest becomes the name and the list ends up empty. The name
  // is a view into the caller's text, not a copy.
  const size_t comma = names.find(',');
  std::string_view name = names.substr(0, comma);
  names.remove_prefix(comma == names.npos ? names.size() : comma + 1);
  while (name.starts_with(' ')) name.remove_prefix(1);
  while (name.ends_with(' ')) name.remove_suffix(1);
  return name;
}

template <class Signed>
int64_t Load(const void* address, bool isSigned) {
  Signed number;
  std::memcpy(&number, address, sizeof number);
  // The detour through the unsigned type of the same width stops the top bit from spreading: a
  // byte 0xFF gives 255 here, but -1 if signed.
  return isSigned ? int64_t{number} : static_cast<int64_t>(static_cast<std::make_unsigned_t<Signed>>(number));
}

template <class Signed>
bool Store(void* address, bool isSigned, int64_t number) {
  const auto narrow = static_cast<Signed>(number);
  // Reads the narrowed number back before anything is written: 300 comes back from an unsigned
  // byte as 44, so it is refused and the target keeps its old value.
  if (Load<Signed>(&narrow, isSigned) != number) return false;
  std::memcpy(address, &narrow, sizeof narrow);
  return true;
}

}  // namespace

void Archive::Fields(std::string_view commaSeparatedNames, std::initializer_list<ValueRef> values,
                     const FieldOptions& options) {
  if (!Is(options.only)) return;
  for (const ValueRef& value : values) {
    // In a name without a dot, `rfind` gives `npos`, and adding 1 wraps it to 0, which keeps the
    // whole name.
    const std::string_view name = TakeName(commaSeparatedNames);
    // A free Describe writes `record.field`.
    Visit(name.substr(name.rfind('.') + 1), value, options);
  }
}

std::optional<std::string_view> Archive::Shorthand() const {
  const YamlNode* node = Node();
  if (!node || !node->IsScalar()) return std::nullopt;
  return node->Text();
}

void Archive::Fail(std::string_view message) const { throw std::runtime_error(std::string(message)); }

EnumInfo::EnumInfo(std::string_view typeName, std::string_view commaSeparatedNames,
                   std::initializer_list<Number> values)
    : _typeName(typeName) {
  for (const Number& number : values) _members.push_back({TakeName(commaSeparatedNames), number.value});
}

std::string EnumInfo::NameOf(int64_t value) const {
  for (const Member& member : _members) {
    // Where two names share a value, the one listed first wins.
    if (member.value == value) return std::string(member.name);
  }
  return std::to_string(value);
}

std::optional<int64_t> EnumInfo::TryParse(std::string_view text, bool ignoreCase) const {
  const std::string name = Trim(text);
  for (const Member& member : _members) {
    if (ignoreCase ? EqualsIgnoreCase(member.name, name) : member.name == name) return member.value;
  }
  // Numbers are accepted as well, listed or not, since `NameOf` writes a value without a name as
  // one.
  return TryParseInt64(name);
}

int64_t EnumInfo::Parse(std::string_view text, bool ignoreCase) const {
  if (const std::optional<int64_t> value = TryParse(text, ignoreCase)) return *value;
  throw std::invalid_argument(fmt::format("'{}' is not a {}", text, _typeName));
}

int64_t ValueRef::GetInteger() const {
  switch (type->size) {
    case sizeof(int8_t):
      return Load<int8_t>(address, type->isSigned);
    case sizeof(int16_t):
      return Load<int16_t>(address, type->isSigned);
    case sizeof(int32_t):
      return Load<int32_t>(address, type->isSigned);
    default:
      return Load<int64_t>(address, type->isSigned);
  }
}

bool ValueRef::SetInteger(int64_t number) const {
  switch (type->size) {
    case sizeof(int8_t):
      return Store<int8_t>(address, type->isSigned, number);
    case sizeof(int16_t):
      return Store<int16_t>(address, type->isSigned, number);
    case sizeof(int32_t):
      return Store<int32_t>(address, type->isSigned, number);
    default:
      return Store<int64_t>(address, type->isSigned, number);
  }
}

Object* ValueRef::GetObject() const { return type->handle->get(address); }

bool ValueRef::SetObject(Object* object) const {
  void* pointer = object ? CastObject(*object, *type->handle->pointerType) : nullptr;
  // An object of the wrong class leaves the handle as it was; a null one skips the cast and is set
  // as null.
  if (object && !pointer) return false;
  type->handle->set(address, pointer, detail::ControlOf(object));
  return true;
}

const std::type_info& PointeeOf(const std::type_info& pointerType) {
  return *static_cast<const abi::__pointer_type_info&>(pointerType).__pointee;
}

// A handle's class may be only declared where it is described, which rules out dynamic_cast. These two ask the runtime
// what a `catch` of that class would do.
void* CastObject(Object& object, const std::type_info& pointerType) {
  // The address of the whole object, which is what `typeid(object)` describes; `__do_catch` then
  // moves the pointer to the base within it.
  void* pointer = dynamic_cast<void*>(&object);
  return PointeeOf(pointerType).__do_catch(&typeid(object), &pointer, 1) ? pointer : nullptr;
}

bool IsDerivedFrom(const std::type_info& derived, const std::type_info& base) {
  // There is no object to adjust, as only the answer counts. A type passes as derived from itself.
  void* pointer = nullptr;
  return base.__do_catch(&derived, &pointer, 1);
}

}  // namespace engine
