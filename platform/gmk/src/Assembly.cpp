/*
 * Holds a reference on each item from its adding until the assembly is destroyed, and passes
 * transforms and box growth on to the items.
 */
#include <gmk/GkAssembly.h>

#include "ModelItems.h"

GkAssembly::~GkAssembly() {
  for (GkItem* item : m_items)
    item->Release();
}

void GkAssembly::AddItem(GkItem* item) {
  if (item == nullptr)
    return;
  item->AddRef();
  // When the list refuses the item, the reference just taken is given back.
  if (!m_items.Add(item))
    item->Release();
}

void GkAssembly::GetItems(RPArray<GkItem const>& items) const {
  for (const GkItem* item : m_items)
    items.Add(item);
}

void GkAssembly::Transform(const GkMatrix3D& matrix) {
  for (GkItem* item : m_items)
    gmk_detail::transformItem(*item, matrix);
}

void GkAssembly::CalculateGabarit(GkCube& cube) const {
  for (const GkItem* item : m_items)
    gmk_detail::includeItem(*item, cube);
}
