/*
 * Wraps the plug-in's converter in one shared object that Tarven can count and query, and passes
 * the conversion calls straight through. GetConverter makes or reuses the wrapper held in the
 * static pointer. The last Release clears that pointer and deletes the wrapper, so a later
 * GetConverter builds a new one.
 */
#include "ACADApp/ACADLibConverter.h"

#include <cstring>

ACADLibConverter* ACADLibConverter::m_libConverter = nullptr;

ACADLibConverter* ACADLibConverter::GetConverter(IACADConverter& converter) {
  // While a wrapper exists, the converter argument is not looked at.
  if (m_libConverter) {
    m_libConverter->AddRef();
    return m_libConverter;
  }
  m_libConverter = new ACADLibConverter(converter);
  return m_libConverter;
}

ACADLibConverter::ACADLibConverter(IACADConverter& converter) : m_converter(&converter) {
  // This reference lasts as long as the wrapper, on top of one per AddRef: after two AddRefs the
  // converter has received three, two returned by Release and the third by the destructor.
  m_converter->AddRef();
}

ACADLibConverter::~ACADLibConverter() { m_converter->Release(); }

uint32_t ACADLibConverter::AddRef() {
  m_converter->AddRef();
  return ++m_useCount;
}

uint32_t ACADLibConverter::Release() {
  // A Release beyond Tarven's references would free the converter while
  // the wrapper still points at it: it changes nothing.
  if (m_useCount == 0)
    return 0;
  m_converter->Release();
  if (--m_useCount != 0)
    return m_useCount;
  ACADLibConverter* self = m_libConverter;
  // Cleared before the delete, so Current() never hands out a dying wrapper.
  m_libConverter = nullptr;
  delete self;
  return 0;
}

tvapi::IAPIObject* ACADLibConverter::QueryInterface(tvapi::IAPIObjectIID iid) {
  if (std::memcmp(iid.id, tvapi::IID_ILibraryObject.id, 36) == 0 ||
      std::memcmp(iid.id, tvapi::IID_ILibraryConverter.id, 36) == 0)
    return this;
  return nullptr;
}

tvapi::IAPIObjectPtr ACADLibConverter::GetConverterParameters(int command) {
  return m_converter->GetConverterParameters(command);
}

bool ACADLibConverter::CanUnloadLibrary() { return m_converter->CanUnloadLibrary(); }

std::wstring ACADLibConverter::GetFilter(int docType, bool saveAs, int& command) {
  return m_converter->GetFilter(docType, saveAs, command);
}

int ACADLibConverter::Convert(const std::wstring& inputFile, const std::wstring& outfile,
                              int command, bool showParam) {
  return m_converter->Convert(inputFile, outfile, command, showParam);
}

bool ACADLibConverter::VisualEditConvertParam(tvapi::WindowHandle parentHwnd, int command) {
  return m_converter->VisualEditConvertParam(parentHwnd, command);
}

void* ACADLibConverter::GetCOMConverterParameters(int command) {
  return m_converter->GetLegacyConverterParameters(command);
}
