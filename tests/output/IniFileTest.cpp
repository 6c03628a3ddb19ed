/*
 * Tests TIniFile, which parses text or a file into sections and keys, reads typed values with
 * defaults, edits values in place and writes the text back. Section and key names match without
 * regard to case. A repeated section counts as the same section, and for a repeated key the first
 * occurrence wins. Lines the parser does not understand are still written back. Serialize ends
 * every line with "\n". Loading refuses files above a byte cap and leaves the object unchanged
 * when it fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "../TestFiles.h"
#include "output/IniFile.h"

namespace plandor {
namespace {

TEST(IniFile, RewriteKeepsForeignContentAndOrder) {
    // The input uses CR LF and its last line has no line break; the expected output below has "\n"
    // endings and a final "\n".
    const std::string original =
        "; written by hand\r\n"
        "orphan=before any section\r\n"
        "[DIMENSIONS]\r\n"
        "ConeHeight=10\r\n"
        "  garbage line without equals\r\n"
        "Custom = kept \r\n"
        "\r\n"
        "[Extra]\r\n"
        "A=1\r\n"
        "[dimensions]\r\n"
        "Late=x";
    TIniFile ini = TIniFile::Parse(original);
    ini.WriteString("DIMENSIONS", "ConeHeight", "12,5");
    // The new key goes after the last key line of the first matching block, ahead of its blank
    // line, and not into the later "[dimensions]" block.
    ini.WriteString("Dimensions", "TopDiameter", "20");  // new key in an existing section
    ini.WriteInteger("New", "Units", 2);                 // new section at the end

    EXPECT_EQ(ini.Serialize(),
              "; written by hand\n"
              "orphan=before any section\n"
              "[DIMENSIONS]\n"
              "ConeHeight=12,5\n"
              "  garbage line without equals\n"
              "Custom = kept \n"
              "TopDiameter=20\n"
              "\n"
              "[Extra]\n"
              "A=1\n"
              "[dimensions]\n"
              "Late=x\n"
              "[New]\n"
              "Units=2\n");
    // Spaces around a key and a value are trimmed on reading, even though the line " Custom = kept
    // " is written back unchanged.
    EXPECT_EQ(ini.ReadString("dimensions", "custom", "?"), "kept");
    EXPECT_EQ(ini.ReadString("DIMENSIONS", "Late", "?"), "x");  // a repeated section is the same section
    // A line above the first header belongs to no section.
    EXPECT_EQ(ini.ReadString("DIMENSIONS", "orphan", "none"), "none");
    // Each section is listed once, under the spelling it first appeared with, in order of first
    // appearance.
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"DIMENSIONS", "Extra", "New"}));
    EXPECT_EQ(ini.Keys("DIMENSIONS"),
              (std::vector<std::string>{"ConeHeight", "Custom", "TopDiameter", "Late"}));
    EXPECT_TRUE(ini.SectionExists("extra"));
    EXPECT_FALSE(ini.ValueExists("Extra", "B"));
}

TEST(IniFile, TypedReads) {
    const TIniFile ini = TIniFile::Parse(
        "[S]\nint=12\nneg= -3 \nfrac=4.5\ntext=abc\nhuge=99999999999\nempty=\nplusminus=+-5\n"
        "one=1\nzero=0\ntwo=2\ncomma=12,5\ndot=12.5\nexp=1.5E-6\ninf=1e999\nnan=nan\nhalf=.5\nlone=-\n");
    struct IntCase {
        const char* key;
        int expected;
    };
    // Every value that is not a whole number within int range gives the default: a fraction, text,
    // 99999999999, an empty value, "+-5" and a missing key. " -3 " still reads because it is
    // trimmed.
    for (const IntCase& c : {IntCase{"int", 12},
                             {"neg", -3},
                             {"frac", 77},
                             {"text", 77},
                             {"huge", 77},
                             {"empty", 77},
                             {"plusminus", 77},
                             {"missing", 77}}) {
        EXPECT_EQ(ini.ReadInteger("S", c.key, 77), c.expected) << c.key;
    }
    // Any nonzero integer is true. A value that is not an integer returns whichever default was
    // passed.
    EXPECT_TRUE(ini.ReadBool("S", "one", false));
    EXPECT_FALSE(ini.ReadBool("S", "zero", true));
    EXPECT_TRUE(ini.ReadBool("S", "two", false));
    EXPECT_TRUE(ini.ReadBool("S", "text", true));
    EXPECT_FALSE(ini.ReadBool("S", "text", false));

    struct FloatCase {
        const char* key;
        char sep;
        double expected;
    };
    // Only the separator that is passed is accepted, so "12,5" read with '.' gives the default.
    // Infinity, NaN and a lone "-" are refused, while ".5" and an exponent are accepted.
    for (const FloatCase& c : {FloatCase{"comma", ',', 12.5},
                               {"comma", '.', -1},
                               {"dot", '.', 12.5},
                               {"dot", ',', -1},
                               {"exp", '.', 1.5e-6},
                               {"inf", '.', -1},
                               {"nan", '.', -1},
                               {"half", '.', 0.5},
                               {"lone", '.', -1},
                               {"int", ',', 12},
                               {"empty", '.', -1}}) {
        EXPECT_EQ(ini.ReadFloat("S", c.key, -1, c.sep), c.expected) << c.key << " with " << c.sep;
    }
    EXPECT_EQ(ini.ReadString("S", "empty", "def"), "");  // present but empty is not missing
}

TEST(IniFile, FloatFormatIsShortestFifteenDigits) {
    struct Case {
        double value;
        char sep;
        const char* text;
    };
    const Case cases[] = {
        {45, '.', "45"},
        {12.5, ',', "12,5"},
        {static_cast<float>(3 / 25.4), '.', "0.118110239505768"},  // a single-precision thickness
        {0.1 + 0.2, '.', "0.3"},
        {-0.0, '.', "0"},
        {1e20, '.', "1E20"},
        {1.5e-6, ',', "1,5E-6"},
        {123456789012345678.0, '.', "1.23456789012346E17"},
        {std::numeric_limits<double>::quiet_NaN(), '.', "NAN"},
        {-std::numeric_limits<double>::infinity(), '.', "-INF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TIniFile::FormatFloat(c.value, c.sep), c.text);
        // The round trip is checked only for finite values. The tolerance is relative because 15
        // digits cannot hold every bit; for -0.0 it is zero, and parsing "0" returns a value equal
        // to -0.0.
        if (std::isfinite(c.value)) {
            const auto back = TIniFile::ParseFloat(TIniFile::FormatFloat(c.value, c.sep), c.sep);
            ASSERT_TRUE(back.has_value()) << c.text;
            EXPECT_NEAR(*back, c.value, std::abs(c.value) * 1e-14) << c.text;
        }
    }
}

// Guards against a value with a line break forging extra keys in the written file.
TEST(IniFile, ValueWithLineBreakStaysOneLine) {
    TIniFile ini;
    // The value holds "\n", "\r\n" and a section header. After the round trip, only the one key
    // may exist.
    ini.WriteString("Plandor", "LayoutFile", "/a\nLoadLastFile=1\r\n[Other]");
    const TIniFile back = TIniFile::Parse(ini.Serialize());
    EXPECT_FALSE(back.ValueExists("Plandor", "LoadLastFile"));
    EXPECT_FALSE(back.SectionExists("Other"));
    EXPECT_EQ(back.Keys("Plandor"), std::vector<std::string>{"LayoutFile"});
}

TEST(IniFile, HostileBuffersParse) {
    // NUL bytes, bytes that are not text, a lone "[", empty names, a megabyte of "[", a megabyte
    // key and value, many blank lines and lone carriage returns.
    const std::string cases[] = {
        "",
        std::string("\0\0\0[\0]=\xff\xfe", 9),
        "[",
        "[]\n=\n==\n[ ]\n]\n",
        std::string(1 << 20, '['),
        "[S]\n" + std::string(1 << 20, 'k') + "=" + std::string(1 << 20, 'v'),
        std::string(100000, '\n'),
        "\r\r\r[S]\r\r\nK=V\r\r\r",
    };
    for (const std::string& text : cases) {
        const TIniFile ini = TIniFile::Parse(text);
        const std::string once = ini.Serialize();
        // Serialize output must be a fixed point: parsing it and serializing again gives the same
        // text.
        EXPECT_EQ(TIniFile::Parse(once).Serialize(), once);  // parsing our own output changes nothing
    }
    // The lone carriage returns neither hide "[S]" nor become part of the value "V".
    EXPECT_EQ(TIniFile::Parse("\r\r\r[S]\r\r\nK=V\r\r\r").ReadString("S", "K", ""), "V");
    // The megabyte key is found and returns its whole megabyte value.
    EXPECT_EQ(TIniFile::Parse(cases[5]).ReadString("S", std::string(1 << 20, 'k'), "").size(), 1u << 20);
}

// An editor's byte-order mark does not hide the first section, and a file from an editor that
// writes Latin-1 reads as the characters its author typed.
TEST(IniFile, ByteOrderMarkAndLatin1Files) {
    // The process id keeps the temp names of concurrent runs apart.
    const auto path = std::filesystem::temp_directory_path() / ("plandor-enc-" + std::to_string(::getpid()));
    const struct {
        std::string bytes;
        std::string name;
    } cases[] = {
        {"\xef\xbb\xbf[Settings]\nMaterialName=Kupfer\n", "Kupfer"},
        {"[Settings]\nMaterialName=St\xe4hl\n", "St\xc3\xa4hl"},
        {"[Settings]\nMaterialName=St\xc3\xa4hl\n", "St\xc3\xa4hl"},              // UTF-8 stays as it is
        {"[Settings]\nMaterialName=\xed\xa0\x80\n", "\xc3\xad\xc2\xa0\xc2\x80"},  // a surrogate is not UTF-8
    };
    for (const auto& c : cases) {
        testing_files::WriteAll(path.string(), c.bytes);
        TIniFile ini;
        ASSERT_TRUE(ini.LoadFromFile(path.string()));
        EXPECT_EQ(ini.ReadString("Settings", "MaterialName", ""), c.name);
    }
    std::filesystem::remove(path);
}

// A file at the size cap, whatever its lines, loads (and one byte more is refused); runs of
// blank lines and comments are held as one text, so they cost no memory per line.
TEST(IniFile, FilesAtTheSizeCapLoad) {
    const auto path = std::filesystem::temp_directory_path() / ("plandor-cap-" + std::to_string(::getpid()));
    const std::size_t cap = TIniFile::kDefaultMaxBytes;
    // Builds a file of exactly cap bytes: the header and key, then as many copies of line as fit,
    // then padding newlines.
    auto filled = [&](std::string_view line) {
        std::string bytes = "[S]\nx=42\n";
        while (bytes.size() + line.size() <= cap) bytes += line;
        return bytes + std::string(cap - bytes.size(), '\n');
    };
    // The fillers are blank lines, comments, repeated keys and repeated sections.
    for (const std::string& bytes : {filled("\n"), filled(";\n"), filled("k=1\n"), filled("[T]\n")}) {
        ASSERT_EQ(bytes.size(), cap);
        testing_files::WriteAll(path.string(), bytes);
        TIniFile ini;
        ASSERT_TRUE(ini.LoadFromFile(path.string()));
        EXPECT_EQ(ini.ReadString("S", "x", ""), "42");
        // Every filler line ends in "\n", so the serialized text must equal the loaded bytes
        // exactly.
        EXPECT_EQ(ini.Serialize(), bytes);
    }
    testing_files::WriteAll(path.string(), std::string(cap + 1, '\n'));
    TIniFile ini;
    // One byte over the cap is refused with EFBIG.
    EXPECT_EQ(ini.LoadFromFile(path.string()).SystemError, EFBIG);
    std::filesystem::remove(path);
}

TEST(IniFile, KeysAndSectionsListEachNameOnce) {
    // k1 and K1 are one key, and [s] is the same section as [S]; the spellings that appear first
    // are listed.
    const TIniFile ini = TIniFile::Parse("[S]\nk1=1\nK1=2\n[s]\nk2=3\nk1=4\n[T]\n");
    EXPECT_EQ(ini.Keys("S"), (std::vector<std::string>{"k1", "k2"}));
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"S", "T"}));
    EXPECT_EQ(ini.ReadInteger("s", "K1", 0), 1);  // the first occurrence wins
}

TEST(IniFile, FileRoundTripKeepsExtraSection) {
    const auto path = std::filesystem::temp_directory_path() / ("plandor-ini-" + std::to_string(::getpid()));
    ASSERT_TRUE(
        TIniFile::Parse("[DIMENSIONS]\nConeHeight=1\n[Mine]\nNote=hello\n").SaveToFile(path.string()));
    TIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(path.string()));
    ini.WriteString("DIMENSIONS", "ConeHeight", "2");
    ASSERT_TRUE(ini.SaveToFile(path.string()));
    TIniFile again;
    ASSERT_TRUE(again.LoadFromFile(path.string()));
    EXPECT_EQ(again.Serialize(), "[DIMENSIONS]\nConeHeight=2\n[Mine]\nNote=hello\n");

    // A cap of 10 bytes is below the file's size.
    const TFileResult tooBig = again.LoadFromFile(path.string(), 10);
    EXPECT_EQ(tooBig.Status, TFileStatus::Failed);
    EXPECT_EQ(tooBig.SystemError, EFBIG);
    EXPECT_EQ(again.ReadString("Mine", "Note", ""), "hello");  // a failed load changes nothing
    std::filesystem::remove(path);
    // Once the file is removed, the result reports NotFound and ENOENT.
    const TFileResult gone = again.LoadFromFile(path.string());
    EXPECT_EQ(gone.Status, TFileStatus::NotFound);
    EXPECT_EQ(gone.SystemError, ENOENT);
}

}  // namespace
}  // namespace plandor
