// An output library with one page, and what its page holds.
#pragma once

#include "Utils/PdfOutLibraryPDFW.h"
#include "Utils/PdfInitStruct.h"

#include "support/PdfwTestSupport.h"

#include <tvhost/Host.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pdfouttest {

// The value of a "Name: value" line of pdfinfo's output, trimmed; empty
// when there is no such line.
inline std::string InfoField(const std::string& info, const std::string& name) {
  const std::size_t at = info.find(name + ":");
  if (at == std::string::npos)
    return {};
  std::size_t b = at + name.size() + 1;
  const std::size_t e = info.find('\n', b);
  while (b < e && info[b] == ' ')
    ++b;
  return info.substr(b, e - b);
}

class OutLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tvhost::Reset();
    PdfExportUtils::Data::_viewOptCopy.reset();
    PdfExportUtils::Data::PdfInitStruct::ClearData();
    lib_ = std::make_unique<PdfOutLibraryPDFW>(TAddPdfInfo{L"in.frw", L"out.pdf"});
  }
  void TearDown() override { lib_.reset(); }

  // A page of w x h pixels at dpi.
  void page(double w = 2480, double h = 3508, int dpi = 300) {
    ASSERT_TRUE(lib_->AddPage(w, h, dpi));
    mark_ = content().size();
  }
  std::string content() const {
    return lib_->Page() ? pdfwtest::MemStreamBytes(static_cast<PDFW_PageAttr>(lib_->Page()->attr)->stream)
                        : std::string();
  }
  // What the page received since the last look.
  std::string added() {
    const std::string all = content();
    std::string fresh = all.substr(std::min(mark_, all.size()));
    mark_ = all.size();
    return fresh;
  }
  // Saves into the test's folder; the file's path.
  std::string save(const std::string& name = "out.pdf") {
    const std::string path = dir_.file(name);
    EXPECT_TRUE(lib_->SaveU(std::wstring(path.begin(), path.end()).c_str()));
    return path;
  }
  static std::string run(const std::string& command) {
    std::string out;
    EXPECT_EQ(pdfwtest::RunTool(command, &out), 0) << command << "\n" << out;
    return out;
  }

  pdfwtest::TempDir dir_;
  std::unique_ptr<PdfOutLibraryPDFW> lib_;
  std::size_t mark_ = 0;
};

}  // namespace pdfouttest
