// The import's own progress interface: what the engine host services and
// the reader tell the progress dialog.
#pragma once

class IProgressManager {
 public:
  // A fraction, 1.0 complete.
  virtual void SetProgressPercent(double value) = 0;
  virtual void ResetCounter() = 0;
  // A null text is left alone, an empty one clears it.
  virtual void SetPath(const wchar_t* inputFileName, const wchar_t* docFileName) = 0;
  virtual void EndProgressDialog() = 0;
  virtual ~IProgressManager() = default;
};
