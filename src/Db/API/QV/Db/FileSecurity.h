// QVDbFileSecurity: the password protection of DWG files, the second base of
// every file manager. The engine reads and writes no protected section: the
// paged streams call these when they meet a section marked as encrypted, and
// such a section cannot be read or written.
#pragma once

#include <QV/Base/BinaryData.h>

class QVDbFileSecurity {
 public:
  QVDbFileSecurity() = default;
  virtual ~QVDbFileSecurity();

  // Not implemented.
  void InitSecurity();
  void DecryptData(QVDB::BinaryData& data);
  void EncryptData(QVDB::BinaryData& data);
};
