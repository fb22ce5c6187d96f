/*
 * Files a region in two steps, the common entity data and then the modeler geometry, for DWG and
 * DXF, reading and writing alike. The XML dump keeps that order and puts a subclass marker between
 * the two. Drawing first runs an identity transform over the body and then leaves the work to the
 * modeler geometry.
 */
#include "Solids/DbRegionImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbRegion.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kXmlName[] = L"QvDbRegion";

}  // namespace

QVDbRegionImpl::QVDbRegionImpl() = default;

QVDbRegionImpl::~QVDbRegionImpl() = default;

QVDbRegionImpl* QVDbRegionImpl::getImpl(const QVDbRegion* region) {
  return dynamic_cast<QVDbRegionImpl*>(QVDbObjectImpl::getImpl(region));
}

QVDB::ErrorStatus QVDbRegionImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  // The geometry follows the entity data in the stream, so a failed entity read leaves no known
  // place to start it from.
  if (status != QVDB::eOk)
    return status;
  return QVDbModelerGeometryImpl::dwgInFields(filer);
}

QVDB::ErrorStatus QVDbRegionImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  return QVDbModelerGeometryImpl::dwgOutFields(filer);
}

QVDB::ErrorStatus QVDbRegionImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  return QVDbModelerGeometryImpl::dxfInFields(filer);
}

QVDB::ErrorStatus QVDbRegionImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  return QVDbModelerGeometryImpl::dxfOutFields(filer);
}

void QVDbRegionImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbRegion::desc();
  // kXmlName stands in while the region class is not registered, so the dump carries its marker
  // either way.
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  QVDbModelerGeometryImpl::WriteXmlDump(filer);
}

// Drawing is not read-only here: the transform may replace the stored body.
bool QVDbRegionImpl::subWorldDraw(QVGiWorldDraw* draw) {
  // The body the kernel writes back is the one drawn and kept; a body the
  // kernel cannot take is drawn as it is.
  subTransformByImpl(QVGeMatrix3d::kIdentity);
  return QVDbModelerGeometryImpl::subWorldDraw(draw);
}
