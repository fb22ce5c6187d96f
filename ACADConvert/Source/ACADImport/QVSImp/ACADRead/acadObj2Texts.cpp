// Single-line texts, attributes and attribute definitions as Tarven texts;
// arc-aligned texts and OLE frames make nothing.
#include "ACADRead/acadObj2.h"

#include "ACADRead/BaseEnums.h"
#include "ACADRead/Rdxfutil.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "ImpParam.h"
#include "LibFunc/LibFunk.h"

#include <QV/Ge/GeMatrix3d.h>
#include <QV/Wrapper/OdDbArcAlignedText.h>
#include <QV/Wrapper/OdDbAttribute.h>
#include <QV/Wrapper/OdDbAttributeDefinition.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbText.h>
#include <QV/Wrapper/OdDbTextStyleTableRecord.h>
#include <QV/Wrapper/OdError.h>
#include <QV/Wrapper/OdGiTextStyle.h>

#include <gmk/GkIntersect.h>
#include <gmk/GkLine.h>

namespace {

// The drawing's ATTMODE: 0 hides every attribute, 1 the invisible ones, 2
// none. A text outside a drawing counts as normal.
int attributeMode(const OdDbEntity& ent) {
  OdDbDatabasePtr database = ent.database();
  return database ? database->getATTMODE() : 1;
}

// An invisible attribute shows in mode 2 only, a visible one in modes 1 and 2. Any other value of
// the mode hides both.
bool attributeShown(const OdDbEntity& ent, bool invisible) {
  const int mode = attributeMode(ent);
  return mode == 2 || (mode == 1 && !invisible);
}

GkCartPoint flat(const GkCartPoint3D& p) { return GkCartPoint(p.x, p.y); }

bool mirroredAsFilling(ACADIFC_Tuning* tuning) {
  return tuning && tuning->GetImportTypeObject(ot_mirrorText) == imp_asColorFilling;
}

}  // namespace

OdString OdDbText_Dumper::GetText(OdDbEntity& ent) {
  if (auto* text = dynamic_cast<OdDbText*>(&ent))
    return text->textString();
  return OdString();
}

// Slides p parallel to the line until its projection falls on that of the target; its distance
// from the line stays. On the x axis, p (2,3) with target (7,9) shifts by 5 and ends at (7,3).
void OdDbText_Dumper::MoveAlongLine(GkCartPoint& p, const GkCartPoint& to, const GkLine& line) {
  const double shift = line.PointProjection(to) - line.PointProjection(p);
  p += line.GetDirection().Vector() * shift;
}

namespace {

// Where the text's base line starts. A drawing may hold a first point that
// its alignment point has since moved from (drawing programs place it anew
// from the alignment point whenever they show the text): a copy of the text
// takes it from there.
QVGePoint3d baseLineStart(const OdDbText& text) {
  // A left text of default alignment is placed by its first point alone, so the cost of a copy is
  // spared.
  if (text.horizontalMode() == OdDb::kTextLeft && text.isDefaultAlignment())
    return text.position();
  QVGePoint3d start = text.position();
  try {
    OdDbTextPtr copy = OdDbText::cast(text.clone());
    if (!copy)
      return start;
    OdDbDatabasePtr db = text.database();
    // This inner try keeps a throwing adjustment from skipping the delete below, which would leak
    // the copy's engine text. After a throw or a non-zero result the stored position stands.
    try {
      if (copy->adjustAlignment(db.get()) == 0)
        start = copy->position();
    } catch (const OdError&) {
    }
    // The copy is in no drawing: nobody else frees its engine text.
    delete copy->engineObject();
  } catch (const OdError&) {
  }
  return start;
}

}  // namespace

// Finds the insertion point on the text's baseline and the matching alignment. The baseline runs
// through the start point; the alignment point is carried onto it along the text's side direction,
// since it may lie above or below the baseline. The method uses libtool unchecked, so the caller
// must have it ready.
void OdDbText_Dumper::GetPosition(const OdDbText& text, GkCartPoint3D& pos, tvapi::tvAlignEnum& alignment,
                                  bool transform) const {
  const GkCartPoint3D position = libtool->ConvertPoint3D(baseLineStart(text), transform);
  // Without a foot on the baseline the text stays at its own point, never at
  // whatever the caller's point held.
  pos = position;
  // The engine counts a middle text among those of default alignment, yet
  // it stands centred on its alignment point.
  if (text.isDefaultAlignment() && text.horizontalMode() != OdDb::kTextMid) {
    alignment = tvapi::tvAlignLeft;
    return;
  }
  const GkCartPoint3D aligned = libtool->ConvertPoint3D(text.alignmentPoint(), transform);
  QVGePoint3dArray bounds;
  text.getBoundingPoints(bounds);
  // The horizontal line is the fallback where there are fewer than three bounding points or the
  // first two coincide; the slide for aligned and fitted texts below needs a line in any case.
  GkLine baseline(flat(position), GkVector(1, 0));
  if (bounds.size() >= 3) {
    const GkCartPoint p0 = flat(libtool->ConvertPoint3D(bounds[0], transform));
    const GkCartPoint p1 = flat(libtool->ConvertPoint3D(bounds[1], transform));
    const GkCartPoint p2 = flat(libtool->ConvertPoint3D(bounds[2], transform));
    const GkVector along = p1 - p0;
    const GkVector side = p2 - p0;
    if (along != GkVector(0, 0)) {
      baseline = GkLine(flat(position), along);
      SArray<GkIntersectPoint> crossings;
      // The side vector, not a perpendicular, keeps the foot right for slanted bounds. With the
      // start at (0,0), a level baseline, an upright side and the alignment point at (10,5), the
      // foot is (10,0). Parallel or zero directions give no single crossing, and pos stays at the
      // start point.
      if (side != GkVector(0, 0) && LineLine(baseline, GkLine(flat(aligned), side), crossings) == 1 &&
          crossings.size() == 1)
        pos = GkCartPoint3D(crossings[0].point.x, crossings[0].point.y, aligned.z);
    }
  }
  switch (text.horizontalMode()) {
    case OdDb::kTextLeft:
      alignment = tvapi::tvAlignLeft;
      break;
    case OdDb::kTextCenter:
    case OdDb::kTextMid:
      alignment = tvapi::tvAlignCenter;
      break;
    case OdDb::kTextRight:
      alignment = tvapi::tvAlignRight;
      break;
    case OdDb::kTextAlign:
    case OdDb::kTextFit: {
      // Aligned and fitted texts span from their first point to the alignment point, so the foot
      // found above, at the far end, is slid back to the start. Only a fitted text is stretched
      // over the whole width.
      alignment = text.horizontalMode() == OdDb::kTextFit ? tvapi::tvAlignAllWidth : tvapi::tvAlignLeft;
      GkCartPoint moved = flat(pos);
      MoveAlongLine(moved, flat(position), baseline);
      pos.x = moved.x;
      pos.y = moved.y;
      break;
    }
    // Other modes leave the alignment as the caller set it; storeText passes in tvAlignDefault.
    default:
      break;
  }
}

tvapi::IAPIObjectPtr OdDbText_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  auto* text = dynamic_cast<OdDbText*>(&ent);
  if (!text)
    return OdDbEntity_Dumper::SetToModel(ent, transform);
  return storeText(*text, transform);
}

// Shared by plain texts, attributes and attribute definitions, after their own checks on
// visibility. It merges the style record with the text's own settings, fills a new host text and,
// where the tuning asks for it, swaps that text for its outlines. A null result means nothing was
// drawn.
tvapi::IAPIObjectPtr OdDbText_Dumper::storeText(OdDbText& textRef, bool given) {
  OdDbText* text = &textRef;
  OdDbEntity& ent = textRef;
  tvapi::IAPIObjectPtr made;
  if (!PrepareSetToModel(ent, QVGeVector3d(0, 0, 1))) {
    EndSetToModel(made, ent, true);
    return made;
  }
  record(ent, given, false);
  OdDbObjectPtr styleObject;
  const OdDbObjectId styleId = text->textStyle();
  if (styleId.isValid())
    styleObject = styleId.openObject(OdDb::kForRead);
  auto* styleRecord = dynamic_cast<OdDbTextStyleTableRecord*>(styleObject.get());
  // Font and layout come from the style record, so a text without one makes nothing, but still
  // closes with EndSetToModel.
  if (!styleRecord) {
    EndSetToModel(made, ent, true);
    return made;
  }
  OdGiTextStyle style;
  giFromDbTextStyle(styleRecord, style);
  const bool backward = text->isMirroredInX();
  const bool upsideDown = text->isMirroredInY();
  // The text's flags are only added: a false one leaves whatever mirroring the style itself
  // brings.
  if (backward)
    style.setBackward(true);
  if (upsideDown)
    style.setUpsideDown(true);

  double angle = text->rotation();
  const bool asFilling = mirroredAsFilling(tuning);
  const bool needTransform = libtool->IsNeedTextTransform();
  bool mapped = true;
  // Text bound for outlines under a transforming reference is laid out in its own coordinates, and
  // the whole transformation is applied to the outlines later. Mapping angle and position here as
  // well would apply it twice.
  if (asFilling && needTransform)
    mapped = false;
  else
    libtool->TransformRadAngleWLT(angle);
  GkCartPoint3D pos;
  tvapi::tvAlignEnum alignment = tvapi::tvAlignDefault;
  GetPosition(*text, pos, alignment, mapped);
  // Where the reference puts a text laid out in its own block.
  const GkMatrix3D placing = libtool->CurrentMatrix();

  // Pushed only after the position and the placing matrix are taken, so neither includes the plane
  // of the text's normal. It must be matched by the DelMtrWLT below; a return added in between
  // would leave the matrix in force for later objects.
  libtool->AddMtrWLT(libtool->ConvertMatrix3D(QVGeMatrix3d::planeToWorld(text->normal())));
  style.setTextSize(text->height());
  style.setObliquingAngle(text->oblique());
  // A zero width factor would flatten the text, so the style's own factor is kept then.
  if (text->widthFactor() != 0)
    style.setXScale(text->widthFactor());
  const OdString chars = GetText(ent);
  OdString fontFile = styleRecord->fileName();

  tvapi::IDrawingTextPtr drawn = LibFunc::Text();
  if (drawn && storeEnt->StoreSimpleText(tvapi::ITextPtr{drawn}, 1, m_rgbColor, pos, angle, style, chars, fontFile,
                                         alignment)) {
    made = tvapi::IAPIObjectPtr{drawn};
    // Mirroring both ways amounts to a half turn, not a mirror image, so only one flag without the
    // other calls for outlines by itself.
    if (asFilling && (needTransform || backward != upsideDown)) {
      tvapi::IAPIObjectPtr outlines = libtool->ConvertTransformText(drawn, flat(pos), backward, upsideDown,
                                                                    int32_t(m_rgbColor), mapped ? nullptr : &placing);
      // The host text is given up only once the outlines exist; if the conversion yields nothing,
      // the text itself remains the result.
      if (outlines) {
        LibFunc::Doc2DDispatcher::GetDocDisp().AddObjToDelete(tvapi::ITarvenAPIObjectPtr{drawn});
        made = outlines;
      }
    }
  } else if (drawn) {
    // The host text was already created, so one that could not be filled is queued for deletion
    // rather than left empty in the document.
    LibFunc::Doc2DDispatcher::GetDocDisp().AddObjToDelete(tvapi::ITarvenAPIObjectPtr{drawn});
  }
  libtool->DelMtrWLT();
  EndSetToModel(made, ent, true);
  return made;
}

tvapi::IAPIObjectPtr OdDbAttribute_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  auto* attribute = dynamic_cast<OdDbAttribute*>(&ent);
  if (!attribute)
    return OdDbText_Dumper::SetToModel(ent, transform);
  // A hidden attribute is still recorded, but leaves before any preparation, so there is nothing
  // for EndSetToModel to close.
  if (!attributeShown(ent, attribute->isInvisible())) {
    record(ent, transform, false, false);
    return tvapi::IAPIObjectPtr();
  }
  // A multiline attribute is read through its own multiline text; if that is missing or makes
  // nothing, the attribute falls back to a single-line text.
  if (attribute->isMTextAttribute() && acadReading) {
    OdDbMTextPtr mtext = attribute->getMTextAttribute();
    if (mtext) {
      tvapi::IAPIObjectPtr made = acadReading->ReadEntity(*mtext, false, transform, false);
      if (made)
        return made;
    }
  }
  return storeText(*attribute, transform);
}

tvapi::IAPIObjectPtr OdDbAttributeDef_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  auto* definition = dynamic_cast<OdDbAttributeDefinition*>(&ent);
  if (!definition)
    return OdDbText_Dumper::SetToModel(ent, transform);
  const bool inBlock = OdDbBlockReference_Dumper::ignoreATTDEF;
  // While ignoreATTDEF is set, only constant definitions are drawn.
  if ((!definition->isConstant() && inBlock) || !attributeShown(ent, definition->isInvisible())) {
    record(ent, transform, false, false);
    return tvapi::IAPIObjectPtr();
  }
  return storeText(*definition, transform);
}

// A definition normally shows its tag. A constant one drawn while ignoreATTDEF is set shows its
// value instead, and this test must agree with the one in SetToModel.
OdString OdDbAttributeDef_Dumper::GetText(OdDbEntity& ent) {
  auto* definition = dynamic_cast<OdDbAttributeDefinition*>(&ent);
  if (!definition)
    return OdString();
  if (OdDbBlockReference_Dumper::ignoreATTDEF && definition->isConstant())
    return definition->textString();
  return definition->tag();
}

// Only recorded; the null result tells the caller that no object was made.
tvapi::IAPIObjectPtr OdDbArcAlignedText_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  record(ent, transform, false, false);
  return tvapi::IAPIObjectPtr();
}

tvapi::IAPIObjectPtr OdDbOle2Frame_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  record(ent, transform, false, false);
  return tvapi::IAPIObjectPtr();
}

tvapi::IAPIObjectPtr OdDbOleFrame_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  record(ent, transform, false, false);
  return tvapi::IAPIObjectPtr();
}
