// The image decoders from targa seeds (the decoder is chosen by the file's first bytes, so the
// mutations reach the other decoders too).
#include "fuzz/decode_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::DecodeOneImage(data, size, "photo.tga");
}
