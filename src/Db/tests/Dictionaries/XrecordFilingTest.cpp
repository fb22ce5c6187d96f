// The byte layouts of an xrecord's values and its DWG, DXF and XML forms.
#include <QV/Base/DxfCode.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DbXrecordIterator.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbXrecordImpl.h"
#include "Dictionaries/DbXrecordIteratorImpl.h"
#include "Dictionaries/DbXrecordR21IteratorImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/RecordStreams.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;

// Called with the head of a chain; the nodes behind it are reached through next.
struct ChainDeleter {
  void operator()(resbuf* rb) const { relRb(rb); }
};
using Chain = std::unique_ptr<resbuf, ChainDeleter>;

using Bytes = std::vector<unsigned char>;

// Owns a chain and appends to its end. The typed methods return the builder so that calls can be
// strung together; add returns the new node for value types without a method here.
class ChainBuilder {
 public:
  resbuf* add(int code) {
    resbuf* rb = newRb(code);
    if (!m_head)
      m_head.reset(rb);
    else
      m_last->next = rb;
    m_last = rb;
    return rb;
  }
  ChainBuilder& text(int code, const QVDB::String& value) {
    ResBufHelper::setString(add(code), value);
    return *this;
  }
  ChainBuilder& int16(int code, short value) {
    ResBufHelper::setInt16(add(code), value);
    return *this;
  }
  ChainBuilder& int32(int code, int value) {
    ResBufHelper::setInt32(add(code), value);
    return *this;
  }
  ChainBuilder& handle(int code, const QVDbHandle& value) {
    ResBufHelper::setHandle(add(code), value);
    return *this;
  }
  // Needs at least one item, as it dereferences the head. head() gives null for an empty builder
  // instead.
  const resbuf& first() const { return *m_head; }
  const resbuf* head() const { return m_head.get(); }

 private:
  Chain m_head;
  resbuf* m_last = nullptr;
};

// Gives a non-const impl even for a const xrecord, so changes through it are not stopped by the
// compiler.
QVDbXrecordImpl* implOf(const QVDbXrecord* x) { return QVDbXrecordImpl::getImpl(x); }

Bytes bytesOf(const QVDB::BinaryData& data) { return Bytes(data.begin(), data.end()); }

// "code:value" of every item, values as text.
std::vector<std::string> describe(const resbuf* chain) {
  // A null chain gives an empty list. Types without a case below, such as points, give the code
  // and an empty value, so comparing two such lists does not compare those values.
  std::vector<std::string> lines;
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->next) {
    std::string value;
    switch (QVDxfCode::GetType(rb->restype)) {
      case QVDxfCode::Name:
      case QVDxfCode::String:
      case QVDxfCode::LayerName:
      case QVDxfCode::Handle:
        value = ResBufHelper::getString(rb) ? Log::wconv(ResBufHelper::getString(rb)->c_str()) : "<none>";
        break;
      case QVDxfCode::Integer16:
        value = std::to_string(ResBufHelper::getInt16(rb));
        break;
      case QVDxfCode::Integer32:
        value = std::to_string(ResBufHelper::getInt32(rb));
        break;
      case QVDxfCode::Double: {
        char buffer[40];
        // 17 significant digits are enough to tell any two different doubles apart.
        std::snprintf(buffer, sizeof buffer, "%.17g", ResBufHelper::getDouble(rb));
        value = buffer;
        break;
      }
      case QVDxfCode::BinaryChunk:
        // Gives the size alone: two chunks of equal length but different content look the same
        // here.
        value = std::to_string(ResBufHelper::getBinaryData(rb)->size()) + " bytes";
        break;
      default:
        // The object id kinds are taken as a range of enumerators, so this relies on their order
        // in the enum.
        if (QVDxfCode::GetType(rb->restype) >= QVDxfCode::ObjectId &&
            QVDxfCode::GetType(rb->restype) <= QVDxfCode::HardOwnershipId) {
          char buffer[24];
          std::snprintf(buffer, sizeof buffer, "h%llX",
                        static_cast<unsigned long long>(static_cast<std::uint64_t>(ResBufHelper::getHandle(rb))));
          value = buffer;
        }
        break;
    }
    lines.push_back(std::to_string(rb->restype) + ":" + value);
  }
  return lines;
}

std::vector<std::string> valuesOf(const QVDbXrecord& xrecord) {
  resbuf* items = nullptr;
  EXPECT_EQ(xrecord.rbChain(&items), QVDB::eOk);
  // Owns the nodes until the function returns; describe has copied everything into strings by
  // then.
  Chain chain(items);
  return describe(items);
}

// ================================================================ layouts

struct LayoutCase {
  const char* what;
  // Adds the value to pack; the same chain is also what the packed bytes must read back as.
  std::function<void(ChainBuilder&)> value;
  // The bytes expected from QVDbXrecordIteratorImpl; wide holds those from
  // QVDbXrecordR21IteratorImpl.
  Bytes narrow;
  Bytes wide;
};

TEST(XrecordLayouts, ValuesArePackedBehindTheirCode) {
  // Codes come first in two bytes, low byte first: 300 is 0x012C, so 0x2C, 1. A narrow text then
  // has a 16-bit byte count, a page byte and its bytes; a wide one has a count of 16-bit units and
  // the units. U+1F600 is thus four UTF-8 bytes with count 4, or the pair D83D DE00 with count 2.
  // Numbers, handles and chunks are the same in both layouts.
  const LayoutCase cases[] = {
      {"text", [](ChainBuilder& in) { in.text(1, L"abc"); }, {1, 0, 3, 0, 45, 'a', 'b', 'c'},
       {1, 0, 3, 0, 'a', 0, 'b', 0, 'c', 0}},
      {"character above U+FFFF", [](ChainBuilder& in) { in.text(300, QVDB::String(1, static_cast<wchar_t>(0x1F600))); },
       {0x2C, 1, 4, 0, 45, 0xF0, 0x9F, 0x98, 0x80},
       {0x2C, 1, 2, 0, 0x3D, 0xD8, 0x00, 0xDE}},
      {"empty byte chunk", [](ChainBuilder& in) { ResBufHelper::setBinaryData(in.add(310), QVDB::BinaryData()); },
       {0x36, 1, 0}, {0x36, 1, 0}},
      {"16-bit", [](ChainBuilder& in) { in.int16(70, -2); }, {70, 0, 0xFE, 0xFF}, {70, 0, 0xFE, 0xFF}},
      {"handle", [](ChainBuilder& in) { in.handle(330, QVDbHandle(0x1A2B)); },
       {0x4A, 1, 0x2B, 0x1A, 0, 0, 0, 0, 0, 0}, {0x4A, 1, 0x2B, 0x1A, 0, 0, 0, 0, 0, 0}},
  };
  for (const LayoutCase& c : cases) {
    ChainBuilder in;
    c.value(in);
    for (bool narrow : {true, false}) {
      QVDB::BinaryData data;
      // The class of the iterator decides the layout written; the loop runs the same checks on
      // both through the base pointer.
      std::unique_ptr<QVDbXrecordIteratorImpl> it;
      if (narrow)
        it = std::make_unique<QVDbXrecordIteratorImpl>(&data);
      else
        it = std::make_unique<QVDbXrecordR21IteratorImpl>(&data);
      EXPECT_EQ(it->addItem(in.head()), QVDB::eOk) << c.what;
      EXPECT_EQ(bytesOf(data), narrow ? c.narrow : c.wide) << c.what << (narrow ? " narrow" : " wide");
      QVDbXrecord xrecord;
      // The flag must match the iterator that packed the bytes, since it tells the xrecord how to
      // read them.
      implOf(&xrecord)->setBinaryData(data, narrow);
      EXPECT_EQ(valuesOf(xrecord), describe(in.head())) << c.what << (narrow ? " narrow" : " wide");
    }
  }
}

// The wide layout a file filer reads narrow values into is written as each
// value is read: it must be, byte for byte, what storing the values' chain
// gives, and be refused where that store refuses them or the chain ends
// early.
TEST(XrecordLayouts, NarrowValuesAreWidenedAsTheirChainWouldBeStored) {
  // The count is 4 because 65,540 does not fit in 16 bits: 65,540 - 65,536 = 4. The item with code
  // 70 behind the text shows whether the reader finds the next code.
  Bytes longText = {1, 0, 4, 0, 45};
  longText.resize(longText.size() + 65540, 'x');
  for (unsigned char b : {70, 0, 9, 0})
    longText.push_back(b);
  // Cut data is not refused in every case: a chunk that announces 9 bytes but has 2 is accepted,
  // while a 32-bit value with one byte left, or a text that ends after its count, fails the whole
  // conversion. Code 5000 (0x1388) is refused even though a valid item follows it.
  const struct {
    const char* what;
    Bytes narrow;
    // The result expected of widenNarrowData, and also whether storing the chain must succeed.
    bool widened;
  } cases[] = {
      {"nothing", {}, true},
      {"text", {1, 0, 3, 0, 45, 'a', 'b', 'c'}, true},
      {"empty text", {1, 0, 0, 0, 45}, true},
      {"character above U+FFFF", {0x2C, 1, 4, 0, 45, 0xF0, 0x9F, 0x98, 0x80}, true},
      {"bytes not of their page", {1, 0, 2, 0, 45, 0xC3, 0x28}, true},
      {"bool of another byte", {0x22, 1, 5}, true},
      {"8-bit", {0x18, 1, 0xFF}, true},
      {"16-bit", {70, 0, 0xFE, 0xFF}, true},
      {"32-bit", {90, 0, 1, 2, 3, 4}, true},
      {"64-bit", {160, 0, 1, 2, 3, 4, 5, 6, 7, 8}, true},
      {"double", {40, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, true},
      {"point", {10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}, true},
      {"byte chunk", {0x36, 1, 3, 9, 8, 7}, true},
      {"byte chunk cut short", {0x36, 1, 9, 8, 7}, true},
      {"handle", {0x4A, 1, 0x2B, 0x1A, 0, 0, 0, 0, 0, 0}, true},
      {"code outside the group codes", {0x2F, 4, 1, 0, 0, 0}, true},
      {"code 5000", {0x88, 0x13, 70, 0, 1, 0}, false},
      {"long narrow text", longText, true},
      {"value cut short", {70, 0, 1, 0, 90, 0, 1}, false},
      {"text cut short", {1, 0, 9, 0}, false},
      {"everything at once",
       {1, 0, 3, 0, 45, 'a', 'b', 'c', 0x22, 1, 5, 90, 0, 1, 2, 3, 4, 0x36, 1, 3, 9, 8, 7, 0x4A, 1, 0x2B, 0x1A, 0, 0, 0, 0,
        0, 0, 0x2F, 4, 1, 0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F},
       true},
  };
  for (const auto& c : cases) {
    QVDbXrecord narrow;
    QVDB::BinaryData data;
    for (unsigned char b : c.narrow)
      data.push_back(b);
    implOf(&narrow)->setBinaryData(data, true);

    // As the values were carried over before: their chain, stored anew.
    bool stored = false;
    QVDbXrecord chained;
    // Empty data with the flag false makes the append below store in the wide layout.
    implOf(&chained)->setBinaryData(QVDB::BinaryData(), false);
    // rbChain of the impl returns the head and reports its status through this argument; a chain
    // that ended early is not stored.
    QVDB::ErrorStatus read = QVDB::eOk;
    Chain chain(implOf(&narrow)->rbChain(read));
    if (read == QVDB::eOk) {
      try {
        const QVDB::ErrorStatus status = implOf(&chained)->appendRbChain(chain.get());
        // Status 78 counts as stored: it reports a code outside the group codes, but the values
        // are in the xrecord all the same. An exception leaves stored false.
        stored = status == QVDB::eOk || status == static_cast<QVDB::ErrorStatus>(78);
      } catch (const std::exception&) {
      }
    }

    QVDB::BinaryData wide;
    const bool widened = implOf(&narrow)->widenNarrowData(wide);
    EXPECT_EQ(widened, c.widened) << c.what;
    // Checked against the chain's route as well as the table, so the two ways cannot drift apart
    // unnoticed.
    EXPECT_EQ(widened, stored) << c.what;
    if (widened && stored) {
      // Compares the bytes and not the values, as two different packings could read back alike.
      EXPECT_EQ(bytesOf(wide), bytesOf(implOf(&chained)->binaryData())) << c.what;
      // The result must have no spare capacity, so its memory is exactly as large as its data.
      EXPECT_EQ(wide.capacity(), wide.size()) << c.what;
    }
  }
}

TEST(XrecordLayouts, ANarrowTextLongerThanItsCountIsSkippedWhole) {
  // A text written with the low 16 bits of its 65,540 bytes: the reader
  // looks 65,536 bytes on for the next code.
  QVDB::BinaryData data;
  for (unsigned char b : {1, 0, 4, 0, 45})
    data.push_back(b);
  // The text starts at byte 5 and runs 65,540 bytes, so the next code is at 65,545: 5 + 4 from the
  // count, plus 65,536.
  data.resize(data.size() + 65540, 'x');
  for (unsigned char b : {70, 0, 9, 0})
    data.push_back(b);
  QVDbXrecord xrecord;
  implOf(&xrecord)->setBinaryData(data, true);
  // Only the four counted bytes become the text, and the rest is skipped; without the skip the
  // reader would take "xx" for a code.
  EXPECT_EQ(valuesOf(xrecord), (std::vector<std::string>{"1:xxxx", "70:9"}));
}

// Writers that store a text with page 0 ("undefined") are common: it is read
// in the drawing's code page, as extended data is.
TEST(XrecordLayouts, ANarrowTextOfCodePageZeroIsReadInTheDrawingsPage) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(false, false);
  // Set before the values are read, because a page byte of 0 makes the reader use this page.
  QVDbDatabaseImpl::getImpl(&db)->setDWGCODEPAGE(QVDB::CODE_PAGE_ANSI_1252);
  QVDB::BinaryData data;
  // Count 3, page byte 0, then three bytes. In code page 1252 0xE4 is "ä", which the expected
  // string below has as the UTF-8 pair C3 A4.
  for (unsigned char b : {1, 0, 3, 0, 0, 0x4D, 0xE4, 0x6C})
    data.push_back(b);
  auto* xrecord = new QVDbXrecord;
  QVDbObjectId id;
  // The xrecord must belong to the database, as the drawing's page is found through it.
  ASSERT_EQ(db.addAcDbObject(id, xrecord), QVDB::eOk);
  implOf(xrecord)->setBinaryData(data, true);
  EXPECT_EQ(valuesOf(*xrecord), (std::vector<std::string>{"1:M\xC3\xA4l"}));
}

TEST(XrecordLayouts, TheIteratorWalksTheValuesLive) {
  QVDbXrecord xrecord;
  std::unique_ptr<QVDbXrecordIterator> empty(xrecord.newIterator());
  EXPECT_TRUE(empty->done());
  // Any non-null value does, as it is never dereferenced: the test shows that rbChain overwrites
  // it with null.
  resbuf* none = reinterpret_cast<resbuf*>(&xrecord);
  EXPECT_EQ(xrecord.rbChain(&none), QVDB::eOk);
  EXPECT_EQ(none, nullptr);

  ChainBuilder in;
  in.int16(70, 5).text(1, L"t");
  in.add(5000);  // carries nothing of the xrecord's own: left out
  in.int32(90, 7);
  xrecord.setFromRbChain(in.first());
  std::unique_ptr<QVDbXrecordIterator> it(xrecord.newIterator());
  std::vector<int> codes;
  for (; !it->done(); it->next()) {
    codes.push_back(it->curRestype());
    // The caller owns the node, a new one for each call, so it is released in every round.
    Chain rb(it->getCurResbuf());
    ASSERT_TRUE(rb);
    EXPECT_EQ(rb->restype, codes.back());
  }
  EXPECT_EQ(codes, (std::vector<int>{70, 1, 90}));
  // The loop has left the iterator at its end, where done() is true and asking for a code throws.
  try {
    it->curRestype();
    ADD_FAILURE() << "nothing thrown";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Out of range");
  }
  // An iterator without data acts like one at its end.
  QVDbXrecordIterator noData;
  EXPECT_TRUE(noData.done());
  EXPECT_THROW(noData.curRestype(), std::out_of_range);
  EXPECT_THROW(QVDbXrecordIterator::pseudoConstructor(), std::runtime_error);
}

// ================================================================ DWG

class XrecordDwg : public ::testing::Test {
 protected:
  // Puts two xrecords into the database: one is filled with values and the other is there to be
  // owned. Code 360 names the existing object, while 0xFFFFF under code 350 is a handle that was
  // given to no object here.
  void SetUp() override {
    qvtest::registerObjectClasses();
    xrecord = new QVDbXrecord;
    QVDbObjectId id;
    ASSERT_EQ(db.addAcDbObject(id, xrecord), QVDB::eOk);
    owned = new QVDbXrecord;
    db.addAcDbObject(id, owned);
    in.text(1, L"caf\u00e9").int16(70, -1).text(300, QVDB::String(1, static_cast<wchar_t>(0x1F600)))
        .handle(360, owned->objectId().handle()).handle(350, QVDbHandle(0xFFFFF));
    ASSERT_EQ(xrecord->setFromRbChain(in.first()), QVDB::eOk);
  }
  // The filers share the fixture's one controller, so a later call changes the version for filers
  // set up before it too.
  void useVersion(RecordingDwgFiler& filer, int version) {
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    controller.SetDatabase(&db);
    filer.setController(&controller);
  }
  // The items after the common part.
  std::vector<DwgItem> ownItems(const RecordingDwgFiler& filer) {
    // Writes the common part alone into a second filer of the same type and controller, then drops
    // that many items from the front. The qualified call runs the base class version, not the
    // xrecord's own.
    RecordingDwgFiler base(filer.filerType());
    base.setController(filer.controller());
    implOf(xrecord)->QVDbObjectImpl::dwgOutFields(&base);
    return std::vector<DwgItem>(filer.items().begin() + static_cast<long>(base.items().size()), filer.items().end());
  }
  // Packs the fixture's chain straight through an iterator, without an xrecord, so the expected
  // bytes do not depend on the filing code under test.
  Bytes layoutOf(bool narrow) {
    QVDB::BinaryData data;
    std::unique_ptr<QVDbXrecordIteratorImpl> it;
    if (narrow)
      it = std::make_unique<QVDbXrecordIteratorImpl>(&data);
    else
      it = std::make_unique<QVDbXrecordR21IteratorImpl>(&data);
    for (const resbuf* rb = in.head(); rb != nullptr; rb = rb->next)
      it->addItem(rb);
    return bytesOf(data);
  }

  QVDbDatabase db{false, false};
  QVDbFilerController controller;
  // Both xrecords are handed to the database in SetUp; the fixture does not delete them.
  QVDbXrecord* xrecord = nullptr;
  QVDbXrecord* owned = nullptr;
  ChainBuilder in;
};

TEST_F(XrecordDwg, TheVersionDecidesTheLayoutWritten) {
  for (int version : {21, 23, 25, 27, 29, 33}) {
    RecordingDwgFiler writer;
    useVersion(writer, version);
    ASSERT_EQ(xrecord->dwgOutFields(&writer), QVDB::eOk);
    const std::vector<DwgItem> items = ownItems(writer);
    // Guards the two indexes below: the first item is the byte count and the second holds the
    // bytes.
    ASSERT_GE(items.size(), 2u);
    // Versions 21, 23 and 25 get narrow bytes; 27, 29 and 33 get wide ones.
    const Bytes expected = layoutOf(version < 26);
    EXPECT_EQ(items[0].integer, static_cast<std::int64_t>(expected.size())) << version;
    EXPECT_EQ(items[1].bytes, expected) << version;
    // From version 22 on the merge style follows the bytes as a third item.
    EXPECT_EQ(items.size(), version >= 22 ? 3u : 2u) << version;
    // The data itself keeps its wide layout.
    EXPECT_FALSE(implOf(xrecord)->isNarrow());
  }
}

TEST_F(XrecordDwg, AFileFilerReadsOldFilesIntoTheWideLayout) {
  for (QVDB::FilerType type : {QVDB::kFileFiler, QVDB::kBagFiler}) {
    RecordingDwgFiler writer(type);
    useVersion(writer, 25);
    xrecord->dwgOutFields(&writer);
    // Replays the recorded items, so reading must consume exactly what writing produced; the
    // remaining count checks that.
    RecordingDwgFiler reader(writer.items(), type);
    useVersion(reader, 25);
    QVDbXrecord read;
    ASSERT_EQ(read.dwgInFields(&reader), QVDB::eOk) << type;
    EXPECT_EQ(reader.remaining(), 0u);
    // Just the file filer turns the old layout into the wide one. The bag filer leaves the bytes
    // narrow, yet both give the same values.
    EXPECT_EQ(implOf(&read)->isNarrow(), type != QVDB::kFileFiler) << type;
    EXPECT_EQ(valuesOf(read), describe(in.head())) << type;
    if (type == QVDB::kFileFiler) {
      EXPECT_EQ(bytesOf(implOf(&read)->binaryData()), layoutOf(false));
    }
  }
}

TEST_F(XrecordDwg, RecordsOfEveryVersionReadBackTheirValues) {
  for (int version : {21, 23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    implOf(xrecord)->setMergeStyle(QVDB::kDrcMangleName);
    // An ASSERT in here leaves only the lambda, so the test goes on to the reading part.
    const qvtest::Record record = qvtest::writeRecord(db, version, [&](QVDwgFileSplitStream& s) {
      ASSERT_EQ(xrecord->dwgOutFields(&s), QVDB::eOk);
    });
    // Declared before the stream that uses it, so it is destroyed after the stream.
    QVDbFilerController reading;
    reading.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    reading.SetDatabase(&db);
    auto s = qvtest::readRecord(record, reading);
    QVDbXrecord read;
    ASSERT_EQ(read.dwgInFields(s.get()), QVDB::eOk);
    EXPECT_EQ(valuesOf(read), describe(in.head()));
    // The low bits hold the merge style beside 0x80: style 4 gives 0x84, and the value 1 used when
    // none was filed gives 0x81.
    EXPECT_FALSE(implOf(&read)->isNarrow());
    // Below AC1500 the merge style is not filed: it reads as 1.
    EXPECT_EQ(implOf(&read)->flag(), version >= 22 ? 0x84 : 0x81);
  }
}

TEST_F(XrecordDwg, AByteCountBeyondTheDataLeftIsRefused) {
  // A count of 0x7FFFFFFF with a single 16-bit item behind it. The count has to be checked against
  // what is left before memory is taken for it.
  std::vector<DwgItem> items{DwgItem::ofInt(DwgItem::Int32, 0x7FFFFFFF), DwgItem::ofInt(DwgItem::Int16, 1)};
  RecordingDwgFiler base;
  // The common part is genuine, so reading gets as far as the count.
  implOf(xrecord)->QVDbObjectImpl::dwgOutFields(&base);
  std::vector<DwgItem> all = base.items();
  all.insert(all.end(), items.begin(), items.end());
  RecordingDwgFiler reader(all);
  // The target already holds values, so the last check can show that a refused read leaves them in
  // place.
  const Bytes before = bytesOf(implOf(xrecord)->binaryData());
  EXPECT_EQ(xrecord->dwgInFields(&reader), QVDB::eDwgObjectImproperlyRead);
  EXPECT_EQ(bytesOf(implOf(xrecord)->binaryData()), before);
}

TEST_F(XrecordDwg, OwnershipItemsAreAnnouncedToTheFile) {
  RecordingDwgFiler writer;
  useVersion(writer, 33);
  // The stub of the object that the xrecord names under code 360. Its flag 0x20 is clear until the
  // xrecord is written.
  auto* stub = static_cast<QVDbStub*>(owned->objectId());
  EXPECT_FALSE(stub->Flags(0x20));
  xrecord->dwgOutFields(&writer);
  EXPECT_TRUE(stub->Flags(0x20));
}

// Replays the result buffers that ResBufHelper::writeResBuf recorded as
// typed items (texts and 16-bit values are all this test sends).
class ResbufFiler : public RecordingDwgFiler {
 public:
  using RecordingDwgFiler::RecordingDwgFiler;
  // Links the new node right behind rb and keeps what followed it. Code -1 has no value to read
  // but still gets a node. Reading a value for it would throw off everything read after it.
  void readResBuf(resbuf* rb) override {
    const int code = ReadInt16();
    resbuf* item = newRb(code);
    if (QVDxfCode::GetType(code) == QVDxfCode::Integer16) {
      ResBufHelper::setInt16(item, ReadInt16());
    } else if (code != -1) {
      QVDB::String text;
      ReadString(text);
      ResBufHelper::setString(item, text);
    }
    item->next = rb->next;
    rb->next = item;
  }
};

TEST_F(XrecordDwg, CloningFilersCarryTheValuesAsResultBuffers) {
  ChainBuilder small;
  small.text(1, L"a").int16(70, 3);
  xrecord->setFromRbChain(small.first());
  ResbufFiler writer(QVDB::kDeepCloneFiler);
  ASSERT_EQ(xrecord->dwgOutFields(&writer), QVDB::eOk);
  const std::vector<std::string> lines = writer.lines();
  // Each value goes out as its code and then its content, and -1 closes the chain. The last Int16
  // stands behind the chain and is not part of it. Counting from the end skips the common part.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 6, lines.end()),
            (std::vector<std::string>{"Int16 1", "String a", "Int16 70", "Int16 3", "Int16 -1", "Int16 1"}));
  ResbufFiler reader(writer.items(), QVDB::kDeepCloneFiler);
  QVDbXrecord read;
  ASSERT_EQ(read.dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_EQ(valuesOf(read), (std::vector<std::string>{"1:a", "70:3"}));

  // While references are to be translated, this filer type makes the write throw; with that
  // switched off the same write succeeds. A fresh filer is used for the second try.
  RecordingDwgFiler purge(QVDB::kPurgeFiler);
  EXPECT_THROW(xrecord->dwgOutFields(&purge), std::logic_error);
  implOf(xrecord)->setXlateReferences(false);
  RecordingDwgFiler plain(QVDB::kPurgeFiler);
  EXPECT_EQ(xrecord->dwgOutFields(&plain), QVDB::eOk);
}

// ================================================================ DXF

class XrecordDxf : public XrecordDwg {
 protected:
  std::vector<std::string> written(QVDB::FilerType type = QVDB::kFileFiler) {
    RecordingDxfFiler filer(type);
    filer.setController(&controller);
    controller.SetDatabase(&db);
    EXPECT_EQ(implOf(xrecord)->dxfOutFields(&filer), QVDB::eOk);
    std::vector<std::string> lines = filer.lines();
    // Returns just the lines behind the subclass marker; if the marker is missing all lines come
    // back, which makes the callers' counts fail.
    const auto marker = std::find(lines.begin(), lines.end(), "100 String AcDbXrecord");
    return marker == lines.end() ? lines : std::vector<std::string>(marker + 1, lines.end());
  }
};

TEST_F(XrecordDxf, LongTextsGoOutInPiecesAndOwnersWithoutObjectStayOut) {
  ChainBuilder texts;
  // The first text is split and the second, of 2047 characters, goes out whole. Of the two owner
  // handles, the one without an object is left out.
  texts.text(1, QVDB::String(3000, L'x')).text(300, QVDB::String(2047, L'y'))
      .handle(360, QVDbHandle(0xFFFFF)).handle(360, owned->objectId().handle());
  xrecord->setFromRbChain(texts.first());
  // Drops earlier log lines, so the comparison below sees just the warning of this write.
  qvtest::clearLoggedLines();
  const std::vector<std::string> lines = written();
  // One line for the 280, twelve pieces of the long text, one for code 300 and one owner: 1 + 12 +
  // 1 + 1 = 15.
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[0], "280 Int8 1");
  // 3000 characters make eleven pieces of 255 (2805) and a last one of 195, all under the code of
  // the text.
  for (int i = 1; i <= 11; ++i)
    EXPECT_EQ(lines[static_cast<size_t>(i)], "1 String " + std::string(255, 'x')) << i;
  EXPECT_EQ(lines[12], "1 String " + std::string(195, 'x'));
  EXPECT_EQ(lines[13], "300 String " + std::string(2047, 'y'));
  char handle[24];
  std::snprintf(handle, sizeof handle, "%llX",
                static_cast<unsigned long long>(static_cast<std::uint64_t>(xrecord->objectId().handle())));
  EXPECT_EQ(qvtest::loggedLines("core"),
            (std::vector<std::string>{"[core] [warning] DXF string too long (3000), truncating to chunks. Obj: " +
                                      std::to_string(static_cast<std::uint64_t>(xrecord->objectId().handle()))}));
  // Other filers write the text whole.
  EXPECT_EQ(written(QVDB::kCopyFiler).size(), 4u);

  // Read back, the pieces are values of their own; the owner without
  // object was not written.
  RecordingDxfFiler out;
  out.setController(&controller);
  implOf(xrecord)->dxfOutFields(&out);
  std::vector<DxfItem> groups = out.items();
  // A group 0 is put behind the recorded groups to end the xrecord's data for the reader.
  groups.push_back(DxfItem::ofText(0, L"ENDSEC"));
  RecordingDxfFiler reader(groups);
  reader.setController(&controller);
  auto* read = new QVDbXrecord;
  QVDbObjectId readId;
  db.addAcDbObject(readId, read);
  ASSERT_EQ(implOf(read)->dxfInFields(&reader), QVDB::eOk);
  const std::vector<std::string> values = valuesOf(*read);
  // Twelve pieces, the text of code 300 and one owner. The 280 became the merge style and is not
  // among the values.
  ASSERT_EQ(values.size(), 14u);
  EXPECT_EQ(std::count_if(values.begin(), values.end(), [](const std::string& v) { return v.rfind("1:", 0) == 0; }), 12);

  // The DWG form keeps the owner without object.
  RecordingDwgFiler dwg;
  useVersion(dwg, 33);
  xrecord->dwgOutFields(&dwg);
  RecordingDwgFiler dwgReader(dwg.items());
  useVersion(dwgReader, 33);
  QVDbXrecord dwgRead;
  dwgRead.dwgInFields(&dwgReader);
  // Both texts and both owner handles: DWG neither splits the long text nor drops the handle
  // without an object.
  EXPECT_EQ(valuesOf(dwgRead).size(), 4u);
}

TEST_F(XrecordDxf, TheMergeStyleGroupIsReadFromAC1500On) {
  struct Case {
    int version;
    bool with280;
    std::uint8_t flag;
  };
  // In version 22 a 280 of 3 gives 0x83, and without one the style becomes 1, giving 0x81, instead
  // of keeping the preset. In version 21 the preset 0x84 stays.
  for (const Case& c : {Case{22, true, 0x83}, Case{22, false, 0x81}, Case{21, true, 0x84}}) {
    std::vector<DxfItem> groups{DxfItem::ofText(100, L"AcDbXrecord")};
    if (c.with280)
      groups.push_back(DxfItem::ofInt(280, 3, "Int8"));
    groups.push_back(DxfItem::ofInt(70, 4, "Int16"));
    groups.push_back(DxfItem::ofText(0, L"ENDSEC"));
    RecordingDxfFiler reader(groups);
    QVDbFilerController version;
    version.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(c.version));
    reader.setController(&version);
    QVDbXrecord read;
    // A preset different from the other expected styles shows whether reading left the flag alone,
    // reset it or took it from the group.
    implOf(&read)->setMergeStyle(QVDB::kDrcMangleName);  // 0x84
    ASSERT_EQ(implOf(&read)->dxfInFields(&reader), QVDB::eOk);
    EXPECT_EQ(implOf(&read)->flag(), c.flag) << c.version << c.with280;
    // Below AC1500 a 280 is a value like any other.
    EXPECT_EQ(valuesOf(read).size(), c.version < 22 && c.with280 ? 2u : 1u);
  }
}

struct CodeCase {
  int code;
  int version;
  // False means that a DXF save to this version must erase the xrecord.
  bool carried;
};

TEST(XrecordDxfVersions, CodesAFileCannotCarryEraseTheXrecordOnADxfSave) {
  qvtest::registerObjectClasses();
  // Most pairs stand on either side of a limit: 160 fails in version 27 and passes in 28. Code 420
  // is not a simple limit: it passes in 22, fails in 23 and passes again in 25.
  const CodeCase cases[] = {
      {160, 27, false}, {160, 28, true},  {420, 23, false}, {420, 25, true}, {420, 22, true},
      {290, 21, false}, {290, 23, true},  {370, 21, false}, {370, 23, true}, {479, 23, false},
      {999, 21, true},  {1000, 21, true},
  };
  for (const CodeCase& c : cases) {
    // A new database for each case, as a case may end with its xrecord erased.
    QVDbDatabase db(false, false);
    auto* xrecord = new QVDbXrecord;
    QVDbObjectId id;
    db.addAcDbObject(id, xrecord);
    ChainBuilder in;
    // A code that every version here carries goes first, so one bad item is enough to decide about
    // the whole xrecord.
    in.int16(70, 1);
    resbuf* rb = in.add(c.code);
    // The setter follows the type of the code; what is neither text nor 64-bit is set as a 32-bit
    // number.
    if (QVDxfCode::GetType(c.code) == QVDxfCode::String)
      ResBufHelper::setString(rb, QVDB::String(L"s"));
    else if (QVDxfCode::GetType(c.code) == QVDxfCode::Integer64)
      ResBufHelper::setInt64(rb, 1);
    else
      ResBufHelper::setInt32(rb, 1);
    xrecord->setFromRbChain(in.first());
    const auto version = static_cast<QVDB::AcDbDwgVersion>(c.version);
    EXPECT_EQ(verifyGroupcodes(xrecord, version), c.carried) << c.code << " in " << c.version;
    // A DWG save keeps every code.
    implOf(xrecord)->convertOnSave(xrecord, QVDB::kDwg, version);
    EXPECT_FALSE(xrecord->isErased()) << c.code;
    static_cast<QVDbStub*>(xrecord->objectId())->SetFlags(0, 0x20);
    implOf(xrecord)->convertOnSave(xrecord, QVDB::kDxf, version);
    EXPECT_EQ(id.isErased(), !c.carried) << c.code << " in " << c.version;
  }
}

// ================================================================ XML

TEST(XrecordXml, TheDumpHoldsTheFlagAndThePackedBytes) {
  qvtest::registerObjectClasses();
  QVDbXrecord xrecord;
  xrecord.setMergeStyle(QVDB::kDrcReplace);
  ChainBuilder in;
  in.int16(70, 2);
  xrecord.setFromRbChain(in.first());
  qvtest::RecordingXmlFiler filer;
  implOf(&xrecord)->WriteXmlDump(filer);
  std::vector<std::string> lines = filer.lines();
  const auto marker = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.find("SubclassMarker=QvDbXrecord") != std::string::npos; });
  // Stops here when the marker is missing, since marker + 1 would then point past the end.
  ASSERT_NE(marker, lines.end());
  const std::vector<std::string> own(marker + 1, lines.end());
  ASSERT_EQ(own.size(), 4u);
  // 130 is 0x82: the merge style 2 in the low bits beside 0x80. The style is also dumped on its
  // own in the next line.
  EXPECT_EQ(own[0], "WriteUInt8 Flag=130 code=-1");
  EXPECT_EQ(own[1], "WriteInt8 MergeStyle=2 code=-1");
  // Two bytes for code 70 and two for its 16-bit value.
  EXPECT_EQ(own[2], "WriteUInt32 BinaryDataSize=4 code=-1");
  // Compares the start of the line alone, so the form in which the bytes are printed is left open.
  EXPECT_EQ(own[3].rfind("WriteBytes BinaryData=", 0), 0u) << own[3];
}

}  // namespace
