#include "Objects/2D/Object2D.h"

#include "Model/2D/DrawTool2D.h"

#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <boost/serialization/nvp.hpp>

#include <cmath>

namespace reviewer {

namespace {

// View matrices closer than this are the same placement.
constexpr double kMatrixTolerance = 1e-10;
constexpr double kInverseAccuracy = 1e-16;

bool sameMatrix(const GkMatrix& a, const GkMatrix& b) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (std::fabs(a.Get(r, c) - b.Get(r, c)) > kMatrixTolerance)
        return false;
  return true;
}

bool finiteMatrix(const GkMatrix& m) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (!std::isfinite(m.Get(r, c)))
        return false;
  return true;
}

bool finitePoint(const GkCartPoint* p) { return !p || (std::isfinite(p->x) && std::isfinite(p->y)); }

}  // namespace

bool IndividualClass2D::HasFinitePoints() const {
  const GkCartPoint origin = m_place.GetOrigin();
  return finitePoint(&origin) && finitePoint(m_endLine.get()) && finitePoint(m_textPoint.get());
}

bool IndividualClass2D::InViewCoordinates(IndividualClass2D& local) const {
  GkMatrix into;
  if (!m_from.Div(into, kInverseAccuracy))
    return false;
  local.Transform(into);
  return local.HasFinitePoints();
}

void* IndividualClass2D::GetI(iden_obj id) {
  if (id == i_Params2D)
    return static_cast<If_Params2D*>(this);
  return nullptr;
}

GkCartPoint IndividualClass2D::ConvertPoint(int x, int y, I_DrawTool& tool) {
  double wx = 0, wy = 0, wz = 0;
  tool.DPtoPP(x, y, wx, wy, wz);
  return {wx, wy};
}

void IndividualClass2D::Assign(const IndividualClass& other) {
  IndividualClass::Assign(other);
  if (const auto* o = dynamic_cast<const IndividualClass2D*>(&other)) {
    m_from = o->m_from;
    m_idView = o->m_idView;
  }
}

void IndividualClass2D::Save(boost::property_tree::ptree& tree) const {
  // Stored in the view's coordinates, so the form does not depend on where the view is.
  IndividualClass2D local(*this);
  const IndividualClass2D& stored = InViewCoordinates(local) ? local : *this;
  tree.put("ViewId", m_idView);
  stored.IndividualClass::Save(tree);
}

void IndividualClass2D::SaveObjectData(OutArchive& archive) const {
  // The stored form holds finite numbers only: a view whose placement cannot
  // be undone, or undoes to points beyond the number range, leaves the
  // mark's sheet points, as a reader of the form can take them.
  IndividualClass2D local(*this);
  const IndividualClass2D& stored = InViewCoordinates(local) ? local : *this;
  stored.IndividualClass::SaveObjectData(archive);
  archive << boost::serialization::make_nvp("m_idView", m_idView);
}

void IndividualClass2D::ReadObjectData(InArchive& archive) {
  IndividualClass::ReadObjectData(archive);
  archive >> boost::serialization::make_nvp("m_idView", m_idView);
  m_from = GkMatrix();
}

void IndividualClass2D::Read(const boost::property_tree::ptree& tree) {
  m_idView = tree.get("ViewId", m_idView);
  IndividualClass::Read(tree);
}

bool IndividualClass2D::InitDraw(I_DrawTool& drawTool) {
  const auto* tool2D = dynamic_cast<const DrawTool2D*>(&drawTool);
  return InitMatrix(tool2D ? tool2D->GetMatrixPlace(m_idView) : GkMatrix());
}

void IndividualClass2D::DrawCurve(I_DrawTool& drawTool, const GkCurve& curve) {
  drawTool.DrawCurve(curve, I_DrawData());
}

void IndividualClass2D::DrawHotPoints(I_DrawTool& drawTool, const HotPointContainer& hotPoints) {
  hotPoints.Draw(drawTool, I_DrawData());
}

void IndividualClass2D::Init(int idView, const GkMatrix& from) {
  m_idView = idView;
  if (InitMatrix(from))
    Build();
}

void IndividualClass2D::Set(int idView, const GkMatrix& from) {
  // A view placed by no numbers at all holds no mark: it keeps its binding.
  if (!finiteMatrix(from))
    return;
  m_idView = idView;
  m_from = from;
}

bool IndividualClass2D::InitMatrix(const GkMatrix& from) {
  if (!finiteMatrix(from) || sameMatrix(from, m_from))
    return false;
  GkMatrix inverse;
  // A singular old placement cannot be undone: the points stay where they are.
  if (m_from.Div(inverse, kInverseAccuracy)) {
    IndividualClass2D moved(*this);
    moved.Transform(inverse);
    moved.Transform(from);
    // Points carried beyond the number range stay where they were.
    if (moved.HasFinitePoints()) {
      Transform(inverse);
      Transform(from);
    }
  }
  m_from = from;
  return true;
}

void IndividualClass2D::Transform(const GkMatrix& m) {
  GkCartPoint origin = m_place.GetOrigin();
  origin.Transform(m);
  m_place.SetOrigin(origin);
  if (m_endLine)
    m_endLine->Transform(m);
  if (m_textPoint)
    m_textPoint->Transform(m);
}

}  // namespace reviewer
