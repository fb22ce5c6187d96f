// A dictionary's DWG, DXF and XML forms, per filer type and version, and its
// conversions after a load and before a save.
#include <QV/Base/DbStub.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbDictionaryImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/RecordStreams.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using qvtest::TestObject;

QVDbDictionaryImpl* implOf(QVDbDictionary* d) { return QVDbDictionaryImpl::getImpl(d); }

// Gives the handle in upper-case hexadecimal without leading zeros, the way the recorders print
// references, so that expected lines can be put together from text: a handle of 0x2A becomes "2A".
// Sixteen digits and the terminator fit the buffer.
std::string hex(const QVDbObjectId& id) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle())));
  return buffer;
}

// Releases the chain from its head on, so a Chain has to hold the first node, and the nodes linked
// behind it must have no other owner.
struct ChainDeleter {
  void operator()(resbuf* rb) const { relRb(rb); }
};
using Chain = std::unique_ptr<resbuf, ChainDeleter>;

class DictionaryFiling : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    dictionary = addDictionary();
  }
  // The dictionary is put into the database but under no owner. It has to be resident before
  // entries are set, because the tests use the ids and handles the entries get from that database.
  QVDbDictionary* addDictionary() {
    auto* d = new QVDbDictionary;
    QVDbObjectId id;
    EXPECT_EQ(db.addAcDbObject(id, d), QVDB::eOk);
    return d;
  }
  // The object is not in the database yet; setAt brings it in. The erase flag is cleared first, as
  // tests erase an entry and go on using its pointer and id.
  TestObject* entry() {
    auto* o = new TestObject;
    o->m_erasePermanently = false;
    return o;
  }
  // Entries A, B (later removed), C (erased) and D.
  void fillWithClearedAndErased() {
    // The assignments inside the calls keep a pointer to what is handed over. B gets none, as it
    // is taken out again below.
    dictionary->setAt(L"A", a = entry());
    dictionary->setAt(L"B", entry());
    dictionary->setAt(L"C", c = entry());
    dictionary->setAt(L"D", d = entry());
    // Taking out B and erasing C leaves both slots in place. The list stays four slots long, so a
    // key added afterwards goes into the fifth.
    dictionary->remove(L"B");
    c->erase(true);
  }
  // What the dictionary writes after the common part.
  std::vector<std::string> ownLines(RecordingDwgFiler& filer, QVDbDictionary* which) {
    // Finds the length of the common part by writing that part alone to a second recorder of the
    // same type and controller, then drops as many lines from the front. This relies on one line
    // per item and on the common part coming first.
    RecordingDwgFiler base(filer.filerType());
    base.setController(filer.controller());
    // The qualified call goes past the dictionary's own override; without it the whole dictionary
    // would be written and nothing would be left to return.
    QVDbDictionaryImpl::getImpl(which)->QVDbObjectImpl::dwgOutFields(&base);
    std::vector<std::string> lines = filer.lines();
    lines.erase(lines.begin(), lines.begin() + static_cast<long>(base.items().size()));
    return lines;
  }
  // Like ownLines, but gives items that can be fed to a reader. The caller passes the size of the
  // common part as `skip`.
  std::vector<DwgItem> ownItems(const RecordingDwgFiler& filer, size_t skip) {
    return std::vector<DwgItem>(filer.items().begin() + static_cast<long>(skip), filer.items().end());
  }
  // Keys in slot order, with an empty name for each slot that was cleared.
  std::vector<std::wstring> slotNames(QVDbDictionary* which) {
    std::vector<std::wstring> names;
    for (const auto& item : implOf(which)->body().items())
      names.push_back(item.getKey().c_str());
    return names;
  }
  // Keys in the order of the index, which holds slot numbers sorted by key and not the keys
  // themselves.
  std::vector<std::wstring> indexNames(QVDbDictionary* which) {
    std::vector<std::wstring> names;
    const auto& body = implOf(which)->body();
    // With the slots A, D, *A1 the index is 2, 0, 1, and the names come out as *A1, A, D.
    for (unsigned slot : body.index())
      names.push_back(body.items()[slot].getKey().c_str());
    return names;
  }
  // One controller serves every filer passed in. Calling this with another version changes it for
  // the earlier filers too, so a test must be done with one filer before it sets up the next for a
  // different version.
  void setController(RecordingDwgFiler& filer, int version) {
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    controller.SetDatabase(&db);
    filer.setController(&controller);
  }

  QVDbDatabase db{false, false};
  QVDbFilerController controller;
  QVDbDictionary* dictionary = nullptr;
  TestObject* a = nullptr;
  TestObject* c = nullptr;
  TestObject* d = nullptr;
};

// ================================================================ DWG

struct FilerCase {
  // Handed to the recorder, and also printed when a case fails, since the rows carry no name.
  QVDB::FilerType type;
  bool hard;
  // What follows the common part.
  std::vector<std::string> lines;
};

// Five slots are counted in each form: A to D and the anonymous key. The file and copy forms blank
// both the removed B and the erased C to an empty key and a null reference, while the undo form
// blanks B only. Copy and undo also carry the anonymous counter, as an Int32 right after the flag.
TEST_F(DictionaryFiling, EachFilerTypeWritesItsOwnForm) {
  fillWithClearedAndErased();
  dictionary->setAt(L"*U", entry());  // counter 1
  const std::string A = hex(a->objectId()), C = hex(c->objectId()), D = hex(d->objectId());
  QVDbObjectId anonymous;
  // The key "*U" was replaced on the way in by a numbered one, so the entry is found as "*A1" and
  // not under the name it was given.
  dictionary->getAt(L"*A1", anonymous);
  const std::string U = hex(anonymous);
  const FilerCase cases[] = {
      {QVDB::kFileFiler, false,
       {"Int32 5", "Int16 1", "UInt8 0", "String A", "SoftOwnershipId " + A, "String ", "SoftOwnershipId null",
        "String ", "SoftOwnershipId null", "String D", "SoftOwnershipId " + D, "String *A1",
        "SoftOwnershipId " + U}},
      // The file filer files soft references whatever the flag says.
      {QVDB::kFileFiler, true,
       {"Int32 5", "Int16 1", "UInt8 1", "String A", "SoftOwnershipId " + A, "String ", "SoftOwnershipId null",
        "String ", "SoftOwnershipId null", "String D", "SoftOwnershipId " + D, "String *A1",
        "SoftOwnershipId " + U}},
      {QVDB::kCopyFiler, true,
       {"Int32 5", "Int16 1", "UInt8 1", "Int32 1", "String A", "HardOwnershipId " + A, "String ",
        "HardOwnershipId null", "String ", "HardOwnershipId null", "String D", "HardOwnershipId " + D,
        "String *A1", "HardOwnershipId " + U}},
      // Undo gives erased entries back.
      {QVDB::kUndoFiler, false,
       {"Int32 5", "Int16 1", "UInt8 0", "Int32 1", "String A", "SoftOwnershipId " + A, "String ",
        "SoftOwnershipId null", "String C", "SoftOwnershipId " + C, "String D", "SoftOwnershipId " + D,
        "String *A1", "SoftOwnershipId " + U}},
  };
  for (const FilerCase& fc : cases) {
    // All cases write the same dictionary, so each one has to set the flag for itself and cannot
    // rely on the row before.
    dictionary->setTreatElementsAsHard(fc.hard);
    // No controller is attached, and the merge style and the flag are expected all the same.
    RecordingDwgFiler filer(fc.type);
    ASSERT_EQ(dictionary->dwgOutFields(&filer), QVDB::eOk);
    EXPECT_EQ(ownLines(filer, dictionary), fc.lines) << fc.type << " hard " << fc.hard;
  }
}

// Writes the dictionary with one filer type and reads it into a new one with the same type.
// dwgInEntries takes only the dictionary's own part, which is why the common part is cut off the
// items first.
TEST_F(DictionaryFiling, ReadingKeepsWhatItsFilerTypeKeeps) {
  fillWithClearedAndErased();
  dictionary->setAt(L"*U", entry());
  struct ReadCase {
    QVDB::FilerType type;
    std::vector<std::wstring> slots;
    std::vector<std::wstring> index;
    unsigned counter;
  };
  // The file form has no counter field, so its 1 comes from numbering the one anonymous key during
  // the read. In the copy and undo forms the counter is read as a field.
  const ReadCase cases[] = {
      // Cleared and erased slots come as nameless null references and go.
      {QVDB::kFileFiler, {L"A", L"D", L"*A1"}, {L"*A1", L"A", L"D"}, 1},
      {QVDB::kCopyFiler, {L"A", L"", L"", L"D", L"*A1"}, {L"*A1", L"A", L"D"}, 1},
      {QVDB::kUndoFiler, {L"A", L"", L"C", L"D", L"*A1"}, {L"*A1", L"A", L"C", L"D"}, 1},
  };
  for (const ReadCase& rc : cases) {
    RecordingDwgFiler writer(rc.type);
    // Writer and reader must be given the same version, as it decides whether the merge style and
    // the flag are among the fields.
    setController(writer, 33);
    QVDbDictionaryImpl::getImpl(dictionary)->dwgOutFields(&writer);
    // Only the number of items matters here. This recorder has no controller, so the cut is right
    // as long as the common part has the same length with and without one.
    RecordingDwgFiler base(rc.type);
    QVDbDictionaryImpl::getImpl(dictionary)->QVDbObjectImpl::dwgOutFields(&base);
    RecordingDwgFiler reader(ownItems(writer, base.items().size()), rc.type);
    setController(reader, 33);
    QVDbDictionary* read = addDictionary();
    ASSERT_EQ(implOf(read)->dwgInEntries(&reader), QVDB::eOk) << rc.type;
    // Nothing left over means the reader took exactly the fields that the writer of this type put
    // out.
    EXPECT_EQ(reader.remaining(), 0u);
    EXPECT_EQ(slotNames(read), rc.slots) << rc.type;
    // Blank slots may survive in the slot list but never show up in the index: the copy form has
    // five slots and three indexed names.
    EXPECT_EQ(indexNames(read), rc.index) << rc.type;
    EXPECT_TRUE(implOf(read)->body().isSorted());
    EXPECT_EQ(implOf(read)->anonymousCounter(), rc.counter) << rc.type;
  }
}

// Feeds one set of items, in which the erased C still has its key and reference, to a file filer
// with and without a controller. Only the reader whose controller knows the database drops C.
TEST_F(DictionaryFiling, AFileFilerWithoutControllerKeepsErasedEntries) {
  fillWithClearedAndErased();
  RecordingDwgFiler writer(QVDB::kUndoFiler);
  QVDbDictionaryImpl::getImpl(dictionary)->dwgOutFields(&writer);
  RecordingDwgFiler base(QVDB::kUndoFiler);
  QVDbDictionaryImpl::getImpl(dictionary)->QVDbObjectImpl::dwgOutFields(&base);
  // The undo form opens with the count, the merge style, the flag and the counter, so the counter
  // is the item at position 3. Left in, it would be read where the first key is due.
  std::vector<DwgItem> items = ownItems(writer, base.items().size());
  // The undo form without its counter is what a file holds.
  items.erase(items.begin() + 3);
  for (bool withController : {false, true}) {
    RecordingDwgFiler reader(items, QVDB::kFileFiler);
    if (withController)
      setController(reader, 33);
    QVDbDictionary* read = addDictionary();
    ASSERT_EQ(implOf(read)->dwgInEntries(&reader), QVDB::eOk);
    EXPECT_EQ(read->has(QVDB::String(L"C")), !withController);
    // A and D are there in both rounds; C is the third entry when there is no controller.
    EXPECT_EQ(read->numEntries(), withController ? 2u : 3u);
  }
}

// The numbers in the file are not kept. Each key that starts with a star takes the next number as
// it is read, so "*U7" becomes "*A1" and the stored "*A1", read later, becomes "*A2".
TEST_F(DictionaryFiling, AnonymousKeysOfAFileAreNumberedInFileOrder) {
  // The header by hand: a count of 3, a merge style of 1 and the flag off. The count has to match
  // the number of keys below.
  std::vector<DwgItem> items{DwgItem::ofInt(DwgItem::Int32, 3), DwgItem::ofInt(DwgItem::Int16, 1),
                             DwgItem::ofInt(DwgItem::UInt8, 0)};
  const wchar_t* keys[] = {L"*U7", L"PLAIN", L"*A1"};
  for (const wchar_t* key : keys) {
    items.push_back(DwgItem::ofText(key));
    // The objects are set in the fixture's dictionary just to obtain ids that exist in the
    // database. The dictionary under test takes its keys from the items alone.
    items.push_back(DwgItem::ofId(DwgItem::SoftOwnershipId, dictionary->setAt(nullptr, entry())));
  }
  QVDbDictionary* read = addDictionary();
  RecordingDwgFiler reader(items, QVDB::kFileFiler);
  setController(reader, 33);
  ASSERT_EQ(implOf(read)->dwgInEntries(&reader), QVDB::eOk);
  EXPECT_EQ(slotNames(read), (std::vector<std::wstring>{L"*A1", L"PLAIN", L"*A2"}));
  EXPECT_EQ(implOf(read)->anonymousCounter(), 2u);
  // The next anonymous key goes on from the counter the read left behind: after 2 comes "*A3",
  // which is not yet taken.
  read->setAt(L"*", entry());
  EXPECT_TRUE(read->has(QVDB::String(L"*A3")));
}

// One file version with its maintenance release. The release tips the balance in version 20 only:
// with 5 the flag is in the file, with 4 it is not.
struct VersionCase {
  int version;
  int maintenance;
  // The fields after the count: merge style and flag, flag alone, neither.
  bool mergeStyle;
  bool flag;
};

// Reads and then writes an empty dictionary for each version, so that the header is all there is
// to compare.
TEST_F(DictionaryFiling, TheFlagAndMergeStyleDependOnTheVersion) {
  dictionary->setTreatElementsAsHard(true);
  implOf(dictionary)->setMergeStyle(QVDB::kDrcMangleName);
  const VersionCase cases[] = {
      {33, 0, true, true}, {22, 0, true, true}, {21, 0, false, true}, {20, 5, false, true}, {20, 4, false, false},
  };
  for (const VersionCase& vc : cases) {
    // The maintenance release belongs to the database and reaches the reader through the
    // controller, so it has to be set before the read.
    QVDbDatabaseImpl::getImpl(&db)->setOriginalFileMaintenanceVersion(static_cast<QVDB::MaintenanceReleaseVersion>(vc.maintenance));
    std::vector<DwgItem> items{DwgItem::ofInt(DwgItem::Int32, 0)};
    if (vc.mergeStyle)
      items.push_back(DwgItem::ofInt(DwgItem::Int16, -3));  // sign-extended
    // The value 2 shows that the flag need not be exactly 1 to count as set.
    if (vc.flag)
      items.push_back(DwgItem::ofInt(DwgItem::UInt8, 2));
    RecordingDwgFiler reader(items, QVDB::kFileFiler);
    setController(reader, vc.version);
    QVDbDictionary* read = addDictionary();
    // Preset to a value that is not in the items. A version without the field must leave it alone,
    // so 2 is expected there and -3 where the field was read.
    implOf(read)->setMergeStyle(QVDB::kDrcReplace);
    ASSERT_EQ(implOf(read)->dwgInEntries(&reader), QVDB::eOk) << vc.version << "/" << vc.maintenance;
    // A field read by mistake, or one passed over, would show here as a wrong number of items
    // left.
    EXPECT_EQ(reader.remaining(), 0u) << vc.version << "/" << vc.maintenance;
    EXPECT_EQ(implOf(read)->treatElementsAsHard(), vc.flag) << vc.version << "/" << vc.maintenance;
    EXPECT_EQ(static_cast<int>(implOf(read)->mergeStyle()), vc.mergeStyle ? -3 : 2) << vc.version;

    // Writing follows the same version.
    RecordingDwgFiler writer(QVDB::kFileFiler);
    setController(writer, vc.version);
    dictionary->dwgOutFields(&writer);
    std::vector<std::string> expected{"Int32 0"};
    if (vc.version >= 22)
      expected.push_back("Int16 4");
    // Writing goes by the version alone. For 20 the flag is expected with maintenance release 4 as
    // well as 5, though the read above takes it only with 5.
    if (vc.version >= 20)
      expected.push_back("UInt8 1");
    EXPECT_EQ(ownLines(writer, dictionary), expected) << vc.version;
  }
}

// The count promises over two thousand million entries and the data holds one. The read must turn
// it down before it clears the dictionary, so the entry set beforehand is still there afterwards.
TEST_F(DictionaryFiling, ACountBeyondTheDataLeftIsRefusedBeforeAnythingChanges) {
  dictionary->setAt(L"KEPT", entry());
  std::vector<DwgItem> items{DwgItem::ofInt(DwgItem::Int32, 0x7FFFFFFF), DwgItem::ofInt(DwgItem::Int16, 1),
                             DwgItem::ofInt(DwgItem::UInt8, 0), DwgItem::ofText(L"X"),
                             DwgItem::ofId(DwgItem::SoftOwnershipId, QVDbObjectId())};
  RecordingDwgFiler reader(items, QVDB::kFileFiler);
  setController(reader, 33);
  EXPECT_EQ(implOf(dictionary)->dwgInEntries(&reader), QVDB::eDwgObjectImproperlyRead);
  EXPECT_EQ(dictionary->numEntries(), 1u);
  EXPECT_TRUE(dictionary->has(QVDB::String(L"KEPT")));
}

// The refusal comes as an exception and not as a status. The two calls differ in the flag alone,
// so the flag decides.
TEST_F(DictionaryFiling, ASoftDictionaryOfAWblockCloneIsNotWritten) {
  RecordingDwgFiler filer(QVDB::kWblockCloneFiler);
  EXPECT_THROW(dictionary->dwgOutFields(&filer), std::logic_error);
  dictionary->setTreatElementsAsHard(true);
  RecordingDwgFiler hard(QVDB::kWblockCloneFiler);
  EXPECT_EQ(dictionary->dwgOutFields(&hard), QVDB::eOk);
}

// Uses real record streams in place of the recorders, so the common part and the way each version
// stores its strings are covered as well.
TEST_F(DictionaryFiling, RecordsOfEveryVersionReadBackTheirEntries) {
  fillWithClearedAndErased();
  dictionary->setAt(L"*X", entry());
  // A lower-case key with a space, which is expected after the upper-case keys in the index.
  dictionary->setAt(L"z lower", entry());
  dictionary->setTreatElementsAsHard(true);
  implOf(dictionary)->setMergeStyle(QVDB::kDrcReplace);
  for (int version : {21, 23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    const qvtest::Record record =
        qvtest::writeRecord(db, version, [&](QVDwgFileSplitStream& s) { ASSERT_EQ(dictionary->dwgOutFields(&s), QVDB::eOk); });
    // Declared before the stream that is given a reference to it, and therefore destroyed after
    // it.
    QVDbFilerController reading;
    reading.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    reading.SetDatabase(&db);
    auto s = qvtest::readRecord(record, reading);
    QVDbDictionary* read = addDictionary();
    ASSERT_EQ(read->dwgInFields(s.get()), QVDB::eOk);
    // Of the five keys that were set from A to "*X", the removed and the erased one are gone. The
    // anonymous key came in as "*X" and is "*A1" on both sides.
    EXPECT_EQ(slotNames(read), (std::vector<std::wstring>{L"A", L"D", L"*A1", L"z lower"}));
    EXPECT_EQ(indexNames(read), (std::vector<std::wstring>{L"*A1", L"A", L"D", L"z lower"}));
    QVDbObjectId id;
    ASSERT_EQ(read->getAt(L"A", id), QVDB::eOk);
    // The reference is read back against the same database, so it leads to the very id that was
    // written.
    EXPECT_EQ(id, a->objectId());
    EXPECT_TRUE(implOf(read)->treatElementsAsHard());
    // Version 21 has no field for the merge style, and the new dictionary keeps the style it
    // started with. The flag, by contrast, is in each version of this list.
    EXPECT_EQ(implOf(read)->mergeStyle(), version >= 22 ? QVDB::kDrcReplace : QVDB::kDrcIgnore);
  }
}

// ================================================================ DXF

TEST_F(DictionaryFiling, DxfNamesTheReferenceKindOfEveryEntry) {
  // The first three keys are filed as hard references even in a soft dictionary; the fourth stands
  // for any plain key. They are set out of order on purpose, since the output is expected sorted.
  for (const wchar_t* key : {L"ACAD_SORTENTS", L"SPATIAL", L"ACAD_FILTER", L"OTHER"})
    dictionary->setAt(key, entry());
  for (bool hard : {false, true}) {
    dictionary->setTreatElementsAsHard(hard);
    RecordingDxfFiler filer;
    ASSERT_EQ(QVDbDictionaryImpl::getImpl(dictionary)->dxfOutFields(&filer), QVDB::eOk);
    std::vector<int> codes;
    std::vector<std::string> lines = filer.lines();
    const auto marker = std::find(lines.begin(), lines.end(), "100 String AcDbDictionary");
    // Has to hold before the loop below starts one past the marker, as the end of the list cannot
    // be stepped over.
    ASSERT_NE(marker, lines.end());
    // Each line begins with its group code, and stoi stops at the space: "281 UInt8 1" gives 281.
    for (auto it = marker + 1; it != lines.end(); ++it)
      codes.push_back(std::stoi(*it));
    // The keys come out as ACAD_FILTER, ACAD_SORTENTS, OTHER, SPATIAL, so the single 350 in third
    // place belongs to OTHER. Group 280 is there only when the dictionary is hard.
    const std::vector<int> soft{281, 3, 360, 3, 360, 3, 350, 3, 360};
    const std::vector<int> hardCodes{280, 281, 3, 360, 3, 360, 3, 360, 3, 360};
    // Merge style 1 is no default: it is always written.
    EXPECT_EQ(codes, hard ? hardCodes : soft) << hard;
  }
}

// Merge style 0 is written only if defaults are asked for and the version knows the field. The
// third row asks for defaults but has version 21, so nothing is written.
TEST_F(DictionaryFiling, DxfLeavesTheDefaultMergeStyleOutUnlessAsked) {
  implOf(dictionary)->setMergeStyle(QVDB::kDrcNotApplicable);
  struct Case {
    int version;
    bool defaults;
    bool written;
  };
  for (const Case& c : {Case{22, false, false}, Case{22, true, true}, Case{21, true, false}}) {
    RecordingDxfFiler filer;
    filer.m_includesDefaults = c.defaults;
    QVDbFilerController dxf;
    dxf.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(c.version));
    filer.setController(&dxf);
    QVDbDictionaryImpl::getImpl(dictionary)->dxfOutFields(&filer);
    const std::vector<std::string> lines = filer.lines();
    // Counting the exact line also catches a style that is written twice.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "281 UInt8 0"), c.written ? 1 : 0) << c.version << c.defaults;
  }
}

TEST_F(DictionaryFiling, DxfInputKeepsFileOrderUntilTheFirstLookup) {
  TestObject* first = entry();
  TestObject* second = entry();
  TestObject* third = entry();
  for (TestObject* o : {first, second, third})
    dictionary->setAt(nullptr, o);
  // Covers three things at once: the key Z followed by two references, a key whose reference comes
  // only after the unknown group 999, and a mix of 350 and 360. The unknown group must not make
  // the reader forget the key. Group 0 ends the input.
  std::vector<DxfItem> groups{DxfItem::ofText(100, L"AcDbDictionary"), DxfItem::ofInt(280, 1, "Int8"),
                              DxfItem::ofInt(281, 3, "UInt8"),    DxfItem::ofText(3, L"Z"),
                              DxfItem::ofId(350, first->objectId()), DxfItem::ofId(350, second->objectId()),
                              DxfItem::ofText(3, L"*U"),              DxfItem::ofInt(999, 1),
                              DxfItem::ofId(360, third->objectId()), DxfItem::ofText(0, L"ENDSEC")};
  QVDbDictionary* read = addDictionary();
  RecordingDxfFiler reader(groups);
  ASSERT_EQ(QVDbDictionaryImpl::getImpl(read)->dxfInFields(&reader), QVDB::eOk);
  // Two references in a row share the key.
  EXPECT_EQ(read->numEntries(), 3u);
  EXPECT_TRUE(implOf(read)->treatElementsAsHard());
  EXPECT_EQ(implOf(read)->mergeStyle(), QVDB::kDrcXrefMangleName);
  // Neither reading nor asking for the number of entries has sorted the keys so far.
  EXPECT_FALSE(implOf(read)->body().isSorted());

  // Writes the dictionary to a fresh recorder at each call and keeps the texts of group 3, which
  // are the keys in the order they would have in a file.
  auto keysWritten = [&] {
    RecordingDxfFiler out;
    QVDbDictionaryImpl::getImpl(read)->dxfOutFields(&out);
    std::vector<std::string> keys;
    for (const DxfItem& item : out.items())
      if (item.code == 3)
        keys.push_back(Log::wconv(item.text.c_str()));
    return keys;
  };
  // Still the order of the input. Writing does not sort either, and "*U" has already been
  // numbered.
  EXPECT_EQ(keysWritten(), (std::vector<std::string>{"Z", "Z", "*A1"}));
  // This lookup is what brings the keys into order, so it has to stay between the two comparisons.
  EXPECT_TRUE(read->has(QVDB::String(L"*A1")));
  EXPECT_EQ(keysWritten(), (std::vector<std::string>{"*A1", "Z", "Z"}));
}

// With another subclass marker the reader takes nothing, reports success and leaves the present
// entries alone.
TEST_F(DictionaryFiling, DxfWithoutTheMarkerKeepsTheEntries) {
  dictionary->setAt(L"KEPT", entry());
  RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbSomethingElse"), DxfItem::ofText(3, L"X")});
  EXPECT_EQ(QVDbDictionaryImpl::getImpl(dictionary)->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(dictionary->numEntries(), 1u);
  EXPECT_TRUE(dictionary->has(QVDB::String(L"KEPT")));
}

// ================================================================ XML

TEST_F(DictionaryFiling, TheFlatDumpNamesEveryEntryByHandle) {
  TestObject* o = entry();
  dictionary->setAt(L"ACAD_FILTER", o);
  qvtest::RecordingXmlFiler filer;
  implOf(dictionary)->WriteXmlDump(filer);
  std::vector<std::string> lines = filer.lines();
  // Looks for part of a line, since the name of the marker is checked separately below.
  const auto marker = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.find("SubclassMarker") != std::string::npos; });
  ASSERT_NE(marker, lines.end());
  EXPECT_NE(marker->find("QvDbDictionary"), std::string::npos);
  const std::vector<std::string> own(marker + 1, lines.end());
  // Four lines describe the dictionary, then each entry adds two, one for its name and one for its
  // value.
  ASSERT_EQ(own.size(), 6u);
  EXPECT_NE(own[0].find("NumEntries=1"), std::string::npos) << own[0];
  EXPECT_NE(own[1].find("TreatElementsAsHard"), std::string::npos) << own[1];
  EXPECT_NE(own[4].find("Name=ACAD_FILTER"), std::string::npos) << own[4];
  EXPECT_NE(own[5].find("Value=0x" + hex(o->objectId())), std::string::npos) << own[5];
  // The dictionary is soft, yet ACAD_FILTER is among the keys that are always filed with the code
  // of a hard reference.
  EXPECT_NE(own[5].find("code=360"), std::string::npos) << own[5];
}

TEST_F(DictionaryFiling, TheStructuredDumpNestsEveryEntryThatOpens) {
  QVDbDictionary* inner = addDictionary();
  dictionary->setAt(L"INNER", inner);
  inner->setAt(L"BACK", dictionary);  // a loop, as a damaged file may hold
  QVDbObjectId none;
  // Makes an id for a handle that no object has, which gives an entry that cannot be opened.
  db.getAcDbObjectId(none, true, QVDbHandle(0x7777), 0);
  unsigned* pos = nullptr;
  // setAt needs an object, so this entry goes into the body directly. The search fails but yields
  // the position where the key belongs, which keeps the index sorted after the insertion.
  implOf(dictionary)->body().find(QVDB::String(L"LOST"), pos);
  implOf(dictionary)->body().insertAt(pos, QVDbDictionaryImpl::Item(L"LOST", none));
  qvtest::RecordingXmlFiler filer;
  filer.m_bStructuredForm = true;
  implOf(dictionary)->WriteXmlDump(filer);
  const std::vector<std::string> lines = filer.lines();
  // Counts the lines that contain the given text anywhere, so a nested path can be searched for by
  // any piece of it.
  auto count = [&](const std::string& part) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  // The entry that does not open keeps its key alone.
  EXPECT_EQ(count("key=LOST"), 1);
  EXPECT_EQ(count("key=INNER"), 1);
  // The key of the entry that leads back is written; just its contents are left out, which is what
  // ends the recursion.
  EXPECT_EQ(count("key=BACK"), 1);
  // The nested dictionary is dumped once; the loop back is not followed.
  EXPECT_EQ(count("Item/QvDbDictionary/Item/QvDbDictionary"), 0);
  EXPECT_GT(count("Item/QvDbDictionary"), 0);
}

// ================================================================ conversions

class DictionaryConversion : public DictionaryFiling {
 protected:
  // An extension dictionary of `owner` with the round-trip xrecord holding
  // `chain`.
  QVDbXrecord* roundTrip(QVDbObject* owner, const std::vector<std::pair<int, const wchar_t*>>& items) {
    owner->createExtensionDictionary();
    QVDbXrecord* xrecord = owner->createXrecord(L"ACAD_XREC_ROUNDTRIP", QVDB::kDrcIgnore);
    // Owns the list while it is built and frees it on return, after the xrecord has been filled
    // from it.
    Chain head;
    resbuf* last = nullptr;
    for (const auto& [code, text] : items) {
      resbuf* rb = newRb(code);
      ResBufHelper::setString(rb, QVDB::String(text));
      if (last == nullptr)
        head.reset(rb);
      else
        last->next = rb;
      last = rb;
    }
    // The head is dereferenced, so `items` must hold at least one pair.
    EXPECT_EQ(xrecord->setFromRbChain(*head), QVDB::eOk);
    return xrecord;
  }
  // Gives null when the owner has no extension dictionary, which is the state after a conversion
  // has used up all the round-trip data.
  QVDbXrecord* extensionXrecord(QVDbObject* owner) {
    auto* extension = owner->extensionDictionary().openObject<QVDbDictionary>();
    if (extension == nullptr)
      return nullptr;
    QVDbObjectId id;
    extension->getAt(L"ACAD_XREC_ROUNDTRIP", id);
    return id.openObject<QVDbXrecord>();
  }
};

TEST_F(DictionaryConversion, StoredNamesGetTheirNamesBackAndTheRoundTripDataGoes) {
  dictionary->setAt(L"STORED", entry());
  dictionary->setAt(L"TAKEN", entry());
  dictionary->setAt(L"OTHER", entry());
  // After the section's 102 group come pairs: group 1 has the name an entry is stored under, group
  // 2 the name it is to get back. Of the four pairs, only the first leads to a renaming.
  roundTrip(dictionary, {{102, L"EXTNAMES"},
                         {1, L"STORED"}, {2, L"Long name, with spaces"},
                         {1, L"OTHER"}, {2, L"TAKEN"},       // taken already: stays
                         {1, L"MISSING"}, {2, L"ANY"},       // not there: nothing
                         {1, L"*A9"}, {2, L""}});            // empty: nothing
  // Taken before the conversion, because the dictionary no longer refers to it afterwards.
  const QVDbObjectId extension = dictionary->extensionDictionary();
  dictionary->convertOnLoad(QVDB::kDwg, QVDB::kDHL_1015);
  EXPECT_TRUE(dictionary->has(QVDB::String(L"Long name, with spaces")));
  EXPECT_FALSE(dictionary->has(QVDB::String(L"STORED")));
  EXPECT_TRUE(dictionary->has(QVDB::String(L"OTHER")));
  EXPECT_TRUE(dictionary->has(QVDB::String(L"TAKEN")));
  // A renaming moves an entry and neither adds nor drops one, so three went in and three remain.
  EXPECT_EQ(dictionary->numEntries(), 3u);
  // The empty xrecord is erased, and so is the dictionary that held only it.
  EXPECT_TRUE(extension.isErased());
  EXPECT_TRUE(dictionary->extensionDictionary().isNull());
}

// The section runs from its own 102 group to the next one. The group 1 behind "NEXT" is no stored
// name, and the groups outside the section are kept in their order.
TEST_F(DictionaryConversion, GroupsAroundTheSectionStay) {
  dictionary->setAt(L"S", entry());
  QVDbXrecord* xrecord =
      roundTrip(dictionary, {{300, L"before"}, {102, L"EXTNAMES"}, {1, L"S"}, {2, L"T"}, {102, L"NEXT"}, {1, L"x"}});
  dictionary->convertOnLoad(QVDB::kDwg, QVDB::kDHL_1015);
  EXPECT_TRUE(dictionary->has(QVDB::String(L"T")));
  // Some groups remain, so the xrecord is not erased and is still the same object.
  ASSERT_EQ(extensionXrecord(dictionary), xrecord);
  resbuf* items = nullptr;
  xrecord->rbChain(&items);
  // The chain got from the xrecord is for the caller to release; this takes it over at once, while
  // `items` stays usable for the loop.
  Chain chain(items);
  std::vector<std::wstring> left;
  for (const resbuf* rb = items; rb != nullptr; rb = rb->next)
    left.push_back(ResBufHelper::getString(rb)->c_str());
  EXPECT_EQ(left, (std::vector<std::wstring>{L"before", L"NEXT", L"x"}));
}

// A group 1 must be followed by its group 2. Here a 300 comes instead, and the conversion throws
// while S still has its old name.
TEST_F(DictionaryConversion, AStoredNameWithoutItsNewNameEndsTheLoad) {
  dictionary->setAt(L"S", entry());
  roundTrip(dictionary, {{102, L"EXTNAMES"}, {1, L"S"}, {300, L"not a name"}});
  // Written out as a try block because the message is checked along with the type.
  try {
    dictionary->convertOnLoad(QVDB::kDwg, QVDB::kDHL_1015);
    ADD_FAILURE() << "nothing thrown";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Invalid resbuf in Dictionary");
  }
  EXPECT_TRUE(dictionary->has(QVDB::String(L"S")));
}

TEST_F(DictionaryConversion, ExtensionDictionariesAreHardAfterALoad) {
  TestObject* owner = entry();
  QVDbObjectId id;
  db.addAcDbObject(id, owner);
  owner->createExtensionDictionary();
  auto* extension = owner->extensionDictionary().openObject<QVDbDictionary>();
  ASSERT_NE(extension, nullptr);
  // Turned off first, since otherwise the check could not tell whether the conversion had set the
  // flag.
  extension->setTreatElementsAsHard(false);  // as the file said
  // Gives the extension dictionary an entry, so that it is not empty when it is converted.
  extension->setAt(L"KEEP", entry());
  extension->convertOnLoad(QVDB::kDwg, QVDB::kDHL_1032);
  EXPECT_TRUE(implOf(extension)->treatElementsAsHard());
  // A dictionary that is no extension dictionary stays soft.
  dictionary->convertOnLoad(QVDB::kDwg, QVDB::kDHL_1032);
  EXPECT_FALSE(implOf(dictionary)->treatElementsAsHard());
}

// Tells by the bit 0x800 of the entry's stub whether the conversion went on to the entry. It does
// not while a controller is at work on the database.
TEST_F(DictionaryConversion, EntriesAreConvertedUnlessTheDatabaseDoesItPerObject) {
  QVDbDictionary* inner = addDictionary();
  dictionary->setAt(L"INNER", inner);
  auto* stub = static_cast<QVDbStub*>(inner->objectId());
  {
    // The braces matter: the controller must be alive during the first conversion and gone before
    // the second one below.
    QVDbFilerController loading;
    loading.SetDatabase(&db);
    dictionary->convertOnLoad(QVDB::kDwg, QVDB::kDHL_1032);
    EXPECT_FALSE(stub->Flags(0x800));
  }
  QVDbDictionary* other = addDictionary();
  // The same entry is now reached through a second dictionary, so the two conversions differ in
  // whether a controller is around.
  other->setAt(L"INNER", inner);
  other->convertOnLoad(QVDB::kDwg, QVDB::kDHL_1032);
  EXPECT_TRUE(stub->Flags(0x800));
}

TEST_F(DictionaryConversion, SavingConvertsTheEntries) {
  auto* xrecord = new QVDbXrecord;
  dictionary->setAt(L"X", xrecord);
  resbuf* rb = newRb(420);
  ResBufHelper::setInt32(rb, 7);
  Chain chain(rb);
  xrecord->setFromRbChain(*rb);
  // A DXF file of AC1015 cannot carry code 420.
  implOf(dictionary)->convertOnSave(dictionary, QVDB::kDxf, QVDB::kDHL_1015);
  // Its only group cannot be saved, so the xrecord ends up empty and is erased. That is how the
  // test sees that saving the dictionary went on to its entries.
  EXPECT_TRUE(xrecord->objectId().isNull() || xrecord->objectId().isErased());
  // A version the conversion does not know is refused with an exception.
  EXPECT_THROW(implOf(dictionary)->convertOnSave(dictionary, QVDB::kDxf, static_cast<QVDB::AcDbDwgVersion>(16)),
               std::logic_error);
}

}  // namespace
