#include <QV/Db/DbDatabaseConversion.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryVar.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Logger/Log.h>

#include <cwchar>
#include <cwctype>
#include <string>

#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbDictionaryImpl.h"
#include "Database/DatabaseRoundTrip.h"
#include "Database/SaveSnapshot.h"
#include "Objects/DbObjectImpl.h"
#include "SymbolTables/DbSymbolTableImpl.h"

namespace {

constexpr wchar_t kVariableDictionary[] = L"AcDbVariableDictionary";
constexpr wchar_t kStandardStyle[] = L"Standard";
constexpr wchar_t kCannoscale[] = L"CANNOSCALE";

// Versions the database-level conversion knows by their limits.
constexpr int kFirstRecordedVersion = 17;
constexpr int kFirstVariableVersion = 25;
constexpr int kFirstLayerMaterialVersion = 26;
constexpr int kLastUnsupportedLoad = 18;
constexpr int kLastR14 = 21;
constexpr int kLastR15 = 23;
constexpr int kLastOldDimFit = 22;
constexpr short kDimtmoveOfOldFiles = 2;
constexpr int kCurrentVersion = 33;

QVDbDatabaseImpl* implOf(QVDbDatabase* database) { return QVDbDatabaseImpl::getImpl(database); }

// The nine symbol tables a save passes over, in their order.
QVDbObjectId tableForSave(QVDbDatabase* database, int index) {
  switch (index) {
    case 0: return database->getBlockTableId();
    case 1: return database->getLayerTableId();
    case 2: return database->getTextStyleTableId();
    case 3: return database->getLinetypeTableId();
    case 4: return database->viewTableId();
    case 5: return database->UCSTableId();
    case 6: return database->getViewportTableId();
    case 7: return database->dimStyleTableId();
    default: return database->regAppTableId();
  }
}
constexpr int kTablesForSave = 9;
constexpr int kDimStyleTableIndex = 7;

// The tables a load passes over: those of a save, dimension styles aside.
QVDbObjectId tableForLoad(QVDbDatabase* database, int index) {
  return tableForSave(database, index < kDimStyleTableIndex ? index : index + 1);
}
constexpr int kTablesForLoad = 8;

// The name a style object has in the dictionary that holds it; "Standard"
// when it cannot be found there.
QVDB::String styleName(const QVDbObjectId& id) {
  const QVDbObject* style = id.openObject<QVDbObject>(QVDB::kForRead);
  if (style == nullptr)
    return QVDB::String(kStandardStyle);
  const QVDbDictionary* owner = style->ownerId().openObject<QVDbDictionary>(QVDB::kForRead);
  QVDB::String name;
  if (owner == nullptr || owner->nameAt(id, name) != QVDB::eOk || name.isEmpty())
    return QVDB::String(kStandardStyle);
  return name;
}

// Files write the key in any case: one that differs only in case is the
// dictionary already there, not room for a second one.
QVDbDictionary* variableDictionaryOf(QVDbDictionary* root) {
  const QVDbDictionaryImpl* impl = QVDbDictionaryImpl::getImpl(root);
  if (impl == nullptr)
    return nullptr;
  const std::wstring wanted(kVariableDictionary);
  for (const auto& item : impl->body().items()) {
    const std::wstring key(item.getKey().c_str());
    if (key.size() != wanted.size())
      continue;
    bool same = true;
    for (size_t i = 0; i < key.size() && same; ++i)
      same = std::towupper(key[i]) == std::towupper(wanted[i]);
    if (same) {
      QVDbObject* entry = nullptr;
      if (root->getAt(key.c_str(), entry, QVDB::kForWrite) == QVDB::eOk)
        return dynamic_cast<QVDbDictionary*>(entry);
    }
  }
  return nullptr;
}

bool hasDrawing(QVDbDatabase* database) {
  return database->getNamedObjectsDictionaryId().openObject() != nullptr &&
         database->getBlockTableId().openObject() != nullptr;
}

// The variables that the read of a DXF file up to AC1015 takes out of the
// variable dictionary: a save of such a file cannot bring them back and
// names them with what it could not keep. Without its variable the read
// makes the current annotation scale anew, the unit scale, under a handle
// of its own.
void nameVariablesTheReadTakesOut(QVDbDictionary* root) {
  // The read looks the dictionary up by its exact key: under a key of
  // other case the variables come back.
  QVDbObject* found = nullptr;
  if (root->getAt(kVariableDictionary, found, QVDB::kForRead) != QVDB::eOk)
    return;
  auto* variables = dynamic_cast<QVDbDictionary*>(found);
  if (variables == nullptr)
    return;
  for (const wchar_t* name : {L"PSOLHEIGHT", L"PSOLWIDTH", kCannoscale}) {
    QVDbObject* entry = nullptr;
    if (variables->getAt(name, entry, QVDB::kForRead) != QVDB::eOk || entry == nullptr || entry->isErased())
      continue;
    QVDbDatabaseImpl::leftOutByVersionOf(entry);
  }
}

void appendClassNamed(QVDbDatabase* database, const wchar_t* name) {
  if (QVRxClass* cls = QVDbCoreModule::classMapDesc(QVDB::String(name)))
    implOf(database)->qvDbAppendClass(database, cls, false);
}

}  // namespace

QVDB::MaintenanceReleaseVersion maintenanceReleaseOf(QVDB::AcDbDwgVersion version) {
  switch (static_cast<int>(version)) {
    case 21: return static_cast<QVDB::MaintenanceReleaseVersion>(9);
    case 23: return static_cast<QVDB::MaintenanceReleaseVersion>(6);
    case 27: return static_cast<QVDB::MaintenanceReleaseVersion>(25);
    case 29: return static_cast<QVDB::MaintenanceReleaseVersion>(6);
    case 31: return static_cast<QVDB::MaintenanceReleaseVersion>(105);
    case 33: return static_cast<QVDB::MaintenanceReleaseVersion>(55);
    default: return QVDB::kMRelease0;
  }
}

void convertDatabaseTo(QVDbDatabase* database, QVDB::AcDbDwgVersion version, QVDB::SaveFileType type, bool onLoad) {
  QVDbDatabaseImpl* impl = implOf(database);
  if (onLoad)
    qvdbConvertOnLoad(database, impl->lastSavedAsVersion(), type);
  else
    qvdbDecomposeForSave(database, version, type);
  if (version < kFirstRecordedVersion)
    return;
  if (version == kLastR15) {
    appendClassNamed(database, L"AcDbPlaceHolder");
    appendClassNamed(database, L"AcDbLayout");
  } else if (version == kLastR14) {
    appendClassNamed(database, L"AcDbXrecord");
    appendClassNamed(database, L"AcDbPolyline");
    appendClassNamed(database, L"AcDbHatch");
  }
  qvDbSetCurrentVersion(database, version, maintenanceReleaseOf(version));
}

QVDB::ErrorStatus qvdbConvertOnLoad(QVDbDatabase* database, QVDB::AcDbDwgVersion fileVersion,
                                    QVDB::SaveFileType type) {
  QVDbDatabaseImpl* impl = implOf(database);
  if (fileVersion <= kLastR14)
    LoadHeaderStateFromR14RoundTripData(database);
  if (fileVersion <= kLastR15)
    LoadHeaderStateFromR15RoundTripData(database, type);
  // A file without the dictionary and the block table every drawing has
  // left nothing to repair.
  if (hasDrawing(database)) {
    impl->fixDefaultSymbolTables();
    impl->initializeLayoutsIfNeeded();
  }
  if (fileVersion <= kLastUnsupportedLoad)
    QV_NOT_IMPLEMENTED("qvdbConvertOnLoad");
  if (fileVersion <= kLastOldDimFit)
    impl->header().m_DIMTMOVE = kDimtmoveOfOldFiles;
  if (impl->isPerObjectConverting())
    return QVDB::eOk;
  if (auto* root = database->getNamedObjectsDictionaryId().openObject<QVDbObject>(QVDB::kForWrite))
    root->convertOnLoad(type, fileVersion);
  for (int i = 0; i < kTablesForLoad; ++i)
    if (auto* table = tableForLoad(database, i).openObject<QVDbObject>(QVDB::kForWrite))
      table->convertOnLoad(type, fileVersion);
  return QVDB::eOk;
}

void qvdbDecomposeForSave(QVDbDatabase* database, QVDB::AcDbDwgVersion targetVersion, QVDB::SaveFileType type) {
  QVDbDatabaseImpl* impl = implOf(database);
  impl->clearRecomposeSet();
  auto* root = database->getNamedObjectsDictionaryId().openObject<QVDbDictionary>(QVDB::kForWrite);
  // Without the dictionary there is nothing to record the settings in.
  const bool recorded = targetVersion >= kFirstRecordedVersion && root != nullptr;
  // What the save adds to the drawing for good, as far as the version
  // records it.
  auto addRecorded = [&] {
    if (!recorded)
      return;
    QVDbDictionary* variables = variableDictionaryOf(root);
    if (targetVersion < kFirstVariableVersion)
      return;
    impl->fillScaleListIfWithoutScale(database);
    if (QVDbAnnotationScale* scale = database->cannoscale())
      createDictVar(database, variables, QVDB::String(kCannoscale), convert_from_QVANNOSCALE(scale, database),
                    QVDB::String());
    // The styles are recorded by the names they are current under.
    const QVDbObjectId tableStyle = impl->header().m_CTABLESTYLE;
    if (!tableStyle.isNull())
      createDictVar(database, variables, QVDB::String(L"CTABLESTYLE"), styleName(tableStyle), QVDB::String());
    const QVDbObjectId leaderStyle = impl->header().m_CMLEADERSTYLE;
    if (!leaderStyle.isNull())
      createDictVar(database, variables, QVDB::String(L"CMLEADERSTYLE"), styleName(leaderStyle), QVDB::String());
    database->getDetailViewStyleDictionaryId(true);
    database->getSectionViewStyleDictionaryId(true);
  };
  // Layers name a material from 2007 on: the standard materials are made
  // now, before the header gives the file its handle seed. They come last:
  // an earlier save of a version without them added the rest already, and
  // a later save numbers them as a save of the drawing read would.
  auto addLasting = [&] {
    addRecorded();
    if (targetVersion >= kFirstLayerMaterialVersion && root != nullptr)
      database->globalMaterial();
  };
  // An older version adds it before the tables' records, which putting the
  // drawing back erases again: their handles then lie above it and are
  // given back, and a later save numbers what it adds as it would have.
  const bool older = targetVersion < kCurrentVersion;
  if (older)
    addLasting();
  for (int i = 0; i < kTablesForSave; ++i) {
    auto* table = tableForSave(database, i).openObject<QVDbObject>(QVDB::kForWrite);
    // Only the dimension style table may be missing; a drawing without the
    // others is caught by the audit before a save.
    if (table == nullptr)
      continue;
    QVDbObjectImpl::getImpl(table)->convertOnSave(table, type, targetVersion);
    table->downgradeOpen();
  }
  if (!older) {
    // A save that puts the drawing back keeps these. It finds them in the
    // objects they make and in the dictionaries and dictionary variables
    // they change: an addition that changes another kind of object needs
    // the watch to look at that kind too (SaveSnapshot::additionsStart).
    SaveSnapshot* watch = impl->lastingAdditionsWatch();
    if (watch != nullptr)
      watch->additionsStart();
    addLasting();
    if (watch != nullptr)
      watch->additionsEnd();
  }
  if (recorded)
    QVDbObjectImpl::getImpl(root)->convertOnSave(root, type, targetVersion);
  if (type == QVDB::kDxf && targetVersion <= kLastR15 && root != nullptr)
    nameVariablesTheReadTakesOut(root);
  if (root != nullptr)
    impl->saveRecomposeSet();
}

bool QVDbDatabaseImpl::r14NameTaken(QVDbDatabase* database) {
  // The block table comes first, as in the save: the names it gives its
  // xref blocks begin the names of the records depending on them.
  QVDbSymbolTableImpl::R14BlockNames blockNames;
  for (int i = 0; i < kTablesForSave; ++i) {
    auto* table = tableForSave(database, i).openObject<QVDbSymbolTable>(QVDB::kForRead);
    if (table == nullptr)
      continue;
    QVDB::String name;
    QVDB::String taken;
    if (QVDbSymbolTableImpl::getImpl(table)->r14NameTaken(name, taken, blockNames)) {
      Log::Get("core")->error(QVDB::DbMessages::kR14NameTakenLog, Log::wconv(table->isA()->name().c_str()).c_str(),
                              Log::wconv(name.c_str()).c_str(), Log::wconv(taken.c_str()).c_str());
      return true;
    }
  }
  return false;
}

void qvDbSetCurrentVersion(QVDbDatabase* database, QVDB::AcDbDwgVersion version,
                           QVDB::MaintenanceReleaseVersion release) {
  QVDbDatabaseImpl* impl = implOf(database);
  impl->setLastSavedAsVersion(version);
  impl->setLastSavedAsMaintenanceVersion(release);
}

QVDB::String convert_from_QVANNOSCALE(QVDbAnnotationScale* scale, QVDbDatabase*) {
  if (scale == nullptr)
    return QVDB::String();
  QVDB::String name;
  if (scale->getName(name) != QVDB::eOk)
    throw QVDB::eNotApplicable;
  return name;
}

QVDbDictionaryVar* getDictionaryVar(const QVDbDatabase* database, QVDbDictionary*& variables,
                                    const QVDB::String& name, QVDB::OpenMode mode) {
  if (variables == nullptr) {
    if (mode != QVDB::kForWrite)
      return nullptr;
    auto* root = database->getNamedObjectsDictionaryId().openObject<QVDbDictionary>(QVDB::kForRead);
    if (root == nullptr)
      return nullptr;
    root->upgradeOpen();
    auto* fresh = new QVDbDictionary;
    QVDbObjectId id;
    if (root->setAt(kVariableDictionary, fresh, id) != QVDB::eOk) {
      delete fresh;
      return nullptr;
    }
    variables = fresh;
  } else {
    QVDbObject* entry = nullptr;
    if (variables->getAt(name.c_str(), entry, mode) == QVDB::eOk)
      if (auto* variable = dynamic_cast<QVDbDictionaryVar*>(entry))
        return variable;
    if (mode != QVDB::kForWrite)
      return nullptr;
    variables->upgradeOpen();
  }
  auto* variable = new QVDbDictionaryVar;
  QVDbObjectId id;
  // An entry of that name that is no variable goes with its object.
  QVDbObject* replaced = nullptr;
  if (variables->getAt(name.c_str(), replaced, QVDB::kForWrite) == QVDB::eOk && replaced != nullptr)
    replaced->erase();
  if (variables->setAt(name.c_str(), variable, id) != QVDB::eOk) {
    delete variable;
    return nullptr;
  }
  return variable;
}

template <>
void createDictVar<QVDB::String>(QVDbDatabase* database, QVDbDictionary*& variables, const QVDB::String& name,
                                 const QVDB::String& value, const QVDB::String& defaultValue) {
  QVDB::String current = defaultValue;
  QVDbDictionaryVar* found = nullptr;
  if (variables != nullptr) {
    QVDbObject* entry = nullptr;
    if (variables->getAt(name.c_str(), entry, QVDB::kForRead) == QVDB::eOk)
      found = dynamic_cast<QVDbDictionaryVar*>(entry);
    if (found != nullptr)
      current = found->value();
  }
  if (value == current)
    return;
  if (found != nullptr)
    found->upgradeOpen();
  else
    found = getDictionaryVar(database, variables, name, QVDB::kForWrite);
  if (found != nullptr)
    found->setValue(value);
}
