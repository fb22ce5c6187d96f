// A host with 2D documents for the review model: a document with its view
// window (window pixels are sheet points, scale 1), a snap cursor that
// gives a pick tolerance of 3.3 pixels, and the plug-in's state emptied
// after each test.
#pragma once

#include "support/ReviewerTest.h"

#include "Events.h"
#include "Model/2D/Model2D.h"
#include "Model/ModelContainer.h"
#include "Process/Process.h"

#include <tvhost/Events.h>
#include <tvhost/Storages.h>
#include <tvhost/ViewWindow.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <iterator>
#include <memory>
#include <sstream>

namespace reviewertest {

// The snap cursor size giving T = 70 × 0.5 × 0.66 ÷ 7 = 3.3.
inline constexpr double kSnapCursorSize = 70;

class ReviewHostTest : public ReviewerTest {
 protected:
  // Temporary folders of the test's own: suites run side by side.
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "reviewer-host-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    tmp_ = pattern;
    const char* old = std::getenv("TMPDIR");
    oldTmp_ = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("TMPDIR", tmp_.c_str(), 1);
    ReviewerTest::SetUp();
    tvhost::SetSnapCursorSize(kSnapCursorSize);
  }
  void TearDown() override {
    reviewer::RemoveAllEvents();
    reviewer::st_modelContainer.Clear();
    ReviewerTest::TearDown();
    if (oldTmp_)
      ::setenv("TMPDIR", oldTmp_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    std::error_code ignored;
    std::filesystem::remove_all(tmp_, ignored);
  }

  std::filesystem::path tmp_;
  std::optional<std::string> oldTmp_;

  // A visible fragment, active, with its view window when asked.
  static tvapi::ITarvenDocumentPtr newDocument(bool window = true,
                                               tvapi::DocumentTypeEnum type = tvapi::tvDocumentFragment) {
    tvapi::ITarvenDocumentPtr doc = GetTarvenApplication()->GetDocuments()->Add(type, true);
    if (window && doc)
      tvhost::OpenViewWindow(doc);
    return doc;
  }
  static std::unique_ptr<reviewer::Model> newModel(const tvapi::ITarvenDocumentPtr& doc) {
    return std::unique_ptr<reviewer::Model>(reviewer::CreateModel2D(tvapi::ITarvenDocument2DPtr(doc)));
  }

  // The three clicks of a creation process at window points, with a move before each.
  static void clicks(reviewer::Model& model, std::initializer_list<std::pair<int, int>> points) {
    for (const auto& p : points) {
      model.MouseEvent(0, 0, p.first, p.second, 3);
      model.MouseEvent(1, 0, p.first, p.second, 0);
    }
  }
  // A circle of radius r about (x, y) with its label at (x + r + 5, y).
  static void addCircle(reviewer::Model& model, int x, int y, int r) {
    model.SetProcess(reviewer::pt_circle, nullptr);
    clicks(model, {{x, y}, {x + r, y}, {x + r + 5, y}});
    model.SetProcess(reviewer::pt_circle, nullptr);
  }

  static std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::filesystem::path storage(const tvapi::ITarvenDocumentPtr& doc) {
    return tvhost::StorageFolder(doc, reviewer::kStorageId);
  }
};

}  // namespace reviewertest
