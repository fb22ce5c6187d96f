// The header of the XML form: the drawing's versions and code page, the
// system variables of "SysVars" with their special rules, the point
// variables, the ids of tables and dictionaries, and the named-objects
// dictionary under "QvDbObjects".
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/HandleTree.h>

#include "Database/DatabaseImpl.h"
#include "QvXmlFiles.h"
#include "support/TestObjects.h"
#include "support/XmlDumps.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qvtest::handleOf;

using qvtest::objectAt;
using qvtest::objectAttributes;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// The header of a drawing read with `sysVars` as further attributes.
struct Loaded {
  // The references that impl() and header() hand out belong to this database, so they are good
  // only while the Loaded object lives.
  QVDbDatabase db{false, true};
  QVDB::ErrorStatus status = QVDB::eOk;
  // The status is stored, not asserted, because gtest's fatal assertions cannot be used in a
  // constructor; a test that depends on a successful read checks it itself.
  explicit Loaded(const std::string& sysVars, const std::string& tables = std::string()) {
    status = readXmlText(db, xmlDrawing("", sysVars, tables));
  }
  QVDbDatabaseImpl& impl() { return *QVDbDatabaseImpl::getImpl(&db); }
  QVDbDatabaseHeader& header() { return impl().header(); }
};

TEST(XmlHeader, LinearUnitsOutsideTheFiveFormatsBecomeDecimal) {
  const struct {
    // 0 and 6 are the neighbours of the range 1 to 5 and -1 lies below it; all three end as 2,
    // while 1, 3 and 5 come back unchanged.
    const char* value;
    short expected;
  } cases[] = {{"0", 2}, {"6", 2}, {"-1", 2}, {"1", 1}, {"3", 3}, {"5", 5}};
  for (const auto& c : cases) {
    // Each value gets a database of its own, so no result can be left over from the value before.
    Loaded loaded(std::string("lunits=\"") + c.value + "\"");
    ASSERT_EQ(loaded.status, QVDB::eOk);
    EXPECT_EQ(loaded.header().m_LUNITS, c.expected) << c.value;
  }
}

TEST(XmlHeader, VariablesInTheFormsTheWriterGivesThem) {
  // In the menuname bytes the escape \xA9 ends before the t only because t is no hex digit; a
  // letter from a to f in that place would be swallowed by the escape.
  Loaded loaded(
      "dimsah=\"1\" dimtfill=\"2\" dimse1=\"0\" ltscale=\"2.5\" isolines=\"65535\" dimzin=\"8\" insunits=\"6\" "
      "menuname=\"\xC3\xA9t\xC3\xA9\" cecolor=\"0xC2010203\" tducreate=\"2454593:72939562\" tdindwg=\"0:115859\" "
      "handseed=\"0x9E\" dwfframe=\"-2\" celweight=\"-1\" unkbool1=\"0\" summaryInfoAddr=\"0x1A\"");
  ASSERT_EQ(loaded.status, QVDB::eOk);
  QVDbDatabaseHeader& h = loaded.header();
  EXPECT_TRUE(h.m_DIMSAH);
  EXPECT_EQ(h.m_DIMTFILL, 2);
  EXPECT_FALSE(h.m_DIMSE1);
  EXPECT_EQ(h.m_LTSCALE, 2.5);
  // 65535 must not pass through a signed 16-bit value, which would turn it into -1. The opposite
  // holds for dwfframe and celweight below, whose minus signs have to survive.
  EXPECT_EQ(h.m_ISOLINES, 65535);
  EXPECT_EQ(h.m_DIMZIN, 8);
  EXPECT_EQ(h.m_INSUNITS, static_cast<QVDB::UnitsValue>(6));
  // The five UTF-8 bytes become three wide characters: C3 A9 gives U+00E9 on both sides of the t.
  EXPECT_EQ(std::wstring(h.m_MENU.c_str()), L"\u00E9t\u00E9");
  EXPECT_EQ(h.m_CECOLOR.color(), 0xC2010203u);
  // Dates are written as day and milliseconds with a colon between them: 2454593:72939562 is
  // Julian day 2454593 at 20:15:39.562. The tdindwg text has the same form, with 0 days and 115859
  // ms, just under two minutes.
  EXPECT_EQ(h.m_TDCREATE.julianDay(), 2454593u);
  EXPECT_EQ(h.m_TDCREATE.msecsPastMidnight(), 72939562u);
  EXPECT_EQ(h.m_TDINDWG.msecsPastMidnight(), 115859u);
  EXPECT_EQ(static_cast<std::uint64_t>(h.m_HANDSEED), 0x9Eu);
  EXPECT_EQ(h.m_DWFFRAME, -2);
  EXPECT_EQ(h.m_CELWEIGHT, static_cast<QVDB::LineWeight>(-1));
  EXPECT_EQ(loaded.impl().summaryInfoAddress(), 0x1Au);
}

TEST(XmlHeader, ReferencesAndTheirNullHandle) {
  Loaded kept("clayer=\"0x0\"");
  EXPECT_TRUE(kept.header().m_CLAYER.isNull());
  Loaded set("clayer=\"0x10\" dimblk=\"0x44\" paperspaceId=\"0x50\"");
  // The test passes no elements for these handles, so it checks the handle each id carries and not
  // an object that the id opens.
  EXPECT_EQ(handleOf(set.header().m_CLAYER), 0x10u);
  EXPECT_EQ(handleOf(set.header().m_DIMBLK), 0x44u);
  EXPECT_EQ(handleOf(set.header().m_PaperSpaceId), 0x50u);
  // The plot style of the current entity only for the style by object.
  Loaded byObject("cepsntype=\"3\" cepsnId=\"0x70\"");
  EXPECT_EQ(handleOf(byObject.header().m_CEPSNID), 0x70u);
  // The same cepsnId as above is given, so only the type, 0 in place of 3, decides that the id
  // stays null.
  Loaded byLayer("cepsntype=\"0\" cepsnId=\"0x70\"");
  EXPECT_TRUE(byLayer.header().m_CEPSNID.isNull());
}

TEST(XmlHeader, VersionsAndCodePage) {
  QVDbDatabase db(false, true);
  std::string text = xmlDrawing("");
  // The length passed to replace() must match the searched text: 15 letters and the five
  // characters of ="33" make 20. If the text is not found, replace() throws std::out_of_range, so
  // a changed template cannot go unnoticed.
  text.replace(text.find("origFileVersion=\"33\""), 20, "origFileVersion=\"23\"");
  text.replace(text.find("origFileAppVersion=\"33\""), 23, "origFileAppVersion=\"25\"");
  text.replace(text.find("codePageId=\"30\""), 15, "codePageId=\"29\"");
  ASSERT_EQ(readXmlText(db, text), QVDB::eOk);
  QVDbDatabaseImpl& impl = *QVDbDatabaseImpl::getImpl(&db);
  // "fileVersion" is the form's own version.
  EXPECT_EQ(static_cast<int>(impl.lastSavedAsVersion()), 23);
  EXPECT_EQ(static_cast<int>(impl.fileVersion()), 23);
  // The names cross over here: origFileVersion, 23, feeds both lastSavedAsVersion() and
  // fileVersion(), while origFileAppVersion, 25, feeds originalFileVersion(). The two numbers
  // differ so that a mix-up shows.
  EXPECT_EQ(static_cast<int>(impl.originalFileVersion()), 25);
  EXPECT_EQ(static_cast<int>(impl.dwgCodePage()), 29);
}

TEST(XmlHeader, PointVariablesStartFromZero) {
  QVDbDatabase db(false, true);
  std::string text = xmlDrawing("");
  // Only the two characters "/>" are replaced, which opens the self-closed SysVars element for
  // children; the rest of the matched text stays in place behind the new end tag.
  text.replace(text.find("/>\n</QvHeader>"), 2,
               "><PExtMax x=\"1\" y=\"2\"/><LimMax x=\"7\"/><UcsXDir y=\"1\"/><PucsOrgRight x=\"4\" y=\"5\" z=\"6\"/>"
               "</SysVars>");
  ASSERT_EQ(readXmlText(db, text), QVDB::eOk);
  QVDbDatabaseHeader& h = QVDbDatabaseImpl::getImpl(&db)->header();
  // A coordinate that is left out reads as 0: PExtMax has no z, LimMax no y, and UcsXDir gives y
  // alone and becomes (0, 1, 0).
  EXPECT_EQ(h.m_PEXTMAX, QVGePoint3d(1, 2, 0));
  EXPECT_EQ(h.m_LIMMAX, QVGePoint2d(7, 0));
  EXPECT_EQ(h.m_UCSXDIR, QVGeVector3d(0, 1, 0));
  EXPECT_EQ(h.m_PUCSORGRIGHT, QVGePoint3d(4, 5, 6));
}

TEST(XmlHeader, TablesBindToTheIdsTheHeaderNamed) {
  const std::string tables = "<QvDbLayerTable " + objectAttributes(0x2, 0) + "/>\n<QvDbDictionary " +
                             objectAttributes(0xC, 0) + "/>\n<QvDbDictionary " + objectAttributes(0xD, 0) + "/>\n";
  Loaded loaded("layertableId=\"0x2\" namedobjectsdictId=\"0xC\"", tables);
  ASSERT_EQ(loaded.status, QVDB::eOk);
  EXPECT_EQ(loaded.header().m_LayerTableId.openObject(), objectAt(loaded.db, 0x2));
  // Without this check the comparison above would also hold if both sides were null.
  EXPECT_NE(objectAt(loaded.db, 0x2), nullptr);
  EXPECT_EQ(loaded.impl().getBlockTableId().openObject(), objectAt(loaded.db, 0x1));
  // Another dictionary than the database's named-objects dictionary is skipped.
  EXPECT_NE(dynamic_cast<QVDbDictionary*>(objectAt(loaded.db, 0xC)), nullptr);
  EXPECT_EQ(objectAt(loaded.db, 0xD), nullptr);

  // Without the header's word the first dictionary is the named-objects one.
  Loaded unnamed("", "<QvDbDictionary " + objectAttributes(0xD, 0) + "/>\n");
  // This is the same handle 0xD that was skipped above, where the header named 0xC instead.
  EXPECT_EQ(handleOf(unnamed.impl().getNamedObjectsDictionaryId()), 0xDu);
}

TEST(XmlHeader, TheMaintenanceVersionTheNextHandleAndTheOrthographicOriginsComeBack) {
  qvtest::registerObjectClasses();
  QVDbDatabase db;
  QVDbDatabaseImpl& impl = *QVDbDatabaseImpl::getImpl(&db);
  impl.setLastSavedAsMaintenanceVersion(static_cast<QVDB::MaintenanceReleaseVersion>(104));
  QVDbDatabaseHeader& h = impl.header();
  // Each origin has its one nonzero coordinate on a different axis, so swapped fields would show
  // after the round trip.
  h.m_UCSORGTOP = QVGePoint3d(0, 0, -327);
  h.m_UCSORGLEFT = QVGePoint3d(950, 0, 0);
  h.m_UCSORGBACK = QVGePoint3d(0, 1, 0);
  // A handle given out to an object that is gone stays taken.
  QVDbObjectId far;
  db.getAcDbObjectId(far, true, QVDbHandle(0x5000), 0);
  const qvtest::TempDir dir;
  QVDbDatabase loaded(false, true);
  ASSERT_EQ(qvtest::dumpAndReadBack(db, dir.path(), loaded), QVDB::eOk);
  QVDbDatabaseImpl& back = *QVDbDatabaseImpl::getImpl(&loaded);
  EXPECT_EQ(static_cast<int>(back.lastSavedAsMaintenanceVersion()), 104);
  EXPECT_EQ(back.header().m_UCSORGTOP, QVGePoint3d(0, 0, -327));
  EXPECT_EQ(back.header().m_UCSORGLEFT, QVGePoint3d(950, 0, 0));
  EXPECT_EQ(back.header().m_UCSORGBACK, QVGePoint3d(0, 1, 0));
  // 0x5000 was the highest handle taken, so the next one is 0x5001. No object stands behind it, so
  // the value cannot be worked out from the objects read back.
  EXPECT_EQ(static_cast<std::uint64_t>(back.handleTree()->nextHandle()), 0x5001u);
}

}  // namespace
