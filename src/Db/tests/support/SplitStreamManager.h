// A file manager of no generation of its own, for the tests of the shared
// driver's writers: it reads objects through the split stream the file's
// version calls for and supplies nothing else.
#pragma once

#include <QV/Db/FileRWManager.h>

namespace qvtest {

class SplitStreamManager : public FileRWManager {
 public:
  SplitStreamManager(QVDbRWStream* raw, QVDbDatabase& db) : FileRWManager(raw, db, nullptr) {}
  void WriteXmlDump(IQVXmlDBFiler&) override {}
  std::uint32_t ReadMetaData() override { return 0; }
  std::uint32_t LoadHeaderPage() override { return 0; }
  std::uint32_t LoadPagesMap() override { return 0; }
  std::uint32_t LoadSectionsMap() override { return 0; }
  std::uint32_t LoadAuxHeader() override { return 0; }
  std::uint32_t LoadAppInfo() override { return 0; }
  std::uint32_t LoadSummaryInfo() override { return 0; }
  std::uint32_t LoadPreview() override { return 0; }
  // The objects of the map, through the record stream of the version read.
  std::uint32_t ForcePageDataLoading() override;
  std::uint32_t ComposeFromXml() override { return 1; }
  std::uint32_t ComposeFromRootXml() override { return 1; }
  std::uint32_t Writeinitialize() override { return 0; }
  std::uint32_t WriteMetaData() override { return 0; }
  std::uint32_t WriteFirst80() override { return 0; }
  std::uint32_t WriteHeaderPage() override { return 0; }
  std::uint32_t WritePagesMap() override { return 0; }
  std::uint32_t WriteSectionsMap() override { return 0; }
};

}  // namespace qvtest
