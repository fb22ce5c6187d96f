// Revision GUIDs: the braced text form, DWG, DXF and XML filing.
#include <QV/Base/Error.h>
#include <QV/Db/DbRevisionGuid.h>
#include <QV/Db/RevisionGuid.h>
#include <QV/Logger/Log.h>

#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"

#include <QvRecordingXmlFiler.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;

// Checks the two classes that hold a revision GUID by driving them from both ends: text goes in,
// and bytes, text or recorded filer items come out. The recording filers stand in for real files,
// so what a writer took can be compared line by line and then handed to a reader to show that the
// value survives. Both text constants are in lower case because a GUID prints itself that way.
// Refusals arrive as exceptions, so two small helpers turn a throw into a code or a message that
// can be compared.
constexpr wchar_t kZeroText[] = L"{00000000-0000-0000-0000-000000000000}";
constexpr wchar_t kSampleText[] = L"{0123abcd-4567-89ef-0a1b-2c3d4e5f6071}";

// A failing ascii is reported here but does not stop the caller, which goes on to compare whatever
// text was left.
QVDB::String textOf(const QVDbRevisionGuid& guid) {
  QVDB::String text;
  EXPECT_EQ(guid.ascii(text), QVDB::eOk);
  return text;
}

// Returns -1 when nothing was thrown. Only QVError is caught; an exception of another type leaves
// the helper and fails the running test.
int statusThrown(const std::function<void()>& run) {
  try {
    run();
  } catch (const QVError& e) {
    return e.code();
  }
  return -1;
}

// Catches by the standard base class, so the message is compared whatever the concrete type is.
// The text in parentheses makes a missing throw visible in the failure output.
std::string thrownText(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

TEST(DbRevisionGuid, ParsesOnlyTheBracedForm) {
  struct Case {
    const wchar_t* text;
    bool valid;
  };
  // The refused texts have no braces, a digit moved from the first part to the second (7 and 5
  // digits, so the length is still 38), a missing or doubled closing brace, square brackets, or
  // nothing at all. Upper-case digits are accepted.
  const Case cases[] = {
      {kZeroText, true},
      {kSampleText, true},
      {L"{0123ABCD-4567-89EF-0A1B-2C3D4E5F6071}", true},
      {L"00000000-0000-0000-0000-000000000000", false},
      {L"{0000000-00000-0000-0000-000000000000}", false},
      {L"{00000000-0000-0000-0000-000000000000", false},
      {L"{00000000-0000-0000-0000-000000000000}}", false},
      {L"[00000000-0000-0000-0000-000000000000]", false},
      {L"", false},
  };
  for (const Case& c : cases) {
    // Starts from a value that is not zero, so a refused text that cleared or partly overwrote the
    // GUID would show up below.
    QVDbRevisionGuid guid(kSampleText);
    if (c.valid) {
      guid = QVDB::String(c.text);
      // Case is not kept: upper-case input comes back in lower case, so the expected text is
      // lowered as well.
      EXPECT_EQ(textOf(guid), makeLower(QVDB::String(c.text))) << Log::wconv(c.text);
    } else {
      EXPECT_EQ(statusThrown([&] { guid = QVDB::String(c.text); }), QVDB::eInvalidInput) << Log::wconv(c.text);
      EXPECT_EQ(textOf(guid), kSampleText) << "a refused text leaves the value";
      // The constructor has to refuse the same texts as the assignment.
      EXPECT_EQ(statusThrown([&] { QVDbRevisionGuid made{QVDB::String(c.text)}; }), QVDB::eInvalidInput);
    }
  }
}

TEST(DbRevisionGuid, PartsLandInTheirBytes) {
  const QVDbRevisionGuid guid{QVDB::String(kSampleText)};
  // The first three parts are stored as integers with the low byte first, so 0123abcd becomes cd
  // ab 23 01 and 4567 becomes 67 45. The last eight bytes keep the order of the text.
  const unsigned char expected[16] = {0xcd, 0xab, 0x23, 0x01, 0x67, 0x45, 0xef, 0x89,
                                      0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f, 0x60, 0x71};
  EXPECT_EQ(std::vector<unsigned char>(guid.guid().data(), guid.guid().data() + 16),
            std::vector<unsigned char>(expected, expected + 16));
  // A default-constructed GUID is all zeros, not a fresh one.
  EXPECT_EQ(textOf(QVDbRevisionGuid()), kZeroText);
}

TEST(DbRevisionGuid, CreatedGuidsAreNewEachTime) {
  QVDbRevisionGuid first;
  QVDbRevisionGuid second;
  QVDbRevisionGuid::createGuid(first);
  QVDbRevisionGuid::createGuid(second);
  EXPECT_NE(textOf(first), kZeroText);
  EXPECT_NE(textOf(first), textOf(second));
  // 32 hex digits, 4 dashes and 2 braces make 38 characters.
  EXPECT_EQ(textOf(first).length(), 38u);
}

TEST(DbRevisionGuid, DwgFilingWritesPartsInTextOrderAndReadsThemBack) {
  const QVDbRevisionGuid guid{QVDB::String(kSampleText)};
  RecordingDwgFiler writer;
  EXPECT_EQ(guid.dwgOut(&writer), QVDB::eOk);
  // The first three parts go out as one 32-bit and two 16-bit integers, the rest as eight single
  // bytes. The 16-bit items are signed: 0x89ef is 35311, recorded as 35311 - 65536 = -30225.
  EXPECT_EQ(writer.lines(), (std::vector<std::string>{"Int32 19114957", "Int16 17767", "Int16 -30225", "Int8 10",
                                                      "Int8 27", "Int8 44", "Int8 61", "Int8 78", "Int8 95",
                                                      "Int8 96", "Int8 113"}));
  QVDbRevisionGuid read;
  RecordingDwgFiler reader(writer.items());
  EXPECT_EQ(read.dwgIn(&reader), QVDB::eOk);
  // Reading must take exactly the 11 items written, or whatever follows the GUID in a stream would
  // be read from the wrong place.
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_EQ(textOf(read), kSampleText);
}

TEST(RevisionGuid, EnableMakesAGuidAndDisablingKeepsIt) {
  QVRevisionGuid guid;
  EXPECT_FALSE(guid.isSet());
  EXPECT_EQ(textOf(guid.guid()), kZeroText);
  guid.enable(true);
  EXPECT_TRUE(guid.isSet());
  const QVDB::String made = textOf(guid.guid());
  EXPECT_NE(made, kZeroText);
  guid.enable(false);
  EXPECT_FALSE(guid.isSet());
  EXPECT_EQ(textOf(guid.guid()), made);

  RecordingDxfFiler out;
  EXPECT_EQ(guid.DxfOutFields(&out), QVDB::eOk);
  // An unset revision GUID still writes both groups: the flag as 0 and the text it kept.
  EXPECT_EQ(out.lines(), (std::vector<std::string>{"290 Bool 0", "2 String " + Log::wconv(made.c_str())}));

  QVRevisionGuid other;
  // The source is disabled at this point, yet the target has to end up set, so the flag is not
  // simply copied along with the GUID.
  other.setGuid(guid, true);
  EXPECT_TRUE(other.isSet());
  EXPECT_EQ(textOf(other.guid()), made);
}

TEST(RevisionGuid, DwgFilingLeadsWithTheFlag) {
  QVRevisionGuid guid;
  guid.enable(true);
  RecordingDwgFiler writer;
  guid.dwgOut(&writer);
  // One flag plus the 11 items of the GUID itself. The count is asserted because the loop below
  // indexes the items up to 11.
  ASSERT_EQ(writer.items().size(), 12u);
  const DwgItem::Kind kinds[12] = {DwgItem::Bool, DwgItem::Int32, DwgItem::Int16, DwgItem::Int16,
                                   DwgItem::Int8, DwgItem::Int8,  DwgItem::Int8,  DwgItem::Int8,
                                   DwgItem::Int8, DwgItem::Int8,  DwgItem::Int8,  DwgItem::Int8};
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(writer.items()[i].kind, kinds[i]) << i;
  EXPECT_EQ(writer.items()[0].integer, 1);

  QVRevisionGuid read;
  RecordingDwgFiler reader(writer.items());
  read.dwgIn(&reader);
  EXPECT_TRUE(read.isSet());
  EXPECT_EQ(textOf(read.guid()), textOf(guid.guid()));
}

// dxfIn takes groups 290 and 2 when they come next and leaves any other group
// to the reader that follows.
TEST(RevisionGuid, DxfInTakesOnlyItsOwnGroups) {
  struct Case {
    const char* name;
    std::vector<DxfItem> groups;
    bool isSet;
    const wchar_t* text;
    size_t left;
  };
  // The last number is how many groups must remain: with both present, three go in and two are
  // taken, which leaves 1; with neither, both foreign groups stay.
  const std::vector<Case> cases = {
      {"both", {DxfItem::ofInt(290, 1, "Bool"), DxfItem::ofText(2, kSampleText), DxfItem::ofInt(70, 5)}, true,
       kSampleText, 1},
      {"no flag", {DxfItem::ofText(2, kSampleText), DxfItem::ofInt(70, 5)}, false, kSampleText, 1},
      {"no text", {DxfItem::ofInt(290, 1, "Bool"), DxfItem::ofInt(70, 5)}, true, kZeroText, 1},
      {"neither", {DxfItem::ofInt(70, 5), DxfItem::ofInt(71, 6)}, false, kZeroText, 2},
  };
  for (const Case& c : cases) {
    QVRevisionGuid guid;
    // The object begins with the flag on and a GUID of its own, so the cases with a missing group
    // prove that reading resets both: no flag gives unset and no text gives zeros, not the earlier
    // values.
    guid.enable(true);
    RecordingDxfFiler reader(c.groups);
    EXPECT_EQ(guid.dxfIn(&reader), QVDB::eOk) << c.name;
    EXPECT_EQ(guid.isSet(), c.isSet) << c.name;
    EXPECT_EQ(textOf(guid.guid()), c.text) << c.name;
    // Asserted, since the two reads below need a group to be there.
    ASSERT_EQ(reader.remaining(), c.left) << c.name;
    // The foreign group must still be readable in full, code and value, so looking at it must not
    // use it up.
    EXPECT_EQ(reader.nextItem(), 70) << c.name;
    EXPECT_EQ(reader.ReadInt32(), 5) << c.name;
  }
}

TEST(RevisionGuid, DxfInRefusesATextOfAnotherShape) {
  QVRevisionGuid guid;
  // The flag is valid and the text has its braces, so the refusal is about what lies between them.
  // It leaves dxfIn as an exception, not as the returned status.
  RecordingDxfFiler reader({DxfItem::ofInt(290, 1, "Bool"), DxfItem::ofText(2, L"{not a guid}")});
  EXPECT_EQ(statusThrown([&] { guid.dxfIn(&reader); }), QVDB::eInvalidInput);
}

TEST(RevisionGuid, XmlDumpWritesFlagAndText) {
  QVRevisionGuid guid;
  qvtest::RecordingXmlFiler filer;
  guid.WriteXmlDump(filer);
  // Both values are written even for an object that was never enabled.
  EXPECT_EQ(filer.lines(), (std::vector<std::string>{"WriteBool RevisionGuidIsSet=0 code=-1",
                                                     "WriteString RevisionGuid=" + Log::wconv(kZeroText) +
                                                         " code=-1"}));
}

TEST(RevisionGuid, DeclaredOperationsAreNotImplemented) {
  QVRevisionGuid guid;
  QVDbRevisionGuid plain;
  RecordingDxfFiler filer;
  // Builds the whole expected message, so each check also proves which operation name is reported.
  const auto text = [](const char* name) { return std::string("The method or operation '") + name + "' is not implemented."; };
  // Construction from a text throws here, unlike QVDbRevisionGuid, which parses its text.
  EXPECT_EQ(thrownText([&] { QVRevisionGuid made(L"x"); }), text("QVRevisionGuid"));
  EXPECT_EQ(thrownText([&] { guid.DxfInFields(&filer); }), text("DxfInFields"));
  EXPECT_EQ(thrownText([&] { guid.generateDifferent(guid); }), text("generateDifferent"));
  EXPECT_EQ(thrownText([&] { plain.dxfInRaw(&filer); }), text("dxfInRaw"));
  EXPECT_EQ(thrownText([&] { plain.dxfOutRaw(&filer); }), text("dxfOutRaw"));
}

}  // namespace
