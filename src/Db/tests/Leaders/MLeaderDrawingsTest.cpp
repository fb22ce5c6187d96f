// The multileaders of the shared drawings: each is an object, lays out,
// draws and explodes; DWG and DXF twins hold the same geometry; flags,
// style, roots, lines and content read back equal after DWG and DXF saves,
// and without the style after an AC1014 save; and ezdxf reads the engine's
// DXF multileaders with the same context.
#include <QV/Base/DbHandle.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbMLeader.h>
#include <QV/Db/DbMText.h>

#include "Database/DatabaseImpl.h"
#include "Leaders/DbMLeaderImpl.h"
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
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A plain-value copy of what one multileader holds, so that multileaders from different databases
// can be compared after one of them is gone or has been saved. Ids are kept as handle numbers,
// because an object id belongs to its own database; 0 stands for a null id.
struct Fields {
  std::uint32_t overrides = 0;
  bool annotative = false;
  bool dogleg = false;
  bool landing = false;
  short lineType = 0;
  short contentType = 0;
  std::uint64_t style = 0;
  std::vector<QVGePoint3d> connections;
  // The vertices of each leader line, taken root by root and then line by line, so the order of
  // the roots matters when two copies are compared.
  std::vector<std::vector<QVGePoint3d>> lines;
  std::wstring text;
  std::uint64_t block = 0;
  QVGePoint3d contentBase;
  double scale = 0.0;
  double landingGap = 0.0;
  short left = 0;
  short right = 0;
};

std::uint64_t handleOf(const QVDbObjectId& id) { return id.isNull() ? 0 : static_cast<std::uint64_t>(id.handle()); }

// Copies from the implementation object and its default context, not through the public getters,
// so a value that filing lost cannot be hidden by a getter that computes a substitute.
Fields fieldsOf(const QVDbMLeader& leader) {
  const QVDbMLeaderImpl* impl = QVDbMLeaderImpl::getImpl(&leader);
  const QVDbMLeaderAnnotContextImpl& c = impl->m_defaultContext;
  Fields f;
  f.overrides = impl->m_overrideFlags;
  f.annotative = impl->m_annotative;
  f.dogleg = impl->m_doglegEnabled;
  f.landing = impl->m_landingEnabled;
  f.lineType = impl->m_leaderLineType;
  f.contentType = c.m_contentType;
  f.style = handleOf(impl->m_leaderStyleId);
  for (const ML_LeaderRoot& root : c.m_leaderRoots) {
    f.connections.push_back(root.m_connectionPoint);
    for (const ML_Leader& line : root.m_leaders) {
      std::vector<QVGePoint3d> points(line.m_points.begin(), line.m_points.end());
      f.lines.push_back(points);
    }
  }
  // The text and block accessors return null when the content is of the other kind; the empty
  // string and the 0 handle then stay, and the content type tells such cases apart.
  if (const MLContent_Text* text = c.textContent())
    f.text = text->m_text.c_str();
  if (const MLContent_Block* block = c.blockContent())
    f.block = handleOf(block->m_blockRecordId);
  f.contentBase = c.m_contentBasePoint;
  f.scale = c.m_overallScale;
  f.landingGap = c.m_landingGap;
  f.left = c.m_textLeftAttachment;
  f.right = c.m_textRightAttachment;
  return f;
}

// The tolerance grows with the distance of `a` from the origin and never drops below 1e-9. A point
// 1,000,000 units out may differ by 0.001, one within a unit of the origin by 1e-9.
bool near(const QVGePoint3d& a, const QVGePoint3d& b) {
  return a.distanceTo(b) <= 1e-9 * std::max(1.0, a.asVector().length());
}

// Leaves out flags, style, block handle, scale and landing gap, which is why it also serves for
// DWG and DXF twins and for files that drop the style. The counts are compared first, since the
// loops below index both copies with the sizes of `a`.
bool sameGeometry(const Fields& a, const Fields& b) {
  if (a.connections.size() != b.connections.size() || a.lines.size() != b.lines.size())
    return false;
  for (size_t i = 0; i < a.connections.size(); ++i)
    if (!near(a.connections[i], b.connections[i]))
      return false;
  for (size_t i = 0; i < a.lines.size(); ++i) {
    // The vertex count of this line has to match before the inner loop may index the other copy.
    if (a.lines[i].size() != b.lines[i].size())
      return false;
    for (size_t j = 0; j < a.lines[i].size(); ++j)
      if (!near(a.lines[i][j], b.lines[i][j]))
        return false;
  }
  return a.contentType == b.contentType && a.text == b.text && near(a.contentBase, b.contentBase);
}

// Everything in Fields has to agree. The scale and landing gap are compared exactly, without the
// tolerance that points get, so a save has to bring back the very same doubles.
bool same(const Fields& a, const Fields& b) {
  return sameGeometry(a, b) && a.overrides == b.overrides && a.annotative == b.annotative && a.dogleg == b.dogleg &&
         a.landing == b.landing && a.lineType == b.lineType && a.style == b.style && a.block == b.block &&
         a.scale == b.scale && a.landingGap == b.landingGap && a.left == b.left && a.right == b.right;
}

// For a DWG drawing this is only the path where a twin would be; callers have to check that the
// file exists.
std::string dxfOf(const qvtest::Drawing& d) {
  return d.type == "DXF" ? d.fullPath() : qvtest::twinOf(d.fullPath(), ".dxf");
}

// The count of the DXF form; -1 when there is none.
int expectedCount(const qvtest::Drawing& d) {
  // The -1 keeps a drawing without a DXF form apart from one whose DXF form lists none.
  // listsMultileaders and outsideCases ask for a count above 0, so both kinds fail that condition.
  const std::string dxf = dxfOf(d);
  if (!std::ifstream(dxf).good())
    return -1;
  return qvtest::cachedFileFact("multileaders", dxf, [&] { return qvtest::dxfEntityCount(dxf, "MULTILEADER"); });
}

// An R14 DXF file keeps its multileader as a proxy entity of the class.
bool listsMultileaders(const qvtest::Drawing& d) {
  // Any one of three signs is enough. The description is looked at first, so the DXF form is
  // opened only when the description does not name the entity.
  return d.description.find("MULTILEADER") != std::string::npos || expectedCount(d) > 0 ||
         (d.path.find("r14/Leader") != std::string::npos);
}

std::vector<qvtest::Drawing> withMultileaders() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    // Versions are compared as strings. That gives the right order because each is "AC" and four
    // digits: "AC1014" sorts before "AC1032".
    return (d.type == "DWG" || d.type == "DXF") && d.version >= "AC1014" && listsMultileaders(d);
  });
}

QVDB::ErrorStatus readInto(QVDbDatabase& db, const std::string& path) {
  return db.ReadFile(std::wstring(path.begin(), path.end()).c_str());
}

class MLeaderDrawings : public qvtest::DrawingSaves {
 protected:
  MLeaderDrawings() : DrawingSaves("qv_mleader_drawings_") {}
};

// Runs one drawing through the whole chain on a single source database: snapshot, draw, explode,
// line queries, twin comparison and then the saves. The saves come last and are compared with the
// snapshot, so a draw or explode that altered a multileader would show up there too.
TEST_P(MLeaderDrawings, MultileadersAreReadDrawnExplodedAndSavedWithTheirFields) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = readInto(source, path);
  // A drawing that reports it needs recovery still counts as read, and the test goes on with what
  // was loaded.
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  const std::map<std::uint64_t, QVDbMLeader*> found = qvtest::objectsOf<QVDbMLeader>(source);
  // The drawing was chosen because it should list multileaders. Without this check an empty map
  // would let all the loops below pass with nothing tested.
  ASSERT_FALSE(found.empty());
  std::map<std::uint64_t, Fields> before;
  for (const auto& entry : found) {
    SCOPED_TRACE(std::to_string(entry.first));
    QVDbMLeader* leader = entry.second;
    // Taken before the multileader is drawn or exploded, so it holds the values as they were read.
    before[entry.first] = fieldsOf(*leader);
    qvtest::Recorder recorder(&source);
    // worldDraw has to return false, and viewportDraw then draws into the same recorder. The
    // primitives checked below may come from either call.
    EXPECT_FALSE(leader->worldDraw(&recorder.world()));
    EXPECT_NO_THROW(leader->viewportDraw(&recorder.viewport()));
    EXPECT_FALSE(recorder.primitives().empty());
    QVArray<QVRxObject*> pieces;
    const QVDB::ErrorStatus exploded = leader->explode(pieces);
    // An annotative multileader refuses to explode and must hand back no pieces; any other must
    // succeed and give at least one.
    EXPECT_EQ(exploded, leader->enableAnnotationScale() ? QVDB::eNotApplicable : QVDB::eOk);
    EXPECT_EQ(pieces.isEmpty(), exploded != QVDB::eOk);
    // The pieces belong to the caller of explode, so they are deleted here.
    for (QVRxObject* piece : pieces)
      delete piece;
    QVArray<int> lines;
    leader->getLeaderLineIndexes(lines);
    // Each index that getLeaderLineIndexes reports has to be accepted by the per-line queries.
    for (int line : lines) {
      int count = 0;
      EXPECT_EQ(leader->numVertices(line, count), QVDB::eOk);
      QVGePoint3d point;
      EXPECT_EQ(leader->getLastVertex(line, point), QVDB::eOk);
    }
  }

  // Done from the DXF side only, so a pair of twins is compared once.
  if (d.type == "DXF" && std::ifstream(qvtest::twinOf(path, ".dwg")).good()) {
    QVDbDatabase twin(false, true);
    const QVDB::ErrorStatus twinRead = readInto(twin, qvtest::twinOf(path, ".dwg"));
    ASSERT_TRUE(twinRead == QVDB::eOk || twinRead == QVDB::eDwgNeedsRecovery);
    std::vector<Fields> dwg;
    for (const auto& entry : qvtest::objectsOf<QVDbMLeader>(twin))
      dwg.push_back(fieldsOf(*entry.second));
    // Stops the test on a mismatch, because the loop below steps through `dwg` without a bounds
    // check of its own.
    ASSERT_EQ(dwg.size(), before.size());
    size_t i = 0;
    // Twins are paired by their position in handle order, not by equal handles: the first
    // multileader of one form against the first of the other, and so on.
    for (const auto& entry : before)
      EXPECT_TRUE(sameGeometry(entry.second, dwg[i++])) << std::hex << entry.first;
  }

  struct Save {
    const char* name;
    int version;
  };
  const Save saves[] = {{"saved33.dwg", 33}, {"saved29.dwg", 29}, {"saved25.dwg", 25}, {"saved33.dxf", 33}, {"saved27.dxf", 27}};
  for (const Save& save : saves) {
    SCOPED_TRACE(save.name);
    // A DXF save of an R2000 DWG drawing writes only part of its model
    // space, whatever the entities' kind.
    if (std::filesystem::path(save.name).extension() == ".dxf" && d.type == "DWG" && d.version < "AC1018")
      continue;
    QVDbDatabase copy(false, true);
    // A fatal assertion inside the helper only leaves the helper. Without this wrapper the loop
    // would go on and compare a copy that was never read. The same source is saved each time, so a
    // save that damaged it would fail the next round.
    ASSERT_NO_FATAL_FAILURE(saveAndReadBack(source, save.name, save.version, copy));
    const std::map<std::uint64_t, QVDbMLeader*> after = qvtest::objectsOf<QVDbMLeader>(copy);
    EXPECT_EQ(after.size(), found.size());
    // Multileaders are matched by handle, so a save has to keep handles as well as values. With
    // the equal counts above, this also rules out extra ones.
    for (const auto& entry : before) {
      const auto match = after.find(entry.first);
      EXPECT_TRUE(match != after.end() && same(fieldsOf(*match->second), entry.second))
          << std::hex << entry.first << " differs after the save";
    }
  }
}

// An AC1014 file holds no multileader styles: its multileaders come back
// with no style (the save names the style it left out), draw as they did,
// and save again without one.
TEST_P(MLeaderDrawings, AnAC1014FileLeavesTheStyleOutAndItsMultileadersDrawAndSaveWithoutOne) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = readInto(source, d.fullPath());
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  std::map<std::uint64_t, Fields> before;
  for (const auto& entry : qvtest::objectsOf<QVDbMLeader>(source))
    before[entry.first] = fieldsOf(*entry.second);
  QVDbDatabase r14(false, true);
  // A drawing that this form refuses is skipped, not failed; the newer forms further down get no
  // such allowance.
  if (!saveAndReadBack(source, qvtest::SaveForm{"DWG AC1014", false, 21}, r14))
    GTEST_SKIP() << "refused as AC1014";
  // The losses are recorded on the database that did the save, not on the one read back.
  const QVDbSaveLosses named = QVDbDatabaseImpl::getImpl(&source)->saveLosses();
  const std::map<std::uint64_t, QVDbMLeader*> read14 = qvtest::objectsOf<QVDbMLeader>(r14);
  for (const auto& [handle, fields] : before) {
    SCOPED_TRACE(std::to_string(handle));
    const auto found = read14.find(handle);
    ASSERT_NE(found, read14.end());
    const Fields back = fieldsOf(*found->second);
    // Only the geometry is compared here, since the style is expected to differ.
    EXPECT_TRUE(sameGeometry(back, fields));
    // A multileader that had no style to begin with loses none, so the save has nothing to name
    // for it.
    if (fields.style != 0) {
      EXPECT_EQ(back.style, 0u) << "a style the file does not hold";
      EXPECT_TRUE(named.names(fields.style)) << named.summary();
    }
    qvtest::Recorder recorder(&r14);
    EXPECT_FALSE(found->second->worldDraw(&recorder.world()));
    EXPECT_NO_THROW(found->second->viewportDraw(&recorder.viewport()));
    EXPECT_FALSE(recorder.primitives().empty());
  }
  // Now the database read from the AC1014 file is the one saved. The results are still compared
  // with the first snapshot, so the geometry has to survive two saves in a row.
  for (const qvtest::SaveForm& form : {qvtest::SaveForm{"DWG AC1032", false, 33}, qvtest::SaveForm{"DXF R2018", true, 33}}) {
    SCOPED_TRACE(form.name);
    QVDbDatabase again(false, true);
    ASSERT_TRUE(saveAndReadBack(r14, form, again));
    const std::map<std::uint64_t, QVDbMLeader*> after = qvtest::objectsOf<QVDbMLeader>(again);
    for (const auto& [handle, fields] : before) {
      const auto found = after.find(handle);
      ASSERT_NE(found, after.end()) << std::hex << handle;
      EXPECT_EQ(fieldsOf(*found->second).style, 0u);
      EXPECT_TRUE(sameGeometry(fieldsOf(*found->second), fields)) << std::hex << handle;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, MLeaderDrawings, ::testing::ValuesIn(withMultileaders()), qvtest::DrawingName());

// ezdxf prints each multileader's handle, its context's content base point,
// landing gap and scale, and its leader lines' vertices.
constexpr char kEzdxfMultileaders[] = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace().query("MULTILEADER"):
    c = e.context
    lines = []
    for leader in c.leaders:
        for line in leader.lines:
            lines.append(";".join("%.6f,%.6f,%.6f" % (v[0], v[1], v[2]) for v in line.vertices))
    print("%s|%.6f,%.6f,%.6f|%.6f|%.6f|%s" % (e.dxf.handle, c.base_point[0], c.base_point[1], c.base_point[2],
                                             c.landing_gap_size, c.scale, "/".join(lines)))
)";

class MLeaderDxfOutside : public qvtest::DrawingSaves {
 protected:
  MLeaderDxfOutside() : DrawingSaves("qv_mleader_ezdxf_") {}
};

// Uses the same six decimals and commas as the script above. The two sides are compared as text,
// so a change of format must be made in both places.
std::string point(const QVGePoint3d& p) {
  char text[128];
  std::snprintf(text, sizeof text, "%.6f,%.6f,%.6f", p.x, p.y, p.z);
  return text;
}

// Builds the lines the script should print from the multileaders in memory, writes the drawing as
// DXF and lets ezdxf read it. Both sides are sets, so the order of the entities does not matter.
TEST_P(MLeaderDxfOutside, EzdxfReadsTheMultileadersTheEngineWrote) {
  QV_REQUIRE_EZDXF();
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = readInto(source, d.fullPath());
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  const QVDbObjectId modelSpace = source.getModelSpaceId();
  std::set<std::string> expected;
  for (const auto& entry : qvtest::objectsOf<QVDbMLeader>(source)) {
    // The script queries model space alone, so multileaders owned by any other block are left out
    // here as well.
    if (entry.second->ownerId() != modelSpace)
      continue;
    const QVDbMLeaderAnnotContextImpl& c = QVDbMLeaderImpl::getImpl(entry.second)->m_defaultContext;
    std::string lines;
    for (const ML_LeaderRoot& root : c.m_leaderRoots)
      for (const ML_Leader& line : root.m_leaders) {
        // The string runs on across roots, so lines of different roots are joined just as in the
        // script. Two lines of two vertices each give "a;b/c;d".
        if (!lines.empty())
          lines += "/";
        for (unsigned i = 0; i < line.m_points.size(); ++i)
          lines += (i == 0 ? "" : ";") + point(line.m_points[i]);
      }
    char head[256];
    // Handles are printed as upper-case hexadecimal without leading zeros, the form in which the
    // script prints them.
    std::snprintf(head, sizeof head, "%llX|%s|%.6f|%.6f|", static_cast<unsigned long long>(entry.first),
                  point(c.m_contentBasePoint).c_str(), c.m_landingGap, c.m_overallScale);
    expected.insert(head + lines);
  }
  // Two empty sets would compare equal, so there has to be something to find.
  ASSERT_FALSE(expected.empty());
  const std::string out = (dir / "multileaders.dxf").string();
  ASSERT_EQ(source.dxfOut(std::wstring(out.begin(), out.end()).c_str(), 16, QVDB::kDHL_1032), QVDB::eOk);
  EXPECT_EQ(qvtest::pythonLines(kEzdxfMultileaders, qvtest::quote(out)), expected);
}

std::vector<qvtest::Drawing> outsideCases() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    return d.type == "DXF" && d.version >= "AC1021" && expectedCount(d) > 0;
  });
}

INSTANTIATE_TEST_SUITE_P(Shared, MLeaderDxfOutside, ::testing::ValuesIn(outsideCases()), qvtest::DrawingName());

}  // namespace
