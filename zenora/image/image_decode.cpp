/*
 * Does the groundwork around the image decoders: it opens a file and tells its format from the
 * first bytes, checks image dimensions against a limit, and sizes the output planes. ReadAll
 * depends on the handle and size that a successful Open stored. The planes are sized in one of two
 * ways: Prepare gives them their full size at once, while PrepareBands only reserves the room and
 * CoverRows then grows them as rows arrive. Failures are returned as a DecodeStatus.
 */
#include "zenora/image/image_decode.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "zenora/image/image_buffer.h"
#include "zenora/image/image_decode_formats.h"

namespace zenora {
namespace detail {

DecodeStatus ImageFile::Open(const std::string& path) {
  std::error_code error;
  // The error_code overload returns false on a failed lookup instead of throwing. Testing before
  // fopen also keeps a named pipe from blocking the open.
  if (!std::filesystem::is_regular_file(path, error)) return DecodeStatus::kCannotOpen;
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) return DecodeStatus::kCannotOpen;
  if (std::fseek(file_, 0, SEEK_END) == 0) size_ = std::ftell(file_);
  if (size_ < 0 || std::fseek(file_, 0, SEEK_SET) != 0) {
    return DecodeStatus::kCannotOpen;  // not a seekable regular file
  }
  // Tested before any content is read, so after a successful Open the buffer in ReadAll stays
  // within this limit.
  if (size_ > kMaxEncodedFileBytes) return DecodeStatus::kTooLarge;
  // The signature, then back to the start for the decoder.
  signatureLength_ = std::fread(signature_, 1, sizeof signature_, file_);
  if (std::fseek(file_, 0, SEEK_SET) != 0) return DecodeStatus::kCannotOpen;
  return DecodeStatus::kOk;
}

ImageFile::~ImageFile() {
  // Also closes the handle when Open failed after fopen, which is why its error returns do no
  // cleanup.
  if (file_ != nullptr) std::fclose(file_);
}

ImageKind ImageFile::KindOf(const std::uint8_t* bytes, std::size_t size) {
  auto startsWith = [&](const char* signature, std::size_t length) {
    // The length is compared first, so a file shorter than the signature is never read past its
    // end and simply does not match.
    return size >= length && std::memcmp(bytes, signature, length) == 0;
  };
  if (startsWith("\xFF\xD8\xFF", 3)) return ImageKind::kJpeg;
  if (startsWith("\x89PNG\r\n\x1A\n", 8)) return ImageKind::kPng;
  return ImageKind::kOther;
}

DecodeStatus ImageFile::ReadAll(std::vector<std::uint8_t>& bytes) {
  bytes.resize(static_cast<std::size_t>(size_));
  // Rewinds first, so the result does not depend on how far the file was read before.
  if (std::fseek(file_, 0, SEEK_SET) != 0) return DecodeStatus::kCannotOpen;
  // An empty file skips the read and succeeds with an empty vector; a short read, as when the file
  // shrank after Open, is an error.
  if (size_ > 0 && std::fread(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    return DecodeStatus::kCannotOpen;
  }
  return DecodeStatus::kOk;
}

DecodeStatus DecodeBmpOrTargaFile(const std::vector<std::uint8_t>& bytes, RgbImage& image) {
  if (IsRunLengthBmp(bytes.data(), bytes.size())) {
    return DecodeRunLengthBmp(bytes.data(), bytes.size(), image);
  }
  // BMP starts with "BM"; Targa has no signature and is tried last, by the same decoder.
  return DecodeBmpOrTarga(bytes.data(), bytes.size(), image);
}

DecodeStatus PrepareRgbImage(std::int64_t width, std::int64_t height, RgbImage& image) {
  if (width <= 0 || height <= 0) return DecodeStatus::kCorrupt;
  // Both factors are at most 2^31, so the product cannot overflow 64 bits.
  if (width * height > kMaxDecodedPixels) return DecodeStatus::kTooLarge;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  // Three elements per pixel: a 4 x 2 image gets 24.
  image.pixels.resize(static_cast<std::size_t>(width * height * 3));
  return DecodeStatus::kOk;
}

DecodeStatus ChannelTarget::CheckSize(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0) return DecodeStatus::kCorrupt;
  if (width * height > kMaxDecodedPixels) return DecodeStatus::kTooLarge;
  return DecodeStatus::kOk;
}

DecodeStatus ChannelTarget::Prepare(std::int64_t newWidth, std::int64_t newHeight) {
  const DecodeStatus status = CheckSize(newWidth, newHeight);
  // Returning before any assignment leaves the previous dimensions and planes intact when the size
  // is refused.
  if (status != DecodeStatus::kOk) return status;
  width = static_cast<int>(newWidth);
  height = static_cast<int>(newHeight);
  const auto count = static_cast<std::size_t>(newWidth * newHeight);
  SizeImageBuffer(workImage, count);
  SizeImageBuffer(saturated, MaskWordsFor(count));
  return DecodeStatus::kOk;
}

DecodeStatus ChannelTarget::PrepareBands(std::int64_t newWidth, std::int64_t newHeight) {
  const DecodeStatus status = CheckSize(newWidth, newHeight);
  if (status != DecodeStatus::kOk) return status;
  width = static_cast<int>(newWidth);
  height = static_cast<int>(newHeight);
  const auto count = static_cast<std::size_t>(newWidth * newHeight);
  // Planes reused from an earlier image may keep elements here, so their size says nothing about
  // how many rows have been decoded.
  ReserveImageBuffer(workImage, count);
  ReserveImageBuffer(saturated, MaskWordsFor(count));
  return DecodeStatus::kOk;
}

ImageRegion ChannelTarget::ChosenRegion(int imageWidth, int imageHeight) const {
  const ImageRegion whole{0, 0, imageWidth, imageHeight};
  // There are two ways to have no chooser: a null pointer, or a pointer to an empty callable.
  if (region == nullptr || !*region) return whole;
  const std::optional<ImageRegion> wanted = (*region)(imageWidth, imageHeight);
  if (!wanted) return whole;
  const ImageRegion box = ClampRegion(*wanted, imageWidth, imageHeight);
  // A choice whose width clamps to 0 counts as no choice and gives the whole image.
  return box.width == 0 ? whole : box;
}

// Needs PrepareBands first, for the width and the reserved room. The rows are counted from the top
// of the image, not per band: at width 100, bands of 16 rows call for 1600, then 3200 pixels.
// Planes are only grown, never cut; going beyond the reserved rows could move them in memory.
void ChannelTarget::CoverRows(int rows) {
  const std::size_t needed = static_cast<std::size_t>(rows) * static_cast<std::size_t>(width);
  // Both reserved by PrepareBands: the new bytes and words are left as they are.
  if (workImage.size() < needed) workImage.resize(needed);
  if (saturated.size() < MaskWordsFor(needed)) saturated.resize(MaskWordsFor(needed));
}

}  // namespace detail
}  // namespace zenora
