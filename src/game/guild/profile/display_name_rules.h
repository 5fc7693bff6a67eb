#pragma once

#include "engine/assets/asset.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class InputField;
class WordFilter;
}  // namespace engine

namespace torvane {

/// Decides whether other players may see a name.
class INameValidator {
 public:
  virtual ~INameValidator() = default;
  virtual bool IsValid(std::string_view name) const = 0;
};

/// Makes up a name for a player who has not chosen one.
class INameGenerator {
 public:
  virtual ~INameGenerator() = default;
  virtual std::string GenerateName() = 0;
};

/// The limits of a display name.
class BwfNameValidatorSettings : public Asset {
 public:
  static constexpr char Key[] = "config/profile/name_rules";

  void Describe(Archive& archive) override;

  int MinCharCount = 2;
  int MaxCharCount = 16;
  Shared<WordFilter> BwfManagerPrefab;
};

/// Refuses names that are too short, too long or rude.
class BwfNameValidator : public Object, public virtual INameValidator {
 public:
  bool IsValid(std::string_view displayName) const override;

 private:
  Inject<BwfNameValidatorSettings> _bwfNameValidatorSettings;
};

/// What generated names are made of.
class RandomNameGeneratorSettings : public Asset {
 public:
  static constexpr char Key[] = "config/profile/generated_names";

  void Describe(Archive& archive) override;

  std::vector<std::string> Names;
  int MaxRandomSymbols = 4;
  int MinLetters = 1;
  int MaxLetters = 2;
};

/// Names such as "Wanderer_k42z".
class RandomNameGenerator : public Object, public virtual INameGenerator {
 public:
  std::string GenerateName() override;

 private:
  Inject<RandomNameGeneratorSettings> _randomNameGeneratorSettings;
};

/// Lets into a text field only the characters that match a pattern.
class TmpInputValidator : public Component {
 public:
  TmpInputValidator();
  ~TmpInputValidator() override;

  void Describe(Archive& archive) override;

 private:
  struct Pattern;

  void Start() override;
  void OnDestroy() override;
  char32_t OnValidateInput(const std::string& text, int charIndex, char32_t addedChar);

  Ref<InputField> _inputField;
  std::string _regex;
  /// `_regex` compiled as the first character is typed, rather than again for each one.
  std::unique_ptr<Pattern> _pattern;
};

}  // namespace torvane
