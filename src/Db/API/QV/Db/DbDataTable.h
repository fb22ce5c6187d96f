// The interface of data tables: QVDbDataTable ("AcDbDataTable", DXF
// "DATATABLE"), a named table of typed columns; QVDbDataColumn, one typed,
// named column of cells; QVDbDataCell, one typed value. Every operation, the
// constructors included, is not implemented; start-up registers none of the
// classes, so DATATABLE objects of a drawing stay proxies.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbHardOwnershipId.h>
#include <QV/Base/DbHardPointerId.h>
#include <QV/Base/DbSoftOwnershipId.h>
#include <QV/Base/DbSoftPointerId.h>
#include <QV/Base/RxObject.h>
#include <QV/Db/DbObject.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

// Derives from QVRxObject, not QVDbObject, so a cell is a plain runtime object and no database
// object of its own. No field here records the kind; m_data is the only data member declared.
class QVDbDataCell : public QVRxObject {
 public:
  // The kind of value a cell holds.
  enum CellType : int {
    // The values count up from 0 without gaps: kBool is 1, kCharPtr 4, kObjectId 7 and kSoftPtrId
    // 11. An entry inserted in the middle would renumber all that follow it.
    kUnknown = 0,
    kBool,
    kInteger,
    kDouble,
    kCharPtr,
    kPoint,
    kVector,
    kObjectId,
    kHardOwnerId,
    kSoftOwnerId,
    kHardPtrId,
    kSoftPtrId,
  };

  QVDbDataCell();
  // None of the one-value constructors is explicit, so a plain value converts where a const cell
  // reference is expected: setCellAt(0, 5) on a column builds a temporary cell through the int
  // overload.
  QVDbDataCell(bool value);
  QVDbDataCell(int value);
  QVDbDataCell(double value);
  // Without this overload a wide string would pick the bool constructor, because a pointer
  // converts to bool implicitly.
  QVDbDataCell(const wchar_t* value);
  QVDbDataCell(const QVGePoint3d& value);
  QVDbDataCell(const QVGeVector3d& value);
  QVDbDataCell(const QVDbObjectId& value);
  QVDbDataCell(const QVDbHardOwnershipId& value);
  QVDbDataCell(const QVDbSoftOwnershipId& value);
  QVDbDataCell(const QVDbHardPointerId& value);
  QVDbDataCell(const QVDbSoftPointerId& value);
  // With copying deleted and no move constructor declared, an existing cell cannot be passed or
  // returned by value. This is why getCellAt() fills a cell the caller supplies; values move
  // between cells by assignment.
  QVDbDataCell(const QVDbDataCell&) = delete;
  ~QVDbDataCell() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  virtual void init();
  // A derived class gets its own operator=, which hides this whole set by name; it needs a
  // using-declaration to keep accepting plain values.
  virtual QVDbDataCell& operator=(const QVDbDataCell& other);
  virtual QVDbDataCell& operator=(bool value);
  virtual QVDbDataCell& operator=(int value);
  virtual QVDbDataCell& operator=(double value);
  virtual QVDbDataCell& operator=(const wchar_t* value);
  virtual QVDbDataCell& operator=(const QVGePoint3d& value);
  virtual QVDbDataCell& operator=(const QVGeVector3d& value);
  virtual QVDbDataCell& operator=(const QVDbObjectId& value);
  virtual QVDbDataCell& operator=(const QVDbHardOwnershipId& value);
  virtual QVDbDataCell& operator=(const QVDbSoftOwnershipId& value);
  virtual QVDbDataCell& operator=(const QVDbHardPointerId& value);
  virtual QVDbDataCell& operator=(const QVDbSoftPointerId& value);
  virtual operator bool() const;
  virtual operator int() const;
  virtual operator double() const;
  virtual operator const wchar_t*() const;
  // The point, vector and id conversions hand out non-const references even from a const cell, so
  // what they refer to must outlive the call and can be changed through the result.
  virtual operator QVGePoint3d&() const;
  virtual operator QVGeVector3d&() const;
  virtual operator QVDbObjectId&() const;
  virtual operator QVDbHardOwnershipId&() const;
  virtual operator QVDbSoftOwnershipId&() const;
  virtual operator QVDbHardPointerId&() const;
  virtual operator QVDbSoftPointerId&() const;
  // Comparing with a bare number, as in cell == 5, is ambiguous: 5 can become a cell, or the cell
  // an int. Writing cell == QVDbDataCell(5) settles it.
  virtual bool operator==(const QVDbDataCell& other) const;
  virtual bool operator!=(const QVDbDataCell& other) const;
  virtual CellType type() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();

 private:
  // Freed by the destructor when set; nothing sets it.
  void* m_data = nullptr;
};

// Unlike the table, a column declares no DWG or DXF field overrides, so filing one directly runs
// those it inherits.
class QVDbDataColumn : public QVDbObject {
 public:
  QVDbDataColumn();
  QVDbDataColumn(const QVDbDataColumn& other);
  QVDbDataColumn(QVDbDataCell::CellType type, const wchar_t* name);
  ~QVDbDataColumn() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  virtual unsigned physicalLength() const;
  virtual unsigned growLength() const;
  virtual QVDB::ErrorStatus setPhysicalLength(unsigned length);
  virtual QVDB::ErrorStatus setGrowLength(unsigned length);
  virtual QVDbDataColumn& operator=(const QVDbDataColumn& other);
  virtual QVDB::ErrorStatus setColumnType(QVDbDataCell::CellType type);
  virtual QVDbDataCell::CellType columnType() const;
  virtual QVDB::ErrorStatus setColumnName(const wchar_t* name);
  virtual const wchar_t* columnName() const;
  virtual QVDB::ErrorStatus getCellAt(unsigned index, QVDbDataCell& cell) const;
  virtual QVDB::ErrorStatus setCellAt(unsigned index, const QVDbDataCell& cell);
  virtual QVDB::ErrorStatus appendCell(const QVDbDataCell& cell);
  virtual QVDB::ErrorStatus insertCellAt(unsigned index, const QVDbDataCell& cell);
  virtual QVDB::ErrorStatus removeCellAt(unsigned index);
  // The index is unsigned and has no negative value to mean "not found", so failure can only be
  // told by the returned status.
  virtual QVDB::ErrorStatus getIndexAtCell(const QVDbDataCell& cell, unsigned& index) const;
  virtual unsigned numCells() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();

 private:
  // Untyped, so whoever releases it must first cast it back to the type it was created as.
  void* m_data = nullptr;
};

class QVDbDataTable : public QVDbObject {
 public:
  QVDbDataTable();
  ~QVDbDataTable() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  virtual QVDbDataTable& operator=(const QVDbDataTable& other);
  // Compared as 32-bit numbers by their callers.
  virtual unsigned numColumns() const;
  virtual unsigned numRows() const;
  virtual QVDB::ErrorStatus setNumRowsPhysicalSize(unsigned size);
  virtual QVDB::ErrorStatus setNumRowsGrowSize(unsigned size);
  virtual unsigned numRowsPhysicalSize() const;
  virtual unsigned numRowsGrowSize() const;
  virtual QVDB::ErrorStatus setNumColsPhysicalSize(unsigned size);
  virtual QVDB::ErrorStatus setNumColsGrowSize(unsigned size);
  virtual unsigned numColsPhysicalSize() const;
  virtual unsigned numColsGrowSize() const;
  virtual const wchar_t* tableName() const;
  virtual QVDB::ErrorStatus setTableName(const wchar_t* name);
  // The column comes back as a pointer to const, so its setters cannot be called through it;
  // changes to cells go through the table's own setCellAt() or row methods.
  virtual QVDB::ErrorStatus getColumnAt(unsigned index, const QVDbDataColumn*& column) const;
  // The text pointer is non-const here, unlike the result of columnName(), so a const wchar_t*
  // variable does not bind to it.
  virtual QVDB::ErrorStatus getColumnNameAt(unsigned index, wchar_t*& name) const;
  virtual QVDB::ErrorStatus getColumnTypeAt(unsigned index, QVDbDataCell::CellType& type) const;
  virtual QVDB::ErrorStatus getColumnIndexAtName(const wchar_t* name, unsigned& index) const;
  virtual QVDB::ErrorStatus appendColumn(QVDbDataCell::CellType type, const wchar_t* name);
  virtual QVDB::ErrorStatus insertColumnAt(unsigned index, QVDbDataCell::CellType type, const wchar_t* name);
  virtual QVDB::ErrorStatus removeColumnAt(unsigned index);
  virtual QVDB::ErrorStatus getRowAt(unsigned index, QVArray<QVDbDataCell>& row) const;
  // The validate switch has no default here, in appendRow() or in insertRowAt(), so each caller
  // has to choose.
  virtual QVDB::ErrorStatus setRowAt(unsigned index, const QVArray<QVDbDataCell>& row, bool validate);
  virtual QVDB::ErrorStatus appendRow(const QVArray<QVDbDataCell>& row, bool validate);
  virtual QVDB::ErrorStatus insertRowAt(unsigned index, const QVArray<QVDbDataCell>& row, bool validate);
  virtual QVDB::ErrorStatus removeRowAt(unsigned index);
  virtual QVDB::ErrorStatus getCellAt(unsigned row, unsigned column, QVDbDataCell& cell) const;
  // Row comes first, then column. Both are unsigned, so swapped arguments still compile:
  // setCellAt(2, 0, cell) means row 2, column 0.
  virtual QVDB::ErrorStatus setCellAt(unsigned row, unsigned column, const QVDbDataCell& cell);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};
