/*
 * Stores the four points of a jogged radius dimension and moves them through DWG, DXF and XML. The
 * centre exists twice, as m_center and as the base's m_defPoint, and each reader or writer brings
 * the two into line at the point where its format needs it. The point setters also serve
 * annotation scales: they look up the current scale's context data and decide from it whether the
 * own field, the scale's data or both take the new point. Field order in the DWG reader and writer
 * must stay the same, as values there carry no codes.
 */
#include "Dimensions/DbRadialDimensionLargeImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbDimensionObjectContextData.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbRadialDimensionLarge";
constexpr wchar_t kXmlName[] = L"QvDbRadialDimensionLarge";

}  // namespace

QVDbRadialDimensionLargeImpl::QVDbRadialDimensionLargeImpl() = default;

QVDbRadialDimensionLargeImpl::~QVDbRadialDimensionLargeImpl() = default;

// The cast is static, so the caller must know that the dimension is of this kind.
QVDbRadialDimensionLargeImpl* QVDbRadialDimensionLargeImpl::getImpl(const QVDbDimension* dimension) {
  return static_cast<QVDbRadialDimensionLargeImpl*>(QVDbObjectImpl::getImpl(dimension));
}

namespace {

// The current scale's data when it is of the jogged kind.
QVDbRadialDimensionLargeObjectContextData* largeData(const QVDbEntityImpl* impl) {
  // A failed cast gives null, so data of another kind is treated by the setters just like no data
  // at all.
  return dynamic_cast<QVDbRadialDimensionLargeObjectContextData*>(
      impl->getCurrentContextDataImpl(impl->publicObject()));
}

}  // namespace

QVDB::ErrorStatus QVDbRadialDimensionLargeImpl::setChordPoint(const QVGePoint3d& point) {
  QVDbRadialDimensionLargeObjectContextData* data = largeData(this);
  // No scale data: only the own field changes. Default scale: field and data both change. Any
  // other scale: only the data changes, and the own field keeps the default scale's point.
  if (data == nullptr || data->isDefaultContextData())
    m_chordPoint = point;
  if (data != nullptr)
    data->setChordPoint(point);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRadialDimensionLargeImpl::setJogPoint(const QVGePoint3d& point) {
  QVDbRadialDimensionLargeObjectContextData* data = largeData(this);
  if (data == nullptr || data->isDefaultContextData())
    m_jogPoint = point;
  if (data != nullptr)
    data->setJogPoint(point);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRadialDimensionLargeImpl::setOverrideCenter(const QVGePoint3d& point) {
  QVDbRadialDimensionLargeObjectContextData* data = largeData(this);
  if (data == nullptr || data->isDefaultContextData())
    m_overrideCenter = point;
  if (data != nullptr)
    data->setOverrideCenter(point);
  return QVDB::eOk;
}

// With the centre at (0,0,0), the chord point at (3,4,0) and a factor of 2, the result is 5 * 2 =
// 10. It uses the own points, not those of a scale's data.
void QVDbRadialDimensionLargeImpl::updateMeasurement() { m_measurement = m_chordPoint.distanceTo(m_center) * get_lfac(); }

QVDB::ErrorStatus QVDbRadialDimensionLargeImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbDimensionImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_center = filer->ReadPoint3d();
  // DWG carries the centre among this class's own fields, so here the definition point follows the
  // centre; in DXF it is the other way round.
  m_defPoint = m_center;
  m_chordPoint = filer->ReadPoint3d();
  // The leader length is read only to move past it; without this call the next two points would be
  // read from the wrong place.
  filer->ReadDouble();
  m_overrideCenter = filer->ReadPoint3d();
  m_jogPoint = filer->ReadPoint3d();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRadialDimensionLargeImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  // Must come before the base writer, so that the base has the current centre as its definition
  // point.
  syncDefPoint();
  const QVDB::ErrorStatus status = QVDbDimensionImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WritePoint3d(m_center);
  filer->WritePoint3d(m_chordPoint);
  // Fills the place of the leader length, which dwgInFields skips, and keeps the points after it
  // in position.
  filer->WriteDouble(0.0);
  filer->WritePoint3d(m_overrideCenter);
  filer->WritePoint3d(m_jogPoint);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRadialDimensionLargeImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbDimensionImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  // Points are taken by group code, so their order in the file does not matter; a point whose code
  // is absent keeps its former value.
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 13:
        filer->ReadPoint3d(m_overrideCenter);
        break;
      case 14:
        filer->ReadPoint3d(m_jogPoint);
        break;
      case 15:
        filer->ReadPoint3d(m_chordPoint);
        break;
      case 16: {
        // The value is consumed but kept nowhere.
        QVGePoint3d dropped;
        filer->ReadPoint3d(dropped);
        break;
      }
      case 40:
        filer->ReadDouble();
        break;
      default:
        break;
    }
  }
  // This section has no code for the centre; it comes in with the base's fields as the definition
  // point, so it can be copied only after the base has read.
  m_center = m_defPoint;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRadialDimensionLargeImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  // The centre gets no group code of its own below, so it reaches the file only through the base's
  // definition point.
  syncDefPoint();
  QVDbDimensionImpl::dxfOutFields(filer);
  filer->WriteSubclassMarker(kSubclass);
  filer->WritePoint3d(13, m_overrideCenter);
  filer->WritePoint3d(14, m_jogPoint);
  filer->WritePoint3d(15, m_chordPoint);
  filer->WriteDouble(40, 0.0);
  return QVDB::eOk;
}

void QVDbRadialDimensionLargeImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  // Same step as syncDefPoint, done directly because this method is not const.
  m_defPoint = m_center;
  QVDbDimensionImpl::WriteXmlDump(filer);
  // The name comes from the public object's class; with no public object or no class, kXmlName
  // stands in.
  const QVRxClass* cls = publicObject() != nullptr ? publicObject()->isA() : nullptr;
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  QVDB::WriteXmlDump(filer, m_center, L"CenterPoint", 13);
  QVDB::WriteXmlDump(filer, m_overrideCenter, L"OverrideCenterPoint", 13);
  QVDB::WriteXmlDump(filer, m_jogPoint, L"JogPoint", 14);
  QVDB::WriteXmlDump(filer, m_chordPoint, L"ChordPoint", 15);
  double unknown = 0.0;
  filer.WriteDouble(unknown, L"Unknown", 40, false);
}
