/*
 * Stores, measures and files the points of an ordinate dimension. The origin and the leader end
 * point can also live in the context data of the current scale: getters prefer that copy, and
 * setters keep it in step with the own field where the two should agree. Measuring, filing and the
 * XML dump work on the own fields and ignore the scale's copy. The base class reads and writes its
 * part first, and this class continues from there.
 */
#include "Dimensions/DbOrdinateDimensionImpl.h"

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

constexpr wchar_t kSubclass[] = L"AcDbOrdinateDimension";
constexpr wchar_t kXmlName[] = L"QvDbOrdinateDimension";

}  // namespace

QVDbOrdinateDimensionImpl::QVDbOrdinateDimensionImpl() = default;

QVDbOrdinateDimensionImpl::~QVDbOrdinateDimensionImpl() = default;

// The cast is unchecked, so the dimension must really carry an ordinate implementation.
QVDbOrdinateDimensionImpl* QVDbOrdinateDimensionImpl::getImpl(const QVDbDimension* dimension) {
  return static_cast<QVDbOrdinateDimensionImpl*>(QVDbObjectImpl::getImpl(dimension));
}

// Yields null when there is no current context data and also when it is of another kind. Callers
// then fall back to the own fields.
QVDbOrdinateDimensionObjectContextData* QVDbOrdinateDimensionImpl::currentOrdinateContextData() const {
  return dynamic_cast<QVDbOrdinateDimensionObjectContextData*>(getCurrentContextDataImpl(publicObject()));
}

QVGePoint3d QVDbOrdinateDimensionImpl::origin() const {
  const QVDbOrdinateDimensionObjectContextData* data = currentOrdinateContextData();
  return data != nullptr ? data->origin() : m_defPoint;
}

// The own field changes when there is no scale data or when that data is the default scale's;
// existing scale data changes in both cases. For a scale that is not the default, only its own
// copy moves, so m_defPoint and the measurement taken from it stay as they were.
QVDB::ErrorStatus QVDbOrdinateDimensionImpl::setOrigin(const QVGePoint3d& point) {
  QVDbOrdinateDimensionObjectContextData* data = currentOrdinateContextData();
  if (data == nullptr || data->isDefaultContextData())
    m_defPoint = point;
  if (data != nullptr)
    data->setOrigin(point);
  return QVDB::eOk;
}

QVGePoint3d QVDbOrdinateDimensionImpl::leaderEndPoint() const {
  const QVDbOrdinateDimensionObjectContextData* data = currentOrdinateContextData();
  return data != nullptr ? data->leaderEndPoint() : m_leaderEndPoint;
}

// Follows the same rule as setOrigin, so leaderEndPoint returns the new point straight after the
// call whichever copy it reads.
QVDB::ErrorStatus QVDbOrdinateDimensionImpl::setLeaderEndPoint(const QVGePoint3d& point) {
  QVDbOrdinateDimensionObjectContextData* data = currentOrdinateContextData();
  if (data == nullptr || data->isDefaultContextData())
    m_leaderEndPoint = point;
  if (data != nullptr)
    data->setLeaderEndPoint(point);
  return QVDB::eOk;
}

// The feature point has no copy per scale, so the own field is the only place to write.
QVDB::ErrorStatus QVDbOrdinateDimensionImpl::setDefiningPoint(const QVGePoint3d& point) {
  m_definingPoint = point;
  return QVDB::eOk;
}

void QVDbOrdinateDimensionImpl::updateMeasurement() {
  // The product applies the right-hand matrix first: points go from world to the dimension's plane
  // and are then turned about its Z axis.
  const QVGeMatrix3d turn = QVGeMatrix3d::rotation(m_horizontalRotation, QVGeVector3d::kZAxis, QVGePoint3d::kOrigin) *
                            QVGeMatrix3d::worldToPlane(m_normal);
  QVGePoint3d feature = m_definingPoint;
  QVGePoint3d origin = m_defPoint;
  feature.transformBy(turn);
  origin.transformBy(turn);
  // With no turn, a Z normal, origin (1,2,0) and feature (4,6,0), the X choice gives 3 and the Y
  // choice gives 4. A factor of 2 from get_lfac makes these 6 and 8. The absolute value keeps the
  // side of the origin out of the distance.
  const double distance = m_xOrdinate ? std::fabs(feature.x - origin.x) : std::fabs(feature.y - origin.y);
  m_measurement = distance * get_lfac();
}

QVDB::ErrorStatus QVDbOrdinateDimensionImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbDimensionImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The fields have no tags, so this order must match dwgOutFields exactly.
  m_defPoint = filer->ReadPoint3d();
  m_definingPoint = filer->ReadPoint3d();
  m_leaderEndPoint = filer->ReadPoint3d();
  // Only the lowest bit counts: 1 and 3 select X, 0 and 2 select Y.
  m_xOrdinate = (filer->ReadUInt8() & 1u) != 0;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbOrdinateDimensionImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbDimensionImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WritePoint3d(m_defPoint);
  filer->WritePoint3d(m_definingPoint);
  filer->WritePoint3d(m_leaderEndPoint);
  filer->WriteUInt8(m_xOrdinate ? 1 : 0);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbOrdinateDimensionImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbDimensionImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // A missing section is not an error; both points keep the values they had.
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 13:
        filer->ReadPoint3d(m_definingPoint);
        break;
      case 14:
        filer->ReadPoint3d(m_leaderEndPoint);
        break;
      // These codes are dropped here on purpose of the switch, so they do not reach dxfReadData
      // like other unknown codes.
      case 15:
      case 16:
      case 40:
      case 50:
        break;
      default:
        dxfReadData(filer, code, nullptr);
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbOrdinateDimensionImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDbDimensionImpl::dxfOutFields(filer);
  filer->WriteSubclassMarker(kSubclass);
  filer->WritePoint3d(13, m_definingPoint);
  filer->WritePoint3d(14, m_leaderEndPoint);
  return QVDB::eOk;
}

void QVDbOrdinateDimensionImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbDimensionImpl::WriteXmlDump(filer);
  const QVRxClass* cls = publicObject() != nullptr ? publicObject()->isA() : nullptr;
  // The name comes from the public object's class when there is one, so a derived class is dumped
  // under its own name.
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  QVDB::WriteXmlDump(filer, m_definingPoint, L"DefPoint1", -1);
  QVDB::WriteXmlDump(filer, m_leaderEndPoint, L"DefPoint2", -1);
}
