#include "ACADRead/Rdxfutil.h"

#include "ACADApp/ModuleInstance.h"
#include "ACADRead/LUtils.h"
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
    if (!LU_CombineTextWithFormat(format, std::to_wstring(number), line))
      line = format + L" " + std::to_wstring(number);
    text += kSeparator + line;
  }
  LibCECoreFunc::Error(text);
}

bool RU_StorePrimitive::QueryInterface(int numInterface, void** ifc) {
  if (!ifc)
    return false;
  switch (numInterface) {
    case 6:
      *ifc = static_cast<ACADIFC_StorePrimitive*>(this);
      ExtAddRef();
      return true;
    case 1:
    case 5:
      if (m_reader)
        return m_reader->QueryInterface(numInterface, ifc);
      break;
    default:
      break;
  }
  *ifc = nullptr;
  return false;
}
