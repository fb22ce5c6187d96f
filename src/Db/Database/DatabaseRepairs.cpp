// The repairs after a drawing has been read: the symbol tables and standard
// records the engine relies on, and the layouts of the model and paper space
// blocks, where the file lacks them, and the begin or end of a block whose
// own the read lost.
#include <QV/Base/KindCast.h>
#include <QV/Db/DbBlockBegin.h>
#include <QV/Db/DbBlockEnd.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbDimStyleTable.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbMlineStyle.h>
#include <QV/Db/DbRegAppTable.h>
#include <QV/Db/DbRegAppTableRecord.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbTextStyleTable.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbUCSTable.h>
#include <QV/Db/DbUtils.h>
#include <QV/Db/DbViewTable.h>
#include <QV/Db/DbViewportTable.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Db/InitApp.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Logger/Log.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseDefaults.h"
#include "Database/DatabaseImpl.h"
#include "Database/SaveLeftOut.h"
#include "Dimensions/DbDimStyleTableRecordImpl.h"
#include "SymbolTables/DbTextStyleTableRecordImpl.h"
#include "SymbolTables/DbViewportTableRecordImpl.h"
#include "SymbolTables/StandardNames.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

namespace Names = QVDB::StandardNames;

namespace {

constexpr wchar_t kStandardFont[] = L"txt";
constexpr wchar_t kByBlockComment[] = L"By Block";
constexpr wchar_t kByLayerComment[] = L"By Layer";

// Whether the table must be made: its id names nothing, or an object of
// another class. A record the file holds of a class the engine does not
// build yet never opens and stays as the file gave it; any other record that
// does not open was lost in the read.
template <class Table>
bool tableMissing(const QVDbObjectId& id) {
  // A table of a class not registered could not be filed.
  if (Table::desc() == nullptr)
    return false;
  if (id.isErased())
    return true;
  if (id.openObject() != nullptr)
    return id.openObject<Table>() == nullptr;
  return !isPlaceholderClass(Table::desc());
}

template <class Table>
Table* makeTable(QVDbDatabase* db, QVDbHardOwnershipId& stored) {
  auto table = std::make_unique<Table>();
  Table* made = table.get();
  QVDbObjectId id;
  if (handOver(table, [&](Table* raw) { return db->addAcDbObject(id, raw); }) != QVDB::eOk)
    return nullptr;
  stored = id;
  return made;
}

// The table as stored, made when missing; null while a record of a class not
// built yet stands for it.
template <class Table>
Table* tableOf(QVDbDatabase* db, QVDbHardOwnershipId& stored, bool* made = nullptr) {
  const bool missing = tableMissing<Table>(stored);
  if (made != nullptr)
    *made = missing;
  if (missing)
    return makeTable<Table>(db, stored);
  return stored.openObject<Table>(QVDB::kForWrite);
}

template <class Table, class Record>
QVDbObjectId addRecord(Table* table, std::unique_ptr<Record> record) {
  QVDbObjectId id;
  if (table != nullptr)
    handOver(record, [&](Record* raw) { return table->add(id, raw); });
  return id;
}

std::unique_ptr<QVDbLinetypeTableRecord> linetype(const wchar_t* name, const wchar_t* comment) {
  auto record = std::make_unique<QVDbLinetypeTableRecord>();
  record->setName(QVDB::String(name));
  record->setComments(QVDB::String(comment));
  return record;
}

// A multiline takes its style from the drawing's style dictionary: one that
// holds no style the read could read (empty, or of styles whose records
// failed) gets the Standard one, in the place of a Standard that failed.
// The failed ones stay, as read, for the save to leave out.
void addStandardMlineStyleIfNone(QVDbDatabaseImpl& db) {
  QVDbObjectId dictionaryId;
  try {
    dictionaryId = db.getMLStyleDictionaryId(false);
  } catch (const std::exception&) {
    return;  // no named-objects dictionary: nothing to hold a style
  }
  auto* styles = dictionaryId.openObject<QVDbDictionary>(QVDB::kForWrite);
  if (styles == nullptr)
    return;
  const std::vector<QVDbStub*> notRead = objectsNotReadOnLoad(db);
  for (std::unique_ptr<QVDbDictionaryIterator> it(styles->newIterator()); !it->done(); it->next())
    if (it->objectId().openObject<QVDbMlineStyle>() != nullptr &&
        std::find(notRead.begin(), notRead.end(), static_cast<QVDbStub*>(it->objectId())) == notRead.end())
      return;
  std::unique_ptr<QVDbMlineStyle> standard(QVDbUtils::createDefaultMlineStyle(db.getLinetypeByLayerId()));
  handOver(standard, [&](QVDbMlineStyle* raw) { return styles->setAt(Names::kStandard, raw); });
}

// A begin or end a block names that does not open: its record was lost.
template <class Marker>
bool lost(const QVDbObjectId& marker) {
  return !marker.isNull() && QVDB::kindCast<Marker>(marker.openObject(QVDB::kForRead)) == nullptr;
}

// A block whose begin or end was lost in the read gets a new one, as a
// block of none gets on close: every file then holds the block whole. The
// block is what the drawing keeps with less.
void remakeLostMarkers(QVDbDatabaseImpl& db, std::vector<std::uint64_t>& remade) {
  std::vector<QVDbObjectId> blocks;
  for (QVDbStub* stub : stubsInHandleOrder(db.handleTree())) {
    const QVDbObjectId id(stub);
    // Opened as what it is: most objects are no block.
    auto* block = id.isErased() ? nullptr : QVDB::kindCast<QVDbBlockTableRecord>(id.openObject(QVDB::kForRead));
    if (block == nullptr)
      continue;
    const QVDbBlockTableRecordImpl* impl = QVDbBlockTableRecordImpl::getImpl(block);
    if (lost<QVDbBlockBegin>(impl->blockBeginId()) || lost<QVDbBlockEnd>(impl->blockEndId()))
      blocks.push_back(id);
  }
  for (const QVDbObjectId& id : blocks) {
    auto* block = id.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
    if (block == nullptr)
      continue;
    QVDbBlockTableRecordImpl* impl = QVDbBlockTableRecordImpl::getImpl(block);
    QVDbBlockBegin* begin = nullptr;
    QVDbBlockEnd* end = nullptr;
    if (lost<QVDbBlockBegin>(impl->blockBeginId())) {
      impl->setBlockBeginId(QVDbObjectId());
      block->openBlockBegin(begin, QVDB::kForRead);
    }
    if (lost<QVDbBlockEnd>(impl->blockEndId())) {
      impl->setBlockEndId(QVDbObjectId());
      block->openBlockEnd(end, QVDB::kForRead);
    }
    const auto handle = static_cast<std::uint64_t>(id.handle());
    if (std::find(remade.begin(), remade.end(), handle) == remade.end())
      remade.push_back(handle);
  }
}

QVDbObjectId firstRecordOf(const QVDbSymbolTable* table) {
  QVDbSymbolTableIterator* raw = nullptr;
  table->newIterator(raw, true, true);
  const std::unique_ptr<QVDbSymbolTableIterator> it(raw);
  QVDbObjectId id;
  if (it == nullptr || it->done() || it->getRecordId(id) != QVDB::eOk)
    return QVDbObjectId();
  return id;
}

}  // namespace

QVDbObjectId QVDbDatabaseImpl::addStandardDimStyle(const QVDbObjectId& textStyle) {
  auto* dimStyles = m_DimStyleTableId.openObject<QVDbDimStyleTable>(QVDB::kForWrite);
  if (dimStyles == nullptr)
    return QVDbObjectId();
  const QVDB::MeasurementValue measurement = m_MEASUREMENT;
  auto record = std::make_unique<QVDbDimStyleTableRecord>();
  record->setName(QVDB::String(measurement == QVDB::kEnglish ? Names::kStandard : Names::kIso25));
  QVDbDimStyleTableRecordImpl::getImpl(record.get())->m_info.setDefaultVar(measurement);
  record->setDimtxsty(textStyle);
  return addRecord(dimStyles, std::move(record));
}

void QVDbDatabaseImpl::fixDefaultSymbolTables() {
  auto* db = static_cast<QVDbDatabase*>(publicObject());
  const QVDB::MeasurementValue measurement = m_MEASUREMENT;

  bool madeLinetypes = false;
  if (auto* linetypes = tableOf<QVDbLinetypeTable>(db, m_LinetypeTableId, &madeLinetypes)) {
    // A table read without its Continuous record (an empty one, as small
    // DXF writers leave it) gets it as well.
    if (madeLinetypes || !linetypes->has(Names::kContinuous))
      m_LinetypeContinuousId = addRecord(linetypes, linetype(Names::kContinuous, L""));
    if (getLinetypeByBlockId().isErased())
      addRecord(linetypes, linetype(Names::kByBlock, kByBlockComment));
    if (getLinetypeByLayerId().isErased())
      addRecord(linetypes, linetype(Names::kByLayer, kByLayerComment));
    // A DXF file does not name its Continuous record: it is looked up here
    // and not on the first ask, which a dump makes and a save does not.
    refreshLinetypes(m_LinetypeContinuousId.isErased());
  }

  QVDbObjectId standardTextStyle;
  if (auto* styles = tableOf<QVDbTextStyleTable>(db, m_TextStyleTableId)) {
    QVDbObjectId found;
    styles->getAt(Names::kStandard, found);
    if (found.openObject<QVDbTextStyleTableRecord>() == nullptr) {
      auto record = std::make_unique<QVDbTextStyleTableRecord>();
      record->setName(QVDB::String(Names::kStandard));
      QVDbTextStyleTableRecordImpl::setDefaultVar(record.get(), measurement);
      record->setFileName(kStandardFont);
      found = addRecord(styles, std::move(record));
      if (m_TEXTSTYLE.isErased())
        m_TEXTSTYLE = found;
      if (m_DIMTXSTY.isErased())
        m_DIMTXSTY = QVDbHardPointerId(found);
    }
    standardTextStyle = found;
  }

  if (auto* dimStyles = tableOf<QVDbDimStyleTable>(db, m_DimStyleTableId)) {
    const wchar_t* name = measurement == QVDB::kEnglish ? Names::kStandard : Names::kIso25;
    QVDbObjectId found;
    dimStyles->getAt(name, found);
    if (found.openObject<QVDbDimStyleTableRecord>() == nullptr && firstRecordOf(dimStyles).isNull())
      addStandardDimStyle(standardTextStyle);
    // A file that names no current style (or one it lacks) gets the first.
    if (m_DIMSTYLE.isErased())
      m_DIMSTYLE = firstRecordOf(dimStyles);
  }

  bool madeViewports = false;
  auto* viewports = tableOf<QVDbViewportTable>(db, m_ViewportTableId, &madeViewports);
  if (viewports != nullptr && madeViewports) {
    auto active = std::make_unique<QVDbViewportTableRecord>();
    active->setName(QVDB::String(Names::kActive));
    QVDbViewportTableRecordImpl::setDefaultVar(active.get(), measurement);
    addRecord(viewports, std::move(active));
  }

  if (auto* layers = tableOf<QVDbLayerTable>(db, m_LayerTableId)) {
    // Every drawing has layer 0; an empty table read gets it.
    if (!layers->has(QVSymbolUtilities::layerZeroName().c_str())) {
      auto zero = std::make_unique<QVDbLayerTableRecord>();
      zero->setName(QVSymbolUtilities::layerZeroName());
      m_LayerZeroId = addRecord(layers, std::move(zero));
    }
    getLayerZeroId();
  }

  if (auto* apps = tableOf<QVDbRegAppTable>(db, m_RegAppTableId)) {
    if (!apps->has(Names::kAcad)) {
      auto record = std::make_unique<QVDbRegAppTableRecord>();
      record->setName(QVDB::String(Names::kAcad));
      addRecord(apps, std::move(record));
    }
  }

  tableOf<QVDbViewTable>(db, m_ViewTableId);
  tableOf<QVDbUCSTable>(db, m_UCSTableId);
  addStandardMlineStyleIfNone(*this);
  remakeLostMarkers(*this, m_remadeOnLoad);
}

void QVDbDatabaseImpl::initializeLayoutsIfNeeded() {
  auto* db = static_cast<QVDbDatabase*>(publicObject());
  QVDbDictionary* dictionary = nullptr;
  // Without a layout dictionary there is nothing to repair the layouts in.
  if (getLayoutDictionary(dictionary, QVDB::kForWrite, true, nullptr) != QVDB::eOk || dictionary == nullptr)
    return;
  auto* blocks = m_BlockTableId.safeOpenObject<QVDbBlockTable>(QVDB::kForRead);
  const QVDbObjectId modelSpace = db->getModelSpaceId();
  const QVDbObjectId paperSpace = blocks != nullptr ? blocks->getPaperSpaceId() : QVDbObjectId();

  bool hasModel = false;
  bool hasPaper = false;
  std::vector<QVDbLayout*> layouts;
  std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator());
  for (; it != nullptr && !it->done(); it->next()) {
    auto* layout = it->objectId().openObject<QVDbLayout>(QVDB::kForRead);
    if (layout == nullptr)
      continue;
    layouts.push_back(layout);
    const QVDbObjectId block = layout->getBlockTableRecordId();
    if (!block.isNull() && block == modelSpace)
      hasModel = true;
    else if (!block.isNull() && block == paperSpace)
      hasPaper = true;
    if (auto* record = block.openObject<QVDbBlockTableRecord>(QVDB::kForWrite)) {
      if (record->getLayoutId() != layout->objectId())
        record->setLayoutId(layout->objectId());
    } else {
      const auto handle = static_cast<unsigned long>(static_cast<std::uint64_t>(block.handle()));
      Log::Get("core")->warn(QVDB::DbMessages::kBlockRecordNotOpenedLog, handle, handle);
      Log::Get("core")->warn("%s", QVDB::DbMessages::kFileMayRequireRecoveryLog);
    }
  }
  it.reset();

  // A layout needs its block: a drawing without one gets no layout for it.
  if (!hasModel && modelSpace.openObject<QVDbBlockTableRecord>() != nullptr) {
    QVDbLayout* model = initModelLayout(db, modelSpace);
    model->setTabOrder(0);
    layouts.push_back(model);
  }
  if (!hasPaper && paperSpace.openObject<QVDbBlockTableRecord>() != nullptr) {
    QVDbLayout* paper = initPaperLayout(db, paperSpace, 1);
    paper->setTabOrder(1);
    layouts.push_back(paper);
  }

  std::stable_sort(layouts.begin(), layouts.end(),
                   [](const QVDbLayout* a, const QVDbLayout* b) { return a->getTabOrder() < b->getTabOrder(); });
  for (size_t i = 0; i < layouts.size(); ++i)
    layouts[i]->setTabOrder(static_cast<int>(i));
}
