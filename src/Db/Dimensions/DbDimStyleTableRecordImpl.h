// QVDbDimStyleTableRecordImpl: a dimension style's data: the symbol-table
// record, a revision counter and the 78 dimension variables, with their
// DWG, DXF and XML forms.
#pragma once

#include <QV/Base/DbHandle.h>
#include <QV/Base/DbHardPointerId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Db/DbDxfLoader.h>

#include <cstdint>

#include "Dimensions/DimensionInfo.h"
#include "SymbolTables/DbSymbolTableRecordImpl.h"

class QVDbDimStyleTableRecord;

class QVDbDimStyleTableRecordImpl : public QVDbSymbolTableRecordImpl {
 public:
  QVDbDimStyleTableRecordImpl() = default;
  ~QVDbDimStyleTableRecordImpl() override;

  static QVDbDimStyleTableRecordImpl* getImpl(const QVDbDimStyleTableRecord* record);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVDB::String dxfClassName() const override;

  // The arrow blocks by name, through QVDimUtil::getArrowId; each raises
  // the revision.
  void setDimblk(const QVDB::String& name);
  void setDimblk1(const QVDB::String& name);
  void setDimblk2(const QVDB::String& name);
  void setDimldrblk(const QVDB::String& name);
  // The handles of the arrow blocks; a handle the database does not know
  // stores the null id.
  QVDbHandle getDimblkHandle() const { return m_info.m_dimblk.handle(); }
  QVDbHandle getDimblk1Handle() const { return m_info.m_dimblk1.handle(); }
  QVDbHandle getDimblk2Handle() const { return m_info.m_dimblk2.handle(); }
  QVDbHandle getDimldrblkHandle() const { return m_info.m_dimldrblk.handle(); }
  void setDimblkHandle(const QVDbHandle& handle);
  void setDimblk1Handle(const QVDbHandle& handle);
  void setDimblk2Handle(const QVDbHandle& handle);
  void setDimldrblkHandle(const QVDbHandle& handle);

  // The text alignment kept under "ACAD_DSTYLE_DIMTALN" (key 392); false
  // without it.
  bool dimtaln() const;

  // The revision of `record`; 0 for null. Cached graphics that depend on a
  // style compare it with the revision they were made with.
  static std::uint32_t getRevision(const QVDbDimStyleTableRecord* record);
  // One more change; wraps at 2^32.
  void bumpRevision() { ++m_revision; }

  // `target` takes the name, flags, revision and variables of the style
  // (a null id: the standard style of the object's database) and then the
  // object's own overrides. eInvalidDimStyle when an override does not
  // apply; the others still do.
  static QVDB::ErrorStatus getDimstyleData(QVDbObjectId styleId, const QVDbObject* object,
                                           QVDbDimStyleTableRecord* target);

  // Takes in what older versions keep as round-trip data (the sections of
  // "ACAD_XREC_ROUNDTRIP" and the "ACAD_DSTYLE_" extended data) and fills
  // the arrowheads and units R14 files lack.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // An R14 DWG save keeps the settings R14 records lack (the R2000 ones of
  // the R14 section) in the round-trip xrecord. A DWG read refuses the
  // record of a style of an external reference's drawing: a DWG save
  // leaves such a record out and names it (the file names no current style
  // then, and its read takes "Standard").
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // For a save (a DWG one with `dwg`) of what uses the style `style` (a
  // dimension, leader or tolerance): where the file leaves that style out,
  // the object takes a style the file holds (the current one, else
  // "Standard", else the first the table lists; without any, the default
  // style the save makes, as the file's read would) and the save names it
  // as kept with less.
  static void takeStyleTheFileHolds(QVDbObject* object, QVDbHardPointerId& style, bool dwg);
  // The angular precision came with an R14 section of the file, read by
  // the last load or still to be read: the file held it, as R14 files of
  // their own do not.
  bool angularPrecisionKept() const;

  // One setting each from the object's extended data of its application
  // into the record's field; the data is removed. eInvalidResBuf without
  // data; otherwise the status of the removal.
  QVDB::ErrorStatus getRtBgrndTxtColor(QVDbObject* object);
  QVDB::ErrorStatus getRtExtLineFixLenEnable(QVDbObject* object);
  QVDB::ErrorStatus getRtExtLineFixLen(QVDbObject* object);
  QVDB::ErrorStatus getRtJogAngle(QVDbObject* object);
  QVDB::ErrorStatus getRtArcSymbolType(QVDbObject* object);
  QVDB::ErrorStatus getRtDimLinetype(QVDbObject* object);
  QVDB::ErrorStatus getRtDimExt1Linetype(QVDbObject* object);
  QVDB::ErrorStatus getRtDimExt2Linetype(QVDbObject* object);
  // One setting each written as that extended data onto the object when it
  // differs from the default; eOk and nothing written otherwise.
  // eNotCurrentDatabase for a record in no database.
  QVDB::ErrorStatus setRtBgrndTxtColor(QVDbObject* object);
  QVDB::ErrorStatus setRtExtLineFixLenEnable(QVDbObject* object);
  QVDB::ErrorStatus setRtExtLineFixLen(QVDbObject* object);
  QVDB::ErrorStatus setRtJogAngle(QVDbObject* object);
  QVDB::ErrorStatus setRtArcSymbolType(QVDbObject* object);
  QVDB::ErrorStatus setRtDimLinetype(QVDbObject* object);
  QVDB::ErrorStatus setRtDimExt1Linetype(QVDbObject* object);
  QVDB::ErrorStatus setRtDimExt2Linetype(QVDbObject* object);
  // A section of the round-trip xrecord, `item` entering on its 102 item
  // and leaving behind the section (or on the header item that failed).
  // True when the section's header was complete.
  bool readR14Roundtrip(resbuf*& item);
  void readR2010Roundtrip(resbuf*& item);

  std::uint32_t m_revision = 0;
  QVDimensionInfo m_info;

 private:
  bool m_angularPrecisionKept = false;
  void dwgFieldsUpTo21(QVDbDwgFiler* filer, bool reading);
  void dwgFieldsFrom22(QVDbDwgFiler* filer, bool reading);
  QVDbDatabase* filingDatabase(const QVDbFiler* filer) const;
};

// Arrow blocks named in a DXF file before its block table, and a text style
// the record did not name, are set once the whole drawing is read.
class DimStyleDelayLoader : public DelayedLoader {
 public:
  DimStyleDelayLoader(QVDbDimStyleTableRecordImpl* style, bool textStyleMissing, const QVDB::String& dimblk,
                      const QVDB::String& dimblk1, const QVDB::String& dimblk2)
      : m_style(style), m_textStyleMissing(textStyleMissing ? 1 : 0), m_dimblk(dimblk), m_dimblk1(dimblk1),
        m_dimblk2(dimblk2) {}
  bool run() override;

 private:
  QVDbDimStyleTableRecordImpl* m_style;
  std::int32_t m_textStyleMissing;
  QVDB::String m_dimblk;
  QVDB::String m_dimblk1;
  QVDB::String m_dimblk2;
};
