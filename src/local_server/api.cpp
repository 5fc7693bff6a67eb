/*
 * Collects the server's features and turns a method and path into the handler that answers them.
 * Feature objects put their install functions in a shared list, and constructing an Api runs
 * these, which fill its route table through AddRoute and AddRpc. Find then serves lookups from
 * that table. The JSON helpers refuse bad client input by throwing ApiError.
 */
#include "local_server/api.h"

#include <fmt/format.h>

#include "engine/base/date_time.h"

namespace local_server {
namespace {

constexpr int kMaxJsonDepth = 64;

// The list is a local static so that it exists on first use, even when a Feature in another source
// file is initialised before this one.
std::vector<void (*)(Api&)>& Features() {
  static std::vector<void (*)(Api&)> features;
  return features;
}

/// A posted payload is one JSON string.
std::string PostedPayload(const Call& call) {
  if (call.body.empty()) return {};
  const Json payload = ParseJson(call.body);
  if (!payload.is_string()) throw ApiError(kInvalidArgument, "The payload must be a JSON string.");
  return payload;
}

}  // namespace

std::string Call::Query(const std::string& key, const std::string& fallback) const {
  const auto found = query.find(key);
  return found == query.end() ? fallback : found->second;
}

Json Call::Body() const { return ParseObject(body, "The request body"); }

Json ParseJson(const std::string& text) {
  // Copying and printing recurse, so unbounded nesting would overflow the stack.
  const auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxJsonDepth) throw ApiError(kInvalidArgument, "JSON is nested too deeply.");
    return true;
  };
  return Json::parse(text, limitDepth, false);
}

Json ParseObject(const std::string& text, const char* what) {
  Json json = ParseJson(text);
  // Text that is not JSON comes back as a discarded value, which is no object either, so this one
  // test refuses both.
  if (!json.is_object()) throw ApiError(kInvalidArgument, fmt::format("{} must be a JSON object.", what));
  return json;
}

std::string FormatTime(int64_t seconds) { return engine::DateTime::FromUnixSeconds(seconds).ToIsoString(); }

Api::Api(Database& database) : _database(database) {
  for (const auto install : Features()) install(*this);
}

void Api::AddRoute(const std::string& method, const std::string& path, Access access, RouteHandler handler) {
  // emplace keeps the first route and reports the clash, so a duplicate stops the server's
  // construction instead of replacing a handler.
  if (!_routes.emplace(std::pair(method, path), Route{access, std::move(handler)}).second) {
    throw std::logic_error(fmt::format("Two handlers for {} {}", method, path));
  }
}

// Puts one handler behind two routes: GET takes the payload from the query, POST from a JSON
// string in the body. An absent payload reaches the handler as empty text in both.
void Api::AddRpc(const std::string& id, Access access, RpcHandler handler) {
  const auto answer = [id, handler](const Call& call, const std::string& payload) {
    return Json{{"id", id}, {"payload", handler(call, payload)}};
  };
  AddRoute("GET", "/v2/rpc/" + id, access, [answer](const Call& call) { return answer(call, call.Query("payload")); });
  AddRoute("POST", "/v2/rpc/" + id, access, [answer](const Call& call) { return answer(call, PostedPayload(call)); });
}

const Api::Route& Api::Find(const std::string& method, const std::string& path) const {
  const auto found = _routes.find({method, path});
  if (found == _routes.end()) throw ApiError(kNotFound, "Not found.");
  return found->second;
}

// Only notes the function, as no Api need exist yet. A Feature made after an Api is constructed
// has no effect on that Api.
Feature::Feature(void (*install)(Api&)) { Features().push_back(install); }

}  // namespace local_server
