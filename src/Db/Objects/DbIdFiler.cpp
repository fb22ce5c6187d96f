/*
 * Provides a filer that moves no data: reads return fixed values, writes drop what they get, and
 * the position never changes. Objects can run their normal filing code against it, and the filer
 * type tells them which kind of pass it is. A derived filer overrides the calls it cares about and
 * inherits the rest as no-ops.
 */
#include <QV/Db/DbIdFiler.h>

#include <QV/Base/Hooks.h>

// Stays eOk, so filing code that checks the status carries on to its end.
QVDB::ErrorStatus QVDbIdFiler::filerStatus() const { return QVDB::eOk; }
// Filing code branches on this type; the layer index, for one, files its entries for it although
// it is not a file filer.
QVDB::FilerType QVDbIdFiler::filerType() const { return QVDB::kIdFiler; }
void QVDbIdFiler::setFilerStatus(QVDB::ErrorStatus) { QV_NOT_IMPLEMENTED("setFilerStatus"); }
void QVDbIdFiler::resetFilerStatus() {}
// Reports success without moving, in line with tell(), which gives 0 after any seek.
QVDB::ErrorStatus QVDbIdFiler::seek(long, QVDB::SeekType) { return QVDB::eOk; }
long QVDbIdFiler::tell() const { return 0; }
void QVDbIdFiler::addReference(QVDbObjectId, QVDB::ReferenceType) {}
// The caller's memory is left untouched, so it must not be taken as filled.
void QVDbIdFiler::ReadBytes(void*, unsigned) {}
void QVDbIdFiler::WriteBytes(const void*, unsigned) {}
// The one scalar read that does not give a zero value.
bool QVDbIdFiler::ReadBool() { return true; }
void QVDbIdFiler::WriteBool(bool) {}
signed char QVDbIdFiler::ReadInt8() { return 0; }
void QVDbIdFiler::WriteInt8(signed char) {}
unsigned char QVDbIdFiler::ReadUInt8() { return 0; }
void QVDbIdFiler::WriteUInt8(unsigned char) {}
short QVDbIdFiler::ReadInt16() { return 0; }
void QVDbIdFiler::WriteInt16(short) {}
// A count read this way is 0, so a loop over it makes no pass.
int QVDbIdFiler::ReadInt32() { return 0; }
void QVDbIdFiler::WriteInt32(int) {}
std::int64_t QVDbIdFiler::ReadInt64() { return 0; }
void QVDbIdFiler::WriteInt64(std::int64_t) {}
double QVDbIdFiler::ReadDouble() { return 0.0; }
void QVDbIdFiler::WriteDouble(double) {}
QVGePoint2d QVDbIdFiler::ReadPoint2d() { return QVGePoint2d::kOrigin; }
void QVDbIdFiler::WritePoint2d(const QVGePoint2d&) {}
QVGePoint3d QVDbIdFiler::ReadPoint3d() { return QVGePoint3d::kOrigin; }
void QVDbIdFiler::WritePoint3d(const QVGePoint3d&) {}
QVGeVector2d QVDbIdFiler::ReadVector2d() { return QVGeVector2d::kIdentity; }
void QVDbIdFiler::WriteVector2d(const QVGeVector2d&) {}
QVGeVector3d QVDbIdFiler::ReadVector3d() { return QVGeVector3d::kIdentity; }
void QVDbIdFiler::WriteVector3d(const QVGeVector3d&) {}
QVGeScale3d QVDbIdFiler::ReadScale3d() { return QVGeScale3d::kIdentity; }
void QVDbIdFiler::WriteScale3d(const QVGeScale3d&) {}
// Leaves the caller's string as it was, whereas the overload below returns an empty one.
void QVDbIdFiler::ReadString(QVDB::String&) {}
QVDB::String QVDbIdFiler::ReadString() { return QVDB::String(); }
void QVDbIdFiler::WriteString(const QVDB::String&) {}
void QVDbIdFiler::readResBuf(resbuf*) {}
// The four id reads return a default-constructed id, whatever the kind of reference.
QVDbObjectId QVDbIdFiler::ReadSoftOwnershipId() { return QVDbObjectId(); }
QVDbObjectId QVDbIdFiler::ReadHardOwnershipId() { return QVDbObjectId(); }
QVDbObjectId QVDbIdFiler::ReadHardPointerId() { return QVDbObjectId(); }
QVDbObjectId QVDbIdFiler::ReadSoftPointerId() { return QVDbObjectId(); }
void QVDbIdFiler::WriteHardOwnershipId(const QVDbObjectId&) {}
void QVDbIdFiler::WriteSoftOwnershipId(const QVDbObjectId&) {}
void QVDbIdFiler::WriteHardPointerId(const QVDbObjectId&) {}
void QVDbIdFiler::WriteSoftPointerId(const QVDbObjectId&) {}
QVDbHandle QVDbIdFiler::ReadDbHandle() { return QVDbHandle(); }
void QVDbIdFiler::WriteDbHandle(const QVDbHandle&) {}
