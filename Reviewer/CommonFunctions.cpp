/*
 * Converts text between 8-bit and wide form, looks up the Reviewer's library in the host and
 * compares host objects. Resource strings go through the library lookup, which walks from the
 * application to the library manager and its libraries and keeps what it finds. Decoding 8-bit
 * text tries UTF-8 before Windows-1251, and the latter uses the locale's facet or, without it,
 * iconv. Failures come back as false, null, zero or empty text.
 */
#include "CommonFunctions.h"

#include "Objects/IComment.h"

#include <tvapi/TransferService.h>

#include <iconv.h>

#include <boost/locale/encoding_utf.hpp>

#include <cerrno>
#include <stdexcept>

namespace reviewer {

tvapi::IResourcesModulePtr resourceModule;

namespace {

// Made when the library is loaded, after the resource module's reference.
const TextConverter textConverter;
// Empty until a lookup succeeds; GetReviewerLibrary fills it and ForgetReviewerLibrary empties it.
tvapi::IProceduresLibraryPtr reviewerLibrary;

// iconv's Windows-1251 decoding, for hosts without the locale.
bool cp1251ByIconv(const std::string& text, std::wstring& wide) {
  // The target encoding comes first, the source second.
  iconv_t cd = iconv_open("WCHAR_T", "CP1251");
  if (cd == iconv_t(-1))
    return false;
  // One byte of this code page is never more than one character.
  std::wstring out(text.size(), L'\0');
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* to = reinterpret_cast<char*>(out.data());
  std::size_t toLeft = out.size() * sizeof(wchar_t);
  const std::size_t done = iconv(cd, &in, &inLeft, &to, &toLeft);
  iconv_close(cd);
  if (done == std::size_t(-1) || inLeft != 0)
    return false;
  // toLeft counts bytes, so it is divided by the character size: with 4-byte characters, 8 bytes
  // left over shorten the string by 2.
  out.resize(out.size() - toLeft / sizeof(wchar_t));
  wide = std::move(out);
  return true;
}

}  // namespace

bool IsSameObject(tvapi::IAPIObject* a, tvapi::IAPIObject* b) {
  if (a == b)
    return true;
  if (!a || !b)
    return false;
  // Pointers to two interfaces of one object can differ, so both are asked for the same interface
  // before comparing.
  return a->QueryInterface(tvapi::IID_IAPIObject) == b->QueryInterface(tvapi::IID_IAPIObject);
}

TextConverter::TextConverter(const char* cp1251Locale) {
  try {
    m_cp1251 = std::make_unique<DeletableFacet1251>(cp1251Locale);
  } catch (const std::runtime_error&) {
    // Not installed: iconv does the same conversion, and loading must not fail.
    m_cp1251.reset();
  }
}

TextConverter::~TextConverter() = default;

bool TextConverter::FromUtf8(const std::string& text, std::wstring& wide) const {
  try {
    // With stop, an invalid sequence throws instead of being skipped, which lets TextConvert fall
    // back to Windows-1251. The assignment is then not reached, so wide keeps its old value.
    wide = boost::locale::conv::utf_to_utf<wchar_t>(text, boost::locale::conv::stop);
    return true;
  } catch (const boost::locale::conv::conversion_error&) {
    return false;
  }
}

bool TextConverter::FromCp1251(const std::string& text, std::wstring& wide) const {
  if (!m_cp1251)
    return cp1251ByIconv(text, wide);
  if (text.empty()) {
    wide.clear();
    return true;
  }
  std::mbstate_t state{};
  std::wstring out(text.size(), L'\0');
  const char* fromNext = nullptr;
  wchar_t* toNext = nullptr;
  const auto result = m_cp1251->in(state, text.data(), text.data() + text.size(), fromNext, out.data(),
                                   out.data() + out.size(), toNext);
  // Input left unread counts as failure too, so a partly decoded text is not returned.
  if (result != std::codecvt_base::ok || fromNext != text.data() + text.size())
    return false;
  out.resize(std::size_t(toNext - out.data()));
  wide = std::move(out);
  return true;
}

const TextConverter& GetTextConverter() { return textConverter; }

tvapi::IProceduresLibraryPtr GetReviewerLibrary() {
  if (reviewerLibrary)
    return reviewerLibrary;
  tvapi::IApplication* app = GetTarvenApplication();
  if (!app)
    return nullptr;
  tvapi::ILibraryManagerPtr manager = app->GetLibraryManager();
  if (!manager)
    return nullptr;
  tvapi::IProceduresLibrariesPtr libraries = manager->GetProceduresLibraries();
  if (!libraries)
    return nullptr;
  // A failed lookup yields null, which equals the empty held pointer, so nothing is kept and the
  // next call searches again.
  KeepOrReplace(reviewerLibrary, libraries->GetLibraryById(kReviewerLibraryId));
  return reviewerLibrary;
}

std::wstring LoadResourceString(int id) {
  tvapi::IProceduresLibraryPtr library = GetReviewerLibrary();
  if (!library)
    return {};
  tvapi::IStringDictionaryPtr dictionary = library->GetDictionary();
  if (!dictionary)
    return {};
  return dictionary->GetString(resourceModule, id);
}

std::wstring TextConvert(const std::string& text) {
  const TextConverter& converter = GetTextConverter();
  std::wstring wide;
  // UTF-8 has to come first because its check is strict: the bytes C3 A9 decode to one character
  // here, but Windows-1251 would accept them as two. A lone C0 is not valid UTF-8 and goes on to
  // the fallback.
  if (converter.FromUtf8(text, wide))
    return wide;
  if (converter.FromCp1251(text, wide))
    return wide;
  return {};
}

std::string TextConvert(const std::wstring& text) {
  // A lone surrogate or a code above U+10FFFF would otherwise throw out of a
  // host event handler: such characters are dropped, as toUtf8 does.
  return toUtf8(text);
}

int GetRef(const tvapi::ITarvenDocumentPtr& doc) {
  tvapi::ITransferService* service = GetTransferService();
  if (!service)
    return 0;
  // The result serves as the key of the subscribed documents in Events.cpp.
  return service->GetReference(tvapi::IAPIObjectPtr::Query(doc.get()));
}

namespace testing {
void ForgetReviewerLibrary() { reviewerLibrary.reset(); }
}  // namespace testing

}  // namespace reviewer
