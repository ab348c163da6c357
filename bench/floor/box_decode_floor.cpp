// The decode of a photograph's disc box and nothing else, as a whole process: the library calls
// zenora's region decode makes (the same crop and skips, one iMCU of margin on each side and two
// above, every row entropy-decoded), the rows thrown away. Beside `djpeg -outfile /dev/null` of
// the same file it shows how much of djpeg's time any program that reads the disc through this
// library must spend before its analysis starts.
//   box_decode_floor PHOTO.jpg CENTRE_X CENTRE_Y PIXELS180
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "zenora/image/disc_region.h"
#include "zenora/image/lens_projection.h"

namespace {

constexpr int kBandRows = 16;

void SkipTo(jpeg_decompress_struct& info, JDIMENSION row) {
  while (info.output_scanline < row) {
    if (jpeg_skip_scanlines(&info, row - info.output_scanline) == 0) break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: box_decode_floor PHOTO.jpg CENTRE_X CENTRE_Y PIXELS180\n");
    return 2;
  }
  std::FILE* file = std::fopen(argv[1], "rb");
  if (file == nullptr) {
    std::fprintf(stderr, "box_decode_floor: %s: cannot open\n", argv[1]);
    return 1;
  }
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);  // a damaged file ends the process: it is a benchmark
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = info.num_components == 1 ? JCS_GRAYSCALE : JCS_EXT_RGB;
  info.dct_method = JDCT_ISLOW;
  info.do_fancy_upsampling = TRUE;
  jpeg_start_decompress(&info);
  const int width = static_cast<int>(info.output_width);
  const int height = static_cast<int>(info.output_height);
  const zenora::LensProjection lens(std::atoi(argv[4]));
  const zenora::ImageRegion box = zenora::DiscRegion(std::atoi(argv[2]), std::atoi(argv[3]), lens, width, height)
                                      .value_or(zenora::ImageRegion{0, 0, width, height});
  const int mcuWidth = info.max_h_samp_factor * DCTSIZE;
  const int mcuHeight = info.max_v_samp_factor * DCTSIZE;
  const int from = std::max(0, box.left - mcuWidth);
  const int to = std::min(width, box.left + box.width + mcuWidth);
  auto xoffset = static_cast<JDIMENSION>(from);
  auto decodedWidth = static_cast<JDIMENSION>(to - from);
  if (from > 0 || to < width) jpeg_crop_scanline(&info, &xoffset, &decodedWidth);
  std::vector<JSAMPLE> rows(static_cast<std::size_t>(decodedWidth) * info.output_components * kBandRows);
  JSAMPROW band[kBandRows];
  for (int i = 0; i < kBandRows; ++i) band[i] = rows.data() + static_cast<std::size_t>(decodedWidth) * info.output_components * i;
  SkipTo(info, static_cast<JDIMENSION>(std::max(0, box.top - 2 * mcuHeight)));
  const auto end = static_cast<JDIMENSION>(box.top + box.height);
  while (info.output_scanline < end) {
    jpeg_read_scanlines(&info, band, std::min<JDIMENSION>(kBandRows, end - info.output_scanline));
  }
  SkipTo(info, static_cast<JDIMENSION>(height - 1));
  while (info.output_scanline < info.output_height) jpeg_read_scanlines(&info, band, 1);
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(file);
  return 0;
}
