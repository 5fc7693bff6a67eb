/*
 * Runs the log collection service from the container through its start, countdown and send calls,
 * then reads the reports back as files in the persistent folder. With the settings left alone
 * nothing may be written; once enabled, a countdown that runs out writes one report. A separate
 * test checks how sizes are worded.
 */
#include "engine/async/time.h"
#include "engine/base/data_folder.h"
#include "engine/scene/scene_object.h"
#include "game/analytics/analytics_settings.h"
#include "game/analytics/bug_reports/device_report.h"
#include "game/analytics/bug_reports/logs_collection_service.h"
#include "game/guild/profile/user_profile_info.h"
#include "support/game/services_test.h"

namespace torvane {
namespace {

using testing::HasSubstr;

class BugReportTest : public ServicesTest {
 protected:
  // Passing the error code makes a missing folder yield an empty list instead of an exception.
  static std::vector<std::filesystem::path> Reports() {
    std::error_code noFolder;
    return {std::filesystem::directory_iterator(PersistentPath("bug_reports"), noFolder), {}};
  }

  Ref<LogsCollectionService> service = Get<LogsCollectionService>();
  Ref<Component> runner = SceneObject::Create("runner")->AddComponent<Component>();
};

TEST_F(BugReportTest, IsShippedOffAndThenSendsNothingAndLeavesTheLogOn) {
  service->Start();
  service->SendBugReport();
  service->Stop();
  EXPECT_TRUE(Reports().empty());
  EXPECT_TRUE(IsLogEnabled());
}

TEST_F(BugReportTest, ASlowStepUploadsTheLogOnceUnderANameThatCannotLeaveTheBucket) {
  // The log is off by the end of this test, so the guard restores it even if an assertion returns
  // early.
  const ScopeGuard logAgain([] { SetLogEnabled(true); });
  Get<LogsCollectionSettings>()->SetEnabled(true);
  Get<IUserProfileInfoStorage>()->SetUsername("../a\\b\n");
  service->Start();
  LogWarning("stuck");

  service->StopCountDown(service->StartCountDown(runner, 1));
  // The 3 paused seconds do not count: after 1.5 s more the 2 s are not up, after another 1 s they
  // are.
  service->StartCountDown(runner, 2).Forget();
  service->PauseCountDown(true);
  StepSeconds(3);
  service->PauseCountDown(false);
  StepSeconds(1.5f);
  EXPECT_TRUE(Reports().empty());
  StepSeconds(1);
  // The report is already out, so this call must not add a second.
  service->SendBugReport();

  ASSERT_EQ(Reports().size(), 1);
  EXPECT_THAT(Reports()[0].filename().string(), testing::StartsWith(".._a_b__"));
  EXPECT_THAT(ReadFile(Reports()[0]),
              testing::AllOf(HasSubstr("Nakama username: ../a\\b"), HasSubstr("[Warning] stuck\n\n")));
  EXPECT_FALSE(IsLogEnabled());
}

TEST(DeviceReport, ASizeIsToldInStepsOf1024WithADecimalOnlyWhereItHasOne) {
  EXPECT_EQ(GetBytesReadable(1023), "1023 B");
  EXPECT_EQ(GetBytesReadable(1536), "1.5 KB");
  // This is 3 * 1024^3, which does not fit in 32 bits.
  EXPECT_EQ(GetBytesReadable(3'221'225'472), "3 GB");
}

}  // namespace
}  // namespace torvane
