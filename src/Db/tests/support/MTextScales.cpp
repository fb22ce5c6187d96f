/*
 * Copies a renderer's frame and column settings into the record field by field; the scale, the
 * flags and the list of column heights keep what they held.
 */
#include "support/MTextScales.h"

namespace qvtest {

void ScaleContext::copyFrom(const QVMTextRendererData& data, const QVColumnsData& columnsData) {
  place = data.Location;
  xdir = data.XDir;
  textNormal = data.TextNormal;
  attach = data.AttachPt;
  width = data.RefRectWidth;
  height = data.RefRectHeight;
  boxWidth = data.BoxWidth;
  boxHeight = data.BoxHeight;
  columns = columnsData.ColumnType;
  count = columnsData.NumColumns;
  colWidth = columnsData.ColWidth;
  gutter = columnsData.Gutter;
}

}  // namespace qvtest
