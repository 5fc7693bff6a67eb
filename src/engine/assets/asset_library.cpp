#include "engine/assets/asset_library.h"

#include <map>
#include <optional>

#include "engine/app/frame.h"
#include "engine/assets/asset.h"
#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/assets/content_reader.h"
#include "engine/assets/prefab_builder.h"
#include "engine/base/checked.h"
#include "engine/base/kept_memory.h"
#include "engine/base/per_app.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

using Loader = Shared<Object> (*)(std::string_view key);

std::map<std::string_view, Loader>& Loaders() {
  static std::map<std::string_view, Loader> loaders;
  return loaders;
}

struct Built {
  Shared<Object> asset;
  /// Loads and copies made through handles that are not released yet.
  int claims = 0;
  /// Whether anything asked for it without a handle, and may hold it anywhere: then it stays.
  bool kept = false;
};

PerApp<std::map<std::string, Built, std::less<>>> builtAssets;
/// Templates whose last handle went while something else still held them: each goes once only the library holds it.
PerApp<std::vector<std::string>> heldAfterRelease;

/// The optional definition that gives each label its keys and folders, for whatever asks by label.
constexpr char kLabels[] = "labels";

/// A label that names neither a key nor a folder with keys in it would find nothing there, in silence.
void CheckLabels(ContentCheck& check) {
  if (!Content::Has(kLabels)) return;
  for (const YamlNode::Entry& label : Content::Definition(kLabels).Entries()) {
    if (!label.value.IsList()) {
      check.Report(label.value.Where(), "a label lists keys and folders: [config/loot]");
      continue;
    }
    for (const YamlNode& keyOrFolder : label.value.Items()) {
      const std::string& name = keyOrFolder.Text();
      if (!Content::Has(name) && Content::Keys(name).empty()) {
        check.Report(keyOrFolder.Where(), fmt::format("'{}' names no key or folder of the content", name));
      }
    }
  }
}

TORVANE_CONTENT_CHECK(CheckLabels);

bool IsOnlyInTheLibrary(const Built& built) {
  return built.claims <= 0 && !built.kept && detail::ObjectAccess::ControlOf(*built.asset)->owners <= 1;
}

void LetGoOfUnheldTemplates() {
  std::vector<std::string>* held = heldAfterRelease.Peek();
  if (!held || held->empty()) return;
  std::erase_if(*held, [](const std::string& key) {
    const auto entry = builtAssets->find(key);
    // Claimed again or kept meanwhile, it is no longer this list's.
    if (entry == builtAssets->end() || entry->second.claims > 0 || entry->second.kept) return true;
    if (!IsOnlyInTheLibrary(entry->second)) return false;
    builtAssets->erase(entry);
    return true;
  });
}
TORVANE_FRAME_STEP(FramePhase::EndOfFrame, 200, LetGoOfUnheldTemplates);

Shared<Object> AskLoaders(std::string_view key, AssetType type) {
  for (const auto& [name, load] : Loaders()) {
    if (name != type.id->fullName && type.id != TypeOf<Object>()) continue;
    if (Shared<Object> asset = load(key)) return asset;
  }
  return nullptr;
}

/// Lists follow one another, and maps join. A single value may be given only once.
YamlNode Joined(const YamlNode& whole, const YamlNode& part) {
  if (whole.IsNull()) return part;
  if (part.IsNull()) return whole;
  if (whole.IsList()) {
    std::vector<YamlNode> items = whole.Items();
    items.insert(items.end(), part.Items().begin(), part.Items().end());
    return whole.MakeList(std::move(items));
  }
  if (!whole.IsMap()) part.Fail(fmt::format("already given at {}", whole.Where()));
  YamlNode joined = whole;
  for (const auto& [key, value] : part.Entries()) {
    const YamlNode* known = whole.Find(key);
    joined = joined.With(key, known ? Joined(*known, value) : value);
  }
  return joined;
}

YamlNode FlattenAt(YamlNode definition, int depth) {
  if (const YamlNode* include = definition.Find("include")) {
    const auto folders = include->As<std::vector<std::string>>();
    definition = definition.Without("include");
    for (const std::string& folder : folders) {
      for (const std::string& key : Content::Keys(folder)) definition = Joined(definition, Content::Definition(key));
    }
  }
  const YamlNode* base = definition.Find("extends");
  if (!base) return definition;
  if (depth > kMaxDefinitionDepth) base->Fail("this extends itself");
  return FlattenAt(Content::Definition(AssetLibrary::KeyOfBase(*base)), depth + 1)
      .Merged(definition.Without("extends"));
}

bool IsConfiguration(YamlNode definition) {
  for (int depth = 0; depth < kMaxDefinitionDepth; ++depth) {
    if (definition.Find("type")) return true;
    const YamlNode* base = definition.Find("extends");
    if (!base || !base->IsScalar() || base->Text().starts_with('$')) break;
    definition = Content::Definition(AssetLibrary::KeyOfBase(*base));
  }
  return false;
}

}  // namespace

std::string AssetLibrary::KeyOfBase(const YamlNode& name) {
  const std::string key = Content::Resolve(name.Text(), name.File());
  if (key.empty()) name.Fail(fmt::format("'{}' names nothing", name.Text()));
  return key;
}

YamlNode AssetLibrary::Flatten(const YamlNode& definition) { return FlattenAt(definition, 0); }

Shared<Object> AssetLibrary::Make(const std::string& key) {
  if (const auto known = builtAssets->find(key); known != builtAssets->end()) return known->second.asset;
  const YamlNode definition = Content::Definition(key);
  const BindingScope outsideAnyPrefab(nullptr);

  // An asset is listed before its fields are read, so that two may refer to each other. Only configurations may keep
  // what they are told at run time, so they are never built twice.
  try {
    if (!IsConfiguration(definition)) {
      PrefabBuilder builder(definition, Content::NameOf(key));
      builtAssets->emplace(key, Built{.asset = builder.Root()});
      builder.Build();
      return builder.Root();
    }
    // Built once and kept for good, often in the middle of a room.
    const KeptMemoryScope kept;
    const YamlNode fields = Flatten(definition);
    const Shared<Object> object = CreateNamedClass(fields.At("type"), AssetType::Of<Object>());
    builtAssets->emplace(key, Built{.asset = object, .kept = true});
    const Shared<Asset> asset = object.As<Asset>();
    if (asset) {
      asset->_name = Content::NameOf(key);
      asset->_assetKey = key;
    }
    fields.Without("type").Read(*object);
    if (asset) asset->OnLoaded();
    return object;
  } catch (...) {
    builtAssets->erase(key);
    throw;
  }
}

namespace {

/// The asset, or the part of a prefab's root, of that class.
Shared<Object> AsType(const Shared<Object>& asset, AssetType type, const std::string& key) {
  if (CastObject(*asset, *type.pointerType)) return asset;
  if (const Shared<SceneObject> prefab = asset.As<SceneObject>()) {
    if (Object* component = FindPart(*prefab, type)) return component;
  }
  throw ContentError(fmt::format("'{}' is not a {}, nor a prefab with one on its root", key, type.id->Name()));
}

/// Where a key leads: the asset that a module's loader supplies, or else the key of the content to build, if any.
struct Location {
  Shared<Object> supplied;
  std::string key;
};

Location Locate(std::string_view key, AssetType type, std::string_view from) {
  if (key.empty()) return {};
  const bool isDefined = Content::Has(key);
  if (!isDefined || type.id != TypeOf<Object>()) {
    if (Shared<Object> supplied = AskLoaders(key, type)) return {std::move(supplied)};
  }
  return {nullptr, isDefined ? std::string(key) : from.empty() ? "" : Content::Resolve(key, from)};
}

}  // namespace

Shared<Object> AssetLibrary::Build(const std::string& key) {
  // What is asked for without a handle stays for good, and is often first asked for in the middle of a room.
  std::optional<KeptMemoryScope> kept;
  if (!builtAssets->contains(key)) kept.emplace();
  Shared<Object> asset = Make(key);
  kept.reset();
  builtAssets->at(key).kept = true;
  return asset;
}

Shared<Object> AssetLibrary::Find(std::string_view key, AssetType type, std::string_view from) {
  const Location location = Locate(key, type, from);
  if (location.key.empty()) return location.supplied;
  return AsType(Build(location.key), type, location.key);
}

AssetLibrary::Claimed AssetLibrary::Claim(std::string_view key, AssetType type) {
  const Location location = Locate(key, type, {});
  if (location.key.empty()) return {location.supplied};
  Shared<Object> asset = AsType(Make(location.key), type, location.key);
  ++builtAssets->at(location.key).claims;
  return {std::move(asset), location.key};
}

void AssetLibrary::Unclaim(std::string_view claimed) {
  const auto entry = builtAssets->find(claimed);
  if (entry == builtAssets->end() || --entry->second.claims > 0 || entry->second.kept) return;
  if (IsOnlyInTheLibrary(entry->second)) return void(builtAssets->erase(entry));
  // Still held somewhere: building it again would make a second template beside it, so it waits for its holder.
  if (!Contains(*heldAfterRelease, entry->first)) heldAfterRelease->push_back(entry->first);
}

void* detail::CastAsset(Object* object, AssetType type) {
  return object ? CastObject(*object, *type.pointerType) : nullptr;
}

Shared<Object> Assets::TryLoad(std::string_view key, AssetType type) { return AssetLibrary::Find(key, type); }

Shared<Object> Assets::Load(std::string_view key, AssetType type) {
  Shared<Object> asset = TryLoad(key, type);
  if (!asset) throw ContentError(fmt::format("'{}' names no {} in content", key, type.id->Name()));
  return asset;
}

Shared<Object> Assets::FindByName(std::string_view folder, std::string_view name, AssetType type) {
  return TryLoad(Content::FindByName(folder, name), type);
}

std::vector<Shared<Object>> Assets::LoadFolder(std::string_view folder) {
  std::vector<Shared<Object>> assets;
  for (const std::string& key : Content::Keys(folder)) assets.push_back(AssetLibrary::Build(key));
  return assets;
}

std::vector<std::string> Assets::KeysWithLabel(std::string_view label) {
  std::vector<std::string> keys;
  if (!Content::Has(kLabels)) return keys;
  for (const std::string& keyOrFolder : Content::Definition(kLabels).Get(label, std::vector<std::string>())) {
    if (Content::Has(keyOrFolder)) keys.push_back(keyOrFolder);
    for (std::string& key : Content::Keys(keyOrFolder)) keys.push_back(std::move(key));
  }
  return keys;
}

bool Assets::AddLoader(TypeId type, Loader load) { return Loaders().emplace(type->fullName, load).second; }

}  // namespace engine
