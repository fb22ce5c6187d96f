// Multilines in the XML form: vertices and segments as given whatever the
// counts, the segment parameters with the writer's spelling of their count,
// the settings stored as read, the style kept by its id.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMline.h>

#include "Hatch/DbMlineImpl.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::handleOf;
using qvtest::objectAt;
using qvtest::objectElement;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// The text goes into the attribute unescaped, so `v` must hold no quote, ampersand or angle
// bracket.
std::string value(const char* name, const std::string& v) { return std::string("<") + name + " value=\"" + v + "\"/>"; }

// std::to_string writes six decimals, so 0.6 becomes "0.600000"; a coordinate that needs more
// digits would not come back equal to its literal.
std::string point(const char* name, double x, double y, double z) {
  return std::string("<") + name + " x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" z=\"" +
         std::to_string(z) + "\"/>";
}

std::string vertex(const std::string& children) { return "<Vertex>" + children + "</Vertex>"; }

std::string segment(const std::string& children) { return "<MlSegment>" + children + "</MlSegment>"; }

// Reads a drawing with one multiline at handle 0x30, owned by 0x1F. Null stands alike for a failed
// read, a missing object and an object of another class, so callers assert on it before they look
// inside.
QVDbMlineImpl* loadMline(QVDbDatabase& db, const std::string& children) {
  if (readXmlText(db, xmlDrawing(objectElement("QvDbMline", 0x30, 0x1F, children))) != QVDB::eOk)
    return nullptr;
  auto* mline = dynamic_cast<QVDbMline*>(objectAt(db, 0x30));
  return mline != nullptr ? QVDbMlineImpl::getImpl(mline) : nullptr;
}

// Each vertex has its own index as x, so that a check sees the order as well as the number:
// vertices(3) gives x = 0, 1, 2.
std::string vertices(int n) {
  std::string text;
  for (int i = 0; i < n; ++i)
    text += vertex(point("Point", i, 0, 0));
  return text;
}

TEST(XmlMLines, VerticesAreTheChildrenGivenWhateverTheCount) {
  struct Case {
    const char* what;
    std::string children;
    unsigned vertices;
  };
  // Where a count is given it is wrong: 4 against three vertices, 4 against five, and 4294967295,
  // the largest 32-bit value, against two. The number expected is that of the Vertex elements.
  const Case cases[] = {
      {"fewer given", value("VertexesSize", "4") + vertices(3), 3},
      {"more given", value("VertexesSize", "4") + vertices(5), 5},
      {"beyond the input", value("VertexesSize", "4294967295") + vertices(2), 2},
      {"none", "", 0},
  };
  for (const Case& c : cases) {
    // A new database for each case, because the drawings all use handle 0x30 again.
    QVDbDatabase db(false, true);
    QVDbMlineImpl* mline = loadMline(db, c.children);
    ASSERT_NE(mline, nullptr) << c.what;
    // This has to end the test on failure, as the loop below indexes up to the expected number.
    ASSERT_EQ(mline->m_vertices.size(), c.vertices) << c.what;
    for (unsigned i = 0; i < c.vertices; ++i)
      EXPECT_EQ(mline->m_vertices[i].m_position, QVGePoint3d(i, 0, 0)) << c.what;
  }
}

TEST(XmlMLines, SegmentsKeepTheirParametersInOrder) {
  QVDbDatabase db(false, true);
  // MlSegmentSize says 1 before three segments, and the first SegParamsSIze says 1 before two
  // parameters. The last segment claims 4294967295 parameters and gives none, so it has to end up
  // empty.
  QVDbMlineImpl* mline = loadMline(
      db, value("LinesInStyle", "2") +
              vertex(point("Point", 1, 2, 3) + point("VertDir", 1, 0, 0) + point("MiterDir", 0, 1, 0) +
                     value("MlSegmentSize", "1") +
                     segment(value("SegParamsSIze", "1") + value("SegParam", "0.5") + value("SegParam", "1.5") +
                             value("AreaFillParamsSize", "0")) +
                     segment(value("SegParam", "-0.5") + value("AreaFillParam", "2") + value("AreaFillParam", "3")) +
                     segment(value("SegParamsSIze", "4294967295"))) +
              vertex(point("Point", 4, 5, 6)));
  ASSERT_NE(mline, nullptr);
  ASSERT_EQ(mline->m_vertices.size(), 2u);
  const MLVertex& first = mline->m_vertices[0];
  EXPECT_EQ(first.m_position, QVGePoint3d(1, 2, 3));
  EXPECT_EQ(first.m_direction, QVGeVector3d(1, 0, 0));
  EXPECT_EQ(first.m_miterDirection, QVGeVector3d(0, 1, 0));
  // Three segments, whatever the style's two lines.
  ASSERT_EQ(first.m_segments.size(), 3u);
  auto list = [](const QVArray<double>& values) { return std::vector<double>(values.begin(), values.end()); };
  EXPECT_EQ(list(first.m_segments[0].m_segParams), (std::vector<double>{0.5, 1.5}));
  EXPECT_TRUE(first.m_segments[0].m_areaFillParams.isEmpty());
  EXPECT_EQ(list(first.m_segments[1].m_segParams), (std::vector<double>{-0.5}));
  EXPECT_EQ(list(first.m_segments[1].m_areaFillParams), (std::vector<double>{2.0, 3.0}));
  EXPECT_TRUE(first.m_segments[2].m_segParams.isEmpty());
  // A vertex without segments has none.
  EXPECT_TRUE(mline->m_vertices[1].m_segments.isEmpty());
  // LinesInStyle is stored as given and not adjusted to the three segments.
  EXPECT_EQ(mline->m_lineCount, 2);
}

TEST(XmlMLines, SettingsAreStoredAsRead) {
  struct Case {
    const char* what;
    std::string children;
    bool closed;
    unsigned char justification;
  };
  // The bit of value 2 closes the multiline: 13 is 8 + 4 + 1, without that bit, so it stays open.
  // Justification is 1 where no element gives it.
  const Case cases[] = {
      {"closed", value("Flags", "2"), true, 1},
      {"open, justified", value("Flags", "13") + value("Justification", "2"), false, 2},
      {"nothing given", "", false, 1},
  };
  for (const Case& c : cases) {
    QVDbDatabase db(false, true);
    QVDbMlineImpl* mline = loadMline(db, c.children);
    ASSERT_NE(mline, nullptr) << c.what;
    EXPECT_EQ(mline->isClosed(), c.closed) << c.what;
    EXPECT_EQ(mline->m_justification, c.justification) << c.what;
  }

  QVDbDatabase db(false, true);
  QVDbMlineImpl* mline = loadMline(db, "<MlinestyleId handle=\"0x77\"/>" + value("Scale", "-2.5") +
                                           point("BasePoint", 1, 2, 3) + point("Normal", 0, 0.6, 0.8));
  ASSERT_NE(mline, nullptr);
  // A style that names no object still gives an id; it is not opened.
  EXPECT_EQ(handleOf(mline->m_styleId), 0x77u);
  EXPECT_DOUBLE_EQ(mline->m_scale, -2.5);
  EXPECT_EQ(mline->m_basePoint, QVGePoint3d(1, 2, 3));
  EXPECT_EQ(mline->m_normal, QVGeVector3d(0, 0.6, 0.8));
  // The multiline is listed once under its owner, and nothing else is.
  EXPECT_EQ(qvtest::entityHandles(db, 0x1F), std::vector<std::uint64_t>{0x30});
}

}  // namespace
