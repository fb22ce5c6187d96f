/*
 * Tests the folder tree that QVDwgXmlDump builds beside a drawing: an index file, temporary maps,
 * and a folder for each section with its XML and binary files. The constructor makes the basic
 * tree or replaces an earlier dump, later calls add sections on demand, and Close() or destruction
 * completes the XML files. DumpFixture supplies the drawing and its paths, and after each of its
 * tests checks that the drawing is unchanged and that the XML left behind is well-formed. Much of
 * the rest concerns refusals: folders that are no dump, names that would leave the tree, small
 * buffers and full devices, with the reason reported by failure() or the log.
 */
#include <QV/XmlIO/DwgXmlDump.h>

#include <QV/Logger/FileName.h>

#include <QvLogCapture.h>
#include <QvXmlFiles.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char kEmptyDocument[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QVDB_DOCUMENT/>\n";

// Every path below `root`, relative to it, folders with a trailing "/".
std::set<std::string> tree(const std::string& root) {
  std::set<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // Relative names keep the temporary folder's changing path out of the expected sets.
    std::string name = fs::relative(entry.path(), root).string();
    if (entry.is_directory())
      name += "/";
    out.insert(name);
  }
  return out;
}

// Every .xml file below `root` must satisfy xmllint.
void expectWellFormedTree(const std::string& root) {
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // The dump's root folder ends in .xml_dump, which is a different extension, so it isn't
    // mistaken for a document.
    if (entry.path().extension() != ".xml")
      continue;
    const qvtest::XmllintResult check = qvtest::xmllint(entry.path().string());
    EXPECT_TRUE(check.accepted) << entry.path() << ": " << check.output;
  }
}

// Takes the text up to the first null character and ignores the rest of the buffer, so call it
// only after a path was written successfully.
std::wstring bufferText(const std::vector<wchar_t>& buffer) { return std::wstring(buffer.data()); }

// A drawing file in a fresh folder; the tests check that it always survives.
struct DumpFixture : testing::Test {
  // Must stay the first member: the paths below are built from it, and members are initialised in
  // the order of their declaration.
  qvtest::TempDir dir;
  std::string drawing = dir.file("plan.dwg");
  std::wstring wdrawing = dir.wpath() + L"/plan.dwg";
  // The dump's folder is the drawing's full name, extension included, followed by the suffix:
  // plan.dwg.xml_dump.
  std::string root = drawing + ".xml_dump";

  void SetUp() override { qvtest::writeFile(drawing, "DWG bytes"); }
  // Runs after the test body, when dumps local to it have been destroyed and their files are
  // complete.
  void TearDown() override {
    EXPECT_EQ(qvtest::readFile(drawing), "DWG bytes");
    expectWellFormedTree(dir.path());
  }
};

TEST_F(DumpFixture, FolderTreeHasTheNamesOfTheDump) {
  {
    QVDwgXmlDump dump(wdrawing.c_str(), true, L".xml_dump");
    ASSERT_NE(dump.IndexFiler(), nullptr);
    ASSERT_NE(dump.SectionMapFiler(), nullptr);
    ASSERT_NE(dump.PageMapFiler(), nullptr);
    // The constructor alone makes the index, the two maps and the empty sections folder; sections
    // appear when they are asked for.
    EXPECT_EQ(tree(root), (std::set<std::string>{"plan.xml", "sections/", "temp/", "temp/pages_map.xml",
                                                  "temp/sections_map.xml"}));
    ASSERT_NE(dump.SectionFiler(L"AcDb:Handles"), nullptr);
    // Everything up to and including the AcDb: prefix is dropped, so this section's folder is
    // Header, while a name without the prefix is used as it is.
    dump.SectionFiler(L"*1AcDb:Header")->AddChildFiler(L"Header")->WriteString(L"x", L"S", -1, false);
    dump.SectionFiler(L"Template");
    wchar_t chunks[1024];
    // The test never asks for the AcDbObjects section itself. Making a chunk folder also makes
    // that section's folder with its .bin and .xml files, as the tree below shows.
    EXPECT_TRUE(dump.DxfChunksObjectsDir(chunks, 1024));
    EXPECT_EQ(std::wstring(chunks), wdrawing + L".xml_dump/sections/AcDbObjects/dxf_chunks");
    EXPECT_TRUE(dump.GiChunksObjectsDir(chunks, 1024));
    EXPECT_EQ(std::wstring(chunks), wdrawing + L".xml_dump/sections/AcDbObjects/gi_chunks");
  }
  // Compared after the dump's scope has ended, so this is the finished state on disk.
  EXPECT_EQ(tree(root), (std::set<std::string>{"plan.xml",
                                                "sections/",
                                                "sections/AcDbObjects/",
                                                "sections/AcDbObjects/AcDbObjects.bin",
                                                "sections/AcDbObjects/AcDbObjects.xml",
                                                "sections/AcDbObjects/dxf_chunks/",
                                                "sections/AcDbObjects/gi_chunks/",
                                                "sections/Handles/",
                                                "sections/Handles/Handles.bin",
                                                "sections/Handles/Handles.xml",
                                                "sections/Header/",
                                                "sections/Header/Header.bin",
                                                "sections/Header/Header.xml",
                                                "sections/Template/",
                                                "sections/Template/Template.bin",
                                                "sections/Template/Template.xml",
                                                "temp/",
                                                "temp/pages_map.xml",
                                                "temp/sections_map.xml"}));
  // The index and the map were never written to, yet each is a complete document with an empty
  // root.
  EXPECT_EQ(qvtest::readFile(root + "/plan.xml"), kEmptyDocument);
  EXPECT_EQ(qvtest::readFile(root + "/temp/sections_map.xml"), kEmptyDocument);
  EXPECT_EQ(qvtest::readFile(root + "/sections/Header/Header.xml"),
            qvtest::document("  <Header>\n    <S value=\"x\"/>\n  </Header>\n"));
  EXPECT_EQ(qvtest::readFile(root + "/sections/Handles/Handles.bin"), "");
  expectWellFormedTree(root);
}

TEST_F(DumpFixture, PathsAreCopiedIntoTheCallersBuffer) {
  // With false as the second argument the object only works out paths: it makes no folder and has
  // no index writer.
  QVDwgXmlDump dump(wdrawing.c_str(), false, L".xml_dump");
  EXPECT_EQ(dump.IndexFiler(), nullptr);
  EXPECT_FALSE(qvtest::exists(root));
  const std::wstring rootXml = wdrawing + L".xml_dump/plan.xml";
  // Exactly the length of the path and one place for the closing null, the smallest buffer that
  // may succeed. Sizes are counted in wide characters, not bytes.
  std::vector<wchar_t> buffer(rootXml.size() + 1, L'#');
  EXPECT_TRUE(dump.RootXmlFile(buffer.data(), static_cast<unsigned long>(buffer.size())));
  EXPECT_EQ(bufferText(buffer), rootXml);

  // One place short. The call must refuse and leave the buffer as it was, not cut the path, so the
  // first character is still the filler.
  std::vector<wchar_t> small(rootXml.size(), L'#');
  EXPECT_FALSE(dump.RootXmlFile(small.data(), static_cast<unsigned long>(small.size())));
  EXPECT_EQ(small.front(), L'#');

  std::vector<wchar_t> wide(1024, L'#');
  EXPECT_TRUE(dump.SectionsDir(wide.data(), 1024));
  EXPECT_EQ(bufferText(wide), wdrawing + L".xml_dump/sections");
  // The rest of the buffer is filled with zeros beyond the closing null, so none of the filler may
  // be left.
  EXPECT_TRUE(std::all_of(wide.begin() + static_cast<long>(wcslen(wide.data())), wide.end(),
                          [](wchar_t c) { return c == 0; }));
  EXPECT_TRUE(dump.TemporaryDir(wide.data(), 1024));
  EXPECT_EQ(bufferText(wide), wdrawing + L".xml_dump/temp");
}

struct RootNameCase {
  const wchar_t* drawing;
  const wchar_t* rootXml;
};

// The file name is what follows the last slash or backslash, without its extension; the folder
// keeps the extension. So Plan.DXF gives Plan.DXF.xml_dump/Plan.xml. A path that ends in a slash
// has an empty name and leads to .xml_dump/.xml.
TEST(DwgXmlDumpNames, RootXmlFileLiesInsideTheRootFolder) {
  const RootNameCase cases[] = {
      {L"plan.dwg", L"plan.dwg.xml_dump/plan.xml"},
      {L"C:\\data\\plan.dwg", L"C:\\data\\plan.dwg.xml_dump/plan.xml"},
      {L"/data/sub/Plan.DXF", L"/data/sub/Plan.DXF.xml_dump/Plan.xml"},
      {L"ab", L"ab.xml_dump/ab.xml"},
      {L"/data/", L"/data/.xml_dump/.xml"},
  };
  for (const RootNameCase& c : cases) {
    QVDwgXmlDump dump(c.drawing, false, L".xml_dump");
    wchar_t buffer[256];
    ASSERT_TRUE(dump.RootXmlFile(buffer, 256));
    EXPECT_EQ(std::wstring(buffer), c.rootXml);
  }
}

// The two conversions aren't exact opposites. *1AcDb:Header becomes Header, which would come back
// as AcDb:Header, because the part before the prefix is lost. A name that already contains the
// prefix isn't given a second one.
TEST(DwgXmlDumpNames, SectionNamesAndFileSystemNames) {
  EXPECT_EQ(SectionNameToFsName(L"AcDb:Handles"), L"Handles");
  EXPECT_EQ(SectionNameToFsName(L"AcDb:AcDbObjects"), L"AcDbObjects");
  EXPECT_EQ(SectionNameToFsName(L"*1AcDb:Header"), L"Header");
  EXPECT_EQ(SectionNameToFsName(L"Header"), L"Header");
  EXPECT_EQ(FsNameToSectionName(L"Handles"), L"AcDb:Handles");
  EXPECT_EQ(FsNameToSectionName(L"*1AcDb:Header"), L"*1AcDb:Header");
  // The backslash is among the characters this function marks for replacement, the forward slash
  // isn't.
  EXPECT_TRUE(ForReplace(L'\\'));
  EXPECT_FALSE(ForReplace(L'/'));
}

TEST_F(DumpFixture, EarlierDumpOfTheDrawingIsReplaced) {
  {
    // The first dump lives in its own scope so that its files are finished and closed before the
    // second one replaces them.
    QVDwgXmlDump dump(wdrawing.c_str(), true, L".xml_dump");
    wchar_t folder[1024];
    ASSERT_TRUE(dump.SectionDir(L"AcDb:Handles", folder, 1024));
    ASSERT_TRUE(qvtest::exists(root + "/sections/Handles/Handles.bin"));
  }
  // A nested dump under xrefs still counts as part of an earlier dump, so it doesn't prevent the
  // replacement and is removed with the rest.
  fs::create_directories(root + "/xrefs/a.dwg.xml_dump");
  QVDwgXmlDump again(wdrawing.c_str(), true, L".xml_dump");
  EXPECT_NE(again.IndexFiler(), nullptr);
  EXPECT_EQ(tree(root), (std::set<std::string>{"plan.xml", "sections/", "temp/", "temp/pages_map.xml",
                                                "temp/sections_map.xml"}));
}

// Without a suffix the dump's folder would have the same path as the drawing. The dump must fail
// there and not clear the path, and later requests are refused without adding log lines.
TEST_F(DumpFixture, WithoutSuffixTheDrawingIsNeverTouched) {
  qvtest::clearLoggedLines();
  QVDwgXmlDump dump(wdrawing.c_str(), true, L"");
  EXPECT_EQ(dump.IndexFiler(), nullptr);
  wchar_t folder[1024];
  EXPECT_FALSE(dump.SectionDir(L"AcDb:Handles", folder, 1024));
  EXPECT_EQ(dump.SectionFiler(L"AcDb:Handles"), nullptr);
  EXPECT_EQ(qvtest::loggedLines("xml"), std::vector<std::string>{"[xml] [error] Can't create " + drawing + " directory"});
}

// Three things may stand where the dump's folder belongs: a folder with a foreign file, a link to
// a folder, and a plain file. None may be deleted or written into. The link matters most, since
// clearing through it would empty a folder elsewhere.
TEST_F(DumpFixture, FolderThatIsNoEarlierDumpIsKept) {
  const std::string other = dir.file("keep");
  fs::create_directories(other);
  qvtest::writeFile(other + "/notes.txt", "mine");
  fs::create_directories(root);
  qvtest::writeFile(root + "/notes.txt", "mine too");
  fs::create_symlink(other, dir.file("linked.dwg.xml_dump"));
  qvtest::writeFile(dir.file("file.dwg.xml_dump"), "a file");

  for (const std::wstring& name : {wdrawing, dir.wpath() + L"/linked.dwg", dir.wpath() + L"/file.dwg"}) {
    qvtest::clearLoggedLines();
    QVDwgXmlDump dump(name.c_str(), true, L".xml_dump");
    EXPECT_EQ(dump.IndexFiler(), nullptr);
    EXPECT_EQ(dump.SectionFiler(L"AcDb:Handles"), nullptr);
    // One line comes from the constructor; asking for a section afterwards adds none.
    EXPECT_EQ(qvtest::loggedLines("xml").size(), 1u);
  }
  EXPECT_EQ(qvtest::readFile(root + "/notes.txt"), "mine too");
  EXPECT_EQ(tree(root), std::set<std::string>{"notes.txt"});
  EXPECT_EQ(qvtest::readFile(other + "/notes.txt"), "mine");
  EXPECT_EQ(tree(other), std::set<std::string>{"notes.txt"});
  EXPECT_EQ(qvtest::readFile(dir.file("file.dwg.xml_dump")), "a file");
}

TEST_F(DumpFixture, SectionDirNeedsRoomForThePath) {
  QVDwgXmlDump dump(wdrawing.c_str(), true, L".xml_dump");
  const std::wstring folder = wdrawing + L".xml_dump/sections/Handles";
  // The closing null doesn't fit. The refusal comes before anything is made, so the section's
  // folder must not exist afterwards.
  std::vector<wchar_t> buffer(folder.size(), L'#');
  EXPECT_FALSE(dump.SectionDir(L"AcDb:Handles", buffer.data(), static_cast<unsigned long>(buffer.size())));
  EXPECT_EQ(buffer.front(), L'#');
  EXPECT_FALSE(qvtest::exists(root + "/sections/Handles"));
  buffer.assign(folder.size() + 1, L'#');
  EXPECT_TRUE(dump.SectionDir(L"AcDb:Handles", buffer.data(), static_cast<unsigned long>(buffer.size())));
  EXPECT_EQ(bufferText(buffer), folder);
}

TEST_F(DumpFixture, BinaryDataIsAppendedOrReplaced) {
  QVDwgXmlDump dump(wdrawing.c_str(), true, L".xml_dump");
  wchar_t folder[1024];
  ASSERT_TRUE(dump.SectionDir(L"AcDb:Handles", folder, 1024));
  const std::string bin = root + "/sections/Handles/Handles.bin";
  // The section prefix is dropped from file names too, so this call and the next reach the same
  // Handles.bin. The last argument chooses between appending and replacing: abc and de add up to
  // abcde, and the later call with false leaves just xy.
  EXPECT_TRUE(dump.WriteBinData(folder, L"AcDb:Handles.bin", "abc", 3, true));
  EXPECT_TRUE(dump.WriteBinData(folder, L"Handles.bin", "de", 2, true));
  EXPECT_EQ(qvtest::readFile(bin), "abcde");
  // A second request finds the folder and keeps its file.
  ASSERT_TRUE(dump.SectionDir(L"AcDb:Handles", folder, 1024));
  EXPECT_EQ(qvtest::readFile(bin), "abcde");
  EXPECT_TRUE(dump.WriteBinData(folder, L"Handles.bin", "xy", 2, false));
  EXPECT_EQ(qvtest::readFile(bin), "xy");
  // A missing folder isn't created for the data; the call fails.
  EXPECT_FALSE(dump.WriteBinData((dir.wpath() + L"/missing").c_str(), L"a.bin", "x", 1, false));
}

// Section names come from the drawing, so they may hold path characters. Each such character is
// replaced by # and four hexadecimal digits of its code: a slash gives #002F, a colon #003A, a
// backslash #005C. The name ../../escape thus becomes one folder, ..#002F..#002Fescape, below
// sections.
TEST_F(DumpFixture, NamesFromTheDrawingStayInsideTheTree) {
  QVDwgXmlDump dump(wdrawing.c_str(), true, L".xml_dump");
  wchar_t folder[1024];
  ASSERT_TRUE(dump.SectionDir(L"AcDb:../../escape", folder, 1024));
  EXPECT_EQ(std::wstring(folder), wdrawing + L".xml_dump/sections/..#002F..#002Fescape");
  EXPECT_NE(dump.SectionFiler(L"AcDb:a:b\\c"), nullptr);
  qvtest::clearLoggedLines();
  // After the prefix these leave a single dot, two dots or nothing. No character in them would be
  // replaced, and none can serve as a folder of its own, so they are refused as a whole.
  for (const wchar_t* bad : {L"AcDb:..", L"AcDb:.", L"AcDb:", L"..", L"*1AcDb:.."}) {
    EXPECT_FALSE(dump.SectionDir(bad, folder, 1024)) << bad;
    EXPECT_EQ(dump.SectionFiler(bad), nullptr);
    // Asked twice because writers are kept per section: a refused name must not leave an entry
    // that a second request would hand out.
    EXPECT_EQ(dump.SectionFiler(bad), nullptr);
  }
  EXPECT_FALSE(qvtest::loggedLines("xml").empty());
  ASSERT_TRUE(dump.SectionDir(L"AcDb:Handles", folder, 1024));
  EXPECT_FALSE(dump.WriteBinData(folder, L"AcDb:..", "x", 1, false));
  EXPECT_TRUE(dump.WriteBinData(folder, L"AcDb:../x.bin", "x", 1, false));
  dump.Close();
  // Lists the temporary folder and not just the dump, so that a file written above the dump's own
  // folder would show up.
  EXPECT_EQ(tree(dir.path()), (std::set<std::string>{
                                  "plan.dwg",
                                  "plan.dwg.xml_dump/",
                                  "plan.dwg.xml_dump/plan.xml",
                                  "plan.dwg.xml_dump/sections/",
                                  "plan.dwg.xml_dump/sections/..#002F..#002Fescape/",
                                  "plan.dwg.xml_dump/sections/..#002F..#002Fescape/..#002F..#002Fescape.bin",
                                  "plan.dwg.xml_dump/sections/Handles/",
                                  "plan.dwg.xml_dump/sections/Handles/..#002Fx.bin",
                                  "plan.dwg.xml_dump/sections/Handles/Handles.bin",
                                  "plan.dwg.xml_dump/sections/a#003Ab#005Cc/",
                                  "plan.dwg.xml_dump/sections/a#003Ab#005Cc/a#003Ab#005Cc.bin",
                                  "plan.dwg.xml_dump/sections/a#003Ab#005Cc/a#003Ab#005Cc.xml",
                                  "plan.dwg.xml_dump/temp/",
                                  "plan.dwg.xml_dump/temp/pages_map.xml",
                                  "plan.dwg.xml_dump/temp/sections_map.xml",
                              }));
}

// A repeated request returns the same writer, so values added at different times end up in one
// document. Another section gets its own.
TEST_F(DumpFixture, SectionWritersAreKeptPerSection) {
  QVDwgXmlDump dump(wdrawing.c_str(), true, L".xml_dump");
  QVDB2XmlWriter* handles = dump.SectionFiler(L"AcDb:Handles");
  ASSERT_NE(handles, nullptr);
  EXPECT_EQ(dump.SectionFiler(L"AcDb:Handles"), handles);
  EXPECT_NE(dump.SectionFiler(L"AcDb:Classes"), handles);
}

TEST_F(DumpFixture, CloseWritesEachFileOnce) {
  QVDwgXmlDump dump(wdrawing.c_str(), true, L".xml_dump");
  dump.IndexFiler()->AddChildFiler(L"Sections")->WriteString(L"v", L"S", -1, false);
  dump.SectionFiler(L"AcDb:Handles");
  dump.Close();
  // Closing gives up the writers, so pointers fetched earlier must not be used after this.
  EXPECT_EQ(dump.IndexFiler(), nullptr);
  EXPECT_EQ(dump.SectionMapFiler(), nullptr);
  EXPECT_EQ(dump.PageMapFiler(), nullptr);
  EXPECT_EQ(qvtest::readFile(root + "/plan.xml"),
            qvtest::document("  <Sections>\n    <S value=\"v\"/>\n  </Sections>\n"));
  expectWellFormedTree(root);
  // Nothing written later may replace what Close wrote.
  qvtest::writeFile(root + "/sections/Handles/Handles.xml", "<kept/>\n");
  EXPECT_EQ(dump.SectionFiler(L"AcDb:Handles"), nullptr);
  dump.Close();
  wchar_t folder[1024];
  // Folders can still be made after closing; it is the XML writers that are no longer handed out.
  EXPECT_TRUE(dump.SectionDir(L"AcDb:Classes", folder, 1024));
  EXPECT_EQ(qvtest::readFile(root + "/sections/Handles/Handles.xml"), "<kept/>\n");
}

// The two chunk folders differ: a gi_chunks folder that already exists makes the request fail. The
// buffer of 8 then shows that a path without room is refused as well.
TEST_F(DumpFixture, GraphicsChunkFolderMustBeNew) {
  QVDwgXmlDump dump(wdrawing.c_str(), true, L".xml_dump");
  wchar_t folder[1024];
  ASSERT_TRUE(dump.SectionDir(L"AcDb:AcDbObjects", folder, 1024));
  fs::create_directories(root + "/sections/AcDbObjects/gi_chunks");
  EXPECT_FALSE(dump.GiChunksObjectsDir(folder, 1024));
  EXPECT_TRUE(dump.DxfChunksObjectsDir(folder, 1024));
  wchar_t small[8];
  EXPECT_FALSE(dump.DxfChunksObjectsDir(small, 8));
}

// A part of the tree that cannot be made or written whole fails the dump:
// failure() names the first such part and gives the system's reason, a
// writer of a file not made is not handed out (adding to it would throw),
// and a dump whose every part was made has not failed.
TEST_F(DumpFixture, APartThatCannotBeMadeOrWrittenFailsTheDump) {
  const std::string sections = root + "/sections";
  // A "%s" in a name is a part of it, not of the message.
  const std::string longName = "%s" + std::string(300, 'a');
  // A case has two steps: `before` lays an obstacle into the finished tree, `use` makes the calls
  // that should meet it. The expected text is compared whole, including the system's reason.
  const struct {
    const char* what;
    std::function<void()> before;  // run once the tree is made
    std::function<void(QVDwgXmlDump&)> use;
    std::string failure;  // empty: none
  } cases[] = {
      {"every part made", [] {},
       [](QVDwgXmlDump& dump) {
         wchar_t folder[1024];
         // Inside a lambda an ASSERT leaves just the lambda, so Close and the comparison of
         // failure() still run for this case.
         ASSERT_TRUE(dump.SectionDir(L"AcDb:Handles", folder, 1024));
         EXPECT_TRUE(dump.WriteBinData(folder, L"Handles.bin", "abc", 3, false));
         ASSERT_NE(dump.SectionFiler(L"AcDb:Header"), nullptr);
         EXPECT_TRUE(dump.GiChunksObjectsDir(folder, 1024));
         EXPECT_TRUE(dump.DxfChunksObjectsDir(folder, 1024));
       },
       ""},
      {"a file where a section's folder goes", [&] { qvtest::writeFile(sections + "/Handles", "a file"); },
       [](QVDwgXmlDump& dump) { EXPECT_EQ(dump.SectionFiler(L"AcDb:Handles"), nullptr); },
       "the file " + sections + "/Handles/Handles.xml could not be written: Not a directory"},
      {"a section's name too long for a folder", [] {},
       [&](QVDwgXmlDump& dump) {
         // The name of 302 characters is beyond the 255 bytes that common Linux file systems allow
         // for one folder. Its %s must come out unchanged in the message.
         EXPECT_EQ(dump.SectionFiler(QVFileName::toWide("AcDb:" + longName).c_str()), nullptr);
       },
       "the folder " + sections + "/" + longName + " could not be made: File name too long"},
      {"a section's file that leads to the full device",
       [&] {
         // The section's folder is made in advance with its XML file as a link to the full device,
         // so opening the file works and writing to it doesn't.
         fs::create_directories(sections + "/Handles");
         fs::create_symlink("/dev/full", sections + "/Handles/Handles.xml");
       },
       [](QVDwgXmlDump& dump) {
         QVDB2XmlWriter* handles = dump.SectionFiler(L"AcDb:Handles");
         ASSERT_NE(handles, nullptr);
         handles->AddChildFiler(L"ObjectHandles")->WriteString(std::wstring(100, L'h'), L"S", -1, false);
         // Still no failure: the short text waits in the writer's buffer and meets the device when
         // Close writes it out.
         EXPECT_FALSE(dump.failed());
         dump.Close();
       },
       "the file " + sections + "/Handles/Handles.xml could not be written: No space left on device"},
      {"binary data onto the full device", [] {},
       [](QVDwgXmlDump& dump) { EXPECT_FALSE(dump.WriteBinData(L"/dev", L"full", "x", 1, false)); },
       "the file /dev/full could not be written: No space left on device"},
      {"a section's folder longer than the caller's buffer", [] {},
       [](QVDwgXmlDump& dump) {
         // Eight places can't hold the path. The dump reports this with the same reason as a name
         // that is too long for the file system.
         wchar_t folder[8];
         EXPECT_FALSE(dump.SectionDir(L"AcDb:Handles", folder, 8));
       },
       "the folder " + sections + "/Handles could not be made: File name too long"},
      {"a section's name that gives no file name", [] {},
       [](QVDwgXmlDump& dump) { EXPECT_EQ(dump.SectionFiler(L"AcDb:.."), nullptr); },
       "the folder of the section AcDb:.. could not be made: its name gives no file name of its own"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts without a dump. This also removes the obstacles of the case before, among
    // them the link to the full device, which TearDown would otherwise pass to xmllint.
    fs::remove_all(root);
    QVDwgXmlDump dump(wdrawing.c_str(), true, L".xml_dump");
    ASSERT_FALSE(dump.failed()) << dump.failure();
    // Has to follow the constructor, which would replace an earlier dump or refuse a folder it
    // doesn't recognise, before the case could begin.
    c.before();
    c.use(dump);
    // Write errors may show up only when the buffers are emptied, so failure() is compared after
    // closing.
    dump.Close();
    EXPECT_EQ(dump.failed(), !c.failure.empty());
    EXPECT_EQ(dump.failure(), c.failure);
  }
  fs::remove_all(root);
}

// A folder of the dump that cannot be made when the dump is: the first one
// names it, and no writer is handed out.
TEST_F(DumpFixture, ATreeThatCannotBeMadeFailsTheDump) {
  // In the second case the folder's name is 250 letters and the 13 characters of .dwg.xml_dump,
  // 263 together and over the usual limit of 255. In the third the folder would be the drawing
  // itself, which is reported as an invalid argument.
  const struct {
    const char* what;
    std::wstring drawing;
    const wchar_t* suffix;
    std::string failure;
  } cases[] = {
      {"no earlier dump in the way", wdrawing, L".xml_dump", "the folder " + root + " could not be made: File exists"},
      {"a name too long", dir.wpath() + L"/" + std::wstring(250, L'p') + L".dwg", L".xml_dump",
       "the folder " + dir.file(std::string(250, 'p')) + ".dwg.xml_dump could not be made: File name too long"},
      {"no suffix", wdrawing, L"", "the folder " + drawing + " could not be made: Invalid argument"},
  };
  // A plain file at the place of the dump's folder. It blocks the first case and must keep its
  // content through all of them.
  qvtest::writeFile(root, "not a dump");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QVDwgXmlDump dump(c.drawing.c_str(), true, c.suffix);
    EXPECT_TRUE(dump.failed());
    EXPECT_EQ(dump.failure(), c.failure);
    EXPECT_EQ(dump.IndexFiler(), nullptr);
    // A section asked for after the failed start gives no writer, and failure() was already set by
    // the constructor.
    EXPECT_EQ(dump.SectionFiler(L"AcDb:Handles"), nullptr);
  }
  EXPECT_EQ(qvtest::readFile(root), "not a dump");
  fs::remove(root);
}

}  // namespace
