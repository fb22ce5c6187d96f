#include "SplitterWithButton.h"

#include "SplitterHandleWithButton.h"

QSplitterHandle* SplitterWithButton::createHandle() {
  return new SplitterHandleWithButton(orientation(), this);
}
