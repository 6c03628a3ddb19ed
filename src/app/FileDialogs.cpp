/*
 * Turns a filter name and an extension into the filter strings and default suffix the open and
 * save dialogs take, and wraps the two dialog calls. Each filter is first written as
 * "desc|mask|desc|mask" pairs, by OpenPairs or SaveDialogFilter, and then rewritten by
 * DialogFilterFromPairs into ";;"-joined entries. On the save side, WithDefaultSuffix adds the
 * default suffix to the proposed name and again to the chosen path.
 */
#include "app/FileDialogs.h"

#include <vector>

namespace plandor {

namespace {

constexpr std::string_view kAllFiles = "All Files (*.*)|*.*";

// Empty parts are kept: "a,,b" gives three parts and "" gives one empty part, so callers must skip
// empty masks themselves.
std::vector<std::string> Split(std::string_view text, char at) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto end = text.find(at, start);
        parts.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// Only the first dot goes, so ".dxf" and "dxf" both give "dxf".
std::string WithoutFirstDot(std::string_view text) {
    std::string out(text);
    if (const auto dot = out.find('.'); dot != std::string::npos) out.erase(dot, 1);
    return out;
}

// Everything up to and including the first dot goes.
std::string AfterFirstDot(std::string_view text) {
    const auto dot = text.find('.');
    return std::string(dot == std::string_view::npos ? text : text.substr(dot + 1));
}

// An empty name gives only the all-files pair, and an empty extension becomes "*". The list
// "dxf,dwg" gives one pair per extension. The range "dxf-dwg" gives one pair with the mask
// "*.dxf;*.dwg;", whose trailing empty mask is skipped later.
std::string OpenPairs(std::string_view name, std::string_view extension) {
    const std::string ext = extension.empty() ? "*" : std::string(extension);
    const std::string n(name);
    if (name.empty()) return std::string(kAllFiles);
    if (ext.find(',') != std::string::npos) {
        std::string out;
        for (const std::string& part : Split(ext, ',')) {
            const std::string p = WithoutFirstDot(part);
            out += n + " Files (*." + p + ")|*." + p + "|";
        }
        return out + std::string(kAllFiles);
    }
    if (ext.find('-') != std::string::npos) {
        std::string masks;
        for (const std::string& part : Split(ext, '-')) masks += "*." + WithoutFirstDot(part) + ";";
        return n + " Files|" + masks + "|" + std::string(kAllFiles);
    }
    const std::string e = WithoutFirstDot(ext);
    return n + " Files (*." + e + ")|*." + e + "|" + std::string(kAllFiles);
}

}  // namespace

std::string DialogFilterFromPairs(std::string_view pairs) {
    const std::vector<std::string> items = Split(pairs, '|');
    std::string out;
    // Items are taken two at a time, so an odd last item has no mask and is dropped.
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
        std::string description = items[i];
        // "CAD Files (*.dxf)": the list in the parentheses is rebuilt from the mask.
        if (!description.empty() && description.back() == ')')
            if (const auto open = description.rfind(" ("); open != std::string::npos) description.erase(open);
        std::string masks;
        for (std::string mask : Split(items[i + 1], ';')) {
            if (mask.empty()) continue;
            if (mask == "*.*") mask = "*";
            masks += (masks.empty() ? "" : " ") + mask;
        }
        if (masks.empty()) masks = "*";
        // For example, "CAD Files (*.dxf)|*.dxf|All Files (*.*)|*.*" becomes "CAD Files
        // (*.dxf);;All Files (*)".
        out += (out.empty() ? "" : ";;") + description + " (" + masks + ")";
    }
    return out;
}

std::string OpenDialogFilter(std::string_view filterName, std::string_view extension) {
    return DialogFilterFromPairs(OpenPairs(filterName, extension));
}

TSaveFilter SaveDialogFilter(std::string_view filterName, std::string_view extension) {
    const std::string all(kAllFiles);
    // A missing or "*" name with no extension asks for any file and proposes no suffix.
    if ((filterName.empty() || filterName == "*") && extension.empty())
        return {DialogFilterFromPairs(all), ""};
    // Each listed extension gets its own entry, and the first one, exactly as written, becomes the
    // default suffix.
    if (extension.find(',') != std::string_view::npos) {
        const std::vector<std::string> parts = Split(extension, ',');
        std::string pairs;
        for (const std::string& p : parts) pairs += std::string(filterName) + " (*." + p + ")|*." + p + "|";
        return {DialogFilterFromPairs(pairs + all), parts.front()};
    }
    // Both are cut after their first dot, so ("Drawing", ".dxf") gives "Drawing Files (*.dxf);;All
    // Files (*)" with the suffix "dxf".
    const std::string n = AfterFirstDot(filterName), e = AfterFirstDot(extension);
    std::string pairs;
    if (n == "*" && e == "*")
        pairs = "All Files (*." + e + ")|*." + e + "|" + all;
    else if ((!n.empty() && !e.empty()) || !(n == "*" || e != "*"))
        pairs = n + " Files (*." + e + ")|*." + e + "|" + all;
    else
        pairs = all;
    return {DialogFilterFromPairs(pairs), e};
}

std::string WithDefaultSuffix(const std::string& path, std::string_view suffix) {
    if (path.empty() || suffix.empty() || suffix == "*") return path;
    // Only the part after the last '/' is tested. A dot anywhere in it, even a leading one, counts
    // as an extension, and a path ending in '/' is left as it is.
    const auto slash = path.find_last_of('/');
    const std::string_view name = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    if (name.empty() || name.find('.') != std::string_view::npos) return path;
    return path + "." + std::string(suffix);
}

// A cancelled dialog gives an empty answer, and it stays empty because WithDefaultSuffix leaves an
// empty path alone.
std::string AskSaveFile(FileDialogs& dialogs, const std::string& title, std::string_view filterName,
                        std::string_view extension, const std::string& proposedPath, bool overwritePrompt) {
    const TSaveFilter filter = SaveDialogFilter(filterName, extension);
    const std::string chosen =
        dialogs.SaveFile(title, filter.filter, filter.defaultSuffix,
                         WithDefaultSuffix(proposedPath, filter.defaultSuffix), overwritePrompt);
    return WithDefaultSuffix(chosen, filter.defaultSuffix);
}

std::string AskOpenFile(FileDialogs& dialogs, const std::string& title, std::string_view filterName,
                        std::string_view extension, const std::string& folder) {
    return dialogs.OpenFile(title, OpenDialogFilter(filterName, extension), folder);
}

}  // namespace plandor
