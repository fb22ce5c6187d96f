// The modeler geometry beside its filing: the body's conversions on save and
// load with the data-storage records and the GUID kept as extended data,
// copies, drawing and transformation through the kernel's stand-in (which
// draws nothing and moves nothing), and the XML dump.
#include <QV/Base/RxClass.h>
#include <QV/Db/Db3dSolid.h>
#include <QV/Db/DbBody.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbExtrudedSurface.h>
#include <QV/Db/DbRegAppTable.h>
#include <QV/Db/DbRegAppTableRecord.h>
#include <QV/Db/DbRegion.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/Db/RWBinaryRamBuf.h>
#include <QV/Db/RWStream.h>
#include <QV/Db/ResBuf.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Logger/Log.h>

#include <gmk/GkMatrix3D.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "Solids/DbBodyImpl.h"
#include "Solids/ModelerGeometryImpl.h"
#include "support/AcisBodies.h"
#include "support/DrawnShapes.h"
#include "support/EntityDrawing.h"
#include "support/Thrown.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using Lines = std::vector<std::string>;

// The registered application under which older files keep the revision GUID as extended data. The
// fixture registers it, the chains built below start with it, and the load tests look it up again
// by it.
constexpr wchar_t kGuidApp[] = L"ACAD_OBJECT_CHANGE_GUID";

// Goes through unsigned char so that a byte of 0x80 or more keeps its value where plain char is
// signed. The loop runs over the string's length, so zero bytes inside a SAB body are carried too.
QVDB::BinaryData binary(const std::string& text) {
  QVDB::BinaryData data;
  for (char c : text)
    data.push_back(static_cast<unsigned char>(c));
  return data;
}

std::string textOf(const QVDB::BinaryData& data) { return std::string(data.begin(), data.end()); }

QVDbModelerGeometryImpl* modelerOf(QVDbObject* object) {
  return dynamic_cast<QVDbModelerGeometryImpl*>(QVDbObjectImpl::getImpl(object));
}

// Sets the body on the implementation object alone. No data-storage record is written, so a test
// that needs one adds it through records() itself.
void setBody(QVDbObject* object, const std::string& bytes, bool binary) {
  QVDbModelerGeometryImpl::BinaryAcis acis;
  // The bool parameter hides the function of the same name, so the call needs the scope operator.
  acis.bytes = ::binary(bytes);
  acis.binary = binary;
  modelerOf(object)->setAcis(acis);
}

// A SAB body of the ACIS end marker's form.
std::string sabBody() {
  std::string bytes = "ACIS BinaryFile";
  // The explicit length keeps the two zero bytes. Appending the bare literal would stop at the
  // first of them and shorten the header.
  bytes += std::string("\x30\x53\x00\x00", 4);
  // The literals are split because a hex escape takes every hex digit that follows: written as
  // one, \x04 and the b of body would be read as a single escape. The byte before each word is its
  // length, 4 for body, 3 for End, 2 for of.
  bytes += "\x0D\x04" "body";
  bytes += "\x03" "End" "\x0E\x02" "of" "\x0E\x04" "ACIS" "\x0D\x04" "data";
  return bytes;
}

// The GUID's items as older files keep them after the application name.
void guidItems(qvtest::ChainBuilder& chain, short set) {
  // Twelve items in a fixed order: the set flag, one 32-bit part, two 16-bit parts and eight
  // single bytes. They spell {12345678-1122-3344-0102-030405060708}; the first two bytes, 01 and
  // 02, form the fourth group and the other six the last.
  chain.int16(1070, set).int32(1071, 0x12345678).int16(1070, 0x1122).int16(1070, 0x3344);
  for (short byte : {1, 2, 3, 4, 5, 6, 7, 8})
    chain.int16(1070, byte);
}

std::string guidText(const QVRevisionGuid& guid) {
  QVDB::String text;
  guid.guid().ascii(text);
  return std::string(text.c_str(), text.c_str() + text.length());
}

// GoogleTest builds a new fixture for each test, so the drawing, its handles and its data-storage
// records start fresh every time. Entities added within one test share one record set.
class ModelerGeometry : public ::testing::Test {
 protected:
  // The log is cleared because several tests assert that a message is absent. The GUID application
  // is registered before any test attaches extended data under its name.
  void SetUp() override {
    qvtest::clearLoggedLines();
    auto* table = dynamic_cast<QVDbRegAppTable*>(drawing.db.regAppTableId().openObject(QVDB::kForWrite));
    ASSERT_NE(table, nullptr);
    auto* app = new QVDbRegAppTableRecord;
    app->setName(kGuidApp);
    table->add(app);
  }

  // The entity has to be in the database before its records can be used, since they are filed
  // under its handle. The check is an EXPECT because a fatal assertion cannot be used in a
  // function that returns a value.
  template <class Entity>
  Entity* add() {
    auto* entity = new Entity;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, entity, drawing.modelSpace), QVDB::eOk);
    return entity;
  }

  // One set for the whole database; the handle tells the entities' records apart.
  QVDataStorage::QvDsRecordsSet& records() { return QVDbDatabaseImpl::getImpl(&drawing.db)->dsRecordsSet(); }
  // The bodies the records hold for the object.
  std::vector<std::string> recordsOf(QVDbObject* object) {
    std::vector<std::string> bodies;
    // Several records may be filed under one handle, so the whole range is collected. This lets a
    // test see a stale or doubled record, not just the first one.
    const auto range = records().dsRecords(kDsAcisRecord).equal_range(object->objectId().handle());
    for (auto it = range.first; it != range.second; ++it) {
      std::shared_ptr<QVDbRWStream> stream = it->second->GetData(nullptr);
      std::string bytes(stream->GetSize(), '\0');
      // Rewinds first, so the copy holds the record from its first byte wherever the stream stood
      // before.
      stream->Seek(0, QVDB::kSeekFromStart);
      stream->GetBytes(&bytes[0], static_cast<unsigned>(bytes.size()));
      bodies.push_back(bytes);
    }
    return bodies;
  }

  qvtest::EntityDrawing drawing;
};

// --- conversions

TEST_F(ModelerGeometry, ASaveFrom30OnFilesTheCurrentBodyOnce) {
  // Here earlier lists the records present before the save, filed those expected after it, and
  // flag the expected kHasDsData. A current body replaces all older records, two of them in the
  // stale case, while an entity without a body keeps the record it has.
  const struct {
    const char* what;
    std::string body;
    std::vector<std::string> earlier;
    std::vector<std::string> filed;
    bool flag;
  } cases[] = {
      {"a body", "body 1", {}, {"body 1"}, true},
      {"a body whose record is stale", "body 2", {"body 1", "older"}, {"body 2"}, true},
      {"no body and no record", "", {}, {}, false},
      {"no body but a record", "", {"kept"}, {"kept"}, true},
  };
  for (int version : {30, 31, 33}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(version) + " " + c.what);
      auto* solid = add<QVDb3dSolid>();
      setBody(solid, c.body, false);
      for (const std::string& earlier : c.earlier)
        records().addDsRecord(kDsAcisRecord, solid->objectId().handle(), binary(earlier));
      QVDbModelerGeometryImpl* impl = modelerOf(solid);
      // Starts the flag at the opposite of the expected value, so a save that left it alone would
      // fail the test in every row.
      impl->setFlag(QVDbObjectImpl::kHasDsData, !c.flag);
      const auto target = static_cast<QVDB::AcDbDwgVersion>(version);
      impl->convertOnSave(solid, QVDB::kDwg, target);
      EXPECT_EQ(recordsOf(solid), c.filed);
      EXPECT_EQ(impl->flag(QVDbObjectImpl::kHasDsData), c.flag);
      // A second save files nothing more.
      impl->convertOnSave(solid, QVDB::kDwg, target);
      EXPECT_EQ(recordsOf(solid), c.filed);
    }
  }
}

TEST_F(ModelerGeometry, ASaveBefore30KeepsTheBodyInTheRecord) {
  for (int version : {23, 25, 27, 29}) {
    SCOPED_TRACE(version);
    auto* solid = add<QVDb3dSolid>();
    auto* body = add<QVDbBody>();
    auto* surface = add<QVDbExtrudedSurface>();
    // The flag is raised on all three classes first, so the checks after the loop show which
    // conversions clear it.
    for (QVDbEntity* entity : std::vector<QVDbEntity*>{solid, body, surface}) {
      setBody(entity, "body", false);
      modelerOf(entity)->setFlag(QVDbObjectImpl::kHasDsData, true);
      // Never not implemented: the record holds the body, and only the
      // modeler geometry's own conversion says so.
      EXPECT_EQ(qvtest::thrownText([&] {
                  modelerOf(entity)->convertOnSave(entity, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(version));
                }),
                "(nothing thrown)");
      // For these versions nothing goes into the data storage, even though the entity has a body
      // and the flag was set.
      EXPECT_TRUE(recordsOf(entity).empty());
    }
    // The classes differ here: the solid keeps its flag through the save, while the body and the
    // extruded surface lose theirs.
    EXPECT_TRUE(modelerOf(solid)->flag(QVDbObjectImpl::kHasDsData));
    EXPECT_FALSE(modelerOf(body)->flag(QVDbObjectImpl::kHasDsData));
    EXPECT_FALSE(modelerOf(surface)->flag(QVDbObjectImpl::kHasDsData));
  }
}

TEST_F(ModelerGeometry, ALoadBefore2013TakesTheGuidBackAndFilesTheBody) {
  auto* body = add<QVDbBody>();
  setBody(body, "400 body", false);
  qvtest::ChainBuilder xdata;
  xdata.app(kGuidApp);
  guidItems(xdata, 1);
  ASSERT_EQ(body->setXData(xdata.chain()), QVDB::eOk);
  // Proves that the extended data was really attached. Without this the null result after the load
  // could also mean that it had never been there. The returned chain belongs to the caller and is
  // released at once.
  resbuf* given = body->xData(kGuidApp);
  ASSERT_NE(given, nullptr);
  relRb(given);
  body->convertOnLoad(QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(25));
  const QVDbModelerGeometryImpl* impl = modelerOf(body);
  EXPECT_TRUE(impl->revisionGuid().isSet());
  EXPECT_EQ(guidText(impl->revisionGuid()), "{12345678-1122-3344-0102-030405060708}");
  // The GUID has moved from the extended data into the object, and the load removes the chain it
  // came from, so the value is not kept in two places.
  EXPECT_EQ(body->xData(kGuidApp), nullptr);
  EXPECT_EQ(recordsOf(body), std::vector<std::string>{"400 body"});
  EXPECT_FALSE(qvtest::logged("core", "Cannot find ACAD_OBJECT_CHANGE_GUID"));

  // Without the GUID's data, and with the body filed already.
  auto* other = add<QVDbBody>();
  setBody(other, "new", false);
  // A record already filed wins over the body in memory: the load must leave "old" in place and
  // not add "new" beside it. The missing GUID data is only logged and leaves the GUID unset.
  records().addDsRecord(kDsAcisRecord, other->objectId().handle(), binary("old"));
  other->convertOnLoad(QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(29));
  EXPECT_TRUE(qvtest::logged("core", "Cannot find ACAD_OBJECT_CHANGE_GUID for convert"));
  EXPECT_FALSE(modelerOf(other)->revisionGuid().isSet());
  EXPECT_EQ(recordsOf(other), std::vector<std::string>{"old"});
}

TEST_F(ModelerGeometry, ADxfLoadFrom2013TakesTheBodyFromTheRecords) {
  auto* body = add<QVDbBody>();
  // The extra bytes behind the end marker check that the body is cut at the marker: the record
  // holds the body plus "tail", and getAcis must return the body alone. The binary flag was never
  // set here, so it has to come from the load.
  records().addDsRecord(kDsAcisRecord, body->objectId().handle(), binary(sabBody() + "tail"));
  body->convertOnLoad(QVDB::kDxf, static_cast<QVDB::AcDbDwgVersion>(31));
  EXPECT_EQ(textOf(modelerOf(body)->getAcis()), sabBody());
  EXPECT_TRUE(modelerOf(body)->isBinary());
  EXPECT_FALSE(qvtest::logged("core", "Cannot find ACAD_OBJECT_CHANGE_GUID"));
  // A DWG load found its body while reading.
  auto* other = add<QVDbBody>();
  // Same version and same kind of record as above, only the file type differs. The entity stays
  // empty, so convertOnLoad takes the body from the records for DXF but not for DWG.
  records().addDsRecord(kDsAcisRecord, other->objectId().handle(), binary(sabBody()));
  other->convertOnLoad(QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(31));
  EXPECT_TRUE(modelerOf(other)->empty());
}

TEST_F(ModelerGeometry, SatTextInTheRecordsComesBackWhole) {
  // The body of an older file filed as it was read.
  auto* body = add<QVDbBody>();
  const std::string sat = "400 1 1 0\nbody $-1 $-1 $-1 $-1 #\nEnd-of-ACIS-data\n";
  records().addDsRecord(kDsAcisRecord, body->objectId().handle(), binary(sat));
  QVDbModelerGeometryImpl* impl = modelerOf(body);
  // Calls the reader directly with the handle, without a conversion pass. The text must come back
  // with its last line break, and be recognised as text and not SAB.
  EXPECT_EQ(impl->readDsAcisData(&drawing.db, body->objectId().handle()), QVDB::eOk);
  EXPECT_EQ(textOf(impl->getAcis()), sat);
  EXPECT_FALSE(impl->isBinary());
}

// Two results are told apart: restored is what the call returns, set is the state of the GUID
// afterwards. A whole chain whose first item is 0 is restored successfully and yet gives a GUID
// that is not set.
TEST_F(ModelerGeometry, TheGuidComesBackOnlyFromAWholeChain) {
  const struct {
    const char* what;
    // A plain function pointer is enough because none of the lambdas captures anything.
    void (*build)(qvtest::ChainBuilder&);
    bool restored;
    bool set;
  } cases[] = {
      {"a set GUID", [](qvtest::ChainBuilder& b) { guidItems(b, 1); }, true, true},
      {"a GUID not set", [](qvtest::ChainBuilder& b) { guidItems(b, 0); }, true, false},
      {"short", [](qvtest::ChainBuilder& b) { b.int16(1070, 1).int32(1071, 5); }, false, false},
      {"of another type", [](qvtest::ChainBuilder& b) {
         b.int16(1070, 1).text(1000, L"x").int16(1070, 1).int16(1070, 1);
       }, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbModelerGeometryImpl impl;
    // Enabled beforehand so that a chain that fails must also switch the GUID off; otherwise the
    // old state would pass for the result.
    impl.revisionGuid().enable(true);
    qvtest::ChainBuilder chain;
    chain.app(kGuidApp);
    c.build(chain);
    EXPECT_EQ(impl.restoreGuidInfo(chain.chain()), c.restored);
    EXPECT_EQ(impl.revisionGuid().isSet(), c.set);
    if (!c.restored) {
      // A failed restore leaves no partial value. The short chain does supply a 5 for the first
      // part, and the GUID must still read as all zeros.
      EXPECT_EQ(guidText(impl.revisionGuid()), "{00000000-0000-0000-0000-000000000000}");
    }
  }
  QVDbModelerGeometryImpl impl;
  EXPECT_FALSE(impl.restoreGuidInfo(nullptr));
}

// --- copies

TEST_F(ModelerGeometry, ACopyTakesTheBodyAndItsCaches) {
  // Each cache gets a value that can be recognised in the copy: 3 isolines, one wire, one
  // silhouette, the bytes "edges" and one material. A member that deepCopy missed would show up in
  // its own check.
  auto* source = add<QVDbBody>();
  setBody(source, "body", false);
  QVDbModelerGeometryImpl* impl = modelerOf(source);
  impl->setPoint(true, QVGePoint3d(1, 1, 1));
  impl->wires().clearCache(3);
  impl->wires().wires().push_back(QVWire());
  impl->getCachedSilhouettes().silhouettes().push_back(QVSilhouette());
  QVDbModelerGeometryImpl::BinaryAcis edges;
  edges.bytes = binary("edges");
  impl->getEdgesStore()->setAcis(edges);
  impl->materialMap().add(drawing.layerZero);
  impl->revisionGuid().enable(true);

  QVDbBodyImpl copy;
  copy.deepCopy(impl);
  EXPECT_EQ(textOf(copy.getAcis()), "body");
  EXPECT_FALSE(copy.isBinary());
  EXPECT_TRUE(copy.hasPoint());
  EXPECT_EQ(copy.wires().isolines(), 3);
  EXPECT_EQ(copy.wires().size(), 1u);
  EXPECT_EQ(copy.getCachedSilhouettes().silhouettes().size(), 1u);
  ASSERT_NE(copy.getEdgesStore(), nullptr);
  EXPECT_EQ(textOf(copy.getEdgesStore()->getAcis()), "edges");
  // The edges store is held by pointer, so equal bytes are not enough: the copy needs a store of
  // its own, or changing one object's edges would change the other's.
  EXPECT_NE(copy.getEdgesStore(), impl->getEdgesStore());
  EXPECT_EQ(copy.materialMap().size(), 1u);
  EXPECT_EQ(guidText(copy.revisionGuid()), guidText(impl->revisionGuid()));

  // Onto itself nothing changes.
  impl->deepCopy(impl);
  // Source and target are one object here. A copy that cleared its target before reading the
  // source would lose the body, the wire and the edges.
  EXPECT_EQ(textOf(impl->getAcis()), "body");
  EXPECT_EQ(impl->wires().size(), 1u);
  EXPECT_EQ(textOf(impl->getEdgesStore()->getAcis()), "edges");
}

TEST_F(ModelerGeometry, AnotherBodyReplacesTheBodyAndItsCaches) {
  auto* target = add<QVDb3dSolid>();
  setBody(target, "old", false);
  QVDbModelerGeometryImpl* impl = modelerOf(target);
  impl->setPoint(true, QVGePoint3d(1, 1, 1));
  impl->wires().wires().push_back(QVWire());
  impl->getGraphicData(4);
  QVDbModelerGeometryImpl source;
  QVDbModelerGeometryImpl::BinaryAcis acis;
  acis.bytes = binary(sabBody());
  source.setAcis(acis);
  // Replacing the body must drop whatever was derived from the old one: the point, the wires and
  // their isoline count, which returns to -1.
  EXPECT_EQ(target->setASMBody(&source), QVDB::eOk);
  EXPECT_EQ(textOf(impl->getAcis()), sabBody());
  EXPECT_TRUE(impl->isBinary());
  EXPECT_FALSE(impl->hasPoint());
  EXPECT_TRUE(impl->wires().empty());
  EXPECT_EQ(impl->wires().isolines(), -1);
  // The graphics saved with the record showed the old body.
  EXPECT_TRUE(impl->getGraphicData().empty());
  // Itself: nothing happens.
  impl->setPoint(true, QVGePoint3d(2, 2, 2));
  // The new point serves as a marker. Had the call treated its own object as another body, the
  // point would have been cleared as in the replacement above.
  target->setASMBody(impl);
  EXPECT_TRUE(impl->hasPoint());
  // Cleaning removes the bytes and the point but leaves the binary flag as the last body set it,
  // so an empty geometry can still report itself as binary.
  impl->cleanBody();
  EXPECT_TRUE(impl->empty());
  EXPECT_TRUE(impl->isBinary());
  EXPECT_FALSE(impl->hasPoint());
}

TEST_F(ModelerGeometry, TheBytesGoOutAsTheyAre) {
  auto* solid = add<QVDb3dSolid>();
  setBody(solid, sabBody(), true);
  QVDbRWBinaryRamBuf buffer;
  EXPECT_EQ(solid->acisOut(&buffer, QVAcisTypeVer()), QVDB::eOk);
  EXPECT_EQ(textOf(buffer.getBuffer()), sabBody());
  QVDbModelerGeometryImpl::MaterialMap map;
  map.add(drawing.layerZero);
  map.add(drawing.continuous);
  QVDbObjectId id;
  // Starts at 9 so that a match has to write it. Materials are numbered in the order they were
  // added, which gives the second one index 1, and the failed lookup below must leave that 1
  // untouched.
  unsigned index = 9;
  EXPECT_TRUE(map.hasMaterialId(static_cast<std::uint64_t>(drawing.continuous.handle()), &id, &index));
  EXPECT_EQ(id, drawing.continuous);
  EXPECT_EQ(index, 1u);
  EXPECT_FALSE(map.hasMaterialId(0xFFFFFF, &id, &index));
  EXPECT_EQ(index, 1u);
  EXPECT_TRUE(QVDbModelerGeometryImpl::IsAnsi(AnsiString("plain text")));
  EXPECT_TRUE(QVDbModelerGeometryImpl::IsAnsi(AnsiString("")));
  // A single byte above 0x7F is enough to turn the answer to false.
  EXPECT_FALSE(QVDbModelerGeometryImpl::IsAnsi(AnsiString("caf\xE9")));
}

// --- drawing and transformation

TEST_F(ModelerGeometry, WithTheStandInABodyDrawsNothingAndHasNoExtents) {
  auto* empty = add<QVDb3dSolid>();
  auto* solid = add<QVDb3dSolid>();
  setBody(solid, "400 1 1 0\nbody $-1 $-1 $-1 $-1 #\n", false);
  qvtest::ShapeVectorizer vectorizer(&drawing.db);
  for (QVDb3dSolid* entity : {empty, solid}) {
    SCOPED_TRACE(entity == empty ? "empty" : "with a body");
    qvtest::clearLoggedLines();
    // A world drawing that draws nothing must not end in the viewport
    // drawing's error.
    EXPECT_EQ(qvtest::thrownText([&] { vectorizer.draw(entity); }), "(nothing thrown)");
    EXPECT_TRUE(vectorizer.shapes().empty());
    QVGeExtents3d extents;
    // Having nothing to measure is reported by status, and the extents passed in stay invalid
    // instead of collapsing to a point at the origin.
    EXPECT_EQ(entity->getGeomExtents(extents), QVDB::eNullExtents);
    EXPECT_FALSE(extents.isValidExtents());
    EXPECT_FALSE(qvtest::logged("core", "Fail to WorldDraw model"));
  }
  // A body the kernel cannot read is reported.
  setBody(solid, "", false);
  QVDbModelerGeometryImpl* impl = modelerOf(solid);
  EXPECT_FALSE(impl->subWorldDraw(nullptr));
}

TEST_F(ModelerGeometry, TransformationsTheKernelCannotMakeChangeNothing) {
  const QVGeMatrix3d move = QVGeMatrix3d::translation(QVGeVector3d(5, 0, 0));
  QVGeMatrix3d flat;
  flat.setToScaling(1.0);
  // With the z factor at 0 the matrix has determinant 0 and cannot be inverted. Its factors 1, 1,
  // 0 are uneven as well, yet the expected status is the general failure, so a singular matrix is
  // reported ahead of an uneven scale.
  flat(2, 2) = 0.0;
  QVGeMatrix3d stretch;
  // Only x is doubled: the matrix can be inverted but does not scale evenly, which has a status of
  // its own.
  stretch(0, 0) = 2.0;
  const struct {
    const char* what;
    bool body;
    QVGeMatrix3d matrix;
    QVDB::ErrorStatus status;
  } cases[] = {
      {"no body", false, move, QVDB::eOk},
      {"a singular matrix", true, flat, QVDB::eGeneralModelingFailure},
      {"a stretch", true, stretch, QVDB::eCannotScaleNonUniformly},
      {"a move the stand-in refuses", true, move, QVDB::eGeneralModelingFailure},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* solid = add<QVDb3dSolid>();
    if (c.body)
      setBody(solid, "body", false);
    QVDbModelerGeometryImpl* impl = modelerOf(solid);
    // The caches are filled in every case, also the one without a body, so the checks below can
    // tell whether a transformation that succeeds or fails has touched them.
    impl->wires().wires().push_back(QVWire());
    impl->getCachedSilhouettes().silhouettes().push_back(QVSilhouette());
    EXPECT_EQ(solid->transformBy(c.matrix), c.status);
    EXPECT_EQ(textOf(impl->getAcis()), c.body ? "body" : "");
    // Nothing moved: neither the wires nor the silhouettes.
    EXPECT_EQ(impl->wires().transform(), QVGeMatrix3d::kIdentity);
    EXPECT_EQ(impl->getCachedSilhouettes().silhouettes()[0].transform(), QVGeMatrix3d::kIdentity);
  }
}

TEST_F(ModelerGeometry, ABodyMovesByTheMatrixInEitherMeasurement) {
  // The product applies its right factor first: a point is turned by 90 degrees about z and then
  // moved. (2, 0, 0) becomes (0, 2, 0) and ends at (10, 22, 30).
  const QVGeMatrix3d turn =
      QVGeMatrix3d::translation(QVGeVector3d(10, 20, 30)) * QVGeMatrix3d::rotation(M_PI / 2, QVGeVector3d::kZAxis);
  // The kernel maps row vectors: the image of the x axis, y, is its first
  // row, the move its last.
  const GkMatrix3D kernel = QVDbModelerGeometryImpl::kernelMatrix(turn, &drawing.db);
  EXPECT_NEAR(kernel.Get(0, 0), 0.0, 1e-12);
  EXPECT_NEAR(kernel.Get(0, 1), 1.0, 1e-12);
  EXPECT_NEAR(kernel.Get(3, 0), 10.0, 1e-12);
  EXPECT_NEAR(kernel.Get(3, 2), 30.0, 1e-12);
  // The move's x part would stand here, as 10, if the matrix were handed over without being
  // transposed.
  EXPECT_NEAR(kernel.Get(0, 3), 0.0, 1e-12);
  QVDbDatabaseHeader& header = QVDbDatabaseImpl::getImpl(&drawing.db)->header();
  for (QVDB::MeasurementValue measurement : {QVDB::kEnglish, QVDB::kMetric}) {
    SCOPED_TRACE(measurement);
    // The drawing's measurement is switched between rounds while the expected numbers stay the
    // same, so no unit factor may leak into the moved body.
    header.m_MEASUREMENT = measurement;
    auto* solid = add<QVDb3dSolid>();
    setBody(solid, qvtest::cylinderSat(), false);
    ASSERT_EQ(solid->transformBy(turn), QVDB::eOk);
    // The cylinder of radius 2 about z from z = 0 to 3, its vertices at
    // (2, 0, 0) and (2, 0, 3): turned about z and moved, the same size.
    const std::vector<gmk::AcisBodyCounts> bodies = qvtest::acisBodies(textOf(modelerOf(solid)->getAcis()));
    ASSERT_EQ(bodies.size(), 1u);
    ASSERT_EQ(bodies[0].points.size(), 2u);
    for (const GkCartPoint3D& p : bodies[0].points) {
      // Both vertices lie on the same vertical line and differ only in z, so one pair of values
      // fits the two of them: x = 0 + 10 and y = 2 + 20.
      EXPECT_NEAR(p.x, 10, 1e-9);
      EXPECT_NEAR(p.y, 22, 1e-9);
    }
    QVGeExtents3d extents;
    ASSERT_EQ(solid->getGeomExtents(extents), QVDB::eOk);
    // The axis now stands at (10, 20), so radius 2 gives 8 to 12 in x and 18 to 22 in y, and the
    // height of 3 gives 30 to 33 in z. The tolerance is wider than for the vertices.
    EXPECT_TRUE(extents.minPoint().isEqualTo(QVGePoint3d(8, 18, 30), QVGeTol(1e-3))) << extents.minPoint().x;
    EXPECT_TRUE(extents.maxPoint().isEqualTo(QVGePoint3d(12, 22, 33), QVGeTol(1e-3))) << extents.maxPoint().x;
  }
}

// A transformed copy (what an import takes of a body inside a placed
// block) is a new entity of the class with the moved body; the drawing's
// own entity keeps its body. A body the kernel cannot move gives no copy.
TEST_F(ModelerGeometry, ATransformedCopyHoldsTheMovedBodyAndLeavesTheEntity) {
  const QVGeMatrix3d move = QVGeMatrix3d::translation(QVGeVector3d(5, 0, 0));
  auto* solid = add<QVDb3dSolid>();
  setBody(solid, qvtest::cylinderSat(), false);
  auto* region = add<QVDbRegion>();
  setBody(region, qvtest::cylinderSat(), false);
  auto* surface = add<QVDbExtrudedSurface>();
  setBody(surface, qvtest::cylinderSat(), false);
  for (QVDbEntity* entity : std::vector<QVDbEntity*>{solid, region, surface}) {
    SCOPED_TRACE(Log::wconv(entity->isA()->name().c_str()));
    QVDbEntity* copy = nullptr;
    ASSERT_EQ(entity->getTransformedCopy(move, copy), QVDB::eOk);
    ASSERT_NE(copy, nullptr);
    // The copy is in no database, as its invalid id shows, so the caller owns it and has to delete
    // it. Taking it over here frees it even when a later assertion leaves the test.
    std::unique_ptr<QVDbEntity> owned(copy);
    EXPECT_EQ(copy->isA(), entity->isA());
    EXPECT_FALSE(copy->objectId().isValid());
    const std::vector<gmk::AcisBodyCounts> moved = qvtest::acisBodies(textOf(modelerOf(copy)->getAcis()));
    ASSERT_EQ(moved.size(), 1u);
    ASSERT_EQ(moved[0].points.size(), 2u);
    // The vertex at x = 2 moved by 5.
    EXPECT_NEAR(moved[0].points[0].x, 7, 1e-9);
    EXPECT_EQ(textOf(modelerOf(entity)->getAcis()), qvtest::cylinderSat());
  }
  auto* unreadable = add<QVDb3dSolid>();
  setBody(unreadable, "body", false);
  // A non-null value that is never dereferenced. It makes the final check mean something: the
  // failing call itself has to reset the pointer to null.
  QVDbEntity* copy = reinterpret_cast<QVDbEntity*>(1);
  EXPECT_EQ(unreadable->getTransformedCopy(move, copy), QVDB::eGeneralModelingFailure);
  EXPECT_EQ(copy, nullptr);
}

// --- XML

Lines xmlOf(QVDbModelerGeometryImpl& impl) {
  qvtest::RecordingXmlFiler filer;
  impl.WriteXmlDump(filer);
  return filer.lines();
}

TEST_F(ModelerGeometry, TheXmlDumpOfABodyWithoutCacheEndsAtHasCache) {
  QVDbModelerGeometryImpl impl;
  // The whole list is compared, so any extra line fails: without a body there is no size, no bytes
  // and no record entry, and without a cache nothing follows HasCache=0.
  EXPECT_EQ(xmlOf(impl), (Lines{"child QvDbModelerGeometry",
                               "QvDbModelerGeometry WriteBool RevisionGuidIsSet=0 code=-1",
                               "QvDbModelerGeometry WriteString RevisionGuid={00000000-0000-0000-0000-000000000000} "
                               "code=-1",
                               "QvDbModelerGeometry WriteBool HasCache=0 code=-1"}));
  // A filer that gives no child gets nothing.
  qvtest::RecordingXmlFiler refusing({L"QvDbModelerGeometry"});
  impl.WriteXmlDump(refusing);
  EXPECT_EQ(refusing.lines(), Lines{"refused QvDbModelerGeometry"});
}

TEST_F(ModelerGeometry, TheXmlDumpNamesTheBodyItsRecordAndTheCache) {
  // The solid is added to the drawing because the record entry prints its handle as the Id. A
  // geometry without an entity would have none to show.
  auto* solid = add<QVDb3dSolid>();
  setBody(solid, "AB", false);
  QVDbModelerGeometryImpl* impl = modelerOf(solid);
  impl->setPoint(true, QVGePoint3d(1, 2, 3));
  QVWire wire;
  wire.points.push_back(QVGePoint3d(4, 5, 6));
  // A default transform is enough to switch on HasTransform and to give the Scale=1 that is
  // expected below.
  wire.transform = std::make_shared<QVWire::Transform>();
  impl->wires().wires().push_back(wire);
  QVSilhouette silhouette;
  silhouette.id = 42;
  silhouette.wires.push_back(QVWire());
  impl->getCachedSilhouettes().silhouettes().push_back(silhouette);
  const Lines lines = xmlOf(*impl);
  char handle[32];
  std::snprintf(handle, sizeof handle, "0x%llX",
                static_cast<unsigned long long>(static_cast<std::uint64_t>(solid->objectId().handle())));
  // Some values are easier to read with their source: Acis=4142 is "AB" in hex, and
  // NumIsolines=4294967295 is the unset count of -1 written as an unsigned 32-bit number.
  const Lines expected = {
      "QvDbModelerGeometry WriteUInt32 AcisSize=2 code=-1",
      "QvDbModelerGeometry WriteBytes Acis=4142 code=-1",
      "child QvDbModelerGeometry/QvDsRecord",
      "QvDbModelerGeometry/QvDsRecord WriteInt32 Type=1 code=-1",
      std::string("QvDbModelerGeometry/QvDsRecord WriteDbHandle Id=") + handle + " code=-1",
      "QvDbModelerGeometry/QvDsRecord WriteUInt64 Size=2 code=-1",
      "QvDbModelerGeometry WriteBool HasCache=1 code=-1",
      "QvDbModelerGeometry WriteBool HasPoint=1 code=-1",
      "QvDbModelerGeometry WritePoint3d Point=1,2,3 code=-1",
      "QvDbModelerGeometry WriteUInt32 NumIsolines=4294967295 code=-1",
      "QvDbModelerGeometry WriteUInt32 NumWires=1 code=-1",
      "child QvDbModelerGeometry/QvWire",
      "QvDbModelerGeometry/QvWire WriteUInt8 Type=0 code=-1",
      "QvDbModelerGeometry/QvWire WriteInt64 SelMarker=-1 code=-1",
  };
  // Looks for each line anywhere in the dump, so a new line elsewhere does not break the test; the
  // order is only checked through the last line.
  for (const std::string& line : expected)
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  for (const char* line : {"QvDbModelerGeometry/QvWire WriteUInt32 PointsSize=1 code=-1",
                           "QvDbModelerGeometry/QvWire WriteBool HasTransform=1 code=-1",
                           "QvDbModelerGeometry/QvWire WriteDouble Scale=1 code=-1",
                           "QvDbModelerGeometry WriteUInt32 NumSilhouettes=1 code=-1",
                           "child QvDbModelerGeometry/QvSilhouette",
                           "QvDbModelerGeometry/QvSilhouette WriteUInt64 Id=42 code=-1",
                           "QvDbModelerGeometry/QvSilhouette WriteUInt32 NumWires=1 code=-1",
                           "child QvDbModelerGeometry/QvSilhouette/QvWire",
                           "QvDbModelerGeometry WriteInt16 EdgesDataFormatVersion=2 code=-1",
                           "QvDbModelerGeometry WriteUInt32 EdgesDataSize=0 code=-1"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  // The order: the body, then the cache, then the edges.
  EXPECT_EQ(lines.back().rfind("QvDbModelerGeometry WriteBytes EdgesData=", 0), 0u);
  // The test never gave the solid an edges store, yet one is there after the dump, and it is
  // empty, in line with EdgesDataSize=0.
  EXPECT_NE(impl->getEdgesStore(), nullptr);
}

}  // namespace
