/*
 * Maps a layout document to and from the DIMENSIONS section of an INI file, and keeps the file
 * names behind the main window's caption and recent-layout list. Reading and writing both walk
 * LayoutFileKeys. Text keys are sent through a table of member pointers, and every other key
 * through its own branch. ReadLayoutDocument passes each key's raw value to ReadLayoutKey, which
 * clamps or defaults it. WriteLayoutDocument writes only members that hold a value, then Units and
 * LayoutType. The recent-list, caption and output-name helpers work on TLayoutFileState alone and
 * never touch the INI code.
 */
#include "output/LayoutFile.h"

#include <algorithm>

#include "core/input/LayoutDefinition.h"
#include "core/input/NumberFormat.h"
#include "core/input/Units.h"
#include "output/IniFile.h"

namespace plandor {

namespace {

// The keys whose values are texts and their members. The spiral's and the pipe's are stored and
// read as they stand, without the decimal-separator normalisation.
struct TextKey {
    std::string_view key;
    // A pointer to member, so one loop can read or write any text member through d.*member without
    // naming it.
    std::optional<std::string> TLayoutDocument::*member;
    // True sends the value through NormalizeDecimalSeparator on read. Writing ignores this flag
    // and stores every text as it stands.
    bool normalized;
};
using D = TLayoutDocument;
// Every key here also appears in LayoutFileKeys. Writing follows that list's order, so the order
// of this table never changes a file.
constexpr TextKey kTextKeys[] = {
    {"TopDiameter", &D::TopDiameter, true},
    {"ConeHeight", &D::ConeHeight, true},
    {"TopAngle", &D::TopAngle, true},
    {"BottomAngle", &D::BottomAngle, true},
    {"BottomDiameter", &D::BottomDiameter, true},
    {"TopShift", &D::TopShift, true},
    {"TopEllipseWidth", &D::TopEllipseWidth, true},
    {"BottomEllipseWidth", &D::BottomEllipseWidth, true},
    {"SideLength", &D::SideLength, true},
    {"SideAngle", &D::SideAngle, true},
    {"SheetWidth", &D::SheetWidth, true},
    {"SheetHeight", &D::SheetHeight, true},
    {"XClearance", &D::XClearance, true},
    {"YClearance", &D::YClearance, true},
    {"TopCutWidth", &D::TopCutWidth, true},
    {"BottomCutWidth", &D::BottomCutWidth, true},
    {"TopArcLength", &D::TopArcLength, true},
    {"BottomArcLength", &D::BottomArcLength, true},
    {"Overlap", &D::Overlap, true},
    {"SegmentAngle", &D::SegmentAngle, true},
    {"SquareTopDiameter", &D::SquareTopDiameter, true},
    {"SquareHeight", &D::SquareHeight, true},
    {"SquareTopAngle", &D::SquareTopAngle, true},
    {"SquareLength", &D::SquareLength, true},
    {"SquareWidth", &D::SquareWidth, true},
    {"SquareTopXShift", &D::SquareTopXShift, true},
    {"SquareTopYShift", &D::SquareTopYShift, true},
    {"SpiralOD", &D::SpiralOD, false},
    {"SpiralID", &D::SpiralID, false},
    {"SpiralPitch", &D::SpiralPitch, false},
    {"PipeBigOD", &D::PipeBigOD, false},
    {"PipeSmallOD", &D::PipeSmallOD, false},
    {"PipeOffset", &D::PipeOffset, false},
    {"SpiralLength", &D::SpiralLength, false},
    {"PipeAngle", &D::PipeAngle, false},
};

// The bend-count spin box takes 0..360; the counter of the square-to-round 4..10.
constexpr int kMaxBends = 360;
// Serves both as the lower clamp and as the value for a missing or unreadable BendsPerCorner.
constexpr int kMinBendsPerCorner = 4;
constexpr int kMaxBendsPerCorner = 10;
// Three bends or fewer draw no bend lines and are stored as none.
constexpr int kMostBendsStoredAsNone = 3;

// A linear scan over the 35 entries. nullptr for any other key, which sends the caller on to the
// per-key branches.
const TextKey* FindTextKey(std::string_view key) {
    const auto* found = std::find_if(std::begin(kTextKeys), std::end(kTextKeys),
                                     [&](const TextKey& k) { return k.key == key; });
    return found == std::end(kTextKeys) ? nullptr : found;
}

// A missing key and text that ParseInteger rejects both give nullopt, so callers fall back to the
// same default for either.
std::optional<int> WholeNumber(const std::optional<std::string>& value) {
    return value ? TIniFile::ParseInteger(*value) : std::nullopt;
}

// Any non-zero whole number is true: "2" gives true, "0" gives false, and "yes" or a missing key
// give def.
bool ParseBool(const std::optional<std::string>& value, bool def) {
    const auto n = WholeNumber(value);
    return n ? *n != 0 : def;
}

}  // namespace

// Built once on first call. Units and LayoutType are deliberately absent; they are read and
// written separately after these keys.
const std::vector<std::string_view>& LayoutFileKeys() {
    static const std::vector<std::string_view> keys = {
        "SegmentAngle",       "ConeHeight",      "TopDiameter",     "TopAngle",          "BottomDiameter",
        "BottomAngle",        "SeamAngle",       "Bends",           "TopShift",          "TopEllipseWidth",
        "BottomEllipseWidth", "SideLength",      "SideAngle",       "SheetWidth",        "SheetHeight",
        "XClearance",         "YClearance",      "Overlap",         "TopCutWidth",       "BottomCutWidth",
        "TopArcLength",       "BottomArcLength", "SquareHeight",    "SquareTopDiameter", "SquareTopAngle",
        "SquareWidth",        "SquareLength",    "SquareTopXShift", "SquareTopYShift",   "SquareHalfPattern",
        "BendsPerCorner",     "SpiralOD",        "SpiralID",        "SpiralPitch",       "PipeBigOD",
        "PipeSmallOD",        "PipeOffset",      "ShowThickness",   "ThicknessSide",     "MaterialThickness",
        "ShowSideCut",        "SpiralLength",    "PipeAngle",
    };
    return keys;
}

// A separator other than "," or "." returns the text unchanged. With ".", "1,5" becomes "1.5", and
// every other comma in the text is swapped too.
std::string NormalizeDecimalSeparator(std::string_view text, std::string_view decimalSeparator) {
    std::string out(text);
    if (decimalSeparator == ",")
        std::replace(out.begin(), out.end(), '.', ',');
    else if (decimalSeparator == ".")
        std::replace(out.begin(), out.end(), ',', '.');
    return out;
}

// Each branch sets exactly one member, and sets it even when the key is missing. Texts become
// empty, and numbers take their defaults. After a full read, every member except Units and
// LayoutType therefore holds a value.
bool ReadLayoutKey(TLayoutDocument& d, std::string_view key, const std::optional<std::string>& value,
                   const TNumberFormat& format) {
    const std::string& sep = format.DecimalSeparator;
    if (const TextKey* text = FindTextKey(key)) {
        // A missing key gives an empty text rather than nullopt, so the member is still set.
        const std::string typed = value.value_or("");
        d.*(text->member) = text->normalized ? NormalizeDecimalSeparator(typed, sep) : typed;
    } else if (key == "SeamAngle") {
        // Missing or unreadable values give 0; "400" gives 360 and "-5" gives 0.
        d.SeamAngle = std::clamp(WholeNumber(value).value_or(0), 0, 360);
    } else if (key == "Bends") {
        // Only clamped here. Collapsing three or fewer bends to 0 happens on write.
        d.Bends = std::clamp(WholeNumber(value).value_or(0), 0, kMaxBends);
    } else if (key == "BendsPerCorner") {
        // Fewer than 4 would index outside the corner tables later.
        d.BendsPerCorner = std::clamp(WholeNumber(value).value_or(kMinBendsPerCorner), kMinBendsPerCorner,
                                      kMaxBendsPerCorner);
    } else if (key == "SquareHalfPattern") {
        d.SquareHalfPattern = ParseBool(value, false);
    } else if (key == "ShowSideCut") {
        const auto n = WholeNumber(value);
        // A missing or non-numeric value gives Keep; "0" gives Off and "5" gives On.
        d.ShowSideCut = !n ? TSideCutChoice::Keep : *n != 0 ? TSideCutChoice::On : TSideCutChoice::Off;
    } else if (key == "MaterialThickness") {
        // Always normalised, since it has no entry in kTextKeys.
        d.MaterialThickness = NormalizeDecimalSeparator(value.value_or(""), sep);
    } else if (key == "ShowThickness") {
        d.ShowThickness = ParseBool(value, false);
    } else if (key == "ThicknessSide") {
        // Any other value means the middle.
        const int side = WholeNumber(value).value_or(0);
        // For example "3" or "-1" give 0, the middle.
        d.ThicknessSide = side == 1 || side == 2 ? side : 0;
    } else {
        // Returning here leaves the document untouched.
        return false;
    }
    return true;
}

// Each key is looked up on its own with ReadValue. Units is kept only when ValidUnits returns it
// unchanged; otherwise d.Units stays empty.
TLayoutDocument ReadLayoutDocument(const TIniFile& ini, const TNumberFormat& format) {
    TLayoutDocument d;
    for (std::string_view key : LayoutFileKeys())
        ReadLayoutKey(d, key, ini.ReadValue(kLayoutSection, key), format);
    const auto units = WholeNumber(ini.ReadValue(kLayoutSection, kLayoutUnitsKey));
    if (units && ValidUnits(*units) == *units) d.Units = *units;
    const auto type = WholeNumber(ini.ReadValue(kLayoutSection, kLayoutTypeKey));
    // Out-of-range or missing types leave LayoutType empty, so a load does not switch layouts.
    if (type && *type >= kLayoutCone && *type <= kLayoutPipe) d.LayoutType = *type;
    return d;
}

// Only keys with values are overwritten. A file's existing key whose member is empty keeps its old
// value.
void WriteLayoutDocument(const TLayoutDocument& d, TIniFile& ini) {
    const char* s = kLayoutSection;
    // Skips nullopt, so an unset number leaves the file's key alone.
    auto whole = [&](std::string_view key, const std::optional<int>& n) {
        if (n) ini.WriteInteger(s, key, *n);
    };
    auto flag = [&](std::string_view key, const std::optional<bool>& on) {
        if (on) ini.WriteBool(s, key, *on);
    };
    for (std::string_view key : LayoutFileKeys()) {
        if (const TextKey* text = FindTextKey(key)) {
            const auto& typed = d.*(text->member);
            const bool optional = text->member == &D::SpiralLength || text->member == &D::PipeAngle;
            // An empty SpiralLength or PipeAngle is written only when the file already has that
            // key, which clears the old value. Otherwise it is skipped, and files without a
            // conveyor or branch gain no key.
            const bool leftOut = optional && typed && typed->empty() && !ini.ValueExists(s, key);
            if (typed && !leftOut) ini.WriteString(s, key, *typed);
        } else if (key == "SeamAngle") {
            whole(key, d.SeamAngle);
        } else if (key == "Bends") {
            // For example, 3 bends are stored as "0" and 4 as "4". A file then reads back 0 for
            // anything up to three.
            if (d.Bends) ini.WriteInteger(s, key, *d.Bends <= kMostBendsStoredAsNone ? 0 : *d.Bends);
        } else if (key == "SquareHalfPattern") {
            flag(key, d.SquareHalfPattern);
        } else if (key == "BendsPerCorner") {
            whole(key, d.BendsPerCorner);
        } else if (key == "ShowThickness") {
            flag(key, d.ShowThickness);
        } else if (key == "ThicknessSide") {
            whole(key, d.ThicknessSide);
        } else if (key == "MaterialThickness") {
            if (d.MaterialThickness) ini.WriteString(s, key, *d.MaterialThickness);
        } else if (key == "ShowSideCut") {
            // Keep is never written, so the file's existing ShowSideCut stays as it was.
            if (d.ShowSideCut && *d.ShowSideCut != TSideCutChoice::Keep)
                ini.WriteBool(s, key, *d.ShowSideCut == TSideCutChoice::On);
        }
    }
    // Written after the loop, so in a new file they follow every layout key.
    whole(kLayoutUnitsKey, d.Units);
    whole(kLayoutTypeKey, d.LayoutType);
}

// Erasing first removes every equal entry, so the path appears once. With eight entries and a new
// path, the list grows to nine, and the oldest is then cut off.
void AddRecentLayout(TLayoutFileState& files, const std::string& path) {
    std::vector<std::string>& recent = files.RecentLayouts;
    std::erase(recent, path);
    recent.insert(recent.begin(), path);
    if (recent.size() > kMaxRecentLayouts) recent.resize(kMaxRecentLayouts);
}

void ShowLayoutFileName(TLayoutFileState& files, std::string_view name) {
    files.Caption = "Plandor [" + std::string(name) + "]";
    // Cut at the first dot, so "pipe.v2.lay" gives "pipe". A name without a dot is kept whole, and
    // ".lay" gives an empty name.
    files.CurrentLayoutName = std::string(name.substr(0, name.find('.')));
}

// With CurrentLayoutName "pipe" and extension "dxf", this gives AppFolder + "pipe.dxf". An empty
// name falls back to "layout".
std::string DefaultOutputFileName(const TLayoutFileState& files, std::string_view extension) {
    std::string name =
        files.AppFolder + (files.CurrentLayoutName.empty() ? "layout" : files.CurrentLayoutName);
    if (!extension.empty()) name += "." + std::string(extension);
    return name;
}

}  // namespace plandor
