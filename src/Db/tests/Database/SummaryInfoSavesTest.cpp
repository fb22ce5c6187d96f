// A drawing's properties (its summary information) with characters beyond
// ASCII saved in every form by a program in the C locale, as one that
// never sets a locale runs, and in a UTF-8 one: every save succeeds. An
// AC1018 file keeps the properties in the locale's character set, so there
// a character the locale lacks is written as "?" and the property is named
// with what the save kept with less; the later DWG files keep them whole.
// DXF files and DWG files before AC1018 have no place for them: the save
// names every property that holds anything.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDatabaseSummaryInfo.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "support/DrawingSaves.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr auto& kForms = qvtest::kEverySaveForm;
constexpr int kLocaleTextVersion = 25;

struct Property {
  const wchar_t* name;
  const wchar_t* value;
  // As an AC1018 file keeps it in the C locale.
  const wchar_t* inC;
};
// The eight texts in their order, then the custom properties.
const Property kTexts[] = {
    {L"Title", L"Gr\u00F6\u00DFe \u6771\u4EAC", L"Gr??e ??"}, {L"Subject", L"plain", L"plain"},
    {L"Author", L"\u00C6r\u00F8", L"?r?"},                  {L"Keywords", L"", L""},
    {L"Comments", L"a\u20ACb", L"a?b"},                      {L"LastSavedBy", L"me", L"me"},
    {L"RevisionNumber", L"7", L"7"},                         {L"HyperlinkBase", L"http://h/b/", L"http://h/b/"},
};
const Property kCustom[] = {
    {L"Ma\u00DFstab", L"1:1", L"1:1"},
    {L"Ort", L"Z\u00FCrich", L"Z?rich"},
    {L"Plain", L"text", L"text"},
};
const wchar_t* const kCustomInC[] = {L"Ma?stab", L"Ort", L"Plain"};

using Getter = QVDB::ErrorStatus (QVDbDatabaseSummaryInfo::*)(QVDB::String&) const;
using Setter = QVDB::ErrorStatus (QVDbDatabaseSummaryInfo::*)(const wchar_t*);
const Getter kGetters[] = {&QVDbDatabaseSummaryInfo::getTitle,       &QVDbDatabaseSummaryInfo::getSubject,
                           &QVDbDatabaseSummaryInfo::getAuthor,      &QVDbDatabaseSummaryInfo::getKeywords,
                           &QVDbDatabaseSummaryInfo::getComments,    &QVDbDatabaseSummaryInfo::getLastSavedBy,
                           &QVDbDatabaseSummaryInfo::getRevisionNumber, &QVDbDatabaseSummaryInfo::getHyperlinkBase};
const Setter kSetters[] = {&QVDbDatabaseSummaryInfo::setTitle,       &QVDbDatabaseSummaryInfo::setSubject,
                           &QVDbDatabaseSummaryInfo::setAuthor,      &QVDbDatabaseSummaryInfo::setKeywords,
                           &QVDbDatabaseSummaryInfo::setComments,    &QVDbDatabaseSummaryInfo::setLastSavedBy,
                           &QVDbDatabaseSummaryInfo::setRevisionNumber, &QVDbDatabaseSummaryInfo::setHyperlinkBase};

std::string utf8(const QVDB::String& text) { return Log::wconv(text.c_str()); }

// Runs in a child process: the saves in the locale, each read back. What
// differs goes to standard error; the exit status is the number of
// differences (0 when there is none).
[[noreturn]] void saveEveryFormIn(const char* locale, const std::string& folder) {
  int differences = 0;
  const auto differ = [&differences](const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    ++differences;
  };
  if (std::setlocale(LC_ALL, locale) == nullptr) {
    std::fprintf(stderr, "locale %s is not available\n", locale);
    std::_Exit(100);
  }
  const bool c = std::string(locale) == "C";
  qvtest::registerObjectClasses();
  for (const qvtest::SaveForm& form : kForms) {
    QVDbDatabase db(true, false);
    QVDbDatabaseSummaryInfo* info = nullptr;
    if (qvdbGetSummaryInfo(&db, info) != QVDB::eOk || info == nullptr)
      std::_Exit(101);
    for (size_t i = 0; i < std::size(kTexts); ++i)
      (info->*kSetters[i])(kTexts[i].value);
    for (const Property& property : kCustom)
      info->addCustomSummaryInfo(property.name, property.value);
    const std::filesystem::path file = folder + "/" + form.name + (form.dxf ? ".dxf" : ".dwg");
    const QVDB::ErrorStatus status = qvtest::saveIn(db, form, file);
    if (status != QVDB::eOk) {
      differ(std::string(form.name) + ": save status " + std::to_string(status));
      continue;
    }
    // What the save named, and what it should have.
    const bool inLocale = !form.dxf && form.version == kLocaleTextVersion && c;
    const bool noPlace = form.dxf || form.version < kLocaleTextVersion;
    std::set<std::string> named;
    for (const auto& [name, count] : QVDbDatabaseImpl::getImpl(&db)->saveLosses().byClass)
      if (name.rfind("drawing property ", 0) == 0)
        named.insert(name);
    std::set<std::string> expected;
    if (inLocale) {
      for (const Property& property : kTexts)
        if (std::wstring(property.value) != property.inC)
          expected.insert("drawing property " + utf8(property.name));
      for (const Property& property : kCustom)
        if (std::wstring(property.value) != property.inC)
          expected.insert("drawing property " + utf8(property.name));
      for (size_t i = 0; i < std::size(kCustom); ++i)
        if (std::wstring(kCustom[i].name) != kCustomInC[i])
          expected.insert("drawing property " + utf8(kCustom[i].name));
    }
    if (noPlace) {
      for (const Property& property : kTexts)
        if (*property.value != L'\0')
          expected.insert("drawing property " + utf8(property.name));
      for (const Property& property : kCustom)
        expected.insert("drawing property " + utf8(property.name));
    }
    if (named != expected)
      differ(std::string(form.name) + ": the save named " + std::to_string(named.size()) + " properties, not " +
             std::to_string(expected.size()));

    if (noPlace)
      continue;
    QVDbDatabase copy(false, true);
    if (copy.ReadFile(file.wstring().c_str()) != QVDB::eOk || qvdbGetSummaryInfo(&copy, info) != QVDB::eOk) {
      differ(std::string(form.name) + ": not read back");
      continue;
    }
    for (size_t i = 0; i < std::size(kTexts); ++i) {
      QVDB::String value;
      (info->*kGetters[i])(value);
      const wchar_t* want = inLocale ? kTexts[i].inC : kTexts[i].value;
      if (value != QVDB::String(want))
        differ(std::string(form.name) + ": " + utf8(kTexts[i].name) + " reads back as \"" + utf8(value) + "\"");
    }
    if (info->numCustomInfo() != static_cast<int>(std::size(kCustom))) {
      differ(std::string(form.name) + ": " + std::to_string(info->numCustomInfo()) + " custom properties");
      continue;
    }
    for (size_t i = 0; i < std::size(kCustom); ++i) {
      QVDB::String name;
      QVDB::String value;
      info->getCustomSummaryInfo(static_cast<int>(i), name, value);
      if (name != QVDB::String(inLocale ? kCustomInC[i] : kCustom[i].name) ||
          value != QVDB::String(inLocale ? kCustom[i].inC : kCustom[i].value))
        differ(std::string(form.name) + ": custom property " + utf8(name) + " = " + utf8(value));
    }
  }
  std::_Exit(differences);
}

class SummaryInfoSaves : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/qvsummaryinfoXXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    m_folder = folder;
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const bool available = std::setlocale(LC_ALL, GetParam()) != nullptr;
    std::setlocale(LC_ALL, previous.c_str());
    if (!available)
      GTEST_SKIP() << "locale " << GetParam() << " is not available";
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }

  std::string m_folder;
};

TEST_P(SummaryInfoSaves, EveryFormSavesAndReadsBackWhatItsFileKeeps) {
  EXPECT_EXIT(saveEveryFormIn(GetParam(), m_folder), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Locales, SummaryInfoSaves, ::testing::Values("C", "C.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "C" ? std::string("C") : std::string("Utf8");
                         });

}  // namespace
