// Tarven's stand-in host run as a user runs it, on files: the import of a
// drawing into a Tarven document, its export to DWG or DXF, and the
// engine's own read of a DWG saved again as DXF for an outside reader.
#pragma once

#include <QvOtherUser.h>
#include <QvPython.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace exportcore {

struct HostRun {
  int status = -1;
  std::string log;
};

// tvhost with the arguments, in the host root `root`; its output goes to
// `logFile`. `locale`, when given, is the host's LC_ALL; `otherUser` runs it
// as a user other than root.
inline HostRun runHost(const std::filesystem::path& root, const std::string& arguments,
                       const std::filesystem::path& logFile, const std::string& locale = "",
                       bool otherUser = false) {
  const std::string command = std::string(otherUser ? qvtest::otherUserCommand() : "") + "env TVHOST_ROOT='" + root.string() + "' " +
                              (locale.empty() ? "" : "LC_ALL=" + locale + " ") + "'" + TVHOST_PROGRAM + "' " +
                              arguments + " > '" + logFile.string() + "' 2>&1";
  HostRun result;
  const int raw = std::system(command.c_str());
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(logFile, std::ios::binary);
  result.log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return result;
}

inline HostRun importDrawing(const std::filesystem::path& root, const std::filesystem::path& drawing,
                             const std::filesystem::path& document, const std::filesystem::path& logFile) {
  return runHost(root, "import '" + drawing.string() + "' '" + document.string() + "'", logFile);
}

inline HostRun exportDocument(const std::filesystem::path& root, const std::filesystem::path& document,
                              const std::filesystem::path& target, const std::filesystem::path& logFile,
                              const std::string& locale = "") {
  return runHost(root,
                 "export '" + document.string() + "' '" + target.string() + "' --plugin '" + QVSEXPORT_PLUGIN + "'",
                 logFile, locale);
}

// The engine reads the DWG and writes it as DXF: "save status: eOk" in the
// output when it did.
inline std::string dwgAsDxf(const std::filesystem::path& dwg, const std::filesystem::path& dxf) {
  std::string out;
  qvtest::run(std::string("'") + QVDUMP_PROGRAM + "' '" + dwg.string() + "' --save '" + dxf.string() + "'", &out);
  return out;
}

}  // namespace exportcore
