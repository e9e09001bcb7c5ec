#include "platform/text/ShownText.h"

#include <unicode/ucnv.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// The bytes of a text in a charset, encoded here so that the test knows what
// a server in that charset sends.
std::string Encoded(const QString& text, const char* charset)
{
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(charset, &error);
    std::string bytes(static_cast<std::size_t>(text.size()) * 8 + 16, '\0');
    const int32_t length =
        ucnv_fromUChars(converter, bytes.data(), static_cast<int32_t>(bytes.size()),
                        reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()), &error);
    ucnv_close(converter);
    EXPECT_TRUE(U_SUCCESS(error)) << charset << ": " << u_errorName(error);
    bytes.resize(static_cast<std::size_t>(length));
    return bytes;
}

ReplyCharset Answering(const char* charset)
{
    return [charset] { return std::string(charset); };
}

QString Shown(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

struct Sentence {
    const char* name;
    const char* charset;  // the host's charset; nullptr for a host outside the table
    const char* encoding;
    QString text;
};

void PrintTo(const Sentence& c, std::ostream* out) { *out << c.name; }

class SentenceTest : public testing::TestWithParam<Sentence> {};

// A reply in a legacy charset shows in its own letters; its bytes come back
// whole, and a cut at any character boundary gives two slices that are the
// reply side by side.
TEST_P(SentenceTest, ShowsItsOwnLettersAndSlicesTheBytesAtEveryBoundary)
{
    const Sentence& c = GetParam();
    const std::string bytes = Encoded(c.text, c.encoding);
    const ShownText text(CString(bytes), Answering(c.charset != nullptr ? c.charset : ""));
    EXPECT_EQ(text.Text(), Shown(c.text));
    EXPECT_EQ(text.Bytes().Bytes(), bytes);
    const qsizetype size = text.Text().size();
    for (qsizetype cut = 0; cut <= size; ++cut) {
        EXPECT_EQ(text.Bytes(0, cut).Bytes() + text.Bytes(cut, size).Bytes(), bytes) << cut;
    }
    EXPECT_EQ(text.Characters(0, size), Shown(c.text));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Charsets, SentenceTest,
    testing::Values(
        Sentence{"Hungarian", "ISO-8859-2", "ISO-8859-2",
                 QString::fromUtf8("Szerz\xC5\x91i jog: \xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91 t\xC3\xBCk\xC3\xB6rf\xC3\xBAr\xC3\xB3g\xC3\xA9p\r\n")},
        Sentence{"Japanese", "ISO-2022-JP", "ISO-2022-JP",
                 QString::fromUtf8("[\xE3\x83\x89\xE3\x83\xA1\xE3\x82\xA4\xE3\x83\xB3\xE5\x90\x8D] example.jp\r\n"
                                   "[\xE7\x99\xBB\xE9\x8C\xB2\xE8\x80\x85\xE5\x90\x8D] \xE5\xB1\xB1\xE7\x94\xB0 \xE5\xA4\xAA\xE9\x83\x8E\r\n")},
        // U+B620 is outside KS X 1001: windows-949 gives it two bytes of its own.
        Sentence{"Korean", "windows-949", "windows-949",
                 QString::fromUtf8("\xEB\x8F\x84\xEB\xA9\x94\xEC\x9D\xB8 \xEC\x9D\xB4\xEB\xA6\x84: "
                                   "\xEC\x98\x88\xEC\x8B\x9C.kr \xEB\x98\xA0\r\n")},
        Sentence{"Kyrgyz", "windows-1251", "windows-1251",
                 QString::fromUtf8("\xD0\x90\xD0\xB4\xD0\xBC\xD0\xB8\xD0\xBD\xD0\xB8\xD1\x81\xD1\x82\xD1\x80\xD0\xB0\xD1\x82\xD0\xBE\xD1\x80: "
                                   "\xD0\x91\xD0\xB8\xD1\x88\xD0\xBA\xD0\xB5\xD0\xBA\r\n")},
        Sentence{"Turkish", "ISO-8859-9", "ISO-8859-9",
                 QString::fromUtf8("Kay\xC4\xB1t Sahibi: \xC5\x9Ei\xC5\x9Fli A\xC4\x9F Hizmetleri, \xC4\xB0stanbul\r\n")},
        // Ґ, ґ, Є, ї: the letters that KOI8-U adds to KOI8-R.
        Sentence{"Ukrainian", "KOI8-U", "KOI8-U",
                 QString::fromUtf8("\xD0\x92\xD0\xBB\xD0\xB0\xD1\x81\xD0\xBD\xD0\xB8\xD0\xBA: \xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2, "
                                   "\xD2\x90\xD2\x91\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xBA \xD0\x84\xD0\xBB\xD0\xB8\xD0\xB7\xD0\xB0\xD0\xB2\xD0\xB5\xD1\x82\xD0\xB8\r\n")},
        Sentence{"Windows1252", nullptr, "windows-1252",
                 QString::fromUtf8("Name: \xE2\x80\x9CM\xC3\xBCller\xE2\x80\x9D \xE2\x80\x93 \xE2\x82\xAC" "5\r\n")},
        // ISO-2022-JP's escape sequences tell it apart from a host outside the table.
        Sentence{"Iso2022JpOutsideTheTable", nullptr, "ISO-2022-JP",
                 QString::fromUtf8("\xE5\xB1\xB1\xE7\x94\xB0 \xE5\xA4\xAA\xE9\x83\x8E\r\n")}),
    [](const testing::TestParamInfo<Sentence>& info) { return std::string(info.param.name); });
// clang-format on

// A reply cut at the size limit inside a character or an escape sequence
// shows the cut bytes one by one as windows-1252 and keeps every byte.
struct Cut {
    const char* name;
    const char* charset;
    std::string whole;
    std::size_t keep;
    QString shown;
};

void PrintTo(const Cut& c, std::ostream* out) { *out << c.name; }

class CutTest : public testing::TestWithParam<Cut> {};

TEST_P(CutTest, KeepsTheCutBytesAsCharacters)
{
    const Cut& c = GetParam();
    const std::string bytes = c.whole.substr(0, c.keep);
    const ShownText text(CString(bytes), Answering(c.charset));
    EXPECT_EQ(text.Text(), c.shown);
    EXPECT_EQ(text.Bytes().Bytes(), bytes);
    const qsizetype size = text.Text().size();
    for (qsizetype cut = 0; cut <= size; ++cut) {
        EXPECT_EQ(text.Bytes(0, cut).Bytes() + text.Bytes(cut, size).Bytes(), bytes) << cut;
    }
}

// "a", then 亜 (JIS 30 21) in JIS X 0208, then back to ASCII.
const std::string kJapanese = "a\x1B$B\x30\x21\x1B(B";
// "가" (B0 A1) in windows-949.
const std::string kKorean = "a\xB0\xA1";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cuts, CutTest,
    testing::Values(Cut{"Iso2022JpInsideACharacter", "ISO-2022-JP", kJapanese, 5, QString::fromUtf8("a0")},
                    Cut{"Iso2022JpInsideAnEscape", "ISO-2022-JP", kJapanese, 3, QString::fromUtf8("a\x1B$")},
                    Cut{"Iso2022JpInsideTheLastEscape", "ISO-2022-JP", kJapanese, 7,
                        QString::fromUtf8("a\xE4\xBA\x9C\x1B")},
                    Cut{"Windows949InsideACharacter", "windows-949", kKorean, 2, QString::fromUtf8("a\xC2\xB0")}),
    [](const testing::TestParamInfo<Cut>& info) { return std::string(info.param.name); });
// clang-format on

// A last byte that begins a UTF-8 character counts as cut off only in a reply
// that reached its size limit; a shorter reply holds all the server sent, so
// the byte is a character of the host's charset: D5 is ISO-8859-2's "Ő".
struct LastByte {
    const char* name;
    const char* charset;
    qsizetype replyLimit;
    QString shown;
};

void PrintTo(const LastByte& c, std::ostream* out) { *out << c.name; }

class LastByteTest : public testing::TestWithParam<LastByte> {};

TEST_P(LastByteTest, CountsAsCutOffOnlyAtTheLimit)
{
    const LastByte& c = GetParam();
    const ShownText text(CString("Nev: \xD5"), Answering(c.charset), c.replyLimit);
    EXPECT_EQ(text.Text(), c.shown);
    EXPECT_EQ(text.Bytes().Bytes(), "Nev: \xD5");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Limits, LastByteTest,
    testing::Values(LastByte{"NoLimit", "ISO-8859-2", 0, QString::fromUtf8("Nev: \xC5\x90")},
                    LastByte{"BelowTheLimit", "ISO-8859-2", 16384, QString::fromUtf8("Nev: \xC5\x90")},
                    LastByte{"BelowTheLimitOutsideTheTable", "", 16384, QString::fromUtf8("Nev: \xC3\x95")},
                    // UTF-8 cut off at the limit: the table is not asked, the cut byte shows alone.
                    LastByte{"AtTheLimit", "ISO-8859-2", 6, QString::fromUtf8("Nev: \xC3\x95")}),
    [](const testing::TestParamInfo<LastByte>& info) { return std::string(info.param.name); });
// clang-format on

// Every CR, LF and CR LF of the bytes is one line break, in the view and in a
// copy, whatever the charset's mode: a CR and an LF with an escape sequence
// between them are two, though the escape gives no character between theirs.
struct LineBreaks {
    const char* name;
    std::string bytes;
    QString shown;
};

void PrintTo(const LineBreaks& c, std::ostream* out) { *out << c.name; }

class LineBreakTest : public testing::TestWithParam<LineBreaks> {};

TEST_P(LineBreakTest, EachBreakOfTheBytesIsOne)
{
    const LineBreaks& c = GetParam();
    const ShownText text(CString(c.bytes), Answering("ISO-2022-JP"));
    EXPECT_EQ(text.Text(), c.shown);
    EXPECT_EQ(text.Characters(0, text.Text().size()), c.shown);
    EXPECT_EQ(text.Bytes().Bytes(), c.bytes);
    const qsizetype size = text.Text().size();
    for (qsizetype cut = 0; cut <= size; ++cut) {
        EXPECT_EQ(text.Bytes(0, cut).Bytes() + text.Bytes(cut, size).Bytes(), c.bytes) << cut;
    }
}

// 亜 is JIS 30 21; a line break ends JIS X 0208 for the converter.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Iso2022Jp, LineBreakTest,
    testing::Values(LineBreaks{"CrLf", "\x1B$B\x30\x21\r\n\x1B$B\x30\x21\x1B(B",
                               QString::fromUtf8("\xE4\xBA\x9C\n\xE4\xBA\x9C")},
                    LineBreaks{"CrEscapeLf", "\x1B$B\x30\x21\r\x1B$B\n\x1B$B\x30\x21\x1B(B",
                               QString::fromUtf8("\xE4\xBA\x9C\n\n\xE4\xBA\x9C")},
                    LineBreaks{"CrBackToAsciiLf", "a\x1B$B\x30\x21\r\x1B(B\nb",
                               QString::fromUtf8("a\xE4\xBA\x9C\n\nb")},
                    LineBreaks{"LfCr", "\x1B$B\x30\x21\n\r\x1B(Bb", QString::fromUtf8("\xE4\xBA\x9C\n\nb")}),
    [](const testing::TestParamInfo<LineBreaks>& info) { return std::string(info.param.name); });
// clang-format on

// Bytes a charset rejects show as windows-1252, each byte a character.
TEST(ReplyCharsetTest, RejectedBytesShowAsWindows1252)
{
    const std::string bytes = "\x1B$B\x30\x21\x1B(B \x93ok\x94 \x81";
    const ShownText text(CString(bytes), Answering("ISO-2022-JP"));
    EXPECT_EQ(text.Text(), QString::fromUtf8("\xE4\xBA\x9C \xE2\x80\x9Cok\xE2\x80\x9D <U+0081>"));
    EXPECT_EQ(text.Bytes().Bytes(), bytes);
    const std::string korean = "\xB0\xA1 \xB0 x";
    EXPECT_EQ(ShownText(CString(korean), Answering("windows-949")).Text(),
              QString::fromUtf8("\xEA\xB0\x80 \xC2\xB0 x"));
}

// An escape sequence goes with the character it introduces: a slice from a
// character in JIS X 0208 on begins with the switch to it.
TEST(ReplyCharsetTest, AnEscapeGoesWithTheCharacterAfterIt)
{
    const std::string bytes = "ab\x1B$B\x30\x21\x30\x22\x1B(Bc";
    const ShownText text(CString(bytes), Answering(""));
    ASSERT_EQ(text.Text(), QString::fromUtf8("ab\xE4\xBA\x9C\xE5\x94\x96"
                                             "c"));
    EXPECT_EQ(text.Bytes(2, 3).Bytes(), "\x1B$B\x30\x21");
    EXPECT_EQ(text.Bytes(3, 4).Bytes(), "\x30\x22");
    EXPECT_EQ(text.Bytes(4, 5).Bytes(), "\x1B(Bc");
}

// UTF-8 wins over the table, and the table is asked only about replies that
// are not plain UTF-8.
TEST(ReplyCharsetTest, Utf8FromATableHostShowsAsUtf8WithoutAskingTheTable)
{
    int asked = 0;
    const ReplyCharset hungarian = [&asked] {
        ++asked;
        return std::string("ISO-8859-2");
    };
    const std::string utf8 = "Szerz\xC5\x91i";
    EXPECT_EQ(ShownText(CString(utf8), hungarian).Text(), QString::fromUtf8(utf8.c_str()));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(ShownText(CString("Szerz\xF5i"), hungarian).Text(), QString::fromUtf8("Szerz\xC5\x91i"));
    EXPECT_EQ(asked, 1);
}

// Terminal colours are no ISO-2022 escapes: a UTF-8 reply with them stays UTF-8,
// and so does one with bytes above 7 bits, which no ISO-2022 text has.
TEST(ReplyCharsetTest, OnlySevenBitTextWithDesignationsLeavesUtf8)
{
    EXPECT_EQ(ShownText(CString("\x1B[1mM\xC3\xBCller\x1B[0m"), Answering("")).Text(),
              QString::fromUtf8("\x1B[1mM\xC3\xBCller\x1B[0m"));
    EXPECT_EQ(ShownText(CString("\x1B(BM\xC3\xBCller"), Answering("ISO-8859-2")).Text(),
              QString::fromUtf8("\x1B(BM\xC3\xBCller"));
    EXPECT_EQ(ShownText(CString("\x1B(Bok"), Answering("ISO-2022-JP")).Text(), QStringLiteral("ok"));
}

// A reply of an escape sequence alone gives ISO-2022-JP no character to show,
// so it shows as the UTF-8 it also is.
TEST(ReplyCharsetTest, EscapesAloneShowAsTheyAre)
{
    const ShownText text(CString("\x1B$B"), Answering("ISO-2022-JP"));
    EXPECT_EQ(text.Text(), QStringLiteral("\x1B$B"));
    EXPECT_EQ(text.Bytes(0, 1).Bytes(), "\x1B");
    EXPECT_EQ(text.Bytes(0, 3).Bytes(), "\x1B$B");
}

// A charset may give more characters than bytes: SCSU gives two units for
// each byte in a window beyond the BMP (here at U+12000). The room grows,
// and each character keeps its bytes.
TEST(ReplyCharsetTest, MoreUnitsThanBytesKeepEachCharactersBytes)
{
    const std::string bytes = std::string("\x0B\x00\x40", 3) + std::string(100, '\x80') + "\x81";
    const ShownText text(CString(bytes), Answering("SCSU"));
    QString expected;
    for (int i = 0; i < 100; ++i)
        expected += QString::fromUcs4(U"\U00012000", 1);
    expected += QString::fromUcs4(U"\U00012001", 1);
    ASSERT_EQ(text.Text(), expected);
    EXPECT_EQ(text.Bytes(0, 2).Bytes(), std::string("\x0B\x00\x40\x80", 4));
    EXPECT_EQ(text.Bytes(2, 4).Bytes(), "\x80");
    EXPECT_EQ(text.Bytes(200, 202).Bytes(), "\x81");
    for (qsizetype cut = 0; cut <= text.Text().size(); cut += 2)
        EXPECT_EQ(text.Bytes(0, cut).Bytes() + text.Bytes(cut, text.Text().size()).Bytes(), bytes) << cut;
}

// A charset that no converter opens leaves the rule to go on.
TEST(ReplyCharsetTest, UnknownCharsetFallsBackToWindows1252)
{
    EXPECT_EQ(ShownText(CString("caf\xE9 \x80"), Answering("no-such-charset")).Text(),
              QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC"));
}

}  // namespace
