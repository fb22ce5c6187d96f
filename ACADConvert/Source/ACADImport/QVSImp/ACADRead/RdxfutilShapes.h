// Shapes of SHX shape files as Tarven local fragments: the reader of the
// files, the interpreter of their codes and the cache that makes each shape
// of a file once per document and line style.
#pragma once

#include <tarven/Core2D.h>
#include <tarven/UseForAll.h>
#include <tvapi/tvapi.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One cache record; a black-list record (a shape looked for and not found)
// has no fragment.
class ShapeFragment {
 public:
  // Takes the current document as the one the fragment belongs to.
  ShapeFragment(const std::wstring& name, int index, const WsStyleId& lineType, const std::wstring& fileName,
                const tvapi::IInsertionDefinitionPtr& fragment);

  std::wstring m_name;
  int m_index = 0;
  std::wstring m_fileName;
  WsStyleId m_lineType;
  tvapi::IInsertionDefinitionPtr m_fragment;
  tvapi::ITarvenDocument2DPtr m_doc;
};

// One definition of a shape file as the reader found it fitting the file.
struct ShxRecord {
  int number = 0;
  std::string name;
  std::size_t codeOffset = 0;
  std::size_t codeLength = 0;
};

// The definitions of an SHX file's bytes, in file order. Reading ends at
// the first definition that does not fit: a size shorter than its name or
// running past the end; index records beyond the file are left out.
std::vector<ShxRecord> ReadShxRecords(const std::vector<unsigned char>& bytes);

class RU_ShapeContainer {
 public:
  struct DPoint {
    double x = 0;
    double y = 0;
  };
  // Subshapes nest at most this deep, and one shape draws at most so many.
  static constexpr int kMaxSubshapeDepth = 16;
  static constexpr int kMaxSubshapes = 4096;
  // Larger files are no shape files.
  static constexpr std::int64_t kMaxFileSize = 64 << 20;

  virtual ~RU_ShapeContainer() = default;

  // The fragment of shape `index` (of the name when 0) of the file, from the
  // cache or drawn anew; empty when it cannot be had. filePath may come back
  // as the path actually used.
  tvapi::IInsertionDefinitionPtr GetShapeFragmentByIndex(std::wstring& filePath, const WsStyleId& id, int index);
  // Per file read: the cache, the chosen files and "ignore all" go; the
  // answer remembered for all stays.
  void Reset();

  tvapi::IInsertionDefinitionPtr FindFragmentInExisting(const std::wstring& name, int index);
  // A record of the same file without fragment: for index > 0 of that
  // shape, otherwise any.
  bool IsItInBlackList(const std::wstring& name, int index) const;
  tvapi::IInsertionDefinitionPtr ScanCurrentFile(std::wstring& filePath, const std::wstring& name, int index);
  tvapi::IInsertionDefinitionPtr ScanShpFileAndFindShapeByName(const std::wstring& fileName,
                                                               const std::wstring& shapeName, int index);
  tvapi::IInsertionDefinitionPtr SelectAnotherFileNameAndReadShape(std::wstring& filePath, const std::wstring& name,
                                                                   int index);

  // Over the file loaded by the scan: draws the shape of the number, or
  // (number 0) of the name, into the current document.
  bool FindAndReadShapeByNameOrNumber(const char* shape, int indexShape);
  bool FindAndReadShapeByNumber(int index);
  // Loads the bytes as the file being scanned (for the scan and for tests).
  void SetFileBytes(std::vector<unsigned char> bytes);
  // Interprets the shape codes from the current point and scale.
  void ReadShape(const std::vector<unsigned char>& codes);

  // Octant arc of code 10.
  void CreateArc(double radius, unsigned char octants, bool penDown);
  // Fractional arc of code 11.
  void CreateExtArc(unsigned char startOffset, unsigned char endOffset, double radius, unsigned char octants,
                    bool penDown);
  // Bulge arc of code 12; false for a displacement (0, 0).
  bool CreateArcBy3Points(signed char dx, signed char dy, signed char bulge, bool penDown);
  // The vector of code 8 and 9, drawn with the pen down.
  void GetNextPoint(double dx, double dy, bool penDown);

  DPoint curPoint;
  double coef = 1.0;

  const std::vector<ShapeFragment>& Fragments() const { return shapeFrArr; }
  const std::vector<std::wstring>& FileList() const { return fileList; }
  bool IsIgnoringAll() const { return ignorAll; }
  UseForAll& GetUseForAll() { return m_useForAll; }

  // The line style of shape lines, for every container.
  static WsStyleId typeLN;

 private:
  bool drawShape(const ShxRecord& record, bool penDown);
  void readShape(const std::vector<unsigned char>& codes, bool penDown);
  void line(double x1, double y1, double x2, double y2) const;
  void arc(double xc, double yc, double start, double end, double radius, bool ccw) const;
  // The question of a missing shape; its answer.
  int ask(const std::wstring& filePath);

  bool ignorAll = false;
  std::vector<std::wstring> fileList;
  std::vector<ShapeFragment> shapeFrArr;
  UseForAll m_useForAll;

  // The file being scanned.
  std::vector<unsigned char> m_bytes;
  std::vector<ShxRecord> m_records;
  int m_depth = 0;
  int m_subshapes = 0;
};
