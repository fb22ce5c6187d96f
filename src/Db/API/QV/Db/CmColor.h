// QVCmColor: the engine's full colour value, a colour word (QVCmEntityColor
// layout: the method in the top byte) with a colour name and a book name. A
// plain value: copied and assigned freely, embedded in the objects that use it.
#pragma once

#include <QV/Base/CmEntityColor.h>
#include <QV/Base/String.h>

class QVDbDwgFiler;

class QVCmColor {
 public:
  // The largest ACI index a colour takes (none).
  static constexpr unsigned short MaxColorIndex = 257;

  // By layer, no names.
  QVCmColor();
  QVCmColor(const QVCmColor& other) = default;
  // The entity colour's word unchanged, no names.
  QVCmColor(const QVCmEntityColor& color);
  QVCmColor& operator=(const QVCmColor& other) = default;
  virtual ~QVCmColor();

  unsigned int color() const { return m_RGBM; }
  // 256 by layer, 0 by block, 257 none, the stored index by ACI, the nearest
  // palette index by colour.
  virtual unsigned short colorIndex() const;
  // 0 by block, 256 by layer, 257 none, 1..255 by ACI; logic_error
  // "Invalid input: setColorIndex" from 258 on.
  virtual void setColorIndex(unsigned short index);
  virtual QVDB::String colorName() const { return m_colorName; }
  virtual QVDB::String bookName() const { return m_bookName; }

  // Below version 24 the 16-bit index; from 24 on the true-colour form:
  // 0, the word, the name flags and the names of a colour by colour.
  void dwgOut(QVDbDwgFiler* filer) const;

  bool operator==(const QVCmColor& other) const;
  bool operator!=(const QVCmColor& other) const { return !(*this == other); }

 private:
  unsigned int m_RGBM;
  QVDB::String m_colorName;
  QVDB::String m_bookName;
};
