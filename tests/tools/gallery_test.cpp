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

/// Pictures over half as wide as a contact sheet and over a quarter as tall, three to a sheet: ten sheets.
constexpr int kWidePages = 28;

void AddWidePages(Gallery& gallery) {
  for (int page = 0; page < kWidePages; ++page) gallery.Page(std::to_string(page), [] {}, {960, 400});
}

TORVANE_GALLERY("gallery_sheets_test", AddWidePages);

TEST(GalleryTest, APageFailsOnWhatIsThrownAndOnWhatAFrameOnlyLogs) {
  const TemporaryFolder folder;
  EXPECT_EQ(Gallery::Run(folder.Path(), "gallery_test/"), 2);
  EXPECT_TRUE(FileExists(folder.Path() / "gallery_test" / "drawn.png"));
}

// The contact sheets sort by name in their order: the tenth does not come before the second.
TEST(GalleryTest, ContactSheetsAreNumberedAsWideAsTheLast) {
  const TemporaryFolder folder;
  EXPECT_EQ(Gallery::Run(folder.Path(), "gallery_sheets_test/"), 0);
  for (const char* sheet : {"gallery_sheets_test-01.png", "gallery_sheets_test-02.png", "gallery_sheets_test-10.png"})
    EXPECT_TRUE(FileExists(folder.Path() / sheet)) << sheet;
  EXPECT_FALSE(FileExists(folder.Path() / "gallery_sheets_test-1.png"));
  EXPECT_FALSE(FileExists(folder.Path() / "gallery_sheets_test-11.png"));
}

}  // namespace
}  // namespace torvane
