#pragma once
// dBASE III tables: version 3, and version 131 with a memo file beside it (the table's name
// with its last character turned into "t": "КЛАСС.DBF" gives "КЛАСС.DBt"), read record by
// record into field objects.
//
// Tables are only read. Both files are opened read-only, so a write-protected table reads, and
// nothing is written back when the table is closed.
//
// Every read is bounded by the file. A file shorter than its header or its field descriptors,
// or whose record length does not hold the deletion byte and the fields, is not a table; a
// record the file does not hold whole is not read.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/services/files/buffered_file.h"
#include "toolkit/services/lists/collection.h"

namespace player {

constexpr uint16_t kTableBufferSize = 1024;
constexpr int32_t kDbfHeaderSize = 32;
constexpr int32_t kDbfDescriptorSize = 32;
constexpr uint8_t kPlainTableVersion = 3;
constexpr uint8_t kMemoTableVersion = 131;

// DbfTable::Result.
constexpr int16_t kTableOpen = 0;
constexpr int16_t kNotATable = -1;
constexpr int16_t kNoMemoFile = -2;
constexpr int16_t kBeyondLastRecord = -3;
constexpr int16_t kTableNotOpened = -6;

using DbfFieldDescriptor = std::array<uint8_t, kDbfDescriptorSize>;

// A field of the table, made from its descriptor: byte 11 the type letter, byte 16 the length.
class DbfField {
 public:
  explicit DbfField(const DbfFieldDescriptor& descriptor) : descriptor_(descriptor) {}
  virtual ~DbfField() = default;
  DbfField(const DbfField&) = delete;
  DbfField& operator=(const DbfField&) = delete;

  char TypeLetter() const { return char(descriptor_[11]); }
  uint8_t Length() const { return descriptor_[16]; }

  // The field's bytes of the record just read, Length() of them.
  virtual void ReadFrom(std::string_view bytes) = 0;
  virtual std::string GetText() const = 0;

 private:
  DbfFieldDescriptor descriptor_;
};

// C: the bytes up to the first zero byte, or all of them.
class CharField : public DbfField {
 public:
  using DbfField::DbfField;
  void ReadFrom(std::string_view bytes) override;
  std::string GetText() const override { return value_; }

 private:
  std::string value_;
};

// N: the bytes, blanks included, at most 20; D: the first 8 bytes ("YYYYMMDD" as stored). The
// other letters hold their bytes the same way, at most 255.
class TextField : public DbfField {
 public:
  TextField(const DbfFieldDescriptor& descriptor, size_t capacity) : DbfField(descriptor), capacity_(capacity) {}
  void ReadFrom(std::string_view bytes) override;
  std::string GetText() const override { return value_; }

 private:
  size_t capacity_;
  std::string value_;
};

// L: the first byte, a blank (or no byte) taken as "F".
class LogicalField : public DbfField {
 public:
  using DbfField::DbfField;
  void ReadFrom(std::string_view bytes) override;
  std::string GetText() const override { return std::string(1, value_); }

 private:
  char value_ = 'F';
};

// M: a memo in the memo file; the rows show no memo, so its block number is not kept.
class MemoField : public DbfField {
 public:
  using DbfField::DbfField;
  void ReadFrom(std::string_view) override {}
  std::string GetText() const override { return "MEMO"; }
};

// The field objects in file order (a collection of limit 8 and growth 8 that owns them) and the
// deleted flag of the record read last.
class DbfFieldList : public toolkit::Collection {
 public:
  DbfFieldList() : Collection(8, 8) {}
  ~DbfFieldList() override { FreeAll(); }

  void FreeItem(void* item) override { delete static_cast<DbfField*>(item); }
  // Field k, counted from 0; nil when the table has no field k.
  DbfField* FieldAt(int k) const { return k >= 0 && k < Count() ? static_cast<DbfField*>(At(int16_t(k))) : nullptr; }
  // The deletion byte, then each field its bytes, in list order.
  void ReadFields(std::string_view record);

  bool Deleted = false;
};

class DbfTable {
 public:
  DbfTable() = default;
  ~DbfTable() { Close(); }
  DbfTable(const DbfTable&) = delete;
  DbfTable& operator=(const DbfTable&) = delete;

  // Opens the table (and its memo file) read-only and makes its field list; Result() tells how.
  void Open(std::string_view name);
  // Reads record n (counted from 1) into the field objects; false when it is not read: n is
  // not a record of the count (Result() becomes kBeyondLastRecord) or the file does not hold
  // the record whole.
  bool ReadRecord(int32_t n);
  // Closes both files and frees the field objects; nothing is written.
  void Close();

  int16_t Result() const { return result_; }
  int32_t RecordCount() const { return recordCount_; }
  const std::string& FileName() const { return name_; }
  // The memo file's name: the table's with its last character 't' (".DBF" → ".DBt").
  std::string MemoName() const;
  DbfFieldList& Fields() { return fields_; }

 private:
  bool ReadHeader();
  bool ReadDescriptors(int32_t count);
  void MakeField(const DbfFieldDescriptor& descriptor);

  std::string name_;
  int16_t result_ = kTableNotOpened;
  uint8_t version_ = 0;
  int32_t recordCount_ = 0;
  uint16_t headerLength_ = 0;
  uint16_t recordLength_ = 0;
  int32_t size_ = 0;
  DbfFieldList fields_;
  toolkit::BufferedFile table_;
  toolkit::BufferedFile memo_;
  bool tableOpen_ = false, memoOpen_ = false;
};

}  // namespace player
