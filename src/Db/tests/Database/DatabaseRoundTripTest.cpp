// Header values older formats carry in the named-objects dictionary: moved
// into the database after a load, their carriers removed.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDatabaseSummaryInfo.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryVar.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Database/DatabaseImpl.h"
#include "Database/DatabaseRoundTrip.h"
#include "support/DxfLoading.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// One item of a result-buffer chain. A non-null text wins over the number whatever the code is, so
// {1002, L"{", 0} is a text item and its 0 is ignored.
struct Value {
  int code;
  const wchar_t* text;
  double number;
};

// A chain of the values: texts for the text codes, numbers otherwise.
resbuf* chainOf(const std::vector<Value>& values) {
  // The chain is built by appending at the tail, so it keeps the order of the values. The first
  // node becomes the head and later ones hang on last->next; an empty list returns null.
  resbuf* head = nullptr;
  resbuf* last = nullptr;
  for (const Value& v : values) {
    resbuf* rb = newRb(v.code);
    // The text test has to come before the code ranges. Numbers outside those ranges fall to the
    // 32-bit branch: 90 does, and so do 1070 and 1040, which makes {1040, nullptr, 1.0} the
    // integer 1.
    if (v.text != nullptr)
      ResBufHelper::setString(rb, QVDB::String(v.text));
    else if (v.code >= 10 && v.code < 20)
      ResBufHelper::set3DPoint(rb, QVGePoint3d(v.number, v.number, v.number));
    else if (v.code >= 40 && v.code < 60)
      ResBufHelper::setDouble(rb, v.number);
    else if (v.code >= 60 && v.code < 80)
      ResBufHelper::setInt16(rb, static_cast<short>(v.number));
    else
      ResBufHelper::setInt32(rb, static_cast<int>(v.number));
    (last != nullptr ? last->next : head) = rb;
    last = rb;
  }
  return head;
}

// Opened for write because the tests add and remove entries through the returned pointer.
QVDbDictionary* rootOf(QVDbDatabase& db) {
  return db.getNamedObjectsDictionaryId().openObject<QVDbDictionary>(QVDB::kForWrite);
}

// The record enters the dictionary before it gets its data, so it already has its id when the
// chain is set. An empty list of values leaves the record without data, which lets a caller fill
// it by hand afterwards.
QVDbObjectId addXrecord(QVDbDatabase& db, QVDbDictionary* owner, const wchar_t* key, const std::vector<Value>& values) {
  auto* xrecord = new QVDbXrecord;
  const QVDbObjectId id = owner->setAt(key, xrecord);
  resbuf* chain = chainOf(values);
  if (chain != nullptr)
    xrecord->setFromRbChain(*chain, &db);
  // The chain remains this function's to release, also after setFromRbChain has taken the values
  // from it. For an empty list the call gets null.
  relRb(chain);
  return id;
}

// Finds the round-trip dictionary or makes it, so that several calls on one database add to the
// same dictionary instead of replacing it.
QVDbDictionary* roundTripOf(QVDbDatabase& db) {
  QVDbDictionary* root = rootOf(db);
  QVDbObjectId id;
  if (root->getAt(L"ACDBHEADERROUNDTRIPXREC", id) == QVDB::eOk)
    return id.openObject<QVDbDictionary>(QVDB::kForWrite);
  id = root->setAt(L"ACDBHEADERROUNDTRIPXREC", new QVDbDictionary);
  return id.openObject<QVDbDictionary>(QVDB::kForWrite);
}

// A reference to the live header, not a copy: a reference taken before a load would show the
// values after it.
QVDbDatabaseHeader& headerOf(QVDbDatabase& db) { return QVDbDatabaseImpl::getImpl(&db)->header(); }

// Each entry is one record in the round-trip dictionary, keyed by the variable's name. The codes
// matter: TSTACKSIZE is given with 70 here and must be ignored, while the DXF test below gives it
// with 90 and sees it taken.
TEST(RoundTripHeader, R14EntriesOfTheirGroupCodeSetTheHeader) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(true, false);
  QVDbDictionary* roundTrip = roundTripOf(db);
  addXrecord(db, roundTrip, L"TSTACKALIGN", {{90, nullptr, 2}});
  addXrecord(db, roundTrip, L"TSTACKSIZE", {{70, nullptr, 50}});
  addXrecord(db, roundTrip, L"HYPERLINKBASE", {{1, L"http://base", 0}});
  addXrecord(db, roundTrip, L"PSVPSCALE", {{40, nullptr, 2.5}});
  addXrecord(db, roundTrip, L"UCSORTHOVIEW", {{70, nullptr, 3}});
  addXrecord(db, roundTrip, L"UCSORGBACK", {{10, nullptr, 4.0}});
  // This single number stands behind five of the checks below, from m_CELWEIGHT to m_XEDIT.
  addXrecord(db, roundTrip, L"LWETCUNION", {{90, nullptr, 0x207}});
  addXrecord(db, roundTrip, L"CEPSNTYPE", {{90, nullptr, 1}});
  // Taken before the load, so the later comparison holds whatever the default of a new database
  // is.
  const unsigned short sizeBefore = headerOf(db).m_TSTACKSIZE;

  LoadHeaderStateFromR14RoundTripData(&db);
  const QVDbDatabaseHeader& header = headerOf(db);
  EXPECT_EQ(header.m_TSTACKALIGN, 2);
  EXPECT_EQ(header.m_HYPERLINKBASE, QVDB::String(L"http://base"));
  EXPECT_DOUBLE_EQ(header.m_PSVPSCALE, 2.5);
  EXPECT_EQ(header.m_UCSORTHOVIEW, 3);
  // chainOf puts the number into all three coordinates, so 4.0 must arrive in z as well.
  EXPECT_DOUBLE_EQ(header.m_UCSORGBACK.z, 4.0);
  EXPECT_EQ(header.m_CEPSNTYPE, 1);
  EXPECT_EQ(static_cast<int>(header.m_CELWEIGHT), 25);
  EXPECT_EQ(header.m_ENDCAPS, 0);
  EXPECT_EQ(header.m_JOINSTYLE, 0);
  EXPECT_FALSE(header.m_LWDISPLAY);
  EXPECT_TRUE(header.m_XEDIT);
  // A value of another group code stays where it was.
  EXPECT_EQ(header.m_TSTACKSIZE, sizeBefore);
  // Removal follows use: the entry the header ignored is still in the dictionary, the one it took
  // is gone.
  EXPECT_TRUE(roundTrip->has(QVDB::String(L"TSTACKSIZE")));
  EXPECT_FALSE(roundTrip->has(QVDB::String(L"TSTACKALIGN")));
}

// LAYOUTDICT should lead to a dictionary but is made to lead to an xrecord. The header must keep
// the layout dictionary it had, and the entry must go all the same.
TEST(RoundTripHeader, AReferenceToAnObjectOfAnotherClassIsDroppedUnused) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(true, false);
  const QVDbObjectId layouts = headerOf(db).m_LayoutDictionaryId;
  QVDbDictionary* roundTrip = roundTripOf(db);
  // The target is a live object with a valid id, held by the root dictionary, so only its class
  // can be the reason for dropping the reference.
  const QVDbObjectId other = addXrecord(db, rootOf(db), L"SOMEXRECORD", {{1, L"x", 0}});
  // Made empty because chainOf has no branch for object ids; the reference is put in by the block
  // that follows.
  const QVDbObjectId entry = addXrecord(db, roundTrip, L"LAYOUTDICT", {});
  {
    resbuf* chain = newRb(340);
    ResBufHelper::setObjectId(chain, other);
    entry.openObject<QVDbXrecord>(QVDB::kForWrite)->setFromRbChain(*chain, &db);
    relRb(chain);
  }
  LoadHeaderStateFromR14RoundTripData(&db);
  EXPECT_EQ(headerOf(db).m_LayoutDictionaryId, layouts);
  EXPECT_FALSE(roundTrip->has(QVDB::String(L"LAYOUTDICT")));
}

// The accepted form is the text DSTYLE, an opening brace, pairs of a 1070 item and a value, and a
// closing brace. Every fatal case breaks one of these: "code without value", for example, ends
// right after the 1070 item.
TEST(RoundTripHeader, AMalformedDimensionStyleListIsFatal) {
  qvtest::registerObjectClasses();
  const struct {
    const char* name;
    std::vector<Value> values;
    bool fatal;
  } cases[] = {
      {"well formed", {{1000, L"DSTYLE", 0}, {1002, L"{", 0}, {1070, nullptr, 40}, {1040, nullptr, 1.0},
                       {1002, L"}", 0}}, false},
      {"empty braces", {{1000, L"DSTYLE", 0}, {1002, L"{", 0}, {1002, L"}", 0}}, false},
      {"other first text", {{1000, L"STYLE", 0}, {1002, L"{", 0}, {1002, L"}", 0}}, true},
      {"no opening brace", {{1000, L"DSTYLE", 0}, {1002, L"}", 0}}, true},
      {"nothing after the text", {{1000, L"DSTYLE", 0}}, true},
      {"no closing brace", {{1000, L"DSTYLE", 0}, {1002, L"{", 0}, {1070, nullptr, 40}, {1040, nullptr, 1.0}}, true},
      {"code without value", {{1000, L"DSTYLE", 0}, {1002, L"{", 0}, {1070, nullptr, 40}}, true},
      {"other item", {{1000, L"DSTYLE", 0}, {1002, L"{", 0}, {1040, nullptr, 1.0}, {1002, L"}", 0}}, true},
  };
  // A new database per case, so a load that throws halfway leaves nothing behind for the next one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbDatabase db(true, false);
    addXrecord(db, roundTripOf(db), L"DIMSTYLEDATA", c.values);
    if (c.fatal)
      EXPECT_THROW(LoadHeaderStateFromR14RoundTripData(&db), std::logic_error);
    else
      EXPECT_NO_THROW(LoadHeaderStateFromR14RoundTripData(&db));
  }
}

// The loader works on two places: it corrects values in the variable dictionary, and it removes
// the whole round-trip dictionary from the root. INDEXCTL "7" becomes "3", PSOLHEIGHT "80" and
// PSOLWIDTH "5" are removed, and OBSCOLOR "257" stays.
TEST(RoundTripHeader, R15LoaderRepairsTheVariablesAndRemovesTheCarriers) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(true, false);
  QVDbDictionary* root = rootOf(db);
  QVDbObjectId variablesId;
  if (root->getAt(L"AcDbVariableDictionary", variablesId) != QVDB::eOk)
    variablesId = root->setAt(L"AcDbVariableDictionary", new QVDbDictionary);
  auto* variables = variablesId.openObject<QVDbDictionary>(QVDB::kForWrite);
  ASSERT_NE(variables, nullptr);
  const struct {
    const wchar_t* name;
    const wchar_t* value;
  } held[] = {{L"INDEXCTL", L"7"}, {L"PSOLHEIGHT", L"80"}, {L"PSOLWIDTH", L"5"}, {L"OBSCOLOR", L"257"}};
  for (const auto& v : held) {
    auto* variable = new QVDbDictionaryVar;
    variables->setAt(v.name, variable);
    variable->setValue(QVDB::String(v.value));
  }
  // Gives the round-trip dictionary an entry, so its removal is tested while it holds something.
  addXrecord(db, roundTripOf(db), L"TSTACKSIZE", {{70, nullptr, 50}});

  LoadHeaderStateFromR15RoundTripData(&db, QVDB::kDxf);
  QVDbObjectId id;
  // The variable is looked up again by name, so the test holds whether the loader changes the old
  // object or puts another in its place.
  ASSERT_EQ(variables->getAt(L"INDEXCTL", id), QVDB::eOk);
  EXPECT_EQ(id.openObject<QVDbDictionaryVar>()->value(), QVDB::String(L"3"));
  EXPECT_FALSE(variables->has(QVDB::String(L"PSOLHEIGHT")));
  EXPECT_FALSE(variables->has(QVDB::String(L"PSOLWIDTH")));
  EXPECT_TRUE(variables->has(QVDB::String(L"OBSCOLOR")));
  EXPECT_FALSE(rootOf(db)->has(QVDB::String(L"ACDBHEADERROUNDTRIPXREC")));
}

// The colour dictionary is an entry of the very dictionary the loader removes. It has to be linked
// into the root and survive that removal with its entries; otherwise it would go together with its
// former owner.
TEST(RoundTripHeader, TheColourDictionaryReferredToKeepsItsContent) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(true, false);
  QVDbDictionary* root = rootOf(db);
  // Clears an ACAD_COLOR entry a new database may bring, so the one found after the load can only
  // come from the loader.
  root->remove(L"ACAD_COLOR");
  // The referred dictionary sits where no one else reaches it.
  QVDbDictionary* roundTrip = roundTripOf(db);
  const QVDbObjectId colours = roundTrip->setAt(L"HELD", new QVDbDictionary);
  // One entry inside, to tell the original dictionary with its content from an empty one made
  // under the same name.
  const QVDbObjectId book = addXrecord(db, colours.openObject<QVDbDictionary>(QVDB::kForWrite), L"BOOK", {{1, L"x", 0}});
  const QVDbObjectId entry = addXrecord(db, roundTrip, L"COLORDICT", {});
  resbuf* chain = newRb(340);
  ResBufHelper::setObjectId(chain, colours);
  entry.openObject<QVDbXrecord>(QVDB::kForWrite)->setFromRbChain(*chain, &db);
  relRb(chain);

  LoadHeaderStateFromR15RoundTripData(&db, QVDB::kDxf);
  QVDbObjectId restored;
  ASSERT_EQ(rootOf(db)->getAt(L"ACAD_COLOR", restored), QVDB::eOk);
  EXPECT_EQ(restored, colours);
  EXPECT_FALSE(colours.isErased());
  QVDbObjectId inside;
  ASSERT_EQ(restored.openObject<QVDbDictionary>()->getAt(L"BOOK", inside), QVDB::eOk);
  EXPECT_EQ(inside, book);
  // The carrier record is erased although the object it referred to lives on.
  EXPECT_TRUE(entry.isErased());
}

// Codes 2 and 4 give title and author, and codes from 300 give custom properties split at the
// equals sign. "Client=Town" becomes Client and Town, "=x" keeps its place with an empty name, and
// "nokey" is dropped, so two of the three remain.
TEST(RoundTripHeader, DrawingPropertiesBecomeTheSummaryInformation) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(true, false);
  addXrecord(db, rootOf(db), L"DWGPROPS",
             {{1, L"DWGPROPS COOKIE", 0}, {2, L"Plan", 0}, {4, L"Drafting", 0}, {300, L"Client=Town", 0},
              {301, L"=x", 0}, {302, L"nokey", 0}});
  resolveSummaryInfoForR15(&db, QVDB::kDxf);
  QVDbDatabaseSummaryInfo* info = nullptr;
  ASSERT_EQ(qvdbGetSummaryInfo(&db, info), QVDB::eOk);
  QVDB::String text;
  info->getTitle(text);
  EXPECT_EQ(text, QVDB::String(L"Plan"));
  info->getAuthor(text);
  EXPECT_EQ(text, QVDB::String(L"Drafting"));
  ASSERT_EQ(info->numCustomInfo(), 2);
  QVDB::String name;
  QVDB::String value;
  info->getCustomSummaryInfo(0, name, value);
  EXPECT_EQ(name, QVDB::String(L"Client"));
  EXPECT_EQ(value, QVDB::String(L"Town"));
  info->getCustomSummaryInfo(1, name, value);
  EXPECT_TRUE(name.isEmpty());
  EXPECT_EQ(value, QVDB::String(L"x"));
  EXPECT_FALSE(rootOf(db)->has(QVDB::String(L"DWGPROPS")));
  // A null database is refused with an exception, not passed over silently.
  EXPECT_THROW(resolveSummaryInfoForR15(nullptr, QVDB::kDxf), std::logic_error);
}

// Written as DXF of a version and read again, a drawing gives the reader
// the carriers of that version, which the read takes into the database.
TEST(RoundTripHeader, ADxfReadTakesTheDataOfItsVersion) {
  qvtest::registerObjectClasses();
  // Version 21 must pass through both loaders, 23 through the R15 one only and 33 through neither,
  // in which case the carriers stay in the root dictionary as ordinary entries.
  const struct {
    int version;
    bool r14;
    bool r15;
  } cases[] = {{21, true, true}, {23, false, true}, {33, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    QVDbDatabase source(true, false);
    // Code 90 is the one the header accepts for this variable. The number 55 must differ from the
    // default, since the cases without the R14 step expect the header not to hold it.
    addXrecord(source, roundTripOf(source), L"TSTACKSIZE", {{90, nullptr, 55}});
    addXrecord(source, rootOf(source), L"DWGPROPS", {{1, L"DWGPROPS COOKIE", 0}, {2, L"Plan", 0}});
    // The value before writing is what versions 23 and 33 must give back.
    const short dimtmove = headerOf(source).m_DIMTMOVE;
    qvtest::TempFile file(".dxf");
    ASSERT_EQ(source.dxfOut(file.widePath().c_str(), 16, static_cast<QVDB::AcDbDwgVersion>(c.version), false),
              QVDB::eOk);

    qvtest::DxfRead read = qvtest::readDxfFile(file.path());
    ASSERT_EQ(read.status, QVDB::eOk);
    QVDbDatabase& db = *read.db;
    EXPECT_EQ(headerOf(db).m_TSTACKSIZE == 55, c.r14);
    EXPECT_EQ(rootOf(db)->has(QVDB::String(L"ACDBHEADERROUNDTRIPXREC")), !c.r15);
    EXPECT_EQ(rootOf(db)->has(QVDB::String(L"DWGPROPS")), !c.r15);
    QVDbDatabaseSummaryInfo* info = nullptr;
    ASSERT_EQ(qvdbGetSummaryInfo(&db, info), QVDB::eOk);
    QVDB::String title;
    info->getTitle(title);
    EXPECT_EQ(title == QVDB::String(L"Plan"), c.r15);
    // Files before R2000 knew no DIMTMOVE.
    if (c.r14)
      EXPECT_EQ(headerOf(db).m_DIMTMOVE, 2);
    else
      EXPECT_EQ(headerOf(db).m_DIMTMOVE, dimtmove);
    // The database is converted to the version it holds in memory.
    EXPECT_EQ(static_cast<int>(QVDbDatabaseImpl::getImpl(&db)->lastSavedAsVersion()), 33);
    EXPECT_EQ(static_cast<int>(QVDbDatabaseImpl::getImpl(&db)->lastSavedAsMaintenanceVersion()), 55);
  }
}

}  // namespace
