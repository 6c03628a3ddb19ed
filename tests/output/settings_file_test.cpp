/*
 * Tests the settings file: creating the app folder, round trips of the settings document under
 * both decimal separators, clamping to range and the material keys on writing, and single-key
 * reads that report whether the value was taken. Written serializes a document into a fresh
 * TIniFile so that the exact text can be compared.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "../TestFiles.h"
#include "core/input/NumberFormat.h"
#include "output/IniFile.h"
#include "output/SettingsFile.h"

namespace plandor {
namespace {

namespace fs = std::filesystem;

const TNumberFormat kPoint{".", ","};
const TNumberFormat kComma{",", "."};

std::string Written(const TSettingsDocument& document) {
    TIniFile ini;
    WriteSettingsDocument(document, ini);
    return ini.Serialize();
}

TEST(SettingsFile, AppFolderIsCreatedUnderTheDocumentsFolder) {
    const fs::path dir = fs::temp_directory_path() / ("settings_file_test_" + std::to_string(::getpid()));
    // Removing the folder first clears leftovers from an earlier run that had the same process id.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string appFolder;
    // MakeAppFolder appends a fixed folder name and one slash, creates the folder, and succeeds
    // again when it already exists.
    ASSERT_TRUE(MakeAppFolder((dir / "Documents").string(), appFolder));
    EXPECT_EQ(appFolder, (dir / "Documents").string() + "/Plandor/");
    EXPECT_TRUE(fs::is_directory(appFolder));
    ASSERT_TRUE(MakeAppFolder((dir / "Documents").string() + "/", appFolder));  // already there, one "/"
    EXPECT_EQ(appFolder, (dir / "Documents").string() + "/Plandor/");

    testing_files::WriteAll(dir / "plain", "x");
    // A plain file in place of the parent folder makes creation fail with a nonzero system error.
    const TFileResult blocked = MakeAppFolder((dir / "plain").string(), appFolder);
    EXPECT_FALSE(blocked);
    EXPECT_NE(blocked.SystemError, 0);
    fs::remove_all(dir);
}

TEST(SettingsDocument, FileReadsAndWritesBackToTheSameBytes) {
    const std::string keys =
        "[Plandor]\nUnits=2\nPDFSize=5\nLayoutType=1\nLayoutFile=/somewhere/pump.layout\nLoadLastFile=1\n"
        "ShowBends=1\nShowSeam=0\nPDFLineThickness=2\nPDFOrientation=2\nShowThickness=1\nThicknessSide=2\n"
        "MaterialThickness=0#25\nShowSideCut=1\n";
    for (const TNumberFormat& format : {kPoint, kComma}) {
        SCOPED_TRACE(format.DecimalSeparator);
        std::string text = keys;
        std::replace(text.begin(), text.end(), '#', format.DecimalChar());
        const TSettingsDocument document = ReadSettingsDocument(TIniFile::Parse(text), format);
        EXPECT_EQ(document.PDFSize, 5);
        EXPECT_EQ(document.LayoutFile, "/somewhere/pump.layout");
        EXPECT_EQ(document.MaterialThickness, "0" + format.DecimalSeparator + "25");
        // Writing back must give the same bytes, including the separator inside MaterialThickness.
        EXPECT_EQ(Written(document), text);
    }
}

// Units and paper are written in range; a material is written once the document holds one (picked
// in the settings window, or read from the file), and a file without one does not gain the keys.
TEST(SettingsDocument, WritesUnitsAndPaperInRangeAndTheMaterialItHolds) {
    TSettingsDocument document;
    document.Units = -1;
    document.PDFSize = 14;
    // Units -1 and PDFSize 14 are out of range and are written as 0; MaterialMass and MaterialName
    // appear only once they are set.
    EXPECT_EQ(Written(document), "[Plandor]\nUnits=0\nPDFSize=0\n");
    document.MaterialMass = 0.5;
    document.MaterialName = "Brass";
    EXPECT_EQ(Written(document), "[Plandor]\nUnits=0\nPDFSize=0\nMaterialMass=0.5\nMaterialName=Brass\n");
}

// The command line's --option reads one key alone and refuses what a file would default.
TEST(SettingsDocument, OneKeyFillsItsMemberAloneAndSaysWhetherItWasDefaulted) {
    struct Case {
        const char* key;
        const char* value;
        SettingValue expected;
        const char* written;
    } cases[] = {
        {"ShowSeam", "1", SettingValue::Applied, "ShowSeam=1\n"},
        {"PDFOrientation", "0", SettingValue::Defaulted, "PDFOrientation=1\n"},
        {"ThicknessSide", "5", SettingValue::Defaulted, "ThicknessSide=0\n"},
        {"MaterialThickness", "0,5", SettingValue::Applied, "MaterialThickness=0.5\n"},
        {"MaterialThickness", "thin", SettingValue::Defaulted, "MaterialThickness=thin\n"},
        {"MaterialName", "Brass", SettingValue::Applied, "MaterialName=Brass\n"},
        {"Colour", "1", SettingValue::NotASetting, ""},
    };
    // Defaulted means the key is known but its value fell back: PDFOrientation 0 becomes 1 and
    // ThicknessSide 5 becomes 0. "0,5" is applied and written as 0.5 under kPoint, while "thin" is
    // kept as given yet reported Defaulted.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        TSettingsDocument document;
        EXPECT_EQ(ReadSettingsKey(document, c.key, c.value, kPoint), c.expected);
        // NotASetting leaves the document empty, so nothing is written, not even the section
        // header.
        EXPECT_EQ(Written(document), *c.written ? std::string("[Plandor]\n") + c.written : "");
    }
}

}  // namespace
}  // namespace plandor
