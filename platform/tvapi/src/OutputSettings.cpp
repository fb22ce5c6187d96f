// View options, system variables, the curve-style bank and the product
// properties of a document: settings of the host that plug-ins read and set.
#include "HostState.h"

#include <tarven/CurveStylesBank.h>
#include <tarven/SysVars.h>
#include <tarven/TarvenDocument.h>
#include <tarven/ViewOpt.h>
#include <tvapi/tvapi.h>
#include <tvhost/Host.h>

#include <string>

namespace {

void resetSettings();

struct Settings {
  ViewOpt view;
  SyVariables vars;
};

Settings& settings() {
  static Settings* all = [] {
    tvhost::state::addResetHook(&resetSettings);
    return new Settings;
  }();
  return *all;
}

// Both are reset in place, so references got from GetViewOpt() or GetVars() stay valid and see the
// defaults afterwards.
void resetSettings() {
  settings().view.Restore();
  settings().vars = SyVariables();
}

}  // namespace

void ViewOpt::SetDataSheetFormat(const PageSize& sheet) {
  sheet_ = sheet;
  tvhost::LogEvent("option dataSheetFormat user=" + std::to_string(sheet.userFormat) +
                   " iso=" + std::to_string(sheet.isoId));
}

void ViewOpt::SetFilter(const GrFilter* filter) {
  // The filter is copied, so the caller keeps its own object and may change or free it afterwards.
  // A null pointer removes the filter held so far.
  filter_ = filter ? std::make_unique<GrFilter>(*filter) : nullptr;
  tvhost::LogEvent(std::string("option filter=") + (filter ? "set" : "none"));
}

void ViewOpt::Restore() {
  cutByFormat.Restore();
  embedFonts.Restore();
  grayScale.Restore();
  resolution.Restore();
  scale.Restore();
  colorType.Restore();
  thinLines.Restore();
  pagesInOneFile.Restore();
  qualityPdfA.Restore();
  // Sheet and filter are set directly, not through their setters, which would log a change.
  sheet_ = PageSize();
  filter_.reset();
}

// The flag is ignored: both values give the same options.
ViewOpt& GetViewOpt(bool) { return settings().view; }

SyVariables& SyVariables::GetVars() { return settings().vars; }

unsigned GetWorkWindowColor() { return SyVariables::GetVars().workWindowColor; }

int GrCurveStylesBank::GetStyleCount() const {
  tvapi::IApplication* app = GetTarvenApplication();
  // Each step passes a null on to the next, so a missing application, manager or style list counts
  // as 0 styles.
  tvapi::IStylesManagerPtr styles = app ? app->GetStylesManager() : nullptr;
  tvapi::IStylesPtr curves = styles ? styles->GetCurveStyles() : nullptr;
  return curves ? static_cast<int>(curves->GetCount()) : 0;
}

GrCurveStylesBank& GetGrCurveStylesBank() {
  static GrCurveStylesBank bank;
  return bank;
}

// The host's property table keeps each property in the cell of its number.
int GetCellIdByProperty(ProductProperties::SystemType property) { return 100 + property; }

bool TarvenDocument::GetProductPropertyValue(int cellId, std::wstring& value, const void*,
                                             const std::wstring&, bool& calculated) const {
  // The outputs are written only once the cell is found; on false the caller's value and flag stay
  // as they were.
  auto found = cells_.find(cellId);
  if (found == cells_.end())
    return false;
  value = found->second;
  calculated = false;
  return true;
}

void TarvenDocument::SetProductPropertyValue(int cellId, const std::wstring& value) {
  // A missing cell is created, an existing one overwritten.
  cells_[cellId] = value;
}
