// A broken table's fragments: which rows each holds, its height and where
// its top-left corner lies from the table's origin, with the label rows
// repeated at the top and bottom of every fragment.
#include <QV/Ge/GeMatrix3d.h>

#include "Table/DbTableImpl.h"

#include <algorithm>

namespace {

// Splits the content's rows into fragments in one walk, adding up heights and closing a fragment
// when the next group of rows would pass the current limit. The label rows are measured first,
// because their heights count against the limits and their counts bound where a cut may fall. Row
// ranges, heights and offsets end up in m_breakData, which also supplies the options, the limits
// and the manual positions.
constexpr double kTolerance = 1e-10;

}  // namespace

// Each count stops at the first row that is not a label row. In a table of labels alone, with both
// options on, top and bottom each equal the row count.
QVDB::ErrorStatus QVDbTableImpl::getTopBottomLabels(int& top, int& bottom) const {
  top = 0;
  bottom = 0;
  const int rows = m_content.numRows();
  if ((m_breakData.m_option & QVDB::kTableBreakRepeatTopLabels) != 0)
    while (top < rows && isLabelRow(static_cast<unsigned>(top)))
      ++top;
  if ((m_breakData.m_option & QVDB::kTableBreakRepeatBottomLabels) != 0)
    while (bottom < rows && isLabelRow(static_cast<unsigned>(rows - 1 - bottom)))
      ++bottom;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableImpl::calcBreakData(bool recalculateSizes) {
  if (!isBreakEnabled())
    return QVDB::eOk;
  if (recalculateSizes) {
    QVCellCalcRows cache;
    try {
      calcCells(cache);
      adjustRowColumnSize(cache);
    } catch (...) {
      discardCache(cache);
      throw;
    }
    discardCache(cache);
  }
  QVBreakData& data = m_breakData;
  const std::uint32_t options = data.m_option;
  const bool manualPositions = (options & QVDB::kTableBreakAllowManualPositions) != 0;
  const bool manualHeights = (options & QVDB::kTableBreakAllowManualHeights) != 0;

  // The directions the generator lays the rows out in.
  QVGeVector3d column = m_direction;
  column.transformBy(QVGeMatrix3d::worldToPlane(normal()));
  const bool topToBottom = flowDirection() == QVDB::kTtoB;
  // For a column direction along X, X cross Z gives -Y, so the rows run downwards; the other order
  // gives +Y.
  QVGeVector3d row = topToBottom ? column.crossProduct(QVGeVector3d::kZAxis) : QVGeVector3d::kZAxis.crossProduct(column);
  column.normalize();
  row.normalize();

  const int rows = m_content.numRows();
  const int columns = m_content.numColumns();
  double width = 0.0;
  for (int c = 0; c < columns; ++c)
    width += m_content.columnWidth(c);

  data.m_rowRanges.clear();
  double topHeight = 0.0;
  double bottomHeight = 0.0;
  heightLabelRows(topHeight, bottomHeight);
  int topCount = 0;
  int bottomCount = 0;
  getTopBottomLabels(topCount, bottomCount);
  const unsigned entries = data.m_breakHeights.size();
  const double firstLimit = entries > 0 ? data.m_breakHeights[0].m_height : 0.0;
  double limit = firstLimit;

  QVBreakRowRange open;
  // The repeated bottom labels close every fragment but the last.
  double running = bottomHeight;
  QVGeVector3d automatic;
  QVGeVector3d chain;
  unsigned k = 0;
  bool manualUsed = false;
  for (int i = 0; i < rows;) {
    // The clamp keeps last at i or beyond, so the loop advances whatever getLastNoMergedRow
    // answers.
    const int last = std::clamp(getLastNoMergedRow(i), i, rows - 1);
    const double group = heightRows(i, last);
    running += group;
    // With no labels, a limit of 10 and rows of height 3, the sum reaches 12 at row 3, so rows 0
    // to 2 close with height 9. The first test on i leaves at least one row besides the top labels
    // in the first fragment.
    if (running > limit + kTolerance && i > topCount && i < rows - bottomCount) {
      ++k;
      open.m_endRow = i - 1;
      open.m_height = running - group;
      data.m_rowRanges.push_back(open);
      const double closedHeight = open.m_height;
      open = QVBreakRowRange();
      open.m_startRow = i;
      const bool hasEntry = k < entries;
      bool manual = false;
      if (manualPositions && hasEntry && (data.m_breakHeights[k].m_flag & 1) != 0) {
        open.m_offset = data.m_breakHeights[k].m_offset;
        chain = open.m_offset;
        manualUsed = true;
        manual = true;
      }
      QVGeVector3d step;
      switch (data.m_flowDirection) {
        case QVDB::kTableBreakFlowRight:
          step = column * (data.m_spacing + width);
          break;
        case QVDB::kTableBreakFlowDownOrUp:
          step = row * (closedHeight + data.m_spacing);
          break;
        case QVDB::kTableBreakFlowLeft:
          step = column * -(data.m_spacing + width);
          break;
        default:
          break;
      }
      // automatic adds up the steps from the table's origin, while chain starts again from the
      // latest manual offset.
      automatic += step;
      if (!manual)
        chain += step;
      if (!manualPositions)
        open.m_offset = automatic;
      else if (!manual)
        open.m_offset = hasEntry && data.m_breakHeights[k].m_flag == 0 ? chain : automatic;
      if (manualUsed && !hasEntry)
        open.m_offset = chain;
      running = group + topHeight + bottomHeight;
      limit = manualHeights && hasEntry && data.m_breakHeights[k].m_height != 0.0 ? data.m_breakHeights[k].m_height
                                                                                 : firstLimit;
    }
    i = last + 1;
  }
  // The last fragment holds the bottom labels as rows of its own, so the height reserved for
  // repeated ones is taken off. A table without rows gets no range.
  if (rows - open.m_startRow > bottomCount) {
    open.m_endRow = rows - 1;
    open.m_height = running - bottomHeight;
    data.m_rowRanges.push_back(open);
  }
  return QVDB::eOk;
}
