// The block table record's DWG, DXF and XML forms, each after the symbol
// table record's part, in the order of the record's fields.
#include "Blocks/DbBlockTableRecordImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockBegin.h>
#include <QV/Db/DbBlockEnd.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;

constexpr wchar_t kClassName[] = L"AcDbBlockTableRecord";
constexpr wchar_t kBlockRefsGroup[] = L"{BLKREFS";
constexpr wchar_t kGroupEnd[] = L"}";
constexpr wchar_t kModelSpaceName[] = L"*Model_Space";
constexpr wchar_t kPaperSpaceName[] = L"*Paper_Space";

// Fields that R2000 files (AC1500 on) add: the unloaded flag, the reference
// list, the layout, the description and the preview.
constexpr int kFirstR2000 = 22;
// Fields that R2007 files add: insert units, explodability, scaling.
constexpr int kFirstR2007 = 26;

// Markers of the DWG reference list.
constexpr unsigned char kEndOfReferences = 0;
constexpr unsigned char kBlockReferenceMarker = 1;
constexpr unsigned char kNestedXrefMarker = 2;
// Each marker takes a byte of the record.
constexpr unsigned kMarkerBits = 8;

// The log calls take handles in this type.
unsigned long long handleOf(const QVDbObjectId& id) {
  return static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle()));
}

std::uint64_t dumpHandle(const QVDbObjectId& id) { return static_cast<std::uint64_t>(id.handle()); }

// A file keeps no record for an id without object: it is not referred to.
bool inFile(const QVDbObjectId& id, QVDB::FilerType type) {
  // Only the file filer pays for opening the object; for other types the first test already holds
  // and the id passes unopened.
  return type != QVDB::kFileFiler || id.openObject(QVDB::kForRead) != nullptr;
}

// Dumps the object into a child element named after its class.
void dumpChild(IQVXmlDBFiler& filer, QVDbObject* object) {
  // A null object is accepted, so callers can pass the result of an open directly. The element is
  // also left out when the filer gives no child.
  if (object == nullptr || object->isA() == nullptr)
    return;
  if (IQVXmlDBFiler* child = filer.AddChildFiler(object->isA()->xmlName().c_str()))
    object->WriteXmlDump(*child);
}

}  // namespace

// ============================================================ DWG

QVDB::ErrorStatus QVDbBlockTableRecordImpl::dwgInFields(QVDbDwgFiler* filer) {
  QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  const QVDB::FilerType type = filer->filerType();

  // 1. The name with index.
  switch (type) {
    // The string is in the stream only for the types that dwgOutFields writes it for. Files and
    // the two cloning filers start from the stored name, and id translation leaves the member as
    // it is. The lists of types in both methods must change together, or later fields are read
    // from the wrong place.
    case QVDB::kFileFiler:
      m_NameWithIndex = storedName();
      m_status &= static_cast<StatusBits>(~(kStatusLoadedBit | kStatusNeedsCorrection));
      setXrefResolved(false);
      break;
    case QVDB::kDeepCloneFiler:
    case QVDB::kWblockCloneFiler:
      m_NameWithIndex = storedName();
      break;
    case QVDB::kIdXlateFiler:
      break;
    default:
      m_NameWithIndex = filer->ReadString();
      break;
  }
  // 2 to 6. The flags.
  setAnonymous(filer->ReadBool());
  setHasAttributes(filer->ReadBool());
  setXRef(filer->ReadBool());
  setOverlaid(filer->ReadBool());
  if (filer->versionFrom(kFirstR2000)) {
    const bool unloaded = filer->ReadBool();
    m_status = static_cast<StatusBits>(unloaded ? (m_status | kStatusUnloadedRead) : (m_status & ~kStatusUnloadedRead));
  }
  // 7 to 9. The block begin, the entities, the block end.
  m_BlockBeginId = filer->ReadHardOwnershipId();
  // The flags read just above decide what follows: only a block that is neither an external
  // reference nor an overlay has an entity list in the stream. They must therefore be set before
  // this test.
  if (!isXRef() && !isOverlaid()) {
    status = QVDbEntityContainer::dwgInFields(filer);
    if (status != QVDB::eOk)
      return status;
  } else if (type == QVDB::kUndoFiler) {
    // Undo leaves the resolved state alone as long as the external database is attached; the
    // entity list is emptied either way.
    if (!m_pXrefDatabase)
      setXrefResolved(false);
    clearEntityList();
  } else {
    setXrefResolved(false);
    m_status &= static_cast<StatusBits>(~kStatusLoadedBit);
    switch (type) {
      case QVDB::kFileFiler:
        setReferenced(false);
        clearEntityList();
        break;
      case QVDB::kCopyFiler:
      case QVDB::kPageFiler:
        m_status = static_cast<StatusBits>(filer->ReadInt16());
        break;
      case QVDB::kIdXlateFiler:
      case QVDB::kDeepCloneFiler:
      case QVDB::kWblockCloneFiler:
        clearEntityList();
        break;
      default:
        QV_FATAL();
    }
  }
  // This comes after the branches, so the two bits are also cleared from a status just read whole
  // from a copy or page stream. For a memory image, dwgInKeptState sets m_status once more at the
  // end.
  m_status &= static_cast<StatusBits>(~(kStatusXrefBit5 | kStatusXrefBit7));
  m_BlockEndId = filer->ReadHardOwnershipId();
  // 10, 11.
  m_Origin = filer->ReadPoint3d();
  m_FileDependency.setFileName(filer->ReadString(), filer->database(), type == QVDB::kFileFiler);
  // Older streams end here. The layout, description, preview and units keep the values they had,
  // and the closing steps of the method are not reached.
  if (!filer->versionFrom(kFirstR2000))
    return QVDB::eOk;

  // 12 to 16.
  dwgInReferences(filer, status);
  // After a failed list the position in the stream is unknown, and the layout id would be read
  // from the wrong bits.
  if (status != QVDB::eOk)
    return status;
  m_LayoutId = filer->ReadHardPointerId();
  m_Description = filer->ReadString();
  // The size counts bytes, so 1000 needs 8000 bits of data. The sign is tested before the cast,
  // since -1 would become the largest 64-bit value.
  const int size = filer->ReadInt32();
  // A damaged size must not reserve what the data cannot fill.
  if (size < 0 || !filer->bitsCover(static_cast<std::uint64_t>(size), 8)) {
    Log::Get("core")->error(Msg::kPreviewBeyondDataLog, handleOf(objectId()), size);
    return QVDB::eDwgObjectImproperlyRead;
  }
  m_PreviewData.resize(static_cast<unsigned>(size));
  if (size != 0)
    filer->ReadBytes(m_PreviewData.data(), static_cast<unsigned>(size));
  // 17 to 19.
  if (filer->versionFrom(kFirstR2007)) {
    m_InsertUnits = filer->ReadInt16();
    m_Explodable = filer->ReadBool();
    // The byte is read signed and kept unsigned, the reverse of the cast in dwgOutFields: 200
    // travels as -56 and comes back as 200.
    m_BlockScaling = static_cast<std::uint8_t>(filer->ReadInt8());
  }
  // Layout blocks are never anonymous, whatever an old writer said.
  if (type == QVDB::kFileFiler && isAnonymous() && (storedName() == kModelSpaceName || storedName() == kPaperSpaceName))
    setAnonymous(false);
  // This has to come last, as in dwgOutFields: it overwrites the name, the status bits and the
  // references with those the block held, whatever the steps above made of them.
  if (filer->isMemoryImage())
    dwgInKeptState(filer);
  return QVDB::eOk;
}

// What a file's record leaves to the reading (the name's index, the status
// bits, the references, which register themselves as they load), as the
// block holds it.
void QVDbBlockTableRecordImpl::dwgOutKeptState(QVDbDwgFiler* filer) const {
  filer->WriteString(m_NameWithIndex);
  filer->WriteInt16(static_cast<short>(m_status));
  // Erased ids are written as well, unlike in dwgOutReferences, so the count matches the ids that
  // follow.
  filer->WriteInt32(static_cast<int>(m_BlockRefIds.size()));
  for (const QVDbObjectId& id : m_BlockRefIds)
    filer->WriteSoftPointerId(id);
}

void QVDbBlockTableRecordImpl::dwgInKeptState(QVDbDwgFiler* filer) {
  m_NameWithIndex = filer->ReadString();
  m_status = static_cast<StatusBits>(filer->ReadInt16());
  const int count = filer->ReadInt32();
  // dwgInReferences may already have filled the list from the same stream; without clearing, those
  // references would be listed twice.
  m_BlockRefIds.clear();
  // The loop also ends when no bit is left, so a count larger than the data gives a shorter list
  // and no error. A negative count gives an empty one.
  for (int i = 0; i < count && filer->bitsCover(1, 1); ++i)
    m_BlockRefIds.push_back(filer->ReadSoftPointerId());
}

// Reads pairs of marker and id up to the end marker: 1 A, 2 B, 0 gives the block reference A and
// the nested external reference B. The status is written only on failure, so the caller must pass
// it in as eOk.
void QVDbBlockTableRecordImpl::dwgInReferences(QVDbDwgFiler* filer, QVDB::ErrorStatus& status) {
  const QVDB::FilerType type = filer->filerType();
  m_BlockRefIds.clear();
  m_NestedXrefIds.clear();
  try {
    for (;;) {
      // The list must end within the record; a stream stops a read past
      // its data itself.
      if (!filer->bitsCover(1, kMarkerBits))
        throw std::out_of_range(Msg::kOutOfRange);
      const unsigned char marker = filer->ReadUInt8();
      if (marker == kEndOfReferences)
        return;
      if (marker == kBlockReferenceMarker) {
        // The id is read even if it is then dropped, because the next marker comes right after it.
        // Undo keeps erased ids, which dwgOutReferences writes for it.
        const QVDbObjectId id = filer->ReadSoftPointerId();
        // The file's block references register themselves when they are loaded.
        if (type == QVDB::kUndoFiler || (type != QVDB::kFileFiler && !id.isErased()))
          m_BlockRefIds.push_back(id);
      } else if (marker == kNestedXrefMarker) {
        m_NestedXrefIds.push_back(filer->ReadSoftPointerId());
      }
    }
  } catch (const std::exception&) {
    // Range errors thrown above and exceptions from the filer's reads both end here; the ids
    // gathered so far stay in the lists.
    Log::Get("core")->error(Msg::kReferenceListBeyondDataLog, handleOf(objectId()));
    status = QVDB::eDwgObjectImproperlyRead;
  }
}

// The order of the fields and the version tests are those of dwgInFields; a field added to one
// method needs its counterpart at the same place in the other.
QVDB::ErrorStatus QVDbBlockTableRecordImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  const QVDB::FilerType type = filer->filerType();
  if (type != QVDB::kFileFiler && type != QVDB::kIdXlateFiler && type != QVDB::kDeepCloneFiler &&
      type != QVDB::kWblockCloneFiler)
    filer->WriteString(m_NameWithIndex);
  filer->WriteBool(isAnonymous());
  filer->WriteBool(hasAttributes());
  filer->WriteBool(isXRef());
  filer->WriteBool(isOverlaid());
  if (filer->versionFrom(kFirstR2000))
    filer->WriteBool(isUnloaded());
  filer->WriteHardOwnershipId(m_BlockBeginId);
  if (!isXRef() && !isOverlaid()) {
    if (type >= QVDB::kWblockCloneFiler)
      QV_NOT_IMPLEMENTED("dwgOutFields");
    // The cast is needed because this method is const and the container's is called on a non-const
    // object. The qualified name matters too: without it the call would come back to this method.
    const QVDB::ErrorStatus listed = const_cast<QVDbBlockTableRecordImpl*>(this)->QVDbEntityContainer::dwgOutFields(filer);
    if (listed != QVDB::eOk)
      return listed;
  } else if (type == QVDB::kIdFiler || type == QVDB::kPurgeFiler || type == QVDB::kPageFiler ||
             type == QVDB::kCopyFiler) {
    QV_NOT_IMPLEMENTED("dwgOutFields");
  }
  filer->WriteHardOwnershipId(m_BlockEndId);
  filer->WritePoint3d(m_Origin);
  filer->WriteString(m_FileDependency.fileName());
  if (!filer->versionFrom(kFirstR2000))
    return QVDB::eOk;
  dwgOutReferences(filer);
  filer->WriteHardPointerId(m_LayoutId);
  filer->WriteString(m_Description);
  filer->WriteInt32(static_cast<int>(m_PreviewData.size()));
  if (!m_PreviewData.empty())
    filer->WriteBytes(m_PreviewData.data(), m_PreviewData.size());
  if (filer->versionFrom(kFirstR2007)) {
    filer->WriteInt16(m_InsertUnits);
    filer->WriteBool(m_Explodable);
    filer->WriteInt8(static_cast<signed char>(m_BlockScaling));
  }
  if (filer->isMemoryImage())
    dwgOutKeptState(filer);
  return QVDB::eOk;
}

void QVDbBlockTableRecordImpl::dwgOutReferences(QVDbDwgFiler* filer) const {
  const QVDB::FilerType type = filer->filerType();
  for (const QVDbObjectId& id : m_BlockRefIds) {
    // Erased ids go out for undo only, and a file also drops ids whose object does not open. With
    // A live and B erased, a file gets 1 A 0, while undo gets 1 A 1 B 0.
    if ((type != QVDB::kUndoFiler && id.isErased()) || !inFile(id, type))
      continue;
    filer->WriteUInt8(kBlockReferenceMarker);
    filer->WriteSoftPointerId(id);
  }
  for (const QVDbObjectId& id : m_NestedXrefIds) {
    if (id.isErased() || !inFile(id, type))
      continue;
    filer->WriteUInt8(kNestedXrefMarker);
    filer->WriteSoftPointerId(id);
    // The id itself is written as a soft pointer for every type; only the strength reported to the
    // filer differs, soft for a purge and hard otherwise.
    filer->addReference(id, type == QVDB::kPurgeFiler ? QVDB::kSoftPointerRef : QVDB::kHardPointerRef);
  }
  // Written even when both lists are empty, since the reader has no other way to end without an
  // error.
  filer->WriteUInt8(kEndOfReferences);
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbBlockTableRecordImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without the marker the record keeps its fields and lists as they were, and the read still
  // counts as a success.
  if (!filer->AtSubclassData(QVDB::String(kClassName)))
    return QVDB::eOk;
  // The groups below append to these three, so reading into a record that already holds data would
  // otherwise mix old and new entries.
  m_PreviewData.clear();
  m_BlockRefIds.clear();
  m_NestedXrefIds.clear();
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 2:
        setNameFromDXF(filer->ReadString(), filer->DwgVersion());
        break;
      case 70:
        m_InsertUnits = filer->ReadInt16();
        break;
      case 102:
        if (filer->ReadString() == kBlockRefsGroup)
          dxfInReferences(filer);
        break;
      case 280:
        m_Explodable = filer->ReadUInt8() != 0;
        break;
      case 281:
        m_BlockScaling = filer->ReadUInt8();
        break;
      // A preview can be spread over several 310 groups, which are joined in the order read:
      // chunks of 127 and 73 bytes give 200.
      case 310: {
        QVDB::BinaryData chunk;
        filer->ReadBinaryChunk(chunk);
        for (unsigned char byte : chunk)
          m_PreviewData.push_back(byte);
        break;
      }
      case 340:
        m_LayoutId = filer->ReadObjectId();
        break;
      default:
        break;
    }
  }
  setDatabaseResident(true);
  return QVDB::eOk;
}

// Follows the reference to its owner. The answer is true only if the owner opens as a block table
// record that is neither an external reference nor an overlay.
bool QVDbBlockTableRecordImpl::inDxfBlock(const QVDbObjectId& id) {
  if (id.isErased())
    return false;
  auto* entity = dynamic_cast<QVDbEntity*>(id.openObject(QVDB::kForRead));
  const QVDbObjectId owner = entity != nullptr ? entity->ownerId() : QVDbObjectId();
  auto* block = owner.isErased() ? nullptr : dynamic_cast<QVDbBlockTableRecord*>(owner.openObject(QVDB::kForRead));
  return block != nullptr && !block->isFromExternalReference() && !block->isFromOverlayReference();
}

void QVDbBlockTableRecordImpl::dxfInReferences(QVDbDxfFiler* filer) {
  // Block references register themselves when they are read; only the
  // nested external references are kept.
  unsigned open = 1;
  // The count starts at 1 because dxfInFields has already read the opening string. A group nested
  // inside raises it to 2 and its end lowers it to 1 again; the end of this group makes it 0. The
  // end of the data stops the loop too, so an unclosed group cannot keep it running.
  while (open != 0 && !filer->atEOF()) {
    const int code = filer->nextItem();
    if (code == 102) {
      const QVDB::String text = filer->ReadString();
      if (!text.isEmpty() && text[0] == L'{')
        ++open;
      else if (!text.isEmpty() && text[0] == L'}')
        --open;
    } else if (code == 332) {
      // Ids under 331, which dxfOutFields writes for block references, have no branch here and are
      // passed over.
      m_NestedXrefIds.push_back(filer->ReadObjectId());
    }
  }
}

QVDB::ErrorStatus QVDbBlockTableRecordImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (filer->DwgVersion() < kFirstR2000)
    return QVDB::eOk;
  if (filer->filerType() == QVDB::kBagFiler)
    filer->WriteObjectId(360, m_BlockBeginId);
  filer->WriteObjectId(340, m_LayoutId);
  if (!m_PreviewData.empty())
    filer->WriteBinaryChunk(310, m_PreviewData);
  // Nested external references travel in the group as well: without block
  // references they would be lost to the file. The references listed are
  // those the file holds.
  std::vector<QVDbObjectId> references;
  // The list is filtered for a file only; other filers get it as the block holds it, erased ids
  // included.
  if (filer->filerType() == QVDB::kFileFiler) {
    for (const QVDbObjectId& id : m_BlockRefIds)
      if (inDxfBlock(id))
        references.push_back(id);
  } else {
    references.assign(m_BlockRefIds.begin(), m_BlockRefIds.end());
  }
  if (!references.empty() || !m_NestedXrefIds.empty()) {
    filer->WriteString(102, QVDB::String(kBlockRefsGroup));
    for (const QVDbObjectId& id : references)
      filer->WriteObjectId(331, id);
    for (const QVDbObjectId& id : m_NestedXrefIds)
      filer->WriteObjectId(332, id);
    filer->WriteString(102, QVDB::String(kGroupEnd));
  }
  if (filer->DwgVersion() >= kFirstR2007) {
    filer->WriteInt16(70, m_InsertUnits);
    filer->WriteUInt8(280, m_Explodable ? 1 : 0);
    filer->WriteUInt8(281, m_BlockScaling);
  }
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbBlockTableRecordImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbSymbolTableRecordImpl::WriteXmlDump(filer);
  const bool structured = filer.IsStructuredForm();
  QVRxClass* cls = QVDbBlockTableRecord::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : L"QvDbBlockTableRecord", L"SubclassMarker", 100,
                            false);
  filer.WriteString(std::wstring(m_NameWithIndex.c_str()), L"NameWithIndex", -1, false);
  std::uint16_t status = m_status;
  filer.WriteUInt16(status, L"StatusBits", -1, false);
  bool anonymous = isAnonymous();
  filer.WriteBool(anonymous, L"Anonymous", -1, false);
  bool attributes = hasAttributes();
  filer.WriteBool(attributes, L"HasAttributes", -1, false);
  bool xref = isXRef();
  filer.WriteBool(xref, L"XRef", -1, false);
  bool overlaid = isOverlaid();
  filer.WriteBool(overlaid, L"Overlaid", -1, false);
  bool unloaded = isUnloaded();
  filer.WriteBool(unloaded, L"XrefUnloaded", -1, false);
  std::uint64_t layout = dumpHandle(m_LayoutId);
  filer.WriteDbHandle(layout, L"LayoutId", -1, false);
  filer.WriteString(std::wstring(m_Description.c_str()), L"Description", -1, false);
  std::uint64_t xrefDb = m_pXrefDatabase ? dumpHandle(m_pXrefDatabase->objectId()) : 0;
  filer.WriteDbHandle(xrefDb, L"XRefDb", -1, false);
  // The structured form nests the two objects as elements of their own, while the flat one gives
  // just their handles. A null id or a failed open leaves the element out of the structured form.
  if (structured) {
    if (!m_BlockBeginId.isNull())
      dumpChild(filer, m_BlockBeginId.openObject<QVDbBlockBegin>(QVDB::kForRead));
    if (!m_BlockEndId.isNull())
      dumpChild(filer, m_BlockEndId.openObject<QVDbBlockEnd>(QVDB::kForRead));
  } else {
    std::uint64_t begin = dumpHandle(m_BlockBeginId);
    filer.WriteDbHandle(begin, L"BlockBegin", -1, false);
    std::uint64_t end = dumpHandle(m_BlockEndId);
    filer.WriteDbHandle(end, L"BlockEnd", -1, false);
  }
  std::int16_t units = m_InsertUnits;
  filer.WriteInt16(units, L"InsertUnits", -1, false);
  std::uint8_t scaling = m_BlockScaling;
  filer.WriteUInt8(scaling, L"BlockScaling", -1, false);
  bool explodable = m_Explodable;
  filer.WriteBool(explodable, L"Explodable", -1, false);
  double x = m_Origin.x, y = m_Origin.y, z = m_Origin.z;
  filer.WritePoint3d(x, y, z, L"BasePoint", -1, false);
  filer.WriteString(std::wstring(m_FileDependency.fileName().c_str()), L"XRefPath", -1, false);
  filer.WriteBytes(m_PreviewData.data(), m_PreviewData.size(), L"BitmapPreview", -1, false);
  // The structured form lists the references too: their order is the
  // block's, not that of the entities that make them.
  for (const auto& list : {std::make_pair(L"BlockRefs", &m_BlockRefIds), std::make_pair(L"NestedXrefs", &m_NestedXrefIds)}) {
    // The child is made before the list is looked at, so an empty list still yields an element,
    // one without handles.
    IQVXmlDBFiler* child = filer.AddChildFiler(list.first);
    if (child == nullptr)
      continue;
    for (const QVDbObjectId& id : *list.second) {
      std::uint64_t handle = dumpHandle(id);
      child->WriteDbHandle(handle, L"", -1, false);
    }
  }
  if (structured)
    writeXmlEntities(filer);
}

void QVDbBlockTableRecordImpl::writeXmlEntities(IQVXmlDBFiler& filer) {
  QVDbBlockTableRecordIterator* raw = nullptr;
  if (newIterator(raw, true, true) != QVDB::eOk || raw == nullptr)
    return;
  // The iterator belongs to the caller from here on; the unique_ptr frees it on every way out.
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step(true, true)) {
    QVDbObjectId id;
    it->getEntityId(id);
    // The try stands inside the loop, so an entity that fails is logged and the walk goes on with
    // the next one. The continue below still runs the step.
    try {
      QVDbEntity* entity = nullptr;
      if (it->getEntity(entity, QVDB::kForRead, false) != QVDB::eOk || entity == nullptr) {
        Log::Get("core")->error(Msg::kFailToOpenItemLog, handleOf(id));
        continue;
      }
      dumpChild(filer, entity);
    } catch (...) {
      Log::Get("core")->error("%s", Msg::kUnknownErrorLog);
    }
  }
}
