// The DWG record of the modeler geometry: the ACIS data block (SAT blocks
// with the file's character rule, SAB data up to its end marker), the
// wireframe cache, the materials from 26 and the revision GUID from 30, the
// body in the data-storage records from 30, and damaged records.
#include <QV/Db/Db3dSolid.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/Db/MemoryStream.h>
#include <QV/Db/RWBinaryRamBuf.h>
#include <QV/Db/RWStream.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "Solids/Db3dSolidImpl.h"
#include "Solids/DbSurfaceImpl.h"
#include "support/EntityRecords.h"
#include "support/RecordStreams.h"
#include "support/RecordingDwgFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using qvtest::EntityDrawing;

QVDB::BinaryData binary(const Bytes& bytes) {
  QVDB::BinaryData data;
  for (unsigned char byte : bytes)
    data.push_back(byte);
  return data;
}

Bytes bytesOf(const QVDB::BinaryData& data) { return Bytes(data.begin(), data.end()); }

Bytes text(const std::string& value) { return Bytes(value.begin(), value.end()); }

// SAB data of a version: header, version, some records, the end marker.
Bytes sab(std::uint32_t version, bool asmMarker, const Bytes& tail = {}) {
  Bytes bytes = text(asmMarker ? "ASM BinaryFile4" : "ACIS BinaryFile");
  for (int shift = 0; shift < 32; shift += 8)
    bytes.push_back(static_cast<unsigned char>(version >> shift));
  for (unsigned char byte : {0x0D, 0x04, 0x62, 0x6F, 0x64, 0x79, 0x0C, 0xFF, 0xFF, 0xFF, 0xFF})
    bytes.push_back(byte);
  const Bytes end = asmMarker ? Bytes{0x03, 0x45, 0x6E, 0x64, 0x0E, 0x02, 0x6F, 0x66, 0x0E, 0x03,
                                      0x41, 0x53, 0x4D, 0x0D, 0x04, 0x64, 0x61, 0x74, 0x61}
                              : Bytes{0x03, 0x45, 0x6E, 0x64, 0x0E, 0x02, 0x6F, 0x66, 0x0E, 0x04,
                                      0x41, 0x43, 0x49, 0x53, 0x0D, 0x04, 0x64, 0x61, 0x74, 0x61};
  bytes.insert(bytes.end(), end.begin(), end.end());
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

Bytes withoutLast(Bytes bytes) {
  bytes.pop_back();
  return bytes;
}

QVDbModelerGeometryImpl* modelerOf(QVDbObject* object) {
  return dynamic_cast<QVDbModelerGeometryImpl*>(QVDbObjectImpl::getImpl(object));
}

QVWire wire(std::uint8_t type, unsigned points, bool withTransform) {
  QVWire made;
  made.type = type;
  made.selectionMarker = 17;
  made.acisIndex = 4;
  made.color.setColorIndex(3);
  for (unsigned i = 0; i < points; ++i)
    made.points.push_back(QVGePoint3d(i, 2.0 * i, -1.0));
  if (withTransform) {
    auto transform = std::make_shared<QVWire::Transform>();
    transform->xAxis = QVGeVector3d(1, 0, 0);
    transform->yAxis = QVGeVector3d(0, 1, 0);
    transform->zAxis = QVGeVector3d(0, 0, 1);
    transform->translation = QVGeVector3d(5, 6, 7);
    transform->scale = 2.5;
    transform->hasReflection = true;
    made.transform = transform;
  }
  return made;
}

class ModelerGeometryDwg : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::clearLoggedLines(); }

  QVDb3dSolid* addSolid(const Bytes& body, bool binary) {
    auto* solid = new QVDb3dSolid;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, solid, drawing.modelSpace), QVDB::eOk);
    QVDbModelerGeometryImpl::BinaryAcis acis;
    acis.bytes = ::binary(body);
    acis.binary = binary;
    modelerOf(solid)->setAcis(acis);
    return solid;
  }
  // A solid of the drawing to read into.
  QVDb3dSolid* fresh() { return addSolid({}, true); }

  // A reader over fields written by `fields` for `version`.
  std::unique_ptr<QVDwgFileSplitStream> fields(int version,
                                               const std::function<void(QVDwgFileSplitStream&)>& write) {
    m_record = qvtest::writeRecord(drawing.db, version, write);
    return qvtest::readRecord(m_record, drawing.controller(version));
  }

  QVDataStorage::QvDsRecordsSet& records() { return QVDbDatabaseImpl::getImpl(&drawing.db)->dsRecordsSet(); }

  EntityDrawing drawing;

 private:
  qvtest::Record m_record;
};

TEST_F(ModelerGeometryDwg, AnEmptyBodyIsOneBitAndReadsNothingMore) {
  for (int version : {21, 23, 25, 27, 29}) {
    SCOPED_TRACE(version);
    QVDb3dSolid* solid = fresh();
    const qvtest::Record record = qvtest::entityRecord(drawing, *solid, version);
    auto s = qvtest::kindFields(drawing, record);
    EXPECT_TRUE(s->ReadBool());
    // No wireframe.
    EXPECT_FALSE(s->ReadBool());
    if (version >= 26) {
      EXPECT_EQ(s->ReadInt32(), 0);
    }
    EXPECT_EQ(s->ReadInt32(), qvtest::kRecordSentinel);
    bool whole = false;
    EXPECT_EQ(qvtest::readEntityRecord(drawing, record, *fresh(), &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
  }
}

TEST_F(ModelerGeometryDwg, SatTextGoesInBlocksOfAtMost4096Bytes) {
  const struct {
    unsigned size;
    std::vector<unsigned> blocks;
  } cases[] = {{2, {2}}, {4095, {4095}}, {4096, {4096}}, {4097, {4096, 1}}, {9000, {4096, 4096, 808}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    Bytes body(c.size, 'A');
    body.back() = '\n';
    QVDb3dSolid* solid = addSolid(body, false);
    const qvtest::Record record = qvtest::entityRecord(drawing, *solid, 23);
    auto s = qvtest::kindFields(drawing, record);
    EXPECT_FALSE(s->ReadBool());
    EXPECT_FALSE(s->ReadBool());
    EXPECT_EQ(s->ReadInt16(), 1);
    Bytes stored;
    for (unsigned block : c.blocks) {
      EXPECT_EQ(s->ReadInt32(), static_cast<int>(block));
      Bytes part(block);
      s->ReadBytes(part.data(), block);
      stored.insert(stored.end(), part.begin(), part.end());
    }
    ASSERT_EQ(stored.size(), body.size());
    // 'A' (65) is stored as 159 - 65, the line feed as it is.
    EXPECT_EQ(stored.front(), 94);
    EXPECT_EQ(stored.back(), '\n');
    EXPECT_EQ(s->ReadInt32(), 0);
    QVDb3dSolid* back = fresh();
    bool whole = false;
    ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *back, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    EXPECT_EQ(bytesOf(modelerOf(back)->getAcis()), body);
    EXPECT_FALSE(modelerOf(back)->isBinary());
  }
}

TEST_F(ModelerGeometryDwg, EveryByteOfSatTextFollowsTheFilesCharacterRule) {
  Bytes body;
  for (int byte = 0; byte < 256; ++byte)
    body.push_back(static_cast<unsigned char>(byte));
  QVDb3dSolid* solid = addSolid(body, false);
  const qvtest::Record record = qvtest::entityRecord(drawing, *solid, 25);
  auto s = qvtest::kindFields(drawing, record);
  s->ReadBool();
  s->ReadBool();
  s->ReadInt16();
  ASSERT_EQ(s->ReadInt32(), 256);
  Bytes stored(256);
  s->ReadBytes(stored.data(), 256);
  const auto rule = [](int byte) { return byte >= 33 && byte <= 159 ? 159 - byte : byte == 9 ? 32 : byte; };
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    EXPECT_EQ(stored[byte], rule(byte));
  }
  QVDb3dSolid* back = fresh();
  ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *back), QVDB::eOk);
  const Bytes read = bytesOf(modelerOf(back)->getAcis());
  ASSERT_EQ(read.size(), 256u);
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    // The reader takes the same rule: printable text comes back as it was,
    // a tab as a space.
    EXPECT_EQ(read[byte], rule(rule(byte)));
    if ((byte >= 32 && byte <= 126) || byte >= 160 || (byte < 32 && byte != 9)) {
      EXPECT_EQ(read[byte], byte);
    }
  }
}

TEST_F(ModelerGeometryDwg, SabDataEndAtTheirVersionsEndMarker) {
  const struct {
    const char* what;
    Bytes stream;
    QVDB::ErrorStatus status;
    size_t body;
  } cases[] = {
      {"21800 with ASM", sab(21800, true, {1, 2, 3}), QVDB::eOk, sab(21800, true).size()},
      {"21799 with ACIS", sab(21799, false, {9}), QVDB::eOk, sab(21799, false).size()},
      {"21800 with ACIS", sab(21800, false), QVDB::eCannotRestoreFromAcisFile, 0},
      {"21799 with ASM", sab(21799, true), QVDB::eCannotRestoreFromAcisFile, 0},
      {"no marker", withoutLast(sab(21800, true)), QVDB::eCannotRestoreFromAcisFile, 0},
      {"fewer than 15 bytes", text("ACIS Binary"), QVDB::eOk, 0},
      {"a header without version", text("ACIS BinaryFile\x01\x02"), QVDB::eCannotRestoreFromAcisFile, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = c.stream;
    QVDbMemoryStream memory(bytes.data(), bytes.size());
    QVDbRWStream stream(memory);
    QVDbModelerGeometryImpl modeler;
    EXPECT_EQ(modeler.ReadSAB(&stream), c.status);
    EXPECT_EQ(modeler.getAcis().size(), c.body);
    // The stream stands right after the body, or where it was.
    EXPECT_EQ(stream.Tell(), static_cast<long>(c.body));
    if (c.body != 0) {
      EXPECT_EQ(bytesOf(modeler.getAcis()), Bytes(c.stream.begin(), c.stream.begin() + c.body));
    }
  }
}

TEST_F(ModelerGeometryDwg, TheWholeRecordComesBackInEveryVersion) {
  for (int version : {21, 23, 25, 27, 29, 31, 33}) {
    for (bool binary : {false, true}) {
      SCOPED_TRACE(std::to_string(version) + (binary ? " SAB" : " SAT"));
      const Bytes body = binary ? sab(21200, false) : text("400 1 1 0\nbody $-1 $-1 $-1 $-1 #\n");
      QVDb3dSolid* solid = addSolid(body, binary);
      QVDbModelerGeometryImpl* impl = modelerOf(solid);
      impl->setPoint(true, QVGePoint3d(1, 2, 3));
      impl->wires().clearCache(7);
      impl->wires().wires().push_back(wire(2, 3, true));
      impl->wires().wires().push_back(wire(1, 0, false));
      QVSilhouette silhouette;
      silhouette.id = 0x1234;
      silhouette.target = QVGePoint3d(4, 5, 6);
      silhouette.dirFromTarget = QVGePoint3d(0, 0, 1);
      silhouette.upDir = QVGeVector3d(0, 1, 0);
      silhouette.perspective = true;
      silhouette.wires.push_back(wire(3, 2, false));
      impl->getCachedSilhouettes().silhouettes().push_back(silhouette);
      impl->getCachedSilhouettes().silhouettes().push_back(QVSilhouette());
      QVDbModelerGeometryImpl::BinaryAcis edges;
      edges.bytes = ::binary(text("edges 1 2 3\n"));
      edges.binary = false;
      impl->getEdgesStore()->setAcis(edges);
      impl->materialMap().add(drawing.layerZero);
      impl->revisionGuid().enable(true);
      // The save's step for the data-storage section.
      modelerOf(solid)->convertOnSave(solid, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(version));

      EXPECT_EQ(impl->flag(QVDbObjectImpl::kHasDsData), version >= 30);

      const qvtest::Record record = qvtest::entityRecord(drawing, *solid, version);
      QVDb3dSolid* back = fresh();
      // A file's data-storage section holds the body under the object's
      // handle.
      if (version >= 30)
        records().addDsRecord(kDsAcisRecord, back->objectId().handle(), impl->getAcis());
      bool whole = false;
      ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *back, &whole), QVDB::eOk);
      EXPECT_TRUE(whole);
      const QVDbModelerGeometryImpl* read = modelerOf(back);
      EXPECT_EQ(bytesOf(read->getAcis()), body);
      EXPECT_EQ(read->isBinary(), binary);
      EXPECT_TRUE(read->hasPoint());
      EXPECT_EQ(read->point(), QVGePoint3d(1, 2, 3));
      EXPECT_EQ(read->wires().isolines(), 7);
      ASSERT_EQ(read->wires().size(), 2u);
      const QVWire& first = read->wires().begin()[0];
      EXPECT_EQ(first.type, 2);
      EXPECT_EQ(first.selectionMarker, 17);
      EXPECT_EQ(first.acisIndex, 4);
      EXPECT_EQ(first.color.colorIndex(), 3);
      ASSERT_EQ(first.points.size(), 3u);
      EXPECT_EQ(first.points[2], QVGePoint3d(2, 4, -1));
      ASSERT_NE(first.transform, nullptr);
      EXPECT_EQ(first.transform->translation, QVGeVector3d(5, 6, 7));
      EXPECT_EQ(first.transform->scale, 2.5);
      EXPECT_TRUE(first.transform->hasReflection);
      EXPECT_FALSE(first.transform->hasShear);
      EXPECT_EQ(read->wires().begin()[1].transform, nullptr);
      const QVArray<QVSilhouette>& silhouettes = read->getCachedSilhouettes().silhouettes();
      ASSERT_EQ(silhouettes.size(), 2u);
      EXPECT_EQ(silhouettes[0].id, 0x1234u);
      EXPECT_EQ(silhouettes[0].target, QVGePoint3d(4, 5, 6));
      EXPECT_TRUE(silhouettes[0].perspective);
      ASSERT_EQ(silhouettes[0].wires.size(), 1u);
      EXPECT_EQ(silhouettes[0].wires[0].points.size(), 2u);
      EXPECT_TRUE(silhouettes[1].wires.empty());
      ASSERT_NE(read->getEdgesStore(), nullptr);
      EXPECT_EQ(bytesOf(read->getEdgesStore()->getAcis()), text("edges 1 2 3\n"));
      // Materials from 26, the revision GUID from 30.
      EXPECT_EQ(read->materialMap().size(), version >= 26 ? 1u : 0u);
      if (version >= 26) {
        EXPECT_EQ(read->materialMap()[0].id, drawing.layerZero);
        EXPECT_EQ(read->materialMap()[0].materialId(), static_cast<std::uint64_t>(drawing.layerZero.handle()));
      }
      EXPECT_EQ(read->revisionGuid().isSet(), version >= 30);
      if (version >= 30) {
        QVDB::String written;
        QVDB::String got;
        impl->revisionGuid().guid().ascii(written);
        read->revisionGuid().guid().ascii(got);
        EXPECT_EQ(got, written);
      }
    }
  }
}

TEST_F(ModelerGeometryDwg, FromVersion30TheBodyLeavesTheRecordForTheDataStorageSection) {
  const Bytes body = sab(21800, true);
  QVDb3dSolid* solid = addSolid(body, true);
  modelerOf(solid)->convertOnSave(solid, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(33));
  const qvtest::Record record = qvtest::entityRecord(drawing, *solid, 33);
  auto s = qvtest::kindFields(drawing, record);
  // The wireframe bit comes first: there is no body in the record.
  EXPECT_FALSE(s->ReadBool());
  EXPECT_EQ(s->ReadInt32(), 0);
  QVRevisionGuid guid;
  guid.dwgIn(s.get());
  EXPECT_EQ(s->ReadInt32(), 0);
  EXPECT_EQ(s->ReadInt32(), qvtest::kRecordSentinel);
  // A record without its body in the section reads no body.
  records().dsRecords(kDsAcisRecord).erase(solid->objectId().handle());
  QVDb3dSolid* back = fresh();
  ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *back), QVDB::eOk);
  EXPECT_TRUE(modelerOf(back)->empty());
}

TEST_F(ModelerGeometryDwg, AWireColourBeyondTheIndexesReadsAsByLayer) {
  const struct {
    short written;
    short read;
  } cases[] = {{3, 3}, {0, 0}, {255, 255}, {256, 256}, {257, 256}, {300, 256}, {-5, 256}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    auto s = fields(23, [&](QVDwgFileSplitStream& out) {
      out.WriteUInt8(1);
      out.WriteInt32(-3);
      out.WriteInt16(c.written);
      out.WriteInt32(2);
      out.WriteInt32(0);
      out.WriteBool(false);
    });
    QVDbModelerGeometryImpl modeler;
    QVWire read;
    EXPECT_EQ(modeler.dwgIn(&read, s.get()), QVDB::eOk);
    EXPECT_EQ(read.color.colorIndex(), c.read);
    // The 32-bit marker is widened with its sign.
    EXPECT_EQ(read.selectionMarker, -3);
  }
}

TEST_F(ModelerGeometryDwg, ASilhouettesViewportIdIs32BitsBefore28And64BitsFrom28) {
  QVSilhouette silhouette;
  silhouette.id = 0x80000001u;
  for (int version : {25, 27, 29, 33}) {
    SCOPED_TRACE(version);
    QVDbModelerGeometryImpl modeler;
    auto s = fields(version, [&](QVDwgFileSplitStream& out) { modeler.dwgOut(&silhouette, &out); });
    if (version < 28) {
      EXPECT_EQ(static_cast<std::uint32_t>(s->ReadInt32()), 0x80000001u);
    } else {
      EXPECT_EQ(s->ReadInt64(), 0x80000001);
    }
    auto again = fields(version, [&](QVDwgFileSplitStream& out) { modeler.dwgOut(&silhouette, &out); });
    QVSilhouette read;
    modeler.dwgIn(&read, again.get());
    // The 32-bit form is widened with its sign.
    EXPECT_EQ(read.id, version < 28 ? 0xFFFFFFFF80000001u : 0x80000001u);
  }
}

TEST_F(ModelerGeometryDwg, CountsBeyondTheRecordEndTheRead) {
  // The modeler data of a record, each with one count far beyond it.
  const struct {
    const char* what;
    std::function<void(QVDwgFileSplitStream&)> write;
  } cases[] = {
      {"SAT bytes",
       [](QVDwgFileSplitStream& s) {
         s.WriteBool(false);
         s.WriteBool(false);
         s.WriteInt16(1);
         s.WriteInt32(100000000);
       }},
      {"wires",
       [](QVDwgFileSplitStream& s) {
         s.WriteBool(true);
         s.WriteBool(true);
         s.WriteBool(false);
         s.WriteInt32(4);
         s.WriteBool(true);
         s.WriteInt32(50000000);
       }},
      {"wire points",
       [](QVDwgFileSplitStream& s) {
         s.WriteBool(true);
         s.WriteBool(true);
         s.WriteBool(false);
         s.WriteInt32(4);
         s.WriteBool(true);
         s.WriteInt32(1);
         s.WriteUInt8(0);
         s.WriteInt32(0);
         s.WriteInt16(7);
         s.WriteInt32(0);
         s.WriteInt32(2000000000);
       }},
      {"silhouettes",
       [](QVDwgFileSplitStream& s) {
         s.WriteBool(true);
         s.WriteBool(true);
         s.WriteBool(false);
         s.WriteInt32(4);
         s.WriteBool(false);
         s.WriteInt32(30000000);
       }},
      {"a negative count of silhouettes",
       [](QVDwgFileSplitStream& s) {
         s.WriteBool(true);
         s.WriteBool(true);
         s.WriteBool(false);
         s.WriteInt32(4);
         s.WriteBool(false);
         s.WriteInt32(-1);
       }},
      {"materials",
       [](QVDwgFileSplitStream& s) {
         s.WriteBool(true);
         s.WriteBool(false);
         s.WriteInt32(70000000);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::clearLoggedLines();
    auto s = fields(27, c.write);
    QVDbModelerGeometryImpl modeler;
    EXPECT_EQ(modeler.dwgInFields(s.get()), QVDB::eDwgObjectImproperlyRead);
    EXPECT_TRUE(qvtest::logged("core", "more than its record holds"));
  }
}

TEST_F(ModelerGeometryDwg, AnAcisFormatOtherThanSatOrSabIsRefused) {
  for (short format : {0, 3, -1}) {
    SCOPED_TRACE(format);
    auto s = fields(25, [&](QVDwgFileSplitStream& out) {
      out.WriteBool(false);
      out.WriteBool(false);
      out.WriteInt16(format);
    });
    QVDbModelerGeometryImpl modeler;
    EXPECT_EQ(qvtest::thrownText([&] { modeler.readAcisData(s.get()); }), "eInvalidInput");
  }
}

TEST_F(ModelerGeometryDwg, SabDataNeedAFileFilerExceptThatAnIdFilerWritesNothing) {
  QVDbModelerGeometryImpl modeler;
  QVDbModelerGeometryImpl::BinaryAcis acis;
  acis.bytes = binary(sab(21800, true));
  modeler.setAcis(acis);
  qvtest::RecordingDwgFiler ids(QVDB::kIdFiler);
  EXPECT_EQ(modeler.writeAcisData(&ids, true), QVDB::eOk);
  EXPECT_EQ(ids.lines(), (std::vector<std::string>{"Bool 0", "Bool 0", "Int16 2"}));
  qvtest::RecordingDwgFiler copy(QVDB::kCopyFiler);
  EXPECT_EQ(qvtest::thrownText([&] { modeler.writeAcisData(&copy, true); }),
            qvtest::notImplementedText("writeAcisData"));
  qvtest::RecordingDwgFiler reader(ids.items(), QVDB::kCopyFiler);
  QVDbModelerGeometryImpl back;
  EXPECT_EQ(qvtest::thrownText([&] { back.readAcisData(&reader); }), qvtest::notImplementedText("readAcisData"));
}

TEST_F(ModelerGeometryDwg, OtherFilersCarrySatBytesAndWireColoursUnchanged) {
  QVDbModelerGeometryImpl modeler;
  QVDbModelerGeometryImpl::BinaryAcis acis;
  acis.bytes = binary(text("AB\t"));
  acis.binary = false;
  modeler.setAcis(acis);
  QVWire coloured = wire(0, 0, false);
  coloured.color.setRGB(1, 2, 3);
  qvtest::RecordingDwgFiler out(QVDB::kCopyFiler);
  EXPECT_EQ(modeler.writeAcisData(&out, false), QVDB::eOk);
  modeler.dwgOut(&coloured, &out);
  EXPECT_EQ(out.lines()[4], "Bytes 41 42 09");
  qvtest::RecordingDwgFiler in(out.items(), QVDB::kCopyFiler);
  QVDbModelerGeometryImpl back;
  ASSERT_EQ(back.readAcisData(&in), QVDB::eOk);
  EXPECT_EQ(bytesOf(back.getAcis()), text("AB\t"));
  QVWire read;
  back.dwgIn(&read, &in);
  EXPECT_EQ(read.color, coloured.color);
  EXPECT_EQ(in.remaining(), 0u);
}

TEST_F(ModelerGeometryDwg, AnEmptyBodyNeedsLeaveToBeWritten) {
  QVDbModelerGeometryImpl modeler;
  qvtest::RecordingDwgFiler out;
  EXPECT_EQ(modeler.writeAcisData(&out, false), QVDB::eEmptyAcisFile);
  EXPECT_TRUE(out.lines().empty());
  EXPECT_TRUE(qvtest::logged("core", "The ACIS data is empty. Enable sysvar 'AllowSavingEmptyAcisObjects' for "
                                     "saving with empty data"));
  EXPECT_EQ(modeler.writeAcisData(&out, true), QVDB::eOk);
  EXPECT_EQ(out.lines(), std::vector<std::string>{"Bool 1"});
  QVDbModelerGeometryImpl::BinaryAcis acis;
  acis.bytes = binary(sab(21800, true));
  modeler.setAcis(acis);
  QVDbRWBinaryRamBuf buffer;
  QVDbRWStream stream(buffer);
  EXPECT_EQ(QVDbModelerGeometryImpl().WriteSAB(&stream), QVDB::eEmptyAcisFile);
  EXPECT_EQ(modeler.WriteSAB(&stream), QVDB::eOk);
  EXPECT_EQ(bytesOf(buffer.getBuffer()), bytesOf(modeler.getAcis()));
  // A stream that cannot take the bytes.
  QVDbMemoryStream full(0);
  QVDbRWStream refusing(full);
  EXPECT_EQ(modeler.WriteSAB(&refusing), QVDB::eFilerError);
}

TEST_F(ModelerGeometryDwg, TheAcisVersionFollowsTheFilesVersion) {
  const struct {
    int dwg;
    int acis;
  } cases[] = {{21, 106}, {22, 400},   {23, 400},   {24, 20800}, {25, 20800}, {26, 21200},
               {27, 21200}, {28, 21500}, {30, 21500}, {31, 21800}, {32, 22300}, {33, 22300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dwg);
    QVDwgSurfaceStream stream(c.dwg);
    EXPECT_EQ(QVDbModelerGeometryImpl::afVerByDwgVer(&stream), c.acis);
  }
  qvtest::RecordingDwgFiler copy(QVDB::kCopyFiler);
  EXPECT_EQ(QVDbModelerGeometryImpl::afVerByDwgVer(&copy), 0);
  QVDwgSurfaceStream later(34);
  EXPECT_EQ(qvtest::thrownText([&] { QVDbModelerGeometryImpl::afVerByDwgVer(&later); }), "Not valid dwg version");
  EXPECT_TRUE(qvtest::logged("base", "A fatal error occured in afVerByDwgVer()"));
  EXPECT_TRUE(qvtest::logged("core", "Fail to determinate version for valid version write acis"));
}

}  // namespace
