// The base of the import's own interfaces, asked for by small numbers:
// 1 base, 3 reading, 4 data, 6 text store, 7 tuning.
#pragma once

class ACADIFC_Unknow {
 public:
  virtual bool QueryInterface(int numInterface, void** ifc) = 0;
  virtual unsigned ExtAddRef() = 0;
  virtual unsigned ExtRelease() = 0;

 protected:
  ~ACADIFC_Unknow() = default;
};
