// Image definitions and the raster variables: the file name through the
// host services, the image size from an image or an attached raster image
// object, the image dictionary, the raster variables made from INSUNITS,
// and both objects through DWG, DXF and the XML dump.
#include <QV/Base/Image.h>
#include <QV/Base/ImagePixel.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbRasterImageDef.h>
#include <QV/Db/DbRasterVariables.h>
#include <QV/Logger/Log.h>

#include "Entities/DbRasterImageDefImpl.h"
#include "Entities/DbRasterVariablesImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/DxfLoading.h"
#include "support/EntityDrawing.h"
#include "support/FileObjects.h"
#include "QvTestData.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

// The pictures made with this pixel type have no pixel data; the tests look at their size alone.
const QVImage::ImagePixel kPixel{QVImage::DataModelAttributes::PixelType{}};

// A raster image object of a fixed size and resolution.
class Raster : public QVGiRasterImage {
 public:
  // The resolution is in pixels per unit and the same along both axes; 0 stands for an unknown
  // one.
  Raster(unsigned width, unsigned height, Units units, double perUnit)
      : m_width(width), m_height(height), m_units(units), m_perUnit(perUnit) {}
  unsigned pixelWidth() const override { return m_width; }
  unsigned pixelHeight() const override { return m_height; }
  Units defaultResolution(double& x, double& y) const override {
    x = m_perUnit;
    y = m_perUnit;
    return m_units;
  }

 private:
  unsigned m_width;
  unsigned m_height;
  Units m_units;
  double m_perUnit;
};

// Gives the lines behind the first marker, which cuts off what the base class wrote. A missing
// marker gives one line that names it, so the failed comparison says what was absent instead of
// showing an empty list.
Lines after(const Lines& lines, const std::string& marker) {
  const auto it = std::find(lines.begin(), lines.end(), marker);
  return it == lines.end() ? Lines{"<no " + marker + ">"} : Lines(it + 1, lines.end());
}

class RasterImageDef : public ::testing::Test {
 protected:
  // The services pointer is global and the tests change it, some to the fixture's own object. It
  // has to be put back before that object is destroyed with the fixture, or later tests would use
  // a dangling pointer.
  void SetUp() override { m_previous = qvdbHostApplicationServices(); }
  void TearDown() override { qvdbSetHostApplicationServices(m_previous); }
  template <class T>
  T* add(T* object) {
    // The object is handed to the drawing's database, which is why the tests make it with new and
    // do not delete it. The id is not needed by the callers.
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, object), QVDB::eOk);
    return object;
  }
  QVDbRasterImageDefImpl* impl(QVDbRasterImageDef* definition) { return QVDbRasterImageDefImpl::getImpl(definition); }
  QVDbRasterVariablesImpl* impl(QVDbRasterVariables* variables) { return QVDbRasterVariablesImpl::getImpl(variables); }

  qvtest::EntityDrawing drawing;
  QVDbHostApplicationServices services;
  QVDbHostApplicationServices* m_previous = nullptr;
};

TEST_F(RasterImageDef, ClassesAndANewDefinition) {
  const struct {
    QVRxClass* cls;
    const wchar_t* name;
    const wchar_t* dxf;
    const wchar_t* xml;
  } classes[] = {{QVDbRasterImageDef::desc(), L"AcDbRasterImageDef", L"IMAGEDEF", L"QvDbRasterImageDef"},
                 {QVDbRasterVariables::desc(), L"AcDbRasterVariables", L"RASTERVARIABLES", L"QvDbRasterVariables"}};
  // The table holds the names in which the two classes differ; application name, proxy flags,
  // version and parent are the same for both.
  for (const auto& c : classes) {
    ASSERT_NE(c.cls, nullptr);
    EXPECT_EQ(c.cls->name(), c.name);
    EXPECT_EQ(c.cls->dxfName(), c.dxf);
    EXPECT_EQ(c.cls->xmlName(), c.xml);
    EXPECT_EQ(c.cls->appName(), L"ISM");
    EXPECT_EQ(c.cls->proxyFlags(), 0x8000);
    EXPECT_EQ(c.cls->getClassVersion(nullptr), 21);
    EXPECT_EQ(c.cls->myParent(), QVDbObject::desc());
  }
  // This definition belongs to no database. It starts with a size of 1 by 1, not 0 by 0, an empty
  // name and no image.
  QVDbRasterImageDef definition;
  EXPECT_EQ(definition.isA(), QVDbRasterImageDef::desc());
  EXPECT_EQ(definition.queryX(QVDbRasterImageDef::desc()), &definition);
  EXPECT_EQ(definition.size(), QVGeVector2d(1, 1));
  EXPECT_EQ(std::wstring(definition.sourceFileName()), L"");
  EXPECT_EQ(definition.getImage(true), nullptr);
  EXPECT_FALSE(definition.isLoaded());
  // The load succeeds although no file name is set, so the loaded flag alone does not tell that an
  // image is there.
  EXPECT_EQ(definition.load(false), QVDB::eOk);
  EXPECT_TRUE(definition.isLoaded());
}

TEST_F(RasterImageDef, TheSourceNameIsLookedUpThroughTheHostServices) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "qv_rasterdef_picture.png";
  // The content is no real PNG: the lookup needs the file to exist, not to be readable as a
  // picture.
  std::ofstream(file) << "x";
  const QVDB::String present(file.wstring().c_str());
  const QVDB::String missing(L"/nowhere/qv-missing-picture.png");
  const struct {
    const char* what;
    bool services;
    // A reference to one of the two strings above, which outlive the table; the pointer in the
    // last column leads into the same strings.
    const QVDB::String& name;
    QVDB::ErrorStatus status;
    const wchar_t* active;
  } cases[] = {{"found", true, present, QVDB::eOk, present.c_str()},
               {"not found", true, missing, QVDB::eFileAccessErr, L""},
               {"no services", false, missing, QVDB::eOk, missing.c_str()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // With services the name is searched for, and a failure leaves the active name empty. With
    // none there is nothing to search with, so the name becomes active as given and the status is
    // eOk, even for a file that does not exist.
    qvdbSetHostApplicationServices(c.services ? &services : nullptr);
    auto* definition = add(new QVDbRasterImageDef);
    EXPECT_EQ(definition->setSourceFileName(c.name.c_str()), c.status);
    EXPECT_EQ(std::wstring(definition->sourceFileName()), c.active);
    // The drawing keeps the name as given, found or not.
    EXPECT_EQ(impl(definition)->storedFileName(), c.name);
    // The DXF output must carry the stored name. In the "not found" case the active name is empty,
    // yet group 1 still holds /nowhere/qv-missing-picture.png.
    RecordingDxfFiler dxf;
    ASSERT_EQ(impl(definition)->dxfOutFields(&dxf), QVDB::eOk);
    const Lines groups = after(dxf.lines(), "100 String AcDbRasterImageDef");
    // The name is the second group behind the marker, after the class version, so two lines must
    // exist before the index is used.
    ASSERT_GE(groups.size(), 2u);
    EXPECT_EQ(groups[1], "1 String " + Log::wconv(c.name.c_str()));
  }
  std::filesystem::remove(file);
}

TEST_F(RasterImageDef, AnImageIsTakenOnce) {
  QVDbRasterImageDef definition;
  const QVImage::Image picture(QVImage::Size(640, 480), nullptr, kPixel, {});
  // Taking the image sets the size from it and marks the definition as loaded, without a file.
  EXPECT_EQ(definition.setImage(&picture, nullptr, false), QVDB::eOk);
  EXPECT_EQ(definition.size(), QVGeVector2d(640, 480));
  EXPECT_TRUE(definition.isLoaded());
  const QVImage::Image other(QVImage::Size(10, 10), nullptr, kPixel, {});
  // A second image is refused and the first one's size stays, 640 by 480 and not 10 by 10.
  EXPECT_EQ(definition.setImage(&other, nullptr, false), QVDB::eNotNewlyCreated);
  EXPECT_EQ(definition.size(), QVGeVector2d(640, 480));
  // A file-read descriptor is not implemented, after the image is taken.
  QVDbRasterImageDef described;
  int token = 0;
  // The pointer leads to an int, not to a descriptor. It works as a non-null argument and must not
  // be dereferenced.
  const auto* descriptor = reinterpret_cast<const QVImage::FileReadDescriptor*>(&token);
  EXPECT_EQ(qvtest::thrownText([&] { described.setImage(&other, descriptor, false); }),
            qvtest::notImplementedText("setImage"));
  // The size is already the new image's, which shows that the exception came after the image was
  // taken.
  EXPECT_EQ(described.size(), QVGeVector2d(10, 10));
}

TEST_F(RasterImageDef, AnAttachedRasterImageGivesSizeAndPixelSize) {
  const struct {
    const char* what;
    Raster raster;
    // With a resolution the pixel size is in millimetres: 100 pixels per inch give 25.4 / 100 =
    // 0.254. Without one it is 1 divided by the width, for both axes: a width of 200 gives 0.005
    // whatever the height, and a width of 4 gives 0.25 even though a unit is set. A width of 0
    // gives 0, not a division by zero.
    QVGeVector2d pixelSize;
    int units;
  } cases[] = {{"inches", Raster(100, 50, QVGiRasterImage::kInch, 100), QVGeVector2d(0.254, 0.254), 5},
               {"no unit", Raster(200, 10, QVGiRasterImage::kNone, 0), QVGeVector2d(0.005, 0.005), 0},
               {"unit but no resolution", Raster(4, 10, QVGiRasterImage::kMeter, 0), QVGeVector2d(0.25, 0.25), 3},
               {"no width", Raster(0, 10, QVGiRasterImage::kNone, 0), QVGeVector2d(0, 0), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbRasterImageDef definition;
    // The setter takes a pointer to a non-const object, hence the cast. The raster is a member of
    // the table, so the definition may point to it but must not delete it.
    impl(&definition)->setImage(const_cast<Raster*>(&c.raster));
    EXPECT_EQ(definition.getImage(false), &c.raster);
    EXPECT_TRUE(definition.isLoaded());
    EXPECT_EQ(definition.size(), QVGeVector2d(c.raster.pixelWidth(), c.raster.pixelHeight()));
    // The pixel size comes from a division, so it is compared with a small tolerance; the
    // whole-number sizes above are compared exactly.
    EXPECT_NEAR(impl(&definition)->m_pixelSize.x, c.pixelSize.x, 1e-15);
    EXPECT_NEAR(impl(&definition)->m_pixelSize.y, c.pixelSize.y, 1e-15);
    EXPECT_EQ(impl(&definition)->m_resolutionUnits, c.units);
    // A new active name lets the object go.
    impl(&definition)->setActiveFileName(L"other.png");
    // The check comes last in the round, when the pointer to the table's raster is no longer held.
    EXPECT_EQ(definition.getImage(false), nullptr);
  }
}

TEST_F(RasterImageDef, TheImageDictionaryIsMadeOnce) {
  QVDbObjectId id;
  // Without a database the call returns an error status and does not fall back on a working
  // database.
  EXPECT_EQ(QVDbRasterImageDef::createImageDictionary(nullptr, id), QVDB::eNoDatabase);
  ASSERT_EQ(QVDbRasterImageDef::createImageDictionary(&drawing.db, id), QVDB::eOk);
  ASSERT_FALSE(id.isNull());
  QVDbObjectId entry;
  // The new dictionary has to be entered in the root dictionary under this key, where the next
  // call finds it.
  ASSERT_EQ(drawing.root->getAt(L"ACAD_IMAGE_DICT", entry), QVDB::eOk);
  EXPECT_EQ(entry, id);
  EXPECT_NE(dynamic_cast<QVDbDictionary*>(id.openObject(QVDB::kForRead)), nullptr);
  QVDbObjectId again;
  // The second call is no error: it returns eOk and the id of the dictionary that is already
  // there.
  ASSERT_EQ(QVDbRasterImageDef::createImageDictionary(&drawing.db, again), QVDB::eOk);
  EXPECT_EQ(again, id);
}

TEST_F(RasterImageDef, RasterVariablesTakeTheirUnitFromInsunits) {
  // Indexed by the INSUNITS value. Inches, 1, become 5; feet, 2, become 6; millimetres, 4, become
  // 1. Both 0 and 21 give 0, the value for no unit. The loop's upper bound must stay in step with
  // the length of this table.
  const int units[] = {0, 5, 6, 8, 1, 2, 3, 4, 9, 10, 7, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 0};
  for (int insunits = 0; insunits <= 21; ++insunits) {
    // A new database for each value, because the variables are made on the first opening and the
    // same object is returned afterwards, as the last check of the loop shows.
    qvtest::EntityDrawing fresh;
    fresh.db.setInsunits(static_cast<QVDB::UnitsValue>(insunits));
    QVDbRasterVariables* variables = QVDbRasterVariables::openRasterVariables(QVDB::kForRead, &fresh.db);
    ASSERT_NE(variables, nullptr) << insunits;
    EXPECT_EQ(impl(variables)->m_userScale, units[insunits]) << insunits;
    EXPECT_EQ(impl(variables)->m_imageFrame, 1);
    EXPECT_EQ(impl(variables)->m_imageQuality, 1);
    EXPECT_EQ(QVDbRasterVariables::openRasterVariables(QVDB::kForWrite, &fresh.db), variables);
  }
  // Without a database, the working database of the services, if any.
  qvdbSetHostApplicationServices(nullptr);
  // Three steps are tested: no services and services without a working database both give null,
  // and a working database gives its variables.
  EXPECT_EQ(QVDbRasterVariables::openRasterVariables(QVDB::kForRead), nullptr);
  qvdbSetHostApplicationServices(&services);
  EXPECT_EQ(QVDbRasterVariables::openRasterVariables(QVDB::kForRead), nullptr);
  services.setWorkingDatabase(&drawing.db);
  QVDbRasterVariables* working = QVDbRasterVariables::openRasterVariables(QVDB::kForRead);
  ASSERT_NE(working, nullptr);
  EXPECT_EQ(working->database(), &drawing.db);
  // The variables belong to the drawing's database, so the pointer can still be used below after
  // the services have let that database go.
  services.setWorkingDatabase(nullptr);

  // An invalid value is refused and the old one stays, 1 here; the next call shows that a valid
  // one is taken.
  EXPECT_EQ(working->setImageFrame(QVDbRasterVariables::kImageFrameInvalid), QVDB::eInvalidInput);
  EXPECT_EQ(impl(working)->m_imageFrame, 1);
  EXPECT_EQ(working->setImageFrame(QVDbRasterVariables::kImageFrameOff), QVDB::eOk);
  EXPECT_EQ(impl(working)->m_imageFrame, 0);
}

TEST_F(RasterImageDef, ADefinitionKeepsEveryFieldThroughDwgDxfAndXml) {
  auto* definition = add(new QVDbRasterImageDef);
  QVDbRasterImageDefImpl* data = impl(definition);
  // The values differ from those of a new definition and mostly from one another, also between x
  // and y, so a field that is skipped or swapped shows up.
  data->m_classVersion = 7;
  data->m_size = QVGeVector2d(640, 480);
  data->m_pixelSize = QVGeVector2d(0.25, 0.5);
  data->m_resolutionUnits = 5;
  data->m_loaded = true;
  data->setStoredFileName(QVDB::String(L"pictures/plan.png"), &drawing.db, true);
  // The active name is made different from the stored one, so the outputs below show which of the
  // two is written.
  data->setActiveFileName(L"/data/pictures/plan.png");

  {
    RecordingDwgFiler writer;
    ASSERT_EQ(definition->dwgOutFields(&writer), QVDB::eOk);
    // The reader plays back the very items the writer recorded. None may remain: a leftover would
    // mean that reading and writing disagree about the fields.
    RecordingDwgFiler reader(writer.items());
    auto* back = add(new QVDbRasterImageDef);
    ASSERT_EQ(back->dwgInFields(&reader), QVDB::eOk);
    EXPECT_EQ(reader.remaining(), 0u);
    EXPECT_EQ(impl(back)->m_classVersion, 7);
    EXPECT_EQ(back->size(), QVGeVector2d(640, 480));
    EXPECT_EQ(impl(back)->m_pixelSize, QVGeVector2d(0.25, 0.5));
    EXPECT_EQ(impl(back)->m_resolutionUnits, 5);
    EXPECT_TRUE(back->isLoaded());
    EXPECT_EQ(impl(back)->storedFileName(), L"pictures/plan.png");
    // Where the file was found is not filed: the stored name comes back.
    EXPECT_EQ(std::wstring(back->sourceFileName()), L"pictures/plan.png");
  }

  RecordingDxfFiler dxf;
  ASSERT_EQ(definition->dxfOutFields(&dxf), QVDB::eOk);
  // The whole list is compared, so the order of the groups and an extra group matter too, not just
  // the values.
  EXPECT_EQ(after(dxf.lines(), "100 String AcDbRasterImageDef"),
            (Lines{"90 Int32 7", "1 String pictures/plan.png", "10 Vector2d 640,480", "11 Vector2d 0.25,0.5",
                   "280 Int8 1", "281 Int8 5"}));
  std::vector<DxfItem> groups = qvtest::itemsFrom(dxf, "100 String AcDbRasterImageDef", true);
  // The definition writes no group 999. With this group at the end, the read still has to return
  // eOk and keep the fields before it.
  groups.push_back(DxfItem::ofInt(999, 1));
  auto* back = add(new QVDbRasterImageDef);
  RecordingDxfFiler reader(groups);
  ASSERT_EQ(back->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(impl(back)->m_classVersion, 7);
  EXPECT_EQ(back->size(), QVGeVector2d(640, 480));
  EXPECT_EQ(impl(back)->m_pixelSize, QVGeVector2d(0.25, 0.5));
  EXPECT_EQ(impl(back)->m_resolutionUnits, 5);
  EXPECT_TRUE(back->isLoaded());
  // As after the DWG read, the active name is now the stored one; /data/pictures/plan.png was not
  // written.
  EXPECT_EQ(std::wstring(back->sourceFileName()), L"pictures/plan.png");
  // Without the marker nothing is read.
  auto* untouched = add(new QVDbRasterImageDef);
  // The name group is there, but under another class's marker. The read returns eOk and must not
  // take x.png as the file name.
  RecordingDxfFiler other({DxfItem::ofText(100, L"Other"), DxfItem::ofText(1, L"x.png")});
  ASSERT_EQ(untouched->dxfInFields(&other), QVDB::eOk);
  EXPECT_EQ(std::wstring(untouched->sourceFileName()), L"");

  qvtest::RecordingXmlFiler xml;
  definition->WriteXmlDump(xml);
  // The dump shows the stored name as well, and gives each value the code that it has in DXF.
  EXPECT_EQ(after(xml.lines(), "WriteSubclassMarker SubclassMarker=QvDbRasterImageDef code=100"),
            (Lines{"WriteInt32 ClassVersion=7 code=90", "WriteString FilePath=pictures/plan.png code=1",
                   "WriteVector2d Size=640,480 code=10", "WriteVector2d PixelSize=0.25,0.5 code=11",
                   "WriteBool ImageLoaded=1 code=280", "WriteUInt8 ResolutionUnits=5 code=281"}));
}

TEST_F(RasterImageDef, RasterVariablesKeepTheirValuesThroughDwgDxfAndXml) {
  auto* variables = add(new QVDbRasterVariables);
  impl(variables)->m_classVersion = 3;
  // These setters store 2 for the frame, 0 for the quality and 6 for the unit, the numbers
  // expected in the outputs below.
  variables->setImageFrame(QVDbRasterVariables::kImageFrameBelow);
  variables->setImageQuality(QVDbRasterVariables::kImageQualityDraft);
  variables->setUserScale(QVGiRasterImage::kFoot);
  RecordingDwgFiler writer;
  ASSERT_EQ(variables->dwgOutFields(&writer), QVDB::eOk);
  const Lines lines = writer.lines();
  // The last four items are the class's own: version, frame, quality and unit, in that order. What
  // comes before them belongs to the base class and is not compared.
  EXPECT_EQ(Lines(lines.end() - 4, lines.end()), (Lines{"Int32 3", "Int16 2", "Int16 0", "Int16 6"}));
  RecordingDwgFiler reader(writer.items());
  auto* back = add(new QVDbRasterVariables);
  ASSERT_EQ(back->dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(impl(back)->m_classVersion, 3);
  EXPECT_EQ(impl(back)->m_imageFrame, 2);
  EXPECT_EQ(impl(back)->m_imageQuality, 0);
  EXPECT_EQ(impl(back)->m_userScale, 6);

  RecordingDxfFiler dxf;
  ASSERT_EQ(variables->dxfOutFields(&dxf), QVDB::eOk);
  // The order is the same as in DWG, with the group codes 90, 70, 71 and 72.
  EXPECT_EQ(after(dxf.lines(), "100 String AcDbRasterVariables"),
            (Lines{"90 Int32 3", "70 Int16 2", "71 Int16 0", "72 Int16 6"}));
  auto* fromDxf = add(new QVDbRasterVariables);
  RecordingDxfFiler dxfReader(qvtest::itemsFrom(dxf, "100 String AcDbRasterVariables", true));
  ASSERT_EQ(fromDxf->dxfInFields(&dxfReader), QVDB::eOk);
  EXPECT_EQ(impl(fromDxf)->m_imageFrame, 2);
  EXPECT_EQ(impl(fromDxf)->m_userScale, 6);

  qvtest::RecordingXmlFiler xml;
  variables->WriteXmlDump(xml);
  // Unlike the entries of an image definition, these have no group code, which the dump shows as
  // -1.
  EXPECT_EQ(after(xml.lines(), "WriteSubclassMarker SubclassMarker=QvDbRasterVariables code=100"),
            (Lines{"WriteInt32 ClassVersion=3 code=-1", "WriteInt16 DisplayFrame=2 code=-1",
                   "WriteInt16 DisplayQuality=0 code=-1", "WriteInt16 Units=6 code=-1"}));
}

// Files before AC1021 keep a path's characters outside the drawing's code
// page as "\U+" escapes: the definition read from them names the file the
// drawing named, whatever the version saved.
TEST(RasterImageDefFiles, APathOutsideTheCodePageComesBackFromEverySavedVersion) {
  // There is no fixture here, so the test registers the classes itself before it makes a database.
  qvtest::registerObjectClasses();
  // The Greek letters follow directly after a backslash of the path. In an escaped file that
  // backslash stands right before the one that starts "\U+03A3", and the read must keep the first
  // while it decodes the second.
  const std::wstring path = L"Z:\\plans\\\u03A3\u03C7\u03AD\u03B4\u03B9\u03BF-2.jpg";
  // The first three versions are older than AC1021 and take the way through the escapes; 33 does
  // not. All of them must give the same path.
  for (const int version : {21, 23, 25, 33}) {
    SCOPED_TRACE(version);
    QVDbDatabase db(true, true);
    QVDbObjectId images;
    ASSERT_EQ(QVDbRasterImageDef::createImageDictionary(&db, images), QVDB::eOk);
    auto* dictionary = dynamic_cast<QVDbDictionary*>(images.openObject(QVDB::kForWrite));
    ASSERT_NE(dictionary, nullptr);
    auto* definition = new QVDbRasterImageDef;
    // Sets the stored name directly, so no search for the file takes place; the path need not
    // exist.
    QVDbRasterImageDefImpl::getImpl(definition)->setStoredFileName(QVDB::String(path.c_str()), &db, true);
    // The dictionary takes the definition in and gives back its id, whose handle finds the
    // definition in the copy.
    const QVDbObjectId id = dictionary->setAt(L"plan", definition);
    // The dictionary was opened for writing and is closed before the database is saved.
    dictionary->close();
    qvtest::TempFile file(".dwg");
    ASSERT_EQ(db.saveAs(file.widePath().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(version), nullptr),
              QVDB::eOk);
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(file.widePath().c_str()), QVDB::eOk);
    // The search goes by handle, so the definition must keep its handle through the save.
    auto* back = dynamic_cast<QVDbRasterImageDef*>(qvtest::fileObjectOf(copy, static_cast<std::uint64_t>(id.handle())));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::wstring(QVDbRasterImageDefImpl::getImpl(back)->storedFileName().c_str()), path);
  }
}

}  // namespace

namespace {

// The image definition of an AC1027 DXF file of the shared drawings, its
// path made one outside every code page (as a newer program writes it, in
// UTF-8), saved in every form and read back: each file gives the path back
// as the drawing names it. DXF files before AC1021 write it with "\U+"
// escapes, which the read of the definition decodes.
TEST(RasterImageDefFiles, ASharedDrawingsPathOutsideTheCodePageComesBackFromEverySaveForm) {
  // The drawing is described by hand, since the test depends on what this one file contains.
  qvtest::Drawing d;
  d.folder = "ezdxf";
  d.path = "examples_dxf/image/viewports.dxf";
  QV_REQUIRE_DRAWING(d);
  qvtest::registerObjectClasses();
  const std::wstring path = L"Z:\\plans\\\u03A3\u03C7\u03AD\u03B4\u03B9\u03BF-2.jpg";
  // Binary mode keeps the line ends as they are, so the path is the one thing that changes in the
  // text.
  std::ifstream in(d.fullPath(), std::ios::binary);
  // The parentheses around the first iterator are needed: without them the line would declare a
  // function instead of a string.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string shared = ".\\image1.jpg";
  const size_t at = text.find(shared);
  // Stops the test if the drawing no longer names this picture; otherwise the replacement below
  // would have no valid position.
  ASSERT_NE(at, std::string::npos);
  text.replace(at, shared.size(), Log::wconv(path));
  // The changed text goes into a temporary file, and the shared drawing stays as it is.
  qvtest::TempFile drawing(".dxf");
  drawing.write(text);
  QVDbDatabase db(false, true);
  ASSERT_EQ(db.ReadFile(drawing.widePath().c_str()), QVDB::eOk);
  QVDbObjectId images;
  // The drawing already has an image dictionary with one entry, so this call serves to find it,
  // not to make a new one.
  ASSERT_EQ(QVDbRasterImageDef::createImageDictionary(&db, images), QVDB::eOk);
  auto* dictionary = dynamic_cast<QVDbDictionary*>(images.openObject(QVDB::kForRead));
  ASSERT_NE(dictionary, nullptr);
  // With exactly one entry, the iterator's first position is the definition that was changed
  // above.
  ASSERT_EQ(dictionary->numEntries(), 1u);
  std::unique_ptr<QVDbDictionaryIterator> entry(dictionary->newIterator());
  const auto handle = static_cast<std::uint64_t>(entry->objectId().handle());
  // Looks the definition up by the handle taken from the first read. A missing one gives a text
  // that cannot equal the path, so the comparison fails with a readable message and not on a null
  // pointer.
  const auto pathOf = [handle](QVDbDatabase& in) {
    auto* definition = dynamic_cast<QVDbRasterImageDef*>(qvtest::fileObjectOf(in, handle));
    return definition != nullptr ? std::wstring(QVDbRasterImageDefImpl::getImpl(definition)->storedFileName().c_str())
                                 : std::wstring(L"(no definition)");
  };
  // Checks the first read before the loop, so that a failure further down points to a save or to
  // the read of its file.
  ASSERT_EQ(pathOf(db), path);
  // The versions to save, as DWG and as DXF; 27 is tried as DXF alone.
  const struct {
    bool dxf;
    int version;
  } forms[] = {{false, 21}, {false, 23}, {false, 25}, {false, 29}, {false, 31}, {false, 33}, {true, 21},
               {true, 23},  {true, 25},  {true, 27},  {true, 29},  {true, 31},  {true, 33}};
  for (const auto& form : forms) {
    SCOPED_TRACE(std::string(form.dxf ? "DXF " : "DWG ") + std::to_string(form.version));
    qvtest::TempFile file(form.dxf ? ".dxf" : ".dwg");
    const auto version = static_cast<QVDB::AcDbDwgVersion>(form.version);
    // Each form is saved from the same database, not from the last copy, so an error in one does
    // not carry over to the next. It also means that a save which altered the path in memory would
    // show in the forms after it.
    ASSERT_EQ(form.dxf ? db.dxfOut(file.widePath().c_str(), 16, version)
                       : db.saveAs(file.widePath().c_str(), false, version, nullptr),
              QVDB::eOk);
    // Versions below 27 are those before AC1021. The text searched for is Z:\plans\\U+03A3: the
    // path's own backslash, then the escape of its first Greek letter. Reading the path back would
    // not prove this, since it succeeds however the file spells the letters.
    if (form.dxf && form.version < 27) {
      EXPECT_NE(file.read().find("Z:\\plans\\\\U+03A3"), std::string::npos) << "the path is written escaped";
    }
    // A new database for each file, so the path found can come from that file alone.
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(file.widePath().c_str()), QVDB::eOk);
    EXPECT_EQ(pathOf(copy), path);
  }
}

}  // namespace
