// Lighting values of the light and sun objects: how a light's intensity falls
// off with distance, and how a light casts shadows. Plain values.
#pragma once

#include <cstdint>

class IQVXmlDBFiler;

class QVGiLightAttenuation {
 public:
  enum AttenuationType : int { kNone = 0, kInverseLinear = 1, kInverseSquare = 2 };

  // A plain value without a virtual destructor: embedded, never deleted through a base.
  QVGiLightAttenuation() = default;

  void setAttenuationType(AttenuationType type) { m_type = static_cast<std::int16_t>(type); }
  void setUseLimits(bool on) { m_useLimits = on; }
  void setLimits(double start, double end) {
    m_startLimit = start;
    m_endLimit = end;
  }
  virtual AttenuationType attenuationType() const { return static_cast<AttenuationType>(m_type); }
  virtual bool useLimits() const { return m_useLimits; }
  virtual double startLimit() const { return m_startLimit; }
  virtual double endLimit() const { return m_endLimit; }

  void WriteXmlDump(IQVXmlDBFiler& filer) const;

 private:
  std::int16_t m_type = kNone;
  bool m_useLimits = false;
  double m_startLimit = 1.0;
  double m_endLimit = 10.0;
};

class QVGiShadowParameters {
 public:
  enum ShadowType : int { kShadowsRayTraced = 0, kShadowMaps = 1, kAreaSampled = 2 };
  enum ExtendedLightShape : int { kLinear = 0, kRectangle = 1, kDisk = 2, kCylinder = 3, kSphere = 4 };

  void setShadowsOn(bool on) { m_shadowsOn = on; }
  void setShadowType(ShadowType type) { m_shadowType = type; }
  void setShapeVisibility(bool visible) { m_shapeVisible = visible; }
  void setShadowSamples(unsigned short samples) { m_shadowSamples = samples; }
  void setExtendedLightShape(ExtendedLightShape shape) { m_lightShape = shape; }
  void setExtendedLightLength(double length) { m_lightLength = length; }
  void setExtendedLightWidth(double width) { m_lightWidth = width; }
  void setExtendedLightRadius(double radius) { m_lightRadius = radius; }
  // Powers of two from 64 to 4096 only; false, unchanged, for any other size.
  bool setShadowMapSize(unsigned short size);
  // The size as a file gives it, for the readers that keep values unchecked.
  void setShadowMapSizeAsRead(unsigned short size) { m_mapSize = size; }
  bool setShadowMapSoftness(unsigned char softness) {
    m_softness = softness;
    return true;
  }

  bool shadowsOn() const { return m_shadowsOn; }
  ShadowType shadowType() const { return m_shadowType; }
  bool shapeVisibility() const { return m_shapeVisible; }
  unsigned short shadowSamples() const { return m_shadowSamples; }
  unsigned short shadowMapSize() const { return m_mapSize; }
  unsigned char shadowMapSoftness() const { return m_softness; }
  ExtendedLightShape extendedLightShape() const { return m_lightShape; }
  double extendedLightLength() const { return m_lightLength; }
  double extendedLightWidth() const { return m_lightWidth; }
  double extendedLightRadius() const { return m_lightRadius; }

  void WriteXmlDump(IQVXmlDBFiler& filer) const;

 private:
  bool m_shadowsOn = true;
  unsigned char m_softness = 1;
  bool m_shapeVisible = false;
  ShadowType m_shadowType = kShadowsRayTraced;
  unsigned short m_mapSize = 256;
  unsigned short m_shadowSamples = 16;
  ExtendedLightShape m_lightShape = kSphere;
  double m_lightLength = 0.0;
  double m_lightWidth = 0.0;
  double m_lightRadius = 0.0;
};
