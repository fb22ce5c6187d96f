// The geometry part of a mark on a 2D sheet: bound to a view of the sheet,
// whose placement it follows when the view is moved, turned or scaled.
#pragma once

#include "Objects/Object.h"

namespace reviewer {

class IndividualClass2D : public IndividualClass, public If_Params2D {
 public:
  IndividualClass2D() = default;
  IndividualClass2D(const IndividualClass2D& other) = default;

  void* GetI(iden_obj id) override;
  GkCartPoint ConvertPoint(int x, int y, I_DrawTool& tool) override;
  IndividualClass* Duplicate() const override { return new IndividualClass2D(*this); }
  void Assign(const IndividualClass& other) override;
  void Read(const boost::property_tree::ptree& tree) override;
  void Save(boost::property_tree::ptree& tree) const override;
  bool InitDraw(I_DrawTool& drawTool) override;
  void DrawCurve(I_DrawTool& drawTool, const GkCurve& curve) override;
  void DrawHotPoints(I_DrawTool& drawTool, const HotPointContainer& hotPoints) override;
  void AddGabarit(GkRect&) const override {}
  // In the view's coordinates, then the view's number.
  void SaveObjectData(OutArchive& archive) const override;
  // Read back bound to the identity: drawing maps the points into the sheet.
  void ReadObjectData(InArchive& archive) override;

  void Init(int idView, const GkMatrix& from) override;
  // A matrix that holds a number that is not finite leaves the binding.
  void Set(int idView, const GkMatrix& from) override;

  // False when `from` is the matrix held or holds a number that is not
  // finite; otherwise the points are mapped from the old view placement to
  // the new one (unless that carries them beyond the number range).
  bool InitMatrix(const GkMatrix& from);
  // Maps the origin, the leader end and the text point; nothing is rebuilt.
  void Transform(const GkMatrix& m);
  // Whether the origin, the leader end and the text point are all finite.
  bool HasFinitePoints() const;
  // `local`, a copy of this, mapped into the view's coordinates; false when
  // the view's placement cannot be undone or gives points that are not finite.
  bool InViewCoordinates(IndividualClass2D& local) const;
  const GkMatrix& GetFrom() const { return m_from; }
  int GetViewId() const { return m_idView; }

 private:
  GkMatrix m_from;
  int m_idView = 0;
};

}  // namespace reviewer
