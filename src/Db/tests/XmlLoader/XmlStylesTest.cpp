// Styles in the XML form: multiline style elements in file order, each kept
// whatever its linetype; table styles' own and row cell styles by id, the
// standard three always there; detail and section view style handles that
// keep or clear, widened values; the 58 visual style properties with their
// operations by position.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDetailViewStyle.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbMLeaderStyle.h>
#include <QV/Db/DbMlineStyle.h>
#include <QV/Db/DbSectionViewStyle.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/DbTableStyle.h>
#include <QV/Db/DbVisualStyle.h>

#include "Dictionaries/DbDetailViewStyleImpl.h"
#include "Dictionaries/DbVisualStyleImpl.h"
#include "Hatch/DbMlineStyleImpl.h"
#include "Leaders/DbMLeaderStyleImpl.h"
#include "Objects/DbObjectImpl.h"
#include "Rendering/DbSectionViewStyleImpl.h"
#include "Table/DbTableStyleImpl.h"
#include "QvRecordingXmlFiler.h"
#include "QvTestData.h"
#include "support/XmlLoading.h"
#include "support/XmlReadBack.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

using qvtest::handleOf;
using qvtest::objectAt;
using qvtest::objectAttributes;
using qvtest::objectElement;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// The text goes into the attribute unescaped, so a caller has to write XML entities itself, as the
// detail view test does with "%&lt;AcVar&gt;%".
std::string value(const char* name, const std::string& v) { return std::string("<") + name + " value=\"" + v + "\"/>"; }
// The handle is passed as text with its 0x prefix; "0x0" is the null handle, which some elements
// take as a clear and others pass over.
std::string handle(const char* name, const char* h) { return std::string("<") + name + " handle=\"" + h + "\"/>"; }
// An element that is present but has no value attribute. The tests keep this apart from an element
// left out: the first mostly reads as zero or false, the second leaves what a new style has.
std::string bare(const char* name) { return std::string("<") + name + "/>"; }
// Children are joined as given, so the order in which a test concatenates them is the order in
// which the loader meets them.
std::string element(const char* name, const std::string& children) {
  return std::string("<") + name + ">" + children + "</" + name + ">";
}

// A drawing whose named-objects dictionary (0xC) holds the style element
// `name` of handle 0x30 under "S".
std::string drawing(const char* name, const std::string& children, const std::string& attributes = std::string()) {
  // Without attributes objectElement supplies the usual ones for handle 0x30 owned by 0xC. With
  // attributes the caller's string is used whole, so it must carry handle and owner itself, or the
  // lookup at 0x30 finds no style.
  const std::string object =
      attributes.empty() ? objectElement(name, 0x30, 0xC, children)
                         : std::string("<") + name + " " + attributes + ">" + children + "</" + name + ">";
  // The style element stands inside the dictionary's Item, so reading the dictionary entry is what
  // brings the style in. The dictionary itself has owner 0.
  return xmlDrawing("", "", objectElement("QvDbDictionary", 0xC, 0, "<Item key=\"S\">" + object + "</Item>"));
}

// Reads a drawing holding one style and returns its implementation. Null stands for three failures
// alike: the read did not return eOk, there is no object at 0x30, or the object is of another
// class. The callers' ASSERT_NE therefore covers them all. The result points into an object of db,
// so db must outlive it. Object and Impl cannot be deduced from the arguments and have to be named
// in the call.
template <class Object, class Impl>
Impl* load(QVDbDatabase& db, const char* name, const std::string& children) {
  if (readXmlText(db, drawing(name, children)) != QVDB::eOk)
    return nullptr;
  // An absent object needs no test of its own, since dynamic_cast turns a null pointer into a null
  // pointer.
  auto* style = dynamic_cast<Object*>(objectAt(db, 0x30));
  return style != nullptr ? dynamic_cast<Impl*>(QVDbObjectImpl::getImpl(style)) : nullptr;
}

// ------------------------------------------------------------ multiline style

std::string segment(const char* offset, const std::string& linetype) {
  // The linetype comes as a finished element rather than a handle, so that a caller can pass an
  // empty string and get a Segment with no LinetypeId at all.
  return element("Segment", value("Offset", offset) + value("Color", "C3000001") + linetype);
}

// SegmentsSize works as a switch, not as a limit. Missing, 0 or without a value, no segment is
// taken; with any of 1, 3, 9 or 4294967295 ahead of them, all three Segment elements are taken.
TEST(XmlMlineStyle, SegmentsInFileOrderOnlyWhenCounted) {
  struct Case {
    const char* what;
    std::string children;
    // Gives both the number of segments expected and their order; empty means that none may be
    // taken.
    std::vector<double> offsets;
  };
  // The offsets 0.5, -0.5, 1.5 neither rise nor fall throughout, so a loader that sorted them or
  // dropped those out of order would fail the comparison.
  const std::string three =
      segment("0.5", handle("LinetypeId", "0x14")) + segment("-0.5", handle("LinetypeId", "0x14")) +
      segment("1.5", handle("LinetypeId", "0x14"));
  const Case cases[] = {
      {"no count", three, {}},
      {"count 0", value("SegmentsSize", "0") + three, {}},
      {"count without value", bare("SegmentsSize") + three, {}},
      {"offsets not descending", value("SegmentsSize", "3") + three, {0.5, -0.5, 1.5}},
      {"count above the children", value("SegmentsSize", "9") + three, {0.5, -0.5, 1.5}},
      {"count below the children", value("SegmentsSize", "1") + three, {0.5, -0.5, 1.5}},
      {"count beyond the input", value("SegmentsSize", "4294967295") + three, {0.5, -0.5, 1.5}},
  };
  for (const Case& c : cases) {
    // Each case needs a database of its own, because all of them use the same handles 0xC and
    // 0x30.
    QVDbDatabase db(false, true);
    QVDbMlineStyleImpl* style = load<QVDbMlineStyle, QVDbMlineStyleImpl>(db, "QvDbMlineStyle", c.children);
    ASSERT_NE(style, nullptr) << c.what;
    // Has to be an ASSERT: the loop below indexes m_segments up to the expected count and would
    // run past its end if fewer were read.
    ASSERT_EQ(style->m_segments.size(), c.offsets.size()) << c.what;
    for (unsigned i = 0; i < c.offsets.size(); ++i) {
      EXPECT_EQ(style->m_segments[i].m_offset, c.offsets[i]) << c.what;
      EXPECT_EQ(handleOf(style->m_segments[i].m_linetypeId), 0x14u) << c.what;
      // Colours are written as eight hexadecimal digits without a prefix and are read as one whole
      // 32-bit number, so C3000001 becomes 0xC3000001.
      EXPECT_EQ(style->m_segments[i].m_color.color(), 0xC3000001u) << c.what;
    }
  }
}

// The writer puts out every element, one without a linetype too: it is
// kept, with the null id, so that a style read back has all its lines.
TEST(XmlMlineStyle, AnElementWithoutLinetypeIsKeptWithTheNullId) {
  QVDbDatabase db(false, true);
  QVDbMlineStyleImpl* style = load<QVDbMlineStyle, QVDbMlineStyleImpl>(
      db, "QvDbMlineStyle",
      value("SegmentsSize", "3") + segment("1", handle("LinetypeId", "0x0")) + segment("2", "") +
          segment("3", handle("LinetypeId", "0x14")));
  ASSERT_NE(style, nullptr);
  ASSERT_EQ(style->m_segments.size(), 3u);
  EXPECT_TRUE(style->m_segments[0].m_linetypeId.isNull());
  EXPECT_TRUE(style->m_segments[1].m_linetypeId.isNull());
  EXPECT_EQ(handleOf(style->m_segments[2].m_linetypeId), 0x14u);
  EXPECT_EQ(style->m_segments[1].m_offset, 2.0);
}

// Number formats differ by element: Flags is decimal, so "1042" is 1042, while FillColor is
// hexadecimal.
TEST(XmlMlineStyle, ValuesAsRead) {
  QVDbDatabase db(false, true);
  QVDbMlineStyleImpl* style = load<QVDbMlineStyle, QVDbMlineStyleImpl>(
      db, "QvDbMlineStyle",
      value("MlineStyleName", "DOUBLE") + value("StyleDescription", "two lines") + value("Flags", "1042") +
          value("FillColor", "C3000005") + value("StartAngle", "7.5") + value("EndAngle", "-1"));
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->m_name, QVDB::String(L"DOUBLE"));
  EXPECT_EQ(style->m_description, QVDB::String(L"two lines"));
  EXPECT_EQ(style->m_flags, 1042u);
  EXPECT_EQ(style->m_fillColor.color(), 0xC3000005u);
  // Stored as read, not brought into a range.
  EXPECT_EQ(style->m_startAngle, 7.5);
  EXPECT_EQ(style->m_endAngle, -1.0);
  // The style must also be reachable by its key, not only by its handle: the entry "S" of
  // dictionary 0xC has to lead to 0x30.
  auto* named = dynamic_cast<QVDbDictionary*>(objectAt(db, 0xC));
  ASSERT_NE(named, nullptr);
  QVDbObjectId held;
  ASSERT_EQ(named->getAt(L"S", held), QVDB::eOk);
  EXPECT_EQ(handleOf(held), 0x30u);
}

// ---------------------------------------------------------------- table style

std::string cellStyle(int id, const char* name, const std::string& more = std::string()) {
  // Id and Name come first and anything in more follows them, still inside the same CellStyle
  // element.
  return element("CellStyle", value("Id", std::to_string(id)) + value("Name", name) + more);
}

// The loaded rows have a fixed beginning whatever the file's order: id 3, then 1, then 2, then
// other ids as the file lists them. A standard id that the file leaves out keeps the default name
// _DATA, _TITLE or _HEADER. TableRowsSize limits nothing in these cases: with a count of 1, both
// the style of id 2 and that of id 9 are taken.
TEST(XmlTableStyle, RowCellStylesByIdTheStandardThreeAlwaysThere) {
  struct Case {
    const char* what;
    std::string children;
    // Expected id and name by position in m_tableRows, so the order is checked along with the
    // content.
    std::vector<std::pair<int, const char*>> rows;
  };
  // Written in the order 1, 2, 3 while the style holds 3, 1, 2, so even the plainest case shows
  // that rows are placed by id and not by position.
  const std::string standard = cellStyle(1, "T") + cellStyle(2, "H") + cellStyle(3, "D");
  // In the last case the CellStyle sits one level deeper, inside an Other element. It is not
  // picked up, so title keeps its default name: only direct children of TableRows count.
  const Case cases[] = {
      {"writer's order", value("TableRowsSize", "3") + element("TableRows", standard),
       {{3, "D"}, {1, "T"}, {2, "H"}}},
      {"any order", value("TableRowsSize", "3") +
                        element("TableRows", cellStyle(3, "D") + cellStyle(2, "H") + cellStyle(1, "T")),
       {{3, "D"}, {1, "T"}, {2, "H"}}},
      {"further styles in the file's order",
       value("TableRowsSize", "5") + element("TableRows", standard + cellStyle(101, "A") + cellStyle(7, "B")),
       {{3, "D"}, {1, "T"}, {2, "H"}, {101, "A"}, {7, "B"}}},
      {"further styles beyond the count",
       value("TableRowsSize", "3") + element("TableRows", standard + cellStyle(101, "A")),
       {{3, "D"}, {1, "T"}, {2, "H"}, {101, "A"}}},
      {"count 0", value("TableRowsSize", "0") + element("TableRows", cellStyle(2, "H")),
       {{3, "_DATA"}, {1, "_TITLE"}, {2, "H"}}},
      {"count 1", value("TableRowsSize", "1") + element("TableRows", cellStyle(2, "H") + cellStyle(9, "X")),
       {{3, "_DATA"}, {1, "_TITLE"}, {2, "H"}, {9, "X"}}},
      {"count without value", bare("TableRowsSize") + element("TableRows", cellStyle(9, "X")),
       {{3, "_DATA"}, {1, "_TITLE"}, {2, "_HEADER"}, {9, "X"}}},
      {"no count", element("TableRows", cellStyle(1, "T")), {{3, "_DATA"}, {1, "T"}, {2, "_HEADER"}}},
      {"other children of the rows", element("TableRows", element("Other", cellStyle(1, "T"))),
       {{3, "_DATA"}, {1, "_TITLE"}, {2, "_HEADER"}}},
  };
  for (const Case& c : cases) {
    QVDbDatabase db(false, true);
    QVDbTableStyleImpl* style = load<QVDbTableStyle, QVDbTableStyleImpl>(db, "QvDbTableStyle", c.children);
    ASSERT_NE(style, nullptr) << c.what;
    // Stops the case before the loop can index past the rows that were made.
    ASSERT_EQ(style->m_tableRows.size(), c.rows.size()) << c.what;
    for (unsigned i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(style->m_tableRows[i].m_id, c.rows[i].first) << c.what << " at " << i;
      EXPECT_EQ(style->m_tableRows[i].m_name, QVDB::String(QVDB::String(c.rows[i].second))) << c.what << " at " << i;
    }
    // The table's own cell style stays as a new style has it.
    EXPECT_EQ(style->m_tableCellStyle.m_id, 4) << c.what;
  }
}

// Only bounds are checked, so the loader may choose how many rows it makes for a huge count. At
// least the standard three must be there, and fewer than 10000 shows that 4294967295 was not taken
// at its word. The one row given still lands at index 0, the place of id 3.
TEST(XmlTableStyle, ACountBeyondTheInputMakesNoMoreStylesThanItCouldHold) {
  QVDbDatabase db(false, true);
  QVDbTableStyleImpl* style = load<QVDbTableStyle, QVDbTableStyleImpl>(
      db, "QvDbTableStyle", value("TableRowsSize", "4294967295") + element("TableRows", cellStyle(3, "D")));
  ASSERT_NE(style, nullptr);
  EXPECT_GE(style->m_tableRows.size(), 3u);
  EXPECT_LT(style->m_tableRows.size(), 10000u);
  EXPECT_EQ(style->m_tableRows[0].m_name, QVDB::String(L"D"));
}

TEST(XmlTableStyle, OwnCellStyleTheLastReadAndValues) {
  QVDbDatabase db(false, true);
  // The two CellStyle elements of id 4 stand directly under the style, not in TableRows, and so
  // are read into the style's own cell style. The first sets only TextHeight beyond its name, the
  // second only MarginFlag, which lets the checks tell a replacement from a merge.
  QVDbTableStyleImpl* style = load<QVDbTableStyle, QVDbTableStyleImpl>(
      db, "QvDbTableStyle",
      value("Ac24Unk1", "3") + value("Description", "d") + value("Ac24Unk2", "9") + value("Ac24Unk3", "102") +
          handle("TableTemplateID", "0x77") + cellStyle(4, "First", value("TextHeight", "2.5")) +
          cellStyle(4, "Table", value("MarginFlag", "1")));
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->m_Ac24Unk1, 3u);
  EXPECT_EQ(style->m_description, QVDB::String(L"d"));
  EXPECT_EQ(style->m_Ac24Unk2, 9u);
  EXPECT_EQ(style->m_Ac24Unk3, 102u);
  // The template id keeps its handle although this test writes no object 0x77.
  EXPECT_EQ(handleOf(style->m_templateId), 0x77u);
  // The second replaces the first whole: nothing of the first is left.
  EXPECT_EQ(style->m_tableCellStyle.m_name, QVDB::String(L"Table"));
  EXPECT_EQ(style->m_tableCellStyle.m_marginFlag, 1);
  // Compared with NE because the default height does not matter here, only that the 2.5 of the
  // first element is gone.
  EXPECT_NE(style->m_tableCellStyle.m_contentFormat.m_textHeight, 2.5);
  // No TableRows element was given, yet the standard three rows are there with their default
  // names.
  ASSERT_EQ(style->m_tableRows.size(), 3u);
  EXPECT_EQ(style->m_tableRows[0].m_name, QVDB::String(L"_DATA"));
}

TEST(XmlTableStyle, TheMarginsFollowTheCellStylesAsAfterADwgRead) {
  // The six GridMargin elements share one name and are told apart by position alone. The value 1.5
  // stands first and third and comes out as the vertical margin; 1.25 stands second and fourth and
  // comes out as the horizontal one.
  const std::string margins = value("MarginFlag", "1") + value("GridMargin", "1.5") + value("GridMargin", "1.25") +
                              value("GridMargin", "1.5") + value("GridMargin", "1.25") + value("GridMargin", "0") +
                              value("GridMargin", "0");
  struct Case {
    const char* what;
    std::string children;
    double vertical;
    double horizontal;
  };
  // The two cases carry the same margins in opposite places. The first puts them in the data row
  // and sets the own style's MarginFlag to 0; the second puts them in the own style and leaves the
  // data row bare. Both must end at 1.5 and 1.25.
  const Case cases[] = {
      // The style's own cell style without margins set takes the data row's.
      {"from the data row", cellStyle(4, "Table", value("MarginFlag", "0")) + value("TableRowsSize", "3") +
                                element("TableRows", cellStyle(3, "_DATA", margins)),
       1.5, 1.25},
      {"from the own cell style", cellStyle(4, "Table", margins) + value("TableRowsSize", "3") +
                                      element("TableRows", cellStyle(3, "_DATA")),
       1.5, 1.25},
  };
  for (const Case& c : cases) {
    QVDbDatabase db(false, true);
    auto* style = load<QVDbTableStyle, QVDbTableStyleImpl>(db, "QvDbTableStyle", c.children);
    ASSERT_NE(style, nullptr) << c.what;
    EXPECT_EQ(style->m_vertCellMargin, c.vertical) << c.what;
    EXPECT_EQ(style->m_horzCellMargin, c.horizontal) << c.what;
    // Goes back from the implementation to its public object, so that the getters are checked as
    // well as the stored fields. A caller of the public class must see the same margins.
    auto* object = dynamic_cast<QVDbTableStyle*>(style->publicObject());
    ASSERT_NE(object, nullptr) << c.what;
    EXPECT_EQ(object->vertCellMargin(), c.vertical) << c.what;
    EXPECT_EQ(object->horzCellMargin(), c.horizontal) << c.what;
  }
}

TEST(XmlTableStyle, AZeroTemplateClearsIt) {
  QVDbDatabase db(false, true);
  // The same handle element is given twice, first 0x77 and then 0x0. The null handle must win
  // here, unlike the kept handles of the detail and section view styles, where a later 0x0 changes
  // nothing.
  QVDbTableStyleImpl* style =
      load<QVDbTableStyle, QVDbTableStyleImpl>(db, "QvDbTableStyle", handle("TableTemplateID", "0x77") +
                                                                          handle("TableTemplateID", "0x0"));
  ASSERT_NE(style, nullptr);
  EXPECT_TRUE(style->m_templateId.isNull());
}

// ----------------------------------------------------------- multileader style

// The version is one for the whole process: a drawing read must not change
// what the styles of every other drawing write.
TEST(XmlMLeaderStyle, TheFilesVersionChangesNoLaterSave) {
  // Taken before the read, since m_Version is static and a load that wrote to it would leave no
  // trace of the earlier value.
  const short before = QVDbMLeaderStyleImpl::m_Version;
  QVDbDatabase db(false, true);
  QVDbMLeaderStyleImpl* loaded = load<QVDbMLeaderStyle, QVDbMLeaderStyleImpl>(
      db, "QvDbMLeaderStyle", value("Version", "9") + value("StyleDescription", "d"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(QVDbMLeaderStyleImpl::m_Version, before);
  // A style made after the load and in no database. If the file's 9 had reached the static member,
  // this style would write it too.
  QVDbMLeaderStyle other;
  for (QVDbMLeaderStyleImpl* impl : {loaded, QVDbMLeaderStyleImpl::getImpl(&other)}) {
    qvtest::RecordingXmlFiler xml;
    impl->WriteXmlDump(xml);
    // Guards against an empty pass: if no Version line were written, the comparison inside the
    // loop would never run.
    bool found = false;
    for (const std::string& line : xml.lines())
      if (line.find("WriteInt16 Version=") == 0) {
        // Twenty-one characters take in the digit and the blank after it, so a version such as 20
        // does not pass for 2.
        EXPECT_EQ(line.substr(0, 21), "WriteInt16 Version=2 ");
        found = true;
      }
    EXPECT_TRUE(found);
  }
}

// ------------------------------------------------------ detail and section view

TEST(XmlDetailViewStyle, HandlesKeepOrClearWhenZero) {
  QVDbDatabase db(false, true);
  // Each name is given twice, first with 0x50 and then with 0x0. The outcome shows which handles
  // ignore a later null and which follow it: four stay at 0x50 and two become null.
  std::string children;
  for (const char* name : {"IdentifierStyleId", "ArrowSymbolId", "BoundaryLineTypeId", "ViewLabelTextStyleId",
                           "ConnectionLineTypeId", "BorderLineTypeId"})
    children += handle(name, "0x50") + handle(name, "0x0");
  QVDbDetailViewStyleImpl* style =
      load<QVDbDetailViewStyle, QVDbDetailViewStyleImpl>(db, "QvDbDetailViewStyle", children);
  ASSERT_NE(style, nullptr);
  // Kept.
  EXPECT_EQ(handleOf(style->m_identifierStyleId), 0x50u);
  EXPECT_EQ(handleOf(style->m_viewLabelTextStyleId), 0x50u);
  EXPECT_EQ(handleOf(style->m_connectionLineTypeId), 0x50u);
  EXPECT_EQ(handleOf(style->m_borderLineTypeId), 0x50u);
  // Cleared.
  EXPECT_TRUE(style->m_arrowSymbolId.isNull());
  EXPECT_TRUE(style->m_boundaryLineTypeId.isNull());
}

// Three states are kept apart: a value given, an element without a value, which reads as 0, and no
// element, which leaves a new style's 3, 25, 1 and 0. ModelEdge is 0 in both of the last two, so
// only the first case shows that it is read at all.
TEST(XmlDetailViewStyle, WidenedValuesAndTheirAbsence) {
  struct Case {
    const char* what;
    std::string children;
    // In the order of the elements in the cases. The values are compared as signed 32-bit numbers:
    // 255 must not turn into -1, as it would in a signed byte, and -3 must keep its sign.
    std::int32_t placement, boundaryWeight, attachment, modelEdge;
  };
  const Case cases[] = {
      {"as given",
       value("BitPlacement", "255") + value("BoundaryLineWeight", "-3") + value("ViewLabelAttachment", "4") +
           value("ModelEdge", "2"),
       255, -3, 4, 2},
      {"without value",
       bare("BitPlacement") + bare("BoundaryLineWeight") + bare("ViewLabelAttachment") + bare("ModelEdge"), 0, 0, 0,
       0},
      {"not given", "", 3, 25, 1, 0},
  };
  for (const Case& c : cases) {
    QVDbDatabase db(false, true);
    QVDbDetailViewStyleImpl* style =
        load<QVDbDetailViewStyle, QVDbDetailViewStyleImpl>(db, "QvDbDetailViewStyle", c.children);
    ASSERT_NE(style, nullptr) << c.what;
    EXPECT_EQ(style->m_bitPlacement, c.placement) << c.what;
    EXPECT_EQ(style->m_boundaryLineWeight, c.boundaryWeight) << c.what;
    EXPECT_EQ(style->m_viewLabelAttachment, c.attachment) << c.what;
    EXPECT_EQ(style->m_modelEdge, c.modelEdge) << c.what;
  }
}

TEST(XmlDetailViewStyle, ValuesAsRead) {
  QVDbDatabase db(false, true);
  QVDbDetailViewStyleImpl* style = load<QVDbDetailViewStyle, QVDbDetailViewStyleImpl>(
      db, "QvDbDetailViewStyle",
      value("Description", "d") + value("Current", "1") + value("DisplayName", "n") + value("BitFlags", "1") +
          value("IdentifierHeight", "0.5") + value("Ac27Unk2", "u") + value("ViewLabelPattern", "%&lt;AcVar&gt;%") +
          value("BorderLineColor", "C3000002"));
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->m_description, QVDB::String(L"d"));
  EXPECT_TRUE(style->m_current);
  EXPECT_EQ(style->m_displayName, QVDB::String(L"n"));
  EXPECT_EQ(style->m_bitFlags, 1);
  EXPECT_EQ(style->m_identifierHeight, 0.5);
  EXPECT_EQ(style->m_Ac27Unk2, QVDB::String(L"u"));
  // The entities of the input are decoded on reading, so the stored pattern holds plain angle
  // brackets.
  EXPECT_EQ(style->m_viewLabelPattern, QVDB::String(L"%<AcVar>%"));
  EXPECT_EQ(style->m_borderLineColor.color(), 0xC3000002u);
}

// Angles are gathered by their elements alone. Unlike the segments of a multiline style, they need
// no count ahead of them, and a count neither limits them nor clears those already read.
TEST(XmlSectionViewStyle, HatchAnglesAppendWhateverTheCount) {
  struct Case {
    const char* what;
    std::string children;
    std::vector<double> angles;
  };
  // The middle element has no value. It must still add an entry of 0.0, otherwise 1.5 would move
  // up to the second place.
  const std::string angles = value("HatchAngle", "0.5") + bare("HatchAngle") + value("HatchAngle", "1.5");
  // In the last case an angle of 9 comes before the count. HatchAnglesSize must not empty the
  // array, so the result has four entries although the count says 2.
  const Case cases[] = {
      {"no count", angles, {0.5, 0.0, 1.5}},
      {"count below", value("HatchAnglesSize", "1") + angles, {0.5, 0.0, 1.5}},
      {"count beyond the input", value("HatchAnglesSize", "4294967295") + angles, {0.5, 0.0, 1.5}},
      {"after one read", value("HatchAngle", "9") + value("HatchAnglesSize", "2") + angles, {9, 0.5, 0.0, 1.5}},
  };
  for (const Case& c : cases) {
    QVDbDatabase db(false, true);
    QVDbSectionViewStyleImpl* style =
        load<QVDbSectionViewStyle, QVDbSectionViewStyleImpl>(db, "QvDbSectionViewStyle", c.children);
    ASSERT_NE(style, nullptr) << c.what;
    // Checked before the loop, which indexes m_hatchAngles by the expected length.
    ASSERT_EQ(style->m_hatchAngles.size(), c.angles.size()) << c.what;
    for (unsigned i = 0; i < c.angles.size(); ++i)
      EXPECT_EQ(style->m_hatchAngles[i], c.angles[i]) << c.what;
  }
}

TEST(XmlSectionViewStyle, ValuesAsReadAndTheWritersExtrasIgnored) {
  QVDbDatabase db(false, true);
  QVDbSectionViewStyleImpl* style = load<QVDbSectionViewStyle, QVDbSectionViewStyleImpl>(
      db, "QvDbSectionViewStyle",
      value("SubclassMarker", "x") + handle("ArrowStartSymbolId", "0x51") + handle("ArrowEndSymbolId", "0x52") +
          value("Unk2", "1") + value("Unk1", "1") + handle("PlaneLineTypeId", "0x53") +
          handle("PlaneLineTypeId", "0x0") + value("PlaneLineWeight", "-1") + value("m_viewLabelOffset", "2.25") +
          value("HatchTransparency", "20000040") + value("HatchPattern", "NET") +
          value("IdentifierExcludeCharacters", "") + value("ArrowPosition", "200") + value("BitFlags", "-5"));
  ASSERT_NE(style, nullptr);
  // Both arrow handles and Unk2 are in the input with values that would show, yet the fields stay
  // null and false. Unk1, given in the same way, is read.
  EXPECT_TRUE(style->m_arrowStartSymbolId.isNull());
  EXPECT_TRUE(style->m_arrowEndSymbolId.isNull());
  EXPECT_FALSE(style->m_bUnk2);
  EXPECT_TRUE(style->m_bUnk1);
  // The 0x0 that follows 0x53 is passed over, so this handle is kept rather than cleared.
  EXPECT_EQ(handleOf(style->m_planeLineTypeId), 0x53u);
  EXPECT_EQ(style->m_planeLineWeight, -1);
  // The element name carries the m_ prefix, unlike its neighbours. That spelling is the one the
  // loader must know for this value.
  EXPECT_EQ(style->m_viewLabelOffset, 2.25);
  // Read as hexadecimal without a prefix, like the colours: "20000040" gives 0x20000040.
  EXPECT_EQ(style->m_hatchTransparency, QVCmTransparency(0x20000040u));
  EXPECT_EQ(style->m_hatchPattern, QVDB::String(L"NET"));
  EXPECT_TRUE(style->m_identifierExcludeCharacters.isEmpty());
  EXPECT_EQ(style->m_arrowPosition, 200);
  EXPECT_EQ(style->m_bitFlags, -5);
}

// --------------------------------------------------------------- visual style

std::string narrow(const wchar_t* text) {
  // Each wide character is cut down to one char, which is right for ASCII only. The text must not
  // be null and must end with a zero.
  std::string out;
  for (; *text != 0; ++text)
    out += static_cast<char>(*text);
  return out;
}

// One Property element normally holds a value element, named after the property, and its
// Operation.
std::string property(const std::string& children) { return element("Property", children); }

QVDbVisualStyleImpl* loadVisual(QVDbDatabase& db, const std::string& children) {
  return load<QVDbVisualStyle, QVDbVisualStyleImpl>(db, "QvDbVisualStyle", children);
}

// Every property set to a value other than a new style's, with its own
// operation, reads back through the engine's property access.
TEST(XmlVisualStyle, TheFiftyEightPropertiesAndTheirOperations) {
  // A new style serves as the guide here: the type that it holds for a property decides what text
  // is written for it. It must stay alive as long as defaults is used.
  QVDbVisualStyle fresh;
  const QVDbVisualStyleImpl* defaults = QVDbVisualStyleImpl::getImpl(&fresh);
  std::string children;
  // Indexed by property number later on, so each branch of the switch has to append exactly one
  // entry.
  std::vector<VisualStylePropertyData::Value> expected;
  for (int p = 0; p < QVDbVisualStyleImpl::kPropertyCount; ++p) {
    VisualStylePropertyData data;
    // The null last argument means that only the value is wanted, not the operation.
    ASSERT_TRUE(defaults->trait(static_cast<QVDbVisualStyleImpl::Property>(p), data, nullptr)) << p;
    const std::string name = narrow(QVDbVisualStyleImpl::propertyName(p));
    std::string text;
    // The index is the position of the type in the variant: 0 a 32-bit integer, 1 a double, 2 a
    // bool, 3 a string, and 4, the default branch, a colour.
    switch (data.m_value.index()) {
      case 0:
        text = std::to_string(100 + p);
        expected.emplace_back(std::int32_t(100 + p));
        break;
      case 1:
        text = std::to_string(p) + ".5";
        // Halves are exact in binary, so the number parsed from the text can be compared without a
        // tolerance.
        expected.emplace_back(p + 0.5);
        break;
      case 2:
        // The opposite of the default is written, since for a bool that is the only value that can
        // show it was read.
        text = std::get<bool>(data.m_value) ? "0" : "1";
        expected.emplace_back(!std::get<bool>(data.m_value));
        break;
      case 3:
        text = "path" + std::to_string(p);
        expected.emplace_back(QVDB::String(QVDB::String(text.c_str())));
        break;
      default: {
        char word[16];
        // Gives each property its own colour: p = 0 makes C2010203 and p = 1 makes C2020406. The
        // mask keeps the lower part to six digits, so the word is eight characters long and fits
        // the buffer.
        std::snprintf(word, sizeof word, "C2%06X", static_cast<unsigned>(0x010203 * (p + 1)) & 0xFFFFFF);
        text = word;
        QVCmColor color;
        color.setColor(static_cast<unsigned>(std::stoul(word, nullptr, 16)));
        expected.emplace_back(color);
        break;
      }
    }
    // Operations run 0, 1, 2, 3 and start again, so neighbouring properties differ and a shift by
    // one position would be noticed.
    children += property(value(name.c_str(), text) + value("Operation", std::to_string(p % 4)));
  }
  QVDbDatabase db(false, true);
  QVDbVisualStyleImpl* style = loadVisual(db, children);
  ASSERT_NE(style, nullptr);
  for (int p = 0; p < QVDbVisualStyleImpl::kPropertyCount; ++p) {
    VisualStylePropertyData data;
    QVDbVisualStyleImpl::Operation op = QVGiVisualStyleOperations::kInvalidOperation;
    ASSERT_TRUE(style->trait(static_cast<QVDbVisualStyleImpl::Property>(p), data, &op));
    const std::string n = narrow(QVDbVisualStyleImpl::propertyName(p));
    const char* name = n.c_str();
    EXPECT_EQ(static_cast<int>(op), p % 4) << name;
    // Has to stop the test on a mismatch, because std::get below throws when the variant holds
    // another type.
    ASSERT_EQ(data.m_value.index(), expected[p].index()) << name;
    if (data.m_value.index() == 4)
      EXPECT_EQ(data.asColor().color(), std::get<QVCmColor>(expected[p]).color()) << name;
    else if (data.m_value.index() == 3)
      EXPECT_EQ(std::get<QVDB::String>(data.m_value), std::get<QVDB::String>(expected[p])) << name;
    else
      EXPECT_TRUE(data.m_value == expected[p]) << name;
  }
  // Set without their modifier bits.
  EXPECT_EQ(style->m_edgeStyle.m_modifiers, static_cast<std::uint32_t>(100 + 14));
}

// The target's width decides what happens to a value that does not fit. The 32-bit width drops the
// fraction and stops at 2147483647, while the 16-bit fields keep the low bits: 65537 is 0x10001
// and gives 1, 131074 is 0x20002 and gives 2. Fields that a case does not name show the defaults
// 1, 5 and 0.
TEST(XmlVisualStyle, ValuesThatAreCutOrMissing) {
  struct Case {
    const char* what;
    std::string children;
    std::int32_t width;
    std::int16_t silhouette;
    std::uint16_t isolines;
  };
  const Case cases[] = {
      {"toward zero up", property(value("EdgeWidth", "2.9")), 2, 5, 0},
      {"toward zero down", property(value("EdgeWidth", "-2.9")), -2, 5, 0},
      {"beyond 32 bits", property(value("EdgeWidth", "1e30")), 2147483647, 5, 0},
      {"low 16 bits", property(value("EdgeSilhouetteWidth", "65537")) + property(value("EdgeIsolines", "131074")),
       1, 1, 2},
      {"without value", property(bare("EdgeWidth")) + property(bare("EdgeSilhouetteWidth")), 0, 0, 0},
  };
  for (const Case& c : cases) {
    QVDbDatabase db(false, true);
    QVDbVisualStyleImpl* style = loadVisual(db, c.children);
    ASSERT_NE(style, nullptr) << c.what;
    EXPECT_EQ(style->m_edgeStyle.m_width, c.width) << c.what;
    EXPECT_EQ(style->m_edgeStyle.m_silhouetteWidth, c.silhouette) << c.what;
    EXPECT_EQ(style->m_edgeStyle.m_isolines, c.isolines) << c.what;
  }
}

// Operations are stored by the position of the Property element, not by the property it names.
// BlurAmount appears twice and so fills operations 0 and 1, while its value is simply the last
// one, 9. An Operation without a value stores 0 and still takes up position 2, which puts the -2
// at position 3.
TEST(XmlVisualStyle, TheLaterValueWinsEachOperationAtItsPosition) {
  QVDbDatabase db(false, true);
  QVDbVisualStyleImpl* style = loadVisual(
      db, property(value("BlurAmount", "7") + value("Operation", "1")) +
              property(value("BlurAmount", "9") + value("Operation", "2")) + property(bare("Operation")) +
              property(value("Operation", "-2")));
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->m_blurAmount, 9);
  EXPECT_EQ(style->m_operations[0], 1);
  EXPECT_EQ(style->m_operations[1], 2);
  EXPECT_EQ(style->m_operations[2], 0);
  EXPECT_EQ(style->m_operations[3], -2);
}

// A style has 58 operations; a further property has nowhere to go and is
// skipped, its value too.
TEST(XmlVisualStyle, APropertyPastTheLastIsSkipped) {
  // These elements carry an Operation and no value, which is enough to use up all the positions
  // while every property keeps its default.
  std::string children;
  for (int p = 0; p < QVDbVisualStyleImpl::kPropertyCount; ++p)
    children += property(value("Operation", "3"));
  children += property(value("BlurAmount", "77") + value("Operation", "2"));
  QVDbDatabase db(false, true);
  QVDbVisualStyleImpl* style = loadVisual(db, children);
  ASSERT_NE(style, nullptr);
  for (int p = 0; p < QVDbVisualStyleImpl::kPropertyCount; ++p)
    EXPECT_EQ(style->m_operations[p], 3) << p;
  // 50 is the default of a new style; the 77 came with the element past the last position.
  EXPECT_EQ(style->m_blurAmount, 50);
}

// Present without a value, Type becomes 0 and InternalUseOnly false. The first case also carries a
// Version element, which must not disturb the values around it.
TEST(XmlVisualStyle, OwnValues) {
  struct Case {
    const char* what;
    std::string children;
    std::int32_t type;
    bool internal;
  };
  const Case cases[] = {
      {"as given", value("Type", "-3") + value("InternalUseOnly", "1") + value("Version", "3"), -3, true},
      {"without value", bare("Type") + bare("InternalUseOnly"), 0, false},
  };
  for (const Case& c : cases) {
    QVDbDatabase db(false, true);
    QVDbVisualStyleImpl* style = loadVisual(db, value("Description", "d") + c.children);
    ASSERT_NE(style, nullptr) << c.what;
    EXPECT_EQ(style->m_type, c.type) << c.what;
    EXPECT_EQ(style->m_internalUseOnly, c.internal) << c.what;
    EXPECT_EQ(style->m_description, QVDB::String(L"d")) << c.what;
  }
}

// ---------------------------------------------------------- every style

// Each style takes its extension dictionary and extended data where its
// attributes announce them, as dictionaries do.
TEST(XmlStyles, ExtensionDictionaryAndExtendedDataWhereAnnounced) {
  for (const char* name : {"QvDbMlineStyle", "QvDbTableStyle", "QvDbMLeaderStyle", "QvDbDetailViewStyle",
                           "QvDbSectionViewStyle", "QvDbVisualStyle"}) {
    // Starts from the usual attributes for handle 0x30 and owner 0xC, which announce neither
    // extended data nor an extension dictionary.
    std::string attributes = objectAttributes(0x30, 0xC);
    // Both have to go before the new ones are added, because XML allows an attribute name only
    // once in an element. The texts must match those of objectAttributes exactly: a key not found
    // would make erase throw std::out_of_range.
    for (const char* key : {"hasXdata=\"0\"", "noXDictionary=\"1\""})
      attributes.erase(attributes.find(key), std::string(key).size());
    QVDbDatabase db(false, true);
    // The extension dictionary, handle 0x40 and owned by the style, comes first and the extended
    // data after it. Both stand directly inside the style element.
    ASSERT_EQ(readXmlText(db, drawing(name, objectElement("QvDbDictionary", 0x40, 0x30, "") + "<XData/>",
                                      attributes + " hasXdata=\"1\" noXDictionary=\"0\"")),
              QVDB::eOk)
        << name;
    QVDbObject* style = objectAt(db, 0x30);
    ASSERT_NE(style, nullptr) << name;
    EXPECT_EQ(handleOf(style->extensionDictionary()), 0x40u) << name;
    // An empty XData element is enough for the style to have a store.
    EXPECT_TRUE(QVDbObjectImpl::getImpl(style)->hasXDataStore()) << name;
    // The nested dictionary must not upset the style's own owner, which is still the named-objects
    // dictionary.
    EXPECT_EQ(handleOf(style->ownerId()), 0xCu) << name;
  }
}

// ---------------------------------------------------------------- shared drawings

std::string text(const QVDB::String& s) { return narrow(s.c_str()); }

// What a style read back must keep of its source, as text.
std::string styleFacts(QVDbObject* style) {
  // Two styles count as equal when these texts are equal. Doubles are written with the stream's
  // default six significant digits, so smaller differences do not show. A style of a class not
  // handled below gives an empty text.
  std::ostringstream out;
  if (auto* table = dynamic_cast<QVDbTableStyle*>(style)) {
    const QVDbTableStyleImpl* impl = QVDbTableStyleImpl::getImpl(table);
    out << "table " << text(impl->m_description) << " own " << impl->m_tableCellStyle.m_id << " "
        << text(impl->m_tableCellStyle.m_name);
    // Rows are written in their stored order, so a row that moved shows up as a difference as much
    // as one that changed.
    for (const QVCellStyle& row : impl->m_tableRows)
      out << " | " << row.m_id << " " << row.m_class << " " << text(row.m_name) << " "
          << row.m_contentFormat.m_textHeight << " " << handleOf(row.m_contentFormat.m_textStyleId);
  } else if (auto* mline = dynamic_cast<QVDbMlineStyle*>(style)) {
    const QVDbMlineStyleImpl* impl = QVDbMlineStyleImpl::getImpl(mline);
    out << "mline " << text(impl->m_name) << " " << impl->m_flags << " " << impl->m_startAngle << " "
        << impl->m_endAngle;
    for (const QVDbMlineStyleImpl::Segment& segment : impl->m_segments)
      out << " | " << segment.m_offset << " " << segment.m_color.color() << " " << handleOf(segment.m_linetypeId);
  } else if (auto* visual = dynamic_cast<QVDbVisualStyle*>(style)) {
    const QVDbVisualStyleImpl* impl = QVDbVisualStyleImpl::getImpl(visual);
    out << "visual " << impl->m_type;
    // Each property is written as its operation, a colon and its value, in the order of the
    // property numbers.
    for (int p = 0; p < QVDbVisualStyleImpl::kPropertyCount; ++p) {
      VisualStylePropertyData data;
      QVDbVisualStyleImpl::Operation op = QVGiVisualStyleOperations::kInherit;
      impl->trait(static_cast<QVDbVisualStyleImpl::Property>(p), data, &op);
      out << " " << op << ":";
      // Strings go through text and colours as their packed number; integers, doubles and bools
      // are written directly. The branches need if constexpr, since a call such as v.color() would
      // not compile for a plain number.
      std::visit(
          [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, QVDB::String>)
              out << text(v);
            else if constexpr (std::is_same_v<V, QVCmColor>)
              out << v.color();
            else
              out << v;
          },
          data.m_value);
    }
  }
  return out.str();
}

// The styles of the style dictionaries of the named-objects dictionary.
std::vector<std::pair<std::uint64_t, std::string>> styles(QVDbDatabase& db) {
  // Pairs of handle and facts in the order of the dictionaries. Comparing two such lists therefore
  // also checks the handles, the order and the number of styles.
  std::vector<std::pair<std::uint64_t, std::string>> found;
  auto* named = dynamic_cast<QVDbDictionary*>(db.getNamedObjectsDictionaryId().openObject(QVDB::kForRead));
  if (named == nullptr)
    return found;
  // A drawing need not have all three dictionaries: a missing key, or an entry that is not a
  // dictionary, is passed over and the next key is tried.
  for (const wchar_t* key : {L"ACAD_TABLESTYLE", L"ACAD_MLINESTYLE", L"ACAD_VISUALSTYLE"}) {
    QVDbObjectId id;
    if (named->getAt(key, id) != QVDB::eOk)
      continue;
    auto* dictionary = dynamic_cast<QVDbDictionary*>(id.openObject(QVDB::kForRead));
    if (dictionary == nullptr)
      continue;
    // The iterator is newly made for the caller, who has to delete it; the unique_ptr does so on
    // each turn of the loop.
    std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator());
    for (; it != nullptr && !it->done(); it->next()) {
      auto* style = it->objectId().openObject<QVDbObject>(QVDB::kForRead);
      if (style != nullptr)
        found.emplace_back(handleOf(style->objectId()), styleFacts(style));
    }
  }
  return found;
}

std::vector<qvtest::Drawing> drawingsWithStyles() {
  // Picks by path: any drawing with "acad_table_" in it, and those whose path contains
  // "/Multiline.dwg".
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    return d.path.find("acad_table_") != std::string::npos || d.path.find("/Multiline.dwg") != std::string::npos;
  });
}

// Adds nothing to the base; it gives the parameterized test its suite name and its parameter, one
// drawing.
class XmlReadBackStyles : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(XmlReadBackStyles, EveryStyleKeepsItsCellStylesElementsAndProperties) {
  QV_REQUIRE_DRAWING(GetParam());
  qvtest::XmlReadBack both(GetParam());
  ASSERT_TRUE(both.read);
  ASSERT_EQ(both.loadStatus, QVDB::eOk);
  const auto source = styles(both.source);
  // Two empty lists would be equal, so the source must have at least one style for the comparison
  // below to mean anything.
  EXPECT_FALSE(source.empty());
  EXPECT_EQ(styles(both.loaded), source);
  // A table's grid is made through its style once the style is read.
  qvtest::forEachBlockEntity(both.source, [&](QVDbObject* entity) {
    auto* table = dynamic_cast<QVDbTable*>(entity);
    if (table == nullptr)
      return;
    // Tables are paired by handle, since the drawing read back keeps the handles of its source.
    const std::uint64_t handle = handleOf(entity->objectId());
    auto* loaded = dynamic_cast<QVDbTable*>(qvtest::openedAt(both.loaded, handle));
    // Inside the lambda a failed ASSERT leaves only this call, so the entities after it are still
    // visited.
    ASSERT_NE(loaded, nullptr) << std::hex << handle;
    EXPECT_EQ(loaded->numRows(), table->numRows()) << std::hex << handle;
    EXPECT_EQ(loaded->numColumns(), table->numColumns()) << std::hex << handle;
    // Equal counts could both be 0, which would mean that no grid was made in either drawing.
    EXPECT_GT(loaded->numRows(), 0) << std::hex << handle;
  });
}

// The drawings are listed when the tests are registered, one test for each, named by DrawingName.
INSTANTIATE_TEST_SUITE_P(Shared, XmlReadBackStyles, ::testing::ValuesIn(drawingsWithStyles()), qvtest::DrawingName());

}  // namespace
