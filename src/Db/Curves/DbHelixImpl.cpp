/*
 * Adds the helix parameters (axis, start point, radius, turns, turn height and twist) to a spline
 * that carries the actual curve. Each filing method lets the spline handle its part first and
 * continues only if that succeeded, because the helix fields follow the spline's in the record.
 * The parameters are stored as read and the curve is not rebuilt from them. After a read from a
 * real DWG file the spline's knots are moved once by rewriteKnots; memory images take the knots as
 * they are and carry one additional flag.
 */
#include "Curves/DbHelixImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <cmath>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbHelix";
constexpr wchar_t kXmlName[] = L"QvDbHelix";

}  // namespace

QVDbHelixImpl::QVDbHelixImpl() = default;

QVDbHelixImpl::~QVDbHelixImpl() = default;

QVDbHelixImpl* QVDbHelixImpl::getImpl(const QVDbHelix* helix) {
  return dynamic_cast<QVDbHelixImpl*>(QVDbObjectImpl::getImpl(helix));
}

void QVDbHelixImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbSplineImpl::deepCopy(source);
  // A plain spline as the source fills only the spline part, and the helix fields stay unchanged.
  if (const auto* helix = dynamic_cast<const QVDbHelixImpl*>(source)) {
    m_version = helix->m_version;
    m_release = helix->m_release;
    m_axisPoint = helix->m_axisPoint;
    m_startPoint = helix->m_startPoint;
    m_axisVector = helix->m_axisVector;
    m_baseRadius = helix->m_baseRadius;
    m_turns = helix->m_turns;
    m_turnHeight = helix->m_turnHeight;
    m_constrain = helix->m_constrain;
    m_twist = helix->m_twist;
    m_geomTwist = helix->m_geomTwist;
  }
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbHelixImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbSplineImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The shared fields come before the additional flag, in the order dwgOutFields writes them.
  dwgInFieldsImpl(filer);
  // A file's record does not hold it: its read says so.
  m_geomTwist = filer->isMemoryImage() ? filer->ReadBool() : true;
  // Limited to real files because the move is not neutral when repeated: knots from 2 to 10 become
  // 3.6 to 10, and a second run would shift the first one to about 5.9. A copy or an image in
  // memory would drift with each pass.
  if (filer->filerType() == QVDB::kFileFiler && !filer->isMemoryImage())
    rewriteKnots();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbHelixImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbSplineImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  const QVDB::ErrorStatus own = dwgOutFieldsImpl(filer);
  // Must use the same test as the read, or the reader would be one bit out of step with the
  // record.
  if (filer->isMemoryImage())
    filer->WriteBool(m_geomTwist);
  return own;
}

// The record has neither group codes nor lengths, so the order and type of these reads must match
// dwgOutFieldsImpl exactly.
QVDB::ErrorStatus QVDbHelixImpl::dwgInFieldsImpl(QVDbDwgFiler* filer) {
  // Stored as 32 bits but kept as 16: 65563 (65536 + 27) is read as 27.
  m_version = static_cast<std::uint16_t>(filer->ReadInt32());
  m_release = static_cast<std::int16_t>(filer->ReadInt32());
  m_axisPoint = filer->ReadPoint3d();
  m_startPoint = filer->ReadPoint3d();
  m_axisVector = filer->ReadVector3d();
  m_baseRadius = filer->ReadDouble();
  m_turns = filer->ReadDouble();
  m_turnHeight = filer->ReadDouble();
  m_twist = filer->ReadBool();
  m_constrain = filer->ReadUInt8();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbHelixImpl::dwgOutFieldsImpl(QVDbDwgFiler* filer) const {
  filer->WriteInt32(m_version);
  filer->WriteInt32(m_release);
  filer->WritePoint3d(m_axisPoint);
  filer->WritePoint3d(m_startPoint);
  filer->WriteVector3d(m_axisVector);
  filer->WriteDouble(m_baseRadius);
  filer->WriteDouble(m_turns);
  filer->WriteDouble(m_turnHeight);
  filer->WriteBool(m_twist);
  filer->WriteUInt8(static_cast<unsigned char>(m_constrain));
  return QVDB::eOk;
}

// Scales and shifts the knots so that the last one keeps its value, then gives the spline its own
// data back with the new knots. The parameterization is set to custom in either case, even when
// there are no knots or they stay as read.
void QVDbHelixImpl::rewriteKnots() {
  const auto [degree, rational, periodic, knots, points, weights] = definition();
  if (!knots.isEmpty()) {
    const double first = knots.startParam();
    const double last = knots.endParam();
    // Knots ending at 0 give no factor: they stay as read.
    if (last != 0.0 && first != 0.0) {
      // For knots from 2 to 10 the factor is (10 - 2) / 10 = 0.8, so 2 becomes 2 * 0.8 + 2 = 3.6,
      // 6 becomes 6.8 and 10 stays 10. A first knot of 0 would give factor 1 and shift 0, which is
      // why that case is skipped above.
      const double factor = (last - first) / last;
      QVGeKnotVector moved = knots;
      for (int i = 0; i < moved.length(); ++i)
        moved[i] = knots[i] * factor + first;
      QVGePoint3dArray fitPoints;
      QVGeTol fitTolerance;
      bool tangentsExist = false;
      QVGeVector3d start;
      QVGeVector3d end;
      bool startDefined = false;
      bool endDefined = false;
      // The fit data is fetched before setData so that it can be passed back along with the moved
      // knots. Both calls fill start and end, so the tangents from the second one are those that
      // count.
      QVGeNurbCurve3d::getFitData(fitPoints, fitTolerance, tangentsExist, start, end);
      getFitTangents(start, end, startDefined, endDefined);
      // Knots the move puts out of order are left as they are.
      setData(degree, points, moved, rational ? weights : QVGeDoubleArray(), fitPoints, start, end, startDefined,
              endDefined, periodic, fitTolerance);
    }
  }
  setFitKnotParameterization(QVGe::kCustomParam);
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbHelixImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbSplineImpl::dxfOutFields(filer);
  // Up to version 16 the helix goes out as its spline alone, and the status is still eOk.
  if (status != QVDB::eOk || filer->versionUpTo(16))
    return status;
  // The marker is needed because codes such as 10, 40 and 41 already have other meanings in the
  // spline's groups; dxfInFields relies on it to tell the two sets apart.
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteInt32(90, m_version);
  filer->WriteInt32(91, m_release);
  filer->WritePoint3d(10, m_axisPoint);
  filer->WritePoint3d(11, m_startPoint);
  filer->WriteVector3d(12, m_axisVector);
  filer->WriteDouble(40, m_baseRadius);
  filer->WriteDouble(41, m_turns);
  filer->WriteDouble(42, m_turnHeight);
  filer->WriteBool(290, m_twist);
  filer->WriteInt8(280, static_cast<signed char>(m_constrain));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbHelixImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbSplineImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // A record with only spline data is accepted, and the helix fields, m_geomTwist included, keep
  // their values.
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 90:
        m_version = static_cast<std::uint16_t>(filer->ReadInt32());
        break;
      case 91:
        m_release = static_cast<std::int16_t>(filer->ReadInt32());
        break;
      case 10:
        filer->ReadPoint3d(m_axisPoint);
        break;
      case 11:
        filer->ReadPoint3d(m_startPoint);
        break;
      case 12:
        filer->ReadVector3d(m_axisVector);
        break;
      case 40:
        m_baseRadius = filer->ReadDouble();
        break;
      case 41:
        m_turns = filer->ReadDouble();
        break;
      case 42:
        m_turnHeight = filer->ReadDouble();
        break;
      case 290:
        m_twist = filer->ReadBool();
        break;
      case 280:
        // The signed byte is widened before it becomes unsigned, so a stored -1 turns into
        // 4294967295 and not 255. The DWG read takes an unsigned byte and gives 0 to 255.
        m_constrain = static_cast<std::uint32_t>(static_cast<int>(filer->ReadInt8()));
        break;
      default:
        break;
    }
  }
  // DXF has no group for this flag, so it gets the same value as after a read from a DWG file.
  m_geomTwist = true;
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbHelixImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbSplineImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbHelix::desc();
  // The fixed name stands in when the class is not registered, so the dump works without a
  // descriptor.
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  std::int32_t version = m_version;
  std::int32_t release = m_release;
  filer.WriteInt32(version, L"DwgVer", 90, false);
  filer.WriteInt32(release, L"MainReleaseVer", 91, false);
  QVDB::WriteXmlDump(filer, m_axisPoint, L"AxisBasePoint", 10);
  QVDB::WriteXmlDump(filer, m_startPoint, L"StartPoint", 11);
  QVDB::WriteXmlDump(filer, m_axisVector, L"Axis", 12);
  filer.WriteDouble(m_baseRadius, L"Radius", 40, false);
  filer.WriteDouble(m_turns, L"Turns", 41, false);
  filer.WriteDouble(m_turnHeight, L"TurnHeight", 42, false);
  filer.WriteBool(m_twist, L"IsCCW", 290, false);
  // Narrowed to one signed byte, as in DXF, so only the low eight bits of the value appear in the
  // dump.
  auto constrain = static_cast<std::int8_t>(m_constrain);
  filer.WriteInt8(constrain, L"Constrain", 280, false);
}
