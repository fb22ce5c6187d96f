// The XML dumps of the runtime base's records and objects: the calls they make
// on the filer, and the files they give through the real writer, which xmllint
// must accept.
#include <QV/Base/AppInfo.h>
#include <QV/Base/RxDictionary.h>
#include <QV/Base/RxObject.h>
#include <QV/Base/SecurityParams.h>
#include <QV/XmlIO/DB2XmlWriter.h>

#include <QvRecordingXmlFiler.h>
#include <QvXmlFiles.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Overrides nothing, so a dump of it shows what the base class writes by itself.
class Plain : public QVRxObject {};

// An object whose dump shows which one it is.
class Named : public QVRxObject {
 public:
  explicit Named(const wchar_t* name) : m_name(name) {}
  // The code -1 and the false inline flag are what the recorded lines show as "code=-1" with no
  // trailing "inline".
  void WriteXmlDump(IQVXmlDBFiler& filer) override { filer.WriteString(m_name, L"Object", -1, false); }

 private:
  std::wstring m_name;
};

// The base dump is a single comment made straight on the given filer: no child is opened and no
// typed value is written.
TEST(XmlDump, RxObjectWritesItsComment) {
  Plain object;
  qvtest::RecordingXmlFiler filer;
  object.WriteXmlDump(filer);
  EXPECT_EQ(filer.lines(), (Lines{"WriteComment QVRxObject"}));
}

TEST(XmlDump, RxObjectCommentInAFileWhenCommentsAreOn) {
  Plain object;
  // Kept as a named local so that it lives through the writeDocument call below; an unnamed
  // temporary would be destroyed at the end of its own statement.
  const qvtest::ScopedDumpOptions options(false, true);
  const std::string text = qvtest::writeDocument([&](QVDB2XmlWriter& writer) {
    IQVXmlDBFiler* node = writer.AddChildFiler(L"Objects");
    object.WriteXmlDump(*node);
    // The second dump of the same object shows that repeats are not merged: the expected text
    // holds the comment twice, both inside one Objects element.
    object.WriteXmlDump(*node);
  });
  // libxml2's indentation after a comment is its own affair.
  EXPECT_NE(text.find("<Objects>\n    <!--QVRxObject-->\n    <!--QVRxObject-->\n"), std::string::npos) << text;
}

// The entries go in as k2, then k1, and come out as k1, then k2, so the order is that of the keys
// and not of insertion. The null value of k2 still gets its Pair with a Key, but no Object line
// follows it.
TEST(XmlDump, DictionaryWritesOnePairPerEntryInKeyOrder) {
  QVRxDictionary dictionary;
  Named object(L"o");
  dictionary.atPut(L"k2", nullptr);
  dictionary.atPut(L"k1", &object);
  qvtest::RecordingXmlFiler filer;
  dictionary.WriteXmlDump(filer);
  EXPECT_EQ(filer.lines(), (Lines{
                               "child Pair",
                               "Pair WriteString Key=k1 code=-1",
                               "Pair WriteString Object=o code=-1",
                               "child Pair",
                               "Pair WriteString Key=k2 code=-1",
                           }));
}

// The recorder is told to refuse children named Pair. The refusal must be the only line: the
// entry's key and object may not end up on the parent filer instead, and the missing node must not
// be used.
TEST(XmlDump, DictionarySkipsEntriesWithoutAPairNode) {
  QVRxDictionary dictionary;
  Named object(L"o");
  dictionary.atPut(L"k", &object);
  qvtest::RecordingXmlFiler filer({L"Pair"});
  dictionary.WriteXmlDump(filer);
  EXPECT_EQ(filer.lines(), (Lines{"refused Pair"}));
}

// An entry's value dumps itself into that entry's own Pair node. A dictionary as value therefore
// puts its Pair elements beside the Key of the outer Pair, with no element of its own around them.
// "empty" comes before "inner" although it was put in second, which shows the key order in the
// file too.
TEST(XmlDump, NestedDictionariesFile) {
  QVRxDictionary outer, inner;
  Named object(L"deep");
  inner.atPut(L"leaf", &object);
  outer.atPut(L"inner", &inner);
  outer.atPut(L"empty", nullptr);
  const std::string text = qvtest::writeDocument(
      [&](QVDB2XmlWriter& writer) { outer.WriteXmlDump(*writer.AddChildFiler(L"Registry")); });
  // The whole text is compared, so indentation and line ends count as well as the elements. A null
  // value leaves a Pair that holds nothing but its Key.
  EXPECT_EQ(text, qvtest::document("  <Registry>\n"
                                   "    <Pair>\n"
                                   "      <Key value=\"empty\"/>\n"
                                   "    </Pair>\n"
                                   "    <Pair>\n"
                                   "      <Key value=\"inner\"/>\n"
                                   "      <Pair>\n"
                                   "        <Key value=\"leaf\"/>\n"
                                   "        <Object value=\"deep\"/>\n"
                                   "      </Pair>\n"
                                   "    </Pair>\n"
                                   "  </Registry>\n"));
}

// Empty texts are not left out: each of the four gets its line with nothing after the equals sign,
// in the fixed order Name, Version, Comment, Product.
TEST(XmlDump, NewAppInfoWritesFourEmptyTexts) {
  QVDB::AppInfo info;
  qvtest::RecordingXmlFiler filer;
  info.WriteXmlDump(filer);
  EXPECT_EQ(filer.lines(), (Lines{
                               "child QvAppInfo",
                               "QvAppInfo WriteString Name= code=-1",
                               "QvAppInfo WriteString Version= code=-1",
                               "QvAppInfo WriteString Comment= code=-1",
                               "QvAppInfo WriteString Product= code=-1",
                           }));
}

// The two integers and the block byte get values other than zero so that a dump which included
// them would differ. The exact list of five lines proves that they stay out.
TEST(XmlDump, AppInfoTextsAndNotItsNumbers) {
  QVDB::AppInfo info;
  info.firstInteger = 3;
  info.secondInteger = 4;
  info.versionBlock[0] = 0xAB;
  info.name = L"AppInfoDataList";
  info.version = L"Qavelin Support Software 1.0.0.0";
  info.comment = L"Saved \"here\" & <there>";
  info.product = L"<ProductInformation name =\"QVSn\"/>";
  qvtest::RecordingXmlFiler filer;
  info.WriteXmlDump(filer);
  // The recorder shows the texts as they were passed, with quotes, ampersand and angle brackets
  // untouched. Escaping belongs to the real writer, which the second half of the test checks.
  EXPECT_EQ(filer.lines(), (Lines{
                               "child QvAppInfo",
                               "QvAppInfo WriteString Name=AppInfoDataList code=-1",
                               "QvAppInfo WriteString Version=Qavelin Support Software 1.0.0.0 code=-1",
                               "QvAppInfo WriteString Comment=Saved \"here\" & <there> code=-1",
                               "QvAppInfo WriteString Product=<ProductInformation name =\"QVSn\"/> code=-1",
                           }));
  const std::string text =
      qvtest::writeDocument([&](QVDB2XmlWriter& writer) { info.WriteXmlDump(*writer.AddChildFiler(L"Sections")); });
  EXPECT_NE(text.find("<Comment value=\"Saved &quot;here&quot; &amp; &lt;there&gt;\"/>"), std::string::npos) << text;
}

// Copy construction is checked on one member of each kind: a number, a byte inside a block (index
// 15) and a string.
TEST(XmlDump, AppInfoCopiesEveryField) {
  QVDB::AppInfo info;
  info.firstInteger = 7;
  info.productBlock[15] = 9;
  info.product = L"p";
  const QVDB::AppInfo copy = info;
  EXPECT_EQ(copy.firstInteger, 7u);
  EXPECT_EQ(copy.productBlock[15], 9);
  EXPECT_EQ(copy.product, QVDB::String(L"p"));
}

// When the QvAppInfo node is refused, none of the four texts may be written to the parent in its
// place.
TEST(XmlDump, AppInfoWithoutANodeWritesNothing) {
  QVDB::AppInfo info;
  qvtest::RecordingXmlFiler filer({L"QvAppInfo"});
  info.WriteXmlDump(filer);
  EXPECT_EQ(filer.lines(), (Lines{"refused QvAppInfo"}));
}

// Shared by the default test and the password test, so a change to the defaults or to the field
// order is made here once. Each field is written inline, which the real writer turns into an
// attribute. AlgId is written in decimal: 26625 is the 0x6801 that SecurityParamsCopy expects as
// default.
const Lines kDefaultSecurityDump = {
    "child SecurityParams",
    "SecurityParams WriteUInt32Hex Flags=0x0 code=-1 inline",
    "SecurityParams WriteUInt32 ProvType=0 code=-1 inline",
    "SecurityParams WriteString ProvName= code=-1 inline",
    "SecurityParams WriteUInt32 AlgId=26625 code=-1 inline",
    "SecurityParams WriteUInt32 KeyLength=40 code=-1 inline",
    "SecurityParams WriteString CertSubject= code=-1 inline",
    "SecurityParams WriteString CertIssuer= code=-1 inline",
    "SecurityParams WriteString CertSerialNum= code=-1 inline",
    "SecurityParams WriteString Comment= code=-1 inline",
    "SecurityParams WriteString TimeServer= code=-1 inline",
};

TEST(XmlDump, DefaultSecurityParams) {
  QVDB::SecurityParams params;
  qvtest::RecordingXmlFiler filer;
  params.WriteXmlDump(filer);
  EXPECT_EQ(filer.lines(), kDefaultSecurityDump);
}

// With a password set, the dump must still equal the default one line for line, so neither the
// text nor a hint that a password exists may appear. The file from the real writer is searched as
// well.
TEST(XmlDump, PasswordNeverReachesTheDump) {
  QVDB::SecurityParams params;
  params.password = L"s3cr3t-Passw0rd";
  qvtest::RecordingXmlFiler filer;
  params.WriteXmlDump(filer);
  EXPECT_EQ(filer.lines(), kDefaultSecurityDump);
  const std::string text =
      qvtest::writeDocument([&](QVDB2XmlWriter& writer) { params.WriteXmlDump(*writer.AddChildFiler(L"QvHeader")); });
  EXPECT_EQ(text.find("s3cr3t"), std::string::npos) << text;
}

TEST(XmlDump, SecurityParamsAreAttributesOfTheirElement) {
  QVDB::SecurityParams params;
  params.flags = 0x1F;
  params.provType = 13;
  params.provName = L"Microsoft Base DSS and Diffie-Hellman Cryptographic Provider";
  // Set in hex but dumped in decimal, as 26128; of these numbers only Flags keeps a hex form,
  // 0x1F.
  params.algId = 0x6610;
  params.keyLength = 128;
  params.certSubject = L"CN=Ärger & Co";
  params.timeServer = L"http://time.example/";
  const std::string text =
      qvtest::writeDocument([&](QVDB2XmlWriter& writer) { params.WriteXmlDump(*writer.AddChildFiler(L"QvHeader")); });
  // Empty strings still give attributes, such as CertIssuer="". The letter Ä is expected as its
  // two UTF-8 bytes C3 84; the hex escape ends before "rger" because r is not a hex digit.
  EXPECT_EQ(text, qvtest::document(
                      "  <QvHeader>\n"
                      "    <SecurityParams Flags=\"0x1F\" ProvType=\"13\" ProvName=\"Microsoft Base DSS and "
                      "Diffie-Hellman Cryptographic Provider\" AlgId=\"26128\" KeyLength=\"128\" "
                      "CertSubject=\"CN=\xC3\x84rger &amp; Co\" CertIssuer=\"\" CertSerialNum=\"\" Comment=\"\" "
                      "TimeServer=\"http://time.example/\"/>\n"
                      "  </QvHeader>\n"));
}

// A refused SecurityParams node ends the dump, and no attribute may land on the parent.
TEST(XmlDump, SecurityParamsWithoutANodeWriteNothing) {
  QVDB::SecurityParams params;
  qvtest::RecordingXmlFiler filer({L"SecurityParams"});
  params.WriteXmlDump(filer);
  EXPECT_EQ(filer.lines(), (Lines{"refused SecurityParams"}));
}

TEST(XmlDump, SecurityParamsCopy) {
  QVDB::SecurityParams params;
  params.password = L"pw";
  params.keyLength = 56;
  QVDB::SecurityParams copy;
  // Assigns to an existing object, where the AppInfo test above uses copy construction. The later
  // change to params.password shows that the copy keeps its own text, and algId, never set here,
  // shows the default.
  copy = params;
  params.password = L"changed";
  EXPECT_EQ(copy.password, QVDB::String(L"pw"));
  EXPECT_EQ(copy.keyLength, 56u);
  EXPECT_EQ(copy.algId, 0x6801u);
}

}  // namespace
