// The image definitions, raster variables, images, wipeouts and OLE frames
// of the shared drawings: each read as an object of its own class (none a
// proxy), and every field the same, OLE items byte for byte and images'
// definitions still opening, after a DWG and a DXF save and a new read;
// ezdxf reads the DXF file's images and wipeouts. One image's inverted clip
// survives an AC1018 save.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbOle2Frame.h>
#include <QV/Db/DbOleFrame.h>
#include <QV/Db/DbProxyEntity.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/DbRasterImage.h>
#include <QV/Db/DbRasterImageDef.h>
#include <QV/Db/DbRasterVariables.h>
#include <QV/Db/DbWipeout.h>

#include "Entities/DbOle2FrameImpl.h"
#include "Entities/DbRasterImageDefImpl.h"
#include "Entities/DbRasterImageImpl.h"
#include "Entities/DbRasterVariablesImpl.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"
#include "support/PythonRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Texts, counts, flags and bytes compare exactly; the numbers exactly
// through DWG, and to the digits a DXF file gives them.
struct ObjectFields {
  // The class branch of fieldsOf that filled the record; a default record, which stands for a
  // missing object, leaves it empty.
  std::string kind;
  // One flat list in the order fieldsOf pushes. A part of varying length that is followed by
  // others has its length pushed first, or its end could be taken for the start of the next value.
  std::vector<std::uint64_t> bits;
  std::vector<double> numbers;

  void put(double value) { numbers.push_back(value); }
  void put(const QVGePoint3d& point) { numbers.insert(numbers.end(), {point.x, point.y, point.z}); }
  void put(const QVGeVector3d& vector) { numbers.insert(numbers.end(), {vector.x, vector.y, vector.z}); }
  // Ids are kept as handles, because the two records compared come from different databases; a
  // null id counts as 0.
  void put(const QVDbObjectId& id) { bits.push_back(id.isNull() ? 0 : static_cast<std::uint64_t>(id.handle())); }
};

// The exact way compares bit patterns, so 0.0 and -0.0 differ, while a NaN equals a NaN of the
// same bits. The other way allows 1e-15 of the larger magnitude, with 1 as the least magnitude: a
// value near 2000 may be off by 2e-12, one near 0.001 still by 1e-15.
bool sameNumber(double a, double b, bool exact) {
  if (exact)
    return std::memcmp(&a, &b, sizeof a) == 0;
  // Points written at the default precision keep sixteen decimals.
  return std::fabs(a - b) <= 1e-15 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// Builds the text of a failure message. It lists numbers by plain inequality, so after a DXF read
// it may also name some that same() accepts within its tolerance. Lists of unequal length are
// walked to the end of the shorter one and marked " count".
std::string describe(const ObjectFields& a, const ObjectFields& b) {
  std::string text;
  char buffer[80];
  for (std::size_t i = 0; i < a.numbers.size() && i < b.numbers.size(); ++i)
    if (a.numbers[i] != b.numbers[i]) {
      // Seventeen significant digits tell any two different doubles apart, so a difference in the
      // last bit still shows.
      std::snprintf(buffer, sizeof buffer, " [%zu] %.17g %.17g", i, a.numbers[i], b.numbers[i]);
      text += buffer;
    }
  return text + (a.bits != b.bits ? " bits" : "") + (a.numbers.size() != b.numbers.size() ? " count" : "");
}

// The sizes must be found equal before the loop, which indexes both number lists with one counter.
bool same(const ObjectFields& a, const ObjectFields& b, bool exact) {
  if (a.kind != b.kind || a.bits != b.bits || a.numbers.size() != b.numbers.size())
    return false;
  for (std::size_t i = 0; i < a.numbers.size(); ++i)
    if (!sameNumber(a.numbers[i], b.numbers[i], exact))
      return false;
  return true;
}

// The DXF names these classes replace proxies and records without a class
// of.
const std::set<std::wstring> kRasterDxfNames = {L"IMAGEDEF", L"IMAGE", L"RASTERVARIABLES", L"WIPEOUT", L"OLE2FRAME",
                                                L"OLEFRAME"};

// The length goes in front of the characters: "ab" gives 2, 97, 98. Without it, two texts in a row
// could share their characters out differently and still compare equal.
void putText(ObjectFields& fields, const QVDB::String& text) {
  fields.bits.push_back(text.size());
  for (wchar_t ch : std::wstring(text.c_str()))
    fields.bits.push_back(static_cast<std::uint64_t>(ch));
}

void put2d(ObjectFields& fields, double x, double y) {
  fields.put(x);
  fields.put(y);
}

// Fills the record from the implementation object, so values that the public classes may not give
// out are compared too. An object of none of these classes returns false and leaves the record as
// it was.
bool fieldsOf(const QVDbObject* object, ObjectFields& fields) {
  if (const auto* definition = dynamic_cast<const QVDbRasterImageDef*>(object)) {
    const QVDbRasterImageDefImpl* impl = QVDbRasterImageDefImpl::getImpl(definition);
    fields.kind = "IMAGEDEF";
    // The stored name is the one the drawing files; where the picture was found on this machine is
    // no part of the comparison.
    putText(fields, impl->storedFileName());
    put2d(fields, impl->m_size.x, impl->m_size.y);
    put2d(fields, impl->m_pixelSize.x, impl->m_pixelSize.y);
    fields.bits.push_back(impl->m_resolutionUnits);
    fields.bits.push_back(impl->m_loaded);
    fields.bits.push_back(static_cast<std::uint32_t>(impl->m_classVersion));
    return true;
  }
  if (const auto* variables = dynamic_cast<const QVDbRasterVariables*>(object)) {
    const QVDbRasterVariablesImpl* impl = QVDbRasterVariablesImpl::getImpl(variables);
    fields.kind = "RASTERVARIABLES";
    // A braced list in a range-based for needs one element type, so the enumerations are cast to
    // match the int version. The cast to 32 bits below makes a -1 into 4294967295, not a 64-bit
    // pattern.
    for (int value : {impl->m_classVersion, static_cast<int>(impl->m_imageFrame),
                      static_cast<int>(impl->m_imageQuality), static_cast<int>(impl->m_userScale)})
      fields.bits.push_back(static_cast<std::uint32_t>(value));
    return true;
  }
  if (const auto* image = dynamic_cast<const QVDbRasterImage*>(object)) {
    const QVDbRasterImageImpl* impl = QVDbRasterImageImpl::getImpl(image);
    // A wipeout also passes the cast to a raster image, so it arrives in this branch and needs the
    // second cast to get its own kind.
    fields.kind = dynamic_cast<const QVDbWipeout*>(object) != nullptr ? "WIPEOUT" : "IMAGE";
    fields.put(impl->m_position);
    fields.put(impl->m_u);
    fields.put(impl->m_v);
    put2d(fields, impl->m_size.x, impl->m_size.y);
    // A polygon is compared by its corners: a file's open polygon is
    // closed by a DWG read.
    const QVGePoint2dArray& boundary = impl->m_clipBoundary;
    const unsigned corners = boundary.size() == 2 ? 2 : polygonCorners(boundary);
    // The count stands before the flags in the exact list, so a lost corner is reported there as
    // well as in the numbers. Points past the count are not compared.
    fields.bits.push_back(corners);
    for (unsigned i = 0; i < corners; ++i)
      put2d(fields, boundary[i].x, boundary[i].y);
    for (unsigned value : {unsigned(impl->m_displayOptions), unsigned(impl->m_clipped), unsigned(impl->m_brightness),
                           unsigned(impl->m_contrast), unsigned(impl->m_fade), unsigned(impl->m_clipInverted)})
      fields.bits.push_back(value);
    // The definition is compared by its handle, so the image must still refer to the same object
    // after the save.
    fields.put(impl->m_imageDefId);
    return true;
  }
  if (const auto* ole = dynamic_cast<const QVDbOle2Frame*>(object)) {
    const QVDbOle2FrameImpl* impl = QVDbOle2FrameImpl::getImpl(ole);
    fields.kind = "OLE2FRAME";
    for (const QVGePoint3d& corner : {impl->m_upLeft, impl->m_upRight, impl->m_lowRight, impl->m_lowLeft})
      fields.put(corner);
    fields.bits.push_back(impl->m_himetricWidth);
    fields.bits.push_back(impl->m_himetricHeight);
    // The type is no part of a DWG record.
    fields.bits.push_back(static_cast<std::uint32_t>(impl->m_version));
    // The cast through unsigned char keeps a byte 0xFF as 255 where a signed char would be
    // extended to a negative value. The bytes come last, so the list's own length covers theirs.
    for (char byte : *impl->itemHandler())
      fields.bits.push_back(static_cast<unsigned char>(byte));
    return true;
  }
  return false;
}

// The drawings that hold these classes, by their manifest lines or names.
bool holdsRasterOrOle(const qvtest::Drawing& d) {
  if (d.type != "DWG" && d.type != "DXF")
    return false;
  // Release codes of equal length sort as text, so "AC1012" is below "AC1014". "nohdr" would sort
  // above them, lower case coming after upper case, and therefore has its own check.
  if (d.version == "nohdr" || d.version < std::string("AC1014"))
    return false;
  // A part found in either the description or the path is enough, and case counts. A drawing
  // chosen too generously does no harm: the test skips it when it finds no object of these
  // classes.
  for (const char* part :
       {"IMAGE", "WIPEOUT", "raster image", "OLE", "Leader", "example_", "TS1", "wipeout_", "HatchG", "ATMOS"})
    if (d.description.find(part) != std::string::npos || d.path.find(part) != std::string::npos)
      return true;
  return false;
}

// Collects the records by handle, the key that pairs an object with its copy. The proxy counter is
// added to, not reset, so the caller starts it at 0; null means that proxies are not counted.
std::map<std::uint64_t, ObjectFields> fieldsIn(QVDbDatabase& db, unsigned* proxies) {
  std::map<std::uint64_t, ObjectFields> found;
  qvtest::forEachHandleObject(db, [&](std::uint64_t handle, QVDbObject* object) {
    // Stays null for an object that is no proxy.
    const wchar_t* original = nullptr;
    if (const auto* proxy = dynamic_cast<const QVDbProxyEntity*>(object))
      original = proxy->originalDxfName();
    else if (const auto* proxyObject = dynamic_cast<const QVDbProxyObject*>(object))
      original = proxyObject->originalDxfName();
    // The null check must come first, since the set lookup makes a string from the pointer.
    // Proxies of other classes are left out of the count.
    if (original != nullptr && kRasterDxfNames.count(original) != 0 && proxies != nullptr)
      ++*proxies;
    ObjectFields fields;
    if (fieldsOf(object, fields))
      found[handle] = fields;
  });
  return found;
}

// Images whose definition does not open.
unsigned definitionsLost(QVDbDatabase& db) {
  unsigned lost = 0;
  qvtest::forEachHandleObject(db, [&](std::uint64_t, QVDbObject* object) {
    const auto* image = dynamic_cast<const QVDbRasterImage*>(object);
    // Wipeouts and images without a definition id are passed over: they have nothing to open.
    if (image == nullptr || dynamic_cast<const QVDbWipeout*>(object) != nullptr || image->imageDefId().isNull())
      return;
    // An id that opens as an object of another class counts as lost, just like one that does not
    // open.
    if (dynamic_cast<QVDbRasterImageDef*>(image->imageDefId().openObject(QVDB::kForRead)) == nullptr)
      ++lost;
  });
  return lost;
}

// Prints the images, the wipeouts and the images whose definition ezdxf finds, such as "3 1 3". It
// goes through the entity database, so entities inside blocks count as well as those of the
// layouts.
constexpr char kEzdxfReader[] = R"(import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
images = [e for e in doc.entitydb.values() if e.dxftype() == 'IMAGE']
wipeouts = [e for e in doc.entitydb.values() if e.dxftype() == 'WIPEOUT']
print(len(images), len(wipeouts), sum(1 for e in images if e.image_def is not None))
)";

class RasterDrawings : public qvtest::DrawingSaves {
 protected:
  RasterDrawings() : DrawingSaves("qv_raster_drawings_") {}

  // Pairs the objects by handle, so a save that renumbered them would fail here even with all
  // fields intact.
  void expectSame(const std::map<std::uint64_t, ObjectFields>& before, QVDbDatabase& copy, bool exact) {
    unsigned proxies = 0;
    const std::map<std::uint64_t, ObjectFields> after = fieldsIn(copy, &proxies);
    // The loop below walks the old records alone; this check is what notices an object that exists
    // in the copy but not in the source.
    EXPECT_EQ(after.size(), before.size());
    int differing = 0;
    for (const auto& [handle, fields] : before) {
      const auto found = after.find(handle);
      // The counter rises just for a real difference, because it stands last in the condition.
      // With eight differing objects, five are described and the check after the loop reports 8.
      if ((found == after.end() || !same(fields, found->second, exact)) && ++differing <= 5)
        ADD_FAILURE() << fields.kind << " " << std::hex << handle << " differs after the save" << describe(fields, found == after.end() ? ObjectFields() : found->second);
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(proxies, 0u);
    EXPECT_EQ(definitionsLost(copy), 0u);
  }
};

TEST_P(RasterDrawings, ImagesWipeoutsAndOleFramesAreObjectsAndSavesKeepEveryField) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  QV_READ_DRAWING_OR_SKIP(source, d);
  unsigned proxies = 0;
  const std::map<std::uint64_t, ObjectFields> before = fieldsIn(source, &proxies);
  EXPECT_EQ(proxies, 0u);
  EXPECT_EQ(definitionsLost(source), 0u);
  std::map<std::string, int> counts;
  for (const auto& entry : before)
    ++counts[entry.second.kind];
  // The counts go into the test report, where they show what each drawing contributed.
  for (const auto& [kind, count] : counts)
    RecordProperty(kind, std::to_string(count));
  if (before.empty())
    GTEST_SKIP() << "no images, wipeouts or OLE frames";

  QVDbDatabase dwg(false, true);
  saveAndReadBack(source, 33, dwg);
  // A fatal assertion inside the helper returns from the helper alone, so the test has to stop
  // itself here before it compares an unread copy.
  if (HasFatalFailure())
    return;
  {
    SCOPED_TRACE("DWG");
    expectSame(before, dwg, true);
  }

  const std::filesystem::path dxf = dir / "saved.dxf";
  // The DXF file is written from the source, not from the DWG copy, so a loss in one format cannot
  // show up as a loss in the other.
  ASSERT_EQ(source.dxfOut(dxf.wstring().c_str()), QVDB::eOk);
  QVDbDatabase fromDxf(false, true);
  const QVDB::ErrorStatus dxfRead = fromDxf.ReadFile(dxf.wstring().c_str());
  // A read that asks for recovery is accepted; the comparison below decides whether the objects
  // came through.
  ASSERT_TRUE(dxfRead == QVDB::eOk || dxfRead == QVDB::eDwgNeedsRecovery) << dxfRead;
  {
    SCOPED_TRACE("DXF");
    expectSame(before, fromDxf, false);
  }

  // Without ezdxf the test ends here with the results so far, except under CI, where the missing
  // package is a failure.
  if (!qvtest::haveEzdxf()) {
    if (qvtest::underCi())
      FAIL() << "python3-ezdxf is missing (it belongs to the project's packages)";
    return;
  }
  const std::filesystem::path script = dir / "reader.py";
  // The temporary stream is destroyed at the end of this statement, which closes the file before
  // Python opens it.
  std::ofstream(script) << kEzdxfReader;
  std::string output;
  ASSERT_EQ(qvtest::run(qvtest::python() + " " + qvtest::quote(script.string()) + " " + qvtest::quote(dxf.string()),
                        &output),
            0)
      << output;
  // A kind that does not occur reads as 0. The image number is expected twice, since ezdxf has to
  // find a definition for as many images as it lists.
  const int images = counts["IMAGE"];
  EXPECT_EQ(output, std::to_string(images) + " " + std::to_string(counts["WIPEOUT"]) + " " +
                        std::to_string(images) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Shared, RasterDrawings, ::testing::ValuesIn(qvtest::drawingCases(holdsRasterOrOle)),
                         qvtest::DrawingName());

// An inverted clip, which AC1018 files cannot hold, comes back from the
// round-trip record of the saved file.
class InvertedClipDrawing : public qvtest::DrawingSaves {
 protected:
  // A fixture of its own lets this test run on another list of drawings than RasterDrawings.
  InvertedClipDrawing() : DrawingSaves("qv_inverted_clip_") {}
};

TEST_P(InvertedClipDrawing, AnInvertedClipSurvivesAnAC1018Save) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  ASSERT_EQ(qvtest::readDrawing(source, d), QVDB::eOk);
  // Zero means that no image was chosen yet.
  std::uint64_t inverted = 0;
  qvtest::forEachHandleObject(source, [&](std::uint64_t handle, QVDbObject* object) {
    auto* image = dynamic_cast<QVDbRasterImage*>(object);
    // Takes the first image that is no wipeout and has a clip boundary of two or more points; the
    // check on the handle keeps later ones unchanged.
    if (inverted == 0 && image != nullptr && dynamic_cast<QVDbWipeout*>(object) == nullptr &&
        image->clipBoundary().size() >= 2) {
      image->setClipInverted(true);
      inverted = handle;
    }
  });
  ASSERT_NE(inverted, 0u) << "no clipped image";
  QVDbDatabase copy(false, true);
  // 25 is the AC1018 version, whose image record has no place for the inverted flag.
  saveAndReadBack(source, 25, copy);
  if (HasFatalFailure())
    return;
  QVDbObjectId id;
  // The copy is searched with the handle from the source, which the save has to keep.
  ASSERT_EQ(copy.getAcDbObjectId(id, false, QVDbHandle(inverted), 0), QVDB::eOk);
  auto* image = dynamic_cast<QVDbRasterImage*>(id.openObject(QVDB::kForRead));
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->isClipInverted());
  // The record was taken in: the image has no extension dictionary left.
  EXPECT_TRUE(image->extensionDictionary().isNull());
  // The drawing in memory is as it was before the save.
  QVDbObjectId original;
  // The same image is looked up in the source again, to show that saving left neither the record's
  // dictionary behind nor the flag cleared.
  ASSERT_EQ(source.getAcDbObjectId(original, false, QVDbHandle(inverted), 0), QVDB::eOk);
  auto* kept = dynamic_cast<QVDbRasterImage*>(original.openObject(QVDB::kForRead));
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->isClipInverted());
  EXPECT_TRUE(kept->extensionDictionary().isNull());
}

INSTANTIATE_TEST_SUITE_P(Shared, InvertedClipDrawing,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           // The whole path must match, so the test runs on this one drawing,
                           // which must hold a clipped image.
                           return d.path == "test/test-data/2010/Leader.dwg";
                         })),
                         qvtest::DrawingName());

}  // namespace
