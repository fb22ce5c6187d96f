// The underlay reference's frame: a class that nothing registers, whose
// constructor refuses to make objects from the registry and whose every
// accessor says it is not implemented, naming itself, without logging.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbUnderlayReference.h>

#include "QvLogCapture.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Registration outlives a single test, so this one goes through the whole cycle in order:
// unregistered, registered, refused a second time, and unregistered again at the end.
TEST(UnderlayReference, ItIsRegisteredOnlyWhenAskedAndOnlyOnce) {
  qvtest::registerObjectClasses();
  EXPECT_EQ(QVDbUnderlayReference::desc(), nullptr);
  QVDbUnderlayReference reference;
  // An object can be built without its class being registered, but it then has no class, and
  // queryX finds nothing even for the entity base.
  EXPECT_EQ(reference.isA(), nullptr);
  EXPECT_EQ(reference.queryX(QVDbEntity::desc()), nullptr);

  QVDbUnderlayReference::rxInit();
  QVRxClass* cls = QVDbUnderlayReference::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), L"AcDbUnderlayReference");
  EXPECT_EQ(cls->dxfName(), L"UNDERLAYREFERENCE");
  EXPECT_EQ(cls->appName(), L"ObjectDBX Classes");
  EXPECT_EQ(cls->proxyFlags(), 1153u);
  EXPECT_EQ(getDwgType(cls), 0);
  // The object was built before rxInit and answers now, so the class is looked up at the time of
  // the call and not stored in the object at construction.
  EXPECT_EQ(reference.queryX(cls), &reference);
  // The second registration throws and leaves the first in place, as cls is still used right after
  // it.
  EXPECT_EQ(qvtest::thrownText([] { QVDbUnderlayReference::rxInit(); }), "Double insert in classMap");
  // The registry makes objects through the pseudo constructor, which throws here, although the
  // plain constructor above works.
  EXPECT_EQ(qvtest::thrownText([&] { cls->create(); }),
            "QVDbUnderlayReference::pseudoConstructor should be never called!");
  // Restores the state the test began with; without it the null check at the top would fail if the
  // test ran again in the same process.
  QVDbUnderlayReference::rxUninit();
  EXPECT_EQ(QVDbUnderlayReference::desc(), nullptr);
}

TEST(UnderlayReference, EveryAccessorNamesItselfAsNotImplemented) {
  QVDbUnderlayReference r;
  // Only width and height need it, as the argument they would fill.
  double value = 0.0;
  // Each name is paired with a call and goes into the expected text, so fade must give "The method
  // fade() is not implemented." The lambdas capture r and value by reference and must run while
  // both are in scope.
  const std::vector<std::pair<const char*, std::function<void()>>> accessors = {
      {"clipBoundary", [&] { r.clipBoundary(); }},
      {"setClipBoundary", [&] { r.setClipBoundary(QVGePoint2dArray()); }},
      {"isClipped", [&] { r.isClipped(); }},
      {"setIsClipped", [&] { r.setIsClipped(true); }},
      {"isClipInverted", [&] { r.isClipInverted(); }},
      {"setClipInverted", [&] { r.setClipInverted(true); }},
      {"generateClipBoundaryFromPline", [&] { r.generateClipBoundaryFromPline(QVDbObjectId()); }},
      {"contrast", [&] { r.contrast(); }},
      {"setContrast", [&] { r.setContrast(50); }},
      {"contrastDefault", [&] { r.contrastDefault(); }},
      {"contrastLowerLimit", [&] { r.contrastLowerLimit(); }},
      {"contrastUpperLimit", [&] { r.contrastUpperLimit(); }},
      {"fade", [&] { r.fade(); }},
      {"setFade", [&] { r.setFade(25); }},
      {"fadeDefault", [&] { r.fadeDefault(); }},
      {"fadeLowerLimit", [&] { r.fadeLowerLimit(); }},
      {"fadeUpperLimit", [&] { r.fadeUpperLimit(); }},
      {"definitionId", [&] { r.definitionId(); }},
      {"setDefinitionId", [&] { r.setDefinitionId(QVDbObjectId()); }},
      {"underlayLayerCount", [&] { r.underlayLayerCount(); }},
      {"position", [&] { r.position(); }},
      {"setPosition", [&] { r.setPosition(QVGePoint3d()); }},
      {"normal", [&] { r.normal(); }},
      {"setNormal", [&] { r.setNormal(QVGeVector3d()); }},
      {"rotation", [&] { r.rotation(); }},
      {"setRotation", [&] { r.setRotation(1.0); }},
      {"scaleFactors", [&] { r.scaleFactors(); }},
      {"setScaleFactors", [&] { r.setScaleFactors(QVGeScale3d()); }},
      {"transform", [&] { r.transform(); }},
      {"setTransform", [&] { r.setTransform(QVGeMatrix3d()); }},
      {"width", [&] { r.width(value); }},
      {"setWidth", [&] { r.setWidth(1.0); }},
      {"height", [&] { r.height(value); }},
      {"setHeight", [&] { r.setHeight(1.0); }},
      {"isOn", [&] { r.isOn(); }},
      {"setIsOn", [&] { r.setIsOn(true); }},
      {"isMonochrome", [&] { r.isMonochrome(); }},
      {"setIsMonochrome", [&] { r.setIsMonochrome(true); }},
      {"isAdjustedForBackground", [&] { r.isAdjustedForBackground(); }},
      {"setIsAdjustedForBackground", [&] { r.setIsAdjustedForBackground(true); }},
      {"isFramePlottable", [&] { r.isFramePlottable(); }},
      {"isFrameVisible", [&] { r.isFrameVisible(); }},
  };
  // Drops lines logged earlier, which would otherwise fail the check after the loop.
  qvtest::clearLoggedLines();
  for (const auto& accessor : accessors)
    EXPECT_EQ(qvtest::thrownText(accessor.second), std::string("The method ") + accessor.first + "() is not implemented.");
  EXPECT_TRUE(qvtest::loggedLines("dev").empty());
}

}  // namespace
