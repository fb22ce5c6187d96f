/*
 * Builds the DWG filer's two calling styles on one set of primitives: calls such as ReadInt16 and
 * WriteInt16 move the data, and the status-returning calls wrap them. A typed name such as
 * readInt16 forwards to the readItem or writeItem overload picked by its argument type, and that
 * overload calls the primitive. The eOk of these wrappers says only that the primitive returned,
 * so it tells nothing about the value. The composite values (extrusion, entity colour, matrix) are
 * sequences of primitives whose read and write halves must keep the same order.
 */
#include <QV/Db/DbDwgFiler.h>

#include <QV/Base/Alloc.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/DbFilerController.h>

#include <cstring>
#include <limits>
#include <new>

namespace {

// Snaps a vector that lies exactly on the Z axis to unit length and leaves all others as they are,
// without normalizing them. So (0,0,5) becomes (0,0,1), (0,0,-0.2) becomes (0,0,-1), and (0,3,4)
// stays (0,3,4). The zero vector becomes (0,0,-1), because 0 > 0 is false.
QVGeVector3d r13Extrusion(QVGeVector3d v) {
  // An exact test, with no tolerance: an x of 1e-12 is enough to leave the vector untouched.
  if (v.x == 0.0 && v.y == 0.0)
    v.z = v.z > 0.0 ? 1.0 : -1.0;
  return v;
}

}  // namespace

// Thickness is filed as a plain double and the extrusion as a plain vector. Each pair has to
// change together: if one half used a shorter form alone, the values after it would be read from
// the wrong place.
double QVDbDwgFiler::ReadThickness() { return ReadDouble(); }
void QVDbDwgFiler::WriteThickness(double value) { WriteDouble(value); }
QVGeVector3d QVDbDwgFiler::ReadExtrusion() { return ReadVector3d(); }
void QVDbDwgFiler::WriteExtrusion(const QVGeVector3d& value) { WriteVector3d(value); }

// Hands the reference to the filer's controller. With no controller the reference is dropped
// silently, so a caller need not test for one first.
void QVDbDwgFiler::addReference(QVDbObjectId id, QVDB::ReferenceType type) {
  if (QVDbFilerController* c = controller())
    c->addReference(id, type);
}

// Value-returning form of the out-parameter ReadString; the wchar_t overload of readItem gets its
// text through it.
QVDB::String QVDbDwgFiler::ReadString() {
  QVDB::String value;
  ReadString(value);
  return value;
}

bool QVDbDwgFiler::isPersistentMode() const { return false; }

// The largest 64-bit value stands for "no known end". With it bitsCover turns down only counts
// whose total would not fit in 64 bits.
std::uint64_t QVDbDwgFiler::bitsLeft() const { return std::numeric_limits<std::uint64_t>::max(); }

// Tells whether `count` items of `bitsEach` bits can still be in the data, which lets a count read
// from a file be checked before memory is reserved for it. With 100 bits left and 16 bits each,
// 100 / 16 gives 6: six items pass, seven (112 bits) do not.
bool QVDbDwgFiler::bitsCover(std::uint64_t count, std::uint64_t bitsEach) const {
  // Nothing to read always fits; the test also keeps a zero `bitsEach` out of the division below.
  if (bitsEach == 0 || count == 0)
    return true;
  // Divides instead of multiplying because the product can wrap: 2^61 items of 8 bits make 2^64,
  // which is 0 in 64 bits and would pass any limit.
  return count <= bitsLeft() / bitsEach;
}

// The snap comes after the read, so a Z-axis vector stored with another length reaches the caller
// with length 1.
QVGeVector3d QVDbDwgFiler::ReadR13Extrusion() { return r13Extrusion(ReadVector3d()); }

// Applies the same snap before writing. A zero vector is therefore filed as (0,0,-1), not as zero.
void QVDbDwgFiler::WriteR13Extrusion(const QVGeVector3d& value) { WriteVector3d(r13Extrusion(value)); }

// Tells whether WriteR13Extrusion would file the value unchanged, so a caller can find out
// beforehand that this form would alter it. (0,0,1) and (1,1,0) give true; (0,0,2) and (0,0,0)
// give false. A NaN component gives false as well, since NaN equals nothing.
bool QVDbDwgFiler::keepsR13Extrusion(const QVGeVector3d& value) {
  const QVGeVector3d filed = r13Extrusion(value);
  return filed.x == value.x && filed.y == value.y && filed.z == value.z;
}

// Reads a 16-bit word holding the colour index and the flags, then only the parts that the flags
// announce: a book id or a 32-bit colour word, and last the transparency. Fields whose part is
// absent keep what the default constructor gave them.
QVDbEntityColorCode QVDbDwgFiler::ReadEntityColor() {
  QVDbEntityColorCode code;
  // Taken as unsigned so that the top bit counts as a bit and not as a sign: 0x8000 arrives as
  // -32768 and becomes 32768.
  const auto flags = static_cast<unsigned short>(ReadInt16());
  code.index = static_cast<unsigned short>(flags & QVDbEntityColorCode::kIndexMask);
  code.complex = (flags & QVDbEntityColorCode::kComplex) != 0;
  // The book bit counts only together with the complex bit; on its own it is ignored and no id is
  // read for it.
  code.book = code.complex && (flags & QVDbEntityColorCode::kBook) != 0;
  code.transparent = (flags & QVDbEntityColorCode::kTransparent) != 0;
  // The id takes the place of the colour word, so one of the two follows the flags, never both.
  if (code.book)
    code.bookId = ReadHardPointerId();
  else if (code.complex)
    code.word = static_cast<unsigned int>(ReadInt32());
  // Independent of the complex bit: a plain index colour can carry a transparency too.
  if (code.transparent)
    code.transparency = static_cast<unsigned int>(ReadInt32());
  return code;
}

// Mirror of ReadEntityColor, with the same parts in the same order. The flags go first because the
// reader decides from them what else to read.
void QVDbDwgFiler::WriteEntityColor(const QVDbEntityColorCode& code) {
  // The mask keeps stray high bits of the index from being read back as flags.
  unsigned flags = code.index & QVDbEntityColorCode::kIndexMask;
  // `book` without `complex` sets no flag, which matches the test below that decides whether an id
  // is written. If the two tests differed, the reader would expect a part that is not there.
  if (code.complex)
    flags |= QVDbEntityColorCode::kComplex | (code.book ? QVDbEntityColorCode::kBook : 0u);
  if (code.transparent)
    flags |= QVDbEntityColorCode::kTransparent;
  WriteInt16(static_cast<short>(flags));
  if (code.complex && code.book)
    WriteHardPointerId(code.bookId);
  else if (code.complex)
    WriteInt32(static_cast<int>(code.word));
  if (code.transparent)
    WriteInt32(static_cast<int>(code.transparency));
}

// Fills the matrix one row at a time: entry[0][0], entry[0][1] and so on, then entry[1][0]. The
// rows are taken by reference, as a copy would lose the values.
void QVDbDwgFiler::ReadMatrixInRowMajorOrder(QVGeMatrix3d& matrix) {
  for (auto& row : matrix.entry)
    for (double& value : row)
      value = ReadDouble();
}

// Uses the same row-by-row order as the reader; swapping the loops on one side only would
// transpose the matrix.
void QVDbDwgFiler::WriteMatrixInRowMajorOrder(const QVGeMatrix3d& matrix) {
  for (const auto& row : matrix.entry)
    for (double value : row)
      WriteDouble(value);
}

// The pattern of the read wrappers that follow: the pointer must not be null, and the target is
// assigned only once the primitive has returned, so an exception from it leaves the target
// unchanged.
QVDB::ErrorStatus QVDbDwgFiler::readItem(bool* value) { *value = ReadBool(); return QVDB::eOk; }
QVDB::ErrorStatus QVDbDwgFiler::readBoolean(bool* value) { return readItem(value); }
QVDB::ErrorStatus QVDbDwgFiler::readBool(bool* value) { return readItem(value); }
QVDB::ErrorStatus QVDbDwgFiler::writeItem(bool value) { WriteBool(value); return QVDB::eOk; }
QVDB::ErrorStatus QVDbDwgFiler::writeBoolean(bool value) { return writeItem(value); }
QVDB::ErrorStatus QVDbDwgFiler::writeBool(bool value) { return writeItem(value); }

QVDB::ErrorStatus QVDbDwgFiler::readItem(signed char* value) { *value = ReadInt8(); return QVDB::eOk; }
QVDB::ErrorStatus QVDbDwgFiler::readInt8(signed char* value) { return readItem(value); }
QVDB::ErrorStatus QVDbDwgFiler::writeItem(signed char value) { WriteInt8(value); return QVDB::eOk; }
QVDB::ErrorStatus QVDbDwgFiler::writeInt8(signed char value) { return writeItem(value); }

// Unsigned values travel through the signed primitive of the same width and are cast back, which
// keeps the bits: 200 is filed as -56 and read as 200 again.
QVDB::ErrorStatus QVDbDwgFiler::readItem(unsigned char* value) {
  *value = static_cast<unsigned char>(ReadInt8());
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDwgFiler::readUInt8(unsigned char* value) { return readItem(value); }
QVDB::ErrorStatus QVDbDwgFiler::writeItem(unsigned char value) {
  WriteInt8(static_cast<signed char>(value));
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDwgFiler::writeUInt8(unsigned char value) { return writeItem(value); }

QVDB::ErrorStatus QVDbDwgFiler::readItem(short* value) { *value = ReadInt16(); return QVDB::eOk; }
QVDB::ErrorStatus QVDbDwgFiler::readInt16(short* value) { return readItem(value); }
// Same round trip at 16 bits: 40000 is filed as -25536, and the cast restores it.
QVDB::ErrorStatus QVDbDwgFiler::readItem(unsigned short* value) {
  *value = static_cast<unsigned short>(ReadInt16());
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDwgFiler::readUInt16(unsigned short* value) { return readItem(value); }
QVDB::ErrorStatus QVDbDwgFiler::writeItem(short value) { WriteInt16(value); return QVDB::eOk; }
QVDB::ErrorStatus QVDbDwgFiler::writeInt16(short value) { return writeItem(value); }
QVDB::ErrorStatus QVDbDwgFiler::writeItem(unsigned short value) {
  WriteInt16(static_cast<short>(value));
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDwgFiler::writeUInt16(unsigned short value) { return writeItem(value); }

QVDB::ErrorStatus QVDbDwgFiler::readItem(int* value) { *value = ReadInt32(); return QVDB::eOk; }
QVDB::ErrorStatus QVDbDwgFiler::readInt32(int* value) { return readItem(value); }
// Same at 32 bits: 4294967295 is filed as -1.
QVDB::ErrorStatus QVDbDwgFiler::readItem(unsigned int* value) {
  *value = static_cast<unsigned int>(ReadInt32());
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDwgFiler::readUInt32(unsigned int* value) { return readItem(value); }
QVDB::ErrorStatus QVDbDwgFiler::writeItem(int value) { WriteInt32(value); return QVDB::eOk; }
QVDB::ErrorStatus QVDbDwgFiler::writeInt32(int value) { return writeItem(value); }
QVDB::ErrorStatus QVDbDwgFiler::writeItem(unsigned int value) {
  WriteInt32(static_cast<int>(value));
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDwgFiler::writeUInt32(unsigned int value) { return writeItem(value); }
// Calls the 64-bit primitive directly, without a writeItem overload in between. The cast keeps the
// bit pattern, so a value above the signed maximum is filed as a negative number.
QVDB::ErrorStatus QVDbDwgFiler::writeUInt64(unsigned long value) {
  WriteInt64(static_cast<std::int64_t>(value));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDwgFiler::readItem(double* value) { *value = ReadDouble(); return QVDB::eOk; }
QVDB::ErrorStatus QVDbDwgFiler::readDouble(double* value) { return readItem(value); }
QVDB::ErrorStatus QVDbDwgFiler::writeItem(double value) { WriteDouble(value); return QVDB::eOk; }
QVDB::ErrorStatus QVDbDwgFiler::writeDouble(double value) { return writeItem(value); }

// For the geometry types the static type of the argument alone selects the primitive. Points and
// vectors have separate overloads, so read a value back through the same type it was written with.
QVDB::ErrorStatus QVDbDwgFiler::readItem(QVGePoint2d* value) { *value = ReadPoint2d(); return QVDB::eOk; }
QVDB::ErrorStatus QVDbDwgFiler::readPoint2d(QVGePoint2d* value) { return readItem(value); }
QVDB::ErrorStatus QVDbDwgFiler::writeItem(const QVGePoint2d& value) { WritePoint2d(value); return QVDB::eOk; }
QVDB::ErrorStatus QVDbDwgFiler::writePoint2d(const QVGePoint2d& value) { return writeItem(value); }
QVDB::ErrorStatus QVDbDwgFiler::readItem(QVGePoint3d* value) { *value = ReadPoint3d(); return QVDB::eOk; }
QVDB::ErrorStatus QVDbDwgFiler::readPoint3d(QVGePoint3d* value) { return readItem(value); }
QVDB::ErrorStatus QVDbDwgFiler::writeItem(const QVGePoint3d& value) { WritePoint3d(value); return QVDB::eOk; }
QVDB::ErrorStatus QVDbDwgFiler::writePoint3d(const QVGePoint3d& value) { return writeItem(value); }
QVDB::ErrorStatus QVDbDwgFiler::readItem(QVGeVector2d* value) { *value = ReadVector2d(); return QVDB::eOk; }
QVDB::ErrorStatus QVDbDwgFiler::readVector2d(QVGeVector2d* value) { return readItem(value); }
QVDB::ErrorStatus QVDbDwgFiler::writeItem(const QVGeVector2d& value) { WriteVector2d(value); return QVDB::eOk; }
QVDB::ErrorStatus QVDbDwgFiler::writeVector2d(const QVGeVector2d& value) { return writeItem(value); }
QVDB::ErrorStatus QVDbDwgFiler::readItem(QVGeVector3d* value) { *value = ReadVector3d(); return QVDB::eOk; }
QVDB::ErrorStatus QVDbDwgFiler::readVector3d(QVGeVector3d* value) { return readItem(value); }
QVDB::ErrorStatus QVDbDwgFiler::writeItem(const QVGeVector3d& value) { WriteVector3d(value); return QVDB::eOk; }
QVDB::ErrorStatus QVDbDwgFiler::writeVector3d(const QVGeVector3d& value) { return writeItem(value); }
QVDB::ErrorStatus QVDbDwgFiler::readItem(QVGeScale3d* value) { *value = ReadScale3d(); return QVDB::eOk; }
QVDB::ErrorStatus QVDbDwgFiler::readScale3d(QVGeScale3d* value) { return readItem(value); }
QVDB::ErrorStatus QVDbDwgFiler::writeItem(const QVGeScale3d& value) { WriteScale3d(value); return QVDB::eOk; }
QVDB::ErrorStatus QVDbDwgFiler::writeScale3d(const QVGeScale3d& value) { return writeItem(value); }

// The buffer must have room for `count` bytes.
QVDB::ErrorStatus QVDbDwgFiler::readItem(void* buffer, unsigned count) {
  ReadBytes(buffer, count);
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDwgFiler::readBytes(void* buffer, unsigned count) { return readItem(buffer, count); }
// The count itself is not filed here, so the reader must know it from elsewhere.
QVDB::ErrorStatus QVDbDwgFiler::writeItem(const void* buffer, unsigned count) {
  WriteBytes(buffer, count);
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDwgFiler::writeBytes(const void* buffer, unsigned count) { return writeItem(buffer, count); }

// Reads a raw pointer value, which has a meaning only inside the process that wrote it. The target
// is cleared first, so a caller that ignores eNotApplicable holds null and not an old address.
QVDB::ErrorStatus QVDbDwgFiler::readItem(void** value) {
  *value = nullptr;
  // The refusal consumes nothing. The writer makes the same test and writes nothing, so the two
  // stay in step as long as both filers give the same answer.
  if (!carriesProcessAddresses())
    return QVDB::eNotApplicable;
  ReadBytes(value, sizeof *value);
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDwgFiler::readAddress(void** value) { return readItem(value); }
QVDB::ErrorStatus QVDbDwgFiler::writeItem(const void* value) {
  if (!carriesProcessAddresses())
    return QVDB::eNotApplicable;
  // Files the bytes of the pointer itself, hence the address of the parameter; what it points to
  // is not touched.
  WriteBytes(&value, sizeof value);
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDwgFiler::writeAddress(const void* value) { return writeItem(value); }

QVDB::ErrorStatus QVDbDwgFiler::readString(QVDB::String& value) {
  ReadString(value);
  return QVDB::eOk;
}

// Gives the caller its own terminated copy, allocated with QVAlloc and to be released by the
// matching call. Whatever pointer `value` held before is overwritten, not released.
QVDB::ErrorStatus QVDbDwgFiler::readItem(wchar_t** value) {
  const QVDB::String text = ReadString();
  // One more character for the terminator: "abc" takes 4 characters, 16 bytes where wchar_t has 4
  // bytes and 8 where it has 2.
  const size_t bytes = (text.length() + 1) * sizeof(wchar_t);
  auto* copy = static_cast<wchar_t*>(QVAlloc(bytes));
  // Thrown before `value` is assigned, so the caller's pointer is still the old one.
  if (copy == nullptr)
    throw std::bad_alloc();
  std::memcpy(copy, text.c_str(), bytes);
  *value = copy;
  return QVDB::eOk;
}
QVDB::ErrorStatus QVDbDwgFiler::readString(wchar_t** value) { return readItem(value); }

QVDB::ErrorStatus QVDbDwgFiler::writeItem(const QVDB::String& value) { WriteString(value); return QVDB::eOk; }
QVDB::ErrorStatus QVDbDwgFiler::writeString(const QVDB::String& value) { return writeItem(value); }
// This overload has to exist: without it a wchar_t pointer would prefer the const void* overload
// to a conversion to String, and the address would be filed instead of the text.
QVDB::ErrorStatus QVDbDwgFiler::writeItem(const wchar_t* value) { return writeItem(QVDB::String(value)); }
QVDB::ErrorStatus QVDbDwgFiler::writeString(const wchar_t* value) { return writeItem(value); }

QVDB::ErrorStatus QVDbDwgFiler::readAcDbHandle(QVDbHandle* handle) { *handle = ReadDbHandle(); return QVDB::eOk; }
QVDB::ErrorStatus QVDbDwgFiler::writeAcDbHandle(const QVDbHandle& handle) {
  WriteDbHandle(handle);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDwgFiler::readInt64(std::int64_t*) { QV_NOT_IMPLEMENTED("readInt64"); }
QVDB::ErrorStatus QVDbDwgFiler::writeInt64(std::int64_t) { QV_NOT_IMPLEMENTED("writeInt64"); }
QVDB::ErrorStatus QVDbDwgFiler::readUInt64(std::uint64_t*) { QV_NOT_IMPLEMENTED("readUInt64"); }
QVDB::ErrorStatus QVDbDwgFiler::readBChunk(ads_binary*) { QV_NOT_IMPLEMENTED("readBChunk"); }
QVDB::ErrorStatus QVDbDwgFiler::writeBChunk(const ads_binary&) { QV_NOT_IMPLEMENTED("writeBChunk"); }
QVDB::ErrorStatus QVDbDwgFiler::readItem(ads_binary*) { QV_NOT_IMPLEMENTED("readBChunk"); }
QVDB::ErrorStatus QVDbDwgFiler::writeItem(const ads_binary&) { QV_NOT_IMPLEMENTED("writeBChunk"); }
QVDB::ErrorStatus QVDbDwgFiler::readQVDbHandle(QVDbHandle*) { QV_NOT_IMPLEMENTED("readQVDbHandle"); }
QVDB::ErrorStatus QVDbDwgFiler::writeQVDbHandle(const QVDbHandle&) { QV_NOT_IMPLEMENTED("writeQVDbHandle"); }
QVDB::ErrorStatus QVDbDwgFiler::readItem(QVDbHandle*) { QV_NOT_IMPLEMENTED("readQVDbHandle"); }
QVDB::ErrorStatus QVDbDwgFiler::writeItem(const QVDbHandle&) { QV_NOT_IMPLEMENTED("writeQVDbHandle"); }
QVDB::ErrorStatus QVDbDwgFiler::readHardOwnershipId(QVDbHardOwnershipId*) {
  QV_NOT_IMPLEMENTED("readHardOwnershipId");
}
QVDB::ErrorStatus QVDbDwgFiler::writeHardOwnershipId(const QVDbHardOwnershipId&) {
  QV_NOT_IMPLEMENTED("writeHardOwnershipId");
}
QVDB::ErrorStatus QVDbDwgFiler::readSoftOwnershipId(QVDbSoftOwnershipId*) {
  QV_NOT_IMPLEMENTED("readSoftOwnershipId");
}
QVDB::ErrorStatus QVDbDwgFiler::writeSoftOwnershipId(const QVDbSoftOwnershipId&) {
  QV_NOT_IMPLEMENTED("writeSoftOwnershipId");
}
QVDB::ErrorStatus QVDbDwgFiler::readHardPointerId(QVDbHardPointerId*) { QV_NOT_IMPLEMENTED("readHardPointerId"); }
QVDB::ErrorStatus QVDbDwgFiler::writeHardPointerId(const QVDbHardPointerId&) {
  QV_NOT_IMPLEMENTED("writeHardPointerId");
}
QVDB::ErrorStatus QVDbDwgFiler::readSoftPointerId(QVDbSoftPointerId*) { QV_NOT_IMPLEMENTED("readSoftPointerId"); }
QVDB::ErrorStatus QVDbDwgFiler::writeSoftPointerId(const QVDbSoftPointerId&) {
  QV_NOT_IMPLEMENTED("writeSoftPointerId");
}
QVDB::ErrorStatus QVDbDwgFiler::readItem(QVDbHardOwnershipId*) { QV_NOT_IMPLEMENTED("readHardOwnershipId"); }
QVDB::ErrorStatus QVDbDwgFiler::writeItem(const QVDbHardOwnershipId&) { QV_NOT_IMPLEMENTED("writeHardOwnershipId"); }
QVDB::ErrorStatus QVDbDwgFiler::readItem(QVDbSoftOwnershipId*) { QV_NOT_IMPLEMENTED("readSoftOwnershipId"); }
QVDB::ErrorStatus QVDbDwgFiler::writeItem(const QVDbSoftOwnershipId&) { QV_NOT_IMPLEMENTED("writeSoftOwnershipId"); }
QVDB::ErrorStatus QVDbDwgFiler::readItem(QVDbHardPointerId*) { QV_NOT_IMPLEMENTED("readHardPointerId"); }
QVDB::ErrorStatus QVDbDwgFiler::writeItem(const QVDbHardPointerId&) { QV_NOT_IMPLEMENTED("writeHardPointerId"); }
QVDB::ErrorStatus QVDbDwgFiler::readItem(QVDbSoftPointerId*) { QV_NOT_IMPLEMENTED("readSoftPointerId"); }
QVDB::ErrorStatus QVDbDwgFiler::writeItem(const QVDbSoftPointerId&) { QV_NOT_IMPLEMENTED("writeSoftPointerId"); }

namespace FilerHelper {

// Replaces x and y and leaves z alone: reading (3,4) into (1,2,9) gives (3,4,9). The caller sets
// the elevation itself.
void read3DPointAs2D(QVDbDwgFiler* filer, QVGePoint3d& point) {
  const QVGePoint2d p = filer->ReadPoint2d();
  point.x = p.x;
  point.y = p.y;
}

// Drops z: (3,4,9) is filed as (3,4). An elevation that matters has to be filed separately.
void write3DPointAs2D(QVDbDwgFiler* filer, const QVGePoint3d& point) {
  filer->WritePoint2d(QVGePoint2d(point.x, point.y));
}

}  // namespace FilerHelper
