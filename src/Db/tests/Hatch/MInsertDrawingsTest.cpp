// The multiple inserts of the shared drawings: each read as an object, drawn
// copy by copy, and its block, position, scale, rotation, normal, grid,
// attributes and SEQEND the same after an AC1032 and an AC1018 DWG save and
// a DXF save, and a new read.
#include <QV/Base/DbHandle.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMInsertBlock.h>
#include <QV/Db/DbObjectIterator.h>

#include "Database/DatabaseImpl.h"
#include "Hatch/DbMInsertBlockImpl.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/RecordingDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The shared drawings that hold multiple inserts, with how many.
const std::map<std::string, int> kWithGrids = {
    {"examples_dxf/multi_insert_with_attribs.dxf", 1},
};

// A snapshot of plain values, so a grid of the source can be compared with one from another
// database. The block is kept by name because object ids belong to a single database, while names
// and handles can be compared across two.
struct Grid {
  std::wstring block;
  QVGePoint3d position;
  QVGeScale3d scale;
  double rotation = 0.0;
  QVGeVector3d normal;
  unsigned rows = 0;
  unsigned columns = 0;
  double rowSpacing = 0.0;
  double columnSpacing = 0.0;
  // Handles in the order the iterator gives them, so a changed order fails the comparison as well
  // as a lost attribute.
  std::vector<std::uint64_t> attributes;
  bool seqEnd = false;
};

Grid gridOf(QVDbMInsertBlock& insert) {
  Grid g;
  // If the block record does not open or is of another class, the name stays empty, and the test
  // refuses an empty name for each insert of the source.
  if (auto* block = dynamic_cast<QVDbBlockTableRecord*>(insert.blockTableRecord().openObject(QVDB::kForRead)))
    g.block = block->getName().c_str();
  g.position = insert.position();
  g.scale = insert.scaleFactors();
  g.rotation = insert.rotation();
  g.normal = insert.normal();
  g.rows = insert.rows();
  g.columns = insert.columns();
  g.rowSpacing = insert.rowSpacing();
  g.columnSpacing = insert.columnSpacing();
  // The caller owns the iterator, so the unique_ptr frees it.
  std::unique_ptr<QVDbObjectIterator> it(insert.attributeIterator());
  for (; !it->done(); it->step())
    g.attributes.push_back(static_cast<std::uint64_t>(it->objectId().handle()));
  g.seqEnd = !QVDbMInsertBlockImpl::getImpl(&insert)->seqEndId().isNull();
  return g;
}

// Bit for bit, or within the digits a DXF file keeps.
bool close(double a, double b, bool exact) {
  // The tolerance is relative above 1 and absolute below it: 5000 may differ by 5e-9, 0.001 by
  // 1e-12. A NaN on either side fails in both modes.
  return exact ? a == b : std::fabs(a - b) <= 1e-12 * std::max(1.0, std::fabs(a));
}

// Names, counts, handles and the SEQEND flag must match even when exact is false; the tolerance is
// for the doubles alone.
void expectSame(const Grid& a, const Grid& b, bool exact) {
  EXPECT_EQ(a.block, b.block);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(close(a.position[i], b.position[i], exact)) << "position " << i;
    EXPECT_TRUE(close(a.normal[i], b.normal[i], exact)) << "normal " << i;
  }
  EXPECT_TRUE(close(a.scale.sx, b.scale.sx, exact) && close(a.scale.sy, b.scale.sy, exact) &&
              close(a.scale.sz, b.scale.sz, exact));
  EXPECT_TRUE(close(a.rotation, b.rotation, exact));
  EXPECT_EQ(a.rows, b.rows);
  EXPECT_EQ(a.columns, b.columns);
  EXPECT_TRUE(close(a.rowSpacing, b.rowSpacing, exact));
  EXPECT_TRUE(close(a.columnSpacing, b.columnSpacing, exact));
  EXPECT_EQ(a.attributes, b.attributes);
  EXPECT_EQ(a.seqEnd, b.seqEnd);
}

// Every handle below the seed: a DXF read has no object map of a file.
std::map<std::uint64_t, QVDbMInsertBlock*> gridsOf(QVDbDatabase& db) {
  std::map<std::uint64_t, QVDbMInsertBlock*> found;
  const auto seed = static_cast<std::uint64_t>(QVDbDatabaseImpl::getImpl(&db)->handseed());
  // Handle 0 is the null handle, so the run starts at 1, and the seed itself is the next handle to
  // be given out.
  for (std::uint64_t handle = 1; handle < seed; ++handle) {
    QVDbObjectId id;
    // The false argument asks for a lookup without creating an id, so gaps in the run of handles
    // are skipped and not filled.
    if (db.getAcDbObjectId(id, false, QVDbHandle(handle), 0) != QVDB::eOk || id.isNull())
      continue;
    // The cast drops objects of other classes. The map holds bare pointers into db, so db must
    // outlive it.
    if (auto* insert = dynamic_cast<QVDbMInsertBlock*>(id.openObject(QVDB::kForRead)))
      found[handle] = insert;
  }
  return found;
}

// Works out the expected number of "draw" primitives from the stored values, independently of
// worldDraw.
unsigned copiesOf(const QVDbMInsertBlock& insert) {
  const auto count = [](std::uint16_t stored) {
    // The stored 16 bits are read as signed: 3 gives 3 copies, but 0, 1 and 65535 (which is -1)
    // each give 1.
    const auto n = static_cast<std::int16_t>(stored);
    return n >= 2 ? static_cast<unsigned>(n) : 1u;
  };
  const QVGeScale3d scale = insert.scaleFactors();
  // A zero X or Y scale means a single copy whatever the grid says; Z has no part in this.
  if (scale.sx == 0.0 || scale.sy == 0.0)
    return 1;
  // Both factors are at most 32767, so the product is at most 1073676289 and fits in 32 bits
  // before the cap is applied.
  return std::min(count(insert.rows()) * count(insert.columns()), QVDbMInsertBlockImpl::kMaxDrawnCopies);
}

std::vector<qvtest::Drawing> withGrids() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) { return kWithGrids.count(d.path) != 0; });
}

bool readable(QVDB::ErrorStatus status) { return status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery; }

class MInsertDrawings : public qvtest::DrawingSaves {
 protected:
  MInsertDrawings() : DrawingSaves("qv_minsert_drawings_") {}
};

TEST_P(MInsertDrawings, GridsAreObjectsDrawnCopyByCopyAndSurviveSaves) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  ASSERT_TRUE(readable(source.ReadFile(std::wstring(path.begin(), path.end()).c_str())));
  const std::map<std::uint64_t, QVDbMInsertBlock*> found = gridsOf(source);
  // The at() call finds its key because withGrids() lets through only drawings listed in
  // kWithGrids.
  EXPECT_EQ(static_cast<int>(found.size()), kWithGrids.at(d.path));
  std::map<std::uint64_t, Grid> before;
  for (const auto& entry : found) {
    before[entry.first] = gridOf(*entry.second);
    EXPECT_FALSE(before[entry.first].block.empty()) << std::hex << entry.first;
    // Both kinds of regeneration must give the same number of copies.
    for (QVGiRegenType regen : {kQVGiStandardDisplay, kQVGiForExplode}) {
      qvtest::Recorder recorder(&source, regen);
      EXPECT_TRUE(entry.second->worldDraw(&recorder.world()));
      const auto& drawn = recorder.primitives();
      EXPECT_EQ(static_cast<unsigned>(std::count_if(drawn.begin(), drawn.end(),
                                                    [](const qvtest::Primitive& p) { return p.kind == "draw"; })),
                copiesOf(*entry.second))
          << std::hex << entry.first;
    }
  }

  struct Save {
    const char* name;
    int version;
  };
  for (const Save save : {Save{"saved33.dwg", 33}, Save{"saved25.dwg", 25}, Save{"saved33.dxf", 33}}) {
    SCOPED_TRACE(save.name);
    const bool dxf = std::filesystem::path(save.name).extension() == ".dxf";
    QVDbDatabase copy(false, true);
    // A fatal assertion inside a helper returns only from that helper; this wrapper also ends the
    // test, so a copy that was not read is never compared.
    ASSERT_NO_FATAL_FAILURE(saveAndReadBack(source, save.name, save.version, copy));
    const std::map<std::uint64_t, QVDbMInsertBlock*> after = gridsOf(copy);
    // Equal sizes, together with finding each old handle below, also rule out extra inserts in the
    // copy.
    EXPECT_EQ(after.size(), before.size());
    for (const auto& entry : before) {
      SCOPED_TRACE(std::to_string(entry.first));
      const auto again = after.find(entry.first);
      ASSERT_NE(again, after.end());
      // A DXF source keeps its digits through DWG too; a DXF save keeps
      // what its text holds.
      expectSame(entry.second, gridOf(*again->second), !dxf);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, MInsertDrawings, ::testing::ValuesIn(withGrids()), qvtest::DrawingName());

}  // namespace
