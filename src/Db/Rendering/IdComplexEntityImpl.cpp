#include "Rendering/IdComplexEntityImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/IdComplexEntity.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <algorithm>

namespace {

constexpr wchar_t kXmlName[] = L"QvIdComplexEntity";
// The least bits a record takes: each double at least two.
constexpr unsigned kLineBits = 12;
constexpr unsigned kCircleBits = 14;
constexpr unsigned kArcBits = 22;

void read(QVDbDwgFiler* filer, QVIdComplexEntityImpl::LineData& line) {
  line.point1 = filer->ReadPoint3d();
  line.point2 = filer->ReadPoint3d();
  line.unknownId = filer->ReadSoftPointerId();
}

void read(QVDbDwgFiler* filer, QVIdComplexEntityImpl::CircleData& circle) {
  circle.point = filer->ReadPoint3d();
  circle.vector = filer->ReadVector3d();
  circle.radius = filer->ReadDouble();
}

void read(QVDbDwgFiler* filer, QVIdComplexEntityImpl::ArcData& arc) {
  arc.point = filer->ReadPoint3d();
  arc.normal = filer->ReadVector3d();
  arc.radius = filer->ReadDouble();
  arc.startVector = filer->ReadVector3d();
  arc.sweep = filer->ReadDouble();
}

void write(QVDbDwgFiler* filer, const QVIdComplexEntityImpl::LineData& line) {
  filer->WritePoint3d(line.point1);
  filer->WritePoint3d(line.point2);
  filer->WriteSoftPointerId(line.unknownId);
}

void write(QVDbDwgFiler* filer, const QVIdComplexEntityImpl::CircleData& circle) {
  filer->WritePoint3d(circle.point);
  filer->WriteVector3d(circle.vector);
  filer->WriteDouble(circle.radius);
}

void write(QVDbDwgFiler* filer, const QVIdComplexEntityImpl::ArcData& arc) {
  filer->WritePoint3d(arc.point);
  filer->WriteVector3d(arc.normal);
  filer->WriteDouble(arc.radius);
  filer->WriteVector3d(arc.startVector);
  filer->WriteDouble(arc.sweep);
}

// One group: its count, then that many records appended to `records`;
// false, nothing appended, for a count the data left cannot hold.
template <class Record>
bool readGroup(QVDbDwgFiler* filer, QVArray<Record>& records, unsigned bitsEach, std::uint32_t& count,
               const QVDbObjectId& self) {
  count = static_cast<std::uint32_t>(filer->ReadInt32());
  if (!filer->bitsCover(count, bitsEach)) {
    Log::Get("core")->error(QVDB::DbMessages::kCountBeyondDataLog, "documentation-view complex entity",
                            static_cast<unsigned long long>(self.handle()), static_cast<long long>(count));
    return false;
  }
  records.reserve(records.size() + count);
  for (std::uint32_t i = 0; i < count; ++i) {
    Record record;
    read(filer, record);
    records.push_back(record);
  }
  return true;
}

template <class Record>
void writeGroup(QVDbDwgFiler* filer, const QVArray<Record>& records, std::uint32_t from, std::uint32_t to) {
  filer->WriteInt32(static_cast<int>(to - from));
  for (std::uint32_t i = from; i < to; ++i)
    write(filer, records[i]);
}

std::uint32_t sizeOf(unsigned size) { return static_cast<std::uint32_t>(size); }

}  // namespace

QVIdComplexEntityImpl::QVIdComplexEntityImpl() = default;

QVIdComplexEntityImpl::~QVIdComplexEntityImpl() = default;

QVDB::ErrorStatus QVIdComplexEntityImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_lines.clear();
  m_arcs.clear();
  m_circles.clear();
  m_leadingLines = m_leadingArcs = m_leadingCircles = 0;
  std::uint32_t count = 0;
  const QVDbObjectId self = objectId();
  const bool whole = readGroup(filer, m_lines, kLineBits, m_leadingLines, self) &&
                     readGroup(filer, m_circles, kCircleBits, m_leadingCircles, self) &&
                     readGroup(filer, m_arcs, kArcBits, m_leadingArcs, self) &&
                     readGroup(filer, m_lines, kLineBits, count, self) &&
                     readGroup(filer, m_circles, kCircleBits, count, self) &&
                     readGroup(filer, m_arcs, kArcBits, count, self);
  if (whole)
    return QVDB::eOk;
  // A leading count never exceeds its list.
  m_leadingLines = std::min(m_leadingLines, sizeOf(m_lines.size()));
  m_leadingCircles = std::min(m_leadingCircles, sizeOf(m_circles.size()));
  m_leadingArcs = std::min(m_leadingArcs, sizeOf(m_arcs.size()));
  return QVDB::eDwgObjectImproperlyRead;
}

QVDB::ErrorStatus QVIdComplexEntityImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  writeGroup(filer, m_lines, 0, m_leadingLines);
  writeGroup(filer, m_circles, 0, m_leadingCircles);
  writeGroup(filer, m_arcs, 0, m_leadingArcs);
  writeGroup(filer, m_lines, m_leadingLines, sizeOf(m_lines.size()));
  writeGroup(filer, m_circles, m_leadingCircles, sizeOf(m_circles.size()));
  writeGroup(filer, m_arcs, m_leadingArcs, sizeOf(m_arcs.size()));
  return QVDB::eOk;
}

void QVIdComplexEntityImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVIdComplexEntity::desc();
  writeVportId(filer, cls != nullptr ? cls->xmlName().c_str() : kXmlName);
  filer.WriteUInt32(m_leadingLines, L"LogLineData", -1, false);
  filer.WriteUInt32(m_leadingArcs, L"LogArcData", -1, false);
  filer.WriteUInt32(m_leadingCircles, L"LogCircleData", -1, false);
  for (LineData& line : m_lines) {
    IQVXmlDBFiler* child = filer.AddChildFiler(L"LineData");
    if (child == nullptr)
      continue;
    QVDB::WriteXmlDump(*child, line.point1, L"Point1", -1);
    QVDB::WriteXmlDump(*child, line.point2, L"Point2", -1);
    std::uint64_t handle = line.unknownId.isNull() ? 0 : static_cast<std::uint64_t>(line.unknownId.handle());
    child->WriteDbHandle(handle, L"UnknownId", -1, false);
  }
  for (ArcData& arc : m_arcs) {
    IQVXmlDBFiler* child = filer.AddChildFiler(L"ArcData");
    if (child == nullptr)
      continue;
    QVDB::WriteXmlDump(*child, arc.point, L"Point", -1);
    QVDB::WriteXmlDump(*child, arc.normal, L"Vector1", -1);
    child->WriteDouble(arc.radius, L"Double1", -1, false);
    QVDB::WriteXmlDump(*child, arc.startVector, L"Vector2", -1);
    child->WriteDouble(arc.sweep, L"Double2", -1, false);
  }
  for (CircleData& circle : m_circles) {
    IQVXmlDBFiler* child = filer.AddChildFiler(L"CircleData");
    if (child == nullptr)
      continue;
    QVDB::WriteXmlDump(*child, circle.point, L"Point", -1);
    QVDB::WriteXmlDump(*child, circle.vector, L"Vector", -1);
    child->WriteDouble(circle.radius, L"Double", -1, false);
  }
}

bool QVIdComplexEntityImpl::subWorldDraw(QVGiWorldDraw* draw) {
  QVGiWorldGeometry& geometry = draw->geometry();
  const QVGeVector3d up(0.0, 0.0, 1.0);
  for (unsigned i = m_leadingLines; i < m_lines.size(); ++i) {
    const QVGePoint3d points[2] = {m_lines[i].point1, m_lines[i].point2};
    geometry.polyline(2, points, &up, -1);
  }
  for (unsigned i = m_leadingArcs; i < m_arcs.size(); ++i) {
    const ArcData& arc = m_arcs[i];
    geometry.circularArc(arc.point, arc.radius, arc.normal, arc.startVector, arc.sweep, kQVGiArcSimple);
  }
  for (unsigned i = m_leadingCircles; i < m_circles.size(); ++i)
    geometry.circle(m_circles[i].point, m_circles[i].radius, m_circles[i].vector);
  return true;
}
