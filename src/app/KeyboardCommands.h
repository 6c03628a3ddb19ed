#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plandor {

struct TAppState;
struct TSurfaces;

// Enter in an input field, once the window has committed the field (`changed`: its text was new,
// so the field's own reading ran): calculates as the page's Calculate button does. When that
// reading turned the text down, its message has been shown and nothing more happens, so a bad
// number is reported once.
void FieldEnterCommand(TAppState& app, TSurfaces& surfaces, std::string_view field, bool changed);

// The captions of one menu with a keyboard mnemonic each ("&" before its letter). A caption that
// has one keeps it; the others take, in order, the first letter of one of their words not yet
// taken in the menu, else any other letter or digit of theirs not taken, else none. Letters are
// compared without case; "&&" is a shown "&", not a mnemonic.
std::vector<std::string> WithMnemonics(const std::vector<std::string>& captions);

// The mnemonic character of a caption (upper case), or 0 for none.
char MnemonicOf(std::string_view caption);

}  // namespace plandor
