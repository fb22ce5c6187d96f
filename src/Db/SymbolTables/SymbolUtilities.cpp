/*
 * Supplies the standard symbol names, tests names against them, turns names into object ids and
 * back, and checks the characters of a name. Lookups by name go through idByName, which throws
 * when the table or the record cannot be had, while layerId adds the missing layer instead. The
 * model and paper space ids come straight from the database header. The character check walks a
 * name once against two range tables, one for all places in a name and one whose entries depend on
 * the place.
 */
#include <QV/Db/SymbolUtilities.h>

#include <QV/Base/Hooks.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbRegAppTableRecord.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableRecord.h>

#include "Database/DatabaseImpl.h"
#include "SymbolTables/StandardNames.h"
#include <QV/Db/DbTypedOpen.h>

#include <memory>
#include <stdexcept>

namespace {

namespace Names = QVDB::StandardNames;

// A layer name that stands for no layer.
constexpr wchar_t kNoLayerName[] = L".";

// Version codes up to this one name their layout blocks the R12 way.
constexpr int kLastR12BlockNames = 16;

// Masks of a character's place in a name: first, middle, last, and what an
// xref name adds to each (8 to the ends, 16 to the middle).
constexpr unsigned kFirstMask = 1;
constexpr unsigned kMiddleMask = 2;
constexpr unsigned kLastMask = 4;
constexpr unsigned kXrefEndsMask = 8;
constexpr unsigned kXrefMiddleMask = 16;

bool sameName(const QVDB::String& name, const wchar_t* standard) {
  return name.compareNoCase(QVDB::String(standard)) == 0;
}

// Finds a record's id in the table that tableOf picks. A null database gives a null id before
// tableOf is called, since tableOf needs the implementation object; a table that does not open or
// a missing name throws. The callers' lambdas convert to this plain function pointer only because
// they capture nothing.
QVDbObjectId idByName(const QVDB::String& name, const QVDbDatabase* db,
                      QVDbObjectId (*tableOf)(const QVDbDatabaseImpl&)) {
  if (db == nullptr)
    return QVDbObjectId();
  const QVDbObjectId tableId = tableOf(*QVDbDatabaseImpl::getImpl(db));
  auto* table = dynamic_cast<QVDbSymbolTable*>(tableId.safeOpenObject(QVDB::kForRead));
  if (table == nullptr)
    throw std::logic_error(QVDB::DbMessages::kFileNeedsRecovery);
  QVDbObjectId id;
  if (table->getAt(name.c_str(), id, false) != QVDB::eOk)
    throw std::logic_error(QVDB::DbMessages::kCannotGetRecordId);
  return id;
}

// Walks pairs of first and last code, both inclusive, up to a pair that starts with 0, so a table
// without the closing 0 would be read past its end. A null table accepts nothing and leaves the
// decision to the masked ranges.
bool inRanges(unsigned c, const unsigned* base) {
  if (base == nullptr)
    return false;
  for (const unsigned* p = base; p[0] != 0; p += 2)
    if (c >= p[0] && c <= p[1])
      return true;
  return false;
}

// Walks triples of mask, first and last code, closed by a mask of 0. One shared bit is enough: a
// middle character of an xref name has 2 | 16 = 18 and so meets entries of mask 2 as well as those
// of mask 16.
bool inMaskedRanges(unsigned c, unsigned mask, const unsigned* advanced) {
  if (advanced == nullptr)
    return false;
  for (const unsigned* p = advanced; p[0] != 0; p += 3)
    if ((p[0] & mask) != 0 && c >= p[1] && c <= p[2])
      return true;
  return false;
}

}  // namespace

// Pairs for inRanges. The gaps in the ASCII part leave out, among others, the space, the asterisk,
// the slashes and the vertical bar, and the gap from 0xD800 to 0xDFFF leaves out the surrogates.
// The closing 0 has to stay last.
const unsigned QVSymbolUtilities::s_ValidRanges_Base[] = {
    0x0021, 0x0021, 0x0023, 0x0029, 0x002B, 0x002B, 0x002D, 0x002E, 0x0030, 0x0039, 0x0040, 0x005B, 0x005D, 0x005F,
    0x0061, 0x007B, 0x007D, 0x007E, 0x00A0, 0x05FF, 0x0604, 0x06DC, 0x06DE, 0x070E, 0x0710, 0x17B3, 0x17B6, 0x200A,
    0x2010, 0x2029, 0x202F, 0x205F, 0x2065, 0x2069, 0x2070, 0x2070, 0x2072, 0x207E, 0x2080, 0x208F, 0x2095, 0x2101,
    0x2103, 0x2106, 0x2108, 0x2109, 0x2114, 0x2114, 0x2116, 0x2118, 0x211E, 0x2123, 0x2125, 0x2125, 0x2127, 0x2127,
    0x2129, 0x2129, 0x212E, 0x212E, 0x213A, 0x213B, 0x2140, 0x2144, 0x214A, 0x214D, 0x214F, 0x217F, 0x2189, 0x2BFF,
    0x2C2F, 0x2C2F, 0x2C5F, 0x2C5F, 0x2C70, 0x2C70, 0x2C7E, 0x2C7F, 0x2CE5, 0x2CFF, 0x2D26, 0x2D2F, 0x2D66, 0x2D6E,
    0x2D70, 0x2D7F, 0x2D97, 0x2D9F, 0x2DA7, 0x2DA7, 0x2DAF, 0x2DAF, 0x2DB7, 0x2DB7, 0x2DBF, 0x2DBF, 0x2DC7, 0x2DC7,
    0x2DCF, 0x2DCF, 0x2DD7, 0x2DD7, 0x2DDF, 0xD7FF, 0xE000, 0xFEFE, 0xFF00, 0xFFF8, 0xFFFC, 0xFFFF, 0};

// Triples for inMaskedRanges: a space passes only between the first and last character, and a
// vertical bar only there and only in an xref name.
const unsigned QVSymbolUtilities::s_ValidRanges_Adv[] = {kMiddleMask, 0x0020, 0x0020, kXrefMiddleMask, 0x007C, 0x007C, 0};

// Codes up to and including 16 get the R12 spelling, 17 and above the other one.
// isBlockModelSpaceName compares with this result, so it accepts just the spelling of the version
// it is given.
QVDB::String QVSymbolUtilities::blockModelSpaceName(QVDB::AcDbDwgVersion version) {
  return QVDB::String(version <= kLastR12BlockNames ? Names::kModelSpaceR12 : Names::kModelSpace);
}

QVDB::String QVSymbolUtilities::blockPaperSpaceName(QVDB::AcDbDwgVersion version) {
  return QVDB::String(version <= kLastR12BlockNames ? Names::kPaperSpaceR12 : Names::kPaperSpace);
}

QVDB::String QVSymbolUtilities::layerZeroName() { return QVDB::String(Names::kLayerZero); }

QVDB::String QVSymbolUtilities::layerDefpointsName() { return QVDB::String(Names::kDefpoints); }

QVDB::String QVSymbolUtilities::linetypeByBlockName() { return QVDB::String(Names::kByBlock); }

QVDB::String QVSymbolUtilities::linetypeByLayerName() { return QVDB::String(Names::kByLayer); }

QVDB::String QVSymbolUtilities::linetypeContinuousName() { return QVDB::String(Names::kContinuous); }

QVDB::String QVSymbolUtilities::regAppAcadName() { return QVDB::String(Names::kAcad); }

QVDB::String QVSymbolUtilities::textStyleStandardName() { return QVDB::String(Names::kStandard); }

QVDB::String QVSymbolUtilities::MLineStyleStandardName() { return QVDB::String(Names::kStandard); }

QVDB::String QVSymbolUtilities::textAcadMLinestyle() { return QVDB::String(Names::kAcadMLineStyle); }

QVDB::String QVSymbolUtilities::viewportActiveName() { return QVDB::String(Names::kActive); }

QVDB::String QVSymbolUtilities::dimStyleStandardName(QVDB::MeasurementValue measurement) {
  return QVDB::String(measurement == QVDB::kEnglish ? Names::kStandard : Names::kIso25);
}

bool QVSymbolUtilities::isBlockModelSpaceName(const QVDB::String& name, QVDB::AcDbDwgVersion version) {
  return name.compareNoCase(blockModelSpaceName(version)) == 0;
}

bool QVSymbolUtilities::isBlockPaperSpaceName(const QVDB::String& name, QVDB::AcDbDwgVersion version) {
  return name.compareNoCase(blockPaperSpaceName(version)) == 0;
}

bool QVSymbolUtilities::isLayerZeroName(const QVDB::String& name) { return sameName(name, Names::kLayerZero); }

bool QVSymbolUtilities::isLayerDefpointsName(const QVDB::String& name) { return sameName(name, Names::kDefpoints); }

bool QVSymbolUtilities::isLinetypeByBlockName(const QVDB::String& name) { return sameName(name, Names::kByBlock); }

bool QVSymbolUtilities::isLinetypeByLayerName(const QVDB::String& name) { return sameName(name, Names::kByLayer); }

bool QVSymbolUtilities::isLinetypeContinuousName(const QVDB::String& name) {
  return sameName(name, Names::kContinuous);
}

bool QVSymbolUtilities::isTextStyleStandardName(const QVDB::String& name) { return sameName(name, Names::kStandard); }

bool QVSymbolUtilities::isViewportActiveName(const QVDB::String& name) {
  return QVDB::makeLower(name) == QVDB::makeLower(QVDB::String(Names::kActive));
}

QVDbObjectId QVSymbolUtilities::blockModelSpaceId(const QVDbDatabase* db) {
  return db ? QVDbDatabaseImpl::getImpl(db)->header().m_ModelSpaceId : QVDbObjectId();
}

QVDbObjectId QVSymbolUtilities::blockPaperSpaceId(const QVDbDatabase* db) {
  return db ? QVDbDatabaseImpl::getImpl(db)->header().m_PaperSpaceId : QVDbObjectId();
}

// Multiline styles are kept in a dictionary and not in a symbol table, so idByName cannot serve
// here. An object that is no dictionary and a dictionary without entries throw different messages.
QVDbObjectId QVSymbolUtilities::MLineStyleStandardId(const QVDbDatabase* db) {
  if (db == nullptr)
    return QVDbObjectId();
  const QVDbObjectId dictionaryId = QVDbDatabaseImpl::getImpl(db)->header().m_MLineStyleDictionaryId;
  auto* dictionary = dynamic_cast<QVDbDictionary*>(dictionaryId.safeOpenObject(QVDB::kForRead));
  if (dictionary == nullptr)
    throw std::logic_error(QVDB::DbMessages::kFileNeedsRecovery);
  if (dictionary->numEntries() == 0)
    throw std::logic_error(QVDB::DbMessages::kInvalidDrawing);
  QVDbObjectId id;
  dictionary->getAt(Names::kStandard, id);
  return id;
}

// This getter and the ones below differ only in the table id they pick; a null database gives a
// null id and a missing name throws, as idByName has it.
QVDbObjectId QVSymbolUtilities::getBlockId(const QVDB::String& name, const QVDbDatabase* db) {
  return idByName(name, db, [](const QVDbDatabaseImpl& d) -> QVDbObjectId { return d.header().m_BlockTableId; });
}

QVDbObjectId QVSymbolUtilities::getDimStyleId(const QVDB::String& name, const QVDbDatabase* db) {
  return idByName(name, db, [](const QVDbDatabaseImpl& d) -> QVDbObjectId { return d.header().m_DimStyleTableId; });
}

QVDbObjectId QVSymbolUtilities::getLayerId(const QVDB::String& name, const QVDbDatabase* db) {
  return idByName(name, db, [](const QVDbDatabaseImpl& d) -> QVDbObjectId { return d.header().m_LayerTableId; });
}

QVDbObjectId QVSymbolUtilities::getLinetypeId(const QVDB::String& name, const QVDbDatabase* db) {
  return idByName(name, db, [](const QVDbDatabaseImpl& d) -> QVDbObjectId { return d.header().m_LinetypeTableId; });
}

QVDbObjectId QVSymbolUtilities::getRegAppId(const QVDB::String& name, const QVDbDatabase* db) {
  return idByName(name, db, [](const QVDbDatabaseImpl& d) -> QVDbObjectId { return d.getRegAppTableId(); });
}

QVDbObjectId QVSymbolUtilities::getTextStyleId(const QVDB::String& name, const QVDbDatabase* db) {
  return idByName(name, db, [](const QVDbDatabaseImpl& d) -> QVDbObjectId { return d.header().m_TextStyleTableId; });
}

QVDbObjectId QVSymbolUtilities::getUCSId(const QVDB::String& name, const QVDbDatabase* db) {
  return idByName(name, db, [](const QVDbDatabaseImpl& d) -> QVDbObjectId { return d.header().m_UCSTableId; });
}

QVDbObjectId QVSymbolUtilities::getViewId(const QVDB::String& name, const QVDbDatabase* db) {
  return idByName(name, db, [](const QVDbDatabaseImpl& d) -> QVDbObjectId { return d.header().m_ViewTableId; });
}

QVDbObjectId QVSymbolUtilities::getViewportId(const QVDB::String& name, const QVDbDatabase* db) {
  return idByName(name, db, [](const QVDbDatabaseImpl& d) -> QVDbObjectId { return d.header().m_ViewportTableId; });
}

// Finds a layer or creates it, so unlike getLayerId it can change the database. A null database,
// the name that stands for no layer, a table that does not open and a failed add all give a null
// id, which callers have to test for.
QVDbObjectId QVSymbolUtilities::layerId(const QVDbDatabase* db, const QVDB::String& name) {
  if (db == nullptr || name == kNoLayerName)
    return QVDbObjectId();
  auto* table =
      dynamic_cast<QVDbLayerTable*>(QVDbDatabaseImpl::getImpl(db)->header().m_LayerTableId.openObject(QVDB::kForRead));
  if (table == nullptr)
    return QVDbObjectId();
  QVDbObjectId id;
  if (table->getAt(name.c_str(), id, false) == QVDB::eOk)
    return id;
  // The unique_ptr owns the new record until the table has taken it, so the return after a failed
  // add deletes it.
  auto record = std::make_unique<QVDbLayerTableRecord>();
  record->setName(name);
  if (table->add(id, record.get()) != QVDB::eOk)
    return QVDbObjectId();
  // Ownership has passed on with the successful add; without the release the record would be
  // deleted here while the table still refers to it.
  record.release();
  return id;
}

// Erased records are opened too, so their names can still be told. An id that opens as no symbol
// table record gives an empty string.
QVDB::String QVSymbolUtilities::getSymbolName(const QVDbObjectId& id) {
  auto* record = dynamic_cast<QVDbSymbolTableRecord*>(id.openObject(QVDB::kForRead, true));
  return record ? record->getName() : QVDB::String();
}

// Does not open erased records, unlike the form above. The name is cleared first, so it is empty
// after either early return: eNullObjectId when nothing opens, even for an id that is not null,
// and eInvalidInput for an object of another type.
QVDB::ErrorStatus QVSymbolUtilities::getSymbolName(QVDB::String& name, QVDbObjectId id) {
  name.clear();
  QVRxObject* object = id.openObject(QVDB::kForRead, false);
  if (object == nullptr)
    return QVDB::eNullObjectId;
  auto* record = dynamic_cast<QVDbSymbolTableRecord*>(object);
  if (record == nullptr)
    return QVDB::eInvalidInput;
  const QVDB::ErrorStatus status = record->getName(name);
  record->close();
  return status;
}

// Treats an id that opens as no registered application as fatal, where getSymbolName returns an
// empty string.
QVDB::String QVSymbolUtilities::getRegAppName(const QVDbObjectId& id) {
  auto* record = id.openObject<QVDbRegAppTableRecord>(QVDB::kForRead, true);
  if (record == nullptr)
    QV_FATAL();
  return record->getName();
}

// Returns the index of the first refused character, or kNameIsValid. An empty name returns 0, the
// same as a bad first character. With the two tables above, "A B" passes because its space is in
// the middle, while "AB " returns 2; "A|B" returns 1 as an ordinary name and passes as an xref
// name.
unsigned QVSymbolUtilities::verifySymbolName(const QVDB::String& name, bool xrefName, const unsigned* base,
                                             const unsigned* advanced) {
  const unsigned length = name.length();
  if (length == 0)
    return 0;
  for (unsigned i = 0; i < length; ++i) {
    // A name of one character is judged as a first character only, since index 0 is tested before
    // the last place.
    unsigned mask = kMiddleMask;
    if (i == 0)
      mask = kFirstMask;
    else if (i + 1 == length)
      mask = kLastMask;
    // Exactly one place bit is set at this point, which the comparison relies on. The results are
    // 1 | 8 = 9 for the first, 18 for a middle and 4 | 8 = 12 for the last character.
    if (xrefName)
      mask |= mask == kMiddleMask ? kXrefMiddleMask : kXrefEndsMask;
    const unsigned c = static_cast<unsigned>(name[i]);
    if (!inRanges(c, base) && !inMaskedRanges(c, mask, advanced))
      return i;
  }
  return kNameIsValid;
}

bool QVSymbolUtilities::isBlockLayoutName(const QVDB::String&) { QV_NOT_IMPLEMENTED("isBlockLayoutName"); }

bool QVSymbolUtilities::isRegAppAcadName(const QVDB::String&) { QV_NOT_IMPLEMENTED("isRegAppAcadName"); }

QVDbObjectId QVSymbolUtilities::layerZeroId(const QVDbDatabase*) { QV_NOT_IMPLEMENTED("layerZeroId"); }

QVDbObjectId QVSymbolUtilities::layerDefpointsId(const QVDbDatabase*) { QV_NOT_IMPLEMENTED("layerDefpointsId"); }

QVDbObjectId QVSymbolUtilities::linetypeByBlockId(const QVDbDatabase*) { QV_NOT_IMPLEMENTED("linetypeByBlockId"); }

QVDbObjectId QVSymbolUtilities::linetypeByLayerId(const QVDbDatabase*) { QV_NOT_IMPLEMENTED("linetypeByLayerId"); }

QVDbObjectId QVSymbolUtilities::linetypeContinuousId(const QVDbDatabase*) {
  QV_NOT_IMPLEMENTED("linetypeContinuousId");
}

QVDbObjectId QVSymbolUtilities::regAppAcadId(const QVDbDatabase*) { QV_NOT_IMPLEMENTED("regAppAcadId"); }

QVDbObjectId QVSymbolUtilities::textStyleStandardId(const QVDbDatabase*) {
  QV_NOT_IMPLEMENTED("textStyleStandardId");
}
