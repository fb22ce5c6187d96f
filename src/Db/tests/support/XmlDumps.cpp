#include "support/XmlDumps.h"

#include <QV/Db/DbDatabase.h>
#include <QV/XmlIO/DwgXmlDump.h>

namespace qvtest {

DumpFiles writeDump(QVDbDatabase& db, const std::string& parent) {
  const std::string path = parent + "/drawing.dwg";
  {
    QVDwgXmlDump dump(std::wstring(path.begin(), path.end()).c_str(), true, L"_dump");
    db.SetXmlDump(&dump);
    db.WriteXmlDump();
    db.SetXmlDump(nullptr);
    dump.Close();
  }
  return DumpFiles{parent + "/drawing.dwg_dump"};
}

}  // namespace qvtest
