#include "LibElemNameValidator.h"

#include "EditorMessages.h"

QValidator::State LibElemNameValidator::validate(QString& name, int& /*pos*/) const {
  if (name.contains(QLatin1Char('/'))) {
    emit invalidSimbol(tr(EditorMessages::kNameCannotContainSlash));
    return Invalid;
  }
  emit invalidSimbol(QString());
  return Acceptable;
}
