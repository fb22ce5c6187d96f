// Polyface meshes in the XML form: vertices and face records join the mesh
// that encloses them in document order and never the block, the counts stay
// as read, the sequence end is bound owner-side and keeps what its own
// element carries, and a face record takes four corners at most.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFaceRecord.h>
#include <QV/Db/DbPolyFaceMesh.h>
#include <QV/Db/DbPolyFaceMeshVertex.h>
#include <QV/Db/DbSequenceEnd.h>

#include "Curves/DbFaceRecordImpl.h"
#include "Curves/DbPolyFaceMeshImpl.h"
#include "Curves/DbPolyFaceMeshVertexImpl.h"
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

// Gives null both when nothing has the handle and when the object is of another class, since a
// dynamic_cast of null is null as well.
QVDbPolyFaceMeshImpl* meshAt(QVDbDatabase& db, std::uint64_t handle) {
  auto* mesh = dynamic_cast<QVDbPolyFaceMesh*>(objectAt(db, handle));
  return mesh != nullptr ? QVDbPolyFaceMeshImpl::getImpl(mesh) : nullptr;
}

// Vertices and face records share one list, so the handles come back mixed, in the order in which
// the mesh holds them.
std::vector<std::uint64_t> listed(QVDbPolyFaceMeshImpl* mesh) {
  std::vector<std::uint64_t> handles;
  for (const QVDbObjectId& id : mesh->entityIds())
    handles.push_back(handleOf(id));
  return handles;
}

// A vertex with all three coordinates and its flags written out, to set against the sparser
// vertices of the same test.
const std::string kVertex = "<Point x=\"1\" y=\"2\" z=\"3\"/><VertexFlags value=\"192\"/>";

TEST(XmlPolyFaceMeshes, PartsJoinTheMeshInDocumentOrderAndCountsStayAsRead) {
  // The count of 8 is wrong on purpose: three vertices follow. A reader that counted them itself
  // would be caught by this.
  std::string children = "<Vertexes value=\"8\"/><Faces value=\"1\"/>";
  children += objectElement("QvDbPolyFaceMeshVertex", 0x31, 0x30, kVertex);
  // The face record, with the highest handle of the listed parts, stands between two vertices. The
  // expected order can then come neither from sorting by handle nor from grouping by class.
  children += objectElement("QvDbFaceRecord", 0x34, 0x30, "<Vertex value=\"1\"/><Vertex value=\"2\"/>");
  children += objectElement("QvDbPolyFaceMeshVertex", 0x32, 0x30, "<Point x=\"4\"/>");
  // A vertex whose "ownerId" names the block still joins the mesh only.
  children += objectElement("QvDbPolyFaceMeshVertex", 0x33, 0x1F, "<VertexFlags/>");
  children += objectElement("QvDbSequenceEnd", 0x35, 0x30, "");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(objectElement("QvDbPolyFaceMesh", 0x30, 0x1F, children))), QVDB::eOk);
  // The block lists the mesh alone, although vertex 0x33 names the block as its owner.
  EXPECT_EQ(entityHandles(db, 0x1F), std::vector<std::uint64_t>{0x30});
  QVDbPolyFaceMeshImpl* mesh = meshAt(db, 0x30);
  ASSERT_NE(mesh, nullptr);
  // 8 as the element said, not the 3 vertices that were read.
  EXPECT_EQ(mesh->numVertices(), 8u);
  EXPECT_EQ(mesh->numFaces(), 1u);
  EXPECT_EQ(listed(mesh), (std::vector<std::uint64_t>{0x31, 0x34, 0x32, 0x33}));
  // The sequence end is reached through its own id and is missing from the list checked above.
  EXPECT_EQ(handleOf(mesh->seqEndId()), 0x35u);
  // The sequence end and vertex 0x33 are in this loop too: being enclosed by the mesh decides the
  // owner, and the "ownerId" of 0x33 is overruled.
  for (std::uint64_t part : {0x31, 0x32, 0x33, 0x34, 0x35}) {
    ASSERT_NE(objectAt(db, part), nullptr) << std::hex << part;
    EXPECT_EQ(handleOf(objectAt(db, part)->ownerId()), 0x30u) << std::hex << part;
  }
  auto* first = QVDbPolyFaceMeshVertexImpl::getImpl(dynamic_cast<QVDbPolyFaceMeshVertex*>(objectAt(db, 0x31)));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->position(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(first->getVertexFlags(), 192);
  // A partial point keeps the coordinates it lacks; flags without a value
  // are 0.
  auto* second = QVDbPolyFaceMeshVertexImpl::getImpl(dynamic_cast<QVDbPolyFaceMeshVertex*>(objectAt(db, 0x32)));
  // Only x was given as 4; y and z are the zeros of a new vertex.
  EXPECT_EQ(second->position(), QVGePoint3d(4, 0, 0));
  auto* third = QVDbPolyFaceMeshVertexImpl::getImpl(dynamic_cast<QVDbPolyFaceMeshVertex*>(objectAt(db, 0x33)));
  EXPECT_EQ(third->getVertexFlags(), 0);
}

// A count element without "value" is passed over and does not count as 0.
TEST(XmlPolyFaceMeshes, CountsWithoutValueKeepTheirs) {
  QVDbDatabase db(false, true);
  // Faces comes twice, first with 3 and then without a value, so a reader that took the missing
  // value for 0 would lose the 3.
  ASSERT_EQ(readXmlText(db, xmlDrawing(objectElement("QvDbPolyFaceMesh", 0x30, 0x1F,
                                               "<Vertexes value=\"-1\"/><Faces value=\"3\"/><Faces/>"))),
            QVDB::eOk);
  QVDbPolyFaceMeshImpl* mesh = meshAt(db, 0x30);
  ASSERT_NE(mesh, nullptr);
  // A negative count is not refused. Seen as a short, the stored bits read as -1 again.
  EXPECT_EQ(static_cast<short>(mesh->numVertices()), -1);
  EXPECT_EQ(mesh->numFaces(), 3u);
}

TEST(XmlPolyFaceMeshes, TheSequenceEndKeepsWhatItsElementCarries) {
  // The element is written out in full because it needs a "reactorsCount" of 1, matching its one
  // ReactorId child.
  std::string end = "<QvDbSequenceEnd handle=\"0x35\" objectFlags=\"0x25008\" ownerId=\"0x30\" reactorsCount=\"1\" "
                    "hasDsData=\"0\" hasXdata=\"0\" noXDictionary=\"1\"><ReactorId handle=\"0x30\"/>"
                    "<LayerId handle=\"0x10\"/></QvDbSequenceEnd>";
  QVDbDatabase db(false, true);
  // The layer with handle 0x10 goes into the document as well, so that the LayerId of the sequence
  // end names an existing record.
  const std::string layers =
      objectElement("QvDbLayerTable", 0x2, 0, objectElement("QvDbLayerTableRecord", 0x10, 0x2, "<Name value=\"L\"/>"));
  ASSERT_EQ(readXmlText(db, xmlDrawing(objectElement("QvDbPolyFaceMesh", 0x30, 0x1F, end), "", layers)), QVDB::eOk);
  QVDbObject* sequenceEnd = objectAt(db, 0x35);
  ASSERT_NE(dynamic_cast<QVDbSequenceEnd*>(sequenceEnd), nullptr);
  // The static_cast relies on the class check just above; without that assertion a missing object
  // would be used here.
  EXPECT_EQ(handleOf(static_cast<QVDbEntity*>(sequenceEnd)->layerId()), 0x10u);
  const QVArray<QVDbObjectId>& reactors = QVDbObjectImpl::getImpl(sequenceEnd)->reactors();
  ASSERT_EQ(reactors.size(), 1u);
  EXPECT_EQ(handleOf(reactors[0]), 0x30u);
  // The mesh still finds its sequence end when the element has children of its own.
  EXPECT_EQ(handleOf(meshAt(db, 0x30)->seqEndId()), 0x35u);
}

// The "Vertex" children of a face record and the corners they give.
struct Corners {
  const char* name;
  std::vector<const char*> values;  // null: a "Vertex" without "value"
  // The index expected in each corner, with its sign, and 0 where no child filled the corner.
  short indices[4];
  // In each case a corner's edge is visible exactly when its index is positive; both a negative
  // index and 0 hide it.
  bool visible[4];
  // Whether a line about a surplus corner must appear in the log; false means that it must be
  // absent.
  bool logged;
};

// In FourWithANegative the -3 keeps its sign and hides edge 2. In WithoutValueIsZero the empty
// child still uses up corner 1, so the 3 lands in corner 2 and not in its place.
const Corners kCorners[] = {
    {"FourWithANegative", {"1", "2", "-3", "4"}, {1, 2, -3, 4}, {true, true, false, true}, false},
    {"ThreeKeepTheFourth", {"1", "2", "3"}, {1, 2, 3, 0}, {true, true, true, false}, false},
    {"AFifthIsIgnored", {"5", "6", "7", "8", "9"}, {5, 6, 7, 8}, {true, true, true, true}, true},
    {"WithoutValueIsZero", {"1", nullptr, "3"}, {1, 0, 3, 0}, {true, false, true, false}, false},
    {"None", {}, {0, 0, 0, 0}, {false, false, false, false}, false},
};

class XmlFaceRecordCorners : public ::testing::TestWithParam<Corners> {};

TEST_P(XmlFaceRecordCorners, FillInDocumentOrder) {
  const Corners& c = GetParam();
  std::string vertices;
  // A null entry becomes a child without the attribute, which is not the same as leaving the child
  // out.
  for (const char* value : c.values)
    vertices += value != nullptr ? std::string("<Vertex value=\"") + value + "\"/>" : std::string("<Vertex/>");
  QVDbDatabase db(false, true);
  // The log outlives a single case, so a line left by an earlier one would spoil the cases that
  // expect none.
  qvtest::clearLoggedLines();
  ASSERT_EQ(readXmlText(db, xmlDrawing(objectElement("QvDbPolyFaceMesh", 0x30, 0x1F,
                                               objectElement("QvDbFaceRecord", 0x31, 0x30, vertices)))),
            QVDB::eOk);
  auto* record = dynamic_cast<QVDbFaceRecord*>(objectAt(db, 0x31));
  ASSERT_NE(record, nullptr);
  QVDbFaceRecordImpl* impl = QVDbFaceRecordImpl::getImpl(record);
  for (unsigned short corner = 0; corner < 4; ++corner) {
    // No case expects 99, so a call that reports success without filling in the index is noticed.
    short index = 99;
    bool visible = false;
    ASSERT_EQ(impl->getVertexAt(corner, index), QVDB::eOk);
    ASSERT_EQ(impl->isEdgeVisibleAt(corner, visible), QVDB::eOk);
    EXPECT_EQ(index, c.indices[corner]) << "corner " << corner;
    EXPECT_EQ(visible, c.visible[corner]) << "corner " << corner;
  }
  // Compared with the flag of the case, so a needless log line fails the test just as a missing
  // one does.
  EXPECT_EQ(qvtest::logged("core", "a corner beyond the fourth"), c.logged);
  // The record joins the mesh whatever its corners are, even when it has none or too many.
  EXPECT_EQ(listed(meshAt(db, 0x30)), std::vector<std::uint64_t>{0x31});
}

// The name becomes part of the test name, so it must be unique among the cases and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, XmlFaceRecordCorners, ::testing::ValuesIn(kCorners),
                         [](const ::testing::TestParamInfo<Corners>& info) { return std::string(info.param.name); });

}  // namespace
