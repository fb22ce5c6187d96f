#include "ACADRead/Acadstr.h"

namespace {

constexpr int kBaseInterface = 1;
constexpr int kReadingInterface = 3;
constexpr int kDataInterface = 4;
constexpr int kTuningInterface = 7;

}  // namespace

bool CreateInterfaceReadACAD(ACADIFC_AcadReading** out, ImpServiceWraper& services) {
  if (!out)
    return false;
  auto* reader = new ACAD_Reading(services);
  reader->QueryInterface(kReadingInterface, reinterpret_cast<void**>(out));
  return true;
}

ACAD_Reading::~ACAD_Reading() {
  if (m_tuning)
    m_tuning->ExtRelease();
}

bool ACAD_Reading::QueryInterface(int numInterface, void** ifc) {
  if (!ifc)
    return false;
  switch (numInterface) {
    case kBaseInterface:
    case kReadingInterface:
      *ifc = static_cast<ACADIFC_AcadReading*>(this);
      ExtAddRef();
      return true;
    case kDataInterface:
      *ifc = static_cast<ACADIFC_GetData*>(this);
      ExtAddRef();
      return true;
    case kTuningInterface:
      if (m_tuning)
        return m_tuning->QueryInterface(kTuningInterface, ifc);
      *ifc = nullptr;
      return false;
    default:
      *ifc = nullptr;
      return false;
  }
}

unsigned ACAD_Reading::ExtAddRef() { return m_countReference++; }

unsigned ACAD_Reading::ExtRelease() {
  if (m_countReference == 0)
    return 0;
  if (--m_countReference == 0) {
    delete this;
    return 0;
  }
  return m_countReference;
}
