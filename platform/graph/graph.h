#pragma once
// The graphics library: drawing on the EGA's 640x350 screen in 16 colours with two pages, for
// every program of the system.
//
// It draws like a display driver, straight into the planes of the machine's EGA (page 0 at
// offset 0, page 1 at offset 8000h of each plane), and leaves the adapter's registers as the
// programs set them. Every entry is a poll point. Coordinates are relative to the viewport and
// drawing is clipped to it (to the screen when clipping is off); nothing is written outside the
// page drawn on.
//
// Decisions of this library, beyond what its callers rely on:
// - Colours are taken modulo 16. The background is pixel value 0: SetBkColor(c) shows entry 0 of
//   the palette in the colour that entry c has (entry 0's own colour for c = 0), and the empty
//   fill, ClearViewPort and ClearDevice write pixel value 0.
// - The write mode applies to lines (Line, LineTo, LineRel, Rectangle, the outline of FillPoly);
//   Bar, fills, pixels, images and text always replace pixels.
// - A line is the same set of pixels whichever end it is drawn from; its pattern starts with
//   bit 15 at the end with the smaller x (the smaller y for lines steeper than 45 degrees). A line
//   of thickness 3 is three pixels wide across its main direction; any other thickness draws as
//   the nearer of 1 and 3 (2 as 1). Rectangle, the outline of FillPoly and the lines of one Lines
//   call touch each pixel once: in XOR mode drawing them twice restores the screen, and drawing
//   them over their copy-mode drawing leaves colour 0, corners and crossings included.
// - Fill patterns are 8x8, anchored to the screen: row y mod 8, bit 7 for x mod 8 = 0. A set bit
//   takes the fill colour, a clear bit the background.
// - FillPoly fills by the even-odd rule every pixel whose centre lies inside the polygon or on its
//   boundary; then the outline is drawn over it.
// - FloodFill fills the 4-connected region of pixels not of the border colour around the seed.
// - GetImage reads any pixel of the screen (pixels off the screen read as 0); PutImage clips
//   pixel by pixel, so an XOR put repeated at an edge restores the screen.
// - Text: font 0, 8x8 glyphs of the machine's character generator, sizes 1..10 by replication
//   (0 counts as 1, above 10 as 10). Justification works in screen axes on the text's box
//   (TextWidth wide and TextHeight high when horizontal; turned by 90 degrees when vertical, the
//   text reading upwards): left/top put the box's left/top edge at the point, right/bottom put
//   its right/bottom edge just before it, centre puts its middle (rounded down) there. OutText
//   moves the current position by the width only for horizontal, left-justified text.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace graph {

// ---- results (GraphResult)
constexpr int16_t kOk = 0;
constexpr int16_t kNoAdapter = -2;       // the EGA graphics mode could not be set
constexpr int16_t kInvalidDriver = -3;   // a driver other than the linked one, or not 3
constexpr int16_t kInvalidMode = -4;
constexpr int16_t kInvalidFont = -5;     // a font other than the linked ones
constexpr int16_t kBadArgument = -6;     // a setting out of range; nothing changed

// What the start-ups register: the EGA driver and the small stroked font linked into every
// program. Registration of anything else fails.
constexpr uint32_t kLinkedEgaDriver = 0x45474131;  // "EGA1"
constexpr uint32_t kLinkedSmallFont = 0x4C495454;  // "LITT"
constexpr int16_t kEgaDriver = 3;
constexpr int16_t kEgaHighMode = 1;  // 640x350, 16 colours, two pages
constexpr int16_t kDetectDriver = 0;
constexpr int16_t kSmallFont = 2;
constexpr int16_t kDefaultFont = 0;

constexpr int kMaxX = 639;
constexpr int kMaxY = 349;

enum LineStyle : uint16_t { kSolidLine = 0, kDottedLine = 1, kCentreLine = 2, kDashedLine = 3, kUserLine = 4 };
enum FillStyle : uint16_t { kEmptyFill = 0, kSolidFill = 1, kUserFill = 12 };  // 2..11 predefined
enum WriteMode : uint16_t { kCopyMode = 0, kXorMode = 1 };
enum PutMode : uint16_t { kCopyPut = 0, kXorPut = 1, kOrPut = 2, kAndPut = 3, kNotPut = 4 };
enum TextDirection : uint16_t { kHorizontal = 0, kVertical = 1 };
enum Justify : uint16_t { kLeftText = 0, kCentreText = 1, kRightText = 2, kBottomText = 0, kTopText = 2 };

struct Point {
  int16_t x, y;
};
struct LineEnds {
  int16_t x1, y1, x2, y2;
};
struct ViewSettings {
  int16_t x1, y1, x2, y2;
  uint8_t clip;
};
struct LineSettings {
  uint16_t style, pattern, thickness;
};
struct FillSettings {
  uint16_t pattern, colour;
};
struct TextSettings {
  uint16_t font, direction, charSize, horiz, vert;
};
// SetAllPalette leaves an entry below 0 as it is.
struct Palette {
  uint8_t size;
  int8_t colours[16];
};

// ---- set-up
// The driver or font number (3, 2) for the linked ones; otherwise the error code, also kept for
// GraphResult.
int16_t RegisterGraphDriver(uint32_t handle);
int16_t RegisterGraphFont(uint32_t handle);
// The result of the last failing operation since the previous call; reading clears it.
int16_t GraphResult();
std::string GraphErrorMsg(int16_t code);
// Driver 3 (or 0, which detects it) and mode 1: BIOS mode 10h and every setting at its
// default. On failure driver receives the error code. The path is not used: the driver is linked.
void InitGraph(int16_t& driver, int16_t& mode, std::string_view path);
// Back to the graphics mode after RestoreCrtMode, every setting at its default.
void SetGraphMode(int16_t mode);
void RestoreCrtMode();  // BIOS mode 3
void ClearDevice();     // the whole active page to the background; position (0, 0)

// ---- geometry and viewport
int GetMaxX();
int GetMaxY();
// 0 <= x1 <= x2 <= 639 and 0 <= y1 <= y2 <= 349, else kBadArgument. Position (0, 0).
void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
ViewSettings GetViewSettings();
void ClearViewPort();  // the viewport to the background; position (0, 0)

// ---- current position
void MoveTo(int x, int y);
void MoveRel(int dx, int dy);
void LineTo(int x, int y);
void LineRel(int dx, int dy);
int GetX();
int GetY();

// ---- settings
void SetColor(uint16_t colour);
uint16_t GetColor();
void SetBkColor(uint16_t colour);
uint16_t GetBkColor();
void SetPalette(uint16_t entry, int16_t colour);  // colour 0..63
void SetAllPalette(const Palette& palette);
Palette GetPalette();
// Styles 0..4; the pattern counts for kUserLine only.
void SetLineStyle(uint16_t style, uint16_t pattern, uint16_t thickness);
LineSettings GetLineSettings();
// Patterns 0..12; 12 selects the user pattern last set.
void SetFillStyle(uint16_t pattern, uint16_t colour);
void SetFillPattern(const uint8_t (&pattern)[8], uint16_t colour);
FillSettings GetFillSettings();
void SetWriteMode(uint16_t mode);

// ---- drawing
void Line(int x1, int y1, int x2, int y2);
// The lines as one drawing, as Line would draw each, but a pixel they share put only once.
void Lines(std::span<const LineEnds> lines);
void Rectangle(int x1, int y1, int x2, int y2);
void Bar(int x1, int y1, int x2, int y2);  // corners in any order
void FillPoly(uint16_t count, const Point* points);
void FloodFill(int x, int y, uint16_t border);
void PutPixel(int x, int y, uint16_t colour);
uint16_t GetPixel(int x, int y);

// ---- images: int16 width - 1, int16 height - 1, then each row as planes 0..3 of
// (width + 7) div 8 bytes, the leftmost pixel in the most significant bit.
// The byte count of the rectangle's image (corners in any order), 0 from 64 KB on.
uint16_t ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, void* image);
void PutImage(int x, int y, const void* image, uint16_t mode);

// ---- pages 0 and 1
void SetActivePage(uint16_t page);
void SetVisualPage(uint16_t page);

// ---- text
void SetTextStyle(uint16_t font, uint16_t direction, uint16_t charSize);
void SetTextJustify(uint16_t horiz, uint16_t vert);
TextSettings GetTextSettings();
int TextWidth(std::string_view text);
int TextHeight(std::string_view text);
void OutText(std::string_view text);
void OutTextXY(int x, int y, std::string_view text);

}  // namespace graph
