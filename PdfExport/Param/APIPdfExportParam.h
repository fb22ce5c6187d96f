// The parameter object: a counted singleton whose accessors read and write
// the stored export settings.
#pragma once

#include "Param/IAPIPdfExportParam.h"

#include <cstdint>
#include <memory>

// Gives access to the shared export settings while holding only its own reference count, so
// destroying it discards no setting. Code that needs it calls GetParam and lets the handle go out
// of scope; code that works with raw pointers pairs each AddRef with one Release.
class APIPdfExportParam : public IAPIPdfExportParam {
 public:
  struct Releaser {
    // unique_ptr calls this only for a non-null pointer, so a moved-from or empty handle releases
    // nothing.
    void operator()(APIPdfExportParam* param) const { param->Release(); }
  };
  using Handle = std::unique_ptr<APIPdfExportParam, Releaser>;

  // The singleton with a reference for the handle: a new one with count 1,
  // or the living one with one reference more.
  static Handle GetParam();

  uint32_t AddRef() override;
  // Returns the references left; at 0 the object is already deleted and the pointer must not be
  // used again.
  uint32_t Release() override;
  tvapi::IAPIObject* QueryInterface(tvapi::IAPIObjectIID iid) override;

  void SetEmbedFonts(bool value) override;
  bool GetEmbedFonts() override;
  void SetGrayScale(bool value) override;
  bool GetGrayScale() override;
  void SetResolution(int value) override;
  int GetResolution() override;
  void SetScale(double value) override;
  double GetScale() override;
  void SetColorType(int value) override;
  int GetColorType() override;
  void SetOnlyThinLine(bool value) override;
  bool GetOnlyThinLine() override;
  void SetMultiPageOutput(bool value) override;
  bool GetMultiPageOutput() override;
  void SetPageRange(int value) override;
  int GetPageRange() override;
  void SetPageRangeStr(std::wstring value) override;
  std::wstring GetPageRangeStr() override;
  void SetPageOddEven(int value) override;
  int GetPageOddEven() override;
  void SetUserFormat(bool value) override;
  bool GetUserFormat() override;
  void SetHorizontOrientation(bool value) override;
  bool GetHorizontOrientation() override;
  void SetISOid(int value) override;
  int GetISOid() override;
  void SetMultipleFormat(int value) override;
  int GetMultipleFormat() override;
  void SetWidthUserSheet(double value) override;
  double GetWidthUserSheet() override;
  void SetHeightUserSheet(double value) override;
  double GetHeightUserSheet() override;
  void SetDrawQuality(int value) override;
  int GetDrawQuality() override;
  // Counts instead of switching: two calls with true need two with false before GetFilterDisable
  // returns false.
  void SetFilterDisable(bool value) override;
  bool GetFilterDisable() override;
  void SetFilterFlags(int value) override;
  int GetFilterFlags() override;
  // Styles whose indices differ by a multiple of 32 share a bit and are selected together.
  void SetFilterStyles(int mask) override;
  int GetFilterStyles() override;
  void SetCutByFormat(bool value) override;
  bool GetCutByFormat() override;
  void SetPdfAFormat(int value) override;
  int GetPdfAFormat() override;

  // The count, for tests of the lifecycle.
  uint32_t UseCount() const { return m_useCount; }
  static bool Exists() { return m_param != nullptr; }

 private:
  APIPdfExportParam() = default;
  // Private like the constructor, so holders of this type can neither create nor delete the object
  // directly; GetParam and Release do that.
  ~APIPdfExportParam() override = default;

  // Starts at 1 to count the reference of the handle that GetParam returns on creation.
  uint32_t m_useCount = 1;
  // Not a counted reference: it points at the living object, and Release sets it back to null.
  static APIPdfExportParam* m_param;
};
