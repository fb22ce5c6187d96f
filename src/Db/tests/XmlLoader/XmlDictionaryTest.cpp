// Dictionaries and what they hold in the XML form: the dictionary's own
// values, the entries and their keys, the standard dictionaries the
// named-objects dictionary caches, dictionaries with default and their
// placeholders, dictionary variables, extension dictionaries, and layouts,
// page setups and annotation scales.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryVar.h>
#include <QV/Db/DbDictionaryWithDefault.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbPlotSettings.h>
#include <QV/Db/DbScale.h>

#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbDictionaryImpl.h"
#include "Dictionaries/DbDictionaryVarImpl.h"
#include "Leaders/DbScaleImpl.h"
#include "QvLogCapture.h"
#include "SymbolTables/DbLayoutImpl.h"
#include "SymbolTables/DbPlotSettingsImpl.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::handleOf;

using qvtest::objectAt;
using qvtest::readXmlText;

// `more` replaces the default reactor and dictionary attributes instead of adding to them, so a
// caller must give both if both matter. attributes(0x30, 0xC) gives handle="0x30",
// objectFlags="0x25008", ownerId="0xC", no reactors and noXDictionary="1".
std::string attributes(std::uint64_t handle, std::uint64_t owner, const std::string& more = std::string()) {
  char text[200];
  // The casts match %llX, as std::uint64_t may be another type of the same size. Two handles of 16
  // digits each still fit well within the buffer.
  std::snprintf(text, sizeof text, "handle=\"0x%llX\" objectFlags=\"0x25008\" ownerId=\"0x%llX\" ",
                static_cast<unsigned long long>(handle), static_cast<unsigned long long>(owner));
  return text + (more.empty() ? std::string("reactorsCount=\"0\" noXDictionary=\"1\"") : more);
}

// The owner is written as an attribute, independent of where the element is nested. Callers must
// keep the two in step, unless a mismatch is what they test.
std::string object(const char* name, std::uint64_t handle, std::uint64_t owner, const std::string& children,
                   const std::string& more = std::string()) {
  return std::string("<") + name + " " + attributes(handle, owner, more) + ">" + children + "</" + name + ">";
}

// The key stands on the Item, outside the object, so it can differ from any name the object itself
// holds.
std::string item(const std::string& key, const std::string& element) {
  return "<Item key=\"" + key + "\">" + element + "</Item>\n";
}

// A drawing whose named-objects dictionary (0xC) holds `items`.
std::string drawing(const std::string& items, const std::string& blocks = std::string()) {
  // Owner 0 makes this the root dictionary; the objects placed in `items` name 0xC as their owner.
  return qvtest::xmlDrawing(blocks, "", object("QvDbDictionary", 0xC, 0, items));
}

template <class T>
T* at(QVDbDatabase& db, std::uint64_t handle) {
  // Null means either that nothing has this handle or that the object is of another class, so
  // callers check the result before using it.
  return dynamic_cast<T*>(objectAt(db, handle));
}

// The keys of `dictionary` with the handles they lead to, in its order.
std::vector<std::pair<std::wstring, std::uint64_t>> entries(QVDbDatabase& db, std::uint64_t dictionary) {
  std::vector<std::pair<std::wstring, std::uint64_t>> found;
  auto* d = at<QVDbDictionary>(db, dictionary);
  // A missing dictionary gives an empty list, the same result as a dictionary without entries.
  if (d == nullptr)
    return found;
  const QVDbDictionaryImpl* impl = QVDbDictionaryImpl::getImpl(d);
  // Walks the slots in the order of index() and looks each one up in items(), so the result shows
  // the dictionary's order and not that of the storage.
  for (unsigned slot : impl->body().index()) {
    const auto& entry = impl->body().items().at(slot);
    found.emplace_back(entry.getKey().c_str(), handleOf(entry.getVal()));
  }
  return found;
}

using Entries = std::vector<std::pair<std::wstring, std::uint64_t>>;

// ---------------------------------------------------------------- dictionaries

TEST(XmlDictionary, StandardKeysOfTheNamedObjectsDictionaryAreCached) {
  // Covers a standard key, an unknown key, and a dictionary with default under a key that is not
  // the standard one.
  const std::string items = item("ACAD_MLEADERSTYLE", object("QvDbDictionary", 0x20, 0xC, "")) +
                            item("MY_OWN", object("QvDbDictionary", 0x21, 0xC, "")) +
                            item("NOT_PLOT_STYLES", object("QvDbDictionaryWithDefault", 0x22, 0xC, ""));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(items)), QVDB::eOk);
  const QVDbDatabaseHeader& header = QVDbDatabaseImpl::getImpl(&db)->header();
  EXPECT_EQ(handleOf(header.m_MLeaderStyleDictionaryId), 0x20u);
  // Found through its class: the entry's key is NOT_PLOT_STYLES, yet the dictionary with default
  // is cached as the plot style dictionary. The leader style above is an ordinary dictionary and
  // is recognized by its key.
  EXPECT_EQ(handleOf(header.m_PlotStyleNameDictionaryId), 0x22u);
  EXPECT_EQ(entries(db, 0xC), (Entries{{L"ACAD_MLEADERSTYLE", 0x20}, {L"MY_OWN", 0x21}, {L"NOT_PLOT_STYLES", 0x22}}));
  EXPECT_EQ(handleOf(objectAt(db, 0x21)->ownerId()), 0xCu);
}

struct FlagCase {
  const char* name;
  std::string children;
  // The whole flag byte after loading, compared as one number and not bit by bit.
  std::uint8_t flags;
  int mergeStyle;
};

class XmlDictionaryValues : public ::testing::TestWithParam<FlagCase> {};

// The dictionary is nested under the key "D", which has no standard meaning, so the values come
// from its own children alone.
TEST_P(XmlDictionaryValues, TheFlagByteAndTheMergeStyle) {
  const FlagCase& c = GetParam();
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(item("D", object("QvDbDictionary", 0x20, 0xC, c.children)))), QVDB::eOk);
  auto* dictionary = at<QVDbDictionary>(db, 0x20);
  ASSERT_NE(dictionary, nullptr);
  EXPECT_EQ(QVDbDictionaryImpl::getImpl(dictionary)->flags(), c.flags);
  EXPECT_EQ(static_cast<int>(QVDbDictionaryImpl::getImpl(dictionary)->mergeStyle()), c.mergeStyle);
}

// HardAlone sets flag 1 and shows that the merge style is 1 when not written. In FlagsWin the
// later Flags element replaces the byte: the result is 6, not 7 as it would be if the bits were
// joined. A MergeStyle element without a value reads as 0, which differs from leaving the element
// out.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlDictionaryValues,
    ::testing::Values(FlagCase{"HardAlone", "<TreatElementsAsHard value=\"1\"/>", 1, 1},
                      FlagCase{"FlagsWin", "<TreatElementsAsHard value=\"1\"/><Flags value=\"6\"/>", 6, 1},
                      FlagCase{"MergeStyle", "<MergeStyle value=\"3\"/>", 0, 3},
                      FlagCase{"MergeStyleWithoutValue", "<MergeStyle/>", 0, 0}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return info.param.name; });

TEST(XmlDictionary, ALaterItemOfTheSameKeyTakesTheEntry) {
  // Three different objects, two of them under the key K, with L between them so that a change of
  // position would show.
  const std::string inner = item("K", object("QvDbDictionaryVar", 0x30, 0x20, "<Schema value=\"1\"/>")) +
                            item("L", object("QvDbDictionaryVar", 0x31, 0x20, "<Schema value=\"1\"/>")) +
                            item("K", object("QvDbDictionaryVar", 0x32, 0x20, "<Schema value=\"1\"/>"));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(item("D", object("QvDbDictionary", 0x20, 0xC, inner)))), QVDB::eOk);
  // The later object takes over the existing entry: K keeps its first place and now leads to 0x32,
  // and no second K is added at the end.
  EXPECT_EQ(entries(db, 0x20), (Entries{{L"K", 0x32}, {L"L", 0x31}}));
}

// A numbered anonymous key comes back as it was, in the order the form
// gives the entries, so that a drawing read back keeps its keys and their
// order; the dictionary's running count moves past the numbers.
TEST(XmlDictionary, NumberedAnonymousKeysAndTheOrderOfEntriesStay) {
  // The numbers come in the order of sorted text (1, 10, 11, 2, ...), not by size, so sorting them
  // by number would change the result. Each handle is 0x40 + n, for example 0x4A for *A10.
  std::string inner;
  for (int n : {1, 10, 11, 2, 3, 4, 5, 6, 7, 8, 9})
    inner += item("*A" + std::to_string(n), object("QvDbDictionaryVar", 0x40 + n, 0x20, "<Schema value=\"0\"/>"));
  // Numbers with gaps, the largest one first. These handles start above 0x60, clear of the first
  // group, which ends at 0x4B.
  std::string gaps;
  for (int n : {12, 3, 7})
    gaps += item("*A" + std::to_string(n), object("QvDbDictionaryVar", 0x60 + n, 0x21, "<Schema value=\"0\"/>"));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(item("D", object("QvDbDictionary", 0x20, 0xC, inner)) +
                                    item("G", object("QvDbDictionary", 0x21, 0xC, gaps)))),
            QVDB::eOk);
  Entries same;
  for (int n : {1, 10, 11, 2, 3, 4, 5, 6, 7, 8, 9})
    same.emplace_back(L"*A" + std::to_wstring(n), 0x40 + n);
  EXPECT_EQ(entries(db, 0x20), same);
  EXPECT_EQ(entries(db, 0x21), (Entries{{L"*A12", 0x6C}, {L"*A3", 0x63}, {L"*A7", 0x67}}));
  auto* gapped = at<QVDbDictionary>(db, 0x21);
  ASSERT_NE(gapped, nullptr);
  // The count is the highest number seen, not the last one read (7) nor the number of entries (3),
  // so a key numbered from it does not meet one of these.
  EXPECT_EQ(QVDbDictionaryImpl::getImpl(gapped)->anonymousCounter(), 12u);
}

TEST(XmlDictionary, EntriesKeepTheOrderTheFormGives) {
  // The bare "*" comes third of four, so that its move to the end can be told from simply keeping
  // its place.
  const std::string inner = item("Model", object("QvDbDictionaryVar", 0x30, 0x20, "")) +
                            item("Layout1", object("QvDbDictionaryVar", 0x31, 0x20, "")) +
                            item("*", object("QvDbDictionaryVar", 0x32, 0x20, "")) +
                            item("Another", object("QvDbDictionaryVar", 0x33, 0x20, ""));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(item("D", object("QvDbDictionary", 0x20, 0xC, inner)))), QVDB::eOk);
  // A key of no number is numbered at the dictionary's end.
  EXPECT_EQ(entries(db, 0x20),
            (Entries{{L"Model", 0x30}, {L"Layout1", 0x31}, {L"Another", 0x33}, {L"*A1", 0x32}}));
  auto* dictionary = at<QVDbDictionary>(db, 0x20);
  ASSERT_NE(dictionary, nullptr);
  QVDbObjectId found;
  // The keys are not in alphabetical order here, so a lookup has to find an entry without relying
  // on a sorted list.
  EXPECT_EQ(dictionary->getAt(L"Layout1", found), QVDB::eOk);
  EXPECT_EQ(handleOf(found), 0x31u);
}

// The count announces every reactor of the object's array; those on erased
// objects are not written, so an item may end with fewer than announced.
TEST(XmlDictionary, AnItemIsEnteredOnceItsReactorsAreReadOrAtItsEnd) {
  // The object has two ReactorId elements. With "2" the count is reached while its children are
  // still being read; with "3" it is not reached, and the end of the item has to enter the object.
  for (const char* announced : {"2", "3"}) {
    SCOPED_TRACE(announced);
    // Passed as `more`, so it takes the place of the default attributes with their zero count.
    const std::string reactors = std::string("reactorsCount=\"") + announced + "\" noXDictionary=\"1\"";
    // StringValue follows the reactors on purpose: in the "2" case it arrives after the count is
    // complete and must still reach the object. The second item then shows that the order of
    // entries is kept.
    const std::string inner =
        item("R", object("QvDbDictionaryVar", 0x30, 0x20,
                         "<ReactorId handle=\"0x20\"/><ReactorId handle=\"0x21\"/><StringValue value=\"on\"/>",
                         reactors)) +
        item("Empty", object("QvDbDictionaryVar", 0x31, 0x20, ""));
    QVDbDatabase db(false, true);
    ASSERT_EQ(readXmlText(db, drawing(item("D", object("QvDbDictionary", 0x20, 0xC, inner)))), QVDB::eOk);
    // In the order they were entered.
    EXPECT_EQ(entries(db, 0x20), (Entries{{L"R", 0x30}, {L"Empty", 0x31}}));
    auto* variable = at<QVDbDictionaryVar>(db, 0x30);
    ASSERT_NE(variable, nullptr);
    EXPECT_EQ(std::wstring(QVDbDictionaryVarImpl::getImpl(variable)->m_value.c_str()), L"on");
    // Holds the reactors actually read, also where three were announced.
    EXPECT_EQ(QVDbObjectImpl::getImpl(variable)->reactors().size(), 2u);
  }
}

TEST(XmlDictionary, AnOwnerThatIsNoDictionaryIsLoggedAndTakesNothing) {
  // The captured lines are shared between tests, so older ones are dropped before the load that is
  // checked here.
  qvtest::clearLoggedLines();
  // Both items lie inside dictionary 0xC but name 0x1F as their owner. The ownerId attribute
  // decides, not the nesting.
  const std::string items = item("Stray", object("QvDbDictionaryVar", 0x30, 0x1F, "<Schema value=\"0\"/>")) +
                            item("Sub", object("QvDbDictionary", 0x31, 0x1F, ""));
  QVDbDatabase db(false, true);
  // A wrong owner does not fail the load; the objects are just not entered, and the log names each
  // of them by class and handle.
  ASSERT_EQ(readXmlText(db, drawing(items)), QVDB::eOk);
  EXPECT_TRUE(entries(db, 0xC).empty());
  EXPECT_TRUE(qvtest::logged("core", "QvDbDictionaryVar, handle 0x30"));
  EXPECT_TRUE(qvtest::logged("core", "QvDbDictionary, handle 0x31"));
}

TEST(XmlDictionary, UnknownObjectsAreSkippedWithTheirSubtree) {
  // The inner dictionary has valid attributes and the existing owner 0xC, so it would be created
  // if the reader went on into the unknown element.
  const std::string items = item("X", "<QvDbNoSuchThing handle=\"0x30\"><QvDbDictionary " + attributes(0x31, 0xC) +
                                          "/></QvDbNoSuchThing>") +
                            item("Y", object("QvDbDictionaryVar", 0x32, 0xC, "<Schema value=\"0\"/>"));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(items)), QVDB::eOk);
  EXPECT_EQ(objectAt(db, 0x31), nullptr);
  // Reading picks up again after the skipped subtree, and the unknown object leaves no entry under
  // its key X.
  EXPECT_EQ(entries(db, 0xC), (Entries{{L"Y", 0x32}}));
}

TEST(XmlDictionary, PlaceholdersAreTheDefaultOnlyOfADictionaryWithDefault) {
  // The DefaultId of zero comes after the placeholder and so tests whether it clears the default
  // already taken from it.
  const std::string withDefault = object(
      "QvDbDictionaryWithDefault", 0x20, 0xC,
      item("Normal", object("QvDbPlaceHolder", 0x30, 0x20, "")) + "<DefaultId handle=\"0x0\"/>");
  // The same kind of placeholder in an ordinary dictionary, where it is to be just an entry.
  const std::string plain = object("QvDbDictionary", 0x21, 0xC, item("Stand-in", object("QvDbPlaceHolder", 0x31, 0x21, "")));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(item("ACAD_PLOTSTYLENAME", withDefault) + item("OTHER", plain))), QVDB::eOk);
  auto* styles = at<QVDbDictionaryWithDefault>(db, 0x20);
  ASSERT_NE(styles, nullptr);
  // The placeholder remains the default, in spite of the zero handle written after it.
  EXPECT_EQ(handleOf(styles->defaultId()), 0x30u);
  EXPECT_EQ(entries(db, 0x20), (Entries{{L"Normal", 0x30}}));
  EXPECT_EQ(entries(db, 0x21), (Entries{{L"Stand-in", 0x31}}));
  EXPECT_EQ(handleOf(objectAt(db, 0x31)->ownerId()), 0x21u);
}

TEST(XmlDictionary, ExtensionDictionariesOnlyWhereAnnounced) {
  // noXDictionary="0" announces an extension dictionary; the attribute says that there is none
  // when it is 1.
  const std::string announced = "reactorsCount=\"0\" noXDictionary=\"0\"";
  // Taken announces its dictionary, Skipped has one nested while saying there is none, and Bare
  // leaves out the attribute, which counts as having none.
  const std::string items =
      item("Taken", object("QvDbDictionaryVar", 0x30, 0xC, object("QvDbDictionary", 0x40, 0x30, ""), announced)) +
      item("Skipped", object("QvDbDictionaryVar", 0x31, 0xC, object("QvDbDictionary", 0x41, 0x31, ""))) +
      item("Bare", object("QvDbDictionaryVar", 0x32, 0xC,
                          "<QvDbDictionary handle=\"0x42\" ownerId=\"0x32\"/>", "reactorsCount=\"0\""));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(items)), QVDB::eOk);
  // The link is checked from both sides: the object leads to its dictionary, and the dictionary
  // names the object as its owner.
  EXPECT_EQ(handleOf(objectAt(db, 0x30)->extensionDictionary()), 0x40u);
  EXPECT_EQ(handleOf(objectAt(db, 0x40)->ownerId()), 0x30u);
  EXPECT_TRUE(objectAt(db, 0x31)->extensionDictionary().isNull());
  // An unannounced dictionary is not merely left unlinked; no object is created for it.
  EXPECT_EQ(objectAt(db, 0x41), nullptr);
  EXPECT_TRUE(objectAt(db, 0x32)->extensionDictionary().isNull());
}

// ---------------------------------------------------------------- layouts, page setups, scales

TEST(XmlLayouts, ALayoutTakesItsValuesAndFindsABlockRecordReadLater) {
  // Page setup values and the layout's own values stand in one flat list of elements and are both
  // read into the one object. The extension dictionary is the last child and is taken because
  // noXDictionary is "0".
  const std::string layout = object(
      "QvDbLayout", 0x30, 0x20,
      "<PageSetupName value=\"A3 setup\"/><PaperSize value=\"ISO_A3\"/><LeftMargin value=\"5\"/>"
      "<Origin x=\"1\" y=\"2\"/><PlotLayoutFlags value=\"1024\"/><PlotRotation value=\"1\"/>"
      "<PlotViewId handle=\"0x70\"/><Name value=\"Sheet\"/><Flags value=\"1\"/><TabOrder value=\"3\"/>"
      "<LimMin x=\"-1\" y=\"-2\"/><ExtMax x=\"9\" y=\"9\" z=\"0\"/><UcsOrigin x=\"1\" y=\"1\" z=\"1\"/>"
      "<UcsOrthoViewType value=\"-1\"/><UcsElevation value=\"2\"/><PaperSpaceId handle=\"0x50\"/>"
      "<SubclassMarker value=\"QvDbLayout\"/><ActiveViewportId handle=\"0x99\"/>" +
          object("QvDbDictionary", 0x31, 0x30, ""),
      "reactorsCount=\"0\" noXDictionary=\"0\"");
  const std::string layouts = object("QvDbDictionary", 0x20, 0xC, item("Sheet", layout));
  // Not balanced by itself: it closes the block record that xmlDrawing has open at that point and
  // starts another, whose closing tag comes from the text around it.
  const std::string sheet = "</QvDbBlockTableRecord><QvDbBlockTableRecord " + attributes(0x50, 0x1) +
                            "><Name value=\"*Paper_Space\"/><LayoutId handle=\"0x30\"/>";
  QVDbDatabase db(false, true);
  // The layout comes after the block records here; the other order is the
  // next case.
  ASSERT_EQ(readXmlText(db, drawing(item("ACAD_LAYOUT", layouts), sheet)), QVDB::eOk);
  auto* read = at<QVDbLayout>(db, 0x30);
  ASSERT_NE(read, nullptr);
  QVDbLayoutImpl* impl = QVDbLayoutImpl::getImpl(read);
  EXPECT_EQ(std::wstring(read->getLayoutName().c_str()), L"Sheet");
  EXPECT_EQ(read->getTabOrder(), 3);
  EXPECT_EQ(impl->m_layoutFlags, 1);
  EXPECT_EQ(std::wstring(impl->m_plotSettingsName.c_str()), L"A3 setup");
  EXPECT_EQ(std::wstring(impl->m_canonicalMediaName.c_str()), L"ISO_A3");
  EXPECT_DOUBLE_EQ(impl->m_leftMargin, 5.0);
  EXPECT_EQ(impl->m_plotOrigin, QVGePoint2d(1, 2));
  EXPECT_EQ(impl->m_plotLayoutFlags, 1024);
  EXPECT_EQ(impl->m_plotRotation, 1);
  // The handle is kept although no object with handle 0x70 is given in this layout or the block
  // text.
  EXPECT_EQ(handleOf(impl->m_plotViewId), 0x70u);
  EXPECT_EQ(impl->m_limMin, QVGePoint2d(-1, -2));
  EXPECT_EQ(impl->m_extMax, QVGePoint3d(9, 9, 0));
  EXPECT_EQ(impl->m_origin, QVGePoint3d(1, 1, 1));
  EXPECT_EQ(impl->m_orthoViewType, -1);
  EXPECT_DOUBLE_EQ(impl->m_elevation, 2.0);
  // Set from PaperSpaceId, and agrees with the LayoutId of block record 0x50, which points back to
  // 0x30.
  EXPECT_EQ(handleOf(read->getBlockTableRecordId()), 0x50u);
  EXPECT_EQ(handleOf(read->extensionDictionary()), 0x31u);
  EXPECT_EQ(entries(db, 0x20), (Entries{{L"Sheet", 0x30}}));
  // The layout dictionary is cached in the header because of its key ACAD_LAYOUT.
  EXPECT_EQ(handleOf(QVDbDatabaseImpl::getImpl(&db)->header().m_LayoutDictionaryId), 0x20u);
  // The layout's limits are its own; the header's stay.
  EXPECT_EQ(QVDbDatabaseImpl::getImpl(&db)->header().m_LIMMIN, QVDbDatabaseHeader().m_LIMMIN);
}

TEST(XmlLayouts, ABlockRecordReadAfterItsLayoutIsFoundAndZeroHandlesLeaveNull) {
  // "Later" names a block record that the text has not reached yet. "None" covers two ways of
  // having no reference: a zero handle and an element without a handle attribute.
  const std::string layouts =
      object("QvDbDictionary", 0x20, 0xC,
             item("Later", object("QvDbLayout", 0x30, 0x20, "<Name value=\"Later\"/><PaperSpaceId handle=\"0x50\"/>")) +
                 item("None", object("QvDbLayout", 0x31, 0x20,
                                     "<Name value=\"None\"/><PaperSpaceId handle=\"0x0\"/><PlotViewId/>")));
  // Written out in full because drawing() puts the block records first, while this case needs the
  // dictionaries ahead of the block table.
  const std::string text = "<?xml version=\"1.0\"?>\n<QVDB_DOCUMENT><Sections><QvHeader origFileVersion=\"33\">"
                           "<SysVars blocktableId=\"0x1\"/></QvHeader>\n<QvDbObjects>\n" +
                           object("QvDbDictionary", 0xC, 0, item("ACAD_LAYOUT", layouts)) +
                           object("QvDbBlockTable", 0x1, 0,
                                  object("QvDbBlockTableRecord", 0x1F, 0x1, "<Name value=\"*Model_Space\"/>") +
                                      object("QvDbBlockTableRecord", 0x50, 0x1,
                                             "<Name value=\"*Paper_Space\"/><LayoutId handle=\"0x30\"/>")) +
                           "</QvDbObjects></Sections></QVDB_DOCUMENT>\n";
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, text), QVDB::eOk);
  auto* later = at<QVDbLayout>(db, 0x30);
  ASSERT_NE(later, nullptr);
  // Opening the id must give the very object read afterwards, so the reference taken early and the
  // block record end up at the same place. Comparing the handles alone would not show that.
  EXPECT_EQ(later->getBlockTableRecordId().openObject(QVDB::kForRead), objectAt(db, 0x50));
  auto* none = at<QVDbLayout>(db, 0x31);
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->getBlockTableRecordId().isNull());
  EXPECT_TRUE(QVDbLayoutImpl::getImpl(none)->m_plotViewId.isNull());
}

TEST(XmlLayouts, PageSetupsAndScales) {
  // PlotViewId is taken from the text, and the element ScaleFactor is expected in
  // m_stdScaleFactor. PlotViewName is there to show that it does not disturb the rest.
  const std::string setups = object(
      "QvDbDictionary", 0x20, 0xC,
      item("Setup", object("QvDbPlotSettings", 0x30, 0x20,
                           "<PageSetupName value=\"Setup\"/><PrinterOrConfigFileName value=\"plot.pc3\"/>"
                           "<PlotViewId handle=\"0x70\"/><ScaleFactor value=\"0.5\"/><ShadePlot value=\"2\"/>"
                           "<CurrentStyleSheet value=\"mono.ctb\"/><PlotViewName value=\"ignored\"/>")));
  // The key "A0" and the name "1:2" differ, so the check below shows that the name comes from the
  // object and not from its entry.
  const std::string scales = object(
      "QvDbDictionary", 0x21, 0xC,
      item("A0", object("QvDbScale", 0x40, 0x21,
                        "<Name value=\"1:2\"/><PaperUnits value=\"1\"/><DrawingUnits value=\"2\"/>"
                        "<UnitScale value=\"0\"/>")));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, drawing(item("ACAD_PLOTSETTINGS", setups) + item("ACAD_SCALELIST", scales))), QVDB::eOk);
  auto* setup = at<QVDbPlotSettings>(db, 0x30);
  ASSERT_NE(setup, nullptr);
  QVDbPlotSettingsImpl* impl = QVDbPlotSettingsImpl::getImpl(setup);
  EXPECT_EQ(std::wstring(impl->m_plotSettingsName.c_str()), L"Setup");
  EXPECT_EQ(std::wstring(impl->m_plotCfgName.c_str()), L"plot.pc3");
  EXPECT_EQ(handleOf(impl->m_plotViewId), 0x70u);
  EXPECT_DOUBLE_EQ(impl->m_stdScaleFactor, 0.5);
  EXPECT_EQ(impl->m_shadePlot, 2);
  EXPECT_EQ(std::wstring(impl->m_currentStyleSheet.c_str()), L"mono.ctb");
  auto* scale = at<QVDbScale>(db, 0x40);
  ASSERT_NE(scale, nullptr);
  const QVDbAnnotationScaleImpl& record = QVDbScaleImpl::getImpl(scale)->m_record;
  // The units are held as written, 1 on paper for 2 in the drawing, and not reduced to the factor
  // 0.5.
  EXPECT_EQ(std::wstring(record.m_name.c_str()), L"1:2");
  EXPECT_DOUBLE_EQ(record.m_paperUnits, 1.0);
  EXPECT_DOUBLE_EQ(record.m_drawingUnits, 2.0);
  EXPECT_FALSE(record.m_isUnitScale);
  const QVDbDatabaseHeader& header = QVDbDatabaseImpl::getImpl(&db)->header();
  // Both dictionaries are cached by their keys, from a single load, so one must not end up in the
  // other's place.
  EXPECT_EQ(handleOf(header.m_PlotSettingsDictionaryId), 0x20u);
  EXPECT_EQ(handleOf(header.m_scaleListDictionaryId), 0x21u);
}

}  // namespace
