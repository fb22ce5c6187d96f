// The drawing's field list: each id once in the order added, removal that
// keeps the others' order, its DWG, DXF and XML forms (DXF handles resolved
// once the drawing is read), damaged counts, and the helpers that add to and
// take from the list of a drawing.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDxfLoader.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbFieldList.h>
#include <QV/Db/DbXrecord.h>

#include "QvLogCapture.h"
#include "Database/DatabaseImpl.h"
#include "QvRecordingXmlFiler.h"
#include "Objects/ValueImpl.h"
#include "Text/DbFieldImpl.h"
#include "Text/DbFieldListImpl.h"
#include "support/RecordingDwgFiler.h"
#include "support/DxfLoading.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;

// Writes a handle in upper-case hex without leading zeros, the form the recording filers use for
// ids in their lines. A 64-bit handle takes at most 16 digits, so 24 characters leave room for the
// end mark.
std::string hex(const QVDbObjectId& id) {
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle())));
  return text;
}

// Gives the last `count` items, so a test can look at what the list itself writes and leave out
// what its base classes wrote before.
template <class T>
std::vector<T> tail(const std::vector<T>& all, size_t count) {
  // A vector shorter than `count` comes back whole. Without this check the start would lie before
  // the first item, and the comparison would read outside the vector instead of failing with the
  // lines it found.
  return count > all.size() ? all : std::vector<T>(all.end() - static_cast<long>(count), all.end());
}

// Four empty fields stored in one drawing, so that their ids have handles and lead to objects. The
// tests name a field by its index here, and `order` turns a list back into those indexes.
class FieldList : public ::testing::Test {
 protected:
  // The classes are registered before the first field is added. A derived fixture that overrides
  // this must call it first, since its own steps need the same registration.
  void SetUp() override {
    qvtest::registerObjectClasses();
    for (QVDbObjectId& id : fields)
      ASSERT_EQ(db.addAcDbObject(id, new QVDbField), QVDB::eOk);
  }
  // The list's ids as indexes into `fields` ("?" for another id).
  static std::string order(const QVDbFieldList& list, const QVDbObjectId* known) {
    // One character for each entry, in list order: a list of fields[2] then fields[0] gives "20",
    // and an empty list gives an empty string. The tests can thus check content and order in one
    // comparison.
    std::string out;
    for (int i = 0; i < list.fieldCount(); ++i) {
      const QVDbObjectId id = list.getFieldAt(i);
      // Stays '?' when the id matches none of the four, so a foreign or null id in the list shows
      // up in the result instead of being skipped.
      char name = '?';
      for (int k = 0; k < 4; ++k)
        if (known[k] == id)
          name = static_cast<char>('0' + k);
      out += name;
    }
    return out;
  }
  // For lists whose ids belong to this fixture's own drawing.
  std::string order(const QVDbFieldList& list) const { return order(list, fields); }

  // Made this way, the drawing has no named-objects dictionary. Tests of a list alone don't need
  // one, and DrawingFieldList adds it by hand.
  QVDbDatabase db{false, false};
  QVDbObjectId fields[4];
};

// --- adding and removing

struct EditCase {
  // Shown when a check fails, because the test names themselves carry no more than the row's
  // index.
  const char* what;
  // "+2" adds fields[2], "-0" removes fields[0].
  std::vector<std::string> steps;
  // The status of each step.
  std::vector<QVDB::ErrorStatus> statuses;
  // Expected content after the last step, as `order` writes it. The test also walks through it to
  // empty the list, so it may hold the digits 0 to 3 only.
  std::string order;
};

// The fixture comes first and the parameter second, so each row gets a new drawing with four new
// fields.
class Editing : public FieldList, public ::testing::WithParamInterface<EditCase> {};

// Traced for the row "+0 +1 +2 -1 +1": the list goes 0, 01, 012, then 02 once the middle one is
// gone, and 021 because an id added again goes to the end and not back to its old place.
TEST_P(Editing, TheListKeepsEachIdOnceInTheOrderAdded) {
  const EditCase& c = GetParam();
  QVDbFieldList list;
  std::vector<QVDB::ErrorStatus> statuses;
  for (const std::string& step : c.steps) {
    // The second character is a digit from 0 to 3; a higher one would read past the four fields.
    const QVDbObjectId id = fields[step[1] - '0'];
    statuses.push_back(step[0] == '+' ? list.addField(id) : list.removeField(id));
  }
  // Adding an id that is already listed answers eOk like a first add, so the status doesn't tell
  // the two apart. Removing an id that isn't listed answers eInvalidObjectId.
  EXPECT_EQ(statuses, c.statuses) << c.what;
  EXPECT_EQ(order(list), c.order) << c.what;
  // The index follows the moves: every id listed can be removed.
  for (const char name : c.order)
    EXPECT_EQ(list.removeField(fields[name - '0']), QVDB::eOk) << c.what;
  // Each listed id has been removed once by now. A remaining entry would mean an id was held twice
  // or a removal took out the wrong one.
  EXPECT_EQ(list.fieldCount(), 0) << c.what;
}

// The statuses must match the steps in number as well as in value, since the two vectors are
// compared whole.
const EditCase kEditCases[] = {
    {"added twice, listed once", {"+1", "+1"}, {QVDB::eOk, QVDB::eOk}, "1"},
    {"the first of three removed",
     {"+0", "+1", "+2", "-0", "-0"},
     {QVDB::eOk, QVDB::eOk, QVDB::eOk, QVDB::eOk, QVDB::eInvalidObjectId},
     "12"},
    {"the middle one removed, then added again at the end",
     {"+0", "+1", "+2", "-1", "+1"},
     {QVDB::eOk, QVDB::eOk, QVDB::eOk, QVDB::eOk, QVDB::eOk},
     "021"},
    {"the last one removed", {"+3", "+2", "-2"}, {QVDB::eOk, QVDB::eOk, QVDB::eOk}, "3"},
    {"removing from an empty list", {"-2"}, {QVDB::eInvalidObjectId}, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, Editing, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) {
                           // The row's index serves as its name because Google Test allows only
                           // letters, digits and underscores there, and the texts in `what` have
                           // spaces and commas.
                           return "Case" + std::to_string(info.index);
                         });

TEST_F(FieldList, AnIndexOutsideTheListIsOutOfRange) {
  QVDbFieldList list;
  list.addField(fields[0]);
  list.addField(fields[1]);
  // With two entries the valid indexes are 0 and 1, so -1 lies just before the range, 2 just after
  // it and 100 far beyond.
  for (int index : {-1, 2, 100}) {
    try {
      list.getFieldAt(index);
      // Reached only if the call returned, which would otherwise let the test pass without an
      // exception.
      ADD_FAILURE() << index << " answered";
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "Out of range") << index;
    }
  }
  // The last valid index still answers after the refused ones.
  EXPECT_EQ(list.getFieldAt(1), fields[1]);
  // This is a free function with a name of its own, not the method used above: it throws the
  // not-implemented text even for index 0.
  EXPECT_EQ(qvtest::thrownText([] { QVDbFieldListgetFieldAt(0); }),
            qvtest::notImplementedText("QVDbFieldListgetFieldAt"));
}

// --- DWG

TEST_F(FieldList, DwgGivesTheCountTheFlagAndTheIds) {
  QVDbFieldList list;
  list.addField(fields[2]);
  list.addField(fields[0]);
  // The flag is set through the implementation object, so that the writer has a true value to
  // carry and the reader one to restore.
  QVDbFieldListImpl::getImpl(&list)->setFlag(true);
  RecordingDwgFiler writer;
  ASSERT_EQ(list.dwgOutFields(&writer), QVDB::eOk);
  // The count comes before the flag, and the ids follow in list order, not in handle order:
  // fields[2] was added first and is written first.
  EXPECT_EQ(tail(writer.lines(), 4),
            (std::vector<std::string>{"Int32 2", "Bool 1", "SoftPointerId " + hex(fields[2]),
                                      "SoftPointerId " + hex(fields[0])}));
  QVDbFieldList read;
  // An entry that isn't in the data. It must be gone after the read, which replaces the content
  // and doesn't add to it.
  read.addField(fields[3]);
  RecordingDwgFiler reader(writer.items());
  ASSERT_EQ(read.dwgInFields(&reader), QVDB::eOk);
  // Nothing may be left over: an item not taken would be read as the start of whatever follows in
  // a longer stream.
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_EQ(order(read), "20") << "what the list held before goes";
  EXPECT_TRUE(QVDbFieldListImpl::getImpl(&read)->flag());
}

TEST_F(FieldList, IdsWithoutAnObjectAreDroppedFromDwg) {
  QVDbFieldList blank;
  RecordingDwgFiler base;
  blank.dwgOutFields(&base);
  // An empty list ends with its count and its flag and has no ids after them. Cutting these two
  // leaves the items of the base classes, which the read expects before the list's own data.
  std::vector<DwgItem> items(base.items().begin(), base.items().end() - 2);
  // The count covers the null id too: three ids are announced and three follow, of which two are
  // kept.
  items.push_back(DwgItem::ofInt(DwgItem::Int32, 3));
  items.push_back(DwgItem::ofInt(DwgItem::Bool, 0));
  items.push_back(DwgItem::ofId(DwgItem::SoftPointerId, fields[1]));
  // The null id stands between two good ones, so the entry after it ends up one place earlier in
  // the list than in the data.
  items.push_back(DwgItem::ofId(DwgItem::SoftPointerId, QVDbObjectId()));
  items.push_back(DwgItem::ofId(DwgItem::SoftPointerId, fields[3]));
  QVDbFieldList read;
  RecordingDwgFiler reader(items);
  ASSERT_EQ(read.dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(order(read), "13");
  // Removal looks the id up by its place. fields[3] was third in the data but is second in the
  // list, so this works only if places are counted after the null id is dropped.
  EXPECT_EQ(read.removeField(fields[3]), QVDB::eOk);
  EXPECT_EQ(order(read), "1");
}

TEST_F(FieldList, ACountTheDataCannotHoldIsRefused) {
  QVDbFieldList blank;
  RecordingDwgFiler base;
  blank.dwgOutFields(&base);
  const std::vector<DwgItem> head(base.items().begin(), base.items().end() - 2);
  // Only one id follows the flag. A negative count, one somewhat too large and the largest 32-bit
  // value must all be refused before ids are read or room is made for them.
  for (int count : {-1, 20, 0x7FFFFFFF}) {
    QVDbFieldList list;
    // Content from before the read, used below to see that a refused read leaves the list as it
    // was.
    list.addField(fields[0]);
    std::vector<DwgItem> items = head;
    items.push_back(DwgItem::ofInt(DwgItem::Int32, count));
    items.push_back(DwgItem::ofInt(DwgItem::Bool, 0));
    items.push_back(DwgItem::ofId(DwgItem::SoftPointerId, fields[1]));
    RecordingDwgFiler reader(items);
    // Emptied for each count, so that a message logged for an earlier one can't satisfy the check
    // below.
    qvtest::clearLoggedLines();
    EXPECT_EQ(list.dwgInFields(&reader), QVDB::eDwgObjectImproperlyRead) << count;
    EXPECT_TRUE(qvtest::logged("core", "field list")) << count;
    // Unlike a good read, which replaces the content, the refused one neither clears the list nor
    // adds fields[1].
    EXPECT_EQ(order(list), "0") << count;
  }
}

// --- DXF

TEST_F(FieldList, DxfGivesTheIdSetThenTheClassMarker) {
  QVDbFieldList list;
  list.addField(fields[1]);
  list.addField(fields[0]);
  RecordingDxfFiler writer;
  ASSERT_EQ(list.dxfOutFields(&writer), QVDB::eOk);
  std::vector<std::string> own;
  // Comparison starts at the first subclass marker of the list's own data, so the base classes'
  // groups don't matter here. The flag that DWG carries has no group among those expected.
  for (const DxfItem& item : qvtest::itemsFrom(writer, "100 String AcDbIdSet", true))
    own.push_back(qvtest::describe(item));
  EXPECT_EQ(own, (std::vector<std::string>{"100 String AcDbIdSet", "90 Int32 2", "330 ObjectId " + hex(fields[1]),
                                           "330 ObjectId " + hex(fields[0]), "100 String AcDbFieldList"}));
}

TEST_F(FieldList, DxfHandlesBecomeIdsOnceTheDrawingIsRead) {
  // Handles can't be turned into ids while the drawing is still being read, since the object may
  // come later in the file. The loader keeps such work until the end, and needs the drawing to
  // look the handles up in.
  QVDbDxfLoader loader;
  loader.SetDatabase(&db);
  auto handle = [](const QVDbObjectId& id) {
    return DxfItem::ofInt(330, static_cast<long>(static_cast<std::uint64_t>(id.handle())), "Handle");
  };
  // Held by a plain pointer because the drawing takes the object over in addAcDbObject; the test
  // must not delete it.
  auto* list = new QVDbFieldList;
  QVDbObjectId listId;
  ASSERT_EQ(db.addAcDbObject(listId, list), QVDB::eOk);
  list->addField(fields[0]);
  // Of the groups between the two markers, only the 330 handles count. The 5 group is passed over
  // without ending the read, the handle 0x7777 belongs to no object, and fields[3] and fields[1]
  // remain, in that order.
  RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbIdSet"), DxfItem::ofInt(90, 7), handle(fields[3]),
                            DxfItem::ofInt(330, 0x7777, "Handle"), DxfItem::ofInt(5, 1, "Handle"),
                            handle(fields[1]), DxfItem::ofText(100, L"AcDbFieldList")});
  // The controller must be set before the read, because the read hands its unresolved handles to
  // it.
  reader.setController(&loader);
  ASSERT_EQ(list->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(list->fieldCount(), 0) << "cleared, nothing resolved yet";
  // One delayed action for the whole list, not one for each handle, which also keeps the entries
  // in file order.
  EXPECT_EQ(loader.delayedLoaderCount(), 1u);
  loader.applyDelayedActions();
  // The count of group 90 is not believed; a handle of no object is dropped.
  EXPECT_EQ(order(*list), "31");
}

TEST_F(FieldList, DxfWithoutTheIdSetReadsNothing) {
  QVDbFieldList list;
  list.addField(fields[2]);
  // A different subclass marker stands where AcDbIdSet is expected, so the id after it isn't
  // taken.
  RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbOther"), DxfItem::ofId(330, fields[1])});
  ASSERT_EQ(list.dxfInFields(&reader), QVDB::eOk);
  // Not an error, and the list isn't cleared either: clearing happens only once the right marker
  // has been found.
  EXPECT_EQ(order(list), "2");
}

// --- XML

TEST_F(FieldList, TheXmlDumpGivesTheCountAndEachId) {
  QVDbFieldList list;
  list.addField(fields[2]);
  list.addField(fields[1]);
  qvtest::RecordingXmlFiler filer;
  QVDbFieldListImpl::getImpl(&list)->WriteXmlDump(filer);
  // The count is given before the ids, and the ids keep the list's order, here fields[2] before
  // fields[1].
  EXPECT_EQ(tail(filer.lines(), 4),
            (std::vector<std::string>{"WriteSubclassMarker SubclassMarker=QvDbFieldList code=100",
                                      "WriteUInt32 FieldListSize=2 code=-1",
                                      "WriteDbHandle FieldId=0x" + hex(fields[2]) + " code=-1",
                                      "WriteDbHandle FieldId=0x" + hex(fields[1]) + " code=-1"}));
}

TEST_F(FieldList, TheClassIsRegisteredByName) {
  QVRxClass* cls = QVDbFieldList::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), L"AcDbFieldList");
  EXPECT_EQ(cls->dxfName(), L"FIELDLIST");
  EXPECT_EQ(cls->appName(), L"ObjectDBX Classes");
  EXPECT_EQ(cls->proxyFlags(), 1152);
  EXPECT_EQ(cls->getClassVersion(nullptr), 25);
  QVDbFieldList list;
  EXPECT_EQ(list.isA(), cls);
  // Asking for the list's own class gives back the same object, not a copy or a wrapper.
  EXPECT_EQ(list.queryX(cls), &list);
  EXPECT_TRUE(list.isKindOf(QVDbObject::desc()));
}

// --- the drawing's list

class DrawingFieldList : public FieldList {
 protected:
  // The base class must run first, because it registers the classes and fills the drawing. The
  // dictionary made here is then named as the root in which the helpers look for the list.
  void SetUp() override {
    FieldList::SetUp();
    QVDbObjectId named;
    ASSERT_EQ(db.addAcDbObject(named, new QVDbDictionary), QVDB::eOk);
    QVDbDatabaseImpl::getImpl(&db)->setNamedObjectsDictionaryId(named);
  }
  // Opened for writing because one test puts an entry into it.
  QVDbDictionary* root() const {
    return dynamic_cast<QVDbDictionary*>(db.getNamedObjectsDictionaryId().openObject(QVDB::kForWrite));
  }
  // Null both when there is no entry and when the entry is an object of another class, since the
  // cast then fails. It looks the entry up anew at each call, so it can show that a helper created
  // the list.
  QVDbFieldList* drawingList() const {
    QVDbObjectId id;
    if (root() == nullptr || root()->getAt(L"ACAD_FIELDLIST", id) != QVDB::eOk)
      return nullptr;
    return dynamic_cast<QVDbFieldList*>(id.openObject(QVDB::kForRead));
  }
};

TEST_F(DrawingFieldList, AddingMakesTheListOnceAndListsEachFieldOnce) {
  EXPECT_EQ(drawingList(), nullptr);
  // Removal must not create a list just to find the id missing from it.
  EXPECT_EQ(qvdbRemoveFromFieldList(&db, fields[0]), QVDB::eOk) << "no list, nothing to do";
  EXPECT_EQ(qvdbAddToFieldList(&db, fields[0]), QVDB::eOk);
  QVDbFieldList* list = drawingList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(qvdbAddToFieldList(&db, fields[2]), QVDB::eOk);
  EXPECT_EQ(qvdbAddToFieldList(&db, fields[0]), QVDB::eOk);
  // Comparing pointers shows that later adds found the stored list and didn't put a new one in its
  // place.
  EXPECT_EQ(drawingList(), list) << "the same list";
  EXPECT_EQ(order(*list), "02");
  EXPECT_EQ(qvdbRemoveFromFieldList(&db, fields[0]), QVDB::eOk);
  // Once a list exists, a missing id is reported. Compare the first call above, where without a
  // list the same request answers eOk.
  EXPECT_EQ(qvdbRemoveFromFieldList(&db, fields[0]), QVDB::eInvalidObjectId);
  EXPECT_EQ(order(*list), "2");
  EXPECT_EQ(qvdbAddToFieldList(nullptr, fields[1]), QVDB::eNoDatabase);
  EXPECT_EQ(qvdbRemoveFromFieldList(nullptr, fields[1]), QVDB::eNoDatabase);
  QVDbDatabase bare(false, false);
  // Adding has to store a new list somewhere, so it fails without the dictionary. Removing has
  // nothing to look in and answers eOk.
  EXPECT_EQ(qvdbAddToFieldList(&bare, fields[1]), QVDB::eNoDatabase) << "no named-objects dictionary";
  EXPECT_EQ(qvdbRemoveFromFieldList(&bare, fields[1]), QVDB::eOk);
}

TEST_F(DrawingFieldList, AnEntryOfAnotherClassListsNothing) {
  // The entry's name is taken by an object that isn't a field list.
  ASSERT_FALSE(root()->setAt(L"ACAD_FIELDLIST", new QVDbXrecord).isNull());
  EXPECT_EQ(qvdbAddToFieldList(&db, fields[1]), QVDB::eInvalidInput);
  qvtest::clearLoggedLines();
  // Removing treats the wrong object as having nothing listed, so the status is eOk and only the
  // log tells of it. Adding refuses with an error instead.
  EXPECT_EQ(qvdbRemoveFromFieldList(&db, fields[1]), QVDB::eOk);
  EXPECT_TRUE(qvtest::logged("core", "no field list"));
}

// An R2010 DXF drawing of a text whose field (listed by the drawing's field
// list) holds a data item of a text value of the flags given.
std::string fieldDrawing(const char* itemFlags) {
  // The handles form a chain: text 40 owns dictionary 41, whose ACAD_FIELD entry is dictionary 42,
  // whose TEXT entry is field 43. The root dictionary C holds the list 50, which names 43.
  // Changing one handle means changing each group that points to it.
  const std::vector<qvtest::DxfGroup> body = {
      {0, "SECTION"},   {2, "ENTITIES"},   {0, "MTEXT"},      {5, "40"},         {102, "{ACAD_XDICTIONARY"},
      {360, "41"},      {102, "}"},        {100, "AcDbEntity"}, {8, "0"},        {100, "AcDbMText"},
      {10, "0.0"},      {20, "0.0"},       {30, "0.0"},       {40, "1.0"},       {1, "%<\\AcVar Filename>%"},
      {0, "ENDSEC"},    {0, "SECTION"},    {2, "OBJECTS"},    {0, "DICTIONARY"}, {5, "C"},
      {330, "0"},       {100, "AcDbDictionary"}, {281, "1"},  {3, "ACAD_FIELDLIST"}, {360, "50"},
      {0, "DICTIONARY"}, {5, "41"},        {330, "40"},       {100, "AcDbDictionary"}, {281, "1"},
      {3, "ACAD_FIELD"}, {360, "42"},      {0, "DICTIONARY"}, {5, "42"},         {330, "41"},
      {100, "AcDbDictionary"}, {281, "1"}, {3, "TEXT"},       {360, "43"},       {0, "FIELD"},
      {5, "43"},        {330, "42"},       {100, "AcDbField"}, {1, "AcVar"},     {2, "\\AcVar Filename"},
      {90, "0"},        {97, "0"},         {91, "63"},        {92, "0"},         {94, "59"},
      {95, "2"},        {96, "0"},         {300, ""},         {93, "1"},         {6, "Variable"},
      {93, itemFlags},  {90, "4"},         {1, "Filename"},   {94, "0"},         {300, ""},
      {302, ""},        {304, "ACVALUE_END"}, {7, "ACFD_FIELD_VALUE"}, {93, "0"}, {90, "4"},
      {1, "a.dxf"},     {94, "0"},         {300, ""},         {302, ""},         {304, "ACVALUE_END"},
      {301, "a.dxf"},   {98, "5"},         {0, "FIELDLIST"},  {5, "50"},         {330, "C"},
      {100, "AcDbIdSet"}, {90, "1"},       {330, "43"},       {100, "AcDbFieldList"}, {0, "ENDSEC"}};
  // The handle seed is hexadecimal 100, above the highest handle used, 50, so objects made after
  // the read get handles that are still free.
  return qvtest::dxfFile("AC1024", {{9, "$HANDSEED"}, {5, "100"}}, body);
}

// The flags of the field's data item, "no field" without one.
std::string itemFlagsOf(QVDbDatabase& db) {
  // The field is found by the handle 43 that fieldDrawing gave it, which the saved copy must keep
  // for this to find it again.
  auto* field = dynamic_cast<QVDbField*>(qvtest::objectOfHandle(db, 0x43));
  if (field == nullptr || QVDbFieldImpl::getImpl(field)->data.empty())
    return "no field";
  // The flags come from the first data item, the one whose flags fieldDrawing takes as its
  // argument, and not from the field's own value.
  return std::to_string(QVValueImpl::getImpl(&QVDbFieldImpl::getImpl(field)->data[0].second)->flags());
}

// Files before R2007 hold a value's content without its flags, which their
// read gives by its type (0 for a text): a save of such a version names a
// field of a value of other flags, and none else. A DXF file up to R2000
// holds no fields at all: the list that names them is named with them.
TEST(FieldFiles, AnOlderSaveNamesTheFieldsAndListsItsFileCannotHold) {
  struct Form {
    bool dxf;
    int version;
  };
  // Versions are compared by number below: 23 is the last one whose DXF form has no fields, and 27
  // the first that keeps a value's flags. 25 lies between these limits.
  const Form forms[] = {{false, 23}, {false, 25}, {false, 33}, {true, 23}, {true, 25}, {true, 27}, {true, 33}};
  // 0 is what an older read gives a text anyway, so nothing is lost with it; 2 can't be restored
  // from such a file.
  for (const char* flags : {"0", "2"})
    for (const Form& form : forms) {
      SCOPED_TRACE(std::string("flags ") + flags + " as " + (form.dxf ? "DXF " : "DWG ") +
                   std::to_string(form.version));
      // Read anew for every form, so that the losses noted by one save can't appear in the check
      // of the next.
      qvtest::DxfRead read = qvtest::readDxfText(fieldDrawing(flags));
      ASSERT_EQ(read.status, QVDB::eOk);
      // Confirms that the flags came in from the DXF text. Otherwise a loss in this read would
      // look like one in the save.
      ASSERT_EQ(itemFlagsOf(*read.db), flags);
      qvtest::TempFile file(form.dxf ? ".dxf" : ".dwg");
      const auto as = static_cast<QVDB::AcDbDwgVersion>(form.version);
      ASSERT_EQ(form.dxf ? read.db->dxfOut(file.widePath().c_str(), 16, as)
                         : read.db->saveAs(file.widePath().c_str(), false, as, nullptr),
                QVDB::eOk);
      const QVDbSaveLosses& named = QVDbDatabaseImpl::getImpl(read.db.get())->saveLosses();
      // DXF only: a DWG file of version 23 still holds the field and the list, and can lose just
      // the flags.
      const bool noFields = form.dxf && form.version <= 23;
      // Worked for flags 2: DXF 25 names the field but not the list, DXF 23 names both, and DXF 27
      // names neither. With flags 0, DXF 23 still names both, since there the whole field is
      // missing.
      const bool flagsHeld = form.version >= 27 || std::string(flags) == "0";
      EXPECT_EQ(named.names(0x43), noFields || !flagsHeld);
      EXPECT_EQ(named.names(0x50), noFields);
      // Reading the file back checks that the losses named are the real ones: what isn't named
      // must have survived, and what is named must be gone or changed.
      QVDbDatabase copy(false, true);
      ASSERT_EQ(copy.ReadFile(file.widePath().c_str()), QVDB::eOk);
      if (noFields)
        EXPECT_EQ(itemFlagsOf(copy), "no field");
      else if (flagsHeld)
        EXPECT_EQ(itemFlagsOf(copy), flags);
      else
        EXPECT_NE(itemFlagsOf(copy), flags);
    }
}

}  // namespace
