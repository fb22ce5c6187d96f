// Lightweight, 2D and 3D polylines, polygon meshes, 3D faces and traces in
// the XML form: lists in document order, counts that only hint, vertices
// that join the list their "ownerId" names (and no other), sequence ends
// bound owner-side or made after the load, graphics data of a vertex kept
// apart from its owner's, and corners turned from the plane of the normal.
#include <QV/Db/Db2dPolyline.h>
#include <QV/Db/Db2dVertex.h>
#include <QV/Db/Db3dPolyline.h>
#include <QV/Db/Db3dPolylineVertex.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFace.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbPolygonMesh.h>
#include <QV/Db/DbPolygonMeshVertex.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbSequenceEnd.h>
#include <QV/Db/DbTrace.h>

#include "Curves/Db2dPolylineImpl.h"
#include "Curves/Db2dVertexImpl.h"
#include "Curves/Db3dPolylineImpl.h"
#include "Curves/Db3dPolylineVertexImpl.h"
#include "Curves/DbFaceImpl.h"
#include "Curves/DbPolygonMeshImpl.h"
#include "Curves/DbPolygonMeshVertexImpl.h"
#include "Curves/DbPolylineImpl.h"
#include "Entities/DbTraceImpl.h"
#include "Objects/DbObjectImpl.h"
#include "QvLogCapture.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::handleOf;

using qvtest::entityHandles;
using qvtest::objectAt;
using qvtest::objectElement;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// The handles of the entities a polyline, mesh or reference lists.
std::vector<std::uint64_t> listed(QVDbObject* owner) {
  std::vector<std::uint64_t> handles;
  // An object that lists no entities has no container and gives an empty result, so a test can ask
  // a plain line the same question as a polyline.
  auto* container = QVDbObjectImpl::getImpl(owner)->entityContainer();
  if (container == nullptr)
    return handles;
  for (const QVDbObjectId& id : container->entityIds())
    handles.push_back(handleOf(id));
  return handles;
}

// Not every container has a sequence end, hence the cast. A missing container or one of another
// kind gives the null id.
QVDbObjectId seqEndOf(QVDbObject* owner) {
  auto* list = dynamic_cast<QVDbEntitySeqEndContainer*>(QVDbObjectImpl::getImpl(owner)->entityContainer());
  return list != nullptr ? list->seqEndId() : QVDbObjectId();
}

TEST(XmlLightweightPolylines, ListsAreIndependentAndCountsOnlyHint) {
  // The announced sizes disagree with the lists on purpose: 10 for four points, 0 for two bulges
  // and 4294967295 for a single identifier. Only the widths are announced correctly.
  const std::string polyline = objectElement(
      "QvDbPolyline", 0x30, 0x1F,
      "<Closed value=\"1\"/><ConstWidth value=\"0.5\"/><Elevation value=\"3\"/>"
      "<PointsSize value=\"10\"/><Point x=\"1\" y=\"2\"/><Point x=\"3\"/><Point x=\"5\" y=\"6\"/>"
      "<Point x=\"7\" y=\"8\"/><BulgesAtSize value=\"0\"/><BulgeAt value=\"0.25\"/><BulgeAt value=\"-1\"/>"
      "<IdentifiersSize value=\"4294967295\"/><VertexId value=\"9\"/>"
      "<WidthsSize value=\"1\"/><Width x=\"1\" y=\"2\"/><Normal x=\"0\" y=\"0\" z=\"2\"/>");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(polyline)), QVDB::eOk);
  auto* read = dynamic_cast<QVDbPolyline*>(objectAt(db, 0x30));
  ASSERT_NE(read, nullptr);
  QVDbPolylineImpl* impl = QVDbPolylineImpl::getImpl(read);
  // The points present make the vertices: four, not the 10 announced.
  ASSERT_EQ(impl->numVerts(), 4u);
  // The second point has no "y", which reads as 0.
  EXPECT_EQ(impl->points()[1], QVGePoint2d(3, 0));
  EXPECT_EQ(impl->points()[3], QVGePoint2d(7, 8));
  EXPECT_TRUE(impl->isClosed());
  EXPECT_DOUBLE_EQ(impl->elevation(), 3.0);
  // Bulges and identifiers by position; beyond their lists the defaults.
  EXPECT_DOUBLE_EQ(impl->getBulgeAt(1), -1.0);
  // Vertex 3 lies past the two bulges given, so it has none.
  EXPECT_DOUBLE_EQ(impl->getBulgeAt(3), 0.0);
  // The one identifier belongs to vertex 0, and vertex 2 below gets the default 0.
  EXPECT_EQ(impl->getVertexIdentifierAt(0), 9);
  EXPECT_EQ(impl->getVertexIdentifierAt(2), 0);
  double start = 0;
  double end = 0;
  impl->getWidthsAt(0, start, end);
  // Start and end width are packed into a point so that one check covers both.
  EXPECT_EQ(QVGePoint2d(start, end), QVGePoint2d(1, 2));
  impl->getWidthsAt(2, start, end);
  // Vertex 2 has no width of its own, so the constant width of 0.5 answers for both of its ends.
  EXPECT_EQ(QVGePoint2d(start, end), QVGePoint2d(0.5, 0.5));
  // The normal is kept with its length of 2 and is not scaled to a unit vector.
  EXPECT_EQ(impl->normal(), QVGeVector3d(0, 0, 2));
  // An announced count the file cannot hold reserves no more than it can.
  EXPECT_LT(impl->vertexIds().capacity(), 100000u);
}

// The kinds that own vertices: the owner's element, its vertex element and
// a value that shows a vertex read.
struct VertexKind {
  // Also used as the name of the case, so it has to differ from row to row.
  const char* owner;
  const char* vertex;
  const char* vertexChild;
};

// The 2D vertex gives its position in an Elevation element with coordinates, where the other two
// kinds use Point.
const VertexKind kVertexKinds[] = {
    {"QvDb2dPolyline", "QvDb2dVertex", "<Elevation x=\"1\" y=\"2\" z=\"0\"/>"},
    {"QvDb3dPolyline", "QvDb3dPolylineVertex", "<Point x=\"1\" y=\"2\" z=\"3\"/>"},
    {"QvDbPolygonMesh", "QvDbPolygonMeshVertex", "<Point x=\"1\" y=\"2\" z=\"3\"/>"},
};

// Each test of this suite runs once for every owner kind, so the three must follow the same rules
// for lists, owners and sequence ends.
class XmlVertexLists : public ::testing::TestWithParam<VertexKind> {};

TEST_P(XmlVertexLists, VerticesJoinInDocumentOrderAndTheSequenceEndIsBoundOwnerSide) {
  const VertexKind& kind = GetParam();
  std::string children;
  // The handles are out of order, so a list sorted by handle would fail the check below.
  for (std::uint64_t vertex : {0x33, 0x31, 0x32})
    children += objectElement(kind.vertex, vertex, 0x30, kind.vertexChild);
  children += objectElement("QvDbSequenceEnd", 0x34, 0x30, "");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(objectElement(kind.owner, 0x30, 0x1F, children))), QVDB::eOk);
  // The vertices and the sequence end stay out of the block; only their owner is listed there.
  EXPECT_EQ(entityHandles(db, 0x1F), std::vector<std::uint64_t>{0x30});
  QVDbObject* owner = objectAt(db, 0x30);
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(listed(owner), (std::vector<std::uint64_t>{0x33, 0x31, 0x32}));
  for (std::uint64_t vertex : {0x31, 0x32, 0x33}) {
    ASSERT_NE(objectAt(db, vertex), nullptr);
    EXPECT_EQ(handleOf(objectAt(db, vertex)->ownerId()), 0x30u);
  }
  // The sequence end is bound through the owner's own id for it, and the list checked above does
  // not contain it.
  EXPECT_EQ(handleOf(seqEndOf(owner)), 0x34u);
  ASSERT_NE(dynamic_cast<QVDbSequenceEnd*>(objectAt(db, 0x34)), nullptr);
  EXPECT_EQ(handleOf(objectAt(db, 0x34)->ownerId()), 0x30u);
}

TEST_P(XmlVertexLists, AVertexOfAnotherOwnerKindJoinsNoListAndIsLogged) {
  const VertexKind& kind = GetParam();
  const std::string entities =
      objectElement("QvDbLine", 0x40, 0x1F, "") +
      objectElement(kind.owner, 0x30, 0x1F,
              objectElement(kind.vertex, 0x31, 0x40, kind.vertexChild) + objectElement(kind.vertex, 0x32, 0x30, "") +
                  objectElement(kind.vertex, 0, 0x30, "") + objectElement("QvDbSequenceEnd", 0x34, 0x30, ""));
  QVDbDatabase db(false, true);
  // Both messages must come from this load, so what earlier tests logged is dropped first.
  qvtest::clearLoggedLines();
  // Vertices that cannot be placed do not fail the load; they are only logged and left out.
  ASSERT_EQ(readXmlText(db, xmlDrawing(entities)), QVDB::eOk);
  // Standing inside 0x30 is not enough: the vertex that names the line does not fall back to the
  // enclosing owner.
  EXPECT_EQ(listed(objectAt(db, 0x30)), std::vector<std::uint64_t>{0x32});
  EXPECT_TRUE(listed(objectAt(db, 0x40)).empty());
  // The rejected vertex is not in the database at all, so no object without a list is left behind.
  EXPECT_EQ(objectAt(db, 0x31), nullptr);
  EXPECT_TRUE(qvtest::logged("core", "its owner is no entity that lists it"));
  EXPECT_TRUE(qvtest::logged("core", "no handle"));
}

TEST_P(XmlVertexLists, AVertexJoinsTheOwnerItsOwnerIdNames) {
  const VertexKind& kind = GetParam();
  // Vertex 0x41 is written inside 0x40 but names 0x30, an owner whose element has already been
  // closed, sequence end included.
  const std::string entities =
      objectElement(kind.owner, 0x30, 0x1F, objectElement("QvDbSequenceEnd", 0x34, 0x30, "")) +
      objectElement(kind.owner, 0x40, 0x1F, objectElement(kind.vertex, 0x41, 0x30, "") + objectElement(kind.vertex, 0x42, 0x40, ""));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(entities)), QVDB::eOk);
  // The "ownerId" decides here, not the nesting. A polyface mesh does the opposite and takes each
  // part its element encloses.
  EXPECT_EQ(listed(objectAt(db, 0x30)), std::vector<std::uint64_t>{0x41});
  EXPECT_EQ(listed(objectAt(db, 0x40)), std::vector<std::uint64_t>{0x42});
}

TEST_P(XmlVertexLists, AnOwnerWithoutSequenceEndGetsOneAfterTheLoad) {
  const VertexKind& kind = GetParam();
  QVDbDatabase db(false, true);
  // The document holds one vertex and no sequence end, so the one found below was made by the
  // load.
  ASSERT_EQ(readXmlText(db, xmlDrawing(objectElement(kind.owner, 0x30, 0x1F, objectElement(kind.vertex, 0x31, 0x30, "")))),
            QVDB::eOk);
  QVDbObject* owner = objectAt(db, 0x30);
  ASSERT_NE(owner, nullptr);
  const QVDbObjectId end = seqEndOf(owner);
  // This is checked before the id is opened, so that a missing sequence end is reported as such.
  ASSERT_FALSE(end.isNull());
  auto* sequenceEnd = dynamic_cast<QVDbSequenceEnd*>(end.openObject(QVDB::kForRead));
  ASSERT_NE(sequenceEnd, nullptr);
  EXPECT_EQ(sequenceEnd->ownerId(), owner->objectId());
  // The added sequence end does not show up among the vertices.
  EXPECT_EQ(listed(owner), std::vector<std::uint64_t>{0x31});
}

TEST_P(XmlVertexLists, AVertexKeepsItsOwnGraphicsDataAndTheOwnerItsOwn) {
  const VertexKind& kind = GetParam();
  // The owner's data is read first, and the vertices follow while its element is still open. A
  // reader with one shared buffer would mix the two up. The second vertex has no data, to show
  // whether anything of the first is carried over.
  const std::string owner = objectElement(
      kind.owner, 0x30, 0x1F,
      "<GrData><![CDATA[QUJD]]></GrData>" +
          objectElement(kind.vertex, 0x31, 0x30, std::string("<GrData><![CDATA[REVGRw==]]></GrData>") + kind.vertexChild) +
          objectElement(kind.vertex, 0x32, 0x30, ""));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(owner)), QVDB::eOk);
  // The bytes are copied into a string so that they can be compared with plain literals.
  auto bytes = [&](std::uint64_t handle) {
    auto* impl = dynamic_cast<QVDbEntityImpl*>(QVDbObjectImpl::getImpl(objectAt(db, handle)));
    const QVDB::BinaryData& data = impl->getGraphicData();
    return std::string(data.begin(), data.end());
  };
  // The three characters are what the owner's Base64 text decodes to; the data of the vertices
  // that followed has neither replaced nor extended it.
  EXPECT_EQ(bytes(0x30), "ABC");
  EXPECT_EQ(bytes(0x31), "DEFG");
  // No GrData child means no data, even right after a vertex that had some.
  EXPECT_EQ(bytes(0x32), "");
}

// The element name of the owner serves as the case name, which works because it consists of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(Kinds, XmlVertexLists, ::testing::ValuesIn(kVertexKinds),
                         [](const ::testing::TestParamInfo<VertexKind>& info) { return std::string(info.param.owner); });

TEST(Xml2dPolylines, ValuesAsRead) {
  // Elevation has two meanings here: a single value for the polyline and three coordinates for the
  // vertex. The vertex also has a Point that differs from it, to show which of the two is used.
  const std::string polyline = objectElement(
      "QvDb2dPolyline", 0x30, 0x1F,
      "<PolyFlags value=\"5\"/><FitType value=\"6\"/><Thickness value=\"1.5\"/><Elevation value=\"5\"/>"
      "<Normal x=\"0\" y=\"0\" z=\"-1\"/>" +
          objectElement("QvDb2dVertex", 0x31, 0x30,
                  "<Point x=\"9\" y=\"9\" z=\"9\"/><Elevation x=\"1\" y=\"2\" z=\"5\"/><StartWidth value=\"0.5\"/>"
                  "<EndWidth value=\"0.75\"/><Bulge value=\"-1\"/><VertexId value=\"7\"/>"
                  "<VertexFlags value=\"16\"/><TangentDir value=\"4\"/>"));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(polyline)), QVDB::eOk);
  auto* read = dynamic_cast<QVDb2dPolyline*>(objectAt(db, 0x30));
  ASSERT_NE(read, nullptr);
  QVDb2dPolylineImpl* impl = QVDb2dPolylineImpl::getImpl(read);
  EXPECT_EQ(impl->polyFlags(), 5);
  EXPECT_EQ(impl->fitType(), 6);
  // The type is worked out from the flags 5 together with the fit type 6; the 3D test below shows
  // that the fit type alone does not make a spline.
  EXPECT_EQ(impl->polyType(), QVDB::kPoly2dCubicSpline);
  EXPECT_TRUE(impl->isClosed());
  EXPECT_DOUBLE_EQ(impl->elevation(), 5.0);
  EXPECT_DOUBLE_EQ(impl->thickness(), 1.5);
  // Widths not given stay those of a new polyline.
  EXPECT_DOUBLE_EQ(impl->defaultStartWidth(), 0.0);
  // The polyline has no width children, and the widths of its vertex do not spread to it.
  EXPECT_DOUBLE_EQ(impl->defaultEndWidth(), 0.0);
  EXPECT_EQ(impl->normal(), QVGeVector3d(0, 0, -1));
  auto* vertex = dynamic_cast<QVDb2dVertex*>(objectAt(db, 0x31));
  ASSERT_NE(vertex, nullptr);
  QVDb2dVertexImpl* v = QVDb2dVertexImpl::getImpl(vertex);
  // The position comes from the vertex's Elevation; the (9, 9, 9) of its Point is not used.
  EXPECT_EQ(v->position(), QVGePoint3d(1, 2, 5));
  EXPECT_DOUBLE_EQ(v->m_startWidth, 0.5);
  EXPECT_DOUBLE_EQ(v->m_endWidth, 0.75);
  EXPECT_DOUBLE_EQ(v->m_bulge, -1.0);
  EXPECT_DOUBLE_EQ(v->m_tangent, 4.0);
  EXPECT_EQ(v->m_flags, 16);
  EXPECT_EQ(v->m_vertexId, 7);
}

// Flags and fit type are stored as they stand, even when they contradict each other; only the
// derived type has to settle on one.
TEST(Xml3dPolylines, FlagsAndCurveTypeAreKeptAsTheyDisagree) {
  struct Case {
    const char* flags;
    const char* fitType;
    short expectedFlags;
    short expectedFit;
    QVDB::Poly3dType type;
  };
  // Both rows have fit type 6 and differ only in the bit of value 4 in the flags. With it, 5 gives
  // a cubic spline; without it, 1 gives a simple polyline, though the 6 stays readable.
  const Case cases[] = {
      {"5", "6", 5, 6, QVDB::kPoly3dCubicSpline},
      {"1", "6", 1, 6, QVDB::kPoly3dSimple},
  };
  // The handles repeat in each case, so every case loads into a database of its own.
  for (const Case& c : cases) {
    const std::string polyline =
        objectElement("QvDb3dPolyline", 0x30, 0x1F,
                std::string("<FitType value=\"") + c.fitType + "\"/><PolyFlags value=\"" + c.flags + "\"/>" +
                    objectElement("QvDb3dPolylineVertex", 0x31, 0x30, "<Point x=\"1\" y=\"2\" z=\"3\"/>") +
                    objectElement("QvDb3dPolylineVertex", 0x32, 0x30, "<VertexFlags value=\"16\"/>"));
    QVDbDatabase db(false, true);
    ASSERT_EQ(readXmlText(db, xmlDrawing(polyline)), QVDB::eOk);
    auto* read = dynamic_cast<QVDb3dPolyline*>(objectAt(db, 0x30));
    ASSERT_NE(read, nullptr);
    QVDb3dPolylineImpl* impl = QVDb3dPolylineImpl::getImpl(read);
    // The flags are logged with each check, because the loop would otherwise not tell which row
    // failed.
    EXPECT_EQ(impl->polyFlags(), c.expectedFlags) << c.flags;
    EXPECT_EQ(impl->fitType(), c.expectedFit) << c.flags;
    EXPECT_EQ(impl->polyType(), c.type) << c.flags;
    auto* first = dynamic_cast<QVDb3dPolylineVertex*>(objectAt(db, 0x31));
    // This vertex has flags but no point, the reverse of the first one.
    auto* second = dynamic_cast<QVDb3dPolylineVertex*>(objectAt(db, 0x32));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Without "VertexFlags" a new vertex's 32.
    EXPECT_EQ(QVDb3dPolylineVertexImpl::getImpl(first)->getVertexFlags(), 32);
    EXPECT_EQ(QVDb3dPolylineVertexImpl::getImpl(first)->position(), QVGePoint3d(1, 2, 3));
    // The 16 replaces the default 32 and is not combined with it.
    EXPECT_EQ(QVDb3dPolylineVertexImpl::getImpl(second)->getVertexFlags(), 16);
  }
}

TEST(XmlPolygonMeshes, CountsAsReadAndVerticesWithTheirReactors) {
  std::string vertices;
  // Twelve vertices with handles 0x40 to 0x4B, where x is the distance from 0x40, so any one of
  // them can be checked by its handle.
  for (std::uint64_t handle = 0x40; handle < 0x40 + 12; ++handle)
    vertices += objectElement("QvDbPolygonMeshVertex", handle, 0x30,
                        "<Point x=\"" + std::to_string(handle - 0x40) + "\" y=\"0\" z=\"0\"/><VertexFlags value=\"64\"/>");
  // A vertex with two reactors.
  vertices += "<QvDbPolygonMeshVertex handle=\"0x4C\" objectFlags=\"0x25008\" ownerId=\"0x30\" reactorsCount=\"2\" "
              "hasDsData=\"0\" hasXdata=\"0\" noXDictionary=\"1\"><ReactorId handle=\"0x30\"/>"
              "<ReactorId handle=\"0x1F\"/></QvDbPolygonMeshVertex>";
  // The sizes 3 and 4 make 12 places, but with the vertex 0x4C there are 13 vertices. The second
  // mesh, 0x60, is empty and shows the defaults.
  const std::string meshes =
      objectElement("QvDbPolygonMesh", 0x30, 0x1F,
              "<PolyFlags value=\"33\"/><FitType value=\"8\"/><MeshM value=\"3\"/><MeshN value=\"4\"/>"
              "<MeshMDensity value=\"-1\"/><MeshNDensity value=\"7\"/>" +
                  vertices + objectElement("QvDbSequenceEnd", 0x50, 0x30, "")) +
      objectElement("QvDbPolygonMesh", 0x60, 0x1F, "");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(meshes)), QVDB::eOk);
  auto* mesh = dynamic_cast<QVDbPolygonMesh*>(objectAt(db, 0x30));
  ASSERT_NE(mesh, nullptr);
  QVDbPolygonMeshImpl* impl = QVDbPolygonMeshImpl::getImpl(mesh);
  EXPECT_EQ(impl->polyFlags(), 33);
  EXPECT_EQ(impl->fitType(), 8);
  // The sizes come from the element and are not adjusted to the 13 vertices that follow.
  EXPECT_EQ(impl->mSize(), 3);
  EXPECT_EQ(impl->nSize(), 4);
  // The density of -1 is kept in 16 bits without a sign and so reads as 0xFFFF.
  EXPECT_EQ(impl->mSurfaceDensity(), 0xFFFF);
  EXPECT_EQ(impl->nSurfaceDensity(), 7);
  std::vector<std::uint64_t> expected;
  // The bound includes 0x4C: the vertex beyond 3 times 4 is listed like the others.
  for (std::uint64_t handle = 0x40; handle <= 0x4C; ++handle)
    expected.push_back(handle);
  EXPECT_EQ(listed(mesh), expected);
  auto* vertex = dynamic_cast<QVDbPolygonMeshVertex*>(objectAt(db, 0x45));
  ASSERT_NE(vertex, nullptr);
  // Handle 0x45 is five past 0x40, hence x = 5.
  EXPECT_EQ(QVDbPolygonMeshVertexImpl::getImpl(vertex)->position(), QVGePoint3d(5, 0, 0));
  EXPECT_EQ(QVDbPolygonMeshVertexImpl::getImpl(vertex)->getVertexFlags(), 64);
  QVDbObjectImpl* reacting = QVDbObjectImpl::getImpl(objectAt(db, 0x4C));
  // Both reactors are kept in document order, the owner first and then the block; the size is
  // asserted before the two are indexed.
  ASSERT_EQ(reacting->reactors().size(), 2u);
  EXPECT_EQ(handleOf(reacting->reactors()[0]), 0x30u);
  EXPECT_EQ(handleOf(reacting->reactors()[1]), 0x1Fu);
  // Without "PolyFlags" a new mesh's 16.
  auto* bare = dynamic_cast<QVDbPolygonMesh*>(objectAt(db, 0x60));
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(QVDbPolygonMeshImpl::getImpl(bare)->polyFlags(), 16);
}

TEST(XmlFaces, CornersInOrderAFifthIgnored) {
  // The first face has one point too many and a third point without "z"; the second face has only
  // two points.
  const std::string faces =
      objectElement("QvDbFace", 0x30, 0x1F,
              "<Point x=\"0\" y=\"0\" z=\"1\"/><Point x=\"1\" y=\"0\" z=\"1\"/><Point x=\"1\" y=\"1\"/>"
              "<Point x=\"0\" y=\"1\" z=\"1\"/><Point x=\"9\" y=\"9\" z=\"9\"/><FaceFlags value=\"5\"/>") +
      objectElement("QvDbFace", 0x31, 0x1F, "<Point x=\"2\" y=\"0\" z=\"0\"/><Point x=\"3\" y=\"0\" z=\"0\"/>");
  QVDbDatabase db(false, true);
  qvtest::clearLoggedLines();
  ASSERT_EQ(readXmlText(db, xmlDrawing(faces)), QVDB::eOk);
  auto* face = dynamic_cast<QVDbFace*>(objectAt(db, 0x30));
  ASSERT_NE(face, nullptr);
  QVDbFaceImpl* impl = QVDbFaceImpl::getImpl(face);
  EXPECT_EQ(impl->corner(0), QVGePoint3d(0, 0, 1));
  // The missing z of the third point becomes 0, although its neighbours lie at z = 1.
  EXPECT_EQ(impl->corner(2), QVGePoint3d(1, 1, 0));
  // The fifth point (9, 9, 9) is dropped and does not overwrite the last corner. The patch reader
  // treats the same input as an error and throws.
  EXPECT_EQ(impl->corner(3), QVGePoint3d(0, 1, 1));
  // A set bit hides an edge: 5 is 0101 in binary, so edges 0 and 2 are hidden and edge 1 is
  // visible.
  EXPECT_FALSE(impl->edgeVisiblity(0));
  EXPECT_TRUE(impl->edgeVisiblity(1));
  EXPECT_FALSE(impl->edgeVisiblity(2));
  EXPECT_TRUE(qvtest::logged("core", "a corner beyond the fourth"));
  auto* partial = dynamic_cast<QVDbFace*>(objectAt(db, 0x31));
  ASSERT_NE(partial, nullptr);
  // The corners not given stay those of a new face.
  EXPECT_EQ(QVDbFaceImpl::getImpl(partial)->corner(1), QVGePoint3d(3, 0, 0));
  // Compared with a newly made face, so the test does not fix what the default corner is.
  EXPECT_EQ(QVDbFaceImpl::getImpl(partial)->corner(2), QVDbFaceImpl().corner(2));
  EXPECT_EQ(entityHandles(db, 0x1F), (std::vector<std::uint64_t>{0x30, 0x31}));
}

// The points of a trace are given in the plane of its normal, and the reader stores them turned
// into world coordinates.
TEST(XmlTraces, CornersTurnIntoTheWorldWithTheNormalInForceAtTheEnd) {
  struct Case {
    std::string children;
    QVGePoint3d corner;
  };
  // For the normal (0, 0, -1) the arbitrary axis rule gives the x axis (-1, 0, 0) and the y axis
  // (0, 1, 0), so (1, 2, 3) becomes (-1, 2, -3). The first two rows differ only in the order of
  // point and normal and must agree, so the turn has to wait until all children are read. The last
  // row has no normal and its point stays as it is.
  const Case cases[] = {
      {"<Point x=\"1\" y=\"2\" z=\"3\"/><Normal x=\"0\" y=\"0\" z=\"-1\"/>", QVGePoint3d(-1, 2, -3)},
      {"<Normal x=\"0\" y=\"0\" z=\"-1\"/><Point x=\"1\" y=\"2\" z=\"3\"/>", QVGePoint3d(-1, 2, -3)},
      {"<Point x=\"1\" y=\"2\" z=\"3\"/><Normal x=\"0\" y=\"0\" z=\"1\"/>", QVGePoint3d(1, 2, 3)},
      {"<Point x=\"1\" y=\"2\" z=\"3\"/><Thickness value=\"2\"/>", QVGePoint3d(1, 2, 3)},
  };
  for (const Case& c : cases) {
    // Every row uses the handle 0x30, so each needs a new database.
    QVDbDatabase db(false, true);
    ASSERT_EQ(readXmlText(db, xmlDrawing(objectElement("QvDbTrace", 0x30, 0x1F, c.children))), QVDB::eOk);
    auto* trace = dynamic_cast<QVDbTrace*>(objectAt(db, 0x30));
    ASSERT_NE(trace, nullptr) << c.children;
    const QVGePoint3d& corner = QVDbTraceImpl::getImpl(trace)->point(0);
    // Turning a point is floating-point arithmetic, so the coordinates are compared with a small
    // tolerance.
    EXPECT_NEAR(corner.x, c.corner.x, 1e-12) << c.children;
    EXPECT_NEAR(corner.y, c.corner.y, 1e-12) << c.children;
    EXPECT_NEAR(corner.z, c.corner.z, 1e-12) << c.children;
  }
}

}  // namespace
