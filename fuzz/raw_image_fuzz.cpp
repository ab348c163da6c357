// The raw reader: the file's byte count decides the geometry (a known camera size, else a square
// image), then the rows are read into the working image.
#include "fuzz/fuzz_folder.h"
#include "zenora/image/camera.h"
#include "zenora/image/raw_image.h"

// Feeds the input through the raw reader as photo.raw, with the geometry decided from the byte
// count alone, then holds the working image against the input bytes. A read that reports another
// status than kOk skips those checks, but the folder checks still run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::PrivateFolder& folder = fuzz::PrivateFolder::Get();
  folder.Reset();
  const std::string path = folder.WriteInput("photo.raw", {reinterpret_cast<const char*>(data), size});
  if (!zenora::IsRawPath(path)) fuzz::Fail("a .raw path is not raw");
  const auto count = static_cast<std::int64_t>(size);
  const zenora::GeometryDecision decision = zenora::DecideRawGeometry(count);
  const zenora::CameraGeometry& g = decision.geometry;
  zenora::PlaneBytes work;
  zenora::SaturationMask saturated;
  int rows = 0;
  const zenora::RawReadResult read =
      zenora::ReadRawImage(path, count, g.imageWidth, g.imageHeight, work, saturated, [&] { ++rows; });
  if (read.status == zenora::RawReadStatus::kOk) {
    // The buffer must cover the larger of file and image: 10 bytes with a 3 by 3 geometry need 10
    // entries, with 4 by 4 they need 16.
    const std::int64_t pixels = std::max<std::int64_t>(count, static_cast<std::int64_t>(g.imageWidth) * g.imageHeight);
    if (static_cast<std::int64_t>(work.size()) != pixels || saturated.size() != zenora::MaskWordsFor(work.size()))
      fuzz::Fail("buffers not sized to the image");
    for (const zenora::MaskWord word : saturated)
      if (word != 0) fuzz::Fail("a raw image has a saturated pixel");
    // Must come before the loop below, which indexes data up to bytesRead.
    if (read.bytesRead > count) fuzz::Fail("read more bytes than the file holds");
    // Entries past bytesRead have no source byte to compare, so they go unchecked.
    for (std::int64_t i = 0; i < read.bytesRead && i < static_cast<std::int64_t>(work.size()); ++i)
      if (work[static_cast<size_t>(i)] != data[i]) fuzz::Fail("a pixel differs from its byte");
  }
  folder.CheckInputsUnchanged();
  folder.CheckNames([](const std::string& n) { return n == "work/photo.raw"; });
  return 0;
}
