/*
 * Turns the machine's screen into RGB bytes and those into PNG files, by two ways that share one
 * encoder. A picture for a given path is written through pc::WholeFile and put in place only once
 * its bytes are flushed; a numbered one creates the first free name directly and removes it again
 * if the encoding fails. Errors travel back as text, and the descriptor is closed on success and
 * failure alike.
 */
#include "platform/host/shot.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>

#include "platform/pc/whole_file.h"

namespace host {
namespace {

// Kept free of C++ objects: libpng leaves it by longjmp on an error.
bool EncodePng(FILE* file, const uint8_t* rgb, int width, int height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // An error in a libpng call below returns here a second time, with a non-zero value. Both
  // pointers were set before setjmp and do not change after it, so they can still be freed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // The size_t cast makes the whole product size_t, so a large picture does not overflow int.
  for (int y = 0; y < height; ++y) png_write_row(png, rgb + size_t(y) * width * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Encodes rgb into the file open as fd and closes it. `finish`, when given, runs once the
// picture is written out, before the close, and answers 0 or an errno. True when all went.
bool EncodeInto(int fd, const std::vector<uint8_t>& rgb, int width, int height, std::string& error,
                const std::function<int()>& finish = {}) {
  // From here the stream owns fd and fclose closes it; when fdopen fails, fd is still ours to
  // close.
  FILE* file = fdopen(fd, "wb");
  if (!file) {
    error = std::strerror(errno);
    close(fd);
    return false;
  }
  const bool encoded = EncodePng(file, rgb.data(), width, height);
  // Flushed before `finish`, so that a file put in place already has all its bytes written out.
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  // Kept now, because `finish` and fclose may change errno.
  const int flushError = errno;
  const int finishError = encoded && flushed && finish ? finish() : 0;
  const bool closed = std::fclose(file) == 0;
  if (encoded && flushed && !finishError && closed) return true;
  error = !encoded ? "the PNG encoder failed" : std::strerror(!flushed ? flushError : finishError ? finishError : errno);
  return false;
}

// Guards the encoder, which reads height rows of width * 3 bytes without checking: 640x350 needs
// exactly 672000.
bool Matches(const std::vector<uint8_t>& rgb, int width, int height, std::string& error) {
  if (width > 0 && height > 0 && rgb.size() == size_t(width) * height * 3) return true;
  error = "the picture does not match its size";
  return false;
}

}  // namespace

std::vector<uint8_t> RenderRgb(const pc::SharedBlock& s, BlinkPhase phase) {
  std::vector<uint32_t> argb(kScreenPixels);
  RenderArgb(s, phase, argb.data());
  std::vector<uint8_t> rgb(kScreenPixels * 3);
  // The top byte is dropped: 0xFF123456 becomes 0x12, 0x34, 0x56.
  for (size_t i = 0; i < kScreenPixels; ++i) {
    const uint32_t c = argb[i];
    rgb[i * 3] = uint8_t(c >> 16);
    rgb[i * 3 + 1] = uint8_t(c >> 8);
    rgb[i * 3 + 2] = uint8_t(c);
  }
  return rgb;
}

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height,
              std::string& error) {
  if (!Matches(rgb, width, height, error)) return false;
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    error = std::strerror(ELOOP);  // a link is neither written through nor replaced
    return false;
  }
  pc::WholeFile whole;
  const int fd = whole.Create(path);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  return EncodeInto(fd, rgb, width, height, error, [&] { return whole.PutInPlace(fd); });
}

bool WriteShot(const pc::SharedBlock& s, const std::string& path, std::string& error) {
  return WritePng(path, RenderRgb(s, BlinkPhase{}), kScreenWidth, kScreenHeight, error);
}

std::optional<std::string> WriteNumberedShot(const pc::SharedBlock& s, const std::string& folder,
                                             const std::string& name, std::string& error) {
  // Rendered once, before the search, so the picture does not depend on how many names are taken.
  const std::vector<uint8_t> rgb = RenderRgb(s, BlinkPhase{});
  for (int n = 1; n <= kMaxNumberedShots; ++n) {
    char number[8];
    std::snprintf(number, sizeof number, "-%03d", n);
    const std::string path = folder + "/" + name + number + ".png";
    // O_EXCL makes the test and the creation one step, so two programs cannot take the same
    // number.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      error = path + ": " + std::strerror(errno);
      return std::nullopt;
    }
    if (!EncodeInto(fd, rgb, kScreenWidth, kScreenHeight, error)) {
      // A partial picture would otherwise stay and use up its number.
      unlink(path.c_str());
      error = path + ": " + error;
      return std::nullopt;
    }
    return path;
  }
  error = folder + ": " + name + "-001.png to " + name + "-" + std::to_string(kMaxNumberedShots) + ".png are all taken";
  return std::nullopt;
}

}  // namespace host
