// Material filing: the DWG forms of colours, maps, mappers and textures,
// the later values by version, the DXF groups with their optional writes,
// tilings, matrices and refused sequences, and the XML properties with and
// without default values.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMaterial.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Gi/GiGenericTexture.h>
#include <QV/Gi/GiMarbleTexture.h>
#include <QV/Gi/GiVariant.h>
#include <QV/Gi/GiWoodTexture.h>

#include "QvRecordingXmlFiler.h"
#include "QvXmlFiles.h"
#include "Rendering/DbMaterialImpl.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;

// Recording filers of a chosen version.
template <class Filer>
class Versioned : public Filer {
 public:
  // The version comes first and the other arguments pass on to the recording filer unchanged.
  // Without them the filer is an empty one to write to; with recorded items, as in (26,
  // out.items()), it plays them back for reading.
  template <class... Args>
  explicit Versioned(int version, Args&&... args) : Filer(std::forward<Args>(args)...), m_version(version) {}
  // Filing code that asks for the version gets the chosen number, always with maintenance release
  // 0, so a test can stand on either side of a version limit without a real file.
  QVDB::ErrorStatus dwgVersion(QVDB::AcDbDwgVersion& version, QVDB::MaintenanceReleaseVersion& maintenance) const override {
    version = static_cast<QVDB::AcDbDwgVersion>(m_version);
    maintenance = QVDB::kMRelease0;
    return QVDB::eOk;
  }

 private:
  int m_version;
};

// Material colours copy by assignment only: filled in place.
void setOverride(QVGiMaterialColor& color, double factor, unsigned char red) {
  color.setMethod(QVGiMaterialColor::kOverride);
  color.setFactor(factor);
  QVCmEntityColor entity;
  entity.setRGB(red, 20, 30);
  color.setColor(entity);
}

QVGiWoodTexture wood() {
  QVGiWoodTexture texture;
  QVGiMaterialColor color;
  // The one colour object is filled twice. That works because the texture keeps its own copy: the
  // tests read back red 200 from colour 1 and factor 0.25 from colour 2.
  setOverride(color, 0.5, 200);
  texture.setColor1(color);
  setOverride(color, 0.25, 100);
  texture.setColor2(color);
  texture.setRadialNoise(0.1);
  texture.setAxialNoise(0.2);
  texture.setGrainThickness(0.3);
  return texture;
}

QVGeMatrix3d translation() {
  QVGeMatrix3d matrix;
  // Only two entries of the last column are set, a move by 5 in x and -2 in y. That is enough to
  // differ from the identity matrix, which a reader would leave in place if it dropped the values.
  matrix.entry[0][3] = 5.0;
  matrix.entry[1][3] = -2.0;
  return matrix;
}

class MaterialFiling : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
  // Gives the tests the implementation object behind the material, so they can set its fields
  // directly and call the writer or reader of a single part.
  QVDbMaterialImpl& data() { return *QVDbMaterialImpl::getImpl(&material); }
  // GoogleTest constructs the fixture before it calls SetUp(), so this material already exists
  // when the classes are registered.
  QVDbMaterial material;
};

// ------------------------------------------------------------- DWG

TEST_F(MaterialFiling, DwgColoursTakeTheWordOnlyWhenOverridden) {
  RecordingDwgFiler out;
  data().WriteColor(&out, QVGiMaterialColor());
  QVGiMaterialColor overridden;
  setOverride(overridden, 0.5, 200);
  data().WriteColor(&out, overridden);
  const std::vector<std::string> lines = out.lines();
  // The inheriting colour takes two items, method and factor, and the overriding one takes three,
  // with the colour word last: 2 + 3 = 5.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "UInt8 0");
  EXPECT_EQ(lines[1], "Double 1");
  EXPECT_EQ(lines[2], "UInt8 1");
  EXPECT_EQ(lines[3], "Double 0.5");
  // Only the item type is checked here. The packed value is covered by reading it back and
  // comparing red.
  EXPECT_EQ(lines[4].rfind("Int32 ", 0), 0u);

  // The recorded items are played back in the order they were written, so the two reads below must
  // follow the order of the two writes.
  RecordingDwgFiler in(out.items());
  QVGiMaterialColor inherit;
  QVGiMaterialColor read;
  data().ReadColor(&in, inherit);
  data().ReadColor(&in, read);
  EXPECT_EQ(inherit.method(), QVGiMaterialColor::kInherit);
  EXPECT_EQ(read.factor(), 0.5);
  EXPECT_EQ(read.color().red(), 200);
  // Nothing left over means the reader took two items for the first colour and three for the
  // second. Had it expected a word after an inheriting colour, everything behind it would have
  // shifted.
  EXPECT_EQ(in.remaining(), 0u);
}

TEST_F(MaterialFiling, DwgMapperTilesAlikeInFilesAndApartElsewhere) {
  QVGiMapper mapper;
  mapper.setUTiling(QVGiMapper::kCrop);
  mapper.setVTiling(QVGiMapper::kMirror);
  mapper.setTransform(translation());
  const struct {
    const char* name;
    QVDB::FilerType type;
    // The number of byte items before the sixteen matrix values: a file has room for one tiling,
    // the copy filer carries both.
    size_t bytes;
    // What the second tiling reads back as. Crop and mirror go in; from a file both come back as
    // crop, because the single tiling stored there serves both directions.
    QVGiMapper::Tiling vTiling;
  } cases[] = {
      {"file", QVDB::kFileFiler, 3, QVGiMapper::kCrop},
      {"copy", QVDB::kCopyFiler, 4, QVGiMapper::kMirror},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDwgFiler out(c.type);
    data().WriteMapper(&out, mapper);
    const std::vector<std::string> lines = out.lines();
    // This makes 3 + 16 = 19 items for a file and 4 + 16 = 20 for a copy.
    EXPECT_EQ(lines.size(), c.bytes + 16);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("UInt8", 0) == 0; }),
              static_cast<long>(c.bytes));
    // The reader must have the same filer type as the writer, since the type decides whether three
    // or four bytes come before the matrix.
    RecordingDwgFiler in(out.items(), c.type);
    QVGiMapper read;
    data().ReadMapper(&in, read);
    EXPECT_EQ(read.uTiling(), QVGiMapper::kCrop);
    EXPECT_EQ(read.vTiling(), c.vTiling);
    EXPECT_TRUE(read.transform().isEqualTo(translation()));
  }
}

TEST_F(MaterialFiling, DwgMapsBySource) {
  QVGiMaterialMap scene;
  scene.setSource(QVGiMaterialMap::kScene);
  QVGiMaterialMap image;
  // The source is not set here. A map starts with the file source, so the expected source byte is
  // 1.
  image.setSourceFileName(L"brick.png");
  QVGiMaterialMap procedural;
  const QVGiWoodTexture grain = wood();
  // Setting a texture also makes the map procedural: source byte 2 is expected below although
  // setSource() is never called for it.
  procedural.setTexture(&grain);
  QVGiMaterialMap empty;
  empty.setSource(QVGiMaterialMap::kProcedural);
  QVGiMaterialMap generic;
  QVGiGenericTexture definition;
  definition.setDefinition(QVGiVariant(2.5));
  generic.setTexture(&definition);

  const struct {
    const char* name;
    const QVGiMaterialMap* map;
    QVDB::FilerType type;
    const char* source;
    size_t after;  // items after the source byte
  } cases[] = {
      {"scene", &scene, QVDB::kFileFiler, "UInt8 0", 0},
      {"image file", &image, QVDB::kFileFiler, "UInt8 1", 1},
      // kind, two colours of three items, three doubles
      {"wood", &procedural, QVDB::kFileFiler, "UInt8 2", 1 + 6 + 3},
      // A procedural map without texture stays readable as a scene map.
      {"procedural without texture", &empty, QVDB::kFileFiler, "UInt8 0", 0},
      // A file never carries what its reader refuses.
      {"generic in a file", &generic, QVDB::kFileFiler, "UInt8 0", 0},
      {"generic elsewhere", &generic, QVDB::kCopyFiler, "UInt8 2", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDwgFiler out(c.type);
    data().WriteMap(&out, *c.map);
    const std::vector<std::string> lines = out.lines();
    // A map is one double, the mapper, the source byte and then what the source needs. The wood
    // map in a file has 1 + 19 + 1 + 10 = 31 items with its source at index 20; the generic one
    // elsewhere has 1 + 20 + 1 + 3 = 25 with its source at index 21.
    const size_t mapper = c.type == QVDB::kFileFiler ? 3 + 16 : 4 + 16;
    ASSERT_EQ(lines.size(), 1 + mapper + 1 + c.after);
    EXPECT_EQ(lines[1 + mapper], c.source);
  }

  RecordingDwgFiler out;
  data().WriteMap(&out, procedural);
  RecordingDwgFiler in(out.items());
  QVGiMaterialMap read;
  data().ReadMap(&in, read);
  // The cast shows that the texture kind was read as wood and not only that some texture is there;
  // the ASSERT guards the uses of the pointer below.
  const auto* readWood = dynamic_cast<const QVGiWoodTexture*>(read.texture());
  ASSERT_NE(readWood, nullptr);
  EXPECT_EQ(read.source(), QVGiMaterialMap::kProcedural);
  EXPECT_EQ(readWood->color1().color().red(), 200);
  EXPECT_EQ(readWood->color2().factor(), 0.25);
  EXPECT_EQ(readWood->grainThickness(), 0.3);
}

TEST_F(MaterialFiling, DwgRefusesAMapSourceOrTextureKindItCannotRead) {
  // Builds the part of a map before its source byte in a valid form: one double, three bytes and
  // sixteen matrix values. A refusal can then come only from the tail that a case adds.
  const auto mapWith = [](std::vector<DwgItem> tail) {
    std::vector<DwgItem> items = {DwgItem::ofDoubles(DwgItem::Double, 1.0)};
    for (int i = 0; i < 3; ++i)
      items.push_back(DwgItem::ofInt(DwgItem::UInt8, 1));
    for (int i = 0; i < 16; ++i)
      items.push_back(DwgItem::ofDoubles(DwgItem::Double, i % 5 == 0 ? 1.0 : 0.0));
    items.insert(items.end(), tail.begin(), tail.end());
    return items;
  };
  const struct {
    // Source 3 is refused at the source byte itself. The other two cases pass it with source 2 and
    // are refused at the texture kind, where kind 2 is one that the copy filer does write.
    const char* name;
    std::vector<DwgItem> items;
  } cases[] = {
      {"source 3", mapWith({DwgItem::ofInt(DwgItem::UInt8, 3)})},
      {"texture kind 3", mapWith({DwgItem::ofInt(DwgItem::UInt8, 2), DwgItem::ofInt(DwgItem::Int16, 3)})},
      {"generic texture in a file", mapWith({DwgItem::ofInt(DwgItem::UInt8, 2), DwgItem::ofInt(DwgItem::Int16, 2)})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDwgFiler in(c.items);
    QVGiMaterialMap map;
    // The refusal arrives as an exception and not as a status. Only the opening words of its text
    // are compared.
    const std::string thrown = qvtest::thrownText([&] { data().ReadMap(&in, map); });
    EXPECT_EQ(thrown.rfind("A fatal error occured in ", 0), 0u) << thrown;
  }
}

TEST_F(MaterialFiling, DwgCarriesTheLaterValuesFromR2007) {
  // Every value here differs from its default, for example 5 against 127 for the channel flags, so
  // a value that was not carried can be told from one that was.
  data().m_translucence = 0.3;
  data().m_selfIllumination = 0.2;
  data().m_reflectivity = 0.1;
  data().m_illuminationModel = 1;
  data().m_channelFlags = 5;
  data().m_mode = 1;
  data().m_description = L"tiles";
  const struct {
    int version;
    bool later;
  } cases[] = {{25, false}, {26, true}, {33, true}};
  // Versions 25 and 26 lie on the two sides of the change. The description must come through in
  // both, while the later values keep their defaults when read at 25.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    Versioned<RecordingDwgFiler> out(c.version);
    ASSERT_EQ(data().dwgOutFields(&out), QVDB::eOk);
    // A new material for each version, so that values read in one round cannot pass for values
    // read in the next.
    QVDbMaterial copy;
    Versioned<RecordingDwgFiler> in(c.version, out.items());
    ASSERT_EQ(QVDbMaterialImpl::getImpl(&copy)->dwgInFields(&in), QVDB::eOk);
    // Holds for the old version too: writer and reader must leave out the same values, or items
    // would be left over or missing.
    EXPECT_EQ(in.remaining(), 0u);
    const QVDbMaterialImpl& read = *QVDbMaterialImpl::getImpl(&copy);
    EXPECT_EQ(read.m_description, QVDB::String(L"tiles"));
    EXPECT_EQ(read.m_translucence, c.later ? 0.3 : 0.0);
    EXPECT_EQ(read.m_reflectivity, c.later ? 0.1 : 0.0);
    EXPECT_EQ(read.m_channelFlags, c.later ? 5 : 127);
    EXPECT_EQ(read.m_mode, c.later ? 1 : 0);
  }
}

TEST_F(MaterialFiling, OtherFilersFileAllAndReportNotImplemented) {
  RecordingDwgFiler out(QVDB::kCopyFiler);
  EXPECT_EQ(qvtest::thrownText([&] { data().dwgOutFields(&out); }),
            "The method or operation 'dwgOutFields' is not implemented.");
  // The reader gets what the writer recorded before it threw. The exact text expected below shows
  // that reading reached its own closing exception and did not fail earlier on the items.
  RecordingDwgFiler in(out.items(), QVDB::kCopyFiler);
  QVDbMaterial copy;
  EXPECT_EQ(qvtest::thrownText([&] { QVDbMaterialImpl::getImpl(&copy)->dwgInFields(&in); }),
            "The method or operation 'dwgInFields' is not implemented.");
}

// ------------------------------------------------------------- DXF

std::vector<std::string> materialGroups(const RecordingDxfFiler& filer) {
  std::vector<std::string> lines = filer.lines();
  // Everything before the marker belongs to the base classes and is cut off. Without a marker the
  // result is empty, so a comparison with expected groups fails and does not match the wrong part.
  const auto marker = std::find(lines.begin(), lines.end(), "100 String AcDbMaterial");
  return std::vector<std::string>(marker == lines.end() ? lines.end() : marker, lines.end());
}

TEST_F(MaterialFiling, ANewMaterialWritesItsNameAndBy2007TheDiffuseSource) {
  material.setName(L"Plain");
  const struct {
    int version;
    std::vector<std::string> groups;
  } cases[] = {
      {25, {"100 String AcDbMaterial", "1 String Plain"}},
      {27, {"100 String AcDbMaterial", "1 String Plain", "72 Int16 1"}},
  };
  // The whole list is compared, so one more group written for a default value fails the test. At
  // 27 the source group 72 appears although its value 1 is the default file source.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    Versioned<RecordingDxfFiler> out(c.version);
    ASSERT_EQ(data().dxfOutFields(&out), QVDB::eOk);
    EXPECT_EQ(materialGroups(out), c.groups);
  }
}

TEST_F(MaterialFiling, DxfFilesOneTilingAndSixteenMatrixGroups) {
  QVGiMapper mapper;
  mapper.setUTiling(QVGiMapper::kCrop);
  // Clamp is set only to be lost: the single group 74 carries the first tiling, crop, and the
  // read-back below finds crop in both directions.
  mapper.setVTiling(QVGiMapper::kClamp);
  mapper.setTransform(translation());
  data().m_diffuseMap.setMapper(mapper);
  RecordingDxfFiler out;
  ASSERT_EQ(data().dxfOutFields(&out), QVDB::eOk);
  const std::vector<std::string> groups = materialGroups(out);
  EXPECT_EQ(std::count(groups.begin(), groups.end(), "74 Int16 2"), 1);
  // The space after 43 keeps longer group codes that begin with the same digits, such as 430, out
  // of the count.
  EXPECT_EQ(std::count_if(groups.begin(), groups.end(), [](const std::string& g) { return g.rfind("43 ", 0) == 0; }),
            16);

  RecordingDxfFiler in(out.items());
  QVDbMaterial copy;
  ASSERT_EQ(QVDbMaterialImpl::getImpl(&copy)->dxfInFields(&in), QVDB::eOk);
  const QVGiMapper& read = QVDbMaterialImpl::getImpl(&copy)->m_diffuseMap.mapper();
  EXPECT_EQ(read.uTiling(), QVGiMapper::kCrop);
  EXPECT_EQ(read.vTiling(), QVGiMapper::kCrop);
  EXPECT_TRUE(read.transform().isEqualTo(translation()));
}

TEST_F(MaterialFiling, DxfReadsWhatItsGroupsSay) {
  // One matrix value too few, followed by another group. The incomplete matrix must be dropped,
  // leaving the identity, and the 44 that ends the run must still be read as the specular gloss.
  std::vector<DxfItem> fifteen = {DxfItem::ofText(100, L"AcDbMaterial")};
  for (int i = 0; i < 15; ++i)
    fifteen.push_back(DxfItem::ofDouble(43, 2.0));
  fifteen.push_back(DxfItem::ofDouble(44, 0.75));
  RecordingDxfFiler shortMatrix(fifteen);
  ASSERT_EQ(data().dxfInFields(&shortMatrix), QVDB::eOk);
  EXPECT_TRUE(data().m_diffuseMap.mapper().transform().isEqualTo(QVGeMatrix3d::kIdentity));
  EXPECT_EQ(data().m_specularGloss, 0.75);

  QVDbMaterial other;
  // Groups 41 and 42 both hold plain doubles, so they get different values: a reader that mixed up
  // the colour's factor and the map's blend factor would be noticed.
  RecordingDxfFiler blend({DxfItem::ofText(100, L"AcDbMaterial"), DxfItem::ofDouble(41, 0.3),
                           DxfItem::ofDouble(42, 0.6)});
  ASSERT_EQ(QVDbMaterialImpl::getImpl(&other)->dxfInFields(&blend), QVDB::eOk);
  EXPECT_EQ(QVDbMaterialImpl::getImpl(&other)->m_diffuseColor.factor(), 0.3);
  EXPECT_EQ(QVDbMaterialImpl::getImpl(&other)->m_diffuseMap.blendFactor(), 0.6);
}

TEST_F(MaterialFiling, DxfTexturesRoundTripAndStrayValuesAreRefused) {
  const QVGiWoodTexture grain = wood();
  data().m_diffuseMap.setTexture(&grain);
  RecordingDxfFiler out;
  ASSERT_EQ(data().dxfOutFields(&out), QVDB::eOk);
  RecordingDxfFiler in(out.items());
  QVDbMaterial copy;
  ASSERT_EQ(QVDbMaterialImpl::getImpl(&copy)->dxfInFields(&in), QVDB::eOk);
  const auto* read = dynamic_cast<const QVGiWoodTexture*>(QVDbMaterialImpl::getImpl(&copy)->m_diffuseMap.texture());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->color1().color().red(), 200);
  EXPECT_EQ(read->color2().factor(), 0.25);
  EXPECT_EQ(read->axialNoise(), 0.2);

  // In the first case no 277 has created a texture to take the value. In the second, 277 with 0
  // creates wood, and 280 then finds no marble texture. In the third, method and factor are read,
  // but group 0 arrives where the colour word is due.
  const struct {
    const char* name;
    std::vector<DxfItem> groups;
    QVDB::ErrorStatus status;
  } cases[] = {
      {"a wood value without a texture", {DxfItem::ofText(100, L"AcDbMaterial"), DxfItem::ofDouble(462, 0.5)},
       QVDB::eNullObjectPointer},
      {"a marble colour on wood",
       {DxfItem::ofText(100, L"AcDbMaterial"), DxfItem::ofInt(277, 0, "Int16"), DxfItem::ofInt(280, 1, "UInt8")},
       QVDB::eNullObjectPointer},
      // The triple cut short by the object's end never reads on.
      {"a colour cut short",
       {DxfItem::ofText(100, L"AcDbMaterial"), DxfItem::ofInt(277, 0, "Int16"), DxfItem::ofInt(278, 1, "UInt16"),
        DxfItem::ofDouble(460, 0.5), DxfItem::ofText(0, L"MATERIAL"), DxfItem::ofInt(95, 7)},
       QVDB::eBadDxfSequence},
  };
  // These refusals come back as a status and are not thrown. Each case gets a new target, so no
  // texture from an earlier case can take the stray value.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDxfFiler groups(c.groups);
    QVDbMaterial target;
    EXPECT_EQ(QVDbMaterialImpl::getImpl(&target)->dxfInFields(&groups), c.status);
  }
}

TEST_F(MaterialFiling, DxfRefusesGroupsItDoesNotKnow) {
  RecordingDxfFiler in({DxfItem::ofText(100, L"AcDbMaterial"), DxfItem::ofInt(299, 1, "Int16")});
  // An unknown group code throws, unlike a known group in the wrong place, which gives an error
  // status.
  const std::string thrown = qvtest::thrownText([&] { data().dxfInFields(&in); });
  EXPECT_EQ(thrown.rfind("A fatal error occured in ", 0), 0u) << thrown;
}

// ------------------------------------------------------------- XML

std::vector<std::string> xmlNames(QVDbMaterialImpl& impl) {
  qvtest::RecordingXmlFiler filer;
  impl.WriteXmlDump(filer);
  std::vector<std::string> names;
  // Whole lines are returned from the subclass marker on, so index 0 is the marker and index 1 the
  // name.
  bool started = false;
  for (const std::string& line : filer.lines()) {
    started = started || line.find("SubclassMarker=QvDbMaterial") != std::string::npos;
    if (started)
      names.push_back(line);
  }
  return names;
}

TEST_F(MaterialFiling, XmlLeavesDefaultsOutUnlessAskedFor) {
  material.setName(L"Plain");
  const std::vector<std::string> lines = xmlNames(data());
  // The marker, name, description and channel flags. The last two are written although they still
  // have their default values, an empty text and 127.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[1].find("Name=Plain"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("Description="), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find("ChannelFlags=127"), std::string::npos) << lines[3];

  // The options are not handed to the writer but act on the whole process. They are therefore set
  // back right after the one dump that needs them, before any check, so that later tests again run
  // without default values.
  qvtest::loadOptions("<config><xmlExport writeRoundtrip=\"false\" writeDefaults=\"true\" "
                      "writeComments=\"false\"/></config>");
  const std::vector<std::string> all = xmlNames(data());
  qvtest::loadOptions("<config><xmlExport writeRoundtrip=\"false\" writeDefaults=\"false\" "
                      "writeComments=\"false\"/></config>");
  // Everything but the three colour words and the textures.
  EXPECT_GT(all.size(), 60u);
  for (const std::string& line : all)
    EXPECT_EQ(line.find("AmbientColor "), std::string::npos) << line;
}

TEST_F(MaterialFiling, XmlNamesWhatDiffers) {
  setOverride(data().m_diffuseColor, 0.5, 10);
  // A new map has the blend factor 1.0, so 0.25 makes this one appear. The specular map keeps its
  // default, and the last check expects no line for it.
  data().m_reflectionMap.setBlendFactor(0.25);
  data().m_mode = 258;
  data().m_diffuseMap.setSourceFileName(L"wall.png");
  std::string all;
  // The lines are joined into one text, so the parts may stand in any order and a failure can show
  // the whole dump.
  for (const std::string& line : xmlNames(data()))
    all += line + "\n";
  for (const char* part : {"DiffuseColorMethod=1", "DiffuseColorFactor=0.5", "DiffuseColor=",
                           "ReflectionMapBlendFactor=0.25 code=48", "Mode=2", "DiffuseMapSourceFileName=wall.png"})
    EXPECT_NE(all.find(part), std::string::npos) << part << " in\n" << all;
  EXPECT_EQ(all.find("SpecularMapBlendFactor"), std::string::npos);
}

}  // namespace
