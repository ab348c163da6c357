#include "zenora/transects/transect_series.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/cformat.h"
#include "platform/core/filesystem.h"
#include "platform/core/path_identity.h"
#include "platform/core/whole_file.h"
#include "zenora/image/gamma.h"
#include "zenora/image/geometry.h"
#include "zenora/image/raw_image.h"
#include "zenora/transects/circle_plan.h"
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
void AppendCircleReadings(const SeriesInput& input, const CCirclePlan& plan, const std::vector<std::uint8_t>& levels, int z,
                          const std::array<std::string, kGreyLevels>& valueLines, const std::string& markerLine,
                          const AzimuthFields& azimuthFields, std::array<float, 256>& histogram, std::string& body) {
  const std::string zenithField = ZenithField(z);
  const long long interval = input.markerInterval;
  const double markerReach = 9.9 * input.markerInterval;
  long long segments = 0;
  // The positions that hold a pixel, in increasing position, with the pixels' grey levels.
  const std::span<const CCirclePlan::Sample> samples = plan.Circle(z);
  const std::uint8_t* level = levels.data() + plan.Offset(z);
  for (const CCirclePlan::Sample& sample : samples) {
    const int i = sample.position;
    const std::uint8_t v = *level++;
    histogram[v] += 1;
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

// The files of the series written ahead of their renames. Each is synced by a thread of its own
// as soon as it is written, so that the disk takes several at once, and they are put in place in
// the order written, each only once every one before it is: the files in place, the messages and
// the summary are those of putting each file in place before the next is written, whatever fails.
// The caller settles them before anything a later failure could not undo (a folder made, a
// message given) and at the end.
class CPendingFiles {
 public:
  static constexpr std::size_t kMaxPending = 16;  // files syncing at once

  CPendingFiles(SeriesReport& report, SeriesSummary& summary, std::array<float, 256>& histogram)
      : report_(report), summary_(summary), histogram_(histogram) {}
  CPendingFiles(const CPendingFiles&) = delete;
  CPendingFiles& operator=(const CPendingFiles&) = delete;
  ~CPendingFiles() { Drop(0); }

  // `file`, written for the latest circle of the summary, queued and its sync started. False when
  // the queue was full and a file before it could not be put in place (`file` is then discarded).
  bool Add(platform::CWholeFile file, const std::string& path, bool transect) {
    if (entries_.size() >= kMaxPending && !Settle()) return false;
    auto entry = std::make_unique<Entry>(Entry{std::move(file), path, transect, summary_.circles.size(), histogram_, {}, false});
    Entry* e = entry.get();
    try {
      e->syncing = std::thread([e] { e->synced = e->file.Sync(); });
    } catch (...) {
      e->synced = e->file.Sync();  // no thread to be had: synced here
    }
    entries_.push_back(std::move(entry));
    return true;
  }

  bool Empty() const { return entries_.empty(); }

  // Every queued file put in place, in order. False at the first that cannot be: its warning is
  // given, the summary and the histogram are left as a series that stopped at it leaves them, and
  // the files after it are discarded.
  bool Settle() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      Entry& e = *entries_[i];
      if (e.syncing.joinable()) e.syncing.join();
      if (!e.file.Commit()) {
        summary_.writeError = e.file.Error();
        summary_.circles.resize(e.circles);
        summary_.interrupted = false;
        histogram_ = e.histogram;
        report_.Warning(e.file.Error());
        Drop(i + 1);
        entries_.clear();
        return false;
      }
      ++(e.transect ? summary_.transectFiles : summary_.histogramFiles);
      summary_.filesWritten.push_back(e.path);
    }
    entries_.clear();
    return true;
  }

 private:
  struct Entry {
    platform::CWholeFile file;
    std::string path;
    bool transect;                      // else the circle's histogram file
    std::size_t circles;                // summary.circles.size() when it was written
    std::array<float, 256> histogram;   // its circle's grey-level histogram
    std::thread syncing;
    bool synced;
  };

  // The entries from `first` on discarded, their syncs waited for.
  void Drop(std::size_t first) {
    for (std::size_t i = first; i < entries_.size(); ++i) {
      if (entries_[i]->syncing.joinable()) entries_[i]->syncing.join();
      entries_[i]->file.Discard();
    }
  }

  SeriesReport& report_;
  SeriesSummary& summary_;
  std::array<float, 256>& histogram_;
  std::vector<std::unique_ptr<Entry>> entries_;
};

// How writing one file of the series ended.
enum class FileEnd { kQueued, kNotCreated, kFailed, kStopped };

// `text` written into a temporary of `path` and queued to be put in place; a stop request before
// that discards it. A file that cannot be created or written while files before it are queued is
// tried once more when those are in place (the old files they replace gone): it then meets the
// disk as it would had each been put in place at once.
FileEnd WriteSeriesFile(const std::string& path, const std::string& text, bool transect, CPendingFiles& pending,
                        SeriesReport& report, SeriesSummary& summary) {
  platform::CWholeFile file;
  auto write = [&] {
    if (!file.Open(path)) return false;
    file.Write(text);
    return file.Flush();
  };
  if (!write() && !pending.Empty()) {
    file.Discard();
    if (!pending.Settle()) return FileEnd::kFailed;
    write();
  }
  if (!file.IsOpen()) return pending.Settle() ? FileEnd::kNotCreated : FileEnd::kFailed;
  if (report.StopRequested()) {
    summary.interrupted = true;
    return FileEnd::kStopped;  // the file discarded with its temporary
  }
  const bool failed = file.Failed();
  if (!pending.Add(std::move(file), path, transect)) return FileEnd::kFailed;
  // A file that failed already stops the series here, as its commit would have.
  if (failed && !pending.Settle()) return FileEnd::kFailed;
  return FileEnd::kQueued;
}

std::string HistogramFileText(const std::array<float, 256>& histogram) {
  std::string text;
  for (int g = 0; g < 256; ++g)
    text += platform::Format("\n%d %4.0f", g, static_cast<double>(histogram[static_cast<std::size_t>(g)]));
  return text;
}

// Every file the series would write, to be checked against the inputs before any is written.
std::vector<std::string> SeriesOutputPaths(const SeriesInput& input, const std::vector<int>& circles) {
  std::vector<std::string> paths;
  if (input.exchangeFile) paths.push_back(kExchangeFileName);
  const std::string base = SeriesBaseName(input.inputFileName);
  for (const int z : circles) {
    paths.push_back(platform::JoinPath(CircleFolderName(z), TransectFileName(base, z)));
    if (IsRawPath(input.inputFileName)) paths.push_back(platform::JoinPath(CircleFolderName(z), HistogramFileName(base, z)));
  }
  return paths;
}

std::optional<platform::PathClash> SeriesOverInput(const SeriesInput& input, const std::vector<int>& circles) {
  const std::vector<std::string> outputs = SeriesOutputPaths(input, circles);
  if (input.inputs) return input.inputs->FirstClash(outputs);
  // A photo named OmbralWin.zen beside its series would be replaced by the exchange file.
  return platform::FindOutputOverInput(outputs, {input.inputFileName});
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

SeriesSummary WriteTransectSeries(const SeriesInput& input, std::array<float, 256>& imageHistogram,
                                  const SeriesHooks& hooks) {
  SeriesSummary summary;
  if (std::optional<std::string> refusal = SeriesRefusal(input)) {
    hooks.report.Warning(*refusal);
    summary.refused = true;
    return summary;
  }
  SeriesReport& report = hooks.report;
  const std::vector<int> circles = SeriesCircles(input.fromAngle, input.toAngle, input.stepDeg);
  // No file of the series may replace a file the run reads, a link onto the photo included.
  if (const auto clash = SeriesOverInput(input, circles)) {
    // It stops a batch as a file that cannot be written does.
    summary.writeError = platform::OutputOverInputMessage(*clash);
    report.Warning(summary.writeError);
    summary.refused = true;
    return summary;
  }

  const int firstCircle = static_cast<int>(input.fromAngle);
  report.ProgressStart(firstCircle, static_cast<int>(input.toAngle + 3.0f),
                       static_cast<int>(std::min(input.stepDeg, 1000.0)));
  report.ProgressAdvance();
  report.ProgressAdvance();

  // Only the circles written are sampled; the plan is the run's when it has one.
  const std::shared_ptr<const CCirclePlan> shared = input.plans ? input.plans->For(input, circles) : nullptr;
  std::optional<CCirclePlan> own;
  if (!shared) own.emplace(input, circles);
  const CCirclePlan& plan = shared ? *shared : *own;
  std::vector<std::uint8_t> levels;
  plan.ReadLevels(input.workImage, levels);

  const AzimuthFields azimuthFields;
  ValueLines valueLines(input);
  const std::string base = SeriesBaseName(input.inputFileName);
  const bool histogramFiles = IsRawPath(input.inputFileName);  // raw images only
  std::string body;
  body.reserve(static_cast<std::size_t>(SamplingTable::kPositions) * 16);
  int ring = 0;
  CPendingFiles pending(report, summary, imageHistogram);
  // A step of 2.6 visits 10, 12, 14, ... (each next circle is trunc(z + step)), while the
  // exchange file rounds that step to 3, so the transect analyser looks for other folders. Kept
  // as it is: the two files have always been read that way.
  for (const int z : circles) {
    if (report.StopRequested()) {
      summary.interrupted = true;
      break;
    }
    summary.circles.push_back(z);
    report.ProgressAdvance();
    report.CircleStarted(z);
    ring = CircleRing(z, input.ringCount, ring);

    const std::string folder = CircleFolderName(z);
    // A folder is made only once the files before it are in place: a failure there leaves none.
    if (!platform::IsFolder(folder)) {
      if (!pending.Settle()) break;
      platform::MakeDirectory(folder);
    }
    const std::string path = platform::JoinPath(folder, TransectFileName(base, z));
    imageHistogram.fill(0.0f);
    const std::string stamp = platform::FormatTime(hooks.clock.Now(), "%Y-%m-%d %H:%M:%S");
    body.clear();
    body += "9999 " + stamp;
    AppendCircleReadings(input, plan, levels, z, valueLines.ForRing(ring), "\n9999 " + stamp, azimuthFields,
                         imageHistogram, body);
    body += "\n\n";
    const FileEnd transect = WriteSeriesFile(path, body, /*transect=*/true, pending, report, summary);
    if (transect == FileEnd::kNotCreated) {
      report.Warning("Cannot save data to file");
      continue;
    }
    if (transect != FileEnd::kQueued) break;

    if (histogramFiles) {
      // A histogram file that cannot be created is skipped without a message.
      const std::string histogramPath = platform::JoinPath(folder, HistogramFileName(base, z));
      const FileEnd histogram = WriteSeriesFile(histogramPath, HistogramFileText(imageHistogram), /*transect=*/false,
                                                pending, report, summary);
      if (histogram == FileEnd::kFailed || histogram == FileEnd::kStopped) break;
    }
  }
  pending.Settle();
  // The exchange file last, once the series it names is complete: a stopped run leaves none
  // that would send the transect analyser into folders lacking their files.
  if (input.exchangeFile && summary.writeError.empty() && !summary.interrupted) {
    std::string error;
    if (WriteExchangeFile(input.fromAngle, input.toAngle, input.stepDeg, input.gamma, &error)) {
      summary.filesWritten.insert(summary.filesWritten.begin(), kExchangeFileName);
    } else if (!error.empty()) {
      summary.writeError = error;
      report.Warning(error);
    }
  }
  report.ProgressReset();
  return summary;
}

}  // namespace zenora
