// QVDbXrecordImpl: the data of an xrecord. The values are not kept as a
// result-buffer chain but packed back to back in one byte array, each a
// 16-bit group code and the value as the code's type gives it, in one of two
// layouts: narrow (texts as 8-bit bytes with a code page, the form of DWG
// files before 2007) or wide (texts as 16-bit units, the form of later files
// and of every xrecord in memory after a file read). Chains are made from the
// bytes on demand; DWG filing converts between the layouts when the target
// version needs the other one.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Db/DuplicateRecordCloning.h>

#include "Objects/DbObjectImpl.h"

#include <cstdint>

struct resbuf;
class QVDbXrecord;
class QVDbXrecordIterator;
class QVDbXrecordIteratorImpl;

class QVDbXrecordImpl : public QVDbObjectImpl {
 public:
  // Bits 0-3 the merge style, bit 7 translate references.
  static constexpr std::uint8_t kMergeStyleMask = 0x0F;
  static constexpr std::uint8_t kXlateReferences = 0x80;

  QVDbXrecordImpl() = default;
  ~QVDbXrecordImpl() override;

  static QVDbXrecordImpl* getImpl(const QVDbObject* xrecord);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // A DXF save names a record whose data does not read to its end: its
  // file holds the values before the one that fails. A DXF save to AC1021
  // or older erases an xrecord holding a code that version cannot carry.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  QVDB::DuplicateRecordCloning mergeStyle() const {
    return static_cast<QVDB::DuplicateRecordCloning>(m_flag & kMergeStyleMask);
  }
  void setMergeStyle(QVDB::DuplicateRecordCloning style) {
    m_flag = static_cast<std::uint8_t>(static_cast<unsigned>(style) | (m_flag & kXlateReferences));
  }
  bool getXlateReferences() const { return (m_flag & kXlateReferences) != 0; }
  void setXlateReferences(bool translate) {
    m_flag = translate ? (m_flag | kXlateReferences) : (m_flag & ~kXlateReferences);
  }
  std::uint8_t flag() const { return m_flag; }
  void setFlag(std::uint8_t flag) { m_flag = flag; }

  // Replaces the values with those of the chain (null: none); see
  // QVDbXrecord::setFromRbChain. Nothing changes when the chain is refused.
  QVDB::ErrorStatus setFromRbChain(const resbuf* chain);
  QVDB::ErrorStatus appendRbChain(const resbuf* chain);
  // A new chain of the values, owned by the caller; null for none. A value
  // that cannot be read ends the chain, with eInvalidInput.
  resbuf* rbChain(QVDB::ErrorStatus& status) const;
  // An iterator of the present layout at the first value; the caller owns it.
  QVDbXrecordIteratorImpl* newIteratorImpl() const;
  QVDbXrecordIterator* newIterator() const;
  // The values as DXF groups; a value that does not read throws.
  void writeValues(QVDbDxfFiler* filer, QVDbDatabase* db) const;
  // Narrow values in the wide layout, the bytes that storing their chain
  // (rbChain) into empty wide data would give, written as each value is
  // read; false, with `wide` unspecified, where the chain would end early
  // or the store refuse it.
  bool widenNarrowData(QVDB::BinaryData& wide) const;

  // Announces the ownership items to the filer (soft and hard), so that the
  // objects they name are filed with the drawing. Stops silently at a value
  // that cannot be read.
  void collectReferences(QVDbDwgFiler* filer) const;
  // The room one item takes in the packed data, at most; logic_error "Error
  // in Xrecord getRbSize" for a code without value type.
  static unsigned getRbSize(const resbuf* rb, bool narrow = false);

  bool isNarrow() const { return m_bNarrowStrings; }
  const QVDB::BinaryData& binaryData() const { return m_binData; }
  // Packed data as they stand, for loaders that carry the bytes whole.
  void setBinaryData(const QVDB::BinaryData& data, bool narrow);

 private:
  // Appends the chain to `data` in the given layout, after checking every
  // item; `data` is left as it was when an item is refused.
  static QVDB::ErrorStatus appendTo(QVDB::BinaryData& data, bool narrow, const resbuf* chain);
  // The values in the other layout, up to the first one that cannot be
  // carried over.
  QVDB::BinaryData convertedLayout() const;

  std::uint8_t m_flag = 0x81;
  bool m_bNarrowStrings = false;
  QVDB::BinaryData m_binData;
};

// Whether a DXF file of the version can carry every group code of the
// xrecord; false also when its data cannot be walked.
bool verifyGroupcodes(const QVDbXrecord* xrecord, QVDB::AcDbDwgVersion version);
