/*
 * Names the four export switches and gives them defaults when a read leaves the tree empty.
 */
#include "ExpAdvancedSettings.h"

const std::string ExpAdvancedSettings::exportSectionDN = "Export";
const std::string ExpAdvancedSettings::lineStyleByLayerODN = "Export.LinestyleByLayer";
const std::string ExpAdvancedSettings::fillingAsWipeoutODN = "Export.FillingAsWipeout";
const std::string ExpAdvancedSettings::saveThumbnailODN = "Export.SaveThumbnail";
const std::string ExpAdvancedSettings::oneBlockFrgInsertODN = "Export.OneBlockFrgInsert";

AdvancedOptReadErr ExpAdvancedSettings::Reload() {
  const AdvancedOptReadErr result = AdvancedSettings::Reload();
  // A failed read over a filled tree keeps its values; over an empty one the defaults go in and
  // the error is still returned.
  if (m_ptree.empty()) {
    setInt(lineStyleByLayerODN.c_str(), 0);
    setInt(fillingAsWipeoutODN.c_str(), 1);
    setInt(saveThumbnailODN.c_str(), 1);
    setInt(oneBlockFrgInsertODN.c_str(), 0);
  }
  return result;
}
