// The dimension style settings older versions keep as round-trip data: the
// "ACAD_DSTYLE_" extended data and the R14 and R2010 sections of the
// round-trip xrecord, taken in after a load.
#include <QV/Base/DxfCode.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDimStyleTable.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbRegAppTable.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Database/DatabaseImpl.h"
#include "Database/SaveLeftOut.h"
#include "Dimensions/DimRoundTripData.h"
#include "Dimensions/DbDimStyleTableRecordImpl.h"
#include "SymbolTables/DbSymbolTableRecordImpl.h"
#include "SymbolTables/RoundTripSections.h"
#include "Text/CorrectMTextCoding.h"

#include <cstdint>
#include <cwctype>
#include <exception>
#include <memory>
#include <vector>

namespace {

using namespace QVDimRoundTrip;

using Chain = ResBufChain;

constexpr wchar_t kR14Section[] = L"ACADR14ROUNDTRIP";
constexpr wchar_t kR2010Section[] = L"ACADR2010ROUNDTRIP";
constexpr unsigned kChunkSize = 24;

// Versions.
constexpr int kLastR12 = 16;
constexpr int kLastMTextCoding = 26;

QVDB::String upper(const QVDB::String& text) {
  QVDB::String result = text;
  for (std::size_t i = 0; i < result.length(); ++i)
    result[i] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(result[i])));
  return result;
}

QVDB::String textOf(const resbuf* item) {
  const QVDB::String* text = item != nullptr ? ResBufHelper::getString(item) : nullptr;
  return text != nullptr ? *text : QVDB::String();
}

QVDbObjectId idOfHandle(QVDbDatabase* db, const resbuf* item) {
  QVDbObjectId id;
  if (db != nullptr)
    db->getAcDbObjectId(id, false, ResBufHelper::getHandle(item));
  return id;
}

void putWord(QVDB::BinaryData& bytes, std::uint32_t word) {
  for (unsigned i = 0; i < 4; ++i)
    bytes.push_back(static_cast<unsigned char>(word >> (8 * i)));
}

// The reader's value item: the item after the one after the application
// name, when that one holds the key (its type is not looked at).
const resbuf* keyedValue(const resbuf* chain, int key) {
  const resbuf* code = chain->next;
  if (code == nullptr || ResBufHelper::getInt16(code) != key)
    return nullptr;
  return code->next;
}

// The items a writer appends after the application name (or another text
// item that opens the chain).
struct ChainBuilder {
  Chain head;
  resbuf* tail = nullptr;
  explicit ChainBuilder(const wchar_t* app) : ChainBuilder(kAppCode, app) {}
  ChainBuilder(int code, const wchar_t* text) : head(newRb(code)), tail(head.get()) {
    ResBufHelper::setString(head.get(), QVDB::String(text));
  }
  resbuf* add(int code) {
    tail->next = newRb(code);
    tail = tail->next;
    return tail;
  }
  void addShort(short value) { ResBufHelper::setInt16(add(kShortCode), value); }
  void addReal(double value) { ResBufHelper::setDouble(add(kRealCode), value); }
};

}  // namespace

// ============================================================ readers

namespace {

template <class Apply>
QVDB::ErrorStatus readRecordPair(QVDbObject* object, const wchar_t* app, int key, Apply apply) {
  if (object == nullptr)
    return QVDB::eInvalidInput;
  const Chain chain(object->xData(app));
  if (chain == nullptr)
    return QVDB::eInvalidResBuf;
  if (const resbuf* value = keyedValue(chain.get(), key))
    apply(value);
  return removeApp(object, app);
}

}  // namespace

QVDB::ErrorStatus QVDbDimStyleTableRecordImpl::getRtExtLineFixLenEnable(QVDbObject* object) {
  return readRecordPair(object, kFixLenOnApp, 383,
                        [this](const resbuf* value) { m_info.m_dimfxlon = ResBufHelper::getInt16(value) != 0; });
}

QVDB::ErrorStatus QVDbDimStyleTableRecordImpl::getRtExtLineFixLen(QVDbObject* object) {
  return readRecordPair(object, kFixLenApp, 378,
                        [this](const resbuf* value) { m_info.m_dimfxl = ResBufHelper::getDouble(value); });
}

QVDB::ErrorStatus QVDbDimStyleTableRecordImpl::getRtJogAngle(QVDbObject* object) {
  return readRecordPair(object, kJogAngleApp, 384,
                        [this](const resbuf* value) { m_info.m_dimjogang = ResBufHelper::getDouble(value); });
}

QVDB::ErrorStatus QVDbDimStyleTableRecordImpl::getRtArcSymbolType(QVDbObject* object) {
  return readRecordPair(object, kArcSymbolApp, 379,
                        [this](const resbuf* value) { m_info.m_dimarcsym = ResBufHelper::getInt16(value); });
}

QVDB::ErrorStatus QVDbDimStyleTableRecordImpl::getRtDimLinetype(QVDbObject* object) {
  return readRecordPair(object, kLinetypeApp, 380, [this](const resbuf* value) {
    if (QVDbDatabase* db = database())
      m_info.m_dimltype = QVDbHardPointerId(idOfHandle(db, value));
  });
}

QVDB::ErrorStatus QVDbDimStyleTableRecordImpl::getRtDimExt1Linetype(QVDbObject* object) {
  return readRecordPair(object, kExt1LinetypeApp, 381, [this](const resbuf* value) {
    if (QVDbDatabase* db = database())
      m_info.m_dimltex1 = QVDbHardPointerId(idOfHandle(db, value));
  });
}

QVDB::ErrorStatus QVDbDimStyleTableRecordImpl::getRtDimExt2Linetype(QVDbObject* object) {
  return readRecordPair(object, kExt2LinetypeApp, 382, [this](const resbuf* value) {
    if (QVDbDatabase* db = database())
      m_info.m_dimltex2 = QVDbHardPointerId(idOfHandle(db, value));
  });
}

QVDB::ErrorStatus QVDbDimStyleTableRecordImpl::getRtBgrndTxtColor(QVDbObject* object) {
  if (object == nullptr)
    return QVDB::eInvalidInput;
  const Chain chain(object->xData(kTextFillApp));
  if (chain == nullptr)
    return QVDB::eInvalidResBuf;
  for (const resbuf* code = chain->next; code != nullptr && code->next != nullptr; code = code->next->next) {
    const int key = ResBufHelper::getInt16(code);
    if (key == kTextFillKey) {
      m_info.m_dimtfill = ResBufHelper::getInt16(code->next);
    } else if (key == kTextFillColorKey) {
      QVCmColor color;
      if (chunkColor(code->next, color))
        m_info.m_dimtfillclr = color;
    } else {
      return QVDB::eInvalidResBuf;
    }
  }
  return removeApp(object, kTextFillApp);
}

// ============================================================ writers

namespace {

// Registers the application and stores the chain on the object.
QVDB::ErrorStatus storeChain(QVDbDatabase* db, QVDbObject* object, const wchar_t* app, const ChainBuilder& chain) {
  const QVDB::ErrorStatus status = db->registerApp(app);
  if (status != QVDB::eOk)
    return status;
  return object->setXData(chain.head.get());
}

}  // namespace

QVDB::ErrorStatus QVDbDimStyleTableRecordImpl::setRtBgrndTxtColor(QVDbObject* object) {
  const bool fillDiffers = m_info.m_dimtfill != defaultDimensionInfo.m_dimtfill;
  const bool colorDiffers = m_info.m_dimtfillclr.color() != defaultDimensionInfo.m_dimtfillclr.color();
  if (!fillDiffers && !colorDiffers)
    return QVDB::eOk;
  QVDbDatabase* db = database();
  if (db == nullptr || object == nullptr)
    return QVDB::eNotCurrentDatabase;
  ChainBuilder chain(kTextFillApp);
  chain.addShort(kTextFillKey);
  chain.addShort(m_info.m_dimtfill);
  if (m_info.m_dimtfill == 2) {
    chain.addShort(kTextFillColorKey);
    QVDB::BinaryData bytes;
    putWord(bytes, kChunkSize);
    putWord(bytes, 1);
    putWord(bytes, m_info.m_dimtfillclr.color());
    putWord(bytes, 0);
    putWord(bytes, 0);
    putWord(bytes, 0);
    ResBufHelper::setBinaryData(chain.add(kChunkCode), bytes);
  }
  return storeChain(db, object, kTextFillApp, chain);
}

namespace {

template <class Fill>
QVDB::ErrorStatus writeRecordPair(bool differs, QVDbDatabase* db, QVDbObject* object, const wchar_t* app, int key,
                                  Fill fill) {
  if (!differs)
    return QVDB::eOk;
  if (db == nullptr || object == nullptr)
    return QVDB::eNotCurrentDatabase;
  ChainBuilder chain(app);
  chain.addShort(static_cast<short>(key));
  fill(chain);
  return storeChain(db, object, app, chain);
}

}  // namespace

QVDB::ErrorStatus QVDbDimStyleTableRecordImpl::setRtExtLineFixLenEnable(QVDbObject* object) {
  return writeRecordPair(m_info.m_dimfxlon, database(), object, kFixLenOnApp, 383,
                         [](ChainBuilder& chain) { chain.addShort(1); });
}

QVDB::ErrorStatus QVDbDimStyleTableRecordImpl::setRtExtLineFixLen(QVDbObject* object) {
  // The length is kept also while it is off, as the later records keep it.
  return writeRecordPair(m_info.m_dimfxlon || m_info.m_dimfxl != defaultDimensionInfo.m_dimfxl, database(), object,
                         kFixLenApp, 378,
                         [this](ChainBuilder& chain) { chain.addReal(m_info.m_dimfxl); });
}

QVDB::ErrorStatus QVDbDimStyleTableRecordImpl::setRtJogAngle(QVDbObject* object) {
  return writeRecordPair(m_info.m_dimjogang != defaultDimensionInfo.m_dimjogang, database(), object, kJogAngleApp,
                         384, [this](ChainBuilder& chain) { chain.addReal(m_info.m_dimjogang); });
}

QVDB::ErrorStatus QVDbDimStyleTableRecordImpl::setRtArcSymbolType(QVDbObject* object) {
  return writeRecordPair(m_info.m_dimarcsym != defaultDimensionInfo.m_dimarcsym, database(), object, kArcSymbolApp,
                         379, [this](ChainBuilder& chain) { chain.addShort(m_info.m_dimarcsym); });
}

namespace {

QVDB::ErrorStatus writeLinetype(const QVDbObjectId& id, QVDbDatabase* db, QVDbObject* object, const wchar_t* app,
                                int key) {
  return writeRecordPair(!id.isNull(), db, object, app, key, [&id](ChainBuilder& chain) {
    ResBufHelper::setHandle(chain.add(kHandleCode), id.handle());
  });
}

}  // namespace

QVDB::ErrorStatus QVDbDimStyleTableRecordImpl::setRtDimLinetype(QVDbObject* object) {
  return writeLinetype(m_info.m_dimltype, database(), object, kLinetypeApp, 380);
}

QVDB::ErrorStatus QVDbDimStyleTableRecordImpl::setRtDimExt1Linetype(QVDbObject* object) {
  return writeLinetype(m_info.m_dimltex1, database(), object, kExt1LinetypeApp, 381);
}

QVDB::ErrorStatus QVDbDimStyleTableRecordImpl::setRtDimExt2Linetype(QVDbObject* object) {
  return writeLinetype(m_info.m_dimltex2, database(), object, kExt2LinetypeApp, 382);
}

// ============================================================ xrecord sections

namespace {

// The section's frame: 1000, then 1002. Moves `item` past the header; on a
// failure `item` stays on the item that failed.
bool readHeader(resbuf*& item) {
  resbuf* first = item->next;
  if (first == nullptr || first->restype != 1000) {
    item = first;
    return false;
  }
  resbuf* brace = first->next;
  if (brace == nullptr || brace->restype != 1002) {
    item = brace;
    return false;
  }
  item = brace->next;
  return true;
}

// Calls `take(code, value)` for every pair, then consumes the closing 1002.
template <class Take>
void readPairs(resbuf*& item, Take take) {
  while (item != nullptr && item->restype == kShortCode) {
    resbuf* value = item->next;
    if (value == nullptr) {
      item = nullptr;
      return;
    }
    take(ResBufHelper::getInt16(item), value);
    item = value->next;
  }
  if (item != nullptr && item->restype == 1002)
    item = item->next;
}

}  // namespace

bool QVDbDimStyleTableRecordImpl::readR14Roundtrip(resbuf*& item) {
  if (item == nullptr || !readHeader(item))
    return false;
  QVDbDatabase* db = database();
  readPairs(item, [this, db](int code, const resbuf* value) {
    const int group = value->restype;
    const auto blockId = [db, value] { return QVDbHardPointerId(idOfHandle(db, value)); };
    if (group == 70) {
      const short number = ResBufHelper::getInt16(value);
      switch (code) {
        case 79: m_info.m_dimazin = number; break;
        case 179: m_info.m_dimadec = number; break;
        case 276: m_info.m_dimfrac = number; break;
        case 277: m_info.m_dimlunit = number; break;
        case 278: m_info.m_dimdsep = number; break;
        case 279: m_info.m_dimtmove = number; break;
        case 289: m_info.m_dimatfit = number; break;
        case 371: m_info.m_dimlwd = static_cast<QVDB::LineWeight>(number); break;
        case 372: m_info.m_dimlwe = static_cast<QVDB::LineWeight>(number); break;
        default: break;
      }
    } else if (group == 40 && code == 148) {
      m_info.m_dimaltrnd = ResBufHelper::getDouble(value);
    } else if (group == 340) {
      switch (code) {
        case 341: m_info.m_dimldrblk = blockId(); break;
        case 342: m_info.m_dimblk = blockId(); break;
        case 343: m_info.m_dimblk1 = blockId(); break;
        case 344: m_info.m_dimblk2 = blockId(); break;
        default: break;
      }
    }
  });
  return true;
}

void QVDbDimStyleTableRecordImpl::readR2010Roundtrip(resbuf*& item) {
  if (item == nullptr || !readHeader(item))
    return;
  readPairs(item, [this](int code, const resbuf* value) {
    const int group = value->restype;
    if (group == 70 && code == 294)
      m_info.m_dimtxtdirection = ResBufHelper::getInt16(value) == 1;
    else if (group == 40 && code == 295)
      m_info.m_dimaltmzf = ResBufHelper::getDouble(value);
    else if (group == 0 && code == 296)
      m_info.m_dimaltmzs = textOf(value);
    else if (group == 40 && code == 297)
      m_info.m_dimmzf = ResBufHelper::getDouble(value);
    else if (group == 0 && code == 298)
      m_info.m_dimmzs = textOf(value);
  });
}

bool QVDbDimStyleTableRecordImpl::angularPrecisionKept() const {
  if (m_angularPrecisionKept)
    return true;
  // Objects of a file are not converted in the order they refer to each
  // other: a dimension may come first.
  const auto* dictionary = extensionDictionary().openObject<QVDbDictionary>(QVDB::kForRead);
  QVDbObject* entry = nullptr;
  if (dictionary == nullptr || dictionary->getAt(kRoundTripEntry, entry, QVDB::kForRead) != QVDB::eOk)
    return false;
  const auto* record = dynamic_cast<QVDbXrecord*>(entry);
  if (record == nullptr)
    return false;
  const Chain chain = rbChainOf(*record, database());
  for (const resbuf* item = chain.get(); item != nullptr; item = item->next)
    if (item->restype == 102 && upper(textOf(item)) == kR14Section)
      return true;
  return false;
}

// ============================================================ before a save

namespace {

// Whether the save's file leaves the style out: every file one whose
// record the read could not read, and a DWG file a style of an external
// reference's drawing, which its read refuses. A DWG save marks such a
// record erased once its table comes to it.
bool leftOutOfFile(const QVDbObjectId& style, bool dwg) {
  if (style.isNull())
    return false;
  if (leftOutBySave(style))
    return true;
  if (!dwg)
    return false;
  auto* record = dynamic_cast<QVDbDimStyleTableRecord*>(style.openObject(QVDB::kForRead, true));
  return record != nullptr && record->isDependent();
}

// The applications of the extended data the style's load conversion takes
// into its fields.
constexpr const wchar_t* kRoundTripApps[] = {kArcSymbolApp, kJogAngleApp,     kTextFillApp,    kFixLenOnApp,
                                             kFixLenApp,    kLinetypeApp,     kExt1LinetypeApp, kExt2LinetypeApp};

// Whether an R14 DXF file cuts the name of the application: its read finds
// the data under the cut name, which no load conversion knows.
bool cutInR14(const QVDbObject* object, const wchar_t* app) {
  QVDbDatabase* db = object->database();
  QVDbRegAppTable* table = nullptr;
  QVDbObjectId id;
  if (db == nullptr || db->getRegAppTable(table, QVDB::kForRead) != QVDB::eOk || table == nullptr ||
      table->getAt(app, id) != QVDB::eOk)
    return false;
  const auto* record = dynamic_cast<QVDbSymbolTableRecord*>(id.openObject(QVDB::kForRead));
  bool beyondCase = false;
  return record != nullptr &&
         QVDbSymbolTableRecordImpl::getImpl(record)->r14SaveName(beyondCase) != upper(record->getName());
}

QVDbObjectId styleTheFileHolds(QVDbDatabase* db, bool dwg) {
  const QVDbObjectId current = db->dimstyle();
  if (!current.isNull() && !current.isErased() && !leftOutOfFile(current, dwg) &&
      dynamic_cast<QVDbDimStyleTableRecord*>(current.openObject(QVDB::kForRead)) != nullptr)
    return current;
  auto* table = dynamic_cast<QVDbDimStyleTable*>(db->dimStyleTableId().openObject(QVDB::kForRead));
  if (table == nullptr)
    return QVDbObjectId();
  QVDbObjectId standard;
  if (table->getAt(L"Standard", standard) == QVDB::eOk && !leftOutOfFile(standard, dwg))
    return standard;
  QVDbSymbolTableIterator* raw = nullptr;
  if (table->newIterator(raw) != QVDB::eOk || raw == nullptr)
    return QVDbObjectId();
  for (std::unique_ptr<QVDbSymbolTableIterator> it(raw); !it->done(); it->step()) {
    QVDbObjectId id;
    it->getRecordId(id);
    if (!id.isNull() && !id.isErased() && !leftOutOfFile(id, dwg))
      return id;
  }
  // A table of none the file holds: the read of the file makes the default
  // style, which the save makes for it first (and takes out after).
  return QVDbDatabaseImpl::getImpl(db)->addStandardDimStyle(db->getTextStyleStandardId());
}

}  // namespace

void QVDbDimStyleTableRecordImpl::takeStyleTheFileHolds(QVDbObject* object, QVDbHardPointerId& style, bool dwg) {
  QVDbDatabase* db = object != nullptr ? object->database() : nullptr;
  if (db == nullptr || !leftOutOfFile(style, dwg))
    return;
  style = QVDbHardPointerId(styleTheFileHolds(db, dwg));
  QVDbDatabaseImpl::leftOutByVersionOf(object);
}

void QVDbDimStyleTableRecordImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type,
                                                 QVDB::AcDbDwgVersion version) {
  if (type == QVDB::kDwg && object != nullptr && !objectId().isNull() && isDependentOnXref()) {
    // Only marked erased: the put-back brings it back as it was.
    setErased(true);
    QVDbDatabaseImpl::leftOutByVersionOf(object);
    return;
  }
  QVDbSymbolTableRecordImpl::convertOnSave(object, type, version);
  if (object == nullptr || objectId().isNull())
    return;
  // What these versions' records have no field for goes into the extended
  // data a load of them takes it from; without, the file drops it.
  if (static_cast<int>(version) <= kLastRoundTripData) {
    // The data the style holds of its own (a newer file's) is set aside, so
    // that what the writers write shows.
    std::vector<Chain> held;
    for (const wchar_t* app : kRoundTripApps) {
      held.emplace_back(object->xData(app));
      if (held.back())
        removeApp(object, app);
    }
    setRtBgrndTxtColor(object);
    setRtExtLineFixLenEnable(object);
    setRtExtLineFixLen(object);
    setRtJogAngle(object);
    setRtArcSymbolType(object);
    setRtDimLinetype(object);
    setRtDimExt1Linetype(object);
    setRtDimExt2Linetype(object);
    bool otherwise = false;
    for (std::size_t i = 0; i < held.size(); ++i) {
      const wchar_t* app = kRoundTripApps[i];
      const bool written = Chain(object->xData(app)) != nullptr;
      if (!written && held[i])
        object->setXData(held[i].get());
      // A DWG file keeps the long name for the way back; a DXF file has
      // none, and its read leaves the data of a cut name as it finds it.
      if (type == QVDB::kDxf && static_cast<int>(version) <= kLastR14 && cutInR14(object, app))
        otherwise = otherwise || written;
      else
        // The load takes the data into the field and out of the record.
        otherwise = otherwise || held[i] != nullptr;
    }
    // The round-trip data holds the text fill colour only for a fill of
    // that colour: the colour of another fill is lost.
    if (m_info.m_dimtfill != 2 && m_info.m_dimtfillclr.color() != defaultDimensionInfo.m_dimtfillclr.color())
      otherwise = true;
    if (otherwise)
      QVDbDatabaseImpl::leftOutByVersionOf(object);
  }
  if (static_cast<int>(version) > kLastR14)
    return;
  // A DXF file's dependent record goes without the section, which a save
  // could not take back from it: the settings it alone holds are lost.
  if (isDependentOnXref()) {
    const QVDimensionInfo& v = m_info;
    const QVDimensionInfo& none = defaultDimensionInfo;
    const QVDbObjectId leader = QVDbObjectId(v.m_dimblk).isNull() ? v.m_dimblk1 : v.m_dimblk;
    if (v.m_dimazin != none.m_dimazin || v.m_dimaltrnd != none.m_dimaltrnd || v.m_dimdsep != none.m_dimdsep ||
        v.m_dimlwd != none.m_dimlwd || v.m_dimlwe != none.m_dimlwe || QVDbObjectId(v.m_dimldrblk) != leader)
      QVDbDatabaseImpl::leftOutByVersionOf(object);
    return;
  }
  // The frame and the pairs readR14Roundtrip takes: a DXF file's record has
  // no groups for them either.
  ChainBuilder chain(102, kR14Section);
  ResBufHelper::setString(chain.add(1000), QVDB::String(L"DSTYLE"));
  ResBufHelper::setString(chain.add(1002), QVDB::String(L"{"));
  const auto number = [&chain](int code, int value) {
    chain.addShort(static_cast<short>(code));
    ResBufHelper::setInt16(chain.add(70), static_cast<short>(value));
  };
  const auto block = [&chain](int code, const QVDbObjectId& id) {
    chain.addShort(static_cast<short>(code));
    ResBufHelper::setObjectId(chain.add(340), id);
  };
  const QVDimensionInfo& v = m_info;
  number(79, v.m_dimazin);
  chain.addShort(148);
  ResBufHelper::setDouble(chain.add(40), v.m_dimaltrnd);
  number(179, v.m_dimadec);
  number(276, v.m_dimfrac);
  number(277, v.m_dimlunit);
  number(278, v.m_dimdsep);
  number(279, v.m_dimtmove);
  number(289, v.m_dimatfit);
  block(341, v.m_dimldrblk);
  block(342, v.m_dimblk);
  block(343, v.m_dimblk1);
  block(344, v.m_dimblk2);
  number(371, static_cast<int>(v.m_dimlwd));
  number(372, static_cast<int>(v.m_dimlwe));
  ResBufHelper::setString(chain.add(1002), QVDB::String(L"}"));
  QVDB::RoundTrip::replaceSection(object, kR14Section, chain.head.release(), false);
}

// ============================================================ after a load

void QVDbDimStyleTableRecordImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type,
                                                 QVDB::AcDbDwgVersion version) {
  QVDbSymbolTableRecordImpl::convertOnLoad(object, type, version);
  if (objectId().isNull() || object == nullptr)
    return;
  const int fileVersion = static_cast<int>(version);
  QVDbDatabase* db = database();
  if (type == QVDB::kDwg && fileVersion <= kLastMTextCoding) {
    const QVDbObjectId textStyle = m_info.m_dimtxsty;
    m_info.m_dimpost = correctMTextCoding(m_info.m_dimpost, db, textStyle);
    m_info.m_dimapost = correctMTextCoding(m_info.m_dimapost, db, textStyle);
  }
  bool r14Read = false;
  bool r14Complete = false;
  auto* dictionary = object->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  QVDbObject* entry = nullptr;
  if (dictionary != nullptr && dictionary->getAt(kRoundTripEntry, entry, QVDB::kForWrite) == QVDB::eOk) {
    if (auto* record = dynamic_cast<QVDbXrecord*>(entry)) {
      Chain chain = rbChainOf(*record, db);
      resbuf* before = nullptr;
      resbuf* item = chain.get();
      bool taken = false;
      while (item != nullptr) {
        const QVDB::String name = item->restype == 102 ? upper(textOf(item)) : QVDB::String();
        const bool r14 = name == kR14Section;
        if (!r14 && name != kR2010Section) {
          before = item;
          item = item->next;
          continue;
        }
        resbuf* cursor = item;
        taken = true;
        if (r14) {
          r14Read = true;
          r14Complete = readR14Roundtrip(cursor);
        } else {
          readR2010Roundtrip(cursor);
        }
        // The section's items, up to the cursor, leave the chain.
        QVDB::RoundTrip::dropItems(chain, before, cursor);
        item = cursor;
      }
      if (!chain)
        record->erase(true);
      else if (taken)
        record->setFromRbChain(*chain, db);
      object->releaseExtensionDictionary();
    }
  }
  m_angularPrecisionKept = r14Read && r14Complete;
  if (fileVersion <= kLastR14 && (!r14Read || !r14Complete)) {
    m_info.m_dimldrblk = QVDbObjectId(m_info.m_dimblk).isNull() ? m_info.m_dimblk1 : m_info.m_dimblk;
    if (fileVersion <= kLastR12 && db != nullptr)
      m_info.setDimunit(db->lunits());
  }
  if (fileVersion > kLastRoundTripData)
    return;
  getRtBgrndTxtColor(object);
  getRtExtLineFixLenEnable(object);
  getRtExtLineFixLen(object);
  getRtJogAngle(object);
  getRtArcSymbolType(object);
  getRtDimLinetype(object);
  getRtDimExt1Linetype(object);
  getRtDimExt2Linetype(object);
}
