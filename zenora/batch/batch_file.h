// The batch file: eight lines holding the settings of a batch run (image type, geometry, one pair
// of thresholds, the transect range, step and marker interval, gamma), written when a run starts
// and read back by "Open Batch File".
//
//   jpg                                   "%s"  (the type, "bmp" when empty)
//   m180	1416                           label and pixels for 180 degrees
//   X	1305                               label and centre column
//   Y	1006                               label and centre row
//   Thresholds   82   193                 label, minimum and maximum
//   Ombral     10	  80	   1	45       label, first and last angle, step ("%4.0f"), marker interval
//   GAMMA	1.00                           label and gamma ("%4.2f")
//   ===========================           27 equal signs, no line break
//   Folder	/home/me/photos                 only when a folder is named: the folder of the images
//
// The reader skips the label words unchecked and takes the angles and the step as whole numbers.
//
// The folder of the run is kept in the batch file, not in Zenora.ini: it belongs with the other
// settings of one run, and "Open Batch File" brings it back with them. It is a new last line after
// the separator, written only when a folder is named (so a batch file without one is byte for
// byte what it always was); readers that stop after the gamma never see it, and a file without it
// reads with no folder (the run then takes the working folder, as before).
#pragma once
#include <optional>
#include <string>

namespace zenora {

// What the writer writes (the batch settings dialog's fields).
struct BatchFileValues {
  std::string fileType;
  int pixels180 = 0;
  int centreX = 0;
  int centreY = 0;
  int minThreshold = 0;
  int maxThreshold = 0;
  float fromAngle = 0;
  float toAngle = 0;
  float stepDeg = 0;
  int markerInterval = 0;
  float gamma = 0;
};

// What the reader gives back: the type word (any length), the integers, gamma.
struct BatchFileContents {
  std::string fileType;
  int pixels180 = 0;
  int centreX = 0;
  int centreY = 0;
  int minThreshold = 0;
  int maxThreshold = 0;
  int fromAngle = 0;
  int toAngle = 0;
  int stepDeg = 0;
  int markerInterval = 0;
  float gamma = 0;
  std::string folder;  // the folder line's path, empty without one
};

// The label of the folder line.
inline constexpr const char* kBatchFolderLabel = "Folder\t";
// A folder the batch file can record: a name without line breaks (empty: none).
bool BatchFolderRecordable(const std::string& folder);

// Where the batch file goes until the user names another: "c:\\BatchDefault.txt" on Windows; on
// systems without drive letters "BatchDefault.txt" in the home folder named by HOME (the working
// folder when HOME is not set), a place the user finds and may write to.
std::string DefaultBatchFilePath();

// The eight lines, and the folder line when `folder` is not empty.
std::string FormatBatchFile(const BatchFileValues& values, const std::string& folder = "");
// Creates (or replaces) the file, written whole; false when it cannot be created (*error left
// empty) or written (*error "Cannot write FILE: why", the old file kept).
bool WriteBatchFile(const std::string& path, const BatchFileValues& values, std::string* error = nullptr,
                    const std::string& folder = "");

// One pair of thresholds for every ring is usable when the minimum lies below the maximum and the
// maximum above 0 (at 0,0 every pixel would be sky, the dialog's start values). The refusal in
// the words of the dialog's messages, or nullopt; the dialog, the batch file reader and the
// command line all judge by it.
std::optional<std::string> BatchThresholdsProblem(int minThreshold, int maxThreshold);

// The reader checks what the format leaves unchecked: every one of the eleven values must be
// there and read as a number within its type (an integer beyond 32 bits, or a gamma beyond
// single precision, is unreadable). A file that fails gives no values at all, with the number
// (1..7) of the first line whose value could not be read, so that a short or damaged file can
// never turn into zero centres or thresholds half-way through. Thresholds that
// BatchThresholdsProblem refuses make the whole file refused as well (line 5), `why` saying so.
struct BatchFileParse {
  std::optional<BatchFileContents> contents;
  int failedLine = 0;
  std::string why;  // "is missing or not a number", or why the line's values cannot be used
};
BatchFileParse ParseBatchFile(const std::string& text);

}  // namespace zenora
