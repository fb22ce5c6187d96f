// QVDbLinetypeTableRecordImpl: a named line pattern: comments, alignment and
// the linetype block that the linetype engine reads in place (flags, cached
// pattern length, dashes).
#pragma once

#include <QV/Base/Array.h>
#include <QV/Gi/GiLinetypeDash.h>

#include "SymbolTables/DbSymbolTableRecordImpl.h"

#include <cstdint>
#include <vector>

class QVDbLinetypeTableRecord;

class QVDbLinetypeTableRecordImpl : public QVDbSymbolTableRecordImpl {
 public:
  // The pattern length below is valid.
  static constexpr std::uint32_t kPatternLengthValid = 4;
  static constexpr char kAligned = 'A';
  static constexpr char kScaledToFit = 'S';
  // The dash count is one byte in every DWG form.
  static constexpr unsigned kMaxFiledDashes = 255;
  // DXF and the XML dump carry this many dashes at most.
  static constexpr unsigned kMaxDxfDashes = 12;

  QVDbLinetypeTableRecordImpl() = default;
  ~QVDbLinetypeTableRecordImpl() override;

  static QVDbLinetypeTableRecordImpl* getImpl(const QVDbLinetypeTableRecord* record);

  // eInvalidInput, nothing written, for more dashes than a byte counts.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // DXF up to 2010 cannot hold the upright flag: the flags go into the
  // round-trip xrecord. DWG: see giveTextsAStyle.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // Puts the flags of the round-trip xrecord back.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVDB::String dxfClassName() const override;

  // The stored length while it is valid, else the sum of the dashes'
  // absolute lengths, which becomes the stored one.
  double patternLength() const;
  void setPatternLength(double length);
  unsigned numDashes() const { return m_dashes.size(); }
  void setNumDashes(unsigned count);
  // out_of_range "Out of range" for an index past the dashes.
  QVGiLinetypeDash& dashAt(unsigned index) { return m_dashes.at(index); }
  const QVGiLinetypeDash& dashAt(unsigned index) const { return m_dashes.at(index); }
  const QVDB::String& comments() const { return m_comments; }
  void setComments(const QVDB::String& text) { m_comments = text; }
  char alignment() const { return m_alignment; }
  void setAlignment(char alignment) { m_alignment = alignment; }
  std::uint32_t linetypeFlags() const { return m_linetypeFlags; }
  void setLinetypeFlags(std::uint32_t flags) { m_linetypeFlags = flags; }

 private:
  void giveTextsAStyle(QVDbObject* object);
  bool hasTextDash() const;
  // The code page of 8-bit dash texts: the drawing's.
  static QVDB::code_page_id textCodePage(const QVDbFiler* filer);
  void readTextArea(QVDbDwgFiler* filer);
  // The text area as the filer's version lays it out, zero-filled, and each
  // dash's offset or shape number; a text that does not fit is left out.
  std::vector<unsigned char> placeTexts(const QVDbDwgFiler* filer, QVArray<std::uint16_t>& offsets) const;

  QVDB::String m_comments;
  char m_alignment = kAligned;
  mutable std::uint32_t m_linetypeFlags = kPatternLengthValid;
  mutable double m_patternLength = 0.0;
  QVArray<QVGiLinetypeDash> m_dashes;
};
