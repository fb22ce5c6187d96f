#include "ScaleMemory.h"

#include <malloc.h>

#include <fstream>
#include <string>

namespace scalebench {

bool startPeak() {
  ::malloc_trim(0);
  // "5" resets the peak resident set (VmHWM) to the present one.
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return bool(clear);
}

namespace {

// A figure of /proc/self/status in MB ("VmHWM:", "VmRSS:").
double statusMb(const char* field) {
  std::ifstream status("/proc/self/status");
  const std::string key(field);
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0)
      return std::stod(line.substr(key.size())) / 1024.0;
  return 0;
}

}  // namespace

double peakResidentMb() { return statusMb("VmHWM:"); }

double residentMb() {
  ::malloc_trim(0);
  return statusMb("VmRSS:");
}

}  // namespace scalebench
