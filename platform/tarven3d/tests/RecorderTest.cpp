// The 3D back end records what an import hands it, in order, and writes the
// model document it completes; names that cannot name a file are refused.
#include <tarven3d/DXFConverter.h>

#include <gmk/GkArc.h>
#include <gmk/GkCurves3D.h>
#include <gmk/GkLine.h>
#include <gmk/GkPolyCurve.h>
#include <gmk/GmkExchange.h>
#include <gmk/testing/AcisSamples.h>
#include <tvhost/Host.h>

#include <QvModelRecords.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

#include <sys/stat.h>

namespace {

// Gives every test a reset host and an empty folder of its own, so the events and files a test
// sees come from that test alone.
class Recorder : public ::testing::Test {
 protected:
  void SetUp() override {
    tvhost::Reset();
    // mkdtemp writes the chosen name over the X's in place, so the pattern has to be a mutable
    // string.
    std::string pattern = (std::filesystem::temp_directory_path() / "tarven3d-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    tvhost::Reset();
    // With an error code the removal does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::vector<std::string> fileLines(const std::string& name) const {
    std::ifstream in(folder / name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    return lines;
  }

  std::filesystem::path folder;
};

// The import's properties, as its 3D reading makes them.
class Properties : public IConvertorProperty3D {
 public:
  std::string GetDocumentName() const override { return "house.dwg"; }
  std::string FullFilePath() const override { return "/drawings/house.dwg"; }
  bool IsAssembling() const override { return true; }
};

// A progress indicator that counts and can cancel.
class Counting : public IProgressIndicator {
 public:
  const wchar_t* Msg(IStrData&) override { return nullptr; }
  bool Initialize(std::size_t r, std::size_t, IStrData& message) override {
    range = r;
    // The message is known only as IStrData. The visitor picks the converter id out of it, and an
    // id of 0 means the message held none of that type.
    struct Ids : TStrVisitor<GkeProgBarId_Converters> {
      bool Visit(const GkeProgBarId_Converters& id) override {
        seen = id;
        return true;
      }
      int seen = 0;
    } ids;
    message.Accept(ids);
    // One entry for each Initialize, so `steps` lists the phases in the order they began.
    steps.push_back(ids.seen);
    return true;
  }
  bool Progress(std::size_t done) override {
    // Holds the latest position only; a test compares it with `range` to see that a phase ran to
    // its end.
    last = done;
    return true;
  }
  bool Success() override { return ++successes, true; }
  bool IsCancel() override { return cancel; }
  void SetCancel(bool c) override { cancel = c; }
  void Stop() override {}

  std::size_t range = 0, last = 0;
  int successes = 0;
  bool cancel = false;
  std::vector<int> steps;
};

GkAttributeContainer colour(uint32_t word) {
  GkAttributeContainer attributes;
  attributes.SetSimpleAttribute(GkColor(word));
  return attributes;
}

const unsigned char kHandle[8] = {0, 0, 0, 0, 0, 0, 0x01, 0x2F};

// Feeds the converter one object of each sort, completes and saves a document, then compares the
// file line by line and the host events in order. The record order is the order of the Convert
// calls, so moving a call here means moving its expected lines below.
TEST_F(Recorder, ObjectsAreRecordedInOrderAndTheDocumentWritten) {
  DXFConverter converter;
  converter.Reset();
  Properties properties;
  converter.SetProperty(&properties);
  converter.SetStitch(true);
  converter.SetFactor(2.5);

  DXFPoint point(GkCartPoint3D(1, 2, 3), GkVector3D(0, 0, 4));
  GkAttributeContainer red = colour(0x000000FF);
  // This is the only object here given a colour, and its record is the only one of the single
  // objects to end in a color field.
  point.SetAttributes(red);
  EXPECT_TRUE(point.Convert(converter));

  GkLineSegment3D line({0, 0, 0}, {3, 4, 0});
  EXPECT_TRUE(DXFCurve(line, GkVector3D(0, 0, 5)).Convert(converter));

  PArray<DXFPolyline::DXFSegment> segments;
  GkLineSegment straight({0, 0}, {3, 0});
  // Half a circle that goes on from the straight segment: the centre is (3,1) and the axis (0,-1),
  // so parameter 0 lies at (3,0) and parameter pi at (3,2). The length is pi, as the radius is 1.
  GkArc bend(GkPlacement({3, 1}, GkVector(0, -1)), 1, 1, 0, Math::PI);
  segments.Add(new DXFPolyline::DXFSegment(straight, 0.5, 1));
  segments.Add(new DXFPolyline::DXFSegment(bend, 1, 1));
  EXPECT_TRUE(DXFPolyline(segments, false, GkPlacement3D(GkCartPoint3D(0, 0, 5), GkVector3D(0, 0, 1)),
                          GkVector3D(0, 0, 2))
                  .Convert(converter));

  DXFFace face(SArray<GkCartPoint3D>{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}});
  face.AddHole(SArray<GkCartPoint3D>{{1, 1, 0}, {2, 1, 0}, {2, 2, 0}});
  EXPECT_TRUE(face.Convert(converter));

  Array2<GkCartPoint3D> grid(2, 3);
  for (std::size_t r = 0; r < 2; ++r)
    for (std::size_t c = 0; c < 3; ++c)
      grid(r, c) = GkCartPoint3D(double(c), double(r), 0);
  EXPECT_TRUE(DXFPolygonMesh(grid, false, false).Convert(converter));

  const std::string cylinder = gmk::testing::CylinderSat();
  std::stringstream acis(cylinder);
  // The stream is left one byte before its end on purpose. The record still has to count every
  // byte, and afterwards the position must be back where it was.
  acis.seekg(-1, std::ios::end);
  EXPECT_TRUE(DXFModelerGeometry(acis).Convert(converter));
  EXPECT_EQ(acis.tellg(), std::streampos(cylinder.size() - 1));

  GkMatrix3D block;
  // The move lands in the last row of the matrix, so the record ends in 10,0,0,1.
  block.Move(10, 0, 0);
  GkMatrix3D placement;
  placement.Rotate(2, Math::PI / 2);
  const DXFCompositeData data(DXFHandle(kHandle), L"Window", GkVector3D(1, 1, 1), placement, GkMatrix3D());
  // False asks the caller for the block's geometry; true, as for the second reference below, says
  // that the block is already recorded and nothing needs to be sent.
  EXPECT_FALSE(converter.BeginComposite(block, data));
  GkPolyline3D frame(SArray<GkCartPoint3D>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, true);
  EXPECT_TRUE(DXFCurve3D(frame).Convert(converter));
  converter.EndComposite();
  // The same block again: no geometry needed.
  EXPECT_TRUE(converter.BeginComposite(block, data));
  converter.EndComposite();

  // A composite without data is a group for stitching, not a block. ConvertLastComposite has to
  // come before EndComposite, as it acts on the group still open and gives its colour.
  converter.BeginComposite();
  PArray<DXFFace> faces;
  faces.Add(new DXFFace(SArray<GkCartPoint3D>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
  faces.Add(new DXFFace(SArray<GkCartPoint3D>{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
  EXPECT_TRUE(DXFPolyfaceMesh(faces).Convert(converter));
  converter.ConvertLastComposite(0x909090);
  converter.EndComposite();

  // Drops the events so far, so that the list compared at the end begins with the creation of the
  // document.
  tvhost::TakeEvents();
  DXFModelDocument* document = CreateModelDocument(folder.wstring(), L"OUT", true);
  ASSERT_TRUE(document);
  document->AddRef();
  Counting progress;
  ASSERT_TRUE(converter.CompleteDocument(document, &progress));
  EXPECT_EQ(progress.last, progress.range);
  ASSERT_TRUE(document->Rebuild(&progress));
  document->Show();
  // Completing and rebuilding each start one phase on the same indicator, in this order.
  EXPECT_EQ(progress.steps, (std::vector<int>{pbarId_Cnv_Create_Model, pbarId_Cnv_Write_Model}));
  document->Release();

  const std::vector<std::string> lines = fileLines("OUT.a3d");
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines.front(), "A3D 1");
  // END carries the number of lines between it and the header, hence the size less two.
  EXPECT_EQ(lines.back(), "END " + std::to_string(lines.size() - 2));
  const std::vector<std::string> expected = {
      "A3D 1",
      "property document=\"house.dwg\" file=\"/drawings/house.dwg\" origin=(0,0,0) assembling=1",
      "stitch on",
      "factor 2.5",
      "point at=(1,2,3) thickness=(0,0,4) color=0x000000FF",
      "curve kind=302 from=(0,0,0) to=(3,4,0) length=5 closed=0 extrusion=(0,0,5)",
      "polyline closed=0 segments=2 origin=(0,0,5) x=(1,0,0) y=(0,1,0) extrusion=(0,0,2)",
      "  segment kind=202 from=(0,0) to=(3,0) length=3 closed=0 widths=0.5,1",
      "  segment kind=203 from=(3,0) to=(3,2) length=3.1415926535897931 closed=0 centre=(3,1) axis=(0,-1) "
      "radii=1,1 params=0,3.1415926535897931 sense=1 widths=1,1",
      "face points=4 (0,0,0) (4,0,0) (4,4,0) (0,4,0) holes=1",
      "  hole points=3 (1,1,0) (2,1,0) (2,2,0)",
      "mesh rows=2 columns=3 closed=0,0 points=6 (0,0,0) (1,0,0) (2,0,0) (0,1,0) (1,1,0) (2,1,0)",
      "modeler bytes=" + std::to_string(cylinder.size()) +
          " head=373030203020312030200A4037206669 bodies=1 faces=3 edges=2 vertices=2",
  };
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(lines[i], expected[i]) << i;
  // The model holds the body: the kernel reads it back from the document.
  const std::string body = lines[expected.size()];
  // The cylinder's SAT text is stored in hex after the modeler record. The 6 below is the length
  // of " data=", so the substring starts at the first hex digit.
  ASSERT_EQ(body.rfind("  acis form=sat bytes=" + std::to_string(cylinder.size()) + " data=", 0), 0u) << body;
  EXPECT_EQ(gmk::testing::FromHex(body.substr(body.find(" data=") + 6)), cylinder);
  // The acis line sits between the expected lines and the composite, hence the extra one.
  const std::size_t at = expected.size() + 1;
  const std::string composite = lines[at];
  EXPECT_EQ(composite.rfind("composite handle=000000000000012F name=\"Window\" scales=(1,1,1) placement=[", 0), 0u);
  EXPECT_NE(composite.find(" block=[1,0,0,0,0,1,0,0,0,0,1,0,10,0,0,1] again=0"), std::string::npos);
  EXPECT_EQ(lines[at + 1].rfind("  curve3d kind=307 from=(0,0,0)", 0), 0u);
  EXPECT_EQ(lines[at + 2], "end");
  EXPECT_NE(lines[at + 3].find(" again=1"), std::string::npos);
  EXPECT_EQ(lines[at + 4], "end");
  EXPECT_EQ(lines[at + 5], "stitched");
  // The two faces take the lines at + 7 and at + 8, so the group closes at at + 9.
  EXPECT_EQ(lines[at + 6], "  polyface faces=2");
  EXPECT_EQ(lines[at + 9], "stitched-end color=0x00909090");
  EXPECT_EQ(lines[at + 10], "end");
  // The model names its component file, after its records.
  EXPECT_EQ(lines[at + 11], "component file=\"Window.a3d\" handle=000000000000012F");
  // The component line is at + 11 and END at + 12, which makes at + 13 lines in all.
  EXPECT_EQ(lines.size(), at + 13);
  // The block's component file holds what went into it.
  const std::vector<std::string> window = fileLines("Window.a3d");
  // The header, one curve and END. In the block's own file the record loses the indent it has
  // inside the composite.
  ASSERT_EQ(window.size(), 3u);
  EXPECT_EQ(window[1].rfind("curve3d kind=307", 0), 0u);

  const std::string out = tvhost::Quote((folder / "OUT.a3d").wstring());
  const std::vector<std::string> events = tvhost::TakeEvents();
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0], "a3d-new path=" + out + " components=1");
  // The event does not count the component line: the size less the header, END and that line.
  const std::string records = std::to_string(lines.size() - 3);
  // The order is part of what is tested: the model is saved before its component file is written,
  // and showing comes last.
  EXPECT_EQ(events[1], "a3d-complete path=" + out + " records=" + records + " cancelled=0");
  EXPECT_EQ(events[2], "a3d-save path=" + out + " records=" + records);
  EXPECT_EQ(events[3], "a3d-component path=" + tvhost::Quote((folder / "Window.a3d").wstring()) +
                           " handle=000000000000012F");
  EXPECT_EQ(events[4], "a3d-show path=" + out);
}

TEST_F(Recorder, NamesThatCannotNameAFileAreRefused) {
  for (const wchar_t* name : {L"", L".", L"..", L"../up", L"a/b", L"a\\b"}) {
    // Names the wide string in a failure message, since all six names run through the same
    // assertions.
    SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
    // Drops events left by the round before, so the refusal must be the one event that follows.
    tvhost::TakeEvents();
    EXPECT_EQ(CreateModelDocument(folder.wstring(), name, false), nullptr);
    EXPECT_EQ(tvhost::TakeEvents(), (std::vector<std::string>{"a3d-name-refused name=" + tvhost::Quote(name)}));

    // A new converter each round, so the block is unknown to it and BeginComposite asks for its
    // geometry every time.
    DXFConverter converter;
    GkMatrix3D block;
    const DXFCompositeData data(DXFHandle(kHandle), name, GkVector3D(1, 1, 1), GkMatrix3D(), GkMatrix3D());
    EXPECT_FALSE(converter.BeginComposite(block, data));
    converter.EndComposite();
    // Recorded under its handle; nothing of the block is lost.
    ASSERT_EQ(converter.Records().size(), 2u);
    EXPECT_NE(converter.Records()[0].find("name=\"block_000000000000012F\""), std::string::npos);
    EXPECT_EQ(tvhost::TakeEvents(), (std::vector<std::string>{"a3d-name-refused name=" + tvhost::Quote(name) +
                                                              " handle=000000000000012F"}));
    DXFModelDocument* document = CreateModelDocument(folder.wstring(), L"OUT", true);
    ASSERT_TRUE(document);
    document->AddRef();
    ASSERT_TRUE(converter.CompleteDocument(document, nullptr));
    ASSERT_TRUE(document->Rebuild(nullptr));
    document->Release();
    EXPECT_TRUE(std::filesystem::exists(folder / "block_000000000000012F.a3d"));
  }
  // Nothing was written beside the folder.
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "up.a3d"));
}

// A block comes again only once a full composite of it can be placed anew:
// after a reference that flattens it (a scale of 0), the next one takes
// the geometry, and only those after it are composites of no records.
TEST_F(Recorder, ABlockFlattenedFirstIsTakenAgainWhereItCanBePlaced) {
  DXFConverter converter;
  const DXFCompositeData data(DXFHandle(kHandle), L"Window", GkVector3D(1, 1, 1), GkMatrix3D(), GkMatrix3D());
  GkMatrix3D flat;
  // A y scale of 0 puts every point on one plane. The y coordinates cannot be won back from that,
  // so what was drawn for this reference cannot serve another placement.
  flat.Scale(1, 0, 1);
  GkMatrix3D moved;
  moved.Move(5, 0, 0);
  GkMatrix3D other;
  other.Move(0, 5, 0);
  // Each row is a reference and the answer expected for it. The last row shows that a flattened
  // reference needs no geometry either, once the full block has been recorded by the second one.
  const struct {
    GkMatrix3D* block;
    bool again;
  } references[] = {{&flat, false}, {&moved, false}, {&other, true}, {&flat, true}};
  for (const auto& r : references) {
    EXPECT_EQ(converter.BeginComposite(*r.block, data), r.again);
    // Geometry is sent only when it is asked for, as an import would do.
    if (!r.again)
      DXFPoint(GkCartPoint3D(1, 1, 0), GkVector3D(0, 0, 0)).Convert(converter);
    converter.EndComposite();
  }
  std::vector<std::string> again;
  // Looks at the composites' header lines alone and keeps the tail from " again=", so the matrices
  // do not matter here.
  for (const std::string& line : converter.Records())
    if (line.rfind("composite ", 0) == 0)
      again.push_back(line.substr(line.find(" again=")));
  EXPECT_EQ(again, (std::vector<std::string>{" again=0", " again=0", " again=1", " again=1"}));
}

// A block's component file is a file of its own: never a file the import
// did not make (a user's file, a link, what a link leads to), never the
// model whatever name leads to it, never another block's; what a document
// wrote itself its next save replaces.
TEST_F(Recorder, ComponentFilesReplaceNothingOfAnyoneElse) {
  namespace fs = std::filesystem;
  const auto write = [&](const fs::path& file, const std::string& text) { std::ofstream(file) << text; };
  const auto read = [&](const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  // Differs from kHandle, so two blocks may share a name and still be two blocks.
  const unsigned char second[8] = {0, 0, 0, 0, 0, 0, 0x02, 0x30};
  // Two blocks of one name, each with one point, inside the model's own composite.
  const auto model = [&](const std::wstring& document, const std::wstring& block) {
    auto converter = std::make_unique<DXFConverter>();
    const unsigned char top[8] = {0, 0, 0, 0, 0, 0, 0, 0x1F};
    GkMatrix3D none;
    // The outer composite bears the document's name, which makes it the model itself and not a
    // block of it.
    converter->BeginComposite(none, DXFCompositeData(DXFHandle(top), document.c_str(), GkVector3D(1, 1, 1),
                                                     GkMatrix3D(), GkMatrix3D()));
    for (const unsigned char* handle : {kHandle, second}) {
      GkMatrix3D moved;
      moved.Move(handle[7], 0, 0);
      EXPECT_FALSE(converter->BeginComposite(
          moved, DXFCompositeData(DXFHandle(handle), block.c_str(), GkVector3D(1, 1, 1), GkMatrix3D(), GkMatrix3D())));
      // The last byte of the handle serves as x: 0x2F gives 47 and 0x30 gives 48. A point in a
      // file thus tells which of the two blocks was written there.
      DXFPoint(GkCartPoint3D(handle[7], 0, 0), GkVector3D(0, 0, 0)).Convert(*converter);
      converter->EndComposite();
    }
    converter->EndComposite();
    return converter;
  };
  const auto rebuilt = [&](DXFConverter& converter, const std::wstring& name) {
    DXFModelDocument* document = CreateModelDocument(folder.wstring(), name, true);
    // EXPECT and an early return stand in for ASSERT, which returns without a value and so cannot
    // be used in a lambda that returns one.
    EXPECT_TRUE(document);
    if (!document)
      return std::vector<std::string>{};
    document->AddRef();
    EXPECT_TRUE(converter.CompleteDocument(document, nullptr));
    // Drops the events of creation and completion, so the list returned is that of the first save
    // alone.
    tvhost::TakeEvents();
    EXPECT_TRUE(document->Rebuild(nullptr));
    std::vector<std::string> events = tvhost::TakeEvents();
    // Saved again, it writes the same files.
    EXPECT_TRUE(document->Rebuild(nullptr));
    EXPECT_EQ(tvhost::TakeEvents(), events);
    document->Release();
    return events;
  };
  const auto component = [&](const char* name, const char* handle) {
    return "a3d-component path=" + tvhost::Quote((folder / name).wstring()) + " handle=" + handle;
  };
  const std::string first = "000000000000012F", other = "0000000000000230";

  // A user's file of the block's name stays as it was.
  write(folder / "other.a3d", "mine\n");
  // The plain name is taken before the save, so both blocks must move to a name with their handle
  // in it.
  std::unique_ptr<DXFConverter> converter = model(L"OUT", L"other");
  std::vector<std::string> events = rebuilt(*converter, L"OUT");
  EXPECT_EQ(read(folder / "other.a3d"), "mine\n");
  EXPECT_NE(std::find(events.begin(), events.end(), component("other_000000000000012F.a3d", first.c_str())),
            events.end())
      << testing::PrintToString(events);
  EXPECT_NE(std::find(events.begin(), events.end(), component("other_0000000000000230.a3d", other.c_str())),
            events.end())
      << testing::PrintToString(events);
  EXPECT_EQ(fileLines("other_000000000000012F.a3d").at(1), "point at=(47,0,0) thickness=(0,0,0)");
  EXPECT_EQ(fileLines("other_0000000000000230.a3d").at(1), "point at=(48,0,0) thickness=(0,0,0)");
  // The model's own composite is the model: no file of its own.
  EXPECT_EQ(std::count_if(events.begin(), events.end(),
                          [](const std::string& e) { return e.rfind("a3d-component ", 0) == 0; }),
            2);

  // Two blocks whose names are one: each its own file.
  converter = model(L"TWO", L"same");
  events = rebuilt(*converter, L"TWO");
  // The first block gets the plain name; the second finds it used in this same save and takes its
  // handle into the name.
  EXPECT_EQ(fileLines("same.a3d").at(1), "point at=(47,0,0) thickness=(0,0,0)");
  EXPECT_EQ(fileLines("same_0000000000000230.a3d").at(1), "point at=(48,0,0) thickness=(0,0,0)");

  // The model saved through a link, a block named after the file it leads
  // to, another after the link itself.
  write(folder / "real.a3d", "before\n");
  fs::create_symlink("real.a3d", folder / "link.a3d");
  converter = model(L"link", L"real");
  events = rebuilt(*converter, L"link");
  // The old text is gone because the model itself was saved through the link. The link is still a
  // link afterwards, and the block named "real" had to go elsewhere, or it would have overwritten
  // the model.
  EXPECT_EQ(fileLines("real.a3d").front(), "A3D 1");
  EXPECT_EQ(fileLines("real.a3d").back(), "END " + std::to_string(fileLines("real.a3d").size() - 2));
  EXPECT_TRUE(fs::is_symlink(folder / "link.a3d"));
  EXPECT_EQ(fileLines("real_000000000000012F.a3d").at(1), "point at=(47,0,0) thickness=(0,0,0)");
  converter = model(L"OUT2", L"link");
  rebuilt(*converter, L"OUT2");
  // Writing through the link would have replaced the model that real.a3d now holds, so both the
  // link and its target are looked at.
  EXPECT_TRUE(fs::is_symlink(folder / "link.a3d"));
  EXPECT_EQ(fileLines("real.a3d").front(), "A3D 1");
  EXPECT_EQ(fileLines("link_000000000000012F.a3d").at(1), "point at=(47,0,0) thickness=(0,0,0)");

  // A link to nowhere is not followed.
  fs::create_symlink("nowhere/x.a3d", folder / "dangling.a3d");
  converter = model(L"OUT3", L"dangling");
  rebuilt(*converter, L"OUT3");
  EXPECT_FALSE(fs::exists(folder / "nowhere"));
  EXPECT_EQ(fileLines("dangling_000000000000012F.a3d").at(1), "point at=(47,0,0) thickness=(0,0,0)");

  // Every name of a block taken: refused, saying which, and nothing replaced.
  write(folder / "full.a3d", "mine\n");
  write(folder / "full_000000000000012F.a3d", "mine\n");
  // Together with the two files above, these are the ten names for the first block: the plain one,
  // the one with the handle, and that one with _2 to _9.
  for (int k = 2; k <= 9; ++k)
    write(folder / ("full_000000000000012F_" + std::to_string(k) + ".a3d"), "mine\n");
  converter = model(L"OUT4", L"full");
  events = rebuilt(*converter, L"OUT4");
  // Ends at "reason=", so the wording of the reason is left open; the path named is the one first
  // wanted, not the last one tried.
  const std::string refused = "a3d-component-refused path=" + tvhost::Quote((folder / "full.a3d").wstring()) +
                              " handle=000000000000012F reason=";
  EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                          [&](const std::string& e) { return e.rfind(refused, 0) == 0; }))
      << testing::PrintToString(events);
  EXPECT_EQ(read(folder / "full.a3d"), "mine\n");
  EXPECT_EQ(read(folder / "full_000000000000012F_9.a3d"), "mine\n");
}

// The model names its component files, and a new import of it into the
// same folder (a document of its own, as the next run makes) replaces the
// files the model it replaces names and nothing else: again and again the
// same files, no box; a name whose file is no longer the one the model
// made (a link, another's file, a model that does not name it) is left and
// the component goes under a name of its own.
TEST_F(Recorder, AnImportAgainReplacesTheComponentsItsModelNamesAndNothingElse) {
  namespace fs = std::filesystem;
  const auto write = [&](const fs::path& file, const std::string& text) { std::ofstream(file) << text; };
  const auto read = [&](const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  // One import of a model OUT with the block Part at x: its own document.
  const auto import = [&](int x) {
    DXFConverter converter;
    const unsigned char top[8] = {0, 0, 0, 0, 0, 0, 0, 0x1F};
    GkMatrix3D none;
    converter.BeginComposite(none, DXFCompositeData(DXFHandle(top), L"OUT", GkVector3D(1, 1, 1), GkMatrix3D(),
                                                    GkMatrix3D()));
    converter.BeginComposite(none, DXFCompositeData(DXFHandle(kHandle), L"Part", GkVector3D(1, 1, 1), GkMatrix3D(),
                                                    GkMatrix3D()));
    DXFPoint(GkCartPoint3D(x, 0, 0), GkVector3D(0, 0, 0)).Convert(converter);
    converter.EndComposite();
    converter.EndComposite();
    DXFModelDocument* document = CreateModelDocument(folder.wstring(), L"OUT", true);
    EXPECT_TRUE(document);
    if (!document)
      return;
    document->AddRef();
    EXPECT_TRUE(converter.CompleteDocument(document, nullptr));
    EXPECT_TRUE(document->Rebuild(nullptr));
    document->Release();
  };
  const auto names = [&] {
    std::set<std::string> found;
    // The file names alone, as a set: the order in which the folder is read does not matter, and
    // one leftover file is enough to make the comparison fail.
    for (const auto& entry : fs::directory_iterator(folder))
      found.insert(entry.path().filename().string());
    return found;
  };
  const std::string own = "Part.a3d", beside = "Part_000000000000012F.a3d";
  const auto pointAt = [&](int x) { return "point at=(" + std::to_string(x) + ",0,0) thickness=(0,0,0)"; };

  // Twelve runs are more than the ten names the test above fills for one block, so an import that
  // took a new name each time would run out as well as leave extra files.
  for (int run = 1; run <= 12; ++run) {
    SCOPED_TRACE(run);
    import(run);
    EXPECT_EQ(tvhost::ErrorMessageBoxCount(), 0);
    EXPECT_EQ(names(), (std::set<std::string>{"OUT.a3d", own}));
    EXPECT_EQ(fileLines(own).at(1), pointAt(run));
  }
  // The component line is the last one before END, hence the size less two.
  EXPECT_EQ(fileLines("OUT.a3d").at(fileLines("OUT.a3d").size() - 2),
            "component file=\"Part.a3d\" handle=000000000000012F");

  const fs::path secret = folder / "secret";
  const struct Case {
    const char* name;
    std::function<void()> before;  // done to the folder after the first import
  } cases[] = {
      {"a link to a private file in place of the component",
       [&] {
         write(secret, "private\n");
         fs::remove(folder / own);
         fs::create_symlink(secret, folder / own);
       }},
      {"a file of another's in place of the component",
       [&] {
         fs::remove(folder / own);
         write(folder / own, "theirs\n");
         // Handing a file to another user needs root; the loop skips this case for everyone else.
         ASSERT_EQ(::chown((folder / own).c_str(), 65533, 65533), 0);
       }},
      {"a model that names no component",
       [&] { write(folder / "OUT.a3d", "A3D 1\npoint at=(0,0,0) thickness=(0,0,0)\nEND 1\n"); }},
      {"a model that names the file by a name with a folder part",
       [&] {
         // The path leads to the very same file, yet a name with a folder part does not count as
         // naming a component, so the file under it has to stay.
         write(folder / "OUT.a3d", "A3D 1\ncomponent file=\"x/../Part.a3d\" handle=000000000000012F\nEND 1\n");
         write(folder / own, "mine\n");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name).find("another's") != std::string::npos && ::geteuid() != 0)
      continue;
    // Each case starts from an empty folder and makes its own first import, so no file planted by
    // the case before can take a name.
    for (const auto& entry : fs::directory_iterator(folder))
      fs::remove_all(entry.path());
    import(1);
    c.before();
    // What must still be there after the second import: the planted text, or the first import's
    // component in the case that changes the model alone. A link is compared by its target below,
    // so it has no text here.
    const std::string planted = fs::is_symlink(folder / own) ? std::string() : read(folder / own);
    import(2);
    EXPECT_EQ(tvhost::ErrorMessageBoxCount(), 0);
    // What stands under the component's own name is left as it was.
    if (fs::is_symlink(folder / own)) {
      EXPECT_EQ(fs::read_symlink(folder / own), secret);
    } else {
      EXPECT_EQ(read(folder / own), planted);
    }
    if (fs::exists(secret)) {
      // The link's target must be unchanged too, as a write through the link would show there and
      // not in the link itself.
      EXPECT_EQ(read(secret), "private\n");
    }
    // The second import still succeeds: its point is in the file named with the handle, and the
    // new model names that file.
    EXPECT_EQ(fileLines(beside).at(1), pointAt(2));
    EXPECT_EQ(fileLines("OUT.a3d").at(fileLines("OUT.a3d").size() - 2),
              "component file=\"" + beside + "\" handle=000000000000012F");
  }
}

// A model that cannot be saved is no success, and Tarven says why: a FIFO
// where the file would go is neither opened nor replaced.
TEST_F(Recorder, AModelThatCannotBeSavedIsReportedToTheUser) {
  // Opening a FIFO for writing waits until someone reads it, so a save that opened this one would
  // hang the test rather than fail it.
  ASSERT_EQ(::mkfifo((folder / "OUT.a3d").c_str(), 0644), 0);
  DXFConverter converter;
  DXFPoint point(GkCartPoint3D(0, 0, 0), GkVector3D(0, 0, 0));
  point.Convert(converter);
  DXFModelDocument* document = CreateModelDocument(folder.wstring(), L"OUT", false);
  ASSERT_TRUE(document);
  document->AddRef();
  ASSERT_TRUE(converter.CompleteDocument(document, nullptr));
  // Drops the events of creation and completion before the save that is to fail.
  tvhost::TakeEvents();
  EXPECT_FALSE(document->Rebuild(nullptr));
  document->Release();
  EXPECT_EQ(tvhost::ErrorMessageBoxCount(), 1);
  const std::string path = (folder / "OUT.a3d").string();
  const std::vector<std::string> events = tvhost::TakeEvents();
  // Compares the start of the event alone, up to the end of the message text; whatever other
  // fields the event has may change.
  const auto shown = std::find_if(events.begin(), events.end(), [&](const std::string& e) {
    return e.rfind("messagebox text=\"The model cannot be saved as " + path +
                       ": not a regular file, not replaced by a save\"",
                   0) == 0;
  });
  EXPECT_NE(shown, events.end()) << testing::PrintToString(events);
  EXPECT_TRUE(std::filesystem::is_fifo(folder / "OUT.a3d"));
}

TEST_F(Recorder, ACancelledCompletionLeavesTheDocumentEmpty) {
  DXFConverter converter;
  DXFPoint point(GkCartPoint3D(0, 0, 0), GkVector3D(0, 0, 0));
  point.Convert(converter);
  DXFModelDocument* document = CreateModelDocument(folder.wstring(), L"OUT", false);
  ASSERT_TRUE(document);
  document->AddRef();
  Counting progress;
  // Cancelled before completion starts, so not even the one record in the converter may reach the
  // document.
  progress.SetCancel(true);
  EXPECT_FALSE(converter.CompleteDocument(document, &progress));
  EXPECT_TRUE(document->Records().empty());
  // A null document is refused by the return value, just as a cancelled completion is.
  EXPECT_FALSE(converter.CompleteDocument(nullptr, nullptr));
  document->Release();
}

// Modeler data the kernel cannot read makes nothing (the caller draws the
// entity instead), and says why; a stitched composite that received
// nothing leaves no group in the model, inside a block as at the top.
TEST_F(Recorder, UnreadableBodiesAndEmptyStitchedGroupsLeaveNothing) {
  DXFConverter converter;
  tvhost::TakeEvents();
  const std::string cylinder = gmk::testing::CylinderSat();
  // A null reason means that only the start of the event is compared. Half of the cylinder's text
  // fails inside the kernel, whose wording is left open; the second text can be read but has no
  // body, and there the reason is fixed.
  const struct {
    std::string data;
    const char* reason;
  } unreadable[] = {
      {cylinder.substr(0, cylinder.size() / 2), nullptr},
      {"400 1 1 0\nbody $-1 #\n", "no body"},
  };
  for (const auto& c : unreadable) {
    SCOPED_TRACE(c.data);
    std::stringstream data(c.data);
    EXPECT_FALSE(DXFModelerGeometry(data).Convert(converter));
    EXPECT_TRUE(converter.Records().empty());
    const std::vector<std::string> events = tvhost::TakeEvents();
    // One event for each refusal; a second would mean that the same data had been reported twice.
    ASSERT_EQ(events.size(), 1u);
    const std::string said = "a3d-modeler-refused bytes=" + std::to_string(c.data.size()) + " reason=\"";
    EXPECT_EQ(events[0].rfind(said, 0), 0u) << events[0];
    if (c.reason) {
      EXPECT_EQ(events[0], said + c.reason + "\"");
    }
  }

  // The empty group at the top level: neither its start, its colour nor its end may remain in the
  // records.
  converter.BeginComposite();
  converter.ConvertLastComposite(0x909090);
  converter.EndComposite();
  EXPECT_TRUE(converter.Records().empty());
  GkMatrix3D block;
  const DXFCompositeData data(DXFHandle(kHandle), L"Window", GkVector3D(1, 1, 1), GkMatrix3D(), GkMatrix3D());
  EXPECT_FALSE(converter.BeginComposite(block, data));
  // Two groups, one inside the other, and the point goes into the inner one. The outer group
  // receives nothing directly, but it counts as filled because the inner one stays.
  converter.BeginComposite();
  converter.BeginComposite();
  DXFPoint(GkCartPoint3D(1, 2, 3), GkVector3D(0, 0, 0)).Convert(converter);
  converter.ConvertLastComposite(0x909090);
  converter.EndComposite();
  converter.ConvertLastComposite(0x909090);
  converter.EndComposite();
  // An empty group beside a filled one inside the block: removing it must not take away the lines
  // before it.
  converter.BeginComposite();
  converter.ConvertLastComposite(0x909090);
  converter.EndComposite();
  converter.EndComposite();
  // An empty group left open at the end stays out as well.
  converter.BeginComposite();
  // The composite's header is compared with itself, so this looks at the lines after it: two
  // nested groups, and no trace of the empty group in the block or of the one still open.
  EXPECT_EQ(converter.Records(), (std::vector<std::string>{
                                     converter.Records()[0],
                                     "  stitched",
                                     "    stitched",
                                     "      point at=(1,2,3) thickness=(0,0,0)",
                                     "    stitched-end color=0x00909090",
                                     "    end",
                                     "  stitched-end color=0x00909090",
                                     "  end",
                                     "end",
                                 }));
  DXFModelDocument* document = CreateModelDocument(folder.wstring(), L"OUT", true);
  ASSERT_TRUE(document);
  document->AddRef();
  ASSERT_TRUE(converter.CompleteDocument(document, nullptr));
  EXPECT_EQ(document->Records(), converter.Records());
  ASSERT_TRUE(document->Rebuild(nullptr));
  document->Release();
  const std::vector<std::string> window = fileLines("Window.a3d");
  // The header, the seven lines inside the composite and END. The composite's own header and end
  // are not repeated, and each line has two spaces less than in the model: the point goes from six
  // to four.
  ASSERT_EQ(window.size(), 9u);
  EXPECT_EQ(window[1], "stitched");
  EXPECT_EQ(window[3], "    point at=(1,2,3) thickness=(0,0,0)");
  EXPECT_EQ(window[7], "end");
}

TEST_F(Recorder, EmptyObjectsAreNotTaken) {
  DXFConverter converter;
  std::stringstream nothing;
  EXPECT_FALSE(DXFModelerGeometry(nothing).Convert(converter));
  PArray<DXFPolyline::DXFSegment> none;
  EXPECT_FALSE(DXFPolyline(none, true, GkPlacement3D(), GkVector3D()).Convert(converter));
  // Two points span no face; the polyline above has no segments.
  EXPECT_FALSE(DXFFace(SArray<GkCartPoint3D>{{0, 0, 0}, {1, 0, 0}}).Convert(converter));
  PArray<DXFFace> noFaces;
  EXPECT_FALSE(DXFPolyfaceMesh(noFaces).Convert(converter));
  // One row of four points makes no cell, however many columns there are.
  Array2<GkCartPoint3D> line(1, 4);
  EXPECT_FALSE(DXFPolygonMesh(line, false, false).Convert(converter));
  EXPECT_TRUE(converter.Records().empty());
  // An end without a composite changes nothing.
  converter.EndComposite();
  EXPECT_TRUE(converter.Records().empty());
}

using Coordinates = std::vector<double>;
using qvtest::recordNumbers;

// Cox-de Boor over the knots; t at the end of the range belongs to the last span.
double basis(const std::vector<double>& k, std::size_t i, int p, double t) {
  // Degree 0 is 1 on the half-open span from k[i] up to k[i + 1] and 0 elsewhere, so a t between
  // the ends falls into one span only.
  if (p == 0) {
    // With knots 0, 0, 1, 1 and t = 1 no half-open span holds t. This picks i = 1, the last span
    // with a width; without it every basis value would be 0 and the caller would divide by a sum
    // of 0.
    const bool last = t == k.back() && k[i] < k[i + 1] && k[i + 1] == k.back();
    return (k[i] <= t && t < k[i + 1]) || last ? 1 : 0;
  }
  double value = 0;
  // Repeated knots make spans of no width. Their term counts as 0, which avoids a division by zero
  // here and in the next term.
  if (k[i + p] > k[i])
    value += (t - k[i]) / (k[i + p] - k[i]) * basis(k, i, p - 1, t);
  if (k[i + p + 1] > k[i + 1])
    value += (k[i + p + 1] - t) / (k[i + p + 1] - k[i + 1]) * basis(k, i + 1, p - 1, t);
  return value;
}

// The point at t of the curve a record describes, built from the record
// alone; `dim` is 2 for plane curves.
Coordinates rebuilt(const std::string& record, std::size_t dim, double t) {
  // The last two digits give the curve's type, and the hundreds tell plane (2) from space (3). A
  // polyline is thus 7 in both, and one branch serves both; `dim` says how many coordinates to
  // read.
  const int kind = int(recordNumbers(record, "kind").at(0)) % 100;
  Coordinates out(dim, 0);
  if (kind == 3) {
    const Coordinates c = recordNumbers(record, "centre"), x = recordNumbers(record, "axis"), r = recordNumbers(record, "radii");
    const double sense = recordNumbers(record, "sense").at(0);
    Coordinates y(dim);
    if (dim == 2) {
      // The second axis is the first turned by a quarter, reversed for a negative sense. For axis
      // (0,-1) and sense 1 it is (1,0), so the arc with centre (3,1) and radius 1 passes (4,1) at
      // t = pi/2.
      y = {-x[1] * sense, x[0] * sense};
    } else {
      const Coordinates n = recordNumbers(record, "normal");
      // In space it is the normal crossed with the first axis, times the sense; a clockwise arc
      // therefore differs from its counterpart although centre, radii and parameters agree.
      y = {sense * (n[1] * x[2] - n[2] * x[1]), sense * (n[2] * x[0] - n[0] * x[2]),
           sense * (n[0] * x[1] - n[1] * x[0])};
    }
    for (std::size_t i = 0; i < dim; ++i)
      out[i] = c[i] + r[0] * std::cos(t) * x[i] + r[1] * std::sin(t) * y[i];
  } else if (kind == 7) {
    const Coordinates p = recordNumbers(record, "points");
    // The list begins with the number of points, and the whole part of t is the side. With 4
    // points t = 3 would name a side 3 that does not exist; the limit n - 2 keeps it on side 2
    // with a fraction of 1, which is the last point.
    const std::size_t n = std::size_t(p[0]), piece = std::min(std::size_t(t), n - 2);
    for (std::size_t i = 0; i < dim; ++i)
      out[i] = p[1 + piece * dim + i] + (t - double(piece)) * (p[1 + (piece + 1) * dim + i] - p[1 + piece * dim + i]);
  } else if (kind == 8) {
    const int degree = int(recordNumbers(record, "degree").at(0));
    const Coordinates knots = recordNumbers(record, "knots"), controls = recordNumbers(record, "controls"),
                      weights = recordNumbers(record, "weights");
    double sum = 0;
    // controls[0] is the number of control points and their coordinates follow. Each point counts
    // with its basis value times its weight, and the division by the sum makes the curve rational;
    // with equal weights they cancel out.
    for (std::size_t j = 0; j < std::size_t(controls[0]); ++j) {
      const double w = basis(knots, j, degree, t) * weights.at(j);
      sum += w;
      for (std::size_t i = 0; i < dim; ++i)
        out[i] += w * controls[1 + j * dim + i];
    }
    for (double& v : out)
      v /= sum;
  }
  return out;
}

Coordinates coordinates(const GkCartPoint3D& p) { return {p.x, p.y, p.z}; }
Coordinates coordinates(const GkCartPoint& p) { return {p.x, p.y}; }

// A curve as the record of a space curve or of a polyline's segment.
struct Recorded {
  std::string record;
  std::size_t dim;
  double t0, t1;
  // Holds the curve through a shared pointer, so the original can still be evaluated after the
  // function that made the record has returned.
  std::function<Coordinates(double)> at;
};

Recorded recorded(const std::shared_ptr<GkCurve3D>& curve) {
  DXFConverter converter;
  DXFCurve3D(*curve).Convert(converter);
  return {converter.Records().at(0), 3, curve->GetTMin(), curve->GetTMax(),
          [curve](double t) { return coordinates(curve->PointOn(t)); }};
}

Recorded recorded(const std::shared_ptr<GkCurve>& curve) {
  DXFConverter converter;
  PArray<DXFPolyline::DXFSegment> segments;
  segments.Add(new DXFPolyline::DXFSegment(*curve, 0, 0));
  DXFPolyline(segments, false, GkPlacement3D(), GkVector3D()).Convert(converter);
  // Record 0 is the polyline's own line; its one segment comes after it as record 1.
  return {converter.Records().at(1), 2, curve->GetTMin(), curve->GetTMax(),
          [curve](double t) { return coordinates(curve->PointOn(t)); }};
}

// Every record holds what fixes its curve: the curve built again from the
// record alone runs through the same points at the same parameters, so
// arcs that share their ends and length but bulge the other way, turn the
// other way or lie in another plane are told apart.
TEST(CurveRecords, TheCurveIsBuiltAgainFromItsRecord) {
  auto ellipseArc = [](int sense) {
    auto arc = std::make_shared<GkArc3D>(
        GkPlacement3D(GkCartPoint3D(1, 2, 3), GkVector3D(0, 0, 1), GkVector3D(1, 1, 0), false), 4, 1, Math::PI2);
    arc->Init(0.5, 2.0, sense);
    return std::shared_ptr<GkCurve3D>(arc);
  };
  auto clockwise = std::make_shared<GkArc>();
  clockwise->Init(GkCartPoint(0, 0), 2, GkCartPoint(2, 0), GkCartPoint(0, 2), true);
  const SArray<GkCartPoint3D> controls{{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 2}};
  // Unequal on purpose: with equal weights a record that lost them would still give the same
  // curve.
  const SArray<double> weights{1, 2, 0.5, 1};
  const SArray<GkCartPoint> flat{{0, 0}, {1, 3}, {2, -1}, {4, 2}, {5, 0}};
  const struct {
    const char* what;
    Recorded curve;
  } cases[] = {
      {"circle in a tilted plane",
       recorded(std::make_shared<GkArc3D>(GkPlacement3D(GkCartPoint3D(1, 2, 3), GkVector3D(0, 1, 1)), 2, 2, Math::PI2))},
      {"elliptical arc, counter-clockwise", recorded(ellipseArc(1))},
      {"elliptical arc, clockwise", recorded(ellipseArc(-1))},
      {"arc on a left-handed placement",
       recorded(std::make_shared<GkArc3D>(GkPlacement3D(GkCartPoint3D(0, 0, 1), GkVector3D(0, 0, 1), true), 2, 1, 3.0))},
      {"space polyline", recorded(std::make_shared<GkPolyline3D>(controls, false))},
      {"rational space NURBS",
       recorded(std::shared_ptr<GkCurve3D>(GkNurbs3D::Create(3, controls, false, &weights)))},
      {"plane arc, counter-clockwise",
       recorded(std::make_shared<GkArc>(GkPlacement({3, 1}, GkVector(0, -1)), 1, 1, 0, Math::PI))},
      {"plane arc, clockwise", recorded(std::shared_ptr<GkCurve>(clockwise))},
      {"plane polyline", recorded(std::make_shared<GkPolyline>(flat, false))},
      {"plane cubic NURBS", recorded(std::shared_ptr<GkCurve>(GkNurbs::Create(4, flat, false)))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the record itself into a failure message, so that a wrong field can be seen without
    // running the test again.
    SCOPED_TRACE(c.curve.record);
    for (int i = 0; i <= 10; ++i) {
      // Eleven evenly spaced parameters with both ends among them, since the end of the range has
      // a rule of its own in the polyline and NURBS branches.
      const double t = c.curve.t0 + (c.curve.t1 - c.curve.t0) * i / 10;
      const Coordinates expected = c.curve.at(t), got = rebuilt(c.curve.record, c.curve.dim, t);
      // An ASSERT, because the loop below indexes both vectors by the size of `got`.
      ASSERT_EQ(got.size(), expected.size());
      for (std::size_t k = 0; k < got.size(); ++k)
        EXPECT_NEAR(got[k], expected[k], 1e-9) << "t=" << t << " coordinate " << k;
    }
  }
}

}  // namespace
