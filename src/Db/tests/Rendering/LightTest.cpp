// Lights: the defaults of a new light, the class and its protocol
// extensions, the accessors that are not implemented, and the drawing of a
// light without saved graphics.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbLight.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include "QvLogCapture.h"
#include "Rendering/DbLightImpl.h"
#include "support/RecordingDraw.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

// Each test gets a fixture object of its own and so an untouched light. data() returns a const
// reference, so the tests read the stored fields past the public accessors without changing them.
class Lights : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
  QVDbLight light;
  const QVDbLightImpl& data() { return *QVDbLightImpl::getImpl(&light); }
};

TEST_F(Lights, ANewLightHasTheDefaults) {
  EXPECT_EQ(data().m_version, 1);
  EXPECT_TRUE(data().m_name.isEmpty());
  EXPECT_EQ(data().m_lightType, 3);
  EXPECT_TRUE(data().m_isOn);
  EXPECT_FALSE(data().m_isPlottable);
  // The default colour is stored as a true colour, white with 255 in each channel, and not as a
  // colour index.
  EXPECT_TRUE(data().m_color.isByColor());
  EXPECT_EQ(data().m_color.red(), 255);
  EXPECT_EQ(data().m_color.green(), 255);
  EXPECT_EQ(data().m_color.blue(), 255);
  EXPECT_EQ(data().m_intensity, 1.0);
  EXPECT_EQ(data().m_position, QVGePoint3d(0, 0, 0));
  // The target differs from the position at the origin, so a new light has a direction from the
  // start.
  EXPECT_EQ(data().m_targetLocation, QVGePoint3d(1, 1, 1));
  EXPECT_EQ(data().m_attenuation.attenuationType(), QVGiLightAttenuation::kNone);
  EXPECT_FALSE(data().m_attenuation.useLimits());
  EXPECT_EQ(data().m_attenuation.startLimit(), 1.0);
  EXPECT_EQ(data().m_attenuation.endLimit(), 10.0);
  // The angles are stored in radians: 45 degrees is pi / 4 = 0.7853..., and 50 degrees is 5 * pi /
  // 18 = 0.8726....
  EXPECT_DOUBLE_EQ(data().m_hotspotAngle, 0.7853981633974483);
  EXPECT_DOUBLE_EQ(data().m_falloffAngle, 0.8726646259971648);
  EXPECT_EQ(data().m_shadowParameters.shadowMapSize(), 256);
  EXPECT_EQ(data().m_shadowParameters.shadowSamples(), 16);
  // The photometric fields below hold usable defaults even though the flag says there is no such
  // data; the flag, not the values, decides whether they are filed.
  EXPECT_FALSE(data().m_hasPhotometricData);
  EXPECT_EQ(data().m_physicalIntensity, 1500.0);
  EXPECT_EQ(data().m_illuminanceDistance, 1.0);
  EXPECT_EQ(data().m_physicalIntensityMethod, 0);
  EXPECT_EQ(data().m_lampColorType, 1);
  EXPECT_EQ(data().m_lampColorPreset, 0);
  EXPECT_EQ(data().m_glyphType, 0);
  EXPECT_EQ(data().m_lampColorTemp, 3600.0);
  EXPECT_TRUE(data().m_webFile.isEmpty());
  EXPECT_FALSE(data().m_hasTarget);
  // The third extra angle is left out of this loop because its default is 1.0, checked right after
  // it.
  for (double value : {data().m_extraDouble1, data().m_extraAngle1, data().m_extraAngle2, data().m_extraAngle4,
                       data().m_extraAngle5})
    EXPECT_EQ(value, 0.0);
  EXPECT_EQ(data().m_extraAngle3, 1.0);
}

TEST_F(Lights, TheClassIsRegisteredOnceUnderItsNames) {
  QVRxClass* cls = QVDbLight::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(light.isA(), cls);
  EXPECT_EQ(cls->name(), QVDB::String(L"AcDbLight"));
  EXPECT_EQ(cls->dxfName(), QVDB::String(L"LIGHT"));
  EXPECT_EQ(cls->xmlName(), QVDB::String(L"QvDbLight"));
  EXPECT_EQ(cls->myParent(), QVDbEntity::desc());
  EXPECT_EQ(cls->appName(), QVDB::String(L"SCENEOE"));
  EXPECT_EQ(cls->proxyFlags(), 1025u);
  // Starts at another release so that the 1 expected below proves getClassVersion wrote through
  // the pointer, besides returning the main version.
  QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
  EXPECT_EQ(cls->getClassVersion(&maintenance), QVDB::kDHL_1021);
  EXPECT_EQ(maintenance, 1);
  EXPECT_EQ(getDwgType(cls), 0u);
  // SetUp has already registered the class, so a second rxInit must throw instead of replacing the
  // entry that existing objects refer to through isA().
  EXPECT_EQ(qvtest::thrownText([] { QVDbLight::rxInit(); }), "Double insert in classMap");
  // create() hands over a new object that the caller owns, hence the delete at the end of the
  // test.
  QVRxObject* made = cls->create();
  EXPECT_NE(dynamic_cast<QVDbLight*>(made), nullptr);
  delete made;
}

TEST_F(Lights, QueryXGivesTheLightItselfAndFallsThroughToTheEntity) {
  // Compares addresses: the light answers for its own class with itself, not with a separate
  // extension object.
  EXPECT_EQ(light.queryX(QVDbLight::desc()), &light);
  // No extension of the light's own for the entity class: the entity answers.
  EXPECT_EQ(light.queryX(QVDbEntity::desc()), light.QVDbEntity::queryX(QVDbEntity::desc()));
}

TEST_F(Lights, TheAccessorsAreNotImplemented) {
  QVDbLight& l = light;
  // The name serves three times, in the trace, in the expected exception text and in the log line,
  // so it must match the method's spelling exactly. A std::function lets lambdas of different
  // types share one table column.
  const struct {
    const char* name;
    std::function<void()> call;
  } cases[] = {
      {"dxfInFields", [&] { l.dxfInFields(nullptr); }},
      {"falloffAngle", [&] { l.falloffAngle(); }},
      {"hasTarget", [&] { l.hasTarget(); }},
      {"hotspotAngle", [&] { l.hotspotAngle(); }},
      {"illuminanceDistance", [&] { l.illuminanceDistance(); }},
      {"intensity", [&] { l.intensity(); }},
      {"isOn", [&] { l.isOn(); }},
      {"isPlottable", [&] { l.isPlottable(); }},
      {"lampColorTemp", [&] { l.lampColorTemp(); }},
      {"lightDirection", [&] { l.lightDirection(); }},
      {"physicalIntensity", [&] { l.physicalIntensity(); }},
      {"position", [&] { l.position(); }},
      {"setHasTarget", [&] { l.setHasTarget(true); }},
      {"setHotspotAndFalloff", [&] { l.setHotspotAndFalloff(0.1, 0.2); }},
      {"setIlluminanceDistance", [&] { l.setIlluminanceDistance(2.0); }},
      {"setIntensity", [&] { l.setIntensity(2.0); }},
      {"setIsPlottable", [&] { l.setIsPlottable(true); }},
      {"setLampColorTemp", [&] { l.setLampColorTemp(5000.0); }},
      {"setLightDirection", [&] { l.setLightDirection(QVGeVector3d(0, 0, -1)); }},
      {"setOn", [&] { l.setOn(false); }},
      {"setPhysicalIntensity", [&] { l.setPhysicalIntensity(10.0); }},
      {"setPosition", [&] { l.setPosition(QVGePoint3d(1, 2, 3)); }},
      {"setTargetLocation", [&] { l.setTargetLocation(QVGePoint3d(1, 2, 3)); }},
      {"setWebFile", [&] { l.setWebFile(L"lamp.ies"); }},
      {"setWebRotation", [&] { l.setWebRotation(QVGeVector3d(1, 0, 0)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so a log line from the case before cannot stand in for a missing one.
    qvtest::clearLoggedLines();
    EXPECT_EQ(qvtest::thrownText(c.call), qvtest::notImplementedText(c.name));
    EXPECT_TRUE(qvtest::logged("dev", std::string("not implemented ") + c.name + ": "));
  }
  // Nothing changed on the way.
  EXPECT_TRUE(data().m_isOn);
  // The setters above were called with values unlike the defaults, 2.0 for the intensity, false
  // for the on switch and lamp.ies for the web file, so a setter that stored its value before
  // throwing would be caught here.
  EXPECT_EQ(data().m_intensity, 1.0);
  EXPECT_TRUE(data().m_webFile.isEmpty());
}

TEST_F(Lights, ALightWithoutSavedGraphicsDrawsNothing) {
  qvtest::Recorder recorder(nullptr);
  // True is the expected answer even though nothing is drawn: the return value does not tell
  // whether there were any primitives.
  EXPECT_TRUE(light.worldDraw(&recorder.world()));
  EXPECT_TRUE(recorder.primitives().empty());
}

}  // namespace
