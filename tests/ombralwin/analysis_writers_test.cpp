// The writers read the result structs only: a hand-made result gives exact texts, whatever run (if
// any) made it. The .lai closing lines by branch, the .fmr F table (closed, cut, empty), the
// result texts by how far a run got, and the .sts/.sta texts of Process Segments and of an angle.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "ombralwin/analysis/report_files.h"
#include "ombralwin/analysis/result_labels.h"
#include "ombralwin/multiangle/angle_analysis.h"
#include "ombralwin/multiangle/process_segments.h"
#include "ombralwin/multiangle/series_table.h"

namespace ombral {
namespace {

// A finished run of two grid widths, the second matching, with a two-row F table.
struct WriterFixture {
  AnalysisResults results;
  AnalysisSettings settings;
  SiteSettings site;
  TransectDataSet data;
  WriterFixture() {
    // The ordinary mode, in which all three texts are written in full. Tests that need the short
    // form set the flag to 1 themselves.
    settings.zenoraMode = 0;
    results.stage = RunStage::Finished;
    // The figures do not follow from one another on purpose of the check: 0.916 is -ln(0.4), but 2
    // x 0.916 x cos(0.5) would be 1.61, not 1.25. A writer that worked PAIe out again instead of
    // printing the stored value would fail.
    results.indices = LeafAreaIndices{0.4, 0.4, 0.916, 3.1, 1.25, 2.5, IndexBranch::LeafArea};
    // In radians; the texts show it in degrees, 0.5 x 180 / pi = 28.65.
    results.solar.solarZenith = 0.5;
    results.solar.passes = SolarZenith{0.4, 0.6, 0.5, true, false};
    results.gaps.wFromData = 36.5;
    // Differs from wFromData so that the two cannot be mixed up: the .lai prints 36.500 from that
    // field, and the label prints 37 mm from this one.
    results.gaps.widthEstimate = 37.0;
    ClumpingResults& c = results.clumping;
    c.ran = true;
    c.elementWidth = 10;
    c.omegaE = 0.55;
    c.omegaEUsed = 0.55;
    c.meanWidthUsed = 10;
    c.clumpingDone = 1;
    // Each row holds the width, Km, the old index, the new index and whether this width matched.
    // The last flag adds the "clumping index you need" remark to the printed line.
    c.widthRows = {{5, 0.5, 0.7, 0.6, false}, {10, 0.75, 0.65, 0.55, true}};
    // The fields say whether a table exists, how many measured rows it has, and whether the row
    // limit cut it. The row count must agree with the plot entries filled below, because the
    // writer takes its values from them.
    c.fTable = FTableExtent{true, 2, false};
    // Entry i is the row for lambda = 5 x i mm, so these two lines are the rows for 0 and 5.
    c.fPlotFm[0] = 0.4, c.fPlotFmr[0] = 0.3, c.fPlotFr[0] = 0.35;
    c.fPlotFm[1] = 0.2, c.fPlotFmr[1] = 0.1, c.fPlotFr[1] = 0.15;
  }
  // Builds the input anew at each call, so a test can change the fixture between two calls and the
  // next text follows the change.
  ReportInput In() const { return {results, settings, site, data}; }
};

TEST(ReportWritersTest, LaiClosingLinesFollowTheBranch) {
  WriterFixture f;
  f.settings.zenoraMode = 1;  // only the rows a photo series reads
  struct Case {
    IndexBranch branch;
    bool zenora;
    std::string text;
  } cases[] = {
      {IndexBranch::LeafArea, true, "PAIe=   1.25   LAI =   2.50\n"},
      {IndexBranch::NoCanopy, true, ""},
      {IndexBranch::NoSite, true, ""},
  };
  for (const Case& c : cases) {
    f.results.indices.branch = c.branch;
    EXPECT_EQ(LaiText(f.In()), c.text) << static_cast<int>(c.branch);
  }
  // Outside Zenora mode the rows of the grid and the closing lines follow the header.
  f.settings.zenoraMode = 0;
  // The loop above left the branch at NoSite, so it has to be put back before the full text is
  // checked.
  f.results.indices.branch = IndexBranch::LeafArea;
  const std::string lai = LaiText(f.In());
  // Only the end of the file is compared, from the column titles on; the header before it depends
  // on settings this fixture leaves at their defaults.
  const std::string tail =
      "Width \tKm \tOld OmegaE\tNew OmegaE\n"
      "     5\t   0.500\t0.700000\t0.600000\n"
      "    10\t   0.750\t0.650000\t0.550000 -- This is the clumping index you need\n"
      "\nMean Solar Zenith Angle in the transect =  28.65\n"
      "PAIe=   1.25   LAI =   2.50\n"
      "W from data: 36.500 mm\n"
      "Mean element width used:    10.0 mm\n";
  ASSERT_GE(lai.size(), tail.size());
  EXPECT_EQ(lai.substr(lai.size() - tail.size()), tail);
  f.results.indices.branch = IndexBranch::NoCanopy;
  // With no clumping run the grid rows vanish although widthRows is still filled. The closing
  // lines turn into fixed 0.0 texts even though the indices still hold 1.25 and 2.50.
  f.results.clumping.ran = false;
  const std::string none = LaiText(f.In());
  const std::string noneTail =
      "Width \tKm \tOld OmegaE\tNew OmegaE\n"
      "\nMean Solar Zenith Angle in the transect =  28.65\nPAIe= 0.0   LAI = 0.0\nW from data: 0.0 mm\n";
  EXPECT_EQ(none.substr(none.size() - noneTail.size()), noneTail);
}

// The closing zero row stands at 5 mm times the row count: 10.0 after two rows, 0.0 when there are
// none. A table cut by the row limit ends with the dashes alone.
TEST(ReportWritersTest, FmrTableIsClosedCutOrEmpty) {
  WriterFixture f;
  const std::string head = "Element width used:  10.0 mm \nLambda\tFm\tFmr\tFr\n";
  struct Case {
    const char* name;
    FTableExtent extent;
    std::string table;
  } cases[] = {
      {"closed after its rows", {true, 2, false},
       "    0.0\t  0.400000\t  0.300000\t  0.350000\n    5.0\t  0.200000\t  0.100000\t  0.150000\n"
       "   10.0\t  0.000000\t  0.000000\t  0.000000\n------------------------------------"},
      {"cut by the row limit: no closing row", {true, 2, true},
       "    0.0\t  0.400000\t  0.300000\t  0.350000\n    5.0\t  0.200000\t  0.100000\t  0.150000\n"
       "------------------------------------"},
      {"no measured F: the closing row alone", {true, 0, false},
       "    0.0\t  0.000000\t  0.000000\t  0.000000\n------------------------------------"},
      {"no width matched", {false, 0, false}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.results.clumping.fTable = c.extent;
    const std::string fmr = FmrText(f.In());
    // The element width and column titles come even when no width matched, so everything after
    // them is the table and is compared to the very end of the text.
    const size_t at = fmr.find(head);
    ASSERT_NE(at, std::string::npos) << fmr;
    EXPECT_EQ(fmr.substr(at + head.size()), c.table);
  }
  // In Zenora mode the .fmr is one fixed sentence and the profile is empty, whatever the results
  // hold.
  f.settings.zenoraMode = 1;
  EXPECT_EQ(FmrText(f.In()), "Results not saved to file to save time ...");
  EXPECT_EQ(ProfileText(f.In()), "");
}

TEST(ResultLabelsTest, TextsFollowHowFarTheRunGot) {
  WriterFixture f;
  // A result with only its stage set stands for a run that ended early.
  const ResultTexts reset = ProcessLabels([] {
    AnalysisResults r;
    r.stage = RunStage::Started;
    return r;
  }(), false);
  // A slot can hold a text, even a blank one that wipes the label, or no text at all, which leaves
  // the label as it was. The first four are wiped here and the next two are left.
  EXPECT_EQ(reset[ResultText::Lai], "LAI: ");
  EXPECT_EQ(reset[ResultText::Paie], "PAIe: ");
  EXPECT_EQ(reset[ResultText::WidthEstimate], " ");
  EXPECT_EQ(reset[ResultText::OmegaE], "OmegaE:  ");
  EXPECT_FALSE(reset[ResultText::GapFraction]);  // an early end leaves the earlier texts
  EXPECT_FALSE(reset[ResultText::Zenith]);

  // Gap fraction, width, PAIe and LAI follow the branch. Kmean and OmegaE keep their stored values
  // in all three, even for NoCanopy, where the gap fraction reads 1.0.
  struct Case {
    IndexBranch branch;
    const char *gap, *kmean, *width, *omega, *paie, *lai;
  } cases[] = {
      {IndexBranch::LeafArea, "Gap fraction:   0.400", "Kmean:    0.916", "W(P):   37 mm", "OmegaE:  0.55",
       "PAIe:   1.25", "LAI:   2.50"},
      {IndexBranch::NoSite, "Gap fraction:   0.400", "Kmean:    0.916", "W(P):   37 mm", "OmegaE:  0.55", "PAIe: ",
       "LAI:  "},
      {IndexBranch::NoCanopy, "Gap fraction: 1.0", "Kmean:    0.916", " ", "OmegaE:  0.55", "PAIe: 0.0", "LAI: 0.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.branch));
    f.results.indices.branch = c.branch;
    const ResultTexts t = ProcessLabels(f.results, false);
    EXPECT_EQ(t[ResultText::GapFraction], c.gap);
    EXPECT_EQ(t[ResultText::Kmean], c.kmean);
    EXPECT_EQ(t[ResultText::WidthEstimate], c.width);
    EXPECT_EQ(t[ResultText::Zenith], "SZA:   28.65\xB0");
    EXPECT_EQ(t[ResultText::OmegaE], c.omega);
    EXPECT_EQ(t[ResultText::Paie], c.paie);
    EXPECT_EQ(t[ResultText::Lai], c.lai);
  }
  // A gap fraction that is not a number has no contact number to show.
  f.results.indices.unclamped = std::numeric_limits<double>::quiet_NaN();
  // The contact number itself is still 0.916 here; the unclamped gap fraction alone decides that
  // it is blanked.
  EXPECT_EQ(ProcessLabels(f.results, false)[ResultText::Kmean], " ");

  // A later operation's texts replace an earlier's only where it gives one.
  ResultTexts shown = ProcessLabels(f.results, false);
  ResultTexts later;
  // An empty string counts as a given text, so it clears the label, while the slots left unset in
  // later keep what was shown.
  later[ResultText::Kmean] = "";
  shown.Overlay(later);
  EXPECT_EQ(shown[ResultText::Kmean], "");
  EXPECT_EQ(shown[ResultText::Zenith], "SZA:   28.65\xB0");
}

TEST(SegmentWritersTest, ProcessSegmentsTablesFromTheirFigures) {
  SegmentsFigures f;
  f.gammaE = 1.2;
  f.alpha = 0.1;
  f.zenithDeg = 57;
  // In order: segment number, file name, PAIe, OmegaE, LAI and gap fraction. The table shows the
  // file name in its Segment column, not the number.
  f.segments = {{2, "site_1.lai", 1.5, 0.75, 2.25, 0.4}, {5, "site_2.lai", 1.0, 1.0, 1.0, 1.0}};
  f.summary = SegmentSummary{0.5, 1.4, 1.25, 1.8, 0.6, 1.12, 0.78, 0.875};
  f.laiCLX = 1.62;
  EXPECT_EQ(SegmentsTableText(f),
            "Segment\tPAIe\tOmegaE\tGammaE\tAlpha\tLAI\tGapFraction\n"
            "site_1.lai\t 1.500\t0.750\t1.200\t  0.10\t 2.250\t 0.400\n"
            "site_2.lai\t 1.000\t1.000\t1.200\t  0.10\t 1.000\t 1.000\n" +
                SegmentSummaryText(f.summary));
  // The column after 1.250 is laiCLX, 1.620, and not the summary's own fourth figure of 1.8; the
  // other summary figures are printed in their order.
  EXPECT_EQ(SegmentsSummaryLineText(f), "\n 57.0\t 0.500\t 1.400\t 1.250\t 1.620\t 0.600\t 1.120\t 0.780\t 0.875\n");
  const ResultTexts t = SegmentsLabels(f);
  EXPECT_EQ(t[ResultText::Lai], "LAI(CLX):   1.62");
  EXPECT_EQ(t[ResultText::Paie], "PAIe:   1.40");
  EXPECT_EQ(t[ResultText::OmegaE], "OmegaCLX:  0.78");
  EXPECT_EQ(t[ResultText::GapFraction], "Gap fraction:   0.500");
  // Kmean is cleared because this operation has no such figure, while the zenith label gets no
  // text and keeps the earlier one.
  EXPECT_EQ(t[ResultText::Kmean], "");
  EXPECT_FALSE(t[ResultText::Zenith]);
}

TEST(SegmentWritersTest, AngleTablesFromTheirFigures) {
  AngleReport a;
  a.report = "T45.lai";
  a.gammaE = 1;
  a.alpha = 0.5;
  a.thetaDeg = 45;
  // The third figure is stored before the woody part is taken off: with Alpha 0.5, 1.6 prints as
  // 0.800 and 0.5 as 0.250.
  a.rows = {{1, AngleSegment{0.8, 0.9, 1.6, 0.3}}, {3, AngleSegment{0.5, 1, 0.5, 0.6}}};
  a.summary = SegmentSummary{0.45, 0.7, 0.65, 0.525, 0.8, 1.077, 0.667, 0.95};
  EXPECT_EQ(AngleSegmentsTableText(a),
            "File\tSegment\tPAIe\tOmegaE\tGammaE\tAlpha\tLAI\tP\n"
            "T45.lai\t1\t 0.800\t0.900\t1.000\t  0.50\t 0.800\t 0.300\n"
            "T45.lai\t3\t 0.500\t1.000\t1.000\t  0.50\t 0.250\t 0.600\n" +
                SegmentSummaryText(a.summary));
  // 0.525 is the mean of the two printed LAI values, (0.800 + 0.250) / 2.
  EXPECT_EQ(AngleSummaryText(a), AngleSummaryLine(45, a.summary, 0.525));
}

TEST(SeriesWritersTest, LabelsPointToTheTableOnlyWhenOneWasWritten) {
  SeriesSummary s;
  s.laiCC57 = 1.89;
  s.millerLai = 1.79;
  s.cc57 = 0.85;
  // Without a table the zenith slot gets no text. With one, the zenith, PAIe and LAI slots
  // together read as one sentence naming the file, so their wording has to be changed together.
  const ResultTexts none = SeriesLabels(s, std::nullopt);
  EXPECT_EQ(none[ResultText::GapFraction], "  LAI(57.3):  1.89 ");
  EXPECT_EQ(none[ResultText::OmegaE], "  LAI(Miller):  1.79 ");
  EXPECT_EQ(none[ResultText::Kmean], "OmegaE(57.3):  0.85 ");
  EXPECT_FALSE(none[ResultText::Zenith]);
  const ResultTexts table = SeriesLabels(s, std::string("OmbralWin.tab"));
  EXPECT_EQ(table[ResultText::Zenith], "See output file");
  EXPECT_EQ(table[ResultText::Paie], " OmbralWin.tab");
  EXPECT_EQ(table[ResultText::Lai], "for more results  ");
  EXPECT_EQ(table[ResultText::WidthEstimate], "  ");
}

}  // namespace
}  // namespace ombral
