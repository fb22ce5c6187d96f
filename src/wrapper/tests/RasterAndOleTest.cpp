// The facade's raster images and OLE frames: the unit table, described
// images given to definitions, clip points, raster variables, embedded
// images, OLE data handlers and the images of the shared drawings.
#include <QV/Base/Image.h>
#include <QV/Db/AECIDbEmbeddedRasterImageDef.h>
#include <QV/Db/DbRasterImage.h>
#include <QV/Db/DbFrame.h>
#include <QV/Db/DbOleFrame.h>
#include <QV/Db/DbRasterImageDef.h>
#include <QV/Db/DbRasterVariables.h>
#include <QV/Gi/GiRasterImage.h>
#include <QV/Wrapper/AECIDbEmbeddedRasterImageDef.h>
#include <QV/Wrapper/ExHostAppServices.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbObjectIterator.h>
#include <QV/Wrapper/OdDbOle2Frame.h>
#include <QV/Wrapper/OdDbRasterImage.h>
#include <QV/Wrapper/OdDbRasterImageDef.h>
#include <QV/Wrapper/OdDbRasterVariables.h>
#include <QV/Wrapper/OdGiClipBoundary.h>
#include <QV/Wrapper/OdGiCommonDraw.h>
#include <QV/Wrapper/OdGiEdgeData.h>
#include <QV/Wrapper/OdGiRasterImageDesc.h>
#include <QV/Wrapper/OdMemoryStream.h>
#include <QV/Wrapper/OdOleItemHandlerBase.h>
#include <QV/Wrapper/WrapHelper.h>

#include "QvLogCapture.h"
#include "QvTestData.h"
#include "support/PoolFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::facadeError;

// Fixture shared by the tests below: it brings up the memory pool, the wrapper's memory and a host
// services object, and holds at most one database for a test to fill in. A test that stores its
// drawing in the db member need not free it, even when an ASSERT leaves the test body early.
class Raster : public qvtest::PoolTest {
 protected:
  void SetUp() override {
    // The pool comes first and the services last, because the services object is built on the
    // memory that the two calls before it set up. TearDown undoes this in reverse.
    PoolTest::SetUp();
    wrpMemoryInit();
    services = std::make_unique<ExHostAppServices>();
  }
  void TearDown() override {
    // Many tests here never open a drawing, so the pointer can still be null. A drawing that was
    // opened has to be freed while the services that made it still exist.
    if (!db.isNull())
      db->free();
    // Reset by hand: left to the member's own destructor, the services would go only after
    // PoolTest::TearDown had already run.
    services.reset();
    PoolTest::TearDown();
  }

  std::unique_ptr<ExHostAppServices> services;
  OdDbDatabasePtr db;
};

// An engine image of a fixed size.
class SizedImage : public QVGiRasterImage {
 public:
  // Width and height differ, so a wrapper that swapped the two would fail the size checks.
  unsigned pixelWidth() const override { return 64; }
  unsigned pixelHeight() const override { return 32; }
};

// A definition that records what it is given.
class RecordingDefinition : public QVDbRasterImageDef {
 public:
  // Each recording setter notes its name and arguments and then forwards to the base class. The
  // engine state therefore still changes, and a test can check both the order of calls and the
  // stored result.
  QVDB::ErrorStatus setResolutionMMPerPixel(const QVGeVector2d& size) override {
    calls.push_back("resolution");
    resolution = size;
    return QVDbRasterImageDef::setResolutionMMPerPixel(size);
  }
  void setResolutionUnits(QVGiRasterImage::Units given) override {
    calls.push_back("units");
    units = given;
    QVDbRasterImageDef::setResolutionUnits(given);
  }
  QVDB::ErrorStatus setImage(const QVImage::Image* image, const QVImage::FileReadDescriptor* descriptor,
                             bool modified) override {
    calls.push_back("image");
    // The size is read straight from the image, so callers must pass one that is not null. The
    // descriptor is only compared with null and may be absent.
    imageSize = image->size();
    withDescriptor = descriptor != nullptr;
    wasModified = modified;
    return QVDbRasterImageDef::setImage(image, descriptor, modified);
  }
  // Returns whatever the test attached and ignores the flag. With nothing attached it returns
  // null, which is how the null path of the facade's image() is reached.
  QVGiRasterImage* getImage(bool) override { return attached; }

  std::vector<std::string> calls;
  // Starts at a value no case expects, so a resolution of 0, 0 in the results proves that the
  // setter was really called.
  QVGeVector2d resolution{-1, -1};
  QVGiRasterImage::Units units = QVGiRasterImage::Units(-1);
  QVImage::Size imageSize;
  // Starts as true so that finding it false later shows that setImage arrived with a null
  // descriptor, not that it never arrived.
  bool withDescriptor = true;
  bool wasModified = false;
  QVGiRasterImage* attached = nullptr;
};

TEST_F(Raster, MillimetresInEveryUnit) {
  struct Case {
    int units;
    double millimetres;
  };
  // Expected values are compared exactly, with EXPECT_EQ on doubles, so the last digits count:
  // 304.79999999999995 may not be tidied to 304.8. The last two rows, 21 and -4, pin the factor 1
  // for those values.
  const Case cases[] = {{1, 1},
                        {2, 10},
                        {3, 1000},
                        {4, 1000000},
                        {5, 25.4},
                        {6, 304.79999999999995},
                        {7, 914.3999999999999},
                        {8, 1609343.9999999998},
                        {9, 2.5399999999999997e-05},
                        {10, 0.0254},
                        {11, 1.0000000000000001e-07},
                        {12, 1e-06},
                        {13, 0.001},
                        {14, 100},
                        {15, 10000},
                        {16, 100000},
                        {17, 1e12},
                        {18, 1.495978707e14},
                        {19, 9.4607304725808e18},
                        {20, 3.08567758146719e19},
                        {21, 1},
                        {-4, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(OdGiRasterImage::millimetersInUnit(OdGiRasterImage::Units(c.units)), c.millimetres) << c.units;
  // Guards the exact value from the other side: the facade's foot is the double just below 304.8,
  // and a rounded constant in the table would fail here.
  EXPECT_NE(OdGiRasterImage::millimetersInUnit(OdGiRasterImage::kFoot), 304.8);
  // kNone has no length, so asking for its millimetres raises an error instead of falling back to
  // the factor 1.
  EXPECT_EQ(facadeError([] { OdGiRasterImage::millimetersInUnit(OdGiRasterImage::kNone); }), "eInvalidInput");
}

TEST_F(Raster, DescriptionsAnswerTheirOwnSize) {
  OdGiRasterImagePtr described = OdGiRasterImageDesc::createObject(100, 50, OdGiRasterImage::kInch, 100, 200);
  EXPECT_EQ(described->pixelWidth(), 100u);
  EXPECT_EQ(described->pixelHeight(), 50u);
  // Units and resolutions are read through the description class, so the general image pointer has
  // to be cast down first. The ASSERT keeps a failed cast from being dereferenced.
  auto* desc = dynamic_cast<OdGiRasterImageDesc*>(described.get());
  ASSERT_NE(desc, nullptr);
  EXPECT_EQ(desc->units(), OdGiRasterImage::kInch);
  EXPECT_EQ(desc->xResolution(), 100);
  EXPECT_EQ(desc->yResolution(), 200);
  // Changing the file name hands back the same object, not a renamed copy; the pointers are
  // compared to show it.
  EXPECT_EQ(described->changeSourceFileName(L"other.png").get(), described.get());

  SizedImage engine;
  // A plain wrapper has no size of its own: 64 and 32 come from the engine image's overrides.
  OdGiRasterImage wrapped(&engine);
  EXPECT_EQ(wrapped.pixelWidth(), 64u);
  EXPECT_EQ(wrapped.pixelHeight(), 32u);
  EXPECT_EQ(wrapped.changeSourceFileName(L"x").get(), &wrapped);
}

TEST_F(Raster, DescribedImagesGiveSizeAndResolution) {
  struct Case {
    OdGiRasterImage::Units units;
    double xPerUnit;
    double yPerUnit;
    double xMillimetres;
    double yMillimetres;
  };
  // The resolution goes in as pixels per unit and comes out as millimetres per pixel, that is
  // millimetres in the unit divided by pixels per unit: 25.4 / 100 = 0.254 for inches, 1 / 4 =
  // 0.25 and 1 / 2 = 0.5 for millimetres. Without a unit no length can be worked out, and 0, 0 is
  // expected.
  const Case cases[] = {{OdGiRasterImage::kInch, 100, 100, 0.254, 0.254},
                        {OdGiRasterImage::kMillimeter, 4, 2, 0.25, 0.5},
                        {OdGiRasterImage::kNone, 100, 100, 0, 0}};
  for (const Case& c : cases) {
    // A new recorder for each row, so calls and values from one row cannot satisfy the checks of
    // the next.
    RecordingDefinition engine;
    OdDbRasterImageDef definition(&engine);
    definition.setImage(OdGiRasterImageDesc::createObject(100, 50, c.units, c.xPerUnit, c.yPerUnit), false);
    // The order is part of the contract checked here: units first, then resolution, then the image
    // itself.
    EXPECT_EQ(engine.calls, (std::vector<std::string>{"units", "resolution", "image"})) << c.units;
    EXPECT_EQ(engine.units, static_cast<QVGiRasterImage::Units>(c.units));
    // A tolerance is used here because the value comes from a division, unlike the table of units,
    // which is compared exactly.
    EXPECT_NEAR(engine.resolution.x, c.xMillimetres, 1e-15) << c.units;
    EXPECT_NEAR(engine.resolution.y, c.yMillimetres, 1e-15) << c.units;
    EXPECT_EQ(engine.imageSize.width, 100);
    EXPECT_EQ(engine.imageSize.height, 50);
    EXPECT_FALSE(engine.withDescriptor);
    EXPECT_FALSE(engine.wasModified);
    // Read from the engine's own definition, not from the recorded fields; it holds because the
    // recorder forwards setImage to its base.
    EXPECT_EQ(engine.size(), QVGeVector2d(100, 50));
  }
}

TEST_F(Raster, SetImageOfAnythingButADescriptionIsNotImplemented) {
  RecordingDefinition engine;
  OdDbRasterImageDef definition(&engine);
  SizedImage image;
  OdGiRasterImage wrapped(&image);
  // Two inputs that are not descriptions: a wrapped engine image and null. Both must end in the
  // same exception. The casts give the list one element type.
  for (OdGiRasterImage* given : {static_cast<OdGiRasterImage*>(&wrapped), static_cast<OdGiRasterImage*>(nullptr)}) {
    // Cleared on each pass, so the log line found below belongs to this input and not to the one
    // before.
    qvtest::clearLoggedLines();
    try {
      definition.setImage(given, true);
      ADD_FAILURE() << "nothing thrown";
    } catch (const std::logic_error& error) {
      EXPECT_STREQ(error.what(), "The method or operation 'setImage' is not implemented.");
    }
    EXPECT_TRUE(qvtest::logged("dev", "not implemented setImage: ")) << qvtest::loggedLines().size();
    // The refusal has to come before anything reaches the engine, so a failed call leaves the
    // definition untouched.
    EXPECT_TRUE(engine.calls.empty());
  }
}

TEST_F(Raster, DefinitionImagesAndNames) {
  RecordingDefinition engine;
  OdDbRasterImageDef definition(&engine);
  // Nothing is attached yet, so the engine returns null and the facade reports an error instead of
  // wrapping a null image.
  EXPECT_EQ(facadeError([&] { definition.image(true); }), QVWrapperMessages::kNullArgument);
  SizedImage attached;
  engine.attached = &attached;
  OdGiRasterImagePtr image = definition.image(false);
  // The wrapper refers to the attached image itself, not to a copy.
  EXPECT_EQ(image->engineObject(), &attached);
  EXPECT_EQ(image->pixelWidth(), 64u);
  EXPECT_EQ(definition.sourceFileName(), L"");
}

TEST_F(Raster, ClipPointsCopiedInOrder) {
  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  auto* engine = dynamic_cast<QVDbRasterImage*>(image->engineObject());
  ASSERT_NE(engine, nullptr);
  EXPECT_TRUE(image->clipBoundary().isEmpty());
  QVGePoint2dArray points;
  for (const QVGePoint2d& p :
       {QVGePoint2d(0, 0), QVGePoint2d(5, 0), QVGePoint2d(5, 3), QVGePoint2d(0, 3), QVGePoint2d(0, 0)})
    points.push_back(p);
  // Set on the engine side and read back through the facade. The five points form a 5 by 3
  // rectangle whose last point repeats the first, which closes the outline.
  ASSERT_EQ(engine->setClipBoundary(QVDbRasterImage::kPoly, points), QVDB::eOk);
  const QVGePoint2dArray copy = image->clipBoundary();
  const QVGePoint2dArray& held = engine->clipBoundary();
  // Compared with what the engine holds, not with the five points given, so the test does not
  // depend on how the engine stores the outline. The ASSERT also keeps the loop below within both
  // arrays.
  ASSERT_EQ(copy.size(), held.size());
  EXPECT_GT(copy.size(), 0u);
  for (unsigned i = 0; i < copy.size(); ++i)
    EXPECT_EQ(copy[i], held[i]) << i;
  // Different storage shows that the facade returns a copy, so changing it cannot alter the
  // engine's boundary.
  EXPECT_NE(copy.data(), held.data());
  EXPECT_EQ(image->clipBoundaryType(), OdDbRasterImage::ClipBoundaryType(engine->clipBoundaryType()));
  // This image was never added to a database, so the test deletes the engine object itself, after
  // the last use of it.
  delete engine;
}

TEST_F(Raster, ImagesOfTheSharedDrawings) {
  const std::string path = qvtest::drawingsDir() + "/ezdxf/examples_dxf/image/images.dxf";
  // Without the drawing the test is skipped on a developer's machine but fails under CI, so
  // missing test data cannot pass unnoticed there.
  if (!std::filesystem::exists(path)) {
    if (qvtest::underCi())
      FAIL() << path << " missing (required under CI=true)";
    GTEST_SKIP() << path << " missing";
  }
  // Kept in the fixture's member, so TearDown frees it.
  db = services->readFile(OdString(std::filesystem::path(path).wstring().c_str()));
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject());
  int images = 0;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    if (!entity->isKindOf(OdDbRasterImage::desc()))
      continue;
    ++images;
    OdDbRasterImagePtr image = OdDbRasterImage::cast(entity);
    auto* engine = dynamic_cast<QVDbRasterImage*>(image->engineObject());
    QVGePoint3d origin, engineOrigin;
    QVGeVector3d u, v, engineU, engineV;
    // Facade and engine are asked the same questions about the same object, and the answers must
    // match. The zero-length check on u shows that a real orientation came back and not two
    // untouched defaults.
    image->getOrientation(origin, u, v);
    engine->getOrientation(engineOrigin, engineU, engineV);
    EXPECT_EQ(origin, engineOrigin);
    EXPECT_EQ(u, engineU);
    EXPECT_EQ(v, engineV);
    EXPECT_FALSE(u.isZeroLength());
    EXPECT_EQ(image->clipBoundary().size(), engine->clipBoundary().size());
    EXPECT_EQ(image->isSetDisplayOpt(OdDbRasterImage::kShow), engine->isSetDisplayOpt(QVDbRasterImage::kShow));
    EXPECT_EQ(image->imageDefId(), WrapHelper::ToOd(engine->imageDefId()));
    QVGeMatrix3d expected;
    // The engine reports failure through a status, the facade through an exception, so the outcome
    // expected of the facade is chosen by what the engine answered for this image.
    if (engine->getPixelToModelTransform(expected) == QVDB::eOk)
      EXPECT_TRUE(image->getPixelToModelTransform().isEqualTo(expected));
    else
      EXPECT_EQ(facadeError([&] { image->getPixelToModelTransform(); }), QVWrapperMessages::kThinkRequired);
  }
  // The exact count also keeps the test from passing when the loop finds no images at all.
  EXPECT_EQ(images, 59);
}

TEST_F(Raster, RasterVariablesOpenedByMode) {
  db = services->createDatabase(true, OdDb::kEnglish);
  OdDbRasterVariablesPtr variables = OdDbRasterVariables::openRasterVariables(db, OdDb::kForWrite);
  ASSERT_FALSE(variables.isNull());
  EXPECT_EQ(variables->setImageFrame(OdDbRasterVariables::kImageFrameBelow), 0);
  EXPECT_EQ(variables->setImageQuality(OdDbRasterVariables::kImageQualityDraft), 0);
  EXPECT_EQ(variables->setUserScale(OdGiRasterImage::kCentimeter), 0);
  auto* engine = dynamic_cast<QVDbRasterVariables*>(variables->engineObject());
  // Opening again for reading must reach the same engine object, which shows that the variables
  // are kept with the database and not made anew on each call.
  EXPECT_EQ(OdDbRasterVariables::openRasterVariables(db, OdDb::kForRead)->engineObject(), engine);
  // 5 is cast in as a mode the facade cannot map, and it must be refused with an error.
  EXPECT_EQ(facadeError([&] { OdDbRasterVariables::openRasterVariables(db, OdDb::OpenMode(5)); }),
            QVWrapperMessages::kCannotFindEnum);
  EXPECT_FALSE(OdDbRasterImageDef::createImageDictionary(db).isNull());
  // Asking again returns the same dictionary, so callers may call this without first checking
  // whether one exists.
  EXPECT_EQ(OdDbRasterImageDef::createImageDictionary(db), OdDbRasterImageDef::createImageDictionary(db));
}

TEST_F(Raster, EmbeddedImageWithoutDataIsOutsideTheStatusTable) {
  AECIDbEmbeddedRasterImageDefPtr definition = AECIDbEmbeddedRasterImageDef::createObject();
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  EXPECT_EQ(facadeError([&] { definition->getRasterImage(out); }), QVWrapperMessages::kNotImplYet);
  // The failed call must leave the stream empty, with no partial output.
  EXPECT_EQ(out->length(), 0u);
  auto* engine = dynamic_cast<QVAECIDbEmbeddedRasterImageDef*>(definition->engineObject());
  EXPECT_EQ(definition->isLoaded(), engine->isLoaded());
  delete definition->engineObject();
}

TEST_F(Raster, OleHandlersSaveWhatTheyCount) {
  struct Case {
    std::string bytes;
  };
  // Three sizes: empty, 604 bytes (4 + 600) and a single byte. The explicit length 4 builds the
  // prefix by count instead of by a terminating zero.
  for (const Case& c : {Case{""}, Case{std::string("\xD0\xCF\x11\xE0", 4) + std::string(600, 'x')}, Case{"z"}}) {
    QVArray<char> data;
    for (char b : c.bytes)
      data.push_back(b);
    auto* handler = Memory::alloc<OdOleItemHandlerBase>(&data);
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    handler->save(*out);
    EXPECT_EQ(handler->getCompoundDocumentDataSize(), c.bytes.size());
    EXPECT_EQ(out->length(), c.bytes.size());
    std::string written(c.bytes.size(), '\0');
    // Saving leaves the stream's position behind the written bytes, so it has to go back to the
    // start before they can be read.
    out->rewind();
    // With no bytes there is nothing to read, and the comparison of two empty strings still runs.
    if (!written.empty())
      out->getBytes(written.data(), static_cast<unsigned>(written.size()));
    EXPECT_EQ(written, c.bytes);
  }
  // A handler without data behaves like an empty one: it saves nothing and counts 0.
  OdOleItemHandlerBase none(nullptr);
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  none.save(*out);
  EXPECT_EQ(out->length(), 0u);
  EXPECT_EQ(none.getCompoundDocumentDataSize(), 0u);

  // A new frame's handler sees the frame's own, empty, data.
  OdDbOle2FramePtr frame = OdDbOle2Frame::createObject();
  auto* handler = dynamic_cast<OdOleItemHandlerBase*>(frame->itemHandler());
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->getCompoundDocumentDataSize(), 0u);
  delete frame->engineObject();
}

TEST_F(Raster, SmallGraphicsValues) {
  OdGiEdgeData edges;
  EXPECT_EQ(edges.visibility(), nullptr);
  OdGiClipBoundary clip;
  EXPECT_TRUE(clip.boundary().points.isEmpty());
  EXPECT_TRUE(clip.boundary().xToClipSpace.isEqualTo(QVGeMatrix3d::kIdentity));
  EXPECT_FALSE(clip.boundary().clippingFront || clip.boundary().clippingBack || clip.boundary().drawBoundary);

  // Implements just enough to be created. regenAbort is left out on purpose of the test: the call
  // below has to reach the base class, which answers with an error.
  struct NoDraw : OdGiCommonDraw {
    QVRxObject* rawGeometry() const override { return nullptr; }
    int regenType() const override { return 0; }
    QVRxObject* subEntityTraits() const override { return nullptr; }
    QVRxObject* context() const override { return nullptr; }
    bool isDragging() const override { return false; }
    std::uint32_t numberOfIsolines() const override { return 0; }
    double deviation(int, const QVGePoint3d&) const override { return 0; }
  };
  NoDraw draw;
  EXPECT_EQ(facadeError([&] { draw.regenAbort(); }), QVWrapperMessages::kNotImplYet);

  OdDbFrame frame;
  OdDbOleFrame oleFrame;
  // A facade object built directly, without createObject, still has an engine object of the
  // matching class behind it. The test deletes both at the end, since no database holds them.
  EXPECT_NE(dynamic_cast<QVDbFrame*>(frame.engineObject()), nullptr);
  EXPECT_NE(dynamic_cast<QVDbOleFrame*>(oleFrame.engineObject()), nullptr);
  delete frame.engineObject();
  delete oleFrame.engineObject();
}

}  // namespace
