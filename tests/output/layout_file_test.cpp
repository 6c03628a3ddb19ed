/*
 * Tests the reading and writing of layout documents through TIniFile. It covers round trips under
 * either decimal separator, how bends and the side-cut choice are written, which fields take the
 * reader's separator, defaults for missing or odd values, single-key reads for the command line,
 * and the default output file name. Written runs WriteLayoutDocument on a fresh or parsed ini and
 * returns the serialized text, so results are compared as exact bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/input/NumberFormat.h"
#include "output/IniFile.h"
#include "output/LayoutFile.h"

namespace plandor {
namespace {

// The two formats swap the same pair of separators, so each round trip runs under both.
const TNumberFormat kPoint{".", ","};
const TNumberFormat kComma{",", "."};

// The ini is taken by value, so a parsed file passed in changes only in the copy.
std::string Written(const TLayoutDocument& document, TIniFile ini = {}) {
    WriteLayoutDocument(document, ini);
    return ini.Serialize();
}

// Files as the program writes them, each read with the separator it was written with.
TEST(LayoutDocument, FileReadsAndWritesBackToTheSameBytes) {
    const std::string keys =
        "[DIMENSIONS]\nSegmentAngle=22#5\nConeHeight=12#5\nTopDiameter=10\nTopAngle=\nBottomDiameter=2*10\n"
        "BottomAngle=\nSeamAngle=45\nBends=8\nTopShift=1#25\nTopEllipseWidth=\nBottomEllipseWidth=\n"
        "SideLength=\nSideAngle=\nSheetWidth=48\nSheetHeight=96\nXClearance=0#5\nYClearance=\nOverlap=\n"
        "TopCutWidth=\nBottomCutWidth=\nTopArcLength=\nBottomArcLength=3\nSquareHeight=\nSquareTopDiameter=\n"
        "SquareTopAngle=\nSquareWidth=\nSquareLength=\nSquareTopXShift=\nSquareTopYShift=\nSquareHalfPattern="
        "1\n"
        "BendsPerCorner=6\nSpiralOD=3.5\nSpiralID=1,5\nSpiralPitch=\nPipeBigOD=\nPipeSmallOD=\nPipeOffset=\n"
        "ShowThickness=1\nThicknessSide=2\nMaterialThickness=0#118110239505768\nShowSideCut=0\nUnits=2\n";
    // '#' in the template stands for the decimal character and is replaced per format, so each
    // file is read with the separator it was written with.
    for (const TNumberFormat& format : {kPoint, kComma}) {
        SCOPED_TRACE(format.DecimalSeparator);
        std::string text = keys;
        std::replace(text.begin(), text.end(), '#', format.DecimalChar());

        const TLayoutDocument document = ReadLayoutDocument(TIniFile::Parse(text), format);
        EXPECT_EQ(document.ConeHeight, "12" + format.DecimalSeparator + "5");
        // SpiralID keeps its stored comma under both formats, because spiral values are not
        // converted on reading.
        EXPECT_EQ(document.SpiralID, "1,5");
        EXPECT_EQ(document.Bends, 8);
        EXPECT_EQ(document.ShowSideCut, TSideCutChoice::Off);
        EXPECT_EQ(document.Units, 2);
        // Writing back must reproduce every byte, including empty keys and the key order.
        EXPECT_EQ(Written(document), text);
    }
}

TEST(LayoutDocument, WritesFewBendsAsNoneAndLeavesOutWhatTheDocumentLacks) {
    TLayoutDocument document;
    document.ConeHeight = "7";
    document.Bends = 3;  // three bends or fewer draw no bend lines
    document.ShowSideCut = TSideCutChoice::Keep;
    // Bends of 3 is written as 0, Keep writes no ShowSideCut key, and members left empty, Units
    // included, write no key at all.
    EXPECT_EQ(Written(document), "[DIMENSIONS]\nConeHeight=7\nBends=0\n");

    // Another program's sections and keys stay where they are.
    EXPECT_EQ(
        Written(document, TIniFile::Parse("[Extra]\nnote=hello\n[DIMENSIONS]\nConeHeight=1\nMyKey=mine\n")),
        "[Extra]\nnote=hello\n[DIMENSIONS]\nConeHeight=7\nMyKey=mine\nBends=0\n");
}

TEST(LayoutDocument, ReadingGivesTextsTheReadersSeparatorButSpiralAndPipeAsStored) {
    const TIniFile ini = TIniFile::Parse(
        "[DIMENSIONS]\nTopDiameter=12.5\nSquareWidth=1.25\nMaterialThickness=0.5\nSpiralOD=12.5\nPipeOffset="
        "1.5\n");
    // Reading with kComma turns the stored point into a comma for ordinary texts, while SpiralOD
    // and PipeOffset keep the point.
    const TLayoutDocument document = ReadLayoutDocument(ini, kComma);
    EXPECT_EQ(document.TopDiameter, "12,5");
    EXPECT_EQ(document.SquareWidth, "1,25");
    EXPECT_EQ(document.MaterialThickness, "0,5");
    EXPECT_EQ(document.SpiralOD, "12.5");
    EXPECT_EQ(document.PipeOffset, "1.5");
    // With "," the point becomes a comma and existing commas stay; with "'" the text comes back
    // unchanged.
    EXPECT_EQ(NormalizeDecimalSeparator("1.5,2", ","), "1,5,2");
    EXPECT_EQ(NormalizeDecimalSeparator("1.5,2", "'"), "1.5,2");
}

TEST(LayoutDocument, MissingOrOddValues) {
    // A file without any key still gives every member but the unit system.
    const TLayoutDocument empty = ReadLayoutDocument(TIniFile::Parse("[DIMENSIONS\n"), kPoint);
    EXPECT_EQ(empty.TopDiameter, "");
    EXPECT_EQ(empty.PipeOffset, "");
    EXPECT_EQ(empty.SeamAngle, 0);
    EXPECT_EQ(empty.BendsPerCorner, 4);
    EXPECT_EQ(empty.SquareHalfPattern, false);
    EXPECT_EQ(empty.ShowSideCut, TSideCutChoice::Keep);  // the window's choice stays
    EXPECT_EQ(empty.ThicknessSide, 0);
    EXPECT_EQ(empty.MaterialThickness, "");
    // Units is optional, and having no value means the file named no unit system.
    EXPECT_FALSE(empty.Units);

    struct Case {
        const char* line;
        std::optional<TSideCutChoice> sideCuts;
        std::optional<int> units;
    } cases[] = {
        {"ShowSideCut=x", TSideCutChoice::Keep, std::nullopt},
        {"ShowSideCut=2", TSideCutChoice::On, std::nullopt},
        {"ShowSideCut=0", TSideCutChoice::Off, std::nullopt},
        {"Units=1", TSideCutChoice::Keep, 1},
        {"Units=3", TSideCutChoice::Keep, std::nullopt},  // no such unit system
        {"Units=-1", TSideCutChoice::Keep, std::nullopt},
    };
    // ShowSideCut values 0 and 2 give Off and On, and "x" keeps the choice; Units 1 is taken while
    // 3 and -1 leave it unset.
    for (const Case& c : cases) {
        const TLayoutDocument d =
            ReadLayoutDocument(TIniFile::Parse(std::string("[DIMENSIONS]\n") + c.line), kPoint);
        EXPECT_EQ(d.ShowSideCut, c.sideCuts) << c.line;
        EXPECT_EQ(d.Units, c.units) << c.line;
    }
}

// The command line's --set reads one key alone; the unit system is not one of them.
TEST(LayoutDocument, OneKeyFillsItsMemberAlone) {
    TLayoutDocument document;
    // A known key returns true even when its value falls back, so ThicknessSide 7 is stored as 0.
    EXPECT_TRUE(ReadLayoutKey(document, "ThicknessSide", "7", kPoint));
    EXPECT_EQ(document.ThicknessSide, 0);  // any other value means the middle
    EXPECT_EQ(Written(document), "[DIMENSIONS]\nThicknessSide=0\n");
    // Units and unknown keys are refused and leave the document as it was.
    for (const char* key : {"Units", "Colour"}) {
        EXPECT_FALSE(ReadLayoutKey(document, key, "1", kPoint)) << key;
    }
    EXPECT_EQ(Written(document), "[DIMENSIONS]\nThicknessSide=0\n");
}

TEST(LayoutFileNames, DefaultOutputFileName) {
    TLayoutFileState files;
    files.AppFolder = "/docs/Plandor/";
    // With no current layout, the given name gets the .layout extension in the app folder. After
    // ShowLayoutFileName, an empty name falls back to the current name, which is used without any
    // extension.
    EXPECT_EQ(DefaultOutputFileName(files, "layout"), "/docs/Plandor/layout.layout");
    ShowLayoutFileName(files, "pump");
    EXPECT_EQ(files.CurrentLayoutName, "pump");
    EXPECT_EQ(DefaultOutputFileName(files, ""), "/docs/Plandor/pump");
}

}  // namespace
}  // namespace plandor
