/*
 * Runs a dump writer against a temporary folder and hands back the text it wrote, after xmllint
 * has judged the file. Expected texts are built with the same XML declaration and root element, so
 * a test can compare whole strings. Dump options go the other way: they are written to a temporary
 * config file and loaded into the DbConfig that DbConfig::get() returns, where they outlast the
 * file.
 */
#include <QvXmlFiles.h>

#include <QV/XmlIO/DB2XmlWriter.h>
#include <QV/XmlIO/DbConfig.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace qvtest {
namespace {

// Makes one wchar_t per code point, which needs a 32-bit wchar_t beyond U+FFFF. The bytes E2 82 AC
// give 2, then 0x82, then 0x20AC.
std::wstring widen(const std::string& utf8) {
  std::wstring out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    unsigned code = c;
    int extra = 0;
    if (c >= 0xF0) {
      code = c & 0x07;
      extra = 3;
    } else if (c >= 0xE0) {
      code = c & 0x0F;
      extra = 2;
    } else if (c >= 0xC0) {
      code = c & 0x1F;
      extra = 1;
    }
    ++i;
    for (int k = 0; k < extra && i < utf8.size(); ++k, ++i)
      code = (code << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    out += static_cast<wchar_t>(code);
  }
  return out;
}

// A single quote cannot be escaped inside single quotes, so the text is closed, an escaped quote
// added and the text reopened: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

}  // namespace

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/qvxmlio-XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable, zero-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data()))
    throw std::runtime_error("mkdtemp failed");
  m_path = buffer.data();
}

TempDir::~TempDir() {
  // The error_code form reports failure without throwing, which a destructor must not do.
  std::error_code error;
  std::filesystem::remove_all(m_path, error);
}

std::wstring TempDir::wpath() const { return widen(m_path); }

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

bool exists(const std::string& path) {
  // symlink_status does not follow links, so a dangling link counts as existing.
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

XmllintResult xmllint(const std::string& path) { return xmllint(std::vector<std::string>{path}); }

XmllintResult xmllint(const std::vector<std::string>& paths) {
  XmllintResult result;
  std::string command = "xmllint --noout";
  for (const std::string& path : paths)
    command += " " + shellQuoted(path);
  // popen reads only standard output, and xmllint's complaints go to standard error.
  command += " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    result.output = "cannot run xmllint";
    return result;
  }
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe))
    result.output += buffer;
  const int status = pclose(pipe);
  // A warning with exit status 0 still counts as a refusal.
  result.accepted = status == 0 && result.output.empty();
  return result;
}

std::string writeDocument(const std::function<void(QVDB2XmlWriter&)>& fill) {
  TempDir dir;
  const std::string path = dir.file("dump.xml");
  {
    // The inner block destroys the writer before the file is checked and read.
    QVDB2XmlWriter writer(dir.wpath() + L"/dump.xml", kQvdbDocumentRoot);
    fill(writer);
  }
  const XmllintResult check = xmllint(path);
  EXPECT_TRUE(check.accepted) << check.output;
  return readFile(path);
}

std::string document(const std::string& body) {
  if (body.empty())
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QVDB_DOCUMENT/>\n";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QVDB_DOCUMENT>\n" + body + "</QVDB_DOCUMENT>\n";
}

void loadOptions(const std::string& text) {
  TempDir dir;
  const std::string path = dir.file("config.xml");
  writeFile(path, text);
  // ASSERT_TRUE returns from this function only; the caller carries on after a failed load.
  ASSERT_TRUE(DbConfig::get()->loadFromFile(path.c_str()));
}

ScopedDumpOptions::ScopedDumpOptions(bool writeDefaults, bool writeComments) {
  auto word = [](bool on) { return on ? std::string("true") : std::string("false"); };
  loadOptions("<config><xmlExport writeRoundtrip=\"false\" writeDefaults=\"" + word(writeDefaults) +
              "\" writeComments=\"" + word(writeComments) + "\"/></config>");
}

ScopedDumpOptions::~ScopedDumpOptions() {
  // Sets all three options to false rather than to their earlier values, so an inner scope also
  // ends the outer one's options.
  loadOptions("<config><xmlExport writeRoundtrip=\"false\" writeDefaults=\"false\" writeComments=\"false\"/></config>");
}

}  // namespace qvtest
