/*
 * Handles Enter in an input field and gives keyboard mnemonics to a menu's captions. Enter
 * calculates unless the field's own reading refused new text. WithMnemonics first collects the
 * mnemonics that captions already carry. It then walks the captions in order, and MnemonicPlace
 * chooses where each one's "&" goes among the letters still free.
 */
#include "app/KeyboardCommands.h"

#include <cctype>
#include <set>

#include "app/FieldRouting.h"
#include "app/MainFormControls.h"

namespace plandor {

namespace {

char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsLetterOrDigit(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Where `caption` would take its mnemonic among the letters not in `taken`; npos for nowhere.
std::size_t MnemonicPlace(const std::string& caption, const std::set<char>& taken) {
    auto free = [&](std::size_t i) { return taken.count(Upper(caption[i])) == 0; };
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A word starts at the caption's beginning or after a space or "(". For "Save (As)" with S
        // taken, the S at 0 is refused, the "(" is no letter, and the A at 6 gives "Save (&As)".
        const bool wordStart = i == 0 || caption[i - 1] == ' ' || caption[i - 1] == '(';
        if (wordStart && IsLetter(caption[i]) && free(i)) return i;
    }
    for (std::size_t i = 0; i < caption.size(); ++i)
        if (IsLetterOrDigit(caption[i]) && caption[i] != '&' && free(i)) return i;
    return std::string::npos;
}

}  // namespace

void FieldEnterCommand(TAppState& app, TSurfaces& surfaces, std::string_view field, bool changed) {
    if (changed && FieldChangeRefuses(app, field)) return;
    CalculateCommand(app, surfaces);
}

char MnemonicOf(std::string_view caption) {
    // Stopping at i + 1 makes a trailing "&" no mnemonic, and "&&" is skipped as a pair: "A&&B"
    // gives 0, while "&&&X" gives 'X'.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') return Upper(caption[i + 1]);
        ++i;  // "&&" shows one "&"
    }
    return 0;
}

std::vector<std::string> WithMnemonics(const std::vector<std::string>& captions) {
    std::set<char> taken;
    for (const std::string& caption : captions)
        if (const char m = MnemonicOf(caption)) taken.insert(m);
    std::vector<std::string> out = captions;
    for (std::string& caption : out) {
        // Empty captions and captions that already carry a mnemonic stay as they are. Each letter
        // placed joins `taken` before the next caption, so later captions cannot reuse it.
        if (caption.empty() || MnemonicOf(caption)) continue;
        const std::size_t at = MnemonicPlace(caption, taken);
        if (at == std::string::npos) continue;
        taken.insert(Upper(caption[at]));
        caption.insert(at, 1, '&');
    }
    return out;
}

}  // namespace plandor
