// Extended-data iterators: the byte encoding of every value type in both
// string formats, bounds, limits of the length fields, result buffers, and
// the DXF and XML forms of a value.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Error.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/XDataIterator.h>
#include <QV/Db/XDataR21Iterator.h>
#include <QV/Logger/Log.h>

#include "Objects/XDataIteratorImpl.h"
#include "Objects/XDataR21IteratorImpl.h"
#include "support/FakeSymbolTables.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <QvLogCapture.h>
#include <QvRecordingXmlFiler.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::RecordingDxfFiler;

// Writes bytes as two upper-case digits each with a space between them, such as "46 2C 01", the
// notation of the encoding table.
std::string hex(const QVDB::BinaryData& data) {
  std::string text;
  for (unsigned char b : data) {
    char h[4];
    std::snprintf(h, sizeof h, "%02X", b);
    text += text.empty() ? h : std::string(" ") + h;
  }
  return text;
}

QVDB::BinaryData bytesOf(std::initializer_list<unsigned> list) {
  QVDB::BinaryData data;
  for (unsigned b : list)
    data.push_back(static_cast<unsigned char>(b));
  return data;
}

// Gives "QVError" with its code for a QVError and the message for other standard exceptions, so
// that the tests can tell a refused length ("QVError 51") from a refused code
// ("eInvalidGroupCode").
std::string thrownText(const std::function<void()>& run) {
  try {
    run();
  } catch (const QVError& e) {
    return "QVError " + std::to_string(e.code());
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

// An iterator of either format over a buffer of its own.
struct Iterator {
  // Members are initialised in the order they are declared, so impl exists before it is wrapped by
  // the iterator. An end of 0 sets no bound of its own, and reads then stop at the end of the
  // buffer.
  explicit Iterator(bool legacy, const QVDB::BinaryData& initial = QVDB::BinaryData(), unsigned end = 0)
      : data(initial), impl(legacy ? new QVXDataIteratorImpl : new QVXDataR21IteratorImpl), it(impl) {
    // The iterator works on this object's own buffer through its address, so a copied Iterator
    // would still point at the buffer of the first.
    impl->init(&data, 0, end);
  }
  QVDB::BinaryData data;
  QVXDataIteratorImpl* impl;
  QVXDataIterator it;
};

// One value per row, written through the typed setter at the end of an empty
// buffer, with its bytes in each format and what reading it gives back.
struct EncodingCase {
  const char* name;
  std::function<void(QVXDataIterator&)> write;
  const char* legacyBytes;
  const char* r2007Bytes;  // null: as the pre-R2007 bytes
  // Left null in a row whose write must be refused.
  std::function<void(QVXDataIterator&)> check;
};

// The first byte is the code less 1000: 1070 gives 70, or 46 in hex. Numbers follow low byte
// first, so 300 is 2C 01, but handles go high byte first. A pre-R2007 string has a byte count, a
// page byte and its bytes; an R2007 string has a count of 16-bit units and the units. U+1F600
// takes two of them, D83D and DE00, stored as 3D D8 00 DE. Braces take one byte, 0 to open and 1
// to close.
const EncodingCase kEncodings[] = {
    {"int16 300", [](QVXDataIterator& it) { it.setInt16(1070, 300); }, "46 2C 01", nullptr,
     [](QVXDataIterator& it) { EXPECT_EQ(it.getInt16(), 300); }},
    {"int16 -2", [](QVXDataIterator& it) { it.setInt16(1070, -2); }, "46 FE FF", nullptr,
     [](QVXDataIterator& it) { EXPECT_EQ(it.getInt16(), -2); }},
    {"int32", [](QVXDataIterator& it) { it.setInt32(1071, 0x01020304); }, "47 04 03 02 01", nullptr,
     [](QVXDataIterator& it) { EXPECT_EQ(it.getInt32(), 0x01020304); }},
    {"real", [](QVXDataIterator& it) { it.setDouble(1040, 1.0); }, "28 00 00 00 00 00 00 F0 3F", nullptr,
     [](QVXDataIterator& it) { EXPECT_EQ(it.getDouble(), 1.0); }},
    {"distance", [](QVXDataIterator& it) { it.setDouble(1041, -2.0); }, "29 00 00 00 00 00 00 00 C0", nullptr,
     [](QVXDataIterator& it) { EXPECT_EQ(it.getDouble(), -2.0); }},
    {"point",
     [](QVXDataIterator& it) { it.setPoint3d(1010, QVGePoint3d(1.0, 2.0, -2.0)); },
     "0A 00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 40 00 00 00 00 00 00 00 C0", nullptr,
     [](QVXDataIterator& it) {
       // The point comes back through a reference, so it needs a variable of its own here.
       QVGePoint3d p;
       it.getPoint3d(p);
       EXPECT_EQ(p, QVGePoint3d(1.0, 2.0, -2.0));
     }},
    {"handle 1A", [](QVXDataIterator& it) { it.setHandle(1005, QVDbHandle(0x1A)); },
     "05 00 00 00 00 00 00 00 1A", nullptr,
     [](QVXDataIterator& it) { EXPECT_EQ(it.getHandle(), 0x1Au); }},
    {"handle full", [](QVXDataIterator& it) { it.setHandle(1005, QVDbHandle(0x0102030405060708ull)); },
     "05 01 02 03 04 05 06 07 08", nullptr,
     [](QVXDataIterator& it) { EXPECT_EQ(it.getHandle(), 0x0102030405060708ull); }},
    {"layer handle", [](QVXDataIterator& it) { it.setHandle(1003, QVDbHandle(0x10)); },
     "03 00 00 00 00 00 00 00 10", nullptr,
     [](QVXDataIterator& it) { EXPECT_EQ(it.getHandle(), 0x10u); }},
    {"open brace", [](QVXDataIterator& it) { it.setString(1002, QVDB::String(L"{")); }, "02 00", nullptr,
     [](QVXDataIterator& it) { EXPECT_EQ(it.getString(), L"{"); }},
    {"close brace", [](QVXDataIterator& it) { it.setString(1002, QVDB::String(L"}")); }, "02 01", nullptr,
     [](QVXDataIterator& it) { EXPECT_EQ(it.getString(), L"}"); }},
    {"string abc", [](QVXDataIterator& it) { it.setString(1000, QVDB::String(L"abc")); },
     "00 03 00 2D 61 62 63", "00 03 00 61 00 62 00 63 00",
     [](QVXDataIterator& it) { EXPECT_EQ(it.getString(), L"abc"); }},
    {"empty string", [](QVXDataIterator& it) { it.setString(1000, QVDB::String()); }, "00 00 00 2D", "00 00 00",
     [](QVXDataIterator& it) { EXPECT_TRUE(it.getString().isEmpty()); }},
    {"accented", [](QVXDataIterator& it) { it.setString(1000, QVDB::String(L"\u00E9")); }, "00 02 00 2D C3 A9",
     "00 01 00 E9 00", [](QVXDataIterator& it) { EXPECT_EQ(it.getString(), L"\u00E9"); }},
    {"above U+FFFF", [](QVXDataIterator& it) { it.setString(1000, QVDB::String(L"a\U0001F600")); },
     "00 05 00 2D 61 F0 9F 98 80", "00 03 00 61 00 3D D8 00 DE",
     [](QVXDataIterator& it) { EXPECT_EQ(it.getString(), L"a\U0001F600"); }},
    {"app name code", [](QVXDataIterator& it) { it.setString(1001, QVDB::String(L"A")); }, "01 01 00 2D 41",
     "01 01 00 41 00", [](QVXDataIterator& it) { EXPECT_EQ(it.getString(), L"A"); }},
    {"empty chunk", [](QVXDataIterator& it) { it.setBinaryChunk(1004, QVDB::BinaryData()); }, "04 00", nullptr,
     [](QVXDataIterator& it) { EXPECT_EQ(it.curRestype(), 1004); }},
    {"chunk", [](QVXDataIterator& it) { it.setBinaryChunk(1004, bytesOf({0xDE, 0xAD})); }, "04 02 DE AD", nullptr,
     [](QVXDataIterator& it) {
       // Chunks are read through the implementation object, because getBinaryChunk of the public
       // class throws as not implemented.
       QVDB::BinaryData b;
       QVXDataIteratorImpl::getImpl(&it)->getBinaryChunk(b);
       EXPECT_EQ(hex(b), "DE AD");
     }},
    {"bool code", [](QVXDataIterator& it) { it.setBool(1070 + 186, true); }, "00 01", nullptr, nullptr},
};

TEST(XDataIterator, EncodingOfEveryValueTypeInBothFormats) {
  for (const EncodingCase& c : kEncodings) {
    for (bool legacy : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (legacy ? " pre-R2007" : " R2007"));
      if (!c.check) {
        // 1256 does not fit the code byte.
        Iterator it(legacy);
        EXPECT_EQ(thrownText([&] { c.write(it.it); }), "eInvalidGroupCode");
        // The code is checked before the buffer grows, so a refused value leaves no stray bytes.
        EXPECT_TRUE(it.data.empty());
        continue;
      }
      Iterator it(legacy);
      c.write(it.it);
      // Writing leaves the position at the start of the value, which is why the check below can
      // read it back without moving.
      EXPECT_EQ(it.it.position(), 0u);
      // The condition covers both cases that use the pre-R2007 column: that format itself, and a
      // value whose bytes are the same in both.
      EXPECT_EQ(hex(it.data), legacy || !c.r2007Bytes ? c.legacyBytes : c.r2007Bytes);
      c.check(it.it);
      it.it.next();
      EXPECT_TRUE(it.it.done());

      // Read back from a fresh iterator bounded by the item's end.
      Iterator reader(legacy, it.data, it.data.size());
      EXPECT_FALSE(reader.it.atEndOfApp());
      c.check(reader.it);
      reader.it.next();
      EXPECT_TRUE(reader.it.atEndOfApp());
    }
  }
}

TEST(XDataIterator, CodesOutsideTheCodeByteAreRefused) {
  // The code byte covers 1000 to 1255, and the list has the neighbours on both sides, 999 and
  // 1256. Stored without a check, 1256 would become 0 and read back as 1000.
  for (int code : {999, 0, -1, 1256, 5001}) {
    Iterator it(false);
    EXPECT_EQ(thrownText([&] { it.it.setInt16(code, 1); }), "eInvalidGroupCode") << code;
    // The string setter has a check of its own to pass, and it too must refuse before writing.
    EXPECT_EQ(thrownText([&] { it.it.setString(code, QVDB::String(L"x")); }), "eInvalidGroupCode") << code;
    EXPECT_TRUE(it.data.empty());
  }
}

TEST(XDataIterator, LengthFieldsNeverWrap) {
  for (bool legacy : {true, false}) {
    SCOPED_TRACE(legacy);
    Iterator it(legacy);
    QVDB::BinaryData chunk(255, 0xAB);
    it.it.setBinaryChunk(1004, chunk);
    // One byte of code, one of length and 255 of data.
    EXPECT_EQ(it.data.size(), 257u);
    EXPECT_EQ(it.data[1], 255);
    it.it.next();
    const unsigned before = it.data.size();
    QVDB::BinaryData tooLong(256, 0xAB);
    // A length of 256 would be stored as 0 in its single byte, and the data after it would be read
    // as further values.
    EXPECT_EQ(thrownText([&] { it.it.setBinaryChunk(1004, tooLong); }), "QVError 51");
    EXPECT_EQ(it.data.size(), before);

    // 65,535 bytes or units fit the count; one more does not.
    it.it.setString(1000, QVDB::String(65535, L'x'));
    it.it.next();
    const unsigned full = it.data.size();
    // Before R2007 the string adds 1 + 3 + 65,535 bytes; in the R2007 format it adds 1 + 2 +
    // 131,070.
    EXPECT_EQ(full, before + 1 + (legacy ? 3 + 65535 : 2 + 2 * 65535));
    EXPECT_EQ(thrownText([&] { it.it.setString(1000, QVDB::String(65536, L'x')); }), "QVError 160");
    // Two units for each character above U+FFFF; three bytes of UTF-8 each for U+20AC.
    QVDB::String wide(legacy ? 21846 : 32768, legacy ? L'\u20AC' : L'\U0001F600');
    EXPECT_EQ(thrownText([&] { it.it.setString(1000, wide); }), "QVError 160");
    // Neither refused string has touched the buffer.
    EXPECT_EQ(it.data.size(), full);
  }
}

TEST(XDataIterator, ReplacingAValueKeepsTheFollowingValues) {
  for (bool legacy : {true, false}) {
    SCOPED_TRACE(legacy);
    Iterator it(legacy);
    it.it.setInt16(1070, 1);
    it.it.next();
    // A position is a byte offset, 3 here after the 16-bit value, and stays good because nothing
    // before it changes size.
    const unsigned middle = it.it.position();
    // The lengths differ by format so that the later replacement frees 6 bytes in both: 10 to 4
    // before R2007, and 11 to 5 in the R2007 format.
    it.it.setString(1000, QVDB::String(legacy ? L"123456" : L"1234"));
    it.it.next();
    it.it.setInt32(1071, 77);
    it.it.next();
    const unsigned size = it.data.size();

    it.it.setPosition(middle);
    it.it.setString(1000, QVDB::String(legacy ? L"" : L"1"));
    it.it.next();
    EXPECT_EQ(it.data.size(), size - 6);
    // Stepping over the shortened string must land exactly on the 32-bit value. A tail left at its
    // old place would give another code here.
    EXPECT_EQ(it.it.curRestype(), 1071);
    EXPECT_EQ(it.it.getInt32(), 77);

    // And growing again.
    it.it.setPosition(middle);
    // Eleven characters need more room than the value had at first, so the tail now has to move
    // the other way.
    it.it.setString(1000, QVDB::String(L"longer text"));
    it.it.next();
    EXPECT_EQ(it.it.getInt32(), 77);
    // The value ahead of the replaced one must have kept its bytes through both changes.
    it.it.setPosition(0);
    EXPECT_EQ(it.it.getInt16(), 1);
  }
}

TEST(XDataIterator, DoublesThatAreNoNumbersReadAsZero) {
  // Infinities, NaN and a denormal all read as zero. Negative zero is included too, though the
  // comparison cannot show its sign, since -0.0 equals 0.0.
  const double values[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min(),
                           -0.0};
  for (double v : values) {
    Iterator it(false);
    it.it.setDouble(1040, v);
    EXPECT_EQ(it.it.getDouble(), 0.0);
    // Each coordinate is treated by itself: the bad x and z become 0 while y keeps its 1.0.
    it.it.setPoint3d(1010, QVGePoint3d(v, 1.0, v));
    QVGePoint3d p;
    it.it.getPoint3d(p);
    EXPECT_EQ(p, QVGePoint3d(0.0, 1.0, 0.0));
  }
}

TEST(XDataIterator, R2007UnitsReadAsUnsigned) {
  // The units are 00E9, 8000 and FFFF, low byte first. Read as signed 16-bit numbers, the last two
  // would turn into negative characters in a wider wchar_t.
  Iterator it(false, bytesOf({0x00, 0x03, 0x00, 0xE9, 0x00, 0x00, 0x80, 0xFF, 0xFF}));
  EXPECT_EQ(it.it.getString(), L"\u00E9\u8000\uFFFF");
  // A lone surrogate stays a character of its own.
  Iterator lone(false, bytesOf({0x00, 0x01, 0x00, 0x3D, 0xD8}));
  EXPECT_EQ(lone.it.getString(), QVDB::String(1, static_cast<wchar_t>(0xD83D)));
}

TEST(XDataIterator, ReadsPastTheEndAreRefused) {
  qvtest::clearLoggedLines();
  // The code 1070 promises two bytes and one is there. The logged start is 1, just past the code,
  // and the end is the size of the buffer.
  Iterator cut(true, bytesOf({0x46, 0x2C}));
  EXPECT_EQ(thrownText([&] { cut.it.getInt16(); }), "eInvalidGroupCode");
  EXPECT_EQ(qvtest::loggedLines("core").back(), "[core] [error] Invalid data start: 1, end: 2");
  // A point needs 24 bytes after its code, and 4 are there.
  Iterator point(true, bytesOf({0x0A, 0, 0, 0, 0}));
  EXPECT_EQ(thrownText([&] { QVGePoint3d p; point.it.getPoint3d(p); }), "eInvalidGroupCode");
  // The message for points ends in a space, which the comparison includes.
  EXPECT_EQ(qvtest::loggedLines("core").back(), "[core] [error] Invalid data start: 1, end: 5 ");
  Iterator handle(true, bytesOf({0x05, 1, 2, 3}));
  // A handle that is cut short is refused without a log line, so the count is taken first and must
  // be the same afterwards.
  const size_t logged = qvtest::loggedLines("core").size();
  EXPECT_EQ(thrownText([&] { handle.it.getHandle(); }), "eInvalidGroupCode");
  EXPECT_EQ(qvtest::loggedLines("core").size(), logged);

  // A string whose length runs past the end, in either format, and past an
  // item's end inside a longer buffer.
  for (bool legacy : {true, false}) {
    // The length says 9, but the pre-R2007 text has one byte after its page, and the R2007 text,
    // which needs 18, has two.
    Iterator text(legacy, bytesOf({0x00, 0x09, 0x00, 0x2D, 0x61}));
    EXPECT_EQ(thrownText([&] { text.it.getString(); }), "eInvalidGroupCode");
    // Moving on over such a value ends the walk; nothing is read.
    text.it.next();
    EXPECT_TRUE(text.it.done());
    // The buffer is 8 bytes long and the item ends at 5. The text would reach offset 6 before
    // R2007 and 7 in the R2007 format, both inside the buffer, so the item's end must be what
    // stops it.
    Iterator item(legacy, bytesOf({0x00, 0x02, 0x00, 0x2D, 0x61, 0x46, 0x01, 0x00}), 5);
    EXPECT_EQ(thrownText([&] { item.it.getString(); }), "eInvalidGroupCode");
    // Here the length field itself is cut, so next() cannot tell how far to go and throws, unlike
    // the overlong string above that it steps past.
    Iterator shortLength(legacy, bytesOf({0x00, 0x01}));
    EXPECT_EQ(thrownText([&] { shortLength.it.next(); }), "eInvalidGroupCode");
  }
  Iterator chunk(true, bytesOf({0x04, 0x05, 1, 2}));
  QVDB::BinaryData out;
  // The chunk declares 5 bytes and has 2.
  EXPECT_EQ(thrownText([&] { QVXDataIteratorImpl::getImpl(&chunk.it)->getBinaryChunk(out); }), "eInvalidGroupCode");
  Iterator empty(true);
  // With no byte to take a code from, asking for the code throws, while done() can be asked at any
  // time.
  EXPECT_EQ(thrownText([&] { empty.it.curRestype(); }), "Out of range");
  EXPECT_TRUE(empty.it.done());
  // An iterator that was never given a buffer counts as finished.
  EXPECT_TRUE(QVXDataIterator().done());
}

TEST(XDataIterator, DataSizeOfACodeWithoutType) {
  // 0x06 is the code 1006, whose size is unknown, so there is no next value to step to. Converting
  // a store and readItem treat such a code differently: they give up the rest of the data without
  // throwing.
  Iterator it(true, bytesOf({0x06, 1, 2}));
  EXPECT_EQ(thrownText([&] { it.it.next(); }), "eInvalidGroupCode");
}

// Adds to the database a layer named Walls and a filer controller tied to it. The controller is
// declared after the database it points to, so it is destroyed first.
class XDataIteratorWithDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    layer = tables.addLayer(db, QVDB::String(L"Walls"));
    // The DXF filers reach the database through this controller, which is how a layer name can be
    // turned into a handle and back.
    controller.SetDatabase(&db);
  }
  qvtest::FakeSymbolTables tables;
  QVDbDatabase db{false, false};
  QVDbFilerController controller;
  QVDbObjectId layer;
};

TEST_F(XDataIteratorWithDatabase, ResultBuffersBothWays) {
  for (bool legacy : {true, false}) {
    SCOPED_TRACE(legacy);
    resbuf* chain = newRb(1000);
    ResBufHelper::setString(chain, QVDB::String(L"t\U0001F600"));
    resbuf* tail = chain;
    // Links a new buffer behind the tail, moves the tail to it and returns it, so each call can be
    // filled in place while the chain stays in order.
    auto add = [&](int code) { return tail = ResBufHelper::setNext(tail, newRb(code)); };
    ResBufHelper::setString(add(1002), QVDB::String(L"{"));
    // Written in lower case although the layer is Walls: the lookup ignores case, and what is
    // stored is the handle.
    ResBufHelper::setString(add(1003), QVDB::String(L"walls"));
    ResBufHelper::setString(add(1003), QVDB::String(L"NoSuchLayer"));
    ResBufHelper::setBinaryData(add(1004), bytesOf({1, 2, 3}));
    ResBufHelper::setHandle(add(1005), QVDbHandle(0xABC));
    ResBufHelper::set3DPoint(add(1011), QVGePoint3d(1, 2, 3));
    ResBufHelper::setDouble(add(1042), 0.5);
    ResBufHelper::setInt16(add(1070), -4);
    ResBufHelper::setInt32(add(1071), 100000);
    ResBufHelper::setString(add(1002), QVDB::String(L"}"));

    Iterator it(legacy);
    for (const resbuf* rb = chain; rb; rb = rb->next)
      it.it.writeItem(rb, &db);
    EXPECT_TRUE(it.it.done());

    // Goes back to the first value, as writing has left the position at the end.
    it.it.start();
    std::vector<std::string> read;
    for (const resbuf* rb = chain; rb; rb = rb->next) {
      // Each call gives a new buffer that belongs to the caller, released at the end of the round,
      // and moves to the next value.
      resbuf* back = it.it.readItem(&db);
      EXPECT_EQ(back->restype, rb->restype);
      if (rb->restype == 1003) {
        // The layer's own name comes back; an unknown one as the empty name.
        read.push_back(Log::wconv(ResBufHelper::getString(back)->c_str()));
      } else if (rb->restype == 1004) {
        EXPECT_EQ(hex(*ResBufHelper::getBinaryData(back)), "01 02 03");
      } else if (rb->restype == 1011) {
        EXPECT_EQ(ResBufHelper::get3DPoint(back), QVGePoint3d(1, 2, 3));
      } else if (rb->restype == 1042) {
        EXPECT_EQ(ResBufHelper::getDouble(back), 0.5);
      } else if (rb->restype == 1070) {
        EXPECT_EQ(ResBufHelper::getInt16(back), -4);
      } else if (rb->restype == 1071) {
        EXPECT_EQ(ResBufHelper::getInt32(back), 100000);
      } else {
        // Codes 1000, 1002 and 1005 come here, so the handle too is compared as the string its
        // buffer gives.
        EXPECT_EQ(*ResBufHelper::getString(back), *ResBufHelper::getString(rb));
      }
      relRb(back);
    }
    EXPECT_EQ(read, (std::vector<std::string>{"Walls", ""}));
    EXPECT_TRUE(it.it.done());

    // Without a database a layer reads as the empty name.
    Iterator again(legacy, it.data);
    again.it.setPosition(0);
    // Reads and releases the string and the open brace, so that the next value is the first layer.
    for (int i = 0; i < 2; ++i)
      relRb(again.it.readItem(nullptr));
    resbuf* noDatabase = again.it.readItem(nullptr);
    EXPECT_EQ(noDatabase->restype, 1003);
    EXPECT_TRUE(ResBufHelper::getString(noDatabase)->isEmpty());
    relRb(noDatabase);
    // Releases the whole chain that was built at the start of the round.
    relRb(chain);
  }
}

TEST(XDataIterator, ReadItemOfACodeWithoutTypeSkipsToTheEnd) {
  qvtest::clearLoggedLines();
  // A 1070 value, the unknown code 1006 with two bytes, then another whole 1070 value that must
  // not be reached.
  Iterator it(true, bytesOf({0x46, 1, 0, 0x06, 9, 9, 0x46, 2, 0}));
  relRb(it.it.readItem(nullptr));
  // The caller still gets a buffer, which holds the code and has to be released like the others.
  // Since the length of the value is unknown, everything after it is given up.
  resbuf* bad = it.it.readItem(nullptr);
  EXPECT_EQ(bad->restype, 1006);
  EXPECT_TRUE(it.it.done());
  EXPECT_EQ(qvtest::loggedLines("core").back(), "[core] [error] Bad Dxf code in Xdata");
  relRb(bad);
}

TEST_F(XDataIteratorWithDatabase, DxfGroupsBothWays) {
  // The layer is given as WALLS and expected back as Walls, because the name is stored as a handle
  // and written out from the record.
  const std::vector<DxfItem> groups = {
      DxfItem::ofText(1000, QVDB::String(L"text \U0001F600")),
      DxfItem::ofText(1002, QVDB::String(L"{")),
      DxfItem::ofText(1003, QVDB::String(L"WALLS")),
      DxfItem::ofInt(1070, 12, "Int16"),
      DxfItem::ofInt(1071, -5, "Int32"),
      DxfItem::ofDouble(1040, 2.5),
      DxfItem::ofDouble(1041, 3.5),
      DxfItem::ofText(1002, QVDB::String(L"}")),
  };
  for (bool legacy : {true, false}) {
    SCOPED_TRACE(legacy);
    RecordingDxfFiler in(groups);
    // Needed for the 1003 group, whose name is looked up in the controller's database.
    in.setController(&controller);
    Iterator it(legacy);
    // Each call takes one group from the filer and leaves the iterator past the value written, so
    // the values add up in order.
    while (in.remaining() != 0)
      ASSERT_TRUE(it.it.dxfInItem(&in));

    // Points, chunks and handles come through the filer's own reads.
    RecordingDxfFiler more;
    more.WritePoint3d(1010, QVGePoint3d(1, 2, 3));
    more.WriteBinaryChunk(1004, bytesOf({7, 8}));
    more.WriteHandle(1005, QVDbHandle(0x2F));
    RecordingDxfFiler in2(more.items());
    while (in2.remaining() != 0)
      ASSERT_TRUE(it.it.dxfInItem(&in2));

    RecordingDxfFiler out;
    out.setController(&controller);
    // Returns to the first value, so that the output covers the groups of both input filers.
    it.it.start();
    while (!it.it.done())
      ASSERT_TRUE(it.it.dxfOutItem(&out));
    EXPECT_EQ(out.lines(),
              (std::vector<std::string>{"1000 String text \xF0\x9F\x98\x80", "1002 String {", "1003 String Walls",
                                        "1070 Int16 12", "1071 Int32 -5", "1040 Double 2.5", "1041 Double 3.5",
                                        "1002 String }", "1010 Point3d 1,2,3", "1004 BinaryChunk 0708",
                                        "1005 Handle 2F"}));
  }
}

TEST(XDataIterator, DxfInStopsBelowTheExtendedDataCodes) {
  // Code 0 lies below 1000 and so belongs to whatever follows the extended data. The false result
  // tells the reading loop to stop, and no value is made of the group.
  RecordingDxfFiler in({DxfItem::ofText(0, QVDB::String(L"LINE"))});
  Iterator it(false);
  EXPECT_FALSE(it.it.dxfInItem(&in));
  EXPECT_TRUE(it.data.empty());
}

TEST(XDataIterator, DxfOutOfACodeWithoutTypeIsRefused) {
  // The code 1006 again. Writing DXF reports it with false instead of throwing, and nothing of the
  // value may reach the filer.
  Iterator it(false, bytesOf({0x06, 1}));
  RecordingDxfFiler out;
  EXPECT_FALSE(it.it.dxfOutItem(&out));
  EXPECT_TRUE(out.items().empty());
}

TEST_F(XDataIteratorWithDatabase, XmlFormOfEachValue) {
  Iterator it(false);
  it.it.setString(1000, QVDB::String(L"abc"));
  it.it.next();
  // The layer is written as a handle and expected as a name in the XML, which is why the database
  // is passed along with the filer.
  it.it.setHandle(1003, layer.handle());
  it.it.next();
  it.it.setBinaryChunk(1004, bytesOf({0xAB, 0xCD}));
  it.it.next();
  it.it.setHandle(1005, QVDbHandle(0x1A));
  it.it.next();
  it.it.setInt16(1070, 7);
  it.it.next();
  it.it.setDouble(1040, 0.5);
  it.it.next();
  it.it.setPoint3d(1010, QVGePoint3d(1, 2, 3));
  it.it.next();
  it.it.setInt32(1071, 9);
  it.it.next();
  qvtest::RecordingXmlFiler xml;
  // The values were written from front to back, so the iterator has to be returned to the first
  // before it can be read.
  it.it.start();
  while (!it.it.done())
    ASSERT_TRUE(it.it.xmlOutItem(xml, &db));
  const std::vector<std::string>& lines = xml.lines();
  // Each value gives a child XItem with its code first and then the content in the form of its
  // type: 1003 as the layer's name, 1004 as BinaryData digits and 1005 as a hex number, 0x1A.
  const std::vector<std::string> expected = {
      "child XItem",
      "XItem WriteInt32 code=1000 code=-1 inline",
      "XItem WriteString content=abc code=-1 inline",
      "child XItem",
      "XItem WriteInt32 code=1003 code=-1 inline",
      "WriteString Layer Name=Walls code=1003",
      "child XItem",
      "XItem WriteInt32 code=1004 code=-1 inline",
      "WriteBytes BinaryData=ABCD code=1004",
      "child XItem",
      "XItem WriteInt32 code=1005 code=-1 inline",
      "WriteUInt64Hex content=0x1A code=-1 inline",
      "child XItem",
      "XItem WriteInt32 code=1070 code=-1 inline",
      "XItem WriteInt16 content=7 code=-1 inline",
      "child XItem",
      "XItem WriteInt32 code=1040 code=-1 inline",
      "XItem WriteDouble content=0.5 code=-1 inline",
      "child XItem",
      "XItem WriteInt32 code=1010 code=-1 inline",
      "XItem WritePoint3d content=1,2,3 code=-1 inline",
      "child XItem",
      "XItem WriteInt32 code=1071 code=-1 inline",
      "XItem WriteInt32 content=9 code=-1 inline",
  };
  EXPECT_EQ(lines, expected);
}

TEST(XDataIterator, RegisteredClass) {
  qvtest::registerObjectClasses();
  // The class may have been registered already, by the call above or by an earlier test, so it is
  // initialised only when its description is absent.
  if (QVXDataIterator::desc() == nullptr)
    QVXDataIterator::rxInit();
  ASSERT_NE(QVXDataIterator::desc(), nullptr);
  EXPECT_EQ(QVXDataIterator::desc()->name(), L"QVXDataIterator");
  QVXDataR21Iterator it;
  // The R2007 iterator has no class description of its own and reports that of its base.
  EXPECT_EQ(it.isA(), QVXDataIterator::desc());
  // A query for that class must give back the same object, hence the comparison of addresses.
  EXPECT_EQ(it.queryX(QVXDataIterator::desc()), &it);
  EXPECT_EQ(thrownText([] { QVXDataIterator::pseudoConstructor(); }),
            "QVXDataIterator::pseudoConstructor should be never called!");
  // These operations exist on the public class but throw a fixed text. seek is tried in both
  // overloads, since each has a body of its own to check.
  EXPECT_EQ(thrownText([&] { it.cut(0, 1); }), "The method or operation 'cut' is not implemented.");
  EXPECT_EQ(thrownText([&] { it.seek(1000, true); }), "The method or operation 'seek' is not implemented.");
  EXPECT_EQ(thrownText([&] { it.seek(1000, L"x", true); }), "The method or operation 'seek' is not implemented.");
  QVDB::BinaryData out;
  // The buffer is there only to satisfy the signature. The chunk tests above reach the working
  // version through getImpl.
  EXPECT_EQ(thrownText([&] { it.getBinaryChunk(out); }),
            "The method or operation 'getBinaryChunk' is not implemented.");
}

}  // namespace
