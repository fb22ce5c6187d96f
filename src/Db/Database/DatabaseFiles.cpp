// Opening drawing files: the format is chosen by the file's first bytes, the
// streams are built, and the work goes to the file manager of the version.
#include "Database/DatabaseImpl.h"

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/Error.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/KindCast.h>
#include <QV/Base/SecurityParams.h>
#include <QV/Db/DbAsciiDxfFiler.h>
#include <QV/Db/DbAuditInfo.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDatabaseConversion.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryVar.h>
#include <QV/Db/DbDxfLoader.h>
#include <QV/Db/DbDxfWriter.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Logger/Log.h>
#include <QV/Db/FileRWManager.h>
#include <QV/Db/InitApp.h>
#include <QV/Db/R15FileRWManager.h>
#include <QV/Db/R21FileRWManager.h>
#include <QV/Db/R32FileRWManager.h>
#include <QV/Db/ErrorStatusText.h>
#include <QV/Db/RWFileBuf.h>
#include <QV/Db/RWStream.h>
#include <QV/Db/RWStreamR15.h>
#include <QV/Db/StreamWith16Crc.h>

#include "Blocks/DbAttributeImpl.h"
#include "Blocks/DbBlockTableImpl.h"
#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/SaveHandles.h"
#include "Database/SaveLeftOut.h"
#include "Database/StubEx.h"
#include "Dictionaries/DbDictionaryImpl.h"
#include "Entity/EntityImpl.h"
#include "Leaders/DbObjectContextDataImpl.h"
#include "Objects/DbObjectImpl.h"
#include "Objects/XDataImpl.h"
#include "SymbolTables/DbSymbolTableRecordImpl.h"
#include "SymbolTables/StandardNames.h"
#include "Text/DbMTextImpl.h"
#include "XmlLoader/DbXmlFiler.h"
#include "XmlLoader/DbXmlLoader.h"
#include "XmlLoader/XmlLoaderMessages.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr unsigned kLeadBytes = 24;
constexpr unsigned kVersionTextLength = 6;
// Files up to R2000 chain the entities of a block; R12 files keep their
// anonymous blocks.
constexpr int kLastEntityChainVersion = 23;
constexpr int kLastR12Version = 16;
// Saves up to R2007 write dynamic-block definitions as anonymous blocks.
constexpr int kLastAnonymousDynamicBlockVersion = 27;
// DXF files from AC1013 on are read.
constexpr int kFirstDxfVersion = 20;
// R14 files hold short upper-case names.
constexpr int kLastShortNameVersion = 21;

// DWG types whose records refer to anonymous blocks by hard pointer: block
// references, multiple inserts and the seven dimension kinds.
constexpr unsigned short kAnonymousBlockUsers[] = {7, 8, 20, 21, 22, 23, 24, 25, 26};

// Until every kind that refers to anonymous blocks reads with a class of its
// own, those references are never seen, and a purge would erase blocks in use
// (for example those of dimensions an earlier save had to leave out). A
// class start-up only describes reads nothing.
bool anonymousBlockUsersRead() {
  for (unsigned short type : kAnonymousBlockUsers) {
    QVRxClass* cls = dwgClassMapDesc(type);
    if (cls == nullptr || isPlaceholderClass(cls))
      return false;
  }
  return true;
}

// The file manager of a version; null for one that no manager reads yet.
// The one place that picks a manager by version, for reading and for
// writing: each generation's manager hooks in here with its line (24, 25
// and from 28 the R2004 layout, 26 and 27 the R2007 layout, both over
// `stream`). The R14 to R2000 manager writes AC1014 and AC1015, the R2004
// one AC1018 to AC1032; the R2007 one refuses to write.
std::unique_ptr<FileRWManager> createFileManager(QVDB::AcDbDwgVersion version, QVDbRWStream& stream,
                                                 QVDbRWStreamR15& streamR15, QVDbDatabase& database) {
  if (version >= 21 && version <= 23)
    return std::make_unique<R15FileRWManager>(&streamR15, database, nullptr);
  if (version == 26 || version == 27)
    return std::make_unique<R21FileRWManager>(&stream, database, nullptr);
  if (version == 24 || version == 25 || version >= 28)
    return std::make_unique<R32FileRWManager>(&stream, database, nullptr);
  return nullptr;
}

// The versions a manager writes. The R2007 manager and AC1500 (a
// prerelease of AC1015) are refused: such a save leaves the database as it
// was, not converted for nothing, and creates no file.
bool managerWrites(int version) {
  return version == 21 || version == 23 || version == 24 || version == 25 || version >= 28;
}

// The ids of every object of the database, in handle order. Conversions add
// objects, and the tree's iterator does not survive new stubs: the ids are
// taken before.
std::vector<QVDbObjectId> objectIdsOf(QVHandleTree* tree) {
  std::vector<QVDbObjectId> ids;
  for (QVHandleTreeIterator it(tree); !it.done(); it.step())
    if (QVDbStub* stub = it.getCurrentObjectId())
      ids.push_back(QVDbObjectId(stub));
  return ids;
}

// The extension dictionaries a DWG save up to AC1018 cannot bring back: an
// empty one that the save's conversion fills with its object's round-trip
// record alone is given up by the read that takes the record out. One that
// the conversion gives more (a block's data dictionary, which the read
// keeps) comes back. They are noted before the conversion and named with
// what the save could not keep.
class EmptyExtensionDictionaries {
 public:
  static constexpr int kFirstNamedVersion = 21;
  static constexpr int kLastFilledVersion = 25;
  EmptyExtensionDictionaries(QVDbDatabaseImpl& db, int saveType, int version) {
    if (saveType != QVDB::kDwg || version < kFirstNamedVersion || version > kLastFilledVersion)
      return;
    for (const QVDbObjectId& id : objectIdsOf(db.handleTree())) {
      const auto* object = QVDB::kindCast<QVDbObject>(id.openObject(QVDB::kForRead));
      if (object == nullptr || object->isErased())
        continue;
      const QVDbObjectId extension = object->extensionDictionary();
      if (const QVDbDictionary* dictionary = openedDictionary(extension);
          dictionary != nullptr && dictionary->numEntries() == 0)
        m_empty.push_back(extension);
    }
  }
  // Those the conversion filled with the round-trip record alone.
  void nameFilled() const {
    for (const QVDbObjectId& id : m_empty)
      if (const QVDbDictionary* dictionary = openedDictionary(id);
          dictionary != nullptr && dictionary->numEntries() == 1 &&
          dictionary->has(QVDB::String(QVDB::StandardNames::kRoundTripXrecord)))
        QVDbDatabaseImpl::leftOutByVersionOf(dictionary);
  }

 private:
  static const QVDbDictionary* openedDictionary(const QVDbObjectId& id) {
    if (id.isNull() || id.isErased())
      return nullptr;
    return QVDB::kindCast<QVDbDictionary>(id.openObject(QVDB::kForRead));
  }
  std::vector<QVDbObjectId> m_empty;
};

// The load conversion of a file read, or of the file a save wrote: one
// object's failure is its own, and the others are converted.
class IsolatedConversions {
 public:
  explicit IsolatedConversions(QVDbDatabaseImpl& db) : m_db(db), m_was(db.isolatesConversions()) {
    m_db.setIsolatesConversions(true);
  }
  IsolatedConversions(const IsolatedConversions&) = delete;
  IsolatedConversions& operator=(const IsolatedConversions&) = delete;
  ~IsolatedConversions() { m_db.setIsolatesConversions(m_was); }

 private:
  QVDbDatabaseImpl& m_db;
  bool m_was;
};

// The load conversion of a file version over the objects given; the ones
// a table or a dictionary converted already pass.
void convertObjectsOnLoad(const std::vector<QVDbObjectId>& ids, QVDB::SaveFileType type,
                          QVDB::AcDbDwgVersion version) {
  for (const QVDbObjectId& id : ids) {
    auto* stub = static_cast<QVDbStub*>(id);
    auto* object = QVDB::kindCast<QVDbObject>(stub->getObject());
    if (object == nullptr || object->objectId() != id)
      continue;
    object->convertOnLoad(type, version);
  }
}

// A save converts the open database for the file and must leave it as it
// was: once the file is written, or not, the load conversion of the version
// puts back what reading that file would (multi-line attributes, round-trip
// records). Record names and flags are taken before: an R14 DXF file keeps
// no long names, and reading treats external-reference records as not
// resolved yet (or erases them without VISRETAIN), which the open drawing
// must not see. The data-storage records are taken too: a DXF load reads
// the bodies from them anew, where the open drawing keeps its own. So are the
// single-line text, points and modes of multi-line attributes, which the
// line form replaces and reading rebuilds from the lines, the values of
// multi-line texts and the extended data of every object.
// The objects of the open drawing are told apart from those of the save
// while the load conversion runs over them.
class HeldBeforeSave {
 public:
  HeldBeforeSave(QVDbDatabaseImpl& db, const QVDbHandle& seed) : m_db(db) { m_db.setHeldBeforeSave(seed); }
  HeldBeforeSave(const HeldBeforeSave&) = delete;
  HeldBeforeSave& operator=(const HeldBeforeSave&) = delete;
  ~HeldBeforeSave() { m_db.setHeldBeforeSave(QVDbHandle()); }

 private:
  QVDbDatabaseImpl& m_db;
};

class SaveRecomposer {
 public:
  SaveRecomposer(QVDbDatabaseImpl& db, QVDB::SaveFileType type, int version)
      : m_db(db),
        m_type(type),
        m_version(static_cast<QVDB::AcDbDwgVersion>(version)),
        m_seed(db.handseed()),
        m_firstOfSave(db.getNextAvailableHandle()),
        m_header(db.header()) {
    for (const auto& entry : db.classes())
      m_classes.insert(entry.first);
    const std::vector<QVDbObjectId> ids = objectIdsOf(db.handleTree());
    m_xData.reserve(ids.size());
    for (const QVDbObjectId& id : ids) {
      // Each object is opened once: the opens of a pass over every object
      // add up.
      auto* object = QVDB::kindCast<QVDbObject>(id.openObject(QVDB::kForRead));
      if (object == nullptr)
        continue;
      QVDbObjectImpl* objectImpl = QVDbObjectImpl::getImpl(object);
      m_xData.push_back({id, objectImpl->xDataCopy()});
      if (objectImpl->flag(QVDbObjectImpl::kHasDsData))
        m_dsHolders.push_back(id);
      if (const auto* context = QVDB::kindCast<QVDbObjectContextDataImpl>(objectImpl))
        m_contextVersions.emplace_back(id, context->m_version);
      if (const auto* variable = QVDB::kindCast<QVDbDictionaryVar>(object))
        m_variables.emplace_back(id, variable->value());
      auto* record = QVDB::kindCast<QVDbSymbolTableRecord>(object);
      if (auto* impl = record != nullptr ? QVDbSymbolTableRecordImpl::getImpl(record) : nullptr)
        m_records.push_back(
            {id, impl->storedName(), impl->getName(), impl->isDependentOnXref(), impl->isXrefResolved()});
      else if (const QVDbAttributeImpl* text = attributeOf(objectImpl))
        m_texts.push_back({id, text->textString(), text->ocsPosition(), text->ocsAlignmentPoint(),
                           text->horizontalMode(), text->verticalMode()});
      else if (const QVDbMTextImpl* text = QVDB::kindCast<QVDbMTextImpl>(objectImpl))
        m_multiLineTexts.push_back({id, text->renderer(), text->background(), text->columns()});
      if (m_version <= kLastVersionWithoutFields)
        noteFieldDictionary(object);
    }
    for (int type = 0; type < kDsRecordTypes; ++type)
      m_dsRecords[type] = db.dsRecordsSet().dsRecords(static_cast<QvDsRecordType>(type));
  }
  SaveRecomposer(const SaveRecomposer&) = delete;
  SaveRecomposer& operator=(const SaveRecomposer&) = delete;

  // The conversion stopped part way, by a status or a throw: the objects
  // it converted carry its marks still. Only those get the load
  // conversion that puts them back; the others are as they were.
  void conversionStopped() {
    m_stopped = true;
    for (const QVDbObjectId& id : objectIdsOf(m_db.handleTree()))
      if (static_cast<QVDbStub*>(id)->Flags(QVDbStubImpl::kVisited))
        m_converted.insert(static_cast<QVDbStub*>(id));
  }

  // The file took the target's place: the save keeps what it adds to the
  // drawing for good.
  void completed() { m_completed = true; }

  ~SaveRecomposer() {
    try {
      recompose();
    } catch (const std::exception& e) {
      Log::Get("core")->error("%s", e.what());
    } catch (QVDB::ErrorStatus status) {
      Log::Get("core")->error("%d", static_cast<int>(status));
    }
  }

 private:
  struct RecordState {
    QVDbObjectId id;
    QVDB::String name;
    // The name the table files it under (a block's with its index).
    QVDB::String filedName;
    bool dependent;
    bool resolved;
  };

  // Files up to R2000 hold no fields: their save takes the field
  // dictionaries out of the extension dictionaries, and the drawing gets
  // them back afterwards.
  static constexpr QVDB::AcDbDwgVersion kLastVersionWithoutFields = QVDB::kDHL_1015;

  void noteFieldDictionary(QVDbObject* object) {
    const QVDbObjectId extension = object->extensionDictionary();
    auto* dictionary = QVDB::kindCast<QVDbDictionary>(extension.openObject(QVDB::kForRead));
    QVDbObjectId fields;
    if (dictionary != nullptr && dictionary->getAt(kFieldDictionaryKey, fields) == QVDB::eOk && !fields.isNull())
      m_fieldDictionaries.push_back({extension, fields, QVDbDictionaryImpl::getImpl(dictionary)->body()});
  }

  // The entries come back in the slots they had: a slot left empty by the
  // removal would be filed with the dictionary.
  void restoreFieldDictionaries() {
    for (const FieldDictionaryState& state : m_fieldDictionaries) {
      auto* dictionary = QVDB::kindCast<QVDbDictionary>(state.extension.openObject(QVDB::kForWrite));
      auto* entry = QVDB::kindCast<QVDbObject>(state.fields.openObject(QVDB::kForWrite));
      if (dictionary == nullptr || entry == nullptr || dictionary->has(QVDB::String(kFieldDictionaryKey)))
        continue;
      QVDbDictionaryImpl::getImpl(dictionary)->body() = state.body;
      if (!dictionary->has(QVDB::String(kFieldDictionaryKey)))
        dictionary->setAt(kFieldDictionaryKey, entry);
    }
  }

  void recompose() {
    m_db.clearOwnershipCheckFlags();
    m_db.loadRecomposeSet();
    m_db.clearRecomposeSet();
    // Objects are converted once per load: this is the load of the file
    // just written.
    const std::vector<QVDbObjectId> ids = objectIdsOf(m_db.handleTree());
    for (const QVDbObjectId& id : ids) {
      auto* stub = static_cast<QVDbStub*>(id);
      const bool untouched = m_stopped && m_converted.count(stub) == 0;
      stub->SetFlags(untouched ? QVDbStubImpl::kConvertedOnLoad : 0u, QVDbStubImpl::kConvertedOnLoad);
    }
    // The records stay as they were: bodies are not read back from them.
    for (int type = 0; type < kDsRecordTypes; ++type)
      m_db.dsRecordsSet().dsRecords(static_cast<QvDsRecordType>(type)).clear();
    bool& visretain = m_db.header().m_VISRETAIN;
    const bool kept = visretain;
    visretain = true;
    {
      HeldBeforeSave held(m_db, m_seed);
      const IsolatedConversions isolated(m_db);
      convertObjectsOnLoad(ids, m_type, m_version);
    }
    visretain = kept;
    // What a version's file cannot hold its save conversion marks erased
    // (the multileader styles and the nodes of dynamic blocks of files up
    // to R14, the fields of DXF files up to R2000); the drawing keeps every
    // object it had, for what still uses them and for later saves.
    for (const XDataState& state : m_xData)
      if (state.id.isErased())
        if (auto* object = QVDB::kindCast<QVDbObject>(state.id.openObject(QVDB::kForRead, true)))
          QVDbObjectImpl::getImpl(object)->setErased(false);
    restoreFieldDictionaries();
    for (const RecordState& state : m_records) {
      auto* record = QVDB::kindCast<QVDbSymbolTableRecord>(state.id.openObject(QVDB::kForWrite));
      QVDbSymbolTableRecordImpl* impl = record != nullptr ? QVDbSymbolTableRecordImpl::getImpl(record) : nullptr;
      if (impl == nullptr)
        continue;
      if (impl->storedName() != state.name) {
        // Block records keep a second form of the name beside it.
        if (state.name.isEmpty() || impl->setName(state.name) != QVDB::eOk)
          impl->setNameFromFile(state.name);
        impl->tellTableNameChanged();
      }
      // The long name an R14 load gives back leaves out a block's index.
      auto* block = QVDB::kindCast<QVDbBlockTableRecordImpl>(impl);
      if (block != nullptr && block->getName() != state.filedName) {
        block->setNameWithIndex(state.filedName);
        impl->tellTableNameChanged();
      }
      impl->setDependentOnXref(state.dependent);
      impl->setXrefResolved(state.resolved);
    }
    for (const TextState& state : m_texts) {
      QVDbAttributeImpl* text = attributeOf(state.id);
      if (text == nullptr || !text->isMTextAttribute())
        continue;
      state.id.openObject(QVDB::kForWrite);
      text->setTextString(state.text);
      text->setOcsPosition(state.position);
      text->setOcsAlignmentPoint(state.alignment);
      text->setHorizontalMode(state.horizontal);
      text->setVerticalMode(state.vertical);
    }
    // The load reads the column values an older file keeps in the extended
    // data by that file's rules, which can differ from the ones of the file
    // the drawing came from.
    for (const MultiLineTextState& state : m_multiLineTexts) {
      QVDbMTextImpl* text = multiLineTextOf(state.id);
      if (text == nullptr)
        continue;
      state.id.openObject(QVDB::kForWrite);
      text->renderer() = state.renderer;
      text->background() = state.background;
      text->columns() = state.columns;
      text->setRemakeFrags(true);
    }
    // The load takes out of the extended data what the save put in, and
    // also what the drawing held before by the rules of the version written
    // (the markers of older saves, the values of older files).
    for (const XDataState& state : m_xData) {
      auto* object = QVDB::kindCast<QVDbObject>(state.id.openObject(QVDB::kForRead));
      if (object == nullptr || object->objectId() != state.id)
        continue;
      if (state.store || QVDbObjectImpl::getImpl(object)->hasXDataStore()) {
        state.id.openObject(QVDB::kForWrite);
        QVDbObjectImpl::getImpl(object)->restoreXData(state.store);
      }
    }
    for (int type = 0; type < kDsRecordTypes; ++type)
      m_db.dsRecordsSet().dsRecords(static_cast<QvDsRecordType>(type)) = m_dsRecords[type];
    // A version without data storage takes bodies inline and clears the
    // mark; the records kept above still hold them.
    for (const QVDbObjectId& id : m_dsHolders)
      if (auto* object = QVDB::kindCast<QVDbObject>(id.openObject(QVDB::kForRead)))
        QVDbObjectImpl::getImpl(object)->setFlag(QVDbObjectImpl::kHasDsData, true);
    // A DXF writer of an older version keeps the record version it wrote.
    for (const auto& [id, version] : m_contextVersions)
      if (auto* object = QVDB::kindCast<QVDbObject>(id.openObject(QVDB::kForRead)))
        if (auto* context = QVDB::kindCast<QVDbObjectContextDataImpl>(QVDbObjectImpl::getImpl(object)))
          context->m_version = version;
    if (!m_completed)
      takeBackAdditions();
    m_db.clearOwnershipCheckFlags();
    giveBackSaveHandles(m_db, m_firstOfSave, m_seed);
  }

  // A save that wrote no file keeps nothing it added for good (dictionary
  // variables, the view style dictionaries, materials, the classes they
  // list): what it made leaves the dictionaries that list it, and the
  // header and the variables get their values back. A scale list it filled
  // stays: the drawing's scales in memory are made from it.
  void takeBackAdditions() {
    // The seed stays above every handle given out: giving the handles
    // back lowers it as far as it can.
    const QVDbHandle seed = m_db.handseed();
    m_db.header() = m_header;
    m_db.setHANDSEED(seed);
    m_db.dropClassesBut(m_classes);
    for (const auto& [id, value] : m_variables) {
      auto* variable = QVDB::kindCast<QVDbDictionaryVar>(id.openObject(QVDB::kForRead));
      if (variable != nullptr && variable->value() != value) {
        id.openObject(QVDB::kForWrite);
        variable->setValue(value);
      }
    }
    const QVDbObjectId scaleList = m_db.database()->getScaleListDictionaryId(false);
    for (const QVDbObjectId& id : objectIdsOf(m_db.handleTree())) {
      if (static_cast<std::uint64_t>(id.handle()) < static_cast<std::uint64_t>(m_firstOfSave) || id.isErased())
        continue;
      auto* object = QVDB::kindCast<QVDbObject>(id.openObject(QVDB::kForRead));
      // The registered applications it added go when no extended data
      // names them (giveBackSaveHandles).
      if (object == nullptr || object->objectId() != id || id == scaleList || object->ownerId() == scaleList ||
          QVDB::kindCast<QVDbSymbolTableRecord>(object) != nullptr)
        continue;
      auto* owner = QVDB::kindCast<QVDbDictionary>(object->ownerId().openObject(QVDB::kForRead));
      if (owner != nullptr && owner->has(id)) {
        object->ownerId().openObject(QVDB::kForWrite);
        owner->remove(id);
      }
      QVDbObjectImpl::getImpl(object)->setErased(true);
    }
  }

  struct XDataState {
    QVDbObjectId id;
    QVSharedPtr<QVXDataImpl> store;
  };

  static constexpr wchar_t kFieldDictionaryKey[] = L"ACAD_FIELD";
  // Extension dictionaries, the field dictionaries they held and their
  // entries before the save.
  struct FieldDictionaryState {
    QVDbObjectId extension;
    QVDbObjectId fields;
    QVDbDictionaryImpl::Body body;
  };
  std::vector<FieldDictionaryState> m_fieldDictionaries;

  struct MultiLineTextState {
    QVDbObjectId id;
    QVMTextRendererData renderer;
    QVBackgroundData background;
    QVColumnsData columns;
  };

  struct TextState {
    QVDbObjectId id;
    QVDB::String text;
    QVGePoint3d position;
    QVGePoint3d alignment;
    int horizontal;
    int vertical;
  };
  static constexpr int kDsRecordTypes = 2;

  static QVDbAttributeImpl* attributeOf(QVDbObjectImpl* object) {
    auto* impl = QVDB::kindCast<QVDbAttributeImpl>(object);
    return impl != nullptr && impl->isMTextAttribute() ? impl : nullptr;
  }

  static QVDbAttributeImpl* attributeOf(const QVDbObjectId& id) {
    auto* object = QVDB::kindCast<QVDbObject>(id.openObject(QVDB::kForRead));
    return object != nullptr ? attributeOf(QVDbObjectImpl::getImpl(object)) : nullptr;
  }

  static QVDbMTextImpl* multiLineTextOf(const QVDbObjectId& id) {
    auto* object = QVDB::kindCast<QVDbObject>(id.openObject(QVDB::kForRead));
    return object != nullptr ? QVDB::kindCast<QVDbMTextImpl>(QVDbObjectImpl::getImpl(object)) : nullptr;
  }

  QVDbDatabaseImpl& m_db;
  bool m_stopped = false;
  bool m_completed = false;
  std::unordered_set<const QVDbStub*> m_converted;
  QVDB::SaveFileType m_type;
  QVDB::AcDbDwgVersion m_version;
  QVDbHandle m_seed;
  QVDbHandle m_firstOfSave;
  QVDbDatabaseHeader m_header;
  std::set<short> m_classes;
  std::vector<std::pair<QVDbObjectId, QVDB::String>> m_variables;
  std::vector<RecordState> m_records;
  std::vector<TextState> m_texts;
  std::vector<MultiLineTextState> m_multiLineTexts;
  std::vector<XDataState> m_xData;
  std::vector<QVDbObjectId> m_dsHolders;
  std::vector<std::pair<QVDbObjectId, short>> m_contextVersions;
  QVDataStorage::QvDsRecordsSet::RecordMap m_dsRecords[kDsRecordTypes];
};

// The conversion before a save. Marks left by an earlier pass would keep
// objects out of it, and those it leaves would keep them out of the file.
// A conversion that fails gives its status, or passes its exception on:
// nothing is written, and the recomposer learns what it converted. A writer
// that clears the marks itself before it writes is spared the walk after.
template <typename Conversion>
QVDB::ErrorStatus convertForSave(QVDbDatabaseImpl& db, SaveRecomposer& recomposer, Conversion conversion,
                                 bool writerClears = false) {
  db.clearOwnershipCheckFlags();
  try {
    conversion();
  } catch (QVDB::ErrorStatus status) {
    recomposer.conversionStopped();
    db.clearOwnershipCheckFlags();
    return status;
  } catch (...) {
    recomposer.conversionStopped();
    db.clearOwnershipCheckFlags();
    throw;
  }
  if (!writerClears)
    db.clearOwnershipCheckFlags();
  return QVDB::eOk;
}

// The manager keeps no pointer to streams that live only for one read.
class RawStreamRelease {
 public:
  explicit RawStreamRelease(FileRWManager* manager) : m_pManager(manager) {}
  RawStreamRelease(const RawStreamRelease&) = delete;
  RawStreamRelease& operator=(const RawStreamRelease&) = delete;
  ~RawStreamRelease() { m_pManager->SetRawStream(nullptr); }

 private:
  FileRWManager* m_pManager;
};

class WriterRelease {
 public:
  explicit WriterRelease(QVDbDatabaseImpl& db) : m_db(db) {}
  WriterRelease(const WriterRelease&) = delete;
  WriterRelease& operator=(const WriterRelease&) = delete;
  ~WriterRelease() { m_db.setFileManager(nullptr); }

 private:
  QVDbDatabaseImpl& m_db;
};

// A version that a DWG file can be written in: one with a version text of
// its own, from R14 on.
bool isWritableVersion(int version) {
  switch (version) {
    case 21: case 22: case 23: case 24: case 25: case 26: case 27: case 29: case 31: case 33:
      return true;
    default:
      return false;
  }
}

// A version that a DXF file can be written in: one of a release.
bool isDxfVersion(int version) {
  switch (version) {
    case 21: case 23: case 25: case 27: case 29: case 31: case 33:
      return true;
    default:
      return false;
  }
}

// The first line of a binary DXF file.
constexpr char kBinaryDxfSentinel[] = "AutoCAD Binary DXF";

bool asksForProtection(const QVDB::SecurityParams* params) {
  return params != nullptr && (params->flags != 0 || params->password.length() != 0);
}

std::string utf8(const wchar_t* text) {
  try {
    return text != nullptr ? std::string(QVDB::String(text).ToUtf8().c_str()) : std::string();
  } catch (const std::exception&) {
    return "?";
  }
}

bool isRegularFile(const wchar_t* fileName) {
  struct stat info {};
  return fileName != nullptr && ::stat(utf8(fileName).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A save goes to a new file beside its target and replaces the target only
// once it is complete: a save that fails or throws leaves a file already
// there as it was, and no partial file.
class OutputFile {
 public:
  explicit OutputFile(const wchar_t* target) : m_target(target != nullptr ? target : L"") {
    // "x" makes the file new: never one already there, nor what a link
    // there points to.
    for (unsigned attempt = 0; attempt < 100 && m_temp.empty(); ++attempt) {
      std::wstring name = m_target + L".~" + std::to_wstring(::getpid()) + L"-" + std::to_wstring(attempt);
      if (FILE* made = _wfopen(name.c_str(), L"wbx")) {
        std::fclose(made);
        m_temp = std::move(name);
      } else if (errno != EEXIST) {
        break;
      }
    }
    if (m_temp.empty())
      throw std::logic_error(std::string(QVDB::DbMessages::kCantCreateOutputFile) + utf8(m_target.c_str()));
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() {
    if (m_committed)
      return;
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(m_temp), ignored);
    Log::Get("core")->warn(QVDB::DbMessages::kSaveNotCompletedLog, utf8(m_target.c_str()).c_str());
  }

  const wchar_t* name() const { return m_temp.c_str(); }

  // The complete file takes the target's place (and keeps its permissions).
  void commit() {
    const std::filesystem::path temp(m_temp);
    const std::filesystem::path target(m_target);
    std::error_code error;
    const std::filesystem::file_status previous = std::filesystem::status(target, error);
    if (!error && std::filesystem::is_regular_file(previous))
      std::filesystem::permissions(temp, previous.permissions(), error);
    std::filesystem::rename(temp, target, error);
    if (error)
      throw std::logic_error(std::string(QVDB::DbMessages::kCantCreateOutputFile) + utf8(m_target.c_str()));
    m_committed = true;
  }

 private:
  std::wstring m_target;
  std::wstring m_temp;
  bool m_committed = false;
};

// The manager of the file the drawing was read from, and the sections it
// keeps for the drawing's XML form: gone with a save that completes, given
// back when it does not.
class ReadManagerAside {
 public:
  explicit ReadManagerAside(QVDbDatabaseImpl& db) : m_db(db), m_manager(db.releaseFileManager()) {}
  ReadManagerAside(const ReadManagerAside&) = delete;
  ReadManagerAside& operator=(const ReadManagerAside&) = delete;
  ~ReadManagerAside() {
    if (m_manager != nullptr)
      m_db.setFileManager(m_manager.release());
  }
  void drop() { m_manager.reset(); }

 private:
  QVDbDatabaseImpl& m_db;
  std::unique_ptr<FileRWManager> m_manager;
};

// The last-saved-as version and maintenance release as they were, unless
// the save completes.
class SavedVersionGuard {
 public:
  explicit SavedVersionGuard(QVDbDatabaseImpl& db)
      : m_db(db), m_version(db.lastSavedAsVersion()), m_maintenance(db.lastSavedAsMaintenanceVersion()) {}
  SavedVersionGuard(const SavedVersionGuard&) = delete;
  SavedVersionGuard& operator=(const SavedVersionGuard&) = delete;
  ~SavedVersionGuard() {
    if (m_kept)
      return;
    m_db.setLastSavedAsVersion(m_version);
    m_db.setLastSavedAsMaintenanceVersion(m_maintenance);
  }
  void keep() { m_kept = true; }

 private:
  QVDbDatabaseImpl& m_db;
  QVDB::AcDbDwgVersion m_version;
  QVDB::MaintenanceReleaseVersion m_maintenance;
  bool m_kept = false;
};

}  // namespace

QVDB::AcDbDwgVersion QVDbDatabaseImpl::FileVersionFromString(const char* text) {
  static const struct {
    const char* text;
    QVDB::AcDbDwgVersion version;
  } kVersions[] = {
      {"AC1013", static_cast<QVDB::AcDbDwgVersion>(20)}, {"AC1014", static_cast<QVDB::AcDbDwgVersion>(21)},
      {"AC1500", static_cast<QVDB::AcDbDwgVersion>(22)}, {"AC1015", static_cast<QVDB::AcDbDwgVersion>(23)},
      {"AC1018", static_cast<QVDB::AcDbDwgVersion>(25)}, {"AC402b", static_cast<QVDB::AcDbDwgVersion>(25)},
      {"AC701a", static_cast<QVDB::AcDbDwgVersion>(26)}, {"AC1021", static_cast<QVDB::AcDbDwgVersion>(27)},
      {"AC1024", static_cast<QVDB::AcDbDwgVersion>(29)}, {"AC1027", static_cast<QVDB::AcDbDwgVersion>(31)},
      {"AC1032", static_cast<QVDB::AcDbDwgVersion>(33)},
  };
  if (text != nullptr)
    for (const auto& row : kVersions)
      if (std::strcmp(text, row.text) == 0)
        return row.version;
  return kUnknownVersion;
}

QVDB::ErrorStatus QVDbDatabaseImpl::ReadFile(QVDbDatabase* database, const wchar_t* fileName, int, bool,
                                             const wchar_t*) {
  // Only regular files are read: opening a FIFO would wait for a writer,
  // and a folder or a device holds no drawing.
  if (isNonRegularFile(fileName)) {
    Log::Get("core")->error(QVDB::DbMessages::kNotARegularFileLog, utf8(fileName).c_str());
    return QVDB::eFileNotFound;
  }
  setFileName(fileName != nullptr ? QVDB::String(fileName) : QVDB::String());
  // The XML form is known by its extension; one that is not there is not
  // read at all.
  if (lowerCaseExtension(fileName) == L".xml") {
    setDatabaseLoading();
    if (isRegularFile(fileName))
      return ReadXml(database, fileName);
    Log::Get("core")->error(QVDB::XmlLoaderMessages::kFileMissingLog, utf8(fileName).c_str());
    return QVDB::eInvalidOpenState;
  }
  QVDbRWFileBuf file(fileName, 0);
  setDatabaseLoading();

  unsigned char lead[kLeadBytes] = {};
  const std::uint64_t size = file.GetSize();
  file.GetBytes(lead, static_cast<unsigned>(size < kLeadBytes ? size : kLeadBytes));
  file.Seek(0, QVDB::kSeekFromStart);

  if (size < 2 || lead[0] != 'A' || lead[1] != 'C') {
    const std::wstring extension = lowerCaseExtension(fileName);
    if (extension == L".dxf") {
      if (size >= sizeof kBinaryDxfSentinel - 1 &&
          std::memcmp(lead, kBinaryDxfSentinel, sizeof kBinaryDxfSentinel - 1) == 0) {
        Log::Get("core")->error("%s", QVDB::DbMessages::kDxfBinaryRefused);
        return QVDB::eUnsupportedFileFormat;
      }
      try {
        return ReadDxf(database, file);
      } catch (const std::exception& e) {
        Log::Get("core")->critical(QVDB::DbMessages::kDxfLoadingFailedLog, e.what());
        return dxfFailureStatus(e.what());
      }
    }
    Log::Get("core")->error(QVDB::DbMessages::kUnsupportedFileFormatLog, utf8(fileName).c_str());
    return QVDB::eUnsupportedFileFormat;
  }

  char text[kVersionTextLength + 1] = {};
  std::memcpy(text, lead, kVersionTextLength);
  const QVDB::AcDbDwgVersion version = FileVersionFromString(text);
  setLastSavedAsVersion(version);
  setFileVersion(version);
  if (version == kUnknownVersion || version <= 20)
    return QVDB::eInvalidDwgVersion;

  QVDBStreamWith16Crc crc(file);
  crc.InitCRC(0);
  // Only the reader of R14 to R2000 files checks sums over the file as it
  // reads it; the later ones check their pages' own sums, so their bytes
  // pass no register that nothing would read.
  const bool summedAsRead = version >= 21 && version <= 23;
  QVDbRWStream stream(summedAsRead ? static_cast<IQVDbRWFileBuf&>(crc) : static_cast<IQVDbRWFileBuf&>(file));
  QVDbRWStreamR15 streamR15(crc);
  std::unique_ptr<FileRWManager> manager = createFileManager(version, stream, streamR15, *database);
  // A DWG of a later generation than the managers built so far.
  if (!manager)
    return QVDB::eNotImplementedYet;
  FileRWManager* reader = manager.get();
  setFileManager(manager.release());
  RawStreamRelease release(reader);

  setSourceFileType(0);
  m_afterObjectsRead.clear();
  const std::uint32_t status = reader->Read();
  const FileRWManager::LoadCounts& counts = reader->loadCounts();
  // A read that ended early, or a file without the dictionary and the block
  // table every drawing has, left no drawing to repair.
  const bool drawing =
      getNamedObjectsDictionaryId().openObject() != nullptr && getBlockTableId().openObject() != nullptr;
  if (!drawing)
    Log::Get("core")->warn("%s", QVDB::DbMessages::kNothingRepairedLog);
  if (drawing && (status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery)) {
    QVDbDictionary* layouts = nullptr;
    bool created = false;
    getLayoutDictionary(layouts, QVDB::kForRead, true, &created);
    fixDefaultSymbolTables();
    if (created)
      initializeLayoutsIfNeeded();
  }
  closeInput(version, counts.withoutClass == 0 && counts.proxies == 0 && counts.skipped == 0 && counts.failed == 0);
  return static_cast<QVDB::ErrorStatus>(status);
}

void QVDbDatabaseImpl::conversionFailed(const QVDbObject* object, const char* why) {
  ++m_failedConversions;
  const QVRxClass* cls = object != nullptr ? object->isA() : nullptr;
  const std::string name = cls != nullptr ? utf8(cls->name().c_str()) : std::string();
  const std::uint64_t handle = object != nullptr ? static_cast<std::uint64_t>(object->objectId().handle()) : 0;
  Log::Get("core")->error(QVDB::DbMessages::kConversionOnLoadFailedLog, name.c_str(),
                          static_cast<unsigned long long>(handle), why != nullptr ? why : "");
}

QVDB::ErrorStatus QVDbDatabaseImpl::ReadXml(QVDbDatabase* database, const wchar_t* fileName) {
  m_xmlLoadCounts = QVDbXmlLoadCounts();
  QVDbXmlLoader loader(fileName, database);
  QVDbXmlFiler filer;
  loader.setFiler(&filer);
  try {
    const QVDB::ErrorStatus status = loader.loadDrawing();
    m_xmlLoadCounts = loader.counts();
    return status;
  } catch (const std::exception& e) {
    m_xmlLoadCounts = loader.counts();
    Log::Get("core")->critical(QVDB::XmlLoaderMessages::kLoadingFailedLog, e.what());
    return QVDB::eInvalidOpenState;
  }
}

QVDB::ErrorStatus QVDbDatabaseImpl::dxfFailureStatus(const char* text) {
  const std::string what(text != nullptr ? text : "");
  if (what == "eCantOpenFile")
    return QVDB::eCantOpenFile;
  if (what == "Unknown version of file")
    return QVDB::eUnknownDxfFileFormat;
  if (what == "eUnsupportedFileFormat")
    return QVDB::eUnsupportedFileFormat;
  if (what.find("LoadHeader") != std::string::npos || what.find("LoadContents") != std::string::npos)
    return QVDB::eBadDxfFile;
  return QVDB::eInvalidOpenState;
}

std::wstring QVDbDatabaseImpl::lowerCaseExtension(const wchar_t* fileName) {
  if (fileName == nullptr)
    return std::wstring();
  const std::wstring name(fileName);
  const size_t component = name.find_last_of(L'/');
  const size_t dot = name.rfind(L'.');
  if (dot == std::wstring::npos || (component != std::wstring::npos && dot < component))
    return std::wstring();
  std::wstring extension = name.substr(dot);
  for (wchar_t& c : extension)
    if (c >= L'A' && c <= L'Z')
      c = static_cast<wchar_t>(c - L'A' + L'a');
  return extension;
}

QVDB::ErrorStatus QVDbDatabaseImpl::ReadDxf(QVDbDatabase* database, QVDbRWFileBuf& file) {
  QVDbDxfLoader loader;
  QVDbRWStream stream(file);
  loader.openR(&stream);
  loader.startDbLoading(database);
  QVDbAsciiDxfFiler filer;
  loader.setFiler(&filer);
  setSourceFileType(1);
  const QVDB::AcDbDwgVersion version = loader.loadDrawing();
  m_dxfLoadCounts = loader.loadCounts();
  setLastSavedAsVersion(version);
  // Older files, and those whose version is unknown, are refused alike.
  if (version < kFirstDxfVersion || loader.fileVersionRead() == QVDbDxfLoader::kFailed)
    return QVDB::eUnknownDxfFileFormat;
  // What was read before the failure stays.
  if (version == QVDbDxfLoader::kFailed)
    return QVDB::eBadDxfFile;
  setFileVersion(version);
  QVDBStreamWith16Crc crc(file);
  QVDbRWStream saveStream(crc);
  QVDbRWStreamR15 saveStreamR15(crc);
  std::unique_ptr<FileRWManager> manager = createFileManager(version, saveStream, saveStreamR15, *database);
  if (!manager)
    return QVDB::eInvalidDwgVersion;
  FileRWManager* kept = manager.get();
  setFileManager(manager.release());
  kept->SetRawStream(nullptr);
  loader.applyDelayedActions();
  loader.SetDatabase(nullptr);
  // Conversions and repairs add objects, and the tree's iterator does not
  // survive new stubs: the ids of the objects read are taken first.
  const std::vector<QVDbObjectId> read = objectIdsOf(handleTree());
  const unsigned failedBefore = failedConversions();
  {
    const IsolatedConversions isolated(*this);
    // Round-trip header data of older files, the repairs, and the tables and
    // the named-objects dictionary over their objects.
    convertDatabaseTo(database, QVDB::kDHL_1032, QVDB::kDxf, true);
    loader.resolveCurrentRecords(database);
    loader.keyXDataByRecords(database);
    // Objects neither a table nor a dictionary reaches are converted to the
    // version in memory too, as a DWG read converts every object; the others
    // are converted already and pass.
    convertObjectsOnLoad(read, QVDB::kDxf, version);
  }
  m_dxfLoadCounts.failed += failedConversions() - failedBefore;
  for (const QVDbObjectId& id : read) {
    auto* object = dynamic_cast<QVDbObject*>(static_cast<QVDbStub*>(id)->getObject());
    QVDbObjectImpl* impl = object != nullptr && object->objectId() == id ? QVDbObjectImpl::getImpl(object) : nullptr;
    if (impl != nullptr && !id.isErased())
      impl->setFlag(QVDbObjectImpl::kNewObject, false);
  }
  setFileVersion(QVDB::kDHL_1032);
  closeInput(version, m_dxfLoadCounts.withoutClass == 0 && m_dxfLoadCounts.proxies == 0 && m_dxfLoadCounts.failed == 0);
  return QVDB::eOk;
}

void QVDbDatabaseImpl::closeInput(QVDB::AcDbDwgVersion version, bool everyRecordHasClass) {
  std::vector<std::function<void()>> actions;
  actions.swap(m_afterObjectsRead);
  for (const std::function<void()>& action : actions) {
    try {
      action();
    } catch (const std::exception& e) {
      conversionFailed(nullptr, e.what());
    }
  }
  if (auto* table = dynamic_cast<QVDbBlockTable*>(getBlockTableId().openObject(QVDB::kForWrite))) {
    QVDbBlockTableImpl* tableImpl = QVDbBlockTableImpl::getImpl(table);
    if (version <= kLastEntityChainVersion)
      tableImpl->verifyRecordContents();
    // Before the anonymous blocks are numbered and purged.
    if (version <= kLastAnonymousDynamicBlockVersion)
      tableImpl->restoreDynamicBlockNames();
    tableImpl->updateAnonymousBlocks(version > kLastR12Version && everyRecordHasClass && anonymousBlockUsersRead());
  }
  restoreErasedLayersOfEntities();
  eraseUnreferencedAfterLoad();
  clearOwnershipCheckFlags();
}

void QVDbDatabaseImpl::restoreErasedLayersOfEntities() {
  // The load erases the layers of annotation scales; an entity the load
  // left on one (none of its readers restored it) gets back the layer the
  // layer stands for, or keeps the layer as the file held it.
  std::vector<QVDbObjectId> ids;
  for (QVHandleTreeIterator it(m_pHandleTree); !it.done(); it.step())
    if (QVDbStub* stub = it.getCurrentObjectId())
      ids.push_back(QVDbObjectId(stub));
  for (const QVDbObjectId& id : ids) {
    if (id.isErased())
      continue;
    auto* entity = dynamic_cast<QVDbEntity*>(id.openObject(QVDB::kForRead));
    if (entity == nullptr || entity->objectId() != id || entity->layerId().isNull() || !entity->layerId().isErased())
      continue;
    if (!dynamic_cast<QVDbLayerTableRecord*>(entity->layerId().openObject(QVDB::kForRead, true)))
      continue;
    QVDbEntityImpl::getImpl(entity)->restoreAnnotativeLayer(entity, false);
  }
}

void QVDbDatabaseImpl::eraseUnreferencedAfterLoad() {
  std::vector<QVDbObjectId> ids;
  ids.swap(m_erasedAfterLoad);
  for (const QVDbObjectId& id : ids) {
    if (id.isNull() || id.isErased())
      continue;
    auto* record = dynamic_cast<QVDbSymbolTableRecord*>(id.openObject(QVDB::kForWrite));
    if (record == nullptr)
      continue;
    // The marks of the hard pointers read are still there: an entity on a
    // record erased here would land on a stand-in when saved.
    if (static_cast<QVDbStub*>(id)->Flags(QVDbStubImpl::kHardPointerMark))
      QVDbSymbolTableRecordImpl::getImpl(record)->setKeptForReferences(true);
    else
      record->erase(true);
  }
}

namespace {

// The end of the text every not-implemented operation throws.
constexpr char kNotImplementedText[] = "' is not implemented.";

std::string statusText(QVDB::ErrorStatus status) { return Log::wconv(acadErrorStatusText(status)); }

// A save ends in a status, never in an exception: what the engine throws is
// logged with the file's name and becomes the status of its kind. The file
// already there stays as it was.
template <class Save>
QVDB::ErrorStatus guardedSave(const wchar_t* fileName, Save save) {
  const auto failed = [fileName](const char* what) {
    Log::Get("core")->error(QVDB::DbMessages::kSaveFailedLog, utf8(fileName).c_str(), what);
  };
  try {
    return save();
  } catch (QVDB::ErrorStatus status) {
    failed(statusText(status).c_str());
    return status;
  } catch (const QVError& e) {
    failed(statusText(static_cast<QVDB::ErrorStatus>(e.code())).c_str());
    return static_cast<QVDB::ErrorStatus>(e.code());
  } catch (const std::exception& e) {
    failed(e.what());
    const std::string what = e.what();
    if (what.rfind(QVDB::DbMessages::kCantCreateOutputFile, 0) == 0)
      return QVDB::eFileAccessErr;
    if (what.find(kNotImplementedText) != std::string::npos)
      return QVDB::eNotImplementedYet;
    return QVDB::eFileInternalErr;
  }
}

}  // namespace

QVDB::ErrorStatus QVDbDatabaseImpl::WriteFile(QVDbDatabase* database, const wchar_t* fileName, int saveType,
                                              int version, const wchar_t* password) {
  m_saveLosses.clear();
  m_leftOutByVersion.clear();
  return guardedSave(fileName, [&] { return writeDwgFile(database, fileName, saveType, version, password); });
}

QVDB::ErrorStatus QVDbDatabaseImpl::writeDwgFile(QVDbDatabase* database, const wchar_t* fileName, int saveType,
                                                 int version, const wchar_t* password) {
  // Refusals come before the output, the manager, the versions or the
  // drawing are touched: a file already there stays.
  if (asksForProtection(&m_securityParams) || (password != nullptr && *password != 0))
    return QVDB::eSecErrorWritingFile;
  if (!isWritableVersion(version))
    return QVDB::eInvalidDwgVersion;
  if (!managerWrites(version)) {
    const char* text = QVDB::GetFileFormatVersionAsString(static_cast<QVDB::AcDbDwgVersion>(version));
    Log::Get("core")->error(
        version <= 23 ? QVDB::DbMessages::kR15WriteRefusedLog : QVDB::DbMessages::kR21WriteRefusedLog,
        text != nullptr ? text : "?");
    return QVDB::eNotImplementedYet;
  }
  if (version <= kLastShortNameVersion && r14NameTaken(database))
    return QVDB::eNotImplementedYet;

  QVDbAuditInfo audit(database);
  audit.fixErrors(true);
  database->audit(&audit);

  OutputFile output(fileName);
  SavedVersionGuard savedVersion(*this);
  ReadManagerAside readManager(*this);
  std::uint32_t status = 0;
  // Recomposes the database once the file is closed, also when the save
  // throws.
  std::unique_ptr<SaveRecomposer> recomposer;
  {
    QVDbRWFileBuf file(output.name(), L"wb+");
    QVDBStreamWith16Crc crc(file);
    crc.InitCRC(0);
    QVDbRWStream stream(crc);
    QVDbRWStreamR15 streamR15(crc);
    // A file of the version the drawing was read or last saved as keeps its
    // maintenance release; one of another version gets that version's.
    if (lastSavedAsVersion() != version)
      setLastSavedAsMaintenanceVersion(maintenanceReleaseOf(static_cast<QVDB::AcDbDwgVersion>(version)));
    setLastSavedAsVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    std::unique_ptr<FileRWManager> manager =
        createFileManager(static_cast<QVDB::AcDbDwgVersion>(version), stream, streamR15, *database);
    if (!manager)
      return QVDB::eNotImplementedYet;
    FileRWManager* writer = manager.get();
    setFileManager(manager.release());
    writer->setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    {
      // The database keeps no manager of a save, also when the save throws.
      WriterRelease release(*this);
      RawStreamRelease streams(writer);
      recomposer = std::make_unique<SaveRecomposer>(*this, static_cast<QVDB::SaveFileType>(saveType), version);
      const EmptyExtensionDictionaries empty(*this, saveType, version);
      const SaveLeftOut leftOut(*this, saveType, version);
      status = convertForSave(*this, *recomposer, [&] {
        qvdbDecomposeForSave(database, static_cast<QVDB::AcDbDwgVersion>(version),
                             static_cast<QVDB::SaveFileType>(saveType));
      });
      empty.nameFilled();
      if (status == QVDB::eOk)
        status = writer->Write();
      m_saveLosses = writer->saveLosses();
      m_saveLosses.add(m_leftOutByVersion);
      if (status == QVDB::eOk)
        leftOut.nameLeftOutOf(*writer, m_saveLosses);
    }
    // A full disk shows only when the buffered bytes go out.
    file.Close();
  }
  if (status == QVDB::eOk) {
    output.commit();
    recomposer->completed();
  }
  recomposer.reset();
  if (status != QVDB::eOk)
    return static_cast<QVDB::ErrorStatus>(status);
  readManager.drop();
  savedVersion.keep();
  setFileName(fileName != nullptr ? QVDB::String(fileName) : QVDB::String());
  logLosses();
  return QVDB::eOk;
}

void QVDbDatabaseImpl::leftOutByVersion(const QVDbObject* object) { m_leftOutByVersion.add(QVDB::eOk, object); }

void QVDbDatabaseImpl::leftOutByVersionOf(const QVDbObject* object) {
  if (QVDbDatabase* db = object != nullptr ? object->database() : nullptr)
    getImpl(db)->leftOutByVersion(object);
}

void QVDbDatabaseImpl::logLosses() const {
  // What the file could not keep is said, by class; the save still wrote
  // its file and answers so.
  if (!m_saveLosses.empty())
    Log::Get("core")->warn(QVDB::DbMessages::kSaveLossesLog, m_saveLosses.count, m_saveLosses.summary().c_str());
}

QVDB::ErrorStatus QVDbDatabaseImpl::saveAs(QVDbDatabase* database, const wchar_t* fileName, bool,
                                           QVDB::AcDbDwgVersion version, const QVDB::SecurityParams* security) {
  if (asksForProtection(security))
    return QVDB::eSecErrorWritingFile;
  return WriteFile(database, fileName, 0, version, nullptr);
}

QVDB::ErrorStatus QVDbDatabaseImpl::dxfOut(QVDbDatabase* database, const wchar_t* fileName, int precision,
                                           QVDB::AcDbDwgVersion version) {
  m_saveLosses.clear();
  m_leftOutByVersion.clear();
  if (!isDxfVersion(version))
    return QVDB::eInvalidDwgVersion;
  return guardedSave(fileName, [&] {
    // Refused before the audit or any conversion touches the drawing.
    if (version <= kLastShortNameVersion && r14NameTaken(database))
      return QVDB::eNotImplementedYet;
    QVDbAuditInfo audit(database);
    audit.fixErrors(true);
    database->audit(&audit);
    return writeDxfFile(database, fileName, precision, version, false);
  });
}

QVDB::ErrorStatus QVDbDatabaseImpl::WriteDxf(QVDbDatabase* database, const wchar_t* fileName) {
  m_saveLosses.clear();
  m_leftOutByVersion.clear();
  return writeDxfFile(database, fileName, QVDbAsciiDxfFiler::kDefaultDigits, QVDB::kDHL_1032, true);
}

QVDB::ErrorStatus QVDbDatabaseImpl::writeDxfFile(QVDbDatabase* database, const wchar_t* fileName, int precision,
                                                 QVDB::AcDbDwgVersion version, bool recordVersion) {
  OutputFile output(fileName);
  {
    QVDbRWFileBuf file(output.name(), L"wb");
    QVDbRWStream stream(file);
    QVDbAsciiDxfFiler filer;
    filer.setPrecision(precision);
    QVDbDxfWriter writer;
    writer.setDwgVersion(version);
    writer.setFiler(&filer);
    writer.SetDatabase(database);
    writer.setStream(&stream);
    SaveRecomposer recomposer(*this, QVDB::kDxf, version);
    const SaveLeftOut leftOut(*this, QVDB::kDxf, version);
    const QVDB::ErrorStatus status = convertForSave(
        *this, recomposer,
        [&] {
          if (recordVersion)
            convertDatabaseTo(database, version, QVDB::kDxf, false);
          else
            qvdbDecomposeForSave(database, version, QVDB::kDxf);
        },
        true);
    if (status != QVDB::eOk)
      return status;
    writer.writeDatabase(database);
    // A full disk shows only when the buffered bytes go out.
    file.Close();
    m_saveLosses = writer.lossReport();
    m_saveLosses.add(m_leftOutByVersion);
    leftOut.nameLeftOutOfDxf(m_saveLosses);
    output.commit();
    recomposer.completed();
  }
  setFileName(fileName != nullptr ? QVDB::String(fileName) : QVDB::String());
  logLosses();
  return QVDB::eOk;
}
