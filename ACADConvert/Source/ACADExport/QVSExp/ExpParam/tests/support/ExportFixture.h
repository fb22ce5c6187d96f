// Every test starts from a host just started, in a folder of its own that
// TVHOST_ROOT names; helpers for the files the export reads and writes.
#pragma once

#include "ExpResource.h"

#include <tarven/Files.h>
#include <tvapi/tvapi.h>
#include <tvhost/Host.h>
#include <tvhost/ScratchRoot.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace exptest {

namespace fs = std::filesystem;

class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tvhost::Reset();
    root_.emplace("qvsexport");
    folder_ = root_->folder();
  }
  void TearDown() override {
    tvhost::Reset();
    root_.reset();
  }

  fs::path path(const std::string& name) const { return folder_ / name; }
  std::wstring wpath(const std::string& name) const { return path(name).wstring(); }
  // The configuration folder, made by the host when first asked.
  static fs::path configFolder() { return fs::path(std::getenv("TVHOST_ROOT")) / "config"; }
  // The file of a text id in the configuration folder (the host's text is the file's name).
  static fs::path configFile(unsigned id) {
    const std::wstring name = ItResId(id, ModuleInstance()).str();
    fs::create_directories(configFolder());
    return configFolder() / fs::path(name);
  }
  static std::wstring text(unsigned id) { return ItResId(id, ModuleInstance()).str(); }

  static void writeBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  static std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // A UTF-16LE file with its byte-order mark, as text.
  static std::wstring readUtf16(const fs::path& file) {
    const std::string bytes = readBytes(file);
    std::wstring out;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
      out += wchar_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8));
    return out;
  }
  // What xmllint answers for the file: 0 when it takes it.
  static int xmllint(const fs::path& file) {
    return std::system((std::string(QV_XMLLINT) + " --noout '" + file.string() + "' 2>/dev/null").c_str());
  }

 private:
  std::optional<tvhost::ScratchRoot> root_;
  fs::path folder_;
};

}  // namespace exptest
