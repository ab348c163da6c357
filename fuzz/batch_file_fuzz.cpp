// The batch file from any text: a file is read whole or refused with the line that failed, and
// whatever it gives, written again and read back, gives the same values.
#include <algorithm>
#include <cmath>

#include "fuzz/fuzz_folder.h"
#include "platform/core/text_file.h"
#include "zenora/batch/batch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::PrivateFolder& folder = fuzz::PrivateFolder::Get();
  folder.Reset();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = folder.WriteInput("batch.txt", bytes);
  const std::optional<std::string> text = platform::ReadWholeFile(path);
  if (!text) fuzz::Fail("cannot read the file just written");
  const zenora::BatchFileParse parsed = zenora::ParseBatchFile(*text);
  if (!parsed.contents) {
    if (parsed.failedLine < 1 || parsed.failedLine > 7) fuzz::Fail("a refusal names no line of the file");
    folder.CheckInputsUnchanged();
    return 0;
  }
  const zenora::BatchFileContents& c = *parsed.contents;
  if (!std::isfinite(c.gamma)) fuzz::Fail("gamma read as inf or nan");
  // The values read go back out through the writer and come back the same.
  zenora::BatchFileValues v;
  v.fileType = c.fileType;
  v.pixels180 = c.pixels180;
  v.centreX = c.centreX;
  v.centreY = c.centreY;
  v.minThreshold = c.minThreshold;
  v.maxThreshold = c.maxThreshold;
  v.fromAngle = static_cast<float>(c.fromAngle);
  v.toAngle = static_cast<float>(c.toAngle);
  v.stepDeg = static_cast<float>(c.stepDeg);
  v.markerInterval = c.markerInterval;
  v.gamma = c.gamma;
  // A type word holding a blank or a control byte (a NUL ends the written text) cannot stand on
  // its line as it was read: nothing to compare.
  const bool plainWord = !v.fileType.empty() && std::none_of(v.fileType.begin(), v.fileType.end(), [](char ch) {
    return static_cast<unsigned char>(ch) <= ' ';
  });
  // The dialog holds the angles in single precision: past 2^24 a whole number does not survive it.
  const auto exactInFloat = [](int x) { return x > -(1 << 24) && x < (1 << 24); };
  if (!plainWord || !exactInFloat(c.fromAngle) || !exactInFloat(c.toAngle) || !exactInFloat(c.stepDeg)) {
    folder.CheckInputsUnchanged();
    return 0;
  }
  const zenora::BatchFileParse again = zenora::ParseBatchFile(zenora::FormatBatchFile(v));
  if (!again.contents) fuzz::Fail("a batch file written from read values cannot be read back");
  const zenora::BatchFileContents& d = *again.contents;
  if (d.fileType != c.fileType || d.pixels180 != c.pixels180 || d.centreX != c.centreX || d.centreY != c.centreY ||
      d.minThreshold != c.minThreshold || d.maxThreshold != c.maxThreshold || d.fromAngle != c.fromAngle ||
      d.toAngle != c.toAngle || d.stepDeg != c.stepDeg || d.markerInterval != c.markerInterval)
    fuzz::Fail("a batch file read, written and read again changed its values");
  folder.CheckInputsUnchanged();
  return 0;
}
