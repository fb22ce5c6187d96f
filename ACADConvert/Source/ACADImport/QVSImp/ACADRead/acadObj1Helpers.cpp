// The converter base's shared geometry: kernel curves of arcs, lines and
// faces, colourings of solids, macros and back-end composites of blocks,
// contours and macros of exploded entities.
#include "ACADRead/acadObj1.h"
#include "ACADRead/ColoringBuilderFromPolyline.h"
#include "ACADRead/ImpMessages.h"
#include <QV/Logger/Log.h>
#include <set>

#include "ACADRead/FileNaming.h"
#include "ACADRead/LoosePieces.h"
#include "ACADRead/ProgressManager.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "ImpApp.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdArray.h>
#include <QV/Wrapper/OdDbArc.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbCurve.h>
#include <QV/Wrapper/OdDbFace.h>
#include <QV/Wrapper/OdDbObjectIterator.h>
#include <QV/Wrapper/OdDbPolyline.h>

#include <tarven3d/DXFConverter.h>

#include <gmk/GkContour.h>
#include <gmk/GkCurves3D.h>
#include <gmk/Math.h>

#include <cmath>
#include <exception>
#include <memory>
#include <vector>

namespace {

// A bulge below this is a straight segment, whatever the explode made of it.
constexpr double kStraightBulge = 1e-6;
constexpr double kDegenerateCurve = 1e-6;
// Exploding stops this deep: a block that holds itself explodes without end.
constexpr int kMaxExplodeDepth = 32;

// Without a progress manager nothing can be cancelled, and the loops run to their end.
bool cancelled() {
  CProgressManager* progress = CProgressManager::GetProgressManager();
  return progress && progress->IsCancel();
}

// The returned pointer is good only while holder keeps the object open, so holder must outlive its
// use. An invalid id, or an object that is not an entity, gives null, and the callers pass over
// it.
OdDbEntity* openEntity(const OdDbObjectId& id, OdDbObjectPtr& holder) {
  if (!id.isValid())
    return nullptr;
  holder = id.openObject(OdDb::kForRead);
  return dynamic_cast<OdDbEntity*>(holder.get());
}

// Compares axis by axis, so the tolerance is a box around the point and not a distance.
bool samePoint(const GkCartPoint3D& a, const GkCartPoint3D& b) {
  return std::fabs(a.x - b.x) < Math::LengthEps && std::fabs(a.y - b.y) < Math::LengthEps &&
         std::fabs(a.z - b.z) < Math::LengthEps;
}

// Needs a macro that is not null; both callers check. Objects without the Tarven interface are
// left out, and a refusal is logged but not passed on to the caller.
void addToMacro(const tvapi::IMacroObjectPtr& macro, const std::vector<tvapi::IAPIObjectPtr>& objects) {
  std::vector<tvapi::ITarvenAPIObjectPtr> members;
  for (const tvapi::IAPIObjectPtr& object : objects)
    if (tvapi::ITarvenAPIObjectPtr member{object})
      members.push_back(member);
  if (!macro->AddObjects(members))
    Log::Get(impmsg::kChannel)->error(impmsg::kMacroRefused, "entity", 0ULL, members.size());
  macro->Update();
}

}  // namespace

GkCurve3D* OdDbEntity_Dumper::Create3DArc(const OdDbArc& arc) const {
  if (!libtool)
    return nullptr;
  double endParam = 0, length = 0;
  // An arc of no length is refused, but only if both queries succeed; when the length cannot be
  // found the arc is built all the same.
  if (arc.getEndParam(endParam) == eOk && arc.getDistAtParam(endParam, length) == eOk &&
      std::fabs(length) <= Math::LengthEps)
    return nullptr;
  QVGePoint3d start, end;
  arc.getStartPoint(start);
  arc.getEndPoint(end);
  // The sense is 1 because the arc's own normal already says which way it runs.
  return Create3DArc(libtool->ConvertPoint3D(arc.center(), false), libtool->ConvertPoint3D(start, false),
                     libtool->ConvertPoint3D(end, false), libtool->ConvertVector3D(arc.normal(), false), 1);
}

// Takes the radius from the start point and cuts the full circle between the projections of both
// ends, so the end fixes an angle and not a distance. With centre (0, 0), start (1, 0), end (0, 1)
// and vZ upwards, a cw of 1 gives the quarter arc and -1 the three quarters the other way. The
// caller owns the result.
GkArc3D* OdDbEntity_Dumper::Create3DArc(const GkCartPoint3D& center, const GkCartPoint3D& begin,
                                        const GkCartPoint3D& end, const GkVector3D& vZ, int cw) const {
  const GkVector3D toBegin = begin - center;
  const double radius = toBegin.Length();
  std::unique_ptr<GkArc3D> circle(GkArc3D::Create(center, vZ, toBegin, radius, radius, Math::PI2));
  if (!circle)
    return nullptr;
  const double t1 = circle->PointProjection(begin);
  const double t2 = circle->PointProjection(end);
  if (!circle->Init(t1, t2, cw, GkDimAccuracy::threeDimAcc))
    return nullptr;
  return circle.release();
}

GkCurve3D* OdDbEntity_Dumper::Create3DLineSeg(const OdDbLinePtr& line) const {
  if (!libtool || line.isNull())
    return nullptr;
  return new GkLineSegment3D(libtool->ConvertPoint3D(line->startPoint(), false),
                             libtool->ConvertPoint3D(line->endPoint(), false));
}

// Splits the visible outline of a face into unbroken runs of edges. No runs come back when every
// edge is hidden or has no length.
std::vector<std::unique_ptr<GkContour3D>> OdDbEntity_Dumper::FaceRuns(const OdDbFace& face) const {
  std::vector<std::unique_ptr<GkContour3D>> runs;
  if (!libtool)
    return runs;
  GkCartPoint3D corners[4];
  for (unsigned short i = 0; i < 4; ++i) {
    QVGePoint3d corner;
    face.getVertexAt(i, corner);
    corners[i] = libtool->ConvertPoint3D(corner, false);
  }
  // An edge of no length is no gap; a hidden edge with a length is.
  bool shown[4], gap[4];
  for (unsigned short edge = 0; edge < 4; ++edge) {
    // A triangle stored with its fourth corner equal to the third has an edge 2 of no length. That
    // edge is neither shown nor a gap, so edges 1 and 3 stay in the same run.
    const bool length = (corners[(edge + 1) % 4] - corners[edge]).Length() > Math::LengthEps;
    shown[edge] = length && face.isEdgeVisibleAt(edge);
    gap[edge] = length && !face.isEdgeVisibleAt(edge);
  }
  // A run begins after a gap: starting the walk there keeps each run in
  // one piece.
  unsigned short first = 0;
  for (unsigned short edge = 0; edge < 4; ++edge)
    if (gap[edge]) {
      // With edge 1 hidden the walk goes 2, 3, 0, 1 and gives one run of three edges; begun at
      // edge 0 it would give 0 and then 2, 3 as separate runs. Without a gap it begins at 0.
      first = (edge + 1) % 4;
      break;
    }
  bool parted = true;
  for (unsigned short step = 0; step < 4; ++step) {
    const unsigned short edge = (first + step) % 4;
    // The flag stays set over several gaps until a shown edge uses it, so no empty run is made. It
    // starts as true so that the first shown edge opens the first run.
    parted = parted || gap[edge];
    if (!shown[edge])
      continue;
    if (parted)
      runs.push_back(std::make_unique<GkContour3D>());
    parted = false;
    runs.back()->AddSegment(new GkLineSegment3D(corners[edge], corners[(edge + 1) % 4]));
  }
  return runs;
}

GkCurve3D* OdDbEntity_Dumper::CreateFace(const OdDbFace& face) const {
  std::vector<std::unique_ptr<GkContour3D>> runs = FaceRuns(face);
  if (runs.empty())
    return nullptr;
  // One contour of every edge shown, run after run.
  auto contour = std::move(runs.front());
  // The segments are duplicated because each run owns its own and deletes them when the vector
  // goes.
  for (std::size_t i = 1; i < runs.size(); ++i)
    for (std::size_t j = 0; j < runs[i]->GetSegmentsCount(); ++j)
      contour->AddSegment(runs[i]->GetSegment(j)->Duplicate());
  return contour.release();
}

tvapi::IAPIObjectPtr OdDbEntity_Dumper::CreateColoring(const OdGePoint3d& p1, const OdGePoint3d& p2,
                                                      const OdGePoint3d& p3, const OdGePoint3d& p4) const {
  if (!libtool)
    return tvapi::IAPIObjectPtr();
  std::vector<GkCartPoint3D> corners;
  // Dropping repeated corners turns a solid whose third and fourth points coincide into a plain
  // triangle. Fewer than three different corners enclose no area and give null below.
  for (const OdGePoint3d* point : {&p1, &p2, &p3, &p4}) {
    const GkCartPoint3D corner = libtool->ConvertPoint3D(*point, false);
    bool known = false;
    for (const GkCartPoint3D& kept : corners)
      known = known || samePoint(kept, corner);
    if (!known)
      corners.push_back(corner);
  }
  // Solids store their corners as two pairs across: the fourth comes before
  // the third round the boundary.
  if (corners.size() == 4)
    std::swap(corners[2], corners[3]);
  else if (corners.size() < 3)
    return tvapi::IAPIObjectPtr();
  GkContour3D contour;
  for (std::size_t i = 0; i < corners.size(); ++i)
    contour.AddSegment(new GkLineSegment3D(corners[i], corners[(i + 1) % corners.size()]));
  contour.CheckClosed(Math::LengthEps);
  GkCurve* flat = libtool->GetMapCurve3D(contour, true);
  // Colourings take closed boundaries only.
  if (auto* flatContour = dynamic_cast<GkContour*>(flat))
    flatContour->CheckClosed(Math::LengthEps);
  std::vector<TaCurve*> boundaries;
  if (TaCurve* boundary = SLWrapperLT::CreateTaCurve(flat, 1, false))
    boundaries.push_back(boundary);
  tvapi::IAPIObjectPtr made = libtool->tvColoringExWLT(int32_t(m_rgbColor), boundaries);
  // Boundaries still in the list after the call were not taken by the colouring and are deleted
  // here.
  for (TaCurve* left : boundaries)
    delete left;
  return made;
}

// Reads the block's entities under its transform. With the macro flag they are collected into a
// macro; without it they stay as they were read and the result is null.
tvapi::IAPIObjectPtr OdDbEntity_Dumper::CreateMacroFromBlock(const OdDbBlockTableRecord& block,
                                                            const QVGeMatrix3d& transform) {
  if (!libtool || !acadReading)
    return tvapi::IAPIObjectPtr();
  OdDbObjectIteratorPtr it = block.newIterator(true, true);
  if (it.isNull())
    return tvapi::IAPIObjectPtr();
  // Two matrices are pushed, so two must be popped at the end. The early returns stand above this
  // line and a cancel only leaves the loop, which keeps the stack balanced.
  libtool->AddMtrWLT(libtool->ConvertMatrix3D(transform));
  libtool->AddMtrWLT(GkMatrix3D());
  const bool bCreateMacro = tuning && tuning->IsCreateMacroFlag();
  tvapi::IDrawingGroupPtr group;
  if (bCreateMacro)
    group = LibFunc::Group(true);
  std::vector<tvapi::IAPIObjectPtr> made;
  for (; !it->done(); it->step()) {
    OdDbObjectPtr holder;
    if (OdDbEntity* entity = openEntity(it->objectId(), holder)) {
      tvapi::IAPIObjectPtr object = acadReading->ReadEntity(*entity, false, true, false);
      if (bCreateMacro && object)
        made.push_back(object);
    }
    acadReading->MoveProgress();
    if (cancelled())
      break;
  }
  // The group is ended before the macro is made, so the macro itself does not land in it.
  if (bCreateMacro && group)
    LibCECoreFunc::EndGroup(group, true);
  tvapi::IMacroObjectPtr macro;
  if (bCreateMacro) {
    const bool multyLayer = tuning->GetImportTypeObject(ot_blockObj) != imp_asMonolayerMacro;
    macro = LibFunc::Macro(multyLayer);
    if (macro) {
      // What the block's entities made in the group, and what they made in
      // groups of their own.
      std::vector<tvapi::IAPIObjectPtr> all;
      // An object can be in the group and in made at once; the set of pointers lets it into the
      // macro once.
      std::set<const tvapi::IAPIObject*> seen;
      if (group)
        for (const tvapi::IDrawingObjectPtr& object : group->GetObjects({tvapi::tvAllObj}))
          if (tvapi::IAPIObjectPtr held{object}; held && seen.insert(held.get()).second)
            all.push_back(held);
      for (const tvapi::IAPIObjectPtr& object : made)
        if (tvapi::IAPIObjectPtr held{object}; held && seen.insert(held.get()).second)
          all.push_back(held);
      addToMacro(macro, all);
    }
  }
  libtool->DelMtrWLT();
  libtool->DelMtrWLT();
  return macro ? tvapi::IAPIObjectPtr(macro) : tvapi::IAPIObjectPtr();
}

// Describes the block to the 3D converter as a composite and reads its entities only if
// BeginComposite answers false. EndComposite follows in both cases, to match the begin.
void OdDbEntity_Dumper::CreateAssemblyFromBlock(const OdDbBlockTableRecord& block, const QVGeMatrix3d& transform,
                                                const OdGeScale3d& scaleFactors, const QVGeVector3d& normal,
                                                double angle) {
  DXFConverter* converter = Get3DConverter();
  if (!libtool || !acadReading || !converter)
    return;
  OdDbObjectIteratorPtr it = block.newIterator(true, true);
  if (it.isNull())
    return;
  GkMatrix3D blockTransform = libtool->ConvertMatrix3D(transform);
  unsigned char handle[8] = {};
  block.getDbHandle().bytes(handle);
  const std::wstring name = nsFileNaming::AdaptAssemblyName(block.getName().c_str());
  // The signs are dropped, so scales (-1, 2, 1) go in as (1, 2, 1).
  const GkVector3D scales(std::fabs(scaleFactors.sx), std::fabs(scaleFactors.sy), std::fabs(scaleFactors.sz));
  GkMatrix3D mtrTranslateRotate;
  mtrTranslateRotate.RotateAbout(GkVector3D(0, 0, 1), angle);
  mtrTranslateRotate *= libtool->ConvertMatrix3D(QVGeMatrix3d::planeToWorld(normal));
  const DXFCompositeData data(DXFHandle(handle), name.c_str(), scales, mtrTranslateRotate, libtool->CurrentMatrix());
  if (!converter->BeginComposite(blockTransform, data)) {
    // Pushed after data was built, so the CurrentMatrix in data is that of the surroundings,
    // without the block's own transform.
    libtool->AddMtrWLT(blockTransform);
    for (; !it->done(); it->step()) {
      OdDbObjectPtr holder;
      if (OdDbEntity* entity = openEntity(it->objectId(), holder))
        acadReading->ReadEntity(*entity, false, true, false);
      acadReading->MoveProgress();
      if (cancelled())
        break;
    }
    libtool->DelMtrWLT();
  }
  converter->EndComposite();
}

// Borrows pNewCur, which stays the caller's. The flat curve made from it goes to the contour if
// accepted and is deleted otherwise.
bool OdDbEntity_Dumper::Add3DCurveWithCheckToContour(GkContour& cntr, GkCurve3D* pNewCur, bool transform) const {
  if (!pNewCur || !libtool || pNewCur->IsDegenerate(kDegenerateCurve))
    return false;
  bool added = false;
  if (GkCurve* mapped = libtool->GetMapCurve3D(*pNewCur, transform)) {
    if (SLWrapperLT::IsDegenerate(mapped)) {
      delete mapped;
    } else {
      added = SLWrapperLT::AddCurveWithCheck(cntr, mapped);
      if (!added)
        delete mapped;
    }
  }
  cntr.CheckClosed(Math::LengthEps);
  return added;
}

// On true the contour has the curve; on false it is still the caller's to delete. Unlike the 3D
// variant, this one does not check whether the contour has closed.
bool OdDbEntity_Dumper::Add2DCurveWithCheckToContour(GkContour& cntr, GkCurve* pCurve2D) const {
  if (!pCurve2D || !libtool || SLWrapperLT::IsDegenerate(pCurve2D))
    return false;
  return SLWrapperLT::AddCurveWithCheck(cntr, pCurve2D);
}

// Null means that the explode failed; a contour without segments is returned when no piece could
// be used. The caller owns the contour.
GkCurve* OdDbEntity_Dumper::ExplodeAndCreate2DContour(const OdDbEntity& curv, bool transform,
                                                     SArray<int>* numbersNotDegSegments) const {
  LoosePieces pieces;
  if (!pieces.Explode(curv))
    return nullptr;
  const auto* polyline = curv.isA() == OdDbPolyline::desc() ? dynamic_cast<const OdDbPolyline*>(&curv) : nullptr;
  auto contour = std::make_unique<GkContour>();
  for (unsigned i = 0; i < pieces.size(); ++i) {
    std::unique_ptr<GkCurve3D> curve;
    if (auto* arc = dynamic_cast<OdDbArc*>(pieces.at(i))) {
      bool straight = false;
      if (polyline) {
        try {
          // Piece i is taken as segment i of the polyline. A bulge of 1e-7 over a chord of 10
          // rises 1e-7 * 10 / 2 = 5e-7, so the chord replaces the arc. If the bulge cannot be
          // read, the piece stays an arc.
          straight = std::fabs(polyline->getBulgeAt(i)) < kStraightBulge;
        } catch (const std::exception&) {
          straight = false;
        }
      }
      if (straight && libtool) {
        QVGePoint3d start, end;
        arc->getStartPoint(start);
        arc->getEndPoint(end);
        curve = std::make_unique<GkLineSegment3D>(libtool->ConvertPoint3D(start, false),
                                                  libtool->ConvertPoint3D(end, false));
      } else {
        curve.reset(Create3DArc(*arc));
      }
    } else if (auto* line = dynamic_cast<OdDbLine*>(pieces.at(i))) {
      curve.reset(Create3DLineSeg(OdDbLinePtr(line)));
    } else if (auto* face = dynamic_cast<OdDbFace*>(pieces.at(i))) {
      curve.reset(CreateFace(*face));
    }
    // The curve must be added before the list pointer is tested, as it is needed with or without a
    // list. The list maps segments back to pieces: if piece 1 of three is degenerate it holds 0,
    // 2.
    if (Add3DCurveWithCheckToContour(*contour, curve.get(), transform) && numbersNotDegSegments)
      numbersNotDegSegments->Add(int(i));
  }
  return contour.release();
}

tvapi::IAPIObjectPtr OdDbEntity_Dumper::ExplodeAndCreateMacro(OdDbEntity& ent, bool necessarily, bool transform,
                                                             bool onlyExplode) {
  return explodeAndCreateMacro(ent, necessarily, transform, onlyExplode, 0);
}

// Calls macroOfPieces, which calls back for each piece one level deeper, until an entity no longer
// explodes or the depth limit is reached; that entity is then read as it is. A piece that explodes
// in turn becomes a macro inside the macro.
tvapi::IAPIObjectPtr OdDbEntity_Dumper::explodeAndCreateMacro(OdDbEntity& ent, bool necessarily, bool transform,
                                                             bool onlyExplode, int depth) {
  if (!acadReading)
    return tvapi::IAPIObjectPtr();
  LoosePieces pieces;
  if (depth >= kMaxExplodeDepth || !pieces.Explode(ent) || pieces.size() == 0)
    return acadReading->ReadEntity(ent, necessarily, transform, false);
  return macroOfPieces(pieces, necessarily, transform, onlyExplode, depth);
}

tvapi::IAPIObjectPtr OdDbEntity_Dumper::macroOfPieces(const LoosePieces& pieces, bool necessarily, bool transform,
                                                      bool onlyExplode, int depth) {
  if (!acadReading)
    return tvapi::IAPIObjectPtr();
  tvapi::IDrawingGroupPtr group;
  if (!onlyExplode)
    group = LibFunc::Group(true);
  std::vector<tvapi::IAPIObjectPtr> made;
  for (unsigned i = 0; i < pieces.size(); ++i) {
    auto* piece = dynamic_cast<OdDbEntity*>(pieces.at(i));
    if (!piece)
      continue;
    tvapi::IAPIObjectPtr object = explodeAndCreateMacro(*piece, necessarily, transform, onlyExplode, depth + 1);
    if (object)
      made.push_back(object);
  }
  if (group)
    LibCECoreFunc::EndGroup(group, true);
  // With onlyExplode the converted pieces stay loose in the drawing: no group was opened, no macro
  // is made, and null here does not mean failure.
  if (onlyExplode)
    return tvapi::IAPIObjectPtr();
  tvapi::IMacroObjectPtr macro = LibFunc::Macro(false);
  if (!macro)
    return tvapi::IAPIObjectPtr();
  addToMacro(macro, made);
  return tvapi::IAPIObjectPtr(macro);
}
