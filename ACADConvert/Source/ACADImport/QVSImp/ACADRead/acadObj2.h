// The annotation converters: texts, shapes, frames, dimensions, leaders and
// tolerance frames. Those that do not convert a kind themselves run the
// base converter's conversion.
#pragma once

#include "ACADRead/BaseEnums.h"
#include "ACADRead/CnvTextStyle.h"
#include "ACADRead/FormattingProperties.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/acadObj1.h"
#include "LibFunc/ArrowEnum.h"
#include "LibFunc/LDimProp.h"

#include <QV/Wrapper/OdDbDimStyleTableRecord.h>
#include <QV/Wrapper/OdDbDimension.h>
#include <QV/Wrapper/OdDbObjectId.h>

#include <tvapi/Texts.h>

#include <gmk/GkArrays.h>
#include <gmk/GkPoint.h>
#include <gmk/GkPoint3D.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GkCartPoint;
class GkLine;
class OdDbMLeader;
class OdDbMText;
class OdDbRasterImage;
class GkCurve;
struct OdDbMTextIndent;
class OdDbText;
class OdGiTextStyle;
class OdDbRotatedDimension;
class RU_TextDimDxf;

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
  // The text of the Tarven dimension being built: its style, prefix,
  // nominal, suffix, deviations and the lines under the dimension line.
  void FillDimScript(DimTextProp& tProp, LU_DimensionType dimType, double sizeDimLine);
  // The sources of the text parts, from the block (angular or combined) or
  // from the override, the style's DIMPOST and the measured value; always 1.
  int CreateDimensionImage(RU_TextDimDxf& textDim, LU_DimensionType dimType, double dimValue,
                           const std::wstring& prefSuf);
  // One line under the dimension line per line of textUnder.
  static void AddTextsUnder(RU_TextDimDxf& textDim, std::wstring textUnder);
  // The line break and horizontal-text flags of the host dimension.
  void SetTextPosition(const tvapi::IAPIObjectPtr& dimension, text_position_t position) const;
  // A dimension in a view that scales layouts keeps its own sizes.
  void ApplyLayoutScaleCoeff(tvapi::IDrawingObjectPtr& dimension) const;
  // The radius, diameter or degree sign taken out of the measured value.
  // True when a sign was taken out; only a value the block measured.
  bool CorrectDimText(RU_TextDimDxf& textDim, LU_DimensionType dimType, uint32_t& sign) const;
  static bool GetGiTextStyle(const OdDbDimension& dim, OdGiTextStyle& style);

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
  // The kind's converter exchanged the DWG origins, and the ends of the
  // dimension line with them: a drawn arrow stands at the other end.
  bool m_bSwapArrowEnds = false;
  tvapi::IDimensionTextPtr m_dimText;
  tvapi::IDrawingObjectPtr m_dim;
  double m_measurement = -1.0;
  double m_recomputeMeasurement = -1.0;
  ImportObjType m_treatMethod = imp_asObject;
  // Why the kind's converter made no dimension (an import message's
  // reason), none when it did not say.
  const char* m_notMadeReason = nullptr;

 protected:
  // Whether a user arrow is to take the document's default terminator.
  bool UserArrowsBySystem() const;
  // Flips inside arrows to their outside twins, turns a user arrow's macro.
  static void FlipArrow(ArrowEnum& arrowType, tvapi::IAPIObjectPtr& arrowMacro, const GkCartPoint3D& pnt);
  double DimLineLength() const;
};
// Aligned and rotated dimensions as Tarven linear dimensions: which lines
// of the block are extension lines, the orientation, the text beside, on or
// off the dimension line, one half of the line suppressed.
class OdDbLinearDim_Dumper : public OdDbDimension_Dumper {
 public:
  enum linear_dimension_t { aligned_linear_dimension = 0, rotated_linear_dimension = 1 };

  using OdDbDimension_Dumper::Init;
  using OdDbDimension_Dumper::IsShelfExist;
  MdeObjectType GetMdObjectType() const override { return ot_diml; }
  void Init() override;
  bool IsShelfExist(bool bTextOutside, bool defaultTextPosition) const override;

  // The block's line segments and the extent of its lines and points.
  void InitLinearDim(const OdDbDimension& dim);
  // The orientation, the first end of the dimension line and the points of
  // the record; the Tarven first point is the DWG second origin.
  void ReadDimensionPoints(LDimProp& prop, linear_dimension_t type);
  // The orientation the block's own lines show, when they show one.
  void CorrectDimensionType(LDimProp::EnLDimOrientation& orientation);
  bool CheckLDimHorizontal(LDimProp& prop);
  bool CheckLDimVertical(LDimProp& prop);
  tvapi::IDrawingObjectPtr CreateLinearDimension(const OdDbDimension& dim, LDimProp& prop);
  // Whether the text stands clear enough of the dimension line for a shelf.
  bool IsShelfExist(const OdDbDimension& dim, const LDimProp& prop, bool bTextOutside) const;
  tvapi::tvShelfDirectionEnum GetShelfDirection(const OdDbDimension& dim) const;
  void ShrinkLineDim(const OdDbDimension& dim, bool from1, bool from2, double textOffsetX, LDimProp& prop);
  void CalcLDimTextPos(LDimProp& prop, const std::pair<GkCartPoint, GkCartPoint>& basePoints,
                       bool bTextBetweenLines);
  void SwapDimLines(LDimProp& prop) const;

  double rotation = 0;
  double oblique = 0;
  // The dimension-line point lay over the first origin: X1 and X2 hold the
  // DWG second and first origins.
  bool m_originsExchanged = false;
  GkCartPoint3D xLine1Point;
  GkCartPoint3D xLine2Point;
  std::vector<RU_LineForDimension> m_skeleton;
  RectProp m_gabarit;
};

// The engine's measurement of a copy of the dimension when it is positive;
// dDimSize is left otherwise.
void GetDimNominalValue(double& dDimSize, const OdDbDimension& dim);
// The extent of the block's texts unturned, in Tarven sizes, and the ends
// of its bottom edge turned back to the text's direction.
void CalcDimTextGab(const OdDbDimension& dim, const SLWrapperLT& libtool, double& width, double& height,
                    std::pair<GkCartPoint, GkCartPoint>* basePoints);
// A style with DIMLIM on shows the value as its limits.
void EnableDimLimit(const OdDbDimStyleTableRecord& style, const tvapi::IAPIObjectPtr& dimension);
// A point where a side of an angle crosses the dimension circle, with the
// direction to it; ordered by the angle from a reference side alone.
struct RU_AngAndPoint {
  GkCartPoint pnt;
  double angle = 0;
  double normalizeAngle = 0;
  bool operator<(const RU_AngAndPoint& o) const { return normalizeAngle < o.normalizeAngle; }
  bool operator==(const RU_AngAndPoint& o) const { return normalizeAngle == o.normalizeAngle; }
};
class OdDbAngularDim_Dumper : public OdDbDimension_Dumper {
 public:
  MdeObjectType GetMdObjectType() const override { return ot_dima; }
  void CorrectArrow(ArrowEnum& arrowType, bool bTextInside, tvapi::IAPIObjectPtr& arrowMacro,
                    const GkCartPoint3D& pnt) const override;
  text_position_t GetTextPosition(bool homePosition, bool textOutside, bool bTextOnShelf) const override;
  bool IsShelfExist(bool bTextOutside, bool defaultTextPosition) const override;
  // The ends of the dimension arc about the centre, into dimLine1Point and
  // dimLine2Point.
  void CalculateArcPoints(double xCenter, double yCenter, const ADimProp& prop);

 protected:
  // Drops the dimension begun and closes its group; the caller answers
  // empty, so that the block's macro is made.
  bool ReleaseDimension(tvapi::IDrawingGroupPtr& group, tvapi::IDrawingObjectPtr& dimension);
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
class MdRaster;
class OdDbRasterImage_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity&, bool) override {}
  tvapi::IAPIObjectPtr SetRasterToModel(OdDbRasterImage& odRaster, const std::wstring& sourceFileName, bool embeded,
                                        bool transform);
  // The clip boundary as a Tarven curve of the drawing; null for an image
  // without one, fewer than two points or a degenerate contour.
  // The clip frame on the sheet; `whenUnclipped` takes the frame of an
  // image whose clipping is off too (a wipeout's frame is its outline).
  std::unique_ptr<GkCurve> ClipContour(const OdDbRasterImage& odRaster, bool transform, bool whenUnclipped = false);
  // A wipeout as a colouring of its frame in the sheet's colour.
  tvapi::IAPIObjectPtr WipeoutToModel(const OdDbRasterImage& wipeout, bool transform);
  // A clipped image's view state and clip contour on Tarven's raster;
  // nothing for a null raster or an image without a clip.
  void SetClipBoundary(MdRaster* pRaster, const OdDbRasterImage& odRaster, bool transform);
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
class OdDbAlignedDim_Dumper : public OdDbLinearDim_Dumper {
 public:
  tvapi::IDrawingObjectPtr CreateTarvenDimension(const OdDbDimension& dim) override;
};
class OdDbRotatedDim_Dumper : public OdDbLinearDim_Dumper {
 public:
  tvapi::IDrawingObjectPtr CreateTarvenDimension(const OdDbDimension& dim) override;
  // Whether the block's drawing lies about the entity's own points.
  bool Check(const OdSmartPtr<OdDbRotatedDimension>& dim) const;
};
// An angle given by its vertex and a point on each side.
class OdDb3PointAngularDim_Dumper : public OdDbAngularDim_Dumper {
 public:
  tvapi::IDrawingObjectPtr CreateTarvenDimension(const OdDbDimension& dim) override;

  struct ArcLayout {
    // The middle of the dimension arc.
    GkCartPoint middle;
    // The arc spans the angle between the sides, not its complement.
    bool arcInside = false;
    // The text direction lies between the sides.
    bool textInside = false;
  };
  // Centre, radius, sides, sense and half angle of the arc through a.
  static ArcLayout LayOutArc(const GkCartPoint& c, const GkCartPoint& x1, const GkCartPoint& x2,
                             const GkCartPoint& a, const GkCartPoint& t, ADimProp& prop);
  // The text's base side and its angle off that side, without a shelf.
  static void PlaceTextBySides(const GkCartPoint& c, const GkCartPoint& x1, const GkCartPoint& x2,
                               const GkCartPoint& t, const ArcLayout& arc, ADimProp& prop);
  // A shelf from the arc's middle to beside the text.
  static void PlaceShelf(const GkCartPoint& s, const GkCartPoint& t, double width, double height, double dx,
                         double dy, ADimProp& prop);
};
// An angle between two lines, each given by two points.
class OdDb2LineAngularDim_Dumper : public OdDbAngularDim_Dumper {
 public:
  tvapi::IDrawingObjectPtr CreateTarvenDimension(const OdDbDimension& dim) override;

  // The two crossings of the line with the circle on either side of the
  // centre, each with the line's end on its side; false when the line's far
  // end lies at the centre.
  bool AnglesOfArcPoints(const GkCartPoint& centerPnt, double r, const GkCartPoint& pntStart,
                         const GkCartPoint& pntEnd, SArray<RU_AngAndPoint>& angles) const;
  // The sides of the sector the arc point lies in; false when the
  // crossings leave no sector.
  static bool SectorOfArcPoint(const GkCartPoint& c, const GkCartPoint& a, const SArray<RU_AngAndPoint>& angles,
                               ADimProp& prop);
  void CalcShelfPosition(const OdDbDimension& dim, ADimProp& prop, bool bTextOutside,
                         bool defaultTextPosition) const;
  // The shelf once it exists, for a block text of that extent and the gap.
  void PlaceShelf(ADimProp& prop, bool bTextOutside, double width, double height, double dx, double dy) const;
};
// Both halves of the diameter, or one with a break.
class OdDbDiametricDim_Dumper : public OdDbDimension_Dumper {
 public:
  MdeObjectType GetMdObjectType() const override { return ot_dimd; }
  void CorrectArrow(ArrowEnum& arrowType, bool bTextInside, tvapi::IAPIObjectPtr& arrowMacro,
                    const GkCartPoint3D& pnt) const override;
  bool IsShelfExist(bool bTextOutside, bool defaultTextPosition) const override;
  tvapi::IDrawingObjectPtr CreateTarvenDimension(const OdDbDimension& dim) override;

  // The shelf point beside the text and the offset from the chord point;
  // also moves the converter's text position there.
  void PlaceShelf(RDimProp& prop, const GkCartPoint& h, const GkCartPoint& f, double width, double height,
                  double dx, double dy, bool defaultTextPosition, bool inside);
  // The placement when the text leaves the dimension line alone.
  void ChooseTextPosition(bool defaultTextPosition, bool outside, bool shelf, bool inside);
  // The offset corrected by half the laid-out text width w, toward the centre.
  static int32_t CorrectByTextWidth(int32_t old, double w, const RDimProp& prop, const GkCartPoint& h,
                                    const GkCartPoint& f);
  // Both ends take the one arrow found; inside text may break the line.
  void FinishArrows(RDimProp& prop, bool inside) const;
};
// Ordinate dimensions have no Tarven kind: always the macro of their block.
class OdDbOrdinateDim_Dumper : public OdDbDimension_Dumper {
 public:
  MdeObjectType GetMdObjectType() const override { return ot_diml; }
  void CorrectArrow(ArrowEnum&, bool, tvapi::IAPIObjectPtr&, const GkCartPoint3D&) const override {}
  tvapi::IDrawingObjectPtr CreateTarvenDimension(const OdDbDimension&) override {
    return tvapi::IDrawingObjectPtr();
  }
};
// The radial converter places its one arrow itself.
class OdDbRadialDim_Dumper : public OdDbDimension_Dumper {
 public:
  MdeObjectType GetMdObjectType() const override { return ot_dimr; }
  void CorrectArrow(ArrowEnum&, bool, tvapi::IAPIObjectPtr&, const GkCartPoint3D&) const override {}
  bool IsShelfExist(bool, bool) const override { return false; }
  tvapi::IDrawingObjectPtr CreateTarvenDimension(const OdDbDimension& dim) override;

  // Bits of the fit settings: 1 DIMATFIT 2, 2 DIMTOFL, 4, 8, 16 DIMTMOVE 0,
  // 1, 2.
  static int FitCode(const OdDbDimStyleTableRecord& style);
  // Arrows and text placement from the fit settings and the text style;
  // p is the text's signed distance from the centre.
  void PlaceArrowsAndText(RDimProp& prop, int32_t p, bool outside, bool shelfInOpDir, float arrowLen,
                          bool defaultTextPosition);
};
// A leader becomes a Tarven leader with one branch, or the tolerance of a
// frame it carries with itself as the branch, or a macro when the settings
// ask for one.
// Leaders and multileaders alike: with no arrow of its own, the kind's
// default terminator where the tuning asks for system arrows.
void ReplaceUserLeaderArrow(ACADIFC_Tuning* tuning, MdeObjectType kind, ArrowEnum& arrow);

class OdDbLeader_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity&, bool) override {}
  MdeObjectType GetMdObjectType() const override { return ot_leader; }

  // (x, y) of vertices[maxIndex] down to vertices[0]; with an annotation
  // and four vertices or more the last one, under the annotation, is left
  // out.
  static std::vector<MathPointProp> CreateAndFillPointArr(int maxIndex, const SArray<GkCartPoint3D>& vertices,
                                                          const OdDbObjectId& annotationId);
  tvapi::IAPIObjectPtr ReadAsMacro(OdDbEntity& ent, bool transform);
  void CheckArrowType(ArrowEnum& arrow) const;
};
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
// A tolerance frame becomes one Tarven tolerance, or the macro of its
// exploded geometry when the settings ask for one.
class OdDbFcf_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity&, bool) override {}
  MdeObjectType GetMdObjectType() const override { return ot_tolerance; }

  // Null for a frame outside any block.
  tvapi::IAPIObjectPtr CreateFcfMacro(OdDbEntity& ent, bool transform);
  tvapi::IAPIObjectPtr ExplodeGeomAndCreateMacro(OdDbEntity& ent, bool necessarily, bool transform);
};
// The compartments of a frame text: one row per line (empty lines left
// out), one entry per compartment between "%%v" separators, empty ones
// kept so that the compartments after them stay in their cells.
std::vector<std::vector<std::wstring>> SplitToleranceText(const std::wstring& text);
// One compartment's text, with its format codes and special symbols, into
// the cell's line; with changeFont the font replaces the top formatting
// entry's for this text only.
void AddStrInCell(const tvapi::ITextLinePtr& line, SLWrapperLT* wrapper, ACADIFC_Tuning* tuning,
                  FormattingPropsStack& stack, uint32_t colorByLayer, int numStyle, const std::wstring& text,
                  const std::wstring& font, bool changeFont);
class OdDbOle2Frame_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity&, bool) override {}
};
// A multileader that fits Tarven's leader (one root, straight lines, a
// horizontal shelf of the document's length, horizontal text) becomes a
// Tarven leader; any other, and any that cannot be completed, the macro of
// its exploded geometry.
class OdDbMLeader_Dumper : public OdDbEntity_Dumper {
 public:
  enum ShelfDirection { Unknown = 0, LeftShelf = -1, RightShelf = 1, TopShelf = 2, BottomShelf = 3 };
  // One leader line, arrow end first, in drawing coordinates.
  struct LeaderLine {
    std::vector<GkCartPoint3D> m_LinePoints;
    void AddPoint(const GkCartPoint3D& point) { m_LinePoints.push_back(point); }
  };
  struct Leader {
    ShelfDirection m_dirX = Unknown;
    GkCartPoint3D m_shelfpoint;
    std::vector<LeaderLine> m_LeaderLines;
    void AddLeaderLine(const LeaderLine& line) { m_LeaderLines.push_back(line); }
    void AddLeaderLines(std::size_t count) { m_LeaderLines.resize(m_LeaderLines.size() + count); }
    // Throws std::out_of_range for a bad index.
    const LeaderLine& GetLeaderLine(std::size_t index) const { return m_LeaderLines.at(index); }
    std::size_t GetLeaderLinesCount() const { return m_LeaderLines.size(); }
    // The shelf of a direction along an axis; false leaves the direction.
    bool SetShelfDirection(const GkVector3D& v);
  };

  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity&, bool) override {}
  MdeObjectType GetMdObjectType() const override { return ot_leader; }

  bool CheckRequirements(const OdDbMLeader* pMLeader);
  // False when a vertex cannot be read: the multileader then becomes its
  // macro rather than a leader with a vertex at the origin.
  bool GetLeader(const OdDbMLeader* pMLeader, Leader& leader, bool transform);
  // The leader lines through the readers given, which answer the engine's
  // status (0 for success); false as soon as a count or a vertex fails.
  static bool ReadLeaderLines(const std::vector<int>& lines, const std::function<int(int, int&)>& numVertices,
                              const std::function<int(int, int, GkCartPoint3D&)>& getVertex, Leader& leader);
  bool PrepareText(const tvapi::ILeaderPtr& leader, const OdDbMLeader* pMLeader, ShelfDirection dir);
  tvapi::IAPIObjectPtr UpdateLeader(const tvapi::ILeaderPtr& leader, const OdDbMLeader* pMLeader, Leader& data,
                                    bool transform);
  static std::vector<MathPointProp> CreateAndFillPointArr(std::size_t maxIndex,
                                                          const std::vector<GkCartPoint3D>& points, bool hasText);
  tvapi::IAPIObjectPtr ProcessArrows(const OdDbMLeader* pMLeader, const Leader& data, ArrowEnum& arrow);
  void CheckArrowType(ArrowEnum& arrow) const;
  tvapi::IAPIObjectPtr CreateMacro(OdDbMLeader& ent, bool transform);
  // The first line of contents and the rest; false without a break.
  static bool SplitFirstLine(const std::wstring& contents, std::wstring& first, std::wstring& rest);

  int m_leaderIndex = 0;
};
// Converts the older OLE frames; no engine class is bound to it.
class OdDbOleFrame_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity&, bool) override {}
};
