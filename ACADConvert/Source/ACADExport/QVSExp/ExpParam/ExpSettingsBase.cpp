/*
 * Keeps one process-wide advanced-options object behind a static pointer: the getter makes it on
 * first use, LoadConfig re-reads it, and the destructor of a settings owner deletes it. A pointer
 * taken from the getter is good only until the next owner goes.
 */
#include "ExpSettingsBase.h"

#include "ExpResource.h"
#include "Utf8Text.h"
#include "LibFunc/LibCECoreFunc.h"

#include <tvapi/Enums.h>

namespace {

constexpr unsigned kAdvancedFileTextId = 59;  // IDS_ACADEXPORT_ADV_CFG

}  // namespace

ExpAdvancedSettings* ExpSettingsBase::m_advancedSet = nullptr;

ExpSettingsBase::~ExpSettingsBase() {
  delete m_advancedSet;
  // Null makes the next GetAdvancedSettings build a new object instead of returning the deleted
  // one.
  m_advancedSet = nullptr;
}

void ExpSettingsBase::LoadConfig() { GetAdvancedSettings()->Reload(); }

ExpAdvancedSettings* ExpSettingsBase::GetAdvancedSettings() {
  if (!m_advancedSet) {
    std::wstring path;
    LibCECoreFunc::GetFullPathFromSystemPath(ItResId(kAdvancedFileTextId, ModuleInstance()).str(), path,
                                             tvapi::tvConfigurations);
    m_advancedSet = new ExpAdvancedSettings(exptext::toUtf8(path));
  }
  return m_advancedSet;
}

void ExpSettingsBase::getFileNames(std::vector<std::wstring>& src, std::vector<std::wstring>& dst) const {
  src = m_vSrcFiles;
  dst = m_vDstFiles;
}
