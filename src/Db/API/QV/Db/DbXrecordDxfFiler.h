// QVDbXrecordDxfFiler: a DXF filer over the values of an xrecord, so that
// code that reads and writes DXF groups can keep them in an xrecord. Writes
// build a chain of typed values that goes into the xrecord at push() or at
// destruction; reads walk the xrecord's values as if they were groups. No
// text is involved: values keep their binary form (angles stay in radians).
// The filer has no controller; it is a copy filer of version AC1032.
#pragma once

#include <QV/Db/DbDxfFiler.h>

class QVDbDatabase;
class QVDbXrecord;
class QVDbXrecordIterator;

class QVDbXrecordDxfFiler : public QVDbDxfFiler {
 public:
  // Neither the xrecord nor the database is owned; the database turns
  // handles into ids.
  QVDbXrecordDxfFiler(QVDbXrecord* xrecord, QVDbDatabase* database);
  // Over nothing: for neither reading nor writing.
  QVDbXrecordDxfFiler();
  // Puts what was written and not pushed into the xrecord.
  ~QVDbXrecordDxfFiler() override;
  QVDbXrecordDxfFiler(const QVDbXrecordDxfFiler&) = delete;
  QVDbXrecordDxfFiler& operator=(const QVDbXrecordDxfFiler&) = delete;

  // The values written so far go into the xrecord now: the first time in
  // place of its values, later after them. Nothing written, nothing done.
  void push();

  QVDB::FilerType filerType() const override;

  // Not implemented: a copy filer has no status, position or precision.
  QVDB::ErrorStatus filerStatus() const override;
  void setFilerStatus(QVDB::ErrorStatus status) override;
  void resetFilerStatus() override;
  QVDB::ErrorStatus rewindFiler() override;
  QVDB::ErrorStatus setError(QVDB::ErrorStatus status, const wchar_t* format, ...) override;
  QVDB::ErrorStatus setError(const wchar_t* format, ...) override;
  QVDB::String errorMessage() const override;
  int precision() const override;
  void setPrecision(int digits) override;
  long tell() const override;
  QVDB::ErrorStatus seek(long offset, QVDB::SeekType origin) override;
  QVDB::ErrorStatus readResBuf(resbuf* rb) override;
  QVDB::ErrorStatus writeResBuf(const resbuf& rb) override;
  QVDB::ErrorStatus writeXDataStart() override;
  bool atSubclassData(const wchar_t* name) override;
  bool atExtendedData() override;
  bool atEndOfObject() override;
  void haltAtClassBoundaries(bool halt) override;
  QVDB::ErrorStatus writeEmbeddedObjectStart() override;
  bool atEmbeddedObjectStart() override;
  double elevation() const override;
  double thickness() const override;
  bool isModifyingExistingObject() const override;
  QVDB::ErrorStatus nextRb(resbuf* rb) override;
  bool AtSubclassData(const QVDB::String& name) override;
  void WriteEmbeddedObjectStart() override;

  // --- reading: loop while atEOF is false, nextItem gives the next code.
  // The interface's form answers nothing; pushBackItemStatus answers
  // eNotApplicable, nothing changed, when a value is pushed back already.
  void pushBackItem() override;
  QVDB::ErrorStatus pushBackItemStatus();
  // The same; runtime_error "Item is already pushed back" the second time.
  void pushBack();
  bool atEOF() override;
  int nextItem() override;
  QVDB::String ReadString() override;
  bool ReadBool() override;
  signed char ReadInt8() override;
  short ReadInt16() override;
  int ReadInt32() override;
  std::int64_t ReadInt64() override;
  unsigned char ReadUInt8() override;
  unsigned short ReadUInt16() override;
  unsigned ReadUInt32() override;
  std::uint64_t ReadUInt64() override;
  QVDbHandle ReadHandle() override;
  QVDbObjectId ReadObjectId() override;
  double ReadAngle() override;
  double ReadDouble() override;
  void ReadBinaryChunk(QVDB::BinaryData& data) override;
  void ReadPoint2d(QVGePoint2d& value) override;
  void ReadPoint3d(QVGePoint3d& value) override;
  void ReadVector2d(QVGeVector2d& value) override;
  void ReadVector3d(QVGeVector3d& value) override;
  void ReadScale3d(QVGeScale3d& value) override;

  // --- writing: each value joins the chain under its code.
  void WriteName(int code, const QVDB::String& value) override;
  void WriteString(int code, const QVDB::String& value) override;
  void WriteBool(int code, bool value) override;
  void WriteInt8(int code, signed char value) override;
  void WriteUInt8(int code, unsigned char value) override;
  void WriteInt16(int code, short value) override;
  void WriteUInt16(int code, unsigned short value) override;
  void WriteInt32(int code, int value) override;
  void WriteUInt32(int code, unsigned value) override;
  void WriteInt64(int code, long value) override;
  void WriteUInt64(int code, unsigned long value) override;
  void WriteHandle(int code, QVDbHandle value) override;
  void WriteObjectId(int code, QVDbObjectId value) override;
  void WriteAngle(int code, double value, int precision = kDefaultPrecision) override;
  void WriteDouble(int code, double value, int precision = kDefaultPrecision) override;
  void WritePoint2d(int code, const QVGePoint2d& value, int precision = kDefaultPrecision) override;
  void WritePoint3d(int code, const QVGePoint3d& value, int precision = kDefaultPrecision) override;
  void WriteVector2d(int code, const QVGeVector2d& value, int precision = kDefaultPrecision) override;
  void WriteVector3d(int code, const QVGeVector3d& value, int precision = kDefaultPrecision) override;
  void WriteScale3d(int code, const QVGeScale3d& value, int precision = kDefaultPrecision) override;
  using QVDbDxfFiler::WriteBinaryChunk;
  void WriteBinaryChunk(int code, const unsigned char* data, unsigned size) override;

 private:
  // A new value of the code at the end of the chain.
  resbuf* append(int code);
  // The value read last; logic_error before the first nextItem.
  const resbuf* current() const;
  void releaseReadCopy();

  QVDbXrecord* m_pXrecord = nullptr;
  QVDbDatabase* m_pDb = nullptr;
  QVDbXrecordIterator* m_pIterator = nullptr;
  bool m_pushedBack = false;
  // Anchors the chain of written values; never itself a value.
  resbuf* m_pHead = nullptr;
  // The last value of the chain written.
  resbuf* m_pTail = nullptr;
  // The value read last, a copy that the filer owns; null before the first.
  resbuf* m_pCurrent = nullptr;
  // Values went into the xrecord before: later ones are appended.
  bool m_pushed = false;
};
