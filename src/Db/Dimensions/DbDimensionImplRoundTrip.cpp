// Settings of newer versions that travel as extended data of the
// "ACAD_DSTYLE_" applications and as sections of the round-trip xrecord:
// the extension arcs of the angular and radial kinds, and the conversion of
// a loaded dimension.
#include <QV/Base/DbStub.h>
#include <QV/Base/DxfCode.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DimUtil.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Database/StubEx.h"
#include "Dimensions/DimRoundTripData.h"
#include "Dimensions/DbDimStyleTableRecordImpl.h"
#include "Dimensions/DbDimensionImpl.h"
#include "Dimensions/DimensionInfo.h"
#include "SymbolTables/DbLayerTableRecordImpl.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>

namespace {

using namespace QVDimRoundTrip;

// The angular and the radial arcs are kept under two separate applications, so writing one never
// touches the pairs of the other.
constexpr wchar_t kAngularExtension[] = L"ACAD_DSTYLE_DIMANGULAR_EXTENSION";
constexpr wchar_t kRadialExtension[] = L"ACAD_DSTYLE_DIMRADIAL_EXTENSION";
// Shared by both applications but read differently: the angular reader looks at the value, the
// radial one at the mere presence of the key.
constexpr int kArcOnKey = 387;
constexpr int kStartAngleKey = 388;
constexpr int kEndAngleKey = 390;

using Chain = ResBufChain;

resbuf* shortItem(short value) { return ResBufHelper::newInt16(kShortCode, value); }

resbuf* realItem(double value) { return ResBufHelper::newDouble(kRealCode, value); }

// Walks to the tail, so `chain` must not be null. The two items become part of the chain and are
// freed with it; they must not be used elsewhere afterwards.
void append(resbuf* chain, resbuf* first, resbuf* second) {
  resbuf* last = chain;
  while (last->next != nullptr)
    last = last->next;
  first->next = second;
  last->next = first;
}

// The application's data, or a chain of its name alone once the application
// is registered. Without a database there is nothing to register in: the
// data is kept on the object all the same.
QVDB::ErrorStatus openChain(QVDbDimension* dimension, const wchar_t* app, Chain& chain) {
  // A held chain is taken over whole, so the pairs that a setter does not touch are written back
  // unchanged with the one it changes.
  chain.reset(dimension->xData(app));
  if (chain != nullptr)
    return QVDB::eOk;
  if (QVDbDatabase* db = dimension->database()) {
    // A failed registration returns with `chain` still null; callers have to check the status
    // before they hand the chain to putShort or putReal.
    const QVDB::ErrorStatus status = db->registerApp(app);
    if (status != QVDB::eOk)
      return status;
  }
  // The name has to come first: the readers start at the item after the head, so a chain that
  // began with a pair would lose its key.
  chain.reset(newRb(kAppCode));
  ResBufHelper::setString(chain.get(), QVDB::String(app));
  return QVDB::eOk;
}

// The value paired with `key` is overwritten, else the pair is appended.
void putShort(resbuf* chain, int key, short value) {
  if (resbuf* held = findDimXdataValue(chain, key)) {
    // The old content is released before the type code changes, since the code tells what the item
    // holds. A value stored under another type is thereby turned into a 16-bit one.
    ResBufHelper::releaseCurRb(held);
    held->restype = kShortCode;
    ResBufHelper::setInt16(held, value);
    return;
  }
  // On a chain of the name alone, key 387 with value 1 gives three items: the name, 387, 1. Key
  // and value are separate items, both of the short code.
  append(chain, shortItem(static_cast<short>(key)), shortItem(value));
}

// The real-valued counterpart of putShort: the key stays a 16-bit item and just the value carries
// the real code, which extArcAngle checks before it reads.
void putReal(resbuf* chain, int key, double value) {
  if (resbuf* held = findDimXdataValue(chain, key)) {
    ResBufHelper::releaseCurRb(held);
    held->restype = kRealCode;
    ResBufHelper::setDouble(held, value);
    return;
  }
  append(chain, shortItem(static_cast<short>(key)), realItem(value));
}

}  // namespace

// False for a null dimension, for missing data, for data without the key and for a stored 0, which
// setExtArcOn writes to switch the arc off.
bool QVDbDimensionImpl::extArcOn(const QVDbDimension* dimension) {
  if (dimension == nullptr)
    return false;
  const Chain chain(dimension->xData(kAngularExtension));
  const resbuf* value = findDimXdataValue(chain.get(), kArcOnKey);
  return value != nullptr && ResBufHelper::getInt16(value) != 0;
}

QVDB::ErrorStatus QVDbDimensionImpl::setExtArcOn(QVDbDimension* dimension, bool on) {
  if (dimension == nullptr)
    return QVDB::eInvalidInput;
  Chain chain;
  const QVDB::ErrorStatus status = openChain(dimension, kAngularExtension, chain);
  if (status != QVDB::eOk)
    return status;
  // Switching off stores 0 and keeps the pair, so the application and its data remain on the
  // dimension.
  putShort(chain.get(), kArcOnKey, on ? 1 : 0);
  dimension->setXData(chain.get());
  return QVDB::eOk;
}

// A stored 387 with value 0 counts as on here, while extArcOn would call it off. Clearing the
// value therefore does not switch a radial arc off; the pair has to go.
bool QVDbDimensionImpl::extArcOnRadial(const QVDbDimension* dimension) {
  if (dimension == nullptr)
    return false;
  const Chain chain(dimension->xData(kRadialExtension));
  return findDimXdataValue(chain.get(), kArcOnKey) != nullptr;
}

// A result of 0.0 is ambiguous: it is also a valid stored angle. Whether the arc is on has to be
// asked of extArcOnRadial.
double QVDbDimensionImpl::extArcAngle(const QVDbDimension* dimension, bool start) {
  if (dimension == nullptr)
    return 0.0;
  const Chain chain(dimension->xData(kRadialExtension));
  const resbuf* value = findDimXdataValue(chain.get(), start ? kStartAngleKey : kEndAngleKey);
  // The type is tested first because a value item of another code holds no double to read.
  return value != nullptr && value->restype == kRealCode ? ResBufHelper::getDouble(value) : 0.0;
}

QVDB::ErrorStatus QVDbDimensionImpl::setExtArcAngle(QVDbDimension* dimension, double angle, bool start) {
  if (dimension == nullptr)
    return QVDB::eInvalidInput;
  Chain chain;
  const QVDB::ErrorStatus status = openChain(dimension, kRadialExtension, chain);
  if (status != QVDB::eOk)
    return status;
  // Storing either angle switches the arc on, so after setting just the start to 1.2 on a
  // dimension without data, the arc is on, the start reads 1.2 and the end reads 0.0 until it is
  // set too.
  putShort(chain.get(), kArcOnKey, 1);
  putReal(chain.get(), start ? kStartAngleKey : kEndAngleKey, angle);
  dimension->setXData(chain.get());
  return QVDB::eOk;
}

// ============================================================ the readers

namespace {

namespace Msg = QVDB::DbMessages;

// The flags are read from this application alone; the data of the next one is removed with it,
// unread.
constexpr wchar_t kFlipWhichApp[] = L"ACAD_DSTYLE_DIMFLIPARROW_WHICH_SYMBOL";
constexpr wchar_t kFlipApp[] = L"ACAD_DSTYLE_DIMFLIPARROW_SYMBOL";

// The override codes of the retired and converted variables.
constexpr int kDimunitCode = 270;
constexpr int kDimfitCode = 287;
constexpr int kDimdecCode = 271;
constexpr int kDimadecCode = 179;
constexpr int kDimazinCode = 79;

constexpr wchar_t kStrikethrough[] = L"ACAD_STRIKETHROUGH_RT";
constexpr wchar_t kDynamic[] = L"ISDYNAMIC";
constexpr wchar_t kContextManager[] = L"AcDbContextDataManager";
constexpr wchar_t kAnnotationScales[] = L"ACDB_ANNOTATIONSCALES";
constexpr double kChecksumTolerance = 1e-10;
// The stub mark that keeps an anonymous block from the post-read clean-up.
constexpr unsigned kReferencedFlag = QVDbStubImpl::kHardPointerMark;

// Versions.
constexpr int kFirstUnitConversion = 20;
// These limits are inclusive: a file of version 29 is still searched for struck-through text, one
// of version 30 is not.
constexpr int kLastStrikethrough = 29;
constexpr int kLastDynamic = 27;

unsigned long long handleOf(const QVDbObjectId& id) { return static_cast<unsigned long long>(id.handle()); }

// The value item of the first pair when its code item is a 1070 `key` and
// the value has `valueCode`; null otherwise.
const resbuf* firstPairValue(const resbuf* chain, int key, int valueCode) {
  // The head is the application's name, so the first pair starts one item later. A null chain
  // yields null as well.
  const resbuf* code = chain != nullptr ? chain->next : nullptr;
  if (code == nullptr || code->restype != kShortCode || ResBufHelper::getInt16(code) != key)
    return nullptr;
  const resbuf* value = code->next;
  // The result points into the chain and is valid as long as the chain lives.
  return value != nullptr && value->restype == valueCode ? value : nullptr;
}

// Runs `apply` on the application's first pair when it is well formed, then
// removes the application's data; nothing without data.
template <class Apply>
void readRoundTripPair(QVDbObject* object, const wchar_t* app, int key, int valueCode, Apply apply) {
  if (object == nullptr)
    return;
  const Chain chain(object->xData(app));
  if (chain == nullptr)
    return;
  if (const resbuf* value = firstPairValue(chain.get(), key, valueCode))
    apply(value);
  // The data goes even when the pair was malformed and `apply` did not run, so a later save does
  // not carry it along and a second call finds nothing.
  removeApp(object, app);
}

// Null for a null object as well as for one of another class, so callers need a single test.
QVDbDimension* dimensionOf(QVDbObject* object) { return dynamic_cast<QVDbDimension*>(object); }

// Null when there is no dictionary, no entry or an entry that is no xrecord. The record is opened
// in `mode`; a caller that got it for reading must upgrade it before erasing.
QVDbXrecord* roundTripRecord(QVDbDictionary* dictionary, QVDB::OpenMode mode) {
  QVDbObject* entry = nullptr;
  if (dictionary == nullptr || dictionary->getAt(kRoundTripEntry, entry, mode) != QVDB::eOk)
    return nullptr;
  return dynamic_cast<QVDbXrecord*>(entry);
}

// A dictionary that holds nothing but null or erased ids counts as empty.
bool hasLiveEntry(QVDbDictionary* dictionary) {
  if (dictionary == nullptr)
    return false;
  std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator());
  for (; it != nullptr && !it->done(); it->next())
    if (!it->objectId().isNull() && !it->objectId().isErased())
      return true;
  return false;
}

// A null parent gives null, which lets lookups be nested without a test between the levels.
QVDbDictionary* subDictionary(QVDbDictionary* dictionary, const wchar_t* key) {
  QVDbObject* entry = nullptr;
  if (dictionary == nullptr || dictionary->getAt(key, entry, QVDB::kForRead) != QVDB::eOk)
    return nullptr;
  return dynamic_cast<QVDbDictionary*>(entry);
}

}  // namespace

// For "AB" the sum is 1 * 65 + 2 * 66 = 197; "BA" gives 1 * 66 + 2 * 65 = 196, so the order of the
// characters counts. An empty text gives 0.
double strikethroughChecksum(const QVDB::String& text) {
  // Kept wide: a long text's products would wrap in 32 bits.
  double sum = 0.0;
  for (std::size_t i = 0; i < text.length(); ++i) {
    // The mask drops the bits above 16: a character code of 0x1F600 counts as 0xF600. Going
    // through the unsigned type first keeps a negative character from spoiling the product.
    const std::int64_t low = static_cast<std::int64_t>(static_cast<std::uint32_t>(text[i]) & 0xFFFFu);
    sum += static_cast<double>(static_cast<std::int64_t>(i + 1) * low);
  }
  return sum;
}

QVDB::String getMTextStr(QVDbBlockTableRecord* block) {
  QVDB::String result;
  if (block == nullptr)
    return result;
  QVDbBlockTableRecordIterator* raw = nullptr;
  if (block->newIterator(raw, true, true) != QVDB::eOk || raw == nullptr)
    return result;
  // From here the iterator is owned and freed on each way out; an entity that does not open is
  // skipped and the walk goes on.
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step(true, true)) {
    QVDbEntity* entity = nullptr;
    if (it->getEntity(entity, QVDB::kForRead, false) != QVDB::eOk)
      continue;
    // Contents are joined without a separator: texts "A" and "B" give "AB".
    if (const auto* text = dynamic_cast<const QVDbMText*>(entity))
      result += text->contents();
  }
  return result;
}

void getMTextSize(QVDbBlockTableRecord* block, double& width, double& height) {
  // Zeroed before the first return, so a null block or a failed iterator leaves 0 and 0 and not
  // the caller's old values.
  width = 0.0;
  height = 0.0;
  if (block == nullptr)
    return;
  QVDbBlockTableRecordIterator* raw = nullptr;
  if (block->newIterator(raw, true, true) != QVDB::eOk || raw == nullptr)
    return;
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step(true, true)) {
    QVDbEntity* entity = nullptr;
    if (it->getEntity(entity, QVDB::kForRead, false) != QVDB::eOk)
      continue;
    if (const auto* text = dynamic_cast<const QVDbMText*>(entity)) {
      // Each further text overwrites the size: texts of 3 by 1 and then 5 by 2 leave 5 by 2, not a
      // sum or a maximum.
      width = text->width();
      height = text->height();
    }
  }
}

QVDB::ErrorStatus QVDbDimensionImpl::setDimStringFromDimBlock() {
  QVDbBlockTableRecord* block = nullptr;
  // The block id is tried just for a dimension that has an object id itself; one outside a
  // database goes straight to the non-database block.
  if (!objectId().isNull())
    block = QVDbObjectId(m_dimBlock).openObject<QVDbBlockTableRecord>(QVDB::kForRead);
  if (block == nullptr)
    block = m_ndbrBlock;
  if (block == nullptr)
    return QVDB::eNullPtr;
  // A block without multi-line texts still succeeds and empties the dimension text.
  setDimensionText(getMTextStr(block));
  return QVDB::eOk;
}

// For the items name, 379, 2 the arc symbol becomes 2. With another key or a real value the
// setting stays as it was, and the data is removed all the same.
void QVDbDimensionImpl::getRtArcSymbolType() {
  QVDbObject* object = publicObject();
  readRoundTripPair(object, kArcSymbolApp, 379, kShortCode,
                    [object](const resbuf* value) { qvdbSetDimarcsym(object, ResBufHelper::getInt16(value), false); });
}

void QVDbDimensionImpl::getRtJogAngle() {
  QVDbObject* object = publicObject();
  readRoundTripPair(object, kJogAngleApp, 384, kRealCode,
                    [object](const resbuf* value) { qvdbSetDimjogang(object, ResBufHelper::getDouble(value), false); });
}

void QVDbDimensionImpl::getRtExtLineFixLenEnable() {
  QVDbObject* object = publicObject();
  // The stored short becomes a switch: any value but 0 turns the fixed length on; the length
  // itself travels in its own application.
  readRoundTripPair(object, kFixLenOnApp, 383, kShortCode, [object](const resbuf* value) {
    qvdbSetDimfxlon(object, ResBufHelper::getInt16(value) != 0, false);
  });
}

void QVDbDimensionImpl::getRtExtLineFixLen() {
  QVDbObject* object = publicObject();
  readRoundTripPair(object, kFixLenApp, 378, kRealCode,
                    [object](const resbuf* value) { qvdbSetDimfxl(object, ResBufHelper::getDouble(value), false); });
}

namespace {

// The linetype pairs go through the dimension's own checked setters, whose
// status is not looked at.
template <class Set>
void readLinetype(QVDbObject* object, const wchar_t* app, int key, Set set) {
  readRoundTripPair(object, app, key, kHandleCode, [object, set](const resbuf* value) {
    QVDbDimension* dimension = dimensionOf(object);
    if (dimension == nullptr)
      return;
    // The file stores a handle, which has meaning only within its database. Without a database the
    // id stays null, and the setter is called with that null id.
    QVDbObjectId id;
    if (QVDbDatabase* db = object->database())
      db->getAcDbObjectId(id, false, ResBufHelper::getHandle(value));
    (dimension->*set)(id);
  });
}

}  // namespace

// The three linetype readers differ in application, key and setter; a wrong match would put one
// line's linetype on another.
void QVDbDimensionImpl::getRtDimLinetype() { readLinetype(publicObject(), kLinetypeApp, 380, &QVDbDimension::setDimltype); }

void QVDbDimensionImpl::getRtDimExt1Linetype() {
  readLinetype(publicObject(), kExt1LinetypeApp, 381, &QVDbDimension::setDimltex1);
}

void QVDbDimensionImpl::getRtDimExt2Linetype() {
  readLinetype(publicObject(), kExt2LinetypeApp, 382, &QVDbDimension::setDimltex2);
}

void QVDbDimensionImpl::getRtBgrndTxtColor() {
  QVDbObject* object = publicObject();
  QVDbDimension* dimension = dimensionOf(object);
  if (dimension == nullptr)
    return;
  // This application can hold two pairs, fill and colour, in either order, which is why the chain
  // is walked here and not read through readRoundTripPair.
  const Chain chain(object->xData(kTextFillApp));
  if (chain == nullptr)
    return;
  for (const resbuf* item = chain->next; item != nullptr; item = item->next) {
    if (item->restype != kShortCode)
      continue;
    const int key = ResBufHelper::getInt16(item);
    if (key != kTextFillKey && key != kTextFillColorKey)
      continue;
    const resbuf* value = item->next;
    // A key without its value leaves the data for a later look.
    if (value == nullptr)
      return;
    if (key == kTextFillKey) {
      dimension->setDimtfill(ResBufHelper::getInt16(value));
    } else {
      // A value that chunkColor refuses leaves the present colour and does not stop the walk.
      QVCmColor color;
      if (chunkColor(value, color))
        dimension->setDimtfillclr(color);
    }
    // Steps onto the value so that the loop's own step lands behind it; otherwise a short value
    // equal to one of the two keys would be taken for a key.
    item = value;
  }
  removeApp(object, kTextFillApp);
}

void QVDbDimensionImpl::getRtFlipArrow() {
  QVDbObject* object = publicObject();
  if (object == nullptr)
    return;
  const Chain chain(object->xData(kFlipWhichApp));
  if (chain == nullptr)
    return;
  // The public setters are not implemented: the flags are set here.
  if (const resbuf* value = firstPairValue(chain.get(), 386, kShortCode)) {
    // Bit 1 is the first arrow and bit 2 the second: 0 flips none, 1 the first, 2 the second, 3
    // both. Both flags are overwritten, so an arrow whose bit is missing is unflipped.
    const int which = ResBufHelper::getInt16(value);
    setFlipArrows((which & 1) != 0, (which & 2) != 0);
  }
  // Both applications are cleared even when the pair was malformed and the flags were left alone.
  removeApp(object, kFlipWhichApp);
  removeApp(object, kFlipApp);
}

// ============================================================ after a load

bool QVDbDimensionImpl::onConstraintLayerOfFile() const {
  // The layer's own load may not have given it its name yet.
  const auto* layer = layerId().openObject<QVDbLayerTableRecord>(QVDB::kForRead);
  // A layer that does not open counts as an ordinary one.
  return layer != nullptr && QVDbLayerTableRecordImpl::loadsAsConstraintLayer(layer->getName());
}

double QVDbDimensionImpl::measurementOfLoad() {
  // The value -1.0 stands for no measurement. The lookup passes false, so that asking for the
  // block does not itself recompute the measurement.
  if (onConstraintLayerOfFile() || getDimBlock(false, nullptr) != nullptr)
    return -1.0;
  // updateMeasurement writes its result into m_measurement, so the member is saved and put back,
  // also after an exception. With -1.0 held and 12.5 computed, 12.5 is returned and the member is
  // -1.0 again; storing the result is left to the caller.
  const double held = m_measurement;
  double computed = -1.0;
  try {
    updateMeasurement();
    computed = m_measurement;
  } catch (const std::exception&) {
    // A kind that cannot compute leaves none.
  }
  m_measurement = held;
  return computed;
}

void QVDbDimensionImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbEntityImpl::convertOnLoad(object, type, version);
  QVDbDimension* dimension = dimensionOf(object);
  const int fileVersion = static_cast<int>(version);
  if (dimension != nullptr) {
    // Steps that need the public dimension are skipped when `object` is of another class; the
    // block, context and layer steps below run regardless.
    convertRetiredVariables(dimension, type, fileVersion);
    if (fileVersion <= kLastRoundTripData) {
      getRtArcSymbolType();
      getRtJogAngle();
      getRtBgrndTxtColor();
      getRtExtLineFixLenEnable();
      getRtExtLineFixLen();
      getRtDimLinetype();
      getRtDimExt1Linetype();
      getRtDimExt2Linetype();
      getRtFlipArrow();
    }
    if (fileVersion <= kLastStrikethrough)
      readStrikethrough(object);
    if (fileVersion <= kLastDynamic) {
      readDynamic(dimension);
      // Inside this branch the test means a version below 27, and the step is for DWG files alone.
      if (type == QVDB::kDwg && fileVersion != kLastDynamic)
        correctTextCoding();
    }
  }
  if (!onConstraintLayerOfFile()) {
    // Passing true lets a dimension without a block recompute its measurement and look once more
    // before the step is given up. Dimensions on the constraint layer get neither the mark nor the
    // text size.
    if (QVDbBlockTableRecord* block = getDimBlock(true, nullptr)) {
      const QVDbObjectId id = block->objectId();
      // A block outside any database has a null id and thus no stub to mark; its text size is
      // still taken.
      if (!id.isNull())
        static_cast<QVDbStub*>(id)->SetFlags(kReferencedFlag, kReferencedFlag);
      double width = 0.0;
      double height = 0.0;
      getMTextSize(block, width, height);
      setTextDefinedSize(width, height);
    }
  }
  syncDefaultAnnotationContextData(object, type, version);
  // A dimension with a live annotation scale stores no fixed overall factor, so DIMSCALE becomes
  // 0; without such a scale its own value stays.
  if (dimension != nullptr && hasAnnotationScale(object))
    dimension->setDimscale(0.0);
  QVDbDatabase* db = database();
  // Left out just for an object that its database lists as recomposed; a dimension without a
  // database takes the step.
  if (db == nullptr || !QVDbDatabaseImpl::getImpl(db)->isRecomposed(objectId()))
    restoreAnnotativeLayer(object, false);
  // Has to stay last, so that no mark set by the conversions above survives and makes a freshly
  // loaded dimension look edited.
  setFlag(kGraphicsModified, false);
}

namespace {

// The dimension's own override of the 16-bit variable, if it has one.
bool int16Override(QVDbDimension* dimension, int code, int& value) {
  // `item` points into the chain that `raw` receives. The chain is taken over before the test, so
  // it is freed on both returns, and the value is read while it still lives. Without an override
  // `value` is left untouched.
  resbuf* raw = nullptr;
  const resbuf* item = QVDimOverrides::getDimVar(dimension, code, raw);
  const Chain chain(raw);
  if (item == nullptr)
    return false;
  value = ResBufHelper::getInt16(item);
  return true;
}

}  // namespace

void QVDbDimensionImpl::convertRetiredVariables(QVDbDimension* dimension, QVDB::SaveFileType type, int version) {
  int unit = 0;
  if (int16Override(dimension, kDimunitCode, unit)) {
    // An older file's DIMUNIT override is dropped without being converted; the removal below
    // happens in both cases.
    if (version >= kFirstUnitConversion) {
      // One retired value splits into two, the linear unit and the fraction format. Each is
      // written just when it differs from what the dimension already shows, which avoids needless
      // overrides.
      const int lunit = QVDimUtil::dimlunit(unit);
      const int frac = QVDimUtil::dimfrac(unit);
      if (dimension->dimlunit() != lunit)
        dimension->setDimlunit(static_cast<short>(lunit));
      if (dimension->dimfrac() != frac)
        dimension->setDimfrac(static_cast<short>(frac));
    }
    QVDimOverrides::removeDimVar(dimension, kDimunitCode);
  }
  // Everything below belongs to files up to R14; a DIMFIT override in a later file is left in
  // place.
  if (version > kLastR14)
    return;
  int fit = 0;
  if (int16Override(dimension, kDimfitCode, fit)) {
    // DIMFIT likewise splits in two: how arrows and text are fitted, and how the text moves.
    const int atfit = QVDimUtil::dimatfit(fit);
    const int tmove = QVDimUtil::dimtmove(fit);
    if (dimension->dimatfit() != atfit)
      dimension->setDimatfit(static_cast<short>(atfit));
    if (dimension->dimtmove() != tmove)
      dimension->setDimtmove(static_cast<short>(tmove));
    QVDimOverrides::removeDimVar(dimension, kDimfitCode);
  }
  const int kind = getDimTypeFlag();
  if (type != QVDB::kDwg || (kind != kAngular2Line && kind != kAngular3Point))
    return;
  // An object's reactors are read with it, so a dimension may convert while
  // its style is half read: during the object pass the step waits for the
  // whole file.
  QVDbDatabase* db = database();
  const QVDbObjectId id = objectId();
  if (db != nullptr && !id.isNull() && QVDbDatabaseImpl::getImpl(db)->isPerObjectConverting()) {
    // The callback captures the id and no pointer, as the dimension may be gone by the time it
    // runs. It opens the object anew and does nothing when that fails, and it goes through getImpl
    // of the reopened object instead of `this`.
    QVDbDatabaseImpl::getImpl(db)->afterObjectsRead([id] {
      if (auto* later = dynamic_cast<QVDbDimension*>(id.openObject(QVDB::kForWrite)))
        getImpl(later)->takeR14AngularPrecision(later);
    });
    return;
  }
  takeR14AngularPrecision(dimension);
}

void QVDbDimensionImpl::takeR14AngularPrecision(QVDbDimension* dimension) {
  int unused = 0;
  // A DIMADEC of the dimension's own is kept, and so is the one of its
  // style when the file held it.
  const auto* style = dynamic_cast<QVDbDimStyleTableRecord*>(dimension->dimensionStyle().openObject(QVDB::kForRead));
  // One flag guards both steps below: when the style's angular precision came from the file,
  // neither DIMADEC nor DIMAZIN is overridden here.
  const bool styleKept = style != nullptr && QVDbDimStyleTableRecordImpl::getImpl(style)->angularPrecisionKept();
  if (!styleKept && !int16Override(dimension, kDimadecCode, unused)) {
    try {
      int decimals = 0;
      // The dimension's own DIMDEC override comes first, then the database's value, not the
      // style's. An override of 3 gives DIMADEC 3; without one, a database value of 4 gives 4.
      if (!int16Override(dimension, kDimdecCode, decimals)) {
        QVDbDatabase* db = database();
        decimals = db != nullptr ? db->dimdec() : dimension->dimdec();
      }
      dimension->setDimadec(static_cast<short>(decimals));
    } catch (const std::exception&) {
      QV_NOT_IMPLEMENTED("convertOnLoad");
    }
  }
  // DIMZIN keeps the decimal zero bits at 4 (leading) and 8 (trailing), DIMAZIN the same at 1 and
  // 2, hence the shift by two: 8 gives 2, 12 gives 3, 5 gives 1. Below 4 neither bit is set and
  // nothing is written.
  const int zin = dimension->dimzin();
  if (!styleKept && !int16Override(dimension, kDimazinCode, unused) && zin >= 4)
    dimension->setDimazin(static_cast<short>(zin >> 2));
}

void QVDbDimensionImpl::readStrikethrough(QVDbObject* object) {
  auto* dictionary = object->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  QVDbXrecord* record = roundTripRecord(dictionary, QVDB::kForWrite);
  if (record == nullptr)
    return;
  const Chain chain = rbChainOf(*record, database());
  const resbuf* item = chain.get();
  if (item == nullptr || item->restype != 102) {
    // Data of other software: kept as it is, the load goes on.
    Log::Get("core")->warn(Msg::kDimRoundTripKeptLog, handleOf(objectId()));
    return;
  }
  // A section of another name is left without a warning; it may be the one readDynamic looks for
  // later in the same load.
  const QVDB::String* name = ResBufHelper::getString(item);
  if (name == nullptr || *name != kStrikethrough)
    return;
  item = item->next;
  // The expected order is checksum (40), text (1), then any number of entity ids (340). The ids
  // end at the first item of another code.
  if (item != nullptr && item->restype == 40 && item->next != nullptr && item->next->restype == 1) {
    const double stored = ResBufHelper::getDouble(item);
    const QVDB::String* text = ResBufHelper::getString(item->next);
    const QVDB::String shown = text != nullptr ? *text : QVDB::String();
    for (item = item->next->next; item != nullptr && item->restype == 340; item = item->next)
      eraseStruckEntity(ResBufHelper::getObjectId(item, database()));
    // The checksum decides over the text alone; the listed entities have been dealt with by now.
    // For "AB" the stored value must be 197 within the tolerance, otherwise the present dimension
    // text stays.
    const double difference = stored - strikethroughChecksum(shown);
    if (difference >= -kChecksumTolerance && difference <= kChecksumTolerance)
      setDimensionText(shown);
  }
  // Once the section's name has matched, the record is used up, even if the items after it did not
  // have the expected form.
  record->erase(true);
  object->releaseExtensionDictionary();
}

void QVDbDimensionImpl::eraseStruckEntity(const QVDbObjectId& id) {
  if (id.isNull())
    return;
  // The test below also asks for a non-null block: an entity without an owner would otherwise
  // match a dimension without a block, null being equal to null.
  auto* entity = id.openObject<QVDbEntity>(QVDB::kForWrite);
  // Only what the dimension's own block holds is its to erase.
  if (entity == nullptr || entity->ownerId() != QVDbObjectId(m_dimBlock) || m_dimBlock.isNull()) {
    Log::Get("core")->warn(Msg::kDimStruckEntityKeptLog, handleOf(objectId()), handleOf(id));
    return;
  }
  entity->erase(true);
}

// The record has to read 102 "ISDYNAMIC", then a 70 item. In any other form it is kept and a
// warning is logged.
void QVDbDimensionImpl::readDynamic(QVDbDimension* dimension) {
  const QVDbObjectId dictionaryId = dimension->extensionDictionary();
  auto* dictionary = dictionaryId.openObject<QVDbDictionary>(QVDB::kForWrite);
  if (dictionary == nullptr)
    return;
  if (QVDbXrecord* record = roundTripRecord(dictionary, QVDB::kForRead)) {
    const Chain chain = rbChainOf(*record, database());
    const resbuf* item = chain.get();
    const QVDB::String* name = item != nullptr && item->restype == 102 ? ResBufHelper::getString(item) : nullptr;
    if (name == nullptr || *name != kDynamic || item->next == nullptr || item->next->restype != 70) {
      Log::Get("core")->warn(Msg::kDimRoundTripKeptLog, handleOf(objectId()));
    } else {
      // The flag can make the dimension visible but never hides it: 0 leaves the visibility as
      // loaded.
      if (ResBufHelper::getInt16(item->next) != 0)
        dimension->setVisibility(QVDB::kVisible);
      // The record was opened for reading, so it must be upgraded before it can be erased.
      record->upgradeOpen();
      record->erase(true);
    }
  }
  // Reached with or without a record, once the extension dictionary has opened.
  dimension->releaseExtensionDictionary();
}

bool QVDbDimensionImpl::hasAnnotationScale(QVDbObject* object) const {
  auto* dictionary = object->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForRead);
  // The path runs from the extension dictionary through the context manager to the annotation
  // scales. A missing level passes null on to the next lookup and ends as false.
  return hasLiveEntry(subDictionary(subDictionary(dictionary, kContextManager), kAnnotationScales));
}
