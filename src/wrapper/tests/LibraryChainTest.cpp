// The engine is seven shared libraries in a link chain, each stamped with its
// source revision and version. These tests look at the loaded binaries.
#include <QvBuildStamps.h>

#include <QV/XmlIO/XmlLibrary.h>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::string baseName(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "libqvge.so.1" -> "libqvge"
std::string stem(const std::string& file) {
  return file.substr(0, file.find(".so"));
}

// DT_NEEDED entries of every loaded object, keyed by its stem.
std::map<std::string, std::set<std::string>> loadedNeeds() {
  std::map<std::string, std::set<std::string>> out;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto& result = *static_cast<std::map<std::string, std::set<std::string>>*>(data);
        std::string name = baseName(info->dlpi_name ? info->dlpi_name : "");
        // Only our own libraries: their dynamic sections are relocated by the
        // loader, unlike the vDSO's.
        if (name.rfind("libqv", 0) != 0)
          return 0;
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          if (info->dlpi_phdr[i].p_type != PT_DYNAMIC)
            continue;
          auto* dyn = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
          const char* strtab = nullptr;
          for (auto* d = dyn; d->d_tag != DT_NULL; ++d)
            if (d->d_tag == DT_STRTAB)
              strtab = reinterpret_cast<const char*>(d->d_un.d_ptr);
          auto& needs = result[stem(name)];
          for (auto* d = dyn; strtab && d->d_tag != DT_NULL; ++d)
            if (d->d_tag == DT_NEEDED)
              needs.insert(stem(strtab + d->d_un.d_val));
        }
        return 0;
      },
      &out);
  return out;
}

struct Link {
  const char* library;
  const char* needs;
};

const Link kChain[] = {
    {"libqvwrapper", "libqvdbcore"}, {"libqvdbcore", "libqvgi"},  {"libqvgi", "libqvge"},
    {"libqvge", "libqvdbbase"},      {"libqvdbbase", "libqvxmlio"}, {"libqvxmlio", "libqvlogger"},
};

TEST(LibraryChain, EachLibraryNeedsTheOneBelow) {
  auto needs = loadedNeeds();
  for (const auto& link : kChain) {
    ASSERT_TRUE(needs.count(link.library)) << link.library << " is not loaded";
    EXPECT_TRUE(needs[link.library].count(link.needs)) << link.library << " does not link " << link.needs;
  }
}

// Whether an object of that stem is loaded.
bool isLoaded(const std::string& wanted) {
  struct Search {
    std::string name;
    bool found = false;
  } search{wanted};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto& s = *static_cast<Search*>(data);
        if (stem(baseName(info->dlpi_name ? info->dlpi_name : "")) == s.name)
          s.found = true;
        return 0;
      },
      &search);
  return search.found;
}

// qvxmlio uses libxml2 without linking it: it opens it on the first XML read
// or write, so that a program touching no XML starts without it and ICU.
TEST(LibraryChain, XmlIOOpensLibxml2OnFirstUse) {
  auto needs = loadedNeeds();
  ASSERT_TRUE(needs.count("libqvxmlio"));
  EXPECT_FALSE(needs["libqvxmlio"].count("libxml2"));
  QVXml::load();
  EXPECT_TRUE(isLoaded("libxml2"));
}

const std::map<std::string, std::string> kStampLibrary = {
    {"QvLogger", "libqvlogger"}, {"QvXmlIO", "libqvxmlio"}, {"QvDbBase", "libqvdbbase"},
    {"QvGe", "libqvge"},         {"QvGi", "libqvgi"},       {"QvDbCore", "libqvdbcore"},
    {"QvWrapper", "libqvwrapper"},
};

bool allOf(const std::string& s, const char* alphabet) {
  return !s.empty() && s.find_first_not_of(alphabet) == std::string::npos;
}

// "QvGe_SHA_0123abcd" or "QvGe_VER_1_0_0" -> library "QvGe", kind, value.
bool parseStamp(const std::string& stamp, std::string& lib, std::string& kind, std::string& value) {
  auto sep = stamp.find('_');
  if (sep == std::string::npos || stamp.size() < sep + 5 || stamp[sep + 4] != '_')
    return false;
  lib = stamp.substr(0, sep);
  kind = stamp.substr(sep + 1, 3);
  value = stamp.substr(sep + 5);
  if (lib.rfind("Qv", 0) != 0 || !allOf(lib, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))
    return false;
  if (kind == "SHA")
    return value.size() == 8 && allOf(value, "0123456789abcdef");
  if (kind == "VER")
    return allOf(value, "0123456789_") && value.front() != '_' && value.back() != '_' &&
           value.find("__") == std::string::npos;
  return false;
}

TEST(BuildStamps, EveryLibraryExportsOneRevisionAndOneVersionSymbol) {
  std::map<std::string, std::vector<std::string>> kinds;
  std::set<std::string> revisions;
  for (const char* stamp : qvbuild::kStamps) {
    std::string lib, kind, value;
    ASSERT_TRUE(parseStamp(stamp, lib, kind, value)) << stamp;
    kinds[lib].push_back(kind);
    if (kind == "SHA")
      revisions.insert(value);

    // Exported from its own library under the name it carries.
    Dl_info info{};
    ASSERT_NE(dladdr(stamp, &info), 0) << stamp;
    ASSERT_NE(info.dli_sname, nullptr) << stamp << " is not in a dynamic symbol table";
    EXPECT_STREQ(info.dli_sname, stamp);
    ASSERT_TRUE(kStampLibrary.count(lib)) << lib;
    EXPECT_EQ(stem(baseName(info.dli_fname)), kStampLibrary.at(lib)) << stamp;
  }
  EXPECT_EQ(kinds.size(), kStampLibrary.size());
  for (const auto& [lib, k] : kinds)
    EXPECT_EQ(k, (std::vector<std::string>{"SHA", "VER"})) << lib;
  EXPECT_EQ(revisions.size(), 1u) << "all libraries carry one source revision";
}

}  // namespace
