// Section planes: the registration, the DXF form of a new section, the back
// line the readers build for a file that carries the section line alone,
// the counts that a file may overstate, the writers' clamping, and the XML
// elements.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbSection.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeVector3d.h>

#include "QvRecordingXmlFiler.h"
#include "Rendering/DbSectionImpl.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Impl = QVDbSectionImpl;
using Points = std::vector<QVGePoint3d>;

Impl& data(QVDbSection& section) { return *Impl::getImpl(&section); }

Points pointsOf(const Impl& d) { return Points(d.vertices.begin(), d.vertices.end()); }

// Replaces the vertices but leaves planeVertices alone. Callers have to set that count themselves,
// since it says how many leading vertices form the section line.
void setVertices(Impl& d, const Points& points) {
  d.vertices.clear();
  for (const QVGePoint3d& p : points)
    d.vertices.push_back(p);
}

std::vector<std::string> ownDxf(QVDbSection& section) {
  RecordingDxfFiler out;
  out.setVersion(33);
  EXPECT_EQ(section.dxfOutFields(&out), QVDB::eOk);
  std::vector<std::string> lines;
  for (const DxfItem& item : qvtest::itemsFrom(out, "100 String AcDbSection", true))
    lines.push_back(qvtest::describe(item));
  return lines;
}

// Builds a point group by hand. The kind has to be the same text the recording filer uses, as in
// the "12 Point3d 7,7,7" expected further down.
DxfItem point(int code, double x, double y, double z) {
  DxfItem item;
  item.code = code;
  item.kind = "Point3d";
  item.value[0] = x;
  item.value[1] = y;
  item.value[2] = z;
  return item;
}

// The entity part of a new section followed by `body`, read into `into`.
QVDB::ErrorStatus readDxf(const std::vector<DxfItem>& body, QVDbSection& into) {
  // A reader expects the entity's groups before those of the section, so a blank section supplies
  // them. The qualified call below leaves out the section's own groups, which the body then
  // replaces.
  QVDbSection blank;
  RecordingDxfFiler out;
  out.setVersion(33);
  data(blank).QVDbEntityImpl::dxfOutFields(&out);
  std::vector<DxfItem> items = out.items();
  items.push_back(DxfItem::ofText(100, L"AcDbSection"));
  items.insert(items.end(), body.begin(), body.end());
  RecordingDxfFiler in(items);
  in.setVersion(33);
  return into.dxfInFields(&in);
}

bool samePoints(const Points& a, const Points& b) {
  // The sizes are compared first, which also keeps the index into the second list within range.
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!a[i].isEqualTo(b[i]))
      return false;
  return true;
}

// Used for failure messages, so that a wrong back line shows its coordinates and not just a false
// comparison.
std::string text(const Points& points) {
  std::string out;
  for (const QVGePoint3d& p : points)
    out += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + ")";
  return out;
}

class Section : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
};

TEST_F(Section, TheClassIsRegisteredAndANewSectionWritesItsDefaults) {
  ASSERT_NE(QVDbSection::desc(), nullptr);
  EXPECT_EQ(QVDbSection::desc()->dxfName(), QVDB::String(L"SECTIONOBJECT"));
  EXPECT_EQ(QVDbSection::desc()->xmlName(), QVDB::String(L"QvDbSection"));
  EXPECT_EQ(QVDbSection::desc()->proxyFlags(), 1025u);
  QVDbSection section;
  EXPECT_EQ(section.isA(), QVDbSection::desc());
  EXPECT_EQ(section.queryX(QVDbSection::desc()), &section);
  // The tests below pick lines by their position in this list: the flags at 2 and the section-line
  // count at 9. The back count stands at 10 here and moves down by one for each section-line point
  // written before it.
  EXPECT_EQ(ownDxf(section), (std::vector<std::string>{"100 String AcDbSection", "90 Int32 1", "91 Int32 0",
                                                       "1 String ", "10 Vector3d 0,0,0", "40 Double 5",
                                                       "41 Double 5", "70 Int16 70", "62 Int16 9", "92 Int32 0",
                                                       "93 Int32 0", "360 ObjectId null"}));
}

TEST_F(Section, TheQueriesAndEditsAreNotImplemented) {
  QVDbSection s;
  QVGePoint3dArray points;
  // Wrapping the calls in lambdas lets one loop check them all. EXPECT_THROW also accepts
  // exceptions derived from std::logic_error. A function that gets a body has to leave this list.
  const std::vector<std::function<void()>> calls = {
      [&] { s.bottomPlane(); }, [&] { s.getVertices(points); },
      [&] { s.normal(); },      [&] { s.setTopPlane(1.0); },
      [&] { s.setName(L"a"); }, [&] { s.enableLiveSection(true); },
  };
  for (const auto& call : calls)
    EXPECT_THROW(call(), std::logic_error);
}

// A section line as a file gives it, and the vertices the readers leave.
struct BackLineCase {
  const char* what;
  std::int32_t state;
  // Becomes the whole vertex list of the source, with planeVertices set to its size, so the file
  // carries no back vertices.
  Points line;
  QVGeVector3d vertical;
  // Chooses the side of the back line. In the two rows with one segment, the same line gets its
  // back points at y = -10 with false and at y = 10 with true.
  bool viewDirection;
  Points expected;
  // The count after reading, which is not always the length of the line given: the rows with fewer
  // than two vertices end with two more than they started with.
  std::int32_t planeVertices;
};

const QVGeVector3d kUp(0, 0, 1);

// The back points follow the section line, the one behind its last vertex first. In the
// one-segment rows they lie 10 away, the distance between the ends. In the jog row the ends are 4
// apart but the line reaches 20 deep, and the back line lies at 1.5 times that depth, y = -30. The
// line that returns to its start reaches 3 deep and gives -4.5, with both points equal because its
// ends share the same x. Without a vertical direction there is no offset, so the end points are
// merely repeated.
const BackLineCase kBackLines[] = {
    {"a plane keeps its line", 1, {{0, 0, 0}, {10, 0, 0}}, kUp, false, {{0, 0, 0}, {10, 0, 0}}, 2},
    {"one segment, back side", 2, {{0, 0, 0}, {10, 0, 0}}, kUp, false,
     {{0, 0, 0}, {10, 0, 0}, {10, -10, 0}, {0, -10, 0}}, 2},
    {"one segment, front side", 2, {{0, 0, 0}, {10, 0, 0}}, kUp, true,
     {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, 2},
    {"a jog deeper than the extent", 2, {{0, 0, 0}, {2, 0, 0}, {2, -20, 0}, {4, -20, 0}}, kUp, false,
     {{0, 0, 0}, {2, 0, 0}, {2, -20, 0}, {4, -20, 0}, {4, -30, 0}, {0, -30, 0}}, 4},
    {"a line ending where it started", 2, {{0, 0, 0}, {5, 0, 0}, {5, -3, 0}, {0, -3, 0}}, kUp, false,
     {{0, 0, 0}, {5, 0, 0}, {5, -3, 0}, {0, -3, 0}, {0, -4.5, 0}, {0, -4.5, 0}}, 4},
    {"no vertical direction", 2, {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}}, QVGeVector3d(), false,
     {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {10, 5, 0}, {0, 0, 0}}, 3},
    {"no vertex", 2, {}, kUp, false, {{0, 0, 0}, {0, 0, 0}}, 2},
    {"one vertex", 2, {{1, 2, 3}}, kUp, false, {{1, 2, 3}, {0, 0, 0}, {0, 0, 0}}, 3},
    // No back line is known: the section keeps its line and reads as eOk.
    {"the last segment along the normal", 2, {{0, 0, 0}, {5, 0, 0}, {5, -3, 0}}, kUp, false,
     {{0, 0, 0}, {5, 0, 0}, {5, -3, 0}}, 3},
};

TEST_F(Section, BothReadersBuildTheBackLineOfASectionLineAlone) {
  // One source is written through both filers and compared with one expected list, so the DWG and
  // DXF readers have to agree on the geometry as well as on the adjusted count.
  for (const BackLineCase& c : kBackLines) {
    SCOPED_TRACE(c.what);
    QVDbSection source;
    Impl& s = data(source);
    s.state = c.state;
    s.verticalDirection = c.vertical;
    s.viewDirection = c.viewDirection;
    setVertices(s, c.line);
    // Counting all the vertices as section line leaves zero back vertices to write. That is what
    // makes the readers build them when the state is 2.
    s.planeVertices = static_cast<std::int32_t>(c.line.size());

    RecordingDwgFiler out;
    out.setVersion(33);
    ASSERT_EQ(source.dwgOutFields(&out), QVDB::eOk);
    RecordingDwgFiler in(out.items());
    in.setVersion(33);
    QVDbSection fromDwg;
    ASSERT_EQ(fromDwg.dwgInFields(&in), QVDB::eOk);
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_TRUE(samePoints(pointsOf(data(fromDwg)), c.expected)) << text(pointsOf(data(fromDwg)));
    EXPECT_EQ(data(fromDwg).planeVertices, c.planeVertices);
    EXPECT_EQ(data(fromDwg).viewDirection, c.viewDirection);

    RecordingDxfFiler dxfOut;
    dxfOut.setVersion(33);
    ASSERT_EQ(source.dxfOutFields(&dxfOut), QVDB::eOk);
    RecordingDxfFiler dxfIn(dxfOut.items());
    dxfIn.setVersion(33);
    QVDbSection fromDxf;
    ASSERT_EQ(fromDxf.dxfInFields(&dxfIn), QVDB::eOk);
    EXPECT_TRUE(samePoints(pointsOf(data(fromDxf)), c.expected)) << text(pointsOf(data(fromDxf)));
    EXPECT_EQ(data(fromDxf).planeVertices, c.planeVertices);
  }
}

TEST_F(Section, BackVerticesReadFromAFileAreKeptWhateverTheState) {
  // State 2 would make the readers build a back line if none were given. Here the file supplies
  // one, and the points 7,7,7 and 8,8,8 have to survive in both states.
  for (std::int32_t state : {1, 2}) {
    SCOPED_TRACE(state);
    QVDbSection section;
    const QVDB::ErrorStatus status =
        readDxf({DxfItem::ofInt(90, state), DxfItem::ofInt(91, 5), DxfItem::ofInt(92, 2), point(11, 0, 0, 0),
                 point(11, 10, 0, 0), DxfItem::ofInt(93, 2), point(12, 7, 7, 7), point(12, 8, 8, 8)},
                section);
    ASSERT_EQ(status, QVDB::eOk);
    // Both runs of points share one list: the section line from group 11 first, then the back line
    // from group 12. The count of 2 in planeVertices marks where one ends and the other begins.
    EXPECT_TRUE(samePoints(pointsOf(data(section)), {{0, 0, 0}, {10, 0, 0}, {7, 7, 7}, {8, 8, 8}}));
    EXPECT_TRUE(data(section).liveSectionEnabled);
    EXPECT_TRUE(data(section).viewDirection);
    const std::vector<std::string> lines = ownDxf(section);
    // The other bits of the flags word are dropped.
    EXPECT_EQ(lines.at(2), "91 Int32 5");
    // With two section-line points at positions 10 and 11, the back count moves to 12 and the
    // first back point to 13.
    EXPECT_EQ(lines.at(9), "92 Int32 2");
    EXPECT_EQ(lines.at(12), "93 Int32 2");
    EXPECT_EQ(lines.at(13), "12 Point3d 7,7,7");
  }
}

TEST_F(Section, ACountBeyondThePointsGivenIsStoredAndTheWritersClampIt) {
  QVDbSection section;
  // Group 92 announces a million points but two follow. The text group after them ends the run,
  // and the reader accepts this instead of reporting an error.
  ASSERT_EQ(readDxf({DxfItem::ofInt(90, 2), DxfItem::ofInt(92, 1000000), point(11, 0, 0, 0), point(11, 4, 0, 0),
                     DxfItem::ofText(1, L"cut")},
                    section),
            QVDB::eOk);
  const Impl& d = data(section);
  // The announced count is stored as it came, so planeVertices can exceed the size of the vertex
  // list. Code that uses it as an index or a loop limit has to clamp it first.
  EXPECT_EQ(d.planeVertices, 1000000);
  EXPECT_EQ(d.vertices.size(), 2u);
  // The group that ended the run is read as its own.
  EXPECT_EQ(d.name, QVDB::String(L"cut"));
  const std::vector<std::string> lines = ownDxf(section);
  // The writers take the smaller of 1000000 and 2 for the section line, which leaves 2 - 2 = 0 for
  // the back count.
  EXPECT_EQ(lines.at(9), "92 Int32 2");
  EXPECT_EQ(lines.at(12), "93 Int32 0");

  RecordingDwgFiler out;
  out.setVersion(33);
  ASSERT_EQ(section.dwgOutFields(&out), QVDB::eOk);
  RecordingDwgFiler in(out.items());
  in.setVersion(33);
  QVDbSection read;
  ASSERT_EQ(read.dwgInFields(&in), QVDB::eOk);
  // After one trip through the clamping writer the count matches the points again. The two
  // section-line vertices and two built ones make the four checked below.
  EXPECT_EQ(data(read).planeVertices, 2);
  // The state is 2 and the file gave no back line: the reader builds one.
  EXPECT_EQ(data(read).vertices.size(), 4u);
}

TEST_F(Section, DwgVertexCountsBeyondTheDataLeftMakeAProxy) {
  QVDbSection source;
  setVertices(data(source), {{0, 0, 0}, {1, 0, 0}});
  data(source).planeVertices = 2;
  RecordingDwgFiler out;
  out.setVersion(33);
  ASSERT_EQ(source.dwgOutFields(&out), QVDB::eOk);
  const std::vector<DwgItem> good = out.items();
  // The section-line count and the back-vertex count come last but for the
  // settings id.
  const std::vector<size_t> targets = {good.size() - 5, good.size() - 2};
  // Guards the two positions, so that a change in the writing order fails here and not as a
  // puzzling status below.
  ASSERT_EQ(qvtest::describe(good[targets[0]]), "Int32 2");
  ASSERT_EQ(qvtest::describe(good[targets[1]]), "Int32 0");
  for (size_t at : targets) {
    SCOPED_TRACE(at);
    std::vector<DwgItem> items = good;
    items[at] = DwgItem::ofInt(DwgItem::Int32, 0x7FFFFFFF);
    RecordingDwgFiler in(items);
    in.setVersion(33);
    QVDbSection read;
    EXPECT_EQ(read.dwgInFields(&in), QVDB::eMakeMeProxy);
  }
}

TEST_F(Section, TheCreationOfBackVerticesRefusesACountBeyondTheVertices) {
  // The implementation is used directly, without a section around it, because the function under
  // test needs nothing but the vertices and their count.
  Impl d;
  setVertices(d, {{0, 0, 0}, {1, 0, 0}});
  d.planeVertices = 3;
  EXPECT_THROW(d.createBackVertices(), std::out_of_range);
  d.planeVertices = -1;
  EXPECT_THROW(d.createBackVertices(), std::out_of_range);
  // Both calls have to throw before touching the list, so that a refused count leaves the section
  // line as it was.
  EXPECT_EQ(d.vertices.size(), 2u);
}

TEST_F(Section, TheXmlDumpWritesBothHeightsUnderOneNameAndTheSettingsId) {
  QVDbSection section;
  Impl& d = data(section);
  d.topPlane = 7.0;
  d.bottomPlane = -2.0;
  // Three vertices with a count of 2 put two Vertex entries under PlaneVertices and the remaining
  // one under Vertices, the order expected below.
  setVertices(d, {{0, 0, 0}, {1, 0, 0}, {1, -1, 0}});
  d.planeVertices = 2;
  qvtest::RecordingXmlFiler filer;
  d.WriteXmlDump(filer);
  // The names of this class's values, in the order written, and the heights.
  const std::set<std::string> own = {"SubclassMarker", "State", "LiveSectionEnabled", "ViewDirection",
                                     "Name", "VerticalDirection", "Height", "IndicatorTransparency",
                                     "PlaneVertices", "Vertex", "Vertices", "SettingsId"};
  std::vector<std::string> names;
  std::vector<std::string> heights;
  bool started = false;
  for (const std::string& line : filer.lines()) {
    // The base classes write their elements first and can use the same names. Collecting starts on
    // the line with this class's marker, which is itself still counted.
    started = started || line.find("SubclassMarker=QvDbSection") != std::string::npos;
    const size_t equals = line.find('=');
    if (!started || equals == std::string::npos)
      continue;
    // The name runs from the last space before the equals sign. If there is no space, rfind
    // returns npos, and adding 1 wraps to 0, so the name starts at the beginning of the line.
    const size_t space = line.rfind(' ', equals);
    const std::string name = line.substr(space + 1, equals - space - 1);
    if (own.count(name) == 0)
      continue;
    names.push_back(name);
    // Both heights share one name, so their values are the one way to tell them apart. If no space
    // follows the value, substr simply stops at the end of the line.
    if (name == "Height")
      heights.push_back(line.substr(equals + 1, line.find(' ', equals) - equals - 1));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"SubclassMarker", "State", "LiveSectionEnabled", "ViewDirection",
                                             "Name", "VerticalDirection", "Height", "Height",
                                             "IndicatorTransparency", "PlaneVertices", "Vertex", "Vertex",
                                             "Vertices", "Vertex", "SettingsId"}));
  // The top plane, 7, comes before the bottom plane, -2. Swapping the two writes would leave the
  // list of names unchanged and show up here alone.
  EXPECT_EQ(heights, (std::vector<std::string>{"7", "-2"}));
}

}  // namespace
