// ombral.ini: the exact file text, reading it back, the reader's quirks, and its use at start-up.
#include <gtest/gtest.h>

#include "ombralwin/session/settings_file.h"
#include "transect_test_support.h"

namespace ombral {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// The southern-hemisphere example: everything differs from the start values.
void SouthernSite(SiteSettings& site, AnalysisSettings& settings) {
  settings.markerSpacing = 10;
  settings.elementWidth = 30;
  settings.gammaE = 1.4;
  settings.alpha = 0.2;
  site.latHemisphere = "South";
  site.longHemisphere = "East";
  site.refHemisphere = "East";
  site.summerTime = 0;
  site.referenceTime = 1;
  site.latitudeDeg = 33, site.latitudeMin = 52, site.latitudeSec = 0;
  site.longitudeDeg = 151, site.longitudeMin = 12, site.longitudeSec = 30;
  site.refLongitudeDeg = 150, site.refLongitudeMin = 0;
}

const char* const kSouthernText =
    "\nSPACING\t 10.000"
    "\nWIDTH\t 30.000"
    "\nGAMMA\t 1.400"
    "\nNS \tSouth  "
    "\nWE \tEast  "
    "\nREF_WE \tEast  "
    "\nSUMMER FALSE"
    "\nLATLONG \t33.0000\t52.0000\t 0.0000\t151.0000\t12.0000\t30.0000\t150.0000\t 0.0000"
    "\nALPHA\t 0.200";

class SettingsFileTest : public ::testing::Test {
 protected:
  void Read(const std::string& text) {
    WriteFile(path_, text);
    ReadSettings({path_}, site_, settings_);
  }
  TempDir dir_;
  std::string path_ = dir_.File("ombral.ini");
  SiteSettings site_;
  AnalysisSettings settings_;
};

TEST_F(SettingsFileTest, WritesTheNineEntriesExactly) {
  SiteSettings site;
  AnalysisSettings settings;
  SouthernSite(site, settings);
  WriteSettings({path_}, site, settings);
  EXPECT_EQ(ReadFile(path_), kSouthernText);
}

TEST_F(SettingsFileTest, ReadsBackWhatItWrote) {
  Read(kSouthernText);
  EXPECT_DOUBLE_EQ(settings_.markerSpacing, 10);
  EXPECT_DOUBLE_EQ(settings_.elementWidth, 30);
  EXPECT_DOUBLE_EQ(settings_.gammaE, 1.4);
  EXPECT_DOUBLE_EQ(settings_.alpha, 0.2);
  EXPECT_EQ(site_.latHemisphere, "South");
  EXPECT_EQ(site_.longHemisphere, "East");
  EXPECT_EQ(site_.refHemisphere, "East");
  const double expected[8] = {33, 52, 0, 151, 12, 30, 150, 0};
  const double read[8] = {site_.latitudeDeg,  site_.latitudeMin,  site_.latitudeSec,     site_.longitudeDeg,
                          site_.longitudeMin, site_.longitudeSec, site_.refLongitudeDeg, site_.refLongitudeMin};
  for (int i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(read[i], expected[i]) << i;
  EXPECT_EQ(site_.isSouth, 1);
  EXPECT_EQ(site_.isNorth, 0);
  EXPECT_EQ(site_.lonEast, 1);
  EXPECT_EQ(site_.lonWest, 0);
  EXPECT_EQ(site_.refEast, 1);
  EXPECT_EQ(site_.refWest, 0);
  EXPECT_EQ(site_.summerTime, 0);
  EXPECT_EQ(site_.referenceTime, 1);

  // And the text it writes from those fields is the same text again.
  EXPECT_EQ(SettingsFileText(site_, settings_), kSouthernText);
}

TEST_F(SettingsFileTest, OnlyTheExactWordsCount) {
  Read("\nSPACING\t 10.000\nWIDTH\t 30.000\nGAMMA\t 1.000\nNS \tsouth  \nWE \tWest  \nREF_WE \twest  "
       "\nSUMMER yes\nLATLONG \t45\t0\t0\t75\t0\t0\t75\t0\nALPHA\t 0.000");
  EXPECT_EQ(site_.isSouth, 1);   // "south" is not "North"
  EXPECT_EQ(site_.lonWest, 1);
  EXPECT_EQ(site_.refEast, 1);   // "west" is not "West"
  EXPECT_EQ(site_.summerTime, 0);  // only TRUE keeps the summer clock
  EXPECT_EQ(site_.referenceTime, 1);
  EXPECT_EQ(site_.latHemisphere, "south");
}

TEST_F(SettingsFileTest, ZeroSpacingAndWidthFallBackToTheirDefaults) {
  Read("\nSPACING\t  0.000\nWIDTH\t  0.000\nGAMMA\t 1.000");
  EXPECT_DOUBLE_EQ(settings_.markerSpacing, 10.0);
  EXPECT_DOUBLE_EQ(settings_.elementWidth, 30.0);
}

TEST_F(SettingsFileTest, MissingFileKeepsTheStartValues) {
  settings_.markerSpacing = 0;  // as if start-up had not set it: the zero check still runs
  ReadSettings({dir_.File("none.ini")}, site_, settings_);
  EXPECT_DOUBLE_EQ(settings_.markerSpacing, 10.0);
  EXPECT_DOUBLE_EQ(settings_.elementWidth, 30.0);
  EXPECT_EQ(site_.latHemisphere, "North");
  EXPECT_EQ(site_.summerTime, 1);
}

TEST_F(SettingsFileTest, UnreadableValuesKeepTheirFieldsAndTheScanGoesOnFromThere) {
  // "abc" stops the spacing; the next item skips "abc" as its key word and fails on WIDTH; the
  // one after that skips WIDTH and reads 40 into gammaE. Entries are taken by position.
  Read("\nSPACING\tabc\nWIDTH\t 40.000\nNS \tSouth");
  EXPECT_DOUBLE_EQ(settings_.markerSpacing, 10.0);
  EXPECT_DOUBLE_EQ(settings_.elementWidth, 30.0);
  EXPECT_DOUBLE_EQ(settings_.gammaE, 40.0);
  EXPECT_EQ(site_.latHemisphere, "South");
  EXPECT_EQ(site_.longHemisphere, "West");  // the file ends: the rest stays
  EXPECT_EQ(site_.referenceTime, 1);        // no SUMMER word at all
}

TEST_F(SettingsFileTest, TheSecondPlaceIsUsedWhenTheFirstCannotBeOpened) {
  WriteFile(dir_.File("blocker"), "a file where a folder should be");
  const std::vector<std::string> places = {dir_.File("blocker") + "/ombral.ini", dir_.File("second.ini")};
  SiteSettings site;
  AnalysisSettings settings;
  SouthernSite(site, settings);
  WriteSettings(places, site, settings);
  EXPECT_EQ(ReadFile(dir_.File("second.ini")), kSouthernText);
  ReadSettings(places, site_, settings_);
  EXPECT_EQ(site_.latHemisphere, "South");
}

class SettingsAtStartTest : public testing::DialogTest {};

TEST_F(SettingsAtStartTest, StartUpShowsTheFileAndProcessStoresIt) {
  SiteSettings site;
  AnalysisSettings settings;
  SouthernSite(site, settings);
  settings.elementWidth = 55.5;
  WriteSettings({SettingsPath()}, site, settings);
  Start();
  EXPECT_EQ(ui().GetText(ids::kElementWidth), "55.5");
  EXPECT_EQ(ui().GetText(ids::kGammaE), "1.4");
  EXPECT_EQ(ui().GetText(ids::kLongitudeDeg), "151");
  EXPECT_EQ(ui().GetText(ids::kAlpha), "0.2");
  EXPECT_TRUE(ui().GetCheck(ids::kSouth));
  EXPECT_FALSE(ui().GetCheck(ids::kNorth));
  EXPECT_TRUE(ui().GetCheck(ids::kLonEast));
  EXPECT_TRUE(ui().GetCheck(ids::kRefEast));
  EXPECT_TRUE(ui().GetCheck(ids::kReferenceTime));
  EXPECT_FALSE(ui().GetCheck(ids::kSummerTime));

  // Process stores the settings as read, before it finds that it has nothing to process.
  ui().TypeText(ids::kElementWidth, "42");
  ui().Click(ids::kProcess);
  EXPECT_NE(ReadFile(SettingsPath()).find("WIDTH\t 42.000"), std::string::npos);

  // A session told to leave the file alone (the command line without --save-settings) does.
  CTransectSession session(clock_);
  session.Start();
  session.SetStoreSettingsFile(false);
  FormFields fields = session.Fields();
  fields.elementWidth = 77;
  RunObserver quiet;
  EXPECT_EQ(session.Process(fields, quiet).outcome, ProcessOutcome::CannotProcess);
  EXPECT_NE(ReadFile(SettingsPath()).find("WIDTH\t 42.000"), std::string::npos);
  session.SetStoreSettingsFile(true);
  EXPECT_EQ(session.Process(fields, quiet).outcome, ProcessOutcome::CannotProcess);
  EXPECT_NE(ReadFile(SettingsPath()).find("WIDTH\t 77.000"), std::string::npos);
}

}  // namespace
}  // namespace ombral
