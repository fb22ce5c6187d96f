/*
 * Answers host requests for a hatch pattern manager, progress message numbers and font files. The
 * manager is made on first use and kept, and a progress id is turned into a message number before
 * it reaches the other setter. Font requests use a map keyed by lower-case file stem, so a
 * typeface is matched against file names, not against the family name inside a font.
 */
#include <QV/Wrapper/ExHostAppServices.h>

#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Logger/FileName.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdHatchPatternManager.h>

#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// The message numbers of the engine's progress ids 0 to 6; any other id
// has the last number.
constexpr OdMessage kMessages[] = {7, 8, 10, 11, 13, 18, 21};
constexpr OdMessage kOtherMessage = 22;

}  // namespace

// Its own engine services may have gone with the pool already; the installed
// ones are alive or none.
ExHostAppServices::~ExHostAppServices() {
  QVDbHostApplicationServices* services = qvdbHostApplicationServices();
  // Another meter may have been installed since; only a registration that still points here is
  // cleared, as it would dangle.
  if (services != nullptr && services->workingProgressMeter() == this)
    services->setWorkingProgressMeter(nullptr);
}

OdHatchPatternManager* ExHostAppServices::patternManager() {
  if (m_patternManager == nullptr)
    m_patternManager = Memory::alloc<OdHatchPatternManager>();
  return m_patternManager;
}

void ExHostAppServices::setDisplayTextId(OdMessage) {}

void ExHostAppServices::setDisplayTextId(ProgressMessageId id) { setDisplayTextId(ConvertMessageId(id)); }

namespace {

std::wstring lowerCase(std::wstring text) {
  for (wchar_t& c : text)
    c = wchar_t(std::towlower(wint_t(c)));
  return text;
}

// The font files of the standard folders by lower-case stem, the first found
// of a stem kept; listed once per process.
const std::map<std::wstring, std::wstring>& installedFonts() {
  // Built on the first lookup with a typeface; a font installed later stays unseen until the
  // process restarts.
  static const std::map<std::wstring, std::wstring> fonts = [] {
    std::map<std::wstring, std::wstring> found;
    std::vector<std::filesystem::path> folders = {"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME"); home && *home) {
      folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
      folders.emplace_back(std::filesystem::path(home) / ".fonts");
    }
    for (const auto& folder : folders) {
      // With an error code in place of exceptions, a missing folder skips the loop and a failed
      // step ends this folder only.
      std::error_code error;
      std::filesystem::recursive_directory_iterator it(folder, error), end;
      for (; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        if (!it->is_regular_file(kindError))
          continue;
        const std::wstring extension = lowerCase(QVFileName::fromPath(it->path().extension()));
        if (extension != L".ttf" && extension != L".otf" && extension != L".ttc")
          continue;
        // emplace leaves an existing key alone, so folder order is priority: Arial.ttf under
        // /usr/share/fonts beats arial.otf under HOME.
        found.emplace(lowerCase(QVFileName::fromPath(it->path().stem())), QVFileName::fromPath(it->path()));
      }
    }
    return found;
  }();
  return fonts;
}

}  // namespace

bool ExHostAppServices::ttfFileNameByDescriptor(const QVTtfDescriptor& descriptor, OdString& fileName) {
  // The result is true either way; an empty fileName tells the caller that no font was found.
  fileName = OdString();
  const std::wstring typeface = lowerCase(descriptor.typeface.c_str());
  if (typeface.empty())
    return true;
  const auto& fonts = installedFonts();
  if (const auto found = fonts.find(typeface); found != fonts.end())
    fileName = OdString(found->second.c_str());
  return true;
}

OdMessage ExHostAppServices::ConvertMessageId(ProgressMessageId id) {
  const int index = static_cast<int>(id);
  // Id 4 gives 13, while 7 or -1 gives 22.
  if (index < 0 || index >= static_cast<int>(std::size(kMessages)))
    return kOtherMessage;
  return kMessages[index];
}
