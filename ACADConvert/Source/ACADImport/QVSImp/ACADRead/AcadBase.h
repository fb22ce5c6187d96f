// What the reader's helper tables share: the reader's data interface, which
// they do not count, and a way back to their start.
#pragma once

class ACADIFC_GetData;

class ACAD_Base {
 public:
  explicit ACAD_Base(ACADIFC_GetData* data) : ifcGetData(data) {}
  virtual ~ACAD_Base() = default;
  virtual void Reset() = 0;

 protected:
  ACADIFC_GetData* ifcGetData;
};
