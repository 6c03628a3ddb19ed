/*
 * Checks the IGES writer against exact 80-column card text and feeds its output back through the
 * reader. WriteIges returns the whole file as one string. The helpers split it into cards and pick
 * a section by the letter in column 73, so the start, global, directory, parameter and terminate
 * cards can be checked separately. The reader is also given hand-built cards, to show how
 * directory pairs and parameter records are matched and which entries are skipped.
 */
#include "cad/Iges.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "cad/CadFile.h"
#include "cadfile_fixtures.h"

namespace plandor {
namespace {

using testing::Add;
using testing::AddText;

// Pads the text so the sequence ends at column 80 and appends a newline. Text and sequence
// together must not exceed 80 characters.
std::string Card(const std::string& text, const std::string& sequence) {
    return text + std::string(80 - text.size() - sequence.size(), ' ') + sequence + "\n";
}

std::vector<std::string> Cards(const std::string& iges) {
    std::vector<std::string> cards;
    std::istringstream in(iges);
    for (std::string line; std::getline(in, line);) cards.push_back(line);
    return cards;
}

// Only cards exactly 80 columns long are sorted by section letter.
std::vector<std::string> Section(const std::string& iges, char letter) {
    std::vector<std::string> cards;
    for (const std::string& c : Cards(iges))
        if (c.size() == 80 && c[72] == letter) cards.push_back(c);
    return cards;
}

TEST(IgesWriter, OneLineFileByteForByte) {
    TElements e;
    TSettings s;
    Add(e, etLine, {{0, 0, 0, 10.5, 0, 0}}, 0xFFFF0000, 1, 0);
    // A matrix entry (type 124) comes first, then the line (type 110) on layer 1. The terminate
    // card counts 1 start, 2 global, 4 directory and 2 parameter cards.
    EXPECT_EQ(WriteIges(e, s, "/tmp/one.igs"),
              Card("/tmp/one.igs", "S0000001") +
                  Card("1H,,1H;,,,6HVARNEL,1H1,16,8,24,8,56,,1.,1,4HINCH,1,0.01,", "G0000001") +
                  Card("13H850101.010000,1.000000000E-04,100.,,;", "G0000002") +
                  Card("     124       1       1       1       1               0", "00000000D0000001") +
                  Card("     124       0       3       1", "D0000002") +
                  // Layer 1 in the level field, form 0: a plain bounded line.
                  Card("     110       2       1       0       1       0       0", "00000000D0000003") +
                  Card("     110       0       2       1       0", "D0000004") +
                  Card("124,1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,0.;", "1P0000001") +
                  Card("110,.0,.0,.0,10.5,.0,.0;", "3P0000002") +
                  Card("S0000001G0000002D0000004P0000002", "T0000001"));
}

TEST(IgesWriter, UnitsFollowTheSurface) {
    const struct {
        int numberUnit;
        bool metricMachine;
        const char* text;
    } cases[] = {{0, false, ",1.,1,4HINCH,"},
                 {1, false, ",1.,10,2HCM,"},
                 {2, false, ",1.,2,2HMM,"},
                 {1, true, ",1.,2,2HMM,"}};
    // Units 0, 1 and 2 select inch, cm and mm, and a metric machine forces mm even with unit 1.
    for (const auto& c : cases) {
        TElements e;
        TSettings s;
        s.number_unit = c.numberUnit;
        s.metric_machine = c.metricMachine;
        const auto global = Section(WriteIges(e, s, "x.igs"), 'G');
        ASSERT_EQ(global.size(), 2u);
        EXPECT_NE(global[0].find(c.text), std::string::npos) << c.numberUnit << c.metricMachine;
    }
}

TEST(IgesWriter, StartCardKeepsTheEndOfALongName) {
    TElements e;
    TSettings s;
    const std::string name = "/" + std::string(80, 'a') + "/file.igs";  // 90 characters
    ASSERT_EQ(name.size(), 90u);
    const auto cards = Cards(WriteIges(e, s, name));
    // The start card keeps the last 70 characters, and the first 20 of the 90 are dropped.
    EXPECT_EQ(cards[0], name.substr(20) + "  S0000001");
    // A line break in the name would break the card structure.
    EXPECT_EQ(Cards(WriteIges(e, s, "a\nb.igs"))[0].substr(0, 7), "a?b.igs");
}

// Guards against parameter data running past column 64 into the back pointer, and against
// soft-deleted originals being exported.
TEST(IgesWriter, LongRecordsContinueOnFurtherCards) {
    TElements e;
    TSettings s;
    s.number_unit = 2;
    // The deleted line, the circle, the text and the line on hidden layer 9 are all left out. Only
    // the arc and the point are written after the matrix.
    const int deleted = Add(e, etLine, {{1, 1, 1, 2, 2, 2}});
    e[deleted].SetDeleted(true);
    Add(e, etArc, {{-1234.5678, -2345.6789, -345.6789, 1111.1111, 12.3456, 98.7654}}, 0xFF0000FF, 7, 22);
    Add(e, etCircle, {{0, 0, 0, 1, 0, 0}});
    AddText(e, "text");
    Add(e, etLine, {{1, 1, 1, 2, 2, 2}}, 0xFF00FF00, 9);
    s.visible_layer[9] = false;
    Add(e, etPoint, {{1, 2, 3, 0, 0, 0}}, 0xFF808000, 3);
    const std::string iges = WriteIges(e, s, "x.igs");

    for (const std::string& card : Cards(iges)) EXPECT_EQ(card.size(), 80u) << card;
    const auto directory = Section(iges, 'D');
    const auto parameters = Section(iges, 'P');
    ASSERT_EQ(directory.size(), 6u);   // matrix, arc, point
    ASSERT_EQ(parameters.size(), 4u);  // matrix, arc on two cards, point
    EXPECT_EQ(directory[2].substr(0, 40), "     100       2       1       2       7");  // level 7
    EXPECT_EQ(directory[3].substr(0, 40), "     100       0       4       2       0");  // two cards, form 0
    EXPECT_EQ(directory[4].substr(0, 16), "     116       4");                          // after both
    for (int i = 1; i <= 2; ++i) {
        // Both arc cards end their data by column 64 and carry the arc's directory pointer 3 and
        // their own sequence numbers.
        EXPECT_EQ(parameters[i].substr(64, 16), "       3P000000" + std::to_string(i + 1));
        EXPECT_LE(parameters[i].find_last_not_of(' ', 63), 63u);
    }
    // The first arc card has no terminator, so the record continues on the next card.
    EXPECT_EQ(parameters[1].find(';'), std::string::npos);
    EXPECT_EQ(parameters[3].substr(64, 16), "       5P0000004");
    EXPECT_EQ(Section(iges, 'T')[0].substr(0, 32), "S0000001G0000002D0000006P0000004");

    TElements back;
    TSettings settings;
    // Only the arc and the point come back as elements.
    ReadIges(back, settings, 0xFFFFFFFF, iges);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back[0].Etype(), etArc);
    EXPECT_EQ(back[0].Layer(), 7);
    // Linetype 22 reads back as 2.
    EXPECT_EQ(back[0].linetype(), 2);
    EXPECT_EQ(back[0].LineColor(), 0xFF0000FFu);
    const double expected[6] = {-1234.5678, -2345.6789, -345.6789, 1111.1111, 12.3456, 98.7654};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(back[0].GetCoord(k + 1), expected[k], 2e-4) << k;
    EXPECT_EQ(back[1].Etype(), etPoint);
    EXPECT_EQ(back[1].Layer(), 3);
    // The point was written with colour 0xFF808000 and reads back as 0xFFFFFF00.
    EXPECT_EQ(back[1].LineColor(), 0xFFFFFF00u);
    // The mm unit written for number_unit 2 sets metric_machine on read.
    EXPECT_TRUE(settings.metric_machine);
}

TEST(IgesWriter, CardsThatFitAreUnchanged) {
    TElements e;
    TSettings s;
    Add(e, etArc, {{1, 2, 0, 3, 0, 90}}, 0xFFFF0000, 1, 0);
    const auto parameters = Section(WriteIges(e, s, "x.igs"), 'P');
    ASSERT_EQ(parameters.size(), 2u);
    // Card ends with a newline, and substr(0, 80) drops it to compare the card alone. This arc's
    // record fits on one card, so it is not split.
    EXPECT_EQ(parameters[1], Card("100,.0,1.0,2.0,4.0,2.0,1.0,5.0;", "3P0000002").substr(0, 80));
}

TEST(IgesReader, ReadsPointsLinesAndArcs) {
    TElements e;
    TSettings s;
    Add(e, etPoint, {{1, 2, 3, 0, 0, 0}}, 0xFF000000, 4, 0);
    Add(e, etLine, {{1, 2, 3, 4, 5, 6}}, 0xFFFF00FF, 254, 2);
    Add(e, etArc, {{1, 2, 3, 4, 350, 10}}, 0xFF00FFFF, 1, 3);
    Add(e, etArc, {{-1, -2, 0, 0.5, 0, 0}}, 0xFFFFFFFF, 1, 0);
    TElements back;
    TSettings settings;
    ReadIges(back, settings, 0xFFFFFFFF, WriteIges(e, s, "x.igs"));
    ASSERT_EQ(back.Count(), 4);
    const TAlphaColor colors[] = {0xFF000000, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
    const int layers[] = {4, 254, 1, 1};
    const int linetypes[] = {1, 2, 1, 1};  // only the dashed pattern is kept
    for (int i = 0; i < 4; ++i) {
        // The arc from 350 to 10 returns with its angles intact, so the wrap across 0 survives the
        // round trip.
        EXPECT_EQ(back[i].Etype(), e[i].Etype()) << i;
        EXPECT_EQ(back[i].LineColor(), colors[i]) << i;
        EXPECT_EQ(back[i].Layer(), layers[i]) << i;
        EXPECT_EQ(back[i].linetype(), linetypes[i]) << i;
        for (int k = 1; k <= 6; ++k)
            EXPECT_NEAR(back[i].GetCoord(k), e[i].GetCoord(k), 1e-3) << i << " c" << k;
    }
    // An inch file leaves metric_machine false.
    EXPECT_FALSE(settings.metric_machine);
}

TEST(IgesReader, PairsByPointerAndSkipsWhatDoesNotMatch) {
    // An unsplit card longer than 80 columns (as older files have), a directory pair whose types
    // differ, a parameter record of another type and a directory entry without parameters.
    const std::string iges =
        Card("x", "S0000001") + Card("1H,,1H;,2HMM;", "G0000001") +
        Card("     110       1       0       0       5", "00000000D0000001") +
        Card("     110       0       2       1", "D0000002") +
        Card("     110       2       0       0       1", "00000000D0000003") +
        Card("     116       0       2       1", "D0000004") +
        Card("     116       3       0       0       1", "00000000D0000005") +
        Card("     116       0       2       1", "D0000006") +
        Card("     116       4       0       0       1", "00000000D0000007") +
        Card("     116       0       2       1", "D0000008") +
        "110,1000.1234,2000.1234,3000.1234,4000.1234,5000.1234,6000.1234,7000.1234;1P0000001\n" +
        Card("110,1.,2.,3.,4.,5.,6.;", "3P0000002") + Card("110,1.,2.,3.,4.,5.,6.;", "5P0000003") +
        Card("S0000001G0000001D0000008P0000003", "T0000001");
    TElements back;
    TSettings settings;
    ReadIges(back, settings, 0xFFFFFFFF, iges);
    // Only D1 pairs with a matching type-110 record, which gives one line on level 5. D3's pair
    // has mismatched types, D5 points to a type-110 record, and D7 has no record.
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back[0].Layer(), 5);
    // The card longer than 80 columns is still read, and slot 6 gets its sixth number.
    EXPECT_DOUBLE_EQ(back[0].GetCoord(6), 6000.1234);
    // The mm unit in the global section sets metric_machine.
    EXPECT_TRUE(settings.metric_machine);
}

}  // namespace
}  // namespace plandor
