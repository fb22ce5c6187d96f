// The drawing reader. Both faces share one reference count; interface 7 is
// the tuning store of the file being read.
#pragma once

#include "ACADRead/ifc/IAcadReading.h"
#include "ACADRead/ifc/ITuning.h"

class ACAD_Reading : public ACADIFC_AcadReading, public ACADIFC_GetData {
 public:
  explicit ACAD_Reading(ImpServiceWraper& services) : m_appServ(services) {}
  virtual ~ACAD_Reading();
  ACAD_Reading(const ACAD_Reading&) = delete;
  ACAD_Reading& operator=(const ACAD_Reading&) = delete;

  bool QueryInterface(int numInterface, void** ifc) override;
  // The count before the call.
  unsigned ExtAddRef() override;
  unsigned ExtRelease() override;

 private:
  unsigned m_countReference = 0;
  ImpServiceWraper& m_appServ;
  ACADIFC_Tuning* m_tuning = nullptr;
};
