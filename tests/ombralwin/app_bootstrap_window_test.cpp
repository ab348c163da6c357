// Bootstrap in the window on the headless Ui: Process Segments with the box ticked shows the
// intervals `process-segments --bootstrap N` gives the whole selection, leaves the labels and
// the segment tables as an unticked run writes them, and an unticked box never reads its field.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "command_test_support.h"
#include "platform/core/cformat.h"
#include "transect_test_support.h"

namespace ombral {
namespace {

namespace fs = std::filesystem;

constexpr int kIntervals[] = {ids::kGapFractionInterval, ids::kOmegaInterval, ids::kPaieInterval, ids::kLaiInterval};

class BootstrapWindowTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    fs::copy_file(fs::path(CANOPY_SOURCE_DIR) / "examples" / "canopy.omb", work_.File("canopy.omb"));
    Start();
    Load(work_.File("canopy.omb"));
    ui().Click(ids::kAll);
    ui().SetText(ids::kLatitudeDeg, "45");
  }
  std::vector<std::string> Intervals() {
    std::vector<std::string> shown;
    for (int id : kIntervals) shown.push_back(ui().GetText(id));
    return shown;
  }
  std::string Labels() {
    std::string shown;
    for (int id : {ids::kGapFractionLabel, ids::kOmegaLabel, ids::kPaieLabel, ids::kLaiLabel}) shown += ui().GetText(id) + "\n";
    return shown;
  }
};

TEST_F(BootstrapWindowTest, ProcessSegmentsShowsTheWholeSelectionsIntervals) {
  // Unticked: a field it would refuse does not stop the run, and nothing is shown.
  ui().SetText(ids::kResamples, "x");
  ui().Click(ids::kProcessSegments);
  EXPECT_EQ(Intervals(), std::vector<std::string>(4, ""));
  const std::string plain = Labels();
  const std::string table = testing::ReadFile(work_.File("canopy.sts"));
  ASSERT_FALSE(table.empty());

  ui().SetCheck(ids::kBootstrap, true);
  ui().SetText(ids::kResamples, "300");
  const std::size_t shown = messages().size();
  ui().Click(ids::kProcessSegments);
  EXPECT_EQ(Labels(), plain);
  EXPECT_EQ(testing::ReadFile(work_.File("canopy.sts")), table);

  std::ostringstream out, err;
  ASSERT_EQ(testing::RunOmbralwin({"process-segments", work_.File("canopy.omb"), "--latitude", "45", "--bootstrap",
                                   "300", "--json"},
                                  out, err),
            0)
      << err.str();
  const nlohmann::json b = nlohmann::json::parse(out.str()).at("bootstrap");
  const auto label = [&](const char* name, const char* key) {
    return platform::Format("%s 95%%: %.3f - %.3f", name, b.at(key).at("low").get<double>(),
                            b.at(key).at("high").get<double>());
  };
  EXPECT_EQ(Intervals(), (std::vector<std::string>{label("Gap fraction", "gap_fraction"), label("OMEGAe", "omega_e"),
                                                   label("PAIe", "paie"), label("LAI", "lai")}));
  EXPECT_EQ(messages().size(), shown) << "no message of its own";

  // Without a site the window shows no PAIe nor LAI, and neither interval.
  ui().SetText(ids::kLatitudeDeg, "0");
  ui().SetText(ids::kLongitudeDeg, "0");
  ui().Click(ids::kProcess);
  const std::vector<std::string> noSite = Intervals();
  EXPECT_EQ(noSite[0].rfind("Gap fraction 95%: ", 0), 0u) << noSite[0];
  EXPECT_EQ(noSite[2], "");
  EXPECT_EQ(noSite[3], "");
}

}  // namespace
}  // namespace ombral
