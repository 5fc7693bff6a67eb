#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/base/errors.h"
#include "engine/base/strings.h"

namespace services {

/// The server refused a call, or could not be reached (both codes are then -1).
class ApiResponseException : public std::runtime_error {
 public:
  /// The text, which gets logged, quotes the message on one line and cut short: it may be any reply of the server's.
  explicit ApiResponseException(std::string message, int64_t statusCode = -1, int grpcStatusCode = -1)
      : std::runtime_error(fmt::format("ApiResponseException(StatusCode={}, Message='{}', GrpcStatusCode={})",
                                       statusCode, engine::QuoteForLog(message), grpcStatusCode)),
        StatusCode(statusCode),
        Message(std::move(message)),
        GrpcStatusCode(grpcStatusCode) {}

  int64_t StatusCode;
  /// The server's own text, whole.
  std::string Message;
  int GrpcStatusCode;
};

/// The statuses that the game tells apart.
inline constexpr int kHttpBadRequest = 400;
inline constexpr int kHttpUnauthorized = 401;
inline constexpr int kHttpConflict = 409;
inline constexpr int kHttpInternalError = 500;

/// The server did not answer in time. Callers treat it like any other cancellation.
class RequestTimedOut : public engine::Cancelled {
 public:
  explicit RequestTimedOut(std::string text) : _text(std::move(text)) {}

  const char* what() const noexcept override { return _text.c_str(); }

 private:
  std::string _text;
};

}  // namespace services
