// Every test starts from a host just started, in a folder of its own, with
// the export's settings as a plain record and a Tarven document to export.
#pragma once

#include "ExpParam/ExpCommonSettings.h"
#include "ExpParam/ExpDXFDWGSettingsBase.h"
#include "ExpParam/ExpSettingsBase.h"
#include "ExpItems/ExpPrimaryItemFactory.h"
#include "ExpResource.h"

#include <tarven/Resources.h>
#include <tvapi/tvapi.h>
#include <tvhost/Host.h>
#include <tvhost/ScratchRoot.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace exportcore {

namespace fs = std::filesystem;

// The settings of one output type, without files behind them.
class PlainSettings final : public ExpSettingsBase {
 public:
  // The output type is fixed here for good; the common settings keep their defaults until a test
  // changes them through GetSettingsCommon.
  explicit PlainSettings(ExpDXFDWGSettingsBase::SettingsType type) : m_params(type) {}
  ExpDXFDWGSettingsBase& GetSettingsDXFDWG() override { return m_params; }
  const ExpDXFDWGSettingsBase& GetSettingsDXFDWG() const override { return m_params; }
  ExpCommonSettings& GetSettingsCommon() override { return m_common; }

 private:
  ExpDXFDWGSettingsBase m_params;
  ExpCommonSettings m_common;
};

// The primary items written while it lives, in order.
class MetItems {
 public:
  // The observer captures `this`, which is why copying is ruled out: a copy would not be the
  // object the factory writes to. `items_` is declared before `previous_` and so is ready when the
  // observer is installed.
  MetItems()
      : previous_(ExpPrimaryItemFactory::SetMetItemObserver([this](const ExpMetItem& met) { items_.push_back(met); })) {}
  // Puts back the observer found at construction. Nested instances therefore have to end in
  // reverse order, as scopes do, and the inner one does not pass its items on to the outer.
  ~MetItems() { ExpPrimaryItemFactory::SetMetItemObserver(std::move(previous_)); }
  MetItems(const MetItems&) = delete;
  MetItems& operator=(const MetItems&) = delete;
  const std::vector<ExpMetItem>& items() const { return items_; }
  void clear() { items_.clear(); }

 private:
  std::vector<ExpMetItem> items_;
  ExpPrimaryItemFactory::MetItemObserver previous_;
};

// The host's state is process-wide, so it is reset on both sides of each test; the folder lives
// only between SetUp and TearDown.
class ExportCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tvhost::Reset();
    root_.emplace("qvsexport-core");
    // TVHOST_ROOT is read only after the scratch root is made and must be set by then, since a
    // null pointer makes no path. Test files go beside the host root, in its parent.
    folder_ = fs::path(std::getenv("TVHOST_ROOT")).parent_path();
  }
  void TearDown() override {
    // The host is reset while its folder still exists; only then is the scratch root let go.
    tvhost::Reset();
    root_.reset();
  }

  fs::path path(const std::string& name) const { return folder_ / name; }

  static tvapi::IApplication& app() { return *GetTarvenApplication(); }
  static tvapi::ITarvenDocumentPtr newDocument(tvapi::DocumentTypeEnum type, bool visible = true) {
    return app().GetDocuments()->Add(type, visible);
  }
  static tvapi::IViewsPtr viewsOf(const tvapi::ITarvenDocumentPtr& doc) {
    // The conversion to the 2D interface is not checked, so only a 2D document may be passed.
    return tvapi::ITarvenDocument2DPtr(doc)->GetViewsAndLayersManager()->GetViews();
  }
  static tvapi::ILayerPtr layer(const tvapi::IViewPtr& view, int number) {
    return view->GetLayers()->GetLayer(number);
  }
  // A committed line segment on the view's current layer.
  static tvapi::ILineSegmentPtr line(const tvapi::IViewPtr& view, double x1, double y1, double x2, double y2) {
    tvapi::ILineSegmentPtr segment = tvapi::IDrawingContainerPtr(view)->GetLineSegments()->Add();
    segment->SetX1(x1);
    segment->SetY1(y1);
    segment->SetX2(x2);
    segment->SetY2(y2);
    // One Update after all four coordinates, so the segment is never committed half set.
    segment->Update();
    return segment;
  }
  static std::wstring text(unsigned id) { return ItResId(id, ModuleInstance()).str(); }
  static std::string readBytes(const fs::path& file) {
    // Binary mode keeps line ends as written, so byte comparisons hold. A file that does not open
    // reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static int count(const std::vector<std::string>& lines, const std::string& what) {
    // Counts lines, not occurrences: a line holding the text twice adds one, and an empty text
    // matches every line.
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(what) != std::string::npos; }));
  }
  static bool logged(const std::vector<std::string>& lines, const std::string& what) { return count(lines, what) > 0; }

 private:
  std::optional<tvhost::ScratchRoot> root_;
  fs::path folder_;
};

}  // namespace exportcore
