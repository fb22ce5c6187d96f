// The annotation converters: texts, shapes, frames, dimensions, leaders and
// tolerance frames. Those that do not convert a kind themselves run the
// base converter's conversion.
#pragma once

#include "ACADRead/acadObj1.h"

#include <tvapi/Texts.h>

#include <string>
#include <vector>

class GkCartPoint;
class GkLine;
class OdDbMText;
struct OdDbMTextIndent;
class OdDbText;

class OdDbBaseText_Dumper : public OdDbEntity_Dumper {
 public:
  ~OdDbBaseText_Dumper() override = default;
};
class OdDbDimension_Dumper : public OdDbEntity_Dumper {};
class OdDbLinearDim_Dumper : public OdDbDimension_Dumper {};
class OdDbAngularDim_Dumper : public OdDbDimension_Dumper {};

// A multiline text becomes one Tarven text, or a macro of placed texts
// when its layout is more than a Tarven text holds.
class OdDbMText_Dumper : public OdDbBaseText_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  // Multiline texts are not handed to the 3D back end.
  void SetTo3DModel(OdDbEntity&, bool) override {}

  // Whether the contents hold a stack after a column alignment within one
  // group, and no paragraph or column break.
  static bool NeedsMacro(const std::wstring& contents);
  // The alignment of each paragraph from its paragraph codes; 4 for none.
  static std::vector<int> ParagraphAligns(const std::wstring& contents);
  tvapi::IAPIObjectPtr MakeMTexMacro(const OdDbMText& mtext, ACADIFC_StorePrimitive* store);
  // 0, 1 or 2: the left, centre or right column of the attachment point.
  static int GetAlign(const OdDbMText* pMText, bool mirrored);
  void SetTextLocation(const tvapi::IDrawingTextPtr& ptrText, const OdDbMText& pMText, double firstLineHeight,
                       bool mirrored, double angle);
  // The shift of the placement from the location; left alone for an
  // attachment point there is none of.
  void CalcOffset(const OdDbMText* pMText, double firstLineHeight, double gabLeft, double& deltaX, double& deltaY,
                  bool mirrored) const;
  // The paragraphs' indents onto the lines, only when the text has as many
  // paragraphs as the multiline text.
  void SetParagraphsIndent(const tvapi::IDrawingTextPtr& ptrText, const OdDbMText& pMText);
  void GetIndent(const OdDbMTextIndent& indent, double& firstLineInd, double& paragraphInd) const;
};
// A single-line text becomes one Tarven text through the text output store;
// mirrored texts may become the colouring of their outlines.
class OdDbText_Dumper : public OdDbBaseText_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity&, bool) override {}
  // The characters shown: the text's own; empty for what is no text.
  virtual OdString GetText(OdDbEntity& ent);

  // The Tarven insertion point on the baseline and the alignment; a text
  // whose alignment point gives no foot on the baseline keeps its position.
  void GetPosition(const OdDbText& text, GkCartPoint3D& pos, tvapi::tvAlignEnum& alignment, bool transform) const;
  // p moved along the line until its projection is that of `to`.
  static void MoveAlongLine(GkCartPoint& p, const GkCartPoint& to, const GkLine& line);

 protected:
  // The conversion itself; `given` is only noted with it, as the transform
  // the caller gave.
  tvapi::IAPIObjectPtr storeText(OdDbText& text, bool given);
};
class OdDbRasterImage_Dumper : public OdDbEntity_Dumper {};
// Arc-aligned texts and OLE frames are not imported.
class OdDbArcAlignedText_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity&, bool) override {}
};
class OdDbAlignedDim_Dumper : public OdDbLinearDim_Dumper {};
class OdDbRotatedDim_Dumper : public OdDbLinearDim_Dumper {};
class OdDb3PointAngularDim_Dumper : public OdDbAngularDim_Dumper {};
class OdDb2LineAngularDim_Dumper : public OdDbAngularDim_Dumper {};
class OdDbDiametricDim_Dumper : public OdDbDimension_Dumper {};
class OdDbOrdinateDim_Dumper : public OdDbDimension_Dumper {};
class OdDbRadialDim_Dumper : public OdDbDimension_Dumper {};
class OdDbLeader_Dumper : public OdDbEntity_Dumper {};
// Attributes and their definitions show as the drawing's ATTMODE says; a
// multiline attribute converts as its multiline text.
class OdDbAttribute_Dumper : public OdDbText_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity&, bool) override {}
};
// Inside an inserted block only constant definitions show, with their value;
// elsewhere a definition shows its tag.
class OdDbAttributeDef_Dumper : public OdDbText_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity&, bool) override {}
  OdString GetText(OdDbEntity& ent) override;
};
class OdDbShape_Dumper : public OdDbText_Dumper {};
class OdDbFcf_Dumper : public OdDbEntity_Dumper {};
class OdDbOle2Frame_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity&, bool) override {}
};
class OdDbMLeader_Dumper : public OdDbEntity_Dumper {};
// Converts the older OLE frames; no engine class is bound to it.
class OdDbOleFrame_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity&, bool) override {}
};
