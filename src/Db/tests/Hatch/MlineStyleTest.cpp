// Multiline styles: names, elements kept by offset, the default style
// "Standard", its DWG record through a save of a new drawing, the flag bits
// DWG keeps swapped, element linetypes as handles or table indexes by
// version, the DXF element groups, and linetypes that are no record of the
// table written as Continuous.
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbMlineStyle.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbUtils.h>

#include "Database/DatabaseImpl.h"
#include "Hatch/DbMlineStyleImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/DrawingSaves.h"
#include "support/EntityDrawing.h"
#include "support/RecordStreams.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Reads the offsets in index order, so comparing the result checks both the values and the order
// in which the style keeps its elements.
std::vector<double> offsetsOf(const QVDbMlineStyle& style) {
  std::vector<double> offsets;
  for (int i = 0; i < style.numElements(); ++i) {
    double offset = 0;
    QVCmColor color;
    QVDbObjectId linetype;
    style.getElementAt(i, offset, color, linetype);
    offsets.push_back(offset);
  }
  return offsets;
}

// The styles of these tests are used without being added to a database, so SetUp registers the
// object classes itself.
class MlineStyles : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
};

// The lengths 31 and 32 sit on either side of the limit, and an empty name is accepted.
TEST_F(MlineStyles, NamesHaveAtMost31CharactersAndNoBlanks) {
  const struct {
    std::wstring name;
    QVDB::ErrorStatus status;
  } cases[] = {{std::wstring(31, L'A'), QVDB::eOk},
               {std::wstring(32, L'A'), QVDB::eInvalidInput},
               {L"TWO WORDS", QVDB::eInvalidInput},
               {L"", QVDB::eOk}};
  for (const auto& c : cases) {
    QVDbMlineStyle style;
    const QVDB::ErrorStatus status = style.setName(QVDB::String(c.name.c_str()));
    // Only success against failure is compared, so a refusal with an error other than
    // eInvalidInput passes too. The length in the message tells which name failed.
    EXPECT_EQ(status == QVDB::eOk, c.status == QVDB::eOk) << c.name.size();
    if (status == QVDB::eOk) {
      EXPECT_EQ(style.name(), QVDB::String(c.name.c_str()));
    }
  }
}

TEST_F(MlineStyles, SortedInsertsKeepOffsetsDescending) {
  QVDbMlineStyle style;
  QVCmColor color;
  // Inserted out of order on purpose: 0.0 comes last and has to land between the other two, at
  // index 1.
  for (double offset : {0.5, -0.5, 0.0})
    style.addElement(offset, color, QVDbObjectId(), true);
  EXPECT_EQ(offsetsOf(style), (std::vector<double>{0.5, 0.0, -0.5}));
  // A second element of an offset goes before the first.
  QVCmColor red;
  red.setColorIndex(1);
  // The new element takes index 1 and the older 0.0 moves to index 2. The colour set on the new
  // one is what tells the two equal offsets apart below.
  EXPECT_EQ(style.addElement(0.0, red, QVDbObjectId(), true), 1);
  double offset = 0;
  QVCmColor found;
  QVDbObjectId linetype;
  ASSERT_EQ(style.getElementAt(1, offset, found, linetype), QVDB::eOk);
  EXPECT_EQ(found.colorIndex(), 1);
  // The style now has four elements, at indexes 0 to 3, so 4 is the first index that has to be
  // refused.
  EXPECT_NE(style.getElementAt(4, offset, found, linetype), QVDB::eOk);
}

// The style is created with a null linetype id, which must not stop it from getting its elements.
TEST_F(MlineStyles, TheDefaultStyleHasTwoElementsByLayer) {
  const QVDbObjectId linetype;
  std::unique_ptr<QVDbMlineStyle> style(QVDbUtils::createDefaultMlineStyle(linetype));
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->name(), QVDB::String(L"Standard"));
  // The new style is not yet in a database, so the unique_ptr owns and deletes it.
  EXPECT_FALSE(style->isDBRO());
  EXPECT_EQ(offsetsOf(*style), (std::vector<double>{0.5, -0.5}));
  for (int i = 0; i < 2; ++i) {
    double offset = 0;
    QVCmColor color;
    QVDbObjectId found;
    style->getElementAt(i, offset, color, found);
    EXPECT_TRUE(color.isByLayer()) << i;
  }
}

// The default style of a new drawing, saved and read back: its elements,
// their linetype (a handle from AC1032, an index into the linetype table
// before) and its fill.
class MlineStyleSaves : public qvtest::DrawingSaves {
 protected:
  MlineStyleSaves() : DrawingSaves("qv_mlinestyle_") {}
};

// Changes the current multiline style of a new drawing, saves the drawing in the version under
// test and reads it into a second database. The style is found again through the header's
// m_CMLSTYLE, so the test also needs that reference to survive the save.
TEST_P(MlineStyleSaves, TheStandardStyleReadsBackWhole) {
  const char* version = GetParam().version.c_str();
  QVDbDatabase db(true, false);
  QVDbDatabaseHeader& header = QVDbDatabaseImpl::getImpl(&db)->header();
  auto* style = header.m_CMLSTYLE.openObject<QVDbMlineStyle>(QVDB::kForWrite);
  ASSERT_NE(style, nullptr);
  // The public setters are not implemented: the filled flag and the second
  // element's linetype are set on the data.
  QVDbMlineStyleImpl* data = QVDbMlineStyleImpl::getImpl(style);
  // Added with |= so that flags the style already has stay as they are.
  data->m_flags |= QVDbMlineStyleImpl::kFilled;
  // The first element keeps ByLayer. With two different linetypes, a reader that gave both
  // elements the same one or exchanged them would fail.
  data->m_segments[1].m_linetypeId = db.continuousLinetype();
  const std::filesystem::path file = dir / "styles.dwg";
  const auto saveVersion = static_cast<QVDB::AcDbDwgVersion>(QVDbDatabaseImpl::FileVersionFromString(version));
  ASSERT_EQ(db.WriteFile(file.wstring().c_str(), 0, saveVersion), QVDB::eOk);

  // Built with false where the first database was built with true: this one is filled by ReadFile
  // and needs no default contents.
  QVDbDatabase copy(false, false);
  ASSERT_EQ(copy.ReadFile(file.wstring().c_str()), QVDB::eOk);
  auto* back = QVDbDatabaseImpl::getImpl(&copy)->header().m_CMLSTYLE.openObject<QVDbMlineStyle>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->name(), QVDB::String(L"Standard"));
  EXPECT_TRUE(back->filled());
  EXPECT_EQ(offsetsOf(*back), (std::vector<double>{0.5, -0.5}));
  // The expected ids come from the copy, not from the saved database, because an object id belongs
  // to the database that holds the object.
  const struct {
    int index;
    QVDbObjectId linetype;
  } elements[] = {{0, copy.getLinetypeByLayerId()}, {1, copy.continuousLinetype()}};
  for (const auto& e : elements) {
    double offset = 0;
    QVCmColor color;
    QVDbObjectId linetype;
    ASSERT_EQ(back->getElementAt(e.index, offset, color, linetype), QVDB::eOk);
    // Two null ids would compare equal, so a linetype missing from the copy could pass the next
    // check without this one.
    EXPECT_FALSE(e.linetype.isNull());
    EXPECT_EQ(linetype, e.linetype) << e.index;
  }
}

// Sets the version and leaves the other fields of the drawing at their defaults, since this suite
// depends on nothing else.
qvtest::Drawing versionOnly(const char* version) {
  qvtest::Drawing drawing;
  drawing.version = version;
  return drawing;
}

// The first two versions save linetypes as table indexes and AC1032 as handles, so both forms go
// through a whole file. The version also serves as the test name, which gtest limits to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Versions, MlineStyleSaves,
                         ::testing::Values(versionOnly("AC1018"), versionOnly("AC1024"), versionOnly("AC1032")),
                         [](const ::testing::TestParamInfo<qvtest::Drawing>& info) { return info.param.version; });

// --- records and groups of a style in a drawing with its linetype table

class MlineStyleFiling : public ::testing::Test {
 protected:
  // The style joins the database of the fixture, which also holds the linetype table that indexes
  // are looked up in. Written and read styles share it, so their linetype ids can be compared
  // directly.
  QVDbMlineStyle* add() {
    auto* style = new QVDbMlineStyle;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, style, drawing.root->objectId()), QVDB::eOk);
    return style;
  }
  // Runs the style's own dwgOutFields on a stream of the given version, without a whole file. The
  // ASSERT works here because the lambda returns void; on failure it leaves the lambda, not the
  // test.
  qvtest::Record record(QVDbMlineStyle* style, int version) {
    return qvtest::writeRecord(drawing.db, version, [&](QVDwgFileSplitStream& s) {
      ASSERT_EQ(QVDbMlineStyleImpl::getImpl(style)->dwgOutFields(&s), QVDB::eOk);
    });
  }
  // Reads into a newly added style, so nothing can be left over from the one that was written. The
  // controller is chosen by the record's own version, because the layout of an element depends on
  // it.
  QVDbMlineStyle* readBack(const qvtest::Record& record) {
    QVDbMlineStyle* back = add();
    auto s = qvtest::readRecord(record, drawing.controller(record.version));
    EXPECT_EQ(QVDbMlineStyleImpl::getImpl(back)->dwgInFields(s.get()), QVDB::eOk);
    return back;
  }
  qvtest::EntityDrawing drawing;
};

// Each bit is tested alone, first through flagsToDwg and then through a full record. For example
// 0x20 in memory is stored as 0x40 and comes back as 0x20, while 0x10 and 0x100 keep their place.
TEST_F(MlineStyleFiling, DwgSwapsTheBitsOfEachPairAndDropsTheOthers) {
  const struct {
    std::uint16_t memory;
    std::uint16_t dwg;
  } cases[] = {{0x1, 0x2},     {0x2, 0x1},     {0x10, 0x10},   {0x20, 0x40}, {0x40, 0x20},
               {0x100, 0x100}, {0x200, 0x400}, {0x400, 0x200}, {0x8, 0x0},   {0x8000, 0x0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.memory);
    EXPECT_EQ(QVDbMlineStyleImpl::flagsToDwg(c.memory), c.dwg);
    QVDbMlineStyle* style = add();
    QVDbMlineStyleImpl::getImpl(style)->m_flags = c.memory;
    QVDbMlineStyle* back = readBack(record(style, 33));
    // 0x773 is the sum of the eight bits that DWG keeps: 0x3 + 0x70 + 0x700. For 0x8 and 0x8000
    // the result is 0, so they are lost in the record.
    EXPECT_EQ(QVDbMlineStyleImpl::getImpl(back)->m_flags, c.memory & 0x773);
  }
}

TEST_F(MlineStyleFiling, LinetypesAreHandlesFromAc1032AndIndexesBefore) {
  const QVDbObjectId dashed = drawing.addLinetype(L"DASHED");
  // 22, 25 and 31 go through table indexes and 33 through handles; the ids read back have to be
  // the same either way.
  for (int version : {22, 25, 31, 33}) {
    SCOPED_TRACE(version);
    QVDbMlineStyle* style = add();
    style->addElement(0.5, QVCmColor(), dashed, false);
    style->addElement(-0.5, QVCmColor(), drawing.continuous, false);
    QVDbMlineStyle* back = readBack(record(style, version));
    ASSERT_EQ(back->numElements(), 2);
    double offset = 0;
    QVCmColor color;
    QVDbObjectId linetype;
    back->getElementAt(0, offset, color, linetype);
    EXPECT_EQ(linetype, dashed);
    back->getElementAt(1, offset, color, linetype);
    EXPECT_EQ(linetype, drawing.continuous);
  }
  // An index outside the table reads as Continuous.
  const qvtest::Record outside = qvtest::writeRecord(drawing.db, 31, [&](QVDwgFileSplitStream& s) {
    QVDbMlineStyle* style = add();
    // The qualified call writes just the part common to all objects; the plain virtual call would
    // add the style's real fields ahead of those written below.
    ASSERT_EQ(QVDbMlineStyleImpl::getImpl(style)->QVDbObjectImpl::dwgOutFields(&s), QVDB::eOk);
    s.WriteString(QVDB::String(L"X"));
    s.WriteString(QVDB::String());
    s.WriteInt16(0);
    QVCmColor().dwgOut(&s);
    s.WriteDouble(1.0);
    s.WriteDouble(1.0);
    // The element count. One element follows: its offset 0.25, its colour and its linetype index.
    s.WriteUInt8(1);
    s.WriteDouble(0.25);
    QVCmColor().dwgOut(&s);
    s.WriteInt16(999);
  });
  QVDbMlineStyle* back = readBack(outside);
  ASSERT_EQ(back->numElements(), 1);
  double offset = 0;
  QVCmColor color;
  QVDbObjectId linetype;
  back->getElementAt(0, offset, color, linetype);
  EXPECT_EQ(offset, 0.25);
  EXPECT_EQ(linetype, drawing.continuous);
}

TEST_F(MlineStyleFiling, ALinetypeOfNoTableRecordIsSavedAsContinuous) {
  // A layer id is valid and not null but leads to no linetype record, so a check for null alone
  // would let it through.
  const QVDbObjectId layer = drawing.addLayer(L"NOT_A_LINETYPE");
  QVDbMlineStyle* style = add();
  style->addElement(0.5, QVCmColor(), layer, false);
  // Clearing the log first makes sure that the message found below comes from this save.
  qvtest::clearLoggedLines();
  QVDbMlineStyle* back = readBack(record(style, 31));
  double offset = 0;
  QVCmColor color;
  QVDbObjectId linetype;
  back->getElementAt(0, offset, color, linetype);
  EXPECT_EQ(linetype, drawing.continuous);
  EXPECT_TRUE(qvtest::logged("core", "saved as Continuous"));

  qvtest::RecordingDxfFiler filer;
  filer.setController(&drawing.controller(33));
  // Cleared again, or the message of the DWG save would satisfy the check on the DXF one.
  qvtest::clearLoggedLines();
  ASSERT_EQ(QVDbMlineStyleImpl::getImpl(style)->dxfOutFields(&filer), QVDB::eOk);
  // The style has one element and its linetype is the last group written, so the last line shows
  // the name that was saved.
  EXPECT_EQ(filer.lines().back(), "6 Name Continuous");
  EXPECT_TRUE(qvtest::logged("core", "saved as Continuous"));
}

// Group 49 starts a new element, and the groups after it belong to that element until the next 49.
// This gives group 62 two meanings: before the elements it is the fill colour (3), after a 49 the
// colour of that element (1 or 2). A colour or linetype left out falls back to its default instead
// of carrying over.
TEST_F(MlineStyleFiling, DxfElementGroupsReadOneElementPerOffset) {
  const QVDbObjectId dashed = drawing.addLinetype(L"DASHED");
  using qvtest::DxfItem;
  qvtest::RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbMlineStyle")),
                                   DxfItem::ofText(2, QVDB::String(L"  Thin ")),
                                   DxfItem::ofInt(70, 0x111, "Int16"),
                                   DxfItem::ofText(3, QVDB::String(L"for walls")),
                                   DxfItem::ofInt(62, 3, "Int16"),
                                   // Angles as the filer's angle reads give them.
                                   DxfItem::ofDouble(51, 1.5707963267948966),
                                   DxfItem::ofDouble(52, 0.7853981633974483),
                                   DxfItem::ofInt(71, 3, "Int16"),
                                   DxfItem::ofDouble(49, -0.5),
                                   DxfItem::ofInt(62, 1, "Int16"),
                                   DxfItem::ofText(6, QVDB::String(L"DASHED")),
                                   // No linetype: Continuous, not the one before.
                                   DxfItem::ofDouble(49, 0.5),
                                   DxfItem::ofInt(62, 2, "Int16"),
                                   // No colour either: by block.
                                   DxfItem::ofDouble(49, 0.0)});
  filer.setController(&drawing.controller(33));
  QVDbMlineStyle* style = add();
  ASSERT_EQ(QVDbMlineStyleImpl::getImpl(style)->dxfInFields(&filer), QVDB::eOk);
  // The last element consists of its offset alone and ends with the data, so the reader has to
  // finish it there, with every item used.
  EXPECT_EQ(filer.remaining(), 0u);
  // Leading blanks are dropped and the trailing one stays.
  EXPECT_EQ(style->name(), QVDB::String(L"Thin "));
  EXPECT_EQ(std::wstring(style->description()), L"for walls");
  // 0x111 consists of 0x1, 0x10 and 0x100, read as filled, start square cap and end square cap.
  // 0x2 is not set, so there are no miters.
  EXPECT_TRUE(style->filled());
  EXPECT_TRUE(style->startSquareCap());
  EXPECT_TRUE(style->endSquareCap());
  EXPECT_FALSE(style->showMiters());
  EXPECT_EQ(style->fillColor().colorIndex(), 3);
  EXPECT_DOUBLE_EQ(style->startAngle(), 1.5707963267948966);
  EXPECT_DOUBLE_EQ(style->endAngle(), 0.7853981633974483);
  // Sorted by offset, the largest first.
  const struct {
    double offset;
    short color;
    QVDbObjectId linetype;
  } elements[] = {{0.5, 2, drawing.continuous}, {0.0, 0, drawing.continuous}, {-0.5, 1, dashed}};
  ASSERT_EQ(style->numElements(), 3);
  for (int i = 0; i < 3; ++i) {
    double offset = 0;
    QVCmColor color;
    QVDbObjectId linetype;
    ASSERT_EQ(style->getElementAt(i, offset, color, linetype), QVDB::eOk);
    EXPECT_EQ(offset, elements[i].offset) << i;
    EXPECT_EQ(color.colorIndex(), elements[i].color) << i;
    EXPECT_EQ(linetype, elements[i].linetype) << i;
  }

  qvtest::RecordingXmlFiler xml;
  style->WriteXmlDump(xml);
  // The dump keeps radians.
  std::vector<std::string> angles;
  for (const std::string& line : xml.lines())
    if (line.find("Angle=") != std::string::npos)
      angles.push_back(line);
  // The dump prints 17 significant digits, so the end angle reads 0.78539816339744828 although the
  // same double was written above as 0.7853981633974483.
  EXPECT_EQ(angles, (std::vector<std::string>{"WriteDouble StartAngle=1.5707963267948966 code=51",
                                              "WriteDouble EndAngle=0.78539816339744828 code=52"}));
}

}  // namespace
