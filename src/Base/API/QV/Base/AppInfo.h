// QVDB::AppInfo: a drawing's application information, which program saved
// the file. The numbers and data blocks are the DWG section's; only the four
// texts are dumped.
#pragma once

#include <QV/Base/String.h>
#include <QV/XmlIO/IXmlDump.h>

namespace QVDB {

class AppInfo : public IXmlDump {
 public:
  static constexpr unsigned kBlockSize = 16;

  AppInfo();
  ~AppInfo() override;

  // A "QvAppInfo" element with "Name", "Version", "Comment" and "Product".
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  unsigned firstInteger;
  String name;
  unsigned secondInteger;
  unsigned char versionBlock[kBlockSize];
  String version;
  unsigned char commentBlock[kBlockSize];
  String comment;
  unsigned char productBlock[kBlockSize];
  String product;
};

}  // namespace QVDB
