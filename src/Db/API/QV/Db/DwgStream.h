// QVDwgStream: the DWG bit stream, the engine's DWG filer over a byte array
// held by the caller. Values are coded bit by bit, most significant bit
// first, running from one byte into the next without alignment: bits (B),
// bit pairs (BB, 3B), raw bytes, shorts, longs and doubles (RC, RS, RL, RD),
// bit-coded shorts, longs, long longs and doubles (BS, BL, BLL, BD), doubles
// against a default (DD), thickness (BT), extrusion (BE), handles (H) and
// 8-bit text (T). QVDwgR21Stream is the same stream with the UTF-16 text (TU)
// of 2007 and later files.
//
// Every read is bounded twice: by the end bit (the valid data) and by the
// array itself, so a damaged stream ends in an exception, never in a read
// outside the array. The stream never owns its array; a writer grows it on
// demand and cuts it to the written length on Close.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Base/BitBinaryData.h>
#include <QV/Base/BitIterator.h>
#include <QV/Db/DbDwgFiler.h>

#include <cstdint>

class QVDwgStream : public QVDbDwgFiler {
 public:
  QVDwgStream();
  // Closes nothing and frees nothing of the array.
  ~QVDwgStream() override;
  QVDwgStream(const QVDwgStream&) = delete;
  QVDwgStream& operator=(const QVDwgStream&) = delete;

  // --- filer
  // Not implemented: the stream keeps no error state.
  QVDB::ErrorStatus filerStatus() const override;
  // kFileFiler.
  QVDB::FilerType filerType() const override;
  void setFilerStatus(QVDB::ErrorStatus status) override;
  void resetFilerStatus() override;
  // The bare stream reports 33 with maintenance 55; file streams report the
  // version of their file.
  QVDB::ErrorStatus dwgVersion(QVDB::AcDbDwgVersion& version,
                               QVDB::MaintenanceReleaseVersion& maintenance) const override;
  QVDB::ErrorStatus extendedDwgMaintenanceReleaseVersion(QVDB::MaintenanceReleaseVersion& maintenance) const override;

  // From version 22 on a flag bit spares the common value (0.0 and
  // (0, 0, 1)); before, a plain BD and the R13 extrusion.
  double ReadThickness() override;
  void WriteThickness(double value) override;
  QVGeVector3d ReadExtrusion() override;
  void WriteExtrusion(const QVGeVector3d& value) override;

  // Offsets in bits from the start (0), the cursor (1) or the end bit (2); a
  // target before 0 or past the end bit throws logic_error "Out of Range".
  QVDB::ErrorStatus seek(long offset, QVDB::SeekType origin) override;
  long tell() const override;
  // Reading: the bits up to the end bit, so counts read from a record are
  // checked against the record itself; writing knows no limit.
  std::uint64_t bitsLeft() const override;

  // Too few bits left throws logic_error "Error_DwgObjectImproperlyRead()".
  void ReadBytes(void* buffer, unsigned count) override;
  void WriteBytes(const void* buffer, unsigned count) override;
  bool ReadBool() override;
  void WriteBool(bool value) override;
  signed char ReadInt8() override;
  void WriteInt8(signed char value) override;
  unsigned char ReadUInt8() override;
  void WriteUInt8(unsigned char value) override;
  short ReadInt16() override;
  void WriteInt16(short value) override;
  int ReadInt32() override;
  void WriteInt32(int value) override;
  // A 3-bit byte count, then the bytes, lowest first; the count 7 carries
  // all eight bytes of the value.
  std::int64_t ReadInt64() override;
  void WriteInt64(std::int64_t value) override;
  double ReadDouble() override;
  void WriteDouble(double value) override;
  // Raw doubles, read back clamped to +-1e100.
  QVGePoint2d ReadPoint2d() override;
  void WritePoint2d(const QVGePoint2d& value) override;
  // Three BD, read back clamped to +-1e100.
  QVGePoint3d ReadPoint3d() override;
  void WritePoint3d(const QVGePoint3d& value) override;
  QVGeVector2d ReadVector2d() override;
  void WriteVector2d(const QVGeVector2d& value) override;
  QVGeVector3d ReadVector3d() override;
  void WriteVector3d(const QVGeVector3d& value) override;
  // Three BD, not clamped.
  QVGeScale3d ReadScale3d() override;
  void WriteScale3d(const QVGeScale3d& value) override;
  // T: a BS byte count and the bytes in the code page of the filer's
  // database (the process default without one). The text read ends at its
  // first zero byte; a text whose bytes exceed the count's 65,535 is cut to
  // the whole characters that fit (logged).
  using QVDbDwgFiler::ReadString;
  void ReadString(QVDB::String& value) override;
  void WriteString(const QVDB::String& value) override;
  // Reads one extended-data item (a BS group code and its value) into a new
  // node that is linked after `rb`, before the node that followed it; with
  // a null `rb` the item is read and dropped.
  void readResBuf(resbuf* rb) override;
  // Not implemented on the bare stream.
  QVDbObjectId ReadSoftOwnershipId() override;
  QVDbObjectId ReadHardOwnershipId() override;
  QVDbObjectId ReadHardPointerId() override;
  QVDbObjectId ReadSoftPointerId() override;
  // The reference kind as BB and the eight bytes of the stub's address: an
  // identity that holds only inside the running process.
  void WriteHardOwnershipId(const QVDbObjectId& id) override;
  void WriteSoftOwnershipId(const QVDbObjectId& id) override;
  void WriteHardPointerId(const QVDbObjectId& id) override;
  void WriteSoftPointerId(const QVDbObjectId& id) override;
  // H with code 0.
  QVDbHandle ReadDbHandle() override;
  void WriteDbHandle(const QVDbHandle& handle) override;

  // --- opening. The array must not be null; the stream keeps a pointer to
  // it until the next open or, when writing, until Close.
  // Reading all bytes of `data`.
  virtual void OpenR(const QVDB::BinaryData* data);
  // Reading the exact bit size of `data`.
  virtual void OpenR(const QVDB::BitBinaryData* data);
  // Writing from bit 0; the bytes held count as written until Close cuts
  // the array to the cursor.
  virtual void OpenW(QVDB::BinaryData* data);
  // When writing: cuts (or grows) the array to the cursor rounded up to
  // whole bytes and lets it go. When reading: nothing.
  virtual void Close();
  // Not implemented on the bare stream.
  virtual QVDbObjectId ReadObjectId(QVDB::ReferenceType* type);

  bool isWriting() const { return m_bWriting; }
  bool isEof() const { return m_position >= m_nStreamEndBit; }

  // --- codings without a filer slot
  // RD: raw IEEE doubles. A stored infinity, NaN, zero or denormal reads as
  // +0.0.
  double readRawDouble();
  void writeRawDouble(double value);
  // RS and RL.
  unsigned short readRawUInt16();
  void writeRawUInt16(unsigned short value);
  unsigned int readRawUInt32();
  void writeRawUInt32(unsigned int value);
  // DD: the default's bit pattern with its low 32 bits, its bits 32..47 or
  // all of it replaced.
  double ReadDoubleWithDefault(const double& def);
  void WriteDoubleWithDefault(double value, double def);
  void ReadPoint3dWithDefault(QVGePoint3d& point, const QVGePoint3d& def);
  void WritePoint3dWithDefault(const QVGePoint3d& point, const QVGePoint3d& def);
  // A line's end points: a flag for both z zero, then x and y of the first
  // point as RD and of the second as DD against the first.
  void ReadPoint3PairWithDefault(QVGePoint3d& p1, QVGePoint3d& p2);
  void WritePoint3PairWithDefault(const QVGePoint3d& p1, const QVGePoint3d& p2);
  // Every bit from the cursor to the end bit, as a block without a length;
  // the last partial byte is left-aligned. Both return the bit count.
  unsigned long ReadEndBits(QVDB::BitBinaryData& block);
  unsigned long WriteEndBits(const QVDB::BitBinaryData& block);

  // --- primitives, shared with the record streams and the proxy filer
  unsigned InternalRdUInt2();
  void InternalWrUInt2(unsigned value);
  unsigned InternalRdUInt3();
  void InternalWrUInt3(unsigned value);
  unsigned char InternalRdUInt8();
  void InternalWrUInt8(unsigned char value);
  unsigned short InternalRdUInt16();
  unsigned int InternalRdUInt32();
  std::uint64_t InternalTell() const { return m_position; }
  // One H: returns its code byte (reference code in the high nibble, byte
  // count in the low one) and stores the handle in `value`. A count above 8
  // throws logic_error "QVDWGStream error".
  unsigned char readHandleParts(unsigned long& value);
  // One H with the shortest byte count that holds `value`.
  void writeHandleParts(signed char code, long value);

  // --- state the file managers save and restore to leave a record and
  // come back to it, or to append to a finished array.
  std::uint64_t streamEndBit() const { return m_nStreamEndBit; }
  void setStreamEndBit(std::uint64_t bits) { m_nStreamEndBit = bits; }
  QVDB::BinaryData* buffer() const { return m_pBuffer; }
  void setBuffer(QVDB::BinaryData* data) { m_pBuffer = data; }
  // The cursor as a byte and a bit within it (0 the most significant).
  QVDB::BitIterator cursor() const;
  void setCursor(const QVDB::BitIterator& cursor);

 protected:
  // TU: a BS count of UTF-16 units and the units, little-endian. Characters
  // beyond U+FFFF travel as surrogate pairs and are joined again on reading
  // (a lone surrogate stays a character of its own).
  void readWideText(QVDB::String& value);
  void writeWideText(const QVDB::String& value);
  void readAnsiText(QVDB::String& value);
  void writeAnsiText(const QVDB::String& value);

  // Throws logic_error "Error_DwgObjectImproperlyRead()" unless `bytes`
  // whole bytes remain before the end bit: the check for every count read.
  void requireBytes(std::uint64_t bytes) const;

 private:
  std::uint64_t takeBits(unsigned count);
  void putBits(std::uint64_t value, unsigned count);
  std::uint64_t takeLittleEndian(unsigned bytes);
  void putLittleEndian(std::uint64_t value, unsigned bytes);
  double takeDouble();
  void putDouble(double value);
  double readBD();
  void writeBD(double value);
  short readBS();
  void writeBS(short value);
  void readBytesUnchecked(unsigned char* dst, std::uint64_t count);
  void writeBytesRaw(const unsigned char* src, std::uint64_t count);
  // The array holding at least `size` bytes, grown with zeros in doubling
  // steps; only a writer may grow it.
  unsigned char* writableUpTo(std::uint64_t size);
  void advanceWrite(std::uint64_t position);

  bool m_bWriting = false;
  std::uint64_t m_nStreamEndBit = 0;
  QVDB::BinaryData* m_pBuffer = nullptr;
  // The cursor in bits (byte index * 8 + bit index).
  std::uint64_t m_position = 0;
};

class QVDwgR21Stream : public QVDwgStream {
 public:
  QVDwgR21Stream();
  ~QVDwgR21Stream() override;

  using QVDwgStream::ReadString;
  // TU.
  void ReadString(QVDB::String& value) override;
  void WriteString(const QVDB::String& value) override;
};
