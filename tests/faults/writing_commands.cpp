/*
 * Builds the table of file-writing commands that the fault cases walk through. Each entry joins a
 * function that puts inputs into a case's folder, a function that builds the argument list for
 * that folder, and the place of a link the command must refuse to write through. A case calls
 * `prepare` first and then runs `args` on the same folder, since the arguments name files that
 * `prepare` has put there. The table is built once and handed out as a constant reference, so the
 * cases share it but keep their own folders.
 */
#include "tests/faults/writing_commands.h"

#include <stdexcept>

namespace faults {
namespace {

// The batch settings of every batch case: two circles per photo, so a run of a few photos is
// quick and still writes results, transects, the histogram and the exchange file.
std::vector<std::string> BatchArgs(const fs::path& folder, std::vector<std::string> more) {
  // The range 30 to 40 in steps of 10 gives the two circles, 30 and 40. The links into T30 and the
  // names in the table rest on these values, so a change here has to be carried into the entries.
  std::vector<std::string> args{Zenora(),      "batch",        folder.string(), "--type",   "jpg", "--pixels180",
                                "560",         "--centre",     "400,300",       "--thresholds", "90,180",
                                "--from",      "30",           "--to",          "40",       "--step", "10"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// With three photos a link can stand at one photo's output and point at another photo:
// T30/p2_30.omb leads to p3.jpg. It also gives `--jobs 4` more jobs than there are photos.
void ThreePhotos(const fs::path& folder) { CInputs::Photos(folder, 3); }

// A photo series of two circles (T30, T40 and OmbralWin.zen), as the photo analyser writes it.
void PhotoSeries(const fs::path& folder) {
  CInputs::Photos(folder, 1);
  // `prepare` is given nothing but the case's folder, so the settings home of this extra run has
  // to lie inside it.
  const fs::path home = folder / ".series-home";
  const RunEnd made = RunProgram({Zenora(), "transects", (folder / "p1.jpg").string(), "--from", "30", "--to", "40",
                                  "--step", "10"},
                                 folder, home);
  // Removed before the exit code is looked at, so it goes after a failed run too and does not show
  // up in the trees the cases compare.
  fs::remove_all(home);
  // An exception stops the calling test at once; without it the series case would run on a folder
  // that lacks its inputs and fail for a misleading reason.
  if (made.code != 0) throw std::runtime_error("zenora transects failed: " + made.err);
}
void OnePhoto(const fs::path& folder) { CInputs::Photos(folder, 1); }

}  // namespace

// The static is filled at the first call and lives to the end of the program, so the reference
// stays valid for every caller. The arguments are functions rather than finished lists because a
// case's folder is not known until that case runs.
const std::vector<WritingCommand>& WritingCommands() {
  static const std::vector<WritingCommand> commands = {
      {"zenora process", OnePhoto,
       [](const fs::path& f) { return std::vector<std::string>{Zenora(), "process", (f / "p1.jpg").string()}; },
       "p1.txt", "p1.jpg", "p1.jpg"},
      {"zenora process --classified", OnePhoto,
       [](const fs::path& f) {
         // The classified picture is named by the caller, so the link stands at that very path,
         // p1.png, and leads back to the photo being read.
         return std::vector<std::string>{Zenora(), "process", (f / "p1.jpg").string(), "--classified",
                                         (f / "p1.png").string()};
       },
       "p1.png", "p1.jpg", "p1.jpg"},
      {"zenora process --chart", OnePhoto,
       [](const fs::path& f) {
         // This run names two outputs and the link stands at the second, gap.svg. A check of the
         // PNG path alone would let the photo be overwritten.
         return std::vector<std::string>{Zenora(), "process", (f / "p1.jpg").string(), "--chart", "gap-fraction",
                                         "--png", (f / "gap.png").string(), "--svg", (f / "gap.svg").string()};
       },
       "gap.svg", "p1.jpg", "p1.jpg"},
      {"zenora light --classified", OnePhoto,
       [](const fs::path& f) {
         // From and to are the same day, which keeps the run short; the case is about the picture,
         // not the dates.
         return std::vector<std::string>{Zenora(), "light", (f / "p1.jpg").string(), "--latitude", "45",
                                         "--longitude", "-75", "--from", "2026-06-21", "--to", "2026-06-21",
                                         "--classified", (f / "p1.png").string()};
       },
       "p1.png", "p1.jpg", "p1.jpg"},
      {"zenora light --csv", OnePhoto,
       [](const fs::path& f) {
         // Two tables in one run: the link stands at the one given by `--csv`, while days.csv is
         // an ordinary new file.
         return std::vector<std::string>{Zenora(), "light", (f / "p1.jpg").string(), "--latitude", "45",
                                         "--longitude", "-75", "--from", "2026-06-21", "--to", "2026-06-22",
                                         "--csv", (f / "p1.csv").string(), "--daily-csv", (f / "days.csv").string()};
       },
       "p1.csv", "p1.jpg", "p1.jpg"},
      {"zenora process --csv", OnePhoto,
       [](const fs::path& f) {
         return std::vector<std::string>{Zenora(), "process", (f / "p1.jpg").string(), "--csv", (f / "p1.csv").string()};
       },
       "p1.csv", "p1.jpg", "p1.jpg"},
      {"zenora batch --csv", ThreePhotos,
       [](const fs::path& f) { return BatchArgs(f, {"--jobs", "2", "--csv", (f / "rings.csv").string()}); },
       "rings.csv", "p2.jpg", "p2.jpg"},
      {"zenora transects", OnePhoto,
       [](const fs::path& f) {
         // A link's target is read from the link's own folder, so from T40 the photo is
         // "../p1.jpg", while `linkedInput` names the same file from the case's folder as
         // "p1.jpg". T40 is the second of the two angles, so a check of the first output alone
         // would miss it.
         return std::vector<std::string>{Zenora(), "transects", (f / "p1.jpg").string(), "--from", "30", "--to", "40",
                                         "--step", "10"};
       },
       "T40/p1_40.omb", "../p1.jpg", "p1.jpg"},
      {"zenora batch --jobs 1", ThreePhotos, [](const fs::path& f) { return BatchArgs(f, {"--jobs", "1"}); },
       "T30/p2_30.omb", "../p3.jpg", "p3.jpg"},
      {"zenora batch --jobs 4", ThreePhotos, [](const fs::path& f) { return BatchArgs(f, {"--jobs", "4"}); },
       "p2.txt", "p1.jpg", "p1.jpg"},
      {"zenora batch --classified", ThreePhotos,
       [](const fs::path& f) { return BatchArgs(f, {"--classified", (f / "pictures").string()}); }, "OmbralWin.zen",
       "p2.jpg", "p2.jpg"},
      {"zenora canopy --csv", OnePhoto,
       [](const fs::path& f) {
         return std::vector<std::string>{Zenora(), "canopy", (f / "p1.jpg").string(), "--threshold", "otsu", "--csv",
                                         (f / "canopy.csv").string()};
       },
       "canopy.csv", "p1.jpg", "p1.jpg"},
      {"zenora batch --canopy --csv", ThreePhotos,
       [](const fs::path& f) { return BatchArgs(f, {"--canopy", "--csv", (f / "campaign.csv").string()}); },
       "campaign.csv", "p2.jpg", "p2.jpg"},
      {"ombralwin copy", CInputs::Transect,
       [](const fs::path& f) {
         // The three link fields are empty, which makes the link test skip this entry; its
         // `prepare` and `args` remain usable by cases that need no link.
         return std::vector<std::string>{Ombralwin(), "copy", (f / "walk.omb").string(), "--segments", "2-5",
                                         "--output", (f / "copy.omb").string()};
       },
       "", "", ""},
      {"ombralwin process", CInputs::Transect,
       [](const fs::path& f) { return std::vector<std::string>{Ombralwin(), "process", (f / "walk.omb").string()}; },
       "walk.fmr", "walk.omb", "walk.omb"},
      {"ombralwin process --csv", CInputs::Transect,
       [](const fs::path& f) {
         return std::vector<std::string>{Ombralwin(), "process", (f / "walk.omb").string(), "--csv",
                                         (f / "walk.csv").string()};
       },
       "walk.csv", "walk.omb", "walk.omb"},
      {"ombralwin process-segments", CInputs::Transect,
       [](const fs::path& f) {
         // No output is named on the command line. The link stands at walk_3.fmr, a name the
         // program forms from the input's, so derived names have to be checked as well.
         return std::vector<std::string>{Ombralwin(), "process-segments", (f / "walk.omb").string()};
       },
       "walk_3.fmr", "walk.omb", "walk.omb"},
      {"ombralwin series", PhotoSeries,
       [](const fs::path& f) {
         // The link and its target both lie in T40, so `linkTo` has no "../". The target is a
         // transect of the series and not the file on the command line, so comparing outputs with
         // the argument alone would not be enough. The last field lists the table that may be gone
         // after a failed run.
         return std::vector<std::string>{Ombralwin(), "series", (f / "OmbralWin.zen").string(), "--quiet"};
       },
       "T40/T40.lai", "p1_40.omb", "T40/p1_40.omb", {"OmbralWin.tab"}},
      {"ombralwin plot --png --svg", CInputs::Transect,
       [](const fs::path& f) {
         // As with the chart of the photo analyser, the link stands at the second of two named
         // outputs.
         return std::vector<std::string>{Ombralwin(), "plot", (f / "walk.omb").string(), "--kind", "histogram",
                                         "--png", (f / "walk.png").string(), "--svg", (f / "walk.svg").string()};
       },
       "walk.svg", "walk.omb", "walk.omb"},
      {"ombralwin histogram", CInputs::Transect,
       [](const fs::path& f) {
         return std::vector<std::string>{Ombralwin(), "histogram", (f / "walk.omb").string(), "--segments", "1,3",
                                         "--output", (f / "table.txt").string()};
       },
       "table.txt", "walk.omb", "walk.omb"},
  };
  return commands;
}

}  // namespace faults
