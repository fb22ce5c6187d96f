// The geographic map image: a class that start-up leaves unregistered, whose
// own operations and filing all report that they are not implemented, while
// what it keeps of the raster image works.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbGeoMap.h>

#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace {

TEST(GeoMap, StartUpLeavesTheClassUnregistered) {
  // Registers the object classes, the raster image among them but not the map; the two ASSERTs
  // below hold that state fast before the test changes it.
  qvtest::registerObjectClasses();
  ASSERT_NE(QVDbRasterImage::desc(), nullptr);
  ASSERT_EQ(QVDbGeoMap::desc(), nullptr);
  QVDbGeoMap map;
  // A map can be made without its class, but then it has none to report. The raster image's class
  // does not answer for it either, although the map derives from it in C++.
  EXPECT_EQ(map.isA(), nullptr);
  EXPECT_EQ(map.queryX(QVDbRasterImage::desc()), nullptr);
  QVDbGeoMap::rxInit();
  QVRxClass* cls = QVDbGeoMap::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->dxfName(), L"GEOMAPIMAGE");
  EXPECT_EQ(cls->appName(), L"AcGeolocationObj");
  EXPECT_EQ(cls->getClassVersion(nullptr), 31);
  EXPECT_EQ(cls->myParent(), QVDbRasterImage::desc());
  // The map made before rxInit() now finds its class and its parent, since the description is
  // looked up at each call.
  EXPECT_EQ(map.queryX(cls), &map);
  EXPECT_EQ(map.queryX(QVDbRasterImage::desc()), &map);
  // The description is shared by the whole process, so it is taken back here; the unregistered
  // state that other tests start from depends on it.
  QVDbGeoMap::rxUninit();
  EXPECT_EQ(QVDbGeoMap::desc(), nullptr);
}

TEST(GeoMap, ItsOwnOperationsAreNotImplemented) {
  qvtest::registerObjectClasses();
  QVDbGeoMap map;
  // Both filers are empty, so an operation that tried to read before it refused would not have
  // anything to find.
  qvtest::RecordingDwgFiler dwg;
  qvtest::RecordingDxfFiler dxf;
  QVGePoint3dArray vertices;
  // Each row pairs a call with the method name its message must carry. The functions are only
  // stored here and run one by one in the loop, so one failing row does not hide the others.
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"LOD", [&] { map.LOD(); }},
      {"dwgInFields", [&] { map.dwgInFields(&dwg); }},
      {"dwgOutFields", [&] { map.dwgOutFields(&dwg); }},
      {"dxfInFields", [&] { map.dxfInFields(&dxf); }},
      {"dxfOutFields", [&] { map.dxfOutFields(&dxf); }},
      {"bottomLeftPt", [&] { map.bottomLeftPt(); }},
      {"updateMapImage", [&] { map.updateMapImage(); }},
      {"isOutOfDate", [&] { map.isOutOfDate(); }},
      {"getImageVertices", [&] { map.getImageVertices(vertices); }},
      {"clipBoundary", [&] { map.clipBoundary(); }},
      {"imageDefId", [&] { map.imageDefId(); }},
      {"setFade", [&] { map.setFade(3); }},
  };
  for (const auto& [name, call] : operations)
    EXPECT_EQ(qvtest::thrownText(call), std::string("The method ") + name + " is not implemented.");
  // What the raster image keeps works.
  EXPECT_EQ(map.clipBoundaryType(), QVDbRasterImage::kInvalid);
  // Set and read back without a class or a database; this state belongs to the raster image, not
  // to the map.
  map.setDisplayOpt(QVDbRasterImage::kClip, true);
  EXPECT_TRUE(map.isSetDisplayOpt(QVDbRasterImage::kClip));
}

}  // namespace
