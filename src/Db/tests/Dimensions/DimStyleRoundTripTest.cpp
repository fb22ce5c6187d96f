// What a loaded dimension style takes in from the round-trip data of older
// versions (the R14 and R2010 sections of its round-trip xrecord, the
// "ACAD_DSTYLE_" extended data, the arrowheads and units R14 files lack),
// the writers of that extended data, and what of it the shared drawings
// keep after a load.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDimStyleTable.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DuplicateRecordCloning.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Database/DatabaseImpl.h"
#include "Dimensions/DbDimStyleTableRecordImpl.h"
#include "QvTestData.h"
#include "support/DimensionDrawing.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"
#include "support/FixtureDrawings.h"
#include "support/XDataChains.h"

#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Logger/Log.h>

#include "QvPython.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The case tables give versions as plain numbers; their labels pair 16 with R12, 21 with R14, 23
// with R2000 and 27 with R2007.
QVDB::AcDbDwgVersion version(int number) { return static_cast<QVDB::AcDbDwgVersion>(number); }

// Each test gets its own drawing. A test makes a style in it, attaches old data as a round-trip
// xrecord or extended data, runs the load conversion or a reader directly, then looks at the
// fields and at what data is left.
class DimStyleRoundTripTest : public ::testing::Test {
 protected:
  // The counter is static, so names run on as S1, S2, S3 across cases and tests. A fresh style per
  // case keeps fields set by one case from satisfying the checks of the next.
  QVDbDimStyleTableRecord* newStyle() {
    static int count = 0;
    const std::wstring name = L"S" + std::to_wstring(++count);
    return drawing.dimStyle(drawing.addDimStyle(name.c_str()));
  }
  // Returns a reference into the style's implementation, so a test can set or read a field
  // directly, without going through the record's public interface.
  static QVDimensionInfo& info(QVDbDimStyleTableRecord* style) {
    return QVDbDimStyleTableRecordImpl::getImpl(style)->m_info;
  }
  static QVDbDimStyleTableRecordImpl* impl(QVDbDimStyleTableRecord* style) {
    return QVDbDimStyleTableRecordImpl::getImpl(style);
  }
  // Must run before convertOnLoad, which is the call that takes the sections out of this record.
  // The name has to stay the one recordLines looks up, or the checks would always see "none".
  QVDbXrecord* roundTrip(QVDbObject* object, qvtest::ChainBuilder& chain) {
    QVDbXrecord* record = object->createXrecord(L"ACAD_XREC_ROUNDTRIP", static_cast<QVDB::DuplicateRecordCloning>(1));
    record->setFromRbChain(*chain.chain(), &drawing.db);
    return record;
  }
  // Returns the single line "none" when there is no extension dictionary or no such entry, so a
  // record that was removed can be told from one that is still there but empty. The chain is
  // released here, after its items were copied into strings.
  Lines recordLines(QVDbObject* object) {
    auto* dictionary = object->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForRead);
    QVDbObject* entry = nullptr;
    if (dictionary == nullptr || dictionary->getAt(L"ACAD_XREC_ROUNDTRIP", entry, QVDB::kForRead) != QVDB::eOk)
      return {"none"};
    resbuf* chain = nullptr;
    static_cast<QVDbXrecord*>(entry)->rbChain(&chain, &drawing.db);
    const Lines lines = qvtest::describeChain(chain);
    relRb(chain);
    return lines;
  }
  // Gives no lines when the object has no data for the application, which the tests take as the
  // sign that a reader removed it. The chain from xData belongs to the caller and is released
  // here.
  Lines appData(const QVDbObject* object, const wchar_t* app) {
    resbuf* chain = object->xData(app);
    const Lines lines = qvtest::describeChain(chain);
    relRb(chain);
    return lines;
  }
  qvtest::DimensionDrawing drawing;
};

TEST_F(DimStyleRoundTripTest, TheRoundTripSectionsSetTheirFieldsAndLeaveTheRecord) {
  const QVDbObjectId arrow = drawing.addBlock(L"_OPEN");
  struct Case {
    const char* what;
    std::function<void(qvtest::ChainBuilder&)> items;
    std::function<void(const QVDimensionInfo&)> check;
    // The lines expected in the record after the conversion; "none" means the record itself is
    // gone, because nothing but the section was in it.
    Lines left;
  };
  // A section is a 102 name, a 1000 string and pairs between 1002 braces. In each pair a 1070 item
  // says which setting follows and the next item holds its value: 1070 371 then 70 -3 puts -3 into
  // m_dimlwd. The last case has no 1000 or brace after the name, so only the name goes and the
  // items "70 1" and "1 kept" stay.
  const Case cases[] = {
      {"R14 section in lower case",
       [arrow](qvtest::ChainBuilder& c) {
         c.text(102, L"acadr14roundtrip").text(1000, L"DSTYLE").text(1002, L"{");
         // The test makes no object with handle FFFFF. The arrowhead of pair 342 is expected to
         // end up null, while the pairs after it are still read.
         c.int16(1070, 371).int16(70, -3).int16(1070, 342).handle(340, QVDbHandle(0xFFFFF));
         c.int16(1070, 343).handle(340, arrow.handle()).int16(1070, 79).int16(70, 3).int16(1070, 148).real(40, 0.5);
         c.text(1002, L"}");
       },
       [arrow](const QVDimensionInfo& i) {
         EXPECT_EQ(static_cast<int>(i.m_dimlwd), -3);
         EXPECT_TRUE(QVDbObjectId(i.m_dimblk).isNull());
         EXPECT_EQ(QVDbObjectId(i.m_dimblk1), arrow);
         EXPECT_EQ(i.m_dimazin, 3);
         EXPECT_EQ(i.m_dimaltrnd, 0.5);
       },
       {"none"}},
      {"R14 pair of another group is skipped",
       [](qvtest::ChainBuilder& c) {
         // Setting 79 wants a group 70 value but gets a 40, so m_dimazin stays 0. The reader must
         // still step over both items of the pair, or it would lose its place and miss 289, whose
         // 1 is expected in m_dimatfit.
         c.text(102, L"ACADR14ROUNDTRIP").text(1000, L"").text(1002, L"{").int16(1070, 79).real(40, 3.0);
         c.int16(1070, 289).int16(70, 1).text(1002, L"}");
       },
       [](const QVDimensionInfo& i) {
         EXPECT_EQ(i.m_dimazin, 0);
         EXPECT_EQ(i.m_dimatfit, 1);
       },
       {"none"}},
      {"R2010 section",
       [](qvtest::ChainBuilder& c) {
         // Direction 2 reads as false; the next case shows 1 reading as true.
         c.text(102, L"ACADR2010ROUNDTRIP").text(1000, L"DSTYLE").text(1002, L"{").int16(1070, 294).int16(70, 2);
         // The suffix strings are taken from group 0 only: "cm" arrives in m_dimmzs, while the
         // group 1 string "no" is passed over and m_dimaltmzs stays empty.
         c.int16(1070, 297).real(40, 10.0).int16(1070, 298).text(0, L"cm").int16(1070, 296).text(1, L"no");
         c.text(1002, L"}");
       },
       [](const QVDimensionInfo& i) {
         EXPECT_FALSE(i.m_dimtxtdirection);
         EXPECT_EQ(i.m_dimmzf, 10.0);
         EXPECT_EQ(i.m_dimmzs, QVDB::String(L"cm"));
         EXPECT_TRUE(i.m_dimaltmzs.isEmpty());
       },
       {"none"}},
      {"R2010 text direction 1",
       [](qvtest::ChainBuilder& c) {
         // There is no closing brace here. The section then ends with the chain, its value is
         // still taken and the record still goes.
         c.text(102, L"ACADR2010ROUNDTRIP").text(1000, L"").text(1002, L"{").int16(1070, 294).int16(70, 1);
       },
       [](const QVDimensionInfo& i) { EXPECT_TRUE(i.m_dimtxtdirection); }, {"none"}},
      {"other items stay around a section",
       [](qvtest::ChainBuilder& c) {
         // Only the items from the 102 name to the closing brace are cut out; what stood before
         // and after them keeps its order.
         c.text(102, L"OTHER").int16(70, 7).text(102, L"ACADR14ROUNDTRIP").text(1000, L"").text(1002, L"{");
         c.int16(1070, 79).int16(70, 2).text(1002, L"}").text(1, L"after");
       },
       [](const QVDimensionInfo& i) { EXPECT_EQ(i.m_dimazin, 2); }, {"102 OTHER", "70 7", "1 after"}},
      {"a section cut short after its name",
       [](qvtest::ChainBuilder& c) { c.text(102, L"ACADR14ROUNDTRIP").int16(70, 1).text(1, L"kept"); },
       [](const QVDimensionInfo& i) { EXPECT_EQ(i.m_dimazin, 0); }, {"70 1", "1 kept"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbDimStyleTableRecord* style = newStyle();
    qvtest::ChainBuilder items;
    c.items(items);
    roundTrip(style, items);
    // All cases load as version 33, so the sections are taken in because they are present, not
    // because the file is of the version they are named after.
    style->convertOnLoad(QVDB::kDwg, version(33));
    c.check(info(style));
    EXPECT_EQ(recordLines(style), c.left);
  }
}

// The leader arrowhead is filled in for version 21 and below, from m_dimblk if set and otherwise
// from m_dimblk1. The linear unit comes from the drawing only in the R12 case.
TEST_F(DimStyleRoundTripTest, R14FilesGetTheLeaderArrowAndOlderOnesTheUnits) {
  const QVDbObjectId first = drawing.addBlock(L"_DOT");
  const QVDbObjectId whole = drawing.addBlock(L"_OPEN");
  // Set to 4 so that a unit copied from the header, as in the R12 case, differs from the 2 the
  // other cases keep.
  QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_LUNITS = 4;
  struct Case {
    const char* what;
    int version;
    bool dimblk;
    bool section;
    QVDbObjectId leader;
    short lunit;
  };
  const Case cases[] = {
      {"R14, no DIMBLK", 21, false, false, first, 2},
      {"R14 with DIMBLK", 21, true, false, whole, 2},
      {"R14 with a complete section", 21, false, true, QVDbObjectId(), 2},
      {"R12", 16, false, false, first, 4},
      {"R2000", 23, false, false, QVDbObjectId(), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbDimStyleTableRecord* style = newStyle();
    // Every case has this arrowhead, so a null leader in the R2000 and complete section cases
    // comes from the version or the section, not from a lack of anything to copy.
    info(style).m_dimblk1 = QVDbHardPointerId(first);
    if (c.dimblk)
      info(style).m_dimblk = QVDbHardPointerId(whole);
    if (c.section) {
      qvtest::ChainBuilder items;
      // The section has no pairs at all. Its presence alone is enough to keep the leader arrowhead
      // from being filled in.
      items.text(102, L"ACADR14ROUNDTRIP").text(1000, L"").text(1002, L"{").text(1002, L"}");
      roundTrip(style, items);
    }
    style->convertOnLoad(QVDB::kDwg, version(c.version));
    EXPECT_EQ(QVDbObjectId(info(style).m_dimldrblk), c.leader);
    EXPECT_EQ(info(style).m_dimlunit, c.lunit);
  }
}

TEST_F(DimStyleRoundTripTest, TheExtendedDataReadersTakeTheirSettingUpToR2004) {
  const QVDbObjectId linetype = drawing.addLinetype(L"DASHED");
  struct Case {
    const char* what;
    int version;
    std::function<void(qvtest::ChainBuilder&)> data;
    std::function<void(const QVDimensionInfo&)> check;
    // Whether the extended data is still on the style afterwards: a reader that takes its setting
    // also removes the data, and one that doesn't leaves it whole.
    bool left;
  };
  // The data is the application name, a 1070 code and the value. Code 384 with 0.5 sets
  // m_dimjogang for version 25, while the same data under version 27 leaves the field at its
  // default and stays on the style.
  const Case cases[] = {
      {"jog angle", 25,
       [](qvtest::ChainBuilder& c) { c.app(L"ACAD_DSTYLE_DIMJOGGED_JOGANGLE_SYMBOL").int16(1070, 384).real(1040, 0.5); },
       [](const QVDimensionInfo& i) { EXPECT_EQ(i.m_dimjogang, 0.5); }, false},
      {"jog angle of R2007", 27,
       [](qvtest::ChainBuilder& c) { c.app(L"ACAD_DSTYLE_DIMJOGGED_JOGANGLE_SYMBOL").int16(1070, 384).real(1040, 0.5); },
       [](const QVDimensionInfo& i) { EXPECT_EQ(i.m_dimjogang, defaultDimensionInfo.m_dimjogang); }, true},
      {"linetype", 21,
       [linetype](qvtest::ChainBuilder& c) {
         // The linetype is stored as a handle, which the reader has to turn into the id of the
         // object in this drawing.
         c.app(L"ACAD_DSTYLE_DIM_EXT1_LINETYPE").int16(1070, 381).handle(1005, linetype.handle());
       },
       [linetype](const QVDimensionInfo& i) { EXPECT_EQ(QVDbObjectId(i.m_dimltex1), linetype); }, false},
      {"text fill", 25,
       [](qvtest::ChainBuilder& c) { c.app(L"ACAD_DSTYLE_DIMTEXT_FILL").int16(1070, 376).int16(1070, 1); },
       [](const QVDimensionInfo& i) { EXPECT_EQ(i.m_dimtfill, 1); }, false},
      {"text fill with another code", 25,
       [](qvtest::ChainBuilder& c) {
         // A valid 376 pair follows the wrong code on purpose. The reader checks the first code
         // and does not search further, so the fill stays 0 and the data is kept.
         c.app(L"ACAD_DSTYLE_DIMTEXT_FILL").int16(1070, 380).int16(1070, 1).int16(1070, 376).int16(1070, 1);
       },
       [](const QVDimensionInfo& i) { EXPECT_EQ(i.m_dimtfill, 0); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbDimStyleTableRecord* style = newStyle();
    qvtest::ChainBuilder data;
    c.data(data);
    const QVDB::String app = *ResBufHelper::getString(data.chain());
    // Extended data is accepted only for applications registered in the drawing, so this has to
    // come before setXData.
    drawing.db.registerApp(app.c_str());
    ASSERT_EQ(style->setXData(data.chain()), QVDB::eOk);
    style->convertOnLoad(QVDB::kDwg, version(c.version));
    c.check(info(style));
    EXPECT_EQ(appData(style, app.c_str()).empty(), !c.left);
  }
}

TEST_F(DimStyleRoundTripTest, TheWritersWriteWhatTheReadersTakeBack) {
  QVDbDimStyleTableRecord* style = newStyle();
  // With the jog angle at its default the writer succeeds without writing anything, and the reader
  // then reports eInvalidResBuf because it finds no data.
  EXPECT_EQ(impl(style)->setRtJogAngle(style), QVDB::eOk);
  EXPECT_TRUE(appData(style, L"ACAD_DSTYLE_DIMJOGGED_JOGANGLE_SYMBOL").empty());
  EXPECT_EQ(impl(style)->getRtJogAngle(style), QVDB::eInvalidResBuf);

  info(style).m_dimfxlon = true;
  info(style).m_dimfxl = 2.5;
  ASSERT_EQ(impl(style)->setRtExtLineFixLen(style), QVDB::eOk);
  EXPECT_EQ(appData(style, L"ACAD_DSTYLE_DIMEXT_LENGTH"),
            (Lines{"1001 ACAD_DSTYLE_DIMEXT_LENGTH", "1070 378", "1040 2.5"}));
  // Changed after writing, so that the 2.5 checked below can only have come from the extended
  // data.
  info(style).m_dimfxl = 1.0;
  EXPECT_EQ(impl(style)->getRtExtLineFixLen(style), QVDB::eOk);
  EXPECT_EQ(info(style).m_dimfxl, 2.5);
  EXPECT_TRUE(appData(style, L"ACAD_DSTYLE_DIMEXT_LENGTH").empty());

  info(style).m_dimtfill = 2;
  info(style).m_dimtfillclr.setColorIndex(3);
  ASSERT_EQ(impl(style)->setRtBgrndTxtColor(style), QVDB::eOk);
  const Lines fill = appData(style, L"ACAD_DSTYLE_DIMTEXT_FILL");
  // Stops the test here if items are missing, since fill[4] is read next.
  ASSERT_EQ(fill.size(), 5u);
  // The stored bytes are compared as they are. A round trip alone would not notice a layout change
  // made in writer and reader together.
  EXPECT_EQ(fill[4], "1004 1800000001000000030000C3000000000000000000000000");
  // Both values are moved away from what was written, so the reader has to restore each of them.
  info(style).m_dimtfill = 0;
  info(style).m_dimtfillclr.setColorIndex(7);
  EXPECT_EQ(impl(style)->getRtBgrndTxtColor(style), QVDB::eOk);
  EXPECT_EQ(info(style).m_dimtfill, 2);
  EXPECT_EQ(info(style).m_dimtfillclr.colorIndex(), 3);

  // This style was never added to a drawing. Its flag is on, so there is something to write, and
  // the writer is expected to refuse with eNotCurrentDatabase.
  QVDbDimStyleTableRecord outside;
  QVDbDimStyleTableRecordImpl::getImpl(&outside)->m_info.m_dimfxlon = true;
  EXPECT_EQ(QVDbDimStyleTableRecordImpl::getImpl(&outside)->setRtExtLineFixLenEnable(&outside),
            QVDB::eNotCurrentDatabase);
}

}  // namespace

// ------------------------------------------------------------ the shared drawings

namespace {

// The "ACAD_DSTYLE_" applications whose data dimensions and dimension
// styles of the drawing hold.
std::set<std::string> roundTripApps(QVDbDatabase& db) {
  std::set<std::string> apps;
  qvtest::forEachHandleObject(db, [&](std::uint64_t, QVDbObject* object) {
    if (dynamic_cast<QVDbDimension*>(object) == nullptr && dynamic_cast<QVDbDimStyleTableRecord*>(object) == nullptr)
      return;
    // Without an application name the chain holds the data of all applications, each part opened
    // by a 1001 item with the name.
    resbuf* chain = object->xData();
    // The prefix test picks the 1001 lines, and substr(5) drops "1001 ", so "1001
    // ACAD_DSTYLE_DIMTALN" is kept as "ACAD_DSTYLE_DIMTALN".
    for (const std::string& line : qvtest::describeChain(chain))
      if (line.rfind("1001 ACAD_DSTYLE_", 0) == 0)
        apps.insert(line.substr(5));
    relRb(chain);
  });
  return apps;
}

class DimRoundTripDrawings : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(DimRoundTripDrawings, TheLoadTakesInTheDataOfItsVersionsAndLeavesTheRest) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  qvtest::registerObjectClasses();
  QVDbDatabase db(false, true);
  const QVDB::ErrorStatus status = qvtest::readDrawing(db, d);
  // A drawing that needs recovery is still checked; any other failure skips the case.
  if (status != QVDB::eOk && status != QVDB::eDwgNeedsRecovery)
    GTEST_SKIP() << "not readable: " << status;
  const std::set<std::string> held = roundTripApps(db);
  // No dimension or style may still hold these after the load. A drawing that keeps such data, as
  // the jog angle of R2007 is kept above, would fail here, so mind the version when adding one to
  // the list.
  for (const char* consumed :
       {"ACAD_DSTYLE_DIMJOGGED_JOGANGLE_SYMBOL", "ACAD_DSTYLE_DIM_LINETYPE", "ACAD_DSTYLE_DIM_EXT1_LINETYPE",
        "ACAD_DSTYLE_DIM_EXT2_LINETYPE", "ACAD_DSTYLE_DIMARC_LENGTH_SYMBOL", "ACAD_DSTYLE_DIMTEXT_FILL",
        "ACAD_DSTYLE_DIMEXT_ENABLED", "ACAD_DSTYLE_DIMEXT_LENGTH", "ACAD_DSTYLE_DIMFLIPARROW_WHICH_SYMBOL"})
    EXPECT_EQ(held.count(consumed), 0u) << consumed;
  // The radial extension arc and the text alignment are read where used.
  if (d.path.find("TS1") != std::string::npos) {
    // These also show that roundTripApps does find data in a loaded drawing, so the zero counts
    // above are not just the result of an empty walk.
    EXPECT_EQ(held.count("ACAD_DSTYLE_DIMRADIAL_EXTENSION"), 1u);
    EXPECT_EQ(held.count("ACAD_DSTYLE_DIMTALN"), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, DimRoundTripDrawings,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           const std::string name = std::filesystem::path(d.path).filename().string();
                           // Names are matched by their start: "TS1." with its dot takes that stem
                           // only, while "torus_r200" takes every name that goes on from there.
                           return name.rfind("PolyLine2D.", 0) == 0 || name.rfind("TS1.", 0) == 0 ||
                                  name.rfind("torus_r200", 0) == 0 || name.rfind("example_r14", 0) == 0;
                         })),
                         qvtest::DrawingName());

}  // namespace

// ------------------------------------------------------------ through every save

namespace {

constexpr wchar_t kJogAngleApp[] = L"ACAD_DSTYLE_DIMJOGGED_JOGANGLE_SYMBOL";
// Must equal the angle in the fixture. It is about 0.0000037 above a quarter turn, more than the
// 1e-9 heldAs allows, so an exact quarter turn does not pass for it.
constexpr double kJogAngle = 1.5708;
// What an R14 DXF file leaves of a longer application name.
constexpr std::size_t kR14NameLength = 26;

// Where a style holds the jog angle.
enum class JogHeld { kField, kData, kNeither };

// The angle as one style holds it, in both places. Two states are compared to decide whether a
// save changed the style.
struct JogState {
  double field = 0.0;
  // The value of the extended data, 0 without.
  double data = 0.0;
  // A DXF file holds the field in degrees, to its digits.
  bool operator==(const JogState& o) const {
    return std::fabs(field - o.field) < 1e-12 && std::fabs(data - o.data) < 1e-12;
  }
};

// A missing table or style gives zeros in both places, which heldAs then reports as kNeither.
JogState jogOf(QVDbDatabase& db, const wchar_t* name) {
  JogState state;
  auto* table = db.dimStyleTableId().openObject<QVDbDimStyleTable>(QVDB::kForRead);
  QVDbObjectId id;
  if (table == nullptr || table->getAt(name, id) != QVDB::eOk)
    return state;
  auto* style = id.openObject<QVDbDimStyleTableRecord>(QVDB::kForRead);
  state.field = QVDbDimStyleTableRecordImpl::getImpl(style)->m_info.m_dimjogang;
  // The data of the application, or of the name an R14 DXF file cuts it to.
  const std::wstring full(kJogAngleApp);
  resbuf* chain = style->xData();
  bool ours = false;
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->next) {
    // Each 1001 item starts the data of another application, so the flag is worked out anew there
    // and a 1040 value counts only until the next name.
    if (rb->restype == 1001) {
      const std::wstring app = ResBufHelper::getString(rb)->c_str();
      // Accepts the full name or a start of it at least 26 characters long, such as
      // "ACAD_DSTYLE_DIMJOGGED_JOGA". The least length keeps out shorter names that merely share
      // the "ACAD_DSTYLE_" start.
      ours = app.size() >= kR14NameLength && full.compare(0, app.size(), app) == 0;
    } else if (ours && rb->restype == 1040) {
      state.data = ResBufHelper::getDouble(rb);
    }
  }
  relRb(chain);
  return state;
}

// The field is looked at first, so a style with the angle in both places counts as kField.
JogHeld heldAs(const JogState& state) {
  if (std::fabs(state.field - kJogAngle) < 1e-9)
    return JogHeld::kField;
  return std::fabs(state.data - kJogAngle) < 1e-9 ? JogHeld::kData : JogHeld::kNeither;
}

// One save form and where each of the two styles should hold the angle after being saved and read
// back. The form text must match a name in kEverySaveForm, or the test stops at that row.
struct JogForm {
  const char* form;
  // "JOG" of the outside file, which holds the angle as the data alone;
  // "FIELD" of the engine, which holds it as the field.
  JogHeld data, field;
};

// The older versions' read takes the data into the field; an R14 DXF file
// cuts the application's name, which no read knows then: the data stays
// data, of the renamed application.
const JogForm kJogForms[] = {
    {"DWG AC1014", JogHeld::kField, JogHeld::kField}, {"DWG AC1015", JogHeld::kField, JogHeld::kField},
    {"DWG AC1018", JogHeld::kField, JogHeld::kField}, {"DWG AC1024", JogHeld::kData, JogHeld::kField},
    {"DWG AC1027", JogHeld::kData, JogHeld::kField},  {"DWG AC1032", JogHeld::kData, JogHeld::kField},
    {"DXF R14", JogHeld::kData, JogHeld::kData},       {"DXF R2000", JogHeld::kField, JogHeld::kField},
    {"DXF R2004", JogHeld::kField, JogHeld::kField},  {"DXF R2007", JogHeld::kData, JogHeld::kField},
    {"DXF R2010", JogHeld::kData, JogHeld::kField},   {"DXF R2013", JogHeld::kData, JogHeld::kField},
    {"DXF R2018", JogHeld::kData, JogHeld::kField},
};

class JogAngleSaves : public qvtest::DrawingSaves {
 protected:
  JogAngleSaves() : DrawingSaves("qv_jog_angle_saves_") {}
};

// Puts two styles with the same angle into one source drawing, one as data and one as field, then
// saves it in every form and reads each file into a new database. It checks where the angle ends
// up and whether the source's list of losses names the style.
TEST_F(JogAngleSaves, EveryFormKeepsTheValueAndASaveNamesTheStyleThatComesBackOtherwise) {
  QV_REQUIRE_EZDXF();
  const std::filesystem::path fixture = qvtest::fixtureDrawing("dimstyle_jog_angle", dir);
  ASSERT_FALSE(fixture.empty());
  QVDbDatabase source(false, true);
  ASSERT_EQ(source.ReadFile(fixture.wstring().c_str()), QVDB::eOk);
  auto* table = source.dimStyleTableId().openObject<QVDbDimStyleTable>(QVDB::kForWrite);
  ASSERT_NE(table, nullptr);
  auto* own = new QVDbDimStyleTableRecord;
  own->setName(L"FIELD");
  QVDbDimStyleTableRecordImpl::getImpl(own)->m_info.m_dimjogang = kJogAngle;
  QVDbDimStyleTableRecordImpl::getImpl(own)->m_info.m_dimtxsty = source.getTextStyleStandardId();
  QVDbObjectId ownId;
  ASSERT_EQ(table->add(ownId, own), QVDB::eOk);
  // The table has taken the record over by now; closing it ends the write access, so that it can
  // be opened again for reading below.
  own->close();
  struct Style {
    const wchar_t* name;
    // Points at the column of JogForm that holds this style's expected result, so one loop serves
    // both styles.
    JogHeld JogForm::*back;
  };
  const Style styles[] = {{L"JOG", &JogForm::data}, {L"FIELD", &JogForm::field}};
  // Checks the starting point: if the fixture's angle were already in the field, the kData rows
  // would prove nothing.
  ASSERT_EQ(heldAs(jogOf(source, L"JOG")), JogHeld::kData);
  ASSERT_EQ(heldAs(jogOf(source, L"FIELD")), JogHeld::kField);

  for (const JogForm& c : kJogForms) {
    SCOPED_TRACE(c.form);
    const qvtest::SaveForm* form = nullptr;
    // The names are compared as strings, since comparing the pointers would only compare
    // addresses.
    for (const qvtest::SaveForm& f : qvtest::kEverySaveForm)
      if (std::string(f.name) == c.form)
        form = &f;
    ASSERT_NE(form, nullptr);
    QVDbDatabase copy(false, true);
    if (!saveAndReadBack(source, *form, copy))
      continue;
    // Taken from the source, not the copy, and inside the loop, so that it is read after this
    // form's save and before the next one.
    const QVDbSaveLosses named = QVDbDatabaseImpl::getImpl(&source)->saveLosses();
    for (const Style& s : styles) {
      SCOPED_TRACE(Log::wconv(s.name));
      QVDbObjectId id;
      // Looked up in the source's table, because the losses are asked for by the handle of the
      // source's style.
      ASSERT_EQ(table->getAt(s.name, id), QVDB::eOk);
      const JogState back = jogOf(copy, s.name);
      EXPECT_EQ(heldAs(back), c.*s.back);
      // Works both ways: a changed style must be named and an unchanged one must not. JOG saved as
      // DWG AC1015 comes back with the angle in the field instead of the data, so it must be named
      // even though the value survived.
      EXPECT_EQ(named.names(static_cast<std::uint64_t>(id.handle())), !(back == jogOf(source, s.name)));
    }
  }
}

}  // namespace
