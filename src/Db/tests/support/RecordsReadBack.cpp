/*
 * Writes the source drawing as R2018 DXF once, in the constructor, and keeps its records as the
 * reference. Each later call saves the source in the form under test, reads that file into a
 * second database and writes it as R2018 DXF too, so both sides are compared in one format. The
 * comparison by handle is then held against the losses the save reported. The reference, the
 * handle seed and the held objects are taken once, so the source must keep its content between
 * calls.
 */
#include "support/RecordsReadBack.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/HandleTree.h>

#include "Database/DatabaseImpl.h"
#include "QvXmlFiles.h"
#include "support/ByClass.h"
#include "support/FileObjects.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

namespace qvtest {

namespace {

constexpr SaveForm kNext{"DXF R2018", true, 33};

std::string hex(std::uint64_t value) {
  std::ostringstream text;
  text << std::hex << std::uppercase << value;
  return text.str();
}

}  // namespace

// The seed is read before the first save, since a save may make objects and move it on. Records
// from it upward are not the drawing's own: with a seed of 2F0, record 2EF is compared and 2F0 is
// skipped.
RecordsReadBack::RecordsReadBack(QVDbDatabase& source, std::filesystem::path dir)
    : m_source(source),
      m_dir(std::move(dir)),
      m_firstMade(static_cast<std::uint64_t>(QVDbDatabaseImpl::getImpl(&source)->handleTree()->nextHandle())) {
  EXPECT_EQ(saveIn(source, kNext, m_dir / "first.dxf"), QVDB::eOk);
  m_first = dxfRecordsOf(readFile((m_dir / "first.dxf").string()));
  m_held = allObjects(source);
}

void RecordsReadBack::expectBackOrNamed(const SaveForm& form, const More& more) {
  const std::filesystem::path file = m_dir / (form.dxf ? "saved.dxf" : "saved.dwg");
  const QVDB::ErrorStatus saved = saveIn(m_source, form, file);
  if (form.version == 21 && saved == QVDB::eNotImplementedYet)
    return;
  ASSERT_EQ(saved, QVDB::eOk);
  const QVDbSaveLosses named = QVDbDatabaseImpl::getImpl(&m_source)->saveLosses();
  QVDbDatabase copy(false, true);
  ASSERT_TRUE(readable(copy.ReadFile(file.wstring().c_str())));
  ASSERT_EQ(saveIn(copy, kNext, m_dir / "back.dxf"), QVDB::eOk);
  const auto actual = dxfRecordsOf(readFile((m_dir / "back.dxf").string()));
  DxfRecordComparison comparison(m_first, actual, m_firstMade, form.dxf);
  const std::string ownLine = "\n      ";
  ByClass unnamed(ownLine), namedSame(ownLine), lost(ownLine), added(ownLine);
  for (const auto& [handle, want] : m_first) {
    if (handle >= m_firstMade)
      continue;
    std::string difference;
    const Back back = comparison.back(handle, &difference);
    if (back == Back::kNotBack) {
      // A record that the version's read takes into another state (the
      // drawing properties, the header) comes back as that, by its rule.
      const auto found = m_held.find(handle);
      // A handle with no held object has no rule to excuse it, so its record counts as lost unless
      // the save named it.
      const bool byRule = found != m_held.end() && leftOutBy(found->second, form.dxf, form.version) != nullptr;
      if (!named.names(handle) && !byRule)
        lost.add(want.type, hex(handle));
      continue;
    }
    if (back == Back::kOtherwise && !named.names(handle))
      unnamed.add(want.type, hex(handle) + " " + difference);
    if (back == Back::kSame && named.names(handle))
      namedSame.add(want.type, hex(handle));
  }
  for (std::uint64_t handle : comparison.added())
    added.add(actual.at(handle).type, hex(handle));
  // These are expectations, not assertions, so that one run prints all four lists and `more` still
  // gets its turn.
  EXPECT_TRUE(unnamed.empty()) << "read back otherwise, unnamed:\n" << unnamed.text();
  EXPECT_TRUE(lost.empty()) << "not read back, unnamed:\n" << lost.text();
  EXPECT_TRUE(namedSame.empty()) << "named, read back the same:\n" << namedSame.text();
  EXPECT_TRUE(added.empty()) << "read back, not in the drawing:\n" << added.text();
  if (more)
    more(comparison, named);
}

}  // namespace qvtest
