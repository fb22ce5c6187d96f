// The facade's faces, solids, modeler bodies, meshes and block references:
// corner indices, modeler data by the format asked for, a mesh's faces, the
// attributes of a reference, and the dynamic-block classes not offered.
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbFace.h>
#include <QV/Db/DbMInsertBlock.h>
#include <QV/Db/DbSolid.h>
#include <QV/Db/DbSubDMesh.h>
#include <QV/Db/DbTrace.h>
#include <QV/Db/DbViewport.h>
#include <QV/Db/IdViewLine.h>
#include <QV/Ge/GeIntArray.h>
#include <QV/Wrapper/BrBrepEdgeTraverser.h>
#include <QV/Wrapper/ExHostAppServices.h>
#include <QV/Wrapper/OdDb3dSolid.h>
#include <QV/Wrapper/OdDbAttribute.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTable.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbSymbolTableIterator.h>
#include <QV/Wrapper/OdDbBody.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbDynBlockReference.h>
#include <QV/Wrapper/OdDbFace.h>
#include <QV/Wrapper/OdDbLine.h>
#include <QV/Wrapper/OdDbMInsertBlock.h>
#include <QV/Wrapper/OdDbObjectIterator.h>
#include <QV/Wrapper/OdDbPoint.h>
#include <QV/Wrapper/OdDbRegion.h>
#include <QV/Wrapper/OdDbSolid.h>
#include <QV/Wrapper/OdDbSubDMesh.h>
#include <QV/Wrapper/OdDbSurface.h>
#include <QV/Wrapper/OdDbTrace.h>
#include <QV/Wrapper/OdDbViewRepBlockReference.h>
#include <QV/Wrapper/OdDbViewport.h>
#include <QV/Wrapper/OdIdViewArc.h>
#include <QV/Wrapper/OdIdViewLine.h>
#include <QV/Wrapper/OdMemoryStream.h>
#include <QV/Wrapper/WrapHelper.h>

#include "QvTestData.h"
#include "support/PoolFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using qvtest::facadeError;

// Strips blanks, tabs and the carriage return that getline leaves on a line ended by CR LF. DXF
// writers pad group codes, so "  0\r" comes back as "0". In a line of nothing but such characters
// both searches give npos, and substr would throw on that start, hence the test for an empty
// result.
std::string trimmed(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t\r");
  const size_t last = line.find_last_not_of(" \t\r");
  return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
}

// Base for the tests of this group. A test fills db itself, through newDrawing, readDxfEntities or
// readFile, or leaves it null when it works on objects outside any drawing. Whatever db holds at
// the end is freed by TearDown, but objects that never joined a drawing have to be deleted by the
// test that made them.
class Solids : public qvtest::PoolTest {
 protected:
  void SetUp() override {
    PoolTest::SetUp();
    wrpMemoryInit();
    services = std::make_unique<ExHostAppServices>();
  }
  // Undoes SetUp in reverse: the drawing is freed while the services that made it still exist, and
  // the base fixture goes last. The null check covers tests that open no drawing and those skipped
  // before they read one.
  void TearDown() override {
    if (!db.isNull())
      db->free();
    services.reset();
    PoolTest::TearDown();
  }
  void newDrawing() { db = services->createDatabase(true, OdDb::kEnglish); }
  // A new drawing, written as DXF with the given groups added to its
  // entities, read back.
  void readDxfEntities(const std::vector<std::string>& groups,
                       const std::function<void(OdDbDatabase*)>& prepare = nullptr) {
    // The process id in the name keeps test processes that run side by side from writing over each
    // other's file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("qv_facade_solids_" + std::to_string(::getpid()) + ".dxf");
    OdDbDatabasePtr empty = services->createDatabase(true, OdDb::kEnglish);
    // Runs before the drawing is written, so that what it adds, such as a block definition, is
    // already in the DXF when the added groups refer to it by name.
    if (prepare)
      prepare(empty);
    empty->writeFile(file.wstring().c_str(), OdDb::kDxf, OdDb::kDHL_1015);
    empty->free();
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    in.close();
    // The line count stands for "not found". Any real insertion point is smaller, which the
    // assertion after the loops relies on.
    size_t at = lines.size();
    // DXF is a sequence of line pairs, a group code and then its value. Section names are values,
    // so the search can begin at index 1.
    for (size_t i = 1; i + 1 < lines.size(); ++i)
      if (trimmed(lines[i]) == "ENTITIES") {
        for (size_t k = i + 1; k < lines.size(); ++k)
          if (trimmed(lines[k]) == "ENDSEC") {
            // Steps back from the ENDSEC value to its group code, so the new groups go in before
            // the whole pair. With ENTITIES at index 101 and the pair "0", "ENDSEC" at 102 and
            // 103, at becomes 102.
            at = k - 1;
            break;
          }
        break;
      }
    // A fatal assertion returns from the function it stands in, so this helper has to stay void.
    ASSERT_LT(at, lines.size());
    // The groups must alternate code and value and so be even in number; an odd count would shift
    // each later pair of the file by one line.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), groups.begin(), groups.end());
    std::ofstream out(file);
    for (const std::string& line : lines)
      out << line << "\n";
    out.close();
    db = services->readFile(OdString(file.wstring().c_str()));
    std::filesystem::remove(file);
  }
  // The model-space entities of class Cls, in order.
  template <class Cls>
  std::vector<OdSmartPtr<Cls>> entitiesOf() {
    // isKindOf also accepts classes derived from Cls, so a count of the result includes those. The
    // order is that of the model space iterator.
    std::vector<OdSmartPtr<Cls>> found;
    for (OdDbObjectIteratorPtr it = modelSpace()->newIterator(); !it->done(); it->step())
      if (OdDbEntityPtr entity = it->entity(); entity->isKindOf(Cls::desc()))
        found.push_back(Cls::cast(entity));
    return found;
  }
  // Opens the record for writing on each call, since the same helper serves reading and appending.
  OdDbBlockTableRecordPtr modelSpace() {
    return OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  }

  std::unique_ptr<ExHostAppServices> services;
  OdDbDatabasePtr db;
};

// Reads the whole stream from its start. Writing leaves the position behind the last byte, so
// without the rewind there would be nothing left to read. An empty stream gives an empty string
// and getBytes is not called.
std::string bytesOf(OdStreamBuf* stream) {
  std::string bytes(static_cast<size_t>(stream->length()), '\0');
  stream->rewind();
  if (!bytes.empty())
    stream->getBytes(bytes.data(), static_cast<unsigned>(bytes.size()));
  return bytes;
}

// Searching backwards from position 0 can match only at the very start, which makes each rfind a
// prefix test. Data with neither signature counts as text.
bool binary(const std::string& bytes) {
  return bytes.rfind("ACIS BinaryFile", 0) == 0 || bytes.rfind("ASM BinaryFile", 0) == 0;
}

TEST_F(Solids, CornerIndicesKeepTheirLow16Bits) {
  // Groups 10, 20 and 30 are x, y and z of corner 0, groups 11, 21 and 31 those of corner 1, and
  // so on up to 13. The solid gets (0,0,0), (1,0,0), (0,2,0) and (1,3,0), the trace (5,0,0),
  // (6,0,0), (5,4,0) and (6,5,0). No two corners are alike, so a wrong index shows up as a wrong
  // point.
  readDxfEntities({
      "0", "SOLID", "5", "F01", "100", "AcDbEntity", "8", "0", "100", "AcDbTrace",
      "10", "0", "20", "0", "30", "0", "11", "1", "21", "0", "31", "0",
      "12", "0", "22", "2", "32", "0", "13", "1", "23", "3", "33", "0",
      "0", "TRACE", "5", "F02", "100", "AcDbEntity", "8", "0", "100", "AcDbTrace",
      "10", "5", "20", "0", "30", "0", "11", "6", "21", "0", "31", "0",
      "12", "5", "22", "4", "32", "0", "13", "6", "23", "5", "33", "0",
  });
  const std::vector<OdDbSolidPtr> solids = entitiesOf<OdDbSolid>();
  const std::vector<OdDbTracePtr> traces = entitiesOf<OdDbTrace>();
  ASSERT_EQ(solids.size(), 1u);
  ASSERT_EQ(traces.size(), 1u);
  struct Case {
    int index;
    QVGePoint3d solid;
    QVGePoint3d trace;
  };
  // The large indices differ from valid ones only above bit 15: 65539 is 65536 + 3 and has to give
  // corner 3, and 65536 + 2 has to give corner 2.
  const Case cases[] = {{0, QVGePoint3d(0, 0, 0), QVGePoint3d(5, 0, 0)},
                        {3, QVGePoint3d(1, 3, 0), QVGePoint3d(6, 5, 0)},
                        {65539, QVGePoint3d(1, 3, 0), QVGePoint3d(6, 5, 0)},
                        {65536 + 2, QVGePoint3d(0, 2, 0), QVGePoint3d(5, 4, 0)}};
  for (const Case& c : cases) {
    QVGePoint3d point;
    EXPECT_EQ(solids[0]->getPointAt(c.index, point), 0) << c.index;
    EXPECT_EQ(point, c.solid) << c.index;
    // The same variable takes both answers. Since the trace's corners differ from the solid's, a
    // call that left the point untouched would fail the next check.
    EXPECT_EQ(traces[0]->getPointAt(c.index, point), 0) << c.index;
    EXPECT_EQ(point, c.trace) << c.index;
  }
}

TEST_F(Solids, FaceEdgesAndVertices) {
  readDxfEntities({
      "0", "3DFACE", "5", "F03", "100", "AcDbEntity", "8", "0", "100", "AcDbFace",
      "10", "0", "20", "0", "30", "0", "11", "1", "21", "0", "31", "0",
      "12", "1", "22", "1", "32", "2", "13", "0", "23", "1", "33", "0", "70", "2",
  });
  const std::vector<OdDbFacePtr> faces = entitiesOf<OdDbFace>();
  ASSERT_EQ(faces.size(), 1u);
  QVGePoint3d vertex;
  EXPECT_EQ(faces[0]->getVertexAt(2, vertex), 0);
  EXPECT_EQ(vertex, QVGePoint3d(1, 1, 2));
  // Group 70 of a face is a bit mask of its invisible edges. The value 2 sets bit 1 alone, so edge
  // 1 is hidden and edges 0, 2 and 3 are visible.
  const bool visible[] = {true, false, true, true};
  for (unsigned short i = 0; i < 4; ++i)
    EXPECT_EQ(faces[0]->isEdgeVisibleAt(i), visible[i]) << i;
  // The engine refuses an edge outside the four.
  EXPECT_EQ(facadeError([&] { faces[0]->isEdgeVisibleAt(9); }), "invalid index > 3");
}

TEST_F(Solids, PointsThroughTheFacade) {
  OdDbPointPtr point = OdDbPoint::createObject();
  EXPECT_EQ(point->setPosition(QVGePoint3d(4, 5, 6)), 0);
  EXPECT_EQ(point->position(), QVGePoint3d(4, 5, 6));
  EXPECT_EQ(point->thickness(), 0);
  // The point was never appended to a drawing, so no database owns its engine object and the test
  // deletes it.
  delete point->engineObject();
}

TEST_F(Solids, MeshExplodesIntoOneFacePerMeshFace) {
  const std::string path = qvtest::drawingsDir() + "/libredwg/test/test-data/2004/Surface.dxf";
  if (!std::filesystem::exists(path)) {
    // Under CI a missing sample file is a failure, so lost test data cannot pass as a skip.
    // Elsewhere the test is skipped. Both macros return from the test, so nothing below runs
    // without the file.
    if (qvtest::underCi())
      FAIL() << path << " missing (required under CI=true)";
    GTEST_SKIP() << path << " missing";
  }
  db = services->readFile(OdString(std::filesystem::path(path).wstring().c_str()));
  const std::vector<OdDbSubDMeshPtr> meshes = entitiesOf<OdDbSubDMesh>();
  ASSERT_EQ(meshes.size(), 2u);
  for (const OdDbSubDMeshPtr& mesh : meshes) {
    QVArray<QVRxObject*> expected;
    // The engine's own explosion is the yardstick. It makes a set of new faces apart from the one
    // the facade call makes below, and the test owns both sets.
    ASSERT_EQ(dynamic_cast<QVDbSubDMesh*>(mesh->engineObject())->subExplode(expected), QVDB::eOk);
    // Without this, a mesh that explodes into nothing would pass, as the loop below would compare
    // no faces.
    ASSERT_GT(expected.size(), 0u);
    OdArray<OdSmartPtr<OdRxObject>> pieces;
    EXPECT_EQ(mesh->subExplode(pieces), eOk);
    // Fatal because the loop uses one index for both arrays, which must therefore be equally long.
    ASSERT_EQ(pieces.size(), expected.size());
    for (unsigned i = 0; i < pieces.size(); ++i) {
      OdDbFacePtr face = OdDbFace::cast(pieces[i]);
      ASSERT_FALSE(face.isNull()) << i;
      auto* want = dynamic_cast<QVDbFace*>(expected[i]);
      for (unsigned short k = 0; k < 4; ++k) {
        QVGePoint3d got;
        QVGePoint3d corner;
        face->getVertexAt(k, got);
        want->getVertexAt(k, corner);
        EXPECT_EQ(got, corner) << i << " " << k;
      }
      // Neither set was added to a drawing. The facade's piece is deleted through its engine
      // object, the engine's piece directly.
      delete pieces[i]->engineObject();
      delete expected[i];
    }
  }
}

// The modeler data of the shared drawings' bodies: the stored bytes (SAT or
// SAB) whatever type and version are asked for.
struct BodyCase {
  const char* drawing;
  // Whether the drawing holds its bodies as SAB. It is checked against the signature of the stored
  // bytes, which is what binary() looks at.
  bool binaryData;
};

// Adds the parameter to the fixture, so each drawing of the suite runs as a test of its own, with
// its own services and database.
class ModelerData : public Solids, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(ModelerData, StoredBytesByTheFormatAskedFor) {
  const BodyCase& c = GetParam();
  const std::string path = qvtest::drawingsDir() + "/" + c.drawing;
  if (!std::filesystem::exists(path)) {
    if (qvtest::underCi())
      FAIL() << path << " missing (required under CI=true)";
    GTEST_SKIP() << path << " missing";
  }
  db = services->readFile(OdString(std::filesystem::path(path).wstring().c_str()));
  // Counts the solids met, so that a drawing without one fails at the end instead of passing with
  // nothing compared.
  int bodies = 0;
  for (OdDbObjectIteratorPtr it = modelSpace()->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    OdDb3dSolidPtr solid = OdDb3dSolid::cast(entity);
    if (solid.isNull())
      continue;
    ++bodies;
    OdMemoryStreamPtr any = OdMemoryStream::createNew();
    // Asking for any type and version gives the bytes as stored; the other formats are measured
    // against them.
    ASSERT_EQ(solid->acisOut(any, kAfTypeVerAny), eOk);
    const std::string stored = bytesOf(any);
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(binary(stored), c.binaryData);
    // SAB data goes out as it is, also when text is asked for: the 3D back
    // end reads either form, and nothing of the body is left out.
    for (int format : {int(kAf_ASCII_700), int(kAf_Binary_700), int(kAfTypeBinary | (400 << 8))}) {
      // A new stream for each format keeps one call's bytes from running into the next. The last
      // format is put together by hand: the binary type flag in the low bits, and 400 moved above
      // the low eight bits, which gives 102400.
      OdMemoryStreamPtr out = OdMemoryStream::createNew();
      EXPECT_EQ(solid->acisOut(out, format), eOk) << format;
      EXPECT_EQ(bytesOf(out), stored) << format;
    }
  }
  EXPECT_GT(bodies, 0);
}

// The three drawings cover text and binary bodies, and both DXF and DWG as the file they are read
// from.
INSTANTIATE_TEST_SUITE_P(Shared, ModelerData,
                         ::testing::Values(BodyCase{"ezdxf/exploration/acis/torus_r2000.dxf", false},
                                           BodyCase{"ezdxf/examples/xref/sphere.dxf", true},
                                           BodyCase{"libredwg/test/test-data/2000/Cone.dwg", false}));

TEST_F(Solids, BodyModelerDataIsTheEnginesNotImplemented) {
  OdDbBodyPtr body = OdDbBody::createObject();
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  // Only asks that some error is thrown, not which one: "nothing thrown" is what facadeError
  // answers when the call returns normally.
  EXPECT_NE(facadeError([&] { body->acisOut(out, kAf_ASCII_700); }), "nothing thrown");
  OdDbRegionPtr region = OdDbRegion::createObject();
  EXPECT_EQ(region->acisOut(out, kAf_ASCII_700), eOk);
  // A region reports success yet writes nothing. The stream is the one passed to the body before,
  // so the zero length also shows that the failed call left no bytes in it.
  EXPECT_EQ(out->length(), 0u);
  delete body->engineObject();
  delete region->engineObject();
}

TEST_F(Solids, ReferenceAttributesAppendedIteratedAndOpened) {
  newDrawing();
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  // The reference joins the drawing before any attribute is appended, because object ids come from
  // a database and the checks below need real ones. From here on the database owns it, which is
  // why the test does not delete it at the end.
  ASSERT_FALSE(modelSpace()->appendOdDbEntity(reference).isNull());
  EXPECT_EQ(reference->setPosition(QVGePoint3d(3, 4, 0)), 0);
  EXPECT_EQ(reference->setRotation(0.5), 0);
  EXPECT_EQ(reference->setScaleFactors(QVGeScale3d(2, 2, 2)), 0);
  EXPECT_EQ(reference->position(), QVGePoint3d(3, 4, 0));
  EXPECT_EQ(reference->rotation(), 0.5);
  EXPECT_EQ(reference->scaleFactors().sx, 2);
  QVGePlane plane;
  QVGePlane enginePlane;
  OdDb::Planarity planarity = OdDb::kLinear;
  QVDB::Planarity enginePlanarity = QVDB::kLinear;
  auto* engine = dynamic_cast<QVDbBlockReference*>(reference->engineObject());
  // Result code and planarity are compared with what the engine object answers for the same call,
  // not with fixed values.
  EXPECT_EQ(reference->getPlane(plane, planarity), engine->getPlane(enginePlane, enginePlanarity));
  EXPECT_EQ(planarity, enginePlanarity);

  // Kept to open single attributes by id further down; the index follows the order of appending,
  // so appended[1] is SECOND.
  std::vector<OdDbObjectId> appended;
  for (const wchar_t* tag : {L"FIRST", L"SECOND"}) {
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setTag(tag);
    appended.push_back(reference->appendAttribute(attribute));
    EXPECT_FALSE(appended.back().isNull());
  }
  // A null attribute is answered with a null id, not with an error.
  EXPECT_TRUE(reference->appendAttribute(nullptr).isNull());

  std::vector<std::wstring> tags;
  for (OdDbObjectIteratorPtr it = reference->attributeIterator(); !it->done(); it->step()) {
    // The iterator supplies the ids and the reference opens them, so the loop tests both calls
    // together, and the tags must come out in the order they were appended.
    OdDbAttributePtr attribute = reference->openAttribute(it->objectId(), OdDb::kForRead);
    ASSERT_FALSE(attribute.isNull());
    tags.push_back(attribute->tag().c_str());
  }
  EXPECT_EQ(tags, (std::vector<std::wstring>{L"FIRST", L"SECOND"}));
  EXPECT_EQ(reference->openAttribute(appended[1], OdDb::kForWrite)->tag(), L"SECOND");

  // The reference's own id is no attribute's: null, not an error.
  EXPECT_TRUE(reference->openAttribute(reference->objectId(), OdDb::kForRead).isNull());
  EXPECT_TRUE(reference->openAttribute(OdDbObjectId(), OdDb::kForRead).isNull());
  // The id is a valid attribute's, so the error can come only from the open mode, a value the
  // facade cannot translate into one of the engine's.
  EXPECT_EQ(facadeError([&] { reference->openAttribute(appended[0], OdDb::OpenMode(3)); }),
            QVWrapperMessages::kCannotFindEnum);
}

TEST_F(Solids, MultiInsertAnswersAsAReferenceAndItsGrid) {
  // Group 2 names the block, 50 is the rotation in degrees, 70 and 71 are the numbers of columns
  // and rows, and 44 and 45 the column and row spacing. Each of the four grid values is different,
  // so swapped columns and rows would be noticed.
  readDxfEntities({"0", "INSERT", "5", "F00", "100", "AcDbEntity", "8", "0", "100", "AcDbMInsertBlock", "2", "B",
                   "10", "1", "20", "1", "30", "0", "50", "30", "70", "3", "71", "2", "44", "5", "45", "7"},
                  [](OdDbDatabase* drawing) {
                    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
                    block->setName(L"B");
                    // The block goes into the table before the line is appended to it, so that the
                    // line lands in a block that already belongs to the database.
                    OdDbBlockTable::cast(drawing->getBlockTableId().safeOpenObject(OdDb::kForWrite))->add(block);
                    block->appendOdDbEntity(OdDbLine::createObject());
                  });
  const std::vector<OdDbMInsertBlockPtr> inserts = entitiesOf<OdDbMInsertBlock>();
  ASSERT_EQ(inserts.size(), 1u);
  const OdDbMInsertBlockPtr& insert = inserts[0];
  EXPECT_EQ(insert->columns(), 3);
  EXPECT_EQ(insert->rows(), 2);
  EXPECT_EQ(insert->columnSpacing(), 5);
  EXPECT_EQ(insert->rowSpacing(), 7);
  // Looks at the same object through its base class, so the calls below test what a caller sees
  // who knows only block references.
  OdDbBlockReference* asReference = insert;
  auto* engine = dynamic_cast<QVDbBlockReference*>(insert->engineObject());
  EXPECT_EQ(asReference->position(), QVGePoint3d(1, 1, 0));
  // DXF gives 30 degrees, the facade answers in radians, about 0.5236. The conversion may round,
  // hence the tolerance.
  EXPECT_NEAR(asReference->rotation(), M_PI / 6, 1e-12);
  EXPECT_TRUE(asReference->blockTransform().isEqualTo(engine->blockTransform()));
  EXPECT_EQ(asReference->normal(), QVGeVector3d(0, 0, 1));
  EXPECT_EQ(asReference->blockTableRecord(), WrapHelper::ToOd(engine->blockTableRecord()));
  // Makes the comparison above count: two null ids would be equal as well.
  EXPECT_FALSE(asReference->blockTableRecord().isNull());
}

TEST_F(Solids, ViewportsAndViewEntitiesAnswerTheEngine) {
  const std::string path = qvtest::drawingsDir() + "/ezdxf/examples_dxf/image/viewports.dxf";
  if (!std::filesystem::exists(path)) {
    if (qvtest::underCi())
      FAIL() << path << " missing (required under CI=true)";
    GTEST_SKIP() << path << " missing";
  }
  db = services->readFile(OdString(std::filesystem::path(path).wstring().c_str()));
  int viewports = 0;
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject());
  // Goes through every block record, not just model space, since the viewports of layouts are kept
  // in their paper space blocks.
  for (OdDbSymbolTableIteratorPtr records = blocks->newIterator(); !records->done(); records->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(records->getRecordId().safeOpenObject());
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
      OdDbViewportPtr viewport = OdDbViewport::cast(it->entity());
      if (viewport.isNull())
        continue;
      ++viewports;
      // The object behind the wrapper. Each getter is compared with the engine's answer for the
      // same viewport, so the test holds no numbers of the drawing. Ids have to be converted by
      // WrapHelper before they can be compared or passed on.
      auto* engine = dynamic_cast<QVDbViewport*>(viewport->engineObject());
      EXPECT_EQ(viewport->centerPoint(), engine->centerPoint());
      EXPECT_EQ(viewport->width(), engine->width());
      EXPECT_EQ(viewport->height(), engine->height());
      EXPECT_EQ(viewport->viewCenter(), engine->viewCenter());
      EXPECT_EQ(viewport->customScale(), engine->customScale());
      EXPECT_EQ(viewport->twistAngle(), engine->twistAngle());
      EXPECT_EQ(viewport->viewDirection(), engine->viewDirection());
      EXPECT_EQ(viewport->viewTarget(), engine->viewTarget());
      EXPECT_EQ(viewport->viewHeight(), engine->viewHeight());
      EXPECT_EQ(viewport->isOn(), engine->isOn());
      EXPECT_EQ(viewport->nonRectClipEntityId(), WrapHelper::ToOd(engine->nonRectClipEntityId()));
      EXPECT_EQ(viewport->isLayerFrozenInViewport(db->getLayerZeroId()),
                engine->isLayerFrozenInViewport(WrapHelper::ToQV(db->getLayerZeroId())));
    }
  }
  EXPECT_GT(viewports, 0);

  // A view line reached as a line wraps anew as a view line.
  QVIdViewLine line;
  // Layer zero is no viewport. Its id merely serves as a known value that is not null and can be
  // recognised after the cast.
  line.setVportId(WrapHelper::ToQV(db->getLayerZeroId()));
  // The wrapper's class is plain line, but the engine object behind it is a view line. The cast
  // goes by the engine object, so it succeeds for the view line and gives null for the view arc.
  // The engine object is on the stack and declared first, so it outlives the wrapper.
  OdDbLine asLine(&line);
  OdIdViewLinePtr view = OdIdViewLine::cast(&asLine);
  ASSERT_FALSE(view.isNull());
  EXPECT_EQ(view->vportId(), db->getLayerZeroId());
  EXPECT_TRUE(OdIdViewArc::cast(&asLine).isNull());
}

TEST_F(Solids, OperationsNotOffered) {
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  // Each call is wrapped in a function, so that building the list throws nothing and the loop can
  // catch the errors one by one. The index printed on failure is the position in this list.
  const std::vector<std::function<void()>> calls = {
      [&] { OdDbDynBlockReference dynamic(reference); },
      [&] { OdDbDynBlockReferenceProperty().show(); },
      [&] { OdDbDynBlockReferenceProperty().value(); },
      [&] { OdDbDynBlockReferenceProperty().propertyType(); },
      [&] { OdDbDynBlockReferenceProperty().propertyName(); },
      [&] { BrBrepEdgeTraverser traverser; },
  };
  for (size_t i = 0; i < calls.size(); ++i)
    EXPECT_EQ(facadeError(calls[i]), QVWrapperMessages::kNotImplYet) << i;
  // The reference was only needed as the constructor's argument and never joined a drawing.
  delete reference->engineObject();
}

}  // namespace
