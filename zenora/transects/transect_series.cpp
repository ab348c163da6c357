#include "zenora/transects/transect_series.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/cformat.h"
#include "platform/core/filesystem.h"
#include "platform/core/path_identity.h"
#include "platform/core/text_file.h"
#include "zenora/image/gamma.h"
#include "zenora/image/geometry.h"
#include "zenora/image/raw_image.h"
#include "zenora/transects/circle_sampling.h"
#include "zenora/transects/exchange_file.h"
#include "zenora/transects/series_names.h"
#include "zenora/transects/transect_fields.h"

namespace zenora {
namespace {

constexpr int kLargestAzimuthTenths = 3600;  // position 17999 × 0.2, rounded

// What every circle of a run shares: the azimuth field of each table position, the azimuth in
// tenths of a degree (position × 0.2, to the nearest, halves going down).
struct AzimuthFields {
  std::vector<std::string> byTenths;
  std::vector<int> tenthsOfPosition;

  AzimuthFields() : byTenths(kLargestAzimuthTenths + 1), tenthsOfPosition(SamplingTable::kPositions) {
    for (int a = 0; a <= kLargestAzimuthTenths; ++a) byTenths[static_cast<std::size_t>(a)] = AzimuthField(a);
    for (int i = 0; i < SamplingTable::kPositions; ++i)
      tenthsOfPosition[static_cast<std::size_t>(i)] = NearestHalfDown(i * 0.2).value_or(0);
  }
  const std::string& At(int position) const {
    return byTenths[static_cast<std::size_t>(tenthsOfPosition[static_cast<std::size_t>(position)])];
  }
};

// The reading line of every grey level for one ring's thresholds, made once per ring of a run.
class ValueLines {
 public:
  explicit ValueLines(const SeriesInput& input) : input_(input) {}
  const std::array<std::string, kGreyLevels>& ForRing(int ring) {
    const std::size_t k = static_cast<std::size_t>(ring);
    if (!made_[k]) {
      const GreyLevelTable gap = MixedFractionTable(input_.minThreshold[k], input_.maxThreshold[k], input_.gamma, kTransectGapScale);
      for (int v = 0; v < kGreyLevels; ++v) {
        const std::size_t g = static_cast<std::size_t>(v);
        lines_[k][g] = input_.gammaGap ? GapValueLine(gap[g]) : GreyValueLine(v);
      }
      made_[k] = true;
    }
    return lines_[k];
  }

 private:
  const SeriesInput& input_;
  std::array<bool, kMaxRings> made_{};
  std::array<std::array<std::string, kGreyLevels>, kMaxRings> lines_;
};

// The readings of circle z with their segment markers, appended to `body`; counts every grey
// level written into `histogram`.
void AppendCircleReadings(const SeriesInput& input, const SamplingTable& table, int z,
                          const std::array<std::string, kGreyLevels>& valueLines, const std::string& markerLine,
                          const AzimuthFields& azimuthFields, std::array<float, 256>& histogram, std::string& body) {
  const std::string zenithField = ZenithField(z);
  const long long interval = input.markerInterval;
  const double markerReach = 9.9 * input.markerInterval;
  long long segments = 0;
  const std::int32_t* row = table.Row(z);
  for (int i = 0; i < SamplingTable::kPositions; ++i) {
    const std::int32_t v = row[i];
    // Only grey levels are ever stored; anything else (the empty mark) is no reading.
    if (v < 0 || v > 255) continue;
    histogram[static_cast<std::size_t>(v)] += 1;
    // At most one marker per reading: after a gap wider than the interval the markers catch up
    // one reading at a time. Signed arithmetic: the reading may lie behind the last marker.
    const long long degree = i / 50;
    if (10.0 * static_cast<double>(degree - interval * segments) > markerReach) {
      body += markerLine;
      ++segments;
    }
    const std::string& value = valueLines[static_cast<std::size_t>(v)];
    const std::string& azimuth = azimuthFields.At(i);
    char line[32];  // at most "\n00100" + " 0045" + " 3600"
    std::memcpy(line, value.data(), value.size());
    std::memcpy(line + value.size(), zenithField.data(), zenithField.size());
    std::memcpy(line + value.size() + zenithField.size(), azimuth.data(), azimuth.size());
    body.append(line, value.size() + zenithField.size() + azimuth.size());
  }
}

// A histogram file that cannot be created is skipped without a message.
bool WriteHistogramFile(const std::string& path, const std::array<float, 256>& histogram) {
  platform::TextWriter file;
  if (!file.Open(path)) return false;
  std::string text;
  for (int g = 0; g < 256; ++g)
    text += platform::Format("\n%d %4.0f", g, static_cast<double>(histogram[static_cast<std::size_t>(g)]));
  file.Write(text);
  return true;
}

}  // namespace

std::optional<std::string> SeriesRefusal(const SeriesInput& input) {
  if (!(input.stepDeg >= 1)) return "Step must be at least 1 degree";
  auto inRange = [](float angle) { return angle >= 0.0f && angle <= 90.0f; };
  if (!inRange(input.fromAngle) || !inRange(input.toAngle)) return "Zenith angles must lie between 0 and 90 degrees";
  if (input.ringCount < 1 || input.ringCount > kMaxRings) return "Number of rings must lie between 1 and 10";
  return std::nullopt;
}

int CircleRing(int z, int ringCount, int previousRing) {
  // k × 90/N <= z < (k + 1) × 90/N, compared exactly as k × 90 <= z × N < (k + 1) × 90.
  if (z < 0 || ringCount < 1) return previousRing;
  const int k = z * ringCount / 90;
  return k < ringCount ? k : previousRing;
}

std::vector<int> SeriesCircles(float fromAngle, float toAngle, double stepDeg) {
  std::vector<int> circles;
  // A step below one degree would never leave its first circle (SeriesRefusal refuses it).
  if (!(stepDeg >= 1)) return circles;
  const float beyond = toAngle + 1.0f;
  for (double next = static_cast<int>(fromAngle); next < beyond; next = std::trunc(next + stepDeg))
    circles.push_back(static_cast<int>(next));
  return circles;
}

SeriesSummary WriteTransectSeries(const SeriesInput& input, SamplingTable& table,
                                  std::array<float, 256>& imageHistogram, const SeriesHooks& hooks) {
  SeriesSummary summary;
  if (std::optional<std::string> refusal = SeriesRefusal(input)) {
    hooks.report.Warning(*refusal);
    summary.refused = true;
    return summary;
  }
  SeriesReport& report = hooks.report;
  // A photo named OmbralWin.zen beside its series would be replaced by the exchange file.
  if (platform::SameFile(kExchangeFileName, input.inputFileName)) {
    report.Warning(platform::OutputOverInputMessage({kExchangeFileName, input.inputFileName}));
    summary.refused = true;
    return summary;
  }

  table.Clear();
  if (input.exchangeFile && WriteExchangeFile(input.fromAngle, input.toAngle, input.stepDeg, input.gamma))
    summary.filesWritten.push_back(kExchangeFileName);

  const int firstCircle = static_cast<int>(input.fromAngle);
  report.ProgressStart(firstCircle, static_cast<int>(input.toAngle + 3.0f),
                       static_cast<int>(std::min(input.stepDeg, 1000.0)));
  report.ProgressAdvance();
  report.ProgressAdvance();

  SampleCircles(input, table);

  const AzimuthFields azimuthFields;
  ValueLines valueLines(input);
  const std::string base = SeriesBaseName(input.inputFileName);
  const bool histogramFiles = IsRawPath(input.inputFileName);  // raw images only
  std::string body;
  body.reserve(static_cast<std::size_t>(SamplingTable::kPositions) * 16);
  int ring = 0;
  // A step of 2.6 visits 10, 12, 14, ... (each next circle is trunc(z + step)), while the
  // exchange file rounds that step to 3, so the transect analyser looks for other folders. Kept
  // as it is: the two files have always been read that way.
  for (const int z : SeriesCircles(input.fromAngle, input.toAngle, input.stepDeg)) {
    summary.circles.push_back(z);
    report.ProgressAdvance();
    report.CircleStarted(z);
    ring = CircleRing(z, input.ringCount, ring);

    const std::string folder = CircleFolderName(z);
    platform::MakeDirectory(folder);
    platform::TextWriter file;
    const std::string path = platform::JoinPath(folder, TransectFileName(base, z));
    if (!file.Open(path)) {
      report.Warning("Cannot save data to file");
      continue;
    }
    imageHistogram.fill(0.0f);
    const std::string stamp = platform::FormatTime(hooks.clock.Now(), "%Y-%m-%d %H:%M:%S");
    body.clear();
    body += "9999 " + stamp;
    AppendCircleReadings(input, table, z, valueLines.ForRing(ring), "\n9999 " + stamp, azimuthFields,
                         imageHistogram, body);
    body += "\n\n";
    file.Write(body);
    file.Close();
    ++summary.transectFiles;
    summary.filesWritten.push_back(path);

    if (histogramFiles) {
      const std::string histogramPath = platform::JoinPath(folder, HistogramFileName(base, z));
      if (WriteHistogramFile(histogramPath, imageHistogram)) {
        ++summary.histogramFiles;
        summary.filesWritten.push_back(histogramPath);
      }
    }
  }
  report.ProgressReset();
  return summary;
}

}  // namespace zenora
