/*
 * Fills the list of source paths in the constructor and hands them out one by one through Next,
 * which returns an empty string at the end. A name preset in Tarven wins; the choice dialog opens
 * when there is none. Several chosen files are checked against their targets before the first is
 * handed out, so the user answers all questions up front.
 */
#include "ACADRead/ImpFileContainer.h"

#include "ACADRead/LUtils.h"
#include "ImpResource.h"
#include "LibFunc/LibCECoreFunc.h"

#include <tarven/MessageBox.h>
#include <tarven/Resources.h>

namespace {

constexpr unsigned FILTR_READ_DXF = 692;
constexpr unsigned FILTR_READ_DWG1 = 701;
constexpr unsigned ST_MESSAGE = 525;
constexpr unsigned kWarningFlags = 48;

const std::wstring& maskOf(ACAD_Format format) {
  static const std::wstring dxf = L"*.dxf";
  static const std::wstring dwg = L"*.dwg";
  static const std::wstring any = L"*.*";
  return format == fmtDXF ? dxf : format == fmtDWG ? dwg : any;
}

}  // namespace

ImpFileContainer::ImpFileContainer(ACAD_Format fmtFile, const std::wstring& targetExt) : m_targetExt(targetExt) {
  Fill(fmtFile);
}

bool ImpFileContainer::Fill(ACAD_Format fmtFile) {
  bool result = false;
  std::wstring named;
  // The call with size 0 asks for the length, the second fetches the name.
  const int length = LibCECoreFunc::OtherFormatFileName(named, 0);
  if (length != 0) {
    LibCECoreFunc::OtherFormatFileName(named, unsigned(length + 1));
    m_arrStr.push_back(named);
    result = true;
  } else {
    const std::wstring title = ItResId(fmtFile == fmtDXF ? FILTR_READ_DXF : FILTR_READ_DWG1, ModuleInstance()).str();
    if (LibCECoreFunc::ChoiceFiles(m_arrStr, maskOf(fmtFile), title, false)) {
      // A single file, or a run without a target extension, is taken without a question here, and
      // the checked flag stays false.
      if (m_arrStr.size() < 2 || m_targetExt.empty()) {
        result = !m_arrStr.empty();
      } else {
        // The index moves on only past a kept file, since erasing shifts the next one into its
        // place: of three files with the second refused, the third is checked at index 1.
        for (std::size_t i = 0; i < m_arrStr.size();) {
          std::wstring target = m_arrStr[i];
          LU_ConvertFileNameToDesired(target, m_targetExt);
          if (LU_ChevkExistedFileFoReWrite(target))
            ++i;
          else
            m_arrStr.erase(m_arrStr.begin() + std::ptrdiff_t(i));
        }
        m_filesСhecked = true;
        result = !m_arrStr.empty();
        if (!result)
          SysMessageBoxIdRes(ST_MESSAGE, ModuleInstance(), kWarningFlags, nullptr);
      }
    }
  }
  LibCECoreFunc::SetNullOtherAndSaveFileNames();
  // On failure the index and count stay as they were; in a new container that is -1 and 0, so Next
  // returns empty.
  if (result) {
    m_nIndex = -1;
    m_nFileCnt = int(m_arrStr.size());
  }
  return result;
}

std::wstring ImpFileContainer::Next() {
  if (m_nIndex < m_nFileCnt - 1) {
    ++m_nIndex;
    m_szCurrFile = m_arrStr[std::size_t(m_nIndex)];
    return m_szCurrFile;
  }
  m_szCurrFile.clear();
  return std::wstring();
}

void ImpFileContainer::Reset() {
  m_arrStr.clear();
  m_nIndex = -1;
  m_nFileCnt = 0;
}
