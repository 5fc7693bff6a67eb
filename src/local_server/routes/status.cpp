// Whether the server is there, and what time it is.

#include "local_server/api.h"

namespace local_server {
namespace {

constexpr int64_t kSecondsPerDay = 24 * 60 * 60;

Json Time(const Call& call) {
  return {{"current_time_utc", FormatTime(call.now)},
          {"day_start_utc", FormatTime(call.now - call.now % kSecondsPerDay)}};
}

const Feature status([](Api& api) {
  api.AddRoute("GET", "/healthcheck", Access::Anyone, [](const Call&) { return Json::object(); });
  api.AddRoute("GET", "/v2/time", Access::Session, Time);
  api.AddRpc("check_connection", Access::SessionOrHttpKey,
             [](const Call&, const std::string& payload) { return payload; });
});

}  // namespace
}  // namespace local_server
