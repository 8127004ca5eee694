/*
 * Runs the netpbm converters and takes their pictures from standard output, with ParsePpm checking
 * the header before it copies pixels.
 */
#include "tests/support/netpbm.h"

#include <sstream>

#include "tests/support/process.h"

namespace testsupport {

Image ParsePpm(const std::string& bytes) {
  std::istringstream in(bytes);
  std::string magic;
  Image image;
  int maxval = 0;
  in >> magic >> image.width >> image.height >> maxval;
  // Skipping all white space here would also swallow first pixel bytes that happen to have the
  // value of a blank or newline.
  in.get();  // the one blank before the pixels
  const size_t size = size_t(image.width) * size_t(image.height) * 3;
  // The stream is tested first, as tellg gives -1 after a failed read. A 2 by 1 picture needs 6
  // bytes after the header; extra bytes are ignored.
  if (!in || magic != "P6" || maxval != 255 || image.width <= 0 || image.height <= 0 ||
      bytes.size() - size_t(in.tellg()) < size)
    return {};
  image.rgb.assign(bytes.begin() + in.tellg(), bytes.begin() + in.tellg() + std::streamoff(size));
  return image;
}

Image ReadWithPcxtoppm(const std::string& pcxPath) {
  const ProgramResult r = RunProgram({OnPath("pcxtoppm"), "-quiet", pcxPath}, {}, ".");
  return r.exitCode == 0 ? ParsePpm(r.out) : Image{};
}

std::vector<uint8_t> EncodeWithPpmtopcx(const std::string& ppmPath, const std::string& options) {
  std::vector<std::string> argv{OnPath("ppmtopcx"), "-quiet"};
  std::istringstream words(options);
  for (std::string word; words >> word;) argv.push_back(word);
  argv.push_back(ppmPath);
  const ProgramResult r = RunProgram(argv, {}, ".");
  if (r.exitCode != 0) return {};
  return {r.out.begin(), r.out.end()};
}

}  // namespace testsupport
