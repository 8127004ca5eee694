/*
 * Reads table files through bounded reads: opening checks the header, builds one field object for
 * each descriptor and proves that the fields fit into a record. Reading a record then cuts its
 * bytes up among those objects, which hold the values until the next record is read. Records may
 * be read only after Open has ended with kTableOpen.
 */
#include "player/elements/dbf_table.h"

#include <algorithm>
#include <vector>

#include "platform/rtl/io_result.h"
#include "player/show/read_only.h"

namespace player {

namespace {

constexpr size_t kCharCapacity = 255;
constexpr size_t kNumericCapacity = 20;
constexpr size_t kDateCapacity = 8;
constexpr char kDeleted = '*';

// Goes from the last byte down, so the bytes 10 and 2 give 2 * 256 + 10 = 522.
int32_t ReadLittleEndian(const uint8_t* bytes, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return int32_t(value);
}

// Opens the file read-only; false, with the file closed again, when it cannot be opened.
bool OpenReadOnly(toolkit::BufferedFile& file, std::string_view name) {
  if (name.empty()) return false;  // the run time would take the standard input for it
  rtl::IOResult();
  file.Assign(name);
  {
    ReadOnlyFileMode readOnly;
    file.Reset(kTableBufferSize);
  }
  if (rtl::IOResult() == 0) return true;
  file.Close();
  rtl::IOResult();
  return false;
}

// count bytes at the position, when the file of the given size holds them all.
bool ReadWhole(toolkit::BufferedFile& file, int32_t size, int64_t position, void* out, uint16_t count) {
  // The position is 64 bits wide, so the sum cannot overflow before it is compared with the size.
  if (position < 0 || position + count > size) return false;
  file.Seek(int32_t(position));
  file.Read(out, count);
  // A read that stopped short leaves the position before the expected end.
  return file.Pos() == position + count;
}

}  // namespace

void CharField::ReadFrom(std::string_view bytes) { value_ = std::string(bytes.substr(0, bytes.find('\0'))); }

void TextField::ReadFrom(std::string_view bytes) { value_ = std::string(bytes.substr(0, capacity_)); }

void LogicalField::ReadFrom(std::string_view bytes) { value_ = bytes.empty() || bytes[0] == ' ' ? 'F' : bytes[0]; }

void DbfFieldList::ReadFields(std::string_view record) {
  // The record must not be empty; ReadDescriptors sees to that by counting the deletion byte in
  // the length it requires.
  Deleted = record[0] == kDeleted;
  // Fields lie end to end after the deletion byte: lengths 5 and 3 start at 1 and 6, in a record
  // of at least 9 bytes.
  size_t at = 1;
  for (int16_t k = 0; k < Count(); ++k) {
    DbfField* field = FieldAt(k);
    field->ReadFrom(record.substr(at, field->Length()));
    at += field->Length();
  }
}

void DbfTable::Open(std::string_view name) {
  Close();
  name_ = name;
  result_ = kTableOpen;
  tableOpen_ = OpenReadOnly(table_, name);
  if (!tableOpen_) {
    result_ = kTableNotOpened;
    return;
  }
  size_ = table_.Size();
  if (!ReadHeader()) {
    result_ = kNotATable;
  } else if (version_ == kMemoTableVersion) {
    memoOpen_ = OpenReadOnly(memo_, MemoName());
    if (!memoOpen_) result_ = kNoMemoFile;
  } else if (version_ != kPlainTableVersion) {
    result_ = kNotATable;
  }
  // The header, the descriptors and one byte (their end mark) make the header length.
  const int32_t fieldCount = std::max(0, (headerLength_ - kDbfHeaderSize - 1) / kDbfDescriptorSize);
  // A header length of 97 gives (97 - 32 - 1) / 32 = 2 descriptors. After a failed header read the
  // count may rest on old values, but the test of result_ keeps it from being used.
  if (result_ == kTableOpen && !ReadDescriptors(fieldCount)) result_ = kNotATable;
  if (result_ != kTableOpen) Close();
}

std::string DbfTable::MemoName() const {
  std::string memoName(name_);
  if (!memoName.empty()) memoName.back() = 't';
  return memoName;
}

bool DbfTable::ReadHeader() {
  uint8_t header[kDbfHeaderSize];
  if (!ReadWhole(table_, size_, 0, header, sizeof header)) return false;
  version_ = header[0];
  // A count with its top bit set turns negative, and ReadRecord then refuses every n.
  recordCount_ = ReadLittleEndian(header + 4, 4);
  headerLength_ = uint16_t(ReadLittleEndian(header + 8, 2));
  recordLength_ = uint16_t(ReadLittleEndian(header + 10, 2));
  return true;
}

// The descriptors follow the header; the record must hold the deletion byte and every field.
bool DbfTable::ReadDescriptors(int32_t count) {
  int32_t used = 1;
  for (int32_t i = 0; i < count; ++i) {
    DbfFieldDescriptor descriptor;
    if (!ReadWhole(table_, size_, kDbfHeaderSize + int64_t(i) * kDbfDescriptorSize, descriptor.data(),
                   uint16_t(descriptor.size())))
      return false;
    MakeField(descriptor);
    // MakeField has just appended field i, and the list was emptied by Close before, so the index
    // matches the descriptor.
    used += fields_.FieldAt(i)->Length();
  }
  return used <= recordLength_;
}

void DbfTable::MakeField(const DbfFieldDescriptor& descriptor) {
  DbfField* field;
  switch (char(descriptor[11])) {
    case 'C': field = new CharField(descriptor); break;
    case 'N': field = new TextField(descriptor, kNumericCapacity); break;
    case 'D': field = new TextField(descriptor, kDateCapacity); break;
    case 'L': field = new LogicalField(descriptor); break;
    case 'M': field = new MemoField(descriptor); break;
    default: field = new TextField(descriptor, kCharCapacity); break;
  }
  // The list owns the field from here on. Appending keeps file order, from which ReadFields works
  // out the offsets.
  fields_.InsertAt(fields_.Count(), field);
}

bool DbfTable::ReadRecord(int32_t n) {
  if (n < 1 || n > recordCount_) {
    result_ = kBeyondLastRecord;
    return false;
  }
  std::vector<char> record(recordLength_);
  // With header length 97 and record length 9, record 3 starts at 2 * 9 + 97 = 115. When the read
  // fails the fields keep the values of the record before.
  if (!ReadWhole(table_, size_, (int64_t(n) - 1) * recordLength_ + headerLength_, record.data(), recordLength_))
    return false;
  fields_.ReadFields(std::string_view(record.data(), record.size()));
  return true;
}

// May be called repeatedly, as the flags let each open file be closed once. result_ and the header
// values stay, so a failed Open can still be asked for its reason.
void DbfTable::Close() {
  fields_.FreeAll();
  if (memoOpen_) memo_.Close();
  if (tableOpen_) table_.Close();
  memoOpen_ = tableOpen_ = false;
  rtl::IOResult();
}

}  // namespace player
