/*
 * Turns the chart options of a command into picture files. The options are declared with a check
 * on each value, then tested together for combinations that make no sense. After the pass, the
 * session's tables and thresholds are gathered into one paint input, and the same painter draws it
 * on whichever canvas the picture writer hands over. Writing relies on both checks having passed,
 * and on a classified photo in the session.
 */
#include "zenora/app/command_chart.h"

#include "platform/headless/dialog_picture.h"
#include "platform/headless/picture_output.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/zenora_form.h"
#include "zenora/paint/chart_paint.h"

namespace zenora {
namespace {

// A name that matches neither test becomes the histogram, so a new kind needs a line here as well
// as an entry in the list of DeclareChartOptions.
ChartKind KindNamed(const std::string& name) {
  if (name == "gap-fraction") return ChartKind::GapFraction;
  if (name == "thresholds") return ChartKind::Thresholds;
  return ChartKind::Histogram;
}

// The chart frame of the main dialog, in the pixels of the dialog's picture.
platform::PictureSize ChartFrameSize() {
  const platform::ControlTemplate* frame = ZenoraDialogTemplate().Find(ids::kChartView);
  // The fixed size stands in when the dialog template holds no chart control, so the caller gets a
  // usable size either way.
  if (!frame) return {400, 156};
  return {platform::DialogUnitsToPixels(frame->width), platform::DialogUnitsToPixels(frame->height)};
}

}  // namespace

void DeclareChartOptions(platform::cli::CSubcommand& c, ChartOptions& o) {
  const std::vector<std::string> kinds{"histogram", "gap-fraction", "thresholds"};
  c.Value({"--chart", "KIND", "write the chart view after the pass as a picture, as the window draws it (all rings)",
           "histogram, gap-fraction or thresholds; with --png or --svg"},
          o.kind, platform::cli::OneOf(kinds, "chart kind"))
      .Offers(kinds);
  c.Value({"--png", "OUT.png", "the chart of --chart as a PNG picture", "a file path"}, o.png);
  c.Value({"--svg", "OUT.svg", "the chart of --chart as SVG, drawn by the same painter", "a file path"}, o.svg);
  c.Value({"--size", "WxH", "the chart picture's size in pixels", "e.g. 1200x500; default: the window's chart frame"},
          o.size, platform::PictureSizeError);
}

std::optional<std::string> ChartOptionsConflict(const ChartOptions& o) {
  // One picture option is enough, and both may be given together.
  if (o.kind && !o.png && !o.svg) return "--chart needs --png or --svg";
  if (!o.kind && (o.png || o.svg || o.size)) return "--png, --svg and --size need --chart";
  return std::nullopt;
}

ViewPaintInput CommandChartInput(CommandRun& run, ChartKind kind) {
  const CPhotoSession& session = run.session();
  const FormFields& fields = run.fields();
  ViewPaintInput in;
  in.ringCount = fields.ringCount;
  in.minThreshold = session.MinThresholds();
  in.maxThreshold = session.MaxThresholds();
  // A pointer into the session, not a copy: the input must not outlive the run or be painted after
  // another pass has changed the tables.
  in.tables = &session.Tables();
  in.imageProcessed = session.ImageProcessed();
  in.classified = session.Classified();
  in.histogramLog = fields.histogramLog;
  in.chart = kind;
  in.selectedRing = fields.ringCount;  // all rings, as after a pick
  in.photoName = session.InputFileName();
  return in;
}

bool WriteChartOption(const ChartOptions& o, const std::string& png, const std::string& svg, CommandRun& run,
                      const platform::cli::RunContext& context) {
  // Without --chart there is nothing to do, which counts as success.
  if (!o.kind) return true;
  if (!run.session().Classified()) {
    context.Error("no analysed photo to chart");
    return false;
  }
  // The parsed size is dereferenced without a test because the check on --size has already refused
  // text that does not parse.
  const platform::PictureSize size = o.size ? *platform::ParsePictureSize(*o.size) : ChartFrameSize();
  const ViewPaintInput input = CommandChartInput(run, KindNamed(*o.kind));
  const auto failed = platform::WritePictures(
      png, svg, size, [&](platform::Canvas& c) { PaintChart(input, c); }, {run.session().InputPath()});
  if (!failed) return true;
  // The writer's own line ("Cannot write PATH: why") when it has one.
  if (!failed->error.empty()) context.Error(failed->error);
  else context.FileError(failed->path == png ? *o.png : *o.svg, "cannot be written");
  return false;
}

}  // namespace zenora
