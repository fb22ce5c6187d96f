// Items of the kernel: curves, contours and model items. They are counted
// (GkRefItem): an item nobody holds a reference to may be deleted by its
// owner; once references are taken, the last Release deletes it.
#pragma once

#include <gmk/Tape.h>

#include <atomic>
#include <cstdint>

class GkRefItem {
 public:
  GkRefItem() { ++liveItems(); }
  // A copy starts uncounted.
  GkRefItem(const GkRefItem&) { ++liveItems(); }
  GkRefItem& operator=(const GkRefItem&) { return *this; }
  virtual ~GkRefItem() { --liveItems(); }

  // Counted items alive in the process; tests compare it before and after.
  static long LiveCount() { return liveItems().load(); }

  uint32_t AddRef() const { return ++m_uses; }
  // Deletes the item when the count reaches 0; a Release without a reference does nothing.
  uint32_t Release() const;
  uint32_t GetUseCount() const { return m_uses; }

 private:
  static std::atomic<long>& liveItems();
  mutable uint32_t m_uses = 0;
};

// The type codes of items: plane curves from 201, space curves from 301,
// model items from 501. A curve's family is the code of the group it
// belongs to (the poly-curves share one), or its own code.
enum GkeItemType : int {
  pt_Line = 201,
  pt_LineSegment = 202,
  pt_Arc = 203,
  pt_PointCurve = 204,
  pt_Contour = 205,
  pt_PolyCurve = 206,
  pt_Polyline = 207,
  pt_Nurbs = 208,
  pt_Bezier = 209,
  pt_Trimmed = 211,
  pt_Region = 212,
  st_Line = 301,
  st_LineSegment = 302,
  st_Arc = 303,
  st_PointCurve = 304,
  st_Contour = 305,
  st_PolyCurve = 306,
  st_Polyline = 307,
  st_Nurbs = 308,
  st_Hermite = 310,
  st_Trimmed = 311,
  it_Solid = 505,
  it_Assembly = 507,
};

class GkItem : public GkRefItem, public virtual TapeBase {
 public:
  // Type codes the engine tells apart.
  static constexpr int kSolid = it_Solid;
  static constexpr int kAssembly = it_Assembly;

  GkItem() = default;
  ~GkItem() override;
  virtual int Type() const = 0;
  virtual int Family() const { return Type(); }
};
