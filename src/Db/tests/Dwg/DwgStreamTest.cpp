// The bit stream's buffer handling, positions, blocks, texts and extended
// data items; the codings themselves are DwgStreamCodingsTest's.
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DwgStream.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "support/BitStrings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using qvtest::bitsFrom;
using qvtest::bitString;
using qvtest::byteBits;

// Runs the action and returns the message of the E it throws. The catch is by reference, so an
// exception derived from E matches too: a std::out_of_range also passes as std::logic_error, and
// then the text tells them apart. Another type leaves this function and fails the test.
template <class E>
std::string failure(const std::function<void()>& action) {
  try {
    action();
  } catch (const E& e) {
    return e.what();
  }
  // Returned as text, so a missing exception shows up as a mismatch in the caller's EXPECT_EQ.
  return "no exception";
}

TEST(DwgStream, StartsEmptyAndReportsItsKind) {
  QVDwgStream s;
  EXPECT_FALSE(s.isWriting());
  EXPECT_EQ(s.tell(), 0);
  EXPECT_EQ(s.streamEndBit(), 0u);
  EXPECT_EQ(s.buffer(), nullptr);
  EXPECT_TRUE(s.isEof());
  EXPECT_EQ(s.filerType(), QVDB::kFileFiler);
  EXPECT_FALSE(s.isPersistentMode());
  // Starts at a value other than the expected one, so the check below proves that DwgVersion set
  // it.
  QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
  EXPECT_EQ(s.DwgVersion(maintenance), 33);
  EXPECT_EQ(maintenance, 55);
  EXPECT_EQ(failure<std::logic_error>([&] { s.ReadBool(); }), "QVDWGStream error");
}

TEST(DwgStream, AnOpenNeedsAnArray) {
  QVDwgStream s;
  EXPECT_THROW(s.OpenR(static_cast<const QVDB::BinaryData*>(nullptr)), std::logic_error);
  EXPECT_THROW(s.OpenW(nullptr), std::logic_error);
}

TEST(DwgStream, CloseCutsAWriterToItsCursor) {
  QVDB::BinaryData data(10, 0xEE);
  QVDwgStream s;
  // Opening keeps the ten bytes and puts the cursor at bit 0. Three raw bytes then move it to bit
  // 24, and Close cuts the array there, not at end bit 80.
  s.OpenW(&data);
  // The bytes held count as written.
  EXPECT_EQ(s.streamEndBit(), 80u);
  for (unsigned char b : {1, 2, 3})
    s.WriteUInt8(b);
  s.Close();
  ASSERT_EQ(data.size(), 3u);
  EXPECT_EQ(data[0], 1);
  EXPECT_EQ(data[2], 3);
  EXPECT_EQ(s.buffer(), nullptr);
  // A second Close has nothing to cut.
  s.Close();
  EXPECT_EQ(data.size(), 3u);
}

TEST(DwgStream, CloseRoundsUpToWholeBytesAndCutsAfterASeekBack) {
  QVDB::BinaryData data;
  QVDwgStream s;
  s.OpenW(&data);
  s.WriteInt32(0x12345678);  // 34 bits
  EXPECT_EQ(s.streamEndBit(), 34u);
  // Close goes by the cursor, not by the end bit: bit 9 rounds up to (9 + 7) / 8 = 2 bytes,
  // although 34 bits were written.
  s.seek(9, QVDB::kSeekFromStart);
  s.Close();
  EXPECT_EQ(data.size(), 2u);
}

TEST(DwgStream, CloseOfAReaderKeepsEverything) {
  const QVDB::BinaryData data(4, 0xAB);
  QVDwgStream s;
  s.OpenR(&data);
  s.ReadUInt8();
  s.Close();
  // Unlike a writer, a closed reader stays attached to its array and can go on reading. All four
  // bytes are equal, so the last check does not tell where Close leaves the cursor.
  EXPECT_EQ(s.buffer(), &data);
  EXPECT_EQ(data.size(), 4u);
  EXPECT_EQ(s.ReadUInt8(), 0xAB);
}

TEST(DwgStream, AReaderNeverWritesItsArray) {
  const QVDB::BinaryData data(4, 0x00);
  QVDwgStream s;
  s.OpenR(&data);
  // The same message as for a stream that was not opened at all; the array is checked afterwards
  // because the throw alone would not show that nothing was stored.
  EXPECT_EQ(failure<std::logic_error>([&] { s.WriteUInt8(0xFF); }), "QVDWGStream error");
  const unsigned char b[2] = {1, 2};
  EXPECT_THROW(s.WriteBytes(b, 2), std::logic_error);
  EXPECT_EQ(data[0], 0);
  EXPECT_EQ(data.size(), 4u);
}

TEST(DwgStream, SeeksInBitsWithinTheEndBit) {
  QVDB::BinaryData data;
  QVDwgStream s;
  s.OpenW(&data);
  s.WriteInt16(0x1234);  // 18 bits
  EXPECT_EQ(s.seek(0, QVDB::kSeekFromEnd), QVDB::eOk);
  EXPECT_EQ(s.tell(), 18);
  // From end bit 18, one bit further is out of range, as are bit -1 and 18 - 19 = -1. A refused
  // seek leaves the cursor at 18, which the relative seek below depends on.
  EXPECT_EQ(failure<std::logic_error>([&] { s.seek(1, QVDB::kSeekFromEnd); }), "Out of Range");
  EXPECT_EQ(failure<std::logic_error>([&] { s.seek(-1, QVDB::kSeekFromStart); }), "Out of Range");
  EXPECT_EQ(failure<std::logic_error>([&] { s.seek(-19, QVDB::kSeekFromCurrent); }), "Out of Range");
  // 18 - 16 = 2 is the first bit after the two-bit prefix. The low byte is stored first, so the
  // patch replaces 0x34 and the value reads back as 0x1256.
  s.seek(-16, QVDB::kSeekFromCurrent);
  EXPECT_EQ(s.tell(), 2);
  // Patching in the middle keeps the end bit and the bits after it.
  s.WriteUInt8(0x56);
  EXPECT_EQ(s.streamEndBit(), 18u);
  // Needed before Close: the patch leaves the cursor at bit 10, and a cut there would keep two
  // bytes and lose the last bits of the value.
  s.seek(0, QVDB::kSeekFromEnd);
  s.Close();

  QVDwgStream r;
  r.OpenR(&data);
  EXPECT_EQ(r.ReadInt16(), 0x1256);
}

TEST(DwgStream, CursorAndEndBitCanBeSavedAndRestored) {
  // Each value is a two-bit prefix 01 and one byte, so ten bits. After the first one the cursor is
  // at bit 10, which is byte 1, bit 2.
  const QVDB::BitBinaryData data = bitsFrom("01" + byteBits({7}) + "01" + byteBits({9}));
  QVDwgStream s;
  s.OpenR(&data);
  EXPECT_EQ(s.ReadInt16(), 7);
  const QVDB::BitIterator saved = s.cursor();
  EXPECT_EQ(saved.byteIndex(), 1u);
  EXPECT_EQ(saved.bitIndex(), 2);
  const std::uint64_t end = s.streamEndBit();
  EXPECT_EQ(s.ReadInt16(), 9);
  // Narrows the stream to the first value, so that reading it again ends exactly at the end of the
  // stream. Cursor and end bit are separate state, and a caller has to put back both.
  s.setStreamEndBit(10);
  s.setCursor(QVDB::BitIterator(&data, 0, 0));
  EXPECT_EQ(s.ReadInt16(), 7);
  EXPECT_TRUE(s.isEof());
  s.setStreamEndBit(end);
  s.setCursor(saved);
  EXPECT_EQ(s.ReadInt16(), 9);
}

// Two limits apply to a read: the end bit, which a caller can set, and the real size of the array.
// Here the end bit claims 1000 bits over an array of 16, so the array's own limit has to stop each
// read, with std::out_of_range.
TEST(DwgStream, AnEndBitBeyondTheArrayNeverReadsOutsideIt) {
  const QVDB::BinaryData data(2, 0x00);
  QVDwgStream s;
  s.OpenR(&data);
  s.setStreamEndBit(1000);
  s.ReadUInt8();
  s.ReadUInt8();
  EXPECT_EQ(failure<std::out_of_range>([&] { s.ReadBool(); }), "Out of range");
  // Each of the next reads starts again from bit 4, where 12 real bits are left. That is too few
  // for a full 32-bit value, for two bytes, or for the 996 bits up to the claimed end.
  s.seek(4, QVDB::kSeekFromStart);
  EXPECT_EQ(failure<std::out_of_range>([&] { s.ReadInt32(); }), "Out of range");
  s.seek(4, QVDB::kSeekFromStart);
  unsigned char bytes[4];
  EXPECT_EQ(failure<std::out_of_range>([&] { s.ReadBytes(bytes, 2); }), "Out of range");
  s.seek(4, QVDB::kSeekFromStart);
  QVDB::BitBinaryData block;
  EXPECT_EQ(failure<std::out_of_range>([&] { s.ReadEndBits(block); }), "Out of range");
  // With the buffer taken away after an open, a read reports the range error, not the "QVDWGStream
  // error" of a stream that was never opened.
  s.setBuffer(nullptr);
  s.seek(0, QVDB::kSeekFromStart);
  EXPECT_EQ(failure<std::out_of_range>([&] { s.ReadBool(); }), "Out of range");
}

TEST(DwgStream, BytesNeedTheirBitsBeforeTheEnd) {
  const QVDB::BitBinaryData data = bitsFrom(byteBits({1, 2}) + "101");
  QVDwgStream s;
  s.OpenR(&data);
  s.ReadBool();
  unsigned char bytes[3] = {};
  // After one bit, 18 of the 19 are left and three bytes need 24. The check comes before the read,
  // so the cursor stays at 1 and a shorter read can follow.
  EXPECT_EQ(failure<std::logic_error>([&] { s.ReadBytes(bytes, 3); }), "Error_DwgObjectImproperlyRead()");
  EXPECT_EQ(s.tell(), 1);
  s.ReadBytes(bytes, 2);
  // Read from bit 1, the bits 00000001 00000010 101 regroup as 00000010 and 00000101, which are
  // 0x02 and 0x05.
  EXPECT_EQ(bytes[0], 0x02);
  EXPECT_EQ(bytes[1], 0x05);
  s.ReadBytes(bytes, 0);
  EXPECT_EQ(s.tell(), 17);
}

TEST(DwgStream, UnalignedBytesClearWhatFollowsInTheirLastByteButRawCharsKeepIt) {
  QVDB::BinaryData data(4, 0xFF);
  QVDwgStream s;
  s.OpenW(&data);
  s.WriteBool(false);
  const unsigned char block[2] = {0x00, 0x00};
  s.WriteBytes(block, 2);
  // One bit and two bytes end at bit 17. WriteBytes clears the other seven bits of the third byte,
  // while the fourth byte keeps its ones.
  EXPECT_EQ(bitString(data, 32), "0" + std::string(16, '0') + "0000000" + std::string(8, '1'));
  s.seek(0, QVDB::kSeekFromStart);
  QVDB::BinaryData other(3, 0xFF);
  s.OpenW(&other);
  s.WriteBool(false);
  s.WriteUInt8(0x00);
  // The single raw byte ends at bit 9, and the 15 bits after it keep their ones, also those in the
  // same byte.
  EXPECT_EQ(bitString(other, 24), "0" + std::string(8, '0') + std::string(15, '1'));
}

TEST(DwgStream, WritersGrowTheirArrayAndCloseToTheExactLength) {
  QVDB::BinaryData data;
  QVDwgStream s;
  s.OpenW(&data);
  for (int i = 0; i < 100000; ++i) {
    // The single bit before each number shifts the numbers against the byte borders, so the array
    // also has to grow in the middle of a value.
    s.WriteBool(i % 3 == 0);
    s.WriteInt32(i);
  }
  // Taken before Close, since the size expected below is this bit count rounded up to whole bytes.
  const long bits = s.tell();
  s.Close();
  EXPECT_EQ(data.size(), static_cast<unsigned>((bits + 7) / 8));

  QVDwgStream r;
  r.OpenR(&data);
  for (int i = 0; i < 100000; ++i) {
    ASSERT_EQ(r.ReadBool(), i % 3 == 0);
    ASSERT_EQ(r.ReadInt32(), i);
  }
}

// A writer emptied over an array that still holds an earlier record's bytes
// (its end set back to 0) writes over them: it closes to the bytes a fresh
// array gets, also where it grows past them or seeks back to patch.
TEST(DwgStream, AnEmptiedWriterOverOldBytesClosesToTheBytesOfAFreshArray) {
  const unsigned char block[5] = {0x12, 0x00, 0xFF, 0x80, 0x01};
  const struct {
    const char* name;
    std::function<void(QVDwgStream&)> write;
  } cases[] = {
      {"bits", [](QVDwgStream& s) {
         // Thirteen bits stop inside the second byte, so its last three bits must not keep what
         // the old array held there.
         for (int i = 0; i < 13; ++i)
           s.WriteBool(i % 3 == 0);
       }},
      {"unaligned bytes", [&](QVDwgStream& s) {
         s.WriteBool(true);
         s.WriteBytes(block, sizeof block);
         s.WriteBool(false);
       }},
      {"values", [](QVDwgStream& s) {
         s.WriteInt16(-2);
         s.WriteInt32(0);
         s.WriteDouble(0.0);
         s.WriteDouble(1.5);
         s.WriteUInt8(0);
       }},
      {"a patch after a seek back", [](QVDwgStream& s) {
         s.WriteBool(true);
         s.WriteInt32(0);
         s.WriteInt16(7);
         // The patch runs over bits already written, so the writer returns to the saved end before
         // it goes on; Close would otherwise cut at the patch. The result is compared with the
         // fresh array and not read back.
         const long end = s.tell();
         s.seek(1, QVDB::kSeekFromStart);
         s.WriteInt32(0x1234);
         s.seek(end, QVDB::kSeekFromStart);
         s.WriteBool(false);
       }},
      {"more than the old bytes", [](QVDwgStream& s) {
         // Of the 300 numbers 240 are negative and take the full 34 bits, about 1020 bytes
         // together. That passes the 24 bytes held and also the 512 the array had at first.
         for (int i = 0; i < 300; ++i) {
           s.WriteBool(i % 2 == 0);
           s.WriteInt32(i % 5 == 0 ? 0 : -i);
         }
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDB::BinaryData fresh;
    QVDwgStream s;
    s.OpenW(&fresh);
    c.write(s);
    s.Close();

    // Old bytes held, and room beyond them that is not held.
    QVDB::BinaryData old(512, 0xA5);
    old.resize(24);
    s.OpenW(&old);
    // OpenW counts the 24 old bytes as written, so the end bit starts at 192. Without this reset
    // the writes would be patches, which keep the old bits behind them.
    s.setStreamEndBit(0);
    c.write(s);
    s.Close();
    // Compares whole bytes, so the unused bits after the cursor in the last byte have to match
    // too, as does the length.
    EXPECT_EQ(bitString(old, 8 * old.size()), bitString(fresh, 8 * fresh.size()));
  }
}

TEST(DwgStream, EndBitsTakeTheRestAsALeftAlignedBlock) {
  const QVDB::BitBinaryData data = bitsFrom("111" + byteBits({0xA5}) + "10110");
  QVDwgStream s;
  s.OpenR(&data);
  s.InternalRdUInt3();
  QVDB::BitBinaryData block;
  // Three of the 16 bits are consumed, which leaves 13. The block starts at its own bit 0: 0xA5
  // fills the first byte, and 10110 padded with three zeros makes 0xB0.
  EXPECT_EQ(s.ReadEndBits(block), 13u);
  EXPECT_EQ(block.getBitSize(), 13u);
  ASSERT_EQ(block.size(), 2u);
  EXPECT_EQ(block[0], 0xA5);
  EXPECT_EQ(block[1], 0xB0);
  EXPECT_TRUE(s.isEof());
  // At the end of the stream the result is 0 and the block is emptied; it does not keep the 13
  // bits of the call before.
  EXPECT_EQ(s.ReadEndBits(block), 0u);
  EXPECT_EQ(block.getBitSize(), 0u);

  QVDB::BinaryData out;
  QVDwgStream w;
  w.OpenW(&out);
  w.WriteBool(true);
  // The 13 bits go in from bit 1, without alignment, and the cursor ends at 14 although the block
  // occupies two bytes.
  EXPECT_EQ(w.WriteEndBits(bitsFrom(byteBits({0xA5}) + "10110")), 13u);
  EXPECT_EQ(w.tell(), 14);
  EXPECT_EQ(bitString(out, 14), "1" + qvtest::packed(byteBits({0xA5})) + "10110");
}

// The bare stream is a file filer: its references carry the handle where an
// in-process filer would carry the stub's address, so no address reaches data.
TEST(DwgStream, ReferencesOfTheBareStreamCarryHandlesNotAddresses) {
  QVDbDatabase db(false, false);
  QVDbObjectId id;
  db.getAcDbObjectId(id, true, QVDbHandle(0x42), 0);
  QVDB::BinaryData out;
  QVDwgStream s;
  ASSERT_FALSE(s.carriesProcessAddresses());
  s.OpenW(&out);
  s.WriteHardOwnershipId(id);
  s.WriteSoftPointerId(QVDbObjectId::kNull);
  // A reference is a two-bit kind and 64 bits of identity, and the null id takes the same 66 bits
  // with an identity of 0.
  EXPECT_EQ(s.tell(), 2 * 66);
  s.Close();

  QVDwgStream r;
  r.OpenR(&out);
  EXPECT_EQ(r.InternalRdUInt2(), static_cast<unsigned>(QVDB::kHardOwnershipRef));
  std::uint64_t identity = 0;
  // The eight bytes are copied straight into the integer, so the comparison with 0x42 relies on a
  // little-endian host.
  r.ReadBytes(&identity, 8);
  EXPECT_EQ(identity, 0x42u);
  EXPECT_EQ(r.InternalRdUInt2(), static_cast<unsigned>(QVDB::kSoftPointerRef));
  r.ReadBytes(&identity, 8);
  EXPECT_EQ(identity, 0u);
}

TEST(DwgStream, WhatTheBareStreamDoesNotImplementSaysSo) {
  const QVDB::BitBinaryData data = bitsFrom(byteBits({0x40}));
  QVDwgStream s;
  s.OpenR(&data);
  QVDB::MaintenanceReleaseVersion release;
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"filerStatus", [&] { s.filerStatus(); }},
      {"setFilerStatus", [&] { s.setFilerStatus(QVDB::eOk); }},
      {"resetFilerStatus", [&] { s.resetFilerStatus(); }},
      {"extendedDwgMaintenanceReleaseVersion", [&] { s.extendedDwgMaintenanceReleaseVersion(release); }},
      {"ReadObjectId", [&] { s.ReadObjectId(nullptr); }},
      {"ReadSoftOwnershipId", [&] { s.ReadSoftOwnershipId(); }},
      {"ReadHardOwnershipId", [&] { s.ReadHardOwnershipId(); }},
      {"ReadHardPointerId", [&] { s.ReadHardPointerId(); }},
      {"ReadSoftPointerId", [&] { s.ReadSoftPointerId(); }},
  };
  for (const auto& [name, call] : cases) {
    // Each call has to log one line of its own on the "dev" channel, so the lines of the previous
    // case are removed first.
    qvtest::clearLoggedLines();
    EXPECT_EQ(failure<std::logic_error>(call), std::string("The method or operation '") + name + "' is not implemented.");
    EXPECT_EQ(qvtest::loggedLines("dev").size(), 1u) << name;
  }
  // One byte was there to read, so a cursor still at 0 shows that the read methods throw before
  // they take any bits.
  EXPECT_EQ(s.tell(), 0);
}

// ------------------------------------------------------------------ text

class DwgText : public ::testing::Test {
 protected:
  void SetUp() override {
    controller.SetDatabase(&db);
    QVDbDatabaseImpl::getImpl(&db)->setDWGCODEPAGE(QVDB::CODE_PAGE_ANSI_1252);
  }
  // Declared before the controller that refers to it, so it is destroyed after the controller.
  QVDbDatabase db{false, false};
  QVDbFilerController controller;
};

TEST_F(DwgText, EightBitTextIsInTheDrawingsCodePage) {
  EXPECT_EQ(db.getDWGCODEPAGE(), QVDB::CODE_PAGE_ANSI_1252);
  QVDB::BinaryData out;
  QVDwgStream s;
  s.setController(&controller);
  s.OpenW(&out);
  s.WriteString(L"\u00E9t\u00E9");
  // Each accented letter is the one byte 0xE9 in code page 1252, so the count is 3; in UTF-8 the
  // same text would take 5 bytes.
  EXPECT_EQ(bitString(out, s.tell()), qvtest::packed("01" + byteBits({3, 0xE9, 't', 0xE9})));
  s.Close();
  QVDwgStream r;
  r.setController(&controller);
  r.OpenR(&out);
  EXPECT_EQ(r.ReadString(), QVDB::String(L"\u00E9t\u00E9"));
}

TEST_F(DwgText, EightBitTextEndsAtItsFirstZeroButUsesAllItsBytes) {
  const QVDB::BitBinaryData data = bitsFrom("01" + byteBits({4, 'a', 'b', 0, 'c'}) + "01" + byteBits({9}));
  QVDwgStream s;
  s.setController(&controller);
  s.OpenR(&data);
  EXPECT_EQ(s.ReadString(), QVDB::String(L"ab"));
  // Reads 9 only if the text used up all four counted bytes, including the zero and the 'c' that
  // are not in the result.
  EXPECT_EQ(s.ReadInt16(), 9);
}

TEST_F(DwgText, EightBitCountsAreUnsigned) {
  // 40000 bytes: a signed count would be negative.
  QVDB::BinaryData out;
  QVDwgStream w;
  w.setController(&controller);
  w.OpenW(&out);
  // As a 16-bit pattern 40000 is the short -25536. The text is put together by hand, count and
  // then bytes, so the reader is tested without WriteString.
  w.WriteInt16(static_cast<short>(40000));
  const std::string text(40000, 'x');
  w.WriteBytes(text.data(), 40000);
  w.WriteBool(true);
  w.Close();
  QVDwgStream r;
  r.setController(&controller);
  r.OpenR(&out);
  EXPECT_EQ(r.ReadString().length(), 40000u);
  EXPECT_TRUE(r.ReadBool());
}

TEST_F(DwgText, EightBitTextsBeyondTheCountAreCutToWholeCharacters) {
  for (const auto& [chars, expected] : {std::pair<unsigned long, unsigned long>{65535, 65535}, {70000, 65535}}) {
    QVDB::String text(chars, L'\u00E9');
    qvtest::clearLoggedLines();
    QVDB::BinaryData out;
    QVDwgStream w;
    w.setController(&controller);
    w.OpenW(&out);
    w.WriteString(text);
    // A marker after the text: it reads back as 77 only if the count written agrees with the bytes
    // written, also after a cut.
    w.WriteInt16(77);
    w.Close();
    // A text of exactly 65535 bytes fits and logs nothing; the longer one is cut and reported with
    // one line.
    EXPECT_EQ(qvtest::loggedLines("core").size(), chars > 65535 ? 1u : 0u);
    QVDwgStream r;
    r.setController(&controller);
    r.OpenR(&out);
    EXPECT_EQ(r.ReadString(), QVDB::String(expected, L'\u00E9'));
    EXPECT_EQ(r.ReadInt16(), 77);
  }
}

// Without a database the bytes are UTF-8 here: a character may take two.
TEST(DwgTextUtf8, CutsCountBytesNotCharacters) {
  // Copied into a string because a later setlocale call may overwrite the text it returned. The
  // locale belongs to the whole process, so it is put back at the end for the tests that follow.
  const std::string previous = std::setlocale(LC_CTYPE, nullptr);
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr)
    GTEST_SKIP() << "locale C.UTF-8 is not available";
  // Two bytes for each character make 80000, more than the count can hold, although 40000
  // characters would fit.
  QVDB::String text(40000, L'\u00E9');
  QVDB::BinaryData out;
  QVDwgStream w;
  w.OpenW(&out);
  w.WriteString(text);
  w.WriteInt16(77);
  w.Close();
  QVDwgStream r;
  r.OpenR(&out);
  // 32767 characters are 65534 bytes; one more would not fit.
  EXPECT_EQ(r.ReadString(), QVDB::String(32767, L'\u00E9'));
  EXPECT_EQ(r.ReadInt16(), 77);
  std::setlocale(LC_CTYPE, previous.c_str());
}

TEST(DwgWideText, TextsBeyondTheCountAreCutToWholeCharacters) {
  QVDB::String pairAtTheEnd(65534, L'a');
  // One wide character in the string, but a surrogate pair of two units in UTF-16, so the text
  // needs 65534 + 2 = 65536 units, one more than the count allows.
  pairAtTheEnd.push_back(L'\U0001F600');
  const struct {
    QVDB::String text;
    QVDB::String expected;
  } cases[] = {
      {QVDB::String(65535, L'a'), QVDB::String(65535, L'a')},
      {QVDB::String(70000, L'a'), QVDB::String(65535, L'a')},
      // The pair would need units 65535 and 65536: it goes as a whole.
      {pairAtTheEnd, QVDB::String(65534, L'a')},
  };
  for (const auto& c : cases) {
    QVDB::BinaryData out;
    QVDwgR21Stream w;
    w.OpenW(&out);
    w.WriteString(c.text);
    w.WriteInt16(77);
    w.Close();
    QVDwgR21Stream r;
    r.OpenR(&out);
    // Compared inside EXPECT_TRUE, which keeps texts of 65000 characters out of a failure message.
    EXPECT_TRUE(r.ReadString() == c.expected);
    EXPECT_EQ(r.ReadInt16(), 77);
  }
}

TEST(DwgWideText, ACountBeyondTheDataFailsBeforeAnythingIsRead) {
  // The count 0xFFFF asks for 65535 units of two bytes, while the data holds a single unit.
  const QVDB::BitBinaryData data = bitsFrom("00" + byteBits({0xFF, 0xFF, 'a', 0}));
  QVDwgR21Stream s;
  s.OpenR(&data);
  EXPECT_EQ(failure<std::logic_error>([&] { s.ReadString(); }), "Error_DwgObjectImproperlyRead()");
}

// ------------------------------------------------- extended data items

class ExtendedDataItem : public ::testing::Test {
 protected:
  void TearDown() override { relRb(head); }

  // Writes with `write`, reads one item after `head` and returns it.
  resbuf* readItem(const std::function<void(QVDwgStream&)>& write) {
    out = QVDB::BinaryData();
    QVDwgStream w;
    w.OpenW(&out);
    write(w);
    // Saved before Close because the array only keeps whole bytes. The reader must stop at this
    // very bit, which shows that it took all of the item and none of the padding.
    bits = w.tell();
    w.Close();
    QVDwgStream r;
    r.OpenR(&out);
    r.readResBuf(head);
    EXPECT_EQ(r.tell(), bits);
    // A new item is linked directly behind head, so this is the one just read. When readResBuf
    // throws, the exception passes through to the caller.
    return head->next;
  }

  resbuf* head = newRb(1001);
  QVDB::BinaryData out;
  long bits = 0;
};

TEST_F(ExtendedDataItem, EachValueTypeIsReadIntoANewLinkedItem) {
  resbuf* rb = readItem([](QVDwgStream& s) {
    s.WriteInt16(1000);
    s.WriteString(L"text");
  });
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->restype, 1000);
  EXPECT_EQ(*ResBufHelper::getString(rb), QVDB::String(L"text"));

  rb = readItem([](QVDwgStream& s) {
    s.WriteInt16(1070);
    s.WriteInt16(-3);
  });
  EXPECT_EQ(rb->restype, 1070);
  EXPECT_EQ(ResBufHelper::getInt16(rb), -3);
  // The earlier item follows the new one.
  ASSERT_NE(rb->next, nullptr);
  EXPECT_EQ(rb->next->restype, 1000);

  // Each row gives a group code, the writer for its value and the check of the item read. The code
  // decides how the value is coded, so the writer has to use the matching call.
  const struct {
    int code;
    std::function<void(QVDwgStream&)> value;
    std::function<void(const resbuf*)> check;
  } cases[] = {
      {290, [](QVDwgStream& s) { s.WriteBool(true); }, [](const resbuf* r) { EXPECT_TRUE(ResBufHelper::getBool(r)); }},
      {280, [](QVDwgStream& s) { s.WriteInt8(-5); }, [](const resbuf* r) { EXPECT_EQ(ResBufHelper::getInt8(r), -5); }},
      {1071, [](QVDwgStream& s) { s.WriteInt32(-70000); },
       [](const resbuf* r) { EXPECT_EQ(ResBufHelper::getInt32(r), -70000); }},
      {1040, [](QVDwgStream& s) { s.WriteDouble(2.5); },
       [](const resbuf* r) { EXPECT_EQ(ResBufHelper::getDouble(r), 2.5); }},
      {50, [](QVDwgStream& s) { s.WriteDouble(0.5); },
       [](const resbuf* r) { EXPECT_EQ(ResBufHelper::getDouble(r), 0.5); }},
      {1010, [](QVDwgStream& s) { s.WritePoint3d(QVGePoint3d(1, 2, 3)); },
       [](const resbuf* r) { EXPECT_EQ(ResBufHelper::get3DPoint(r), QVGePoint3d(1, 2, 3)); }},
      {1004,
       [](QVDwgStream& s) {
         // A binary chunk is its length as a 32-bit number, followed by that many bytes.
         s.WriteInt32(3);
         const unsigned char b[] = {7, 8, 9};
         s.WriteBytes(b, 3);
       },
       [](const resbuf* r) {
         const QVDB::BinaryData* b = ResBufHelper::getBinaryData(r);
         // Inside a lambda a failed ASSERT leaves just the lambda; the loop below goes on with the
         // next row.
         ASSERT_NE(b, nullptr);
         ASSERT_EQ(b->size(), 3u);
         EXPECT_EQ((*b)[2], 9);
       }},
      {1003, [](QVDwgStream& s) { s.WriteString(L"0"); },
       [](const resbuf* r) { EXPECT_EQ(*ResBufHelper::getString(r), QVDB::String(L"0")); }},
      {320, [](QVDwgStream& s) { s.WriteDbHandle(0x1F); },
       [](const resbuf* r) { EXPECT_EQ(ResBufHelper::getHandle(r), QVDbHandle(0x1F)); }},
      {160, [](QVDwgStream& s) { s.WriteInt64(0x123456789ll); },
       [](const resbuf* r) { EXPECT_EQ(ResBufHelper::getInt64(r), 0x123456789ll); }},
      // No value: the codes of no type in -6..0.
      {-3, [](QVDwgStream&) {}, [](const resbuf* r) { EXPECT_EQ(r->resval.rptr, nullptr); }},
      {-6, [](QVDwgStream&) {}, [](const resbuf* r) { EXPECT_EQ(r->resval.rptr, nullptr); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    rb = readItem([&](QVDwgStream& s) {
      // The code goes in front as a 16-bit number, and negative codes such as -3 come back with
      // their sign.
      s.WriteInt16(static_cast<short>(c.code));
      c.value(s);
    });
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->restype, c.code);
    c.check(rb);
  }
}

TEST_F(ExtendedDataItem, AColourItemOwnsItsColour) {
  QVCmColor color;
  color.setColor(0xC2102030u);
  color.setNames(L"C", L"B");
  const resbuf* rb = readItem([&](QVDwgStream& s) {
    s.WriteInt16(5011);
    color.dwgOut(&s);
  });
  ASSERT_NE(rb, nullptr);
  ASSERT_NE(rb->resval.rptr, nullptr);
  // The writer and the reader are gone once readItem has returned, so the colour compared here has
  // to be held by the item itself.
  EXPECT_EQ(*static_cast<const QVCmColor*>(rb->resval.rptr), color);
}

TEST_F(ExtendedDataItem, WithoutANodeTheItemIsReadAndDropped) {
  QVDB::BinaryData data;
  QVDwgStream w;
  w.OpenW(&data);
  w.WriteInt16(1000);
  w.WriteString(L"gone");
  w.WriteInt16(1070);
  w.WriteInt16(1);
  w.Close();
  QVDwgStream r;
  r.OpenR(&data);
  // The first item is still consumed in full, its text included. Otherwise the next call would not
  // find code 1070 at the cursor.
  r.readResBuf(nullptr);
  r.readResBuf(head);
  ASSERT_NE(head->next, nullptr);
  EXPECT_EQ(head->next->restype, 1070);
}

TEST_F(ExtendedDataItem, BadCodesAndReferencesOnTheBareStreamFailWithoutAnItem) {
  EXPECT_EQ(failure<std::logic_error>([&] {
              readItem([](QVDwgStream& s) { s.WriteInt16(5012); });
            }),
            "eInvalidGroupCode");
  EXPECT_EQ(failure<std::logic_error>([&] {
              readItem([](QVDwgStream& s) { s.WriteInt16(30000); });
            }),
            "eInvalidGroupCode");
  EXPECT_EQ(failure<std::logic_error>([&] {
              readItem([](QVDwgStream& s) {
                // Code 330 is a reference and is read through ReadSoftPointerId, which the bare
                // stream does not implement, so that method's error comes out of readResBuf.
                s.WriteInt16(330);
                s.WriteDbHandle(1);
              });
            }),
            "The method or operation 'ReadSoftPointerId' is not implemented.");
  // Checked after the failures because an item linked before its value was read would stay in the
  // list half filled.
  EXPECT_EQ(head->next, nullptr);
  // A chunk longer than the data fails before anything is taken.
  EXPECT_EQ(failure<std::logic_error>([&] {
              readItem([](QVDwgStream& s) {
                s.WriteInt16(1004);
                // A length of -1 gets the same error as one that is too long, and no item is
                // linked.
                s.WriteInt32(-1);
              });
            }),
            "Error_DwgObjectImproperlyRead()");
  EXPECT_EQ(head->next, nullptr);
}

}  // namespace
