// QVDbSymbolTableRecordImpl: the data every symbol-table record shares: the
// name, the flags byte whose upper bits tell the record's external-reference
// state, and the xref block the record depends on.
#pragma once

#include <QV/Base/AnsiString.h>
#include <QV/Base/String.h>

#include "Objects/DbObjectImpl.h"

#include <cstdint>
#include <string>
#include <vector>

class QVDbSymbolTable;
class QVDbSymbolTableRecord;

class QVDbSymbolTableRecordImpl : public QVDbObjectImpl {
 public:
  // Bits of the flags byte; bits 0 to 3 belong to the derived record.
  static constexpr std::uint8_t kDependentOnXref = 0x10;
  static constexpr std::uint8_t kXrefResolved = 0x20;
  static constexpr std::uint8_t kReferenced = 0x40;
  static constexpr std::uint8_t kPurged = 0x80;

  QVDbSymbolTableRecordImpl() = default;
  ~QVDbSymbolTableRecordImpl() override;

  static QVDbSymbolTableRecordImpl* getImpl(const QVDbSymbolTableRecord* record);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // Up to R14: names cut and made upper case, the long name kept for the
  // way back in the round-trip xrecord.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  virtual QVDB::String getName() const { return m_Name; }
  // The name as DXF group 2 carries it.
  virtual QVDB::String getDxfName() const { return getName(); }
  // Logs "Record name is empty" on channel "core" and ends in the engine's
  // fatal error for an empty name. A record filed in a table has the
  // table's name index marked unsorted, so that lookups find the new name.
  virtual QVDB::ErrorStatus setName(const QVDB::String& name);
  virtual QVDB::String dxfClassName() const;
  // The subclass markers the record's DXF form holds, in their order.
  std::vector<std::string> dxfSubclassMarkers() const;
  virtual std::uint8_t flags() const { return m_flags; }
  virtual void setFlags(unsigned short flags) { m_flags = static_cast<std::uint8_t>(flags); }

  // The name as a file holds it: stored without the checks of setName, so
  // that a damaged name is kept rather than ending the read.
  void setNameFromFile(const QVDB::String& name) { m_Name = name; }
  const wchar_t* nameBuffer() const { return m_Name.c_str(); }
  // The name as stored, whatever getName answers.
  const QVDB::String& storedName() const { return m_Name; }

  bool isDependentOnXref() const { return (m_flags & kDependentOnXref) != 0; }
  void setDependentOnXref(bool on) { setFlagBit(kDependentOnXref, on); }
  bool isXrefResolved() const { return (m_flags & kXrefResolved) != 0; }
  void setXrefResolved(bool on) { setFlagBit(kXrefResolved, on); }
  bool isReferenced() const { return (m_flags & kReferenced) != 0; }
  void setReferenced(bool on) { setFlagBit(kReferenced, on); }
  bool isPurged() const { return (m_flags & kPurged) != 0; }
  void setPurged(bool on) { setFlagBit(kPurged, on); }
  bool isDependent() const { return isDependentOnXref(); }
  // A dependent record a load without VISRETAIN kept because an object
  // refers to it: saves keep it in its table, so the object keeps it too.
  bool isKeptForReferences() const { return m_keptForReferences; }
  void setKeptForReferences(bool on) { m_keptForReferences = on; }
  const QVDbObjectId& xrefBlockId() const { return m_xrefBlockId; }
  void setXrefBlockId(const QVDbObjectId& id) { m_xrefBlockId = id; }
  // A dependent record whose name holds no "|" is not dependent after all.
  void verifyXrefDepFlagFromDXF();

  // The name an R14 save gives the record; `beyondCase` tells whether it
  // differs from the name in more than letter case, which the save checks
  // against the table. `xrefBlockName`, when given, stands for the name of
  // the xref block (the one an R14 save gives that block first).
  QVDB::String r14SaveName(bool& beyondCase, const QVDB::String* xrefBlockName = nullptr) const;
  // Where a rename to `name` files the record in its table: `key` is the
  // name the table then finds it under; true when the table refuses the
  // rename while another record has that name. Only block records are
  // refused so.
  virtual bool filedUnder(const QVDB::String& name, QVDB::String& key) const {
    key = name;
    return false;
  }

  // The owning table, when the owner opens as one.
  QVDbSymbolTable* owningTable(QVDB::OpenMode mode) const;
  // Marks the owning table's name index unsorted.
  void tellTableNameChanged() const;

 protected:
  // The long name that the round-trip data of an R14 save kept, given back
  // on load; records with a name of their own beside it override this.
  virtual void restoreLongName(const QVDB::String& name, QVDB::AcDbDwgVersion version);
  // Whether a DXF file gives the long name back otherwise than as the
  // record's name, as a dynamic block's true name.
  virtual bool dxfKeepsNameOtherwise() const { return false; }

 private:
  void setFlagBit(std::uint8_t bit, bool on) {
    m_flags = static_cast<std::uint8_t>(on ? (m_flags | bit) : (m_flags & ~bit));
  }
  // The name cut for an R14 file, still in wide characters.
  QVDB::String r14Name(QVDB::code_page_id codePage, const QVDB::String* xrefBlockName) const;
  // The code page names are cut in for an R14 file.
  QVDB::code_page_id r14CodePage() const;
  // Takes the xref block a DXF file kept in the round-trip xrecord, and
  // drops what kept it.
  void restoreXrefBlock(QVDbObject* object);

  QVDbObjectId m_xrefBlockId;
  QVDB::String m_Name;
  std::uint8_t m_flags = 0;
  bool m_keptForReferences = false;
};

// The name as R14 can hold it: a leading "*" kept, every character other
// than letters, digits, "$", "-", "_" and "|" turned into "_", upper case.
QVDB::String convertToR14Name(const QVDB::String& name);
// A converted name that the owning table already has cannot be made unique
// yet: not implemented.
void adjustRecordName(QVDbObject* object, QVDB::String& name, QVDB::code_page_id codePage);
