// The library starts itself as it is loaded: no function of it may run
// before its classes are described.
#include <QV/Db/InitApp.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

struct LoadTimeStart {
  LoadTimeStart() {
    try {
      initApp();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "error while loading library: %s\n", error.what());
      std::abort();
    }
  }
};

const LoadTimeStart g_started;

}  // namespace
