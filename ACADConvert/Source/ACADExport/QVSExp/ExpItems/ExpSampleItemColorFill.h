// Tarven's colour fills: one solid or gradient hatch, or, for a fill in the
// background colour, wipeouts that mask what lies below them as the fill
// does in Tarven. A wipeout has no holes, so a fill with holes becomes
// triangles.
#pragma once

#include "ExpSampleItemCurve.h"

#include <QV/Ge/GePoint3dArray.h>
#include <QV/Wrapper/OdDbHatch.h>
#include <gmk/GkArrays.h>

#include <vector>

class GkContour;
class GkRegion;
class MdGradientColouringData;
class MdHatch;
class TaCurve;

class ExpSampleItemColorFill : public ExpSampleItemCurve {
 public:
  // Tarven's marker of the background colour.
  static constexpr uint32_t kBackgroundColor = 0xFE000000;

  ExpSampleItemColorFill(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                         ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                         ISettingsContainer* pSettingsContainer, bool bInner, ExpLACParam::ObjLAC objType,
                         const ExpColor& colorForce);
  ~ExpSampleItemColorFill() override = default;
  bool EndWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  bool Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;

  // Straight segments of the closed, connected, not self-crossing contours
  // among the curves, and the number of segments of each; true with segments.
  bool DecomposeBoundaries(const std::vector<TaCurve*>& boundaries, std::vector<TaCurve*>& segments,
                           SArray<int>& loopCounts) const;
  static void SetBoundaries(const std::vector<TaCurve*>& segments, const SArray<int>& loopCounts,
                            OdDbHatchPtr& hatch);
  void SetSolidFilling(OdDbHatchPtr& hatch) const;
  void SetGradientFilling(OdDbHatchPtr& hatch, const MdGradientColouringData& data) const;
  static OdString GetGradientType(int type);

  bool BuildWriteWipeouts(PArray<GkContour>& contours, OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock);
  bool CreateAndWriteWipeout(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pBlock,
                             const QVGePoint3dArray& points) const;
  static bool ClassifyContours(PArray<GkContour>& contours, PArray<GkRegion>& regions,
                               PArray<GkContour>& singles);
  // Joins each segment to the one before within the tolerance; false when
  // it is empty or a gap cannot be closed.
  static bool CheckConnection(GkContour& contour, double tolerance);

 private:
  // The boundaries of the fill as copies, the caller's.
  std::vector<TaCurve*> BoundariesOf(const MdHatch& source) const;
  // The fill's boundaries decomposed for the drawing; false, with the fill
  // named on the export's log when the view shows it, when none can be.
  bool WritableBoundaries(const MdHatch& source, std::vector<TaCurve*>& segments, SArray<int>& loopCounts) const;
};
