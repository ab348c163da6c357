// The command line: `zenora COMMAND ...` runs the photo session's operations without a window,
// prints what the window would show on standard output (or, with --json, one JSON object) and its
// message boxes on standard error. The commands are declared on the shared command line
// (platform/cli): every option's text is judged at parse time by the same field exchange as the
// form's edit for it, so a value the window would refuse ends the command with exit code 2
// before anything runs.
#pragma once
#include <array>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

#include "platform/cli/command_line.h"
#include "platform/cli/json_result.h"
#include "platform/cli/progress.h"
#include "platform/core/clock.h"
#include "platform/headless/headless_ui.h"
#include "zenora/app/command_bootstrap.h"
#include "zenora/analysis/canopy_report.h"
#include "zenora/analysis/light_tracks.h"
#include "zenora/app/hemisphere_texts.h"
#include "zenora/app/zenora_form.h"
#include "zenora/batch/batch_file.h"
#include "zenora/image/camera.h"
#include "zenora/image/fisheye_disc.h"
#include "zenora/session/photo_session.h"

namespace zenora {

struct CommandContext {
  std::ostream& out;
  std::ostream& err;
  const platform::Clock& clock;
  bool errIsTerminal = false;  // progress then redraws a bar instead of printing lines
};

// Runs `argv[1..]`; returns the process exit code (platform/cli/exit_codes.h: 0 the command did
// its work, 1 it could not, 2 bad arguments).
int RunCommandLine(int argc, char** argv, CommandContext& context);

// ---- `zenora process` and the pieces other commands reuse --------------------------------------

// The canopy summary's options as typed, each accepted by its check: `--canopy` (on process and
// batch; the `canopy` command always summarises), `--zenith-range FROM,TO`, the ring count
// (`--rings` of `canopy`, `--canopy-rings` elsewhere), `--sectors N` and `--csv FILE`.
struct CanopyOptions {
  bool enabled = false;
  std::optional<std::string> zenithRange;
  std::optional<std::string> rings;
  std::optional<std::string> sectors;
  std::optional<std::string> csv;
};

// What `zenora process IMAGE [options]` sets up: the options' texts as typed, each already accepted
// by the check of the form's edit it goes into (DeclareProcessOptions). The run types them into the
// form's edits, so the form's own exchange reads and rounds them as in the window.
// --chart KIND with --png and, or, --svg and --size: the chart view of the last pass as a picture.
struct ChartOptions {
  std::optional<std::string> kind;  // histogram, gap-fraction or thresholds
  std::optional<std::string> png, svg, size;
};

struct ProcessOptions {
  std::string image;
  std::optional<std::string> rings;
  std::optional<std::string> ringList;
  std::optional<std::string> camera;
  bool lastCamera = false;
  std::optional<std::string> centre;  // "X,Y"
  std::optional<std::string> pixels180;
  std::optional<std::string> channels;  // "r,g,b", any of them, at least one
  std::optional<std::string> gamma;
  std::optional<std::string> thresholds;  // "MIN,MAX"
  std::optional<std::string> importThresholds;
  bool forceThresholds = false;
  bool reuseThresholds = false;
  std::optional<std::string> results;
  bool saveSettings = false;
  bool json = false;
  std::optional<std::string> classified;  // PNG of the classified photograph after the last pass
  std::optional<std::string> threshold;   // "otsu", "ridler" or a grey level: one threshold for the disc
  bool thresholdSensitivity = false;      // PAIe at the thresholds -10, -5, +5, +10
  std::optional<std::string> gammaBack;   // gamma back-correction of the working image
  std::optional<std::string> lens;        // a lens name or "poly:A1,A2,A3"
  std::optional<std::string> lensFov;     // the lens's field of view in degrees
  CanopyOptions canopy;
  bool findCircle = false;                 // the hemisphere placed on the disc found in the image
  bool fullFrame = false;                  // a full-frame fisheye: the disc may reach past the image
  bool sensitivity = false;                // PAIe with the thresholds moved (process only)
  PhotoBootstrapOptions bootstrap;         // PAIe's interval from resampled sectors (process only)
  std::optional<std::string> csv;          // --csv FILE or "-" of transects (process: RingTableOption)
  ChartOptions chart;                      // process: the chart view written as a picture
};

// The ring table's --csv: that of `transects`; of process and batch, which share the option with
// the canopy table, --csv without --canopy.
inline std::optional<std::string> RingTableOption(const std::optional<std::string>& own, const CanopyOptions& canopy) {
  if (own) return own;
  return canopy.enabled ? std::nullopt : canopy.csv;
}

// Whether the options place the hemisphere over the pick's geometry step (--camera, --centre,
// --pixels180, --find-circle); they take effect before the pick's pass.
bool PlacesHemisphere(const ProcessOptions& options);
// Whether nothing the options ask for reads the photo outside its disc (--find-circle,
// --canopy, --threshold, --threshold-sensitivity and --chart, whose histogram is the whole
// image's, do; so may a --camera preset's other size):
// `zenora process` then decodes only the disc's box.
bool ReadsOnlyTheDisc(const ProcessOptions& options);
// What --centre, --pixels180 and --full-frame will make of the pick's geometry.
void PlaceDiscOfOptions(const ProcessOptions& options, HemisphereGeometry& g);

// --lens and --lens-fov on `command` (process, transects, canopy and batch).
void DeclareLensOptions(platform::cli::CSubcommand& command, std::optional<std::string>& lens,
                        std::optional<std::string>& fov);
// The lens options that exclude each other: the error line's text, or nullopt.
std::optional<std::string> LensOptionsConflict(const std::optional<std::string>& lens,
                                               const std::optional<std::string>& fov);

// Declares the image argument and the options of `process` on `command`, bound into `options`
// (the options -> input struct step; `transects` and `batch` declare the same options this way
// and add their own). Refused at parse time, with the edit's message: a ring count outside 1..10,
// a gamma outside 0.999..3, a text that is not an integer where the edit wants one, a ring list
// over 60 characters, an unknown camera, channels other than r, g and b, a pixel count below 1, a
// negative centre coordinate.
// `analysisRings` off leaves out --rings and --ring-list (the `canopy` command's --rings counts its
// own rings).
void DeclareProcessOptions(platform::cli::CSubcommand& command, ProcessOptions& options, bool analysisRings = true);

// The canopy options on `command`; `ownCommand` for `canopy` itself (its --rings, no --canopy).
void DeclareCanopyOptions(platform::cli::CSubcommand& command, CanopyOptions& options, bool ownCommand);
// The layout the accepted options give (start: 0 to 75 degrees, 5 rings, 8 sectors).
CanopyLayout CanopyLayoutOf(const CanopyOptions& options);
// The conflicts of the canopy options among themselves: the error line's text, or nullopt.
std::optional<std::string> CanopyOptionsConflict(const CanopyOptions& options, bool ownCommand);

// The checks of the options that need each other or the picked image, made before the options
// take effect: the error line's text, or nullopt. `--thresholds` and `--import-thresholds`
// exclude each other.
std::optional<std::string> ProcessOptionsConflict(const ProcessOptions& options);
// The hemisphere centre must be a pixel of the picked image: 0 <= X < width, 0 <= Y < height.
std::optional<std::string> CentreOutsideImage(const std::string& centreText, int imageWidth, int imageHeight);


// Splits "A,B" at its comma (the checks made sure there is exactly one).
std::pair<std::string, std::string> SplitPair(const std::string& text);
// The channels of "--channels": red, green, blue; nullopt unless every item is r, g or b (or
// red, green, blue).
std::optional<std::array<bool, 3>> ParseChannels(const std::string& text);

// Standard error as the run's messages reach it: every line written is passed on and kept, so
// that --json can list the messages in the order they were shown.
class CMessageLog : public std::streambuf {
 public:
  explicit CMessageLog(std::ostream& target) : target_(target) {}
  const std::vector<std::string>& Lines() const { return lines_; }

 protected:
  int overflow(int c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;

 private:
  std::ostream& target_;
  std::string current_;
  std::vector<std::string> lines_;
};

// One command-line run: a photo session, and the main dialog's form without a window (a
// scripted Ui holding the controls' texts and checks, never clicked). Option values are put into
// the form's controls as typed and read back with the form's own exchange, so they meet the same
// validation and messages as in the window; the session is then called directly with the input
// structs built from the form. Messages and questions go to `err`.
class CommandRun {
 public:
  CommandRun(const platform::Clock& clock, std::ostream& err, bool settingsWritable);
  CommandRun(const CommandRun&) = delete;
  CommandRun& operator=(const CommandRun&) = delete;

  CPhotoSession& session() { return session_; }
  platform::Ui& form() { return formUi_; }
  FormFields& fields() { return fields_; }

  // The answer to the question about an earlier results file (No unless set).
  void AnswerReusePreviousThresholds(bool yes) { reuseAnswer_ = yes; }
  // Reads every field back from the form; false when one was refused (its message shown).
  bool ReadFields() { return ReadForm(formUi_, fields_); }
  // The pick of `path` and the pass that follows it, as "&Browse Input" runs them. When
  // `acceptGeometry` is given it sees the picked geometry first, and the pass runs only if it
  // returns true. Returns whether the image was read (and accepted).
  bool Pick(const std::string& path, const std::function<bool()>& acceptGeometry = {});
  // The default disc the pick's geometry step assumed for an image of no known size (the text
  // of its message, Latin-1), or nullopt.
  const std::optional<std::string>& AssumedDisc() const { return assumedDisc_; }
  // The options placed the hemisphere themselves: nothing was assumed.
  void ForgetAssumedDisc() { assumedDisc_.reset(); }
  // The disc --find-circle found and placed the hemisphere on.
  void NoteDiscFound(const FisheyeDisc& disc) { foundDisc_ = disc; }
  const std::optional<FisheyeDisc>& FoundDisc() const { return foundDisc_; }
  // One analysis pass on the fields read back; `justLoaded` for the pass that follows a pick.
  void Pass(bool justLoaded);
  // A camera preset, as its choice in the camera combo box applies it.
  void ApplyCamera(const CameraPreset& preset);
  // The lines of the results list, one per line, as UTF-8.
  void PrintResultsList(std::ostream& out);
  // Gamma back-correction of the image read by the next picks (1: none).
  void SetGammaBack(double gamma) { gammaBack_ = gamma; }
  // The next picks decode only the disc's box of the photo; `placeDisc` does to the geometry
  // step's result what the options will do before the pass.
  void DecodeDiscOnly(std::function<void(HemisphereGeometry&)> placeDisc) {
    decodeDiscOnly_ = true;
    placeDisc_ = std::move(placeDisc);
  }
  // The lens of --lens and --lens-fov (accepted texts) for the run's passes, series and views.
  void SetLens(const std::optional<std::string>& lens, const std::optional<std::string>& fov);
  // The lens's name as the canopy summary reports it ("equidistant" without one).
  const std::string& LensName() const { return lensName_; }
  // The threshold the run's passes classify with: the per-ring thresholds, or the one of --threshold.
  const CanopyThreshold& DiscThreshold() const { return discThreshold_; }
  void SetDiscThreshold(const CanopyThreshold& threshold) { discThreshold_ = threshold; }

  // Whether the pick read its image, and the last pass that wrote a results file.
  bool Loaded() const { return loaded_; }
  const std::optional<PassResult>& LastWrittenPass() const { return lastWritten_; }
  // The last pass, written or not (its writeError, whether it was stopped).
  const PassResult& LastPass() const { return lastPass_; }
  // The messages shown so far (message boxes, questions, warnings), in order, as UTF-8.
  const std::vector<std::string>& Messages() const { return log_.Lines(); }
  // The full paths of the results files written, in the order first written.
  const std::vector<std::string>& ResultsFilesWritten() const { return resultsFiles_; }
  // The "Thresholds:" blocks read from results files so far.
  int ThresholdBlocksRead() const { return thresholdBlocks_; }
  // Progress of the transect output, one item per circle; null for none.
  void ReportCirclesTo(platform::cli::CProgressReporter* progress) { progress_ = progress; }
  // Progress of a batch run, one item per image; null for none.
  void ReportImagesTo(platform::cli::CProgressReporter* progress) { imageProgress_ = progress; }
  // Standard error as the run writes its messages to it.
  std::ostream& err() { return err_; }

 private:
  class Reports : public PhotoObserver {
   public:
    explicit Reports(CommandRun& run) : run_(run) {}
    void ProgressStart(int, int, int) override {}
    void ProgressAdvance() override {}
    void ProgressReset() override {}
    void CircleStarted(int zenith) override;
    void Warning(const std::string& text) override;
    bool ReusePreviousThresholds() override;
    void ThresholdsRead() override;
    // The window's edits and results list for each batch image, and its progress line.
    void BatchImageLoaded(int index, int count, const BatchImageOutcome& image) override;
    void BatchImageDone(int index, int count, const BatchImageOutcome& image) override;
    // SIGINT or SIGTERM (platform/core/interruption.h).
    bool StopRequested() override;

   private:
    CommandRun& run_;
  };
  // The form's controls: the main dialog's template, no handlers.
  class FormSheet : public platform::DialogObject {
   public:
    explicit FormSheet(FormFields& fields) : fields_(fields) {}
    const platform::DialogTemplate& Template() const override;
    void OnInitDialog(platform::Ui& ui) override;

   private:
    FormFields& fields_;
  };

  CMessageLog log_;
  std::ostream err_{&log_};
  bool reuseAnswer_ = false;
  double gammaBack_ = 1.0;
  bool decodeDiscOnly_ = false;
  std::function<void(HemisphereGeometry&)> placeDisc_;
  std::string lensName_ = "equidistant";
  std::unique_ptr<LensCurve> lensPolynomial_;
  std::unique_ptr<LensCurve> lensFieldOfView_;
  CanopyThreshold discThreshold_;
  bool loaded_ = false;
  int thresholdBlocks_ = 0;
  std::optional<PassResult> lastWritten_;
  std::optional<std::string> assumedDisc_;
  std::optional<FisheyeDisc> foundDisc_;
  PassResult lastPass_;
  std::vector<std::string> resultsFiles_;
  platform::cli::CProgressReporter* progress_ = nullptr;
  platform::cli::CProgressReporter* imageProgress_ = nullptr;
  Reports reports_{*this};
  CPhotoSession session_;
  FormFields fields_;
  FormSheet sheet_{fields_};
  platform::HeadlessUi formUi_;
};

// How `process` ended: the exit code, and whether the run got as far as a pass.
struct ProcessOutcome {
  int exitCode = 0;
  bool ran = false;  // false when the options or the inputs stopped it before the pass
};

// `zenora process`: the options put into the form and the run's pick and passes. Errors go to
// `context`'s standard error as one line each.
ProcessOutcome RunProcessOptions(const ProcessOptions& options, CommandRun& run,
                                 const platform::cli::RunContext& context);

int RunProcessCommand(const ProcessOptions& options, CommandContext& context, const platform::cli::RunContext& run);

// After an analysed pass: the ring list's numbers that name no ring of the ring count ("1-9" with
// two rings), on one line of standard error; the partial estimate adds nothing for them. Returns
// them (empty when every number names a ring, or no pass classified the image).
std::vector<int> ReportRingsLeftOut(CommandRun& run, const platform::cli::RunContext& context);

// After a pass of a full-frame photo (--full-frame): the rings the frame left without pixels, on
// one line of standard error; PAIe and the Miller estimate come from the other rings. Returns
// them (empty without --full-frame, when every ring holds pixels, or no pass classified the image).
std::vector<int> ReportRingsWithoutPixels(const ProcessOptions& options, CommandRun& run,
                                          const platform::cli::RunContext& context);
// The full-frame disc of an image: centred, 180 degrees across the diagonal.
struct FullFrameDisc {
  int centreX = 0, centreY = 0, pixels180 = 0;
};
FullFrameDisc FullFrameDiscOf(int imageWidth, int imageHeight);

// ---- `zenora transects` ---------------------------------------------------------------------------

// The options of "Output to Ombralwin", as typed; each accepted by its edit's check.
struct SeriesOptions {
  std::optional<std::string> from, to, step, markers;
  bool noGammaGap = false;
  bool quiet = false;
};

void DeclareSeriesOptions(platform::cli::CSubcommand& command, SeriesOptions& options);

// `zenora transects IMAGE [series options] [process options]`: the pick and pass of `process`,
// then "Ombral ..."; prints the results list, the series folder and the number of transect files
// written.
int RunTransectsCommand(const ProcessOptions& options, const SeriesOptions& series, CommandContext& context,
                        const platform::cli::RunContext& run);

// ---- the classified photograph and `zenora batch` -------------------------------------------------

// `--classified OUT.png` of process and transects (the PNG after the last pass), declared into
// the options; `WriteClassifiedOption` writes it to the path made absolute before the run moved the
// working directory, or names the file on an error line (false).
void DeclareClassifiedOption(platform::cli::CSubcommand& command, ProcessOptions& options);
bool WriteClassifiedOption(const ProcessOptions& options, const std::string& absolutePath, CommandRun& run,
                           const platform::cli::RunContext& context);
// --csv when given: the table to standard output for "-", else written whole to `path` (absolute),
// never over one of `inputs`, and added to `files`. False after the error line.
bool WriteCsvOption(const std::optional<std::string>& typed, const std::string& path, const std::string& table,
                    const std::vector<std::string>& inputs, std::vector<std::string>& files,
                    const platform::cli::RunContext& cli);

// `zenora batch FOLDER [options]`: the Batch button without a window. The options are typed into
// the Batch Settings dialog's edits as given (or read into it from a batch file with "Open Batch
// File") and the dialog is confirmed, so its validation is the window's; then the run of the
// Batch button in FOLDER.
// The site, the period and the light model of `zenora light`, as given.
struct LightOptions {
  std::optional<double> latitude;   // degrees, north positive
  std::optional<double> longitude;  // degrees, east positive
  std::optional<double> referenceLongitude;  // the clock's meridian (start: the site's longitude)
  std::optional<std::string> from, to;       // YYYY-MM-DD
  std::string sky = "uoc";
  double transmissivity = 0.6;
  double diffuseFraction = 0.5;
  int timeStep = 2;  // minutes
  double north = 0;  // image azimuth of north, degrees clockwise from the top
  bool daily = false;
  std::optional<std::string> csv;       // one row for the photo
  std::optional<std::string> dailyCsv;  // one row per day
};

struct BatchOptions {
  std::string folder;
  std::optional<std::string> type;       // "bmp", "jpg" or "tga" (the dialog's start: the last run's, "bmp")
  std::optional<std::string> batchFile;  // read with "Open Batch File", written back on confirming
  std::optional<std::string> pixels180;
  std::optional<std::string> centre;      // "X,Y"
  std::optional<std::string> thresholds;  // "MIN,MAX"
  std::optional<std::string> from, to, step, markers, gamma;
  int jobs = 1;
  bool findCircle = false;  // the geometry of the disc found in the folder's first image
  bool fullFrame = false;   // full-frame fisheyes: the disc may reach past the images
  std::optional<std::string> classified;  // folder of one PNG per analysed image
  PhotoBootstrapOptions bootstrap;         // each photo's PAIe interval and the between-photo mean's
  bool quiet = false;
  bool json = false;
  std::optional<std::string> lens;
  std::optional<std::string> lensFov;
  CanopyOptions canopy;  // its --csv is the ring table's without --canopy (RingTableOption)
  bool light = false;    // the light under the canopy of every analysed photo
  LightOptions lightOptions;  // its from and to are --light-from and --light-to, its csv --light-csv
};
void DeclareBatchOptions(platform::cli::CSubcommand& command, BatchOptions& options);

// What the batch command did.
struct BatchCommandOutcome {
  int exitCode = 0;
  bool confirmed = false;  // the dialog accepted the settings (and the batch file was read)
  std::string folder;        // FOLDER as a full path
  std::string batchFile;     // the batch file the confirmed dialog wrote, as a full path
  BatchFileValues settings;  // the settings the confirmed dialog ran with
  BatchSummary summary;
  BatchResult images;
  // With --canopy: the canopy summary of every analysed image, in listing order.
  std::vector<std::pair<std::string, CanopyReport>> canopy;
  std::optional<std::string> canopyTable;  // the table --csv wrote, as a full path
  // With --light: its settings and the light of every analysed image, in listing order.
  std::optional<LightSettings> lightSettings;
  std::vector<std::pair<std::string, LightResult>> light;
};
// `--batch-file` excludes --type and the settings options: `settingsGiven` says whether any of
// them was given. Without a batch file the run needs a geometry (--centre and --pixels180, or
// --find-circle) and thresholds the dialog accepts (min below max, max above 0): exit 2 otherwise.
BatchCommandOutcome RunBatchOptions(const BatchOptions& options, bool settingsGiven, CommandRun& run,
                                    const platform::cli::RunContext& context);
int RunBatchCommand(const BatchOptions& options, bool settingsGiven, CommandContext& context,
                    const platform::cli::RunContext& run);

// ---- `zenora canopy` and the canopy summary of process and batch ----------------------------------

// `zenora canopy IMAGE [options]`: the pick and pass of `process`, then the canopy summary of the
// classified disc, one labelled line per value (or --json); --csv appends the photo's row.
int RunCanopyCommand(const ProcessOptions& options, CommandContext& context, const platform::cli::RunContext& run);

// The summary of the image `run` holds, with the layout of `options` and the threshold used.
// With `bootstrap`, also the intervals of Le, L and LX from the summary's resampled cells.
CanopyReport CanopyReportOf(CommandRun& run, const CanopyOptions& options, const CanopyThreshold& threshold,
                            const std::optional<PhotoBootstrapRequest>& bootstrap = std::nullopt);
// The canopy values as JSON: "le", "l", "lx", "lxg1", "lxg2", "difn", "mta", "ellipsoidal_x",
// "threshold", "threshold_method", "lens", "zenith_range", "canopy_rings"; set on `object`.
void SetCanopyValues(platform::cli::Json& object, const CanopyReport& report);
// Appends the rows to the table at `path` (made with its header when it does not exist), writing
// the whole file anew; a table that is one of `inputs` (the photos) is refused. The error line's
// text when it cannot, else nullopt. With `intervals` the table is the one with the --bootstrap
// columns (CanopyCsvHeader), and an existing table must be one too.
std::optional<std::string> AppendCanopyTable(const std::string& path, const std::vector<std::string>& rows,
                                             const std::vector<std::string>& inputs, bool intervals = false);

// --threshold of process and canopy, after the pick: the disc's threshold by the method or the
// value given, set for every ring and kept. False (the error line written, exit 1) when the disc
// has a single grey level.
bool ApplyDiscThreshold(const ProcessOptions& options, CommandRun& run, const std::string& image,
                        const platform::cli::RunContext& context);
// --threshold-sensitivity: the PAIe of the summary line at the thresholds moved by -10, -5, +5 and
// +10 grey levels, without touching the results file.
struct DiscThresholdShift {
  int offset = 0;
  std::optional<int> threshold;  // the moved disc threshold, when one was used
  std::optional<double> paie;
};
std::vector<DiscThresholdShift> DiscThresholdShiftsOf(CommandRun& run, const CanopyThreshold& used);
// After the results list: "Threshold: T (method)" with --threshold, one "PAIe at threshold ..." line
// per row of the sensitivity.
void PrintThresholdLines(std::ostream& out, const ProcessOptions& options, const CanopyThreshold& used,
                         const std::vector<DiscThresholdShift>& sensitivity);
// "threshold" and "threshold_method" with --threshold, "threshold_sensitivity" with its option.
void SetThresholdValues(platform::cli::CJsonResult& json, const ProcessOptions& options, const CanopyThreshold& used,
                        const std::vector<DiscThresholdShift>& sensitivity);

// ---- `zenora light` ------------------------------------------------------------------------------

void DeclareLightOptions(platform::cli::CSubcommand& command, LightOptions& options);
// The names of the period's two options: --from and --to of `light`; --light-from and --light-to
// of `batch`, whose --from and --to are the transects' zenith angles.
struct LightPeriodNames {
  const char* from = "--from";
  const char* to = "--to";
};
inline constexpr LightPeriodNames kBatchLightPeriod{"--light-from", "--light-to"};
// The site, the period and the light model (not the outputs), declared under the period's names.
void DeclareLightModelOptions(platform::cli::CSubcommand& command, LightOptions& options,
                              const LightPeriodNames& period);
// The light model's settings from the options, or nullopt with the error line's text in `error`
// (a missing site or period, a period that ends before it starts or is too long); the lines name
// the period's options as `period` does.
std::optional<LightSettings> LightSettingsFrom(const LightOptions& options, std::string& error,
                                               const LightPeriodNames& period = {});
// A day of the period as typed (YYYY-MM-DD, a day of the calendar): nullopt, or what it must be.
std::optional<std::string> CheckDate(const std::string& text);
// The sun's tracks of the period's first and last days on the photograph of geometry `g`.
std::vector<ImagePixel> SunTrackMarks(const LightSettings& settings, const HemisphereGeometry& g,
                                      const LensCurve* curve);

// `zenora light IMAGE --latitude .. --longitude .. --from .. --to .. [options]`: the pick and pass
// of `process`, then the light under the canopy from the pass's sky cells.
int RunLightCommand(const ProcessOptions& options, const LightOptions& light, CommandContext& context,
                    const platform::cli::RunContext& run);

// ---- the program's command line ------------------------------------------------------------------

// Every command declared on one shared command line, bound into its own option structs; a new
// command adds its struct here, its declaring function (added in the constructor) and its run in
// its own command_*.cpp file.
class CZenoraCommandLine {
 public:
  explicit CZenoraCommandLine(CommandContext& context);
  CZenoraCommandLine(const CZenoraCommandLine&) = delete;
  CZenoraCommandLine& operator=(const CZenoraCommandLine&) = delete;

  int Run(int argc, const char* const* argv);
  const platform::cli::CCommandLine& Declared() const { return cli_; }

 private:
  // Each command's arguments and options, declared when a run or a description needs them.
  void DeclareProcess(platform::cli::CSubcommand& process);
  void DeclareTransects(platform::cli::CSubcommand& transects);
  void DeclareCanopy(platform::cli::CSubcommand& canopy);
  void DeclareBatch(platform::cli::CSubcommand& batch);
  void DeclareLight(platform::cli::CSubcommand& light);

  CommandContext& context_;
  ProcessOptions process_;
  ProcessOptions transects_;
  SeriesOptions series_;
  BatchOptions batch_;
  ProcessOptions canopy_;
  ProcessOptions lightPhoto_;
  LightOptions light_;
  platform::cli::CCommandLine cli_;
};

}  // namespace zenora
