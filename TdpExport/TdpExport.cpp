#include "QV/TdpExport/TdpExport.h"

#include "QV/TdpExport/CommandLine.h"
#include "QV/TdpExport/MyAppException.h"

#include <QFileInfo>
#include <QProcess>

namespace {

constexpr int kTarvenVersion = 25;
const char kVisibleProgram[] = "tTarven";
const char kInvisibleProgram[] = "tvinvisible";

const char kAutomationSwitch[] = "Automation";
const char kExplodeArgument[] = "EXPLODE_TDP";
const QChar kPathsDelimiter = QLatin1Char('|');

// A program that has not started by then will not start.
constexpr int kStartTimeoutMs = 60 * 1000;
constexpr int kKillWaitMs = 10 * 1000;

// '|' parts the two paths inside one value and '"' would end the quoted
// value of the line's text form: a path with either cannot be passed.
bool CannotBePassed(const QString& path) {
  return path.contains(kPathsDelimiter) || path.contains(QLatin1Char('"'));
}

// Runs the program with its arguments as a list (no shell sees them); true
// when it ended by itself with status 0 within the limit.
bool Run(const CommandLine& line, int timeoutMs) {
  QProcess process;
  process.setProgram(line.GetAppFullFilename());
  process.setArguments(line.GetArguments());
  // Output that nobody reads must not fill a pipe and stall the program.
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start();
  if (!process.waitForStarted(kStartTimeoutMs)) {
    const auto error = static_cast<std::uint32_t>(process.error());
    const QString text = process.errorString() + QLatin1Char(' ') + GetLastSysErrorMessageText(error);
    process.kill();
    process.waitForFinished(kKillWaitMs);
    throw MyAppException(error, text);
  }
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished(kKillWaitMs);
    return false;
  }
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace

QString GetRegistredTarvenPath(bool visible) {
  return QString::fromUtf8(QV_TARVEN_PROGRAM_TEMPLATE)
      .arg(QString::number(kTarvenVersion),
           QString::fromLatin1(visible ? kVisibleProgram : kInvisibleProgram));
}

QString GetTarvenPath() {
  return GetRegistredTarvenPath(true);
}

QString GetTarvenInvisiblePath() {
  return GetRegistredTarvenPath(false);
}

TdpExportResult TdpExport(const QString& sourceFullFileName, const QString& targetPathname) {
  return TdpExportWith(GetTarvenInvisiblePath, sourceFullFileName, targetPathname,
                       kTdpExportTimeoutMs);
}

TdpExportResult TdpExportWith(const std::function<QString()>& locateProgram,
                              const QString& sourceFullFileName, const QString& targetPathname,
                              int timeoutMs) {
  try {
    if (QFileInfo::exists(targetPathname))
      return TargetFolderAlreadyExists;
    const QString program = locateProgram();
    if (program.isEmpty())
      return TvInvisibleNotRegistered;
    if (!QFileInfo::exists(program))
      return TvInvisibleNotFound;
    if (CannotBePassed(sourceFullFileName) || CannotBePassed(targetPathname))
      return TvInvisibleStartFailure;
    CommandLine line;
    line.SetAppFullFilename(program);
    line.AppendArgument(QString::fromLatin1(kAutomationSwitch));
    line.AppendArgument(QString::fromLatin1(kExplodeArgument), sourceFullFileName, targetPathname,
                        kPathsDelimiter);
    bool ended = false;
    try {
      ended = Run(line, timeoutMs);
    } catch (const MyAppException&) {
      return TvInvisibleStartFailure;
    }
    // The folder alone does not tell: a failed run may leave part of it.
    return ended && QFileInfo::exists(targetPathname) ? Success : TvInvisibleFail;
  } catch (...) {
    return UnknownError;
  }
}
