// Hot points: the handles by which a mark is reshaped with the mouse, named
// by the mark's id and their kind.
#pragma once

#include "Model/IDrawTool.h"

#include <gmk/GkName.h>
#include <gmk/GkPoint.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace reviewer {

class I_DrawTool;
class If_Params;

enum HotPointType {
  thp_place = 1,  // the placement origin
  thp_beg = 2,
  thp_end = 3,  // the leader end
  thp_rect = 4,
  thp_max = 5,
  // Circle: four points a quarter of the outline apart.
  thp_radius_i1 = 6,
  thp_radius_i2 = 7,
  thp_radius_i3 = 8,
  thp_radius_i4 = 9,
  // Ellipse: the ends of the semi-axes.
  thp_radius1 = 6,
  thp_radius2 = 7,
  // Rectangles: their length and height (not made), and the four corners.
  thp_l = 6,
  thp_h = 7,
  thp_lh_i1 = 8,
  thp_lh_i2 = 9,
  thp_lh_i3 = 10,
  thp_lh_i4 = 11,
};

// The hash of the name of a mark's hot point of that kind.
std::size_t HotPointHash(SimpleName markId, int kind);

class I_Hotpoint {
 public:
  I_Hotpoint() = default;
  I_Hotpoint(const I_Hotpoint& other);
  virtual ~I_Hotpoint() = default;
  virtual I_Hotpoint* Duplicate() const { return new I_Hotpoint(*this); }
  virtual void Assign(const I_Hotpoint& other);
  // A square in the pen of its state.
  virtual void Draw(I_DrawTool& tool, const I_DrawData& data) const;
  // To p; with a direction, to the foot of p on the line through the position along it.
  virtual bool Move(const GkCartPoint& p);

  bool Up() {
    m_select = false;
    return true;
  }
  bool Down() {
    m_select = true;
    return true;
  }
  bool IsSelected() const { return m_select; }
  // A copy, or none for null.
  void Set(const GkCartPoint* point);
  const GkCartPoint* Get() const { return m_hotpoint.get(); }
  void SetDirection(const GkVector* vector);
  const GkVector* GetDirection() const { return m_vector.get(); }
  // Math::maxLength without a position.
  double DistanceTo(const GkCartPoint& p) const;
  std::size_t Hash() const { return m_id.Hash(); }
  const GkName& GetName() const { return m_id; }
  void SetMainName(SimpleName main) { m_id.SetMainName(main); }
  // The name the mark's name maker gives this kind.
  void MakeId(int kind);

 private:
  std::unique_ptr<GkCartPoint> m_hotpoint;
  GkName m_id;
  bool m_select = false;
  std::unique_ptr<GkVector> m_vector;
};

class HotPointContainer {
 public:
  HotPointContainer() = default;
  HotPointContainer(const HotPointContainer& other) { Assign(other); }
  HotPointContainer& operator=(const HotPointContainer& other) {
    Assign(other);
    return *this;
  }
  HotPointContainer* Duplicate() const { return new HotPointContainer(*this); }
  // Deep copies; the current one is kept by its position in the array.
  void Assign(const HotPointContainer& other);

  // Takes the hot point over.
  void Add(I_Hotpoint* hotpoint);
  void Clear();
  void Draw(I_DrawTool& tool, const I_DrawData& data) const;
  // The first of that hash becomes selected and current; only while visible.
  bool Select(std::size_t hash);
  // The nearest within `sag` of the window point becomes selected and current.
  bool Current(int x, int y, double sag, If_Params& converter, I_DrawTool& tool);
  // Every selection cleared; whether there was a current one. False while hidden.
  bool Up();
  I_Hotpoint* GetCurrent() const { return m_visible ? m_current : nullptr; }
  // No hot point is found by position alone.
  I_Hotpoint* Get(const GkCartPoint&, double) const { return nullptr; }
  bool Move(const GkCartPoint& p);
  void SetVisible(bool visible) { m_visible = visible; }
  bool IsVisible() const { return m_visible; }
  std::size_t Count() const { return m_array.size(); }
  const I_Hotpoint* At(std::size_t i) const { return i < m_array.size() ? m_array[i].get() : nullptr; }
  I_Hotpoint* At(std::size_t i) { return i < m_array.size() ? m_array[i].get() : nullptr; }

 private:
  void unselectAll();

  std::vector<std::unique_ptr<I_Hotpoint>> m_array;
  I_Hotpoint* m_current = nullptr;
  bool m_visible = true;
};

}  // namespace reviewer
