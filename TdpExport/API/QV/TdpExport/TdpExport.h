// Explodes a tdp library into a folder by running Tarven's invisible
// automation program.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

enum TdpExportResult : std::uint16_t {
  Success = 0,                    // the program ended well and the folder is there
  UnknownError = 1,               // an unexpected exception
  TvInvisibleNotRegistered = 2,   // the program's path came out empty
  TvInvisibleNotFound = 3,        // nothing lies at the program's path
  TvInvisibleStartFailure = 4,    // the program could not be started with these paths
  TvInvisibleFail = 5,            // it failed, hung, or left no folder
  TargetFolderAlreadyExists = 6,  // nothing was done
};

// Tarven's programs lie in a folder fixed at build time.
QString GetRegistredTarvenPath(bool visible);
QString GetTarvenPath();
QString GetTarvenInvisiblePath();

TdpExportResult TdpExport(const QString& sourceFullFileName, const QString& targetPathname);

// Long enough for a large library; a program that runs longer is taken for hung.
inline constexpr int kTdpExportTimeoutMs = 30 * 60 * 1000;

// The export with the program found by `locateProgram` and a time limit of
// its own; TdpExport runs it with Tarven's invisible program.
TdpExportResult TdpExportWith(const std::function<QString()>& locateProgram,
                              const QString& sourceFullFileName, const QString& targetPathname,
                              int timeoutMs);
