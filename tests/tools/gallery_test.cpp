// The gallery, on pages of its own.

#include "content/gallery/gallery.h"

#include <gtest/gtest.h>

#include "engine/async/waits.h"
#include "engine/base/data_folder.h"
#include "engine/base/files.h"

namespace torvane {
namespace {

using namespace engine;

/// What a screen does whose filling fails in a later frame, where nobody awaits it.
Task<> FillLater() {
  co_await NextFrame();
  throw std::runtime_error("The screen could not fill itself");
}

void AddTestPages(Gallery& gallery) {
  gallery.Page("drawn", [] {});
  gallery.Page("throws", [] { throw std::runtime_error("The screen is missing"); });
  gallery.Page("fails in a frame", [] { FillLater().Forget(); });
}

TORVANE_GALLERY("gallery_test", AddTestPages);

TEST(GalleryTest, APageFailsOnWhatIsThrownAndOnWhatAFrameOnlyLogs) {
  const TemporaryFolder folder;
  EXPECT_EQ(Gallery::Run(folder.Path(), "gallery_test/"), 2);
  EXPECT_TRUE(FileExists(folder.Path() / "gallery_test" / "drawn.png"));
}

}  // namespace
}  // namespace torvane
