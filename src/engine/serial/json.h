#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/serial/archive.h"

namespace engine {

/// Malformed JSON, or a value of the wrong kind.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A JSON value of any shape. Members keep their order, and integers stay exact.
///
///     Json body = Json::Object{{"id", id}, {"tags", Json::Array{"a", "b"}}};
///     body["score"] = 12;
///     int rank = Json::Parse(text).Get("record").Get("rank").AsInt();
class Json {
 public:
  using Array = std::vector<Json>;
  using Object = std::vector<std::pair<std::string, Json>>;

  Json();
  Json(std::nullptr_t);
  Json(bool value);
  Json(int value);
  Json(unsigned value);
  Json(int64_t value);
  Json(uint64_t value);
  Json(float value);
  Json(double value);
  Json(const char* value);
  Json(std::string_view value);
  Json(std::string value);
  Json(Array value);
  Json(Object value);
  Json(const Json& other);
  Json(Json&& other) noexcept;
  Json& operator=(const Json& other);
  Json& operator=(Json&& other) noexcept;
  ~Json();

  /// Throws JsonError, with `source` (a file's name) and the line.
  static Json Parse(std::string_view text, std::string_view source = "JSON");
  static std::optional<Json> TryParse(std::string_view text);
  std::string Dump(bool pretty = false) const;

  bool IsNull() const { return std::holds_alternative<std::monostate>(_value); }
  bool IsBool() const { return std::holds_alternative<bool>(_value); }
  bool IsInteger() const { return std::holds_alternative<int64_t>(_value); }
  bool IsNumber() const { return IsInteger() || std::holds_alternative<double>(_value); }
  bool IsString() const { return std::holds_alternative<std::string>(_value); }
  bool IsArray() const { return std::holds_alternative<Array>(_value); }
  bool IsObject() const { return std::holds_alternative<Object>(_value); }

  /// Null gives the fallback; numbers and their texts convert both ways; anything else throws JsonError.
  bool AsBool(bool fallback = false) const;
  int AsInt(int fallback = 0) const;
  int64_t AsInt64(int64_t fallback = 0) const;
  float AsFloat(float fallback = 0) const;
  double AsDouble(double fallback = 0) const;
  std::string AsString(std::string_view fallback = {}) const;

  /// Null counts as empty; any other kind throws JsonError.
  const Array& Items() const;
  const Object& Members() const;
  size_t Size() const;

  /// The member, or a null pointer when there is none or this is no object.
  const Json* Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  /// The member, or a null value.
  const Json& Get(std::string_view name) const;
  const Json& operator[](std::string_view name) const { return Get(name); }
  /// The member, added if missing. Null becomes an object.
  Json& operator[](std::string_view name);
  /// Null becomes an array.
  void Add(Json item);
  bool Remove(std::string_view name);

  bool operator==(const Json& other) const;

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, Array, Object> _value;
};

struct JsonOptions {
  JsonOptions(Dialect form = Dialect::Plain) : dialect(form) {}

  JsonOptions Pretty() const {
    JsonOptions options = *this;
    options.pretty = true;
    return options;
  }
  JsonOptions WithTypeTags() const {
    JsonOptions options = *this;
    options.typeTags = true;
    return options;
  }
  JsonOptions From(std::string_view file) const {
    JsonOptions options = *this;
    options.source = file;
    return options;
  }

  Dialect dialect;
  bool pretty = false;
  /// Tag every object with "$type". Without this, only an object of another class than its field's is tagged.
  bool typeTags = false;
  /// What errors call the text.
  std::string_view source = "JSON";
};

inline const JsonOptions kPlainJson(Dialect::Plain);
inline const JsonOptions kGeneralJson(Dialect::General);
inline const JsonOptions kServerJson(Dialect::Server);

namespace detail {
Json WriteJson(ValueRef value, const JsonOptions& options);
void ReadJson(const Json& json, ValueRef value, const JsonOptions& options);
}  // namespace detail

template <class T>
Json ToJsonValue(const T& value, const JsonOptions& options = {}) {
  return detail::WriteJson(const_cast<T&>(value), options);
}

/// `ToJson(save, kPlainJson.Pretty())`, `ToJson(run, kGeneralJson.WithTypeTags())`, `ToJson(request, kServerJson)`.
template <class T>
std::string ToJson(const T& value, const JsonOptions& options = {}) {
  return ToJsonValue(value, options).Dump(options.pretty);
}

/// Reads into what exists: missing members keep their values, and the object behind a `Shared` stays the same one.
template <class T>
void FromJsonOverwrite(std::string_view text, T& value, const JsonOptions& options = {}) {
  detail::ReadJson(Json::Parse(text, options.source), value, options);
}

template <class T>
T FromJsonValue(const Json& json, const JsonOptions& options = {}) {
  T value{};
  detail::ReadJson(json, value, options);
  return value;
}

/// Unknown members are ignored and missing ones keep their defaults. Throws JsonError, also for an empty text.
template <class T>
T FromJson(std::string_view text, const JsonOptions& options = {}) {
  return FromJsonValue<T>(Json::Parse(text, options.source), options);
}

}  // namespace engine
