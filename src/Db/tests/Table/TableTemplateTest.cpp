// The table template: start-up leaves its class out; registered by the test,
// it is a table content under a class of its own.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbTableTemplate.h>

#include "Table/DbTableContentImpl.h"
#include "support/DatabaseObjects.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The template's class is registered for the length of one test only, on top of the classes that
// the base fixture sets up.
class TableTemplate : public qvtest::DatabaseObjects {
 protected:
  void SetUp() override {
    // The base has to run first: it registers the table content class, which is the parent of the
    // template's class.
    DatabaseObjects::SetUp();
    ASSERT_EQ(QVDbTableTemplate::desc(), nullptr) << "start-up registers no template";
    QVDbTableTemplate::rxInit();
  }
  // Taking the class out again restores the state that SetUp() asserts. Without it, desc() would
  // no longer be null when the next test starts.
  void TearDown() override { QVDbTableTemplate::rxUninit(); }
};

TEST_F(TableTemplate, ItsClassIsATableContentOfItsOwn) {
  QVRxClass* cls = QVDbTableTemplate::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), L"AcDbTableTemplate");
  EXPECT_EQ(cls->dxfName(), L"TABLETEMPLATE");
  EXPECT_EQ(cls->appName(), L"ObjectDBX Classes");
  EXPECT_EQ(cls->myParent(), QVDbTableContent::desc());
  EXPECT_EQ(cls->proxyFlags(), 1152);
  QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
  // The version comes back in two parts: the return value, and the maintenance number written
  // through the pointer. Starting from kMRelease0 shows that the call really writes it.
  EXPECT_EQ(cls->getClassVersion(&maintenance), 25);
  EXPECT_EQ(maintenance, 21);
  // create() returns a bare pointer that the caller must own, so it goes straight into a
  // unique_ptr; the cast below only borrows it.
  std::unique_ptr<QVRxObject> made(cls->create());
  auto* madeTemplate = dynamic_cast<QVDbTableTemplate*>(made.get());
  ASSERT_NE(madeTemplate, nullptr);
  EXPECT_NE(QVDbTableContentImpl::getImpl(madeTemplate), nullptr) << "a table content implementation";

  QVDbTableTemplate tableTemplate;
  EXPECT_EQ(tableTemplate.isA(), cls);
  EXPECT_TRUE(tableTemplate.isKindOf(QVDbTableContent::desc()));
  EXPECT_EQ(tableTemplate.queryX(cls), &tableTemplate);
  QVDbTableContent content;
  // Two yes-or-no answers are compared, not two pointers: the template must treat its parent's
  // class as a plain table content does, whichever answer that is.
  EXPECT_EQ(tableTemplate.queryX(QVDbTableContent::desc()) == &tableTemplate,
            content.queryX(QVDbTableContent::desc()) == &content)
      << "the table content's own answer";
  EXPECT_EQ(tableTemplate.queryX(QVDbObject::desc()) == &tableTemplate,
            content.queryX(QVDbObject::desc()) == &content);
}

TEST_F(TableTemplate, ItsContentIsThatOfATableContent) {
  auto* tableTemplate = add(new QVDbTableTemplate);
  tableTemplate->setSize(2, 3);
  ASSERT_EQ(tableTemplate->setRowHeight(1, 4.5), QVDB::eOk);
  // Rows and columns count from zero, so (1, 2) is the last cell of a table of 2 rows and 3
  // columns.
  tableTemplate->setValue(1, 2, QVValue(L"cell"));
  QVDbTableTemplate* fromDwg = nullptr;
  QVDbTableTemplate* fromDxf = nullptr;
  // The template is written and read in both formats, and each pointer receives one copy. The loop
  // holds both copies to the same values.
  readBack(tableTemplate, "100 String AcDbLinkedData", fromDwg, fromDxf);
  for (QVDbTableTemplate* back : {fromDwg, fromDxf}) {
    EXPECT_EQ(back->numRows(), 2);
    EXPECT_EQ(back->numColumns(), 3);
    EXPECT_EQ(back->rowHeight(1), 4.5);
    EXPECT_EQ(back->getText(1, 2, 0), QVDB::String(L"cell"));
  }

  // The second constructor adopts the implementation it is given.
  auto* impl = new QVDbTableContentImpl;
  QVDbTableTemplate adopted(impl);
  EXPECT_EQ(QVDbTableContentImpl::getImpl(&adopted), impl);
}

}  // namespace
