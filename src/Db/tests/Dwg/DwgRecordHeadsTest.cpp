// Real AC1014 to AC1032 drawings: every record of the object map opens in
// the record stream of its version, places its sub-streams (data size, text
// block, handle stream) and reads its object type and its handle, which is
// the map's; the first reference of its handle stream decodes.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DwgStreams.h>

#include "QvTestData.h"
#include "support/DwgSections.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Modular short: 15 value bits per little-endian word, bit 15 continues.
bool modularShort(const Bytes& b, size_t& at, std::uint64_t& value) {
  // Cleared first because the loop ORs bits in; the caller's old number would otherwise show
  // through.
  value = 0;
  // At most five words, at shifts 0 to 60. The words 0x8001 0x0002 give 1 + (2 << 15) = 65537.
  for (unsigned shift = 0; shift < 75; shift += 15) {
    // Checked before each word, so a frame cut off by the end of the data returns false. The
    // position then stays after the words already taken.
    if (at + 2 > b.size())
      return false;
    const unsigned word = b[at] | b[at + 1] << 8;
    at += 2;
    value |= static_cast<std::uint64_t>(word & 0x7FFF) << shift;
    if ((word & 0x8000) == 0)
      return true;
  }
  return false;
}

// Modular char, unsigned: 7 value bits per byte, bit 7 continues.
bool modularChar(const Bytes& b, size_t& at, std::uint64_t& value) {
  value = 0;
  // At most ten bytes, at shifts 0 to 63. The bytes 0x85 0x01 give 5 + (1 << 7) = 133.
  for (unsigned shift = 0; shift < 64; shift += 7) {
    if (at >= b.size())
      return false;
    const unsigned byte = b[at++];
    value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0)
      return true;
  }
  return false;
}

class DwgRecordHeads : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(DwgRecordHeads, EveryRecordOpensWithTheMapsHandle) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  qvtest::DwgSections sections;
  std::string error;
  ASSERT_TRUE(qvtest::readDwgSections(d.fullPath(), sections, error)) << error;
  const std::vector<qvtest::MapEntry> map = qvtest::objectMap(sections.handles);
  // An empty map would let the loop below pass without opening a single record.
  ASSERT_FALSE(map.empty());

  const int v = sections.version;
  QVDbDatabase db(false, false);
  QVDbFilerController controller;
  controller.SetDatabase(&db);
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(v));
  std::unique_ptr<QVDwgFileSplitStream> s;
  if (v <= 25)
    s = std::make_unique<QVDwgFileSplitStream>();
  else if (v <= 27)
    s = std::make_unique<QVDwgR21FileSplitStream>();
  else
    s = std::make_unique<QVDwgR24FileSplitStream>();

  int failures = 0;
  unsigned references = 0;
  for (const qvtest::MapEntry& entry : map) {
    const std::string where = "record of handle " + std::to_string(entry.handle) + " at " + std::to_string(entry.offset);
    size_t at = static_cast<size_t>(entry.offset);
    std::uint64_t size = 0;
    std::uint64_t handleBits = 0;
    // The order matters. A negative offset is refused before its size_t form is used, and a
    // successful read leaves the position within the data, so the subtraction at the end cannot
    // wrap. The handle bit count is part of the frame only from version 28; before that it stays
    // 0.
    if (entry.offset < 0 || !modularShort(sections.objects, at, size) ||
        (v >= 28 && !modularChar(sections.objects, at, handleBits)) || size > sections.objects.size() - at) {
      ADD_FAILURE() << where << ": no record frame";
      // The sixth failure ends the loop, so one bad drawing does not flood the log. Exceptions
      // further down share this counter.
      if (++failures > 5)
        break;
      continue;
    }
    QVDB::BinaryData record;
    // Only the record body is copied, without the frame in front of it, so bit positions in the
    // stream count from the body's first byte.
    record.resize(static_cast<unsigned>(size));
    std::copy(sections.objects.begin() + static_cast<long>(at), sections.objects.begin() + static_cast<long>(at + size),
              record.data());
    try {
      s->OpenR(&record, &controller);
      QVDbObjectId id;
      db.getAcDbObjectId(id, true, QVDbHandle(entry.handle), 0);
      s->setCurrentObject(static_cast<QVDbStub*>(id));
      if (v >= 28) {
        // The handle stream takes the last handleBits bits of the body: with 100 bytes and 60
        // handle bits it starts at bit 740.
        s->setIdStreamPos(8 * size - handleBits);
        s->ReadInitData();
      }
      const unsigned short type = s->ReadDwgType();
      // Here the init data follows the object type, whereas from version 28 it is read before the
      // type.
      if (v >= 22 && v <= 27)
        s->ReadInitData();
      EXPECT_GT(type, 0) << where;
      EXPECT_EQ(s->ReadDbHandle(), QVDbHandle(entry.handle)) << where;
      // The data ends before the text block and the handles.
      EXPECT_LE(static_cast<std::uint64_t>(s->tell()), s->streamEndBit()) << where;
      if (v >= 22) {
        EXPECT_LE(s->streamEndBit(), s->idStreamPos()) << where;
        QVDwgFileStream& handles = s->handleStream();
        // A reference takes at least one byte, holding its code and counter, so with fewer than
        // eight bits left there is none to read.
        if (handles.streamEndBit() >= static_cast<std::uint64_t>(handles.tell()) + 8) {
          s->ReadSoftPointerId();
          ++references;
        }
      }
      s->Close();
    } catch (const std::exception& e) {
      ADD_FAILURE() << where << ": " << e.what();
      if (++failures > 5)
        break;
    }
  }
  // References are counted only from version 22. The check proves that the branch above really ran
  // for this drawing.
  if (v >= 22) {
    EXPECT_GT(references, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Drawings, DwgRecordHeads,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions(
                             "DWG", {"AC1014", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"})),
                         qvtest::DrawingName());

}  // namespace
