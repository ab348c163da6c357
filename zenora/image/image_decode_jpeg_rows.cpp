// JPEG a band of rows at a time through the library's scanline interface, reduced straight into
// the working image and the saturation mask. The pixels equal those of TurboJPEG's whole-image
// decompression (the tests hold the two to it): the same library, the accurate integer IDCT,
// smooth chroma upsampling, no scaling, every warning a refusal, and the same limit on the number
// of progressive scans. The header is judged by the TurboJPEG header reader itself, on the bytes
// read up to the first scan, so that the refusals (odd sampling factors, unknown colour spaces,
// CMYK) stay those of TurboJPEG as well.
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
// WARNMS and the warning codes, for the end of the file.
#include <jerror.h>
#include <turbojpeg.h>

#include <algorithm>
#include <csetjmp>
#include <optional>

#include "zenora/image/image_decode_formats.h"

namespace zenora::detail {
namespace {

// Bytes read from the file per refill of the library's input.
constexpr std::size_t kReadChunkBytes = 16 * 1024;
// Rows decoded before each reduction: one band of 4:2:0 blocks, small enough to stay in cache.
constexpr int kBandRows = 16;
// The scan limit that the TurboJPEG decode applies (TJFLAG_LIMITSCANS): a progressive file with
// more scans is refused rather than decoded for an unbounded time.
constexpr int kMaxScans = 500;

// Errors leave through longjmp to the setjmp in ReadRows. A warning is noted while the header is
// read (TurboJPEG judges the header before it decodes) and refuses the file from then on.
struct ErrorTrap {
  jpeg_error_mgr manager;  // first member: the library hands back a pointer to it
  std::jmp_buf jump;
  bool warned;
  bool stopOnWarning;
};

void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1); }

void OnJpegMessage(j_common_ptr info, int level) {
  auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
  if (level >= 0) return;  // trace messages
  trap->warned = true;
  if (trap->stopOnWarning) std::longjmp(trap->jump, 1);
}

void OnJpegOutput(j_common_ptr) {}  // nothing is printed

struct ScanLimit {
  jpeg_progress_mgr manager;  // first member
  ErrorTrap* trap;
};

void OnJpegProgress(j_common_ptr info) {
  auto* limit = reinterpret_cast<ScanLimit*>(info->progress);
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) {
    std::longjmp(limit->trap->jump, 1);
  }
}

// The file as the library's input, read a chunk at a time. Its end behaves as the end of
// in-memory data in TurboJPEG: a warning and a fake end-of-image marker. While `header` is set
// every chunk is also kept there.
struct FileSource {
  jpeg_source_mgr manager;  // first member
  std::FILE* file;
  std::vector<std::uint8_t>* header;
  JOCTET chunk[kReadChunkBytes];
};

void OnSourceInit(j_decompress_ptr) {}
void OnSourceTerm(j_decompress_ptr) {}

boolean OnSourceFill(j_decompress_ptr info) {
  static const JOCTET kFakeEnd[2] = {0xFF, JPEG_EOI};
  auto* source = reinterpret_cast<FileSource*>(info->src);
  const std::size_t count = std::fread(source->chunk, 1, kReadChunkBytes, source->file);
  if (count == 0) {
    WARNMS(info, JWRN_JPEG_EOF);
    source->manager.next_input_byte = kFakeEnd;
    source->manager.bytes_in_buffer = 2;
    return TRUE;
  }
  if (source->header != nullptr) source->header->insert(source->header->end(), source->chunk, source->chunk + count);
  source->manager.next_input_byte = source->chunk;
  source->manager.bytes_in_buffer = count;
  return TRUE;
}

void OnSourceSkip(j_decompress_ptr info, long count) {
  jpeg_source_mgr* source = info->src;
  if (count <= 0) return;
  while (count > static_cast<long>(source->bytes_in_buffer)) {
    count -= static_cast<long>(source->bytes_in_buffer);
    OnSourceFill(info);
  }
  source->next_input_byte += count;
  source->bytes_in_buffer -= static_cast<std::size_t>(count);
}

// Everything the library touches, in the frame of DecodeJpegRows, so that a longjmp out of
// ReadRows skips no destructor.
struct JpegReadState {
  jpeg_decompress_struct info;
  ErrorTrap trap;
  ScanLimit limit;
  FileSource source;
  bool created;
};

struct HeaderVerdict {
  DecodeStatus status;
  int width;
  int height;
};

// The header as TurboJPEG judges it. `bytes` runs at least to the start of the first scan, past
// which the header reader never looks.
HeaderVerdict JudgeHeader(const std::vector<std::uint8_t>& bytes) {
  HeaderVerdict verdict{DecodeStatus::kUnsupported, 0, 0};
  tjhandle handle = tjInitDecompress();
  if (handle == nullptr) return verdict;
  int subsampling = 0;
  int colourSpace = 0;
  if (tjDecompressHeader3(handle, bytes.data(), static_cast<unsigned long>(bytes.size()), &verdict.width,
                          &verdict.height, &subsampling, &colourSpace) != 0) {
    verdict.status = DecodeStatus::kCorrupt;
  } else if (colourSpace == TJCS_CMYK || colourSpace == TJCS_YCCK) {
    verdict.status = DecodeStatus::kUnsupported;
  } else {
    verdict.status = ChannelTarget::CheckSize(verdict.width, verdict.height);
  }
  tjDestroy(handle);
  return verdict;
}

// The region the caller asked for, clamped to the image; the whole image when none was asked,
// when it is empty, and for a progressive file, whose scans hold every block of the image anyway
// (the library has buffered them all by now).
ImageRegion ChooseRegion(const jpeg_decompress_struct& info, const ChannelTarget& target, int width, int height) {
  if (info.progressive_mode) return {0, 0, width, height};
  return target.ChosenRegion(width, height);
}

// Every row, a band at a time.
void ReadWholeRows(JpegReadState& s, ChannelTarget& target, bool grey, std::vector<std::uint8_t>& rows) {
  const auto width = static_cast<std::size_t>(target.width);
  if (!grey) rows.resize(width * 3 * kBandRows);
  JSAMPROW band[kBandRows];
  while (s.info.output_scanline < s.info.output_height) {
    const int first = static_cast<int>(s.info.output_scanline);
    const int count = std::min(kBandRows, target.height - first);
    target.CoverRows(first + count);
    for (int i = 0; i < count; ++i) {
      // A grey band lands in the working image itself, a colour band in the band buffer.
      band[i] = grey ? target.WorkRow(first + i) : rows.data() + width * 3 * static_cast<std::size_t>(i);
    }
    for (int done = 0; done < count;) {
      done += static_cast<int>(jpeg_read_scanlines(&s.info, band + done, static_cast<JDIMENSION>(count - done)));
    }
    const std::size_t pixels = width * static_cast<std::size_t>(count);
    if (grey) {
      ReduceGreyPixels(target.WorkRow(first), pixels, target.channels, target.WorkRow(first), target.SaturatedRow(first));
    } else {
      ReduceRgbPixels(rows.data(), pixels, target.channels, target.WorkRow(first), target.SaturatedRow(first));
    }
  }
}

// Skips rows up to row `to` (entropy decoding them, so that damage there is found as in a whole
// decode). False when the library stops short.
bool SkipRowsTo(jpeg_decompress_struct& info, JDIMENSION to) {
  while (info.output_scanline < to) {
    if (jpeg_skip_scanlines(&info, to - info.output_scanline) == 0) return false;
  }
  return true;
}

// The rows and columns of target.held only. The library decodes whole iMCUs; its upsampling
// treats the edge of a cropped row as an image edge, and the first rows after a skip have no
// decoded rows above them, so the decode reaches one iMCU past the region on each side (two above
// it) and keeps just the region: its pixels are then those of the whole decode.
void ReadRegionRows(JpegReadState& s, ChannelTarget& target, bool grey, std::vector<std::uint8_t>& rows) {
  const ImageRegion box = target.held;
  const int imageWidth = static_cast<int>(s.info.output_width);
  const int imageHeight = static_cast<int>(s.info.output_height);
  const int mcuWidth = s.info.max_h_samp_factor * DCTSIZE;
  const int mcuHeight = s.info.max_v_samp_factor * DCTSIZE;
  const int from = std::max(0, box.left - mcuWidth);
  const int to = std::min(imageWidth, box.left + box.width + mcuWidth);
  auto xoffset = static_cast<JDIMENSION>(from);
  auto decodedWidth = static_cast<JDIMENSION>(to - from);
  if (from > 0 || to < imageWidth) jpeg_crop_scanline(&s.info, &xoffset, &decodedWidth);
  const auto rowBytes = static_cast<std::size_t>(decodedWidth) * (grey ? 1 : 3);
  const auto skipBytes = static_cast<std::size_t>(box.left - static_cast<int>(xoffset)) * (grey ? 1 : 3);
  rows.resize(rowBytes * kBandRows);

  const int firstRow = std::max(0, box.top - 2 * mcuHeight);
  const int endRow = box.top + box.height;
  if (!SkipRowsTo(s.info, static_cast<JDIMENSION>(firstRow))) ERREXIT(&s.info, JERR_TOO_LITTLE_DATA);
  JSAMPROW band[kBandRows];
  for (int i = 0; i < kBandRows; ++i) band[i] = rows.data() + rowBytes * static_cast<std::size_t>(i);
  while (static_cast<int>(s.info.output_scanline) < endRow) {
    const int first = static_cast<int>(s.info.output_scanline);
    const int count = std::min(kBandRows, endRow - first);
    for (int done = 0; done < count;) {
      done += static_cast<int>(jpeg_read_scanlines(&s.info, band + done, static_cast<JDIMENSION>(count - done)));
    }
    const int keepFrom = std::max(first, box.top);
    if (keepFrom >= first + count) continue;  // a row of the margin above
    target.CoverRows(first + count - box.top);
    for (int y = keepFrom; y < first + count; ++y) {
      const std::uint8_t* decoded = band[y - first] + skipBytes;
      const auto pixels = static_cast<std::size_t>(box.width);
      if (grey) {
        ReduceGreyPixels(decoded, pixels, target.channels, target.WorkRow(y - box.top), target.SaturatedRow(y - box.top));
      } else {
        ReduceRgbPixels(decoded, pixels, target.channels, target.WorkRow(y - box.top), target.SaturatedRow(y - box.top));
      }
    }
  }
  // A skip that reaches the last row ends the image without reading its data, so the last row
  // is decoded: the whole file goes through the entropy decoder, and its damage is found.
  if (!SkipRowsTo(s.info, static_cast<JDIMENSION>(imageHeight - 1))) ERREXIT(&s.info, JERR_TOO_LITTLE_DATA);
  while (s.info.output_scanline < s.info.output_height) jpeg_read_scanlines(&s.info, band, 1);
}

DecodeStatus ReadRows(JpegReadState& s, ChannelTarget& target, std::vector<std::uint8_t>& header,
                      std::vector<std::uint8_t>& rows) {
  if (setjmp(s.trap.jump)) return DecodeStatus::kCorrupt;
  jpeg_create_decompress(&s.info);
  s.created = true;
  s.info.src = &s.source.manager;
  s.info.progress = &s.limit.manager;
  jpeg_read_header(&s.info, TRUE);
  s.source.header = nullptr;

  const HeaderVerdict verdict = JudgeHeader(header);
  if (verdict.status != DecodeStatus::kOk) return verdict.status;
  if (s.trap.warned) return DecodeStatus::kCorrupt;
  s.trap.stopOnWarning = true;
  // One grey component is decoded as grey: the colour decode would copy it into red, green and
  // blue alike, which the reduction turns back into the same byte.
  const bool grey = s.info.num_components == 1 && s.info.jpeg_color_space == JCS_GRAYSCALE;
  s.info.out_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_RGB;
  s.info.dct_method = JDCT_ISLOW;
  s.info.do_fancy_upsampling = TRUE;
  s.info.scale_num = 1;
  s.info.scale_denom = 1;
  jpeg_start_decompress(&s.info);
  if (static_cast<int>(s.info.output_width) != verdict.width ||
      static_cast<int>(s.info.output_height) != verdict.height ||
      s.info.output_components != (grey ? 1 : 3)) {
    return DecodeStatus::kUnsupported;
  }
  target.imageWidth = verdict.width;
  target.imageHeight = verdict.height;
  const ImageRegion box = ChooseRegion(s.info, target, verdict.width, verdict.height);
  const DecodeStatus sized = target.PrepareBands(box.width, box.height);
  if (sized != DecodeStatus::kOk) return sized;
  target.held = box;
  if (box == ImageRegion{0, 0, verdict.width, verdict.height}) {
    ReadWholeRows(s, target, grey, rows);
  } else {
    ReadRegionRows(s, target, grey, rows);
  }
  jpeg_finish_decompress(&s.info);
  return DecodeStatus::kOk;
}

}  // namespace

DecodeStatus DecodeJpegRows(std::FILE* file, ChannelTarget& target, std::vector<std::uint8_t>& header,
                            std::vector<std::uint8_t>& rows) {
  JpegReadState s;
  s.created = false;
  s.info.err = jpeg_std_error(&s.trap.manager);
  s.trap.manager.error_exit = OnJpegError;
  s.trap.manager.emit_message = OnJpegMessage;
  s.trap.manager.output_message = OnJpegOutput;
  s.trap.warned = false;
  s.trap.stopOnWarning = false;
  s.limit.manager.progress_monitor = OnJpegProgress;
  s.limit.trap = &s.trap;
  s.source.manager.init_source = OnSourceInit;
  s.source.manager.fill_input_buffer = OnSourceFill;
  s.source.manager.skip_input_data = OnSourceSkip;
  s.source.manager.resync_to_restart = jpeg_resync_to_restart;
  s.source.manager.term_source = OnSourceTerm;
  s.source.manager.next_input_byte = nullptr;
  s.source.manager.bytes_in_buffer = 0;
  s.source.file = file;
  header.clear();
  s.source.header = &header;
  const DecodeStatus status = ReadRows(s, target, header, rows);
  if (s.created) jpeg_destroy_decompress(&s.info);
  return status;
}

}  // namespace zenora::detail
