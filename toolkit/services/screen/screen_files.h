#pragma once
// Screen rectangles saved to planar files and put back: the video memory of the visible page
// (A000h), plane by plane, in whole bytes across.
//
// The file: int16 rows - 1, int16 bytes per row, then the rows of plane 0 from top to bottom,
// each bytes-per-row bytes, then planes 1, 2 and 3 the same way. A rectangle (x1, y1, x2, y2)
// covers bytes x1 div 8 to x2 div 8 of rows y1 to y2.
//
// The files are temporary: they are created exclusively and belong to the caller, which normally
// loads them with deleteAfter set. A read or write that DOS reports as failed stops the program
// with a run-time error; the file being written is removed first.

#include <cstdint>
#include <string>
#include <string_view>

namespace toolkit {

// Creates fileName (which must not exist) and writes the rectangle of the visible page to it,
// 0 <= x1 <= x2 <= 639, 0 <= y1 <= y2 <= 349. ok is false, and no file is left, when it cannot be
// created or the disk took only part of it.
void SaveScreenRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::string_view fileName, bool& ok);
// The same into a new temporary file (prefix, then a name from MakeTempName("tmp")): names are
// drawn until one can be created; fileName receives it, or is emptied with ok false.
void SaveScreenToTempFile(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::string_view prefix,
                          std::string& fileName, bool& ok);

// Puts a file back with its top-left byte at (x, y) relative to the current viewport, clipped to
// the viewport. ok is false when the file cannot be opened or its header promises more than the
// screen holds (nothing is drawn then); a file that ends early draws its whole rows. With
// deleteAfter the file is erased afterwards.
void LoadScreenRect(int16_t x, int16_t y, std::string_view fileName, bool deleteAfter, bool& ok);

// The visible page to the hidden page (A800h), all four planes through the latches.
void CopyFrontPageToBack();

}  // namespace toolkit
