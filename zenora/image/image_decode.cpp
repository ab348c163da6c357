#include "zenora/image/image_decode.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "zenora/image/image_decode_formats.h"

namespace zenora {
namespace {

// No supported image that passes the pixel limit needs more bytes than this in its file; a larger
// file is refused before it is read into memory.
constexpr std::int64_t kMaxEncodedFileBytes = std::int64_t{1} << 30;

DecodeStatus ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return DecodeStatus::kCannotOpen;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return DecodeStatus::kCannotOpen;
  DecodeStatus status = DecodeStatus::kOk;
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
    status = DecodeStatus::kCannotOpen;  // not a seekable regular file
  } else if (size > kMaxEncodedFileBytes) {
    status = DecodeStatus::kTooLarge;
  } else {
    bytes.resize(static_cast<std::size_t>(size));
    if (size > 0 && std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
      status = DecodeStatus::kCannotOpen;
    }
  }
  std::fclose(file);
  return status;
}

bool StartsWith(const std::vector<std::uint8_t>& bytes, const char* signature, std::size_t length) {
  return bytes.size() >= length && std::memcmp(bytes.data(), signature, length) == 0;
}

}  // namespace

namespace detail {

DecodeStatus PrepareRgbImage(std::int64_t width, std::int64_t height, RgbImage& image) {
  if (width <= 0 || height <= 0) return DecodeStatus::kCorrupt;
  // Both factors are at most 2^31, so the product cannot overflow 64 bits.
  if (width * height > kMaxDecodedPixels) return DecodeStatus::kTooLarge;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.resize(static_cast<std::size_t>(width * height * 3));
  return DecodeStatus::kOk;
}

}  // namespace detail

DecodeStatus DecodeImageFile(const std::string& path, RgbImage& image) {
  std::vector<std::uint8_t> bytes;
  DecodeStatus status = ReadWholeFile(path, bytes);
  if (status == DecodeStatus::kOk) {
    if (StartsWith(bytes, "\xFF\xD8\xFF", 3)) {
      status = detail::DecodeJpeg(bytes.data(), bytes.size(), image);
    } else if (StartsWith(bytes, "\x89PNG\r\n\x1A\n", 8)) {
      status = detail::DecodePng(bytes.data(), bytes.size(), image);
    } else if (detail::IsRunLengthBmp(bytes.data(), bytes.size())) {
      status = detail::DecodeRunLengthBmp(bytes.data(), bytes.size(), image);
    } else {
      // BMP starts with "BM"; Targa has no signature and is tried last, by the same decoder.
      status = detail::DecodeBmpOrTarga(bytes.data(), bytes.size(), image);
    }
  }
  if (status != DecodeStatus::kOk) {
    image.width = 0;
    image.height = 0;
    image.pixels.clear();  // keeps the capacity for the next image
  }
  return status;
}

}  // namespace zenora
