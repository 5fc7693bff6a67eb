#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/type_registry.h"
#include "engine/render/bitmap.h"
#include "engine/render/screen.h"

/// Adds a section to the gallery, from any `.cpp` under tools/content: a `void(Gallery&)` that adds its pages. It runs
/// in a fresh application on a virtual clock, which it may boot the game in.
#define TORVANE_GALLERY(section, function)                                        \
  [[maybe_unused]] static const bool TORVANE_JOIN(kGallerySection, __COUNTER__) = \
      ::torvane::Gallery::AddSection(section, function)

namespace torvane {

/// Pictures of the content: DIR/section/page.png, and contact sheets DIR/section-1.png and so on, numbered as wide as
/// the last (section-01.png when there are ten or more).
class Gallery {
 public:
  /// Draws the pages whose "section/name" contains the filter, and gives the number that failed. Throws if the
  /// filter leaves no page.
  static int Run(const std::filesystem::path& folder, std::string_view filter);
  static bool AddSection(std::string_view name, void (*addPages)(Gallery& gallery));

  /// Calls `setUp` in an empty scene, takes the picture, and unloads the scene. What is thrown, or logged as an error,
  /// fails only this page.
  void Page(std::string_view name, const std::function<void()>& setUp,
            engine::Vector2Int size = engine::Screen::DefaultSize);
  /// Takes a picture of whatever there is now.
  void Shoot(std::string_view name);
  /// Counts the page as failed, and logs why as an error.
  void Fail(std::string_view name, std::string_view reason);
  /// Lets a section skip work for pages that the filter leaves out.
  bool Wants(std::string_view name) const;
  static void Wait(float seconds);

 private:
  struct Thumbnail {
    std::string name;
    engine::Bitmap picture;
  };

  Gallery(std::filesystem::path folder, std::string_view section, std::string_view filter);
  void WriteContactSheets() const;

  std::filesystem::path _folder;
  std::string _section;
  std::string _filter;
  std::vector<Thumbnail> _thumbnails;
  int _failures = 0;
};

}  // namespace torvane
