#include "support/DrawingSaves.h"

#include "support/TestObjects.h"

#include <unistd.h>

namespace qvtest {

void DrawingSaves::SetUp() {
  registerObjectClasses();
  dir = std::filesystem::temp_directory_path() / (m_prefix + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
}

void DrawingSaves::TearDown() { std::filesystem::remove_all(dir); }

}  // namespace qvtest
