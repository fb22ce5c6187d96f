/*
 * Keeps an arc dimension's geometry in its own fields and, for the arc point, in the angular data
 * of the current scale as well. arcPoint and setArcPoint ask currentAngularContextData which of
 * the two applies, while the DWG, DXF and XML methods work on the fields directly. Each of those
 * runs the base class's part before its own values. The DWG pair depends on an identical field
 * order, the DXF pair on identical group codes.
 */
#include "Dimensions/DbArcDimensionImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbDimensionObjectContextData.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbArcDimension";
constexpr wchar_t kXmlName[] = L"QvDbArcDimension";

}  // namespace

QVDbArcDimensionImpl::QVDbArcDimensionImpl() = default;

QVDbArcDimensionImpl::~QVDbArcDimensionImpl() = default;

QVDbArcDimensionImpl* QVDbArcDimensionImpl::getImpl(const QVDbDimension* dimension) {
  // The cast is unchecked, so the dimension passed in must really be implemented by this class.
  return static_cast<QVDbArcDimensionImpl*>(QVDbObjectImpl::getImpl(dimension));
}

void QVDbArcDimensionImpl::updateMeasurement() {}

QVDbAngularDimensionObjectContextData* QVDbArcDimensionImpl::currentAngularContextData() const {
  // Null means either no context data or data of another kind; both callers then fall back on
  // m_arcPoint.
  return dynamic_cast<QVDbAngularDimensionObjectContextData*>(getCurrentContextDataImpl(publicObject()));
}

QVGePoint3d QVDbArcDimensionImpl::arcPoint() const {
  const QVDbAngularDimensionObjectContextData* data = currentAngularContextData();
  return data != nullptr && !data->isDefaultContextData() ? data->arcPoint() : m_arcPoint;
}

QVDB::ErrorStatus QVDbArcDimensionImpl::setArcPoint(const QVGePoint3d& point) {
  QVDbAngularDimensionObjectContextData* data = currentAngularContextData();
  // Three cases: without data only the field changes, with default data both change, with another
  // scale's data only that data changes. The default case needs the field too, because arcPoint
  // reads the field there and would otherwise return the old point.
  if (data == nullptr || data->isDefaultContextData())
    m_arcPoint = point;
  if (data != nullptr)
    data->setArcPoint(point);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbArcDimensionImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbDimensionImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The stream carries no tags, so these reads must keep the order of the writes in dwgOutFields.
  // A value added to one must be added at the same place in the other.
  m_arcPoint = filer->ReadPoint3d();
  m_defPoint = m_arcPoint;
  m_xLine1Point = filer->ReadPoint3d();
  m_xLine2Point = filer->ReadPoint3d();
  m_centerPoint = filer->ReadPoint3d();
  m_isPartial = filer->ReadBool();
  m_arcStartParam = filer->ReadDouble();
  m_arcEndParam = filer->ReadDouble();
  m_hasLeader = filer->ReadBool();
  m_leader1Point = filer->ReadPoint3d();
  m_leader2Point = filer->ReadPoint3d();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbArcDimensionImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbDimensionImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Writes the field, not arcPoint(), so a point set for a non-default scale does not appear here.
  filer->WritePoint3d(m_arcPoint);
  filer->WritePoint3d(m_xLine1Point);
  filer->WritePoint3d(m_xLine2Point);
  filer->WritePoint3d(m_centerPoint);
  filer->WriteBool(m_isPartial);
  filer->WriteDouble(m_arcStartParam);
  filer->WriteDouble(m_arcEndParam);
  filer->WriteBool(m_hasLeader);
  filer->WritePoint3d(m_leader1Point);
  filer->WritePoint3d(m_leader2Point);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbArcDimensionImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbDimensionImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // A missing section is not an error: the fields of this class keep what they held.
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  while (!filer->atEOF()) {
    // Values are matched by group code, so their order in the section is free and unknown codes
    // are passed over.
    switch (filer->nextItem()) {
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
        filer->ReadPoint3d(m_leader1Point);
        break;
      case 17:
        filer->ReadPoint3d(m_leader2Point);
        break;
      case 40:
        m_arcStartParam = filer->ReadDouble();
        break;
      case 41:
        m_arcEndParam = filer->ReadDouble();
        break;
      case 70:
        // Any nonzero value counts as true; a 2 read here is written back as 1.
        m_isPartial = filer->ReadInt16() != 0;
        break;
      case 71:
        m_hasLeader = filer->ReadInt16() != 0;
        break;
      default:
        break;
    }
  }
  // None of the groups above carries the arc point, so it is taken over once the loop is done.
  m_arcPoint = m_defPoint;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbArcDimensionImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  // Must come before the base writer: setArcPoint changes m_arcPoint alone, so m_defPoint may
  // still hold an older point.
  syncDefPoint();
  QVDbDimensionImpl::dxfOutFields(filer);
  filer->WriteSubclassMarker(kSubclass);
  filer->WritePoint3d(13, m_xLine1Point);
  filer->WritePoint3d(14, m_xLine2Point);
  filer->WritePoint3d(15, m_centerPoint);
  filer->WriteInt16(70, m_isPartial ? 1 : 0);
  filer->WriteDouble(40, m_arcStartParam);
  filer->WriteDouble(41, m_arcEndParam);
  filer->WriteInt16(71, m_hasLeader ? 1 : 0);
  filer->WritePoint3d(16, m_leader1Point);
  filer->WritePoint3d(17, m_leader2Point);
  return QVDB::eOk;
}

void QVDbArcDimensionImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  m_defPoint = m_arcPoint;
  QVDbDimensionImpl::WriteXmlDump(filer);
  // The registered XML name is preferred; kXmlName serves when there is no public object or it has
  // no class descriptor.
  const QVRxClass* cls = publicObject() != nullptr ? publicObject()->isA() : nullptr;
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  QVDB::WriteXmlDump(filer, m_arcPoint, L"ArcPoint", 13);
  QVDB::WriteXmlDump(filer, m_xLine1Point, L"XLine1Point", 13);
  QVDB::WriteXmlDump(filer, m_xLine2Point, L"XLine2Point", 14);
  QVDB::WriteXmlDump(filer, m_centerPoint, L"CenterPoint", 15);
  // The filer gets local copies of the scalars, so nothing it does to its argument reaches the
  // fields.
  bool partial = m_isPartial;
  filer.WriteBool(partial, L"Partial", 70, false);
  double start = m_arcStartParam;
  filer.WriteDouble(start, L"StartParam", 40, false);
  double end = m_arcEndParam;
  filer.WriteDouble(end, L"EndParam", 41, false);
  bool leader = m_hasLeader;
  filer.WriteBool(leader, L"HasLeader", 71, false);
  QVDB::WriteXmlDump(filer, m_leader1Point, L"LeaderPoint1", 16);
  QVDB::WriteXmlDump(filer, m_leader2Point, L"LeaderPoint2", 17);
}
