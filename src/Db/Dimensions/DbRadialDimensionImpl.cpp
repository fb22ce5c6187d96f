/*
 * Stores, measures and files the centre, chord point and leader length of a radial dimension. The
 * chord point alone can have a second copy in the current scale's context data, which the getter
 * prefers. Measuring, filing and the XML dump use the own fields. The DXF section goes through the
 * virtual subclassName, so a derived kind can reuse the reading and writing under another marker.
 */
#include "Dimensions/DbRadialDimensionImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbDimensionObjectContextData.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kRadialSubclass[] = L"AcDbRadialDimension";
constexpr wchar_t kRadialXmlName[] = L"QvDbRadialDimension";

// Uses the fallback name when there is no public object or when its class is not registered.
void writeMarker(IQVXmlDBFiler& filer, const QVDbObject* object, const wchar_t* fallback) {
  const QVRxClass* cls = object != nullptr ? object->isA() : nullptr;
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : fallback, L"SubclassMarker", 100, false);
}

}  // namespace

QVDbRadialDimensionImpl::QVDbRadialDimensionImpl() = default;

QVDbRadialDimensionImpl::~QVDbRadialDimensionImpl() = default;

QVDbRadialDimensionImpl* QVDbRadialDimensionImpl::getImpl(const QVDbDimension* dimension) {
  return static_cast<QVDbRadialDimensionImpl*>(QVDbObjectImpl::getImpl(dimension));
}

// The reader looks for this marker and the writer emits it, so one override changes both sides
// together.
const wchar_t* QVDbRadialDimensionImpl::subclassName() const { return kRadialSubclass; }

QVDB::ErrorStatus QVDbRadialDimensionImpl::setCenter(const QVGePoint3d& point) {
  m_defPoint = point;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRadialDimensionImpl::setLeaderLength(double length) {
  m_leaderLength = length;
  return QVDB::eOk;
}

QVGePoint3d QVDbRadialDimensionImpl::chordPoint() const {
  // Context data of another kind casts to null, the same as having none, and the own point is
  // returned.
  const auto* data = dynamic_cast<const QVDbRadialDimensionObjectContextData*>(
      getCurrentContextDataImpl(publicObject()));
  return data != nullptr ? data->chordPoint() : m_chordPoint;
}

QVDB::ErrorStatus QVDbRadialDimensionImpl::setChordPoint(const QVGePoint3d& point) {
  // The getter answers the scale's point, the default scale's included, so
  // the setter writes it there too.
  auto* data = dynamic_cast<QVDbRadialDimensionObjectContextData*>(getCurrentContextDataImpl(publicObject()));
  // With a scale that is not the default, the own point stays as it was, and so does the
  // measurement, which is taken from it.
  if (data == nullptr || data->isDefaultContextData())
    m_chordPoint = point;
  if (data != nullptr)
    data->setChordPoint(point);
  return QVDB::eOk;
}

void QVDbRadialDimensionImpl::updateMeasurement() {
  const QVGeMatrix3d toPlane = QVGeMatrix3d::worldToPlane(m_normal);
  QVGePoint3d from = m_defPoint;
  QVGePoint3d to = m_chordPoint;
  from.transformBy(toPlane);
  to.transformBy(toPlane);
  // Levelling the two points drops any offset along the normal. With a Z normal, centre (0,0,0)
  // and chord point (3,4,12), the distance is 5 and not 13; a factor of 2 makes the measurement
  // 10.
  to.z = from.z;
  m_measurement = from.distanceTo(to) * get_lfac();
}

QVDB::ErrorStatus QVDbRadialDimensionImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbDimensionImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Untagged fields: centre, chord point and leader length must keep the order used in
  // dwgOutFields.
  m_defPoint = filer->ReadPoint3d();
  m_chordPoint = filer->ReadPoint3d();
  m_leaderLength = filer->ReadDouble();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRadialDimensionImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbDimensionImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WritePoint3d(m_defPoint);
  filer->WritePoint3d(m_chordPoint);
  filer->WriteDouble(m_leaderLength);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRadialDimensionImpl::readKindSection(QVDbDxfFiler* filer) {
  // Without the expected marker nothing is read, the fields keep their values and the result is
  // still eOk.
  if (!filer->AtSubclassData(subclassName()))
    return QVDB::eOk;
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 15:
        filer->ReadPoint3d(m_chordPoint);
        break;
      case 40:
        m_leaderLength = filer->ReadDouble();
        break;
      // These codes are recognised but not stored, and they are kept from dxfReadData, which gets
      // the codes not listed here.
      case 13:
      case 14:
      case 16:
      case 50:
        break;
      default:
        dxfReadData(filer, code, nullptr);
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRadialDimensionImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbDimensionImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The kind's section comes after the base's data, so it is read only once the base has
  // succeeded.
  return readKindSection(filer);
}

QVDB::ErrorStatus QVDbRadialDimensionImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDbDimensionImpl::dxfOutFields(filer);
  filer->WriteSubclassMarker(subclassName());
  filer->WritePoint3d(15, m_chordPoint);
  filer->WriteDouble(40, m_leaderLength);
  return QVDB::eOk;
}

void QVDbRadialDimensionImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbDimensionImpl::WriteXmlDump(filer);
  writeMarker(filer, publicObject(), kRadialXmlName);
  QVGePoint3d center = m_defPoint;
  QVDB::WriteXmlDump(filer, center, L"DimLineDefPt", -1);
  QVDB::WriteXmlDump(filer, m_chordPoint, L"DefPointCenter", -1);
  double leader = m_leaderLength;
  filer.WriteDouble(leader, L"LeaderLen", -1, false);
}
