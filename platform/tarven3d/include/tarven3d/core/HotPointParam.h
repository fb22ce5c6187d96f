// Hot points of the core: drag handles that model objects place and the
// host draws and drags. HotPointParam is the root; vector hot points move
// along a vector, placement hot points carry a direction and an origin, arrow
// heads are selected by their point, circle hot points turn about an axis.
// What the host would draw is logged in the draw's log.
#pragma once

#include <tarven3d/core/D3Draw.h>
#include <tarven3d/core/References.h>
#include <tarven3d/core/VarParameter.h>

#include <gmk/GkAxis3D.h>

#include <optional>

// Which hot points the host shows as active.
using ActiveHotPoints = int;

// The host's record of a hot-point class: its name and its base's record.
struct HotPointTypeRecord {
  const char* name;
  const HotPointTypeRecord* base;
};

class HotPointParam {
 public:
  HotPointParam(int ident, IfComponent& first, IfComponent& second) : m_ident(ident), m_first(&first), m_second(&second) {}
  virtual ~HotPointParam() = default;
  HotPointParam(const HotPointParam&) = delete;
  HotPointParam& operator=(const HotPointParam&) = delete;

  static const HotPointTypeRecord& Type();

  // Slots of the host's hot-point machinery that the legacy objects override
  // without the host naming their use. The stand-in answers neutrally and
  // gives the answers no meaning.
  virtual int GetKindCode() const { return 0; }
  virtual void Reset() {}
  virtual int GetPointCount() const { return 1; }

  int GetIdent() const { return m_ident; }
  IfComponent& First() const { return *m_first; }
  IfComponent& Second() const { return *m_second; }
  // Null when the hot point has no place.
  const GkCartPoint3D* GetBasePoint() const { return m_base ? &*m_base : nullptr; }
  virtual void SetBasePoint(const GkCartPoint3D* point);
  virtual int GetPriority() const { return 0; }
  virtual bool GDIDrawing(const ComponentDrawContext& context, bool flag, GkCartPoint3D& point, unsigned mode);
  virtual bool Selection(GkCartPoint3D& point, D3Draw& draw);
  virtual int GetGroupCode() const { return 0; }
  // The record of the hot point's own class.
  virtual const HotPointTypeRecord& GetTypeRecord() const { return Type(); }
  virtual bool IsShownWhileDragged() const { return false; }
  // The host's snapping of a dragged value: with a step above 0 the new value
  // goes to the nearest multiple of the step.
  static void AllowDiskrete(double current, double& value, double step);

 private:
  int m_ident;
  IfComponent* m_first;
  IfComponent* m_second;
  std::optional<GkCartPoint3D> m_base;
};

class HotPointVectorParam : public HotPointParam {
 public:
  enum HtType : int { ht_Default = 0 };
  HotPointVectorParam(int ident, IfComponent& first, IfComponent& second, HtType type)
      : HotPointParam(ident, first, second), m_type(type) {}
  static const HotPointTypeRecord& Type();
  const HotPointTypeRecord& GetTypeRecord() const override { return Type(); }
  HtType GetType() const { return m_type; }
  virtual void SetMoveVector(const GkVector3D& vector) { m_move = vector; }
  virtual const GkVector3D& GetMoveVector() const { return m_move; }

 private:
  HtType m_type;
  GkVector3D m_move;
};

// A hot point at the tip of a vector: its direction and the vector's origin.
class HotPointPlacementParam : public HotPointVectorParam {
 public:
  using HotPointVectorParam::HotPointVectorParam;
  static const HotPointTypeRecord& Type();
  const HotPointTypeRecord& GetTypeRecord() const override { return Type(); }
  GkVector3D direction;
  GkCartPoint3D origin;
};

class ArrowHeadPointParam : public HotPointVectorParam {
 public:
  using HotPointVectorParam::HotPointVectorParam;
  static const HotPointTypeRecord& Type();
  const HotPointTypeRecord& GetTypeRecord() const override { return Type(); }
  // Logged "arrow-selection".
  bool Selection(GkCartPoint3D& point, D3Draw& draw) override;
};

// A hot point on a circle about an axis; dragging turns a parameter.
class HotPointCircleParam : public ArrowHeadPointParam {
 public:
  HotPointCircleParam(int ident, IfComponent& first, IfComponent& second, HtType type,
                      std::optional<double> value = std::nullopt)
      : ArrowHeadPointParam(ident, first, second, type), m_value(value) {}
  static const HotPointTypeRecord& Type();
  const HotPointTypeRecord& GetTypeRecord() const override { return Type(); }
  void SetAxis(const GkAxis3D& axis) { m_axis = axis; }
  const GkAxis3D& GetAxis() const { return m_axis; }
  // Turns `parameter` (degrees) by the angle the drag moves the base point
  // through about the axis, kept within [lower, upper] and snapped by the
  // step; true when its value changed.
  bool SetHotPoint(const GkVector3D& drag, double step, VarDouble& parameter, double lower, double upper, bool flag);
  // Logged "circle-point".
  bool GDIDrawing(const ComponentDrawContext& context, bool flag, GkCartPoint3D& point, unsigned mode) override;
  // Logged "circle".
  void GDIDrawCircle(D3Draw& draw);

 private:
  GkAxis3D m_axis;
  std::optional<double> m_value;
};

template <class T>
using SFDPArray = RPArray<T>;
