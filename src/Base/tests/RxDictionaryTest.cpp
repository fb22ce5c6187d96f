/*
 * Checks a dictionary from wide string keys to object pointers. Putting and removing hand back the
 * pointer that was there before, and walk() reads the content through an iterator in key order.
 * Entries mostly live on the test's stack, so the dictionary must not delete them. Further tests
 * cover the ids given to entries, assignment, and the runtime class that creates dictionaries.
 */
#include <QV/Base/RxDictionary.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Base/RxDictionaryIterator.h>

#include <QvLogCapture.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Entries carry no data; the tests tell them apart by address.
class Entry : public QVRxObject {};

using Walk = std::vector<std::pair<std::wstring, QVRxObject*>>;

Walk walk(QVRxDictionary& dictionary) {
  Walk out;
  // The caller owns the iterator, hence the unique_ptr.
  std::unique_ptr<QVRxDictionaryIterator> it(dictionary.newIterator(QVDB::kDictCollated));
  for (; !it->done(); it->next())
    out.emplace_back(it->key(), it->object());
  return out;
}

TEST(RxDictionary, WalksInCaseSensitiveKeyOrder) {
  QVRxDictionary dictionary;
  Entry x, y, z;
  EXPECT_EQ(dictionary.atPut(L"B", &x), nullptr);
  EXPECT_EQ(dictionary.atPut(L"a", &y), nullptr);
  EXPECT_EQ(dictionary.atPut(L"A", &z), nullptr);
  EXPECT_EQ(dictionary.numEntries(), 3u);
  // Order follows character codes: A is 65, B is 66 and a is 97. Ignoring case would have merged
  // "a" and "A" into one entry.
  EXPECT_EQ(walk(dictionary), (Walk{{L"A", &z}, {L"B", &x}, {L"a", &y}}));
  EXPECT_TRUE(dictionary.has(L"a"));
  EXPECT_FALSE(dictionary.has(L"b"));
  EXPECT_EQ(dictionary.at(L"a"), &y);
  EXPECT_EQ(dictionary.at(L"b"), nullptr);
}

TEST(RxDictionary, PutOfAKnownKeyReplacesAndReturnsThePrevious) {
  QVRxDictionary dictionary;
  Entry first, second;
  dictionary.atPut(L"key", &first);
  EXPECT_EQ(dictionary.atPut(L"key", &second), &first);
  EXPECT_EQ(dictionary.numEntries(), 1u);
  EXPECT_EQ(dictionary.at(L"key"), &second);
  // Null is a value like others: the key stays. A nullptr from at() therefore does not tell a
  // missing key from a null object, while has() does.
  EXPECT_EQ(dictionary.atPut(L"key", nullptr), &second);
  EXPECT_TRUE(dictionary.has(L"key"));
  EXPECT_EQ(dictionary.at(L"key"), nullptr);
}

TEST(RxDictionary, KeysAreCopied) {
  QVRxDictionary dictionary;
  Entry entry;
  wchar_t key[] = L"abc";
  dictionary.atPut(key, &entry);
  // If the dictionary had kept the caller's pointer, its key would now read "xbc".
  key[0] = L'x';
  EXPECT_TRUE(dictionary.has(L"abc"));
  EXPECT_FALSE(dictionary.has(L"xbc"));
}

TEST(RxDictionary, RemoveGivesTheObjectBackWithoutDeletingIt) {
  QVRxDictionary dictionary;
  auto entry = std::make_unique<Entry>();
  dictionary.atPut(L"k", entry.get());
  EXPECT_EQ(dictionary.remove(L"absent"), nullptr);
  EXPECT_EQ(dictionary.numEntries(), 1u);
  // The unique_ptr still owns the entry, so a dictionary that deleted it here would lead to a
  // second delete at the end of the test.
  EXPECT_EQ(dictionary.remove(L"k"), entry.get());
  EXPECT_EQ(dictionary.numEntries(), 0u);
  EXPECT_FALSE(dictionary.has(L"k"));
  EXPECT_EQ(dictionary.remove(L"k"), nullptr);
}

TEST(RxDictionary, NullKeyIsTheEmptyKey) {
  QVRxDictionary dictionary;
  Entry entry;
  // The null key is stored as the empty string, so the entry can be found under either.
  EXPECT_EQ(dictionary.atPut(nullptr, &entry), nullptr);
  EXPECT_TRUE(dictionary.has(L""));
  EXPECT_EQ(dictionary.at(nullptr), &entry);
  EXPECT_EQ(dictionary.remove(nullptr), &entry);
  EXPECT_FALSE(dictionary.has(nullptr));
}

TEST(RxDictionary, IteratorOverAnEmptyDictionaryIsDoneAtOnce) {
  QVRxDictionary dictionary;
  std::unique_ptr<QVRxDictionaryIterator> it(dictionary.newIterator(QVDB::kDictCollated));
  EXPECT_TRUE(it->done());
  EXPECT_EQ(it->key(), nullptr);
  EXPECT_EQ(it->object(), nullptr);
  EXPECT_FALSE(it->next());
  EXPECT_TRUE(it->done());
}

TEST(RxDictionary, IteratorStopsAtTheEnd) {
  QVRxDictionary dictionary;
  Entry entry;
  dictionary.atPut(L"only", &entry);
  std::unique_ptr<QVRxDictionaryIterator> it(dictionary.newIterator(QVDB::kDictCollated));
  EXPECT_STREQ(it->key(), L"only");
  // next() tells whether it moved, not whether an entry follows: the step from the last entry to
  // the end still gives true, and the one after it false. Loops therefore have to test done().
  EXPECT_TRUE(it->next());
  EXPECT_TRUE(it->done());
  EXPECT_FALSE(it->next());
  EXPECT_EQ(it->key(), nullptr);
}

TEST(RxDictionary, OtherWalksAreNotImplemented) {
  QVRxDictionary dictionary;
  for (int type : {0, 2}) {
    qvtest::clearLoggedLines();
    try {
      // The delete takes care of an iterator that is returned against expectation.
      delete dictionary.newIterator(QVDB::DictIterType(type));
      FAIL() << type;
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "The method or operation 'newIterator' is not implemented.");
    }
    ASSERT_EQ(qvtest::loggedLines("dev").size(), 1u);
  }
}

// Ids count from 1 and may exceed the number of entries: "z" gets 1, "y" 2 and "x" 3, and "y"
// returns as 4 after its removal.
TEST(RxDictionary, IdsNumberEntriesInTheOrderTheyCame) {
  QVRxDictionary dictionary;
  Entry a, b, c;
  unsigned id = 0;
  EXPECT_EQ(dictionary.atPut(L"z", &a, &id), nullptr);
  EXPECT_EQ(id, 1u);
  EXPECT_EQ(dictionary.atPut(L"y", &b, &id), nullptr);
  EXPECT_EQ(id, 2u);
  // A known entry keeps its place.
  EXPECT_EQ(dictionary.atPut(L"z", &c, &id), &a);
  EXPECT_EQ(id, 1u);
  // An entry put without an id gets its place when first put with one.
  dictionary.atPut(L"x", &a);
  EXPECT_EQ(dictionary.atPut(L"x", &b, &id), &a);
  EXPECT_EQ(id, 3u);
  // The sequence is never shortened: a removed key comes back at a new place.
  dictionary.remove(L"y");
  EXPECT_EQ(dictionary.atPut(L"y", &b, &id), nullptr);
  EXPECT_EQ(id, 4u);
  // A null id pointer is accepted like a missing one; the entries left are "z", "x", "y" and "w".
  EXPECT_EQ(dictionary.atPut(L"w", &b, nullptr), nullptr);
  EXPECT_EQ(dictionary.numEntries(), 4u);
}

TEST(RxDictionary, AssignmentCopiesKeysAndSharesObjects) {
  QVRxDictionary source, target;
  Entry a, b, old;
  source.atPut(L"a", &a);
  source.atPut(L"b", &b);
  target.atPut(L"old", &old);
  target = source;
  // Assignment replaces the target's content, so "old" is gone.
  EXPECT_EQ(walk(target), (Walk{{L"a", &a}, {L"b", &b}}));
  // Removing from the source leaves the target's entry, so the keys are separate while both point
  // at the same objects.
  source.remove(L"a");
  EXPECT_EQ(target.at(L"a"), &a);
  const QVRxDictionary& same = target;
  // Clearing the target before copying would lose both entries in this self-assignment.
  target = same;
  EXPECT_EQ(target.numEntries(), 2u);
  // If the target deleted its objects, those shared with the source, here on the stack, would be
  // destroyed.
  EXPECT_FALSE(target.deletesObjects());
}

TEST(RxDictionary, RuntimeClass) {
  // The class is shared by the process and may already have been registered.
  if (QVRxDictionary::desc() == nullptr)
    QVRxDictionary::rxInit();
  QVRxClass* cls = QVRxDictionary::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(dwgClassMapDesc(L"QVRxDictionary"), cls);
  EXPECT_EQ(cls->myParent(), nullptr);
  EXPECT_FALSE(hasClass(cls));
  // Unlike the abstract drawable, this class can be created by its runtime class; the caller owns
  // the result.
  std::unique_ptr<QVRxObject> made(cls->create());
  auto* dictionary = dynamic_cast<QVRxDictionary*>(made.get());
  ASSERT_NE(dictionary, nullptr);
  EXPECT_EQ(dictionary->numEntries(), 0u);
  EXPECT_EQ(dictionary->isA(), cls);
  EXPECT_EQ(dictionary->queryX(cls), dictionary);
  EXPECT_TRUE(dictionary->isKindOf(cls));
  EXPECT_THROW(dictionary->copyFrom(dictionary), std::logic_error);
}

}  // namespace
