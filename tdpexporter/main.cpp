// Explodes the tdp library fixed at build time into the folder fixed beside
// it, both taken relative to the current folder.
#include "QV/TdpExport/TdpExport.h"

#include <QFileInfo>

int main() {
  const QString source = QFileInfo(QStringLiteral(QV_TDPEXPORTER_SOURCE)).absoluteFilePath();
  const QString target = QFileInfo(QStringLiteral(QV_TDPEXPORTER_TARGET)).absoluteFilePath();
  // The result is the exit status, so that a caller can tell a failed export.
  return static_cast<int>(TdpExport(source, target));
}
