// QVDbMInsertBlock: a block reference (MINSERT) that repeats its block in a
// grid of rows and columns, a row spacing and a column spacing apart along
// the reference's own Y and X axes, whatever its scale. In DXF it is an
// INSERT with a subclass of its own. The grid changes only by reading a
// file: the setters are not implemented.
#pragma once

#include <QV/Db/DbBlockReference.h>

#include <cstdint>

class QVDbMInsertBlock : public QVDbBlockReference {
 public:
  QVDbMInsertBlock();
  ~QVDbMInsertBlock() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // False, drawing nothing, when the block does not open.
  bool subWorldDraw(QVGiWorldDraw* draw) override;

  std::uint16_t rows() const;
  std::uint16_t columns() const;
  double rowSpacing() const;
  double columnSpacing() const;
  // Not implemented.
  QVDB::ErrorStatus setRows(std::uint16_t rows);
  QVDB::ErrorStatus setColumns(std::uint16_t columns);
  QVDB::ErrorStatus setRowSpacing(double spacing);
  QVDB::ErrorStatus setColumnSpacing(double spacing);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
