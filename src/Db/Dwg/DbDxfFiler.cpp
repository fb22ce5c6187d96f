/*
 * Writes values as DXF groups, a group code with a typed value, through primitives such as
 * WriteInt16 and WriteString. WriteRb picks the primitive from the group code of a result buffer,
 * while the writeItem overloads and their typed names pick it from the C++ type of the argument.
 * The Opt writers leave out a group whose value equals its default, unless includesDefaultValues()
 * asks for all of them. The status-returning wrappers give eOk whenever the primitive returns.
 */
#include <QV/Db/DbDxfFiler.h>

#include <QV/Base/DxfCode.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/BaseMessages.h>
#include <QV/Db/AdsBinary.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Logger/Log.h>

#include <stdexcept>

namespace {

constexpr wchar_t kEmbeddedObject[] = L"Embedded Object";

// The id of a buffer's handle in the filer's database, null when the
// database does not hold it.
QVDbObjectId idOfBuffer(const QVDbDxfFiler& filer, const resbuf* rb) {
  // Starts as null and stays so when the filer has no database. The status of the lookup is not
  // looked at; callers judge by isNull().
  QVDbObjectId id;
  if (QVDbDatabase* db = filer.database())
    db->getAcDbObjectId(id, false, ResBufHelper::getHandle(rb), 0);
  return id;
}

}  // namespace

// The switch behind the Opt writers: with false they skip defaults, with true they write each
// group.
bool QVDbDxfFiler::includesDefaultValues() const { return false; }

bool QVDbDxfFiler::atSubclassData(const wchar_t* name) { return AtSubclassData(QVDB::String(name)); }

// Group 101 with this fixed text marks where the data of an embedded object begins, so the text
// must stay exactly as it is.
QVDB::ErrorStatus QVDbDxfFiler::writeEmbeddedObjectStart() {
  WriteString(101, QVDB::String(kEmbeddedObject));
  return QVDB::eOk;
}

// Asking is an error here, not a "no": the call throws and never returns a value.
bool QVDbDxfFiler::atEmbeddedObjectStart() { throw std::logic_error(QVDB::BaseMessages::kNotApplicable); }

int QVDbDxfFiler::nextItem() { QV_NOT_IMPLEMENTED("nextItem"); }

QVDB::ErrorStatus QVDbDxfFiler::nextRb(resbuf*) { QV_NOT_IMPLEMENTED("nextRb"); }

// With this answer the wchar_t form above, which forwards here, gives false too.
bool QVDbDxfFiler::AtSubclassData(const QVDB::String&) { return false; }

// Writes one buffer as one group; it does not follow the chain, so a caller with a list loops over
// it. The type comes from the group code, not from the data in the buffer, so the two must agree.
// `rb` must not be null.
void QVDbDxfFiler::WriteRb(const resbuf* rb) {
  const int code = rb->restype;
  switch (QVDxfCode::GetType(code)) {
    case QVDxfCode::Name:
    case QVDxfCode::String:
    case QVDxfCode::LayerName:
    case QVDxfCode::Handle: {
      // A buffer without a string still yields its group, with an empty text, so the sequence of
      // groups keeps its shape.
      const QVDB::String* text = ResBufHelper::getString(rb);
      WriteString(code, text ? *text : QVDB::String());
      break;
    }
    case QVDxfCode::Bool:
      WriteBool(code, ResBufHelper::getBool(rb));
      break;
    case QVDxfCode::Integer8:
      WriteInt8(code, ResBufHelper::getInt8(rb));
      break;
    case QVDxfCode::Integer16:
      WriteInt16(code, ResBufHelper::getInt16(rb));
      break;
    case QVDxfCode::Integer32:
      WriteInt32(code, ResBufHelper::getInt32(rb));
      break;
    case QVDxfCode::Double:
      WriteDouble(code, ResBufHelper::getDouble(rb), kDefaultPrecision);
      break;
    case QVDxfCode::Angle:
      // The buffer holds an angle as a double like any other; only the writer differs, so the
      // code's type decides how the number is put out.
      WriteAngle(code, ResBufHelper::getDouble(rb), kDefaultPrecision);
      break;
    case QVDxfCode::Point:
      WritePoint3d(code, ResBufHelper::get3DPoint(rb), kDefaultPrecision);
      break;
    case QVDxfCode::BinaryChunk: {
      // As with texts, missing data is written as an empty chunk and not skipped.
      const QVDB::BinaryData* data = ResBufHelper::getBinaryData(rb);
      WriteBinaryChunk(code, data ? *data : QVDB::BinaryData());
      break;
    }
    // The five kinds of reference share one path with three outcomes: a null handle is written as
    // a null id, a handle known to the database as its id, and an unknown one as the bare handle
    // with a warning. The group code alone carries the kind of reference.
    case QVDxfCode::ObjectId:
    case QVDxfCode::SoftPointerId:
    case QVDxfCode::HardPointerId:
    case QVDxfCode::SoftOwnershipId:
    case QVDxfCode::HardOwnershipId:
      // A null reference is no object to look for: it is written as such.
      if (ResBufHelper::getHandle(rb).isNull()) {
        WriteObjectId(code, QVDbObjectId());
      } else if (const QVDbObjectId id = idOfBuffer(*this, rb); !id.isNull()) {
        WriteObjectId(code, id);
      } else {
        // A reference read from a file to a handle the drawing does not
        // hold: written as read, so that one dangling reference never
        // fails the save.
        const QVDbHandle handle = ResBufHelper::getHandle(rb);
        // The log call takes printf-style arguments, so the handle is turned into a plain integer
        // first. The second cast fixes its type, as std::uint64_t is unsigned long on some
        // platforms and unsigned long long on others.
        Log::Get("core")->warn(QVDB::DbMessages::kDanglingReferenceWrittenLog, code,
                               static_cast<unsigned long long>(static_cast<std::uint64_t>(handle)));
        // Needs no object behind the handle, unlike an id.
        WriteHandle(code, handle);
      }
      break;
    case QVDxfCode::Integer64:
      WriteInt64(code, static_cast<long>(ResBufHelper::getInt64(rb)));
      break;
    default:
      // A group code whose type has no case above cannot be written in any form, so it is logged
      // and treated as fatal.
      Log::Get("core")->error("%s", QVDB::DbMessages::kRestypeNotFoundLog);
      QV_FATAL();
  }
}

void QVDbDxfFiler::WriteSubclassMarker(const QVDB::String& name) { WriteString(100, name); }

// The default of a text is the empty string, so there is no parameter for it.
void QVDbDxfFiler::WriteStringOpt(int code, const QVDB::String& value) {
  if (!value.isEmpty() || includesDefaultValues())
    WriteString(code, value);
}

// The rule of the Opt writers: a value equal to the default produces no group. The reader must
// therefore assume the same default for a missing group, or the value changes on the way.
void QVDbDxfFiler::WriteBoolOpt(int code, bool value, bool defaultValue) {
  if (value != defaultValue || includesDefaultValues())
    WriteBool(code, value);
}

void QVDbDxfFiler::WriteInt8Opt(int code, signed char value, signed char defaultValue) {
  if (value != defaultValue || includesDefaultValues())
    WriteInt8(code, value);
}

void QVDbDxfFiler::WriteUInt8Opt(int code, unsigned char value, unsigned char defaultValue) {
  if (value != defaultValue || includesDefaultValues())
    WriteUInt8(code, value);
}

// With a default of 7, a 7 is left out and an 8 is written; once includesDefaultValues() is true,
// both are written.
void QVDbDxfFiler::WriteInt16Opt(int code, short value, short defaultValue) {
  if (value != defaultValue || includesDefaultValues())
    WriteInt16(code, value);
}

void QVDbDxfFiler::WriteUInt16Opt(int code, unsigned short value, unsigned short defaultValue) {
  if (value != defaultValue || includesDefaultValues())
    WriteUInt16(code, value);
}

void QVDbDxfFiler::WriteInt32Opt(int code, int value, int defaultValue) {
  if (value != defaultValue || includesDefaultValues())
    WriteInt32(code, value);
}

void QVDbDxfFiler::WriteUInt32Opt(int code, unsigned value, unsigned defaultValue) {
  if (value != defaultValue || includesDefaultValues())
    WriteUInt32(code, value);
}

void QVDbDxfFiler::WriteInt64Opt(int code, long value, long defaultValue) {
  if (value != defaultValue || includesDefaultValues())
    WriteInt64(code, value);
}

void QVDbDxfFiler::WriteUInt64Opt(int code, unsigned long value, unsigned long defaultValue) {
  if (value != defaultValue || includesDefaultValues())
    WriteUInt64(code, value);
}

// The null id is the built-in default, so an empty reference leaves no group behind.
void QVDbDxfFiler::WriteObjectIdOpt(int code, QVDbObjectId value) {
  if (!value.isNull() || includesDefaultValues())
    WriteObjectId(code, value);
}

// Compared exactly, without a tolerance: an angle that differs from the default by 1e-12 is
// written. NaN equals nothing, so it is written even when the default is NaN.
void QVDbDxfFiler::WriteAngleOpt(int code, double value, double defaultValue, int precision) {
  if (!(value == defaultValue) || includesDefaultValues())
    WriteAngle(code, value, precision);
}

// The same exact comparison as for angles.
void QVDbDxfFiler::WriteDoubleOpt(int code, double value, double defaultValue, int precision) {
  if (!(value == defaultValue) || includesDefaultValues())
    WriteDouble(code, value, precision);
}

// Unlike single doubles, points are compared within gTol: a point that is only nearly the default
// is left out, and a reader that fills in the default gets that one instead.
void QVDbDxfFiler::WritePoint2dOpt(int code, const QVGePoint2d& value, const QVGePoint2d& defaultValue,
                                   int precision) {
  if (!value.isEqualTo(defaultValue, QVGeContext::gTol) || includesDefaultValues())
    WritePoint2d(code, value, precision);
}

void QVDbDxfFiler::WritePoint3dOpt(int code, const QVGePoint3d& value, const QVGePoint3d& defaultValue,
                                   int precision) {
  if (!value.isEqualTo(defaultValue, QVGeContext::gTol) || includesDefaultValues())
    WritePoint3d(code, value, precision);
}

// Uses the vector's own operator!= where the neighbouring geometry writers name gTol, so that
// operator decides what counts as the default.
void QVDbDxfFiler::WriteVector2dOpt(int code, const QVGeVector2d& value, const QVGeVector2d& defaultValue,
                                    int precision) {
  if (value != defaultValue || includesDefaultValues())
    WriteVector2d(code, value, precision);
}

// Compared within gTol again, as for points.
void QVDbDxfFiler::WriteVector3dOpt(int code, const QVGeVector3d& value, const QVGeVector3d& defaultValue,
                                    int precision) {
  if (!value.isEqualTo(defaultValue, QVGeContext::gTol) || includesDefaultValues())
    WriteVector3d(code, value, precision);
}

// Unpacks the container for the pointer-and-size form; the bytes are only borrowed for the call.
void QVDbDxfFiler::WriteBinaryChunk(int code, const QVDB::BinaryData& data) {
  WriteBinaryChunk(code, data.data(), data.size());
}

// Fills the caller's buffer through readResBuf. The status is eOk whatever was read, so look at
// the buffer for the outcome.
QVDB::ErrorStatus QVDbDxfFiler::readItem(resbuf* rb) {
  readResBuf(rb);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDxfFiler::writeItem(const resbuf& rb) {
  writeResBuf(rb);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDxfFiler::writeItem(int code, const QVDB::String& value) {
  WriteString(code, value);
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDxfFiler::writeString(int code, const QVDB::String& value) { return writeItem(code, value); }
// Without this overload a wchar_t pointer would convert to bool sooner than to String, and the
// group would hold a flag instead of the text.
QVDB::ErrorStatus QVDbDxfFiler::writeItem(int code, const wchar_t* value) {
  return writeItem(code, QVDB::String(value));
}
QVDB::ErrorStatus QVDbDxfFiler::writeString(int code, const wchar_t* value) { return writeItem(code, value); }

// Writes a null id as well; WriteObjectIdOpt is the one that leaves it out.
QVDB::ErrorStatus QVDbDxfFiler::writeItem(int code, const QVDbObjectId& value) {
  WriteObjectId(code, value);
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDxfFiler::writeObjectId(int code, const QVDbObjectId& value) { return writeItem(code, value); }

QVDB::ErrorStatus QVDbDxfFiler::writeItem(int code, const QVDbHandle& value) {
  WriteHandle(code, QVDbHandle(value));
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDxfFiler::writeQVDbHandle(int code, const QVDbHandle& value) { return writeItem(code, value); }

QVDB::ErrorStatus QVDbDxfFiler::writeItem(int code, const ads_binary& value) {
  // The length is a signed short, so it passes through unsigned short before it is widened. A
  // chunk of 40000 bytes has clen -25536; cast directly it would become 4294941760, by this route
  // it is 40000 again.
  WriteBinaryChunk(code, reinterpret_cast<const unsigned char*>(value.buf),
                   static_cast<unsigned>(static_cast<unsigned short>(value.clen)));
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDxfFiler::writeBChunk(int code, const ads_binary& value) { return writeItem(code, value); }

QVDB::ErrorStatus QVDbDxfFiler::writeItem(int code, bool value) {
  WriteBool(code, value);
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDxfFiler::writeBoolean(int code, bool value) { return writeItem(code, value); }
QVDB::ErrorStatus QVDbDxfFiler::writeBool(int code, bool value) { return writeItem(code, value); }

QVDB::ErrorStatus QVDbDxfFiler::writeItem(int code, signed char value) {
  WriteInt8(code, value);
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDxfFiler::writeInt8(int code, signed char value) { return writeItem(code, value); }
// Unsigned values have their own primitives here, so 200 reaches the writer as 200 and not as a
// negative number.
QVDB::ErrorStatus QVDbDxfFiler::writeItem(int code, unsigned char value) {
  WriteUInt8(code, value);
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDxfFiler::writeUInt8(int code, unsigned char value) { return writeItem(code, value); }
QVDB::ErrorStatus QVDbDxfFiler::writeItem(int code, short value) {
  WriteInt16(code, value);
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDxfFiler::writeInt16(int code, short value) { return writeItem(code, value); }
QVDB::ErrorStatus QVDbDxfFiler::writeItem(int code, unsigned short value) {
  WriteUInt16(code, value);
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDxfFiler::writeUInt16(int code, unsigned short value) { return writeItem(code, value); }
// The argument's type selects the width and the group code is not consulted: a plain literal such
// as 5 is an int and goes out through WriteInt32 even with a 16-bit code. Use writeInt16 or a cast
// for those.
QVDB::ErrorStatus QVDbDxfFiler::writeItem(int code, int value) {
  WriteInt32(code, value);
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDxfFiler::writeInt32(int code, int value) { return writeItem(code, value); }
QVDB::ErrorStatus QVDbDxfFiler::writeItem(int code, unsigned value) {
  WriteUInt32(code, value);
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDxfFiler::writeUInt32(int code, unsigned value) { return writeItem(code, value); }
// long has 32 or 64 bits depending on the platform; the overload goes to the 64-bit primitive in
// both cases.
QVDB::ErrorStatus QVDbDxfFiler::writeItem(int code, long value) {
  WriteInt64(code, value);
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDxfFiler::writeInt64(int code, long value) { return writeItem(code, value); }
QVDB::ErrorStatus QVDbDxfFiler::writeItem(int code, unsigned long value) {
  WriteUInt64(code, value);
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDxfFiler::writeUInt64(int code, unsigned long value) { return writeItem(code, value); }

// Floating-point and geometry values carry a precision, which is passed on to the primitive
// unchanged.
QVDB::ErrorStatus QVDbDxfFiler::writeItem(int code, double value, int precision) {
  WriteDouble(code, value, precision);
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDxfFiler::writeDouble(int code, double value, int precision) {
  return writeItem(code, value, precision);
}
QVDB::ErrorStatus QVDbDxfFiler::writeItem(int code, const QVGePoint2d& value, int precision) {
  WritePoint2d(code, value, precision);
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDxfFiler::writePoint2d(int code, const QVGePoint2d& value, int precision) {
  return writeItem(code, value, precision);
}
QVDB::ErrorStatus QVDbDxfFiler::writeItem(int code, const QVGePoint3d& value, int precision) {
  WritePoint3d(code, value, precision);
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDxfFiler::writePoint3d(int code, const QVGePoint3d& value, int precision) {
  return writeItem(code, value, precision);
}
QVDB::ErrorStatus QVDbDxfFiler::writeItem(int code, const QVGeVector2d& value, int precision) {
  WriteVector2d(code, value, precision);
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDxfFiler::writeVector2d(int code, const QVGeVector2d& value, int precision) {
  return writeItem(code, value, precision);
}
QVDB::ErrorStatus QVDbDxfFiler::writeItem(int code, const QVGeVector3d& value, int precision) {
  WriteVector3d(code, value, precision);
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDxfFiler::writeVector3d(int code, const QVGeVector3d& value, int precision) {
  return writeItem(code, value, precision);
}
// Makes no comparison with a default, so a scale of (1,1,1) is written like any other.
QVDB::ErrorStatus QVDbDxfFiler::writeItem(int code, const QVGeScale3d& value, int precision) {
  WriteScale3d(code, value, precision);
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDxfFiler::writeScale3d(int code, const QVGeScale3d& value, int precision) {
  return writeItem(code, value, precision);
}
