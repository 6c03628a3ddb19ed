/*
 * Turns numeric error codes into message text from one table kept sorted by code and searched by
 * binary search. IOErrorCode maps errno values onto the table's codes, so SystemIOErrorText can
 * use the table's wording where a row fits and fall back to the system's own message otherwise.
 * FileErrorText overrides two codes before doing the same lookup.
 */
#include "core/input/ErrorText.h"

#include "cad/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <system_error>
#include <utility>

namespace plandor {

namespace {
using Row = std::pair<int, std::string_view>;

// Sorted by code.
constexpr Row kIOErrors[] = {
    {2, "FILE NOT FOUND"},
    {3, "PATH NOT FOUND"},
    {5, "FILE ACCESS DENIED"},
    {6, "Library Requires Seperate Data Segments"},
    {10, "Wrong Windows Version"},
    {11, "Invalid .EXE File"},
    {12, "OS/2 Application"},
    {13, "Dos 4.0 Application"},
    {14, "Unknown .EXE Type"},
    {15, "Earlier Windows Version"},
    {16, "Can't Load Second Instance"},
    {17, "EMS Error on Second Loading"},
    {18, "Can't Load Protected Mode Program"},
    {32, "File Open by Another App"},
    {100, "ATTEMPT TO READ PAST END OF FILE"},
    {101, "DISK IS FULL"},
    {102, "FILE NOT ASSIGNED"},
    {103, "FILE NOT OPEN"},
    {104, "FILE NOT OPEN FOR INPUT"},
    {105, "FILE NOT OPEN FOR OUTPUT"},
    {106, "INVALID NUMERIC FORMAT"},
    {150, "DISK IS WRITE PROTECTED"},
    {151, "UNKNOWN DRIVE"},
    {152, "DRIVE NOT READY"},
    {153, "UNKNOWN COMMAND"},
    {154, "CRC ERROR IN DATA"},
    {155, "BAD DRIVE REQUEST STRUCTURE LENGTH"},
    {156, "DISK SEEK ERROR"},
    {157, "UNKNOWN MEDIA TYPE"},
    {158, "SECTOR NOT FOUND"},
    {159, "PRINTER OUT OF PAPER"},
    {160, "DEVICE WRITE FAULT"},
    {161, "DEVICE READ FAULT"},
    {162, "HARDWARE FAILURE"},
    {902, "PARALLEL LINES"},
    {903, "UNDEFINED LINE"},
    {904, "ARC DOES NOT INTERSECT"},
    {905, "RADIUS DOES NOT INTERSECT"},
    {906, "CONCENTRIC CIRCLES"},
    {907, "CAN'T ALLOCATE MEMORY"},
    {908, "3 POINTS ON SAME LINE"},
};

std::string_view Lookup(int code) {
    // lower_bound needs kIOErrors in ascending code order, so a row added out of order would make
    // lookups miss it. For example, code 32 lands on its own row, while code 33 lands on the row
    // for 100, whose code differs, so the result is an empty view.
    const auto it = std::lower_bound(std::begin(kIOErrors), std::end(kIOErrors), code,
                                     [](const Row& row, int c) { return row.first < c; });
    return it != std::end(kIOErrors) && it->first == code ? it->second : std::string_view();
}
}  // namespace

std::string_view IOErrorText(int code) {
    return Lookup(code);
}

std::string_view FileErrorText(int code) {
    if (code == 32) return "Sharing Violation";
    // Code 103 returns an empty view, the same result an unknown code gives.
    if (code == 103) return {};
    return Lookup(code);
}

int IOErrorCode(int systemError) {
    // Only the errno values listed here map to table codes. Any other value gives 0, which has no
    // row, so SystemIOErrorText falls through to the system text.
    switch (systemError) {
        case ENOENT:
            return 2;
        case ENOTDIR:
            return 3;
        case EACCES:
        case EPERM:
            return 5;
        case EBUSY:
        case ETXTBSY:
            return 32;
        case ENOSPC:
        case EDQUOT:
            return 101;
        case EROFS:
            return 150;
        default:
            return 0;
    }
}

std::string SystemIOErrorText(int systemError) {
    const std::string_view text = IOErrorText(IOErrorCode(systemError));
    // An empty view means either code 0 or a code with no table row.
    if (!text.empty()) return std::string(text);
    return SystemErrorText(systemError);
}

std::string SystemErrorText(int systemError) {
    // This value is checked before the generic category, so it gets its own wording.
    if (systemError == kNotRegularFile) return "Not a regular file";
    return std::generic_category().message(systemError);
}

}  // namespace plandor
