// Swept surfaces: registration, the swept and path entities, transforms and
// options through DWG and DXF (the options' group 42 reading to the end of
// the subclass), the marker of older files dropped from the extended data,
// and the sweep protocol that is not implemented.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbSweepOptions.h>
#include <QV/Db/DbSweptSurface.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "Solids/DbSweepOptionsImpl.h"
#include "Solids/DbSweptSurfaceImpl.h"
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

using qvtest::DxfGroup;

// Narrows each wide character to one char on its own, without a code page, so only ASCII text
// comes through unchanged. The class names and extended data strings compared here are all ASCII.
std::string text(const QVDB::String& value) { return std::string(value.c_str(), value.c_str() + value.length()); }

QVDbSweptSurfaceImpl* implOf(QVDbSweptSurface* surface) { return QVDbSweptSurfaceImpl::getImpl(surface); }

// Fills the matrix row by row with sixteen different values: numbered(1) has 1, 2, 3, 4 in row 0
// and 13 to 16 in row 3. A transposed, shifted or dropped entry therefore shows, and so does a
// last row replaced by 0, 0, 0, 1.
QVGeMatrix3d numbered(double from) {
  QVGeMatrix3d matrix;
  for (unsigned i = 0; i < 16; ++i)
    matrix(i / 4, i % 4) = from + i;
  return matrix;
}

class SweptSurfaces : public ::testing::Test {
 protected:
  // The captured log lines live outside the fixture, so they are emptied before each test.
  void SetUp() override { qvtest::clearLoggedLines(); }

  QVDbSweptSurface* add() {
    auto* surface = new QVDbSweptSurface;
    QVDbObjectId id;
    // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns a pointer. The surface belongs to the drawing's database from here on,
    // and no test deletes it.
    EXPECT_EQ(drawing.db.addAcDbObject(id, surface, drawing.modelSpace), QVDB::eOk);
    return surface;
  }

  // A surface with a line swept along a circle and options of its own.
  QVDbSweptSurface* filled() {
    QVDbSweptSurface* surface = add();
    // The line, like the circle below, is handed over to the surface and not deleted here.
    implOf(surface)->setSweepEntity(new QVDbLine(QVGePoint3d(1, 2, 3), QVGePoint3d(4, 5, 6)));
    auto* circle = new QVDbCircle;
    circle->setRadius(3.5);
    implOf(surface)->setPathEntity(circle);
    implOf(surface)->setSweepEntityTransform(numbered(1));
    implOf(surface)->setPathEntityTransform(numbered(100));
    QVDbSweepOptions options;
    options.setDraftAngle(0.25);
    options.setAlignAngle(0.75);
    QVDbSweepOptionsImpl* o = options.getImpl();
    o->bankFlag = true;
    o->alignStartFlag = false;
    // The three transforms use separate ranges, 1 to 16, 100 to 115 and -20 to -5, so a reader
    // that swaps two of them can't pass.
    o->sweepEntityTransform = numbered(-20);
    implOf(surface)->setSweepOptions(options);
    return surface;
  }

  // The counterpart of filled(): a value changed there must change here too. A failed ASSERT
  // leaves only this helper, so the calling test still runs on.
  void expectFilled(QVDbSweptSurface* surface) {
    // The cast gives null for a missing entity as well as for one of another type, so the next
    // check covers both.
    const auto* line = dynamic_cast<const QVDbLine*>(implOf(surface)->getSweepEntity());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->endPoint(), QVGePoint3d(4, 5, 6));
    const auto* circle = dynamic_cast<const QVDbCircle*>(implOf(surface)->getPathEntity());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->radius(), 3.5);
    EXPECT_EQ(implOf(surface)->getSweepEntityTransform(), numbered(1));
    EXPECT_EQ(implOf(surface)->getPathEntityTransform(), numbered(100));
    QVDbSweepOptions options;
    implOf(surface)->getSweepOptions(options);
    EXPECT_EQ(options.draftAngle(), 0.25);
    EXPECT_EQ(options.alignAngle(), 0.75);
    EXPECT_TRUE(options.getImpl()->bankFlag);
    EXPECT_FALSE(options.getImpl()->alignStartFlag);
    EXPECT_EQ(options.getImpl()->sweepEntityTransform, numbered(-20));
  }

  // The DXF groups of the surface and a reader over them.
  std::vector<DxfGroup> dxfOf(QVDbSweptSurface* surface, int version) {
    // Writes the fields alone into memory, with no file around them, and splits the text into code
    // and value pairs that a test can cut and rearrange.
    qvtest::DxfMemory out(version, std::string(), &drawing.controller(version));
    EXPECT_EQ(implOf(surface)->dxfOutFields(&out.filer()), QVDB::eOk);
    return qvtest::dxfGroups(out.text());
  }

  // Takes the groups by value, so the closing group added here does not reach the caller's list,
  // which a test may go on using.
  QVDB::ErrorStatus readDxf(QVDbSweptSurface* surface, int version, std::vector<DxfGroup> groups) {
    // The options read on to the end of the subclass, so the list needs a group 0 after them to
    // stop at.
    groups.push_back({0, "ENDSEC"});
    qvtest::DxfMemory in(version, qvtest::dxfLines(groups), &drawing.controller(version));
    return implOf(surface)->dxfInFields(&in.filer());
  }

  // googletest builds a new fixture for each test, so no surface is carried over from one test to
  // the next.
  qvtest::EntityDrawing drawing;
};

TEST_F(SweptSurfaces, TheClassIsNamedWithItsOwnProxyFlags) {
  QVRxClass* cls = QVDbSweptSurface::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(text(cls->name()), "AcDbSweptSurface");
  EXPECT_EQ(text(cls->dxfName()), "SWEPTSURFACE");
  EXPECT_EQ(text(cls->xmlName()), "QvDbSweptSurface");
  EXPECT_EQ(cls->proxyFlags(), 4093u);
  EXPECT_EQ(cls->myParent(), QVDbSurface::desc());
  // This object is never added to a database, so the test owns it and frees it through the
  // unique_ptr.
  std::unique_ptr<QVRxObject> made(cls->create());
  auto* surface = dynamic_cast<QVDbSweptSurface*>(made.get());
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->queryX(cls), surface);
  EXPECT_EQ(implOf(surface)->getSweepEntity(), nullptr);
  EXPECT_EQ(implOf(surface)->getPathEntity(), nullptr);
}

TEST_F(SweptSurfaces, DwgKeepsTheEntitiesTransformsAndOptions) {
  for (int version : {25, 27, 31}) {
    SCOPED_TRACE(version);
    QVDbSweptSurface* source = filled();
    QVDbSweptSurface* back = add();
    bool whole = false;
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *source, *back, version, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    expectFilled(back);
    // Without entities both records are of number 0 and read back as none.
    QVDbSweptSurface* empty = add();
    // The target starts out filled, so the null entities below prove that reading clears what was
    // there before, not merely that nothing was set.
    QVDbSweptSurface* emptyBack = filled();
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *empty, *emptyBack, version, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    EXPECT_EQ(implOf(emptyBack)->getSweepEntity(), nullptr);
    EXPECT_EQ(implOf(emptyBack)->getPathEntity(), nullptr);
  }
}

TEST_F(SweptSurfaces, DxfKeepsTheEntitiesAndTheOptionsReadToTheEndOfTheSubclass) {
  QVDbSweptSurface* source = filled();
  const std::vector<DxfGroup> groups = dxfOf(source, 27);
  // The groups up to this marker come ahead of the subclass. The cuts below are made relative to
  // it, so they leave that part whole.
  const auto marker = std::find(groups.begin(), groups.end(), DxfGroup{100, "AcDbSweptSurface"});
  ASSERT_NE(marker, groups.end());
  QVDbSweptSurface* back = add();
  ASSERT_EQ(readDxf(back, 27, groups), QVDB::eOk);
  expectFilled(back);

  // A record after the options' first group is read as an option group.
  std::vector<DxfGroup> late(groups.begin(), marker + 1);
  // With group 42 directly after the marker the options begin at once. The two groups 90 that
  // follow are then taken as theirs and not as the start of an entity's record, which is why the
  // sweep entity stays null.
  late.push_back({42, "0.5"});
  late.push_back({90, "19"});
  late.push_back({90, "0"});
  QVDbSweptSurface* optionsFirst = add();
  ASSERT_EQ(readDxf(optionsFirst, 27, late), QVDB::eOk);
  EXPECT_EQ(implOf(optionsFirst)->getSweepEntity(), nullptr);

  // A second swept record replaces the first.
  // The swept entity's record given twice: the second replaces the first.
  const auto pathRecord = std::find_if(marker, groups.end(), [](const DxfGroup& g) { return g.code == 91; });
  ASSERT_NE(pathRecord, groups.end());
  // Everything up to the path record, then the whole subclass body again. With S, P and O for the
  // swept record, path record and options, marker S P O becomes marker S S P O.
  std::vector<DxfGroup> twice(groups.begin(), pathRecord);
  twice.insert(twice.end(), marker + 1, groups.end());
  QVDbSweptSurface* replaced = add();
  ASSERT_EQ(readDxf(replaced, 27, twice), QVDB::eOk);
  expectFilled(replaced);
}

TEST_F(SweptSurfaces, TheXmlDumpNamesBothEntitiesBeforeTheOptions) {
  QVDbSweptSurface* surface = filled();
  qvtest::RecordingXmlFiler xml;
  implOf(surface)->WriteXmlDump(xml);
  const std::vector<std::string> lines = xml.lines();
  const auto marker = std::find(lines.begin(), lines.end(), "WriteSubclassMarker SubclassMarker=QvDbSweptSurface code=100");
  ASSERT_NE(marker, lines.end());
  std::vector<std::string> after;
  // Keeps just the lines that open a child or carry a type, so the entities' own fields don't
  // shift the positions checked below.
  for (auto it = marker + 1; it != lines.end(); ++it)
    if (it->rfind("child ", 0) == 0 || it->find("type=") != std::string::npos)
      after.push_back(*it);
  // Stops the test before the fixed indices are used on a shorter list.
  ASSERT_GE(after.size(), 5u);
  EXPECT_EQ(after[0], "child SubEntity");
  EXPECT_EQ(after[1], "SubEntity WriteString type=sweep code=-1 inline");
  EXPECT_EQ(after[3], "SubEntity WriteString type=path code=-1 inline");
  // Looked up among all the lines, since the filtered list holds only children and types.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "QvDbSweepOptions WriteDouble AlignAngle=0.75 code=-1"), lines.end());
}

TEST_F(SweptSurfaces, OlderFilesLoseTheSavingVersionMarkerOnly) {
  for (int version : {25, 27}) {
    SCOPED_TRACE(version);
    QVDbSweptSurface* surface = add();
    resbuf* chain = newRb(1001);
    ResBufHelper::setString(chain, QVDB::String(L"ACAD"));
    resbuf* tail = chain;
    // Links a new item behind the last one and moves tail on, so the chain keeps the order of the
    // calls. Code 1070 uses the number and ignores the string; the other codes do the reverse.
    auto append = [&](int code, const wchar_t* value, short number) {
      tail->next = newRb(code);
      tail = tail->next;
      if (code == 1070)
        ResBufHelper::setInt16(tail, number);
      else
        ResBufHelper::setString(tail, QVDB::String(value));
    };
    // A string on either side of the marker and its number shows that the neighbours stay and keep
    // their order.
    append(1000, L"before", 0);
    append(1000, L"AcDbSavedByObjectVersion", 0);
    append(1070, nullptr, 3);
    append(1000, L"after", 0);
    ASSERT_EQ(surface->setXData(chain), QVDB::eOk);
    // The chain still belongs to the test after setXData, so it is released here.
    relRb(chain);
    // Called directly with the version as an argument, so no file of that version is needed.
    implOf(surface)->convertOnLoad(surface, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(version));
    resbuf* kept = surface->xData(L"ACAD");
    ASSERT_NE(kept, nullptr);
    std::vector<std::string> items;
    // Starts behind the head, which holds the application name and not an item.
    for (resbuf* rb = kept->next; rb != nullptr; rb = rb->next)
      items.push_back(rb->restype == 1070 ? std::to_string(ResBufHelper::getInt16(rb))
                                          : text(*ResBufHelper::getString(rb)));
    // The items are copies, so the chain can go before they are compared.
    relRb(kept);
    // Version 25 loses two items, the marker string and the 1070 value behind it; version 27 keeps
    // all four.
    if (version == 25) {
      EXPECT_EQ(items, (std::vector<std::string>{"before", "after"}));
    } else {
      EXPECT_EQ(items, (std::vector<std::string>{"before", "AcDbSavedByObjectVersion", "3", "after"}));
    }
  }
}

TEST_F(SweptSurfaces, TheSweepProtocolThrowsWithoutALogLine) {
  QVDbSweptSurface* surface = add();
  QVDbSweepOptions options;
  double length = 0.0;
  // The lambdas capture surface, options and length by reference, so these must outlive the loop
  // that makes the calls.
  const struct {
    const char* operation;
    std::function<void()> call;
  } cases[] = {
      {"createSweptSurface", [&] { surface->createSweptSurface(nullptr, nullptr, options); }},
      {"isDependent", [&] { surface->isDependent(); }},
      {"sweepProfile", [&] { surface->sweepProfile(); }},
      {"pathProfile", [&] { surface->pathProfile(); }},
      {"getPathEntity", [&] { surface->getPathEntity(); }},
      {"getPathLength", [&] { surface->getPathLength(length); }},
      {"getSweepEntity", [&] { surface->getSweepEntity(); }},
      {"getSweepOptions", [&] { surface->getSweepOptions(options); }},
      {"setSweepOptions", [&] { surface->setSweepOptions(options); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    // Cleared for each case, so a line logged by an earlier call can't count against this one.
    qvtest::clearLoggedLines();
    // The operation name is part of the expected text, for example "The method isDependent is not
    // implemented.", so it must match the method's spelling exactly.
    EXPECT_EQ(qvtest::thrownText(c.call), std::string("The method ") + c.operation + " is not implemented.");
    EXPECT_FALSE(qvtest::logged("dev", c.operation));
  }
}

TEST_F(SweptSurfaces, ABodyTheKernelCannotReadKeepsTheRecordAndIsReported) {
  QVDbSweptSurface* surface = filled();
  QVDbModelerGeometryImpl::BinaryAcis sab;
  // Copies the characters of the text without a terminating zero, as the string's range ends
  // before it.
  for (char c : std::string("ACIS BinaryFile not a body the kernel reads"))
    sab.bytes.push_back(static_cast<unsigned char>(c));
  implOf(surface)->setAcis(sab);
  // Held by reference because the same controller that serves the writer is asked for the losses
  // afterwards.
  QVDbFilerController& controller = drawing.controller(27);
  qvtest::DxfMemory out(27, std::string(), &controller);
  // The unreadable body does not fail the write: the status stays eOk, the subclass is still
  // written, and the controller alone carries the report.
  EXPECT_EQ(implOf(surface)->dxfOutFields(&out.filer()), QVDB::eOk);
  const std::vector<DxfGroup> groups = qvtest::dxfGroups(out.text());
  EXPECT_NE(std::find(groups.begin(), groups.end(), DxfGroup{100, "AcDbSweptSurface"}), groups.end());
  // Exactly one loss: the same body must not be reported twice in one write.
  EXPECT_EQ(controller.losses(), 1u);
  EXPECT_EQ(controller.lossStatus(), QVDB::eEmptyAcisFile);
}

}  // namespace
