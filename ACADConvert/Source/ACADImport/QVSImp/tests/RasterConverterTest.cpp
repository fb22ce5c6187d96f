// Raster images: where the image file is looked for (regular files only),
// the angle of the bottom edge, the temporary file of an embedded image, and
// the shared image drawings as one Tarven raster per image.

#include "ACADRead/acadObj2.h"
#include "ImpApp.h"
#include "LibFunc/LibCECoreFunc.h"
#include "support/ConverterFixture.h"
#include "support/DrawingMaker.h"
#include "support/ImportFixture.h"

#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbRasterImage.h>
#include <QV/Db/DbWipeout.h>

#include <QV/Wrapper/OdDbRasterImage.h>

#include <tarven/Files.h>
#include <tarven/MdRaster.h>
#include <tarven/SystemPaths.h>

#include <gmk/GkContour.h>

#include <QvTestData.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// CheckFile takes a file name and no folder of the drawing, so the fixture makes the folder
// "drawing" the current directory; what lies there counts as beside the drawing.
class RasterFiles : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    // Has to be read before the directory changes below, since TearDown goes back to this value.
    IOSGetCurrentDirectory(previous_);
    std::filesystem::create_directory(path("drawing"));
    ASSERT_EQ(IOSSetCurrentDirectory(wpath("drawing")), 0);
  }
  void TearDown() override {
    // Leaves the test's folder before the base class tears down, so later tests do not start from
    // a folder that belonged to this one.
    IOSSetCurrentDirectory(previous_);
    ImportTest::TearDown();
  }
  // The content does not matter to the lookup, which goes by path and kind of file. The parent
  // folder must exist already: the stream does not create it and reports nothing here when it
  // fails to open.
  void touch(const std::string& name) const { std::ofstream(path(name)) << "png"; }

  std::wstring previous_;
};

}  // namespace

// CheckFile rewrites the name in place: to the full path where a regular file is found, otherwise
// to the last part of the stored path.
TEST_F(RasterFiles, TheStoredPathThenBesideTheDrawingThenTheBareName) {
  std::filesystem::create_directory(path("stored"));
  touch("stored/pic.png");
  touch("drawing/near.png");
  // A pipe exists under its name but is not a regular file, so a plain test for existence would
  // accept it. Opening one to read would also block until something writes to it.
  ASSERT_EQ(::mkfifo(path("stored/pipe.png").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(path("drawing/pipe2.png").c_str(), 0600), 0);
  std::filesystem::create_directory(path("drawing/dir.png"));
  // On a POSIX system a backslash is an ordinary character of a file name, so this path matches
  // nothing until the lookup turns its separators round.
  std::wstring backslashed = wpath("stored/pic.png");
  std::replace(backslashed.begin(), backslashed.end(), L'/', L'\\');
  struct Case {
    const char* what;
    std::wstring stored;
    std::wstring expected;
  };
  // Two rows show the fallback: X:\elsewhere\near.png does not exist as stored, so its last part,
  // near.png, is tried in the current directory and found; gone.png is not there either, so the
  // bare name is left.
  const Case cases[] = {
      {"a stored path with backslashes", backslashed, wpath("stored/pic.png")},
      {"beside the drawing", L"X:\\elsewhere\\near.png", wpath("drawing/near.png")},
      {"nowhere", L"X:\\elsewhere\\gone.png", L"gone.png"},
      {"a bare name nowhere", L"gone.png", L"gone.png"},
      {"a pipe at the stored path", wpath("stored/pipe.png"), L"pipe.png"},
      {"a pipe beside the drawing", L"X:/elsewhere/pipe2.png", L"pipe2.png"},
      {"a folder beside the drawing", L"X:/elsewhere/dir.png", L"dir.png"},
  };
  for (const Case& c : cases) {
    // A copy, because the call changes its argument and the table is const.
    std::wstring name = c.stored;
    OdDbRasterImage_Dumper::CheckFile(name);
    EXPECT_EQ(name, c.expected) << c.what;
  }
}

TEST(RasterAngles, TheBottomEdgeGivesDegreesFrom0To360) {
  struct Case {
    double ux, uy, degrees;
  };
  // The edge cases are those near zero. (1, -1e-17) is about -6e-16 degrees; adding a full turn to
  // that rounds to 360, but 0 is expected. (1e-31, -1e-31) would be 315 by its direction, yet a
  // vector this short counts as having none and gives 0, as (0, 0) does.
  const Case cases[] = {
      {1, 0, 0}, {0, 1, 90}, {-1, 0, 180}, {0, -1, 270}, {1, -1e-17, 0}, {0, 0, 0}, {1e-31, -1e-31, 0}, {1, 1, 45},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(OdDbRasterImage_Dumper::RasterAngle(c.ux, c.uy), c.degrees, 1e-12) << c.ux << "," << c.uy;
}

TEST_F(RasterFiles, EachEmbeddedImageGetsANewTemporaryFileOfItsOwn) {
  // The zero byte in the middle shows that the data is written by its length and not as a string
  // that ends at the first zero.
  const std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', 0, 1, 2};
  const std::wstring first = OdDbRasterImage_Dumper::WriteTemporaryImage(bytes);
  const std::wstring second = OdDbRasterImage_Dumper::WriteTemporaryImage(bytes);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  for (const std::wstring& file : {first, second}) {
    const std::filesystem::path p(file);
    EXPECT_EQ(p.extension(), ".png");
    // Paths are compared part by part and parent_path has no trailing separator, so the system
    // path must come without one too.
    EXPECT_EQ(p.parent_path(), std::filesystem::path(api_core::GetSystemPath(tvapi::tvTemporaryFiles)));
    std::ifstream in(p, std::ios::binary);
    const std::vector<unsigned char> read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(read, bytes);
    // The mask 077 picks the permission bits of group and others: mode 0600 leaves 0, while 0644
    // would leave 044.
    struct stat info {};
    ASSERT_EQ(::stat(p.c_str(), &info), 0);
    // Readable by its maker alone.
    EXPECT_EQ(info.st_mode & 077, 0u);
    std::filesystem::remove(p);
  }
}

namespace {

std::vector<qvtest::Drawing> imageDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    const std::string& p = d.path;
    // The length is checked first because the subtraction is unsigned and would wrap round for a
    // path shorter than the tail.
    auto ends = [&](const std::string& tail) {
      return p.size() >= tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0;
    };
    return ends("image/images.dxf") || ends("Graz_10km_3m.dxf") || ends("image/viewports.dxf");
  });
}

// The images the block shows, those of the blocks it inserts among them.
int imagesIn(const QVDbBlockTableRecord& block, std::vector<QVDbObjectId>& chain) {
  int images = 0;
  // Stays null if no iterator is made; the loop then does not run and the delete does nothing.
  QVDbBlockTableRecordIterator* it = nullptr;
  block.newIterator(it);
  for (; it && !it->done(); it->step()) {
    QVDbObjectId id;
    it->getEntityId(id);
    QVRxObject* object = id.openObject(QVDB::kForRead);
    if (dynamic_cast<QVDbRasterImage*>(object)) {
      ++images;
    } else if (auto* reference = dynamic_cast<QVDbBlockReference*>(object)) {
      const QVDbObjectId inserted = reference->blockTableRecord();
      // The chain holds the blocks being walked from model space down to here, so a block that
      // inserts itself, directly or through others, is not entered again. As each is taken off
      // after its walk, repeated inserts still count: a block with 2 images inserted 3 times adds
      // 6.
      if (std::find(chain.begin(), chain.end(), inserted) != chain.end())
        continue;
      if (auto* record = dynamic_cast<QVDbBlockTableRecord*>(inserted.openObject(QVDB::kForRead))) {
        chain.push_back(inserted);
        images += imagesIn(*record, chain);
        chain.pop_back();
      }
    }
  }
  delete it;
  return images;
}

// Gives -1 when the drawing does not read or has no model space, which the caller's check for more
// than 0 rejects along with a drawing without images.
int modelSpaceImages(const std::string& file) {
  initApp();
  QVDbDatabase db(false, false);
  if (db.ReadFile(std::wstring(file.begin(), file.end()).c_str(), 1, false, nullptr) != QVDB::eOk)
    return -1;
  auto* model = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForRead));
  if (!model)
    return -1;
  // Model space starts the chain, so a reference back to it is skipped as well.
  std::vector<QVDbObjectId> chain{db.getModelSpaceId()};
  return imagesIn(*model, chain);
}

class ImageDrawings : public imptest::ImportTest, public ::testing::WithParamInterface<qvtest::Drawing> {};

TEST_P(ImageDrawings, EachImageIsOneRasterByItsFileName) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string file = d.fullPath();
  // Counted straight from the drawing, without the converter, so that the two numbers compared at
  // the end are independent.
  const int images = modelSpaceImages(file);
  ASSERT_GT(images, 0);
  int result = -1;
  {
    // The inner scope releases the converter before its output file is read.
    ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
    ASSERT_NO_THROW(result = converter->Convert(std::wstring(file.begin(), file.end()), wpath("out.frw"), 3, true));
  }
  ASSERT_EQ(result, 1);
  int rasters = 0;
  std::stringstream in(readBytes(path("out.frw")));
  for (std::string line; std::getline(in, line);) {
    if (line.find(" Raster U") == std::string::npos)
      continue;
    ++rasters;
    // The image files are not shared: each is passed on by its bare name.
    const std::size_t at = line.find(" file=\"");
    ASSERT_NE(at, std::string::npos) << line;
    // The marker is 7 characters long. With it at 20 and the closing quote at 34, the name starts
    // at 27 and is 34 - 20 - 7 = 7 characters, as in pic.png.
    const std::string name = line.substr(at + 7, line.find('"', at + 7) - at - 7);
    EXPECT_EQ(name.find('/'), std::string::npos) << line;
    EXPECT_EQ(name.find('\\'), std::string::npos) << line;
  }
  EXPECT_EQ(rasters, images);
}

INSTANTIATE_TEST_SUITE_P(Shared, ImageDrawings, ::testing::ValuesIn(imageDrawings()),
                         [](const auto& info) { return info.param.testName(); });

}  // namespace

namespace {

class ClippedImages : public imptest::ConverterTest, public ::testing::WithParamInterface<qvtest::Drawing> {};

TEST_P(ClippedImages, AClipBoundaryIsAClosedContourOfItsPoints) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string file = d.fullPath();
  db_ = std::make_unique<QVDbDatabase>(false, false);
  ASSERT_EQ(db_->ReadFile(std::wstring(file.begin(), file.end()).c_str(), 1, false, nullptr), QVDB::eOk);
  auto* model = dynamic_cast<QVDbBlockTableRecord*>(db_->getModelSpaceId().openObject(QVDB::kForRead));
  ASSERT_NE(model, nullptr);
  OdDbRasterImage_Dumper converter;
  // The converter is used directly here, so it is given its reader, settings and libtool by hand
  // before ClipContour is called.
  converter.Init(static_cast<ACADIFC_GetData*>(reader_), tuning_, reading_);
  converter.libtool = reader_->GetLibtool();
  QVDbBlockTableRecordIterator* it = nullptr;
  model->newIterator(it);
  // Deletes the iterator on every way out, including a failed ASSERT, which returns from the test
  // at once.
  std::unique_ptr<QVDbBlockTableRecordIterator> owned(it);
  int clipped = 0;
  for (; it && !it->done(); it->step()) {
    QVDbObjectId id;
    it->getEntityId(id);
    auto* image = dynamic_cast<OdDbRasterImage*>(open(id));
    if (!image)
      continue;
    const std::unique_ptr<GkCurve> contour = converter.ClipContour(*image, false);
    const QVGePoint2dArray points = image->clipBoundary();
    // Two points are enough for a boundary, since a rectangle can be stored as two opposite
    // corners; with fewer there must be no contour.
    if (!image->isClipped() || image->clipBoundaryType() == OdDbRasterImage::kInvalid || points.size() < 2) {
      EXPECT_FALSE(contour);
      continue;
    }
    ++clipped;
    auto* flat = dynamic_cast<GkContour*>(contour.get());
    ASSERT_NE(flat, nullptr);
    // A polygon gives one segment for each stored point, whereas a rectangle gives its 4 sides
    // even if it is stored as 2 corners.
    const std::size_t expected = image->clipBoundaryType() == OdDbRasterImage::kPoly ? points.size() : 4;
    EXPECT_EQ(flat->GetSegmentsCount(), expected);
    EXPECT_TRUE(flat->StartPoint().DistanceTo(flat->EndPoint()) < 1e-6);
  }
  // Without this the test would pass on a drawing where the loop met no clipped image.
  EXPECT_GT(clipped, 0);
}

// The raster made of a clipped image shows its clip as the image does and
// holds the clip contour, read back from the document.
TEST_P(ClippedImages, TheRasterOfAClippedImageHoldsItsClip) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string file = d.fullPath();
  db_ = std::make_unique<QVDbDatabase>(false, false);
  ASSERT_EQ(db_->ReadFile(std::wstring(file.begin(), file.end()).c_str(), 1, false, nullptr), QVDB::eOk);
  auto* model = dynamic_cast<QVDbBlockTableRecord*>(db_->getModelSpaceId().openObject(QVDB::kForRead));
  ASSERT_NE(model, nullptr);
  QVDbBlockTableRecordIterator* it = nullptr;
  model->newIterator(it);
  std::unique_ptr<QVDbBlockTableRecordIterator> owned(it);
  int clipped = 0;
  for (; it && !it->done(); it->step()) {
    QVDbObjectId id;
    it->getEntityId(id);
    auto* image = dynamic_cast<OdDbRasterImage*>(open(id));
    if (!image)
      continue;
    const tvapi::IAPIObjectPtr made = reader_->ReadEntity(*image, false, true, false);
    ASSERT_TRUE(made);
    // The raster is reached through the descriptor of the API object, which stays held by the
    // pointer above while these raw pointers are in use.
    LtDescriptor* descriptor = LibCECoreFunc::GetObjectDescriptor(made);
    ASSERT_NE(descriptor, nullptr);
    auto* raster = dynamic_cast<MdRaster*>(descriptor->GetMdViewObj());
    ASSERT_NE(raster, nullptr);
    const QVGePoint2dArray points = image->clipBoundary();
    if (!image->isClipped() || image->clipBoundaryType() == OdDbRasterImage::kInvalid || points.size() < 2) {
      EXPECT_EQ(raster->GetClipContour(), nullptr);
      continue;
    }
    ++clipped;
    // The view state and the contour are separate: an image whose clip display is off shows in
    // full but must still keep its contour.
    EXPECT_EQ(raster->GetViewState(),
              image->isSetDisplayOpt(OdDbRasterImage::kClip) ? MdRaster::eClipView : MdRaster::eFullView);
    ASSERT_NE(raster->GetClipContour(), nullptr);
    const std::size_t expected = image->clipBoundaryType() == OdDbRasterImage::kPoly ? points.size() : 4;
    EXPECT_EQ(raster->GetClipContour()->GetContour()->GetSegmentsCount(), expected);
  }
  EXPECT_GT(clipped, 0);
}

// Graz_10km_3m.dxf clips none of its images.
std::vector<qvtest::Drawing> clippedDrawings() {
  // A drawing without clipped images has to be left out, because both tests require at least one.
  std::vector<qvtest::Drawing> found = imageDrawings();
  found.erase(std::remove_if(found.begin(), found.end(),
                             [](const qvtest::Drawing& d) { return d.path.find("Graz") != std::string::npos; }),
              found.end());
  return found;
}

INSTANTIATE_TEST_SUITE_P(Shared, ClippedImages, ::testing::ValuesIn(clippedDrawings()),
                         [](const auto& info) { return info.param.testName(); });

}  // namespace

namespace {

class WipeoutConversion : public imptest::ConverterTest {};

// A wipeout hides what lies under its frame: it becomes a colouring of the
// frame in Tarven's background colour, which hides what lies below it as
// well and which the export writes as a wipeout again.
TEST_F(WipeoutConversion, AWipeoutIsAColouringOfItsFrameInTheBackgroundColour) {
  auto* engineWipeout = new QVDbWipeout;
  QVGeVector2d size(1, 1);
  ASSERT_EQ(engineWipeout->setClipBoundaryToWholeImage(size), QVDB::eOk);
  // The origin and the two edge vectors place the image from (10, 10) to (10 + 30, 10 + 20) = (40,
  // 30), the bounds expected at the end.
  ASSERT_TRUE(engineWipeout->setOrientation(QVGePoint3d(10, 10, 0), QVGeVector3d(30, 0, 0), QVGeVector3d(0, 20, 0)));
  QVGePoint2dArray frame;
  // Clip points are in pixels, and the single pixel of this 1 by 1 image reaches from -0.5 to 0.5
  // both ways, so the frame covers the whole image. The fifth point repeats the first to close the
  // polygon.
  for (const QVGePoint2d& corner : {QVGePoint2d(-0.5, -0.5), QVGePoint2d(0.5, -0.5), QVGePoint2d(0.5, 0.5),
                                    QVGePoint2d(-0.5, 0.5), QVGePoint2d(-0.5, -0.5)})
    frame.push_back(corner);
  ASSERT_EQ(engineWipeout->setClipBoundary(QVDbRasterImage::kPoly, frame), QVDB::eOk);
  engineWipeout->setDisplayOpt(QVDbRasterImage::kClip, true);
  const QVDbObjectId id = add(engineWipeout);
  OdDbEntity* wipeout = open(id);
  ASSERT_NE(wipeout, nullptr);
  OdDbRasterImage_Dumper converter;
  converter.Init(static_cast<ACADIFC_GetData*>(reader_), tuning_, reading_);
  tvapi::IColouringPtr colouring(converter.SetToModel(*wipeout, true));
  ASSERT_TRUE(colouring);
  EXPECT_EQ(colouring->GetColor(), 0xFE000000u);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The bounds are asked of the document for this one object, which shows that the colouring was
  // placed in it at the size of the frame.
  ASSERT_TRUE(tvapi::ITarvenDocument2DPtr(document_)->GetObjectsGabarit({tvapi::ITarvenAPIObjectPtr(colouring)}, x1,
                                                                         y1, x2, y2));
  EXPECT_NEAR(x1, 10, 1e-6);
  EXPECT_NEAR(y1, 10, 1e-6);
  EXPECT_NEAR(x2, 40, 1e-6);
  EXPECT_NEAR(y2, 30, 1e-6);
}

}  // namespace
