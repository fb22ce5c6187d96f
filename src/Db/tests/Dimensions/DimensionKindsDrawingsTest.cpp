// The radial, angular, ordinate, jogged radius and arc length dimensions of
// the shared drawings: as many of each kind as the DXF form holds, each an
// object of its kind whose computed kinds measure what was stored and whose
// text carries its symbol or angle unit; after a DWG and a DXF save every
// field reads back the same; the clean-up of anonymous blocks after a read
// erases none of a drawing's blocks; ezdxf reads the points the engine
// wrote.
#include <QV/Db/Db2LineAngularDimension.h>
#include <QV/Db/Db3PointAngularDimension.h>
#include <QV/Db/DbArcDimension.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableIterator.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDiametricDimension.h>
#include <QV/Db/DbOrdinateDimension.h>
#include <QV/Db/DbRadialDimension.h>
#include <QV/Db/DbRadialDimensionLarge.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Logger/Log.h>

#include "Dimensions/Db2LineAngularDimensionImpl.h"
#include "Dimensions/DbArcDimensionImpl.h"
#include "Dimensions/DbDiametricDimensionImpl.h"
#include "Dimensions/DbOrdinateDimensionImpl.h"
#include "Dimensions/DbRadialDimensionLargeImpl.h"
#include "Dimensions/DimensionInfo.h"
#include "QvTestData.h"
#include "support/DrawingEntities.h"
#include "support/DrawingSaves.h"
#include "support/PythonRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Kinds by type number; 8 and 9 are the two custom classes.
constexpr int kKinds[] = {2, 3, 4, 5, 6, 8, 9};

// Types outside the list, such as 0, 1 and 7, give false. dimensionsOf and dxfCounts both filter
// through here, so the engine's count and the file's count leave out the same dimensions. A kind
// added to kKinds also needs its own case in fieldsOf and dxfPoints.
bool isKind(int type) { return std::find(std::begin(kKinds), std::end(kKinds), type) != std::end(kKinds); }

// A snapshot by value, so what was read from the source can be compared with a second database
// after the save. The points and values have no names: their meaning is their index in the order
// fieldsOf pushes them, and difference reports that index.
struct Fields {
  int kind = 0;
  std::wstring text;
  std::wstring style;
  std::wstring block;
  QVGePoint3d textPosition;
  QVGeVector3d normal;
  double measurement = 0.0;
  bool xOrdinate = false;
  std::vector<QVGePoint3d> points;
  std::vector<double> values;
};

// The point is taken by value because transformBy changes the object it is called on; the caller's
// world point stays as it was.
QVGePoint3d inPlane(const QVGeVector3d& normal, QVGePoint3d point) {
  return point.transformBy(QVGeMatrix3d::worldToPlane(normal));
}

// The kind's own fields, as its files hold them.
Fields fieldsOf(const QVDbDimension& dim) {
  // The static casts below are unchecked. They hold because each type flag belongs to one
  // implementation class, so the flag must be read before any field of a kind is touched.
  const QVDbDimensionImpl* impl = QVDbDimensionImpl::getImpl(&dim);
  Fields f;
  f.kind = impl->getDimTypeFlag();
  f.text = impl->dimensionText().c_str();
  f.style = QVSymbolUtilities::getSymbolName(impl->dimensionStyle()).c_str();
  f.block = QVSymbolUtilities::getSymbolName(dim.dimBlockId()).c_str();
  f.textPosition = dim.textPosition();
  f.normal = impl->normal();
  f.measurement = impl->getMeasurement();
  f.xOrdinate = impl->xOrdinate();
  // Index 0 is the common definition point for every kind; the kind's own points start at index 1.
  f.points.push_back(impl->defPoint());
  // A field left out of its case here is never compared after a save, so a new stored field has to
  // be added to the case of its kind.
  switch (f.kind) {
    case 2: {
      const auto* k = static_cast<const QVDb2LineAngularDimensionImpl*>(impl);
      // The two extension line points and the centre take indices 1 to 3, and the arc point
      // follows as index 4.
      f.points.insert(f.points.end(), {k->xLine1Point(), k->xLine2Point(), k->centerPoint()});
      // A DWG record holds the arc point's x and y in the plane only.
      QVGePoint3d arc = inPlane(k->normal(), k->ownArcPointValue());
      // Zeroing z on both sides of the comparison keeps a height above the plane from counting as
      // a difference: (4,5,2) in the plane is compared as (4,5,0).
      arc.z = 0.0;
      f.points.push_back(arc);
      break;
    }
    case 5: {
      const auto* k = static_cast<const QVDb3PointAngularDimensionImpl*>(impl);
      f.points.insert(f.points.end(), {k->xLine1Point(), k->xLine2Point(), k->centerPoint()});
      break;
    }
    case 3:
    case 4: {
      // One cast serves both cases, since the diametric implementation derives from the radial
      // one.
      const auto* k = static_cast<const QVDbRadialDimensionImpl*>(impl);
      f.points.push_back(k->ownChordPoint());
      f.values.push_back(k->leaderLength());
      break;
    }
    case 6: {
      // The ordinate's origin is the common definition point and is already at index 0, so only
      // the two remaining points are added. Its axis is held in xOrdinate.
      const auto* k = static_cast<const QVDbOrdinateDimensionImpl*>(impl);
      f.points.insert(f.points.end(), {k->definingPoint(), k->ownLeaderEndPoint()});
      break;
    }
    case 8: {
      const auto* k = static_cast<const QVDbArcDimensionImpl*>(impl);
      // The arc point is pushed as well as the common definition point, since the object keeps the
      // two apart: indices 0 and 1 usually agree, but each is checked for itself.
      f.points.insert(f.points.end(), {k->ownArcPoint(), k->m_xLine1Point, k->m_xLine2Point, k->m_centerPoint,
                                       k->m_leader1Point, k->m_leader2Point});
      // The flags are stored as 1.0 or 0.0 so that they share the list with the parameters: "value
      // 2" in a failure is the partial flag, "value 3" the leader flag.
      f.values.insert(f.values.end(), {k->m_arcStartParam, k->m_arcEndParam, k->m_isPartial ? 1.0 : 0.0,
                                       k->m_hasLeader ? 1.0 : 0.0});
      break;
    }
    case 9: {
      const auto* k = static_cast<const QVDbRadialDimensionLargeImpl*>(impl);
      // The centre is held apart from the definition point at index 0, so a save that loses only
      // one of them is noticed.
      f.points.insert(f.points.end(), {k->center(), k->chordPoint(), k->overrideCenter(), k->jogPoint()});
      break;
    }
    default:
      break;
  }
  return f;
}

bool close(double a, double b, bool exact) {
  // The tolerance is relative above 1 and absolute below: for a = 1000 a gap of 1e-6 passes, for a
  // = 0.001 a gap of 1e-9. A NaN equals nothing in either mode and therefore shows up as a
  // difference.
  return exact ? a == b : std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a));
}
// Each coordinate is held to its own tolerance, so a large x does not loosen the check on a small
// y.
bool close(const QVGePoint3d& a, const QVGePoint3d& b, bool exact) {
  return close(a.x, b.x, exact) && close(a.y, b.y, exact) && close(a.z, b.z, exact);
}

// Returns the first mismatch in words, or an empty string when the two agree. The order matters:
// the kind comes first because indices of points and values only mean the same thing within one
// kind.
std::string difference(const Fields& a, const Fields& b, bool exact) {
  if (a.kind != b.kind)
    return "kind";
  if (a.text != b.text || a.style != b.style || a.block != b.block)
    return "text, style or block";
  // The text position is compared with the tolerance even when the caller asks for exact values.
  if (!close(a.textPosition, b.textPosition, false))
    return "text position";
  // The normals are wrapped as points only to reuse the comparison by coordinate.
  if (!close(QVGePoint3d(a.normal.x, a.normal.y, a.normal.z), QVGePoint3d(b.normal.x, b.normal.y, b.normal.z), exact))
    return "normal";
  if (!close(a.measurement, b.measurement, exact) || a.xOrdinate != b.xOrdinate)
    return "measurement or axis";
  // The loops below run to the size of a and index b with it, so unequal sizes have to return here
  // first.
  if (a.points.size() != b.points.size() || a.values.size() != b.values.size())
    return "field count";
  for (size_t i = 0; i < a.points.size(); ++i)
    if (!close(a.points[i], b.points[i], exact))
      return "point " + std::to_string(i);
  for (size_t i = 0; i < a.values.size(); ++i)
    if (!close(a.values[i], b.values[i], exact))
      return "value " + std::to_string(i);
  return std::string();
}

// Keyed by handle, which is what lets a dimension be found again in the saved copy. The map holds
// bare pointers to the database's objects and owns none of them, so it is to be used only while
// the database is alive.
std::map<std::uint64_t, QVDbDimension*> dimensionsOf(QVDbDatabase& db) {
  std::map<std::uint64_t, QVDbDimension*> found;
  for (const auto& entry : qvtest::objectsOf<QVDbDimension>(db))
    if (isKind(QVDbDimensionImpl::getImpl(entry.second)->getDimTypeFlag()))
      found[entry.first] = entry.second;
  return found;
}

// The count of each kind in an ASCII DXF file: DIMENSION entities by the
// low bits of group 70, and the two custom entities by name.
std::map<int, int> dxfCounts(const std::string& path) {
  std::map<int, int> counts;
  // True from the start of a DIMENSION entity until its first group 70 has been read.
  bool inDimension = false;
  qvtest::forEachDxfGroup(path, [&](const std::string& code, const std::string& value) {
    if (code == "0") {
      // Each group 0 sets the state anew, so a group 70 of any other entity is passed over. That
      // includes the two custom entities, which are counted by their name alone.
      inDimension = value == "DIMENSION";
      if (value == "ARC_DIMENSION")
        ++counts[8];
      else if (value == "LARGE_RADIAL_DIMENSION")
        ++counts[9];
    } else if (inDimension && code == "70") {
      // The mask removes the flag bits above the type: 36 is 32 + 4 and gives 4, 102 is 64 + 32 +
      // 6 and gives 6. Text that is no number gives 0, which is not one of the kinds.
      const int type = std::atoi(value.c_str()) & 0x0F;
      if (isKind(type))
        ++counts[type];
      // Closing the state after the first group 70 keeps one entity from being counted twice.
      inDimension = false;
    }
  });
  return counts;
}

std::string dxfOf(const qvtest::Drawing& d) {
  // For a DWG drawing this is only the path where a DXF form would be; the callers test whether
  // the file opens.
  return d.type == "DXF" ? d.fullPath() : qvtest::twinOf(d.fullPath(), ".dxf");
}

// Three outcomes matter to withKinds: -1 when there is no DXF form to count in, 0 when the form
// holds none of the kinds, and a positive total otherwise.
long expectedTotal(const qvtest::Drawing& d) {
  const std::string dxf = dxfOf(d);
  if (!std::ifstream(dxf).good())
    return -1;
  // The total is asked for by more than one list of cases, and each DXF form would have to be
  // scanned from end to end, so it goes through the fact cache.
  return qvtest::cachedFileFact("dimension kinds", dxf, [&] {
    long total = 0;
    for (const auto& entry : dxfCounts(dxf))
      total += entry.second;
    return total;
  });
}

std::vector<qvtest::Drawing> withKinds() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    // Versions are compared as text, which orders them rightly because they share the prefix and
    // the number of digits: "AC1014" < "AC1015" < "AC1032".
    if ((d.type != "DWG" && d.type != "DXF") || d.version < "AC1014")
      return false;
    const long total = expectedTotal(d);
    if (total > 0)
      return true;
    // A DWG without its DXF form counts when its name says it holds them.
    const std::string name = std::filesystem::path(d.fullPath()).filename().string();
    // Only a missing DXF form leads here by name; a form that was read and holds none of the kinds
    // has total 0 and keeps the drawing out. rfind with position 0 tests the start of the name.
    return total < 0 && d.type == "DWG" && name.rfind("dim_radial", 0) == 0;
  });
}

// True also for an override whose factor is 1, so any dimension with its own length factor is kept
// out of the comparison of computed and stored values.
bool scaledByFactor(const QVDbDimension& dim) { return qvdbOverrideFlag_Dimlfac(&dim) || dim.dimlfac() != 1.0; }

// What the text of the kind must hold.
std::wstring markOf(QVDbDimension& dim) {
  switch (QVDbDimensionImpl::getImpl(&dim)->getDimTypeFlag()) {
    case 3:
      return L"\u2205";
    case 4:
    // The jogged radius shares the sign of the plain radius.
    case 9:
      return L"R";
    case 2:
    case 5:
      // The unit is taken from the dimension's own angular format: 2 is grads, 3 is radians, and
      // the remaining formats, degrees with minutes and seconds among them, show the degree sign.
      switch (dim.dimaunit()) {
        case 2:
          return L"g";
        case 3:
          return L"r";
        default:
          return L"\u00B0";
      }
    // Ordinate and arc length dimensions have no sign to look for; the empty string makes the
    // caller skip the text check.
    default:
      return L"";
  }
}

bool readDrawing(QVDbDatabase& db, const std::string& path) {
  const QVDB::ErrorStatus read = db.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  // A drawing that reports it needs recovery still counts as read, so its dimensions go through
  // the same checks as the others.
  return read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery;
}

class DimensionKindDrawings : public qvtest::DrawingSaves {
 protected:
  DimensionKindDrawings() : DrawingSaves("qv_dimension_kind_drawings_") {}
};

// The drawing is read once and checked in two passes. The first compares the counts, snapshots
// every dimension and checks its measurement; the second saves the same database twice and matches
// each copy against the snapshots. Whatever the first pass changes it must put back, or the saves
// would write something other than what was read.
TEST_P(DimensionKindDrawings, EachKindIsReadMeasuredAndSavedWithEveryField) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  ASSERT_TRUE(readDrawing(source, d.fullPath()));
  const std::map<std::uint64_t, QVDbDimension*> found = dimensionsOf(source);
  const std::string dxf = dxfOf(d);
  if (std::ifstream(dxf).good()) {
    // An older DXF form of a DWG drawing may lack the two custom kinds.
    std::map<int, int> seen;
    for (const auto& entry : found) {
      const int kind = QVDbDimensionImpl::getImpl(entry.second)->getDimTypeFlag();
      // For a DWG drawing kinds 8 and 9 are left out of this count and erased from the file's
      // count below; the two exclusions must stay in step.
      if (d.type == "DXF" || kind < 8)
        ++seen[kind];
    }
    std::map<int, int> inDxf = dxfCounts(dxf);
    if (d.type != "DXF") {
      inDxf.erase(8);
      inDxf.erase(9);
    }
    // Both maps gain a key only by counting something, so neither holds a zero entry and plain
    // equality compares the counts. A kind found on one side only also fails.
    EXPECT_EQ(seen, inDxf);
  } else {
    // Such a drawing was chosen by its file name alone, so all that can be asked is that it holds
    // at least one of the kinds.
    EXPECT_FALSE(found.empty());
  }
  std::map<std::uint64_t, Fields> before;
  for (const auto& entry : found) {
    SCOPED_TRACE(std::to_string(entry.first));
    QVDbDimension* dim = entry.second;
    QVDbDimensionImpl* impl = QVDbDimensionImpl::getImpl(dim);
    // The snapshot has to come before updateMeasurement and measurement below, which may change
    // the stored value.
    before[entry.first] = fieldsOf(*dim);
    if (!dim->dimBlockId().isNull()) {
      // A dimension may have no block, but an id that is set must lead to a block table record. A
      // failed open gives null, and so does the cast.
      EXPECT_NE(dynamic_cast<QVDbBlockTableRecord*>(dim->dimBlockId().openObject(QVDB::kForRead)), nullptr);
    }
    const int kind = impl->getDimTypeFlag();
    // Radius, diameter, ordinate and jogged radius are the kinds whose value is worked out from
    // their points. The two angular kinds and the arc length keep the value the file gave.
    const bool computed = kind == 3 || kind == 4 || kind == 6 || kind == 9;
    const double stored = dim->getMeasurement();
    // A negative value means that none is stored, so there is nothing to compare the computed one
    // with.
    if (computed && stored >= 0.0 && !scaledByFactor(*dim)) {
      impl->updateMeasurement();
      // The tolerance grows with the value: 2.5e-4 for a stored 250, 1e-6 for anything up to 1.
      EXPECT_NEAR(dim->getMeasurement(), stored, 1e-6 * std::max(1.0, stored)) << "kind " << kind;
      // Puts the file's value back, since the saves below must write it and not the computed one.
      impl->setMeasurement(stored);
    }
    // Without a stored value the computed kinds compute one; the others
    // keep theirs.
    if (stored < 0.0) {
      const double measured = dim->measurement();
      if (computed) {
        EXPECT_GE(measured, 0.0);
      }
      else {
        EXPECT_EQ(measured, stored);
      }
      // Restores the negative mark, so that the saved files also say that no value is stored.
      impl->setMeasurement(stored);
    }
    // The value is read again here, after it was restored, so dimensions without a stored value
    // have no text to check.
    if (dim->getMeasurement() >= 0.0 && !markOf(*dim).empty()) {
      QVDB::String text;
      ASSERT_EQ(dim->formatMeasurement(text, dim->getMeasurement(), L""), QVDB::eOk);
      EXPECT_NE(std::wstring(text.c_str()).find(markOf(*dim)), std::wstring::npos)
          << Log::wconv(text.c_str()) << " of kind " << kind;
    }
  }

  // One row per file to write. With exact set, doubles must come back equal to the last bit, apart
  // from the text position.
  struct Save {
    const char* name;
    int version;
    bool exact;
  };
  // Only DWG to DWG is held to exact values. A DXF file passes its numbers through decimal text,
  // so any path with a DXF end gets the tolerance.
  const Save saves[] = {{"saved33.dwg", 33, d.type == "DWG"}, {"saved33.dxf", 33, false}};
  for (const Save& save : saves) {
    SCOPED_TRACE(save.name);
    // A DWG drawing older than AC1018 is saved as DWG only; a DXF drawing of the same age takes
    // both saves. Building a string compares the characters of the name and not the addresses.
    if (save.name == std::string("saved33.dxf") && d.type == "DWG" && d.version < "AC1018")
      continue;
    const std::filesystem::path saved = dir / save.name;
    const auto version = static_cast<QVDB::AcDbDwgVersion>(save.version);
    // The extension picks the writer, so the names in the table above decide the format.
    const QVDB::ErrorStatus status = saved.extension() == ".dxf"
                                         ? source.dxfOut(saved.wstring().c_str(), 16, version)
                                         : source.saveAs(saved.wstring().c_str(), false, version, nullptr);
    ASSERT_EQ(status, QVDB::eOk);
    QVDbDatabase copy(false, true);
    ASSERT_TRUE(readDrawing(copy, saved.string()));
    const std::map<std::uint64_t, QVDbDimension*> after = dimensionsOf(copy);
    // Not fatal, so that the loop below can still name the handle that was lost.
    EXPECT_EQ(after.size(), found.size());
    for (const auto& entry : before) {
      const auto match = after.find(entry.first);
      // Fatal, because match is dereferenced next. The save has to keep handles, or no dimension
      // could be matched with its snapshot.
      ASSERT_TRUE(match != after.end()) << std::hex << entry.first << " is gone after the save";
      EXPECT_EQ(difference(fieldsOf(*match->second), entry.second, save.exact), "")
          << std::hex << entry.first << " differs after the save";
      // The name alone would agree even if the id led nowhere, so the block is opened in the copy
      // as well.
      if (!entry.second.block.empty()) {
        EXPECT_NE(dynamic_cast<QVDbBlockTableRecord*>(match->second->dimBlockId().openObject(QVDB::kForRead)),
                  nullptr);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, DimensionKindDrawings, ::testing::ValuesIn(withKinds()), qvtest::DrawingName());

// --- the clean-up of anonymous blocks

// The blocks of an ASCII DXF file: its BLOCK_RECORD entries or, in a file
// that lacks some, its BLOCK entities, whichever are more.
long dxfBlocks(const std::string& path) {
  // Taking the larger count keeps a file with an incomplete table from lowering what is expected
  // of the engine: 3 BLOCK_RECORD entries and 5 BLOCK entities give 5.
  return qvtest::cachedFileFact("blocks", path, [&] {
    return static_cast<long>(
        std::max(qvtest::dxfEntityCount(path, "BLOCK_RECORD"), qvtest::dxfEntityCount(path, "BLOCK")));
  });
}

long engineBlockRecords(QVDbDatabase& db) {
  auto* table = db.getBlockTableId().openObject<QVDbBlockTable>();
  // Every failure returns -1. The test compares only with counts above 0, so a table that cannot
  // be walked fails it instead of passing as empty.
  if (table == nullptr)
    return -1;
  QVDbBlockTableIterator* raw = nullptr;
  if (table->newIterator(raw) != QVDB::eOk || raw == nullptr)
    return -1;
  // The iterator is handed over as a raw pointer that the caller must free; it is wrapped as soon
  // as it is known to exist.
  std::unique_ptr<QVDbBlockTableIterator> it(raw);
  long count = 0;
  for (; !it->done(); it->step())
    ++count;
  return count;
}

std::vector<qvtest::Drawing> dxfDrawings() {
  // Both ends of the version range are included.
  return qvtest::drawingCases(
      [](const qvtest::Drawing& d) { return d.type == "DXF" && d.version >= "AC1015" && d.version <= "AC1032"; });
}

class AnonymousBlockCleanUp : public ::testing::TestWithParam<qvtest::Drawing> {};

// Every block of the file is still there after the read: those of the
// dimensions (marked by the load conversion), of block references and of
// records the engine keeps as proxies or without a class alike.
TEST_P(AnonymousBlockCleanUp, TheReadErasesNoBlockOfTheFile) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const long inFile = dxfBlocks(d.fullPath());
  // Without a block in the file any count would satisfy the check, so there is nothing to test.
  if (inFile <= 0)
    GTEST_SKIP() << "no blocks";
  QVDbDatabase db(false, true);
  // A drawing that cannot be read is skipped here, whereas the test of the kinds above fails on
  // it; this one is only about what a finished read leaves behind.
  if (!readDrawing(db, d.fullPath()))
    GTEST_SKIP() << "not read";
  // The engine adds the records a file lacks; it loses none.
  EXPECT_GE(engineBlockRecords(db), inFile);
}

INSTANTIATE_TEST_SUITE_P(Shared, AnonymousBlockCleanUp, ::testing::ValuesIn(dxfDrawings()), qvtest::DrawingName());

// --- ezdxf

// ezdxf prints, for each DIMENSION of the kinds here and each ARC_DIMENSION,
// its handle, its type and the points it holds (10, 13, 14, 15, then 16 and
// 17, in that order of attributes).
constexpr char kEzdxfDimensions[] = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace().query("DIMENSION ARC_DIMENSION"):
    d = e.dxf
    arc = e.dxftype() == "ARC_DIMENSION"
    kind = 8 if arc else d.dimtype & 15
    if kind not in (2, 3, 4, 5, 6, 8):
        continue
    parts = []
    last = ("leader_point1", "leader_point2") if arc else ("defpoint5",)
    for name in ("defpoint", "defpoint2", "defpoint3", "defpoint4") + last:
        if d.hasattr(name):
            p = d.get(name)
            parts.append("%.6f,%.6f,%.6f" % (p[0], p[1], p[2]))
    print("%s|%d|%s" % (d.handle, kind, ";".join(parts)))
)";

// The format has to match the one in the script character for character, since the lines are
// compared as text. Six decimals also set the precision of the check: 1.0000004 and 1.0 print
// alike.
std::string pointText(const QVGePoint3d& p) {
  char text[128];
  std::snprintf(text, sizeof text, "%.6f,%.6f,%.6f", p.x, p.y, p.z);
  return text;
}

// The points the engine writes, in the order of their group codes.
std::vector<QVGePoint3d> dxfPoints(const QVDbDimension& dim) {
  const QVDbDimensionImpl* impl = QVDbDimensionImpl::getImpl(&dim);
  // Each case must list its points in the order in which the script asks for the attributes, and
  // only those the kind has, or the lines differ although the points agree.
  switch (impl->getDimTypeFlag()) {
    case 2: {
      const auto* k = static_cast<const QVDb2LineAngularDimensionImpl*>(impl);
      QVGePoint3d arc = k->ownArcPointValue();
      // Group 16 holds the arc point in the plane of the normal. With the normal along Z the world
      // point is already that, so it is converted only for other normals. Unlike in fieldsOf, z is
      // kept, since the script prints it.
      if (!k->normal().isEqualTo(QVGeVector3d::kZAxis))
        arc = inPlane(k->normal(), arc);
      return {k->defPoint(), k->xLine1Point(), k->xLine2Point(), k->centerPoint(), arc};
    }
    case 5: {
      const auto* k = static_cast<const QVDb3PointAngularDimensionImpl*>(impl);
      return {k->defPoint(), k->xLine1Point(), k->xLine2Point(), k->centerPoint()};
    }
    case 3:
    case 4:
      // These are groups 10 and 15; the script finds no attribute for 13 and 14 and goes straight
      // from the first to the last.
      return {impl->defPoint(), static_cast<const QVDbRadialDimensionImpl*>(impl)->ownChordPoint()};
    case 8: {
      const auto* k = static_cast<const QVDbArcDimensionImpl*>(impl);
      return {k->ownArcPoint(), k->m_xLine1Point, k->m_xLine2Point, k->m_centerPoint, k->m_leader1Point,
              k->m_leader2Point};
    }
    // Only the ordinate may get here, because the caller drops kind 9 beforehand. The cast is
    // unchecked, so any further kind needs a case of its own.
    default: {
      const auto* k = static_cast<const QVDbOrdinateDimensionImpl*>(impl);
      return {k->defPoint(), k->definingPoint(), k->ownLeaderEndPoint()};
    }
  }
}

class DimensionKindsDxfOutside : public qvtest::DrawingSaves {
 protected:
  DimensionKindsDxfOutside() : DrawingSaves("qv_dimension_kinds_ezdxf_") {}
};

// Both sides are reduced to sets of lines of the form handle, kind, points. Sets make the order of
// the entities irrelevant, while a line missing or added on either side still fails.
TEST_P(DimensionKindsDxfOutside, EzdxfReadsThePointsTheEngineWrote) {
  QV_REQUIRE_EZDXF();
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  ASSERT_TRUE(readDrawing(source, d.fullPath()));
  const QVDbObjectId modelSpace = source.getModelSpaceId();
  std::set<std::string> expected;
  for (const auto& entry : dimensionsOf(source)) {
    QVDbDimension* dim = entry.second;
    const int kind = QVDbDimensionImpl::getImpl(dim)->getDimTypeFlag();
    // The script queries model space only and asks for DIMENSION and ARC_DIMENSION, so dimensions
    // in other blocks and the jogged radius must not be expected.
    if (dim->ownerId() != modelSpace || kind == 9)
      continue;
    std::string points;
    for (const QVGePoint3d& p : dxfPoints(*dim))
      points += (points.empty() ? "" : ";") + pointText(p);
    char head[64];
    // The handle is printed in upper case hex without leading zeros, as ezdxf gives it: 0x1a3 of
    // kind 4 becomes "1A3|4|".
    std::snprintf(head, sizeof head, "%llX|%d|", static_cast<unsigned long long>(entry.first), kind);
    expected.insert(head + points);
  }
  // expectedTotal counts over the whole file, so a drawing can be chosen although all its
  // dimensions lie outside model space or are jogged ones.
  if (expected.empty())
    GTEST_SKIP() << "no dimension of these kinds in model space";
  const std::string out = (dir / "dimensions.dxf").string();
  ASSERT_EQ(source.dxfOut(std::wstring(out.begin(), out.end()).c_str(), 16, QVDB::kDHL_1032), QVDB::eOk);
  EXPECT_EQ(qvtest::pythonLines(kEzdxfDimensions, qvtest::quote(out)), expected);
}

std::vector<qvtest::Drawing> outsideCases() {
  // Only a positive total counts here; there is no choice by file name as in withKinds.
  return qvtest::drawingCases(
      [](const qvtest::Drawing& d) { return d.type == "DXF" && d.version >= "AC1018" && expectedTotal(d) > 0; });
}

INSTANTIATE_TEST_SUITE_P(Shared, DimensionKindsDxfOutside, ::testing::ValuesIn(outsideCases()),
                         qvtest::DrawingName());

}  // namespace
