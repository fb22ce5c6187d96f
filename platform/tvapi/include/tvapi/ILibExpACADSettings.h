// The settings of a DWG/DXF export as Tarven reaches them: one object per
// output type, handed out by the converter's GetConverterParameters.
#pragma once

#include <tvapi/APIObject.h>

#include <cstdint>
#include <string>

namespace tvapi {

class ILibExpACADSettings : public IAPIObject {
 public:
  TVAPI_INTERFACE(ILibExpACADSettings)

  virtual unsigned int GetAcadFileVersion() = 0;
  virtual void SetAcadFileVersion(unsigned int version) = 0;
  virtual bool GetExportLineWeight() = 0;
  virtual void SetExportLineWeight(bool value) = 0;
  virtual bool GetExportLinesByPoly() = 0;
  virtual void SetExportLinesByPoly(bool value) = 0;
  virtual bool GetColorByLayer() = 0;
  virtual void SetColorByLayer(bool value) = 0;
  virtual bool GetNotTrueTypeToTxt() = 0;
  virtual void SetNotTrueTypeToTxt(bool value) = 0;
  virtual bool GetCombineLayers() = 0;
  virtual void SetCombineLayers(bool value) = 0;
  virtual int GetOutStreamPrecision() = 0;
  virtual void SetOutStreamPrecision(int value) = 0;
  virtual double GetNarrowDraft() = 0;
  virtual void SetNarrowDraft(double value) = 0;
  virtual double GetNarrowDimScript() = 0;
  virtual void SetNarrowDimScript(double value) = 0;
  virtual double GetNarrowTable() = 0;
  virtual void SetNarrowTable(double value) = 0;
  virtual double GetNarrowDemand() = 0;
  virtual void SetNarrowDemand(double value) = 0;
  virtual double GetNarrowStamp() = 0;
  virtual void SetNarrowStamp(double value) = 0;
  virtual std::wstring GetNameFileSpecSymbols() = 0;
  virtual void SetNameFileSpecSymbols(const std::wstring& name) = 0;
  virtual std::wstring GetNameFileLayerAndColor() = 0;
  virtual void SetNameFileLayerAndColor(const std::wstring& name) = 0;
  virtual uint32_t GetBackgroundColor() = 0;
  virtual void SetBackgroundColor(uint32_t color) = 0;
  virtual bool GetTemporarySettings() = 0;
  virtual void SetTemporarySettings(bool value) = 0;
  virtual bool GetExportPointsByMacro() = 0;
  virtual void SetExportPointsByMacro(bool value) = 0;
  virtual bool GetNarrowAutoCorrection() = 0;
  virtual void SetNarrowAutoCorrection(bool value) = 0;
  virtual bool GetSpecSheet2Block() = 0;
  virtual void SetSpecSheet2Block(bool value) = 0;
  virtual int GetSpecColumnCount() = 0;
  virtual void SetSpecColumnCount(int value) = 0;
  virtual int GetSpecSheetDistance() = 0;
  virtual void SetSpecSheetDistance(int value) = 0;
  virtual bool GetStyleLinesByLayer() = 0;
  virtual void SetStyleLinesByLayer(bool value) = 0;
  virtual bool GetExpBckgrColorFillingAsWipeout() = 0;
  virtual void SetExpBckgrColorFillingAsWipeout(bool value) = 0;
  virtual bool GetWriteThumbnailImg() = 0;
  virtual void SetWriteThumbnailImg(bool value) = 0;
  virtual bool GetExpFrgInsAsBlockRef() = 0;
  virtual void SetExpFrgInsAsBlockRef(bool value) = 0;
  virtual void SetAuthor(const std::wstring& author) = 0;
  virtual std::wstring GetAuthor() = 0;
  virtual void SetComments(const std::wstring& comments) = 0;
  virtual std::wstring GetComments() = 0;
  virtual bool ShowDialog(void* parentWindow) = 0;
  // False, both untouched, for a null command.
  virtual bool GetFilter(std::wstring& filter, int32_t* command) = 0;
  virtual bool ResetToDefaults() = 0;
  virtual bool LoadConfigFromFile(const std::wstring& fileName) = 0;
};
TVAPI_POINTER(ILibExpACADSettings)

}  // namespace tvapi
