// Faces and solids in 2D: a 3D face becomes the curve of its visible edges
// (nothing for a face of one point), a 2D solid one colouring over its
// corners with no line style of its own; the shared drawings' faces and
// solids, each through its converter. In 3D: a face is a back-end face, a
// solid its modeler data.
#include "support/ConverterFixture.h"
#include "support/ModelSpace.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbFace.h>
#include <QV/Db/DbPolygonMesh.h>
#include <QV/Db/DbPolygonMeshVertex.h>
#include <QV/Db/DbSolid.h>

#include <QvTestData.h>

#include <tvhost/Host.h>
#include <QV/Wrapper/OdDbSolid.h>

namespace {

class FaceConversion : public imptest::ConverterTest {
 protected:
  QVDbObjectId addFace(const QVGePoint3d (&corners)[4], std::initializer_list<unsigned short> hidden = {}) {
    auto* face = new QVDbFace;
    for (unsigned short i = 0; i < 4; ++i)
      face->setVertexAt(i, corners[i]);
    for (unsigned short edge : hidden)
      face->makeEdgeInvisibleAt(edge);
    return add(face);
  }
  tvapi::IAPIObjectPtr convert(const QVDbObjectId& id) { return reader_->ReadEntity(*open(id), false, true, false); }
  // Every entity of the drawing's model space of the class, converted; how
  // many there were.
  int convertAll(const qvtest::Drawing& d, const wchar_t* className) {
    drawing_ = std::make_unique<QVDbDatabase>(false, false);
    const std::string full = d.fullPath();
    EXPECT_EQ(drawing_->ReadFile(std::wstring(full.begin(), full.end()).c_str(), 1, false, nullptr), QVDB::eOk);
    auto* model = dynamic_cast<QVDbBlockTableRecord*>(drawing_->getModelSpaceId().openObject(QVDB::kForRead));
    if (!model)
      return 0;
    int count = 0;
    for (const QVDbObjectId& id : imptest::entityIds(*model)) {
      OdDbEntity* entity = open(id);
      if (!entity || std::wstring(entity->isA()->name().c_str()) != className)
        continue;
      ++count;
      reader_->ReadEntity(*entity, false, true, false);
    }
    return count;
  }
  static qvtest::Drawing shared(const std::string& path) {
    const std::vector<qvtest::Drawing> found =
        qvtest::drawingCases([&](const qvtest::Drawing& d) { return d.path == path; });
    return found.empty() ? qvtest::Drawing() : found[0];
  }

  std::unique_ptr<QVDbDatabase> drawing_;
};

TEST_F(FaceConversion, AFaceBecomesTheCurveOfItsEdges) {
  const QVDbObjectId square = addFace({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
  const std::size_t depth = ACAD_Reading::m_wrapLT.StackDepth();
  tvapi::IAPIObjectPtr made = convert(square);
  EXPECT_EQ(ACAD_Reading::m_wrapLT.StackDepth(), depth);
  ASSERT_TRUE(made);
  EXPECT_EQ(activeView()->GetMacroObjects()->GetCount(), 0u);
  ASSERT_EQ(OdDbEntity_Dumper::Records().size(), 1u);
  EXPECT_EQ(OdDbEntity_Dumper::Records()[0].className, L"AcDbFace");
}

TEST_F(FaceConversion, AFaceOfOnePointMakesNothing) {
  EXPECT_FALSE(convert(addFace({{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}})));
  EXPECT_EQ(activeView()->GetObjects({tvapi::tvAllObj}).size(), 0u);
}

TEST_F(FaceConversion, ASolidHasNoLineStyle) {
  QVDbSolid engine;
  const OdDbSolid solid(&engine);
  OdDbSolid_Dumper dumper;
  bool libtoolStyle = true;
  EXPECT_TRUE(dumper.GetLineStyleId(solid, 0x123456, libtoolStyle).IsNull());
  EXPECT_FALSE(libtoolStyle);
}

TEST_F(FaceConversion, TheSharedSolidsAreOneColouringEach) {
  const qvtest::Drawing d = shared("tests/data/r2000/4solids.dwg");
  QV_REQUIRE_DRAWING(d);
  EXPECT_EQ(convertAll(d, L"AcDbSolid"), 4);
  EXPECT_EQ(activeView()->GetColourings()->GetCount(), 4u);
  EXPECT_EQ(activeView()->GetMacroObjects()->GetCount(), 0u);
  tvapi::IColouringsPtr colourings = activeView()->GetColourings();
  for (std::size_t i = 0; i < colourings->GetCount(); ++i)
    EXPECT_GT(tvhost::RecordNumber(tvapi::IAPIObjectPtr(colourings->GetItem(i)), "area"), 0) << i;
}

// Edges parted by hidden ones are curves of their own, in a macro: one
// curve through them would join them where the face shows nothing.
TEST_F(FaceConversion, AFaceWhoseHiddenEdgesPartTheOthersIsAMacroOfItsParts) {
  const struct {
    const char* name;
    std::initializer_list<unsigned short> hidden;
    std::size_t parts;  // 0: one curve, no macro
  } cases[] = {{"none hidden", {}, 0}, {"one hidden", {1}, 0}, {"two opposite", {1, 3}, 2},
               {"two adjacent", {0, 1}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t macros = activeView()->GetMacroObjects()->GetCount();
    tvhost::TakeEvents();
    tvapi::IAPIObjectPtr made = convert(addFace({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, c.hidden));
    ASSERT_TRUE(made);
    EXPECT_EQ(activeView()->GetMacroObjects()->GetCount(), macros + (c.parts ? 1 : 0));
    EXPECT_EQ(bool(tvapi::IMacroObjectPtr(made)), c.parts != 0);
    EXPECT_EQ(countEvents("macro-add "), c.parts ? 1 : 0);
    for (const std::string& event : tvhost::Events()) {
      if (event.rfind("macro-add", 0) == 0) {
        EXPECT_NE(event.find(" objects=" + std::to_string(c.parts) + " "), std::string::npos) << event;
      }
    }
  }
}

TEST_F(FaceConversion, TheSharedFacesAreOneCurveEachOrAMacroOfTheirParts) {
  const qvtest::Drawing d = shared("examples_dxf/3dface.dxf");
  QV_REQUIRE_DRAWING(d);
  EXPECT_EQ(convertAll(d, L"AcDbFace"), 44);
  // Eight hide two opposite edges of the four.
  EXPECT_EQ(activeView()->GetMacroObjects()->GetCount(), 8u);
  EXPECT_GT(activeView()->GetObjects({tvapi::tvAllObj}).size(), 0u);
  EXPECT_LE(activeView()->GetObjects({tvapi::tvAllObj}).size(), 44u);
}

// Polygon meshes in 2D: a macro of the faces they break into. One that
// breaks into none (fewer than two rows, no vertices) makes nothing: handed
// back to the reader it came to its own converter again without end, each
// time taking the text store once more, until the stack overflowed.
struct MeshCase {
  const char* name;
  short rows, columns;
  int vertices;
  std::size_t faces;  // 0: nothing made
};

void PrintTo(const MeshCase& c, std::ostream* os) { *os << c.name; }

class MeshConversion : public FaceConversion, public ::testing::WithParamInterface<MeshCase> {
 protected:
  QVDbObjectId addMesh(const MeshCase& c) {
    auto* mesh = new QVDbPolygonMesh;
    const QVDbObjectId id = add(mesh);
    mesh->setMSize(c.rows);
    mesh->setNSize(c.columns);
    for (int i = 0; i < c.vertices; ++i) {
      auto* vertex = new QVDbPolygonMeshVertex;
      vertex->setPosition(QVGePoint3d(10.0 * (i % c.columns), 10.0 * (i / c.columns), 0));
      QVDbObjectId vertexId;
      EXPECT_EQ(mesh->appendVertex(vertex, vertexId, QVDB::kVertex3dSimple), QVDB::eOk);
    }
    return id;
  }
  // The reader's count of references: its text store's are among them.
  unsigned references() const {
    reader_->ExtAddRef();
    return reader_->ExtRelease();
  }
};

TEST_P(MeshConversion, GivesItsFacesOrNothing) {
  const MeshCase& c = GetParam();
  const QVDbObjectId mesh = addMesh(c);
  const unsigned held = references();
  const std::size_t depth = ACAD_Reading::m_wrapLT.StackDepth();
  tvapi::IAPIObjectPtr made = convert(mesh);
  EXPECT_EQ(references(), held) << "a text store taken and not given back keeps the reader alive";
  EXPECT_EQ(ACAD_Reading::m_wrapLT.StackDepth(), depth);
  EXPECT_EQ(OdDbEntity_Dumper::Records().size(), 1u + c.faces);
  if (c.faces == 0) {
    EXPECT_FALSE(made);
    EXPECT_EQ(activeView()->GetObjects({tvapi::tvAllObj}).size(), 0u);
    return;
  }
  // One record for the mesh, one for each face it gave.
  ASSERT_TRUE(made);
  EXPECT_TRUE(tvapi::IMacroObjectPtr(made));
  EXPECT_EQ(activeView()->GetMacroObjects()->GetCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, MeshConversion,
                         ::testing::Values(MeshCase{"TwoRowsOfThree", 2, 3, 6, 2},
                                           MeshCase{"OneRow", 1, 3, 3, 0},
                                           MeshCase{"NoVertices", 2, 2, 0, 0},
                                           MeshCase{"OneVertexOfTwoRows", 2, 3, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class FaceConversion3D : public FaceConversion {
 protected:
  void SetUp() override {
    FaceConversion::SetUp();
    settings_->SetReadingTo3D(true);
  }
  static const std::vector<std::string>& received() { return Get3DConverter()->Records(); }
  static int startingWith(const std::string& start) {
    int count = 0;
    for (const std::string& record : received())
      count += record.find_first_not_of(' ') != std::string::npos &&
                       record.compare(record.find_first_not_of(' '), start.size(), start) == 0
                   ? 1
                   : 0;
    return count;
  }
};

// The face's corners go to the back end once through the wrapper's matrix,
// inside a block as at the top.
TEST_F(FaceConversion3D, AFaceIsOneBackEndFaceOfItsCorners) {
  const QVGePoint3d corners[4] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 1}, {0, 1, 1}};
  const QVDbObjectId id = addFace(corners);
  convert(id);
  ASSERT_EQ(received().size(), 1u);
  EXPECT_EQ(received()[0].rfind("face points=4 (0,0,0) (2,0,0) (2,1,1) (0,1,1) holes=0", 0), 0u) << received()[0];
  Get3DConverter()->Reset();
  SLWrapperLT& wrapper = *reader_->GetLibtool();
  wrapper.AddMtrWLT(10, 20, 0, 0, 1, 1, 1);
  convert(id);
  wrapper.DelMtrWLT();
  ASSERT_EQ(received().size(), 1u);
  EXPECT_EQ(received()[0].rfind("face points=4 (10,20,0) (12,20,0) (12,21,1) (10,21,1) holes=0", 0), 0u)
      << received()[0];
}

TEST_F(FaceConversion3D, TheSharedFacesAreOneBackEndFaceEach) {
  const qvtest::Drawing d = shared("examples_dxf/3dface.dxf");
  QV_REQUIRE_DRAWING(d);
  EXPECT_EQ(convertAll(d, L"AcDbFace"), 44);
  EXPECT_EQ(startingWith("face "), 44);
}

// Solids give their modeler data, stored as text or as binary data alike
// (sphere.dxf holds SAB), and nothing is drawn in their place.
TEST_F(FaceConversion3D, SolidsAreTheirModelerData) {
  const struct {
    const char* drawing;
    int solids;
    int modeler;
    int stitched;
  } cases[] = {
      {"examples/acistools/3dsolids.dxf", 4, 4, 0},
      {"exploration/acis/torus_r2000.dxf", 1, 1, 0},
      {"examples/xref/sphere.dxf", 1, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drawing);
    const qvtest::Drawing d = shared(c.drawing);
    QV_REQUIRE_DRAWING(d);
    Get3DConverter()->Reset();
    EXPECT_EQ(convertAll(d, L"AcDb3dSolid"), c.solids);
    EXPECT_EQ(startingWith("modeler "), c.modeler);
    EXPECT_EQ(startingWith("stitched-end color="), c.stitched);
  }
}

// A subdivision mesh without a colour of its own is one grey composite of
// its faces.
TEST_F(FaceConversion3D, TheSharedMeshesAreOneGreyCompositeOfFacesEach) {
  const qvtest::Drawing d = shared("test/test-data/2004/Surface.dxf");
  QV_REQUIRE_DRAWING(d);
  EXPECT_EQ(convertAll(d, L"AcDbSubDMesh"), 2);
  EXPECT_EQ(startingWith("stitched-end color=0x00909090"), 2);
  // Each opened and closed.
  EXPECT_EQ(startingWith("stitched"), 4);
  EXPECT_GT(startingWith("face "), 2);
  // Every face lies inside a composite.
  for (const std::string& record : received())
    if (record.find("face ") != std::string::npos) {
      EXPECT_EQ(record.rfind("  face ", 0), 0u) << record;
    }
}

}  // namespace
