// The --csv tables of zenora's commands, from the same results as their --json objects
// (docs/tables.md names every column): one row per image and ring; a batch gives every listed
// image in listing order, an image without results one row of its name alone.
#pragma once
#include <string>

#include "zenora/analysis/photo_bootstrap.h"
#include "zenora/app/command_line.h"

namespace zenora {

// process and transects: the rings of the last pass that wrote its results (the header alone
// when none did). With `bootstrap` (--bootstrap) the rows end with the photo's intervals.
std::string ProcessCsv(const std::string& image, CommandRun& run, const PhotoBootstrap* bootstrap = nullptr);
// With `between` (--bootstrap) the rows end with each photo's intervals, then the between-photo
// means and their intervals (the same on every row).
std::string BatchCsv(const BatchCommandOutcome& outcome, const BetweenPhotos* between = nullptr);

}  // namespace zenora
