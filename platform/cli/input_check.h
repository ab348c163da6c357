// Why an input file cannot be read, named in a few words for the error line "PROGRAM: FILE: why",
// from the file system and the file's first bytes, without decoding it.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform::cli {

enum class InputKind {
  kMissing,     // no such file
  kFolder,      // a folder, not a file
  kUnreadable,  // exists but cannot be opened for reading
  kEmpty,       // zero bytes
  kJpeg,
  kPng,
  kBmp,
  kTarga,
  kText,    // no NUL byte in its first block: a transect or exchange file may be one
  kBinary,  // none of the above
};

struct InputFacts {
  InputKind kind = InputKind::kMissing;
  std::int64_t size = 0;  // bytes, for a file that exists
};

// What the file is, judged by its size and its first bytes (JPEG FF D8 FF, PNG's eight-byte
// signature, BMP "BM" with a sound header, a Targa header of a known image type and depth).
InputFacts InspectInput(const std::string& path);

// A known byte count of a headerless raw photo, so that a raw photo saved under another name
// can be recognised (zenora's known image sizes).
struct RawPhotoSize {
  std::int64_t bytes;
  int width;
  int height;
};

// How the photo reader will take the file.
struct PhotoRules {
  bool rawByName = false;                    // the path names a raw photo (".raw" or ".RAW")
  std::int64_t maxPixels = 0;                // the decoders' limit (0: none)
  std::span<const RawPhotoSize> rawSizes{};  // known raw byte counts, for the hint above
};

// Why the photo cannot be used, or nullopt when nothing is seen against it. A raw photo is any
// file of at least one byte (its size decides its dimensions); any other photo must be a JPEG,
// PNG, BMP or Targa file. `decodeFailed`: the decoder already refused a file that looks sound, so
// the answer names it damaged or cut short.
std::optional<std::string> PhotoProblem(const std::string& path, const PhotoRules& rules, bool decodeFailed = false);

// Why a text input (a transect file, an exchange file) cannot be used, or nullopt: missing,
// a folder, unreadable, empty, or a photo or binary file rather than text. `what` names the
// expected kind ("a transect file").
std::optional<std::string> TextInputProblem(const std::string& path, const std::string& what);

// "a JPEG photo", "a folder" ... for the messages above.
std::string DescribeKind(InputKind kind);

}  // namespace platform::cli
