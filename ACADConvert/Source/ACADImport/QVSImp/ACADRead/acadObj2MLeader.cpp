// Multileaders: a Tarven leader where one fits, else the macro of the
// exploded geometry with the text's background filling.
#include "ACADRead/acadObj2.h"

#include "ACADRead/BaseEnums.h"
#include "ACADRead/CnvTextStyle.h"
#include "ACADRead/Rdxfutil.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "ImpParam.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Db/DbAnnotativeObjectPE.h>
#include <QV/Wrapper/OdDb2dPolyline.h>
#include <QV/Wrapper/OdDb2dVertex.h>
#include <QV/Wrapper/OdDbAnnotativeObjectPE.h>
#include <QV/Wrapper/OdDbMLeader.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbObjectIterator.h>

#include <tarven/ApiCore.h>
#include <tvapi/IBoundariesObject.h>
#include <tvapi/LeaderTexts.h>

#include <gmk/GkCurves3D.h>

#include <cmath>
#include <memory>

namespace {

// Absolute tolerance for the comparisons below: components of a unit vector, the shelf length and
// the text's rotation in radians.
constexpr double kEps = 1.2566370614359173e-6;
constexpr double kHalfPi = 1.57079632679489661923;
// The engine's text attachment values.
constexpr int kAttachmentHorizontal = 0;
constexpr int kAttachmentMiddle = 2;
constexpr int kAttachmentBottomLine = 5;
constexpr int kAttachmentBottomOfTopLine = 6;
constexpr int kLastAttachment = 7;

// A copy of the text outside any drawing holding other contents; its
// engine object goes with `owner`.
OdDbMText* copyWith(const OdDbMText& text, const std::wstring& contents, std::unique_ptr<QVRxObject>& owner) {
  OdSmartPtr<OdDbObject> copy = text.clone();
  // The owner takes the clone before the cast, so a clone that is no OdDbMText is still freed and
  // the caller gets null.
  owner.reset(copy.isNull() ? nullptr : copy->engineObject());
  auto* mtext = dynamic_cast<OdDbMText*>(copy.get());
  if (mtext)
    mtext->setContents(OdString(contents.c_str()));
  return mtext;
}

}  // namespace

// Accepts only directions along the X or Y axis. The vector is scaled to unit length first, so (5,
// 0, 0) gives x = 1 and RightShelf, while (1, 1, 0) gives 0.707 for both and is refused. On
// refusal m_dirX keeps its former value.
bool OdDbMLeader_Dumper::Leader::SetShelfDirection(const GkVector3D& v) {
  double x = v.x, y = v.y;
  const double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // A zero vector is left undivided; its components match no axis, so it ends as Unknown.
  if (len >= 1e-30 && std::fabs(len - 1) > 1e-30) {
    x /= len;
    y /= len;
  }
  ShelfDirection dir = Unknown;
  if (std::fabs(x - 1) < kEps)
    dir = RightShelf;
  else if (std::fabs(x + 1) < kEps)
    dir = LeftShelf;
  else if (std::fabs(y - 1) < kEps)
    dir = TopShelf;
  else if (std::fabs(y + 1) < kEps)
    dir = BottomShelf;
  if (dir == Unknown)
    return false;
  m_dirX = dir;
  return true;
}

// Cuts at whichever break comes first and drops the break itself: A\PB gives A and B. A break at
// the very start gives an empty first line and still true. Without a break the function returns
// false and leaves first and rest untouched.
bool OdDbMLeader_Dumper::SplitFirstLine(const std::wstring& contents, std::wstring& first, std::wstring& rest) {
  std::size_t at = std::wstring::npos, width = 0;
  for (const wchar_t* marker : {L"\\P", L"\n"}) {
    const std::size_t found = contents.find(marker);
    if (found < at) {
      at = found;
      width = std::wcslen(marker);
    }
  }
  if (at == std::wstring::npos)
    return false;
  first = contents.substr(0, at);
  rest = contents.substr(at + width);
  return true;
}

// Tells whether a single Tarven leader can stand for the multileader: one leader, straight lines,
// a dogleg, horizontal attachment. False sends SetToModel to the macro. m_leaderIndex is set only
// on success, and GetLeader and the dogleg query rely on it.
bool OdDbMLeader_Dumper::CheckRequirements(const OdDbMLeader* pMLeader) {
  if (!pMLeader || !tuning)
    return false;
  GrDocOpt* options = GrDocOpt::DocOpt() ? GrDocOpt::DocOpt() : GrDocOpt::PrjOpt();
  if (!options)
    return false;
  const double shelf = double(options->GetReal(GrDocOpt::kLeaderShelfLength));
  // The conversion sets no shelf length on the leader it makes, so the scaled dogleg has to equal
  // the option's: 2.5 at scale 2 passes only when the option is 5.
  if (!pMLeader->enableDogleg() || std::fabs(pMLeader->doglegLength() * tuning->GetScale() - shelf) >= kEps ||
      pMLeader->leaderLineType() != QVDbMLeaderStyle::kStraightLeader ||
      int(pMLeader->textAttachmentDirection()) != kAttachmentHorizontal)
    return false;
  OdArray<int> indexes;
  pMLeader->getLeaderIndexes(indexes);
  if (indexes.size() != 1)
    return false;
  m_leaderIndex = indexes[0];
  return true;
}

// Fills the leader's text slots according to the attachment type. False means the text cannot be
// laid out on a leader, and the caller falls back to the macro; a multileader without MTEXT ends
// there too.
bool OdDbMLeader_Dumper::PrepareText(const tvapi::ILeaderPtr& leader, const OdDbMLeader* pMLeader,
                                     ShelfDirection dir) {
  OdSmartPtr<OdDbMText> text = pMLeader ? pMLeader->mtext() : OdSmartPtr<OdDbMText>();
  tvapi::ILeaderTextsPtr slots{leader};
  if (text.isNull() || !slots || !storeEnt || dir == Unknown)
    return false;
  // On an upright shelf the text has to run upwards, at pi/2; 0 or 3pi/2 is refused.
  if ((dir == TopShelf || dir == BottomShelf) && std::fabs(text->rotation() - kHalfPi) >= kEps)
    return false;
  const int nAttType = int(pMLeader->textAttachmentType(QVDbMLeaderStyle::kLeftLeader));
  if (nAttType > kLastAttachment || nAttType < 0)
    return false;
  double height = 0;
  const auto place = [&](tvapi::tvLeaderTextEnum where, const OdDbMText& what) {
    if (tvapi::ITextPtr slot = slots->GetLeaderText(where))
      storeEnt->MakeTarvenTextFromMTEXT(slot, what, 3, int32_t(m_rgbColor), height, false);
  };
  const std::wstring contents = text->contents().c_str();
  std::wstring first, rest;
  const bool broken = SplitFirstLine(contents, first, rest);
  if (nAttType == kAttachmentMiddle) {
    place(tvapi::tvLTShelfEnd, *text);
  } else if (nAttType == kAttachmentBottomLine) {
    place(tvapi::tvLTAboveShelf, *text);
  } else if (nAttType == kAttachmentBottomOfTopLine) {
    if (!broken) {
      place(tvapi::tvLTAboveShelf, *text);
      return true;
    }
    std::unique_ptr<QVRxObject> firstOwner, restOwner;
    OdDbMText* firstText = copyWith(*text, first, firstOwner);
    OdDbMText* restText = copyWith(*text, rest, restOwner);
    // Both copies are checked before either is placed, so no slot is filled with half of the text.
    if (!firstText || !restText)
      return false;
    place(tvapi::tvLTAboveShelf, *firstText);
    place(tvapi::tvLTBelowShelf, *restText);
  } else {
    // The remaining types depend on the line count: several lines go above the shelf, a single one
    // to its end.
    place(broken ? tvapi::tvLTAboveShelf : tvapi::tvLTShelfEnd, *text);
  }
  return true;
}

// Both callbacks return 0 on success, and any other value stops the reading with false. Lines read
// until then stay in leader, so a caller has to discard it after a failure.
bool OdDbMLeader_Dumper::ReadLeaderLines(const std::vector<int>& lines,
                                         const std::function<int(int, int&)>& numVertices,
                                         const std::function<int(int, int, GkCartPoint3D&)>& getVertex,
                                         Leader& leader) {
  for (int index : lines) {
    int count = 0;
    if (numVertices(index, count) != 0)
      return false;
    LeaderLine line;
    for (int k = 0; k < count; ++k) {
      GkCartPoint3D vertex;
      // A vertex that does not read would land at the origin.
      if (getVertex(index, k, vertex) != 0)
        return false;
      line.AddPoint(vertex);
    }
    // A line without vertices is added as well, which keeps positions in m_LeaderLines equal to
    // those in lines; UpdateLeader skips it.
    leader.AddLeaderLine(line);
  }
  // The last point of the last line is where the shelf starts: with lines (0,0)-(10,5) and
  // (0,20)-(10,5) it is (10,5). If that line is empty, m_shelfpoint stays as it was.
  if (!leader.m_LeaderLines.empty() && !leader.m_LeaderLines.back().m_LinePoints.empty())
    leader.m_shelfpoint = leader.m_LeaderLines.back().m_LinePoints.back();
  return true;
}

// Hands ReadLeaderLines the engine's calls, turning eOk into 0, and converts each vertex with the
// transform flag SetToModel received. Needs m_leaderIndex from CheckRequirements.
bool OdDbMLeader_Dumper::GetLeader(const OdDbMLeader* pMLeader, Leader& leader, bool transform) {
  if (!pMLeader || !libtool)
    return true;
  OdArray<int> indexes;
  pMLeader->getLeaderLineIndexes(m_leaderIndex, indexes);
  std::vector<int> lines;
  for (unsigned n = 0; n < indexes.size(); ++n)
    lines.push_back(indexes[n]);
  return ReadLeaderLines(
      lines, [&](int line, int& count) { return pMLeader->numVertices(line, count) == eOk ? 0 : 1; },
      [&](int line, int k, GkCartPoint3D& point) {
        QVGePoint3d vertex;
        if (pMLeader->getVertex(line, k, vertex) != eOk)
          return 1;
        point = libtool->ConvertPoint3D(vertex, transform);
        return 0;
      },
      leader);
}

// Gives the points from the shelf end back to the arrow tip at index 0. With text and 4 points,
// maxIndex 3 becomes 2 and the branch holds points 2, 1, 0; without text it holds 3, 2, 1, 0.
std::vector<MathPointProp> OdDbMLeader_Dumper::CreateAndFillPointArr(std::size_t maxIndex,
                                                                     const std::vector<GkCartPoint3D>& points,
                                                                     bool hasText) {
  std::vector<MathPointProp> branch;
  if (points.empty())
    return branch;
  std::size_t n = maxIndex;
  if (hasText && maxIndex >= 3)
    --n;
  if (n >= points.size())
    n = points.size() - 1;
  for (std::size_t i = n + 1; i-- > 0;)
    branch.push_back(MathPointProp{points[i].x, points[i].y});
  return branch;
}

void OdDbMLeader_Dumper::CheckArrowType(ArrowEnum& arrow) const {
  ReplaceUserLeaderArrow(tuning, GetMdObjectType(), arrow);
}

// Reports the arrow type through arrow and returns a macro only when a user's block has to be
// drawn as arrowheads. Without a symbol id, arrow keeps the value the caller gave it.
tvapi::IAPIObjectPtr OdDbMLeader_Dumper::ProcessArrows(const OdDbMLeader* pMLeader, const Leader& data,
                                                      ArrowEnum& arrow) {
  const OdDbObjectId id = pMLeader ? pMLeader->arrowSymbolId() : OdDbObjectId();
  if (!id.isValid())
    return tvapi::IAPIObjectPtr();
  arrow = GetTypeArrow(id, true);
  if (arrow != ae_undef)
    return tvapi::IAPIObjectPtr();
  CheckArrowType(arrow);
  if (arrow != ae_undef || !tuning)
    return tvapi::IAPIObjectPtr();
  // The entity's own arrow size, its style's when it has none.
  const double size = tuning->GetScale() * pMLeader->arrowSize();
  std::vector<tvapi::ITarvenAPIObjectPtr> members;
  ACADIFC_StorePrimitive* store = storeEnt;
  for (const LeaderLine& line : data.m_LeaderLines) {
    // A line of one vertex points nowhere: it gets no arrowhead.
    if (line.m_LinePoints.size() < 2)
      continue;
    const GkCartPoint3D& tip = line.m_LinePoints[0];
    const GkCartPoint3D& next = line.m_LinePoints[1];
    // Runs from the second vertex to the tip, so the head points out of the line.
    const double angle = LibCECoreFunc::Angle(next.x, next.y, tip.x, tip.y);
    if (tvapi::ITarvenAPIObjectPtr made{CreateUserArrow(angle, tip, id, size)})
      members.push_back(made);
  }
  storeEnt = store;
  if (members.empty())
    return tvapi::IAPIObjectPtr();
  tvapi::IMacroObjectPtr macro = LibFunc::Macro(false);
  if (!macro)
    return tvapi::IAPIObjectPtr();
  macro->AddObjects(members);
  macro->Update();
  return tvapi::IAPIObjectPtr(macro);
}

// Fills the leader and closes the group it opens on every way out. An empty result means failure,
// and SetToModel then deletes the leader; with a user arrow the result is a macro of arrowheads
// and leader.
tvapi::IAPIObjectPtr OdDbMLeader_Dumper::UpdateLeader(const tvapi::ILeaderPtr& leader, const OdDbMLeader* pMLeader,
                                                     Leader& data, bool transform) {
  tvapi::IBaseLeaderPtr base{leader};
  tvapi::IBranchsPtr branchs{leader};
  if (!base || !branchs || !acadReading)
    return tvapi::IAPIObjectPtr();
  tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
  if (!GetLeader(pMLeader, data, transform)) {
    LibCECoreFunc::EndGroup(group, true);
    return tvapi::IAPIObjectPtr();
  }
  base->SetArrowType(tvapi::tvArrow);
  branchs->SetX0(data.m_shelfpoint.x);
  branchs->SetY0(data.m_shelfpoint.y);
  const bool hasText = !pMLeader->mtext().isNull();
  for (std::size_t i = 0; i < data.m_LeaderLines.size(); ++i) {
    const std::vector<GkCartPoint3D>& points = data.m_LeaderLines[i].m_LinePoints;
    if (points.empty())
      continue;
    branchs->AddBranchByPoints(int(i),
                               SLWrapperLT::GetTVAPIPointsArr(CreateAndFillPointArr(points.size() - 1, points, hasText)));
  }
  // A cast by value: the ShelfDirection enumerators must keep the numbers of tvShelfDirectionEnum.
  leader->SetShelfDirection(tvapi::tvShelfDirectionEnum(data.m_dirX));
  ArrowEnum arrow = ae_arrowInside;
  tvapi::IAPIObjectPtr arrowMacro = ProcessArrows(pMLeader, data, arrow);
  base->SetArrowType(SLWrapperLT::GetLeaderArrowType(arrow));
  tvapi::IAPIObjectPtr result;
  if (tvapi::IDrawingObjectPtr drawing{leader})
    if (drawing->Update())
      result = tvapi::IAPIObjectPtr(leader);
  if (result && arrowMacro) {
    LibCECoreFunc::EndGroup(group, true);
    tvapi::IMacroObjectPtr macro = LibFunc::Macro(false);
    if (!macro)
      return result;
    std::vector<tvapi::ITarvenAPIObjectPtr> members;
    if (tvapi::ITarvenAPIObjectPtr member{arrowMacro})
      members.push_back(member);
    if (tvapi::ITarvenAPIObjectPtr member{leader})
      members.push_back(member);
    macro->AddObjects(members);
    macro->Update();
    return tvapi::IAPIObjectPtr(macro);
  }
  // The leader failed but its arrowheads exist; left alone they would stay in the drawing beside
  // the macro made instead.
  if (arrowMacro)
    LibFunc::Doc2DDispatcher::GetDocDisp().AddObjToDelete(tvapi::ITarvenAPIObjectPtr(arrowMacro));
  LibCECoreFunc::EndGroup(group, acadReading->IsInsideBlock());
  return result;
}

// Explodes the multileader and gathers its pieces, with a colour filling for the text's
// background, in one macro. If the explode fails or yields nothing, the base class draws the
// entity instead.
tvapi::IAPIObjectPtr OdDbMLeader_Dumper::CreateMacro(OdDbMLeader& ent, bool transform) {
  if (!ImpSettings::GetSettings() || !acadReading || !libtool)
    return tvapi::IAPIObjectPtr();
  OdArray<OdSmartPtr<OdRxObject>> pieces;
  // The pieces of an explode are this conversion's.
  struct Owned {
    OdArray<OdSmartPtr<OdRxObject>>& pieces;
    // Runs on every return and before pieces itself is destroyed, since owned is declared after
    // it; null entries are skipped.
    ~Owned() {
      for (unsigned i = 0; i < pieces.size(); ++i)
        if (!pieces[i].isNull())
          delete pieces[i]->engineObject();
    }
  } owned{pieces};
  bool exploded = false;
  try {
    exploded = ent.explode(pieces) == eOk && !pieces.isEmpty();
  } catch (const std::exception&) {
    exploded = false;
  }
  ACADIFC_StorePrimitive* store = storeEnt;
  if (!exploded) {
    tvapi::IAPIObjectPtr drawn = OdDbEntity_Dumper::SetToModel(ent, transform);
    storeEnt = store;
    return drawn;
  }
  tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
  std::vector<tvapi::ITarvenAPIObjectPtr> members;

  OdSmartPtr<OdDbMText> text = ent.mtext();
  if (!text.isNull() && text->useBackgroundColorOn()) {
    SArray<GkCartPoint3D> border;
    for (unsigned i = 0; i < pieces.size(); ++i) {
      if (ent.enableFrameText()) {
        auto* frame = dynamic_cast<OdDb2dPolyline*>(pieces[i].get());
        if (!frame || !frame->isClosed())
          continue;
        OdDbObjectIteratorPtr it = frame->vertexIterator();
        for (it.isNull() ? void() : it->start(); !it.isNull() && !it->done(); it->step()) {
          OdSmartPtr<OdDbEntity> vertex = it->entity();
          // Converted without the transform, because the flag goes to GetMapAndSetToModel2DCurve
          // with the finished outline.
          if (auto* v = dynamic_cast<OdDb2dVertex*>(vertex.get()))
            border.Add(libtool->ConvertPoint3D(v->position(), false));
        }
      } else if (auto* mtext = dynamic_cast<OdDbMText*>(pieces[i].get())) {
        // The scale factor counts in text heights: factor 1.5 at height 2 gives a margin of (1.5 -
        // 1) * 2 = 1.
        const double margin = (mtext->getBackgroundScaleFactor() - 1) * mtext->textHeight();
        QVGePoint3dArray corners;
        mtext->getActualBoundingPoints(corners, margin, margin);
        // Points 3 and 2 are taken in swapped order so that the outline runs round the box; in
        // array order it would cross itself.
        if (corners.size() == 4)
          for (unsigned k : {0u, 1u, 3u, 2u})
            border.Add(libtool->ConvertPoint3D(corners[k], false));
      }
    }
    if (border.Count() > 0) {
      tvapi::IDrawingGroupPtr curveGroup = LibFunc::Group(true);
      GkPolyline3D outline(border, true);
      tvapi::IAPIObjectPtr curve = libtool->GetMapAndSetToModel2DCurve(outline, -1, transform, false);
      LibCECoreFunc::EndGroup(curveGroup, true);
      if (tvapi::IColouringPtr colouring = LibFunc::Colouring(0xFE000000)) {
        tvapi::IBoundariesObjectPtr bounded{colouring};
        tvapi::IDrawingObjectPtr boundary{curve};
        tvapi::IDrawingObjectPtr drawing{colouring};
        if (bounded && boundary && drawing && bounded->SetBoundaries({boundary}, false) && drawing->Update()) {
          acadReading->SetLayerForObject(tvapi::IAPIObjectPtr(colouring), ent.layer());
          members.push_back(tvapi::ITarvenAPIObjectPtr(colouring));
        } else {
          LibFunc::Doc2DDispatcher::GetDocDisp().AddObjToDelete(tvapi::ITarvenAPIObjectPtr(colouring));
        }
      }
      // The curve only served as the filling's boundary and goes whether or not the filling was
      // made.
      if (curve)
        LibFunc::Doc2DDispatcher::GetDocDisp().AddObjToDelete(tvapi::ITarvenAPIObjectPtr(curve));
    }
  }

  for (unsigned i = 0; i < pieces.size(); ++i) {
    auto* piece = dynamic_cast<OdDbEntity*>(pieces[i].get());
    if (!piece)
      continue;
    if (auto* mtext = dynamic_cast<OdDbMText*>(piece)) {
      // The text's pieces are what a group of their own gathers.
      tvapi::IDrawingGroupPtr textGroup = LibFunc::Group(true);
      ExplodeAndCreateMacro(*mtext, false, transform, true);
      storeEnt = store;
      LibCECoreFunc::EndGroup(textGroup, true);
      if (textGroup)
        for (const tvapi::IDrawingObjectPtr& object : textGroup->GetObjects({tvapi::tvAllObj}))
          if (tvapi::ITarvenAPIObjectPtr member{object})
            members.push_back(member);
    } else if (tvapi::ITarvenAPIObjectPtr made{acadReading->ReadEntity(*piece, false, transform, false)}) {
      members.push_back(made);
    }
  }
  LibCECoreFunc::EndGroup(group, true);
  tvapi::IMacroObjectPtr macro = LibFunc::Macro(false);
  if (!macro)
    return tvapi::IAPIObjectPtr();
  macro->AddObjects(members);
  macro->Update();
  return tvapi::IAPIObjectPtr(macro);
}

// Tries a real leader first and the macro when that yields nothing. EndSetToModel follows every
// PrepareSetToModel, even a failed one; an entity of another type returns before either.
tvapi::IAPIObjectPtr OdDbMLeader_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  auto* multileader = dynamic_cast<OdDbMLeader*>(&ent);
  tvapi::IAPIObjectPtr result;
  if (!multileader)
    return result;
  if (!PrepareSetToModel(ent, QVGeVector3d(0, 0, 1))) {
    EndSetToModel(result, ent, true);
    return result;
  }
  record(ent, transform, false);
  if (CheckRequirements(multileader))
    if (tvapi::ILeaderPtr leader = LibFunc::Leader()) {
      Leader data;
      QVGeVector3d direction;
      // The order matters: SetShelfDirection has to fill m_dirX before PrepareText reads it, and
      // the leader is updated only once its text is in place.
      if (multileader->getDoglegDirection(m_leaderIndex, direction) == eOk &&
          data.SetShelfDirection(libtool->ConvertVector3D(direction, transform)) &&
          PrepareText(leader, multileader, data.m_dirX))
        result = UpdateLeader(leader, multileader, data, transform);
      // Otherwise the unfinished leader would stay in the drawing next to the macro.
      if (!result)
        LibFunc::Doc2DDispatcher::GetDocDisp().AddObjToDelete(tvapi::ITarvenAPIObjectPtr(leader));
    }
  if (!result) {
    OdDbMLeader* source = multileader;
    std::unique_ptr<QVRxObject> owner;
    OdSmartPtr<OdDbObject> copy;
    if (multileader->enableAnnotationScale()) {
      // The multileader itself stays annotative: a copy is exploded.
      try {
        copy = multileader->clone();
        // The clone belongs to owner, which outlives the CreateMacro call below.
        owner.reset(copy.isNull() ? nullptr : copy->engineObject());
        auto* clone = dynamic_cast<OdDbMLeader*>(copy.get());
        QVRxObject* extension = clone ? clone->queryX(OdDbAnnotativeObjectPE::desc()) : nullptr;
        if (clone && dynamic_cast<QVDbAnnotativeObjectPE*>(extension)) {
          OdDbAnnotativeObjectPE annotative(extension);
          annotative.setAnnotative(clone, false);
          // Reached only after the annotative state is off; a clone without the extension, or an
          // exception, leaves the original to be exploded.
          source = clone;
        }
      } catch (const std::exception&) {
        source = multileader;
      }
    }
    result = CreateMacro(*source, transform);
  }
  EndSetToModel(result, ent, true);
  return result;
}
