#include "Solids/SolidClasses.h"

#include <QV/Db/DbMessages.h>

#include <stdexcept>
#include <string>

void surfaceMethodNotImplemented(const char* method) {
  std::string text = QVDB::DbMessages::kMapMethodNotImplemented;
  text.replace(text.find("%s"), 2, method);
  throw std::logic_error(text);
}
