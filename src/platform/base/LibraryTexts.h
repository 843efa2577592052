#pragma once
// The component library's own messages: file, stream, number-conversion and
// registry failures, and settings that could not be stored. Each has a key and a built-in English text with printf
// placeholders. Once the program installs a source (its language service),
// the text comes from the user's language; a key the source answers with ""
// keeps the English text, so no message is ever empty.

#include "platform/base/Format.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// Returns the text of a key in the user's language, "" when it has none.
using LibraryTextSource = std::function<std::string(std::string_view key)>;
// Installs a source and returns the previous one; an empty source gives English.
LibraryTextSource SetLibraryTextSource(LibraryTextSource source);

// The message of `key` (one of the keys below) formatted with `args`;
// Windows-1250 text.
std::string LibraryText(std::string_view key, std::initializer_list<FormatArg> args = {});

// Why a file operation failed, from the system's error number: a sentence
// in the user's language.
std::string SystemErrorText(int error);

// The reason given for a name that is a folder, a device or a pipe where a
// file is expected.
std::string NotAFileText();
