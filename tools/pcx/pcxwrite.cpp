// pcxwrite: makes a PCX picture for the picture kit.
//
//   pcxwrite [--format=planes4|mono|byte] [--xmin=N] [--ymin=N] INPUT OUTPUT
//
// INPUT is a PPM picture (P3 or P6), each colour taken as the nearest of the EGA's 16 standard
// colours (black and white for mono), or a text picture: one line per row, one hexadecimal digit
// (a palette index) per pixel; blank lines and lines starting with '#' are passed over. The
// default format is planes4.

#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "tools/pcx/pcx_writer.h"

namespace {

struct Options {
  pcx::Format format = pcx::Format::kPlanes4;
  uint16_t xmin = 0, ymin = 0;
  std::string input, output;
};

// Status 2 marks a bad command line; main returns 1 for failures while reading, encoding or
// writing.
[[noreturn]] void Usage() {
  std::cerr << "usage: pcxwrite [--format=planes4|mono|byte] [--xmin=N] [--ymin=N] INPUT OUTPUT\n";
  std::exit(2);
}

// The whole text must be a number in 0..65535: an empty text, "-1", "12x" and "65536" all end in
// Usage.
uint16_t ParseWord(std::string_view text) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > 0xFFFF) Usage();
  return uint16_t(value);
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--format=")) {
      if (!pcx::ParseFormat(arg.substr(9), o.format)) Usage();
    } else if (arg.starts_with("--xmin=")) {
      o.xmin = ParseWord(arg.substr(7));
    } else if (arg.starts_with("--ymin=")) {
      // Arguments that are not options fill input first, then output, so options may stand before,
      // between or after them.
      o.ymin = ParseWord(arg.substr(7));
    } else if (o.input.empty()) {
      o.input = arg;
    } else if (o.output.empty()) {
      o.output = arg;
    } else {
      Usage();
    }
  }
  // output is filled only once input is, so this one test covers both.
  if (o.output.empty()) Usage();
  return o;
}

// The next number of a PPM header, past blanks and comments.
int PpmNumber(std::istream& in) {
  for (;;) {
    // Peeking leaves the number's first digit in the stream for the extraction below.
    const int c = in.peek();
    if (c == '#') {
      std::string comment;
      std::getline(in, comment);
    } else if (c != EOF && std::isspace(c)) {
      in.get();
    } else {
      break;
    }
  }
  int value = -1;
  if (!(in >> value) || value < 0) throw std::runtime_error("bad PPM header");
  return value;
}

// Expects the stream just past the two magic bytes. The palette serves only for matching here;
// main stores it in the image.
pcx::Image ReadPpm(std::istream& in, bool binary, const std::vector<pcx::Rgb>& palette) {
  pcx::Image image;
  image.width = PpmNumber(in);
  image.height = PpmNumber(in);
  const int maxval = PpmNumber(in);
  // Checked before the pixel array is sized. A maxval of at most 255 also means a binary sample is
  // one byte.
  if (maxval < 1 || maxval > 255 || image.width < 1 || image.height < 1 || image.width > 0xFFFF ||
      image.height > 0xFFFF)
    throw std::runtime_error("PPM size or depth not supported");
  // PpmNumber stops right behind the last digit. Skipping more than one byte would swallow samples
  // whose value happens to be that of a blank, such as 20h.
  if (binary) in.get();  // the one blank before the samples
  const auto sample = [&]() {
    // At the end of a binary file get() returns a negative value and sets the stream's fail state,
    // so the check below catches it.
    int v = binary ? in.get() : -1;
    if (!binary) in >> v;
    if (!in || v < 0 || v > maxval) throw std::runtime_error("PPM samples end early or are out of range");
    // Scales to 0..255, rounding down: with maxval 15, a sample of 7 becomes 119.
    return uint8_t(v * 255 / maxval);
  };
  image.pixels.resize(size_t(image.width) * size_t(image.height));
  for (uint8_t& p : image.pixels) {
    // Declarators in one declaration are evaluated left to right, which keeps the samples in file
    // order.
    const uint8_t r = sample(), g = sample(), b = sample();
    p = uint8_t(picture::NearestColour(pcx::Rgb{r, g, b}, palette));
  }
  return image;
}

// The first row kept sets the width. Input without rows returns a 0 by 0 image, which EncodePcx
// rejects.
pcx::Image ReadHexPicture(std::istream& in) {
  pcx::Image image;
  std::string line;
  while (std::getline(in, line)) {
    // The file is opened in binary mode, so CR LF line ends may arrive with their CR.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (image.width == 0) image.width = int(line.size());
    if (int(line.size()) != image.width) throw std::runtime_error("rows of the text picture differ in length");
    for (char c : line) {
      if (!std::isxdigit(uint8_t(c))) throw std::runtime_error("text picture holds a character that is not a hex digit");
      // 'B' becomes 'b' - 'a' + 10 = 11. A digit too large for the format, such as 2 for mono,
      // passes here and is refused by EncodePcx.
      image.pixels.push_back(uint8_t(std::isdigit(uint8_t(c)) ? c - '0' : std::tolower(uint8_t(c)) - 'a' + 10));
    }
    ++image.height;
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = ParseOptions(argc, argv);
  try {
    std::ifstream in(o.input, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + o.input);
    // Pixels are matched against this same vector that is later written to the file, so indices
    // and colours agree; in mono, 0 is black and 1 white.
    const std::vector<pcx::Rgb> palette =
        o.format == pcx::Format::kMono ? std::vector<pcx::Rgb>{{0, 0, 0}, {255, 255, 255}} : pcx::StandardPalette();
    char magic[2] = {0, 0};
    in.read(magic, 2);
    const bool ppm = magic[0] == 'P' && (magic[1] == '3' || magic[1] == '6');
    // In a text picture the two bytes just read belong to the first line, so reading starts over.
    if (!ppm) in.seekg(0);
    pcx::Image image = ppm ? ReadPpm(in, magic[1] == '6', palette) : ReadHexPicture(in);
    image.palette = palette;
    image.xmin = o.xmin;
    image.ymin = o.ymin;
    // Encoding finishes before the output is opened and truncated, so a rejected picture leaves an
    // existing file untouched.
    const std::vector<uint8_t> bytes = pcx::EncodePcx(image, o.format);
    std::ofstream out(o.output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Flushing here brings out a failed open or write while it can still be reported; the
    // destructor would hide it.
    if (!out.flush()) throw std::runtime_error("cannot write " + o.output);
  } catch (const std::exception& e) {
    std::cerr << "pcxwrite: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
