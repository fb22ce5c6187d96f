// QVDB::SecurityParams: the security settings that a DWG save may carry. The
// password never leaves the record: it is not dumped and not logged.
#pragma once

#include <QV/Base/String.h>
#include <QV/XmlIO/IXmlDump.h>

namespace QVDB {

class SecurityParams : public IXmlDump {
 public:
  // The CryptoAPI identifier of RC4.
  static constexpr unsigned kDefaultAlgId = 0x6801;
  static constexpr unsigned kDefaultKeyLength = 40;

  SecurityParams();
  ~SecurityParams() override;

  // A "SecurityParams" element with every setting but the password, each as
  // an attribute.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  unsigned flags;
  String password;
  unsigned provType;
  String provName;
  unsigned algId;
  // In bits.
  unsigned keyLength;
  String certSubject;
  String certIssuer;
  String certSerialNum;
  String comment;
  String timeServer;
};

}  // namespace QVDB
