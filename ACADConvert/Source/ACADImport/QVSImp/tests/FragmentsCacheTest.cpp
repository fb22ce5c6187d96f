// Blocks as local fragments: the key each reference is defined under, one
// definition shared by references of one block and key, insertions with
// their own scale, degenerate scales refused, blocks that hold themselves
// defined once; the shared drawings' references as fragment insertions.
#include "support/ConverterFixture.h"

#include "ACADRead/FragmentsCache.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbObjectIterator.h>

#include <QvTestData.h>

#include <tvhost/Host.h>

#include <gmk/Math.h>

#include <cmath>
#include <set>
#include <tuple>

namespace {

// Every test works on the cache that reader_ makes in SetUp, so cache_ is a borrowed pointer that
// is good only until TearDown clears it. Tests either build their blocks in db_ or, for the shared
// drawings, load a file into drawing_ and read it through wrapped_.
class FragmentsCache : public imptest::ConverterTest {
 protected:
  void SetUp() override {
    imptest::ConverterTest::SetUp();
    tuning_->SetImportTypeObject(ot_blockObj, imp_asFrgInsert);
    reader_->InitFragCache();
    cache_ = reader_->GetFragmentsCache();
    // A fatal failure in SetUp keeps the test body from running, so the bodies use cache_ without
    // checking it.
    ASSERT_TRUE(cache_);
  }
  void TearDown() override {
    reader_->ClearFragCache();
    // The wrapper was built over drawing_'s raw pointer, so it goes before the database it refers
    // to.
    wrapped_.reset();
    drawing_.reset();
    imptest::ConverterTest::TearDown();
  }
  // A block of `lines` lines, or of nothing.
  QVDbObjectId block(const wchar_t* name, int lines = 1) {
    const QVDbObjectId id = imptest::addBlock(*db_, name);
    imptest::addLines(*id.openObject<QVDbBlockTableRecord>(QVDB::kForWrite), lines);
    return id;
  }
  // A reference in `into` (model space when null).
  OdDbBlockReference* reference(const QVDbObjectId& block, double sx, double sy, double rotation = 0,
                                double normalZ = 1, QVDbBlockTableRecord* into = nullptr) {
    // Nothing here deletes the reference: the append puts it into the block and fills in the id,
    // by which its wrapper is then looked up.
    auto* ref = new QVDbBlockReference;
    ref->setBlockTableRecord(block);
    // The Z scale stays 1, so a reference counts as uniform or not by its X and Y scales alone.
    ref->setScaleFactors(QVGeScale3d(sx, sy, 1));
    ref->setRotation(rotation);
    ref->setNormal(QVGeVector3d(0, 0, normalZ));
    QVDbObjectId id;
    (into ? into : imptest::modelSpace(*db_))->appendAcDbEntity(id, ref);
    return dynamic_cast<OdDbBlockReference*>(open(id));
  }
  // Null comes back both for something that is no insertion and for an insertion without a
  // definition; the shared drawings' test looks for that null in its set.
  static tvapi::IAPIObjectPtr definitionOf(const tvapi::IAPIObjectPtr& insertion) {
    tvapi::IInsertionObjectPtr object{insertion};
    return object ? tvapi::IAPIObjectPtr(object->GetDefinition()) : nullptr;
  }
  // A failed cast reads as scale 0, which no test expects, so it shows up as a wrong scale instead
  // of a null dereference.
  static double scaleOf(const tvapi::IAPIObjectPtr& insertion) {
    tvapi::IInsertionFragmentPtr fragment{insertion};
    return fragment ? fragment->GetScale() : 0;
  }

  CFragmentsCache* cache_ = nullptr;
  std::unique_ptr<QVDbDatabase> drawing_;
  std::unique_ptr<OdDbDatabase> wrapped_;
};

// The reference goes in as scales, rotation in radians and the Z of its normal. What comes out is
// split in two: the key holds what needs a definition of its own, the insertion holds what can be
// applied to a shared one. The key's angle stays in radians while the insertion's is in degrees,
// so a turn of Pi / 2 is expected as 90.
struct KeyCase {
  const char* name;
  double sx, sy, rotation, normalZ;
  double keySx, keySy, keyAngle;
  double insertScale, insertAngle;
};

class FragmentKeys : public FragmentsCache, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FragmentKeys, AReferenceIsDefinedUnderItsKey) {
  const KeyCase& c = GetParam();
  OdDbBlockReference* ref = reference(block(L"B"), c.sx, c.sy, c.rotation, c.normalZ);
  ASSERT_TRUE(ref);
  CLocalFragment frg;
  // DefineFrg fills both halves of the fragment at once, the key in m_createParms and the
  // placement in m_insertParms.
  cache_->DefineFrg(*ref, frg);
  EXPECT_DOUBLE_EQ(frg.m_createParms.sx, c.keySx);
  EXPECT_DOUBLE_EQ(frg.m_createParms.sy, c.keySy);
  EXPECT_DOUBLE_EQ(frg.m_createParms.angle, c.keyAngle);
  EXPECT_DOUBLE_EQ(frg.m_insertParms.placement.m_scale, c.insertScale);
  EXPECT_NEAR(frg.m_insertParms.placement.m_ang, c.insertAngle, 1e-9);
}

// Scales of -2 and 2 give the key -1, 1 and the insertion scale 2; a normal of -1 with scales 1, 1
// gives that same key, since looking from behind also mirrors X. Scales 1, 2 turned by 0.5 go into
// the key whole, with the angle, which leaves the insertion at scale 1 and angle 0.
INSTANTIATE_TEST_SUITE_P(
    Table, FragmentKeys,
    ::testing::Values(KeyCase{"Uniform", 2, 2, 0, 1, 1, 1, 0, 2, 0},
                      KeyCase{"UniformTurned", 3, 3, Math::PI / 2, 1, 1, 1, 0, 3, 90},
                      KeyCase{"MirroredFromTheFront", -2, 2, 0, 1, -1, 1, 0, 2, 0},
                      KeyCase{"SeenFromBehind", 1, 1, 0, -1, -1, 1, 0, 1, 0},
                      KeyCase{"MirroredInY", 2, -2, 0, 1, 1, -1, 0, 2, 0},
                      KeyCase{"NonUniform", 1, 2, 0.5, 1, 1, 2, 0.5, 1, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(FragmentsCache, UniformScalesShareOneDefinitionAndKeepTheirScale) {
  const QVDbObjectId b = block(L"B");
  tvapi::IAPIObjectPtr two = cache_->CreateFrgInsert(*reference(b, 2, 2));
  tvapi::IAPIObjectPtr three = cache_->CreateFrgInsert(*reference(b, 3, 3));
  ASSERT_TRUE(two && three);
  // Both references reduce to the key 1, 1, so the second must find the first one's definition;
  // the 2 and the 3 live in the insertions.
  EXPECT_EQ(definitionOf(two).get(), definitionOf(three).get());
  EXPECT_DOUBLE_EQ(scaleOf(two), 2);
  EXPECT_DOUBLE_EQ(scaleOf(three), 3);
  ASSERT_TRUE(cache_->Innermost());
  EXPECT_EQ(cache_->Innermost()->size(), 1u);
}

TEST_F(FragmentsCache, MirroringAndNonUniformScalesGetDefinitionsOfTheirOwn) {
  const QVDbObjectId b = block(L"B");
  // The keys are 1, 1, then -1, 1, then 1, 2 at 0.5 and 1, 2 at 1.0. The last two differ in
  // rotation alone, which must still be enough to part them.
  const tvapi::IAPIObjectPtr made[] = {
      cache_->CreateFrgInsert(*reference(b, 2, 2)), cache_->CreateFrgInsert(*reference(b, -2, 2)),
      cache_->CreateFrgInsert(*reference(b, 1, 2, 0.5)), cache_->CreateFrgInsert(*reference(b, 1, 2, 1.0))};
  std::set<tvapi::IAPIObject*> definitions;
  for (const tvapi::IAPIObjectPtr& insertion : made) {
    ASSERT_TRUE(insertion);
    definitions.insert(definitionOf(insertion).get());
  }
  EXPECT_EQ(definitions.size(), 4u);
  EXPECT_DOUBLE_EQ(scaleOf(made[2]), 1);
}

TEST_F(FragmentsCache, AZeroScaleDefinesNothing) {
  const QVDbObjectId b = block(L"B");
  CreateParms key;
  // The key is filled in by hand and given to Create directly, without DefineFrg, so that Create's
  // own refusal is what gets checked.
  key.blockId = WrapHelper::ToOd(b);
  key.sx = 0;
  key.sy = 2;
  EXPECT_FALSE(key.IsValid());
  FragmentParms made;
  EXPECT_FALSE(cache_->Create(key, made));
  EXPECT_FALSE(made.m_ptrFrg);
  // Each definition made closes one document, as the self-holding blocks' test counts them, so no
  // close means that no definition was begun and finished.
  EXPECT_EQ(countEvents("document-close"), 0);
}

// A block holding a reference to itself, directly or through another,
// is defined once; the reference inside it makes no insertion.
TEST_F(FragmentsCache, ABlockThatHoldsItselfIsDefinedOnce) {
  // Both cases share one db_, hence the different block names. The direct case puts A into A; the
  // other puts B2 into A2 and A2 into B2.
  struct {
    const char* name;
    bool direct;
  } cases[] = {{"direct", true}, {"through another", false}};
  for (const auto& c : cases) {
    const QVDbObjectId a = block(c.direct ? L"A" : L"A2");
    const QVDbObjectId b = block(c.direct ? L"A_unused" : L"B2");
    auto* aRecord = a.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
    auto* bRecord = b.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
    if (c.direct) {
      reference(a, 1, 1, 0, 1, aRecord);
    } else {
      reference(b, 1, 1, 0, 1, aRecord);
      reference(a, 1, 1, 0, 1, bRecord);
    }
    // Depth and closes are taken before the insertion and compared after it, so what the earlier
    // case left in the counts does not matter.
    const std::size_t depth = ACAD_Reading::m_wrapLT.StackDepth();
    const int closed = countEvents("document-close");
    tvapi::IAPIObjectPtr insertion = cache_->CreateFrgInsert(*reference(a, 1, 1));
    EXPECT_TRUE(insertion) << c.name;
    // One definition per block of the cycle: none made again inside itself.
    EXPECT_EQ(countEvents("document-close") - closed, c.direct ? 1 : 2) << c.name;
    EXPECT_EQ(ACAD_Reading::m_wrapLT.StackDepth(), depth) << c.name;
    // The levels opened for nested definitions must be gone again, leaving the outermost one.
    EXPECT_EQ(cache_->Levels(), 1u) << c.name;
  }
}

TEST_F(FragmentsCache, ABlockOnlyDefinedInsideAnotherIsDefinedAgainOutside) {
  const QVDbObjectId inner = block(L"INNER");
  const QVDbObjectId outer = block(L"OUTER");
  reference(inner, 1, 1, 0, 1, outer.openObject<QVDbBlockTableRecord>(QVDB::kForWrite));
  ASSERT_TRUE(cache_->CreateFrgInsert(*reference(outer, 1, 1)));
  // INNER was defined while OUTER was being made and was kept at that nested level, so the outer
  // level knows OUTER alone; the direct reference to INNER then brings it to 2.
  ASSERT_EQ(cache_->Innermost()->size(), 1u);
  ASSERT_TRUE(cache_->CreateFrgInsert(*reference(inner, 1, 1)));
  EXPECT_EQ(cache_->Innermost()->size(), 2u);
}

// With blocks as fragments, every top-level INSERT of the shared drawings
// is one insertion, and the definitions are one per block and key.
class FragmentDrawings : public FragmentsCache, public ::testing::WithParamInterface<qvtest::Drawing> {};

TEST_P(FragmentDrawings, OneInsertionPerReferenceAndOneDefinitionPerBlockAndKey) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  drawing_ = std::make_unique<QVDbDatabase>(false, false);
  const std::string full = d.fullPath();
  ASSERT_EQ(drawing_->ReadFile(std::wstring(full.begin(), full.end()).c_str(), 1, false, nullptr), QVDB::eOk);
  wrapped_ = std::make_unique<OdDbDatabase>(static_cast<QVRxObject*>(drawing_.get()));
  // The keys of the top-level references, as a user counts them: block,
  // mirroring and, for a non-uniform scale, the scale and rotation.
  std::set<std::tuple<uint64_t, bool, bool, double, double, double>> keys;
  std::size_t references = 0;
  OdDbObjectPtr modelObject = wrapped_->getModelSpaceId().openObject(OdDb::kForRead);
  auto* model = dynamic_cast<OdDbBlockTableRecord*>(modelObject.get());
  ASSERT_TRUE(model);
  for (OdDbObjectIteratorPtr it = model->newIterator(true, true); !it->done(); it->step()) {
    OdDbObjectPtr member = it->objectId().openObject(OdDb::kForRead);
    auto* ref = dynamic_cast<OdDbBlockReference*>(member.get());
    // The cast also accepts classes derived from the block reference, so the exact class name
    // decides what counts.
    if (!ref || std::wstring(ref->isA()->name().c_str()) != L"AcDbBlockReference")
      continue;
    ++references;
    const QVGeScale3d s = ref->scaleFactors();
    const bool uniform = std::fabs(std::fabs(s.sx) - std::fabs(s.sy)) <= 1e-6;
    // X mirroring is an exclusive or: a negative X scale seen from behind cancels out. Uniform
    // scales are stored as 1, 1 with rotation 0, so references at 2 and 3 fall on one key, whereas
    // 1, 2 keeps its scales and its rotation.
    keys.insert({static_cast<unsigned long>(ref->blockTableRecord().getHandle()), (s.sx < 0) != (ref->normal().z < 0),
                 s.sy < 0, uniform ? 1 : std::fabs(s.sx), uniform ? 1 : std::fabs(s.sy),
                 uniform ? 0 : ref->rotation()});
  }
  // Without a single reference the comparisons below would hold for an empty import.
  ASSERT_GT(references, 0u);
  tuning_->SetStoreToModelSpace(true);
  ASSERT_TRUE(reader_->ReadBlocks(*wrapped_));

  tvapi::ITarvenDocument2DPtr drawing{document_};
  ASSERT_TRUE(drawing);
  tvapi::IDrawingContainerPtr view{drawing->GetViewsAndLayersManager()->GetViews()->GetActiveView()};
  ASSERT_TRUE(view);
  tvapi::IInsertionObjectsPtr insertions = view->GetInsertionObjects();
  ASSERT_TRUE(insertions);
  EXPECT_EQ(insertions->GetCount(), references);
  // The pointers serve as identities and are not followed.
  std::set<tvapi::IAPIObject*> definitions;
  for (std::size_t i = 0; i < insertions->GetCount(); ++i)
    definitions.insert(definitionOf(tvapi::IAPIObjectPtr(insertions->GetItem(i))).get());
  EXPECT_EQ(definitions.size(), keys.size());
  // A null would otherwise take up one place in the set and could hide a missing definition in the
  // count above.
  EXPECT_EQ(definitions.count(nullptr), 0u);
}

INSTANTIATE_TEST_SUITE_P(Shared, FragmentDrawings,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.path == "examples_dxf/insert_bricscad_level_1.dxf" ||
                                  d.path == "examples_dxf/dimension_in_nested_blocks.dxf";
                         })),
                         [](const ::testing::TestParamInfo<qvtest::Drawing>& info) { return info.param.testName(); });

}  // namespace
