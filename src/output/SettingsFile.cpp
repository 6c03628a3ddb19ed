/*
 * Finds the application folder and settings file, and converts between the INI settings section
 * and a TSettingsDocument. ReadSettingsDocument passes every known key, present or not, through
 * ReadSettingsKey. That function parses and range-checks each value, stores either it or a
 * default, and reports whether the value was usable. Two keys are parsed by the layout-file
 * reader, so both kinds of file read them alike. WriteSettingsDocument writes only the members
 * that hold a value, clamping or filtering some of them on the way out.
 */
#include "output/SettingsFile.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <system_error>

#include "core/input/LayoutDefinition.h"
#include "core/input/NumberFormat.h"
#include "core/input/Units.h"
#include "output/IniFile.h"
#include "output/LayoutFile.h"

namespace plandor {

namespace {

// PDFSize values 0 to 13 are valid. Anything else is read and written as 0.
constexpr int kPaperSizes = 14;  // Letter ... 11x17

// Every key a settings file holds.
constexpr std::string_view kSettingsKeys[] = {
    "Units",         "PDFSize",           "PDFLineThickness", "PDFOrientation", "LayoutFile",
    "LoadLastFile",  "ShowBends",         "ShowSeam",         "ShowSideCut",    "ShowThickness",
    "ThicknessSide", "MaterialThickness", "MaterialMass",     "MaterialName",   "LayoutType",
    "RecentLayouts",
};
// Paths holding this character are dropped on writing, since reading would split them.
constexpr char kRecentSeparator = '|';

// A missing value gives nullopt, the same as an unparsable one.
std::optional<int> WholeNumber(const std::optional<std::string>& value) {
    return value ? TIniFile::ParseInteger(*value) : std::nullopt;
}

}  // namespace

TFileResult MakeAppFolder(std::string_view documentsFolder, std::string& appFolder) {
    appFolder = std::string(documentsFolder);
    // A slash is added only when missing. An empty folder gives "Plandor/", relative to the
    // working directory.
    if (!appFolder.empty() && appFolder.back() != '/') appFolder += '/';
    appFolder += "Plandor/";
    std::error_code ec;
    std::filesystem::create_directories(appFolder, ec);
    // Success needs both no error and an existing directory. ENOTDIR covers a path that gave no
    // error but is not a directory. appFolder holds the path even on failure.
    if (!ec && std::filesystem::is_directory(appFolder, ec)) return {};
    return TFileResult::Failure(ec ? ec.value() : ENOTDIR);
}

std::string SettingsFilePath(const std::string& appFolder) {
    return appFolder + "Plandor.ini";
}

SettingValue ReadSettingsKey(TSettingsDocument& d, std::string_view key,
                             const std::optional<std::string>& value, const TNumberFormat& format) {
    const auto whole = WholeNumber(value);
    const auto number = [&]() -> std::optional<double> {
        if (!value) return std::nullopt;
        return TIniFile::ParseFloat(NormalizeDecimalSeparator(*value, format.DecimalSeparator),
                                    format.DecimalChar());
    };
    auto within = [&](int low, int high) { return whole && *whole >= low && *whole <= high; };
    auto result = [](bool valid) { return valid ? SettingValue::Applied : SettingValue::Defaulted; };
    auto ranged = [&](std::optional<int>& member, int low, int high, int def) {
        // A missing, non-integer or out-of-range value stores the default and reports Defaulted.
        // For example, PDFSize "15" stores 0.
        member = within(low, high) ? *whole : def;
        return result(within(low, high));
    };
    auto flag = [&](std::optional<bool>& member) {
        // Any nonzero integer is true: "5" gives true and Applied, while "yes" gives false and
        // Defaulted.
        member = whole && *whole != 0;
        return result(whole.has_value());
    };

    if (key == "Units") return ranged(d.Units, kUnitsInches, kUnitsMillimeters, kUnitsInches);
    if (key == "PDFSize") return ranged(d.PDFSize, 0, kPaperSizes - 1, 0);
    if (key == "PDFLineThickness") return ranged(d.PDFLineThickness, 0, 2, 1);
    if (key == "PDFOrientation") {
        // Only 2 is kept, and anything else, missing included, stores 1. "0" gives 1 and reports
        // Defaulted.
        d.PDFOrientation = whole == 2 ? 2 : 1;
        return result(within(1, 2));
    }
    if (key == "LayoutFile") {
        // A missing key still stores an empty string, so the member holds a value and saving
        // writes the key.
        d.LayoutFile = value.value_or("");
        return result(value.has_value());
    }
    if (key == "LoadLastFile") return flag(d.LoadLastFile);
    if (key == "ShowBends") return flag(d.ShowBends);
    if (key == "ShowSeam") return flag(d.ShowSeam);
    if (key == "ShowSideCut") return flag(d.ShowSideCut);
    if (key == "ShowThickness") return flag(d.ShowThickness);
    if (key == "ThicknessSide") {
        // As a layout file gives it: any other value means the middle.
        TLayoutDocument layout;
        ReadLayoutKey(layout, key, value, format);
        d.ThicknessSide = layout.ThicknessSide;
        // The stored value comes from the layout reader, but validity is judged here as an integer
        // from 0 to 2.
        return result(within(0, 2));
    }
    if (key == "MaterialThickness") {
        TLayoutDocument layout;
        ReadLayoutKey(layout, key, value, format);
        d.MaterialThickness = layout.MaterialThickness;
        return result(number().has_value());
    }
    if (key == "MaterialMass") {
        // Nothing above 0 means the default density. A file without the key keeps it out of the
        // document, so that saving does not add it.
        if (!value) return SettingValue::Defaulted;
        const auto mass = number();
        // A density beyond the range of a field (about 3.4E38) is a typing error.
        const bool valid = mass && *mass >= 0 && *mass <= std::numeric_limits<float>::max();
        // A negative or unparsable density stores 0 and reports Defaulted.
        d.MaterialMass = valid ? *mass : 0.0;
        return result(valid);
    }
    if (key == "MaterialName") {
        if (!value) return SettingValue::Defaulted;
        d.MaterialName = *value;
        return SettingValue::Applied;
    }
    if (key == "LayoutType") return ranged(d.LayoutType, kLayoutCone, kLayoutPipe, kLayoutCone);
    if (key == "RecentLayouts") {
        std::vector<std::string> paths;
        const std::string_view all = value ? std::string_view(*value) : std::string_view();
        // Empty pieces are skipped and at most kMaxRecentLayouts are kept. For example, "a||b|"
        // gives {"a", "b"}.
        for (std::size_t start = 0; start < all.size() && paths.size() < kMaxRecentLayouts;) {
            const std::size_t end = std::min(all.find(kRecentSeparator, start), all.size());
            if (end > start) paths.emplace_back(all.substr(start, end - start));
            start = end + 1;
        }
        d.RecentLayouts = std::move(paths);
        return result(value.has_value());
    }
    return SettingValue::NotASetting;
}

TSettingsDocument ReadSettingsDocument(const TIniFile& ini, const TNumberFormat& format) {
    TSettingsDocument d;
    for (std::string_view key : kSettingsKeys)
        ReadSettingsKey(d, key, ini.ReadValue(kSettingsSection, key), format);
    return d;
}

void WriteSettingsDocument(const TSettingsDocument& d, TIniFile& ini) {
    const char* s = kSettingsSection;
    auto whole = [&](std::string_view key, const std::optional<int>& n) {
        if (n) ini.WriteInteger(s, key, *n);
    };
    auto flag = [&](std::string_view key, const std::optional<bool>& on) {
        if (on) ini.WriteBool(s, key, *on);
    };
    auto text = [&](std::string_view key, const std::optional<std::string>& t) {
        if (t) ini.WriteString(s, key, *t);
    };
    // Negative units are written as 0.
    if (d.Units) ini.WriteInteger(s, "Units", std::max(0, *d.Units));
    if (d.PDFSize)
        ini.WriteInteger(s, "PDFSize", *d.PDFSize >= 0 && *d.PDFSize < kPaperSizes ? *d.PDFSize : 0);
    whole("LayoutType", d.LayoutType);
    text("LayoutFile", d.LayoutFile);
    flag("LoadLastFile", d.LoadLastFile);
    flag("ShowBends", d.ShowBends);
    flag("ShowSeam", d.ShowSeam);
    whole("PDFLineThickness", d.PDFLineThickness);
    whole("PDFOrientation", d.PDFOrientation);
    flag("ShowThickness", d.ShowThickness);
    whole("ThicknessSide", d.ThicknessSide);
    text("MaterialThickness", d.MaterialThickness);
    flag("ShowSideCut", d.ShowSideCut);
    // The decimal point is always ".", whatever the number format used for reading.
    if (d.MaterialMass) ini.WriteFloat(s, "MaterialMass", *d.MaterialMass, '.');
    text("MaterialName", d.MaterialName);
    if (d.RecentLayouts) {
        // Empty paths and paths holding "|", CR or LF are left out, since they would split or
        // break the line when read back.
        std::string joined;
        for (const std::string& path : *d.RecentLayouts)
            if (!path.empty() && path.find_first_of("|\r\n") == std::string::npos)
                joined += (joined.empty() ? "" : std::string(1, kRecentSeparator)) + path;
        // A file that never had the key does not get an empty one.
        if (!joined.empty() || ini.ValueExists(s, "RecentLayouts")) ini.WriteString(s, "RecentLayouts", joined);
    }
}

}  // namespace plandor
