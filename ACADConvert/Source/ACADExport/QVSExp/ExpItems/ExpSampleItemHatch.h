// Tarven's hatches: one hatch of a user pattern built from the Tarven hatch
// style, or, for what such a pattern cannot express (bands, the style of
// number 2, boundaries that give no loop), a block of the curves Tarven
// decomposes the hatch into.
#pragma once

#include "ExpSampleItemCurve.h"

#include <QV/Wrapper/OdDbHatch.h>
#include <QV/Wrapper/OdHatchPatternLine.h>
#include <gmk/GkArrays.h>

#include <vector>

class TaCurve;

class ExpSampleItemHatch : public ExpSampleItemCurve {
 public:
  ExpSampleItemHatch(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                     ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                     ISettingsContainer* pSettingsContainer, bool bInner, ExpLACParam::ObjLAC objType);
  ~ExpSampleItemHatch() override = default;
  bool EndWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  bool Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;

  bool WriteAsBlock(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock, const tvapi::IHatchParamPtr& param);
  // Straight segments of the closed boundary contours and the number of
  // segments of each; true with segments.
  bool DecomposeBoundaries(const tvapi::IBoundariesObjectPtr& boundaries, std::vector<TaCurve*>& segments,
                           SArray<int>& loopCounts) const;
  static void SetBoundaries(const std::vector<TaCurve*>& segments, const SArray<int>& loopCounts,
                            OdDbHatchPtr& hatch);
  static void SetPattern(OdDbHatchPtr& hatch, const tvapi::IHatchStylePtr& style,
                         const tvapi::IHatchParamPtr& param);
  static void ConvertPatternLine(const tvapi::IHatchStylePtr& style, double step,
                                 OdArray<OdHatchPatternLine>& lines);
  // Whether the dashes of a style scale with the hatch's step.
  static bool IsScalable(int styleId);
};
