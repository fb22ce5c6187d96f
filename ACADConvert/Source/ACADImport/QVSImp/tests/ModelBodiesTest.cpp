// Solids, regions, bodies and surfaces read into a Tarven 3D model reach it
// with their bodies: the written model holds each body, which the kernel
// reads back with the faces, edges and vertices of the drawing's entity,
// where the drawing places it (inside a placed block, moved with the
// block); a body the model cannot take is said on the import's channel,
// never left out silently; no stitched group of the model is empty.
#include "support/ModelFixture.h"
#include "support/ModelSpace.h"

#include <QV/Db/Db3dSolid.h>
#include <QV/Db/DbBody.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbRegion.h>
#include <QV/Db/DbSurface.h>
#include <QV/Db/InitApp.h>
#include <QV/Db/RWBinaryRamBuf.h>
#include <QV/Ge/GeMatrix3d.h>

#include <QvAcisDrawings.h>
#include <QvLogCapture.h>
#include <QvTestData.h>

#include <gmk/GmkExchange.h>
#include <gmk/testing/AcisSamples.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bodies = std::vector<gmk::AcisBodyCounts>;

// The body of a solid, region or surface as the engine hands it out; empty
// for other entities.
std::string bodyOf(const QVDbEntity* entity) {
  QVDbRWBinaryRamBuf buffer;
  QVDB::ErrorStatus status = QVDB::eNotApplicable;
  if (auto* solid = dynamic_cast<const QVDb3dSolid*>(entity))
    status = solid->acisOut(&buffer, QVAcisTypeVer(0));
  else if (auto* body = dynamic_cast<const QVDbBody*>(entity))
    status = body->acisOut(&buffer, QVAcisTypeVer(0));
  else if (auto* region = dynamic_cast<const QVDbRegion*>(entity))
    status = region->acisOut(&buffer, QVAcisTypeVer(0));
  else if (auto* surface = dynamic_cast<const QVDbSurface*>(entity))
    status = surface->acisOut(&buffer, QVAcisTypeVer(0));
  if (status != QVDB::eOk)
    return std::string();
  return std::string(buffer.getBuffer().begin(), buffer.getBuffer().end());
}

Bodies describe(const std::string& bytes) {
  Bodies bodies;
  std::string error;
  EXPECT_TRUE(gmk::DescribeAcis(bytes.data(), bytes.size(), bodies, &error)) << error;
  return bodies;
}

bool shown(const QVDbEntity& entity) {
  if (entity.visibility() != QVDB::kVisible)
    return false;
  auto* layer = dynamic_cast<QVDbLayerTableRecord*>(entity.layerId().openObject(QVDB::kForRead));
  return layer == nullptr || (!layer->isOff() && !layer->isFrozen());
}

// One entity of model space that holds a body.
struct Drawn {
  std::uint64_t handle = 0;
  Bodies bodies;  // empty when the kernel cannot read them
};

// Model space as the 3D walk takes it: how many entities it holds, and the
// shown ones with a body in its order.
struct ModelSpace {
  int entities = 0;
  std::vector<Drawn> bodies;
};

ModelSpace modelSpaceBodies(const std::string& path) {
  initApp();
  ModelSpace found;
  QVDbDatabase db(false, false);
  if (db.ReadFile(std::wstring(path.begin(), path.end()).c_str(), 1, false, nullptr) != QVDB::eOk)
    return found;
  auto* model = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForRead));
  if (!model)
    return found;
  for (const QVDbObjectId& id : imptest::entityIds(*model)) {
    auto* entity = dynamic_cast<QVDbEntity*>(id.openObject(QVDB::kForRead));
    ++found.entities;
    const std::string bytes = entity && shown(*entity) ? bodyOf(entity) : std::string();
    if (bytes.empty())
      continue;
    Drawn drawn;
    drawn.handle = std::uint64_t(id.handle());
    if (!gmk::DescribeAcis(bytes.data(), bytes.size(), drawn.bodies, nullptr))
      drawn.bodies.clear();
    found.bodies.push_back(drawn);
  }
  return found;
}

// The entities whose body the import said the model did not take.
std::set<std::uint64_t> bodiesNotTaken() { return imptest::handlesLoggedWith(": its body did not go into the model ("); }

int valueOf(const std::string& line, const std::string& key) {
  const std::size_t at = line.find(" " + key + "=");
  return at == std::string::npos ? -1 : std::stoi(line.substr(at + key.size() + 2));
}

std::size_t indentOf(const std::string& line) { return line.find_first_not_of(' '); }

// One body the model holds: its record and what the kernel reads of it.
struct ModelBody {
  std::string record;
  std::size_t depth = 0;
  Bodies bodies;
};

// The bodies of the written model in its order; each modeler record must be
// followed by the body it holds.
std::vector<ModelBody> modelBodies(const std::vector<std::string>& lines) {
  std::vector<ModelBody> found;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t indent = indentOf(lines[i]);
    if (indent == std::string::npos || lines[i].compare(indent, 8, "modeler ") != 0)
      continue;
    ModelBody body;
    body.record = lines[i];
    body.depth = indent / 2;
    const std::string acis = i + 1 < lines.size() ? lines[i + 1] : std::string();
    EXPECT_EQ(acis.rfind(std::string(indent + 2, ' ') + "acis form=", 0), 0u) << lines[i] << " holds no body";
    const std::size_t data = acis.find(" data=");
    if (data != std::string::npos) {
      const std::string bytes = gmk::testing::FromHex(acis.substr(data + 6));
      EXPECT_EQ(valueOf(acis, "bytes"), int(bytes.size()));
      body.bodies = describe(bytes);
    }
    found.push_back(body);
  }
  return found;
}

// Stitched groups that closed without holding anything.
int emptyGroups(const std::vector<std::string>& lines) {
  int empty = 0;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i].substr(indentOf(lines[i])) == "stitched" && indentOf(lines[i + 1]) == indentOf(lines[i]))
      ++empty;
  return empty;
}

double spread(const Bodies& bodies) {
  double size = 1;
  for (const gmk::AcisBodyCounts& b : bodies)
    for (const GkCartPoint3D& p : b.points)
      size = std::max({size, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
  return size;
}

// The same bodies, their vertices moved by `moved` when given.
::testing::AssertionResult sameBodies(const ModelBody& model, const Bodies& drawn,
                                      const QVGeMatrix3d* moved = nullptr) {
  const Bodies& held = model.bodies;
  if (held.size() != drawn.size())
    return ::testing::AssertionFailure() << held.size() << " bodies instead of " << drawn.size();
  int faces = 0, edges = 0, vertices = 0;
  const double eps = 1e-7 * spread(drawn);
  for (std::size_t i = 0; i < held.size(); ++i) {
    const gmk::AcisBodyCounts &a = held[i], &b = drawn[i];
    faces += a.faces;
    edges += a.edges;
    vertices += a.vertices;
    if (a.faces != b.faces || a.edges != b.edges || a.vertices != b.vertices)
      return ::testing::AssertionFailure() << "body " << i << ": " << a.faces << "/" << a.edges << "/" << a.vertices
                                           << " faces/edges/vertices instead of " << b.faces << "/" << b.edges << "/"
                                           << b.vertices;
    for (std::size_t k = 0; k < a.points.size() && k < b.points.size(); ++k) {
      QVGePoint3d want(b.points[k].x, b.points[k].y, b.points[k].z);
      if (moved)
        want.transformBy(*moved);
      const GkCartPoint3D& got = a.points[k];
      if (std::fabs(got.x - want.x) > eps || std::fabs(got.y - want.y) > eps || std::fabs(got.z - want.z) > eps)
        return ::testing::AssertionFailure() << "body " << i << " vertex " << k << " at (" << got.x << "," << got.y
                                             << "," << got.z << ") instead of (" << want.x << "," << want.y << ","
                                             << want.z << ")";
    }
  }
  // The record's counts are those of the body it holds.
  if (valueOf(model.record, "bodies") != int(held.size()) || valueOf(model.record, "faces") != faces ||
      valueOf(model.record, "edges") != edges || valueOf(model.record, "vertices") != vertices)
    return ::testing::AssertionFailure() << "the record counts other than its body: " << model.record.substr(0, 160);
  return ::testing::AssertionSuccess();
}

class ModelBodiesTest : public imptest::ModelTest {};

class ModelBodies : public ModelBodiesTest, public ::testing::WithParamInterface<qvtest::Drawing> {};

TEST_P(ModelBodies, EveryBodyReachesTheModelWithItsBodyOrIsSaid) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const ModelSpace drawn = modelSpaceBodies(d.fullPath());
  qvtest::clearLoggedLines();
  const std::vector<std::string> lines = modelOf(d.fullPath());
  ASSERT_FALSE(lines.empty());
  const std::set<std::uint64_t> said = bodiesNotTaken();
  const std::vector<ModelBody> held = modelBodies(lines);
  std::size_t next = 0;
  for (const Drawn& entity : drawn.bodies) {
    SCOPED_TRACE("entity " + std::to_string(entity.handle));
    if (said.count(entity.handle))
      continue;
    ASSERT_LT(next, held.size()) << "a body neither in the model nor said";
    EXPECT_EQ(held[next].depth, 1u) << held[next].record.substr(0, 160);
    EXPECT_TRUE(sameBodies(held[next], entity.bodies));
    ++next;
  }
  EXPECT_EQ(next, held.size()) << "bodies in the model of no entity";
  for (std::uint64_t handle : said)
    EXPECT_TRUE(std::any_of(drawn.bodies.begin(), drawn.bodies.end(),
                            [&](const Drawn& entity) { return entity.handle == handle; }))
        << std::hex << handle << " said of no entity with a body";
  EXPECT_EQ(emptyGroups(lines), 0);
  RecordProperty("entities", drawn.entities);
  RecordProperty("bodies in", int(drawn.bodies.size()));
  RecordProperty("bodies out", int(held.size()));
  RecordProperty("bodies said", int(said.size()));
}

INSTANTIATE_TEST_SUITE_P(Shared, ModelBodies, ::testing::ValuesIn(qvtest::acisDrawings()), qvtest::DrawingName());

// A solid inside a block that a reference places turned and moved: the
// block's composite holds the body at the place the reference gives it,
// while the solid of model space stays where it is.
TEST_F(ModelBodiesTest, ABodyInAPlacedBlockIsMovedWithTheBlock) {
  const std::vector<qvtest::Drawing> found =
      qvtest::drawingCases([](const qvtest::Drawing& d) { return d.missing || d.path == "exploration/acis/torus_r2000.dxf"; });
  ASSERT_EQ(found.size(), 1u);
  QV_REQUIRE_DRAWING(found[0]);
  initApp();
  const QVGeMatrix3d placed =
      QVGeMatrix3d::translation(QVGeVector3d(10, 20, 0)) * QVGeMatrix3d::rotation(M_PI / 2, QVGeVector3d::kZAxis);
  std::vector<Bodies> drawn;
  {
    QVDbDatabase db(false, false);
    const std::string full = found[0].fullPath();
    ASSERT_EQ(db.ReadFile(std::wstring(full.begin(), full.end()).c_str(), 1, false, nullptr), QVDB::eOk);
    auto* model = db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
    ASSERT_NE(model, nullptr);
    QVDbEntity* solid = nullptr;
    for (const QVDbObjectId& id : imptest::entityIds(*model))
      if ((solid = dynamic_cast<QVDb3dSolid*>(id.openObject(QVDB::kForRead))) != nullptr)
        break;
    ASSERT_NE(solid, nullptr);
    drawn.push_back(describe(bodyOf(solid)));
    auto* copy = new QVDb3dSolid;
    ASSERT_EQ(copy->copyFrom(solid), QVDB::eOk);
    auto* table = db.getBlockTableId().openObject<QVDbBlockTable>(QVDB::kForWrite);
    auto* block = new QVDbBlockTableRecord;
    block->setName(L"Part");
    QVDbObjectId blockId, copyId, referenceId;
    ASSERT_EQ(table->add(blockId, block), QVDB::eOk);
    ASSERT_EQ(block->appendAcDbEntity(copyId, copy), QVDB::eOk);
    auto* reference = new QVDbBlockReference;
    reference->setBlockTableRecord(blockId);
    reference->setPosition(QVGePoint3d(10, 20, 0));
    reference->setRotation(M_PI / 2);
    ASSERT_EQ(model->appendAcDbEntity(referenceId, reference), QVDB::eOk);
    ASSERT_EQ(db.dxfOut(wpath("placed.dxf").c_str(), 16, QVDB::kDHL_1015), QVDB::eOk);
  }
  const std::vector<std::string> lines = modelOf(path("placed.dxf").string());
  const std::vector<ModelBody> held = modelBodies(lines);
  ASSERT_EQ(held.size(), 2u);
  EXPECT_EQ(held[0].depth, 1u);
  EXPECT_TRUE(sameBodies(held[0], drawn[0]));
  // Inside the block's composite.
  EXPECT_EQ(held[1].depth, 2u);
  EXPECT_TRUE(sameBodies(held[1], drawn[0], &placed));
  EXPECT_EQ(emptyGroups(lines), 0);
}

// A solid whose stored body the kernel cannot read (its records cut off
// before their end) does not reach the model: the import says so of that
// solid and the other solids of the drawing arrive whole.
TEST_F(ModelBodiesTest, ABodyTheModelCannotReadIsSaid) {
  const std::vector<qvtest::Drawing> found =
      qvtest::drawingCases([](const qvtest::Drawing& d) { return d.missing || d.path == "examples/acistools/3dsolids.dxf"; });
  ASSERT_EQ(found.size(), 1u);
  QV_REQUIRE_DRAWING(found[0]);
  // The first solid of model space keeps the first half of its body's text
  // lines (codes 1 and 3).
  std::ifstream in(found[0].fullPath(), std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  std::vector<std::string> cut;
  std::string damaged;
  bool entities = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    cut.push_back(lines[i]);
    entities = entities || lines[i].rfind("ENTITIES", 0) == 0;
    if (!entities || !damaged.empty() || lines[i].rfind("3DSOLID", 0) != 0)
      continue;
    damaged = lines[i + 2].substr(0, lines[i + 2].find_last_not_of(" \r") + 1);
    std::size_t end = i + 1;
    std::vector<std::size_t> text;
    for (; end + 1 < lines.size() && lines[end].rfind("  0", 0) != 0; end += 2)
      if (lines[end].rfind("  1", 0) == 0 || lines[end].rfind("  3", 0) == 0)
        text.push_back(end);
    ASSERT_GT(text.size(), 4u);
    for (std::size_t k = i + 1; k < end; k += 2)
      if (std::find(text.begin() + text.size() / 2, text.end(), k) == text.end()) {
        cut.push_back(lines[k]);
        cut.push_back(lines[k + 1]);
      }
    i = end - 1;
  }
  ASSERT_FALSE(damaged.empty());
  {
    std::ofstream out(path("damaged.dxf"), std::ios::binary);
    for (const std::string& line : cut)
      out << line << "\n";
  }
  const ModelSpace drawn = modelSpaceBodies(path("damaged.dxf").string());
  ASSERT_EQ(drawn.bodies.size(), 4u);
  EXPECT_TRUE(drawn.bodies[0].bodies.empty());
  qvtest::clearLoggedLines();
  const std::vector<std::string> model = modelOf(path("damaged.dxf").string());
  EXPECT_EQ(bodiesNotTaken(), (std::set<std::uint64_t>{std::stoull(damaged, nullptr, 16)}));
  EXPECT_TRUE(qvtest::logged("import", "3dSolid " + damaged +
                                           ": its body did not go into the model (the model cannot read its body)"));
  const std::vector<ModelBody> held = modelBodies(model);
  ASSERT_EQ(held.size(), 3u);
  for (std::size_t i = 0; i < held.size(); ++i)
    EXPECT_TRUE(sameBodies(held[i], drawn.bodies[i + 1].bodies)) << i;
}

// ATMOS-DC22S.dwg (58 solids, a 3D polyline and an MTEXT): the solids'
// bodies and the polyline go into the model, and the text, of which the
// model takes nothing, is said, so the import's success is no silent drop.
TEST_F(ModelBodiesTest, WhatMakesNothingInTheModelIsSaid) {
  const std::vector<qvtest::Drawing> found = qvtest::drawingCases(
      [](const qvtest::Drawing& d) { return d.missing || d.path == "test/test-data/2007/ATMOS-DC22S.dwg"; });
  ASSERT_EQ(found.size(), 1u);
  QV_REQUIRE_DRAWING(found[0]);
  qvtest::clearLoggedLines();
  const std::vector<std::string> lines = modelOf(found[0].fullPath());
  EXPECT_EQ(modelBodies(lines).size(), 58u);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.rfind("  curve3d ", 0) == 0; }),
            1);
  std::vector<std::string> said;
  for (const std::string& line : qvtest::loggedLines("import"))
    if (line.find(": not converted (") != std::string::npos || line.find(": its body did not go") != std::string::npos)
      said.push_back(line);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("MText "), std::string::npos) << said[0];
  EXPECT_NE(said[0].find(": not converted (nothing was made of it)"), std::string::npos) << said[0];
}

}  // namespace
