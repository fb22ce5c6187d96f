// QVDbTextImpl: the data of a single-line text, its alignment, drawing and
// transformation, and its DWG, DXF and XML filing. Position and alignment
// point are kept in the plane system of the normal, sharing one elevation.
// The attribute classes derive their implementations from it.
#pragma once

#include <QV/Base/AnsiString.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Gi/GiTextStyle.h>

#include "Blocks/TextStyleRef.h"
#include "Curves/Db2dEntityImpl.h"
#include "Entity/EntityImpl.h"

#include <cstdint>

class QVDbText;
class QVDbTextObjectContextData;
class QVDwgStream;
class QVGeMatrix3d;
class QVGePoint3dArray;
class QVGiCommonDraw;
class QVGiGeometry;
struct resbuf;

class QVDbTextImpl : public TextStyleRef<QVDbEntityImpl>, public QVDb2dEntityImpl {
 public:
  // Bits of the generation flags files keep.
  enum GenerationFlag : std::uint8_t {
    kMirroredInX = 0x02,
    kMirroredInY = 0x04,
    kFiledGenerationFlags = 0x06,
  };

  QVDbTextImpl();
  ~QVDbTextImpl() override;

  static QVDbTextImpl* getImpl(const QVDbText* text);

  // --- filing. From version 22 a file's bit stream holds the record with
  // a byte of data flags that leaves out fields at their defaults; other
  // filers and older versions every field.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // The common groups and two "AcDbText" sections; a record without the
  // first keeps the text as it is.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // The first "AcDbText" section alone, which the attributes write too.
  QVDB::ErrorStatus dxfOutTextFieldsData(QVDbDxfFiler* filer) const;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // The common conversion, then the round-trip data of the extension
  // dictionary and the re-reading of texts under big fonts.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // A DXF read gives a text of no height the drawing's text size: the save
  // names it.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // The text the round-trip chain keeps (its group-1 items, joined)
  // replaces the text when the chain's checksum is the current text's;
  // whether the extension dictionary may be released.
  bool processRoundtrip(const resbuf* chain, QVDB::AcDbDwgVersion version);
  // The text in the drawing's code page. A style that does not open, or a
  // big font, gets a warning: the conversion is the code page's alone.
  AnsiString getAnsiText() const;

  // --- drawing
  // Annotative texts draw per viewport; every other text here, after the
  // re-alignment a changed style asks for.
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  void subViewportDraw(QVGiViewportDraw* draw) override;
  void draw1(QVGiGeometry& geometry, QVGiCommonDraw* draw, bool annotative, QVDbObject* owner);
  // The string (not the text's own, for the attribute definition's tag)
  // through the geometry's text; a field text is not drawn (not
  // implemented).
  void draw(QVGiGeometry& geometry, QVGiCommonDraw* draw, const QVDB::String& text, const QVDB::String& fieldText,
            bool annotative, QVDbObject* owner);
  // Re-aligns through the owner when the style's change counter moved
  // since the last time.
  void checkStyleModified(QVDbObject* owner);

  // --- alignment and transformation
  // See QVDbText::adjustAlignment.
  QVDB::ErrorStatus adjustAlignment(QVDbDatabase* db);
  // The text mapped by the matrix. A mirroring matrix mirrors the text
  // (`mirrorText`; in Y with `mirrorVertically`, else in X) or keeps it
  // readable by half a turn or a shift across its baseline;
  // `noHalfTurnWhenVertical` keeps vertical texts from the half turn.
  using QVDb2dEntityImpl::transformBy;
  virtual QVDB::ErrorStatus transformBy(const QVGeMatrix3d& transform, bool mirrorText, bool mirrorVertically,
                                        bool noHalfTurnWhenVertical);
  // The text's box as drawn at `scale` times its height: its corners and
  // sizes, negated along a mirrored axis; descent 0.
  void getRawExts(double scale, QVGePoint3d& min, QVGePoint3d& max, double& boxHeight, double& boxWidth,
                  double& descent) const;
  QVDB::ErrorStatus getBoundingPoints(QVGePoint3dArray& points) const;

  // --- data
  double thickness() const override { return m_thickness; }
  QVDB::ErrorStatus setThickness(double thickness) override;
  void deepCopy(const QVDbObjectImpl* source) override;
  virtual bool bIsMLineAttribute() const;
  virtual QVDB::String getString() const;

  // Points in world coordinates; the setters keep the converted z as the
  // elevation. position() and setPosition(point) are the stored position;
  // the alignment point is that of the current scale's data.
  QVGePoint3d position() const;
  QVGePoint3d alignmentPoint() const;
  virtual void setPosition(const QVGePoint3d& point);
  void setAlignmentPoint(const QVGePoint3d& point);

  // --- annotation scales. The data of a scale that is not the default
  // stands for the stored position, alignment point and rotation; a setter
  // given data writes it, and the stored value only for the default's.
  // The current scale's text data; null without.
  QVDbTextObjectContextData* currentTextContextData() const;
  QVGePoint3d position(const QVDbTextObjectContextData* data) const;
  QVGePoint3d alignmentPoint(const QVDbTextObjectContextData* data) const;
  virtual void setPosition(const QVGePoint3d& point, QVDbTextObjectContextData* data, bool adjusting);
  void setAlignmentPoint(const QVGePoint3d& point, QVDbTextObjectContextData* data);
  // The stored height at the data's scale, measured from the default's.
  double height(const QVDbTextObjectContextData* data) const;
  double rotation(const QVDbTextObjectContextData* data) const;
  // Points in the plane system with the elevation as z, unconverted.
  QVGePoint3d ocsPosition() const { return QVGePoint3d(m_position.x, m_position.y, m_elevation); }
  QVGePoint3d ocsAlignmentPoint() const { return QVGePoint3d(m_alignment.x, m_alignment.y, m_elevation); }
  void setOcsPosition(const QVGePoint3d& point);
  void setOcsAlignmentPoint(const QVGePoint3d& point);
  double elevation() const { return m_elevation; }
  double height() const { return m_height; }
  void setHeight(double height) { m_height = height; }
  double rotation() const { return m_rotation; }
  void setRotation(double rotation);
  double widthFactor() const { return m_widthFactor; }
  void setWidthFactor(double factor) { m_widthFactor = factor; }
  double oblique() const { return m_oblique; }
  QVDB::ErrorStatus setOblique(double angle);
  // As filed: neither reduced nor limited.
  void setStoredOblique(double angle) { m_oblique = angle; }
  const QVDB::String& textString() const { return m_text; }
  void setTextString(const QVDB::String& text) { m_text = text; }
  int horizontalMode() const { return m_horizontalMode; }
  int verticalMode() const { return m_verticalMode; }
  void setHorizontalMode(int mode) { m_horizontalMode = static_cast<std::uint8_t>(mode); }
  void setVerticalMode(int mode) { m_verticalMode = static_cast<std::uint8_t>(mode); }
  // The filed bits (mirrored in X and in Y).
  std::uint8_t getGenerationFlags() const { return m_generationFlags & kFiledGenerationFlags; }
  // Bits 2 and 4 from `flags`, the others kept.
  void setGenerationFlags(unsigned flags);
  // The whole byte as read.
  std::uint8_t storedGenerationFlags() const { return m_generationFlags; }
  bool isMirroredInX() const { return (m_generationFlags & kMirroredInX) != 0; }
  bool isMirroredInY() const { return (m_generationFlags & kMirroredInY) != 0; }
  void mirrorInX(bool mirrored);
  void mirrorInY(bool mirrored);
  bool isDefaultAlignment() const;
  std::uint32_t styleStamp() const { return m_styleStamp; }

 private:
  // A point in world coordinates into the plane: into the data through
  // `toData`, into `stored` without data or for the default's; the
  // elevation always.
  void setPlanePoint(const QVGePoint3d& point, QVDbTextObjectContextData* data, QVGePoint2d& stored,
                     void (QVDbTextObjectContextData::*toData)(const QVGePoint2d&));
  // The drawing style of the text's record, the size (`height`, else the
  // database's text size) and scales of the text set for measuring.
  QVGiTextStyle measuringStyle(QVDbDatabase* db, double height) const;
  QVDB::ErrorStatus dwgInR2000(QVDwgStream* stream);
  void dwgOutR2000(QVDwgStream* stream) const;
  void dwgInR13(QVDbDwgFiler* filer);
  void dwgOutR13(QVDbDwgFiler* filer) const;
  // The string as a record of the filer's version holds it.
  QVDB::String filedText(const QVDbDwgFiler* filer) const;
  void readStyleId(QVDbDwgFiler* filer);
  // Whether the style is named in DXF and XML: always without a database or
  // for another style than the drawing's Standard.
  bool namesStyle() const;

  double m_elevation = 0.0;
  double m_height = 0.0;
  double m_rotation = 0.0;
  double m_widthFactor = 1.0;
  double m_oblique = 0.0;
  QVGePoint2d m_position;
  QVGePoint2d m_alignment;
  QVDB::String m_text;
  std::uint32_t m_styleStamp = 0;
  std::uint8_t m_generationFlags = 0;
  std::uint8_t m_horizontalMode = 0;
  std::uint8_t m_verticalMode = 0;
};
