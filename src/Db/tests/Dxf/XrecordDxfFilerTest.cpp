// The xrecord DXF filer: what is written reaches the xrecord at push or at
// the end, values read back in their binary form, the reading protocol with
// its pushed-back value, and the operations a copy filer does not have.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DbXrecordDxfFiler.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

// Gives the text of the exception, or an empty string if nothing was thrown. Comparing with a
// non-empty text thus also proves that the call threw. Exceptions not derived from std::exception
// pass through.
std::string thrownText(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

class XrecordDxfFilerTest : public ::testing::Test {
 protected:
  // The classes are registered before the database and the xrecord are made. The xrecord is added
  // under handle 0x30; a test that adds another object uses a different handle.
  void SetUp() override {
    qvtest::registerObjectClasses();
    m_db = std::make_unique<QVDbDatabase>(false, true);
    m_xrecord = new QVDbXrecord;
    ASSERT_EQ(m_db->addAcDbObject(m_id, m_xrecord, QVDbObjectId(), QVDbHandle(0x30)), QVDB::eOk);
  }

  // The codes of the xrecord's values, in order.
  std::vector<int> codes() const {
    // The chain is made for the caller, who has to release it with relRb. For an xrecord without
    // values the loop does not run and the result is empty.
    resbuf* chain = nullptr;
    m_xrecord->rbChain(&chain, m_db.get());
    std::vector<int> out;
    for (resbuf* rb = chain; rb != nullptr; rb = rb->next)
      out.push_back(rb->restype);
    relRb(chain);
    return out;
  }

  std::unique_ptr<QVDbDatabase> m_db;
  // Used without ownership once the xrecord is in the database. The fixture does not delete it,
  // and it is valid as long as m_db is.
  QVDbXrecord* m_xrecord = nullptr;
  QVDbObjectId m_id;
};

TEST_F(XrecordDxfFilerTest, WrittenValuesReachTheXrecordAtTheEnd) {
  {
    // The inner block decides the moment of the push. While the filer lives, the three values wait
    // in it and the xrecord is still empty; its destructor hands them over in the order written,
    // which gives 1, 70, 40.
    QVDbXrecordDxfFiler filer(m_xrecord, m_db.get());
    filer.WriteString(1, QVDB::String(L"text"));
    filer.WriteInt16(70, 7);
    filer.WriteDouble(40, 2.5);
    EXPECT_TRUE(codes().empty());
  }
  EXPECT_EQ(codes(), (std::vector<int>{1, 70, 40}));
}

TEST_F(XrecordDxfFilerTest, APushWithNothingNewChangesNothing) {
  QVDbXrecordDxfFiler filer(m_xrecord, m_db.get());
  filer.WriteInt16(70, 1);
  filer.push();
  EXPECT_EQ(codes(), std::vector<int>{70});
  // Changed by someone else in between: a push without writes keeps it.
  resbuf* other = newRb(90);
  ResBufHelper::setInt32(other, 5);
  ASSERT_EQ(m_xrecord->setFromRbChain(*other, m_db.get()), QVDB::eOk);
  // The test frees its own chain at once and reads the xrecord afterwards, so the xrecord must not
  // depend on the nodes passed to it.
  relRb(other);
  filer.push();
  EXPECT_EQ(codes(), std::vector<int>{90});
}

TEST_F(XrecordDxfFilerTest, ValuesWrittenAfterAPushAreAddedToIt) {
  // Code 1 is there before the filer starts. The first push replaces it with 70, and the values
  // written later are added to that, not to the old content: the result is 70, 90, without the 1.
  resbuf* old = newRb(1);
  ResBufHelper::setString(old, QVDB::String(L"old"));
  ASSERT_EQ(m_xrecord->setFromRbChain(*old, m_db.get()), QVDB::eOk);
  relRb(old);
  {
    QVDbXrecordDxfFiler filer(m_xrecord, m_db.get());
    filer.WriteInt16(70, 1);
    filer.push();
    filer.WriteInt32(90, 2);
  }
  EXPECT_EQ(codes(), (std::vector<int>{70, 90}));
}

TEST_F(XrecordDxfFilerTest, EveryKindReadsBackAsItWasWritten) {
  // A second xrecord, so that the id written under 330 belongs to a real object of the same
  // database and can be compared when it is read back.
  QVDbObjectId other;
  ASSERT_EQ(m_db->addAcDbObject(other, new QVDbXrecord, QVDbObjectId(), QVDbHandle(0x31)), QVDB::eOk);
  const unsigned char bytes[] = {1, 2, 3, 250};
  {
    QVDbXrecordDxfFiler out(m_xrecord, m_db.get());
    // The accented letter and the line break would need an escape in a text DXF file. Here they
    // have to come back unchanged, as the values stay in binary form.
    out.WriteString(1, QVDB::String(L"caf\u00E9\nline"));
    out.WriteName(2, QVDB::String(L"NAME"));
    out.WriteBool(290, true);
    out.WriteInt8(280, -3);
    // 200 does not fit a signed byte. In the same way 60000 is beyond 32767 and 4000000000 beyond
    // 2147483647, so reading one of these unsigned values through its signed type without
    // converting back would give a negative number.
    out.WriteUInt8(281, 200);
    out.WriteInt16(70, -300);
    out.WriteUInt16(71, 60000);
    out.WriteInt32(90, -70000);
    out.WriteUInt32(91, 4000000000u);
    out.WriteInt64(160, -5000000000L);
    out.WriteHandle(5, QVDbHandle(0x1F));
    out.WriteObjectId(330, other);
    out.WriteAngle(50, kPi / 2);
    // One third has no finite decimal form. The exact comparison below would fail if the value
    // went through shortened decimal text; the angle is compared exactly for the same reason.
    out.WriteDouble(40, 1.0 / 3.0);
    out.WritePoint2d(10, QVGePoint2d(1, 2));
    out.WritePoint3d(11, QVGePoint3d(1, 2, 3));
    out.WriteVector3d(210, QVGeVector3d(0, 0, 1));
    out.WriteScale3d(12, QVGeScale3d(2, 3, 4));
    out.WriteBinaryChunk(310, bytes, 4);
  }
  // Made after the writer's block has ended, because the writer's destructor is what puts the
  // values into the xrecord.
  QVDbXrecordDxfFiler in(m_xrecord, m_db.get());
  // Steps to the next value and checks its code; the Read call after it then takes that value. The
  // calls have to follow the order of writing exactly, as nothing searches for a code.
  const auto next = [&](int code) { EXPECT_EQ(in.nextItem(), code); };
  next(1);
  EXPECT_EQ(in.ReadString(), QVDB::String(L"caf\u00E9\nline"));
  next(2);
  // A name has no reader of its own in this test: what WriteName stored comes back through
  // ReadString.
  EXPECT_EQ(in.ReadString(), QVDB::String(L"NAME"));
  next(290);
  EXPECT_TRUE(in.ReadBool());
  next(280);
  EXPECT_EQ(in.ReadInt8(), -3);
  next(281);
  EXPECT_EQ(in.ReadUInt8(), 200);
  next(70);
  EXPECT_EQ(in.ReadInt16(), -300);
  next(71);
  EXPECT_EQ(in.ReadUInt16(), 60000);
  next(90);
  EXPECT_EQ(in.ReadInt32(), -70000);
  next(91);
  EXPECT_EQ(in.ReadUInt32(), 4000000000u);
  next(160);
  EXPECT_EQ(in.ReadInt64(), -5000000000LL);
  next(5);
  EXPECT_EQ(static_cast<std::uint64_t>(in.ReadHandle()), 0x1Fu);
  next(330);
  EXPECT_EQ(in.ReadObjectId(), other);
  next(50);
  EXPECT_EQ(in.ReadAngle(), kPi / 2);
  next(40);
  EXPECT_EQ(in.ReadDouble(), 1.0 / 3.0);
  next(10);
  QVGePoint2d p2;
  in.ReadPoint2d(p2);
  EXPECT_EQ(p2, QVGePoint2d(1, 2));
  next(11);
  QVGePoint3d p3;
  in.ReadPoint3d(p3);
  EXPECT_EQ(p3, QVGePoint3d(1, 2, 3));
  next(210);
  QVGeVector3d v;
  in.ReadVector3d(v);
  EXPECT_EQ(v, QVGeVector3d(0, 0, 1));
  next(12);
  QVGeScale3d s;
  in.ReadScale3d(s);
  EXPECT_EQ(s.sy, 3.0);
  next(310);
  QVDB::BinaryData data;
  in.ReadBinaryChunk(data);
  EXPECT_EQ(std::vector<unsigned char>(data.begin(), data.end()), std::vector<unsigned char>(bytes, bytes + 4));
  EXPECT_TRUE(in.atEOF());
}

TEST_F(XrecordDxfFilerTest, AValueIsPushedBackOnce) {
  {
    QVDbXrecordDxfFiler out(m_xrecord, m_db.get());
    out.WriteInt16(70, 1);
    out.WriteInt32(90, 2);
  }
  QVDbXrecordDxfFiler in(m_xrecord, m_db.get());
  // Before the first nextItem there is no current value, so there is nothing to push back.
  EXPECT_EQ(in.pushBackItemStatus(), QVDB::eNotApplicable);
  EXPECT_FALSE(in.atEOF());
  EXPECT_EQ(in.nextItem(), 70);
  EXPECT_EQ(in.pushBackItemStatus(), QVDB::eOk);
  // Just one value can be held back. The second attempt reports this as a status here, while
  // pushBack, which returns nothing, throws.
  EXPECT_EQ(in.pushBackItemStatus(), QVDB::eNotApplicable);
  EXPECT_EQ(thrownText([&] { in.pushBack(); }), "Item is already pushed back");
  EXPECT_EQ(in.nextItem(), 70);
  EXPECT_EQ(in.ReadInt16(), 1);
  EXPECT_EQ(in.nextItem(), 90);
  // The end is reached as soon as the last code has been taken, even though its value was not read
  // yet. Pushing the value back undoes this, so a loop on atEOF would meet it again.
  EXPECT_TRUE(in.atEOF());
  in.pushBack();
  EXPECT_FALSE(in.atEOF());
  EXPECT_EQ(in.nextItem(), 90);
  EXPECT_EQ(in.ReadInt32(), 2);
  EXPECT_TRUE(in.atEOF());
}

TEST_F(XrecordDxfFilerTest, ItIsACopyFilerOfTheNewestVersionWithoutTheFileOperations) {
  QVDbXrecordDxfFiler f(m_xrecord, m_db.get());
  EXPECT_EQ(f.filerType(), QVDB::kCopyFiler);
  EXPECT_EQ(f.DwgVersion(), QVDB::kDHL_1032);
  resbuf rb{};
  // Each name is also the expected text in the message, so it has to match the method letter for
  // letter: atSubclassData and AtSubclassData are two different methods. The lambdas refer to f
  // and rb, which outlive the list.
  const std::vector<std::pair<const char*, std::function<void()>>> kCalls = {
      {"filerStatus", [&] { f.filerStatus(); }},
      {"setFilerStatus", [&] { f.setFilerStatus(QVDB::eOk); }},
      {"resetFilerStatus", [&] { f.resetFilerStatus(); }},
      {"rewindFiler", [&] { f.rewindFiler(); }},
      {"setError", [&] { f.setError(L"x"); }},
      {"errorMessage", [&] { f.errorMessage(); }},
      {"precision", [&] { f.precision(); }},
      {"setPrecision", [&] { f.setPrecision(3); }},
      {"tell", [&] { f.tell(); }},
      {"seek", [&] { f.seek(0, QVDB::kSeekFromStart); }},
      {"readResBuf", [&] { f.readResBuf(&rb); }},
      {"writeResBuf", [&] { f.writeResBuf(rb); }},
      {"writeXDataStart", [&] { f.writeXDataStart(); }},
      {"atSubclassData", [&] { f.atSubclassData(L"AcDbXrecord"); }},
      {"atExtendedData", [&] { f.atExtendedData(); }},
      {"atEndOfObject", [&] { f.atEndOfObject(); }},
      {"haltAtClassBoundaries", [&] { f.haltAtClassBoundaries(false); }},
      {"writeEmbeddedObjectStart", [&] { f.writeEmbeddedObjectStart(); }},
      {"atEmbeddedObjectStart", [&] { f.atEmbeddedObjectStart(); }},
      {"elevation", [&] { f.elevation(); }},
      {"thickness", [&] { f.thickness(); }},
      {"isModifyingExistingObject", [&] { f.isModifyingExistingObject(); }},
      {"nextRb", [&] { f.nextRb(&rb); }},
      {"AtSubclassData", [&] { f.AtSubclassData(QVDB::String(L"x")); }},
      {"WriteEmbeddedObjectStart", [&] { f.WriteEmbeddedObjectStart(); }},
  };
  for (const auto& call : kCalls)
    EXPECT_EQ(thrownText(call.second), std::string("The method or operation '") + call.first + "' is not implemented.");
}

TEST(XrecordDxfFilerEmpty, TheFilerOverNothingKeepsNothing) {
  // Neither an xrecord nor a database is behind this filer. It reports the end at once, and both
  // the push and the destructor have to cope with a value that has nowhere to go.
  QVDbXrecordDxfFiler filer;
  EXPECT_TRUE(filer.atEOF());
  filer.WriteInt16(70, 1);
  filer.push();
}

}  // namespace
