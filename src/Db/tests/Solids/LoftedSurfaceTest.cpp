// Lofted surfaces and loft options: the defaults a new surface files, the
// cross sections, guides and path through DWG (null entries kept, counts
// the record cannot hold refused) and DXF (the transform's run of groups,
// flags in any order), the XML dump's lists, and copies.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbArc.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbLoftOptions.h>
#include <QV/Db/DbLoftedSurface.h>

#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "Solids/DbLoftOptionsImpl.h"
#include "Solids/DbLoftedSurfaceImpl.h"
#include "support/DxfText.h"
#include "support/EntityRecords.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DxfGroup;

QVDbLoftedSurfaceImpl* implOf(QVDbLoftedSurface* surface) { return QVDbLoftedSurfaceImpl::getImpl(surface); }

class LoftedSurfaces : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::clearLoggedLines(); }

  QVDbLoftedSurface* add() {
    auto* surface = new QVDbLoftedSurface;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, surface, drawing.modelSpace), QVDB::eOk);
    return surface;
  }

  // Cross sections line, none, circle; one arc guide; a line path.
  QVDbLoftedSurface* filled() {
    QVDbLoftedSurface* surface = add();
    QVDbLoftedSurfaceImpl* impl = implOf(surface);
    impl->appendCrossSection(new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0)));
    impl->appendCrossSection(nullptr);
    auto* circle = new QVDbCircle;
    circle->setRadius(2.0);
    impl->appendCrossSection(circle);
    auto* arc = new QVDbArc;
    arc->setRadius(5.0);
    impl->appendGuide(arc);
    impl->setPath(new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(0, 0, 9)));
    QVGeMatrix3d transform;
    transform(0, 3) = 12.0;
    impl->setEntityTransform(transform);
    impl->setSolid(true);
    impl->loftOptions().setDraftEnd(0.5);
    impl->loftOptions().setRuled(true);
    impl->loftOptions().setNormal(static_cast<QVDbLoftOptions::NormalOption>(3));
    return surface;
  }

  void expectFilled(QVDbLoftedSurface* surface) {
    QVDbLoftedSurfaceImpl* impl = implOf(surface);
    ASSERT_EQ(impl->crossSections().size(), 3u);
    EXPECT_NE(dynamic_cast<QVDbLine*>(impl->crossSections()[0].get()), nullptr);
    EXPECT_EQ(impl->crossSections()[1], nullptr);
    const auto* circle = dynamic_cast<QVDbCircle*>(impl->crossSections()[2].get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->radius(), 2.0);
    ASSERT_EQ(impl->guides().size(), 1u);
    EXPECT_NE(dynamic_cast<QVDbArc*>(impl->guides()[0].get()), nullptr);
    const auto* path = dynamic_cast<QVDbLine*>(impl->path());
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->endPoint(), QVGePoint3d(0, 0, 9));
    EXPECT_EQ(impl->entityTransform()(0, 3), 12.0);
    EXPECT_TRUE(impl->solid());
    EXPECT_EQ(impl->loftOptions().draftEnd(), 0.5);
    EXPECT_TRUE(impl->loftOptions().ruled());
    EXPECT_EQ(static_cast<int>(impl->loftOptions().normal()), 3);
  }

  QVDB::ErrorStatus readDxf(QVDbLoftedSurface* surface, int version, std::vector<DxfGroup> groups) {
    groups.push_back({0, "ENDSEC"});
    qvtest::DxfMemory in(version, qvtest::dxfLines(groups), &drawing.controller(version));
    return implOf(surface)->dxfInFields(&in.filer());
  }

  std::vector<DxfGroup> dxfOf(QVDbLoftedSurface* surface, int version) {
    qvtest::DxfMemory out(version, std::string(), &drawing.controller(version));
    EXPECT_EQ(implOf(surface)->dxfOutFields(&out.filer()), QVDB::eOk);
    return qvtest::dxfGroups(out.text());
  }

  qvtest::EntityDrawing drawing;
};

TEST_F(LoftedSurfaces, ANewSurfaceFilesTheDefaults) {
  QVRxClass* cls = QVDbLoftedSurface::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->proxyFlags(), 4093u);
  EXPECT_EQ(cls->myParent(), QVDbSurface::desc());
  QVDbLoftedSurface* surface = add();
  const qvtest::Record written = qvtest::entityRecord(drawing, *surface, 25);
  auto s = qvtest::kindFields(drawing, written);
  // The empty body without wireframe, the densities.
  EXPECT_TRUE(s->ReadBool());
  EXPECT_FALSE(s->ReadBool());
  EXPECT_EQ(s->ReadInt16(), 6);
  EXPECT_EQ(s->ReadInt16(), 6);
  for (unsigned i = 0; i < 16; ++i)
    EXPECT_EQ(s->ReadDouble(), i % 5 == 0 ? 1.0 : 0.0) << i;
  EXPECT_EQ(s->ReadInt32(), 0);
  EXPECT_EQ(s->ReadInt32(), 0);
  EXPECT_FALSE(s->ReadBool());
  EXPECT_EQ(s->ReadDouble(), M_PI / 2);
  EXPECT_EQ(s->ReadDouble(), M_PI / 2);
  EXPECT_EQ(s->ReadDouble(), 0.0);
  EXPECT_EQ(s->ReadDouble(), 0.0);
  std::vector<bool> flags;
  for (int i = 0; i < 8; ++i)
    flags.push_back(s->ReadBool());
  // arcLengthParam, noTwist, alignDirection, solid, simplify, closed,
  // ruled, virtualGuide.
  EXPECT_EQ(flags, (std::vector<bool>{false, true, true, false, true, false, false, true}));
  EXPECT_EQ(s->ReadInt16(), 0);
  EXPECT_EQ(s->ReadInt32(), qvtest::kRecordSentinel);
}

TEST_F(LoftedSurfaces, DwgKeepsNullEntriesAtTheirPlace) {
  for (int version : {25, 29, 33}) {
    SCOPED_TRACE(version);
    QVDbLoftedSurface* source = filled();
    QVDbLoftedSurface* back = add();
    bool whole = false;
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *source, *back, version, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    expectFilled(back);
  }
}

TEST_F(LoftedSurfaces, CountsTheRecordCannotHoldAreRefused) {
  const struct {
    const char* what;
    int sections;
    int guides;
  } cases[] = {{"negative cross sections", -1, 0}, {"negative guides", 0, -5}, {"more than the bits", 1 << 28, 0},
               {"both beyond", 0x7FFFFFFF, 0x7FFFFFFF}};
  QVDbLoftedSurface* source = add();
  const qvtest::Record plain = qvtest::entityRecord(drawing, *source, 27);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::clearLoggedLines();
    // The surface's own fields as written, then the loft's with the counts.
    const qvtest::Record record = qvtest::writeRecord(drawing.db, 27, [&](QVDwgFileSplitStream& out) {
      QVDbLoftedSurface* model = add();
      QVDbSurfaceImpl::getImpl(model)->QVDbSurfaceImpl::dwgOutFields(&out);
      for (unsigned i = 0; i < 16; ++i)
        out.WriteDouble(0.0);
      out.WriteInt32(c.sections);
      out.WriteInt32(c.guides);
      out.WriteBool(false);
    });
    auto in = qvtest::readRecord(record, drawing.controller(27));
    QVDbLoftedSurface* target = add();
    QVDB::ErrorStatus status = QVDB::eOk;
    EXPECT_EQ(qvtest::thrownText([&] { status = implOf(target)->dwgInFields(in.get()); }), "(nothing thrown)");
    EXPECT_EQ(status, QVDB::eDwgObjectImproperlyRead);
    EXPECT_TRUE(qvtest::logged("core", "cannot hold"));
    EXPECT_TRUE(implOf(target)->crossSections().empty());
  }
  (void)plain;
}

TEST_F(LoftedSurfaces, DxfReadsTheTransformRunAndFlagsInAnyOrder) {
  QVDbLoftedSurface* source = filled();
  std::vector<DxfGroup> groups = dxfOf(source, 27);
  const auto marker = std::find(groups.begin(), groups.end(), DxfGroup{100, "AcDbLoftedSurface"});
  ASSERT_NE(marker, groups.end());
  QVDbLoftedSurface* back = add();
  ASSERT_EQ(readDxf(back, 27, groups), QVDB::eOk);
  expectFilled(back);

  // The flags before the transform load the same.
  std::vector<DxfGroup> moved(groups.begin(), marker + 1);
  std::vector<DxfGroup> flags;
  std::vector<DxfGroup> rest;
  for (auto it = marker + 1; it != groups.end(); ++it)
    (it->code >= 290 && it->code <= 297 ? flags : rest).push_back(*it);
  moved.insert(moved.end(), flags.begin(), flags.end());
  moved.insert(moved.end(), rest.begin(), rest.end());
  QVDbLoftedSurface* reordered = add();
  ASSERT_EQ(readDxf(reordered, 27, moved), QVDB::eOk);
  expectFilled(reordered);

  // 15 transform groups and then another: refused.
  std::vector<DxfGroup> broken(groups.begin(), marker + 1);
  for (int i = 0; i < 15; ++i)
    broken.push_back({40, "1.0"});
  broken.push_back({70, "0"});
  EXPECT_EQ(readDxf(add(), 27, broken), QVDB::eBadDxfSequence);

  // Without the marker the loft keeps its initial values.
  std::vector<DxfGroup> unmarked(groups.begin(), marker);
  QVDbLoftedSurface* plain = add();
  ASSERT_EQ(readDxf(plain, 27, unmarked), QVDB::eOk);
  EXPECT_TRUE(implOf(plain)->crossSections().empty());
  EXPECT_EQ(implOf(plain)->loftOptions().draftStart(), M_PI / 2);
  EXPECT_FALSE(implOf(plain)->solid());

  // A second path record replaces the first.
  const auto path = std::find_if(marker, groups.end(), [](const DxfGroup& g) { return g.code == 92; });
  ASSERT_NE(path, groups.end());
  std::vector<DxfGroup> twoPaths(groups.begin(), marker + 1);
  twoPaths.push_back({92, "18"});
  twoPaths.push_back({90, "0"});
  twoPaths.insert(twoPaths.end(), marker + 1, groups.end());
  QVDbLoftedSurface* replaced = add();
  ASSERT_EQ(readDxf(replaced, 27, twoPaths), QVDB::eOk);
  expectFilled(replaced);
}

TEST_F(LoftedSurfaces, TheXmlDumpHoldsItsListsEvenEmpty) {
  QVDbLoftedSurface* surface = add();
  qvtest::RecordingXmlFiler xml;
  implOf(surface)->WriteXmlDump(xml);
  const std::vector<std::string> lines = xml.lines();
  for (const char* line : {"child CrossSections", "child Guides", "child LoftOpions",
                           "LoftOpions WriteBool VirtualGuide=1 code=-1"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("type=path") != std::string::npos; }),
            0);
  QVDbLoftedSurface* full = filled();
  qvtest::RecordingXmlFiler fullXml;
  implOf(full)->WriteXmlDump(fullXml);
  const std::vector<std::string> fullLines = fullXml.lines();
  EXPECT_NE(std::find(fullLines.begin(), fullLines.end(), "SubEntity WriteString type=path code=-1 inline"),
            fullLines.end());
}

TEST_F(LoftedSurfaces, OptionsStoreWhatTheyAreGivenAndCopiesHaveNoInputs) {
  QVDbLoftOptions options;
  options.setDraftStart(-7.0);
  EXPECT_EQ(options.draftStart(), -7.0);
  QVDbLoftOptions copy(options);
  copy.setDraftStart(1.0);
  EXPECT_EQ(options.draftStart(), -7.0);
  EXPECT_EQ(qvtest::thrownText([&] { options.periodic(); }), qvtest::notImplementedText("periodic"));
  EXPECT_EQ(qvtest::thrownText([&] { options.setPeriodic(true); }), qvtest::notImplementedText("setPeriodic"));
  QVDbLoftedSurface* source = filled();
  QVDbSurfaceImpl::getImpl(source)->setUIsolineDensity(8);
  QVDbLoftedSurface* target = add();
  implOf(target)->deepCopy(implOf(source));
  EXPECT_EQ(target->uIsolineDensity(), 8);
  EXPECT_TRUE(implOf(target)->crossSections().empty());
  EXPECT_EQ(implOf(target)->path(), nullptr);
}

}  // namespace
