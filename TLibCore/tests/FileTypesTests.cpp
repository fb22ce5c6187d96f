/*
 * Checks the lookups from extension to file type and between types and their names. A table drives
 * the extension test, while the others walk the enum by number and try names and values outside
 * it. Unrecognised text reads as unknown, and a value without a name gives an empty one.
 */
#include "QV/TLibCore/FileTypes.h"

#include <gtest/gtest.h>

namespace {

struct ExtensionCase {
  const wchar_t* extension;
  FileTypes::Type type;
};

const ExtensionCase kExtensions[] = {
    {L".frw", FileTypes::frw},     {L".m3d", FileTypes::m3d},     {L".a3d", FileTypes::a3d},
    {L".bmp", FileTypes::bitmap},  {L".gif", FileTypes::bitmap},  {L".jpg", FileTypes::bitmap},
    {L".png", FileTypes::bitmap},  {L".tif", FileTypes::bitmap},  {L".tga", FileTypes::bitmap},
    {L".jpeg", FileTypes::bitmap}, {L".jfif", FileTypes::bitmap}, {L".jpe", FileTypes::bitmap},
    {L".tbl", FileTypes::tbl},     {L".tdw", FileTypes::tdw},     {L".txt", FileTypes::txt},
    // Keys compare exactly: the caller lowers the case where it should.
    {L".FRW", FileTypes::unknown}, {L"frw", FileTypes::unknown},  {L".doc", FileTypes::unknown},
    {L"", FileTypes::unknown},
};

TEST(FileTypes, ExtensionsMapToTheirTypes) {
  for (const ExtensionCase& c : kExtensions)
    EXPECT_EQ(FileTypes::TypeByExtension(c.extension), c.type) << std::wstring(c.extension).size();
  // Matches the rows above with a known type: frw, m3d and a3d, nine bitmaps, then tbl, tdw and
  // txt. An extension added to the map fails here until the table and this count follow.
  EXPECT_EQ(FileTypes::extAndTypesMap.size(), 15u);
}

TEST(FileTypes, NamesReadBackAsTheirTypes) {
  const wchar_t* const names[] = {L"unknown", L"frw", L"m3d", L"a3d",
                                  L"bitmap",  L"tbl", L"tdw", L"txt"};
  // The enum value is the index into names, so both must keep the same order and length.
  for (std::uint32_t t = 0; t < FileTypes::_types_count; ++t) {
    const auto type = static_cast<FileTypes::Type>(t);
    EXPECT_EQ(FileTypes::TypeName(type), names[t]);
    EXPECT_EQ(FileTypes::TypeByName(names[t]), type);
  }
  EXPECT_EQ(FileTypes::TypeName(FileTypes::_types_count), L"");
  // Not symmetric: the end marker has no name, yet its own spelling reads back as the marker.
  EXPECT_EQ(FileTypes::TypeByName(L"_types_count"), FileTypes::_types_count);
}

TEST(FileTypes, NamesOfNoTypeReadAsUnknown) {
  for (const wchar_t* name : {L"", L"FRW", L"drawing", L"frw "})
    EXPECT_EQ(FileTypes::TypeByName(name), FileTypes::unknown);
  EXPECT_EQ(FileTypes::TypeName(static_cast<FileTypes::Type>(42)), L"");
}

}  // namespace
