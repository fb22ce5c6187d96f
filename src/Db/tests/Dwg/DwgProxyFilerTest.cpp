// The proxy filer: a proxy's kept bits, text and references handed to an
// object of the real class in memory, in the proxy data's version.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DwgProxyFiler.h>
#include <QV/Db/DwgStreams.h>

#include "Database/DatabaseImpl.h"
#include "Dxf/ProxyStuff.h"
#include "support/BitStrings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using qvtest::bitString;
using qvtest::byteBits;
using qvtest::packed;

// These tests write values through a proxy filer into memory blocks, then read them back or
// compare the bits. Values go into the main bit block, text goes there or into a second block, and
// references go into a list inside the filer itself. The proxy's data version picks the encoding.
// A filer is opened for writing or reading with OpenW or OpenR, and the reads must follow the
// order of the writes.
class ProxyFiler : public ::testing::Test {
 protected:
  // The true argument makes an id for a handle the database does not know yet, so no object is
  // needed. Tests compare ids from separate calls, so one handle must give the same id each time.
  QVDbObjectId idOf(std::uint64_t handle) {
    QVDbObjectId id;
    db.getAcDbObjectId(id, true, QVDbHandle(handle), 0);
    return id;
  }
  // Each test calls this before it constructs the filer that depends on the version.
  void saved(QVDB::AcDbDwgVersion version, int maintenance) {
    proxy.setDataVersion(version);
    proxy.setMaintenanceVersion(maintenance);
  }

  QVDbDatabase db{false, false};
  QVProxyStuff proxy;
};

TEST_F(ProxyFiler, ReportsTheProxyDataVersionAndItsDatabase) {
  saved(QVDB::kDHL_1015, 14);
  QVDwgProxyFiler f(&db, &proxy);
  EXPECT_EQ(f.filerType(), QVDB::kFileFiler);
  EXPECT_EQ(f.database(), &db);
  // Starts at a value other than 14, so the later match can only come from the call.
  QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
  EXPECT_EQ(f.DwgVersion(&maintenance), QVDB::kDHL_1015);
  EXPECT_EQ(maintenance, 14);
  // The maintenance argument is optional: null still yields the version.
  EXPECT_EQ(f.DwgVersion(nullptr), QVDB::kDHL_1015);
  EXPECT_EQ(f.DwgVersion(), QVDB::kDHL_1015);
  QVDB::AcDbDwgVersion version;
  EXPECT_EQ(f.dwgVersion(version, maintenance), QVDB::eOk);
  EXPECT_EQ(version, QVDB::kDHL_1015);
}

TEST_F(ProxyFiler, ReferencesTravelInAListInTheOrderWritten) {
  saved(QVDB::kDHL_1032, 0);
  QVDB::BitBinaryData block;
  QVDwgProxyFiler f(&db, &proxy);
  f.OpenW(&block, nullptr);
  f.WriteHardPointerId(idOf(1));
  f.WriteSoftOwnershipId(idOf(2));
  f.WriteHardOwnershipId(idOf(3));
  f.WriteSoftPointerId(QVDbObjectId::kNull);
  // Nothing goes into the bits.
  EXPECT_EQ(f.tell(), 0);
  // Reading while open for writing throws even though four entries are already listed.
  EXPECT_THROW(f.ReadHardPointerId(), std::out_of_range);
  f.Close();
  EXPECT_EQ(block.getBitSize(), 0u);
  // The null reference takes a slot of its own; dropping it would shift every later read by one.
  ASSERT_EQ(f.references().size(), 4u);
  EXPECT_EQ(f.references()[1].getRefType(), QVDB::kSoftOwnershipRef);

  f.OpenR(&block, nullptr);
  // Any read takes the next entry, whatever kind it was written as.
  EXPECT_EQ(f.ReadSoftPointerId(), idOf(1));
  EXPECT_EQ(f.ReadHardPointerId(), idOf(2));
  QVDbObjectId id;
  // Preset to a different kind, so the check below proves that the stored kind is handed back.
  QVDB::ReferenceType kind = QVDB::kSoftPointerRef;
  f.ReadObjectIdRef(id, &kind);
  EXPECT_EQ(id, idOf(3));
  EXPECT_EQ(kind, QVDB::kHardOwnershipRef);
  EXPECT_EQ(f.ReadSoftOwnershipId(), QVDbObjectId::kNull);
  // Written out by hand because EXPECT_THROW cannot check the message text.
  try {
    f.ReadHardOwnershipId();
    FAIL() << "read past the list";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Out of range");
  }
  // The index stays: the failure repeats.
  EXPECT_THROW(f.ReadObjectIdRef(id, nullptr), std::out_of_range);

  // A new read starts over; a new write empties the list.
  f.OpenR(&block, nullptr);
  EXPECT_EQ(f.ReadHardOwnershipId(), idOf(1));
  f.OpenW(&block, nullptr);
  EXPECT_TRUE(f.references().empty());
  f.Close();
}

TEST_F(ProxyFiler, ObjectDataRoundTripsInTheProxyVersion) {
  // The accented letter is a single byte in this code page, so the eight-bit text form can hold
  // it.
  QVDbDatabaseImpl::getImpl(&db)->setDWGCODEPAGE(QVDB::CODE_PAGE_ANSI_1252);
  for (QVDB::AcDbDwgVersion version : {QVDB::kDHL_1014, QVDB::kDHL_1015, static_cast<QVDB::AcDbDwgVersion>(25)}) {
    SCOPED_TRACE(version);
    saved(version, 0);
    QVDB::BitBinaryData block;
    QVDwgProxyFiler w(&db, &proxy);
    w.OpenW(&block, nullptr);
    w.WriteInt16(300);
    w.WriteString(L"na\u00EFve");
    w.WriteThickness(0.0);
    w.WriteHardOwnershipId(idOf(0x40));
    w.WriteExtrusion(QVGeVector3d(0, 0, 1));
    w.WriteBool(true);
    const long bits = w.tell();
    w.Close();
    EXPECT_EQ(block.getBitSize(), static_cast<unsigned long>(bits));

    // The same filer reads: the references stay in its list.
    QVDwgProxyFiler& r = w;
    // Stays empty because the write had no text block: the string must come from the main bits.
    QVDB::BitBinaryData noText;
    r.OpenR(&block, &noText);
    EXPECT_EQ(r.ReadInt16(), 300);
    EXPECT_TRUE(r.ReadString() == QVDB::String(L"na\u00EFve"));
    EXPECT_EQ(r.ReadThickness(), 0.0);
    EXPECT_EQ(r.ReadHardOwnershipId(), idOf(0x40));
    EXPECT_EQ(r.ReadExtrusion(), QVGeVector3d(0, 0, 1));
    EXPECT_TRUE(r.ReadBool());
    EXPECT_TRUE(r.isEof());
    r.Close();
  }
}

TEST_F(ProxyFiler, ThicknessFollowsTheVersionTheDataWasSavedWith) {
  // As a plain bit double, zero is the two-bit code 10. The 2000 form spends one bit, 1, on a zero
  // thickness.
  for (auto [version, bits] : {std::pair<QVDB::AcDbDwgVersion, std::string>{QVDB::kDHL_1014, "10"},
                               {QVDB::kDHL_1015, "1"}}) {
    saved(version, 0);
    QVDB::BitBinaryData block;
    QVDwgProxyFiler w(&db, &proxy);
    w.OpenW(&block, nullptr);
    w.WriteThickness(0.0);
    w.Close();
    EXPECT_EQ(bitString(block, block.getBitSize()), bits);
  }
  // Stored plain, as a 2000 file would not: a version-21 reader takes a BD.
  saved(QVDB::kDHL_1014, 0);
  // Code 00 announces a full eight-byte double, low byte first; the ending bytes 10 40 (hex) make
  // it 4.0. The 2000 form would take the first 0 as its own flag and start the double one bit
  // late.
  QVDB::BitBinaryData plain = qvtest::bitsFrom("00" + byteBits({0, 0, 0, 0, 0, 0, 0x10, 0x40}));
  QVDwgProxyFiler r(&db, &proxy);
  r.OpenR(&plain, nullptr);
  EXPECT_EQ(r.ReadThickness(), 4.0);
}

TEST_F(ProxyFiler, TextOf2007AndLaterIsKeptApart) {
  saved(QVDB::kDHL_1024, 0);
  QVDB::BitBinaryData block;
  QVDB::BitBinaryData strings;
  QVDwgProxyFiler w(&db, &proxy);
  w.OpenW(&block, &strings);
  w.WriteInt16(7);
  w.WriteString(L"\U0001F600 wide");
  w.WriteInt16(8);
  w.Close();
  // Each small integer takes a two-bit code and one byte, so 10 + 10 = 20; the string between them
  // adds nothing here.
  EXPECT_EQ(block.getBitSize(), 20u);
  // The text block keeps its written length.
  EXPECT_EQ(strings.getBitSize(), packed("01" + byteBits({7})).size() + 7 * 16);

  // A fresh filer can read this data because it holds no references; those would have stayed in
  // the writer's list.
  QVDwgProxyFiler r(&db, &proxy);
  r.OpenR(&block, &strings);
  EXPECT_EQ(r.ReadInt16(), 7);
  EXPECT_TRUE(r.ReadString() == QVDB::String(L"\U0001F600 wide"));
  EXPECT_EQ(r.ReadInt16(), 8);
  r.Close();
}

TEST_F(ProxyFiler, KeptDataOfA2007RecordSplitsIntoBitsAndText) {
  // The data and text of a proxy record as a 2007 file keeps them: the text
  // block ends the data.
  QVDbFilerController controller;
  controller.setDwgVersion(QVDB::kDHL_1021);
  QVDB::BinaryData record, ids, texts;
  QVDwgR21FileSplitStream s;
  s.OpenW(&record, &ids, &texts, &controller);
  s.WriteInt32(12345);
  s.WriteString(L"kept");
  s.WriteBool(true);
  s.Close();
  QVDB::BitBinaryData data;
  static_cast<QVDB::BinaryData&>(data) = record;
  // The assignment above goes through the base class and brings over the bytes alone. The exact
  // bit length must be set before the split, since the text is located from the end of the data.
  data.setBitSize(static_cast<unsigned long>(s.idStreamPos()));
  QVDB::BitBinaryData strings;
  QVDwgR21FileSplitStream::extractStrData(data, strings);
  // After the split only the values remain: 12345 does not fit in a byte, so it takes a two-bit
  // code plus 32 bits, and the bool adds one.
  EXPECT_EQ(data.getBitSize(), 34u + 1u);

  saved(QVDB::kDHL_1021, 0);
  QVDwgProxyFiler r(&db, &proxy);
  r.OpenR(&data, &strings);
  EXPECT_EQ(r.ReadInt32(), 12345);
  EXPECT_TRUE(r.ReadString() == QVDB::String(L"kept"));
  EXPECT_TRUE(r.ReadBool());
  EXPECT_TRUE(r.isEof());
}

TEST_F(ProxyFiler, AnEmptyTextBlockMeansEightBitTextInTheBits) {
  saved(QVDB::kDHL_1021, 0);
  QVDbDatabaseImpl::getImpl(&db)->setDWGCODEPAGE(QVDB::CODE_PAGE_ANSI_1252);
  // A short length of 2 (code 01, then one byte) followed by one byte per character.
  QVDB::BitBinaryData block = qvtest::bitsFrom("01" + byteBits({2, 'o', 'k'}));
  QVDB::BitBinaryData empty;
  QVDwgProxyFiler r(&db, &proxy);
  r.OpenR(&block, &empty);
  EXPECT_TRUE(r.ReadString() == QVDB::String(L"ok"));
}

TEST_F(ProxyFiler, ReopeningWithoutCloseLosesNothing) {
  saved(QVDB::kDHL_1032, 0);
  // Declared before the filer so that they outlive it: the filer is still open when the test ends,
  // and locals are destroyed in reverse order.
  QVDB::BitBinaryData block, strings;
  QVDwgProxyFiler f(&db, &proxy);
  f.OpenW(&block, &strings);
  f.WriteString(L"a");
  // Opening again starts the output over, so the read below finds "b" first and not "a".
  f.OpenW(&block, &strings);
  f.WriteString(L"b");
  f.Close();
  f.OpenR(&block, &strings);
  f.OpenR(&block, &strings);
  EXPECT_TRUE(f.ReadString() == QVDB::String(L"b"));
  // Destruction deletes the text stream of the open still running.
}

}  // namespace
