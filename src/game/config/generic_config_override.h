/*
 * Picks a value for a key from a default and a list of exceptions. A record asks its overrides in
 * turn through Contains and takes GetOverride of the first that agrees. TObjectKey matches one key
 * and TObjectKeys any of several, and the aliases at the end fix the usual combinations. Values
 * are returned by reference into the record, so it must outlive their use.
 */
#pragma once

#include <algorithm>

#include "engine/assets/asset_reference.h"
#include "game/battle/room/environment/environment_type.h"
#include "game/prelude.h"

namespace torvane {

/// A value that takes the place of a default for some keys.
template <class TKey, class TObject>
class IObjectPair {
 public:
  virtual ~IObjectPair() = default;
  virtual bool Contains(const TKey& key) const = 0;
  virtual const TObject& GetOverride() const = 0;
};

// The value type comes first here but second in IObjectPair, so the arguments swap places in the
// base.
template <class TObject, class TOverrideKey>
struct TObjectKey : IObjectPair<TOverrideKey, TObject> {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, Key, OverrideValue); }
  bool Contains(const TOverrideKey& key) const override { return Key == key; }
  const TObject& GetOverride() const override { return OverrideValue; }

  TOverrideKey Key{};
  TObject OverrideValue{};
};

template <class TObject, class TOverrideKey>
struct TObjectKeys : IObjectPair<TOverrideKey, TObject> {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, Keys, OverrideValue); }
  // An empty list matches no key, so such an override never applies.
  bool Contains(const TOverrideKey& key) const override { return std::ranges::find(Keys, key) != Keys.end(); }
  const TObject& GetOverride() const override { return OverrideValue; }

  std::vector<TOverrideKey> Keys;
  TObject OverrideValue{};
};

/// A keyed value with variants by a second key, such as a monster that looks different in some environments.
template <class TObject, class TKey, class TOverrideType, class TOverrideKey>
struct GenericConfigOverrideT {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, Key, DefaultValue, Overrides); }

  /// The first override that applies, or the default.
  const TObject& GetOverride(const TOverrideKey& key) const {
    // Order decides when overrides overlap: with {X, Y} giving A before {Y} giving B, the key Y
    // gives A.
    for (const TOverrideType& candidate : Overrides) {
      if (candidate.Contains(key)) return candidate.GetOverride();
    }
    return DefaultValue;
  }

  // Looks through defaults and overrides alike, whatever their keys. The constraint leaves it out
  // for values that are not asset references themselves, such as a vector of them.
  static bool IsContainsAsset(const std::vector<GenericConfigOverrideT>& records, std::string_view guid)
    requires std::is_base_of_v<AssetReference, TObject>
  {
    const auto names = [&](const TOverrideType& candidate) { return candidate.GetOverride().Key() == guid; };
    return std::ranges::any_of(records, [&](const GenericConfigOverrideT& record) {
      return record.DefaultValue.Key() == guid || std::ranges::any_of(record.Overrides, names);
    });
  }

  // GetOverride does not look at this key: the caller has to have chosen the record by it.
  TKey Key{};
  TObject DefaultValue{};
  std::vector<TOverrideType> Overrides;
};

template <class TObject>
using OverridesBySingleString =
    GenericConfigOverrideT<TObject, std::string, TObjectKey<TObject, std::string>, std::string>;

using AssetReferenceGameObjectOverridesBySingleString = OverridesBySingleString<AssetReferenceGameObject>;
using MultipleAssetReferenceGameObjectsOverridesBySingleString =
    OverridesBySingleString<std::vector<AssetReferenceGameObject>>;
using AssetReferenceGameObjectOverridesByStringWithMultipleEnvironments =
    GenericConfigOverrideT<AssetReferenceGameObject, std::string,
                           TObjectKeys<AssetReferenceGameObject, EnvironmentType>, EnvironmentType>;

}  // namespace torvane
