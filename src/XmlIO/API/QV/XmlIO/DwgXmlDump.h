// The folder tree of a drawing's XML dump:
//
//   <drawing><suffix>/                 root folder
//     <name>.xml                       root XML file (the drawing's objects)
//     temp/sections_map.xml, temp/pages_map.xml
//     sections/<F>/<F>.xml, <F>.bin    one folder per file section
//     sections/AcDbObjects/dxf_chunks, gi_chunks
//
// where F is the section's name without its "AcDb:" prefix, escaped for the
// file system. Every XML file has the root element "QVDB_DOCUMENT" and is
// written when the dump is closed.
//
// A part of the tree that cannot be made or written whole (a folder, a file,
// a write: a full disk, a name too long, an error of the device) fails the
// dump: failure() says which and why, and the callers, which go on without
// that part, leave a dump that is no dump to keep.
#pragma once

#include <QV/XmlIO/DB2XmlWriter.h>

#include <map>
#include <memory>
#include <set>
#include <string>

// "AcDb:Handles" gives "Handles"; "*1AcDb:" goes the same way; other names stay.
std::wstring SectionNameToFsName(const std::wstring& name);
// Puts "AcDb:" in front of a name that does not contain it.
std::wstring FsNameToSectionName(const std::wstring& name);
bool ForReplace(wchar_t c);

class QVDwgXmlDump {
 public:
  // Computes the names of the tree for `drawingPath` + `suffix`; with
  // `create`, makes the folders and the three writers. An existing root
  // folder is replaced only when it is an earlier dump of the same drawing.
  QVDwgXmlDump(const wchar_t* drawingPath, bool create, const wchar_t* suffix);
  QVDwgXmlDump(const QVDwgXmlDump&) = delete;
  QVDwgXmlDump& operator=(const QVDwgXmlDump&) = delete;
  ~QVDwgXmlDump();

  // Writes every XML file of the tree: the root file, the two maps, then the
  // sections by name. A second call does nothing.
  void Close();

  // Null when the dump is not valid or closed, or the file was not made.
  QVDB2XmlWriter* IndexFiler() const;
  QVDB2XmlWriter* SectionMapFiler() const;
  QVDB2XmlWriter* PageMapFiler() const;
  // Made on the first request; null for a section whose folder or file
  // failed.
  QVDB2XmlWriter* SectionFiler(const wchar_t* section);

  // The buffer operations copy a path only when it is shorter than
  // `capacity`, zero-filling the whole buffer first; false otherwise.
  bool SectionDir(const wchar_t* section, wchar_t* buffer, unsigned long capacity);
  bool SectionsDir(wchar_t* buffer, unsigned long capacity) const;
  bool RootXmlFile(wchar_t* buffer, unsigned long capacity) const;
  // The whole path, however long; empty when the dump is not valid.
  const std::wstring& RootXmlFile() const { return m_rootXmlFile; }
  bool TemporaryDir(wchar_t* buffer, unsigned long capacity) const;
  bool DxfChunksObjectsDir(wchar_t* buffer, unsigned long capacity);
  bool GiChunksObjectsDir(wchar_t* buffer, unsigned long capacity);

  // Writes the bytes to folder + "/" + the file-system form of `name`,
  // appending or replacing; false when the file cannot be written.
  bool WriteBinData(const wchar_t* folder, const wchar_t* name, const void* data, unsigned long count,
                    bool append);

  // Whether a part of the tree could not be made or written whole.
  bool failed() const { return !m_failure.empty(); }
  // The first such part and the system's reason: "the file NAME could not
  // be written: No space left on device"; empty while none failed.
  const std::string& failure() const { return m_failure; }
  // The parts that its users make themselves: a file they write into one
  // of its folders, a folder beside it, the dump of an external reference.
  void folderFailed(const std::wstring& folder, int error);
  void fileFailed(const std::wstring& file, int error);
  void partFailed(const QVDwgXmlDump& part);

  // Whether the root folder exists and holds only what a dump of the
  // drawing writes there: the only folder a dump replaces.
  bool isEarlierDump() const;

 private:
  void createFolders();
  // A writer on the file, null (the dump failed) when it cannot be made.
  std::unique_ptr<QVDB2XmlWriter> openWriter(const std::wstring& file);
  // Writes the writer's file and frees it.
  void finishWriter(std::unique_ptr<QVDB2XmlWriter>& writer);
  // The first failure is kept.
  void failedWith(std::string text);
  // The section's folder and file-system name; false, the dump failed, for
  // a name that gives no folder of its own.
  bool sectionPath(const std::wstring& section, std::wstring& folder, std::wstring& fsName);
  // Makes sure the folder exists, with its empty ".bin" file when it is new.
  bool makeSectionFolder(const std::wstring& folder, const std::wstring& fsName);
  bool sectionFolder(const std::wstring& section, std::wstring& folder);

  bool m_bValid = false;
  std::wstring m_rootDir;
  std::wstring m_rootXmlFile;
  std::wstring m_sectionMapFile;
  std::wstring m_pageMapFile;
  std::wstring m_sectionsDir;
  std::wstring m_tempDir;
  std::map<std::wstring, std::unique_ptr<QVDB2XmlWriter>> m_sectionFilers;
  std::set<std::wstring> m_tempSections;
  std::wstring m_dxfChunksDir;
  std::wstring m_giChunksDir;
  std::unique_ptr<QVDB2XmlWriter> m_pIndexFiler;
  std::unique_ptr<QVDB2XmlWriter> m_pSectionMapFiler;
  std::unique_ptr<QVDB2XmlWriter> m_pPageMapFiler;
  std::wstring m_drawingPath;
  std::wstring m_rootXmlName;
  bool m_bRefused = false;  // the root folder was not ours to replace
  bool m_bClosed = false;
  std::string m_failure;
};
