// QVDbBTROptLayersCheck: the layer filter of a block's extents: entities on
// frozen layers (flag 1) or on layers that are off (flag 2) are left out.
// Each layer is looked up once.
#pragma once

#include <QV/Base/DbObjectId.h>

#include <cstdint>
#include <map>

class QVDbEntity;

class QVDbBTROptLayersCheck {
 public:
  enum : std::uint32_t {
    kSkipFrozen = 0x1,
    kSkipOff = 0x2,
  };

  explicit QVDbBTROptLayersCheck(std::uint32_t flags);

  // False for a null entity; true for every entity without flags, else when
  // the entity's layer is neither frozen nor off as far as the flags ask.
  bool check(QVDbEntity* entity);

 private:
  // The layer's result bits: 1 frozen, 2 off, each only when asked for.
  std::uint32_t layerBits(const QVDbObjectId& layer);

  std::uint32_t m_flags;
  bool m_active;
  std::map<QVDbObjectId, std::uint32_t> m_layers;
  QVDbObjectId m_lastLayer;
  std::uint32_t m_lastBits = 0;
};
