// Stored 8-bit text to wide text and back, the Reviewer's library in the
// host, resource strings, document references and host object identity.
#include "support/ReviewerTest.h"

#include <tvapi/TransferService.h>

#include <cstdlib>

namespace {

using reviewer::TextConvert;
using reviewer::TextConverter;
using reviewertest::ReviewerTest;

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::wstring wide;
};

// UTF-8 first, Windows-1251 for the whole text when that fails, else empty.
const DecodeCase kDecodeCases[] = {
    {"Ascii", "abc", L"abc"},
    {"Empty", "", L""},
    {"Utf8Cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", L"\u041F\u0440\u0438\u0432\u0435\u0442"},
    {"Cp1251Cyrillic", "\xCF\xF0\xE8\xE2\xE5\xF2", L"\u041F\u0440\u0438\u0432\u0435\u0442"},
    {"ByteOrderMarkStays", "\xEF\xBB\xBF" "abc", L"\uFEFFabc"},
    {"FourByteUtf8", "\xF0\x9F\x98\x80", L"\U0001F600"},
    // An encoded surrogate is no UTF-8; as Windows-1251 it is three letters.
    {"EncodedSurrogateIsCp1251", "\xED\xA0\x80", L"\u043D\u00A0\u0402"},
    {"OverlongIsCp1251", "\xC0\xAF", L"\u0410\u0407"},
    // 0x98 is undefined in Windows-1251 and no UTF-8 either.
    {"NeitherGivesEmpty", "a\x98", L""},
};

class TextDecodeTest : public ReviewerTest, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(TextDecodeTest, StoredTextDecodes) {
  EXPECT_EQ(TextConvert(GetParam().bytes), GetParam().wide);
}

// The same through the locale's facet and through iconv, whichever the host has.
TEST_P(TextDecodeTest, BothWindows1251PathsAgree) {
  const TextConverter byIconv("xx_NONE.CP1251");
  ASSERT_FALSE(byIconv.UsesLocaleFacet());
  const TextConverter byLocale;
  std::vector<const TextConverter*> converters{&byIconv};
  if (byLocale.UsesLocaleFacet())
    converters.push_back(&byLocale);
  else if (std::getenv("CI"))
    ADD_FAILURE() << "locale ru_RU.CP1251 is not installed";
  for (const TextConverter* c : converters) {
    std::wstring wide = L"unchanged";
    if (c->FromUtf8(GetParam().bytes, wide))
      EXPECT_EQ(wide, GetParam().wide);
    else if (c->FromCp1251(GetParam().bytes, wide))
      EXPECT_EQ(wide, GetParam().wide) << "facet " << c->UsesLocaleFacet();
    else
      EXPECT_TRUE(GetParam().wide.empty()) << "facet " << c->UsesLocaleFacet();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextDecodeTest, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReviewerTest, WideTextRoundTripsThroughUtf8) {
  std::wstring all;
  for (wchar_t c : {L'a', L'\u00E9', L'\u0416', L'\u20AC', L'\uFEFF', L'\uFFFD', wchar_t(0x10000), wchar_t(0x10FFFF)})
    all.push_back(c);
  const std::string bytes = TextConvert(all);
  EXPECT_EQ(bytes.size(), 1u + 2 + 2 + 3 + 3 + 3 + 4 + 4);
  EXPECT_EQ(TextConvert(bytes), all);
}

TEST_F(ReviewerTest, WideCharactersThatAreNoScalarValuesAreDropped) {
  // A lone surrogate and a code above U+10FFFF: dropped, not thrown at the caller.
  const std::wstring text{L'a', wchar_t(0xD800), L'b', wchar_t(0x110000), L'c', wchar_t(0xDFFF)};
  std::string bytes;
  ASSERT_NO_THROW(bytes = TextConvert(text));
  EXPECT_EQ(bytes, "abc");
  EXPECT_EQ(reviewer::toUtf8(text), "abc");
}

TEST_F(ReviewerTest, LibraryLookupIsRepeatedUntilFoundThenKept) {
  reviewer::testing::ForgetReviewerLibrary();
  tvhost::Reset();
  EXPECT_FALSE(reviewer::GetReviewerLibrary());
  EXPECT_FALSE(reviewer::GetReviewerLibrary());
  const std::string miss = "library-find id=\"44CC24F6-5F97-4ED0-95E4-A64F90A27FCC\" found=0";
  EXPECT_EQ(events("library-find"), (std::vector<std::string>{miss, miss}));

  tvhost::AddProceduresLibrary(reviewer::kReviewerLibraryId);
  const tvapi::IProceduresLibraryPtr found = reviewer::GetReviewerLibrary();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->GetId(), reviewer::kReviewerLibraryId);
  EXPECT_EQ(events("library-find").size(), 1u);
  // The second call asks the host nothing and gives the same object.
  EXPECT_EQ(reviewer::GetReviewerLibrary(), found);
  EXPECT_TRUE(events().empty());
}

TEST_F(ReviewerTest, ResourceStringsComeFromTheLibrarysDictionary) {
  EXPECT_EQ(reviewer::LoadResourceString(101), L"S101");
  tvhost::SetResourceText(L"Reviewer", 101, L"Review");
  EXPECT_EQ(reviewer::LoadResourceString(101), L"Review");
  // Without the module, or without the library, the text is empty.
  reviewer::resourceModule.reset();
  EXPECT_EQ(reviewer::LoadResourceString(101), L"");
  reviewer::resourceModule = GetTarvenApplication()->GetResourcesModule(L"Reviewer");
  reviewer::testing::ForgetReviewerLibrary();
  tvhost::Reset();
  EXPECT_EQ(reviewer::LoadResourceString(101), L"");
}

TEST_F(ReviewerTest, DocumentReferenceIsTheTransferServices) {
  const tvapi::ITarvenDocumentPtr doc = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
  ASSERT_TRUE(doc);
  const int ref = reviewer::GetRef(doc);
  EXPECT_NE(ref, 0);
  EXPECT_EQ(ref, GetTransferService()->GetReference(tvapi::IAPIObjectPtr::Query(doc.get())));
  // Another face of the same document gives the same reference.
  EXPECT_EQ(reviewer::GetRef(tvapi::ITarvenDocumentPtr(tvapi::ITarvenDocument2DPtr(doc))), ref);
  EXPECT_EQ(reviewer::GetRef(nullptr), 0);
}

TEST_F(ReviewerTest, HostObjectsAreTheSameThroughAnyFace) {
  const tvapi::ITarvenDocumentPtr a = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
  const tvapi::ITarvenDocumentPtr b = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
  const tvapi::ITarvenDocument2DPtr a2(a);
  EXPECT_TRUE(reviewer::IsSameObject(a.get(), a2.get()));
  EXPECT_FALSE(reviewer::IsSameObject(a.get(), b.get()));
  EXPECT_FALSE(reviewer::IsSameObject(a.get(), nullptr));
  EXPECT_TRUE(reviewer::IsSameObject(nullptr, nullptr));

  tvapi::ITarvenDocumentPtr held = a;
  reviewer::KeepOrReplace(held, tvapi::ITarvenDocumentPtr(a2));
  EXPECT_EQ(held.get(), a.get());
  reviewer::KeepOrReplace(held, b);
  EXPECT_EQ(held.get(), b.get());
}

}  // namespace
