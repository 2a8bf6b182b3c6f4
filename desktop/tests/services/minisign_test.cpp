#include "shell/services/minisign.h"
#include "tests/services/test_support.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace tarmelo::services {
namespace {

using namespace testing_support;

// Splits a signature file into its four lines and joins them back, to tamper with one of them.
std::vector<std::string> lines(const std::string &text) {
  // A final newline adds no empty line, while empty lines in between are kept: "a\n\nb\n" gives
  // "a", "" and "b".
  std::vector<std::string> out;
  std::string::size_type start = 0, end;
  while ((end = text.find('\n', start)) != std::string::npos) {
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (start < text.size())
    out.push_back(text.substr(start));
  return out;
}

// Ends each line with a newline, the last one included, even if the text that was split had none
// there.
std::string joined(const std::vector<std::string> &lines) {
  std::string out;
  for (const auto &l : lines)
    out += l + "\n";
  return out;
}

// Flips one bit of the byte at `index` of a Base64 line's decoded bytes.
std::string flip_in_base64_line(const std::string &line, std::size_t index) {
  // Flipping a decoded byte and encoding again keeps the line valid Base64 of the same length, so
  // the signature check has to refuse it and not the parser. `index` must lie within the decoded
  // bytes.
  auto bytes = decode_base64(line);
  EXPECT_TRUE(bytes.ok());
  auto raw = *bytes;
  raw[index] ^= 0x01;
  return base64(raw);
}

class Minisign : public testing::Test {
protected:
  void SetUp() override {
    file = dir / "update.bin";
    // 200015 bytes, enough to need several pieces when the file is fed in parts.
    contents = std::string(200000, 'a') + "the new program";
    write_file(file, contents);
  }

  // Runs parsing and checking in order and passes on the first error, so a test sees one message
  // whichever stage refused.
  Status verify(const std::string &signature_text, const std::string &data,
                const std::string &key_text) {
    auto key = parse_minisign_public_key(key_text);
    if (!key)
      return fail(key.error());
    auto signature = parse_minisign_signature(signature_text);
    if (!signature)
      return fail(signature.error());
    return verify_minisign(*key, *signature, data);
  }

  TempDir dir;
  // Built from the directory's path, so `dir` has to be declared before it.
  MinisignKeys keys{dir.path()};
  std::filesystem::path file;
  std::string contents;
};

TEST_F(Minisign, AcceptsAGoodFileInBothAlgorithms) {
  // A legacy signature covers the file's own bytes, a prehashed one covers their hash; the parser
  // must tell them apart.
  for (bool legacy : {false, true}) {
    auto signature = keys.sign(file, legacy);
    auto parsed = parse_minisign_signature(signature);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(parsed->prehashed, !legacy);
    auto result = verify(signature, contents, keys.public_key_file());
    EXPECT_TRUE(result.ok()) << (legacy ? "legacy: " : "prehashed: ") << result.error();
  }
}

TEST_F(Minisign, AcceptsTheFileFedInPieces) {
  auto key = parse_minisign_public_key(keys.public_key_file());
  auto signature = parse_minisign_signature(keys.sign(file));
  ASSERT_TRUE(key.ok() && signature.ok());
  auto verifier = MinisignVerifier::create(*key, *signature);
  ASSERT_TRUE(verifier.ok()) << verifier.error();
  // 200015 bytes make 12 pieces of 16384 and a last one of 3407, which substr shortens by itself.
  for (std::size_t at = 0; at < contents.size(); at += 16384)
    verifier->update(std::string_view(contents).substr(at, 16384));
  EXPECT_TRUE(verifier->finish().ok());
}

TEST_F(Minisign, RefusesTamperingWithClearErrors) {
  const std::string file_mismatch = "the file does not match its signature";
  const std::string comment_mismatch = "the trusted comment of the signature does not verify";
  for (bool legacy : {false, true}) {
    SCOPED_TRACE(legacy ? "legacy" : "prehashed");
    auto signature = keys.sign(file, legacy, "timestamp:1 file:update.bin");
    auto key = keys.public_key_file();

    auto flipped_file = contents;
    // Turns one 'a' into 'A'. The size stays the same, so the change can be noticed from the
    // contents alone.
    flipped_file[1234] ^= 0x20;
    EXPECT_EQ(verify(signature, flipped_file, key).error(), file_mismatch);

    // One byte missing and one byte too many must both be noticed as well.
    EXPECT_EQ(verify(signature, contents.substr(0, contents.size() - 1), key).error(),
              file_mismatch);
    EXPECT_EQ(verify(signature, contents + "x", key).error(), file_mismatch);

    // Byte 10 onwards of the signature line is the signature itself (after algorithm and key id).
    // Changing it breaks the global signature too, which is checked first.
    auto sig_lines = lines(signature);
    // The decoded line is 2 bytes of algorithm, 8 of key id and 64 of signature, so index 40 falls
    // well inside the signature and leaves the key id intact.
    sig_lines[1] = flip_in_base64_line(sig_lines[1], 40);
    EXPECT_EQ(verify(joined(sig_lines), contents, key).error(), comment_mismatch);

    auto comment_lines = lines(signature);
    // Changes the final 'n' of "update.bin" to 'o', so the comment is still readable text but no
    // longer the signed one.
    comment_lines[2].back() ^= 0x01;
    EXPECT_EQ(verify(joined(comment_lines), contents, key).error(), comment_mismatch);

    auto global_lines = lines(signature);
    // This line decodes to the bare global signature with nothing in front, so any index below 64
    // hits it.
    global_lines[3] = flip_in_base64_line(global_lines[3], 5);
    EXPECT_EQ(verify(joined(global_lines), contents, key).error(), comment_mismatch);
  }
}

TEST_F(Minisign, RefusesAFileSignatureThatDoesNotMatchEvenWithAValidComment) {
  // A forger who can sign comments but not files: simulate by signing another file and pasting
  // its signature line and global signature. The file check must still fail.
  auto other = dir / "other.bin";
  write_file(other, "something else");
  auto signature = keys.sign(other);
  // The key id and comment checks pass here because the signature file is whole and made with the
  // trusted key; just the contents differ.
  EXPECT_EQ(verify(signature, contents, keys.public_key_file()).error(),
            "the file does not match its signature");
}

TEST_F(Minisign, RefusesASignatureMadeWithAnotherKey) {
  TempDir other_dir;
  MinisignKeys other_keys(other_dir.path());
  auto signature = other_keys.sign(file);
  auto trusted = parse_minisign_public_key(keys.public_key_file());
  auto signer = parse_minisign_public_key(other_keys.public_key_file());
  ASSERT_TRUE(trusted.ok() && signer.ok());
  // The ids are compared before any signature is checked, so the message can name both keys.
  EXPECT_EQ(verify(signature, contents, keys.public_key_file()).error(),
            "the file was signed with key " + format_key_id(signer->key_id) +
                ", not with the trusted key " + format_key_id(trusted->key_id));

  // The same key id over another key: the signatures themselves fail.
  auto forged = lines(signature);
  auto raw = *decode_base64(forged[1]);
  // The key id starts at byte 2, after the algorithm. Writing the trusted id there gets past the
  // id comparison, and the global signature then fails under the trusted key.
  std::copy(trusted->key_id.begin(), trusted->key_id.end(), raw.begin() + 2);
  forged[1] = base64(raw);
  EXPECT_EQ(verify(joined(forged), contents, keys.public_key_file()).error(),
            "the trusted comment of the signature does not verify");
}

TEST_F(Minisign, PrintsKeyIdsAsTheToolDoes) {
  auto key = parse_minisign_public_key(keys.public_key_file());
  ASSERT_TRUE(key.ok());
  // The first line of the key file states the id as text, which gives the expected value without
  // going through format_key_id.
  auto comment = lines(keys.public_key_file())[0];
  EXPECT_EQ(comment, "untrusted comment: minisign public key " + format_key_id(key->key_id));
}

TEST_F(Minisign, ReadsTheKeyAsAFileOrAsABareLine) {
  auto file_key = parse_minisign_public_key(keys.public_key_file());
  auto bare_key = parse_minisign_public_key(lines(keys.public_key_file())[1]);
  ASSERT_TRUE(file_key.ok() && bare_key.ok());
  EXPECT_EQ(file_key->key, bare_key->key);
  // The whole key file may also be wrapped in Base64 once more, as one value; decoding it must
  // give back a text that parses.
  auto from_setting = decode_base64(base64(keys.public_key_file()));
  ASSERT_TRUE(from_setting.ok());
  EXPECT_TRUE(parse_minisign_public_key(*from_setting).ok());
}

TEST(MinisignParsing, PrintsKeyIdsWithoutLeadingZerosAsTheToolDoes) {
  // The id is a little-endian number, so the last byte is printed first. With 0x07 at the end the
  // text starts with "7", while zeros further in stay, as in "09" and "0B". An id of zero still
  // prints one digit.
  const std::vector<std::pair<MinisignKeyId, std::string>> cases = {
      {{0x44, 0x0B, 0x40, 0x09, 0xBB, 0xDD, 0x3C, 0x07}, "73CDDBB09400B44"},
      {{0x44, 0x0B, 0x40, 0x09, 0xBB, 0xDD, 0x3C, 0xE7}, "E73CDDBB09400B44"},
      {{0x01, 0, 0, 0, 0, 0, 0, 0}, "1"},
      {{0, 0, 0, 0, 0, 0, 0, 0}, "0"},
  };
  for (const auto &[id, printed] : cases)
    EXPECT_EQ(format_key_id(id), printed);
}

TEST(MinisignParsing, RefusesMalformedFiles) {
  const std::string key_line = "RWTk6jEYoWLB70M+Sq4mCxpt/dGaFlhPc9cWNed54VazV838Wa7Aiwor";
  EXPECT_TRUE(parse_minisign_public_key(key_line).ok());
  // The line cut to 40 characters is still valid Base64 but decodes to 30 bytes, too few for the
  // 42 of algorithm, key id and key. It must be refused for its length.
  for (const std::string &bad :
       {std::string(""), std::string("untrusted comment: x\n"), key_line.substr(0, 40),
        std::string("not base64 !!"), std::string("a\nb\nc")})
    EXPECT_EQ(parse_minisign_public_key(bad).error(), "the public key is not a minisign public key")
        << bad;

  const std::string sig_line = "RUTk6jEYoWLB74d71qrOQ1MLbnJL9ZKY5FfQUghyIzM2kIPscKmuAzP6lhbX/"
                               "0W72qeb1sz4hGUOnOgZLu/V9phtriUwqUMIYgc=";
  const std::string global = "t5dp3TWEAvmbmI71UMu6tZwoChFIaPTJa7sAkkCgJz61GqWSHAUAM2sj+QKJ5f+"
                             "lZ5s3/K8b9iGtkl/MXjaCCQ==";
  const std::string good = "untrusted comment: c\n" + sig_line + "\ntrusted comment: t\n" + global;
  EXPECT_TRUE(parse_minisign_signature(good).ok());
  // An extra line ending after the last line, even a Windows one, does no harm.
  EXPECT_TRUE(parse_minisign_signature(good + "\r\n").ok());
  EXPECT_EQ(parse_minisign_signature("untrusted comment: c\n" + sig_line).error(),
            "the signature is not a minisign signature file");
  // From here on each case spoils a single line and leaves the others good, so the message has to
  // name that line. Cutting to 60 characters leaves 45 of 74 bytes.
  EXPECT_EQ(parse_minisign_signature("untrusted comment: c\n" + sig_line.substr(0, 60) +
                                     "\ntrusted comment: t\n" + global)
                .error(),
            "the signature line of the signature file is malformed");
  EXPECT_EQ(
      parse_minisign_signature("untrusted comment: c\n" + sig_line + "\nno comment\n" + global)
          .error(),
      "the signature file has no trusted comment");
  // Dropping 4 characters removes 3 bytes, which leaves 61 where a signature has 64.
  EXPECT_EQ(parse_minisign_signature("untrusted comment: c\n" + sig_line +
                                     "\ntrusted comment: t\n" + global.substr(4))
                .error(),
            "the global signature of the signature file is malformed");
}

} // namespace
} // namespace tarmelo::services
