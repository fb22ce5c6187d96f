// The record of the 78 dimension variables (defaults, result-buffer forms by
// group code, DIMFIT and DIMUNIT), the built-in arrowhead blocks and the
// arrowhead names, and the per-object override list in "ACAD" extended data.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbArc.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableIterator.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbSolid.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DimUtil.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Logger/Log.h>

#include "Dimensions/DbDimStyleTableRecordImpl.h"
#include "Dimensions/DimensionInfo.h"
#include "QvLogCapture.h"
#include "support/DimStyleDrawing.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::ChainBuilder;
using Lines = std::vector<std::string>;

// A deleter for a whole chain, since relRb follows the links and frees the buffers behind the
// first one too. unique_ptr skips the deleter for a null pointer, so a Chain may hold the null
// that getByDxfCode gives for an unknown code.
struct ChainRelease {
  void operator()(resbuf* chain) const { relRb(chain); }
};
using Chain = std::unique_ptr<resbuf, ChainRelease>;

// The caller owns the returned buffer. QVDimOverrides::setDimVar takes it over, so the override
// tests pass it bare; QVDimensionInfo::setByDxfCode only reads it, so those tests keep it in a
// Chain.
resbuf* real(double value) {
  resbuf* rb = newRb(1040);
  ResBufHelper::setDouble(rb, value);
  return rb;
}

// Owned by the caller in the same way as the buffer from real(). The tests use this form for
// flags, colour indexes and line weights alike.
resbuf* int16(short value) {
  resbuf* rb = newRb(1070);
  ResBufHelper::setInt16(rb, value);
  return rb;
}

// Every variable of both records, as its result-buffer form, for comparing
// whole records.
Lines describe(const QVDimensionInfo& info) {
  Lines lines;
// Only NAME and code of the seven columns are used here. The variable's name goes in front of each
// line, so a failed comparison of two records shows which variable differs, even where several
// variables hold equal values.
#define QV_DESCRIBE(NAME, name, Name, T, code, imperial, metric) \
  {                                                              \
    const Chain rb(info.getByDxfCode(code));                     \
    for (const std::string& line : qvtest::describeChain(rb.get())) \
      lines.push_back(#NAME " " + line);                          \
  }
  QV_DIM_VARIABLES(QV_DESCRIBE)
#undef QV_DESCRIBE
  return lines;
}

// --- the variables

TEST(DimensionInfo, DefaultsFollowTheMeasurementSystem) {
  // The imperial record passes through the metric defaults first. A variable that
  // setDefaultVar(kEnglish) failed to write would keep its metric value and show up against the
  // fresh record.
  QVDimensionInfo fresh;
  QVDimensionInfo imperial;
  imperial.setDefaultVar(QVDB::kMetric);
  imperial.setDefaultVar(QVDB::kEnglish);
  EXPECT_EQ(describe(fresh), describe(imperial));
  EXPECT_FALSE(fresh.m_flag);

  QVDimensionInfo metric;
  metric.setDefaultVar(QVDB::kMetric);
  // The value 2 is neither of the two measurement constants used here; it has to give the metric
  // defaults, not the imperial ones of a fresh record.
  QVDimensionInfo other;
  other.setDefaultVar(static_cast<QVDB::MeasurementValue>(2));
  EXPECT_EQ(describe(metric), describe(other));
  EXPECT_NE(describe(metric), describe(fresh));
  // A few of the columns that differ.
  EXPECT_EQ(fresh.m_dimasz, 0.18);
  EXPECT_EQ(metric.m_dimasz, 2.5);
  EXPECT_EQ(metric.m_dimaltf, 0.03937007874016);
  EXPECT_EQ(metric.m_dimdsep, 44);
  EXPECT_EQ(fresh.m_dimdsep, 46);
  EXPECT_TRUE(fresh.m_dimtih);
  EXPECT_FALSE(metric.m_dimtih);
  EXPECT_EQ(metric.m_dimzin, 8);
  EXPECT_EQ(fresh.m_dimtolj, 1);
  EXPECT_EQ(metric.m_dimtolj, 0);
  EXPECT_TRUE(fresh.m_dimclrd.isByBlock());
  EXPECT_EQ(fresh.m_dimlwe, QVDB::kLnWtByBlock);
  EXPECT_EQ(fresh.m_dimjogang, 0.7853981633974483);
  // The shared default record must still equal a newly built one, so this also fails if code run
  // earlier in the process has changed it.
  EXPECT_EQ(describe(defaultDimensionInfo), describe(fresh));
}

TEST(DimensionInfo, EveryVariableHasItsResultBufferForm) {
  QVDimensionInfo info;
  info.m_dimalt = true;
  // Chosen to exceed a signed byte: 200 comes out of getByDxfCode as 200 - 256 = -56, because the
  // value passes through eight signed bits on its way to the 16-bit buffer.
  info.m_dimzin = 200;
  QVCmColor red;
  red.setColorIndex(1);
  info.m_dimclrd = red;
  info.m_dimpost = L"<> mm";
  info.m_dimlwd = QVDB::kLnWt050;
  info.m_dimasz = 2.5;
  struct Case {
    int code;
    int type;
    std::string value;
  };
  // Each row gives the group code asked for, the type of the buffer that answers and its printed
  // form. The buffer's type is that of extended data, not the group code: a flag becomes 1071, a
  // colour its index as 1070, a text 1000, a real 1040 and an object id a 1005 handle, which is 0
  // for a null id. Codes 171, 283 and 70 were not set above and show defaults.
  const Case cases[] = {
      {170, 1071, "1071 1"},      {78, 1070, "1070 -56"}, {176, 1070, "1070 1"}, {3, 1000, "1000 <> mm"},
      {41, 1040, "1040 2.5"},    {342, 1005, "1005 0"},  {371, 1070, "1070 50"}, {171, 1070, "1070 2"},
      {283, 1070, "1070 1"},      {70, 1070, "1070 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const Chain rb(info.getByDxfCode(c.code));
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->restype, c.type);
    EXPECT_EQ(qvtest::describeChain(rb.get()), Lines{c.value});
  }
  // No variable answers to these codes, and the result is null rather than an empty buffer. The
  // temporary Chain frees a buffer that comes back unexpectedly.
  for (int code : {0, 2, 5, 6, 7, 100, 373, 400})
    EXPECT_EQ(Chain(info.getByDxfCode(code)), nullptr) << code;
}

TEST(DimensionInfo, AVariableIsSetByItsGroupCode) {
  qvtest::DimStyleDrawing drawing;
  QVDimensionInfo info;
  const Lines before = describe(info);
  // Codes outside the variables change nothing.
  for (int code : {2, 8, 373, 1000}) {
    const Chain value(real(9.0));
    info.setByDxfCode(code, value.get(), &drawing.db);
  }
  EXPECT_EQ(describe(info), before);

  // A negative weight is stored as it is, without being checked against a list of weights, and -3
  // comes back unchanged through getByDxfCode.
  const Chain weight(int16(-3));
  info.setByDxfCode(371, weight.get(), &drawing.db);
  EXPECT_EQ(info.m_dimlwd, -3);
  EXPECT_EQ(qvtest::describeChain(Chain(info.getByDxfCode(371)).get()), Lines{"1070 -3"});

  const Chain size(real(2.5));
  info.setByDxfCode(41, size.get(), &drawing.db);
  EXPECT_EQ(info.m_dimasz, 2.5);

  // The type of the buffer is not the variable's: a flag takes the first byte.
  const Chain on(int16(1));
  // getByDxfCode writes a flag such as 170 as a 1071 buffer, yet a 1070 buffer is accepted here,
  // so readers of older or foreign lists need not convert the type first.
  info.setByDxfCode(173, on.get(), &drawing.db);
  EXPECT_TRUE(info.m_dimsah);

  // The handle is only a number until it is resolved in the database passed as the last argument,
  // which is why setByDxfCode needs one. chain() lends the builder's buffers, while take() further
  // down gives them away.
  ChainBuilder handle;
  handle.handle(1005, drawing.standardText.handle());
  info.setByDxfCode(340, handle.chain(), &drawing.db);
  EXPECT_EQ(info.m_dimtxsty, drawing.standardText);

  // An index no colour has becomes 0.
  const Chain colour(int16(300));
  info.setByDxfCode(177, colour.get(), &drawing.db);
  EXPECT_EQ(info.m_dimclre.colorIndex(), 0);

  // A text variable keeps its value when the buffer holds no text.
  info.m_dimapost = L"kept";
  const Chain notText(real(1.0));
  info.setByDxfCode(4, notText.get(), &drawing.db);
  EXPECT_EQ(info.m_dimapost, QVDB::String(L"kept"));
}

TEST(DimensionInfo, ANullBufferIsLoggedAndThrows) {
  qvtest::DimStyleDrawing drawing;
  QVDimensionInfo info;
  // Earlier lines are dropped first, so that the message found below can only come from this call.
  qvtest::clearLoggedLines();
  EXPECT_EQ(qvtest::thrownText([&] { info.setByDxfCode(41, nullptr, &drawing.db); }), "Invalid resbuf");
  EXPECT_TRUE(qvtest::logged("core", "Invalid resbuf in QVDimensionInfo"));
  // The exception comes before anything is stored: the size is still its imperial default.
  EXPECT_EQ(info.m_dimasz, 0.18);
}

TEST(DimensionInfo, AssignmentCopiesTextsAndColours) {
  QVDimensionInfo source;
  source.m_dimpost = L"mm";
  source.m_dimclrt.setColorIndex(3);
  source.m_flag = true;
  QVDimensionInfo copy;
  copy = source;
  // The source is changed only after the assignment. If the copy shared its text or colour with
  // the source, it would now read "in" and 5 instead of "mm" and 3.
  source.m_dimpost = L"in";
  source.m_dimclrt.setColorIndex(5);
  EXPECT_EQ(copy.m_dimpost, QVDB::String(L"mm"));
  EXPECT_EQ(copy.m_dimclrt.colorIndex(), 3);
  EXPECT_TRUE(copy.m_flag);
}

TEST(DimensionInfo, DimfitAndDimunitComeApart) {
  QVDimensionInfo info;
  // One old DIMFIT number is split over two variables and put together again by dimfit(). For
  // example 4 is stored as 3 and 1 and read back as 4, and 5 as 3 and 2. Numbers outside 0 to 5,
  // here 9 and -1, are stored as 3 and 0, so they read back as 3.
  struct FitCase {
    int dimfit;
    short dimatfit;
    short dimtmove;
    int back;
  };
  for (const FitCase& c : {FitCase{0, 0, 0, 0}, FitCase{3, 3, 0, 3}, FitCase{4, 3, 1, 4}, FitCase{5, 3, 2, 5},
                           FitCase{9, 3, 0, 3}, FitCase{-1, 3, 0, 3}}) {
    SCOPED_TRACE(c.dimfit);
    info.setDimfit(c.dimfit);
    EXPECT_EQ(info.m_dimatfit, c.dimatfit);
    EXPECT_EQ(info.m_dimtmove, c.dimtmove);
    EXPECT_EQ(info.dimfit(), c.back);
  }
  // DIMUNIT is split too: 6 gives 4 and 2, 7 gives 5 and 2, and 8 gives 6 and 0. Numbers outside
  // the table, here 0 and 9, give 2 and 2. There is no column for the way back because dimunit()
  // throws.
  struct UnitCase {
    int dimunit;
    short dimlunit;
    short dimfrac;
  };
  for (const UnitCase& c : {UnitCase{1, 1, 0}, UnitCase{6, 4, 2}, UnitCase{7, 5, 2}, UnitCase{8, 6, 0},
                            UnitCase{0, 2, 2}, UnitCase{9, 2, 2}}) {
    SCOPED_TRACE(c.dimunit);
    info.setDimunit(c.dimunit);
    EXPECT_EQ(info.m_dimlunit, c.dimlunit);
    EXPECT_EQ(info.m_dimfrac, c.dimfrac);
  }
  EXPECT_EQ(qvtest::thrownText([&] { info.dimunit(); }), qvtest::notImplementedText("dimunit"));
}

// --- the conversions and names of QVDimUtil

TEST(DimUtil, ConversionTablesMapEveryValue) {
  // The arguments are DIMATFIT and DIMTMOVE. A second argument of 1 or 2 decides the result alone,
  // as 4 or 5; with 0 the first one is returned. A pair outside the ranges gives 3. The way back
  // can lose the first value: 0 and 1 give 4, but 4 splits into 3 and 1.
  EXPECT_EQ(QVDimUtil::dimfit(3, 0), 3);
  EXPECT_EQ(QVDimUtil::dimfit(0, 1), 4);
  EXPECT_EQ(QVDimUtil::dimfit(2, 2), 5);
  EXPECT_EQ(QVDimUtil::dimfit(-1, 0), 3);
  EXPECT_EQ(QVDimUtil::dimfit(1, 3), 3);
  EXPECT_EQ(QVDimUtil::dimatfit(5), 3);
  EXPECT_EQ(QVDimUtil::dimtmove(5), 2);
  EXPECT_EQ(QVDimUtil::dimlunit(7), 5);
  EXPECT_EQ(QVDimUtil::dimfrac(7), 2);
  EXPECT_EQ(QVDimUtil::dimlunit(0), 2);
  EXPECT_EQ(QVDimUtil::dimfrac(9), 2);
  // The R14 unit written for a pair gives the pair back.
  for (int lunit = 1; lunit <= 6; ++lunit) {
    for (int frac : {0, 2}) {
      const int dimunit = QVDimUtil::r14Dimunit(lunit, frac);
      // Only units 4 and 5 have two old numbers, one for each fraction value. For the others the
      // fraction is checked only when it is 0: unit 1, for instance, splits into 1 and 0, so the
      // pair 1 and 2 could not come back.
      if (lunit == 4 || lunit == 5 || frac == 0) {
        EXPECT_EQ(QVDimUtil::dimlunit(dimunit), lunit) << lunit << " " << frac;
        EXPECT_EQ(QVDimUtil::dimfrac(dimunit), frac) << lunit << " " << frac;
      }
    }
  }
  EXPECT_EQ(QVDimUtil::r14Dimunit(7, 0), 2);
}

TEST(DimUtil, ZeroLengthArrowsAreKnownByTheirLastNamePart) {
  // Everything up to the last "|" or "$" is ignored, then one leading "_", and case does not
  // matter: XREF$0$_None is compared as None.
  for (const wchar_t* name : {L"_Oblique", L"archtick", L"XREF|_Small", L"XREF$0$_None", L"DotSmall", L"_INTEGRAL"})
    EXPECT_TRUE(QVDimUtil::isZeroLengthArrow(name)) << Log::wconv(name);
  // "Small|X" fails because its last part is X, and "__None" because only one underscore is
  // dropped, leaving "_None".
  for (const wchar_t* name : {L"Closed", L"_DotBlank", L"Small|X", L"", L"__None"})
    EXPECT_FALSE(QVDimUtil::isZeroLengthArrow(name)) << Log::wconv(name);
}

class BuiltInArrowBlocks : public ::testing::Test {
 protected:
  // googletest runs this once before it constructs the first fixture object, so the classes are
  // registered before the database member is built.
  static void SetUpTestSuite() { qvtest::registerObjectClasses(); }
  QVDbBlockTable* blocks() const {
    return db.getBlockTableId().openObject<QVDbBlockTable>(QVDB::kForRead);
  }
  // The status of getAt is ignored; the callers compare the id or test it for null. This only
  // looks a name up and does not make an arrowhead, unlike getArrowId.
  QVDbObjectId block(const wchar_t* name) const {
    QVDbObjectId id;
    blocks()->getAt(name, id);
    return id;
  }
  unsigned blockCount() const {
    QVDbBlockTableIterator* raw = nullptr;
    unsigned n = 0;
    blocks()->newIterator(raw);
    // newIterator hands over a raw pointer that the caller must delete, so it is wrapped before
    // the loop.
    std::unique_ptr<QVDbBlockTableIterator> it(raw);
    for (; !it->done(); it->step())
      ++n;
    return n;
  }
  // The entities of the block, in block order.
  std::vector<QVDbEntity*> entities(const QVDbObjectId& id) const {
    // The returned pointers are borrowed from the database: nothing here deletes them, and they
    // must not be used after the fixture is gone.
    std::vector<QVDbEntity*> list;
    auto* record = id.openObject<QVDbBlockTableRecord>(QVDB::kForRead);
    QVDbBlockTableRecordIterator* raw = nullptr;
    record->newIterator(raw, true, true);
    std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step(true, true)) {
      QVDbObjectId entity;
      it->getEntityId(entity);
      list.push_back(entity.openObject<QVDbEntity>(QVDB::kForRead));
    }
    return list;
  }
  // Must stay above db: members are initialised in the order they are declared, and the reference
  // binds to the object this pointer already holds.
  std::unique_ptr<QVDbDatabase> owned = std::make_unique<QVDbDatabase>(true, false);
  QVDbDatabase& db = *owned;
};

TEST_F(BuiltInArrowBlocks, ABuiltInArrowheadIsMadeOnceWithItsEntities) {
  const unsigned before = blockCount();
  const QVDbObjectId closed = QVDimUtil::getArrowId(L"closed", &db);
  ASSERT_FALSE(closed.isNull());
  EXPECT_EQ(closed, block(L"_Closed"));
  EXPECT_EQ(blockCount(), before + 1);
  const std::vector<QVDbEntity*> lines = entities(closed);
  ASSERT_EQ(lines.size(), 4u);
  auto* first = dynamic_cast<QVDbLine*>(lines[0]);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->startPoint(), QVGePoint3d(-1, 0.166667, 0));
  EXPECT_EQ(first->endPoint(), QVGePoint3d(0, 0, 0));
  for (QVDbEntity* entity : lines) {
    // Colour index 0 means ByBlock. With the linetype and weight also ByBlock, the arrowhead takes
    // its look from whatever inserts the block.
    EXPECT_EQ(entity->colorIndex(), 0);
    EXPECT_EQ(entity->linetypeId(), db.getLinetypeByBlockId());
    EXPECT_EQ(entity->lineWeight(), QVDB::kLnWtByBlock);
  }
  // Found the second time, in any case, with or without its "_".
  EXPECT_EQ(QVDimUtil::getArrowId(L"_CLOSED", &db), closed);
  EXPECT_EQ(QVDimUtil::getArrowId(L"Closed", &db), closed);
  EXPECT_EQ(blockCount(), before + 1);
}

TEST_F(BuiltInArrowBlocks, EachBuiltInArrowheadHasItsShapes) {
  struct Case {
    const wchar_t* name;
    std::vector<std::string> kinds;
  };
  // The kinds are compared in block order, not as a set. "_None" still gets a block with a valid
  // id, only without entities, so a null id keeps its meaning of no such arrowhead.
  const Case cases[] = {
      {L"_None", {}},
      {L"_Dot", {"AcDbPolyline", "AcDbLine"}},
      {L"_ArchTick", {"AcDbPolyline"}},
      {L"_Origin2", {"AcDbCircle", "AcDbCircle", "AcDbLine"}},
      {L"_OPEN30", {"AcDbLine", "AcDbLine", "AcDbLine"}},
      {L"_BoxFilled", {"AcDbSolid", "AcDbLine"}},
      {L"_BoxBlank", {"AcDbLine", "AcDbLine", "AcDbLine", "AcDbLine", "AcDbLine"}},
      {L"DatumFilled", {"AcDbSolid"}},
      {L"Integral", {"AcDbArc", "AcDbArc"}},
      {L"_Small", {"AcDbCircle"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Log::wconv(c.name));
    const QVDbObjectId id = QVDimUtil::getArrowId(c.name, &db);
    ASSERT_FALSE(id.isNull());
    std::vector<std::string> kinds;
    for (QVDbEntity* entity : entities(id)) {
      kinds.push_back(Log::wconv(entity->isA()->name().c_str()));
      EXPECT_EQ(entity->colorIndex(), 0);
      EXPECT_EQ(entity->linetypeId(), db.getLinetypeByBlockId());
    }
    EXPECT_EQ(kinds, c.kinds);
  }
  // The block takes the table's spelling, whatever the caller's.
  EXPECT_FALSE(block(L"_Open30").isNull());
  EXPECT_EQ(QVDimUtil::arrowName(block(L"_Open30")), QVDB::String(L"Open30"));

  // Relies on the loop above, which made these blocks; block() would find nothing in a new
  // database.
  const std::vector<QVDbEntity*> dot = entities(block(L"_Dot"));
  auto* polyline = dynamic_cast<QVDbPolyline*>(dot[0]);
  ASSERT_NE(polyline, nullptr);
  EXPECT_TRUE(polyline->isClosed());
  double width = 0.0;
  ASSERT_EQ(polyline->getConstantWidth(width), QVDB::eOk);
  EXPECT_EQ(width, 0.5);
  auto* arc = dynamic_cast<QVDbArc*>(entities(block(L"_Integral"))[0]);
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->radius(), 0.4541666700000001);
  EXPECT_EQ(arc->startAngle(), 1.780235837034216);
  EXPECT_EQ(arc->lineWeight(), QVDB::kLnWtByBlock);
}

TEST_F(BuiltInArrowBlocks, LookupsOfOtherNames) {
  const unsigned before = blockCount();
  // getArrowId makes a block only for a built-in name. Other names, an empty one and "." give a
  // null id and leave the block count as it was.
  EXPECT_TRUE(QVDimUtil::getArrowId(L"NoSuchArrow", &db).isNull());
  EXPECT_TRUE(QVDimUtil::getArrowId(L"", &db).isNull());
  EXPECT_TRUE(QVDimUtil::findArrowId(L".", &db).isNull());
  EXPECT_EQ(blockCount(), before);

  // A user block by its name; a name without "_" finds the one with it.
  auto* user = static_cast<QVDbBlockTableRecord*>(QVDbBlockTableRecord::pseudoConstructor());
  user->setName(QVDB::String(L"_Mine"));
  auto* table = db.getBlockTableId().openObject<QVDbBlockTable>(QVDB::kForWrite);
  QVDbObjectId mine;
  ASSERT_EQ(table->add(mine, user), QVDB::eOk);
  EXPECT_EQ(QVDimUtil::findArrowId(L"_Mine", &db), mine);
  EXPECT_EQ(QVDimUtil::findArrowId(L"Mine", &db), mine);
  // At most one underscore is added to the name asked for, and none is removed here: "Mine"
  // reaches "_Mine", but "__Mine" does not.
  EXPECT_TRUE(QVDimUtil::findArrowId(L"__Mine", &db).isNull());
  EXPECT_EQ(QVDimUtil::arrowName(mine), QVDB::String(L"Mine"));
  EXPECT_EQ(QVDimUtil::arrowName(QVDbObjectId()), QVDB::String());

  // A null database is an error for both functions, even for a built-in name, and not a request
  // for some current database.
  EXPECT_EQ(qvtest::thrownText([] { QVDimUtil::findArrowId(L"_Dot", nullptr); }),
            "eNoDatabase");
  EXPECT_EQ(qvtest::thrownText([] { QVDimUtil::getArrowId(L"_Dot", nullptr); }),
            "eNoDatabase");
}

TEST_F(BuiltInArrowBlocks, MakingAnArrowheadWhoseNameIsTakenGivesTheBlockThere) {
  const QVDbObjectId dot = QVDimUtil::getArrowId(L"_Dot", &db);
  const unsigned before = blockCount();
  const unsigned entitiesBefore = entities(dot).size();
  // exCreateArrowHead takes the name without its underscore. Since "_Dot" exists, its id is
  // returned and the shapes are not added a second time; a name that is no built-in arrowhead
  // gives a null id.
  EXPECT_EQ(exCreateArrowHead(&db, L"Dot"), dot);
  EXPECT_EQ(blockCount(), before);
  EXPECT_EQ(entities(dot).size(), entitiesBefore);
  EXPECT_TRUE(exCreateArrowHead(&db, L"Dots").isNull());
}

// --- the override list

class OverrideList : public ::testing::Test {
 protected:
  // The entity is made by the drawing, so drawing has to be declared ahead of entity.
  OverrideList() : entity(drawing.addEntity()) {}
  Lines acad() const {
    const Chain chain(entity->xData(L"ACAD"));
    return qvtest::describeChain(chain.get());
  }
  void setAcad(const std::function<void(ChainBuilder&)>& items) {
    ChainBuilder chain;
    chain.app(L"ACAD");
    items(chain);
    // The chain stays with the builder, which is destroyed on return, so setXData is lent it. A
    // failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(entity->setXData(chain.chain()), QVDB::eOk);
  }
  qvtest::DimStyleDrawing drawing;
  QVDbEntity* entity;
};

TEST_F(OverrideList, NewPairsGoToTheFrontAndRewritesStayInPlace) {
  // An entity without extended data gets the whole frame: application name, DSTYLE, an opening
  // brace, the pair and a closing brace. A pair is a 1070 buffer with the group code followed by
  // the value, and a new one goes right behind the opening brace, so 41 lands ahead of 140.
  QVDimOverrides::setDimVar(entity, 140, real(5.0));
  EXPECT_EQ(acad(), (Lines{"1001 ACAD", "1000 DSTYLE", "1002 {", "1070 140", "1040 5", "1002 }"}));
  QVDimOverrides::setDimVar(entity, 41, real(1.0));
  EXPECT_EQ(acad(), (Lines{"1001 ACAD", "1000 DSTYLE", "1002 {", "1070 41", "1040 1", "1070 140", "1040 5",
                           "1002 }"}));
  QVDimOverrides::setDimVar(entity, 140, real(3.0));
  EXPECT_EQ(acad(), (Lines{"1001 ACAD", "1000 DSTYLE", "1002 {", "1070 41", "1040 1", "1070 140", "1040 3",
                           "1002 }"}));
  // A text value replaces a real one in place, the text owned by the item.
  ChainBuilder text;
  text.text(1000, L"abc");
  QVDimOverrides::setDimVar(entity, 41, text.take());
  EXPECT_EQ(acad(), (Lines{"1001 ACAD", "1000 DSTYLE", "1002 {", "1070 41", "1000 abc", "1070 140", "1040 3",
                           "1002 }"}));
}

TEST_F(OverrideList, AListGoesBehindTheApplicationAheadOfOtherItems) {
  setAcad([](ChainBuilder& c) { c.text(1000, L"other").int16(1070, 7); });
  QVDimOverrides::setDimVar(entity, 77, int16(1));
  EXPECT_EQ(acad(), (Lines{"1001 ACAD", "1000 DSTYLE", "1002 {", "1070 77", "1070 1", "1002 }", "1000 other",
                           "1070 7"}));
}

TEST_F(OverrideList, TheFirstPairWinsAndRemovingTakesOnlyIt) {
  setAcad([](ChainBuilder& c) {
    c.text(1000, L"DSTYLE").text(1002, L"{").int16(1070, 140).real(1040, 1.0).int16(1070, 140).real(1040, 2.0);
    c.text(1002, L"}");
  });
  // The value returned by getDimVar lies inside the chain it hands out. The caller must read it
  // first and then release the chain, not the value.
  resbuf* chain = nullptr;
  const resbuf* value = QVDimOverrides::getDimVar(entity, 140, chain);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(ResBufHelper::getDouble(value), 1.0);
  relRb(chain);
  QVDimOverrides::removeDimVar(entity, 140);
  chain = nullptr;
  value = QVDimOverrides::getDimVar(entity, 140, chain);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(ResBufHelper::getDouble(value), 2.0);
  relRb(chain);
  // Without a pair: nothing, and the chain reference stays as it was.
  chain = nullptr;
  EXPECT_EQ(QVDimOverrides::getDimVar(entity, 41, chain), nullptr);
  EXPECT_EQ(chain, nullptr);
}

TEST_F(OverrideList, RemovingFromListsThatAreNotThere) {
  // An entity without extended data stays without it; no empty list is created.
  QVDimOverrides::removeDimVar(entity, 140);
  EXPECT_EQ(acad(), Lines{});
  setAcad([](ChainBuilder& c) { c.text(1000, L"no list"); });
  QVDimOverrides::removeDimVar(entity, 140);
  EXPECT_EQ(acad(), (Lines{"1001 ACAD", "1000 no list"}));
  // The key here is the text "140" where a 1070 buffer belongs. Removal throws before it writes,
  // so the entity's data stays exactly as it was.
  setAcad([](ChainBuilder& c) { c.text(1000, L"DSTYLE").text(1002, L"{").text(1000, L"140").real(1040, 1.0); });
  const Lines damaged = acad();
  EXPECT_EQ(qvtest::thrownText([&] { QVDimOverrides::removeDimVar(entity, 140); }),
            "Bad resbuf sequence");
  EXPECT_EQ(acad(), damaged);
}

TEST_F(OverrideList, WithoutAnOverrideTheStyleAnswers) {
  const QVDbObjectId styleId = drawing.addDimStyle(L"Mine");
  drawing.dimStyle(styleId)->setDimasz(4.0);
  drawing.dimStyle(drawing.standardDimStyle)->setDimasz(6.0);
  struct Case {
    const char* what;
    QVDbObjectId style;
    double expected;
  };
  // The style given is asked first. A null id, or the id of an object that is not a dimension
  // style, leads to the standard style of the entity's drawing.
  for (const Case& c : {Case{"its style", styleId, 4.0}, Case{"no style: the standard one", QVDbObjectId(), 6.0},
                        Case{"no dimension style: the standard one", drawing.standardText, 6.0}}) {
    SCOPED_TRACE(c.what);
    resbuf* chain = nullptr;
    resbuf* value = nullptr;
    QVDimOverrides::getDimVar(c.style, 41, entity, chain, value);
    ASSERT_NE(value, nullptr);
    // An answer from a style is a single new buffer, so chain and value are the same pointer. An
    // answer from the override list, further down, points into the entity's chain and the two
    // differ. Releasing chain, and not value, is right in both cases.
    EXPECT_EQ(chain, value);
    EXPECT_EQ(ResBufHelper::getDouble(value), c.expected);
    relRb(chain);
  }
  QVDimOverrides::setDimVar(entity, 41, real(9.0));
  resbuf* chain = nullptr;
  resbuf* value = nullptr;
  QVDimOverrides::getDimVar(styleId, 41, entity, chain, value);
  ASSERT_NE(value, nullptr);
  EXPECT_NE(chain, value);
  EXPECT_EQ(ResBufHelper::getDouble(value), 9.0);
  relRb(chain);

  // With neither a style nor an entity there is nothing to ask, and the value stays null.
  resbuf* none = nullptr;
  QVDimOverrides::getDimVar(QVDbObjectId(), 41, nullptr, chain, none);
  EXPECT_EQ(none, nullptr);
}

TEST(DimXdataLookup, FindsTheValueOfAKey) {
  ChainBuilder chain;
  // Behind the application name the buffers are read in pairs of key and value: 380 has 1, and 392
  // has 7. A search for 1 therefore finds nothing, as 1 occurs only as a value.
  chain.app(L"ACAD_DSTYLE_DIMTALN").int16(1070, 380).int16(1070, 1).int16(1070, 392).int16(1070, 7);
  const resbuf* value = findDimXdataValue(chain.chain(), 392);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(ResBufHelper::getInt16(value), 7);
  EXPECT_EQ(findDimXdataValue(chain.chain(), 1), nullptr);
  EXPECT_EQ(findDimXdataValue(nullptr, 392), nullptr);
  // A key at the very end has no value behind it and counts as not found.
  ChainBuilder cut;
  cut.app(L"X").int16(1070, 380).int16(1070, 1).int16(1070, 392);
  EXPECT_EQ(findDimXdataValue(cut.chain(), 392), nullptr);
  // A key must be a 1070 buffer; the same digits as text do not match.
  ChainBuilder text;
  text.app(L"X").text(1000, L"392").int16(1070, 1);
  EXPECT_EQ(findDimXdataValue(text.chain(), 392), nullptr);
}

}  // namespace
