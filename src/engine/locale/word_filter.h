#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"

namespace engine {

/// Finds rude words in what players type. Only whole words count, so that "Scunthorpe" and "Assassin" pass.
class WordFilter : public Asset {
 public:
  void Describe(Archive& archive) override;

  bool ContainsBadWord(std::string_view text);
  /// With an asterisk for each letter of the rude words.
  std::string ReplaceBadWords(std::string_view text);

 private:
  const std::vector<std::string>& Phrases();

  /// Content files, each a JSON list of words and phrases. They are read at the first question.
  std::vector<std::string> _lists;
  std::vector<std::string> _phrases;
  bool _read = false;
};

}  // namespace engine
