/*
 * Holds the dimension variables as typed members and converts them to and from result buffers by
 * DXF group code. The QV_DIM_VARIABLES table drives this: each use expands a macro once per
 * variable, so defaults, reading and writing cover the same set. QVDimOverrides keeps an object's
 * own values as code and value pairs between "{" and "}" in its ACAD extended data. A lookup there
 * tries the object's list first, then the named style, then the drawing's standard style. Buffers
 * move by ownership: ResBufChain frees what a function does not hand on.
 */
#include "Dimensions/DimensionInfo.h"

#include <QV/Base/DxfCode.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DimUtil.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Logger/Log.h>

#include "Dimensions/DbDimStyleTableRecordImpl.h"

#include <memory>
#include <stdexcept>

namespace {

constexpr wchar_t kAcadApp[] = L"ACAD";
constexpr wchar_t kListName[] = L"DSTYLE";
constexpr int kAppCode = 1001;
constexpr int kTextItem = 1000;
constexpr int kControlCode = 1002;
constexpr int kCodeItem = 1070;
constexpr int kFlagItem = 1071;
constexpr int kRealItem = 1040;
constexpr int kHandleItem = 1005;
// Codes below and above the variables' range.
constexpr int kFirstCode = 3;
// Together with kFirstCode this bounds what setByDxfCode looks at; codes outside 3 to 372 are
// ignored there.
constexpr int kLastCode = 372;

// Accepts a null item and an item without a string and answers false, so callers need not test
// first.
bool isControl(const resbuf* rb, const wchar_t* text) {
  if (rb == nullptr || rb->restype != kControlCode)
    return false;
  const QVDB::String* value = ResBufHelper::getString(rb);
  return value != nullptr && *value == QVDB::String(text);
}

// Decides by the group code's type, not by the stored value. Handles count as text here.
bool holdsText(const resbuf* rb) {
  switch (QVDxfCode::GetType(rb->restype)) {
    case QVDxfCode::Name:
    case QVDxfCode::String:
    case QVDxfCode::LayerName:
    case QVDxfCode::Handle:
      return true;
    default:
      return false;
  }
}

bool holdsInteger(const resbuf* rb) {
  switch (QVDxfCode::GetType(rb->restype)) {
    case QVDxfCode::Bool:
    case QVDxfCode::Integer8:
    case QVDxfCode::Integer16:
    case QVDxfCode::Integer32:
      return true;
    default:
      return false;
  }
}

using Chain = ResBufChain;

resbuf* textItem(int type, const QVDB::String& text) { return ResBufHelper::newString(type, text); }

resbuf* int16Item(short value) { return ResBufHelper::newInt16(kCodeItem, value); }

// --- a variable as a result buffer and back, by the variable's type

resbuf* toRb(double value) {
  resbuf* rb = newRb(kRealItem);
  ResBufHelper::setDouble(rb, value);
  return rb;
}
resbuf* toRb(short value) { return int16Item(value); }
// Values above 32767 travel as negative numbers: 40000 goes out as -25536, and the matching fromRb
// casts it back to 40000.
resbuf* toRb(unsigned short value) { return int16Item(static_cast<short>(value)); }
// Widened with its sign: 200 travels as -56.
resbuf* toRb(unsigned char value) { return int16Item(static_cast<short>(static_cast<signed char>(value))); }
resbuf* toRb(bool value) {
  resbuf* rb = newRb(kFlagItem);
  ResBufHelper::setInt32(rb, value ? 1 : 0);
  return rb;
}
resbuf* toRb(const QVDB::String& value) { return textItem(kTextItem, value); }
// The id travels as a handle, which has meaning only within a database; that is why fromRb needs
// one to get the id back.
resbuf* toRb(const QVDbHardPointerId& value) {
  resbuf* rb = newRb(kHandleItem);
  ResBufHelper::setHandle(rb, value.handle());
  return rb;
}
// Only the colour index is put in the buffer.
resbuf* toRb(const QVCmColor& value) { return int16Item(static_cast<short>(value.colorIndex())); }
resbuf* toRb(QVDB::LineWeight value) { return int16Item(static_cast<short>(value)); }

// The buffer's type is not compared with the variable's: each variable
// takes the width it is held in.
void fromRb(double& target, const resbuf* rb, QVDbDatabase*) { target = ResBufHelper::getDouble(rb); }
void fromRb(short& target, const resbuf* rb, QVDbDatabase*) { target = ResBufHelper::getInt16(rb); }
void fromRb(unsigned short& target, const resbuf* rb, QVDbDatabase*) {
  target = static_cast<unsigned short>(ResBufHelper::getInt16(rb));
}
void fromRb(unsigned char& target, const resbuf* rb, QVDbDatabase*) {
  // Undoes the signed widening of toRb: -56 becomes 200 again.
  target = static_cast<unsigned char>(ResBufHelper::getInt8(rb));
}
void fromRb(bool& target, const resbuf* rb, QVDbDatabase*) { target = ResBufHelper::getBool(rb); }
// A buffer that holds no text leaves the variable as it was.
void fromRb(QVDB::String& target, const resbuf* rb, QVDbDatabase*) {
  if (!holdsText(rb))
    return;
  if (const QVDB::String* text = ResBufHelper::getString(rb))
    target = *text;
}
void fromRb(QVDbHardPointerId& target, const resbuf* rb, QVDbDatabase* db) {
  target = ResBufHelper::getObjectId(rb, db);
}
void fromRb(QVCmColor& target, const resbuf* rb, QVDbDatabase* db) {
  target = ResBufHelper::getValue<QVCmColor>(rb, db);
}
void fromRb(QVDB::LineWeight& target, const resbuf* rb, QVDbDatabase*) {
  target = static_cast<QVDB::LineWeight>(ResBufHelper::getInt16(rb));
}

// An item that holds no text gives an empty name.
QVDB::String arrowNameOf(const resbuf* rb) {
  if (!holdsText(rb))
    return QVDB::String();
  const QVDB::String* text = ResBufHelper::getString(rb);
  return text != nullptr ? *text : QVDB::String();
}

// The pair for `code` after the list's "{" item: its value item, or null.
resbuf* findPair(resbuf* start, int code) {
  // A null start means there is no list, so the result of findListStart can be passed on untested.
  if (start == nullptr)
    return nullptr;
  // Walks two items at a time, so a value that is itself a 1070 item is never taken for a code. In
  // "{", 1070:40, 1040:2.5, 1070:41, 1040:0.18, "}" a search for 41 looks at 40, then at 41, and
  // returns the item with 0.18.
  for (resbuf* item = start->next; item != nullptr && item->next != nullptr; item = item->next->next) {
    // Anything but a code item in this place, the closing "}" included, ends the search.
    if (item->restype != kCodeItem || isControl(item, L"}"))
      return nullptr;
    if (ResBufHelper::getInt16(item) == code)
      return item->next;
  }
  return nullptr;
}

QVDbDatabase* conversionDatabase(const QVDbObjectId& styleId, const QVDbObject* object) {
  // The style's database goes first; the object may be in none, and then the result is null.
  if (styleId.isValid())
    return styleId.database();
  return object != nullptr ? object->database() : nullptr;
}

// The style itself, else the drawing's standard style; null when neither
// opens as a dimension style.
const QVDbDimStyleTableRecord* styleRecord(const QVDbObjectId& styleId, const QVDbObject* object) {
  if (const auto* record = styleId.openObject<QVDbDimStyleTableRecord>(QVDB::kForRead))
    return record;
  QVDbDatabase* db = object != nullptr ? object->database() : nullptr;
  if (db == nullptr)
    return nullptr;
  return db->getDimStyleStandardId().openObject<QVDbDimStyleTableRecord>(QVDB::kForRead);
}

bool isMetric(const QVDbDatabase* db) { return db != nullptr && db->getMEASUREMENT() == QVDB::kMetric; }

// The index is tested while still signed. Cast first, -1 would become 65535.
QVCmColor colorOf(const resbuf* item) {
  QVCmColor color;
  const short index = ResBufHelper::getInt16(item);
  // An index no colour has stands for by block, as the style's default.
  if (index < 0 || index > QVCmColor::MaxColorIndex)
    return qvDimByBlockColor();
  color.setColorIndex(static_cast<unsigned short>(index));
  return color;
}

}  // namespace

// ============================================================ the variables

#define QV_DIMINFO_IMPERIAL(NAME, name, Name, T, code, imperial, metric) , m_##name(imperial)
// Starts with the imperial defaults. Each expansion begins with a comma, so at least one
// initializer, here m_flag, must stand before the table.
QVDimensionInfo::QVDimensionInfo() : m_flag(false) QV_DIM_VARIABLES(QV_DIMINFO_IMPERIAL) {}
#undef QV_DIMINFO_IMPERIAL

void QVDimensionInfo::setDefaultVar(QVDB::MeasurementValue measurement) {
  // Any measurement other than kEnglish gets the metric defaults. m_flag is not touched.
  if (measurement == QVDB::kEnglish) {
#define QV_DIMINFO_SET_IMPERIAL(NAME, name, Name, T, code, imperial, metric) m_##name = imperial;
    QV_DIM_VARIABLES(QV_DIMINFO_SET_IMPERIAL)
#undef QV_DIMINFO_SET_IMPERIAL
    return;
  }
#define QV_DIMINFO_SET_METRIC(NAME, name, Name, T, code, imperial, metric) m_##name = metric;
  QV_DIM_VARIABLES(QV_DIMINFO_SET_METRIC)
#undef QV_DIMINFO_SET_METRIC
}

// Returns a newly made item that the caller must release. The table becomes one case per variable,
// so two variables with the same code would not compile.
resbuf* QVDimensionInfo::getByDxfCode(int code) const {
  switch (code) {
#define QV_DIMINFO_GET(NAME, name, Name, T, dxfCode, imperial, metric) \
  case dxfCode:                                                         \
    return toRb(m_##name);
    QV_DIM_VARIABLES(QV_DIMINFO_GET)
#undef QV_DIMINFO_GET
    default:
      // No variable has this code; callers must expect null.
      return nullptr;
  }
}

void QVDimensionInfo::setByDxfCode(int code, const resbuf* value, QVDbDatabase* database) {
  // Tested before the code's range, so a null value throws even for a code that would be ignored.
  if (value == nullptr) {
    Log::Get("core")->error("%s", QVDB::DbMessages::kInvalidDimResbufLog);
    throw std::logic_error(QVDB::DbMessages::kInvalidDimResbuf);
  }
  if (code < kFirstCode || code > kLastCode)
    return;
  switch (code) {
    // Codes 5, 6 and 7 carry arrow block names, which are turned into ids. The table below shares
    // this switch and so cannot have rows with these codes; getByDxfCode accordingly returns null
    // for them.
    case 5:
      m_dimblk = QVDimUtil::getArrowId(arrowNameOf(value), database);
      return;
    case 6:
      m_dimblk1 = QVDimUtil::getArrowId(arrowNameOf(value), database);
      return;
    case 7:
      m_dimblk2 = QVDimUtil::getArrowId(arrowNameOf(value), database);
      return;
#define QV_DIMINFO_SET(NAME, name, Name, T, dxfCode, imperial, metric) \
  case dxfCode:                                                         \
    fromRb(m_##name, value, database);                                  \
    return;
      QV_DIM_VARIABLES(QV_DIMINFO_SET)
#undef QV_DIMINFO_SET
    default:
      return;
  }
}

// The combined value is not stored but worked out from m_dimatfit and m_dimtmove on each call.
int QVDimensionInfo::dimfit() const { return QVDimUtil::dimfit(m_dimatfit, m_dimtmove); }

// Splits the combined value over two variables, replacing both.
void QVDimensionInfo::setDimfit(int dimfit) {
  m_dimtmove = static_cast<short>(QVDimUtil::dimtmove(dimfit));
  m_dimatfit = static_cast<short>(QVDimUtil::dimatfit(dimfit));
}

// Like setDimfit, one older value sets two variables: the fraction format and the linear unit.
void QVDimensionInfo::setDimunit(int dimunit) {
  m_dimfrac = static_cast<short>(QVDimUtil::dimfrac(dimunit));
  m_dimlunit = static_cast<short>(QVDimUtil::dimlunit(dimunit));
}

int QVDimensionInfo::dimunit() const { QV_NOT_IMPLEMENTED("dimunit"); }

// ============================================================ the override list

namespace QVDimOverrides {

// A null chain gives null, which covers objects without ACAD data.
resbuf* findListStart(resbuf* chain) {
  for (resbuf* rb = chain; rb != nullptr; rb = rb->next)
    if (isControl(rb, L"{"))
      return rb;
  return nullptr;
}

// Looks only at the object's own overrides. On success the caller owns chain, and the returned
// item lies inside it, so it is valid only as long as the chain is.
resbuf* getDimVar(const QVDbObject* object, int code, resbuf*& chain) {
  if (object == nullptr)
    return nullptr;
  Chain copy(object->xData(kAcadApp));
  resbuf* value = findPair(findListStart(copy.get()), code);
  // When nothing is found, chain is left as the caller set it and the copy is freed here. Callers
  // therefore start with a null chain.
  if (value != nullptr)
    chain = copy.release();
  return value;
}

// Whatever the source of the value, the caller releases chain and never value by itself: value is
// either an item inside chain or the same single item. Both are null when no value is found.
void getDimVar(const QVDbObjectId& styleId, int code, const QVDbObject* object, resbuf*& chain, resbuf*& value) {
  chain = nullptr;
  value = getDimVar(object, code, chain);
  if (value != nullptr)
    return;
  // No override, so the style decides; the standard style is tried only when this one does not
  // open.
  const QVDbDimStyleTableRecord* style = styleId.openObject<QVDbDimStyleTableRecord>(QVDB::kForRead);
  if (style == nullptr) {
    QVDbDatabase* db = object != nullptr ? object->database() : nullptr;
    if (db == nullptr)
      return;
    style = db->getDimStyleStandardId().safeOpenObject<QVDbDimStyleTableRecord>(QVDB::kForRead);
    // A damaged drawing's standard style may be a record of another kind.
    if (style == nullptr)
      return;
  }
  // The style gives a single new item, so it is chain and value at once. A code without a variable
  // makes both null.
  chain = value = QVDbDimStyleTableRecordImpl::getImpl(style)->m_info.getByDxfCode(code);
}

// Takes over value, which must be one non-null item: its next link is overwritten when a new pair
// is built.
void setDimVar(QVDbObject* object, int code, resbuf* value) {
  Chain owned(value);
  Chain chain(object->xData(kAcadApp));
  // An extended data chain has to begin with its application name, so an object without ACAD data
  // gets that item first.
  if (chain == nullptr)
    chain.reset(textItem(kAppCode, QVDB::String(kAcadApp)));
  resbuf* start = findListStart(chain.get());
  // No list yet, so a whole one is made. Setting 40 to 2.5 on an object without data gives
  // 1001:ACAD, 1000:DSTYLE, 1002:{, 1070:40, 1040:2.5, 1002:}.
  if (start == nullptr) {
    resbuf* list = textItem(kTextItem, QVDB::String(kListName));
    resbuf* open = textItem(kControlCode, QVDB::String(L"{"));
    resbuf* pair = int16Item(static_cast<short>(code));
    resbuf* close = textItem(kControlCode, QVDB::String(L"}"));
    list->next = open;
    open->next = pair;
    pair->next = owned.release();
    pair->next->next = close;
    // The items after the application name are hooked behind the new list before chain->next is
    // replaced; in the other order they would be lost.
    close->next = chain->next;
    chain->next = list;
  } else if (resbuf* held = findPair(start, code)) {
    // In place, so that the pairs keep their order.
    ResBufHelper::releaseCurRb(held);
    ResBufHelper::copyFrom(held, owned.get());
  } else {
    // A new code goes directly behind "{", ahead of the pairs already there, so the end of the
    // list need not be found.
    resbuf* pair = int16Item(static_cast<short>(code));
    pair->next = owned.release();
    pair->next->next = start->next;
    start->next = pair;
  }
  // The edits so far were made on a chain held here and freed on return; this call is what puts
  // them on the object.
  object->setXData(chain.get());
}

// Does nothing when the object has no list or the list lacks the code; extended data is written
// back only after a pair was really taken out.
void removeDimVar(QVDbObject* object, int code) {
  Chain chain(object->xData(kAcadApp));
  resbuf* start = findListStart(chain.get());
  if (start == nullptr)
    return;
  // The chain is linked one way, so the loop keeps the item before each pair: first "{", then the
  // value item of the pair just passed.
  for (resbuf* before = start; before->next != nullptr && before->next->next != nullptr;
       before = before->next->next) {
    resbuf* item = before->next;
    if (isControl(item, L"}"))
      return;
    // Stricter than findPair, which answers null here: unlinking in a list of unknown shape could
    // cut the wrong items.
    if (item->restype != kCodeItem)
      throw std::logic_error(QVDB::DbMessages::kBadResbufSequence);
    if (ResBufHelper::getInt16(item) == code) {
      resbuf* valueItem = item->next;
      before->next = valueItem->next;
      // Cuts the pair off from the rest, so that relRb frees just the code and its value. Removing
      // the only pair leaves an empty list, "{" followed by "}".
      valueItem->next = nullptr;
      relRb(item);
      object->setXData(chain.get());
      return;
    }
  }
}

}  // namespace QVDimOverrides

// Searches the key and value pairs of one application's data and returns an item of the given
// chain, which stays the caller's. In 1001:name, 1070:376, 1070:1 the key 376 gives the item
// holding 1.
resbuf* findDimXdataValue(resbuf* chain, int key) {
  if (chain == nullptr)
    return nullptr;
  // Starts behind the first item, the application name.
  for (resbuf* item = chain->next; item != nullptr; item = item->next->next) {
    // Any integer type may serve as a key, not just 1070; the first item in key position that is
    // no integer ends the search.
    if (!holdsInteger(item))
      return nullptr;
    if (ResBufHelper::getInt16(item) == key)
      return item->next;
    // A key without a value ends the chain; without this test the loop step would go through a
    // null pointer.
    if (item->next == nullptr)
      return nullptr;
  }
  return nullptr;
}

// ============================================================ the variables one by one

#include "Dimensions/DimensionInfo.include2"
