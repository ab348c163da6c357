// The --csv tables of the transect commands, from the same result structs as their --json
// objects (docs/tables.md names every column): a Process run one row, Process Segments one row
// per segment and the combined row, a series one row per angle, Mean one row.
#pragma once
#include <string>

#include "ombralwin/analysis/bootstrap.h"

#include "ombralwin/multiangle/process_segments.h"
#include "ombralwin/multiangle/series_walk.h"
#include "ombralwin/session/transect_session.h"

namespace ombral {

// With `intervals` (--bootstrap) the rows end with the resampling's columns: on Process Segments
// they belong to the combined row, the whole selection's indices.
std::string ProcessCsv(const std::string& file, const CTransectSession& session,
                       const BootstrapResults* intervals = nullptr);
std::string SegmentsCsv(const std::string& file, const CTransectSession& session, const SegmentsFigures& figures,
                        const BootstrapResults* intervals = nullptr);
std::string SeriesCsv(const std::string& exchangeFile, const SeriesOutcome& outcome);
std::string MeanCsv(const std::string& file, const std::string& segments, double mean, long long readings);

}  // namespace ombral
