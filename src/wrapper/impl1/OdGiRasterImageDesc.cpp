/*
 * Builds an OdGiRasterImageDesc from plain values and returns it as a pointer to the general image
 * type. Sizes, units and resolutions are stored as given, without range checks.
 */
#include <QV/Wrapper/OdGiRasterImageDesc.h>

#include <QV/Wrapper/Memory.h>

OdSmartPtr<OdGiRasterImage> OdGiRasterImageDesc::createObject(unsigned int pixelWidth, unsigned int pixelHeight,
                                                              Units units, double xResolution, double yResolution) {
  Memory::ensure();
  auto* made = Memory::alloc<OdGiRasterImageDesc>();
  made->m_pixelWidth = pixelWidth;
  made->m_pixelHeight = pixelHeight;
  made->m_units = units;
  made->m_xResolution = xResolution;
  made->m_yResolution = yResolution;
  return OdSmartPtr<OdGiRasterImage>(made);
}
