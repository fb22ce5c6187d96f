// The tree model over two locale documents and a library of the library-file
// interface, and the sort order of its proxy.
#include "support/EditorTest.h"
#include "support/Fixtures.h"

#include "SortingModel.h"
#include "TreeModel.h"

#include "QV/TLibCore/TLibCore.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

using editortest::ParseXml;
using editortest::ScopedLibrary;
using editortest::WriteFile;

namespace {

// Holds three folders (Parts, Bolts, Drawings) and three elements (M6, Shaft, Readme). Later tests
// count the tags in the whole document and rely on these numbers. Drawings is empty, which makes
// it the usual target for additions.
const char kEnglish[] = R"x(<library displayName="Library">
 <folder displayName="Parts">
  <folder displayName="Bolts"><element displayName="M6" file="m6.m3d"/></folder>
  <element displayName="Shaft" file="shaft.m3d"><description>turned</description></element>
 </folder>
 <folder displayName="Drawings"/>
 <element displayName="Readme" file="readme.txt"/>
</library>)x";

// The Cyrillic names take the paths, the drag data and the locale prefix through text that is not
// ASCII.
const char kRussian[] = R"x(<library displayName="Библиотека"><folder displayName="Детали"/></library>)x";

// The format under which the model offers a dragged item. Its data is the item's path as UTF-8,
// not a pointer or a row.
const QString kMime = QStringLiteral("elemType/elemPath");

// A model over both locales and a library handle for the file operations.
class ModelFixture {
 public:
  // The documents are put into the map before Init, and the handles stay in docs, so a test can
  // compare the model's changes with the DOM. The map is sorted by key, which puts "en" before
  // "ru" whatever the order of insertion.
  ModelFixture() : library(CreateLibrary("test", "1.0")) {
    docs.insert(QStringLiteral("ru"), ParseXml(QString::fromUtf8(kRussian)));
    docs.insert(QStringLiteral("en"), ParseXml(QString::fromUtf8(kEnglish)));
    model.Init(docs, library);
  }

  // The helpers below look their index up anew at each call, so they stay right after rows were
  // added or removed. Those that go through a path depend on the displayed names: once Library or
  // Parts is renamed, parts() gives an invalid index, while english() still works because it uses
  // the locale name.
  QModelIndex at(const QString& path) const { return model.FindPath(path); }
  QModelIndex english() const { return model.IndexOfLocal(QStringLiteral("en")); }
  QModelIndex russian() const { return model.IndexOfLocal(QStringLiteral("ru")); }
  QModelIndex parts() const { return at(QStringLiteral("(en) Library/Parts")); }
  QModelIndex bolts() const { return at(QStringLiteral("(en) Library/Parts/Bolts")); }
  QModelIndex shaft() const { return at(QStringLiteral("(en) Library/Parts/Shaft")); }

  // Gives the source order of the rows, as no proxy is involved. For the locales the names include
  // the prefix, such as "(en) Library".
  QStringList rows(const QModelIndex& parent) const {
    QStringList names;
    for (int row = 0; row < model.rowCount(parent); ++row)
      names.append(model.index(row, 0, parent).data().toString());
    return names;
  }

  // Members are destroyed in reverse order, so the model goes first and the library handle it was
  // given outlives it.
  ScopedLibrary library;
  QMap<QString, QDomDocument> docs;
  TreeModel model;
};

// Builds the same kind of data as the model's own mimeData, but from any path, so a test can also
// drop items that do not exist.
std::unique_ptr<QMimeData> PathData(const QString& path) {
  auto data = std::make_unique<QMimeData>();
  data->setData(kMime, path.toUtf8());
  return data;
}

}  // namespace

// Nearly all tests build their own ModelFixture, so a change to the documents in one test cannot
// reach the next. Slots ending in _data fill the table for the slot of the same name.
class TreeModelTests : public QObject {
  Q_OBJECT

 private slots:
  void LocaleRowsInNameOrderOverLiveDocuments();
  void HeaderNamesBothColumns();
  void FlagsByKindAndColumn_data();
  void FlagsByKindAndColumn();
  void ShapeOfTheTree();
  void EditRoleSignalsModification();
  void UniqueNames_data();
  void UniqueNames();
  void AddFolderTakesNextFreeNameWithCase();
  void AddElementNeedsAFolderOrLocale();
  void RenameCheckComparesSiblingsExactly();
  void ImportingAFileTwiceGivesTwoNamesAndFiles();
  void ImportingIntoAnElementTakesNoFile();
  void ImportingAFolderMirrorsItsTree();
  void ImportingAFolderWithoutLibraryAddsNothing();
  void ContentIsAppendedInOneInsertion();
  void LocaleDataAppendsAndRenames();
  void PathsLeadBackToTheirItems();
  void PathsThatResolveToNothing_data();
  void PathsThatResolveToNothing();
  void PasteRules_data();
  void PasteRules();
  void PasteIntoOwnParentCopiesWithNextName();
  void MoveIntoOwnParentLeavesOnlyTheCopy();
  void PasteIntoAnotherLocaleCopiesTheSubtree();
  void MimeDataCarriesThePathOfFoldersAndElements();
  void DropRules_data();
  void DropRules();
  void DroppingAnItemCopiesIt();
  void DroppingFilesImportsThemInOrder();
  void RemovingRowsDropsTheirElements();
  void FolderOfAnIndex();
  void WorkingCopyPathOfAnElement();
  void SortOrderKeepsFoldersFirstBothWays();
  void RowsAddedUnderASortedProxyTakeTheirPlace();
};

EDITOR_TEST_CLASS(TreeModelTests)

void TreeModelTests::LocaleRowsInNameOrderOverLiveDocuments() {
  ModelFixture f;
  QCOMPARE(f.rows(QModelIndex()), QStringList({"(en) Library", "(ru) Библиотека"}));
  QCOMPARE(f.english().row(), 0);
  QVERIFY(!f.model.IndexOfLocal(QStringLiteral("EN")).isValid());
  QVERIFY(f.model.setData(f.english(), QStringLiteral("Renamed"), Qt::EditRole));
  QMap<QString, QDomDocument> docs;
  f.model.GetDocuments(docs);
  QCOMPARE(docs.keys(), QStringList({"en", "ru"}));
  // The caller's documents and the model's are the same.
  QCOMPARE(f.docs.value(QStringLiteral("en")).documentElement().attribute("displayName"),
           QStringLiteral("Renamed"));
  // Comparing two documents asks whether both handles lead to the same tree, not whether their
  // text is alike.
  QCOMPARE(docs.value(QStringLiteral("en")), f.docs.value(QStringLiteral("en")));
}

void TreeModelTests::HeaderNamesBothColumns() {
  ModelFixture f;
  QCOMPARE(f.model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
  QCOMPARE(f.model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("File"));
  QVERIFY(!f.model.headerData(2, Qt::Horizontal).isValid());
  QVERIFY(!f.model.headerData(0, Qt::Vertical).isValid());
  QVERIFY(!f.model.headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid());
}

void TreeModelTests::FlagsByKindAndColumn_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("flags");
  // Each row of the table adds to this base what its kind allows in column 0. A locale can take a
  // drop but cannot be dragged, an element the other way round, and a folder can do both. Column 1
  // has nothing beyond the base for any of them.
  const int base = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  QTest::newRow("locale") << "(en) Library" << 0
                          << (base | Qt::ItemIsEditable | Qt::ItemIsDropEnabled);
  QTest::newRow("folder") << "(en) Library/Parts" << 0
                          << (base | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
                              Qt::ItemIsDropEnabled);
  QTest::newRow("element") << "(en) Library/Readme" << 0
                           << (base | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
  QTest::newRow("locale column 1") << "(en) Library" << 1 << base;
  QTest::newRow("folder column 1") << "(en) Library/Parts" << 1 << base;
  QTest::newRow("element column 1") << "(en) Library/Readme" << 1 << base;
  QTest::newRow("no item") << "(en) Library/None" << 0 << 0;
}

void TreeModelTests::FlagsByKindAndColumn() {
  QFETCH(QString, path);
  QFETCH(int, column);
  QFETCH(int, flags);
  ModelFixture f;
  const QModelIndex index = f.at(path);
  // A sibling of an invalid index is invalid too, so the "no item" row asks for the flags of no
  // index and expects none.
  QCOMPARE(static_cast<int>(f.model.flags(index.sibling(index.row(), column))), flags);
}

void TreeModelTests::ShapeOfTheTree() {
  ModelFixture f;
  QCOMPARE(f.rows(f.english()), QStringList({"Parts", "Drawings", "Readme"}));
  QCOMPARE(f.rows(f.parts()), QStringList({"Bolts", "Shaft"}));
  QCOMPARE(f.model.rowCount(f.shaft()), 0);
  // The number of columns is the same for each parent, even for an element that has no rows.
  for (const QModelIndex& parent : {QModelIndex(), f.english(), f.parts(), f.shaft()})
    QCOMPARE(f.model.columnCount(parent), 2);
  QVERIFY(!f.model.parent(f.english()).isValid());
  const QModelIndex file = f.shaft().sibling(f.shaft().row(), 1);
  QCOMPARE(file.data().toString(), QStringLiteral("shaft.m3d"));
  // The parent of a cell in column 1 is the folder's index in column 0, since Qt views expect
  // children to hang below the first column.
  QCOMPARE(f.model.parent(file), f.parts());
  QCOMPARE(f.model.GetType(f.english()), it_local);
  QCOMPARE(f.model.GetType(f.parts()), it_folder);
  QCOMPARE(f.model.GetType(file), it_elem);
  QCOMPARE(f.model.GetType(QModelIndex()), it_unknown);
  // The locale has the rows 0 to 2 and the columns 0 and 1. One step outside in each direction has
  // to give an invalid index.
  QVERIFY(!f.model.index(3, 0, f.english()).isValid());
  QVERIFY(!f.model.index(0, 2, f.english()).isValid());
  QVERIFY(!f.model.index(-1, 0, f.english()).isValid());
  QCOMPARE(f.model.data(f.shaft(), ItemRole::Description).toString(), QStringLiteral("turned"));
  QCOMPARE(f.model.data(f.english(), ItemRole::LocaleName).toString(), QStringLiteral("en"));
}

void TreeModelTests::EditRoleSignalsModification() {
  ModelFixture f;
  // The two signals mean different things: dataChanged follows each successful write, dataModified
  // follows a rename. After one rename, one description and one comment, the counts are 3 and 1.
  QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
  QSignalSpy modified(&f.model, &TreeModel::dataModified);
  const QModelIndex shaft = f.shaft();
  QVERIFY(f.model.setData(shaft, QStringLiteral("Axle"), Qt::EditRole));
  QCOMPARE(changed.size(), 1);
  QCOMPARE(modified.size(), 1);
  QVERIFY(f.model.setData(shaft, QStringLiteral("note"), ItemRole::Description));
  f.model.SetComment(shaft, QStringLiteral("comment"));
  QCOMPARE(changed.size(), 3);
  QCOMPARE(modified.size(), 1);
  QCOMPARE(shaft.data(ItemRole::Description).toString(), QStringLiteral("comment"));
  // A refused write must stay silent, or views would refresh for nothing.
  QVERIFY(!f.model.setData(QModelIndex(), QStringLiteral("x"), Qt::EditRole));
  QCOMPARE(changed.size(), 3);
}

void TreeModelTests::UniqueNames_data() {
  QTest::addColumn<QString>("children");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("expected");
  QTest::newRow("free") << R"x(<folder displayName="A"/>)x" << "B" << "B";
  // Elements and folders share one set of names, and the number is added to the name as it was
  // asked for. With "New Folder" and "New Folder(1)" taken the result is "New Folder(2)", not "New
  // Folder(1)(1)".
  QTest::newRow("taken") << R"x(<folder displayName="Part"/>)x" << "Part" << "Part(1)";
  QTest::newRow("numbered from the base")
      << R"x(<folder displayName="New Folder"/><element displayName="New Folder(1)"/>)x"
      << "New Folder" << "New Folder(2)";
  QTest::newRow("case matters") << R"x(<folder displayName="new folder"/>)x" << "New Folder"
                                << "New Folder";
  // Counting starts at 1 and stops at the first free number, so "X(2)" being taken does not matter
  // while "X(1)" is free.
  QTest::newRow("gap is used") << R"x(<folder displayName="X"/><folder displayName="X(2)"/>)x"
                               << "X" << "X(1)";
  // A description has no display name and so counts as a child with an empty one. That makes the
  // empty name taken, while the next case, without children, leaves it free.
  QTest::newRow("a description names the empty text") << "<description>d</description>" << ""
                                                       << "(1)";
  QTest::newRow("no children") << "" << "" << "";
  // QString::arg would treat "%1" inside a name as a place marker. The name has to come through
  // unchanged, with just the number added.
  QTest::newRow("percent signs stay") << R"x(<folder displayName="%1%2"/>)x" << "%1%2"
                                      << "%1%2(1)";
}

void TreeModelTests::UniqueNames() {
  QFETCH(QString, children);
  QFETCH(QString, name);
  QFETCH(QString, expected);
  const QDomDocument doc = ParseXml("<library>" + children + "</library>");
  // The name goes in and comes out through the same argument, so the fetched value is overwritten
  // before it is compared.
  FormUniqName(doc.documentElement(), name);
  QCOMPARE(name, expected);
}

void TreeModelTests::AddFolderTakesNextFreeNameWithCase() {
  ModelFixture f;
  QModelIndex drawings = f.at(QStringLiteral("(en) Library/Drawings"));
  int row = 0;
  // AddFolder returns the row of the new folder, here 0, 1 and 2. All three names are accepted as
  // they are: "new folder" differs from "New Folder" by case, which counts as another name.
  for (const char* name : {"New Folder", "New Folder(1)", "new folder"})
    QCOMPARE(f.model.AddFolder(QString::fromLatin1(name), drawings), row++);
  QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);
  QCOMPARE(f.model.AddFolder(QStringLiteral("New Folder"), drawings), 3);
  QCOMPARE(inserted.size(), 1);
  // The second argument of rowsInserted is the first new row. It has to agree with the returned
  // row, or views would read the wrong one.
  QCOMPARE(inserted[0][1].toInt(), 3);
  QCOMPARE(f.rows(drawings),
           QStringList({"New Folder", "New Folder(1)", "new folder", "New Folder(2)"}));
  // Reads the DOM without the model: the second folder of the library is Drawings, and its last
  // child has to be the folder just added.
  const QDomElement last = f.docs.value("en").documentElement().firstChildElement("folder")
                               .nextSiblingElement("folder").lastChildElement();
  QCOMPARE(last.tagName(), QStringLiteral("folder"));
  QCOMPARE(last.attribute("displayName"), QStringLiteral("New Folder(2)"));

  QModelIndex element = f.shaft();
  QModelIndex none;
  // An element and an invalid index are refused with -1, and the unchanged signal count shows that
  // no insertion was announced for them.
  QCOMPARE(f.model.AddFolder(QStringLiteral("X"), element), -1);
  QCOMPARE(f.model.AddFolder(QStringLiteral("X"), none), -1);
  QCOMPARE(inserted.size(), 1);
}

void TreeModelTests::AddElementNeedsAFolderOrLocale() {
  ModelFixture f;
  QModelIndex locale = f.english();
  const QModelIndex added = f.model.AddElement(QStringLiteral("Readme"), "notes.txt", locale);
  // The display name clashes with the existing Readme and gets a number, while the file name is
  // stored as given.
  QCOMPARE(added.data().toString(), QStringLiteral("Readme(1)"));
  QCOMPARE(added.data(ItemRole::FileName).toString(), QStringLiteral("notes.txt"));
  QCOMPARE(added.sibling(added.row(), 1).data().toString(), QStringLiteral("notes.txt"));
  QCOMPARE(f.model.GetType(added), it_elem);
  QModelIndex element = f.shaft();
  QVERIFY(!f.model.AddElement(QStringLiteral("X"), "x.frw", element).isValid());
}

void TreeModelTests::RenameCheckComparesSiblingsExactly() {
  ModelFixture f;
  const QModelIndex shaft = f.shaft();
  QVERIFY(f.model.checkRename(shaft, QStringLiteral("Shaft")));   // its own name
  QVERIFY(!f.model.checkRename(shaft, QStringLiteral("Bolts")));  // a sibling's
  QVERIFY(f.model.checkRename(shaft, QStringLiteral("bolts")));
  QVERIFY(f.model.checkRename(shaft, QStringLiteral("Drawings")));  // not a sibling
  // Without an index there are no siblings to clash with, so the check agrees.
  QVERIFY(f.model.checkRename(QModelIndex(), QStringLiteral("Bolts")));
  // Locales are compared by what they display, including the prefix.
  QVERIFY(!f.model.checkRename(f.english(), QStringLiteral("(ru) Библиотека")));
}

void TreeModelTests::ImportingAFileTwiceGivesTwoNamesAndFiles() {
  ModelFixture f;
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("Bracket.m3d"));
  QVERIFY(WriteFile(file, "bracket"));
  const QModelIndex first = f.model.importFile(file, f.parts());
  // The same file is taken in twice. The display name is the file name without its extension and
  // gets a number in the model, while the stored file needs a free name in the library. These are
  // two separate checks for uniqueness.
  const QModelIndex second = f.model.importFile(file, f.parts());
  QCOMPARE(first.data().toString(), QStringLiteral("Bracket"));
  QCOMPARE(second.data().toString(), QStringLiteral("Bracket(1)"));
  const QString firstName = first.data(ItemRole::FileName).toString();
  const QString secondName = second.data(ItemRole::FileName).toString();
  QCOMPARE(firstName, QStringLiteral("Bracket.m3d"));
  // Just the difference is tested, not the exact second name. If both elements shared one file,
  // editing the first would change the second.
  QVERIFY(secondName != firstName);
  for (const QModelIndex& index : {first, second}) {
    // Reads both files back from their working copies, so the content has to have arrived and not
    // just the names.
    QFile copy(f.model.GetTmpFilePath(index));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("bracket"));
  }
  QVERIFY(!f.model.importFile(folder.filePath(QStringLiteral("missing.m3d")), f.parts()).isValid());
  // Two rows from the fixture and two imports make four: the missing file left no row behind.
  QCOMPARE(f.model.rowCount(f.parts()), 4);
}

void TreeModelTests::ImportingIntoAnElementTakesNoFile() {
  ModelFixture f;
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("Bracket.m3d"));
  QVERIFY(WriteFile(file, "bracket"));
  QVERIFY(!f.model.importFile(file, f.shaft()).isValid());
  QVERIFY(!f.model.importFile(file, QModelIndex()).isValid());
  // The name is still free: no file was taken in.
  QString internal;
  // Gives the requested name back while no file in the library uses it. Had a refused import
  // stored its file before checking the target, another name would come back here.
  FormUniqFileName(f.library, QStringLiteral("Bracket.m3d"), internal);
  QCOMPARE(internal, QStringLiteral("Bracket.m3d"));
}

void TreeModelTests::ImportingAFolderMirrorsItsTree() {
  ModelFixture f;
  QTemporaryDir folder;
  QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Sub")));
  QVERIFY(WriteFile(folder.filePath(QStringLiteral("Top.frw")), "top"));
  QVERIFY(WriteFile(folder.filePath(QStringLiteral("Sub/Inner.m3d")), "inner"));
  QModelIndex drawings = f.at(QStringLiteral("(en) Library/Drawings"));
  // The content of the folder goes straight into Drawings, without a row for the folder itself.
  QVERIFY(f.model.importDir(folder.path(), drawings));
  // The folder import names elements by their files.
  QCOMPARE(f.rows(drawings), QStringList({"Sub", "Top.frw"}));
  // Drawings shows "Sub" in row 0, and its single child is the nested file.
  const QModelIndex inner = f.model.index(0, 0, f.model.index(0, 0, drawings));
  QCOMPARE(inner.data().toString(), QStringLiteral("Inner.m3d"));
  QFile copy(f.model.GetTmpFilePath(inner));
  QVERIFY(copy.open(QIODevice::ReadOnly));
  QCOMPARE(copy.readAll(), QByteArray("inner"));
}

void TreeModelTests::ImportingAFolderWithoutLibraryAddsNothing() {
  ModelFixture f;
  QTemporaryDir folder;
  QVERIFY(WriteFile(folder.filePath(QStringLiteral("Top.frw")), "top"));
  // A second model over the same documents, with -1 in place of a library handle. The import has
  // to be refused as a whole, before a folder or an element is added that has no stored file.
  TreeModel closed;
  closed.Init(f.docs, -1);  // no library open
  QModelIndex drawings = closed.FindPath(QStringLiteral("(en) Library/Drawings"));
  QVERIFY(!closed.importDir(folder.path(), drawings));
  QCOMPARE(closed.rowCount(drawings), 0);
  // With a library open the import is still refused when the target is an element.
  QVERIFY(!f.model.importDir(folder.path(), f.shaft()));
}

void TreeModelTests::ContentIsAppendedInOneInsertion() {
  ModelFixture f;
  // The outer folder is just a wrapper: its children are added, not the folder itself. The unknown
  // tag between them gets no row.
  const QDomDocument doc = ParseXml(QStringLiteral(
      R"x(<folder><element displayName="E" file="e.frw"/><unknown/><folder displayName="F"/></folder>)x"));
  QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);
  f.model.setContent(f.parts(), doc);
  // Both items are announced by one signal for the rows 2 to 3, behind Bolts and Shaft. Announcing
  // the skipped tag as well would tell the views about a row that does not exist.
  QCOMPARE(inserted.size(), 1);
  QCOMPARE(inserted[0][1].toInt(), 2);
  QCOMPARE(inserted[0][2].toInt(), 3);
  QCOMPARE(f.rows(f.parts()), QStringList({"Bolts", "Shaft", "E", "F"}));
  // A null document and an element as the target both change nothing, so the signal count stays at
  // one.
  f.model.setContent(f.parts(), QDomDocument());
  f.model.setContent(f.shaft(), doc);
  QCOMPARE(inserted.size(), 1);
  // The items live in the locale's own document.
  QCOMPARE(f.docs.value("en").documentElement().firstChildElement("folder").lastChildElement()
               .attribute("displayName"),
           QStringLiteral("F"));
}

void TreeModelTests::LocaleDataAppendsAndRenames() {
  ModelFixture f;
  QSignalSpy modified(&f.model, &TreeModel::dataModified);
  const QDomDocument tree = ParseXml(QStringLiteral(R"x(<folder><folder displayName="Imported"/></folder>)x"));
  // The call does two things to one locale: it appends the children of the given tree behind the
  // existing rows and it renames the library. Together they give one dataModified.
  f.model.SetLocalData(QStringLiteral("ru"), tree, QStringLiteral("Новая"));
  QCOMPARE(f.rows(f.russian()), QStringList({"Детали", "Imported"}));
  QCOMPARE(f.russian().data().toString(), QStringLiteral("(ru) Новая"));
  QCOMPARE(modified.size(), 1);
  // There is no locale "de", and the call does not create one; no signal is sent.
  f.model.SetLocalData(QStringLiteral("de"), tree, QStringLiteral("Neu"));
  QCOMPARE(modified.size(), 1);
}

void TreeModelTests::PathsLeadBackToTheirItems() {
  ModelFixture f;
  const QModelIndex m6 = f.model.index(0, 0, f.bolts());
  QString path;
  f.model.FormPath(m6, path);
  QCOMPARE(path, QStringLiteral("(en) Library/Parts/Bolts/M6"));
  QCOMPARE(f.model.FindPath(path), m6);
  // A path names an item and not a cell, so column 1 gives the same text as column 0.
  f.model.FormPath(m6.sibling(m6.row(), 1), path);
  QCOMPARE(path, QStringLiteral("(en) Library/Parts/Bolts/M6"));
  // The path still holds the previous result here. An invalid index has to clear it, or a caller
  // would go on with the path of another item.
  f.model.FormPath(QModelIndex(), path);
  QCOMPARE(path, QString());
  QCOMPARE(f.model.FindPath(QStringLiteral("(ru) Библиотека/Детали")).data().toString(),
           QStringLiteral("Детали"));
}

void TreeModelTests::PathsThatResolveToNothing_data() {
  // Each part between slashes has to match a display name exactly at its level. The first part is
  // a locale row and needs its prefix, and a trailing slash asks for a child with an empty name.
  QTest::addColumn<QString>("path");
  QTest::newRow("empty") << "";
  QTest::newRow("first part no locale row") << "Library/Parts";
  QTest::newRow("missing part") << "(en) Library/Nothing/Bolts";
  QTest::newRow("trailing slash") << "(en) Library/Parts/";
  QTest::newRow("case differs") << "(en) Library/parts";
}

void TreeModelTests::PathsThatResolveToNothing() {
  QFETCH(QString, path);
  ModelFixture f;
  QVERIFY(!f.model.FindPath(path).isValid());
}

void TreeModelTests::PasteRules_data() {
  QTest::addColumn<QString>("copied");
  QTest::addColumn<QString>("target");
  QTest::addColumn<bool>("allowed");
  // Pasting a folder into itself or below itself would copy a subtree into its own growing
  // content. Its parent is allowed, since the copy becomes a sibling.
  QTest::newRow("folder into itself") << "(en) Library/Parts" << "(en) Library/Parts" << false;
  QTest::newRow("folder into its subfolder") << "(en) Library/Parts" << "(en) Library/Parts/Bolts"
                                             << false;
  QTest::newRow("folder into its parent") << "(en) Library/Parts" << "(en) Library" << true;
  QTest::newRow("folder into a sibling") << "(en) Library/Parts" << "(en) Library/Drawings" << true;
  QTest::newRow("into an element") << "(en) Library/Drawings" << "(en) Library/Readme" << false;
  QTest::newRow("into another locale") << "(en) Library/Parts" << "(ru) Библиотека" << true;
  QTest::newRow("element into a folder") << "(en) Library/Readme" << "(en) Library/Parts" << true;
  QTest::newRow("nothing copied") << "(en) Library/None" << "(en) Library" << false;
  QTest::newRow("no target") << "(en) Library/Readme" << "(en) Library/None" << false;
}

void TreeModelTests::PasteRules() {
  QFETCH(QString, copied);
  QFETCH(QString, target);
  QFETCH(bool, allowed);
  ModelFixture f;
  const QModelIndex source = f.at(copied);
  const QModelIndex destination = f.at(target);
  QCOMPARE(f.model.CanPaste(source, destination), allowed);
  // An invalid destination stands for the top level here, so this counts the locales, and the
  // count must not change either.
  const int rows = f.model.rowCount(destination);
  // Called even when CanPaste said no: Paste has to refuse by itself, without relying on its
  // caller to ask first.
  f.model.Paste(source, destination, false);
  QCOMPARE(f.model.rowCount(destination), allowed ? rows + 1 : rows);
}

void TreeModelTests::PasteIntoOwnParentCopiesWithNextName() {
  ModelFixture f;
  f.model.Paste(f.parts(), f.english(), false);
  // The copy is appended behind the element Readme although it is a folder, and its name is taken
  // by the source, hence "Parts(1)".
  QCOMPARE(f.rows(f.english()), QStringList({"Parts", "Drawings", "Readme", "Parts(1)"}));
  const QModelIndex copy = f.model.index(3, 0, f.english());
  QCOMPARE(f.rows(copy), QStringList({"Bolts", "Shaft"}));
  const QModelIndex shaftCopy = f.model.index(1, 0, copy);
  // The copied element refers to the same stored file: pasting copies the entry in the tree and
  // gives it no new file name.
  QCOMPARE(shaftCopy.data(ItemRole::FileName).toString(), QStringLiteral("shaft.m3d"));
  QCOMPARE(shaftCopy.data(ItemRole::Description).toString(), QStringLiteral("turned"));
  // The copy is a document subtree of its own: renaming it leaves the source.
  f.model.setData(shaftCopy, QStringLiteral("Other"), Qt::EditRole);
  QCOMPARE(f.shaft().data().toString(), QStringLiteral("Shaft"));
  // The three folders of the fixture plus the copies of Parts and Bolts make five.
  QCOMPARE(f.docs.value("en").documentElement().elementsByTagName("folder").size(), 5);
}

void TreeModelTests::MoveIntoOwnParentLeavesOnlyTheCopy() {
  ModelFixture f;
  f.model.Paste(f.parts(), f.english(), true);
  // The copy is made and named while the source is still there, so it gets "Parts(1)" and keeps
  // that name after the source is gone.
  QCOMPARE(f.rows(f.english()), QStringList({"Drawings", "Readme", "Parts(1)"}));
  QCOMPARE(f.rows(f.model.index(2, 0, f.english())), QStringList({"Bolts", "Shaft"}));
  // Back to three folders: the source left the document together with its subfolder, not just the
  // tree.
  QCOMPARE(f.docs.value("en").documentElement().elementsByTagName("folder").size(), 3);
}

void TreeModelTests::PasteIntoAnotherLocaleCopiesTheSubtree() {
  ModelFixture f;
  QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
  f.model.Paste(f.parts(), f.russian(), false);
  QCOMPARE(f.rows(f.russian()), QStringList({"Детали", "Parts"}));
  // One paste sends one dataChanged, however many items the subtree has.
  QCOMPARE(changed.size(), 1);
  const QDomElement copy = f.docs.value("ru").documentElement().lastChildElement();
  QCOMPARE(copy.attribute("displayName"), QStringLiteral("Parts"));
  // A DOM element belongs to one document. The copy has to be owned by the Russian one, or it
  // would not be a proper part of what is saved for that locale.
  QCOMPARE(copy.ownerDocument(), f.docs.value("ru"));
  // M6, nested in Bolts, and Shaft: the copy goes down through all levels.
  QCOMPARE(copy.elementsByTagName("element").size(), 2);
}

void TreeModelTests::MimeDataCarriesThePathOfFoldersAndElements() {
  ModelFixture f;
  QCOMPARE(f.model.mimeTypes(), QStringList({kMime}));
  // mimeData returns a new object that belongs to the caller, so each result goes into a smart
  // pointer.
  const std::unique_ptr<QMimeData> data(f.model.mimeData({f.shaft()}));
  QVERIFY(data);
  QCOMPARE(data->formats(), QStringList({kMime}));
  QCOMPARE(QString::fromUtf8(data->data(kMime)), QStringLiteral("(en) Library/Parts/Shaft"));
  const std::unique_ptr<QMimeData> russian(
      f.model.mimeData({f.model.FindPath(QStringLiteral("(ru) Библиотека/Детали"))}));
  // Compares the raw bytes, which fixes the encoding of the path as UTF-8.
  QCOMPARE(russian->data(kMime), QStringLiteral("(ru) Библиотека/Детали").toUtf8());
  const std::unique_ptr<QMimeData> locale(f.model.mimeData({f.english()}));
  QCOMPARE(locale.get(), nullptr);  // locales are never dragged
  QCOMPARE(f.model.mimeData({}), nullptr);
}

void TreeModelTests::DropRules_data() {
  QTest::addColumn<QString>("kind");  // "path", "local files", "remote"
  QTest::addColumn<int>("action");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("target");
  QTest::addColumn<bool>("allowed");
  const int copy = Qt::CopyAction;
  const int move = Qt::MoveAction;
  // Row -1 means a drop right onto the target, and any other row a drop between its children.
  // Items and files are both refused between rows. An item may be copied or moved, files may just
  // be copied.
  QTest::newRow("item onto folder") << "path" << move << -1 << "(en) Library/Drawings" << true;
  QTest::newRow("item onto locale") << "path" << copy << -1 << "(ru) Библиотека" << true;
  QTest::newRow("item onto element") << "path" << copy << -1 << "(en) Library/Readme" << false;
  QTest::newRow("item between rows") << "path" << move << 0 << "(en) Library/Drawings" << false;
  QTest::newRow("item onto nothing") << "path" << move << -1 << "" << false;
  QTest::newRow("files copied") << "local files" << copy << -1 << "(en) Library/Drawings" << true;
  QTest::newRow("files onto element") << "local files" << copy << -1 << "(en) Library/Readme"
                                      << true;
  QTest::newRow("files moved") << "local files" << move << -1 << "(en) Library/Drawings" << false;
  QTest::newRow("files between rows") << "local files" << copy << 1 << "(en) Library" << false;
  QTest::newRow("no local file") << "remote" << copy << -1 << "(en) Library/Drawings" << false;
}

void TreeModelTests::DropRules() {
  QFETCH(QString, kind);
  QFETCH(int, action);
  QFETCH(int, row);
  QFETCH(QString, target);
  QFETCH(bool, allowed);
  ModelFixture f;
  std::unique_ptr<QMimeData> data = kind == "path"
                                        ? PathData(QStringLiteral("(en) Library/Parts/Shaft"))
                                        : std::make_unique<QMimeData>();
  // The test does not create this file, so the answer rests on the URL being a local one and not
  // on the file's content.
  if (kind == "local files")
    data->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.frw"))});
  if (kind == "remote")
    data->setUrls({QUrl(QStringLiteral("https://example.org/a.frw"))});
  const QModelIndex parent = f.at(target);
  // Qt passes -1 for both row and column when something is dropped onto an item, so the column
  // follows the row here.
  QCOMPARE(f.model.canDropMimeData(data.get(), static_cast<Qt::DropAction>(action), row,
                                   row < 0 ? -1 : 0, parent),
           allowed);
}

void TreeModelTests::DroppingAnItemCopiesIt() {
  ModelFixture f;
  const QModelIndex drawings = f.at(QStringLiteral("(en) Library/Drawings"));
  const auto data = PathData(QStringLiteral("(en) Library/Parts/Shaft"));
  // The drop succeeds, yet the answer is false. A true answer to a move would let a Qt view remove
  // the dragged rows afterwards, and the source has to stay, as the check on Shaft shows.
  QVERIFY(!f.model.dropMimeData(data.get(), Qt::MoveAction, -1, -1, drawings));
  QCOMPARE(f.rows(drawings), QStringList({"Shaft"}));
  QVERIFY(f.shaft().isValid());
  // Onto an element, or with a path that no longer leads anywhere: nothing.
  QVERIFY(!f.model.dropMimeData(data.get(), Qt::CopyAction, -1, -1,
                                f.at(QStringLiteral("(en) Library/Readme"))));
  const auto gone = PathData(QStringLiteral("(en) Library/Parts/Gone"));
  // The item may have been renamed or removed between the drag and the drop. The path is looked up
  // at the drop, and when nothing is found nothing is pasted.
  f.model.dropMimeData(gone.get(), Qt::CopyAction, -1, -1, drawings);
  QCOMPARE(f.rows(drawings), QStringList({"Shaft"}));
  // A library name with "/" leaves its items without a path.
  const QModelIndex shaft = f.shaft();
  // Has to come after shaft was looked up, because the helper searches below "(en) Library". Held
  // indexes stay valid, as a rename moves no rows.
  f.model.setData(f.english(), QStringLiteral("A/B"), Qt::EditRole);
  const std::unique_ptr<QMimeData> slashed(f.model.mimeData({shaft}));
  QVERIFY(slashed);
  QCOMPARE(QString::fromUtf8(slashed->data(kMime)), QStringLiteral("(en) A/B/Parts/Shaft"));
  // The path is split at each slash, so the search starts with "(en) A", which no locale row
  // shows.
  QVERIFY(!f.model.FindPath(QString::fromUtf8(slashed->data(kMime))).isValid());
  f.model.dropMimeData(slashed.get(), Qt::CopyAction, -1, -1, drawings);
  QCOMPARE(f.rows(drawings), QStringList({"Shaft"}));
}

void TreeModelTests::DroppingFilesImportsThemInOrder() {
  ModelFixture f;
  QTemporaryDir folder;
  QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Set")));
  QVERIFY(WriteFile(folder.filePath(QStringLiteral("Set/Inner.tbl")), "inner"));
  QVERIFY(WriteFile(folder.filePath(QStringLiteral("Plate.frw")), "plate"));
  QMimeData data;
  // A mixed drop: a folder, a remote address and a file. The remote one is skipped and does not
  // stop the file behind it.
  data.setUrls({QUrl::fromLocalFile(folder.filePath(QStringLiteral("Set"))),
                QUrl(QStringLiteral("https://example.org/skipped.frw")),
                QUrl::fromLocalFile(folder.filePath(QStringLiteral("Plate.frw")))});
  const QModelIndex drawings = f.at(QStringLiteral("(en) Library/Drawings"));
  QVERIFY(!f.model.dropMimeData(&data, Qt::CopyAction, -1, -1, drawings));
  // The folder's content came first, then the file.
  QCOMPARE(f.rows(drawings), QStringList({"Inner.tbl", "Plate"}));
  QVERIFY(!f.model.dropMimeData(&data, Qt::MoveAction, -1, -1, drawings));
  // Still two rows: a move of files is refused at the drop itself too, not just in
  // canDropMimeData.
  QCOMPARE(f.model.rowCount(drawings), 2);
}

void TreeModelTests::RemovingRowsDropsTheirElements() {
  ModelFixture f;
  // Removes Bolts and Shaft. M6 goes with Bolts, so of three elements in the document just Readme
  // is left.
  QVERIFY(f.model.removeRows(0, 2, f.parts()));
  QCOMPARE(f.model.rowCount(f.parts()), 0);
  QCOMPARE(f.docs.value("en").documentElement().elementsByTagName("element").size(), 1);
  // The folder is empty by now, so row 0 no longer exists. The next call starts at a valid row but
  // goes past the end, 2 + 2 against three rows, and is refused as a whole.
  QVERIFY(!f.model.removeRows(0, 1, f.parts()));
  QVERIFY(!f.model.removeRows(2, 2, f.english()));
  // Without a parent the rows are locales, so this removes the Russian one.
  QVERIFY(f.model.removeRows(1, 1));
  QCOMPARE(f.rows(QModelIndex()), QStringList({"(en) Library"}));
}

void TreeModelTests::FolderOfAnIndex() {
  ModelFixture f;
  // An element answers with the folder it lies in, a folder or a locale with itself. A cell in
  // column 1 leads to the folder's index in column 0, which can be used as a parent right away.
  QCOMPARE(f.model.GetFolder(f.shaft()), f.parts());
  QCOMPARE(f.model.GetFolder(f.parts()), f.parts());
  QCOMPARE(f.model.GetFolder(f.parts().sibling(f.parts().row(), 1)), f.parts());
  QCOMPARE(f.model.GetFolder(f.english()), f.english());
  QVERIFY(!f.model.GetFolder(QModelIndex()).isValid());
}

void TreeModelTests::WorkingCopyPathOfAnElement() {
  ModelFixture f;
  QString folder;
  // The free function supplies the folder of the working copies, so the expected path does not
  // depend on where the library keeps them.
  QVERIFY(GetTmpFilePath(f.library, QString(), folder));
  // The fixture has stored no such file. The path is formed from the element's file name and says
  // nothing about whether the file exists.
  QCOMPARE(f.model.GetTmpFilePath(f.shaft()), QDir(folder).filePath(QStringLiteral("shaft.m3d")));
  QCOMPARE(f.model.GetTmpFilePath(QModelIndex()), QString());
}

void TreeModelTests::SortOrderKeepsFoldersFirstBothWays() {
  // Folders and elements alternate in the document and their names mix upper and lower case, so
  // grouping and comparison can both be told apart from the source order. The two raw strings join
  // into one document.
  const QDomDocument doc = ParseXml(QStringLiteral(
      R"x(<library displayName="L"><element displayName="c" file="c.frw"/><folder displayName="b"/>)x"
      R"x(<element displayName="B" file="b.frw"/><folder displayName="A"/></library>)x"));
  QMap<QString, QDomDocument> docs{{QStringLiteral("en"), doc}};
  TreeModel model;
  // Sorting works on names and kinds and needs no library, hence -1.
  model.Init(docs, -1);
  SortingModel proxy;
  proxy.setSourceModel(&model);
  proxy.setDynamicSortFilter(true);
  // Fetches the locale's index at each call, because sorting again may invalidate indexes taken
  // from the proxy before.
  const auto shown = [&proxy] {
    const QModelIndex locale = proxy.index(0, 0);
    QStringList names;
    for (int row = 0; row < proxy.rowCount(locale); ++row)
      names.append(proxy.index(row, 0, locale).data().toString());
    return names;
  };
  proxy.sort(0, Qt::DescendingOrder);
  // Descending order shows the names from A onwards, and ascending order, below, shows them
  // backwards. Folders stay on top in both, so the comparison has to take the current order into
  // account. Case is ignored: "b" comes after "A" and "B" before "c".
  QCOMPARE(shown(), QStringList({"A", "b", "B", "c"}));
  proxy.sort(0, Qt::AscendingOrder);
  QCOMPARE(shown(), QStringList({"b", "A", "c", "B"}));
}

void TreeModelTests::RowsAddedUnderASortedProxyTakeTheirPlace() {
  ModelFixture f;
  SortingModel proxy;
  proxy.setSourceModel(&f.model);
  proxy.setDynamicSortFilter(true);
  proxy.sort(0, Qt::DescendingOrder);
  // Taken once and used after the additions. That works because the new rows go below the locale
  // and do not move the locale's own row.
  const QModelIndex english = proxy.mapFromSource(f.english());
  const auto shown = [&] {
    QStringList names;
    for (int row = 0; row < proxy.rowCount(english); ++row)
      names.append(proxy.index(row, 0, english).data().toString());
    return names;
  };
  QCOMPARE(shown(), QStringList({"Drawings", "Parts", "Readme"}));
  QModelIndex locale = f.english();
  // In the source the three additions go to the end, behind Readme. The proxy has to sort each in
  // on its own as it arrives, without another call to sort: folders among folders, About ahead of
  // Readme.
  f.model.AddFolder(QStringLiteral("Axles"), locale);
  f.model.AddElement(QStringLiteral("About"), QStringLiteral("about.txt"), locale);
  f.model.Paste(f.parts(), f.english(), false);
  // "Parts(1)" was the last row in the source and appears right behind Parts, still ahead of all
  // elements.
  QCOMPARE(shown(), QStringList({"Axles", "Drawings", "Parts", "Parts(1)", "About", "Readme"}));
}

#include "TreeModelTests.moc"
