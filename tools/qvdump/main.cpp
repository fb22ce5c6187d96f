// qvdump: the engine's command-line drawing tool. It opens a DWG or DXF file,
// or the engine's XML form of a drawing (a dump's root file, "*.xml"), with
// the engine, prints what was read and, given a folder, writes the engine's
// XML form of it there (the database's whole dump, with the file structure of
// a DWG file read); with --save it writes the drawing again, as DWG or,
// for a name ending in ".dxf", as ASCII DXF, in AC1032 or the version that
// --as names.
//
// When a read or a save fails, the engine's error log lines of it follow the
// error ("log: " lines).
//
// Exit status: 0 when the drawing was read (objects of classes the engine
// does not build yet are counted, not failures) and, with --save, saved; 1
// when it could not be read or saved, 2 for wrong arguments.
//
// The program itself links no engine library, nor the C++ library: --version
// and --help answer at once, and the drawing module (engine/DumpDrawing.cpp),
// which links the engine, is loaded for everything else.
#include <QvBuildStampTexts.h>

#include "Usage.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include <dlfcn.h>
#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int kExitDone = 0;
constexpr int kExitNotRead = 1;
constexpr char kDrawingModule[] = "libqvdump_drawing.so";

// The stamps the engine libraries of this build carry.
int printVersion() {
  for (const char* stamp : qvbuild::kStampTexts)
    std::printf("%s\n", stamp);
  return kExitDone;
}

// The module lives in the engine libraries' folder beside the program's;
// false when the path does not fit.
bool drawingModulePath(char (&path)[PATH_MAX]) {
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0)
    return false;
  path[length] = '\0';
  char* slash = std::strrchr(path, '/');
  if (slash == nullptr)
    return false;
  *slash = '\0';
  const size_t used = static_cast<size_t>(slash - path);
  return std::snprintf(slash, sizeof path - used, "/../lib/%s", kDrawingModule) < static_cast<int>(sizeof path - used);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0)
    return printVersion();
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    qvdump::printUsage(stdout);
    return kExitDone;
  }
#ifdef __GLIBC__
  // One drawing, then the end of the process: the heap grows in large steps
  // (address space only, pages come as they are touched) and large blocks
  // come from it too, instead of a system call for every step and block.
  ::mallopt(M_TOP_PAD, 64 << 20);
  ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
  ::mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
  // Global, as libraries the program linked would be: the engine finds its
  // own symbols and those of what it loads later.
  char path[PATH_MAX];
  void* module = ::dlopen(drawingModulePath(path) ? path : kDrawingModule, RTLD_LAZY | RTLD_GLOBAL);
  if (module == nullptr) {
    std::fprintf(stderr, "qvdump: cannot load the drawing module: %s\n", ::dlerror());
    return kExitNotRead;
  }
  using Run = int (*)(int, char**);
  const auto run = reinterpret_cast<Run>(::dlsym(module, "qvdump_run"));
  if (run == nullptr) {
    std::fprintf(stderr, "qvdump: the drawing module has no entry: %s\n", ::dlerror());
    return kExitNotRead;
  }
  return run(argc, argv);
}
