#include "engine/app/command_line.h"

#include <fmt/format.h>

#include "engine/base/strings.h"

namespace engine {

int Refuse(std::string_view program, std::string_view reason, int status) {
  fmt::print(stderr, "{}: {}\n", program, reason);
  return status;
}

std::string UnexpectedArguments(const std::vector<std::string>& words) {
  return fmt::format("The following argument{} not expected: {}", words.size() > 1 ? "s were" : " was",
                     Join(" ", words));
}

}  // namespace engine
