// QVDbHostApplicationProgressMeter: the progress meter that the host gives the
// engine through its host services. The engine has none of its own.
#pragma once

#include <QV/Base/String.h>

// The message a meter shows while a file is filed.
enum ProgressMessageId : int {
  kProgressSavingDwg = 0,
  kProgressLoadingDwg = 3,
  kProgressLoadingDxf = 5,
};

class QVDbHostApplicationProgressMeter {
 public:
  virtual void start(const QVDB::String& displayString);
  virtual void setDisplayTextId(ProgressMessageId id) = 0;
  virtual void stop();
  virtual void meterProgress();
  virtual void setLimit(int limit);
  virtual ~QVDbHostApplicationProgressMeter() = default;
};
