// Raster images: the pixel-to-model matrix and the boundary in the drawing
// for each kind of clip, orientation through the definition's size, the DWG
// record by version (the inverted clip from AC1024 on, polygons closed in
// memory, the point count bounded by the data), the DXF groups, the XML
// dump, and the inverted clip kept through older files in the round-trip
// record.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbRasterImage.h>
#include <QV/Db/DbRasterImageDef.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Ge/GeExtents3d.h>

#include "Entities/DbRasterImageDefImpl.h"
#include "Entities/DbRasterImageImpl.h"
#include "Entity/EntityImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/EntityRecords.h"
#include "support/RecordStreams.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

// Keeps the order and any repeated point, so a closing corner given twice in the list stays in the
// array.
QVGePoint2dArray points(std::initializer_list<QVGePoint2d> list) {
  QVGePoint2dArray array;
  for (const QVGePoint2d& point : list)
    array.push_back(point);
  return array;
}

// Turns the array into a standard vector, so that one comparison covers length, order and values
// and a failure prints both lists.
std::vector<QVGePoint3d> asVector(const QVGePoint3dArray& array) {
  return std::vector<QVGePoint3d>(array.begin(), array.end());
}

// Gives the lines behind the first match of the marker. A missing marker yields one line such as
// "<no 100 String ...>", so a comparison fails with the marker's name instead of meeting an empty
// list.
Lines after(const Lines& lines, const std::string& marker) {
  const auto it = std::find(lines.begin(), lines.end(), marker);
  return it == lines.end() ? Lines{"<no " + marker + ">"} : Lines(it + 1, lines.end());
}

class RasterImage : public ::testing::Test {
 protected:
  // Puts the given image, or a new one when the argument is null, into the model space. The check
  // inside is not fatal: the pointer comes back even when adding failed.
  QVDbRasterImage* add(QVDbRasterImage* image = nullptr) {
    if (image == nullptr)
      image = new QVDbRasterImage;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, image, drawing.modelSpace), QVDB::eOk);
    return image;
  }
  // The tests set and read the stored fields through this, past the public setters and the checks
  // those make.
  QVDbRasterImageImpl* impl(QVDbRasterImage* image) { return QVDbRasterImageImpl::getImpl(image); }
  // An image of `width` × `height` pixels at the origin, one unit a pixel.
  QVDbRasterImage* sized(double width, double height) {
    QVDbRasterImage* image = add();
    // Position and pixel vectors keep their defaults: the origin, (1, 0, 0) and (0, 1, 0). Only
    // the size has to be set here.
    impl(image)->m_size = QVGeVector2d(width, height);
    return image;
  }
  QVGePoint3dArray vertices(QVDbRasterImage* image) {
    QVGePoint3dArray result;
    // Asks the implementation object, because the public getVertices() of the image throws a
    // not-implemented error, as the first test checks.
    EXPECT_EQ(impl(image)->getVertices(image, result, true), QVDB::eOk);
    return result;
  }

  qvtest::EntityDrawing drawing;
};

TEST_F(RasterImage, ClassesAndANewImage) {
  QVRxClass* cls = QVDbRasterImage::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->dxfName(), L"IMAGE");
  EXPECT_EQ(cls->xmlName(), L"QvDbRasterImage");
  EXPECT_EQ(cls->appName(), L"ISM");
  EXPECT_EQ(cls->proxyFlags(), 0x807Fu);
  EXPECT_EQ(cls->myParent(), QVDbImage::desc());
  ASSERT_NE(QVDbImage::desc(), nullptr);
  EXPECT_EQ(QVDbImage::desc()->myParent(), QVDbEntity::desc());
  // The abstract parent class can be asked for its description, but creating an object through it
  // must throw with exactly this text.
  EXPECT_EQ(qvtest::thrownText([] { QVDbImage::pseudoConstructor(); }),
            "QVDbImage::pseudoConstructor should be never called!");

  QVDbRasterImage image;
  EXPECT_EQ(image.queryX(QVDbImage::desc()), &image);
  // The expected values below are the defaults that later tests rely on, for example the 3, 50, 50
  // and 0 in the DXF groups.
  QVDbRasterImageImpl* data = impl(&image);
  EXPECT_EQ(data->m_displayOptions, 3);
  EXPECT_EQ(data->m_brightness, 50);
  EXPECT_EQ(data->m_contrast, 50);
  EXPECT_EQ(data->m_fade, 0);
  EXPECT_FALSE(image.isClipped());
  // An image that has no boundary points reports kInvalid as its kind, not a rectangle.
  EXPECT_TRUE(image.clipBoundary().empty());
  EXPECT_EQ(image.clipBoundaryType(), QVDbRasterImage::kInvalid);
  EXPECT_FALSE(image.isSetDisplayOpt(QVDbRasterImage::kClip));
  // These operations exist in the interface but must throw. The name picks the call and also
  // builds the expected text, so the two cannot drift apart; a new name needs its own branch, or
  // it falls through to getVertices().
  for (const char* operation : {"brightness", "imageSize", "reactorId", "setFade", "position", "getVertices"}) {
    const std::string thrown = qvtest::thrownText([&] {
      const std::string name = operation;
      if (name == "brightness")
        image.brightness();
      else if (name == "imageSize")
        image.imageSize();
      else if (name == "reactorId")
        image.reactorId();
      else if (name == "setFade")
        image.setFade(1);
      else if (name == "position")
        image.position();
      else {
        QVGePoint3dArray none;
        image.getVertices(none);
      }
    });
    EXPECT_EQ(thrown, qvtest::notImplementedText(operation));
  }
}

TEST_F(RasterImage, PixelsMapIntoTheDrawing) {
  QVDbRasterImage* image = sized(100, 50);
  // Whole pixel coordinates mean pixel centres and pixel rows run downwards, while the drawing's y
  // runs upwards. In a picture 50 high, pixel (0, 0) lands at x = 0 + 0.5 and y = 50 - 0 - 0.5 =
  // 49.5.
  QVGeMatrix3d matrix;
  ASSERT_EQ(image->getPixelToModelTransform(matrix), QVDB::eOk);
  EXPECT_EQ(matrix * QVGePoint3d(0, 0, 0), QVGePoint3d(0.5, 49.5, 0));
  // The lower left corner of the picture lies half a pixel outside the centre of the last row's
  // first pixel: x = -0.5 + 0.5 = 0 and y = 50 - 49.5 - 0.5 = 0.
  EXPECT_EQ(matrix * QVGePoint3d(-0.5, 49.5, 0), QVGePoint3d(0, 0, 0));
  // Without a clip the boundary is the picture's outline, counter-clockwise from the lower left
  // corner, with the first corner repeated at the end.
  EXPECT_EQ(asVector(vertices(image)), (std::vector<QVGePoint3d>{QVGePoint3d(0, 0, 0), QVGePoint3d(100, 0, 0),
                                                                  QVGePoint3d(100, 50, 0), QVGePoint3d(0, 50, 0),
                                                                  QVGePoint3d(0, 0, 0)}));
  // A placed, scaled picture.
  impl(image)->m_position = QVGePoint3d(10, 20, 5);
  // The vectors span one pixel, not the whole picture. The upper left corner (-0.5, -0.5) is
  // therefore at x = 10 + 0 * 2 = 10, y = 20 + 50 * 3 = 170, and z comes from the position.
  impl(image)->m_u = QVGeVector3d(2, 0, 0);
  impl(image)->m_v = QVGeVector3d(0, 3, 0);
  ASSERT_EQ(image->getPixelToModelTransform(matrix), QVDB::eOk);
  EXPECT_EQ(matrix * QVGePoint3d(-0.5, -0.5, 0), QVGePoint3d(10, 170, 5));
}

TEST_F(RasterImage, OrientationGoesThroughTheDefinitionsSize) {
  auto* definition = new QVDbRasterImageDef;
  QVDbObjectId defId;
  ASSERT_EQ(drawing.db.addAcDbObject(defId, definition), QVDB::eOk);
  // The size is set before the image is linked, because linking takes the size over from the
  // definition.
  QVDbRasterImageDefImpl::getImpl(definition)->m_size = QVGeVector2d(100, 50);
  QVDbRasterImage* image = add();
  // With no definition there is no pixel count to divide by, so the call returns false and must
  // leave the position as it was.
  EXPECT_FALSE(image->setOrientation(QVGePoint3d(1, 2, 3), QVGeVector3d(10, 0, 0), QVGeVector3d(0, 5, 0)));
  EXPECT_EQ(impl(image)->m_position, QVGePoint3d(0, 0, 0));
  ASSERT_EQ(image->setImageDefId(defId), QVDB::eOk);
  // Linking the definition has already filled the image's own size, before any orientation is set.
  EXPECT_EQ(impl(image)->m_size, QVGeVector2d(100, 50));
  ASSERT_TRUE(image->setOrientation(QVGePoint3d(1, 2, 3), QVGeVector3d(10, 0, 0), QVGeVector3d(0, 5, 0)));
  // The caller gives the edges of the whole picture, and the image stores them per pixel: 10 / 100
  // = 0.1 along u and 5 / 50 = 0.1 along v.
  EXPECT_EQ(impl(image)->m_u, QVGeVector3d(0.1, 0, 0));
  EXPECT_EQ(impl(image)->m_v, QVGeVector3d(0, 0.1, 0));
  QVGePoint3d origin;
  QVGeVector3d u;
  QVGeVector3d v;
  // Reading multiplies by the size again, so the caller gets whole edges of 10 and 5 back, not the
  // stored 0.1.
  image->getOrientation(origin, u, v);
  EXPECT_EQ(origin, QVGePoint3d(1, 2, 3));
  EXPECT_EQ(u, QVGeVector3d(10, 0, 0));
  EXPECT_EQ(v, QVGeVector3d(0, 5, 0));
}

TEST_F(RasterImage, ClipBoundariesByKind) {
  QVDbRasterImage* image = sized(100, 50);
  // One point bounds nothing. The call is refused even with an explicit kind, and neither the clip
  // flag nor the boundary may change.
  EXPECT_EQ(image->setClipBoundary(QVDbRasterImage::kRect, points({{1, 1}})), QVDB::eInvalidInput);
  EXPECT_FALSE(image->isClipped());
  EXPECT_TRUE(image->clipBoundary().empty());
  const struct {
    QVGePoint2dArray boundary;
    QVDbRasterImage::ClipBoundaryType type;
  } kinds[] = {{points({{10, 20}, {30, 40}}), QVDbRasterImage::kRect},
               {points({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), QVDbRasterImage::kPoly}};
  for (const auto& k : kinds) {
    // The kind passed in is kInvalid on purpose: the resulting kind has to follow from the points,
    // two giving a rectangle and the closed list of five a polygon.
    EXPECT_EQ(image->setClipBoundary(QVDbRasterImage::kInvalid, k.boundary), QVDB::eOk);
    EXPECT_TRUE(image->isClipped());
    EXPECT_EQ(image->clipBoundaryType(), k.type);
  }
  image->setClipBoundary(QVDbRasterImage::kRect, points({{10, 20}, {30, 40}}));
  // Having a boundary and showing the clip are two separate states; the option must be on for the
  // boundary to shape the vertices.
  image->setDisplayOpt(QVDbRasterImage::kClip, true);
  EXPECT_TRUE(image->isSetDisplayOpt(QVDbRasterImage::kClip));
  QVGeMatrix3d matrix;
  image->getPixelToModelTransform(matrix);
  std::vector<QVGePoint3d> expected;
  // Two opposite corners are stored, and four plus the closing one come out. The walk changes
  // pixel y first, (10, 20) to (10, 40), which is counter-clockwise in the drawing because pixel
  // rows run downwards.
  for (const QVGePoint2d& p : {QVGePoint2d(10, 20), QVGePoint2d(10, 40), QVGePoint2d(30, 40), QVGePoint2d(30, 20),
                               QVGePoint2d(10, 20)})
    expected.push_back(matrix * QVGePoint3d(p.x, p.y, 0));
  EXPECT_EQ(asVector(vertices(image)), expected);
  // Without the clip option the whole picture counts.
  image->setDisplayOpt(QVDbRasterImage::kClip, false);
  // Both the whole picture and the clipped rectangle give five points, so the count alone proves
  // nothing; the corner at x = 100 tells them apart.
  EXPECT_EQ(vertices(image).size(), 5u);
  EXPECT_EQ(vertices(image)[1], QVGePoint3d(100, 0, 0));
  // A polygon gives its points as stored.
  image->setDisplayOpt(QVDbRasterImage::kClip, true);
  image->setClipBoundary(QVDbRasterImage::kPoly, points({{0, 0}, {10, 0}, {10, 10}, {0, 0}}));
  // The list already ends in its first corner, so four points stay four and no second closing
  // point is added.
  EXPECT_EQ(vertices(image).size(), 4u);
  EXPECT_EQ(vertices(image)[1], matrix * QVGePoint3d(10, 0, 0));

  // Differs from the 100 by 50 the image has so far, which shows that the call also replaces the
  // image's size.
  QVGeVector2d size(200, 100);
  ASSERT_EQ(image->setClipBoundaryToWholeImage(size), QVDB::eOk);
  // The inversion is set between two equal calls, so that the second one must be what clears it.
  image->setClipInverted(true);
  ASSERT_EQ(image->setClipBoundaryToWholeImage(size), QVDB::eOk);
  EXPECT_FALSE(image->isClipInverted());
  EXPECT_TRUE(image->isClipped());
  EXPECT_EQ(impl(image)->m_size, QVGeVector2d(200, 100));
  // The rectangle reaches half a pixel beyond the outer pixel centres: from -0.5 to 200 - 0.5 =
  // 199.5 and to 100 - 0.5 = 99.5.
  EXPECT_EQ(std::vector<QVGePoint2d>(image->clipBoundary().begin(), image->clipBoundary().end()),
            (std::vector<QVGePoint2d>{QVGePoint2d(-0.5, -0.5), QVGePoint2d(199.5, 99.5)}));
}

TEST_F(RasterImage, ANewImageClosedWithoutBoundaryGetsTheWholePicture) {
  auto* image = new QVDbRasterImage;
  // The size must be known before close(), since the boundary filled in there is computed from it.
  impl(image)->m_size = QVGeVector2d(4, 2);
  add(image);
  ASSERT_EQ(image->close(), QVDB::eOk);
  // Closing supplies the missing boundary, from -0.5 to 4 - 0.5 = 3.5 and 2 - 0.5 = 1.5.
  EXPECT_EQ(std::vector<QVGePoint2d>(image->clipBoundary().begin(), image->clipBoundary().end()),
            (std::vector<QVGePoint2d>{QVGePoint2d(-0.5, -0.5), QVGePoint2d(3.5, 1.5)}));
  // The boundary filled in on closing covers everything, so it does not count as a clip.
  EXPECT_FALSE(image->isClipped());
}

TEST_F(RasterImage, TheDwgRecordByVersion) {
  auto* definition = new QVDbRasterImageDef;
  QVDbObjectId defId;
  ASSERT_EQ(drawing.db.addAcDbObject(defId, definition), QVDB::eOk);
  // Each boundary goes through the four record versions below. The read column differs from the
  // stored one just for the open polygon, which gains its closing corner.
  const struct {
    const char* what;
    QVGePoint2dArray stored;
    std::vector<QVGePoint2d> read;
  } boundaries[] = {
      {"none", {}, {}},
      {"rectangle", points({{1, 2}, {3, 4}}), {{1, 2}, {3, 4}}},
      {"closed polygon", points({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}), {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}},
      // An open polygon from DXF keeps every corner.
      {"open polygon", points({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}},
  };
  for (const auto& b : boundaries) {
    // The inverted clip enters the record between 27 and 29, so there are two versions on either
    // side of that step.
    for (int version : {21, 27, 29, 33}) {
      SCOPED_TRACE(std::string(b.what) + " " + std::to_string(version));
      QVDbRasterImage* image = add();
      QVDbRasterImageImpl* data = impl(image);
      data->m_classVersion = 0;
      data->m_position = QVGePoint3d(1, 2, 3);
      data->m_u = QVGeVector3d(0.5, 0, 0);
      data->m_v = QVGeVector3d(0, 0.25, 0);
      data->m_size = QVGeVector2d(640, 480);
      // This and the values below differ from a new image's defaults (3, 50, 50, 0), so a field
      // that reading skipped would show up in the copy.
      data->m_displayOptions = 7;
      data->m_clipped = true;
      data->m_brightness = 60;
      data->m_contrast = 70;
      data->m_fade = 10;
      data->m_clipInverted = true;
      data->m_clipBoundary = b.stored;
      data->m_imageDefId = defId;
      // A fresh image takes the data, so nothing in it can stem from the image that was written.
      QVDbRasterImage* back = add();
      bool whole = false;
      ASSERT_EQ(qvtest::copyThroughRecord(drawing, *image, *back, version, &whole), QVDB::eOk);
      EXPECT_TRUE(whole);
      QVDbRasterImageImpl* read = impl(back);
      EXPECT_EQ(read->m_position, QVGePoint3d(1, 2, 3));
      EXPECT_EQ(read->m_u, QVGeVector3d(0.5, 0, 0));
      EXPECT_EQ(read->m_v, QVGeVector3d(0, 0.25, 0));
      EXPECT_EQ(read->m_size, QVGeVector2d(640, 480));
      EXPECT_EQ(read->m_displayOptions, 7);
      EXPECT_TRUE(read->m_clipped);
      EXPECT_EQ(read->m_brightness, 60);
      EXPECT_EQ(read->m_contrast, 70);
      EXPECT_EQ(read->m_fade, 10);
      // Only AC1024 and later records hold the inverted clip.
      EXPECT_EQ(read->m_clipInverted, version > 27);
      // The open square of four corners comes back with five points; the closed one also has five
      // and not six, so the closing corner is not doubled.
      EXPECT_EQ(std::vector<QVGePoint2d>(read->m_clipBoundary.begin(), read->m_clipBoundary.end()), b.read);
      EXPECT_EQ(back->imageDefId(), defId);
    }
  }
}

TEST_F(RasterImage, ADwgPolygonCountBeyondTheDataIsRefused) {
  // A plain entity supplies the common entity fields that precede the image's own data in the
  // record.
  qvtest::TestEntity* common = drawing.addEntity();
  // The same three points follow in both rounds; just the announced count changes, once far too
  // large and once correct.
  for (int count : {100000000, 3}) {
    SCOPED_TRACE(count);
    const qvtest::Record record = qvtest::writeRecord(drawing.db, 29, [&](QVDwgFileSplitStream& s) {
      // From here on the values must stand in the order and with the types in which the image
      // reads them. One value too many or too few shifts everything behind it.
      QVDbEntityImpl::getImpl(common)->dwgOutFields(&s);
      s.WriteInt32(0);
      s.WritePoint3d(QVGePoint3d(0, 0, 0));
      s.WriteVector3d(QVGeVector3d(1, 0, 0));
      s.WriteVector3d(QVGeVector3d(0, 1, 0));
      s.WriteVector2d(QVGeVector2d(8, 8));
      s.WriteInt16(7);
      s.WriteBool(true);
      s.WriteUInt8(50);
      s.WriteUInt8(50);
      s.WriteUInt8(0);
      // The inverted clip flag. It belongs here because the record is written for version 29; a
      // record of version 27 or lower has no such field.
      s.WriteBool(false);
      // Kind 2 is the polygon, and it makes the reader expect a point count next.
      s.WriteInt16(2);
      s.WriteInt32(count);
      // Writes (0, 0), (1, 1) and (2, 4), a polygon left open.
      for (int i = 0; i < 3; ++i)
        s.WritePoint2d(QVGePoint2d(i, i * i));
      s.WriteHardPointerId(QVDbObjectId());
      s.WriteHardOwnershipId(QVDbObjectId());
    });
    QVDbRasterImage* image = add();
    // Drops earlier log lines, so that the message looked for below can come from this read alone.
    qvtest::clearLoggedLines();
    const QVDB::ErrorStatus status = qvtest::readEntityRecord(drawing, record, *image);
    if (count == 3) {
      EXPECT_EQ(status, QVDB::eOk);
      // Three points were written; the fourth is the first corner, added on reading to close the
      // polygon.
      EXPECT_EQ(image->clipBoundary().size(), 4u);
    } else {
      // The count has to be checked against the data left in the record before points are read or
      // room is made for them.
      EXPECT_EQ(status, QVDB::eDwgObjectImproperlyRead);
      EXPECT_TRUE(qvtest::logged("core", "names 100000000 items, more than its data holds"));
    }
  }
}

TEST_F(RasterImage, TheDxfGroupsAndTheXmlDump) {
  QVDbRasterImage* image = add();
  QVDbRasterImageImpl* data = impl(image);
  data->m_position = QVGePoint3d(1, 2, 3);
  data->m_size = QVGeVector2d(8, 4);
  data->m_clipped = true;
  data->m_clipInverted = true;
  data->m_clipBoundary = points({{0, 0}, {4, 0}, {4, 4}, {0, 0}});
  // One version on either side of the inverted clip, which must be missing at 27 and present at
  // 29.
  for (int version : {27, 29}) {
    SCOPED_TRACE(version);
    RecordingDxfFiler dxf;
    dxf.setController(&drawing.controller(version));
    ASSERT_EQ(data->dxfOutFields(&dxf), QVDB::eOk);
    // Order matters as well as content: the comparison covers all lines behind the subclass
    // marker. Unlike the XML dump, the DXF output counts and writes the closing corner, hence 4
    // points in group 91.
    Lines expected{"90 Int32 0",
                   "10 Point3d 1,2,3 p16",
                   "11 Vector3d 1,0,0 p16",
                   "12 Vector3d 0,1,0 p16",
                   "13 Vector2d 8,4",
                   "340 ObjectId null",
                   "70 Int16 3",
                   "280 UInt8 1",
                   "281 UInt8 50",
                   "282 UInt8 50",
                   "283 UInt8 0",
                   "360 ObjectId null",
                   "71 Int16 2",
                   "91 Int32 4",
                   "14 Point2d 0,0",
                   "14 Point2d 4,0",
                   "14 Point2d 4,4",
                   "14 Point2d 0,0"};
    // The inverted clip comes last, behind the points, and older versions must end without it.
    if (version > 27)
      expected.push_back("290 Bool 1");
    EXPECT_EQ(after(dxf.lines(), "100 String AcDbRasterImage"), expected);

    std::vector<DxfItem> groups = qvtest::itemsFrom(dxf, "100 String AcDbRasterImage", true);
    // A further group 71 with value 1 comes after the points. The polygon must still come back
    // with its four points.
    groups.push_back(DxfItem::ofInt(71, 1, "Int16"));
    QVDbRasterImage* back = add();
    RecordingDxfFiler reader(groups);
    reader.setController(&drawing.controller(version));
    ASSERT_EQ(impl(back)->dxfInFields(&reader), QVDB::eOk);
    EXPECT_EQ(impl(back)->m_position, QVGePoint3d(1, 2, 3));
    EXPECT_EQ(impl(back)->m_size, QVGeVector2d(8, 4));
    EXPECT_EQ(back->clipBoundary().size(), 4u);
    // The flag is lost at 27 because no group carried it, not because reading failed.
    EXPECT_EQ(back->isClipInverted(), version > 27);
  }
  // Without the marker nothing is read.
  QVDbRasterImage* untouched = add();
  // Group 280 with value 1 would switch the clip on if it were taken. Behind a foreign marker it
  // must be left alone, and the call still reports success.
  RecordingDxfFiler other({DxfItem::ofText(100, L"Other"), DxfItem::ofInt(280, 1, "UInt8")});
  ASSERT_EQ(impl(untouched)->dxfInFields(&other), QVDB::eOk);
  EXPECT_FALSE(untouched->isClipped());

  qvtest::RecordingXmlFiler xml;
  image->WriteXmlDump(xml);
  const Lines dumped = after(xml.lines(), "WriteSubclassMarker SubclassMarker=QvDbRasterImage code=100");
  // Guards the range below, which reaches up to the sixteenth line behind the marker.
  ASSERT_GE(dumped.size(), 17u);
  // The dump leaves the closing corner out: four points are stored, yet it counts and lists three.
  EXPECT_EQ(Lines(dumped.begin() + 10, dumped.begin() + 16),
            (Lines{"WriteBool ClipInverted=1 code=-1", "WriteUInt16 ClipBoundaryType=2 code=71",
                   "WriteUInt32 NumClipPts=3 code=-1", "WritePoint2d ClipPoint=0,0 code=-1",
                   "WritePoint2d ClipPoint=4,0 code=-1", "WritePoint2d ClipPoint=4,4 code=-1"}));
}

TEST_F(RasterImage, TheInvertedClipRoundTripRecord) {
  const QVGePoint2dArray loaded = points({{0, 0}, {9, 9}});
  const QVGePoint2dArray inverted = points({{1, 1}, {5, 1}, {5, 5}, {1, 1}});
  // Builds a result buffer chain with a 102 name for each section, followed by its points as group
  // 10. The link addresses the place where the next buffer goes, so the first one needs no special
  // case. The caller frees the chain.
  auto chainOf = [](const std::vector<std::pair<const wchar_t*, QVGePoint2dArray>>& sections) {
    resbuf* first = nullptr;
    resbuf** link = &first;
    for (const auto& [name, list] : sections) {
      *link = newRb(102);
      ResBufHelper::setString(*link, QVDB::String(name));
      link = &(*link)->next;
      for (const QVGePoint2d& p : list) {
        *link = newRb(10);
        ResBufHelper::set3DPoint(*link, QVGePoint3d(p.x, p.y, 0));
        link = &(*link)->next;
      }
    }
    return first;
  };
  // The first section holds the inverted boundary, the second the boundary that stood in the file
  // when the record was made. The inverted one applies just if the second still equals what was
  // loaded; otherwise the clip was changed in between and the record is outdated.
  const struct {
    const char* what;
    std::vector<std::pair<const wchar_t*, QVGePoint2dArray>> sections;
    bool applied;
    bool recordStays;
  } cases[] = {
      {"compare equal",
       {{L"ACAD_INVERTEDCLIP_ROUNDTRIP", inverted}, {L"ACAD_INVERTEDCLIP_ROUNDTRIP_COMPARE", loaded}},
       true,
       false},
      {"compare differs",
       {{L"ACAD_INVERTEDCLIP_ROUNDTRIP", inverted}, {L"ACAD_INVERTEDCLIP_ROUNDTRIP_COMPARE", points({{0, 0}})}},
       false,
       false},
      {"another kind of data only", {{L"ACAD_OTHER_ROUNDTRIP", inverted}}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbRasterImage* image = add();
    impl(image)->m_clipBoundary = loaded;
    resbuf* chain = chainOf(c.sections);
    QVDbXrecord* xrecord = image->createXrecord(QVDB::String(L"ACAD_XREC_ROUNDTRIP"), QVDB::kDrcIgnore);
    ASSERT_NE(xrecord, nullptr);
    xrecord->setFromRbChain(*chain);
    relRb(chain);
    // The conversion looks for the record under the name used above, so the record must be in
    // place before this call.
    impl(image)->convertOnLoad(image, QVDB::kDwg, QVDB::kDHL_1015);
    EXPECT_EQ(image->isClipInverted(), c.applied);
    // Four points mean that the inverted boundary replaced the loaded one; two mean that the
    // loaded one was left.
    EXPECT_EQ(image->clipBoundary().size(), c.applied ? 4u : 2u);
    auto* dictionary = dynamic_cast<QVDbDictionary*>(image->extensionDictionary().openObject(QVDB::kForRead));
    // An applied or outdated record is removed, while data of another kind must stay. A missing
    // dictionary counts as removed too.
    EXPECT_EQ(dictionary != nullptr && dictionary->has(QVDB::String(L"ACAD_XREC_ROUNDTRIP")), c.recordStays);
  }
  // Our section without its second marker is no record of ours.
  QVDbRasterImage* image = add();
  resbuf* chain = chainOf({{L"ACAD_INVERTEDCLIP_ROUNDTRIP", inverted}});
  QVDbXrecord* xrecord = image->createXrecord(QVDB::String(L"ACAD_XREC_ROUNDTRIP"), QVDB::kDrcIgnore);
  xrecord->setFromRbChain(*chain);
  relRb(chain);
  // The missing compare section is an error that must be thrown, unlike a compare section with
  // other points, which is dropped quietly.
  EXPECT_NE(qvtest::thrownText([&] { impl(image)->convertOnLoad(image, QVDB::kDwg, QVDB::kDHL_1015); })
                .find("A fatal error occured"),
            std::string::npos);
}

TEST_F(RasterImage, AnInvertedClipSurvivesAnOlderSave) {
  QVDbRasterImage* image = add();
  impl(image)->m_clipBoundary = points({{1, 1}, {5, 1}, {5, 5}, {1, 1}});
  impl(image)->m_clipped = true;
  impl(image)->m_clipInverted = true;
  // Must run before the record is written: it puts the inverted clip into the extension
  // dictionary, because the DWG record of version 25 has no field for it.
  impl(image)->convertOnSave(image, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(25));
  QVDbRasterImage* back = add();
  bool whole = false;
  ASSERT_EQ(qvtest::copyThroughRecord(drawing, *image, *back, 25, &whole), QVDB::eOk);
  EXPECT_TRUE(whole);
  // Shows that the flag did not travel in the entity record, so the check after the conversion
  // proves the round-trip record alone.
  EXPECT_FALSE(back->isClipInverted());
  // The record travels with the image's extension dictionary in a file;
  // here the loaded image gets the one the save made.
  impl(back)->setExtensionDictionaryId(image->extensionDictionary());
  impl(back)->convertOnLoad(back, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(25));
  EXPECT_TRUE(back->isClipInverted());
  EXPECT_EQ(back->clipBoundary().size(), 4u);
  // A newer save writes no record.
  QVDbRasterImage* newer = add();
  impl(newer)->m_clipBoundary = points({{1, 1}, {5, 5}});
  impl(newer)->m_clipInverted = true;
  // A record of this version holds the flag itself, so no extension dictionary may be created for
  // it.
  impl(newer)->convertOnSave(newer, QVDB::kDwg, QVDB::kDHL_1024);
  EXPECT_TRUE(newer->extensionDictionary().isNull());
}

TEST_F(RasterImage, ItNeitherTransformsNorDraws) {
  QVDbRasterImage* image = add();
  qvtest::clearLoggedLines();
  // A real move, so that a position changed in spite of the refusal would differ from the origin.
  QVGeMatrix3d move;
  move.setToTranslation(QVGeVector3d(1, 2, 3));
  EXPECT_EQ(image->transformBy(move), QVDB::eNotApplicable);
  EXPECT_TRUE(qvtest::logged("core", "transformBy() is not implemented in AcDbRasterImage"));
  EXPECT_EQ(impl(image)->m_position, QVGePoint3d(0, 0, 0));
  QVGeExtents3d extents;
  EXPECT_EQ(image->getGeomExtents(extents), QVDB::eInvalidExtents);
}

}  // namespace
