// Paper-space viewports and their suns in the XML form: the two names of
// the status flags, the null handles of the visual style and the clip
// entity, the frozen layers after the common part with the viewport keeping
// its own layer, the sun's defaults and its time in milliseconds.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbSun.h>
#include <QV/Db/DbViewport.h>

#include "Dictionaries/DbSunImpl.h"
#include "Entities/DbViewportImpl.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::handleOf;

using qvtest::entityHandles;
using qvtest::objectAt;
using qvtest::objectAttributes;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// Builds one element with a value attribute. The text goes in without escaping, so callers must
// pass strings that may stand in an attribute as they are.
std::string value(const char* name, const std::string& v) { return std::string("<") + name + " value=\"" + v + "\"/>"; }
std::string handle(const char* name, const char* h) { return std::string("<") + name + " handle=\"" + h + "\"/>"; }

// Reads a drawing with layer 0 under handle 0x10 and one viewport, 0x30, holding the given
// children. Null stands for a failed read as well as for a missing or wrong object, so callers
// assert on it first. The result lives inside db and ends with it.
QVDbViewportImpl* loadViewport(QVDbDatabase& db, const std::string& children) {
  const std::string viewport = "<QvDbViewport " + objectAttributes(0x30, 0x1F) + ">" + children + "</QvDbViewport>";
  // The layer a viewport is on.
  const std::string layers = "<QvDbLayerTable " + objectAttributes(0x2, 0) + "><QvDbLayerTableRecord " +
                             objectAttributes(0x10, 0x2) + "><Name value=\"0\"/></QvDbLayerTableRecord></QvDbLayerTable>";
  if (readXmlText(db, xmlDrawing(viewport, "", layers)) != QVDB::eOk)
    return nullptr;
  auto* read = dynamic_cast<QVDbViewport*>(objectAt(db, 0x30));
  return read != nullptr ? QVDbViewportImpl::getImpl(read) : nullptr;
}

TEST(XmlViewports, StatusFlagsVisualStyleAndClipEntity) {
  struct Case {
    const char* what;
    std::string children;
    int flags;
    std::uint64_t visualStyle;
    std::uint64_t clip;
  };
  // A viewport nobody has read into. Cases that give no status flags compare with its value, so
  // the expectation follows the class default instead of repeating a number.
  const QVDbViewportImpl fresh;
  // StatusField and StatusFlags write the same member and the later one wins: 5 then 32768 gives
  // 32768, the reverse gives 5. A zero handle acts differently on the two references: the visual
  // style keeps 0x44, while the clip entity goes from 0x45 to null. Setting both first is what
  // makes that difference visible.
  const std::vector<Case> cases = {
      {"field then flags", value("StatusField", "5") + value("StatusFlags", "32768"), 32768, 0, 0},
      {"flags then field", value("StatusFlags", "32768") + value("StatusField", "5"), 5, 0, 0},
      {"references", handle("VisualStyleId", "0x44") + handle("ClipId", "0x45"), fresh.m_statusFlags, 0x44, 0x45},
      {"null references", handle("VisualStyleId", "0x44") + handle("VisualStyleId", "0x0") + handle("ClipId", "0x45") +
                              handle("ClipId", "0x0"),
       fresh.m_statusFlags, 0x44, 0},
  };
  for (const Case& c : cases) {
    QVDbDatabase db(false, true);
    QVDbViewportImpl* impl = loadViewport(db, c.children);
    ASSERT_NE(impl, nullptr) << c.what;
    EXPECT_EQ(impl->m_statusFlags, c.flags) << c.what;
    EXPECT_EQ(handleOf(impl->m_visualStyleId), c.visualStyle) << c.what;
    EXPECT_EQ(handleOf(impl->m_clipEntityId), c.clip) << c.what;
  }
}

TEST(XmlViewports, LayersAfterTheCommonPartAreFrozenInTheViewport) {
  QVDbDatabase db(false, true);
  // The order of the children matters. The LayerId before the SubclassMarker is the viewport's own
  // layer; those after it, 0x50 and 0x51, go to the frozen list in the order read. The ambient
  // colour is written without a 0x prefix and must still be read as hexadecimal.
  QVDbViewportImpl* impl = loadViewport(
      db, handle("LayerId", "0x10") + value("SubclassMarker", "QvDbViewport") +
              "<Center x=\"5\" y=\"4\" z=\"0\"/>" + value("Width", "10") + value("Height", "8") +
              value("CircleZoom", "1000") + handle("LayerId", "0x50") + handle("LayerId", "0x51") +
              value("StatusFlags", "163936") + "<ViewCenter x=\"1\" y=\"2\"/>" + value("UcsOrthoViewType", "3") +
              value("ShadePlot", "2") + value("GridMajor", "10") + "<AmbientLightColor value=\"C2102030\"/>");
  ASSERT_NE(impl, nullptr);
  EXPECT_EQ(handleOf(impl->layerId()), 0x10u);
  ASSERT_EQ(impl->m_frozenLayers.size(), 2u);
  EXPECT_EQ(handleOf(impl->m_frozenLayers[0]), 0x50u);
  EXPECT_EQ(handleOf(impl->m_frozenLayers[1]), 0x51u);
  // Center and ViewCenter must not be mixed up: the first is the 3D point in m_centerPoint, the
  // second the 2D point in m_center. Height likewise goes to m_paperHeight.
  EXPECT_EQ(impl->m_centerPoint, QVGePoint3d(5, 4, 0));
  EXPECT_EQ(impl->m_width, 10.0);
  EXPECT_EQ(impl->m_paperHeight, 8.0);
  EXPECT_EQ(impl->m_circleSides, 1000);
  EXPECT_EQ(impl->m_statusFlags, 163936);
  EXPECT_EQ(impl->m_center, QVGePoint2d(1, 2));
  EXPECT_EQ(impl->m_orthoViewType, 3);
  EXPECT_EQ(impl->m_shadePlotMode, 2);
  EXPECT_EQ(impl->m_gridMajor, 10);
  EXPECT_EQ(impl->m_ambientColor.color(), 0xC2102030u);
}

TEST(XmlViewports, TheSunWithItsDefaultsAndItsTime) {
  struct Case {
    const char* what;
    std::string children;
    bool on;
    double intensity;
    unsigned julianDay;
    unsigned msecs;
    int shadowType;
  };
  // The first case has an empty sun and so shows the defaults; its time of 54000000 ms is 15
  // hours, three in the afternoon. In the second, SecsPastMidnight carries milliseconds despite
  // its name: 3600000 is stored unchanged and means one hour, with no factor of 1000 applied.
  const std::vector<Case> cases = {
      {"no children", "", false, 1.0, 2455826, 54000000, 2},
      {"one o'clock", value("CurrentVersion", "7") + value("On", "1") + value("Intensity", "0.5") +
                          value("JulianDay", "2460000") + value("SecsPastMidnight", "3600000") +
                          value("ShadowType", "1") + value("ShadowMapSize", "512") + value("ShadowsOn", "1"),
       true, 0.5, 2460000, 3600000, 1},
  };
  for (const Case& c : cases) {
    QVDbDatabase db(false, true);
    // The sun element is nested in the viewport's, with the viewport's handle 0x30 as its owner.
    // Reading it has to create the object and also set the viewport's reference to it.
    QVDbViewportImpl* impl = loadViewport(
        db, "<Center x=\"0\" y=\"0\" z=\"0\"/><QvDbSun " + objectAttributes(0x40, 0x30) + ">" + c.children +
                "</QvDbSun>");
    ASSERT_NE(impl, nullptr) << c.what;
    EXPECT_EQ(handleOf(impl->m_sunId), 0x40u) << c.what;
    auto* sun = dynamic_cast<QVDbSun*>(objectAt(db, 0x40));
    ASSERT_NE(sun, nullptr) << c.what;
    EXPECT_EQ(handleOf(sun->ownerId()), 0x30u) << c.what;
    const QVDbSunImpl* sunImpl = QVDbSunImpl::getImpl(sun);
    EXPECT_EQ(sunImpl->m_on, c.on) << c.what;
    EXPECT_EQ(sunImpl->m_intensity, c.intensity) << c.what;
    EXPECT_EQ(sunImpl->m_color.red(), 255) << c.what;
    EXPECT_EQ(sunImpl->m_date.julianDay(), c.julianDay) << c.what;
    EXPECT_EQ(sunImpl->m_date.msecsPastMidnight(), c.msecs) << c.what;
    EXPECT_EQ(static_cast<int>(sunImpl->m_shadow.shadowType()), c.shadowType) << c.what;
    // The class-wide version every writer writes stays.
    EXPECT_EQ(QVDbSunImpl::kCurrentVersion, 1);
    // The block still lists the viewport alone. The nested sun must not have been added to it as
    // an entity.
    EXPECT_EQ(entityHandles(db, 0x1F), std::vector<std::uint64_t>{0x30}) << c.what;
  }
}

}  // namespace
