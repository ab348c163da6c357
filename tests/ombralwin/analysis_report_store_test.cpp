// The report store: a report opened again within an operation keeps only its last text, the file
// exists from the first open on, and runs through the store leave the bytes of runs that write
// their files straight away.
#include <gtest/gtest.h>

#include <string>

#include "ombralwin/analysis/report_store.h"
#include "tests/ombralwin/process_test_support.h"

namespace ombral {
namespace {

using test::TempFolder;

TEST(ReportStoreTest, AReportOpenedAgainEndsWithTheLastTextWrittenOnce) {
  TempFolder folder;
  CReportStore store;
  {
    platform::TextWriter w;
    ASSERT_TRUE(store.Open("site.lai", w));
    w.Write("first run, a longer text than the second\n");
  }
  // Written whole when flushed: nothing of it is on the disk before (its temporary aside).
  EXPECT_FALSE(folder.Has("site.lai"));
  {
    platform::TextWriter w;
    ASSERT_TRUE(store.Open("site.lai", w));
    w.Printf("second %d\n", 2);
  }
  store.Flush();
  EXPECT_EQ(folder.File("site.lai"), "second 2\n");

  // After a flush the next open starts a fresh file again.
  {
    platform::TextWriter w;
    ASSERT_TRUE(store.Open("site.lai", w));
    w.Write("third\n");
  }
  store.Flush();
  EXPECT_EQ(folder.File("site.lai"), "third\n");
}

TEST(ReportStoreTest, AFileThatCannotBeCreatedFailsEachTimeAndKeepsNothing) {
  TempFolder folder;
  CReportStore store;
  platform::TextWriter w;
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_FALSE(store.Open("no-such-folder/site.lai", w));
    EXPECT_FALSE(w.IsOpen());
  }
  // Once the folder exists, the next open creates the file.
  std::filesystem::create_directory(folder.path() / "no-such-folder");
  ASSERT_TRUE(store.Open("no-such-folder/site.lai", w));
  w.Write("now\n");
  w.Close();
  store.Flush();
  EXPECT_EQ(folder.File("no-such-folder/site.lai"), "now\n");
}

// Process Segments may write thousands of reports: the store keeps only a bounded number open,
// and a report opened again after the store let it go still ends with its last text.
TEST(ReportStoreTest, ManyReportsStayWithinTheHeldLimitAndEndWithTheirLastText) {
  TempFolder folder;
  CReportStore store;
  const int count = static_cast<int>(kMaxHeldReports) * 2 + 3;
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < count; ++i) {
      platform::TextWriter w;
      ASSERT_TRUE(store.Open("seg_" + std::to_string(i) + ".lai", w));
      w.Printf("round %d report %d\n", round, i);
    }
  store.Flush();
  for (int i = 0; i < count; ++i)
    EXPECT_EQ(folder.File("seg_" + std::to_string(i) + ".lai"), "round 1 report " + std::to_string(i) + "\n");
}

// A series angle in small: the whole selection with its .pfl, then each segment alone in batch
// mode on the same report names, first written straight, then through a store.
void RunsOfOneAngle(CReportStore* store) {
  canopy_sim::CanopyParams p;
  p.segments = 3;
  p.readingsPerSegment = 400;
  p.seed = 11;
  auto run = test::MakeRun(test::FromSimulation(canopy_sim::Simulate(p)));
  test::ChooseAll(run->data);
  run->settings.elementWidth = 30;
  run->site.forceZenith = 1;
  run->site.forcedZenithAngle = 35;
  run->host.store = store;
  EXPECT_EQ(run->Process(), ProcessOutcome::Done);
  run->settings.batchMode = 1;
  run->settings.wLoop = 0;
  for (int seg = 1; seg <= 3; ++seg) {
    run->data.chosenFlags.fill(0);
    run->data.chosenFlags[static_cast<size_t>(seg)] = 1;
    EXPECT_EQ(run->Process(), ProcessOutcome::Done);
  }
  if (store) store->Flush();
}

TEST(ReportStoreTest, RunsThroughTheStoreLeaveTheSameBytesAsRunsWrittenStraight) {
  std::string straight[3], stored[3];
  const char* names[3] = {"site.lai", "site.fmr", "site.pfl"};
  {
    TempFolder folder;
    RunsOfOneAngle(nullptr);
    for (int i = 0; i < 3; ++i) straight[i] = folder.File(names[i]);
  }
  {
    TempFolder folder;
    CReportStore store;
    RunsOfOneAngle(&store);
    for (int i = 0; i < 3; ++i) stored[i] = folder.File(names[i]);
  }
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_NE(straight[i], "<missing>");
    EXPECT_GT(straight[i].size(), 0u);
    EXPECT_EQ(stored[i], straight[i]);
  }
}

}  // namespace
}  // namespace ombral
