// `zenora process ... --chart KIND --png FILE`: the chart view after the pass, painted as the
// window paints it (all rings selected, the logarithm view as the form holds it), at the chart
// frame's size or --size.
#pragma once
#include <optional>
#include <string>

#include "platform/cli/command_line.h"
#include "zenora/app/command_line.h"
#include "zenora/paint/view_paint_input.h"

namespace zenora {

void DeclareChartOptions(platform::cli::CSubcommand& command, ChartOptions& options);
// The usage error of the chart options (a picture without --chart, --chart without a picture).
std::optional<std::string> ChartOptionsConflict(const ChartOptions& options);
// What the chart view of the window reads after the same pick and passes, the chart kind named.
ViewPaintInput CommandChartInput(CommandRun& run, ChartKind kind);
// Writes the pictures; false, after the error line, when one could not be written or there is no
// analysed photo to draw.
bool WriteChartOption(const ChartOptions& options, const std::string& png, const std::string& svg, CommandRun& run,
                      const platform::cli::RunContext& context);

}  // namespace zenora
