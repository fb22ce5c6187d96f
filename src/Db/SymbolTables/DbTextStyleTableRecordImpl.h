// QVDbTextStyleTableRecordImpl: a text style is at the same time the
// graphics interface's text style, whose members hold the fonts, sizes and
// flags. The record adds a change counter, the prior size and the
// dependencies on its font files.
#pragma once

#include <QV/Db/DbFileDependency.h>
#include <QV/Db/MeasurementValue.h>
#include <QV/Gi/GiTextStyle.h>

#include "SymbolTables/DbSymbolTableRecordImpl.h"

#include <cstdint>

class QVDbDatabase;
class QVDbTextStyleTableRecord;
struct resbuf;

// The font file a text style needs, under the feature "Acad:Text".
class QVDbTextStyleFileDependency : public QVDbFileDependency {
 public:
  QVDbTextStyleFileDependency();

  // The font file name; without a typeface ".shx" is added to a name that
  // has no three-letter extension.
  static QVDB::String getFontName(const QVGiTextStyle& style, QVDbDatabase* database);
  static QVDB::String getBigFontName(const QVGiTextStyle& style);
};

class QVDbTextStyleTableRecordImpl : public QVDbSymbolTableRecordImpl, public QVGiTextStyle {
 public:
  static constexpr double kDefaultPriorSize = 0.2;
  static constexpr double kMetricPriorSize = 2.5;

  QVDbTextStyleTableRecordImpl();
  ~QVDbTextStyleTableRecordImpl() override;

  static QVDbTextStyleTableRecordImpl* getImpl(const QVDbTextStyleTableRecord* record);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // The object's groups and extended data, then the TrueType description of
  // the "ACAD" extended data.
  QVDB::ErrorStatus dxfIn(QVDbDxfFiler* filer) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVDB::String dxfClassName() const override;
  // Empty for a shape file.
  QVDB::String getDxfName() const override;
  // The shape-file and vertical bits of the style with the record's byte.
  std::uint8_t flags() const override;
  void setFlags(unsigned short flags) override;

  double priorSize() const { return m_priorSize; }
  void setPriorSize(double size) { m_priorSize = size; }
  std::uint32_t changeCount() const { return m_changeCount; }
  const QVDbTextStyleFileDependency& fontDependency() const { return m_fontDependency; }
  const QVDbTextStyleFileDependency& bigFontDependency() const { return m_bigFontDependency; }
  // 2 backward, 4 upside down.
  std::uint8_t generationFlags() const;
  void setGenerationFlags(unsigned flags);

  // Keeps bits 16-23 and 26-31 of the descriptor; the font file stays.
  QVDB::ErrorStatus setFont(const QVDB::String& typeface, bool bold, bool italic, int charset, int pitchAndFamily);
  // The "ACAD" extended data becomes the typeface and the descriptor, or
  // goes when both are empty.
  void setTTFXData();
  // 1071 items set the descriptor, 1000 items the typeface; the chain is
  // released.
  void setTtfParams(resbuf* chain);
  static void setDefaultVar(QVDbTextStyleTableRecord* style, QVDB::MeasurementValue measurement);
  // A style of a database handed to drawing for the first time is marked
  // preloaded and takes the drawing's code page.
  void preload();

 private:

  std::uint32_t m_changeCount = 0;
  double m_priorSize = kDefaultPriorSize;
  QVDbTextStyleFileDependency m_fontDependency;
  QVDbTextStyleFileDependency m_bigFontDependency;
};
