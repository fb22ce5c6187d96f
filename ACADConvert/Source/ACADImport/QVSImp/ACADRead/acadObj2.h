// The annotation converters: texts, shapes, frames, dimensions, leaders and
// tolerance frames. Those that do not convert a kind themselves run the
// base converter's conversion.
#pragma once

#include "ACADRead/BaseEnums.h"
#include "ACADRead/acadObj1.h"
#include "LibFunc/ArrowEnum.h"

#include <QV/Wrapper/OdDbDimStyleTableRecord.h>
#include <QV/Wrapper/OdDbDimension.h>
#include <QV/Wrapper/OdDbObjectId.h>

#include <tvapi/Texts.h>

#include <gmk/GkPoint.h>
#include <gmk/GkPoint3D.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GkCartPoint;
class GkLine;
class OdDbMText;
class OdDbRasterImage;
class GkCurve;
struct OdDbMTextIndent;
class OdDbText;

class OdDbBaseText_Dumper : public OdDbEntity_Dumper {
 public:
  ~OdDbBaseText_Dumper() override = default;
};
// Selects the text rules of a dimension kind.
enum LU_DimensionType {
  lu_dt_linearDimension = 0,
  lu_dt_angularDimension = 1,
  lu_dt_diametralDimension = 2,
  lu_dt_radialDimension = 3,
};

// The terminator of an arrowhead block, read as a dimension's or as a
// leader's; a user arrow (ae_undef) where the host has none like it.
ArrowEnum GetTypeArrow(const OdDbObjectId& arrowBlockId, bool bLeader);
// The same for a block name; the name table compares ignoring case.
ArrowEnum GetTypeArrowByName(const std::wstring& name, bool bLeader);

class OdDbDimension_Dumper : public OdDbEntity_Dumper {
 public:
  enum text_position_t {
    aligned_with_line = 0,
    breaking_line = 1,
    horizontal_breaking_line = 2,
  };
  enum dim_style_t {
    dsAligned = 0,
    dsHorizontal = 1,
    dsISO = 2,
  };

  using OdDbEntity_Dumper::Init;

  // A Tarven dimension of the kind, or the macro of the block the file
  // stores for it; dimensions are 2D only.
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity&, bool) override {}

  // Clears the per-dimension state.
  virtual void Init();
  // Flips the arrow outside the extension lines when it does not fit
  // between them; a user arrow's macro is turned about pnt instead.
  virtual void CorrectArrow(ArrowEnum& arrowType, bool bTextInside, tvapi::IAPIObjectPtr& arrowMacro,
                            const GkCartPoint3D& pnt) const;
  // Degrees, from the first end of the dimension line to the second.
  virtual double CalcDimensionLine1Angle() const;
  // The reverse of the first.
  virtual double CalcDimensionLine2Angle() const;
  virtual text_position_t GetTextPosition(bool homePosition, bool textOutside, bool bTextOnShelf) const;
  virtual bool IsShelfExist(bool, bool) const { return false; }
  // The Tarven dimension of the kind; empty sends the dimension to the
  // macro of its block, which is all a kind without one of its own gets.
  virtual tvapi::IDrawingObjectPtr CreateTarvenDimension(const OdDbDimension& dim);

  // The entities of the dimension's block, without its points, as one
  // macro; empty without a block.
  tvapi::IAPIObjectPtr CreateDimensionMacro(const OdDbDimension& dim);
  // Object, or combined when the nominal Tarven would write differs from
  // the text the block draws; for the current dimension only.
  ImportObjType DetermineTreatMethod(const OdDbDimension& dim);
  // The engine's measurement of a copy of the dimension, -1 when it gives
  // none.
  double RecomputeMeasurement(const OdDbDimension& dim) const;
  // The flags are accepted and change nothing: DIMLFAC is not applied.
  void GetNominal(double dDimValue, std::wstring& strDimValue, bool localScale, bool bApplyDIMLFAC) const;
  // The texts of the block, joined; false when it has none.
  bool GetTextFromDimBlock(std::wstring& text) const;
  // The block's text with what follows a stacked part cut into suffix.
  bool GetTextFromImageDimBlock(std::wstring& nom, std::wstring& suffix) const;
  // The height, italic flag and typeface of the block's last text; false
  // when no text gives a height.
  bool GetTextParmsFromImageDimBlock(double& textHeight, bool& italic, OdString& typeface) const;
  // Beside the text, on the side away from the centre, below it.
  GkCartPoint GetShelfPoint(const OdDbDimension& dim, const GkCartPoint3D& pntCenter, double width, double height);
  // What follows the first line break or under-line code goes to txtUnder.
  static void GetTextUnderFromImageDimBlock(std::wstring& txt, std::wstring& txtUnder);
  // The deviations written by the reader's format when tolerances or
  // limits are on.
  void CreateDeviation(std::wstring& devMax, std::wstring& devMin) const;
  // The sign before the value: 1 diameter, 3 radius, 0 none.
  void SetSign(const OdDbDimension& dim, LU_DimensionType dimType, uint32_t& sign) const;
  dim_style_t GetDimensionStyle() const;

  // The two Tarven arrows of the dimension being built; the user arrows
  // that have no Tarven kind drawn into a macro that is answered (the
  // caller adds the dimension to it), else empty.
  tvapi::IAPIObjectPtr AnalizeDimArrows(ArrowEnum& dPar_pt1, ArrowEnum& dPar_pt2, LU_DimensionType dimType,
                                        bool bTextInside);
  // A user arrow becomes the document's default terminator when the
  // settings ask for it.
  void CheckArrowType(ArrowEnum& arrowType) const;
  void setSwapArrows(bool swap) { m_bSwapArrows = swap; }
  bool isSwapArrows() const { return m_bSwapArrows; }

  OdDbDimStyleTableRecord m_dimStyle;
  GkCartPoint3D dimLine1Point;
  GkCartPoint3D dimLine2Point;
  text_position_t m_textPos = aligned_with_line;
  OdDbObjectId m_blockDimId;
  GkCartPoint3D m_pntTextPosition;
  std::wstring m_strDimText;
  double m_dTextHeight = -1e30;
  bool m_bDimTextInBlock = false;
  bool m_bSwapArrows = false;
  tvapi::IDimensionTextPtr m_dimText;
  tvapi::IDrawingObjectPtr m_dim;
  double m_measurement = -1.0;
  double m_recomputeMeasurement = -1.0;
  ImportObjType m_treatMethod = imp_asObject;

 protected:
  // Whether a user arrow is to take the document's default terminator.
  bool UserArrowsBySystem() const;
  // Flips inside arrows to their outside twins, turns a user arrow's macro.
  static void FlipArrow(ArrowEnum& arrowType, tvapi::IAPIObjectPtr& arrowMacro, const GkCartPoint3D& pnt);
  double DimLineLength() const;
};
class OdDbLinearDim_Dumper : public OdDbDimension_Dumper {
 public:
  MdeObjectType GetMdObjectType() const override { return ot_diml; }
};
class OdDbAngularDim_Dumper : public OdDbDimension_Dumper {
 public:
  MdeObjectType GetMdObjectType() const override { return ot_dima; }
  void CorrectArrow(ArrowEnum& arrowType, bool bTextInside, tvapi::IAPIObjectPtr& arrowMacro,
                    const GkCartPoint3D& pnt) const override;
};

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
// A raster image becomes a Tarven raster, embedded or linked as the settings
// say; an embedded image of the architectural extension goes through a
// temporary PNG file of its own.
class OdDbRasterImage_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity&, bool) override {}
  tvapi::IAPIObjectPtr SetRasterToModel(OdDbRasterImage& odRaster, const std::wstring& sourceFileName, bool embeded,
                                        bool transform);
  // The clip boundary as a Tarven curve of the drawing; null for an image
  // without one, fewer than two points or a degenerate contour.
  std::unique_ptr<GkCurve> ClipContour(const OdDbRasterImage& odRaster, bool transform);
  // The stored path with "/" for "\\"; else the file beside the drawing;
  // else the bare file name. Only regular files count as found.
  static void CheckFile(std::wstring& strFileName);
  // Degrees in [0, 360) of the bottom edge; 0 for none.
  static double RasterAngle(double ux, double uy);
  // The bytes in a new file of the temporary folder named "XXXXXX.png", made
  // so that no file already there is taken over; empty when none is made.
  static std::wstring WriteTemporaryImage(const std::vector<unsigned char>& bytes);
};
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
class OdDbDiametricDim_Dumper : public OdDbDimension_Dumper {
 public:
  MdeObjectType GetMdObjectType() const override { return ot_dimd; }
  void CorrectArrow(ArrowEnum& arrowType, bool bTextInside, tvapi::IAPIObjectPtr& arrowMacro,
                    const GkCartPoint3D& pnt) const override;
};
// Ordinate arrows are never flipped.
class OdDbOrdinateDim_Dumper : public OdDbDimension_Dumper {
 public:
  MdeObjectType GetMdObjectType() const override { return ot_diml; }
  void CorrectArrow(ArrowEnum&, bool, tvapi::IAPIObjectPtr&, const GkCartPoint3D&) const override {}
};
// The radial converter places its one arrow itself.
class OdDbRadialDim_Dumper : public OdDbDimension_Dumper {
 public:
  MdeObjectType GetMdObjectType() const override { return ot_dimr; }
  void CorrectArrow(ArrowEnum&, bool, tvapi::IAPIObjectPtr&, const GkCartPoint3D&) const override {}
};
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
// A shape becomes an insertion of the local fragment drawn from its SHX file.
class OdDbShape_Dumper : public OdDbText_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity&, bool) override {}
  // The style's file name, ".shx" added to a shape file's name without an
  // extension.
  static std::wstring ShapeFileName(const std::wstring& fileName, bool shapeFile);
  // The insertion of shape `number` of the style's file at the position (in
  // the drawing's coordinates), scaled by size, turned by rotation
  // (radians); null when the reading gives no fragment.
  tvapi::IAPIObjectPtr InsertShape(const std::wstring& styleFile, bool shapeFile, int number,
                                   const QVGePoint3d& position, double size, double rotation);
};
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
