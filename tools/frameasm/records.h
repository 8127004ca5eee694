#pragma once
// The records of the frame command stream: their names, opcodes and operand layouts.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "tools/frameasm/byte_writer.h"
#include "tools/frameasm/tokens.h"

namespace frameasm {

// What the lines after a record hold.
enum class Continues { No, Sheet };

// Writes the record that the line names, by its name or as `op OPCODE ...`, opcode word and
// operands. Nothing when the first word names no record.
std::optional<Continues> WriteRecord(const SourceLine& line, ByteWriter& out);

// The names of every record, in opcode table order.
std::vector<std::string_view> RecordNames();

}  // namespace frameasm
