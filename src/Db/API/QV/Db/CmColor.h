// QVCmColor: the full colour value of the database library, a colour word
// (QVCmEntityColor's RGBM layout) with a colour name and a colour-book name.
// A plain value: copied and assigned freely, embedded by value.
#pragma once

#include <QV/Base/CmEntityColor.h>
#include <QV/Base/String.h>

class QVDbDwgFiler;

class QVCmColor {
 public:
  // The largest ACI index a colour takes (none).
  static constexpr unsigned short MaxColorIndex = 257;

  // By layer, both names empty.
  QVCmColor();
  // The entity colour's word unchanged, names empty.
  explicit QVCmColor(const QVCmEntityColor& color);
  QVCmColor(const QVCmColor& other) = default;
  QVCmColor& operator=(const QVCmColor& other) = default;
  ~QVCmColor() = default;

  QVCmEntityColor::ColorMethod colorMethod() const;
  // The whole word.
  unsigned int color() const { return m_RGBM; }
  // 256 by layer, 0 by block, 257 none, the nearest palette index by colour,
  // the stored index for the index methods.
  unsigned short colorIndex() const;
  // 0 by block, 256 by layer, 257 none, 1..255 by ACI index; 258 and above
  // throw logic_error "Invalid input: setColorIndex".
  void setColorIndex(unsigned short index);
  QVDB::String colorName() const { return m_colorName; }
  QVDB::String bookName() const { return m_bookName; }

  // Below version 24 the 16-bit index; from 24 on the true-colour form: 0,
  // the word, the name flags and the names of a colour by colour.
  void dwgOut(QVDbDwgFiler* filer) const;

  // Word and both names.
  bool operator==(const QVCmColor& other) const;
  bool operator!=(const QVCmColor& other) const { return !(*this == other); }

 private:
  unsigned int m_RGBM;
  QVDB::String m_colorName;
  QVDB::String m_bookName;
};
