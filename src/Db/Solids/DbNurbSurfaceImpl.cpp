/*
 * Files the data of a NURBS surface and converts another surface into one. The readers and writers
 * let QVDbSurfaceImpl go first, then handle one number, one flag and four vectors, which are
 * present only from kFirstFieldsVersion on. Reader and writer test the same version, so an older
 * record ends with the base class's data. convertFrom copies a surface's data and can pass the
 * source's identity in the database to a new object.
 */
#include "Solids/DbNurbSurfaceImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbNurbSurface.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"

namespace {

// The DXF reader skips this class's part unless it finds this marker, so it must stay the text
// that dxfOutFields writes.
constexpr wchar_t kSubclass[] = L"AcDbNurbSurface";
constexpr wchar_t kXmlName[] = L"QvDbNurbSurface";
// The NURBS fields are filed from AC1027 on.
constexpr int kFirstFieldsVersion = 30;
// Entry i is the group of m_unkVectors[i]. The reader does not use the table but computes code -
// 10, so these must remain the consecutive codes 10 to 13.
constexpr int kVectorGroups[4] = {10, 11, 12, 13};

}  // namespace

QVDbNurbSurfaceImpl::QVDbNurbSurfaceImpl() = default;

QVDbNurbSurfaceImpl::~QVDbNurbSurfaceImpl() = default;

// The cast is checked, so a surface with another type of data object gives null.
QVDbNurbSurfaceImpl* QVDbNurbSurfaceImpl::getImpl(const QVDbNurbSurface* surface) {
  return dynamic_cast<QVDbNurbSurfaceImpl*>(QVDbObjectImpl::getImpl(surface));
}

// Restores the values a new object has for the versioned fields only; the base class's data and
// the round-trip members are not touched.
void QVDbNurbSurfaceImpl::resetFields() {
  m_unkInt16 = 0;
  m_bShowCVHull = false;
  for (QVGeVector3d& vector : m_unkVectors)
    vector = QVGeVector3d();
}

QVDB::ErrorStatus QVDbNurbSurfaceImpl::dwgInFields(QVDbDwgFiler* filer) {
  QVDB::ErrorStatus status = QVDbSurfaceImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // A version 29 record stops after the surface's data, while a version 30 one goes on. The reset
  // keeps an object that is read again from holding on to values of its earlier content.
  if (!filer->versionFrom(kFirstFieldsVersion)) {
    resetFields();
    return QVDB::eOk;
  }
  short number = 0;
  if ((status = filer->readInt16(&number)) != QVDB::eOk)
    return status;
  m_unkInt16 = number;
  if ((status = filer->readBool(&m_bShowCVHull)) != QVDB::eOk)
    return status;
  // No reset comes before these reads, so when the third vector fails the first two are already
  // new and the others still old.
  for (QVGeVector3d& vector : m_unkVectors)
    if ((status = filer->readVector3d(&vector)) != QVDB::eOk)
      return status;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbNurbSurfaceImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbSurfaceImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Must be the same test as in dwgInFields; otherwise the reader would look for fields that were
  // not written, or leave some unread.
  if (filer->versionFrom(kFirstFieldsVersion)) {
    filer->WriteInt16(m_unkInt16);
    filer->WriteBool(m_bShowCVHull);
    for (const QVGeVector3d& vector : m_unkVectors)
      filer->WriteVector3d(vector);
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbNurbSurfaceImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbSurfaceImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // A missing marker leaves the fields as they were, in contrast to an older version, which resets
  // them below.
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  // DXF groups may be absent, and those that are keep the defaults set here.
  resetFields();
  if (!filer->versionFrom(kFirstFieldsVersion))
    return QVDB::eOk;
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 10:
      case 11:
      case 12:
      case 13:
        // The code gives the index: group 12 fills m_unkVectors[2]. The four case labels keep the
        // index within 0 to 3.
        filer->ReadVector3d(m_unkVectors[code - 10]);
        break;
      case 170:
        m_unkInt16 = filer->ReadInt16();
        break;
      case 290:
        m_bShowCVHull = filer->ReadBool();
        break;
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbNurbSurfaceImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbSurfaceImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Written for every version, so for older ones the marker stands with no groups after it.
  filer->WriteSubclassMarker(kSubclass);
  if (filer->versionFrom(kFirstFieldsVersion)) {
    filer->WriteInt16(170, m_unkInt16);
    filer->WriteBool(290, m_bShowCVHull);
    for (int i = 0; i < 4; ++i)
      filer->WriteVector3d(kVectorGroups[i], m_unkVectors[i]);
  }
  return QVDB::eOk;
}

void QVDbNurbSurfaceImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  // The dump does not look at a version: the fields below are written even when a DWG or DXF save
  // would leave them out.
  QVDbSurfaceImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbNurbSurface::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  filer.WriteInt16(m_unkInt16, L"UnkInt16", -1, false);
  filer.WriteBool(m_bShowCVHull, L"ShowCVHull", -1, false);
  // All four elements bear the same name, so only their order tells which vector is which.
  for (const QVGeVector3d& vector : m_unkVectors)
    filer.WriteVector3d(vector.x, vector.y, vector.z, L"UnkVector", -1, false);
}

QVDB::ErrorStatus QVDbNurbSurfaceImpl::convertFrom(QVDbSurface* source, QVDB::AcDbDwgVersion,
                                                   QVDbNurbSurface* target) {
  // Tested before anything is copied, so a refused conversion leaves this object, the source and
  // the target unchanged.
  if (target != nullptr && !target->objectId().isNull())
    return QVDB::eAlreadyInDb;
  // With no source, or one outside a database, there is no identity to pass on; that counts as
  // success with nothing done.
  if (source == nullptr || source->database() == nullptr)
    return QVDB::eOk;
  // Fetched before the hand-over, which takes the source's identity away, because the database is
  // still needed afterwards to receive the source.
  QVDbDatabase* db = source->database();
  deepCopy(QVDbObjectImpl::getImpl(source));
  // The copy above is made with or without a target. The database takes the source over only after
  // a successful hand-over; if that fails, ownership stays as it was.
  if (target != nullptr && source->handOverTo(target, false, false) == QVDB::eOk)
    QVDbDatabaseImpl::getImpl(db)->takeOwnership(source);
  return QVDB::eOk;
}
