/*
 * Keeps the ids of a field list in order and without duplicates, and files them in DWG, DXF and
 * XML. An array holds the order and an index maps each id to its position; addField, removeField
 * and clear change both together. DWG reading adds ids directly, while DXF reading collects
 * handles first and turns them into ids later, through the same addField.
 */
#include "Text/DbFieldListImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbDxfLoader.h>
#include <QV/Db/DbFieldList.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"

#include <memory>

namespace {

constexpr wchar_t kIdSetSubclass[] = L"AcDbIdSet";
constexpr wchar_t kSubclass[] = L"AcDbFieldList";
constexpr int kCountCode = 90;
constexpr int kIdCode = 330;
// A reference takes at least a byte.
constexpr std::uint64_t kMinIdBits = 8;
// From this version on the list ends its object in DXF.
constexpr int kEndsObjectFrom = 28;
// The first version whose files hold fields (AC1018).
constexpr int kFirstVersionWithFields = 24;

// The handles a DXF list names, turned into ids of the list's database once
// the drawing is read.
class HandleListresolver : public DelayedLoader {
 public:
  // The list is not owned and must still exist when run is called.
  explicit HandleListresolver(QVDbFieldListImpl* list) : m_list(list) {}

  void add(const QVDbHandle& handle) { m_handles.push_back(handle); }
  bool run() override {
    QVDbDatabase* db = m_list->database();
    // With no database no handle can be looked up; the list stays empty and the loader is still
    // told true.
    if (db == nullptr)
      return true;
    for (const QVDbHandle& handle : m_handles) {
      QVDbObjectId id;
      db->getAcDbObjectId(id, false, handle);
      // A handle that gives no valid id is dropped, so the list may end up shorter than the
      // file's.
      if (id.isValid())
        m_list->addField(id);
    }
    return true;
  }

 private:
  QVArray<QVDbHandle> m_handles;
  QVDbFieldListImpl* m_list;
};

}  // namespace

QVDbFieldListImpl::~QVDbFieldListImpl() = default;

QVDbFieldListImpl* QVDbFieldListImpl::getImpl(const QVDbFieldList* list) {
  // The cast is unchecked and relies on the list having been built with this implementation.
  return static_cast<QVDbFieldListImpl*>(QVDbObjectImpl::getImpl(list));
}

QVDB::ErrorStatus QVDbFieldListImpl::addField(const QVDbObjectId& id) {
  // An id already listed keeps its position, and adding it again is a success.
  if (m_index.count(id) != 0)
    return QVDB::eOk;
  m_index[id] = static_cast<int>(m_ids.size());
  m_ids.push_back(id);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFieldListImpl::removeField(const QVDbObjectId& id) {
  const auto found = m_index.find(id);
  if (found == m_index.end())
    return QVDB::eInvalidObjectId;
  // The position is copied out first, because erasing the entry invalidates the iterator.
  const unsigned at = static_cast<unsigned>(found->second);
  m_index.erase(found);
  m_ids.erase(m_ids.begin() + at);
  // Ids behind the removed one move up by one. Removing B from A, B, C, D leaves C at 1 and D at
  // 2, and the index must follow or later removals would hit the wrong id.
  for (unsigned i = at; i < m_ids.size(); ++i)
    m_index[m_ids[i]] = static_cast<int>(i);
  return QVDB::eOk;
}

void QVDbFieldListImpl::clear() {
  m_ids.clear();
  m_index.clear();
}

// --- DWG: the count, the flag, then the ids.

QVDB::ErrorStatus QVDbFieldListImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  const int count = filer->ReadInt32();
  // The count is checked before the list is cleared, so a damaged record leaves the old ids in
  // place. Three ids ask the filer for 3 times 8 bits.
  if (count < 0 || !filer->bitsCover(static_cast<std::uint64_t>(count), kMinIdBits)) {
    Log::Get("core")->error(QVDB::DbMessages::kCountBeyondDataLog, "field list",
                            static_cast<unsigned long long>(objectId().handle()), static_cast<long long>(count));
    return QVDB::eDwgObjectImproperlyRead;
  }
  clear();
  // The flag sits between the count and the ids and is kept just to be written back there.
  m_flag = filer->ReadBool();
  for (int i = 0; i < count; ++i) {
    const QVDbObjectId id = filer->ReadSoftPointerId();
    // Invalid and repeated ids are consumed but not listed, so fewer than count may remain.
    if (id.isValid())
      addField(id);
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFieldListImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteInt32(static_cast<int>(m_ids.size()));
  filer->WriteBool(m_flag);
  for (const QVDbObjectId& id : m_ids)
    filer->WriteSoftPointerId(id);
  return QVDB::eOk;
}

// --- DXF: 100 "AcDbIdSet", 90 the count, 330 per id, 100 "AcDbFieldList".

QVDB::ErrorStatus QVDbFieldListImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->AtSubclassData(QVDB::String(kIdSetSubclass)))
    return QVDB::eOk;
  // Cleared once the id set is found; without that marker the old ids stay.
  clear();
  auto resolver = std::make_unique<HandleListresolver>(this);
  // Each 330 is collected and other groups, the count among them, are passed over.
  while (!filer->atEOF())
    if (filer->nextItem() == kIdCode)
      resolver->add(filer->ReadHandle());
  // The resolver looks handles up in the list's database, so it has to be set before run.
  if (filer->database() != nullptr)
    setDatabase(filer->database());
  // During the loading of a drawing, objects named by the handles may not exist yet, so the loader
  // gets the resolver and owns it from then on. Otherwise it runs at once and is freed on return.
  if (auto* loader = dynamic_cast<QVDbDxfLoader*>(filer->controller()))
    loader->addDelayedLoader(resolver.release());
  else
    resolver->run();
  // The marker is tested first so that it is consumed in older versions too; the end of the object
  // is asked for from version 28 on.
  if (filer->AtSubclassData(QVDB::String(kSubclass)) && filer->versionFrom(kEndsObjectFrom))
    filer->atEndOfObject();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFieldListImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(QVDB::String(kIdSetSubclass));
  // Files up to R2000 hold no fields (a save to them leaves every one out):
  // the list names none of them.
  const bool withFields = filer->versionFrom(kFirstVersionWithFields);
  // The count has to match the ids that follow: three ids give 90 with 3 from version 24 on, and
  // 90 with 0 and no 330 below it.
  filer->WriteInt32(kCountCode, withFields ? static_cast<int>(m_ids.size()) : 0);
  if (withFields)
    for (const QVDbObjectId& id : m_ids)
      filer->WriteObjectId(kIdCode, id);
  filer->WriteSubclassMarker(QVDB::String(kSubclass));
  return QVDB::eOk;
}

void QVDbFieldListImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  // Mirrors the version test in dxfOutFields: an object is named when its ids are about to be left
  // out. An empty list loses nothing, and dwgOutFields writes the ids whatever the version.
  if (type == QVDB::kDxf && static_cast<int>(version) < kFirstVersionWithFields && !m_ids.empty())
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  QVDbObjectImpl::convertOnSave(object, type, version);
}

void QVDbFieldListImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(isA()->xmlName().c_str(), L"SubclassMarker", 100, false);
  filer.WriteUInt32(m_ids.size(), L"FieldListSize", -1, false);
  for (QVDbObjectId id : m_ids)
    QVDB::WriteXmlDump(filer, id, L"FieldId", -1);
}
