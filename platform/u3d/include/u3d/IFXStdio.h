// The standard-I/O write buffer: the file the write manager writes into.
#pragma once

#include <u3d/IFXUnknown.h>

#include <cstdio>

class IFXStdio : public IFXUnknown {
 public:
  ~IFXStdio() override;
  // Opens (creates or empties) the file.
  IFXRESULT Open(const IFXCHAR* fileName);
  IFXRESULT Close();
  IFXRESULT Write(const void* bytes, U64 count);
  bool IsOpen() const { return m_file != nullptr; }

 protected:
  bool Offers(const IFXIID& iid) const override {
    return iid == IID_IFXStdio || iid == IID_IFXWriteBuffer || iid == IID_IFXUnknown;
  }

 private:
  std::FILE* m_file = nullptr;
  bool m_failed = false;
};
