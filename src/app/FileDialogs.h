#pragma once

#include <string>
#include <string_view>

namespace plandor {

// The open and save dialogs, implemented once with Qt and once scripted for tests. Each answers
// the chosen path, or empty when the user cancelled.
class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    // `filter` and `defaultSuffix` as OpenDialogFilter / SaveDialogFilter build them.
    virtual std::string OpenFile(const std::string& title, const std::string& filter,
                                 const std::string& folder) = 0;
    // The dialog itself appends `defaultSuffix` to a typed name without one, so that the name it
    // asks about before replacing a file is the name that will be written.
    virtual std::string SaveFile(const std::string& title, const std::string& filter,
                                 const std::string& defaultSuffix, const std::string& proposedPath,
                                 bool overwritePrompt) = 0;
};

// Opens a file with the application the system associates with it; the path is handed over as
// one argument, never through a shell. Reports nothing when the system cannot open it.
class SystemViewer {
  public:
    virtual ~SystemViewer() = default;
    virtual void Open(const std::string& path) = 0;
};

// File-type filters as entries "description (*.a *.b)" joined by ";;", the form the dialogs take.
// Built from a filter name and an extension (or a list "a,b,c", or for the open dialog "a-b").
std::string OpenDialogFilter(std::string_view filterName, std::string_view extension);
struct TSaveFilter {
    std::string filter;
    std::string defaultSuffix;  // without the dot; may be empty
};
TSaveFilter SaveDialogFilter(std::string_view filterName, std::string_view extension);

// Filters written as "desc|mask|desc|mask" (masks separated by ";") into the dialogs' form. The
// description's own parenthesised mask list is replaced by the masks; "*.*" becomes "*", since on
// this system a file name need not have a dot.
std::string DialogFilterFromPairs(std::string_view pairs);

// `path` with "." + `suffix` appended when its file name has no extension (and a suffix is given).
std::string WithDefaultSuffix(const std::string& path, std::string_view suffix);

// The whole save dialog: filter and suffix from the name and extension, the proposed name with its
// suffix, the suffix again on the answer. Empty when cancelled.
std::string AskSaveFile(FileDialogs& dialogs, const std::string& title, std::string_view filterName,
                        std::string_view extension, const std::string& proposedPath, bool overwritePrompt);
std::string AskOpenFile(FileDialogs& dialogs, const std::string& title, std::string_view filterName,
                        std::string_view extension, const std::string& folder);

}  // namespace plandor
