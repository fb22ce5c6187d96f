// Single-line and multi-line texts in the XML form: the single-line text's
// setters (shared elevation, oblique limit) against the multi-line text's
// raw values, planes and mirror flags kept, styles by handle, and the
// column settings.
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbText.h>

#include "Entities/DbTextImpl.h"
#include "Text/DbMTextImpl.h"
#include "QvXmlFiles.h"
#include "support/TestObjects.h"
#include "support/XmlDumps.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::objectAt;
using qvtest::objectElement;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// The one text style the loads below can refer to: record 0x40 inside style table 0x3. Both
// loaders put this table into the drawing, so a child such as a TextStyleId of 0x40 has a real
// record to resolve to.
const std::string kStyles = objectElement("QvDbTextStyleTable", 0x3, 0,
                                    objectElement("QvDbTextStyleTableRecord", 0x40, 0x3, "<Name value=\"Other\"/>"));

// Reads a drawing whose one given entity is a text with handle 0x30, owner 0x1F and the given
// children. A failed read is recorded but does not stop here. Null comes back when 0x30 is missing
// or of another class, so callers assert on the result before using it. The result belongs to an
// object of db and must not be used after db is gone.
QVDbTextImpl* loadText(QVDbDatabase& db, const std::string& children) {
  EXPECT_EQ(readXmlText(db, xmlDrawing(objectElement("QvDbText", 0x30, 0x1F, children), "", kStyles)), QVDB::eOk);
  auto* text = dynamic_cast<QVDbText*>(objectAt(db, 0x30));
  return text != nullptr ? QVDbTextImpl::getImpl(text) : nullptr;
}

// Works as loadText does, with the same handle, owner and style table, but for a multi-line text.
// The two differ in the element name and the class cast, so the tests can set the same children
// against both kinds of text.
QVDbMTextImpl* loadMText(QVDbDatabase& db, const std::string& children) {
  EXPECT_EQ(readXmlText(db, xmlDrawing(objectElement("QvDbMText", 0x30, 0x1F, children), "", kStyles)), QVDB::eOk);
  auto* text = dynamic_cast<QVDbMText*>(objectAt(db, 0x30));
  return text != nullptr ? QVDbMTextImpl::getImpl(text) : nullptr;
}

// A single-line text has one elevation for both its points, so the z read last wins for both. With
// Position z 2 and then AlignmentPoint z 5, the points end as (1, 2, 5) and (3, 4, 5). In the
// reverse order both get z 2. The x and y of each point stay as read.
TEST(XmlTexts, TheElevationIsThatOfThePointReadLast) {
  struct Case {
    std::string children;
    double elevation;
  };
  const Case cases[] = {
      {"<Position x=\"1\" y=\"2\" z=\"2\"/><AlignmentPoint x=\"3\" y=\"4\" z=\"5\"/>", 5.0},
      {"<AlignmentPoint x=\"3\" y=\"4\" z=\"5\"/><Position x=\"1\" y=\"2\" z=\"2\"/>", 2.0},
  };
  for (const Case& c : cases) {
    QVDbDatabase db(false, true);
    QVDbTextImpl* text = loadText(db, c.children);
    ASSERT_NE(text, nullptr);
    EXPECT_DOUBLE_EQ(text->elevation(), c.elevation) << c.children;
    EXPECT_EQ(text->ocsPosition(), QVGePoint3d(1, 2, c.elevation));
    EXPECT_EQ(text->ocsAlignmentPoint(), QVGePoint3d(3, 4, c.elevation));
  }
}

// The value passes through a limit instead of being stored raw: 1.6 is refused and becomes 0,
// while -1.4 is taken. The last case is a full turn plus 0.3, so it comes out as 0.3.
TEST(XmlTexts, TheObliqueAngleGoesThroughItsLimit) {
  struct Case {
    const char* value;
    double oblique;
  };
  // An angle the limit takes stays the very value read; one beyond a turn
  // is reduced into it.
  const Case cases[] = {{"0.5", 0.5},
                        {"1.6", 0.0},
                        {"-1.4", -1.4},
                        {"-0.26179938779914941", -0.26179938779914941},
                        {"6.5831853071795862", 0.3}};
  for (const Case& c : cases) {
    QVDbDatabase db(false, true);
    QVDbTextImpl* text = loadText(db, std::string("<Oblique value=\"") + c.value + "\"/>");
    ASSERT_NE(text, nullptr);
    // Taking a whole turn off leaves a rounding error, so the reduced angle is compared with a
    // tolerance. The other cases must match to the last bit, which shows that an accepted angle
    // goes through no arithmetic that changes it. Comparing with 0.3 is exact here because the
    // table holds the same literal.
    if (c.oblique == 0.3)
      EXPECT_NEAR(text->oblique(), c.oblique, 1e-12) << c.value;
    else
      EXPECT_EQ(text->oblique(), c.oblique) << c.value;
  }
}

TEST(XmlTexts, OtherPlanesMirrorFlagsAndTheLaterStringAreKept) {
  QVDbDatabase db(false, true);
  // The Text element comes twice to show that the later one replaces the earlier and is not
  // appended to it. GenerationFlags 6 is 2 + 4, two separate bits, and both mirror flags must come
  // out set.
  QVDbTextImpl* text = loadText(
      db,
      "<Text value=\"first\"/><Text value=\"second\"/><Height value=\"2.5\"/><Angle value=\"0.75\"/>"
      "<WidthFactor value=\"0.8\"/><HorizontalMode value=\"4\"/><VerticalMode value=\"2\"/>"
      "<GenerationFlags value=\"6\"/><Normal x=\"0\" y=\"0\" z=\"-1\"/><Thickness value=\"3\"/>"
      "<TextStyleId handle=\"0x40\"/>");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::wstring(text->textString().c_str()), L"second");
  EXPECT_DOUBLE_EQ(text->height(), 2.5);
  EXPECT_DOUBLE_EQ(text->rotation(), 0.75);
  EXPECT_DOUBLE_EQ(text->widthFactor(), 0.8);
  EXPECT_EQ(text->horizontalMode(), 4);
  EXPECT_EQ(text->verticalMode(), 2);
  EXPECT_TRUE(text->isMirroredInX());
  EXPECT_TRUE(text->isMirroredInY());
  EXPECT_EQ(text->normal(), QVGeVector3d(0, 0, -1));
  EXPECT_DOUBLE_EQ(text->thickness(), 3.0);
  // Compares the opened object, not the handle number, so the stored id must really lead to the
  // style record that was read from the table.
  EXPECT_EQ(text->storedTextStyleId().openObject(QVDB::kForRead), objectAt(db, 0x40));
}

TEST(XmlTexts, AZeroStyleHandleClearsASingleLineTextsStyleButNotAMultiLineTexts) {
  {
    QVDbDatabase db(false, true);
    // The style is set to 0x40 first, so that a null id at the end proves the zero handle cleared
    // it; without that step a reader ignoring both handles would pass too. The Text element
    // without a value must give an empty string.
    QVDbTextImpl* text = loadText(db, "<TextStyleId handle=\"0x40\"/><TextStyleId handle=\"0x0\"/><Text/>");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->storedTextStyleId().isNull());
    EXPECT_TRUE(text->textString().isEmpty());
  }
  {
    QVDbDatabase db(false, true);
    // The same two elements as for the single-line text, with the opposite result: the zero handle
    // is passed over and the style read before it stays.
    QVDbMTextImpl* text = loadMText(db, "<TextStyleId handle=\"0x40\"/><TextStyleId handle=\"0x0\"/>");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->storedTextStyleId().openObject(QVDB::kForRead), objectAt(db, 0x40));
  }
}

TEST(XmlMTexts, ValuesAreStoredRawWithoutTheSetters) {
  QVDbDatabase db(false, true);
  // Several values are chosen so that a setter which normalizes or checks its input would show.
  // The normal has length 2 and the X direction length 3, and both must keep those lengths.
  // TextStyleName has no check of its own below; it is here so that the load must end with eOk in
  // its presence.
  QVDbMTextImpl* text = loadMText(
      db,
      "<Location x=\"1\" y=\"2\" z=\"3\"/><Normal x=\"0\" y=\"0\" z=\"2\"/><XDir x=\"0\" y=\"3\" z=\"0\"/>"
      "<Height value=\"2\"/><RefRectWidth value=\"10\"/><RefRectHeight value=\"4\"/><AttachPt value=\"12\"/>"
      "<DrawDir value=\"9\"/><BoxHeight value=\"5\"/><BoxWidth value=\"6\"/><Text value=\"{\\fArial;x}\"/>"
      "<LinespacingStyle value=\"2\"/><LinespacingFactor value=\"1.5\"/><BackgroundFlags value=\"3\"/>"
      "<BackgroundScaleFactor value=\"1.25\"/><BackgroundColor value=\"0xC2FF0000\"/>"
      "<TextStyleName value=\"ignored\"/>");
  ASSERT_NE(text, nullptr);
  const QVMTextRendererData& r = text->renderer();
  EXPECT_EQ(r.Location, QVGePoint3d(1, 2, 3));
  // Neither made unit nor tested.
  EXPECT_EQ(text->normal(), QVGeVector3d(0, 0, 2));
  EXPECT_EQ(r.XDir, QVGeVector3d(0, 3, 0));
  EXPECT_DOUBLE_EQ(r.Height, 2.0);
  EXPECT_DOUBLE_EQ(r.RefRectWidth, 10.0);
  EXPECT_DOUBLE_EQ(r.RefRectHeight, 4.0);
  // Codes beyond the engine's range, as read.
  EXPECT_EQ(r.AttachPt, 12);
  EXPECT_EQ(r.DrawDir, 9);
  EXPECT_DOUBLE_EQ(r.BoxHeight, 5.0);
  EXPECT_DOUBLE_EQ(r.BoxWidth, 6.0);
  // The braces and the font code are part of the stored string. They come back character for
  // character, neither interpreted nor stripped.
  EXPECT_EQ(std::wstring(r.Contents.c_str()), L"{\\fArial;x}");
  EXPECT_EQ(r.LineSpacingStyle, 2);
  EXPECT_DOUBLE_EQ(r.LineSpacingFactor, 1.5);
  EXPECT_EQ(text->background().BackgroundFlags, 3);
  EXPECT_DOUBLE_EQ(text->background().BackgroundScaleFactor, 1.25);
  EXPECT_EQ(text->background().BackgroundColor.color(), 0xC2FF0000u);
}

TEST(XmlMTexts, ABackgroundColourOfNoKnownMethodIsKeptAndTheLoadGoesOn) {
  // A DXF read keeps such words; the dump of one must read back.
  QVDbDatabase db(false, true);
  // The top byte of this word is zero, where the colour in the test above has 0xC2. The loader
  // helper expects eOk, so the odd colour must not end the read, and the whole word is then
  // compared.
  QVDbMTextImpl* text = loadMText(db, "<BackgroundColor value=\"0xC8C8C8\" method=\"0x0\" index=\"0x0\"/>");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->background().BackgroundColor.color(), 0xC8C8C8u);
}

// NumColumns says 3 but two ColHeight elements follow. The list must have the two heights really
// read, while NumColumns stays 3, so neither is derived from the other. Type 0 is stored although
// other column settings come with it.
TEST(XmlMTexts, ColumnSettingsCountOnlyHintAndTheTypeIsStoredAsIs) {
  QVDbDatabase db(false, true);
  QVDbMTextImpl* text =
      loadMText(db,
                "<RefRectWidth value=\"10\"/><ColumnsData><ColumnType value=\"0\"/><NumColumns value=\"3\"/>"
                "<AutoHeight value=\"1\"/><FlowReversed value=\"1\"/><Gutter value=\"0.5\"/>"
                "<ColWidth value=\"4\"/><ColHeight value=\"7\"/><ColHeight value=\"8\"/>"
                "<ColActWidth value=\"99\"/></ColumnsData>");
  ASSERT_NE(text, nullptr);
  const QVColumnsData& columns = text->columns();
  EXPECT_EQ(columns.ColumnType, 0);
  EXPECT_EQ(columns.NumColumns, 3);
  // An assertion and not an expectation, because the next line indexes the list and must not run
  // on a shorter one.
  ASSERT_EQ(columns.ColHeight.size(), 2u);
  EXPECT_DOUBLE_EQ(columns.ColHeight[1], 8.0);
  // The measured widths come back as well.
  ASSERT_EQ(columns.ColActWidth.size(), 1u);
  EXPECT_DOUBLE_EQ(columns.ColActWidth[0], 99.0);
  EXPECT_TRUE(columns.AutoHeight);
  EXPECT_TRUE(columns.FlowReversed);
  EXPECT_DOUBLE_EQ(columns.Gutter, 0.5);
  EXPECT_DOUBLE_EQ(columns.ColWidth, 4.0);
  // The column-type setter would have changed the defined width.
  EXPECT_DOUBLE_EQ(text->renderer().RefRectWidth, 10.0);
}

TEST(XmlTexts, AMultiLineTextKeepsItsStoredBox) {
  // As after a DWG or DXF read: the box stands until the text changes, and
  // no layout of the contents replaces it.
  QVDbDatabase db(false, true);
  // The box height of 0.262 is far below the text height of 2.5, so measuring the contents would
  // not arrive at it by chance.
  QVDbMTextImpl* impl = loadMText(db, "<Location x=\"0\" y=\"0\" z=\"0\"/><Height value=\"2.5\"/>"
                                      "<RefRectWidth value=\"40\"/><BoxHeight value=\"0.262\"/>"
                                      "<BoxWidth value=\"1.5\"/><Text value=\"A text of some length\"/>");
  ASSERT_NE(impl, nullptr);
  auto* text = dynamic_cast<QVDbMText*>(objectAt(db, 0x30));
  ASSERT_NE(text, nullptr);
  // Asked through the public class, where a layout could step in, and not through the stored
  // fields. Exact equality is meant: the numbers must be those of the file.
  EXPECT_EQ(text->actualHeight(), 0.262);
  EXPECT_EQ(text->actualWidth(), 1.5);
}

TEST(XmlTexts, CharactersXmlCannotCarryComeBack) {
  qvtest::registerObjectClasses();
  QVDbDatabase db;
  auto* space = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForWrite));
  auto* text = new QVDbMText;
  space->appendAcDbEntity(text);
  // The literal is split after \x01 because a hex escape takes in all hex digits that follow, and
  // d, e and f would become part of it. The \U+0041 is plain text with a doubled backslash; it
  // must come back as those characters and not as the letter A.
  const QVDB::String contents(L"A: abc\x01" L"def \\U+0041 back\\slash");
  text->setContents(contents.c_str());
  // Taken after the text was appended to model space, since an object gets its handle when it
  // joins a database. The handle is the link between the two databases.
  const std::uint64_t handle = qvtest::handleOf(text->objectId());
  const qvtest::TempDir dir;
  const qvtest::DumpFiles files = qvtest::writeDump(db, dir.path());
  const std::string root = files.root();
  QVDbDatabase loaded(false, true);
  ASSERT_EQ(loaded.ReadFile(std::wstring(root.begin(), root.end()).c_str()), QVDB::eOk);
  auto* read = dynamic_cast<QVDbMText*>(objectAt(loaded, handle));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(std::wstring(read->contents().c_str()), std::wstring(text->contents().c_str()));
  // Equality alone would also hold if the control character had been lost from both texts, so its
  // presence is checked separately.
  EXPECT_NE(std::wstring(read->contents().c_str()).find(L'\x01'), std::wstring::npos);
}

// The text is given no alignment mode, so the alignment point does not place it. The point must
// still survive the dump and the read instead of being dropped or reset.
TEST(XmlTexts, ALeftAlignedTextKeepsTheAlignmentPointItsFileGave) {
  qvtest::registerObjectClasses();
  QVDbDatabase db;
  auto* space = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForWrite));
  auto* text = new QVDbText;
  space->appendAcDbEntity(text);
  text->setPosition(QVGePoint3d(1, 2, 0));
  // Set on the implementation object, to a point away from the origin, so that an alignment point
  // left at zero after the read would fail. Its z is that of the position, which keeps the shared
  // elevation at 0.
  QVDbTextImpl::getImpl(text)->setOcsAlignmentPoint(QVGePoint3d(1, 2, 0));
  const std::uint64_t handle = qvtest::handleOf(text->objectId());
  const qvtest::TempDir dir;
  const std::string root = qvtest::writeDump(db, dir.path()).root();
  QVDbDatabase loaded(false, true);
  ASSERT_EQ(loaded.ReadFile(std::wstring(root.begin(), root.end()).c_str()), QVDB::eOk);
  auto* read = dynamic_cast<QVDbText*>(objectAt(loaded, handle));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(QVDbTextImpl::getImpl(read)->ocsAlignmentPoint(), QVGePoint3d(1, 2, 0));
}

}  // namespace
