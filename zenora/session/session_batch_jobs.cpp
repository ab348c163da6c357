// The batch run with several images decoded and analysed at once. Each job owns a session of its
// own (image buffers, tables, pass scratch) and writes only its image's files:
// the results file and the transect files; the plans of the transects' circles are the run's,
// read by every job. Everything the images share is done here, in listing
// order, from what each job hands back: its messages, the batch histogram lines, the LX sums and
// the exchange file. So the files come out byte for byte as the serial run writes them.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "zenora/session/photo_session.h"
#include "zenora/transects/exchange_file.h"

namespace zenora {
namespace {

// A job's reports, kept until its image's turn comes in the listing.
class DeferredReports : public PhotoObserver {
 public:
  // `stop`: the run's own stop (a file of another image failed); `run`: the run's observer, whose
  // stop request (a signal) every job heeds as well.
  DeferredReports(const std::atomic<bool>& stop, PhotoObserver& run) : stop_(stop), run_(run) {}
  struct Event {
    bool warning = true;  // else: the image was loaded
    std::string text;
  };
  std::vector<Event> events;

  void ProgressStart(int, int, int) override {}
  void ProgressAdvance() override {}
  void ProgressReset() override {}
  void Warning(const std::string& text) override { events.push_back({true, text}); }
  bool ReusePreviousThresholds() override { return false; }  // a batch pass never asks
  void BatchImageLoaded(int, int, const BatchImageOutcome&) override { events.push_back({false, {}}); }
  bool StopRequested() override { return stop_.load() || run_.StopRequested(); }

 private:
  const std::atomic<bool>& stop_;
  PhotoObserver& run_;
};

// What one job leaves for its image.
struct ImageSlot {
  bool done = false;
  bool skipped = false;  // the run was stopped before this image's turn: nothing of it was written
  BatchImageOutcome outcome;
  AzimuthHistogram histogram{};
  std::vector<DeferredReports::Event> events;
};

}  // namespace

BatchResult CPhotoSession::RunBatchJobs(const BatchInput& input, const platform::CInputFiles& inputs,
                                        CCirclePlans& plans) {
  const int count = static_cast<int>(input.files.size());
  const int jobs = std::clamp(input.jobs, 1, std::min(kMaxBatchJobs, count));
  std::vector<ImageSlot> slots(static_cast<std::size_t>(count));
  std::mutex mutex;
  std::condition_variable imageDone;
  std::atomic<int> next{0};
  std::atomic<bool> stop{false};

  const auto job = [&] {
    DeferredReports reports(stop, observer_);
    CPhotoSession worker(clock_, reports, /*settingsWritable=*/false);
    worker.parameters_.minThreshold = parameters_.minThreshold;
    worker.parameters_.maxThreshold = parameters_.maxThreshold;
    worker.parameters_.azimuthSectorWidth = parameters_.azimuthSectorWidth;
    worker.parameters_.lens = parameters_.lens;
    worker.parameters_.lensName = parameters_.lensName;
    worker.parameters_.fullFrame = parameters_.fullFrame;
    worker.versionText_ = versionText_;
    for (int i = next++; i < count; i = next++) {
      ImageSlot slot;
      reports.events.clear();
      // A stopped run still marks every slot done, so that the listing's loop below ends.
      if (reports.StopRequested()) {
        slot.skipped = true;
      } else {
        try {
          slot.outcome = worker.AnalyseBatchImage(i, input, inputs, plans, &slot.histogram);
        } catch (...) {
          // Out of memory for this image: it is skipped like an image the decoder refuses.
          slot.outcome = BatchImageOutcome{};
          slot.outcome.name = input.files[static_cast<std::size_t>(i)];
          reports.events.push_back({true, "Problem with image"});
        }
      }
      slot.events = std::move(reports.events);
      slot.done = true;
      {
        const std::lock_guard<std::mutex> lock(mutex);
        slots[static_cast<std::size_t>(i)] = std::move(slot);
      }
      imageDone.notify_all();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(jobs));
  try {
    for (int j = 0; j < jobs; ++j) threads.emplace_back(job);
  } catch (...) {
    // No thread to be had: the jobs started do the work, or this thread does it all first.
  }
  if (threads.empty()) job();

  BatchResult result;
  result.listed = count;
  bool anySeries = false;
  bool anySkipped = false;
  // After a stop the images still being analysed finish at their next file boundary; those that
  // got through are reported as they are, since their files stay.
  for (int i = 0; i < count; ++i) {
    ImageSlot slot;
    {
      std::unique_lock<std::mutex> lock(mutex);
      imageDone.wait(lock, [&] { return slots[static_cast<std::size_t>(i)].done; });
      slot = std::move(slots[static_cast<std::size_t>(i)]);
    }
    if (slot.skipped) {
      anySkipped = true;
      continue;
    }
    if (!slot.outcome.writeError.empty() && result.writeError.empty()) {
      result.writeError = slot.outcome.writeError;
      stop = true;
    }
    if (slot.outcome.interrupted) result.interrupted = true;
    for (const DeferredReports::Event& e : slot.events) {
      if (e.warning)
        observer_.Warning(e.text);
      else
        observer_.BatchImageLoaded(i, count, slot.outcome);
    }
    if (slot.outcome.resultsWritten) {
      AddRunningSums(slot.outcome.results, pass_.Tables());
      batch_.AppendHistogram(slot.histogram);
      if (BatchHistogramFailed(result)) stop = true;
    }
    anySeries = anySeries || slot.outcome.seriesWritten;
    result.images.push_back(slot.outcome);
    observer_.BatchImageDone(i, count, result.images.back());
  }
  for (std::thread& t : threads) t.join();
  // A failed file is what stopped the run, whatever the jobs saw after it; otherwise a skipped
  // image was skipped on a stop request.
  result.interrupted = result.writeError.empty() && (result.interrupted || anySkipped);
  WriteBatchEndFiles(input, anySeries, result);
  return result;
}

}  // namespace zenora
