// The model documentation entities: registered only when asked (start-up
// leaves them out, so a drawing's records stay proxies), each its base
// under a class of its own, with nothing of its own filed and every own
// accessor not implemented; the view symbol is abstract.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbViewBorder.h>
#include <QV/Db/DbViewRepBlockReference.h>
#include <QV/Db/DbViewSymbol.h>

#include "Blocks/DbBlockReferenceImpl.h"
#include "Entity/EntityImpl.h"
#include "QvLogCapture.h"
#include "support/EntityDrawing.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::RecordingDxfFiler;

// A view symbol as a subclass makes one.
class TestSymbol : public QVDbViewSymbol {
 public:
  // The base has no public way to make a symbol, so the subclass passes it a new implementation
  // object, here the plain one of an entity.
  TestSymbol() : QVDbViewSymbol(new QVDbEntityImpl) {}
};

class ModelDocumentation : public ::testing::Test {
 protected:
  // The three null checks after the general registration prove that it leaves these classes out.
  // They also depend on the previous test having taken its registration back. If one fails, the
  // rest of SetUp and the test body are skipped.
  void SetUp() override {
    qvtest::registerObjectClasses();
    ASSERT_EQ(QVDbViewBorder::desc(), nullptr);
    ASSERT_EQ(QVDbViewRepBlockReference::desc(), nullptr);
    ASSERT_EQ(QVDbViewSymbol::desc(), nullptr);
    // The parents, entity and block reference, come from the general registration above, so these
    // calls have to follow it.
    QVDbViewBorder::rxInit();
    QVDbViewRepBlockReference::rxInit(nullptr);
    QVDbViewSymbol::rxInit();
  }
  // The registration is shared by the whole process. A class left registered here would make the
  // null checks in the next SetUp fail.
  void TearDown() override {
    QVDbViewBorder::rxUninit();
    QVDbViewRepBlockReference::rxUninit();
    QVDbViewSymbol::rxUninit();
    EXPECT_EQ(QVDbViewBorder::desc(), nullptr);
    EXPECT_EQ(QVDbViewRepBlockReference::desc(), nullptr);
    EXPECT_EQ(QVDbViewSymbol::desc(), nullptr);
  }
};

// desc and parent are functions rather than class pointers, so the row is resolved when the loop
// calls them, while the classes are registered.
struct ClassCase {
  const char* name;
  QVRxClass* (*desc)();
  QVRxClass* (*parent)();
  int version;
  int maintenance;
  const wchar_t* dxfName;
  const wchar_t* appName;
};

TEST_F(ModelDocumentation, EachClassIsRegisteredByNameWithItsParentAndItsFileValues) {
  const ClassCase cases[] = {
      {"AcDbViewBorder", &QVDbViewBorder::desc, &QVDbEntity::desc, 31, 8, L"DRAWINGVIEW", L"AcModelDocObj"},
      {"AcDbViewRepBlockReference", &QVDbViewRepBlockReference::desc, &QVDbBlockReference::desc, 31, 8,
       L"ACDBVIEWREPBLOCKREFERENCE", L"AcModelDocObj"},
      {"AcDbViewSymbol", &QVDbViewSymbol::desc, &QVDbEntity::desc, 0, 0, L"", L""},
  };
  for (const ClassCase& c : cases) {
    SCOPED_TRACE(c.name);
    QVRxClass* cls = c.desc();
    ASSERT_NE(cls, nullptr);
    // The narrow name is widened character by character, which is right for the plain ASCII names
    // in the table.
    EXPECT_EQ(cls->name(), QVDB::String(std::wstring(c.name, c.name + std::strlen(c.name)).c_str()));
    EXPECT_EQ(cls->myParent(), c.parent());
    EXPECT_EQ(cls->dxfName(), c.dxfName);
    EXPECT_EQ(cls->appName(), c.appName);
    EXPECT_EQ(cls->proxyFlags(), 0u);
    // None of the three has a fixed DWG type number, unlike OLE2FRAME for example, which has 74.
    EXPECT_EQ(getDwgType(cls), 0);
  }
  // The XML names differ from the class names in their first two letters: Qv where the class name
  // has Ac.
  EXPECT_EQ(QVDbViewBorder::desc()->xmlName(), L"QvDbViewBorder");
  EXPECT_EQ(QVDbViewRepBlockReference::desc()->xmlName(), L"QvDbViewRepBlockReference");
}

TEST_F(ModelDocumentation, TheRegistryMakesBordersAndReferencesButNoSymbol) {
  // create returns an object that the caller owns. It is in no database, so the unique_ptr has to
  // delete it.
  std::unique_ptr<QVRxObject> border(QVDbViewBorder::desc()->create());
  auto* made = dynamic_cast<QVDbViewBorder*>(border.get());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->isA(), QVDbViewBorder::desc());
  EXPECT_EQ(made->queryX(QVDbViewBorder::desc()), made);
  // For a class other than its own the border has to answer just as QVDbEntity does. The qualified
  // call goes straight to the base version, which gives the value to compare with.
  EXPECT_EQ(made->queryX(QVDbEntity::desc()), made->QVDbEntity::queryX(QVDbEntity::desc()));

  std::unique_ptr<QVRxObject> reference(QVDbViewRepBlockReference::desc()->create());
  auto* ref = dynamic_cast<QVDbViewRepBlockReference*>(reference.get());
  ASSERT_NE(ref, nullptr);
  // The reference must carry the implementation of a block reference and not that of a plain
  // entity, since the inherited methods work on it.
  EXPECT_NE(QVDbBlockReferenceImpl::getImpl(ref), nullptr);
  EXPECT_EQ(ref->isA(), QVDbViewRepBlockReference::desc());
  EXPECT_TRUE(ref->isKindOf(QVDbBlockReference::desc()));

  // The symbol's class is registered like the others, but asking it for an object throws. The
  // object below is therefore made through the subclass.
  EXPECT_EQ(qvtest::thrownText([] { QVDbViewSymbol::desc()->create(); }),
            "QVDbViewSymbol::pseudoConstructor should be never called!");
  TestSymbol symbol;
  // TestSymbol registers no class of its own, so it answers with the class of its base.
  EXPECT_EQ(symbol.isA(), QVDbViewSymbol::desc());
  EXPECT_EQ(symbol.queryX(QVDbViewSymbol::desc()), &symbol);
}

TEST_F(ModelDocumentation, ABorderWritesItsRecordNameAndTheEntitysGroupsOnly) {
  qvtest::EntityDrawing drawing;
  auto* border = new QVDbViewBorder;
  QVDbObjectId id;
  ASSERT_EQ(drawing.db.addAcDbObject(id, border, drawing.modelSpace), QVDB::eOk);
  RecordingDxfFiler writer;
  // The recorder needs a controller for the version to write; 33 is the newest used in these
  // tests.
  writer.setController(&drawing.controller(33));
  ASSERT_EQ(border->dxfOut(&writer), QVDB::eOk);
  ASSERT_FALSE(writer.items().empty());
  // The record starts with its name in group 0, taken from the DXF name the class was registered
  // with.
  EXPECT_EQ(writer.items()[0].code, 0);
  EXPECT_EQ(writer.items()[0].text, L"DRAWINGVIEW");
  // Collects all the subclass markers of the record. AcDbEntity alone means that the border adds
  // no section of its own, not even an AcDbViewBorder marker without content.
  std::vector<std::string> markers;
  for (const qvtest::DxfItem& item : writer.items())
    if (item.code == 100)
      markers.push_back(qvtest::describe(item));
  EXPECT_EQ(markers, (std::vector<std::string>{"100 String AcDbEntity"}));
}

TEST_F(ModelDocumentation, AReferenceFilesAsABlockReferenceDoes) {
  qvtest::EntityDrawing drawing;
  auto* plain = new QVDbBlockReference;
  auto* view = new QVDbViewRepBlockReference;
  // One variable serves both additions, because the ids are not needed afterwards.
  QVDbObjectId id;
  ASSERT_EQ(drawing.db.addAcDbObject(id, plain, drawing.modelSpace), QVDB::eOk);
  ASSERT_EQ(drawing.db.addAcDbObject(id, view, drawing.modelSpace), QVDB::eOk);
  // The casts give both pointers the same type, without which the braced list would not compile.
  // Both objects get the same position and rotation, values other than the defaults, so that a
  // field the view reference failed to write would show.
  for (QVDbBlockReference* ref : {static_cast<QVDbBlockReference*>(plain), static_cast<QVDbBlockReference*>(view)}) {
    QVDbBlockReferenceImpl::getImpl(ref)->setPosition(QVGePoint3d(1, 2, 3));
    QVDbBlockReferenceImpl::getImpl(ref)->setRotation(0.5);
  }
  qvtest::RecordingDwgFiler a;
  qvtest::RecordingDwgFiler b;
  a.setController(&drawing.controller(33));
  b.setController(&drawing.controller(33));
  // Called on the implementation, so just the fields are recorded. The two lists have to match
  // line by line although the objects are of different classes.
  ASSERT_EQ(QVDbBlockReferenceImpl::getImpl(plain)->dwgOutFields(&a), QVDB::eOk);
  ASSERT_EQ(QVDbBlockReferenceImpl::getImpl(view)->dwgOutFields(&b), QVDB::eOk);
  EXPECT_EQ(a.lines(), b.lines());
}

TEST_F(ModelDocumentation, EveryOwnAccessorIsNotImplemented) {
  QVDbViewBorder border;
  QVDbViewRepBlockReference reference;
  TestSymbol symbol;
  // Stays null: getIdentifier has to throw before it gives back a text. The String below it
  // selects the other overload of the same name.
  wchar_t* text = nullptr;
  QVDB::String name;
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"height", [&] { border.height(); }},
      {"insertionPoint", [&] { border.insertionPoint(); }},
      {"isFirstAngleProjection", [&] { border.isFirstAngleProjection(); }},
      {"rotationAngle", [&] { border.rotationAngle(); }},
      {"scale", [&] { border.scale(); }},
      {"shadedDPI", [&] { border.shadedDPI(); }},
      {"viewportId", [&] { border.viewportId(); }},
      {"width", [&] { border.width(); }},
      {"ownerViewportId", [&] { reference.ownerViewportId(); }},
      {"setOwnerViewportId", [&] { reference.setOwnerViewportId(QVDbObjectId()); }},
      {"scale", [&] { symbol.scale(); }},
      {"symbolStyleId", [&] { symbol.symbolStyleId(); }},
      {"setScale", [&] { symbol.setScale(2); }},
      {"setIdentifier", [&] { symbol.setIdentifier(L"A"); }},
      {"setSymbolStyleId", [&] { symbol.setSymbolStyleId(QVDbObjectId()); }},
      {"getIdentifier", [&] { symbol.getIdentifier(text); }},
      {"getIdentifier", [&] { symbol.getIdentifier(name); }},
  };
  for (const auto& [operation, call] : calls) {
    SCOPED_TRACE(operation);
    // scale and getIdentifier each appear twice in the list. Without clearing, the log line of the
    // first call could stand in for the second.
    qvtest::clearLoggedLines();
    EXPECT_EQ(qvtest::thrownText(call), qvtest::notImplementedText(operation));
    // The exception alone is not enough: the call also has to leave its name in the dev log.
    EXPECT_TRUE(qvtest::logged("dev", operation));
  }
}

}  // namespace
