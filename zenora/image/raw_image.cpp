/*
 * Recognises raw files by their ending and loads one row by row into a zero-filled plane, with an
 * all-zero saturation mask beside it.
 */
#include "zenora/image/raw_image.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/path_name.h"
#include "zenora/image/image_decode.h"

namespace zenora {

bool IsRawPath(const std::string& path) {
  const std::string last = platform::LastFourCharacters(path);
  return last == ".raw" || last == ".RAW";
}

RawReadResult ReadRawImage(const std::string& path, std::int64_t pixelCount, int width, int height,
                           PlaneBytes& workImage, SaturationMask& saturated,
                           const std::function<void()>& onRow) {
  RawReadResult result;
  const std::int64_t columns = std::max(width, 0);
  const std::int64_t rows = std::max(height, 0);
  // The plane may be larger than the picture: 4 x 3 with a pixelCount of 20 gives 20 bytes, of
  // which at most 12 are read.
  const std::int64_t size = std::max<std::int64_t>({pixelCount, columns * rows, 0});
  // resize fills only the elements it adds; without the clear, pixels of an earlier image would
  // remain.
  workImage.clear();
  saturated.clear();
  if (size > kMaxDecodedPixels) {
    result.status = RawReadStatus::kTooLarge;
    return result;
  }
  workImage.resize(static_cast<std::size_t>(size), 0);
  saturated.resize(MaskWordsFor(static_cast<std::size_t>(size)), 0);

  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    result.status = RawReadStatus::kCannotOpen;
    return result;
  }
  for (std::int64_t y = 0; y < rows; ++y) {
    if (onRow) onRow();
    const std::size_t got =
        std::fread(workImage.data() + result.bytesRead, 1, static_cast<std::size_t>(columns), file);
    result.bytesRead += static_cast<std::int64_t>(got);
    // The partial row is already counted: at width 100 a 250-byte file gives 100, 100 and 50, and
    // the status stays kOk.
    if (got < static_cast<std::size_t>(columns)) break;  // end of a short file
  }
  std::fclose(file);
  return result;
}

}  // namespace zenora
