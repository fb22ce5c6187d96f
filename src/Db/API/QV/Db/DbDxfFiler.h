// QVDbDxfFiler: the interface through which objects read and write themselves
// as DXF groups, a group code with a typed value each. The ASCII and xrecord
// filers implement the typed operations; this class adds the optional writes,
// the markers and the writing of result buffers.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Base/DbHandle.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/DbFiler.h>
#include <QV/Db/SeekType.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeScale3d.h>
#include <QV/Ge/GeVector2d.h>
#include <QV/Ge/GeVector3d.h>

#include <cstdint>

struct ads_binary;
struct resbuf;

class QVDbDxfFiler : public QVDbFiler {
 public:
  // Precision -1 asks for the filer's own.
  static constexpr int kDefaultPrecision = -1;

  QVDbDxfFiler() = default;
  ~QVDbDxfFiler() override = default;

  virtual QVDB::ErrorStatus rewindFiler() = 0;
  virtual QVDB::ErrorStatus setError(QVDB::ErrorStatus status, const wchar_t* format, ...) = 0;
  virtual QVDB::ErrorStatus setError(const wchar_t* format, ...) = 0;
  virtual QVDB::String errorMessage() const = 0;
  virtual int precision() const = 0;
  virtual void setPrecision(int digits) = 0;
  virtual long tell() const = 0;
  virtual QVDB::ErrorStatus seek(long offset, QVDB::SeekType origin) = 0;
  virtual QVDB::ErrorStatus readResBuf(resbuf* rb) = 0;
  virtual QVDB::ErrorStatus writeResBuf(const resbuf& rb) = 0;
  virtual QVDB::ErrorStatus writeXDataStart() = 0;
  virtual bool includesDefaultValues() const;
  virtual void pushBackItem() = 0;
  virtual bool atEOF() = 0;
  // AtSubclassData of the text.
  virtual bool atSubclassData(const wchar_t* name);
  virtual bool atExtendedData() = 0;
  virtual bool atEndOfObject() = 0;
  virtual void haltAtClassBoundaries(bool halt) = 0;
  // Group 101 "Embedded Object".
  virtual QVDB::ErrorStatus writeEmbeddedObjectStart();
  // Like AtSubclassData, nextItem and nextRb, pure with a body that only a
  // call qualified with this class's name reaches (AtSubclassData answers
  // false, this one throws logic_error "eNotApplicable", the other two are
  // not implemented).
  virtual bool atEmbeddedObjectStart() = 0;
  virtual double elevation() const = 0;
  virtual double thickness() const = 0;
  virtual bool isModifyingExistingObject() const = 0;
  // The group code of the next item; its value stays readable.
  virtual int nextItem() = 0;
  virtual QVDB::ErrorStatus nextRb(resbuf* rb) = 0;
  virtual QVDB::String ReadString() = 0;
  virtual bool ReadBool() = 0;
  virtual signed char ReadInt8() = 0;
  virtual short ReadInt16() = 0;
  virtual int ReadInt32() = 0;
  virtual std::int64_t ReadInt64() = 0;
  virtual unsigned char ReadUInt8() = 0;
  virtual unsigned short ReadUInt16() = 0;
  virtual unsigned ReadUInt32() = 0;
  virtual std::uint64_t ReadUInt64() = 0;
  virtual QVDbHandle ReadHandle() = 0;
  // The value read as a handle, as the id of that handle in the database read.
  virtual QVDbObjectId ReadObjectId() = 0;
  virtual double ReadAngle() = 0;
  virtual double ReadDouble() = 0;
  virtual void ReadBinaryChunk(QVDB::BinaryData& data) = 0;
  virtual void ReadPoint2d(QVGePoint2d& value) = 0;
  virtual void ReadPoint3d(QVGePoint3d& value) = 0;
  virtual void ReadVector2d(QVGeVector2d& value) = 0;
  virtual void ReadVector3d(QVGeVector3d& value) = 0;
  virtual void ReadScale3d(QVGeScale3d& value) = 0;
  // One buffer as one group, its restype the code; id-typed buffers need a
  // database that knows their handle (logic_error "No such object in db"),
  // unless the handle is null, which is written as the null id.
  virtual void WriteRb(const resbuf* rb);
  virtual bool AtSubclassData(const QVDB::String& name) = 0;
  virtual void WriteName(int code, const QVDB::String& value) = 0;
  virtual void WriteString(int code, const QVDB::String& value) = 0;
  virtual void WriteBool(int code, bool value) = 0;
  virtual void WriteInt8(int code, signed char value) = 0;
  virtual void WriteUInt8(int code, unsigned char value) = 0;
  virtual void WriteInt16(int code, short value) = 0;
  virtual void WriteUInt16(int code, unsigned short value) = 0;
  virtual void WriteInt32(int code, int value) = 0;
  virtual void WriteUInt32(int code, unsigned value) = 0;
  virtual void WriteInt64(int code, long value) = 0;
  virtual void WriteUInt64(int code, unsigned long value) = 0;
  virtual void WriteHandle(int code, QVDbHandle value) = 0;
  virtual void WriteObjectId(int code, QVDbObjectId value) = 0;
  virtual void WriteAngle(int code, double value, int precision = kDefaultPrecision) = 0;
  virtual void WriteDouble(int code, double value, int precision = kDefaultPrecision) = 0;
  virtual void WritePoint2d(int code, const QVGePoint2d& value, int precision = kDefaultPrecision) = 0;
  virtual void WritePoint3d(int code, const QVGePoint3d& value, int precision = kDefaultPrecision) = 0;
  virtual void WriteVector2d(int code, const QVGeVector2d& value, int precision = kDefaultPrecision) = 0;
  virtual void WriteVector3d(int code, const QVGeVector3d& value, int precision = kDefaultPrecision) = 0;
  virtual void WriteScale3d(int code, const QVGeScale3d& value, int precision = kDefaultPrecision) = 0;
  virtual void WriteBinaryChunk(int code, const unsigned char* data, unsigned size) = 0;
  virtual void WriteEmbeddedObjectStart() = 0;
  // Group 100 with the name.
  virtual void WriteSubclassMarker(const QVDB::String& name);

  // Optional writes: nothing when the value equals its default and the filer
  // leaves defaults out, else the plain writer. Texts and ids have no default
  // argument: the empty text and the null id are theirs.
  virtual void WriteStringOpt(int code, const QVDB::String& value);
  virtual void WriteBoolOpt(int code, bool value, bool defaultValue);
  virtual void WriteInt8Opt(int code, signed char value, signed char defaultValue);
  virtual void WriteUInt8Opt(int code, unsigned char value, unsigned char defaultValue);
  virtual void WriteInt16Opt(int code, short value, short defaultValue);
  virtual void WriteUInt16Opt(int code, unsigned short value, unsigned short defaultValue);
  virtual void WriteInt32Opt(int code, int value, int defaultValue);
  virtual void WriteUInt32Opt(int code, unsigned value, unsigned defaultValue);
  virtual void WriteInt64Opt(int code, long value, long defaultValue);
  virtual void WriteUInt64Opt(int code, unsigned long value, unsigned long defaultValue);
  virtual void WriteObjectIdOpt(int code, QVDbObjectId value);
  // Doubles compare exactly (a NaN never equals); points and vectors within
  // the default tolerance.
  virtual void WriteAngleOpt(int code, double value, double defaultValue, int precision = kDefaultPrecision);
  virtual void WriteDoubleOpt(int code, double value, double defaultValue, int precision = kDefaultPrecision);
  virtual void WritePoint2dOpt(int code, const QVGePoint2d& value, const QVGePoint2d& defaultValue,
                               int precision = kDefaultPrecision);
  virtual void WritePoint3dOpt(int code, const QVGePoint3d& value, const QVGePoint3d& defaultValue,
                               int precision = kDefaultPrecision);
  virtual void WriteVector2dOpt(int code, const QVGeVector2d& value, const QVGeVector2d& defaultValue,
                                int precision = kDefaultPrecision);
  virtual void WriteVector3dOpt(int code, const QVGeVector3d& value, const QVGeVector3d& defaultValue,
                                int precision = kDefaultPrecision);
  // The bytes and size of `data` through the other overload.
  virtual void WriteBinaryChunk(int code, const QVDB::BinaryData& data);

  // ObjectARX-style forms, each one call of the slot of its kind; all eOk.
  QVDB::ErrorStatus readItem(resbuf* rb);
  QVDB::ErrorStatus writeItem(const resbuf& rb);
  QVDB::ErrorStatus writeItem(int code, const QVDB::String& value);
  QVDB::ErrorStatus writeString(int code, const QVDB::String& value);
  QVDB::ErrorStatus writeItem(int code, const wchar_t* value);
  QVDB::ErrorStatus writeString(int code, const wchar_t* value);
  QVDB::ErrorStatus writeItem(int code, const QVDbObjectId& value);
  QVDB::ErrorStatus writeObjectId(int code, const QVDbObjectId& value);
  QVDB::ErrorStatus writeItem(int code, const QVDbHandle& value);
  QVDB::ErrorStatus writeQVDbHandle(int code, const QVDbHandle& value);
  QVDB::ErrorStatus writeItem(int code, const ads_binary& value);
  QVDB::ErrorStatus writeBChunk(int code, const ads_binary& value);
  QVDB::ErrorStatus writeItem(int code, bool value);
  QVDB::ErrorStatus writeBoolean(int code, bool value);
  QVDB::ErrorStatus writeBool(int code, bool value);
  QVDB::ErrorStatus writeItem(int code, signed char value);
  QVDB::ErrorStatus writeInt8(int code, signed char value);
  QVDB::ErrorStatus writeItem(int code, unsigned char value);
  QVDB::ErrorStatus writeUInt8(int code, unsigned char value);
  QVDB::ErrorStatus writeItem(int code, short value);
  QVDB::ErrorStatus writeInt16(int code, short value);
  QVDB::ErrorStatus writeItem(int code, unsigned short value);
  QVDB::ErrorStatus writeUInt16(int code, unsigned short value);
  QVDB::ErrorStatus writeItem(int code, int value);
  QVDB::ErrorStatus writeInt32(int code, int value);
  QVDB::ErrorStatus writeItem(int code, unsigned value);
  QVDB::ErrorStatus writeUInt32(int code, unsigned value);
  QVDB::ErrorStatus writeItem(int code, long value);
  QVDB::ErrorStatus writeInt64(int code, long value);
  QVDB::ErrorStatus writeItem(int code, unsigned long value);
  QVDB::ErrorStatus writeUInt64(int code, unsigned long value);
  // Through WriteDouble, never WriteAngle.
  QVDB::ErrorStatus writeItem(int code, double value, int precision = kDefaultPrecision);
  QVDB::ErrorStatus writeDouble(int code, double value, int precision = kDefaultPrecision);
  QVDB::ErrorStatus writeItem(int code, const QVGePoint2d& value, int precision = kDefaultPrecision);
  QVDB::ErrorStatus writePoint2d(int code, const QVGePoint2d& value, int precision = kDefaultPrecision);
  QVDB::ErrorStatus writeItem(int code, const QVGePoint3d& value, int precision = kDefaultPrecision);
  QVDB::ErrorStatus writePoint3d(int code, const QVGePoint3d& value, int precision = kDefaultPrecision);
  QVDB::ErrorStatus writeItem(int code, const QVGeVector2d& value, int precision = kDefaultPrecision);
  QVDB::ErrorStatus writeVector2d(int code, const QVGeVector2d& value, int precision = kDefaultPrecision);
  QVDB::ErrorStatus writeItem(int code, const QVGeVector3d& value, int precision = kDefaultPrecision);
  QVDB::ErrorStatus writeVector3d(int code, const QVGeVector3d& value, int precision = kDefaultPrecision);
  QVDB::ErrorStatus writeItem(int code, const QVGeScale3d& value, int precision = kDefaultPrecision);
  QVDB::ErrorStatus writeScale3d(int code, const QVGeScale3d& value, int precision = kDefaultPrecision);
};
