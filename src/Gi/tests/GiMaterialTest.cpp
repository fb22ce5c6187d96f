/*
 * Checks the value classes that describe a material: colours, mappers, the image, marble, wood and
 * generic textures, and the map that ties a texture to a mapper and a blend factor. The recurring
 * subject is copying: some classes copy by constructor and assignment, while others support
 * assignment only and throw from the copy constructor. A material map shares its texture when
 * assigned from another map, but takes its own copy when given one through setTexture. Its source
 * setting moves together with the texture on some calls and separately on others.
 */
#include <QV/Gi/GiGenericTexture.h>
#include <QV/Gi/GiImageFileTexture.h>
#include <QV/Gi/GiMapper.h>
#include <QV/Gi/GiMarbleTexture.h>
#include <QV/Gi/GiMaterialColor.h>
#include <QV/Gi/GiMaterialMap.h>
#include <QV/Gi/GiWoodTexture.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Runs the call and demands a std::logic_error whose whole text matches, so operation must be
// spelled exactly as the thrower spells it. A call that returns is recorded as a failure without
// ending the test; an exception of another type passes through to the caller.
void expectNotImplemented(const std::function<void()>& call, const std::string& operation) {
  try {
    call();
    ADD_FAILURE() << operation;
  } catch (const std::logic_error& e) {
    EXPECT_EQ(std::string(e.what()), "The method or operation '" + operation + "' is not implemented.");
  }
}

TEST(GiMaterialColor, DefaultsAndBlendFactor) {
  QVGiMaterialColor color;
  EXPECT_EQ(color.method(), QVGiMaterialColor::kInherit);
  EXPECT_EQ(color.factor(), 1.0);
  EXPECT_EQ(color.color().getRGBM(), 0xC2000000u);
  // setBlendFactor and factor() work on the same value; there is no second factor beside it.
  color.setBlendFactor(0.25);
  EXPECT_EQ(color.factor(), 0.25);
}

TEST(GiMaterialColor, AssignmentCopiesAndTheRestIsNotImplemented) {
  QVGiMaterialColor source;
  source.setMethod(QVGiMaterialColor::kOverride);
  source.setFactor(0.5);
  source.setColor(QVCmEntityColor(1, 2, 3));
  QVGiMaterialColor target;
  // Assignment is the supported way to copy a colour. Code that needs a copy has to construct a
  // default one and assign to it, as here, because the copy constructor throws.
  target = source;
  EXPECT_EQ(target.method(), QVGiMaterialColor::kOverride);
  EXPECT_EQ(target.factor(), 0.5);
  EXPECT_EQ(target.color(), QVCmEntityColor(1, 2, 3));
  expectNotImplemented([&] { QVGiMaterialColor copy(source); }, "QVGiMaterialColor");
  expectNotImplemented([&] { target.set(source); }, "set");
  expectNotImplemented([&] { (void)(target == source); }, "operator==");
}

TEST(GiMapper, DefaultsCopiesAndEquality) {
  QVGiMapper mapper;
  EXPECT_EQ(mapper.autoTransform(), QVGiMapper::kNone);
  EXPECT_EQ(mapper.projection(), QVGiMapper::kPlanar);
  EXPECT_EQ(mapper.uTiling(), QVGiMapper::kTile);
  EXPECT_EQ(mapper.vTiling(), QVGiMapper::kTile);
  EXPECT_EQ(mapper.transform(), QVGeMatrix3d::kIdentity);
  EXPECT_TRUE(mapper == QVGiMapper());

  QVGeMatrix3d nearly = QVGeMatrix3d::kIdentity;
  // A difference of 1e-12 in one entry still compares equal, so transforms are matched within a
  // tolerance. Further down an offset of 1.0 has to make them unequal.
  nearly(0, 3) = 1e-12;
  QVGiMapper close;
  close.setTransform(nearly);
  EXPECT_TRUE(mapper == close);

  QVGiMapper other;
  other.setVTiling(QVGiMapper::kMirror);
  EXPECT_FALSE(mapper == other);
  QVGiMapper copy(other);
  EXPECT_TRUE(copy == other);
  other.setProjection(QVGiMapper::kSphere);
  mapper = other;
  const QVGiMapper& same = mapper;
  // Self-assignment through a reference: the projection set just before must survive it.
  mapper = same;
  EXPECT_EQ(mapper.projection(), QVGiMapper::kSphere);
  QVGeMatrix3d moved = QVGeMatrix3d::kIdentity;
  moved(1, 3) = 1.0;
  // Until this line mapper and other hold the same values, so the transform alone makes them
  // differ.
  mapper.setTransform(moved);
  EXPECT_FALSE(mapper == other);
}

TEST(GiMaterialMap, FreshMap) {
  QVGiMaterialMap map;
  EXPECT_EQ(map.source(), QVGiMaterialMap::kFile);
  EXPECT_EQ(map.texture(), nullptr);
  EXPECT_EQ(map.blendFactor(), 1.0);
  // A fresh map has the kFile source but no texture, so the name has to be answered as an empty
  // string without a texture to ask.
  EXPECT_STREQ(map.sourceFileName(), L"");
  EXPECT_TRUE(map.mapper() == QVGiMapper());
}

TEST(GiMaterialMap, SourceFileName) {
  QVGiMaterialMap map;
  map.setSource(QVGiMaterialMap::kProcedural);
  // Giving a file name switches the source back to kFile, undoing the kProcedural set just above.
  map.setSourceFileName(L"bricks.png");
  EXPECT_EQ(map.source(), QVGiMaterialMap::kFile);
  EXPECT_STREQ(map.sourceFileName(), L"bricks.png");
  const QVGiMaterialTexture* texture = map.texture();
  // The very string it holds: nothing changes.
  map.setSourceFileName(map.sourceFileName());
  EXPECT_EQ(map.texture(), texture);
  // Changing the source hides the file name but does not drop the texture; the pointer stays the
  // same.
  map.setSource(QVGiMaterialMap::kProcedural);
  EXPECT_STREQ(map.sourceFileName(), L"");
  EXPECT_EQ(map.texture(), texture);
}

TEST(GiMaterialMap, AssignedMapsShareTheTexture) {
  QVGiMaterialMap second;
  {
    QVGiMaterialMap first;
    first.setSourceFileName(L"wood.jpg");
    first.setBlendFactor(0.3);
    // The texture is shared, not copied, so it must outlive first, which is destroyed at the
    // closing brace while second goes on using it.
    second = first;
    EXPECT_EQ(second.texture(), first.texture());
    EXPECT_EQ(second.blendFactor(), 0.3);
  }
  EXPECT_STREQ(second.sourceFileName(), L"wood.jpg");
}

TEST(GiMaterialMap, SetTextureHoldsACopyOfEveryTextureKind) {
  QVGiImageFileTexture image;
  image.setSourceFileName(L"a.png");
  QVGiMarbleTexture marble;
  marble.setVeinWidth(0.5);
  QVGiWoodTexture wood;
  wood.setGrainThickness(0.1);
  QVGiGenericTexture generic;
  QVGiVariant definition;
  definition.setElem(L"scale", QVGiVariant(2.0));
  generic.setDefinition(definition);

  // A texture of one concrete kind with the source that the map must report after receiving it.
  struct Case {
    const QVGiMaterialTexture* texture;
    QVGiMaterialMap::Source source;
  };
  const Case cases[] = {{&image, QVGiMaterialMap::kFile},
                        {&marble, QVGiMaterialMap::kProcedural},
                        {&wood, QVGiMaterialMap::kProcedural},
                        {&generic, QVGiMaterialMap::kProcedural}};
  for (const Case& c : cases) {
    QVGiMaterialMap map;
    // Starting from a file texture makes the change visible: for the three procedural kinds the
    // source must move away from kFile and the old texture must be replaced.
    map.setSourceFileName(L"old.png");
    map.setTexture(c.texture);
    EXPECT_EQ(map.source(), c.source);
    ASSERT_NE(map.texture(), nullptr);
    EXPECT_NE(map.texture(), c.texture);
  }
  QVGiMaterialMap map;
  map.setTexture(&image);
  EXPECT_STREQ(map.sourceFileName(), L"a.png");
  map.setTexture(&generic);
  // The cast proves that the copy kept its concrete type, and the scale of 2.0 that the nested
  // definition came along with it.
  const auto* held = dynamic_cast<const QVGiGenericTexture*>(map.texture());
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->definition().getElem(L"scale")->asDouble(), 2.0);
}

TEST(GiMaterialMap, SetTextureWithItsOwnTexture) {
  QVGiMaterialMap map;
  map.setSourceFileName(L"self.png");
  // The argument is the texture the map already holds, so its contents must be taken before the
  // map lets go of it.
  map.setTexture(map.texture());
  EXPECT_EQ(map.source(), QVGiMaterialMap::kFile);
  EXPECT_STREQ(map.sourceFileName(), L"self.png");
}

TEST(GiMaterialMap, SetTextureWithoutAKnownTexture) {
  // A texture kind the map does not recognise. It is treated like a null pointer: the old texture
  // is dropped and the source becomes kProcedural.
  class Other : public QVGiMaterialTexture {};
  Other other;
  for (const QVGiMaterialTexture* texture : {static_cast<const QVGiMaterialTexture*>(nullptr),
                                             static_cast<const QVGiMaterialTexture*>(&other)}) {
    QVGiMaterialMap map;
    map.setSourceFileName(L"old.png");
    map.setTexture(texture);
    EXPECT_EQ(map.source(), QVGiMaterialMap::kProcedural);
    EXPECT_EQ(map.texture(), nullptr);
  }
  EXPECT_TRUE(other == other);
}

TEST(GiMaterialMap, NotImplementedOperations) {
  QVGiMaterialMap map;
  expectNotImplemented([&] { QVGiMaterialMap copy(map); }, "QVGiMaterialMap");
  expectNotImplemented([&] { map.set(map); }, "set");
  expectNotImplemented([&] { (void)(map == map); }, "operator==");
  expectNotImplemented([&] { map.setFilter(QVGiMaterialMap::kFilterNone); }, "setFilter");
  expectNotImplemented([&] { map.filter(); }, "filter");
}

TEST(GiTextures, CopiesKeepTheValuesAndGiveThemBack) {
  QVGiImageFileTexture image;
  image.setSourceFileName(L"x.png");
  QVGiImageFileTexture imageCopy(image);
  image.setSourceFileName(L"y.png");
  EXPECT_STREQ(imageCopy.sourceFileName(), L"x.png");
  imageCopy = image;
  EXPECT_STREQ(imageCopy.sourceFileName(), L"y.png");

  QVGiMarbleTexture marble;
  marble.setVeinWidth(0.5);
  QVGiMaterialColor stone;
  stone.setFactor(0.7);
  marble.setStoneColor(stone);
  // Copying a QVGiMaterialColor by constructor throws, so a texture cannot copy-construct its
  // colours; the stone factor of 0.7 must still reach the copy.
  QVGiMarbleTexture marbleCopy(marble);
  marbleCopy = marble;
  marble.setVeinWidth(0.25);
  EXPECT_EQ(marble.veinWidth(), 0.25);
  EXPECT_EQ(marbleCopy.veinWidth(), 0.5);
  EXPECT_EQ(marbleCopy.stoneColor().factor(), 0.7);
  marbleCopy.setVeinSpacing(3.0);
  QVGiMaterialColor vein;
  vein.setMethod(QVGiMaterialColor::kOverride);
  marbleCopy.setVeinColor(vein);
  EXPECT_EQ(marbleCopy.veinSpacing(), 3.0);
  EXPECT_EQ(marbleCopy.veinColor().method(), QVGiMaterialColor::kOverride);
  expectNotImplemented([&] { (void)(marble == marbleCopy); }, "operator==");

  QVGiWoodTexture wood;
  wood.setRadialNoise(0.2);
  QVGiWoodTexture woodCopy(wood);
  woodCopy = wood;
  // Set after the copy was made, so woodCopy must keep its axial noise of 0.0 while wood reports
  // 0.4.
  wood.setAxialNoise(0.4);
  wood.setGrainThickness(0.6);
  QVGiMaterialColor second;
  second.setFactor(0.3);
  wood.setColor2(second);
  EXPECT_EQ(woodCopy.radialNoise(), 0.2);
  EXPECT_EQ(woodCopy.axialNoise(), 0.0);
  EXPECT_EQ(wood.axialNoise(), 0.4);
  EXPECT_EQ(wood.grainThickness(), 0.6);
  EXPECT_EQ(wood.color2().factor(), 0.3);
  EXPECT_EQ(wood.color1().factor(), 1.0);
  expectNotImplemented([&] { (void)(image == imageCopy); }, "operator==");

  QVGiGenericTexture generic;
  EXPECT_EQ(generic.definition().type(), QVGiVariant::kUndefined);
  generic.setDefinition(QVGiVariant(true));
  QVGiGenericTexture genericCopy(generic);
  QVGiVariant* definition = nullptr;
  // This overload hands out a variant through the pointer and leaves it to the caller to delete,
  // hence the unique_ptr on the next line.
  genericCopy.definition(definition);
  std::unique_ptr<QVGiVariant> owned(definition);
  EXPECT_TRUE(owned->asBoolean());
}

}  // namespace
