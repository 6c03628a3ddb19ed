#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plandor {

class TIniFile;
struct TNumberFormat;

inline constexpr const char* kLayoutSection = "DIMENSIONS";

// The keys of a layout file in the order a new file lists them.
const std::vector<std::string_view>& LayoutFileKeys();
// Written after them so a file remembers the unit system its texts were typed in; older readers
// skip it as an unknown key.
inline constexpr const char* kLayoutUnitsKey = "Units";
// Written after Units: the layout type the file was saved from, which a load switches to.
inline constexpr const char* kLayoutTypeKey = "LayoutType";

// Side cuts as a layout file gives them: a file without the key, or with a value that is no whole
// number, keeps the window's choice.
enum class TSideCutChoice { Keep, Off, On };

// What a layout file holds, member by key. Reading a file sets every member but Units and
// LayoutType (set only when the file names a unit system or a layout type); a document read from
// one key holds that key alone, and a member left empty is neither written nor applied.
struct TLayoutDocument {
    // Inputs as typed, in the units of the layout: numbers or expressions. Reading gives their
    // decimal separators the reader's, except the spiral's and the pipe's, which come back as stored.
    std::optional<std::string> TopDiameter, ConeHeight, TopAngle, BottomAngle, BottomDiameter, TopShift,
        TopEllipseWidth, BottomEllipseWidth, SideLength, SideAngle, Overlap;
    std::optional<std::string> SheetWidth, SheetHeight, XClearance, YClearance;
    std::optional<std::string> TopCutWidth, BottomCutWidth, TopArcLength, BottomArcLength;
    std::optional<std::string> SegmentAngle, SquareTopDiameter, SquareHeight, SquareTopAngle, SquareLength,
        SquareWidth, SquareTopXShift, SquareTopYShift;
    std::optional<std::string> SpiralOD, SpiralID, SpiralPitch, PipeBigOD, PipeSmallOD, PipeOffset;
    // A conveyor's length for the flight count, optional: an empty one is not written into a file
    // that lacks the key, so files without a conveyor stay as they were.
    std::optional<std::string> SpiralLength;
    // A pipe branch's angle to the main pipe, optional in the same way: empty is a square tee.
    std::optional<std::string> PipeAngle;

    std::optional<int> SeamAngle;  // whole degrees, 0..360
    std::optional<int> Bends;      // 0..360; three or fewer are written as none
    std::optional<bool> SquareHalfPattern;
    std::optional<int> BendsPerCorner;  // 4..10
    std::optional<TSideCutChoice> ShowSideCut;
    std::optional<std::string> MaterialThickness;  // inches, as the file holds the number
    std::optional<bool> ShowThickness;
    std::optional<int> ThicknessSide;  // 0 middle, 1 outside, 2 inside
    std::optional<int> Units;          // the unit system the texts were typed in
    std::optional<int> LayoutType;     // 0..3; a file without it (or with another value) has none

    bool operator==(const TLayoutDocument&) const = default;
};

// File names the program keeps for the whole run, and the main window's caption that follows them.
struct TLayoutFileState {
    std::string AppFolder;          // ends with "/"; where names without a folder go
    std::string CurrentLayoutFile;  // full path of the layout file last saved or loaded
    std::string CurrentLayoutName;  // its file name cut before the first dot
    std::string Caption = "Plandor by Varnel Software";
    // The layout files last saved or loaded, the latest first (the File menu's recent layouts).
    std::vector<std::string> RecentLayouts;
    // The layout as it stood after the last load or save (or when the window first opened): edits
    // since then are unsaved. None until then.
    std::optional<TLayoutDocument> CleanLayout;
};

// At most this many recent layouts are kept.
inline constexpr std::size_t kMaxRecentLayouts = 8;
// `path` first among the recent layouts, once, and the list cut to kMaxRecentLayouts.
void AddRecentLayout(TLayoutFileState& files, const std::string& path);

// Every "." made "," when the decimal separator is ",", every "," made "." when it is ".".
std::string NormalizeDecimalSeparator(std::string_view text, std::string_view decimalSeparator);

// One key as a file gives it (nullopt: the file lacks it) into `document`: the value normalised,
// clamped or defaulted as for a load. False, with nothing changed, for a key that is not a layout
// key (Units and LayoutType among them: they are read with the file alone).
bool ReadLayoutKey(TLayoutDocument& document, std::string_view key, const std::optional<std::string>& value,
                   const TNumberFormat& format);
// Every layout key of the file's layout section, its unit system and its layout type.
TLayoutDocument ReadLayoutDocument(const TIniFile& ini, const TNumberFormat& format);
// The document's members into `ini` in the order of LayoutFileKeys, then Units and LayoutType;
// other keys and sections stay.
void WriteLayoutDocument(const TLayoutDocument& document, TIniFile& ini);

// Caption "Plandor [name]" and CurrentLayoutName = name cut before its first dot.
void ShowLayoutFileName(TLayoutFileState& files, std::string_view name);

// AppFolder + (CurrentLayoutName or "layout") + "." + extension (no dot for an empty extension).
std::string DefaultOutputFileName(const TLayoutFileState& files, std::string_view extension);

}  // namespace plandor
