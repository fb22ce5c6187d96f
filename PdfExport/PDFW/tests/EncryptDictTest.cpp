// Password protection: passwords padded or cut, the encryption dictionary's
// entries by revision, the document's switches and their refusals, a fresh
// file identifier in every save.
#include "support/PdfwTestSupport.h"

#include <cstring>
#include <string>

namespace {

using namespace pdfwtest;

std::string Bytes(const PDFW_BYTE* p, size_t n) {
  return std::string(reinterpret_cast<const char*>(p), n);
}

TEST(PasswordPaddingTest, PasswordsArePaddedOrCut) {
  const std::string pad = Bytes(PDFW_PADDING_STRING, 32);
  const struct {
    const char* password;
    std::string padded;
  } cases[] = {
      {"0123456789012345678901234567890123456789", "01234567890123456789012345678901"},
      {"12345", "12345" + pad.substr(0, 27)},
      {"", pad},
      {nullptr, pad},
      {"01234567890123456789012345678901", "01234567890123456789012345678901"},
  };
  for (const auto& c : cases) {
    PDFW_BYTE out[32];
    PDFW_PadOrTrancatePasswd(c.password, out);
    EXPECT_EQ(Bytes(out, 32), c.padded) << (c.password ? c.password : "null");
  }
}

class EncryptDictTest : public DocFixture {
 protected:
  PDFW_Encrypt Attr() { return PDFW_EncryptDict_GetAttr(pdf_->encrypt_dict); }
  std::string Trailer() {
    const std::string saved = SavedBytes(pdf_);
    return saved.substr(saved.rfind("trailer"));
  }
  std::vector<PDFW_STATUS> Raised() {
    std::vector<PDFW_STATUS> codes;
    for (const HandlerCall& c : log_.calls)
      codes.push_back(c.code);
    log_.calls.clear();
    return codes;
  }
};

TEST_F(EncryptDictTest, NewDictionaryHasTheInitialValues) {
  ASSERT_EQ(PDFW_SetPassword(pdf_, "owner", "user"), PDFW_OK);
  PDFW_Encrypt e = Attr();
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(PDFW_EncryptDict_Validate(pdf_->encrypt_dict));
  EXPECT_EQ(pdf_->encrypt_dict->header.obj_class, PDFW_OSUBCLASS_ENCRYPT | PDFW_OCLASS_DICT);
  EXPECT_EQ(e->mode, PDFW_ENCRYPT_R2);
  EXPECT_EQ(e->key_len, 5u);
  EXPECT_EQ(e->permission, -4);
  EXPECT_EQ(Bytes(e->owner_passwd, 5), "owner");
  EXPECT_EQ(Bytes(e->user_passwd, 4), "user");
  EXPECT_TRUE(pdf_->encrypt_on);
  EXPECT_EQ(PDFW_EncryptDict_GetAttr(pdf_->catalog), nullptr);
  EXPECT_FALSE(PDFW_EncryptDict_Validate(nullptr));
}

TEST_F(EncryptDictTest, EntriesByRevision) {
  ASSERT_EQ(PDFW_SetPassword(pdf_, "owner", "user"), PDFW_OK);
  const struct {
    PDFW_EncryptMode mode;
    PDFW_UINT key_len;
    const char* entries;
    bool length;
    PDFW_PDFVer version;
  } cases[] = {
      {PDFW_ENCRYPT_R3, 16, "/Filter /Standard\n/V 2\n/R 3\n/Length 128\n/P -4\n", true, PDFW_VER_14},
      {PDFW_ENCRYPT_R3, 7, "/Filter /Standard\n/V 2\n/R 3\n/Length 56\n/P -4\n", true, PDFW_VER_14},
      // Revision 2 after revision 3: no key length left over.
      {PDFW_ENCRYPT_R2, 16, "/Filter /Standard\n/V 1\n/R 2\n/P -4\n", false, PDFW_VER_14},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(PDFW_SetEncryptionMode(pdf_, c.mode, c.key_len), PDFW_OK);
    ASSERT_FALSE(SavedBytes(pdf_).empty());
    PDFW_Dict dict = pdf_->encrypt_dict;
    const std::string text = Written(pdf_->mmgr, dict);
    EXPECT_NE(text.find(c.entries), std::string::npos) << text;
    EXPECT_EQ(text.find("/Length ") != std::string::npos, c.length) << text;
    auto o = static_cast<PDFW_Binary>(PDFW_Dict_GetItem(dict, "O", PDFW_OCLASS_BINARY));
    auto u = static_cast<PDFW_Binary>(PDFW_Dict_GetItem(dict, "U", PDFW_OCLASS_BINARY));
    ASSERT_TRUE(o && u);
    EXPECT_EQ(o->len, 32u);
    EXPECT_EQ(u->len, 32u);
    EXPECT_EQ(pdf_->pdf_version, c.version);
  }
  EXPECT_EQ(Attr()->key_len, 5u);
  // Revision 3 keeps the last 16 bytes of U zero.
  ASSERT_EQ(PDFW_SetEncryptionMode(pdf_, PDFW_ENCRYPT_R3, 0), PDFW_OK);
  EXPECT_EQ(Attr()->key_len, 16u);
  ASSERT_FALSE(SavedBytes(pdf_).empty());
  EXPECT_EQ(Bytes(Attr()->user_key + 16, 16), std::string(16, '\0'));
  ASSERT_EQ(PDFW_SetPermission(pdf_, 0xFFFFF0C4), PDFW_OK);
  ASSERT_FALSE(SavedBytes(pdf_).empty());
  EXPECT_NE(Written(pdf_->mmgr, pdf_->encrypt_dict).find("/P -3900\n"), std::string::npos);
}

TEST_F(EncryptDictTest, UnacceptableOwnerPasswords) {
  ASSERT_EQ(PDFW_SetPassword(pdf_, "owner", "user"), PDFW_OK);
  for (const char* owner : {"user", "", static_cast<const char*>(nullptr)}) {
    EXPECT_EQ(PDFW_SetPassword(pdf_, owner, "user"), PDFW_ERR_BAD_OWNER_PASSWORD);
    EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_BAD_OWNER_PASSWORD});
    PDFW_ResetError(pdf_);
    // The earlier passwords stay.
    EXPECT_EQ(Bytes(Attr()->owner_passwd, 5), "owner");
  }
}

TEST_F(EncryptDictTest, SwitchesRefuseWhatTheyCannotDo) {
  EXPECT_EQ(PDFW_SetPermission(pdf_, 4), PDFW_ERR_NO_ENCRYPT_DICT);
  EXPECT_EQ(PDFW_SetEncryptionMode(pdf_, PDFW_ENCRYPT_R3, 16), PDFW_ERR_NO_ENCRYPT_DICT);
  EXPECT_EQ(Raised(), (std::vector<PDFW_STATUS>{PDFW_ERR_NO_ENCRYPT_DICT, PDFW_ERR_NO_ENCRYPT_DICT}));
  PDFW_ResetError(pdf_);
  ASSERT_EQ(PDFW_SetPassword(pdf_, "owner", nullptr), PDFW_OK);
  for (PDFW_UINT bad : {4u, 17u, 40u}) {
    EXPECT_EQ(PDFW_SetEncryptionMode(pdf_, PDFW_ENCRYPT_R3, bad), PDFW_ERR_KEY_LENGTH);
    EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_KEY_LENGTH});
    PDFW_ResetError(pdf_);
  }
  // Invalid handles, and the refused state.
  EXPECT_EQ(PDFW_SetPassword(nullptr, "a", "b"), PDFW_ERR_INVALID_DOC_HANDLE);
  EXPECT_EQ(PDFW_SetPermission(nullptr, 0), PDFW_ERR_INVALID_DOC_HANDLE);
  EXPECT_EQ(PDFW_SetEncryptionMode(nullptr, PDFW_ENCRYPT_R2, 5), PDFW_ERR_INVALID_DOC_HANDLE);
  PDFW_SetError(&pdf_->error, PDFW_ERR_NO_MEMORY, 0);
  EXPECT_EQ(PDFW_SetPassword(pdf_, "a", "b"), PDFW_ERR_INVALID_DOC_HANDLE);
  EXPECT_EQ(Raised(), std::vector<PDFW_STATUS>{PDFW_ERR_INVALID_DOCUMENT});
  EXPECT_EQ(PDFW_SetEncryptionMode(pdf_, PDFW_ENCRYPT_R3, 16), PDFW_OK);
  PDFW_ResetError(pdf_);
}

TEST(EncryptVersionTest, RevisionThreeNeedsVersion14) {
  HandlerLog log;
  PDFW_Doc pdf = PDFW_New(RecordingHandler, &log);
  ASSERT_EQ(PDFW_LimitVersion(pdf, PDFW_VER_13), PDFW_OK);
  ASSERT_EQ(PDFW_SetPassword(pdf, "owner", "user"), PDFW_OK);
  EXPECT_EQ(PDFW_SetEncryptionMode(pdf, PDFW_ENCRYPT_R3, 16), PDFW_ERR_VERSION_CAP);
  EXPECT_EQ(static_cast<PDFW_Encrypt>(pdf->encrypt_dict->attr)->mode, PDFW_ENCRYPT_R2);
  PDFW_Free(pdf);
}

TEST_F(EncryptDictTest, EverySaveGetsItsOwnIdentifier) {
  ASSERT_EQ(PDFW_SetPassword(pdf_, "owner", "user"), PDFW_OK);
  const std::string first = Trailer();
  const std::string id1 = Bytes(Attr()->encrypt_id, 16);
  const std::string second = Trailer();
  const std::string id2 = Bytes(Attr()->encrypt_id, 16);
  EXPECT_NE(id1, id2);
  // Both elements of the ID hold the identifier; O and U follow it.
  for (const std::string& t : {first, second}) {
    const size_t at = t.find("/ID [ <");
    ASSERT_NE(at, std::string::npos) << t;
    const std::string a = t.substr(at + 7, 32);
    EXPECT_EQ(t.substr(at + 7 + 32, 4), "> <" + a.substr(0, 1));
    EXPECT_EQ(t.substr(at + 7 + 35, 32), a);
    EXPECT_NE(t.find("/Encrypt "), std::string::npos);
  }
  // Not the digest of nothing, which every file had.
  EXPECT_EQ(first.find("D41D8CD98F00B204E9800998ECF8427E"), std::string::npos);
}

TEST_F(EncryptDictTest, SwitchingOffKeepsTheNumber) {
  ASSERT_EQ(PDFW_SetPassword(pdf_, "owner", "user"), PDFW_OK);
  const PDFW_UINT number = pdf_->encrypt_dict->header.obj_id & PDFW_OBJ_ID_MASK;
  PDFW_Doc_SetEncryptOff(pdf_);
  EXPECT_FALSE(pdf_->encrypt_on);
  EXPECT_EQ(pdf_->encrypt_dict, nullptr);
  const std::string saved = SavedBytes(pdf_);
  EXPECT_NE(saved.find("\n" + std::to_string(number) + " 0 obj\nnull\nendobj\n"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("/Encrypt"), std::string::npos);
  EXPECT_EQ(saved.find("/ID"), std::string::npos);
  // Protection can be switched on again.
  ASSERT_EQ(PDFW_SetPassword(pdf_, "owner", "user"), PDFW_OK);
  EXPECT_NE(SavedBytes(pdf_).find("/Encrypt"), std::string::npos);
}

}  // namespace
