// The processors of lights, with their attenuation and shadow blocks, and
// of section planes, with the settings object nested in them. Values go
// straight into the implementation objects: the shadow map size is kept as
// read, without the check of its setter, and a section's vertices are kept
// as the file lists them (no back line is made for a file without one).
#include "Rendering/DbLightImpl.h"
#include "Rendering/DbSectionImpl.h"
#include "Rendering/DbSectionSettingsImpl.h"
#include "XmlLoader/XmlDbObject.h"
#include "XmlLoader/XmlEntityDispatch.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Db/DbLight.h>
#include <QV/Db/DbSection.h>
#include <QV/Db/DbSectionSettings.h>

namespace XmlProcessor {
namespace {

// The text handed to refuse when a section announces a count below zero.
inline constexpr char kNegativePlaneVertices[] = "a negative number of plane vertices";

// A field read over its value: what the element lacks stays.
template <class T>
void over(XmlfileSAXHandler* handler, T& field, int attributeCount, const char** attributes) {
  // The overload is picked by the field's type, which lets strings, colors, points and numbers go
  // through the same call.
  readInto(*handler->filer, field, attributeCount, attributes);
}

// "QvGiLightAttenuation": the light's attenuation, written directly.
class GiLightAttenuation : public DbObject {
 public:
  // The pointer is borrowed from the light's processor, so the light has to outlive this object.
  explicit GiLightAttenuation(QVDbLightImpl* light) : m_pLight(light) {}
  // Each value goes through a setter of the attenuation as soon as it is read, so there is nothing
  // to complete at the element's end.
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    QVGiLightAttenuation& attenuation = m_pLight->m_attenuation;
    if (is(name, "Type")) {
      attenuation.setAttenuationType(static_cast<QVGiLightAttenuation::AttenuationType>(
          readTemporary<short>(handler, attributeCount, attributes)));
    } else if (is(name, "UseLimits")) {
      // The setter wants a value, not a reference to read into. The current one is therefore
      // passed along as the starting point and comes back if the element brings nothing.
      attenuation.setUseLimits(readOver(handler, attenuation.useLimits(), attributeCount, attributes));
    } else if (is(name, "StartLimit")) {
      // Both limits are set in one call, so the one not being read is handed back unchanged. With
      // limits 1 and 10, a StartLimit of 2 gives 2 and 10, and a following EndLimit of 20 gives 2
      // and 20.
      attenuation.setLimits(readOver(handler, attenuation.startLimit(), attributeCount, attributes),
                            attenuation.endLimit());
    } else if (is(name, "EndLimit")) {
      attenuation.setLimits(attenuation.startLimit(),
                            readOver(handler, attenuation.endLimit(), attributeCount, attributes));
    }
    return nullptr;
  }

 private:
  QVDbLightImpl* m_pLight;
};

// "QvGiShadowParameters": the light's shadow parameters, written directly.
class GiShadowParameters : public DbObject {
 public:
  // As with the attenuation, the light is borrowed and must stay alive while this block is read.
  explicit GiShadowParameters(QVDbLightImpl* light) : m_pLight(light) {}
  // Works like the attenuation block: numbers and switches are read over their current values,
  // while the two enumerations are read as fresh 16-bit numbers and cast.
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    QVGiShadowParameters& shadow = m_pLight->m_shadowParameters;
    if (is(name, "ShadowsOn")) {
      shadow.setShadowsOn(readOver(handler, shadow.shadowsOn(), attributeCount, attributes));
    } else if (is(name, "ShadowMapSoftness")) {
      shadow.setShadowMapSoftness(readOver(handler, shadow.shadowMapSoftness(), attributeCount, attributes));
    } else if (is(name, "ShapeVisible")) {
      shadow.setShapeVisibility(readOver(handler, shadow.shapeVisibility(), attributeCount, attributes));
    } else if (is(name, "ShadowType")) {
      shadow.setShadowType(
          static_cast<QVGiShadowParameters::ShadowType>(readTemporary<short>(handler, attributeCount, attributes)));
    } else if (is(name, "ShadowMapSize")) {
      shadow.setShadowMapSizeAsRead(readOver(handler, shadow.shadowMapSize(), attributeCount, attributes));
    } else if (is(name, "ShadowSamples")) {
      shadow.setShadowSamples(readOver(handler, shadow.shadowSamples(), attributeCount, attributes));
    } else if (is(name, "LightShape")) {
      shadow.setExtendedLightShape(static_cast<QVGiShadowParameters::ExtendedLightShape>(
          readTemporary<short>(handler, attributeCount, attributes)));
    } else if (is(name, "LightLength")) {
      shadow.setExtendedLightLength(readOver(handler, shadow.extendedLightLength(), attributeCount, attributes));
    } else if (is(name, "LightWidth")) {
      shadow.setExtendedLightWidth(readOver(handler, shadow.extendedLightWidth(), attributeCount, attributes));
    } else if (is(name, "LightRadius")) {
      shadow.setExtendedLightRadius(readOver(handler, shadow.extendedLightRadius(), attributeCount, attributes));
    }
    return nullptr;
  }

 private:
  QVDbLightImpl* m_pLight;
};

// Reads a light's own values in place and hands its two nested blocks to processors that write
// into the same implementation object. No merging is needed when those blocks end.
class DbLight : public DbEntity<QVDbLight, QVDbLightImpl> {
 public:
  using DbEntity::DbEntity;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    // The fields below are filled in two ways. Those read by `over` keep their value when the
    // element brings none, while those read as a temporary short are assigned in any case.
    QVDbLightImpl& light = *m_pImpl;
    if (is(name, "QvGiLightAttenuation"))
      return std::make_unique<GiLightAttenuation>(m_pImpl);
    // The child gets the implementation pointer, not a copy, so its values are in the light as
    // soon as they are read.
    if (is(name, "QvGiShadowParameters"))
      return std::make_unique<GiShadowParameters>(m_pImpl);
    if (is(name, "Version")) {
      // The field is signed but read as unsigned. The casts keep the bits, so a stored -1 is
      // offered as 4294967295 and returns as -1.
      light.m_version = static_cast<std::int32_t>(
          readOver(handler, static_cast<unsigned>(light.m_version), attributeCount, attributes));
    } else if (is(name, "Name")) {
      over(handler, light.m_name, attributeCount, attributes);
    } else if (is(name, "LightType")) {
      // Read as a 16-bit number and then assigned, since the type of the read decides how the text
      // is taken, not the type of the field.
      light.m_lightType = readTemporary<short>(handler, attributeCount, attributes);
    } else if (is(name, "On")) {
      over(handler, light.m_isOn, attributeCount, attributes);
    } else if (is(name, "Color")) {
      over(handler, light.m_color, attributeCount, attributes);
    } else if (is(name, "PlotGlyph")) {
      over(handler, light.m_isPlottable, attributeCount, attributes);
    } else if (is(name, "Intensity")) {
      over(handler, light.m_intensity, attributeCount, attributes);
    } else if (is(name, "Position")) {
      over(handler, light.m_position, attributeCount, attributes);
    } else if (is(name, "Target")) {
      over(handler, light.m_targetLocation, attributeCount, attributes);
    } else if (is(name, "HotSpot")) {
      over(handler, light.m_hotspotAngle, attributeCount, attributes);
    } else if (is(name, "FallOff")) {
      over(handler, light.m_falloffAngle, attributeCount, attributes);
    } else if (is(name, "PhotometricData")) {
      over(handler, light.m_hasPhotometricData, attributeCount, attributes);
    } else if (is(name, "WebFile")) {
      over(handler, light.m_webFile, attributeCount, attributes);
    } else if (is(name, "PhysIntMethod")) {
      light.m_physicalIntensityMethod = readTemporary<short>(handler, attributeCount, attributes);
    } else if (is(name, "PhysicalIntensity")) {
      over(handler, light.m_physicalIntensity, attributeCount, attributes);
    } else if (is(name, "IllumDist")) {
      over(handler, light.m_illuminanceDistance, attributeCount, attributes);
    } else if (is(name, "LampColorType")) {
      light.m_lampColorType = readTemporary<short>(handler, attributeCount, attributes);
    } else if (is(name, "LampColorTemp")) {
      over(handler, light.m_lampColorTemp, attributeCount, attributes);
    } else if (is(name, "LampColorPreset")) {
      light.m_lampColorPreset = readTemporary<short>(handler, attributeCount, attributes);
    } else if (is(name, "WebRotation")) {
      over(handler, light.m_webRotation, attributeCount, attributes);
    } else if (is(name, "HasTarget")) {
      over(handler, light.m_hasTarget, attributeCount, attributes);
    } else if (is(name, "UknownDouble1")) {
      // The spelling of this key and of the angle keys below is part of the match. If it were
      // corrected here, elements written this way would be skipped.
      over(handler, light.m_extraDouble1, attributeCount, attributes);
    } else if (is(name, "UknownAngle1")) {
      over(handler, light.m_extraAngle1, attributeCount, attributes);
    } else if (is(name, "UknownAngle2")) {
      over(handler, light.m_extraAngle2, attributeCount, attributes);
    } else if (is(name, "UknownAngle3")) {
      over(handler, light.m_extraAngle3, attributeCount, attributes);
    } else if (is(name, "UknownAngle4")) {
      over(handler, light.m_extraAngle4, attributeCount, attributes);
    } else if (is(name, "UknownAngle5")) {
      over(handler, light.m_extraAngle5, attributeCount, attributes);
    } else if (is(name, "GlyphType")) {
      light.m_glyphType = readTemporary<short>(handler, attributeCount, attributes);
    }
    return nullptr;
  }
};

using TypeSettings = QVDbSectionSettingsImpl::TypeSettings;
using GeometrySettings = TypeSettings::GeometrySettings;

// "GeometrySettings" of a type record, kept under its geometry type at its
// end.
class GeometrySettingsRecord : public Base {
 public:
  // The owner is the record of the enclosing type element, which is still open while this one is
  // read.
  explicit GeometrySettingsRecord(TypeSettings* owner) : m_pOwner(owner) {}

  // Values collect in m_record and stay apart from the owner until onEnd, so the children may come
  // in any order.
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    GeometrySettings& g = m_record;
    // The file holds these values in 16 bits and the record in 32. Going through short extends the
    // sign, so -1 stays -1 and does not become 65535.
    const auto wide16 = [&] { return static_cast<std::int32_t>(readTemporary<short>(handler, attributeCount, attributes)); };
    if (is(name, "GeometryType"))
      filer.ReadInt32(g.geometryType, attributeCount, attributes);
    else if (is(name, "Visibility"))
      filer.ReadBool(g.visibility, attributeCount, attributes);
    else if (is(name, "HiddenLine"))
      filer.ReadBool(g.hiddenLine, attributeCount, attributes);
    else if (is(name, "HatchVisibility"))
      filer.ReadBool(g.hatchVisibility, attributeCount, attributes);
    else if (is(name, "DivisionLines"))
      filer.ReadBool(g.divisionLines, attributeCount, attributes);
    else if (is(name, "Color"))
      filer.ReadColor(g.color, attributeCount, attributes);
    else if (is(name, "LayerName"))
      filer.ReadString(g.layerName, attributeCount, attributes);
    else if (is(name, "LinetypeName"))
      filer.ReadString(g.linetypeName, attributeCount, attributes);
    else if (is(name, "LinetypeScale"))
      filer.ReadDouble(g.linetypeScale, attributeCount, attributes);
    else if (is(name, "PlotStyleName"))
      filer.ReadString(g.plotStyleName, attributeCount, attributes);
    else if (is(name, "LineWeight"))
      filer.ReadInt32(g.lineWeight, attributeCount, attributes);
    else if (is(name, "FaceTransparency"))
      g.faceTransparency = wide16();
    else if (is(name, "EdgeTransparency"))
      g.edgeTransparency = wide16();
    else if (is(name, "PatternType"))
      g.patternType = wide16();
    else if (is(name, "PatternName"))
      filer.ReadString(g.patternName, attributeCount, attributes);
    else if (is(name, "HatchAngle"))
      filer.ReadDouble(g.hatchAngle, attributeCount, attributes);
    else if (is(name, "HatchSpacing"))
      filer.ReadDouble(g.hatchSpacing, attributeCount, attributes);
    else if (is(name, "HatchScale"))
      filer.ReadDouble(g.hatchScale, attributeCount, attributes);
    return nullptr;
  }

  // Stored at the end because the key is itself a child element and may come after the other
  // values. A second record with the same geometry type replaces the first.
  void onEnd(XmlfileSAXHandler*, const char*) override { m_pOwner->geometrySettings[m_record.geometryType] = m_record; }

 private:
  TypeSettings* m_pOwner;
  // A fresh record for each element, so nothing carries over from a sibling read before.
  GeometrySettings m_record;
};

// "TypeSettings": the record of one section type, kept at its end.
class TypeSettingsRecord : public Base {
 public:
  // The settings object is borrowed. It belongs to the processor of the enclosing element, which
  // stays open longer than this one.
  explicit TypeSettingsRecord(QVDbSectionSettingsImpl* owner) : m_pOwner(owner) {}

  // Plain values go into m_record, and nested geometry records are given its address so that they
  // can add themselves to it.
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "SectionType")) {
      filer.ReadInt32(m_record.sectionType, attributeCount, attributes);
    } else if (is(name, "GenerationOptions")) {
      filer.ReadInt32(m_record.generationOptions, attributeCount, attributes);
    } else if (is(name, "SourceObjectId")) {
      // As a file read: the ids of objects not held are dropped.
      if (const QVDbObjectId id = handleId(handler, attributeCount, attributes); !id.isNull())
        m_record.sourceObjects.push_back(id);
    } else if (is(name, "DestinationBlock")) {
      // In contrast to the source objects, a null id is assigned here too, since this is a single
      // field and not a list.
      m_record.destinationBlock = handleId(handler, attributeCount, attributes);
    } else if (is(name, "DestinationFile")) {
      filer.ReadString(m_record.destinationFile, attributeCount, attributes);
    } else if (is(name, "GeometrySettings")) {
      // The child keeps a pointer to m_record, so this processor must neither move nor end before
      // the child does. Element nesting guarantees that order.
      return std::make_unique<GeometrySettingsRecord>(&m_record);
    }
    return nullptr;
  }

  // By now the nested geometry records have ended and put themselves into m_record, so the copy
  // takes them along. Two children with geometry types 2 and 4 arrive as two entries of one type
  // record. Copying earlier would lose them.
  void onEnd(XmlfileSAXHandler*, const char*) override { m_pOwner->typeSettings[m_record.sectionType] = m_record; }

 private:
  QVDbSectionSettingsImpl* m_pOwner;
  TypeSettings m_record;
};

// Processor of the settings object nested in a section. It is a database object in its own right,
// with an id that the section refers to.
class DbSectionSettings : public TDbObject<QVDbSectionSettings, QVDbSectionSettingsImpl> {
 public:
  using TDbObject::TDbObject;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    // Creation has to come before the common children and the values, so each element passes
    // through onCreate until the reactors are marked complete.
    if (!m_reactorsComplete)
      onCreate(handler, name, attributeCount, attributes);
    if (std::unique_ptr<IBase> child = commonChild(handler, name, attributeCount, attributes))
      return child;
    if (is(name, "CurrentSectionType"))
      m_pImpl->currentSectionType = readTemporary<int>(handler, attributeCount, attributes);
    else if (is(name, "TypeSettings"))
      return std::make_unique<TypeSettingsRecord>(m_pImpl);
    return nullptr;
  }
};

// Reads a section plane and creates the settings object nested in it. Heights and vertices repeat
// under one element name, so their order in the file gives them their meaning.
class DbSection : public DbEntity<QVDbSection, QVDbSectionImpl> {
 public:
  using DbEntity::DbEntity;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    QVDbSectionImpl& section = *m_pImpl;
    if (is(name, "QvDbSectionSettings")) {
      // made can return null. The section then keeps its present settings id, and the null is
      // returned, so the nested element gets no processor.
      auto settings = made(std::make_unique<DbSectionSettings>(handler), handler, attributeCount, attributes);
      if (settings)
        section.settingsId = static_cast<DbSectionSettings&>(*settings).object()->objectId();
      // The id was taken before this processor saw a single child, which requires the settings
      // object to have its id once made returns. The cast likewise relies on made handing back the
      // processor it was given.
      return settings;
    }
    if (is(name, "State")) {
      section.state = readTemporary<short>(handler, attributeCount, attributes);
    } else if (is(name, "LiveSectionEnabled")) {
      over(handler, section.liveSectionEnabled, attributeCount, attributes);
    } else if (is(name, "ViewDirection")) {
      over(handler, section.viewDirection, attributeCount, attributes);
    } else if (is(name, "Name")) {
      over(handler, section.name, attributeCount, attributes);
    } else if (is(name, "VerticalDirection")) {
      over(handler, section.verticalDirection, attributeCount, attributes);
    } else if (is(name, "Height")) {
      // A section has two heights, the top one first; further ones have
      // nowhere to go.
      const double height = readTemporary<double>(handler, attributeCount, attributes);
      // The counter tells the two apart. Heights of 10, -5 and 3 set the top plane to 10 and the
      // bottom plane to -5, and the 3 is dropped.
      if (m_heights == 0)
        section.topPlane = height;
      else if (m_heights == 1)
        section.bottomPlane = height;
      // Stopping at 2 keeps the one-byte counter from wrapping to 0 after 256 heights, which would
      // let a later one overwrite the top plane.
      if (m_heights < 2)
        ++m_heights;
    } else if (is(name, "IndicatorTransparency")) {
      // The filer needs a 32-bit variable while the field is a short, so the current value is
      // widened, read over and narrowed again.
      int transparency = section.indicatorTransparency;
      handler->filer->ReadInt32(transparency, attributeCount, attributes);
      // The low 16 bits are kept: 65586 becomes 50, and -1 stays -1.
      section.indicatorTransparency = static_cast<short>(transparency & 0xFFFF);
    } else if (is(name, "IndicatorFillColor")) {
      over(handler, section.indicatorFillColor, attributeCount, attributes);
    } else if (is(name, "PlaneVertices")) {
      // Read into a local, so that a negative count is turned away before it reaches the section.
      int count = section.planeVertices;
      handler->filer->ReadInt32(count, attributeCount, attributes);
      // This test must come before the cast to unsigned below, where -1 would turn into
      // 4294967295.
      if (count < 0) {
        handler->refuse(kNegativePlaneVertices, m_pObject, m_handle);
        return nullptr;
      }
      // The field holds the number the file states. The vertex array itself grows through the
      // "Vertex" elements.
      section.planeVertices = count;
      // The count only hints: no more room than the input left can fill.
      section.vertices.reserve(static_cast<unsigned>(handler->capped(static_cast<unsigned>(count), kSmallestPoint)));
    } else if (is(name, "Vertex")) {
      // Appending doesn't depend on the reservation, so vertices are also kept when no count came
      // before them.
      section.vertices.push_back(readTemporary<QVGePoint3d>(handler, attributeCount, attributes));
    }
    return nullptr;
  }

 private:
  // The shortest "Vertex" the writer makes.
  static constexpr std::size_t kSmallestPoint = 16;
  // Number of heights taken so far, from 0 to 2. It belongs to this processor, so the next section
  // starts again with the top plane.
  unsigned char m_heights = 0;
};

// The section settings have no entry here, because DbSection makes their processor itself when it
// meets the nested element.
[[maybe_unused]] const bool kRegistered = registerEntities({
    {"QvDbLight", &entity<DbLight>},
    {"QvDbSection", &entity<DbSection>},
});

}  // namespace
}  // namespace XmlProcessor
