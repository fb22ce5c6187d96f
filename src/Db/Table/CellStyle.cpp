#include <QV/Db/CellStyle.h>

namespace {

QVCmColor colorOf(QVCmEntityColor::ColorMethod method) {
  QVCmColor color;
  color.setColorMethod(method);
  return color;
}

// The masks in slot order.
constexpr int kSlotMasks[] = {1, 2, 4, 8, 16, 32};

int slotOf(int mask) {
  for (int slot = 0; slot < 6; ++slot)
    if (kSlotMasks[slot] == mask)
      return slot;
  return -1;
}

}  // namespace

QVContentFormat::QVContentFormat() : m_textColor(colorOf(QVCmEntityColor::kByBlock)) {}

QVTableGridLine::QVTableGridLine() : m_color(colorOf(QVCmEntityColor::kByBlock)) {}

QVCellStyle::QVCellStyle() : m_fillColor(colorOf(QVCmEntityColor::kNone)) {
  for (unsigned slot = 0; slot < kGridLineCount; ++slot)
    m_gridLines[slot].m_gridLineType = static_cast<QVDB::GridLineType>(kSlotMasks[slot]);
}

int QVCellStyle::gridLineIndex(int type) { return slotOf(type); }

int QVCellStyle::marginIndex(int margin) { return slotOf(margin); }
