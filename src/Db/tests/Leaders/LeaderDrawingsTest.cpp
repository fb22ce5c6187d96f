// The leaders of the shared drawings: as many as their DXF form holds, each
// drawn; DWG and DXF twins hold the same vertices; vertices, hook, side,
// annotation and style read back the same after a DWG save as the newest
// version and as AC1018 and after a DXF save; and ezdxf reads the engine's
// DXF leaders with the same vertices.
#include <QV/Base/DbHandle.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLeader.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Leaders/DbLeaderImpl.h"
#include "QvTestData.h"
#include "support/DrawingEntities.h"
#include "support/DrawingSaves.h"
#include "support/PythonRun.h"
#include "support/RecordingDraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Values copied out of a leader, so that leaders of different databases can be compared. The
// annotation and the style are held as handle numbers, because an object id belongs to one
// database, while the test expects a save to keep the handle.
struct Fields {
  std::vector<QVGePoint3d> vertices;
  bool hook = false;
  bool onX = true;
  bool splined = false;
  int annoType = 3;
  std::uint64_t annotation = 0;
  std::uint64_t style = 0;
};

// A null id becomes 0, so two leaders without an annotation compare as equal.
std::uint64_t handleOf(const QVDbObjectId& id) { return id.isNull() ? 0 : static_cast<std::uint64_t>(id.handle()); }

// Reads the members of the implementation, since the public isSplined, hasHookLine and annoType
// throw as not implemented.
Fields fieldsOf(const QVDbLeader& leader) {
  const QVDbLeaderImpl* impl = QVDbLeaderImpl::getImpl(&leader);
  Fields f;
  for (const QVGePoint3d& p : impl->m_defaultContext.m_vertices)
    f.vertices.push_back(p);
  f.hook = impl->m_hasHookLine;
  f.onX = impl->m_defaultContext.m_hookLineOnXDirection;
  f.splined = impl->m_isSplined;
  f.annoType = impl->m_annoType;
  f.annotation = handleOf(impl->m_annotation);
  f.style = handleOf(impl->m_dimStyle);
  return f;
}

// The tolerance grows with the distance of a from the origin but is at least 1e-9: a point
// 1,000,000 away may differ by 0.001, a point 0.5 away by 1e-9.
bool near(const QVGePoint3d& a, const QVGePoint3d& b) {
  return a.distanceTo(b) <= 1e-9 * std::max(1.0, a.asVector().length());
}

// Order matters: vertex i is compared with vertex i. The sizes are compared first, which keeps the
// index into b in range.
bool sameVertices(const Fields& a, const Fields& b) {
  if (a.vertices.size() != b.vertices.size())
    return false;
  for (size_t i = 0; i < a.vertices.size(); ++i)
    if (!near(a.vertices[i], b.vertices[i]))
      return false;
  return true;
}

bool same(const Fields& a, const Fields& b) {
  return sameVertices(a, b) && a.hook == b.hook && a.onX == b.onX && a.splined == b.splined &&
         a.annoType == b.annoType && a.annotation == b.annotation && a.style == b.style;
}

// The count of the DXF form; -1 (not known beforehand) for a drawing
// without one that the list says holds leaders.
int expectedCount(const qvtest::Drawing& d) {
  // A DXF drawing is its own reference; a DWG drawing is measured against the DXF file beside it,
  // if there is one.
  const std::string dxf = d.type == "DXF" ? d.fullPath() : qvtest::twinOf(d.fullPath(), ".dxf");
  if (std::ifstream(dxf).good())
    return qvtest::cachedFileFact("leaders", dxf, [&] { return qvtest::dxfEntityCount(dxf, "LEADER"); });
  // The three results lead to different handling: 0 drops the drawing from withLeaders, -1 keeps
  // it there but skips the check of the count, and outsideCases takes only counts above 0.
  return d.description.find("leaders") != std::string::npos ? -1 : 0;
}

// Versions are compared as text, which orders them rightly because the codes have the same length:
// "AC1014" comes before "AC1018".
std::vector<qvtest::Drawing> withLeaders() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    return (d.type == "DWG" || d.type == "DXF") && d.version >= "AC1014" && expectedCount(d) != 0;
  });
}

// Each byte of the path becomes one wide character, so the path has to be plain ASCII.
QVDB::ErrorStatus readInto(QVDbDatabase& db, const std::string& path) {
  return db.ReadFile(std::wstring(path.begin(), path.end()).c_str());
}

class LeaderDrawings : public qvtest::DrawingSaves {
 protected:
  LeaderDrawings() : DrawingSaves("qv_leader_drawings_") {}
};

// The source is read once and its leaders are noted by handle. Those notes are then the reference
// for the DWG twin and for each of the saves.
TEST_P(LeaderDrawings, LeadersAreReadDrawnAndSavedWithEveryField) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = readInto(source, path);
  // A drawing that reports a need for recovery has still been read, so its leaders are tested like
  // the others.
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  const std::map<std::uint64_t, QVDbLeader*> found = qvtest::objectsOf<QVDbLeader>(source);
  if (expectedCount(d) >= 0) {
    EXPECT_EQ(static_cast<int>(found.size()), expectedCount(d));
  }
  std::map<std::uint64_t, Fields> before;
  for (const auto& entry : found) {
    SCOPED_TRACE(std::to_string(entry.first));
    // The values are taken before the leader is drawn, so a value that drawing changed would show
    // up as a difference after the save.
    before[entry.first] = fieldsOf(*entry.second);
    qvtest::Recorder recorder(&source);
    // When worldDraw returns false the entity still has graphics that depend on the viewport, so
    // viewportDraw is called into the same recorder before the primitives are looked at.
    if (!entry.second->worldDraw(&recorder.world()))
      entry.second->viewportDraw(&recorder.viewport());
    // A leader of one vertex (dimstyle-vars holds two) draws nothing.
    EXPECT_EQ(recorder.primitives().empty(), before[entry.first].vertices.size() < 2);
  }

  // The comparison starts from the DXF side only, so a pair of twins is compared once.
  if (d.type == "DXF" && std::ifstream(qvtest::twinOf(path, ".dwg")).good()) {
    QVDbDatabase twin(false, true);
    const QVDB::ErrorStatus twinRead = readInto(twin, qvtest::twinOf(path, ".dwg"));
    ASSERT_TRUE(twinRead == QVDB::eOk || twinRead == QVDB::eDwgNeedsRecovery);
    std::vector<Fields> dwg;
    // Both maps run in handle order, so the leaders are paired by their place in that order and
    // not by equal handles.
    for (const auto& entry : qvtest::objectsOf<QVDbLeader>(twin))
      dwg.push_back(fieldsOf(*entry.second));
    // A fatal check, because dwg is indexed below by the position in before.
    ASSERT_EQ(dwg.size(), before.size());
    size_t i = 0;
    for (const auto& entry : before)
      EXPECT_TRUE(sameVertices(entry.second, dwg[i++])) << std::hex << entry.first;
  }

  struct Save {
    const char* name;
    int version;
  };
  // Version 33 is the newest form and 25 is AC1018. The name of the file also tells a DWG save
  // from a DXF save.
  const Save saves[] = {{"saved33.dwg", 33}, {"saved25.dwg", 25}, {"saved33.dxf", 33}};
  for (const Save& save : saves) {
    SCOPED_TRACE(save.name);
    // A DXF save of an R14 or R2000 DWG drawing writes only part of its
    // model space, whatever the entities' kind.
    if (save.name == std::string("saved33.dxf") && d.type == "DWG" && d.version < "AC1018")
      continue;
    QVDbDatabase copy(false, true);
    // A fatal failure inside the helper would only leave the helper; the macro ends this test too,
    // so that copy is not examined after a failed save.
    ASSERT_NO_FATAL_FAILURE(saveAndReadBack(source, save.name, save.version, copy));
    const std::map<std::uint64_t, QVDbLeader*> after = qvtest::objectsOf<QVDbLeader>(copy);
    // The equal count together with the lookup of each handle shows both leaders that were lost
    // and leaders that were added.
    EXPECT_EQ(after.size(), found.size());
    for (const auto& entry : before) {
      const auto match = after.find(entry.first);
      EXPECT_TRUE(match != after.end() && same(fieldsOf(*match->second), entry.second))
          << std::hex << entry.first << " differs after the save";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, LeaderDrawings, ::testing::ValuesIn(withLeaders()), qvtest::DrawingName());

// ezdxf prints each leader's handle and vertices.
constexpr char kEzdxfLeaders[] = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace().query("LEADER"):
    print(e.dxf.handle + "|" + ";".join("%.6f,%.6f,%.6f" % (v[0], v[1], v[2]) for v in e.vertices))
)";

class LeaderDxfOutside : public qvtest::DrawingSaves {
 protected:
  LeaderDxfOutside() : DrawingSaves("qv_leader_ezdxf_") {}
};

// Both sides are brought to the same line, the handle in upper-case hex, a bar and the points with
// six decimals, and compared as sets, so the order of the entities in the file does not matter.
TEST_P(LeaderDxfOutside, EzdxfReadsTheLeadersTheEngineWrote) {
  QV_REQUIRE_EZDXF();
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = readInto(source, d.fullPath());
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  const QVDbObjectId modelSpace = source.getModelSpaceId();
  std::set<std::string> expected;
  for (const auto& entry : qvtest::objectsOf<QVDbLeader>(source)) {
    // The script asks ezdxf for the model space only, so leaders owned by other blocks must not be
    // expected.
    if (entry.second->ownerId() != modelSpace)
      continue;
    const QVDbLeaderImpl* impl = QVDbLeaderImpl::getImpl(entry.second);
    // The file holds the hook point before the last vertex.
    std::vector<QVGePoint3d> points;
    for (const QVGePoint3d& p : impl->m_defaultContext.m_vertices)
      points.push_back(p);
    if (impl->m_hasHookLine && !points.empty()) {
      // The sign turns the hook round when it runs against the x direction. With a hook length of
      // 2.5, a unit x direction and a last vertex at x = 4, the added point lies at 6.5 or at 1.5.
      const double length = impl->hookLength() * (impl->m_defaultContext.m_hookLineOnXDirection ? 1.0 : -1.0);
      points.insert(points.end() - 1, points.back() + impl->m_defaultContext.m_xDirection * length);
    }
    char head[32];
    std::snprintf(head, sizeof head, "%llX|", static_cast<unsigned long long>(entry.first));
    std::string line = head;
    for (size_t i = 0; i < points.size(); ++i) {
      char point[128];
      // The semicolon goes before each point but the first, as the join in the script does.
      std::snprintf(point, sizeof point, "%s%.6f,%.6f,%.6f", i == 0 ? "" : ";", points[i].x, points[i].y,
                    points[i].z);
      line += point;
    }
    expected.insert(line);
  }
  // Without this an empty output would equal an empty expectation and the test would pass with
  // nothing compared.
  ASSERT_FALSE(expected.empty());
  const std::string out = (dir / "leaders.dxf").string();
  ASSERT_EQ(source.dxfOut(std::wstring(out.begin(), out.end()).c_str(), 16, QVDB::kDHL_1032), QVDB::eOk);
  const std::set<std::string> seen = qvtest::pythonLines(kEzdxfLeaders, qvtest::quote(out));
  EXPECT_EQ(seen, expected);
}

// The count has to be known and above 0, since the test fails when it expects no leader at all.
std::vector<qvtest::Drawing> outsideCases() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    return d.type == "DXF" && d.version >= "AC1018" && expectedCount(d) > 0;
  });
}

INSTANTIATE_TEST_SUITE_P(Shared, LeaderDxfOutside, ::testing::ValuesIn(outsideCases()), qvtest::DrawingName());

}  // namespace
