// The review data in the document's storage: what a save writes (read back
// by Boost and checked by xmllint independently of the model's reader), what
// a read restores, and what neither loses when the host or the data fails.
#include "support/ReviewHost.h"

#include <QvFileNames.h>
#include <QvRegex.h>

#include <boost/archive/basic_archive.hpp>
#include <boost/archive/xml_iarchive.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <boost/serialization/nvp.hpp>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

namespace fs = std::filesystem;
using namespace reviewer;
using reviewertest::ReviewHostTest;

// Saves a model into its document's storage and reads it back into a new one, or edits the stored
// files in between. Whatever a test sees after reread() can only have come from the storage.
class StorageTest : public ReviewHostTest {
 protected:
  void SetUp() override {
    ReviewHostTest::SetUp();
    doc_ = newDocument();
  }
  void TearDown() override {
    model_.reset();
    doc_.reset();
    ReviewHostTest::TearDown();
  }
  // Makes the model on first use. A test that assigns another document must also reset model_, or
  // this keeps returning the model of the earlier document.
  Model& model() {
    if (!model_)
      model_ = newModel(doc_);
    return *model_;
  }
  // The model dropped and made again over the same document, its data read.
  Model& reread() {
    // The old model goes first, so none of its data can pass for stored data. References obtained
    // from model() or from an earlier reread() are dead from here on.
    model_.reset();
    model_ = newModel(doc_);
    model_->Read();
    return *model_;
  }
  // Zero means that xmllint accepted the file. Its messages are thrown away, so only the status
  // counts.
  static int xmllint(const std::string& arguments) {
    return std::system((std::string(QV_XMLLINT) + " --noout " + arguments + " 2>/dev/null").c_str());
  }

  tvapi::ITarvenDocumentPtr doc_;
  std::unique_ptr<Model> model_;
};

TEST_F(StorageTest, SaveWritesTheArchiveAndOneFileOfCommentsPerMark) {
  // Must exist before the marks are added, since the time is stored with each of them.
  reviewertest::FixedClock clock;
  addCircle(model(), 10, 10, 5);
  addCircle(model(), 40, 10, 4);
  // The text holds characters that XML has to escape and a letter outside ASCII. Further down they
  // appear as entities and as the UTF-8 bytes D0 96.
  model().SetObjectProperty({0, ctDescription, std::wstring(L"a <b> & \u0416")});
  model().SetCheck(1, true);
  model().Save(true);
  EXPECT_FALSE(model().IsChanged());

  const fs::path folder = storage(doc_);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no defined order, so the names are sorted before comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"1.xml", "2.xml", "reviewerInfo.xml"}));
  EXPECT_EQ(events("storage create"),
            (std::vector<std::string>{"storage create doc=1 id=\"54EAC83F-3B3E-43CC-AAC7-B95513761C27\" "
                                      "name=\"Reviewer\" version=\"1.0.0.0\" answer=1"}));

  // Boost reads the archive back by itself, in the documented order.
  {
    std::ifstream in(folder / "reviewerInfo.xml");
    boost::archive::xml_iarchive archive(in);
    // view starts at -1, so the 0 expected below must have been read from the file.
    int version = 0, type = 0, view = -1;
    uint64_t count = 0;
    unsigned id = 0;
    double ox = 0, oy = 0, ex = 0, ey = 0, radius = 0;
    bool endLine = false;
    archive >> boost::serialization::make_nvp("version", version) >> boost::serialization::make_nvp("count", count);
    EXPECT_EQ(version, 3);
    ASSERT_EQ(count, 2u);
    // An archive is read strictly in sequence, so these fields must stand in the order the save
    // wrote them. A field added to or moved in the format breaks this read.
    archive >> boost::serialization::make_nvp("type", type) >> boost::serialization::make_nvp("m_id", id) >>
        boost::serialization::make_nvp("ox", ox) >> boost::serialization::make_nvp("oy", oy) >>
        boost::serialization::make_nvp("endLine", endLine) >> boost::serialization::make_nvp("ex", ex) >>
        boost::serialization::make_nvp("ey", ey) >> boost::serialization::make_nvp("m_idView", view) >>
        boost::serialization::make_nvp("m_radius", radius);
    EXPECT_EQ(type, 4);
    EXPECT_EQ(id, 1u);
    EXPECT_DOUBLE_EQ(ox, 10);
    EXPECT_DOUBLE_EQ(oy, 10);
    EXPECT_TRUE(endLine);
    EXPECT_DOUBLE_EQ(ex, 20);
    EXPECT_DOUBLE_EQ(ey, 10);
    EXPECT_EQ(view, 0);
    EXPECT_DOUBLE_EQ(radius, 5);
  }
  const std::string info = readText(folder / "reviewerInfo.xml");
  // Asked of the Boost in use, so the expected header follows the library and is not tied to one
  // version.
  const std::string version = std::to_string(unsigned(boost::archive::BOOST_ARCHIVE_VERSION()));
  EXPECT_NE(info.find("<boost_serialization signature=\"serialization::archive\" version=\"" + version + "\">"),
            std::string::npos)
      << info;
  EXPECT_NE(info.find("<m_radius>5.00000000000000000e+00</m_radius>"), std::string::npos) << info;
  EXPECT_NE(info.find("<endLine>1</endLine>"), std::string::npos) << info;

  const std::string one = readText(folder / "1.xml");
  // The numbered elements lie one below their table columns: 0 is the date from column 1, and 1 is
  // the description from column 2.
  EXPECT_NE(one.find("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Id>1</Id>\n<Answer>0</Answer>\n<Comment>\n"
                     "    <0>05.03.2024 14:07</0>\n    <1>a &lt;b&gt; &amp; \xD0\x96</1>\n    <2/>\n</Comment>"),
            std::string::npos)
      << one;
  // The second mark was ticked first, so its answer number is 1, while the first mark has 0 for
  // unanswered.
  EXPECT_NE(readText(folder / "2.xml").find("<Answer>1</Answer>"), std::string::npos);

  // xmllint takes the archive. A mark's file, with its three top-level
  // elements named "0" to "2", is no XML document: Boost's reader takes it.
  EXPECT_EQ(xmllint((folder / "reviewerInfo.xml").string()), 0);
  boost::property_tree::ptree tree;
  // The property tree looks elements up by path, so "Comment.1" reaches the description, with the
  // entities already turned back into characters.
  boost::property_tree::read_xml((folder / "1.xml").string(), tree);
  EXPECT_EQ(std::stoi(tree.get<std::string>("Id")), 1);
  EXPECT_EQ(tree.get<std::string>("Comment.1"), "a <b> & \xD0\x96");
}

TEST_F(StorageTest, ReadRestoresMarksCommentsAndCounters) {
  reviewertest::FixedClock clock;
  addCircle(model(), 10, 10, 5);
  addCircle(model(), 40, 10, 4);
  addCircle(model(), 70, 10, 3);
  model().SetObjectProperty({1, ctDescription, std::wstring(L"x < y & z")});
  model().SetCheck(0, true);
  // Ticks are numbered in the order they are made: mark 0 gets 1 and mark 2 gets 2.
  model().SetCheck(2, true);
  model().Save(true);

  Model& back = reread();
  ASSERT_EQ(back.Count(), 3u);
  // Both counters have to be recovered from the marks: the highest id is 3 and the highest answer
  // is 2. If they began at zero again, the mark added below would share an id with an old one, and
  // its tick an answer.
  EXPECT_EQ(back.LastId(), 3u);
  EXPECT_EQ(back.AnswerCounter(), 2);
  EXPECT_EQ(back.GetObject(0)->Answer(), 1);
  EXPECT_EQ(back.GetObject(2)->Answer(), 2);
  EXPECT_EQ(back.GetObject(1)->GetRowValues(1)[ctDescription].value.GetString(), L"x < y & z");
  EXPECT_EQ(back.GetObject(1)->GetRowValues(1)[ctAddDate].value.GetString(), L"05.03.2024 14:07");
  auto* circle = QueryI<If_CircleObject>(*back.GetObject(2));
  ASSERT_NE(circle, nullptr);
  EXPECT_DOUBLE_EQ(circle->GetRadius(), 3);
  // Reading is no change; otherwise merely opening a document would cause another save.
  EXPECT_FALSE(back.IsChanged());

  addCircle(back, 100, 10, 2);
  EXPECT_EQ(back.GetObject(3)->GetId(), 4u);
  back.SetCheck(3, true);
  EXPECT_EQ(back.GetObject(3)->Answer(), 3);
}

// Names outside ASCII, in either locale: a temporary folder named so
// passes the review data through on a save, on a save over an earlier one
// and on a read; a mark's comment file stored under such a name is read.
TEST_F(StorageTest, NamesOutsideAsciiSaveAndReadInEveryLocale) {
  const std::string cyrillic = qvtest::kUserNames[0].stem;
  const qvtest::Regex folderName("^[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}$");
  for (const char* locale : qvtest::kCtypeLocales) {
    SCOPED_TRACE(locale);
    const qvtest::CtypeLocale ctype(locale);
    // The locale has to be really in force, or the pass would test nothing new.
    ASSERT_TRUE(ctype.taken());
    const fs::path folder = tmp_ / (cyrillic + "-" + locale);
    fs::create_directory(folder);
    ::setenv("TMPDIR", folder.c_str(), 1);
    doc_ = newDocument();
    // Makes the next model() call build a model for the new document.
    model_.reset();
    addCircle(model(), 10, 10, 5);
    model().SetObjectProperty({0, ctDescription, std::wstring(L"first")});
    model().Save(true);
    EXPECT_FALSE(model().IsChanged());
    // The second save meets an existing storage and has to replace it, with the same folder name
    // in the way.
    addCircle(model(), 40, 10, 4);
    model().SetObjectProperty({1, ctDescription, std::wstring(L"second")});
    model().Save(true);
    EXPECT_FALSE(model().IsChanged());
    {
      Model& back = reread();
      EXPECT_EQ(back.Count(), 2u);
      // Avoids reaching for a second mark that did not come back; the count above has already
      // reported it.
      if (back.Count() == 2) {
        EXPECT_EQ(back.GetObject(1)->GetRowValues(1)[ctDescription].value.GetString(), L"second");
      }
    }
    // Each save and read took its folder away.
    for (const std::string& name : qvtest::namesIn(folder)) {
      EXPECT_FALSE(folderName.matches(name)) << name;
    }

    ::setenv("TMPDIR", tmp_.c_str(), 1);
    doc_ = newDocument();
    model_.reset();
    addCircle(model(), 10, 10, 5);
    model().SetObjectProperty({0, ctDescription, std::wstring(L"named")});
    model().Save(true);
    // Only the file's name changes. The mark is still found, because its id stands inside the
    // file.
    fs::rename(storage(doc_) / "1.xml", storage(doc_) / (cyrillic + ".xml"));
    Model& back = reread();
    ASSERT_EQ(back.Count(), 1u);
    EXPECT_EQ(back.GetObject(0)->GetRowValues(0)[ctDescription].value.GetString(), L"named");
  }
}

TEST_F(StorageTest, MarksComeBackInAscendingIdsWithRowsInThatOrder) {
  // Stored as 5, 2, 9 and expected back as 2, 5, 9. The rows must follow the same order, since the
  // row number is also the mark's index.
  for (SimpleName id : {5u, 2u, 9u}) {
    IObject* mark = CreateObject2D(i_Rect, id);
    QueryI<If_RectObject>(*mark)->SetL(2);
    QueryI<If_RectObject>(*mark)->SetH(1);
    mark->Build();
    model().AddObject(*mark);
  }
  model().Save(true);
  Model& back = reread();
  ASSERT_EQ(back.Count(), 3u);
  EXPECT_EQ(back.GetObject(0)->GetId(), 2u);
  EXPECT_EQ(back.GetObject(1)->GetId(), 5u);
  EXPECT_EQ(back.GetObject(2)->GetId(), 9u);
  const Table table = back.GetTableValues();
  EXPECT_EQ(table[0][ctNum].value.GetInt(), 2);
  EXPECT_EQ(table[2][ctNum].value.GetInt(), 9);
  // The highest id, not the number of marks, decides where numbering goes on.
  EXPECT_EQ(back.LastId(), 9u);
}

TEST_F(StorageTest, PointsAreStoredInTheirViewsCoordinates) {
  IObject* mark = CreateObject2D(i_Circle, 1);
  GkMatrix shift;
  // The view is shifted by (100, 50), so the sheet point (110, 60) is stored as (10, 10).
  shift.Move(100, 50);
  static_cast<If_Params2D*>(mark->GetParams()->GetI(i_Params2D))->Set(3, shift);
  QueryI<If_PlaceObject>(*mark)->SetPlacement(GkPlacement(GkCartPoint(110, 60), 0));
  QueryI<If_CircleObject>(*mark)->SetRadius(2);
  mark->Build();
  model().AddObject(*mark);
  model().Save(true);
  const std::string info = readText(storage(doc_) / "reviewerInfo.xml");
  // With endLine 0 no ex and ey follow: the view id comes next. The presence of those two fields
  // depends on the flag before them.
  EXPECT_NE(info.find("<ox>1.00000000000000000e+01</ox>\n<oy>1.00000000000000000e+01</oy>\n<endLine>0</endLine>\n"
                      "<m_idView>3</m_idView>"),
            std::string::npos)
      << info;
  // The mark itself keeps its sheet point.
  EXPECT_DOUBLE_EQ(QueryI<If_PlaceObject>(*mark)->GetPlacement().GetOrigin().x, 110);
}

// A mark bound to a view whose placement gives no finite point in the view's
// coordinates: the save writes numbers that the reader takes, so that mark
// and the marks after it come back.
struct UnstorableViewCase {
  const char* name;
  GkMatrix (*matrix)();
  bool atDrawing;            // bound the way drawing binds (Init), else as a new mark (Set)
  double x, y;               // the mark's sheet point
};

// GoogleTest picks this up by its name and prints the case's name in place of the bytes of the
// struct.
void PrintTo(const UnstorableViewCase& c, std::ostream* os) { *os << c.name; }

class UnstorableViews : public StorageTest, public ::testing::WithParamInterface<UnstorableViewCase> {};

TEST_P(UnstorableViews, SaveMarksThatReadBack) {
  const UnstorableViewCase& c = GetParam();
  // First in the file, so that a reader that stops at it loses the next one.
  IObject* mark = CreateObject2D(i_Circle, 7);
  QueryI<If_PlaceObject>(*mark)->SetPlacement(GkPlacement(GkCartPoint(c.x, c.y), 0));
  const GkCartPoint end(c.x + 8, c.y);
  // Gives the mark a second point, so that both conversions, origin and end point, are put to the
  // test.
  mark->SetEndLine(&end);
  QueryI<If_CircleObject>(*mark)->SetRadius(2);
  auto* params = static_cast<If_Params2D*>(mark->GetParams()->GetI(i_Params2D));
  if (c.atDrawing)
    params->Init(3, c.matrix());
  else
    params->Set(3, c.matrix());
  mark->Build();
  model().AddObject(*mark);
  addCircle(model(), 40, 10, 4);
  // Noted before the save, to show that the ordinary mark comes back exactly where it was.
  const GkCartPoint other = QueryI<If_PlaceObject>(*model().GetObject(1))->GetPlacement().GetOrigin();
  model().Save(true);

  const std::string info = readText(storage(doc_) / "reviewerInfo.xml");
  // Streams print such doubles as nan or inf, but do not take those words back as numbers. One of
  // them would stop the reader at this mark.
  EXPECT_EQ(info.find("nan"), std::string::npos) << info;
  EXPECT_EQ(info.find("inf"), std::string::npos) << info;
  Model& back = reread();
  ASSERT_EQ(back.Count(), 2u) << info;
  // The neighbour has id 1 and so comes first after reading, although it was written second.
  EXPECT_EQ(back.GetObject(0)->GetId(), 1u);
  EXPECT_EQ(back.GetObject(1)->GetId(), 7u);
  const GkCartPoint otherBack = QueryI<If_PlaceObject>(*back.GetObject(0))->GetPlacement().GetOrigin();
  EXPECT_DOUBLE_EQ(otherBack.x, other.x);
  EXPECT_DOUBLE_EQ(otherBack.y, other.y);
  const GkCartPoint origin = QueryI<If_PlaceObject>(*back.GetObject(1))->GetPlacement().GetOrigin();
  // The point only has to be finite; where it ends up is left open. The radius does not depend on
  // the view and must be exact.
  EXPECT_TRUE(std::isfinite(origin.x) && std::isfinite(origin.y)) << origin.x << " " << origin.y;
  EXPECT_DOUBLE_EQ(QueryI<If_CircleObject>(*back.GetObject(1))->GetRadius(), 2);
  ASSERT_NE(back.GetObject(1)->GetEndLine(), nullptr);
  EXPECT_TRUE(std::isfinite(back.GetObject(1)->GetEndLine()->x) && std::isfinite(back.GetObject(1)->GetEndLine()->y));
}

GkMatrix InfiniteScale() {
  GkMatrix m;
  m.Move(100, 50);
  m.Scale(std::numeric_limits<double>::infinity());
  return m;
}

GkMatrix NotANumberShift() {
  GkMatrix m;
  // One such entry is enough, since arithmetic with a NaN gives a NaN again.
  m.Set(2, 0, std::numeric_limits<double>::quiet_NaN());
  return m;
}

// Invertible, but undoing it carries a point far out on the sheet past the
// largest double.
GkMatrix TinyScale() {
  GkMatrix m;
  // Undoing this scale multiplies by 1e10, so 1e300 becomes 1e310, beyond the limit of about
  // 1.8e308, and ends as infinity.
  m.Scale(1e-10);
  return m;
}

// In the first four cases the point is ordinary and the matrix alone spoils it, once for each way
// of binding. In the last the matrix is harmless and the size of the point does it.
INSTANTIATE_TEST_SUITE_P(
    Table, UnstorableViews,
    ::testing::Values(UnstorableViewCase{"NewMarkInAViewOfInfiniteScale", InfiniteScale, false, 110, 60},
                      UnstorableViewCase{"DrawnInAViewOfInfiniteScale", InfiniteScale, true, 110, 60},
                      UnstorableViewCase{"NewMarkInAViewShiftedByNotANumber", NotANumberShift, false, 110, 60},
                      UnstorableViewCase{"DrawnInAViewShiftedByNotANumber", NotANumberShift, true, 110, 60},
                      UnstorableViewCase{"UndoneBeyondTheNumberRange", TinyScale, false, 1e300, 1e300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StorageTest, AnEmptyChangedModelStoresACountOfZeroAndAnUnchangedOneNothing) {
  // Nothing was changed, so there is not even an attempt to create a storage.
  model().Save(true);
  EXPECT_TRUE(events("storage ").empty());
  // An empty model can still have something to save, for instance that all marks are gone. The
  // archive then holds the count and no comment files are written.
  model().SetChanged();
  model().Save(true);
  EXPECT_NE(readText(storage(doc_) / "reviewerInfo.xml").find("<count>0</count>"), std::string::npos);
  EXPECT_EQ(std::distance(fs::directory_iterator(storage(doc_)), fs::directory_iterator()), 1);
  events();
  // The save before cleared the changed flag, so this one does nothing.
  model().Save(true);
  EXPECT_TRUE(events("storage ").empty());
}

// A storage that cannot be made, or filled, leaves the one the document had.
TEST_F(StorageTest, AFailedSaveKeepsThePreviousStorage) {
  addCircle(model(), 10, 10, 5);
  model().Save(true);
  const std::string before = readText(storage(doc_) / "reviewerInfo.xml");
  // The first pass fails while creating the storage and the second while adding a file to it. Each
  // failure is armed for one occurrence.
  for (int failure = 0; failure < 2; ++failure) {
    addCircle(model(), 40 + failure * 20, 10, 4);
    if (failure == 0)
      tvhost::FailStorageCreations(1);
    else
      tvhost::FailFileAdditions(1);
    model().Save(true);
    // The flag has to stay set: a save of an unchanged model writes nothing, so clearing it here
    // would lose the marks.
    EXPECT_TRUE(model().IsChanged()) << failure;
    EXPECT_EQ(readText(storage(doc_) / "reviewerInfo.xml"), before) << failure;
    EXPECT_TRUE(fs::exists(storage(doc_) / "1.xml")) << failure;
    EXPECT_FALSE(fs::exists(storage(doc_) / "2.xml")) << failure;
  }
  // With nothing failing any more, this save stores all three marks, including the two from the
  // failed attempts.
  model().Save(true);
  EXPECT_FALSE(model().IsChanged());
  EXPECT_TRUE(fs::exists(storage(doc_) / "3.xml"));
}

// A missing manager counts as a failed save: the change is kept in the model and goes out with the
// next attempt.
TEST_F(StorageTest, WithoutAManagerNothingIsWrittenAndTheModelStaysChanged) {
  addCircle(model(), 10, 10, 5);
  tvhost::SetMetadataManagerOffered(false);
  model().Save(true);
  EXPECT_TRUE(model().IsChanged());
  tvhost::SetMetadataManagerOffered(true);
  model().Save(true);
  EXPECT_FALSE(model().IsChanged());
}

// The text with `from` replaced by `to`: every one, or the first alone.
std::string replaced(std::string text, const std::string& from, const std::string& to, bool firstOnly = false) {
  // The search goes on behind the inserted text, so a replacement that contains `from` is not
  // replaced again. `from` must not be empty.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
    if (firstOnly)
      break;
  }
  return text;
}

// Damaged information files: reading stops at the damage; an unknown kind
// stops it too, since its fields cannot be passed over.
TEST_F(StorageTest, ReadingStopsAtTheFirstDamage) {
  addCircle(model(), 10, 10, 5);
  addCircle(model(), 40, 10, 4);
  model().Save(true);
  const fs::path info = storage(doc_) / "reviewerInfo.xml";
  const std::string good = readText(info);
  const std::string version = std::to_string(unsigned(boost::archive::BOOST_ARCHIVE_VERSION()));
  struct Case {
    const char* name;
    std::string text;
    std::size_t marks;
  };
  // Starts one character past the first match, which finds the type element of the second mark.
  const std::size_t second = good.find("<type>4</type>", good.find("<type>4</type>") + 1);
  // The cut leaves the first mark whole and ends 16 characters after the second mark's type
  // element, within its fields. A count of 9 still gives the two marks that are there, while a
  // foreign signature or a newer archive version gives none.
  const Case cases[] = {
      {"intact", good, 2},
      {"cut in the second mark", good.substr(0, second + 30), 1},
      {"unknown kind first", replaced(good, "<type>4</type>", "<type>7</type>", true), 0},
      {"count beyond the marks", replaced(good, "<count>2</count>", "<count>9</count>"), 2},
      {"newer archive", replaced(good, "version=\"" + version + "\"", "version=\"99\""), 0},
      {"other signature", replaced(good, "serialization::archive", "other::archive"), 0},
      {"empty", "", 0},
      {"not xml", "\x01\x02garbage", 0},
  };
  for (const Case& c : cases) {
    writeText(info, c.text);
    Model& back = reread();
    EXPECT_EQ(back.Count(), c.marks) << c.name;
  }
  // An unknown kind after a good mark: the good one stays.
  std::string unknownSecond = good;
  // The element is 14 characters long, and its replacement has the same length.
  unknownSecond.replace(second, 14, "<type>9</type>");
  writeText(info, unknownSecond);
  EXPECT_EQ(reread().Count(), 1u);
}

TEST_F(StorageTest, CommentFilesAreMatchedByTheirIdAndDamagedOnesIgnored) {
  addCircle(model(), 10, 10, 5);
  addCircle(model(), 40, 10, 4);
  model().SetObjectProperty({0, ctDescription, std::wstring(L"first")});
  model().SetObjectProperty({1, ctDescription, std::wstring(L"second")});
  model().Save(true);
  const fs::path folder = storage(doc_);
  // Swapped file names: the "Id" inside decides.
  const std::string one = readText(folder / "1.xml"), two = readText(folder / "2.xml");
  // With the contents exchanged, matching by file name would give each mark the other's
  // description.
  writeText(folder / "1.xml", two);
  writeText(folder / "2.xml", one);
  Model& back = reread();
  EXPECT_EQ(back.GetObject(0)->GetRowValues(0)[ctDescription].value.GetString(), L"first");
  EXPECT_EQ(back.GetObject(1)->GetRowValues(1)[ctDescription].value.GetString(), L"second");

  // This file breaks off after a valid id, and the next one has an id that is no number. Neither
  // may leave a partial text behind. Both marks survive, because they come from reviewerInfo.xml.
  writeText(folder / "1.xml", "<Id>2</Id><Comment><1>broken");
  writeText(folder / "2.xml", "<Id>x</Id><Comment><1>no id</1></Comment>");
  Model& damaged = reread();
  ASSERT_EQ(damaged.Count(), 2u);
  EXPECT_EQ(damaged.GetObject(0)->GetRowValues(0)[ctDescription].value.GetString(), L"");
  EXPECT_EQ(damaged.GetObject(1)->GetRowValues(1)[ctDescription].value.GetString(), L"");
}

// Names the storage lists are outside input: only plain names are extracted.
TEST_F(StorageTest, NamesThatAreNoPlainFileNamesAreNotExtracted) {
  addCircle(model(), 10, 10, 5);
  model().Save(true);
  // Empty and dot names name no file, and the rest contain a separator that could lead out of the
  // folder used for extraction.
  for (const wchar_t* name : {L"", L".", L"..", L"../evil.xml", L"a/b.xml", L"a\\b.xml"})
    tvhost::ListForeignFileName(doc_, kStorageId, name);
  // The length is given because a plain literal would end at the zero character and arrive as "n".
  tvhost::ListForeignFileName(doc_, kStorageId, std::wstring(L"n\0ul.xml", 8));
  tvhost::ListForeignFileName(doc_, kStorageId, L"plain.xml");
  events();
  EXPECT_EQ(reread().Count(), 1u);
  const std::vector<std::string> extracted = events("storage extract");
  // plain.xml passes the name check and is asked for, but the host cannot deliver it. That failed
  // extraction does not disturb the reading.
  const std::vector<std::string> expected = {
      "storage extract doc=1 id=\"54EAC83F-3B3E-43CC-AAC7-B95513761C27\" name=\"reviewerInfo.xml\" answer=1",
      "storage extract doc=1 id=\"54EAC83F-3B3E-43CC-AAC7-B95513761C27\" name=\"1.xml\" answer=1",
      "storage extract doc=1 id=\"54EAC83F-3B3E-43CC-AAC7-B95513761C27\" name=\"plain.xml\" answer=0",
  };
  EXPECT_EQ(extracted, expected);
}

// A wide name without a file-system form (a lone surrogate, a code beyond
// U+10FFFF) listed before the comment files: it is passed over with a log
// line, the comments after it are read, and later saves still replace the
// storage.
TEST_F(StorageTest, WideNamesWithoutAFileFormAreSkippedAndTheRestKept) {
  addCircle(model(), 10, 10, 5);
  addCircle(model(), 40, 10, 4);
  model().SetObjectProperty({0, ctDescription, std::wstring(L"first")});
  model().SetObjectProperty({1, ctDescription, std::wstring(L"second")});
  model().Save(true);
  const std::wstring lone = std::wstring(1, wchar_t(0xD800)) + L".xml";
  // Needs a wchar_t wide enough for a value above 0x10FFFF, as on Linux, where it has 32 bits.
  const std::wstring beyond = std::wstring(1, wchar_t(0x110000)) + L".xml";
  for (const std::wstring& name : {lone, beyond})
    tvhost::ListForeignFileName(doc_, kStorageId, name, true);

  ::testing::internal::CaptureStderr();
  Model& back = reread();
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(back.Count(), 2u);
  EXPECT_EQ(back.GetObject(0)->GetRowValues(0)[ctDescription].value.GetString(), L"first");
  EXPECT_EQ(back.GetObject(1)->GetRowValues(1)[ctDescription].value.GetString(), L"second");
  // The log spells such a character as its hexadecimal code, so the line stays readable and still
  // tells which file was passed over.
  EXPECT_NE(log.find("storage file \"\\u{D800}.xml\" not read"), std::string::npos) << log;
  EXPECT_NE(log.find("storage file \"\\u{110000}.xml\" not read"), std::string::npos) << log;

  // Without a change the save below would write nothing.
  back.SetObjectProperty({1, ctDescription, std::wstring(L"changed")});
  ::testing::internal::CaptureStderr();
  back.Save(true);
  const std::string saveLog = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(back.IsChanged()) << "the save went through";
  // The file that could not be read cannot be carried into the new storage either. The save says
  // so in the log and goes through all the same.
  EXPECT_NE(saveLog.find("not kept"), std::string::npos) << saveLog;
  Model& again = reread();
  ASSERT_EQ(again.Count(), 2u);
  EXPECT_EQ(again.GetObject(0)->GetRowValues(0)[ctDescription].value.GetString(), L"first");
  EXPECT_EQ(again.GetObject(1)->GetRowValues(1)[ctDescription].value.GetString(), L"changed");
}

// Every save and read passes through a private folder of its own, made anew.
TEST_F(StorageTest, EverySaveUsesAFreshPrivateFolderAndRemovesIt) {
  const qvtest::Regex pattern("^[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}$");
  EXPECT_TRUE(pattern.matches(std::string(model().TempRoot().begin(), model().TempRoot().end())));
  // The name the model chose at its start, taken by someone else, does not stop a save.
  const fs::path planted = fs::temp_directory_path() / model().TempRoot();
  // Occupies the name with a link to the temporary folder itself. The save has to pick another
  // name and must not write through the link.
  fs::create_directory_symlink(fs::temp_directory_path(), planted);
  addCircle(model(), 10, 10, 5);
  model().Save(true);
  EXPECT_FALSE(model().IsChanged());
  // Removes the link, not the folder it points to. Its name fits the pattern, so it would be
  // counted below.
  fs::remove(planted);
  // Counts every entry with a name of the folder pattern, so one left over from the save would
  // show up whatever name it was given.
  std::size_t left = 0;
  for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
    left += pattern.matches(entry.path().filename().string()) ? 1 : 0;
  EXPECT_EQ(left, 0u);
}

}  // namespace
