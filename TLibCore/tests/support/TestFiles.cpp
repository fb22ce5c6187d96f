#include "support/TestFiles.h"

#include "QV/TLibCore/Converters.h"
#include "QV/TLibCore/FileSystem.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace tlibtest {

TempDir::TempDir() {
  m_path = fs::temp_directory_path() / FileSystem::RandomName("tlibtest-%%%%-%%%%-%%%%");
  fs::create_directories(m_path);
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(m_path, ec);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good()) << path;
}

std::string Utf16Le(const std::string& utf8) {
  std::string bytes = "\xFF\xFE";
  for (wchar_t ch : Converters::FromUtf8(utf8.c_str(), utf8.size())) {
    auto unit = [&bytes](unsigned value) {
      bytes += static_cast<char>(value & 0xFF);
      bytes += static_cast<char>(value >> 8);
    };
    const auto cp = static_cast<unsigned>(ch);
    if (cp >= 0x10000) {
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      unit(cp);
    }
  }
  return bytes;
}

void MakeZip(const fs::path& path, const std::vector<RawEntry>& entries) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr) << path;
  for (const RawEntry& entry : entries) {
    zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
    ASSERT_NE(source, nullptr);
    const zip_int64_t index =
        zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0) << entry.name;
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                             entry.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
  }
  ASSERT_EQ(zip_close(archive), 0) << path;
}

std::vector<std::string> ZipEntryNames(const fs::path& path) {
  std::vector<std::string> names;
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!archive)
    return names;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i)
    names.emplace_back(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
  zip_discard(archive);
  return names;
}

std::string ZipEntryBytes(const fs::path& path, const std::string& name) {
  std::string bytes;
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!archive)
    return bytes;
  if (zip_file_t* entry = zip_fopen(archive, name.c_str(), 0)) {
    char chunk[4096];
    zip_int64_t got = 0;
    while ((got = zip_fread(entry, chunk, sizeof(chunk))) > 0)
      bytes.append(chunk, static_cast<std::size_t>(got));
    zip_fclose(entry);
  }
  zip_discard(archive);
  return bytes;
}

void DamageFile(const fs::path& path, const std::string& marker) {
  std::string bytes = ReadFile(path);
  const std::size_t at = bytes.find(marker);
  ASSERT_NE(at, std::string::npos) << "marker not in " << path;
  bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
  WriteFile(path, bytes);
}

bool HasForm(const std::string& text, const std::string& form) {
  if (text.size() != form.size())
    return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    const bool hex = (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f');
    const bool fits = form[i] == '#'   ? hex
                      : form[i] == '?' ? std::strchr("89ab", ch) != nullptr && ch != '\0'
                                       : ch == form[i];
    if (!fits)
      return false;
  }
  return true;
}

std::string CaseName(const std::string& label) {
  std::string name = label;
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch)))
      ch = '_';
  }
  return name;
}

ProgramRun RunProgram(const std::vector<std::string>& arguments) {
  ProgramRun run;
  int pipeEnds[2];
  if (arguments.empty() || ::pipe(pipeEnds) != 0)
    return run;
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipeEnds[1], STDOUT_FILENO);
    ::dup2(pipeEnds[1], STDERR_FILENO);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    std::vector<char*> argv;
    for (const std::string& a : arguments)
      argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  char buffer[4096];
  ssize_t got = 0;
  while ((got = ::read(pipeEnds[0], buffer, sizeof(buffer))) > 0)
    run.output.append(buffer, static_cast<std::size_t>(got));
  ::close(pipeEnds[0]);
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
    run.status = WEXITSTATUS(status);
  return run;
}

}  // namespace tlibtest
