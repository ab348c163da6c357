/*
 * Carries the bootstrap from command options to a request, and its results to printed text, JSON
 * and label text. Each form tests whether an interval is defined before reading its bounds: the
 * texts then say "undefined" and the JSON holds null.
 */
#include "ombralwin/app/command_bootstrap.h"

#include "platform/core/cformat.h"

namespace ombral {
namespace {

namespace cli = platform::cli;

void PrintInterval(const char* name, const PercentileInterval& interval, std::ostream& out) {
  if (!interval.defined) {
    out << name << " interval: undefined\n";
    return;
  }
  out << platform::Format("%s interval: %6.3f - %6.3f\n", name, interval.low, interval.high);
}

cli::Json IntervalJson(const PercentileInterval& interval) {
  if (!interval.defined) return nullptr;
  return cli::Json{{"low", cli::JsonNumber(interval.low)}, {"high", cli::JsonNumber(interval.high)},
                   {"values", interval.values}};
}

}  // namespace

// A seed or level not given keeps the value BootstrapRequest starts with, while resamples and
// threads are always set here, to kDefaultResamples and 0 when absent.
BootstrapRequest MakeBootstrapRequest(const BootstrapOptions& o) {
  BootstrapRequest request;
  request.resamples = o.resamples.value_or(kDefaultResamples);
  if (o.seed) request.seed = static_cast<std::uint64_t>(*o.seed);
  if (o.level) request.level = *o.level;
  request.threads = o.threads.value_or(0);
  return request;
}

// The level is a fraction, so 0.95 prints as 95%. Without leaf area results the text ends after
// OmegaE.
void PrintBootstrap(const BootstrapResults& r, std::ostream& out) {
  out << platform::Format("Bootstrap: %d resamples, %g%% intervals, %d undefined\n", r.resamples, r.level * 100,
                          r.undefined);
  PrintInterval("Gap fraction", r.gapFraction, out);
  PrintInterval("OmegaE", r.omegaE, out);
  if (!r.leafArea) return;
  PrintInterval("PAIe", r.paie, out);
  PrintInterval("LAI", r.lai, out);
}

// All keys are written whatever leafArea says, so a reader finds "paie" and "lai" in every result.
void SetBootstrapJson(cli::CJsonResult& json, const BootstrapResults& r) {
  json.Set("bootstrap", cli::Json{{"resamples", r.resamples},
                                  {"seed", r.seed},
                                  {"level", cli::JsonNumber(r.level)},
                                  {"undefined", r.undefined},
                                  {"gap_fraction", IntervalJson(r.gapFraction)},
                                  {"omega_e", IntervalJson(r.omegaE)},
                                  {"paie", IntervalJson(r.paie)},
                                  {"lai", IntervalJson(r.lai)}});
}

// A level of 0.95 with bounds 1.2 and 2.5 gives "LAI 95%: 1.200 - 2.500" for the name "LAI".
std::string IntervalLabel(const char* name, const BootstrapResults& r, const PercentileInterval& interval) {
  std::string label = platform::Format("%s %g%%: ", name, r.level * 100);
  return label + (interval.defined ? platform::Format("%.3f - %.3f", interval.low, interval.high) : "undefined");
}

}  // namespace ombral
