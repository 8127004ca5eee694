/*
 * Carries out the kit's operations, each a function that polls the machine, checks its arguments
 * and answers a result code. Pixels travel row by row as one colour index per byte: from a PCX
 * decoder or a pixel store, through a row vector, into another store or the EGA page. A KitBuffer
 * holds a stored descriptor, which is loaded again in each operation on an existing buffer and
 * names a memory block, an EMS handle or a swap serial. The display type and the disk swap are the
 * state shared between calls, so a disk buffer can be used only while the swap still holds its
 * serial.
 */
#include "platform/picture/kit.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/pc/machine.h"
#include "platform/rtl/exit_chain.h"
#include "platform/picture/disk_swap.h"
#include "platform/picture/display_types.h"
#include "platform/picture/dos_file.h"
#include "platform/picture/pcx_decoder.h"
#include "platform/picture/pixel_store.h"
#include "platform/picture/screen.h"

namespace picture {
namespace {

struct KitState {
  int16_t displayType = kEga640x350x16;
  DiskSwap swap;
};

// Built at the first use, so calls made before KitInit already find display type 5 and an inactive
// swap.
KitState& State() {
  static KitState state;
  return state;
}

// However the program ends, the swap files still there go.
void ChainExitProcedure() {
  // The saved procedure is put back before anything else, so the rest of the exit chain is kept
  // whatever End does. Calling KitInit again adds another link, which does no harm: a second End
  // finds no files left.
  rtl::ExitProc = [saved = rtl::ExitProc] {
    rtl::ExitProc = saved;
    if (pc::HasMachine()) State().swap.End();
  };
}

// Every entry of the kit is a poll point.
pc::Machine& Enter() {
  pc::Machine& m = pc::M();
  m.Poll();
  return m;
}

// The handle stays empty for buffers in memory or EMS, and also for a disk buffer whose serial the
// swap no longer holds. Operations with two buffers open at once pass slot 0 for the source and 1
// for the target, so that the two stores do not share one.
std::unique_ptr<PixelStore> OpenStore(pc::Machine& m, const BufferDescriptor& d, uint8_t frameSlot) {
  const std::optional<uint16_t> handle =
      d.place == Place::kDisk ? State().swap.HandleOf(d.swapSerial) : std::optional<uint16_t>();
  return OpenPixelStore(m, d, frameSlot, handle);
}

// Compares what the descriptors refer to, not the KitBuffer objects, since two of those can name
// the same storage. The place comes first because each place has its own identifying field.
bool SameBuffer(const BufferDescriptor& a, const BufferDescriptor& b) {
  if (a.place != b.place) return false;
  switch (a.place) {
    case Place::kMemory: return a.segment == b.segment;
    case Place::kEms: return a.emsHandle == b.emsHandle;
    case Place::kDisk: return a.swapSerial == b.swapSerial;
  }
  return false;
}

// A picture file opened for decoding.
struct OpenPicture {
  // The source keeps a reference to file and the decoder a pointer to source, so the three must
  // stay together at one address. Declaring file first also makes it the last to be destroyed.
  OpenPicture() : source(file) {}
  int16_t Open(std::string_view fileName) {
    if (!file.OpenReadOnly(fileName)) return kKitFileError;
    return decoder.Open(source);
  }
  DosFile file;
  DosFileSource source;
  PcxDecoder decoder;
};

// What of a picture of width x height shows from (srcX, srcY) at (dstX, dstY) of the page, up to
// (x2, y2), the picture's end and the screen's edge: nothing (0 rows) beyond the screen's edge.
struct Shown {
  int columns = 0, rows = 0;
};
// Leaves shown as it was, 0 by 0, when the start lies beyond the screen's edge, and still answers
// kKitOk. A picture of size 0 by 0, such as KitDecodePcx leaves after a failure, is refused,
// because srcX >= width holds even for 0.
int16_t WhatShows(int width, int height, int16_t srcX, int16_t srcY, int16_t dstX, int16_t dstY, int16_t x2,
                  int16_t y2, int16_t page, Shown& shown) {
  if (page != 0 && page != 1) return kKitBadArgument;
  if (srcX < 0 || srcY < 0 || dstX < 0 || dstY < 0 || x2 < dstX || y2 < dstY) return kKitBadArgument;
  if (srcX >= width || srcY >= height) return kKitBadArgument;
  // The smallest of three widths wins: the target rectangle, the rest of the picture and the rest
  // of the screen. For a picture 300 wide with srcX 280, dstX 100 and x2 639 these are 540, 20 and
  // 540, so 20 columns show.
  const int columns = std::min({x2 - dstX + 1, width - srcX, ega::kWidth - dstX});
  const int rows = std::min({y2 - dstY + 1, height - srcY, ega::kHeight - dstY});
  if (columns > 0 && rows > 0) shown = Shown{columns, rows};
  return kKitOk;
}

// Does the polling for its two callers, which therefore do not call Enter themselves. The file is
// closed on return, as DosFile owns the handle it opened.
int16_t ReadHeaderOfFile(std::string_view fileName, PcxHeader& header) {
  Enter();
  DosFile file;
  if (!file.OpenReadOnly(fileName)) return kKitFileError;
  DosFileSource source(file);
  return ReadPcxHeader(source, header);
}

}  // namespace

int16_t KitInit() {
  Enter();
  // The swap has to end before the state is replaced: the assignment would drop the list of swap
  // files without closing their handles.
  State().swap.End();
  State() = KitState{};
  ChainExitProcedure();
  return kKitOk;
}

int16_t KitSetDisplayType(int16_t type) {
  Enter();
  // A number outside 0..25 is a bad argument, while a known type other than 5 is unsupported: 26
  // gives the first answer, 7 the second.
  if (type < 0 || type >= kDisplayTypeCount) return kKitBadArgument;
  if (type != kEga640x350x16) return kKitUnsupported;
  State().displayType = type;
  return kKitOk;
}

int16_t KitReadPcxHeader(std::string_view fileName, PcxHeader& header) { return ReadHeaderOfFile(fileName, header); }

int16_t KitFileDisplayType(std::string_view fileName) {
  PcxHeader header;
  if (const int16_t r = ReadHeaderOfFile(fileName, header); r != kKitOk) return r;
  return DisplayTypeOfPicture(header, State().displayType);
}

int16_t KitCheckDisplayType(int16_t type) {
  Enter();
  return AdapterShows(type) ? kKitOk : kKitUnsupported;
}

int16_t KitDisplayTypeFromFormat(int16_t planes, int16_t bitsPerPixel) {
  Enter();
  return DisplayTypeOfFormat(planes, bitsPerPixel);
}

int16_t KitCreateBuffer(int16_t place, KitBuffer& buffer, int16_t type, int16_t width, int16_t height) {
  pc::Machine& m = Enter();
  if (type != kEga640x350x16) return kKitUnsupported;
  // place is checked before the cast, so the switch below meets no value outside the enumeration.
  if (width <= 0 || height <= 0 || place < 0 || place > int16_t(Place::kDisk)) return kKitBadArgument;
  BufferDescriptor d = NewDescriptor(Place(place), uint8_t(type), uint16_t(width), uint16_t(height));
  int16_t result = kKitOk;
  switch (d.place) {
    case Place::kMemory: result = AllocateMemoryBuffer(m, d); break;
    case Place::kEms: result = AllocateEmsBuffer(m, d); break;
    case Place::kDisk: {
      // The 64-bit answer has room for every 32-bit serial as well as the negative result codes,
      // so the sign alone tells them apart.
      const int64_t serial = State().swap.Create(d.size);
      if (serial < 0) result = int16_t(serial);
      else d.swapSerial = uint32_t(serial);
      break;
    }
  }
  // The caller's buffer is written only on success; after a failure it keeps what it held before.
  if (result == kKitOk) StoreDescriptor(buffer, d);
  return result;
}

int16_t KitFreeBuffer(KitBuffer& buffer) {
  pc::Machine& m = Enter();
  const auto d = LoadDescriptor(buffer);
  if (!d) return kKitNotBuffer;
  // The descriptor was loaded first because it names the storage to release below. For a disk
  // buffer whose swap has already ended, Free finds no such serial and does nothing, and the
  // answer is still kKitOk.
  ForgetDescriptor(buffer);
  switch (d->place) {
    case Place::kMemory: FreeMemoryBuffer(m, *d); break;
    case Place::kEms: FreeEmsBuffer(m, *d); break;
    case Place::kDisk: State().swap.Free(d->swapSerial); break;
  }
  return kKitOk;
}

int16_t KitEmsPresent() { return EmsPresent(Enter()) ? kKitOk : kKitNoEms; }

int16_t KitDiskSwapActive() {
  Enter();
  return State().swap.Active() ? kKitOk : kKitNoDiskSwap;
}

int16_t KitStartDiskSwap(std::string_view path, int16_t) {
  Enter();
  // While a swap is active, Start ignores the new path, though the answer is kKitOk. To change the
  // directory, end the swap first, which also gives up its files.
  State().swap.Start(path);
  return kKitOk;
}

int16_t KitEndDiskSwap(int16_t) {
  Enter();
  State().swap.End();
  return kKitOk;
}

// Only the rows that fit are decoded, so damage further down the file goes unnoticed. An error
// partway leaves the rows already written in the buffer.
int16_t KitLoadPcx(std::string_view fileName, KitBuffer& buffer, int16_t x, int16_t y) {
  pc::Machine& m = Enter();
  const auto d = LoadDescriptor(buffer);
  if (!d) return kKitNotBuffer;
  if (x < 0 || y < 0 || x >= d->width || y >= d->height) return kKitBadArgument;
  OpenPicture picture;
  if (const int16_t r = picture.Open(fileName); r != kKitOk) return r;
  const auto store = OpenStore(m, *d, 0);
  if (!store) return kKitNotBuffer;
  PcxDecoder& decoder = picture.decoder;
  // The check above keeps x and y inside the buffer, so both differences are at least 1. A picture
  // of 100 x 100 put at (600, 300) in a buffer of 640 x 350 gives 50 rows of 40 columns.
  const int rows = int(std::min<uint32_t>(decoder.Height(), uint32_t(d->height - y)));
  const int columns = int(std::min<uint32_t>(decoder.Width(), uint32_t(d->width - x)));
  // As wide as the picture, not as the clipped part, because NextRow writes a whole line.
  std::vector<uint8_t> colours(decoder.Width());
  for (int row = 0; row < rows; ++row) {
    if (const int16_t r = decoder.NextRow(colours.data()); r != kKitOk) return r;
    if (!store->WritePixels(y + row, x, columns, colours.data())) return kKitDiskError;
  }
  return kKitOk;
}

int16_t KitCopyRegion(const KitBuffer& source, int16_t x1, int16_t y1, int16_t x2, int16_t y2, KitBuffer& target,
                      int16_t x, int16_t y, int16_t mode) {
  pc::Machine& m = Enter();
  const auto from = LoadDescriptor(source), to = LoadDescriptor(target);
  if (!from || !to) return kKitNotBuffer;
  if (mode != 0) return kKitUnsupported;
  if (x1 < 0 || y1 < 0 || x2 < x1 || y2 < y1 || x < 0 || y < 0) return kKitBadArgument;
  if (x1 >= from->width || y1 >= from->height || x >= to->width || y >= to->height) return kKitBadArgument;
  // The right edge is the nearest of x2, the source's last column and the column that would land
  // on the target's last. With x1 10, x2 99, a source 50 wide, a target 100 wide and x 80, that is
  // min(99, 49, 29), so 20 columns. The checks above make the count at least 1.
  const int columns = std::min({int(x2), from->width - 1, x1 + (to->width - 1 - x)}) - x1 + 1;
  const int rows = std::min({int(y2), from->height - 1, y1 + (to->height - 1 - y)}) - y1 + 1;
  const auto in = OpenStore(m, *from, 0);
  const auto out = OpenStore(m, *to, 1);
  if (!in || !out) return kKitNotBuffer;
  // Within one buffer, rows moving down are copied from the bottom up, so none is overwritten
  // before it is read.
  const bool upwards = SameBuffer(*from, *to) && y > y1;
  // A row is read whole before it is written, so columns that overlap within the same row do no
  // harm in either direction.
  std::vector<uint8_t> colours(static_cast<size_t>(columns));
  for (int i = 0; i < rows; ++i) {
    const int row = upwards ? rows - 1 - i : i;
    if (!in->ReadPixels(y1 + row, x1, columns, colours.data()) ||
        !out->WritePixels(y + row, x, columns, colours.data()))
      return kKitDiskError;
  }
  return kKitOk;
}

int16_t KitScaleBuffer(const KitBuffer& source, KitBuffer& target) {
  pc::Machine& m = Enter();
  const auto from = LoadDescriptor(source), to = LoadDescriptor(target);
  if (!from || !to) return kKitNotBuffer;
  // One buffer has one size, so scaling it onto itself would change nothing.
  if (SameBuffer(*from, *to)) return kKitOk;
  const auto in = OpenStore(m, *from, 0);
  const auto out = OpenStore(m, *to, 1);
  if (!in || !out) return kKitNotBuffer;
  // Each target pixel takes the source pixel under its centre.
  const auto nearest = [](int i, int targetSize, int sourceSize) {
    // Doubling both sides keeps the half-pixel centre in whole numbers. From 5 source pixels to 2,
    // target 0 takes 1 * 5 / 4 = 1 and target 1 takes 3 * 5 / 4 = 3. As 2i + 1 is less than twice
    // the target size, the result stays below the source size.
    return int((uint64_t(2 * i + 1) * uint64_t(sourceSize)) / (2 * uint64_t(targetSize)));
  };
  std::vector<int> columnOf(to->width);
  for (int xt = 0; xt < to->width; ++xt) columnOf[size_t(xt)] = nearest(xt, to->width, from->width);
  std::vector<uint8_t> sourceRow(from->width), targetRow(to->width);
  // When enlarging, neighbouring target rows often come from the same source row, which is then
  // read and stretched once. From 100 rows to 200, target rows 0 and 1 both use source row 0. The
  // -1 matches no row, so the first is always read.
  int rowRead = -1;
  for (int yt = 0; yt < to->height; ++yt) {
    const int ys = nearest(yt, to->height, from->height);
    if (ys != rowRead) {
      if (!in->ReadPixels(ys, 0, from->width, sourceRow.data())) return kKitDiskError;
      rowRead = ys;
      for (int xt = 0; xt < to->width; ++xt) targetRow[size_t(xt)] = sourceRow[size_t(columnOf[size_t(xt)])];
    }
    if (!out->WritePixels(yt, 0, to->width, targetRow.data())) return kKitDiskError;
  }
  return kKitOk;
}

int16_t KitDisplayBuffer(const KitBuffer& buffer, int16_t srcX, int16_t srcY, int16_t dstX, int16_t dstY,
                         int16_t x2, int16_t y2, int16_t page) {
  pc::Machine& m = Enter();
  const auto d = LoadDescriptor(buffer);
  if (!d) return kKitNotBuffer;
  Shown shown;
  if (const int16_t r = WhatShows(d->width, d->height, srcX, srcY, dstX, dstY, x2, y2, page, shown); r != kKitOk)
    return r;
  if (shown.rows == 0) return kKitOk;  // beyond the screen's edge
  const auto store = OpenStore(m, *d, 0);
  if (!store) return kKitNotBuffer;
  pc::EgaState& ega = m.Shared().ega;
  std::vector<uint8_t> colours(static_cast<size_t>(shown.columns));
  // A failed read ends the loop but does not return at once: rows before it may already be on the
  // page, so the generation count below must still go up.
  int16_t result = kKitOk;
  for (int row = 0; row < shown.rows && result == kKitOk; ++row) {
    if (store->ReadPixels(srcY + row, srcX, shown.columns, colours.data()))
      PutScreenRow(ega, PageOffset(page), dstX, dstY + row, colours.data(), shown.columns);
    else
      result = kKitDiskError;
  }
  ++ega.generation;
  return result;
}

int16_t KitDecodePcx(std::string_view fileName, DecodedPicture& picture) {
  Enter();
  // The size stays 0 until every row has been decoded, so a failure on the way leaves a picture
  // that KitDisplayDecoded refuses.
  picture.width = picture.height = 0;
  OpenPicture file;
  if (const int16_t r = file.Open(fileName); r != kKitOk) return r;
  PcxDecoder& decoder = file.decoder;
  // Multiplied in 64 bits so that a huge size cannot wrap to a small count and pass the limit. The
  // test comes before the resize, so a picture over the limit allocates nothing here.
  const uint64_t pixels = uint64_t(decoder.Width()) * decoder.Height();
  if (pixels > kMostDecodedPixels) return kKitNoMemory;
  picture.colours.resize(pixels);
  for (uint32_t row = 0; row < decoder.Height(); ++row)
    if (const int16_t r = decoder.NextRow(picture.colours.data() + size_t(row) * decoder.Width()); r != kKitOk)
      return r;
  picture.width = int(decoder.Width());
  picture.height = int(decoder.Height());
  return kKitOk;
}

int16_t KitDisplayDecoded(const DecodedPicture& picture, int16_t srcX, int16_t srcY, int16_t dstX, int16_t dstY,
                          int16_t x2, int16_t y2, int16_t page) {
  pc::Machine& m = Enter();
  Shown shown;
  if (const int16_t r = WhatShows(picture.width, picture.height, srcX, srcY, dstX, dstY, x2, y2, page, shown);
      r != kKitOk)
    return r;
  if (shown.rows == 0) return kKitOk;
  pc::EgaState& ega = m.Shared().ega;
  for (int row = 0; row < shown.rows; ++row) {
    // Rows lie end to end with no padding: in a picture 100 wide, srcX 5 and srcY 2 start at index
    // 205. WhatShows has already limited rows and columns to the picture.
    const uint8_t* colours = picture.colours.data() + size_t(srcY + row) * size_t(picture.width) + size_t(srcX);
    PutScreenRow(ega, PageOffset(page), dstX, dstY + row, colours, shown.columns);
  }
  ++ega.generation;
  return kKitOk;
}

int16_t KitShowPcxFile(std::string_view fileName, int16_t x, int16_t y, int16_t mode) {
  pc::Machine& m = Enter();
  if (mode != 0 && mode != 1) return kKitBadArgument;
  OpenPicture picture;
  if (const int16_t r = picture.Open(fileName); r != kKitOk) return r;
  // Unlike the other display calls, x and y are passed on unchecked, and the drawing goes from the
  // decoder to the page without a kit buffer between.
  return DrawPicture(picture.decoder, m.Shared().ega, PageOffset(mode), x, y);
}

}  // namespace picture
