// The report store: a report kept again within an operation is written once with its last text,
// every file written whole through the checked writer, a failed file stops the flush there (the
// files after it unwritten, the old file intact), and runs through the store leave the bytes of
// runs whose reports are written straight away.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ombralwin/analysis/report_store.h"
#include "tests/ombralwin/process_test_support.h"

namespace ombral {
namespace {

using test::TempFolder;

TEST(ReportStoreTest, AReportKeptAgainIsWrittenOnceWithItsLastText) {
  TempFolder folder;
  CReportStore store;
  store.Put("site.lai", "first run, a longer text than the second\n");
  store.Put("site.fmr", "fmr\n");
  store.Put("site.lai", "second 2\n");
  // Nothing is on disk until the flush.
  EXPECT_FALSE(folder.Has("site.lai"));
  EXPECT_EQ(store.Flush(), std::nullopt);
  EXPECT_EQ(folder.File("site.lai"), "second 2\n");
  EXPECT_EQ(folder.File("site.fmr"), "fmr\n");
  EXPECT_TRUE(store.Empty());
  // Written in the order first kept, each once, by full name.
  ASSERT_EQ(store.Written().size(), 2u);
  EXPECT_EQ(store.Written()[0], (folder.path() / "site.lai").string());
  EXPECT_EQ(store.Written()[1], (folder.path() / "site.fmr").string());

  // After a flush the next text replaces the file again.
  store.Put("site.lai", "third\n");
  EXPECT_EQ(store.Flush(), std::nullopt);
  EXPECT_EQ(folder.File("site.lai"), "third\n");
  EXPECT_EQ(store.Written().size(), 2u);
}

TEST(ReportStoreTest, AFileThatCannotBeWrittenStopsTheFlushAndKeepsTheOldFiles) {
  TempFolder folder;
  platform::WriteWholeFile("old.fmr", "old report\n", nullptr);
  CReportStore store;
  store.Put("first.lai", "first\n");
  store.Put("no-such-folder/site.lai", "lost\n");
  store.Put("old.fmr", "never written\n");
  const std::optional<std::string> error = store.Flush();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->rfind("Cannot write no-such-folder/site.lai: ", 0), 0u) << *error;
  EXPECT_EQ(folder.File("first.lai"), "first\n");
  EXPECT_FALSE(folder.Has("no-such-folder"));
  EXPECT_EQ(folder.File("old.fmr"), "old report\n");  // after the failure: left as it was
  ASSERT_EQ(store.Written().size(), 1u);
  EXPECT_TRUE(store.Empty());
  // No temporary is left beside the files.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_FALSE(platform::IsWholeFileTemporaryName(entry.path().filename().string())) << entry.path();
}

TEST(ReportStoreTest, DiscardWritesNothing) {
  TempFolder folder;
  CReportStore store;
  store.Put("site.lai", "text\n");
  store.Discard();
  EXPECT_EQ(store.Flush(), std::nullopt);
  EXPECT_FALSE(folder.Has("site.lai"));
  EXPECT_TRUE(store.Written().empty());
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
  if (store) {
    EXPECT_EQ(store->Flush(), std::nullopt);
  }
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
