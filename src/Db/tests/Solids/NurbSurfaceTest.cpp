// NURBS surfaces: registration, the fields of AC1027 and later files in DWG,
// DXF and XML, the NURBS protocol that is not implemented, and the surfaces
// that become NURBS surfaces on load through their round-trip record.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbNurbSurface.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "Solids/DbNurbSurfaceImpl.h"
#include "support/DxfText.h"
#include "support/EntityRecords.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using qvtest::DxfGroup;

// Pointer and length are passed together, so the copy does not depend on a terminating zero.
std::string text(const QVDB::String& value) { return std::string(value.c_str(), value.c_str() + value.length()); }

QVDbNurbSurfaceImpl* implOf(QVDbNurbSurface* surface) { return QVDbNurbSurfaceImpl::getImpl(surface); }

// Sets values that differ from those of a new object. The vector at index 2 is (2, 2.5, -2), so
// swapped coordinates or a vector stored at the wrong index show up in expectFields.
void giveFields(QVDbNurbSurfaceImpl* impl) {
  impl->m_unkInt16 = -3;
  impl->m_bShowCVHull = true;
  for (int i = 0; i < 4; ++i)
    impl->m_unkVectors[i] = QVGeVector3d(i, i + 0.5, -i);
}

// The counterpart of giveFields: with given true it expects exactly those values, with false the
// defaults of 0, false and zero vectors. A change to the formula in one function has to be made in
// the other.
void expectFields(QVDbNurbSurfaceImpl* impl, bool given) {
  EXPECT_EQ(impl->m_unkInt16, given ? -3 : 0);
  EXPECT_EQ(impl->m_bShowCVHull, given);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(impl->m_unkVectors[i], given ? QVGeVector3d(i, i + 0.5, -i) : QVGeVector3d()) << i;
}

class NurbSurfaces : public ::testing::Test {
 protected:
  // Log lines are shared by the whole test program, so each test starts by dropping what earlier
  // ones left.
  void SetUp() override { qvtest::clearLoggedLines(); }

  template <class Entity>
  Entity* add() {
    auto* entity = new Entity;
    QVDbObjectId id;
    // The database owns the entity from here on, so tests use the returned pointer without
    // deleting it. The check is an EXPECT because a fatal assertion cannot return from a function
    // that yields a value.
    EXPECT_EQ(drawing.db.addAcDbObject(id, entity, drawing.modelSpace), QVDB::eOk);
    return entity;
  }

  // The surface's round-trip record holding `items` (code, text or number).
  void giveRecord(QVDbSurface* surface, const std::vector<std::pair<int, std::string>>& items) {
    // The extension dictionary is created first, as the place where the surface keeps its records.
    // A failed assertion in this helper leaves the helper alone; the calling test goes on.
    ASSERT_EQ(surface->createExtensionDictionary(), QVDB::eOk);
    QVDbXrecord* record =
        surface->createXrecord(QVDB::String(L"ACAD_XREC_ROUNDTRIP"), static_cast<QVDB::DuplicateRecordCloning>(1));
    ASSERT_NE(record, nullptr);
    // The chain is built in the order of the items: the first buffer becomes head and each later
    // one is hung on the previous tail. That order matters, since the load conversion depends on
    // which group follows which.
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (const auto& item : items) {
      resbuf* rb = newRb(item.first);
      // The group code decides the type of the value: 90 is a 32-bit integer, 70 a 16-bit one, 310
      // raw bytes, and the rest, here 1 and 102, are strings.
      if (item.first == 90)
        ResBufHelper::setInt32(rb, std::stoi(item.second));
      else if (item.first == 70)
        ResBufHelper::setInt16(rb, static_cast<short>(std::stoi(item.second)));
      else if (item.first == 310)
      {
        QVDB::BinaryData bytes;
        // One byte per character, so "abc" becomes three bytes, the same three that the load test
        // expects back in roundTripData.
        for (char ch : item.second)
          bytes.push_back(static_cast<unsigned char>(ch));
        ResBufHelper::setBinaryData(rb, bytes);
      }
      else
        ResBufHelper::setString(rb, QVDB::String(std::wstring(item.second.begin(), item.second.end()).c_str()));
      (tail == nullptr ? head : tail->next) = rb;
      tail = rb;
    }
    // The head is dereferenced, so items must hold at least one entry. The chain stays the
    // helper's own and is released once the record has been set from it.
    record->setFromRbChain(*head, &drawing.db);
    relRb(head);
  }

  // The test framework builds a new fixture for each test, so every test has its own database and
  // no entities from another.
  qvtest::EntityDrawing drawing;
};

TEST_F(NurbSurfaces, TheClassIsNamedAndAnswersForItself) {
  QVRxClass* cls = QVDbNurbSurface::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(text(cls->name()), "AcDbNurbSurface");
  EXPECT_EQ(text(cls->dxfName()), "NURBSURFACE");
  EXPECT_EQ(text(cls->xmlName()), "QvDbNurbSurface");
  EXPECT_EQ(cls->proxyFlags(), 0u);
  EXPECT_EQ(cls->getClassVersion(nullptr), 29);
  EXPECT_EQ(cls->myParent(), QVDbSurface::desc());
  // An object made through its class belongs to no database, unlike one from add(), so the test
  // has to free it.
  std::unique_ptr<QVRxObject> made(cls->create());
  auto* surface = dynamic_cast<QVDbNurbSurface*>(made.get());
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->queryX(cls), surface);
  expectFields(implOf(surface), false);
}

TEST_F(NurbSurfaces, TheFieldsTravelInDwgFromAc1027Only) {
  const struct {
    int version;
    bool filed;
  } cases[] = {{25, false}, {29, false}, {31, true}, {33, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    auto* source = add<QVDbNurbSurface>();
    giveFields(implOf(source));
    auto* back = add<QVDbNurbSurface>();
    // The target is filled beforehand so that a version which files nothing, such as 25 or 29,
    // must reset the fields on reading; a reader that merely left them alone would fail
    // expectFields with false.
    giveFields(implOf(back));
    bool whole = false;
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *source, *back, c.version, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    expectFields(implOf(back), c.filed);
  }
}

TEST_F(NurbSurfaces, TheDxfFieldsFollowTheirMarkerInAnyOrder) {
  auto* source = add<QVDbNurbSurface>();
  giveFields(implOf(source));
  qvtest::DxfMemory out(31, std::string(), &drawing.controller(31));
  ASSERT_EQ(implOf(source)->dxfOutFields(&out.filer()), QVDB::eOk);
  std::vector<DxfGroup> groups = qvtest::dxfGroups(out.text());
  const auto marker = std::find(groups.begin(), groups.end(), DxfGroup{100, "AcDbNurbSurface"});
  ASSERT_NE(marker, groups.end());
  std::vector<int> codes;
  for (auto it = marker + 1; it != groups.end(); ++it)
    codes.push_back(it->code);
  // Fourteen groups follow the marker: the integer at offset 1, the flag at 2, then four vectors
  // of three, where vector i uses codes 10+i, 20+i and 30+i. The slices below count on these
  // offsets.
  EXPECT_EQ(codes, (std::vector<int>{170, 290, 10, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, 33}));
  // Reversed in pairs of code and coordinates, with an unknown group first.
  std::vector<DxfGroup> shuffled(groups.begin(), marker + 1);
  // After the unknown group come offsets 12 to 14 (13, 23, 33), then 3 to 11 (the first three
  // vectors), then 1 and 2 (170, 290). The three coordinates of a vector stay together. The
  // closing group with code 0 ends the record for the reader.
  shuffled.push_back({999, "ignored"});
  shuffled.insert(shuffled.end(), marker + 12, marker + 15);
  shuffled.insert(shuffled.end(), marker + 3, marker + 12);
  shuffled.insert(shuffled.end(), marker + 1, marker + 3);
  shuffled.push_back({0, "ENDSEC"});
  auto* back = add<QVDbNurbSurface>();
  qvtest::DxfMemory in(31, qvtest::dxfLines(shuffled), &drawing.controller(31));
  ASSERT_EQ(implOf(back)->dxfInFields(&in.filer()), QVDB::eOk);
  expectFields(implOf(back), true);

  // A version 29 record holds the marker alone; read back it resets.
  qvtest::DxfMemory old(29, std::string(), &drawing.controller(29));
  ASSERT_EQ(implOf(source)->dxfOutFields(&old.filer()), QVDB::eOk);
  std::vector<DxfGroup> oldGroups = qvtest::dxfGroups(old.text());
  // Calling back() on an empty vector is undefined, hence the fatal check. The marker being the
  // last group shows that no field was written after it.
  ASSERT_FALSE(oldGroups.empty());
  EXPECT_EQ(oldGroups.back(), (DxfGroup{100, "AcDbNurbSurface"}));
  qvtest::RecordingXmlFiler xml;
  implOf(source)->WriteXmlDump(xml);
  const Lines lines = xml.lines();
  const auto at = std::find(lines.begin(), lines.end(), "WriteSubclassMarker SubclassMarker=QvDbNurbSurface code=100");
  ASSERT_NE(at, lines.end());
  // Seven lines are the marker, the integer, the flag and one line for each of the four vectors;
  // this also keeps the indexed reads below within the list.
  ASSERT_EQ(lines.end() - at, 7);
  EXPECT_EQ(at[1], "WriteInt16 UnkInt16=-3 code=-1");
  EXPECT_EQ(at[2], "WriteBool ShowCVHull=1 code=-1");
}

TEST_F(NurbSurfaces, TheNurbsProtocolThrowsWithoutALogLine) {
  auto* surface = add<QVDbNurbSurface>();
  int i = 0;
  bool b = false;
  double d = 0.0;
  QVGePoint3d p;
  QVGeVector3d v;
  QVGePoint3dArray points;
  QVGeDoubleArray weights;
  QVGeKnotVector knots;
  QVGeVector3dArray derivatives;
  // The text is the part of the message that names the method. The evaluate overloads carry their
  // parameter lists, so a call that reached the wrong overload would give a different text.
  const struct {
    const char* text;
    std::function<void()> call;
  } cases[] = {
      {"evaluate (u, v, pos)", [&] { surface->evaluate(0, 0, p); }},
      {"evaluate (u, v, pos, uDeriv, vDeriv)", [&] { surface->evaluate(0, 0, p, v, v); }},
      {"evaluate (u, v, pos, uDeriv, vDeriv, uuDeriv, uvDeriv, vvDeriv)",
       [&] { surface->evaluate(0, 0, p, v, v, v, v, v); }},
      {"evaluate (u, v, derivDegree, point, derivatives)", [&] { surface->evaluate(0, 0, 1, p, derivatives); }},
      {"getWeight", [&] { surface->getWeight(0, 0, d); }},
      {"set", [&] { surface->set(1, 1, false, 2, 2, points, weights, knots, knots); }},
      {"get", [&] { surface->get(i, i, b, i, i, points, weights, knots, knots); }},
      {"isPlanar", [&] { surface->isPlanar(b, p, v); }},
      {"rebuild", [&] { surface->rebuild(1, 1, 2, 2, false); }},
      {"RemoveControlPointsAtV", [&] { surface->RemoveControlPointsAtV(0); }},
      {"modifyPositionAndTangent", [&] { surface->modifyPositionAndTangent(0, 0, p, nullptr, nullptr); }},
  };
  // The lambdas refer to the locals above, so they have to run within this test. The log is
  // emptied per case to keep one call's line from being blamed on the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    qvtest::clearLoggedLines();
    EXPECT_EQ(qvtest::thrownText(c.call), std::string("The method ") + c.text + " is not implemented.");
    EXPECT_FALSE(qvtest::logged("dev", "not implemented"));
  }
}

// add() has already placed the target in the database, which is what makes convertFrom refuse it.
// The source's density of 9 must not arrive: the target still answers 6, so nothing was copied
// before the refusal.
TEST_F(NurbSurfaces, ATargetInADatabaseIsRefused) {
  auto* source = add<QVDbSurface>();
  QVDbSurfaceImpl::getImpl(source)->setUIsolineDensity(9);
  auto* target = add<QVDbNurbSurface>();
  EXPECT_EQ(implOf(target)->convertFrom(source, static_cast<QVDB::AcDbDwgVersion>(25), target), QVDB::eAlreadyInDb);
  EXPECT_EQ(target->uIsolineDensity(), 6);
}

TEST_F(NurbSurfaces, ASurfaceNamingTheNurbsTypeBecomesANurbsSurfaceOnLoad) {
  // Conversion needs the record to open with AcadNurbSurfaceData and the number 1 to come after
  // the name AcadModlrDecomposedType. Each of the last three records breaks one of these
  // conditions and must leave the surface as it is.
  const struct {
    const char* what;
    std::vector<std::pair<int, std::string>> record;
    bool converts;
  } cases[] = {
      {"type 1 after its name",
       {{102, "AcadNurbSurfaceData"}, {1, "kept text"}, {102, "AcadModlrDecomposedType"}, {90, "1"},
        {102, "AcadModlrDecomposedChecksum"}, {310, "abc"}, {70, "7"}},
       true},
      {"the number before the name", {{102, "AcadNurbSurfaceData"}, {90, "1"}, {102, "AcadModlrDecomposedType"}}, false},
      {"type 2", {{102, "AcadNurbSurfaceData"}, {102, "AcadModlrDecomposedType"}, {90, "2"}}, false},
      {"another record", {{102, "AcadOtherData"}, {102, "AcadModlrDecomposedType"}, {90, "1"}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* surface = add<QVDbSurface>();
    QVDbSurfaceImpl::getImpl(surface)->setUIsolineDensity(3);
    // The id is taken before the conversion, because a converted surface gives up its id and could
    // not be found through objectId() afterwards.
    const QVDbObjectId id = surface->objectId();
    giveRecord(surface, c.record);
    QVDbSurfaceImpl::getImpl(surface)->convertOnLoad(surface, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(25));
    // Opening the id shows which object holds it now: the NURBS surface after a conversion,
    // otherwise the very same surface as before.
    QVDbObject* now = dynamic_cast<QVDbObject*>(id.openObject());
    auto* nurbs = dynamic_cast<QVDbNurbSurface*>(now);
    EXPECT_EQ(nurbs != nullptr, c.converts);
    if (nurbs == nullptr) {
      EXPECT_EQ(now, surface);
      continue;
    }
    // The old surface no longer answers for the id; the database frees both.
    EXPECT_TRUE(surface->objectId().isNull());
    EXPECT_TRUE(QVDbDatabaseImpl::getImpl(&drawing.db)->ownsObject(surface));
    EXPECT_TRUE(QVDbDatabaseImpl::getImpl(&drawing.db)->ownsObject(nurbs));
    QVDbNurbSurfaceImpl* impl = implOf(nurbs);
    // The density of 3 was set on the old surface, so finding it here shows that the general
    // surface properties were carried over along with the data from the record.
    EXPECT_EQ(nurbs->uIsolineDensity(), 3);
    EXPECT_TRUE(impl->madeFromDecomposedData);
    EXPECT_TRUE(impl->checksumFlag);
    EXPECT_EQ(std::string(impl->roundTripData.begin(), impl->roundTripData.end()), "abc");
    EXPECT_EQ(text(impl->roundTripText), "kept text");
  }
}

}  // namespace
