/*
 * Holds a colour as one packed word plus two optional names, and writes it to a DWG record. Method
 * and index are decoded from the word on every call, so the word is the single source of both.
 */
#include <QV/Db/CmColor.h>

#include <QV/Db/DbDwgFiler.h>

namespace {

constexpr unsigned int kByLayerWord = 0xC0000000u;
constexpr unsigned char kHasColorName = 1;
constexpr unsigned char kHasBookName = 2;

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

void QVCmColor::dwgOut(QVDbDwgFiler* filer) const {
  // Older records have room for the 16-bit index alone; the word and the names do not reach them.
  if (!filer->versionFrom(24)) {
    filer->WriteInt16(static_cast<short>(colorIndex()));
    return;
  }
  filer->WriteInt16(0);
  filer->WriteInt32(static_cast<int>(m_RGBM));
  // The flag byte tells the reader which strings follow: both names give 3, colour name first.
  // Names count for the kByColor method alone.
  unsigned char flags = 0;
  if (colorMethod() == QVCmEntityColor::kByColor) {
    if (!m_colorName.isEmpty())
      flags |= kHasColorName;
    if (!m_bookName.isEmpty())
      flags |= kHasBookName;
  }
  filer->WriteUInt8(flags);
  if (flags & kHasColorName)
    filer->WriteString(m_colorName);
  if (flags & kHasBookName)
    filer->WriteString(m_bookName);
}

bool QVCmColor::operator==(const QVCmColor& other) const {
  return m_RGBM == other.m_RGBM && m_colorName == other.m_colorName && m_bookName == other.m_bookName;
}
