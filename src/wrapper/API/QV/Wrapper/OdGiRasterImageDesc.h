// OdGiRasterImageDesc: an image described by its size and resolution only,
// no pixels and no engine image; image definitions learn the size and the
// resolution from it.
#pragma once

#include <QV/Wrapper/OdGiRasterImageParam.h>

#include <cstdint>

class OdGiRasterImageDesc : public OdGiRasterImageParam {
 public:
  // Fields zero until createObject sets them.
  OdGiRasterImageDesc() = default;

  // Its own pixel size.
  unsigned pixelWidth() const override { return m_pixelWidth; }
  unsigned pixelHeight() const override { return m_pixelHeight; }

  Units units() const { return m_units; }
  double xResolution() const { return m_xResolution; }
  double yResolution() const { return m_yResolution; }

  // A pooled description; the resolutions are pixels per unit.
  static OdSmartPtr<OdGiRasterImage> createObject(unsigned int pixelWidth, unsigned int pixelHeight, Units units,
                                                  double xResolution, double yResolution);

 private:
  std::uint32_t m_pixelWidth = 0;
  std::uint32_t m_pixelHeight = 0;
  Units m_units = kNone;
  double m_xResolution = 0.0;
  double m_yResolution = 0.0;
};

using OdGiRasterImageDescPtr = OdSmartPtr<OdGiRasterImageDesc>;
