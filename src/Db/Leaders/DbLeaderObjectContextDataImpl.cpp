/*
 * Reads and writes the geometry a leader has at one annotation scale. The DWG form goes by
 * position, so reader and writer must keep the same fields in the same order after the base
 * class's part. The DXF form goes by group codes, and XML is only written here. The DWG reader can
 * stop with an error before it changes a vertex, while the DXF reader clears the vertices at once.
 */
#include "Leaders/DbLeaderObjectContextDataImpl.h"

#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbLeaderObjectContextData.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

// Three doubles of at least two bits each.
constexpr std::uint64_t kLeastPointBits = 6;

}  // namespace

QVDbLeaderObjectContextDataImpl::QVDbLeaderObjectContextDataImpl() = default;

QVDbLeaderObjectContextDataImpl::~QVDbLeaderObjectContextDataImpl() = default;

QVDbLeaderObjectContextDataImpl* QVDbLeaderObjectContextDataImpl::getImpl(const QVDbLeaderObjectContextData* data) {
  // The cast is not checked: a QVDbLeaderObjectContextData built on a given impl must have been
  // given one of this class.
  return static_cast<QVDbLeaderObjectContextDataImpl*>(QVDbObjectImpl::getImpl(data));
}

// After the common fields: the vertex count and the vertices, x direction,
// hook flag, block offset, text offset.
QVDB::ErrorStatus QVDbLeaderObjectContextDataImpl::dwgInContextData(QVDbDwgFiler* filer) {
  QVDB::ErrorStatus status = QVDbAnnotScaleObjectContextDataImpl::dwgInContextData(filer);
  if (status != QVDB::eOk)
    return status;
  const short count = filer->ReadInt16();
  // A count that the data left cannot back is refused before memory is taken for it: 4 vertices
  // need at least 24 bits.
  status = QVDB::checkDwgCount(*this, filer, count, kLeastPointBits, "leader context data");
  if (status != QVDB::eOk)
    return status;
  m_vertices.clear();
  m_vertices.resize(static_cast<unsigned>(count), QVGePoint3d());
  for (QVGePoint3d& vertex : m_vertices)
    vertex = filer->ReadPoint3d();
  m_xDirection = filer->ReadVector3d();
  m_hookLineOnXDirection = filer->ReadBool();
  m_blockOffset = filer->ReadVector3d();
  m_textOffset = filer->ReadVector3d();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLeaderObjectContextDataImpl::dwgOutContextData(QVDbDwgFiler* filer) const {
  QVDbAnnotScaleObjectContextDataImpl::dwgOutContextData(filer);
  // The count has to precede the vertices, since the reader sizes its array by it.
  filer->WriteInt16(static_cast<short>(m_vertices.size()));
  for (const QVGePoint3d& vertex : m_vertices)
    filer->WritePoint3d(vertex);
  filer->WriteVector3d(m_xDirection);
  filer->WriteBool(m_hookLineOnXDirection);
  filer->WriteVector3d(m_blockOffset);
  filer->WriteVector3d(m_textOffset);
  return QVDB::eOk;
}

void QVDbLeaderObjectContextDataImpl::xmlOutContextData(IQVXmlDBFiler& filer) {
  QVDbAnnotScaleObjectContextDataImpl::xmlOutContextData(filer);
  QVDB::writeContextMarker(filer, QVDbLeaderObjectContextData::desc(), L"QvDbLeaderObjectContextData");
  filer.WriteUInt32(m_vertices.size(), L"PointsSize", -1, false);
  for (QVGePoint3d& vertex : m_vertices)
    QVDB::WriteXmlDump(filer, vertex, L"Point", -1);
  QVDB::WriteXmlDump(filer, m_xDirection, L"XDir", -1);
  filer.WriteBool(m_hookLineOnXDirection, L"HooklineOnXDir", -1, false);
  QVDB::WriteXmlDump(filer, m_blockOffset, L"OffsetToBlkInsPt", -1);
  QVDB::WriteXmlDump(filer, m_textOffset, L"TextOffset", -1);
}

QVDB::ErrorStatus QVDbLeaderObjectContextDataImpl::dxfInFieldsEx(QVDbDxfFiler* filer) {
  m_vertices.clear();
  // Order matters only among the 10 groups, whose vertices are appended as they come. A field
  // whose group is absent keeps the value it had, and unknown codes are passed over.
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 10: {
        QVGePoint3d vertex;
        filer->ReadPoint3d(vertex);
        m_vertices.push_back(vertex);
        break;
      }
      case 11: filer->ReadVector3d(m_xDirection); break;
      case 12: filer->ReadVector3d(m_blockOffset); break;
      case 13: filer->ReadVector3d(m_textOffset); break;
      case 70: filer->ReadInt16(); break;
      case 290: m_hookLineOnXDirection = filer->ReadBool(); break;
      default: break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLeaderObjectContextDataImpl::dxfOutFieldsEx(QVDbDxfFiler* filer) const {
  filer->WriteInt16(70, static_cast<short>(m_vertices.size()));
  for (const QVGePoint3d& vertex : m_vertices)
    filer->WritePoint3d(10, vertex);
  filer->WriteVector3d(11, m_xDirection);
  filer->WriteBool(290, m_hookLineOnXDirection);
  filer->WriteVector3d(12, m_blockOffset);
  filer->WriteVector3d(13, m_textOffset);
  return QVDB::eOk;
}
