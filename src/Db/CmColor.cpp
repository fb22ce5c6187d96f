#include <QV/Db/CmColor.h>

namespace {

constexpr unsigned int kByLayerWord = 0xC0000000u;

}  // namespace

QVCmColor::QVCmColor() : m_RGBM(kByLayerWord) {}

QVCmColor::QVCmColor(const QVCmEntityColor& color) : m_RGBM(color.getRGBM()) {}

QVCmEntityColor::ColorMethod QVCmColor::colorMethod() const { return QVCmEntityColor::colorMethod(&m_RGBM); }

unsigned short QVCmColor::colorIndex() const {
  return static_cast<unsigned short>(QVCmEntityColor::colorIndex(&m_RGBM));
}

void QVCmColor::setColorIndex(unsigned short index) {
  QVCmEntityColor::setColorIndex(&m_RGBM, static_cast<short>(index));
}

bool QVCmColor::operator==(const QVCmColor& other) const {
  return m_RGBM == other.m_RGBM && m_colorName == other.m_colorName && m_bookName == other.m_bookName;
}
