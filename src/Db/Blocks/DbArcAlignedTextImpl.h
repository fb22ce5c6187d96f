// QVDbArcAlignedTextImpl: the data of an arc-aligned text, its font part in
// the graphics text style base, and its DWG, DXF and XML filing.
#pragma once

#include <QV/Base/AnsiString.h>
#include <QV/Base/String.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Gi/GiTextStyle.h>

#include "Blocks/TextStyleRef.h"
#include "Entity/EntityImpl.h"

#include <cstdint>

class QVDbArcAlignedText;

class QVDbArcAlignedTextImpl : public TextStyleRef<QVDbEntityImpl>, public QVGiTextStyle {
 public:
  QVDbArcAlignedTextImpl();
  ~QVDbArcAlignedTextImpl() override;

  static QVDbArcAlignedTextImpl* getImpl(const QVDbObject* object);

  // Only the file filer is served.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  // The text in the default 8-bit code page; not implemented under a big
  // font.
  AnsiString getAnsiText() const;
  // The name of the record textStyleId answers.
  QVDB::String TextStyleName() const;

  // Fields, as filed.
  QVDB::String m_text;
  QVDB::String m_textStyleName;
  QVGePoint3d m_center;
  QVGeVector3d m_normalVector{0.0, 0.0, 1.0};
  double m_radius = 0.0;
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
  double m_charSpacing = 0.0;
  double m_offsetFromArc = 0.0;
  double m_rightOffset = 0.0;
  double m_leftOffset = 0.0;
  short m_colorIndex = 256;
  std::int16_t m_reversedCharOrder = 0;
  std::int16_t m_alignment = 1;
  std::int16_t m_textPosition = 1;
  std::int16_t m_wizardFlag = 0;
  std::int16_t m_textDirection = 1;
  QVDbObjectId m_arcId;

  bool isBold() const { return ttfDescriptor().isBold(); }
  bool isItalic() const { return ttfDescriptor().isItalic(); }
  void setBold(bool on);
  void setItalic(bool on);
  void setCharset(int charset);
  void setPitchAndFamily(int pitchAndFamily);

 private:
  // The text as the 8-bit DXF of older versions holds it: what the code
  // page cannot hold becomes "?".
  QVDB::String lossyAnsiText() const;
};
