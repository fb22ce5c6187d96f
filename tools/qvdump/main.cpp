// qvdump: the engine's command-line drawing tool.
#include <QvBuildStamps.h>

#include <cstdio>
#include <cstring>

namespace {

int usage() {
  std::fprintf(stderr, "usage: qvdump --version\n"
                       "  --version  print the build stamps of the engine libraries\n");
  return 2;
}

int printVersion() {
  for (const char* stamp : qvbuild::kStamps)
    std::printf("%s\n", stamp);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0)
    return printVersion();
  return usage();
}
