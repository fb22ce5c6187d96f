// Dimension style records and their table: the arrow of each end, the
// revision, an object's effective variables, the DWG layouts of each
// version, the DXF groups with their defaults left out, the deferred fix-up
// of a DXF load, the XML form, and the table's extra ids and iterator.
#include <QV/Db/DbDimStyleTable.h>
#include <QV/Db/DbDimStyleTableIterator.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbRegAppTableRecord.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DimUtil.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Dimensions/DbDimStyleTableImpl.h"
#include "Dimensions/DbDimStyleTableRecordImpl.h"
#include "Dimensions/DimensionInfo.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/DimStyleDrawing.h"
#include "support/DxfLoading.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using qvtest::ChainBuilder;
using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using qvtest::TestEntity;
using Lines = std::vector<std::string>;

// The chains that getByDxfCode() hands out are owned by the caller, and relRb() frees the whole
// linked list, not just its head.
struct ChainRelease {
  void operator()(resbuf* chain) const { relRb(chain); }
};
using Chain = std::unique_ptr<resbuf, ChainRelease>;

// Takes a const record but returns a writable impl, so the tests can reach m_info and the revision
// directly, without going through the record's setters.
QVDbDimStyleTableRecordImpl* implOf(const QVDbDimStyleTableRecord* record) {
  return QVDbDimStyleTableRecordImpl::getImpl(record);
}

// Every variable as its result-buffer form, one line each.
Lines describe(const QVDimensionInfo& info) {
  Lines lines;
// The variable list is a macro that applies QV_DESCRIBE to one variable after another; only NAME
// and code are used here. A variable added to that list joins the round-trip comparisons without a
// change to this function.
#define QV_DESCRIBE(NAME, name, Name, T, code, imperial, metric)      \
  {                                                                   \
    const Chain rb(info.getByDxfCode(code));                          \
    for (const std::string& line : qvtest::describeChain(rb.get())) \
      lines.push_back(#NAME " " + line);                               \
  }
  QV_DIM_VARIABLES(QV_DESCRIBE)
#undef QV_DESCRIBE
  return lines;
}

// Styles, text styles, linetypes and arrow objects come from one drawing, so ids compare directly
// between a record that is written and the one read back.
class DimStyleRecords : public ::testing::Test {
 protected:
  // Adds the style to the drawing's table and returns the opened record. Tests that call it in a
  // loop build a new name for each round.
  QVDbDimStyleTableRecord* style(const wchar_t* name) { return drawing.dimStyle(drawing.addDimStyle(name)); }
  // A record whose every variable differs from its default.
  QVDbDimStyleTableRecord* full(const wchar_t* name) {
    QVDbDimStyleTableRecord* record = style(name);
    QVDimensionInfo& v = implOf(record)->m_info;
    // The defaults must come first, as they would overwrite the values set below. Variables that
    // are not set below, such as DIMASZ and DIMTXT, keep their metric values.
    v.setDefaultVar(QVDB::kMetric);
    v.m_dimadec = 3;
    v.m_dimalt = true;
    v.m_dimaltrnd = 0.5;
    v.m_dimalttz = 2;
    v.m_dimaltu = 4;
    v.m_dimaltz = 1;
    v.m_dimapost = L"[]";
    v.m_dimatfit = 1;
    v.m_dimaunit = 1;
    v.m_dimazin = 2;
    // The three arrow variables get an object each, so a filer that swaps two of them is caught.
    v.m_dimblk = drawing.addObject();
    v.m_dimblk1 = drawing.addObject();
    v.m_dimblk2 = drawing.addObject();
    v.m_dimclrd.setColorIndex(1);
    v.m_dimclre.setColorIndex(2);
    v.m_dimclrt.setColorIndex(3);
    v.m_dimdle = 0.25;
    v.m_dimfrac = 1;
    v.m_dimjust = 2;
    v.m_dimldrblk = drawing.addObject();
    v.m_dimlfac = 2.0;
    v.m_dimlim = true;
    v.m_dimlunit = 4;
    v.m_dimlwd = QVDB::kLnWt035;
    v.m_dimlwe = QVDB::kLnWt013;
    v.m_dimpost = L"<> mm";
    v.m_dimrnd = 0.125;
    v.m_dimsah = true;
    v.m_dimscale = 4.0;
    v.m_dimsd1 = true;
    v.m_dimsd2 = true;
    v.m_dimse1 = true;
    v.m_dimse2 = true;
    v.m_dimsoxd = true;
    v.m_dimtfac = 0.75;
    v.m_dimtix = true;
    v.m_dimtm = 0.1;
    v.m_dimtmove = 2;
    v.m_dimtol = true;
    v.m_dimtp = 0.2;
    v.m_dimtsz = 0.3;
    v.m_dimtvp = 0.4;
    v.m_dimtxsty = drawing.standardText;
    v.m_dimupt = true;
    v.m_dimfxl = 3.0;
    v.m_dimfxlon = true;
    v.m_dimjogang = 1.0;
    v.m_dimtfill = 2;
    v.m_dimtfillclr.setColorIndex(5);
    v.m_dimarcsym = 1;
    v.m_dimltype = drawing.byLayer;
    v.m_dimltex1 = drawing.byBlock;
    v.m_dimltex2 = drawing.byLayer;
    v.m_dimtxtdirection = true;
    v.m_dimmzf = 10.0;
    v.m_dimmzs = L"cm";
    v.m_dimaltmzf = 12.0;
    v.m_dimaltmzs = L"in";
    return record;
  }
  qvtest::DimStyleDrawing drawing;
};

// What a file of a version keeps of a full record: the variables it has no
// place for keep their defaults.
void dropMissing(QVDimensionInfo& v, int version, bool dxf) {
  // Works on the expected values, never on the record, and takes the replacements from a
  // default-constructed set. The blocks add up: version 21 runs through the first, the third and
  // the fourth, while a DWG of version 28 or later passes them all unchanged.
  const QVDimensionInfo d;
  if (version < 26 || dxf) {
    v.m_dimtxtdirection = d.m_dimtxtdirection;
    v.m_dimmzf = d.m_dimmzf;
    v.m_dimmzs = d.m_dimmzs;
    v.m_dimaltmzf = d.m_dimaltmzf;
    v.m_dimaltmzs = d.m_dimaltmzs;
  }
  // Together with the block above, this drops the text direction and the sub-unit variables for
  // DWG below 28 and for DXF of any version. DWG 27 fails the first condition and meets this one;
  // DWG 29 meets neither.
  if (!dxf && version >= 26 && version < 28) {
    v.m_dimtxtdirection = d.m_dimtxtdirection;
    v.m_dimmzf = d.m_dimmzf;
    v.m_dimmzs = d.m_dimmzs;
    v.m_dimaltmzf = d.m_dimaltmzf;
    v.m_dimaltmzs = d.m_dimaltmzs;
  }
  // The fixed extension length, jog angle, text fill, arc symbol and linetypes need version 26 or
  // later in both formats.
  if (version < 26) {
    v.m_dimfxl = d.m_dimfxl;
    v.m_dimjogang = d.m_dimjogang;
    v.m_dimtfill = d.m_dimtfill;
    v.m_dimtfillclr = d.m_dimtfillclr;
    v.m_dimarcsym = d.m_dimarcsym;
    v.m_dimfxlon = d.m_dimfxlon;
    v.m_dimltype = d.m_dimltype;
    v.m_dimltex1 = d.m_dimltex1;
    v.m_dimltex2 = d.m_dimltex2;
  }
  // At version 21 the two formats differ in one variable of this block: DXF keeps DIMADEC, DWG
  // loses it.
  if (version <= 21) {
    v.m_dimaltrnd = d.m_dimaltrnd;
    v.m_dimazin = d.m_dimazin;
    v.m_dimdsep = d.m_dimdsep;
    v.m_dimlwd = d.m_dimlwd;
    v.m_dimlwe = d.m_dimlwe;
    v.m_dimldrblk = d.m_dimldrblk;
    v.m_dimadec = dxf ? v.m_dimadec : d.m_dimadec;
    // DIMATFIT with DIMTMOVE and DIMLUNIT with DIMFRAC travel as DIMFIT
    // and DIMUNIT.
    v.setDimfit(v.dimfit());
    // The expected values take the same way through one combined number as the filed ones, so
    // whatever that number cannot tell apart is lost on both sides of the comparison. DIMLUNIT 4
    // with DIMFRAC 2, for example, travels as 6.
    v.setDimunit(QVDimUtil::r14Dimunit(v.m_dimlunit, v.m_dimfrac));
  }
}

TEST_F(DimStyleRecords, TheArrowOfEachEnd) {
  QVDbDimStyleTableRecord* record = style(L"Arrows");
  const QVDbObjectId one = drawing.addObject();
  const QVDbObjectId two = drawing.addObject();
  const QVDbObjectId both = drawing.addObject();
  record->setDimblk(QVDbHardPointerId(both));
  record->setDimblk1(QVDbHardPointerId(one));
  // DIMBLK1 is already set, but without DIMSAH the common block serves the first end too.
  EXPECT_EQ(record->arrowId(QVDB::kFirstArrow), both);
  record->setDimsah(true);
  EXPECT_EQ(record->arrowId(QVDB::kFirstArrow), one);
  // The second end has no block of its own.
  EXPECT_EQ(record->arrowId(QVDB::kSecondArrow), both);
  record->setDimblk2(QVDbHardPointerId(two));
  EXPECT_EQ(record->arrowId(QVDB::kSecondArrow), two);
  // A flag that names neither end gives the common block, even with DIMSAH on and a separate block
  // set for both ends.
  EXPECT_EQ(record->arrowId(static_cast<QVDB::DimArrowFlags>(2)), both);
}

TEST_F(DimStyleRecords, TheRevisionGrowsWithNamedArrowsAndFileReads) {
  QVDbDimStyleTableRecord* record = style(L"Counted");
  EXPECT_EQ(QVDbDimStyleTableRecordImpl::getRevision(record), 0u);
  record->setDimasz(5.0);
  EXPECT_EQ(QVDbDimStyleTableRecordImpl::getRevision(record), 0u);
  // as_const picks the const overload that takes a block name. Unlike the plain value setter
  // above, it counts as a change of the style, and so does naming the leader arrow below.
  ASSERT_EQ(std::as_const(*record).setDimblk(L"_Dot"), QVDB::eOk);
  EXPECT_EQ(QVDbDimStyleTableRecordImpl::getRevision(record), 1u);
  record->setDimldrblk(QVDB::String(L"Open"));
  EXPECT_EQ(QVDbDimStyleTableRecordImpl::getRevision(record), 2u);
  RecordingDwgFiler writer;
  writer.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(record)->dwgOutFields(&writer), QVDB::eOk);
  EXPECT_EQ(QVDbDimStyleTableRecordImpl::getRevision(record), 2u);
  RecordingDwgFiler reader(writer.items());
  reader.setController(&drawing.controller(33));
  // The record reads back exactly what it wrote, and the revision still rises from 2 to 3: a read
  // counts as a change whether or not a value differs. Writing left it at 2.
  ASSERT_EQ(implOf(record)->dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(QVDbDimStyleTableRecordImpl::getRevision(record), 3u);
}

TEST_F(DimStyleRecords, AnObjectsVariablesAreItsStylesWithItsOverrides) {
  QVDbDimStyleTableRecord* source = style(L"Source");
  source->setDimasz(1.5);
  source->setDimtxt(3.0);
  implOf(source)->m_revision = 7;
  TestEntity* plain = drawing.addEntity();
  QVDbDimStyleTableRecord target;
  // The target is a free-standing record that receives the style's values along with its name and
  // revision. The revision was set to 7 beforehand so that a copied number cannot be mistaken for
  // one the target counted itself.
  EXPECT_EQ(QVDbDimStyleTableRecordImpl::getDimstyleData(source->objectId(), plain, &target), QVDB::eOk);
  EXPECT_EQ(target.dimasz(), 1.5);
  EXPECT_EQ(target.getName(), QVDB::String(L"Source"));
  EXPECT_EQ(QVDbDimStyleTableRecordImpl::getRevision(&target), 7u);

  TestEntity* overridden = drawing.addEntity();
  ChainBuilder list;
  // Code 41 is DIMASZ. The override replaces 1.5 by 2.5 in the target, DIMTXT still comes from the
  // style, and the style itself must keep its 1.5.
  list.app(L"ACAD").text(1000, L"DSTYLE").text(1002, L"{").int16(1070, 41).real(1040, 2.5);
  list.text(1002, L"}");
  ASSERT_EQ(overridden->setXData(list.chain()), QVDB::eOk);
  QVDbDimStyleTableRecord withOverride;
  EXPECT_EQ(QVDbDimStyleTableRecordImpl::getDimstyleData(source->objectId(), overridden, &withOverride), QVDB::eOk);
  EXPECT_EQ(withOverride.dimasz(), 2.5);
  EXPECT_EQ(withOverride.dimtxt(), 3.0);
  EXPECT_EQ(source->dimasz(), 1.5);

  // Without a style: the first record of the table.
  drawing.dimStyle(drawing.standardDimStyle)->setDimtxt(7.0);
  QVDbDimStyleTableRecord standard;
  EXPECT_EQ(QVDbDimStyleTableRecordImpl::getDimstyleData(QVDbObjectId(), plain, &standard), QVDB::eOk);
  EXPECT_EQ(standard.dimtxt(), 7.0);

  // A pair that does not apply is reported; the others still are.
  TestEntity* damaged = drawing.addEntity();
  ChainBuilder bad;
  // Code 176 is a colour and takes a 16-bit value, so the real does not apply. The pair still has
  // its two items, which keeps the reading in step, and the 41 behind it gives 4.0.
  bad.app(L"ACAD").text(1000, L"DSTYLE").text(1002, L"{").int16(1070, 176).real(1040, 1.0);
  bad.int16(1070, 41).real(1040, 4.0).text(1002, L"}");
  ASSERT_EQ(damaged->setXData(bad.chain()), QVDB::eOk);
  QVDbDimStyleTableRecord partly;
  // The error does not mean an empty result: the target has been filled with what did apply, so a
  // caller that drops it on this status loses usable values.
  EXPECT_EQ(QVDbDimStyleTableRecordImpl::getDimstyleData(source->objectId(), damaged, &partly),
            QVDB::eInvalidDimStyle);
  EXPECT_EQ(partly.dimasz(), 4.0);
}

TEST_F(DimStyleRecords, TextAlignmentComesFromItsExtendedData) {
  QVDbDimStyleTableRecord* record = style(L"Aligned");
  EXPECT_FALSE(implOf(record)->dimtaln());
  auto* apps = drawing.db.regAppTableId().openObject<QVDbSymbolTable>(QVDB::kForWrite);
  auto* app = new QVDbRegAppTableRecord;
  // The application is registered before the data is set, because extended data has to name a
  // registered application.
  app->setName(QVDB::String(L"ACAD_DSTYLE_DIMTALN"));
  ASSERT_EQ(apps->add(app), QVDB::eOk);
  ChainBuilder data;
  // The same code and value pairs as in an override list, but under an application of its own and
  // without the DSTYLE braces: 392 is the code and 1 turns the alignment on.
  data.app(L"ACAD_DSTYLE_DIMTALN").int16(1070, 392).int16(1070, 1);
  ASSERT_EQ(record->setXData(data.chain()), QVDB::eOk);
  EXPECT_TRUE(implOf(record)->dimtaln());
}

TEST_F(DimStyleRecords, DwgRoundTripOfEachVersion) {
  QVDbDimStyleTableRecord* record = full(L"Full");
  // Named arrow blocks for R14, which files names.
  implOf(record)->setDimblk(L"_Dot");
  // The objects that full() put into the arrow variables are replaced by blocks with names, since
  // a version that files a name could not bring back a plain object.
  implOf(record)->setDimblk1(L"_Open");
  implOf(record)->setDimblk2(L"_Small");
  // The versions lie on both sides of the layout borders that dropMissing() knows: 21 and 22, 25
  // and 26, 27 and 29.
  for (int version : {21, 22, 23, 25, 26, 27, 29, 33}) {
    SCOPED_TRACE(version);
    RecordingDwgFiler writer;
    writer.setController(&drawing.controller(version));
    ASSERT_EQ(implOf(record)->dwgOutFields(&writer), QVDB::eOk);
    RecordingDwgFiler reader(writer.items());
    reader.setController(&drawing.controller(version));
    QVDbDimStyleTableRecord* back = style((L"Back" + std::to_wstring(version)).c_str());
    ASSERT_EQ(implOf(back)->dwgInFields(&reader), QVDB::eOk);
    // Nothing may be left over. A field written but not read would shift the ones after it, and
    // this check shows it even where the shifted values happen to look right.
    EXPECT_EQ(reader.remaining(), 0u);
    QVDimensionInfo expected = implOf(record)->m_info;
    dropMissing(expected, version, false);
    EXPECT_EQ(describe(implOf(back)->m_info), describe(expected));
    if (version > 21) {
      // DIMPOST leads the record and is written as it is held.
      const Lines lines = writer.lines();
      EXPECT_NE(std::find(lines.begin(), lines.end(), "String <> mm"), lines.end());
    }
  }
}

TEST_F(DimStyleRecords, R14DwgFlagsByteAndEmptyArrowNames) {
  QVDbDimStyleTableRecord* record = style(L"R14");
  RecordingDwgFiler base;
  base.setController(&drawing.controller(21));
  // The qualified call writes the base class's part alone. Its number of items is then the index
  // of the first item that the dimension style adds itself, here the flags byte.
  ASSERT_EQ(implOf(record)->QVDbSymbolTableRecordImpl::dwgOutFields(&base), QVDB::eOk);
  RecordingDwgFiler writer;
  writer.setController(&drawing.controller(21));
  ASSERT_EQ(implOf(record)->dwgOutFields(&writer), QVDB::eOk);
  std::vector<DwgItem> items = writer.items();
  const size_t first = base.items().size();
  ASSERT_EQ(items[first].kind, DwgItem::UInt8);
  // 0x81 sets the lowest and the highest bit. The two variables expected to be true are DIMTOL and
  // DIMTOFL; the other four checked below must read as false.
  items[first].integer = 0x81;
  QVDbDimStyleTableRecord* back = style(L"Back");
  const QVDbObjectId kept = drawing.addObject();
  // The block is set before the read, so the test can tell an empty name that leaves DIMBLK alone
  // from one that clears it.
  back->setDimblk(QVDbHardPointerId(kept));
  RecordingDwgFiler reader(items);
  reader.setController(&drawing.controller(21));
  ASSERT_EQ(implOf(back)->dwgInFields(&reader), QVDB::eOk);
  EXPECT_TRUE(back->dimtol());
  EXPECT_TRUE(back->dimtofl());
  EXPECT_FALSE(back->dimlim());
  EXPECT_FALSE(back->dimtih());
  EXPECT_FALSE(back->dimtoh());
  EXPECT_FALSE(back->dimalt());
  // The record had no DIMBLK: its empty name keeps the block there was.
  EXPECT_EQ(back->dimblk(), kept);
}

TEST_F(DimStyleRecords, DxfOfDefaultsCarriesOnlyTheAlwaysGroups) {
  QVDbDimStyleTableRecord* record = style(L"Plain");
  record->setDimtxsty(QVDbHardPointerId(drawing.standardText));
  const std::string textStyle = qvtest::describe(DxfItem::ofId(340, drawing.standardText));
  struct Case {
    int version;
    Lines tail;
  };
  // The text style is written for the four versions tested, while the two empty suffix texts
  // appear only below version 27.
  const Case cases[] = {
      {23, {"3 String ", "4 String ", textStyle}},
      {25, {"3 String ", "4 String ", textStyle}},
      {27, {textStyle}},
      {33, {textStyle}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    RecordingDxfFiler writer;
    writer.setController(&drawing.controller(c.version));
    ASSERT_EQ(implOf(record)->dxfOutFields(&writer), QVDB::eOk);
    const Lines lines = writer.lines();
    const auto flags = std::find(lines.begin(), lines.end(), "70 Int16 0");
    ASSERT_NE(flags, lines.end());
    // The whole tail after the record's flags is compared, not searched, so a single default value
    // that slips into the file fails the test.
    EXPECT_EQ(Lines(flags + 1, lines.end()), c.tail);
  }
}

TEST_F(DimStyleRecords, DxfTextsAreWrittenAsHeld) {
  QVDbDimStyleTableRecord* record = style(L"Texts");
  record->setDimpost(L"<> mm");
  for (int version : {23, 25, 27, 33}) {
    SCOPED_TRACE(version);
    RecordingDxfFiler writer;
    writer.setController(&drawing.controller(version));
    ASSERT_EQ(implOf(record)->dxfOutFields(&writer), QVDB::eOk);
    const Lines lines = writer.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "3 String <> mm"), lines.end());
    // An empty suffix is left out from AC1021 on.
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "4 String ") != lines.end(), version < 27);
  }
}

TEST_F(DimStyleRecords, R14DxfCarriesDimunitAsAPairThatComesBack) {
  QVDbDimStyleTableRecord* record = style(L"Units");
  struct Case {
    short lunit;
    short frac;
    std::string group;
  };
  // DIMLUNIT and DIMFRAC share group 270: 2 with 0 stays 2, 5 with 0 stays 5, but 4 with 2 becomes
  // 6 and must split into 4 and 2 again. Both are set in each round, since the record still holds
  // the pair of the round before.
  for (const Case& c : {Case{2, 0, "270 Int16 2"}, Case{4, 2, "270 Int16 6"}, Case{5, 0, "270 Int16 5"}}) {
    SCOPED_TRACE(c.group);
    record->setDimlunit(c.lunit);
    record->setDimfrac(c.frac);
    RecordingDxfFiler writer;
    writer.setController(&drawing.controller(21));
    ASSERT_EQ(implOf(record)->dxfOutFields(&writer), QVDB::eOk);
    const Lines lines = writer.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.group), lines.end());
    // The reader gets the groups from the record's subclass marker on, which is where
    // dxfInFields() takes over; what the writer put before it is left out.
    RecordingDxfFiler reader(qvtest::itemsFrom(writer, "100 String AcDbSymbolTableRecord", false));
    reader.setController(&drawing.controller(21));
    QVDbDimStyleTableRecord* back = style((L"Back" + std::to_wstring(c.lunit)).c_str());
    ASSERT_EQ(implOf(back)->dxfInFields(&reader), QVDB::eOk);
    EXPECT_EQ(back->dimlunit(), c.lunit);
    EXPECT_EQ(back->dimfrac(), c.frac);
  }
}

TEST_F(DimStyleRecords, DxfRoundTripOfEachVersion) {
  QVDbDimStyleTableRecord* record = full(L"Full");
  implOf(record)->setDimblk(L"_Dot");
  implOf(record)->setDimblk1(L"_Open");
  implOf(record)->setDimblk2(L"_Small");
  for (int version : {21, 23, 25, 27, 29, 33}) {
    SCOPED_TRACE(version);
    RecordingDxfFiler writer;
    writer.setController(&drawing.controller(version));
    ASSERT_EQ(implOf(record)->dxfOutFields(&writer), QVDB::eOk);
    RecordingDxfFiler reader(qvtest::itemsFrom(writer, "100 String AcDbSymbolTableRecord", false));
    reader.setController(&drawing.controller(version));
    QVDbDimStyleTableRecord* back = style((L"Back" + std::to_wstring(version)).c_str());
    ASSERT_EQ(implOf(back)->dxfInFields(&reader), QVDB::eOk);
    QVDimensionInfo expected = implOf(record)->m_info;
    dropMissing(expected, version, true);
    EXPECT_EQ(describe(implOf(back)->m_info), describe(expected));
    // Written again, the record gives the same groups.
    RecordingDxfFiler again;
    again.setController(&drawing.controller(version));
    ASSERT_EQ(implOf(back)->dxfOutFields(&again), QVDB::eOk);
    Lines first = writer.lines();
    Lines second = again.lines();
    // The two records have different names, so the groups before the flags are cut off on both
    // sides. What remains must agree in content and in order.
    first.erase(first.begin(), std::find(first.begin(), first.end(), "70 Int16 0"));
    second.erase(second.begin(), std::find(second.begin(), second.end(), "70 Int16 0"));
    EXPECT_EQ(second, first);
  }
}

TEST_F(DimStyleRecords, DxfGroup70IsTheFillColourOnlyRightAfter69) {
  QVDbDimStyleTableRecord* record = style(L"Fill");
  // Group 70 has two meanings. The first one, ahead of 69, holds the record's flags; the one
  // directly behind 69 is the fill colour 5. The flags must stay 0 and not turn into 5.
  RecordingDxfFiler reader({DxfItem::ofText(100, QVDB::String(L"AcDbDimStyleTableRecord")),
                            DxfItem::ofText(2, QVDB::String(L"Fill")), DxfItem::ofInt(70, 0, "Int16"),
                            DxfItem::ofInt(69, 2, "Int16"), DxfItem::ofInt(70, 5, "Int16"),
                            DxfItem::ofInt(41, 0, "Int16")});
  reader.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(record)->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(record->dimtfill(), 2);
  EXPECT_EQ(record->dimtfillclr().colorIndex(), 5);
  EXPECT_EQ(implOf(record)->QVDbSymbolTableRecordImpl::flags(), 0);

  // Here a 41 stands between 69 and 70, so the 16 goes to the flags again and the fill colour
  // keeps its ByBlock default.
  RecordingDxfFiler flags({DxfItem::ofText(100, QVDB::String(L"AcDbDimStyleTableRecord")),
                           DxfItem::ofInt(69, 1, "Int16"), DxfItem::ofInt(41, 0, "Int16"),
                           DxfItem::ofInt(70, 16, "Int16")});
  flags.setController(&drawing.controller(33));
  QVDbDimStyleTableRecord* other = style(L"Flags");
  ASSERT_EQ(implOf(other)->dxfInFields(&flags), QVDB::eOk);
  EXPECT_EQ(implOf(other)->QVDbSymbolTableRecordImpl::flags(), 16);
  EXPECT_TRUE(other->dimtfillclr().isByBlock());
}

TEST_F(DimStyleRecords, ADxfColourIndexNoColourHasBecomesByLayer) {
  QVDbDimStyleTableRecord* record = style(L"Colours");
  // Indexes 300 and -5 name no colour and become ByLayer, without failing the read. The valid 4
  // behind them is still taken.
  RecordingDxfFiler reader({DxfItem::ofText(100, QVDB::String(L"AcDbDimStyleTableRecord")),
                            DxfItem::ofInt(176, 300, "Int16"), DxfItem::ofInt(177, -5, "Int16"),
                            DxfItem::ofInt(178, 4, "Int16")});
  reader.setController(&drawing.controller(33));
  // Emptied just before the read, so that the lines found afterwards come from it and not from the
  // set-up.
  qvtest::clearLoggedLines();
  ASSERT_EQ(implOf(record)->dxfInFields(&reader), QVDB::eOk);
  EXPECT_TRUE(record->dimclrd().isByLayer());
  EXPECT_TRUE(record->dimclre().isByLayer());
  EXPECT_EQ(record->dimclrt().colorIndex(), 4);
  EXPECT_FALSE(qvtest::loggedLines("core").empty());
}

TEST_F(DimStyleRecords, XmlFormHasOneElementPerVariable) {
  QVDbDimStyleTableRecord* record = full(L"Xml");
  qvtest::RecordingXmlFiler filer;
  implOf(record)->WriteXmlDump(filer);
  const Lines lines = filer.lines();
  const auto marker = std::find(lines.begin(), lines.end(),
                                "WriteSubclassMarker SubclassMarker=QvDbDimStyleTableRecord code=100");
  ASSERT_NE(marker, lines.end());
  std::set<std::string> names;
  unsigned count = 0;
  for (auto line = marker + 1; line != lines.end(); ++line) {
    const size_t space = line->find(' ');
    // A line has the form "WriteString Dimpost=<> mm code=-1". The space is at 11 and the equals
    // sign at 19, so the name starts at 12 and is 19 - 11 - 1 = 7 characters long.
    const size_t end = line->find_first_of("= ", space + 1);
    const std::string name = line->substr(space + 1, end - space - 1);
    // A colour writes a child with its own values.
    if (name.rfind("Dim", 0) != 0)
      continue;
    // A child element is named after its parent with a slash between them. Cutting there counts a
    // colour and its children as one variable; a name without a slash is kept whole.
    names.insert(name.substr(0, name.find('/')));
    ++count;
  }
  EXPECT_EQ(names.size(), 78u);
  EXPECT_EQ(names.count("Dimtmove"), 1u);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "WriteString Dimpost=<> mm code=-1"), lines.end());
}

// --- the deferred fix-up of a DXF load

std::vector<qvtest::DxfGroup> dimStyleTable(bool withTextStyle) {
  // In a DIMSTYLE record the handle is in group 105, which frees group 5 for the name of the
  // DIMBLK arrow. So "27" is the handle the load test looks up, and "_Dot" is the arrow.
  std::vector<qvtest::DxfGroup> groups = {
      {0, "TABLE"}, {2, "DIMSTYLE"}, {5, "A"}, {100, "AcDbSymbolTable"}, {70, "1"}, {100, "AcDbDimStyleTable"},
      {0, "DIMSTYLE"}, {105, "27"}, {100, "AcDbSymbolTableRecord"}, {100, "AcDbDimStyleTableRecord"},
      {2, "Named"}, {70, "0"}, {5, "_Dot"}, {41, "2.5"}};
  if (withTextStyle)
    groups.push_back({340, "11"});
  groups.push_back({0, "ENDTAB"});
  return groups;
}

std::vector<qvtest::DxfGroup> textStyleTable() {
  return {{0, "TABLE"}, {2, "STYLE"}, {5, "3"}, {100, "AcDbSymbolTable"}, {70, "1"}, {0, "STYLE"}, {5, "11"},
          {100, "AcDbSymbolTableRecord"}, {100, "AcDbTextStyleTableRecord"}, {2, "Standard"}, {70, "0"},
          {40, "0"}, {41, "1"}, {50, "0"}, {71, "0"}, {42, "0.2"}, {3, "txt"}, {4, ""}, {0, "ENDTAB"}};
}

// The table is empty, so the file itself defines no "_Dot" block, and the arrow expected after the
// load cannot come from one of its records.
std::vector<qvtest::DxfGroup> blockRecordTable() {
  return {{0, "TABLE"}, {2, "BLOCK_RECORD"}, {5, "1"}, {100, "AcDbSymbolTable"}, {70, "0"}, {0, "ENDTAB"}};
}

TEST(DimStyleDxfLoad, ArrowsNamedBeforeTheBlockTableAreSetAfterTheLoad) {
  // An arrow name can only become an id once the block table is there. With the styles first, the
  // name has to wait until the load has gone on; both orders must end in the same style.
  for (const bool blocksFirst : {false, true}) {
    SCOPED_TRACE(blocksFirst);
    std::vector<qvtest::DxfGroup> tables = {{0, "SECTION"}, {2, "TABLES"}};
    const auto add = [&tables](const std::vector<qvtest::DxfGroup>& more) {
      tables.insert(tables.end(), more.begin(), more.end());
    };
    add(textStyleTable());
    if (blocksFirst)
      add(blockRecordTable());
    add(dimStyleTable(false));
    if (!blocksFirst)
      add(blockRecordTable());
    tables.push_back({0, "ENDSEC"});
    const qvtest::DxfRead read = qvtest::readDxfText(qvtest::dxfFile("AC1015", {}, tables));
    ASSERT_TRUE(read.status == QVDB::eOk || read.status == QVDB::eDwgNeedsRecovery) << read.status;
    auto* style = dynamic_cast<QVDbDimStyleTableRecord*>(qvtest::objectOfHandle(*read.db, 0x27));
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->dimasz(), 2.5);
    EXPECT_EQ(QVDimUtil::arrowName(style->dimblk()), QVDB::String(L"Dot"));
    EXPECT_EQ(style->dimtxsty(), read.db->getTextStyleStandardId());
    // The comparison above would also hold for two null ids, so this makes sure that the style
    // without a 340 group really received a text style.
    EXPECT_FALSE(style->dimtxsty().isNull());
  }
}

// --- the table

class DimStyleTables : public DimStyleRecords {
 protected:
  QVDbDimStyleTable* table() const {
    return drawing.db.dimStyleTableId().openObject<QVDbDimStyleTable>(QVDB::kForWrite);
  }
  // The cast is unchecked and holds because the object is opened as a dimension style table. The
  // impl is that of the drawing's own table, so changes made through it last for the rest of the
  // test.
  QVDbDimStyleTableImpl* tableImpl() const {
    return static_cast<QVDbDimStyleTableImpl*>(QVDbObjectImpl::getImpl(table()));
  }
};

TEST_F(DimStyleTables, DwgExtraIdsFromAC1015On) {
  // A reference to the table's own array: the ids pushed here are what the writers below file, and
  // what the ids read back are compared with.
  QVArray<QVDbHardPointerId>& ids = tableImpl()->extraIds();
  ids.push_back(QVDbHardPointerId(drawing.addObject()));
  ids.push_back(QVDbHardPointerId(drawing.addObject()));
  ids.push_back(QVDbHardPointerId(drawing.addObject()));
  for (int version : {21, 23, 33}) {
    SCOPED_TRACE(version);
    RecordingDwgFiler base;
    base.setController(&drawing.controller(version));
    ASSERT_EQ(tableImpl()->QVDbSymbolTableImpl::dwgOutFields(&base), QVDB::eOk);
    RecordingDwgFiler writer;
    writer.setController(&drawing.controller(version));
    ASSERT_EQ(tableImpl()->dwgOutFields(&writer), QVDB::eOk);
    // Four more items than the base class writes: the count and the three ids. Version 21 has no
    // place for them and adds nothing, so its reader ends with an empty list.
    EXPECT_EQ(writer.items().size(), base.items().size() + (version > 21 ? 4 : 0));
    QVDbDimStyleTable back;
    auto* backImpl = static_cast<QVDbDimStyleTableImpl*>(QVDbObjectImpl::getImpl(&back));
    RecordingDwgFiler reader(writer.items());
    reader.setController(&drawing.controller(version));
    ASSERT_EQ(backImpl->dwgInFields(&reader), QVDB::eOk);
    EXPECT_EQ(reader.remaining(), 0u);
    ASSERT_EQ(backImpl->extraIds().size(), version > 21 ? 3u : 0u);
    for (unsigned i = 0; i < backImpl->extraIds().size(); ++i)
      EXPECT_EQ(backImpl->extraIds()[i], ids[i]);
  }
}

TEST_F(DimStyleTables, DwgKeepsAtMost255ExtraIds) {
  QVArray<QVDbHardPointerId>& ids = tableImpl()->extraIds();
  const QVDbObjectId one = drawing.addObject();
  // One id repeated is enough, as duplicates are kept and only the number matters here.
  for (int i = 0; i < 300; ++i)
    ids.push_back(QVDbHardPointerId(one));
  RecordingDwgFiler base;
  base.setController(&drawing.controller(33));
  ASSERT_EQ(tableImpl()->QVDbSymbolTableImpl::dwgOutFields(&base), QVDB::eOk);
  RecordingDwgFiler writer;
  writer.setController(&drawing.controller(33));
  qvtest::clearLoggedLines();
  ASSERT_EQ(tableImpl()->dwgOutFields(&writer), QVDB::eOk);
  const size_t first = base.items().size();
  EXPECT_EQ(writer.items()[first].integer, 255);
  // The count item plus 255 ids. The limit belongs to the file only: the array in memory still has
  // its 300 entries after the save.
  EXPECT_EQ(writer.items().size(), first + 1 + 255);
  EXPECT_TRUE(qvtest::logged("core", "keeps the first 255"));
  EXPECT_EQ(ids.size(), 300u);
}

TEST_F(DimStyleTables, DxfExtraIdsAreReadAndNotWritten) {
  const QVDbObjectId a = drawing.addObject();
  const QVDbObjectId b = drawing.addObject();
  // The 71 announces 30000 ids but two follow, and two are stored: the number in the file is no
  // measure of what the list will hold.
  RecordingDxfFiler reader({DxfItem::ofText(100, QVDB::String(L"AcDbSymbolTable")), DxfItem::ofInt(70, 1, "Int16"),
                            DxfItem::ofText(100, QVDB::String(L"AcDbDimStyleTable")),
                            DxfItem::ofInt(71, 30000, "Int16"), DxfItem::ofId(340, a), DxfItem::ofId(340, b)});
  reader.setController(&drawing.controller(33));
  ASSERT_EQ(tableImpl()->dxfInFields(&reader), QVDB::eOk);
  ASSERT_EQ(tableImpl()->extraIds().size(), 2u);
  EXPECT_EQ(tableImpl()->extraIds()[0], a);
  EXPECT_EQ(tableImpl()->extraIds()[1], b);
  for (int version : {21, 33}) {
    SCOPED_TRACE(version);
    RecordingDxfFiler writer;
    writer.setController(&drawing.controller(version));
    ASSERT_EQ(tableImpl()->dxfOutFields(&writer), QVDB::eOk);
    const Lines lines = writer.lines();
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "100 String AcDbDimStyleTable") != lines.end(), version > 21);
    for (const std::string& line : lines) {
      // rfind with position 0 tests the start of the line only. Neither the count nor an id may be
      // written, although the table now holds two ids.
      EXPECT_NE(line.rfind("71 ", 0), 0u) << line;
      EXPECT_NE(line.rfind("340 ", 0), 0u) << line;
    }
  }
}

TEST_F(DimStyleTables, IteratorsStartPastErasedRecords) {
  // Standard is first; A is erased.
  const QVDbObjectId a = drawing.addDimStyle(L"A");
  const QVDbObjectId b = drawing.addDimStyle(L"B");
  const QVDbObjectId c = drawing.addDimStyle(L"C");
  // Erasing a style is not implemented: the records are marked erased.
  QVDbObjectImpl::getImpl(drawing.dimStyle(drawing.standardDimStyle))->setErased(true);
  QVDbObjectImpl::getImpl(drawing.dimStyle(a))->setErased(true);
  // The call throws and B stays in the table, which is why the iterator below is expected to stop
  // at it.
  EXPECT_EQ(qvtest::thrownText([&] { drawing.dimStyle(b)->erase(); }), qvtest::notImplementedText("subErase"));
  QVDbDimStyleTableIterator* it = nullptr;
  // Starting at the front and skipping erased records, the iterator passes Standard and A and
  // stands on B at once, without a step.
  ASSERT_EQ(table()->newIterator(it, true, true), QVDB::eOk);
  std::unique_ptr<QVDbDimStyleTableIterator> owned(it);
  QVDbDimStyleTableRecord* record = nullptr;
  ASSERT_EQ(it->getRecord(record), QVDB::eOk);
  EXPECT_EQ(record->objectId(), b);
  // An existing iterator is passed in this time. Starting from the other end, it must stand on C,
  // the last record.
  QVDbDimStyleTableIterator* again = it;
  ASSERT_EQ(table()->newIterator(again, false, true), QVDB::eOk);
  // The call may have given back the same pointer. Given that pointer, reset() would delete the
  // iterator it is about to hold, so ownership is released first.
  owned.release();
  owned.reset(again);
  ASSERT_EQ(again->getRecord(record), QVDB::eOk);
  EXPECT_EQ(record->objectId(), c);
  again->step(true, true);
  EXPECT_TRUE(again->done());
  // Past the end, getRecord() reports a status of its own, so a loop has to ask done() before it
  // uses the record.
  EXPECT_EQ(again->getRecord(record), QVDB::eOutOfRange);

  // An iterator that belongs to no table counts as finished, so a loop over it ends before its
  // first round.
  QVDbDimStyleTableIterator unbound;
  EXPECT_TRUE(unbound.done());
}

}  // namespace
