// Build-time tool: writes a source file holding an ICC version 2 profile of
// the sRGB colour space (IEC 61966-2-1, monitor class), the output intent
// of the plug-in's PDF/A documents.
#include <lcms2.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  cmsHPROFILE profile = cmsCreate_sRGBProfile();
  if (!profile)
    return 1;
  cmsSetProfileVersion(profile, 2.1);
  cmsMLU* description = cmsMLUalloc(nullptr, 1);
  cmsMLUsetASCII(description, "en", "US", "sRGB IEC61966-2-1 no black scaling");
  cmsWriteTag(profile, cmsSigProfileDescriptionTag, description);
  cmsMLUfree(description);

  cmsUInt32Number size = 0;
  if (!cmsSaveProfileToMem(profile, nullptr, &size) || size == 0)
    return 1;
  std::vector<unsigned char> bytes(size);
  if (!cmsSaveProfileToMem(profile, bytes.data(), &size))
    return 1;
  cmsCloseProfile(profile);

  std::FILE* out = std::fopen(argv[1], "w");
  if (!out)
    return 1;
  std::fprintf(out, "// Generated at build time: an sRGB ICC version 2 profile.\n");
  std::fprintf(out, "#include <cstddef>\nextern const unsigned char kSrgbIccProfile[] = {");
  for (cmsUInt32Number i = 0; i < size; ++i)
    std::fprintf(out, "%s%u,", i % 20 == 0 ? "\n  " : "", bytes[i]);
  std::fprintf(out, "\n};\nextern const std::size_t kSrgbIccProfileSize = %u;\n", size);
  return std::fclose(out) == 0 ? 0 : 1;
}
