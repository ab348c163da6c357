// The report files of a run, byte for byte, on a small fixture whose numbers were checked by hand
// and against an independent computation: two chosen segments (3 and 12) of ten readings, shade
// 10 and sky 1010, giving two gaps of light-weighted size 20 and 10 mm over a 200 mm transect.
#include <gtest/gtest.h>

#include <string>

#include "ombralwin/analysis/report_files.h"
#include "ombralwin/app/control_ids.h"
#include "platform/core/cformat.h"
#include "tests/ombralwin/process_test_support.h"

namespace ombral {
namespace {

using test::RunState;
using test::TempFolder;

// Runs one small transect through Process() under several settings and compares the written .lai,
// .fmr and .pfl files, and some of the window labels, with literal texts. ReportFixture builds the
// run; ExpectedLai, ExpectedFmr and kExpectedPfl hold what an ordinary run of it must write, so a
// change to the fixture's readings or settings means working those texts out again. Tests with
// another output path reuse the same texts, and the batch test swaps one line of them. Each test
// creates its TempFolder before Process(), because the run writes to relative names that are then
// read back through the folder.
std::unique_ptr<RunState> ReportFixture() {
  std::vector<std::vector<int>> segments(12, std::vector<int>(10, 10));
  // The vector counts from 0 and the flags below from 1, so segments[2] is segment 3 and
  // segments[11] is segment 12. Together they hold 2 + 3 sky readings out of 20, which gives the
  // gap fraction 5 / 20 = 0.25.
  segments[2] = {10, 10, 10, 10, 10, 1010, 1010, 10, 10, 10};
  segments[11] = {10, 10, 10, 1010, 1010, 1010, 10, 10, 10, 10};
  // Twelve segments need thirteen marker times, one more than the segments they bound.
  auto run = test::MakeRun(test::MakeDataSet(segments, test::MarkerTimes(13)));
  run->data.chosenFlags[3] = run->data.chosenFlags[12] = 1;
  run->data.segmentsPreset = 1;
  run->settings.elementWidth = 10;
  run->settings.markerSpacing = 0.1;  // 10 readings per segment: 10 mm steps
  run->settings.gammaE = 1.43;
  run->settings.alpha = 0.2;
  run->settings.inputPath = "C:\\data\\fixture.omb";
  run->site.forceZenith = 1;
  run->site.forcedZenithAngle = 30;
  return run;
}

// Most of these lines echo the fixture: spacing, GammaE, Alpha, the chosen blocks and the sky
// level 1010. Kme is -ln(0.25) = 1.386, printed as 1.39. The creation date is a literal, so the
// match needs a run whose clock is fixed. The space after each \xB0 also ends the hex escape,
// which would otherwise swallow following hex digits.
const char* const kLaiHeader =
    "\nFile created on March 09, 2024 from file C:\\data\\fixture.omb \n"
    "with Ombral Windows Version 3.9.1"
    "\nData taken on July 15, 2005"
    "\nBlock used:  3  , 12  "
    "\nNeedle-to-shoot ratio (GammaE):    1.43 "
    "\nWoody to total ratio (ALPHA):    0.20"
    "\nDistance between markers:    0.10 m"
    "\nAbove PPFD:  1010.0"
    "\nLatitude: 45.000\xB0 0.000'   0.0'' North"
    "\nLongitude: 75.000\xB0 0.000'   0.0'' West"
    "\nLong Ref: 75.000\xB0 0.000' West"
    "\nLongitude reference time + 1 hour "
    "\nMean interval resolution at sensor  1.00 cm"
    "\n\nThis file provides clumping index OmegaE at various\n"
    "characteristic leaf width in mm and the mean contact number Km\n"
    "Kme = G(SZA) OmegaE LAI/(GammaE*cos(SZA))\n"
    "We can therefore obtain LAI by assuming G(all angles)=0.5:\n"
    "LAI = 2 Kme cos(SZA)*GammaE*(1-Alpha)/Omega\n"
    "For this stand, the effective mean contact number Kme =  1.39\n"
    "Width \tKm \tOld OmegaE\tNew OmegaE\n";

// Kept apart from the table because a run with gap fraction 1 writes exactly this and nothing
// more. Unlike the .lai header it starts without a line break.
const char* const kFmrHeader =
    "File created on March 09, 2024 from file C:\\data\\fixture.omb \n"
    "Ombral Windows Version 3.9.1"
    "\nThese are the final results of gap size distribution of   Fm     Fmr     Fr\n";

// The table has a row every 5 mm from 5 to 200, so 40 rows: three spelled out and 37 from the
// loop.
std::string ExpectedLai() {
  std::string s = kLaiHeader;
  s += "     5\t   2.004\t0.771519\t0.798080\n";
  // With Fm(0) = 0.25 and Fmr(0) = 0.1991 from the .fmr table, the log ratio is 1.386 / 1.614 =
  // 0.859. The old index multiplies it by 1 + (0.25 - 0.1991), giving 0.9027; the new one first
  // divides that difference by 1 - 0.25, giving 0.9172.
  s += "    10\t   1.614\t0.902667\t0.917240 -- This is the clumping index you need\n";
  s += "    15\t   1.390\t0.998272\t0.998577\n";
  // From 20 mm on the random canopy explains every gap: nothing is removed.
  for (int w = 20; w <= 200; w += 5) s += platform::Format("%6d\t   1.386\t1.000000\t1.000000\n", w);
  // PAIe is 2 x 1.386 x cos 30 = 2.40. LAI is 2.40 x 1.43 x (1 - 0.2) / 0.91724 = 2.99, so it uses
  // the new index of the 10 mm row.
  s += "\nMean Solar Zenith Angle in the transect =  30.00\n"
       "PAIe=   2.40   LAI =   2.99\n"
       "W from data: 11.763 mm\n"
       "Mean element width used:    10.0 mm\n";
  return s;
}

// Fmr and Fr both start at exp(-1.614) = 0.1991, with Km from the 10 mm row of the .lai. The
// closing zero row lies one 5 mm step after the last measured one, at 30, while the .pfl puts its
// own at 35.
std::string ExpectedFmr() {
  return std::string(kFmrHeader) +
         "Element width used:  10.0 mm \n"
         "Lambda\tFm\tFmr\tFr\n"
         "    0.0\t  0.250000\t  0.199100\t  0.199100\n"
         "    5.0\t  0.210653\t  0.157083\t  0.160531\n"
         "   10.0\t  0.186788\t  0.131598\t  0.103619\n"
         "   15.0\t  0.122313\t  0.077982\t  0.060509\n"
         "   20.0\t  0.113534\t  0.068760\t  0.033369\n"
         "   25.0\t  0.008208\t  0.008208\t  0.017731\n"
         "   30.0\t  0.000000\t  0.000000\t  0.000000\n"
         "------------------------------------";
}

// F exceeds P by l times the number of gaps at least l long, over the 200 mm transect. At 10 mm
// both gaps count, 10 x 2 / 200 = 0.1; at 15 mm only the larger does, 15 / 200 = 0.075; at 25 mm
// none is left and F equals P.
const char* const kExpectedPfl =
    "File created on March 09, 2024 from file C:\\data\\fixture.omb \nOmbral Windows Version 3.9.1"
    "\nThis file is the output of l in mm, P(l) and F(l) and W(P(l))\n"
    "      0\t0.250000000000000000\t0.250000000000000000\n"
    "      5\t0.160653065971263359\t0.210653065971263348\t 15.67\n"
    "     10\t0.086787944117144245\t0.186787944117144222\t  9.85\n"
    "     15\t0.047313016014842987\t0.122313016014842985\t 10.14\n"
    "     20\t0.013533528323661271\t0.113533528323661273\t -2.81\n"
    "     25\t0.008208499862389881\t0.008208499862389881\t 23.03\n"
    // The row after the last gap size: lambda + 10 and zeros.
    "     35\t0.000000000000000000\t0.000000000000000000\t  0.00\n"
    "\n";

// Only the exact endings .lai and .LAI give the profile a name of its own; any other output path
// in the table sends it to outdefault.pfl. The .fmr name is upper case for .LAI alone.
TEST(ReportFilesTest, NamesFollowTheOutputPathEnding) {
  struct Case {
    const char* output;
    const char* fmr;
    const char* pfl;
  } cases[] = {
      {"/d/site1.lai", "/d/site1.fmr", "/d/site1.pfl"},
      {"/d/SITE1.LAI", "/d/SITE1.FMR", "/d/SITE1.PFL"},
      {"/d/site1.txt", "/d/site1.fmr", "outdefault.pfl"},
      {"/d/site1.Lai", "/d/site1.fmr", "outdefault.pfl"},  // the ending is compared exactly
      {"ab", "ab.fmr", "outdefault.pfl"},                   // no ending to cut: appended
  };
  for (const Case& c : cases) {
    const ReportNames names = ReportFileNames(c.output);
    EXPECT_EQ(names.lai, c.output);
    EXPECT_EQ(names.fmr, c.fmr) << c.output;
    EXPECT_EQ(names.pfl, c.pfl) << c.output;
  }
}

TEST(ReportFilesTest, FixtureReportsAreExact) {
  TempFolder folder;
  auto run = ReportFixture();
  ASSERT_EQ(run->Process(), ProcessOutcome::Done);
  EXPECT_EQ(folder.File("site.lai"), ExpectedLai());
  EXPECT_EQ(folder.File("site.fmr"), ExpectedFmr());
  EXPECT_EQ(folder.File("site.pfl"), kExpectedPfl);

  // The labels of the same run->
  EXPECT_EQ(run->host.Label(ids::kGapFractionLabel), "Gap fraction:   0.250");
  EXPECT_EQ(run->host.Label(ids::kKmeanLabel), "Kmean:    1.386");
  EXPECT_EQ(run->host.Label(ids::kWpLabel), "W(P):   12 mm");  // from the last removal pass
  EXPECT_EQ(run->host.Label(ids::kZenithLabel), "SZA:   30.00\xB0");
  EXPECT_EQ(run->host.Label(ids::kOmegaLabel), "OmegaE:  0.92");
  EXPECT_EQ(run->host.Label(ids::kPaieLabel), "PAIe:   2.40");
  EXPECT_EQ(run->host.Label(ids::kLaiLabel), "LAI:   2.99");
  EXPECT_EQ(run->host.Label(ids::kPpfdAbove), "  1010");
  // Row 1 of the table is the 10 mm width, since row 0 is 5 mm. The index the run reports must be
  // the one in that row.
  EXPECT_DOUBLE_EQ(run->results.clumping.omegaE, run->results.clumping.omegaWTable[1].omegaE);
  EXPECT_EQ(run->results.clumping.omegaWRows, 40);
  EXPECT_EQ(run->results.clumping.omegaWLast, 1);
  // The F plot arrays hold the printed rows 0..5.
  EXPECT_EQ(run->results.clumping.fPlotLast, 5);
  EXPECT_EQ(run->results.clumping.fPlotLastIndex, 5);
  EXPECT_EQ(run->results.clumping.clumpingDone, 1);
}

TEST(ReportFilesTest, UpperCaseOutputPathGivesUpperCaseReports) {
  TempFolder folder;
  auto run = ReportFixture();
  run->settings.outputPath = "SITE.LAI";
  ASSERT_EQ(run->Process(), ProcessOutcome::Done);
  EXPECT_EQ(folder.File("SITE.LAI"), ExpectedLai());
  EXPECT_EQ(folder.File("SITE.FMR"), ExpectedFmr());
  EXPECT_EQ(folder.File("SITE.PFL"), kExpectedPfl);
}

TEST(ReportFilesTest, OtherEndingWritesTheDefaultProfile) {
  TempFolder folder;
  auto run = ReportFixture();
  run->settings.outputPath = "site.txt";
  ASSERT_EQ(run->Process(), ProcessOutcome::Done);
  EXPECT_EQ(folder.File("site.txt"), ExpectedLai());
  EXPECT_EQ(folder.File("site.fmr"), ExpectedFmr());
  EXPECT_EQ(folder.File("outdefault.pfl"), kExpectedPfl);
}

TEST(ReportFilesTest, ZenoraModeCutsTheReportsDown) {
  TempFolder folder;
  auto run = ReportFixture();
  run->settings.zenoraMode = 1;
  ASSERT_EQ(run->Process(), ProcessOutcome::Done);
  EXPECT_EQ(folder.File("site.pfl"), "");  // created and left empty
  EXPECT_EQ(folder.File("site.fmr"), "Results not saved to file to save time ...");
  EXPECT_EQ(folder.File("site.lai"), "PAIe=   2.40   LAI =   2.99\n");
  EXPECT_EQ(run->host.Label(ids::kZenithLabel), "VZA:   30.00\xB0");
  EXPECT_EQ(run->host.Label(ids::kWpLabel), "W(P):   1.18 %");  // tenths of a pixel per cent
  EXPECT_EQ(run->results.clumping.fPlotLast, 0);  // no F table, no plot rows
  EXPECT_EQ(run->results.clumping.clumpingDone, 1);
}

TEST(ReportFilesTest, BatchModeWritesNoProfileAndUsesTheBatchAngle) {
  TempFolder folder;
  auto run = ReportFixture();
  run->settings.batchMode = 1;
  run->settings.batchZenithAngle = 60 * 0.017453292222222222;
  // Arbitrary values set before the run, so that any reset or step of the bar by Process() would
  // show in the checks at the end.
  run->host.headless().ProgressSetRange(ids::kProgress, 0, 77);
  run->host.headless().ProgressSetPos(ids::kProgress, 33);
  ASSERT_EQ(run->Process(), ProcessOutcome::Done);
  EXPECT_FALSE(folder.Has("site.pfl"));
  EXPECT_EQ(folder.File("site.fmr"), ExpectedFmr());
  // PAIe uses the batch angle (cos 60 = half of cos 0); the .lai still prints the solar angle.
  std::string lai = ExpectedLai();
  const std::string normal = "PAIe=   2.40   LAI =   2.99\n";
  // If the ordinary line were missing from the expected text, find would return npos and replace
  // would throw, so this string must stay equal to the one in ExpectedLai.
  lai.replace(lai.find(normal), normal.size(), "PAIe=   1.39   LAI =   1.73\n");
  EXPECT_EQ(folder.File("site.lai"), lai);
  // The progress bar is left alone, and no warning is shown.
  EXPECT_EQ(run->host.headless().State(ids::kProgress).rangeHigh, 77);
  EXPECT_EQ(run->host.headless().ProgressPos(ids::kProgress), 33);
  EXPECT_TRUE(run->host.messages().empty());
}

TEST(ReportFilesTest, GapFractionOneLeavesTheFmrWithItsHeader) {
  TempFolder folder;
  // Open sky everywhere: no reading below 300, so no segment has a believable shade level and the
  // level found (the ceiling 300) is used; every corrected reading is then the whole range.
  auto run = test::MakeRun(test::MakeDataSet({std::vector<int>(10, 1010), std::vector<int>(10, 1010)}, test::MarkerTimes(3)));
  test::ChooseAll(run->data);
  run->settings.inputPath = "C:\\data\\fixture.omb";
  run->settings.markerSpacing = 0.1;
  run->site.forceZenith = 1;
  run->site.forcedZenithAngle = 30;
  ASSERT_EQ(run->Process(), ProcessOutcome::Done);
  EXPECT_EQ(folder.File("site.fmr"), kFmrHeader);
  const std::string lai = folder.File("site.lai");
  const std::string closing =
      "Width \tKm \tOld OmegaE\tNew OmegaE\n"
      "\nMean Solar Zenith Angle in the transect =  30.00\n"
      "PAIe= 0.0   LAI = 0.0\n"
      "W from data: 0.0 mm\n";
  // Guards the subtraction below: the sizes are unsigned, so a shorter file would wrap round and
  // make substr throw instead of failing cleanly.
  ASSERT_GE(lai.size(), closing.size());
  EXPECT_EQ(lai.substr(lai.size() - closing.size()), closing);
  // Each block number is padded to three places, followed by two spaces and joined by a comma, as
  // in the two-digit case of kLaiHeader.
  EXPECT_NE(lai.find("\nBlock used:  1  ,  2  \n"), std::string::npos);
}

}  // namespace
}  // namespace ombral
