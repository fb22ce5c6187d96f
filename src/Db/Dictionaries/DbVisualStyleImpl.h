// QVDbVisualStyleImpl: the data of a visual style: its face, edge and
// display styles, type, the 58 operation codes, the style-level properties,
// description and internal-use flag. Inside the engine properties go by
// number through one typed record (trait, setTrait); the fixed DWG and DXF
// field lists address the fields directly.
#pragma once

#include <QV/Base/String.h>
#include <QV/Db/CmColor.h>
#include <QV/Gi/GiVisualStyle.h>

#include "Objects/DbObjectImpl.h"

#include <array>
#include <cstdint>
#include <type_traits>
#include <variant>

class QVDbDxfFiler;
class QVDbVisualStyle;

// The face style of a visual style.
class QVGiFaceStyleImpl : public QVGiFaceStyle {
 public:
  QVGiFaceStyleImpl();

  virtual void setFaceModifierFlag(FaceModifier modifier, bool on);
  virtual bool isFaceModifierFlagSet(FaceModifier modifier) const;
  // The value; with `enable` also its modifier bit.
  virtual void setOpacityLevel(double level, bool enable);
  virtual void setSpecularAmount(double amount, bool enable);
  // The colour; with `enable` the colour mode becomes mono.
  virtual void setMonoColor(const QVCmColor& color, bool enable);

  void setLightingModel(LightingModel model) { m_lightingModel = model; }
  void setLightingQuality(LightingQuality quality) { m_lightingQuality = quality; }
  void setFaceColorMode(FaceColorMode mode) { m_colorMode = mode; }
  // Replaces every bit.
  void setFaceModifiers(unsigned long modifiers) { m_modifiers = static_cast<std::uint32_t>(modifiers); }

  std::uint32_t m_modifiers = 0;
  std::int32_t m_lightingModel = 2;
  std::int32_t m_lightingQuality = 2;
  std::int32_t m_colorMode = 0;
  double m_opacity = 0.6;
  double m_specular = 30.0;
  QVCmColor m_monoColor;
};

// The edge style of a visual style.
class QVGiEdgeStyleImpl : public QVGiEdgeStyle {
 public:
  QVGiEdgeStyleImpl();

  virtual void setEdgeModifierFlag(EdgeModifier modifier, bool on);
  // Each stores its value and, with `enable`, turns its modifier bit on.
  virtual void setOpacityLevel(double level, bool enable);
  virtual void setEdgeWidth(int width, bool enable);
  virtual void setOverhangAmount(int amount, bool enable);
  virtual void setJitterAmount(JitterAmount amount, bool enable);
  virtual void setHaloGap(int gap, bool enable);
  virtual void setWiggleAmount(WiggleAmount amount, bool enable);
  virtual void setEdgeColor(const QVCmColor& color, bool enable);
  virtual bool isEdgeModifierFlagSet(EdgeModifier modifier) const;

  void setEdgeModel(EdgeModel model) { m_edgeModel = model; }
  void setEdgeStyles(unsigned long styles) { m_edgeStyles = static_cast<std::uint32_t>(styles); }
  void setIntersectionColor(const QVCmColor& color) { m_intersectionColor = color; }
  void setObscuredColor(const QVCmColor& color) { m_obscuredColor = color; }
  void setObscuredLinetype(LineType type) { m_obscuredLineType = type; }
  void setIntersectionLinetype(LineType type) { m_intersectionLineType = type; }
  void setCreaseAngle(double angle) { m_creaseAngle = angle; }
  // Replaces every bit.
  void setEdgeModifiers(unsigned long modifiers) { m_modifiers = static_cast<std::uint32_t>(modifiers); }
  void setSilhouetteColor(const QVCmColor& color) { m_silhouetteColor = color; }
  void setSilhouetteWidth(short width) { m_silhouetteWidth = width; }
  void setIsolines(unsigned short isolines) { m_isolines = isolines; }
  void setHidePrecision(bool on) { m_hidePrecision = on; }
  void setEdgeStyleApply(EdgeStyleApply apply) { m_edgeStyleApply = apply; }

  std::int32_t m_overhang = 6;
  std::int32_t m_jitter = 2;
  std::int16_t m_silhouetteWidth = 5;
  std::int32_t m_haloGap = 0;
  std::uint16_t m_isolines = 0;
  bool m_hidePrecision = false;
  std::int32_t m_edgeModel = 1;
  std::uint32_t m_edgeStyles = 4;
  std::int32_t m_obscuredLineType = 1;
  std::int32_t m_intersectionLineType = 1;
  double m_creaseAngle = 1.0;
  std::uint32_t m_modifiers = kColor;
  double m_opacity = 1.0;
  std::int32_t m_width = 1;
  QVCmColor m_edgeColor;
  QVCmColor m_silhouetteColor;
  QVCmColor m_intersectionColor;
  QVCmColor m_obscuredColor;
  std::int32_t m_edgeStyleApply = 0;
  std::int32_t m_wiggle = 2;
};

// One property value on its way in or out of a style. The value's
// alternative number is its value type.
struct VisualStylePropertyData {
  using Value = std::variant<std::int32_t, double, bool, QVDB::String, QVCmColor>;
  // No type yet.
  static constexpr std::int32_t kNoType = 5;

  std::int32_t m_type = kNoType;
  Value m_value = std::int32_t(0);
  QVDB::String m_name;

  // Throws bad_variant_access for any other value.
  QVCmColor asColor() const { return std::get<QVCmColor>(m_value); }
};

class QVDbVisualStyleImpl : public QVGiVisualStyle, public QVDbObjectImpl {
 public:
  using Property = QVGiVisualStyleProperties::Property;
  using Operation = QVGiVisualStyleOperations::Operation;
  static constexpr int kPropertyCount = QVGiVisualStyleProperties::kPropertyCount;

  QVDbVisualStyleImpl();
  ~QVDbVisualStyleImpl() override;

  static QVDbVisualStyleImpl* getImpl(const QVDbVisualStyle* style);

  // The forms of the file's version: the legacy fields up to AC1021, the
  // first 28 properties with their operations for AC1024, all 58 from
  // AC1027 on.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // Drops the save marker, applies the round-trip xrecord of newer
  // properties and removes it.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // Erases an unreferenced anonymous custom style; marks files of AC1018
  // and older.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;

  // eInvalidOwnerObject, `name` unchanged, without a live owner.
  QVDB::ErrorStatus name(QVDB::String& name) const;

  // The property's name and value (colours as their word alone) and, when
  // `op` is given, its operation; false, nothing touched, outside 0..57.
  bool trait(Property property, VisualStylePropertyData& data, Operation* op) const;
  // Stores a value of the property's own type and its operation. False,
  // nothing changed, outside 0..57, for a null record, or for a record
  // whose declared type or value is not of the property's type.
  bool setTrait(Property property, const VisualStylePropertyData* data, Operation op);
  // For T one of the five value types.
  template <class T, class = std::enable_if_t<!std::is_pointer_v<T> && !std::is_null_pointer_v<T>>>
  bool setTrait(Property property, T value, Operation op);

  // The property's text name, null outside 0..57.
  static const wchar_t* propertyName(int property);

  QVGiFaceStyleImpl m_faceStyle;
  QVGiEdgeStyleImpl m_edgeStyle;
  QVGiDisplayStyle m_displayStyle;
  std::int32_t m_type = kCustom;
  std::array<std::int32_t, kPropertyCount> m_operations;
  bool m_useDrawOrder = false;
  bool m_viewportTransparency = true;
  bool m_lightingEnabled = true;
  bool m_posterizeEffect = false;
  bool m_monoEffect = false;
  bool m_blurEffect = false;
  bool m_pencilEffect = false;
  bool m_bloomEffect = false;
  bool m_pastelEffect = false;
  std::int32_t m_blurAmount = 50;
  double m_pencilAngle = 0.0;
  double m_pencilScale = 1.0;
  std::int32_t m_pencilPattern = 0;
  QVCmColor m_pencilColor;
  std::int32_t m_bloomThreshold = 50;
  std::int32_t m_bloomRadius = 3;
  QVCmColor m_tintColor;
  bool m_faceAdjustment = false;
  std::int32_t m_postContrast = 50;
  std::int32_t m_postBrightness = 50;
  std::int32_t m_postPower = 50;
  bool m_tintEffect = false;
  std::int32_t m_bloomIntensity = 50;
  QVCmColor m_color;
  double m_transparency = 1.0;
  QVDB::String m_edgeTexturePath;
  bool m_depthOfField = false;
  double m_focusDistance = 1.0;
  double m_focusWidth = 1.0;
  QVDB::String m_description;
  bool m_internalUseOnly = false;
  // Carried by the AC1021 DWG form and DXF group 45 only.
  double m_dUnknown = 0.0;

 private:
  // Stores a value of the property's type into its field; a colour whole
  // (as files carry it) or, with `wordOnly`, by its word as setTrait does.
  void store(int property, const VisualStylePropertyData::Value& value, bool wordOnly);
  // The colour field of a colour property, else null.
  QVCmColor* colorField(int property);
  const QVCmColor* colorField(int property) const;
  // The version-3 chain of DXF: a count, then each property's value by its
  // type and its operation.
  void ReadVer3PropsChain(QVDbDxfFiler* filer);
  void wrVer3PropsChain(QVDbDxfFiler* filer) const;
  void wrVer3PropsChain(IQVXmlDBFiler& filer) const;
  // From AC1024 on, a following 176 is the operation of `property`.
  void ReadOperation(QVDbDxfFiler* filer, int property);
  // Applies the "ACAD_XREC_ROUNDTRIP" xrecord and removes it.
  void applyRoundTrip();
  // A 2D wireframe style draws in draw order and without lights, whatever
  // its record says.
  void applyTypeDefaults();
  // The DWG record's fields after the object's own.
  QVDB::ErrorStatus dwgInStyle(QVDbDwgFiler* filer);
  void dwgOutStyle(QVDbDwgFiler* filer) const;
  // Whether a record of the form and version gives the style back as it
  // is: its properties with their operations, description, type and
  // internal-use flag.
  bool recordKeeps(QVDB::SaveFileType type, int version) const;
  bool sameStyle(const QVDbVisualStyleImpl& other) const;
};

template <class T, class>
bool QVDbVisualStyleImpl::setTrait(Property property, T value, Operation op) {
  VisualStylePropertyData data;
  data.m_value = VisualStylePropertyData::Value(std::move(value));
  data.m_type = static_cast<std::int32_t>(data.m_value.index());
  return setTrait(property, &data, op);
}

// The key forms of the round-trip xrecord: 0 "RTVSPropertyOp", 1
// "RTVSPost2010Prop", 2 "RTVSPost2010PropOp", each followed by a digit; -1
// for anything else. `pos` is where the number starts, or how far the
// comparison got.
int parseRTVS(const QVDB::String& key, int& pos);
