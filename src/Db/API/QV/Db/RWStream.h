// The typed little-endian stream over a byte buffer. It is a buffer itself,
// so streams stack (a typed stream over a CRC stream over a file); derived
// streams override the buffer operations and the typed reads and the forms
// taking a stream go through them.
#pragma once

#include <QV/Base/RxObject.h>
#include <QV/Base/String.h>
#include <QV/Db/IRWFileBuf.h>

#include <cstdint>

class QVDbRWStream : public QVRxObject, public IQVDbRWFileBuf {
 public:
  // The buffer is not owned and must outlive the stream.
  explicit QVDbRWStream(IQVDbRWFileBuf& buffer);
  ~QVDbRWStream() override;
  QVDbRWStream(const QVDbRWStream&) = delete;
  QVDbRWStream& operator=(const QVDbRWStream&) = delete;

  IQVDbRWFileBuf* RwFileBuf() const { return m_pBuffer; }

  // The buffer operations forward to the buffer.
  void Close() override;
  bool IsOpen() override;
  unsigned char* GetData() override;
  uint64_t GetSize() override;
  long Seek(long offset, QVDB::SeekType origin) override;
  long Tell() override;
  bool IsEof() override;
  unsigned char GetByte() override;
  void GetBytes(void* dst, unsigned int count) override;
  void PutByte(unsigned char byte) override;
  void PutBytes(const void* src, unsigned int count) override;
  void Truncate() override;
  long Rewind() override;

  // Reads through this stream's own GetByte and GetBytes.
  int8_t ReadInt8();
  uint8_t ReadUInt8();
  int16_t ReadInt16();
  uint16_t ReadUInt16();
  int32_t ReadInt32();
  uint32_t ReadUInt32();
  int64_t ReadInt64();
  uint64_t ReadUnt64();
  float ReadFloat();
  // A value that is not a normal number (zero, subnormal, infinite, NaN)
  // reads as +0.0.
  double ReadDouble();

  // The same reads through the given stream's GetByte and GetBytes.
  static int8_t ReadInt8(QVDbRWStream* s);
  static uint8_t ReadUInt8(QVDbRWStream* s);
  static int16_t ReadInt16(QVDbRWStream* s);
  static uint16_t ReadUInt16(QVDbRWStream* s);
  static int32_t ReadInt32(QVDbRWStream* s);
  static uint32_t ReadUInt32(QVDbRWStream* s);
  static int64_t ReadInt64(QVDbRWStream* s);
  static uint64_t ReadUnt64(QVDbRWStream* s);
  static float ReadFloat(QVDbRWStream* s);
  static double ReadDouble(QVDbRWStream* s);

  // Writes straight into the buffer, past any override of a derived stream.
  void WriteInt8(int8_t value);
  void WriteUInt8(uint8_t value);
  void WriteInt16(int16_t value);
  void WriteUInt16(uint16_t value);
  void WriteInt32(int32_t value);
  void WriteUInt32(uint32_t value);
  void WriteInt64(int64_t value);
  void WriteUnt64(uint64_t value);
  void WriteFloat(float value);
  void WriteDouble(double value);

  // Writes through the given stream's PutByte and PutBytes.
  static void WriteInt8(QVDbRWStream* s, int8_t value);
  static void WriteUInt8(QVDbRWStream* s, uint8_t value);
  static void WriteInt16(QVDbRWStream* s, int16_t value);
  static void WriteUInt16(QVDbRWStream* s, uint16_t value);
  static void WriteInt32(QVDbRWStream* s, int32_t value);
  static void WriteUInt32(QVDbRWStream* s, uint32_t value);
  static void WriteInt64(QVDbRWStream* s, int64_t value);
  static void WriteUInt64(QVDbRWStream* s, uint64_t value);
  static void WriteFloat(QVDbRWStream* s, float value);
  static void WriteDouble(QVDbRWStream* s, double value);

  // byteCount bytes of 16-bit units, one trailing zero unit dropped, each
  // unit one character. 0 leaves out unchanged; a negative count throws
  // logic_error "Dwg needs recovery."; an odd last byte is read and dropped.
  static void ReadString(int byteCount, QVDbRWStream* s, QVDB::String& out);
  // An unsigned 16-bit count of units, the terminating zero included.
  static void ReadWideString(QVDbRWStream* s, QVDB::String& out);
  // An unsigned 16-bit count of bytes, the terminating zero included; the
  // text up to its first zero is converted from the locale's character set.
  static void ReadAnsiString(QVDbRWStream* s, QVDB::String& out);
  // The count n + 1 and the n units and a zero. A text longer than the
  // count can hold is cut to 65,534 characters (logged), so that reader and
  // writer agree.
  static void WriteWideString(QVDbRWStream* s, const QVDB::String& text);
  // The text converted to the locale's character set: the count of its m
  // bytes plus one, the bytes and a zero. A conversion longer than 65,534
  // bytes is cut to the whole characters that fit (logged). A character
  // the locale cannot hold is written as "?"; the number of them written
  // is the result.
  static unsigned WriteAnsiString(QVDbRWStream* s, const QVDB::String& text);
  // A 32-bit character count and the low 16 bits of each character.
  static void WriteString(QVDbRWStream* s, const QVDB::String& text);

  // Object-map numbers: returns the number of bytes read.
  // An unsigned number in 7-bit groups, lowest first; more than ten bytes
  // throw logic_error "R15: invalid load".
  int ReadHandleOffset(long& value);
  // A signed number: 7-bit groups, the last byte holding six bits and the
  // sign; a seventh byte throws logic_error "R15: invalid # sections.".
  int ReadMapOffset(int& value);

 protected:
  IQVDbRWFileBuf* m_pBuffer;
};

// Marks a place in a written stream for debugging; only asks for the
// position.
void WriteDebugMark(IQVDbRWFileBuf& buffer, const char* text);
