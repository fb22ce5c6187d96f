// The cell style processor that tables and table styles share: a
// "CellStyle" element builds a style of its own and hands it to its owner at
// its end tag, so that nothing of a half-read style is ever seen.
#pragma once

#include "XmlLoader/XmlProcessor.h"

#include <QV/Db/CellStyle.h>

#include <cstdint>
#include <memory>

struct QVCellData;
struct QVColumnData;
struct QVRowData;
class QVDbTableImpl;
class QVDbTableStyleImpl;

namespace XmlProcessor {

class CellStyle : public Base {
 public:
  // The table style's own cell style.
  explicit CellStyle(QVDbTableStyleImpl* owner);
  // The table content's own cell style.
  explicit CellStyle(QVDbTableImpl* owner);
  explicit CellStyle(QVColumnData* owner);
  explicit CellStyle(QVRowData* owner);
  // A cell's style also marks the lines "AmGrLines" counts as overridden.
  explicit CellStyle(QVCellData* owner);

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override;
  void onEnd(XmlfileSAXHandler* handler, const char* name) override;

 protected:
  // A style read for `target`; a processor that places the style itself
  // passes null and overrides onEnd.
  CellStyle(QVCellStyle* target, bool ofCell);

  QVCellStyle* m_pTarget;
  bool m_ofCell;
  std::unique_ptr<QVCellStyle> m_pStyle;

 private:
  std::uint16_t m_marginCount = 0;
  std::uint16_t m_gridLineCount = 0;
  std::uint32_t m_declaredGridLines = 0;
  // The slot each grid line read went to, in reading order; -1 for a line
  // of no single type.
  int m_lineSlots[QVCellStyle::kGridLineCount] = {-1, -1, -1, -1, -1, -1};
};

}  // namespace XmlProcessor
