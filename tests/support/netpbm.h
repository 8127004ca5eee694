#pragma once
// netpbm's PCX tools as the independent reader and writer of the picture tests: pcxtoppm reads a
// PCX file into RGB pixels, ppmtopcx makes a PCX file of a PPM picture.

#include <string>
#include <vector>

#include "tests/support/png_image.h"

namespace testsupport {

// The pixels pcxtoppm reads from the file; an empty image when it cannot read it.
Image ReadWithPcxtoppm(const std::string& pcxPath);

// The bytes ppmtopcx writes for the PPM file with the options (words as the shell splits them,
// such as "-planes=4 -xpos=5"); empty when it fails.
std::vector<uint8_t> EncodeWithPpmtopcx(const std::string& ppmPath, const std::string& options);

// A binary PPM (P6, 8 bits a channel) as RGB rows; an empty image when the bytes are not one.
Image ParsePpm(const std::string& bytes);

}  // namespace testsupport
