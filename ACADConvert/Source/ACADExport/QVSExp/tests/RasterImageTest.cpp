// Rasters: an IMAGE with its IMAGEDEF sized by the image's resolution; an
// embedded image saved as a PNG beside the exported drawing.
#include "support/DrawingTables.h"
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpDocument.h"
#include "ExpItems/ExpSampleItemFactory.h"
#include "ExpItems/ExpSampleItemRasterImage.h"
#include "ExpTarvenConverter.h"

#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbDictionary.h>
#include <QV/Wrapper/OdDbRasterImage.h>
#include <QV/Wrapper/OdDbRasterImageDef.h>
#include <QvLogCapture.h>
#include <QvPython.h>
#include <QvTestData.h>
#include <gmk/GkContour.h>
#include <gmk/GkLine.h>
#include <gmk/Math.h>
#include <tarven/MdGeoContour.h>
#include <tarven/MdRaster.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using exportcore::ExportCoreTest;
using exportcore::NewDrawing;
using exportcore::PlainSettings;
namespace fs = std::filesystem;

// Writes a PNG of that size, at that resolution (none when 0).
void makePng(const fs::path& file, int width, int height, int dpi) {
  // Pillow writes a resolution into the PNG only when it is given one, so 0 leaves the file
  // without any. The word is printed after the save, so a script that fails earlier does not give
  // the expected output.
  const char* script = R"(
import sys
from PIL import Image
w, h, dpi = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
img = Image.new('RGB', (w, h), (200, 30, 40))
if dpi:
    img.save(sys.argv[1], dpi=(dpi, dpi))
else:
    img.save(sys.argv[1])
print('made')
)";
  // A failed ASSERT leaves only this function; the calling test goes on without the image.
  ASSERT_EQ(qvtest::pythonOutput(script, {file.string(), std::to_string(width), std::to_string(height),
                                          std::to_string(dpi)}),
            std::vector<std::string>{"made"});
}

bool pngcheckPasses(const fs::path& file) {
  // The exit status decides; the text is collected but not looked at.
  std::string out;
  return qvtest::run("pngcheck -q " + qvtest::quote(file.string()), &out) == 0;
}

// Writes rasters one by one into the model space of a new drawing and reads back the images found
// there. raster() places an object in the view, write() sends it through the item factory, and
// images() lists what the space holds. The space is not emptied within a test, so the image just
// written is the last in the list.
class RasterImages : public ExportCoreTest {
 protected:
  void SetUp() override {
    ExportCoreTest::SetUp();
    tdoc = newDocument(tvapi::tvDocumentFragment);
    view = viewsOf(tdoc)->GetItem(0);
    container = tvapi::IDrawingContainerPtr(view);
    drawing = std::make_unique<NewDrawing>();
    document = std::make_unique<ExpDocument>(L"", settings, drawing->db);
    space = OdDbBlockTableRecord::cast(drawing->db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    // The number in an embedded image's file name comes from this global, so the first one in each
    // test is plan_0.png.
    counters::embeded_raster_image::value = 0;
    // Names of embedded images are formed from this static path, which places their files in the
    // test's own folder.
    ExpTarvenConverter::m_strDestFile = path("plan.dxf").wstring();
  }
  void TearDown() override {
    ExpTarvenConverter::m_strDestFile.clear();
    // The space and the document belong to the drawing's database, so they are let go before the
    // drawing itself.
    space = OdDbBlockTableRecordPtr();
    document.reset();
    drawing.reset();
    ExportCoreTest::TearDown();
  }
  tvapi::IRasterPtr raster(const fs::path& file, double x, double y, double angle, double scale, bool flipped,
                           bool embedded, double width = 0, double height = 0) {
    tvapi::IRasterPtr made = container->GetRasters()->Add();
    made->SetPlacement(x, y, angle, flipped);
    made->SetScale(scale);
    // Zero for both means that the drawing states no size of its own.
    made->SetSize(width, height);
    made->SetFileName(file.wstring());
    made->SetEmbedded(embedded);
    tvapi::IDrawingObjectPtr(made)->Update();
    return made;
  }
  bool write(const tvapi::IRasterPtr& object) {
    // The factory's item is owned here and deleted when the write is over.
    std::unique_ptr<ExpEntityItemBase> item(ExpSampleItemFactory::CreateInstance(
        tvapi::IAPIObjectPtr(object), document.get(), document.get(), document.get(), document.get(), false,
        ExpLACParam::olc_End, ExpColor(false), 1.0, OdDbMText::kTopLeft));
    // The cast also gives null when there is no item at all. As EXPECT does not stop the test, the
    // return below checks the pointer once more.
    EXPECT_TRUE(dynamic_cast<ExpSampleItemRasterImage*>(item.get()));
    OdDbDatabasePtr db = drawing->db;
    return item && item->WriteItem(db, space);
  }
  std::vector<OdDbRasterImagePtr> images() const {
    std::vector<OdDbRasterImagePtr> found;
    // The cast yields null for entities of other types, which are left out.
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (OdDbRasterImagePtr image = OdDbRasterImage::cast(it->entity()))
        found.push_back(image);
    return found;
  }
  static std::wstring sourceOf(const OdDbRasterImagePtr& image) {
    // The image entity holds only the id of its definition; the path is kept in the definition.
    return OdDbRasterImageDef::cast(image->imageDefId().safeOpenObject())->sourceFileName().c_str();
  }

  PlainSettings settings{ExpDXFDWGSettingsBase::st_DXF};
  tvapi::ITarvenDocumentPtr tdoc;
  tvapi::IViewPtr view;
  tvapi::IDrawingContainerPtr container;
  std::unique_ptr<NewDrawing> drawing;
  std::unique_ptr<ExpDocument> document;
  OdDbBlockTableRecordPtr space;
};

TEST(RasterImageRules, EmbeddedImageNamesReplaceOnlyTheFilesOwnExtension) {
  const struct {
    const wchar_t* destination;
    const wchar_t* first;
    const wchar_t* second;
  } cases[] = {
      {L"/out/plan.dwg", L"/out/plan_0.png", L"/out/plan_1.png"},
      {L"/out/plan", L"/out/plan_0.png", L"/out/plan_1.png"},
      // A dot in a folder's name is no extension.
      {L"/out/v1.2/plan", L"/out/v1.2/plan_0.png", L"/out/v1.2/plan_1.png"},
      {L"/out/v1.2/plan.v3.dxf", L"/out/v1.2/plan.v3_0.png", L"/out/v1.2/plan.v3_1.png"},
      {L"plan.dxf", L"plan_0.png", L"plan_1.png"},
  };
  for (const auto& c : cases) {
    // Both statics are set anew for each case, since the name depends on the destination and on
    // the count.
    ExpTarvenConverter::m_strDestFile = c.destination;
    counters::embeded_raster_image::value = 0;
    EXPECT_EQ(ExpSampleItemRasterImage::GetInPlaceFileName(), c.first);
    // Each call uses up a number, so the same call gives the next name. In plan.v3.dxf only the
    // last extension goes, which leaves plan.v3_0.png and plan.v3_1.png.
    EXPECT_EQ(ExpSampleItemRasterImage::GetInPlaceFileName(), c.second);
  }
  // A plain TEST has no fixture to clear the static path for the tests that follow.
  ExpTarvenConverter::m_strDestFile.clear();
}

using RasterConversions = ExportCoreTest;

TEST_F(RasterConversions, ASecondConversionNumbersItsImagesFromZero) {
  ExpConverterPtr converter = ExpTarvenConverter::GetConverter();
  ExpDXFDWGSettingsBase params(ExpDXFDWGSettingsBase::st_DXF);
  // Set once for both conversions: the second still forms its names from it.
  ExpTarvenConverter::m_strDestFile = L"/out/plan.dxf";
  converter->PrepareConversion(params);
  EXPECT_EQ(ExpSampleItemRasterImage::GetInPlaceFileName(), L"/out/plan_0.png");
  EXPECT_EQ(ExpSampleItemRasterImage::GetInPlaceFileName(), L"/out/plan_1.png");
  converter->CompleteConversion();
  converter->PrepareConversion(params);
  // Two numbers were used up by the first conversion, so a count that ran on would give plan_2.png
  // here.
  EXPECT_EQ(ExpSampleItemRasterImage::GetInPlaceFileName(), L"/out/plan_0.png");
  converter->CompleteConversion();
  ExpTarvenConverter::m_strDestFile.clear();
}

TEST_F(RasterImages, AxesTakeTheirLengthFromTheResolutionAndTurnWithTheAngle) {
  const fs::path file = path("photo.png");
  // 254 dots an inch are 10 a millimetre, so 1000 by 500 pixels measure 100 by 50.
  makePng(file, 1000, 500, 254);
  const struct {
    double angle, scale;
    bool flipped;
    // u runs along the image's width and v along its height, each as long as that edge. A turn of
    // 90 degrees takes u from (100, 0) to (0, 100) and v from (0, 50) to (-50, 0); a scale of 2
    // doubles both; a flip reverses v alone.
    double ux, uy, vx, vy;
  } cases[] = {
      {0, 1, false, 100, 0, 0, 50},  {90, 1, false, 0, 100, -50, 0}, {0, 2, false, 200, 0, 0, 100},
      {0, 1, true, 100, 0, 0, -50},  {180, 1, false, -100, 0, 0, -50},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(write(raster(file, 10, 20, c.angle, c.scale, c.flipped, false))) << c.angle;
    // Images of earlier cases are still in the space, so the newest is taken.
    OdDbRasterImagePtr image = images().back();
    QVGePoint3d origin;
    QVGeVector3d u, v;
    image->getOrientation(origin, u, v);
    SCOPED_TRACE(testing::Message() << "angle " << c.angle << " scale " << c.scale << " flipped " << c.flipped);
    // The insertion point stays the same in all cases: neither turn, scale nor flip moves it.
    EXPECT_NEAR(origin.x, 10, 1e-9);
    EXPECT_NEAR(origin.y, 20, 1e-9);
    EXPECT_NEAR(u.x, c.ux, 1e-9);
    EXPECT_NEAR(u.y, c.uy, 1e-9);
    EXPECT_NEAR(v.x, c.vx, 1e-9);
    EXPECT_NEAR(v.y, c.vy, 1e-9);
    EXPECT_EQ(sourceOf(image), file.wstring());
    for (auto option : {OdDbRasterImage::kShow, OdDbRasterImage::kClip, OdDbRasterImage::kTransparent,
                        OdDbRasterImage::kShowUnAligned})
      EXPECT_TRUE(image->isSetDisplayOpt(option));
  }
}

TEST_F(RasterImages, AnImageWithoutResolutionIsShownAtTheDesktops) {
  const fs::path file = path("plain.png");
  // With no resolution in the file, 96 dots an inch are assumed: 96 pixels make one inch, 25.4 mm,
  // and 48 make 12.7 mm.
  makePng(file, 96, 48, 0);
  ASSERT_TRUE(write(raster(file, 0, 0, 0, 1, false, false)));
  QVGePoint3d origin;
  QVGeVector3d u, v;
  images().back()->getOrientation(origin, u, v);
  EXPECT_NEAR(u.x, 25.4, 1e-9);
  EXPECT_NEAR(v.y, 12.7, 1e-9);
}

TEST_F(RasterImages, DefinitionsAreSharedByPathNotByFileName) {
  fs::create_directories(path("a"));
  fs::create_directories(path("b"));
  // The two files share a name but not a folder or a size, so taking one for the other would show
  // the wrong picture.
  makePng(path("a") / "same.png", 10, 10, 100);
  makePng(path("b") / "same.png", 20, 20, 100);
  ASSERT_TRUE(write(raster(path("a") / "same.png", 0, 0, 0, 1, false, false)));
  ASSERT_TRUE(write(raster(path("b") / "same.png", 0, 0, 0, 1, false, false)));
  // The first file again at another place: a new image entity, but no new definition.
  ASSERT_TRUE(write(raster(path("a") / "same.png", 5, 5, 0, 1, false, false)));
  const std::vector<OdDbRasterImagePtr> all = images();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_NE(all[0]->imageDefId(), all[1]->imageDefId());
  EXPECT_EQ(all[0]->imageDefId(), all[2]->imageDefId());
  EXPECT_EQ(sourceOf(all[0]), (path("a") / "same.png").wstring());
  EXPECT_EQ(sourceOf(all[1]), (path("b") / "same.png").wstring());
  // Keyed by the file's name, the second numbered: no folder of this
  // machine's in the keys.
  OdDbDictionaryPtr dictionary =
      OdDbDictionary::cast(OdDbRasterImageDef::createImageDictionary(drawing->db.get()).safeOpenObject());
  ASSERT_TRUE(dictionary);
  // Three images but two entries, since the first and the third share one.
  EXPECT_EQ(dictionary->numEntries(), 2u);
  EXPECT_EQ(dictionary->getAt(OdString(L"same")), all[0]->imageDefId());
  EXPECT_EQ(dictionary->getAt(OdString(L"same_2")), all[1]->imageDefId());
}

TEST_F(RasterImages, EmbeddedImagesAreSavedBesideTheDrawingInTurn) {
  const fs::path file = path("source.png");
  // At 10 pixels a millimetre, 40 by 30 pixels give the 4 by 3 checked at the end.
  makePng(file, 40, 30, 254);
  // One source embedded twice is saved twice: unlike linked files, each embedded image gets a file
  // and a definition of its own.
  ASSERT_TRUE(write(raster(file, 0, 0, 0, 1, false, true)));
  ASSERT_TRUE(write(raster(file, 0, 0, 0, 1, false, true)));
  const std::vector<OdDbRasterImagePtr> all = images();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(sourceOf(all[0]), path("plan_0.png").wstring());
  EXPECT_EQ(sourceOf(all[1]), path("plan_1.png").wstring());
  EXPECT_TRUE(pngcheckPasses(path("plan_0.png")));
  EXPECT_TRUE(pngcheckPasses(path("plan_1.png")));
  QVGePoint3d origin;
  QVGeVector3d u, v;
  all[0]->getOrientation(origin, u, v);
  EXPECT_NEAR(u.x, 4, 1e-6);
  EXPECT_NEAR(v.y, 3, 1e-6);
}

TEST_F(RasterImages, EmbeddedImagesAreNeverWrittenThroughALinkOrIntoAnotherKindOfFile) {
  const fs::path file = path("source.png");
  makePng(file, 4, 4, 254);
  const fs::path victim = path("victim.txt");
  // The text tells later whether anything was written through the link.
  std::ofstream(victim) << "keep";
  const struct {
    const char* what;
    // Puts an obstacle at the very path the embedded image is about to take.
    std::function<void(const fs::path&)> make;
    bool written;
  } cases[] = {
      {"link to a file", [&](const fs::path& p) { fs::create_symlink(victim, p); }, false},
      {"dangling link", [&](const fs::path& p) { fs::create_symlink(path("nowhere.png"), p); }, false},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, false},
      {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false},
      // A re-export overwrites its own image.
      {"regular file", [](const fs::path& p) { std::ofstream(p) << "old"; }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without the reset, later cases would aim at plan_1.png and so on, and miss the obstacle.
    counters::embeded_raster_image::value = 0;
    const fs::path target = path("plan_0.png");
    c.make(target);
    const std::size_t before = images().size();
    // A refused image has to report failure and leave no entity behind. For the fifo it must also
    // return: nobody reads from it, so a plain open for writing would wait without end.
    EXPECT_EQ(write(raster(file, 0, 0, 0, 1, false, true)), c.written);
    EXPECT_EQ(images().size(), before + (c.written ? 1 : 0));
    // A write that followed the first link would change this file, and one that followed the
    // dangling link would create nowhere.png.
    EXPECT_EQ(readBytes(victim), "keep");
    EXPECT_FALSE(fs::exists(path("nowhere.png")));
    if (c.written) {
      EXPECT_TRUE(pngcheckPasses(target));
    }
    // Removes a link itself rather than what it points to, and a folder as well, so the next case
    // finds the path free.
    fs::remove_all(target);
  }
}

// An image of no size from its pixels (none to read, or no scale) keeps its
// place and turn, and goes at the size the drawing shows it: a readable
// image at its own size, a clipped one as far as its clip reaches, else the
// host's empty frame; an unreadable one of a size the drawing gives it (a
// clip or not) at that size. Each is logged.
TEST_F(RasterImages, AnImageOfNoSizeKeepsItsPlaceAtTheSizeTheDrawingShows) {
  const fs::path readable = path("readable.png");
  // Its own size is 10 by 5 mm: 100 by 50 pixels at 10 a millimetre.
  makePng(readable, 100, 50, 254);
  const double frame = MdRaster::kEmptyFrame;
  const struct {
    const char* what;
    const char* file;
    double angle, scale;
    bool clipped;
    // The size the drawing gives, zero for none. It counts only when the file can't be read: the
    // readable image given 70 by 30 still goes at 10 by 5, while the missing one given 100 by 50
    // takes that.
    double givenWidth, givenHeight;
    double width, height;
  } cases[] = {
      {"unreadable, no scale", "missing.png", 30, 0, false, 0, 0, frame, frame},
      {"unreadable, scaled", "missing.png", 0, 2, false, 0, 0, frame, frame},
      {"readable, no scale", "readable.png", 90, 0, false, 0, 0, 10, 5},
      {"readable, no scale, a size given", "readable.png", 0, 0, false, 70, 30, 10, 5},
      {"unreadable, clipped", "gone.png", 0, 0, true, 0, 0, 6, 4},
      {"unreadable, a size given", "missing.png", 30, 0, false, 100, 50, 100, 50},
      {"unreadable, clipped, a size given", "gone.png", 0, 0, true, 100, 50, 100, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, so that the line looked for at the end was logged by this one.
    qvtest::clearLoggedLines();
    tvapi::IRasterPtr made = raster(path(c.file), 1, 2, c.angle, c.scale, false, false, c.givenWidth, c.givenHeight);
    if (c.clipped) {
      // A closed rectangle from (2, 3) to (7, 6). The image is placed at (1, 2), so the clip
      // reaches 7 - 1 = 6 across and 6 - 2 = 4 up, the size expected when no other is given.
      auto* contour = new GkContour(new GkLineSegment({2, 3}, {7, 3}));
      contour->AddSegment(new GkLineSegment({7, 3}, {7, 6}));
      contour->AddSegment(new GkLineSegment({7, 6}, {2, 6}));
      contour->AddSegment(new GkLineSegment({2, 6}, {2, 3}));
      contour->SetClosed(true);
      // The clip is set on the core object behind the API object, and it needs both the clipped
      // view state and the contour.
      MdRaster* core = const_cast<MdRaster*>(TarvenObject_cast<MdRaster>(tvapi::ITarvenAPIObjectPtr(made)));
      ASSERT_TRUE(core);
      core->SetViewState(MdRaster::eClipView);
      core->SetClipContour(new MdGeoContour(contour, WsStyleId(1)));
    }
    ASSERT_TRUE(write(made));
    QVGePoint3d origin;
    QVGeVector3d u, v;
    images().back()->getOrientation(origin, u, v);
    EXPECT_NEAR(origin.x, 1, 1e-9);
    EXPECT_NEAR(origin.y, 2, 1e-9);
    const double a = c.angle * Math::DEGRAD;
    // The edges are the expected width and height turned by the angle. For 30 degrees and 100 by
    // 50, u is (86.603, 50) and v is (-25, 43.301).
    EXPECT_NEAR(u.x, std::cos(a) * c.width, 1e-6);
    EXPECT_NEAR(u.y, std::sin(a) * c.width, 1e-6);
    EXPECT_NEAR(v.x, -std::sin(a) * c.height, 1e-6);
    EXPECT_NEAR(v.y, std::cos(a) * c.height, 1e-6);
    EXPECT_TRUE(qvtest::logged("export", "the drawing shows")) << ::testing::PrintToString(qvtest::loggedLines());
  }
  // An image of a size of its own is not logged.
  qvtest::clearLoggedLines();
  ASSERT_TRUE(write(raster(readable, 0, 0, 0, 1, false, false)));
  EXPECT_FALSE(qvtest::logged("export", "raster"));
}

// The images of a real drawing whose image files are not there keep their
// insertion points and turns, with a size, for an outside reader.
TEST_F(RasterConversions, TheImagesOfARealDrawingKeepTheirPlaces) {
  const fs::path drawing = fs::path(qvtest::drawingsDir()) / "ezdxf/examples_dxf/image/images.dxf";
  if (!fs::exists(drawing)) {
    // A missing test drawing is a failure on the build server but merely skips the test on other
    // machines.
    if (qvtest::underCi())
      FAIL() << "missing " << drawing;
    GTEST_SKIP() << "missing " << drawing;
  }
  QV_REQUIRE_EZDXF();
  const auto host = [&](const std::string& arguments) {
    const std::string command = "env TVHOST_ROOT='" + path("hostroot").string() + "' '" + TVHOST_PROGRAM + "' " +
                                arguments + " > '" + path("host.log").string() + "' 2>&1";
    const int raw = std::system(command.c_str());
    // A host ended by a signal has no exit code and gives -1, which no check takes for success.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  const fs::path imported = path("images.frw");
  ASSERT_EQ(host("import '" + drawing.string() + "' '" + imported.string() + "'"), 0) << readBytes(path("host.log"));
  // Prints the audit's error count, then the insertion point, turn and presence of a size for each
  // image. u_pixel spans one pixel, so it is multiplied by the pixel count to get the whole edge.
  // The size itself is not printed, because it need not match the source when the image files are
  // missing.
  const char* script = R"(
import sys, math, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
for e in doc.modelspace().query('IMAGE'):
    u = e.dxf.u_pixel * e.dxf.image_size.x
    v = e.dxf.v_pixel * e.dxf.image_size.y
    print('%.3f %.3f %.1f %s' % (e.dxf.insert.x, e.dxf.insert.y, math.degrees(math.atan2(u.y, u.x)) % 360,
                                 'sized' if u.magnitude > 0 and v.magnitude > 0 else 'no size'))
)";
  const std::vector<std::string> source = qvtest::pythonOutput(script, qvtest::quote(drawing.string()));
  ASSERT_EQ(source.size(), 60u);  // the audit's line and 59 images
  for (const char* name : {"images.dxf", "images.dwg"}) {
    SCOPED_TRACE(name);
    const fs::path target = path(name);
    ASSERT_EQ(host("export '" + imported.string() + "' '" + target.string() + "' --plugin '" + QVSEXPORT_PLUGIN + "'"),
              0)
        << readBytes(path("host.log"));
    fs::path dxf = target;
    // The script reads DXF, so a DWG is first saved again as DXF by the dump program, and that
    // copy is compared.
    if (target.extension() == ".dwg") {
      dxf = path("images-again.dxf");
      std::string read;
      qvtest::run(std::string("'") + QVDUMP_PROGRAM + "' '" + target.string() + "' --save '" + dxf.string() + "'",
                  &read);
      ASSERT_NE(read.find("save status: eOk"), std::string::npos) << read;
    }
    // The whole output has to match the source drawing's, the audit's count and the order of the
    // images included.
    EXPECT_EQ(qvtest::pythonOutput(script, qvtest::quote(dxf.string())), source);
  }
}

TEST_F(RasterImages, AnOutsideReaderFindsTheImageItsDefinitionAndThePixelSize) {
  QV_REQUIRE_EZDXF();
  const fs::path linked = path("linked.png");
  // 1000 by 500 pixels at 100 an inch are 10 by 5 inches, or 254 by 127 mm.
  makePng(linked, 1000, 500, 100);
  ASSERT_TRUE(write(raster(linked, 10, 20, 0, 1, false, false)));
  // The same picture embedded and turned by 90 degrees: its edges should read (0, 254) and (-127,
  // 0), and its file should be the saved copy.
  ASSERT_TRUE(write(raster(linked, 10, 20, 90, 1, false, true)));
  const fs::path out = path("plan.dxf");
  drawing->db->writeFile(OdString(out.wstring().c_str()), OdDb::kDxf, OdDb::kDHL_1027);
  // Only the last part of each file name is printed, so the expected lines do not depend on the
  // test's folder.
  const char* script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
for e in doc.modelspace():
    d = e.image_def
    w, h = e.dxf.image_size.x, e.dxf.image_size.y
    u, v = e.dxf.u_pixel * w, e.dxf.v_pixel * h
    print(e.dxftype(), d.dxftype(), d.dxf.filename.split('/')[-1], '%g %g' % (w, h),
          '%.2f %.2f' % (e.dxf.insert.x, e.dxf.insert.y), '%.2f %.2f' % (u.x, u.y), '%.2f %.2f' % (v.x, v.y))
)";
  const std::vector<std::string> lines = qvtest::pythonOutput(script, qvtest::quote(out.string()));
  // 100 dpi as a PNG states it (3937 dots a metre) is 99.9998 dpi.
  const std::vector<std::string> expected = {"errors 0",
                                             "IMAGE IMAGEDEF linked.png 1000 500 10.00 20.00 254.00 0.00 0.00 127.00",
                                             "IMAGE IMAGEDEF plan_0.png 1000 500 10.00 20.00 0.00 254.00 -127.00 0.00"};
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(pngcheckPasses(path("plan_0.png")));
}

// The main job: a saved Tarven drawing with a linked and an embedded raster,
// exported by the host as built.
TEST_F(RasterConversions, TheHostExportsRastersWithTheEmbeddedImageBesideTheDrawing) {
  QV_REQUIRE_EZDXF();
  const fs::path image = path("scan.png");
  // At 10 pixels a millimetre this is 30 by 20 mm, the size expected of both images.
  makePng(image, 300, 200, 254);
  tvapi::ITarvenDocumentPtr doc = newDocument(tvapi::tvDocumentDrawing);
  tvapi::IDrawingContainerPtr container{viewsOf(doc)->GetItem(0)};
  // First the linked raster at x = 0, then the embedded one at x = 50; the expected lines follow
  // this order.
  for (bool embedded : {false, true}) {
    tvapi::IRasterPtr raster = container->GetRasters()->Add();
    raster->SetPlacement(embedded ? 50 : 0, 0, 0, false);
    raster->SetScale(1);
    raster->SetFileName(image.wstring());
    raster->SetEmbedded(embedded);
    tvapi::IDrawingObjectPtr(raster)->Update();
  }
  const fs::path source = path("rasters.frw");
  ASSERT_TRUE(doc->SaveAs(source.wstring()));
  // The dot in the folder's name must not be taken for the start of an extension when the embedded
  // image is named.
  const fs::path target = path("out.v1") / "rasters.dxf";
  fs::create_directories(target.parent_path());
  // The host gets a root of its own inside the test's folder, and its output goes to a log that is
  // shown if the export fails.
  const std::string command = "env TVHOST_ROOT='" + path("hostroot").string() + "' '" + TVHOST_PROGRAM +
                              "' export '" + source.string() + "' '" + target.string() + "' --plugin '" +
                              QVSEXPORT_PLUGIN + "' > '" + path("host.log").string() + "' 2>&1";
  const int raw = std::system(command.c_str());
  // The exit code has a meaning only if the process ended by itself, so that is asked first.
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << readBytes(path("host.log"));
  const fs::path saved = path("out.v1") / "rasters_0.png";
  EXPECT_TRUE(pngcheckPasses(saved));
  // Neither raster is turned, so the x of u and the y of v are the full width and height. The
  // whole path is printed to show that the linked image keeps its source while the embedded one
  // points to the saved copy.
  const char* script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
for e in doc.modelspace():
    print(e.dxftype(), e.image_def.dxf.filename, '%g %g' % (e.dxf.u_pixel.x * e.dxf.image_size.x, e.dxf.v_pixel.y * e.dxf.image_size.y))
)";
  const std::vector<std::string> expected = {"errors 0", "IMAGE " + image.string() + " 30 20",
                                             "IMAGE " + saved.string() + " 30 20"};
  EXPECT_EQ(qvtest::pythonOutput(script, qvtest::quote(target.string())), expected);

  // The same as a DWG: our reader finds both images, and its DXF is clean.
  const fs::path dwg = path("out.v1") / "rasters.dwg";
  const std::string again = "env TVHOST_ROOT='" + path("hostroot").string() + "' '" + TVHOST_PROGRAM +
                            "' export '" + source.string() + "' '" + dwg.string() + "' --plugin '" +
                            QVSEXPORT_PLUGIN + "' > '" + path("host.log").string() + "' 2>&1";
  const int rawDwg = std::system(again.c_str());
  ASSERT_TRUE(WIFEXITED(rawDwg) && WEXITSTATUS(rawDwg) == 0) << readBytes(path("host.log"));
  // The DWG has the same base name as the DXF, so its export writes to the same rasters_0.png
  // again.
  EXPECT_TRUE(pngcheckPasses(path("out.v1") / "rasters_0.png"));
  const fs::path resaved = path("resaved.dxf");
  std::string read;
  qvtest::run(std::string("'") + QVDUMP_PROGRAM + "' '" + dwg.string() + "' --save '" + resaved.string() + "'",
              &read);
  EXPECT_NE(read.find("save status: eOk"), std::string::npos) << read;
  // The spaces are part of the text searched for, so the dump's column layout matters here as much
  // as the count of 2.
  EXPECT_NE(read.find("AcDbRasterImage                  2"), std::string::npos) << read;
  const std::vector<std::string> fromDwg = {"errors 0", "IMAGE " + image.string() + " 30 20",
                                            "IMAGE " + (path("out.v1") / "rasters_0.png").string() + " 30 20"};
  EXPECT_EQ(qvtest::pythonOutput(script, qvtest::quote(resaved.string())), fromDwg);
}

}  // namespace
