#pragma once

namespace engine {

/// How much of the frames a load under way may take, in the platform's words for its threads.
enum class ThreadPriority { Low, BelowNormal, Normal, High };

/// Loads that wait for the next frame, and how the window's loop treats them. A load begun in one frame completes in
/// the next (`Assets`' loads and copies, `SceneManager::LoadSceneAsync`). At `High`, which the game asks for behind its
/// loading screens, the window's loop begins that frame at once, not after waiting out `Application::targetFrameRate`,
/// so that a chain of loads runs as fast as its frames are drawn; below it, the loop keeps the frame rate, and a load
/// waits for the frame in its turn.
class BackgroundLoading {
 public:
  static ThreadPriority Priority();
  static void SetPriority(ThreadPriority priority);

  /// A load has begun that the next frame completes.
  static void NoteWaitingLoad();
  /// Whether a load noted since the last call waits for the next frame at `High`.
  static bool TakeHurry();
};

}  // namespace engine
