#include "Converter/PdfExportConverter.h"

#include "Param/APIPdfExportParam.h"
#include "Utils/Convert/PdfConvert.h"
#include "Utils/PdfExportUtils.h"
#include "res/PdfExportRes.h"

#include <QV/Logger/FileName.h>
#include <tarven/Files.h>

#include <cerrno>
#include <exception>

namespace {
// Commands from 1000 on write a model as a bare 3D stream.
constexpr int kFirstStreamCommand = 1000;
}  // namespace

PdfExportConverter* PdfExportConverter::m_converter = nullptr;

PdfExportConverter::Handle PdfExportConverter::GetConverter() {
  if (m_converter)
    m_converter->AddRef();
  else
    m_converter = new PdfExportConverter;
  return Handle(m_converter);
}

uint32_t PdfExportConverter::AddRef() { return ++m_useCount; }

uint32_t PdfExportConverter::Release() {
  if (m_useCount == 0)
    return 0;
  const uint32_t left = --m_useCount;
  if (left == 0) {
    if (m_converter == this)
      m_converter = nullptr;
    delete this;
  }
  return left;
}

tvapi::IAPIObject* PdfExportConverter::QueryInterface(tvapi::IAPIObjectIID iid) {
  if (iid == tvapi::IID_ILibraryConverter || iid == tvapi::IID_IAPIObject)
    return this;
  return nullptr;
}

tvapi::IAPIObjectPtr PdfExportConverter::GetConverterParameters(int) {
  APIPdfExportParam::Handle param = APIPdfExportParam::GetParam();
  return param ? tvapi::IAPIObjectPtr(param->QueryInterface(tvapi::IID_IAPIObject)) : nullptr;
}

std::wstring PdfExportConverter::GetFilter(int, bool, int&) { return {}; }

// A target that cannot be made (a missing folder, a name longer than the
// folder takes, a link into a missing folder), and every error of the
// writer, end as a failure the user is told of: 0, never the 1 of a
// written file.
int PdfExportConverter::Convert(const std::wstring& inputFile, const std::wstring& outFile, int command,
                                bool showParam) {
  const int unwritable = outFile.empty() ? ENOENT : IOSCheckWritableFile(outFile, true, true);
  if (unwritable != 0) {
    PdfExportUtils::LibMessage(PdfRes::ERR_P_FILENOCREATE, PdfRes::kWarningBoxFlags,
                               QVFileName::whyNotSavable(QVFileName::toPath(outFile), unwritable));
    return 0;
  }
  try {
    return PdfConvert(inputFile, outFile, showParam, command < kFirstStreamCommand) ? 1 : 0;
  } catch (const std::exception&) {
    PdfExportUtils::LibMessage(PdfRes::IDS_PDF_ERRORWRITINGDOC, 48);
    return 0;
  }
}

bool PdfExportConverter::VisualEditConvertParam(tvapi::WindowHandle parentHwnd, int) {
  return ShowPropDlg(parentHwnd);
}
