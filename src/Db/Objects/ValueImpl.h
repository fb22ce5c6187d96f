// QVValueImpl: the data of a QVValue and its filing and formatting. The
// content is a variant whose alternative decides the data type, so the two
// can never disagree; the declared type is kept beside it, as files and
// callers may name another type than the one held.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/Value.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>

#include <cstdint>
#include <locale>
#include <variant>

class IQVXmlDBFiler;
class QVDbDatabase;
class QVDbDwgFiler;
class QVDbDxfFiler;
class QVTimeStamp;

class QVValueImpl {
 public:
  // Bits of the flags word; other bits are kept as they come.
  enum Flag : std::uint32_t {
    kUnset = 1,
    kFormatNotSet = 2,
    kTextCached = 4,
  };

  // The contents in data-type order: alternative i holds the type 1 << (i - 1),
  // alternative 0 kUnknown.
  using Content = std::variant<int, int, double, QVDB::String, long, QVGePoint2d, QVGePoint3d, QVDbObjectId,
                               QVDB::BinaryData, resbuf, QVDB::String, QVCmColor>;

  QVValueImpl();

  static QVValueImpl* getImpl(const QVValue* value);

  QVValue::DataType dataType() const;
  QVValue::DataType declaredType() const { return m_dataType; }
  // The type the files of 2007 on carry: the held content's, except that a
  // value declared general without content (an empty table cell) stays general.
  QVValue::DataType filedType() const;
  QVValue::UnitType unitType() const { return m_unitType; }
  const QVDB::String& formatString() const { return m_format; }
  const QVDB::String& valueString() const { return m_valueString; }
  void setValueString(const QVDB::String& text) { m_valueString = text; }
  std::uint32_t flags() const { return m_flags; }
  void setFlags(std::uint32_t flags) { m_flags = flags; }
  bool flag(Flag bit) const { return (m_flags & bit) != 0; }
  void setFlag(Flag bit, bool on);

  // --- the held content; std::bad_variant_access for another kind
  int getInt32() const;
  double getDouble() const;
  const QVDB::String& getString() const;
  QVGePoint2d getPoint2d() const;
  QVGePoint3d getPoint3d() const;
  QVDbObjectId getObjectId() const;
  // The raw date-time.
  long getInt64() const;
  const QVDB::BinaryData& getBinaryData() const;
  const QVCmColor& getColor() const;
  void getDate(QVTimeStamp& date) const;

  // --- replacing the content and the declared type, nothing else
  void setkUnknown(int value);
  void setkLong(int value);
  void setkDouble(double value);
  void setkString(const QVDB::String& text);
  void setkString(QVDB::String&& text);
  void setkDate(const QVTimeStamp& date);
  void setkLongLong(const long& dateTime);
  void setkPoint(const QVGePoint2d& point);
  void setk3dPoint(const QVGePoint3d& point);
  void setkObjectId(const QVDbObjectId& id);
  void setkGeneral(const QVDB::String& text);
  void setkGeneral(QVDB::String&& text);
  void setkResbuf(const resbuf& node);
  void setkColor(const QVCmColor& color);
  void setkColor(QVCmColor&& color);
  // Only the declared type, or only the format.
  void setDeclaredType(QVValue::DataType type) { m_dataType = type; }
  void clearFormat() { m_format.clear(); }
  // The unit type and the format as a file holds them: no check, and the
  // flags stay as read.
  void setStoredUnitType(QVValue::UnitType type) { m_unitType = type; }
  void setStoredFormat(const QVDB::String& format) { m_format = format; }

  // --- the QVValue operations
  // The common tail of the typed setters: the format goes when the content's
  // type changed, the unit type unless kept, and the value is set.
  void afterTypedSet(QVValue::DataType before, bool keepUnitType);
  void setColor(const QVCmColor& color);
  bool setFromResbuf(const resbuf& chain);
  bool setFormat(const wchar_t* format);
  bool setUnitType(QVValue::UnitType type);
  bool reset(QVValue::DataType type);

  // Each character's low 16 bits as two little-endian bytes, no terminator.
  static void putUnicodeStrToBuffer(const QVDB::String& text, unsigned char* buffer);
  // The packed value of a 16-byte date record; 0 when the record is short or
  // its fields are refused.
  static long getDateTimeFromBuffer(const QVDB::BinaryData& record);
  wchar_t getLocalDateSeparator() const { return L'/'; }

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const;
  void WriteXmlDump(IQVXmlDBFiler& filer) const;

  // --- formatting
  // The stored format's text into the value text, which is cached.
  const QVDB::String& format(QVDbDatabase* db);
  // The cached text when `f` is the stored format, else the text under `f`.
  bool format(const QVDB::String& f, QVDB::String& out, QVDbDatabase* db) const;
  // The stored format's text under `option`; the value text takes it (before
  // any plain-text step), the cache flag stays.
  QVDB::String format(QVValue::FormatOption option, QVDbDatabase* db);
  // The text under `f`; empty on failure.
  QVDB::String format(const QVDB::String& f, QVValue::FormatOption option, QVDbDatabase* db) const;
  // The core: writes `out`, false when the content has no rule or the unit
  // code is missing or out of range.
  bool format(const QVDB::String& f, QVDB::String& out, QVValue::FormatOption option, QVDbDatabase* db) const;

  // The pieces of the core; each appends to `out` or replaces `text`.
  static bool formatL(QVDB::String& out, const QVDB::String& f, double x, QVValue::FormatOption option,
                      QVDbDatabase* db);
  static bool formatA(QVDB::String& out, const QVDB::String& f, double x, QVValue::FormatOption option,
                      QVDbDatabase* db);
  static bool formatPoint(QVDB::String& out, const QVDB::String& f, const QVGePoint3d& point,
                          QVValue::FormatOption option, QVDbDatabase* db, bool is2d);
  static void formatBytes(QVDB::String& out, const QVDB::String& f, int n);
  static void formatBool(QVDB::String& out, const QVDB::String& f, int n);
  static void formatLineweight(QVDB::String& out, const QVDB::String& f, int n);
  static void formatStringCase(QVDB::String& text, const QVDB::String& f);
  static void formatFileName(QVDB::String& text, const QVDB::String& f);
  // Doubled backslashes become one; a single one goes unless it is the
  // first or the last character.
  static QVDB::String formatBackslashes(const QVDB::String& f);

  // Default formats of a double whose unit type changes.
  void setFormatAfterConversionFromString(QVValue::DataType type, QVValue::UnitType unit);
  void setFormatAfterConversionFromTheSameDataType(QVValue::DataType type, QVValue::UnitType oldUnit,
                                                   QVValue::UnitType newUnit);
  // The date order of the global locale's time reading.
  static std::time_base::dateorder getLocaleDateOrder();

 private:
  bool formatDate(const QVDB::String& g, QVDB::String& out) const;
  bool formatScaleName(double x, QVDbDatabase* db, QVDB::String& out) const;
  QVDB::ErrorStatus readDwgContent(QVDbDwgFiler* filer, int type, bool r21);
  void writeDwgContent(QVDbDwgFiler* filer, bool r21) const;

  Content m_value;
  QVValue::DataType m_dataType;
  QVValue::UnitType m_unitType;
  QVDB::String m_format;
  QVDB::String m_valueString;
  std::uint32_t m_flags;
};
