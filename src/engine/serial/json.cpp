#include "engine/serial/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/maths/scalar.h"
#include "engine/base/strings.h"

namespace engine {
namespace {

/// Values are freed and walked by recursion, so their depth must be bounded.
constexpr size_t kMaxDepth = 128;
constexpr int kIndent = 4;

class JsonBuilder final : public nlohmann::json::json_sax_t {
 public:
  Json root;
  std::string error;
  size_t errorOffset = 0;
  /// The parser tells where it stopped only for its own errors, not for this one.
  bool tooDeep = false;

  bool null() override { return Add(Json()); }
  bool boolean(bool value) override { return Add(value); }
  bool number_integer(int64_t value) override { return Add(value); }
  bool number_unsigned(uint64_t value) override { return Add(value); }
  bool number_float(double value, const std::string&) override { return Add(value); }
  bool string(std::string& value) override { return Add(std::move(value)); }
  bool binary(binary_t&) override { return false; }
  bool start_object(size_t) override { return Open(true); }
  bool start_array(size_t) override { return Open(false); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(std::string& name) override {
    _open.back().members.emplace_back(std::move(name), Json());
    return true;
  }

  bool parse_error(size_t offset, const std::string&, const nlohmann::json::exception& exception) override {
    // Only the reason is kept: the rest quotes the text, which may hold a credential.
    constexpr std::string_view kBeforeReason = " - ";
    const std::string_view what = exception.what();
    const size_t reason = what.find(kBeforeReason);
    if (reason == what.npos) {
      error = "malformed JSON";
    } else {
      const size_t from = reason + kBeforeReason.size();
      error = what.substr(from, what.find("; last read") - from);
    }
    errorOffset = offset;
    return false;
  }

 private:
  struct Container {
    bool isObject;
    Json::Array items;
    Json::Object members;
  };

  bool Open(bool isObject) {
    if (_open.size() >= kMaxDepth) {
      error = "nested too deeply";
      tooDeep = true;
      return false;
    }
    _open.push_back({isObject});
    return true;
  }

  bool Close() {
    Container closed = std::move(_open.back());
    _open.pop_back();
    return Add(closed.isObject ? Json(std::move(closed.members)) : Json(std::move(closed.items)));
  }

  bool Add(Json value) {
    if (_open.empty()) {
      root = std::move(value);
    } else if (_open.back().isObject) {
      _open.back().members.back().second = std::move(value);
    } else {
      _open.back().items.push_back(std::move(value));
    }
    return true;
  }

  std::vector<Container> _open;
};

/// Writes a value as nlohmann's dump writes it, to the byte, without copying it into nlohmann's own tree first, as the
/// dump needs: a run's file is a long text, and the copy, every text and name again in a tree of their own, cost more
/// than the writing.
class JsonWriter {
 public:
  JsonWriter(std::string& out, int indent) : _out(out), _indent(indent) {}

  void Write(const Json& json, int depth) {
    if (json.IsObject())
      return WriteList(json.Members(), '{', '}', depth, [this](const auto& member, int inner) {
        WriteText(member.first);
        _out.append(_indent >= 0 ? ": " : ":");
        Write(member.second, inner);
      });
    if (json.IsArray())
      return WriteList(json.Items(), '[', ']', depth, [this](const Json& item, int inner) { Write(item, inner); });
    if (json.IsString()) return WriteText(json.AsString());
    if (json.IsInteger()) return WriteNumber(json.AsInt64());
    if (json.IsNumber()) return WriteNumber(json.AsDouble());
    if (json.IsBool()) return WriteWord(json.AsBool() ? "true" : "false");
    WriteWord("null");
  }

 private:
  template <class List, class WriteOne>
  void WriteList(const List& list, char open, char close, int depth, WriteOne writeOne) {
    _out += open;
    if (list.empty()) {
      _out += close;
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      if (i > 0) _out += ',';
      BreakLine(depth + 1);
      writeOne(list[i], depth + 1);
    }
    BreakLine(depth);
    _out += close;
  }

  void BreakLine(int depth) {
    if (_indent < 0) return;
    _out += '\n';
    _out.append(static_cast<size_t>(depth * _indent), ' ');
  }

  void WriteText(std::string_view text) {
    if (!IsPlain(text)) {
      _out += nlohmann::ordered_json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      return;
    }
    _out += '"';
    _out += text;
    _out += '"';
  }

  /// Whether a text needs no escape, as nearly every one does: printable ASCII without quotes or backslashes, which is
  /// written as it stands. Tested eight bytes at a time, since the texts are most of what a run's file writes.
  static bool IsPlain(std::string_view text) {
    constexpr uint64_t kOnes = 0x0101010101010101, kTops = 0x8080808080808080;
    // Whether a byte is below `bound` (at most 0x80): a borrow can only start at such a byte.
    const auto hasBelow = [](uint64_t word, uint64_t bound) { return (word - kOnes * bound) & ~word & kTops; };
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= text.size(); i += sizeof(uint64_t)) {
      uint64_t word;
      std::memcpy(&word, text.data() + i, sizeof(word));
      if ((word & kTops) | hasBelow(word, 0x20) | hasBelow(word ^ (kOnes * '"'), 1) |
          hasBelow(word ^ (kOnes * '\\'), 1))
        return false;
    }
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(), [](char c) {
      const auto byte = static_cast<unsigned char>(c);
      return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
    });
  }

  void WriteNumber(int64_t value) {
    char digits[24];
    _out.append(digits, std::to_chars(digits, std::end(digits), value).ptr);
  }

  void WriteNumber(double value) {
    if (!std::isfinite(value)) return WriteWord("null");
    // nlohmann's own shortest form, which its dump uses.
    char digits[64];
    _out.append(digits, nlohmann::detail::to_chars(digits, std::end(digits), value));
  }

  void WriteWord(std::string_view word) { _out += word; }

  std::string& _out;
  int _indent;
};

/// The double that prints as the float does: 0.1, not 0.10000000149011612.
double Widen(float value) {
  char digits[32];
  double wide = value;
  std::from_chars(digits, std::to_chars(digits, std::end(digits), value).ptr, wide);
  return wide;
}

/// Just past the bracket that first opens one level more than a value may have.
size_t OffsetOfTooDeep(std::string_view text) {
  size_t depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      // A text's brackets are no nesting: skip to its closing quote, past any escaped one.
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\') ++i;
      }
    } else if (text[i] == '[' || text[i] == '{') {
      if (++depth > kMaxDepth) return i + 1;
    } else if ((text[i] == ']' || text[i] == '}') && depth > 0) {
      --depth;
    }
  }
  return text.size();
}

[[noreturn]] void ThrowExpected(std::string_view what) { throw JsonError(fmt::format("expected {}", what)); }

}  // namespace

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(bool value) : _value(value) {}
Json::Json(int value) : _value(int64_t{value}) {}
Json::Json(unsigned value) : _value(int64_t{value}) {}
Json::Json(int64_t value) : _value(value) {}
Json::Json(uint64_t value) : Json(value > INT64_MAX ? Json(static_cast<double>(value)) : Json(int64_t(value))) {}
Json::Json(float value) : _value(Widen(value)) {}
Json::Json(double value) : _value(value) {}
Json::Json(const char* value) : _value(std::string(value)) {}
Json::Json(std::string_view value) : _value(std::string(value)) {}
Json::Json(std::string value) : _value(std::move(value)) {}
Json::Json(Array value) : _value(std::move(value)) {}
Json::Json(Object value) : _value(std::move(value)) {}
Json::Json(const Json& other) = default;
Json::Json(Json&& other) noexcept = default;
Json::~Json() = default;

// Both go through a temporary, since `other` may be a part of this value.
Json& Json::operator=(const Json& other) { return *this = Json(other); }

Json& Json::operator=(Json&& other) noexcept {
  auto taken = std::move(other._value);
  _value = std::move(taken);
  return *this;
}

Json Json::Parse(std::string_view text, std::string_view source) {
  JsonBuilder builder;
  if (nlohmann::json::sax_parse(text, &builder)) return std::move(builder.root);
  if (builder.tooDeep) builder.errorOffset = OffsetOfTooDeep(text);
  const std::string_view before = text.substr(0, std::max<size_t>(builder.errorOffset, 1) - 1);
  throw JsonError(fmt::format("{}:{}: {}", source, std::ranges::count(before, '\n') + 1, builder.error));
}

std::optional<Json> Json::TryParse(std::string_view text) {
  JsonBuilder builder;
  if (!nlohmann::json::sax_parse(text, &builder)) return std::nullopt;
  return std::optional<Json>(std::move(builder.root));
}

std::string Json::Dump(bool pretty) const {
  std::string text;
  JsonWriter(text, pretty ? kIndent : -1).Write(*this, 0);
  return text;
}

bool Json::AsBool(bool fallback) const {
  if (IsNull()) return fallback;
  if (IsBool()) return std::get<bool>(_value);
  if (IsInteger()) return AsInt64() != 0;
  if (const std::optional<bool> parsed = IsString() ? TryParseBool(AsString()) : std::nullopt) return *parsed;
  ThrowExpected("true or false");
}

int Json::AsInt(int fallback) const {
  const int64_t value = AsInt64(fallback);
  if (!std::in_range<int>(value)) ThrowExpected("a 32-bit number");
  return static_cast<int>(value);
}

int64_t Json::AsInt64(int64_t fallback) const {
  if (IsNull()) return fallback;
  if (IsInteger()) return std::get<int64_t>(_value);
  // No writer of ours puts a fraction in a whole number: one that comes is another's arithmetic (a server's
  // 56.99999999999999 for 57), so it reads as the nearest.
  if (IsNumber() && std::abs(AsDouble()) < 0x1p63) return static_cast<int64_t>(Round(AsDouble()));
  if (const std::optional<int64_t> parsed = IsString() ? TryParseInt64(AsString()) : std::nullopt) return *parsed;
  ThrowExpected("a whole number");
}

float Json::AsFloat(float fallback) const { return static_cast<float>(AsDouble(fallback)); }

double Json::AsDouble(double fallback) const {
  if (IsNull()) return fallback;
  if (IsInteger()) return static_cast<double>(AsInt64());
  if (IsNumber()) return std::get<double>(_value);
  if (IsString()) {
    const auto& text = std::get<std::string>(_value);
    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<double>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
    if (const std::optional<double> parsed = TryParseDouble(text)) return *parsed;
  }
  ThrowExpected("a number");
}

std::string Json::AsString(std::string_view fallback) const {
  if (IsNull()) return std::string(fallback);
  if (IsString()) return std::get<std::string>(_value);
  if (IsNumber() || IsBool()) return Dump();
  ThrowExpected("a text");
}

const Json::Array& Json::Items() const {
  static const Array kEmpty;
  if (IsNull()) return kEmpty;
  if (!IsArray()) ThrowExpected("an array");
  return std::get<Array>(_value);
}

const Json::Object& Json::Members() const {
  static const Object kEmpty;
  if (IsNull()) return kEmpty;
  if (!IsObject()) ThrowExpected("an object");
  return std::get<Object>(_value);
}

size_t Json::Size() const { return IsObject() ? Members().size() : Items().size(); }

const Json* Json::Find(std::string_view name) const {
  if (!IsObject()) return nullptr;
  for (const auto& [key, value] : Members()) {
    if (key == name) return &value;
  }
  return nullptr;
}

const Json& Json::Get(std::string_view name) const {
  static const Json kNull;
  const Json* member = Find(name);
  return member ? *member : kNull;
}

Json& Json::operator[](std::string_view name) {
  if (const Json* member = Find(name)) return const_cast<Json&>(*member);
  if (IsNull()) _value = Object();
  if (!IsObject()) ThrowExpected("an object");
  return std::get<Object>(_value).emplace_back(name, Json()).second;
}

void Json::Add(Json item) {
  if (IsNull()) _value = Array();
  if (!IsArray()) ThrowExpected("an array");
  std::get<Array>(_value).push_back(std::move(item));
}

bool Json::Remove(std::string_view name) {
  auto* members = std::get_if<Object>(&_value);
  return members && std::erase_if(*members, [&](const auto& member) { return member.first == name; }) > 0;
}

bool Json::operator==(const Json& other) const {
  if (IsNumber() && other.IsNumber() && IsInteger() != other.IsInteger()) return AsDouble() == other.AsDouble();
  if (!IsObject() || !other.IsObject()) return _value == other._value;
  return Size() == other.Size() && std::ranges::all_of(Members(), [&](const auto& member) {
           const Json* counterpart = other.Find(member.first);
           return counterpart && *counterpart == member.second;
         });
}

}  // namespace engine
