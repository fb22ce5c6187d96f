// An assembly: model items grouped, each held by one reference.
#pragma once

#include <gmk/GkArrays.h>
#include <gmk/GkItem.h>
#include <gmk/GkMatrix3D.h>
#include <gmk/GkRect.h>

class GkAssembly : public GkItem {
 public:
  GkAssembly() = default;
  GkAssembly(const GkAssembly&) = delete;
  GkAssembly& operator=(const GkAssembly&) = delete;
  ~GkAssembly() override;

  int Type() const override { return it_Assembly; }
  // Takes one reference of the item.
  void AddItem(GkItem* item);
  std::size_t ItemCount() const { return m_items.Count(); }
  // The direct items in order, appended to `items`.
  void GetItems(RPArray<GkItem const>& items) const;
  // Every solid and assembly inside, at any depth.
  void Transform(const GkMatrix3D& matrix);
  void CalculateGabarit(GkCube& cube) const;

 private:
  RPArray<GkItem> m_items;
};
