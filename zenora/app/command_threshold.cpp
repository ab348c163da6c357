// --threshold (one threshold for the whole disc: Otsu's, Ridler-Calvard's or a given grey level),
// --threshold-sensitivity and --gamma-back of process, transects and canopy.
#include <ostream>

#include "platform/cli/field_checks.h"
#include "platform/core/cformat.h"
#include "platform/ui/data_exchange.h"
#include "zenora/app/command_line.h"
#include "zenora/app/control_ids.h"
#include "zenora/session/session_canopy.h"

namespace zenora {

namespace {

// Grey levels added to both thresholds of a ring, in the order the rows are reported. Zero is left
// out, so no row repeats the unshifted result.
constexpr int kSensitivityOffsets[] = {-10, -5, 5, 10};

}  // namespace

// Returns true without touching the run when no threshold was asked for. False means that the
// chosen method found no threshold in the disc; the error is then already reported and the ring
// thresholds are as they were.
bool ApplyDiscThreshold(const ProcessOptions& o, CommandRun& run, const std::string& image,
                        const platform::cli::RunContext& context) {
  if (!o.threshold) return true;
  CanopyThreshold used;
  // The histogram is taken over the disc described by the fields, so the edits must be read into
  // them first.
  run.ReadFields();
  FormFields& f = run.fields();
  std::optional<int> threshold;
  if (*o.threshold == "otsu" || *o.threshold == "ridler") {
    const HemisphereGeometry geometry{f.imageWidth, f.imageHeight, f.centreX, f.centreY, f.pixels180};
    const GreyHistogram histogram = SessionDiscHistogram(run.session(), geometry);
    threshold = *o.threshold == "otsu" ? OtsuThreshold(histogram) : RidlerThreshold(histogram);
    if (!threshold) {
      context.FileError(image, platform::Format("its disc holds fewer than two grey levels: no %s threshold separates "
                                                "sky from canopy",
                                                o.threshold->c_str()));
      return false;
    }
    used.method = *o.threshold;
  } else {
    long long value = 0;
    platform::ParseExchangedInt(*o.threshold, value);
    threshold = static_cast<int>(value);
    used.method = "value";
  }
  used.value = threshold;
  run.SetDiscThreshold(used);
  // Sky above the threshold, canopy at or below it, no mixed level between: the pair (t, t + 1)
  // for every ring, kept by the passes that follow.
  for (int ring = 0; ring < kMaxRings; ++ring) run.session().SetRingThresholds(ring, *threshold, *threshold + 1);
  // A pass reads its fields back from the form before it analyses, so the flag has to be set there
  // to reach it.
  SetFormCheck(run.form(), ids::kForceThresholds, f.forceThresholds, true);
  return true;
}

// Recomputes the results once per offset through a const session, with the shifted thresholds
// passed as arguments. A ring at (120, 121) is evaluated at (110, 111), (115, 116), (125, 126) and
// (130, 131).
std::vector<DiscThresholdShift> DiscThresholdShiftsOf(CommandRun& run, const CanopyThreshold& used) {
  std::vector<DiscThresholdShift> rows;
  const CPhotoSession& session = run.session();
  for (const int offset : kSensitivityOffsets) {
    // Fresh copies for each offset, otherwise the shifts would add up from row to row.
    Thresholds minimum = session.MinThresholds();
    Thresholds maximum = session.MaxThresholds();
    for (int ring = 0; ring < kMaxRings; ++ring) {
      minimum[static_cast<std::size_t>(ring)] += offset;
      maximum[static_cast<std::size_t>(ring)] += offset;
    }
    const PassResults results = SessionResultsWithThresholds(session, minimum, maximum, run.fields().ringList);
    DiscThresholdShift row;
    row.offset = offset;
    // Without a single disc threshold the row carries only its offset, and the printed line then
    // names no grey level.
    if (used.value) row.threshold = *used.value + offset;
    // The partial value wins when both are defined; with neither, the row stays without a value.
    if (results.partialDefined) {
      row.paie = results.paiePartial;
    } else if (results.overallDefined) {
      row.paie = results.paie;
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace zenora

namespace zenora {

void PrintThresholdLines(std::ostream& out, const ProcessOptions& options, const CanopyThreshold& used,
                         const std::vector<DiscThresholdShift>& sensitivity) {
  if (options.threshold && used.value)
    out << platform::Format("Threshold: %d (%s)", *used.value, used.method.c_str()) << "\n";
  for (const DiscThresholdShift& row : sensitivity) {
    // The placeholder is seven characters wide like the number format, which keeps the column
    // aligned.
    const std::string paie = row.paie ? platform::Format("%7.3f", *row.paie) : std::string("    n/a");
    if (row.threshold) {
      // The sign is always printed: offset 5 on threshold 120 gives "+5 (125)".
      out << platform::Format("PAIe at threshold %+d (%d): %s", row.offset, *row.threshold, paie.c_str()) << "\n";
    } else {
      out << platform::Format("PAIe at thresholds %+d: %s", row.offset, paie.c_str()) << "\n";
    }
  }
}

void SetThresholdValues(platform::cli::CJsonResult& json, const ProcessOptions& options, const CanopyThreshold& used,
                        const std::vector<DiscThresholdShift>& sensitivity) {
  if (options.threshold) {
    if (used.value) {
      json.Set("threshold", *used.value);
    } else {
      json.SetUndefined("threshold");
    }
    json.Set("threshold_method", used.method);
  }
  // An absent key means the table was not requested; a requested one without rows is written as an
  // empty array.
  if (!options.thresholdSensitivity) return;
  platform::cli::Json rows = platform::cli::Json::array();
  for (const DiscThresholdShift& row : sensitivity) {
    platform::cli::Json item = platform::cli::Json::object();
    item["offset"] = row.offset;
    // Null instead of a missing key, so that every row has the same three members.
    item["threshold"] = row.threshold ? platform::cli::Json(*row.threshold) : platform::cli::Json(nullptr);
    item["paie"] = platform::cli::JsonNumber(row.paie);
    rows.push_back(std::move(item));
  }
  json.Set("threshold_sensitivity", std::move(rows));
}

}  // namespace zenora
