/*
 * Files a path made of object ids, a subentity type, an index and xref handles to DWG, DXF and the
 * XML dump. A path without ids counts as empty: its type, index and handles are then neither
 * written nor read. The DWG fields carry no tags, so dwgIn and dwgOut must keep the same order.
 */
#include <QV/Db/DbXRefFullSubentPath.h>

#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr int kIdCode = 331;
constexpr int kSubentTypeCode = 73;
constexpr int kIndexCode = 91;
constexpr int kXrefHandleCode = 301;
// A reference takes at least a byte, a text at least its length's two bits.
constexpr std::uint64_t kMinIdBits = 8;
constexpr std::uint64_t kMinTextBits = 2;
// Wide enough for a 64-bit handle's digits and the terminator.
constexpr size_t kHandleTextSize = 17;

QVDB::String handleText(const QVDbHandle& handle) {
  wchar_t text[kHandleTextSize] = {};
  handle.getIntoAsciiBuffer(text, kHandleTextSize);
  return QVDB::String(text);
}

// Stops a damaged count before the loops take memory for it: 1,000 ids of at least 8 bits need
// 8,000 bits of data still to come. A negative count is refused without asking the filer.
bool countFits(QVDbDwgFiler* filer, int count, std::uint64_t bitsEach) {
  if (count >= 0 && filer->bitsCover(static_cast<std::uint64_t>(count), bitsEach))
    return true;
  Log::Get("core")->error(QVDB::DbMessages::kSubentPathCountBeyondDataLog, static_cast<long long>(count));
  return false;
}

}  // namespace

// Adds to the lists without clearing them, so it expects a fresh path. After a failure the ids
// read so far remain.
QVDB::ErrorStatus QVDbXRefFullSubentPath::dwgIn(QVDbDwgFiler* filer) {
  const int ids = filer->ReadInt32();
  if (ids == 0)
    return QVDB::eOk;
  if (!countFits(filer, ids, kMinIdBits))
    return QVDB::eDwgObjectImproperlyRead;
  for (int i = 0; i < ids; ++i)
    m_objectIds.push_back(filer->ReadSoftPointerId());
  setSubentType(filer->ReadInt32());
  setIndex(filer->ReadInt32());
  const int handles = filer->ReadInt32();
  if (!countFits(filer, handles, kMinTextBits))
    return QVDB::eDwgObjectImproperlyRead;
  // The handles are stored as text, the form handleText gives them in dwgOut, and not as
  // references.
  for (int i = 0; i < handles; ++i)
    m_xrefHandles.push_back(QVDbHandle(filer->ReadString()));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbXRefFullSubentPath::dwgOut(QVDbDwgFiler* filer) const {
  filer->WriteInt32(static_cast<int>(m_objectIds.size()));
  if (m_objectIds.size() == 0)
    return QVDB::eOk;
  for (const QVDbObjectId& id : m_objectIds)
    filer->WriteSoftPointerId(id);
  filer->WriteInt32(m_subentType);
  filer->WriteInt32(m_index);
  filer->WriteInt32(static_cast<int>(m_xrefHandles.size()));
  for (const QVDbHandle& handle : m_xrefHandles)
    filer->WriteString(handleText(handle));
  return QVDB::eOk;
}

// base is added to each group code: with 0 the ids go out as 331, with 10 as 341 and the subentity
// type as 83. No counts are written.
QVDB::ErrorStatus QVDbXRefFullSubentPath::dxfOut(QVDbDxfFiler* filer, int base) const {
  if (m_objectIds.size() == 0)
    return QVDB::eOk;
  for (const QVDbObjectId& id : m_objectIds)
    filer->WriteObjectId(kIdCode + base, id);
  filer->WriteInt16(kSubentTypeCode + base, m_subentType);
  filer->WriteInt32(kIndexCode + base, m_index);
  for (const QVDbHandle& handle : m_xrefHandles)
    filer->WriteString(kXrefHandleCode + base, handleText(handle));
  return QVDB::eOk;
}

void QVDbXRefFullSubentPath::WriteXmlDump(IQVXmlDBFiler& filer) {
  IQVXmlDBFiler* child = filer.AddChildFiler(L"QvDbXRefFullSubentPath");
  if (child == nullptr)
    return;
  const std::uint32_t ids = m_objectIds.size();
  child->WriteUInt32(ids, L"ObjectIdsSize", -1, false);
  if (ids == 0)
    return;
  for (QVDbObjectId& id : m_objectIds)
    QVDB::WriteXmlDump(*child, id, L"ObjectId", -1);
  child->WriteInt16(m_subentType, L"SubentType", -1, false);
  child->WriteInt32(m_index, L"Index", -1, false);
  const std::uint32_t handles = m_xrefHandles.size();
  child->WriteUInt32(handles, L"XRefHandlesSize", -1, false);
  for (const QVDbHandle& handle : m_xrefHandles) {
    std::uint64_t value = handle;
    child->WriteDbHandle(value, L"XRefHandle", -1, false);
  }
}
