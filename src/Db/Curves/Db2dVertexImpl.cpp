/*
 * Files, copies and classifies the data of one 2D polyline vertex. DWG values carry no tags, so
 * the DWG reader and writer must keep the same order and the same version test. DXF and XML output
 * first look up the owning polyline, because the elevation is held there and not in the vertex.
 * The flags byte is filed whole, while the type methods read and replace just its kind bits.
 */
#include "Curves/Db2dVertexImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/Db2dPolyline.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <cmath>

#include "Curves/Db2dPolylineImpl.h"
#include "Database/DatabaseImpl.h"

namespace {

constexpr wchar_t kXmlName[] = L"QvDb2dVertex";
// Vertex identifiers came with R2010.
constexpr int kFirstIdentifierVersion = 28;
// 1 + 8 + 16 = 25. kTangentGiven is left out, so a change of kind does not touch it.
constexpr std::uint8_t kKindBits =
    QVDb2dVertexImpl::kCurveFitVertex | QVDb2dVertexImpl::kSplineFitVertex | QVDb2dVertexImpl::kSplineControlVertex;

// The polyline that owns the vertex, erased or not; null for any other owner.
const QVDb2dPolylineImpl* owningPolyline(const QVDbObjectImpl& vertex) {
  const auto* owner = dynamic_cast<const QVDb2dPolyline*>(vertex.ownerId().openObject(QVDB::kForRead, true));
  return owner != nullptr ? QVDb2dPolylineImpl::getImpl(owner) : nullptr;
}

}  // namespace

QVDb2dVertexImpl::QVDb2dVertexImpl() = default;

QVDb2dVertexImpl::~QVDb2dVertexImpl() = default;

QVDb2dVertexImpl* QVDb2dVertexImpl::getImpl(const QVDb2dVertex* vertex) {
  return dynamic_cast<QVDb2dVertexImpl*>(QVDbObjectImpl::getImpl(vertex));
}

// A copied vertex keeps its place and segment: copies of a polyline must not
// lose their widths and bulges.
void QVDb2dVertexImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbEntityImpl::deepCopy(source);
  // A source of another class gives its entity part alone; the fields here then keep their values.
  if (const auto* vertex = dynamic_cast<const QVDb2dVertexImpl*>(source)) {
    m_position = vertex->m_position;
    m_startWidth = vertex->m_startWidth;
    m_endWidth = vertex->m_endWidth;
    m_bulge = vertex->m_bulge;
    m_tangent = vertex->m_tangent;
    m_vertexId = vertex->m_vertexId;
    m_flags = vertex->m_flags;
  }
}

QVDB::Vertex2dType QVDb2dVertexImpl::vertexType() const {
  // A byte read from a file may carry several kind bits, so the order of the tests decides: 17 (16
  // + 1) is spline control, 9 (8 + 1) is spline fit. Flag 2 alone is simple.
  if (m_flags & kSplineControlVertex)
    return QVDB::kVertex2dSplineControl;
  if (m_flags & kSplineFitVertex)
    return QVDB::kVertex2dSplineFit;
  if (m_flags & kCurveFitVertex)
    return QVDB::kVertex2dCurveFit;
  return QVDB::kVertex2dSimple;
}

QVDB::ErrorStatus QVDb2dVertexImpl::setVertexType(QVDB::Vertex2dType type) {
  std::uint8_t kindBit = 0;
  switch (type) {
    case QVDB::kVertex2dSimple:
      break;
    case QVDB::kVertex2dSplineControl:
      kindBit = kSplineControlVertex;
      break;
    case QVDB::kVertex2dSplineFit:
      kindBit = kSplineFitVertex;
      break;
    case QVDB::kVertex2dCurveFit:
      kindBit = kCurveFitVertex;
      break;
    default:
      return QVDB::eInvalidInput;
  }
  // Clearing every kind bit before setting one leaves at most one. Flags 3 changed to spline
  // control give (3 & ~25) | 16 = 18, with kTangentGiven kept.
  m_flags = static_cast<std::uint8_t>((m_flags & ~kKindBits) | kindBit);
  return QVDB::eOk;
}

// ============================================================ filing

void QVDb2dVertexImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  // Identifier 5 saved to version 27 is reported, since dwgOutFields leaves it out there.
  // Identifier 0 stands for none, so nothing is lost.
  if (version < kFirstIdentifierVersion && m_vertexId != 0)
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  QVDbVertexImpl::convertOnSave(object, type, version);
}

QVDB::ErrorStatus QVDb2dVertexImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_flags = filer->ReadUInt8();
  m_position = filer->ReadPoint3d();
  // A negative start width stands for two equal widths.
  const double start = filer->ReadDouble();
  // The sign tells how many doubles hold the widths: -2.5 gives 2.5 twice with no second read, 2.0
  // is followed by the end width. A second read after a negative value would take the bulge for a
  // width.
  if (start < 0.0) {
    m_startWidth = m_endWidth = std::fabs(start);
  } else {
    m_startWidth = start;
    m_endWidth = filer->ReadDouble();
  }
  m_bulge = filer->ReadDouble();
  // The identifier lies between bulge and tangent, so a test that differs from the writer's would
  // misplace the tangent. For older versions m_vertexId keeps the value it had.
  if (filer->versionFrom(kFirstIdentifierVersion))
    m_vertexId = filer->ReadInt32();
  m_tangent = filer->ReadDouble();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb2dVertexImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteUInt8(m_flags);
  filer->WritePoint3d(m_position);
  // The short form needs a nonzero width: -0.0 < 0.0 is false, so the reader would go on to read
  // an end width that is not there. Filers other than a file get both widths even when they are
  // equal.
  if (m_startWidth != 0.0 && m_startWidth == m_endWidth && filer->filerType() == QVDB::kFileFiler) {
    filer->WriteDouble(-std::fabs(m_startWidth));
  } else {
    filer->WriteDouble(std::fabs(m_startWidth));
    filer->WriteDouble(m_endWidth);
  }
  filer->WriteDouble(m_bulge);
  if (filer->versionFrom(kFirstIdentifierVersion))
    filer->WriteInt32(m_vertexId);
  filer->WriteDouble(m_tangent);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb2dVertexImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbVertexImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Set before the loop, so that groups 40 and 41 replace the mark when present. A bag filer that
  // lacks them leaves the widths unchanged.
  if (filer->filerType() != QVDB::kBagFiler)
    m_startWidth = m_endWidth = -1.0;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 10:
        filer->ReadPoint3d(m_position);
        break;
      case 40:
        m_startWidth = filer->ReadDouble();
        break;
      case 41:
        m_endWidth = filer->ReadDouble();
        break;
      case 42:
        m_bulge = filer->ReadDouble();
        break;
      case 50:
        m_tangent = filer->ReadAngle();
        break;
      case 70:
        m_flags = static_cast<std::uint8_t>(filer->ReadInt16());
        break;
      case 91:
        m_vertexId = filer->ReadInt32();
        break;
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb2dVertexImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbVertexImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  const QVDb2dPolylineImpl* polyline = owningPolyline(*this);
  if (polyline == nullptr)
    return QVDB::eNullObjectId;
  // The z of m_position is not used: a vertex at (3, 4, 9) in a polyline of elevation 2 is written
  // as (3, 4, 2).
  filer->WritePoint3d(10, QVGePoint3d(m_position.x, m_position.y, polyline->elevation()),
                      QVDbDxfFiler::kDefaultPrecision);
  if (filer->filerType() == QVDB::kBagFiler)
    QV_NOT_IMPLEMENTED("dxfOutFields");
  filer->WriteDoubleOpt(40, m_startWidth, polyline->defaultStartWidth());
  filer->WriteDoubleOpt(41, m_endWidth, polyline->defaultEndWidth());
  filer->WriteDoubleOpt(42, m_bulge, 0.0);
  if (filer->versionFrom(kFirstIdentifierVersion) && m_vertexId != 0)
    filer->WriteInt32(91, m_vertexId);
  filer->WriteInt16Opt(70, m_flags, 0);
  filer->WriteAngleOpt(50, m_tangent, 0.0);
  return QVDB::eOk;
}

void QVDb2dVertexImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbVertexImpl::WriteXmlDump(filer);
  const QVDb2dPolylineImpl* polyline = owningPolyline(*this);
  // Without an owning 2D polyline there is no elevation to write, so the dump ends after the
  // base's part.
  if (polyline == nullptr)
    return;
  const QVRxClass* cls = QVDb2dVertex::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  QVGePoint3d placed(m_position.x, m_position.y, polyline->elevation());
  QVDB::WriteXmlDump(filer, placed, L"Elevation", 10);
  filer.WriteDouble(m_startWidth, L"StartWidth", -1, false);
  filer.WriteDouble(m_endWidth, L"EndWidth", -1, false);
  filer.WriteDouble(m_bulge, L"Bulge", -1, false);
  if (m_vertexId != 0)
    filer.WriteInt32(m_vertexId, L"VertexId", -1, false);
  filer.WriteUInt8(m_flags, L"VertexFlags", -1, false);
  filer.WriteDouble(m_tangent, L"TangentDir", -1, false);
}
