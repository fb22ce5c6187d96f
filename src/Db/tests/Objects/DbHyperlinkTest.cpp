// Hyperlinks: the value, the collection, the "PE_URL" items and the
// protocol extension that reads them from objects.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbEntityHyperlinkPE.h>
#include <QV/Db/DbHyperlinkCollection.h>
#include <QV/Db/ResBufHelper.h>

#include "Objects/DbEntityHyperlinkPEImpl.h"
#include "Objects/DbHyperlinkCollectionImpl.h"
#include "Objects/DbHyperlinkImpl.h"
#include "support/FakeSymbolTables.h"
#include "support/TestObjects.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::ChainBuilder;
using qvtest::describeChain;
using Lines = std::vector<std::string>;

// Turns a missing exception into a text of its own, so that a failed comparison shows what
// happened. Exceptions not derived from std::exception pass through.
std::string thrownText(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

// Cuts each wide character down to a char, which is right for the plain ASCII texts used here.
std::string narrow(const QVDB::String& text) { return std::string(text.begin(), text.end()); }

// "name|description|sub-location|flags" per hyperlink.
Lines linksOf(const QVDbHyperlinkCollection& collection) {
  Lines lines;
  for (int i = 0; i < collection.count(); ++i) {
    const QVDbHyperlink* link = collection.item(i);
    lines.push_back(narrow(link->name()) + "|" + narrow(link->description()) + "|" + narrow(link->subLocation()) +
                    "|" + std::to_string(link->flags()));
  }
  return lines;
}

TEST(Hyperlink, DisplayString) {
  // A description is shown alone and hides the rest. Without one the text is the name, followed by
  // " - " and the sub-location if there is one.
  EXPECT_EQ(QVDbHyperlinkImpl(L"N", L"", L"").getDisplayString(), L"N");
  EXPECT_EQ(QVDbHyperlinkImpl(L"N", L"", L"S").getDisplayString(), L"N - S");
  EXPECT_EQ(QVDbHyperlinkImpl(L"N", L"D", L"S").getDisplayString(), L"D");
  QVDbHyperlinkImpl link(L"N", L"D", L"S");
  EXPECT_EQ(link.flags(), 0);
  link.setFlags(5);
  // Changing the name must leave the flags as they are.
  link.setName(L"M");
  EXPECT_EQ(link.flags(), 5);
  EXPECT_EQ(link.name(), L"M");
  EXPECT_EQ(thrownText([&] { link.getNestedLevel(); }), "The method or operation 'getNestedLevel' is not implemented.");
  EXPECT_EQ(thrownText([&] { link.isOutermostContainer(); }),
            "The method or operation 'isOutermostContainer' is not implemented.");
}

TEST(HyperlinkCollection, AddAndRemove) {
  QVDbHyperlinkCollectionImpl links;
  // Removing from an empty collection does nothing, whichever end or index is named.
  links.removeHead();
  links.removeTail();
  links.removeAt(0);
  EXPECT_EQ(links.count(), 0);
  EXPECT_EQ(links.item(0), nullptr);
  // B, then B C, then A B C. Index 3 equals the count and appends D; 5 and -1 are out of range and
  // ignored; index 1 then puts A2 between A and B.
  links.addHead(L"B", L"", L"");
  links.addTail(L"C", L"", L"");
  links.addHead(L"A", L"", L"");
  links.addAt(3, L"D", L"", L"");
  links.addAt(5, L"X", L"", L"");
  links.addAt(-1, L"X", L"", L"");
  links.addAt(1, L"A2", L"d", L"s");
  EXPECT_EQ(linksOf(links), (Lines{"A|||0", "A2|d|s|0", "B|||0", "C|||0", "D|||0"}));
  // Takes out A2. The indexes 9 and -1 are ignored, then head and tail drop A and D, leaving B and
  // C.
  links.removeAt(1);
  links.removeAt(9);
  links.removeAt(-1);
  links.removeHead();
  links.removeTail();
  EXPECT_EQ(linksOf(links), (Lines{"B|||0", "C|||0"}));
  // Here an index equal to the count is out of range, although addAt accepts it.
  EXPECT_EQ(links.item(2), nullptr);
  EXPECT_EQ(links.item(-1), nullptr);
  // The overload that takes a hyperlink object throws, unlike the one that takes three texts.
  EXPECT_EQ(thrownText([&] { links.addAt(0, links.item(0)); }), "The method or operation 'addAt' is not implemented.");
}

// The "PE_URL" items of a chain, read hyperlink by hyperlink.
Lines readAll(ChainBuilder& chain) {
  Lines lines;
  resbuf* rb = chain.chain();
  // readNextUrl takes rb by reference and moves it on. It must do so even when it returns false,
  // or this loop would not end; such a step adds no line.
  while (rb != nullptr) {
    QVDB::String name;
    QVDB::String description;
    QVDB::String subLocation;
    int flags = 0;
    if (xdata::readNextUrl(rb, name, description, subLocation, flags))
      lines.push_back(narrow(name) + "|" + narrow(description) + "|" + narrow(subLocation) + "|" +
                      std::to_string(flags));
  }
  return lines;
}

TEST(HyperlinkItems, ReadNextUrl) {
  {
    // A name without braces is a complete hyperlink, so the next 1000 item starts another one.
    ChainBuilder chain;
    chain.text(1000, L"A").text(1000, L"B");
    EXPECT_EQ(readAll(chain), (Lines{"A|||0", "B|||0"}));
  }
  {
    ChainBuilder chain;
    // The 1002 braces hold the description first, then the sub-location.
    chain.text(1000, L"A").text(1002, L"{").text(1000, L"D").text(1000, L"S").text(1002, L"}").text(1000, L"B");
    EXPECT_EQ(readAll(chain), (Lines{"A|D|S|0", "B|||0"}));
  }
  {
    ChainBuilder chain;
    // With the closing brace missing the whole hyperlink is dropped, its name included.
    chain.text(1000, L"A").text(1002, L"{").text(1000, L"D");
    EXPECT_EQ(readAll(chain), Lines{});
  }
  {
    // Flags in a block of their own; the hyperlink after them is read too.
    ChainBuilder chain;
    // The outer block holds one text, so the sub-location stays empty, and the inner block holds
    // the flags as a 1071 item: "A|D||3". Both blocks must be closed before B can count as a new
    // name.
    chain.text(1000, L"A")
        .text(1002, L"{")
        .text(1000, L"D")
        .text(1002, L"{")
        .int32(1071, 3)
        .text(1002, L"}")
        .text(1002, L"}")
        .text(1000, L"B")
        .text(1002, L"{")
        .text(1000, L"E")
        .text(1002, L"{")
        .int32(1071, 1)
        .text(1002, L"}")
        .text(1002, L"}");
    EXPECT_EQ(readAll(chain), (Lines{"A|D||3", "B|E||1"}));
  }
  {
    ChainBuilder chain;
    // An item that is not a name comes first, and the name after it is not picked up either.
    chain.int16(1070, 1).text(1000, L"A");
    EXPECT_EQ(readAll(chain), Lines{});
  }
  resbuf* none = nullptr;
  QVDB::String n, d, s;
  int f = 0;
  EXPECT_FALSE(xdata::readNextUrl(none, n, d, s, f));
}

TEST(HyperlinkItems, AddNextUrl) {
  resbuf* head = newRb(1001);
  ResBufHelper::setString(head, QVDB::String(L"PE_URL"));
  resbuf* tail = head;
  // Without a description no brace block is written, so the sub-location is lost, and the flags 7
  // leave no item either.
  QVDbHyperlinkImpl plain(L"http://a", L"", L"ignored without a description");
  plain.setFlags(7);
  xdata::addNextUrl(tail, &plain);
  QVDbHyperlinkImpl full(L"http://b", L"B", L"part");
  xdata::addNextUrl(tail, &full);
  QVDbHyperlinkImpl noPart(L"http://c", L"C", L"");
  xdata::addNextUrl(tail, &noPart);
  EXPECT_EQ(describeChain(head), (Lines{"1001 PE_URL", "1000 http://a", "1000 http://b", "1002 {", "1000 B",
                                        "1000 part", "1002 }", "1000 http://c", "1002 {", "1000 C", "1002 }"}));
  // Each call must leave tail on the last item, because the next call appends there.
  EXPECT_EQ(tail, ResBufHelper::findLast(head));
  // Frees the whole chain, with the items added through tail.
  relRb(head);
}

class HyperlinkExtension : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    // The class descriptors are static and outlive a single test, so they are set up just once per
    // process.
    if (QVDbHyperlinkCollection::desc() == nullptr)
      QVDbHyperlinkCollection::rxInit();
    if (QVDbEntityHyperlinkPE::desc() == nullptr)
      QVDbEntityHyperlinkPE::rxInit();
    // Extended data belongs to a registered application name, so this must happen before
    // objectWith sets "PE_URL" data.
    tables.addRegApp(db, QVDB::String(L"PE_URL"));
  }
  // The object belongs to the database afterwards, so tests don't delete it. A null chain gives an
  // object without extended data. The checks are EXPECT because ASSERT needs a function that
  // returns void.
  qvtest::TestObject* objectWith(ChainBuilder* chain) {
    auto* o = new qvtest::TestObject;
    QVDbObjectId id;
    EXPECT_EQ(db.addAcDbObject(id, o), QVDB::eOk);
    if (chain != nullptr) {
      EXPECT_EQ(o->setXData(chain->chain()), QVDB::eOk);
    }
    return o;
  }
  QVDbEntityHyperlinkPEImpl& pe = QVDbEntityHyperlinkPEImpl::instance();
  // Declared before db and so destroyed after it.
  qvtest::FakeSymbolTables tables;
  QVDbDatabase db{false, false};
};

TEST_F(HyperlinkExtension, CollectionOfAnObject) {
  ChainBuilder chain;
  chain.app(L"PE_URL").text(1000, L"A").text(1002, L"{").text(1000, L"D").text(1000, L"S").text(1002, L"}");
  chain.text(1000, L"B");
  qvtest::TestObject* object = objectWith(&chain);
  QVDbHyperlinkCollection* result = nullptr;
  ASSERT_EQ(pe.getHyperlinkCollection(object, result, false, false), QVDB::eOk);
  // The call allocates the collection and the caller has to delete it.
  std::unique_ptr<QVDbHyperlinkCollection> owned(result);
  EXPECT_EQ(linksOf(*result), (Lines{"A|D|S|0", "B|||0"}));
  // The implementation object reports the public class, not one of its own.
  EXPECT_EQ(result->isA(), QVDbHyperlinkCollection::desc());

  QVDbHyperlinkCollection* first = nullptr;
  // With true as third argument reading stops after the first hyperlink, so B is left out.
  ASSERT_EQ(pe.getHyperlinkCollectionEx(object, first, true, false), QVDB::eOk);
  std::unique_ptr<QVDbHyperlinkCollection> ownedFirst(first);
  EXPECT_EQ(linksOf(*first), (Lines{"A|D|S|0"}));

  // No "PE_URL" data: an empty collection, not null.
  QVDbHyperlinkCollection* empty = nullptr;
  ASSERT_EQ(pe.getHyperlinkCollection(objectWith(nullptr), empty, false, false), QVDB::eOk);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->count(), 0);
  delete empty;
  QVDbHyperlinkCollection* ofNull = nullptr;
  // The cast picks the object overload, since a bare nullptr would fit the path overload too. A
  // null object gives an empty collection, not an error.
  ASSERT_EQ(pe.getHyperlinkCollection(static_cast<QVDbObject*>(nullptr), ofNull, false, false), QVDB::eOk);
  EXPECT_EQ(ofNull->count(), 0);
  delete ofNull;
}

TEST_F(HyperlinkExtension, CollectionOfAPath) {
  ChainBuilder a;
  a.app(L"PE_URL").text(1000, L"A1").text(1000, L"A2");
  ChainBuilder b;
  b.app(L"PE_URL").text(1000, L"B1");
  QVArray<QVDbObjectId> ids;
  // An object without hyperlinks in the path is passed over, and the others add theirs in path
  // order.
  ids.push_back(objectWith(nullptr)->objectId());
  ids.push_back(objectWith(&a)->objectId());
  ids.push_back(objectWith(&b)->objectId());
  const QVArray<QVDbObjectId>* path = &ids;
  QVDbHyperlinkCollection* all = nullptr;
  ASSERT_EQ(pe.getHyperlinkCollection(path, all, false, false), QVDB::eOk);
  EXPECT_EQ(linksOf(*all), (Lines{"A1|||0", "A2|||0", "B1|||0"}));
  delete all;
  QVDbHyperlinkCollection* one = nullptr;
  // The stop counts for the whole path, not per object: A1 is returned, without B1.
  ASSERT_EQ(pe.getHyperlinkCollection(path, one, true, false), QVDB::eOk);
  EXPECT_EQ(linksOf(*one), (Lines{"A1|||0"}));
  delete one;

  // A null id makes the call throw, even though the objects before it can be read, and the result
  // pointer is left unset.
  ids.push_back(QVDbObjectId());
  QVDbHyperlinkCollection* untouched = nullptr;
  EXPECT_EQ(thrownText([&] { pe.getHyperlinkCollection(path, untouched, false, false); }), "File needs recovery.");
  EXPECT_EQ(untouched, nullptr);
}

TEST_F(HyperlinkExtension, RegistrationAndUnimplementedOperations) {
  ASSERT_NE(QVDbEntityHyperlinkPE::desc(), nullptr);
  EXPECT_EQ(QVDbEntityHyperlinkPE::desc()->name(), L"AcDbEntityHyperlinkPE");
  EXPECT_EQ(QVDbHyperlinkCollection::desc()->name(), L"AcDbHyperlinkCollection");
  // The extension answers for its public class with itself.
  EXPECT_EQ(pe.queryX(QVDbEntityHyperlinkPE::desc()), &pe);
  EXPECT_EQ(thrownText([] { QVDbEntityHyperlinkPE::pseudoConstructor(); }),
            "QVDbEntityHyperlinkPE::pseudoConstructor should be never called!");
  EXPECT_EQ(thrownText([] { QVDbHyperlinkCollection::pseudoConstructor(); }),
            "QVDbHyperlinkCollection::pseudoConstructor should be never called!");
  unsigned count = 0;
  bool has = false;
  // Typed null pointers select the overload, so both forms of each operation are checked. The
  // exception comes whatever the arguments are.
  const QVArray<QVDbObjectId>* path = nullptr;
  EXPECT_EQ(thrownText([&] { pe.getHyperlinkCount(path, count, false); }),
            "The method or operation 'getHyperlinkCount' is not implemented.");
  EXPECT_EQ(thrownText([&] { pe.getHyperlinkCount(static_cast<QVDbObject*>(nullptr), count, false); }),
            "The method or operation 'getHyperlinkCount' is not implemented.");
  EXPECT_EQ(thrownText([&] { pe.hasHyperlink(path, has, false); }),
            "The method or operation 'hasHyperlink' is not implemented.");
  EXPECT_EQ(thrownText([&] { pe.hasHyperlink(static_cast<QVDbObject*>(nullptr), has, false); }),
            "The method or operation 'hasHyperlink' is not implemented.");
  EXPECT_EQ(thrownText([&] { pe.setHyperlinkCollection(nullptr, nullptr); }),
            "The method or operation 'setHyperlinkCollection' is not implemented.");
}

}  // namespace
