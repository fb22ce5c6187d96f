// The DXF loader as a whole: the file information, the sections and what
// each of them hangs where. Objects are created and read in
// DbDxfLoaderObjects.cpp, the header in DbDxfLoaderHeader.cpp.
#include <QV/Db/DbDxfLoader.h>

#include <QV/Base/DbStub.h>
#include <QV/Db/InitApp.h>
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Error.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/DbAsciiDxfFiler.h>
#include <QV/Db/DbBlockBegin.h>
#include <QV/Db/DbBlockEnd.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Db/DsRecord.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Logger/Log.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"
#include "Objects/DbObjectImpl.h"

#include <cstring>
#include <cwctype>
#include <memory>
#include <stdexcept>

namespace {

namespace Msg = QVDB::DbMessages;

// Null stands both for an id that opens nothing and for an object of another class, so callers
// need a single test.
template <class T>
T* openAs(const QVDbObjectId& id, QVDB::OpenMode mode = QVDB::kForRead) {
  return dynamic_cast<T*>(id.openObject(mode));
}

// The drawing's block table, made when the file has none.
QVDbBlockTable* blockTableForWrite(QVDbDatabase* database) {
  QVDbDatabaseImpl* db = QVDbDatabaseImpl::getImpl(database);
  if (auto* blocks = db->getBlockTableId().isNull() ? nullptr
                                                    : openAs<QVDbBlockTable>(db->getBlockTableId(), QVDB::kForWrite))
    return blocks;
  // The new table is freed here if the database refuses it. Only after addAcDbObject has succeeded
  // is it released to the database and its id put into the header.
  auto blocks = std::make_unique<QVDbBlockTable>();
  QVDbObjectId tableId;
  if (database->addAcDbObject(tableId, blocks.get()) != QVDB::eOk)
    return nullptr;
  db->setBlockTableId(tableId);
  return blocks.release();
}

// Classes get their numbers by their place in the CLASSES section: the first is 500, the second
// 501.
constexpr int kFirstClassNumber = 500;
constexpr int kProgressRange = 100;
constexpr ProgressMessageId kProgressLoading = kProgressLoadingDxf;
// Files from AC1013 on are read; AC1012 and older only by header info.
constexpr int kFirstReadVersion = 20;
// From R13 on (17) every record starts with its handle.
constexpr int kFirstHandledVersion = 17;
// The version reported when the file gives no $ACADVER. It lies below kFirstReadVersion, so a new
// drawing without a version is not read any further.
constexpr QVDB::AcDbDwgVersion kNoHeaderVersion = static_cast<QVDB::AcDbDwgVersion>(16);

QVDbDatabaseImpl* implOf(QVDbDatabase* db) { return QVDbDatabaseImpl::getImpl(db); }

QVDB::String upper(const QVDB::String& text) {
  QVDB::String out(text);
  for (unsigned long i = 0; i < out.length(); ++i)
    out[i] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(out[i])));
  return out;
}

// Only text is brought to upper case; name has to be given in capitals already, or the two never
// match.
bool equalsNoCase(const QVDB::String& text, const wchar_t* name) { return upper(text) == QVDB::String(name); }

QVDB::String trimRight(const QVDB::String& text) {
  unsigned long n = text.length();
  while (n > 0 && (text[n - 1] == L' ' || text[n - 1] == L'\t'))
    --n;
  return text.substr(0, n);
}

std::string narrow(const QVDB::String& text) { return Log::wconv(text.c_str()); }

// The nine tables of a drawing: their DXF name, their class and where the
// database keeps their id.
struct KnownTable {
  // The id is a pointer to a member of the header, so loadTable can read and write the right field
  // of any table without a case for each.
  const wchar_t* dxfName;
  const wchar_t* className;
  QVDbHardOwnershipId QVDbDatabaseHeader::*id;
};

const KnownTable kKnownTables[] = {
    {L"BLOCK_RECORD", L"AcDbBlockTable", &QVDbDatabaseHeader::m_BlockTableId},
    {L"LAYER", L"AcDbLayerTable", &QVDbDatabaseHeader::m_LayerTableId},
    {L"STYLE", L"AcDbTextStyleTable", &QVDbDatabaseHeader::m_TextStyleTableId},
    {L"LTYPE", L"AcDbLinetypeTable", &QVDbDatabaseHeader::m_LinetypeTableId},
    {L"VIEW", L"AcDbViewTable", &QVDbDatabaseHeader::m_ViewTableId},
    {L"UCS", L"AcDbUCSTable", &QVDbDatabaseHeader::m_UCSTableId},
    {L"VPORT", L"AcDbViewportTable", &QVDbDatabaseHeader::m_ViewportTableId},
    {L"APPID", L"AcDbRegAppTable", &QVDbDatabaseHeader::m_RegAppTableId},
    {L"DIMSTYLE", L"AcDbDimStyleTable", &QVDbDatabaseHeader::m_DimStyleTableId},
};

// The comparison is exact, which is why loadTables brings the name to upper case first. Null means
// that the drawing has no table of that name.
const KnownTable* knownTable(const QVDB::String& name) {
  for (const KnownTable& table : kKnownTables)
    if (name == QVDB::String(table.dxfName))
      return &table;
  return nullptr;
}

// Stray groups that files leave between the entities of ENTITIES.
bool isToleratedEntityGroup(int code) {
  switch (code) {
    case 5: case 6: case 8: case 38: case 39: case 48: case 60: case 62: case 67: case 284: case 347: case 348:
    case 370: case 390: case 410: case 420: case 430:
      return true;
    default:
      return false;
  }
}

// The filer's place, to come back to after reading ahead.
struct Place {
  // Takes the mark when it is constructed. The filer is only referred to and has to outlive the
  // place.
  explicit Place(QVDbAsciiDxfFiler* filer) : filer(filer), mark(filer->mark()) {}
  void restore() const { filer->restore(mark); }
  QVDbAsciiDxfFiler* filer;
  QVDbAsciiDxfFiler::Mark mark;
};

// Steps to the next entry of a section, a group 0 of `kind`: false at the
// section's end; anything else is a damaged section.
bool nextEntryOf(QVDbAsciiDxfFiler* f, const wchar_t* kind) {
  // The filer has to stand right before a group 0, so whoever reads an entry must consume it fully
  // or push the next group 0 back. The exceptions end up in loadDrawing, which logs them and gives
  // up the file.
  if (f->nextItem() != 0)
    throw std::runtime_error(Msg::kDxfWrongGroupCode);
  if (f->valueUpperIs(L"ENDSEC"))
    return false;
  if (!f->valueUpperIs(kind))
    throw std::runtime_error(Msg::kWrongSequence);
  return true;
}

}  // namespace

QVDbDxfLoader::~QVDbDxfLoader() {
  // The loader owns what was parked with addDelayedLoader. m_failedDelayedLoaders holds some of
  // the same pointers and must not be deleted as well.
  for (DelayedLoader* loader : m_delayedLoaders)
    delete loader;
}

void QVDbDxfLoader::setFiler(QVDbAsciiDxfFiler* filer) {
  m_pFiler = filer;
  // The filer needs the way back to the loader: QVDbCommonDxfFiler::IdLoaded finds it through
  // controller() to set owners and note references.
  if (filer != nullptr)
    filer->setController(this);
}

// Text has to match a row exactly, including case: "AC1015" gives 23. Null or an unlisted text
// gives kFailed, which loadDrawing takes as an unknown version.
QVDB::AcDbDwgVersion QVDbDxfLoader::DwgVersionFromStr(const char* text) {
  static const struct {
    const char* text;
    int version;
  } kVersions[] = {{"AC1.2", 0},   {"AC1.40", 0},  {"AC1.50", 0},  {"AC1004", 11}, {"AC1006", 13},
                   {"AC1009", 16}, {"AC1012", 19}, {"AC1013", 20}, {"AC1014", 21}, {"AC1500", 22},
                   {"AC1015", 23}, {"AC1018", 25}, {"AC402b", 25}, {"AC701a", 26}, {"AC1021", 27},
                   {"AC1024", 29}, {"AC1027", 31}, {"AC1032", 33}};
  if (text != nullptr)
    for (const auto& row : kVersions)
      if (std::strcmp(text, row.text) == 0)
        return static_cast<QVDB::AcDbDwgVersion>(row.version);
  return kFailed;
}

// Reads ahead through a leading HEADER section for the version and the handle seed only. It
// returns at the first group 0 that does not open a HEADER section, normally the ENDSEC of the
// header. The filer is left there, so the caller has to restore its place; a headerPos of 0 means
// that no header was found.
void QVDbDxfLoader::getFileInfo(QVDB::AcDbDwgVersion& version, QVDbHandle& seed, long& headerPos,
                                std::uint64_t& headerLine) {
  version = kNoHeaderVersion;
  seed = QVDbHandle();
  headerPos = 0;
  headerLine = 0;
  QVDbAsciiDxfFiler* f = m_pFiler;
  for (;;) {
    const int code = f->nextItem();
    if (code == 9) {
      const QVDB::String name = upper(trimRight(f->ReadString()));
      // Steps from the variable's name to its first value. Further values are passed by the loop:
      // of a point in groups 10, 20 and 30 the first is consumed here, and the other two are
      // neither 9 nor 0.
      f->nextItem();
      if (name == L"$ACADVER") {
        AnsiString text;
        f->ReadAnsiString(text);
        version = DwgVersionFromStr(text.c_str());
        // Kept at once: a file cut after it is damaged, not unknown.
        m_fileVersion = version;
        m_versionGiven = true;
        m_versionText = QVDB::printableVersionText(text.c_str());
      } else if (name == L"$HANDSEED") {
        seed = f->ReadHandle();
      }
      continue;
    }
    if (code != 0)
      continue;
    if (!equalsNoCase(f->ReadString(), L"SECTION"))
      return;
    if (f->nextItem() != 2 || !equalsNoCase(f->ReadString(), L"HEADER"))
      return;
    // The mark lies behind the section's name, so loadHeader can start directly with the first
    // variable.
    const QVDbAsciiDxfFiler::Mark mark = f->mark();
    headerPos = mark.position;
    headerLine = mark.line;
  }
}

// Reads the file in two passes: getFileInfo looks for the version, then the filer goes back and
// the header and the sections are loaded. A database that already holds a drawing keeps its own
// header and versions and only receives the contents. Failures come back as kFailed, not as
// exceptions.
QVDB::AcDbDwgVersion QVDbDxfLoader::loadDrawing() {
  QVDbDatabaseImpl* db = implOf(m_pDb);
  const bool initialized = db->isInitialized();
  m_intoHeldDrawing = initialized;
  const Place start(m_pFiler);

  QVDB::AcDbDwgVersion version = kFailed;
  QVDbHandle seed;
  long headerPos = 0;
  std::uint64_t headerLine = 0;
  try {
    getFileInfo(version, seed, headerPos, headerLine);
  } catch (const std::exception& e) {
    // A text editor's mark of UTF-8 is no group code: the user is told that
    // it, not the file's groups, stops the read.
    if (m_pFiler->startsWithByteOrderMark())
      Log::Get("core")->error(Msg::kDxfLoadFailedBecauseLog, e.what(), Msg::kDxfByteOrderMark);
    else
      Log::Get("core")->error(Msg::kDxfLoadFailedLog, e.what());
    return kFailed;
  } catch (const QVError&) {
    return kFailed;
  }
  // The look ahead has moved the filer; without this step the sections it has passed would be lost
  // to loadContents.
  start.restore();
  m_fileVersion = version;
  if (version == kFailed) {
    if (m_versionGiven)
      Log::Get("core")->error(Msg::kDxfUnknownVersionLog, m_versionText.c_str());
    return kFailed;
  }

  if (QVDbHostApplicationServices* services = qvdbHostApplicationServices())
    services->startProgress(kProgressRange, kProgressLoading);
  setDwgVersion(version);

  if (!initialized) {
    // Kept before the header is read, because the header may replace it with a code page that says
    // nothing; it is put back below in that case.
    const QVDB::code_page_id codePage = db->dwgCodePage();
    db->setOriginalFileVersion(version);
    db->setLastSavedAsVersion(version);
    db->setOriginalFileMaintenanceVersion(QVDB::kMRelease0);
    db->setLastSavedAsMaintenanceVersion(QVDB::kMRelease0);
    if (!seed.isNull())
      db->setHANDSEED(seed);
    // A file that is too old gives its version back, not kFailed, but nothing of its contents is
    // loaded. The versions and the seed set above remain in the database.
    if (version < kFirstReadVersion) {
      if (!m_versionGiven)
        Log::Get("core")->error(Msg::kDxfNoVersionLog);
      else
        Log::Get("core")->error(Msg::kDxfVersionTooOldLog, m_versionText.c_str());
      return version;
    }
    // Without a header the filer stays at the start of the file. With one, loadContents goes on
    // from wherever loadHeader stopped.
    if (headerPos != 0) {
      m_pFiler->restore(QVDbAsciiDxfFiler::Mark{headerPos, headerLine});
      try {
        loadHeader();
      } catch (const std::exception& e) {
        Log::Get("core")->error(Msg::kDxfLoadFailedLog, e.what());
        return kFailed;
      } catch (const QVError&) {
        return kFailed;
      }
      if (db->dwgCodePage() == QVDB::CODE_PAGE_UNDEFINED || db->dwgCodePage() == QVDB::CODE_PAGE_ASCII)
        db->setDWGCODEPAGE(codePage);
    }
  }

  try {
    loadContents();
  } catch (const std::exception& e) {
    Log::Get("core")->error(Msg::kDxfLoadFailedLog, e.what());
    return kFailed;
  } catch (const QVError&) {
    return kFailed;
  }
  // Small writers leave out what every drawing holds; a drawing read into a
  // database that held one has it already.
  if (!initialized)
    giveDrawingWhatTheFileDidNotMake();
  // A DWG file's header names the two spaces; in DXF the block table does.
  if (auto* blocks = openAs<QVDbBlockTable>(db->getBlockTableId())) {
    // Only ids that are still null are filled in, so a space that the header already names is not
    // replaced.
    if (db->header().m_ModelSpaceId.isNull())
      db->header().m_ModelSpaceId = blocks->getModelSpaceId();
    if (db->header().m_PaperSpaceId.isNull())
      db->header().m_PaperSpaceId = blocks->getPaperSpaceId();
  }
  if (initialized)
    return version;
  // Comes last for a new drawing, when the sections have been read and the missing dictionary and
  // spaces have been added.
  resolveHeader();
  return version;
}

// Passes over everything up to the next SECTION, which also lets the caller ignore a section
// simply by not reading it. False comes only from the EOF record; a SECTION without a name in
// group 2 throws.
bool QVDbDxfLoader::findSectionStart(QVDB::String& name) {
  name.clear();
  QVDbAsciiDxfFiler* f = m_pFiler;
  for (;;) {
    if (f->nextItem() != 0)
      continue;
    if (f->valueUpperIs(L"EOF"))
      return false;
    if (!f->valueUpperIs(L"SECTION"))
      continue;
    if (f->nextItem() != 2)
      throw std::runtime_error(Msg::kWrongSequence);
    name = f->ReadString();
    return true;
  }
}

// The sections are loaded in the order in which the file has them, and each loader has to consume
// its section's ENDSEC or stop before it.
void QVDbDxfLoader::loadContents() {
  QVDB::String name;
  while (findSectionStart(name)) {
    if (name == L"CLASSES") {
      loadClasses();
      m_noClasses = false;
    } else if (name == L"TABLES") {
      loadTables();
    } else if (name == L"BLOCKS") {
      loadBlocks();
    } else if (name == L"ENTITIES") {
      loadEntities();
    } else if (name == L"OBJECTS") {
      loadObjects();
    } else if (name == L"ACDSDATA") {
      loadDsData();
    }
    // HEADER, THUMBNAILIMAGE and unknown sections: the next search passes
    // over their groups.
  }
}

// ============================================================ CLASSES

void QVDbDxfLoader::loadClasses() {
  QVDbAsciiDxfFiler* f = m_pFiler;
  int number = kFirstClassNumber;
  while (nextEntryOf(f, L"CLASS")) {
    auto cls = std::make_unique<QVProxyClass>();
    for (;;) {
      const int code = f->nextItem();
      if (code == 0) {
        // This group 0 opens the next class or closes the section; it is pushed back because
        // nextEntryOf expects to read it itself.
        f->pushBackItem();
        break;
      }
      try {
        readClassGroup(*cls, code);
      } catch (const std::invalid_argument&) {
        // The class still names its records, which are read by it: a flag
        // that holds no number keeps its default, said, rather than the
        // file being refused.
        Log::Get("core")->warn(Msg::kDxfClassValueNotNumberLog, f->currentGroupText().c_str());
      }
    }
    // The plain pointer is kept because cls is empty after the release but the class is still
    // needed for m_classMap.
    const QVProxyClass* filed = cls.get();
    // A number the database holds already keeps its class.
    if (!addClass(cls.get(), number++))
      continue;
    cls.release();
    m_classMap.emplace(filed->dxfName(), filed);
  }
}

// A value that is no number throws std::invalid_argument out of here, and loadClasses keeps the
// class with that field unchanged. Codes not listed are left unread.
void QVDbDxfLoader::readClassGroup(QVProxyClass& cls, int code) {
  QVDbAsciiDxfFiler* f = m_pFiler;
  switch (code) {
    case 1:
      cls.setDxfName(f->ReadString());
      break;
    case 2:
      cls.setName(f->ReadString());
      break;
    case 3:
      cls.setAppName(f->ReadString());
      break;
    case 90:
      cls.setProxyFlags(f->ReadUInt32());
      break;
    case 280:
      cls.setWasAProxy(f->ReadUInt8() != 0);
      break;
    case 281:
      // Zero marks a class of plain objects, any other value one of entities.
      cls.setItemClassId(f->ReadUInt8() == 0 ? QVProxyClass::kObjectItemClassId : QVProxyClass::kEntityItemClassId);
      break;
    default:
      break;
  }
}

// ============================================================ TABLES

void QVDbDxfLoader::skipTable() {
  QVDbAsciiDxfFiler* f = m_pFiler;
  for (;;) {
    if (f->nextItem() == 0 && f->valueUpperIs(L"ENDTAB"))
      return;
  }
}

// Finds the table in the header or makes it, then lets it read its own records. A table of unknown
// name, or one whose object cannot be had, is logged and skipped, and loading goes on with the
// next one.
void QVDbDxfLoader::loadTable(const QVDB::String& name) {
  QVDbDatabaseImpl* db = implOf(m_pDb);
  const KnownTable* known = knownTable(name);
  const QVDbHandle handle = getObjectHandle();
  QVDbObjectId id = known != nullptr ? QVDbObjectId(db->header().*(known->id)) : QVDbObjectId();
  QVDbSymbolTable* table = nullptr;
  if (!id.isNull() && !id.isErased()) {
    table = dynamic_cast<QVDbSymbolTable*>(id.openObject(QVDB::kForWrite));
    if (table == nullptr) {
      Log::Get("core")->info(Msg::kDxfUnknownTableLog, narrow(name).c_str());
      skipTable();
      return;
    }
    if (m_intoHeldDrawing) {
      // The file's table is the one the database holds: its records name it
      // as their owner by the file's handle.
      if (!handle.isNull() && handle != id.handle())
        m_pFiler->aliasHandle(handle, id);
      noteHeldRecords(id);
    }
  } else if (known == nullptr) {
    Log::Get("core")->info(Msg::kDxfUnknownTableLog, narrow(name).c_str());
    skipTable();
    return;
  } else {
    // No usable table is held, so one is made of the known class under the file's handle.
    id = idForRecord(handle, name);
    if (id.isNull())
      throw std::runtime_error(Msg::kDxfCantCreateTable);
    QVRxClass* cls = QVDbCoreModule::classMapDesc(QVDB::String(known->className));
    QVRxObject* made = cls != nullptr && !isPlaceholderClass(cls) ? cls->create() : nullptr;
    table = dynamic_cast<QVDbSymbolTable*>(made);
    if (table == nullptr) {
      delete made;
      // The records cannot be filed anywhere: the whole table is passed
      // over, so that its records are not met as tables.
      Log::Get("core")->error(Msg::kDxfTableIsNullLog, narrow(name).c_str());
      skipTable();
      return;
    }
    // The id has to lead to the table before its dxfIn runs, since the records read there refer to
    // the table as their owner.
    static_cast<QVDbStub*>(id)->bindObject(table);
    db->takeOwnership(table);
  }
  // While this is set, IdLoaded gives an object met through an ownership id the table as its
  // owner, if it has none yet. It is cleared right after the read, so later ids are not attached
  // to this table.
  setObjectBeingLoading(table);
  ++m_counts.records;
  // The held records are this table's only while it reads.
  struct HeldForTable {
    QVDbDxfLoader* loader;
    // Done in a destructor so that the held records are also dropped when dxfIn throws.
    ~HeldForTable() {
      loader->m_heldRecords.clear();
      loader->m_heldTableId = QVDbObjectId();
    }
  } held{this};
  const QVDB::ErrorStatus status = table->dxfIn(m_pFiler);
  m_pObjectBeingLoaded = nullptr;
  if (status != QVDB::eOk) {
    Log::Get("core")->error(Msg::kDxfObjectFailedLog, narrow(name).c_str());
    noteFailure(QVDB::String(L"TABLE"), id.handle(), failureReason(status));
    skipTable();
  } else {
    ++m_counts.objects;
  }
  // known cannot be null here: without it the id is null too, and that case has returned above.
  // The id is filed even if the table could not be read to its end.
  db->header().*(known->id) = id;
}

// Files the records that the held table already has under their names in capitals, so that names
// differing only in case meet the same entry. If the table cannot be walked, the map stays empty
// but the table's id is noted.
void QVDbDxfLoader::noteHeldRecords(const QVDbObjectId& id) {
  m_heldRecords.clear();
  m_heldTableId = id;
  auto* table = openAs<QVDbSymbolTable>(id);
  QVDbSymbolTableIterator* raw = nullptr;
  if (table == nullptr || table->newIterator(raw, true, true) != QVDB::eOk || raw == nullptr)
    return;
  // The iterator is handed out as a plain pointer and belongs to the caller; this frees it on
  // every way out.
  const std::unique_ptr<QVDbSymbolTableIterator> it(raw);
  for (; !it->done(); it->step(true, true)) {
    QVDbObjectId recordId;
    if (it->getRecordId(recordId) != QVDB::eOk || recordId.isNull())
      continue;
    if (auto* record = openAs<QVDbSymbolTableRecord>(recordId))
      m_heldRecords.emplace(upper(record->getName()), recordId);
  }
}

void QVDbDxfLoader::loadTables() {
  QVDbAsciiDxfFiler* f = m_pFiler;
  while (nextEntryOf(f, L"TABLE")) {
    // Passes over whatever stands between TABLE and the group 2 with its name.
    while (f->nextItem() != 2) {
    }
    loadTable(upper(f->ReadString()));
  }
}

// ============================================================ BLOCKS

void QVDbDxfLoader::loadBlocks() {
  QVDbAsciiDxfFiler* f = m_pFiler;
  QVDbDatabaseImpl* db = implOf(m_pDb);
  for (;;) {
    // Moves on to the next group 0 when the current group is another one, so leftovers between two
    // blocks do no harm.
    if (f->nextItem() != 0) {
      while (f->nextItem() != 0) {
      }
    }
    if (f->valueUpperIs(L"ENDSEC"))
      return;
    if (!f->valueUpperIs(L"BLOCK"))
      continue;
    ++m_counts.records;

    QVDbHandle handle;
    QVDbObjectId oldBlock;
    if (m_dwgVersion >= kFirstHandledVersion) {
      handle = getObjectHandle();
      // Small writers leave out the BLOCK_RECORD table: the blocks then
      // get their records by name, as in older files.
      if (blockTableForWrite(m_pDb) == nullptr)
        throw std::runtime_error(Msg::kDxfCantCreateBlockRecord);
    } else {
      handle = QVDbHandle();
      const QVDB::String blockName = getObjectName();
      // Files of this age give no handle, so the block's record is looked up by name; if there is
      // none, oldBlock stays null.
      if (QVDbBlockTable* table = openAs<QVDbBlockTable>(db->getBlockTableId(), QVDB::kForRead))
        table->getAt(blockName.c_str(), oldBlock);
    }
    const QVDbObjectId beginId = idForRecord(handle, QVDB::String(L"BLOCK"));
    if (beginId.isNull())
      throw std::runtime_error(Msg::kDxfCantCreateObject);
    auto* begin = new QVDbBlockBegin;
    static_cast<QVDbStub*>(beginId)->bindObject(begin);
    db->takeOwnership(begin);
    // An owner found by name is set before the read, because the owner of the block begin is what
    // leads to the block's record below.
    if (!oldBlock.isNull())
      static_cast<QVDbStub*>(beginId)->SetOwner(static_cast<QVDbStub*>(oldBlock));
    setObjectBeingLoading(begin);
    const QVDB::ErrorStatus status = begin->dxfIn(f);
    m_pObjectBeingLoaded = nullptr;
    if (status != QVDB::eOk)
      throw std::runtime_error(Msg::kDxfCantCreateBlockRecord);
    // The block begin names its record only through its owner. Without a record there is no place
    // for the entities that follow, so the whole load ends here.
    auto* record = dynamic_cast<QVDbBlockTableRecord*>(begin->ownerId().openObject(QVDB::kForWrite));
    if (record == nullptr)
      throw std::runtime_error(Msg::kDxfCantCreateBlockRecord);
    ++m_counts.objects;
    QVDbBlockTableRecordImpl* recordImpl = QVDbBlockTableRecordImpl::getImpl(record);
    recordImpl->setBlockBeginId(beginId);

    for (;;) {
      if (f->nextItem() != 0)
        throw std::runtime_error(Msg::kDxfWrongGroupCode);
      if (f->valueUpperIs(L"ENDBLK")) {
        ++m_counts.records;
        const QVDbObjectId endId = idForRecord(getObjectHandle(), QVDB::String(L"ENDBLK"));
        if (endId.isNull())
          throw std::runtime_error(Msg::kDxfCantCreateObject);
        auto* end = new QVDbBlockEnd;
        static_cast<QVDbStub*>(endId)->bindObject(end);
        db->takeOwnership(end);
        setObjectBeingLoading(end);
        end->dxfIn(f);
        m_pObjectBeingLoaded = nullptr;
        // The owner is set after the read so that the end belongs to the record of this block,
        // whatever owner was set while it was read.
        static_cast<QVDbStub*>(endId)->SetOwner(static_cast<QVDbStub*>(record->objectId()));
        recordImpl->setBlockEndId(endId);
        ++m_counts.objects;
        break;
      }
      // loadObject has to start at the group 0 itself. Pushing it back also leaves a BLOCK or
      // ENDSEC for the outer loop, which is how a block without ENDBLK ends.
      f->pushBackItem();
      if (f->valueUpperIs(L"BLOCK") || f->valueUpperIs(L"ENDSEC") || f->valueUpperIs(L"EOF"))
        break;
      QVDbObject* object = loadObject(0);
      auto* entity = object != nullptr ? dynamic_cast<QVDbEntity*>(object) : nullptr;
      if (entity == nullptr)
        continue;
      // Reading may already have given the entity an owner. It is taken away so that
      // appendAcDbEntity gets an entity that belongs to no block yet.
      static_cast<QVDbStub*>(entity->objectId())->SetOwner(nullptr);
      const QVDB::ErrorStatus appended = record->appendAcDbEntity(entity);
      if (appended != QVDB::eOk) {
        Log::Get("core")->error(Msg::kDxfEntityNotAppendedLog,
                                static_cast<unsigned long long>(static_cast<std::uint64_t>(entity->GetDbHandle())),
                                static_cast<int>(appended));
        // A refused entity ends the load here, while loadEntities logs an exception from the
        // append and goes on.
        throw std::runtime_error(Msg::kDxfWrongBlockSection);
      }
    }
  }
}

// ============================================================ ENTITIES

QVDbBlockTable* QVDbDxfLoader::giveSpaces() {
  QVDbBlockTable* blocks = blockTableForWrite(m_pDb);
  if (blocks == nullptr)
    return nullptr;
  if (blocks->getModelSpaceId().isNull()) {
    auto* record = new QVDbBlockTableRecord;
    record->setName(QVSymbolUtilities::blockModelSpaceName());
    blocks->add(record);
  }
  if (blocks->getPaperSpaceId().isNull()) {
    auto* record = new QVDbBlockTableRecord;
    record->setName(QVSymbolUtilities::blockPaperSpaceName());
    blocks->add(record);
  }
  return blocks;
}

void QVDbDxfLoader::loadEntities() {
  QVDbAsciiDxfFiler* f = m_pFiler;
  // Tells giveDrawingWhatTheFileDidNotMake that the spaces have been dealt with here.
  m_entitiesRead = true;
  // A file may lack either space (an R14 file its model space): the
  // entities still need a home.
  QVDbBlockTable* blocks = giveSpaces();
  if (blocks == nullptr)
    throw std::runtime_error(Msg::kDxfWrongBlockSection);
  const QVDbObjectId modelSpaceId = blocks->getModelSpaceId();
  const QVDbObjectId paperSpaceId = blocks->getPaperSpaceId();
  auto* modelSpace = openAs<QVDbBlockTableRecord>(modelSpaceId, QVDB::kForWrite);
  auto* paperSpace = openAs<QVDbBlockTableRecord>(paperSpaceId, QVDB::kForWrite);
  if (modelSpace == nullptr || paperSpace == nullptr)
    throw std::runtime_error(Msg::kDxfWrongBlockSection);

  for (;;) {
    const int code = f->nextItem();
    if (code != 0) {
      if (!isToleratedEntityGroup(code))
        throw std::runtime_error(Msg::kDxfWrongGroupCode);
      continue;
    }
    if (f->valueUpperIs(L"ENDSEC"))
      return;
    f->pushBackItem();
    QVDbObject* object = loadObject(0);
    // A record that was not read to its end leaves the filer inside it; the rest is passed over so
    // that its groups are not taken for stray ones.
    if (f->currentGroupCode() != 0)
      skipRecord();
    if (object == nullptr || !object->isEntity())
      continue;
    auto* entity = dynamic_cast<QVDbEntity*>(object);
    if (entity == nullptr)
      continue;
    const QVDbObjectId owner = entity->ownerId();
    // Model space is the default: an entity whose owner is neither space is kept there with a
    // warning and not dropped.
    QVDbBlockTableRecord* target = modelSpace;
    if (owner == paperSpaceId) {
      target = paperSpace;
    } else if (owner != modelSpaceId) {
      Log::Get("core")->warn(Msg::kDxfInvalidOwnerLog,
                             static_cast<unsigned long long>(static_cast<std::uint64_t>(entity->GetDbHandle())));
    }
    // The exception is caught for each entity, so one that cannot be appended does not cost the
    // rest of the section.
    try {
      static_cast<QVDbStub*>(entity->objectId())->SetOwner(nullptr);
      target->appendAcDbEntity(entity);
    } catch (const std::exception& e) {
      Log::Get("core")->error("%s", e.what());
    }
  }
}

// ============================================================ OBJECTS

void QVDbDxfLoader::loadObjects() {
  QVDbAsciiDxfFiler* f = m_pFiler;
  QVDbDatabaseImpl* db = implOf(m_pDb);
  // Stands for the first object that could be made, not the first record: records that yield null
  // before it do not count.
  bool first = true;
  for (;;) {
    if (f->nextItem() != 0)
      throw std::runtime_error(Msg::kDxfWrongGroupCode);
    if (f->valueUpperIs(L"ENDSEC"))
      break;
    // The name is read before the push back because the messages below need it after loadObject
    // has moved on.
    const QVDB::String name = f->ReadString();
    f->pushBackItem();
    QVDbObject* object = loadObject(0);
    if (f->currentGroupCode() != 0) {
      Log::Get("core")->error(Msg::kDxfObjectNotReadInLog, narrow(name).c_str());
      skipRecord();
    }
    if (object != nullptr && first) {
      first = false;
      // A first record of another class stays an object that nothing
      // holds: the drawing gets a dictionary of its own below.
      if (dynamic_cast<QVDbDictionary*>(object) != nullptr)
        db->setNamedObjectsDictionaryId(object->objectId());
      else
        Log::Get("core")->error(Msg::kDxfNamedObjectsNotDictionaryLog, narrow(name).c_str());
    }
  }
  // Does nothing if the first object was a dictionary; otherwise the drawing gets an empty one.
  giveNamedObjectsDictionary();
}

void QVDbDxfLoader::giveNamedObjectsDictionary() {
  QVDbDatabaseImpl* db = implOf(m_pDb);
  if (openAs<QVDbDictionary>(db->getNamedObjectsDictionaryId()) != nullptr)
    return;
  auto root = std::make_unique<QVDbDictionary>();
  QVDbObjectId id;
  // The dictionary is released only once the database has taken it. If that fails it is freed here
  // and the header keeps its old id.
  if (m_pDb->addAcDbObject(id, root.get()) == QVDB::eOk) {
    root.release();
    db->setNamedObjectsDictionaryId(id);
  }
}

// For files without an OBJECTS or ENTITIES section. Where OBJECTS was read the first call finds
// the dictionary in place, and loadEntities has already called giveSpaces.
void QVDbDxfLoader::giveDrawingWhatTheFileDidNotMake() {
  giveNamedObjectsDictionary();
  if (!m_entitiesRead)
    giveSpaces();
}

// ============================================================ ACDSDATA

void QVDbDxfLoader::loadDsData() {
  QVDbAsciiDxfFiler* f = m_pFiler;
  // The section has to open with groups 70 and 71, in this order. Their values are read but not
  // used.
  if (f->nextItem() != 70)
    throw std::runtime_error(Msg::kDxfInvalidDsData);
  f->ReadInt16();
  if (f->nextItem() != 71)
    throw std::runtime_error(Msg::kDxfInvalidDsData);
  f->ReadInt16();
  for (;;) {
    if (f->nextItem() != 0)
      throw std::runtime_error(Msg::kDxfInvalidDsData);
    if (f->valueUpperIs(L"ENDSEC"))
      return;
    f->pushBackItem();
    std::unique_ptr<QvDsObject> object(loadDsObject(0));
    if (f->currentGroupCode() != 0)
      skipRecord();
    // The loader gives up the object with this call and does not delete it; after a null result
    // there is nothing to finish.
    if (object)
      object.release()->EndLoading();
  }
}

QvDsObject* QVDbDxfLoader::loadDsObject(long position) {
  QVDbAsciiDxfFiler* f = m_pFiler;
  // Position 0 means to read on from where the filer stands, as loadDsData does; any other value
  // is sought from the start of the file.
  if (position != 0)
    f->seek(position, QVDB::kSeekFromStart);
  if (f->nextItem() != 0)
    throw std::runtime_error(Msg::kDxfInvalidDsGroupCode);
  std::unique_ptr<QvDsObject> object(createDsObject(f->ReadString()));
  if (!object)
    throw std::runtime_error(Msg::kDxfDsObjectNotCreated);
  object->setDb(m_pDb);
  try {
    object->DxfInFields(f);
  } catch (const std::exception&) {
    object.reset();
    QV_NOT_IMPLEMENTED("loadDsObject");
  }
  return object.release();
}

// Only a repeat of the last id is left out, which covers several calls in a row for one object. A,
// A, B, A is kept as A, B, A.
void QVDbDxfLoader::keyXDataLater(const QVDbObjectId& id) {
  if (!id.isNull() && (m_xdataByName.empty() || m_xdataByName.back() != id))
    m_xdataByName.push_back(id);
}

void QVDbDxfLoader::keyXDataByRecords(QVDbDatabase* database) {
  std::vector<QVDbObjectId> ids;
  // The list is taken over and emptied first, so an id added while the pass runs waits for the
  // next call and does not disturb the loop.
  ids.swap(m_xdataByName);
  for (const QVDbObjectId& id : ids) {
    if (id.isErased())
      continue;
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
    if (object == nullptr)
      continue;
    QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(object);
    // The names that come back are the applications that were refused; each is logged and the pass
    // goes on.
    for (const QVDB::String& name : impl->keyXDataByRecords(database))
      Log::Get("core")->warn(Msg::kXDataAppRefusedLog, Log::wconv(name.c_str()).c_str());
  }
}

// From here the loader belongs to this object, which deletes it in its destructor; the caller must
// not delete it. Null is ignored.
void QVDbDxfLoader::addDelayedLoader(DelayedLoader* loader) {
  if (loader != nullptr)
    m_delayedLoaders.push_back(loader);
}

void QVDbDxfLoader::applyDelayedActions() {
  // Only the loaders held now: one parked while these run waits, so that a
  // loader that parks another cannot keep the pass going.
  const size_t count = m_delayedLoaders.size();
  // Goes by index because run() may park another loader, and the vector may then move its
  // elements. A loader that returns false is noted for a second try and stays in m_delayedLoaders,
  // which still owns it.
  for (size_t i = 0; i < count; ++i)
    if (!m_delayedLoaders[i]->run())
      m_failedDelayedLoaders.push_back(m_delayedLoaders[i]);
}

// Gives each loader that failed in applyDelayedActions one more run, when the others have done
// their work. The list is emptied first and the result is not looked at, so a second failure leads
// to no third try.
void QVDbDxfLoader::applyFailedDelayedActionsAgain() {
  std::vector<DelayedLoader*> failed;
  failed.swap(m_failedDelayedLoaders);
  for (DelayedLoader* loader : failed)
    loader->run();
}
