// The PDF export's parameter interface, as Tarven's export machinery and
// automation reach it.
#pragma once

#include <tvapi/APIObject.h>

#include <string>

// Callers work through this abstract type and need not know the implementing class. The order of
// the virtual methods fixes their slots in the method table, so inserting or reordering one breaks
// callers built against the earlier layout.
class IAPIPdfExportParam : public tvapi::IAPIObject {
 public:
  // The same id that QueryInterface accepts for this interface, so a caller can ask for it by
  // type.
  static tvapi::IAPIObjectIID InterfaceId() { return tvapi::IID_IAPIPdfExportParam; }

  virtual void SetEmbedFonts(bool value) = 0;
  virtual bool GetEmbedFonts() = 0;
  virtual void SetGrayScale(bool value) = 0;
  virtual bool GetGrayScale() = 0;
  virtual void SetResolution(int value) = 0;
  virtual int GetResolution() = 0;
  virtual void SetScale(double value) = 0;
  virtual double GetScale() = 0;
  virtual void SetColorType(int value) = 0;
  virtual int GetColorType() = 0;
  virtual void SetOnlyThinLine(bool value) = 0;
  virtual bool GetOnlyThinLine() = 0;
  virtual void SetMultiPageOutput(bool value) = 0;
  virtual bool GetMultiPageOutput() = 0;
  virtual void SetPageRange(int value) = 0;
  virtual int GetPageRange() = 0;
  // Passed and returned by value, so caller and implementation never share a buffer.
  virtual void SetPageRangeStr(std::wstring value) = 0;
  virtual std::wstring GetPageRangeStr() = 0;
  virtual void SetPageOddEven(int value) = 0;
  virtual int GetPageOddEven() = 0;
  virtual void SetUserFormat(bool value) = 0;
  virtual bool GetUserFormat() = 0;
  virtual void SetHorizontOrientation(bool value) = 0;
  virtual bool GetHorizontOrientation() = 0;
  virtual void SetISOid(int value) = 0;
  virtual int GetISOid() = 0;
  // The implementation keeps only the lowest byte of the value.
  virtual void SetMultipleFormat(int value) = 0;
  virtual int GetMultipleFormat() = 0;
  virtual void SetWidthUserSheet(double value) = 0;
  virtual double GetWidthUserSheet() = 0;
  virtual void SetHeightUserSheet(double value) = 0;
  virtual double GetHeightUserSheet() = 0;
  virtual void SetDrawQuality(int value) = 0;
  virtual int GetDrawQuality() = 0;
  // Calls nest, so this does not simply overwrite the state that GetFilterDisable reports.
  virtual void SetFilterDisable(bool value) = 0;
  virtual bool GetFilterDisable() = 0;
  // An int here, though the implementation keeps just 16 bits.
  virtual void SetFilterFlags(int value) = 0;
  virtual int GetFilterFlags() = 0;
  // One bit stands for every style index with the same remainder modulo 32, so the mask cannot
  // tell styles 0 and 32 apart.
  virtual void SetFilterStyles(int mask) = 0;
  virtual int GetFilterStyles() = 0;
  virtual void SetCutByFormat(bool value) = 0;
  virtual bool GetCutByFormat() = 0;
  virtual void SetPdfAFormat(int value) = 0;
  virtual int GetPdfAFormat() = 0;
};
