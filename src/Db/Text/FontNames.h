// Names of fonts and font files as the text-metrics engine compares them:
// wide names, paths and their stems, and a case fold that does not
// depend on the process locale.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace textmetrics {

// Strict UTF-8: false for a malformed sequence, an overlong form, a
// surrogate or a value beyond U+10FFFF (out is then unspecified).
bool utf8ToWide(const std::string& text, std::wstring& out);
// The path by which a file or folder is known once, however it is reached.
std::filesystem::path pathIdentity(const std::filesystem::path& path);

// The stem of a file name; false when the name is not UTF-8.
bool fileStem(const std::filesystem::path& file, std::wstring& stem);
// The stem of a font name given as a file name with or without folders
// ('/' or '\'); extension tells whether the last part had one.
std::wstring nameStem(const std::wstring& name, bool& extension);

std::wstring foldCase(const std::wstring& text);

struct NoCaseWstringHash {
  std::size_t operator()(const std::wstring& key) const;
};

struct NoCaseWstringEqual {
  bool operator()(const std::wstring& a, const std::wstring& b) const;
};

}  // namespace textmetrics
