// The arrow blocks of a conversion, made once on its first dimension.
#include "ExpArrow.h"
#include "ExpDocument.h"

namespace {

// The terminator kind drawn into each entry of the arrow table.
constexpr int kTerminatorKinds[14] = {0, 101, 102, 103, 127, 119, 120, 121, 122, 123, 124, 125, 126, 128};

}  // namespace

void ExpDocument::CreateDimensionArrowsBlocks(IStyleContainer* pStyleContainer, ILayerContainer* pLayerContainer,
                                              ISymbolContainer* pSymbolContainer,
                                              ISettingsContainer* pSettingsContainer, OdDbDatabasePtr& pDb) {
  if (m_dimArrowsCreated)
    return;
  for (int index = 0; index < 14; ++index)
    m_dimArrows[std::size_t(index)] = ExpArrow::Create(pStyleContainer, pLayerContainer, pSymbolContainer,
                                                       pSettingsContainer, kTerminatorKinds[index], pDb);
  m_dimArrowsCreated = true;
}
