/*
 * Reads and writes the entity that opens a block definition, whose name and settings live in the
 * owning block table record rather than here. From a DWG file, only a name that starts with an
 * asterisk is passed on to the owner. From DXF, the groups are gathered first; then the record is
 * looked up by name in the block table, or made and added, and filled from them. The writers go
 * the other way and fetch the block's data from the owner. Both readers tell the table when they
 * change a record's name, because its index depends on it.
 */
#include "Blocks/DbBlockBeginImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockBegin.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Blocks/DbBlockTableImpl.h"
#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace {

namespace Msg = QVDB::DbMessages;

constexpr wchar_t kClassName[] = L"AcDbBlockBegin";
// The path group takes the plain writer from R2000 DXF files on.
constexpr int kFirstR2000 = 22;

// Bits of DXF group 70.
constexpr short kAnonymousFlag = 1;
constexpr short kHasAttributesFlag = 2;
constexpr short kXrefFlag = 4;
constexpr short kOverlaidFlag = 8;
constexpr short kDependentFlag = 16;
constexpr short kResolvedFlag = 32;
constexpr short kReferencedFlag = 64;

unsigned long long handleOf(const QVDbObjectId& id) {
  return static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle()));
}

std::string narrow(const QVDB::String& text) { return Log::wconv(text.c_str()); }

// Null when there is no owner, when it is erased and openErased is false, or when it opens as
// something other than a block table record.
QVDbBlockTableRecord* ownerRecord(const QVDbObjectImpl& begin, QVDB::OpenMode mode, bool openErased) {
  const QVDbObjectId owner = begin.ownerId();
  if (owner.isNull() || (!openErased && owner.isErased()))
    return nullptr;
  return dynamic_cast<QVDbBlockTableRecord*>(owner.openObject(mode, openErased));
}

// The record is made and put into the table under `name`; the table's
// status, or its refusal as an exception, is given back.
QVDB::ErrorStatus addRecord(QVDbBlockTable* table, QVDbBlockTableRecord* record, const QVDB::String& name,
                            QVDB::AcDbDwgVersion version, QVDbObjectId& id) {
  // The name goes in before the add, because the table files a record under its name.
  QVDbBlockTableRecordImpl::getImpl(record)->setNameFromDXF(name, version);
  try {
    return table->add(id, record);
  } catch (const std::exception& e) {
    Log::Get("core")->warn(Msg::kBlockAddRefusedLog, narrow(name).c_str(), e.what());
    return QVDB::eInvalidInput;
  }
}

}  // namespace

QVDbBlockBeginImpl::~QVDbBlockBeginImpl() = default;

QVDbBlockBeginImpl* QVDbBlockBeginImpl::getImpl(const QVDbBlockBegin*) { QV_NOT_IMPLEMENTED("getImpl"); }

// ============================================================ DWG

QVDB::ErrorStatus QVDbBlockBeginImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (filer->filerType() != QVDB::kFileFiler)
    return QVDB::eOk;
  const QVDB::String name = filer->ReadString();
  // Only names with an asterisk matter here: "*U12" goes on to the owner, while "DOOR" is read to
  // move the stream along and then dropped.
  if (name.isEmpty() || name[0] != L'*')
    return QVDB::eOk;
  try {
    QVDbBlockTableRecord* record = ownerRecord(*this, QVDB::kForWrite, true);
    // A missing owner, like an exception below, is logged and answered with eOk, so that the
    // entity itself still counts as read.
    if (record == nullptr) {
      Log::Get("core")->error(Msg::kNotBlockTableRecordLog, handleOf(ownerId()));
      return QVDB::eOk;
    }
    QVDbBlockTableRecordImpl* impl = QVDbBlockTableRecordImpl::getImpl(record);
    // The begin of an AC1014 layout block holds the short name the record
    // has taken back its own from: the record's name stands.
    if (name.compareNoCase(impl->storedName()) == 0)
      return QVDB::eOk;
    impl->setNameWithIndex(name);
    // The table files the record under its name with index.
    impl->tellTableNameChanged();
  } catch (const std::exception&) {
    Log::Get("core")->error(Msg::kCantOpenObjectLog, handleOf(ownerId()));
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockBeginImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (filer->filerType() != QVDB::kFileFiler)
    return QVDB::eOk;
  const QVDbBlockTableRecord* record = ownerRecord(*this, QVDB::kForRead, true);
  // Without a record an empty string is still written, since dwgInFields reads a string here from
  // every file.
  filer->WriteString(record != nullptr ? record->getName() : QVDB::String());
  return QVDB::eOk;
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbBlockBeginImpl::dxfIn(QVDbDxfFiler* filer) { return QVDbObjectImpl::dxfIn(filer); }

QVDB::ErrorStatus QVDbBlockBeginImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // No marker means no block data, which is not an error: dxfOutFields leaves the marker out when
  // it finds no owner record.
  if (!filer->AtSubclassData(QVDB::String(kClassName)))
    return QVDB::eOk;
  // These defaults reach the record too, even one already in the table: without group 10 its
  // origin becomes (0, 0, 0), and without group 4 its description is emptied.
  QVDB::String path;
  QVDB::String name;
  QVDB::String description;
  QVGePoint3d base(0.0, 0.0, 0.0);
  short flags = 0;
  short unloaded = 0;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 1:
        path = filer->ReadString();
        break;
      case 2:
        name = filer->ReadString();
        break;
      case 3:
        // Read and dropped: dxfOutFields repeats the name from group 2 here.
        filer->ReadString();
        break;
      case 4:
        description = filer->ReadString();
        break;
      case 10:
        filer->ReadPoint3d(base);
        break;
      case 70:
        flags = filer->ReadInt16();
        break;
      case 71:
        unloaded = filer->ReadInt16();
        break;
      default:
        break;
    }
  }

  QVDbDatabase* db = database() != nullptr ? database() : filer->database();
  if (db == nullptr)
    return QVDB::eNoDatabase;
  auto* table =
      dynamic_cast<QVDbBlockTable*>(QVDbDatabaseImpl::getImpl(db)->getBlockTableId().openObject(QVDB::kForWrite));
  if (table == nullptr)
    return QVDB::eNotInitializedYet;
  const QVDB::AcDbDwgVersion version = filer->DwgVersion();
  if (name.isEmpty()) {
    name = QVDbBlockTableImpl::nextUnnamedBlockName();
    Log::Get("core")->warn(Msg::kBlockNameMissingLog, narrow(name).c_str());
  }

  QVDbObjectId recordId;
  // A record already under this name is filled in place; only an unknown name leads to a new one.
  table->getAt(name.c_str(), recordId, false);
  QVDbBlockTableRecord* record = nullptr;
  if (recordId.isNull()) {
    auto made = std::make_unique<QVDbBlockTableRecord>();
    QVDB::ErrorStatus added = addRecord(table, made.get(), name, version, recordId);
    // The record's own id tells whether the table took it, not the status alone: a failed add that
    // still gave it an id needs no second try.
    if (added != QVDB::eOk && made->objectId().isNull()) {
      // Taken under a fresh name rather than lost.
      name = QVDbBlockTableImpl::nextUnnamedBlockName();
      added = addRecord(table, made.get(), name, version, recordId);
    }
    if (made->objectId().isNull()) {
      Log::Get("core")->error(Msg::kBlockDefinitionLostLog, narrow(name).c_str());
      // The unique_ptr still owns the record here and frees it on return. The result is an error
      // even if add reported success without giving an id.
      return added != QVDB::eOk ? added : QVDB::eInvalidInput;
    }
    // The database owns what it holds.
    record = made.release();
    // Taken from the record itself, as an add that failed part way may not have filled recordId.
    recordId = record->objectId();
  } else {
    record = dynamic_cast<QVDbBlockTableRecord*>(recordId.openObject(QVDB::kForWrite));
    if (record == nullptr) {
      Log::Get("core")->error(Msg::kBlockDefinitionLostLog, narrow(name).c_str());
      return QVDB::eNullObjectPointer;
    }
  }
  if (!objectId().isNull())
    setOwnerId(recordId);

  QVDbBlockTableRecordImpl* impl = QVDbBlockTableRecordImpl::getImpl(record);
  impl->setAnonymous((flags & kAnonymousFlag) != 0);
  impl->setXRef((flags & kXrefFlag) != 0);
  impl->setOverlaid((flags & kOverlaidFlag) != 0);
  impl->setDependentOnXref((flags & kDependentFlag) != 0);
  // Not taken from the file: with flags 36 (4 + 32) the block is an xref but counts as unresolved.
  // Bits 2 and 64 are not read either.
  impl->setXrefResolved(false);
  impl->setDescription(description);
  impl->fileDependency().setFileName(path, db, filer->filerType() == QVDB::kFileFiler);
  impl->setOrigin(base);
  // The lowest bit alone decides: 1 and 3 mean unloaded, 2 does not.
  impl->setUnloaded((unloaded & 1) != 0);
  // The table's index goes by the name a record gives: found under that very
  // name, the record leaves the index sorted, and a table of many blocks is
  // not sorted again for each one.
  const QVDB::String indexed = record->getName();
  // The test below compares getName before and after this call, rather than with the file's name,
  // since the record may give its name in another form.
  impl->setNameFromDXF(name, version);
  if (record->getName() != indexed)
    impl->tellTableNameChanged();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockBeginImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDbEntityImpl::dxfOutFields(filer);
  // An erased owner is written for the bag filer only; for others it counts as missing.
  const QVDbBlockTableRecord* record = ownerRecord(*this, QVDB::kForRead, filer->filerType() == QVDB::kBagFiler);
  if (record == nullptr) {
    Log::Get("core")->trace("%s", Msg::kCantGetTableRecordLog);
    return QVDB::eOk;
  }
  const QVDbBlockTableRecordImpl* impl = QVDbBlockTableRecordImpl::getImpl(record);
  const QVDB::String name = record->getName();
  filer->WriteSubclassMarker(QVDB::String(kClassName));
  filer->WriteName(2, name);
  short flags = 0;
  if (impl->isAnonymous())
    flags |= kAnonymousFlag;
  if (impl->hasAttributes())
    flags |= kHasAttributesFlag;
  if (impl->isDependentOnXref())
    flags |= kDependentFlag;
  // Overlaid, resolved and referenced are written for an xref only: an overlaid, resolved one adds
  // 4 + 8 + 32 = 44, while the same settings on a plain block add nothing.
  if (impl->isXRef()) {
    flags |= kXrefFlag;
    if (impl->isOverlaid())
      flags |= kOverlaidFlag;
    if (impl->isXrefResolved())
      flags |= kResolvedFlag;
    if (impl->isReferenced())
      flags |= kReferencedFlag;
  }
  filer->WriteInt16(70, flags);
  filer->WriteInt16Opt(71, impl->isUnloaded() ? 1 : 0, 0);
  filer->WritePoint3d(10, impl->origin());
  filer->WriteString(3, name);
  const QVDB::String& path = impl->fileDependency().fileName();
  // From version 22 on the path is written as it is. Below that, an empty path goes through
  // WriteName, except for the model and paper space blocks, which get a plain empty string
  // whatever their path.
  if (filer->DwgVersion() >= kFirstR2000) {
    filer->WriteString(1, path);
  } else {
    QVDbDatabase* db = record->database();
    const QVDbObjectId id = record->objectId();
    const bool layoutBlock = db != nullptr && !id.isNull() &&
                             (id == QVSymbolUtilities::blockModelSpaceId(db) || id == QVSymbolUtilities::blockPaperSpaceId(db));
    if (layoutBlock)
      filer->WriteString(1, QVDB::String());
    else if (!path.isEmpty())
      filer->WriteString(1, path);
    else
      filer->WriteName(1, QVDB::String());
  }
  filer->WriteStringOpt(4, impl->Description());
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbBlockBeginImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  // The class can be null, and then a fixed marker name is used.
  QVRxClass* cls = QVDbBlockBegin::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : L"QvDbBlockBegin", L"SubclassMarker", 100,
                            false);
  // Erased owners are opened too, so the dump still names their blocks; without a record the name
  // is empty.
  const QVDbBlockTableRecord* record = ownerRecord(*this, QVDB::kForRead, true);
  const QVDB::String name = record != nullptr ? record->getName() : QVDB::String();
  filer.WriteString(std::wstring(name.c_str()), L"BlockName", -1, false);
}
