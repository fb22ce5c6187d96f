// Streams and storages: values and objects round trip, classes by pure name,
// objects by back-reference, counts by the math version, sticky states, and
// damaged or cut bytes that end in the fail state without a large allocation.
#include "support/Near.h"

#include <gmk/GkArc.h>
#include <gmk/GkContour.h>
#include <gmk/GkCurves3D.h>
#include <gmk/GkPolyCurve.h>
#include <gmk/GkRegion.h>
#include <gmk/GkStorage.h>
#include <gmk/GkTrimmedCurve.h>
#include <gmk/Tape.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using gmktest::Near;

// A persistent class of an application, as a plug-in registers one.
class Note : public TapeBase {
 public:
  Note() = default;
  explicit Note(TapeInit) {}
  int32_t number = 0;
  std::wstring text;
  Note* next = nullptr;

  static void Read(reader& in, void* object) {
    auto* n = static_cast<Note*>(object);
    n->number = in.readInt32();
    n->text = in.readString();
    n->next = dynamic_cast<Note*>(in.readObjectPointer());
  }
  static void Write(writer& out, const void* object) {
    const auto* n = static_cast<const Note*>(object);
    out.writeInt32(n->number);
    out.writeString(n->text);
    out.writeObjectPointer(n->next);
  }
};

TapeBase* buildNote() { return new Note(TapeInit{}); }
void* castNote(const TapeBase* b) { return const_cast<Note*>(dynamic_cast<const Note*>(b)); }

const TapeClass kNoteClass(typeid(Note).name(), GkUuid(), &buildNote, &castNote, &Note::Read, &Note::Write);

namespace {

VersionContainer versionsWith(uint32_t math) { return VersionContainer(VersionContainer::kDefaultAppVersion, math); }

TEST(Tape, ValuesComeBackAsTheyWent) {
  std::vector<unsigned char> bytes;
  writer out(bytes);
  out.writeBool(true);
  out.writeInt8(-5);
  out.writeInt16(-300);
  out.writeUInt32(0xDEADBEEF);
  out.writeInt64(-1234567890123LL);
  out.writeDouble(-0.1);
  out.writeString(L"Крепёж \u20AC");
  out.writeUuid(GkUuid::FromText("06C514F6-E527-4B39-B930-BCF16E3A6566", 7));
  out.writeCount(42);
  ASSERT_TRUE(out.good());
  reader in(bytes);
  EXPECT_TRUE(in.readBool());
  EXPECT_EQ(in.readInt8(), -5);
  EXPECT_EQ(in.readInt16(), -300);
  EXPECT_EQ(in.readUInt32(), 0xDEADBEEFu);
  EXPECT_EQ(in.readInt64(), -1234567890123LL);
  EXPECT_EQ(in.readDouble(), -0.1);
  EXPECT_EQ(in.readString(), L"Крепёж \u20AC");
  const GkUuid id = in.readUuid();
  EXPECT_EQ(id.bytes[0], 0x06);
  EXPECT_EQ(id.bytes[15], 0x66);
  EXPECT_EQ(id.data, 7u);
  EXPECT_EQ(in.readCount(0), 42u);
  EXPECT_TRUE(in.good());
  EXPECT_TRUE(in.eof());
  // Beyond the end: zero, and the state stays set.
  EXPECT_EQ(in.readInt32(), 0);
  EXPECT_FALSE(in.good());
  EXPECT_TRUE(in.rdstate() & io::eofbit);
  EXPECT_EQ(in.readInt8(), 0);
  EXPECT_FALSE(in.good());
}

TEST(Tape, CountsAreAsWideAsTheMathVersionSays) {
  const struct {
    uint32_t math;
    std::size_t bytes;
    bool is16, is64;
  } cases[] = {{0x05000000, 2, true, false}, {Math::kMathVersion32, 4, false, false},
               {Math::kMathVersion64 - 1, 4, false, false}, {Math::kMathVersion64, 8, false, true},
               {Math::DefaultMathVersion(), 8, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.math);
    EXPECT_EQ(IsVersion16bit(c.math), c.is16);
    EXPECT_EQ(IsVersion64bit(c.math), c.is64);
    std::vector<unsigned char> bytes;
    writer out(bytes, versionsWith(c.math));
    out.writeCount(1000);
    EXPECT_EQ(bytes.size(), c.bytes);
    reader in(bytes, versionsWith(c.math));
    EXPECT_EQ(in.readCount(0), 1000u);
    // A count beyond the width marks the stream.
    std::vector<unsigned char> more;
    writer big(more, versionsWith(c.math));
    big.writeCount(c.bytes == 8 ? 1 : (uint64_t(1) << (8 * c.bytes)));
    EXPECT_EQ(big.good(), c.bytes == 8);
    if (c.bytes < 8) {
      EXPECT_TRUE(big.rdstate() & io::countbit);
    }
  }
  // A boolean takes two bytes in a 16-bit stream.
  std::vector<unsigned char> bytes;
  writer out(bytes, versionsWith(0x05000000));
  out.writeBool(true);
  EXPECT_EQ(bytes.size(), 2u);
}

TEST(Tape, ObjectsAreWrittenOnceThenByReference) {
  Note first, second;
  first.number = 1;
  first.text = L"first";
  second.number = 2;
  second.next = &first;
  first.next = &second;  // a cycle
  std::vector<unsigned char> bytes;
  writer out(bytes);
  out.writeObjectPointer(&first);
  out.writeObjectPointer(&second);
  out.writeObjectPointer(nullptr);
  ASSERT_TRUE(out.good());
  reader in(bytes);
  std::unique_ptr<Note> a(dynamic_cast<Note*>(in.readObjectPointer()));
  Note* b = dynamic_cast<Note*>(in.readObjectPointer());
  EXPECT_EQ(in.readObjectPointer(), nullptr);
  ASSERT_TRUE(in.good());
  ASSERT_TRUE(a);
  EXPECT_EQ(a->number, 1);
  EXPECT_EQ(a->text, L"first");
  ASSERT_TRUE(a->next);
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(b->next, a.get());
  delete b;
  EXPECT_EQ(first.GetPureName(VersionContainer()), "Note");
  EXPECT_EQ(pureName("15ProjectionCurve"), "ProjectionCurve");
  EXPECT_EQ(pureName("N3gmk5ShapeE"), "gmk::Shape");
  EXPECT_EQ(pureName("plain"), "plain");
}

TEST(Tape, KernelCurvesRoundTripWithTheirGeometry) {
  GkContour contour;
  contour.AddSegment(new GkLineSegment({0, 0}, {2, 0}));
  contour.AddSegment(new GkArc(GkPlacement({2, 1}, GkVector(0, -1), false), 1, 1, 0, Math::PI));
  contour.AddSegment(GkNurbs::Create(3, {{2, 2}, {1, 3}, {0, 2}}, false));
  contour.AddSegment(new GkTrimmedCurve(GkArc({0, 1}, 1), Math::PI / 2, 3 * Math::PI / 2, 1));
  contour.CheckClosed(1e-9);
  std::unique_ptr<GkArc3D> arc(GkArc3D::Create({1, 2, 3}, {0, 1, 1}, {1, 0, 0}, 3, 1, 2));
  std::vector<unsigned char> bytes;
  writer out(bytes);
  out.writeObjectPointer(&contour);
  out.writeObjectPointer(arc.get());
  ASSERT_TRUE(out.good());
  reader in(bytes);
  std::unique_ptr<TapeBase> readContour(in.readObjectPointer());
  std::unique_ptr<TapeBase> readArc(in.readObjectPointer());
  ASSERT_TRUE(in.good());
  const auto* c = dynamic_cast<const GkContour*>(readContour.get());
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->IsClosed());
  EXPECT_TRUE(IsSameCurves(*c, contour, 1e-12));
  const auto* a = dynamic_cast<const GkArc3D*>(readArc.get());
  ASSERT_TRUE(a);
  for (double t = 0; t <= 2; t += 0.5)
    EXPECT_TRUE(Near(a->PointOn(t), arc->PointOn(t), 1e-12));
  // A region owns its contours and reads them back as its own.
  GkRegion region(new GkContour(new GkArc({0, 0}, 5)));
  auto* hole = new GkContour(new GkArc({0, 0}, 1));
  hole->CheckClosed(Math::LengthEps);
  region.AddHole(hole);
  std::vector<unsigned char> regionBytes;
  writer regionOut(regionBytes);
  regionOut.writeObjectPointer(&region);
  reader regionIn(regionBytes);
  std::unique_ptr<TapeBase> readRegion(regionIn.readObjectPointer());
  const auto* r = dynamic_cast<const GkRegion*>(readRegion.get());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->GetHolesCount(), 1u);
  EXPECT_NEAR(r->Area(1e-4), region.Area(1e-4), 1e-12);
}

TEST(Tape, UnknownClassesArePassedOver) {
  Note note;
  std::vector<unsigned char> bytes;
  writer out(bytes);
  out.writeObjectPointer(&note);
  out.writeInt32(77);
  {
    // A stream naming a class this process has no registration of.
    const std::string name = "Note";
    const auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    ASSERT_NE(at, bytes.end());
    *at = 'M';
  }
  reader in(bytes);
  EXPECT_EQ(in.readObjectPointer(), nullptr);
  EXPECT_TRUE(in.rdstate() & io::unknownclassbit);
  // Its record is passed over; what follows reads.
  EXPECT_EQ(in.readInt32(), 77);
}

TEST(Tape, DamagedStreamsFailWithoutLargeAllocations) {
  // A count that the bytes left cannot hold.
  std::vector<unsigned char> bytes;
  writer out(bytes);
  out.writeCount(uint64_t(1) << 60);
  reader counts(bytes);
  EXPECT_EQ(counts.readCount(16), 0u);
  EXPECT_TRUE(counts.rdstate() & io::damagedbit);
  // A string claiming more bytes than there are.
  reader strings(bytes);
  EXPECT_EQ(strings.readString(), L"");
  EXPECT_FALSE(strings.good());
  // A polyline cut in the middle of its points.
  GkPolyline polyline({{0, 0}, {1, 1}, {2, 0}, {3, 1}});
  std::vector<unsigned char> whole;
  writer objects(whole);
  objects.writeObjectPointer(&polyline);
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    reader in(whole.data(), cut);
    std::unique_ptr<TapeBase> read(in.readObjectPointer());
    EXPECT_FALSE(in.good()) << cut;
  }
  // Bad tags, a reference to nothing, a reference to an owned object.
  const std::vector<unsigned char> badTag{9};
  reader tag(badTag);
  EXPECT_EQ(tag.readObjectPointer(), nullptr);
  EXPECT_TRUE(tag.rdstate() & io::damagedbit);
  std::vector<unsigned char> reference{3};
  writer refs(reference);
  refs.writeCount(5);
  reader dangling(reference);
  EXPECT_EQ(dangling.readObjectPointer(), nullptr);
  EXPECT_TRUE(dangling.rdstate() & io::damagedbit);
  // A contour whose second segment refers back to its first would have two
  // owners: its record, put together by hand.
  const GkLineSegment segment({0, 0}, {1, 0});
  std::vector<unsigned char> record;
  writer inner(record);
  inner.writeBool(false);
  inner.writeCount(2);
  inner.writeObjectPointer(&segment);  // object 1, the contour being object 0
  inner.writeInt8(3);                  // a reference...
  inner.writeCount(1);                 // ...to object 1
  std::vector<unsigned char> forged;
  writer outer(forged);
  outer.writeInt8(1);
  outer.writeString8("GkContour");
  outer.writeUuid(GkUuid());
  outer.writeUInt64(record.size());
  outer.writeBlock(record.data(), record.size());
  reader owned(forged);
  std::unique_ptr<TapeBase> twice(owned.readObjectPointer());
  EXPECT_TRUE(owned.rdstate() & io::damagedbit);
  const auto* contour = dynamic_cast<const GkContour*>(twice.get());
  ASSERT_TRUE(contour);
  EXPECT_EQ(contour->GetSegmentsCount(), 1u);
}

TEST(Tape, DeepNestingIsDamage) {
  // Trimmed curves of trimmed curves, deeper than any model holds.
  std::unique_ptr<GkCurve> curve(new GkLineSegment({0, 0}, {1, 0}));
  for (int i = 0; i < 300; ++i)
    curve.reset(new GkTrimmedCurve(*curve, 0, 1, 1));
  std::vector<unsigned char> bytes;
  writer out(bytes);
  out.writeObjectPointer(curve.get());
  reader in(bytes);
  std::unique_ptr<TapeBase> read(in.readObjectPointer());
  EXPECT_TRUE(in.rdstate() & io::damagedbit);
}

class StorageFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/gmk-storage-XXXXXX";
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    path = pattern;
  }
  void TearDown() override { std::remove(path.c_str()); }
  std::wstring wide() const { return std::wstring(path.begin(), path.end()); }
  std::string path;
};

TEST_F(StorageFile, TitledStoragesKeepNamedEntries) {
  {
    Catalog_WR storage;
    ASSERT_TRUE(storage.Open(wide(), Catalog_WR::kWrite, L"ACAD Layers and Colors"));
    StorageEntry* entry = storage.CreateEntry(L"layers_and_colors");
    ASSERT_TRUE(entry);
    writer out(*entry, StorageEntry::kTruncate);
    out.writeBool(true);
    out.writeString(L"FOR");
    StorageEntry* old = storage.CreateEntry(L"old", versionsWith(0x05000000));
    writer out16(*old, StorageEntry::kTruncate);
    out16.writeCount(3);
    ASSERT_TRUE(storage.Close());
  }
  std::wstring title;
  ASSERT_TRUE(Catalog_WR::ReadTitle(wide(), title));
  EXPECT_EQ(title, L"ACAD Layers and Colors");
  Catalog_WR storage;
  EXPECT_FALSE(storage.Open(wide(), Catalog_WR::kRead, L"Another title"));
  ASSERT_TRUE(storage.Open(wide(), Catalog_WR::kRead, title));
  EXPECT_EQ(storage.CreateEntry(L"new"), nullptr);
  StorageEntry* entry = storage.FindEntry(L"layers_and_colors");
  ASSERT_TRUE(entry);
  reader in(*entry);
  EXPECT_TRUE(in.readBool());
  EXPECT_EQ(in.readString(), L"FOR");
  // Each entry keeps its versions: this one reads its count in 16 bits.
  StorageEntry* old = storage.FindEntry(L"old");
  ASSERT_TRUE(old);
  EXPECT_TRUE(IsVersion16bit(old->Versions().MathVersion()));
  EXPECT_EQ(old->Bytes().size(), 2u);
  EXPECT_EQ(storage.FindEntry(L"missing"), nullptr);
}

// What is no regular file is neither read nor written over: a FIFO at the
// path, which a read would wait on for a writer, is refused at once by the
// read and by a storage opened for writing, and stays a FIFO. In a child
// with an alarm, so that a read that waits fails instead of hanging.
TEST_F(StorageFile, AFifoIsRefusedWithoutWaiting) {
  const std::string fifo = path + ".fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const std::wstring name(fifo.begin(), fifo.end());
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(10);
    int failed = 0;
    std::wstring title;
    if (Catalog_WR::ReadTitle(name, title))
      failed |= 1;
    Catalog_WR reading;
    if (reading.Open(name, Catalog_WR::kRead, L"Map"))
      failed |= 2;
    Catalog_WR writing;
    if (writing.Open(name, Catalog_WR::kWrite, L"Map"))
      failed |= 4;
    std::_Exit(failed);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the read waited on the FIFO";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  struct stat info {};
  ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  ::unlink(fifo.c_str());
}

// Saved as a drawing is: through a link into the file it leads to, which
// keeps its permissions and stays linked; never through a link planted
// where a temporary name once was.
TEST_F(StorageFile, AStorageIsSavedIntoTheFileALinkLeadsTo) {
  const std::string link = path + ".link";
  const std::string planted = link + ".gksave";
  const std::string victim = path + ".victim";
  ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
  ASSERT_EQ(::symlink(victim.c_str(), planted.c_str()), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  {
    Catalog_WR storage;
    ASSERT_TRUE(storage.Open(std::wstring(link.begin(), link.end()), Catalog_WR::kWrite, L"Linked"));
    ASSERT_TRUE(storage.CreateEntry(L"entry"));
    ASSERT_TRUE(storage.Close());
  }
  std::wstring title;
  EXPECT_TRUE(Catalog_WR::ReadTitle(wide(), title));
  EXPECT_EQ(title, L"Linked");
  struct stat info {};
  ASSERT_EQ(::lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, mode_t(0640));
  EXPECT_NE(::access(victim.c_str(), F_OK), 0);
  for (const std::string& made : {link, planted, victim})
    std::remove(made.c_str());
}

TEST_F(StorageFile, DamagedStoragesAreRefused) {
  {
    Catalog_WR storage;
    ASSERT_TRUE(storage.Open(wide(), Catalog_WR::kWrite, L"Title"));
    writer out(*storage.CreateEntry(L"entry"), StorageEntry::kTruncate);
    out.writeString(std::wstring(100, L'x'));
    ASSERT_TRUE(storage.Close());
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  std::vector<unsigned char> bytes(4096);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  std::fclose(file);
  for (std::size_t cut : {std::size_t(3), std::size_t(10), bytes.size() - 1}) {
    file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, cut, file);
    std::fclose(file);
    Catalog_WR storage;
    EXPECT_FALSE(storage.Open(wide(), Catalog_WR::kRead, L"Title")) << cut;
  }
  Catalog_WR missing;
  EXPECT_FALSE(missing.Open(L"/nonexistent/folder/file.lac", Catalog_WR::kRead, L"Title"));
  std::wstring title;
  EXPECT_FALSE(Catalog_WR::ReadTitle(L"/nonexistent/folder/file.lac", title));
}

}  // namespace
