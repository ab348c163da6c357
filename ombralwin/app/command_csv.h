// The --csv tables of the transect commands, from the same result structs as their --json
// objects (docs/tables.md names every column): a Process run one row, Process Segments one row
// per segment and the combined row, a series one row per angle, Mean one row.
#pragma once
#include <string>

#include "ombralwin/multiangle/process_segments.h"
#include "ombralwin/multiangle/series_walk.h"
#include "ombralwin/session/transect_session.h"

namespace ombral {

std::string ProcessCsv(const std::string& file, const CTransectSession& session);
std::string SegmentsCsv(const std::string& file, const CTransectSession& session, const SegmentsFigures& figures);
std::string SeriesCsv(const std::string& exchangeFile, const SeriesOutcome& outcome);
std::string MeanCsv(const std::string& file, const std::string& segments, double mean, long long readings);

}  // namespace ombral
