// The viewports of the shared drawings: every VIEWPORT record read as an
// object (as many as a DXF file names), R14 viewports with the view of their
// MVIEW group, every layout's viewports and active viewport opening as
// viewports; and each field the same after an AC1032 save as DWG (to the
// bit) and as DXF (within the digits DXF keeps), which an outside reader
// (ezdxf) reads with the same rectangles and finds no errors in; after an
// AC1018 save too, but for the ambient colour that R2004 files cannot hold.
// A visual style that only a viewport uses survives a save.
#include <QV/Base/DbHandle.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbViewport.h>
#include <QV/Db/DbVisualStyle.h>
#include <QV/Db/FileRWManager.h>
#include <QV/Db/ResBuf.h>

#include "Database/DatabaseImpl.h"
#include "Entities/DbViewportImpl.h"
#include "QvTestData.h"
#include "support/DrawingEntities.h"
#include "support/DrawingSaves.h"
#include "support/PythonRun.h"
#include "support/TestObjects.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Every field of a viewport: numbers as their bits (ids as handles) and
// the same numbers as values, for DXF, which keeps 16 digits.
struct Fields {
  // Each put() and putInt() appends one entry to bits and one to values, so index i means the same
  // field in both lists. An exact comparison uses bits; the others use values.
  std::vector<std::uint64_t> bits;
  std::vector<double> values;
  // Handles, null ids as 0, and a hash of the plot style sheet's name. They are compared for
  // equality in both modes, since no tolerance makes sense for them.
  std::vector<std::uint64_t> ids;
};

// memcpy takes the bit pattern without converting the number. 0.0 and -0.0 therefore differ in
// bits, though they are equal in values.
void put(Fields& f, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  f.bits.push_back(bits);
  f.values.push_back(value);
}
void put(Fields& f, const QVGePoint3d& p) {
  put(f, p.x);
  put(f, p.y);
  put(f, p.z);
}
void put(Fields& f, const QVGeVector3d& v) { put(f, QVGePoint3d(v.x, v.y, v.z)); }
void put(Fields& f, const QVGePoint2d& p) {
  put(f, p.x);
  put(f, p.y);
}
void put(Fields& f, const QVGeVector2d& v) { put(f, QVGePoint2d(v.x, v.y)); }
// A negative value wraps to 64 bits, so -1 becomes 0xFFFFFFFFFFFFFFFF. Both sides of a comparison
// convert in the same way, so equality still holds.
void putInt(Fields& f, long value) {
  f.bits.push_back(static_cast<std::uint64_t>(value));
  f.values.push_back(static_cast<double>(value));
}
// The handle stands for the id because a drawing and its saved copy are two databases: an object
// keeps its handle through the file, while its object id belongs to the database it was opened in.
void putId(Fields& f, const QVDbObjectId& id) { f.ids.push_back(id.isNull() ? 0 : static_cast<std::uint64_t>(id.handle())); }

// An R2004 file has no place for the ambient light colour.
Fields fieldsOf(const QVDbViewport& viewport, bool withAmbientColor = true) {
  // The members are read straight from the implementation object, so what is compared is the
  // stored state and not what an accessor might make of it.
  const QVDbViewportImpl* v = QVDbViewportImpl::getImpl(&viewport);
  Fields f;
  put(f, v->m_centerPoint);
  put(f, v->m_width);
  put(f, v->m_paperHeight);
  put(f, v->m_target);
  put(f, v->m_viewDirection);
  put(f, v->m_twist);
  put(f, v->m_height);
  put(f, v->m_lensLength);
  put(f, v->m_frontClip);
  put(f, v->m_backClip);
  put(f, v->m_snapAngle);
  put(f, v->m_center);
  put(f, v->m_snapBase);
  put(f, v->m_snapIncrement);
  put(f, v->m_gridIncrement);
  put(f, v->m_origin);
  put(f, v->m_xAxis);
  put(f, v->m_yAxis);
  put(f, v->m_elevation);
  put(f, v->m_brightness);
  put(f, v->m_contrast);
  putInt(f, v->m_circleSides);
  putInt(f, v->m_gridMajor);
  putInt(f, v->m_statusFlags);
  putInt(f, v->m_renderMode);
  putInt(f, v->m_ucsIconAtOrigin);
  putInt(f, v->m_ucsPerViewport);
  putInt(f, v->m_orthoViewType);
  putInt(f, v->m_shadePlotMode);
  putInt(f, v->m_useDefaultLights);
  putInt(f, v->m_defaultLightingType);
  // Leaving the colour out shortens both lists by one entry. Both sides of a comparison must be
  // built with the same flag, or same() fails on the sizes alone.
  if (withAmbientColor)
    putInt(f, static_cast<long>(v->m_ambientColor.color()));
  // The frozen layers come first in ids, in list order, with a fixed number of entries after them.
  // A layer lost, added or moved therefore makes the lists unequal.
  for (const QVDbObjectId& layer : v->m_frozenLayers)
    putId(f, layer);
  putId(f, v->m_clipEntityId);
  putId(f, v->m_namedUcsId);
  putId(f, v->m_baseUcsId);
  putId(f, v->m_backgroundId);
  putId(f, v->m_visualStyleId);
  putId(f, v->m_shadePlotId);
  putId(f, v->m_sunId);
  // The sheet's name joins the ids as a hash so that it has to match in a DXF comparison too.
  // std::hash gives equal results for equal strings within one run of the program, and both sides
  // are hashed in the same run.
  f.ids.push_back(std::hash<std::wstring>()(v->m_plotStyleSheet.c_str()));
  return f;
}

// The tolerance is absolute up to a magnitude of 1 and relative above it: for a = 5000 it is 5e-9.
// The test a == b comes first because the difference of two equal infinities is NaN, which would
// fail the second test.
bool close(double a, double b) { return a == b || std::fabs(a - b) <= 1e-12 * std::max(1.0, std::fabs(a)); }

// The ids must match whatever the mode. With exact set, the bit patterns decide; otherwise the
// values are compared pair by pair with close().
bool same(const Fields& a, const Fields& b, bool exact) {
  if (a.ids != b.ids)
    return false;
  if (exact)
    return a.bits == b.bits;
  // The size is tested first because the loop below indexes b.values by the length of a.values.
  if (a.values.size() != b.values.size())
    return false;
  for (size_t i = 0; i < a.values.size(); ++i)
    if (!close(a.values[i], b.values[i]))
      return false;
  return true;
}

// The paper layouts' active viewports by layout handle (0 for none).
std::map<std::uint64_t, std::uint64_t> activeViewports(QVDbDatabase& db) {
  // Layouts are keyed by handle so that the map of a saved copy can be compared directly with the
  // map of its source.
  std::map<std::uint64_t, std::uint64_t> active;
  // A drawing without a layout dictionary gives an empty map, not a failure.
  auto* layouts = db.getLayoutDictionaryId(false).openObject<QVDbDictionary>(QVDB::kForRead);
  if (layouts == nullptr)
    return active;
  // The caller owns the iterator that newIterator() returns, so the unique_ptr frees it on every
  // way out.
  std::unique_ptr<QVDbDictionaryIterator> it(layouts->newIterator());
  for (; it != nullptr && !it->done(); it->next()) {
    auto* layout = dynamic_cast<QVDbLayout*>(it->objectId().openObject(QVDB::kForRead));
    // Entries that do not open as a layout are passed over, and so is the layout whose block is
    // model space.
    if (layout == nullptr || layout->getBlockTableRecordId() == db.getModelSpaceId())
      continue;
    const QVDbObjectId id = layout->activeViewportId();
    active[static_cast<std::uint64_t>(layout->objectId().handle())] =
        id.isNull() ? 0 : static_cast<std::uint64_t>(id.handle());
    // EXPECT is used and not ASSERT, because an ASSERT macro returns without a value and this
    // function returns a map. A null active viewport is accepted here and stays in the map as 0.
    EXPECT_TRUE(id.isNull() || dynamic_cast<QVDbViewport*>(id.openObject(QVDB::kForRead)) != nullptr)
        << "the active viewport of layout " << std::hex << layout->objectId().handle() << " does not open";
    for (const QVDbObjectId& listed : layout->getViewportArray())
      EXPECT_NE(dynamic_cast<QVDbViewport*>(listed.openObject(QVDB::kForRead)), nullptr)
          << "viewport " << std::hex << listed.handle() << " of a layout's list does not open";
  }
  return active;
}

// DWG files from R14 on, and the DXF files that hold viewports.
std::vector<qvtest::Drawing> candidates() {
  // The list is built before any test runs. Versions compare as text, which works for names such
  // as AC1014 and AC1015; "nohdr" begins with a letter that sorts after "A", so it would pass the
  // first test and needs its own.
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    if (d.version < "AC1014" || d.version == "nohdr")
      return false;
    // A DXF file is searched for VIEWPORT entities here, while a DWG file is taken unseen. That is
    // why the test itself still has to skip drawings without viewports.
    return d.type == "DWG" || (d.type == "DXF" && qvtest::dxfEntityCount(d.fullPath(), "VIEWPORT") > 0);
  });
}

// Prints, for each VIEWPORT of the file, its handle, centre, width, height,
// view centre and view height; then the audit's verdict.
constexpr char kReader[] = R"(import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
for layout in doc.layouts:
    for e in layout.query('VIEWPORT'):
        d = e.dxf
        print('VP', d.handle, repr(d.center.x), repr(d.center.y), repr(d.width), repr(d.height),
              repr(d.view_center_point.x), repr(d.view_center_point.y), repr(d.view_height))
auditor = doc.audit()
print('AUDIT', len(auditor.errors), ' | '.join('%s %s' % (e.code, e.message) for e in auditor.errors[:3]))
)";

// The test below takes its drawing from GetParam() and writes its saves into dir, both of which
// come with the base class.
class ViewportDrawings : public qvtest::DrawingSaves {
 protected:
  ViewportDrawings() : DrawingSaves("qv_viewport_drawings_") {}
};

TEST_P(ViewportDrawings, EveryViewportIsReadAndSavedWithEveryField) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  // A database that ReadFile is to fill is built with (false, true). The style test further down
  // reads no file first; it uses (true, false) and finds Layout1 already there.
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  // A drawing read with eDwgNeedsRecovery is tested like a whole one. Any other status skips the
  // drawing, since this test is about viewports and not about which files open.
  if (read != QVDB::eOk && read != QVDB::eDwgNeedsRecovery)
    GTEST_SKIP() << "not readable: " << read;
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&source);
  if (d.type == "DWG") {
    // The load counters are asked by type number for a DWG and by name for a DXF. fileManager() is
    // dereferenced on the next line, hence the ASSERT.
    ASSERT_NE(source.fileManager(), nullptr);
    EXPECT_EQ(source.fileManager()->loadCounts().typesWithoutClass.count(34), 0u);
  } else {
    EXPECT_EQ(impl->dxfLoadCounts().namesWithoutClass.count("VIEWPORT"), 0u);
  }
  // The map holds pointers to objects inside source, so source has to live as long as found is
  // used, which is to the end of the test.
  const std::map<std::uint64_t, const QVDbViewport*> found = qvtest::objectsOf<const QVDbViewport>(source, false);
  // For a DXF the number of objects can be checked against a count taken from the file itself.
  // This stands before the skip below, so a DXF that names viewports but yields none fails.
  if (d.type == "DXF") {
    EXPECT_EQ(static_cast<int>(found.size()), qvtest::dxfEntityCount(path, "VIEWPORT"));
  }
  if (found.empty())
    GTEST_SKIP() << "no viewports";
  std::map<std::uint64_t, Fields> before;
  // The fields are taken before the first save. They serve twice: as what a copy must hold, and as
  // proof that saving did not change the open drawing.
  for (const auto& [handle, viewport] : found) {
    before[handle] = fieldsOf(*viewport);
    // What an R14 file's MVIEW group held is in the fields now.
    resbuf* acad = viewport->xData(L"ACAD");
    for (const std::string& item : qvtest::describeChain(acad))
      EXPECT_NE(item, "1000 MVIEW") << std::hex << handle;
    // The chain that xData() returns belongs to the caller and has to be released.
    relRb(acad);
  }
  const std::map<std::uint64_t, std::uint64_t> active = activeViewports(source);

  struct Save {
    const char* name;
    QVDB::AcDbDwgVersion version;
    // True demands equal bits. It is set where a DWG source is saved as DWG; with DXF on either
    // side the values need to agree within close().
    bool exact;
  };
  const Save saves[] = {{"saved.dwg", QVDB::kDHL_1032, d.type == "DWG"},
                        {"saved.dxf", QVDB::kDHL_1032, false},
                        {"saved25.dwg", static_cast<QVDB::AcDbDwgVersion>(25), d.type == "DWG"}};
  // All saves start from the same open database, one after the other, so a save that altered it
  // would also upset those that follow.
  for (const Save& save : saves) {
    SCOPED_TRACE(save.name);
    // True for the saved25.dwg row alone. It turns the ambient colour off on both sides of the
    // comparison below.
    const bool older = save.version != QVDB::kDHL_1032;
    // Drawings of later versions may hold text the older file's code page
    // cannot write: only those of R2004 and before go back there.
    if (older && impl->lastSavedAsVersion() > save.version)
      continue;
    const std::filesystem::path saved = dir / save.name;
    // The extension chooses the writer. For DXF, 16 is the number of digits asked for, which is
    // what lets close() use a tolerance as small as 1e-12.
    const QVDB::ErrorStatus status = saved.extension() == ".dxf"
                                         ? source.dxfOut(saved.wstring().c_str(), 16, save.version)
                                         : source.saveAs(saved.wstring().c_str(), false, save.version, nullptr);
    ASSERT_EQ(status, QVDB::eOk);
    // Each save is read into a database of its own. The pointers in after reach into it and end
    // with this pass of the loop.
    QVDbDatabase copy(false, true);
    const QVDB::ErrorStatus again = copy.ReadFile(saved.wstring().c_str());
    ASSERT_TRUE(again == QVDB::eOk || again == QVDB::eDwgNeedsRecovery) << again;
    const std::map<std::uint64_t, const QVDbViewport*> after = qvtest::objectsOf<const QVDbViewport>(copy, false);
    // The loop below walks the source's viewports and so finds those that are missing or changed.
    // This count catches viewports that the copy has in addition.
    EXPECT_EQ(after.size(), found.size());
    int differing = 0;
    for (const auto& [handle, viewport] : found) {
      const auto match = after.find(handle);
      const Fields expected = older ? fieldsOf(*viewport, false) : before[handle];
      // The test for a missing viewport comes first, so match is not dereferenced at the end of
      // the map. The counter moves only on a mismatch: with eight differing viewports, five are
      // reported, and the test has failed all the same.
      if ((match == after.end() || !same(fieldsOf(*match->second, !older), expected, save.exact)) && ++differing <= 5)
        ADD_FAILURE() << "viewport " << std::hex << handle << " differs after the save";
    }
    // The save left the open drawing as it was.
    for (const auto& [handle, viewport] : found)
      EXPECT_TRUE(same(fieldsOf(*viewport), before[handle], true)) << std::hex << handle;
    // Handles survive the save, so the two maps must be equal, including the layouts that have no
    // active viewport.
    EXPECT_EQ(activeViewports(copy), active);
    if (saved.extension() != ".dxf" || !qvtest::haveEzdxf())
      continue;
    // The outside reader sees the same rectangles and views.
    std::string output;
    // The script is passed with -c, so the saved file's path arrives as sys.argv[1]. A Python
    // exception gives a nonzero exit status, and the output then appears in the failure message.
    ASSERT_EQ(qvtest::run(qvtest::python() + " -c " + qvtest::quote(kReader) + " " + qvtest::quote(saved.string()),
                          &output),
              0)
        << output;
    std::istringstream lines(output);
    std::string text;
    unsigned seen = 0;
    bool audited = false;
    // The reader may say more of its own; only these lines count.
    while (std::getline(lines, text)) {
      // rfind with position 0 matches at the start of the line and nowhere else.
      if (text.rfind("AUDIT ", 0) == 0) {
        audited = true;
        // The blank after the 0 matters: print puts it there even when the list of messages is
        // empty. Ten errors would give "AUDIT 10", whose first eight characters differ from "AUDIT
        // 0 ".
        EXPECT_EQ(text.substr(0, 8), "AUDIT 0 ") << text;
        continue;
      }
      if (text.rfind("VP ", 0) != 0)
        continue;
      std::istringstream fields(text.substr(3));
      std::string hex;
      double v[7];
      // The script writes the handle in hexadecimal and then seven numbers with repr, which gives
      // enough digits to read back the same double.
      fields >> hex >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5] >> v[6];
      const auto match = found.find(std::stoull(hex, nullptr, 16));
      // This has to be an ASSERT, since match is dereferenced next.
      ASSERT_NE(match, found.end()) << hex;
      const QVDbViewport& viewport = *match->second;
      // The order here must follow the order in which kReader prints the values.
      const double expected[7] = {viewport.centerPoint().x, viewport.centerPoint().y, viewport.width(),
                                  viewport.height(),       viewport.viewCenter().x,  viewport.viewCenter().y,
                                  viewport.viewHeight()};
      for (int k = 0; k < 7; ++k)
        EXPECT_TRUE(close(v[k], expected[k])) << hex << " value " << k << ": " << v[k] << " against " << expected[k];
      ++seen;
    }
    // Without this count, viewports that the reader passed over would go unnoticed, because the
    // loop checks only the lines it gets.
    EXPECT_EQ(seen, found.size());
    EXPECT_TRUE(audited) << output;
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, ViewportDrawings, ::testing::ValuesIn(candidates()), qvtest::DrawingName());

// --- the visual style of a viewport

TEST(ViewportVisualStyle, AnAnonymousStyleOnlyAViewportUsesSurvivesASave) {
  // A plain TEST has no fixture, so the class registration and the directory are taken care of in
  // the body.
  qvtest::registerObjectClasses();
  // The process id in the name keeps test processes that run at the same time out of each other's
  // files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("qv_viewport_style_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Both formats start from a new database, so nothing that the first save did can reach the
  // second.
  for (const char* name : {"saved.dwg", "saved.dxf"}) {
    SCOPED_TRACE(name);
    QVDbDatabase db(true, false);
    QVDbDictionary* root = nullptr;
    ASSERT_EQ(db.getNamedObjectsDictionary(root, QVDB::kForRead), QVDB::eOk);
    QVDbObject* entry = nullptr;
    // The dictionary is opened for write because two entries are added to it below.
    ASSERT_EQ(root->getAt(L"ACAD_VISUALSTYLE", entry, QVDB::kForWrite), QVDB::eOk);
    auto* styles = dynamic_cast<QVDbDictionary*>(entry);
    ASSERT_NE(styles, nullptr);
    QVDbObjectId used;
    QVDbObjectId loose;
    // The two styles are made alike, and both names begin with an asterisk. What sets them apart
    // is that the viewport will point at the first.
    ASSERT_EQ(styles->setAt(L"*Used", new QVDbVisualStyle, used), QVDB::eOk);
    ASSERT_EQ(styles->setAt(L"*Loose", new QVDbVisualStyle, loose), QVDB::eOk);
    auto* layout = db.findLayoutNamed(QVDB::String(L"Layout1")).openObject<QVDbLayout>(QVDB::kForRead);
    ASSERT_NE(layout, nullptr);
    auto* block = layout->getBlockTableRecordId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
    ASSERT_NE(block, nullptr);
    auto* viewport = new QVDbViewport;
    QVDbObjectId viewportId;
    ASSERT_EQ(block->appendAcDbEntity(viewportId, viewport), QVDB::eOk);
    // The viewport is in the database by now. This one pointer is the reference that the two
    // checks below look for, so they have to come after it.
    QVDbViewportImpl::getImpl(viewport)->m_visualStyleId = used;
    EXPECT_TRUE(doesVisualStyleHaveReferences(&db, used));
    EXPECT_FALSE(doesVisualStyleHaveReferences(&db, loose));

    const std::filesystem::path saved = dir / name;
    const QVDB::ErrorStatus status = saved.extension() == ".dxf"
                                         ? db.dxfOut(saved.wstring().c_str(), 16, QVDB::kDHL_1032)
                                         : db.saveAs(saved.wstring().c_str(), false, QVDB::kDHL_1032, nullptr);
    ASSERT_EQ(status, QVDB::eOk);
    QVDbDatabase copy(false, true);
    // Plain eOk is required, unlike in the test of the shared drawings: this file was written from
    // a drawing made here, so it must not need recovery.
    ASSERT_EQ(copy.ReadFile(saved.wstring().c_str()), QVDB::eOk);
    QVDbObjectId back;
    // The copy is another database, so its viewport is found through the handle, which the file
    // keeps.
    ASSERT_EQ(copy.getAcDbObjectId(back, false, viewportId.handle(), 0), QVDB::eOk);
    auto* read = back.openObject<QVDbViewport>(QVDB::kForRead);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->visualStyle().handle(), used.handle());
    // An equal handle could still belong to an object that was not saved. Opening it shows that
    // the style itself is in the file.
    EXPECT_NE(dynamic_cast<QVDbVisualStyle*>(read->visualStyle().openObject(QVDB::kForRead)), nullptr);
    QVDbObjectId dropped;
    // The status is left unchecked because the copy may not know this handle at all. What counts
    // is that no visual style opens through it.
    copy.getAcDbObjectId(dropped, false, loose.handle(), 0);
    EXPECT_EQ(dynamic_cast<QVDbVisualStyle*>(dropped.openObject(QVDB::kForRead)), nullptr);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
