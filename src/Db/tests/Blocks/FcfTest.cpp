// Tolerances: a new one's values, the operations that are not implemented,
// the DWG record of every version (the three fields of AC1014 and older),
// the text in the drawing's code page, the cloning writer's reference to the
// style's text style, the DXF groups with their defaults and the bag
// filer, a style name the drawing lacks, the XML dump and the cache.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbFcf.h>
#include <QV/Ge/GePoint3dArray.h>

#include "Blocks/DbFcfImpl.h"
#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/DimStyleDrawing.h"
#include "support/EntityRecords.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::dxfTriple;
using qvtest::linesFrom;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

// Sets a tolerance's values through its implementation object and checks what the public getters,
// a DWG record, DXF groups or an XML dump give back. The public setters throw, so implOf is the
// way in, and the fixture's add() hands out a tolerance that already sits in a drawing with a text
// and a style. Checks that the cache was emptied fill it first, since a new tolerance starts with
// none. The cache shows which path a read took: a DWG read and a bag filer's point and direction
// empty it, while groups read from a DXF file leave it filled.
QVDbFcfImpl* implOf(const QVDbFcf* fcf) { return QVDbFcfImpl::getImpl(fcf); }

class FcfTest : public ::testing::Test {
 protected:
  // The tolerance joins the drawing before its text and style are set on the implementation. The
  // caller gets a plain pointer and must not delete it, because the database holds the object. The
  // result is checked with EXPECT, as a Google Test ASSERT cannot stand in a function that returns
  // a value.
  QVDbFcf* add(const QVDB::String& text = QVDB::String(L"{\\Fgdt;j}%%v0.5%%vA")) {
    auto* fcf = new QVDbFcf;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, fcf, drawing.modelSpace), QVDB::eOk);
    QVDbFcfImpl* impl = implOf(fcf);
    impl->setText(text);
    impl->setDimensionStyle(drawing.standardDimStyle);
    return fcf;
  }
  // A cache item with contents, as a drawing leaves it.
  static void fillCache(QVDbFcfImpl* impl) {
    // get() makes the item when no item of that scale exists, so this one call is enough to turn
    // an empty cache into a filled one.
    QVDbFcfImpl::CacheItem& item = impl->cache().get(1.0);
    item.lines.push_back({0.0, 1.0});
    item.halfHeights.push_back(0.5);
  }
  // Google Test builds a new fixture for each test, so a code page or a text style that one test
  // sets here does not reach the next.
  qvtest::DimStyleDrawing drawing;
};

// --- data

TEST_F(FcfTest, ANewToleranceIsEmptyAtTheOriginInTheWorldPlane) {
  // This tolerance is in no drawing, so the values below come from the constructor alone and not
  // from add().
  QVDbFcf fcf;
  EXPECT_EQ(fcf.location(), QVGePoint3d(0, 0, 0));
  EXPECT_EQ(fcf.direction(), QVGeVector3d(1, 0, 0));
  EXPECT_EQ(fcf.normal(), QVGeVector3d(0, 0, 1));
  EXPECT_TRUE(fcf.text().isEmpty());
  EXPECT_TRUE(implOf(&fcf)->cache().items().empty());
  EXPECT_TRUE(implOf(&fcf)->dimensionStyle().isNull());
  EXPECT_EQ(implOf(&fcf)->legacyHeight(), 0.0);

  QVRxClass* cls = QVDbFcf::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(getDwgType(cls), 46);
  // The class carries two spellings: the DXF subclass marker in the tests below is AcDbFcf, while
  // the XML dump starts with QvDbFcf. Mixing them up would break one of the two outputs.
  EXPECT_EQ(cls->name(), L"AcDbFcf");
  EXPECT_EQ(cls->dxfName(), L"TOLERANCE");
  EXPECT_EQ(cls->xmlName(), L"QvDbFcf");
  EXPECT_EQ(fcf.isA(), cls);
  EXPECT_EQ(fcf.queryX(cls), &fcf);
  // create() returns a base pointer that the caller owns. The cast then shows that the class
  // description makes a real tolerance and not some other object.
  std::unique_ptr<QVRxObject> made(cls->create());
  EXPECT_NE(dynamic_cast<QVDbFcf*>(made.get()), nullptr);
}

TEST_F(FcfTest, TheTextIsTheSameWhateverLineIsAsked) {
  QVDbFcf* fcf = add(QVDB::String(L"A%%vB\nC"));
  // The text has a single line break, so -1 and 5 lie outside its lines. They are accepted too and
  // give the whole text, with the separator and the line break in it.
  for (int line : {-1, 0, 1, 5})
    EXPECT_EQ(fcf->text(line), QVDB::String(L"A%%vB\nC")) << line;
}

TEST_F(FcfTest, TheSettersOfThePublicClassAreNotImplemented) {
  QVDbFcf* fcf = add();
  QVGePoint3dArray points;
  // Some getters throw as well, such as dimgap and getBoundingPoints. The first member must be the
  // method's name as the thrown text spells it. The lambdas hold references to fcf and points, so
  // they may run only while both are alive.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"dimensionStyle", [&] { fcf->dimensionStyle(); }},
      {"setDimensionStyle", [&] { fcf->setDimensionStyle(QVDbObjectId()); }},
      {"dimgap", [&] { fcf->dimgap(); }},
      {"setDimgap", [&] { fcf->setDimgap(1.0); }},
      {"setDimscale", [&] { fcf->setDimscale(1.0); }},
      {"setDimtxsty", [&] { fcf->setDimtxsty(QVDbObjectId()); }},
      {"setDimtxt", [&] { fcf->setDimtxt(1.0); }},
      {"getBoundingPline", [&] { fcf->getBoundingPline(points); }},
      {"getBoundingPoints", [&] { fcf->getBoundingPoints(points); }},
      {"setLocation", [&] { fcf->setLocation(QVGePoint3d(1, 2, 3)); }},
      {"setDimstyleData", [&] { fcf->setDimstyleData(QVDbObjectId()); }},
      {"setDimVars", [&] { fcf->setDimVars(); }},
      {"setOrientation", [&] { fcf->setOrientation(QVGeVector3d(0, 0, 1), QVGeVector3d(0, 1, 0)); }},
      {"setText", [&] { fcf->setText(QVDB::String(L"x")); }},
  };
  for (const auto& c : cases)
    EXPECT_EQ(qvtest::thrownText(c.second), qvtest::notImplementedText(c.first)) << c.first;
  // The calls above passed (1,2,3) and "x". Finding the origin and the text from add() shows that
  // the setters throw before they change anything.
  EXPECT_EQ(fcf->location(), QVGePoint3d(0, 0, 0));
  EXPECT_EQ(fcf->text(), QVDB::String(L"{\\Fgdt;j}%%v0.5%%vA"));
}

TEST_F(FcfTest, TheImplementationsSettersEmptyTheCache) {
  QVDbFcf* fcf = add();
  QVDbFcfImpl* impl = implOf(fcf);
  fillCache(impl);
  impl->setLocation(QVGePoint3d(1, 2, 3));
  EXPECT_TRUE(impl->cache().items().empty());
  EXPECT_EQ(fcf->location(), QVGePoint3d(1, 2, 3));
  // The first setter has emptied the cache, so it is filled again. Without this the next check
  // would pass even if setOrientation left the cache alone.
  fillCache(impl);
  impl->setOrientation(QVGeVector3d(0, 0, -1), QVGeVector3d(0, 1, 0));
  EXPECT_TRUE(impl->cache().items().empty());
  EXPECT_EQ(fcf->normal(), QVGeVector3d(0, 0, -1));
  EXPECT_EQ(fcf->direction(), QVGeVector3d(0, 1, 0));
}

TEST_F(FcfTest, TheCacheFindsAScaleWithinItsToleranceAndEmptiesScaleOne) {
  QVDbFcfImpl::Cache cache;
  QVDbFcfImpl::CacheItem& one = cache.get(1.0);
  one.lines.push_back({0.0, 1.0});
  one.halfHeights.push_back(0.5);
  one.fragments.emplace_back();
  one.composite = 1;
  // A scale 5e-11 away finds the item of 1.0, while the one 1e-9 away further down gets an item of
  // its own. The tolerance must stay between the two for both checks to hold.
  EXPECT_EQ(&cache.get(1.0 + 5e-11), &cache.items()[0]);
  cache.get(2.0).lines.push_back({0.0, 2.0});
  EXPECT_EQ(cache.items().size(), 2u);
  cache.get(1.0 + 1e-9);
  EXPECT_EQ(cache.items().size(), 3u);

  // With false the three items stay and the one of scale 1 loses its lists, though not its
  // composite value. The item of scale 2 keeps its line. With true the items themselves go.
  cache.clear(false);
  ASSERT_EQ(cache.items().size(), 3u);
  const QVDbFcfImpl::CacheItem& cleared = cache.items()[0];
  EXPECT_TRUE(cleared.lines.empty());
  EXPECT_TRUE(cleared.halfHeights.empty());
  EXPECT_TRUE(cleared.fragments.empty());
  EXPECT_EQ(cleared.composite, 1);
  EXPECT_EQ(cache.items()[1].lines.size(), 1u);
  cache.clear(true);
  EXPECT_TRUE(cache.items().empty());
}

// --- DWG

TEST_F(FcfTest, EveryVersionFilesTheFieldsAndAC1014TheHeightBesideThem) {
  QVDbFcf* fcf = add(QVDB::String(L"%%c0.2%%vA"));
  QVDbFcfImpl* impl = implOf(fcf);
  impl->setStoredLocation(QVGePoint3d(1, 2, 3));
  // The length of 2 is deliberate: the vector comes back as (0,2,0), so neither the DWG writer nor
  // the reader may bring it to unit length.
  impl->setStoredDirection(QVGeVector3d(0, 2, 0));
  impl->setNormal(QVGeVector3d(0, 0, -1));
  impl->setLegacyHeight(0.25);
  for (int version : {21, 22, 23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    const qvtest::Record record = qvtest::entityRecord(drawing, *fcf, version);
    auto fields = qvtest::kindFields(drawing, record);
    // Version 21 is the one value in the list that takes this branch. Its record starts with a
    // 16-bit zero, the height and a zero double, and these have to be read in that order before
    // the point, because the filer moves forward with each read.
    if (version <= 21) {
      EXPECT_EQ(fields->ReadInt16(), 0);
      EXPECT_EQ(fields->ReadDouble(), 0.25);
      EXPECT_EQ(fields->ReadDouble(), 0.0);
    }
    EXPECT_EQ(fields->ReadPoint3d(), QVGePoint3d(1, 2, 3));
    EXPECT_EQ(fields->ReadVector3d(), QVGeVector3d(0, 2, 0));
    EXPECT_EQ(fields->ReadR13Extrusion(), QVGeVector3d(0, 0, -1));
    EXPECT_EQ(fields->ReadString(), QVDB::String(L"%%c0.2%%vA"));
    EXPECT_EQ(fields->ReadHardPointerId(), drawing.standardDimStyle);
    // The sentinel stands right behind the last field. One field too many or too few in the writer
    // would shift it, so this read checks the length of the record as well as its contents.
    EXPECT_EQ(fields->ReadInt32(), qvtest::kRecordSentinel);

    // The target starts with an empty text and a filled cache, so the text must come out of the
    // record and the empty cache must be the reader's doing.
    QVDbFcf* back = add(QVDB::String());
    fillCache(implOf(back));
    bool whole = false;
    ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *back, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    const QVDbFcfImpl* read = implOf(back);
    EXPECT_EQ(read->storedLocation(), QVGePoint3d(1, 2, 3));
    EXPECT_EQ(read->storedDirection(), QVGeVector3d(0, 2, 0));
    EXPECT_EQ(read->normal(), QVGeVector3d(0, 0, -1));
    EXPECT_EQ(read->text(), QVDB::String(L"%%c0.2%%vA"));
    EXPECT_EQ(read->dimensionStyle(), drawing.standardDimStyle);
    // Versions after 21 have no place for the height: 0.25 goes in, but the tolerance read back
    // keeps its initial 0.0.
    EXPECT_EQ(read->legacyHeight(), version <= 21 ? 0.25 : 0.0);
    EXPECT_TRUE(read->cache().items().empty());
  }
}

TEST_F(FcfTest, TextsBeyondTheCodePageAreWrittenWithoutFailing) {
  // Code page 1252 has the letter U+00D8 but no Chinese characters. Versions 21 and 25 store text
  // in the code page and so need escapes for the latter, while version 33 stores Unicode and gives
  // them back unchanged.
  QVDbDatabaseImpl::getImpl(&drawing.db)->setDWGCODEPAGE(QVDB::CODE_PAGE_ANSI_1252);
  struct Case {
    const wchar_t* text;
    int version;
    const wchar_t* read;
  };
  const Case cases[] = {
      {L"\u00D8 0.1%%vA", 21, L"\u00D8 0.1%%vA"},
      {L"\u00D8 0.1%%vA", 33, L"\u00D8 0.1%%vA"},
      // The drawing's code page lacks them: escapes that the text's layout
      // reads as the characters.
      {L"\u6F22%%v\u5B57", 21, L"\\U+6F22%%v\\U+5B57"},
      {L"\u6F22%%v\u5B57", 25, L"\\U+6F22%%v\\U+5B57"},
      {L"\u6F22%%v\u5B57", 33, L"\u6F22%%v\u5B57"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    QVDbFcf* fcf = add(QVDB::String(c.text));
    QVDbFcf* back = add(QVDB::String());
    bool whole = false;
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *fcf, *back, c.version, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    EXPECT_EQ(implOf(back)->text(), QVDB::String(c.read));
  }
}

TEST_F(FcfTest, ACloningWriterTakesTheStylesTextStyleAlong) {
  // The cloning writer reaches the text style through the dimension style, so the dimension style
  // must point to one before the fields are written.
  drawing.dimStyle(drawing.standardDimStyle)->setDimtxsty(drawing.standardText);
  QVDbFcf* fcf = add();
  {
    qvtest::AnnouncingFiler filer(QVDB::kWblockCloneFiler);
    filer.setController(&drawing.controller(33));
    ASSERT_EQ(implOf(fcf)->dwgOutFields(&filer), QVDB::eOk);
    ASSERT_FALSE(filer.announced.empty());
    // Just the last announcement is compared, so references announced before it do not disturb the
    // check.
    EXPECT_EQ(filer.announced.back().first, drawing.standardText);
    EXPECT_EQ(filer.announced.back().second, QVDB::kHardPointerRef);
  }
  {
    // The same tolerance written by a copy filer announces nothing, which ties the additional
    // reference to the cloning filer type.
    qvtest::AnnouncingFiler filer(QVDB::kCopyFiler);
    filer.setController(&drawing.controller(33));
    ASSERT_EQ(implOf(fcf)->dwgOutFields(&filer), QVDB::eOk);
    EXPECT_TRUE(filer.announced.empty());
  }
  // The style id now leads to a text style record. To find the text style the cloning writer has
  // to open the record as a dimension style, and a record of another class makes it throw.
  implOf(fcf)->setDimensionStyle(drawing.standardText);
  qvtest::AnnouncingFiler filer(QVDB::kWblockCloneFiler);
  filer.setController(&drawing.controller(33));
  EXPECT_EQ(qvtest::thrownText([&] { implOf(fcf)->dwgOutFields(&filer); }),
            "expected to get a QVDbDimStyleTableRecord");
}

// --- DXF

TEST_F(FcfTest, DxfGroupsLeaveTheDefaultDirectionAndNormalOutOfAFile) {
  struct Case {
    const char* what;
    int version;
    QVDB::FilerType type;
    bool includeDefaults;
    QVGeVector3d normal;
    QVGeVector3d direction;
    Lines expected;
  };
  // The style is written by name, and the order counts because the lines are compared as a
  // sequence.
  const Lines head = {"100 String AcDbFcf", "3 String Standard", "10 Point3d 1,2,0", "1 String A%%vB"};
  const auto with = [&](Lines tail) {
    Lines all = head;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  const QVGeVector3d z(0, 0, 1);
  const QVGeVector3d x(1, 0, 0);
  // Two rows have no tail to add but differ: {} expects no groups at all, while with({}) still
  // expects the four lines of head. The bag filer row shows that such a filer gets both vectors
  // although defaults are not asked for.
  const Case cases[] = {
      {"AC1009 holds no tolerance", 16, QVDB::kFileFiler, false, z, x, {}},
      {"defaults left out", 33, QVDB::kFileFiler, false, z, x, with({})},
      {"defaults included", 33, QVDB::kFileFiler, true, z, x, with({"210 Vector3d 0,0,1", "11 Vector3d 1,0,0"})},
      {"other values", 23, QVDB::kFileFiler, false, QVGeVector3d(0, 0, -1), QVGeVector3d(0, 1, 0),
       with({"210 Vector3d 0,0,-1", "11 Vector3d 0,1,0"})},
      {"bag filer", 33, QVDB::kBagFiler, false, z, x, with({"210 Vector3d 0,0,1", "11 Vector3d 1,0,0"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbFcf* fcf = add(QVDB::String(L"A%%vB"));
    implOf(fcf)->setStoredLocation(QVGePoint3d(1, 2, 0));
    implOf(fcf)->setNormal(c.normal);
    implOf(fcf)->setStoredDirection(c.direction);
    RecordingDxfFiler filer(c.type);
    filer.m_includesDefaults = c.includeDefaults;
    filer.setController(&drawing.controller(c.version));
    ASSERT_EQ(implOf(fcf)->dxfOutFields(&filer), QVDB::eOk);
    // With nothing written there is no subclass marker to start from, so the empty case looks at
    // the recorded items themselves.
    if (c.expected.empty())
      EXPECT_TRUE(filer.items().empty());
    else
      EXPECT_EQ(linesFrom(filer.lines(), "100 String AcDbFcf"), c.expected);
  }
}

TEST_F(FcfTest, DxfGroupsAreReadIntoTheTolerance) {
  const QVDbObjectId framed = drawing.addDimStyle(L"Framed");
  // The style is asked for as FRAMED but was added as Framed, so names are matched without regard
  // to case. The normal (0,0,-3) must come back as (0,0,-1). Group 40 is not a tolerance's own
  // group, yet it must be consumed, or remaining() would not be 0.
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbFcf")), DxfItem::ofText(3, L"FRAMED"),
                           dxfTriple(10, "Point3d", 4, 5, 6), DxfItem::ofText(1, L"%%v1"),
                           dxfTriple(210, "Vector3d", 0, 0, -3), dxfTriple(11, "Vector3d", 0, 1, 0),
                           DxfItem::ofDouble(40, 9.0)});
  filer.setController(&drawing.controller(33));
  QVDbFcf* fcf = add(QVDB::String());
  fillCache(implOf(fcf));
  ASSERT_EQ(implOf(fcf)->dxfInFields(&filer), QVDB::eOk);
  EXPECT_EQ(filer.remaining(), 0u);
  EXPECT_EQ(implOf(fcf)->dimensionStyle(), framed);
  EXPECT_EQ(fcf->location(), QVGePoint3d(4, 5, 6));
  EXPECT_EQ(fcf->text(), QVDB::String(L"%%v1"));
  EXPECT_EQ(fcf->normal(), QVGeVector3d(0, 0, -1));
  EXPECT_EQ(fcf->direction(), QVGeVector3d(0, 1, 0));
  // A file's groups are stored directly.
  EXPECT_FALSE(implOf(fcf)->cache().items().empty());
}

TEST_F(FcfTest, ABagFilersPointAndDirectionGoThroughTheSetters) {
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbFcf")), dxfTriple(10, "Point3d", 4, 5, 6),
                           dxfTriple(11, "Vector3d", 0, 1, 0)},
                          QVDB::kBagFiler);
  filer.setController(&drawing.controller(33));
  QVDbFcf* fcf = add();
  // The groups hold no normal. Since setOrientation takes the normal and the direction together,
  // reading group 11 has to pass on the normal already there, and a value other than the default
  // shows that it does.
  implOf(fcf)->setNormal(QVGeVector3d(0, 0, -1));
  fillCache(implOf(fcf));
  ASSERT_EQ(implOf(fcf)->dxfInFields(&filer), QVDB::eOk);
  EXPECT_TRUE(implOf(fcf)->cache().items().empty());
  EXPECT_EQ(fcf->location(), QVGePoint3d(4, 5, 6));
  EXPECT_EQ(fcf->direction(), QVGeVector3d(0, 1, 0));
  EXPECT_EQ(fcf->normal(), QVGeVector3d(0, 0, -1));
}

TEST_F(FcfTest, AStyleNameTheDrawingLacksLeavesTheToleranceWithoutAStyle) {
  // Lines logged by an earlier test could satisfy the check at the end, so the log is emptied
  // first.
  qvtest::clearLoggedLines();
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbFcf")), DxfItem::ofText(3, L"Missing"),
                           DxfItem::ofText(1, L"A")});
  filer.setController(&drawing.controller(33));
  QVDbFcf* fcf = add();
  ASSERT_EQ(implOf(fcf)->dxfInFields(&filer), QVDB::eOk);
  // add() had set the Standard style, so a null id here means that the read removed it. An unknown
  // name is logged and is no error: the read still returns eOk and goes on to the text.
  EXPECT_TRUE(implOf(fcf)->dimensionStyle().isNull());
  EXPECT_EQ(fcf->text(), QVDB::String(L"A"));
  EXPECT_TRUE(qvtest::logged("core", "\"Missing\", which the drawing lacks"));
}

TEST_F(FcfTest, OutsideADrawingTheStyleNameIsIgnoredAndWithoutTheSubclassNothingIsRead) {
  {
    RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbFcf")), DxfItem::ofText(3, L"Standard"),
                             DxfItem::ofText(1, L"A")});
    // Neither the filer nor the tolerance has a database here, so there is nowhere to look the
    // name up. The groups after it must still be read.
    QVDbFcf fcf;
    ASSERT_EQ(implOf(&fcf)->dxfInFields(&filer), QVDB::eOk);
    EXPECT_TRUE(implOf(&fcf)->dimensionStyle().isNull());
    EXPECT_EQ(fcf.text(), QVDB::String(L"A"));
  }
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbOther")), DxfItem::ofText(1, L"A")});
  filer.setController(&drawing.controller(33));
  QVDbFcf* fcf = add(QVDB::String(L"kept"));
  ASSERT_EQ(implOf(fcf)->dxfInFields(&filer), QVDB::eOk);
  EXPECT_EQ(fcf->text(), QVDB::String(L"kept"));
  // Both items are still waiting: the foreign marker was handed back to the filer, so a later
  // reader can find it. The result is eOk all the same.
  EXPECT_EQ(filer.remaining(), 2u);
}

// --- XML

TEST_F(FcfTest, XmlDumpWritesTheStoredValuesInOrder) {
  QVDbFcf* fcf = add(QVDB::String(L"A%%vB"));
  implOf(fcf)->setStoredLocation(QVGePoint3d(1, 2, 3));
  implOf(fcf)->setStoredDirection(QVGeVector3d(0, 1, 0));
  qvtest::RecordingXmlFiler filer;
  fcf->WriteXmlDump(filer);
  const Lines lines = linesFrom(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDbFcf code=100");
  // The size is asserted first because the lines below are taken by position. The dump writes the
  // normal (0,0,1) although it is the default, unlike the DXF file groups.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 6),
            (Lines{"WriteSubclassMarker SubclassMarker=QvDbFcf code=100", "WriteString DimStyleName=Standard code=3",
                   "WritePoint3d Point=1,2,3 code=10", "WriteString Text=A%%vB code=1",
                   "WriteVector3d Normal=0,0,1 code=210", "WriteVector3d Direction=0,1,0 code=11"}));
  // The id depends on the drawing, so this line is checked for its name and not for its value.
  EXPECT_NE(lines[6].find("DimStyleId"), std::string::npos);
}

}  // namespace
