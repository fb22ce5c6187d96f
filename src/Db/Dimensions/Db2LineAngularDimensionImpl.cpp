/*
 * Files the two-line angular dimension to DWG, DXF and XML. In memory the arc point is in world
 * coordinates, while all three outputs hold it in the plane of the normal; arcPointInPlane
 * converts on the way out and the two readers convert back. Each reader and writer runs the common
 * dimension part first, and the readers need the normal from it.
 */
#include "Dimensions/Db2LineAngularDimensionImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t k2LineSubclass[] = L"AcDb2LineAngularDimension";
constexpr wchar_t k2LineXmlName[] = L"QvDb2LineAngularDimension";

// The fallback name serves an implementation without a public object, or one whose class has no
// descriptor.
void writeMarker(IQVXmlDBFiler& filer, const QVDbObject* object, const wchar_t* fallback) {
  const QVRxClass* cls = object != nullptr ? object->isA() : nullptr;
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : fallback, L"SubclassMarker", 100, false);
}

// For a normal along +Z, within tolerance, plane and world coordinates coincide and the transform
// is skipped. A normal of (0, 0, -1) counts as off the axis.
bool offZAxis(const QVGeVector3d& normal) { return !normal.isEqualTo(QVGeVector3d::kZAxis, QVGeContext::gTol); }

}  // namespace

QVDb2LineAngularDimensionImpl::QVDb2LineAngularDimensionImpl() = default;

QVDb2LineAngularDimensionImpl::~QVDb2LineAngularDimensionImpl() = default;

// The cast is unchecked: `dimension` must be of this kind.
QVDb2LineAngularDimensionImpl* QVDb2LineAngularDimensionImpl::getImpl(const QVDbDimension* dimension) {
  return static_cast<QVDb2LineAngularDimensionImpl*>(QVDbObjectImpl::getImpl(dimension));
}

void QVDb2LineAngularDimensionImpl::updateMeasurement() {}

// Transforms a copy, so writing a file leaves m_arcPoint in world coordinates.
QVGePoint3d QVDb2LineAngularDimensionImpl::arcPointInPlane() const {
  QVGePoint3d point = m_arcPoint;
  if (offZAxis(m_normal))
    point.transformBy(QVGeMatrix3d::worldToPlane(m_normal));
  return point;
}

QVDB::ErrorStatus QVDb2LineAngularDimensionImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbDimensionImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  const QVGePoint2d arc = filer->ReadPoint2d();
  // The file holds only x and y, and the elevation supplies the height: (2, 3) at elevation 5
  // becomes (2, 3, 5), still in the plane of the normal.
  m_arcPoint = QVGePoint3d(arc.x, arc.y, m_elevation);
  m_xLine1Point = filer->ReadPoint3d();
  m_xLine2Point = filer->ReadPoint3d();
  m_centerPoint = filer->ReadPoint3d();
  m_defPoint = filer->ReadPoint3d();
  // Only the arc point is turned; the other four points are filed in world coordinates.
  if (offZAxis(m_normal))
    m_arcPoint.transformBy(QVGeMatrix3d::planeToWorld(m_normal));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb2LineAngularDimensionImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbDimensionImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The height in the plane is dropped here, and the read puts m_elevation in its place.
  const QVGePoint3d arc = arcPointInPlane();
  filer->WritePoint2d(QVGePoint2d(arc.x, arc.y));
  filer->WritePoint3d(m_xLine1Point);
  filer->WritePoint3d(m_xLine2Point);
  filer->WritePoint3d(m_centerPoint);
  filer->WritePoint3d(m_defPoint);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb2LineAngularDimensionImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbDimensionImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without this subclass section the points keep their values and the arc point must not be
  // transformed, hence the early return.
  if (!filer->AtSubclassData(k2LineSubclass))
    return QVDB::eOk;
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 13:
        filer->ReadPoint3d(m_xLine1Point);
        break;
      case 14:
        filer->ReadPoint3d(m_xLine2Point);
        break;
      case 15:
        filer->ReadPoint3d(m_centerPoint);
        break;
      case 16:
        filer->ReadPoint3d(m_arcPoint);
        break;
      // Groups of other kinds are skipped, never the end of the load.
      case 40:
      case 50:
        break;
      default:
        dxfReadData(filer, code, nullptr);
        break;
    }
  }
  // Done after the loop, once all groups are in, so that the result does not depend on where group
  // 16 stands among them.
  if (offZAxis(m_normal))
    m_arcPoint.transformBy(QVGeMatrix3d::planeToWorld(m_normal));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb2LineAngularDimensionImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDbDimensionImpl::dxfOutFields(filer);
  // dxfInFields looks for this marker before it reads the points, so it has to precede them. Group
  // 16 carries all three coordinates, so unlike DWG it keeps the arc point's height.
  filer->WriteSubclassMarker(k2LineSubclass);
  filer->WritePoint3d(13, m_xLine1Point);
  filer->WritePoint3d(14, m_xLine2Point);
  filer->WritePoint3d(15, m_centerPoint);
  filer->WritePoint3d(16, arcPointInPlane());
  return QVDB::eOk;
}

void QVDb2LineAngularDimensionImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbDimensionImpl::WriteXmlDump(filer);
  writeMarker(filer, publicObject(), k2LineXmlName);
  QVDB::WriteXmlDump(filer, m_xLine1Point, L"DefPoint1", -1);
  QVDB::WriteXmlDump(filer, m_xLine2Point, L"DefPoint2", -1);
  QVDB::WriteXmlDump(filer, m_centerPoint, L"DefPoint3", -1);
  QVGePoint3d arc = arcPointInPlane();
  QVDB::WriteXmlDump(filer, arc, L"ArcDefPoint", -1);
}
