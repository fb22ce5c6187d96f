/*
 * Holds the data of a multiline style and carries it between memory and DWG, DXF and XML. Both
 * readers fill m_segments through addElement: the DWG one appends in file order, the DXF one sorts
 * by falling offset. Linetypes need the most care, since a file gives them as handles, table
 * indexes or names; indexes and names are turned into object ids by the helpers at the top, with
 * Continuous as the fallback. A DXF read that finds no linetype table leaves the names to a
 * delayed loader, which fills in the ids later.
 */
#include "Hatch/DbMlineStyleImpl.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbDxfLoader.h>
#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbUtils.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "SymbolTables/DbSymbolTableImpl.h"

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbMlineStyle";
constexpr wchar_t kXmlName[] = L"QvDbMlineStyle";
constexpr double kHalfPi = 1.5707963267948966;
constexpr unsigned kMaxNameLength = 31;
// DWG carries linetype handles from the AC1032 format on, indexes before.
constexpr int kLastIndexedVersion = 31;
// The least a DWG element takes: an offset, a colour and a linetype index of
// two bits each.
constexpr unsigned kLeastElementBits = 6;
// Stands for a linetype without a place in the table; dwgOutFields compares the result of
// getIndexById with it before it writes an index.
constexpr unsigned short kNoIndex = 0xFFFF;

constexpr int kNameCode = 2;
constexpr int kDescriptionCode = 3;
constexpr int kLinetypeCode = 6;
constexpr int kOffsetCode = 49;
constexpr int kStartAngleCode = 51;
constexpr int kEndAngleCode = 52;
constexpr int kColorCode = 62;
constexpr int kFlagsCode = 70;
constexpr int kCountCode = 71;
constexpr int kLinetypeIdCode = 330;

// Memory bit and DWG bit of each pair; the bits of no pair stay in place.
struct FlagPair {
  std::uint16_t memory;
  std::uint16_t dwg;
};
// Flags 0x41, filled with a round start cap, become 0x22 in DWG, and the table read the other way
// gives 0x41 again. The square caps have the same bit on both sides.
constexpr FlagPair kFlagPairs[] = {
    {QVDbMlineStyleImpl::kFilled, 0x2},         {QVDbMlineStyleImpl::kShowMiters, 0x1},
    {QVDbMlineStyleImpl::kStartSquareCap, 0x10}, {QVDbMlineStyleImpl::kStartInnerArcs, 0x40},
    {QVDbMlineStyleImpl::kStartRoundCap, 0x20},  {QVDbMlineStyleImpl::kEndSquareCap, 0x100},
    {QVDbMlineStyleImpl::kEndInnerArcs, 0x400},  {QVDbMlineStyleImpl::kEndRoundCap, 0x200},
};

// A filer that is not a file's takes handles whatever its version is. For a file, version 31 still
// uses indexes and 32 is the first with handles. The reader and the writer both ask here, so they
// agree on the form.
bool linetypesByHandle(const QVDbDwgFiler* filer) {
  return filer->filerType() != QVDB::kFileFiler || filer->DwgVersion() > kLastIndexedVersion;
}

// Gives null without a database, and also when the id opens to nothing or to an object of another
// class, so callers must test the result.
QVDbLinetypeTable* linetypeTable(QVDbDatabase* db) {
  return db != nullptr ? dynamic_cast<QVDbLinetypeTable*>(db->linetypeTableId().openObject(QVDB::kForRead))
                       : nullptr;
}

// Accepts the null that linetypeTable may return and answers it with a null id.
QVDbObjectId continuousIn(const QVDbLinetypeTable* table) {
  return table != nullptr ? table->getAt(QVSymbolUtilities::linetypeContinuousName()) : QVDbObjectId();
}

// Whether the id is a record of the database's linetype table.
bool isLinetypeRecord(QVDbDatabase* db, const QVDbObjectId& id) {
  if (db == nullptr || id.isNull())
    return false;
  // The owner is compared as well as the class, so a linetype record that belongs to another
  // table, such as that of another database, is refused.
  const QVDbObject* record = dynamic_cast<QVDbLinetypeTableRecord*>(id.openObject(QVDB::kForRead));
  return record != nullptr && record->ownerId() == db->linetypeTableId();
}

// Colour index 0 is ByBlock; readDxfElements gives it to an element that has no colour group of
// its own.
QVCmColor byBlockColor() {
  QVCmColor color;
  color.setColorIndex(0);
  return color;
}

// The record of the linetype `name` in the table, Continuous for an empty
// name or one the table lacks.
QVDbObjectId linetypeNamed(const QVDbLinetypeTable& table, const QVDB::String& name) {
  QVDbObjectId id;
  // The tests run from left to right, so an empty name is not looked up at all. A name found with
  // a null id counts as missing.
  if (name.isEmpty() || table.getAt(name.c_str(), id) != QVDB::eOk || id.isNull())
    table.getAt(L"CONTINUOUS", id);
  return id;
}

// The linetypes of a style's elements, by their names, once the read of a
// file without a linetype table has added the table every drawing holds:
// small writers leave it out. Fails (to run again after the repairs) while
// there is no table.
class ElementLinetypes : public DelayedLoader {
 public:
  ElementLinetypes(const QVDbObjectId& style, std::vector<QVDB::String> names)
      : m_style(style), m_names(std::move(names)) {}

  // Returning true ends the job. The style is tested before the table for that reason: with no
  // style left to fill there is nothing to wait for, even if the table is missing too.
  bool run() override {
    auto* style = dynamic_cast<QVDbObject*>(m_style.openObject(QVDB::kForWrite));
    const QVDbLinetypeTable* table = linetypeTable(m_style.database());
    if (style == nullptr)
      return true;
    if (table == nullptr)
      return false;
    QVArray<QVDbMlineStyleImpl::Segment>& segments = QVDbMlineStyleImpl::getImpl(style)->m_segments;
    // Names and elements are paired by index, and the shorter of the two lists sets the end, so a
    // change in the number of elements since the read cannot lead past either one.
    for (unsigned i = 0; i < segments.size() && i < m_names.size(); ++i)
      segments[i].m_linetypeId = linetypeNamed(*table, m_names[i]);
    return true;
  }

 private:
  QVDbObjectId m_style;
  std::vector<QVDB::String> m_names;
};

}  // namespace

void QVDbMlineStyleImpl::Segment::set(const QVCmColor& color, const QVDbObjectId& linetypeId, double offset) {
  m_color = color;
  m_linetypeId = linetypeId;
  m_offset = offset;
}

// Both ends start at 90 degrees, kept in radians, which is square to the line.
QVDbMlineStyleImpl::QVDbMlineStyleImpl() : m_startAngle(kHalfPi), m_endAngle(kHalfPi) {}

QVDbMlineStyleImpl::~QVDbMlineStyleImpl() = default;

// The cast is unchecked, so the object passed in must be a multiline style.
QVDbMlineStyleImpl* QVDbMlineStyleImpl::getImpl(const QVDbObject* style) {
  return static_cast<QVDbMlineStyleImpl*>(QVDbObjectImpl::getImpl(style));
}

// An empty name passes, as neither test applies to it. A name of 31 characters passes and one of
// 32 does not.
bool QVDbMlineStyleImpl::isValidName(const QVDB::String& name) {
  if (name.length() > kMaxNameLength)
    return false;
  for (unsigned i = 0; i < name.length(); ++i)
    if (name[i] == L' ')
      return false;
  return true;
}

// A refused name leaves the old one in place. The DWG and DXF readers assign m_name directly, so a
// name from a file is kept even where this method would refuse it.
QVDB::ErrorStatus QVDbMlineStyleImpl::setName(const QVDB::String& name) {
  if (!isValidName(name))
    return QVDB::eInvalidInput;
  m_name = name;
  return QVDB::eOk;
}

// Returns the index at which the element landed, which readDxfElements needs to keep its list of
// names in step. With sorted false the element goes to the end, which is how a DWG read keeps the
// order of the file.
int QVDbMlineStyleImpl::addElement(double offset, const QVCmColor& color, const QVDbObjectId& linetypeId,
                                   bool sorted) {
  unsigned at = m_segments.size();
  if (sorted) {
    // Before the first element whose offset is not greater (an unordered
    // comparison counts as not greater).
    at = 0;
    // Offsets run from high to low. With 0.5 and -0.5 present, a new 0 passes 0.5, stops at -0.5
    // and gets index 1. A second 0.5 stops at once and goes in before its equal.
    while (at < m_segments.size() && m_segments[at].m_offset > offset)
      ++at;
  }
  m_segments.insert(m_segments.begin() + at, Segment());
  m_segments[at].set(color, linetypeId, offset);
  return static_cast<int>(at);
}

QVDB::ErrorStatus QVDbMlineStyleImpl::getElementAt(int index, double& offset, QVCmColor& color,
                                                   QVDbObjectId& linetypeId) const {
  // The sign is tested before the cast, since -1 as an unsigned number would be a huge index. On
  // failure the three output arguments are left untouched.
  if (index < 0 || static_cast<unsigned>(index) >= m_segments.size())
    return QVDB::eOutOfRange;
  const Segment& segment = m_segments[static_cast<unsigned>(index)];
  offset = segment.m_offset;
  color = segment.m_color;
  linetypeId = segment.m_linetypeId;
  return QVDB::eOk;
}

// Bits are tested in the source value and set in a fresh result. Swapping in place would let one
// row of the table undo another: the first would turn 0x1 into 0x2 and the second would turn it
// back.
std::uint16_t QVDbMlineStyleImpl::flagsToDwg(std::uint16_t flags) {
  std::uint16_t bits = 0;
  for (const FlagPair& pair : kFlagPairs)
    if ((flags & pair.memory) != 0)
      bits |= pair.dwg;
  return bits;
}

std::uint16_t QVDbMlineStyleImpl::flagsFromDwg(std::uint16_t bits) {
  std::uint16_t flags = 0;
  for (const FlagPair& pair : kFlagPairs)
    if ((bits & pair.dwg) != 0)
      flags |= pair.memory;
  return flags;
}

// The order of the reads is the layout of the record and has to match dwgOutFields step by step.
// The base class reads its part first, and its failure ends the read before any member here
// changes.
QVDB::ErrorStatus QVDbMlineStyleImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->ReadString(m_name);
  filer->ReadString(m_description);
  m_flags = flagsFromDwg(static_cast<std::uint16_t>(filer->ReadInt16()));
  m_fillColor.dwgIn(filer);
  m_startAngle = filer->ReadDouble();
  m_endAngle = filer->ReadDouble();
  const unsigned count = filer->ReadUInt8();
  // The count comes from the file, so the remaining data has to cover it before the loop relies on
  // it: 200 elements need at least 1200 bits. On failure the old elements stay, though the name,
  // flags and angles are already replaced.
  if (!filer->bitsCover(count, kLeastElementBits))
    return QVDB::eDwgObjectImproperlyRead;
  const bool byHandle = linetypesByHandle(filer);
  // The table and its Continuous record are looked up once, ahead of the loop, and only for the
  // index form.
  const QVDbLinetypeTable* table = byHandle ? nullptr : linetypeTable(filer->database());
  const QVDbObjectId continuous = byHandle ? QVDbObjectId() : continuousIn(table);
  m_segments.clear();
  for (unsigned i = 0; i < count; ++i) {
    const double offset = filer->ReadDouble();
    QVCmColor color;
    color.dwgIn(filer);
    QVDbObjectId linetype;
    if (byHandle) {
      linetype = filer->ReadHardPointerId();
    } else {
      const short index = filer->ReadInt16();
      // Without a table, continuous is null as well and the element gets a null linetype. It is
      // still added, so the number of elements matches the count.
      linetype = table != nullptr ? QVDbUtils::symbolTableRecordIdByIndex(table, index, continuous) : continuous;
      // An empty place of the table is no linetype either.
      if (linetype.isNull())
        linetype = continuous;
    }
    addElement(offset, color, linetype, false);
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMlineStyleImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteString(m_name);
  filer->WriteString(m_description);
  filer->WriteInt16(static_cast<short>(flagsToDwg(m_flags)));
  m_fillColor.dwgOut(filer);
  filer->WriteDouble(m_startAngle);
  filer->WriteDouble(m_endAngle);
  filer->WriteUInt8(static_cast<unsigned char>(m_segments.size() & 0xFF));
  const bool byHandle = linetypesByHandle(filer);
  const QVDbLinetypeTable* table = byHandle ? nullptr : linetypeTable(filer->database());
  for (unsigned i = 0; i < m_segments.size() && i <= 0xFF; ++i) {
    const Segment& segment = m_segments[i];
    filer->WriteDouble(segment.m_offset);
    segment.m_color.dwgOut(filer);
    if (byHandle) {
      filer->WriteHardPointerId(segment.m_linetypeId);
      continue;
    }
    // A linetype the table does not hold goes out as Continuous: the save
    // goes on, and the element keeps a linetype that exists.
    unsigned short index =
        table != nullptr ? QVDbSymbolTableImpl::getImpl(table)->getIndexById(segment.m_linetypeId) : kNoIndex;
    if (index == kNoIndex) {
      Log::Get("core")->warn(QVDB::DbMessages::kMlineStyleLinetypeNotInTableLog,
                             static_cast<unsigned long long>(segment.m_linetypeId.handle()));
      const unsigned short continuous =
          table != nullptr ? QVDbSymbolTableImpl::getImpl(table)->getIndexById(continuousIn(table)) : kNoIndex;
      // If not even Continuous has an index, 0 is written, because the reader takes one index for
      // each element and a gap would shift all the data after it.
      index = continuous != kNoIndex ? continuous : 0;
    }
    filer->WriteInt16(static_cast<short>(index));
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMlineStyleImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without this subclass section the read still succeeds, and the elements stay as they were,
  // since they are cleared only after this test.
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  m_segments.clear();
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case kNameCode: {
        QVDB::String name = filer->ReadString();
        // Only leading blanks are cut; blanks further on in the name stay.
        name.trimLeft();
        m_name = name;
        break;
      }
      case kDescriptionCode:
        m_description = filer->ReadString();
        break;
      case kStartAngleCode:
        m_startAngle = filer->ReadAngle();
        break;
      case kEndAngleCode:
        m_endAngle = filer->ReadAngle();
        break;
      case kColorCode:
        // The colour reads its own group, so the item just taken has to go back first.
        filer->pushBackItem();
        m_fillColor.dxfIn(filer, 0, true);
        break;
      case kFlagsCode:
        m_flags = static_cast<std::uint16_t>(filer->ReadInt16());
        break;
      case kCountCode:
        // The group is a signed 16-bit number. The cast to unsigned short brings a count such as
        // 40000, read as -25536, back to 40000 instead of letting it widen to a value in the
        // billions.
        readDxfElements(filer, static_cast<unsigned short>(filer->ReadInt16()));
        break;
      default:
        break;
    }
  }
  return QVDB::eOk;
}

// DXF has no end mark for an element, so each is added one step late: when the offset of the next
// one arrives or, for the last, after the loop.
void QVDbMlineStyleImpl::readDxfElements(QVDbDxfFiler* filer, unsigned count) {
  QVDbDatabase* db = filer->database();
  const QVDbObjectId tableId = db != nullptr ? db->linetypeTableId() : QVDbObjectId();
  auto* table = dynamic_cast<QVDbLinetypeTable*>(tableId.isNull() ? nullptr : tableId.safeOpenObject(QVDB::kForRead));
  auto* loader = dynamic_cast<QVDbDxfLoader*>(filer->controller());
  // A file's read without the table looks the names up once the read has
  // added it.
  if (table == nullptr && (loader == nullptr || objectId().isNull()))
    throw std::logic_error(QVDB::DbMessages::kFileNeedsRecovery);
  std::vector<QVDB::String> names;
  QVCmColor color = byBlockColor();
  QVDB::String linetype;
  double offset = 0.0;
  bool hasOffset = false;
  // Adds the element gathered so far and resets the state, so that one without a colour or
  // linetype group does not inherit the values of the element before it.
  const auto complete = [&] {
    const int at = addElement(offset, color, table != nullptr ? linetypeNamed(*table, linetype) : QVDbObjectId(), true);
    // The name goes in at the index the sort chose, since ElementLinetypes later matches names to
    // elements by position.
    names.insert(names.begin() + at, linetype);
    color = byBlockColor();
    linetype = QVDB::String();
    hasOffset = false;
    --count;
  };
  while (count != 0 && !filer->atEOF()) {
    const int code = filer->nextItem();
    if (code == kOffsetCode) {
      if (!hasOffset) {
        offset = filer->ReadDouble();
        hasOffset = true;
      } else {
        // This offset belongs to the next element. It is handed back and read again on the next
        // pass, now with hasOffset false; if the count is used up, it is left to dxfInFields,
        // which skips it.
        filer->pushBackItem();
        complete();
      }
    } else if (code == kColorCode) {
      filer->pushBackItem();
      color.dxfIn(filer, 0, true);
    } else if (code == kLinetypeCode) {
      linetype = filer->ReadString();
    } else if (code == 0) {
      // Group 0 starts the next object and must stay in place for the code that reads it.
      filer->pushBackItem();
      break;
    }
  }
  // Completes the last element, which no further offset follows. With a count of 2 the first is
  // added when the second offset arrives, and the second here. A count larger than the elements
  // present just ends short.
  if (count != 0 && hasOffset)
    complete();
  // The loader is not null here: with neither a table nor a loader, the test at the top has
  // already thrown.
  if (table == nullptr)
    loader->addDelayedLoader(new ElementLinetypes(objectId(), std::move(names)));
}

// Colours are only examined, not changed. One that the version cannot hold is enough, and the
// style is reported once however many there are, before the base class does its own conversion.
void QVDbMlineStyleImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  bool kept = m_fillColor.keptByVersion(version);
  for (const Segment& segment : m_segments)
    kept = kept && segment.m_color.keptByVersion(version);
  if (!kept)
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  QVDbObjectImpl::convertOnSave(object, type, version);
}

QVDB::ErrorStatus QVDbMlineStyleImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteName(kNameCode, m_name);
  filer->WriteInt16(kFlagsCode, static_cast<short>(m_flags));
  filer->WriteString(kDescriptionCode, m_description);
  m_fillColor.dxfOut(filer, 0);
  filer->WriteAngle(kStartAngleCode, m_startAngle);
  filer->WriteAngle(kEndAngleCode, m_endAngle);
  filer->WriteInt16(kCountCode, static_cast<short>(m_segments.size()));
  QVDbDatabase* db = filer->database();
  for (const Segment& segment : m_segments) {
    filer->WriteDouble(kOffsetCode, segment.m_offset);
    segment.m_color.dxfOut(filer, 0);
    QVDB::String name;
    // ByLayer and ByBlock are tested ahead of the table lookup and go out under fixed names.
    // Without a database no branch applies, and the name stays empty for the fallback below.
    if (db != nullptr && segment.m_linetypeId == db->getLinetypeByLayerId())
      name = L"BYLAYER";
    else if (db != nullptr && segment.m_linetypeId == db->getLinetypeByBlockId())
      name = L"BYBLOCK";
    else if (isLinetypeRecord(db, segment.m_linetypeId))
      name = QVSymbolUtilities::getSymbolName(segment.m_linetypeId);
    if (name.isEmpty()) {
      // As in DWG: the element keeps a linetype that exists, and the save
      // goes on.
      Log::Get("core")->warn(QVDB::DbMessages::kMlineStyleLinetypeNotInTableLog,
                             static_cast<unsigned long long>(segment.m_linetypeId.handle()));
      name = QVSymbolUtilities::linetypeContinuousName();
    }
    filer->WriteName(kLinetypeCode, name);
  }
  return QVDB::eOk;
}

// Flags are dumped in their memory form and linetypes as ids, with no lookup and no fallback, so
// the dump shows what the object holds.
void QVDbMlineStyleImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(kXmlName, L"SubclassMarker", 100, false);
  QVDB::WriteXmlDump(filer, m_name, L"MlineStyleName", kNameCode);
  QVDB::WriteXmlDump(filer, m_description, L"StyleDescription", kDescriptionCode);
  filer.WriteUInt16(m_flags, L"Flags", kFlagsCode, false);
  m_fillColor.xmlOut(filer, kColorCode, L"FillColor");
  filer.WriteDouble(m_startAngle, L"StartAngle", kStartAngleCode, false);
  filer.WriteDouble(m_endAngle, L"EndAngle", kEndAngleCode, false);
  filer.WriteUInt32(m_segments.size(), L"SegmentsSize", kCountCode, false);
  for (Segment& segment : m_segments) {
    IQVXmlDBFiler* child = filer.AddChildFiler(L"Segment");
    // SegmentsSize is written before this loop, so it also counts a segment that is passed over
    // here.
    if (child == nullptr)
      continue;
    child->WriteDouble(segment.m_offset, L"Offset", kOffsetCode, false);
    segment.m_color.xmlOut(*child, kColorCode, L"Color");
    QVDB::WriteXmlDump(*child, segment.m_linetypeId, L"LinetypeId", kLinetypeIdCode);
  }
}
