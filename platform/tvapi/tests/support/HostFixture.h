// Every test starts from a host just started, in a folder of its own that
// TVHOST_ROOT names.
#pragma once

#include <tvapi/tvapi.h>
#include <tvhost/Host.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tvtest {

// Resets the host before and after each test, so no document or setting passes from one to the
// next. A derived fixture that overrides SetUp must call this one first.
class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tvhost::Reset();
    std::string pattern = (std::filesystem::temp_directory_path() / "tvapi-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs the string's own writable buffer.
    // On failure the assertion leaves SetUp before folder_ is set.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    ::setenv("TVHOST_ROOT", (folder_ / "root").c_str(), 1);
  }
  void TearDown() override {
    // The host is reset while its folder and variables are still there. TVHOST_RESOURCES is not
    // set here but is cleared for tests that set it.
    tvhost::Reset();
    ::unsetenv("TVHOST_ROOT");
    ::unsetenv("TVHOST_RESOURCES");
    std::error_code ignored;
    // With an error code the removal does not throw, so a folder left behind fails no test.
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }
  std::wstring wpath(const std::string& name) const { return (folder_ / name).wstring(); }

  // Reads the bytes unchanged; a file that cannot be opened gives an empty string.
  static std::string read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Replaces what the file held. The temporary stream closes at the end of the statement, so the
  // text can be read back at once.
  static void write(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }

  static tvapi::IApplication& app() { return *GetTarvenApplication(); }

  // A new document of the type, visible.
  static tvapi::ITarvenDocumentPtr newDocument(tvapi::DocumentTypeEnum type) {
    return app().GetDocuments()->Add(type, true);
  }
  static tvapi::IViewsPtr viewsOf(const tvapi::ITarvenDocumentPtr& document) {
    // The conversion gives null for a document without the 2D interface, and the answer is then
    // null as well.
    tvapi::ITarvenDocument2DPtr document2D(document);
    return document2D ? document2D->GetViewsAndLayersManager()->GetViews() : nullptr;
  }

  // The lines of the log since the last call.
  static std::vector<std::string> events() { return tvhost::TakeEvents(); }

 private:
  std::filesystem::path folder_;
};

}  // namespace tvtest
