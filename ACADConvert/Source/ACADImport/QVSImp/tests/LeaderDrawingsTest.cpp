// The shared drawings with leaders, multileaders and tolerance frames: each
// of model space becomes a Tarven leader, a tolerance or a macro, as many
// as the engine reads.
#include "ImpApp.h"
#include "support/ImportFixture.h"
#include "support/ModelSpace.h"

#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFcf.h>
#include <QV/Db/DbLeader.h>
#include <QV/Db/DbMLeader.h>
#include <QV/Db/InitApp.h>

#include <QvTestData.h>

#include <map>
#include <memory>
#include <sstream>

namespace {

struct Counts {
  int leaders = 0;
  int frameLeaders = 0;  // leaders carrying a frame
  int multileaders = 0;
  int frames = 0;
};

// What the engine reads in model space.
Counts engineCounts(const std::string& path) {
  initApp();
  Counts counts;
  QVDbDatabase db(false, false);
  if (db.ReadFile(std::wstring(path.begin(), path.end()).c_str(), 1, false, nullptr) != QVDB::eOk)
    return Counts{-1, -1, -1, -1};
  auto* model = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForRead));
  if (!model)
    return Counts{-1, -1, -1, -1};
  for (const QVDbObjectId& id : imptest::entityIds(*model)) {
    QVRxObject* object = id.openObject(QVDB::kForRead);
    if (auto* leader = dynamic_cast<QVDbLeader*>(object)) {
      ++counts.leaders;
      if (leader->numVertices() >= 2 && dynamic_cast<QVDbFcf*>(leader->annotationObjId().openObject(QVDB::kForRead)))
        ++counts.frameLeaders;
    } else if (dynamic_cast<QVDbMLeader*>(object)) {
      ++counts.multileaders;
    } else if (dynamic_cast<QVDbFcf*>(object)) {
      ++counts.frames;
    }
  }
  return counts;
}

class LeaderDrawings : public imptest::ImportTest, public ::testing::WithParamInterface<qvtest::Drawing> {
 protected:
  // The saved document's objects by kind.
  std::map<std::string, int> savedKinds(const qvtest::Drawing& d) {
    const std::wstring target = wpath("out.frw");
    std::remove(path("out.frw").c_str());
    int result = -1;
    {
      ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
      const std::string full = d.fullPath();
      EXPECT_NO_THROW(result = converter->Convert(std::wstring(full.begin(), full.end()), target,
                                                  d.type == "DXF" ? 3 : 7, true));
    }
    EXPECT_EQ(result, 1);
    std::map<std::string, int> kinds;
    std::istringstream lines(readBytes(path("out.frw")));
    for (std::string line; std::getline(lines, line);)
      for (const char* kind : {"Leader", "Tolerance", "Macro"})
        if (line.find(std::string(" ") + kind + " U ") != std::string::npos)
          ++kinds[kind];
    return kinds;
  }
};

TEST_P(LeaderDrawings, EachLeaderMultileaderAndFrameIsConverted) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const Counts engine = engineCounts(d.fullPath());
  ASSERT_GE(engine.leaders, 0);
  ASSERT_GT(engine.leaders + engine.multileaders + engine.frames, 0);
  std::map<std::string, int> kinds = savedKinds(d);
  // A leader with a frame is the frame's tolerance, the frame itself is
  // left to its leader; the other leaders are leaders. A multileader is a
  // leader where one fits, else a macro.
  EXPECT_EQ(kinds["Tolerance"], engine.frames);
  EXPECT_GE(kinds["Leader"], engine.leaders - engine.frameLeaders);
  EXPECT_LE(kinds["Leader"], engine.leaders - engine.frameLeaders + engine.multileaders);
  EXPECT_GE(kinds["Leader"] + kinds["Macro"], engine.leaders - engine.frameLeaders + engine.multileaders);
}

std::vector<qvtest::Drawing> leaderDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    const auto endsWith = [&](const std::string& tail) {
      return d.path.size() >= tail.size() && d.path.compare(d.path.size() - tail.size(), tail.size(), tail) == 0;
    };
    // The R12 sample predates leaders.
    return (d.type == "DWG" || d.type == "DXF") && d.path.find("/r12/") == std::string::npos &&
           (endsWith("/Leader.dwg") || endsWith("/Leader.dxf") || endsWith("dim_linear_tutorial.dwg"));
  });
}

INSTANTIATE_TEST_SUITE_P(Shared, LeaderDrawings, ::testing::ValuesIn(leaderDrawings()), qvtest::DrawingName());

}  // namespace
