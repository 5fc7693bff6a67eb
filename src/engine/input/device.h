#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/maths/geometry.h"

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// The machine around the game. Without a window nothing reaches the desktop: the clipboard is the game's own, and an
/// address is only noted.
class Device {
 public:
  static std::string Clipboard();
  static void SetClipboard(const std::string& text);

  /// Hands an http, https or mailto address to the desktop's program for it: the browser, or the mail program. Any
  /// other is refused, with a warning. Tells whether a program is known to take it.
  static bool OpenUrl(const std::string& url);
  static const std::vector<std::string>& OpenedUrls();
  /// For tests of a desktop that has no program for an address.
  static void SetOpensUrls(bool opens);

  /// Bytes free on the disk of the data folder.
  static int64_t FreeSpace();
  /// The loopback counts as a network, since the game's own server is on it.
  static NetworkReachability Reachability();

  /// The part of the screen that no notch or rounded corner hides: on a desktop, all of it.
  static Rect SafeArea();
  static float Dpi();

  static std::string Name();
  static std::string Model();
  static std::string ProcessorType();
  /// The language and country that the player prefers, as "en_US"; empty if unknown.
  static std::string SystemLanguage();
  static std::string OperatingSystem();
  static int MemoryMegabytes();
  static int ProcessorCount();
};

}  // namespace engine
