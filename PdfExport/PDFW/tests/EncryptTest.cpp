// The digest and cipher under the writers of encrypted files, and how each
// writer applies them: per-object keys, a fresh key stream for every string
// and stream, and the encryption dictionary in the clear. The expected
// cipher texts were computed independently (Python's hashlib and RC4).
#include "support/PdfwTestSupport.h"
#include "support/TestEncoders.h"

#include <cstring>
#include <string>

namespace {

using pdfwtest::MMgrFixture;

std::string Hex(const PDFW_BYTE* data, size_t len) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < len; ++i) {
    out += digits[data[i] >> 4];
    out += digits[data[i] & 15];
  }
  return out;
}

std::string Md5(const std::string& text) {
  PDFW_MD5_CTX ctx;
  PDFW_MD5Init(&ctx);
  // In two pieces, so that blocks are assembled across updates.
  const size_t half = text.size() / 2;
  PDFW_MD5Update(&ctx, reinterpret_cast<const PDFW_BYTE*>(text.data()), static_cast<PDFW_UINT32>(half));
  PDFW_MD5Update(&ctx, reinterpret_cast<const PDFW_BYTE*>(text.data()) + half,
                 static_cast<PDFW_UINT32>(text.size() - half));
  PDFW_BYTE digest[16];
  PDFW_MD5Final(digest, &ctx);
  return Hex(digest, 16);
}

TEST(Md5, MatchesThePublishedTestSuite) {
  struct Case {
    std::string text;
    const char* digest;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Md5(c.text), c.digest) << '"' << c.text << '"';
}

// A cipher state with a five-byte document key 01 02 03 04 05.
class CipherTest : public MMgrFixture {
 protected:
  void SetUp() override {
    MMgrFixture::SetUp();
    std::memset(&e_, 0, sizeof(e_));
    e_.mode = PDFW_ENCRYPT_R2;
    e_.key_len = 5;
    const PDFW_BYTE key[] = {1, 2, 3, 4, 5};
    std::memcpy(e_.encryption_key, key, 5);
  }
  std::string Crypt(const std::string& text) {
    std::string out(text.size(), '\0');
    PDFW_Encrypt_CryptBuf(&e_, reinterpret_cast<const PDFW_BYTE*>(text.data()),
                          reinterpret_cast<PDFW_BYTE*>(&out[0]), static_cast<PDFW_UINT>(text.size()));
    return Hex(reinterpret_cast<const PDFW_BYTE*>(out.data()), out.size());
  }
  std::string Write(void* obj) {
    PDFW_Stream out = PDFW_MemStream_New(mmgr_, 0);
    PDFW_Obj_WriteValue(obj, out, &e_);
    std::string text = pdfwtest::MemStreamBytes(out);
    PDFW_Stream_Free(out);
    return text;
  }

  _PDFW_Encrypt_Rec e_;
};

TEST_F(CipherTest, ObjectKeysComeFromTheDocumentKeyAndTheObjectNumber) {
  PDFW_Encrypt_InitKey(&e_, 7, 0);
  EXPECT_EQ(Hex(e_.md5_encryption_key, 16), "9898fd1c6f9cd632194c4b3d634b2fd3");
  EXPECT_EQ(Crypt("Plaintext"), "acbbb30863ea991dce");
  // Reset starts the key stream of the same object again.
  PDFW_Encrypt_Reset(&e_);
  EXPECT_EQ(Crypt("Plaintext"), "acbbb30863ea991dce");

  // A sixteen-byte key: the object key is cut to sixteen bytes.
  e_.key_len = 16;
  for (int i = 0; i < 16; ++i)
    e_.encryption_key[i] = static_cast<PDFW_BYTE>(i);
  PDFW_Encrypt_InitKey(&e_, 298, 3);
  EXPECT_EQ(Hex(e_.md5_encryption_key, 16), "d27784354d1e33ab39e2d56c205915d1");
  EXPECT_EQ(Crypt("Attack at dawn"), "0b5caabb73541dfefcd1cd5aad91");
}

TEST_F(CipherTest, EveryStringAndBinaryStartsAFreshKeyStream) {
  PDFW_Encrypt_InitKey(&e_, 7, 0);
  PDFW_String s = PDFW_String_New(mmgr_, "Plaintext", nullptr);
  PDFW_Binary b = PDFW_Binary_New(mmgr_, reinterpret_cast<const PDFW_BYTE*>("Plaintext"), 9);
  EXPECT_EQ(Write(s), "<ACBBB30863EA991DCE>");
  EXPECT_EQ(Write(s), "<ACBBB30863EA991DCE>");
  EXPECT_EQ(Write(b), "<ACBBB30863EA991DCE>");
  PDFW_Obj_Free(mmgr_, s);
  PDFW_Obj_Free(mmgr_, b);

  PDFW_Encoder latin1 = pdfwtest::NewLatin1Encoder(mmgr_);
  PDFW_String text = PDFW_String_New(mmgr_, "A", latin1);
  // The byte-order mark and the units are one enciphered run.
  EXPECT_EQ(Write(text), "<0228D220>");
  PDFW_Obj_Free(mmgr_, text);
  PDFW_Encoder_Free(latin1);
}

TEST_F(CipherTest, StreamDataIsEncipheredAndTheEncryptionDictionaryIsNot) {
  PDFW_Xref xref = PDFW_Xref_New(mmgr_, 0);
  PDFW_Encrypt_InitKey(&e_, 7, 0);
  PDFW_Dict dict = PDFW_DictStream_New(mmgr_, xref);
  PDFW_Stream_Write(dict->stream, reinterpret_cast<const PDFW_BYTE*>("Plaintext"), 9);
  PDFW_Dict_Add(dict, "S", PDFW_String_New(mmgr_, "Plaintext", nullptr));
  const std::string text = Write(dict);
  EXPECT_NE(text.find("/S <ACBBB30863EA991DCE>\n"), std::string::npos) << text;
  const size_t data = text.find("stream\r\n") + 8;
  const std::string raw = text.substr(data, 9);
  EXPECT_EQ(Hex(reinterpret_cast<const PDFW_BYTE*>(raw.data()), raw.size()), "acbbb30863ea991dce");

  PDFW_Dict encrypt = PDFW_Dict_New(mmgr_);
  encrypt->header.obj_class |= PDFW_OSUBCLASS_ENCRYPT;
  PDFW_Dict_Add(encrypt, "O", PDFW_String_New(mmgr_, "Plaintext", nullptr));
  EXPECT_EQ(Write(encrypt), "<<\n/O (Plaintext)\n>>");
  PDFW_Dict_Free(encrypt);
  PDFW_Xref_Free(xref);
}

TEST_F(CipherTest, TheBodyUsesEachObjectsOwnKey) {
  PDFW_Xref xref = PDFW_Xref_New(mmgr_, 0);
  for (int i = 0; i < 2; ++i)
    PDFW_Xref_Add(xref, PDFW_String_New(mmgr_, "Plaintext", nullptr));
  PDFW_Stream out = PDFW_MemStream_New(mmgr_, 0);
  ASSERT_EQ(PDFW_Xref_WriteToStream(xref, out, &e_), PDFW_OK);
  const std::string text = pdfwtest::MemStreamBytes(out);
  EXPECT_NE(text.find("1 0 obj\n<4142A38732E35B1C68>\nendobj\n"), std::string::npos) << text;
  EXPECT_NE(text.find("2 0 obj\n<3673AAB938F30DC408>\nendobj\n"), std::string::npos) << text;
  PDFW_Stream_Free(out);
  PDFW_Xref_Free(xref);
}

TEST_F(CipherTest, MultiByteTextBecomesCidsUnlessEnciphered) {
  PDFW_Encoder utf32 = pdfwtest::NewUtf32Encoder(mmgr_);
  const std::string text = pdfwtest::Utf32({0x41, 0x4E2D});
  PDFW_Stream out = PDFW_MemStream_New(mmgr_, 0);
  // CID = code point + 1 in the test encoder.
  PDFW_Stream_WriteBinary(out, reinterpret_cast<const PDFW_BYTE*>(text.data()), 8, nullptr, utf32);
  EXPECT_EQ(pdfwtest::MemStreamBytes(out), "00424E2E");
  PDFW_Stream_Free(out);

  // A character cut off by the end of the data shows CID 0.
  out = PDFW_MemStream_New(mmgr_, 0);
  PDFW_Stream_WriteBinary(out, reinterpret_cast<const PDFW_BYTE*>(text.data()), 6, nullptr, utf32);
  EXPECT_EQ(pdfwtest::MemStreamBytes(out), "00420000");
  PDFW_Stream_Free(out);
  PDFW_Encoder_Free(utf32);
}

}  // namespace
