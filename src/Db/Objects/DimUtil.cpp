/*
 * Translates dimension settings between combined codes and separate ones, and resolves arrowhead
 * names to block ids. The conversions are lookups in small parallel tables, with fixed fallbacks
 * for codes out of range. For arrowheads, getArrowId first searches the block table through
 * findArrowId and only then asks ArrowHeadFactory, which matches the name against its built-in
 * list. The factory must make a new block current before a create method runs, since the drawing
 * helpers append to that block.
 */
#include <QV/Db/DimUtil.h>

#include <QV/Base/Hooks.h>
#include <QV/Base/OpenMode.h>
#include <QV/Db/DbArc.h>
#include <QV/Db/DbBlockBegin.h>
#include <QV/Db/DbBlockEnd.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbSolid.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/SymbolUtilities.h>

#include "Database/DatabaseImpl.h"

#include <iterator>
#include <memory>
#include <stdexcept>

namespace {

// Indexed by DIMFIT together with the next table. Codes 4 and 5 share fit 3 and differ only in the
// text movement, 1 or 2.
constexpr int kDimatfitOfDimfit[] = {0, 1, 2, 3, 3, 3};
constexpr int kDimtmoveOfDimfit[] = {0, 0, 0, 0, 1, 2};
// Indexed by DIMUNIT - 1.
constexpr int kDimlunitOfDimunit[] = {1, 2, 3, 4, 5, 4, 5, 6};
// Read in step with the unit table: DIMUNIT 4 and 6 are both unit 4, with fraction format 0 and 2.
// An entry changed in one table must be changed in both.
constexpr int kDimfracOfDimunit[] = {0, 0, 0, 0, 0, 2, 2, 0};
constexpr int kDecimalDimunit = 2;

// Held without the leading underscore, which isZeroLengthArrow strips before comparing.
constexpr const wchar_t* kZeroLengthArrows[] = {L"None", L"Oblique", L"ArchTick", L"DotSmall", L"Integral", L"Small"};

// These two ranges match the sizes of the tables above, so a code that passes can be used as an
// index, less one for DIMUNIT.
bool isDimfit(int value) { return value >= 0 && value <= 5; }
bool isDimunit(int value) { return value >= 1 && value <= 8; }

// A failed lookup gives a null id, so callers need to test only the id.
QVDbObjectId blockNamed(const QVDbSymbolTable& table, const QVDB::String& name) {
  QVDbObjectId id;
  if (table.getAt(name.c_str(), id) != QVDB::eOk)
    return QVDbObjectId();
  return id;
}

QVGePoint3d at(double x, double y) { return QVGePoint3d(x, y, 0.0); }

// Builds the block of one built-in arrowhead. Geometry in block units: the
// tip (or the centre of a symmetric mark) at the origin, the dimension line
// along negative x; every entity takes its appearance from the reference.
class ArrowHeadFactory {
 public:
  explicit ArrowHeadFactory(QVDbDatabase* database) : m_database(database) {
    // A drawing still being read may lack its linetypes: the entities then
    // keep a new entity's linetype.
    try {
      m_byBlockLinetype = database->getLinetypeByBlockId();
    } catch (const std::exception&) {
      m_byBlockLinetype = QVDbObjectId();
    }
  }

  QVDbObjectId createArrowHead(const wchar_t* name);
  // eOk with a new block that is the current one; eDuplicateRecordName with
  // the id of the block of that name and no current block; another error
  // without either.
  QVDB::ErrorStatus createBlock(const wchar_t* blockName);

  // Leaves the block empty, so the arrowhead exists by name but draws nothing.
  void create_None() {}
  void create_Closed() {
    line(at(-1, 0.166667), at(0, 0));
    line(at(0, 0), at(-1, -0.166667));
    line(at(-1, 0.166667), at(-1, -0.166667));
    line(at(0, 0), at(-1, 0));
  }
  void create_Dot() {
    // Two bulges of 1 make a circle of radius 0.25, and a stroke 0.5 wide around it covers
    // everything from the centre out to 0.5. That fills the dot without a hatch.
    polyline(0.5, true, {{-0.25, 0, 1}, {0.25, 0, 1}});
    line(at(-0.5, 0), at(-1, 0));
  }
  void create_ClosedBlank() {
    line(at(-1, 0.166667), at(0, 0));
    line(at(0, 0), at(-1, -0.166667));
    line(at(-1, 0.166667), at(-1, -0.166667));
  }
  // Has no line along negative x, unlike most of the other marks; the same holds for the tick
  // below.
  void create_Oblique() { line(at(-0.5, -0.5), at(0.5, 0.5)); }
  void create_ArchTick() { polyline(0.15, false, {{-0.5, -0.5, 0}, {0.5, 0.5, 0}}); }
  void create_Open() {
    line(at(-1, 0.166667), at(0, 0));
    line(at(-1, -0.166667), at(0, 0));
    line(at(0, 0), at(-1, 0));
  }
  void create_Origin() {
    circle(0.5);
    line(at(0, 0), at(-1, 0));
  }
  void create_Origin2() {
    circle(0.5);
    circle(0.25);
    line(at(-0.5, 0), at(-1, 0));
  }
  // Each side leaves the tip at 45 degrees, 90 between them.
  void create_Open90() {
    line(at(-0.5, 0.5), at(0, 0));
    line(at(0, 0), at(-0.5, -0.5));
    line(at(0, 0), at(-1, 0));
  }
  void create_Open30() {
    // 0.267949 is the tangent of 15 degrees, so the sides are 30 degrees apart.
    line(at(-1, 0.267949), at(0, 0));
    line(at(0, 0), at(-1, -0.267949));
    line(at(0, 0), at(-1, 0));
  }
  void create_DotBlank() {
    circle(0.5);
    line(at(-0.5, 0), at(-1, 0));
  }
  // Half the width, 0.25, exceeds the path radius of 0.0625, so the stroke closes over the centre.
  void create_DotSmall() { polyline(0.5, true, {{-0.0625, 0, 1}, {0.0625, 0, 1}}); }
  void create_BoxFilled() {
    // A solid takes its corners in zigzag order, the third below the first. Going round the
    // outline instead would draw a bow tie.
    solid({at(-0.5, 0.5), at(0.5, 0.5), at(-0.5, -0.5), at(0.5, -0.5)});
    line(at(-0.5, 0), at(-1, 0));
  }
  void create_BoxBlank() {
    line(at(-0.5, -0.5), at(0.5, -0.5));
    line(at(0.5, -0.5), at(0.5, 0.5));
    line(at(0.5, 0.5), at(-0.5, 0.5));
    line(at(-0.5, 0.5), at(-0.5, -0.5));
    line(at(-0.5, 0), at(-1, 0));
  }
  // A triangle is a solid whose last corner repeats the third. With 0.57735, the tangent of 30
  // degrees, the three sides are equal; the base lies at the origin and the apex at -1.
  void create_DatumFilled() { solid({at(0, 0.57735), at(-1, 0), at(0, -0.57735), at(0, -0.57735)}); }
  void create_DatumBlank() {
    line(at(0, 0.57735), at(-1, 0));
    line(at(-1, 0), at(0, -0.57735));
    line(at(0, -0.57735), at(0, 0.57735));
  }
  // The second arc is the first turned by half a circle: its centre is negated and both angles are
  // larger by pi. Together they form an S around the origin.
  void create_Integral() {
    constexpr double kRadius = 0.4541666700000001;
    arc(at(0.444888, -0.091335), kRadius, 1.780235837034216, 2.9321531433504737);
    arc(at(-0.444888, 0.091335), kRadius, 4.921828490624009, 6.073745796940266);
  }
  void create_Small() { circle(0.25); }

  QVDbObjectId blockId() const { return m_blockId; }

 private:
  struct Vertex {
    // The bulge is the tangent of a quarter of the arc's angle: 0 is a straight segment, 1 a half
    // circle.
    double x, y, bulge;
  };

  // Lines, circles and arcs: by block in linetype, colour and weight.
  void appendCurve(QVDbEntity* entity) {
    entity->setLineWeight(QVDB::kLnWtByBlock, true);
    setLinetype(entity);
    // Colour index 0 means by block, so the arrowhead takes the colour of the reference that shows
    // it.
    entity->setColorIndex(0, true);
    append(entity);
  }
  // Polylines and solids keep a new entity's line weight.
  void appendPlanar(QVDbEntity* entity) {
    setLinetype(entity);
    entity->setColorIndex(0, true);
    append(entity);
  }
  void setLinetype(QVDbEntity* entity) {
    if (!m_byBlockLinetype.isNull())
      entity->setLinetype(m_byBlockLinetype, true);
  }
  void append(QVDbEntity* entity) {
    // An entity the block refuses has no other owner and is deleted here, so callers must not
    // touch it after appending.
    if (m_block->appendAcDbEntity(entity) != QVDB::eOk)
      delete entity;
  }

  void line(const QVGePoint3d& from, const QVGePoint3d& to) {
    auto* entity = static_cast<QVDbLine*>(QVDbLine::pseudoConstructor());
    entity->setStartPoint(from);
    entity->setEndPoint(to);
    appendCurve(entity);
  }
  void circle(double radius) {
    auto* entity = static_cast<QVDbCircle*>(QVDbCircle::pseudoConstructor());
    entity->setCenter(at(0, 0));
    entity->setRadius(radius);
    appendCurve(entity);
  }
  void arc(const QVGePoint3d& center, double radius, double startAngle, double endAngle) {
    auto* entity = static_cast<QVDbArc*>(QVDbArc::pseudoConstructor());
    entity->setCenter(center);
    entity->setRadius(radius);
    entity->setStartAngle(startAngle);
    entity->setEndAngle(endAngle);
    appendCurve(entity);
  }
  void polyline(double width, bool closed, std::initializer_list<Vertex> vertices) {
    auto* entity = static_cast<QVDbPolyline*>(QVDbPolyline::pseudoConstructor());
    unsigned index = 0;
    for (const Vertex& v : vertices)
      entity->addVertexAt(index++, QVGePoint2d(v.x, v.y), v.bulge, -1.0, -1.0, 0);
    entity->setClosed(closed);
    entity->setConstantWidth(width);
    appendPlanar(entity);
  }
  // Corners are numbered from 0 in the order given; callers pass four.
  void solid(std::initializer_list<QVGePoint3d> corners) {
    auto* entity = static_cast<QVDbSolid*>(QVDbSolid::pseudoConstructor());
    unsigned short index = 0;
    for (const QVGePoint3d& corner : corners)
      entity->setPointAt(index++, corner);
    appendPlanar(entity);
  }

  // Borrowed from the caller; the factory does not delete it.
  QVDbDatabase* m_database;
  // Null when the database could not supply it, and then setLinetype does nothing.
  QVDbObjectId m_byBlockLinetype;
  // The block the helpers draw into, set only when createBlock has added a new one. Calling a
  // create method while it is null would crash in append.
  QVDbBlockTableRecord* m_block = nullptr;
  // Unlike m_block, also set when a block of the name already existed.
  QVDbObjectId m_blockId;
};

struct BuiltInArrow {
  const wchar_t* name;
  // Called on the factory after createBlock has succeeded for the name beside it.
  void (ArrowHeadFactory::*build)();
};

// In the order names are tried.
const BuiltInArrow kBuiltInArrows[] = {
    {L"_None", &ArrowHeadFactory::create_None},
    {L"_Closed", &ArrowHeadFactory::create_Closed},
    {L"_Dot", &ArrowHeadFactory::create_Dot},
    {L"_ClosedBlank", &ArrowHeadFactory::create_ClosedBlank},
    {L"_Oblique", &ArrowHeadFactory::create_Oblique},
    {L"_ArchTick", &ArrowHeadFactory::create_ArchTick},
    {L"_Open", &ArrowHeadFactory::create_Open},
    {L"_Origin", &ArrowHeadFactory::create_Origin},
    {L"_Origin2", &ArrowHeadFactory::create_Origin2},
    {L"_Open90", &ArrowHeadFactory::create_Open90},
    {L"_Open30", &ArrowHeadFactory::create_Open30},
    {L"_DotBlank", &ArrowHeadFactory::create_DotBlank},
    {L"_DotSmall", &ArrowHeadFactory::create_DotSmall},
    {L"_BoxFilled", &ArrowHeadFactory::create_BoxFilled},
    {L"_BoxBlank", &ArrowHeadFactory::create_BoxBlank},
    {L"_DatumFilled", &ArrowHeadFactory::create_DatumFilled},
    {L"_DatumBlank", &ArrowHeadFactory::create_DatumBlank},
    {L"_Integral", &ArrowHeadFactory::create_Integral},
    {L"_Small", &ArrowHeadFactory::create_Small},
};

// Accepts the name with or without its underscore and in any case: "dot" and "_DOT" both find
// "_Dot". A new block gets the spelling of the table, not that of the caller.
QVDbObjectId ArrowHeadFactory::createArrowHead(const wchar_t* name) {
  if (name == nullptr)
    return QVDbObjectId();
  const QVDB::String wanted(name);
  for (const BuiltInArrow& arrow : kBuiltInArrows) {
    const QVDB::String full(arrow.name);
    if (wanted.compareNoCase(full) != 0 && wanted.compareNoCase(QVDB::String(arrow.name + 1)) != 0)
      continue;
    const QVDB::ErrorStatus status = createBlock(arrow.name);
    if (status == QVDB::eOk)
      (this->*arrow.build)();
    // A block of the name that is there already is the arrowhead as it is.
    return status == QVDB::eOk || status == QVDB::eDuplicateRecordName ? blockId() : QVDbObjectId();
  }
  // A name that is not built in creates nothing and gives a null id.
  return QVDbObjectId();
}

QVDB::ErrorStatus ArrowHeadFactory::createBlock(const wchar_t* blockName) {
  // Cleared first, so an early return cannot leave the block or id of a previous call behind.
  m_block = nullptr;
  m_blockId = QVDbObjectId();
  auto* table = m_database->getBlockTableId().openObject<QVDbBlockTable>(QVDB::kForWrite);
  if (table == nullptr)
    return QVDB::eNoDatabase;
  QVDbObjectId existing;
  if (table->getAt(blockName, existing) == QVDB::eOk && !existing.isNull()) {
    m_blockId = existing;
    return QVDB::eDuplicateRecordName;
  }
  // Held by a smart pointer until the table accepts it, so a failed add frees the record.
  std::unique_ptr<QVDbBlockTableRecord> record(
      static_cast<QVDbBlockTableRecord*>(QVDbBlockTableRecord::pseudoConstructor()));
  record->setName(QVDB::String(blockName));
  const QVDB::ErrorStatus added = table->add(record.get());
  if (added != QVDB::eOk)
    return added;
  // The record now belongs to the table, so ownership is released, and the raw pointer stays only
  // for drawing.
  m_block = record.release();
  m_blockId = m_block->objectId();
  QVDbBlockBegin* begin = nullptr;
  m_block->openBlockBegin(begin, QVDB::kForWrite);
  QVDbBlockEnd* end = nullptr;
  return m_block->openBlockEnd(end, QVDB::kForWrite);
}


}  // namespace

// Fit is kept only when the text movement is 0: (2, 0) gives 2, while movements 1 and 2 give 4 and
// 5 whatever the fit. Going back from 4 yields (3, 1), so the original fit can be lost. Values out
// of range give 3.
int QVDimUtil::dimfit(int dimatfit, int dimtmove) {
  if (dimatfit < 0 || dimatfit > 3 || dimtmove < 0 || dimtmove > 2)
    return 3;
  return dimtmove == 0 ? dimatfit : 3 + dimtmove;
}

int QVDimUtil::dimatfit(int dimfit) { return isDimfit(dimfit) ? kDimatfitOfDimfit[dimfit] : 3; }

int QVDimUtil::dimtmove(int dimfit) { return isDimfit(dimfit) ? kDimtmoveOfDimfit[dimfit] : 0; }

// Codes outside 1 to 8 fall back to 2, here and in dimfrac.
int QVDimUtil::dimlunit(int dimunit) { return isDimunit(dimunit) ? kDimlunitOfDimunit[dimunit - 1] : 2; }

int QVDimUtil::dimfrac(int dimunit) { return isDimunit(dimunit) ? kDimfracOfDimunit[dimunit - 1] : 2; }

int QVDimUtil::dimunit(int, int) { QV_NOT_IMPLEMENTED("dimunit"); }

// Prefers the row where both unit and fraction match, then the first row with the unit, then
// decimal. (4, 2) gives 6; (4, 1) has no exact row and gives 4; an unknown unit gives 2.
int QVDimUtil::r14Dimunit(int dimlunit, int dimfrac) {
  int unitOnly = 0;
  for (int i = 0; i < static_cast<int>(std::size(kDimlunitOfDimunit)); ++i) {
    if (kDimlunitOfDimunit[i] != dimlunit)
      continue;
    if (kDimfracOfDimunit[i] == dimfrac)
      return i + 1;
    if (unitOnly == 0)
      unitOnly = i + 1;
  }
  return unitOnly != 0 ? unitOnly : kDecimalDimunit;
}

QVDB::String QVDimUtil::arrowName(QVDbObjectId arrowId) {
  if (arrowId.isNull())
    return QVDB::String();
  const QVDB::String name = QVSymbolUtilities::getSymbolName(arrowId);
  // Only one underscore is removed, which turns the block name "_Dot" into "Dot".
  if (!name.isEmpty() && name.c_str()[0] == L'_')
    return name.substr(1);
  return name;
}

bool QVDimUtil::isBuiltInArrow(const QVDB::String&) { QV_NOT_IMPLEMENTED("isBuiltInArrow"); }

bool QVDimUtil::isZeroLengthArrow(const QVDB::String& name) {
  const std::wstring text(name.c_str());
  // Names from external references carry a prefix, as in "plan|_ArchTick", or "plan$0$_Oblique"
  // once bound. The part after the last of either separator is compared, so both of these count as
  // zero length.
  const std::size_t bar = text.rfind(L'|');
  const std::size_t dollar = text.rfind(L'$');
  std::size_t from = 0;
  if (bar != std::wstring::npos)
    from = bar + 1;
  if (dollar != std::wstring::npos && dollar + 1 > from)
    from = dollar + 1;
  if (from < text.size() && text[from] == L'_')
    ++from;
  const QVDB::String arrow(text.substr(from).c_str());
  for (const wchar_t* zeroLength : kZeroLengthArrows)
    if (arrow.compareNoCase(QVDB::String(zeroLength)) == 0)
      return true;
  return false;
}

QVDbObjectId QVDimUtil::findArrowId(const QVDB::String& name, const QVDbDatabase* database) {
  if (database == nullptr)
    throw std::runtime_error(QVDB::DbMessages::kNoDatabaseError);
  // An empty name or a lone point stands for no block of its own, so the table is not searched.
  if (name.isEmpty() || name == L".")
    return QVDbObjectId();
  const QVDbObjectId tableId = QVDbDatabaseImpl::getImpl(database)->getBlockTableId();
  auto* table = dynamic_cast<QVDbSymbolTable*>(tableId.openObject(QVDB::kForRead));
  if (table == nullptr)
    return QVDbObjectId();
  // The name is tried as given before the underscore is added, so a drawing's own "Dot" block wins
  // over "_Dot".
  QVDbObjectId id = blockNamed(*table, name);
  if (id.isNull() && name.c_str()[0] != L'_')
    id = blockNamed(*table, L'_' + name);
  return id;
}

QVDbObjectId QVDimUtil::getArrowId(const QVDB::String& name, QVDbDatabase* database) {
  const QVDbObjectId found = findArrowId(name, database);
  // Stops at an empty name, which is not an arrowhead to create. A "." goes on to the factory,
  // matches no entry there and also ends as a null id.
  if (!found.isNull() || name.isEmpty())
    return found;
  return ArrowHeadFactory(database).createArrowHead(name.c_str());
}

// Skips the search of findArrowId, so only built-in names give a result.
QVDbObjectId exCreateArrowHead(QVDbDatabase* database, const wchar_t* name) {
  return ArrowHeadFactory(database).createArrowHead(name);
}

QVDB::String QVDimUtil::arrowName(const QVDbObjectId& block, const QVDB::String& nameRead) {
  // The block's own name has priority; the name read is a fallback for a block that yields none,
  // and loses its underscore in the same way.
  const QVDB::String name = arrowName(block);
  if (!name.isEmpty() || nameRead.isEmpty())
    return name;
  return nameRead.c_str()[0] == L'_' ? nameRead.substr(1) : nameRead;
}
