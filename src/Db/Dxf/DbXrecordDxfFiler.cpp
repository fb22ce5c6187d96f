/*
 * Presents the values of an xrecord as a stream of DXF groups and gathers written groups for it.
 * Reading walks an iterator and holds one value at a time: nextItem fetches it, and the Read
 * methods then convert it without moving on. Writing adds items to a linked list that reaches the
 * xrecord only in push, which the destructor calls at the latest. The xrecord therefore has to
 * outlive the filer while written values are still pending.
 */
#include <QV/Db/DbXrecordDxfFiler.h>

#include <QV/Base/Hooks.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DbXrecordIterator.h>
#include <QV/Db/ResBufHelper.h>

#include <stdexcept>

namespace {

constexpr char kNoCurrentValue[] = "a value read before nextItem";

}  // namespace

QVDbXrecordDxfFiler::QVDbXrecordDxfFiler(QVDbXrecord* xrecord, QVDbDatabase* database)
    : m_pXrecord(xrecord), m_pDb(database) {
  // The first item is an empty head that never goes to the xrecord. With it in place append can
  // link behind m_pTail without a special case for an empty list.
  m_pHead = newRb(0);
  m_pTail = m_pHead;
  if (xrecord != nullptr)
    m_pIterator = xrecord->newIterator(database);
}

QVDbXrecordDxfFiler::QVDbXrecordDxfFiler() = default;

QVDbXrecordDxfFiler::~QVDbXrecordDxfFiler() {
  // push has to run before the head is released, since it takes the pending values from there. An
  // exception leaving a destructor would end the program, hence the catch.
  try {
    push();
  } catch (...) {
    // A destructor cannot report it; what push() refused stays out.
  }
  releaseReadCopy();
  relRb(m_pHead);
  delete m_pIterator;
}

void QVDbXrecordDxfFiler::push() {
  if (m_pXrecord == nullptr || m_pHead == nullptr || m_pHead->next == nullptr)
    return;
  // The list is detached and the filer reset to empty before the xrecord is touched. If the
  // xrecord throws, the values are not offered a second time and the head no longer points at
  // them.
  const ResBufChain chain(m_pHead->next);
  m_pHead->next = nullptr;
  m_pTail = m_pHead;
  // A second push adds to the first instead of replacing it.
  if (m_pushed)
    m_pXrecord->appendRbChain(*chain);
  else
    m_pXrecord->setFromRbChain(*chain, m_pDb);
  // Set only after success, so a first push that threw is followed by another setFromRbChain. For
  // example, two groups written and pushed, then one more written and pushed, give one
  // setFromRbChain with two items and one appendRbChain with one.
  m_pushed = true;
}

// Anything other than kFileFiler makes QVDbProxyObject::dxfIn leave a proxy as it is.
QVDB::FilerType QVDbXrecordDxfFiler::filerType() const { return QVDB::kCopyFiler; }

QVDB::ErrorStatus QVDbXrecordDxfFiler::filerStatus() const { QV_NOT_IMPLEMENTED("filerStatus"); }
void QVDbXrecordDxfFiler::setFilerStatus(QVDB::ErrorStatus) { QV_NOT_IMPLEMENTED("setFilerStatus"); }
void QVDbXrecordDxfFiler::resetFilerStatus() { QV_NOT_IMPLEMENTED("resetFilerStatus"); }
QVDB::ErrorStatus QVDbXrecordDxfFiler::rewindFiler() { QV_NOT_IMPLEMENTED("rewindFiler"); }
QVDB::ErrorStatus QVDbXrecordDxfFiler::setError(QVDB::ErrorStatus, const wchar_t*, ...) { QV_NOT_IMPLEMENTED("setError"); }
QVDB::ErrorStatus QVDbXrecordDxfFiler::setError(const wchar_t*, ...) { QV_NOT_IMPLEMENTED("setError"); }
QVDB::String QVDbXrecordDxfFiler::errorMessage() const { QV_NOT_IMPLEMENTED("errorMessage"); }
int QVDbXrecordDxfFiler::precision() const { QV_NOT_IMPLEMENTED("precision"); }
void QVDbXrecordDxfFiler::setPrecision(int) { QV_NOT_IMPLEMENTED("setPrecision"); }
long QVDbXrecordDxfFiler::tell() const { QV_NOT_IMPLEMENTED("tell"); }
QVDB::ErrorStatus QVDbXrecordDxfFiler::seek(long, QVDB::SeekType) { QV_NOT_IMPLEMENTED("seek"); }
QVDB::ErrorStatus QVDbXrecordDxfFiler::readResBuf(resbuf*) { QV_NOT_IMPLEMENTED("readResBuf"); }
QVDB::ErrorStatus QVDbXrecordDxfFiler::writeResBuf(const resbuf&) { QV_NOT_IMPLEMENTED("writeResBuf"); }
QVDB::ErrorStatus QVDbXrecordDxfFiler::writeXDataStart() { QV_NOT_IMPLEMENTED("writeXDataStart"); }
bool QVDbXrecordDxfFiler::atSubclassData(const wchar_t*) { QV_NOT_IMPLEMENTED("atSubclassData"); }
bool QVDbXrecordDxfFiler::atExtendedData() { QV_NOT_IMPLEMENTED("atExtendedData"); }
bool QVDbXrecordDxfFiler::atEndOfObject() { QV_NOT_IMPLEMENTED("atEndOfObject"); }
void QVDbXrecordDxfFiler::haltAtClassBoundaries(bool) { QV_NOT_IMPLEMENTED("haltAtClassBoundaries"); }
QVDB::ErrorStatus QVDbXrecordDxfFiler::writeEmbeddedObjectStart() { QV_NOT_IMPLEMENTED("writeEmbeddedObjectStart"); }
bool QVDbXrecordDxfFiler::atEmbeddedObjectStart() { QV_NOT_IMPLEMENTED("atEmbeddedObjectStart"); }
double QVDbXrecordDxfFiler::elevation() const { QV_NOT_IMPLEMENTED("elevation"); }
double QVDbXrecordDxfFiler::thickness() const { QV_NOT_IMPLEMENTED("thickness"); }
bool QVDbXrecordDxfFiler::isModifyingExistingObject() const { QV_NOT_IMPLEMENTED("isModifyingExistingObject"); }
QVDB::ErrorStatus QVDbXrecordDxfFiler::nextRb(resbuf*) { QV_NOT_IMPLEMENTED("nextRb"); }
bool QVDbXrecordDxfFiler::AtSubclassData(const QVDB::String&) { QV_NOT_IMPLEMENTED("AtSubclassData"); }
void QVDbXrecordDxfFiler::WriteEmbeddedObjectStart() { QV_NOT_IMPLEMENTED("WriteEmbeddedObjectStart"); }

// ============================================================ reading

void QVDbXrecordDxfFiler::releaseReadCopy() {
  // The pointer is cleared so that current() throws instead of handing out a released item.
  relRb(m_pCurrent);
  m_pCurrent = nullptr;
}

bool QVDbXrecordDxfFiler::atEOF() {
  // A value pushed back is still to be read, even when the iterator is done. After the only value
  // is taken this method answers true, after pushBackItem false, and after the next nextItem true
  // again.
  if (m_pushedBack)
    return false;
  return m_pIterator == nullptr || m_pIterator->done();
}

int QVDbXrecordDxfFiler::nextItem() {
  // The pushed-back value is still in m_pCurrent, so it is given again and the iterator stays put.
  // current() cannot throw here, because a push back without a value is refused.
  if (m_pushedBack) {
    m_pushedBack = false;
    return current()->restype;
  }
  // Past the last value there is nothing to take: the code of the value
  // read last stays the answer.
  if (m_pIterator == nullptr || m_pIterator->done())
    return m_pCurrent != nullptr ? m_pCurrent->restype : 0;
  // The value has to be fetched before next() moves the iterator off it. The filer owns this copy
  // and releases it when the following value is taken or when the filer goes away.
  resbuf* copy = m_pIterator->getCurResbuf(m_pDb);
  m_pIterator->next();
  releaseReadCopy();
  // An empty item with code 0 takes the place of a missing one, so that current() has something to
  // return after nextItem.
  if (copy == nullptr)
    copy = newRb(0);
  m_pCurrent = copy;
  // Loops should stop on atEOF, not on the code: with values of codes 1 and 70, the calls give 1,
  // 70, and then 70 again.
  return copy->restype;
}

// There is room for one value only: a second push back without a nextItem between, or one before
// any value was read, changes nothing and answers eNotApplicable.
QVDB::ErrorStatus QVDbXrecordDxfFiler::pushBackItemStatus() {
  if (m_pushedBack || m_pCurrent == nullptr)
    return QVDB::eNotApplicable;
  m_pushedBack = true;
  return QVDB::eOk;
}

void QVDbXrecordDxfFiler::pushBackItem() { pushBackItemStatus(); }

// Differs from pushBackItem only for a second push back, which throws here. A call before any
// value was read passes silently in both.
void QVDbXrecordDxfFiler::pushBack() {
  if (m_pushedBack)
    throw std::runtime_error(QVDB::DbMessages::kDxfItemAlreadyPushedBack);
  pushBackItemStatus();
}

// Guards the Read methods: reading before the first nextItem throws instead of following a null
// pointer. The returned item is valid until nextItem takes another value.
const resbuf* QVDbXrecordDxfFiler::current() const {
  if (m_pCurrent == nullptr)
    throw std::logic_error(kNoCurrentValue);
  return m_pCurrent;
}

QVDB::String QVDbXrecordDxfFiler::ReadString() {
  // A value for which the helper finds no text reads as an empty string, not as an error.
  const QVDB::String* text = ResBufHelper::getString(current());
  return text != nullptr ? *text : QVDB::String();
}

bool QVDbXrecordDxfFiler::ReadBool() { return ResBufHelper::getBool(current()); }
signed char QVDbXrecordDxfFiler::ReadInt8() { return ResBufHelper::getInt8(current()); }
short QVDbXrecordDxfFiler::ReadInt16() { return ResBufHelper::getInt16(current()); }
int QVDbXrecordDxfFiler::ReadInt32() { return ResBufHelper::getInt32(current()); }
std::int64_t QVDbXrecordDxfFiler::ReadInt64() { return ResBufHelper::getInt64(current()); }
// The unsigned reads reuse the signed ones and cast back, which mirrors the unsigned writes. An
// 8-bit 200 is stored as -56 and comes back as 200.
unsigned char QVDbXrecordDxfFiler::ReadUInt8() { return static_cast<unsigned char>(ReadInt8()); }
unsigned short QVDbXrecordDxfFiler::ReadUInt16() { return static_cast<unsigned short>(ReadInt16()); }
unsigned QVDbXrecordDxfFiler::ReadUInt32() { return static_cast<unsigned>(ReadInt32()); }
std::uint64_t QVDbXrecordDxfFiler::ReadUInt64() { return static_cast<std::uint64_t>(ReadInt64()); }
QVDbHandle QVDbXrecordDxfFiler::ReadHandle() { return ResBufHelper::getHandle(current()); }
QVDbObjectId QVDbXrecordDxfFiler::ReadObjectId() { return ResBufHelper::getObjectId(current(), m_pDb); }
double QVDbXrecordDxfFiler::ReadAngle() { return ResBufHelper::getDouble(current()); }
double QVDbXrecordDxfFiler::ReadDouble() { return ResBufHelper::getDouble(current()); }

void QVDbXrecordDxfFiler::ReadBinaryChunk(QVDB::BinaryData& data) {
  // The caller's buffer is cleared when the value holds no bytes, so nothing from an earlier read
  // is left in it. The address test avoids copying a buffer onto itself.
  const QVDB::BinaryData* bytes = ResBufHelper::getBinaryData(current());
  if (bytes == nullptr)
    data.clear();
  else if (bytes != &data)
    data = *bytes;
}

void QVDbXrecordDxfFiler::ReadPoint2d(QVGePoint2d& value) {
  // Points, vectors and scales of either dimension come through the same 3D point; the 2D forms
  // drop z.
  const QVGePoint3d p = ResBufHelper::get3DPoint(current());
  value.set(p.x, p.y);
}

void QVDbXrecordDxfFiler::ReadPoint3d(QVGePoint3d& value) { value = ResBufHelper::get3DPoint(current()); }

void QVDbXrecordDxfFiler::ReadVector2d(QVGeVector2d& value) {
  const QVGePoint3d p = ResBufHelper::get3DPoint(current());
  value.set(p.x, p.y);
}

void QVDbXrecordDxfFiler::ReadVector3d(QVGeVector3d& value) {
  const QVGePoint3d p = ResBufHelper::get3DPoint(current());
  value.set(p.x, p.y, p.z);
}

void QVDbXrecordDxfFiler::ReadScale3d(QVGeScale3d& value) {
  const QVGePoint3d p = ResBufHelper::get3DPoint(current());
  value.set(p.x, p.y, p.z);
}

// ============================================================ writing

resbuf* QVDbXrecordDxfFiler::append(int code) {
  if (m_pHead == nullptr) {
    // The empty filer keeps what it is given, for no xrecord.
    m_pHead = newRb(0);
    m_pTail = m_pHead;
  }
  // m_pTail is the last item, or the head while nothing is pending, so adding takes the same time
  // for a list of any length. The list keeps ownership: the returned pointer is for filling in the
  // value at once and must not be kept beyond the next push.
  resbuf* rb = newRb(code);
  m_pTail->next = rb;
  m_pTail = rb;
  return rb;
}

void QVDbXrecordDxfFiler::WriteName(int code, const QVDB::String& value) { ResBufHelper::setString(append(code), value); }
void QVDbXrecordDxfFiler::WriteString(int code, const QVDB::String& value) { ResBufHelper::setString(append(code), value); }
void QVDbXrecordDxfFiler::WriteBool(int code, bool value) { ResBufHelper::setBool(append(code), value); }
void QVDbXrecordDxfFiler::WriteInt8(int code, signed char value) { ResBufHelper::setInt8(append(code), value); }
void QVDbXrecordDxfFiler::WriteUInt8(int code, unsigned char value) {
  ResBufHelper::setInt8(append(code), static_cast<signed char>(value));
}
void QVDbXrecordDxfFiler::WriteInt16(int code, short value) { ResBufHelper::setInt16(append(code), value); }
void QVDbXrecordDxfFiler::WriteUInt16(int code, unsigned short value) {
  ResBufHelper::setInt16(append(code), static_cast<short>(value));
}
void QVDbXrecordDxfFiler::WriteInt32(int code, int value) { ResBufHelper::setInt32(append(code), value); }
void QVDbXrecordDxfFiler::WriteUInt32(int code, unsigned value) {
  ResBufHelper::setInt32(append(code), static_cast<int>(value));
}
void QVDbXrecordDxfFiler::WriteInt64(int code, long value) { ResBufHelper::setInt64(append(code), value); }
void QVDbXrecordDxfFiler::WriteUInt64(int code, unsigned long value) {
  ResBufHelper::setInt64(append(code), static_cast<long>(value));
}
void QVDbXrecordDxfFiler::WriteHandle(int code, QVDbHandle value) { ResBufHelper::setHandle(append(code), value); }
void QVDbXrecordDxfFiler::WriteObjectId(int code, QVDbObjectId value) {
  ResBufHelper::setObjectId(append(code), value);
}
// The precision argument is ignored here and in the other floating-point writes, because the value
// is stored as a double and not as text.
void QVDbXrecordDxfFiler::WriteAngle(int code, double value, int) { ResBufHelper::setDouble(append(code), value); }
void QVDbXrecordDxfFiler::WriteDouble(int code, double value, int) { ResBufHelper::setDouble(append(code), value); }
void QVDbXrecordDxfFiler::WritePoint2d(int code, const QVGePoint2d& value, int) {
  ResBufHelper::set2DPoint(append(code), value);
}
void QVDbXrecordDxfFiler::WritePoint3d(int code, const QVGePoint3d& value, int) {
  ResBufHelper::set3DPoint(append(code), value);
}
void QVDbXrecordDxfFiler::WriteVector2d(int code, const QVGeVector2d& value, int) {
  ResBufHelper::set2DPoint(append(code), QVGePoint2d(value.x, value.y));
}
void QVDbXrecordDxfFiler::WriteVector3d(int code, const QVGeVector3d& value, int) {
  ResBufHelper::set3DPoint(append(code), QVGePoint3d(value.x, value.y, value.z));
}
// The factors sx, sy and sz travel as x, y and z of a point, the order ReadScale3d takes them back
// in.
void QVDbXrecordDxfFiler::WriteScale3d(int code, const QVGeScale3d& value, int) {
  ResBufHelper::set3DPoint(append(code), QVGePoint3d(value.sx, value.sy, value.sz));
}

void QVDbXrecordDxfFiler::WriteBinaryChunk(int code, const unsigned char* data, unsigned size) {
  // The bytes are copied, so the caller may reuse the buffer at once. The copy is complete before
  // append runs, so a failed allocation leaves no empty item in the list. With size 0 the pointer
  // is never followed.
  QVDB::BinaryData bytes;
  bytes.resize(size);
  for (unsigned i = 0; i < size; ++i)
    bytes[i] = data[i];
  ResBufHelper::setBinaryData(append(code), std::move(bytes));
}
