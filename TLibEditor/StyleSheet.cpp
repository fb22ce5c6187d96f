#include "StyleSheet.h"

#include <QFile>

QString ReadStyleSheet() {
  QFile file(QStringLiteral(":/styleSheet.qss"));
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return QString::fromUtf8(file.readAll());
}
