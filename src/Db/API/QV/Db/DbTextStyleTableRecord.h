// QVDbTextStyleTableRecord: a text style: the font files, the TrueType
// typeface, the height, width factor, obliquing angle and generation flags
// that texts using it take. A style may instead be a shape file, the source
// of shape entities, which has no name.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Db/MeasurementValue.h>

class QVGiTextStyle;

// Character sets and pitch and family values of TrueType descriptions.
enum Charset : int {
  kAnsiCharset = 0,
  kDefaultCharset = 1,
  kSymbolCharset = 2,
  kRussianCharset = 204,
};

namespace FontUtils {
enum FontPitch : int { kDefault = 0, kFixed = 1, kVariable = 2 };
enum FontFamily : int {
  kDoNotCare = 0x00,
  kRoman = 0x10,
  kSwiss = 0x20,
  kModern = 0x30,
  kScript = 0x40,
  kDecorative = 0x50,
};
}  // namespace FontUtils

class QVDbTextStyleTableRecord : public QVDbSymbolTableRecord {
 public:
  QVDbTextStyleTableRecord();
  ~QVDbTextStyleTableRecord() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  bool isShapeFile() const;
  QVDB::ErrorStatus setIsShapeFile(bool shapeFile);
  bool isVertical() const;
  void setIsVertical(bool vertical);
  // The fixed height; 0 for none.
  double textSize() const;
  QVDB::ErrorStatus setTextSize(double size);
  // 0 and less give 1.0.
  double xScale() const;
  QVDB::ErrorStatus setXScale(double scale);
  // Radians; slants steeper than 85 degrees give 0.
  double obliquingAngle() const;
  QVDB::ErrorStatus setObliquingAngle(double angle);
  // The last height used; eInvalidInput, nothing changed, for 0 and less.
  double priorSize() const;
  QVDB::ErrorStatus setPriorSize(double size);
  QVDB::ErrorStatus fileName(QVDB::String& name) const;
  // A new zero-terminated copy the caller frees with delete[].
  QVDB::ErrorStatus fileName(wchar_t*& name) const;
  QVDB::ErrorStatus setFileName(const wchar_t* name);
  QVDB::String bigFontFileName() const;
  QVDB::ErrorStatus bigFontFileName(QVDB::String& name) const;
  QVDB::ErrorStatus bigFontFileName(wchar_t*& name) const;
  // The stored typeface (empty for a shape font) and what the descriptor
  // says of it.
  QVDB::ErrorStatus font(QVDB::String& typeface, bool& bold, bool& italic, Charset& charset,
                         FontUtils::FontPitch& pitch, FontUtils::FontFamily& family) const;
  // With `allowMissingFont` false nothing changes and the answer is
  // eNotImplementedYet.
  QVDB::ErrorStatus setFont(const wchar_t* typeface, bool bold, bool italic, Charset charset,
                            FontUtils::FontPitch pitch, FontUtils::FontFamily family, bool allowMissingFont);

  // Not implemented.
  unsigned char flagBits() const;
  void setFlagBits(unsigned char bits);
  QVDB::ErrorStatus setBigFontFileName(const wchar_t* name);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};

// The drawing style of a text style record: its graphics-interface part with
// the record's name as style name. The first time a style of a database is
// handed out it is marked preloaded and takes the drawing's code page. A
// null style gives a default style marked preloaded.
void giFromDbTextStyle(const QVDbTextStyleTableRecord* style, QVGiTextStyle& target);
// An id that opens no text style leaves `target` as it is.
void giFromDbTextStyle(QVDbObjectId styleId, QVGiTextStyle& target);
QVGiTextStyle giTextStyleFromDb(const QVDbTextStyleTableRecord* style);
// An id that opens no text style gives a default style.
QVGiTextStyle giTextStyleFromDb(const QVDbObjectId& styleId);
