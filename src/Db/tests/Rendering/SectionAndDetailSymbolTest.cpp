// The section and detail symbols: absent from the registry until their own
// registration, then found by name with their file values; made by the
// registry, they file as plain entities, and each of their queries is not
// implemented.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Db/DbDetailSymbol.h>
#include <QV/Db/DbSectionSymbol.h>
#include <QV/Db/DbViewSymbol.h>
#include <QV/Logger/Log.h>

#include "Entity/EntityImpl.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;

// A view symbol over a bare entity implementation, with no data of its own. It is the yardstick
// against which the output of the registered symbols is compared.
class PlainSymbol : public QVDbViewSymbol {
 public:
  PlainSymbol() : QVDbViewSymbol(new QVDbEntityImpl) {}
};

// Holds the static functions of a class as pointers, so one loop can take both symbols through
// registration, checks and removal.
struct SymbolClass {
  const wchar_t* name;
  const wchar_t* dxfName;
  QVRxClass* (*desc)();
  void (*rxInit)();
  void (*rxUninit)();
};

const SymbolClass kClasses[] = {
    {L"AcDbSectionSymbol", L"SECTIONLINE", &QVDbSectionSymbol::desc, &QVDbSectionSymbol::rxInit,
     &QVDbSectionSymbol::rxUninit},
    {L"AcDbDetailSymbol", L"DETAILBOUNDARY", &QVDbDetailSymbol::desc, &QVDbDetailSymbol::rxInit,
     &QVDbDetailSymbol::rxUninit},
};

class Symbols : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
};

TEST_F(Symbols, StartUpLeavesThemOutAndTheirRegistrationAddsThem) {
  // Built before its class is registered: the object can exist, but it has no descriptor to
  // report, so isA gives null.
  QVDbSectionSymbol section;
  EXPECT_EQ(section.isA(), nullptr);
  EXPECT_EQ(section.queryX(nullptr), nullptr);
  // The parent class may or may not be registered already. The answer is remembered so that the
  // test removes it at the end only if it added it, and leaves the registry as it found it.
  const bool viewSymbolKnown = QVDbViewSymbol::desc() != nullptr;
  if (!viewSymbolKnown)
    QVDbViewSymbol::rxInit();
  for (const SymbolClass& c : kClasses) {
    SCOPED_TRACE(Log::wconv(c.name));
    // Each class has to be unregistered at this point, so a registration left over from elsewhere
    // stops the test here.
    ASSERT_EQ(c.desc(), nullptr);
    EXPECT_EQ(dwgClassMapDesc(QVDB::String(c.name)), nullptr);
    c.rxInit();
    QVRxClass* cls = c.desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->myParent(), QVDbViewSymbol::desc());
    EXPECT_EQ(cls->dxfName(), QVDB::String(c.dxfName));
    EXPECT_EQ(cls->appName(), QVDB::String(L"AcModelDocObj"));
    EXPECT_EQ(cls->proxyFlags(), 0u);
    QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
    EXPECT_EQ(cls->getClassVersion(&maintenance), 25);
    std::unique_ptr<QVRxObject> made(cls->create());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->isA(), cls);
    EXPECT_EQ(made->queryX(cls), made.get());

    // The data of a plain entity, in DWG and DXF.
    auto* symbol = dynamic_cast<QVDbEntity*>(made.get());
    ASSERT_NE(symbol, nullptr);
    // Both objects are new and are written for the same target, so any line that differs would be
    // data the symbol adds to a plain entity.
    PlainSymbol plain;
    RecordingDwgFiler a;
    RecordingDwgFiler b;
    a.setVersion(33);
    b.setVersion(33);
    ASSERT_EQ(symbol->dwgOutFields(&a), QVDB::eOk);
    ASSERT_EQ(plain.dwgOutFields(&b), QVDB::eOk);
    EXPECT_EQ(a.lines(), b.lines());
    RecordingDxfFiler x;
    RecordingDxfFiler y;
    ASSERT_EQ(symbol->dxfOutFields(&x), QVDB::eOk);
    ASSERT_EQ(plain.dxfOutFields(&y), QVDB::eOk);
    EXPECT_EQ(x.lines(), y.lines());
    // The object goes before its class is unregistered, since its isA answers with the descriptor
    // that rxUninit takes away.
    made.reset();
    c.rxUninit();
    EXPECT_EQ(c.desc(), nullptr);
  }
  // Undone last, after both child classes are gone from below it.
  if (!viewSymbolKnown)
    QVDbViewSymbol::rxUninit();
}

TEST_F(Symbols, TheirQueriesAreNotImplemented) {
  QVDbSectionSymbol section;
  QVDbDetailSymbol detail;
  QVGePoint3dArray points;
  QVGePoint3d point;
  QVGeVector3d vector;
  double value = 0.0;
  QVDB::String text;
  // The name is both the trace label and the method name expected in the thrown text, so it must
  // match the called method exactly. The output variables above exist only to satisfy the
  // signatures.
  const struct {
    const char* name;
    std::function<void()> call;
  } cases[] = {
      {"isViewDirectionLeft", [&] { section.isViewDirectionLeft(); }},
      {"isHalfSection", [&] { section.isHalfSection(); }},
      {"sectionPointsCount", [&] { section.sectionPointsCount(); }},
      {"getSectionPoints", [&] { section.getSectionPoints(points); }},
      {"getSectionPointAt", [&] { section.getSectionPointAt(0, point); }},
      {"getBulgeAt", [&] { section.getBulgeAt(0, value); }},
      {"getLabelNameAt", [&] { section.getLabelNameAt(0, text); }},
      {"getLabelOffsetAt", [&] { section.getLabelOffsetAt(0, vector); }},
      {"getLabelOffsets", [&] { section.getLabelOffsets(points); }},
      {"boundarySize", [&] { detail.boundarySize(); }},
      {"detailViewScale", [&] { detail.detailViewScale(); }},
      {"direction", [&] { detail.direction(); }},
      {"displayIdentifier", [&] { detail.displayIdentifier(); }},
      {"identifierPosition", [&] { detail.identifierPosition(); }},
      {"modelEdgeDirection", [&] { detail.modelEdgeDirection(); }},
      {"modelEdgeOrigin", [&] { detail.modelEdgeOrigin(); }},
      {"origin", [&] { detail.origin(); }},
      {"owningViewScale", [&] { detail.owningViewScale(); }},
  };
  // Each call must throw, and the text is compared in full. The indexed queries are called with 0
  // on a symbol to which no points were added, and they still have to answer with the
  // not-implemented text.
  for (const auto& c : cases)
    EXPECT_EQ(qvtest::thrownText(c.call), qvtest::notImplementedText(c.name));
}

}  // namespace
