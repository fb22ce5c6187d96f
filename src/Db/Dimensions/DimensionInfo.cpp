#include "Dimensions/DimensionInfo.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include <memory>

namespace {

constexpr wchar_t kAcadApp[] = L"ACAD";
constexpr int kControlCode = 1002;
constexpr int kCodeItem = 1070;
constexpr int kRealItem = 1040;
constexpr int kHandleItem = 1005;

bool isControl(const resbuf* rb, const wchar_t* text) {
  if (rb == nullptr || rb->restype != kControlCode)
    return false;
  const QVDB::String* value = ResBufHelper::getString(rb);
  return value != nullptr && *value == QVDB::String(text);
}

struct ChainRelease {
  void operator()(resbuf* chain) const { relRb(chain); }
};
using Chain = std::unique_ptr<resbuf, ChainRelease>;

QVDbDatabase* conversionDatabase(const QVDbObjectId& styleId, const QVDbObject* object) {
  if (styleId.isValid())
    return styleId.database();
  return object != nullptr ? object->database() : nullptr;
}

// The style itself, else the drawing's standard style; null when neither
// opens as a dimension style (a drawing whose styles are not read as
// records yet).
const QVDbDimStyleTableRecord* styleRecord(const QVDbObjectId& styleId, const QVDbObject* object) {
  if (const auto* record = styleId.openObject<QVDbDimStyleTableRecord>(QVDB::kForRead))
    return record;
  QVDbDatabase* db = object != nullptr ? object->database() : nullptr;
  if (db == nullptr)
    return nullptr;
  return db->getDimStyleStandardId().openObject<QVDbDimStyleTableRecord>(QVDB::kForRead);
}

bool metric(const QVDbDatabase* db) { return db != nullptr && db->getMEASUREMENT() == QVDB::kMetric; }

// The override of `code` read by `read` when its value item has the type
// `itemType`; an item of another type is taken as no override.
template <class T, class Read>
bool overrideOf(const QVDbObject* object, int code, int itemType, Read read, T& value) {
  resbuf* raw = nullptr;
  const resbuf* item = QVDimOverrides::getDimVar(object, code, raw);
  const Chain chain(raw);
  if (item == nullptr || item->restype != itemType)
    return false;
  value = read(item);
  return true;
}

template <class T, class Read>
T effective(const QVDbObjectId& styleId, const QVDbObject* object, int code, int itemType, Read read,
            T (QVDbDimStyleTableRecord::*getter)() const, const T& imperial, const T& metricValue) {
  T value = imperial;
  if (overrideOf(object, code, itemType, read, value))
    return value;
  if (const QVDbDimStyleTableRecord* record = styleRecord(styleId, object))
    return (record->*getter)();
  return metric(conversionDatabase(styleId, object)) ? metricValue : imperial;
}

QVCmColor colorOf(const resbuf* item) {
  QVCmColor color;
  const short index = ResBufHelper::getInt16(item);
  // An index no colour has stands for by block, as the style's default.
  if (index < 0 || index > 257)
    return QVCmColor(QVCmEntityColor(QVCmEntityColor::kByBlock));
  color.setColorIndex(static_cast<unsigned short>(index));
  return color;
}

QVCmColor byBlock() { return QVCmColor(QVCmEntityColor(QVCmEntityColor::kByBlock)); }

}  // namespace

namespace QVDimOverrides {

resbuf* findListStart(resbuf* chain) {
  for (resbuf* rb = chain; rb != nullptr; rb = rb->next)
    if (isControl(rb, L"{"))
      return rb;
  return nullptr;
}

resbuf* getDimVar(const QVDbObject* object, int code, resbuf*& chain) {
  if (object == nullptr)
    return nullptr;
  Chain copy(object->xData(kAcadApp));
  const resbuf* start = findListStart(copy.get());
  if (start == nullptr)
    return nullptr;
  for (resbuf* item = start->next; item != nullptr && item->next != nullptr; item = item->next->next) {
    if (item->restype != kCodeItem || isControl(item, L"}"))
      return nullptr;
    if (ResBufHelper::getInt16(item) == code) {
      chain = copy.release();
      return item->next;
    }
  }
  return nullptr;
}

}  // namespace QVDimOverrides

QVCmColor qvdbGetDimclrd(const QVDbObjectId& styleId, const QVDbObject* object) {
  return effective<QVCmColor>(styleId, object, 176, kCodeItem, colorOf, &QVDbDimStyleTableRecord::dimclrd, byBlock(),
                              byBlock());
}

QVCmColor qvdbGetDimclrt(const QVDbObjectId& styleId, const QVDbObject* object) {
  return effective<QVCmColor>(styleId, object, 178, kCodeItem, colorOf, &QVDbDimStyleTableRecord::dimclrt, byBlock(),
                              byBlock());
}

QVDB::LineWeight qvdbGetDimlwd(const QVDbObjectId& styleId, const QVDbObject* object) {
  const auto read = [](const resbuf* item) { return static_cast<QVDB::LineWeight>(ResBufHelper::getInt16(item)); };
  return effective<QVDB::LineWeight>(styleId, object, 371, kCodeItem, read, &QVDbDimStyleTableRecord::dimlwd,
                                     QVDB::kLnWtByBlock, QVDB::kLnWtByBlock);
}

double qvdbGetDimscale(const QVDbObjectId& styleId, const QVDbObject* object) {
  return effective<double>(styleId, object, 40, kRealItem, ResBufHelper::getDouble,
                           &QVDbDimStyleTableRecord::dimscale, 1.0, 1.0);
}

QVDbObjectId qvdbGetDimtxsty(const QVDbObjectId& styleId, const QVDbObject* object) {
  QVDbDatabase* db = conversionDatabase(styleId, object);
  const auto read = [db](const resbuf* item) { return ResBufHelper::getObjectId(item, db); };
  return effective<QVDbObjectId>(styleId, object, 340, kHandleItem, read, &QVDbDimStyleTableRecord::dimtxsty,
                                 QVDbObjectId(), QVDbObjectId());
}

double qvdbGetDimtxt(const QVDbObjectId& styleId, const QVDbObject* object) {
  return effective<double>(styleId, object, 140, kRealItem, ResBufHelper::getDouble, &QVDbDimStyleTableRecord::dimtxt,
                           0.18, 2.5);
}
