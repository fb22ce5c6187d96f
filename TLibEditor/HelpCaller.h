// Opens the editor's help pages in the user's browser: from the maker's
// online help site, or through the local help server of Tarven's
// installation, as the help server's settings choose.
#pragma once

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

// The local help-server program (the build's QV_HELP_SERVER_PATH); the same
// for every maker.
std::filesystem::path GetHelpServerPath(const std::wstring& organization);
// The "language" of Tarven's language file in the user's home, else the
// system locale's name with dashes ("ru-RU").
QString GetLocaleFromConfigFile();
// Opens the URL (backslashes read as "/") with the desktop's handler.
bool GoToUrl(std::wstring_view url);

// Where the offline help lies: the server program and the folder of the
// help archives.
struct HelpInstallation {
  std::filesystem::path serverProgram;
  std::filesystem::path helpFolder;
};
// The server of the build and the "Help" folder beside the running program.
HelpInstallation DefaultHelpInstallation(const std::wstring& organization);

class HelpCaller {
 public:
  HelpCaller(const std::wstring& applicationName, const std::wstring& organizationName,
             const std::wstring& pathToServer);
  HelpCaller(const std::wstring& applicationName, const std::wstring& organizationName,
             const std::wstring& pathToServer, HelpInstallation installation);
  virtual ~HelpCaller();
  HelpCaller(const HelpCaller&) = delete;
  HelpCaller& operator=(const HelpCaller&) = delete;

  // Reads the settings anew; whether help can be shown (offline: the server
  // and the archive of the help language are installed).
  bool Connect();
  // Opens `page` below the help root; online falls back to the local server.
  void Call(std::wstring_view page);
  // Connect, then the start page.
  virtual void Call();

  bool IsHelpOnline() const { return m_isHelpOnline; }
  void InitLocalServerPath();
  // The online flag from the help server's settings (online without them)
  // and the local server's port.
  void UpdateParams();
  bool CheckHelpFilesExist();
  // The online site's root for this program, version and help language.
  std::filesystem::path GetLibHelpRootUrl();
  // The archive "<application>_<language>.zip" in the help folder.
  std::filesystem::path GetPathToHelp();

 private:
  void CallThroughLocalServer(std::wstring_view page);

  std::wstring m_port;
  // The online root until an offline connection puts the local server's
  // path here. The online root is also kept apart, so that neither ever
  // stands for the other: no URL is started as a program.
  std::wstring m_pathToServer;
  std::wstring m_applicationName;
  std::wstring m_organization;
  bool m_isHelpOnline = false;
  std::wstring m_onlineRoot;
  HelpInstallation m_installation;
};

// The process's help caller, made by the first call from its arguments.
HelpCaller& GetHelpCaller(const std::wstring& applicationName,
                          const std::wstring& organizationName,
                          const std::wstring& pathToServer);
