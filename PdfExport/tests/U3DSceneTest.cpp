// The U3D scene of a grid model: scale and centre, node numbering, merged
// and collapsed faces, materials, motions, names and positions without
// triangles, read back from the written file block by block.
#include "Utils/Convert/U3DScene.h"

#include "support/ModelFixture.h"
#include "support/PdfwTestSupport.h"

#include <u3d/IFXCOM.h>
#include <u3d/U3DBlocks.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace modeltest;

namespace {

// A grid of one triangle with normals, one reference held by the caller.
GkGrid* triangleGrid(double s = 1) {
  auto* grid = new GkGrid;
  grid->AddPoint({0, 0, 0});
  grid->AddPoint({s, 0, 0});
  grid->AddPoint({0, s, 0});
  // One normal per point, so point and normal indexes agree within the grid.
  for (int i = 0; i < 3; ++i)
    grid->AddNormal({0, 0, 1});
  grid->AddTriangle(0, 1, 2);
  grid->AddRef();
  return grid;
}

// Without a grid the position is a pure assembly node that only groups its children. The
// displacement is what the part's motion is made from.
GridPos* part(const std::wstring& name, bool withGrid = true, GkCartPoint3D dis = {}) {
  auto* position = new GridPos(withGrid ? triangleGrid() : nullptr, GkMatrix3D(), dis);
  position->setName(name);
  return position;
}

// Scale and shift are static members of the model, so values left by CreateScene in one test would
// move the next test's scene. They are reset on both sides.
class U3DSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No SDK here: our own writer stands in.
    u3d::SetOwnWriterEnabled(true);
    ASSERT_EQ(IFXCOMInitialize(), IFX_OK);
    grid_model_t::scale_ = 1;
    grid_model_t::shift_ = GkCartPoint3D();
  }
  void TearDown() override {
    // Undone in reverse order: the library is shut down while the writer it started with is still
    // enabled.
    IFXCOMUninitialize();
    u3d::SetOwnWriterEnabled(false);
    grid_model_t::scale_ = 1;
    grid_model_t::shift_ = GkCartPoint3D();
  }

  // Writes the model and reads the file back.
  std::vector<u3d::Block> write(grid_model_t& model) {
    // One fixed file name, so a second call in a test overwrites the first scene.
    const std::string path = dir_.file("scene.u3d");
    EXPECT_EQ(WriteScene(std::filesystem::path(path).wstring(), model), IFX_OK);
    std::vector<u3d::Block> blocks;
    std::string error;
    EXPECT_TRUE(u3d::ReadBlocks(path, blocks, error)) << error;
    return blocks;
  }

  // Names come in file order and repeats are kept, so comparing the list also checks the sequence
  // and number of blocks.
  static std::vector<std::string> namesOf(const std::vector<u3d::Block>& blocks, uint32_t type) {
    std::vector<std::string> names;
    for (const u3d::Block& b : blocks)
      if (b.type == type)
        names.push_back(b.name);
    return names;
  }

  // The pointer goes into the caller's vector and is valid only as long as that vector is
  // unchanged; null means no such block.
  static const u3d::Block* find(const std::vector<u3d::Block>& blocks, uint32_t type, const std::string& name) {
    for (const u3d::Block& b : blocks)
      if (b.type == type && b.name == name)
        return &b;
    return nullptr;
  }

  // The model resource a model node names.
  static std::string resourceOf(const u3d::Block& node) {
    u3d::FieldReader r(node.data);
    std::string s;
    uint32_t parents = 0;
    r.String(s);
    r.U32(parents);
    // Each parent entry is a name and a matrix of 16 floats, 64 bytes. The resource name follows
    // the last entry, so they all have to be stepped over.
    for (uint32_t i = 0; i < parents; ++i) {
      r.String(s);
      r.Skip(64);
    }
    r.String(s);
    return s;
  }

  pdfwtest::TempDir dir_;
};

// The divisor is the smallest power of ten that brings the diagonal to 32767 or less. 327670 / 10
// is exactly 32767 and fits; 327680 / 10 is 32768, so it takes 100. 5000000 needs 1000, as 100
// would leave 50000. A diagonal of 0 gives 1 and is never divided away.
TEST(U3DScale, PowersOfTenPast32767) {
  const struct {
    double diagonal;
    double divisor;
  } cases[] = {{30000, 1}, {32767, 1}, {50000, 10}, {327670, 10}, {327680, 100}, {5000000, 1000}, {0, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(U3DScene::ScaleDivisor(c.diagonal), c.divisor) << c.diagonal;
}

// The number is appended to the string passed in, after two colons.
TEST(U3DNames, NumberNames) {
  IFXString name = L"Face";
  MakeNumberName(name, 12);
  EXPECT_EQ(name, L"Face::12");
}

// "Less" means the larger coordinate comes first, compared by x, then y, then z. A difference of
// 5e-7 counts as equal, and equal points must not be less than each other, or sorting would break.
TEST(U3DPoints, TolerantOrderIsDescending) {
  const struct {
    GkFloatPoint3D a, b;
    bool equal, less;
  } cases[] = {
      {{2, 0, 0}, {1, 0, 0}, false, true},
      {{1, 0, 0}, {2, 0, 0}, false, false},
      {{1, 2, 0}, {1, 1, 0}, false, true},
      {{1, 1, 3}, {1, 1, 2}, false, true},
      {{1, 1, 1}, {1.0000005f, 1, 1}, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.a < c.b, c.less);
  }
}

// Checks the indexes written for one triangle: 10 and 20 are added to the position and normal
// indexes, and inverting swaps the second and third corners in both lists. A triangle that
// collapses keeps its place in the list, so the number of faces agrees with what was announced;
// only its positions change, not its normals.
TEST(U3DFaces, MergedPointsCollapseAndInvertSwaps) {
  struct Case {
    const char* what;
    std::vector<GkCartPoint3D> points;
    bool invert;
    std::vector<U32> positions, normals;
  } cases[] = {
      {"plain", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, false, {10, 11, 12}, {20, 21, 22}},
      {"inverted", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, true, {10, 12, 11}, {20, 22, 21}},
      // Two corners within the tolerance: all three at the grid's first point.
      {"collapsed", {{0, 0, 0}, {1, 0, 0}, {1, 0, 5e-7}}, false, {10, 10, 10}, {20, 21, 22}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GkGrid grid;
    for (const auto& p : c.points)
      grid.AddPoint(p);
    grid.AddTriangle(0, 1, 2);
    // Room for two faces, filled with a marker. The triangle goes to face 1, entries 3 to 5, so a
    // wrong start would show in entry 0.
    std::vector<U32> pos(6, 99), nor(6, 99);
    EXPECT_EQ(AddGridFaces(grid, pos.data(), nor.data(), 1, 10, 20, c.invert), 1u);
    EXPECT_EQ(std::vector<U32>(pos.begin() + 3, pos.end()), c.positions);
    EXPECT_EQ(std::vector<U32>(nor.begin() + 3, nor.end()), c.normals);
    EXPECT_EQ(pos[0], 99u);  // face 0 is not touched
  }
}

TEST(U3DFaces, AMergedPointOfAnotherTriangleIsMapped) {
  // Points 1 and 3 coincide; the second triangle uses 3 and gets 1.
  GkGrid grid;
  for (const GkCartPoint3D& p : {GkCartPoint3D{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}})
    grid.AddPoint(p);
  grid.AddTriangle(0, 1, 2);
  grid.AddTriangle(3, 4, 2);
  std::vector<U32> pos(6), nor(6);
  AddGridFaces(grid, pos.data(), nor.data(), 0, 0, 0, false);
  // What matters is that both triangles use one index for the shared place; an index above 3
  // fails.
  const U32 first = std::min<U32>(pos[1], 3);
  EXPECT_EQ(pos[3], first);
  EXPECT_EQ(pos[1], first);
  EXPECT_EQ(nor[3], 3u);  // normals keep the grid's own indexes
}

// Numbers start at 2 and run depth first: A is 2, its child A1 is 3. One number is left out before
// the next top-level part, so B is 5. Node, material and mesh resource of a part share its number,
// which ties their names together.
TEST_F(U3DSceneTest, NodesAreNumberedAcrossPartsAndChildren) {
  grid_model_t model;
  GridPos* a = part(L"A");
  a->addGridPos(part(L"A1"));
  GridPos* b = part(L"B");
  b->addGridPos(part(L"B1"));
  model.grid_model_ = {a, b};
  const auto blocks = write(model);
  EXPECT_EQ(namesOf(blocks, u3d::kModelNode), (std::vector<std::string>{"A::2", "A1::3", "B::5", "B1::6"}));
  EXPECT_EQ(namesOf(blocks, u3d::kViewNode), std::vector<std::string>{"Camera1::0"});
  EXPECT_EQ(namesOf(blocks, u3d::kViewResource), std::vector<std::string>{"CameraResource1::0"});
  EXPECT_EQ(namesOf(blocks, u3d::kMaterialResource),
            (std::vector<std::string>{"Material::2", "Material::3", "Material::5", "Material::6"}));
  EXPECT_EQ(namesOf(blocks, u3d::kLitTextureShader).size(), 4u);
  EXPECT_EQ(resourceOf(*find(blocks, u3d::kModelNode, "B1::6")), "ModelResource::6");
  // A child node hangs under its parent's node.
  const u3d::Block* child = find(blocks, u3d::kModelNode, "A1::3");
  // The data opens with the node's own name and the number of parents, then the first parent's
  // name.
  u3d::FieldReader r(child->data);
  std::string s, parent;
  uint32_t parents = 0;
  r.String(s);
  r.U32(parents);
  r.String(parent);
  EXPECT_EQ(parents, 1u);
  EXPECT_EQ(parent, "A::2");
}

// A position without triangles still gets its node, so its children have something to hang under,
// but no mesh, material or motion. An empty part name is replaced by "Face".
TEST_F(U3DSceneTest, EmptyNamesAndPositionsWithoutTriangles) {
  grid_model_t model;
  GridPos* assembly = part(L"Unit", false);
  assembly->addGridPos(part(L""));
  model.grid_model_ = {assembly};
  const auto blocks = write(model);
  EXPECT_EQ(namesOf(blocks, u3d::kModelNode), (std::vector<std::string>{"Unit::2", "Face::3"}));
  // The node names no resource, because there is no mesh for it.
  EXPECT_EQ(resourceOf(*find(blocks, u3d::kModelNode, "Unit::2")), "");
  EXPECT_EQ(namesOf(blocks, u3d::kMaterialResource), std::vector<std::string>{"Material::3"});
  EXPECT_EQ(namesOf(blocks, u3d::kMotionResource), std::vector<std::string>{"BoxMotion::3"});
  EXPECT_EQ(namesOf(blocks, u3d::kClodBaseMeshContinuation), std::vector<std::string>{"ModelResource::3"});
}

// The reversed copy makes the surface visible from both sides. It reuses the three positions but
// needs normals of its own, so there are 2 faces, 3 positions and 6 normals.
TEST_F(U3DSceneTest, EveryTriangleTwiceTheSecondTimeReversed) {
  grid_model_t model;
  model.grid_model_ = {part(L"P")};
  const auto blocks = write(model);
  const u3d::Block* mesh = find(blocks, u3d::kClodBaseMeshContinuation, "ModelResource::2");
  ASSERT_NE(mesh, nullptr);
  u3d::FieldReader r(mesh->data);
  std::string name;
  uint32_t chain = 0, faces = 0, positions = 0, normals = 0, other = 0;
  r.String(name);
  r.U32(chain);
  r.U32(faces);
  r.U32(positions);
  r.U32(normals);
  EXPECT_EQ(faces, 2u);
  EXPECT_EQ(positions, 3u);
  EXPECT_EQ(normals, 6u);
  // Three more counts stand between the normals and the point data and are only read past.
  for (int i = 0; i < 3; ++i)
    r.U32(other);
  // Every position and normal is three floats of 4 bytes.
  r.Skip(12 * (positions + normals));
  std::vector<uint32_t> corners;
  for (uint32_t f = 0; f < faces; ++f) {
    // Starts at 9 so that a failed read can't pass for the expected 0.
    uint32_t shading = 9, v = 0;
    r.U32(shading);
    EXPECT_EQ(shading, 0u);
    // Six numbers per face: a position and a normal index for each of the three corners.
    for (int k = 0; k < 6; ++k) {
      ASSERT_TRUE(r.U32(v));
      corners.push_back(v);
    }
  }
  // (position, normal) per corner: first copy 0..2, second reversed on normals 3..5.
  EXPECT_EQ(corners, (std::vector<uint32_t>{0, 0, 1, 1, 2, 2, 0, 3, 2, 5, 1, 4}));
}

// A part without displacement gets a motion as well, with both keys at the origin, so every part
// with triangles can be played the same way.
TEST_F(U3DSceneTest, MotionsEndAtTheNegatedDisplacement) {
  const struct {
    GkCartPoint3D dis;
  } cases[] = {{{3, -4, 5}}, {{0, 0, 0}}};
  for (const auto& c : cases) {
    grid_model_t model;
    model.grid_model_ = {part(L"P", true, c.dis)};
    const auto blocks = write(model);
    const u3d::Block* motion = find(blocks, u3d::kMotionResource, "BoxMotion::2");
    ASSERT_NE(motion, nullptr);
    u3d::FieldReader r(motion->data);
    std::string name, track;
    uint32_t tracks = 0, frames = 0;
    float q = 0;
    r.String(name);
    r.U32(tracks);
    // Two floats stand between the track count and the track's name; they are read only to get
    // past them.
    r.F32(q);
    r.F32(q);
    r.String(track);
    r.U32(frames);
    EXPECT_EQ(tracks, 1u);
    EXPECT_EQ(track, "BoxTrack::2");
    ASSERT_EQ(frames, 2u);
    // Eleven floats per key: time, three of displacement, four of rotation, three of scale. The
    // second key therefore starts at f[11], its rotation at f[15] and its scale at f[19].
    float f[11 * 2];
    for (float& v : f)
      r.F32(v);
    EXPECT_EQ(f[0], 0.0f);
    EXPECT_EQ(f[1], 0.0f);
    EXPECT_EQ(f[11], 10.0f);
    EXPECT_EQ(f[12], float(-c.dis.x));
    EXPECT_EQ(f[13], float(-c.dis.y));
    EXPECT_EQ(f[14], float(-c.dis.z));
    EXPECT_EQ(f[15], 1.0f);  // identity rotation
    EXPECT_EQ(f[19], 1.0f);  // unit scale
  }
}

TEST_F(U3DSceneTest, MaterialsFromTheVisualOrTheUnsetColour) {
  grid_model_t model;
  GridPos* coloured = part(L"C");
  // The low byte of the colour is red, so 0x000080 is red 128. The percentages that follow begin
  // with ambient 50 and diffuse 100.
  AdvancedColor colour = FaceColour(0x000080, {50, 100, 0, 0, 100, 20});
  coloured->getOwnGrid(0)->Attributes().AddAttribute(GridModel::MakeVisual(colour, false), true, false);
  model.grid_model_ = {coloured, part(L"U")};
  const auto blocks = write(model);
  // Returns the floats after the name and the attribute word until the data ends, or an empty list
  // if there is no such material, which the size check then reports.
  auto values = [&](const char* name) {
    const u3d::Block* b = find(blocks, u3d::kMaterialResource, name);
    std::vector<float> v;
    if (!b)
      return v;
    u3d::FieldReader r(b->data);
    std::string s;
    uint32_t attributes = 0;
    r.String(s);
    r.U32(attributes);
    float x = 0;
    while (r.F32(x))
      v.push_back(x);
    return v;
  };
  const std::vector<float> c = values("Material::2");
  ASSERT_EQ(c.size(), 14u);
  EXPECT_FLOAT_EQ(c[0], 0.5f * 128 / 256);  // ambient red: 50 % of 128/256
  EXPECT_FLOAT_EQ(c[3], 1.0f * 128 / 256);  // diffuse red
  EXPECT_FLOAT_EQ(c[12], 0.0f);             // reflectivity from shininess 0
  EXPECT_FLOAT_EQ(c[13], 1.0f);             // opacity
  // No visual: every factor 2.55 of the colour bytes 255/256.
  const std::vector<float> u = values("Material::4");
  ASSERT_EQ(u.size(), 14u);
  // 2.55 * 255 / 256 is about 2.54: without a visual the values are not limited to 1.
  EXPECT_FLOAT_EQ(u[0], 2.55f * 255 / 256);
  EXPECT_FLOAT_EQ(u[13], 2.55f);
}

// The box is input and output: it comes in with the model's size and goes out scaled and centred.
// For 50000 the divisor is 10, so the scale is 0.1, the shift -25000 * 0.1 = -2500, and the box
// runs from -2500 to 2500.
TEST_F(U3DSceneTest, CreateSceneScalesAndCentresTheBox) {
  struct Case {
    double size;
    double scale;
  } cases[] = {{30000, 1}, {50000, 0.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    D3ModelDocument doc;
    Component3D& top = AddPart(doc, L"P", {TriangleFace(L"f", c.size)});
    doc.SetTopComponent(&top);
    GkCube box;
    box.Include(GkCartPoint3D(0, 0, 0));
    box.Include(GkCartPoint3D(c.size, 0, 0));
    double scale = 0;
    GkCartPoint3D shift;
    const std::string path = dir_.file("model.u3d");
    ASSERT_EQ(CreateScene(std::filesystem::path(path).wstring(), doc, box, scale, shift), IFX_OK);
    EXPECT_DOUBLE_EQ(scale, c.scale);
    EXPECT_NEAR(shift.x, -c.size / 2 * c.scale, 1e-9);
    EXPECT_NEAR(box.min.x, -c.size / 2 * c.scale, 1e-9);
    EXPECT_NEAR(box.max.x, c.size / 2 * c.scale, 1e-9);
    const std::string bytes = pdfwtest::ReadFile(path);
    ASSERT_GE(bytes.size(), 4u);
    // The length is given because the mark ends in a zero byte, which would otherwise cut the
    // string short.
    EXPECT_EQ(bytes.substr(0, 4), std::string("U3D\0", 4));
  }
}

// Neither a model document without a top component nor a plain document is an error: the file is
// written and readable, and the empty box gives scale 1.
TEST_F(U3DSceneTest, AnEmptyModelHasOnlyTheCamera) {
  D3ModelDocument scripted;
  D3Document plain(false);
  const D3Document* documents[] = {&scripted, &plain};
  for (const D3Document* doc : documents) {
    GkCube box;
    double scale = 0;
    GkCartPoint3D shift;
    const std::string path = dir_.file("empty.u3d");
    ASSERT_EQ(CreateScene(std::filesystem::path(path).wstring(), *doc, box, scale, shift), IFX_OK);
    std::vector<u3d::Block> blocks;
    std::string error;
    ASSERT_TRUE(u3d::ReadBlocks(path, blocks, error)) << error;
    EXPECT_TRUE(namesOf(blocks, u3d::kModelNode).empty());
    EXPECT_EQ(namesOf(blocks, u3d::kViewNode).size(), 1u);
    EXPECT_EQ(scale, 1);
  }
}

// The failure to open the file must come back as the result of WriteScene, so that the caller can
// report it.
TEST_F(U3DSceneTest, AnUnwritableFileFails) {
  grid_model_t model;
  model.grid_model_ = {part(L"P")};
  EXPECT_NE(WriteScene(L"/nonexistent-folder/x.u3d", model), IFX_OK);
}

// A block header is 12 bytes: type, data size and metadata size. The rows are a file with no
// header, one of only 7 bytes, a header that announces 255 bytes with none following, and a
// complete header whose type isn't that of a U3D file. The lengths are explicit because the data
// contains zero bytes.
TEST(U3DBlockReader, DamagedFilesAreRefused) {
  pdfwtest::TempDir dir;
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut header", std::string("U3D\0\x10\0\0", 7)},
      {"size past the end", std::string("U3D\0\xFF\0\0\0\0\0\0\0", 12)},
      {"not U3D", std::string("\x22\xFF\xFF\xFF\0\0\0\0\0\0\0\0", 12)},
  };
  for (const auto& c : cases) {
    const std::string path = dir.file("bad.u3d");
    pdfwtest::WriteFile(path, c.bytes);
    std::vector<u3d::Block> blocks;
    std::string error;
    EXPECT_FALSE(u3d::ReadBlocks(path, blocks, error)) << c.what;
  }
}

}  // namespace
