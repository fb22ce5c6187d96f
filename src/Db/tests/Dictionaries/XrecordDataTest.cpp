/*
 * Stores result buffer chains in an xrecord, then checks either the chain that rbChain gives back
 * or the packed bytes underneath. A ChainBuilder owns the input chain, and a Chain takes over the
 * raw output head so that it is released at the end of a test. The packed bytes are reached
 * through the impl object, which also lets a test damage them or choose the narrow or wide layout.
 * Refused chains are tried both as a set and as an append, with the bytes compared before and
 * after.
 */
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Dictionaries/DbXrecordImpl.h"
#include "Dictionaries/DbXrecordIteratorImpl.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// The pointer holds just the head; the other nodes hang on its next links, so relRb gets the head
// and no node has a Chain of its own.
struct ChainDeleter {
  void operator()(resbuf* rb) const { relRb(rb); }
};
using Chain = std::unique_ptr<resbuf, ChainDeleter>;

// Builds a chain from nodes made by `make`, in order.
class ChainBuilder {
 public:
  // The builder keeps the node; the pointer returned is for setting the value. m_last makes the
  // node go to the end, so the chain has the order of the calls.
  resbuf* add(int code) {
    resbuf* rb = newRb(code);
    if (!m_head)
      m_head.reset(rb);
    else
      m_last->next = rb;
    m_last = rb;
    return rb;
  }
  // Dereferences the head, so at least one add must come before it.
  const resbuf& first() const { return *m_head; }

 private:
  Chain m_head;
  resbuf* m_last = nullptr;
};

QVDbXrecordImpl* impl(QVDbXrecord& xrecord) { return static_cast<QVDbXrecordImpl*>(QVDbObjectImpl::getImpl(&xrecord)); }

// Returns a copy, because binaryData() is a reference whose content changes with the next set or
// append.
std::vector<unsigned char> bytesOf(QVDbXrecord& xrecord) {
  const QVDB::BinaryData& data = impl(xrecord)->binaryData();
  return std::vector<unsigned char>(data.begin(), data.end());
}

TEST(XrecordData, EveryValueTypeComesBackAsItWent) {
  ChainBuilder in;
  ResBufHelper::setString(in.add(1), QVDB::String(L"text \u00e9"));
  ResBufHelper::setBool(in.add(290), true);
  ResBufHelper::setInt8(in.add(280), -5);
  ResBufHelper::setInt16(in.add(70), -1234);
  ResBufHelper::setInt32(in.add(90), 0x12345678);
  ResBufHelper::setDouble(in.add(40), 2.5);
  ResBufHelper::setDouble(in.add(50), -0.25);
  ResBufHelper::set3DPoint(in.add(10), QVGePoint3d(1, 2, 3));
  QVDB::BinaryData bytes;
  bytes.push_back(0);
  bytes.push_back(0xFF);
  ResBufHelper::setBinaryData(in.add(310), bytes);
  // A second chunk under the same code, this one empty, must stay an item of its own: 310 is
  // expected twice below.
  ResBufHelper::setBinaryData(in.add(310), QVDB::BinaryData());
  ResBufHelper::setHandle(in.add(330), QVDbHandle(0x1A2B));
  ResBufHelper::setHandle(in.add(360), QVDbHandle(0x7));
  ResBufHelper::setInt64(in.add(160), -7);
  ResBufHelper::setHandle(in.add(5), QVDbHandle(0xABC));
  in.add(5000);  // left out

  QVDbXrecord xrecord;
  ASSERT_EQ(xrecord.setFromRbChain(in.first()), QVDB::eOk);
  resbuf* raw = nullptr;
  ASSERT_EQ(xrecord.rbChain(&raw), QVDB::eOk);
  // Takes ownership before the checks, so the chain is released however the test ends.
  Chain out(raw);
  std::vector<int> codes;
  for (const resbuf* rb = raw; rb; rb = rb->next)
    codes.push_back(rb->restype);
  // 5000 is missing here although setFromRbChain returned eOk: the item is dropped without an
  // error.
  EXPECT_EQ(codes, (std::vector<int>{1, 290, 280, 70, 90, 40, 50, 10, 310, 310, 330, 360, 160, 5}));
  const resbuf* rb = raw;
  EXPECT_EQ(*ResBufHelper::getString(rb), L"text \u00e9");
  // From here on the argument itself moves rb to the next node before the getter reads it, so
  // these lines must keep the order in which the items were added.
  EXPECT_TRUE(ResBufHelper::getBool(rb = rb->next));
  EXPECT_EQ(ResBufHelper::getInt8(rb = rb->next), -5);
  EXPECT_EQ(ResBufHelper::getInt16(rb = rb->next), -1234);
  EXPECT_EQ(ResBufHelper::getInt32(rb = rb->next), 0x12345678);
  EXPECT_EQ(ResBufHelper::getDouble(rb = rb->next), 2.5);
  EXPECT_EQ(ResBufHelper::getDouble(rb = rb->next), -0.25);
  EXPECT_EQ(ResBufHelper::get3DPoint(rb = rb->next), QVGePoint3d(1, 2, 3));
  rb = rb->next;
  // Stops the test on a wrong size, since the next line reads index 1.
  ASSERT_EQ(ResBufHelper::getBinaryData(rb)->size(), 2u);
  EXPECT_EQ((*ResBufHelper::getBinaryData(rb))[1], 0xFF);
  EXPECT_TRUE(ResBufHelper::getBinaryData(rb = rb->next)->empty());
  EXPECT_EQ(ResBufHelper::getHandle(rb = rb->next), QVDbHandle(0x1A2B));
  EXPECT_EQ(ResBufHelper::getHandle(rb = rb->next), QVDbHandle(0x7));
  EXPECT_EQ(ResBufHelper::getInt64(rb = rb->next), -7);
  EXPECT_EQ(ResBufHelper::getHandle(rb = rb->next), QVDbHandle(0xABC));
}

TEST(XrecordData, TextsArePackedAsUnitsBehindTheirCount) {
  ChainBuilder in;
  ResBufHelper::setString(in.add(1), QVDB::String(L"abc"));
  QVDbXrecord xrecord;
  xrecord.setFromRbChain(in.first());
  const QVDB::BinaryData& data = impl(xrecord)->binaryData();
  // Code 1 and the count 3 take two bytes each, low byte first, then three units take two bytes
  // each: 2 + 2 + 6 = 10 bytes.
  const std::vector<unsigned char> expected{1, 0, 3, 0, 'a', 0, 'b', 0, 'c', 0};
  EXPECT_EQ(std::vector<unsigned char>(data.begin(), data.end()), expected);
  // Appending keeps what is there; setting replaces it.
  xrecord.appendRbChain(in.first());
  // Two packed copies of the same ten-byte text.
  EXPECT_EQ(impl(xrecord)->binaryData().size(), 20u);
  xrecord.setFromRbChain(in.first());
  EXPECT_EQ(impl(xrecord)->binaryData().size(), 10u);
}

TEST(XrecordData, AnEmptyRecordGivesNoChain) {
  QVDbXrecord xrecord;
  resbuf stale{};
  // Starts at a real object, so the null found below must have been written by rbChain.
  resbuf* raw = &stale;
  EXPECT_EQ(xrecord.rbChain(&raw), QVDB::eOk);
  EXPECT_EQ(raw, nullptr);
}

TEST(XrecordData, CodesOutsideTheGroupCodesAreStoredAndReported) {
  ChainBuilder in;
  ResBufHelper::setInt16(in.add(70), 1);
  ResBufHelper::setString(in.add(0), QVDB::String(L"x"));
  QVDbXrecord xrecord;
  // A status other than eOk does not mean refusal here: the item with code 0 is stored all the
  // same, as the second node below shows.
  EXPECT_EQ(static_cast<int>(xrecord.setFromRbChain(in.first())), 78);
  resbuf* raw = nullptr;
  xrecord.rbChain(&raw);
  Chain out(raw);
  ASSERT_NE(raw, nullptr);
  ASSERT_NE(raw->next, nullptr);
  EXPECT_EQ(raw->next->restype, 0);
}

// A chain is checked whole before anything changes: what the xrecord held
// stays when an item of it cannot be stored.
struct RefusedChainCase {
  const char* what;
  // Adds just the item to be refused; the loop puts valid items around it.
  std::function<void(ChainBuilder&)> build;
  // The status; 0 when an exception of the text is expected.
  QVDB::ErrorStatus status;
  // Null when a status is expected, otherwise the exact text of the exception.
  const char* thrown;
};

TEST(XrecordData, ARefusedChainLeavesTheValuesAsTheyWere) {
  const RefusedChainCase cases[] = {
      {"byte chunk of 256", [](ChainBuilder& in) {
         QVDB::BinaryData big;
         // One more than 255, the highest length that fits the single count byte of a chunk.
         big.resize(256, 7);
         ResBufHelper::setBinaryData(in.add(310), big);
       }, QVDB::eInvalidInput, nullptr},
      {"text of 65,536 units", [](ChainBuilder& in) {
         // One more than 65,535, the highest count that fits in 16 bits.
         ResBufHelper::setString(in.add(1), QVDB::String(65536, L'x'));
       }, QVDB::eInvalidInput, nullptr},
      {"text of 32,768 characters above U+FFFF", [](ChainBuilder& in) {
         // Each of these characters takes two UTF-16 units, so 32,768 of them need 65,536 units.
         // Counting characters instead of units would let this text through.
         ResBufHelper::setString(in.add(1), QVDB::String(32768, static_cast<wchar_t>(0x1F600)));
       }, QVDB::eInvalidInput, nullptr},
      {"code without value type", [](ChainBuilder& in) { in.add(-9999); }, QVDB::eOk,
       "Error in Xrecord getRbSize"},
      {"negative code of a known type", [](ChainBuilder& in) {
         ResBufHelper::setHandle(in.add(-1), QVDbHandle(5));
       }, QVDB::eOk, "Error in Xrecord getRbSize"},
      {"id of the ADS range", [](ChainBuilder& in) {
         ResBufHelper::setHandle(in.add(5006), QVDbHandle(5));
       }, QVDB::eOk, "Out of range"},
  };
  for (const RefusedChainCase& c : cases) {
    ChainBuilder in;
    // A valid item stands before the bad one and another behind it, so a store that stopped
    // halfway would change the bytes.
    ResBufHelper::setInt16(in.add(70), 3);
    c.build(in);
    ResBufHelper::setInt16(in.add(71), 4);
    ChainBuilder first;
    ResBufHelper::setInt16(first.add(90), 1);
    QVDbXrecord xrecord;
    xrecord.setFromRbChain(first.first());
    const std::vector<unsigned char> before = bytesOf(xrecord);
    // Both calls use the same xrecord; as the first must leave it alone, the second starts from
    // the same bytes.
    for (bool append : {false, true}) {
      try {
        const QVDB::ErrorStatus status = append ? xrecord.appendRbChain(in.first()) : xrecord.setFromRbChain(in.first());
        // Reached only when nothing was thrown, so a case that expects an exception fails here.
        EXPECT_EQ(c.thrown, nullptr) << c.what;
        EXPECT_EQ(status, c.status) << c.what;
      } catch (const std::exception& e) {
        ASSERT_NE(c.thrown, nullptr) << c.what << ": " << e.what();
        EXPECT_STREQ(e.what(), c.thrown) << c.what;
      }
      EXPECT_EQ(bytesOf(xrecord), before) << c.what << (append ? " appended" : " set");
    }
  }
}

TEST(XrecordData, DamagedDataEndsTheChainWithAnError) {
  ChainBuilder in;
  ResBufHelper::setInt16(in.add(70), 3);
  ResBufHelper::setString(in.add(1), QVDB::String(L"long text"));
  QVDbXrecord xrecord;
  xrecord.setFromRbChain(in.first());
  // Cut the data inside the text: the text is cut to what remains.
  QVDB::BinaryData& data = const_cast<QVDB::BinaryData&>(impl(xrecord)->binaryData());
  // Four bytes are two units: the count still says 9, but only the 7 units of "long te" are left.
  data.resize(data.size() - 4);
  resbuf* raw = nullptr;
  EXPECT_EQ(xrecord.rbChain(&raw), QVDB::eOk);
  Chain out(raw);
  ASSERT_NE(raw->next, nullptr);
  EXPECT_EQ(*ResBufHelper::getString(raw->next), L"long te");
  // A code with half a value, then an unknown code.
  const std::vector<std::vector<unsigned char>> damaged{{70, 0, 1}, {0x01, 0x80, 0, 0}, {70}};
  for (const auto& bytes : damaged) {
    data.resize(0);
    for (unsigned char b : bytes)
      data.push_back(b);
    resbuf* none = nullptr;
    EXPECT_EQ(xrecord.rbChain(&none), QVDB::eInvalidInput);
    EXPECT_EQ(none, nullptr);
  }
}

// A reader takes every value of an xrecord into one value object in turn:
// each text read is that text alone, whatever the one before held, in both
// layouts.
TEST(XrecordData, TextsReadInTurnIntoOneValueAreEachTheirOwn) {
  // The longest text comes first and an empty one follows, so anything left over from an earlier
  // read would show.
  const std::vector<std::wstring> texts = {
      L"a longer text than the ones after it", L"", L"short", L"Gr\u00F6\u00DFe", L"x\U0001F600y", L"z"};
  for (const bool narrow : {false, true}) {
    ChainBuilder in;
    for (const std::wstring& text : texts)
      ResBufHelper::setString(in.add(1), QVDB::String(text.c_str()));
    ResBufHelper::setInt16(in.add(70), 7);
    QVDbXrecord xrecord;
    // Sets no bytes, just the layout, which the append below then follows. It has to come before
    // the append.
    impl(xrecord)->setBinaryData(QVDB::BinaryData(), narrow);
    ASSERT_EQ(xrecord.appendRbChain(in.first()), QVDB::eOk);
    std::unique_ptr<QVDbXrecordIteratorImpl> it(impl(xrecord)->newIteratorImpl());
    // Declared outside the loop on purpose: reusing one object is what is tested.
    QVDbXrecordValue value;
    std::vector<std::wstring> read;
    for (; !it->done(); it->next()) {
      ASSERT_TRUE(it->readValue(value));
      if (value.code == 1)
        read.emplace_back(value.text.c_str(), value.text.length());
    }
    // The narrow layout holds what UTF-8 gives back; the wide one every
    // character, a pair of surrogates as one.
    EXPECT_EQ(read, texts) << (narrow ? "narrow" : "wide");
    // The 16-bit item was added last, so the object still holds it after the loop.
    EXPECT_EQ(value.code, 70);
    EXPECT_EQ(value.int16(), 7);
  }
}

}  // namespace
