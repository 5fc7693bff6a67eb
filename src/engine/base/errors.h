#pragma once

#include <exception>
#include <stdexcept>

namespace engine {

/// An empty or freed handle, or an absent value, was read.
class NullError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// An index lies outside its list, or a key is not in its map.
class RangeError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

/// An object is not of the type that was asked for.
class CastError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Thrown at whoever awaits a cancelled task. It is never logged.
class Cancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "The operation was cancelled."; }
};

}  // namespace engine
