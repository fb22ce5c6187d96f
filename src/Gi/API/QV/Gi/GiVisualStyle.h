// Small values of drawing styles: the value types of the visual-style
// properties, the display style and an RGB colour of doubles.
#pragma once

#include <QV/Base/RxObject.h>

#include <cstdint>

namespace QVGiVisualStyleProperties {
// The 58 visual-style properties are numbered 0 to 57.
enum Property : int {
  kInvalidProperty = -1,
  kPropertyCount = 58,
};
}  // namespace QVGiVisualStyleProperties

namespace QVGiVisualStyleOperations {
// How a style's property applies; stored and filed, never interpreted.
enum Operation : int { kInvalidOperation = -1, kInherit = 0, kSet = 1, kDisable = 2, kEnable = 3 };
}  // namespace QVGiVisualStyleOperations

class QVGiVisualStyle {
 public:
  // The kind of a visual style; other numbers are stored as they come.
  enum Type : int { k2DWireframe = 4, kCustom = 10 };
  // The value types of the visual style's property records.
  enum PropertyType : int { kInt = 0, kDouble = 1, kBool = 2, kString = 3, kColor = 4 };

  // Throws logic_error "Invalid input: propertyType" outside 0..57.
  static PropertyType propertyType(QVGiVisualStyleProperties::Property property);
};

class QVGiDisplayStyle : public QVRxObject {
 public:
  enum ShadowType : int { kShadowsNone = 0, kShadowsGroundPlane = 1, kShadowsFull = 2 };

  // Keeps the low 32 bits.
  void setDisplaySettings(unsigned long settings) { m_displaySettings = static_cast<std::uint32_t>(settings); }
  void setShadowType(ShadowType type) { m_shadowType = type; }
  void setBrightness(double brightness) { m_brightness = brightness; }
  std::uint32_t displaySettings() const { return m_displaySettings; }
  ShadowType shadowType() const { return m_shadowType; }
  double brightness() const { return m_brightness; }

 private:
  std::uint32_t m_displaySettings = 1;
  ShadowType m_shadowType = kShadowsNone;
  double m_brightness = 0.0;
};

// How faces and edges are drawn in a visual style: the numbers its values
// take; the styles themselves are kept by the database's visual styles.
class QVGiFaceStyle : public QVRxObject {
 public:
  enum FaceModifier : int { kNoFaceModifiers = 0, kOpacity = 1, kSpecular = 2 };
  enum LightingModel : int {};
  enum LightingQuality : int {};
  enum FaceColorMode : int { kMono = 3 };
};

class QVGiEdgeStyle : public QVRxObject {
 public:
  enum EdgeModifier : int {
    kNoEdgeModifiers = 0,
    kOverhang = 1,
    kJitter = 2,
    kWidth = 4,
    kColor = 8,
    kHaloGap = 16,
    kOpacity = 128,
    kWiggle = 256,
  };
  enum EdgeModel : int {};
  enum JitterAmount : int {};
  enum WiggleAmount : int {};
  enum LineType : int {};
  enum EdgeStyleApply : int {};
};

struct QVGiColorRGB {
  QVGiColorRGB() = default;
  QVGiColorRGB(double r, double g, double b) : red(r), green(g), blue(b) {}

  double red = 0.0;
  double green = 0.0;
  double blue = 0.0;
};
