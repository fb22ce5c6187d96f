// Subdivision meshes in the XML form: one array entry per element in
// document order whatever the counts announce, the blend crease of any
// non-zero value, and the subentity overrides with their typed items.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbSubDMesh.h>

#include "Solids/DbSubDMeshImpl.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::objectAt;
using qvtest::objectAttributes;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// The value goes into the attribute unescaped, so callers pass text without quotes or markup.
std::string value(const char* name, const std::string& v) { return std::string("<") + name + " value=\"" + v + "\"/>"; }

std::string values(const char* name, const std::vector<std::string>& entries) {
  std::string text;
  for (const std::string& entry : entries)
    text += value(name, entry);
  return text;
}

// Puts `children` into a mesh with handle 0x30 and owner 0x1F. A failed load, a missing object and
// an object of another class all give nullptr, so callers assert on it before they look further.
QVDbSubDMeshImpl* loadMesh(QVDbDatabase& db, const std::string& children) {
  const std::string mesh = "<QvDbSubDMesh " + objectAttributes(0x30, 0x1F) + ">" + children + "</QvDbSubDMesh>";
  if (readXmlText(db, xmlDrawing(mesh)) != QVDB::eOk)
    return nullptr;
  auto* read = dynamic_cast<QVDbSubDMesh*>(objectAt(db, 0x30));
  return read != nullptr ? QVDbSubDMeshImpl::getImpl(read) : nullptr;
}

// Copies an array into a std::vector so that it compares directly with the expected lists. The
// decay turns the reference that *begin() gives into a plain element type.
template <class A>
std::vector<typename std::decay<decltype(*std::declval<A>().begin())>::type> listOf(const A& array) {
  return {array.begin(), array.end()};
}

TEST(XmlSubDMeshes, OneEntryPerElementWhateverTheCounts) {
  struct Case {
    const char* what;
    std::string children;
    std::vector<QVGePoint3d> vertices;
    std::vector<int> faces;
    std::vector<int> edges;
    std::vector<double> creases;
    bool blend;
  };
  // The fifth vertex has no coordinates at all and is expected as the origin, still taking its own
  // place in the list.
  const std::string five = "<Vertex x=\"0\" y=\"0\" z=\"0\"/><Vertex x=\"1\" y=\"0\" z=\"0\"/>"
                           "<Vertex x=\"1\" y=\"1\" z=\"0\"/><Vertex x=\"0\" y=\"1\" z=\"0\"/><Vertex/>";
  const std::vector<QVGePoint3d> fivePoints = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(1, 1, 0),
                                               QVGePoint3d(0, 1, 0), QVGePoint3d(0, 0, 0)};
  // Faces are a flat list in which each corner count precedes its indices: 4,0,1,2,3 is the
  // quadrilateral and 3,0,3,4 the triangle, nine entries in all. Edges are pairs of vertex
  // indices. The last case announces 2 vertices for 5, 4294967295 face entries for 4 and no edge
  // entries for 2, and the entries win each time.
  const std::vector<Case> cases = {
      {"counts without entries", value("VertexesSize", "8") + value("FacesSize", "9") + value("EdgesSize", "3") +
                                     value("EdgeCreasesSize", "3") + value("OverridedSize", "2"),
       {}, {}, {}, {}, false},
      {"a quadrilateral and a triangle",
       value("BlendCrease", "2") + value("SubDLevel", "1") + value("VertexesSize", "5") + five +
           value("FacesSize", "9") + values("Face", {"4", "0", "1", "2", "3", "3", "0", "3", "4"}) +
           value("EdgesSize", "2") + values("Edge", {"0", "1", "1", "2"}) + value("EdgeCreasesSize", "2") +
           values("EdgeCrease", {"0", "-1"}),
       fivePoints, {4, 0, 1, 2, 3, 3, 0, 3, 4}, {0, 1, 1, 2}, {0.0, -1.0}, true},
      {"counts that disagree", value("VertexesSize", "2") + five + value("FacesSize", "4294967295") +
                                   values("Face", {"3", "0", "1", "2"}) + value("EdgesSize", "0") +
                                   values("Edge", {"0", "1"}),
       fivePoints, {3, 0, 1, 2}, {0, 1}, {}, false},
  };
  for (const Case& c : cases) {
    QVDbDatabase db(false, true);
    QVDbSubDMeshImpl* impl = loadMesh(db, value("SubclassMarker", "QvDbSubDMesh") + c.children);
    ASSERT_NE(impl, nullptr) << c.what;
    EXPECT_EQ(listOf(impl->m_vertices), c.vertices) << c.what;
    EXPECT_EQ(listOf(impl->m_faces), c.faces) << c.what;
    EXPECT_EQ(listOf(impl->m_edges), c.edges) << c.what;
    EXPECT_EQ(listOf(impl->m_edgeCreases), c.creases) << c.what;
    EXPECT_EQ(impl->m_blendCrease, c.blend) << c.what;
    // The size alone would not show memory reserved from the announced 4294967295, so the capacity
    // is bounded too.
    EXPECT_LT(impl->m_faces.capacity(), 100000u) << c.what;
  }
}

TEST(XmlSubDMeshes, SubentityOverridesWithTheirItems) {
  QVDbDatabase db(false, true);
  // Each DataType says what kind the next item is, and the item's own element follows it. The
  // second override ends after DataType 3 with no element behind it and must still give one item.
  QVDbSubDMeshImpl* impl = loadMesh(
      db, value("OverridedSize", "2") +
              "<Override>" + value("Marker", "9") + value("DataSize", "3") + value("DataType", "0") +
              "<Color value=\"C2FF0000\"/>" + value("DataType", "1") + "<ObjectId handle=\"0x44\"/>" +
              value("DataType", "2") + "<Transparency value=\"20000080\" method=\"2\"/></Override>"
              "<Override>" + value("Marker", "17") + value("DataSize", "1") + value("DataType", "3") +
              "</Override>");
  ASSERT_NE(impl, nullptr);
  ASSERT_EQ(impl->m_overrides.size(), 2u);
  const auto& first = impl->m_overrides[0];
  EXPECT_EQ(first.marker, 9);
  ASSERT_EQ(first.data.size(), 3u);
  // The variant index equals the DataType: 0 colour, 1 object id, 2 transparency. It is asserted
  // first because std::get throws on any other alternative.
  ASSERT_EQ(first.data[0].index(), 0u);
  EXPECT_EQ(std::get<QVCmColor>(first.data[0]).color(), 0xC2FF0000u);
  ASSERT_EQ(first.data[1].index(), 1u);
  EXPECT_EQ(static_cast<std::uint64_t>(std::get<QVDbObjectId>(first.data[1]).handle()), 0x44u);
  ASSERT_EQ(first.data[2].index(), 2u);
  EXPECT_EQ(std::get<QVCmTransparency>(first.data[2]).value(), 0x20000080u);
  const auto& second = impl->m_overrides[1];
  EXPECT_EQ(second.marker, 17);
  ASSERT_EQ(second.data.size(), 1u);
  EXPECT_EQ(second.data[0].index(), 3u);
}

}  // namespace
