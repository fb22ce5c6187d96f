/*
 * Exercises the registry of class descriptions, the descriptions themselves and the way objects
 * answer class and protocol queries. The registry holds descriptions under a drawing type and
 * under a name, and the two are separate objects even when they describe the same class. Tests
 * with QVRxClass objects on the stack fill them directly and leave the registry alone. The last
 * part registers a small entity hierarchy and follows queryX from the object's own class up
 * through its bases. Several lookups log when they find nothing, so tests clear the captured lines
 * before they compare them.
 */
#include <QV/Base/DbCoreModule.h>

#include <QV/Base/RxClass.h>
#include <QV/Base/RxClassImpl.h>
#include <QV/Base/RxDictionary.h>

#include <QvLogCapture.h>
#include "support/StringPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The registry lives as long as the process, and all tests of this program may
// run in one: each test registers types and names of its own.

class Made : public QVRxObject {};
QVRxObject* makeMade() { return new Made; }

// Turns a throw into a string that can be compared. The fallback text makes an action that does
// not throw fail the comparison with a readable message. Exceptions not derived from
// std::exception pass through to the test runner.
std::string thrownText(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "<nothing thrown>";
}

// initEntry files one description under the type and an equal one under the name, and returns the
// one filed by type. Code that compares description pointers must therefore know which of the two
// it holds.
TEST(ClassRegistry, InitEntryRegistersTwoEqualDescriptions) {
  QVRxClass* parent = newQVRxClass(L"QvRegistryParent", nullptr, nullptr, 0, 0, 0, L"", L"", 0);
  // Read after the parent is made, so that the difference of one comes from initEntry alone. It is
  // one and not two although two descriptions are filed.
  const unsigned sizeBefore = dwgClassMapDescSize();
  QVRxClass* registered = initEntry(19, parent, &makeMade, L"AcDbLine", L"LINE", QVDB::kDHL_1015,
                                    QVDB::MaintenanceReleaseVersion(6), 0x8001, 387);
  EXPECT_EQ(dwgClassMapDescSize(), sizeBefore + 1);
  QVRxClass* byType = dwgClassMapDesc(19);
  QVRxClass* byName = dwgClassMapDesc(L"AcDbLine");
  ASSERT_NE(byType, nullptr);
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(registered, byType);
  EXPECT_NE(byType, byName);
  EXPECT_TRUE(*byType == *byName);
  for (QVRxClass* cls : {byType, byName}) {
    EXPECT_EQ(cls->name(), QVDB::String(L"AcDbLine"));
    EXPECT_EQ(cls->dxfName(), QVDB::String(L"LINE"));
    // The XML name is not an argument; it is derived from the class name, here AcDbLine to
    // QvDbLine. The application name below is not passed either: this form of initEntry fills it
    // in.
    EXPECT_EQ(cls->xmlName(), QVDB::String(L"QvDbLine"));
    EXPECT_EQ(cls->appName(), QVDB::String(L"QVDBRx"));
    EXPECT_EQ(cls->myParent(), parent);
    EXPECT_EQ(cls->proxyFlags(), 0x8001u);
    QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
    EXPECT_EQ(cls->getClassVersion(&maintenance), QVDB::kDHL_1015);
    EXPECT_EQ(maintenance, 6);
    // The maintenance version is an optional output, so a null pointer is accepted.
    EXPECT_EQ(cls->getClassVersion(nullptr), QVDB::kDHL_1015);
    // Holds for the description filed by name too, although the type map contains the other
    // object: the type is found without relying on pointer identity.
    EXPECT_EQ(getDwgType(cls), 19);
    EXPECT_TRUE(hasClass(cls));
    // create() hands over a new object that the caller must delete.
    std::unique_ptr<QVRxObject> made(cls->create());
    EXPECT_NE(dynamic_cast<Made*>(made.get()), nullptr);
  }
}

// The type is checked before the name is filed. A clash on type 421 therefore leaves no entry for
// the second name, and the exception text ends with the type number.
TEST(ClassRegistry, DoubleTypeThrowsWithTheTypeAndChangesNothing) {
  initEntry(421, nullptr, nullptr, L"AcDbFirstOf421", L"", QVDB::kDHL_1015, QVDB::kMRelease0, 0, 0);
  const unsigned sizeBefore = dwgClassMapDescSize();
  qvtest::clearLoggedLines();
  EXPECT_EQ(thrownText([] {
              initEntry(421, nullptr, nullptr, L"AcDbSecondOf421", L"", QVDB::kDHL_1015, QVDB::kMRelease0, 0, 0);
            }),
            "Double insert in classMap421");
  EXPECT_TRUE(qvtest::loggedLines().empty());
  EXPECT_EQ(dwgClassMapDescSize(), sizeBefore);
  EXPECT_EQ(dwgClassMapDesc(421)->name(), QVDB::String(L"AcDbFirstOf421"));
  qvtest::clearLoggedLines();
  EXPECT_EQ(dwgClassMapDesc(L"AcDbSecondOf421"), nullptr);
}

// The type entry is made before the name is checked, and it is not rolled back when the name
// clashes. After the throw, type 423 is registered with the name AcDbTwice, while a lookup by that
// name still gives the description made with type 422.
TEST(ClassRegistry, DoubleNameThrowsAfterTheTypeIsRegistered) {
  initEntry(422, nullptr, nullptr, L"AcDbTwice", L"", QVDB::kDHL_1015, QVDB::kMRelease0, 0, 0);
  QVRxClass* first = dwgClassMapDesc(L"AcDbTwice");
  qvtest::clearLoggedLines();
  EXPECT_EQ(thrownText([] {
              initEntry(423, nullptr, nullptr, L"AcDbTwice", L"", QVDB::kDHL_1015, QVDB::kMRelease0, 0, 0);
            }),
            "Double insert in classMap");
  // A name clash logs a line as well as throwing, whereas a type clash only throws.
  EXPECT_EQ(qvtest::loggedLines(),
            (std::vector<std::string>{"[base] [error] Class AcDbTwice is already initialized."}));
  ASSERT_NE(dwgClassMapDesc(423), nullptr);
  EXPECT_EQ(dwgClassMapDesc(423)->name(), QVDB::String(L"AcDbTwice"));
  EXPECT_EQ(dwgClassMapDesc(L"AcDbTwice"), first);
  // The type map is walked in type order: the first type of the name wins.
  EXPECT_EQ(getDwgType(first), 422);
}

// newQVRxClass files a description under its name and assigns no type, so hasClass is false and
// getDwgType gives 0.
TEST(ClassRegistry, NewClassIsFoundByNameOnly) {
  QVRxClass* cls = newQVRxClass(L"QvByNameOnly", nullptr, nullptr, 0x10017, 0x2A, 0x401, L"BYNAME",
                                L"ObjectDBX Classes", 259);
  ASSERT_EQ(dwgClassMapDesc(L"QvByNameOnly"), cls);
  EXPECT_EQ(cls->appName(), QVDB::String(L"ObjectDBX Classes"));
  EXPECT_EQ(cls->dxfName(), QVDB::String(L"BYNAME"));
  EXPECT_EQ(cls->proxyFlags(), 0x401u);
  // Versions are kept in 16 bits.
  QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
  // The version passed was 0x10017; keeping the low 16 bits leaves 0x17. The maintenance version
  // 0x2A fits and comes back unchanged.
  EXPECT_EQ(cls->getClassVersion(&maintenance), 0x17);
  EXPECT_EQ(maintenance, 0x2A);
  EXPECT_FALSE(hasClass(cls));
  EXPECT_EQ(getDwgType(cls), 0);

  qvtest::clearLoggedLines();
  // The clash must leave the first description in place and unaltered, which the application name
  // shows: it stays as it was and does not become OTHER.
  EXPECT_EQ(thrownText([] { newQVRxClass(L"QvByNameOnly", nullptr, nullptr, 0, 0, 0, L"", L"OTHER", 0); }),
            "Double insert in classMap");
  EXPECT_EQ(qvtest::loggedLines(),
            (std::vector<std::string>{"[base] [error] Class QvByNameOnly is already initialized."}));
  EXPECT_EQ(dwgClassMapDesc(L"QvByNameOnly"), cls);
  EXPECT_EQ(cls->appName(), QVDB::String(L"ObjectDBX Classes"));
}

TEST(ClassRegistry, MissingClassesAreLoggedAndNull) {
  qvtest::clearLoggedLines();
  EXPECT_EQ(dwgClassMapDesc(600), nullptr);
  EXPECT_EQ(dwgClassMapDesc(L"QvNoSuchClass\u00e9"), nullptr);
  // A missed type is logged as an error, a missed name only as a warning. The name is written in
  // UTF-8, so the single character U+00E9 appears as the two bytes C3 A9.
  EXPECT_EQ(qvtest::loggedLines(), (std::vector<std::string>{
                                       "[base] [error] Cannot find class with dwgType 600 in CoreModule",
                                       "[base] [warning] Cannot find class QvNoSuchClass\xC3\xA9 in CoreModule",
                                   }));
}

TEST(ClassRegistry, NamesAreCaseSensitive) {
  newQVRxClass(L"QvCase", nullptr, nullptr, 0, 0, 0, L"", L"", 0);
  EXPECT_NO_THROW(newQVRxClass(L"qvcase", nullptr, nullptr, 0, 0, 0, L"", L"", 0));
  EXPECT_NE(dwgClassMapDesc(L"QvCase"), dwgClassMapDesc(L"qvcase"));
}

// Deletion goes by the name of the description passed in, not by its address. That is why a probe
// on the stack, never registered itself, can remove the entry of another object with the same
// name.
TEST(ClassRegistry, DeleteRemovesTheNameEntryOnly) {
  initEntry(424, nullptr, nullptr, L"AcDbDeleted", L"", QVDB::kDHL_1015, QVDB::kMRelease0, 0, 0);
  QVRxClass probe;
  QVRxClassImpl::getImpl(&probe)->init(nullptr, nullptr, L"AcDbDeleted", L"", L"", QVDB::kDHL_1015,
                                       QVDB::kMRelease0, 0, 0);
  // The probe itself is not freed; it is a local object and is used again below.
  deleteQVRxClass(&probe);
  qvtest::clearLoggedLines();
  EXPECT_EQ(dwgClassMapDesc(L"AcDbDeleted"), nullptr);
  ASSERT_NE(dwgClassMapDesc(424), nullptr);
  // The type entry survives the deletion and still carries the name, so an equally named
  // description still maps to type 424.
  EXPECT_EQ(getDwgType(&probe), 424);
  // Nothing of that name is left; a second delete and a null one do nothing.
  deleteQVRxClass(&probe);
  deleteQVRxClass(nullptr);
  EXPECT_NO_THROW(newQVRxClass(L"AcDbDeleted", nullptr, nullptr, 0, 0, 0, L"", L"", 0));
}

// A description without a pseudo constructor is valid, but create() on it throws instead of
// returning null.
TEST(ClassRegistry, CreateWithoutPseudoConstructorThrows) {
  QVRxClass cls;
  EXPECT_EQ(cls.constructor(), nullptr);
  EXPECT_EQ(thrownText([&] { cls.create(); }), "Should never have happened !");
}

TEST(ClassRegistry, SysRegistryIsOneDictionary) {
  QVRxDictionary* registry = QVDbCoreModule::sysRegistry();
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(QVDbCoreModule::sysRegistry(), registry);
  Made entry;
  registry->atPut(L"QvTestEntry", &entry);
  EXPECT_EQ(QVDbCoreModule::sysRegistry()->at(L"QvTestEntry"), &entry);
  // The dictionary outlives this test and holds a pointer to a local object, so the entry must go
  // before that object is destroyed.
  registry->remove(L"QvTestEntry");
}

TEST(ClassRegistry, UninitEntryTakesBothDescriptionsOut) {
  initEntry(433, nullptr, &makeMade, L"QvRegistryRemoved", L"REMOVED", QVDB::kDHL_1015, QVDB::kMRelease0, 0, 0);
  const unsigned sizeBefore = dwgClassMapDescSize();
  // Removal by type also takes out the description filed under the same name, unlike
  // deleteQVRxClass, which leaves the type entry.
  uninitEntry(433);
  EXPECT_EQ(dwgClassMapDescSize(), sizeBefore - 1);
  EXPECT_EQ(dwgClassMapDesc(433), nullptr);
  EXPECT_EQ(dwgClassMapDesc(L"QvRegistryRemoved"), nullptr);
  // Registering again after removal must not clash with what is gone.
  EXPECT_NE(initEntry(433, nullptr, &makeMade, L"QvRegistryRemoved", L"REMOVED", QVDB::kDHL_1015, QVDB::kMRelease0,
                      0, 0),
            nullptr);
  // Frees the type again, so that the next uninitEntry call meets a type that is no longer
  // registered.
  uninitEntry(433);
  // An unknown type, and a name registered by name only, stay as they are.
  newQVRxClass(L"QvRegistryByNameOnly", nullptr, nullptr, 0, 0, 0, L"", L"", 0);
  uninitEntry(433);
  EXPECT_NE(dwgClassMapDesc(L"QvRegistryByNameOnly"), nullptr);
  deleteQVRxClass(dwgClassMapDesc(L"QvRegistryByNameOnly"));
}

// Small types and large ones are kept in different ways; each is found
// while registered and gone after.
TEST(ClassRegistry, TypesOfEverySizeAreFoundUntilRemoved) {
  // The last type, 0xFFF0, is 65520, close to the top of the 16-bit range.
  const struct {
    unsigned short type;
    const wchar_t* name;
  } cases[] = {{441, L"QvRegistrySmallType"}, {1500, L"QvRegistryLargeType"}, {0xFFF0, L"QvRegistryLastTypes"}};
  for (const auto& c : cases) {
    QVRxClass* registered =
        initEntry(c.type, nullptr, &makeMade, c.name, L"", QVDB::kDHL_1015, QVDB::kMRelease0, 0, 0);
    EXPECT_EQ(dwgClassMapDesc(c.type), registered) << c.type;
  }
  // Removal starts only once the three types are registered, so taking out one also checks that
  // the later ones are still found.
  for (const auto& c : cases) {
    ASSERT_NE(dwgClassMapDesc(c.type), nullptr) << c.type;
    EXPECT_EQ(dwgClassMapDesc(c.type)->name(), QVDB::String(c.name));
    uninitEntry(c.type);
    // Cleared after the removal, so that the one line counted below can only come from the failed
    // lookup.
    qvtest::clearLoggedLines();
    EXPECT_EQ(dwgClassMapDesc(c.type), nullptr) << c.type;
    EXPECT_EQ(qvtest::loggedLines().size(), 1u) << c.type;
  }
}

// The operation name is used twice: inside quotes in the exception text and as the start of the
// log message.
struct NotImplementedCase {
  const char* operation;
  std::function<void()> call;
};

// The static isDerivedFrom with two classes is among these operations; the member function with
// one argument does work and is tested further down.
TEST(ClassRegistry, UnimplementedOperationsLogAndThrow) {
  QVRxClass cls;
  const NotImplementedCase cases[] = {
      {"isDerivedFrom", [&] { QVRxClass::isDerivedFrom(&cls, &cls); }},
      {"descendants", [&] { cls.descendants(); }},
      {"members", [&] { cls.members(); }},
      {"attributes", [&] { cls.attributes(); }},
  };
  for (const auto& c : cases) {
    qvtest::clearLoggedLines();
    EXPECT_EQ(thrownText(c.call), std::string("The method or operation '") + c.operation + "' is not implemented.");
    const auto lines = qvtest::loggedLines("dev");
    ASSERT_EQ(lines.size(), 1u) << c.operation;
    // A match at position 0 means that the line starts with this text. What follows the colon is
    // left open.
    EXPECT_EQ(lines[0].rfind(std::string("[dev] [error] not implemented ") + c.operation + ": ", 0), 0u);
  }
}

// --- descriptions on their own

struct XmlNameCase {
  const wchar_t* name;
  const wchar_t* xmlName;
};

// The prefixes AcDb and AcId have Ac replaced by Qv, and the rest of the name is kept. The match
// is case-sensitive and only at the start: AcDB, acdbLine and XAcDbLine stay as they are, as does
// AcGiDrawable.
const XmlNameCase kXmlNameCases[] = {
    {L"AcDbLine", L"QvDbLine"}, {L"AcIdViewArc", L"QvIdViewArc"}, {L"AcGiDrawable", L"AcGiDrawable"},
    {L"Ac", L"Ac"},             {L"AcDb", L"QvDb"},              {L"acdbLine", L"acdbLine"},
    {L"AcDB", L"AcDB"},         {L"", L""},                      {L"XAcDbLine", L"XAcDbLine"},
};

class XmlName : public testing::TestWithParam<XmlNameCase> {};

TEST_P(XmlName, ComesFromTheClassName) {
  QVRxClass cls;
  QVRxClassImpl* impl = QVRxClassImpl::getImpl(&cls);
  // init computes the XML name from the class name. setName changes the class name alone, so the
  // two can differ afterwards.
  impl->init(nullptr, nullptr, GetParam().name, L"", L"", QVDB::kDHL_1015, QVDB::kMRelease0, 0, 0);
  EXPECT_EQ(cls.xmlName(), QVDB::String(GetParam().xmlName));
  // Renaming afterwards keeps it.
  impl->setName(L"AcDbOther");
  EXPECT_EQ(cls.name(), QVDB::String(L"AcDbOther"));
  EXPECT_EQ(cls.xmlName(), QVDB::String(GetParam().xmlName));
}

INSTANTIATE_TEST_SUITE_P(Names, XmlName, testing::ValuesIn(kXmlNameCases));

TEST(RxClassImpl, NewDescriptionIsEmptyAndSettersStore) {
  QVRxClass cls;
  EXPECT_TRUE(cls.name().isEmpty());
  EXPECT_TRUE(cls.xmlName().isEmpty());
  EXPECT_EQ(cls.myParent(), nullptr);
  EXPECT_EQ(cls.proxyFlags(), 0u);
  // Starts at 9 so that the 0 expected below proves that the call writes the output even for an
  // empty description.
  QVDB::MaintenanceReleaseVersion maintenance = QVDB::MaintenanceReleaseVersion(9);
  EXPECT_EQ(cls.getClassVersion(&maintenance), 0);
  EXPECT_EQ(maintenance, 0);

  QVRxClassImpl* impl = QVRxClassImpl::getImpl(&cls);
  impl->setDxfName(L"DXF");
  impl->setAppName(L"App");
  impl->setProxyFlags(7);
  impl->setClassVersion(27, 3);
  EXPECT_EQ(cls.dxfName(), QVDB::String(L"DXF"));
  EXPECT_EQ(cls.appName(), QVDB::String(L"App"));
  EXPECT_EQ(cls.proxyFlags(), 7u);
  EXPECT_EQ(cls.getClassVersion(&maintenance), QVDB::kDHL_1021);
  EXPECT_EQ(maintenance, 3);
}

// Fills a description without registering it, so names may repeat between tests and within one.
// The parent is kept as a pointer and must stay alive while the description is used.
QVRxClass* describe(QVRxClass& cls, const wchar_t* name, QVRxClass* parent) {
  QVRxClassImpl::getImpl(&cls)->init(parent, nullptr, name, L"", L"", QVDB::kDHL_1015, QVDB::kMRelease0, 0, 0);
  return &cls;
}

// The check walks from a class through its parents and compares names. leafCopy is outside the
// chain of leaf and still matches, because both are called Leaf. A null class matches nothing.
TEST(RxClass, KindOfFollowsParentsByName) {
  QVRxClass root, middle, leaf, leafCopy, other;
  describe(root, L"Root", nullptr);
  describe(middle, L"Middle", &root);
  describe(leaf, L"Leaf", &middle);
  describe(leafCopy, L"Leaf", nullptr);
  describe(other, L"Other", nullptr);
  EXPECT_TRUE(leaf.isKindOf(&leaf));
  EXPECT_TRUE(leaf.isKindOf(&root));
  EXPECT_TRUE(leaf.isDerivedFrom(&middle));
  EXPECT_TRUE(leaf.isKindOf(&leafCopy));
  EXPECT_FALSE(root.isKindOf(&leaf));
  EXPECT_FALSE(leaf.isKindOf(&other));
  EXPECT_FALSE(leaf.isKindOf(nullptr));
  EXPECT_FALSE(leaf.isDerivedFrom(nullptr));
}

// Extensions are filed under the protocol's name, so protocol and protocolCopy share one slot.
// addX returns the extension it displaces and delX the one it removes, or null if there was none;
// the objects remain the caller's.
TEST(RxClass, OneExtensionPerProtocolName) {
  QVRxClass cls, protocol, protocolCopy, otherProtocol;
  describe(protocol, L"Protocol", nullptr);
  describe(protocolCopy, L"Protocol", nullptr);
  describe(otherProtocol, L"OtherProtocol", nullptr);
  Made a, b, c;
  EXPECT_EQ(cls.addX(&protocol, &a), nullptr);
  EXPECT_EQ(cls.addX(&protocolCopy, &b), &a);
  EXPECT_EQ(cls.getX(&protocol), &b);
  cls.addX(&otherProtocol, &c);
  EXPECT_EQ(cls.getX(&otherProtocol), &c);
  EXPECT_EQ(cls.getX(&protocolCopy), &b);
  EXPECT_EQ(cls.getX(nullptr), nullptr);
  EXPECT_EQ(cls.delX(&protocol), &b);
  EXPECT_EQ(cls.getX(&protocol), nullptr);
  EXPECT_EQ(cls.delX(&protocol), nullptr);
  EXPECT_EQ(cls.getX(&otherProtocol), &c);
  // Without a protocol class nothing is filed.
  EXPECT_EQ(cls.addX(nullptr, &a), nullptr);
  EXPECT_EQ(cls.delX(nullptr), nullptr);
  EXPECT_EQ(cls.getX(nullptr), nullptr);
}

// getX looks only at the class it is called on. Inheriting an extension is the work of the queryX
// overrides below, which pass the query on to their base class.
TEST(RxClass, ExtensionsOfTheParentAreNotSearched) {
  QVRxClass parent, child, protocol;
  describe(parent, L"Parent", nullptr);
  describe(child, L"Child", &parent);
  describe(protocol, L"Protocol", nullptr);
  Made extension;
  parent.addX(&protocol, &extension);
  EXPECT_EQ(child.getX(&protocol), nullptr);
}

// --- the class pattern

class Protocol : public QVRxObject {};

// Shows the order a class should keep in queryX: its own description, then its own extensions,
// then the base class. Since desc() is static, each level asks about its own class, while the
// virtual isA() gives the class of the actual object.
class TestEntity : public QVRxObject {
 public:
  static QVRxClass* desc() { return dwgClassMapDesc(L"QvTestEntity"); }
  QVRxClass* isA() const override { return desc(); }
  QVRxObject* queryX(const QVRxClass* protocol) const override {
    QVRxClass* own = desc();
    // Needed before registration: a null protocol would otherwise equal the null description and
    // return the object, and another protocol would lead to a call through a null pointer.
    if (own == nullptr)
      return nullptr;
    // Compares addresses, not names, so an equal description filed elsewhere is not accepted.
    if (protocol == own)
      return const_cast<TestEntity*>(this);
    if (QVRxObject* extension = own->getX(protocol))
      return extension;
    return QVRxObject::queryX(protocol);
  }
};

class TestLine : public TestEntity {
 public:
  static constexpr unsigned short kType = 419;
  // Looks up by type, so this is the description from the type map and not the equal one filed
  // under AcDbTestLine.
  static QVRxClass* desc() { return dwgClassMapDesc(kType); }
  QVRxClass* isA() const override { return desc(); }
  QVRxObject* queryX(const QVRxClass* protocol) const override {
    QVRxClass* own = desc();
    if (own == nullptr)
      return nullptr;
    if (protocol == own)
      return const_cast<TestLine*>(this);
    if (QVRxObject* extension = own->getX(protocol))
      return extension;
    return TestEntity::queryX(protocol);
  }
  static QVRxObject* pseudoConstructor() { return new TestLine; }
};

// The classes stay registered for the rest of the process, while the objects and extensions below
// are new for each test.
struct ClassPattern : testing::Test {
  static void SetUpTestSuite() {
    // The static local registers once even if the suite is set up repeatedly in one process; a
    // second registration would throw for a double insert.
    static const bool registered = [] {
      newQVRxClass(L"QvTestEntity", QVRxObject::desc(), nullptr, 0, 0, 0, L"", L"", 0);
      // Must follow the registration of QvTestEntity, because TestEntity::desc() is evaluated here
      // and would give a null parent before it.
      initEntry(TestLine::kType, TestEntity::desc(), &TestLine::pseudoConstructor, L"AcDbTestLine", L"TESTLINE",
                QVDB::kDHL_1015, QVDB::kMRelease0, 0, 387);
      newQVRxClass(L"QvTestProtocol", nullptr, nullptr, 0, 0, 0, L"", L"", 0);
      return true;
    }();
    (void)registered;
  }
  // The extensions are members of the fixture and die with it, but the classes live on. Without
  // this step they would keep dangling pointers. Deleting an extension that was not added does
  // nothing.
  void TearDown() override {
    QVRxClass* protocol = dwgClassMapDesc(L"QvTestProtocol");
    TestEntity::desc()->delX(protocol);
    TestLine::desc()->delX(protocol);
  }
  TestLine line;
  TestEntity entity;
  Protocol onEntity, onLine;
};

TEST_F(ClassPattern, ObjectAnswersItsOwnClass) {
  EXPECT_EQ(line.isA(), dwgClassMapDesc(TestLine::kType));
  EXPECT_EQ(line.queryX(TestLine::desc()), &line);
  // Every class up the chain answers with the object itself.
  EXPECT_EQ(line.queryX(TestEntity::desc()), &line);
  // Queries go from derived to base only, so an entity does not answer for the class derived from
  // it.
  EXPECT_EQ(entity.queryX(TestLine::desc()), nullptr);
  EXPECT_EQ(entity.queryX(TestEntity::desc()), &entity);
  EXPECT_TRUE(line.isKindOf(TestEntity::desc()));
  EXPECT_FALSE(entity.isKindOf(TestLine::desc()));
  std::unique_ptr<QVRxObject> made(TestLine::desc()->create());
  EXPECT_NE(dynamic_cast<TestLine*>(made.get()), nullptr);
}

TEST_F(ClassPattern, NearestExtensionWins) {
  QVRxClass* protocol = dwgClassMapDesc(L"QvTestProtocol");
  TestEntity::desc()->addX(protocol, &onEntity);
  // TestLine has no extension of its own yet, so the query falls through to TestEntity and finds
  // the one there.
  EXPECT_EQ(line.queryX(protocol), &onEntity);
  EXPECT_EQ(entity.queryX(protocol), &onEntity);
  TestLine::desc()->addX(protocol, &onLine);
  EXPECT_EQ(line.queryX(protocol), &onLine);
  EXPECT_EQ(entity.queryX(protocol), &onEntity);
  EXPECT_EQ(line.queryX(nullptr), nullptr);
}

// An extension filed on the description found by name has no effect on the object, because queryX
// asks only the descriptions that desc() returns.
TEST_F(ClassPattern, OnlyTheDescriptionThatDescGivesCounts) {
  QVRxClass* protocol = dwgClassMapDesc(L"QvTestProtocol");
  QVRxClass* nameCopy = dwgClassMapDesc(L"AcDbTestLine");
  ASSERT_NE(nameCopy, TestLine::desc());
  EXPECT_EQ(line.queryX(nameCopy), nullptr);
  nameCopy->addX(protocol, &onLine);
  EXPECT_EQ(line.queryX(protocol), nullptr);
  // TearDown cleans only the descriptions given by desc(), so this one has to be cleaned here
  // before onLine is destroyed.
  nameCopy->delX(protocol);
}

// Made overrides neither isA nor queryX, so it has no description and the base class answers with
// null. copyFrom throws even when source and target are the same object.
TEST(RxObject, BareObjectHasNoClass) {
  Made object;
  EXPECT_EQ(QVRxObject::desc(), nullptr);
  EXPECT_EQ(object.isA(), nullptr);
  EXPECT_EQ(object.queryX(nullptr), nullptr);
  QVRxClass cls;
  EXPECT_EQ(object.queryX(&cls), nullptr);
  EXPECT_FALSE(object.isKindOf(&cls));
  EXPECT_EQ(thrownText([&] { object.copyFrom(&object); }), "eNotApplicable");
}

}  // namespace
