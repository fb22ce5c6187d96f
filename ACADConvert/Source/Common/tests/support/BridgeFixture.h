// Every test starts from a host just started, in a folder of its own that
// TVHOST_ROOT names, with the document dispatcher's stacks empty.
#pragma once

#include "LibFunc/LibFunk.h"

#include <tvapi/tvapi.h>
#include <tvhost/Host.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace bridgetest {

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tvhost::Reset();
    std::string pattern = (std::filesystem::temp_directory_path() / "acadcommon-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    ::setenv("TVHOST_ROOT", (folder_ / "root").c_str(), 1);
  }
  void TearDown() override {
    auto& disp = LibFunc::Doc2DDispatcher::GetDocDisp();
    while (disp.ListDepth() || disp.DocDepth())
      disp.Reset();
    tvhost::Reset();
    ::unsetenv("TVHOST_ROOT");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::wstring wpath(const std::string& name) const { return (folder_ / name).wstring(); }
  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  static tvapi::IApplication& app() { return *GetTarvenApplication(); }
  static tvapi::ITarvenDocumentPtr newDocument(tvapi::DocumentTypeEnum type, bool visible = true) {
    return app().GetDocuments()->Add(type, visible);
  }
  // The log since the last call.
  static std::vector<std::string> events() { return tvhost::TakeEvents(); }
  static LibFunc::Doc2DDispatcher& disp() { return LibFunc::Doc2DDispatcher::GetDocDisp(); }

 private:
  std::filesystem::path folder_;
};

using Events = std::vector<std::string>;

}  // namespace bridgetest
