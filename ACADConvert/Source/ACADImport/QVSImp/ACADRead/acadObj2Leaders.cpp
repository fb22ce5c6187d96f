// Leaders: a Tarven leader with one branch and its text above the shelf,
// the tolerance of a frame the leader carries, or a macro of the leader's
// geometry and its annotation's.
#include "ACADRead/acadObj2.h"

#include "ACADRead/BaseEnums.h"
#include "ACADRead/CnvTextStyle.h"
#include "ACADRead/Rdxfutil.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDbFcf.h>
#include <QV/Wrapper/OdDbLeader.h>
#include <QV/Wrapper/OdDbMText.h>

#include <tvapi/LeaderTexts.h>

// Walks the vertices backwards, so the branch starts at the shelf and ends at vertex 0, where the
// arrowhead sits. With 4 vertices and an annotation, maxIndex 3 drops to 2 and the result holds
// vertices 2, 1, 0; with 3 vertices nothing is dropped and the result is again 2, 1, 0.
std::vector<MathPointProp> OdDbLeader_Dumper::CreateAndFillPointArr(int maxIndex,
                                                                    const SArray<GkCartPoint3D>& vertices,
                                                                    const OdDbObjectId& annotationId) {
  std::vector<MathPointProp> points;
  if (maxIndex >= 3 && !annotationId.isNull())
    --maxIndex;
  // Keeps the index inside the array; with no vertices it becomes -1, the loop does not run and
  // the result is empty.
  if (maxIndex >= int(vertices.Count()))
    maxIndex = int(vertices.Count()) - 1;
  for (int i = maxIndex; i >= 0; --i)
    points.push_back(MathPointProp{vertices[i].x, vertices[i].y});
  return points;
}

// Changes arrow in place, and only when it is ae_undef, the value left for a user's arrow block.
// Without tuning, or when GetDefTerminator finds no default for the object type, it stays
// ae_undef, which callers read as the sign to draw the block themselves.
void ReplaceUserLeaderArrow(ACADIFC_Tuning* tuning, MdeObjectType kind, ArrowEnum& arrow) {
  if (arrow != ae_undef || !tuning)
    return;
  const ConvertOptions& options = tuning->GetConvertOptions();
  if (options.GetImportTypeObject(ot_leaderObj) == imp_asMacro ||
      options.GetParmObjConversion(ot_leaderObj) != pc_changeUserArrowBySystem)
    return;
  ArrowEnum system = arrow;
  if (GetDefTerminator(kind, system))
    arrow = system;
}

void OdDbLeader_Dumper::CheckArrowType(ArrowEnum& arrow) const {
  ReplaceUserLeaderArrow(tuning, GetMdObjectType(), arrow);
}

// Draws leader and annotation inside one group and returns the macro that holds both. The result
// stays empty when the preparation fails or no macro is made; EndSetToModel runs in either case.
tvapi::IAPIObjectPtr OdDbLeader_Dumper::ReadAsMacro(OdDbEntity& ent, bool transform) {
  const bool prepared = PrepareSetToModel(ent, QVGeVector3d(0, 0, 1));
  tvapi::IAPIObjectPtr result;
  if (prepared) {
    record(ent, transform, false);
    tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
    std::vector<tvapi::ITarvenAPIObjectPtr> members;
    // The base draws the leader; the annotation its own way.
    ACADIFC_StorePrimitive* store = storeEnt;
    if (tvapi::ITarvenAPIObjectPtr made{OdDbEntity_Dumper::SetToModel(ent, transform)})
      members.push_back(made);
    // The nested SetToModel may leave another store in storeEnt, so it is put back before the
    // annotation is drawn and again after it.
    storeEnt = store;
    auto* leader = dynamic_cast<OdDbLeader*>(&ent);
    const OdDbObjectId annotationId = leader ? leader->annotationObjId() : OdDbObjectId();
    if (annotationId.isValid()) {
      OdDbObjectPtr object = annotationId.openObject(OdDb::kForRead);
      if (auto* annotation = dynamic_cast<OdDbEntity*>(object.get())) {
        if (tvapi::ITarvenAPIObjectPtr made{OdDbEntity_Dumper::SetToModel(*annotation, transform)})
          members.push_back(made);
        storeEnt = store;
      }
    }
    LibCECoreFunc::EndGroup(group, true);
    if (tvapi::IMacroObjectPtr macro = LibFunc::Macro(false)) {
      macro->AddObjects(members);
      macro->Update();
      result = tvapi::IAPIObjectPtr(macro);
    }
  }
  EndSetToModel(result, ent, true);
  return result;
}

// The macro mode branches off first because ReadAsMacro does its own prepare and end. Past that
// point every return goes through EndSetToModel, and once the group is open through endGroup as
// well.
tvapi::IAPIObjectPtr OdDbLeader_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  if (tuning && tuning->GetImportTypeObject(ot_leaderObj) == imp_asMacro)
    return ReadAsMacro(ent, transform);
  tvapi::IAPIObjectPtr result;
  auto* leader = dynamic_cast<OdDbLeader*>(&ent);
  if (!PrepareSetToModel(ent, QVGeVector3d(0, 0, 1)) || !leader || !acadReading) {
    EndSetToModel(result, ent, true);
    return result;
  }
  record(ent, transform, false);
  const int count = leader->numVertices();
  // One vertex gives no segment; the arrow angle below also reads vertices[0] and vertices[1]
  // without a further check.
  if (count < 2) {
    EndSetToModel(result, ent, true);
    return result;
  }
  tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
  // The group ends on every path, else it would gather what the import
  // makes after this leader.
  const auto endGroup = [&](bool forMacro) {
    if (group)
      LibCECoreFunc::EndGroup(group, forMacro);
    group = tvapi::IDrawingGroupPtr();
  };

  SArray<GkCartPoint3D> vertices;
  for (int i = 0; i < count; ++i)
    vertices.Add(libtool->ConvertPoint3D(leader->vertexAt(i), true));
  const int maxIndex = count - 1;

  LeaderProp prop;
  prop.m_dirX = leader->isHookLineOnXDir() ? tvapi::tvLSLeft : tvapi::tvLSRight;
  const OdDbObjectId annotationId = leader->annotationObjId();
  OdDbObjectPtr annotationObject;
  if (annotationId.isValid())
    annotationObject = annotationId.openObject(OdDb::kForRead);
  auto* annotation = dynamic_cast<OdDbEntity*>(annotationObject.get());
  OdDbDimStyleTableRecord dimStyle;
  leader->getDimstyleData(&dimStyle);

  if (auto* fcf = dynamic_cast<OdDbFcf*>(annotation)) {
    // The frame's conversion brackets itself with this converter's own
    // prepare and end: this conversion's text store is kept.
    ACADIFC_StorePrimitive* store = storeEnt;
    result = SetToModelWithBranch(*fcf, false, CreateAndFillPointArr(maxIndex, vertices, annotationId),
                                  leader->hasArrowHead() ? 2 : 0);
    storeEnt = store;
    endGroup(acadReading->IsInsideBlock());
    EndSetToModel(result, ent, true);
    return result;
  }

  tvapi::ILeaderPtr tvLeader = LibFunc::Leader();
  if (!tvLeader) {
    endGroup(acadReading->IsInsideBlock());
    EndSetToModel(result, ent, true);
    return result;
  }

  if (auto* mtext = dynamic_cast<OdDbMText*>(annotation)) {
    const double sx = libtool->CurrentMatrix().GetScaleX();
    const double shift = sx * leader->dimasz();
    // The shelf start moves by the scaled arrow size: with dimasz 2.5 and X scale 2 the shift is
    // 5, so x = 100 becomes 95 for a right shelf and 105 for a left one. It has to come before m_x
    // and m_pPolyline are filled from the same array.
    vertices[maxIndex].x += prop.m_dirX == tvapi::tvLSRight ? -shift : shift;
    tvapi::ILeaderTextsPtr texts{tvLeader};
    tvapi::ITextPtr above = texts ? texts->GetLeaderText(tvapi::tvLTAboveShelf) : nullptr;
    double height = 0;
    if (above && storeEnt) {
      ACADIFC_StorePrimitive* store = storeEnt;
      prop.m_cText0 = storeEnt->MakeTarvenTextFromMTEXT(above, *mtext, 3, int32_t(m_rgbColor), height, false);
      storeEnt = store;
    }
  } else if (annotation) {
    ACADIFC_StorePrimitive* store = storeEnt;
    acadReading->ReadEntity(*annotation, true, true, false);
    storeEnt = store;
  }
  prop.m_x = vertices[maxIndex].x;
  prop.m_y = vertices[maxIndex].y;
  prop.m_pPolyline = CreateAndFillPointArr(maxIndex, vertices, annotationId);

  tvapi::IAPIObjectPtr arrowMacro;
  if (leader->isArrowHeadEnabled() && leader->hasArrowHead()) {
    // Stands when neither the leader nor its style names an arrow block.
    prop.m_arrowType = ae_arrowOutside;
    // Taken from vertex 1 towards the tip, vertex 0, so the head points out of the line.
    const double angle = LibCECoreFunc::Angle(vertices[1].x, vertices[1].y, vertices[0].x, vertices[0].y);
    OdDbObjectId block = leader->dimldrblk();
    if (!block.isValid())
      block = dimStyle.dimldrblk();
    // The leader's own size wins when positive; 0 falls back to the dimension style, as the block
    // does above when its id is not valid.
    const double size = leader->dimasz() > 0 ? leader->dimasz() : dimStyle.dimasz();
    if (block.isValid()) {
      prop.m_arrowType = GetTypeArrow(block, true);
      CheckArrowType(prop.m_arrowType);
      // Still undefined after CheckArrowType: neither a known arrow nor a system replacement fits,
      // so the block itself is built at the tip.
      if (prop.m_arrowType == ae_undef) {
        ACADIFC_StorePrimitive* store = storeEnt;
        arrowMacro = CreateUserArrow(angle, vertices[0], block, tuning->GetScale() * size);
        storeEnt = store;
      }
    }
  }
  libtool->SetLeaderProp(tvLeader, prop);
  result = tvapi::IAPIObjectPtr(tvLeader);
  // With a user arrow the group is closed for a macro, since leader and arrowhead are about to be
  // joined in one.
  endGroup(arrowMacro ? true : acadReading->IsInsideBlock());
  if (arrowMacro)
    if (tvapi::IMacroObjectPtr macro = LibFunc::Macro(false)) {
      std::vector<tvapi::ITarvenAPIObjectPtr> members;
      if (tvapi::ITarvenAPIObjectPtr member{arrowMacro})
        members.push_back(member);
      if (tvapi::ITarvenAPIObjectPtr member{tvLeader})
        members.push_back(member);
      macro->AddObjects(members);
      macro->Update();
      result = tvapi::IAPIObjectPtr(macro);
    }
  EndSetToModel(result, ent, true);
  return result;
}
