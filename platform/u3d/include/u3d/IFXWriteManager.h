// The write manager: writes a marked scene graph as a U3D file.
#pragma once

#include <u3d/IFXCoreServices.h>
#include <u3d/IFXStdio.h>

// Export option bits; 0xFFFF writes everything.
using IFXExportOptions = U32;

class IFXWriteManager : public IFXUnknown {
 public:
  ~IFXWriteManager() override;
  IFXRESULT Initialize(IFXCoreServices* core);
  // The scene graph must be marked; IFX_E_WRITE_FAILED when the buffer
  // refuses the bytes.
  IFXRESULT Write(IFXStdio* buffer, IFXExportOptions options);

 protected:
  bool Offers(const IFXIID& iid) const override { return iid == IID_IFXWriteManager || iid == IID_IFXUnknown; }

 private:
  IFXCoreServices* m_core = nullptr;
};
