/*
 * Writes light attenuation and shadow settings to an XML dump and guards the shadow map size. Each
 * dump asks the parent for a child filer, writes nothing if it gets none, and otherwise puts out
 * its fields in a fixed order.
 */
#include <QV/Gi/GiLight.h>

#include "GiDumpHelpers.h"

using QVGiDump::kNoCode;

void QVGiLightAttenuation::WriteXmlDump(IQVXmlDBFiler& parent) const {
  IQVXmlDBFiler* filer = parent.AddChildFiler(L"QvGiLightAttenuation");
  if (!filer)
    return;
  std::int16_t type = m_type;
  bool useLimits = m_useLimits;
  double start = m_startLimit;
  double end = m_endLimit;
  filer->WriteInt16(type, L"Type", kNoCode, false);
  filer->WriteBool(useLimits, L"UseLimits", kNoCode, false);
  filer->WriteDouble(start, L"StartLimit", kNoCode, false);
  filer->WriteDouble(end, L"EndLimit", kNoCode, false);
}

bool QVGiShadowParameters::setShadowMapSize(unsigned short size) {
  // A power of two has a single bit set, so clearing its lowest set bit leaves 0: 256 & 255 is 0,
  // while 300 & 299 is 296. Zero would pass that test too and is ruled out separately.
  const bool powerOfTwo = size != 0 && (size & (size - 1)) == 0;
  // This leaves 64, 128, 256, 512, 1024, 2048 and 4096. On any other size the old value stays in
  // place.
  if (!powerOfTwo || size < 64 || size > 4096)
    return false;
  m_mapSize = size;
  return true;
}

void QVGiShadowParameters::WriteXmlDump(IQVXmlDBFiler& parent) const {
  IQVXmlDBFiler* filer = parent.AddChildFiler(L"QvGiShadowParameters");
  if (!filer)
    return;
  bool on = m_shadowsOn;
  std::uint8_t softness = m_softness;
  bool visible = m_shapeVisible;
  std::uint8_t type = static_cast<std::uint8_t>(m_shadowType);
  std::uint16_t size = m_mapSize;
  std::uint16_t samples = m_shadowSamples;
  std::uint8_t shape = static_cast<std::uint8_t>(m_lightShape);
  double length = m_lightLength;
  double width = m_lightWidth;
  double radius = m_lightRadius;
  filer->WriteBool(on, L"ShadowsOn", kNoCode, false);
  filer->WriteUInt8(softness, L"ShadowMapSoftness", kNoCode, false);
  filer->WriteBool(visible, L"ShapeVisible", kNoCode, false);
  filer->WriteUInt8(type, L"ShadowType", kNoCode, false);
  filer->WriteUInt16(size, L"ShadowMapSize", kNoCode, false);
  filer->WriteUInt16(samples, L"ShadowSamples", kNoCode, false);
  filer->WriteUInt8(shape, L"LightShape", kNoCode, false);
  filer->WriteDouble(length, L"LightLength", kNoCode, false);
  filer->WriteDouble(width, L"LightWidth", kNoCode, false);
  filer->WriteDouble(radius, L"LightRadius", kNoCode, false);
}
