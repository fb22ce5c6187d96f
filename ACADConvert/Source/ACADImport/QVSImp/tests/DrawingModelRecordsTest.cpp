// A real drawing read into a 3D model keeps every mesh point and each
// curve's shape: the model of a copy that differs in one value differs in
// it alone, and the records hold the values the drawing gives.
#include "support/ModelFixture.h"
#include "support/ModelSpace.h"

#include <QV/Db/DbEllipse.h>

#include <QvModelRecords.h>
#include <QvTestData.h>

#include <gmk/Math.h>

#include <cmath>
#include <functional>
#include <optional>
#include <sstream>

namespace {

using qvtest::recordNumbers;
using Coordinates = std::vector<double>;

constexpr char kTs1[] = "libredwg/test/test-data/2000/TS1.dxf";
constexpr char kEllipse[] = "libredwg/test/test-data/2018/Ellipse.dwg";

// A DXF file as its group-code lines, read to take values from and written
// back as it was but for the values a test changes.
class DxfGroups {
 public:
  explicit DxfGroups(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);)
      lines.push_back(line.empty() || line.back() != '\r' ? line : line.substr(0, line.size() - 1));
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
      groups_.push_back({lines[i], lines[i + 1]});
  }
  std::string Bytes() const {
    std::string out;
    for (const auto& g : groups_)
      out += g.code + "\r\n" + g.value + "\r\n";
    return out;
  }
  std::size_t Size() const { return groups_.size(); }
  int Code(std::size_t i) const { return std::stoi(groups_.at(i).code); }
  const std::string& Value(std::size_t i) const { return groups_.at(i).value; }
  double Real(std::size_t i) const { return std::stod(Value(i)); }
  void SetValue(std::size_t i, const std::string& value) { groups_.at(i).value = value; }
  void Insert(std::size_t i, const std::string& code, const std::string& value) {
    groups_.insert(groups_.begin() + std::ptrdiff_t(i), {code, value});
  }
  // The group 0 of the entity with that handle.
  std::size_t Entity(const std::string& handle) const {
    for (std::size_t i = 1; i < groups_.size(); ++i)
      if (Code(i) == 5 && Value(i) == handle)
        return i - 1;
    ADD_FAILURE() << "no entity " << handle;
    return 0;
  }
  // The entities that follow the one at `at` (its vertices, up to SEQEND).
  std::vector<std::size_t> Following(std::size_t at, const std::string& type) const {
    std::vector<std::size_t> found;
    for (std::size_t i = Next(at); i < groups_.size() && Value(i) == type; i = Next(i))
      found.push_back(i);
    return found;
  }
  // The first group of that code within the entity at `at`.
  std::size_t Find(std::size_t at, int code) const {
    for (std::size_t i = at + 1; i < groups_.size() && Code(i) != 0; ++i)
      if (Code(i) == code)
        return i;
    return std::string::npos;
  }
  bool Has(std::size_t at, int code, const std::string& value) const {
    for (std::size_t i = at + 1; i < groups_.size() && Code(i) != 0; ++i)
      if (Code(i) == code && Value(i) == value)
        return true;
    return false;
  }
  Coordinates Point(std::size_t at, int code) const {
    Coordinates p;
    for (int axis = 0; axis < 3; ++axis) {
      const std::size_t i = Find(at, code + 10 * axis);
      p.push_back(i == std::string::npos ? 0.0 : Real(i));
    }
    return p;
  }

 private:
  std::size_t Next(std::size_t at) const {
    std::size_t i = at + 1;
    while (i < groups_.size() && Code(i) != 0)
      ++i;
    return i;
  }

  struct Group {
    std::string code, value;
  };
  std::vector<Group> groups_;
};

// Points of the list field of a record, three coordinates each.
std::vector<Coordinates> pointsOf(const std::string& record, const std::string& key) {
  const Coordinates numbers = recordNumbers(record, key);
  std::vector<Coordinates> points;
  for (std::size_t i = 1; i + 2 < numbers.size(); i += 3)
    points.push_back({numbers[i], numbers[i + 1], numbers[i + 2]});
  return points;
}

void expectNear(const Coordinates& got, const Coordinates& expected, double eps, const std::string& what) {
  ASSERT_EQ(got.size(), expected.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], expected[i], eps) << what << " " << i;
}

class DrawingModelRecords : public imptest::ModelTest {
 protected:
  // The drawing of the shared folder, or a skip (a failure under CI) without it.
  static std::optional<std::string> drawing(const std::string& relative) {
    const std::string full = qvtest::drawingsDir() + "/" + relative;
    if (imptest::fs::exists(full))
      return full;
    return std::nullopt;
  }
  // The model's lines, each without its indent, as the import writes them.
  std::vector<std::string> modelOf(const std::string& drawing) { return ModelTest::modelOf(drawing, false); }
  // A copy of the drawing as changed, in the test's own folder.
  std::string copyOf(const DxfGroups& changed, const std::string& name) {
    writeBytes(path(name), changed.Bytes());
    return path(name).string();
  }
};

#define REQUIRE_DRAWING(var, relative)                          \
  const std::optional<std::string> var = drawing(relative);     \
  if (!var) {                                                   \
    if (qvtest::underCi())                                      \
      FAIL() << relative << " missing";                         \
    GTEST_SKIP() << relative << " missing";                     \
  }

// The 3 × 4 polygon mesh of TS1: its twelve vertices in the order the file
// gives them; with one inner vertex raised, the model differs in that point.
TEST_F(DrawingModelRecords, AMeshKeepsEveryGridPoint) {
  REQUIRE_DRAWING(ts1, kTs1);
  DxfGroups dxf(readBytes(*ts1));
  const std::size_t mesh = dxf.Entity("20F");
  ASSERT_EQ(std::stoi(dxf.Value(dxf.Find(mesh, 71))), 3);
  ASSERT_EQ(std::stoi(dxf.Value(dxf.Find(mesh, 72))), 4);
  std::vector<Coordinates> vertices;
  for (std::size_t v : dxf.Following(mesh, "VERTEX"))
    vertices.push_back(dxf.Point(v, 10));
  ASSERT_EQ(vertices.size(), 12u);

  const std::vector<std::string> model = modelOf(*ts1);
  std::size_t at = 0;
  while (at < model.size() && model[at].rfind("mesh rows=3 columns=4 ", 0) != 0)
    ++at;
  ASSERT_LT(at, model.size());
  const std::vector<Coordinates> points = pointsOf(model[at], "points");
  ASSERT_EQ(points.size(), vertices.size()) << model[at];
  for (std::size_t i = 0; i < points.size(); ++i)
    expectNear(points[i], vertices[i], 1e-12, "vertex " + std::to_string(i));

  // Row 1, column 1: inside the grid.
  const std::size_t inner = 5;
  ASSERT_NEAR(vertices[inner][0], 29.217, 1e-3);
  ASSERT_NEAR(vertices[inner][1], 29.970, 1e-3);
  DxfGroups raised = dxf;
  raised.SetValue(raised.Find(raised.Following(mesh, "VERTEX")[inner], 30), "7.0");
  const std::vector<std::string> changed = modelOf(copyOf(raised, "raised.dxf"));
  ASSERT_EQ(changed.size(), model.size());
  for (std::size_t i = 0; i < model.size(); ++i) {
    // The property line names the file read, a component line the file the
    // block's component went to beside the earlier model's.
    if (i == at || model[i].rfind("property ", 0) == 0 || model[i].rfind("component file=", 0) == 0)
      continue;
    EXPECT_EQ(changed[i], model[i]) << i;
  }
  const std::vector<Coordinates> moved = pointsOf(changed[at], "points");
  ASSERT_EQ(moved.size(), points.size()) << changed[at];
  for (std::size_t i = 0; i < moved.size(); ++i) {
    Coordinates expected = points[i];
    if (i == inner)
      expected[2] = 7;
    EXPECT_EQ(moved[i], expected) << i;
  }
}

// What fixes an arc, a circle or an ellipse, as the drawing gives it.
struct ArcExpected {
  // The start of the record: "segment " for a polyline's segment.
  std::string record;
  Coordinates centre;
  // Space curves: the normal; the major axis for an ellipse.
  Coordinates normal, major;
  double radius = 0;
  double ratio = 1;
  std::optional<std::pair<double, double>> params;
  int sense = 1;
};

// The arc of a two-vertex polyline from a bulge: the centre lies off the
// chord's middle by d·(1 − b²)/(4b) to its left, the radius is
// d·(1 + b²)/(4|b|), and a positive bulge runs counter-clockwise.
ArcExpected fromBulge(const Coordinates& p, const Coordinates& q, double bulge) {
  const double dx = q[0] - p[0], dy = q[1] - p[1], d = std::hypot(dx, dy);
  const double off = d * (1 - bulge * bulge) / (4 * bulge);
  ArcExpected e;
  e.record = "segment kind=203 ";
  e.centre = {(p[0] + q[0]) / 2 - dy / d * off, (p[1] + q[1]) / 2 + dx / d * off};
  e.radius = d * (1 + bulge * bulge) / (4 * std::fabs(bulge));
  e.sense = bulge > 0 ? 1 : -1;
  return e;
}

// Polyline 176 of TS1 with a bulge after its first vertex, as a copy.
struct Bulged {
  std::string file;
  ArcExpected arc;
};

// The record of that kind whose centre is nearest the expected one.
const std::string* nearest(const std::vector<std::string>& model, const ArcExpected& e) {
  const std::string* best = nullptr;
  double distance = 1e300;
  for (const std::string& line : model) {
    if (line.rfind(e.record, 0) != 0)
      continue;
    const Coordinates c = recordNumbers(line, "centre");
    if (c.size() != e.centre.size())
      continue;
    double d = 0;
    for (std::size_t i = 0; i < c.size(); ++i)
      d += (c[i] - e.centre[i]) * (c[i] - e.centre[i]);
    if (d < distance) {
      distance = d;
      best = &line;
    }
  }
  return best;
}

TEST_F(DrawingModelRecords, CurvesKeepTheirShape) {
  REQUIRE_DRAWING(ts1, kTs1);
  REQUIRE_DRAWING(ellipseDwg, kEllipse);
  const DxfGroups dxf(readBytes(*ts1));
  const std::size_t polyline = dxf.Entity("176");
  const std::size_t firstY = dxf.Find(polyline, 20);
  const Coordinates p = {dxf.Real(firstY - 1), dxf.Real(firstY)};
  const std::size_t secondX = firstY + 1;
  ASSERT_EQ(dxf.Code(secondX), 10);
  const Coordinates q = {dxf.Real(secondX), dxf.Real(secondX + 1)};
  auto bulged = [&](const std::string& bulge, const std::string& name) {
    DxfGroups copy = dxf;
    copy.Insert(secondX, " 42", bulge);
    return copyOf(copy, name);
  };

  // The circles of TS1's model space (owned by its record 1F), read from the file's groups.
  std::vector<ArcExpected> circles;
  for (std::size_t i = 0; i < dxf.Size(); ++i) {
    if (dxf.Code(i) != 0 || dxf.Value(i) != "CIRCLE" || !dxf.Has(i, 330, "1F"))
      continue;
    ArcExpected e;
    e.record = "curve3d kind=303 ";
    e.centre = dxf.Point(i, 10);
    e.normal = dxf.Find(i, 210) == std::string::npos ? Coordinates{0, 0, 1} : dxf.Point(i, 210);
    e.radius = dxf.Real(dxf.Find(i, 40));
    e.params = std::pair{0.0, Math::PI2};
    circles.push_back(e);
  }
  ASSERT_EQ(circles.size(), 2u);

  // The ellipse as the engine reads the drawing: not through the import's
  // facade, converter, world copy or kernel curve.
  ArcExpected ellipse;
  {
    initApp();
    QVDbDatabase db(false, false);
    ASSERT_EQ(db.ReadFile(std::wstring(ellipseDwg->begin(), ellipseDwg->end()).c_str(), 1, false, nullptr),
              QVDB::eOk);
    auto* space = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForRead));
    ASSERT_TRUE(space);
    for (const QVDbObjectId& id : imptest::entityIds(*space))
      if (auto* e = dynamic_cast<QVDbEllipse*>(id.openObject(QVDB::kForRead))) {
        const QVGePoint3d c = e->center();
        const QVGeVector3d n = e->normal(), m = e->majorAxis();
        double start = 0, end = 0;
        e->getStartParam(start);
        e->getEndParam(end);
        ellipse.record = "curve3d kind=303 ";
        ellipse.centre = {c.x, c.y, c.z};
        ellipse.normal = {n.x, n.y, n.z};
        ellipse.major = {m.x, m.y, m.z};
        ellipse.radius = m.length();
        ellipse.ratio = e->radiusRatio();
        ellipse.params = std::pair{start, end};
      }
    ASSERT_FALSE(ellipse.centre.empty());
  }

  const struct {
    const char* what;
    std::function<std::string()> drawing;
    ArcExpected expected;
  } cases[] = {
      {"bulge 0.5", [&] { return bulged("0.5", "bulge-plus.dxf"); }, fromBulge(p, q, 0.5)},
      {"bulge -0.5", [&] { return bulged("-0.5", "bulge-minus.dxf"); }, fromBulge(p, q, -0.5)},
      {"first circle", [&] { return *ts1; }, circles[0]},
      {"second circle", [&] { return *ts1; }, circles[1]},
      {"2018 ellipse", [&] { return *ellipseDwg; }, ellipse},
  };
  std::vector<std::string> segments;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ArcExpected& e = c.expected;
    const std::vector<std::string> model = modelOf(c.drawing());
    const std::string* found = nearest(model, e);
    ASSERT_TRUE(found);
    const std::string& record = *found;
    SCOPED_TRACE(record);
    if (e.record.rfind("segment ", 0) == 0)
      segments.push_back(record.substr(0, record.find(" widths=")));
    expectNear(recordNumbers(record, "centre"), e.centre, 1e-9, "centre");
    const Coordinates radii = recordNumbers(record, "radii");
    ASSERT_EQ(radii.size(), 2u);
    EXPECT_NEAR(radii[0], e.radius, 1e-9);
    EXPECT_NEAR(radii[1] / radii[0], e.ratio, 1e-12);
    EXPECT_EQ(recordNumbers(record, "sense"), Coordinates{double(e.sense)});
    if (!e.normal.empty())
      expectNear(recordNumbers(record, "normal"), e.normal, 1e-12, "normal");
    if (!e.major.empty()) {
      Coordinates major = recordNumbers(record, "axis");
      for (double& v : major)
        v *= radii[0];
      expectNear(major, e.major, 1e-9, "major axis");
    }
    if (e.params) {
      const Coordinates params = recordNumbers(record, "params");
      ASSERT_EQ(params.size(), 2u);
      EXPECT_NEAR(params[0], e.params->first, 1e-12);
      EXPECT_NEAR(params[1], e.params->second, 1e-12);
    }
  }
  // The bulges to either side give two different arcs between the same points.
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_NE(segments[0], segments[1]);
  EXPECT_EQ(recordNumbers(segments[0], "from"), recordNumbers(segments[1], "from"));
  EXPECT_EQ(recordNumbers(segments[0], "to"), recordNumbers(segments[1], "to"));
}

}  // namespace
