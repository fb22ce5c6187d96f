#include "HelpCaller.h"

#include "EditorPaths.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QUrl>
#include <QXmlStreamReader>

#include <system_error>

namespace {

constexpr int kProductVersion = 25;
const QString kPort = QStringLiteral("8100");
const QString kPortArgument = QStringLiteral("-p=%1");
const QString kLocalHost = QStringLiteral("localhost");
const QString kHttp = QStringLiteral("http");
const char kProgramDataVariable[] = "ProgramData";
const QString kHelpServerFolder = QStringLiteral("HelpServer");
const QString kHelpServerSettings = QStringLiteral("config.xml");
const QString kSettingsRoot = QStringLiteral("settings");
const QString kOnlineHelp = QStringLiteral("onlineHelp");
const QString kOnline = QStringLiteral("true");
const QString kLanguageFile = QStringLiteral("/.config/veldo/TARVEN-3D/%1/UI_Language.config");
const QString kLanguageElement = QStringLiteral("language");
const QString kHelpFolder = QStringLiteral("Help");
const QString kArchiveName = QStringLiteral("%1_%2.zip");
const wchar_t kStartPage[] = L"index.html";

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

QString ProductVersion() {
  return QString::number(kProductVersion);
}

}  // namespace

std::filesystem::path GetHelpServerPath(const std::wstring& /*organization*/) {
  return PathOf(QStringLiteral(QV_HELP_SERVER_PATH));
}

QString GetLocaleFromConfigFile() {
  QFile file(QDir::homePath() + kLanguageFile.arg(ProductVersion()));
  if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
      reader.readNext();
      if (reader.isStartElement() && reader.name() == kLanguageElement) {
        const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
        if (!reader.hasError())
          return text;
      }
    }
  }
  return QLocale::system().name().replace(QLatin1Char('_'), QLatin1Char('-'));
}

bool GoToUrl(std::wstring_view url) {
  QString text = QString::fromWCharArray(url.data(), qsizetype(url.size()));
  text.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return QDesktopServices::openUrl(QUrl(text, QUrl::TolerantMode));
}

HelpInstallation DefaultHelpInstallation(const std::wstring& organization) {
  return {GetHelpServerPath(organization),
          PathOf(QCoreApplication::applicationDirPath()) / PathOf(kHelpFolder)};
}

HelpCaller::HelpCaller(const std::wstring& applicationName, const std::wstring& organizationName,
                       const std::wstring& pathToServer)
    : HelpCaller(applicationName, organizationName, pathToServer,
                 DefaultHelpInstallation(organizationName)) {}

HelpCaller::HelpCaller(const std::wstring& applicationName, const std::wstring& organizationName,
                       const std::wstring& pathToServer, HelpInstallation installation)
    : m_pathToServer(pathToServer),
      m_applicationName(applicationName),
      m_organization(organizationName),
      m_onlineRoot(pathToServer),
      m_installation(std::move(installation)) {}

HelpCaller::~HelpCaller() = default;

void HelpCaller::InitLocalServerPath() {
  m_pathToServer = WideOf(m_installation.serverProgram);
}

void HelpCaller::UpdateParams() {
  QString settingsPath;
  const QString programData =
      QDir::fromNativeSeparators(QString::fromLocal8Bit(qgetenv(kProgramDataVariable)));
  if (!programData.isEmpty()) {
    const QString folder = programData + QLatin1Char('/') +
                           QString::fromStdWString(m_organization) + QLatin1Char('/') +
                           kHelpServerFolder;
    QDir().mkpath(folder);
    settingsPath = folder + QLatin1Char('/') + kHelpServerSettings;
  }
  // No setting (no variable, no file, bad XML, another root) means online.
  bool online = true;
  QFile file(settingsPath);
  QDomDocument doc;
  if (!settingsPath.isEmpty() && file.open(QIODevice::ReadOnly | QIODevice::Text) &&
      doc.setContent(&file) && doc.documentElement().tagName() == kSettingsRoot) {
    const QDomElement choice =
        doc.documentElement().elementsByTagName(kOnlineHelp).item(0).toElement();
    const QString text = choice.isNull() ? QString() : choice.text();
    if (!text.isEmpty())
      online = text == kOnline;
  }
  m_isHelpOnline = online;
  m_port = kPort.toStdWString();
}

bool HelpCaller::CheckHelpFilesExist() {
  if (m_isHelpOnline)
    return true;
  return Exists(m_installation.serverProgram) && Exists(GetPathToHelp());
}

bool HelpCaller::Connect() {
  UpdateParams();
  bool ready = true;
  if (!m_isHelpOnline) {
    InitLocalServerPath();
    ready = Exists(PathOf(m_pathToServer));
  }
  return ready && CheckHelpFilesExist();
}

std::filesystem::path HelpCaller::GetLibHelpRootUrl() {
  return PathOf(m_onlineRoot) / PathOf(m_applicationName) / PathOf(ProductVersion()) /
         PathOf(GetLocaleFromConfigFile());
}

std::filesystem::path HelpCaller::GetPathToHelp() {
  return m_installation.helpFolder /
         PathOf(kArchiveName.arg(QString::fromStdWString(m_applicationName), GetLocaleFromConfigFile()));
}

void HelpCaller::Call(std::wstring_view page) {
  if (m_isHelpOnline) {
    const std::filesystem::path url = GetLibHelpRootUrl() / PathOf(page);
    if (GoToUrl(WideOf(url)))
      return;
  }
  CallThroughLocalServer(page);
}

void HelpCaller::Call() {
  if (Connect())
    Call(kStartPage);
}

void HelpCaller::CallThroughLocalServer(std::wstring_view page) {
  const QString server = TextOf(m_installation.serverProgram);
  const QString port = QString::fromStdWString(m_port);
  if (!QProcess::startDetached(server, {kPortArgument.arg(port)}, QString()))
    return;
  QUrl url;
  url.setScheme(kHttp);
  url.setHost(kLocalHost);
  url.setPort(port.toInt());
  url.setPath(QLatin1Char('/') +
              QStringList({QString::fromStdWString(m_applicationName), ProductVersion(),
                           GetLocaleFromConfigFile(),
                           QString::fromWCharArray(page.data(), qsizetype(page.size()))})
                  .join(QLatin1Char('/')));
  GoToUrl(url.toString().toStdWString());
}

HelpCaller& GetHelpCaller(const std::wstring& applicationName,
                          const std::wstring& organizationName,
                          const std::wstring& pathToServer) {
  static HelpCaller caller(applicationName, organizationName, pathToServer);
  return caller;
}
