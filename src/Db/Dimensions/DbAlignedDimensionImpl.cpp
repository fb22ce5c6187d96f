/*
 * Measures and files the linear dimensions, with the rotated kind built on the aligned one.
 * updateMeasurement flattens both points into the dimension's plane, asks the virtual
 * measuredDistance for the length and applies the linear factor, so the rotated kind changes only
 * the distance rule. DXF reading works alike: the aligned loop passes groups it does not know to
 * the virtual readAlignedGroup, where the rotated kind picks up its angle. The dimension line
 * point follows the current scale's data, while the other values are shared by all scales.
 */
#include "Dimensions/DbAlignedDimensionImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbDimensionObjectContextData.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <cmath>

namespace {

constexpr wchar_t kAlignedSubclass[] = L"AcDbAlignedDimension";
constexpr wchar_t kRotatedSubclass[] = L"AcDbRotatedDimension";
constexpr wchar_t kAlignedXmlName[] = L"QvDbAlignedDimension";
constexpr wchar_t kRotatedXmlName[] = L"QvDbRotatedDimension";

// Both points in the plane of `normal`, on its z = 0.
void flatten(const QVGeVector3d& normal, QVGePoint3d& p1, QVGePoint3d& p2) {
  // Height above the plane must not count in the measurement: with a normal along z, (0,0,0) and
  // (3,4,12) measure 5 and not 13.
  const QVGeMatrix3d toPlane = QVGeMatrix3d::worldToPlane(normal);
  p1.transformBy(toPlane);
  p2.transformBy(toPlane);
  p1.z = 0.0;
  p2.z = 0.0;
}

void writeMarker(IQVXmlDBFiler& filer, const QVDbObject* object, const wchar_t* fallback) {
  const QVRxClass* cls = object != nullptr ? object->isA() : nullptr;
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : fallback, L"SubclassMarker", 100, false);
}

}  // namespace

// ============================================================ aligned

QVDbAlignedDimensionImpl::QVDbAlignedDimensionImpl() = default;

QVDbAlignedDimensionImpl::~QVDbAlignedDimensionImpl() = default;

QVDbAlignedDimensionImpl* QVDbAlignedDimensionImpl::getImpl(const QVDbDimension* dimension) {
  // The cast is unchecked. An impl of the rotated kind fits as well, since it derives from this
  // class.
  return static_cast<QVDbAlignedDimensionImpl*>(QVDbObjectImpl::getImpl(dimension));
}

QVDB::ErrorStatus QVDbAlignedDimensionImpl::setXLine1Point(const QVGePoint3d& point) {
  m_xLine1Point = point;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAlignedDimensionImpl::setXLine2Point(const QVGePoint3d& point) {
  m_xLine2Point = point;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAlignedDimensionImpl::setObliqueAngle(double angle) {
  m_oblique = angle;
  return QVDB::eOk;
}

QVDbAlignedDimensionObjectContextData* QVDbAlignedDimensionImpl::currentAlignedContextData() const {
  // Gives null when there is no current data or when it is not of the aligned type.
  return dynamic_cast<QVDbAlignedDimensionObjectContextData*>(getCurrentContextDataImpl(publicObject()));
}

QVGePoint3d QVDbAlignedDimensionImpl::dimLinePoint() const {
  const QVDbAlignedDimensionObjectContextData* data = currentAlignedContextData();
  return data != nullptr && !data->isDefaultContextData() ? data->dimLinePoint() : m_defPoint;
}

QVDB::ErrorStatus QVDbAlignedDimensionImpl::setDimLinePoint(const QVGePoint3d& point) {
  QVDbAlignedDimensionObjectContextData* data = currentAlignedContextData();
  // m_defPoint holds the point of the default scale. It is written when there is no context data
  // or the data is the default; data of another scale takes the point alone and leaves m_defPoint
  // unchanged.
  if (data == nullptr || data->isDefaultContextData())
    m_defPoint = point;
  if (data != nullptr)
    data->setDimLinePoint(point);
  return QVDB::eOk;
}

double QVDbAlignedDimensionImpl::measuredDistance(const QVGePoint3d& p1, const QVGePoint3d& p2) const {
  return p1.distanceTo(p2);
}

void QVDbAlignedDimensionImpl::updateMeasurement() {
  // Works on copies, because flatten overwrites its arguments and the fields must keep their
  // original coordinates.
  QVGePoint3d p1 = m_xLine1Point;
  QVGePoint3d p2 = m_xLine2Point;
  flatten(m_normal, p1, p2);
  m_measurement = measuredDistance(p1, p2);
  // The factor comes after the distance, so both kinds share it: a flat distance of 5 with a
  // factor of 2 stores 10.
  m_measurement *= get_lfac();
}

QVDB::ErrorStatus QVDbAlignedDimensionImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbDimensionImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The order must match dwgOutFields. Here m_defPoint follows the two line points, unlike the
  // three-point angular kind, where it comes first.
  m_xLine1Point = filer->ReadPoint3d();
  m_xLine2Point = filer->ReadPoint3d();
  m_defPoint = filer->ReadPoint3d();
  m_oblique = filer->ReadDouble();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAlignedDimensionImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbDimensionImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WritePoint3d(m_xLine1Point);
  filer->WritePoint3d(m_xLine2Point);
  filer->WritePoint3d(m_defPoint);
  filer->WriteDouble(m_oblique);
  return QVDB::eOk;
}

bool QVDbAlignedDimensionImpl::readAlignedGroup(QVDbDxfFiler* filer, int code) {
  // The aligned kind reads the angles of other kinds and drops them.
  if (code == 40 || code == 50)
    filer->ReadAngle();
  return true;
}

QVDB::ErrorStatus QVDbAlignedDimensionImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbDimensionImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->AtSubclassData(kAlignedSubclass))
    return QVDB::eOk;
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 12:
      case 15:
      case 16:
        break;
      case 13:
        filer->ReadPoint3d(m_xLine1Point);
        break;
      case 14:
        filer->ReadPoint3d(m_xLine2Point);
        break;
      case 52:
        m_oblique = filer->ReadAngle();
        break;
      default:
        // A virtual call: for a rotated dimension this reaches the override, although the loop
        // belongs to the aligned kind. Codes 12, 15 and 16 are caught above and do not get there.
        readAlignedGroup(filer, code);
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAlignedDimensionImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDbDimensionImpl::dxfOutFields(filer);
  filer->WriteSubclassMarker(kAlignedSubclass);
  filer->WritePoint3d(13, m_xLine1Point);
  filer->WritePoint3d(14, m_xLine2Point);
  return QVDB::eOk;
}

void QVDbAlignedDimensionImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbDimensionImpl::WriteXmlDump(filer);
  // The name chosen here is only a fallback for an object without a class. The rotated dump calls
  // this method too, hence the check of the type flag.
  writeMarker(filer, publicObject(), getDimTypeFlag() == kRotated ? kRotatedXmlName : kAlignedXmlName);
  QVDB::WriteXmlDump(filer, m_xLine1Point, L"DefPoint1", -1);
  QVDB::WriteXmlDump(filer, m_xLine2Point, L"DefPoint2", -1);
  QVGePoint3d point = m_defPoint;
  QVDB::WriteXmlDump(filer, point, L"DimLineDefPt", -1);
  double oblique = m_oblique;
  filer.WriteDouble(oblique, L"Oblique", -1, false);
}

// ============================================================ rotated

QVDbRotatedDimensionImpl::QVDbRotatedDimensionImpl() = default;

QVDbRotatedDimensionImpl::~QVDbRotatedDimensionImpl() = default;

QVDbRotatedDimensionImpl* QVDbRotatedDimensionImpl::getImpl(const QVDbDimension* dimension) {
  return static_cast<QVDbRotatedDimensionImpl*>(QVDbObjectImpl::getImpl(dimension));
}

// Radians, since measuredDistance feeds the value straight to sine and cosine.
QVDB::ErrorStatus QVDbRotatedDimensionImpl::setRotation(double angle) {
  m_rotation = angle;
  return QVDB::eOk;
}

double QVDbRotatedDimensionImpl::measuredDistance(const QVGePoint3d& p1, const QVGePoint3d& p2) const {
  // The extent of p1 - p2 along the dimension line (cos r, sin r).
  const QVGeVector3d across(-std::sin(m_rotation), std::cos(m_rotation), 0.0);
  // `across` is a unit vector at right angles to the dimension line, so the length of the cross
  // product is the extent along the line. For points 3 apart in x and 4 in y, rotation 0 gives 3
  // and a quarter turn gives 4. The points must already be flat, because a z difference would add
  // to the length; their order does not matter.
  return across.crossProduct(p1 - p2).length();
}

QVDB::ErrorStatus QVDbRotatedDimensionImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbAlignedDimensionImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Follows the complete aligned part, so a new field in the aligned record would shift this read
  // as well.
  m_rotation = filer->ReadDouble();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRotatedDimensionImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbAlignedDimensionImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteDouble(m_rotation);
  return QVDB::eOk;
}

bool QVDbRotatedDimensionImpl::readAlignedGroup(QVDbDxfFiler* filer, int code) {
  // Group 50 is the rotation here, where the aligned kind reads and drops it. It must be taken in
  // the aligned section, because dxfOutFields writes it before the rotated marker.
  if (code == 50)
    m_rotation = filer->ReadAngle();
  else
    dxfReadData(filer, code, nullptr);
  return true;
}

QVDB::ErrorStatus QVDbRotatedDimensionImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbAlignedDimensionImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The aligned loop has already set the rotation by now; groups in this section go to the common
  // reader.
  if (filer->AtSubclassData(kRotatedSubclass))
    while (!filer->atEOF())
      dxfReadData(filer, filer->nextItem(), nullptr);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRotatedDimensionImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDbAlignedDimensionImpl::dxfOutFields(filer);
  // Has to come before the marker so that the angle lands in the aligned section. The default
  // passed, 0.0, equals the initial value of m_rotation.
  filer->WriteAngleOpt(50, m_rotation, 0.0);
  filer->WriteSubclassMarker(kRotatedSubclass);
  return QVDB::eOk;
}

void QVDbRotatedDimensionImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbAlignedDimensionImpl::WriteXmlDump(filer);
  double rotation = m_rotation;
  filer.WriteDouble(rotation, L"RotAngle", -1, false);
}
