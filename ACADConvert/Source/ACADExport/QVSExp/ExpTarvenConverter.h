// The export's converter object, as far as the settings need it.
#pragma once

class ExpTarvenConverter {
 public:
  // Export settings objects alive; the library is not unloaded while any is.
  static unsigned m_uSettingsObjCnt;
};
