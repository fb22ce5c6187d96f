// The items behind the tree's rows, straight over a locale's DOM document.
#include "support/EditorTest.h"
#include "support/Fixtures.h"
#include "support/Icons.h"

#include "TreeItem.h"

#include <QTest>

#include <memory>

using editortest::IconImage;
using editortest::ParseXml;

namespace {

// Folders and elements mixed in document order, with a description and a tag
// the editor does not know.
const char kLocaleXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<library displayName="Parts">
 <description>Whole library</description>
 <element displayName="e1" file="e1.frw"/>
 <folder displayName="f1">
  <description>first folder</description>
  <element displayName="inner" file="inner.m3d"/>
 </folder>
 <element displayName="e2" file="e2.tbl"/>
 <folder displayName="f2"/>
 <unknown displayName="x"/>
</library>
)";

// Rows come out as 0 f1, 1 f2, 2 e1, 3 e2, although the XML lists e1, f1, e2, f2: the item tree
// puts folders first and leaves out the description and the unknown tag. The tests below address
// items by these row numbers, so a change to kLocaleXml shifts them all.
struct LocaleFixture {
  LocaleFixture() : doc(ParseXml(QString::fromUtf8(kLocaleXml))), root(new TreeItemRoot()) {
    root->addLocal(doc, QStringLiteral("ru_RU"));
  }
  ITreeItem* locale() { return root->child(0); }
  ITreeItem* at(int row) { return locale()->child(row); }

  // A QDomDocument is a handle to a shared tree. What the items write into the locale's document
  // therefore shows up here, and the tests check the DOM through this member.
  QDomDocument doc;
  std::unique_ptr<TreeItemRoot> root;
};

// Reads the rows as the tree shows them, through column 0, so a wrong row count or a wrong order
// both show up in one comparison.
QStringList Names(ITreeItem* item) {
  QStringList names;
  for (int i = 0; i < item->childCount(); ++i)
    names.append(item->child(i)->getData(0, Qt::DisplayRole).toString());
  return names;
}

// Lists the element children in document order, including those that get no row. A child without
// the attribute gives an empty text, so the untouched fixture reads "", "e1", "f1", "e2", "f2",
// "x", where the first entry is the description.
QStringList DomNames(const QDomElement& element) {
  QStringList names;
  for (QDomElement child = element.firstChildElement(); !child.isNull();
       child = child.nextSiblingElement()) {
    names.append(child.attribute(QStringLiteral("displayName")));
  }
  return names;
}

}  // namespace

// Qt Test runs each private slot as one test, in the order of declaration. A slot ending in _data
// is not a test itself; it fills the table for the slot of the same name, which then runs once per
// table row.
class TreeItemTests : public QObject {
  Q_OBJECT

 private slots:
  void LocaleGetsLibraryElementWhenDocumentIsBlank();
  void NullDocumentIsSharedWithWhatTheItemHandsOut();
  void FoldersComeBeforeElementsInDocumentOrder();
  void RolesOfEachKind_data();
  void RolesOfEachKind();
  void XmlRoleIsTheSubtreeInUtf8WithoutDeclaration();
  void ElementIconFollowsExactExtension_data();
  void ElementIconFollowsExactExtension();
  void GreyMarkFadesFoldersAndElementsButNotLocales();
  void DescriptionIsCreatedThenReplaced();
  void DescriptionTextIsAppendedWhenFirstChildIsNoText();
  void EditRoleRenamesOnlyInColumnZero();
  void ElementRoleSetsFileName();
  void RemovingRowsRenumbersAndDropsDomElements();
  void RemovingRowsOutsideTheListChangesNothing();
  void AddedChildIsAnEmptyDomElementAtTheEnd();
  void AdoptedItemKeepsItsElementAndComesLast();
  void CreateItemKnowsOnlyFoldersAndElements();
  void SetDomNodeReplacesInPlace();
  void ElementsRefuseStructuralRequests();
  void RootKeepsOneLocalePerName();
  void FirstElementRowFollowsFolders();
};

EDITOR_TEST_CLASS(TreeItemTests)

void TreeItemTests::LocaleGetsLibraryElementWhenDocumentIsBlank() {
  QDomDocument blank;
  // Parsing fails, yet the call gives the handle a tree of its own. Without it the handle would be
  // null, and copies of a null document share nothing, so the library element made by the item
  // could not be seen through blank.
  blank.setContent(QString());  // a document without any element
  TreeItemRoot root;
  QVERIFY(root.addLocal(blank, QStringLiteral("ru_RU")));
  QCOMPARE(blank.documentElement().tagName(), QStringLiteral("library"));
  // The locale name is a prefix to the library's display name. With no name set, the prefix and
  // its trailing space remain.
  QCOMPARE(root.child(0)->getData(0, Qt::DisplayRole).toString(), QStringLiteral("(ru_RU) "));
  QCOMPARE(root.child(0)->childCount(), 0);
}

void TreeItemTests::NullDocumentIsSharedWithWhatTheItemHandsOut() {
  TreeItemRoot root;
  // The caller keeps no handle to this null document. The rename below can be seen solely through
  // the document that getLocalDocs hands back, which proves that the item edits the one it gives
  // out.
  root.addLocal(QDomDocument(), QStringLiteral("en"));
  root.child(0)->setData(0, Qt::EditRole, QStringLiteral("Named"));
  QMap<QString, QDomDocument> docs;
  root.getLocalDocs(docs);
  QCOMPARE(docs.value(QStringLiteral("en")).documentElement().attribute(QStringLiteral("displayName")),
           QStringLiteral("Named"));
}

void TreeItemTests::FoldersComeBeforeElementsInDocumentOrder() {
  LocaleFixture f;
  QCOMPARE(Names(f.locale()), QStringList({"f1", "f2", "e1", "e2"}));
  // The row an item reports has to match its place in the parent's list after the folders were
  // moved ahead, not its place in the document.
  for (int row = 0; row < 4; ++row) {
    QCOMPARE(f.at(row)->row(), row);
    QCOMPARE(f.at(row)->parent(), f.locale());
  }
  QCOMPARE(f.locale()->parent(), static_cast<ITreeItem*>(f.root.get()));
  QCOMPARE(Names(f.at(0)), QStringList({"inner"}));
}

void TreeItemTests::RolesOfEachKind_data() {
  QTest::addColumn<int>("row");  // -1: the locale itself
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("role");
  QTest::addColumn<QVariant>("expected");

  // An invalid variant means that the item gives no answer for that role and column. The case
  // "folder without description" expects something else: a valid variant that holds an empty text.
  const QVariant none;
  const struct {
    const char* name;
    int row, column, role;
    QVariant expected;
  } cases[] = {
      {"locale display", -1, 0, Qt::DisplayRole, QStringLiteral("(ru_RU) Parts")},
      {"locale edit", -1, 0, Qt::EditRole, QStringLiteral("Parts")},
      {"locale name", -1, 0, ItemRole::LocaleName, QStringLiteral("ru_RU")},
      {"locale name not in column 1", -1, 1, ItemRole::LocaleName, none},
      {"locale display not in column 1", -1, 1, Qt::DisplayRole, none},
      {"locale description", -1, 0, ItemRole::Description, QStringLiteral("Whole library")},
      {"locale description in column 1", -1, 1, ItemRole::Description,
       QStringLiteral("Whole library")},
      {"locale has no file", -1, 0, ItemRole::FileName, none},
      {"folder display", 0, 0, Qt::DisplayRole, QStringLiteral("f1")},
      {"folder edit", 0, 0, Qt::EditRole, QStringLiteral("f1")},
      {"folder description", 0, 0, ItemRole::Description, QStringLiteral("first folder")},
      {"folder description in column 1", 0, 1, ItemRole::Description,
       QStringLiteral("first folder")},
      {"folder without description", 1, 0, ItemRole::Description, QString()},
      {"folder display not in column 1", 0, 1, Qt::DisplayRole, none},
      {"folder has no file", 0, 0, ItemRole::FileName, none},
      {"folder has no locale name", 0, 0, ItemRole::LocaleName, none},
      {"element display", 2, 0, Qt::DisplayRole, QStringLiteral("e1")},
      {"element edit", 2, 0, Qt::EditRole, QStringLiteral("e1")},
      {"element file in column 1", 2, 1, Qt::DisplayRole, QStringLiteral("e1.frw")},
      {"element file role", 2, 0, ItemRole::FileName, QStringLiteral("e1.frw")},
      {"element file role in column 1", 2, 1, ItemRole::FileName, QStringLiteral("e1.frw")},
      {"element no edit in column 1", 2, 1, Qt::EditRole, none},
      {"element no icon in column 1", 2, 1, Qt::DecorationRole, none},
      {"element grey mark is not read", 2, 0, ItemRole::Gray, none},
  };
  for (const auto& c : cases)
    QTest::newRow(c.name) << c.row << c.column << c.role << c.expected;
}

void TreeItemTests::RolesOfEachKind() {
  QFETCH(int, row);
  QFETCH(int, column);
  QFETCH(int, role);
  QFETCH(QVariant, expected);
  LocaleFixture f;
  // Row -1 selects the locale, since at() reaches just the locale's children.
  ITreeItem* item = row < 0 ? f.locale() : f.at(row);
  QCOMPARE(item->getData(column, role), expected);
}

void TreeItemTests::XmlRoleIsTheSubtreeInUtf8WithoutDeclaration() {
  LocaleFixture f;
  ITreeItem* folder = f.at(1);
  folder->setData(0, Qt::EditRole, QStringLiteral("Папка"));
  folder->setData(0, ItemRole::Description, QStringLiteral("d"));
  // The Cyrillic name is spelled out as UTF-8 bytes, two per letter, so the comparison does not
  // depend on how the compiler reads the source. The role is asked in column 1, where the display
  // name of a folder is not answered.
  QCOMPARE(folder->getData(1, ItemRole::Xml).toByteArray(),
           // Indented by its depth below the library.
           QByteArray(" <folder displayName=\"\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0\">\n"
                      "  <description>d</description>\n"
                      " </folder>\n"));
  QCOMPARE(f.at(2)->getData(0, ItemRole::Type).value<ItemType>(), it_elem);
  QCOMPARE(folder->getData(0, ItemRole::Type).value<ItemType>(), it_folder);
  QCOMPARE(f.locale()->getData(1, ItemRole::Type).value<ItemType>(), it_local);
}

// The extension is what follows the last dot, compared with case: "a.b.m3d" counts as m3d, while
// "part.M3D" is unknown. A name without a dot counts as a whole, so plain "frw" gets the fragment
// icon.
void TreeItemTests::ElementIconFollowsExactExtension_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("icon");
  const struct {
    const char* file;
    const char* icon;
  } cases[] = {
      {"part.m3d", "Part"},     {"part.M3D", "Unknown"}, {"a.b.m3d", "Part"},
      {"frw", "Fragment"},      {"x.frw", "Fragment"},   {"note.tdw", "Text"},
      {"t.tbl", "Table"},       {"unit.a3d", "Assembly"}, {"photo.png", "Unknown"},
      {"readme.txt", "Unknown"}, {"", "Unknown"},
  };
  for (const auto& c : cases) {
    // The file name doubles as the name of the table row, so the empty one needs a readable label.
    QTest::newRow(c.file[0] ? c.file : "no file")
        << QString::fromUtf8(c.file) << QStringLiteral(":/elementsIcons/%1.svg").arg(c.icon);
  }
}

void TreeItemTests::ElementIconFollowsExactExtension() {
  QFETCH(QString, file);
  QFETCH(QString, icon);
  LocaleFixture f;
  // The same element takes each file name in turn of the table, so the icon has to follow the
  // current file name and not the "e1.frw" that it was loaded with.
  f.at(2)->setData(0, ItemRole::FileName, file);
  const QImage shown = IconImage(qvariant_cast<QIcon>(f.at(2)->getData(0, Qt::DecorationRole)));
  // Two null images compare equal. Without this check a missing icon resource would let the next
  // comparison pass.
  QVERIFY(!shown.isNull());
  QCOMPARE(shown, IconImage(QIcon(icon)));
}

void TreeItemTests::GreyMarkFadesFoldersAndElementsButNotLocales() {
  LocaleFixture f;
  // The locale is in the list as the counterexample: it accepts the mark without any change to its
  // icon.
  for (ITreeItem* item : {f.at(0), f.at(2), f.locale()}) {
    const QImage before = IconImage(qvariant_cast<QIcon>(item->getData(0, Qt::DecorationRole)));
    item->setData(0, ItemRole::Gray, true);
    const QImage grey = IconImage(qvariant_cast<QIcon>(item->getData(0, Qt::DecorationRole)));
    const bool faded = item->getType() != it_local;
    // Compares two truth values, so the test also fails when the locale's icon gets fainter, not
    // just when a folder's fails to.
    QCOMPARE(editortest::MaxAlpha(grey) < editortest::MaxAlpha(before), faded);
    // The grey icon keeps at most a quarter of the opacity, with one step allowed for rounding. A
    // fully opaque icon of 255 may thus reach 64.75 at most.
    if (faded)
      QVERIFY(editortest::MaxAlpha(grey) <= 0.25 * editortest::MaxAlpha(before) + 1);
    const QPixmap greyPixmap =
        qvariant_cast<QIcon>(item->getData(0, Qt::DecorationRole)).pixmap(QSize(32, 32));
    // The icon also has to be faded when it is asked for a pixmap directly, and by the same amount
    // as in the picture from IconImage.
    QCOMPARE(editortest::MaxAlpha(greyPixmap.toImage().convertToFormat(QImage::Format_ARGB32)),
             editortest::MaxAlpha(grey));
    // Taking the mark away has to bring back exactly the first picture. Fading that piled up on an
    // already faded icon would fail here.
    item->setData(0, ItemRole::Gray, false);
    QCOMPARE(IconImage(qvariant_cast<QIcon>(item->getData(0, Qt::DecorationRole))), before);
  }
}

void TreeItemTests::DescriptionIsCreatedThenReplaced() {
  LocaleFixture f;
  ITreeItem* folder = f.at(1);  // f2 has no description
  folder->setData(1, ItemRole::Description, QStringLiteral("first"));
  QCOMPARE(folder->getData(0, ItemRole::Description).toString(), QStringLiteral("first"));
  folder->setData(0, ItemRole::Description, QStringLiteral("second"));
  const QDomElement node = folder->getDomNode();
  // The second write has to reuse the description element and replace its text node. Appending
  // instead would leave two elements, or one element with the two text nodes "first" and "second".
  QCOMPARE(node.elementsByTagName(QStringLiteral("description")).size(), 1);
  QCOMPARE(node.firstChildElement(QStringLiteral("description")).childNodes().size(), 1);
  QCOMPARE(folder->getData(0, ItemRole::Description).toString(), QStringLiteral("second"));
}

// Replacing applies to a leading text node. Here the description starts with a <b> element, which
// must survive, so the new text goes behind it and reading joins both: "bold" and " text" give
// "bold text".
void TreeItemTests::DescriptionTextIsAppendedWhenFirstChildIsNoText() {
  QDomDocument doc = ParseXml(QStringLiteral(
      "<library><element displayName=\"e\"><description><b>bold</b></description></element>"
      "</library>"));
  TreeItemRoot root;
  root.addLocal(doc, QStringLiteral("en"));
  ITreeItem* element = root.child(0)->child(0);
  element->setData(0, ItemRole::Description, QStringLiteral(" text"));
  QCOMPARE(element->getData(0, ItemRole::Description).toString(), QStringLiteral("bold text"));
}

void TreeItemTests::EditRoleRenamesOnlyInColumnZero() {
  LocaleFixture f;
  f.at(2)->setData(1, Qt::EditRole, QStringLiteral("ignored"));
  QCOMPARE(f.at(2)->getData(0, Qt::DisplayRole).toString(), QStringLiteral("e1"));
  f.at(2)->setData(0, Qt::EditRole, QStringLiteral("renamed"));
  QCOMPARE(f.at(2)->getDomNode().attribute(QStringLiteral("displayName")),
           QStringLiteral("renamed"));
  // Editing takes the bare library name and display adds the locale prefix. An editor that wrote
  // the displayed text back would store the prefix in the document.
  f.locale()->setData(0, Qt::EditRole, QStringLiteral("Library"));
  QCOMPARE(f.doc.documentElement().attribute(QStringLiteral("displayName")),
           QStringLiteral("Library"));
  QCOMPARE(f.locale()->getData(0, Qt::DisplayRole).toString(), QStringLiteral("(ru_RU) Library"));
}

void TreeItemTests::ElementRoleSetsFileName() {
  LocaleFixture f;
  // Unlike a rename, a file name is accepted in column 1, the column that shows it.
  f.at(3)->setData(1, ItemRole::FileName, QStringLiteral("other.tbl"));
  QCOMPARE(f.at(3)->getDomNode().attribute(QStringLiteral("file")), QStringLiteral("other.tbl"));
  // Folders have no file: the role changes nothing there.
  f.at(0)->setData(0, ItemRole::FileName, QStringLiteral("x"));
  QVERIFY(!f.at(0)->getDomNode().hasAttribute(QStringLiteral("file")));
}

void TreeItemTests::RemovingRowsRenumbersAndDropsDomElements() {
  LocaleFixture f;
  // The rows 1 and 2 are neighbours in the list but not in the document, where f1 and e2 stand
  // between e1 and f2. The DOM elements have to be removed item by item, not as one range.
  QVERIFY(f.locale()->remove(1, 2));  // f2 and e1
  QCOMPARE(Names(f.locale()), QStringList({"f1", "e2"}));
  QCOMPARE(f.at(0)->row(), 0);
  QCOMPARE(f.at(1)->row(), 1);
  // The description and the unknown tag have no rows and must stay in the document.
  QCOMPARE(DomNames(f.doc.documentElement()), QStringList({"", "f1", "e2", "x"}));
}

void TreeItemTests::RemovingRowsOutsideTheListChangesNothing() {
  LocaleFixture f;
  // Row 3 exists, but 3 + 2 goes past the four rows. The request is refused as a whole instead of
  // removing the part that fits.
  QVERIFY(!f.locale()->remove(3, 2));
  QVERIFY(!f.locale()->remove(-1, 1));
  // Removing no rows at a valid position counts as success.
  QVERIFY(f.locale()->remove(2, 0));
  QCOMPARE(Names(f.locale()), QStringList({"f1", "f2", "e1", "e2"}));
}

void TreeItemTests::AddedChildIsAnEmptyDomElementAtTheEnd() {
  LocaleFixture f;
  ITreeItem* folder = f.locale()->addChild(it_folder);
  // A failed check returns from the test at once, which keeps the lines below from using a null
  // pointer.
  QVERIFY(folder);
  // The new folder goes behind the elements e1 and e2. Folders come first when a locale is loaded,
  // and later additions are not sorted in.
  QCOMPARE(folder->row(), 4);
  QCOMPARE(folder->getType(), it_folder);
  QCOMPARE(folder->getDomNode().tagName(), QStringLiteral("folder"));
  // No display name is set here; naming the new element is left to the caller.
  QVERIFY(folder->getDomNode().attributes().isEmpty());
  QCOMPARE(f.doc.documentElement().lastChildElement(), folder->getDomNode());
  ITreeItem* element = folder->addChild(it_elem);
  QVERIFY(element);
  QCOMPARE(element->row(), 0);
  QCOMPARE(element->getDomNode().tagName(), QStringLiteral("element"));
  QCOMPARE(f.locale()->childCount(), 5);
  QCOMPARE(folder->childCount(), 1);
}

void TreeItemTests::AdoptedItemKeepsItsElementAndComesLast() {
  LocaleFixture f;
  QDomElement copy = f.doc.createElement(QStringLiteral("element"));
  copy.setAttribute(QStringLiteral("displayName"), QStringLiteral("adopted"));
  // The element is not part of the document yet. The item is made with the row it will take, 4
  // after the rows 0 to 3, and addChild then puts the item in the list and its element at the end
  // of the library. The test leaves the pointer to the locale from then on.
  ITreeItem* item = TreeItemRoot::CreateItem(copy, 4, f.locale());
  QVERIFY(f.locale()->addChild(item));
  QCOMPARE(Names(f.locale()), QStringList({"f1", "f2", "e1", "e2", "adopted"}));
  QCOMPARE(f.doc.documentElement().lastChildElement(), copy);
}

void TreeItemTests::CreateItemKnowsOnlyFoldersAndElements() {
  QDomDocument doc;
  const struct {
    const char* tag;
    ItemType type;
  } cases[] = {{"folder", it_folder}, {"element", it_elem}, {"Folder", it_unknown},
               {"description", it_unknown}, {"library", it_unknown}};
  for (const auto& c : cases) {
    // CreateItem hands its result to the caller, who must delete it as long as no parent has
    // adopted it. A tag it does not know may give null, which the comparison below treats as
    // it_unknown.
    std::unique_ptr<ITreeItem> item(
        TreeItemRoot::CreateItem(doc.createElement(QString::fromLatin1(c.tag)), 3, nullptr));
    QCOMPARE(item ? item->getType() : it_unknown, c.type);
    if (item)
      QCOMPARE(item->row(), 3);
  }
}

void TreeItemTests::SetDomNodeReplacesInPlace() {
  LocaleFixture f;
  ITreeItem* element = f.at(2);  // e1, second in the document
  // A null element is ignored, so the item keeps e1 and does not lose its data.
  element->setDomNode(QDomElement());
  QCOMPARE(element->getData(0, Qt::DisplayRole).toString(), QStringLiteral("e1"));
  QDomElement replacement = f.doc.createElement(QStringLiteral("element"));
  replacement.setAttribute(QStringLiteral("displayName"), QStringLiteral("new"));
  element->setDomNode(replacement);
  QCOMPARE(element->getData(0, Qt::DisplayRole).toString(), QStringLiteral("new"));
  // The new element takes the second place that e1 had in the document, right behind the
  // description. Removing the old one and appending the new one would have put "new" after "x".
  QCOMPARE(DomNames(f.doc.documentElement()), QStringList({"", "new", "f1", "e2", "f2", "x"}));
}

void TreeItemTests::ElementsRefuseStructuralRequests() {
  LocaleFixture f;
  ITreeItem* element = f.at(2);
  QCOMPARE(element->addChild(it_folder), nullptr);
  QDomElement node = f.doc.createElement(QStringLiteral("folder"));
  // Both calls that offer this item are refused, so the test still owns it and the smart pointer
  // deletes it. A parent that took it in spite of refusing would lead to a second deletion.
  std::unique_ptr<ITreeItem> orphan(TreeItemRoot::CreateItem(node, 0, element));
  QVERIFY(!element->addChild(orphan.get()));
  // An element refuses even the removal of no rows, which a locale accepts.
  QVERIFY(!element->remove(0, 0));
  QCOMPARE(element->child(0), nullptr);
  QCOMPARE(element->childCount(), 0);
  // The root takes locales through addLocal, so it refuses folders and ready-made items.
  QCOMPARE(f.root->addChild(it_folder), nullptr);
  QVERIFY(!f.root->addChild(orphan.get()));
}

void TreeItemTests::RootKeepsOneLocalePerName() {
  TreeItemRoot root;
  QDomDocument ru, en, again;
  // Gives each handle a tree before it is passed on, so that the library elements, or their
  // absence, can be seen through these variables.
  for (QDomDocument* doc : {&ru, &en, &again})
    doc->setContent(QString());
  QVERIFY(root.addLocal(ru, QStringLiteral("ru")));
  QVERIFY(root.addLocal(en, QStringLiteral("en")));
  QVERIFY(!root.addLocal(again, QStringLiteral("ru")));
  // The duplicate is refused before the document is touched: no library element was added to it.
  QVERIFY(again.documentElement().isNull());
  QCOMPARE(root.getLocalRow(QStringLiteral("en")), 1);
  QCOMPARE(root.getLocalRow(QStringLiteral("EN")), -1);
  QVERIFY(root.remove(0, 1));
  // Removing "ru" moves "en" from row 1 to row 0, so both the lookup by name and the item's own
  // row have to follow.
  QCOMPARE(root.getLocalRow(QStringLiteral("en")), 0);
  QCOMPARE(root.child(0)->row(), 0);
  QMap<QString, QDomDocument> docs;
  // getLocalDocs adds to the map it is given and does not clear it first, so the caller's entry
  // "kept" is still there afterwards.
  docs.insert(QStringLiteral("kept"), QDomDocument());
  root.getLocalDocs(docs);
  QCOMPARE(docs.keys(), QStringList({"en", "kept"}));
  QCOMPARE(docs.value(QStringLiteral("en")), en);
}

void TreeItemTests::FirstElementRowFollowsFolders() {
  LocaleFixture f;
  auto* locale = static_cast<TreeItemWithChilds*>(f.locale());
  locale->FillChildes();
  // Two folders take the rows 0 and 1, so the first element is in row 2.
  QCOMPARE(locale->GetFirstElem(), 2);
  auto* onlyFolders = static_cast<TreeItemWithChilds*>(f.at(1));
  onlyFolders->addChild(it_folder);
  // Without any element the result is the row behind the last folder: one folder gives 1.
  QCOMPARE(onlyFolders->GetFirstElem(), 1);
}

#include "TreeItemTests.moc"
