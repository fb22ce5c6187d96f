/*
 * Files and draws an endless line given by a point and a direction. The virtual filing methods
 * only pass on to the shared ...Line methods, adding the ray's own marker or class, so that a
 * derived class can file the same two fields under another name. In each format the common curve
 * data goes first and the point before the direction.
 */
#include "Curves/DbRayImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbRay.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbRay";
constexpr wchar_t kXmlName[] = L"QvDbRay";
// DXF of this version and older knows no rays and construction lines.
constexpr int kLastVersionWithoutRays = 16;
constexpr int kDirectionPrecision = 16;

}  // namespace

QVDbRayImpl::QVDbRayImpl() = default;

QVDbRayImpl::~QVDbRayImpl() = default;

QVDbRayImpl* QVDbRayImpl::getImpl(const QVDbRay* ray) {
  return dynamic_cast<QVDbRayImpl*>(QVDbObjectImpl::getImpl(ray));
}

void QVDbRayImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbCurveImpl::deepCopy(source);
  // A source of another kind passes on just its common data; point and direction then stay as they
  // were.
  if (const auto* ray = dynamic_cast<const QVDbRayImpl*>(source)) {
    m_basePoint = ray->m_basePoint;
    m_unitDir = ray->m_unitDir;
  }
}

// ============================================================ filing

QVDB::ErrorStatus QVDbRayImpl::dwgInLine(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbCurveImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Two unconditional fields without flags, in the order dwgOutLine() writes them.
  m_basePoint = filer->ReadPoint3d();
  m_unitDir = filer->ReadVector3d();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRayImpl::dwgOutLine(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbCurveImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WritePoint3d(m_basePoint);
  filer->WriteVector3d(m_unitDir);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRayImpl::dxfInLine(QVDbDxfFiler* filer, const wchar_t* subclass) {
  const QVDB::ErrorStatus status = QVDbCurveImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Not an error: the record is accepted and both fields keep their values.
  if (!filer->AtSubclassData(subclass))
    return QVDB::eOk;
  // If one of the groups is missing, the field keeps its earlier value, which is the x axis for
  // the direction of a new ray.
  readGroups(filer, [&](int code) {
    switch (code) {
      case 10:
        filer->ReadPoint3d(m_basePoint);
        return true;
      case 11:
        filer->ReadVector3d(m_unitDir);
        return true;
      default:
        return false;
    }
  });
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRayImpl::dxfOutLine(QVDbDxfFiler* filer, const wchar_t* subclass) const {
  // The test stands before the common data, so an old version gets no part of the entity, and the
  // caller still sees success.
  if (filer->versionUpTo(kLastVersionWithoutRays))
    return QVDB::eOk;
  const QVDB::ErrorStatus status = QVDbCurveImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(subclass);
  filer->WritePoint3d(10, m_basePoint, QVDbDxfFiler::kDefaultPrecision);
  filer->WriteVector3d(11, m_unitDir, kDirectionPrecision);
  return QVDB::eOk;
}

void QVDbRayImpl::xmlOutLine(IQVXmlDBFiler& filer, const QVRxClass* cls, const wchar_t* xmlName) {
  QVDbCurveImpl::WriteXmlDump(filer);
  // `xmlName` serves only when the class has no descriptor.
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : xmlName, L"SubclassMarker", 100, false);
  QVDB::WriteXmlDump(filer, m_basePoint, L"Point", 10);
  QVDB::WriteXmlDump(filer, m_unitDir, L"UnitVec", 11);
}

QVDB::ErrorStatus QVDbRayImpl::dwgInFields(QVDbDwgFiler* filer) { return dwgInLine(filer); }

QVDB::ErrorStatus QVDbRayImpl::dwgOutFields(QVDbDwgFiler* filer) const { return dwgOutLine(filer); }

QVDB::ErrorStatus QVDbRayImpl::dxfInFields(QVDbDxfFiler* filer) { return dxfInLine(filer, kSubclass); }

QVDB::ErrorStatus QVDbRayImpl::dxfOutFields(QVDbDxfFiler* filer) const { return dxfOutLine(filer, kSubclass); }

void QVDbRayImpl::WriteXmlDump(IQVXmlDBFiler& filer) { xmlOutLine(filer, QVDbRay::desc(), kXmlName); }

// ============================================================ drawing

bool QVDbRayImpl::subWorldDraw(QVGiWorldDraw* draw) {
  // The second argument is a point, not a direction, hence the sum: base (1, 2, 0) with direction
  // (1, 0, 0) passes (2, 2, 0).
  draw->geometry().ray(m_basePoint, m_basePoint + m_unitDir);
  return true;
}
