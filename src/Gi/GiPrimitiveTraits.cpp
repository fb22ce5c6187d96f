/*
 * Dumps recorded changes of drawing attributes, such as color, line weight and thickness, as small
 * XML elements. Each dump writes its value just when its element could be opened.
 */
#include <QV/Gi/GiPrimitiveTraits.h>

#include "GiDumpHelpers.h"

using QVGiDump::kNoCode;

namespace {

// The standard non-zero weights in hundredths of a millimetre.
constexpr int kStandardWeights[] = {5,  9,  13, 15, 18, 20,  25,  30,  35,  40,  50, 53,
                                    60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

}  // namespace

// Gives the 1-based place of a weight in the table: 5 gives 1, 25 gives 7 and 211 gives 23. Only
// exact matches count, so 26, zero and negative weights give 0. Changing the table's order changes
// the indices in the dump.
unsigned char lineWeightIndex(QVDB::LineWeight weight) {
  unsigned char index = 1;
  for (int standard : kStandardWeights) {
    if (standard == static_cast<int>(weight))
      return index;
    ++index;
  }
  return 0;
}

void QVGiPrimitiveTraitColor::WriteXmlDump(IQVXmlDBFiler& parent) {
  if (IQVXmlDBFiler* filer = beginElement(parent, L"ColorTrait"))
    filer->WriteColor(m_color.getRGBM(), L"Color", kNoCode, false);
}

void QVGiPrimitiveTraitColorIndex::WriteXmlDump(IQVXmlDBFiler& parent) {
  if (IQVXmlDBFiler* filer = beginElement(parent, L"ColorIndexTrait")) {
    std::uint16_t index = static_cast<std::uint16_t>(m_index);
    filer->WriteUInt16(index, L"ColorIndex", kNoCode, false);
  }
}

void QVGiPrimitiveTraitLineWeight::WriteXmlDump(IQVXmlDBFiler& parent) {
  if (IQVXmlDBFiler* filer = beginElement(parent, L"LineWeightTrait")) {
    // The index is at most 23, so the signed 8-bit type holds it without loss.
    std::int8_t index = static_cast<std::int8_t>(lineWeightIndex(m_weight));
    filer->WriteInt8(index, L"LineWeightIndex", kNoCode, false);
  }
}

void QVGiPrimitiveTraitThickness::WriteXmlDump(IQVXmlDBFiler& parent) {
  // Opens its element directly instead of through beginElement, so no owner handle is written
  // here.
  if (IQVXmlDBFiler* filer = parent.AddChildFiler(L"Thickness"))
    filer->WriteDouble(m_thickness, L"Value", kNoCode, false);
}

// The element carries just the owner handle, which beginElement writes.
void QVGiPrimitiveTraits::WriteXmlDump(IQVXmlDBFiler& parent) { beginElement(parent, L"Traits"); }
