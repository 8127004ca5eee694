#pragma once
// Screen hardcopy on an 8-pin dot-matrix printer on LPT1 in bit-image mode: a picture larger
// than the screen is captured strip by strip into temporary files in the current directory,
// the strips are merged into one file of pixel rows (one byte a pixel, its colour index), that
// file is turned into printer lines (a byte a printer column, bit 7 the top pin) and the lines
// go to the run time's printer file.
//
// One printout: construct, CaptureStrip for the first strip (at most 640 pixels wide) and
// AppendStrip for each further band of rows below it (at most 350 rows each), CaptureStrip for
// a second strip with its AppendStrips, then Print, then destroy. A third strip and its bands
// are not captured: only two strips are merged.
//
// File errors stay pending in the run time's I/O result and printer errors in the printer
// file's; nothing is shown. The temporary files are made exclusively under fresh names and are
// erased by the end of Print, and, after a failed step, when the object is destroyed.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc/far_ptr.h"
#include "toolkit/services/files/buffered_file.h"

namespace toolkit {

// The LPT1 status port (the BIOS's base port + 1) read once.
enum PrinterStatus : uint8_t { kPrinterReady = 0, kPrinterPaperOut = 1, kPrinterNotReady = 2 };
PrinterStatus GetPrinterStatus();

// Indexed [x mod 4][n]: a dot prints where the colour index reaches the threshold.
extern const uint8_t DitherThresholds[4][4];

class ScreenHardcopy {
 public:
  ScreenHardcopy();
  virtual ~ScreenHardcopy();
  ScreenHardcopy(const ScreenHardcopy&) = delete;
  ScreenHardcopy& operator=(const ScreenHardcopy&) = delete;

  // A new strip: the top-left width x rows pixels of the current viewport.
  void CaptureStrip(int16_t width, int16_t rows);
  // The next band of rows of the viewport below the current strip, width pixels of each.
  void AppendStrip(int16_t width, int16_t rows);
  // Merges the strips, builds the printer lines and sends them.
  virtual void Print();

 protected:
  // One printer line of lineBytes bytes built from the merged file's rows [firstRow, firstRow +
  // count) into line.
  virtual void BuildLine(int32_t firstRow, int count, uint8_t* line) = 0;
  // Printer columns per pixel column, and the merged file's buffer.
  virtual int DotsPerPixel() const = 0;
  virtual uint16_t MergedBufferBytes() const = 0;
  // Rows of pixels per printer line.
  virtual int RowsPerLine() const = 0;
  // The next row of the merged file (W bytes) read into RowBuffer; false when it is not whole.
  bool ReadRow();
  const uint8_t* RowBytes() const;

  // 0 for a negative x or y; otherwise the merged file's byte at y * W + x.
  uint8_t PixelAt(int32_t x, int32_t y);
  // Pixels per merged row (W) and merged rows (R) while the lines are built.
  int32_t RowWidth() const { return rowWidth_; }
  int32_t Rows() const { return rows_; }

 private:
  // Width x rows pixels of the viewport from its top-left corner appended to ChunkFile.
  void WritePixelRows(int16_t width, int16_t rows);
  void MergeStrips();
  void BuildLines();
  void SendToPrinter();
  std::string Named(std::string_view ext) const { return BaseName + "." + std::string(ext); }
  // Temporary files are made exclusively; a name this printout did not make is never opened,
  // written or erased.
  bool Create(BufferedFile& f, const std::string& name);
  bool Ours(const std::string& name) const;
  void Disown(const std::string& name);
  bool Reopen(BufferedFile& f, const std::string& name, uint16_t bufferSize);
  void EraseOwn(BufferedFile& f);
  void EraseLeftovers();

  BufferedFile ChunkFile, SecondFile, ThirdFile;
  uint8_t ChunkCount = 0;
  std::string ChunkName;
  int32_t Width = 0;
  pc::FarPtr RowBuffer = 0, LineBuffer = 0;
  uint32_t RowBufferBytes = 0, LineBufferBytes = 0;
  std::string BaseName;
  int32_t rowWidth_ = 0, rows_ = 0;
  std::vector<std::string> made_;  // names this printout created, erased at the end
};

// One dot per pixel through the threshold matrix; 8 pixel rows per printer line.
class DitherHardcopy : public ScreenHardcopy {
 protected:
  void BuildLine(int32_t firstRow, int count, uint8_t* line) override;
  int DotsPerPixel() const override { return 1; }
  uint16_t MergedBufferBytes() const override { return 1024; }
  int RowsPerLine() const override { return 8; }
};

// 2 x 2 dots per pixel along the borders of coloured regions; 4 pixel rows per printer line.
class OutlineHardcopy : public ScreenHardcopy {
 protected:
  void BuildLine(int32_t firstRow, int count, uint8_t* line) override;
  int DotsPerPixel() const override { return 2; }
  uint16_t MergedBufferBytes() const override { return 4096; }
  int RowsPerLine() const override { return 4; }
};

}  // namespace toolkit
