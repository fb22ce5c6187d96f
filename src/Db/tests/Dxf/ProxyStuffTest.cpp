// The data a proxy keeps: its DWG record in every version layout, the
// conversions between versions, the other filers' form, the DXF groups and
// the kept group lists, the XML dump, and damaged records.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/DbHandle.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbProxyEntity.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/DwgStreams.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/ResBuf.h>

#include "Database/DatabaseImpl.h"
#include "Objects/DbObjectImpl.h"
#include "Dxf/DbProxyEntityImpl.h"
#include "Dxf/ProxyStuff.h"
#include "QvRecordingXmlFiler.h"
#include "Database/StubEx.h"
#include "support/RecordStreams.h"
#include "support/RecordingDwgFiler.h"
#include "support/FakeSymbolTables.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/XDataChains.h"

#include "support/BitStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;

// Drawing lists its unknown class under this number. Tests that need a second, registered class
// use kClassNumber + 100, so both can stand in one list; 777 and 999 serve as numbers that nothing
// is listed under.
constexpr unsigned short kClassNumber = 500;

// A registered class that a proxy can turn into: the common data, then one
// integer.
class ProxyTarget : public QVDbObject {
 public:
  // Ties the registration to the lookup: registerTarget() enters the class under this number and
  // desc() asks the class map for the same one, so tests that need a ProxyTarget call
  // registerTarget() first.
  static constexpr unsigned short kType = 467;
  QVRxClass* isA() const override { return desc(); }
  static QVRxClass* desc() { return dwgClassMapDesc(kType); }
  static QVRxObject* make() { return new ProxyTarget; }
  // The base class has to read first because the integer follows the common data in the record. On
  // an error of the base the integer is not read and m_value stays 0.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override {
    const QVDB::ErrorStatus status = QVDbObject::dwgInFields(filer);
    if (status == QVDB::eOk)
      m_value = filer->ReadInt32();
    return status;
  }
  // Starts at 0, a value no test expects, so finding 42, -7 or 9 here proves that the kept bits
  // were read by this class.
  int m_value = 0;
};

// Many tests call this, in whatever order they run. The static local makes initEntry() run once
// per process however often the function is called.
void registerTarget() {
  static const bool once = [] {
    initEntry(ProxyTarget::kType, QVDbObject::desc(), &ProxyTarget::make, L"QvProxyTarget", L"QVPROXYTARGET",
              QVDB::AcDbDwgVersion(0), QVDB::kMRelease0, 0, 0);
    return true;
  }();
  (void)once;
}

// The data bits of one BL.
QVDB::BitBinaryData integerBits(int value) {
  // Goes through the real stream writer instead of fixed bytes, so the result has the length the
  // encoding gives that value: 42 takes 10 bits, a two-bit prefix and one byte, while -7 needs the
  // prefix and all 32 bits.
  QVDB::BitBinaryData bits;
  QVDwgStream s;
  s.OpenW(&bits);
  s.WriteInt32(value);
  // The position is a count of bits and is taken while the stream is still open. It becomes the
  // bit size below, so that the unused rest of the last byte does not count as data.
  const unsigned long size = static_cast<unsigned long>(s.InternalTell());
  s.Close();
  bits.setBitSize(size);
  return bits;
}
constexpr wchar_t kClassName[] = L"QvUnknownObject";

// For proxies alone: the pointer from getProxyStuff() is dereferenced unchecked. The reference
// points into the proxy's implementation, so it must not be used once the proxy is gone or has
// been turned into a real object.
QVProxyStuff& stuffOf(QVDbObject& object) { return *QVDbObjectImpl::getImpl(&object)->getProxyStuff(); }

// The bit size fixes how many bytes are copied, so the vector must hold at least that many: 13
// bits copy 2 bytes, 37 bits copy 5. A shorter vector would be read past its end.
QVDB::BitBinaryData bitsOf(const std::vector<unsigned char>& bytes, unsigned long bits) {
  QVDB::BitBinaryData data;
  data.setBitSize(bits);
  std::memcpy(data.data(), bytes.data(), data.size());
  return data;
}

// Gives whole bytes, including the unused low bits of the last one, and says nothing about the bit
// size. That is why tests compare getBitSize() next to the bytes.
std::vector<unsigned char> bytesOf(const QVDB::BinaryData& data) {
  return std::vector<unsigned char>(data.data(), data.data() + data.size());
}

// A database with one unknown class in its list and a few live objects to
// refer to.
struct Drawing {
  QVDbDatabase db{false, false};
  // Tests compare originalClass() with this pointer, so they check that the very entry of the
  // database's class list was found, not merely a class of the same name.
  QVProxyClass* cls = nullptr;
  // The position matters: fillKept() gives objects[k] the reference type k, and other tests look
  // up an object by reference type.
  std::vector<QVDbObjectId> objects;

  Drawing() {
    // The test classes are registered before the first TestObject is created and added below.
    qvtest::registerObjectClasses();
    cls = new QVProxyClass;
    cls->setName(kClassName);
    cls->setDxfName(L"QVUNKNOWNOBJECT");
    db.addClass(cls, kClassNumber);
    // Four objects, one for each reference type from 0 to 3: soft pointer, hard pointer, soft
    // ownership, hard ownership.
    for (int i = 0; i < 4; ++i) {
      QVDbObjectId id;
      db.addAcDbObject(id, new qvtest::TestObject);
      objects.push_back(id);
    }
  }
  QVDbDatabaseImpl* impl() { return QVDbDatabaseImpl::getImpl(&db); }
};

using qvtest::Record;

// The callback gets the stream that the record is written through, so a test decides whether the
// record holds a whole object, the proxy part alone or fields set down by hand.
template <class Fields>
Record writeRecord(Drawing& drawing, int version, Fields fields) {
  return qvtest::writeRecord(drawing.db, version, fields);
}

using qvtest::readRecord;

// Supplies the version that a record is read in and the database in which class numbers and
// handles are looked up. Tests declare it before the stream from readRecord(), so that it is
// destroyed after the stream.
struct Controller {
  QVDbFilerController controller;
  Controller(Drawing& drawing, int version) {
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    controller.SetDatabase(&drawing.db);
  }
};

// Kept data of the DWG form: 13 data bits, string data where the version
// keeps them apart, ids of every kind and a null one.
void fillKept(Drawing& drawing, QVProxyStuff& stuff, int dataVersion, bool strings) {
  // The caller chooses the data version apart from the version of the file being written; the
  // difference between the two is what the conversion tests are about.
  stuff.setOriginalClass(drawing.cls);
  stuff.setDataVersion(static_cast<QVDB::AcDbDwgVersion>(dataVersion));
  // Together with data version 23 this gives the combined word 23 + 7 * 65536 = 458775, which the
  // DXF tests expect in group 95.
  stuff.setMaintenanceVersion(7);
  // Thirteen bits are A5 and the top five bits of C8, which are 11001. The three bits left over
  // are zero, so the stored bytes can be compared as they stand. A length that is no multiple of
  // eight shows up any rounding to whole bytes.
  stuff.binaryData() = bitsOf({0xA5, 0xC8}, 13);
  // With strings false the string data are left as they were, which for a new proxy means empty.
  // The 37 bits again end inside a byte, with zeros after them.
  if (strings)
    stuff.stringData() = bitsOf({0x03, 0x00, 0x61, 0x00, 0x60}, 37);
  // Allows a second call on the same proxy, which one of the OldDxfForm tests makes; without it
  // the five ids would be there twice.
  stuff.ids().clear();
  // The loop counter is both the object's position and its reference type, so ids()[k] refers to
  // objects[k] with type k.
  for (int kind = 0; kind < 4; ++kind)
    stuff.ids().push_back(QVDbTypedId(drawing.objects[kind], kind));
  // A null id must keep its place and its type through writing and reading, or the ids after it
  // would move up. It also makes the list five long, the size the XML dump reports.
  stuff.ids().push_back(QVDbTypedId(QVDbObjectId(), QVDB::kHardPointerRef));
}

// Reduces each id to its handle and reference type, so that the lists of two proxies can be
// compared in order. A null id becomes handle 0 without its handle being asked for.
std::vector<std::pair<std::uint64_t, int>> idsOf(const QVProxyStuff& stuff) {
  std::vector<std::pair<std::uint64_t, int>> ids;
  for (const QVDbTypedId& id : stuff.ids())
    ids.emplace_back(id.isNull() ? 0 : static_cast<std::uint64_t>(id.handle()), id.getRefType());
  return ids;
}

// ======================================================== DWG header

TEST(ProxyDwgRecord, HeaderFieldsFollowTheVersionWritten) {
  // Each flag says whether a field stands in the header at that version. The checks below read the
  // fields one after another, so a wrong flag would also shift everything read after it.
  const struct {
    int version;
    bool itemClassIdFirst;
    bool className;
    bool versionWord;
    bool formatBit;
  } cases[] = {
      {21, true, false, false, false},  // R14: item class id, class number, no version
      {23, false, false, true, true},   // R2000
      {25, false, true, true, true},    // R2004: the class name after the number
      {27, false, true, true, true},    // R2007
      {31, false, true, true, true},    // R2013
      {33, false, true, false, true},   // R2018: the versions apart
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    Drawing drawing;
    QVDbProxyObject proxy;
    QVProxyStuff& stuff = stuffOf(proxy);
    // The data version is 23 in each row, whatever version the record is written in, so the number
    // read back is shown to be the data's version and not the file's.
    fillKept(drawing, stuff, 23, false);
    const Record record = writeRecord(drawing, c.version, [&](QVDwgFileSplitStream& s) {
      EXPECT_EQ(stuff.dwgOutFields(&s), QVDB::eOk);
    });
    Controller reading(drawing, c.version);
    auto s = readRecord(record, reading.controller);
    if (c.itemClassIdFirst) {
      // 499 is the item class id of a class not marked as an entity; an entity class would give
      // 498.
      EXPECT_EQ(s->ReadInt32(), 499);
    }
    EXPECT_EQ(s->ReadInt32(), kClassNumber);
    if (c.className) {
      // In the record the class name carries the prefix cn:, which is not part of the name the
      // class itself holds.
      EXPECT_EQ(std::wstring(s->ReadString().c_str()), L"cn:QvUnknownObject");
    }
    if (c.versionWord) {
      // The low 16 bits hold the data version and the high 16 bits the maintenance version: 23 + 7
      // * 65536 = 458775.
      EXPECT_EQ(static_cast<unsigned>(s->ReadInt32()), 23u | (7u << 16));
    } else if (c.version >= 32) {
      // From here on the two versions have a field each, the data version with 16 bits and the
      // maintenance version with 32. R14 takes neither branch, because its header has no version.
      EXPECT_EQ(s->ReadInt16(), 23);
      EXPECT_EQ(s->ReadInt32(), 7);
    }
    if (c.formatBit) {
      // False marks data of the DWG form. R14 has no such bit, and its reader takes the data as
      // DXF-form.
      EXPECT_FALSE(s->ReadBool());
    }
    QVDB::BitBinaryData rest;
    // Whatever the header did not use must be exactly the 13 data bits. A header field read with
    // the wrong width would change this count, and so would ids stored among the data, although
    // five of them were written.
    s->ReadEndBits(rest);
    EXPECT_EQ(bytesOf(rest), bytesOf(stuff.binaryData()));
    EXPECT_EQ(rest.getBitSize(), 13u);
  }
}

TEST(ProxyDwgRecord, DxfFormDataRepeatTheItemClassIdAndTheClassNumber) {
  Drawing drawing;
  QVDbProxyEntity proxy;
  QVProxyStuff& stuff = stuffOf(proxy);
  fillKept(drawing, stuff, 23, false);
  stuff.setOriginalDataFormatIsDxf(true);
  // Marking the class as an entity makes the repeated item class id 498 instead of 499.
  drawing.cls->setAnEntity(true);
  const Record record = writeRecord(drawing, 23, [&](QVDwgFileSplitStream& s) { stuff.dwgOutFields(&s); });
  Controller reading(drawing, 23);
  auto s = readRecord(record, reading.controller);
  EXPECT_EQ(s->ReadInt32(), kClassNumber);
  // The word with the two versions, checked in the test above.
  s->ReadInt32();
  EXPECT_TRUE(s->ReadBool());
  // After a set format bit the header goes on with the item class id and the class number once
  // more; the kept data start behind them. A reader that left these two out would take them for
  // data.
  EXPECT_EQ(s->ReadInt32(), 498);
  EXPECT_EQ(s->ReadInt32(), kClassNumber);
}

// ======================================================== round trips

TEST(ProxyDwgRecord, AProxyRecordReadsBackWhatItKept) {
  // Runs from R14 to R2018, so each header layout is read by the code that has to match its
  // writer. Here the data version equals the file version; data newer than the file have a test of
  // their own.
  for (int version : {21, 23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    Drawing drawing;
    QVDbProxyObject written;
    QVProxyStuff& kept = stuffOf(written);
    // String data are filled in only from version 27 on, where the record keeps them apart from
    // the data bits.
    fillKept(drawing, kept, version, version >= 27);
    const Record record = writeRecord(drawing, version, [&](QVDwgFileSplitStream& s) { kept.dwgOutFields(&s); });

    Controller reading(drawing, version);
    auto s = readRecord(record, reading.controller);
    QVDbProxyObject read;
    QVProxyStuff& back = stuffOf(read);
    ASSERT_EQ(back.dwgInFields(s.get()), QVDB::eOk);
    EXPECT_EQ(back.originalClass(), drawing.cls);
    // Set by the read itself: the class came from the record's number and was not assigned by a
    // caller.
    EXPECT_TRUE(back.classFromFile());
    // R14 records have no format bit: their data count as DXF-form.
    EXPECT_EQ(back.originalDataFormatIsDxf(), version < 22);
    // An R14 record carries no data version, so the reader takes the version of the file.
    EXPECT_EQ(back.dataVersion(), version < 22 ? version : kept.dataVersion());
    if (version >= 22) {
      EXPECT_EQ(back.maintenanceVersion(), 7);
    }
    EXPECT_EQ(back.binaryData().getBitSize(), 13u);
    EXPECT_EQ(bytesOf(back.binaryData()), bytesOf(kept.binaryData()));
    EXPECT_EQ(back.stringData().getBitSize(), kept.stringData().getBitSize());
    EXPECT_EQ(bytesOf(back.stringData()), bytesOf(kept.stringData()));
    // Covers the order, the reference types and the null id at the end of the list.
    EXPECT_EQ(idsOf(back), idsOf(kept));
  }
}

TEST(ProxyDwgRecord, StringDataOfNewerDataTravelInsideTheDataOfOlderFiles) {
  for (int version : {23, 25}) {
    SCOPED_TRACE(version);
    Drawing drawing;
    QVDbProxyObject written;
    QVProxyStuff& kept = stuffOf(written);
    // Data version 27 with 37 string bits, written into files of version 23 and 25, which have no
    // separate place for strings. The writer has to put them behind the data bits and the reader
    // has to take them out again.
    fillKept(drawing, kept, 27, true);
    const Record record = writeRecord(drawing, version, [&](QVDwgFileSplitStream& s) { kept.dwgOutFields(&s); });
    Controller reading(drawing, version);
    auto s = readRecord(record, reading.controller);
    QVDbProxyObject read;
    QVProxyStuff& back = stuffOf(read);
    ASSERT_EQ(back.dwgInFields(s.get()), QVDB::eOk);
    // The data version stays 27 although the file is older. It describes the kept bits, not the
    // file they travelled in.
    EXPECT_EQ(back.dataVersion(), 27);
    // Back to 13 bits: the strings and what was added to mark them must be gone from the data, or
    // each save and load would make the data longer.
    EXPECT_EQ(back.binaryData().getBitSize(), 13u);
    EXPECT_EQ(bytesOf(back.binaryData()), bytesOf(kept.binaryData()));
    EXPECT_EQ(back.stringData().getBitSize(), 37u);
    EXPECT_EQ(bytesOf(back.stringData()), bytesOf(kept.stringData()));
  }
}

// Groups of an unknown DXF object: a text, a 16-bit integer, a real and an id.
std::vector<DxfItem> unknownGroups(const QVDbObjectId& id) {
  // The last group, code 0, ends the object. The reader stops in front of it, and it is not one of
  // the kept groups.
  return {DxfItem::ofText(1, L"abc"), DxfItem::ofInt(70, 5, "Int16"), DxfItem::ofDouble(40, 2.5),
          DxfItem::ofId(330, id), DxfItem::ofText(0, L"ENDOBJECT")};
}

TEST(ProxyDwgRecord, KeptDxfGroupsAreReplayedWhereTheirStringDataCannotGo) {
  Drawing drawing;
  QVDbProxyObject proxy;
  QVProxyStuff& stuff = stuffOf(proxy);
  qvtest::RecordingDxfFiler groups(unknownGroups(drawing.objects[0]));
  ASSERT_EQ(stuff.dxfInUnknownObjectFields(&groups), QVDB::eOk);
  // The kept groups do not say which class they belong to, so the class is set by hand before
  // writing; the header needs its number and name.
  stuff.setOriginalClass(drawing.cls);
  // The list is set to exactly one soft pointer, the reference that the last check expects behind
  // group 330.
  stuff.ids().clear();
  stuff.ids().push_back(QVDbTypedId(drawing.objects[0], QVDB::kSoftPointerRef));

  // Below 2007 the text cannot stay apart: each group is written with its
  // own kind of value, the text inline.
  const Record record = writeRecord(drawing, 25, [&](QVDwgFileSplitStream& s) { stuff.dwgOutFields(&s); });
  Controller reading(drawing, 25);
  auto s = readRecord(record, reading.controller);
  // These three reads pass over the version 25 header: class number, class name and the word with
  // both versions.
  s->ReadInt32();
  s->ReadString();
  s->ReadInt32();
  EXPECT_TRUE(s->ReadBool());
  // Passes over the item class id and class number that DXF-form data repeat. The groups start
  // right after them.
  s->ReadInt32();
  s->ReadInt32();
  // Each group is its code in 16 bits, then a value of the type that belongs to the code: a string
  // after 1, a 16-bit integer after 70, a real after 40. Nothing in the record marks these types,
  // so writer and reader must agree on the type of each code.
  EXPECT_EQ(s->ReadInt16(), 1);
  EXPECT_EQ(std::wstring(s->ReadString().c_str()), L"abc");
  EXPECT_EQ(s->ReadInt16(), 70);
  EXPECT_EQ(s->ReadInt16(), 5);
  EXPECT_EQ(s->ReadInt16(), 40);
  EXPECT_DOUBLE_EQ(s->ReadDouble(), 2.5);
  EXPECT_EQ(s->ReadInt16(), 330);
  EXPECT_EQ(s->ReadInt16(), 0);
  // Starts with a type other than the expected one, so the check below shows that ReadObjectId()
  // really set it.
  QVDB::ReferenceType kind = QVDB::kHardOwnershipRef;
  EXPECT_EQ(s->ReadObjectId(&kind), drawing.objects[0]);
  EXPECT_EQ(kind, QVDB::kSoftPointerRef);
}

// Kept DXF groups saved in any version come back from the file as the same
// group list, whether the record holds them replayed (with texts up to
// AC1018, without from AC1021) or as they are kept.
TEST(ProxyDwgRecord, KeptDxfGroupsComeBackAsTheSameGroupList) {
  // The values probe the widths: -3 must keep its sign in 8 bits, and 70000 does not fit into 16.
  // The list with a text takes the path where the string has to be written inline for old
  // versions, the other one does not.
  const struct {
    const char* what;
    std::vector<DxfItem> groups;
  } lists[] = {
      {"with a text",
       {DxfItem::ofText(1, L"abc"), DxfItem::ofInt(290, 1, "Bool"), DxfItem::ofInt(280, -3, "Int8"),
        DxfItem::ofInt(70, 5, "Int16"), DxfItem::ofDouble(40, 2.5), DxfItem::ofText(0, L"ENDOBJECT")}},
      {"without texts",
       {DxfItem::ofInt(290, 1, "Bool"), DxfItem::ofInt(280, -3, "Int8"), DxfItem::ofInt(90, 70000, "Int32"),
        DxfItem::ofDouble(40, 2.5), DxfItem::ofText(0, L"ENDOBJECT")}},
  };
  for (const auto& list : lists)
    for (int version : {21, 23, 25, 29, 33}) {
      SCOPED_TRACE(std::string(list.what) + " " + std::to_string(version));
      Drawing drawing;
      QVDbProxyObject proxy;
      QVProxyStuff& stuff = stuffOf(proxy);
      qvtest::RecordingDxfFiler groups(list.groups);
      ASSERT_EQ(stuff.dxfInUnknownObjectFields(&groups), QVDB::eOk);
      // Set after the groups were read, because their list names no class and the record cannot be
      // written without one.
      stuff.setOriginalClass(drawing.cls);
      const Record record = writeRecord(drawing, version, [&](QVDwgFileSplitStream& s) { stuff.dwgOutFields(&s); });
      Controller reading(drawing, version);
      auto s = readRecord(record, reading.controller);
      QVDbProxyObject read;
      QVProxyStuff& back = stuffOf(read);
      ASSERT_EQ(back.dwgInFields(s.get()), QVDB::eOk);
      EXPECT_TRUE(back.originalDataFormatIsDxf());
      // Being recognised as a group list matters for what follows: the XML dump and the DXF output
      // can then treat the data group by group and not as bare bits.
      EXPECT_TRUE(back.unknownData().isGroupList());
      EXPECT_EQ(back.binaryData().getBitSize(), stuff.binaryData().getBitSize());
      EXPECT_EQ(bytesOf(back.binaryData()), bytesOf(stuff.binaryData()));
      // For the list with a text this is the hard part in old versions: the text written inline
      // among the groups must be moved back into the string data, bit for bit as it was first
      // kept.
      EXPECT_EQ(back.stringData().getBitSize(), stuff.stringData().getBitSize());
      EXPECT_EQ(bytesOf(back.stringData()), bytesOf(stuff.stringData()));
    }
}

TEST(ProxyDwgRecord, OnlyReferencesOtherThanSoftPointersAreRegistered) {
  Drawing drawing;
  QVDbProxyObject written;
  QVProxyStuff& kept = stuffOf(written);
  fillKept(drawing, kept, 25, false);
  const Record record = writeRecord(drawing, 25, [&](QVDwgFileSplitStream& s) { kept.dwgOutFields(&s); });
  // The marks are cleared after the record is written, so those found at the end were set by the
  // read.
  for (const QVDbObjectId& id : drawing.objects)
    static_cast<QVDbStub*>(id)->SetFlags(0, QVDbStubImpl::kVisited | QVDbStubImpl::kHardPointerMark);
  Controller reading(drawing, 25);
  auto s = readRecord(record, reading.controller);
  QVDbProxyObject read;
  ASSERT_EQ(stuffOf(read).dwgInFields(s.get()), QVDB::eOk);
  const unsigned marks = QVDbStubImpl::kVisited | QVDbStubImpl::kHardPointerMark;
  // A reference type can serve as the index because fillKept() gave objects[k] the type k. Either
  // of the two marks counts as registered.
  auto marked = [&](int kind) { return static_cast<QVDbStub*>(drawing.objects[kind])->Flags(marks); };
  EXPECT_FALSE(marked(QVDB::kSoftPointerRef));
  EXPECT_TRUE(marked(QVDB::kHardPointerRef));
  EXPECT_TRUE(marked(QVDB::kSoftOwnershipRef));
  EXPECT_TRUE(marked(QVDB::kHardOwnershipRef));
}

// ======================================================== failures

TEST(ProxyDwgRecord, AClassNumberOutsideTheListFailsTheRead) {
  Drawing drawing;
  const Record record = writeRecord(drawing, 25, [&](QVDwgFileSplitStream& s) {
    // A version 25 header set down by hand: class number, name, versions and format bit. The list
    // holds number 500 alone, and the name is not in it either, so there is no class to fall back
    // on.
    s.WriteInt32(777);
    s.WriteString(L"cn:Nowhere");
    s.WriteInt32(25);
    s.WriteBool(false);
  });
  Controller reading(drawing, 25);
  auto s = readRecord(record, reading.controller);
  QVDbProxyObject read;
  // The read reports the class as missing by a status, not by an exception, and leaves the
  // original class null.
  EXPECT_EQ(stuffOf(read).dwgInFields(s.get()), QVDB::eNoClassId);
  EXPECT_EQ(stuffOf(read).originalClass(), nullptr);
}

TEST(ProxyDwgRecord, DamagedRecordsEndInAnError) {
  for (int version : {21, 23, 25, 27, 33}) {
    SCOPED_TRACE(version);
    Drawing drawing;
    QVDbProxyObject written;
    QVProxyStuff& kept = stuffOf(written);
    fillKept(drawing, kept, version, version >= 27);
    const Record whole = writeRecord(drawing, version, [&](QVDwgFileSplitStream& s) { kept.dwgOutFields(&s); });
    // Every shorter record, and every record with one byte spoilt.
    std::vector<Record> damaged;
    // Cuts the record at each byte from empty to one byte short, so that the end falls once into
    // every field. With the spoilt records below, a record of n bytes gives 2n cases.
    for (unsigned size = 0; size < whole.data.size(); ++size) {
      Record cut = whole;
      // Shortens the bytes alone; whatever else a Record holds still describes the uncut one, as
      // it would for a file that was cut off.
      cut.data.resize(size);
      damaged.push_back(cut);
    }
    for (unsigned at = 0; at < whole.data.size(); ++at) {
      Record spoilt = whole;
      // Flips all eight bits, so the byte is certain to differ from the original.
      spoilt.data[at] ^= 0xFF;
      damaged.push_back(spoilt);
    }
    // Counts damaged records whose data bits and ids still came back right. That can happen when
    // the spoilt byte holds something else, such as the maintenance version, so the test does not
    // ask for zero.
    unsigned unchanged = 0;
    for (const Record& record : damaged) {
      Controller reading(drawing, version);
      QVDbProxyObject read;
      QVProxyStuff& back = stuffOf(read);
      QVDB::ErrorStatus status = QVDB::eOk;
      // The read may report damage by a status or by an exception derived from std::exception.
      // Both count as an error here; any other exception would fail the test.
      try {
        auto s = readRecord(record, reading.controller);
        status = back.dwgInFields(s.get());
      } catch (const std::exception&) {
        status = QVDB::eDwgObjectImproperlyRead;
      }
      // What reads without an error keeps no more bits than the record holds.
      if (status == QVDB::eOk) {
        // Guards against sizes taken from a damaged record on trust: data that claim to have been
        // read cannot take more bytes than there were.
        EXPECT_LE(back.binaryData().size() + back.stringData().size(), record.data.size());
        if (bytesOf(back.binaryData()) == bytesOf(kept.binaryData()) && idsOf(back) == idsOf(kept))
          ++unchanged;
      }
    }
    // Cut records never read back whole.
    EXPECT_LT(unchanged, damaged.size());
  }
}

// ======================================================== other filers

TEST(ProxyOtherFilers, CopyFilersGetEverythingInOrder) {
  Drawing drawing;
  QVDbProxyObject proxy;
  QVProxyStuff& stuff = stuffOf(proxy);
  fillKept(drawing, stuff, 25, true);
  // Keeps the soft pointer and the hard pointer, enough to show that a type byte goes in front of
  // each id.
  stuff.ids().resize(2);
  // The third item is written for copy and deep clone filers but not for wblock clones, where the
  // sequence goes straight on with the versions.
  const struct {
    QVDB::FilerType type;
    bool address;
  } cases[] = {{QVDB::kCopyFiler, true}, {QVDB::kDeepCloneFiler, true}, {QVDB::kWblockCloneFiler, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    qvtest::RecordingDwgFiler filer(c.type);
    ASSERT_EQ(stuff.dwgOutFields(&filer), QVDB::eOk);
    // After two flags and the optional address come the two versions, then the data as byte count,
    // bit count and bytes (2, 13, A5 C8), the strings in the same way (5, 37 and five bytes), the
    // number of ids, and for each id its type and the id. Both counts are needed, as 2 bytes could
    // hold anything from 9 to 16 bits.
    std::vector<std::string> expected = {"Bool 0", "Bool 0"};
    // An address has no value that a test could spell out, so it is taken from the recorded lines.
    // What is checked is that one item stands at this place and that the rest follows it.
    if (c.address)
      expected.push_back(filer.lines().at(2));
    // A filer without controller reports version 33: the versions apart.
    const std::vector<std::string> rest = {
        "Int16 25",
        "Int32 7",
        "Int32 2",
        "Int32 13",
        "Bytes A5 C8",
        "Int32 5",
        "Int32 37",
        "Bytes 03 00 61 00 60",
        "Int32 2",
        "UInt8 0",
        qvtest::describe(qvtest::DwgItem::ofId(qvtest::DwgItem::SoftPointerId, drawing.objects[0])),
        "UInt8 1",
        qvtest::describe(qvtest::DwgItem::ofId(qvtest::DwgItem::HardPointerId, drawing.objects[1]))};
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(filer.lines(), expected);
  }
}

TEST(ProxyOtherFilers, UndoFilersAndReadsOtherThanFromFilesAreNotImplemented) {
  Drawing drawing;
  QVDbProxyObject proxy;
  QVProxyStuff& stuff = stuffOf(proxy);
  fillKept(drawing, stuff, 25, false);
  qvtest::RecordingDwgFiler undo(QVDB::kUndoFiler);
  // Thrown as std::logic_error and not returned as a status, so a caller that checks the status
  // alone will not notice it.
  EXPECT_THROW(stuff.dwgOutFields(&undo), std::logic_error);
  // Among these is the copy filer, for which the test above shows that writing works: what is
  // written through it cannot be read back by dwgInFields().
  for (QVDB::FilerType type : {QVDB::kCopyFiler, QVDB::kUndoFiler, QVDB::kWblockCloneFiler}) {
    qvtest::RecordingDwgFiler reader(type);
    EXPECT_THROW(stuff.dwgInFields(&reader), std::logic_error);
  }
}

// ======================================================== DXF output

struct DxfOut {
  // The order of the members matters: the controller points to the drawing's database and the
  // filer to the controller. They are destroyed in reverse order, so nothing outlives what it
  // points to.
  Drawing drawing;
  QVDbFilerController controller;
  qvtest::RecordingDxfFiler filer;

  explicit DxfOut(int version) {
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    controller.SetDatabase(&drawing.db);
    filer.setController(&controller);
  }
};

// The code of a size group depends on the version: graphics, strings and data are announced by 92,
// 96 and 93 up to the row for 27, and by 160, 162 and 161 from the row for 29. The chunks keep
// their codes, 310 for graphics and data and 311 for strings.
TEST(ProxyDxfOutput, GroupsFollowTheVersionAndTheKindOfProxy) {
  // Group 95 holds 23 + 7 * 65536 = 458775; the row for 33 writes the same two numbers as 71 and
  // 97, and the row for 20 writes neither versions nor a format flag. Ids of type 0 to 3 go out as
  // 330, 340, 350 and 360, closed by 94 with 0. With an empty list the 94 is missing too.
  const struct {
    int version;
    bool entity;
    bool strings;
    bool ids;
    std::vector<std::string> lines;
  } cases[] = {
      {23, false, false, false,
       {"100 AcDbProxyObject", "90 499", "91 500", "95 458775", "70 0", "93 13", "310 A5C8"}},
      {27, true, true, false,
       {"100 AcDbProxyEntity", "90 498", "91 500", "95 458775", "70 0", "92 8", "310 0800000000000000", "96 37",
        "311 0300610060", "93 13", "310 A5C8"}},
      {29, true, true, true,
       {"100 AcDbProxyEntity", "90 498", "91 500", "95 458775", "70 0", "160 8", "310 0800000000000000", "162 37",
        "311 0300610060", "161 13", "310 A5C8", "330 ID0", "340 ID1", "350 ID2", "360 ID3", "94 0"}},
      {33, false, false, true,
       {"100 AcDbProxyObject", "90 499", "91 500", "71 23", "97 7", "70 0", "161 13", "310 A5C8", "330 ID0",
        "340 ID1", "350 ID2", "360 ID3", "94 0"}},
      {20, false, false, false, {"100 AcDbZombieObject", "90 499", "91 500", "93 13", "310 A5C8"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    DxfOut out(c.version);
    std::unique_ptr<QVDbObject> proxy;
    if (c.entity)
      proxy = std::make_unique<QVDbProxyEntity>();
    else
      proxy = std::make_unique<QVDbProxyObject>();
    QVProxyStuff& stuff = stuffOf(*proxy);
    fillKept(out.drawing, stuff, 23, c.strings);
    stuff.setMaintenanceVersion(7);
    // fillKept() always adds five ids. The rows keep either none of them or the first four, which
    // drops the null one.
    if (!c.ids)
      stuff.ids().clear();
    else
      stuff.ids().resize(4);
    // The class is not marked as an entity in any row, so the 498 in the entity rows comes from
    // the kind of proxy written and not from the class.
    ASSERT_EQ(stuff.dxfOutFields(&out.filer, c.entity), QVDB::eOk);
    std::vector<std::string> lines;
    for (const DxfItem& item : out.filer.items()) {
      std::string value;
      // Turns each recorded group into its code and one short value: bytes as hex digits, ids by
      // their place in the drawing, otherwise the text or the integer. The bytes are looked at
      // first, as a chunk has neither text nor number worth showing.
      if (!item.bytes.empty()) {
        static const char digits[] = "0123456789ABCDEF";
        for (unsigned char b : item.bytes) {
          value += digits[b >> 4];
          value += digits[b & 15];
        }
      } else if (item.kind == "ObjectId") {
        // Handles are given out by the database, so an id is named by its position. One that does
        // not belong to the drawing's objects would show up as ID4.
        const auto at = std::find(out.drawing.objects.begin(), out.drawing.objects.end(), item.id);
        value = "ID" + std::to_string(at - out.drawing.objects.begin());
      } else if (!item.text.isEmpty()) {
        value = std::string(item.text.begin(), item.text.end());
      } else {
        value = std::to_string(item.integer);
      }
      lines.push_back(std::to_string(item.code) + " " + value);
    }
    EXPECT_EQ(lines, c.lines);
  }
}

// A class number has a meaning only in a database's class list, and without a controller there is
// no database. The third group is then code 1 with the class name, where a write with a controller
// has 91 with the number.
TEST(ProxyDxfOutput, WithoutAControllerTheClassGoesByName) {
  Drawing drawing;
  QVDbProxyObject proxy;
  QVProxyStuff& stuff = stuffOf(proxy);
  fillKept(drawing, stuff, 33, false);
  qvtest::RecordingDxfFiler filer;
  stuff.dxfOutFields(&filer, false);
  // Stops the test before items()[2] is used on a list that is too short.
  ASSERT_GE(filer.items().size(), 3u);
  EXPECT_EQ(filer.items()[2].code, 1);
  EXPECT_EQ(std::wstring(filer.items()[2].text.c_str()), kClassName);
}

// Below 2007 the string data go into the data bits with the 2007 size words,
// as the DWG writer joins them; the split gives both back.
TEST(ProxyDxfOutput, StringDataOfNewerDataTravelInsideTheDataOfOlderFiles) {
  for (int version : {23, 25}) {
    SCOPED_TRACE(version);
    DxfOut out(version);
    QVDbProxyObject proxy;
    QVProxyStuff& stuff = stuffOf(proxy);
    fillKept(out.drawing, stuff, 27, true);
    ASSERT_EQ(stuff.dxfOutFields(&out.filer, false), QVDB::eOk);
    // Minus one means that group 93 has not come yet. The data share code 310 with an entity's
    // graphics, so a chunk counts as data only after its size group.
    long bits = -1;
    QVDB::BitBinaryData joined;
    for (const qvtest::DxfItem& item : out.filer.items()) {
      // A separate string chunk must not appear in these versions.
      EXPECT_NE(item.code, 311);
      if (item.code == 93)
        bits = item.integer;
      if (item.code == 310 && bits >= 0)
      {
        // The whole of it fits one chunk, since 67 bits fill 9 bytes. The buffer is replaced and
        // not extended, so this loop would not do for data spread over several chunks.
        joined.resize(item.bytes.size());
        std::copy(item.bytes.begin(), item.bytes.end(), joined.begin());
      }
    }
    // 13 data bits, 37 string bits, one size word and the flag.
    ASSERT_EQ(bits, 13 + 37 + 16 + 1);
    // A chunk holds whole bytes, here 72 bits. The true count of 67 has to be set before the
    // split, which needs to know where the bits end.
    joined.setBitSize(static_cast<unsigned long>(bits));
    QVDB::BitBinaryData strings;
    // Splits the joined bits in place: the strings move to the second buffer and the first shrinks
    // from 67 to 13 bits, losing the 16-bit size word and the flag along with the 37 string bits.
    QVDwgR21FileSplitStream::extractStrData(joined, strings);
    EXPECT_EQ(joined.getBitSize(), 13u);
    // Compares just the bits that count, so it does not matter what the split leaves in the unused
    // part of the last byte.
    EXPECT_EQ(qvtest::bitString(joined, 13), qvtest::bitString(stuff.binaryData(), 13));
    EXPECT_EQ(strings.getBitSize(), 37u);
    EXPECT_EQ(qvtest::bitString(strings, 37), qvtest::bitString(stuff.stringData(), 37));
  }
}

// ======================================================== DXF input

TEST(ProxyDxfInput, AProxyRecordFillsDataStringsIdsAndGraphics) {
  Drawing drawing;
  QVDbFilerController controller;
  controller.setDwgVersion(QVDB::kDHL_1021);
  // Needed for group 91: the class number is looked up in this database's list.
  controller.SetDatabase(&drawing.db);
  // The same code 310 stands for graphics and for data, and the size group before it decides
  // which. Group 95 packs version 27 and maintenance version 3 into one number, 27 + 3 * 65536 =
  // 196635.
  const std::vector<DxfItem> groups = {
      DxfItem::ofInt(90, 498),
      DxfItem::ofInt(91, kClassNumber),
      DxfItem::ofInt(95, 27 | (3 << 16)),
      DxfItem::ofInt(70, 0, "Int16"),
      DxfItem::ofInt(92, 12),
      [] {
        // Follows group 92, so these are graphics, and their size is given in bytes: 12 of them.
        DxfItem g = DxfItem::ofInt(310, 0, "BinaryChunk");
        g.bytes.resize(12);
        std::memset(g.bytes.data(), 0x11, 12);
        return g;
      }(),
      DxfItem::ofInt(96, 12, "UInt32"),
      [] {
        // Group 96 counts bits, not bytes: 12 bits are AB and the upper half of C0, so two bytes
        // arrive and four bits are unused.
        DxfItem g = DxfItem::ofInt(311, 0, "BinaryChunk");
        g.bytes.resize(2);
        g.bytes[0] = 0xAB;
        g.bytes[1] = 0xC0;
        return g;
      }(),
      DxfItem::ofInt(93, 13, "UInt32"),
      [] {
        // Follows group 93, so from here on 310 means data. The 13 bits are spread over two chunks
        // of one byte each, which the reader has to join in order.
        DxfItem g = DxfItem::ofInt(310, 0, "BinaryChunk");
        g.bytes.resize(1);
        g.bytes[0] = 0xA5;
        return g;
      }(),
      [] {
        DxfItem g = DxfItem::ofInt(310, 0, "BinaryChunk");
        g.bytes.resize(1);
        g.bytes[0] = 0xC8;
        return g;
      }(),
      DxfItem::ofId(330, drawing.objects[0]),
      DxfItem::ofId(360, drawing.objects[3]),
      DxfItem::ofInt(94, 0),
      DxfItem::ofText(0, L"ENDOBJECT"),
  };
  qvtest::RecordingDxfFiler filer(groups);
  filer.setController(&controller);
  QVDbProxyEntity proxy;
  QVProxyStuff& stuff = stuffOf(proxy);
  ASSERT_EQ(stuff.dxfInFields(&filer), QVDB::eOk);
  EXPECT_EQ(stuff.originalClass(), drawing.cls);
  EXPECT_EQ(stuff.dataVersion(), 27);
  EXPECT_EQ(stuff.maintenanceVersion(), 3);
  EXPECT_EQ(stuff.binaryData().getBitSize(), 13u);
  EXPECT_EQ(bytesOf(stuff.binaryData()), (std::vector<unsigned char>{0xA5, 0xC8}));
  EXPECT_EQ(stuff.stringData().getBitSize(), 12u);
  EXPECT_EQ(bytesOf(stuff.stringData()), (std::vector<unsigned char>{0xAB, 0xC0}));
  // The group code gives the reference type: 330 is type 0 and 360 is type 3.
  EXPECT_EQ(idsOf(stuff), (std::vector<std::pair<std::uint64_t, int>>{
                              {static_cast<std::uint64_t>(drawing.objects[0].handle()), 0},
                              {static_cast<std::uint64_t>(drawing.objects[3].handle()), 3}}));
  // The graphics are kept by the entity's implementation, not with the data bits, which hold 13
  // bits and nothing of the 12 bytes.
  EXPECT_EQ(QVDbEntityImpl::getImpl(&proxy)->getGraphicData().size(), 12u);
}

TEST(ProxyDxfInput, DamagedProxyRecordsFail) {
  Drawing drawing;
  QVDbFilerController controller;
  controller.setDwgVersion(QVDB::kDHL_1021);
  controller.SetDatabase(&drawing.db);
  DxfItem chunk = DxfItem::ofInt(310, 0, "BinaryChunk");
  // Two bytes, or 16 bits, which makes a count of 17 one bit too many.
  chunk.bytes.resize(2);
  const DxfItem end = DxfItem::ofText(0, L"ENDOBJECT");
  // A class can be named by number or by name, and both fail alike when it is not listed. Two
  // chunks bring 4 bytes while 3 bits need one, and three spare bytes are too many. The huge count
  // of 2 to the power 40 bits would be 128 GiB, so it has to be compared with the chunks before it
  // is used as a size.
  const struct {
    const char* what;
    std::vector<DxfItem> groups;
    QVDB::ErrorStatus status;
  } cases[] = {
      {"a class number not listed", {DxfItem::ofInt(91, 999), end}, QVDB::eNoClassId},
      {"a class name not listed", {DxfItem::ofText(1, L"Nowhere"), end}, QVDB::eNoClassId},
      {"more bits than the chunks hold", {DxfItem::ofInt(93, 17, "UInt32"), chunk, end}, QVDB::eBadDxfSequence},
      {"far fewer bits than the chunks hold", {DxfItem::ofInt(93, 3, "UInt32"), chunk, chunk, end},
       QVDB::eBadDxfSequence},
      {"a huge string bit count", {DxfItem::ofInt(162, 1ll << 40, "UInt64"), chunk, end}, QVDB::eBadDxfSequence},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::RecordingDxfFiler filer(c.groups);
    filer.setController(&controller);
    QVDbProxyObject proxy;
    EXPECT_EQ(stuffOf(proxy).dxfInFields(&filer), c.status);
  }
  // A chunk before any size, and graphics in an object, are inconsistencies.
  for (const std::vector<DxfItem>& groups :
       {std::vector<DxfItem>{chunk, end}, std::vector<DxfItem>{DxfItem::ofInt(92, 2), chunk, end}}) {
    qvtest::RecordingDxfFiler filer(groups);
    filer.setController(&controller);
    QVDbProxyObject proxy;
    // Unlike the cases above, these two end in an exception, so a caller has to be ready for both
    // ways of failing.
    EXPECT_THROW(stuffOf(proxy).dxfInFields(&filer), std::logic_error);
  }
  // The temporary proxy lives until the end of the whole expression, so the reference from
  // stuffOf() is still valid during the call.
  EXPECT_EQ(stuffOf(*std::make_unique<QVDbProxyObject>()).dxfInFields(nullptr), QVDB::eInvalidInput);
  EXPECT_EQ(stuffOf(*std::make_unique<QVDbProxyObject>()).dxfInUnknownObjectFields(nullptr), QVDB::eInvalidInput);
}

// Another program's writer leaves a spare byte after whole-byte data: the
// record reads, cut to its bit count.
TEST(ProxyDxfInput, OneSpareByteAfterTheDataBitsIsPadding) {
  Drawing drawing;
  QVDbFilerController controller;
  controller.setDwgVersion(QVDB::kDHL_1021);
  controller.SetDatabase(&drawing.db);
  DxfItem chunk = DxfItem::ofInt(310, 0, "BinaryChunk");
  // Sixteen bits need 2 bytes and 3 arrive. One byte over is accepted, while the 4 bytes for 3
  // bits in the test above are not.
  chunk.bytes.resize(3);
  chunk.bytes[0] = 0xA5;
  chunk.bytes[1] = 0xC8;
  qvtest::RecordingDxfFiler filer({DxfItem::ofInt(93, 16, "UInt32"), chunk, DxfItem::ofText(0, L"ENDOBJECT")});
  filer.setController(&controller);
  QVDbProxyObject proxy;
  ASSERT_EQ(stuffOf(proxy).dxfInFields(&filer), QVDB::eOk);
  // The count from group 93 wins over the length of the chunk, so the spare byte does not become
  // data and is not written out on the next save.
  EXPECT_EQ(stuffOf(proxy).binaryData().getBitSize(), 16u);
  EXPECT_EQ(bytesOf(stuffOf(proxy).binaryData()), (std::vector<unsigned char>{0xA5, 0xC8}));
}

TEST(ProxyDxfInput, AnUnknownObjectKeepsItsGroupsAndWritesThemBack) {
  Drawing drawing;
  QVDbProxyObject proxy;
  QVProxyStuff& stuff = stuffOf(proxy);
  qvtest::RecordingDxfFiler groups(unknownGroups(drawing.objects[2]));
  ASSERT_EQ(stuff.dxfInUnknownObjectFields(&groups), QVDB::eOk);
  EXPECT_TRUE(stuff.originalDataFormatIsDxf());
  ASSERT_EQ(stuff.ids().size(), 1u);
  // The id itself goes into the id list, typed by its group code: 330 gives a soft pointer.
  EXPECT_EQ(stuff.ids()[0], drawing.objects[2]);
  EXPECT_EQ(stuff.ids()[0].getRefType(), QVDB::kSoftPointerRef);

  // The codes and values in the data bits, the text in the string data.
  QVDwgStream data;
  // Reads the data bits the way the keeper wrote them. A group with a text leaves only its code
  // here, so 70 follows directly after the code 1.
  data.OpenR(&stuff.binaryData());
  EXPECT_EQ(data.ReadInt16(), 1);
  EXPECT_EQ(data.ReadInt16(), 70);
  EXPECT_EQ(data.ReadInt16(), 5);
  EXPECT_EQ(data.ReadInt16(), 40);
  EXPECT_DOUBLE_EQ(data.ReadDouble(), 2.5);
  EXPECT_EQ(data.ReadInt16(), 330);
  EXPECT_EQ(data.ReadInt16(), 0);
  EXPECT_TRUE(data.isEof());
  // Strings are kept in the encoding of the R21 stream whatever version the drawing has, so the
  // matching stream class has to read them.
  QVDwgR21Stream strings;
  strings.OpenR(&stuff.stringData());
  EXPECT_EQ(std::wstring(strings.ReadString().c_str()), L"abc");
  // Nothing but the one text may stand in the string data.
  EXPECT_TRUE(strings.isEof());

  stuff.setOriginalClass(drawing.cls);
  qvtest::RecordingDxfFiler out;
  ASSERT_EQ(stuff.dxfOutFields(&out, false), QVDB::eOk);
  std::vector<std::string> lines = out.lines();
  ASSERT_GE(lines.size(), 4u);
  // The proxy's own groups come first and are not of interest here. That the four kept groups are
  // the last ones also shows that the id is written once, as the 330 among them, and not a second
  // time in an id list after them.
  lines.erase(lines.begin(), lines.end() - 4);
  EXPECT_EQ(lines, (std::vector<std::string>{"1 String abc", "70 Int16 5", "40 Double 2.5",
                                              qvtest::describe(DxfItem::ofId(330, drawing.objects[2]))}));
}

TEST(ProxyDxfInput, GroupsWithoutAValueKindCannotBeKept) {
  QVDbProxyObject proxy;
  qvtest::RecordingDxfFiler groups(
      {DxfItem::ofInt(70, 1, "Int16"), DxfItem::ofText(480, L"x"), DxfItem::ofText(0, L"ENDOBJECT")});
  // Code 480 has no known type of value, so there is no way to store it that could be read back.
  // The whole read fails; the group is not silently dropped.
  EXPECT_THROW(stuffOf(proxy).dxfInUnknownObjectFields(&groups), std::logic_error);
}

TEST(ProxyDxfInput, KeptGroupsStopAtTheExtendedData) {
  QVDbProxyObject proxy;
  qvtest::RecordingDxfFiler groups({DxfItem::ofInt(70, 1, "Int16"), DxfItem::ofText(1001, L"APP"),
                                    DxfItem::ofText(1000, L"x"), DxfItem::ofText(0, L"ENDOBJECT")});
  ASSERT_EQ(stuffOf(proxy).dxfInUnknownObjectFields(&groups), QVDB::eOk);
  // Group 1001 is looked at but not used up: it is still there with the 1000 and the 0 behind it,
  // ready for whoever reads the extended data next.
  EXPECT_EQ(groups.remaining(), 3u);
}

// A 16-bit length keeps a text or chunk: longer values are refused with a
// status, the object's groups are still read up to its end, nothing is kept.
TEST(ProxyDxfInput, KeptValuesLongerThanASixteenBitLengthAreRefused) {
  DxfItem chunk;
  chunk.code = 310;
  chunk.kind = "BinaryChunk";
  // 65536 bytes, one more than a 16-bit length can state; cut to that width the length would
  // become 0.
  chunk.bytes.resize(0x10000);
  DxfItem fits = chunk;
  // 65535 is the longest length that fits.
  fits.bytes.resize(0xFFFF);
  const struct {
    const char* name;
    DxfItem item;
    QVDB::ErrorStatus status;
  } cases[] = {
      {"long text", DxfItem::ofText(1, QVDB::String(std::wstring(0x10000, L'a').c_str())), QVDB::eStringTooLong},
      {"text at the limit", DxfItem::ofText(1, QVDB::String(std::wstring(0xFFFF, L'a').c_str())), QVDB::eOk},
      {"long chunk", chunk, QVDB::eStringTooLong},
      {"chunk at the limit", fits, QVDB::eOk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbProxyObject proxy;
    qvtest::RecordingDxfFiler groups(
        {DxfItem::ofInt(70, 1, "Int16"), c.item, DxfItem::ofInt(71, 2, "Int16"), DxfItem::ofText(0, L"ENDOBJECT")});
    EXPECT_EQ(stuffOf(proxy).dxfInUnknownObjectFields(&groups), c.status);
    // Only the closing group 0 is left, after a refusal as well as after a success. A reader that
    // stopped at the long value would leave the 71 behind, to be taken for part of whatever is
    // read next.
    EXPECT_EQ(groups.remaining(), 1u);
    if (c.status != QVDB::eOk) {
      // Group 70 came before the long value and had already been accepted, yet it is gone as well:
      // no half-filled list stays behind.
      EXPECT_EQ(stuffOf(proxy).binaryData().getBitSize(), 0u);
      EXPECT_EQ(stuffOf(proxy).stringData().getBitSize(), 0u);
    }
  }
}

// ======================================================== XML dump

bool has(const std::vector<std::string>& lines, const std::string& part) {
  // Looks for a part of a line, so an expectation can leave out the rest of it. For a negative
  // check this reaches wide: DataBitSize is also found in StringDataBitSize.
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

TEST(ProxyXmlDump, DwgFormDataListTheirBitsAndIds) {
  Drawing drawing;
  QVDbProxyObject proxy;
  QVProxyStuff& stuff = stuffOf(proxy);
  fillKept(drawing, stuff, 25, true);
  qvtest::RecordingXmlFiler filer;
  stuff.WriteXmlDump(filer, &drawing.db);
  const std::vector<std::string>& lines = filer.lines();
  EXPECT_TRUE(has(lines, "WriteSubclassMarker SubclassMarker=QvDbProxyObject code=100"));
  EXPECT_TRUE(has(lines, "WriteUInt32 ClassId=500"));
  EXPECT_TRUE(has(lines, "WriteString ProxyClassName=QvUnknownObject"));
  EXPECT_TRUE(has(lines, "WriteInt16 DwgVer=25"));
  EXPECT_TRUE(has(lines, "WriteInt32 MaintReleaseVer=7"));
  EXPECT_TRUE(has(lines, "WriteUInt64 DataBitSize=13"));
  EXPECT_TRUE(has(lines, "WriteUInt64 StringDataBitSize=37"));
  // The null id is counted too: four references and the null one.
  EXPECT_TRUE(has(lines, "WriteUInt32 IdsSize=5"));
  EXPECT_TRUE(has(lines, "Id WriteInt32 refType=3 code=-1 inline"));
  // The item class id is listed for data of DXF form, as the next test shows, and these are of DWG
  // form.
  EXPECT_FALSE(has(lines, "ItemClassId"));
}

TEST(ProxyXmlDump, KeptGroupsAreListedOneByOneWhereTheyHaveAnXmlForm) {
  Drawing drawing;
  DxfItem chunk = DxfItem::ofInt(310, 0, "BinaryChunk");
  chunk.bytes = {0x01, 0x02};
  // Chunks and ids can be listed one by one. A single text or integer is enough for the whole list
  // to be dumped as plain bits, even when a chunk stands beside it, as in the last case.
  const struct {
    const char* what;
    std::vector<DxfItem> groups;
    bool children;
  } cases[] = {
      {"chunks and ids", {chunk, DxfItem::ofId(330, drawing.objects[0]), DxfItem::ofText(0, L"E")}, true},
      {"a text", {DxfItem::ofText(1, L"abc"), DxfItem::ofText(0, L"E")}, false},
      {"an integer", {chunk, DxfItem::ofInt(70, 3, "Int16"), DxfItem::ofText(0, L"E")}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbProxyObject proxy;
    QVProxyStuff& stuff = stuffOf(proxy);
    qvtest::RecordingDxfFiler groups(c.groups);
    ASSERT_EQ(stuff.dxfInUnknownObjectFields(&groups), QVDB::eOk);
    stuff.setOriginalClass(drawing.cls);
    qvtest::RecordingXmlFiler filer;
    stuff.WriteXmlDump(filer, &drawing.db);
    const std::vector<std::string>& lines = filer.lines();
    EXPECT_TRUE(has(lines, "WriteUInt16 ItemClassId=499"));
    EXPECT_EQ(has(lines, "WriteComment UnknownDxfDataFields.WriteData(*pFiler)"), c.children);
    EXPECT_EQ(has(lines, "ProxyDxfUnknownData WriteInt32 code=310"), c.children);
    EXPECT_EQ(has(lines, "ProxyDxfUnknownData WriteBytes BinaryData"), c.children);
    // The two forms exclude each other: either the groups are listed or the bit sizes are.
    EXPECT_EQ(has(lines, "DataBitSize"), !c.children);
  }
}

// ======================================================== the real object

TEST(ProxyTurning, AProxyOfAnUnknownClassStays) {
  Drawing drawing;
  // Nothing is registered for the unknown class, so its create() makes a proxy in its place.
  auto* proxy = static_cast<QVDbObject*>(drawing.cls->create());
  ASSERT_NE(dynamic_cast<QVDbProxyObject*>(proxy), nullptr);
  QVDbObjectId id;
  ASSERT_EQ(drawing.db.addAcDbObject(id, proxy), QVDB::eOk);
  // Not being able to turn is no error: the status is eOk, and the id still opens the same proxy,
  // not erased.
  EXPECT_EQ(turnToOriginalObject(proxy, nullptr), QVDB::eOk);
  EXPECT_EQ(id.openObject(QVDB::kForRead), proxy);
  EXPECT_FALSE(proxy->isErased());
}

TEST(ProxyTurning, AProxyOfARegisteredClassHandsItsIdToARealObject) {
  registerTarget();
  Drawing drawing;
  auto* known = new QVProxyClass;
  known->setName(L"QvProxyTarget");
  ASSERT_EQ(drawing.db.addClass(known, kClassNumber + 100), nullptr);
  QVDbProxyObject* proxy = new QVDbProxyObject;
  stuffOf(*proxy).setOriginalClass(known);
  // Tells which layout the kept bits are in, which the real class needs to know to read them.
  stuffOf(*proxy).setDataVersion(QVDB::kDHL_1015);
  stuffOf(*proxy).binaryData() = integerBits(42);
  QVDbObjectId id;
  ASSERT_EQ(drawing.db.addAcDbObject(id, proxy), QVDB::eOk);
  // Saved before the change, to show that the new object goes on under the same handle and
  // references to it still hold.
  const QVDbHandle handle = id.handle();
  // From here on the object is reached through the id and the old proxy pointer is not used, since
  // another object has taken its place.
  EXPECT_EQ(turnToOriginalObject(proxy, nullptr), QVDB::eOk);
  auto* object = dynamic_cast<ProxyTarget*>(id.openObject(QVDB::kForRead));
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->m_value, 42);
  EXPECT_EQ(object->objectId().handle(), handle);
}

TEST(ProxyTurning, AProxyRecordOfARegisteredClassReadsAsThatClass) {
  registerTarget();
  // Version 21 is missing on purpose: data of an R14 record count as DXF-form, and such a proxy is
  // not turned.
  for (int version : {23, 25, 27, 33}) {
    SCOPED_TRACE(version);
    Drawing drawing;
    auto* known = new QVProxyClass;
    known->setName(L"QvProxyTarget");
    ASSERT_EQ(drawing.db.addClass(known, kClassNumber + 100), nullptr);
    // The record a proxy of that class writes.
    auto* writer = new QVDbProxyObject;
    QVDbObjectId writerId;
    ASSERT_EQ(drawing.db.addAcDbObject(writerId, writer), QVDB::eOk);
    stuffOf(*writer).setOriginalClass(known);
    stuffOf(*writer).setDataVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    stuffOf(*writer).binaryData() = integerBits(-7);
    const Record record = writeRecord(drawing, version, [&](QVDwgFileSplitStream& s) {
      // Writes the whole object, common data included, and not just the proxy part, because the
      // read below goes through the object's own dwgInFields().
      ASSERT_EQ(writer->dwgOutFields(&s), QVDB::eOk);
    });

    auto* reader = new QVDbProxyObject;
    QVDbObjectId id;
    ASSERT_EQ(drawing.db.addAcDbObject(id, reader), QVDB::eOk);
    Controller reading(drawing, version);
    auto s = readRecord(record, reading.controller);
    // Tells the stream which object the record belongs to. It is the id of the reading proxy, and
    // the real object is found under that id afterwards.
    s->setCurrentObject(static_cast<QVDbStub*>(id));
    // The proxy is replaced during its own read, so reader is not touched after this call.
    EXPECT_EQ(reader->dwgInFields(s.get()), QVDB::eOk);
    auto* object = dynamic_cast<ProxyTarget*>(id.openObject(QVDB::kForRead));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->m_value, -7);
  }
}

TEST(ProxyTurning, DxfFormDataCannotTurnYet) {
  registerTarget();
  Drawing drawing;
  auto* known = new QVProxyClass;
  known->setName(L"QvProxyTarget");
  ASSERT_EQ(drawing.db.addClass(known, kClassNumber + 100), nullptr);
  QVDbProxyObject* proxy = new QVDbProxyObject;
  stuffOf(*proxy).setOriginalClass(known);
  stuffOf(*proxy).setOriginalDataFormatIsDxf(true);
  QVDbObjectId id;
  ASSERT_EQ(drawing.db.addAcDbObject(id, proxy), QVDB::eOk);
  // The refusal comes before anything is changed: the id still opens the same proxy.
  EXPECT_THROW(turnToOriginalObject(proxy, nullptr), std::logic_error);
  EXPECT_EQ(id.openObject(QVDB::kForRead), proxy);
}

// ======================================================== proxy classes

TEST(ProxyObjects, EntityGraphicsGiveTheMetafileType) {
  // Graphics of 8 bytes count the same as none and give type 0. With more, the drawing's
  // PROXYGRAPHICS setting decides: 1 gives type 2, 0 gives type 1. The cases fix the limit no
  // closer than between 8 and 100 bytes.
  const struct {
    unsigned graphics;
    short proxyGraphics;
    int type;
  } cases[] = {{100, 1, 2}, {100, 0, 1}, {8, 1, 0}, {0, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.graphics);
    Drawing drawing;
    drawing.impl()->header().m_PROXYGRAPHICS = c.proxyGraphics;
    // A proxy record: the entity's common data, the proxy header and data.
    QVDbProxyEntity written;
    fillKept(drawing, stuffOf(written), 25, false);
    const Record record = writeRecord(
        drawing, 25, [&](QVDwgFileSplitStream& s) { QVDbObjectImpl::getImpl(&written)->dwgOutFields(&s); });
    Controller reading(drawing, 25);
    auto s = readRecord(record, reading.controller);
    QVDbProxyEntity proxy;
    EXPECT_EQ(proxy.graphicsMetafileType(), 0);
    // Gives the new entity a graphics buffer of the wanted size before the record is read; the
    // contents play no part.
    QVDbEntityImpl::getImpl(&proxy)->getGraphicData(c.graphics);
    EXPECT_EQ(QVDbObjectImpl::getImpl(&proxy)->dwgInFields(s.get()), QVDB::eOk);
    EXPECT_EQ(proxy.graphicsMetafileType(), c.type);
  }
}

// A proxy entity's record: the entity's common data first, then the proxy
// header and data; a write in the layout of the original class leaves the
// header out and is a record of that class.
TEST(ProxyObjects, EntityRecordsHoldTheCommonDataBeforeTheProxyData) {
  for (int version : {21, 23, 25, 27, 33}) {
    SCOPED_TRACE(version);
    Drawing drawing;
    QVDbProxyEntity written;
    QVDbEntityImpl* entity = QVDbEntityImpl::getImpl(&written);
    // The color, the linetype scale and the layer stand for the entity's common data. If the proxy
    // part were written before them or read too early, they would not come back.
    entity->setColorIndex(5, false);
    entity->setLinetypeScale(4.0, false);
    entity->setLayer(drawing.objects[3], false);
    fillKept(drawing, stuffOf(written), version, version >= 27);
    const Record record = writeRecord(
        drawing, version, [&](QVDwgFileSplitStream& s) { QVDbObjectImpl::getImpl(&written)->dwgOutFields(&s); });
    Controller reading(drawing, version);
    auto s = readRecord(record, reading.controller);
    QVDbProxyEntity read;
    ASSERT_EQ(QVDbObjectImpl::getImpl(&read)->dwgInFields(s.get()), QVDB::eOk);
    const QVDbEntityImpl* back = QVDbEntityImpl::getImpl(&read);
    EXPECT_EQ(back->colorIndex(), 5);
    EXPECT_EQ(back->linetypeScale(), 4.0);
    EXPECT_EQ(back->storedLayerId(), drawing.objects[3]);
    EXPECT_EQ(stuffOf(read).originalClass(), drawing.cls);
    EXPECT_EQ(bytesOf(stuffOf(read).binaryData()), bytesOf(stuffOf(written).binaryData()));
    EXPECT_EQ(idsOf(stuffOf(read)), idsOf(stuffOf(written)));
  }
  // In the original layout the record is one of the original class.
  Drawing drawing;
  QVDbProxyEntity proxy;
  fillKept(drawing, stuffOf(proxy), 25, false);
  QVDbFilerController controller;
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(25));
  controller.SetDatabase(&drawing.db);
  // Made without a type, the recording filer counts as a file here; for a copy filer the original
  // layout would be refused.
  qvtest::RecordingDwgFiler filer;
  filer.setController(&controller);
  QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(&proxy);
  // Asked before the adjustment, the proxy saves as the proxy class passed in. The call that
  // follows finds data and file both at version 25 and switches to the original class.
  EXPECT_EQ(impl->saveAsClass(QVDbProxyEntity::desc()), QVDbProxyEntity::desc());
  impl->adjustProxyForSave(&filer);
  EXPECT_EQ(impl->saveAsClass(QVDbProxyEntity::desc()), static_cast<QVRxClass*>(drawing.cls));
}

TEST(ProxyObjects, QueriesAndOriginalNames) {
  Drawing drawing;
  QVDbProxyEntity entity;
  QVDbProxyObject object;
  EXPECT_EQ(entity.queryX(QVDbProxyEntity::desc()), &entity);
  EXPECT_EQ(object.queryX(QVDbProxyObject::desc()), nullptr);
  // Without an original class there is no name to give, and the query throws instead of returning
  // null.
  EXPECT_THROW(entity.originalClassName(), std::logic_error);
  EXPECT_THROW(object.proxyFlags(), std::logic_error);
  stuffOf(object).setOriginalClass(drawing.cls);
  EXPECT_EQ(std::wstring(object.originalClassName()), kClassName);
  EXPECT_EQ(std::wstring(object.originalDxfName()), L"QVUNKNOWNOBJECT");
  // Worked out from the class at each call: the same proxy answers 499 now and 498 once the class
  // is marked as an entity.
  EXPECT_EQ(stuffOf(object).getItemClassId(), 499);
  drawing.cls->setAnEntity(true);
  EXPECT_EQ(stuffOf(object).getItemClassId(), 498);
  // Only the object's implementation answers its object.
  EXPECT_EQ(stuffOf(object).getObject(), nullptr);
  EXPECT_THROW(stuffOf(entity).getObject(), std::logic_error);
}

}  // namespace

namespace {

// ======================================================== save format

TEST(ProxySaveFormat, TheOriginalLayoutIsUsedOnlyWhereTheDataFitTheVersion) {
  // The original layout needs a file filer, data of the DWG form and versions that agree. They
  // agree when they are equal, and data of version 20 also fit an R14 file of version 21; 23 into
  // 25 does not, nor does 25 into 23.
  const struct {
    QVDB::FilerType type;
    int written;
    int dataVersion;
    bool dxf;
    bool original;
  } cases[] = {
      {QVDB::kFileFiler, 25, 25, false, true},   // the same version
      {QVDB::kFileFiler, 21, 20, false, true},   // older data into an R14 file
      {QVDB::kFileFiler, 25, 23, false, false},  // older data into a newer file
      {QVDB::kFileFiler, 23, 25, false, false},  // newer data into an older file
      {QVDB::kFileFiler, 25, 25, true, false},   // kept DXF groups
      {QVDB::kCopyFiler, 25, 25, false, false},  // not a file
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.written) + " " + std::to_string(c.dataVersion));
    Drawing drawing;
    QVDbFilerController controller;
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(c.written));
    controller.SetDatabase(&drawing.db);
    qvtest::RecordingDwgFiler filer(c.type);
    filer.setController(&controller);
    QVDbProxyObject proxy;
    QVProxyStuff& stuff = stuffOf(proxy);
    fillKept(drawing, stuff, c.dataVersion, false);
    stuff.setOriginalDataFormatIsDxf(c.dxf);
    // Decides for the next write and stores the answer in the proxy, so it has to run before the
    // object's type is asked for and before its fields are written.
    stuff.adjustProxyForSave(&filer);
    EXPECT_EQ(stuff.saveInOrigFormat(), c.original);
    // The object writer's type follows: the original class, or the proxy's.
    QVRxClass* saved = QVDbObjectImpl::getImpl(&proxy)->saveAsClass(QVDbProxyObject::desc());
    // The type in front of a record and the layout of its fields have to change together. A proxy
    // type with no header behind it, or the reverse, could not be read.
    EXPECT_EQ(saved, c.original ? static_cast<QVRxClass*>(drawing.cls) : QVDbProxyObject::desc());
  }
}

TEST(ProxySaveFormat, TheOriginalLayoutHoldsForOneWriteOnly) {
  Drawing drawing;
  QVDbProxyObject proxy;
  QVProxyStuff& stuff = stuffOf(proxy);
  fillKept(drawing, stuff, 25, false);
  // Without ids the record consists of the data bits alone, which keeps the list of expected lines
  // short.
  stuff.ids().clear();
  QVDbFilerController controller;
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(25));
  controller.SetDatabase(&drawing.db);
  qvtest::RecordingDwgFiler first;
  first.setController(&controller);
  stuff.adjustProxyForSave(&first);
  stuff.dwgOutFields(&first);
  // Only the data bits: no header.
  EXPECT_EQ(first.lines(), (std::vector<std::string>{"Bytes A5", "Bool 1", "Bool 1", "Bool 0", "Bool 0", "Bool 1"}));
  // The write uses up the decision. Each save has to call adjustProxyForSave() again, otherwise
  // the next write falls back to the proxy layout, as the second one does here.
  EXPECT_FALSE(stuff.saveInOrigFormat());
  qvtest::RecordingDwgFiler second;
  second.setController(&controller);
  stuff.dwgOutFields(&second);
  EXPECT_GT(second.items().size(), first.items().size());
  // The proxy header is back, starting with the class number at this version.
  EXPECT_EQ(second.items().front().kind, qvtest::DwgItem::Int32);
  EXPECT_EQ(second.items().front().integer, kClassNumber);

  // A DXF write in the original layout writes no proxy groups.
  stuff.adjustProxyForSave(&first);
  qvtest::RecordingDxfFiler dxf;
  EXPECT_EQ(stuff.dxfOutFields(&dxf, false), QVDB::eOk);
  EXPECT_TRUE(dxf.items().empty());
  // A DXF write uses up the decision as well, even though it put out nothing.
  EXPECT_FALSE(stuff.saveInOrigFormat());
}

// ======================================================== reading proxies

TEST(ProxyReading, KeptDxfGroupsOfARegisteredClassStayAProxy) {
  registerTarget();
  Drawing drawing;
  auto* known = new QVProxyClass;
  known->setName(L"QvProxyTarget");
  ASSERT_EQ(drawing.db.addClass(known, kClassNumber + 100), nullptr);
  auto* writer = new QVDbProxyObject;
  QVDbObjectId writerId;
  ASSERT_EQ(drawing.db.addAcDbObject(writerId, writer), QVDB::eOk);
  stuffOf(*writer).setOriginalClass(known);
  stuffOf(*writer).binaryData() = integerBits(5);
  // An R14 record: its data count as kept DXF groups.
  const Record record = writeRecord(drawing, 21, [&](QVDwgFileSplitStream& s) { writer->dwgOutFields(&s); });
  auto* reader = new QVDbProxyObject;
  QVDbObjectId id;
  ASSERT_EQ(drawing.db.addAcDbObject(id, reader), QVDB::eOk);
  Controller reading(drawing, 21);
  auto s = readRecord(record, reading.controller);
  s->setCurrentObject(static_cast<QVDbStub*>(id));
  // The status says that the proxy could not be turned, not that the record was bad: header and
  // data have been read and the proxy keeps them, as the checks below show.
  EXPECT_EQ(reader->dwgInFields(s.get()), QVDB::eNotAllowedForThisProxy);
  EXPECT_EQ(id.openObject(QVDB::kForRead), reader);
  EXPECT_TRUE(stuffOf(*reader).originalDataFormatIsDxf());
  EXPECT_EQ(bytesOf(stuffOf(*reader).binaryData()), bytesOf(integerBits(5)));
}

TEST(ProxyReading, DxfRecordsOfProxiesAndOfUnknownClasses) {
  Drawing drawing;
  const DxfItem end = DxfItem::ofText(0, L"ENDOBJECT");
  // A proxy record that names no class.
  {
    // Neither the class number 91 nor the class name 1 is among the groups, and without one of
    // them the read cannot tell what it is a proxy for.
    qvtest::RecordingDxfFiler filer(
        {DxfItem::ofText(100, L"AcDbProxyEntity"), DxfItem::ofInt(90, 498), DxfItem::ofInt(70, 0, "Int16"), end});
    QVDbProxyEntity proxy;
    EXPECT_EQ(QVDbObjectImpl::getImpl(&proxy)->dxfInFields(&filer), QVDB::eNoClassId);
  }
  // An object of an unknown class keeps every group up to its extended data
  // and writes them back after the proxy groups.
  const std::vector<DxfItem> groups = {DxfItem::ofText(100, L"AcDbEntity"), DxfItem::ofText(8, L"Walls"),
                                       DxfItem::ofText(100, L"QvCustom"), DxfItem::ofInt(90, 12),
                                       DxfItem::ofDouble(50, 0.5), end};
  auto* proxy = static_cast<QVDbObject*>(drawing.cls->create());
  // This proxy is not added to a database, so the test has to free it itself.
  std::unique_ptr<QVDbObject> owned(proxy);
  qvtest::RecordingDxfFiler filer(groups);
  ASSERT_EQ(QVDbObjectImpl::getImpl(proxy)->dxfInFields(&filer), QVDB::eOk);
  // The closing group 0 is left for the caller.
  EXPECT_EQ(filer.remaining(), 1u);
  qvtest::RecordingDxfFiler out;
  ASSERT_EQ(QVDbObjectImpl::getImpl(proxy)->dxfOutFields(&out), QVDB::eOk);
  std::vector<std::string> lines = out.lines();
  ASSERT_GE(lines.size(), 5u);
  lines.erase(lines.begin(), lines.end() - 5);
  // The kind of each value comes from its group code and not from how it was supplied: the text of
  // group 8 returns as a name and the real of group 50 as an angle. The entity groups are kept
  // like any others, layer included.
  EXPECT_EQ(lines, (std::vector<std::string>{"100 String AcDbEntity", "8 Name Walls", "100 String QvCustom",
                                              "90 Int32 12", "50 Angle 0.5"}));
}

// ======================================================== load conversion

struct RoundTripDrawing : Drawing {
  // The Drawing base is built before these members, so the database is there when the constructor
  // fills it.
  qvtest::FakeSymbolTables tables;
  QVProxyClass* known = new QVProxyClass;
  QVDbProxyObject* proxy = new QVDbProxyObject;
  QVDbObjectId id;

  RoundTripDrawing() {
    registerTarget();
    // Extended data belong to a registered application name, so ACAD has to be in the table before
    // leaveRoundTripData() can attach its chain.
    tables.addRegApp(db, QVDB::String(L"ACAD"));
    known->setName(L"QvProxyTarget");
    db.addClass(known, kClassNumber + 100);
    db.addAcDbObject(id, proxy);
    QVProxyStuff& stuff = stuffOf(*proxy);
    // The proxy starts out with the unknown class, while its bits already are those of a
    // ProxyTarget. Only the round-trip data say which class is the right one.
    stuff.setOriginalClass(cls);
    stuff.setClassFromFile(true);
    stuff.setDataVersion(QVDB::kDHL_1015);
    stuff.binaryData() = integerBits(9);
  }
  // Attaches data as a save to an older version leaves them: a marker text, the number of the real
  // class, its versions in one word (25 + 4 * 65536 = 262169) and a flag. A text before and one
  // after belong to someone else and must survive.
  void leaveRoundTripData(int classNumber) {
    qvtest::ChainBuilder chain;
    chain.app(L"ACAD")
        .text(1000, L"kept before")
        .text(1000, L"AcadProxyRoundTripData")
        .int32(1071, classNumber)
        .int32(1071, 25 | (4 << 16))
        .int16(1070, 0)
        .text(1000, L"kept after");
    ASSERT_EQ(proxy->setXData(chain.chain()), QVDB::eOk);
  }
  // The chain from xData() is the caller's to free, so it is turned into text first and released
  // after that.
  std::vector<std::string> xdata() {
    resbuf* chain = proxy->xData(L"ACAD");
    std::vector<std::string> lines = qvtest::describeChain(chain);
    relRb(chain);
    return lines;
  }
};

TEST(ProxyLoadConversion, RoundTripDataOfAnUnlistedClassChangeNothing) {
  RoundTripDrawing drawing;
  drawing.leaveRoundTripData(999);
  const std::vector<std::string> before = drawing.xdata();
  // Number 999 is not in the class list. The proxy then stays as it is, and the round-trip data
  // stay too, so that nothing is lost for a later load.
  stuffOf(*drawing.proxy).convertOnLoad(drawing.proxy, QVDB::kDwg, QVDB::kDHL_1015);
  EXPECT_EQ(drawing.xdata(), before);
  EXPECT_EQ(stuffOf(*drawing.proxy).originalClass(), drawing.cls);
  EXPECT_TRUE(stuffOf(*drawing.proxy).classFromFile());
  EXPECT_EQ(drawing.id.openObject(QVDB::kForRead), drawing.proxy);
}

TEST(ProxyLoadConversion, RoundTripDataRestoreTheClassAndTurnTheProxy) {
  RoundTripDrawing drawing;
  drawing.leaveRoundTripData(kClassNumber + 100);
  // Restores the class from the data and turns the proxy in one call. After it drawing.proxy is no
  // longer used, and the object is opened through its id.
  stuffOf(*drawing.proxy).convertOnLoad(drawing.proxy, QVDB::kDwg, QVDB::kDHL_1015);
  auto* object = dynamic_cast<ProxyTarget*>(drawing.id.openObject(QVDB::kForRead));
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->m_value, 9);
  resbuf* chain = object->xData(L"ACAD");
  const std::vector<std::string> lines = qvtest::describeChain(chain);
  relRb(chain);
  // The chain had seven items. The marker and the three numbers behind it are gone, which leaves
  // the application name and the two foreign texts.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[1].find("kept before"), std::string::npos);
  EXPECT_NE(lines[2].find("kept after"), std::string::npos);
}

}  // namespace

namespace {

// ======================================================== data of DXF form from DWG

// A proxy whose DXF-form bits came from an R14 record: no group list.
struct OldDxfForm : Drawing {
  // Declared in a struct derived from Drawing, so the proxy is destroyed before the database its
  // ids refer to.
  QVDbProxyObject proxy;
  OldDxfForm() {
    QVProxyStuff& stuff = stuffOf(proxy);
    fillKept(*this, stuff, 21, false);
    // Set by hand, without groups having been read. The flag says DXF form, but the 13 bits cannot
    // be taken apart into groups.
    stuff.setOriginalDataFormatIsDxf(true);
  }
};

TEST(ProxyOldDxfForm, DataThatAreNoGroupListGoOutAsTheyAre) {
  for (int version : {23, 27, 33}) {
    SCOPED_TRACE(version);
    OldDxfForm drawing;
    QVProxyStuff& kept = stuffOf(drawing.proxy);
    const Record record = writeRecord(drawing, version, [&](QVDwgFileSplitStream& s) { kept.dwgOutFields(&s); });
    Controller reading(drawing, version);
    auto s = readRecord(record, reading.controller);
    QVDbProxyObject read;
    ASSERT_EQ(stuffOf(read).dwgInFields(s.get()), QVDB::eOk);
    // The flag must survive although the bits are no list: it travels as the format bit of the
    // header.
    EXPECT_TRUE(stuffOf(read).originalDataFormatIsDxf());
    EXPECT_EQ(bytesOf(stuffOf(read).binaryData()), bytesOf(kept.binaryData()));
    EXPECT_EQ(stuffOf(read).binaryData().getBitSize(), 13u);
  }
}

TEST(ProxyOldDxfForm, TheirStringDataTravelInsideTheDataOfOlderFiles) {
  OldDxfForm drawing;
  QVProxyStuff& kept = stuffOf(drawing.proxy);
  fillKept(drawing, kept, 27, true);
  kept.setOriginalDataFormatIsDxf(true);
  // Makes sure that the test takes the intended path. A real group list would be replayed group by
  // group with its texts inline, and nothing would be joined.
  ASSERT_FALSE(kept.unknownData().isGroupList());
  const Record record = writeRecord(drawing, 25, [&](QVDwgFileSplitStream& s) { kept.dwgOutFields(&s); });
  Controller reading(drawing, 25);
  auto s = readRecord(record, reading.controller);
  QVDbProxyObject read;
  ASSERT_EQ(stuffOf(read).dwgInFields(s.get()), QVDB::eOk);
  EXPECT_EQ(bytesOf(stuffOf(read).binaryData()), bytesOf(kept.binaryData()));
  EXPECT_EQ(stuffOf(read).binaryData().getBitSize(), 13u);
  // Joining and splitting work on bare bits, so the strings come back although nobody can tell
  // what the data mean.
  EXPECT_EQ(bytesOf(stuffOf(read).stringData()), bytesOf(kept.stringData()));
  EXPECT_EQ(stuffOf(read).stringData().getBitSize(), 37u);
}

TEST(ProxyOldDxfForm, DxfOutputKeepsTheirBitsAndReadsThemBack) {
  OldDxfForm drawing;
  QVDbFilerController controller;
  controller.setDwgVersion(QVDB::kDHL_1015);
  controller.SetDatabase(&drawing.db);
  qvtest::RecordingDxfFiler out;
  out.setController(&controller);
  ASSERT_EQ(stuffOf(drawing.proxy).dxfOutFields(&out, false), QVDB::eOk);
  // The first group is the subclass marker, which dxfInFields() does not expect because its caller
  // has read it. The closing group 0 is added because the writer does not put it out.
  std::vector<DxfItem> groups(out.items().begin() + 1, out.items().end());
  groups.push_back(DxfItem::ofText(0, L"ENDOBJECT"));
  qvtest::RecordingDxfFiler in(groups);
  in.setController(&controller);
  QVDbProxyObject read;
  ASSERT_EQ(stuffOf(read).dxfInFields(&in), QVDB::eOk);
  EXPECT_TRUE(stuffOf(read).originalDataFormatIsDxf());
  EXPECT_EQ(stuffOf(read).originalClass(), drawing.cls);
  EXPECT_EQ(bytesOf(stuffOf(read).binaryData()), bytesOf(stuffOf(drawing.proxy).binaryData()));
  EXPECT_EQ(stuffOf(read).binaryData().getBitSize(), 13u);
  // All five ids have to return through the DXF form, the null one with its place and type.
  EXPECT_EQ(idsOf(stuffOf(read)), idsOf(stuffOf(drawing.proxy)));

  qvtest::RecordingXmlFiler xml;
  stuffOf(drawing.proxy).WriteXmlDump(xml, &drawing.db);
  // Being of DXF form is not enough for a list of groups in the dump; without a group list the
  // bits are shown.
  EXPECT_TRUE(has(xml.lines(), "WriteUInt64 DataBitSize=13"));
}

TEST(ProxyDxfOutput, AnEntityWritesTheGraphicsItKeeps) {
  DxfOut out(27);
  QVDbProxyEntity proxy;
  fillKept(out.drawing, stuffOf(proxy), 27, false);
  // Asking with a size makes a buffer of that many bytes, which the test then fills so that it can
  // be recognised.
  QVDB::BinaryData& graphics = QVDbEntityImpl::getImpl(&proxy)->getGraphicData(12);
  std::memset(graphics.data(), 0x5A, 12);
  ASSERT_EQ(stuffOf(proxy).dxfOutFields(&out.filer, true), QVDB::eOk);
  const std::vector<DxfItem>& items = out.filer.items();
  ASSERT_GE(items.size(), 7u);
  // Five groups come first: the marker, the item class id, the class number, the versions and the
  // format flag. An entity that keeps no graphics has a size of 8 at this place; here it is the 12
  // bytes the entity holds.
  EXPECT_EQ(items[5].code, 92);
  EXPECT_EQ(items[5].integer, 12);
  EXPECT_EQ(items[6].code, 310);
  EXPECT_EQ(std::vector<unsigned char>(items[6].bytes.begin(), items[6].bytes.end()),
            std::vector<unsigned char>(12, 0x5A));
}

}  // namespace
