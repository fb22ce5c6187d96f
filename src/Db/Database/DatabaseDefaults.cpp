// The default drawing of a new database, and the defaults built on demand
// later: materials, visual styles, scales, the current table and multileader
// styles, the layouts of the model and paper space blocks.
#include "Database/DatabaseDefaults.h"

#include <QV/Base/DbCoreModule.h>
#include <QV/Db/DbAbstractViewTableRecord.h>
#include <QV/Db/DbBlockBegin.h>
#include <QV/Db/DbBlockEnd.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbDictionaryWithDefault.h>
#include <QV/Db/DbDimStyleTable.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbMLeaderStyle.h>
#include <QV/Db/DbMaterial.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbMlineStyle.h>
#include <QV/Db/DbPlaceHolder.h>
#include <QV/Db/DbRegAppTable.h>
#include <QV/Db/DbScale.h>
#include <QV/Db/DbSun.h>
#include <QV/Db/DbTableStyle.h>
#include <QV/Db/DbTextStyleTable.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbUCSTable.h>
#include <QV/Db/DbUtils.h>
#include <QV/Db/DbViewTable.h>
#include <QV/Db/DbViewportTable.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Db/DbVisualStyle.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Gi/GiMaterialColor.h>
#include <QV/Gi/GiMaterialMap.h>

#include "Database/DatabaseImpl.h"
#include "Dimensions/DbDimStyleTableRecordImpl.h"
#include "Dictionaries/DbAbstractViewTableRecordImpl.h"
#include "Dictionaries/DbVisualStyleImpl.h"
#include "Leaders/DbMLeaderStyleImpl.h"
#include "SymbolTables/DbLayerTableRecordImpl.h"
#include "SymbolTables/DbLayoutImpl.h"
#include "SymbolTables/DbTextStyleTableRecordImpl.h"
#include "SymbolTables/DbViewportTableRecordImpl.h"
#include "SymbolTables/StandardNames.h"

#include <cwchar>
#include <memory>
#include <stdexcept>

namespace Names = QVDB::StandardNames;

namespace {

// Stamped by initialize on a drawing that is not being loaded, as last saved, original and file
// version alike; it is also the version addBlock then gets, and being above kLastR12Version it
// keeps the modern block names.
constexpr QVDB::AcDbDwgVersion kNewDrawingVersion = static_cast<QVDB::AcDbDwgVersion>(33);
constexpr QVDB::MaintenanceReleaseVersion kNewDrawingMaintenance = static_cast<QVDB::MaintenanceReleaseVersion>(55);
constexpr QVDB::code_page_id kNewDrawingCodePage = static_cast<QVDB::code_page_id>(29);
// Blocks of R12 files have names of their own.
constexpr int kLastR12Version = 16;
// A new drawing leaves the handles 4, 0xB and 0x13 unused, as drawings made
// elsewhere do: where the next handle lands on one, the seed moves past it.
constexpr std::uint64_t kSkippedHandles[][2] = {{4, 5}, {11, 12}, {19, 20}};
// Counted in wide characters with the terminator. "Layout" takes 6, a 32-bit int at most 11 with
// its sign, the terminator 1, so 18 is the longest case.
constexpr unsigned kLayoutNameRoom = 30;
constexpr wchar_t kSolidLine[] = L"Solid line";
constexpr unsigned char kMaterialGrey = 128;

// One row of the table below. The name serves both as dictionary key and as description, and type
// is the number cast to QVGiVisualStyle::Type.
struct DefaultVisualStyle {
  const wchar_t* name;
  int type;
  bool internalUseOnly;
};

// The type is written out in each row because it is not the row's index: the numbers skip 10 and
// 17 to 19. "Dim", for one, stands at index 10 but has type 11.
constexpr DefaultVisualStyle kVisualStyles[] = {
    {L"Flat", 0, true},          {L"FlatWithEdges", 1, true},  {L"Gouraud", 2, true},
    {L"GouraudWithEdges", 3, true}, {L"2dWireframe", 4, false}, {L"Wireframe", 5, false},
    {L"Hidden", 6, false},       {L"Basic", 7, true},          {L"Realistic", 8, false},
    {L"Conceptual", 9, false},   {L"Dim", 11, true},           {L"Brighten", 12, true},
    {L"Thicken", 13, true},      {L"Linepattern", 14, true},   {L"Facepattern", 15, true},
    {L"ColorChange", 16, true},  {L"JitterOff", 20, true},     {L"OverhangOff", 21, true},
    {L"EdgeColorOff", 22, true}, {L"Shades of Gray", 23, false}, {L"Sketchy", 24, false},
    {L"X-Ray", 25, false},       {L"Shaded with edges", 26, false}, {L"Shaded", 27, false},
};

QVDbDatabaseImpl* implOf(const QVDbDatabase* db) { return QVDbDatabaseImpl::getImpl(db); }

// Never returns null: an id that does not open as a dictionary ends in an exception. Callers
// therefore use the result without a test, and a damaged file stops the work here.
QVDbDictionary* safeDictionary(const QVDbObjectId& id, QVDB::OpenMode mode) {
  auto* dictionary = id.safeOpenObject<QVDbDictionary>(mode);
  if (dictionary == nullptr)
    throw std::logic_error(QVDB::DbMessages::kFileNeedsRecovery);
  return dictionary;
}

// Adds the object to the database with no owner and the next free handle,
// the database then owning it.
template <class T>
QVDbObjectId addOwnerless(QVDbDatabase* db, std::unique_ptr<T> object, QVDbObjectId owner = QVDbObjectId()) {
  // With the default argument the owner is the null id. The sun in initialize is the one object
  // here added with a real owner, the active viewport record.
  QVDbObjectId id;
  handOver(object, [&](T* raw) { return db->addAcDbObject(id, raw, owner); });
  return id;
}

// Stores the object in the dictionary; the dictionary then owns it.
template <class T>
QVDbObjectId store(QVDbDictionary* dictionary, const wchar_t* key, std::unique_ptr<T> object) {
  return handOver(object, [&](T* raw) { return dictionary->setAt(key, raw); });
}

// Returns the null id when the table does not open; the record is then destroyed with its
// unique_ptr. A raw pointer to the record taken before the call may be used only after the
// returned id has been tested.
template <class Table, class Record>
QVDbObjectId addRecord(const QVDbObjectId& tableId, std::unique_ptr<Record> record) {
  auto* table = tableId.safeOpenObject<Table>(QVDB::kForWrite);
  QVDbObjectId id;
  if (table != nullptr)
    handOver(record, [&](Record* raw) { return table->add(id, raw); });
  return id;
}

// Acts only when the next handle is exactly the first number of a pair, so it has to be called at
// the moment the count arrives there. If the tables start at handle 1, block, layer and text style
// take 1 to 3, the next is 4 and the seed becomes 5; linetype to dimension style take 5 to 10, the
// next is 11 and the seed becomes 12 for the named objects dictionary.
void skipReservedHandle(QVDbDatabaseImpl* impl) {
  const auto next = static_cast<std::uint64_t>(impl->getNextAvailableHandle());
  for (const auto& skip : kSkippedHandles)
    if (next == skip[0])
      impl->setHANDSEED(QVDbHandle(skip[1]));
}

// Adds an empty block to the block table under its modern name and returns its id, or the null id
// when it could not be added.
QVDbObjectId addBlock(QVDbDatabase* db, const wchar_t* name, const wchar_t* r12Name, int version) {
  auto record = std::make_unique<QVDbBlockTableRecord>();
  record->setName(QVDB::String(name));
  // Taken before the move, as the unique_ptr gives the record up. It stays unused until the null
  // test below has passed.
  QVDbBlockTableRecord* block = record.get();
  const QVDbObjectId id = addRecord<QVDbBlockTable>(db->blockTableId(), std::move(record));
  if (id.isNull())
    return id;
  // The rename comes after the add, so the table receives the record under the modern name in
  // either case. Version 16 gets the R12 name, version 33 keeps the modern one.
  if (version <= kLastR12Version)
    block->setName(QVDB::String(r12Name));
  QVDbBlockBegin* begin = nullptr;
  QVDbBlockEnd* end = nullptr;
  // The calls matter for the opening itself; neither pointer is read afterwards.
  block->openBlockBegin(begin, QVDB::kForWrite);
  block->openBlockEnd(end, QVDB::kForWrite);
  return id;
}

// Asks the block table which block is the paper space instead of relying on the id addBlock
// returned. Null when the table does not open.
QVDbObjectId paperSpaceOf(QVDbDatabase* db) {
  auto* table = db->blockTableId().safeOpenObject<QVDbBlockTable>(QVDB::kForRead);
  return table != nullptr ? table->getPaperSpaceId() : QVDbObjectId();
}

QVDbObjectId modelSpaceOf(QVDbDatabase* db) {
  auto* table = db->blockTableId().safeOpenObject<QVDbBlockTable>(QVDB::kForRead);
  return table != nullptr ? table->getModelSpaceId() : QVDbObjectId();
}

// The layout takes the header's paper limits, extents and insertion base.
void takePaperValues(QVDbLayoutImpl* layout, const QVDbDatabaseHeader& header) {
  layout->m_limMax = header.m_PLIMMAX;
  layout->m_extMin = header.m_PEXTMIN;
  layout->m_extMax = header.m_PEXTMAX;
  layout->m_insBase = header.m_PINSBASE;
}

// Sets or clears one bit and leaves the others alone: flags 5 with bit 4 off gives 1, and on again
// gives 5. The cast is there because the operators work on int and ~bit has its upper bits set.
void setFlag(std::uint16_t& flags, std::uint16_t bit, bool on) {
  flags = static_cast<std::uint16_t>(on ? (flags | bit) : (flags & ~bit));
}

// The first entry in iteration order whose id is not null. Entries with a null id are passed over,
// and the result is null when nothing else is left. It does not check that the id opens.
QVDbObjectId firstEntry(const QVDbDictionary* dictionary) {
  std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator());
  for (; it != nullptr && !it->done(); it->next())
    if (!it->objectId().isNull())
      return it->objectId();
  return QVDbObjectId();
}

}  // namespace

// --- layouts

QVDbLayout* initLayout(QVDbDatabase* database, const QVDB::String& name, QVDbObjectId block) {
  // Checked before anything is made, so a refused name leaves the database as it was.
  if (!QVDbLayoutImpl::isValidLayoutName(name, database))
    throw std::logic_error(QVDB::DbMessages::kInitLayoutInvalidName);
  auto layout = std::make_unique<QVDbLayout>();
  layout->setLayoutName(name);
  // The unique_ptr gives the layout up when it goes into the layout dictionary. This pointer lets
  // the callers go on setting tab order and flags on the stored object.
  QVDbLayout* made = layout.get();
  handOver(layout, [&](QVDbLayout* raw) {
    raw->addToLayoutDict(database, block);
    return 0;
  });
  return made;
}

QVDbLayout* initModelLayout(QVDbDatabase* database, QVDbObjectId block) {
  QVDbLayout* layout = initLayout(database, QVDB::String(L"Model"), block);
  // The model layout holds tab 0; paper layouts are numbered from 1 by initialize.
  layout->setTabOrder(0);
  layout->setModelType(true);
  QVDbLayoutImpl* data = QVDbLayoutImpl::getImpl(layout);
  const QVDbDatabaseHeader& header = implOf(database)->header();
  takePaperValues(data, header);
  setFlag(data->m_layoutFlags, QVDbLayoutImpl::kLimCheck, header.m_PLIMCHECK);
  return layout;
}

QVDbLayout* initPaperLayout(QVDbDatabase* database, QVDbObjectId block, int tabOrder) {
  wchar_t name[kLayoutNameRoom];
  // The tab order is also the number in the name: tab order 2 makes "Layout2".
  std::swprintf(name, kLayoutNameRoom, L"Layout%d", tabOrder);
  QVDbLayout* layout = initLayout(database, QVDB::String(name), block);
  layout->setTabOrder(tabOrder);
  // The header has a single set of paper space values, and they go to the first paper layout. Any
  // later one, such as "Layout2" of a new drawing, keeps the values it was constructed with.
  if (tabOrder == 1) {
    QVDbLayoutImpl* data = QVDbLayoutImpl::getImpl(layout);
    const QVDbDatabaseHeader& header = implOf(database)->header();
    takePaperValues(data, header);
    setFlag(data->m_layoutFlags, QVDbLayoutImpl::kPsLtScale, header.m_PSLTSCALE);
    setFlag(data->m_layoutFlags, QVDbLayoutImpl::kLimCheck, header.m_PLIMCHECK);
  }
  return layout;
}

// --- visual styles

void createVisualStyle(QVDbDatabaseImpl*, QVDbDictionary* dictionary, QVGiVisualStyle::Type type, const wchar_t* name,
                       bool internalUseOnly) {
  auto style = std::make_unique<QVDbVisualStyle>();
  style->setDescription(QVDB::String(name));
  style->setType(type);
  style->setInternalUseOnly(internalUseOnly);
  // The 2D wireframe style alone departs from what setType gives: draw order on, lighting off.
  // This is done before store, which takes the style away from the unique_ptr.
  if (type == QVGiVisualStyle::k2DWireframe) {
    QVDbVisualStyleImpl* data = QVDbVisualStyleImpl::getImpl(style.get());
    data->m_useDrawOrder = true;
    data->m_lightingEnabled = false;
  }
  store(dictionary, name, std::move(style));
}

void initDefVisualStyles(QVDbDatabaseImpl* impl) {
  QVDbDictionary* root = safeDictionary(impl->getNamedObjectsDictionaryId(), QVDB::kForWrite);
  // A reference into the header, so the assignment below records the new dictionary there at once
  // and the next open already goes through it.
  QVDbObjectId& cache = impl->header().m_VisualStyleDictionaryId;
  cache = store(root, Names::kAcadVisualStyle, std::make_unique<QVDbDictionary>());
  QVDbDictionary* styles = safeDictionary(cache, QVDB::kForWrite);
  if (styles->numEntries() != 0)
    return;
  for (const DefaultVisualStyle& row : kVisualStyles)
    createVisualStyle(impl, styles, static_cast<QVGiVisualStyle::Type>(row.type), row.name, row.internalUseOnly);
}

// --- materials

bool namesRecord(const QVDbObjectId& id) {
  // Both halves are needed: an id that is not marked erased may still have no object behind it,
  // and then opening it yields null.
  return !id.isErased() && dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead)) != nullptr;
}

// The standard material of the name in the material dictionary, letters of
// either case alike: older files (R14 and R2000 DXF among them) name them
// in upper case, and a second set of them would make the names ambiguous.
// Null when the dictionary holds none; an entry of a damaged file that names
// no record counts for none, so that no default names what no file holds.
QVDbObjectId standardMaterial(QVDbDictionary* materials, const wchar_t* name) {
  QVDbObjectId id;
  // The exact key is tried first. When its entry names no record the search goes on, so a sound
  // entry such as "BYLAYER" can still be found for "ByLayer".
  if (materials->getAt(name, id) == QVDB::eOk && namesRecord(id))
    return id;
  const QVDB::String wanted(name);
  for (std::unique_ptr<QVDbDictionaryIterator> it(materials->newIterator()); !it->done(); it->next())
    if (wanted.compareNoCase(QVDB::String(it->name())) == 0 && namesRecord(it->objectId()))
      return it->objectId();
  return QVDbObjectId();
}

void initDefMaterials(QVDbDatabaseImpl* impl) {
  QVDbDatabaseHeader& header = impl->header();
  QVDbDictionary* root = safeDictionary(impl->getNamedObjectsDictionaryId(), QVDB::kForWrite);
  // A reference to the header field: getAt and store below write the dictionary's id straight into
  // the header.
  QVDbObjectId& dictionaryId = header.m_MaterialDictionaryId;
  root->getAt(Names::kAcadMaterial, dictionaryId);
  if (dictionaryId.isErased())
    dictionaryId = store(root, Names::kAcadMaterial, std::make_unique<QVDbDictionary>());
  QVDbDictionary* materials = safeDictionary(dictionaryId, QVDB::kForWrite);
  // The rows hold references, so an assignment to row.cache changes the header field even though
  // the rows themselves are const.
  const struct {
    const wchar_t* name;
    QVDbObjectId& cache;
  } rows[] = {{Names::kByLayer, header.m_MaterialByLayerId},
              {Names::kByBlock, header.m_MaterialByBlockId},
              {Names::kGlobal, header.m_MaterialGlobalId}};
  for (const auto& row : rows) {
    // The dictionary is asked first and overrides the id in the header. If it has no usable entry,
    // a header id that still names a record is kept; a new material is made only when both fail.
    // Running this again therefore adds no second set.
    if (const QVDbObjectId found = standardMaterial(materials, row.name); !found.isNull())
      row.cache = found;
    if (namesRecord(row.cache))
      continue;
    auto material = std::make_unique<QVDbMaterial>();
    material->setName(QVDB::String(row.name));
    row.cache = store(materials, row.name, std::move(material));
  }
  // Has to follow the loop, which is what fills in the ByLayer id. A current material that still
  // names a record is left as it is.
  if (!namesRecord(header.m_CMATERIAL))
    header.m_CMATERIAL = header.m_MaterialByLayerId;
}

void initDefMaterialColors(QVDbMaterial* material) {
  QVGiMaterialColor diffuse;
  QVGiMaterialMap diffuseMap;
  // The setters take the colour together with the map, and for the specular part the gloss too.
  // The present maps and gloss are read first so that they can be handed back unchanged; the
  // colours read along with them are dropped.
  material->diffuse(diffuse, diffuseMap);
  QVGiMaterialColor specular;
  QVGiMaterialMap specularMap;
  double gloss = 0.0;
  material->specular(specular, specularMap, gloss);
  QVGiMaterialColor color;
  // One colour serves the diffuse, specular and ambient parts alike: method inherit, factor 1.0,
  // with mid grey stored as its colour value.
  color.setMethod(QVGiMaterialColor::kInherit);
  color.setFactor(1.0);
  color.setColor(QVCmEntityColor(kMaterialGrey, kMaterialGrey, kMaterialGrey));
  material->setDiffuse(color, diffuseMap);
  material->setSpecular(color, specularMap, gloss);
  material->setAmbient(color);
}

// --- scales and current styles

void initAnnotationScales(QVDbDatabase* database) { QVDbInitializeAnnotationScales(database); }

void initDefTableStyle(QVDbDatabase* database) {
  // A current table style that opens is kept, and nothing else is touched.
  if (database->tablestyle().openObject<QVDbTableStyle>() != nullptr)
    return;
  QVDbDictionary* styles = safeDictionary(database->getTableStyleDictionaryId(true), QVDB::kForRead);
  // A dictionary that already has styles gets no new one; its first entry with an id becomes
  // current.
  if (styles->numEntries() != 0) {
    database->setCTABLESTYLE(firstEntry(styles));
    return;
  }
  auto style = std::make_unique<QVDbTableStyle>();
  style->setDescription(QVDB::String(Names::kStandard));
  style->setDatabaseDefaults(database);
  QVDbObjectId id;
  const QVDB::ErrorStatus status =
      handOver(style, [&](QVDbTableStyle* raw) { return raw->postTableStyleToDb(database, Names::kStandard, id); });
  // Both the status and the id must be good before the style becomes current, so a failed post
  // leaves the current style setting alone.
  if (status == QVDB::eOk && !id.isNull())
    database->setCTABLESTYLE(id);
}

void initDefMLeaderStyle(QVDbDatabase* database) {
  // An existing style is adopted only when no current one is set at all. A current id that is set
  // but does not open goes past this block, and a new standard style is made below.
  if (database->getCMLEADERSTYLE().isNull()) {
    QVDbDictionary* styles = safeDictionary(database->MLeaderStyleDictionaryId(true), QVDB::kForWrite);
    if (styles->numEntries() != 0) {
      database->setCMLEADERSTYLE(firstEntry(styles));
      return;
    }
  }
  auto* current = database->getCMLEADERSTYLE().openObject<QVDbMLeaderStyle>(QVDB::kForWrite);
  if (current == nullptr) {
    auto style = std::make_unique<QVDbMLeaderStyle>();
    QVDbMLeaderStyleImpl::getImpl(style.get())->m_description = Names::kStandard;
    // Kept for the setDatabaseDefaults call at the end, when the unique_ptr no longer has the
    // style. If posting gives a null id, the function returns before the pointer is used.
    current = style.get();
    const QVDbObjectId id = handOver(style, [&](QVDbMLeaderStyle* raw) {
      return raw->postMLeaderStyleToDb(database, QVDB::String(Names::kStandard));
    });
    if (id.isNull())
      return;
    database->setCMLEADERSTYLE(id);
  }
  // Reached by a newly posted style and also by a current style that opened, so the latter gets
  // the database defaults applied again on each call. A style adopted from the dictionary above
  // returned early and keeps its own values.
  current->setDatabaseDefaults(database);
}

QVDbDictionary* openAcDbVariableDictionary(QVDbDatabase* database, bool createIfNotFound, QVDB::OpenMode mode) {
  if (database == nullptr)
    return nullptr;
  // A null database is answered with null, but a database without a named objects dictionary is
  // treated as fatal.
  auto* root = database->getNamedObjectsDictionaryId().openObject<QVDbDictionary>(mode);
  if (root == nullptr)
    QV_FATAL();
  QVDbObjectId id;
  // getAt runs in every case and fills in the id; createIfNotFound counts only when the lookup
  // failed.
  if (root->getAt(Names::kVariableDictionary, id) != QVDB::eOk && createIfNotFound) {
    // The caller's mode may be read only, while store changes the root dictionary, so the root is
    // raised to write first. The new dictionary itself is then opened in the caller's mode.
    root->upgradeOpen();
    id = store(root, Names::kVariableDictionary, std::make_unique<QVDbDictionary>());
  }
  return id.openObject<QVDbDictionary>(mode);
}

// --- the default drawing

void QVDbDatabase::initialize(QVDB::MeasurementValue measurement) {
  // Three cases run through here. A new drawing gets everything. While a DWG file is loading, the
  // tables, root dictionaries, ByBlock and ByLayer linetypes and the first two layouts are made,
  // but not the other records. Any other file being loaded also gets layer zero, the standard text
  // style, the application name and the continuous linetype.
  QVDbDatabaseImpl* impl = implOf(this);
  QVDbDatabaseHeader& header = impl->header();
  const bool reading = impl->isDatabaseLoading();
  int version = kNewDrawingVersion;
  // The records of a DWG file being read come with the file.
  bool fromFile = false;
  header.m_DWGCODEPAGE = kNewDrawingCodePage;
  if (reading) {
    version = impl->lastSavedAsVersion();
    header.m_INSUNITS = QVDB::kUnitsUndefined;
    fromFile = impl->sourceFileType() == 0;
  } else {
    impl->setLastSavedAsVersion(kNewDrawingVersion);
    impl->setLastSavedAsMaintenanceVersion(kNewDrawingMaintenance);
    impl->setOriginalFileVersion(kNewDrawingVersion);
    impl->setFileVersion(kNewDrawingVersion);
    impl->setOriginalFileMaintenanceVersion(kNewDrawingMaintenance);
  }

  // The order of these additions decides the handles, as each object takes the next free one.
  // Moving, adding or dropping a line shifts all later handles and can make the skipReservedHandle
  // calls miss their numbers.
  header.m_BlockTableId = addOwnerless(this, std::make_unique<QVDbBlockTable>());
  header.m_LayerTableId = addOwnerless(this, std::make_unique<QVDbLayerTable>());
  header.m_TextStyleTableId = addOwnerless(this, std::make_unique<QVDbTextStyleTable>());
  skipReservedHandle(impl);
  header.m_LinetypeTableId = addOwnerless(this, std::make_unique<QVDbLinetypeTable>());
  header.m_ViewTableId = addOwnerless(this, std::make_unique<QVDbViewTable>());
  header.m_UCSTableId = addOwnerless(this, std::make_unique<QVDbUCSTable>());
  header.m_ViewportTableId = addOwnerless(this, std::make_unique<QVDbViewportTable>());
  header.m_RegAppTableId = addOwnerless(this, std::make_unique<QVDbRegAppTable>());
  header.m_DimStyleTableId = addOwnerless(this, std::make_unique<QVDbDimStyleTable>());
  skipReservedHandle(impl);
  header.m_NamedObjectsDictId = addOwnerless(this, std::make_unique<QVDbDictionary>());

  QVDbDictionary* root = safeDictionary(header.m_NamedObjectsDictId, QVDB::kForWrite);
  header.m_GroupDictionaryId = store(root, Names::kAcadGroup, std::make_unique<QVDbDictionary>());
  header.m_PlotStyleNameDictionaryId =
      store(root, Names::kAcadPlotStyleName, std::make_unique<QVDbDictionaryWithDefault>());
  // Added on its own first, which gives it a handle, and then put into the plot style dictionary
  // as both the normal and the default entry. Layer zero below refers to it, so it has to exist by
  // then.
  const QVDbObjectId normal = addOwnerless(this, std::make_unique<QVDbPlaceHolder>());
  if (auto* plotStyles = header.m_PlotStyleNameDictionaryId.openObject<QVDbDictionaryWithDefault>(QVDB::kForWrite)) {
    plotStyles->setAt(Names::kNormal, normal.openObject<QVDbObject>(QVDB::kForWrite));
    plotStyles->setDefaultId(normal);
  }

  // Stays null when a DWG file is loading. The later uses, in the dimension style and the header,
  // are under !reading, where fromFile is false and the style has been made.
  QVDbObjectId textStyle;
  if (!fromFile) {
    auto layer = std::make_unique<QVDbLayerTableRecord>();
    layer->setName(QVSymbolUtilities::layerZeroName());
    QVDbLayerTableRecordImpl::getImpl(layer.get())->setPlotStyleId(normal);
    header.m_LayerZeroId = addRecord<QVDbLayerTable>(header.m_LayerTableId, std::move(layer));
    auto style = std::make_unique<QVDbTextStyleTableRecord>();
    style->setName(QVSymbolUtilities::textStyleStandardName());
    QVDbTextStyleTableRecordImpl::setDefaultVar(style.get(), measurement);
    textStyle = addRecord<QVDbTextStyleTable>(header.m_TextStyleTableId, std::move(style));
    registerApp(Names::kAcad);
    // If the count began at 1, the placeholder, layer, text style and application record end at
    // 18. The next handle would be 19, and the seed goes to 20.
    skipReservedHandle(impl);
  }

  auto* linetypes = header.m_LinetypeTableId.safeOpenObject<QVDbLinetypeTable>(QVDB::kForWrite);
  // These two are made even for a DWG file being loaded. Their ids are then fetched from the table
  // itself, and the multiline style and the current linetype below depend on the ByLayer one.
  for (const wchar_t* name : {Names::kByBlock, Names::kByLayer}) {
    auto record = std::make_unique<QVDbLinetypeTableRecord>();
    record->setName(QVDB::String(name));
    if (linetypes != nullptr)
      handOver(record, [&](QVDbLinetypeTableRecord* raw) { return linetypes->add(raw); });
  }
  if (linetypes != nullptr) {
    header.m_LinetypeByBlockId = linetypes->getLinetypeByBlockId();
    header.m_LinetypeByLayerId = linetypes->getLinetypeByLayerId();
  }
  if (!fromFile) {
    auto continuous = std::make_unique<QVDbLinetypeTableRecord>();
    continuous->setName(QVSymbolUtilities::linetypeContinuousName());
    continuous->setComments(QVDB::String(kSolidLine));
    header.m_LinetypeContinuousId = addRecord<QVDbLinetypeTable>(header.m_LinetypeTableId, std::move(continuous));
  }

  root = safeDictionary(header.m_NamedObjectsDictId, QVDB::kForWrite);
  header.m_MLineStyleDictionaryId = store(root, Names::kAcadMLineStyle, std::make_unique<QVDbDictionary>());
  // Comes after the linetypes because the default multiline style is built with the ByLayer
  // linetype id.
  if (auto* mlineStyles = header.m_MLineStyleDictionaryId.openObject<QVDbDictionary>(QVDB::kForWrite))
    header.m_CMLSTYLE =
        store(mlineStyles, Names::kStandard,
              std::unique_ptr<QVDbMlineStyle>(QVDbUtils::createDefaultMlineStyle(header.m_LinetypeByLayerId)));
  header.m_PlotSettingsDictionaryId = store(root, Names::kAcadPlotSettings, std::make_unique<QVDbDictionary>());
  // The layout dictionary has to be in place before the first initPaperLayout call, which puts its
  // layout into it.
  header.m_LayoutDictionaryId = store(root, Names::kAcadLayout, std::make_unique<QVDbDictionary>());

  // Block, header id, layout: the layout is tied to the block by the id the table reports, so each
  // step needs the one before it. Paper space comes ahead of model space, which again fixes their
  // handles.
  addBlock(this, Names::kPaperSpace, Names::kPaperSpaceR12, version);
  header.m_PaperSpaceId = paperSpaceOf(this);
  initPaperLayout(this, header.m_PaperSpaceId, 1);
  addBlock(this, Names::kModelSpace, Names::kModelSpaceR12, version);
  header.m_ModelSpaceId = modelSpaceOf(this);
  initModelLayout(this, header.m_ModelSpaceId);

  QVDbObjectId dimStyle;
  if (!reading) {
    // A second paper space block, for new drawings only, with the layout "Layout2". The header's
    // paper space id is not changed and still names the first one.
    initPaperLayout(this, addBlock(this, Names::kPaperSpace, Names::kPaperSpaceR12, version), 2);
    auto record = std::make_unique<QVDbDimStyleTableRecord>();
    // English measurement gives the dimension style the standard name, any other value the ISO-25
    // one; the default variables on the next line follow the same measurement.
    record->setName(QVDB::String(measurement == QVDB::kEnglish ? Names::kStandard : Names::kIso25));
    QVDbDimStyleTableRecordImpl::getImpl(record.get())->m_info.setDefaultVar(measurement);
    record->setDimtxsty(textStyle);
    dimStyle = addRecord<QVDbDimStyleTable>(header.m_DimStyleTableId, std::move(record));
  }

  // Leaves one handle unused at this point: if 50 is next, the seed becomes 51.
  impl->setHANDSEED(QVDbHandle(static_cast<std::uint64_t>(impl->getNextAvailableHandle()) + 1));

  if (!reading) {
    auto active = std::make_unique<QVDbViewportTableRecord>();
    active->setName(QVDB::String(Names::kActive));
    QVDbViewportTableRecordImpl::setDefaultVar(active.get(), measurement);
    // Used again below to attach the sun, and only when activeId shows that the table took the
    // record.
    QVDbViewportTableRecord* activeRecord = active.get();
    const QVDbObjectId activeId = addRecord<QVDbViewportTable>(header.m_ViewportTableId, std::move(active));
    initDefVisualStyles(impl);
    initDefMaterials(impl);
    getScaleListDictionaryId(true);
    initDefTableStyle(this);
    initDefMLeaderStyle(this);
    if (!activeId.isNull()) {
      // The link is made in both directions: the viewport record is the sun's owner, and the
      // record's view data holds the sun's id.
      const QVDbObjectId sunId = addOwnerless(this, std::make_unique<QVDbSun>(), activeId);
      if (!sunId.isNull())
        QVDbAbstractViewTableRecordImpl::getImpl(activeRecord)->m_viewInfo.m_sunId = sunId;
    }
    // Set for new drawings only; while a file is loading these header fields are left untouched
    // here.
    header.m_CLAYER = header.m_LayerZeroId;
    header.m_TEXTSTYLE = textStyle;
    header.m_DIMTXSTY = QVDbHardPointerId(textStyle);
  }
  header.m_CELTYPE = header.m_LinetypeByLayerId;
  // Null while any file is loading, since the default dimension style is made only for a new
  // drawing.
  header.m_DIMSTYLE = dimStyle;

  QVDbDate now(QVTimeStamp::kInitUniversalTime);
  header.m_TDCREATE = now;
  // The update time is one millisecond after the creation time, so the two are never equal in a
  // fresh header.
  now.setMsecsPastMidnight(now.msecsPastMidnight() + 1);
  header.m_TDUPDATE = now;
  QVDbDate elapsed;
  // Day 0 and 1 millisecond: the editing time and the user timer start just above zero.
  elapsed.setJulianDate(0, 1);
  header.m_TDINDWG = elapsed;
  header.m_TDUSRTIMER = elapsed;

  // The seed never stays behind the handles the drawing has given out.
  if (static_cast<std::uint64_t>(impl->handseed()) < static_cast<std::uint64_t>(impl->getNextAvailableHandle()))
    impl->setHANDSEED(impl->getNextAvailableHandle());
}
