// What Tarven's libraries give Tarven: converter objects and the callbacks of
// an application library.
#pragma once

#include <tvapi/Documents.h>

#include <functional>
#include <string>

namespace tvapi {

using WindowHandle = void*;

class ILibraryObject : public IAPIObject {
 public:
  TVAPI_INTERFACE(ILibraryObject)
};
TVAPI_POINTER(ILibraryObject)

// Converts files for Tarven's open and save-as machinery.
class ILibraryConverter : public ILibraryObject {
 public:
  TVAPI_INTERFACE(ILibraryConverter)
  virtual IAPIObjectPtr GetConverterParameters(int command) = 0;
  virtual bool CanUnloadLibrary() = 0;
  virtual std::wstring GetFilter(int docType, bool saveAs, int& command) = 0;
  virtual int Convert(const std::wstring& inputFile, const std::wstring& outfile, int command,
                      bool showParam) = 0;
  virtual bool VisualEditConvertParam(WindowHandle parentHwnd, int command) = 0;
  virtual void* GetCOMConverterParameters(int command) = 0;
};
TVAPI_POINTER(ILibraryConverter)

// What an application library registers when it is loaded
// (LoadTarvenLibrary); Tarven keeps copies of the callbacks.
class ITarvenLibraryActions {
 public:
  using RunCommand = std::function<void(unsigned int command, tvRunCommandModeEnum mode)>;
  using CommandState =
      std::function<void(int command, bool& enable, int& checked, std::wstring& reason)>;
  using TitleId = std::function<int()>;
  using ConverterFactory = std::function<ILibraryConverterPtr()>;

  virtual ~ITarvenLibraryActions() = default;
  virtual void RegisterRunCommand(RunCommand callback) = 0;
  virtual void RegisterCommandState(CommandState callback) = 0;
  virtual void RegisterTitleId(TitleId callback) = 0;
  virtual void RegisterConverter(ConverterFactory callback) = 0;
};

}  // namespace tvapi
