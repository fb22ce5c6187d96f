/*
 * Pins down how a colour is packed into one 32-bit word, how it is converted between methods, and
 * how colours and transparencies are written as XML. The top byte of the word names the method;
 * the lower bytes hold either red, green and blue or a 16-bit index. Static functions change a
 * word through a pointer, and the member functions do the same to the object's own word. The XML
 * tests use a recording filer for single calls and a real writer for the finished document.
 */
#include <QV/Base/CmEntityColor.h>
#include <QV/Base/CmTransparency.h>

#include <QvLogCapture.h>

#include <QvRecordingXmlFiler.h>
#include <QvXmlFiles.h>

#include <QV/XmlIO/DB2XmlWriter.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Color = QVCmEntityColor;

// One expected row of the palette, with index selecting the row of mLUT and the channels in red,
// green, blue order.
struct PaletteCase {
  int index;
  unsigned char red, green, blue;
};

// Some colours occur twice, such as red at 1 and 10 or white at 7 and 255, which matters when a
// colour is turned back into an index.
const PaletteCase kPalette[] = {
    {0, 0, 0, 0},         {1, 255, 0, 0},       {2, 255, 255, 0},     {3, 0, 255, 0},       {4, 0, 255, 255},
    {5, 0, 0, 255},       {6, 255, 0, 255},     {7, 255, 255, 255},   {8, 128, 128, 128},   {9, 192, 192, 192},
    {10, 255, 0, 0},      {11, 255, 127, 127},  {12, 204, 0, 0},      {19, 76, 38, 38},     {20, 255, 63, 0},
    {21, 255, 159, 127},  {26, 127, 31, 0},     {140, 0, 191, 255},   {249, 76, 38, 47},    {250, 51, 51, 51},
    {251, 91, 91, 91},    {252, 132, 132, 132}, {253, 173, 173, 173}, {254, 214, 214, 214}, {255, 255, 255, 255},
    {256, 0, 0, 0},
};

TEST(CmEntityColor, PaletteEntries) {
  for (const PaletteCase& c : kPalette) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(Color::mLUT[c.index][0], c.red);
    EXPECT_EQ(Color::mLUT[c.index][1], c.green);
    EXPECT_EQ(Color::mLUT[c.index][2], c.blue);
  }
  EXPECT_EQ(Color::lookUpRGB(9), 0xC0C0C0u);
  // Red ends up in the highest of the three bytes: 255, 159, 127 become 0xFF9F7F. The method byte
  // is left at zero.
  EXPECT_EQ(Color::lookUpRGB(21), 0xFF9F7Fu);
}

TEST(CmEntityColor, SetColorIndex) {
  // Three indexes are not stored as numbers: 0 becomes the by-block method, 256 by-layer and 257
  // none. The range 1 to 255 is kept under method 0xC3.
  const struct {
    short index;
    unsigned int word;
  } cases[] = {{0, 0xC1000000}, {1, 0xC3000001}, {7, 0xC3000007}, {255, 0xC30000FF}, {256, 0xC0000000},
               {257, 0xC8000000}};
  for (const auto& c : cases) {
    // Starting from an RGB word shows that the old method and all lower bits are replaced.
    unsigned int word = 0xC2123456;
    Color::setColorIndex(&word, c.index);
    EXPECT_EQ(word, c.word) << c.index;
  }
  for (short bad : {short(258), short(-1), short(-32768)}) {
    unsigned int word = 0xC2123456;
    try {
      Color::setColorIndex(&word, bad);
      ADD_FAILURE() << "no throw for " << bad;
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "Invalid input: setColorIndex");
    }
    // The range check comes before the write, so a refused index leaves the word as it was.
    EXPECT_EQ(word, 0xC2123456u);
  }
}

TEST(CmEntityColor, SetColorMethod) {
  // By-layer, by-block, by-colour and none clear the lower three bytes. The index methods keep the
  // low 16 bits and drop the byte above, so 0xC2AB0123 becomes 0xC3000123. Foreground is stored as
  // palette index 7 instead of a method of its own.
  const struct {
    unsigned int before;
    int method;
    unsigned int after;
  } cases[] = {
      {0xC3000123, Color::kByLayer, 0xC0000000},   {0xC3000123, Color::kByBlock, 0xC1000000},
      {0xC3000123, Color::kByColor, 0xC2000000},   {0xC3000123, Color::kNone, 0xC8000000},
      {0xC3000123, Color::kByDgnIndex, 0xC7000123}, {0xC2AB0123, Color::kByACI, 0xC3000123},
      {0xC2AB0123, Color::kByUnmappedIndex, 0xC4000123}, {0xC2ABCDEF, Color::kForeground, 0xC3000007},
  };
  for (const auto& c : cases) {
    unsigned int word = c.before;
    Color::setColorMethod(&word, static_cast<Color::ColorMethod>(c.method));
    EXPECT_EQ(word, c.after) << std::hex << c.before << " method " << c.method;
  }
  // These include both neighbours of the valid range and 0xC6, a gap inside it.
  for (int bad : {0xC6, 0xBF, 0xC9, 0x00, 0xFF}) {
    unsigned int word = 0xC3000123;
    try {
      Color::setColorMethod(&word, static_cast<Color::ColorMethod>(bad));
      ADD_FAILURE() << "no throw for " << bad;
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "Invalid Input: setColorMethod");
    }
    EXPECT_EQ(word, 0xC3000123u);
  }
}

TEST(CmEntityColor, ColorIndexByMethod) {
  // The low 16 bits are read as a signed number, so 0xFFFF gives -1. An RGB word gives the index
  // of the nearest palette entry, methods 0xC4 and 0xC5 give 7 whatever their lower bits, and an
  // unknown method gives 0.
  const struct {
    unsigned int word;
    short index;
  } cases[] = {
      {0xC0000000, 256}, {0xC1000000, 0},   {0xC8000000, 257}, {0xC4000123, 7},  {0xC5000000, 7},
      {0xC3000005, 5},   {0xC300FFFF, -1},  {0xC7000102, 258}, {0xC6000005, 0},  {0x00000005, 0},
      {0xC9000005, 0},   {0xC2FF0000, 1},   {0xC2FFFFFF, 7},   {0xC2808080, 8},  {0xC2000000, 18},
      {0xC2C86432, 32},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Color::colorIndex(&c.word), c.index) << std::hex << c.word;
}

TEST(CmEntityColor, LookUpACIFindsNearestLowestIndexOnTies) {
  // Black gives 18 in the table above; a single step of blue is enough to move the nearest entry
  // to 178.
  EXPECT_EQ(Color::lookUpACI(0, 0, 1), 178);
  // Exact matches of colours that occur twice give the lower index.
  EXPECT_EQ(Color::lookUpACI(255, 0, 0), 1);
  EXPECT_EQ(Color::lookUpACI(255, 255, 255), 7);
  // Entry 19 has the same red and green and differs in blue alone, 38 against 47, so an exact
  // match must win over a close one.
  EXPECT_EQ(Color::lookUpACI(76, 38, 47), 249);
  // Black is not taken from entry 0 or 256.
  EXPECT_NE(Color::lookUpACI(0, 0, 0), 0);
}

TEST(CmEntityColor, DgnIndexAndIndirect) {
  unsigned int word = 0;
  // The values -2 and -1 stand for by block and by layer. Others go into the low 16 bits, so -3 is
  // stored as 0xFFFD and 300 as 0x012C.
  Color::setDgnColorIndex(&word, -2);
  EXPECT_EQ(word, 0xC1000000u);
  Color::setDgnColorIndex(&word, -1);
  EXPECT_EQ(word, 0xC0000000u);
  Color::setDgnColorIndex(&word, -3);
  EXPECT_EQ(word, 0xC700FFFDu);
  Color::setDgnColorIndex(&word, 300);
  EXPECT_EQ(word, 0xC700012Cu);

  word = 0xC4AB0001;
  // The method byte stays, while the whole lower part is replaced, including the 0xAB above the
  // 16-bit index.
  Color::setIndirect(&word, 0x1234);
  EXPECT_EQ(word, 0xC4001234u);
}

TEST(CmEntityColor, SetColorByMethod) {
  // A whole word is normalised on the way in: index 0x101 is 257 and becomes none, 0x100 becomes
  // by layer, and bits that the method does not use are cleared.
  const struct {
    unsigned int color;
    unsigned int word;
  } cases[] = {
      {0xC2123456, 0xC2123456}, {0xC3000101, 0xC8000000}, {0xC3000100, 0xC0000000}, {0xC3000000, 0xC1000000},
      {0xC3000042, 0xC3000042}, {0xC5ABCDEF, 0xC3000007}, {0xC4AB1234, 0xC4001234}, {0xC0123456, 0xC0000000},
      {0xC1123456, 0xC1000000}, {0xC8123456, 0xC8000000},
  };
  for (const auto& c : cases) {
    Color color;
    color.setColor(c.color);
    EXPECT_EQ(color.getRGBM(), c.word) << std::hex << c.color;
  }
}

TEST(CmEntityColor, SetColorFailures) {
  // An ACI index out of range throws after the method byte is set.
  unsigned int word = 0xC2123456;
  // Index 0x102 is 258, one past the highest accepted value.
  EXPECT_THROW(Color::setColor(&word, 0xC3000102), std::logic_error);
  EXPECT_EQ(word >> 24, 0xC3u);

  word = 0xC2123456;
  EXPECT_THROW(Color::setColor(&word, 0xC6000001), std::logic_error);
  // An unknown method is refused before anything is written, unlike the index failure above.
  EXPECT_EQ(word, 0xC2123456u);

  // The number of logged lines is compared exactly, so lines from earlier tests have to go first.
  qvtest::clearLoggedLines();
  word = 0;
  try {
    Color::setColor(&word, 0xC7000005);
    ADD_FAILURE() << "no throw";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "The method or operation 'setColor' is not implemented.");
  }
  // The word has already been stored when the exception is thrown, so a caller that catches it
  // sees the new value.
  EXPECT_EQ(word, 0xC7000005u);
  ASSERT_EQ(qvtest::loggedLines("dev").size(), 1u);
  // A result of 0 from rfind with start 0 means that the line begins with this text; what follows
  // is left open.
  EXPECT_EQ(qvtest::loggedLines("dev")[0].rfind("[dev] [error] not implemented setColor: ", 0), 0u);
}

TEST(CmEntityColor, SetTrueColor) {
  // Palette and 0xC7 words are resolved through the palette, for example index 5 to 0x0000FF.
  // Indexes 256 and 257 have no colour to resolve and stay, as do words of the other methods.
  const struct {
    unsigned int before;
    unsigned int after;
  } cases[] = {
      {0xC3000005, 0xC20000FF}, {0xC3000009, 0xC2C0C0C0}, {0xC7000001, 0xC2FF0000}, {0xC3000100, 0xC3000100},
      {0xC7000101, 0xC7000101}, {0xC2123456, 0xC2123456}, {0xC0000000, 0xC0000000}, {0xC4000005, 0xC4000005},
  };
  for (const auto& c : cases) {
    unsigned int word = c.before;
    Color::setTrueColor(&word);
    EXPECT_EQ(word, c.after) << std::hex << c.before;
  }
}

TEST(CmEntityColor, MembersWorkOnTheObjectsWord) {
  Color color;
  EXPECT_EQ(color.getRGBM(), 0xC0000000u);
  EXPECT_EQ(color.colorIndex(), 256);
  color.setRGB(200, 100, 50);
  EXPECT_EQ(color.getRGBM(), 0xC2C86432u);
  EXPECT_EQ(color.colorMethod(), Color::kByColor);
  EXPECT_EQ(color.red(), 200);
  EXPECT_EQ(color.green(), 100);
  EXPECT_EQ(color.blue(), 50);
  // The RGB word itself is unchanged by this; 32 is the nearest palette entry to 200, 100, 50.
  EXPECT_EQ(color.colorIndex(), 32);
  color.setColorIndex(5);
  color.setTrueColor();
  EXPECT_EQ(color.getRGBM(), 0xC20000FFu);
  color.setColorMethod(Color::kForeground);
  EXPECT_EQ(color.getRGBM(), 0xC3000007u);
  EXPECT_EQ(Color(Color::kNone).getRGBM(), 0xC8000000u);
  EXPECT_EQ(Color(1, 2, 3), Color(1, 2, 3));
  EXPECT_NE(Color(1, 2, 3), Color(1, 2, 4));
  EXPECT_THROW(color.makeTrueColor(), std::logic_error);
}

TEST(CmTransparency, KeepsItsWord) {
  QVCmTransparency opaque(0x020000FF);
  EXPECT_EQ(opaque.value(), 0x020000FFu);
  // The method is the top byte of the word.
  EXPECT_EQ(opaque.method(), 2);
  EXPECT_EQ(QVCmTransparency().value(), 0u);
  EXPECT_EQ(opaque, QVCmTransparency(0x020000FF));
  EXPECT_NE(opaque, QVCmTransparency());
}

TEST(CmEntityColor, XmlOutWritesValueMethodAndIndex) {
  // The method is written in decimal, so 0xC0 appears as 192, and the index is the one colorIndex
  // gives, which for an RGB word is the nearest palette entry.
  const struct {
    unsigned int word;
    const char* value;
    const char* method;
    const char* index;
  } cases[] = {
      {0xC0000000, "0xC0000000", "192", "256"},  // by layer keeps its index
      {0xC8000000, "0xC8000000", "200", "257"},
      {0xC1000000, "0xC1000000", "193", "0"},
      {0xC3000007, "0xC3000007", "195", "7"},
      {0xC2C86432, "0xC2C86432", "194", "32"},
  };
  for (const auto& c : cases) {
    Color color;
    color.setColor(c.word);
    // A new filer for each case keeps the recorded lines from adding up.
    qvtest::RecordingXmlFiler filer;
    color.xmlOut(filer, L"EntityColor");
    EXPECT_EQ(filer.lines(), (std::vector<std::string>{
                                 "child EntityColor",
                                 std::string("EntityColor WriteUInt32Hex value=") + c.value + " code=-1 inline",
                                 std::string("EntityColor WriteUInt8 method=") + c.method + " code=-1 inline",
                                 std::string("EntityColor WriteInt16 index=") + c.index + " code=-1 inline",
                             }));
  }
}

TEST(CmEntityColor, XmlOutWithoutAChildWritesNothing) {
  // The filer refuses children with the listed names, and xmlOut must then return without writing
  // attributes.
  qvtest::RecordingXmlFiler filer({L"EntityColor", L"Transparency"});
  Color().xmlOut(filer, L"EntityColor");
  QVCmTransparency(0x020000FF).xmlOut(filer, L"Transparency");
  EXPECT_EQ(filer.lines(), (std::vector<std::string>{"refused EntityColor", "refused Transparency"}));
}

TEST(CmTransparency, XmlOutWritesValueAndMethod) {
  qvtest::RecordingXmlFiler filer;
  QVCmTransparency(0x020000FF).xmlOut(filer, L"Transparency");
  // Both numbers are hexadecimal without leading zeros, whereas the colour's method is decimal.
  EXPECT_EQ(filer.lines(), (std::vector<std::string>{
                               "child Transparency",
                               "Transparency WriteUInt32Hex value=0x20000FF code=-1 inline",
                               "Transparency WriteUInt8Hex method=0x2 code=-1 inline",
                           }));
}

TEST(CmEntityColor, XmlDumpFile) {
  // Going through the real writer shows that the values recorded as inline above end up as
  // attributes of the child element.
  const std::string text = qvtest::writeDocument([](QVDB2XmlWriter& root) {
    IQVXmlDBFiler* entity = root.AddChildFiler(L"AcDbEntity");
    Color().xmlOut(*entity, L"EntityColor");
    Color(Color::kNone).xmlOut(*entity, L"Other");
    QVCmTransparency(0x0200007F).xmlOut(*entity, L"Transparency");
  });
  EXPECT_EQ(text,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<QVDB_DOCUMENT>\n"
            "  <AcDbEntity>\n"
            "    <EntityColor value=\"0xC0000000\" method=\"192\" index=\"256\"/>\n"
            "    <Other value=\"0xC8000000\" method=\"200\" index=\"257\"/>\n"
            "    <Transparency value=\"0x200007F\" method=\"0x2\"/>\n"
            "  </AcDbEntity>\n"
            "</QVDB_DOCUMENT>\n");
}

}  // namespace
