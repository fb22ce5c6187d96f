// The faces a catalogue learnt, kept in a cache file: a later catalogue over
// unchanged folders opens no font file, gives the same faces and the same
// measures, and opens again only what changed; a damaged cache is ignored.
#include <QV/Db/TextMetrics.h>

#include "Text/Engine.h"
#include "Text/FontFaceCache.h"
#include "Text/FontsManager.h"
#include "support/FontFolders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

using qvtest::dejavuFont;
using qvtest::FontFolder;
using textmetrics::Engine;
using textmetrics::FontDescriptor;

namespace {

// Everything a lookup answers with, for the names asked.
struct Answer {
  // The starting values stay when a lookup finds no descriptor or the measuring fails. Two
  // catalogues that both miss a name therefore still give equal answers, and one that finds it
  // differs.
  int code = -1;
  std::string file;
  long faceIndex = -1;
  std::wstring family;
  int charmap = -2;
  long glyphs = -1;
  long flags = -1;
  bool bold = false;
  bool italic = false;
  int weight = -1;
  int width = -1;
  bool opened = false;
  double textWidth = -1.0;
  double capHeight = -1.0;

  // Ties references to the members, so the result must not outlive the Answer. A member added to
  // the struct has to be added here too, or a difference in it goes unnoticed.
  auto key() const {
    return std::tie(code, file, faceIndex, family, charmap, glyphs, flags, bold, italic, weight, width, opened,
                    textWidth, capHeight);
  }
  // The measures are compared exactly, with no tolerance: a face known from the cache must give
  // the very same numbers.
  bool operator==(const Answer& other) const { return key() == other.key(); }
};

// Names a face by family, by file name with and without its extension, and through a collection.
// "Broken" names the file that is no font, and no font file for "Arial" is put in the folder.
const wchar_t* const kNames[] = {L"DejaVu Sans", L"DejaVuSans-Bold", L"dejavusansmono.ttf", L"Pair",
                                 L"DejaVu Serif", L"Broken",          L"Arial"};

// Each name is asked plain and then bold, so the answers come in pairs and the first belongs to
// plain DejaVu Sans.
std::vector<Answer> answers(Engine& engine) {
  std::vector<Answer> all;
  for (const wchar_t* name : kNames)
    for (bool bold : {false, true}) {
      Answer a;
      const FontDescriptor* d = nullptr;
      a.code = engine.fonts()->GetFontDescriptor(name, bold, false, d);
      if (d != nullptr) {
        a.file = d->path.filename().string();
        a.faceIndex = d->faceIndex;
        a.family = d->familyName;
        a.charmap = d->charmapIndex;
        a.glyphs = d->numGlyphs;
        a.flags = d->faceFlags;
        a.bold = d->bold;
        a.italic = d->italic;
        a.weight = d->weightClass;
        a.width = d->widthClass;
        // Copied before the text is measured, because measuring can open the face and the answer
        // would then depend on the order of the calls.
        a.opened = d->opened;
      }
      tu_text_param_s_ measured{};
      const tu_text_s_ request{name, L"Cached faces", 7.5, false, bold};
      // Zero means success; otherwise the measures keep their starting values.
      if (tu_get_parametrs(&engine, &request, &measured) == 0) {
        a.textWidth = measured.width;
        a.capHeight = measured.capHeight;
      }
      all.push_back(a);
    }
  return all;
}

class CachedFaces : public ::testing::Test {
 protected:
  // Six files in all: four fonts, a collection of two faces and one that isn't a font. The counts
  // of opened files in the tests rest on this number.
  void SetUp() override {
    folder.copy(dejavuFont("DejaVuSans.ttf"), "sans/DejaVuSans.ttf");
    folder.copy(dejavuFont("DejaVuSans-Bold.ttf"), "sans/DejaVuSans-Bold.ttf");
    folder.copy(dejavuFont("DejaVuSansMono.ttf"), "DejaVuSansMono.ttf");
    serif = folder.copy(dejavuFont("DejaVuSerif.ttf"), "serif/DejaVuSerif.ttf");
    folder.write("Pair.ttc", qvtest::makeCollection({dejavuFont("DejaVuSans.ttf"), dejavuFont("DejaVuSans-Bold.ttf")}));
    folder.write("Broken.ttf", {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'});
  }

  // A catalogue that has looked its faces up once, with or without a cache.
  struct Looked {
    // Declared before `found`, which is filled from it: members are initialised in the order they
    // are declared.
    Engine engine;
    std::vector<Answer> found;
    // The lookups run inside the constructor, so the catalogue has done its work, and written its
    // cache if it has one, once the object exists. An empty path means no cache.
    Looked(const FontFolder& folder, const fs::path& cache) : engine({folder.wide()}, cache), found(answers(engine)) {}
  };

  FontFolder folder{"cachedfaces"};
  FontFolder cacheFolder{"facecache"};
  // Nothing here makes the folder "sub", so writing the cache has to. The file also lies outside
  // the font folder, where it would be scanned with the fonts.
  fs::path cache = cacheFolder.path() / "sub" / "font-faces";
  fs::path serif;
};

TEST_F(CachedFaces, ALaterCatalogueOpensNoFontFileAndAnswersTheSame) {
  const Looked uncached(folder, fs::path());
  // The broken file is counted as well, since it must be opened to learn that it is no font.
  EXPECT_EQ(uncached.engine.fonts()->filesOpened(), 6u);

  const Looked first(folder, cache);
  EXPECT_EQ(first.engine.fonts()->filesOpened(), 6u);
  EXPECT_TRUE(fs::exists(cache));
  EXPECT_EQ(first.found, uncached.found);

  const Looked second(folder, cache);
  // None at all, so the cache also remembers that the broken file has no face; otherwise it would
  // be opened again each time.
  EXPECT_EQ(second.engine.fonts()->filesOpened(), 0u);
  EXPECT_EQ(second.engine.fonts()->faceCount(), uncached.engine.fonts()->faceCount());
  EXPECT_EQ(second.found, uncached.found);
  // The measures came from the faces found, opened when first measured.
  EXPECT_GT(second.found[0].textWidth, 0.0);
}

TEST_F(CachedFaces, OnlyChangedAndNewFilesAreOpenedAgain) {
  const Looked first(folder, cache);
  ASSERT_EQ(first.engine.fonts()->filesOpened(), 6u);
  // Another face under the same name: the cached one must not be taken.
  fs::copy_file(dejavuFont("DejaVuSerif-Bold.ttf"), serif, fs::copy_options::overwrite_existing);
  // Moved an hour ahead so that the change shows even if the copy falls within the same tick of
  // the file system's clock.
  fs::last_write_time(serif, fs::last_write_time(serif) + std::chrono::hours(1));
  folder.copy(dejavuFont("DejaVuSansMono-Bold.ttf"), "sans/DejaVuSansMono-Bold.ttf");

  const Looked later(folder, cache);
  // The replaced serif file and the new mono one. The faces of the other five files come from the
  // cache.
  EXPECT_EQ(later.engine.fonts()->filesOpened(), 2u);
  const Looked uncached(folder, fs::path());
  EXPECT_EQ(later.found, uncached.found);
  const FontDescriptor* d = nullptr;
  // The name now leads to the bold face that was copied over the old file, so the entry of the
  // replaced face is no longer used.
  ASSERT_EQ(later.engine.fonts()->GetFontDescriptor(L"DejaVuSerif", true, false, d), 0);
  EXPECT_TRUE(d->bold);
}

TEST_F(CachedFaces, ADamagedOrForeignCacheFileIsIgnored) {
  const Looked first(folder, cache);
  std::ifstream in(cache, std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The damage below cuts at bytes 30 and 35, which must lie inside the file.
  ASSERT_GT(good.size(), 40u);
  const Looked uncached(folder, fs::path());
  // In turn: a file cut in half, foreign text, an empty file, five bytes overwritten in the
  // middle, and a sound file with an extra line whose number is too large for 64 bits.
  const std::string damaged[] = {
      good.substr(0, good.size() / 2),
      "not a cache\n",
      std::string(),
      good.substr(0, 30) + std::string(5, '\xff') + good.substr(35),
      good + "file 1 2 3 4 5 99999999999999999999 1\nx\n",
  };
  for (const std::string& bytes : damaged) {
    // The stream is a temporary and closes at the end of this statement, so the bytes are on disk
    // before the next catalogue reads them. Each round must write its damage anew, since the
    // catalogue before it stored a sound file.
    std::ofstream(cache, std::ios::binary | std::ios::trunc) << bytes;
    const Looked again(folder, cache);
    EXPECT_GT(again.engine.fonts()->filesOpened(), 0u);
    // Damage may cost time, but no wrong face: the answers equal those found without a cache.
    EXPECT_EQ(again.found, uncached.found);
  }
  // The last catalogue wrote a sound file again.
  const Looked healed(folder, cache);
  EXPECT_EQ(healed.engine.fonts()->filesOpened(), 0u);
}

TEST(FontFaceCacheFile, FollowsTheCacheAndHomeFolders) {
  const char* savedCache = std::getenv("XDG_CACHE_HOME");
  // Copied at once, because setenv below may make the pointer from getenv invalid. After that the
  // pointer serves only to tell whether the variable was set.
  const std::string cacheBefore = savedCache != nullptr ? savedCache : "";
  const qvtest::ScopedHome home("/home/someone");
  ::setenv("XDG_CACHE_HOME", "/var/cache/someone", 1);
  EXPECT_EQ(textmetrics::FontFaceCache::DefaultFile(), fs::path("/var/cache/someone/qvdb/font-faces"));
  ::setenv("XDG_CACHE_HOME", "relative", 1);
  // A relative path is passed over as if the variable weren't set, so the cache can't land in
  // whatever folder the program was started from.
  EXPECT_EQ(textmetrics::FontFaceCache::DefaultFile(), fs::path("/home/someone/.cache/qvdb/font-faces"));
  ::unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(textmetrics::FontFaceCache::DefaultFile(), fs::path("/home/someone/.cache/qvdb/font-faces"));
  // Puts the variable back for the tests that follow. If it wasn't set before, the unsetenv above
  // has already restored that state.
  if (savedCache != nullptr)
    ::setenv("XDG_CACHE_HOME", cacheBefore.c_str(), 1);
}

}  // namespace
