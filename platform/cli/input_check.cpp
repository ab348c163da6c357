/*
 * Finds what stands against an input file without decoding it. InspectInput asks the file system
 * first, then reads one block and matches it against the known headers, which gives a kind and a
 * size. PhotoProblem and TextInputProblem both start from those facts, return a file system
 * problem before anything else, and then judge the kind by their own rules. Nothing is kept
 * between calls, so each one looks at the file afresh.
 */
#include "platform/cli/input_check.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/cformat.h"

namespace platform::cli {
namespace {

constexpr std::size_t kSniffBytes = 4096;  // the first block, enough for every header looked at

// Low byte first: 0x34 0x12 gives 0x1234. There is no bounds check, so callers test the block's
// size before they read.
std::uint32_t Little16(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8);
}
std::uint32_t Little32(const std::vector<unsigned char>& b, std::size_t at) {
  return Little16(b, at) | (Little16(b, at + 2) << 16);
}

bool StartsWith(const std::vector<unsigned char>& b, std::initializer_list<unsigned char> signature) {
  return b.size() >= signature.size() && std::equal(signature.begin(), signature.end(), b.begin());
}

// "BM", then a header size the decoders know and a sound number of planes.
bool LooksLikeBmp(const std::vector<unsigned char>& b) {
  // The size test comes first because the fields below reach up to byte 27.
  if (b.size() < 30 || b[0] != 'B' || b[1] != 'M') return false;
  const std::uint32_t header = Little32(b, 14);
  const bool knownHeader = header == 12 || header == 40 || header == 52 || header == 56 || header == 64 ||
                           header == 108 || header == 124;
  // The 12-byte header holds width and height in 16 bits each, which puts the planes at byte 22;
  // the longer ones use 32 bits each, which moves them to byte 26.
  const std::uint32_t planes = header == 12 ? Little16(b, 22) : Little16(b, 26);
  return knownHeader && planes == 1;
}

// Targa has no signature: an 18-byte header whose colour-map flag, image type, size and pixel
// depth take one of the values the format defines.
bool LooksLikeTarga(const std::vector<unsigned char>& b) {
  if (b.size() < 18) return false;
  const unsigned mapType = b[1], imageType = b[2], depth = b[16];
  const bool knownType = imageType == 1 || imageType == 2 || imageType == 3 || imageType == 9 ||
                         imageType == 10 || imageType == 11;
  const bool knownDepth = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
  // The colour-mapped types 1 and 9 need a map; the others may carry one or not, so both 0 and 1
  // pass. Printable text fails here, as its second byte is above 1.
  const bool mapMatches = (imageType == 1 || imageType == 9) ? mapType == 1 : mapType <= 1;
  return mapMatches && knownType && knownDepth && Little16(b, 12) > 0 && Little16(b, 14) > 0;
}

// Matches the exact byte count only. The result points into the caller's span and is null when no
// entry fits.
const RawPhotoSize* FindRawSize(std::span<const RawPhotoSize> sizes, std::int64_t bytes) {
  for (const RawPhotoSize& s : sizes)
    if (s.bytes == bytes) return &s;
  return nullptr;
}

std::optional<std::string> FileSystemProblem(const InputFacts& facts) {
  switch (facts.kind) {
    case InputKind::kMissing:
      return "no such file";
    case InputKind::kFolder:
      return "is a folder, not a file";
    case InputKind::kUnreadable:
      return "cannot be opened for reading";
    case InputKind::kEmpty:
      return "is empty (0 bytes)";
    default:
      return std::nullopt;
  }
}

}  // namespace

InputFacts InspectInput(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // A status that cannot be read counts as missing too.
  if (ec || !fs::exists(status)) return {InputKind::kMissing, 0};
  // Tested before opening, because on some systems a folder opens as a stream and only reading
  // from it fails.
  if (fs::is_directory(status)) return {InputKind::kFolder, 0};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {InputKind::kUnreadable, 0};
  const auto size = fs::file_size(path, ec);
  // The kind stays binary unless a test below matches.
  InputFacts facts{InputKind::kBinary, ec ? 0 : static_cast<std::int64_t>(size)};
  std::vector<unsigned char> head(kSniffBytes);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  // Cut to the bytes really read, so that the length tests see a short file's true length and not
  // the zeros that fill the rest of the block.
  head.resize(static_cast<std::size_t>(in.gcount()));
  // The order matters: formats with a signature come first, then Targa, whose header can only be
  // judged plausible, and text last, since it asks no more than that no NUL was read.
  if (head.empty()) {
    facts.kind = InputKind::kEmpty;
  } else if (StartsWith(head, {0xFF, 0xD8, 0xFF})) {
    facts.kind = InputKind::kJpeg;
  } else if (StartsWith(head, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) {
    facts.kind = InputKind::kPng;
  } else if (LooksLikeBmp(head)) {
    facts.kind = InputKind::kBmp;
  } else if (LooksLikeTarga(head)) {
    facts.kind = InputKind::kTarga;
  } else if (std::find(head.begin(), head.end(), 0) == head.end()) {
    facts.kind = InputKind::kText;
  }
  return facts;
}

std::string DescribeKind(InputKind kind) {
  switch (kind) {
    case InputKind::kMissing:
      return "a missing file";
    case InputKind::kFolder:
      return "a folder";
    case InputKind::kUnreadable:
      return "an unreadable file";
    case InputKind::kEmpty:
      return "an empty file";
    case InputKind::kJpeg:
      return "a JPEG photo";
    case InputKind::kPng:
      return "a PNG photo";
    case InputKind::kBmp:
      return "a BMP photo";
    case InputKind::kTarga:
      return "a Targa photo";
    case InputKind::kText:
      return "a text file";
    case InputKind::kBinary:
      return "a binary file";
  }
  // Reached only by a value outside the enumeration.
  return "a file";
}

std::optional<std::string> PhotoProblem(const std::string& path, const PhotoRules& rules, bool decodeFailed) {
  const InputFacts facts = InspectInput(path);
  if (auto problem = FileSystemProblem(facts)) return problem;
  // The name decides, and the first bytes are not consulted. One byte counts as one pixel, so with
  // a limit of 1000 a file of 1000 bytes passes and one of 1001 is refused.
  if (rules.rawByName) {
    // Any byte count is a raw photo: its square root gives the size of an unknown one.
    if (rules.maxPixels > 0 && facts.size > rules.maxPixels)
      return Format("a raw photo of %lld bytes, more than the %lld pixels an image may have",
                    static_cast<long long>(facts.size), static_cast<long long>(rules.maxPixels));
    return std::nullopt;
  }
  switch (facts.kind) {
    case InputKind::kJpeg:
    case InputKind::kPng:
    case InputKind::kBmp:
    case InputKind::kTarga:
      // A header that looks sound is accepted unless the caller reports that decoding failed.
      if (decodeFailed) return DescribeKind(facts.kind) + " that cannot be decoded (damaged, cut short or too large)";
      return std::nullopt;
    default:
      break;
  }
  // Only text and binary files get this far, as the file system problems were returned above. The
  // hint about the name is added when the size equals a known raw size.
  std::string why = "not a JPEG, PNG, BMP, Targa or raw photo";
  if (const RawPhotoSize* raw = FindRawSize(rules.rawSizes, facts.size))
    why += Format(" (its %lld bytes are those of a %dx%d raw photo, which needs a name ending in .raw)",
                  static_cast<long long>(raw->bytes), raw->width, raw->height);
  return why;
}

std::optional<std::string> TextInputProblem(const std::string& path, const std::string& what) {
  const InputFacts facts = InspectInput(path);
  if (auto problem = FileSystemProblem(facts)) return problem;
  // Photos are refused along with binary files: a JPEG gives "a JPEG photo, not a transect file"
  // when `what` is "a transect file".
  if (facts.kind == InputKind::kText) return std::nullopt;
  return DescribeKind(facts.kind) + ", not " + what;
}

}  // namespace platform::cli
