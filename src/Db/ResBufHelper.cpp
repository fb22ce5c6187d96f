/*
 * Reads and writes the value fields of a result buffer node through a getter and a setter per
 * value kind. Numbers and points sit inside the node, while strings and binary data hang off its
 * pointer field as heap copies. The caller must pick the accessor that fits the node, since only
 * the handle pair looks at restype, and no setter changes it.
 */
#include <QV/Db/ResBufHelper.h>

#include <QV/Base/DxfCode.h>
#include <QV/Db/DbMessages.h>

#include <stdexcept>

namespace {

// Decides for both getHandle and setHandle, so a handle is read back in the form it was written in
// as long as restype stays the same. Set restype before calling setHandle.
bool holdsHandleAsText(int code) {
  switch (QVDxfCode::GetType(code)) {
    case QVDxfCode::String:
    case QVDxfCode::LayerName:
    case QVDxfCode::Handle:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool ResBufHelper::getBool(const resbuf* rb) { return rb->resval.rint8 != 0; }
signed char ResBufHelper::getInt8(const resbuf* rb) { return rb->resval.rint8; }
short ResBufHelper::getInt16(const resbuf* rb) { return rb->resval.rint16; }
int ResBufHelper::getInt32(const resbuf* rb) { return rb->resval.rint32; }
std::int64_t ResBufHelper::getInt64(const resbuf* rb) { return rb->resval.rint64; }
double ResBufHelper::getDouble(const resbuf* rb) { return rb->resval.rreal; }

QVGePoint3d ResBufHelper::get3DPoint(const resbuf* rb) {
  return QVGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
}

QVDbHandle ResBufHelper::getHandle(const resbuf* rb) {
  if (holdsHandleAsText(rb->restype)) {
    const QVDB::String* text = getString(rb);
    // A null string pointer gives the default handle instead of being dereferenced.
    return text ? QVDbHandle(*text) : QVDbHandle();
  }
  return QVDbHandle(rb->resval.rint64);
}

// The result points at the node's own string, not at a copy, so it lasts only as long as that
// string.
const QVDB::String* ResBufHelper::getString(const resbuf* rb) {
  return static_cast<const QVDB::String*>(rb->resval.rptr);
}

const QVDB::BinaryData* ResBufHelper::getBinaryData(const resbuf* rb) {
  return static_cast<const QVDB::BinaryData*>(rb->resval.rptr);
}

void ResBufHelper::setBool(resbuf* rb, bool value) { rb->resval.rint8 = value ? 1 : 0; }
void ResBufHelper::setInt8(resbuf* rb, signed char value) { rb->resval.rint8 = value; }
void ResBufHelper::setInt16(resbuf* rb, short value) { rb->resval.rint16 = value; }
void ResBufHelper::setInt32(resbuf* rb, int value) { rb->resval.rint32 = value; }
void ResBufHelper::setInt64(resbuf* rb, long value) { rb->resval.rint64 = value; }
void ResBufHelper::setDouble(resbuf* rb, double value) { rb->resval.rreal = value; }

void ResBufHelper::set3DPoint(resbuf* rb, const QVGePoint3d& value) {
  rb->resval.rpoint[0] = value.x;
  rb->resval.rpoint[1] = value.y;
  rb->resval.rpoint[2] = value.z;
}

void ResBufHelper::setHandle(resbuf* rb, QVDbHandle handle) {
  if (!holdsHandleAsText(rb->restype)) {
    rb->resval.rint64 = static_cast<std::int64_t>(static_cast<std::uint64_t>(handle));
    return;
  }
  // Sixteen hexadecimal digits of a 64-bit handle plus the terminator make 17 characters.
  wchar_t text[17];
  if (!handle.getIntoAsciiBuffer(text, 17))
    throw std::runtime_error(QVDB::DbMessages::kHandleDoesNotFit);
  rb->resval.rptr = new QVDB::String(text);
}

void ResBufHelper::setString(resbuf* rb, const QVDB::String& value) { rb->resval.rptr = new QVDB::String(value); }

void ResBufHelper::setBinaryData(resbuf* rb, const QVDB::BinaryData& value) {
  rb->resval.rptr = new QVDB::BinaryData(value);
}

void ResBufHelper::releaseRb(resbuf* chain) { relRb(chain); }
