/*
 * Builds the table image and the memo image together in memory, so a failure throws before the
 * caller has anything to write. Encode checks the date and sizes first, then appends header,
 * descriptors and records strictly in order to one byte vector. Each value passes through
 * FieldBytes, which pads it to its field's width or hands a memo text to MemoFile and stores the
 * returned block number instead. The MemoFile lives for one Encode call and is closed after the
 * last record.
 */
#include "tools/dbfwrite/dbf_writer.h"

#include <algorithm>
#include <stdexcept>

namespace dbfwrite {
namespace {

constexpr size_t kHeaderSize = 32;
constexpr size_t kDescriptorSize = 32;
constexpr size_t kNameCapacity = 10;
constexpr uint8_t kDescriptorsEnd = 0x0D;
constexpr uint8_t kEndOfFile = 0x1A;
constexpr size_t kBlockNumberWidth = 10;

void Fail(const std::string& why) { throw std::invalid_argument(why); }

// The bytes at `at` must already exist, since this overwrites and does not append. The value
// 0x0141 in 2 bytes is stored as 41h 01h.
void PutLittleEndian(std::vector<uint8_t>& out, size_t at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + size_t(i)] = uint8_t(value >> (8 * i));
}

// A result of 0 means the type has no usual length, which LengthOf turns into a failure.
uint8_t UsualLength(char type) {
  switch (type) {
    case 'D': return 8;
    case 'L': return 1;
    case 'M': return uint8_t(kBlockNumberWidth);
    case 'C':
    case 'N': return 0;
  }
  Fail(std::string("unknown field type '") + type + "'");
  return 0;
}

uint8_t LengthOf(const Field& f) {
  const uint8_t length = f.length ? f.length : UsualLength(f.type);
  if (length == 0) Fail("field " + f.name + " needs a length");
  return length;
}

// The value must not be longer than length, or the unsigned subtraction wraps to a huge count;
// both callers check this first.
std::string Padded(const std::string& value, size_t length, bool right) {
  const std::string blanks(length - value.size(), ' ');
  return right ? blanks + value : value + blanks;
}

// The memo texts go to the memo file as they come, each from a block of its own.
class MemoFile {
 public:
  // Block 0 is set aside at once, so the first text gets block number 1.
  MemoFile() : bytes_(kMemoBlockSize, 0) {}

  // The text's block number, right-aligned in the field; blanks for no text.
  std::string Add(const std::string& text, size_t length) {
    if (text.empty()) return std::string(length, ' ');
    const std::string number = std::to_string(bytes_.size() / kMemoBlockSize);
    if (number.size() > length) Fail("a memo block number does not fit its field");
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    bytes_.insert(bytes_.end(), {kEndOfFile, kEndOfFile});
    // Rounds up to whole blocks, which the division in the next Add relies on. After block 0, a
    // text of 600 bytes makes 512 + 600 + 2 = 1114 bytes, padded to 1536, so the next text starts
    // at block 3.
    bytes_.resize((bytes_.size() + kMemoBlockSize - 1) / kMemoBlockSize * kMemoBlockSize, 0);
    return Padded(number, length, true);
  }

  std::vector<uint8_t> Bytes() {
    // The next free block is known only when all texts are in, so this must follow the last Add.
    PutLittleEndian(bytes_, 0, uint32_t(bytes_.size() / kMemoBlockSize), 4);
    return bytes_;
  }

 private:
  std::vector<uint8_t> bytes_;
};

std::string FieldBytes(const Field& f, const std::string& value, MemoFile& memo) {
  const size_t length = LengthOf(f);
  if (f.type == 'M') return memo.Add(value, length);
  if (value.size() > length) Fail("the value '" + value + "' is longer than field " + f.name);
  return Padded(value, length, f.type == 'N');
}

}  // namespace

Files Encode(const Table& table) {
  const Date& d = table.updated;
  // The year is stored as one byte counted from 1900, hence the limit 2155 = 1900 + 255.
  if (d.year < 1900 || d.year > 2155 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31)
    Fail("the date of the last update is not a date of 1900..2155");
  const bool hasMemo = std::any_of(table.fields.begin(), table.fields.end(), [](const Field& f) { return f.type == 'M'; });
  // The 1 is the deletion mark in front of the fields.
  size_t recordLength = 1;
  for (const Field& f : table.fields) recordLength += LengthOf(f);
  const size_t headerLength = kHeaderSize + kDescriptorSize * table.fields.size() + 1;
  // Both lengths are stored in two bytes of the header.
  if (headerLength > 0xFFFF || recordLength > 0xFFFF) Fail("too many fields");

  Files files;
  std::vector<uint8_t>& out = files.table;
  out.assign(kHeaderSize, 0);
  out[0] = hasMemo ? kMemoTable : kPlainTable;
  out[1] = uint8_t(d.year - 1900);
  out[2] = uint8_t(d.month);
  out[3] = uint8_t(d.day);
  PutLittleEndian(out, 4, uint32_t(table.records.size()), 4);
  PutLittleEndian(out, 8, uint32_t(headerLength), 2);
  PutLittleEndian(out, 10, uint32_t(recordLength), 2);

  for (const Field& f : table.fields) {
    // With at most 10 characters, byte 10 stays zero and ends the name before the type letter in
    // byte 11.
    if (f.name.size() > kNameCapacity) Fail("the field name " + f.name + " is longer than 10 characters");
    std::vector<uint8_t> descriptor(kDescriptorSize, 0);
    std::copy(f.name.begin(), f.name.end(), descriptor.begin());
    descriptor[11] = uint8_t(f.type);
    descriptor[16] = LengthOf(f);
    descriptor[17] = f.decimals;
    out.insert(out.end(), descriptor.begin(), descriptor.end());
  }
  out.push_back(kDescriptorsEnd);

  MemoFile memo;
  for (const Record& r : table.records) {
    if (r.values.size() != table.fields.size()) Fail("a record does not hold one value a field");
    out.push_back(r.deleted ? '*' : ' ');
    for (size_t i = 0; i < r.values.size(); ++i) {
      const std::string bytes = FieldBytes(table.fields[i], r.values[i], memo);
      out.insert(out.end(), bytes.begin(), bytes.end());
    }
  }
  out.push_back(kEndOfFile);
  if (hasMemo) files.memo = memo.Bytes();
  return files;
}

std::string MemoName(std::string_view tableName) {
  std::string name(tableName);
  // Calling back() on an empty string is undefined, so an empty name is returned as it is.
  if (name.empty()) return name;
  name.back() = name.back() >= 'a' && name.back() <= 'z' ? 't' : 'T';
  return name;
}

}  // namespace dbfwrite
