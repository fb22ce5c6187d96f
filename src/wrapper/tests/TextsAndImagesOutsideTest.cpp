// The texts, attributes and images of the shared DXF drawings read through
// the facade agree with ezdxf: single-line texts, the pieces of multiline
// texts against ezdxf's plain text per paragraph, the attributes of block
// references, and image orientations.
#include <QV/Wrapper/ExHostAppServices.h>
#include <QV/Wrapper/OdDbAttribute.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbObjectIterator.h>
#include <QV/Wrapper/OdDbRasterImage.h>
#include <QV/Wrapper/OdDbText.h>

#include "QvPython.h"
#include "QvTestData.h"
#include "support/PoolFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <cwctype>

namespace {

namespace fs = std::filesystem;

// One fact a line, keyed by handle: "T handle text", "P handle index text"
// for each paragraph of a multiline text that holds text (its visible
// characters; the layout gives empty paragraphs no piece), "P handle all
// text" for a text with line breaks inside its paragraphs,
// "R handle tag text" for each attribute of a reference, "I handle origin u v"
// (nine numbers, the edges over the whole image). Texts are compared by
// their visible characters: blanks and the stack separators are left out,
// since the pieces of a laid-out text hold neither.
constexpr char kFacts[] = R"(import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
def visible(text):
    return ''.join(ch for ch in text if not ch.isspace() and ch not in '/^#')
def out(*words):
    print('\t'.join(str(w) for w in words))
def num(v):
    return repr(float(v))
for e in doc.modelspace():
    t = e.dxftype()
    h = e.dxf.handle
    if t == 'TEXT':
        out('T', h, visible(e.dxf.text))
    elif t == 'MTEXT':
        paragraphs = [visible(p) for p in e.plain_text(split=False).split('\n')]
        paragraphs = [p for p in paragraphs if p]
        if '^J' in e.text:
            # A line break inside a paragraph, which ezdxf splits too.
            out('P', h, 'all', ''.join(paragraphs))
        else:
            for i, p in enumerate(paragraphs):
                out('P', h, i, p)
    elif t == 'INSERT':
        for a in e.attribs:
            out('R', h, a.dxf.tag, visible(a.dxf.text))
    elif t == 'IMAGE':
        w, hh = e.dxf.image_size[0], e.dxf.image_size[1]
        u = [c * w for c in e.dxf.u_pixel]
        v = [c * hh for c in e.dxf.v_pixel]
        out('I', h, *map(num, list(e.dxf.insert) + u + v))
)";

// Differences that lie in the engine's reading of a text's codes, not in
// the facade: the paragraph is left out on both sides.
struct KnownDifference {
  // Compared with the test parameter, so it has to be spelled as in the instantiation list,
  // relative to the drawings directory.
  const char* drawing;
  // Written in the reduced form that visible() leaves, without blanks or stack separators, because
  // it is matched against the text of a fact already reduced that way.
  const char* ezdxfParagraph;
  // For the reader only; no code looks at it.
  const char* why;
};
const KnownDifference kKnownDifferences[] = {
    {"ezdxf/examples_dxf/mtext_complex_inline_codes.dxf", "Filename:mtext_complex_inline_codes.dxf",
     "ezdxf drops the unknown codes of a Windows path (\\U, \\m, \\D, \\O); the engine keeps them as text"},
};

bool known(const std::string& drawing, const std::string& paragraph) {
  for (const KnownDifference& k : kKnownDifferences)
    if (drawing == k.drawing && paragraph == k.ezdxfParagraph)
      return true;
  return false;
}

// Counterpart of visible() in the script. Both must drop the same characters, or equal texts would
// compare as different: "2/3 in" becomes "23in" on either side.
std::string visible(const std::wstring& text) {
  std::string out;
  for (wchar_t ch : text) {
    if (std::iswspace(static_cast<wint_t>(ch)) || ch == L'/' || ch == L'^' || ch == L'#')
      continue;
    // UTF-8, as Python prints.
    const auto c = static_cast<std::uint32_t>(ch);
    // The number of bytes follows the size of the code point. U+00E9 takes two, 0xC3 0xA9: the
    // upper bits 3 go into the lead byte and the low six, 0x29, into the next. U+20AC takes three,
    // 0xE2 0x82 0xAC.
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Formats the handle as upper-case hexadecimal without leading zeros, the form in which the script
// prints it, since the result is the key into the map of expected facts. Sixteen digits and the
// terminator fit easily into the buffer.
std::string handleOf(const OdDbObject* object) {
  char text[32];
  std::snprintf(text, sizeof text, "%llX",
                static_cast<unsigned long long>(static_cast<unsigned long>(object->objectId().getHandle())));
  return text;
}

struct Paragraphs {
  std::vector<std::wstring> texts;
};

// Callback for explodeFragments that joins the pieces of a paragraph, however often a change of
// format cuts it. The check for an empty list gives the first piece a string to go to even if it
// is not marked as starting a paragraph.
int collect(OdDbMTextFragment* piece, void* parameter) {
  auto* paragraphs = static_cast<Paragraphs*>(parameter);
  if (piece->startsParagraph || paragraphs->texts.empty())
    paragraphs->texts.emplace_back();
  paragraphs->texts.back() += piece->fragmentText.c_str();
  return 1;
}

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> words;
  std::stringstream in(line);
  for (std::string word; std::getline(in, word, '\t');)
    words.push_back(word);
  return words;
}

class TextsAndImages : public qvtest::PoolTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    PoolTest::SetUp();
    wrpMemoryInit();
    services = std::make_unique<ExHostAppServices>();
  }
  void TearDown() override {
    // The database is still null when the test was skipped or failed before reading the drawing,
    // so it is freed only if it was opened, and before the services that read it.
    if (!db.isNull())
      db->free();
    services.reset();
    PoolTest::TearDown();
  }

  std::unique_ptr<ExHostAppServices> services;
  OdDbDatabasePtr db;
};

TEST_P(TextsAndImages, FacadeAndEzdxfAgree) {
  const std::string path = qvtest::drawingsDir() + "/" + GetParam();
  // A missing drawing only skips the test on a developer's machine but fails it under CI, where a
  // skip could go unnoticed.
  if (!fs::exists(path)) {
    if (qvtest::underCi())
      FAIL() << path << " missing (required under CI=true)";
    GTEST_SKIP() << path << " missing";
  }
  QV_REQUIRE_EZDXF();
  // Facts by handle, in the order the script prints them. Each fact is a list of words with its
  // kind first and the handle second, and a reference with three attributes has three facts under
  // one handle.
  std::map<std::string, std::vector<std::vector<std::string>>> expected;
  for (const std::string& line : qvtest::pythonOutput(kFacts, std::vector<std::string>{path})) {
    std::vector<std::string> words = split(line);
    if (words.size() >= 2)
      expected[words[1]].push_back(words);
  }
  // With no facts at all the loop below would skip every entity and compare nothing.
  ASSERT_FALSE(expected.empty());

  db = services->readFile(OdString(fs::path(path).wstring().c_str()));
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject());
  int compared = 0;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    const std::string handle = handleOf(entity);
    auto facts = expected.find(handle);
    // The script printed nothing for this entity, for example a line, or a reference without
    // attributes.
    if (facts == expected.end())
      continue;
    // Rows are built in exactly the shape of the script's lines, kind and handle first, so that
    // one comparison at the end serves every kind of entity.
    std::vector<std::vector<std::string>> got;
    // Tests for the exact class, so an entity of a class derived from OdDbText does not end up in
    // this branch.
    if (entity->isA() == OdDbText::desc()) {
      got.push_back({"T", handle, visible(OdDbText::cast(entity)->textString().c_str())});
    } else if (OdDbMTextPtr text = OdDbMText::cast(entity); !text.isNull()) {
      Paragraphs paragraphs;
      text->explodeFragments(&collect, &paragraphs);
      std::vector<std::string> texts;
      for (const std::wstring& paragraph : paragraphs.texts)
        texts.push_back(visible(paragraph));
      // The script drops empty paragraphs before it numbers them, so they have to go here too.
      // Paragraphs "A", "" and "C" then become numbers 0 and 1 on both sides.
      texts.erase(std::remove(texts.begin(), texts.end(), std::string()), texts.end());
      // The script marks a text with line breaks inside its paragraphs by "all" in place of a
      // number. The two sides may split such a text differently, so only the joined characters are
      // compared. The size is checked before the third word is read.
      if (facts->second[0].size() > 2 && facts->second[0][2] == "all") {
        std::string all;
        for (const std::string& paragraph : texts)
          all += paragraph;
        got.push_back({"P", handle, "all", all});
      } else {
        for (size_t i = 0; i < texts.size(); ++i)
          got.push_back({"P", handle, std::to_string(i), texts[i]});
      }
    } else if (entity->isKindOf(OdDbBlockReference::desc())) {
      OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entity);
      for (OdDbObjectIteratorPtr a = reference->attributeIterator(); !a->done(); a->step()) {
        OdDbAttributePtr attribute = reference->openAttribute(a->objectId(), OdDb::kForRead);
        ASSERT_FALSE(attribute.isNull()) << handle;
        got.push_back({"R", handle, visible(attribute->tag().c_str()), visible(attribute->textString().c_str())});
      }
    } else if (entity->isKindOf(OdDbRasterImage::desc())) {
      QVGePoint3d origin;
      QVGeVector3d u, v;
      OdDbRasterImage::cast(entity)->getOrientation(origin, u, v);
      const std::vector<std::string>& want = facts->second[0];
      // Kind, handle and nine numbers. This has to hold before the loop indexes up to word 10.
      ASSERT_EQ(want.size(), 11u);
      const double values[] = {origin.x, origin.y, origin.z, u.x, u.y, u.z, v.x, v.y, v.z};
      // The tolerance grows with the value: 1e-9 at zero and about 1e-6 at 1000, which leaves room
      // for rounding in large coordinates.
      for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(values[i], std::stod(want[2 + i]), 1e-9 * (1 + std::fabs(values[i]))) << handle << " " << i;
      // The numbers were already compared within a tolerance, so the expected facts are taken over
      // and the exact comparison of strings below passes for images.
      got = facts->second;
    } else {
      continue;
    }
    std::vector<std::vector<std::string>> want = facts->second;
    // Goes from the end so that erasing a row does not shift those still to be visited. The row at
    // the same index goes from both sides, which relies on their numbering being aligned, and the
    // bound on got keeps that erase within range. The numbers stored in the remaining rows stay as
    // they were.
    for (size_t i = want.size(); i-- > 0;)
      if (want[i].size() == 4 && want[i][0] == "P" && known(GetParam(), want[i][3]) && i < got.size()) {
        want.erase(want.begin() + static_cast<std::ptrdiff_t>(i));
        got.erase(got.begin() + static_cast<std::ptrdiff_t>(i));
      }
    EXPECT_EQ(got, want) << GetParam() << " handle " << handle;
    ++compared;
  }
  // Fails the drawing if no entity matched a fact, as would happen if the handles were formatted
  // differently on the two sides.
  EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Shared, TextsAndImages,
                         ::testing::Values("ezdxf/examples_dxf/text.dxf",
                                           "ezdxf/examples_dxf/mtext_complex_inline_codes.dxf",
                                           "ezdxf/examples_dxf/colors.dxf", "ezdxf/examples_dxf/visibility.dxf",
                                           "ezdxf/examples_dxf/multi_insert_with_attribs.dxf",
                                           "ezdxf/examples_dxf/image/images.dxf", "ezdxf/examples_dxf/uncommon.dxf"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so other characters become underscores. Only the file's stem
                           // is used: "ezdxf/examples_dxf/image/images.dxf" is named "images", and
                           // a second drawing with that stem in another folder would clash with
                           // it.
                           std::string name;
                           for (char ch : fs::path(info.param).stem().string())
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

}  // namespace
