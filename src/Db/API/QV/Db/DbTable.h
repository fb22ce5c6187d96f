// QVDbTable ("AcDbTable", DXF "ACAD_TABLE"): a block reference whose block
// shows a table. Only what its cells and their content need is here yet;
// its filing, registration and interface come with the table's filing.
#pragma once

#include <QV/Db/DbBlockReference.h>

class QVDbTable : public QVDbBlockReference {
 public:
  QVDbTable();
  ~QVDbTable() override;

  QVRxClass* isA() const override;

  // The text style the table's content gives the cell.
  QVDbObjectId textStyle(int row, int column) const;

  // The class registered under "AcDbTable", looked up by name.
  static QVRxClass* desc();
};
