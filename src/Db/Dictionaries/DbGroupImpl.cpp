/*
 * Keeps the member ids of a group and files them with a description and two settings. append() and
 * the DXF reader both test has() before adding an id, and both can make the group a persistent
 * reactor of the entity, so that the entity notifies it. Erased members stay in the list and are
 * filtered out when ids are listed, written to DXF or dumped, whereas DWG output passes the whole
 * list to the filer.
 */
#include "Dictionaries/DbGroupImpl.h"

#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbGroup";
constexpr wchar_t kXmlName[] = L"QvDbGroup";
constexpr int kDescriptionCode = 300;
constexpr int kFlagsCode = 70;
constexpr int kSelectableCode = 71;
constexpr int kEntityCode = 340;

// Null is tested first, so isErased() is never asked of a null id.
bool isLive(const QVDbObjectId& id) { return !id.isNull() && !id.isErased(); }

}  // namespace

QVDbGroupImpl::~QVDbGroupImpl() = default;

QVDbGroupImpl* QVDbGroupImpl::getImpl(const QVDbObject* group) {
  return static_cast<QVDbGroupImpl*>(QVDbObjectImpl::getImpl(group));
}

bool QVDbGroupImpl::has(const QVDbObjectId& id) const { return m_entityIds.contains(id); }

// Opens the entity for writing, so it must be open to that at the time of the call. The group
// needs its own id by then, since that id is what gets registered.
void QVDbGroupImpl::becomeReactorOf(const QVDbObjectId& id) const {
  id.safeOpenObject<QVDbObject>(QVDB::kForWrite)->addPersistentReactor(objectId());
}

QVDB::ErrorStatus QVDbGroupImpl::append(const QVDbObjectId& id) {
  if (has(id))
    return QVDB::eAlreadyInGroup;
  m_entityIds.push_back(id);
  // A group without an id has nothing to register, so the member is recorded without a reactor
  // link.
  if (!objectId().isNull())
    becomeReactorOf(id);
  return QVDB::eOk;
}

unsigned QVDbGroupImpl::allEntityIds(QVDbObjectIdArray& ids) const {
  ids.clear();
  // Room for the full list; with 5 ids held, 2 of them erased, 3 are returned.
  ids.reserve(m_entityIds.size());
  for (const QVDbObjectId& id : m_entityIds)
    if (isLive(id))
      ids.push_back(id);
  return ids.size();
}

QVDB::ErrorStatus QVDbGroupImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->ReadString(m_description);
  m_flags = filer->ReadInt16();
  // Only positive values count as selectable here, while the DXF reader takes any nonzero value;
  // both writers put out 1 or 0.
  m_selectable = filer->ReadInt16() > 0;
  filer->ReadHardPointerIdArray(m_entityIds, false);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbGroupImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteString(m_description);
  filer->WriteInt16(m_flags);
  filer->WriteInt16(m_selectable ? 1 : 0);
  filer->WriteHardPointerIdArray(m_entityIds);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbGroupImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Files without subclass markers carry only the common groups.
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case kFlagsCode:
        m_flags = filer->ReadInt16();
        break;
      case kSelectableCode:
        m_selectable = filer->ReadInt16() != 0;
        break;
      case kDescriptionCode:
        m_description = filer->ReadString();
        break;
      case kEntityCode: {
        const QVDbObjectId id = filer->ReadObjectId();
        // A repeated id is skipped, so the 340 groups A, B, A leave A, B.
        if (has(id))
          break;
        m_entityIds.push_back(id);
        // Reactors are linked only for a bag filer and a group that has an id; other DXF reads
        // leave the entities untouched.
        if (filer->filerType() == QVDB::kBagFiler && !objectId().isNull())
          becomeReactorOf(id);
        break;
      }
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbGroupImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteString(kDescriptionCode, m_description);
  filer->WriteInt16(kFlagsCode, m_flags);
  filer->WriteInt16(kSelectableCode, m_selectable ? 1 : 0);
  for (const QVDbObjectId& id : m_entityIds)
    if (isLive(id))
      filer->WriteObjectId(kEntityCode, id);
  return QVDB::eOk;
}

void QVDbGroupImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(kXmlName, L"SubclassMarker", 100, false);
  QVDB::WriteXmlDump(filer, m_description, L"Description", kDescriptionCode);
  QVDB::WriteXmlDump(filer, m_flags, L"Flags", kFlagsCode);
  filer.WriteBool(m_selectable, L"Selectable", kSelectableCode, false);
  // Counts every id held, erased ones included, so it can be larger than the number of EntityId
  // items after it.
  filer.WriteUInt32(m_entityIds.size(), L"EntitiesSize", -1, false);
  for (QVDbObjectId id : m_entityIds)
    if (isLive(id))
      QVDB::WriteXmlDump(filer, id, L"EntityId", kEntityCode);
}
