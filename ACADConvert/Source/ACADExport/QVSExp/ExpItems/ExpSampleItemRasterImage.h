// Tarven's rasters: an IMAGE and its IMAGEDEF; an embedded image is saved
// first as a PNG beside the exported drawing.
#pragma once

#include "ExpSampleItemCurve.h"

#include <string>

class ExpSampleItemRasterImage : public ExpSampleItemBase {
 public:
  ExpSampleItemRasterImage(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                           ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                           ISettingsContainer* pSettingsContainer, bool bInner)
      : ExpSampleItemBase(ptrObj, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer, bInner,
                          ExpLACParam::olc_End) {}
  bool BeginWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  bool EndWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  bool Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;

  // The file of the next embedded image: the destination with its extension
  // replaced by "_<n>.png"; every call takes the next number.
  static std::wstring GetInPlaceFileName();
  // Why an image may not be written there, as the log says it; empty for a
  // path that does not exist yet or a regular file, never a link.
  static std::string WhyNotWritableImagePath(const std::wstring& path);
};
