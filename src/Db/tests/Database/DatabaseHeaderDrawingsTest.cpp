// Real AC1014 and AC1015 drawings: the header section reads to its end, its
// values are plausible for the drawing (the handle seed above every handle
// of the object map, the table references among the map's objects, extents
// and limits ordered), and what is read is written back the same.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DwgStreams.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "support/DwgSections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

namespace {

// Reads the header as the R14 and R2000 readers do: references inline in
// the data. Returns the bits left unread, and in `trailing` the number of
// bit-coded shorts that follow the last field.
std::uint64_t readHeader(QVDbDatabase& db, int version, const QVDB::BinaryData& data, int& trailing) {
  QVDbFilerController controller;
  controller.SetDatabase(&db);
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  QVDwgFileSplitStream s;
  s.separateIds(false);
  s.OpenR(&data, &controller);
  s.ReadInitData();
  QVDbDatabaseImpl::getImpl(&db)->dwgInFields(&s);
  auto left = [&s] { return s.streamEndBit() - static_cast<std::uint64_t>(s.tell()); };
  // Files of other writers end the section with four shorts that the
  // engine neither keeps nor writes.
  trailing = 0;
  while (trailing < 4 && left() >= 18) {
    s.ReadInt16();
    ++trailing;
  }
  const std::uint64_t bits = left();
  s.Close();
  controller.SetDatabase(nullptr);
  return bits;
}

QVDB::BinaryData writeHeader(QVDbDatabase& db, int version) {
  QVDbFilerController controller;
  controller.SetDatabase(&db);
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  QVDB::BinaryData data;
  QVDwgFileSplitStream s;
  s.OpenW(&data, &controller);
  QVDbDatabaseImpl::getImpl(&db)->dwgOutFields(&s);
  s.Close();
  controller.SetDatabase(nullptr);
  return data;
}

bool ordered(const QVGePoint3d& min, const QVGePoint3d& max) {
  return min.x <= max.x && min.y <= max.y && min.z <= max.z;
}

// Nothing drawn yet: the extents stay inverted.
bool empty(const QVGePoint3d& min, const QVGePoint3d& max) { return min.x > max.x && min.y > max.y; }

class HeaderOfDrawings : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(HeaderOfDrawings, HeaderVariablesReadPlausibly) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  qvtest::DwgSections sections;
  std::string error;
  ASSERT_TRUE(qvtest::readDwgSections(d.fullPath(), sections, error)) << error;
  ASSERT_FALSE(sections.header.empty());
  std::set<std::uint64_t> handles;
  for (const qvtest::MapEntry& entry : qvtest::objectMap(sections.handles))
    handles.insert(entry.handle);
  ASSERT_FALSE(handles.empty());

  const int version = sections.version;
  QVDbDatabase db(false, false);
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
  impl->setDWGCODEPAGE(static_cast<QVDB::code_page_id>(sections.codePage));
  QVDB::BinaryData data;
  data.resize(static_cast<unsigned>(sections.header.size()), 0);
  std::copy(sections.header.begin(), sections.header.end(), data.data());
  std::uint64_t left = 0;
  int trailing = 0;
  ASSERT_NO_THROW(left = readHeader(db, version, data, trailing));
  // After the fields nothing but the four shorts and the last byte's rest.
  EXPECT_TRUE(trailing == 0 || trailing == 4) << trailing;
  EXPECT_LE(left, 8u);

  const QVDbDatabaseHeader& h = impl->header();
  EXPECT_GT(static_cast<std::uint64_t>(h.m_HANDSEED), *handles.rbegin());
  const struct {
    const char* name;
    QVDbObjectId id;
  } required[] = {
      {"block table", h.m_BlockTableId},        {"layer table", h.m_LayerTableId},
      {"text style table", h.m_TextStyleTableId}, {"linetype table", h.m_LinetypeTableId},
      {"view table", h.m_ViewTableId},          {"UCS table", h.m_UCSTableId},
      {"viewport table", h.m_ViewportTableId},  {"registered application table", h.m_RegAppTableId},
      {"dimension style table", h.m_DimStyleTableId}, {"named objects dictionary", h.m_NamedObjectsDictId},
      {"CLAYER", h.m_CLAYER},                   {"TEXTSTYLE", h.m_TEXTSTYLE},
      {"CELTYPE", h.m_CELTYPE},                 {"DIMSTYLE", h.m_DIMSTYLE},
      {"model space", h.m_ModelSpaceId},        {"paper space", h.m_PaperSpaceId},
      {"ByLayer linetype", h.m_LinetypeByLayerId}, {"ByBlock linetype", h.m_LinetypeByBlockId},
  };
  for (const auto& r : required) {
    ASSERT_FALSE(r.id.isNull()) << r.name;
    EXPECT_EQ(handles.count(static_cast<std::uint64_t>(r.id.handle())), 1u) << r.name << " " << std::hex
                                                                          << static_cast<std::uint64_t>(r.id.handle());
  }
  const QVDbObjectId optional[] = {h.m_GroupDictionaryId, h.m_MLineStyleDictionaryId, h.m_CMLSTYLE,
                                   h.m_LinetypeContinuousId, h.m_vxtabId, h.m_LayoutDictionaryId,
                                   h.m_PlotSettingsDictionaryId, h.m_PlotStyleNameDictionaryId};
  for (const QVDbObjectId& id : optional) {
    if (!id.isNull()) {
      EXPECT_EQ(handles.count(static_cast<std::uint64_t>(id.handle())), 1u)
          << std::hex << static_cast<std::uint64_t>(id.handle());
    }
  }

  EXPECT_TRUE(ordered(h.m_EXTMIN, h.m_EXTMAX) || empty(h.m_EXTMIN, h.m_EXTMAX));
  EXPECT_TRUE(ordered(h.m_PEXTMIN, h.m_PEXTMAX) || empty(h.m_PEXTMIN, h.m_PEXTMAX));
  EXPECT_LE(h.m_LIMMIN.x, h.m_LIMMAX.x);
  EXPECT_LE(h.m_LIMMIN.y, h.m_LIMMAX.y);
  EXPECT_GE(h.m_LUNITS, 1);
  EXPECT_LE(h.m_LUNITS, 5);
  EXPECT_GE(h.m_AUNITS, 0);
  EXPECT_LE(h.m_AUNITS, 4);
  EXPECT_LE(h.m_CECOLOR.colorIndex(), 257);
  EXPECT_GT(h.m_DIMTXT, 0.0);
  // Dates of the file: zero or from 1900 to 2100.
  for (const QVDbDate* date : {&h.m_TDCREATE, &h.m_TDUPDATE}) {
    if (date->julianDay() != 0) {
      EXPECT_GT(date->julianDay(), 2415020u);
      EXPECT_LT(date->julianDay(), 2488070u);
    }
  }
  if (version <= 21) {
    // An R14 header carries none of the R2000 values.
    EXPECT_EQ(std::wstring(h.m_FINGERPRINTGUID.c_str()), L"$FINGERPRINTGUID");
    EXPECT_TRUE(h.m_LayoutDictionaryId.isNull());
  } else {
    EXPECT_FALSE(h.m_LayoutDictionaryId.isNull());
    EXPECT_LE(h.m_INSUNITS, QVDB::kUnitsMax);
    EXPECT_GE(h.m_CEPSNTYPE, 0);
    EXPECT_LE(h.m_CEPSNTYPE, 3);
  }

  // Written back and read again, the header gives the same bytes.
  const QVDB::BinaryData once = writeHeader(db, version);
  QVDbDatabase again(false, false);
  QVDbDatabaseImpl::getImpl(&again)->setDWGCODEPAGE(static_cast<QVDB::code_page_id>(sections.codePage));
  EXPECT_LT(readHeader(again, version, once, trailing), 8u);
  EXPECT_EQ(trailing, 0);
  const QVDB::BinaryData twice = writeHeader(again, version);
  ASSERT_EQ(once.size(), twice.size());
  EXPECT_TRUE(std::equal(once.begin(), once.end(), twice.begin()));
}

INSTANTIATE_TEST_SUITE_P(Drawings, HeaderOfDrawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions("DWG", {"AC1014", "AC1015"})),
                         qvtest::DrawingName());

}  // namespace
