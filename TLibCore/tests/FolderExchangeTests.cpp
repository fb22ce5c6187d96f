/*
 * Exports items of a library into a folder with ExportFiles, reads folders back with
 * AddFileStruct, and compares the resulting trees, file contents and XML. The fixture fills a
 * library with four small files whose content names their origin, so a test can tell which stored
 * file ended up under which written name. An exported folder carries a FileNameMap.xml that ties
 * written names to display names, and the import uses it to restore them. GetTmpFilePath then
 * leads from an imported element to the library's own file.
 */
#include "support/OpenLibrary.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>

namespace fs = std::filesystem;
using namespace tlibtest;

namespace {

// Lists folders as well as files, as paths relative to the given folder. Directory iteration has
// no fixed order, hence the sort; it goes by bytes, so "Bolt(1).frw" comes before "Bolt.frw"
// because '(' is less than '.'.
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.push_back(fs::relative(entry.path(), folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

// A library holding the element files x1.frw, x2.frw, x3.tdw and doc.xml.
class FolderExchange : public ::testing::Test {
 protected:
  FolderExchange() : m_handle(CreateLibrary("LibName", "1.0")) {
    for (const char* name : {"x1.frw", "x2.frw", "x3.tdw", "doc.xml"}) {
      WriteFile(m_dir / name, std::string("content of ") + name);
      EXPECT_EQ(AddFile(m_handle, Q(m_dir / name), Q(std::string(name)), false), 0);
    }
    // The target has to be there before an export: ExportFiles answers false for a path whose
    // folders are missing.
    fs::create_directory(m_out);
  }

  bool Export(const std::string& items) {
    return ExportFiles(m_handle, items.c_str(), m_out.c_str());
  }

  // The import's structure, parsed.
  pugi::xml_document Import(const fs::path& folder, bool copy = true) {
    const char* buffer = nullptr;
    // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function that returns void.
    // The call answers 1 even for a source folder that does not exist.
    EXPECT_EQ(AddFileStruct(m_handle, folder.c_str(), copy, buffer), 1);
    pugi::xml_document doc;
    // load_string parses a copy of the text, so the document stays usable whatever later happens
    // to the library's buffer.
    EXPECT_TRUE(doc.load_string(buffer)) << buffer;
    return doc;
  }

  // The order of these members matters: m_out is built from m_dir, and the handle, declared last,
  // is destroyed before the folder.
  TempDir m_dir;
  fs::path m_out = m_dir / "out";
  ScopedHandle m_handle;
};

// The written name is the display name plus the stored file's extension. An element exported
// outside a folder gets no FileNameMap.xml.
TEST_F(FolderExchange, SingleElementGoesIntoTheFolderWithoutAMap) {
  ASSERT_TRUE(Export("<element displayName=\"Bolt M10\" file=\"x1.frw\"/>"));
  EXPECT_EQ(Listing(m_out), std::vector<std::string>{"Bolt M10.frw"});
  EXPECT_EQ(ReadFile(m_out / "Bolt M10.frw"), "content of x1.frw");
}

// Each refused character becomes one '@', while a backslash stays. The extension is added unless
// the name already ends in that same one: "Plan.frw" stays as it is for a frw file, but "Plan.tdw"
// becomes "Plan.tdw.frw".
TEST_F(FolderExchange, WrittenNamesReplaceWhatFileSystemsRefuse) {
  const struct {
    const char* displayName;
    const char* file;
    const char* written;
  } cases[] = {
      {"Gear?", "x1.frw", "Gear@.frw"},
      {"Plan.frw", "x1.frw", "Plan.frw"},
      {"a/b<c>d\"e*f:g|h", "x3.tdw", "a@b@c@d@e@f@g@h.tdw"},
      {"back\\slash", "x2.frw", "back\\slash.frw"},
      {"Plan.tdw", "x1.frw", "Plan.tdw.frw"},
  };
  // The cases share one target folder, so their written names must differ, or a later one would
  // get a number.
  for (const auto& c : cases) {
    const std::string items = std::string("<element displayName=\"") + c.displayName +
                              "\" file=\"" + c.file + "\"/>";
    // Building the request as a document lets pugixml escape the quotes and angle brackets in the
    // display names, which would otherwise break the XML.
    pugi::xml_document doc;
    doc.append_child("element").append_attribute("displayName") = c.displayName;
    doc.child("element").append_attribute("file") = c.file;
    std::ostringstream text;
    doc.save(text);
    ASSERT_TRUE(Export(text.str())) << c.displayName;
    EXPECT_TRUE(fs::exists(m_out / c.written)) << c.written;
  }
}

TEST_F(FolderExchange, FolderIsWrittenWithItsNameMap) {
  ASSERT_TRUE(Export("<folder displayName=\"Fasteners\">"
                     "<description>Things that hold</description>"
                     "<element displayName=\"Washer\" file=\"x2.frw\"/>"
                     "<element displayName=\"Bolt\" file=\"x1.frw\"><description>M10 x 40</description></element>"
                     "</folder>"));
  EXPECT_EQ(Listing(m_out), (std::vector<std::string>{"Fasteners", "Fasteners/Bolt.frw",
                                                      "Fasteners/FileNameMap.xml", "Fasteners/Washer.frw"}));
  // Rows are ordered by file name, not by request: Bolt comes before Washer although Washer was
  // asked for first. An element's description becomes its Comment, and one without a description
  // gets a closed tag. The folder's own description does not appear in its own map.
  EXPECT_EQ(ReadFile(m_out / "Fasteners" / "FileNameMap.xml"),
            "<?xml version=\"1.0\"?>\n"
            "<FileNamesMap>\n"
            "\t<File FileName=\"Bolt.frw\" ElementName=\"Bolt\">\n"
            "\t\t<Comment>M10 x 40</Comment>\n"
            "\t</File>\n"
            "\t<File FileName=\"Washer.frw\" ElementName=\"Washer\" />\n"
            "</FileNamesMap>\n");
}

// A description counts as a child, so "Described" is created, though without a map since it holds
// no items. "Empty" has no children and the nameless folder is left out along with its element.
// The file "x3" has no extension to add, so that written name would be plain "..". These items are
// skipped rather than failed: the export still answers true.
TEST_F(FolderExchange, FoldersWithoutChildrenOrNameAreNotWritten) {
  ASSERT_TRUE(Export("<library displayName=\"Lib\">"
                     "<folder displayName=\"Empty\"/>"
                     "<folder><element displayName=\"Lost\" file=\"x1.frw\"/></folder>"
                     "<folder displayName=\"Described\"><description>only this</description></folder>"
                     "<element displayName=\"NoFile\"/>"
                     "<element displayName=\"Escape\" file=\"../x1.frw\"/>"
                     "<element displayName=\"..\" file=\"x3\"/>"
                     "</library>"));
  EXPECT_EQ(Listing(m_out), (std::vector<std::string>{"Lib", "Lib/Described", "Lib/FileNameMap.xml"}));
}

// A taken name gets a number before the extension, for files and folders alike. The second export
// of Parts goes whole into "Parts(1)" instead of merging into the edited folder, and the two
// single Bolts become "Bolt.frw" from x2 and "Bolt(1).frw" from x1.
TEST_F(FolderExchange, AnEarlierExportIsNeverOverwritten) {
  const std::string items =
      "<folder displayName=\"Parts\"><element displayName=\"Bolt\" file=\"x1.frw\"/></folder>";
  ASSERT_TRUE(Export(items));
  WriteFile(m_out / "Parts" / "Bolt.frw", "edited by the user");
  ASSERT_TRUE(Export(items));
  ASSERT_TRUE(Export("<element displayName=\"Bolt\" file=\"x2.frw\"/>"));
  ASSERT_TRUE(Export("<element displayName=\"Bolt\" file=\"x1.frw\"/>"));
  EXPECT_EQ(Listing(m_out),
            (std::vector<std::string>{"Bolt(1).frw", "Bolt.frw", "Parts", "Parts(1)", "Parts(1)/Bolt.frw",
                                      "Parts(1)/FileNameMap.xml", "Parts/Bolt.frw", "Parts/FileNameMap.xml"}));
  EXPECT_EQ(ReadFile(m_out / "Parts" / "Bolt.frw"), "edited by the user");
  EXPECT_EQ(ReadFile(m_out / "Bolt.frw"), "content of x2.frw");
  EXPECT_EQ(ReadFile(m_out / "Bolt(1).frw"), "content of x1.frw");
}

// Files and subfolders share one set of names: the two Bolts take "Bolt.frw" and "Bolt(1).frw", so
// the folder called "Bolt.frw" becomes "Bolt(2).frw". "FileNameMap.xml" is kept for the map
// itself, which pushes the element of that name to "FileNameMap(1).xml". The map has a row for the
// subfolder too, so its display name is not lost.
TEST_F(FolderExchange, ItemsOfOneNameAreAllWrittenAndMapped) {
  ASSERT_TRUE(Export("<folder displayName=\"Set\">"
                     "<element displayName=\"Bolt\" file=\"x1.frw\"/>"
                     "<element displayName=\"Bolt\" file=\"x2.frw\"/>"
                     "<folder displayName=\"Bolt.frw\"><element displayName=\"Inner\" file=\"x3.tdw\"/></folder>"
                     "<element displayName=\"FileNameMap\" file=\"doc.xml\"/>"
                     "</folder>"));
  EXPECT_EQ(ReadFile(m_out / "Set" / "Bolt.frw"), "content of x1.frw");
  EXPECT_EQ(ReadFile(m_out / "Set" / "Bolt(1).frw"), "content of x2.frw");
  EXPECT_TRUE(fs::is_directory(m_out / "Set" / "Bolt(2).frw"));
  EXPECT_EQ(ReadFile(m_out / "Set" / "FileNameMap(1).xml"), "content of doc.xml");
  pugi::xml_document map;
  ASSERT_TRUE(map.load_file((m_out / "Set" / "FileNameMap.xml").c_str()));
  std::vector<std::string> rows;
  for (const pugi::xml_node file : map.child("FileNamesMap").children("File"))
    rows.push_back(std::string(file.attribute("FileName").value()) + "=" + file.attribute("ElementName").value());
  EXPECT_EQ(rows, (std::vector<std::string>{"Bolt(1).frw=Bolt", "Bolt(2).frw=Bolt.frw", "Bolt.frw=Bolt",
                                            "FileNameMap(1).xml=FileNameMap"}));
}

// The missing element comes first on purpose of order: Bolt being written after it shows that the
// export goes on past a failure and reports it in its answer at the end.
TEST_F(FolderExchange, AFileThatCannotBeWrittenIsReported) {
  EXPECT_FALSE(Export("<folder displayName=\"Set\">"
                      "<element displayName=\"Missing\" file=\"nothere.frw\"/>"
                      "<element displayName=\"Bolt\" file=\"x1.frw\"/>"
                      "</folder>"));
  EXPECT_TRUE(fs::exists(m_out / "Set" / "Bolt.frw"));
  EXPECT_FALSE(fs::exists(m_out / "Set" / "Missing.frw"));
  EXPECT_FALSE(ExportFiles(m_handle, "<folder", m_out.c_str())) << "not XML";
  EXPECT_FALSE(ExportFiles(m_handle, "<element displayName=\"B\" file=\"x1.frw\"/>",
                           (m_dir / "no" / "folder").c_str()));
}

TEST_F(FolderExchange, ExportedTreeImportsBackWithItsNames) {
  ASSERT_TRUE(Export("<library displayName=\"Fasteners\">"
                     "<folder displayName=\"Bolts: metric\">"
                     "<element displayName=\"Bolt M10?\" file=\"x1.frw\"><description>strong</description></element>"
                     "<element displayName=\"Bolt M12\" file=\"x2.frw\"/>"
                     "</folder>"
                     "<element displayName=\"Plan\" file=\"x3.tdw\"/>"
                     "</library>"));
  // A file without a row in the map is still imported, with its full file name, extension
  // included, as display name.
  WriteFile(m_out / "Fasteners" / "Unlisted.txt", "dropped in by hand");
  const pugi::xml_document doc = Import(m_out / "Fasteners");
  const pugi::xml_node root = doc.child("folder");
  ASSERT_TRUE(root);

  // On disk this folder has '@' in place of the colon, so its real name can come back only through
  // the map in "Fasteners".
  const pugi::xml_node folder = root.find_child_by_attribute("folder", "displayName", "Bolts: metric");
  ASSERT_TRUE(folder) << "the folder's own name comes from its parent's map";
  std::vector<std::string> elements;
  for (const pugi::xml_node element : folder.children("element")) {
    // pugixml gives an empty string for a child that is not there, so Bolt M12, without a
    // description, reads as "Bolt M12|".
    elements.push_back(std::string(element.attribute("displayName").value()) + "|" +
                       element.child("description").text().get());
    QString path;
    ASSERT_TRUE(GetTmpFilePath(m_handle, element.attribute("file").value(), path));
    EXPECT_TRUE(fs::exists(path.toStdString()));
  }
  std::sort(elements.begin(), elements.end());
  EXPECT_EQ(elements, (std::vector<std::string>{"Bolt M10?|strong", "Bolt M12|"}));

  const pugi::xml_node plan = root.find_child_by_attribute("element", "displayName", "Plan");
  ASSERT_TRUE(plan);
  const pugi::xml_node unlisted = root.find_child_by_attribute("element", "displayName", "Unlisted.txt");
  ASSERT_TRUE(unlisted);
  EXPECT_FALSE(unlisted.child("description"));
  // The map is read for names and does not itself become an element.
  EXPECT_FALSE(root.find_child_by_attribute("element", "displayName", "FileNameMap.xml"));
  QString path;
  ASSERT_TRUE(GetTmpFilePath(m_handle, plan.attribute("file").value(), path));
  EXPECT_EQ(ReadFile(path.toStdString()), "content of x3.tdw");
  EXPECT_TRUE(fs::exists(m_out / "Fasteners" / "Plan.tdw")) << "copied, not moved";
}

// The library already holds an x1.frw, so the incoming file is stored as "x1(1).frw" while its
// display name stays "x1.frw". Files from subfolders share the library's one flat set of names:
// Deep.tdw is referred to without "Sub/".
TEST_F(FolderExchange, ImportWithoutCopyMovesTheFiles) {
  const fs::path source = m_dir / "source";
  fs::create_directories(source / "Sub");
  WriteFile(source / "x1.frw", "clash with a library file");
  WriteFile(source / "Sub" / "Deep.tdw", "deep");
  const pugi::xml_document doc = Import(source, false);
  EXPECT_FALSE(fs::exists(source / "x1.frw"));
  EXPECT_FALSE(fs::exists(source / "Sub" / "Deep.tdw"));
  const pugi::xml_node root = doc.child("folder");
  const pugi::xml_node clash = root.find_child_by_attribute("element", "displayName", "x1.frw");
  ASSERT_TRUE(clash);
  EXPECT_STREQ(clash.attribute("file").value(), "x1(1).frw");
  QString path;
  ASSERT_TRUE(GetTmpFilePath(m_handle, "x1(1).frw", path));
  EXPECT_EQ(ReadFile(path.toStdString()), "clash with a library file");
  const pugi::xml_node sub = root.find_child_by_attribute("folder", "displayName", "Sub");
  ASSERT_TRUE(sub);
  EXPECT_TRUE(sub.find_child_by_attribute("element", "file", "Deep.tdw"));
}

// "Loop" leads back to the source folder that contains it, so following it would descend without
// end. "Link.frw" would bring in a file from outside the source. Both are left out, while the real
// file beside the loop is taken.
TEST_F(FolderExchange, ImportFollowsNoLinks) {
  const fs::path source = m_dir / "source";
  fs::create_directories(source / "Sub");
  WriteFile(source / "Sub" / "Real.frw", "real");
  WriteFile(m_dir / "outside.frw", "outside");
  fs::create_directory_symlink(source, source / "Sub" / "Loop");
  fs::create_symlink(m_dir / "outside.frw", source / "Link.frw");
  const pugi::xml_document doc = Import(source);
  const pugi::xml_node root = doc.child("folder");
  EXPECT_FALSE(root.find_child_by_attribute("element", "displayName", "Link.frw"));
  const pugi::xml_node sub = root.find_child_by_attribute("folder", "displayName", "Sub");
  ASSERT_TRUE(sub);
  EXPECT_TRUE(sub.find_child_by_attribute("element", "displayName", "Real.frw"));
  EXPECT_FALSE(sub.find_child_by_attribute("folder", "displayName", "Loop"));
}

TEST_F(FolderExchange, ImportSkipsTheLibrarysOwnFolder) {
  QString own;
  // An empty file name gives the library's own folder, whose parent also holds the folders of
  // other libraries.
  ASSERT_TRUE(GetTmpFilePath(m_handle, "", own));
  const fs::path shared = fs::path(own.toStdString()).parent_path();
  // The default copy mode matters here, as a move would take files away from other libraries whose
  // folders lie in the same parent.
  const pugi::xml_document doc = Import(shared);
  std::size_t taken = 0;
  for (const pugi::xml_node node : doc.child("folder").children())
    taken += std::string(node.attribute("displayName").value()) == fs::path(own.toStdString()).filename().string();
  EXPECT_EQ(taken, 0u);
}

// The map gives file.frw the display name "Same", which the subfolder already has. One node of
// that name remains, and the test leaves open which of the two it is.
TEST_F(FolderExchange, NamesClashingWithAnotherKindAreDropped) {
  const fs::path source = m_dir / "source";
  fs::create_directories(source / "Same");
  WriteFile(source / "Same" / "Inner.frw", "inner");
  WriteFile(source / "file.frw", "file");
  WriteFile(source / "FileNameMap.xml",
            "<FileNamesMap><File FileName=\"file.frw\" ElementName=\"Same\"/></FileNamesMap>");
  const pugi::xml_document doc = Import(source);
  std::size_t nodes = 0;
  for (const pugi::xml_node node : doc.child("folder").children()) {
    EXPECT_STREQ(node.attribute("displayName").value(), "Same");
    ++nodes;
  }
  EXPECT_EQ(nodes, 1u);
  QString path;
  ASSERT_TRUE(GetTmpFilePath(m_handle, "Inner.frw", path));
  EXPECT_TRUE(fs::exists(path.toStdString())) << "the files are still taken in";
}

// Import itself checks that the call answers 1 with XML that parses, so a missing source shows
// only as a folder node without children.
TEST_F(FolderExchange, UnreadableSourceGivesAnEmptyStructure) {
  const pugi::xml_document doc = Import(m_dir / "missing");
  EXPECT_TRUE(doc.child("folder"));
  EXPECT_FALSE(doc.child("folder").first_child());
}

}  // namespace
