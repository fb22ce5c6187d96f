// The processors of paper-space viewports and the sun a viewport owns.
// Values go straight into the viewport's fields; a "LayerId" after the
// entity's common part names a layer frozen in the viewport, so the
// viewport keeps its own layer.
#include "Dictionaries/DbSunImpl.h"
#include "Entities/DbViewportImpl.h"
#include "XmlLoader/XmlEntityDispatch.h"
#include "XmlLoader/XmlViewports.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Db/DbSun.h>
#include <QV/Db/DbViewport.h>

namespace XmlProcessor {
namespace {

// The sun's own values.
void readSunChild(XmlfileSAXHandler* handler, QVDbSunImpl& sun, const char* name, int attributeCount,
                  const char** attributes) {
  // Works as a chain of name tests with no result: a name that matches none falls through and
  // leaves the sun as it was. Both sun processors end their `onStart` here, so a value added to
  // this chain is read for nested and for listed suns alike.
  const QVDbXmlFiler& filer = *handler->filer;
  if (is(name, "CurrentVersion")) {
    // The engine writes one sun version for every sun; a file's value
    // must not change what later saves of other drawings write.
  } else if (is(name, "On")) {
    filer.ReadBool(sun.m_on, attributeCount, attributes);
  } else if (is(name, "Color")) {
    filer.ReadColor(sun.m_color, attributeCount, attributes);
  } else if (is(name, "Intensity")) {
    filer.ReadDouble(sun.m_intensity, attributeCount, attributes);
  } else if (is(name, "ShadowsOn")) {
    // The shadow parameters are reached through getter and setter, so the current value is copied,
    // read over and set back. When the element lacks its attribute, the setter just gets the old
    // value again.
    sun.m_shadow.setShadowsOn(readOver(handler, sun.m_shadow.shadowsOn(), attributeCount, attributes));
  } else if (is(name, "JulianDay")) {
    // The template argument is spelled out to pick the `readInto` overload for 32-bit unsigned
    // values, whatever integer type the getter returns.
    sun.m_date.setJulianDay(readOver<unsigned>(handler, sun.m_date.julianDay(), attributeCount, attributes));
  } else if (is(name, "SecsPastMidnight")) {
    // Milliseconds, whatever the name says.
    sun.m_date.setMsecsPastMidnight(
        readOver<unsigned>(handler, sun.m_date.msecsPastMidnight(), attributeCount, attributes));
  } else if (is(name, "DayLightSavingsOn")) {
    filer.ReadBool(sun.m_daylightSavingsOn, attributeCount, attributes);
  } else if (is(name, "ShadowType")) {
    // `readInto` has no overload for the enum, so the value travels as an unsigned number and is
    // cast back for the setter.
    const auto type =
        readOver<unsigned>(handler, static_cast<unsigned>(sun.m_shadow.shadowType()), attributeCount, attributes);
    sun.m_shadow.setShadowType(static_cast<QVGiShadowParameters::ShadowType>(type));
  } else if (is(name, "ShadowMapSize")) {
    sun.m_shadow.setShadowMapSize(
        readOver<unsigned short>(handler, sun.m_shadow.shadowMapSize(), attributeCount, attributes));
  } else if (is(name, "ShadowMapSoftness")) {
    sun.m_shadow.setShadowMapSoftness(
        readOver<unsigned char>(handler, sun.m_shadow.shadowMapSoftness(), attributeCount, attributes));
  }
}

// The sun a viewport nests.
class DbSun : public TDbObject<QVDbSun, QVDbSunImpl> {
 public:
  using TDbObject::TDbObject;

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    // This has to come before the child is looked at: `onCreate` is called ahead of each child for
    // as long as `m_reactorsComplete` is false.
    if (!m_reactorsComplete)
      onCreate(handler, name, attributeCount, attributes);
    // Only a non-null processor ends the call. A null result does not tell whether the name was a
    // common one, so the sun's own names are tried next.
    if (std::unique_ptr<IBase> child = commonChild(handler, name, attributeCount, attributes))
      return child;
    readSunChild(handler, *m_pImpl, name, attributeCount, attributes);
    return nullptr;
  }
};

// The sun of a viewport record or of a dictionary: the form lists it apart
// from its owner.
class DbSunItem : public DbDictionaryItem<QVDbSun, QVDbSunImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    // `itemChild` stands where the nested sun calls `onCreate` and `commonChild` itself; the sun's
    // own values are again tried last.
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    readSunChild(handler, *m_pImpl, name, attributeCount, attributes);
    return nullptr;
  }
};

// Tries each child in a fixed order: frozen layer, common entity part, nested sun, then the table
// of values. The order matters because "LayerId" has two meanings, told apart only by `m_ownPart`.
// For the children "LayerId", "Center", "LayerId", the first goes to `entityChild`, "Center"
// matches a row and sets the flag, and the second is added to the frozen layers.
class DbViewport : public DbEntity<QVDbViewport, QVDbViewportImpl> {
 public:
  using DbEntity::DbEntity;

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    QVDbViewportImpl& viewport = *m_pImpl;
    // Once the viewport's own children began, a layer is one it freezes.
    if (m_ownPart && is(name, "LayerId")) {
      const QVDbObjectId layer = handleId(handler, attributeCount, attributes);
      // A handle of 0, or none, gives the null id and adds nothing. Other ids are appended in file
      // order, repeats included.
      if (!layer.isNull())
        viewport.m_frozenLayers.push_back(layer);
      // Returning here keeps the layer from reaching `entityChild`, which would take it for the
      // viewport's own.
      return nullptr;
    }
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    // The sun cannot be a table row: a row's function returns nothing, while the driver needs the
    // processor that reads the sun's children.
    if (is(name, "QvDbSun"))
      return sun(handler, attributeCount, attributes);
    // Only a matched row starts the own part; an unknown name leaves the flag alone, so a
    // "LayerId" after it is still the entity's.
    if (readRow(kRows, handler, viewport, name, attributeCount, attributes))
      m_ownPart = true;
    return nullptr;
  }

 private:
  using Row = ValueRow<QVDbViewportImpl>;
  // Fixes the implementation type, so that a table row needs to name just the member; the member's
  // type then selects the reader at compile time.
  template <auto Member>
  static void member(XmlfileSAXHandler* handler, QVDbViewportImpl& impl, int attributeCount, const char** attributes) {
    readMember<QVDbViewportImpl, Member>(handler, impl, attributeCount, attributes);
  }
  // Serves both "StatusField" and "StatusFlags"; if a viewport has both, the later one stands. The
  // flags start from their present value, so a missing attribute changes nothing.
  static void status(XmlfileSAXHandler* handler, QVDbViewportImpl& impl, int attributeCount, const char** attributes) {
    int flags = impl.m_statusFlags;
    handler->filer->ReadInt32(flags, attributeCount, attributes);
    impl.m_statusFlags = flags;
  }
  // Reads nothing, yet its row still counts as a match, so the element starts the viewport's own
  // part.
  static void ignored(XmlfileSAXHandler*, QVDbViewportImpl&, int, const char**) {}
  static void orthoType(XmlfileSAXHandler* handler, QVDbViewportImpl& impl, int attributeCount,
                        const char** attributes) {
    impl.m_orthoViewType =
        readOver<unsigned char>(handler, static_cast<unsigned char>(impl.m_orthoViewType), attributeCount, attributes);
  }
  static void visualStyle(XmlfileSAXHandler* handler, QVDbViewportImpl& impl, int attributeCount,
                          const char** attributes) {
    const QVDbObjectId id = handleId(handler, attributeCount, attributes);
    // A null id keeps the style the viewport already has, where a plain `member` row would
    // overwrite it with null.
    if (!id.isNull())
      impl.m_visualStyleId = id;
  }
  // The sun's id when the form does not nest the sun.
  static void sunId(XmlfileSAXHandler* handler, QVDbViewportImpl& impl, int attributeCount, const char** attributes) {
    // Null is stored too. This and a nested sun set the same field, so the later element decides.
    impl.m_sunId = handleId(handler, attributeCount, attributes);
  }

  // Names are easily crossed here: "Height" fills `m_paperHeight` and "ViewHeight" fills
  // `m_height`, just as "Center" fills `m_centerPoint` and "ViewCenter" fills `m_center`.
  static constexpr Row kRows[] = {
      {"Center", &member<&QVDbViewportImpl::m_centerPoint>},
      {"Width", &member<&QVDbViewportImpl::m_width>},
      {"Height", &member<&QVDbViewportImpl::m_paperHeight>},
      {"StatusField", &status},
      {"Unknown", &ignored},
      {"ViewCenter", &member<&QVDbViewportImpl::m_center>},
      {"SnapBase", &member<&QVDbViewportImpl::m_snapBase>},
      {"SnapDist", &member<&QVDbViewportImpl::m_snapIncrement>},
      {"GridDist", &member<&QVDbViewportImpl::m_gridIncrement>},
      {"DirFromTarget", &member<&QVDbViewportImpl::m_viewDirection>},
      {"Target", &member<&QVDbViewportImpl::m_target>},
      {"LensLength", &member<&QVDbViewportImpl::m_lensLength>},
      {"FrontZ", &member<&QVDbViewportImpl::m_frontClip>},
      {"BackZ", &member<&QVDbViewportImpl::m_backClip>},
      {"ViewHeight", &member<&QVDbViewportImpl::m_height>},
      {"SnapAngle", &member<&QVDbViewportImpl::m_snapAngle>},
      {"TwistAngle", &member<&QVDbViewportImpl::m_twist>},
      {"CircleZoom", &member<&QVDbViewportImpl::m_circleSides>},
      {"ClipId", &member<&QVDbViewportImpl::m_clipEntityId>},
      {"StatusFlags", &status},
      {"StyleSheet", &member<&QVDbViewportImpl::m_plotStyleSheet>},
      {"RenderMode", &member<&QVDbViewportImpl::m_renderMode>},
      {"UcsSavedWithViewport", &member<&QVDbViewportImpl::m_ucsPerViewport>},
      {"VpUcsIconDisplayed", &member<&QVDbViewportImpl::m_ucsIconAtOrigin>},
      {"UcsOrigin", &member<&QVDbViewportImpl::m_origin>},
      {"UcsXAxisDir", &member<&QVDbViewportImpl::m_xAxis>},
      {"UcsYAxisDir", &member<&QVDbViewportImpl::m_yAxis>},
      {"UcsOrthoViewType", &orthoType},
      {"UcsElevation", &member<&QVDbViewportImpl::m_elevation>},
      {"ShadePlot", &member<&QVDbViewportImpl::m_shadePlotMode>},
      {"GridMajor", &member<&QVDbViewportImpl::m_gridMajor>},
      {"VisualStyleId", &visualStyle},
      {"UseDefaultLights", &member<&QVDbViewportImpl::m_useDefaultLights>},
      {"DefaultLightingType", &member<&QVDbViewportImpl::m_defaultLightingType>},
      {"Brightness", &member<&QVDbViewportImpl::m_brightness>},
      {"Contrast", &member<&QVDbViewportImpl::m_contrast>},
      {"AmbientLightColor", &member<&QVDbViewportImpl::m_ambientColor>},
      // References the writer gives as well; a viewport read back keeps them.
      {"NamedUcsId", &member<&QVDbViewportImpl::m_namedUcsId>},
      {"BaseUcsId", &member<&QVDbViewportImpl::m_baseUcsId>},
      {"BackgroundId", &member<&QVDbViewportImpl::m_backgroundId>},
      {"ShadePlotId", &member<&QVDbViewportImpl::m_shadePlotId>},
      {"SunId", &sunId},
  };

  // The sun's processor, its object bound at once and named by the
  // viewport before any of its children is read.
  std::unique_ptr<IBase> sun(XmlfileSAXHandler* handler, int attributeCount, const char** attributes) {
    auto processor = std::make_unique<DbSun>(handler);
    // Must precede the `bound()` and `object()` calls below, since the attributes are what bind
    // the sun's object.
    processor->readAttributes(handler, attributeCount, attributes);
    m_pImpl->m_sunId = processor->bound() ? processor->object()->objectId() : QVDbObjectId();
    // Set even when no sun was bound: the element itself shows that the common part is over.
    m_ownPart = true;
    // Without an object there is nothing to read children into, so the processor is dropped and
    // the driver gets null.
    if (!processor->bound())
      return nullptr;
    return processor;
  }

  // Goes from false to true once and is never reset.
  bool m_ownPart = false;
};

// The constant exists so that the registration runs during static initialisation; nothing reads
// its value.
[[maybe_unused]] const bool kRegistered = registerEntities({
    {"QvDbViewport", &entity<DbViewport>},
});

}  // namespace

std::unique_ptr<IBase> sunItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                               const char** attributes) {
  return made(std::make_unique<DbSunItem>(handler, key), handler, attributeCount, attributes);
}

}  // namespace XmlProcessor
