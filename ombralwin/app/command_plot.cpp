// `ombralwin plot`: the plots dialog opened as its button opens it (after Process for the F and
// OmegaE plots), moved to the page and zoom asked for, and painted whole, labels, title and
// legends included, into a PNG picture.
#include "ombralwin/app/command_tools.h"
#include "ombralwin/plots/plots_dlg.h"
#include "ombralwin/plots/segment_histogram.h"
#include "ombralwin/transect/support_contact.h"
#include "platform/core/filesystem.h"
#include "platform/core/latin1.h"
#include "platform/headless/dialog_picture.h"
#include "platform/headless/headless_ui.h"
#include "platform/headless/png_file.h"

namespace ombral {
namespace {

// The dialog's input as the kind's button fills it; none (after the reason on err) when the
// button would not open the dialog.
std::optional<PlotsInput> OpenedInput(CommandSession& cs, const PlotOptions& o, FormFields& fields, std::ostream& err) {
  CTransectSession& session = cs.session();
  const Prepared prepared = o.kind == PlotKind::FPlots || o.kind == PlotKind::WOmega
                                ? PrepareProcess(cs, o.process, fields, err)
                                : PrepareTool(cs, o.process, fields, err);
  if (prepared != Prepared::Ready) return std::nullopt;
  switch (o.kind) {
    case PlotKind::Ppfd:
      session.TakeFields(fields);
      return PpfdPlotInput(session.data(), session.settings().ppfdAbove, session.settings().zenoraMode != 0);
    case PlotKind::Histogram: {
      const HistogramRun run = HistogramOfChosenSegments(session.data(), kSupportContact);
      for (const std::string& message : run.messages) err << message << "\n";
      if (!run.opened) return std::nullopt;
      return HistogramPlotInput(run.histogram);
    }
    case PlotKind::FPlots:
    case PlotKind::WOmega:
      if (session.Process(fields, cs.observer()).outcome != ProcessOutcome::Done) {
        err << "ombralwin: the transect could not be processed\n";
        return std::nullopt;
      }
      if (NeedsProcessFirst(session.results())) {
        err << kMsgProcessFirst << "\n";
        return std::nullopt;
      }
      return o.kind == PlotKind::FPlots ? FPlotsInput(session.results()) : WOmegaPlotInput(session.results());
  }
  return std::nullopt;
}

// What the picture shows, for its title bar: the dialog's caption, the button that opens this
// kind, the files and how to read the plot.
std::string PictureTitle(const PlotOptions& o) {
  std::string files = platform::FileNamePart(o.process.file);
  for (const std::string& more : o.process.appends) files += " + " + platform::FileNamePart(more);
  switch (o.kind) {
    case PlotKind::Ppfd:
      return "Plots - PPFD Plot of " + files + ": readings (red: end of a segment, green: PPFD above)";
    case PlotKind::FPlots:
      return "Plots - F Plots of " + files + ": F against gap size, measured, after gap removal, theoretical";
    case PlotKind::WOmega:
      return "Plots - W-Omega of " + files + ": OmegaE against element width (large square: the width used)";
    case PlotKind::Histogram:
      return "Plots - Histogram of " + files + ": number N of readings of each value";
  }
  return "Plots";
}

}  // namespace

int RunPlotOptions(const PlotOptions& o, std::ostream& out, std::ostream& err) {
  (void)out;
  const std::string png = AbsolutePath(o.png);
  CommandSession cs(err);
  FormFields fields;
  const std::optional<PlotsInput> input = OpenedInput(cs, o, fields, err);
  if (!input) return kExitFailed;
  CPlotsDlg dialog(*input);
  platform::HeadlessUi ui;
  ui.Attach(dialog);
  if (!dialog.SetView(o.firstIndex, o.zoom)) {
    err << "ombralwin: --zoom must be a power of two from 0.0625 to 8, as Zoom In and Zoom Out reach\n";
    return kExitUsage;
  }
  const platform::RasterCanvas picture =
      platform::WithTitleBar(platform::PaintDialogPicture(dialog, ui), platform::Utf8ToLatin1(PictureTitle(o)));
  if (!platform::WritePng(png, picture)) {
    err << "ombralwin: cannot write " << o.png << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace ombral
