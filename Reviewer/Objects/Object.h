// Review marks: the interfaces marks are reached by, the geometry part that
// holds a mark's placement, outline and leader, and the part common to every
// kind of mark.
#pragma once

#include "Model/IDrawTool.h"
#include "Objects/Hotpoint.h"
#include "Objects/IComment.h"

#include <gmk/GkContour.h>
#include <gmk/GkLine.h>
#include <gmk/GkName.h>
#include <gmk/GkPlacement.h>
#include <gmk/GkRect.h>

#include <boost/property_tree/ptree.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace boost::archive {
class xml_oarchive;
class xml_iarchive;
}  // namespace boost::archive

namespace reviewer {

using OutArchive = boost::archive::xml_oarchive;
using InArchive = boost::archive::xml_iarchive;

// The kinds of interface a query asks for; the mark kinds use the same numbers.
enum iden_obj {
  i_Something = 1,
  i_Object = 2,
  i_Place = 3,
  i_Circle = 4,
  i_Elipce = 5,
  i_Rect = 6,
  i_HotPointOwner = 7,
  i_RectCircle = 8,
  i_Params2D = 9,
  i_Params3D = 10,
};

// Display states of a mark.
enum ObjectRegim : uint32_t {
  fl_free = 0,
  fl_select = 1,
  fl_edit = 2,     // being edited: not drawn
  fl_phantom = 4,  // the working copy of an edit
};

class IndividualClass;

// Every Reviewer object answers a query by kind with that interface, or null.
// The pointer is the asked interface itself (cast it to that type).
class If_Something {
 public:
  virtual void* GetI(iden_obj id) = 0;

 protected:
  ~If_Something() = default;
};

// The interface of kind `I::kIdentity` of an object, or null.
template <class I, class T>
I* QueryI(T& object) {
  return static_cast<I*>(object.GetI(I::kIdentity));
}

class If_Object : public If_Something {
 public:
  static constexpr iden_obj kIdentity = i_Object;
  // Outline, leader and hot points anew from the parameters.
  virtual void Build() = 0;
  virtual uint32_t GetType() const = 0;
  virtual void SetRegim(uint32_t flag) = 0;
  virtual uint32_t GetRegim() const = 0;
  virtual void SetId(SimpleName id) = 0;
  virtual SimpleName GetId() const = 0;
  virtual int Answer() const = 0;
  virtual IndividualClass* GetParams() = 0;

 protected:
  ~If_Object() = default;
};

class IObject : public If_Object {
 public:
  virtual ~IObject() = default;
  virtual IObject* Duplicate() const = 0;
  virtual void Assign(const IObject& other) = 0;
  virtual const GkCartPoint* GetEndLine() const = 0;
  // A copy of the point, or no leader end for null; nothing is rebuilt.
  virtual void SetEndLine(const GkCartPoint* point) = 0;
  virtual const GkContour* GetCurveOne() const = 0;
  virtual void Clear() = 0;
  virtual void Draw(I_DrawTool& drawTool) = 0;
  // Whether the selection changed.
  virtual bool Select(bool set) = 0;
  // Sheet units from the window point to the outline, leader or label.
  virtual double DistanceTo(int x, int y, I_DrawTool& tool) = 0;
  virtual TableRow GetRowValues(int row) const = 0;
  virtual bool SetProperty(int column, const char* text) = 0;
  virtual void SetLocalTime(ColumnType column, bool set, int& answer) = 0;
  // The mark's comments as the file "<id>.xml" of the folder; its path.
  virtual std::filesystem::path SaveTableData(const std::filesystem::path& folder) const = 0;
  virtual void ReadTableData(const boost::property_tree::ptree& tree) = 0;
  // Marks do not widen the document's extents.
  virtual void AddGabarit(GkRect& rect) const = 0;
  // The mark's fields in the review information archive.
  virtual void SaveObjectData(OutArchive& archive) const = 0;
  virtual void ReadObjectData(InArchive& archive) = 0;
  virtual void SetReadOnly(bool readOnly) = 0;
};

class If_PlaceObject : public If_Something {
 public:
  static constexpr iden_obj kIdentity = i_Place;
  virtual void SetPlacement(const GkPlacement& placement) = 0;
  virtual GkPlacement GetPlacement() const = 0;
  virtual void TransformTo(double& x, double& y, double& z) const = 0;
  virtual void TransformBack(double& x, double& y, double& z) const = 0;

 protected:
  ~If_PlaceObject() = default;
};

class If_HotPointOwner : public If_Something {
 public:
  static constexpr iden_obj kIdentity = i_HotPointOwner;
  virtual void RebuildHotPoints() = 0;
  // `sag` is the search radius in sheet units.
  virtual bool SelectHotPoint(int x, int y, double sag, I_DrawTool& tool) = 0;
  virtual bool UnSelectHotPoint() = 0;
  // Drags the current hot point to p (sheet coordinates).
  virtual bool Move(const GkCartPoint& p) = 0;

 protected:
  ~If_HotPointOwner() = default;
};

class If_CircleObject {
 public:
  static constexpr iden_obj kIdentity = i_Circle;
  virtual double GetRadius() const = 0;
  virtual void SetRadius(double radius) = 0;

 protected:
  ~If_CircleObject() = default;
};

class If_ElipceObject {
 public:
  static constexpr iden_obj kIdentity = i_Elipce;
  virtual double GetRadius1() const = 0;
  virtual void SetRadius1(double radius) = 0;
  virtual double GetRadius2() const = 0;
  virtual void SetRadius2(double radius) = 0;

 protected:
  ~If_ElipceObject() = default;
};

class If_LengthHeight {
 public:
  virtual double GetL() const = 0;
  virtual void SetL(double l) = 0;
  virtual double GetH() const = 0;
  virtual void SetH(double h) = 0;

 protected:
  ~If_LengthHeight() = default;
};

class If_RectObject : public If_LengthHeight {
 public:
  static constexpr iden_obj kIdentity = i_Rect;

 protected:
  ~If_RectObject() = default;
};

class If_RectCircleObject : public If_LengthHeight {
 public:
  static constexpr iden_obj kIdentity = i_RectCircle;

 protected:
  ~If_RectCircleObject() = default;
};

class If_Params : public If_Something {
 public:
  // The window point as a sheet point.
  virtual GkCartPoint ConvertPoint(int x, int y, I_DrawTool& tool) = 0;

 protected:
  ~If_Params() = default;
};

class If_Params2D : public If_Params {
 public:
  static constexpr iden_obj kIdentity = i_Params2D;
  // Binds to the view; a changed view matrix moves the points and the leader.
  virtual void Init(int idView, const GkMatrix& from) = 0;
  // Binds to the view without moving anything.
  virtual void Set(int idView, const GkMatrix& from) = 0;

 protected:
  ~If_Params2D() = default;
};

class HotPointContainer;

// The geometry part of a mark: placement, leader end, outline, leader line
// and the point where the leader leaves the outline.
class IndividualClass : public If_Params {
 public:
  IndividualClass() = default;
  IndividualClass(const IndividualClass& other);
  IndividualClass& operator=(const IndividualClass&) = delete;
  virtual ~IndividualClass();
  virtual IndividualClass* Duplicate() const = 0;
  virtual void Assign(const IndividualClass& other);
  // The property-tree form of the placement and the leader end.
  virtual void Read(const boost::property_tree::ptree& tree);
  virtual void Save(boost::property_tree::ptree& tree) const;
  // Brings the part up to the drawing; true when the mark must be rebuilt.
  virtual bool InitDraw(I_DrawTool& drawTool) = 0;
  virtual void Clear();
  virtual void DrawCurve(I_DrawTool& drawTool, const GkCurve& curve) = 0;
  virtual void DrawHotPoints(I_DrawTool& drawTool, const HotPointContainer& hotPoints) = 0;
  virtual void AddGabarit(GkRect& rect) const = 0;
  virtual void TransformTo(double& x, double& y, double& z) const;
  virtual void TransformBack(double& x, double& y, double& z) const;
  // The origin and the leader end in the information archive.
  virtual void SaveObjectData(OutArchive& archive) const;
  virtual void ReadObjectData(InArchive& archive);

  // The leader line and its text point anew from the outline and the leader end.
  void Build();
  // Takes the outline over (null removes it).
  void SetCurves(GkContour* curves);
  const GkContour* GetCurves() const { return m_curves.get(); }
  const GkLineSegment* GetLine() const { return m_line.get(); }
  const GkCartPoint* GetTextPoint() const { return m_textPoint.get(); }
  const GkCartPoint* GetEndLine() const { return m_endLine.get(); }
  void SetEndLine(const GkCartPoint* point);
  const GkPlacement& GetPlace() const { return m_place; }
  void SetPlace(const GkPlacement& place) { m_place = place; }
  void SetOrigin(const GkCartPoint& origin) { m_place.SetOrigin(origin); }

  // The least of Math::maxLength and the distances of the outline, the
  // leader line and the text point to the point.
  double DistanceTo(int x, int y, I_DrawTool& tool);
  double DistanceTo(double x, double y) const;
  double DistanceToPoint(int x, int y, const GkCartPoint& p, I_DrawTool& tool);

 protected:
  GkPlacement m_place;
  std::unique_ptr<GkCartPoint> m_endLine;
  std::unique_ptr<GkContour> m_curves;
  std::unique_ptr<GkLineSegment> m_line;
  std::unique_ptr<GkCartPoint> m_textPoint;
};

// The distance from the origin to the foot of (x, y) on the axis through it.
double DistanceToAxis(const GkCartPoint& origin, const GkVector vector, double x, double y);

// What every kind of mark shares.
class Object : public IObject, public If_PlaceObject, public If_HotPointOwner {
 public:
  // Takes over the geometry part, which must have been made with new.
  Object(SimpleName id, IndividualClass& data);
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  ~Object() override;

  void* GetI(iden_obj id) override;
  void Build() override;
  uint32_t GetType() const override { return m_type; }
  void SetRegim(uint32_t flag) override { m_flag = flag; }
  uint32_t GetRegim() const override { return m_flag; }
  void SetId(SimpleName id) override { m_id = id; }
  SimpleName GetId() const override { return m_id; }
  int Answer() const override { return m_comments.Answer(); }
  IndividualClass* GetParams() override { return m_class.get(); }

  void Assign(const IObject& other) override;
  const GkCartPoint* GetEndLine() const override { return m_class->GetEndLine(); }
  void SetEndLine(const GkCartPoint* point) override { m_class->SetEndLine(point); }
  const GkContour* GetCurveOne() const override { return m_class->GetCurves(); }
  void Clear() override;
  void Draw(I_DrawTool& drawTool) override;
  bool Select(bool set) override;
  double DistanceTo(int x, int y, I_DrawTool& tool) override { return m_class->DistanceTo(x, y, tool); }
  TableRow GetRowValues(int row) const override;
  bool SetProperty(int column, const char* text) override { return m_comments.SetText(column, text); }
  void SetLocalTime(ColumnType column, bool set, int& answer) override;
  std::filesystem::path SaveTableData(const std::filesystem::path& folder) const override;
  void ReadTableData(const boost::property_tree::ptree& tree) override { m_comments.Read(tree); }
  void AddGabarit(GkRect&) const override {}
  void SaveObjectData(OutArchive& archive) const override;
  void ReadObjectData(InArchive& archive) override;
  void SetReadOnly(bool readOnly) override { m_hotPoints.SetVisible(!readOnly); }

  void SetPlacement(const GkPlacement& placement) override { m_class->SetPlace(placement); }
  GkPlacement GetPlacement() const override { return m_class->GetPlace(); }
  void RebuildHotPoints() override;
  bool SelectHotPoint(int x, int y, double sag, I_DrawTool& tool) override;
  bool UnSelectHotPoint() override;
  bool Move(const GkCartPoint& p) override;
  void TransformTo(double& x, double& y, double& z) const override { m_class->TransformTo(x, y, z); }
  void TransformBack(double& x, double& y, double& z) const override { m_class->TransformBack(x, y, z); }
  virtual void SaveParameters(boost::property_tree::ptree& tree) const { m_class->Save(tree); }
  virtual void ReadParameters(const boost::property_tree::ptree& tree) { m_class->Read(tree); }

  // The mark's number in decimal.
  std::wstring GetText() const { return std::to_wstring(m_id); }
  const CommentsContainer& GetComments() const { return m_comments; }
  CommentsContainer& GetComments() { return m_comments; }
  const HotPointContainer& GetHotPoints() const { return m_hotPoints; }
  // Whether the current hot point is the mark's of that kind.
  bool IsCurrentHotPoint(int kind) const;

 protected:
  void AddHotPoint(int kind, const GkCartPoint& point, const GkVector* direction);
  // The current hot point moved to p, for the kind to read; null when hidden or none.
  I_Hotpoint* MoveCurrentHotPoint(const GkCartPoint& p);
  // The kind's part of a drag: the current hot point moved to p when it is
  // one of the kinds `first` to `last` (its kind in `kind`); null otherwise.
  I_Hotpoint* DragKind(const GkCartPoint& p, int first, int last, int& kind);
  // After a drag: rebuilt, and the dragged hot point current again.
  void RebuildAfterDrag(std::size_t hash);

  SimpleName m_id;
  uint32_t m_type;
  uint32_t m_flag;
  CommentsContainer m_comments;
  std::unique_ptr<IndividualClass> m_class;
  HotPointContainer m_hotPoints;
};

}  // namespace reviewer
