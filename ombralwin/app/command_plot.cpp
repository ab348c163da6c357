// `ombralwin plot`: the plots dialog opened as its button opens it (after Process for the F and
// OmegaE plots), moved to the page and zoom asked for, and its chart (title, axes, legend) painted
// as the window paints it into a PNG picture and, or, an SVG document.
#include "ombralwin/app/command_fields.h"
#include "ombralwin/app/command_process.h"
#include "ombralwin/app/command_tools.h"
#include "ombralwin/app/main_form.h"
#include "ombralwin/app/plots_dlg.h"
#include "ombralwin/plots/segment_histogram.h"
#include "ombralwin/transect/support_contact.h"
#include "platform/cli/exit_codes.h"
#include "platform/core/filesystem.h"
#include "platform/core/path_identity.h"
#include "ombralwin/app/plot_ids.h"
#include "platform/headless/headless_ui.h"
#include "platform/headless/picture_output.h"

namespace ombral {
namespace {

namespace cli = platform::cli;

PlotKind KindNamed(const std::string& name) {
  if (name == "f") return PlotKind::FPlots;
  if (name == "w-omega") return PlotKind::WOmega;
  if (name == "histogram") return PlotKind::Histogram;
  return PlotKind::Ppfd;
}

// The dialog's input as the kind's button fills it, or the exit code (after its line) when the
// button would not open the dialog.
std::optional<PlotsInput> OpenedInput(CommandSession& cs, const PlotOptions& o, PlotKind kind, int& code) {
  CTransectSession& session = cs.session();
  FormFields fields;
  InputFileResult read;
  const bool processed = kind == PlotKind::FPlots || kind == PlotKind::WOmega;
  code = cli::kExitFailed;
  if (auto failed = processed ? PrepareProcess(cs, o.process, fields, read) : PrepareTool(cs, o.process, fields, read)) {
    code = *failed;
    return std::nullopt;
  }
  code = DoneCode(read);
  switch (kind) {
    case PlotKind::Ppfd:
      session.TakeFields(fields);
      return PpfdPlotInput(session.data(), session.settings().ppfdAbove, session.settings().zenoraMode != 0);
    case PlotKind::Histogram: {
      const HistogramRun histogram = HistogramOfChosenSegments(session.data(), kSupportContact);
      for (const std::string& message : histogram.messages) cs.run().err << message << "\n";
      if (histogram.opened) return HistogramPlotInput(histogram.histogram);
      code = cli::kExitFailed;
      return std::nullopt;
    }
    case PlotKind::FPlots:
    case PlotKind::WOmega:
      code = cli::kExitFailed;
      const ProcessResult processed = session.Process(fields, cs.observer());
      ShowResultTexts(cs.form(), processed.texts);
      if (processed.outcome != ProcessOutcome::Done) {
        cs.run().FileError(o.process.file, "cannot be processed");
        return std::nullopt;
      }
      if (NeedsProcessFirst(session.results())) {
        cs.run().Error(kMsgProcessFirst);
        return std::nullopt;
      }
      code = DoneCode(read);
      return kind == PlotKind::FPlots ? FPlotsInput(session.results()) : WOmegaPlotInput(session.results());
  }
  return std::nullopt;
}

}  // namespace

int RunPlotCommand(const PlotOptions& o, const cli::RunContext& run) {
  if (o.kind.empty()) return MissingOption(run, "--kind");
  if (o.png.empty() && o.svg.empty()) return MissingOption(run, "--png or --svg");
  if (auto conflict = ConflictingChoices(o.process.fields)) {
    run.Error(*conflict);
    return cli::kExitUsage;
  }
  const float zoom = static_cast<float>(o.zoom.value_or(1.0));
  if (!PlotZoomReachable(zoom)) {
    run.Error("--zoom: a power of two from 0.0625 to 8, as Zoom In and Zoom Out reach");
    return cli::kExitUsage;
  }
  const PlotKind kind = KindNamed(o.kind);
  const std::string png = o.png.empty() ? std::string() : platform::AbsolutePath(o.png);
  const std::string svg = o.svg.empty() ? std::string() : platform::AbsolutePath(o.svg);
  // The transects the pictures must not replace, named before the run moves the working directory.
  std::vector<std::string> inputs = {platform::AbsolutePath(o.process.file)};
  for (const std::string& more : o.process.appends) inputs.push_back(platform::AbsolutePath(more));
  CommandSession cs(run, true);
  int code = cli::kExitFailed;
  const std::optional<PlotsInput> input = OpenedInput(cs, o, kind, code);
  if (!input) return code;
  PlotsInput shown = *input;
  shown.subject = PlotSubject(cs.session().settings().inputFileName, cs.session().data());
  CPlotsDlg dialog(shown);
  platform::HeadlessUi ui;
  ui.Attach(dialog);
  dialog.SetView(o.firstIndex.value_or(0), zoom);
  platform::PictureSize size;
  ui.FrameSize(plot_ids::kPlotFrame, size.width, size.height);
  if (o.size) size = *platform::ParsePictureSize(*o.size);
  const auto failed = platform::WritePictures(
      png, svg, size, [&](platform::Canvas& canvas) { PaintPlots(dialog.input(), dialog.view(), canvas); }, inputs);
  if (failed) {
    // The writer's own line ("Cannot write PATH: why") when it has one.
    if (!failed->error.empty()) run.Error(failed->error);
    else run.FileError(failed->path == png ? o.png : o.svg, "cannot be written");
    return cli::kExitFailed;
  }
  return code;
}

}  // namespace ombral
