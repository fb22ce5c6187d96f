// The XML form of a whole database: the document's sections by the
// drawing's version, the header element and its variables, the proxies and
// symbol tables below "QvDbObjects", comments, the drawing of the layouts,
// and over the shared drawings that every object is written once, in handle
// order, the same each time.
#include <QV/Base/DbHandle.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/XmlIO/DbConfig.h>
#include <QV/XmlIO/DwgXmlDump.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "QvXmlFiles.h"
#include "support/DxfLoading.h"
#include "support/DxfText.h"
#include "support/TestObjects.h"
#include "support/XmlDumps.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

QVDbDatabaseImpl* implOf(QVDbDatabase* db) { return QVDbDatabaseImpl::getImpl(db); }

// Turns each byte into one wide character without decoding, so it gives the right path only for
// plain ASCII names.
std::wstring widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Upper-case digits without padding after a lower-case 0x, the form of handles in the dump, so
// results can be compared as text: 224 gives 0xE0. The longest result, with 16 digits, needs 19 of
// the 24 bytes.
std::string hexHandle(std::uint64_t handle) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(handle));
  return text;
}

using qvtest::DumpFiles;
using qvtest::writeDump;

// Declared ahead of its definition because load uses it.
std::vector<std::string> childNames(const pugi::xml_node& node);

// pugixml takes a document of several root elements: there must be one.
void load(pugi::xml_document& doc, const std::string& path) {
  // pugixml drops comments by default, and hasComment could then never find one.
  const pugi::xml_parse_result parsed = doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_comments);
  // An assertion that fails here leaves only this function. The calling test runs on with whatever
  // the document holds.
  ASSERT_TRUE(parsed) << path << ": " << parsed.description() << " at " << parsed.offset;
  ASSERT_EQ(childNames(doc), std::vector<std::string>{"QVDB_DOCUMENT"}) << path;
}

// Raw output has no indentation or line breaks, so the same element compares equal when it comes
// from files that nest it at different depths.
std::string text(const pugi::xml_node& node) {
  std::ostringstream out;
  node.print(out, "  ", pugi::format_raw);
  return out.str();
}

// Names of the direct child elements in document order. Comments are left out, so lists compared
// with this hold with comments switched on or off.
std::vector<std::string> childNames(const pugi::xml_node& node) {
  std::vector<std::string> names;
  for (pugi::xml_node child : node.children())
    if (child.type() == pugi::node_element)
      names.push_back(child.name());
  return names;
}

// Looks at direct children only, and the whole comment must match, spaces included.
bool hasComment(const pugi::xml_node& node, const std::string& comment) {
  for (pugi::xml_node child : node.children())
    if (child.type() == pugi::node_comment && comment == child.value())
      return true;
  return false;
}

// Every file of a folder tree by its path inside the tree.
std::map<std::string, std::string> filesOf(const std::string& folder) {
  // Keys are relative to the folder, so trees written to different places can be compared entry by
  // entry. The contents are all held in memory.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[std::filesystem::relative(entry.path(), folder).string()] = qvtest::readFile(entry.path().string());
  return files;
}

class DatabaseXml : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }

  // The node only points into the document and is valid no longer than the document is. If a step
  // of the path is missing, pugixml gives an empty node and no error.
  pugi::xml_node sysVars(pugi::xml_document& doc) {
    return doc.child("QVDB_DOCUMENT").child("Sections").child("QvHeader").child("SysVars");
  }

  qvtest::TempDir dir;
};

TEST_F(DatabaseXml, NothingIsWrittenWithoutADump) {
  // Not even the drawing of the layouts, which is on by default.
  ASSERT_TRUE(DbConfig::get()->optSvgExport());
  // The database has no dump attached, so the call below has nowhere to write.
  QVDbDatabase db;
  db.WriteXmlDump();
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(DatabaseXml, TheLayoutsAreDrawnOnlyWhileTheOptionIsOn) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    QVDbDatabase db;
    const std::string parent = dir.file(on ? "on" : "off");
    std::filesystem::create_directory(parent);
    DumpFiles files;
    // Options are loaded before the dump and set back right after it, ahead of the first assertion
    // that could leave the test. Later tests thus find the drawing of layouts switched on again.
    qvtest::loadOptions(std::string("<config><svgExport enable=\"") + (on ? "true" : "false") + "\"/></config>");
    files = writeDump(db, parent);
    qvtest::loadOptions("<config><svgExport enable=\"true\"/></config>");
    const std::filesystem::path chunks = files.folder + "/sections/AcDbObjects/gi_chunks";
    // A missing folder and an empty one both give an empty set, which is what the case with the
    // option off expects.
    std::set<std::string> drawn;
    if (std::filesystem::is_directory(chunks))
      for (const auto& entry : std::filesystem::directory_iterator(chunks))
        drawn.insert(entry.path().filename().string());
    std::set<std::string> expected;
    if (on)
      for (const wchar_t* layout : {L"Model", L"Layout1", L"Layout2"}) {
        auto* dictionary = db.getLayoutDictionaryId(false).openObject<QVDbDictionary>(QVDB::kForRead);
        ASSERT_NE(dictionary, nullptr);
        QVDbObjectId layoutId;
        ASSERT_EQ(dictionary->getAt(layout, layoutId), QVDB::eOk);
        auto* object = layoutId.openObject<QVDbLayout>(QVDB::kForRead);
        ASSERT_NE(object, nullptr);
        char name[64];
        // Lower-case digits here, unlike hexHandle. The name joins the layout with the handle of
        // its block table record, so a handle of 0x1F would give Model_0x1f.xml.
        std::snprintf(name, sizeof name, "%ls_0x%llx.xml", layout,
                      static_cast<unsigned long long>(object->getBlockTableRecordId().handle()));
        expected.insert(name);
      }
    EXPECT_EQ(drawn, expected);
    // The rest of the XML form is there either way.
    pugi::xml_document doc;
    // Switching the drawings off must not cost the main document, which has to parse and have its
    // single root.
    load(doc, files.root());
  }
}

// Five sections are there for every version. From 25 on QvAppInfo stands between the classes and
// the summary, and from 31 on the data storage closes the list, so 23 gives five sections, 25 six
// and 31 seven.
TEST_F(DatabaseXml, TheSectionsFollowTheDrawingsVersion) {
  const struct Case {
    int version;
    bool appInfo;
    bool dataStorage;
  } cases[] = {{23, false, false}, {25, true, false}, {29, true, false}, {31, true, true},
               {33, true, true},   {32766, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    QVDbDatabase db;
    // The version is set on a new database; no file of that version is read. The sections and the
    // origFileVersion attribute both follow this value.
    implOf(&db)->setLastSavedAsVersion(static_cast<QVDB::AcDbDwgVersion>(c.version));
    const std::string parent = dir.file(std::to_string(c.version));
    std::filesystem::create_directory(parent);
    const DumpFiles files = writeDump(db, parent);
    pugi::xml_document doc;
    load(doc, files.root());
    std::vector<std::string> expected = {"QvHeader", "QvDbObjects", "QvClasses"};
    if (c.appInfo)
      expected.push_back("QvAppInfo");
    // Added after the optional section, not with the others above, because the comparison includes
    // the order.
    expected.insert(expected.end(), {"QvSummaryInfo", "QvPreview"});
    if (c.dataStorage)
      expected.push_back("QvDsPrototype_1b");
    const pugi::xml_node sections = doc.child("QVDB_DOCUMENT").child("Sections");
    EXPECT_EQ(childNames(sections), expected);
    EXPECT_EQ(std::string(sections.child("QvHeader").attribute("origFileVersion").value()),
              std::to_string(c.version));
    if (c.dataStorage) {
      // The built-in schemas of a drawing that has none.
      const pugi::xml_node ds = sections.child("QvDsPrototype_1b");
      // The count covers a drawing without data of its own; the schemas must be written all the
      // same.
      EXPECT_EQ(childNames(ds.child("DsSchemes")).size(), 6u);
    }
  }
}

// Sets variables of different kinds to known values and checks the text each turns into: numbers,
// an empty string, a null id, a date, a colour and a vector.
TEST_F(DatabaseXml, TheHeaderCarriesFixedVersionsAndTheVariablesInTheirForms) {
  QVDbDatabase db;
  QVDbDatabaseImpl* impl = implOf(&db);
  // Two versions go in so that the attributes can be told apart. The last-saved one, 25, comes out
  // as origFileVersion and the original one, 23, as origFileAppVersion, while fileVersion is 33
  // regardless of both.
  impl->setLastSavedAsVersion(static_cast<QVDB::AcDbDwgVersion>(25));
  impl->setOriginalFileVersion(static_cast<QVDB::AcDbDwgVersion>(23));
  QVDbDatabaseHeader& h = impl->header();
  h.m_DWGCODEPAGE = QVDB::CODE_PAGE_ANSI_1252;
  // Two different numbers for a pair of like variables, so a mix-up between them would show.
  h.m_SURFU = 11;
  h.m_SURFV = 12;
  // 0.1 has no exact binary form. Written with 17 significant digits it reads 0.10000000000000001,
  // which gives the same double when read back.
  h.m_CHAMFERC = 0.1;
  h.m_MENU = QVDB::String();
  h.m_CMATERIAL = QVDbObjectId();
  // The date is written as the day number and the milliseconds of the day with a colon between
  // them, as in 2460000:3600000.
  h.m_TDCREATE.setJulianDate(2460000, 3600000);
  h.m_XCLIPFRAME = 1;
  h.m_UCSXDIR = QVGeVector3d(0.0, 1.0, 0.0);
  // Taken before the dump, so the attribute must show the seed the database had when writing
  // began.
  const std::uint64_t seed = static_cast<std::uint64_t>(impl->handseed());
  const DumpFiles files = writeDump(db, dir.path());
  pugi::xml_document doc;
  load(doc, files.root());
  const pugi::xml_node header = doc.child("QVDB_DOCUMENT").child("Sections").child("QvHeader");
  const struct {
    const char* name;
    std::string value;
  } headerAttributes[] = {{"fileVersion", "33"},      {"mrelVersion", "33"},   {"origFileVersion", "25"},
                          {"origFileAppVersion", "23"}, {"codePageId", "30"}, {"previewAddress", "0"}};
  for (const auto& a : headerAttributes)
    EXPECT_EQ(header.attribute(a.name).value(), a.value) << a.name;
  EXPECT_EQ(childNames(header), (std::vector<std::string>{"SysVars", "SecurityParams"}));

  const pugi::xml_node vars = header.child("SysVars");
  const struct {
    const char* name;
    std::string value;
  } values[] = {
      {"surfu", "11"},
      {"surfv", "12"},
      {"chamferc", "0.10000000000000001"},
      {"menuname", ""},
      {"cmaterial", "0x0"},
      {"unknownac27Id", "0x0"},
      {"tducreate", "2460000:3600000"},
      {"handseed", hexHandle(seed)},
      {"cecolor", hexHandle(h.m_CECOLOR.color())},
      {"xclipframe", "1"},
      {"unkbool1", "0"},
      {"unkbool3", "1"},
      {"unkint32_6", "0"},
      {"unkint32_7", "10"},
      {"unkdouble", "1"},
      {"blocktableId", hexHandle(static_cast<std::uint64_t>(db.getBlockTableId().handle()))},
      {"modelspaceId", hexHandle(static_cast<std::uint64_t>(db.getModelSpaceId().handle()))},
      {"paperspaceId", hexHandle(static_cast<std::uint64_t>(db.getPaperSpaceId().handle()))},
  };
  for (const auto& v : values) {
    // Presence is tested first because pugixml returns an empty string for a missing attribute.
    // Without this, the empty menuname would pass even if it were never written.
    ASSERT_TRUE(vars.attribute(v.name)) << v.name << " is missing";
    EXPECT_EQ(vars.attribute(v.name).value(), v.value) << v.name;
  }
  // Point elements after every attribute, in the format's order and spelling.
  EXPECT_EQ(childNames(vars),
            (std::vector<std::string>{"PinsBase", "PExtMin", "PExtMax", "PLimMin", "PLimMax", "PUcsOrg",
                                      "PUcsXDir", "PUcsYDir", "PUcsOrgTop", "PUcsOrgBottom", "PUcsOrgLeft",
                                      "PucsOrgRight", "PUcsOrgFront", "PUcsOrgBack", "InsBase", "ExtMin",
                                      "ExtMax", "LimMin", "LimMax", "UcsOrg", "UcsXDir", "UcsYDir", "UcsOrgTop",
                                      "UcsOrgBottom", "UcsOrgLeft", "UcsOrgRight", "UcsOrgFront", "UcsOrgBack"}));
  // The vector was set to (0, 1, 0), so y is the coordinate that proves the value got through.
  EXPECT_EQ(std::string(vars.child("UcsXDir").attribute("y").value()), "1");
  // Limits are points of two coordinates and carry no z at all, not even a zero.
  EXPECT_FALSE(vars.child("LimMax").attribute("z"));
  // First and last attribute pin both ends of the list, so something added before or after it is
  // noticed.
  EXPECT_EQ(std::string(vars.first_attribute().name()), "unkdouble0");
  EXPECT_EQ(std::string(vars.last_attribute().name()), "vbaProjectAddr");
}

// The id is set in all four cases, but only type 3 writes it. The attribute count rises from 273
// to 274 with it, so nothing else may appear or vanish.
TEST_F(DatabaseXml, ThePlotStyleReferenceIsWrittenOnlyForPlotStylesByObject) {
  const struct Case {
    int type;
    bool written;
    size_t attributes;
  } cases[] = {{0, false, 273}, {1, false, 273}, {2, false, 273}, {3, true, 274}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    QVDbDatabase db;
    QVDbDatabaseHeader& h = implOf(&db)->header();
    h.m_CEPSNTYPE = c.type;
    // Layer zero only serves as an object with a handle that is not null; its class plays no part
    // in the check.
    h.m_CEPSNID = implOf(&db)->getLayerZeroId();
    const std::string parent = dir.file(std::to_string(c.type));
    std::filesystem::create_directory(parent);
    pugi::xml_document doc;
    load(doc, writeDump(db, parent).root());
    const pugi::xml_node vars = sysVars(doc);
    EXPECT_EQ(static_cast<bool>(vars.attribute("cepsnId")), c.written);
    if (c.written) {
      const std::uint64_t layer = static_cast<std::uint64_t>(implOf(&db)->getLayerZeroId().handle());
      EXPECT_EQ(vars.attribute("cepsnId").value(), hexHandle(layer));
    }
    // Adding a header variable to the dump changes these totals, so the numbers in the table have
    // to move with it.
    size_t count = 0;
    for (pugi::xml_attribute a = vars.first_attribute(); a; a = a.next_attribute())
      ++count;
    EXPECT_EQ(count, c.attributes);
  }
}

TEST_F(DatabaseXml, CommentsAreWrittenOnlyWhenSwitchedOn) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    QVDbDatabase db;
    const std::string parent = dir.file(on ? "on" : "off");
    std::filesystem::create_directory(parent);
    DumpFiles files;
    {
      // The options live only in this block and end with it, so they cover the dump and not the
      // rest of the test.
      qvtest::ScopedDumpOptions options(false, on);
      files = writeDump(db, parent);
    }
    pugi::xml_document doc;
    load(doc, files.root());
    const pugi::xml_node sections = doc.child("QVDB_DOCUMENT").child("Sections");
    // The texts are compared literally, so changing a comment in the writer means changing it here
    // too.
    EXPECT_EQ(hasComment(sections.child("QvHeader"), "Базовый заголовок"), on);
    EXPECT_EQ(hasComment(sections.child("QvClasses"),
                         "Список типов загружаемых объектов, использующихся в документе. Имеют динамически "
                         "назначаемый ClassId"),
              on);
  }
}

// Three objects take part: a proxy that is an entry of the root dictionary, one that merely has
// that dictionary as its owner, and a layer table flagged as a proxy. Each has its own place below
// the objects, and all three stand once in the section file.
TEST_F(DatabaseXml, ProxiesAreWrittenOnceBelowTheObjectsAndAgainInTheObjectsSection) {
  QVDbDatabase db;
  auto* root = db.getNamedObjectsDictionaryId().openObject<QVDbDictionary>(QVDB::kForWrite);
  ASSERT_NE(root, nullptr);
  const QVDbObjectId named = root->setAt(L"QV_PROXY", new QVDbProxyObject);
  QVDbObjectId loose;
  // Owned by the dictionary but not entered in it, so walking the dictionary's entries does not
  // meet this proxy. That is why it must appear in the list of proxies.
  ASSERT_EQ(db.addAcDbObject(loose, new QVDbProxyObject, db.getNamedObjectsDictionaryId()), QVDB::eOk);
  // A symbol table taken for a proxy is no element of its class.
  const QVDbObjectId layers = db.getLayerTableId();
  auto* table = dynamic_cast<QVDbObject*>(layers.openObject(QVDB::kForWrite));
  ASSERT_NE(table, nullptr);
  // The flag is set by hand on an object that is not a proxy, so the writer has to decide by more
  // than the flag.
  QVDbObjectImpl::getImpl(table)->setFlag(QVDbObjectImpl::kProxy, true);

  // Twice from one database: what the first dump wrote counts for nothing in the second.
  for (const char* name : {"first", "second"}) {
    SCOPED_TRACE(name);
    const std::string parent = dir.file(name);
    std::filesystem::create_directory(parent);
    const DumpFiles files = writeDump(db, parent);
    pugi::xml_document doc;
    load(doc, files.root());
    const pugi::xml_node objects = doc.child("QVDB_DOCUMENT").child("Sections").child("QvDbObjects");
    const std::string namedHandle = hexHandle(static_cast<std::uint64_t>(named.handle()));
    const std::string looseHandle = hexHandle(static_cast<std::uint64_t>(loose.handle()));
    const std::string layerHandle = hexHandle(static_cast<std::uint64_t>(layers.handle()));
    // Searches at any depth, since a proxy may be nested in the element of its owner. A count
    // above one would mean it was written twice.
    auto count = [](const pugi::xml_node& node, const std::string& handle) {
      return node.select_nodes(("descendant::*[@handle='" + handle + "']").c_str()).size();
    };
    const pugi::xml_node proxies = objects.child("QvDbProxyObjects");
    // Read together, these two lines say that the named proxy is written, but somewhere other than
    // in the proxy list.
    EXPECT_EQ(count(objects, namedHandle), 1u);
    EXPECT_EQ(count(proxies, namedHandle), 0u);
    EXPECT_EQ(count(proxies, looseHandle), 1u);
    EXPECT_EQ(count(proxies, layerHandle), 0u);
    // Only direct children are searched, so the table must stand right below the objects, under
    // the general element name.
    const pugi::xml_node layerNode = objects.find_child_by_attribute("handle", layerHandle.c_str());
    EXPECT_EQ(std::string(layerNode.name()), "QvDbObject");

    pugi::xml_document section;
    load(section, files.objects());
    const pugi::xml_node all = section.child("QVDB_DOCUMENT");
    // References there are elements with a handle too: the objects are the root's children.
    for (const std::string& handle : {namedHandle, looseHandle, layerHandle})
      EXPECT_EQ(all.select_nodes(("*[@handle='" + handle + "']").c_str()).size(), 1u) << handle;
  }
}

// The dump holds what a save keeps: the extension dictionary of an erased
// layer, and the xrecord in it, go with the layer; an xrecord whose owner
// the file did not hold is kept. Read back from the dump, neither the
// dictionary nor its xrecord comes back, and the kept xrecord does.
TEST_F(DatabaseXml, WhatAnErasedOwnerHeldIsNotWrittenWhatAMissingOneHeldIs) {
  // The file holds a root dictionary, C, and an xrecord, E0, whose owner F7 is defined nowhere in
  // it. E0 is the object with a missing owner.
  const std::vector<qvtest::DxfGroup> body = {
      {0, "SECTION"},  {2, "OBJECTS"},     {0, "DICTIONARY"},  {5, "C"},   {330, "0"},
      {100, "AcDbDictionary"}, {281, "1"}, {0, "XRECORD"},     {5, "E0"},  {330, "F7"},
      {100, "AcDbXrecord"}, {280, "1"},    {1, "kept"},        {0, "ENDSEC"}};
  // The seed is hexadecimal 200, above the handles used in the text, so objects added later do not
  // collide with E0.
  qvtest::DxfRead read = qvtest::readDxfText(qvtest::dxfFile("AC1032", {{9, "$HANDSEED"}, {5, "200"}}, body), true);
  ASSERT_EQ(read.status, QVDB::eOk);
  QVDbDatabase& db = *read.db;
  auto* layers = db.getLayerTableId().openObject<QVDbLayerTable>(QVDB::kForWrite);
  ASSERT_NE(layers, nullptr);
  auto* layer = new QVDbLayerTableRecord();
  layer->setName(L"GONE");
  QVDbObjectId layerId;
  // The layer must be in the table before its extension dictionary is made, so that the dictionary
  // and the xrecord in it get their own handles in this database.
  ASSERT_EQ(layers->add(layerId, layer), QVDB::eOk);
  ASSERT_EQ(layer->createExtensionDictionary(), QVDB::eOk);
  const QVDbObjectId dictionaryId = layer->extensionDictionary();
  auto* dictionary = dictionaryId.openObject<QVDbDictionary>(QVDB::kForWrite);
  ASSERT_NE(dictionary, nullptr);
  const QVDbObjectId xrecordId = dictionary->setAt(L"INNER", new QVDbXrecord);
  ASSERT_FALSE(xrecordId.isNull());
  // Only the layer is erased by the test. The dictionary and the xrecord are to be left out
  // because of their owner, without being erased here themselves.
  ASSERT_EQ(layer->erase(true), QVDB::eOk);
  const auto handleOf = [](const QVDbObjectId& id) { return hexHandle(static_cast<std::uint64_t>(id.handle())); };

  std::filesystem::create_directory(dir.file("dump"));
  const DumpFiles files = writeDump(db, dir.file("dump"));
  pugi::xml_document section;
  load(section, files.objects());
  const pugi::xml_node all = section.child("QVDB_DOCUMENT");
  // Matches children of the root only. A reference to the same handle deeper in another object
  // must not count as the object itself.
  const auto written = [&all](const std::string& handle) {
    return all.select_nodes(("*[@handle='" + handle + "']").c_str()).size();
  };
  EXPECT_EQ(written(handleOf(dictionaryId)), 0u);
  EXPECT_EQ(written(handleOf(xrecordId)), 0u);
  EXPECT_EQ(written("0xE0"), 1u);

  QVDbDatabase loaded(false, true);
  // The dump is read through the same call as a drawing, given the path of its main file.
  ASSERT_EQ(loaded.ReadFile(widen(files.root()).c_str()), QVDB::eOk);
  // The chain is checked twice, in the text of the dump and in what a reader makes of it, since an
  // object might also be rebuilt from a reference to it.
  EXPECT_EQ(qvtest::objectOfHandle(loaded, static_cast<std::uint64_t>(dictionaryId.handle())), nullptr);
  EXPECT_EQ(qvtest::objectOfHandle(loaded, static_cast<std::uint64_t>(xrecordId.handle())), nullptr);
  EXPECT_NE(dynamic_cast<QVDbXrecord*>(qvtest::objectOfHandle(loaded, 0xE0)), nullptr);
}

// ---------------------------------------------------------- shared drawings

std::vector<qvtest::Drawing> readableDrawings() {
  // Only these two types are taken, as the tests load their file with ReadFile and write a dump
  // from it.
  return qvtest::drawingCases([](const qvtest::Drawing& d) { return d.type == "DWG" || d.type == "DXF"; });
}

// Whether the object of a stub is erased, or an owner on its chain is: it
// is no object of the drawing. A missing owner ends the chain.
bool erasedWithAnOwner(QVDbStub* stub) {
  // Owners in a damaged drawing can form a ring. Each stub is entered once and a second visit ends
  // the loop: for A owned by B owned by A, the third step stops.
  std::set<const QVDbStub*> seen;
  for (QVDbStub* at = stub; at != nullptr && seen.insert(at).second; at = at->OwnerId()) {
    // Tested before the missing object below, so an erased stub counts as erased even if its
    // object is not there to be had.
    if (QVDbObjectId(at).isErased())
      return true;
    if (at->getObject() == nullptr)
      return false;
  }
  return false;
}

// The handles of the objects the database holds, as its handle tree gives them:
// those whose stub leads to an object with that id.
std::vector<std::uint64_t> heldHandles(QVDbDatabase& db) {
  // The stubs are gathered first and the objects fetched afterwards, so the tree iterator is
  // finished before any object is touched.
  std::vector<QVDbStub*> stubs;
  for (QVHandleTreeIterator it(implOf(&db)->handleTree()); !it.done(); it.step())
    if (QVDbStub* stub = it.getCurrentObjectId())
      stubs.push_back(stub);
  std::vector<std::uint64_t> handles;
  for (QVDbStub* stub : stubs) {
    QVDbObjectId id;
    id = stub;
    auto* object = dynamic_cast<QVDbObject*>(stub->getObject());
    // The object must also name this stub as its own id, which leaves out a stub that leads to an
    // object living under another one. The order of the tree is kept, as the caller compares it
    // with the order in the dump.
    if (object != nullptr && object->objectId() == id && !erasedWithAnOwner(stub))
      handles.push_back(static_cast<std::uint64_t>(stub->getHandle()));
  }
  return handles;
}

// A drawing that needs recovery counts as read. Other statuses and any exception give false, and
// the database may then be partly filled, so callers skip the drawing.
bool readDrawing(QVDbDatabase& db, const std::string& path) {
  try {
    const QVDB::ErrorStatus status = db.ReadFile(widen(path).c_str());
    return status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery;
  } catch (...) {
    return false;
  }
}

class DrawingsXml : public ::testing::TestWithParam<qvtest::Drawing> {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
  qvtest::TempDir dir;
};

// Compares the handles in the database with those in the objects file as whole lists. One
// comparison thus covers missing objects, extra ones, duplicates and wrong order.
TEST_P(DrawingsXml, EveryObjectIsWrittenOnceInHandleOrder) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase db(false, true);
  // Damaged drawings are part of the shared set; here they are skipped and not counted as
  // failures.
  if (!readDrawing(db, d.fullPath()))
    GTEST_SKIP() << "not readable: damaged or of a version not read";
  // Before the dump: the drawing pass makes a missing layout dictionary.
  const std::vector<std::uint64_t> held = heldHandles(db);
  const DumpFiles files = writeDump(db, dir.path());
  pugi::xml_document root;
  load(root, files.root());
  EXPECT_TRUE(root.child("QVDB_DOCUMENT").child("Sections").child("QvHeader").child("SysVars"));
  pugi::xml_document objects;
  load(objects, files.objects());
  std::vector<std::uint64_t> written;
  for (pugi::xml_node node : objects.child("QVDB_DOCUMENT").children()) {
    if (node.type() != pugi::node_element)
      continue;
    const pugi::xml_attribute handle = node.attribute("handle");
    ASSERT_TRUE(handle) << "an element without a handle: " << text(node).substr(0, 300);
    // Base 16 accepts the leading 0x of the attribute, so 0x1F gives 31.
    written.push_back(std::stoull(handle.value(), nullptr, 16));
  }
  EXPECT_EQ(written, held);
  // Only for the message: names each missing object with its class. Extra or misplaced handles are
  // not listed here and show only in the comparison above.
  if (written != held) {
    std::set<std::uint64_t> missing(held.begin(), held.end());
    for (std::uint64_t handle : written)
      missing.erase(handle);
    for (std::uint64_t handle : missing) {
      QVDbObjectId id;
      db.getAcDbObjectId(id, false, QVDbHandle(handle));
      auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead, true));
      ADD_FAILURE() << "not written: " << hexHandle(handle) << " "
                    << (object && object->isA() ? std::string(object->isA()->name().c_str(), object->isA()->name().c_str() + object->isA()->name().length()) : "?");
    }
  }
}

// The header is written twice, inside the main document and as a section file of its own, and both
// must say the same. Only a DWG has the file structure, so DXF drawings are skipped.
TEST_P(DrawingsXml, TheHeaderOfTheFileStructureIsTheDocumentsHeader) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  if (d.type != "DWG")
    GTEST_SKIP() << "no file structure";
  QVDbDatabase db(false, true);
  if (!readDrawing(db, d.fullPath()))
    GTEST_SKIP() << "not readable: damaged or of a version not read";
  // Checked before the dump because the section files below come from the file structure this
  // object holds.
  ASSERT_NE(db.fileManager(), nullptr);
  const DumpFiles files = writeDump(db, dir.path());
  pugi::xml_document root;
  load(root, files.root());
  pugi::xml_document header;
  load(header, files.section("Header"));
  const pugi::xml_node sections = root.child("QVDB_DOCUMENT").child("Sections");
  EXPECT_EQ(text(header.child("QVDB_DOCUMENT").child("QvHeader")), text(sections.child("QvHeader")));
  // Not every drawing has this section, so it is compared only where its file was written.
  if (qvtest::exists(files.section("AcDsPrototype_1b"))) {
    pugi::xml_document ds;
    load(ds, files.section("AcDsPrototype_1b"));
    EXPECT_EQ(text(ds.child("QVDB_DOCUMENT").child("QvDsPrototype_1b")), text(sections.child("QvDsPrototype_1b")));
  }
}

TEST_P(DrawingsXml, TwoDumpsOfOneDrawingAreTheSameFiles) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  // The same file is read into two separate databases, so text that depends on memory addresses or
  // on the state of one database would differ between their dumps.
  QVDbDatabase first(false, true);
  QVDbDatabase second(false, true);
  if (!readDrawing(first, d.fullPath()) || !readDrawing(second, d.fullPath()))
    GTEST_SKIP() << "not readable: damaged or of a version not read";
  // The drawing pass makes a missing layout dictionary and fills caches that
  // the header shows: a second dump is compared with the other drawing's.
  const struct {
    QVDbDatabase* db;
    const char* folder;
  } dumps[] = {{&first, "a"}, {&second, "b"}, {&first, "c"}, {&second, "d"}};
  // Dumps a and b are the first of their databases, c and d the second. Comparing a with c would
  // mix both states, so the pairs are a with b and c with d.
  std::map<std::string, std::map<std::string, std::string>> trees;
  for (const auto& dump : dumps) {
    const std::string parent = dir.file(dump.folder);
    std::filesystem::create_directory(parent);
    trees[dump.folder] = filesOf(writeDump(*dump.db, parent).folder);
  }
  // Two empty trees would be equal, and the comparison would pass without having looked at
  // anything.
  ASSERT_FALSE(trees["a"].empty());
  const std::vector<std::pair<std::string, std::string>> pairs = {{"a", "b"}, {"c", "d"}};
  for (const auto& [one, other] : pairs) {
    // Equal sizes are needed beside the loop, which only walks the files of one tree. The
    // subscript gives an empty string for a file the other tree lacks, so a name that differs
    // shows up as a difference in content.
    ASSERT_EQ(trees[other].size(), trees[one].size()) << one << " " << other;
    for (const auto& [name, content] : trees[one])
      EXPECT_TRUE(trees[other][name] == content) << name << " differs in dumps " << one << " and " << other;
  }
}

// Every file of the dump is well-formed XML, as an outside reader checks it:
// the dump made as qvdump makes it, attached while the drawing is read.
TEST_P(DrawingsXml, EveryFileOfTheDumpIsWellFormed) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase db(false, true);
  // This path only gives the dump its place and name; the drawing itself is read from its own
  // location. The dump therefore lands in the temporary folder.
  const std::string path = dir.file("drawing.dwg");
  std::vector<std::string> files;
  {
    QVDwgXmlDump dump(widen(path).c_str(), true, L"_dump");
    // Attached before reading, so what is dumped during the read goes to the same place as the
    // final WriteXmlDump.
    db.SetXmlDump(&dump);
    const bool read = readDrawing(db, d.fullPath());
    if (read)
      db.WriteXmlDump();
    // The database outlives the dump, which ends with this block, so its pointer has to be cleared
    // first. The skip comes after these two lines for that reason: a failed read must detach and
    // close as well.
    db.SetXmlDump(nullptr);
    dump.Close();
    if (!read)
      GTEST_SKIP() << "not readable: damaged or of a version not read";
  }
  // The files are gathered once the dump is closed and finished. Only .xml files go to the
  // checker.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
    if (entry.is_regular_file() && entry.path().extension() == ".xml")
      files.push_back(entry.path().string());
  ASSERT_FALSE(files.empty());
  // xmllint is an independent parser and notices what the library used in the other tests might
  // let pass.
  const qvtest::XmllintResult check = qvtest::xmllint(files);
  EXPECT_TRUE(check.accepted) << check.output.substr(0, 2000);
}

// The list of drawings is drawn up when the tests are registered, before any of them runs, and
// each drawing becomes a case of its own for every test above.
INSTANTIATE_TEST_SUITE_P(Shared, DrawingsXml, ::testing::ValuesIn(readableDrawings()), qvtest::DrawingName());

}  // namespace
