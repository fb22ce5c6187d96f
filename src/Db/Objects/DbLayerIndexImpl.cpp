/*
 * Files the entries of a layer index, each a layer name, an id buffer and a count, and dumps them
 * as XML. Every form first handles the general index's part with the date. DWG puts a total before
 * the entries and files them for two kinds of filer only; DXF has no total and ends an entry with
 * its count group. The structured XML dump also descends into the id buffers.
 */
#include "Objects/DbLayerIndexImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbLayerIndex.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbLayerIndex";
constexpr int kNameCode = 8;
constexpr int kIdBufferCode = 360;
constexpr int kCountCode = 90;
// An entry takes at least a 32-bit count's two bits, an empty text's two
// and a reference's byte.
constexpr std::uint64_t kMinItemBits = 12;

// True for file filers and id filers. Reading and writing must both ask this: if just one did, the
// reader would take unrelated data for a count, or leave entries unread in the stream.
bool carriesEntries(const QVDbFiler* filer) {
  return filer->filerType() == QVDB::kFileFiler || filer->filerType() == QVDB::kIdFiler;
}

}  // namespace

QVDbLayerIndexImpl::~QVDbLayerIndexImpl() = default;

QVDbLayerIndexImpl* QVDbLayerIndexImpl::getImpl(const QVDbLayerIndex* index) {
  // Unchecked downcast: the index must carry a QVDbLayerIndexImpl.
  return static_cast<QVDbLayerIndexImpl*>(QVDbObjectImpl::getImpl(index));
}

// --- DWG: after the index's part the count, then per entry its count, its
// layer and its id buffer.

QVDB::ErrorStatus QVDbLayerIndexImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbIndexImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The writer puts nothing in such a stream, so there is no count to read, and the index ends up
  // empty rather than keeping old entries.
  if (!carriesEntries(filer)) {
    m_items.clear();
    return QVDB::eOk;
  }
  const int count = filer->ReadInt32();
  // The sign test guards the cast, which would turn a negative count into a huge one. With 12 bits
  // as the least per entry, a count of 100 needs 1200 bits of data; a damaged count is refused
  // here, before the array is sized by it.
  if (count < 0 || !filer->bitsCover(static_cast<std::uint64_t>(count), kMinItemBits)) {
    Log::Get("core")->error(QVDB::DbMessages::kCountBeyondDataLog, "layer index",
                            static_cast<unsigned long long>(objectId().handle()), static_cast<long long>(count));
    // The old entries are still in place, but the date has already been read by the base call.
    return QVDB::eDwgObjectImproperlyRead;
  }
  m_items.clear();
  // Sized up front, so the loop below fills existing entries in place.
  m_items.resize(static_cast<unsigned>(count), Item());
  for (Item& item : m_items) {
    // Count, name, buffer is the order dwgOutFields() writes; changing it on one side shifts all
    // later reads.
    item.count = filer->ReadInt32();
    item.name = filer->ReadString();
    // A hard ownership reference: the id buffer belongs to this index.
    item.idBuffer = filer->ReadHardOwnershipId();
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLayerIndexImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbIndexImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Ends after the date for other filers, matching the early return in dwgInFields().
  if (!carriesEntries(filer))
    return QVDB::eOk;
  filer->WriteInt32(static_cast<int>(m_items.size()));
  for (const Item& item : m_items) {
    filer->WriteInt32(item.count);
    filer->WriteString(item.name);
    filer->WriteHardOwnershipId(item.idBuffer);
  }
  return QVDB::eOk;
}

// --- DXF: 100 "AcDbLayerIndex", then per entry 8 the layer, 360 the id
// buffer and 90 the count.

QVDB::ErrorStatus QVDbLayerIndexImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbIndexImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without the marker the entries are left alone and the read succeeds.
  if (!filer->AtSubclassData(QVDB::String(kSubclass)))
    return QVDB::eOk;
  // Collects the groups of one entry until its count arrives.
  Item current;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case kNameCode:
        current.name = filer->ReadString();
        break;
      case kIdBufferCode:
        current.idBuffer = filer->ReadObjectId();
        break;
      case kCountCode:
        current.count = filer->ReadInt32();
        // The count closes an entry, so it must come last. The groups 8 "A", 360 X, 90 3, 8 "B",
        // 360 Y, 90 5 give (A, X, 3) and (B, Y, 5); a name or buffer with no 90 after it adds no
        // entry.
        m_items.push_back(current);
        break;
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLayerIndexImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbIndexImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(QVDB::String(kSubclass));
  for (const Item& item : m_items) {
    // The order 8, 360, 90 matters: the reader stores the entry on the 90, so a group written
    // after it would land in the next one.
    filer->WriteName(kNameCode, item.name);
    filer->WriteObjectId(kIdBufferCode, item.idBuffer);
    filer->WriteInt32(kCountCode, item.count);
  }
  return QVDB::eOk;
}

void QVDbLayerIndexImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbIndexImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(isA()->xmlName().c_str(), L"SubclassMarker", 100, false);
  filer.WriteUInt32(m_items.size(), L"EntriesSize", -1, false);
  const bool structured = filer.IsStructuredForm();
  for (Item& item : m_items) {
    IQVXmlDBFiler* entry = filer.AddChildFiler(L"Entry");
    // Without a child filer this entry is left out and the dump goes on with the next.
    if (entry == nullptr)
      continue;
    QVDB::WriteXmlDumpName(*entry, item.name, L"Name", kNameCode);
    QVDbObjectId id = item.idBuffer;
    QVDB::WriteXmlDump(*entry, id, L"Id", kIdBufferCode);
    std::int32_t count = item.count;
    entry->WriteInt32(count, L"Entries", kCountCode, false);
    // The flat form stops at name, id and count; only the structured one nests the buffer's own
    // dump.
    if (!structured)
      continue;
    // A null result, from an id that opens nothing or an object of another kind, simply leaves the
    // entry without a nested dump.
    auto* buffer = dynamic_cast<QVDbObject*>(item.idBuffer.openObject());
    if (buffer == nullptr || buffer->isA() == nullptr)
      continue;
    // The child is named after the opened object's actual class, and the virtual dump call writes
    // that object's own fields into it.
    if (IQVXmlDBFiler* child = entry->AddChildFiler(buffer->isA()->xmlName().c_str()))
      buffer->WriteXmlDump(*child);
  }
}

QVDbFilteredBlockIterator* QVDbLayerIndexImpl::newIterator(const QVDbFilter*) const {
  QV_NOT_IMPLEMENTED("newIterator");
}
