/*
 * Keeps and files the four signed vertex numbers that make up one face of a polyface mesh. A
 * number's size names the vertex and its sign tells whether the edge starting there is shown, so
 * the numbers pass through filing with their signs untouched. DWG holds the four numbers directly
 * after the common data, while DXF wraps them in the groups of an ordinary vertex, which are
 * written as constants and thrown away on reading.
 */
#include "Curves/DbFaceRecordImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbFaceRecord.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbFaceRecord";
constexpr wchar_t kXmlName[] = L"QvDbFaceRecord";
// Before R12 the dummy point of a vertex has no z.
constexpr int kFirst3dPointVersion = 12;
// The vertex flags of a polyface mesh's face.
constexpr short kFaceRecordFlags = 128;

}  // namespace

QVDbFaceRecordImpl::QVDbFaceRecordImpl() = default;

QVDbFaceRecordImpl::~QVDbFaceRecordImpl() = default;

QVDbFaceRecordImpl* QVDbFaceRecordImpl::getImpl(const QVDbFaceRecord* record) {
  return dynamic_cast<QVDbFaceRecordImpl*>(QVDbObjectImpl::getImpl(record));
}

void QVDbFaceRecordImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbEntityImpl::deepCopy(source);
  // Another class of source gives only the common data, and the numbers here stay unchanged.
  if (const auto* record = dynamic_cast<const QVDbFaceRecordImpl*>(source))
    for (unsigned short i = 0; i < kIndexCount; ++i)
      m_vertices[i] = record->m_vertices[i];
}

QVDB::ErrorStatus QVDbFaceRecordImpl::getVertexAt(unsigned short index, short& vertex) const {
  // The output is assigned only after this test, so a caller's variable survives a bad index.
  if (index >= kIndexCount)
    return QVDB::eInvalidFaceVertexIndex;
  vertex = m_vertices[index];
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFaceRecordImpl::isEdgeVisibleAt(unsigned short index, bool& visible) const {
  if (index >= kIndexCount)
    return QVDB::eInvalidFaceVertexIndex;
  // Zero, the mark of an unused place, counts as not visible too. Numbers 1, -2, 3, 0 answer true,
  // false, true, false.
  visible = m_vertices[index] > 0;
  return QVDB::eOk;
}

// The number is stored as given, sign included; neither its range nor the existence of such a
// vertex is checked.
QVDB::ErrorStatus QVDbFaceRecordImpl::setVertexAt(unsigned short index, short vertex) {
  if (index >= kIndexCount)
    return QVDB::eInvalidFaceVertexIndex;
  m_vertices[index] = vertex;
  return QVDB::eOk;
}

// ============================================================ filing

QVDB::ErrorStatus QVDbFaceRecordImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The numbers have no count or marker in the record, so reading and writing must both take
  // exactly four, in array order.
  for (short& vertex : m_vertices)
    vertex = filer->ReadInt16();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFaceRecordImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  for (short vertex : m_vertices)
    filer->WriteInt16(vertex);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFaceRecordImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // With no subclass data of its own the record is still accepted, and the numbers keep their
  // values.
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  readGroups(filer, [&](int code) {
    switch (code) {
      case 10: {
        // The values of the vertex groups mean nothing for a face, but they must be read so that
        // the filer moves on to the next group.
        QVGePoint3d ignored;
        filer->ReadPoint3d(ignored);
        return true;
      }
      case 40:
      case 41:
      case 42:
      case 50:
        filer->ReadDouble();
        return true;
      case 70:
        filer->ReadInt16();
        return true;
      case 71:
      case 72:
      case 73:
      case 74:
        // Group 73 lands in place 2. A group that is absent leaves its place as it was, 0 in a new
        // record.
        m_vertices[code - 71] = filer->ReadInt16();
        return true;
      default:
        // False tells readGroups that the code was not handled here.
        return false;
    }
  });
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFaceRecordImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDbEntityImpl::dxfOutFields(filer);
  filer->WriteSubclassMarker(kSubclass);
  if (filer->versionFrom(kFirst3dPointVersion))
    filer->WritePoint3d(10, QVGePoint3d(0.0, 0.0, 0.0), QVDbDxfFiler::kDefaultPrecision);
  else
    filer->WritePoint2d(10, QVGePoint2d(0.0, 0.0), QVDbDxfFiler::kDefaultPrecision);
  // Only a bag receives the groups 40, 41, 42 and 50, each with 0. They are written in two parts
  // to keep group 70 between them.
  const bool bag = filer->filerType() == QVDB::kBagFiler;
  if (bag) {
    filer->WriteDouble(40, 0.0, QVDbDxfFiler::kDefaultPrecision);
    filer->WriteDouble(41, 0.0, QVDbDxfFiler::kDefaultPrecision);
    filer->WriteDouble(42, 0.0, QVDbDxfFiler::kDefaultPrecision);
  }
  filer->WriteInt16(70, kFaceRecordFlags);
  if (bag)
    filer->WriteDouble(50, 0.0, QVDbDxfFiler::kDefaultPrecision);
  filer->WriteInt16(71, m_vertices[0]);
  filer->WriteInt16(72, m_vertices[1]);
  filer->WriteInt16(73, m_vertices[2]);
  // A triangle 1, -2, 3, 0 ends with group 73. The test is for zero and not for a positive number,
  // since a negative fourth number is a real vertex with a hidden edge.
  if (m_vertices[3] != 0)
    filer->WriteInt16(74, m_vertices[3]);
  return QVDB::eOk;
}

void QVDbFaceRecordImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbFaceRecord::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  // The four entries share one name and carry no group code of their own, so their order alone
  // tells them apart.
  for (short& vertex : m_vertices)
    filer.WriteInt16(vertex, L"Vertex", -1, false);
}

// ============================================================ load

void QVDbFaceRecordImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  // The common conversion goes first, so the colour set again below is the one it leaves behind.
  QVDbEntityImpl::convertOnLoad(object, type, version);
  if (hasXDataStore())
    setColor(color(), false);
}
