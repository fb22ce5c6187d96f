/*
 * Decides by layer whether an entity counts, keeping each layer's bits in a map, with the last
 * answer in front of it for runs of entities on one layer.
 */
#include "Blocks/DbBTROptLayersCheck.h"

#include <QV/Db/DbEntity.h>
#include <QV/Db/DbLayerTableRecord.h>

#include "Entity/EntityImpl.h"

QVDbBTROptLayersCheck::QVDbBTROptLayersCheck(std::uint32_t flags) : m_flags(flags), m_active(flags != 0) {}

bool QVDbBTROptLayersCheck::check(QVDbEntity* entity) {
  if (entity == nullptr)
    return false;
  if (!m_active)
    return true;
  return layerBits(QVDbEntityImpl::getImpl(entity)->layerId()) == 0;
}

std::uint32_t QVDbBTROptLayersCheck::layerBits(const QVDbObjectId& layer) {
  if (!m_lastLayer.isNull() && layer == m_lastLayer)
    return m_lastBits;
  auto known = m_layers.find(layer);
  std::uint32_t bits = 0;
  if (known != m_layers.end()) {
    bits = known->second;
  } else {
    // An id that opens as no layer record leaves the bits at 0, so its entities pass; that answer
    // is kept too.
    if (auto* record = dynamic_cast<QVDbLayerTableRecord*>(layer.openObject(QVDB::kForRead))) {
      if ((m_flags & kSkipFrozen) != 0 && record->isFrozen())
        bits |= kSkipFrozen;
      if ((m_flags & kSkipOff) != 0 && record->isOff())
        bits |= kSkipOff;
    }
    m_layers[layer] = bits;
  }
  m_lastLayer = layer;
  m_lastBits = bits;
  return bits;
}
