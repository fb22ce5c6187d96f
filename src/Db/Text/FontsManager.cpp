/*
 * Builds a catalogue of font faces and answers lookups by file stem or family name. The first
 * lookup runs LoadFontDescriptor, which scans the folders and passes each file to registerFile;
 * that takes the faces from the cache when the file's stamp is known there, and otherwise opens
 * them with FreeType. Both routes end in registerFace, which fills the indexes that
 * findFontDescriptor searches. GetFontDescriptor keeps each answer until the next successful load.
 * Descriptors are owned by one container and are not removed while the manager lives, so the
 * indexes and answers hold plain pointers to them.
 */
#include "Text/FontsManager.h"

#include "Text/FtwFace.h"

#include <QV/Logger/FileName.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <tuple>
#include <utility>

namespace fs = std::filesystem;

namespace textmetrics {
namespace {

constexpr int kNotFound = 4;
constexpr int kOtherStyle = 7;
constexpr int kNoFontFile = 12;
constexpr int kRegularWeight = 400;
constexpr int kBoldWeight = 700;
constexpr int kNormalWidth = 5;
// A damaged collection may claim 65535 faces of 65535 instances each.
constexpr long kMaxFacesPerFile = 1024;

const wchar_t* const kStandardFolders[] = {L"/usr/share/fonts/", L"/usr/local/share/fonts/",
                                           L"~/.local/share/fonts/", L"~/.fonts/"};

// The folder with "~" read at every scan, so a changed home is honoured;
// empty when there is no home to put in or the folder names none.
fs::path expandHome(const std::wstring& folder) {
  if (folder.empty() || folder[0] != L'~')
    return QVFileName::toPath(folder);
  const char* home = std::getenv("HOME");
  // The slash after "~" goes too, because joining a path with an absolute one would discard the
  // home folder: "~/.fonts/" leaves ".fonts/".
  const std::wstring rest = folder.substr(folder.size() > 1 && folder[1] == L'/' ? 2 : 1);
  const fs::path inHome = QVFileName::toPath(rest);
  if (home == nullptr || *home == 0 || (inHome.empty() && !rest.empty()))
    return fs::path();
  return fs::path(home) / inHome;
}

FontAccessor folderAccessor(std::vector<std::wstring> folders) {
  // Runs at each scan, not when the manager is built, so the folders are expanded anew every time.
  return [folders = std::move(folders)](std::vector<fs::path>& paths) {
    for (const std::wstring& folder : folders) {
      fs::path path = expandHome(folder);
      if (!path.empty())
        paths.push_back(std::move(path));
    }
  };
}

// Smaller is better: faces that open, then the fewest bold and italic
// misses, then the weight and width nearest to the wanted regular or bold.
auto rank(const FontDescriptor& d, bool bold, bool italic) {
  const int misses = (d.bold != bold ? 1 : 0) + (d.italic != italic ? 1 : 0);
  // Tuples compare from left to right, so weight counts only between faces with equal misses. With
  // bold wanted, weight 600 is 100 away and beats 900, which is 200 away; width decides only when
  // the weights tie.
  return std::make_tuple(d.opened ? 0 : 1, misses, std::abs(d.weightClass - (bold ? kBoldWeight : kRegularWeight)),
                         std::abs(d.widthClass - kNormalWidth));
}

}  // namespace

FontsManager::FontsManager(FT_Library library)
    : FontsManager(library, std::vector<std::wstring>(std::begin(kStandardFolders), std::end(kStandardFolders))) {}

FontsManager::FontsManager(FT_Library library, std::vector<std::wstring> folders)
    : FontsManager(library, std::move(folders), FontFaceCache::DefaultFile()) {}

FontsManager::FontsManager(FT_Library library, std::vector<std::wstring> folders, fs::path cacheFile)
    : m_library(library), m_cache(std::move(cacheFile)) {
  m_scanner.AddAccessor(folderAccessor(std::move(folders)));
}

void FontsManager::AddFontAccessor(FontAccessor accessor) {
  m_scanner.AddAccessor(std::move(accessor));
  // Faces already registered stay; the next lookup scans again and adds the files that are new.
  m_loaded = false;
}

void FontsManager::registerFace(const std::wstring& stem, std::unique_ptr<FontDescriptor> descriptor) {
  // Taken before the move empties the pointer. The object stays at this address when the container
  // grows, since the container holds only owning pointers.
  FontDescriptor* registered = descriptor.get();
  m_descriptors.push_back(std::move(descriptor));
  m_byStem[stem].push_back(registered);
  if (!registered->familyName.empty()) {
    // A family leads to stems, not to faces, so a collection whose faces share a family adds its
    // stem once.
    std::vector<std::wstring>& stems = m_byFamily[registered->familyName];
    if (std::find(stems.begin(), stems.end(), stem) == stems.end())
      stems.push_back(stem);
  }
}

void FontsManager::registerFile(const fs::path& file) {
  const fs::path identity = pathIdentity(file);
  // Entered before anything is read, so a later load skips this file even if its faces failed to
  // open.
  if (!m_files.insert(identity).second)
    return;
  std::wstring stem;
  // A name that is not UTF-8 cannot be asked for.
  if (!fileStem(file, stem))
    return;
  // Taken before the file is read: a file changed meanwhile is read again
  // next time.
  FileStamp stamp;
  const bool stamped = stampOf(file, stamp);
  if (stamped) {
    // The faces come from the remembered facts without FreeType; each stream is only told its
    // path. Any field added to FaceFacts must be copied here as well as below, or cached faces
    // would differ from freshly read ones.
    if (const std::vector<FaceFacts>* known = m_cache.Find(identity, stamp)) {
      for (const FaceFacts& facts : *known) {
        auto descriptor = std::make_unique<FontDescriptor>();
        descriptor->stream = std::make_unique<FtwStream>();
        descriptor->stream->SetPath(file);
        descriptor->path = file;
        descriptor->faceIndex = facts.faceIndex;
        descriptor->opened = facts.opened;
        descriptor->familyName = facts.familyName;
        descriptor->charmapIndex = facts.charmapIndex;
        descriptor->numGlyphs = facts.numGlyphs;
        descriptor->faceFlags = facts.faceFlags;
        descriptor->bold = facts.bold;
        descriptor->italic = facts.italic;
        descriptor->weightClass = facts.weightClass;
        descriptor->widthClass = facts.widthClass;
        registerFace(stem, std::move(descriptor));
      }
      return;
    }
  }
  ++m_filesOpened;
  std::vector<FaceFacts> learnt;
  // A file that would not open may open later: only what a read file
  // taught is kept.
  bool read = true;
  // The real counts are known only after a face opens, so the loops start with one face and no
  // named instance and widen as they go. A collection of two faces, the first with three instances
  // and the second with none, takes 4 + 1 = 5 attempts.
  long faces = 1;
  long attempts = 0;
  // Attempts are counted across both loops, so the limit holds for the file as a whole and not for
  // each face.
  for (long i = 0; i < faces && attempts < kMaxFacesPerFile; ++i) {
    long instances = 0;
    for (long g = 0; g <= instances && attempts < kMaxFacesPerFile; ++g, ++attempts) {
      auto descriptor = std::make_unique<FontDescriptor>();
      descriptor->stream = std::make_unique<FtwStream>();
      if (descriptor->stream->Open(file) != 0)
        read = false;
      // FreeType's index form: the face in the low 16 bits and the named instance above them, 0
      // being the face itself. Instance 2 of face 1 gives 0x20001.
      descriptor->faceIndex = (g << 16) + i;
      {
        // The inner block destroys the face before the stream is closed below, as FreeType uses
        // the stream until the face is done.
        FtwFace face(m_library, *descriptor->stream, descriptor->faceIndex);
        if (face.IsValid()) {
          descriptor->path = file;
          descriptor->opened = true;
          // A missing name must not reach the string conversion, and a failed conversion leaves
          // unspecified text, hence the clearing. A face with an empty family can be found by its
          // stem only.
          if (face.FamilyName() == nullptr || !utf8ToWide(face.FamilyName(), descriptor->familyName))
            descriptor->familyName.clear();
          descriptor->charmapIndex = face.GetCharmapIndex();
          descriptor->numGlyphs = face.NumGlyphs();
          descriptor->faceFlags = face.FaceFlags();
          descriptor->bold = face.IsBold();
          descriptor->italic = face.IsItalic();
          descriptor->weightClass = face.WeightClass();
          descriptor->widthClass = face.WidthClass();
          faces = face.NumFaces();
          instances = face.NumInstances();
        }
      }
      // FreeType closed the file with the face; a face that failed may have
      // left it open, and a folder of broken files must not use up the
      // process's files.
      descriptor->stream->Close();
      // A face that did not open is registered too, and ranks behind those that did.
      if (descriptor->path.empty())
        descriptor->path = file;
      FaceFacts facts;
      facts.faceIndex = descriptor->faceIndex;
      facts.opened = descriptor->opened;
      facts.familyName = descriptor->familyName;
      facts.charmapIndex = descriptor->charmapIndex;
      facts.numGlyphs = descriptor->numGlyphs;
      facts.faceFlags = descriptor->faceFlags;
      facts.bold = descriptor->bold;
      facts.italic = descriptor->italic;
      facts.weightClass = descriptor->weightClass;
      facts.widthClass = descriptor->widthClass;
      learnt.push_back(std::move(facts));
      registerFace(stem, std::move(descriptor));
    }
  }
  // Without a stamp, a later run could not tell whether the file had changed.
  if (stamped && read)
    m_cache.Learn(identity, stamp, std::move(learnt));
}

int FontsManager::LoadFontDescriptor() {
  std::vector<fs::path> files;
  // Returns before m_loaded is set, so the next lookup scans again.
  if (m_scanner.Scan(files) != 0)
    return kNoFontFile;
  // The cache must be read before the first registerFile, which searches it, and saved after the
  // last, which may add to it.
  m_cache.Load();
  for (const fs::path& file : files)
    registerFile(file);
  m_cache.Save();
  // A name that had no face may have one among the new files.
  m_answers.clear();
  m_loaded = true;
  return 0;
}

int FontsManager::GetFontDescriptor(const wchar_t* name, bool bold, bool italic, const FontDescriptor*& descriptor) {
  descriptor = nullptr;
  // The search goes on even when loading failed, since faces from an earlier load may still
  // answer.
  if (!m_loaded)
    m_error = LoadFontDescriptor();
  if (name == nullptr || *name == 0)
    return kNotFound;
  // The name is kept as spelled, so "Arial" and "arial" take separate entries that lead to the
  // same faces.
  std::wstring key(name);
  key += bold ? L"\x01b" : L"\x01-";
  key += italic ? L'i' : L'-';
  if (auto known = m_answers.find(key); known != m_answers.end()) {
    descriptor = known->second.second;
    return known->second.first;
  }
  const int code = findFontDescriptor(name, bold, italic, descriptor);
  // Failures are remembered as well, with a null descriptor, so an unknown font is searched for
  // once per load.
  m_answers.emplace(std::move(key), std::make_pair(code, descriptor));
  return code;
}

int FontsManager::findFontDescriptor(const wchar_t* name, bool bold, bool italic,
                                     const FontDescriptor*& descriptor) const {
  const std::wstring wanted(name);
  bool extension = false;
  const std::wstring stem = nameStem(wanted, extension);

  Descriptors candidates;
  // File stems come first: a family of the same name is not looked at once a stem matches.
  if (auto found = m_byStem.find(stem); found != m_byStem.end()) {
    // A copy, so that sorting for one request does not disturb the order kept in the index.
    candidates = found->second;
    // The faces keep their order: the first one that opens and matches wins,
    // else the first one that opens.
    std::stable_sort(candidates.begin(), candidates.end(), [&](const FontDescriptor* a, const FontDescriptor* b) {
      const auto key = [&](const FontDescriptor* d) {
        // An opened face in the wanted style gives (0, 0), an opened one in another style (0, 1),
        // and both come before any unopened face.
        return std::make_pair(d->opened ? 0 : 1, d->bold == bold && d->italic == italic ? 0 : 1);
      };
      return key(a) < key(b);
    });
  } else {
    // A name with an extension means a file, so it is not tried as a family.
    if (extension)
      return kNotFound;
    auto family = m_byFamily.find(wanted);
    if (family == m_byFamily.end())
      return kNotFound;
    const NoCaseWstringEqual same;
    for (const std::wstring& fileStemOfFamily : family->second)
      if (auto files = m_byStem.find(fileStemOfFamily); files != m_byStem.end())
        for (FontDescriptor* d : files->second)
          if (same(d->familyName, wanted))
            candidates.push_back(d);
    std::stable_sort(candidates.begin(), candidates.end(), [&](const FontDescriptor* a, const FontDescriptor* b) {
      return rank(*a, bold, italic) < rank(*b, bold, italic);
    });
  }
  if (candidates.empty())
    return kNotFound;
  descriptor = candidates.front();
  // The code describes the winner only: bold asked of a family with just a regular face gives that
  // face and 7.
  return (descriptor->bold == bold && descriptor->italic == italic) ? 0 : kOtherStyle;
}

}  // namespace textmetrics
