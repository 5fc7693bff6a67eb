#pragma once

#include <string>

#include "engine/serial/archive.h"
#include "engine/serial/clone.h"

namespace engine {

/// The base of configuration assets: objects that content defines with a `type`, loaded once and shared.
class Asset : public Object, public Unclonable {
 public:
  /// The last part of its key. Copies keep it.
  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  /// Runs once, when content has filled in the fields. It doesn't run for copies.
  virtual void OnLoaded() {}

  bool IsSharedByCopies() const override { return !_assetKey.empty(); }
  void OnCopiedFrom(const Object& original) override { _name = static_cast<const Asset&>(original)._name; }

 private:
  friend class AssetLibrary;

  std::string _name;
  /// Empty for a copy, and for an asset made in code or written inside another.
  std::string _assetKey;
};

}  // namespace engine
