// What the Reviewer's parts share: its own library in the host (help and
// resource strings), the conversion between stored 8-bit text and wide text,
// the host's integer reference of a document, and the identity of host objects.
#pragma once

#include <tvapi/tvapi.h>

#include <locale>
#include <memory>
#include <string>

namespace reviewer {

// The Reviewer's id among the host's procedures libraries.
inline constexpr const wchar_t* kReviewerLibraryId = L"44CC24F6-5F97-4ED0-95E4-A64F90A27FCC";
// The code page stored texts fall back to when they are not UTF-8.
inline constexpr const char* kCp1251LocaleName = "ru_RU.CP1251";

// The library's resource module; set when the library loads its resources.
extern tvapi::IResourcesModulePtr resourceModule;

// Both denote one host object: the same pointer, or both non-null with the
// same object interface.
bool IsSameObject(tvapi::IAPIObject* a, tvapi::IAPIObject* b);

// A newly obtained reference replaces the held one only when it denotes another object.
template <class I>
void KeepOrReplace(tvapi::SmartPtr<I>& held, const tvapi::SmartPtr<I>& obtained) {
  if (!IsSameObject(held.get(), obtained.get()))
    held = obtained;
}

// The code conversion of a named locale, deletable by its owner.
class DeletableFacet1251 : public std::codecvt_byname<wchar_t, char, std::mbstate_t> {
 public:
  explicit DeletableFacet1251(const char* name) : std::codecvt_byname<wchar_t, char, std::mbstate_t>(name) {}
  ~DeletableFacet1251() override = default;
};

// UTF-8 and Windows-1251 between 8-bit and wide text.
class TextConverter {
 public:
  // Without the locale, Windows-1251 goes through iconv.
  explicit TextConverter(const char* cp1251Locale = kCp1251LocaleName);
  ~TextConverter();
  TextConverter(const TextConverter&) = delete;
  TextConverter& operator=(const TextConverter&) = delete;

  // False when the text is not valid UTF-8; a leading byte-order mark stays U+FEFF.
  bool FromUtf8(const std::string& text, std::wstring& wide) const;
  bool FromCp1251(const std::string& text, std::wstring& wide) const;
  // Whether the locale's facet does the Windows-1251 conversion.
  bool UsesLocaleFacet() const { return m_cp1251 != nullptr; }

 private:
  std::unique_ptr<DeletableFacet1251> m_cp1251;
};

// The converter of the library.
const TextConverter& GetTextConverter();

// The Reviewer's library object; the lookup is repeated until it finds one,
// which is kept from then on.
tvapi::IProceduresLibraryPtr GetReviewerLibrary();
// The string of the library's resource module; empty without library or dictionary.
std::wstring LoadResourceString(int id);
// UTF-8 first, then Windows-1251, then the empty text.
std::wstring TextConvert(const std::string& text);
// UTF-8; characters that are no Unicode scalar value are dropped.
std::string TextConvert(const std::wstring& text);
// The host's integer reference of the document.
int GetRef(const tvapi::ITarvenDocumentPtr& doc);

namespace testing {
// The library found is forgotten, as in a library just loaded.
void ForgetReviewerLibrary();
}  // namespace testing

}  // namespace reviewer
