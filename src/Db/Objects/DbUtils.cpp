/*
 * Translates between compact stored values and database objects: lineweights to and from indices,
 * symbol table records to and from positions; it also searches and extends resbuf chains. The
 * layer and linetype lookups open the table named in the database header and pass it to
 * symbolTableRecordIdByIndex, which turns a failed lookup into the caller's fallback. The opposite
 * direction, from an id to its position, throws instead.
 */
#include <QV/Db/DbUtils.h>

#include <QV/Base/Hooks.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "SymbolTables/DbSymbolTableImpl.h"

#include <stdexcept>

namespace {

constexpr int kAppNameCode = 1001;

// The lineweights of the indices 0..31 as files read them, and the table an
// index is searched in: they differ at index 28, so that by layer is written
// as index 29.
constexpr short kWeightOfIndex[32] = {0,   5,   9,   13,  15,  18,  20,  25,  30,  35, 40, 50, 53, 60, 70, 80,
                                      90,  100, 106, 120, 140, 158, 200, 211, 0,   0,  0,  0,  -1, -1, -2, -3};
constexpr short kIndexOfWeight[32] = {0,   5,   9,   13,  15,  18,  20,  25,  30,  35, 40, 50, 53, 60, 70, 80,
                                      90,  100, 106, 120, 140, 158, 200, 211, 0,   0,  0,  0,  0,  -1, -2, -3};

}  // namespace

QVDB::LineWeight QVDbUtils::lineWeightByIndex(signed char index) {
  // The unsigned view turns negative indices into 128 to 255, so one comparison rejects both ends:
  // -1 becomes 255 and gives by layer.
  const auto i = static_cast<unsigned char>(index);
  return i < 32 ? static_cast<QVDB::LineWeight>(kWeightOfIndex[i]) : QVDB::kLnWtByLayer;
}

signed char QVDbUtils::lineWeightIndex(QVDB::LineWeight weight) {
  const auto value = static_cast<short>(weight);
  // The first match wins: weight 0 gives index 0 although 24 to 28 hold 0 too, and weight 25 gives
  // 7. A weight outside the table gives -1, which lineWeightByIndex reads back as by layer.
  for (int i = 0; i < 32; ++i)
    if (kIndexOfWeight[i] == value)
      return static_cast<signed char>(i);
  return -1;
}

// On success `before` is the item ahead of the match, or null when the match heads the chain. On
// failure `found` keeps its old value and `before` ends at the last item, so check the return
// value first.
bool QVDbUtils::FindStartOfSection(resbuf* chain, resbuf*& found, resbuf*& before, const QVDB::String& name,
                                   int code) {
  before = nullptr;
  for (resbuf* rb = chain; rb != nullptr; rb = rb->next) {
    if (rb->restype == code) {
      const QVDB::String* text = ResBufHelper::getString(rb);
      if (text != nullptr && *text == name) {
        found = rb;
        return true;
      }
    }
    before = rb;
  }
  return false;
}

QVDB::ErrorStatus QVDbUtils::appendAcadXData(QVDbObject* object, resbuf* items) {
  const QVDB::String acad = QVSymbolUtilities::regAppAcadName();
  ResBufChain chain(object->xData(acad.c_str()));
  // With no earlier xdata the chain starts with the application name item, which also gives the
  // new items something to hang on.
  if (!chain)
    chain.reset(ResBufHelper::newString(kAppNameCode, acad));
  // The items stay the caller's, whatever the store does.
  struct Lent {
    resbuf* last;
    // Declared after chain, lent is destroyed first, so the link is cut before chain releases its
    // own items, also when setXData throws.
    ~Lent() { last->next = nullptr; }
  } lent{ResBufHelper::findLast(chain.get())};
  lent.last->next = items;
  return object->setXData(chain.get());
}

QVDbObjectId QVDbUtils::symbolTableRecordIdByIndex(const QVDbSymbolTable*, short) {
  QV_NOT_IMPLEMENTED("symbolTableRecordIdByIndex");
}

QVDB::String QVDbUtils::symbolTableRecordNameByIndex(const QVDbSymbolTable*, short) {
  QV_NOT_IMPLEMENTED("symbolTableRecordNameByIndex");
}

short QVDbUtils::symbolTableRecordIndex(const QVDbSymbolTable*, const QVDB::String&) {
  QV_NOT_IMPLEMENTED("symbolTableRecordIndex");
}

QVDbObjectId QVDbUtils::plotstyleIdByIndex(unsigned, QVDbDatabase*) { QV_NOT_IMPLEMENTED("plotstyleIdByIndex"); }

short QVDbUtils::linetypeIndexById(QVDbObjectId, QVDbDatabase*) { QV_NOT_IMPLEMENTED("linetypeIndexById"); }

short QVDbUtils::layerIndexById(QVDbObjectId, QVDbDatabase*) { QV_NOT_IMPLEMENTED("layerIndexById"); }

short QVDbUtils::symbolTableRecordIndex(const QVDbSymbolTable* table, QVDbObjectId id) {
  const unsigned short index = QVDbSymbolTableImpl::getImpl(table)->getIndexById(id);
  if (index == 0xFFFF) {
    Log::Get("core")->error(QVDB::DbMessages::kInvalidKeyLog, static_cast<unsigned long long>(id.handle()));
    throw std::runtime_error(QVDB::DbMessages::kInvalidKey);
  }
  // Positions above 32767 come out negative, and the lookup with a fallback casts them back: 40000
  // becomes -25536 and then 40000 again.
  return static_cast<short>(index);
}

QVDbObjectId QVDbUtils::symbolTableRecordIdByIndex(const QVDbSymbolTable* table, short index,
                                                   const QVDbObjectId& fallback) {
  try {
    return QVDbSymbolTableImpl::getImpl(table)->getByIndex(static_cast<unsigned short>(index));
  } catch (const std::exception&) {
    return fallback;
  }
}

namespace {

QVDbObjectId idByIndexIn(const QVDbObjectId& tableId, int index, const QVDbObjectId& fallback) {
  auto* table = dynamic_cast<QVDbSymbolTable*>(tableId.openObject(QVDB::kForRead));
  if (table == nullptr)
    return fallback;
  return QVDbUtils::symbolTableRecordIdByIndex(table, static_cast<short>(index), fallback);
}

}  // namespace

QVDbObjectId QVDbUtils::linetypeIdByIndex(int index, QVDbDatabase* db, const QVDbObjectId& fallback) {
  if (db == nullptr)
    return fallback;
  return idByIndexIn(QVDbDatabaseImpl::getImpl(db)->header().m_LinetypeTableId, index, fallback);
}

QVDbObjectId QVDbUtils::layerIdByIndex(int index, QVDbDatabase* db, const QVDbObjectId& fallback) {
  if (db == nullptr)
    return fallback;
  return idByIndexIn(QVDbDatabaseImpl::getImpl(db)->header().m_LayerTableId, index, fallback);
}
