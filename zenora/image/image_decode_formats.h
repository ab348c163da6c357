// The per-format decoders behind DecodeImageChannels. BMP and Targa are decoded from the file
// held in memory into an RgbImage, left untouched on failure; JPEG and PNG are read from the
// open file a few rows at a time into a ChannelTarget.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "zenora/image/channels.h"
#include "zenora/image/image_decode.h"
#include "zenora/image/image_decode_channels.h"

namespace zenora::detail {

// No supported image that passes the pixel limit needs more bytes than this in its file; a larger
// file is refused before it is read.
inline constexpr std::int64_t kMaxEncodedFileBytes = std::int64_t{1} << 30;

enum class ImageKind { kJpeg, kPng, kOther };

// The image file being decoded, open for reading at its start; closed by the destructor.
class ImageFile {
 public:
  ImageFile() = default;
  ImageFile(const ImageFile&) = delete;
  ImageFile& operator=(const ImageFile&) = delete;
  ~ImageFile();

  // Refuses what is not a seekable regular file (kCannotOpen) and files over
  // kMaxEncodedFileBytes (kTooLarge); reads the signature and goes back to the start.
  DecodeStatus Open(const std::string& path);
  // The decoder is chosen from the file's first bytes, not from its extension.
  ImageKind Kind() const { return KindOf(signature_, signatureLength_); }
  static ImageKind KindOf(const std::uint8_t* bytes, std::size_t size);
  // The whole file into `bytes` (resized to the file size, keeping its capacity).
  DecodeStatus ReadAll(std::vector<std::uint8_t>& bytes);
  std::FILE* Stream() const { return file_; }

 private:
  std::FILE* file_ = nullptr;
  long size_ = -1;
  std::uint8_t signature_[8] = {};
  std::size_t signatureLength_ = 0;
};

// A file that is neither JPEG nor PNG, held whole in `bytes`: run-length BMP, other BMP, or
// Targa, which has no signature and is tried last.
DecodeStatus DecodeBmpOrTargaFile(const std::vector<std::uint8_t>& bytes, RgbImage& image);

// BMP and Targa. Targa has no signature, so this is the decoder of last resort.
DecodeStatus DecodeBmpOrTarga(const std::uint8_t* data, std::size_t size, RgbImage& image);

// Run-length packed paletted BMP, which the general BMP decoder refuses.
bool IsRunLengthBmp(const std::uint8_t* data, std::size_t size);
DecodeStatus DecodeRunLengthBmp(const std::uint8_t* data, std::size_t size, RgbImage& image);

// Checks the size against kMaxDecodedPixels before anything is allocated, then sizes the pixel
// buffer to width x height x 3 bytes, keeping its capacity when it is already large enough.
DecodeStatus PrepareRgbImage(std::int64_t width, std::int64_t height, RgbImage& image);

// Where the band decoders put their rows: the working image and the saturation mask of the
// caller. width x height is the size of the two: the whole image's, or the held region's.
struct ChannelTarget {
  ChannelChoice channels;
  PlaneBytes& workImage;
  SaturationMask& saturated;
  int width = 0;
  int height = 0;
  const RegionChoice* region = nullptr;  // asked by the decoders that can decode a region
  ImageRegion held = {};                 // set by a decoder that decoded a region
  int imageWidth = 0;                    // the whole image's size, with `held`
  int imageHeight = 0;

  // The checks of PrepareRgbImage (kCorrupt for an empty size, kTooLarge past kMaxDecodedPixels)
  // before anything is allocated.
  static DecodeStatus CheckSize(std::int64_t width, std::int64_t height);
  // Checks the size, then sizes the image to width x height bytes and the mask to their bits,
  // keeping their capacity.
  DecodeStatus Prepare(std::int64_t width, std::int64_t height);
  // Prepare for a decoder that fills them from the top down: they are only reserved
  // (ReserveImageBuffer), and CoverRows sizes them before each band is written.
  DecodeStatus PrepareBands(std::int64_t width, std::int64_t height);
  // Grows both to cover at least rows 0..rows-1, without clearing what the decoder writes next.
  void CoverRows(int rows);
  // The region the caller chose for a width x height image, clamped to it; the whole image when
  // none was chosen or the region misses the image.
  ImageRegion ChosenRegion(int width, int height) const;
  std::uint8_t* WorkRow(int y) { return workImage.data() + static_cast<std::size_t>(y) * width; }
  // The bits of row y and the rows after it.
  MaskRun SaturatedRow(int y) { return {saturated.data(), static_cast<std::size_t>(y) * width}; }
};

// JPEG through the library's scanline interface (accurate integer IDCT, smooth chroma
// upsampling, any warning refusing the file), the header judged by TurboJPEG's header reader.
// `header` keeps the bytes read until the start of the first scan; `rows` holds one band of
// colour rows.
DecodeStatus DecodeJpegRows(std::FILE* file, ChannelTarget& target, std::vector<std::uint8_t>& header,
                            std::vector<std::uint8_t>& rows);
// PNG row by row, every colour type and bit depth made 8-bit RGB; an interlaced PNG, whose rows
// come complete only with the last pass, is decoded whole into `whole` and then reduced.
DecodeStatus DecodePngRows(std::FILE* file, ChannelTarget& target, std::vector<std::uint8_t>& rows,
                           RgbImage& whole);

}  // namespace zenora::detail
