// Stand-in for Tarven's invisible automation program: what it does is chosen
// through the environment (see ../README.md).
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char kExplodePrefix[] = "-EXPLODE_TDP=";

// An empty variable counts as unset, but any other text switches a flag on, even "0".
const char* Setting(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file)
    return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose comes first so that the file is closed even after a short write; its own result counts
  // because buffered data may fail only then.
  return std::fclose(file) == 0 && written;
}

// The target folder as an explosion leaves it: drawings and one description.
bool MakeTarget(const std::string& target) {
  // An existing folder is reused; its parent must already exist, since mkdir makes one level.
  if (::mkdir(target.c_str(), 0755) != 0 && errno != EEXIST)
    return false;
  const char* name = Setting("TVINVISIBLE_NAME");
  std::string description = "<?xml version=\"1.0\"?>\n<library";
  if (name)
    description += std::string(" displayName=\"") + name + "\"";
  description += ">\n\t<element displayName=\"Shaft\" file=\"Shaft.tdw\" />\n"
                 "\t<element displayName=\"Gear\" file=\"Gear.tdw\" />\n</library>\n";
  const bool drawings = WriteFile(target + "/Shaft.tdw", "shaft drawing\n") &&
                        WriteFile(target + "/Gear.tdw", "gear drawing\n");
  if (Setting("TVINVISIBLE_NO_DESCRIPTION"))
    return drawings;
  // Cut off inside an attribute value, so the file is present but not well-formed XML.
  if (Setting("TVINVISIBLE_BROKEN_DESCRIPTION"))
    description = "<?xml version=\"1.0\"?>\n<library displayName=\"cut";
  return drawings && WriteFile(target + "/library.xml", description);
}

}  // namespace

int main(int argc, char** argv) {
  // Written before the sleep and the target, so the arguments are on record even if a later step
  // fails.
  if (const char* record = Setting("TVINVISIBLE_RECORD")) {
    std::string lines;
    for (int i = 1; i < argc; ++i)
      lines += std::string(argv[i]) + "\n";
    if (!WriteFile(record, lines))
      return 101;
  }
  if (const char* seconds = Setting("TVINVISIBLE_SLEEP"))
    ::sleep(static_cast<unsigned>(std::atoi(seconds)));
  if (!Setting("TVINVISIBLE_NO_TARGET")) {
    for (int i = 1; i < argc; ++i) {
      if (std::strncmp(argv[i], kExplodePrefix, sizeof(kExplodePrefix) - 1) != 0)
        continue;
      // sizeof counts the closing NUL, hence the - 1: "-EXPLODE_TDP=a|/out" leaves "a|/out", the
      // bar is at 1 and the target is "/out".
      const std::string value = argv[i] + sizeof(kExplodePrefix) - 1;
      const std::size_t bar = value.find('|');
      if (bar == std::string::npos || !MakeTarget(value.substr(bar + 1)))
        return 102;
    }
  }
  // Reached only when no step above failed; text that is not a number gives 0.
  const char* status = Setting("TVINVISIBLE_EXIT");
  return status ? std::atoi(status) : 0;
}
