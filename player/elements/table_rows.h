#pragma once
// Rows of a dBASE III table written into the frame in the loaded stroked font.

#include <cstdint>
#include <span>
#include <string_view>

namespace player {

// Records first to last of the table (first raised to 1, last lowered to the record count), one
// row each from (x, y) down, in viewport coordinates. In each row the fields numbered in
// `fields` (counted from 0) of types C, D, L and N are written at the justification in force,
// each in a column as wide as the table's name in the font plus 10 world units; memo fields,
// fields of other types and numbers the table has no field for take no column. Rows lie 1.4
// heights of the name apart.
//
// Nothing is drawn when the frame's font cannot be loaded, or the table cannot be opened or is
// not a table; the rows end at the first record the file does not hold whole, and where a row
// or a column would leave the 16-bit coordinates.
void DrawTableRows(std::string_view name, std::span<const uint8_t> fields, int32_t first, int32_t last, int16_t x,
                   int16_t y);

}  // namespace player
