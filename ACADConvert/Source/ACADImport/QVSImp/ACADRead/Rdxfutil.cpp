/*
 * Reports import errors to the user, tells whether a document of a given file name is open, and
 * gives the text store its construction, interface lookup and reference counting. With an owner,
 * the store passes its counting and the base and transform interfaces on to it; without one, it
 * counts for itself and deletes itself at the last release. Construction takes the data and tuning
 * faces from the owner, and Init turns the tuning into settings and resets the item state.
 */
#include "ACADRead/Rdxfutil.h"

#include "ACADApp/ModuleInstance.h"
#include "ACADRead/LUtils.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "ACADRead/ifc/ITuning.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <tarven/Resources.h>

namespace {

constexpr unsigned kNumberFormatId = 732;  // ST_READ_NUM_STR
constexpr const wchar_t* kSeparator = L"\n";

}  // namespace

bool IsOpen(const std::wstring& name) {
  if (name.empty())
    return false;
  tvapi::ITarvenDocumentPtr document = LibFunc::FindDocument(name);
  return document && document->GetFileName() == name;
}

void RU_ErrorDXF(unsigned resourceId, const std::wstring& fileName, int number) {
  std::wstring text = ItResId(resourceId, ModuleInstance()).str();
  if (!fileName.empty())
    text += kSeparator + fileName;
  if (number >= 0) {
    std::wstring line;
    const std::wstring format = ItResId(kNumberFormatId, ModuleInstance()).str();
    // When the number cannot be put into the format, it still reaches the user: 12 is shown as the
    // format text, a space and "12".
    if (!LU_CombineTextWithFormat(format, std::to_wstring(number), line))
      line = format + L" " + std::to_wstring(number);
    text += kSeparator + line;
  }
  LibCECoreFunc::Error(text);
}

// ------------------------------------------------------------ the store object

namespace {

constexpr int kBaseInterface = 1;
constexpr int kDataInterface = 4;
constexpr int kTransformInterface = 5;
constexpr int kStoreInterface = 6;
constexpr int kTuningInterface = 7;

}  // namespace

RU_StorePrimitive::FontMap RU_StorePrimitive::m_fontMap;

RU_StorePrimitive::RU_StorePrimitive(ACADIFC_Unknow* owner) : unknow(owner) {
  if (!unknow)
    return;
  // The owner owns the store: a counted reference back to it would keep
  // both alive for ever, so its data face is held without one.
  if (unknow->QueryInterface(kDataInterface, reinterpret_cast<void**>(&ifc)) && ifc) {
    libtool = ifc->GetLibtool();
    ifc->ExtRelease();
  }
  ACADIFC_Tuning* tuning = nullptr;
  if (unknow->QueryInterface(kTuningInterface, reinterpret_cast<void**>(&tuning)) && tuning) {
    Init(tuning);
    tuning->ExtRelease();
  }
}

RU_StorePrimitive::~RU_StorePrimitive() {
  ifc = nullptr;
  // The map is static, so this empties it for every store, and later lookups ask the import
  // services again.
  m_fontMap.clear();
  m_ptrText.reset();
}

void RU_StorePrimitive::Init(ACADIFC_Tuning* tuning) {
  // Without a tuning the settings keep their values, but the item state below is reset all the
  // same.
  if (tuning) {
    m_bTarvenTextCast = tuning->IsCastToT5Text();
    narrowDxfForRead = tuning->GetWidthKoef();
    koefTextHeightDxfForRead = tuning->GetHeightKoef();
    isConvertToWindows = tuning->IsConvertToWindows();
    m_mirrtextAsFilling = tuning->GetImportTypeObject(ot_mirrorText) == imp_asColorFilling;
  }
  m_textItemPar = TextItemProp();
  m_textItemPar.m_ksu = 0;
  m_textItemParPrev = m_textItemPar;
  m_line.m_txtItems.clear();
}

bool RU_StorePrimitive::QueryInterface(int numInterface, void** out) {
  if (!out)
    return false;
  // The data and tuning interfaces are not passed on: asking the store for 4 or 7 gives null and
  // false, whatever the owner offers.
  switch (numInterface) {
    case kStoreInterface:
      *out = static_cast<ACADIFC_StorePrimitive*>(this);
      ExtAddRef();
      return true;
    case kBaseInterface:
      if (unknow)
        return unknow->QueryInterface(numInterface, out);
      *out = static_cast<ACADIFC_Unknow*>(this);
      ExtAddRef();
      return true;
    case kTransformInterface:
      if (unknow)
        return unknow->QueryInterface(numInterface, out);
      break;
    default:
      break;
  }
  *out = nullptr;
  return false;
}

unsigned RU_StorePrimitive::ExtAddRef() {
  if (unknow)
    return unknow->ExtAddRef();
  return unsigned(++countReference);
}

unsigned RU_StorePrimitive::ExtRelease() {
  if (unknow)
    return unknow->ExtRelease();
  // The count starts at 0, so a release with no matching ExtAddRef ends here and deletes nothing.
  if (countReference < 1)
    return 0;
  if (--countReference == 0) {
    delete this;
    return 0;
  }
  return unsigned(countReference);
}
