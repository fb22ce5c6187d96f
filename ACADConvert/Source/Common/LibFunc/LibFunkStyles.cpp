#include "LibFunc/LibFunk.h"

#include "TAPI/TAPILoader.h"

namespace LibFunc {
namespace {

enum class Kind { Curve, Hatch, Text };

tvapi::IStylesPtr collectionOf(const tvapi::IStylesManagerPtr& manager, Kind kind) {
  if (!manager)
    return nullptr;
  switch (kind) {
    case Kind::Curve:
      return manager->GetCurveStyles();
    case Kind::Hatch:
      return manager->GetHatchStyles();
    case Kind::Text:
      return manager->GetTextStyles();
  }
  return nullptr;
}

tvapi::IStylesManagerPtr appManager() {
  tvapi::IApplication* application = TAPILoader::instance()->GetTApp();
  return application ? application->GetStylesManager() : nullptr;
}

tvapi::IStylesManagerPtr userManager() {
  return tvapi::IStylesManagerPtr(Doc2DDispatcher::GetDocDisp().GetCurDoc());
}

template <class I>
tvapi::SmartPtr<I> styleOf(const tvapi::IStylesManagerPtr& manager, Kind kind, int32_t number) {
  tvapi::IStylesPtr styles = collectionOf(manager, kind);
  return styles ? tvapi::SmartPtr<I>(styles->GetStyle(number)) : nullptr;
}

template <class I>
tvapi::SmartPtr<I> either(Kind kind, int32_t number) {
  // An application style hides a document style of the same number.
  if (auto style = styleOf<I>(appManager(), kind, number))
    return style;
  return styleOf<I>(userManager(), kind, number);
}

template <class I>
tvapi::SmartPtr<I> addUser(Kind kind) {
  tvapi::IStylesPtr styles = collectionOf(userManager(), kind);
  return styles ? tvapi::SmartPtr<I>(styles->Add()) : nullptr;
}

}  // namespace

tvapi::ICurveStylePtr GetAppCurveStyle(int32_t n) { return styleOf<tvapi::ICurveStyle>(appManager(), Kind::Curve, n); }
tvapi::ICurveStylePtr GetUserCurveStyle(int32_t n) { return styleOf<tvapi::ICurveStyle>(userManager(), Kind::Curve, n); }
tvapi::ICurveStylePtr GetCurveStyle(int32_t n) { return either<tvapi::ICurveStyle>(Kind::Curve, n); }
tvapi::ICurveStylePtr AddUserCurveStyle() { return addUser<tvapi::ICurveStyle>(Kind::Curve); }

tvapi::IHatchStylePtr GetAppHatchStyle(int32_t n) { return styleOf<tvapi::IHatchStyle>(appManager(), Kind::Hatch, n); }
tvapi::IHatchStylePtr GetUserHatchStyle(int32_t n) { return styleOf<tvapi::IHatchStyle>(userManager(), Kind::Hatch, n); }
tvapi::IHatchStylePtr GetHatchStyle(int32_t n) { return either<tvapi::IHatchStyle>(Kind::Hatch, n); }
tvapi::IHatchStylePtr AddUserHatchStyle() { return addUser<tvapi::IHatchStyle>(Kind::Hatch); }

namespace {

// Where a hatch keeps the pattern it has no style of.
constexpr const wchar_t* kPatternStorage = L"DWG hatch pattern";
constexpr const wchar_t* kPatternValue = L"name";

tvapi::IUserDataStoragePtr patternStorage(const tvapi::ITarvenAPIObjectPtr& hatch) {
  tvapi::IUserDataStoragesMngPtr manager(Doc2DDispatcher::GetDocDisp().GetCurDoc());
  tvapi::IUserDataStoragesPtr storages = manager && hatch ? manager->GetUserDataStorages(hatch) : nullptr;
  return storages ? storages->GetStorage(kPatternStorage) : nullptr;
}

}  // namespace

bool SetHatchPatternName(const tvapi::ITarvenAPIObjectPtr& hatch, const std::wstring& pattern) {
  tvapi::IUserDataStoragePtr storage = patternStorage(hatch);
  return storage && storage->Add(std::wstring(), tvapi::StorageValue(pattern), kPatternValue);
}

std::wstring GetHatchPatternName(const tvapi::ITarvenAPIObjectPtr& hatch) {
  tvapi::IUserDataStoragePtr storage = patternStorage(hatch);
  for (std::size_t i = 0; storage && i < storage->GetCount(); ++i)
    if (storage->GetValueName(i) == kPatternValue)
      return storage->GetValue(i).GetText();
  return std::wstring();
}

tvapi::ITextStylePtr GetAppTextStyleByApiId(int32_t n) { return styleOf<tvapi::ITextStyle>(appManager(), Kind::Text, n); }
tvapi::ITextStylePtr GetUserTextStyleByApiId(int32_t n) { return styleOf<tvapi::ITextStyle>(userManager(), Kind::Text, n); }
tvapi::ITextStylePtr GetTextStyle(int32_t n) { return either<tvapi::ITextStyle>(Kind::Text, n); }
tvapi::ITextStylePtr AddUserTextStyle() { return addUser<tvapi::ITextStyle>(Kind::Text); }

int32_t AddUserTextStyle(const tvapi::ITextFontPtr& ptrFont, const std::wstring& styleName) {
  tvapi::ITextStylePtr style = AddUserTextStyle();
  if (!style)
    return -1;
  tvapi::ITextFontPtr font = style->GetFont();
  if (!font)
    return -1;
  if (ptrFont) {
    font->SetHeight(ptrFont->GetHeight());
    font->SetWidthFactor(ptrFont->GetWidthFactor());
    font->SetBold(ptrFont->GetBold());
    font->SetItalic(ptrFont->GetItalic());
    font->SetUnderline(ptrFont->GetUnderline());
    font->SetName(ptrFont->GetName());
  }
  style->SetName(styleName);
  style->Update();
  return style->GetNumber();
}

}  // namespace LibFunc
