// QVValue: the engine's typed value, as field results, table cells and custom
// data hold it: one datum (a number, a text, a date, a point, an object id
// ...) with the unit it measures, the format string that turns it into
// display text and the display text last produced. A new value is unset: it
// formats to the empty text until a content is stored.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/RxObject.h>
#include <QV/Base/String.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>

struct resbuf;
class IQVXmlDBFiler;
class QVCmColor;
class QVDbDwgFiler;
class QVDbDxfFiler;
class QVRxClass;
class QVTimeStamp;
class QVValueImpl;

class QVValue : public QVRxObject {
 public:
  // The kind of content; bit values.
  enum DataType : int {
    kUnknown = 0,
    kLong = 1,
    kDouble = 2,
    kString = 4,
    kDate = 8,
    kPoint = 16,
    k3dPoint = 32,
    kObjectId = 64,
    kBinaryData = 128,
    kResbuf = 256,
    kGeneral = 512,
    kColor = 1024,
  };

  enum UnitType : int {
    kUnitNone = 0,
    // A length in drawing units.
    kUnitLinear = 1,
    // An angle in radians.
    kUnitAngular = 2,
    kUnitArea = 4,
    kUnitVolume = 8,
    kUnitCurrency = 16,
    kUnitPercentage = 32,
  };

  // Bit values; they may be combined.
  enum FormatOption : int {
    kFormatDefault = 0,
    kFormatForEditing = 1,
    // Text for an expression: no decoration, "." as decimal separator, full
    // precision, points in square brackets.
    kFormatForExpression = 2,
    kFormatMaxPrecision = 4,
    // MText format codes removed from the text.
    kFormatPlainText = 8,
  };

  enum ParseOption : int {
    kParseOptionNone = 0,
  };

  // --- construction (each starts unset, flags 3)
  QVValue();
  // Declares the type; the content stays kUnknown 0.
  explicit QVValue(DataType type);
  QVValue(const QVValue& other);
  QVValue(QVValue&& other);
  QVValue(const QVDB::String& text);
  QVValue(const wchar_t* text);
  QVValue(double value);
  QVValue(const QVGePoint2d& point);
  QVValue(double x, double y);
  QVValue(const QVGePoint3d& point);
  QVValue(double x, double y, double z);
  QVValue(const QVDbObjectId& id);
  QVValue(const resbuf& chain);
  // The date only: the value stays unset.
  QVValue(QVTimeStamp& date);
  // A kLong only: the value stays unset.
  QVValue(int value);
  // Not implemented.
  QVValue(long value);
  QVValue(const QVCmColor& color);
  ~QVValue() override;

  // Everything, as the copy constructor.
  QVValue& operator=(const QVValue& other);
  QVValue& operator=(QVValue&& other);
  // The content and its declared type only: flags, format and unit type stay.
  QVValue& operator=(const wchar_t* text);
  QVValue& operator=(int value);
  QVValue& operator=(double value);
  // Not implemented.
  QVValue& operator=(const QVGePoint2d& point);
  QVValue& operator=(const QVGePoint3d& point);
  QVValue& operator=(const QVDbObjectId& id);
  QVValue& operator=(const resbuf& chain);
  QVValue& operator=(const QVCmColor& color);
  bool operator==(const QVValue& other) const;
  bool operator!=(const QVValue& other) const;
  bool isEqualTo(const QVValue& other) const;

  // --- content
  // The type of the content held (the declared type is kept apart).
  DataType dataType() const;
  // False for a kUnknown content; the unset flag plays no part.
  bool isValid() const;
  // Declared type, no unit, no format or text, unset; the content stays.
  bool reset(DataType type = kUnknown);
  // Not implemented.
  bool resetValue();

  // Typed setters: the content and its declared type; the format goes when
  // the content's type changes, the unit type goes unless noted, and the
  // value is set. Each returns true.
  bool set(const QVValue& other);
  // Unit type kept.
  bool set(int value);
  bool set(double value);
  // A raw date-time (Julian day in the high 32 bits, milliseconds past
  // midnight in the low 32 bits); unit type kept.
  bool set(long dateTime);
  // A packed time stamp (seconds since 1970).
  bool setDate(long packed);
  bool set(const QVDB::String& text);
  bool set(const wchar_t* text);
  bool set(const QVGePoint2d& point);
  bool set(double x, double y);
  bool set(const QVGePoint3d& point);
  bool set(double x, double y, double z);
  // The format always goes.
  bool set(const QVDbObjectId& id);
  // The declared type stays as it was.
  bool set(const QVCmColor& color);
  // Item by item along the chain: texts, numbers, points, and the value's
  // own items (flags 93, unit type 94, format 300, value text 302).
  bool set(const resbuf& chain);
  // Not implemented.
  bool set(DataType type, const wchar_t* text);

  // True and the content when it is of that kind; otherwise false and the
  // argument left alone.
  bool get(int& value) const;
  bool get(double& value) const;
  bool get(QVDB::String& text) const;
  bool get(const wchar_t*& text) const;
  bool get(wchar_t*& text) const;
  bool get(QVGePoint2d& point) const;
  bool get(double& x, double& y) const;
  bool get(QVGePoint3d& point) const;
  bool get(double& x, double& y, double& z) const;
  bool get(QVDbObjectId& id) const;
  bool get(QVCmColor& color) const;
  // Not implemented.
  bool get(resbuf** chain) const;

  // The held kLong or kDouble; 0 for any other content.
  operator int() const;
  operator double() const;
  // The held point or id; std::bad_variant_access for another content.
  operator QVGePoint2d() const;
  operator QVDbObjectId() const;
  // Not implemented.
  operator const wchar_t*() const;
  operator QVGePoint3d() const;

  // --- unit, format, flags
  UnitType unitType() const;
  // False for a unit type above kUnitPercentage or equal to the current one.
  // A double's default format follows the unit type.
  bool setUnitType(UnitType type);
  const wchar_t* getFormat() const;
  bool setFormat(const wchar_t* format);
  // The flags word as stored in a file: bit 0 unset, bit 1 format not set,
  // bit 2 value text current.
  void setFlags(int flags);

  // --- display text
  // The stored format's text, without a drawing; cached in the value text.
  const wchar_t* format() const;
  // The text under `format`, without a drawing; kept as the value text. The
  // cached text is reused only for the stored format.
  QVDB::String format(const wchar_t* format) const;
  bool format(const wchar_t* format, QVDB::String& out) const;
  // Not implemented.
  bool format(const wchar_t* format, wchar_t*& out) const;
  QVDB::String format(const wchar_t* format, FormatOption option);
  bool format(QVDB::String& out) const;
  QVDB::String format(FormatOption option);
  bool format(wchar_t*& out) const;
  // No text is ever parsed back into a value, and no value converted to
  // another type: not implemented.
  bool parse(const wchar_t* text, DataType type, UnitType unit, const wchar_t* format, ParseOption option,
             const QVDbObjectId* id);
  bool convertTo(DataType type, UnitType unit);
  bool convertTo(DataType type, UnitType unit, bool resetIfIncompatible);

  // --- filing, inside the records of the objects that hold values
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  // --- runtime class "QVValue"
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  static QVRxClass* desc();
  // A default value.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();

 private:
  friend class QVValueImpl;
  QVValueImpl* m_pImpl;
};
